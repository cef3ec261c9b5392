/*
 * Finds a customer by name in the in-memory table or writes a new one to the customer, identity
 * and, with bookings, guest tables. CreaNuovoCliente opens and commits its own unit of work and
 * turns failures into 0, while customerCodeInUnit works in the caller's unit and lets them throw.
 * Both look the name up first, then compose it, then go through writeCustomer, which reads the
 * record back from the rows. The record joins the in-memory table only after the commit, so a
 * write that is rolled back leaves no customer there.
 */
#include "masterdata/newcustomer.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "masterdata/customers.h"
#include "masterdata/ramtables.h"
#include "platform/unitofwork.h"

namespace {

// A text the reader rejects with AppError becomes Null, which writeContact takes as "leave this
// column out"; other exceptions pass through.
QVariant dateOrNull(const QString& text) {
    try {
        return QDateTime(readRegionalDate(text), QTime(0, 0));
    } catch (const AppError&) {
        return QVariant();
    }
}

QVariant timeOrNull(const QString& text) {
    try {
        // The column holds a date with the time, so a bare time of day is put on the zero date.
        return QDateTime(ram::zeroDate().date(), readTimeOfDay(text));
    } catch (const AppError&) {
        return QVariant();
    }
}

// A text argument as the column stores it: an empty text, never Null.
QString asText(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// Changes the caller's text as well as returning it, which is how the "-" gets back into the
// DatiNuovoCliente passed in.
QString blankToDash(QString& text) {
    if (ram::trimSpaces(text).isEmpty()) text = QStringLiteral("-");
    return text;
}

// The guest row of the new code: added with its defaults, or the existing one edited.
void writeContact(platform::UnitOfWork& uow, qint32 code, DatiNuovoCliente& d, const QString& contacts) {
    QStringList columns{"IDContatto", "Cognome", "Nome", "Telefono", "IdPagamento", "IdTipoDoc", "NomeAgenzia", "Alloggiato",
                        "Pagato", "FileInviato", "PRENOTAZIONE"};
    // Values are bound by position: each column added to one list needs its value at the same
    // place in the other.
    QVariantList values{code, blankToDash(d.cognome), blankToDash(d.nomeProprio), QString(), 0, 0, QString(), 0, false, false, true};
    const auto add = [&](const char* column, const QVariant& value) {
        // With the column left out, an UPDATE keeps the date or time already stored and an INSERT
        // leaves it to the table.
        if (value.isNull()) return;
        columns << QString::fromLatin1(column);
        values << value;
    };
    add("DataArrivo", dateOrNull(d.dataArrivo));
    add("DataPartenza", dateOrNull(d.dataPartenza));
    add("OraArrivo", timeOrNull(d.oraArrivo));
    columns << "ArrivatoDa" << "InPartenzaPer";
    values << asText(d.arrivatoDa) << asText(d.inPartenzaPer);
    add("OraPartenza", timeOrNull(d.oraPartenza));

    const bool exists = uow.scalar(QStringLiteral("SELECT 1 FROM %1ElencoContatti WHERE IDContatto = ?").arg(contacts), {code}).isValid();
    if (exists) {
        QStringList sets;
        for (const QString& c : columns) sets << c + QStringLiteral(" = ?");
        // One value more than the SET list, for the code in the WHERE clause; it has to come last.
        values << code;
        uow.exec(QStringLiteral("UPDATE %1ElencoContatti SET %2 WHERE IDContatto = ?").arg(contacts, sets.join(QStringLiteral(", "))), values);
        return;
    }
    // From here on only a new row is concerned: an existing guest keeps address, birth and
    // document data.
    const QVariant nascita = dateOrNull(d.dataNascita);
    const QDateTime date1900(QDate(1900, 1, 1), QTime(0, 0));
    columns << "Indirizzo" << "Cap" << "Citta" << "Prov" << "Email" << "FAX" << "Cellulare" << "AltroCellulare" << "RifPagamento"
            << "DataNascita" << "DocNum" << "DataRilascio" << "RilasciatoDa" << "MailInviata" << "TipoContatto" << "Sesso"
            << "Cittadinanza" << "Comune_Nascita" << "Comune_Residenza" << "Nazione_Residenza" << "Tipo_Documento"
            << "rilasciato_da_comune" << "rilasciato_da_nazione" << "Provincia_Nascita";
    // 24 values for the 24 columns above, in the same order; an unreadable birth date is stored as
    // 1 January 1900.
    values << QString() << QString() << QString() << QString() << QString() << QString() << QString() << QString() << QString()
           << (nascita.isNull() ? QVariant(date1900) : nascita) << QString() << date1900 << QString() << false << QString()
           << QStringLiteral("M") << 0 << 0 << 0 << 0 << QString() << 0 << 0 << QString();
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    uow.exec(QStringLiteral("INSERT INTO %1ElencoContatti (%2) VALUES (%3)").arg(contacts, columns.join(", "), marks.join(", ")), values);
}

// The new customer written in the caller's unit, over the files where the unit holds them (the
// guest row only when bookings); d.nome already holds the name. The in-memory record is read back
// from the rows written, as a reload would make it.
RecordClienteRam writeCustomer(platform::UnitOfWork& uow, DatiNuovoCliente& d, bool bookings, const CustomerFiles& files = {}) {
    // Set before the guest row is built, so that an empty time is stored as midnight instead of
    // being left out.
    if (d.oraArrivo.isEmpty()) d.oraArrivo = QStringLiteral("00:00");
    if (d.oraPartenza.isEmpty()) d.oraPartenza = QStringLiteral("00:00");
    const qint64 code = uow.insert(QStringLiteral("INSERT INTO %1Clienti (Ragione_Sociale) VALUES (?)").arg(files.customers), {d.nome});
    // The code must fit the qint32 it is cast to below, and 0 is kept for "no customer". Throwing
    // here leaves the unit uncommitted.
    if (code <= 0 || code > 2147483647) throw AppError(3146, QStringLiteral("No customer code was assigned"));
    // Runs before writeContact, which turns blank names into "-": a blank surname arriving here is
    // stored empty in this row and as "-" in the guest row.
    uow.exec(QStringLiteral("INSERT INTO %1IdentificazioneCliente (CodiceCliente, Cognome, Nome) VALUES (?, ?, ?)").arg(files.identities),
             {code, asText(d.cognome), asText(d.nomeProprio)});
    if (bookings) writeContact(uow, static_cast<qint32>(code), d, files.contacts);
    return customerRecordInUnit(uow, static_cast<qint32>(code), bookings, files);
}

// The name a new customer is written under; false when it stays blank.
bool composeName(DatiNuovoCliente& d) {
    // "Rossi" and "Mario" give "Rossi Mario"; two blank names give only a space, which the trimmed
    // test below turns into false.
    if (ram::trimSpaces(d.nome).isEmpty()) d.nome = d.cognome + u' ' + d.nomeProprio;
    return !ram::trimSpaces(d.nome).isEmpty();
}

}  // namespace

int CreaNuovoCliente(DatiNuovoCliente& d) {
    const QString obj = QStringLiteral("ram clienti");
    const QString proc = QStringLiteral("CreaNuovoCliente");
    try {
        // Index 0 means not found, so it can serve as the failure result too.
        if (const int found = CercaNomeClienteRam(d.nome, d.cognome, d.nomeProprio)) return found;
        if (!composeName(d)) return 0;
        const bool bookings = PrenotazioniPresenti && dbPrenotazioni.isOpen();
        RecordClienteRam r;
        {
            // The booking database is attached only when open; the inner block ends the unit
            // before the in-memory table is touched.
            std::unique_ptr<platform::UnitOfWork> uow =
                bookings ? std::make_unique<platform::UnitOfWork>(
                               DbPuntoCassa, std::initializer_list<platform::UnitOfWork::Attach>{{&DbStoricoCassa, "sto"}, {&dbPrenotazioni, "pren"}})
                         : std::make_unique<platform::UnitOfWork>(
                               DbPuntoCassa, std::initializer_list<platform::UnitOfWork::Attach>{{&DbStoricoCassa, "sto"}});
            r = writeCustomer(*uow, d, bookings);
            uow->commit();
        }
        // Without a guest row writeContact has not run, so the dashes the caller expects back are
        // set here, after the commit. The customer still counts as created; the missing guest row
        // is only logged.
        if (!bookings) {
            blankToDash(d.cognome);
            blankToDash(d.nomeProprio);
            TracciaErrore(AppError(3420, QStringLiteral("The booking database is not open: no guest row written")), obj, proc);
        }
        return appendCustomer(r);
    } catch (...) {
        TracciaErrore(currentError(), obj, proc);
    }
    return 0;
}

qint32 customerCodeInUnit(platform::UnitOfWork& uow, DatiNuovoCliente& d, const CustomerFiles& files, bool bookings) {
    if (const int found = CercaNomeClienteRam(d.nome, d.cognome, d.nomeProprio)) return ClientiRam()[static_cast<size_t>(found)].CodiceCliente;
    if (!composeName(d)) return 0;
    if (!bookings) {
        // Done before the write here, so the identity row stores "-" too.
        blankToDash(d.cognome);
        blankToDash(d.nomeProprio);
    }
    const RecordClienteRam r = writeCustomer(uow, d, bookings, files);
    // The record is captured by value because the call runs after this function has returned.
    // Until the commit the in-memory table lacks the new customer, though its code is already
    // usable in the unit.
    uow.afterCommit([r] { appendCustomer(r); });
    return r.CodiceCliente;
}

// Dates and places stay empty. The names are copied back whatever the result, so a caller can see
// them changed even when 0 is returned.
int CreaNuovoCliente(QString& nome, QString& cognome, QString& nomeProprio) {
    DatiNuovoCliente d;
    d.nome = nome;
    d.cognome = cognome;
    d.nomeProprio = nomeProprio;
    const int i = CreaNuovoCliente(d);
    nome = d.nome;
    cognome = d.cognome;
    nomeProprio = d.nomeProprio;
    return i;
}
