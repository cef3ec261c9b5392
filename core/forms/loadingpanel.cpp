#include "core/forms/loadingpanel.h"

#include "core/forms/form.h"
#include "core/forms/mainservices.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

namespace {
QPointer<Form> panelForm;
bool panelActive = false;

QWidget* required(Form& f, const char* name) {
    QWidget* w = f.control(name);
    if (!w) throw AppError(ctlerr::PropertyMissing, QString("Method or data member not found: ") + name);
    return w;
}
}  // namespace

Form* FormCaricamento() { return panelForm; }
bool CaricamentoAttivo() { return panelActive; }

void FinestraCaricamento(Form& form, bool mostra) {
    panelForm = &form;
    if (mostra) {
        required(form, "CaricamentoInCorso")->show();
        auto* bar = qobject_cast<QProgressBar*>(required(form, "ProgressBar1"));
        if (!bar) throw AppError(ctlerr::PropertyMissing, "ProgressBar1 is not a progress bar");
        bar->setRange(0, 120);
        panelActive = true;
        TimerCaricamento().setInterval(100);
        TimerCaricamento().start();
        QCoreApplication::processEvents();
    } else {
        required(form, "CaricamentoInCorso")->hide();
        TimerCaricamento().stop();
        panelActive = false;
    }
}
