/*
 * Reads the order tables of the till database into the lists of an order desk, sums the rows shown
 * and fills the print array of an open order. In a list, column 0 is the item's Text and column k
 * its sub-item k, so the column definitions and the numbers given to setSubItems have to change
 * together. Loaders collect their rows in a local vector and hand it to setItems in one go.
 * deskTotals reads back, as regional text, the cells loadOrderRows wrote, and its result is what
 * quantityFrameWidth and openOrderPrintArray take.
 */
#include "trade/customerorders/deskdata.h"

#include "core/base/datetext.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/settings/zoridini.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "masterdata/ramtables.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "printing/printarray.h"
#include "trade/ordersending/sendingdata.h"

#include <QHash>
#include <cmath>

using platform::Currency;

namespace customerorders {

namespace {

// The customer lists count their rows in 16 bits.
constexpr int kMaxCustomerRows = 32767;

QString dateText(const QVariant& v) {
    const QDateTime d = platform::dateTimeValue(v);
    return d.isValid() ? regionalShortDate(d.date()) : QString();
}

// A null leaves the cell empty, so it can be told from a stored 0.
QString numberText(const QVariant& v) { return v.isNull() ? QString() : regionalNumberText(ram::number(v)); }
QString moneyText(const QVariant& v) { return v.isNull() ? QString() : amountRegionalText(centsFromStored(v)); }

// A supplier or customer code held as text or number; nothing when it is no whole number.
std::optional<qint32> codeOf(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    // Text and numbers go the same way, through trimmed text read as a double, so " 12 " and
    // "12.0" both give 12. Empty text fails the reading and gives nothing.
    const double d = ram::text(v).trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return static_cast<qint32>(d);
}

QString supplierName(const QVariant& code) {
    const auto c = codeOf(code);
    // Positions in the RAM tables count as found from 1 upwards; 0 stands for no supplier and must
    // not be used as an index.
    const int at = c ? CercaCodFornitoreRam(*c) : 0;
    return at > 0 ? VettoreFornitori()[at].Descrizione : QString();
}

void addColumns(ListModel& list, std::initializer_list<std::tuple<const char*, int, int>> columns) {
    // Cleared first, so defining the columns a second time does not double them.
    list.clearColumns();
    for (const auto& [header, width, alignment] : columns) list.addColumn(QString::fromUtf8(header), width, alignment);
}

QString reference(const QStringList& numbers) { return ordersending::orderReference(numbers); }

// Text colour of a rows-list row by its stored state.
WinColor stateColour(const QString& state) {
    // The lowest byte is red and the highest of the three is blue, the reverse of the usual web
    // notation.
    const WinColor red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000, black = 0;
    // These comparisons need the stored keyword, not the word shown to the user, so loadOrderRows
    // passes the state through storedExactly first. A state that matches none of them comes out
    // red.
    if (state == parolaChiave(QStringLiteral("In carico"))) return black;
    if (state == parolaChiave(QStringLiteral("Evaso")) || state == parolaChiave(QStringLiteral("Stornato"))) return green;
    if (state == parolaChiave(QStringLiteral("Da Magazzino"))) return blue;
    return red;
}

}  // namespace

// ---- columns ------------------------------------------------------------------------------------

void defineActiveOrderColumns(ListModel& list) {
    addColumns(list, {{"Cod. Cliente", 0, 0}, {"Ragione Sociale", 7000, 0}, {"Indirizzo", 0, 0}, {"Città", 0, 0}, {"Telefono", 0, 0},
                      {"Num.Ord.", 1440, 0}, {"Num.Doc.", 1440, 0}, {"Sospeso Prec.", 1440, 0}, {"Sospeso Att.", 1440, 0},
                      {"Ordine", 1440, 0}});
}

void defineSupplierOrderColumns(ListModel& list, bool sent) {
    addColumns(list, {{"Codice Fornitore", 0, 0}, {"Nome Fornitore", 5000, 0}, {"Stato", 0, 0}, {"Rif.Ordine", 1440, 0}, {"Mail", 1440, 0}});
    if (sent) list.addColumn(QStringLiteral("N.Ord.For."), 1440, 0);
}

void defineSavedOrderColumns(ListModel& list) {
    addColumns(list, {{"Ord.", 950, 0}, {"Cliente", 2000, 2}, {"Nome Ordine", 0, 1}, {"Ordine", 1150, 2}, {"Consegna", 1450, 2},
                      {"Invio", 1150, 2}, {"Stato", 1300, 2}, {"Note", 1200, 0}, {"CodCliente", 1440, 0}});
}

void defineOrderRowColumns(ListModel& list) {
    // deskTotals addresses columns 7 to 11 by number, and loadOrderRows puts the record's ID into
    // column 14 whatever its heading says. A column inserted in the middle shifts both.
    addColumns(list, {{"Ord.Cli.", 850, 0}, {"Ord.For", 850, 0}, {"Data", 1440, 0}, {"Ora", 1440, 0}, {"Barcode", 0, 0},
                      {"Descrizione", 3500, 0}, {"Matricola", 1440, 0}, {"Qtà", 800, 0}, {"UM", 600, 2}, {"Colli", 600, 2},
                      {"Prezzo", 850, 2}, {"Costo", 500, 1}, {"Fornitore", 1500, 0}, {"Cliente", 1440, 0},
                      {"Cod. Prod.Forn.", 0, 0}, {"Stato", 1000, 0}, {"Imballo", 0, 0}, {"Note", 1650, 0}, {"Id Mag.", 0, 0},
                      {"Id Agente", 0, 0}});
}

QDate rangeStart(const QDate& today) { return QDate(today.year(), today.month(), 1); }

// ---- the five lists -----------------------------------------------------------------------------

void loadActiveCustomerOrders(ListModel& list) {
    std::vector<ListItem> rows;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral(
        "SELECT o.NumOrdine, o.CodCliente, o.DataOrdine FROM ListaOrdini o "
        "WHERE EXISTS (SELECT 1 FROM OrdiniInviati r WHERE r.NumOrdine = o.NumOrdine) ORDER BY o.NumOrdine DESC"));
    while (q.next() && static_cast<int>(rows.size()) < kMaxCustomerRows) {
        const qint32 customer = ram::int32(q.value(1));
        const QString name = CercaCodCliente(customer);
        // An order whose customer has no name is left out and does not count towards the row
        // limit.
        if (name.isEmpty()) continue;
        ListItem item;
        item.Text = QString::number(customer);
        item.setSubItems(1, name);
        // The address comes from a second lookup, in the RAM table. When that finds nothing the
        // row stays, with its address and telephone cells unset.
        const int at = customer >= 0 ? CercaCodClienteRam(customer) : 0;
        if (at > 0) {
            const RecordClienteRam& c = ClientiRam()[at];
            item.setSubItems(2, c.Indirizzo);
            item.setSubItems(3, c.Citta);
            item.setSubItems(4, c.Telefono);
        }
        item.setSubItems(5, QString::number(ram::int32(q.value(0))));
        item.setSubItems(9, dateText(q.value(2)));
        rows.push_back(std::move(item));
    }
    list.search.ListaSalvata = false;
    list.setItems(std::move(rows));
}

