#include "documenttill.h"
#include "modalscript.h"
#include "padkeys.h"
#include "receiptlimitsetup.h"
#include "statementplans.h"
#include "restaurant/bill/billlines.h"
#include "departmenttable.h"
#include "core/base/saleline.h"
#include "core/dialogs/dataentrypad.h"
#include "core/dialogs/keyboard.h"
#include "restaurant/base/orderneighbours.h"
#include "ordersheet.h"
#include "uifixture.h"
#include "core/base/inifiles.h"
#include "core/lists/listcolumns.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/typedamounts.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/siteregion.h"
#include "core/settings/stationroot.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "platform/paths.h"
#include "printing/printrouter.h"
#include "restaurant/bill/billsession.h"
#include "restaurant/bill/billrequests.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/bill/documentservices.h"
#include "restaurant/bill/documentsession.h"
#include "restaurant/bill/cardbill.h"
#include "cashdesk/discounts/fidelitycustomer.h"
#include "platform/chipcard.h"
#include "restaurant/bill/documentwindow.h"
#include "platform/apperror.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindowservices.h"
#include "restaurant/guests/weightpad.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/base/restaurantstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include "restaurant/bill/takingsfile.h"
#include "restaurant/bill/tableclose.h"
#include "platform/textfile.h"
#include "core/forms/listview.h"
#include <gtest/gtest.h>

namespace {

struct Queue : RouterCentreLookup, CommandQueue {
    int rows = 0;
    std::optional<RouterCentre> byName(const QString&, bool) override { return RouterCentre{"Preconto", "", 5, "", true}; }
    std::optional<RouterCentre> byPrinter(const QString&) override { return std::nullopt; }
    void addRow(Target, const QueueRow&) override { ++rows; }
    void lock() override {}
    void unlock() override {}
};

// Order 40 on table 5 of "Sala1", its header saved; the bill opened from a recording order window.
struct BillSite : UiFixture {
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.withBookings = false;
        o.openDatabases = true;
        return o;
    }
    BillSite() : UiFixture(options()) {
        PathProgramma();
        parolechiavetradotte();
        resetRestaurantSettings();
        restaurantSettings().selezioneMultiTavolo = "Vero";
        QDir().mkpath(platform::localPath("c:\\Vexano\\BckP"));
        station().PathBackup = "c:\\Vexano\\BckP";
        stationSettings().ColoreLibero = 100;
        stationSettings().ColorePreconto = 600;
        interfaceSettings().TastieraVirtualeAttiva = false;
        orderTaking().NumeroComandaConto = 40;
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, codcollaboratore, OraInizio, Data, NumCoperti) "
                     "VALUES (40, '5', 'Sala1', 'M1', '1899-12-30 20:15:00', '2026-12-17 00:00:00', 2)");
        OrderWindowServices& plan = orderWindowServices();
        plan.setColourOpened = [this](const QString& c) { colourOpened = c; };
        plan.CercapuntDati = [](qint16 table) { return table == 5 ? 3 : 0; };
        plan.setTable = [this](int entry, qint16 state, qint32 colour) { tableSet << QString("%1:%2:%3").arg(entry).arg(state).arg(colour); };
        printRouterServices() = {&queue, &queue, nullptr, nullptr};
    }
    ~BillSite() { resetPrintRouterServices(); }

    // A dish row of the order window: quantity, text, amount, unit price, id, code, category.
    void dish(const QString& qty, const QString& text, const QString& total, const QString& unit, const QString& genere = "Primi",
              const QString& variant = QString()) {
        const QString n = QString::number(order.rows.count() + 1);
        order.add({{col::Qta, qty}, {col::Descrizione, text}, {col::Totale, total}, {col::PrezzoUnitario, unit},
                   {col::IdPiatto, "id" + n}, {col::CodPiatto, "00000" + n}, {col::Genere, genere}, {5, variant}});
    }
    BillForm& bill() {
        order.texts["txtComanda"] = "40";
        order.texts["txtTavolo"] = "5";
        order.texts["txtsala"] = "Sala1";
        order.texts["lblTavolo"] = "Tavolo Cinque";
        BillForm& b = form<FrmNewConto>();
        b.CaricaListaConto(order);
        return b;
    }
    QStringList column(int c) {
        QStringList out;
        for (const ListItem& r : form<FrmNewConto>().lstConto().items()) out << r.cell(c);
        return out;
    }

    OrderSheet order;
    QString colourOpened;
    QStringList tableSet;
    Queue queue;
};

// The same order saved in a room with an apostrophe in its name, its lines in the database for the
// 800x600 bill to read; dishes of three courses.
struct SmallBillSite : BillSite {
    SmallBillSite() {
        dbZorid.exec("UPDATE TabellaTavoloCamerieri SET Sala = 'Sala dell''Olmo'");
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, CostoMenu, TipoPiatto) VALUES "
                     "('1', 'Orata', 40, 'Pesce'), ('2', 'Risotto', 8, 'Primi'), ('3', 'Gnocchi', 9, 'Primi'), "
                     "('4', 'Tiramisu', 5, 'Dolci'), ('5', 'Menu', 0, 'Menu')");
        dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Primi', 1), ('Pesce', 2), ('Dolci', 3)");
        orderNeighbours().TrovaNomeTavolo = [](const QString& t, const QString&) { return "Tavolo " + t; };
    }

    // A line of order 40: dish, served, price, weight (nullptr: none), sold by weight.
    void line(const char* dish, int served, const char* price, const char* peso = nullptr, bool weighed = false) {
        ++lines;
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, OrdinePiatto, CodPiatto, IdentificativoPiatto, numpiattiserviti, "
                     "alchilo, Peso, PriceDinamico, PriceManual, CodVariante, CodVariante2, CodVariante3, CodVariante4) "
                     "VALUES (40, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0)",
                     {lines, dish, QString("id%1").arg(lines), served, weighed ? 1 : 0, peso ? QVariant(peso) : QVariant(),
                      QVariant::fromValue(platform::Currency::fromText(price))});  // bound as the order's writer binds it
    }
    BillForm& smallBill() {
        if (BillForm* open = loadedBillForm(false)) open->Unload();
        return billFormOf(false);
    }
    QStringList rows(BillForm& b, std::initializer_list<int> columns) {
        QStringList out;
        for (const ListItem& r : b.lstConto().items()) {
            QStringList cells;
            for (int c : columns) cells << r.cell(c);
            out << cells.join("|");
        }
        return out;
    }
    int openOrders() { return dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE NumOrdine = 40").toInt(); }

    int lines = 0;
};

}  // namespace

TEST(BillWindow, OpensFromTheOrderWindowAndTellsWhetherItSettled) {
    BillSite site;
    site.setIni("FileSconti.txt", "Sconto", "40", "2");
    site.dish("1", "Carbonara", "9,00", "9,00");
    site.order.texts["txtComanda"] = "40";
    site.order.texts["lblTavolo"] = "Tavolo Cinque";
    ModalScript script;
    script.expect("FrmNewConto").then([](Form& f) {
        auto& b = static_cast<BillForm&>(f);
        EXPECT_EQ(b.txtImportoSconto->text(), "5,50");  // drawn from the money handed over
        EXPECT_EQ(b.discount(), platform::Currency::fromText("5.5"));
        EXPECT_EQ(b.txtTotaleVideo->text(), "3,50");
        EXPECT_EQ(b.lblTavolo->text(), "Tavolo Cinque");
        EXPECT_EQ(b.txtCartella->text(), "Mario Rossi");
    }).click("CmdEsciConto");
    orderTaking().ContoConcluso = true;
    orderWindowServices().showBill(site.order, platform::Currency::fromText("5.5"), std::nullopt, true);
    EXPECT_FALSE(orderTaking().ContoConcluso);  // left with the exit button
    EXPECT_EQ(script.pending(), 0);
}

TEST(BillWindow, HeaderFromTheSavedOrder) {
    BillSite site;
    const struct {
        const char* multi;
        const char* label;
    } cases[] = {{"Falso", "Terrazza"}, {"Vero", "5"}, {"vero", "5"}};
    for (const auto& c : cases) {
        restaurantSettings().selezioneMultiTavolo = c.multi;
        orderNeighbours().TrovaNomeTavolo = [](const QString& t, const QString& r) { return t == "5" && r == "Sala1" ? "Terrazza" : "?"; };
        BillForm& b = form<FrmNewConto>();
        EXPECT_EQ(b.lblTavolo->text(), c.label) << c.multi;
        EXPECT_EQ(QStringList({b.txtsala->text(), b.txtTavolo->text(), b.txtCartella->text(), b.txtOraInizio->text(),
                               b.txtData->text(), b.txtCoperti->text(), b.txtTurno->text(), b.txtComanda->text()}),
                  QStringList({"Sala1", "5", "M1", "20:15:00", "17/12/2026", "2", "Cena", "40"}));
        EXPECT_EQ(billSession().ComandeConto[0].tavolo, "5");
        b.Unload();
    }
    orderTaking().NumeroComandaConto = 77;  // no header row: empty boxes
    BillForm& b = form<FrmNewConto>();
    EXPECT_EQ(b.txtsala->text() + b.lblTavolo->text(), "");
    EXPECT_EQ(billSession().ComandeConto[0].numero, 77);
    EXPECT_FALSE(QFile::exists(site.path("FileSconti.txt")));  // empty boxes leave no entries behind
}

// The title and the captions of the amounts in the list-title colour; the order number on its
// light red ground. On the small screen the window and the pre-bill options stand on the second ground.
TEST(BillWindow, TitleColoursAndTheOrderNumbersGround) {
    for (const bool layout1024 : {true, false}) {
        SmallBillSite site;
        interfaceSettings().ListTitleColor1 = 0x0000AA;
        interfaceSettings().ListTitleColor2 = 0x00AA00;
        interfaceSettings().Sfondo2 = 0x112233;
        BillForm& b = layout1024 ? form<FrmNewConto>() : site.smallBill();
        for (QLabel* l : {b.lblConto, b.lblSconto, b.Label7, b.Label18})
            EXPECT_EQ(foreColor(l), WinColor(0x0000AA)) << l->objectName().toStdString() << layout1024;
        if (layout1024) {
            EXPECT_EQ(foreColor(b.Label9), WinColor(0x0000AA));
            EXPECT_EQ(backColor(b.txtComanda), RGB(255, 192, 192));
        } else {
            EXPECT_EQ(backColor(&b), WinColor(0x112233));
            EXPECT_EQ(backColor(b.frPreconto), WinColor(0x112233));
            EXPECT_EQ(foreColor(b.frPreconto), WinColor(0x00AA00));
        }
        b.Unload();
    }
}

// The small bill's amount captions carry the site's currency sign, their words in the station's language.
TEST(SmallBill, AmountCaptionsWithTheSitesCurrency) {
    for (const bool english : {false, true}) {
        SmallBillSite site;
        if (english) site.useEnglish({{"Sconto", "Discount"}, {"EXTRA", "EXTRA"}, {"TOTALE PAGAMENTO", "TOTAL TO PAY"}});
        BillForm& b = site.smallBill();
        const QString sign = siteCurrencySign();
        EXPECT_EQ(b.lblSconto->text(), (english ? "Discount " : "Sconto ") + sign);
        EXPECT_EQ(b.Label7->text(), "EXTRA (" + sign + ")");
        EXPECT_EQ(b.Label18->text(), (english ? "TOTAL TO PAY (" : "TOTALE PAGAMENTO (") + sign + ")");
        b.Unload();
    }
}

// The small bill names a take-away order's box "CLIENTE", in capitals as its other header captions.
TEST(SmallBill, TakeAwayHeaderCaption) {
    for (const bool english : {false, true}) {
        SmallBillSite site;
        if (english) site.useEnglish({{"CLIENTE", "CUSTOMER"}, {"TAVOLO", "TABLE"}});
        BillForm& b = site.smallBill();
        for (const QString room : {parolaChiave("Asporto"), QString("Sala1")}) {
            b.txtsala->setText(room);
            b.Activate();
            const bool takeAway = room == parolaChiave("Asporto");
            EXPECT_EQ(b.controlAs<QLabel>("Label11")->text(), takeAway ? (english ? "CUSTOMER" : "CLIENTE") : (english ? "TABLE" : "TAVOLO"))
                << english;
        }
        b.Unload();
    }
}

// The bill list and the category totals where the window has them; the list of the aggregated
// view's detail stays out of sight.
TEST(BillWindow, ListsWhereTheWindowHasThem) {
    BillSite site;
    BillForm& b = form<FrmNewConto>();
    const TwipsRect list = twipsGeometry(b.lstContoView);
    EXPECT_EQ(QList<int>({list.left, list.top, list.width, list.height}), QList<int>({120, 1440, 10935, 6045}));
    const TwipsRect categories = twipsGeometry(b.LstGeneriView);
    EXPECT_EQ(QList<int>({categories.left, categories.top}), QList<int>({960, 8280}));
    const TwipsRect amounts = twipsGeometry(b.TxtTotale);
    EXPECT_LE(categories.left + categories.width, amounts.left - twipsGeometry(b.Label10).width);
    EXPECT_LE(categories.top + categories.height, 11520);
    b.Unload();
}

TEST(BillWindow, PreBillButtonOnlyForTheExactWordVero) {
    BillSite site;
    const struct {
        const char* value;  // nullptr: key missing
        bool shown;
    } cases[] = {{nullptr, true}, {"Vero", true}, {"VERO", false}, {"vero", false}, {"Falso", false}};
    for (const auto& c : cases) {
        if (c.value) site.setIni("StFisc.ini", "Schermo", "TastoPreconto", c.value);
        BillForm& b = form<FrmNewConto>();
        EXPECT_EQ(b.buttonShown(b.CmdPreconto), c.shown) << (c.value ? c.value : "missing");
        b.Unload();
    }
}

TEST(BillWindow, ActivationRulesAndInertPictures) {
    BillSite site;
    const struct {
        const char* type;
        const char* multi;
        const char* room;
        bool close, invoice, receipt, aggregate;
    } cases[] = {
        {"Sala", "Vero", "Sala1", false, false, false, true},
        {"Sala", "Falso", "Sala1", false, true, true, false},
        {"Amministratore", "Falso", "Sala1", true, true, true, true},
        {"Amministratore", "Falso", "Asporto", true, true, true, true},
    };
    for (const auto& c : cases) {
        station().TipoPostazione = c.type;
        restaurantSettings().selezioneMultiTavolo = c.multi;
        BillForm& b = form<FrmNewConto>();
        b.txtsala->setText(c.room);
        b.Activate();
        EXPECT_EQ(QList<bool>({b.ChiudiComanda->isEnabled(), b.cmdFattura->isEnabled(), b.cmdRicevuta->isEnabled(),
                               b.cmdAggregaPiatti->isEnabled()}),
                  QList<bool>({c.close, c.invoice, c.receipt, c.aggregate}))
            << c.type << c.multi << c.room;
        EXPECT_EQ(b.controlAs<QLabel>("Label11")->text(), QString(c.room) == "Asporto" ? "Cliente" : "TAVOLO");
        b.Unload();
    }
    // A disabled close button and the hidden merge button take no click through their pictures:
    // no question is asked (the strict driver would fail on one).
    station().TipoPostazione = "Sala";
    BillForm& b = form<FrmNewConto>();
    b.Activate();
    b.ImgPulsante_Click(11);
    b.ImgSfondo_Click(4);
    b.LblPulsante_Click(13);  // element 14 belongs to no button (13 is "Room")
    EXPECT_TRUE(b.isLoaded());
}

