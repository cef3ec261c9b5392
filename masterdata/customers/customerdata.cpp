/*
 * Moves customers between the in-memory table, the screen lists and the database files. The
 * central path is the save: it normalises the card in place, finds the customer's table slot by
 * code, writes the customer, identity and, on hotel sites, guest rows in one unit of work, and
 * touches the table only after the commit. The list fills read that table, whose element 0 is
 * shared state that look-ups and the save overwrite. Movements, offers and serial numbers are read
 * from the databases on demand. Deletion, card types and the rebuilding of names write to the
 * databases alone.
 */
#include "masterdata/customers/customerdata.h"
#include "masterdata/customerindex.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/paymentkeywords.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "masterdata/customers/customerregister.h"
#include "masterdata/paymentforms.h"
#include "masterdata/products.h"
#include "masterdata/ramtables.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"
#include "printing/pdfcreator.h"

#include <QFile>
#include <tuple>

#include <QSqlQuery>

using platform::Currency;

namespace {

QString trimmed(const QString& s) { return ram::trimSpaces(s); }

// Blank text and text that does not read as a date give the same empty result, so callers can test
// one condition. In the save an empty result mostly means that the column is left out of the
// statement.
std::optional<QDate> dateOf(const QString& text) {
    if (trimmed(text).isEmpty()) return std::nullopt;
    try {
        return readRegionalDate(text);
    } catch (const AppError&) {
        return std::nullopt;
    }
}

// The counterpart of dateOf for times: a blank or unreadable box becomes an empty optional and no
// AppError leaves here. Callers choose their own fallback, midnight in contactColumns and an empty
// cell in the movements list.
std::optional<QTime> timeOf(const QString& text) {
    if (trimmed(text).isEmpty()) return std::nullopt;
    try {
        return readTimeOfDay(text);
    } catch (const AppError&) {
        return std::nullopt;
    }
}

// A day is bound as a date and time at midnight, the same form refreshRecord gives the dates it
// keeps as QDateTime.
QVariant dateValue(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

QString cellText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// NULL and values that do not convert to a date both show as an empty cell; the time part is
// dropped.
QString dateCell(const QVariant& v) {
    if (v.isNull()) return QString();
    const QDateTime d = v.toDateTime();
    return d.isValid() ? regionalShortDate(d.date()) : QString();
}

// The columns of one SQL statement: names and values kept side by side.
struct Columns {
    // Both lists grow only through add, so position k of one belongs to position k of the other.
    // The SQL text is built from the names and the values are bound by position, so a parameter
    // for a WHERE clause has to be appended after them.
    QStringList names;
    QVariantList values;
    void add(const char* name, const QVariant& v) {
        names << QString::fromUtf8(name);
        values << v;
    }
    // The SET part of an UPDATE: names Cap and Citta give "Cap = ?, Citta = ?". An empty list
    // would give an empty string and so an invalid statement.
    QString sets() const {
        QStringList s;
        for (const QString& n : names) s << n + QStringLiteral(" = ?");
        return s.join(QStringLiteral(", "));
    }
    // One placeholder for each name, for the VALUES part of an INSERT: three columns give "?, ?,
    // ?".
    QString marks() const {
        QStringList m;
        for (int i = 0; i < names.size(); ++i) m << QStringLiteral("?");
        return m.join(QStringLiteral(", "));
    }
};

// Decides whether delivery type, outstanding amount, discount and agent are written.
// customerColumns and refreshRecord both ask it, so that rows and memory follow the same rule. The
// comparison ignores case.
bool warehouseMode() { return station().workingMode.toUpper() == QLatin1String("MAGAZZINO"); }

}  // namespace

// ---- the list ---------------------------------------------------------------------------------

void defineCustomerColumns(ListModel& list) {
    // Clearing first lets the function run again on the same list. The headings must stay in the
    // order in which customerRow fills its cells: the code is the item's own text, and the
    // fourteen cells after it belong to the remaining fourteen headings.
    list.clearColumns();
    for (const char* h : {"Codice", "Ragione Sociale", "Cognome", "Nome", "Indirizzo", "Città", "Telefono", "Cellulare", "FAX",
                          "Mail", "Tipo Pagamento", "Tipo Consegna", "Sospeso", "Tipo Sconto", "Id Agente"})
        list.addColumn(QString::fromUtf8(h), 1400);
}

ListItem customerRow(const RecordClienteRam& r) {
    ListItem it;
    it.Text = QString::number(r.Codice);
    // These cells follow the headings of defineCustomerColumns from the second one on; inserting
    // one here without its heading shifts every later value under the wrong title. Name and
    // payment form are turned into their shown wording, while the record keeps the stored one.
    const QStringList cells{shownCustomerName(r.Ragione_Sociale), r.Cognome, r.Nome, r.Indirizzo, r.Citta, r.Telefono, r.Cellulare, r.FAX,
                            r.IndirizzoMail, paymentFormText(r.TipoPagamento), r.TipoConsegna, amountDisplay(r.Sospeso),
                            QString::number(r.ScontoPercentuale), QString::number(r.IdAgente)};
    for (int k = 0; k < cells.size(); ++k) it.setSubItems(k + 1, cells[k]);
    return it;
}

namespace {
void addToCombos(CustomerListFill& fill, const RecordClienteRam& r) {
    // Customers without a company name or surname add nothing to that combo, so the two lists can
    // differ in length and an index in one says nothing about the other or about the table.
    if (!trimmed(r.Ragione_Sociale).isEmpty()) fill.names << shownCustomerName(r.Ragione_Sociale);
    if (!trimmed(r.Cognome).isEmpty()) fill.surnames << r.Cognome;
}
}  // namespace

// The position is the 1-based place in the list, which is also the table index: position 3 selects
// the row made from element 3. Zero or a number past the end selects nothing.
CustomerListFill fillAllCustomers(ListModel& list, int position) {
    CustomerListFill fill;
    // Both combos open with a single blank entry, which is not counted in fill.count.
    fill.names << QStringLiteral(" ");
    fill.surnames << QStringLiteral(" ");
    std::vector<ListItem> rows;
    const auto& table = ClientiRam();
    // Skips the current record at 0 and the empty trailing slot. Writing i + 1 < size, not i <
    // size - 1, matters because size is unsigned: on a table without elements the subtraction
    // would wrap to a huge number.
    for (size_t i = 1; i + 1 < table.size(); ++i) {
        ListItem it = customerRow(table[i]);
        it.Selected = static_cast<int>(rows.size()) + 1 == position;
        rows.push_back(std::move(it));
        addToCombos(fill, table[i]);
    }
    fill.count = static_cast<int>(rows.size());
    list.setItems(std::move(rows));
    return fill;
}

// Gives one row for each code, in the order received and with repeats kept, so row k always
// belongs to codes[k]. An unknown code still takes a row, with code 0 and blank texts.
CustomerListFill fillBookedGuests(ListModel& list, const std::vector<qint32>& codes) {
    CustomerListFill fill;
    fill.names << QStringLiteral(" ");
    fill.surnames << QStringLiteral(" ");
    std::vector<ListItem> rows;
    for (qint32 code : codes) {
        // An occupant whose code is not in memory leaves the emptied current record.
        const int i = CercaCodClienteRam(code);
        // The look-up leaves the customer it found in element 0, so the record is copied out
        // before the next turn of the loop replaces it. An index of 0 or less means no match.
        const RecordClienteRam r = i > 0 ? ClientiRam()[0] : RecordClienteRam();
        rows.push_back(customerRow(r));
        addToCombos(fill, r);
    }
    fill.count = static_cast<int>(rows.size());
    list.setItems(std::move(rows));
    return fill;
}

// Lets the digits and backspace (8) through; every other key becomes 0. Key 53, the digit 5, stays
// 53, while 65, the letter A, gives 0.
int filterVatKey(int key) { return (key >= '0' && key <= '9') || key == 8 ? key : 0; }

int filterUpperKey(int key) {
    // Only values that fit one UTF-16 unit are converted; zero, negative and larger codes come
    // back unchanged, since narrowing them to a QChar would produce another character. Key 97 (a)
    // becomes 65 (A).
    if (key <= 0 || key > 0xFFFF) return key;
    return QChar(key).toUpper().unicode();
}

// ---- the save ---------------------------------------------------------------------------------

namespace {

// The Clienti columns of the card, in table order.
Columns customerColumns(const CustomerCard& c, bool isNew, qint32 agentId) {
    Columns col;
    col.add("Ragione_Sociale", c.ragioneSociale);
    col.add("Indirizzo", c.indirizzo);
    col.add("Citta", c.citta);
    col.add("Cap", c.cap);
    col.add("Telefono", c.telefono);
    col.add("Cod_Fisc", c.codFisc);
    col.add("P_IVA", c.pIva);
    col.add("Descrizione2", c.desc2);
    col.add("Indirizzo2", c.ind2);
    col.add("Cap2", c.cap2);
    col.add("Città2", c.citta2);
    col.add("FAX", c.fax);
    col.add("TipoPagamento", paymentKeywordOfChosen(c.tipoPagamento));  // the form's keyword, not the shown word
    // Outside warehouse mode these four columns are left out of an UPDATE, so the stored values
    // survive the save. An INSERT then names only the agent, as 0. Both number texts are readable
    // here because saveCustomerCard has already replaced blank or malformed ones with "0".
    if (warehouseMode()) {
        col.add("TipoConsegna", c.tipoConsegna);
        col.add("Sospeso", amountFromText(c.sospeso).toText());
        // The discount is kept as a whole number, rounded to the nearest: a box reading seven and
        // a half is stored as 8.
        col.add("ScontoPercentuale", qRound(readRegionalNumber(c.scontoPercentuale)));
        col.add("IdAgente", agentId);
    } else if (isNew) {
        col.add("IdAgente", 0);
    }
    return col;
}

// Builds the identity row without ProgIdCliente, which the save sets itself because it depends on
// the row's own ID.
Columns identityColumns(const CustomerCard& c, qint32 code) {
    Columns col;
    col.add("CodiceCliente", code);
    col.add("Cognome", c.cognome);
    col.add("Nome", c.nome);
    col.add("Titolo", c.titolo);
    col.add("StatoCivile", c.statoCivile);
    col.add("NoteCliente", c.note);
    col.add("Stato", c.stato);
    col.add("Sesso", c.sesso);
    col.add("Categoria", c.categoria);
    // A date box that is blank or unreadable drops its column from the statement: an UPDATE then
    // keeps the date already stored, and an INSERT leaves it to the table's default. The same
    // holds for the invoice and authorisation dates below.
    if (auto d = dateOf(c.dataNascita)) col.add("DataNascita", dateValue(*d));
    if (auto d = dateOf(c.dataFattura)) col.add("DataFattura", dateValue(*d));
    col.add("FatturaASL", c.fatturaAsl);
    col.add("CittàNatale", c.cittaNatale);
    col.add("Cellulare", c.cellulare);
    col.add("IndirizzoMail", c.mail);
    col.add("Sitoweb", c.sitoWeb);
    col.add("CartaFedeltà", c.cartaFedelta);
    col.add("Autorizzazione", QString());
    if (auto d = dateOf(c.dataAutorizzazione)) col.add("DataAutorizzazione", dateValue(*d));
    col.add("StampaPrivacy", c.privacy ? 1 : 0);
    col.add("FatturaEmessa", c.fatturaEmessa ? 1 : 0);
    col.add("CodiceSanitario", c.codiceSanitario);
    col.add("FatturaAslFatta", c.fatturaAslFatta ? 1 : 0);
    col.add("VistoASL", c.vistoAsl ? 1 : 0);
    col.add("PreventivoASL", c.preventivoAsl ? 1 : 0);
    col.add("SkTecnicaASL", c.skTecnicaAsl ? 1 : 0);
    col.add("Commissione", c.commissione ? 1 : 0);
    col.add("ASLData", c.aslData);
    col.add("ASLRiferimento", c.aslRiferimento);
    col.add("ASLNote", c.noteAggiuntive);
    return col;
}

// paymentId and documentTypeId are looked up before the unit opens.
Columns contactColumns(const CustomerCard& c, const RecordClienteRam& r, qint16 paymentId, qint32 documentTypeId) {
    // Written for an arrival or departure box that holds no readable date. These two columns are
    // always part of the statement, unlike the dates of birth and issue, which are left out when
    // missing.
    const QDateTime noDate(QDate(2001, 1, 1), QTime(0, 0));
    // A time of day is stored on the zero date; "00:00" when the box holds none.
    const auto timeText = [](const QString& box) { return QDateTime(ram::zeroDate().date(), timeOf(box).value_or(QTime(0, 0))); };
    Columns col;
    // The guest row needs some name, so a customer known only by company name gets that name in
    // both fields: a company "Hotel Blu" without surname or first name is stored with "Hotel Blu"
    // twice. The values come from the refreshed record, not from the card.
    col.add("Cognome", trimmed(r.Cognome).isEmpty() ? r.Ragione_Sociale : r.Cognome);
    col.add("Nome", trimmed(r.Nome).isEmpty() ? r.Ragione_Sociale : r.Nome);
    col.add("NomeAgenzia", c.agenzia);
    col.add("Email", r.IndirizzoMail);
    col.add("Telefono", r.Telefono);
    col.add("FAX", r.FAX);
    col.add("Cellulare", r.Cellulare);
    col.add("AltroCellulare", c.secondoCellulare);
    col.add("Indirizzo", r.Indirizzo);
    col.add("Cap", r.Cap);
    col.add("Citta", r.Citta);
    col.add("Prov", c.provincia);
    col.add("Cod_Fisc", r.Cod_Fisc);
    col.add("P_IVA", r.P_IVA);
    // The payment form goes in as its number, found by the caller, while Clienti keeps the keyword
    // of the form.
    col.add("IdPagamento", paymentId);
    col.add("RifPagamento", c.notePagamento);
    col.add("Pagato", c.fatturaEmessa);
    col.add("IdTipoDoc", documentTypeId);
    col.add("DocNum", c.numDoc);
    if (auto d = dateOf(c.dataRilascio)) col.add("DataRilascio", dateValue(*d));
    col.add("RilasciatoDa", c.rilascio);
    if (auto d = dateOf(c.dataNascita)) col.add("DataNascita", dateValue(*d));
    col.add("Tipo_Documento", c.documento);
    col.add("TipoContatto", c.tipoContatto);
    col.add("PRENOTAZIONE", c.prenotazioneInCorso);
    const auto d1 = dateOf(c.dataArrivo), d2 = dateOf(c.dataPartenza);
    col.add("DataArrivo", d1 ? dateValue(*d1) : QVariant(noDate));
    col.add("DataPartenza", d2 ? dateValue(*d2) : QVariant(noDate));
    col.add("OraArrivo", timeText(c.oraArrivo));
    col.add("ArrivatoDa", c.arrivatoDa);
    col.add("InPartenzaPer", c.inPartenzaPer);
    col.add("OraPartenza", timeText(c.oraPartenza));
    return col;
}

// The record's fields as the rows just written hold them.
void refreshRecord(RecordClienteRam& r, const CustomerCard& c, qint32 code, qint32 progId, qint32 agentId, bool hotel) {
    // Works on a record that already holds the customer's previous values, or blanks for a new
    // one, so a member not assigned here keeps what it had. The save calls this twice: inside the
    // unit, to feed contactColumns, and after the commit, to make the record that enters the
    // table. A column added to customerColumns or identityColumns needs its member here too.
    r.Codice = r.CodiceCliente = code;
    r.Ragione_Sociale = c.ragioneSociale;
    r.Indirizzo = c.indirizzo;
    r.Citta = c.citta;
    r.Cap = c.cap;
    r.Telefono = c.telefono;
    r.Cod_Fisc = c.codFisc;
    r.P_IVA = c.pIva;
    r.Descrizione2 = c.desc2;
    r.Indirizzo2 = c.ind2;
    r.Cap2 = c.cap2;
    r.Città2 = c.citta2;
    r.FAX = c.fax;
    r.TipoPagamento = paymentKeywordOfChosen(c.tipoPagamento);
    // The same condition as in customerColumns: where the columns are not written, the members
    // keep their earlier values.
    if (warehouseMode()) {
        r.TipoConsegna = c.tipoConsegna;
        r.Sospeso = amountFromText(c.sospeso);
        r.ScontoPercentuale = qRound(readRegionalNumber(c.scontoPercentuale));
        r.IdAgente = agentId;
    }
    r.ProgIdCliente = progId;
    r.Cognome = c.cognome;
    r.Nome = c.nome;
    r.Titolo = c.titolo;
    r.StatoCivile = c.statoCivile;
    r.NoteCliente = c.note;
    r.Stato = c.stato;
    r.Sesso = c.sesso;
    r.Categoria = c.categoria;
    r.FatturaASL = c.fatturaAsl;
    r.CittàNatale = c.cittaNatale;
    r.Cellulare = c.cellulare;
    r.IndirizzoMail = c.mail;
    r.Sitoweb = c.sitoWeb;
    r.CartaFedeltà = c.cartaFedelta;
    r.Autorizzazione.clear();
    r.StampaPrivacy = c.privacy ? 1 : 0;
    r.FatturaEmessa = c.fatturaEmessa ? 1 : 0;
    r.CodiceSanitario = c.codiceSanitario;
    r.FatturaAslFatta = c.fatturaAslFatta;
    r.VistoASL = c.vistoAsl;
    r.PreventivoASL = c.preventivoAsl;
    r.SkTecnicaASL = c.skTecnicaAsl;
    r.Commissione = c.commissione;
    r.ASLData = c.aslData;
    r.ASLRiferimento = c.aslRiferimento;
    r.ASLNote = c.noteAggiuntive;
    // Dates are replaced only when the box holds a readable one, in step with identityColumns,
    // which leaves the column out in the other case.
    if (dateOf(c.dataNascita)) r.DataNascita = c.dataNascita;
    if (auto d = dateOf(c.dataFattura)) r.DataFattura = QDateTime(*d, QTime(0, 0));
    if (auto d = dateOf(c.dataAutorizzazione)) r.DataAutorizzazione = QDateTime(*d, QTime(0, 0));
    // The members below belong to the guest row. The call inside the unit stops here even on hotel
    // sites, because contactColumns takes those values straight from the card.
    if (!hotel) return;
    r.Prov = c.provincia;
    r.DocNum = c.numDoc;
    r.IdTipoDoc = c.documento;
    r.DataNascita = c.dataNascita;
    r.RilasciatoDa = c.rilascio;
    r.NomeAgenzia = c.agenzia;
    r.ArrivatoDa = c.arrivatoDa;
    r.InPartenzaPer = c.inPartenzaPer;
    r.PRENOTAZIONE = c.prenotazioneInCorso;
    if (auto d = dateOf(c.dataArrivo)) r.DataArrivo = QDateTime(*d, QTime(0, 0));
    if (auto d = dateOf(c.dataPartenza)) r.DataPartenza = QDateTime(*d, QTime(0, 0));
    if (auto t = timeOf(c.oraArrivo)) r.OraArrivo = QDateTime(ram::zeroDate().date(), *t);
    if (auto t = timeOf(c.oraPartenza)) r.OraPartenza = QDateTime(ram::zeroDate().date(), *t);
}

}  // namespace

// Changes the card it is given: names are trimmed, number boxes normalised and a missing company
// name filled in, so the caller sees the values that were saved. Input that is not accepted comes
// back as result.refusal before anything is written; a database failure leaves as an exception.
CustomerSaveResult saveCustomerCard(CustomerCard& c) {
    CustomerSaveResult result;
    // A surname on the registration form takes precedence and brings its first name along, even an
    // empty one. When that surname is blank, both names of the main card stay.
    if (!trimmed(c.cognomeRegForm).isEmpty()) {
        c.cognome = c.cognomeRegForm;
        c.nome = c.nomeRegForm;
    }
    if (trimmed(c.ragioneSociale).isEmpty()) {
        if (trimmed(c.cognome).isEmpty()) {
            result.refusal = QStringLiteral("Inserire ragione sociale");
            return result;
        }
        // Surname "Rossi" and name "Mario" give "Rossi Mario". With no first name the text ends in
        // a space, which the trim further down removes.
        c.ragioneSociale = c.cognome + u' ' + c.nome;
    }
    // Runs after the company name has been composed, so a quote coming from either part is caught
    // as well.
    for (const QString* t : {&c.ragioneSociale, &c.cognome, &c.nome})
        if (t->contains(QLatin1Char('"'))) {
            result.refusal = QStringLiteral("Carattere non ammesso");
            return result;
        }
    c.ragioneSociale = trimmed(c.ragioneSociale);
    // The walk-in customer is shown in the station's word and kept under its keyword.
    if (isWalkInCustomerName(c.ragioneSociale)) c.ragioneSociale = walkInCustomerKeyword();
    c.cognome = trimmed(c.cognome);
    c.nome = trimmed(c.nome);
    // Blank or non-numeric boxes become "0", which lets the later conversions run without failing.
    // For the code box "0" also means a new customer, so a code that is no number starts a new
    // record.
    for (QString* t : {&c.sospeso, &c.scontoPercentuale, &c.codice})
        if (trimmed(*t).isEmpty() || !isRegionalNumber(*t)) *t = QStringLiteral("0");

    // The customer being edited: the record whose code is the code box; else a new one.
    auto& table = ClientiRam();
    // Slot 0 stands for "not found", which works because element 0 is the current record and never
    // a customer of its own. A code that matches no customer in memory therefore also leads to an
    // insert, and the database assigns a different code as it sees fit.
    int slot = 0;
    if (c.codice != QLatin1String("0"))
        for (size_t i = 1; i + 1 < table.size(); ++i)
            if (QString::number(table[i].Codice).toUpper() == trimmed(c.codice).toUpper()) {
                slot = static_cast<int>(i);
                break;
            }
    result.isNew = slot == 0;
    // Guest data is written only when the site has bookings and their file is open. The same flag
    // later decides whether the guest members of the record are refreshed, so both must use this
    // one value.
    const bool hotel = PrenotazioniPresenti && dbPrenotazioni.isOpen();
    qint32 code = result.isNew ? 0 : table[slot].Codice;
    qint32 progId = result.isNew ? 0 : table[slot].ProgIdCliente;
    const qint32 agentId = warehouseMode() ? agentOfItem(c.agente) : 0;
    qint16 paymentId = 0;
    qint32 documentTypeId = 0;
    if (hotel) {
        paymentId = CercaNomeFormaPagamento(c.tipoPagamento);
        const auto& n = customerRegisterNeighbours();
        // The type number stays 0 when the document box is blank or no look-up has been installed.
        if (!trimmed(c.documento).isEmpty() && n.documentTypeId) documentTypeId = n.documentTypeId(c.documento);
    }
    {
        // The customer file is the unit's main file and the others are attached under the prefixes
        // "sto" and "pren" that the statements below use. One commit covers them all. An exception
        // inside this block skips both the commit and the update of the table.
        auto uow = hotel ? std::make_unique<platform::UnitOfWork>(DbPuntoCassa, std::initializer_list<platform::UnitOfWork::Attach>{
                                                                                   {&DbStoricoCassa, "sto"}, {&dbPrenotazioni, "pren"}})
                         : std::make_unique<platform::UnitOfWork>(DbPuntoCassa, std::initializer_list<platform::UnitOfWork::Attach>{
                                                                                   {&DbStoricoCassa, "sto"}});
        Columns customer = customerColumns(c, result.isNew, agentId);
        if (result.isNew) {
            const qint64 id = uow->insert(QStringLiteral("INSERT INTO Clienti (%1) VALUES (%2)").arg(customer.names.join(", "), customer.marks()),
                                          customer.values);
            // The new row number becomes the customer code, which is a 32-bit integer everywhere
            // else. A value outside 1 to 2147483647 stops the save before the narrowing cast could
            // turn it into another customer's code.
            if (id <= 0 || id > 2147483647) throw AppError(3146, QStringLiteral("No customer code was assigned"));
            code = static_cast<qint32>(id);
        } else {
            // The code goes last because its placeholder, in the WHERE clause, follows all those
            // of the SET part.
            QVariantList params = customer.values;
            params << code;
            uow->exec(QStringLiteral("UPDATE Clienti SET %1 WHERE Codice = ?").arg(customer.sets()), params);
        }
        // Can only be built now: for a new customer the code exists only after the insert above.
        Columns identity = identityColumns(c, code);
        const QVariant existing =
            uow->scalar(QStringLiteral("SELECT ID FROM sto.IdentificazioneCliente WHERE CodiceCliente = ? ORDER BY ID LIMIT 1"), {code});
        // An update goes to the row with the lowest ID, and further rows with the same customer
        // code are left as they are. No result at all leads to the insert below.
        if (existing.isValid() && !existing.isNull()) {
            QVariantList params = identity.values;
            params << existing;
            uow->exec(QStringLiteral("UPDATE sto.IdentificazioneCliente SET %1 WHERE ID = ?").arg(identity.sets()), params);
            // Read back from the row, so that memory takes the stored number even if it differs
            // from the one the table held.
            progId = uow->scalar(QStringLiteral("SELECT ProgIdCliente FROM sto.IdentificazioneCliente WHERE ID = ?"), {existing}).toInt();
        } else {
            const qint64 id = uow->insert(
                QStringLiteral("INSERT INTO sto.IdentificazioneCliente (%1) VALUES (%2)").arg(identity.names.join(", "), identity.marks()),
                identity.values);
            // ProgIdCliente is the identity row's own number.
            uow->exec(QStringLiteral("UPDATE sto.IdentificazioneCliente SET ProgIdCliente = ID WHERE ID = ?"), {id});
            progId = static_cast<qint32>(id);
        }
        // A working copy: the table's own record stays as it was until the commit has succeeded.
        RecordClienteRam fresh = result.isNew ? RecordClienteRam() : table[slot];
        refreshRecord(fresh, c, code, progId, agentId, false);
        if (hotel) {
            Columns contact = contactColumns(c, fresh, paymentId, documentTypeId);
            // A guest row is tied to its customer by IDContatto, which equals the customer code.
            // Only the existence of the row is asked for here.
            if (uow->scalar(QStringLiteral("SELECT 1 FROM pren.ElencoContatti WHERE IDContatto = ?"), {code}).isValid()) {
                QVariantList params = contact.values;
                params << code;
                uow->exec(QStringLiteral("UPDATE pren.ElencoContatti SET %1 WHERE IDContatto = ?").arg(contact.sets()), params);
            } else {
                // The key is added for the insert alone. In the update it stands in the WHERE
                // clause and is not among the columns set.
                contact.add("IDContatto", code);
                uow->exec(QStringLiteral("INSERT INTO pren.ElencoContatti (%1) VALUES (%2)").arg(contact.names.join(", "), contact.marks()),
                          contact.values);
            }
        }
        uow->commit();
    }
    // Memory after the commit: the rows and the table never disagree.
    RecordClienteRam r = result.isNew ? RecordClienteRam() : table[slot];
    // Here the real hotel flag is passed, so the guest members are taken over too.
    refreshRecord(r, c, code, progId, agentId, hotel);
    if (result.isNew) {
        // Appending puts the record last and the sort then moves it, so the returned index is
        // stale and the slot is searched again by code. The reference to the table stays valid
        // while the vector grows; pointers or references to its elements would not.
        slot = appendCustomer(r);
        OrdinaClientiRAM();
        for (size_t i = 1; i + 1 < table.size(); ++i)
            if (table[i].Codice == code) slot = static_cast<int>(i);
    } else {
        // An edited customer replaces its record in place, followed by the notice that the table
        // has changed.
        table[slot] = r;
        customerTableEdited();
    }
    // The saved customer becomes the current record, as after a look-up.
    table[0] = table[slot];
    result.code = code;
    result.slot = slot;
    result.name = c.ragioneSociale;
    return result;
}

// All codes go in one unit with a single commit at the end. The result is the number of rows
// removed, so a code without a row adds nothing and may make the count smaller than the list. Only
// Clienti is touched here.
int deleteCustomers(const std::vector<qint32>& codes) {
    int deleted = 0;
    platform::UnitOfWork uow(DbPuntoCassa);
    for (qint32 code : codes) deleted += uow.exec(QStringLiteral("DELETE FROM Clienti WHERE Codice = ?"), {code});
    uow.commit();
    return deleted;
}

// ---- movements --------------------------------------------------------------------------------

Currency roundToCentHalfEven(Currency v) {
    const std::int64_t raw = v.raw();  // 4 decimals
    std::int64_t cents = raw / 100;
    const std::int64_t rest = raw % 100;
    const std::int64_t half = 50;
    const std::int64_t absRest = rest < 0 ? -rest : rest;
    // Integer division truncates toward zero, so the correction has to move away from zero on the
    // side of the sign: raw -10150 gives -101 cents and rest -50, and ends at -102. The test for
    // an odd number compares with 0 because the remainder of a negative odd number is -1.
    if (absRest > half || (absRest == half && (cents % 2 != 0))) cents += raw < 0 ? -1 : 1;
    return Currency::fromRaw(cents * 100);
}

void defineMovementColumns(ListModel& sold, ListModel& open) {
    sold.clearColumns();
    enum { L = 0, R = 1, C = 2 };
    const std::tuple<const char*, int, int> soldColumns[] = {
        {"Id Movimento", 0, L}, {"Data", 950, C},   {"Ora", 700, C},          {"Prodotto", 3000, L},    {"Causale", 1400, L},
        {"N°Doc.", 900, R},     {"Data Doc", 1300, R}, {"Qtà", 600, R},       {"UM", 500, C},           {"Tipo", 800, L},
        {"Giac.", 0, R},        {"Acquisto", 0, R}, {"Prezzo", 1000, R},      {"Taglia", 0, L},         {"Colore", 0, L},
        {"Materiale", 0, L},    {"Cliente", 0, L},  {"Cod.Fornitore", 0, L},  {"Cod.Cliente", 0, L},    {"Scad.", 0, L},
        {"Matricola", 1400, L}, {"Note", 1300, L},  {"Id Ord.", 0, L},        {"Stato", 0, L},          {"Id Magazzino", 0, L},
        {"Barcode", 0, L}};
    // Column order is a contract with loadCustomerMovements, which fills cells by position.
    // Columns of width 0 take no room on screen, yet their values are still in the row for code
    // that reads them.
    for (const auto& [h, w, a] : soldColumns) sold.addColumn(QString::fromUtf8(h), w, a);
    open.clearColumns();
    const std::pair<const char*, int> openColumns[] = {{"Data", 900}, {"Ora", 900}, {"Qtà", 800}, {"Descrizione", 2000},
                                                       {"Totale", 1200}, {"IdMov", 0}, {"IdMovScheda", 0}};
    for (const auto& [h, w] : openColumns) open.addColumn(QString::fromUtf8(h), w);
}

// Fills the two lists from separate sources, each under its own try block. The first takes the
// numeric code, the second a code given as text, which may be another one. Nothing is thrown for a
// failed query; the totals then cover the rows read up to that point.
CustomerMovements loadCustomerMovements(qint32 code, const QString& openCodeText, ListModel& sold, ListModel& open) {
    CustomerMovements totals;
    // A source that cannot be read leaves its list with the rows read so far (none when the query
    // did not open) and is logged; the other source is read all the same.
    const auto logged = [] { TracciaErrore(currentError(), QStringLiteral("frmClienti"), QStringLiteral("CaricaMovimentiCliente")); };
    std::vector<ListItem> rows;
    try {
        QSqlQuery q = DbPuntoCassa.query(
            QStringLiteral("SELECT ID, DataCarico, OraCarico, CodBarre, Causale, NumDocumento, DataDocumento, Quantità, um, "
                           "TipoDocumento, Giacenza, PrezzoAcquisto, PrezzoVendita, CodCliente, CodFornitore, DataScadenza, "
                           "NumLotto, Note, IdOrdine, Stato, IdMagazzino FROM MovimentiScarico WHERE CodCliente = ? "
                           "ORDER BY DataCarico DESC"),
            {code});
        while (q.next()) {
            ListItem it;
            it.Text = cellText(q.value(0));
            const QString barcode = cellText(q.value(3));
            // Index 0 stands for no product, either because the barcode is empty or because
            // nothing matched. The row is shown all the same, with description, size, colour and
            // material left blank.
            const int p = barcode.isEmpty() ? 0 : cercacampoprodotti(barcode, 0);
            const RecordProdottoRam* product = p > 0 ? &ProdottiRam()[p] : nullptr;
            QString time;
            if (auto t = timeOf(cellText(q.value(2)))) time = t->toString(QStringLiteral("HH:mm"));
            const QDateTime docDate = q.value(6).toDateTime();
            QString purchase, sale;
            if (!q.value(11).isNull()) purchase = amountDisplay(roundToCentHalfEven(Currency::fromVariant(q.value(11))));
            // Each price is rounded before it is added, so the total equals the sum of the figures
            // on screen: two prices of 1.0050 show as 1.00 each and total 2.00, not 2.01. A NULL
            // price shows blank and adds nothing.
            if (!q.value(12).isNull()) {
                const Currency price = roundToCentHalfEven(Currency::fromVariant(q.value(12)));
                totals.soldTotal += price;
                sale = amountDisplay(price);
            }
            // The order is that of the sold columns, not that of the SELECT: supplier code (field
            // 14) comes before customer code (13), and the barcode (3) goes last. Check both lists
            // when a field is added.
            const QStringList cells{dateCell(q.value(1)),
                                    time,
                                    product ? product->Descrizione : QString(),
                                    shownKind(cellText(q.value(4))),  // causal and kind in the station's words
                                    cellText(q.value(5)),
                                    docDate.isValid() ? docDate.toString(QStringLiteral("dd/MM/yy")) : QString(),
                                    q.value(7).isNull() ? QString() : regionalNumberText(q.value(7).toDouble()),  // weights keep their grams
                                    cellText(q.value(8)),
                                    shownKind(cellText(q.value(9))),
                                    cellText(q.value(10)),
                                    purchase,
                                    sale,
                                    product ? product->Taglia : QString(),
                                    product ? product->Colore : QString(),
                                    product ? product->TipoMateriale : QString(),
                                    q.value(13).isNull() ? QString() : CercaCodCliente(q.value(13).toInt()),
                                    cellText(q.value(14)),
                                    cellText(q.value(13)),
                                    dateCell(q.value(15)),
                                    cellText(q.value(16)),
                                    cellText(q.value(17)),
                                    cellText(q.value(18)),
                                    cellText(q.value(19)),
                                    cellText(q.value(20)),
                                    barcode};
            for (int k = 0; k < cells.size(); ++k) it.setSubItems(k + 1, cells[k]);
            rows.push_back(std::move(it));
        }
    } catch (...) {
        logged();
    }
    // Placed after the catch so that it runs on failure as well and replaces whatever the list
    // showed before.
    sold.setItems(std::move(rows));
    std::vector<ListItem> openRows;
    try {
        // A site without bookings goes the same way as an unreadable file: the exception is caught
        // below, logged, and the open list ends up empty.
        if (!PrenotazioniPresenti || !dbPrenotazioni.isOpen())
            throw AppError(3024, QStringLiteral("Could not find file DataBase\\dbPrenotazioni.mdb"));
        bool isNumber = false;
        // Spaces around the code are accepted, but "12a", an empty text or a number beyond 32 bits
        // fails the conversion and leads to the same logged, empty list.
        const qint32 openCode = openCodeText.trimmed().toInt(&isNumber);
        if (!isNumber) throw AppError(13, QStringLiteral("Type mismatch: ") + openCodeText);
        // A movement counts as open when its paid flag is 0 or was never set, hence the test for
        // NULL beside the comparison.
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT Data, Ora, Qta, CodArticolo, Valore, IdMovimentoHotel, IdMovimentoSkCliente FROM "
                           "MovimentiClienteHotel WHERE CodCliente = ? AND (Pagato = 0 OR Pagato IS NULL) ORDER BY Data, Ora"),
            {openCode});
        while (q.next()) {
            ListItem it;
            it.Text = dateCell(q.value(0));
            const QDateTime t = q.value(1).toDateTime();
            QString article = cellText(q.value(3));
            QString total;
            if (!q.value(4).isNull()) {
                const Currency v = Currency::fromVariant(q.value(4));
                totals.openTotal += v;
                total = amountDisplay(v);
            }
            // Values that convert to a date and time show only the time; anything else is shown as
            // the text that is stored.
            const QStringList cells{t.isValid() ? t.time().toString(QStringLiteral("HH:mm:ss")) : cellText(q.value(1)),
                                    cellText(q.value(2)), CercaNomeArticolo(article), total, cellText(q.value(5)),
                                    cellText(q.value(6))};
            for (int k = 0; k < cells.size(); ++k) it.setSubItems(k + 1, cells[k]);
            openRows.push_back(std::move(it));
        }
    } catch (...) {
        logged();
    }
    open.setItems(std::move(openRows));
    return totals;
}