void loadSuppliersToSend(ListModel& list) {
    // The unsent rows by supplier code, in the order of the code as text; a group's first row
    // gives its row of the list.
    struct Group {
        QString code;
        qint32 number;
        QString name, firstOrder;
    };
    std::vector<Group> groups;
    {
        // The cast makes rows with the same code stand next to each other, which the loop needs,
        // as it finds a new group by comparing with the previous row. Ordering by rowid next makes
        // the first row of a group the one with the lowest rowid.
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral(
            "SELECT CAST(CodFornitore AS TEXT), NumOrdine FROM OrdiniInviati WHERE NumOrdineFornitore = 0 OR NumOrdineFornitore IS NULL "
            "ORDER BY CAST(CodFornitore AS TEXT), rowid"));
        QString current;
        bool first = true;
        while (q.next()) {
            const QString code = ram::text(q.value(0));
            if (!first && code == current) continue;
            first = false;
            // Set before the name is tested, so the remaining rows of a supplier without a name
            // are passed over without another lookup.
            current = code;
            const auto c = codeOf(code);
            const QString name = c ? CercaCodFornitore(*c) : QString();
            // A code that is no number ends here too, as its name is empty. Past this line c holds
            // a value, and *c may be read.
            if (name.trimmed().isEmpty()) continue;
            groups.push_back({code, *c, name, ram::text(q.value(1))});
        }
    }
    // Every row of those suppliers, sent or not, in one query: each group's reference text.
    QHash<qint32, QStringList> ordersOf;
    if (!groups.empty()) {
        // The codes travel as one JSON array in a single bound parameter, [3,12] for suppliers 3
        // and 12, so the statement stays the same for any number of suppliers.
        QByteArray codes = "[";
        for (const Group& g : groups) {
            if (codes.size() > 1) codes += ',';
            codes += QByteArray::number(g.number);
        }
        codes += ']';
        QSqlQuery r = DbPuntoCassa.query(QStringLiteral("SELECT CodFornitore, NumOrdine FROM OrdiniInviati "
                                                        "WHERE CodFornitore IN (SELECT value FROM json_each(?)) ORDER BY rowid"),
                                         {QString::fromLatin1(codes)});
        while (r.next()) ordersOf[ram::int32(r.value(0))] << ram::text(r.value(1));
    }
    std::vector<ListItem> rows;
    for (const Group& g : groups) {
        ListItem item;
        item.Text = g.code;
        item.setSubItems(1, g.name);
        item.setSubItems(2, g.firstOrder);
        // Built from all the supplier's rows, while sub-item 2 holds just the order number of its
        // first unsent row.
        item.setSubItems(3, reference(ordersOf.value(g.number)));
        item.setSubItems(4, QString());
        rows.push_back(std::move(item));
    }
    list.search.ListaSalvata = false;
    list.setItems(std::move(rows));
}