TEST(BillWindow, BillListAndCategoryTotalsFromTheOrderWindow) {
    BillSite site;
    dbZorid.exec("INSERT INTO TabellaVarianti (Descrizione, Valore) VALUES ('+Funghi', 1.5), ('-Sale', 0)");
    site.setIni("SetUp.ini", "CategorieReparti", "Primi", "2");
    site.setIni("SetUp.ini", "CategorieReparti", "Secondi", "2");
    site.setIni("SetUp.ini", "CategorieReparti", "Dolci", "7");  // no department at position 6
    setDepartments({{1, "Bar"}, {2, "Cucina"}});
    site.dish("1", "Carbonara", "10,50", "10,50", "Primi", "-Sale");
    site.dish("1", "Segue", "0", "0");
    site.dish("2", "Bistecca", "3,25", "3,25", "Secondi", "+Funghi");
    site.dish("1", "Vino", "7,999", "7,999", "bevande");
    site.dish("1", "Acqua", "1", "1", "Bevande");
    site.dish("1", "Tiramisu", "4", "4", "Dolci");
    site.dish("1", "Panna cotta", "3,50", "3,50", "Dolci");
    BillForm& b = site.bill();
    EXPECT_EQ(site.column(billcol::Descrizione), QStringList({"Carbonara", "Bistecca + +Funghi", "Vino", "Acqua", "Tiramisu", "Panna cotta"}));
    EXPECT_EQ(site.column(billcol::IdPiatto), QStringList({"id1", "id3", "id4", "id5", "id6", "id7"}));
    QStringList generi;
    for (const ListItem& r : b.LstGeneri().items()) generi << r.Text + "|" + r.SubItems(1) + "|" + r.SubItems(2);
    // A department code without an entry in the department table: a row without a name, still
    // summed and coded, and a line in the error log.
    EXPECT_EQ(generi, QStringList({"Cucina|13,75|2", "bevande|8,99|0", "|7,50|7"}));
    EXPECT_EQ(site.errorLog().count("CaricaListaConto"), 1) << site.errorLog().toStdString();
    b.CaricaListaConto(site.order);  // a second copy replaces the first
    EXPECT_EQ(b.lstConto().count(), 6);
}

// The category totals add the lines as money: lines that cancel out leave nothing, small lines add
// up to the cent, and a sum beyond fifteen digits keeps its cents.
TEST(BillWindow, CategoryTotalsAddTheLinesAsMoney) {
    BillSite site;
    site.dish("1", "Coperto", "1,10", "1,10", "Servizi");
    site.dish("1", "Pane", "2,20", "2,20", "Servizi");
    site.dish("1", "Reso coperto", "-3,30", "-3,30", "Servizi");
    for (int i = 0; i < 10; ++i) site.dish("1", "Caffe", "0,10", "0,10", "Caffetteria");
    site.dish("1", "Sala intera", "50000000000000,01", "50000000000000,01", "Eventi");
    site.dish("1", "Sala intera", "50000000000000,02", "50000000000000,02", "Eventi");
    BillForm& b = site.bill();
    QStringList generi;
    for (const ListItem& r : b.LstGeneri().items()) generi << r.Text + "|" + r.SubItems(1);
    EXPECT_EQ(generi, QStringList({"Servizi|" + amountDisplay(platform::Currency(0)), "Caffetteria|1,00",
                                   "Eventi|" + amountDisplay(platform::Currency::fromText("100000000000000.03"))}));
}

TEST(BillWindow, CourseVectorWeightsAndViews) {
    BillSite site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, CostoMenu, TipoPiatto) VALUES "
                 "('1', 'Orata', 40, 'Pesce'), ('2', 'Spigola', 30, 'pesce'), ('3', 'Segue', 0, ''), ('4', 'Risotto', 12, 'Primi')");
    const struct {
        const char* peso;
        double quantity;
    } weights[] = {{"350", 0.35}, {"10", 0.01}, {"9.5", 9.5}, {"", 0}, {"0", 0}};
    for (const auto& w : weights) EXPECT_DOUBLE_EQ(weightQuantity(QString(w.peso)), w.quantity) << w.peso;
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, OrdinePiatto, CodPiatto, IdentificativoPiatto, numpiattiserviti, alchilo, "
                 "Peso, PriceDinamico, PriceManual, CodVariante, CodVariante2, CodVariante3, CodVariante4) VALUES "
                 "(40, 1, '1', 'a', 0, 1, '350', 40, 0, 0, 0, 0, 0), (40, 2, '2', 'b', 2, 0, NULL, 25, 0, 0, 0, 0, 0), "
                 "(40, 3, '3', 'c', 1, 0, NULL, 0, 0, 0, 0, 0, 0), (40, 4, '4', 'd', 1, 0, NULL, 15, 1, 0, 0, 0, 0), "
                 "(40, 5, '9', 'e', 1, 0, NULL, 5, 0, 0, 0, 0, 0)");
    std::vector<RigaVettorePortate> v;
    Caricamento(40, false, v);
    ASSERT_EQ(v.size(), 4u);  // the course call and the line of no dish stay out
    EXPECT_EQ(v[0].Descrizione, "Risotto");
    EXPECT_EQ(v[2].Descrizione, "Orata (P)");
    EXPECT_DOUBLE_EQ(v[2].Quantita, 0.35);
    EXPECT_EQ(v[2].Importo, platform::Currency(14));
    EXPECT_EQ(v[1].Importo, platform::Currency(50));
    Caricamento(40, true, v);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[1].Descrizione, "pesce");          // Spigola at the price stored with its line, not today's menu price
    EXPECT_EQ(v[1].Importo, platform::Currency(50));
    EXPECT_EQ(v[2].Descrizione, "Pesce (P)");
    EXPECT_EQ(v[0].Importo, platform::Currency(15));            // a hand-set price counts as set
}

// A weighed line is charged its weight as weighed in both views of the course vector: 355 g at
// 18,50 the kilogram is 6,57 line by line and by dish type alike, as the order window charges it.
TEST(BillWindow, AWeighedLineChargesItsWeightInBothViews) {
    BillSite site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, CostoMenu, TipoPiatto) VALUES ('1', 'Orata', 18.5, 'Pesce')");
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, OrdinePiatto, CodPiatto, IdentificativoPiatto, numpiattiserviti, alchilo, "
                 "Peso, PriceDinamico, PriceManual, CodVariante, CodVariante2, CodVariante3, CodVariante4) VALUES "
                 "(40, 1, '1', 'a', 0, 1, '355', 18.5, 0, 0, 0, 0, 0)");
    for (const bool aggregated : {false, true}) {
        SCOPED_TRACE(aggregated ? "by dish type" : "line by line");
        std::vector<RigaVettorePortate> v;
        Caricamento(40, aggregated, v);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_DOUBLE_EQ(v[0].Quantita, 0.355);
        EXPECT_EQ(v[0].Importo, platform::Currency::fromText("6.57"));
        EXPECT_EQ(v[0].PrezzoUnitario, platform::Currency::fromText("18.50"));
    }
}

// The list view's description of a line whose variants change its price: the dish's first 14
// characters, " +" and the first 8 of slot 1's text, a blank and 8 characters for each further slot
// (an empty slot still adds its blank); a course call among the variants is left out with its
// joiner. A dish of menu price 0 keeps its name whole.
TEST(BillWindow, CourseVectorDescribesThePricedVariants) {
    BillSite site;
    dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES ('12', 'Funghi porcini', 2)");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, CostoMenu, TipoPiatto) VALUES "
                 "('1', 'Tagliatelle al ragu', 10, 'Primi'), ('2', 'Menu del giorno', 0, 'Menu')");
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, OrdinePiatto, CodPiatto, IdentificativoPiatto, numpiattiserviti, alchilo, "
                 "Peso, PriceDinamico, PriceManual, CodVariante, CodVariante2, CodVariante3, CodVariante4) VALUES "
                 "(40, 3, '1', 'a', 1, 0, NULL, 12, 0, 3012, 0, 0, 0), (40, 2, '1', 'b', 1, 0, NULL, 12, 0, 3012, 797, 0, 0), "
                 "(40, 1, '2', 'c', 1, 0, NULL, 0, 0, 3012, 0, 0, 0)");
    std::vector<RigaVettorePortate> v;
    Caricamento(40, false, v);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].Descrizione, "Tagliatelle al ++Funghi    ");
    EXPECT_EQ(v[1].Descrizione, "Tagliatelle al ++Funghi   ");
    EXPECT_EQ(v[2].Descrizione, "Menu del giorno");
    EXPECT_EQ(v[0].Importo, platform::Currency(12));
}

TEST(BillWindow, Totals) {
    BillSite site;
    struct Case {
        const char* name;
        QStringList amounts;
        bool service;
        double percent;
        const char *discount, *extra, *totale, *video;
    };
    const Case cases[] = {
        {"empty", {}, false, 10, "", "", "0,00", "0"},
        {"service", {"30,00", "15,50"}, true, 10, "", "", "50,05", "50,05"},
        {"discount and extra", {"30,00", "15,50"}, false, 10, "5,50", "2", "45,50", "42,00"},
        {"rounds and cuts", {"10,05"}, true, 12.5, "", "", "11,31", "11,30"},
        {"text discount ignored", {"1.234,50"}, false, 10, "abc", "", "1.234,50", "1.234,50"},
    };
    for (const Case& c : cases) {
        restaurantSettings().percentualeServizio = c.percent;
        restaurantSettings().servizioInUso = c.service ? "Vero" : "Falso";
        for (const QString& a : c.amounts) site.dish("1", "Piatto", a, a);
        BillForm& b = site.bill();
        b.txtImportoSconto->setText(c.discount);
        b.txtExtra->setText(c.extra);
        b.TotaleConto();
        EXPECT_EQ(b.TxtTotale->text(), c.totale) << c.name;
        EXPECT_EQ(b.txtTotaleVideo->text(), c.video) << c.name;
        b.Unload();
        site.order.rows.clear();
    }
    // The service line, its amount and the stored discount and extra.
    restaurantSettings().percentualeServizio = 10;
    restaurantSettings().servizioInUso = "Vero";
    site.dish("1", "Acqua Servizio", "30,00", "30,00");
    site.dish("1", "Pasta", "15,50", "15,50");
    BillForm& b = site.bill();
    b.txtImportoSconto->setText("5,50");
    b.txtExtra->setText("2");
    EXPECT_EQ(site.column(billcol::Descrizione).last(), "Servizio 10 %");
    EXPECT_EQ(site.column(billcol::Prezzo).last(), "4,55");
    const QString file = site.path("FileSconti.txt");
    EXPECT_EQ(LeggiIni(file, "Sconto", "40", "?"), "5,50");
    EXPECT_EQ(LeggiIni(file, "Extra", "40", "?"), "2");
    b.cmdServizio_Click();  // first press after loading: stays on
    EXPECT_EQ(b.lstConto().count(), 3);
    b.cmdServizio_Click();  // off: the service line goes, a dish named with the word stays
    EXPECT_EQ(site.column(billcol::Descrizione), QStringList({"Acqua Servizio", "Pasta"}));
    EXPECT_EQ(b.txtTotaleVideo->text(), "42,00");
    b.cmdServizio_Click();
    b.cmdServizio_Click();
    EXPECT_EQ(site.column(billcol::Descrizione), QStringList({"Acqua Servizio", "Pasta"}));
    b.txtImportoSconto->setText("");  // an emptied discount is forgotten for the order
    EXPECT_EQ(LeggiIni(file, "Sconto", "40", "?"), "");
    EXPECT_EQ(b.txtTotaleVideo->text(), "47,50");
}

TEST(BillWindow, LineEditingAndPriceCheck) {
    BillSite site;
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, IdentificativoPiatto, Peso, PriceDinamico, numpiattiserviti) VALUES "
                 "(40, 'id1', '', 18, 0), (40, 'id2', '', 9, 2)");
    site.dish("*", "Orata", "0", "18,00");
    site.dish("2", "Carbonara", "18,00", "9,00");
    BillForm& b = site.bill();
    orderWindowServices().FrmPeso = [](const QString& prompt) {
        return prompt == "Orata" ? std::optional<QString>("250,00") : std::nullopt;
    };
    b.lstConto().select(1);
    b.lstConto_DblClick();
    EXPECT_EQ(QStringList({site.column(0)[0], site.column(1)[0], site.column(2)[0]}), QStringList({"Orata (P)", "0,25", "4,5"}));
    EXPECT_DOUBLE_EQ(weightQuantity(dbZorid.scalar("SELECT Peso FROM TabellaOrdiniCucina WHERE IdentificativoPiatto = 'id1'")), 0.25);
    EXPECT_EQ(b.TxtTotale->text(), "22,50");
    // A unit price typed for an ordinary line is stored, shown and counted.
    ModalScript script;
    script.expect("frmInserimentoDati").type("txtDato", "7,5").click("CmdOk");
    b.lstConto().select(2);
    b.lstConto_DblClick();
    EXPECT_EQ(dbZorid.scalar("SELECT PriceDinamico || '/' || PriceManual FROM TabellaOrdiniCucina WHERE IdentificativoPiatto = 'id2'").toString(),
              "7.5/1");
    EXPECT_EQ(site.column(billcol::Prezzo)[1], "15,00");
    EXPECT_EQ(b.TxtTotale->text(), "19,50");
    // Waiters with codes: an ordinary line is left alone.
    billWindowServices().UsoCodiceCameriere = [] { return true; };
    billWindowServices().CameriereCorrente = [] { return QString("Luca"); };
    b.lstConto_DblClick();
    EXPECT_EQ(script.pending(), 0);

    // The zero-price check: one question for any number of lines without a price (a line holding
    // none shows 0), whatever the price cells show.
    ListItem& first = b.lstConto().item(1);
    setLineFigures(first, lineQuantityOf(first), std::nullopt, lineAmountOf(first));
    ListItem& second = b.lstConto().item(2);
    setLineFigures(second, lineQuantityOf(second), platform::Currency(), lineAmountOf(second));
    second.setSubItems(billcol::PrezzoMenu, "7,50");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    EXPECT_FALSE(b.ControlloPrezzoZero());
    EXPECT_EQ(site.column(billcol::PrezzoMenu)[0], "0");
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_TRUE(b.ControlloPrezzoZero());
    b.lstConto().clear();
    EXPECT_FALSE(b.ControlloPrezzoZero());
}

// A weight given on a weighed line prices it by the kilogram as money: the amount shown exact
// (four decimals at most), the total to the cent, a grouped price read whole.
TEST(BillWindow, WeighedLineAmounts) {
    BillSite site;
    struct Case {
        const char* grams;
        const char* perKg;
        const char* quantity;
        const char* amount;
    } cases[] = {{"335,00", "12,90", "0,335", "4,32"},
                 {"500,00", "18,00", "0,5", "9"},
                 {"335,00", "12,95", "0,335", "4,34"},
                 {"1234,00", "1.234,50", "1,234", "1523,37"},
                 {"250,00", "12,90", "0,25", "3,23"},  // 3,225: a half cent up, as every window rounds it
                 {"1,00", "0,01", "0,001", "0"}};
    QStringList grams;
    for (const Case& c : cases) {
        const QString n = QString::number(grams.size() + 1);
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, IdentificativoPiatto, Peso, PriceDinamico, numpiattiserviti) "
                     "VALUES (40, ?, '', ?, 0)",
                     {"id" + n, QVariant::fromValue(amountFromText(c.perKg))});  // bound as the bill's writer binds it
        site.dish("*", "Pesce " + n, "0", c.perKg);
        grams << c.grams;
    }
    BillForm& b = site.bill();
    int at = 0;
    orderWindowServices().FrmPeso = [&](const QString&) { return std::optional<QString>(grams[at]); };
    for (at = 0; at < grams.size(); ++at) {
        b.lstConto().select(at + 1);
        b.lstConto_DblClick();
        const ListItem& row = b.lstConto().item(at + 1);
        EXPECT_EQ((row.cell(billcol::Qta) + "|" + row.cell(billcol::Prezzo)).toStdString(), std::string(cases[at].quantity) + "|" + cases[at].amount)
            << cases[at].grams << " x " << cases[at].perKg;
    }
    // Each line to the cent: 4,32 + 9 + 4,34 + 1523,37 + 3,23 + 0.
    EXPECT_EQ(b.TxtTotale->text(), "1.544,26");
}

TEST(BillWindow, AggregationByDishType) {
    BillSite site;
    site.dish("2", "Carbonara", "3,00", "1,50", "A");
    site.dish("1", "Bistecca", "9,00", "9,00", "B");
    site.dish("1", "Amatriciana", "12,00", "12,00", "a");
    BillForm& b = site.bill();
    const QList<QStringList> full = {site.column(0), site.column(1), site.column(2), site.column(4)};
    b.cmdAggregaPiatti_Click();
    EXPECT_TRUE(billSession().ContoAggregato);
    EXPECT_EQ(site.column(0), QStringList({"A", "B"}));
    EXPECT_EQ(site.column(1), QStringList({"3,00", "1,00"}));
    EXPECT_EQ(site.column(2), QStringList({"15,00", "9,00"}));
    EXPECT_EQ(site.column(3), QStringList({"5,00", "9,00"}));
    EXPECT_EQ(b.TxtTotale->text(), "24,00");
    b.cmdAggregaPiatti_Click();
    EXPECT_EQ((QList<QStringList>{site.column(0), site.column(1), site.column(2), site.column(4)}), full);
}

