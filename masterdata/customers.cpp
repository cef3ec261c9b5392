#include "masterdata/customers.h"
#include "masterdata/customerindex.h"
#include "masterdata/paymentforms.h"

#include "core/base/stationstate.h"
#include "core/startup/mainroutine.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/paymentkeywords.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "masterdata/ramtables.h"
#include "platform/unitofwork.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimer>
#include <QSqlQuery>
#include <algorithm>
#include <chrono>
#include <exception>
#include <future>
#include <optional>

RecordClienteRam::RecordClienteRam()
    : DataFattura(ram::zeroDate()), DataAutorizzazione(ram::zeroDate()), Data(ram::zeroDate()), DataArrivo(ram::zeroDate()),
      DataPartenza(ram::zeroDate()), OraArrivo(ram::zeroDate()), OraPartenza(ram::zeroDate()) {}

namespace {

struct State {
    std::vector<RecordClienteRam> table;
    // The first element of each customer code, rebuilt when the table was loaded, grown, sorted
    // or cleared since (generation), so that a look-up by code does not scan every customer.
    QHash<qint32, int> byCode;
    quint64 generation = 1, indexedGeneration = 0;
    size_t indexedSize = 0;
    // The elements of each key, in table order: the first and last of the key, each element's
    // next one of the same key in next (0 after the last); built over the table as it stood at
    // generation and size.
    struct KeyIndex {
        struct Run {
            int first = 0, last = 0;
        };
        QHash<QString, Run> runs;
        std::vector<int> next;
        quint64 generation = 0;
        size_t size = 0;
    };
    KeyIndex byName;     // the company names, trimmed, upper case
    KeyIndex bySurname;  // a guest's surname and first name, upper case
    CustomerServices services;
    // The start leaves the table to be read when first needed (deferCustomerLoad).
    bool deferred = false;
};
State& state() {
    static State s;
    return s;
}

// A read begun ahead is no longer this start's to take.
void forgetReadAhead();

const QString kObj = QStringLiteral("Funz.DBRAM");
const QString kFunz = QStringLiteral("Mod. funz");

// The table, read first when the start left it to be read when needed.
std::vector<RecordClienteRam>& loadedCustomerTable() {
    State& s = state();
    if (s.deferred) CaricaClientiRAM();
    return s.table;
}

int upper() { return static_cast<int>(state().table.size()) - 1; }

void tableChanged() { ++state().generation; }

// The name trimmed and in upper case (a plain ASCII name upper-cased as it is copied: the Unicode
// case tables took most of the index's building over 50,000 customers).
QString nameKey(const RecordClienteRam& r) { return ram::upperKey(r.Ragione_Sociale, true); }

// The key of a guest's surname and first name, each upper case, as CercaNomeClienteRam compares them.
QString surnameKey(const QString& surname, const QString& first) { return surname + QChar(0x1f) + first; }
QString surnameKey(const RecordClienteRam& r) { return surnameKey(ram::upperKey(r.Cognome, false), ram::upperKey(r.Nome, false)); }

// Puts element i last among the elements of its key.
void addKeyed(State::KeyIndex& index, const QString& key, int i) {
    if (index.next.size() <= size_t(i)) index.next.resize(size_t(i) + 1, 0);
    index.next[size_t(i)] = 0;
    auto it = index.runs.find(key);
    if (it == index.runs.end()) {
        index.runs.insert(key, State::KeyIndex::Run{i, i});
        return;
    }
    index.next[size_t(it->last)] = i;
    it->last = i;
}

// The index of the elements 1..N-1 of t by keyOf (the last element is the empty slot).
void buildKeyIndex(State::KeyIndex& index, const std::vector<RecordClienteRam>& t, QString (*keyOf)(const RecordClienteRam&)) {
    index.runs.clear();
    index.runs.reserve(static_cast<qsizetype>(t.size()));
    index.next.assign(t.size(), 0);
    for (int i = 1; i + 1 < int(t.size()); ++i) addKeyed(index, keyOf(t[size_t(i)]), i);
}

// The index current before an append takes the new element in place of being built again over
// every customer (a new customer at each booking or sale would rebuild it each time).
bool keyIndexCurrent(const State::KeyIndex& index) {
    const State& s = state();
    return index.generation == s.generation && index.size == s.table.size();
}
void appendKeyed(State::KeyIndex& index, const QString& key, int i) {
    addKeyed(index, key, i);
    index.generation = state().generation;
    index.size = state().table.size();
}

// The elements (1..N, in order) whose key (keyOf) is key. Each one is checked against the element
// itself; a name written in place has the index built again.
std::vector<int> slotsOfKey(State::KeyIndex& index, QString (*keyOf)(const RecordClienteRam&), const QString& key) {
    State& s = state();
    const auto& t = s.table;
    const auto build = [&] {
        buildKeyIndex(index, t, keyOf);
        index.generation = s.generation;
        index.size = t.size();
    };
    if (!keyIndexCurrent(index)) build();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto it = index.runs.constFind(key);
        if (it == index.runs.constEnd()) return {};
        std::vector<int> found;
        for (int i = it->first; i != 0; i = index.next[size_t(i)]) found.push_back(i);
        const bool current = std::all_of(found.begin(), found.end(), [&](int i) { return i < upper() && keyOf(t[size_t(i)]) == key; });
        if (current) return found;
        build();
    }
    return {};
}
std::vector<int> slotsOfName(const QString& key) { return slotsOfKey(state().byName, &nameKey, key); }
std::vector<int> slotsOfSurname(const QString& surname, const QString& first) {
    return slotsOfKey(state().bySurname, &surnameKey, surnameKey(surname, first));
}

