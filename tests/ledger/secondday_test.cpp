// The second day's cases on a fresh demo site, in Italian and in English, on the run's screen: a
// bill split in two parts paid one in cash and one by debit card; on the till a card touched on the
// empty till, a bar item sold on a room picked in the till's room box and a charge of that stay paid
// at the till (the large till), then a cash sale with a discount, a line voided before the sale closes, an article sold, its price changed on the item
// card and sold again, the fiscal daily closure at mid-day and more sales after it, the article
// sold at a discount returned; the books checked against every reader. Then the back office's
// documents of the day: two delivery notes to be invoiced, each taken into an invoice from the
// list of notes to invoice (a second note taken over the first replaces its rows), an invoice and
// a credit note for part of it; the takings read them back. (A room receipt after the closure is
// the hotel's day.)
#include "businessday.h"
#include "invariants.h"

#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/sale/tillrecords.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/saleline.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "hotel/booking/checkin.h"
#include "hotel/charges.h"
#include "hotel/dailycharge.h"
#include "hotel/rooms.h"
#include "documents/commercial/documenttotals.h"
#include "documents/commercial/frmbollamag.h"
#include "invoiceparty.h"
#include "masterdata/itemcard.h"
#include "masterdata/paymentforms.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "reports/takings/riepilogoincassi.h"
#include "typeddocumentrow.h"
#include "typeinto.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

using platform::Currency;

namespace {

const char* const kNoteCheese = "8002345000037";  // 4 %
const char* const kNoteBeer = "8001234000035";       // 22 %

double documentStock(const QString& barcode) { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {barcode}).toDouble(); }

// The product keys the till shows, in order.
QList<QPushButton*> productKeys(PrincipaleCassa& till) {
    QList<QPushButton*> keys;
    for (int i : till.CmdProdotto.indices())
        if (till.CmdProdotto[i]->isVisible() && !till.CmdProdotto[i]->text().trimmed().isEmpty()) keys << till.CmdProdotto[i];
    return keys;
}

// The room picked in the till's room box by touch: the customer tab, the box, then the room's row
// of its list.
void pickRoom(BusinessDay& day, PrincipaleCassa& till, const QString& label) {
    TouchScreen& screen = day.station.screen;
    QTabBar* tabs = till.SSTabMultimediale->tabBar();
    ASSERT_NE(screen.tapAt(tabs->mapToGlobal(tabs->tabRect(1).center())), nullptr);
    ASSERT_TRUE(screen.tap(till.CbRoomLabel));
    if (!till.CbRoomLabel->view()->isVisible()) till.CbRoomLabel->showPopup();
    const int row = till.CbRoomLabel->findText(label);
    ASSERT_GE(row, 0) << label.toStdString() << " not among the rooms of the box";
    QAbstractItemView* list = till.CbRoomLabel->view();
    const QRect at = list->visualRect(list->model()->index(row, 0));
    ASSERT_NE(screen.tapAt(list->viewport()->mapToGlobal(at.center())), nullptr);
    QApplication::processEvents();  // the list closes and gives the focus back to the box
}

// A stay's card balance (the sum the card reads).
Currency stayCard(qint32 card) {
    return centsFromStored(DbStoricoCassa.scalar("SELECT Saldo FROM SchedaCliente WHERE codice = ?", {card}));
}