// With the service charged, the summary takes the service line into the group of no type and
// the bill's total stays what it was; back in the full list the service line is there once.
TEST(BillWindow, AggregationKeepsTheTotalWithTheService) {
    BillSite site;
    restaurantSettings().percentualeServizio = 10;
    restaurantSettings().servizioInUso = "Vero";
    site.dish("1", "Carbonara", "30,00", "30,00", "A");
    site.dish("1", "Bistecca", "15,50", "15,50", "B");
    BillForm& b = site.bill();
    b.TotaleConto();
    ASSERT_EQ(b.TxtTotale->text(), "50,05");
    b.cmdAggregaPiatti_Click();
    EXPECT_EQ(b.TxtTotale->text(), "50,05");
    EXPECT_EQ(site.column(0), QStringList({"A", "B", ""}));
    EXPECT_EQ(site.column(2), QStringList({"30,00", "15,50", "4,55"}));
    b.cmdAggregaPiatti_Click();
    EXPECT_EQ(b.TxtTotale->text(), "50,05");
    EXPECT_EQ(site.column(0), QStringList({"Carbonara", "Bistecca", "Servizio 10 %"}));
}

// A dish type whose quantities cancel out has no average price: the failed division is logged
// and the other groups are summed as usual.
TEST(BillWindow, AggregatedTypeOfNoQuantityLogsItsAveragePrice) {
    BillSite site;
    site.dish("1", "Carbonara", "8,00", "8,00", "A");
    site.dish("-1", "Carbonara", "-8,00", "8,00", "A");
    site.dish("2", "Bistecca", "18,00", "9,00", "B");
    BillForm& b = site.bill();
    b.cmdAggregaPiatti_Click();
    EXPECT_EQ(site.column(0), QStringList({"A", "B"}));
    EXPECT_EQ(site.column(3), QStringList({"", "9,00"}));
    EXPECT_TRUE(site.errorLog().contains("VetListaAggrega")) << site.errorLog().toStdString();
}

TEST(BillWindow, FidelityMealOnlyAfterAClose) {
    BillSite site;
    dbZorid.exec("INSERT INTO InfoFidelity (CodCliente, NumPastiTot, TotEuroSpesi) VALUES ('C1', 4, 100)");
    site.dish("1", "Carbonara", "20,50", "20,50");
    const auto unloadWith = [&site](bool card, bool closed) {
        BillForm& b = site.bill();
        b.TotaleConto();
        ASSERT_EQ(b.txtTotaleVideo->text(), "20,50");
        setControlTag(b.lblConto, "C1");
        billSession().ClienteCardLetto = card;
        billSession().ContoChiuso = closed;
        b.Unload();
        EXPECT_FALSE(billSession().ClienteCardLetto || billSession().ContoChiuso);
    };
    unloadWith(true, false);
    unloadWith(false, true);
    EXPECT_EQ(dbZorid.scalar("SELECT NumPastiTot FROM InfoFidelity").toInt(), 4);
    unloadWith(true, true);
    EXPECT_EQ(dbZorid.scalar("SELECT NumPastiTot || '/' || TotEuroSpesi FROM InfoFidelity").toString(), "5/120.5");
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM DettFidelity WHERE CodiceCliente = 'C1' AND Importo = 20.5").toInt(), 1);
    // A detail row that cannot be stored keeps the customer's totals as they were.
    dbZorid.exec("CREATE TRIGGER nodetail BEFORE INSERT ON DettFidelity BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    unloadWith(true, true);
    EXPECT_EQ(dbZorid.scalar("SELECT NumPastiTot || '/' || TotEuroSpesi FROM InfoFidelity").toString(), "5/120.5");
}

QStringList requests() {
    QStringList out;
    for (QSqlQuery q = dbZorid.query("SELECT Operazione, Comanda, Tavolo, Sala FROM Messaggi ORDER BY rowid"); q.next();)
        out << QString("%1/%2/%3/%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    return out;
}

TEST(BillWindow, PreBill) {
    BillSite site;
    site.dish("1", "Carbonara", "9,00", "9,00");
    orderTaking().ModoConto = "RichiestaConto";
    dbZorid.exec("INSERT INTO Messaggi (Comanda, Operazione) VALUES (40, 'Preconto'), (40, 'Fattura')");
    ModalScript script;
    // Answered No: nothing printed or marked, the bill stays.
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    site.bill().CmdPreconto_Click();
    EXPECT_TRUE(isFormLoaded("FrmNewConto"));
    EXPECT_EQ(site.queue.rows, 0);
    EXPECT_EQ(LeggiIni(site.rootPath("StFisc.ini"), "SlaveSala", "StampaConti", "?"), "Vero");
    // A print that cannot be written marks nothing and keeps the bill open.
    QDir(platform::localPath("c:\\Vexano\\BckP")).removeRecursively();
    site.writeFile("Drives/C/Vexano/BckP", "not a folder");
    station().PathBackup = "c:\\Vexano\\BckP";
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    site.bill().CmdPreconto_Click();
    EXPECT_TRUE(site.tableSet.isEmpty());
    EXPECT_TRUE(site.colourOpened.isEmpty());
    EXPECT_FALSE(billSession().DocumentoEmesso);
    EXPECT_TRUE(isFormLoaded("FrmNewConto"));
    QFile::remove(site.path("Drives/C/Vexano/BckP"));
    QDir().mkpath(site.path("Drives/C/Vexano/BckP"));
    station().PathBackup = "c:\\Vexano\\BckP";
    // Printed: state 6, the pre-bill colour, this order's pre-bill requests withdrawn.
    script.expect("FrmNewMsgBox").click("CmdOk");
    site.bill().CmdPreconto_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(billSession().DocumentoEmesso);
    EXPECT_FALSE(isFormLoaded("FrmNewConto"));
    EXPECT_EQ(site.tableSet, QStringList({"3:6:600"}));
    EXPECT_EQ(site.colourOpened, "600");
    EXPECT_EQ(site.queue.rows, 1);
    EXPECT_EQ(requests(), QStringList({"Fattura/40//"}));
    // The total lines up with the bill lines: "|L|T" and the total line padded to 41 characters.
    const QStringList printed = QDir(site.path("Drives/C/Vexano/BckP")).entryList({"Preconto*.txt"}, QDir::Files);
    ASSERT_EQ(printed.size(), 1);
    const QString totalLine = "Totale: " + QString(41 - 8 - 4, ' ') + "9,00";
    EXPECT_TRUE(site.readFile("Drives/C/Vexano/BckP/" + printed[0]).contains(("\r\n|L|T" + totalLine + "\r\n").toLatin1()));
}

TEST(BillWindow, RequestsOfStationsThatDoNotPrint) {
    BillSite site;
    site.dish("1", "Carbonara", "9,00", "9,00");
    struct Case {
        const char* name;
        bool light;
        const char* type;
        bool master;
        std::function<void(BillForm&)> press;
        const char* row;
    };
    const Case cases[] = {
        {"light pre-bill", true, "Amministratore", true, [](BillForm& b) { b.CmdPreconto_Click(); }, "Preconto/40/5/Sala1"},
        {"light receipt", true, "Amministratore", true, [](BillForm& b) { b.cmdRicevuta_Click(); }, "Ricevuta/40/5/Sala1"},
        {"light invoice", true, "Amministratore", true, [](BillForm& b) { b.cmdFattura_Click(); }, "Fattura/40/5/Sala1"},
        {"light split", true, "Amministratore", true, [](BillForm& b) { b.CmdRipartizione_Click(); }, "Ripartizione/40/5/Sala1"},
        {"room receipt", false, "Sala", false, [](BillForm& b) { b.cmdRicevuta_Click(); }, "Ricevuta/40/5/Sala1"},
        {"non-master invoice", false, "Amministratore", false, [](BillForm& b) { b.cmdFattura_Click(); }, "Fattura/40/5/Sala1"},
    };
    for (const Case& c : cases) {
        dbZorid.exec("DELETE FROM Messaggi");
        site.setIni("StFisc.ini", "SlaveSala", "StampaConti", "Falso");  // a pre-bill writes it when missing
        station().isLight = c.light;
        station().TipoPostazione = c.type;
        station().isMaster = c.master;
        restaurantSettings().selezioneMultiTavolo = "Falso";
        orderNeighbours().TrovaNomeTavolo = [](const QString& t, const QString&) { return t; };
        for (int twice = 0; twice < 2; ++twice) {  // a second request adds no row
            billSession().DocumentoEmesso = false;
            ModalScript script;
            script.expect("frmInfo");
            c.press(site.bill());
            EXPECT_EQ(script.pending(), 0) << c.name;
            EXPECT_TRUE(billSession().DocumentoEmesso) << c.name;
            EXPECT_FALSE(isFormLoaded("FrmNewConto")) << c.name;
            if (c.light) ApriDbTablet();  // the request closed the light station's databases
        }
        EXPECT_EQ(requests(), QStringList({c.row})) << c.name;
    }
}

TEST(BillWindow, LongBillOnFiscalForms) {
    BillSite site;
    fiscalDevice().UsoModuloFiscale = "Vero";
    billWindowServices().showDocumentWindow = [](int) {};
    for (int i = 0; i < 6; ++i) site.dish("1", QString("Piatto %1").arg(i), "5,00", "5,00", i % 2 ? "A" : "B");
    const struct {
        int extra;
        const char* answer;  // nullptr: no question
        int linesShown;
    } cases[] = {{0, nullptr, 6}, {1, "CmdOk", 7}, {1, "cmdAnnulla", 2}};
    for (const auto& c : cases) {
        site.order.rows.clear();
        for (int i = 0; i < 6 + c.extra; ++i) site.dish("1", QString("Piatto %1").arg(i), "5,00", "5,00", i % 2 ? "A" : "B");
        BillForm& b = site.bill();
        ModalScript script;
        if (c.answer) script.expect("FrmNewMsgBox").click(c.answer);
        b.cmdRicevuta_Click();
        EXPECT_EQ(b.lstConto().count(), c.linesShown);
        b.Unload();
    }
}

TEST(BillWindow, FailedFiscalReceiptKeepsTheTable) {
    BillSite site;
    site.dish("1", "Carbonara", "9,00", "9,00");
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto) VALUES (40, '000001')");
    billWindowServices().showDocumentWindow = [](int kind) {
        EXPECT_EQ(kind, 1);
        billSession().DocumentoEmesso = true;
        billSession().StampaFiscaleFallita = true;
    };
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    site.bill().cmdRicevuta_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(billSession().DocumentoEmesso);
    EXPECT_TRUE(isFormLoaded("FrmNewConto"));
    EXPECT_TRUE(site.colourOpened.isEmpty());
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 40").toInt(), 1);
    // A receipt that printed frees the table.
    billWindowServices().showDocumentWindow = [](int) { billSession().DocumentoEmesso = true; };
    script.expect("frmInfo");
    site.bill().cmdRicevuta_Click();
    EXPECT_TRUE(billSession().DocumentoEmesso);
    EXPECT_EQ(site.colourOpened, "100");
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 40").toInt(), 0);
}

TEST(BillWindow, CloseTheOrder) {
    BillSite site;
    site.dish("1", "Carbonara", "9,00", "9,00");
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto) VALUES (40, '000001')");
    dbZorid.exec("INSERT INTO InfoFidelity (CodCliente, NumPastiTot, TotEuroSpesi) VALUES ('C1', 0, 0)");
    {
        // Both takings files unwritable: "Operazione non conclusa", the window closes, the order
        // stays open and the table occupied, the card customer's meal not counted.
        ModalScript script;
        QDir(platform::localPath("c:\\Vexano\\BckP")).removeRecursively();
        station().PathBackup = "e:\\Vexano\\BckP";
        BillForm& b = site.bill();
        setControlTag(b.lblConto, "C1");
        billSession().ClienteCardLetto = true;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione non conclusa
        b.ChiudiComanda_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Operazione non conclusa. Controllare il supporto di registrazione!");
        EXPECT_FALSE(billSession().DocumentoEmesso);
        EXPECT_EQ(formregistry::find("FrmNewConto"), nullptr);
        EXPECT_EQ(site.colourOpened, "");
        EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 40").toInt(), 1);
        EXPECT_EQ(dbZorid.scalar("SELECT NumPastiTot FROM InfoFidelity").toInt(), 0);
        EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM PendingTakingsLines").toInt(), 0);
    }
    QDir().mkpath(platform::localPath("c:\\Vexano\\BckP"));
    station().PathBackup = "c:\\Vexano\\BckP";
    ModalScript script;
    BillForm& b = site.bill();
    setControlTag(b.lblConto, "C1");
    billSession().ClienteCardLetto = true;
    script.expect("FrmNewMsgBox").click("CmdOk");
    b.ChiudiComanda_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(billSession().DocumentoEmesso);
    EXPECT_EQ(orderTaking().EsitoComanda, "Elimina");
    EXPECT_EQ(site.colourOpened, "100");
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 40").toInt(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT NumPastiTot FROM InfoFidelity").toInt(), 1);
    EXPECT_EQ(platform::readLines("c:\\Vexano\\BckP\\Saldi.ini").filter("Comanda:40;").size(), 1);
}

// Closing the order without a document frees the table on the order terminals as well, when
// the station uses them; a station without terminals tells none.
TEST(BillWindow, CloseTheOrderFreesTheTableOnTheTerminals) {
    for (const bool terminals : {true, false}) {
        BillSite site;
        site.dish("1", "Carbonara", "9,00", "9,00");
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto) VALUES (40, '000001')");
        QStringList closed;
        documentServices().usesOrderTerminals = [terminals] { return terminals; };
        documentServices().closeOnTerminals = [&](const QString& table) { closed << table; };
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        site.bill().ChiudiComanda_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 40").toInt(), 0);
        EXPECT_EQ(closed, terminals ? QStringList{"5"} : QStringList{}) << terminals;
    }
}

// A receipt a stopped station may have printed is settled before the order is closed without a
// document: printed, the close is refused (the fiscal close records it).
TEST(BillWindow, ClosingAnOrderWithAPendingReceiptAsksFirst) {
    BillSite site;
    site.dish("1", "Carbonara", "9,00", "9,00");
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto) VALUES (40, '000001')");
    dbZorid.exec("UPDATE TabellaTavoloCamerieri SET ScontrinoInCorso = 1 WHERE NumOrdine = 40");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // close the order?
    script.expect("FrmNewMsgBox").click("CmdOk");  // the receipt came out
    script.expect("FrmNewMsgBox").click("CmdOk");  // close it with its receipt
    site.bill().ChiudiComanda_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 40").toInt(), 1);
    EXPECT_TRUE(receiptPending(40));
}

// The Chip Card button reads through the card services; the card customer this bill handed to
// the invoice window does not outlive the bill.
TEST(BillWindow, ChipCardButtonAndTheCardCustomerKeys) {
    BillSite site;
    site.dish("1", "Carbonara", "9,00", "9,00");
    const ChipCardServices saved = chipCardServices();
    QStringList reads;
    chipCardServices().LettoreChipCard = [] { return QString("Lettore"); };
    chipCardServices().LeggiChipCard = [&](const QString& op, CardBillWindow& bill) {
        reads << op + "|" + bill.billWindowName();
        if (reads.size() == 2) throw AppError(48, "timeout");
        bill.setContoTag("A10001");
        ScriviIni(site.path("StFisc.ini"), "ClienteCard", "Codice", "A10001");
        bill.cardKeysWritten();
    };
    const auto key = [&] { return LeggiIni(site.path("StFisc.ini"), "ClienteCard", "Codice", "missing"); };
    BillForm& b = site.bill();
    b.cmdLeggiCard->click();
    EXPECT_EQ(controlTag(b.lblConto), "A10001");
    b.cmdLeggiCard->click();  // a failing read is logged with the window's name
    EXPECT_TRUE(site.logLines().join("\n").contains("cmdLeggiCard_Click"));
    EXPECT_EQ(key(), "A10001");
    b.Unload();
    EXPECT_EQ(key(), "?");
    EXPECT_EQ(LeggiIni(site.path("StFisc.ini"), "ClienteCard", "ContaPunti", "missing"), "Falso");
    EXPECT_EQ(reads, QStringList({"CONTO|FrmNewConto", "CONTO|FrmNewConto"}));
    // A bill that read no card leaves the keys of another station's flow alone.
    ScriviIni(site.path("StFisc.ini"), "ClienteCard", "Codice", "A10002");
    BillForm& other = site.bill();
    other.Unload();
    EXPECT_EQ(key(), "A10002");
    // Without a reader the button says so.
    chipCardServices().LettoreChipCard = [] { return QString(); };
    BillForm& third = site.bill();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    third.cmdLeggiCard->click();
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Nessun lettore di chip card installato!");
    EXPECT_EQ(reads.size(), 2);
    chipCardServices() = saved;
}

