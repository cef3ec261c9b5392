/*
 * Bill windows reach the card routines through one shared, replaceable set of functions, both to
 * read a card and to credit an invoice's points.
 */
#include "restaurant/bill/cardbill.h"
#include "restaurant/bill/documentissue.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/dialogs/msgbox.h"

ChipCardServices& chipCardServices() {
    // Built on first call, so code that installs its routines during library load finds it ready.
    // Until then the empty reader name stops a read at the message box.
    static ChipCardServices s{[] { return QString(); }, [](const QString&, CardBillWindow&) {},
                              [](const QString&, const QString&) {}};
    return s;
}

void leggiCardDalConto(CardBillWindow& bill) {
    try {
        if (chipCardServices().LettoreChipCard().isEmpty()) {
            NewMsgBox(QStringLiteral("Nessun lettore di chip card installato!"), 0);
            return;
        }
        chipCardServices().LeggiChipCard(QStringLiteral("CONTO"), bill);
    } catch (...) {
        TracciaErrore(currentError(), bill.billWindowName(), QStringLiteral("cmdLeggiCard_Click"));
    }
}

void clearCardCustomerKeys() {
    const QString file = settings::filePath(settings::File::StationStFisc);
    ScriviIni(file, QStringLiteral("ClienteCard"), QStringLiteral("Codice"), QStringLiteral("?"));
    ScriviIni(file, QStringLiteral("ClienteCard"), QStringLiteral("ContaPunti"), QStringLiteral("Falso"));
}

void accreditaPuntiFattura(const QString& totale) {
    const QString codice = cardToCount();
    // Unlike the card reading, nothing is caught here: an error in the crediting reaches the
    // caller.
    if (!codice.isEmpty()) chipCardServices().CalcolaPunti(codice, totale);
}
