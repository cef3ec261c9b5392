// The till's correction keys: CE, the cancel key, the manual barcode panel and the clear key.
#include "cashdesk/base/cashdeskstate.h"
#include "core/forms/paintnow.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "cashdesk/discounts/discountcheck.h"
#include "cashdesk/base/receiptlist.h"
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/translation.h"
#include "core/settings/interfacesettings.h"
#include "fiscal/dispatcher.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace receipt;

// Takes rows off the end while their unit price is empty, which removes a subtotal together with
// the blank row above it. It stops at the first priced row, so unpriced rows further up stay; a
// receipt with no priced row is emptied.
void PrincipaleCassa::CancellaFinoAiProdotti() {
    try {
        ListModel& l = Scontrino->model();
        while (l.count() > 0 && l.item(l.count()).SubItems(PrezzoUn).isEmpty()) l.remove(l.count());
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("CancellaFinoAiProdotti"));
    }
}

// An open barcode panel or weight frame takes the key for itself and returns before the receipt is
// touched. Otherwise one thing is taken back per press: the shown total, the value being typed,
// the selected line or the last line. Item entry calls this too, to lift a subtotal before adding
// an article and to drop a refused entry.
void PrincipaleCassa::CE_Click() {
    CashDeskState& st = cashDeskState();
    const auto s = [&](const std::function<void()>& body) {
        step(QStringLiteral("CE_Click ") + QString::number(st.PassoTraccia), body);
    };
    ListModel& l = Scontrino->model();
    UltimoTasto = QStringLiteral("CancellaKey");
    if (!frBarCode->isHidden()) {
        s([&] {
            txtBarCodeManual->clear();
            txtBarCodeManual->setFocus();
        });
        return;
    }
    // While the weight frame is up the key empties the box being typed, so that a wrong weight or
    // price is typed again by touch; the frame's own "Annulla" takes the line back.
    if (!FramePeso->isHidden()) {
        s([&] {
            QLineEdit* box = CampoManuale == QLatin1String("Prezzo") ? TextPrezzoMan : TextPesoMan;
            box->clear();
            box->setFocus();
        });
        return;
    }
    s([&] {
        // With a total on show, the press removes the total's rows and flags but no priced line;
        // the next press takes a line. The return leaves this step alone, so the controls below
        // are still unlocked and the figures recalculated.
        if (TotaleMostrato) {
            CancellaFinoAiProdotti();
            TotaleMostrato = false;
            SubTotaleAttivo = false;
            RigaSubTotaleInserita = false;
            CmdTot_Cassa->setEnabled(false);
            drawKey(CmdTot_Cassa, 2, QStringLiteral("MarroneSfondo"), 2, 15);
            cmdSubTotale->setEnabled(false);
            CmdPerResto->setEnabled(false);
            return;
        }
        bool ok = false;
        // The tag of FrameTastiera holds the 1-based number of the selected line. An empty tag is
        // no number, which means no selection.
        const int selected = controlTag(FrameTastiera).trimmed().toInt(&ok);
        // A value being typed on the keypad is taken back alone: the lines and the discount
        // around it stay.
        int pending = 0;
        for (int i = 1; i <= l.count() && pending == 0; ++i)
            if (isPromptRow(l.item(i).SubItems(Descrizione))) pending = i;
        // A selected line goes before the value being typed unless they are the same row: with the
        // prompt on row 4 and row 2 selected, row 2 is removed; with nothing selected, row 4 is.
        if (pending > 0 && (!(ok && selected > 0) || selected == pending)) {
            l.remove(pending);
            setControlTag(FrameTastiera, QString());
        } else if (ok && selected > 0) {
            l.remove(selected);
            setControlTag(FrameTastiera, QString());
            CancellaFinoAiProdotti();
        } else if (l.count() > 0) {
            l.remove(l.count());
            CancellaFinoAiProdotti();
            SubTotaleAttivo = false;
            RigaSubTotaleInserita = false;
        }
        // A removed line of an offer gives its free pieces back to the other lines.
        if (receiptHasOffers(l)) CheckScontooffertaregalo(l);
    });
    s([&] {
        NuovaRiga = true;
        SBloccaControlli(1);
        SBloccaControlli(2);
        CalcoloIndAVideo();
    });
    s([&] {
        // When the last row has gone the till returns to its idle look. The stored amount due is
        // reset to no value, which differs from an amount of zero.
        if (l.count() != 0) return;
        CmdClearDisplay_Click();
        LblTotaleGrande->setText(Traduci(QStringLiteral("Diviv Uvida")));
        LblTot->clear();
        lblTotalePagare->clear();
        shownDue_.reset();
        imgProdotto2->clear();
    });
    s([&] {
        // With this setting the total key goes off after a correction, until a subtotal or Enter
        // switches it on again.
        if (!cashDeskSettings().ConSubTot) return;
        CmdTot_Cassa->setEnabled(false);
        drawKey(CmdTot_Cassa, 2, QStringLiteral("MarroneSfondo"), 2, 15);
    });
    s([&] {
        // The tendered money belonged to the receipt as it was before the correction, so the
        // label, the stored value and the change are dropped together.
        LblTotCli->clear();
        tendered_.reset();
        LblResto->clear();
        lblValoreSconto->clear();
    });
    // A discount the key left on the receipt is shown again beside the total it lowers.
    s([&] {
        if (receiptFigures(l, cashDeskState().ParolaSconto).hasDiscount) CalcoloIndAVideo();
    });
    TxtBarCodeIntercettato->clear();
    TxtBarCodeIntercettato->setFocus();
    paintNow();
}