// The element of the first customer (1..N) with the code, 0 when none has it. A hit is checked
// against the element itself, so a code written in place into an element is found again.
int slotOfCode(qint32 codice) {
    State& s = state();
    const auto& t = s.table;
    const auto build = [&] {
        s.byCode.clear();
        s.byCode.reserve(static_cast<qsizetype>(t.size()));
        for (int i = 1; i < upper(); ++i)
            if (!s.byCode.contains(t[i].CodiceCliente)) s.byCode.insert(t[i].CodiceCliente, i);
        s.indexedGeneration = s.generation;
        s.indexedSize = t.size();
    };
    if (s.indexedGeneration != s.generation || s.indexedSize != t.size()) build();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto it = s.byCode.constFind(codice);
        if (it == s.byCode.constEnd()) return 0;
        if (*it < upper() && t[*it].CodiceCliente == codice) return *it;
        build();
    }
    return 0;
}

// Copies every member but OraPartenza.
void copyRecord(const RecordClienteRam& from, RecordClienteRam& to) {
    const QDateTime keep = to.OraPartenza;
    to = from;
    to.OraPartenza = keep;
}

// A date column as the value's text (the short date), empty when it holds no date.
QString dateText(const QVariant& v) {
    const QDateTime d = platform::dateTimeValue(v);
    if (!d.isValid()) return QString();
    return d.time() == QTime(0, 0) ? regionalShortDate(d.date()) : regionalShortDate(d.date()) + u' ' + d.time().toString("HH:mm:ss");
}

// The columns of each of the three tables a record is read from, in the order the fillers below
// take them; the load of the whole table and the read-back of one new customer share them.
const QString kCustomerColumns = QStringLiteral(
    "Codice, Ragione_Sociale, Indirizzo, Citta, Cap, Telefono, Cod_Fisc, P_IVA, Descrizione2, Indirizzo2, Cap2, "
    "Città2, FAX, TipoPagamento, IdAgente, ScontoPercentuale, Sospeso, TipoConsegna");
const QString kIdentityColumns = QStringLiteral(
    "CodiceCliente, ProgIdCliente, Cognome, Nome, Titolo, StatoCivile, NoteCliente, Stato, Sesso, Categoria, "
    "DataNascita, DataFattura, FatturaASL, CittàNatale, Cellulare, IndirizzoMail, Sitoweb, CartaFedeltà, Autorizzazione, "
    "DataAutorizzazione, StampaPrivacy, FatturaEmessa, CodiceSanitario, FatturaAslFatta, VistoASL, PreventivoASL, SkTecnicaASL, "
    "Commissione, ASLData, ASLRiferimento, ASLNote");
const QString kContactColumns = QStringLiteral(
    "IDContatto, Prov, DocNum, IdTipoDoc, DataRilascio, RilasciatoDa, NomeAgenzia, AltroCellulare, IdPagamento, "
    "Pagato, PRENOTAZIONE, DataArrivo, DataPartenza, OraArrivo, ArrivatoDa, InPartenzaPer");

// A row of a QSqlQuery read as platform::Rows reads one, so that one filler serves both.
class QueryRow {
public:
    explicit QueryRow(QSqlQuery& q) : q_(q) {}
    bool isNull(int c) const { return q_.isNull(c); }
    QString text(int c) const { return ram::text(q_.value(c)); }
    double number(int c) const { return ram::number(q_.value(c)); }
    QVariant value(int c) const { return q_.value(c); }

private:
    QSqlQuery& q_;
};

template <class Row>
qint32 int32Of(const Row& q, int c) {
    return q.isNull(c) ? 0 : ram::toInt32(q.number(c));
}
template <class Row>
bool flagOf(const Row& q, int c) {
    return !q.isNull(c) && q.number(c) != 0;
}

// A row read on a connection of its own (the load on another thread), with the accessors of Rows.
class RawCells {
public:
    explicit RawCells(const platform::RawRow& r) : r_(r) {}
    bool isNull(int c) const { return r_.isNull(c); }
    QString text(int c) const { return r_.isText(c) || r_.isNull(c) ? r_.text(c) : r_.value(c).toString(); }
    double number(int c) const { return r_.value(c).toDouble(); }
    QVariant value(int c) const { return r_.value(c); }
    const platform::RawRow& raw() const { return r_; }

private:
    const platform::RawRow& r_;
};

// The text of a cell; the load shares the texts that repeat down a column.
QString textOf(const platform::Rows& q, int c) { return ram::text(q, c); }
QString cellText(const RawCells& q, int c, ram::SharedTexts* shared) { return shared ? shared->text(q.raw(), c) : q.text(c); }
QString textOf(const QueryRow& q, int c) { return q.text(c); }
QString cellText(const platform::Rows& q, int c, ram::SharedTexts* shared) { return shared ? shared->text(q, c) : ram::text(q, c); }
QString cellText(const QueryRow& q, int c, ram::SharedTexts*) { return q.text(c); }

