/*
 * Loads the rows of a customer order into the van-sale list, sorts them by customer, totals them
 * by unit, prints the transport document and registers the sale. The list model links the first
 * four: the loader fills cells by number, and the sort, totals and print read the same numbers.
 * The print starts a new group whenever the customer name changes, so the sort has to come before
 * it. Loading and totalling pass the parts that can fail through a LoaderStep, whose false answer
 * ends the work. Registration takes its own figures instead of the list and writes both databases
 * in one unit of work.
 */
#include "trade/customerorders/vansale.h"

#include "trade/customerorders/deskdata.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/settings/zoridini.h"
#include "masterdata/customers.h"
#include "masterdata/ramtables.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "printing/a4page.h"
#include "printing/printarray.h"
#include "warehouse/orderarchive.h"

using platform::Currency;

namespace customerorders {

namespace {

// Sub-items of a van-sale row.
constexpr int kDescription = 1, kBarcode = 2, kPrice = 4, kPackages = 5, kPerPackage = 6, kTotal = 7, kUnit = 8, kState = 12,
              kCustomer = 18;
// Cell 0 is the row's Text and sub-items run from 1 to 19, so a row has twenty cells, one for each
// column defined below.
constexpr int kSubItems = 19;

// The statement's document key holds 10 characters.
constexpr int kDocumentKey = 10;

// Tells whether a row enters the totals. Any state containing "Storn" is left out, whatever its
// ending, while "Non Disponibile" has to match in full; both tests are case-sensitive.
bool counted(const ListItem& row) {
    const QString state = storedExactly(row.SubItems(kState));  // the list shows the station's word
    return !state.contains(QLatin1String("Storn")) && state != QLatin1String("Non Disponibile");
}

}  // namespace

void defineVanSaleColumns(ListModel& list) {
    list.clearColumns();
    // The position in this table is the cell number used by the constants above and by the loader,
    // so a column can't be inserted or moved without renumbering both. Columns of width 0 still
    // carry data: the price at 4 is read by the totals, for instance.
    const std::tuple<const char*, int, int> columns[] = {
        {"Id Mov", 700, 0},    {"Descrizione", 3000, 0}, {"CodBarre", 0, 0},   {"N.Doc.", 800, 0},     {"Prezzo", 0, 0},
        {"Colli", 600, 2},     {"Qtà", 600, 2},          {"Totale", 850, 2},   {"UM", 500, 1},         {"Tipo Imballo", 900, 0},
        {"CodFornitore", 0, 0}, {"CodCliente", 0, 0},    {"Stato", 1100, 0},   {"Tot.qtà", 900, 0},    {"Reso Qtà", 1000, 0},
        {"Sosp.Prec.", 0, 0},  {"Sosp.Att.", 0, 0},      {"Incasso", 0, 0},    {"Cliente", 1440, 0},   {"Fornitore", 1440, 0}};
    for (const auto& [header, width, alignment] : columns) list.addColumn(QString::fromUtf8(header), width, alignment);
}

// Replaces the list with the rows of one order. The step runs each body and returns true to go on
// or false to stop; without a step the bodies run directly and an exception reaches the caller.
// After a stop the list receives the rows completed so far.
void loadVanSaleRows(ListModel& list, const QString& customerCode, qint32 order, const LoaderStep& step) {
    const LoaderStep run = step ? step : LoaderStep([](const std::function<void()>& body) {
        body();
        return true;
    });
    std::vector<ListItem> rows;
    const auto finish = [&] {
        list.search.ListaSalvata = false;
        list.setItems(std::move(rows));
        list.select(0);
    };
    struct OrderRow {
        QString id, barcode, unit, packing, supplier, customer, state;
        QVariant price, packages, total;
    };
    // The order rows are copied out first, so the query on the till database is finished before
    // the per-row lookups in the other database and in the customer and supplier tables begin.
    std::vector<OrderRow> read;
    if (!run([&] {
            QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT ID, BarCode, Prezzo, NumColli, Qta, um, TipologiaImballo, CodFornitore, "
                                                            "CodCliente, Stato FROM OrdiniInviati WHERE NumOrdine = ? ORDER BY rowid"),
                                             {order});
            while (q.next())
                read.push_back({ram::text(q.value(0)), ram::text(q.value(1)), ram::text(q.value(5)), ram::text(q.value(6)), ram::text(q.value(7)),
                                q.value(8).isNull() ? QString() : CercaCodCliente(ram::int32(q.value(8))), ram::text(q.value(9)), q.value(2),
                                q.value(3), q.value(4)});
        }))
        return finish();
    for (const OrderRow& o : read) {
        // Stays empty when no stock row has this barcode; where several share it, the one with the
        // lowest rowid gives the description.
        QString description;
        if (!run([&] {
                QSqlQuery m = DbBar.query(QStringLiteral("SELECT Descrizione FROM Magazzino WHERE BarCode = ? ORDER BY rowid LIMIT 1"), {o.barcode});
                if (m.next()) description = ram::text(m.value(0));
            }))
            return finish();
        ListItem item;
        item.Text = o.id;
        item.setSubItems(1, description);
        item.setSubItems(2, o.barcode);
        item.setSubItems(3, QString());
        // A null price leaves the cell empty, which keeps it distinct from a price of zero.
        item.setSubItems(4, o.price.isNull() ? QString() : amountRegionalText(centsFromStored(o.price)));
        const double packages = ram::number(o.packages);
        const double total = ram::number(o.total);
        item.setSubItems(5, regionalNumberText(packages));
        // A row without packages has no quantity per package: the step fails and is asked
        // about; ended there, the loader keeps the row as far as it was filled.
        if (!run([&] {
                // Thrown by hand because dividing doubles by zero raises no exception and would
                // put an infinity or NaN in the cell. With a total of 24 in 4 packages the cell
                // gets 6.
                if (packages == 0) throw AppError(11, QStringLiteral("Division by zero"));
                item.setSubItems(6, regionalNumberText(total / packages));
            })) {
            rows.push_back(std::move(item));
            return finish();
        }
        item.setSubItems(7, regionalNumberText(total));
        item.setSubItems(8, o.unit);
        item.setSubItems(9, o.packing);
        item.setSubItems(10, o.supplier);
        item.setSubItems(11, customerCode);
        const QString state = storedExactly(o.state);  // an older row's station word read as its keyword
        // Any state containing MAGAZZINO, in whatever case, is reduced to that one word; the
        // others go through shownKind, which counted() undoes with storedExactly before comparing.
        item.setSubItems(12, state.toUpper().contains(QLatin1String("MAGAZZINO")) ? QStringLiteral("MAGAZZINO") : shownKind(state));
        // Cells 13 to 17 are total quantity, returned quantity, previous balance, current balance
        // and takings. The order query has no values for them, so they start at 0.
        for (int k = 13; k <= 17; ++k) item.setSubItems(k, QStringLiteral("0"));
        item.setSubItems(18, o.customer);
        bool ok = false;
        const qint32 supplier = o.supplier.trimmed().toInt(&ok);
        // A supplier code that is empty or not a whole number leaves the name empty instead of
        // looking up 0.
        item.setSubItems(19, ok ? CercaCodFornitore(supplier) : QString());
        rows.push_back(std::move(item));
    }
    finish();
}

