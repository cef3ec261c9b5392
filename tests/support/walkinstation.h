#pragma once
// An English station that shows the walk-in customer as "Walk-in customer", the customer kept
// under its keyword with the code given: in Clienti, and in memory before the trailing spare slot
// when the customers are held there.
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "masterdata/customers.h"

inline void englishStationWithWalkIn(qint32 code) {
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale) VALUES (?, ?)", {code, walkInCustomerKeyword()});
    if (!ClientiRam().empty()) {
        RecordClienteRam walkIn;
        walkIn.Codice = code;
        walkIn.CodiceCliente = code;
        walkIn.Ragione_Sociale = walkInCustomerKeyword();
        ClientiRam().insert(ClientiRam().end() - 1, walkIn);
    }
    addTranslation("Cliente esterno", "Walk-in customer");
    station().Lingua = "English";
    parolechiavetradotte(Traduci);
}
