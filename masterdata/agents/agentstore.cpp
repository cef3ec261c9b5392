/*
 * Reads and writes the agents and their links to customers in DbPuntoCassa, and fills the agent
 * window's lists with display text. The name and key look-ups log a failure and answer with an
 * empty value, while the loaders and writers let errors through to the caller. Saving an agent and
 * updating its customers each run in one unit of work and touch the in-memory customers after the
 * commit, so memory does not run ahead of the database. Column definers and loaders work in pairs:
 * cells are placed by position, so a select must keep the order of its headers.
 */
#include "masterdata/agents/agentstore.h"

#include "core/base/errorlog.h"
#include "core/base/moneyratio.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "masterdata/customers.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

const QString kModule = QStringLiteral("Mod. funz");

// A cell as the lists show it: a null empty, a date in the short form, a number in the regional one.
QString cell(const QVariant& v) {
    // Tested first because a null number would otherwise reach the switch and be shown as 0.
    if (v.isNull() || !v.isValid()) return QString();
    switch (v.metaType().id()) {
    case QMetaType::QDateTime: return regionalShortDate(v.toDateTime().date());
    case QMetaType::QDate: return regionalShortDate(v.toDate());
    case QMetaType::Double: return regionalNumberText(v.toDouble());
    // Integers and text keep their plain form, so a key shown in a list can be read back with
    // toInt.
    default: return v.toString();
    }
}

// A date column as the lists show it: the short date, empty when null.
QString day(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : regionalShortDate(v.toDateTime().date()); }

// The agent's date of birth: the stored date when the box is empty, else the day typed.
QVariant birthDate(const QString& text) {
    // The invalid value means that no date was typed; saveAgent tests for it and then leaves
    // DataNascita out.
    if (text.trimmed().isEmpty()) return QVariant();
    return readRegionalDate(text.trimmed());  // AppError 13 when it is no day
}

}  // namespace

// ---- look-ups --------------------------------------------------------------------------------

QString CercaCodAgente(qint32 idAgente) {
    try {
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Cognome, Nome FROM Agenti WHERE IdAgente = ?"), {idAgente});
        // The hyphen is written even when a part is null: a missing surname gives "-Mario", which
        // agentOfItem can still split.
        if (q.next()) return cell(q.value(0)) + u'-' + cell(q.value(1));
    } catch (...) {
        TracciaErrore(currentError(), kModule, QStringLiteral("CercaCodAgente"));
    }
    return QString();
}

qint32 CercaNomeAgente(const QString& nome, const QString& cognome) {
    try {
        // Of agents with the same name, the one with the lowest key is taken.
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT IdAgente FROM Agenti WHERE Cognome = ? AND Nome = ? ORDER BY IdAgente"),
                                         {cognome, nome});
        if (q.next()) return q.value(0).toInt();
    } catch (...) {
        TracciaErrore(currentError(), kModule, QStringLiteral("CercaNomeAgente"));
    }
    // 0 stands for no agent, after a logged failure as well as when no row matches.
    return 0;
}

QStringList agentItems() {
    QStringList items;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Cognome, Nome FROM Agenti ORDER BY Cognome, Nome"));
    while (q.next()) items << cell(q.value(0)) + u'-' + cell(q.value(1));
    return items;
}

qint32 agentOfItem(const QString& item) {
    if (item.trimmed().isEmpty()) return 0;
    // The first hyphen divides the parts: "Rossi-Maria-Luisa" gives the surname Rossi and the
    // first name Maria-Luisa. A text without a hyphen is taken as a surname.
    const int dash = item.indexOf(QLatin1Char('-'));
    if (dash < 0) return CercaNomeAgente(item, QString());
    return CercaNomeAgente(item.mid(dash + 1), item.left(dash));
}

// ---- the register ----------------------------------------------------------------------------

void defineAgentColumns(ListModel& list) {
    // Clearing first keeps a second call from doubling the columns. Sub-item 16, under the header
    // P4, is the Note column of loadAgents.
    list.clearColumns();
    const char* headers[] = {"Id Agente", "Cognome",  "Nome",     "Nato",  "Luogo di nascita", "Indirizzo",
                             "Città",     "Provincia", "Cap",     "Cod.Fiscale", "P.Iva",     "Telefono",
                             "Cell.",     "P1",        "P2",      "P3",    "P4"};
    for (const char* h : headers) list.addColumn(QString::fromUtf8(h), 1300);
}

int loadAgents(ListModel& list) {
    std::vector<ListItem> items;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT IdAgente, Cognome, Nome, DataNascita, LuogoNascita, Indirizzo, Città, "
                                                    "Prov, CAP, CodFisc, PIva, Telefono, TelCell, P1, P2, P3, Note FROM Agenti "
                                                    "ORDER BY Cognome, IdAgente"));
    while (q.next()) {
        ListItem it;
        it.Text = cell(q.value(0));
        // The date column goes through day because a date that arrives as text would pass through
        // cell unchanged. The window copies sub-items 1 to 16 into its boxes by position, so a
        // column moved here must move there too.
        for (int k = 1; k <= 16; ++k) it.setSubItems(k, k == 3 ? day(q.value(k)) : cell(q.value(k)));
        items.push_back(std::move(it));
    }
    // The rows are collected aside and handed over together, so a read that fails halfway leaves
    // the list as it was.
    list.setItems(std::move(items));
    return list.count();
}