void sortVanSaleRows(ListModel& list) {
    // Each place takes the first customer of the rows after it that comes before its own, the two
    // rows changing places (rows of one customer overtaken by another's come out turned).
    std::vector<ListItem> rows = list.items();
    // Writing j + 1 < size rather than j < size - 1 keeps an empty list from wrapping the unsigned
    // size. Traced on customers B1, B2, A: A changes places with B1, giving A, B2, B1, so rows of
    // one customer may lose their loaded order.
    for (size_t j = 0; j + 1 < rows.size(); ++j)
        for (size_t k = j + 1; k < rows.size(); ++k)
            if (QString::compare(rows[k].SubItems(kCustomer), rows[j].SubItems(kCustomer), Qt::CaseSensitive) < 0) {
                // The bound is inclusive: cell 0, the row's Text, has to travel with its nineteen
                // sub-items or the movement id would end up on another row.
                for (int c = 0; c <= kSubItems; ++c) {
                    const QString moved = rows[j].cell(c);
                    rows[j].setCell(c, rows[k].cell(c));
                    rows[k].setCell(c, moved);
                }
            }
    list.setItems(std::move(rows));
}

// Dereferencing is sound here because without a step the other overload never returns an empty
// result: a number that can't be read throws instead.
VanSaleTotals vanSaleTotals(const ListModel& rows) { return *vanSaleTotals(rows, {}); }

