#pragma once
// The till's program-level values: they outlive the cash-desk window, so unloading and loading
// it again keeps them (loading sets only the ones it owns). Counts and codes are 32-bit.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "cashdesk/base/receiptlist.h"

struct CashDeskState {
    QString ScontrinoCorrente = QStringLiteral("Main");  // "Main" or "Op1".."Op5": whose receipt is on the till
    qint32 CodiceClienteAttivo = 0;    // customer whose discounts apply; 99999 every customer
    qint32 PaginaReparti = 0;          // page of department keys, from 1
    qint32 RepartoSelezionato = 0;     // department of the product keys
    QString NomeRepartoSelezionato;
    qint32 PaginaProdotti = 0;         // page of product keys, from 0
    qint32 TotProdottiReparto = 0, NumPagineProdotti = 0, NumProdottiCaricati = 0;
    qint32 TipoPagamento = 0;          // payment form of the sale; 1 cash
    std::array<bool, 2> EsitoScontrino{};  // 0: the receipt being closed failed; 1: journal sale asked
    QString ParolaSconto;              // description of discount rows
    std::vector<RigaScontrino> VetRigheScontrino;  // working copy of the receipt lines
    bool VenditaConclusa = false;      // a closed sale's receipt is on show
    qint32 ContatoreTick = 0;          // ticks of the check timer
    qint32 AttesaChiusura = 0;         // wait after a sale (check-timer seconds); <= 0: no automatic return
    qint32 ContatoreFileCassetto = 0;  // drawer-command file number
    bool ScontoInDigitazione = false;  // a discount is being typed
    QString OperatoreBilancia;         // operator of the last scale order
    platform::Currency ScontoScontrino;  // amount of the receipt's discount row
    // Results of the total key, read by the callers that press it.
    bool TotaleNonEseguito = false;
    bool ScontrinoStampato = false;
    qint32 NumeroScontrino = 0;
    // The total key is running: other keys and scans must leave the receipt alone.
    bool ChiusuraInCorso = false;
    // The sale comes from a customer account, which keeps its own job card: the till writes none.
    bool VenditaDaConto = false;
    // A sale paid in several forms: form and amount of each (empty: all in TipoPagamento).
    std::vector<std::pair<qint32, platform::Currency>> PagamentiMisti;
    qint16 SceltaDicitura = 0;  // receipt wording: 1 all items, 2 the fixed wording, 0 cancelled
    // The trace step the till's routines log with their procedure names.
    qint32 PassoTraccia = 0;
};

CashDeskState& cashDeskState();
// The wait after a sale from its stored text ([TempiAttesaCassa] Chiusura): a number in the
// station's form, rounded and held within 16 bits; none for any other text.
std::optional<qint32> clearingWaitOf(const QString& text);
void resetCashDeskState();
