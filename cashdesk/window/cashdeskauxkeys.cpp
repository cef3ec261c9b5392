// The till's auxiliary keys: back to the table plan, shift change, the list prints, help and the
// on-screen keyboard switch.
#include "cashdesk/window/cashdeskwindow.h"
#include "cashdesk/takings/operators.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/keyboardswitch.h"
#include "core/dialogs/manuals.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/placeholder.h"
#include "core/startup/mainroutine.h"
#include "printing/previewloader.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

// The camera is stopped and the taskbar brought back before the windows change; the main window
// and the till are hidden before the table plan appears.
void PrincipaleCassa::CmdOrdalis_Click() {
    const QString procedure = QStringLiteral("cmd zorid ");
    step(procedure, [&] { CmdChiudiVideoCassa(); });
    step(procedure, [&] { UnhideTaskbar(); });
    step(procedure, [&] {
        // A main window that was never created is left so; nothing is created just to be hidden.
        if (Form* main = formregistry::find(startwin::Principale)) main->Hide();
    });
    step(procedure, [&] { Hide(); });
    step(procedure, [&] {
        const QString plan = station().layout1024 ? startwin::PianoTavoli : startwin::PianoTavoli800;
        Form* f = formByName(plan);
        // A plan name without a form is raised as error 424 instead of calling Show on a null
        // pointer.
        if (!f) throw AppError(424, QStringLiteral("Object required: ") + plan);
        f->Show();
    });
    // Lets the pending hide and show events run before the key's handler returns.
    QApplication::processEvents();
}

void PrincipaleCassa::CmdTurno_Click() { CambioTurnoPersonale(); }

// Index 0 prints the product search list, 1 the charges to pay, 2 the charges paid; any other
// index prints nothing.
void PrincipaleCassa::CmdStampaLista_Click(int index) {
    QString title1, title2, note;
    qint32 customer = 0;
    // For index 1 and room label 12 the untranslated title reads "Dettaglio da pagare Stanza:12".
    // The note uses the same word with the room's number box instead of its label.
    const QString room = parolaChiave(QStringLiteral("Stanza")) + QStringLiteral(":");
    switch (index) {
    case 0:
        title2 = QStringLiteral("Stampa Lista Prodotti");
        StampaLista(LstCercaProd->model(), title1, title2, 8, 0, 0, 0, note, customer);
        return;
    case 1:
    case 2: {
        title2 = Traduci(index == 1 ? QStringLiteral("Dettaglio da pagare") : QStringLiteral("Dettaglio Pagato")) +
                 QStringLiteral(" ") + room + CbRoomLabel->currentText();
        note = room + TxtNumStanza->text();
        const QString code = TxtCodCliente->text().trimmed();
        // A code that is no number prints as customer 0.
        customer = isRegionalNumber(code) ? static_cast<qint32>(readRegionalNumber(code)) : 0;
        StampaLista((index == 1 ? LstConsumiDaPagare : LstConsumiPagati)->model(), title1, title2, 8, 5, 0, 0, note, customer);
        return;
    }
    default:
        return;
    }
}

void PrincipaleCassa::ImgHelp_Click() { ApriManualeForm(this, 0); }

void PrincipaleCassa::CmdHelpList_Click() {
    showWindowOrFeatureToCome(QStringLiteral("FrmHelpVideo"), QStringLiteral("Lista Moduli Help Video"), vbModeless);
}

// The leading :: picks the free function of the same name; without it the method would call
// itself.
void PrincipaleCassa::ImgKeyVirtual_Click() { ::ImgKeyVirtual_Click(*this); }