// Adds up the counted rows by unit. An empty result means that the step ended the work, and no
// partial sums are handed out.
std::optional<VanSaleTotals> vanSaleTotals(const ListModel& rows, const LoaderStep& step) {
    const LoaderStep run = step ? step : LoaderStep([](const std::function<void()>& body) {
        body();
        return true;
    });
    VanSaleTotals t;
    for (const ListItem& r : rows.items()) {
        if (!counted(r)) continue;
        double total = 0, packages = 0;
        // Both bodies assign to locals and the sums are touched only afterwards, so a step that
        // runs a body again can't count a row twice.
        if (!run([&] { total = readRegionalNumber(r.SubItems(kTotal)); })) return std::nullopt;
        if (!run([&] { packages = readRegionalNumber(r.SubItems(kPackages)); })) return std::nullopt;
        const QString unit = unitKeywordOf(r.SubItems(kUnit));
        if (unit == QLatin1String("PZ")) {
            t.pieces += total;
            t.piecePackages += packages;
        } else if (unit == QLatin1String("KG")) {
            t.kilograms += total;
            t.kilogramPackages += packages;
        } else if (unit == QLatin1String("LT")) {
            t.litres += total;
            t.litrePackages += packages;
        }
        // Packages of a row whose unit is none of the three still enter the overall count, so this
        // figure can exceed the sum of the three package counts.
        t.packages += packages;
        // A price cell that isn't a number is skipped without asking the step; the row's
        // quantities have already been counted.
        if (isRegionalNumber(r.SubItems(kPrice))) t.euro += readRegionalAmount(r.SubItems(kPrice));
    }
    return t;
}

// Builds two fixed cells, then a pair for each unit with a positive total, so the result has 2 to
// 8 cells. With 12 packages in all and only 30 kg in 5 of them measured, the cells are the euro
// total, Totale Colli 12, Totale Kg 30 and Colli 5.
QStringList vanSaleFooter(const VanSaleTotals& t) {
    const auto cell = [](const char* label, const QString& value) { return Traduci(QString::fromUtf8(label)) + QStringLiteral(": ") + value; };
    QStringList cells{cell("Totale Euro", amountText(t.euro, false)), cell("Totale Colli", regionalNumberText(t.packages))};
    const std::tuple<const char*, double, double> units[] = {
        {"Totale Kg", t.kilograms, t.kilogramPackages}, {"Totale Pz", t.pieces, t.piecePackages}, {"Totale Lt", t.litres, t.litrePackages}};
    for (const auto& [label, total, packages] : units) {
        if (total <= 0) continue;
        cells << cell(label, regionalNumberText(total)) << cell("Colli", regionalNumberText(packages));
    }
    return cells;
}