// A card customer put on the open bill: the name and free meal in its label, the code in the
// label's tag, the points in the window's caption, the keys for the invoice.
TEST(BillWindow, TheCardCustomerShowsOnTheBill) {
    BillSite site;
    site.dish("1", "Carbonara", "9,00", "9,00");
    dbZorid.exec("INSERT INTO CliFor (CodCliFor, Nome) VALUES ('A10001', 'Neri')");
    dbZorid.exec("INSERT INTO InfoFidelity (CodCliente, NumPastiTot, NumPerOmaggio, PastoOmaggio, ValorePastoOmaggio, "
                 "EuroSpesaPerPunti, PuntiPerEuroSpesa, TotPunti) VALUES ('A10001', 9, 10, 1, 15.5, 10, 2, 37)");
    BillForm& b = site.bill();
    // The reader the card is taken out of at once.
    struct Reader : platform::ChipCardReader {
        QStringList listReaders() override { return {"Lettore"}; }
        int32_t connect(int32_t&, const QByteArray&, int32_t, int32_t&) override { return 0; }
        int32_t read(int32_t, int32_t, uint8_t*, uint8_t&, int32_t) override { return 0; }
        int32_t waitForCardEvent(const QByteArray&, int32_t, int32_t) override { return platform::cardresult::Silent; }
        void disconnect(int32_t) override {}
    } reader;
    platform::setChipCardReader(&reader);
    site.setIni("StFisc.ini", "ClienteCard", "Lettore", "Lettore");
    ModalScript script;  // strict: no message
    GestisciCliente("A10001", b);
    platform::setChipCardReader(nullptr);
    EXPECT_EQ(b.lblConto->text(), QString::fromUtf8(" Sig. Neri Pasto Omaggio di € 15,5"));
    EXPECT_EQ(controlTag(b.lblConto), "A10001");
    EXPECT_EQ(b.windowTitle(), QString(23, ' ') + "PUNTI ACCUMULATI: 37");
    EXPECT_EQ(LeggiIni(site.path("StFisc.ini"), "ClienteCard", "Codice", "?"), "A10001");
    EXPECT_EQ(LeggiIni(site.path("StFisc.ini"), "ClienteCard", "ContaPunti", "?"), "Vero");
    EXPECT_TRUE(billSession().ClienteCardLetto);
    b.Unload();
}

// The bill's "Chip Card" key through the installed card routines and a reader with a card in it: a
// customer card puts its holder on this bill; no usable card asks for the manual search, and
// Cancel leaves the bill as it was.
TEST(BillWindow, ChipCardKeyReadsTheCardInTheReader) {
    struct Reader : platform::ChipCardReader {
        int32_t type = platform::kStorageCard;
        QByteArray memory = QByteArray::fromHex("A10001");
        QStringList listReaders() override { return {"Lettore"}; }
        int32_t connect(int32_t& handle, const QByteArray&, int32_t, int32_t& cardType) override {
            handle = 5;
            cardType = type;
            return type == 0 ? platform::cardresult::NoCard : 0;
        }
        int32_t read(int32_t, int32_t, uint8_t* buffer, uint8_t&, int32_t length) override {
            for (int32_t i = 0; i < length && i < memory.size(); ++i) buffer[i] = static_cast<uint8_t>(memory[i]);
            return 0;
        }
        int32_t waitForCardEvent(const QByteArray&, int32_t, int32_t) override { return platform::cardresult::Silent; }
        void disconnect(int32_t) override {}
    };
    struct Case {
        const char* what;
        int32_t type;
        const char* tag;  // lblConto's tag after the read
    };
    for (const Case& c : {Case{"customer card", platform::kStorageCard, "A10001"}, Case{"no card, Cancel", 0, ""}}) {
        SCOPED_TRACE(c.what);
        BillSite site;
        site.dish("1", "Carbonara", "9,00", "9,00");
        dbZorid.exec("INSERT INTO CliFor (CodCliFor, Nome) VALUES ('A10001', 'Neri')");
        dbZorid.exec("INSERT INTO InfoFidelity (CodCliente, NumPastiTot, NumPerOmaggio, PastoOmaggio, ValorePastoOmaggio, "
                     "EuroSpesaPerPunti, PuntiPerEuroSpesa, TotPunti) VALUES ('A10001', 1, 10, 0, 0, 10, 1, 4)");
        site.setIni("StFisc.ini", "ClienteCard", "Lettore", "Lettore");
        Reader reader;
        reader.type = c.type;
        platform::setChipCardReader(&reader);
        BillForm& b = site.bill();
        ModalScript script;  // strict: the question alone, and only without a card
        if (c.type == 0) script.expect("FrmNewMsgBox").click("cmdAnnulla");
        b.cmdLeggiCard->click();
        platform::setChipCardReader(nullptr);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(controlTag(b.lblConto), c.tag);
        EXPECT_EQ(b.lstConto().count(), 1);
        if (c.type == 0) EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("La Chip Card risulta NON inserita"));
        else EXPECT_TRUE(b.lblConto->text().contains("Neri")) << b.lblConto->text().toStdString();
        b.Unload();
    }
}

// The bill of the 800x600 layout: it reads the saved order itself into the 13-column bill list,
// weighs the dishes sold by weight before a document, prints the fiscal receipt on its own key,
// keeps its pre-bill options in a frame and closes when another station took the table.
TEST(SmallBill, ReadsTheSavedOrderIntoTheThirteenColumns) {
    SmallBillSite site;
    site.line("2", 2, "8");
    site.line("4", 1, "5");
    BillForm& b = site.smallBill();
    EXPECT_EQ(b.lstConto().columnCount(), 13);
    EXPECT_EQ(b.txtsala->text(), "Sala dell'Olmo");  // the header query is bound
    EXPECT_EQ(b.lblTavolo->text(), "5");
    // In the order taken, with the dish code in column 5 and the category in column 12.
    EXPECT_EQ(site.rows(b, {0, 1, 2, 3, 4, 5, 12}),
              QStringList({"Risotto|2|16,00|8,00|id1|2|Primi", "Tiramisu|1|5,00|5,00|id2|4|Dolci"}));
    EXPECT_EQ(b.txtTotaleVideo->text(), "21,00");

    // Dishes sold by weight: grams above 9, nothing weighed counts 0, the weight as weighed is
    // shown and charged, the line to the cent.
    const struct {
        const char* peso;
        const char* price;
        const char* row;
    } weights[] = {{"350", "40", "Orata (P)|0,35|14,00|40,00"},
                   {"10", "40", "Orata (P)|0,01|0,40|40,00"},
                   {nullptr, "40", "Orata (P)|0|0,00|0,00"},
                   {"333", "12", "Orata (P)|0,333|4,00|12,00"},
                   {"335", "12.9", "Orata (P)|0,335|4,32|12,90"}};
    for (const auto& w : weights) {
        dbZorid.exec("DELETE FROM TabellaOrdiniCucina");
        site.line("1", 1, w.price, w.peso, true);
        EXPECT_EQ(site.rows(site.smallBill(), {0, 1, 2, 3}), QStringList({w.row})) << (w.peso ? w.peso : "Null");
    }
}

// Order numbers run past 32767 on a busy site: the small bill reads and settles the order it was
// opened on, not one of a number cut to 16 bits.
TEST(SmallBill, AnOrderNumberedPast32767IsReadAsItself) {
    SmallBillSite site;
    site.line("2", 2, "8");
    dbZorid.exec("UPDATE TabellaTavoloCamerieri SET NumOrdine = 40040");
    dbZorid.exec("UPDATE TabellaOrdiniCucina SET NumOrdine = 40040");
    orderTaking().NumeroComandaConto = 40040;
    BillForm& b = site.smallBill();
    EXPECT_EQ(b.txtComanda->text(), "40040");
    EXPECT_EQ(billSession().ComandeConto[0].numero, 40040);
    EXPECT_EQ(site.rows(b, {0, 1, 2}), QStringList({"Risotto|2|16,00"}));
    EXPECT_EQ(b.txtTotaleVideo->text(), "16,00");
}

// The small bill keeps its list's widths under the list's own name, the large one under its own
// section: a width set on one layout never reaches the other.
TEST(SmallBill, ColumnWidthsUnderTheListsName) {
    SmallBillSite site;
    site.line("2", 1, "8");
    ScriviIni(listeIniPath(), "lstConto", "Campo2", "1500");
    ScriviIni(listeIniPath(), "ListContoRest", "Campo2", "700");
    BillForm& b = site.smallBill();
    EXPECT_EQ(b.lstConto().column(2).Width, 1500);
    b.lstConto().column(2).Width = 1800;
    b.CmdEsciConto->click();
    EXPECT_EQ(LeggiIni(listeIniPath(), "lstConto", "Campo2", "?"), "1800");
    EXPECT_EQ(LeggiIni(listeIniPath(), "ListContoRest", "Campo2", "?"), "700");
}

namespace {
// An order of the member 7, Bianchi, in the order window.
void orderOfMemberSeven(SmallBillSite& site) {
    site.line("2", 1, "8");
    dbZorid.exec("INSERT INTO TabellaClienti (CodCli, Nome) VALUES ('00007', 'Bianchi')");
    site.order.texts["TxtCodCliente"] = "7";
    orderNeighbours().orderWindow = [&site]() -> OrderWindowRole* { return &site.order; };
}
}  // namespace

TEST(SmallBill, TitleByTheMembersSettings) {
    SmallBillSite site;
    orderOfMemberSeven(site);
    const struct {
        const char* members;
        const char* codeOnly;
        const char* title;
    } cases[] = {{"Falso", "Falso", "Conto"},
                 {"Vero", "Vero", "Conto del Cliente:7"},
                 {"", "", "Conto del Cliente:7"},
                 {"vero", "Falso", "Conto del Sig.:Bianchi"},
                 {"falso", "Falso", "Conto del Sig.:Bianchi"}};  // only the exact word gives the plain title
    for (const auto& c : cases) {
        restaurantSettings().gestioneTavoloSoci = c.members;
        restaurantSettings().soloCodice = c.codeOnly;
        EXPECT_EQ(site.smallBill().lblConto->text(), c.title) << c.members << " " << c.codeOnly;
    }
    site.order.texts["TxtCodCliente"] = "9";  // no member of that code: the empty name
    EXPECT_EQ(site.smallBill().lblConto->text(), "Conto del Sig.:");
}

// On an English station the title's words are English on both layouts; the member's name and the
// code follow them as they are.
TEST(BillWindow, MembersTitleInTheStationsLanguage) {
    for (const bool layout1024 : {true, false}) {
        SmallBillSite site;
        site.useEnglish({{"Conto", "Bill"}, {"Conto del Sig.:", "Bill of Mr.:"}, {"Conto del Cliente:", "Customer's bill:"}});
        orderOfMemberSeven(site);
        const struct {
            const char* members;
            const char* codeOnly;
            const char* title;  // nullptr: the design caption stays
        } cases[] = {{"Falso", "Falso", nullptr}, {"Vero", "Vero", "Customer's bill:7"}, {"Vero", "Falso", "Bill of Mr.:Bianchi"}};
        for (const auto& c : cases) {
            restaurantSettings().gestioneTavoloSoci = c.members;
            restaurantSettings().soloCodice = c.codeOnly;
            BillForm& b = layout1024 ? form<FrmNewConto>() : site.smallBill();
            if (c.title)
                EXPECT_EQ(b.lblConto->text(), c.title) << layout1024 << c.codeOnly;
            else if (!layout1024)
                EXPECT_EQ(b.lblConto->text(), "Bill");
            b.Unload();
        }
    }
}

TEST(SmallBill, CategoryLinesAndCourseOrder) {
    SmallBillSite site;
    site.line("3", 1, "9");
    site.line("2", 2, "8");
    site.line("4", 1, "5");
    std::vector<RigaVettorePortate> v;
    Caricamento(40, true, v);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[1].Descrizione, "Primi");  // 2 x 8.00, then 1 x 9.00: one line, the price merged last
    EXPECT_DOUBLE_EQ(v[1].Quantita, 3);
    EXPECT_EQ(v[1].Importo, platform::Currency(25));
    EXPECT_EQ(v[1].PrezzoUnitario, platform::Currency(9));

    // By course: the highest course at the top of the list.
    Caricamento(40, false, v);
    ListModel list;
    addBillColumns(list);
    ValorizzaListView(list, v, true);
    QStringList shown;
    for (const ListItem& r : list.items()) shown << r.Text;
    EXPECT_EQ(shown, QStringList({"Tiramisu", "Gnocchi", "Risotto"}));
    stationSettings().OrdineComanda = "falso";
    BillForm& b = site.smallBill();
    EXPECT_EQ(b.lstConto().item(1).Text, "Tiramisu");
    stationSettings().OrdineComanda = "Vero";
    EXPECT_EQ(site.smallBill().lstConto().item(1).Text, "Gnocchi");  // in the order taken
}

TEST(SmallBill, TotalWithDiscountAndExtra) {
    SmallBillSite site;
    site.line("5", 1, "10");
    site.line("5", 1, "7.5");
    BillForm& b = site.smallBill();
    b.txtImportoSconto->setText("5");
    b.txtExtra->setText("2");
    EXPECT_EQ(b.txtTotaleVideo->text(), "14,50");
    EXPECT_EQ(LeggiIni(site.path("FileSconti.txt"), "Sconto", "40", "?"), "5");
}

// 800x600: the unit price asked of an ordinary line (the prompt runs on into the line's text) is
// stored as set by hand; a press on the discount box opens the numeric keyboard whether or not
// the station uses it, one on the extra box never does.
TEST(SmallBill, UnitPricePromptAndTheDiscountKeyboard) {
    SmallBillSite site;
    site.line("2", 1, "8");
    BillForm& b = site.smallBill();
    ASSERT_EQ(b.lstConto().count(), 1);
    b.lstConto().select(1);
    {
        ModalScript script;
        script.expect("frmInserimentoDati").type("txtDato", "9,50").click("CmdOk");
        b.lstConto_DblClick();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts["lblDatoPerCosa"], "Prezzo Unitario per:Risotto");
    }
    EXPECT_EQ(dbZorid.scalar("SELECT PriceDinamico || '/' || PriceManual FROM TabellaOrdiniCucina WHERE NumOrdine = 40").toString(),
              "9.5/1");
    EXPECT_EQ(b.txtTotaleVideo->text(), "9,50");
    const auto press = [](QWidget* box) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &e);
    };
    for (const bool on : {false, true}) {
        interfaceSettings().TastieraVirtualeAttiva = on;
        ModalScript script;  // strict: a keyboard on the extra box fails the test
        script.expect("frmTastiera").then([](Form& kb) {
            static_cast<frmTastiera&>(kb).lblDigitazione->setText("2");
            static_cast<frmTastiera&>(kb).cmdConferma_Click();
        });
        press(b.txtImportoSconto);
        EXPECT_EQ(script.pending(), 0) << on;
        press(b.txtExtra);
        EXPECT_EQ(script.shown().size(), 1u) << on;
        EXPECT_EQ(b.txtImportoSconto->text(), "2") << on;
        EXPECT_EQ(b.txtTotaleVideo->text(), "7,50") << on;
    }
    b.Unload();
}

