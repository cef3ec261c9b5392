#pragma once
// The state of a table's bill shared by the bill window, the order window that opens it and the
// document windows: whether the bill was settled, whether its order was closed, the orders of the
// bill, the amount last computed, the card flags and the two vectors rebuilt from the open order.
// The order number and the opening mode are the order window's (orderTaking().NumeroComandaConto
// and ModoConto).
#include "platform/currency.h"

#include <QString>
#include <optional>
#include <vector>

// One order of the bill: entry 0 is the bill's own; the others were gathered from other tables of
// the room with "Unione Conti" (the 800x600 bill), listed, totalled and settled with it.
struct OrdineConto {
    qint32 numero = 0;  // as the order window holds it (NumeroComandaConto)
    QString tavolo;
    QString cliente;
};

// One line of the course vector; the last entry of the vector is always an empty working entry.
struct RigaVettorePortate {
    QString Descrizione;
    qint32 NumOrdine = 0;  // the order of the line when it is not the bill's own (a gathered order)
    double Quantita = 0;
    platform::Currency Importo;
    platform::Currency PrezzoUnitario;
    QString IdentificativoPiatto;
    qint16 Ordinale = 0;
    // Of the order line behind a dish-list line: the dish, its weight as stored, its category.
    QString CodPiatto, Peso, Genere;
};

// One group of the aggregated bill; entry 0 of the vector holds no group.
struct GruppoAggregato {
    QString genere, importo, quantita;  // as the summary row shows them
    platform::Currency amount;          // the figures those texts show
    double quantity = 0;
};

// One line of the order-history vector: the line's description, what it charged and its quantity
// to the cent (none where the bill line holds none); the last entry of the vector is always empty.
struct RigaVettoreStorico {
    QString Descrizione;
    std::optional<platform::Currency> Costo;
    std::optional<double> Quantita;
};

struct BillSession {
    bool DocumentoEmesso = false;  // settled, or its document requested
    bool ContoChiuso = false;      // the order was closed by the bill ("Chiudi Comanda") and the close completed
    bool ContoAggregato = false;   // lstConto shows the summary by dish type
    std::vector<OrdineConto> ComandeConto{1};
    platform::Currency ImportoConto;
    bool ClienteCardLetto = false, CardScontoFisso = false, CardScontoEuro = false, CardScontoPercentuale = false;
    bool StampaFiscaleFallita = false;  // the fiscal receipt of the receipt window failed
    qint32 NumComandaDocumento = 0;
    std::vector<RigaVettorePortate> VettorePortate{1};
    std::vector<GruppoAggregato> VettoreListaAggregata{1};
    std::vector<RigaVettoreStorico> VettoreStoricoComanda{1};
};

BillSession& billSession();
void resetBillSession();

// The orders gathered on the bill besides its own, each once, in the order they were gathered
// (entries of no order, and the bill's own order gathered again, are left out).
std::vector<OrdineConto> gatheredOrders(const BillSession& s = billSession());
// Appends an order to the bill's orders: it fills the spare empty entry at the end, and a new
// spare entry follows.
void appendBillOrder(BillSession& s, const OrdineConto& order);
// The gathered entries dropped: the bill's own order and its spare entry are left.
void dropGatheredOrders(BillSession& s);