// Returns a message when the customer or the order isn't found. An empty result means only that
// there is nothing to tell: it comes back after a finished print, but also when the step or a
// print error ended the work.
std::optional<QString> printVanSaleDocument(const ListModel& rows, qint32 customer, qint32 order, const LoaderStep& step) {
    QSqlQuery c = DbPuntoCassa.query(QStringLiteral("SELECT Ragione_Sociale, Indirizzo, Citta, P_IVA FROM Clienti WHERE Codice = ?"), {customer});
    if (!c.next()) return QStringLiteral("Il cliente non Selezionato o non trovato in archivio");
    QSqlQuery o = DbPuntoCassa.query(QStringLiteral("SELECT Note, DataConsegna FROM ListaOrdini WHERE NumOrdine = ? ORDER BY rowid LIMIT 1"), {order});
    if (!o.next()) return QStringLiteral("L'ordine cliente non è stato Selezionato o non trovato in archivio");
    const QString note = ram::text(o.value(0));
    const QDateTime delivery = platform::dateTimeValue(o.value(1));
    // Every counted row is read before a page starts.
    const std::optional<VanSaleTotals> sums = vanSaleTotals(rows, step);
    if (!sums) return std::nullopt;
    const VanSaleTotals& totals = *sums;
    const QDateTime now = platform::now();

    newPrintArray();
    RigaStampa& head = VetStampa()[0];
    // Depends on the column order of the customer query: name, address, town and VAT number go to
    // cells 1 to 4. Text cells are filled from 1 and a "*" follows the last one used.
    for (int k = 0; k < 4; ++k) head.Testo[k + 1] = ram::text(c.value(k));
    head.Testo[5] = printWord("Ordine Cliente in evasione N°:") + QString::number(order) + QStringLiteral("     ") +
                    Traduci(QStringLiteral("DOCUMENTO DI TRASPORTO PER TENTATA VENDITA"));
    head.Testo[6] = printWord("Stampato:") + DataInLettere(now.date()) + QLatin1Char(' ') + printWord("Ora:") +
                    now.time().toString(QStringLiteral("HH:mm:ss")) + QString(30, u' ') + printWord("Consegna:") + dateInWords(delivery);
    head.Testo[7] = QStringLiteral("*");
    // The fourteen columns fitted to the portrait body (191 mm).
    const std::tuple<const char*, int, int> columns[] = {
        {"Id Mov.", 9, 1},     {"Descrizione", 46, 0}, {"N.Doc.", 9, 2},       {"N.Colli", 9, 2},       {"Qtà", 9, 2},
        {"Totale", 10, 2},     {"U.M.", 7, 1},         {" Tot.Qtà", 12, 0},    {"Reso", 10, 0},         {"Sosp.Prec.", 14, 0},
        {"Sospeso Att.", 14, 0}, {"Incasso", 14, 0},   {"Altri Ordini", 18, 0}, {"Data Forn.", 10, 0}};
    RigaStampa& titles = VetStampa()[1];
    int k = 1;
    for (const auto& [title, width, alignment] : columns) {
        titles.Testo[k] = QString::fromUtf8(title).startsWith(u' ') ? QStringLiteral(" ") + Traduci(QString::fromUtf8(title))
                                                                    : Traduci(QString::fromUtf8(title));
        titles.Larghezza[k] = static_cast<qint16>(width);
        titles.Allineamento[k] = static_cast<qint16>(alignment);
        ++k;
    }
    titles.Testo[k] = QStringLiteral("*");

    SetStampaDefault(1, false);
    // The print setup reports failure through the shared NumeroErrore, so it has to be looked at
    // before the first body line goes out.
    if (NumeroErrore > 0) return std::nullopt;
    RigaStampa& body = VetStampa()[2];
    // Fills only cell 2, and the two calls closing a group fill nothing, so these lines count on
    // the body row being empty again after each StampaRigaCorpo.
    const auto heading = [&](const QString& name) {
        body.Testo[2] = name;
        StampaRigaCorpo(0);
    };
    const QString dots28(28, u'.');
    // List items are numbered from 1, hence the count check. An empty list prints one heading
    // without a name and no rows.
    QString current = rows.count() > 0 ? rows.item(1).SubItems(kCustomer) : QString();
    heading(current);
    // Prints the rows whatever their state, including those that counted() keeps out of the footer
    // totals, so the printed lines may add up to more than the footer.
    for (const ListItem& r : rows.items()) {
        if (r.SubItems(kCustomer) != current) {
            StampaRigaCorpo(0);  // the group's close
            StampaRigaCorpo(0);
            current = r.SubItems(kCustomer);
            heading(current);
        }
        body.Testo[1] = r.Text;
        body.Testo[2] = r.SubItems(kDescription);
        body.Testo[3] = QStringLiteral("........");
        body.Testo[4] = r.SubItems(kPackages);
        body.Testo[5] = r.SubItems(kPerPackage);
        body.Testo[6] = r.SubItems(kTotal);
        body.Testo[7] = r.SubItems(kUnit);
        body.Testo[8] = QString(91, u'.');
        for (int cell = 9; cell <= 14; ++cell) body.Testo[cell] = dots28;
        StampaRigaCorpo(0);
    }
    const PaginaA4State& page = PaginaA4();
    StampaCampo(Traduci(QStringLiteral("Targa:")) + QStringLiteral("________") + QString(15, u' ') + printWord("Km Inizio:") +
                    QStringLiteral("_________") + QString(15, u' ') + printWord("Km fine:") + QStringLiteral("_________"),
                static_cast<qint16>(page.Destra - 150), static_cast<qint16>(page.Alto - 10), 0, 0);
    const QString signature = Traduci(QStringLiteral("Firma"));
    StampaCampo(QString(22, u' ') + signature + QStringLiteral(" _____________") + QString(40, u' ') + signature +
                    QStringLiteral(" ____________"),
                20, static_cast<qint16>(page.Basso + 2), 0, 0);
    if (!note.isEmpty()) StampaCampo(note, 50, static_cast<qint16>(page.Basso + 7), 0, 0);
    const QStringList footer = vanSaleFooter(totals);
    RigaStampa& foot = VetStampa()[3];
    for (int cell = 1; cell <= footer.size(); ++cell) foot.Testo[cell] = footer[cell - 1];
    // The end mark follows the last cell actually built: with four footer cells it goes to cell 5.
    foot.Testo[footer.size() + 1] = QStringLiteral("*");
    StampaPiedeDocumento(true, 0);
    return std::nullopt;
}