// The large bill: a press on the discount or the extra box brings up the number pad only while
// the station uses the on-screen keyboard; what is confirmed there is the amount taken off or added.
TEST(BillWindow, TheDiscountAndExtraBoxesOpenThePadOnlyWithTheKeyboardOn) {
    BillSite site;
    restaurantSettings().servizioInUso = "Falso";
    site.dish("1", "Pasta", "20,00", "20,00");
    BillForm& b = site.bill();
    const auto press = [](QWidget* box) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &e);
    };
    const auto pad = [](const char* typed) {
        return [typed](Form& kb) {
            static_cast<frmTastiera&>(kb).lblDigitazione->setText(typed);
            static_cast<frmTastiera&>(kb).cmdConferma_Click();
        };
    };
    {
        ModalScript script;  // strict: no pad while the keyboard is off
        press(b.txtImportoSconto);
        press(b.txtExtra);
        EXPECT_TRUE(script.shown().isEmpty());
    }
    interfaceSettings().TastieraVirtualeAttiva = true;
    ModalScript script;
    script.expect("frmTastiera").then(pad("3,5"));
    script.expect("frmTastiera").then(pad("1"));
    press(b.txtImportoSconto);
    press(b.txtExtra);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(b.txtImportoSconto->text(), "3,5");
    EXPECT_EQ(b.txtExtra->text(), "1");
    EXPECT_EQ(b.txtTotaleVideo->text(), "17,50");
    EXPECT_EQ(billSession().ImportoConto, platform::Currency::fromText("17.5"));
    b.Unload();
}

// 800x600: a double click that finds nothing to change is logged under "lstConto_DblClick" and
// stores nothing: no line selected, a "TAPAS VARIO" total that is no number, a price for a line
// whose order row is gone. A unit price left empty ends quietly.
TEST(SmallBill, DoubleClicksThatChangeNothingAreLogged) {
    SmallBillSite site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, CostoMenu, TipoPiatto) VALUES ('6', 'Tapas vario', 0, 'Primi')");
    site.line("2", 1, "8");
    site.line("6", 1, "3");
    BillForm& b = site.smallBill();
    ASSERT_EQ(b.lstConto().count(), 2);
    const auto logged = [&site] { return site.errorLog().count("lstConto_DblClick"); };
    b.lstConto().select(0);
    b.lstConto_DblClick();
    EXPECT_EQ(logged(), 1);
    const auto priceOf = [&b](int row, const char* typed) {
        ModalScript script;
        script.expect("frmInserimentoDati").type("txtDato", typed).click("CmdOk");
        b.lstConto().select(row);
        b.lstConto_DblClick();
        EXPECT_EQ(script.pending(), 0) << typed;
    };
    priceOf(1, "");
    EXPECT_EQ(logged(), 1);
    priceOf(2, "abc");
    EXPECT_EQ(logged(), 2);
    dbZorid.exec("DELETE FROM TabellaOrdiniCucina WHERE IdentificativoPiatto = 'id1'");
    priceOf(1, "5");
    EXPECT_EQ(logged(), 3);
    EXPECT_EQ(dbZorid.scalar("SELECT PriceDinamico FROM TabellaOrdiniCucina WHERE IdentificativoPiatto = 'id2'").toDouble(), 3);
    b.Unload();
}

// 800x600: a double click on a weighed line weighs it on the pad (the grams stored with two
// decimals, the bill reloaded with its amount); on a "TAPAS VARIO" line it asks its total price,
// stored as one dish ordered and served. Leaving the pad changes nothing.
TEST(SmallBill, DoubleClickWeighsALineOrPricesATapasVario) {
    SmallBillSite site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, CostoMenu, TipoPiatto) VALUES ('6', 'TAPAS VARIO', 0, 'Primi')");
    site.line("1", 1, "40", "500", true);
    site.line("6", 2, "3");
    std::optional<QString> typed;
    QStringList asked;
    orderWindowServices().FrmPeso = [&](const QString& prompt) {
        asked << prompt;
        return typed;
    };
    BillForm& b = site.smallBill();
    ASSERT_EQ(b.lstConto().count(), 2);
    const auto select = [&b](const QString& text) {
        for (int i = 1; i <= b.lstConto().count(); ++i)
            if (b.lstConto().item(i).Text.contains(text, Qt::CaseInsensitive)) b.lstConto().select(i);
    };
    select("Orata");
    const QString before = b.txtTotaleVideo->text();
    b.lstConto_DblClick();  // the pad left
    EXPECT_EQ(b.txtTotaleVideo->text(), before);
    EXPECT_EQ(dbZorid.scalar("SELECT Peso FROM TabellaOrdiniCucina WHERE IdentificativoPiatto = 'id1'").toString(), "500");
    typed = QString("250,456");
    select("Orata");
    b.lstConto_DblClick();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].startsWith("Orata")) << asked[0].toStdString();
    EXPECT_EQ(dbZorid.scalar("SELECT Peso FROM TabellaOrdiniCucina WHERE IdentificativoPiatto = 'id1'").toDouble(), 250.46);
    {
        ModalScript script;
        script.expect("frmInserimentoDati").type("txtDato", "12,345").click("CmdOk");
        select("TAPAS");
        b.lstConto_DblClick();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts["lblDatoPerCosa"], "Prezzo complessivo per il TAPAS VARIO");
    }
    EXPECT_EQ(dbZorid.scalar("SELECT PriceDinamico || '/' || CAST(numpiattiordinati AS INTEGER) || '/' || CAST(numpiattiserviti AS INTEGER) "
                             "FROM TabellaOrdiniCucina WHERE IdentificativoPiatto = 'id2'").toString(),
              "12.35/1/1");
    EXPECT_EQ(b.txtTotaleVideo->text(), "22,37");  // 0,25046 kg x 40 = 10,02 and 12,35
    b.Unload();
}

// A discount typed with the point reads in the station's decimal mark: on an English station it
// stays a point, so that every reader of the box and of FileSconti.txt takes 2.5 and not 25.
TEST(SmallBill, TypedPointIsTheStationsDecimalMark) {
    const struct {
        const char *language, *shown, *total;
    } cases[] = {{"Italiano", "2,5", "15,00"}, {"English", "2.5", "15.00"}};
    for (const auto& c : cases) {
        SmallBillSite site;
        station().Lingua = c.language;
        site.line("5", 1, "10");
        site.line("5", 1, "7.5");
        BillForm& b = site.smallBill();
        b.txtImportoSconto->clear();
        QTest::keyClicks(b.txtImportoSconto, "2.5");
        EXPECT_EQ(b.txtImportoSconto->text(), c.shown) << c.language;
        EXPECT_EQ(b.txtTotaleVideo->text(), c.total) << c.language;
        const QString stored = LeggiIni(site.path("FileSconti.txt"), "Sconto", "40", "?");
        EXPECT_EQ(readRegionalAmount(stored), platform::Currency::fromText("2.5")) << c.language;
        b.Unload();
    }
}

// The discount typed on the number pad takes one decimal mark: a second mark is refused, so that
// the box never shows a text whose figure is another ("1,.5" showed while 1.5 was taken off, "1..5"
// while nothing was) and FileSconti keeps the figure the bill takes off.
TEST(SmallBill, ThePadTakesOneDecimalMarkInTheDiscount) {
    const struct {
        const char *language, *keys, *shown, *total;
    } cases[] = {{"English", "1,.5", "1,5", "8.50"}, {"English", "1..5", "1.5", "8.50"}, {"English", "1.5.", "1.5", "8.50"},
                 {"English", "1.,5", "1.5", "8.50"}, {"Italiano", "1,.5", "1,5", "8,50"}, {"Italiano", "2.5", "2,5", "7,50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.keys);
        SmallBillSite site;
        station().Lingua = c.language;
        site.line("5", 1, "10");
        BillForm& b = site.smallBill();
        ModalScript script;
        script.expect("frmTastiera").then([&c](Form& f) {
            clickPadKeys(static_cast<frmTastiera&>(f), c.keys);
        });
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b.txtImportoSconto, &e);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(b.txtImportoSconto->text(), c.shown);
        EXPECT_EQ(b.txtTotaleVideo->text(), c.total);
        EXPECT_EQ(typedAmount(typedInStationForm(LeggiIni(site.path("FileSconti.txt"), "Sconto", "40", "?"))),
                  platform::Currency::fromText("10") - amountFromText(c.total));
        b.Unload();
    }
}

TEST(SmallBill, WeightCheck) {
    SmallBillSite site;
    OrderSheet order;
    order.add({{col::Descrizione, "Orata"}});
    orderNeighbours().orderWindow = [&order]() -> OrderWindowRole* { return &order; };
    struct Case {
        const char* name;
        bool weighed;
        const char* stored;
        std::optional<QString> typed;
        int pads;
        const char* answer;
        QVariant peso;
        const char* grams;  // the order window's weight column afterwards
    };
    const Case cases[] = {
        {"nothing sold by weight", false, nullptr, std::nullopt, 0, "OK", QVariant(), ""},
        {"weighed already", true, "350", std::nullopt, 0, "OK", QVariant("350"), ""},
        {"weighed on the pad", true, nullptr, QString("350,00"), 1, "AGG", QVariant("350"), "350,00"},
        {"stored as 0, weighed", true, "0", QString("120,00"), 1, "AGG", QVariant("120"), "120,00"},
        // Cancelled: the weight stays "0" and is stored so, to be asked again at the next check.
        {"pad left", true, nullptr, std::nullopt, 1, "AGG", QVariant("0"), "0"},
        {"pad confirmed blank", true, nullptr, QString(""), 1, "NOK", QVariant(), ""},
    };
    for (const Case& c : cases) {
        dbZorid.exec("DELETE FROM TabellaOrdiniCucina");
        site.line("1", 1, "40", c.stored, c.weighed);
        order.rows.item(1).setSubItems(col::Grammi, "");
        int pads = 0;
        orderWindowServices().FrmPeso = [&](const QString& prompt) {
            ++pads;
            EXPECT_EQ(prompt, "Orata");
            return c.typed;
        };
        BillForm& b = site.smallBill();
        EXPECT_EQ(b.ControlloPeso("40"), c.answer) << c.name;
        EXPECT_EQ(pads, c.pads) << c.name;
        EXPECT_EQ(dbZorid.scalar("SELECT Peso FROM TabellaOrdiniCucina").toString(), c.peso.toString()) << c.name;
        EXPECT_EQ(order.rows.item(1).SubItems(col::Grammi), c.grams) << c.name;
    }
    EXPECT_EQ(site.smallBill().ControlloPeso("70000"), "OK");  // beyond an order number
}

// The check through the station's own pad and order window: the pad asks by the dish's name, the
// grams typed are stored on the line and shown on the order window's row of that dish.
TEST(SmallBill, TheWeightCheckWeighsOnThePadIntoTheOrderWindow) {
    SmallBillSite site;
    site.line("1", 1, "40", nullptr, true);
    OrderForm& order = orderFormOfStation();
    ListItem& row = order.LstPortate().add("1");
    row.setSubItems(col::Descrizione, "orata ");
    order.LstPortate().changed();
    ModalScript script;
    script.expect("FrmPeso").then([](Form& f) {
        auto& pad = static_cast<FrmPeso&>(f);
        EXPECT_EQ(pad.Label1->text(), "Orata");
        for (int key : {2, 4, 9}) pad.CmdNumero[key]->click();  // 3, 5, 0
        pad.SSCommand1->click();
    });
    EXPECT_EQ(site.smallBill().ControlloPeso("40"), "AGG");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT Peso FROM TabellaOrdiniCucina").toString(), "350");
    EXPECT_EQ(order.LstPortate().item(1).SubItems(col::Grammi), "350,00");

    // A fraction of a gram typed with the station's comma is kept, as a dot station keeps it.
    dbZorid.exec("UPDATE TabellaOrdiniCucina SET Peso = NULL");
    ModalScript typed;
    typed.expect("FrmPeso").then([](Form& f) {
        auto& pad = static_cast<FrmPeso&>(f);
        QTest::keyClicks(pad.Text1, "350,5");
        pad.SSCommand1->click();
    });
    EXPECT_EQ(site.smallBill().ControlloPeso("40"), "AGG");
    EXPECT_EQ(dbZorid.scalar("SELECT Peso FROM TabellaOrdiniCucina").toString(), "350.5");
    EXPECT_EQ(order.LstPortate().item(1).SubItems(col::Grammi), "350,50");
}

// A "TAPAS VARIO" of an overall price under one has its price on a station of either language:
// no question is asked of it.
TEST(SmallBill, ATapasVarioPricedUnderOneHasItsPriceInEitherLanguage) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        SmallBillSite site;
        station().Lingua = language;
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, CostoMenu, TipoPiatto) VALUES ('6', 'TAPAS VARIO', 0, 'Primi')");
        site.line("6", 1, "0.50");
        BillForm& b = site.smallBill();
        ASSERT_EQ(b.lstConto().count(), 1);
        ASSERT_EQ(b.lstConto().item(1).Text, "TAPAS VARIO");
        ModalScript script;
        EXPECT_TRUE(b.ControlloTapas());
        EXPECT_TRUE(script.shown().empty());
        b.Unload();
    }
}

// "Ricevuta" before the receipt window: with the fiscal form in use, a bill of more lines than the
// station's limit (6 when none is set) asks whether to split it, and No shows it by dish type; the
// price checks read the lines as they stand: the first "TAPAS VARIO" decides, a price that is no
// number is shown as 0 and asked about, an empty bill goes no further.
TEST(SmallBill, ReceiptChecksBeforeTheReceiptWindow) {
    const struct {
        const char* name;
        const char* fiscalForm;
        const char* limit;  // nullptr: missing
        int lines;
        bool asked;
    } cases[] = {{"six lines pass", "Vero", nullptr, 6, false},
                 {"seven lines ask", "vero", nullptr, 7, true},
                 {"a limit of its own", "Vero", "8", 7, false},
                 {"no fiscal form", "Falso", nullptr, 7, false}};
    for (const auto& c : cases) {
        SmallBillSite site;
        fiscalDevice().UsoModuloFiscale = c.fiscalForm;
        if (c.limit) site.setIni("StFisc.ini", "ST", "MaxPortateNonAggregate", c.limit);
        for (int i = 0; i < c.lines; ++i) site.line(i % 2 ? "2" : "4", 1, "8");
        BillForm& b = site.smallBill();
        ASSERT_EQ(b.lstConto().count(), c.lines) << c.name;
        billSession().ContoAggregato = false;
        ModalScript script;
        if (c.asked) script.expect("FrmNewMsgBox").click("cmdAnnulla");
        script.expect("frmemissionericevuta").closeBox();
        b.cmdRicevuta->click();
        EXPECT_EQ(script.pending(), 0) << c.name;
        if (c.asked) EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Si deve eseguire una ripartizione del conto?") << c.name;
        EXPECT_EQ(billSession().ContoAggregato, c.asked) << c.name;
        EXPECT_LT(b.lstConto().count(), c.asked ? c.lines : c.lines + 1) << c.name;
    }

    SmallBillSite site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, CostoMenu, TipoPiatto) VALUES ('6', 'TAPAS VARIO', 0, 'Primi')");
    site.line("6", 1, "3");
    site.line("6", 1, "0");
    site.line("2", 1, "8");
    BillForm& b = site.smallBill();
    ASSERT_EQ(b.lstConto().count(), 3);
    ModalScript script;
    EXPECT_TRUE(b.ControlloTapas());  // the first one has its price
    EXPECT_TRUE(script.shown().empty());
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    EXPECT_FALSE(b.ControlloPrezzoZero());  // the second has none: No
    EXPECT_EQ(script.shown().back().texts["LblTitolo"], "ATTENZIONE! Ci sono delle portate senza prezzo. Proseguire comunque?");
    // The second now priced, the third holding no price at all.
    ListItem& second = b.lstConto().item(2);
    setLineFigures(second, 1, platform::Currency::fromText("2"), platform::Currency::fromText("2"));
    ListItem& eight = b.lstConto().item(3);
    setLineFigures(eight, 1, std::nullopt, std::nullopt);
    eight.setSubItems(billcol::PrezzoMenu, "n/d");
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_TRUE(b.ControlloPrezzoZero());  // asked about the line of no price, Yes
    EXPECT_EQ(eight.SubItems(billcol::PrezzoMenu), "0");
    EXPECT_EQ(script.pending(), 0);
    b.lstConto().clear();
    EXPECT_FALSE(b.ControlloPrezzoZero());
    b.Unload();
}

