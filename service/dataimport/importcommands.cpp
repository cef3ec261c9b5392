/*
 * Applies the rows of a list to the archives, and fills such lists from text files or database
 * tables. The loaders empty a list and refill it with "+++" rows, the matching and clearing
 * helpers change cells in place, and the writing commands read cells by column number and save
 * through a UnitOfWork that is committed after the last row. Products and customers come from the
 * shared tables ProdottiRam and ClientiRam, so the customer table is reloaded once its import is
 * committed. The stock count and the tobacco prices log a failed save and go on, while dishes and
 * customers let the error out before the commit.
 */
#include "service/dataimport/importcommands.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "warehouse/warehouses.h"
#include "platform/clock.h"
#include "platform/currency.h"
#include "platform/textfile.h"
#include "platform/savepoint.h"
#include "platform/unitofwork.h"
#include "restaurant/dishes/dishcodes.h"
#include "warehouse/warehouselookups.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <set>

namespace dataimport {

namespace {

// Passed to runStep and TracciaErrore as the source of logged failures.
const QString kWindow = QStringLiteral("AggiornaArchivio");

// The index is one that cercacampoprodotti returned; callers must first check that it is above 0,
// because 0 or less means no match.
QString descriptionOf(int index) { return ProdottiRam()[index].Descrizione; }

// An amount cell: the value when the cell is a number in the station's form.
std::optional<platform::Currency> amountCell(const QString& cell) {
    const QString t = cell.trimmed();
    // An empty result lets a caller tell a missing price from a price of zero: the tobacco update
    // skips such a row, while createDishes stores zero.
    if (t.isEmpty() || !isRegionalNumber(t)) return std::nullopt;
    return amountFromText(t);
}

}  // namespace

// Tries the name itself first and the alias second. The shortened name is written back before
// either search, so it stays in the row even when nothing matches.
QStringList matchProductNames(ListModel& list, const QString& aliasesIni) {
    QStringList unmatched;
    for (int i = 1; i <= list.count(); ++i) {
        ListItem& row = list.item(i);
        QString name = row.SubItems(1);
        const int bracket = name.indexOf(QLatin1Char('('));
        if (bracket >= 0) {
            // "Birra (33 cl)" becomes "Birra". A name that starts with the bracket becomes empty
            // and gets no alias search.
            name = name.left(bracket).trimmed();
            row.setSubItems(1, name);
        }
        // The second argument picks the field searched: 3 is used for descriptions here, 0 for
        // barcodes in countStock.
        if (const int found = cercacampoprodotti(name, 3); found > 0) {
            row.setSubItems(1, descriptionOf(found) + kMatched);
            continue;
        }
        if (name.trimmed().isEmpty()) continue;
        // "?" stands for "no alias entry". Such a name is left unmatched without a notice; only an
        // alias that leads to no product is reported.
        const QString alias = LeggiIni(aliasesIni, QStringLiteral("Prodotti"), name, QStringLiteral("?"));
        if (alias == QLatin1String("?")) continue;
        if (const int found = cercacampoprodotti(alias, 3); found > 0)
            row.setSubItems(1, descriptionOf(found) + kMatched);
        else
            unmatched << name;
    }
    list.changed();
    return unmatched;
}

void logPriceNotFound(const QString& name) {
    platform::appendLine(station().programFolder + QStringLiteral("\\PrezzoMedio.txt"), name);
}

void removeText(ListModel& list, const QString& text, int fromRow) {
    // A text of blanks alone also counts as blank, so this function cannot be used to strip spaces
    // from the cells.
    if (text.trimmed().isEmpty()) return;
    for (int r = std::max(fromRow, 1); r <= list.count(); ++r) {
        ListItem& row = list.item(r);
        for (int c = 0; c <= 10; ++c) {
            QString cell = row.cell(c);
            // The text is matched as given, untrimmed and case-sensitive, so blanks typed around a
            // character must be in the cell too. Cell 0 is the row text, the others are the
            // sub-items.
            if (cell.contains(text)) row.setCell(c, cell.remove(text));
        }
    }
    list.changed();
}

QString countCode(const QString& code) {
    if (code.isEmpty() || !isRegionalNumber(code)) return code;
    // Fractions are rounded to the nearest whole number, halves away from zero.
    const qint64 n = qRound64(readRegionalNumber(code));
    // The sign is written apart from the padding, so -123 gives "-00000123" with eight digits
    // after the sign. Eight is a minimum width: a longer number keeps all its digits.
    return n < 0 ? QStringLiteral("-%1").arg(-n, 8, 10, QLatin1Char('0')) : QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

// Each quantity replaces the stored one and is not added to it, so when two rows name the same
// product the later row decides.
QStringList countStock(const ListModel& list, int fromRow, int barcodeColumn, int quantityColumn) {
    QStringList notices;
    platform::UnitOfWork uow(DbBar);
    for (int i = std::max(fromRow, 1); i <= list.count(); ++i) {
        const ListItem& row = list.item(i);
        const QString code = countCode(row.cell(barcodeColumn).trimmed());
        if (code.isEmpty()) continue;
        const QString qtyText = row.cell(quantityColumn).trimmed();
        // A blank or unreadable quantity does not skip the row: the product's stock is set to 0.
        const double quantity = isRegionalNumber(qtyText) ? FormattaNumero(qtyText, false) : 0.0;
        // A code that matches no product is passed over without a notice; the notice below is for
        // a known product that has no stock row.
        const int found = cercacampoprodotti(code, 0);
        if (found <= 0) continue;
        // The stock row is sought by the product's own barcode, not by the cell's code, because
        // the search may have found the product through a linked barcode.
        const RecordProdottoRam& p = ProdottiRam()[found];
        // A stock row that cannot be saved is logged and skipped; the count goes on.
        runStep(kWindow, QStringLiteral("Cmdinventario_Click"), [&] {
            // The savepoint confines a failed update to its own row, so the rows already counted
            // stay in the unit of work and can still be committed.
            platform::withSavepoint(uow, [&] {
                // MIN(rowid) limits the change to one stock row when several share the barcode.
                // With no such row the subquery gives null, nothing is updated and n is 0.
                const int n = uow.exec(QStringLiteral("UPDATE Magazzino SET Quantità = ? "
                                                      "WHERE rowid = (SELECT MIN(rowid) FROM Magazzino WHERE BarCode = ?)"),
                                       {quantity, p.BarCode});
                if (n == 0) notices << QStringLiteral("Errore. barcode. non trovato ") + p.BarCode + QLatin1Char('-') + p.Descrizione;
            });
        });
    }
    uow.commit();
    return notices;
}

TobaccoOutcome updateTobaccoPrices(const ListModel& list, const std::function<void(int, int)>& progress) {
    TobaccoOutcome out;
    std::set<QString> categories;
    const int rows = list.count();
    platform::UnitOfWork uow(DbBar);
    // A save that fails is logged and the run goes on with the next one.
    const auto step = [](const std::function<void()>& f) { runStep(kWindow, QStringLiteral("CmdPrezzoTabacchi_Click"), f); };
    // The first two rows are never read; a list with fewer than three rows updates nothing.
    for (int r = 3; r <= rows; ++r) {
        if (progress) progress(r, rows);
        const ListItem& row = list.item(r);
        const QString code = row.SubItems(2);
        const QString name = row.SubItems(3).trimmed().toUpper();
        const QString category = row.SubItems(1).toUpper();
        const std::optional<platform::Currency> price = amountCell(row.SubItems(5));
        if (!price) {
            ++out.skipped;
            // The error object is built only to be logged, not thrown, so one bad price does not
            // end the run.
            TracciaErrore(AppError(13, QStringLiteral("Prezzo mancante o non valido, riga %1 codice %2").arg(r).arg(code)), kWindow,
                          QStringLiteral("CmdPrezzoTabacchi_Click"));
            continue;
        }
        // The cost is 90% of the sale price: a price of 6,00 gives a cost of 5,40.
        const platform::Currency cost = *price * 0.9;
        // The matches are collected first and the query is finished before the updates start, so
        // Magazzino is not changed while it is still being read.
        std::vector<std::pair<qint64, QString>> items;
        bool read = false;
        step([&] {
            QSqlQuery q = uow.query(QStringLiteral("SELECT rowid, BarCode FROM Magazzino WHERE CodProdottoFornitore = ?"), {code});
            while (q.next()) items.emplace_back(q.value(0).toLongLong(), q.value(1).toString());
            // Reached only when the whole result was read. It separates a failed query, which is
            // logged and not counted, from a code without stock items, which adds to notFound.
            read = true;
        });
        if (!read) continue;
        if (items.empty()) {
            ++out.notFound;
            continue;
        }
        for (const auto& [rowid, barcode] : items) {
            // The stock item and its sale article are saved in separate steps, so a failure in the
            // first does not keep the second from being tried.
            step([&] {
                uow.exec(QStringLiteral("UPDATE Magazzino SET Descrizione = ?, Costo = ?, Genere = ?, CodProdottoFornitore = ?, "
                                        "Fornitore = 'Monopoli' WHERE rowid = ?"),
                         {name, QVariant::fromValue(cost), category, code, rowid});
            });
            step([&] {
                // The counter adds the sale articles changed, at most one per stock item; a
                // barcode without a sale article adds 0.
                out.updated += uow.exec(QStringLiteral("UPDATE Prodotti SET Descrizione = ?, Costo = ?, Prezzo1 = ?, StampaBarCode = 1 "
                                                       "WHERE rowid = (SELECT MIN(rowid) FROM Prodotti WHERE BarCodeField = ?)"),
                                        {name, QVariant::fromValue(cost), QVariant::fromValue(*price), barcode});
            });
            // The set keeps each category once however many rows carry it. It is filled even when
            // a save above failed.
            categories.insert(category);
        }
    }
    uow.commit();
    // The categories are added after the commit, outside the unit of work, so a failure here
    // leaves the saved prices in place and is logged for that category alone.
    for (QString category : categories)
        runStep(kWindow, QStringLiteral("CmdPrezzoTabacchi_Click"), [&] { InserisciElementoTabella(QStringLiteral("GENERIMAGAZZINO"), category); });
    return out;
}

// No step is guarded here: an error in one row leaves the function before the commit.
int createDishes(const ListModel& list) {
    if (list.count() == 0) return 0;
    const QString notInUse = parolaChiave(QStringLiteral("Non in uso"));
    const QDateTime today(platform::now().date(), QTime(0, 0));
    platform::UnitOfWork uow(dbZorid);
    for (int i = 1; i <= list.count(); ++i) {
        const ListItem& row = list.item(i);
        const QString name = row.SubItems(2), category = row.SubItems(3), centre = row.SubItems(5);
        const platform::Currency price = amountCell(row.SubItems(4)).value_or(platform::Currency());
        // The next code is asked for again on each row, through the same unit of work, because the
        // previous row has just used one. The name is cut to 100 characters, its short form to 20.
        // A blank centre is stored as the "Non in uso" keyword.
        uow.exec(QStringLiteral("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, NomeAbb, NomeEstero, CostoReale, CostoMenu, "
                                "TipoPiatto, TOTALE_PERSONE, Coefficente, alchilo, Menù, Data_Introduzione, CentroProduzione) "
                                "VALUES (?, ?, ?, '', 0, ?, ?, 0, 0, 0, 0, ?, ?)"),
                 {nextArchiveDishCode(uow), name.left(100), name.left(20), QVariant::fromValue(price), category,
                  platform::sqlDateTimeText(today), centre.trimmed().isEmpty() ? notInUse : centre});
        // MIN always returns one row, so a null value means that the category does not exist yet.
        // If several types share the name, the one with the lowest code is rewritten; when rows of
        // one category name different centres, the last row's centre stays.
        const QVariant kind = uow.scalar(QStringLiteral("SELECT MIN(CodTipoPiatto) FROM TipoPiatto WHERE Genere = ?"), {category});
        if (kind.isNull())
            uow.exec(QStringLiteral("INSERT INTO TipoPiatto (Genere, CodArea, CodArea2, PathIcon, NomeFileIcona, Ordinale) "
                                    "VALUES (?, ?, '', '', '', 1)"),
                     {category, centre});
        else
            uow.exec(QStringLiteral("UPDATE TipoPiatto SET Genere = ?, CodArea = ?, CodArea2 = '', PathIcon = '', NomeFileIcona = '', "
                                    "Ordinale = 1 WHERE CodTipoPiatto = ?"),
                     {category, centre, kind});
    }
    uow.commit();
    return list.count();
}

QStringList discountNoteParts(const QString& cell) {
    // "a*b*c" gives "a" and "b". A cell without "*", or an empty one, gives an empty list.
    QStringList parts = cell.split(QLatin1Char('*'));
    parts.removeLast();  // what follows the last "*" (all of it when there is none)
    while (parts.size() > 100) parts.removeLast();
    return parts;
}

int importCustomers(const ListModel& list, const std::map<int, int>& columns, int startRow) {
    // A box missing from the map counts as 0, the same as a box that names no column.
    const auto column = [&](int box) {
        const auto it = columns.find(box);
        return it == columns.end() ? 0 : it->second;
    };
    // Declared outside the block because it is also the result. With startRow beyond the end of
    // the list, no row is read and startRow comes back.
    int r = std::max(startRow, 1);
    {
        // The second database is attached under the name "sto", so the master rows and the
        // identity rows belong to the same unit of work.
        platform::UnitOfWork uow(DbPuntoCassa, {{&DbStoricoCassa, QStringLiteral("sto")}});
        QStringList cardTypes;
        {
            // The order matters: a card number in the list is a position in this result, 1 being
            // the first type stored.
            QSqlQuery q = uow.query(QStringLiteral("SELECT TipoCarta FROM ScontiCarte ORDER BY rowid"));
            while (q.next()) cardTypes << q.value(0).toString();
        }
        const QString today = platform::sqlDateTimeText(QDateTime(platform::now().date(), QTime(0, 0)));
        for (; r <= list.count(); ++r) {
            const ListItem& row = list.item(r);
            const auto cell = [&](int box) { return column(box) > 0 ? row.cell(column(box)).trimmed() : QString(); };
            const qint32 found = CercaNomeCliente(cell(15), cell(16), cell(25));
            // found is the customer's code, not an index; the found record is read from slot 0 of
            // ClientiRam. Starting from a copy of it is what keeps the fields that the list does
            // not map.
            RecordClienteRam c = found > 0 ? ClientiRam()[0] : RecordClienteRam();
            QString notes, card;
            // Pairs each box number with the record member it fills. A mapped column overwrites
            // the member even when its cell is empty, so an empty cell clears the held value.
            const std::pair<int, QString RecordClienteRam::*> fields[] = {
                {15, &RecordClienteRam::Ragione_Sociale}, {16, &RecordClienteRam::Cognome},   {25, &RecordClienteRam::Nome},
                {17, &RecordClienteRam::Indirizzo},       {18, &RecordClienteRam::Cap},       {19, &RecordClienteRam::Citta},
                {20, &RecordClienteRam::Telefono},        {21, &RecordClienteRam::Cellulare}, {22, &RecordClienteRam::IndirizzoMail},
                {23, &RecordClienteRam::Cod_Fisc},        {24, &RecordClienteRam::P_IVA},     {30, &RecordClienteRam::Categoria}};
            for (const auto& [box, field] : fields)
                if (column(box) > 0) c.*field = cell(box);
            if (column(14) > 0) notes = cell(14);
            if (column(26) > 0) card = cell(26);
            if (column(28) > 0) {
                QDate born;
                try {
                    born = readRegionalDate(cell(28));
                } catch (const AppError&) {
                }
                // Unlike the text fields, an empty or unreadable birth date leaves the held one
                // unchanged.
                if (born.isValid()) c.DataNascita = regionalShortDate(born);
            }
            // The note takes in the column to the right of the mapped one: "A" and "B" give "A -
            // B". The separator is written even when one side is empty.
            if (column(29) > 0) c.NoteCliente = cell(29) + QStringLiteral(" - ") + row.cell(column(29) + 1).trimmed();
            if (c.Ragione_Sociale.trimmed().isEmpty()) c.Ragione_Sociale = c.Cognome + QLatin1Char(' ') + c.Nome;

            const QVariantList master{c.Ragione_Sociale.left(40), c.Indirizzo.left(40), c.Citta, c.Cap.left(5), c.Telefono, c.Cod_Fisc, c.P_IVA};
            qint32 code = 0;
            // If the customer was found but its master row no longer exists, the update changes
            // nothing and the row is inserted under a new code instead.
            if (found > 0 && uow.exec(QStringLiteral("UPDATE Clienti SET Ragione_Sociale = ?, Indirizzo = ?, Citta = ?, Cap = ?, Telefono = ?, "
                                                     "Cod_Fisc = ?, P_IVA = ? WHERE Codice = ?"),
                                      master + QVariantList{found}) > 0) {
                code = found;  // its second address and fax are kept
            } else {
                code = static_cast<qint32>(uow.insert(
                    QStringLiteral("INSERT INTO Clienti (Ragione_Sociale, Indirizzo, Citta, Cap, Telefono, Cod_Fisc, P_IVA, Descrizione2, "
                                   "Indirizzo2, Cap2, Città2, FAX) VALUES (?, ?, ?, ?, ?, ?, ?, '', '', '', '', '')"),
                    master));
            }
            QDate born;
            try {
                born = c.DataNascita.trimmed().isEmpty() ? QDate() : readRegionalDate(c.DataNascita);
            } catch (const AppError&) {
            }
            // A null date lets COALESCE keep the stored birth date in the update; in the insert it
            // is stored as null.
            const QVariant bornValue = born.isValid() ? QVariant(platform::sqlDateTimeText(QDateTime(born, QTime(0, 0)))) : QVariant();
            // The order must match the placeholders of both statements below, where the date
            // follows as the last field.
            const QVariantList identity{code, c.Cognome, c.Nome, c.Cellulare, c.IndirizzoMail, c.NoteCliente, c.Categoria};
            // The row is sought by the old code and given the current one. The two differ when the
            // master row had to be inserted anew, and the identity row then moves to the new code.
            const bool identityKept =
                found > 0 && uow.exec(QStringLiteral("UPDATE sto.IdentificazioneCliente SET CodiceCliente = ?, Cognome = ?, Nome = ?, "
                                                     "Cellulare = ?, IndirizzoMail = ?, NoteCliente = ?, Categoria = ?, "
                                                     "DataNascita = COALESCE(?, DataNascita) WHERE CodiceCliente = ?"),
                                      identity + QVariantList{bornValue, found}) > 0;
            if (!identityKept)
                uow.exec(QStringLiteral("INSERT INTO sto.IdentificazioneCliente (CodiceCliente, Cognome, Nome, Cellulare, IndirizzoMail, "
                                        "NoteCliente, Categoria, DataNascita) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         identity + QVariantList{bornValue});

            const QStringList parts = discountNoteParts(notes);
            // Eight parts make two rows: parts 1 to 6, then parts 7 and 8 with four empty texts.
            // The rows are added to those the customer already has.
            for (int p = 0; p < parts.size(); p += 6) {
                QVariantList values{code};
                for (int k = 0; k < 6; ++k) values << parts.value(p + k, QStringLiteral(""));  // empty text, not null
                uow.exec(QStringLiteral("INSERT INTO ScontiInfoCliente (CodiceCliente, Descrizione, Tipo1, Tipo2, Tipo3, Tipo4, Tipo5) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         values);
            }
            if (!card.isEmpty() && isRegionalNumber(card)) {
                // A card cell that is blank or no number is ignored, but a number outside 0 to 10
                // throws before the commit and ends the whole import.
                const double v = readRegionalNumber(card);
                const int n = static_cast<int>(std::nearbyint(v));  // a half to the even number
                // numbers 1 to 10 name the card types; one without a type stored (and 0) gives no type
                if (n < 0 || n > 10) throw AppError(9, QStringLiteral("Tipo tessera inesistente: ") + card);
                // Card number 1 reads position 0. For 0 the position is -1, and value() then
                // returns the empty text, as it does for a number beyond the stored types.
                uow.exec(QStringLiteral("INSERT INTO ScontoClienti (CodiceCliente, TipoCarta, ImportoSpeso, PuntiAccumulati, "
                                        "ScontoAccumulato, DataUltimoAcquisto) VALUES (?, ?, 0, 0, 0, ?)"),
                         {code, cardTypes.value(n - 1, QStringLiteral("")), today});
            }
        }
        uow.commit();
    }
    // Runs after the block has closed the unit of work, so the memory table is read from the
    // committed data. An import that throws does not get here.
    CaricaClientiRAM();
    return r;
}

int loadTextRecords(const QString& file, ListModel& list) {
    // The file is read before the list is emptied.
    const QStringList lines = platform::readLines(file);
    list.clear();
    // Blank lines are not counted, so the number in the error message below is a position among
    // the non-blank lines.
    int records = 0;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) continue;
        const int separators = static_cast<int>(line.count(QLatin1Char(';')));
        if (separators < 5 || separators > 20)
            throw AppError(13, Traduci(QStringLiteral("Record non valido alla riga %1: %2")).arg(QString::number(records + 1), line));
        // At least five separators means at least six parts, so reading parts 0 to 4 below stays
        // in range.
        const QStringList parts = line.split(QLatin1Char(';'));
        QStringList fields;
        for (int i = 0; i < 5; ++i) fields << parts[i].trimmed();
        // The sixth field takes the rest of the line with its separators: in "a;b;c;d;e;f;g" it is
        // "f;g".
        fields << parts.mid(5).join(QLatin1Char(';')).trimmed();
        // "1.50" becomes "1,50" before the number test, so the order of these two steps matters.
        fields[2].replace(QLatin1Char('.'), QLatin1Char(','));
        if (!isRegionalNumber(fields[2])) fields[2] = QStringLiteral("0");
        if (fields[4].isEmpty()) fields[4] = QStringLiteral("Pz");
        ListItem& row = list.add(QStringLiteral("+++"));
        for (int i = 0; i < 6; ++i) row.setSubItems(i + 1, fields[i]);
        ++records;
    }
    list.changed();
    return records;
}

void loadTableRows(const QString& databaseFile, const QString& table, int fields, ListModel& list) {
    // The list is emptied before the file is opened: a load that fails (no file, no such table, too
    // many fields) never leaves the previous source's rows there for the update commands.
    list.clear();
    list.changed();
    // The limit is on sub-items, one fewer than fields: 21 fields fill 20. With fields at 1 the
    // rows hold only "+++".
    if (fields - 1 > 20 || fields < 1) throw AppError(9, Traduci(QStringLiteral("Numero campi non valido: %1")).arg(fields));
    platform::Database source(QStringLiteral("dbImport"));
    source.open(databaseFile);
    QString stored;  // the table's name as the file holds it
    {
        // The typed name is only compared with the names in the file, ignoring case; the query
        // below uses the spelling found here.
        QSqlQuery q = source.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')"));
        while (q.next())
            if (q.value(0).toString().compare(table.trimmed(), Qt::CaseInsensitive) == 0) stored = q.value(0).toString();
    }
    if (stored.isEmpty()) throw AppError(3078, translatePiece(QStringLiteral("Tabella non trovata: ")) + table);
    QString quoted = stored;
    // Inside a quoted SQL name a quote is written twice, so a table called a"b is queried as
    // "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    QSqlQuery q = source.query(QStringLiteral("SELECT * FROM \"%1\"").arg(quoted));
    while (q.next()) {
        ListItem& row = list.add(QStringLiteral("+++"));
        // With fields at 4, columns 0 to 2 go to sub-items 1 to 3. A table with fewer columns
        // fills only those it has, and a null becomes empty text.
        for (int f = 0; f <= fields - 2 && f < q.record().count(); ++f) row.setSubItems(f + 1, q.value(f).isNull() ? QString() : q.value(f).toString());
    }
    list.changed();
}

ListTotals listTotals(const ListModel& list, int quantityColumn, int costColumn) {
    ListTotals t;
    for (int i = 1; i <= list.count(); ++i) {
        const double q = FormattaNumero(list.item(i).cell(quantityColumn), false);
        t.quantity += q;
        // Quantities 2 and 3 at unit costs 1,50 and 2,00 give a quantity of 5 and a cost of 9,00.
        t.cost += amountFromText(list.item(i).cell(costColumn)) * q;
    }
    return t;
}

QStringList totalsCaptions(const ListTotals& totals) {
    return {QStringLiteral("Qta Tot: ") + FormattaNumeroDouble(totals.quantity), QStringLiteral("costo Tot: ") + amountText(totals.cost, true)};
}

QStringList CalcolaLista(ListModel& file, ListModel& loads, ListModel& requisitions, bool load) {
    QStringList notices;
    // Told in the station's language with the name; the log keeps the name alone.
    const auto notFound = [&](const QString& told, const QString& name) {
        notices << told;
        logPriceNotFound(name);
    };
    ListModel& target = load ? loads : requisitions;
    // Only the list being filled is emptied; the other one keeps its rows.
    target.clear();
    const QString keyword = parolaChiave(load ? QStringLiteral("Carico") : QStringLiteral("Requisizione"));
    const auto take = [&](const ListItem& row) {
        // The "*-" marker is taken off first, because the search needs the bare description. A
        // product that is not found is reported, yet its row is still added.
        const QString description = QString(row.SubItems(1)).remove(kMatched);
        if (cercacampoprodotti(description, 3) <= 0)
            notFound(Traduci(QStringLiteral("prodotto non trovato: %1")).arg(description), description);
        QString party = row.SubItems(load ? 6 : 7);
        if (load) {
            // The search is given a copy, so the name written to the target list is the one read
            // from the file row. Not found is 0 for suppliers and -1 for cost centres.
            QString supplier = party;
            if (CercaNomeFornitoreRam(supplier) == 0) notFound(translatePiece(QStringLiteral("Fornitore non trovato: ")) + party, party);
        } else if (CercaNomeMagazzino(party) == -1) {
            notFound(translatePiece(QStringLiteral("Centro non trovato: ")) + party, party);
        }
        ListItem& out = target.add(description);
        // The target order is unit cost, quantity, party, document, date, keyword. The sort below
        // relies on the date being in sub-item 5.
        const QString values[] = {row.SubItems(4), row.SubItems(5), party, row.SubItems(2), row.SubItems(3), keyword};
        for (int k = 0; k < 6; ++k) out.setSubItems(k + 1, values[k]);
    };
    const int n = file.count();
    for (int i = 1; i <= n; ++i) {
        // With documents A, B, A, the first pass takes rows 1 and 3 and marks row 3, the second
        // takes row 2, and row 3 is skipped here. Without the mark it would be added twice. Rows
        // with an empty document form one group.
        if (file.item(i).SubItems(10) == QLatin1String("***")) continue;
        take(file.item(i));
        const QString document = file.item(i).SubItems(2);
        for (int j = i + 1; j <= file.count(); ++j) {
            if (file.item(j).SubItems(2) != document) continue;
            file.item(j).setSubItems(10, QStringLiteral("***"));
            take(file.item(j));
        }
    }
    // The load list by date, oldest first; equal dates keep their order.
    const auto dateOf = [](const ListItem& r) {
        try {
            return readRegionalDate(r.SubItems(5));
        } catch (const AppError&) {
            // An invalid QDate compares as earlier than any valid one, so rows with an unreadable
            // date come first.
            return QDate();
        }
    };
    for (int i = 1; i <= loads.count(); ++i) {
        QDate kept = dateOf(loads.item(i));
        for (int j = i + 1; j <= loads.count(); ++j) {
            if (!(kept > dateOf(loads.item(j)))) continue;
            ListItem& a = loads.item(i);
            ListItem& b = loads.item(j);
            // Sub-item 6 is not exchanged because the load rows added here all hold the same
            // keyword in it.
            for (int k = 0; k <= 5; ++k) {
                const QString t = a.cell(k);
                a.setCell(k, b.cell(k));
                b.setCell(k, t);
            }
            // Row i now holds the earlier date, and the remaining rows must be compared with that
            // one. Days 5, 3, 1 become 3, 5, 1, then 1, 5, 3, and the next pass gives 1, 3, 5.
            kept = dateOf(a);
        }
    }
    file.changed();
    loads.changed();
    requisitions.changed();
    return notices;
}

}  // namespace dataimport