bool agentBirthDateAccepted(const QString& text) {
    try {
        // The conversion itself is the test and its result is dropped. Errors other than AppError
        // travel on to the caller.
        birthDate(text);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

QString agentCustomerName(const QString& cognome, const QString& nome) {
    // saveAgent recognises the agent's customer by this exact text; another prefix or spacing
    // would miss the stored rows and add new ones.
    return QStringLiteral("A.Z. ") + cognome + u' ' + nome;
}

AgentSave saveAgent(qint32 key, const AgentEntry& e) {
    const QVariant born = birthDate(e.dataNascita);
    // One value list serves both statements, so the UPDATE and the INSERT must name their columns
    // in this order. The date of birth is missing on purpose and is written separately below. The
    // province keeps two characters: "Roma" becomes "Ro".
    const QVariantList values{e.cognome,  e.nome,     e.luogoNascita, e.indirizzo, e.citta, e.provincia.left(2),
                              e.cap,      e.codFisc,  e.pIva,         e.telefono,  e.cellulare, e.p1,
                              e.p2,       e.p3,       e.note};
    AgentSave out;
    platform::UnitOfWork uow(DbPuntoCassa);
    // Key 0 means a new agent and skips the query. A key without a row also leads to an insert,
    // and the agent then gets an assigned key, not the one passed in.
    const bool exists = key != 0 && uow.scalar(QStringLiteral("SELECT 1 FROM Agenti WHERE IdAgente = ?"), {key}).isValid();
    if (exists) {
        QVariantList p = values;
        p << key;
        uow.exec(QStringLiteral("UPDATE Agenti SET Cognome = ?, Nome = ?, LuogoNascita = ?, Indirizzo = ?, Città = ?, Prov = ?, "
                                "CAP = ?, CodFisc = ?, PIva = ?, Telefono = ?, TelCell = ?, P1 = ?, P2 = ?, P3 = ?, Note = ? "
                                "WHERE IdAgente = ?"),
                 p);
        out.id = key;
    } else {
        // The key is the counter the database gives the row, above any key the table already holds.
        const qint64 above = platform::nextKey(uow, QStringLiteral("Agenti"), QStringLiteral("IdAgente"));
        const qint64 row = uow.insert(QStringLiteral("INSERT INTO Agenti (Cognome, Nome, LuogoNascita, Indirizzo, Città, Prov, "
                                                     "CAP, CodFisc, PIva, Telefono, TelCell, P1, P2, P3, Note) "
                                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                      values);
        // The larger number wins: row 8 with above 13 gives 13, row 20 with above 13 gives 20. The
        // new row is then found by ID, since its IdAgente is what is being set.
        out.id = static_cast<qint32>(std::max(row, above));
        uow.exec(QStringLiteral("UPDATE Agenti SET IdAgente = ? WHERE ID = ?"), {out.id, row});
    }
    // Needs out.id, so it follows both branches. A new agent saved without a date gets none from
    // this function.
    if (born.isValid()) uow.exec(QStringLiteral("UPDATE Agenti SET DataNascita = ? WHERE IdAgente = ?"), {born, out.id});

    RecordClienteRam r;
    r.Ragione_Sociale = agentCustomerName(e.cognome, e.nome);
    r.IdAgente = out.id;
    r.Indirizzo = e.indirizzo;
    r.Citta = e.citta;
    r.Cap = e.cap;
    // Both numbers go into the customer's one telephone column, the mobile first.
    r.Telefono = e.cellulare + u' ' + e.telefono;
    r.Cod_Fisc = e.codFisc;
    r.P_IVA = e.pIva;
    // A customer already bearing the name is left as it is, so a changed address of the agent does
    // not reach it. A changed surname or first name makes another name, and so may add another
    // customer row.
    if (!uow.scalar(QStringLiteral("SELECT 1 FROM Clienti WHERE Ragione_Sociale = ?"), {r.Ragione_Sociale}).isValid()) {
        r.Codice = static_cast<qint32>(uow.insert(QStringLiteral("INSERT INTO Clienti (Ragione_Sociale, IdAgente, Indirizzo, Citta, Cap, "
                                                                 "Telefono, Cod_Fisc, P_IVA, Descrizione2, Indirizzo2, Cap2, Città2, FAX) "
                                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', '', '', '', '')"),
                                                  {r.Ragione_Sociale, r.IdAgente, r.Indirizzo, r.Citta, r.Cap, r.Telefono, r.Cod_Fisc,
                                                   r.P_IVA}));
        // The counter of the inserted row serves as both codes of the in-memory record.
        r.CodiceCliente = r.Codice;
        out.customerAdded = true;
        // The record is captured by copy after its code is known. appendCustomer comes before the
        // sort, which puts the new entry in its place.
        uow.afterCommit([r] {
            if (ClientiRam().empty()) return;  // not loaded: the next load reads it
            appendCustomer(r);
            OrdinaClientiRAM();
        });
    }
    uow.commit();
    return out;
}

int deleteAgent(qint32 id) {
    // Returns 0 when no agent has the key, which is not an error.
    return DbPuntoCassa.exec(QStringLiteral("DELETE FROM Agenti WHERE IdAgente = ?"), {id});
}

// ---- the agent's customers and history -------------------------------------------------------

void defineAgentCustomerColumns(ListModel& list) {
    list.clearColumns();
    // The tick carries the link: updateAgentCustomers gets it as the second value of each pair.
    list.Checkboxes = true;
    const char* headers[] = {"Codice", "Ragione Sociale", "Indirizzo", "cap",  "città",  "telefono", "cod.fiscale",
                             "p.iva:", "description2",    "Address 2", "zip 2", "Town 2", "fax",      "Id"};
    for (const char* h : headers) list.addColumn(QString::fromUtf8(h), 1300);
}

void loadAgentCustomers(qint32 agent, ListModel& list) {
    std::vector<ListItem> items;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Codice, Ragione_Sociale, Indirizzo, Cap, Citta, Telefono, Cod_Fisc, P_IVA, "
                                                    "Descrizione2, Indirizzo2, Cap2, Città2, FAX, IdAgente FROM Clienti "
                                                    "WHERE IdAgente = ? ORDER BY Ragione_Sociale, Codice"),
                                     {agent});
    while (q.next()) {
        ListItem it;
        it.Text = cell(q.value(0));
        // The query returns customers already linked, so they start ticked; taking the tick away
        // is how a link is removed.
        it.Checked = true;
        for (int k = 1; k <= 13; ++k) it.setSubItems(k, cell(q.value(k)));
        items.push_back(std::move(it));
    }
    list.setItems(std::move(items));
}

qint32 agentOfCustomer(qint32 codice) {
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT IdAgente FROM Clienti WHERE Codice = ?"), {codice});
    // -1 keeps a missing customer apart from one without an agent, whose null or zero IdAgente
    // gives 0.
    if (!q.next()) return -1;
    return q.value(0).toInt();
}

int updateAgentCustomers(qint32 agent, const std::vector<std::pair<qint32, bool>>& rows) {
    // Holds the changes the database accepted, so that memory repeats those and no others.
    std::vector<std::pair<qint32, qint32>> written;  // code, new agent
    platform::UnitOfWork uow(DbPuntoCassa);
    for (const auto& [code, ticked] : rows) {
        // A ticked customer is taken over whoever had it; an unticked one is cleared if it still
        // belongs to this agent. For agent 4, an unticked customer that has since moved to agent 7
        // stays with 7 and is not counted.
        if (ticked) {
            if (uow.exec(QStringLiteral("UPDATE Clienti SET IdAgente = ? WHERE Codice = ?"), {agent, code}) > 0)
                written.emplace_back(code, agent);
        } else if (uow.exec(QStringLiteral("UPDATE Clienti SET IdAgente = 0 WHERE Codice = ? AND IdAgente = ?"), {code, agent}) > 0) {
            written.emplace_back(code, 0);
        }
    }
    uow.afterCommit([written] {
        if (ClientiRam().empty()) return;
        // A slot of 0 or below means the customer is not in memory and is skipped.
        for (const auto& [code, id] : written)
            if (const int slot = CercaCodClienteRam(code); slot > 0) ClientiRam()[static_cast<size_t>(slot)].IdAgente = id;
    });
    uow.commit();
    return static_cast<int>(written.size());
}

void defineAgentHistoryColumns(ListModel& list) {
    list.clearColumns();
    for (const char* h : {"Data", "Ora Entrata", "Ora Uscita", "Tot. Ore Lavoro"}) list.addColumn(QString::fromUtf8(h), 1800);
}

void loadAgentHistory(qint32 agent, const QDate& from, const QDate& to, ListModel& list) {
    std::vector<ListItem> items;
    // The end day is made exclusive: a period to 31 March asks for dates before 1 April, so lines
    // with a time of day on the 31st are included.
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT DataMovimento, OraMovimento, Prezzo, numordine FROM StoricoOrdiniInviati "
                                                    "WHERE DataMovimento >= ? AND DataMovimento < ? AND IdAgente = ? "
                                                    "ORDER BY DataMovimento, ID"),
                                     {from, to.addDays(1), agent});
    while (q.next()) {
        ListItem it;
        it.Text = day(q.value(0));
        it.setSubItems(1, cell(q.value(1)));
        // A null amount stays blank instead of appearing as zero.
        it.setSubItems(2, q.value(2).isNull() ? QString() : amountRegionalText(centsFromStored(q.value(2))));
        it.setSubItems(3, cell(q.value(3)));
        items.push_back(std::move(it));
    }
    list.setItems(std::move(items));
}