void loadSentSupplierOrders(ListModel& list) {
    std::vector<ListItem> rows;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT NumOrdineProd, CodFornitore, DataOrdine FROM OrdiniProduzione ORDER BY rowid"));
    while (q.next()) {
        const auto c = codeOf(q.value(1));
        // Unlike in loadSuppliersToSend, a supplier that is not found keeps its row here, with
        // name and mail empty.
        const int at = c ? CercaCodFornitoreRam(*c) : 0;
        ListItem item;
        item.Text = ram::text(q.value(0));
        item.setSubItems(1, at > 0 ? VettoreFornitori()[at].Descrizione : QString());
        item.setSubItems(2, dateText(q.value(2)));
        item.setSubItems(3, at > 0 ? VettoreFornitori()[at].Mail : QString());
        item.setSubItems(4, QString());
        item.setSubItems(5, QString());
        rows.push_back(std::move(item));
    }
    list.search.ListaSalvata = false;
    list.setItems(std::move(rows));
}

namespace {
// A half-open range: it ends at midnight after the last day, to be compared with "<". From 1 to 31
// March, a movement at 18:30 on the 31st is inside and one at 00:00 on 1 April is not.
QVariantList dayRange(const QDate& from, const QDate& to) { return {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))}; }
}  // namespace

void loadCustomerHistory(ListModel& list, const QDate& from, const QDate& to) {
    std::vector<ListItem> rows;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral(
        "SELECT NumOrdine, CodCliente, nomeordine, DataOrdine, DataConsegna, DataInvio, Stato, Note FROM StoricoListaOrdini "
        "WHERE DataOrdine >= ? AND DataOrdine < ? ORDER BY DataOrdine DESC"), dayRange(from, to));
    while (q.next() && static_cast<int>(rows.size()) < kMaxCustomerRows) {
        ListItem item;
        item.Text = ram::text(q.value(0));
        item.setSubItems(1, q.value(1).isNull() ? QString() : CercaCodCliente(ram::int32(q.value(1))));
        item.setSubItems(2, ram::text(q.value(2)));
        item.setSubItems(3, dateText(q.value(3)));
        item.setSubItems(4, dateText(q.value(4)));
        item.setSubItems(5, dateText(q.value(5)));
        item.setSubItems(6, ram::text(q.value(6)));
        item.setSubItems(7, ram::text(q.value(7)));
        // The code as stored stays available here even when no name was found for it.
        item.setSubItems(8, ram::text(q.value(1)));
        rows.push_back(std::move(item));
    }
    list.search.ListaSalvata = false;
    list.setItems(std::move(rows));
}