// A Clienti row (kCustomerColumns) into a record.
template <class Row>
void fillCustomer(RecordClienteRam& r, const Row& q, ram::SharedTexts* shared) {
    r.Codice = r.CodiceCliente = int32Of(q, 0);
    QString* texts[] = {&r.Ragione_Sociale, &r.Indirizzo, &r.Citta, &r.Cap, &r.Telefono, &r.Cod_Fisc, &r.P_IVA,
                        &r.Descrizione2, &r.Indirizzo2, &r.Cap2, &r.Città2, &r.FAX, &r.TipoPagamento};
    for (int k = 0; k < 13; ++k) *texts[k] = cellText(q, k + 1, shared ? shared + k : nullptr);
    if (!q.isNull(14)) r.IdAgente = int32Of(q, 14);
    if (!q.isNull(15)) r.ScontoPercentuale = int32Of(q, 15);
    if (!q.isNull(16)) r.Sospeso = platform::Currency::fromVariant(q.value(16));
    if (!q.isNull(17)) r.TipoConsegna = cellText(q, 17, shared ? shared + 13 : nullptr);
}
constexpr int kSharedCustomerColumns = 14;

// An IdentificazioneCliente row (kIdentityColumns) into the record of its code.
template <class Row>
void fillIdentity(RecordClienteRam& r, const Row& q) {
    if (!q.isNull(1)) r.ProgIdCliente = int32Of(q, 1);
    QString* texts[] = {&r.Cognome, &r.Nome, &r.Titolo, &r.StatoCivile, &r.NoteCliente, &r.Stato, &r.Sesso, &r.Categoria};
    for (int k = 0; k < 8; ++k) *texts[k] = textOf(q, k + 2);
    if (!q.isNull(10)) {
        const QString d = dateText(q.value(10));
        r.DataNascita = d.isEmpty() ? q.value(10).toString() : d;
    }
    if (!q.isNull(11)) r.DataFattura = platform::dateTimeValue(q.value(11));
    QString* more[] = {&r.FatturaASL, &r.CittàNatale, &r.Cellulare, &r.IndirizzoMail, &r.Sitoweb, &r.CartaFedeltà, &r.Autorizzazione};
    for (int k = 0; k < 7; ++k) *more[k] = textOf(q, k + 12);
    if (!q.isNull(19)) r.DataAutorizzazione = platform::dateTimeValue(q.value(19));
    if (!q.isNull(20)) {
        r.StampaPrivacy = static_cast<qint16>(int32Of(q, 20));
        if (!q.isNull(21)) r.FatturaEmessa = static_cast<qint16>(int32Of(q, 21));
    }
    r.CodiceSanitario = textOf(q, 22);
    bool* flags[] = {&r.FatturaAslFatta, &r.VistoASL, &r.PreventivoASL, &r.SkTecnicaASL, &r.Commissione};
    for (int k = 0; k < 5; ++k) *flags[k] = flagOf(q, 23 + k);
    r.ASLData = textOf(q, 28);
    r.ASLRiferimento = textOf(q, 29);
    r.ASLNote = textOf(q, 30);
}

struct Contact {
    QString Prov, DocNum, IdTipoDoc, DataRilascio, RilasciatoDa, NomeAgenzia, AltroCellulare, IdPagamento, ArrivatoDa, InPartenzaPer;
    bool Pagato = false, PRENOTAZIONE = false;
    QDateTime DataArrivo, DataPartenza, OraArrivo;
};

// The names of the payment forms (ModPagamenti) by number, the first row of each number, and of
// the identity documents as the hotel names them (CercaNomeTipoDocumento), asked once a number.
struct ContactNames {
    QHash<qint32, QString> forms;
    // The hotel's look-up; a unit that holds the booking file asks through its own statements.
    std::function<QString(qint32)> documentName = [](qint32 id) {
        const auto& name = state().services.CercaNomeTipoDocumento;
        return name ? name(id) : QStringLiteral(" ");
    };
    mutable QHash<qint32, QString> documents;
    QString document(qint32 id) const {
        const auto known = documents.constFind(id);
        if (known != documents.cend()) return *known;
        const QString found = documentName(id);
        documents.insert(id, found);
        return found;
    }
};

// The name of a payment form number as the card stores it (CercaNomeFormaPagamento): 1-3 the
// built-in ones, a ModPagamenti row as its IDP + 10.
QString paymentFormName(qint32 n, const QHash<qint32, QString>& modPagamenti) {
    if (n <= 0) return QStringLiteral(" ");
    if (n == 1) return parolaChiave("Contante");
    if (n == 2) return parolaChiave("Bancomat");
    if (n == 3) return parolaChiave("Carta credito");
    const auto row = n > 32767 ? modPagamenti.constEnd() : modPagamenti.constFind(qint32(siteFormRowOf(qint16(n))));
    if (row == modPagamenti.constEnd()) return parolaChiave("Contante");
    noteSiteFormRow(*row);
    return paymentFormText(*row);
}

// An ElencoContatti row (kContactColumns) as the guest data of its customer.
template <class Row>
void readContact(Contact& c, const Row& q, const ContactNames& names) {
    c.Prov = textOf(q, 1);
    c.DocNum = textOf(q, 2);
    // A type that cannot be named is logged and leaves the member as it was; the rest is read.
    runStep(kObj, QStringLiteral("CaricaClientiRAM"), [&] { c.IdTipoDoc = names.document(int32Of(q, 3)); });
    c.DataRilascio = dateText(q.value(4));
    c.RilasciatoDa = textOf(q, 5);
    c.NomeAgenzia = textOf(q, 6);
    c.AltroCellulare = textOf(q, 7);
    c.IdPagamento = paymentFormName(int32Of(q, 8), names.forms);
    c.Pagato = flagOf(q, 9);
    c.PRENOTAZIONE = flagOf(q, 10);
    const QDateTime arrivo = platform::dateTimeValue(q.value(11));
    const QDateTime partenza = platform::dateTimeValue(q.value(12));
    const QDateTime ora = platform::dateTimeValue(q.value(13));
    c.DataArrivo = arrivo.isValid() ? arrivo : ram::defaultDate2001();
    c.DataPartenza = partenza.isValid() ? partenza : ram::defaultDate2001();
    c.OraArrivo = ora.isValid() ? ora : ram::zeroDate();
    c.ArrivatoDa = textOf(q, 14);
    c.InPartenzaPer = textOf(q, 15);
}

