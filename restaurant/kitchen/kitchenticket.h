#pragma once
// The main window's kitchen ticket writer (InviaStampaAutomatica): one print file per production
// centre of a batch, in the order the centres first appear (ignoring case), each handed to the
// print router as "PRODUZIONE". It is the default writer of kitchenServices().
//
// Course-call lines ride with the centre of the line before them; lines whose centre is empty,
// "***" or the not-in-use keyword go on no ticket. Each ticket takes the next print number
// (printcounter.h) and is named after it. Settings: root StFisc.ini [StampaCentro]
// StampaProgressivo, STAMPA_CENTRO, STAMPA_ORA, STAMPA_COPERTI, STAMPA_CAMERIERE, STAMPA_SALA and
// [CodificaVariantiTarvo] StampaElenco, read at every call.
#include "restaurant/base/restaurantstate.h"
#include "restaurant/kitchen/kitchenbatch.h"

#include <QString>
#include <functional>

// The take-away customer, printed on a take-away ticket.
using TakeAwayDetails = TakeAwayCustomer;

// What the writer needs of the order being saved; placeholders until the owners install theirs.
struct KitchenTicketServices {
    std::function<QString()> orderNumber;         // printed with StampaProgressivo: the order being saved
    std::function<TakeAwayDetails()> takeAway;    // default: the station's take-away customer
};
KitchenTicketServices& kitchenTicketServices();

class KitchenTicketPrinter : public KitchenTicketWriter {
public:
    bool InviaStampaAutomatica(const KitchenBatch& batch) override;
    // The ticket files, each under a print number of its own (a failed one is logged and left out).
    PreparedTickets prepare(const KitchenBatch& batch) override;
    // Each prepared file to the print router; true when every file was written and routed.
    bool handOver(const PreparedTickets& tickets) override;
};

// The text of one ticket (its lines without "Fine"), for one centre of the batch; the writer's
// own steps, open for the bench and the tests. lines gets the course-call centres first.
struct KitchenTicketSettings {
    bool progressivo = false, centro = true, ora = true, coperti = true, cameriere = false, sala = false;
    bool elenco = false;  // StampaElenco not "FALSO": one line per variant
};
KitchenTicketSettings readKitchenTicketSettings();
// The centres of the lines in order of first appearance; course-call lines take the centre of
// the line before them (changed in lines).
QStringList kitchenTicketCentres(std::vector<RigaPerStampa>& lines);
QStringList kitchenTicketText(const std::vector<RigaPerStampa>& lines, const QString& centre,
                              const KitchenTicketSettings& settings);