void loadSupplierHistory(ListModel& list, const QDate& from, const QDate& to) {
    struct Group {
        QString state;
        QVariant supplier;
        QStringList orders;
    };
    std::vector<std::pair<qint32, Group>> groups;
    // Maps a supplier order number to its position in groups. Positions are kept instead of
    // pointers because push_back may move the elements.
    QHash<qint32, size_t> at;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral(
        "SELECT NumOrdineFornitore, Stato, CodFornitore, NumOrdine FROM StoricoOrdiniInviati "
        "WHERE DataMovimento >= ? AND DataMovimento < ? AND NumOrdineFornitore > 0 ORDER BY rowid"), dayRange(from, to));
    while (q.next()) {
        const qint32 number = ram::int32(q.value(0));
        auto it = at.constFind(number);
        if (it == at.cend()) {
            // The size before push_back is the position the new group will get. State and supplier
            // come from the group's first row; later rows add their order number. Rows of orders
            // 8, 5, 8 therefore give two groups, 8 with two numbers and then 5.
            it = at.insert(number, groups.size());
            groups.push_back({number, Group{ram::text(q.value(1)), q.value(2), {}}});
        }
        groups[*it].second.orders << ram::text(q.value(3));
    }
    std::vector<ListItem> rows;
    for (const auto& [number, g] : groups) {
        ListItem item;
        item.Text = QString::number(number);
        item.setSubItems(1, supplierName(g.supplier));
        item.setSubItems(2, shownKind(g.state));  // the state in the station's words
        item.setSubItems(3, reference(g.orders));
        item.setSubItems(4, QString());
        rows.push_back(std::move(item));
    }
    list.search.ListaSalvata = false;
    list.setItems(std::move(rows));
}

// ---- the rows of an order -----------------------------------------------------------------------