// Accepts 1 to 10 characters, spaces included, since nothing is trimmed. registerVanSale doesn't
// repeat this test, so the caller has to make it beforehand.
bool documentNumberAccepted(const QString& number) { return !number.isEmpty() && number.size() <= kDocumentKey; }

// Books the statement line, the customer's balance, the returned stock and the delivery of the
// order together. Returns a message if the order is no longer open, before anything has been
// written, and an empty result once committed.
std::optional<QString> registerVanSale(const VanSaleRegistration& r) {
    platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, QStringLiteral("bar")}});
    // Checks first: the order must still be open (a second registration finds it archived).
    if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM ListaOrdini WHERE NumOrdine = ?"), {r.order}).toInt() == 0)
        return QStringLiteral("L'ordine cliente non è stato Selezionato o non trovato in archivio");
    if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM TipoDiSpesaFissa WHERE Descrizione = ?"), {r.customerName}).toInt() == 0)
        uow.exec(QStringLiteral("INSERT INTO TipoDiSpesaFissa (Descrizione) VALUES (?)"), {r.customerName});
    const QDateTime today(platform::now().date(), QTime(0, 0));
    // These nine values serve both statements below, so their order has to match both column
    // lists. The statement id takes the first six characters while NumFattura keeps the whole
    // number: DDT0012345 gives DDT001 and DDT0012345.
    const QVariantList values{r.documentNumber.left(6), today, today, QVariant::fromValue(r.amount), QStringLiteral("Mov.Agente"),
                              r.customerName.left(20), QString::number(r.customerCode), true, r.documentNumber};
    const int updated = uow.exec(QStringLiteral("UPDATE EstrattoConto SET IDEstratto = ?, DataMovimento = ?, DataScadenza = ?, Importo = ?, "
                                                "Descrizione = ?, TipoOperazione = ?, CodCollCliFor = ?, flag = ?, NumFattura = ? "
                                                "WHERE NumFattura = ?"),
                                 values + QVariantList{r.documentNumber});
    // Inserts only when no line carries this document number; otherwise the update has already
    // rewritten the existing line, and no second one is added.
    if (updated == 0)
        uow.exec(QStringLiteral("INSERT INTO EstrattoConto (IDEstratto, DataMovimento, DataScadenza, Importo, Descrizione, TipoOperazione, "
                                "CodCollCliFor, flag, NumFattura) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values);
    // The balance replaces the stored one and isn't added to it, so the caller passes the final
    // figure.
    uow.exec(QStringLiteral("UPDATE Clienti SET Sospeso = ? WHERE Codice = ?"), {QVariant::fromValue(r.balance), r.customerCode});
    // Adds to stock, a null quantity counting as 0: 10 on hand and 3 in the row give 13. Only the
    // lowest rowid with the barcode is changed, and a barcode not in stock changes nothing and
    // raises no error.
    for (const VanSaleRegistration::Row& row : r.rows)
        uow.exec(QStringLiteral("UPDATE bar.Magazzino SET Quantità = COALESCE(Quantità, 0) + ? "
                                "WHERE rowid = (SELECT rowid FROM bar.Magazzino WHERE BarCode = ? ORDER BY rowid LIMIT 1)"),
                 {row.quantity, row.barcode});
    deliverOrder(uow, r.order);
    const qint32 code = r.customerCode;
    const Currency balance = r.balance;
    // The customer table in memory follows only after the commit, so a failed registration can't
    // leave it showing a balance the database doesn't hold. The code and balance are captured by
    // value, and the search starts at element 1.
    uow.afterCommit([code, balance] {
        for (size_t i = 1; i < ClientiRam().size(); ++i)
            if (ClientiRam()[i].Codice == code) ClientiRam()[i].Sospeso = balance;
    });
    uow.commit();
    return std::nullopt;
}

}  // namespace customerorders
