/*
 * Opens the cash drawer by one of three routes, after the checks that may refuse it. ApriCassetto
 * asks for the module password, then if so set for the drawer code, then looks up the pre-bill
 * printer's port. The fiscal device settings decide whether the order goes out as a hand-over
 * file, as a row of the print queue or as a call to the fiscal driver. While the program's static
 * objects are set up, the same function is installed as the drawer service of the table plan, the
 * order window and the bills.
 */
#include "mainwindow/cashdrawer.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/passwords.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/passworddialog.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "core/startup/modulepasswords.h"
#include "fiscal/fiscaldriver.h"
#include "platform/apperror.h"
#include "platform/textfile.h"
#include "printing/printrouter.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/kitchen/printercheck.h"
#include "restaurant/kitchen/printqueue.h"
#include "restaurant/orders/orderwindowservices.h"
#include "restaurant/tableplan/tableplanroles.h"

#include <QLineEdit>

namespace {

const QString kObject = QStringLiteral("frmPrincipale");
const QString kProc = QStringLiteral("cmdApriCassetto_Click()");

// The main window's field that receives the typed drawer code; made hidden on first use.
QLineEdit* codeField(Form& main) {
    // The numeric pad is told its target by form and object name, so the field must be a named
    // child of the main window; later calls find the one already made.
    if (auto* f = main.findChild<QLineEdit*>(QStringLiteral("txtCodCassetto"))) return f;
    auto* f = new QLineEdit(&main);
    f->setObjectName(QStringLiteral("txtCodCassetto"));
    f->hide();
    return f;
}

// The drawer code typed on the numeric pad against the stored one; a failure counts as wrong.
bool codeAccepted() {
    try {
        Form* main = formByName(kObject);
        if (!main) return false;
        QLineEdit* field = codeField(*main);
        // Cleared first so that nothing left over is compared, and again once read so that the
        // code does not stay in the hidden field.
        field->clear();
        auto& kb = form<frmTastiera>();
        int mode = 1;
        kb.AbilitaDisabilita(mode, main, QStringLiteral("txtCodCassetto"), true);
        kb.Show(vbModal);
        const QString typed = field->text();
        field->clear();
        return matchesAdministratorCode(typed);
    } catch (...) {
        TracciaErrore(currentError(), kObject, kProc);
        return false;
    }
}

const bool installed = [] {
    setDefaultTablePlanServices([](TablePlanServices& s) { s.ApriCassetto = &ApriCassetto; });
    setDefaultOrderWindowServices([](OrderWindowServices& s) { s.ApriCassetto = &ApriCassetto; });
    setDefaultBillWindowServices([](BillWindowServices& s) { s.ApriCassetto = &ApriCassetto; });
    return true;
}();

}  // namespace

FiscalDriver* drawerDriver(const QString& model) {
    using F = FiscalFamily;
    // "Piccolino" as the register's own settings name it, "PICCOLINO" as the set-up window writes it.
    if (modelNamesFamily(model, F::Piccolino)) return fiscalDriver(F::Piccolino);
    if (model == QLatin1String("M270")) return fiscalDriver(F::M270);
    if (model == QLatin1String("ME204")) return fiscalDriver(F::Me204);
    const QString upper = model.toUpper();
    // The model is put in capitals and compared with modelWord, so only words that are themselves
    // in capitals can match here. M270 and ME204 are not in this list: "m270" in small letters
    // finds no driver by it.
    for (F f : {F::EpsonT90, F::Edit, F::Micrelec, F::Daisy, F::WincorNixdorf, F::Ditron, F::Custom, F::Rch, F::ItalRetail,
                F::Olivetti, F::Orbeo, F::OrbeoOcx})
        if (upper == modelWord(f)) return fiscalDriver(f);
    return nullptr;
}

void ApriCassetto() {
    if (!CheckPwModulo(QStringLiteral("ApriCassetto"))) return;
    // The pad comes up only when the setting is exactly "Vero". A refusal is kept in allowed and
    // reported after the port look-up.
    const bool allowed = restaurantSettings().passwordCassetto != QLatin1String("Vero") || codeAccepted();
    // The pre-bill printer's port, numbered as the order-terminal queue numbers its ports.
    qint16 port = 0;
    // A failed look-up leaves port at 0 and does not end the function, because the fiscal route
    // below needs no port.
    runStep(kObject, kProc, [&] {
        qint16 preBill = 1;
        const QString text = ControlloPrinterFat(preBill);
        const std::optional<qint16> p = queuePort(text);
        if (!p) throw AppError(13, QStringLiteral("Type mismatch: ") + text);
        port = *p;
    });
    if (!allowed) {
        NewMsgBox(QStringLiteral("Apertura non consentita"), 0);
        return;
    }
    const FiscalDeviceSettings& fd = fiscalDevice();
    if (fd.CassettoDaSlip.toUpper() == QLatin1String("VERO")) {
        if (fd.CassettoFile.toUpper() == QLatin1String("VERO")) {
            runStep(kObject, kProc, [&] {
                // The file holds just the port number and a line end: port 3 gives "3" followed by
                // CR and LF.
                platform::writeText(station().programFolder + QStringLiteral("\\Cassetto.Ok"), QString::number(port) + QStringLiteral("\r\n"));
            });
            return;
        }
        QueueRow row;
        row.codicetarvo240 = QStringLiteral("PRINTER");
        row.NumTavolo = 1;
        row.NomeFile = QStringLiteral("CASSETTO");
        row.NumPorta = port;
        queuePrintJob(CommandQueue::Target::Shared, row, kObject, kProc);
        return;
    }
    if (FiscalDriver* d = drawerDriver(fd.Modello)) {
        // This model gets the operation with its argument "01" through the general call; the
        // others use the driver's own ApriCassetto.
        if (fd.Modello == QLatin1String("M270")) d->call({FiscalOp::ApriCassetto, {QStringLiteral("01")}});
        else d->ApriCassetto();
    }
}