void loadOrderRows(ListModel& list, const RowSelection& s, bool savedForm) {
    // Emptied first: a selection that cannot be read leaves no rows of the order shown before.
    list.search.ListaSalvata = false;
    list.setItems({});
    QString where;
    QVariantList params;
    // A customer order takes precedence. Without one, numOrdineFornitore chooses: -1 the rows not
    // yet sent (0 or null), 0 all sent rows, another value that one supplier order.
    if (s.numOrdine > 0) {
        where = QStringLiteral("NumOrdine = ?");
        params << s.numOrdine;
    } else if (s.numOrdineFornitore == -1) {
        where = QStringLiteral("COALESCE(NumOrdineFornitore, 0) = 0");
    } else if (s.numOrdineFornitore == 0) {
        where = QStringLiteral("NumOrdineFornitore > 0");
    } else {
        where = QStringLiteral("NumOrdineFornitore = ?");
        params << s.numOrdineFornitore;
    }
    if (s.codFornitore > 0) {
        where += QStringLiteral(" AND CodFornitore = ?");
        params << s.codFornitore;
    }
    // Narrows a customer order to one supplier order; -1 and 0 have no effect beside a customer
    // order. Values are appended in the order of their question marks: customer order 12, supplier
    // 5 and supplier order 3 bind 12, 5, 3.
    if (s.numOrdineFornitore > 0 && s.numOrdine > 0) {
        where += QStringLiteral(" AND NumOrdineFornitore = ?");
        params << s.numOrdineFornitore;
    }
    // History and current rows are read with the same column list, so both tables must have all
    // the columns named below.
    const QString table = s.storico ? QStringLiteral("StoricoOrdiniInviati") : QStringLiteral("OrdiniInviati");
    QSqlQuery q = DbPuntoCassa.query(
        QStringLiteral("SELECT ID, NumOrdine, NumOrdineFornitore, DataMovimento, OraMovimento, BarCode, Matricola, Qta, um, NumColli, "
                       "Prezzo, Costo, CodFornitore, CodCliente, Stato, TipologiaImballo, Note, IdMagazzino, IdAgente FROM %1 "
                       "WHERE %2 ORDER BY rowid").arg(table, where),
        params);
    std::vector<ListItem> rows;
    while (q.next()) {
        ListItem item;
        item.Text = ram::text(q.value(1));
        item.setSubItems(1, ram::text(q.value(2)));
        const QDateTime day = platform::dateTimeValue(q.value(3));
        const QString time = ram::text(q.value(4));
        // The saved form shows the regional date and the time as stored; the other form shortens
        // them to dd/MM/yy and HH:mm.
        if (savedForm) {
            item.setSubItems(2, day.isValid() ? regionalShortDate(day.date()) : QString());
            item.setSubItems(3, time);
        } else {
            item.setSubItems(2, day.isValid() ? day.date().toString(QStringLiteral("dd/MM/yy")) : QString());
            QString shown;
            try {
                // A time that cannot be read may throw; the handler swallows that, so the row
                // still appears, with an empty time cell, and the rest of the list loads.
                if (!time.trimmed().isEmpty()) shown = readTimeOfDay(time).toString(QStringLiteral("HH:mm"));
            } catch (...) {
            }
            item.setSubItems(3, shown);
        }
        const QString barcode = ram::text(q.value(5));
        item.setSubItems(4, barcode);
        // An unknown barcode leaves the description empty and the row in place.
        const int product = barcode.isEmpty() ? 0 : cercacampoprodotti(barcode, 0);
        item.setSubItems(5, product > 0 ? ProdottiRam()[product].Descrizione : QString());
        item.setSubItems(6, ram::text(q.value(6)));
        item.setSubItems(7, numberText(q.value(7)));
        item.setSubItems(8, ram::text(q.value(8)));
        item.setSubItems(9, numberText(q.value(9)));
        item.setSubItems(10, moneyText(q.value(10)));
        item.setSubItems(11, moneyText(q.value(11)));
        item.setSubItems(12, supplierName(q.value(12)));
        const auto customer = codeOf(q.value(13));
        const int c = customer && *customer > 0 ? CercaCodClienteRam(*customer) : 0;
        item.setSubItems(13, c > 0 ? ClientiRam()[c].Ragione_Sociale : QString());
        item.setSubItems(14, ram::text(q.value(0)));
        const QString state = storedExactly(ram::text(q.value(14)));  // an older row's station word read as its keyword
        // A state that contains MAGAZZINO in any letter case shows that word alone. The colour
        // below is still chosen from the whole state.
        item.setSubItems(15, state.toUpper().contains(QLatin1String("MAGAZZINO")) ? QStringLiteral("MAGAZZINO") : shownKind(state));
        item.setSubItems(16, ram::text(q.value(15)));
        item.setSubItems(17, ram::text(q.value(16)));
        item.setSubItems(18, ram::text(q.value(17)));
        item.setSubItems(19, QString::number(ram::int32(q.value(18))));
        const WinColor colour = stateColour(state);
        // The first cell and the agent's cell 19 keep their own colour.
        for (int k = 1; k <= 18; ++k) item.cellForeColor[k] = colour;
        rows.push_back(std::move(item));
    }
    list.search.ListaSalvata = false;
    list.setItems(std::move(rows));
    // Rows are counted from 1, as the loop in deskTotals shows, so 0 is no row's number.
    list.select(0);
}