// Tries the sources in turn and returns the first customer code that also exists in memory. An
// empty result means that none gave one, including the case where sources could not be read; the
// callback, if given, is the only sign of that.
std::optional<qint32> customerOfSerial(const QString& serial, const std::function<void(const AppError&)>& unreadable) {
    struct Source {
        platform::Database* db;
        const char* sql;
    };
    // The order sets the priority: outgoing movements, then incoming ones, then the customer
    // movements of the history file. Each query yields one row at most, the one with the lowest
    // ID.
    const Source sources[] = {
        {&DbPuntoCassa, "SELECT CodCliente FROM MovimentiScarico WHERE NumLotto = ? ORDER BY ID LIMIT 1"},
        {&DbPuntoCassa, "SELECT CodCliente FROM MovimentiCarico WHERE NumLotto = ? ORDER BY ID LIMIT 1"},
        {&DbStoricoCassa, "SELECT CodCliente FROM MovimentiCliente WHERE Matricola = ? ORDER BY ID LIMIT 1"},
    };
    for (const Source& s : sources) {
        try {
            QSqlQuery q = s.db->query(QString::fromLatin1(s.sql), {serial});
            if (!q.next()) continue;
            // A match whose customer is not in the table does not end the search: the next source
            // is tried, though not the next row of this one.
            const qint32 code = q.value(0).toInt();
            const auto& table = ClientiRam();
            for (size_t i = 1; i + 1 < table.size(); ++i)
                if (table[i].Codice == code) return code;
        } catch (const AppError& e) {
            // A source that cannot be read counts as no match.
            if (unreadable) unreadable(e);
        }
    }
    return std::nullopt;
}

