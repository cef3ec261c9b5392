/*
 * Puts a fidelity customer on an open bill and later credits the points for what was spent.
 * GestisciCliente looks the holder up, then the holder's rules, and spreads the result over the
 * bill's captions, the flags in the shared BillSession and the card keys in the ini file.
 * CalcolaPunti closes the cycle: it credits the points in one unit of work and then clears those
 * keys, in a separate step that runs even when the credit failed.
 */
#include "cashdesk/discounts/fidelitycustomer.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/documentissue.h"

#include "cashdesk/discounts/chipcard.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/settings/zoridini.h"
#include "restaurant/bill/billsession.h"
#include "restaurant/bill/cardbill.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace {

const QString kObject = QStringLiteral("Modulo_ASEMEM");
// The program-wide window title: no setting fills it, so it is empty.
const QString kTitolo;

void writeCardKey(const QString& key, const QString& value) {
    ScriviIni(settings::filePath(settings::File::StationStFisc), QStringLiteral("ClienteCard"), key, value);
}

QString valueText(const QVariant& v) { return v.isNull() ? QString() : regionalNumberText(v.toDouble()); }

}  // namespace

void GestisciCliente(const QString& codice, CardBillWindow& bill) {
    try {
        BillSession& session = billSession();
        // Lowered before the first query, so an unknown code or a failing lookup does not leave
        // the previous customer marked as read.
        session.ClienteCardLetto = false;  // ClienteFidelityAttivo
        QSqlQuery holder = dbZorid.query(QStringLiteral("SELECT Nome FROM CliFor WHERE CodCliFor = ?"), {codice});
        if (!holder.next()) {
            NewMsgBox(QStringLiteral("Nessun Cliente trovato"), 0);
            bill.setContoTag(QString());
            bill.setBillCaption(kTitolo);
        } else {
            const QString nome = holder.value(0).toString();
            bill.setContoCaption(translatePiece(QStringLiteral("CONTO del Sig. ")) + nome);
            bill.setContoTag(codice);
            session.ClienteCardLetto = true;  // ClienteFidelityAttivo
            QSqlQuery regole = dbZorid.query(
                QStringLiteral("SELECT NumPastiTot, NumPerOmaggio, PastoOmaggio, ValorePastoOmaggio, EuroSpesaPerPunti, "
                               "PuntiPerEuroSpesa, TotPunti, ScontoFisso, EuroDiSconto, PercDiSconto "
                               "FROM InfoFidelity WHERE CodCliente = ?"),
                {codice});
            if (!regole.next()) {
                // A holder without rules stays on the bill but earns nothing: the keys are
                // overwritten with "?" and "Falso", so those of an earlier card do not survive.
                bill.setBillCaption(kTitolo);
                writeCardKey(QStringLiteral("Codice"), QStringLiteral("?"));
                writeCardKey(QStringLiteral("ContaPunti"), QStringLiteral("Falso"));
            } else {
                // A cycle of 0 or none: no free meal, the rest goes on.
                const double ciclo = regole.value(1).toDouble();
                bool completa = false;
                if (ciclo > 0) {
                    // The 1 added is the meal now on the bill. With 9 meals so far and a cycle of
                    // 10, 10 / 10 is the whole number 1 and the cycle is complete; with 10 so far,
                    // 11 / 10 is 1.1 and it is not.
                    const double q = (regole.value(0).toDouble() + 1) / ciclo;
                    completa = std::floor(q) == q;
                }
                if (completa && regole.value(2).toBool())
                    bill.setContoCaption(translatePiece(QStringLiteral(" Sig. ")) + nome +
                                         translatePiece(QStringLiteral(" Pasto Omaggio di € ")) +
                                         valueText(regole.value(3)));
                // The fixed discount holds on every visit, while the two below apply only on the
                // meal that completes a cycle.
                session.CardScontoFisso = regole.value(7).toBool();
                session.CardScontoEuro = completa && regole.value(8).toBool();
                session.CardScontoPercentuale = completa && regole.value(9).toBool();
                bill.setBillCaption(kTitolo + QString(23, QLatin1Char(' ')) + translatePiece(QStringLiteral("PUNTI ACCUMULATI: ")) +
                                    valueText(regole.value(6)));
                writeCardKey(QStringLiteral("Codice"), codice);
                // Points are counted only if both rates are set; a Null reads as 0 and switches
                // them off as well.
                const bool punti = regole.value(4).toDouble() != 0 && regole.value(5).toDouble() != 0;
                writeCardKey(QStringLiteral("ContaPunti"), punti ? QStringLiteral("Vero") : QStringLiteral("Falso"));
                bill.cardKeysWritten();
            }
        }
        waitCardOut(QStringLiteral("TOGLIERE LA CARD - Lettura effettuata"));
        bill.CaricaListe();
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("GestisciCliente"));
    }
}

void CalcolaPunti(const QString& codice, const QString& importo) {
    const QString procedure = QStringLiteral("CalcolaPunti");
    runStep(kObject, procedure, [&] {
        QString testo = importo;
        // Only the currency mark goes; "€. 12,50" becomes " 12,50", which is then read by the
        // regional rules.
        testo.remove(QStringLiteral("€."));
        platform::UnitOfWork uow(dbZorid);
        QSqlQuery rule = uow.query(QStringLiteral("SELECT EuroSpesaPerPunti FROM InfoFidelity WHERE CodCliente = ?"), {codice});
        // A spend per award of 0 gives no award to count: the computation fails and earns nothing.
        if (rule.next() && !rule.value(0).isNull() && rule.value(0).toDouble() == 0)
            throw AppError(11, QStringLiteral("Division by zero"));
        // The query is released before creditPoints works on the same unit of work. A missing rule
        // row or a Null rate also gets this far and is left to creditPoints.
        rule.finish();
        creditPoints(uow, codice, readRegionalAmount(testo));
        uow.commit();
    });
    runStep(kObject, procedure, [] { clearCardCustomerKeys(); });
}
