/*
 * Holds the suppliers in one vector, finds them by code or name, and keeps them sorted as the
 * register adds, changes or removes records. CaricaFornitoriRAM joins rows from two databases and
 * closes the table with the several-suppliers entry and an empty slot; the searches rely on that
 * layout and stop before the last slot. Slot 0 is shared state, overwritten by CercaCodFornitore
 * and possibly by sorting or copying. Indexes can go stale after a sort or a removal.
 */
#include "masterdata/suppliers.h"

#include "core/base/stationstate.h"
#include "core/startup/mainroutine.h"
#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "masterdata/ramtables.h"

#include <QHash>

namespace {

std::vector<RecordFornitoreRam>& table() {
    static std::vector<RecordFornitoreRam> t;
    return t;
}

const QString kFunz = QStringLiteral("Mod. funz");

QString stepLabel(const char* name) { return QString::fromLatin1(name) + QStringLiteral(" Err.T") + QString::number(PassoErrore); }

// The signed result is -1 for an empty table, so loops running to last() - 1 do not start; an
// unsigned size would wrap round.
int last() { return static_cast<int>(table().size()) - 1; }

}  // namespace

std::vector<RecordFornitoreRam>& VettoreFornitori() { return table(); }
void resetSupplierTable() { table().clear(); }

void CaricaFornitoriRAM() {
    auto& t = table();
    t.assign(2, RecordFornitoreRam{});
    const QString obj = QStringLiteral("Funz.dbRAM");
    try {
        // Contact rows: the first one of each supplier, in the order the database returns them.
        QHash<qint32, RecordFornitoreRam> contacts;
        // The contact rows are in another database than the suppliers, so they are read first and
        // matched by code through the hash.
        runStep(obj, stepLabel("CaricaFornitoriRAM"), [&] {
            QSqlQuery c = DbStoricoCassa.query(QStringLiteral(
                "SELECT CodFornitore, NomeReferente, Cellulare, Mail, SitoInternet, Cap, ModPagamento FROM IdentificativoFornitore"));
            while (c.next()) {
                if (c.value(0).isNull()) continue;
                const qint32 code = ram::int32(c.value(0));
                if (contacts.contains(code)) continue;
                RecordFornitoreRam& r = contacts[code];
                r.NomeReferente = ram::text(c.value(1));
                r.Cellulare = ram::text(c.value(2));
                r.Mail = ram::text(c.value(3));
                r.SitoInternet = ram::text(c.value(4));
                r.Cap = ram::text(c.value(5));
                r.ModPagamento = ram::text(c.value(6));
            }
        });
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral(
            "SELECT Codice, Descrizione, Indirizzo, Citta, Telefono, varie, Cod_Fisc, P_IVA, Descrizione2, Indirizzo2, Cap2, "
            "Città2, FAX, GgConsegna, GgCopertura, Preferiti FROM Fornitori ORDER BY Descrizione"));
        while (q.next()) {
            if (q.value(0).isNull()) continue;
            RecordFornitoreRam& r = t.back();
            runStep(obj, stepLabel("CaricaFornitoriRAM"), [&] {
                r.Codice = ram::int32(q.value(0));
                QString* texts[] = {&r.Descrizione, &r.Indirizzo, &r.Citta, &r.Telefono, &r.varie, &r.Cod_Fisc, &r.P_IVA,
                                    &r.Descrizione2, &r.Indirizzo2, &r.Cap2, &r.Città2, &r.FAX};
                // Entry k takes column k + 1, as column 0 is the code: k = 0 reads Descrizione, k
                // = 11 reads FAX. Pointer list and SELECT must keep the same order.
                for (int k = 0; k < 12; ++k) *texts[k] = ram::text(q.value(k + 1));
                r.GgConsegna = ram::int32(q.value(13));
                r.GgCopertura = ram::int32(q.value(14));
                r.Preferiti = ram::int32(q.value(15));
                const auto c = contacts.constFind(r.Codice);
                if (c != contacts.cend()) {
                    r.NomeReferente = c->NomeReferente;
                    r.Cellulare = c->Cellulare;
                    r.Mail = c->Mail;
                    r.SitoInternet = c->SitoInternet;
                    r.Cap = c->Cap;
                    r.ModPagamento = c->ModPagamento;
                }
            });
            t.emplace_back();
        }
    } catch (...) {
        TracciaErrore(currentError(), obj, stepLabel("CaricaFornitoriRAM"));
    }
    // Runs after a caught failure as well, so the table still ends with this entry and a spare;
    // the reset clears a record left half filled. With 2 suppliers the entry lands at index 3 and
    // the spare at 4.
    RecordFornitoreRam& multi = t.back();
    multi = RecordFornitoreRam{};
    multi.Codice = -1;
    multi.Descrizione = Traduci(QStringLiteral("Multi fornitore"));
    t.emplace_back();
}

void PassaFornitoriRAM(int da, int a) {
    try {
        auto& t = table();
        ram::checkIndex(da, t.size());
        ram::checkIndex(a, t.size());
        if (da != a) t[a] = t[da];
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz.dbRAM"), stepLabel("PassaFornitoriRAM"));
    }
}

void RimuoviFornitoriRAM(int indice) {
    auto& t = table();
    if (indice < 1 || indice > last() - 1) return;
    // The last step copies the empty slot down over the last searchable record. With A, B, the
    // several-suppliers entry and the spare at 1 to 4, removing 1 leaves B, the entry and two
    // empty slots.
    for (int j = indice; j <= last() - 1; ++j) t[j] = t[j + 1];
}