// The demo's arrival of today checked in, then at the till its room picked in the room box: a bar
// item sold on it and paid in cash, then a charge the stay still owes paid by the till's "Paga".
// The stay is charged each line once, every payment reaches the stay's card, and the till makes
// no card for nobody.
void tillToARoom(BusinessDay& day, PrincipaleCassa& till) {
    Ledger& ledger = day.ledger;
    const qint32 room = CercaIdStanza("201");
    qint32 booking = 0, card = 0;
    {
        QSqlQuery stay = dbPrenotazioni.query("SELECT CodPrenotazione, IdScheda FROM SituazioneServizi WHERE IdStato = ? ORDER BY ID LIMIT 1",
                                              {room});
        ASSERT_TRUE(stay.next()) << "the demo's arrival in 201";
        booking = stay.value(0).toInt();
        card = stay.value(1).toInt();
    }
    // Checked in night by night: the till's payment below takes only the bar item charged to it.
    ASSERT_TRUE(bookingentry::checkIn(booking, dailycharge::colourTag(dailycharge::Mode::Daily, false, QString()), Currency(), false)
                    .stored);
    const Currency owedBefore = stayCard(card);
    const auto charges = [&](const char* where) {
        return dbPrenotazioni.scalar(QString("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE CodPrenotazione = ? AND %1").arg(where),
                                     {booking}).toInt();
    };

    pickRoom(day, till, "201");
    if (::testing::Test::HasFatalFailure()) return;
    ledger.holds("hotel", "the room picked in the till's box stays picked", till.CbRoomLabel->currentText() == "201" &&
                     till.TxtNumStanza->text() == QString::number(room),
                 QString("box \"%1\", room id \"%2\"").arg(till.CbRoomLabel->currentText(), till.TxtNumStanza->text()));
    day.tillSale({0}, "bar item on room 201", {}, {}, 0);
    const Currency barItem = day.issued.last().total;
    ledger.same("hotel", "the till's sale on a room charged to the stay, paid", "charged paid",
                centsFromStored(dbPrenotazioni.scalar("SELECT COALESCE(SUM(Valore), 0) FROM MovimentiClienteHotel WHERE CodPrenotazione = ? "
                                                      "AND Pagato <> 0", {booking})),
                "sale", barItem);
    ledger.same("hotel", "a stay's card after a sale on its room paid at the till", "card", stayCard(card), "before", owedBefore);

    // A charge the stay owes (as the booking shell's consumption writes it), paid at the till.
    ListModel owed;
    ListItem& line = owed.add(DbBar.scalar("SELECT Descrizione FROM Prodotti ORDER BY Cod LIMIT 1").toString());
    line.setSubItems(1, "1");
    line.setSubItems(2, "4,00");
    line.setSubItems(3, "4,00");
    setLineFigures(line, 1.0, platform::Currency::fromText("4"), platform::Currency::fromText("4"));
    qint32 code = booking;
    const QString consumption = parolaChiave("Consumi");
    ASSERT_GT(RegistroMovimentiHotel(owed, 0, consumption, consumption, "", "", false, code, 0), 0);
    ledger.same("hotel", "a stay's card owes a charge", "card", stayCard(card), "before + charge", owedBefore + Currency(4));
    pickRoom(day, till, "201");
    if (::testing::Test::HasFatalFailure()) return;
    {
        // The last sale still on show: the till asks before it starts on the charges.
        ModalScript script;
        script.expect("FrmNewMsgBox").optional().click("CmdOk");
        ASSERT_TRUE(day.station.screen.tap(till.CmdPagamento));
    }
    QStringList taken;
    for (const ListItem& row : till.Scontrino->model().items()) taken << row.Text + " " + row.SubItems(1) + " " + row.SubItems(4);
    ledger.holds("hotel", "the till's \"Paga\" takes the room's charge", taken.size() == 1, "receipt lines: " + taken.join(" | "));
    day.tillSale({}, "charge of room 201 paid at the till", {}, {}, 0);
    ledger.holds("hotel", "a charge paid at the till is paid", charges("Pagato = 0") == 0, QString("%1 unpaid").arg(charges("Pagato = 0")));
    ledger.holds("hotel", "a charge paid at the till is charged once", charges("1") == 2, QString("%1 charges, 2 made").arg(charges("1")));
    ledger.same("hotel", "a stay's card after its charge is paid at the till", "card", stayCard(card), "before", owedBefore);
}

// The cards the till made: a sale without customer keeps a card of customer 0, and its lines are
// charged to no one's card or stay.
void cardsOfNobody(Ledger& ledger) {
    const int cards = DbStoricoCassa.scalar("SELECT COUNT(*) FROM SchedaCliente WHERE CodCliente = 0").toInt();
    const int stray = dbPrenotazioni.isOpen() ? dbPrenotazioni.scalar("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE CodPrenotazione = 0 "
                                                                      "AND CodCliente = 0 AND CodScheda <> 0").toInt()
                                              : 0;
    ledger.holds("readers", "a till sale without customer keeps a card of customer 0 and charges no one's card", cards > 0 && stray == 0,
                 QString("%1 cards of customer 0, %2 charges of nobody on a card").arg(cards).arg(stray));
}