// ---- totals -------------------------------------------------------------------------------------

DeskTotals deskTotals(ListModel& rows) {
    DeskTotals t;
    // Column numbers as set by defineOrderRowColumns.
    constexpr int qty = 7, unit = 8, colli = 9, price = 10, cost = 11;
    for (int i = 1; i <= rows.count(); ++i) {
        ListItem& r = rows.item(i);
        // Changes the list itself: a cell that is no regional number is overwritten with 0 before
        // it is read, so one bad cell does not disturb the sums. The call to changed() after the
        // loop follows from this.
        for (int k : {qty, colli, price, cost})
            if (!isRegionalNumber(r.SubItems(k))) r.setSubItems(k, QStringLiteral("0"));
        const double q = readRegionalNumber(r.SubItems(qty));
        const double p = readRegionalNumber(r.SubItems(colli));
        const QString u = unitKeywordOf(r.SubItems(unit));
        if (u == QLatin1String("PZ")) {
            t.pieces += q;
            t.piecePackages += p;
        } else if (u == QLatin1String("KG") || u == QLatin1String("GR")) {
            // Grams are counted as kilograms, 500 GR as 0.5, so both units share one total.
            t.kilograms += u == QLatin1String("GR") ? q / 1000 : q;
            t.kilogramPackages += p;
        } else if (u == QLatin1String("LT")) {
            t.litres += q;
            t.litrePackages += p;
        }
        // Counts the packages of every row, including units that none of the branches above knows,
        // so it can exceed the sum of the three package totals.
        t.packages += p;
        // The price cell already holds the amount of the row and is added as it stands, while the
        // cost is multiplied. A row of 3 pieces with price 30.00 and cost 6.00 adds 30.00 to the
        // sale and 18.00 to the cost.
        t.sale += readRegionalAmount(r.SubItems(price));
        t.cost += readRegionalAmount(r.SubItems(cost)) * q;  // a row holds its unit cost, beside its amount
    }
    rows.changed();
    return t;
}

int quantityFrameWidth(const DeskTotals& t) {
    // Tested from the widest frame down, so litres decide when a desk shows litres and kilograms
    // together. Pieces do not influence the width.
    if (t.litres != 0) return 6600;
    if (t.kilograms != 0) return 6406;
    return 4276;
}

// ---- the open order print -----------------------------------------------------------------------

QString dateInWords(const QDateTime& date) { return date.isValid() ? DataInLettere(date.date()) : QString(); }

// The blank is added after the translation, so it is not part of the text that is looked up.
QString printWord(const char* word) { return Traduci(QString::fromUtf8(word)) + QLatin1Char(' '); }

// Makes a second entry on the same line start at character 55. Longer text is not cut; what
// follows then comes directly after it.
QString padded55(const QString& text) { return text.size() >= 55 ? text : text.leftJustified(55, u' '); }