// Each number's first name from rows of (number, name).
template <class Row>
void addNames(QHash<qint32, QString>& names, const Row& q) {
    if (!names.contains(int32Of(q, 0))) names.insert(int32Of(q, 0), textOf(q, 1));
}

QHash<qint32, Contact> readContacts() {
    ContactNames names;
    runStep(kObj, QStringLiteral("CaricaClientiRAM"), [&] {
        platform::Rows q(dbPrenotazioni, QStringLiteral("SELECT IDP, Modalita FROM ModPagamenti"));
        while (q.next()) addNames(names.forms, q);
    });
    QHash<qint32, Contact> out;
    platform::Rows q(dbPrenotazioni, QStringLiteral("SELECT %1 FROM ElencoContatti").arg(kContactColumns));
    while (q.next()) {
        if (q.isNull(0)) continue;
        const qint32 id = int32Of(q, 0);
        if (out.contains(id)) continue;  // the first contact row of a code
        Contact c;
        runStep(kObj, QStringLiteral("CaricaClientiRAM"), [&] { readContact(c, q, names); });
        out.insert(id, c);
    }
    return out;
}

void applyContact(RecordClienteRam& r, const Contact& c) {
    r.Prov = c.Prov;
    r.DocNum = c.DocNum;
    r.IdTipoDoc = c.IdTipoDoc;
    r.DataRilascio = c.DataRilascio;
    r.RilasciatoDa = c.RilasciatoDa;
    r.NomeAgenzia = c.NomeAgenzia;
    r.AltroCellulare = c.AltroCellulare;
    r.IdPagamento = c.IdPagamento;
    r.Pagato = c.Pagato;
    r.PRENOTAZIONE = c.PRENOTAZIONE;
    r.DataArrivo = c.DataArrivo;
    r.DataPartenza = c.DataPartenza;
    r.OraArrivo = c.OraArrivo;
    r.ArrivatoDa = c.ArrivatoDa;
    r.InPartenzaPer = c.InPartenzaPer;
}

}  // namespace

std::vector<RecordClienteRam>& ClientiRam() { return loadedCustomerTable(); }
void customerTableEdited() {
    loadedCustomerTable();
    tableChanged();
}

void resetCustomerTable() {
    State& s = state();
    s.deferred = false;
    forgetReadAhead();
    // Its memory given back now: a table of 50,000 customers left to the next load was freed by
    // the first use after the next start.
    std::vector<RecordClienteRam>().swap(s.table);
    s.byCode = {};
    s.byName = {};
    s.bySurname = {};
    tableChanged();
}
CustomerServices& customerServices() { return state().services; }

int appendCustomer(const RecordClienteRam& r) {
    State& s = state();
    if (s.deferred) {
        // read now from the file, which holds the customer already once its unit has committed
        CaricaClientiRAM();
        if (const int p = slotOfCode(r.CodiceCliente); p > 0) return p;
    }
    auto& t = s.table;
    // Indexes current before the append take the new element in place of being built again over
    // every customer (a new customer at each booking or sale would rebuild them each time).
    const bool codesCurrent = s.indexedGeneration == s.generation && s.indexedSize == t.size();
    const bool namesCurrent = keyIndexCurrent(s.byName), surnamesCurrent = keyIndexCurrent(s.bySurname);
    tableChanged();
    if (t.size() < 2) t.resize(2);
    const int p = upper();
    t[p] = r;
    t.emplace_back();
    if (codesCurrent) {
        if (!s.byCode.contains(r.CodiceCliente)) s.byCode.insert(r.CodiceCliente, p);
        s.indexedGeneration = s.generation;
        s.indexedSize = t.size();
    }
    if (namesCurrent) appendKeyed(s.byName, nameKey(t[size_t(p)]), p);
    if (surnamesCurrent) appendKeyed(s.bySurname, surnameKey(t[size_t(p)]), p);
    return p;
}