// ---- offers and cards -------------------------------------------------------------------------

void loadActiveOffers(qint32 code, ListModel& list) {
    // The list is the customer's from the start: a read that fails leaves the rows read so far,
    // never the last customer's.
    list.setItems({});
    // Must be declared before the guard below, which refers to it: locals are destroyed in reverse
    // order, so the rows still exist when the guard's destructor hands them over.
    std::vector<ListItem> rows;
    // Its destructor passes the collected rows to the list on every way out, by normal return or
    // by exception. The exception itself still reaches the caller.
    struct Keep {
        ListModel& list;
        std::vector<ListItem>& rows;
        ~Keep() { list.setItems(std::move(rows)); }
    } keep{list, rows};
    // Collects each offer once, even when it is tied to the customer through both a product and a
    // department discount. Offers found through products come first, and the list keeps that
    // order.
    QList<qint32> ids;
    for (const char* sql : {"SELECT IdOffertaSconti FROM ScontiProdotto WHERE CodiceCliente = ? GROUP BY IdOffertaSconti",
                            "SELECT IdOffertaSconti FROM ScontiReparto WHERE CodiceCliente = ? GROUP BY IdOffertaSconti"}) {
        QSqlQuery q = DbPuntoCassa.query(QString::fromLatin1(sql), {code});
        while (q.next())
            if (!ids.contains(q.value(0).toInt())) ids << q.value(0).toInt();
    }
    for (qint32 id : ids) {
        // An id without a row in ScontiOfferte simply adds no line.
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT IdOffertaSconti, Descrizione, Sconto, ScontoPercentuale, NumAcquisti, "
                                                        "NumGratis FROM ScontiOfferte WHERE IdOffertaSconti = ?"),
                                         {id});
        while (q.next()) {
            ListItem it;
            it.Text = q.value(0).toString();
            // The discount in the station's number form, as the list of every offer beside it.
            const QString sconto = q.value(2).isNull() ? QString() : regionalNumberText(q.value(2).toDouble());
            const QStringList cells{cellText(q.value(1)), sconto,
                                    parolaChiave(q.value(3).toBool() ? QStringLiteral("Si") : QStringLiteral("No")),
                                    cellText(q.value(4)), cellText(q.value(5))};
            for (int k = 0; k < cells.size(); ++k) it.setSubItems(k + 1, cells[k]);
            rows.push_back(std::move(it));
        }
    }
}