// "Pagamento Carte" and a card touched while the till has nothing to sell (the last receipt closed
// still on show): nothing is sold, and the sale
// that follows is closed with the form the cashier then chooses.
void cardOnAnEmptyTill(BusinessDay& day) {
    PrincipaleCassa* till = tillWindow();
    ASSERT_NE(till, nullptr);
    // The till shows the last receipt closed, or nothing.
    ASSERT_TRUE(cashDeskState().VenditaConclusa || till->Scontrino->model().count() == 0);
    ModalScript script;
    script.expect("FormePagamento").then([&](Form& f) {
        QPushButton* key = static_cast<FormePagamento&>(f).CmdConfermaPagamento.find(2);
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(day.station.screen.tap(drawnKey(f, key, 2)));
    });
    ASSERT_TRUE(day.station.screen.tap(till->CmdFormePagamento));
    EXPECT_EQ(script.pending(), 0) << seen(script);
}

// The article's selling price changed on the item card, opened from the archive as the shop does it.
void changePrice(BusinessDay& day, const QString& barcode, const QString& price) {
    TouchScreen& screen = day.station.screen;
    ModalScript script;
    script.expect(screen.isLayout800() ? "AggiungiMateriale800x600" : "AggiungiMateriale").then([&](Form& f) {
        typeInto(screen, f.control("TxtPrezzo1"), price);
        screen.saveScreenshot(day.shotName("price changed"));
        auto* confirm = qobject_cast<QPushButton*>(f.control("cmdConferma"));
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(screen.tap(drawnKey(f, confirm, 6)));
        // The card stays on the product saved; its exit closes it.
        auto* exit = qobject_cast<QPushButton*>(f.control("cmdAnnulla"));
        ASSERT_NE(exit, nullptr);
        ASSERT_TRUE(screen.tap(drawnKey(f, exit, 7)));
    });
    script.expect("FrmNewMsgBox").optional().click("CmdOk");
    script.expect("frmInfo").optional();
    InsModProdotti(barcode, "Magazzino");
    EXPECT_EQ(script.pending(), 0) << seen(script);
}

// The amount of a till receipt's lines of an article as the till recorded them (Movimenti), by
// its row in the fiscal receipt record, read as the till's readers read them.
Currency recordedUnit(qint64 fiscalRow, const QString& barcode) {
    QSqlQuery q = DbContabilitaCassa.query("SELECT Data, NroScontrino, COALESCE(Chiusura, 0) FROM Scontrini WHERE rowid = ?", {fiscalRow});
    if (!q.next()) return {};
    const qint32 code = DbBar.scalar("SELECT Cod FROM Prodotti WHERE BarCodeField = ?", {barcode}).toInt();
    Currency value;
    for (const TillSaleLine& line : tillSaleLinesOfReceipt(tillDateOf(q.value(0).toString()), q.value(1).toInt(), q.value(2).toInt()))
        if (line.article == code) value += line.value;
    return value;
}

// What a command says in the shared message box, answered with OK, when it says anything.
QStringList saidBy(const std::function<void()>& command) {
    ModalScript script;
    script.expect("FrmNewMsgBox").optional().click("CmdOk");
    command();
    QStringList shown;
    for (const ShownDialog& d : script.shown()) shown << d.texts.value("LblTitolo");
    return shown;
}