// Empties figures and keeps the rows, where CE removes rows. With the barcode panel open it
// deletes the last character typed there instead. The line selection stays as it was.
void PrincipaleCassa::cmdCanc_Click() {
    try {
        CashDeskState& st = cashDeskState();
        ListModel& l = Scontrino->model();
        UltimoTasto = QStringLiteral("CancKey");
        if (!frBarCode->isHidden()) {
            QString t = txtBarCodeManual->text();
            if (!t.isEmpty()) txtBarCodeManual->setText(t.left(t.size() - 1));
            return;
        }
        bool ok = false;
        const int selected = controlTag(FrameTastiera).trimmed().toInt(&ok);
        if (ok && selected > 0) {
            ListItem& row = l.item(selected);
            // A selected discount goes back to having no amount, so that a new one can be typed;
            // another selected line stays on the receipt as voided, with amount 0.
            if (row.SubItems(Descrizione) == st.ParolaSconto) {
                setTillAmount(row, std::nullopt, QString());
            } else {
                // a voided line: amount 0, no quantity
                setTillAmount(row, platform::Currency(), roundedAmountText(platform::Currency()));
                if (!row.SubItems(Descrizione).isEmpty()) setTillQuantity(row, std::nullopt, QString());
            }
        } else if (l.count() > 0) {
            ListItem& row = l.item(l.count());
            // Without a selection, the last row loses its amount only when it has no description;
            // a described row is left as it is.
            if (!row.SubItems(Importo).isEmpty() && row.SubItems(Descrizione).isEmpty()) setTillAmount(row, std::nullopt, QString());
        }
        l.changed();
        CalcoloIndAVideo();
        TxtBarCodeIntercettato->setFocus();
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("CmdCanc"));
    }
}

void PrincipaleCassa::cmdAnnulla_Click() {
    const auto s = [&](const std::function<void()>& body) {
        // Each part is caught on its own, so the panel is still hidden and the focus still returns
        // when an earlier part throws.
        try {
            body();
        } catch (...) {
            const AppError e = currentError();
            SegnalaErrore(name(), QStringLiteral("cmdAnnulla_Click"), e.description, QString::number(e.number));
        }
    };
    s([&] { txtBarCodeManual->clear(); });
    s([&] { frBarCode->setVisible(false); });
    s([&] {
        TxtBarCodeIntercettato->clear();
        TxtBarCodeIntercettato->setFocus();
    });
}

void PrincipaleCassa::cmdConferma_Click() {
    QString codice;
    try {
        // The code is copied out first because the look-up empties this box when it ends.
        codice = txtBarCodeManual->text();
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("cmdConferma_Click"));
        return;
    }
    // A code with an apostrophe is never looked up.
    if (!codice.isEmpty() && !codice.contains('\''))
        step(QStringLiteral("cmdConferma_Click"), [&] { IntercettaProdottoBarCode(codice); });
    txtBarCodeManual->setFocus();
}

// Unlocks the controls before the starting state is restored and the register's display cleared.
// CE_Click also comes here when it has emptied the receipt.
void PrincipaleCassa::CmdClearDisplay_Click() {
    const auto s = [&](const std::function<void()>& body) { step(QStringLiteral("CmdClearDisplay_Click"), body); };
    s([&] { SBloccaControlli(1); });
    s([&] { SBloccaControlli(2); });
    s([&] { RipristinaPartenza(); });
    s([&] { ComandoSuRegistratoreCassa(QStringLiteral("ClearDisplay")); });
    s([&] { if (isVisible()) TxtBarCodeIntercettato->setFocus(); });
}