namespace {

// The customers of Clienti in the load's order: element 0 the look-ups' working copy, then a
// record a row, then the empty slot the next row or customer fills; each code's first element.
struct CustomerRows {
    std::vector<RecordClienteRam> table = std::vector<RecordClienteRam>(2);
    QHash<qint32, int> byCode;
    std::optional<State::KeyIndex> byName;  // built with the rows, on the thread that read them
    std::vector<std::exception_ptr> rowFailures;  // logged on the window's thread
};

// Reads the rows into out, each through its own row reader; a failure of a row is kept and the
// load goes on. The row count only makes room.
template <class EachRow>
void readCustomerRows(CustomerRows& out, qint64 rows, const EachRow& eachRow) {
    out.table.reserve(size_t(rows) + size_t(rows) / 8 + 256);
    out.byCode.reserve(qsizetype(out.table.capacity()));
    ram::SharedTexts shared[kSharedCustomerColumns];
    eachRow([&](const auto& q) {
        RecordClienteRam& r = out.table.back();
        try {
            fillCustomer(r, q, shared);
        } catch (...) {
            out.rowFailures.push_back(std::current_exception());
        }
        if (!out.byCode.contains(r.CodiceCliente)) out.byCode.insert(r.CodiceCliente, int(out.table.size()) - 1);
        out.table.emplace_back();
    });
}

const QString kCustomersInOrder = QStringLiteral("SELECT %1 FROM Clienti ORDER BY Ragione_sociale, rowid");

// The table read on a connection of its own (the start's load on another thread).
CustomerRows readCustomersApart(platform::ReadConnection& db) {
    CustomerRows out;
    qint64 rows = 0;
    db.eachRow(QStringLiteral("SELECT COUNT(*) FROM Clienti"), {}, [&](const platform::RawRow& r) { rows = r.integer(0); });
    readCustomerRows(out, rows, [&](const auto& fill) {
        db.eachRow(kCustomersInOrder.arg(kCustomerColumns), {}, [&](const platform::RawRow& row) {
            const RawCells q(row);
            if (q.isNull(1)) return;
            if (row.isText(1)) {
                const QByteArrayView b = row.bytes(1);
                if (std::all_of(b.begin(), b.end(), [](char c) { return c == ' '; })) return;
            }
            fill(q);
        });
    });
    // The index of their names, which a sale and the customer windows look up, made here too.
    out.byName.emplace();
    buildKeyIndex(*out.byName, out.table, &nameKey);
    return out;
}

// The identities and the guests' contacts of the customers of the table, read on the window's
// thread: a later row of the same code overwrites an earlier one. Without the table the customers
// stay loaded without identity and contact data.
void readIdentities(State& s) {
    const QString obj = QStringLiteral("Funz.DBRAM");
    const QString proc = QStringLiteral("CaricaClientiRAM");
    if (!DbStoricoCassa.isOpen() || !DbStoricoCassa.hasTable(QStringLiteral("IdentificazioneCliente"))) return;
    QHash<qint32, Contact> contacts;
    const bool bookings = PrenotazioniPresenti && dbPrenotazioni.isOpen();
    if (bookings) runStep(obj, proc, [&] { contacts = readContacts(); });
    try {
        platform::Rows q(DbStoricoCassa, QStringLiteral("SELECT %1 FROM IdentificazioneCliente ORDER BY rowid").arg(kIdentityColumns));
        while (q.next()) {
            const auto slot = s.byCode.constFind(int32Of(q, 0));
            if (slot == s.byCode.cend()) continue;
            RecordClienteRam& r = s.table[size_t(*slot)];
            runStep(obj, proc, [&] {
                fillIdentity(r, q);
                const auto c = contacts.constFind(r.CodiceCliente);
                if (c != contacts.cend()) applyContact(r, *c);
            });
        }
    } catch (...) {
        TracciaErrore(currentError(), obj, proc);
    }
}

// The rows read take the table's place, indexed by code; then their identities.
void installCustomers(CustomerRows&& rows) {
    State& s = state();
    s.deferred = false;
    for (const std::exception_ptr& e : rows.rowFailures) {
        try {
            std::rethrow_exception(e);
        } catch (...) {
            TracciaErrore(currentError(), QStringLiteral("Funz.DBRAM"), QStringLiteral("CaricaClientiRAM"));
        }
    }
    s.table = std::move(rows.table);
    tableChanged();
    s.byCode = std::move(rows.byCode);
    s.indexedGeneration = s.generation;
    s.indexedSize = s.table.size();
    if (rows.byName) {
        s.byName = std::move(*rows.byName);
        s.byName.generation = s.generation;
        s.byName.size = s.table.size();
    }
    readIdentities(s);
}

// The start's load on another thread, begun as the start asks for it: the table is then most
// often read before the first window shows, and whatever needs it sooner waits for the rest of
// the read instead of reading it again. Numbered by start, so that a start the station left
// since installs nothing.
struct ApartLoad {
    int start = 0;
    qint64 written = 0;  // the rows DbPuntoCassa had written when the read began
    QString file;        // and its file
    // Begun ahead, as the databases opened, for the start's deferral to take (false once taken),
    // with the file's data version then: it moves when another connection commits to the file.
    bool ahead = false;
    qint64 version = -1;
    std::future<CustomerRows> rows;
};
ApartLoad& apartLoad() {
    static ApartLoad l;
    return l;
}
int customerLoadStarts = 0;
void forgetReadAhead() { apartLoad().ahead = false; }
// How often the window's thread looks whether the load apart has ended.
constexpr int kApartLoadPollMs = 20;

// The load of the start still waiting, taken whole (waiting for it) when it is this start's.
std::optional<CustomerRows> takeApartLoad() {
    ApartLoad& l = apartLoad();
    if (!l.rows.valid()) return std::nullopt;
    const int start = l.start;
    std::future<CustomerRows> rows = std::move(l.rows);
    try {
        CustomerRows read = rows.get();
        // A row this station wrote meanwhile, outside a unit of work, may be missing: read again.
        if (start == customerLoadStarts && DbPuntoCassa.rowsWritten() == l.written) return read;
    } catch (...) {
        if (start == customerLoadStarts) TracciaErrore(currentError(), QStringLiteral("Funz.DBRAM"), QStringLiteral("CaricaClientiRAM"));
    }
    return std::nullopt;
}

}  // namespace