// After the mid-day closure the till gave its numbers again: the first receipt after it and the
// receipt of that number before it are each invoiced from the document window's receipt list,
// each once and each with its own lines.
void invoiceBothReceiptsOfANumber(BusinessDay& day) {
    Ledger& ledger = day.ledger;
    const auto after = std::find_if(day.issued.begin(), day.issued.end(), [](const IssuedDocument& d) { return d.what == "sale after the daily closure"; });
    if (after == day.issued.end() || after->fiscalRow == 0) return;
    QString number, dayText, timeAfter;
    qint32 closureAfter = 0;
    {
        QSqlQuery q = DbContabilitaCassa.query("SELECT NroScontrino, Data, Ora, COALESCE(Chiusura, 0) FROM Scontrini WHERE rowid = ?", {after->fiscalRow});
        ASSERT_TRUE(q.next());
        number = q.value(0).toString();
        dayText = q.value(1).toString();
        timeAfter = q.value(2).toString();
        closureAfter = q.value(3).toInt();
    }
    Currency totalBefore;
    qint32 closureBefore = -1;
    {
        QSqlQuery q = DbContabilitaCassa.query("SELECT Totale, COALESCE(Chiusura, 0) FROM Scontrini WHERE NroScontrino = ? AND Data = ? "
                                               "AND COALESCE(Chiusura, 0) < ? ORDER BY rowid DESC LIMIT 1",
                                               {number.toInt(), dayText, closureAfter});
        ledger.holds("documents", "a receipt of the number before the closure", q.next(), "receipt " + number + " printed once today");
        totalBefore = Currency::fromVariant(q.value(0));
        closureBefore = q.value(1).toInt();
    }
    auto& w = form<FrmBollaMag>();
    w.Load();
    // The receipt's row of the list: the one printed at the time given, else the other of its number.
    const auto pick = [&](bool printedAfter) {
        w.CaricaScontrini();
        ListModel& list = w.LstScontrini->model();
        for (int i = 1; i <= list.count(); ++i) {
            const ListItem& row = list.item(i);
            if (row.SubItems(3) == number && row.SubItems(1) == dayText && (row.SubItems(2) == timeAfter) == printedAfter) {
                list.select(i);
                return true;
            }
        }
        return false;
    };
    QStringList invoices;
    for (const bool printedAfter : {false, true}) {
        const QString which = printedAfter ? "the receipt after the closure" : "the receipt of its number before the closure";
        ledger.holds("documents", "both receipts of a number listed to invoice", pick(printedAfter), which + " " + number + " not listed");
        w.newDocument(commercial::DocumentKind::Invoice);
        pick(printedAfter);
        const QStringList said = saidBy([&] { w.LstScontrini_Click(); });
        ledger.holds("documents", "a receipt of a number another fiscal day's receipt of which is invoiced is not refused", said.isEmpty(),
                     which + ": " + said.join(" | "));
        ledger.same("documents", "the invoice of a receipt takes its own lines", "rows", commercial::CalcolaTotali(w.document()).total,
                    "receipt", printedAfter ? after->total : totalBefore);
        if (!said.isEmpty()) continue;
        enterInvoiceParty(w);
        invoices << w.TxtProgFattura->text();
        answeringBoxes([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
    }
    QStringList kept;
    for (const QString& invoice : invoices)
        kept << DbPuntoCassa.scalar("SELECT NumOfferta || ' ' || DataScontrino || ' ' || COALESCE(ChiusuraScontrino, '-') FROM ListaFatture "
                                    "WHERE Num_Fattura = ?", {invoice}).toString();
    ledger.same("documents", "each invoice keeps its receipt's number, day and fiscal day", kept.join(" | "),
                QString("%1 %2 %3 | %1 %2 %4").arg(number, dayText).arg(closureBefore).arg(closureAfter));
    // Each is invoiced once: picked again, each names its own invoice.
    for (const bool printedAfter : {false, true}) {
        w.newDocument(commercial::DocumentKind::Invoice);
        pick(printedAfter);
        const QStringList said = saidBy([&] { w.LstScontrini_Click(); });
        const QString invoice = invoices.value(printedAfter ? 1 : 0);
        ledger.same("documents", "a receipt invoiced is refused with its own invoice", said.value(0),
                    translatePiece("Lo scontrino N° ") + number + translatePiece(" del ") + dayText + translatePiece(" è già fatturato con la fattura N° ") + invoice);
    }
    w.Unload();
}

class SecondDay : public testing::TestWithParam<const char*> {};

TEST_P(SecondDay, TheBooksBalance) {
    const QString language = QString::fromLatin1(GetParam());
    const bool english = language == "English";
    TouchStation station("ZORID", useRealOrderTerminal, language);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    OrderTerminal terminal(station.home);
    Ledger ledger(language, station.screen.sizeName(), false);
    BusinessDay day(station, ledger);
    const QList<Dish> menu = BusinessDay::demoDishes();
    const bool small = station.screen.isLayout800();
    const QList<int> tables = day.freeTables(small ? 3 : 1);
    ASSERT_EQ(tables.size(), small ? 3 : 1);

    // The restaurant: a bill split in two, one part in cash and one by debit card.
    day.orderAt(tables[0], {menu[0], menu[1], menu[2]});
    day.splitInParts(tables[0], 2, {"Contant|Cash", "Bancomat|Debit"});
    if (day.ordersTaken) {
        const IssuedDocument& card = day.issued.last();
        ledger.holds("documents", "split part paid by card", !card.cash, card.what + " paid \"" + card.payment + "\"");
        ledger.holds("documents", "split part paid in cash", day.issued[day.issued.size() - 2].cash,
                     day.issued[day.issued.size() - 2].what + " paid \"" + day.issued[day.issued.size() - 2].payment + "\"");
    }

    // The 800x600 bill gathers another table's order: one receipt settles both, each dish once.
    if (small && day.ordersTaken) {
        day.orderAt(tables[1], {menu[1]});
        day.orderAt(tables[2], {menu[0], menu[2]});
        day.gatheredReceipt(tables[1], tables[2], "gathered bill");
        const IssuedDocument& gathered = day.issued.last();
        QStringList dishes, missing;
        for (const IssuedDocument::Row& r : gathered.rows) dishes << r.description;
        for (const Dish& d : {menu[1], menu[0], menu[2]})
            if (dishes.filter(d.name).isEmpty()) missing << d.name;
        ledger.holds("documents", "gathered bill lists both tables' dishes", dishes.size() == 3 && missing.isEmpty(),
                     "rows: " + dishes.join(", ") + "; missing: " + missing.join(", "));
        const int open = dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE CodTavolo IN (?, ?)",
                                        {QString::number(tables[1]), QString::number(tables[2])}).toInt();
        ledger.same("documents", "gathered bill frees both tables", QString::number(open) + " orders open", "0 orders open");
        const int history = dbContabilita.scalar("SELECT COUNT(*) FROM StoricoComande WHERE trim(cod_fattura_ricevuta) = ?",
                                                 {gathered.number}).toInt();
        ledger.same("documents", "gathered dishes in the history once", QString::number(history) + " rows", "3 rows");
    }

    // The till.
    day.toTill();
    if (HasFatalFailure()) return;
    PrincipaleCassa* till = tillWindow();
    ASSERT_NE(till, nullptr);
    cardOnAnEmptyTill(day);
    if (HasFatalFailure()) return;
    // The room box is the large till's (the small one has no customer tabs).
    if (day.road.layout1024()) tillToARoom(day, *till);
    if (HasFatalFailure()) return;
    day.tillSale({2}, "sale with a discount", "0,50", {}, 0);
    const IssuedDocument discounted = day.issued.last();
    QString discountedBarcode;
    for (auto it = day.tillSold.begin(); it != day.tillSold.end(); ++it) discountedBarcode = it.key();
    day.tillSaleWithAVoidedLine({0}, 1, "sale with a voided line", 0);
    if (HasFatalFailure()) return;
    // A price changed between two sales: each receipt at the price of its moment.
    const QMap<QString, double> soldBefore = day.tillSold;
    day.tillSale({3}, "sale before the price change", {}, {}, 0);
    QString changed;
    for (auto it = day.tillSold.begin(); it != day.tillSold.end(); ++it)
        if (soldBefore.value(it.key()) != it.value()) changed = it.key();
    ASSERT_FALSE(changed.isEmpty());
    const qint64 oldRow = day.issued.last().fiscalRow;
    const Currency oldPrice = day.issued.last().total;
    const Currency newPrice = oldPrice + Currency::fromText("1");
    changePrice(day, changed, day.typed(QString(newPrice.toText(2)).replace('.', ',')));
    if (HasFatalFailure()) return;
    // Its barcode read by the scanner sells it at the new price at once.
    QTest::keyClicks(till->TxtBarCodeIntercettato, changed);
    QTest::keyClick(till->TxtBarCodeIntercettato, Qt::Key_Return);
    day.tillSale({}, "sale by its code after the price change", {}, {}, 0);
    ledger.same("documents", "sale by its code after the price change at the new price", "total", day.issued.last().total, "new price",
                newPrice);
    // The product keys keep the prices of their last load: the department key loads them again.
    for (int k : till->CmdSelRep.indices())
        if (controlTag(till->CmdSelRep[k]) == "ON") ASSERT_TRUE(station.screen.tap(till->CmdSelRep[k]));
    day.tillSale({3}, "sale after the price change", {}, {}, 0);
    ledger.same("documents", "sale after the price change at the new price", "total", day.issued.last().total, "new price", newPrice);
    ledger.same("documents", "sale before the price change keeps its price", "its recorded line", recordedUnit(oldRow, changed), "old price",
                oldPrice);
    ledger.same("documents", "sale after the price change recorded at it", "its recorded line",
                recordedUnit(day.issued.last().fiscalRow, changed), "new price", newPrice);

    // The fiscal daily closure at mid-day, and more sales after it.
    day.fiscalClosure();
    if (HasFatalFailure()) return;
    day.tillSale({0, 1}, "sale after the daily closure", {}, "50", 0);
    day.tillSale({1}, "card sale after the daily closure", {}, {}, 2);
    // The article sold at a discount comes back at what it was paid.
    const QString paid = day.typed(QString(discounted.total.toText(2)).replace('.', ','));
    day.tillReturn(discountedBarcode, "1", QString(discounted.total.toText(2)).replace('.', ','));
    ledger.same("documents", "return of an article sold at a discount refunds what was paid", "refund", -day.issued.last().total,
                "paid", discounted.total);
    Q_UNUSED(paid);
    cardsOfNobody(ledger);
    day.toPlan();

    checkTheBooks(day);
    std::cout << "The second day (" << ledger.run().toStdString() << "):\n" << day.sheet().toStdString() << std::endl;

    // The back office's documents, as the document window saves them.
    const QDate today = station.clock.now().date();
    const QString year = QString("/%1").arg(today.year() % 100, 2, 10, QChar('0'));
    const auto amount = [&](const char* italian) { return english ? QString(italian).replace(',', '.') : QString(italian); };
    const double beerBefore = documentStock(kNoteBeer), cheeseBefore = documentStock(kNoteCheese);
    Currency firstNoteTotal, secondNoteTotal, invoiceTotal, creditTotal;
    QString firstNote, secondNote, firstInvoice, secondInvoice, invoice, credit;
    {
        auto& w = form<FrmBollaMag>();
        w.Load();
        const auto saveInvoice = [&] { return answeringBoxes([&] { w.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"}); };
        const auto saveNote = [&] { answeringBoxes([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"}); };
        const auto totalOf = [&](const char* table, const char* column, const char* key, const QString& number) {
            return Currency::fromVariant(DbPuntoCassa.scalar(QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, key), {number}));
        };
        const auto noteToInvoice = [&](const QString& number) {
            ListModel& list = w.ListaBolle.at(1)->model();
            for (int i = 1; i <= list.count(); ++i)
                if (list.item(i).Text == number) list.select(i);
            return list.selectedIndex() > 0 && list.item(list.selectedIndex()).Text == number;
        };
        // Two delivery notes, each "Segue Fattura": 4 beers; 2 pieces of cheese.
        for (auto [rows, number, total] : {std::tuple{std::vector{typedDocumentRow(kNoteBeer, "4", english ? "4.00" : "4,00")}, &firstNote, &firstNoteTotal},
                                           std::tuple{std::vector{typedDocumentRow(kNoteCheese, "2", english ? "8.90" : "8,90")}, &secondNote, &secondNoteTotal}}) {
            w.newDocument(commercial::DocumentKind::DeliveryNote);
            enterDeliveryNoteParty(w);
            w.CkFatturaBolla->setChecked(true);
            w.loadRows(rows);
            *total = commercial::CalcolaTotali(w.document()).total;
            *number = w.txtProgBolla->text();
            saveNote();
        }
        ledger.same("numbering", "the two notes numbered in turn", firstNote + " " + secondNote, "1" + year + " 2" + year);
        w.CaricaBolle(1, today.year());
        ledger.holds("documents", "both notes listed to invoice", noteToInvoice(firstNote) && noteToInvoice(secondNote),
                     "notes to invoice: " + QString::number(w.ListaBolle.at(1)->model().count()));
        // The first note taken into an invoice, then the second taken over it: its rows replace the first's.
        noteToInvoice(firstNote);
        w.ListaBolle_Click(1);
        noteToInvoice(secondNote);
        const QStringList asked = answeringBoxes([&] { w.ListaBolle_Click(1); }, {"yes"});
        ledger.same("documents", "a second note asks before it replaces the first", asked.value(0),
                    Traduci("Esiste già una lista per DDT. Vuoi sovrascrivere?"));
        ledger.same("documents", "the second note's rows alone", "rows", commercial::CalcolaTotali(w.document()).total, "second note",
                    secondNoteTotal);
        w.SSTab1->setCurrentIndex(0);
        enterInvoiceParty(w);
        secondInvoice = w.TxtProgFattura->text();
        saveInvoice();
        // The first note in its own invoice.
        w.CaricaBolle(1, today.year());
        noteToInvoice(firstNote);
        w.ListaBolle_Click(1);
        w.SSTab1->setCurrentIndex(0);
        enterInvoiceParty(w);
        firstInvoice = w.TxtProgFattura->text();
        saveInvoice();
        ledger.same("documents", "each note marked with its invoice",
                    DbPuntoCassa.scalar("SELECT NumFattura FROM ListaBolle WHERE Num_Bolla = ?", {firstNote}).toString() + " " +
                        DbPuntoCassa.scalar("SELECT NumFattura FROM ListaBolle WHERE Num_Bolla = ?", {secondNote}).toString(),
                    firstInvoice + " " + secondInvoice);
        ledger.same("documents", "invoice of the second note = the note", "invoice",
                    totalOf("ListaFatture", "TotaleFattura", "Num_Fattura", secondInvoice), "note", secondNoteTotal);
        ledger.same("documents", "invoice of the first note = the note", "invoice",
                    totalOf("ListaFatture", "TotaleFattura", "Num_Fattura", firstInvoice), "note", firstNoteTotal);
        w.CaricaBolle(1, today.year());
        ledger.same("documents", "no note left to invoice", QString::number(w.ListaBolle.at(1)->model().count()), "0");

        // An invoice of 5 beers and a credit note for 2 of them.
        w.newDocument(commercial::DocumentKind::Invoice);
        enterInvoiceParty(w);
        w.loadRows({typedDocumentRow(kNoteBeer, "5", english ? "4.00" : "4,00")});
        invoice = w.TxtProgFattura->text();
        saveInvoice();
        invoiceTotal = totalOf("ListaFatture", "TotaleFattura", "Num_Fattura", invoice);
        w.newDocument(commercial::DocumentKind::CreditNote);
        enterInvoiceParty(w);
        w.loadRows({typedDocumentRow(kNoteBeer, "2", english ? "4.00" : "4,00")});
        credit = w.TxtProgFattura->text();
        saveInvoice();
        creditTotal = totalOf("ListaFatture", "TotaleFattura", "Num_Fattura", credit);
        ledger.same("documents", "partial credit note stored at its rows", "stored", creditTotal, "2 x 4,00", Currency::fromText("8"));
        ledger.same("documents", "credit note stored under its keyword",
                    DbPuntoCassa.scalar("SELECT TipoFat FROM ListaFatture WHERE Num_Fattura = ?", {credit}).toString(), "Nota di credito");
        w.Unload();
    }
    ledger.same("numbering", "invoices and the credit note numbered in turn", QStringList{secondInvoice, firstInvoice, invoice, credit}.join(' '),
                QStringList{"1" + year, "2" + year, "3" + year, "4" + year}.join(' '));
    // Stock: the notes' goods left once (invoicing a note moves nothing more); the credit note's 2 came back.
    ledger.same("stock", "beer out by the documents", QString::number(beerBefore - documentStock(kNoteBeer)), "7");
    ledger.same("stock", "cheese out by the documents", QString::number(cheeseBefore - documentStock(kNoteCheese)), "2");
    {
        auto& t = form<RiepilogoIncassi>();
        t.Load();
        t.MaskDal->setDate(today);
        t.MaskAl->setDate(today);
        t.CmdCerca_Click();
        const Currency invoiced = firstNoteTotal + secondNoteTotal + invoiceTotal - creditTotal;
        ledger.same("readers", "takings: invoices less the partial credit note", "takings", t.totals.invoiceTotal, "issued", invoiced);
        ledger.same("readers", "takings: the invoiced notes are not counted again", "takings", t.totals.ddtTotal, "notes left", Currency());
        ledger.same("readers", "takings: three invoices, the credit note none", QString::number(t.totals.invoices), "3");
        t.Unload();
    }
    invoiceBothReceiptsOfANumber(day);
    ledger.close();
    if (const QString keep = qEnvironmentVariable("LEDGER_KEEP"); !keep.isEmpty())
        QProcess::execute("cp", {"-a", station.home, keep + "/second-" + ledger.run()});
}

INSTANTIATE_TEST_SUITE_P(Ledger, SecondDay, testing::Values("Italiano", "English"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
