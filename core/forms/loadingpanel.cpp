/*
 * Keeps one loading panel for the whole program: the last window shown or hidden, and whether its
 * panel is up. Showing starts the shared timer, whose ticks find the bar through FormCaricamento
 * and CaricamentoAttivo. A window may then ask, once its panel is up, that the next window to
 * appear hide it through an application-wide event filter.
 */
#include "core/forms/overpanel.h"
#include "core/forms/paintnow.h"
#include "core/forms/loadingpanel.h"

#include "core/forms/form.h"
#include "core/forms/mainservices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

namespace {
// Turns null when the window is destroyed, while panelActive stays as it was, so the watch tests
// both.
QPointer<Form> panelForm;
bool panelActive = false;
std::function<void(Form&, bool)> panelHook;

// Watches every window being shown while the panel of a window that opens another is up.
class NextWindowWatch : public QObject {
public:
    // Repeated calls do not stack: Qt keeps one installation of a given filter on an object.
    void watch() { qApp->installEventFilter(this); }
    void stop() { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* shown = qobject_cast<Form*>(o);
        if (!shown || !shown->isWindow() || shown == panelForm.data()) return false;
        if (shown->windowType() != Qt::Window && shown->windowType() != Qt::Dialog) return false;  // pop-ups, side tools
        // One window is enough: the filter goes even when the panel is already down and nothing is
        // left to hide.
        stop();
        if (!panelActive || !panelForm) return false;
        try {
            FinestraCaricamento(*panelForm, false);
        } catch (...) {
            // a window without its panel's controls: nothing shown to hide
        }
        // The event is never consumed, so the new window still handles its own showing.
        return false;
    }
};

NextWindowWatch& nextWindowWatch() {
    static auto* w = new NextWindowWatch;
    return *w;
}

QWidget* required(Form& f, const char* name) {
    QWidget* w = f.control(name);
    if (!w) throw AppError(ctlerr::PropertyMissing, QString("Method or data member not found: ") + name);
    return w;
}
}  // namespace

void setLoadingPanelHook(std::function<void(Form&, bool)> hook) { panelHook = std::move(hook); }

Form* FormCaricamento() { return panelForm; }
bool CaricamentoAttivo() { return panelActive; }

void FinestraCaricamento(Form& form, bool mostra) {
    panelForm = &form;
    if (mostra) {
        QWidget* box = required(form, "CaricamentoInCorso");
        // In front of what the window drew since it was made (the plan's table keys).
        showOver(box);
        auto* bar = qobject_cast<QProgressBar*>(required(form, "ProgressBar1"));
        if (!bar) throw AppError(ctlerr::PropertyMissing, "ProgressBar1 is not a progress bar");
        // The tick handler moves the bar by 1 every 100 ms, so a sweep lasts about 12 seconds; at
        // 120 the next tick puts it to 2.
        bar->setRange(0, 120);
        panelActive = true;
        TimerCaricamento().setInterval(100);
        TimerCaricamento().start();
        if (panelHook) panelHook(form, true);
        // Comes last because it runs events: the state and the timer are already set, and the
        // panel is drawn before the caller goes on loading.
        paintNow();
    } else {
        // Comes before the lookup that may throw, so the watch ends even if the frame is not
        // found.
        nextWindowWatch().stop();
        required(form, "CaricamentoInCorso")->hide();
        TimerCaricamento().stop();
        panelActive = false;
        if (panelHook) panelHook(form, false);
    }
}

void hideLoadingPanelWhenAWindowShows(Form& form) {
    if (!panelActive || panelForm.data() != &form) return;
    nextWindowWatch().watch();
}

QGroupBox* makeLoadingPanel(QWidget* parent, int left, int top) {
    auto* panel = placedControl<QGroupBox>(parent, QStringLiteral("CaricamentoInCorso"), QStringLiteral("Caricamento"), left, top, 5400, 2400);
    placedControl<QLabel>(panel, QStringLiteral("Label4"), QStringLiteral("Attendere!"), 240, 360, 4800, 420);
    placedControl<QLabel>(panel, QStringLiteral("Label9"), QStringLiteral("Caricamento in corso..."), 240, 840, 4800, 420);
    auto* bar = placed(new QProgressBar(panel), "ProgressBar1", 240, 1440, 4800, 540);
    // Holds until the first showing, which sets 0 to 120.
    bar->setRange(0, 100);
    panel->hide();
    return panel;
}