void OrdinaFornitoriRAM() {
    auto& t = table();
    if (t.size() < 3) return;
    std::vector<QString> keys;
    // Key k belongs to slot k + 1, hence the + 1 further down. The several-suppliers entry is
    // sorted among the others by its name.
    for (int i = 1; i <= last() - 1; ++i) keys.push_back(t[i].Descrizione);
    int moved = -1;
    const std::vector<int> order =
        ram::exchangeSortOrder(ram::ranksOf(keys, [](const QString& a, const QString& b) { return a < b; }), &moved);
    std::vector<RecordFornitoreRam> sorted;
    sorted.reserve(order.size());
    // Copied out first, since writing straight into the table would overwrite records still to be
    // read.
    for (int from : order) sorted.push_back(t[from + 1]);
    // Must come before the range is rewritten, because moved is used as an index into the old
    // order.
    if (moved >= 0) t[0] = t[moved + 1];
    for (size_t k = 0; k < sorted.size(); ++k) t[k + 1] = std::move(sorted[k]);
}

void keepSupplierRecord(const RecordFornitoreRam& record) {
    auto& t = table();
    // An empty table first gets slot 0 and a spare, so that back() is a slot to fill and not the
    // current record.
    if (t.size() < 2) t.assign(2, RecordFornitoreRam{});
    const int at = CercaCodFornitoreRam(record.Codice);
    if (at > 0) {
        t[at] = record;
    } else {
        t.back() = record;
        t.emplace_back();
    }
    // The name may be new or changed, so the whole range is sorted again; indexes obtained earlier
    // may now point to other suppliers.
    OrdinaFornitoriRAM();
}

void forgetSupplierRecord(qint32 codice) {
    auto& t = table();
    const int at = CercaCodFornitoreRam(codice);
    if (at <= 0) return;
    RimuoviFornitoriRAM(at);
    // The record moved out leaves two empty slots at the end: one spare is kept.
    if (t.size() > 2) t.pop_back();
}

QString CercaCodFornitore(qint32 codice) {
    try {
        auto& t = table();
        if (t.empty()) throw AppError(9, QStringLiteral("Subscript out of range"));
        for (int i = 1; i <= last() - 1; ++i)
            if (t[i].Codice == codice) {
                t[0] = t[i];
                return t[i].Descrizione;
            }
    } catch (...) {
        TracciaErrore(currentError(), kFunz, QStringLiteral("CercaCodFornitore"));
    }
    return QString();
}

int CercaCodFornitoreRam(qint32 codice) {
    try {
        const auto& t = table();
        if (t.empty()) throw AppError(9, QStringLiteral("Subscript out of range"));
        for (int i = 1; i <= last() - 1; ++i)
            if (t[i].Codice == codice) return i;
    } catch (...) {
        TracciaErrore(currentError(), kFunz, QStringLiteral("CercaCodFornitoreRam"));
    }
    return 0;
}

qint32 CercaNomeFornitore(const QString& nome) {
    try {
        const auto& t = table();
        if (t.empty()) throw AppError(9, QStringLiteral("Subscript out of range"));
        const QString key = nome.toUpper();
        // Of two equal names the earlier record wins. The several-suppliers entry can match too
        // and gives its code -1.
        for (int i = 1; i <= last() - 1; ++i)
            if (t[i].Descrizione.toUpper() == key) return t[i].Codice;
    } catch (...) {
        TracciaErrore(currentError(), kFunz, QStringLiteral("CercaNomeFornitore"));
    }
    return 0;
}

int CercaNomeFornitoreRam(QString& nome) {
    try {
        // The caller's string is changed even when no supplier matches. Both sides are trimmed and
        // upper-cased, so " rossi " finds "Rossi".
        nome = ram::trimSpaces(nome);
        const auto& t = table();
        if (t.empty()) throw AppError(9, QStringLiteral("Subscript out of range"));
        const QString key = nome.toUpper();
        for (int i = 1; i <= last() - 1; ++i)
            if (ram::trimSpaces(t[i].Descrizione).toUpper() == key) return i;
    } catch (...) {
        TracciaErrore(currentError(), kFunz, QStringLiteral("CercaNomeFornitoreRam"));
    }
    return 0;
}

QString CaricaListaMultiFornitore(ListModel& lista, const QString& barcode) {
    try {
        lista.clear();
        QSqlQuery q = DbStoricoCassa.query(
            QStringLiteral("SELECT IdProdFor, CodFornitore, PrezzoAcquisto FROM ProdottiFornitori WHERE BarCode = ?"), {barcode});
        while (q.next()) {
            ListItem& item = lista.add(ram::text(q.value(0)));
            // Each successful lookup also overwrites slot 0, which ends up holding the supplier of
            // the last row that matched one.
            item.setSubItems(1, CercaCodFornitore(ram::int32(q.value(1))));
            item.setSubItems(2, regionalNumberText(ram::number(q.value(2))));
        }
    } catch (...) {
        TracciaErrore(currentError(), kFunz, QStringLiteral("CaricaListaMultiFornitore"));
    }
    // Items count from 1. Rows added before a failure still count, and a first row with an unknown
    // supplier gives an empty text, not the dash.
    return lista.count() > 0 ? lista.item(1).SubItems(1) : QStringLiteral("-");
}

namespace {
// These two initialisers exist for their effect: they register the reset and the loader during
// static initialisation.
[[maybe_unused]] const bool resetRegistered = registerStateReset(&resetSupplierTable);
[[maybe_unused]] const bool loadRegistered = registerStartupStep(&StartupHooks::CaricaFornitoriRAM, &CaricaFornitoriRAM);
}  // namespace
