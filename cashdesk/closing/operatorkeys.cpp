// The operator keys of the till: the receipt on the till is parked under its owner and the
// chosen owner's parked receipt comes back (owners 1 to 5 the operators, 6 the till's own).
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/sale/parkedreceipts.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/errorlog.h"

#include <QLabel>
#include <QPushButton>

void PrincipaleCassa::TastoConto_Click(int index) {
    CashDeskState& st = cashDeskState();
    try {
        if (UltimoTasto == QLatin1String("DigitaQtàImporto")) Invio_Click();
        if (UltimoTasto == QLatin1String("CassaKey")) {
            RipristinaPartenza();
            st.VenditaConclusa = false;
            imgProdotto2->clear();
        }
        UltimoTasto = QStringLiteral("TastoKey");
        const int nuovo = index + 1;
        const int corrente = slotOwner(st.ScontrinoCorrente);
        if (nuovo == corrente) {
            // The key of the operator on the till fetches what was weighed since.
            CaricaDaBilancia(nuovo);
            CalcoloIndAVideo();
            return;
        }
        ListModel& l = Scontrino->model();
        // The till's own rows of an earlier run stay stored until its key brings them back.
        const bool tieniCassa = corrente == 6 && !cassaRipresa_ && l.count() == 0;
        st.ScontrinoCorrente = nuovo <= 5 ? QStringLiteral("Op") + QString::number(nuovo) : QStringLiteral("Main");
        setControlTag(TastoConto[nuovo - 1], QStringLiteral("Attivo"));
        bool aperto = l.count() > 0;
        if (tieniCassa)
            for (int owner : parkedOwners()) aperto = aperto || owner == 6;
        setControlTag(TastoConto[corrente - 1], aperto ? QStringLiteral("Aperto") : QStringLiteral("Passivo"));
        writePageCaptions();
        // The till's own receipt of an earlier run, not brought back yet, keeps its lines: the
        // lines rung up since go after them, so that nothing is written over.
        if (corrente == 6 && !cassaRipresa_ && !tieniCassa) {
            std::vector<ListItem> nuove = l.items();
            l.clear();
            restoreReceipt(6, l);
            std::vector<ListItem> tutte = l.items();
            tutte.insert(tutte.end(), nuove.begin(), nuove.end());
            l.setItems(std::move(tutte));
            cassaRipresa_ = true;
        }
        if (!tieniCassa) parkReceipt(corrente, l);
        l.clear();
        restoreReceipt(nuovo, l);
        if (nuovo == 6) cassaRipresa_ = true;
        CaricaDaBilancia(nuovo);
        st.CodiceClienteAttivo = ResetCodiceClienteAttivo();
        CalcoloIndAVideo();
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("Tasto Conto"));
    }
}