TEST(SmallBill, SkinsAndMembersOfTheLayout) {
    SmallBillSite site;
    site.line("2", 1, "8");
    fiscalDevice().RegCassaPresente = false;
    BillForm& b = site.smallBill();
    b.Activate();
    EXPECT_FALSE(b.cmdScontrino->isEnabled());
    for (const QString& name : BillForm::layoutOnlyControls(true)) EXPECT_FALSE(b.controlAs<QWidget>(name)->isVisibleTo(&b)) << name.toStdString();
    EXPECT_TRUE(b.frPreconto->isHidden());
    // The disabled receipt key and skins past the twelfth run nothing: the strict driver fails on
    // any dialog; the merge key's skin runs the merge, the close key's asks to close the order.
    ModalScript script;
    b.ImgPulsante_Click(5);
    b.LblPulsante_Click(12);
    script.expect("frmInserimentoDati").click("cmdAnnulla");
    b.ImgSfondo_Click(4);
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    b.LblPulsante_Click(11);
    EXPECT_EQ(script.shown().back().texts.value("LblTitolo"), "Sicuro di chiudere la Comanda e rendere il tavolo libero?");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(b.isLoaded());
    fiscalDevice().RegCassaPresente = true;
    b.Activate();
    EXPECT_TRUE(b.cmdScontrino->isEnabled());
}

TEST(SmallBill, FiscalReceipt) {
    SmallBillSite site;
    TillInUse till;
    fiscalDevice().RegCassaPresente = true;
    cashDeskSettings().LimiteScontrino = "150";
    station().layout1024 = false;  // the order history reads the bill of the station's layout
    struct Case {
        const char* name;
        const char* price;
        const char* limitAnswer;  // nullptr: not asked
        bool device;
        const char* failedAnswer;  // nullptr: not asked
        bool freed;   // the order settled and the table freed
        bool closed;  // the bill closed, the operation reported concluded
        const char* counter;
    };
    // A receipt that did not print settles nothing: "close anyway" closes the bill and keeps the
    // table with its order, to be settled again.
    const Case cases[] = {
        {"150.00 prints at once", "150", nullptr, true, nullptr, true, true, "1"},
        {"150.01 asks, no", "150.01", "cmdAnnulla", true, nullptr, false, false, "?"},
        {"150.01 asks, yes", "150.01", "CmdOk", true, nullptr, true, true, "1"},
        {"not printed, keep the table", "20", nullptr, false, "cmdAnnulla", false, false, "?"},
        {"not printed, close anyway", "20", nullptr, false, "CmdOk", false, true, "?"},
    };
    for (const Case& c : cases) {
        dbZorid.exec("DELETE FROM TabellaTavoloCamerieri");
        dbZorid.exec("DELETE FROM TabellaOrdiniCucina");
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti) VALUES (40, '5', 'Sala dell''Olmo', 2)");
        site.line("5", 1, c.price);
        QFile::remove(site.path("StFisc.ini"));
        till.till.deviceOn = c.device;
        billSession().DocumentoEmesso = false;
        BillForm& b = site.smallBill();
        ModalScript script;
        if (c.limitAnswer) script.expect("FrmNewMsgBox").click(c.limitAnswer);
        if (!c.limitAnswer || QString(c.limitAnswer) == "CmdOk") {
            script.expect("FormePagamento").click("CmdEsci");
            if (c.failedAnswer) script.expect("FrmNewMsgBox").click(c.failedAnswer);
        }
        b.cmdScontrino->click();
        EXPECT_EQ(script.pending(), 0) << c.name;
        EXPECT_EQ(site.openOrders() == 0, c.freed) << c.name;
        EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 40").toInt() == 0, c.freed) << c.name;
        EXPECT_EQ(billSession().DocumentoEmesso, c.closed) << c.name;
        EXPECT_EQ(loadedBillForm(false) == nullptr, c.closed) << c.name;
        EXPECT_EQ(LeggiIni(site.path("StFisc.ini"), "Scontrino", "Numero", "?"), c.counter) << c.name;
        // A printed receipt settles the bill whole: its record under its own number, the order
        // history of the bill under that number, the payment row.
        const bool printed = c.device && c.freed;
        EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM RicevuteStFiscale").toInt(), printed ? 1 : 0) << c.name;
        if (printed) {
            const QString number = dbContabilita.scalar("SELECT CodRicevuta FROM RicevuteStFiscale").toString();
            EXPECT_FALSE(number.isEmpty()) << c.name;
            EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM StoricoComande WHERE cod_fattura_ricevuta = ?", {number}).toInt(), 1)
                << c.name;
            EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM VociFatture").toInt(), 1) << c.name;
        }
        for (const char* table : {"RicevuteStFiscale", "Scontrini", "StoricoComande", "VociFatture"}) dbContabilita.exec(QString("DELETE FROM ") + table);
    }
}

// The question before a large fiscal receipt names the site's receipt limit and currency, in the
// station's words; no limit set asks nothing. The limit is the one the set-up window stored, read
// as the till reads it: its leading number with a point, on an Italian and an English site alike.
TEST(SmallBill, ReceiptLimitQuestionInTheSitesLimitAndCurrency) {
    struct Case {
        const char* name;
        bool englishSite;
        const char* limit;
        const char* price;
        QString question;  // empty: not asked
    };
    const Case cases[] = {
        {"Italian site", false, "150", "150.01", "Scontrino superiore a 150 Euro. totale: %1  Continuare?"},
        {"English site", true, "10000", "10000.5", "Receipt over 10000 Ksch. Total: %1  Continue?"},
        {"no limit", false, "", "900", ""},
        {"below the site's limit", true, "10000", "150.01", ""},
        {"a point on an Italian site", false, "150.5", "150.51", "Scontrino superiore a 150.5 Euro. totale: %1  Continuare?"},
        {"up to it with a point", false, "150.5", "150.5", ""},
        {"a comma ends the number", false, "150,50", "150.4", "Scontrino superiore a 150,50 Euro. totale: %1  Continuare?"},
        {"a point on an English site", true, "1.5", "1.51", "Receipt over 1.5 Ksch. Total: %1  Continue?"},
        {"a thousands mark ends it", true, "1,000", "2", "Receipt over 1,000 Ksch. Total: %1  Continue?"},
    };
    for (const Case& c : cases) {
        SmallBillSite site;
        TillInUse till;
        fiscalDevice().RegCassaPresente = true;
        station().layout1024 = false;
        if (c.englishSite) {
            site.useEnglish({{"Scontrino superiore a %1 %2. totale: %3  Continuare?", "Receipt over %1 %2. Total: %3  Continue?"}});
            settleSiteRegion(station().databaseRoot, "English");
        }
        rereadSiteRegion();
        writeReceiptLimitThroughSetUp(c.limit);
        site.line("5", 1, c.price);
        BillForm& b = site.smallBill();
        ModalScript script;
        if (c.question.isEmpty()) {
            script.expect("FormePagamento").click("CmdEsci");
            script.expect("FrmNewMsgBox").click("cmdAnnulla");  // not printed: the table stays
        } else {
            script.expect("FrmNewMsgBox").click("cmdAnnulla");
        }
        b.cmdScontrino->click();
        ASSERT_FALSE(script.shown().isEmpty()) << c.name;
        if (c.question.isEmpty()) {
            EXPECT_EQ(script.shown()[0].name, "FormePagamento") << c.name;
        } else {
            EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"),
                      c.question.arg(amountRegionalText(platform::Currency::fromText(c.price))))
                << c.name;
            EXPECT_EQ(site.openOrders(), 1) << c.name;
        }
        rereadSiteRegion();
    }
}

TEST(SmallBill, RequestsOfARoomStation) {
    SmallBillSite site;
    site.line("2", 1, "8");
    station().TipoPostazione = "Sala";
    station().isMaster = false;
    restaurantSettings().selezioneMultiTavolo = "falso";
    const struct {
        const char* name;
        QPushButton* BillForm::*key;
        const char* operation;
    } cases[] = {{"receipt", &BillForm::cmdRicevuta, "Ricevuta"},
                 {"invoice", &BillForm::cmdFattura, "Fattura"},
                 {"pre-bill", &BillForm::CmdPreconto, "Preconto"}};
    // The request carries the operation's keyword whatever the station's language: the master
    // and the document that answers it find it by that word.
    for (const char* language : {"English", "Italiano"}) {
        station().Lingua = language;
        if (QString(language) == "English") site.useEnglish({{"Fattura", "Invoice"}, {"Ricevuta", "Receipt"}, {"Preconto", "Pre-bill"}});
        parolechiavetradotte([](const QString& t) { return Traduci(t); });
        ASSERT_EQ(parolaChiave("Ricevuta") == "Ricevuta", QString(language) == "Italiano");
        dbZorid.exec("DELETE FROM Messaggi");
        for (const auto& c : cases) {
            for (int press = 0; press < 2; ++press) {  // a second press adds no row
                billSession().DocumentoEmesso = false;
                ModalScript script;
                script.expect("frmInfo");
                (site.smallBill().*c.key)->click();
                EXPECT_EQ(script.pending(), 0) << c.name;
                EXPECT_TRUE(billSession().DocumentoEmesso) << c.name;
                EXPECT_EQ(loadedBillForm(false), nullptr) << c.name;
            }
            EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM Messaggi WHERE Comanda = 40 AND Operazione = ?", {c.operation}).toInt(), 1)
                << c.name << " " << language;
        }
    }
    EXPECT_EQ(LeggiIni(site.path("StFisc.ini"), "SlaveSala", "ContoConRichiesta", "?"), "Vero");
    // A request that could not be stored is not told as sent: the bill stays open.
    dbZorid.exec("DROP TABLE Messaggi");
    billSession().DocumentoEmesso = false;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    site.smallBill().cmdRicevuta->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(billSession().DocumentoEmesso);
    EXPECT_NE(loadedBillForm(false), nullptr);
}

TEST(SmallBill, PreBillOptions) {
    SmallBillSite site;
    site.line("2", 1, "8");
    orderTaking().ModoConto = "NuovaInterfaccia";
    BillForm& b = site.smallBill();
    b.Activate();
    ModalScript script;
    b.CmdPreconto->click();
    EXPECT_TRUE(b.frPreconto->isVisibleTo(&b));
    b.CmdPreconto->click();
    EXPECT_TRUE(b.frPreconto->isHidden());
    b.CmdPreconto->click();
    b.CmdCloseWin->click();
    EXPECT_TRUE(b.frPreconto->isHidden());
    EXPECT_TRUE(site.tableSet.isEmpty());
    b.CmdPreconto->click();
    b.cmdStampaPreconto->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(site.tableSet, QStringList({"3:6:600"}));
    EXPECT_EQ(site.queue.rows, 1);
    EXPECT_TRUE(billSession().DocumentoEmesso);
    EXPECT_EQ(loadedBillForm(false), nullptr);
    EXPECT_EQ(site.openOrders(), 1);  // the table stays open, pre-billed
}

// The small bill's pre-bill prints once, whatever the station's double pre-bill switch of the
// large bill says, and leaves the site's receipt setting of the room stations alone.
TEST(SmallBill, PreBillPrintsOnceAndLeavesTheSitesSettings) {
    SmallBillSite site;
    site.line("2", 1, "8");
    orderTaking().ModoConto = "NuovaInterfaccia";
    site.setIni("StFisc.ini", "ST", "RichiestaStampaDoppioPRECONTO", "Vero");
    BillForm& b = site.smallBill();
    b.Activate();
    ModalScript script;
    b.CmdPreconto->click();
    ASSERT_TRUE(b.frPreconto->isVisibleTo(&b));
    b.cmdStampaPreconto->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(site.queue.rows, 1);
    EXPECT_EQ(LeggiIni(site.rootPath("StFisc.ini"), "SlaveSala", "StampaConti", "?"), "?");
}

// A pre-bill that answers a request withdraws it, so the master's list shows it no more and the
// room station's next request is taken; one printed from an ordinary bill leaves it waiting.
TEST(SmallBill, PreBillWithdrawsTheRequestItAnswers) {
    struct Case {
        const char* name;
        const char* modoConto;     // set by the order window
        const char* origineConto;  // set by the master's list of requests
        QStringList left;
    };
    const Case cases[] = {
        {"ordinary bill", "NuovaInterfaccia", "", {"Preconto/40/0/", "Ricevuta/40/0/"}},
        {"room station's order window", "RichiestaConto", "", {"Ricevuta/40/0/"}},
        {"master's list of requests", "NuovaInterfaccia", "RichiestaConto", {"Ricevuta/40/0/"}},
    };
    for (const Case& c : cases) {
        SmallBillSite site;
        site.line("2", 1, "8");
        // the room station's two requests for order 40, as its request writer stores them
        RegistraRichiestaConto("Preconto", "", 0, 40, "", "");
        RegistraRichiestaConto("Ricevuta", "", 0, 40, "", "");
        orderTaking().ModoConto = c.modoConto;
        documentSession().OrigineConto = c.origineConto;
        BillForm& b = site.smallBill();
        b.Activate();
        ModalScript script;
        b.CmdPreconto->click();
        b.cmdStampaPreconto->click();
        EXPECT_EQ(site.queue.rows, 1) << c.name;
        EXPECT_EQ(requests().join(' ').toStdString(), c.left.join(' ').toStdString()) << c.name;
    }
}

TEST(SmallBill, ClosesWhenTheTableNoLongerHoldsItsOrder) {
    SmallBillSite site;
    site.line("2", 1, "8");
    billSession().DocumentoEmesso = false;
    BillForm& b = site.smallBill();
    b.Activate();
    EXPECT_NE(loadedBillForm(false), nullptr);
    EXPECT_FALSE(billSession().DocumentoEmesso);
    dbZorid.exec("UPDATE TabellaTavoloCamerieri SET NumOrdine = 41");
    ModalScript script;
    script.expect("frmInfo");
    b.Activate();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(billSession().DocumentoEmesso);
    EXPECT_EQ(loadedBillForm(false), nullptr);
}

// Each activation waits 450 ms with events running (a touch queued meanwhile runs before the
// activation ends), then checks the table.
TEST(SmallBill, ActivationPausesBeforeItChecksTheTable) {
    SmallBillSite site;
    site.line("2", 1, "8");
    billSession().DocumentoEmesso = false;
    BillForm& b = site.smallBill();
    QList<int> waits;
    site.clock().onWait = [&](int ms) { waits << ms; };
    b.Activate();
    site.clock().onWait = nullptr;
    EXPECT_TRUE(waits.contains(450)) << "the activation's pause";
    EXPECT_FALSE(waits.contains(50));
    EXPECT_FALSE(billSession().DocumentoEmesso);
}

TEST(SmallBill, TableBoxAndShiftBands) {
    const struct {
        const char* time;
        const char* shift;
    } bands[] = {{"09:00", "keep"},  {"09:01", "Colazione"}, {"11:27", "Colazione"}, {"11:28", "Pranzo"}, {"15:59", "Pranzo"},
                 {"16:00", "Cena"},  {"23:59", "Cena"},      {"00:00", "Cena"},      {"04:59", "Cena"},   {"05:00", "keep"}};
    for (const auto& c : bands) EXPECT_EQ(shiftByBands(QTime::fromString(c.time, "HH:mm"), "keep"), c.shift) << c.time;

    SmallBillSite site;
    site.line("2", 1, "8");
    BillForm& b = site.smallBill();
    dbZorid.exec("UPDATE TabellaTavoloCamerieri SET OraInizio = '1899-12-30 09:01:00', NumCoperti = 3");
    b.txtTavolo_Click();
    EXPECT_EQ(QStringList({b.txtOraInizio->text(), b.txtTurno->text(), b.txtCoperti->text()}), QStringList({"09.01", "Colazione", "3"}));
    EXPECT_EQ(b.lstConto().count(), 1);
}

TEST(SmallBill, AggregationByCategory) {
    SmallBillSite site;
    site.line("2", 1, "8");
    site.line("4", 1, "5");
    site.line("3", 2, "9");
    BillForm& b = site.smallBill();
    orderTaking().ModoConto = "NuovaInterfaccia";
    b.Activate();
    ModalScript script;
    b.CmdPreconto->click();
    ASSERT_TRUE(b.frPreconto->isVisibleTo(&b));
    b.cmdAggregaPiatti_Click();
    EXPECT_TRUE(b.frPreconto->isHidden()) << "the pre-bill options close when the view changes";
    // The sums as their text, the first line's cells as it shows them; only the unit price keeps two decimals.
    EXPECT_EQ(site.rows(b, {0, 1, 2, 3}), QStringList({"Primi|3|26|8,67", "Dolci|1|5,00|5,00"}));
    b.CaricaListe();  // a reload keeps the view
    EXPECT_EQ(b.lstConto().count(), 2);
    b.cmdAggregaPiatti_Click();
    EXPECT_EQ(b.lstConto().count(), 3);
    EXPECT_EQ(b.txtTotaleVideo->text(), "31,00");
}