// Cuts the ties between one customer and one offer in both tables, under a single commit. The
// offer itself, in ScontiOfferte, is not touched and stays available to other customers.
void removeCustomerOffer(qint32 code, qint32 idOfferta) {
    platform::UnitOfWork uow(DbPuntoCassa);
    uow.exec(QStringLiteral("DELETE FROM ScontiReparto WHERE CodiceCliente = ? AND IdOffertaSconti = ?"), {code, idOfferta});
    uow.exec(QStringLiteral("DELETE FROM ScontiProdotto WHERE CodiceCliente = ? AND IdOffertaSconti = ?"), {code, idOfferta});
    uow.commit();
}

// Gives all the customers the same card type under one commit. Where a customer has several rows,
// the one with the lowest ID is changed. A code listed twice does no harm: the second pass finds
// the row the first one inserted and updates it.
void assignCardType(const std::vector<qint32>& codes, const QString& cardType) {
    platform::UnitOfWork uow(DbPuntoCassa);
    for (qint32 code : codes) {
        const QVariant id = uow.scalar(QStringLiteral("SELECT ID FROM ScontoClienti WHERE CodiceCliente = ? ORDER BY ID LIMIT 1"), {code});
        if (id.isValid() && !id.isNull())
            uow.exec(QStringLiteral("UPDATE ScontoClienti SET TipoCarta = ? WHERE ID = ?"), {cardType, id});
        else
            uow.exec(QStringLiteral("INSERT INTO ScontoClienti (CodiceCliente, TipoCarta) VALUES (?, ?)"), {code, cardType});
    }
    uow.commit();
}

