/*
 * Sets titles, labels and icons of windows that it recognises by object name. FormCaptionSet is
 * the way in: mode 0 does the light work of a timer tick, another mode writes the captions, and
 * the splash screen is handled first and leaves early. Each piece of work goes through step, so a
 * failing label is reported and the following ones are still set. The icon shown comes from two
 * shared values, the image list and the 1-based IndiceIcona.
 */
#include "core/startup/captions.h"

#include "core/settings/companydata.h"
#include "core/base/errorlog.h"
#include "core/forms/formregistry.h"
#include "core/base/listmodel.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "platform/clock.h"

#include <QLabel>
#include <QWidget>

qint16 IndiceIcona = 1;

int programRevision() { return 1; }

QList<QIcon>& ImageList1() {
    static QList<QIcon> icons;
    return icons;
}

namespace {

enum class Kind { None, Splash, Main, CashDesk, TablePlan, Booking };

// Upper-casing makes the match ignore case. Splash, main window and cash desk need the whole name,
// while the last two tests accept it anywhere, so "frmnewstanza2" is a TablePlan too.
Kind kindOf(const QString& name) {
    const QString n = name.toUpper();
    if (n == "FRMSPLASH") return Kind::Splash;
    if (n == "FRMPRINCIPALE") return Kind::Main;
    if (n == "PRINCIPALECASSA") return Kind::CashDesk;
    if (n.contains("FRMNEWSTANZA")) return Kind::TablePlan;
    if (n.contains("MDIPRINCIPALE")) return Kind::Booking;
    return Kind::None;
}

// A loaded window of that name, without loading it.
QWidget* loaded(const QString& name) { return formregistry::find(name); }

// Runs one piece of work and lets no exception from it out: the error is kept as the pending
// error, then reported with its number. Wrap each independent action separately, since whatever
// follows a throw inside the same step is skipped.
void step(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        const AppError e = currentError();
        setPendingError(e.number, e.description);
        SegnalaErrore("Global", "FormCaptionSet", e.description, QString::number(e.number));
    }
}

// A missing label is an error here, not a silent skip; the exception is meant to be caught by the
// step around the call.
void setLabel(QWidget* form, const char* name, const QString& text) {
    auto* l = form->findChild<QLabel*>(QString::fromLatin1(name));
    if (!l) throw AppError(ErrNo::InvalidProcedureCall, QStringLiteral("%1 has no %2").arg(form->objectName(), name));
    l->setText(text);
}

QString mainCaption() {
    QWidget* main = loaded("frmPrincipale");
    return main ? main->windowTitle() : QString();
}

void setIcon(QWidget* w) {
    const QList<QIcon>& icons = ImageList1();
    if (icons.isEmpty() || !w) return;  // no image list yet: nothing to animate
    // The index counts from 1 and the list from 0: with 45 icons, 45 reads at(44), while 0 or 46
    // throws.
    if (IndiceIcona < 1 || IndiceIcona > icons.size())
        throw AppError(ctlerr::IndexOutOfBounds, QStringLiteral("Index out of bounds"));
    w->setWindowIcon(icons.at(IndiceIcona - 1));
}

}  // namespace

void FormCaptionSet(QWidget* form, qint16 mode) {
    if (!form) return;
    const Kind kind = kindOf(form->objectName());
    if (kind == Kind::Splash) {
        step([&] { setLabel(form, "lblVersion", "   Ver 3." + QString::number(programRevision())); });
        if (mode != 0) {
            step([&] { setLabel(form, "LblDistributore", "Software Engineering      Ver 3." + QString::number(programRevision())); });
            step([&] { setLabel(form, "lblPlatform", "Ordalis - Linux"); });
            step([&] { setLabel(form, "lblProductName", station().programTitle); });
        }
        return;
    }
    if (mode == 0) {
        switch (kind) {
        case Kind::Main:
            step([&] { if (form->isVisible()) setIcon(form); });
            break;
        case Kind::CashDesk:
            step([&] {
                if (!form->isVisible()) return;
                setIcon(form);
                // With the main window not loaded, mainCaption is empty and the title starts with
                // " - " and the date.
                form->setWindowTitle(mainCaption() + " - " + platform::now().toString("dd/MM/yyyy") + " - " +
                                     platform::now().toString("HH:mm:ss"));
            });
            break;
        case Kind::TablePlan:
            step([&] {
                // The icon goes to the window found under the name frmnewstanza, which need not be
                // the form passed in.
                QWidget* plan = loaded("frmnewstanza");
                if (plan && plan->isVisible()) setIcon(plan);
            });
            break;
        case Kind::Booking:
            step([&] { if (station().isMaster && form->isVisible()) setIcon(form); });
            break;
        default: break;
        }
        return;
    }
    switch (kind) {
    case Kind::Main:
        step([&] {
            const QString role = station().TipoPostazione == "Amministratore" ? "Server  " : "Client  ";
            form->setWindowTitle(role + "   Vers. 3." + QString::number(programRevision()));
        });
        step([&] { setLabel(form, "LblNomeZorid", companyData().NomeTitolare); });
        step([&] { setLabel(form, "LblTitolo", Traduci("Menù Funzioni")); });
        break;
    case Kind::CashDesk:
    case Kind::TablePlan:
        step([&] { form->setWindowTitle(mainCaption()); });
        break;
    case Kind::Booking:
        step([&] { if (station().isMaster) form->setWindowTitle(mainCaption()); });
        break;
    default: break;
    }
    // Who sold the installation, in the second panel of the window's status bar when it has one.
    step([&] {
        // Reached for each non-splash window in a caption mode, whichever case the switch took; a
        // missing bar or panel is simply passed over.
        if (QWidget* bar = form->findChild<QWidget*>(QStringLiteral("StatusBar1")))
            if (auto* panel = bar->findChild<QLabel*>(QStringLiteral("Panel2"))) panel->setText(station().distributorName);
    });
}

void CheckDimensioniForm(QWidget*) {}