void readCustomerTable() {
    State& s = state();
    if (s.deferred) {
        if (std::optional<CustomerRows> read = takeApartLoad()) {
            installCustomers(std::move(*read));
            return;
        }
    }
    s.deferred = false;
    s.table.assign(2, RecordClienteRam{});
    tableChanged();
    CustomerRows rows;
    try {
        // room for every row at once and for the customers the day adds: a record is large, and
        // growing the table row by row (or at the first new customer) moved every one of them
        const qint64 count = DbPuntoCassa.scalar(QStringLiteral("SELECT COUNT(*) FROM Clienti")).toLongLong();
        readCustomerRows(rows, count, [&](const auto& fill) {
            platform::Rows q(DbPuntoCassa, kCustomersInOrder.arg(kCustomerColumns));
            while (q.next())
                if (!ram::isBlank(q, 1)) fill(q);
        });
    } catch (...) {
        s.deferred = true;  // still to be read: a second attempt reads the file again
        throw;
    }
    installCustomers(std::move(rows));
}

void CaricaClientiRAM() {
    try {
        readCustomerTable();
    } catch (...) {
        state().deferred = false;  // left empty until the next load
        TracciaErrore(currentError(), QStringLiteral("Funz.DBRAM"), QStringLiteral("CaricaClientiRAM"));
    }
}

namespace {

// The table's read begun on another thread for the start numbered start.
void beginApartRead(int start) {
    ApartLoad& l = apartLoad();
    if (l.rows.valid()) l.rows.wait();  // an earlier one, left unread
    l = ApartLoad{};
    if (!DbPuntoCassa.isOpen()) return;
    try {
        auto db = std::make_shared<platform::ReadConnection>(DbPuntoCassa);
        l.start = start;
        l.written = DbPuntoCassa.rowsWritten();
        l.file = DbPuntoCassa.path();
        l.rows = std::async(std::launch::async, [db] { return readCustomersApart(*db); });
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz.DBRAM"), QStringLiteral("CaricaClientiRAM"));
    }
}

// The data version of the customers' file on its handle's connection, -1 when it cannot be read.
qint64 customerFileVersion() {
    try {
        return DbPuntoCassa.isOpen() ? DbPuntoCassa.scalar(QStringLiteral("PRAGMA data_version")).toLongLong() : -1;
    } catch (...) {
        return -1;
    }
}

}  // namespace

void readCustomersAhead() {
    const qint64 version = customerFileVersion();
    beginApartRead(++customerLoadStarts);
    ApartLoad& l = apartLoad();
    l.version = version;
    l.ahead = l.rows.valid() && version >= 0;
}