// ---- the guest registration card ---------------------------------------------------------------

QString registrationCardFileName(const QString& cognome, const QString& nome) {
    // Surname "Rossi/Bianchi" and name "Anna" start the file name as "Rossi_Bianchi_Anna_".
    // Characters that Windows refuses in file names and control characters each become an
    // underscore, so the length does not change. A leading dot is replaced too: "..Rossi" becomes
    // "_.Rossi".
    QString name = cognome + u'_' + nome + u'_' + Traduci(QStringLiteral("Registrazione Cliente")) + QStringLiteral(".Pdf");
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar& ch : name)
        if (ch.unicode() < 32 || forbidden.contains(ch)) ch = u'_';
    // No name of its own that walks out of the folder.
    while (name.startsWith(u'.')) name[0] = u'_';
    return name;
}

// Returns the path of the finished file, or an empty string when the PDF could not be started. The
// same guest names give the same path each time.
QString writeRegistrationCard(const CustomerCard& c) {
    const QString folder = station().databaseRoot + QStringLiteral("\\Files");
    platform::makeFolders(folder);
    QString file = folder + u'\\' + registrationCardFileName(c.cognomeRegForm, c.nomeRegForm);
    clsPDFCreator pdf;
    pdf.setTitle(Traduci(QStringLiteral("Stampa file .Pdf")));
    pdf.setScaleMode(3);
    pdf.setPaperSize(0);
    pdf.setPaperHeight(32);
    pdf.setMargin(0);
    pdf.setOrientation(0);
    // InitPDFFile reports failure through this shared variable, so it is reset first; a 1 left by
    // an earlier operation would otherwise be taken for a failure of this one.
    NumeroErrore = 0;
    pdf.InitPDFFile(file);
    if (NumeroErrore == 1) return QString();
    pdf.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Times New Roman"), 0);
    pdf.LoadFont(QStringLiteral("Fnt2"), QStringLiteral("Arial"), 2);
    pdf.LoadFont(QStringLiteral("Fnt3"), QStringLiteral("Courier New"), 0);
    pdf.LoadFontStandard(QStringLiteral("Fnt4"), QStringLiteral("Courier New"), 3);
    pdf.BeginPage();
    // Draws the outer frame, then, with rectangles of no width, the two lines that divide it into
    // three columns.
    pdf.Rectangle(1, 18, 19, 11, 1, 1.0f);
    pdf.Rectangle(7, 18, 0, 11, 1, 1.0f);
    pdf.Rectangle(14, 18, 0, 11, 1, 1.0f);
    // Draws a translated label with its value half a unit below. The x position is copied afresh
    // before each call, so that both texts start at x whatever the first call does to its
    // argument.
    const auto cell = [&](float x, float y, const char* label, const QString& value) {
        float at = x;
        pdf.DrawText(at, y, Traduci(QString::fromUtf8(label)), QStringLiteral("Fnt1"), 8, 2, 0);
        at = x;
        pdf.DrawText(at, y - 0.5f, value, QStringLiteral("Fnt1"), 10, 2, 0);
    };
    cell(4, 28, "Cognome", c.cognomeRegForm);
    cell(11, 28, "Nome", c.nomeRegForm);
    pdf.Rectangle(1, 27.2f, 19, 0, 1, 1.0f);
    struct Cell {
        const char* label;
        const QString* value;
    };
    // Six rows of three cells, holding pointers to the card's own texts; the card outlives the
    // table, so they stay valid. A null label marks a cell to skip, and its value pointer must
    // then never be followed.
    const Cell rows[6][3] = {
        {{"Documento Tipo", &c.documento}, {"N° Documento", &c.numDoc}, {"Tipo Pagamento", &c.tipoPagamento}},
        {{"Rilasciato da", &c.rilascio}, {"Data di Rilascio", &c.dataRilascio}, {"Travel Agent", &c.agenzia}},
        {{"Data arrivo", &c.dataArrivo}, {"Data partenza", &c.dataPartenza}, {"ora di arrivo", &c.oraArrivo}},
        {{"Arrivato da", &c.arrivatoDa}, {"In partenza per", &c.inPartenzaPer}, {"ora di partenza", &c.oraPartenza}},
        {{"Data Nascita:", &c.dataNascita}, {"Città nascita:", &c.cittaNatale}, {"Stato Civile:", &c.statoCivile}},
        {{"Note:", &c.categoria}, {"Note Aggiuntive", &c.noteAggiuntive}, {nullptr, nullptr}},
    };
    const float xs[3] = {4, 11, 17};
    // Rows are 1.5 units apart and go downward from 26.5: the last one, r = 5, has its labels at
    // 19 and its values at 18.5, just above the frame's lower edge at 18.
    for (int r = 0; r < 6; ++r)
        for (int k = 0; k < 3; ++k)
            if (rows[r][k].label) cell(xs[k], 26.5f - 1.5f * r, rows[r][k].label, *rows[r][k].value);
    pdf.EndPage();
    pdf.ClosePDFFile();
    return file;
}

void rebuildCompanyNames(const std::vector<qint32>& codes) {
    // Name by name: a row that cannot be written ends the rebuild there, and the names written
    // before it stay.
    for (qint32 code : codes) {
        // Codes without a customer row are passed over, as are those without an identity row
        // below; neither ends the rebuild.
        if (!DbPuntoCassa.scalar(QStringLiteral("SELECT 1 FROM Clienti WHERE Codice = ?"), {code}).isValid()) continue;
        QString name;
        {
            // The inner block ends the read from the history file before the write to the customer
            // file starts.
            QSqlQuery q = DbStoricoCassa.query(
                QStringLiteral("SELECT Cognome, Nome FROM IdentificazioneCliente WHERE CodiceCliente = ? ORDER BY ID LIMIT 1"), {code});
            if (!q.next()) continue;
            // Builds "Rossi Mario" from surname and first name, a NULL part counting as empty
            // text. The result replaces any company name stored before; the in-memory table is not
            // changed here.
            name = cellText(q.value(0)) + u' ' + cellText(q.value(1));
        }
        DbPuntoCassa.exec(QStringLiteral("UPDATE Clienti SET Ragione_Sociale = ? WHERE Codice = ?"), {name, code});
    }
}