std::optional<QString> openOrderPrintArray(qint32 order, const DeskTotals& totals) {
    // Both lookups run before newPrintArray, so a missing order or customer returns its message
    // and leaves the print array as it was. An empty optional means the array is ready.
    QSqlQuery o = DbPuntoCassa.query(QStringLiteral("SELECT DataOrdine, DataConsegna, CodCliente FROM ListaOrdini WHERE NumOrdine = ? ORDER BY rowid LIMIT 1"),
                                     {order});
    if (!o.next()) return QStringLiteral("L'ordine cliente non è stato Selezionato o non trovato in archivio");
    const QDateTime ordered = platform::dateTimeValue(o.value(0));
    const QDateTime delivery = platform::dateTimeValue(o.value(1));
    QSqlQuery c = DbPuntoCassa.query(QStringLiteral("SELECT Ragione_Sociale, Indirizzo, Citta, P_IVA FROM Clienti WHERE Codice = ?"),
                                     {ram::int32(o.value(2))});
    if (!c.next()) return QStringLiteral("Il cliente non Selezionato o non trovato in archivio");
    const QDateTime now = platform::now();
    newPrintArray();
    RigaStampa& head = VetStampa()[0];
    // Print cells are filled from 1, query columns count from 0.
    for (int k = 0; k < 4; ++k) head.Testo[k + 1] = ram::text(c.value(k));
    head.Testo[5] = padded55(printWord("Ordine N°:") + QString::number(order)) + printWord("Ordine di:") + dateInWords(ordered);
    head.Testo[6] = padded55(printWord("Stampato:") + DataInLettere(now.date()) + QLatin1Char(' ') + printWord("Ora:") +
                             now.time().toString(QStringLiteral("HH:mm:ss"))) +
                    printWord("Consegna:") + dateInWords(delivery);
    // An asterisk stands in the cell after the last one used, in this row as in the column and
    // footer rows. A further header line has to move it along.
    head.Testo[7] = QStringLiteral("*");
    RigaStampa& columns = VetStampa()[1];
    const std::tuple<const char*, int, int> table[] = {{"Ord.For.", 14, 2}, {"Descrizione", 62, 0}, {"N.Colli", 10, 2}, {"Qtà", 10, 2},
                                                       {"Totale", 12, 2},   {"U.M.", 8, 1},         {"Tipo Imb.", 12, 0}, {"Stato", 24, 0},
                                                       {"Fornitore", 35, 0}, {"Id Mov.", 12, 0}};
    // Runs on past the loop, so the asterisk lands after the last title even when a column is
    // added to the table.
    int k = 1;
    for (const auto& [title, width, alignment] : table) {
        columns.Testo[k] = QString::fromUtf8(title);
        columns.Larghezza[k] = static_cast<qint16>(width);
        columns.Allineamento[k] = static_cast<qint16>(alignment);
        ++k;
    }
    columns.Testo[k] = QStringLiteral("*");
    // The footer is row 3; row 2 is not filled here.
    RigaStampa& foot = VetStampa()[3];
    int cell = 1;
    // Writes one footer cell and moves to the next, so the order of the calls is the order in the
    // footer.
    const auto line = [&](const char* label, const QString& value, qint16 code) {
        foot.Testo[cell] = Traduci(QString::fromUtf8(label)) + QStringLiteral(": ") + value;
        foot.Allineamento[cell] = code;
        ++cell;
    };
    line("Totale Euro", amountText(totals.sale, false), 1);
    line("Totale Colli", regionalNumberText(totals.packages), 1);
    const std::tuple<const char*, double, double, qint16> pairs[] = {{"Totale Kg", totals.kilograms, totals.kilogramPackages, 2},
                                                                      {"Totale Pz", totals.pieces, totals.piecePackages, 3},
                                                                      {"Totale Lt", totals.litres, totals.litrePackages, 4}};
    for (const auto& [label, total, packages, code] : pairs) {
        // A unit without a positive total takes no cells, and the following ones move up. With
        // kilograms and litres but no pieces, cells 3 and 4 hold the kilograms, 5 and 6 the
        // litres, and the asterisk goes into 7.
        if (total <= 0) continue;
        line(label, regionalNumberText(total), code);
        line("Colli", regionalNumberText(packages), code);
    }
    foot.Testo[cell] = QStringLiteral("*");
    return std::nullopt;
}

}  // namespace customerorders