void deferCustomerLoad() {
    State& s = state();
    s.deferred = true;
    ApartLoad& l = apartLoad();
    // The read begun ahead serves when nothing was written to the file since it began: not by its
    // handle, nor by any other connection (a unit attaching it, another station).
    const bool aheadHolds = l.ahead && l.rows.valid() && l.start == customerLoadStarts && DbPuntoCassa.isOpen() &&
                            l.file == DbPuntoCassa.path() && l.written == DbPuntoCassa.rowsWritten() &&
                            l.version == customerFileVersion();
    l.ahead = false;
    if (!aheadHolds) beginApartRead(++customerLoadStarts);
    const int start = customerLoadStarts;
    if (l.rows.valid()) {
        try {
            // Installed once read, at a turn of the event loop soon after.
            if (QCoreApplication::instance()) {
                auto* poll = new QTimer(QCoreApplication::instance());
                QObject::connect(poll, &QTimer::timeout, poll, [poll, start] {
                    ApartLoad& l = apartLoad();
                    const bool mine = l.start == start && l.rows.valid();
                    if (mine && l.rows.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
                    poll->deleteLater();
                    if (!mine || !state().deferred) return;
                    CaricaClientiRAM();
                });
                poll->start(kApartLoadPollMs);
            }
        } catch (...) {
            TracciaErrore(currentError(), QStringLiteral("Funz.DBRAM"), QStringLiteral("CaricaClientiRAM"));
        }
    }
    // A unit of work over the files of the customers and their identities has them loaded before
    // its transaction: its look-ups then find the customers as committed, and its writers' new
    // customers join them. (The guests' contact rows are written only by units over those files.)
    for (platform::Database* db : {&DbPuntoCassa, &DbStoricoCassa})
        platform::beforeNextUnitOver(*db, [] {
            if (state().deferred) CaricaClientiRAM();
        });
}

bool customersLoaded() { return !state().deferred; }

RecordClienteRam customerRecordInUnit(platform::UnitOfWork& uow, qint32 code, bool contacts, const CustomerFiles& files) {
    const QString obj = QStringLiteral("Funz.DBRAM");
    const QString proc = QStringLiteral("CaricaClientiRAM");
    RecordClienteRam r;
    runStep(obj, proc, [&] {
        QSqlQuery q = uow.query(QStringLiteral("SELECT %1 FROM %2Clienti WHERE Codice = ?").arg(kCustomerColumns, files.customers), {code});
        if (q.next()) fillCustomer(r, QueryRow(q), nullptr);
    });
    ContactNames names;
    // CercaNomeTipoDocumento's rule, read through the unit.
    names.documentName = [&uow, &files](qint32 id) {
        QSqlQuery q = uow.query(QStringLiteral("SELECT Documento FROM %1TipoDoc WHERE IDDoc = ? ORDER BY ID LIMIT 1").arg(files.contacts), {id});
        if (!q.next()) return QStringLiteral(" ");
        if (q.isNull(0)) throw AppError(94, QStringLiteral("Invalid use of Null"));
        return q.value(0).toString();
    };
    std::optional<Contact> contact;
    if (contacts) {
        runStep(obj, proc, [&] {
            QSqlQuery q = uow.query(QStringLiteral("SELECT IDP, Modalita FROM %1ModPagamenti").arg(files.contacts));
            while (q.next()) addNames(names.forms, QueryRow(q));
        });
        runStep(obj, proc, [&] {
            QSqlQuery q = uow.query(
                QStringLiteral("SELECT %1 FROM %2ElencoContatti WHERE IDContatto = ? ORDER BY rowid LIMIT 1").arg(kContactColumns, files.contacts), {code});
            if (!q.next()) return;
            contact.emplace();
            readContact(*contact, QueryRow(q), names);
        });
    }
    runStep(obj, proc, [&] {
        QSqlQuery q = uow.query(
            QStringLiteral("SELECT %1 FROM %2IdentificazioneCliente WHERE CodiceCliente = ? ORDER BY rowid").arg(kIdentityColumns, files.identities), {code});
        while (q.next()) {
            fillIdentity(r, QueryRow(q));
            if (contact) applyContact(r, *contact);
        }
    });
    return r;
}

void AzzeraClientiRAM() {
    try {
        auto& t = loadedCustomerTable();
        ram::checkIndex(0, static_cast<qsizetype>(t.size()));
        RecordClienteRam blank;
        blank.DataFattura = blank.DataAutorizzazione = blank.Data = blank.DataArrivo = blank.DataPartenza = ram::defaultDate2001();
        copyRecord(blank, t[0]);
    } catch (...) {
        TracciaErrore(currentError(), kObj, QStringLiteral("AzzeraClientiRAM"));
    }
}

void PassaClientiRAM(int da, int a) {
    try {
        auto& t = loadedCustomerTable();
        ram::checkIndex(da, static_cast<qsizetype>(t.size()));
        ram::checkIndex(a, static_cast<qsizetype>(t.size()));
        if (da != a) copyRecord(t[da], t[a]);
    } catch (...) {
        TracciaErrore(currentError(), kObj, QStringLiteral("PassaClientiRAM"));
    }
}

QString CercaCodCliente(qint32 codice) {
    try {
        if (codice < 0) {
            const auto& f = state().services.CercaNumeroStanza;
            return parolaChiave("Stanza") + QStringLiteral(": ") + (f ? f(-codice) : QString());
        }
        const auto& t = loadedCustomerTable();
        if (t.empty()) throw AppError(9, QStringLiteral("Subscript out of range"));
        if (const int i = slotOfCode(codice); i > 0) {
            PassaClientiRAM(i, 0);
            return t[i].Ragione_Sociale;
        }
    } catch (...) {
        TracciaErrore(currentError(), kFunz, QStringLiteral("CercaCodCliente"));
    }
    return QString();
}

int CercaCodClienteRam(qint32 codice) {
    try {
        const auto& t = loadedCustomerTable();
        if (t.empty()) throw AppError(9, QStringLiteral("Subscript out of range"));
        if (const int i = slotOfCode(codice); i > 0) {
            PassaClientiRAM(i, 0);
            return i;
        }
    } catch (...) {
        TracciaErrore(currentError(), kFunz, QStringLiteral("CercaCodCliente"));
    }
    AzzeraClientiRAM();
    return 0;
}

qint32 walkInCustomerCode() {
    for (const QString& name : {walkInCustomerKeyword(), walkInCustomerName()}) {
        const QVariant code =
            DbPuntoCassa.scalar(QStringLiteral("SELECT MIN(Codice) FROM Clienti WHERE Ragione_Sociale = ?"), {name});
        if (!code.isNull()) return code.toInt();
    }
    return 0;
}

QString walkInCustomerName() {
    const QString word = parolaChiave(walkInCustomerKeyword());
    return word.isEmpty() ? walkInCustomerKeyword() : word;
}

bool isWalkInCustomerName(const QString& name) {
    const QString n = name.trimmed();
    return n.compare(walkInCustomerKeyword(), Qt::CaseInsensitive) == 0 || n.compare(walkInCustomerName(), Qt::CaseInsensitive) == 0;
}

QString shownCustomerName(const QString& stored) { return isWalkInCustomerName(stored) ? walkInCustomerName() : stored; }

QString storedCustomerName(const QString& shown) { return isWalkInCustomerName(shown) ? walkInCustomerKeyword() : shown; }

namespace {
// The slots of a name (trimmed, upper case); the walk-in's shown name finds its stored row.
std::vector<int> slotsOfShownName(const QString& key) {
    std::vector<int> found = slotsOfName(key);
    if (!found.empty() || !isWalkInCustomerName(key)) return found;
    for (const QString& name : {walkInCustomerKeyword(), walkInCustomerName()}) {
        found = slotsOfName(name.toUpper());
        if (!found.empty()) break;
    }
    return found;
}
}  // namespace

qint32 CercaNomeCliente(const QString& nome, const QString& cognome, const QString& nomeProprio) {
    try {
        AzzeraClientiRAM();
        const auto& t = loadedCustomerTable();
        if (t.empty()) throw AppError(9, QStringLiteral("Subscript out of range"));
        const QString key = ram::trimSpaces(nome).toUpper();
        const bool bySurname = !ram::trimSpaces(cognome).isEmpty();
        const bool byFirst = !ram::trimSpaces(nomeProprio).isEmpty();
        for (int i : slotsOfShownName(key)) {
            const RecordClienteRam& r = t[size_t(i)];
            if (bySurname && (r.Cognome.toUpper() != cognome.toUpper() || (byFirst && r.Nome.toUpper() != nomeProprio.toUpper())))
                continue;
            PassaClientiRAM(i, 0);
            return r.CodiceCliente;
        }
    } catch (...) {
        TracciaErrore(currentError(), kFunz, QStringLiteral("CercaNomeCliente"));
    }
    AzzeraClientiRAM();
    return 0;
}

int CercaNomeClienteRam(QString& nome, const QString& cognome, const QString& nomeProprio) {
    try {
        AzzeraClientiRAM();
        nome = ram::trimSpaces(nome);
        const auto& t = loadedCustomerTable();
        if (t.empty()) throw AppError(9, QStringLiteral("Subscript out of range"));
        const bool hasName = !nome.isEmpty();
        const bool hasSurname = !ram::trimSpaces(cognome).isEmpty();
        if (!hasName && !hasSurname) {
            AzzeraClientiRAM();
            return 0;
        }
        const QString name = nome.toUpper(), surname = cognome.toUpper(), first = nomeProprio.toUpper();
        // By name the candidates are the elements of the name (trimmed, upper case), by surname
        // alone those of the surname and first name (upper case), in table order.
        const std::vector<int> candidates = hasName ? slotsOfShownName(name) : slotsOfSurname(surname, first);
        const bool walkIn = hasName && isWalkInCustomerName(nome);
        const auto sameName = [&](const RecordClienteRam& r) {
            return ram::trimSpaces(r.Ragione_Sociale).toUpper() == name || (walkIn && isWalkInCustomerName(r.Ragione_Sociale));
        };
        for (int i : candidates) {
            const RecordClienteRam& r = t[size_t(i)];
            bool match = false;
            if (hasName && hasSurname)
                match = (r.Ragione_Sociale.toUpper() == name || (walkIn && isWalkInCustomerName(r.Ragione_Sociale))) &&
                        r.Cognome.toUpper() == surname && (nomeProprio.isEmpty() || r.Nome.toUpper() == first);
            else if (hasName)
                match = sameName(r);
            else
                match = r.Cognome.toUpper() == surname && r.Nome.toUpper() == first;
            if (match) {
                PassaClientiRAM(i, 0);
                return i;
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), kFunz, QStringLiteral("CercaNomeClienteRam"));
    }
    AzzeraClientiRAM();
    return 0;
}

QStringList customerNamesInMemory() {
    QStringList names;
    const std::vector<RecordClienteRam>& table = ClientiRam();
    for (size_t i = 1; i + 1 < table.size(); ++i) names << table[i].Ragione_Sociale;
    return names;
}

QStringList customerNamesAsShown() {
    QStringList names = customerNamesInMemory();
    for (QString& n : names) n = shownCustomerName(n);
    return names;
}

void OrdinaClientiRAM() {
    try {
        auto& t = loadedCustomerTable();
        const int n = upper() - 1;
        if (n < 2) return;
        std::vector<QString> keys;
        keys.reserve(size_t(n));
        for (int i = 1; i <= n; ++i) keys.push_back(ram::upperKey(t[i].Ragione_Sociale, false));
        int moved = -1;
        const std::vector<int> order = ram::exchangeSortOrderOfKeys(keys, &moved);
        if (moved < 0) return;
        // Records move whole except OraPartenza, which stays with its element. Only the elements
        // whose place changes move (a customer added to a sorted table moves those after it).
        copyRecord(t[moved + 1], t[0]);
        std::vector<int> places;
        for (int k = 0; k < n; ++k)
            if (order[size_t(k)] != k) places.push_back(k);
        std::vector<QDateTime> kept;
        kept.reserve(places.size());
        for (int k : places) kept.push_back(t[size_t(k + 1)].OraPartenza);
        // along each cycle of the order, with one record aside (no copy of the moving half)
        std::vector<char> placed(size_t(n), 0);
        for (int k : places) {
            if (placed[size_t(k)]) continue;
            RecordClienteRam aside = std::move(t[size_t(k + 1)]);
            int to = k;
            for (;;) {
                placed[size_t(to)] = 1;
                const int from = order[size_t(to)];
                if (from == k) {
                    t[size_t(to + 1)] = std::move(aside);
                    break;
                }
                t[size_t(to + 1)] = std::move(t[size_t(from + 1)]);
                to = from;
            }
        }
        for (size_t m = 0; m < places.size(); ++m) t[size_t(places[m] + 1)].OraPartenza = kept[m];
        tableChanged();
    } catch (...) {
        TracciaErrore(currentError(), kObj, QStringLiteral("OrdinaClientiRAM"));
    }
}

namespace {
[[maybe_unused]] const bool resetRegistered = registerStateReset(&resetCustomerTable);
[[maybe_unused]] const bool loadRegistered = registerStartupStep(&StartupHooks::CaricaClientiRAM, &deferCustomerLoad);
[[maybe_unused]] const bool aheadRegistered = registerStartupStep(&StartupHooks::ReadAhead, &readCustomersAhead);
}  // namespace
