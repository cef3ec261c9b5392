#include "service/repairs/registerconversion.h"

#include "core/base/errorlog.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/data/programcounters.h"
#include "core/dialogs/msgbox.h"
#include "masterdata/customers.h"
#include "masterdata/suppliers.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <vector>

namespace {

const QString kName = QStringLiteral("FrmAssistenza");
const QString kProcedure = QStringLiteral("CmdCliForNewTab_Click");

struct OldParty {
    QString name, address, postcode, town, phone, vat;
};

// An empty source value is stored as an empty text, never as null.
QString text(const QVariant& v) {
    const QString t = v.toString();
    return t.isNull() ? QStringLiteral("") : t;
}

enum class Outcome { Done, Skipped, Abort };

// Runs step until it succeeds or the user skips it or ends the command.
Outcome guarded(const FailedStepChoice& choose, const std::function<void()>& step) {
    for (;;) {
        try {
            step();
            return Outcome::Done;
        } catch (...) {
            const AppError e = currentError();
            TracciaErrore(e, kName, kProcedure);
            const QString answer = choose(e.description);
            if (answer == QLatin1String("4")) continue;
            return answer == QLatin1String("5") ? Outcome::Skipped : Outcome::Abort;
        }
    }
}

std::vector<OldParty> partiesOfKind(const QString& kind) {
    std::vector<OldParty> out;
    QSqlQuery q = dbZorid.query(QString::fromUtf8("SELECT Nome, Indirizzo, Cap, Città, Telefono, pIVA FROM CliFor "
                                                  "WHERE substr(CodCliFor, 1, 1) = ? COLLATE NOCASE ORDER BY ID"),
                                {kind});
    while (q.next())
        out.push_back({text(q.value(0)), text(q.value(1)), text(q.value(2)), text(q.value(3)), text(q.value(4)), text(q.value(5))});
    return out;
}

void addCustomer(const OldParty& p) {
    DbPuntoCassa.exec(QStringLiteral("INSERT INTO Clienti (Ragione_Sociale, Indirizzo, Cap, Citta, Telefono, Cod_Fisc, P_IVA, FAX) "
                                     "VALUES (?, ?, ?, ?, ?, '', ?, '')"),
                      {p.name, p.address, p.postcode, p.town, p.phone, p.vat});
}

void addSupplier(const OldParty& p) {
    platform::UnitOfWork uow(DbPuntoCassa);
    const qint64 highest = uow.scalar(QStringLiteral("SELECT MAX(Codice) FROM Fornitori")).toLongLong();
    const qint64 code = takeProgramCounter(uow, QStringLiteral("ProgFornitori"), std::max<qint64>(highest, 0));
    uow.exec(QStringLiteral("INSERT INTO Fornitori (Codice, Descrizione, Indirizzo, Cap2, Citta, Telefono, Cod_Fisc, P_IVA, FAX) "
                            "VALUES (?, ?, ?, ?, ?, ?, '', ?, '')"),
             {code, p.name, p.address, p.postcode, p.town, p.phone, p.vat});
    uow.commit();
}

}  // namespace

RegisterConversion convertiClientiFornitori(const FailedStepChoice& choose) {
    RegisterConversion result;
    const auto carry = [&](const QString& kind, void (*add)(const OldParty&), int& added) {
        std::vector<OldParty> parties;
        const Outcome read = guarded(choose, [&] { parties = partiesOfKind(kind); });
        if (read == Outcome::Abort) return false;
        for (const OldParty& p : parties) {
            const Outcome o = guarded(choose, [&] { add(p); });
            if (o == Outcome::Abort) return false;
            if (o == Outcome::Done) ++added;
        }
        return true;
    };
    result.completed = carry(QStringLiteral("A"), &addCustomer, result.customers) &&
                       carry(QStringLiteral("F"), &addSupplier, result.suppliers);
    if (result.customers) runStep(kName, kProcedure, [] { CaricaClientiRAM(); });
    if (result.suppliers) runStep(kName, kProcedure, [] { CaricaFornitoriRAM(); });
    return result;
}

RegisterConversion convertiClientiFornitori() {
    return convertiClientiFornitori([](const QString& description) {
        return NewMsgBox(
            translatePiece(QStringLiteral("Problemi nello svolgere correttamente la funzione! ")) + description, 2,
            QStringLiteral("MESSAGGIO DI ERRORE"));
    });
}