// Genres that differ only in letter case are one line, named as the first; the key's caption
// follows the view; switching back gives the lines again as they were, in their order.
TEST(SmallBill, TheAggregatedViewAndBackKeepTheLines) {
    SmallBillSite site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, CostoMenu, TipoPiatto) VALUES ('6', 'Zuppa', 7, 'PRIMI')");
    site.line("2", 1, "8");
    site.line("4", 1, "5");
    site.line("6", 1, "7");
    BillForm& b = site.smallBill();
    orderTaking().ModoConto = "NuovaInterfaccia";
    b.Activate();
    const QStringList lines = site.rows(b, {0, 1, 2, 3, 12});
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(b.cmdAggregaPiatti->text(), "Aggrega");
    b.cmdAggregaPiatti->click();
    EXPECT_EQ(b.cmdAggregaPiatti->text(), "Lista piatti");
    EXPECT_EQ(site.rows(b, {0, 1, 2, 3}), QStringList({"Primi|2|15|7,50", "Dolci|1|5,00|5,00"}));
    b.cmdAggregaPiatti->click();
    EXPECT_EQ(b.cmdAggregaPiatti->text(), "Aggrega");
    EXPECT_EQ(site.rows(b, {0, 1, 2, 3, 12}), lines);
}

// "Ripartizione" of the small bill opens the split on the discount typed on the bill; left with
// its exit key, the bill stays open and the table unsettled.
TEST(SmallBill, TheSplitOpensOnTheTypedDiscountAndItsExitKeepsTheBill) {
    SmallBillSite site;
    site.line("2", 1, "8");
    site.line("4", 1, "5");
    station().layout1024 = false;
    BillForm& b = site.smallBill();
    b.txtImportoSconto->setText("2");
    ModalScript script;
    script.expect("FrmRipartisciRicFat").then([](Form& f) {
        EXPECT_EQ(f.findChild<QLineEdit*>("TxtSconto")->text(), "2,00");
    }).click("CmdUscita");
    script.expect("FrmNewMsgBox").click("CmdOk");  // leave the split unfinished
    b.CmdRipartizione->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(billSession().DocumentoEmesso);
    EXPECT_EQ(loadedBillForm(false), &b);
    EXPECT_EQ(site.openOrders(), 1);
}

TEST(SmallBill, ClosingTheOrderCountsTheCardCustomersMeal) {
    SmallBillSite site;
    site.line("2", 2, "8");
    dbZorid.exec("INSERT INTO InfoFidelity (CodCliente, NumPastiTot, TotEuroSpesi) VALUES ('C1', 0, 0)");
    BillForm& b = site.smallBill();
    setControlTag(b.lblConto, "C1");
    billSession().ClienteCardLetto = true;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // close the order?
    b.ChiudiComanda->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(billSession().DocumentoEmesso);
    EXPECT_EQ(site.openOrders(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT NumPastiTot || '/' || TotEuroSpesi FROM InfoFidelity").toString(), "1/16.0");
    EXPECT_EQ(platform::readLines("c:\\Vexano\\BckP\\Saldi.ini").filter("Comanda:40;").size(), 1);
}

// A receipt asked with dishes still to serve drops the order's first notice, found by the order's
// number through its index; the notices of other orders of the table stay.
TEST(SmallBill, UnservedDishesDropTheOrdersNoticeByItsNumber) {
    SmallBillSite site;
    site.line("2", 0, "8");
    dbZorid.exec("INSERT INTO avvisocomanda (NumOrdine, Sala, CodTavolo) VALUES (41, 'Sala dell''Olmo', '5'), (40, 'Sala dell''Olmo', '5'), "
                 "(40, 'Sala dell''Olmo', '5')");
    BillForm& b = site.smallBill();
    StatementPlans plans;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // the dish priced 0 (none of it served yet)
    script.expect("FrmNewMsgBox").click("CmdOk");  // dishes still to serve: yes
    script.expect("frmemissionericevuta").closeBox();
    b.cmdRicevuta->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT group_concat(NumOrdine, ',') FROM (SELECT NumOrdine FROM avvisocomanda ORDER BY rowid)").toString(), "41,40");
    const QStringList deletes = plans.plansWith("avvisocomanda", "DELETE");
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_TRUE(deletes[0].contains("USING INDEX avvisocomanda_NumOrdine")) << deletes[0].toStdString();
}

namespace {
// One line on the bill, the terminals used or not, terminal 3 the only one active, its queue empty.
void tableWithOneTerminal(SmallBillSite& site, bool terminals) {
    site.line("2", 2, "8");
    restaurantSettings().palmari = terminals;
    documentServices().paymentForms = [] { return QStringList{"Contante"}; };  // this site keeps no bookings file
    DbTarvo.exec("DELETE FROM CodaComandiTR");
    DbTarvo.exec("DELETE FROM Tarvo240Attive");
    DbTarvo.exec("INSERT INTO Tarvo240Attive (codicetarvo240) VALUES (3)");
}
// The terminal commands queued, as table/terminal.
QStringList terminalQueue() {
    QStringList queued;
    QSqlQuery q = DbTarvo.query("SELECT NumTavolo || '/' || codicetarvo240 FROM CodaComandiTR ORDER BY rowid");
    while (q.next()) queued << q.value(0).toString();
    return queued;
}
}  // namespace

// A receipt issued from the small bill frees the table on the order terminals as well, when the
// station uses them, and the bill goes back to the order window without a notice of its own. The
// station's request switch is read first, on every station.
TEST(SmallBill, AnIssuedReceiptFreesTheTableOnTheTerminals) {
    for (const bool terminals : {true, false}) {
        SCOPED_TRACE(terminals ? "terminals" : "no terminals");
        SmallBillSite site;
        tableWithOneTerminal(site, terminals);
        stationSettings().STAMPA_E_CHIUDI = true;
        station().layout1024 = false;
        BillForm& b = site.smallBill();
        ModalScript script;
        script.expect("frmemissionericevuta").then([](Form& f) {
            auto& w = static_cast<DocumentForm&>(f);
            ASSERT_GT(w.Combo1->count(), 0);
            w.Combo1->setCurrentIndex(0);
        }).click("cmdConfermaStampa");
        b.cmdRicevuta->click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(billSession().DocumentoEmesso);
        EXPECT_EQ(loadedBillForm(false), nullptr);
        EXPECT_EQ(terminalQueue(), terminals ? QStringList{"5/3"} : QStringList{});
        // The request switch is read, and created as "Vero", on every station.
        EXPECT_EQ(LeggiIni(site.path("StFisc.ini"), "SlaveSala", "ContoConRichiesta", "?"), "Vero");
    }
}

// "Fattura" whose invoice window closes the table without an invoice: the small bill frees the
// table, on the order terminals too when the station uses them.
TEST(SmallBill, ATableClosedFromTheInvoiceWindowIsFreedOnTheTerminals) {
    for (const bool terminals : {true, false}) {
        SCOPED_TRACE(terminals ? "terminals" : "no terminals");
        SmallBillSite site;
        tableWithOneTerminal(site, terminals);
        station().layout1024 = false;
        BillForm& b = site.smallBill();
        ModalScript script;
        script.expect("frmemissionefattura").click("CmdChiudiRicTav");
        script.expect("FrmNewMsgBox").click("CmdOk");  // Sicuro di Voler Chiudere il Tavolo?
        b.cmdFattura->click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        EXPECT_TRUE(billSession().DocumentoEmesso);
        EXPECT_EQ(loadedBillForm(false), nullptr);
        EXPECT_EQ(terminalQueue(), terminals ? QStringList{"5/3"} : QStringList{});
    }
}

namespace {

// Table 7 of the same room with order 41 (a Tiramisu at 5,00), a joined table 3-4 with order 43,
// and table 9 of another room with order 42: the tables "Unione Conti" offers, or not.
void otherTables() {
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti) VALUES (41, '7', 'Sala dell''Olmo', 2), "
                 "(42, '9', 'Terrazza', 2), (43, '3-4', 'Sala dell''Olmo', 4)");
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, OrdinePiatto, CodPiatto, IdentificativoPiatto, numpiattiserviti, alchilo, "
                 "PriceDinamico, PriceManual, CodVariante, CodVariante2, CodVariante3, CodVariante4) VALUES "
                 "(41, 1, '4', 'id1', 1, 0, '5', 0, 0, 0, 0, 0), (42, 1, '3', 'id1', 1, 0, '9', 0, 0, 0, 0, 0), "
                 "(43, 1, '3', 'id1', 1, 0, '9', 0, 0, 0, 0, 0)");
}

// The merge's choice dialog: the tables offered, and the one chosen (empty: none) with its key.
void choose(ModalScript& script, QStringList* offered, const QString& table, const char* key = "CmdOk") {
    script.expect("frmInserimentoDati").then([offered, table](Form& f) {
        auto& pad = static_cast<frmInserimentoDati&>(f);
        EXPECT_EQ(pad.lblDatoPerCosa->text(), "Seleziona il Tavolo da aggiungere al Conto");
        if (offered)
            for (int i = 0; i < pad.cbCentro->count(); ++i) *offered << pad.cbCentro->itemText(i);
        pad.cbCentro->setCurrentIndex(pad.cbCentro->findText(table));
    }).click(key);
}

void lstSelect(BillForm& b, const QString& text) {
    for (int i = 1; i <= b.lstConto().count(); ++i)
        if (b.lstConto().item(i).Text == text) b.lstConto().select(i);
}

// The station's fiscal till on the 800x600 bill, printing, its receipt limit 150.
struct PrintingTill : TillInUse {
    PrintingTill() {
        till.deviceOn = true;
        fiscalDevice().RegCassaPresente = true;
        cashDeskSettings().LimiteScontrino = "150";
        station().layout1024 = false;
    }
};

// The bill of table 5 (a Risotto twice) with the other tables open beside it.
BillForm& gatheringBill(SmallBillSite& site) {
    site.line("2", 2, "8");
    otherTables();
    BillForm& b = site.smallBill();
    b.Activate();
    return b;
}

int openRows(const char* table, const char* where) { return dbZorid.scalar(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt(); }

}  // namespace

// "Unione Conti" gathers the order of another table of the room on the bill: its lines are listed
// and totalled with the bill's own and changed in their own order, nothing is written until the
// bill is settled, and the split waits.
TEST(SmallBill, GatheringAnotherTablesOrderOnTheBill) {
    SmallBillSite site;
    BillForm& b = gatheringBill(site);
    EXPECT_TRUE(b.buttonShown(b.CmdUnioneConti));
    EXPECT_TRUE(b.CmdUnioneConti->isEnabled());
    QStringList offered;
    {
        ModalScript script;
        choose(script, &offered, "Tavolo 7");
        b.CmdUnioneConti->click();
        EXPECT_EQ(script.pending(), 0);
    }
    // Every table of the room with an order in progress, the bill's own and the joined one by its code.
    EXPECT_EQ(offered, QStringList({"Tavolo 5", "Tavolo 7", "3-4"}));
    EXPECT_EQ(site.rows(b, {0, 1, 2}), QStringList({"Risotto|2|16,00", "Tiramisu|1|5,00"}));
    EXPECT_EQ(b.lstConto().item(2).Tag, "41");
    EXPECT_EQ(b.txtTotaleVideo->text(), "21,00");
    EXPECT_EQ(b.txtCoperti->text(), "4");  // the covers of both tables
    EXPECT_FALSE(b.CmdRipartizione->isEnabled());
    EXPECT_EQ(openRows("TabellaTavoloCamerieri", "NumOrdine IN (40, 41)"), 2);
    // The same table again, or the bill's own, adds nothing twice.
    for (const char* again : {"Tavolo 7", "Tavolo 5"}) {
        ModalScript script;
        choose(script, nullptr, again);
        b.CmdUnioneConti->click();
        EXPECT_EQ(b.lstConto().count(), 2) << again;
    }
    // A joined table by its code.
    {
        ModalScript script;
        choose(script, nullptr, "3-4");
        b.CmdUnioneConti->click();
    }
    EXPECT_EQ(b.txtTotaleVideo->text(), "30,00");
    EXPECT_EQ(b.txtCoperti->text(), "8");
    // A price typed on a gathered line is stored in that table's order.
    lstSelect(b, "Tiramisu");
    ModalScript script;
    script.expect("frmInserimentoDati").type("txtDato", "4").click("CmdOk");
    b.lstConto_DblClick();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT PriceDinamico FROM TabellaOrdiniCucina WHERE NumOrdine = 41").toDouble(), 4.0);
    EXPECT_EQ(dbZorid.scalar("SELECT PriceManual FROM TabellaOrdiniCucina WHERE NumOrdine = 40").toInt(), 0);
    EXPECT_EQ(b.txtTotaleVideo->text(), "29,00");
    // The receipt of a bill with orders gathered closes the tables: its option is set and locked.
    stationSettings().STAMPA_E_CHIUDI = false;
    station().layout1024 = false;
    script.expect("frmemissionericevuta").then([](Form& f) {
        QCheckBox* close = static_cast<DocumentForm&>(f).closeBox();
        EXPECT_TRUE(close->isChecked());
        EXPECT_FALSE(close->isEnabled());
    }).closeBox();
    b.cmdRicevuta->click();
    EXPECT_EQ(script.pending(), 0);
    // Left with "Esci": the gathering ends with the bill.
    b.CmdEsciConto->click();
    EXPECT_TRUE(gatheredOrders().empty());
    EXPECT_EQ(site.rows(site.smallBill(), {0}), QStringList({"Risotto"}));
}

// The bill that gathered table 7's order settles it once with its own: by closing the order (one
// takings line of the whole bill) or by its fiscal receipt (one receipt, the history of both
// orders' lines under its number, one payment row); both orders are gone and table 7 is freed.
TEST(SmallBill, AGatheredOrderIsSettledWithTheBill) {
    for (const bool receipt : {false, true}) {
        SmallBillSite site;
        PrintingTill till;
        QStringList freed;
        orderNeighbours().ChiudiTavolo = [&freed](const QString& t) { freed << t; };
        BillForm& b = gatheringBill(site);
        ModalScript script;
        choose(script, nullptr, "Tavolo 7");
        b.CmdUnioneConti->click();
        if (receipt) {
            script.expect("FormePagamento").click("CmdEsci");
            b.cmdScontrino->click();
        } else {
            script.expect("FrmNewMsgBox").click("CmdOk");  // close the order?
            b.ChiudiComanda->click();
        }
        EXPECT_EQ(script.pending(), 0) << receipt;
        EXPECT_TRUE(billSession().DocumentoEmesso) << receipt;
        EXPECT_EQ(openRows("TabellaTavoloCamerieri", "NumOrdine IN (40, 41)"), 0) << receipt;
        EXPECT_EQ(openRows("TabellaOrdiniCucina", "NumOrdine IN (40, 41)"), 0) << receipt;
        EXPECT_EQ(openRows("TabellaTavoloCamerieri", "NumOrdine IN (42, 43)"), 2) << receipt;  // not gathered: open
        EXPECT_TRUE(freed.contains("7")) << freed.join(",").toStdString();
        EXPECT_TRUE(gatheredOrders().empty());
        if (receipt) {
            EXPECT_EQ(platform::Currency::fromVariant(dbContabilita.scalar("SELECT SUM(Totale) FROM RicevuteStFiscale")),
                      platform::Currency::fromText("21"));
            const QString number = dbContabilita.scalar("SELECT CodRicevuta FROM RicevuteStFiscale").toString();
            EXPECT_EQ(dbContabilita.scalar("SELECT group_concat(descrizionepiatto || ' ' || numordine, ',') FROM StoricoComande WHERE cod_fattura_ricevuta = ?", {number})
                          .toString(),
                      "Risotto 40,Tiramisu 40");
            EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM VociFatture").toInt(), 1);
        } else {
            const QStringList lines = platform::readLines("c:\\Vexano\\BckP\\Saldi.ini");
            ASSERT_EQ(lines.size(), 1);
            EXPECT_EQ(parseTakingsLine(lines[0]).values.amount, "21,00");
            EXPECT_EQ(parseTakingsLine(lines[0]).values.covers, "4");
            EXPECT_EQ(parseTakingsLine(lines[0]).values.order, "40");
        }
    }
}

// Edges of the merge: a cancel, a confirm with no choice, a table closed while the list was up, a
// room without an order in progress; an order gathered and then settled by another station is
// taken off before the bill settles; with the table lock on, the gathered table is held while the
// bill is open, and one another station holds is gathered only when the waiter says so.
TEST(SmallBill, GatheringEdges) {
    SmallBillSite site;
    BillForm& b = gatheringBill(site);
    const auto shown = [&] { return site.rows(b, {0}).join(",") + " " + b.txtTotaleVideo->text(); };
    {
        ModalScript script;
        choose(script, nullptr, "Tavolo 7", "cmdAnnulla");
        choose(script, nullptr, "");
        script.expect("frmInserimentoDati").then([](Form& f) {
            dbZorid.exec("DELETE FROM TabellaTavoloCamerieri WHERE NumOrdine = 41");  // settled elsewhere meanwhile
            auto& pad = static_cast<frmInserimentoDati&>(f);
            pad.cbCentro->setCurrentIndex(pad.cbCentro->findText("Tavolo 7"));
        }).click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        for (int k = 0; k < 3; ++k) b.CmdUnioneConti->click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown()[3].texts["LblTitolo"],
                  "Nessun Ordine in corso per il tavolo oppure fa parte di una selezione multipla - Impossibile continuare");
        EXPECT_EQ(shown(), "Risotto 16,00");
    }
    // Gathered, then settled by another station before this bill: the bill reads itself again.
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala) VALUES (41, '7', 'Sala dell''Olmo')");
    {
        ModalScript script;
        choose(script, nullptr, "Tavolo 7");
        b.CmdUnioneConti->click();
        EXPECT_EQ(shown(), "Risotto,Tiramisu 21,00");
        dbZorid.exec("DELETE FROM TabellaTavoloCamerieri WHERE NumOrdine = 41");
        dbZorid.exec("DELETE FROM TabellaOrdiniCucina WHERE NumOrdine = 41");
        script.expect("FrmNewMsgBox").click("CmdOk");  // close the order?
        script.expect("frmInfo");                      // busy: try again
        b.ChiudiComanda->click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(shown(), "Risotto 16,00");
        EXPECT_TRUE(b.CmdRipartizione->isEnabled());
        EXPECT_EQ(site.openOrders(), 1);
    }
    // The table lock: taken for the gathered table, let go with the bill; a table another station
    // holds asks first ("OK": not gathered).
    stationSettings().CheckPostazioneRete = true;
    const QString liste = site.root() + "\\Liste.ini";
    ScriviIni(liste, "CodTavolo", "9", "Open");
    ScriviIni(liste, "CodTavoloPostazione", "9", "otherhost 12 345");
    dbZorid.exec("UPDATE TabellaTavoloCamerieri SET Sala = 'Sala dell''Olmo' WHERE NumOrdine = 42");
    {
        ModalScript script;
        choose(script, nullptr, "Tavolo 9");
        script.expect("FrmNewMsgBox").click("CmdOk");
        choose(script, nullptr, "3-4");
        for (int k = 0; k < 2; ++k) b.CmdUnioneConti->click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(script.shown()[1].texts["LblTitolo"].contains("Altra postazione ha aperto lo stesso tavolo"));
    }
    EXPECT_EQ(shown(), "Risotto,Gnocchi 25,00");
    EXPECT_EQ(LeggiIni(liste, "CodTavolo", "3-4", "?"), "Open");
    EXPECT_EQ(LeggiIni(liste, "CodTavolo", "9", "?"), "Open");
    b.CmdEsciConto->click();
    EXPECT_EQ(LeggiIni(liste, "CodTavolo", "3-4", "?"), "Close");
    EXPECT_EQ(LeggiIni(liste, "CodTavoloPostazione", "9", "?"), "otherhost 12 345");
    stationSettings().CheckPostazioneRete = false;
    // A light station asks the master for its documents by the bill's own order alone: the key
    // is hidden there and gathers nothing.
    station().isLight = true;
    {
        BillForm& light = site.smallBill();
        light.Activate();
        EXPECT_FALSE(light.buttonShown(light.CmdUnioneConti));
        EXPECT_FALSE(light.CmdUnioneConti->isEnabled());
        ModalScript script;
        light.CmdUnioneConti_Click();
        EXPECT_TRUE(script.shown().empty());
        EXPECT_EQ(site.rows(light, {0}), QStringList({"Risotto"}));
        light.Unload();
    }
    station().isLight = false;
    // No order in progress in the room: the notice alone.
    BillForm& again = site.smallBill();
    dbZorid.exec("DELETE FROM TabellaTavoloCamerieri");
    ModalScript script;
    script.expect("frmInfo");
    again.CmdUnioneConti->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown()[0].texts["lblMsg"], "NESSUN ALTRO TAVOLO CON ORDINE IN CORSO");
    EXPECT_EQ(again.lstConto().count(), 1);
}

// A line sold by weight costs the same on both screens: the 1024x768 bill takes the order
// window's rows of the saved order, the 800x600 bill reads the order itself; both charge the
// weight as weighed, each line to the cent (335 g and 250 g at 12,90 the kilogram).
TEST(BillWindow, AWeighedLineCostsTheSameOnBothScreens) {
    SmallBillSite site;
    site.line("1", 1, "12.9", "335", true);
    site.line("1", 1, "12.9", "250", true);
    site.line("2", 2, "8");
    dbZorid.exec("UPDATE TabellaOrdiniCucina SET numpiattiordinati = numpiattiserviti");
    OrderSheet window;
    window.texts["txtTavolo"] = "5";
    VisualizzaComandaMod(40, window, "frmPortateComanda");
    BillForm& large = form<FrmNewConto>();
    large.CaricaListaConto(window);
    large.TotaleConto();
    BillForm& small = site.smallBill();
    for (BillForm* b : {&large, &small}) {
        QStringList amounts;
        for (const ListItem& r : b->lstConto().items()) amounts << r.cell(billcol::Prezzo);
        amounts.sort();
        EXPECT_EQ(amounts, QStringList({"16,00", "3,23", "4,32"})) << b->name().toStdString();
        EXPECT_EQ(b->txtTotaleVideo->text(), "23,55") << b->name().toStdString();
    }
}

// Two weighed lines of 250 g at 12,90 the kilogram (3,225 each) are charged what the fiscal
// receipt prints and the books record: each line to the cent where it is weighed, 6,46 on the bill,
// on the till's receipt and in both records. Summing the half cents would ask 6,45 of the guest
// while the till prints and books its lines to the cent (6,46).
TEST(SmallBill, WeighedLinesAreChargedWhatTheReceiptPrints) {
    SmallBillSite site;
    PrintingTill till;
    platform::writeLines(station().PathDataBase + "\\TabellaCausali.ini", {"1=Contante"});
    site.line("1", 1, "12.9", "250", true);
    site.line("1", 1, "12.9", "250", true);
    BillForm& b = site.smallBill();
    EXPECT_EQ(b.txtTotaleVideo->text(), "6,46");
    ModalScript script;
    script.expect("FormePagamento").click("CmdConfermaPagamento(1)");
    b.cmdScontrino->click();
    EXPECT_EQ(script.pending(), 0);
    platform::Currency printed;
    for (const ListItem& r : till.till.list.items()) printed += amountFromText(r.cell(4));
    EXPECT_EQ(printed, platform::Currency::fromText("6.46"));
    EXPECT_EQ(platform::Currency::fromVariant(dbContabilita.scalar("SELECT Totale FROM Scontrini")), printed);
    EXPECT_EQ(platform::Currency::fromVariant(dbContabilita.scalar("SELECT Totale FROM RicevuteStFiscale")), printed);
}

// The 800x600 fiscal receipt is paid with the form the payment window offers and the waiter
// touches: the till closes the sale with it and the receipt's record names it.
TEST(SmallBill, FiscalReceiptTakesTheFormChosen) {
    SmallBillSite site;
    PrintingTill till;
    platform::writeLines(station().PathDataBase + "\\TabellaCausali.ini", {"1=Contante", "2=Bancomat", "3=Carta"});
    site.line("5", 1, "20");
    BillForm& b = site.smallBill();
    ModalScript script;
    script.expect("FormePagamento").click("CmdConfermaPagamento(2)");
    b.cmdScontrino->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(till.till.form, 2);
    EXPECT_EQ(dbContabilita.scalar("SELECT Modalita FROM RicevuteStFiscale").toString(), "Bancomat");
    // It offers every form, not only cards: its title says so, in the station's words.
    EXPECT_TRUE(script.shown()[0].caption.startsWith(QString::fromUtf8("Modalità di Pagamento"))) << script.shown()[0].caption.toStdString();
    site.useEnglish({{QString::fromUtf8("Modalità di Pagamento"), "Payment method"}});
    site.line("5", 1, "20");
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti) VALUES (40, '5', 'Sala dell''Olmo', 2)");
    script.expect("FormePagamento").click("CmdEsci");
    site.smallBill().cmdScontrino->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(script.shown()[1].caption.startsWith("Payment method")) << script.shown()[1].caption.toStdString();
    EXPECT_EQ(site.openOrders(), 0);
}

// A receipt printed whose books could not be written is reported as that (never "not printed"),
// the table stays open, and closing it again records that receipt once without a second print.
TEST(SmallBill, APrintedReceiptTheBooksMissedIsToldAndRecordedOnTheNextClose) {
    SmallBillSite site;
    PrintingTill till;
    site.line("5", 1, "20");
    dbContabilita.exec("ALTER TABLE RicevuteStFiscale RENAME TO RicevuteAltrove");
    ModalScript script;
    script.expect("FormePagamento").click("CmdEsci");
    script.expect("FrmNewMsgBox").click("CmdOk");
    site.smallBill().cmdScontrino->click();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].texts.value("LblTitolo"), receiptNotRecordedNotice());
    EXPECT_EQ(till.till.presses, 1);
    EXPECT_EQ(site.openOrders(), 1);
    EXPECT_EQ(LeggiIni(site.path("StFisc.ini"), "Scontrino", "Numero", "?"), "?");

    dbContabilita.exec("ALTER TABLE RicevuteAltrove RENAME TO RicevuteStFiscale");
    ModalScript again;
    again.expect("FrmNewMsgBox").click("CmdOk");  // it came out of the printer
    again.expect("FormePagamento").click("CmdEsci");
    site.smallBill().cmdScontrino->click();
    EXPECT_EQ(again.pending(), 0);
    EXPECT_EQ(again.shown()[0].texts.value("LblTitolo"), Traduci(pendingReceiptQuestion()));
    EXPECT_EQ(till.till.presses, 1);  // not printed a second time
    EXPECT_EQ(site.openOrders(), 0);
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) || '|' || TOTAL(Totale) FROM RicevuteStFiscale").toString(), "1|20.0");
    const QString number = dbContabilita.scalar("SELECT CodRicevuta FROM RicevuteStFiscale").toString();
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM StoricoComande WHERE cod_fattura_ricevuta = ?", {number}).toInt(), 1);
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM VociFatture").toInt(), 1);
    EXPECT_EQ(LeggiIni(site.path("StFisc.ini"), "Scontrino", "Numero", "?"), "1");
}

// A light station keeps no database open between operations: its bill opens them while it is
// shown (it read nothing and showed an empty bill) and lets them go when it closes.
TEST(SmallBill, OnALightStationTheBillReadsItsOrder) {
    SmallBillSite site;
    site.line("2", 2, "8");
    site.order.texts["txtComanda"] = "40";
    station().isLight = true;
    ChiudiDbTablet();
    ModalScript script;
    script.expect("frmNewConto800x600").then([&](Form& f) {
        auto& b = static_cast<BillForm&>(f);
        EXPECT_EQ(site.rows(b, {0, 2}), QStringList({"Risotto|16,00"}));
        EXPECT_EQ(b.txtTotaleVideo->text(), "16,00");
        EXPECT_TRUE(dbZorid.isOpen());
    }).click("CmdEsciConto");
    orderWindowServices().showBill(site.order, std::nullopt, std::nullopt, false);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(dbZorid.isOpen());
    ApriDbTablet();
    station().isLight = false;
}

// The 800x600 bill charges no service: with the station's service switch on, neither its
// opening nor its "Servizio" key adds a line or changes the amount.
TEST(SmallBill, ALoadingFailureIsLoggedUnderTheWindowsOwnName) {
    SmallBillSite site;
    site.line("5", 1, "20");
    dbZorid.exec("ALTER TABLE TabellaPiatti RENAME TO TabellaPiattiAltrove");  // the lines cannot be read
    BillForm& b = site.smallBill();
    b.Activate();
    EXPECT_EQ(b.lstConto().count(), 0);
    EXPECT_TRUE(site.errorLog().contains("-frmNewConto800x600-Caricamento-")) << site.errorLog().toStdString();
}

TEST(SmallBill, NoServiceCharge) {
    SmallBillSite site;
    restaurantSettings().servizioInUso = "Vero";
    site.line("5", 1, "20");
    BillForm& b = site.smallBill();
    b.Activate();
    EXPECT_EQ(b.lstConto().count(), 1);
    EXPECT_EQ(b.txtTotaleVideo->text(), "20,00");
    for (int press = 0; press < 2; ++press) {
        b.cmdServizio->click();
        EXPECT_EQ(b.lstConto().count(), 1) << press;
        EXPECT_EQ(b.txtTotaleVideo->text(), "20,00") << press;
    }
}

// A gathered order's dish sold by weight is weighed before the document like the bill's own, and
// its weight goes to that order alone: the order window beside the bill shows the bill's own order,
// whose dish of the same name keeps its weight.
TEST(SmallBill, AGatheredOrdersDishIsWeighedInItsOwnOrder) {
    SmallBillSite site;
    site.line("2", 2, "8");
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti) VALUES (41, '7', 'Sala dell''Olmo', 2)");
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, OrdinePiatto, CodPiatto, IdentificativoPiatto, numpiattiserviti, alchilo, "
                 "PriceDinamico, PriceManual, CodVariante, CodVariante2, CodVariante3, CodVariante4) VALUES "
                 "(41, 1, '1', 'id1', 1, 1, '40', 0, 0, 0, 0, 0)");
    OrderSheet order;
    order.add({{col::Descrizione, "Orata"}, {col::Grammi, "500"}});
    orderNeighbours().orderWindow = [&order]() -> OrderWindowRole* { return &order; };
    QStringList asked;
    orderWindowServices().FrmPeso = [&asked](const QString& prompt) {
        asked << prompt;
        return std::optional<QString>("250");
    };
    BillForm& b = site.smallBill();
    b.Activate();
    ModalScript script;
    choose(script, nullptr, "Tavolo 7");
    b.CmdUnioneConti->click();
    script.expect("FrmNewMsgBox").click("CmdOk");  // a line without a price yet (not weighed)
    b.cmdRicevuta->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(asked, QStringList({"Orata"}));
    EXPECT_EQ(dbZorid.scalar("SELECT Peso FROM TabellaOrdiniCucina WHERE NumOrdine = 41").toString(), "250");
    EXPECT_EQ(order.rows.item(1).SubItems(col::Grammi), "500");
    EXPECT_EQ(site.rows(b, {0, 2}), QStringList({"Risotto|16,00", "Orata (P)|10,00"}));
}

// A period typed into the discount or extra box is the station's decimal mark: 5.50 off on an
// English station is five and a half, as 5,50 is on an Italian one.
TEST(BillWindow, ATypedPeriodIsTheStationsDecimalMark) {
    for (const bool english : {false, true}) {
        BillSite site;
        if (english) site.useEnglish({});
        restaurantSettings().servizioInUso = "Falso";
        site.dish("1", "Pasta", english ? "45.50" : "45,50", english ? "45.50" : "45,50");
        BillForm& b = site.bill();
        QTest::keyClicks(b.txtImportoSconto, "5.50");
        QTest::keyClicks(b.txtExtra, "1.25");
        EXPECT_EQ(b.txtImportoSconto->text(), english ? "5.50" : "5,50");
        EXPECT_EQ(b.txtTotaleVideo->text(), english ? "41.25" : "41,25") << english;
        EXPECT_EQ(billSession().ImportoConto, platform::Currency::fromText("41.25"));
        b.Unload();
    }
}
