#include "orderrowline.h"
#include "modalscript.h"
#include "helpkeys.h"
#include "heldsemaphore.h"
#include "ordersheet.h"
#include "ordersite.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationroot.h"
#include "core/settings/stationsettings.h"
#include "core/forms/formregistry.h"
#include "core/base/wincolor.h"
#include "core/forms/skinelements.h"
#include "core/forms/formbackground.h"
#include "core/forms/twips.h"
#include "core/forms/listview.h"
#include "core/lists/listcolumns.h"
#include "core/base/inifiles.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/ordersave.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/orders/orderconfirmation.h"
#include "restaurant/prebill/billvectors.h"
#include "restaurant/startup/restaurantwiring.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/orders/tablelock.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

QStringList cells(const ListItem& row, std::initializer_list<int> columns) {
    QStringList out;
    for (int c : columns) out << row.SubItems(c);
    return out;
}

struct Saves {
    QList<QPair<QString, qint32>> calls;
    bool result = true;
    void install() {
        orderWindowServices().EffettuaScritturaDB = [this](const QString& word, OrderWindowRole& w, qint32 order) {
            calls.append({word, order});
            if (result && order == 0) {
                w.setText("txtComanda", "41");
                restaurantState().ProgressivoComanda = 41;
            }
            return result;
        };
    }
};

}  // namespace

TEST(OrderRows, LoadsAnOpenOrderInItsLineOrder) {
    OrderSite site;
    site.dish("000010", "Arrosto", 20, "Secondi", true);
    site.dish("000011", "Segue", 0);
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, NumCoperti) VALUES (7, '12', 4)");
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, OrdinePiatto, CodPiatto, numpiattiordinati, numpiattiserviti, alchilo, "
                 "Peso, PriceDinamico, DaStampare, CodVariante, CodVariante2, CodVariante3, CodVariante4) VALUES "
                 "(7, 2, '000010', 1, 0, 1, '350', 20, 0, 0, 0, 0, 0), (7, 1, '000099', 2, 1, 0, NULL, 3.5, 1, 0, 0, 0, 0), "
                 "(7, 3, '000011', 1, 0, 0, NULL, 0, 1, 0, 0, 0, 0)");
    OrderSheet w;
    w.deleted.add("old");
    VisualizzaComandaMod(7, w, "frmPortateComanda");
    EXPECT_EQ(w.text("txtCoperti"), "4");
    EXPECT_EQ(w.deleted.count(), 0);
    ASSERT_EQ(w.rows.count(), 3);
    using namespace col;
    EXPECT_EQ(cells(w.rows.item(1), {Qta, Descrizione, Totale, PrezzoUnitario, Prodotti, Note, Ordine, Stato, IdPiatto}),
              QStringList({"2", "***", "7,00", "3,50", "1", "SI STAMPA", "001", "Nor", "0000990000"}));
    EXPECT_EQ(cells(w.rows.item(2), {Qta, Totale, Peso, Grammi, Note, Stampato, Genere}),
              QStringList({"0,35", "7,00", "1", "350", "NO STAMPA", "NO STAMPA", "Secondi"}));
    EXPECT_EQ(w.rows.item(2).cellColor(2), RGB(0, 0, 255));
    EXPECT_EQ(cells(w.rows.item(3), {Qta, Totale}), QStringList({"", "0"}));
    // Any other window is left alone.
    OrderSheet other;
    VisualizzaComandaMod(7, other, "frmNewConto");
    EXPECT_EQ(other.rows.count(), 0);
}

// The window opens with the variant and weight columns folded away; a stored line with a variant
// or a weight unfolds the column that shows it, and leaves the price column as it was.
TEST(OrderRows, LoadingUnfoldsTheColumnsOfAStoredVariantAndWeight) {
    OrderSite site;
    site.dish("000010", "Arrosto", 20, "Secondi", true);
    site.dish("000020", "Pizza", 7);
    dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES ('12', '+Funghi', 1)");
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, NumCoperti) VALUES (7, '12', 2)");
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, OrdinePiatto, CodPiatto, numpiattiordinati, numpiattiserviti, alchilo, "
                 "Peso, PriceDinamico, DaStampare, CodVariante, CodVariante2, CodVariante3, CodVariante4) VALUES "
                 "(7, 1, '000020', 1, 0, 0, NULL, 8, 1, 0, 12, 0, 0), (7, 2, '000010', 1, 0, 1, '350', 20, 1, 0, 0, 0, 0)");
    OrderForm& w = site.window();
    w.RigaCorrente = 2;  // a row of the order shown before
    ListModel& rows = w.LstPortate();
    // Headers are 1-based: sub-item c is header c + 1.
    const auto width = [&](int subItem) { return rows.column(subItem + 1).Width; };
    ASSERT_EQ(width(col::Variante + 1), 0);
    ASSERT_EQ(width(col::Grammi), 0);
    const int price = width(col::PrezzoUnitario);
    VisualizzaComandaMod(7, w, "frmPortateComanda");
    EXPECT_EQ(w.RigaCorrente, 0);
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.item(1).SubItems(col::Variante + 1), "+Funghi");
    EXPECT_EQ(width(col::Variante + 1), 1100);
    EXPECT_EQ(width(col::Variante), 0);
    EXPECT_EQ(width(col::Grammi), 1100);
    EXPECT_EQ(width(col::Peso), 0);
    EXPECT_EQ(width(col::PrezzoUnitario), price);
}

// Opening an order reads its dishes and their variants together, however many lines it has; a
// dish code stored twice in the dish table names the line by its first row.
TEST(OrderRows, OpeningAnOrderReadsItsDishesOnceWhateverItsLength) {
    OrderSite site;
    site.dish("000020", "Pizza", 7, "Pizze");
    site.dish("000020", "Pizza bis", 7, "Altro");
    site.dish("000030", "Birra", 4, "Bibite");
    dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES ('12', '+Funghi', 1)");
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, NumCoperti) VALUES (7, '12', 2), (8, '13', 2)");
    const auto line = [](int order, int at, const char* code) {
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, OrdinePiatto, CodPiatto, numpiattiordinati, numpiattiserviti, alchilo, "
                     "Peso, PriceDinamico, DaStampare, CodVariante, CodVariante2, CodVariante3, CodVariante4) "
                     "VALUES (?, ?, ?, 1, 0, 0, NULL, 8, 1, 12, 0, 0, 0)",
                     {order, at, code});
    };
    line(7, 1, "000020");
    for (int i = 1; i <= 12; ++i) line(8, i, i % 2 ? "000020" : "000030");
    OrderForm& w = site.window();
    const auto statementsToOpen = [&](int order) {
        const quint64 before = platform::statementCount();
        VisualizzaComandaMod(order, w, "frmPortateComanda");
        return platform::statementCount() - before;
    };
    const quint64 one = statementsToOpen(7);
    EXPECT_EQ(statementsToOpen(8), one);
    const ListModel& rows = w.LstPortate();
    ASSERT_EQ(rows.count(), 12);
    EXPECT_EQ(cells(rows.item(1), {col::Descrizione, col::Genere, col::Variante}), QStringList({"Pizza", "Pizze", "+Funghi"}));
    EXPECT_EQ(cells(rows.item(12), {col::Descrizione, col::Genere, col::Variante}), QStringList({"Birra", "Bibite", "+Funghi"}));
}

TEST(OrderRows, RowIntoWhichATapIsSummed) {
    OrderSite site;
    const QString primi = parolaChiave("SeguePrimi");
    struct Row { const char* name; QString variant; const char* variant2; const char* printed; };
    struct Case { std::vector<Row> rows; bool printing; qint16 add; int expected; const char* what; };
    const std::vector<Case> cases = {
        {{}, true, 0, 0, "empty list"},
        {{{"Carbonara", "+Panna", "", "SI STAMPA"}}, true, 0, 0, "only row has a variant"},
        {{{"Carbonara", primi, "", "SI STAMPA"}}, true, 0, 1, "follow-on text alone"},
        {{{"CARBONARA", "", "", "SI STAMPA"}}, true, 0, 1, "case ignored"},
        {{{"Carbonara", "", "", "SI STAMPA"}}, true, 1, 0, "add mode"},
        {{{"Carbonara", "", "", "SI STAMPA"}, {"Carbonara", "", "", "SI STAMPA"}}, false, 0, 2, "printing off: the later one"},
        {{{"Carbonara", "", "", "NO STAMPA"}}, true, 0, 0, "printing on, first not printed, no later one"},
        {{{"Segue", "", "", "SI STAMPA"}}, true, 0, 0, "course call never summed"},
    };
    for (const Case& c : cases) {
        ListModel list;
        for (const Row& r : c.rows) {
            ListItem& it = list.add();
            it.setSubItems(col::Descrizione, r.name);
            it.setSubItems(col::Variante, r.variant);
            it.setSubItems(col::Variante + 1, r.variant2);
            it.setSubItems(col::Stampato, r.printed);
        }
        const QString name = c.rows.empty() ? "Carbonara" : QString(c.rows[0].name).toLower();
        EXPECT_EQ(CeckIdPortataLista(list, name, c.printing, c.add), c.expected) << c.what;
    }
}

TEST(OrderRows, Totals) {
    OrderSite site;
    struct Case { std::vector<std::pair<const char*, const char*>> rows; const char* portions; const char* amount; };
    const std::vector<Case> cases = {
        {{}, "Totale Portate: 0", "Totale Conto: 0 €"},
        {{{"2", "10,00"}, {"3", "4,50"}}, "Totale Portate: 5", "Totale Conto: 14,50 €"},
        {{{"2", "10,00"}, {"", "9,00"}, {"3", "4,50"}}, "Totale Portate: 5", "Totale Conto: 14,50 €"},
        {{{"0,35", "7,00"}, {"2", "1,00"}}, "Totale Portate: 2,35", "Totale Conto: 8,00 €"},
    };
    for (const Case& c : cases) {
        ListModel list;
        for (auto [q, t] : c.rows) {
            ListItem& it = list.add();
            it.setSubItems(col::Qta, q);
            it.setSubItems(col::Descrizione, "Piatto");
            it.setSubItems(col::Totale, t);
            withShownLine(it);
        }
        const OrderTotals t = orderTotals(list);
        EXPECT_EQ(t.portionsLabel, c.portions);
        EXPECT_EQ(t.amountLabel, c.amount);
    }
    ListModel stop;
    for (const char* name : {"Piatto", " ", "Piatto"}) {
        ListItem& it = stop.add();
        it.setSubItems(col::Qta, "1");
        it.setSubItems(col::Descrizione, name);
        it.setSubItems(col::Totale, "2,00");
        withShownLine(it);
    }
    EXPECT_EQ(orderTotals(stop).portions, 1);  // a blank description stops the count
    // Other languages: their words, the site's currency (a translation of the sign changes nothing).
    site.useEnglish({{"Totale Conto:", "Bill total:"}, {"€", "Ksc"}});
    const QString english = orderTotals(stop).amountLabel;
    EXPECT_TRUE(english.startsWith("Bill total: ") && english.endsWith(" €")) << english.toStdString();
}

TEST(OrderWindow, LoadsWaitersAndTableHeader) {
    OrderSite site;
    dbZorid.exec("INSERT INTO Collaboratori (Cognome, Nome) VALUES ('Bruni', 'Anna'), ('Admin', 'Capo'), ('ADMIN', 'X')");
    stationSettings().InserisciCoperto = "falso";
    OrderForm& w = site.window();
    ASSERT_EQ(w.cbCamerieri->count(), 1);
    EXPECT_EQ(w.cbCamerieri->itemText(0), "Anna B.");
    EXPECT_EQ(w.label->text(), "TAVOLO");
    EXPECT_TRUE(w.TxtComandaAsporto->isHidden());
    EXPECT_EQ(w.NumTastiPortate, 36);
}

// At load: the covers by the station's switch, the two floating panels at their places (hidden),
// and of the stored widths only those of the four shown columns, a width of 100 or less giving
// way to the column's own.
TEST(OrderWindow, LoadPlacesThePanelsAndKeepsOnlyTheShownColumnsWidths) {
    OrderSite site;
    stationSettings().InserisciCoperto = "falso";
    for (auto [key, width] : {std::pair{"Campo2", "80"}, {"Campo3", "3000"}, {"Campo4", "100"}, {"Campo5", "2000"}, {"Campo6", "1500"},
                                {"Campo13", "700"}})
        ScriviIni(listeIniPath(), "PortateComanda", key, width);
    OrderForm& w = form<frmPortateComanda>();
    EXPECT_EQ(w.txtCoperti->text(), "1");
    EXPECT_EQ(twipsGeometry(w.FrameCercaProdotti), (TwipsRect{2640, 120, 8535, 9375}));
    EXPECT_EQ(twipsGeometry(w.FrMessaggi), (TwipsRect{5000, 240, 7335, 7695}));
    EXPECT_TRUE(w.FrameCercaProdotti->isHidden() && w.FrMessaggi->isHidden());
    QList<int> widths;
    for (int k = 1; k <= 21; ++k) widths << w.LstPortate().column(k).Width;
    EXPECT_EQ(widths, QList<int>({0, 900, 3000, 1800, 2000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// "Ingrandisci" lays the list over the dish frame and the keys above it; a second press puts it back.
TEST(OrderWindow, EnlargedListLiesOverTheDishes) {
    OrderSite site;
    OrderForm& w = site.window();
    w.Show();
    w.CmdIngrandisciLista_Click();
    EXPECT_EQ(twipsGeometry(w.LstPortateView), (TwipsRect{3360, 240, 8775, 9740}));
    const QRect dishes = w.frPortate->geometry().intersected(w.LstPortateView->geometry());
    ASSERT_FALSE(dishes.isEmpty());
    QWidget* top = w.childAt(dishes.center());
    EXPECT_TRUE(top == w.LstPortateView || w.LstPortateView->isAncestorOf(top)) << (top ? qPrintable(top->objectName()) : "none");
    w.CmdIngrandisciLista_Click();
    EXPECT_EQ(twipsGeometry(w.LstPortateView), (TwipsRect{3360, 6240, 8775, 4100}));
}

// The window opens on the station's background colour with the shared background picture
// behind its controls, in both layouts.
TEST(OrderWindow, OpensOnTheStationsBackground) {
    for (const bool small : {false, true}) {
        OrderSite site;
        interfaceSettings().Sfondo1 = 0x112233;
        OrderForm& w = small ? site.window800() : site.window();
        EXPECT_EQ(backColor(&w), WinColor(0x112233)) << small;
        ASSERT_TRUE(w.hasSkinArrays()) << small;
        SkinImage* picture = w.ImgSfondo().at(kSkinBackground);
        EXPECT_TRUE(picture->isVisibleTo(&w) && picture->hasPicture()) << small;
        EXPECT_EQ(picture->size(), w.size()) << small;
    }
}

namespace {
// A mouse event as the finger gives it: the button that changed, and the buttons held.
void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
}  // namespace

// The three floating panels follow the finger that holds them, whichever button pressed; a left
// press during a drag keeps the first grab point; after the release the panel stays put.
TEST(OrderWindow, FloatingPanelsAreDraggedInBothLayouts) {
    for (const bool small : {false, true}) {
        OrderSite site;
        OrderForm& w = small ? site.window800() : site.window();
        w.Show();
        for (QGroupBox* panel : {w.FrameCercaProdotti, w.FrMessaggi, w.frVariaPrezzo}) {
            panel->show();
            const QPoint start = panel->pos();
            const Qt::MouseButtons both = Qt::LeftButton | Qt::RightButton;
            mouse(panel, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
            mouse(panel, QEvent::MouseMove, {60, 40}, Qt::NoButton, Qt::RightButton);
            EXPECT_EQ(panel->pos(), start + QPoint(50, 30)) << panel->objectName().toStdString() << small;
            mouse(panel, QEvent::MouseButtonPress, {30, 30}, Qt::LeftButton, both);
            mouse(panel, QEvent::MouseMove, {20, 20}, Qt::NoButton, both);
            EXPECT_EQ(panel->pos(), start + QPoint(60, 40)) << panel->objectName().toStdString() << small;
            mouse(panel, QEvent::MouseButtonRelease, {20, 20}, Qt::LeftButton, Qt::RightButton);
            mouse(panel, QEvent::MouseMove, {90, 90}, Qt::NoButton, Qt::RightButton);
            EXPECT_EQ(panel->pos(), start + QPoint(60, 40)) << panel->objectName().toStdString() << small;
        }
        w.Hide();
    }
}

// A press on the take-away text opens the on-screen keyboard on it, in both layouts and whatever
// the keyboard switch.
TEST(OrderWindow, APressOnTheTakeAwayTextOpensTheKeyboardInBothLayouts) {
    for (const bool small : {false, true}) {
        OrderSite site;
        interfaceSettings().TastieraVirtualeAttiva = false;
        OrderForm& w = small ? site.window800() : site.window();
        w.Show();
        w.TxtComandaAsporto->show();
        ModalScript script;
        script.expect("frmTastiera").click("ssNumeri(9)").click("ssInvio");
        mouse(w.TxtComandaAsporto, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(script.pending(), 0) << small;
        EXPECT_EQ(w.TxtComandaAsporto->text(), "9") << small;
        w.Hide();
    }
}

TEST(OrderWindow, CategoryAndDishPages) {
    OrderSite site;
    int ordinal = 1;
    for (const char* g : {"Antipasti", "Take Away", "Primi"})
        dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES (?, ?)", {g, ordinal++});
    for (int i = 0; i < 40; ++i) site.dish(QString("%1").arg(i, 6, 10, QChar('0')), QString("Piatto %1").arg(i, 2, 10, QChar('0')), 5, "Antipasti");
    site.dish("000100", "Segue", 0, "Primi");
    site.dish("000101", "Zuppa", 4, "Primi");
    OrderForm& w = site.window();
    w.CaricaGeneri(1);
    EXPECT_EQ(w.cmdGenere[1]->text(), "Primi");  // no "Take Away" on a table
    w.cmdGenere_Click(0);
    EXPECT_EQ(w.txtPiattoNew[35]->text(), "Piatto 35");
    EXPECT_EQ(w.LblTotPortata->text(), "Totale Portate: 40");
    w.cmdPortateAvanti_Click();
    EXPECT_EQ(w.PaginaPortate, 1);
    EXPECT_EQ(w.txtPiattoNew[3]->text(), "Piatto 39");
    EXPECT_EQ(w.txtPiattoNew[4]->text(), "");
    w.cmdPortateAvanti_Click();
    EXPECT_EQ(w.PaginaPortate, 1);
    w.cmdGenere_Click(1);  // "Segue" is not shown, its cell stays empty
    EXPECT_EQ(w.txtPiattoNew[0]->text(), "Zuppa");
    EXPECT_EQ(w.LblTotPortata->text(), "Totale Portate: 2");
    w.txtsala->setText(takeAwayRoom().toUpper());
    w.CaricaGeneri(1);
    EXPECT_EQ(w.cmdGenere[1]->text(), "Take Away");
}

// A light station keeps no databases open: its pages come from the in-memory category list and
// the stock items of the window's warehouse, and a tapped dish is found among the stock items,
// weighed when its unit is the kilogram.
TEST(OrderWindow, ALightStationPagesAndOrdersFromTheMenuInMemory) {
    OrderSite site;
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Solo archivio', 1)");
    site.dish("000099", "Solo archivio", 5, "Primi");
    orderWindowServices().menuCategories = [] {
        return std::vector<DishCategory>{{"Primi", ""}, {"Take Away", ""}, {"Secondi", "C:\\Icone\\manca.png"}};
    };
    orderWindowServices().menuStock = [] {
        const auto item = [](qint32 warehouse, const char* code, const char* name, const char* category, const char* price,
                             const char* unit) {
            return MenuStockItem{warehouse, code, name, category, amountFromText(price), unit, ""};
        };
        return std::vector<MenuStockItem>{item(100, "000010", "Carbonara", "Primi", "8,50", "PZ"),
                                          item(7, "000011", "Amatriciana", "PRIMI", "9,00", "PZ"),
                                          item(100, "000013", "Branzino", "Secondi", "18,00", "PZ"),
                                          item(100, "000012", "Orata", "Secondi", "20,00", "KG")};
    };
    OrderForm& w = site.window();
    station().isLight = true;
    w.TxtIdMagazzino->setText("100");
    w.CaricaGeneri(1);
    EXPECT_EQ(w.cmdGenere[0]->text(), "Primi");
    EXPECT_EQ(w.cmdGenere[1]->text(), "Secondi");
    EXPECT_TRUE(w.cmdGenere[1]->icon().isNull());  // its icon file is missing
    EXPECT_EQ(w.cmdGenere[2]->text(), "");
    w.cmdGenere_Click(0);
    EXPECT_EQ(w.txtPiattoNew[0]->text(), "Carbonara");
    EXPECT_EQ(w.txtPiattoNew[1]->text(), "");
    EXPECT_EQ(w.LblTotPortata->text(), "Totale Portate: 1");
    w.TxtIdMagazzino->setText("7");  // another warehouse's items, from the next page built
    w.cmdGenere_Click(0);
    EXPECT_EQ(w.txtPiattoNew[0]->text(), "Amatriciana");
    w.TxtIdMagazzino->setText("100");
    w.VisPagPortata("Orata", "Secondi");  // the dish marked where the page shows it
    EXPECT_EQ(backColor(w.cmdGenere[1]), RGB(255, 0, 0));
    EXPECT_EQ(w.txtPiattoNew[1]->text(), "Orata");
    EXPECT_EQ(backColor(w.txtPiattoNew[1]), RGB(255, 0, 0));

    tap(w, "Carbonara");
    orderWindowServices().FrmPeso = [](const QString&) { return std::optional<QString>("500,00"); };
    tap(w, "ORATA");
    using namespace col;
    ASSERT_EQ(w.LstPortate().count(), 2);
    EXPECT_EQ(cells(w.LstPortate().item(1), {Qta, Totale, PrezzoUnitario, CodPiatto, Peso}), QStringList({"1", "8,50", "8,50", "000010", ""}));
    EXPECT_EQ(cells(w.LstPortate().item(2), {Qta, Totale, CodPiatto, Peso, Grammi}), QStringList({"0,5", "10,00", "000012", "1", "500,00"}));
    // A dish of the archive that the stock items do not hold is not known here.
    ModalScript script;
    script.expect("frmInfo");
    tap(w, "Solo archivio");
    EXPECT_EQ(w.LstPortate().count(), 2);
    EXPECT_EQ(script.pending(), 0);
}

// On a light station a dish is sold by weight when its unit is the kilogram keyword in capitals,
// whatever case the station's translation writes it in.
TEST(OrderWindow, ALightStationWeighsAKilogramItemWhateverTheTranslationsCase) {
    OrderSite site;
    site.useEnglish({{"KG", "Kg"}});
    parolechiavetradotte();
    orderWindowServices().menuStock = [] {
        return std::vector<MenuStockItem>{{100, "000012", "Orata", "Secondi", amountFromText("20.00"), "KG", ""},
                                          {100, "000013", "Rombo", "Secondi", amountFromText("30.00"), "Kg", ""}};
    };
    QStringList weighed;
    orderWindowServices().FrmPeso = [&](const QString& prompt) {
        weighed << prompt;
        return std::optional<QString>("500");
    };
    OrderForm& w = site.window();
    station().isLight = true;
    tap(w, "Orata");
    tap(w, "Rombo");
    ASSERT_EQ(w.LstPortate().count(), 2);
    EXPECT_EQ(weighed.size(), 1);
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Peso), "1");
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Qta), "0.5");
    EXPECT_EQ(w.LstPortate().item(2).SubItems(col::Peso), "");
}

// The figures of the dishes tapped, one of them weighed, are the ones the order's totals and the
// bill take over, in either language: the weight exact, its amount by the gram.
TEST(OrderWindow, TappedFiguresReachTheBillAlikeInEitherLanguage) {
    std::vector<QStringList> taken;
    for (const char* language : {"Italiano", "English"}) {
        OrderSite site;
        station().Lingua = language;
        site.dish("000010", "Carbonara", 8.5);
        site.dish("000012", "Orata", 20, "Secondi", true);
        OrderForm& w = site.window();
        tap(w, "Carbonara");
        tap(w, "Carbonara");
        orderWindowServices().FrmPeso = [](const QString&) { return std::optional<QString>("412"); };
        tap(w, "ORATA");
        const OrderTotals totals = orderTotals(w.LstPortate());
        QStringList figures{QString::number(totals.portions) + "|" + totals.amount.toText()};
        BillHeader header;
        ListModel bill, categories;
        CaricaListaConto(w, header, bill, categories);
        for (const ListItem& row : bill.items()) {
            const SaleLine l = saleLineOf(row);
            figures << QString("%1|%2|%3").arg(l.quantity ? l.quantity->keptText() : "-", l.unitPrice ? l.unitPrice->toText() : "-",
                                               l.amount ? l.amount->toText() : "-");
        }
        taken.push_back(figures);
    }
    const QStringList expected = {"2.412|25.24", "2e0|8.5|17", "412e-3|20|8.24"};
    EXPECT_EQ(taken[0], expected);
    EXPECT_EQ(taken[1], expected);
}

// The rows tapped, weighed and summed are stored with the same figures by an Italian station of
// the large layout and an English one of the small: each stored line is made from its row's
// figures, never from the row's text.
TEST(OrderWindow, TappedRowsAreStoredAlikeInEitherLanguageAndLayout) {
    std::vector<QStringList> stored;
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        OrderSite site;
        station().Lingua = language;
        site.dish("000010", "Carbonara", 8.5);
        site.dish("000012", "Orata", 20, "Secondi", true);
        site.dish("000013", "Magnum", 1234.5, "Vini");
        site.dish("000014", "Pari", 2.345);
        OrderForm& w = QString(language) == "English" ? site.window800() : site.window();
        tap(w, "Carbonara");
        tap(w, "Carbonara");
        orderWindowServices().FrmPeso = [](const QString&) { return std::optional<QString>("412"); };
        tap(w, "ORATA");
        tap(w, "Magnum");
        tap(w, "Pari");
        ASSERT_TRUE(SalvataggioComanda0(40, w));
        QStringList lines;
        for (QSqlQuery q = dbZorid.query("SELECT OrdinePiatto, CodPiatto, numpiattiordinati, alchilo, Peso, PriceDinamico, PriceManual "
                                         "FROM TabellaOrdiniCucina WHERE NumOrdine = 40 ORDER BY OrdinePiatto");
             q.next();)
            lines << QString("%1|%2|%3|%4|%5|%6|%7").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                          q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                                                          q.value(6).toString());
        stored.push_back(lines);
    }
    const QStringList expected = {"1|000010|2|0|0|8.5|0", "2|000012|0|1|412|20|0", "3|000013|1|0|0|1234.5|0", "4|000014|1|0|0|2.34|0"};
    EXPECT_EQ(stored[0], expected);
    EXPECT_EQ(stored[1], expected);
}

TEST(OrderWindow, AddingDishes) {
    OrderSite site;
    site.dish("000010", "Carbonara", 8.5);
    site.dish("000020", "Arrosto", 18, "Secondi", true);
    OrderForm& w = site.window();
    tap(w, "Carbonara");
    tap(w, "Carbonara");
    ASSERT_EQ(w.LstPortate().count(), 1);
    using namespace col;
    EXPECT_EQ(cells(w.LstPortate().item(1), {Qta, Totale, PrezzoUnitario, Note, Stato, IdPiatto, CodPiatto}),
              QStringList({"2", "17,00", "8,50", "SI STAMPA", "New", "0000100000", "000010"}));
    orderTaking().ModoAggiungi = 1;
    tap(w, "Carbonara");
    EXPECT_EQ(w.LstPortate().count(), 2);
    orderTaking().ModoAggiungi = 0;
    w.StampaAttiva = false;  // printing off: the first row does not fit, the later one takes it
    tap(w, "Carbonara");
    ASSERT_EQ(w.LstPortate().count(), 2);
    EXPECT_EQ(cells(w.LstPortate().item(2), {Qta, Note, Stampato}), QStringList({"2", "NO STAMPA", "NO STAMPA"}));
    EXPECT_EQ(w.LstPortate().item(2).cellColor(1), RGB(0, 0, 255));
    w.StampaAttiva = true;
    ModalScript script;  // the follow-on switch tells when it goes on and off
    script.expect("frmInfo");
    w.ckPriorita->setChecked(true);
    w.ckSeguePrimi->setChecked(true);
    orderTaking().ModoAggiungi = 1;
    tap(w, "Carbonara");
    EXPECT_EQ(cells(w.LstPortate().item(3), {Variante, Ordine}), QStringList({"*", "PRIORITA"}));
    EXPECT_EQ(w.LstPortate().item(3).cellColor(2), RGB(255, 0, 0));
    script.expect("frmInfo");
    w.ckPriorita->setChecked(false);
    w.ckSeguePrimi->setChecked(false);
    orderTaking().ModoAggiungi = 0;
    // A stored row summed into becomes "Mod".
    w.LstPortate().item(1).setSubItems(Stato, "Nor");
    tap(w, "Carbonara");
    EXPECT_EQ(cells(w.LstPortate().item(1), {Qta, Stato}), QStringList({"3", "Mod"}));
    // Weighing: 350 g at 18 per kg.
    orderWindowServices().FrmPeso = [](const QString& prompt) {
        EXPECT_EQ(prompt, "Peso in grammi: Arrosto");
        return std::optional<QString>("350");
    };
    tap(w, "Arrosto");
    EXPECT_EQ(cells(w.LstPortate().item(4), {Qta, Totale, Peso, Grammi}), QStringList({"0,35", "6,30", "1", "350"}));
    EXPECT_EQ(w.RigaCorrente, 4);
    EXPECT_EQ(w.LblTotConto->text(), "Totale Conto: 57,30 €");
    // A dish nobody knows adds nothing.
    script.expect("frmInfo");
    tap(w, "Sconosciuto");
    EXPECT_EQ(w.LstPortate().count(), 4);
    EXPECT_EQ(script.shown()[2].texts["lblMsg"], QString::fromUtf8("Il Piatto non è codificato."));
}

// A dish's price is taken to the cent, a half to the even cent, from the archive and on a light
// station from the menu in memory alike.
TEST(OrderWindow, ADishsPriceIsTakenHalfToTheEvenCent) {
    OrderSite site;
    site.dish("000010", "Pari", 2.345);
    site.dish("000011", "Dispari", 2.355);
    orderWindowServices().menuStock = [] {
        return std::vector<MenuStockItem>{{100, "000012", "Leggero", "Primi", platform::Currency::fromText("2.345"), "PZ", ""}};
    };
    OrderForm& w = site.window();
    tap(w, "Pari");
    tap(w, "Dispari");
    station().isLight = true;
    tap(w, "Leggero");
    using namespace col;
    ASSERT_EQ(w.LstPortate().count(), 3);
    EXPECT_EQ(w.LstPortate().item(1).SubItems(PrezzoUnitario), "2,34");
    EXPECT_EQ(w.LstPortate().item(2).SubItems(PrezzoUnitario), "2,36");
    EXPECT_EQ(w.LstPortate().item(3).SubItems(PrezzoUnitario), "2,34");
}

// A dish without a price opens the price panel on its row when the station asks for it (any
// letter case); without the key it does not. Every added dish beeps when the beep is on.
TEST(OrderWindow, ADishWithoutAPriceOpensThePricePanelWhenTheStationAsks) {
    OrderSite site;
    site.dish("000030", "Pane", 0);
    site.dish("000010", "Carbonara", 8.5);
    QList<QPair<int, int>> beeps;
    orderWindowServices().Beep = [&](int hertz, int ms) { beeps.append({hertz, ms}); };
    stationSettings().BeepPiatto = {true, 1200, 100};
    OrderForm& w = site.window();
    tap(w, "Pane");
    EXPECT_TRUE(w.frVariaPrezzo->isHidden());
    EXPECT_FALSE(w.VariaPrezzoQta);
    site.setIni("StFisc.ini", "Ordine", "VariaQtaPrezzoSeZero", "vero");
    tap(w, "Carbonara");  // priced: no panel
    EXPECT_TRUE(w.frVariaPrezzo->isHidden());
    tap(w, "Pane");  // summed into row 1, the panel opens on it
    EXPECT_FALSE(w.frVariaPrezzo->isHidden());
    EXPECT_EQ(w.RigaCorrente, 1);
    EXPECT_EQ(w.lblNomePiatto->text(), "Pane");
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Qta), "2");
    EXPECT_EQ(beeps, (QList<QPair<int, int>>{{1200, 100}, {1200, 100}, {1200, 100}}));
}

TEST(OrderWindow, AutomaticDishFollowsTheCovers) {
    OrderSite site;
    site.dish("77", "Pane", 2);
    stationSettings().PortataAutomatica = "vero";
    stationSettings().NomePortataAutomatica = "Pane";
    OrderForm& w = site.window();
    orderTaking().ModoComanda = "nuova";
    w.txtCoperti->setText("3");
    w.VerificaPortataAutomatica(1);
    using namespace col;
    ASSERT_EQ(w.LstPortate().count(), 1);
    EXPECT_EQ(cells(w.LstPortate().item(1), {Qta, Totale, PrezzoUnitario, Stato, IdPiatto}), QStringList({"3", "6,00", "2", "New", "000077"}));
    w.txtCoperti->setText("5");
    w.VerificaPortataAutomatica(2);
    ASSERT_EQ(w.LstPortate().count(), 1);
    EXPECT_EQ(cells(w.LstPortate().item(1), {Qta, Totale}), QStringList({"5", "10,00"}));
    w.txtCoperti->setText("abc");
    w.VerificaPortataAutomatica(1);
    EXPECT_EQ(w.LstPortate().item(1).SubItems(Qta), "1");
    // A code that is no number is written as it is.
    w.LstPortate().clear();
    dbZorid.exec("UPDATE TabellaPiatti SET CodPiatto = 'PN7' WHERE NomeAbb = 'Pane'");
    w.VerificaPortataAutomatica(1);
    ASSERT_EQ(w.LstPortate().count(), 1);
    EXPECT_EQ(w.LstPortate().item(1).SubItems(IdPiatto), "PN7");
}

TEST(OrderWindow, SecondCourseQuestion) {
    OrderSite site;
    site.dish("000030", "Secondo", 7, "Secondi");
    site.setIni("StFisc.ini", "MenuFisso", "RichiestaSecondaPortata", "Secondo");
    OrderForm& w = site.window();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");  // no
    script.expect("FrmNewMsgBox").click("CmdOk");       // yes
    w.ControlloSecondaPortata();
    EXPECT_EQ(w.LstPortate().count(), 0);
    w.ControlloSecondaPortata();
    ASSERT_EQ(w.LstPortate().count(), 1);
    EXPECT_EQ(cells(w.LstPortate().item(1), {col::Qta, col::Totale, col::PrezzoUnitario, col::CodPiatto, col::Genere}),
              QStringList({"2", "14,00", "7,00", "000030", "Secondi"}));
    w.ControlloSecondaPortata();  // already there: no question
}

// A second course not in the dishes: the typed price; a text that is no price is logged and the
// row still goes in at 0, as do covers that are no number (amount left empty).
TEST(OrderWindow, SecondCourseTypedPrice) {
    OrderSite site;
    site.setIni("StFisc.ini", "MenuFisso", "RichiestaSecondaPortata", "Fuori menu");
    OrderForm& w = site.window();
    struct Case {
        const char *typed, *covers, *amount, *price;
        bool logged;
    } cases[] = {{"4,50", "2", "9,00", "4,50", false}, {"abc", "2", "0", "0", true}, {"", "2", "0", "0", true},
                 {"3", "x", "", "3,00", true}};
    for (const Case& c : cases) {
        w.LstPortate().clear();
        w.txtCoperti->setText(c.covers);
        const int before = site.errorLog().count("ControlloSecondaPortata");
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInserisciStringa").type("TxtInputString", c.typed).click("cmdConferma");
        w.ControlloSecondaPortata();
        ASSERT_EQ(w.LstPortate().count(), 1) << c.typed;
        EXPECT_EQ(cells(w.LstPortate().item(1), {col::Qta, col::Totale, col::PrezzoUnitario, col::Stato}),
                  QStringList({c.covers, c.amount, c.price, "New"}))
            << c.typed;
        EXPECT_EQ(site.errorLog().count("ControlloSecondaPortata") > before, c.logged) << c.typed;
    }
}

TEST(OrderWindow, ConfirmRefusals) {
    for (const char* covers : {"0", "-2", "abc", ""}) {
        OrderSite site;
        site.dish("000010", "Carbonara", 8.5);
        Saves saves;
        saves.install();
        OrderForm& w = site.window();
        tap(w, "Carbonara");
        w.txtCoperti->setText(covers);
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.SSConfermamod_Click();
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "ATTENZIONE!!! - Inserire i Coperti Comanda - Registrazione non effettuata") << covers;
        EXPECT_TRUE(saves.calls.isEmpty());
        EXPECT_EQ(orderTaking().UltimoErrore, 1);
        EXPECT_TRUE(isFormLoaded("frmPortateComanda"));
        EXPECT_NE(site.semaphore(), "NOk");
    }
}

TEST(OrderWindow, ConfirmWithoutChangesWritesNothing) {
    OrderSite site;
    Saves saves;
    saves.install();
    OrderForm& w = site.window();
    ListItem& row = w.LstPortate().add();
    row.setSubItems(col::Descrizione, "Carbonara");
    row.setSubItems(col::Stato, "Nor");
    ModalScript script;
    script.expect("frmInfo");
    w.SSConfermamod_Click();
    EXPECT_TRUE(saves.calls.isEmpty());
    EXPECT_FALSE(isFormLoaded("frmPortateComanda"));
}

TEST(OrderWindow, BusySemaphoreOrFailedSaveKeepsTheOrder) {
    OrderSite site;
    site.dish("000010", "Carbonara", 8.5);
    Saves saves;
    saves.install();
    OrderForm& w = site.window();
    tap(w, "Carbonara");
    holdSemaphoreElsewhere(site.rootPath("DataBase/Semaforo.NOk"));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.SSConfermamod_Click();
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("Problema di rete!!!"));
    }
    EXPECT_TRUE(saves.calls.isEmpty());
    EXPECT_TRUE(w.SSConfermaMod->isEnabled());
    QFile::rename(site.rootPath("DataBase/Semaforo.NOk"), site.rootPath("DataBase/Semaforo.Ok"));
    saves.result = false;
    w.SSConfermamod_Click();
    ASSERT_EQ(saves.calls.size(), 1);
    EXPECT_EQ(saves.calls[0], qMakePair(QString(), 0));
    EXPECT_TRUE(isFormLoaded("frmPortateComanda"));
    EXPECT_EQ(w.LstPortate().count(), 1);
    EXPECT_EQ(site.semaphore(), "Ok");
    EXPECT_NE(orderTaking().EsitoComanda, "Conferma");
}

TEST(OrderWindow, ConfirmedNewOrderGetsTheNextNumber) {
    OrderSite site;
    site.dish("000010", "Carbonara", 8.5);
    dbContabilita.exec("DELETE FROM Progressivi");
    dbContabilita.exec("INSERT INTO Progressivi (Comande) VALUES (40)");
    int entry = 0;
    orderWindowServices().CercapuntDati = [](qint16 t) { return t == 12 ? 3 : 0; };
    orderWindowServices().tableColour = [](int) { return 100; };
    orderWindowServices().setTable = [&](int e, qint16 state, qint32 colour) { entry = e * 1000 + state * 100 + colour / 100; };
    OrderForm& w = site.window();
    tap(w, "Carbonara");
    ModalScript script;
    w.SSConfermamod_Click();
    EXPECT_EQ(dbZorid.scalar("SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE CodTavolo = '12'").toInt(), 41);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = 41").toInt(), 1);
    EXPECT_EQ(orderTaking().EsitoComanda, "Conferma");
    EXPECT_EQ(entry, 3102);  // entry 3 occupied, occupied colour
    EXPECT_EQ(site.semaphore(), "Ok");
    if (HasFailure()) ADD_FAILURE() << site.logLines().join("\n").toStdString();
}

// An order left without rows is refused before the semaphore; a confirmed table comes back
// occupied on the plan unless its remembered colour is its own; a take-away order hands its number
// to the kitchen tickets and leaves the tables alone.
TEST(OrderWindow, ConfirmWithoutRowsTakeAwayAndTheRememberedColour) {
    OrderSite site;
    site.dish("000010", "Carbonara", 8.5);
    installRestaurantWiring();  // the order window reaches the loaded plan's remembered colour
    Saves saves;
    saves.install();
    QList<int> marked;
    orderWindowServices().CercapuntDati = [](qint16 t) { return t == 12 ? 3 : 0; };
    orderWindowServices().tableColour = [](int) { return 100; };
    orderWindowServices().setTable = [&](int e, qint16, qint32) { marked << e; };
    {
        OrderForm& w = site.window();
        w.CopertiModificati = true;
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.SSConfermamod_Click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "ATTENZIONE!!! - Nessuna Portata Inserita - Registrazione non effettuata");
        EXPECT_EQ(orderTaking().UltimoErrore, 1);
        EXPECT_TRUE(saves.calls.isEmpty());
        EXPECT_TRUE(isFormLoaded("frmPortateComanda"));
        EXPECT_TRUE(w.SSConfermaMod->isEnabled());
        EXPECT_NE(site.semaphore(), "NOk");
        w.Unload();
    }
    TablePlanForm& plan = form<frmnewstanza>();
    const struct {
        const char* remembered;
        const char* after;
    } colours[] = {{"100", "200"}, {"abc", "200"}, {"300", "300"}};
    for (const auto& c : colours) {
        SCOPED_TRACE(c.remembered);
        plan.TxtColoreTavoloAperto->setText(c.remembered);
        OrderForm& w = site.window();
        tap(w, "Carbonara");
        ModalScript script;
        w.SSConfermamod_Click();
        EXPECT_EQ(plan.TxtColoreTavoloAperto->text(), c.after);
        EXPECT_EQ(orderTaking().EsitoComanda, "Conferma");
    }
    EXPECT_EQ(marked, QList<int>({3, 3, 3}));
    marked.clear();
    orderTaking().NumeroAsporto.clear();
    OrderForm& w = site.window();
    w.txtsala->setText("ASPORTO");
    w.TxtComandaAsporto->setText("1042");
    tap(w, "Carbonara");
    ModalScript script;
    w.SSConfermamod_Click();
    EXPECT_EQ(orderTaking().NumeroAsporto, "1042");
    EXPECT_TRUE(marked.isEmpty());
    EXPECT_EQ(saves.calls.size(), 4);
}

TEST(OrderWindow, LightStationLeavesTheWindowHiddenAndFreesTheTable) {
    OrderSite site;
    stationSettings().CheckPostazioneRete = true;
    ASSERT_TRUE(takeTableLock("12"));
    struct Buttons : TableButtonsRole {
        int enabled = 0;
        bool hasButton(int) const override { return true; }
        WinColor backColor(int) const override { return 0; }
        void enable(int t) override { enabled = t; }
    } buttons;
    orderNeighbours().tableButtons = [&]() -> TableButtonsRole* { return &buttons; };
    OrderForm& w = site.window();
    station().isLight = true;
    ModalScript script;
    script.expect("frmInfo");
    w.SSAnnulla_Click();
    EXPECT_TRUE(isFormLoaded("frmPortateComanda"));
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(buttons.enabled, 12);
    EXPECT_EQ(LeggiIni(station().databaseRoot + "\\Liste.ini", "CodTavolo", "12", ""), "Close");
    EXPECT_EQ(orderTaking().EsitoComanda, "Annulla");
}

// The discount and extra the bill kept for the order, as its boxes showed them, reach the bill
// again as the figures the bill took: on an English station a "1,5" from the pad is 1.5.
TEST(OrderWindow, TheKeptDiscountReachesTheBillAsItsFigure) {
    const struct {
        const char *language, *discount, *extra, *discountFigure, *extraFigure;
    } cases[] = {{"Italiano", "1,5", "2.5", "1.5", "2.5"}, {"English", "1,5", "2.5", "1.5", "2.5"}, {"English", "1,000", "0,125", "1000", "0.125"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.discount);
        OrderSite site;
        station().Lingua = c.language;
        site.dish("000010", "Carbonara", 8.5);
        site.setIni("FileSconti.txt", "Sconto", "41", c.discount);
        site.setIni("FileSconti.txt", "Extra", "41", c.extra);
        Saves saves;
        saves.install();
        std::optional<platform::Currency> discount, extra;
        orderWindowServices().showBill = [&](OrderWindowRole&, std::optional<platform::Currency> d, std::optional<platform::Currency> e, bool) {
            discount = d;
            extra = e;
        };
        OrderForm& w = site.window();
        tap(w, "Carbonara");
        w.ssConto_Click();
        EXPECT_EQ(discount, platform::Currency::fromText(c.discountFigure));
        EXPECT_EQ(extra, platform::Currency::fromText(c.extraFigure));
    }
}

TEST(OrderWindow, BillRequest) {
    OrderSite site;
    site.dish("000010", "Carbonara", 8.5);
    site.setIni("FileSconti.txt", "Sconto", "41", "5");
    site.setIni("FileSconti.txt", "Extra", "41", "2,5");
    Saves saves;
    saves.install();
    cashDeskSettings().QuantiPC = "1";
    holdSemaphoreElsewhere(site.rootPath("DataBase/Semaforo.NOk"));  // busy, but one PC takes none
    QStringList bill;
    std::optional<platform::Currency> discount, extra;
    orderWindowServices().showBill = [&](OrderWindowRole& w, std::optional<platform::Currency> d, std::optional<platform::Currency> e, bool) {
        bill << w.text("txtComanda") << orderTaking().ModoConto;
        discount = d;
        extra = e;
    };
    OrderForm& w = site.window();
    tap(w, "Carbonara");
    w.ssConto_Click();
    EXPECT_EQ(saves.calls, (QList<QPair<QString, qint32>>{{"CONTO", 0}}));
    EXPECT_EQ(bill, QStringList({"41", "NuovaInterfaccia"}));
    EXPECT_EQ(discount, platform::Currency::fromText("5"));
    EXPECT_EQ(extra, platform::Currency::fromText("2.5"));
    EXPECT_EQ(orderTaking().EsitoComanda, "Conto");
    EXPECT_TRUE(w.ssConto->isEnabled());  // bill closed without finishing the table
    EXPECT_EQ(site.semaphore(), "NOk");
}

TEST(OrderWindow, BillReusesAnOrderAnotherStationOpened) {
    OrderSite site;
    site.dish("000010", "Carbonara", 8.5);
    Saves saves;
    saves.install();
    station().TipoPostazione = "Sala";
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala) VALUES (33, '12', 'Sala1')");
    QString mode;
    orderWindowServices().showBill = [&](OrderWindowRole&, std::optional<platform::Currency>, std::optional<platform::Currency>, bool) {
        mode = orderTaking().ModoConto;
        orderTaking().ContoConcluso = true;
    };
    OrderForm& w = site.window();
    w.txtComanda->setText("0");
    tap(w, "Carbonara");
    w.ssConto_Click();
    EXPECT_EQ(saves.calls, (QList<QPair<QString, qint32>>{{"CONTO", 33}}));
    EXPECT_EQ(orderTaking().ModoComanda, "Modifica");
    EXPECT_EQ(mode, "RichiestaConto");
    EXPECT_FALSE(isFormLoaded("frmPortateComanda"));
    EXPECT_EQ(site.semaphore(), "Ok");
}

TEST(OrderWindow, FailedSaveOpensNoBill) {
    OrderSite site;
    site.dish("000010", "Carbonara", 8.5);
    Saves saves;
    saves.result = false;
    saves.install();
    bool shown = false;
    orderWindowServices().showBill = [&](OrderWindowRole&, std::optional<platform::Currency>, std::optional<platform::Currency>, bool) { shown = true; };
    OrderForm& w = site.window();
    tap(w, "Carbonara");
    w.ssConto_Click();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(w.ssConto->isEnabled());
    EXPECT_EQ(site.semaphore(), "Ok");
}

TEST(OrderWindow, CancelTheTablesOrders) {
    struct Case { const char* button; int answer; };
    for (const Case c : {Case{"CmdOk", 6}, Case{"CmdRiprova", 7}, Case{"cmdAnnulla", 2}}) {
        OrderSite site;
        QList<QPair<QString, int>> cancelled;
        orderWindowServices().AnnullaOrdiniTavolo = [&](const QString& t, qint16 a) { cancelled.append({t, a}); };
        OrderForm& w = site.window();
        w.txtComanda->setText("33");
        ModalScript script;
        script.expect("FrmNewMsgBox").click(c.button);
        w.cmdAnnullaOrdiniTavolo_Click();
        if (c.answer == 2) {
            EXPECT_TRUE(cancelled.isEmpty());
            EXPECT_TRUE(isFormLoaded("frmPortateComanda"));
        } else {
            EXPECT_EQ(cancelled, (QList<QPair<QString, int>>{{"12", c.answer}}));
            EXPECT_EQ(orderTaking().EsitoComanda, "Elimina");
            EXPECT_FALSE(isFormLoaded("frmPortateComanda"));
        }
    }
    OrderSite site;  // a new order: nothing asked
    OrderForm& w = site.window();
    w.txtComanda->setText("0");
    w.cmdAnnullaOrdiniTavolo_Click();
    EXPECT_TRUE(isFormLoaded("frmPortateComanda"));
}

// A panel's lock and its release, on a room station (the site's default restrictions, a table of a
// room with an apostrophe whose pre-bill is printed) and on a cash station.
TEST(OrderWindow, PanelLockAndReleaseByStation) {
    for (const bool room : {true, false}) {
        OrderSite site;
        station().TipoPostazione = room ? "Sala" : "Amministratore";
        InterfaceSettings& ui = interfaceSettings();
        ui.barCancelAllOrders = room;  // the defaults: only "Annulla Ordini Tavolo" withheld
        ui.barDeleteCourse = ui.barPriceChange = ui.barVariants = false;
        // The table's booking as the order save leaves it (table and room as text, occpren 1,
        // Ordine 1) once the printed pre-bill has set PrecontoStampato to 1; neither writer can be
        // driven from this window's test, and the lock reads no other column.
        dbZorid.exec("INSERT INTO TabellaPrenotazioni (CodTavolo, Sala, OccPren, Ordine, PrecontoStampato) VALUES ('12', ?, 1, 1, 1)",
                     {QString("Sala d'Oro")});
        OrderForm& w = site.window();
        w.txtsala->setText("Sala d'Oro");
        const auto lockable = [&] {
            return QList<bool>{w.cmdCambiaPrezzo->isEnabled(), w.cmdAnnullaOrdiniTavolo->isEnabled(), w.cmdEliminaPortata->isEnabled(),
                               w.CmdVarianti->isEnabled()};
        };
        w.bloccasbloccaelementiform(0);
        EXPECT_FALSE(w.frPortate->isEnabled()) << room;
        EXPECT_FALSE(w.ssConto->isEnabled() || w.SSAnnulla->isEnabled() || w.txtCoperti->isEnabled() || w.cbCamerieri->isEnabled());
        EXPECT_TRUE(w.CmdMezzaPorzione->isHidden());
        EXPECT_TRUE(!w.ssNumeri[12]->isHidden() && w.ssNumeri[12]->isEnabled());
        EXPECT_EQ(lockable(), QList<bool>({false, false, false, false})) << room;
        w.bloccasbloccaelementiform(2);  // any other mode changes nothing
        EXPECT_TRUE(w.CmdMezzaPorzione->isHidden());
        w.bloccasbloccaelementiform(1);
        EXPECT_EQ(lockable(), QList<bool>({true, !room, true, true})) << room;
        EXPECT_EQ(w.frPortate->isEnabled(), !room) << room;  // the printed pre-bill keeps dishes out on a room station
        EXPECT_TRUE(w.ssConto->isEnabled() && w.SSAnnulla->isEnabled() && w.txtCoperti->isEnabled() && w.cbCamerieri->isEnabled());
        EXPECT_TRUE(!w.CmdMezzaPorzione->isHidden() && w.CmdMezzaPorzione->isEnabled());
        EXPECT_TRUE(!w.ssNumeri[12]->isHidden() && w.ssNumeri[12]->isEnabled());
    }
}

TEST(OrderWindow, TakeAwayOpening) {
    OrderSite site;
    QString table;
    orderWindowServices().SalaCorrente = [] { return QString(); };
    // The window shows modally; the script reads it and closes it.
    ModalScript script;
    script.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        table = w.txtTavolo->text() + "|" + w.txtCoperti->text() + "|" + orderTaking().ModoComanda;
        w.Hide();
    });
    AttivaComandaDaAsporto(5);
    EXPECT_EQ(table, "1005|1|nuova");
    AttivaComandaDaAsporto(40000);  // beyond the 16-bit table code: refused, nothing shown
}

// A take-away number with an open order: the order is loaded with the covers stored with it, the
// desk's customer and the first waiter of the list, whoever took it.
TEST(OrderWindow, TakeAwayOpeningOfAnOpenOrder) {
    OrderSite site;
    orderWindowServices().SalaCorrente = [] { return QString(); };
    site.dish("000020", "Pizza", 7);
    dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome) VALUES ('C2', 'Verdi', 'Anna'), ('C1', 'Bianchi', 'Ugo')");
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, NumCoperti, codcollaboratore) VALUES (9, '1006', 3, 'C2')");
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, OrdinePiatto, CodPiatto, numpiattiordinati, numpiattiserviti, alchilo, "
                 "PriceDinamico, DaStampare, CodVariante, CodVariante2, CodVariante3, CodVariante4) VALUES "
                 "(9, 1, '000020', 2, 0, 0, 7, 1, 0, 0, 0, 0)");
    restaurantState().Asporto.customer = "Rossi";
    QStringList seen;
    ModalScript script;
    script.expect("frmPortateComanda").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        seen << w.txtTavolo->text() << w.lblTavolo->text() << w.txtsala->text() << w.TxtNomeAsporto->text() << w.txtComanda->text()
             << w.txtCoperti->text() << w.cbCamerieri->currentText() << orderTaking().ModoComanda
             << QString::number(w.LstPortate().count()) << w.LstPortate().item(1).SubItems(2) + "/" + w.LstPortate().item(1).SubItems(16);
        w.Hide();
    });
    AttivaComandaDaAsporto(6);
    EXPECT_EQ(seen, QStringList({"1006", "1006", parolaChiave("Asporto"), "Rossi", "9", "3", "Ugo B.", "Modifica", "1", "Pizza/Nor"}));
}

// Both layouts: the help picture sits in a free place of the window and opens the window's manual;
// the 800x600 window has no manual of its own and says so.
TEST(OrderWindow, TheHelpPictureOpensTheWindowsManualInBothLayouts) {
    OrderSite site;
    for (OrderForm* w : {&site.window(), &site.window800()}) {
        auto* help = w->findChild<QWidget*>("ImgHelp");
        ASSERT_TRUE(help) << w->objectName().toStdString();
        EXPECT_TRUE(w->rect().contains(help->geometry())) << w->objectName().toStdString();
        for (QWidget* other : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != help && other != w->ImgSfondo().at(kSkinBackground) && !other->isHidden() &&
                other->geometry().intersects(help->geometry()))
                ADD_FAILURE() << w->objectName().toStdString() << ": over " << other->objectName().toStdString();
    }
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_EQ(manualsOpenedByHelpPictures(site, {{&site.window(), "GESTIONE_COMANDA.pdf"}, {&site.window800(), "GESTIONE_COMANDA.pdf"}}),
              QStringList{"GESTIONE_COMANDA.pdf"});
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Non trovato file help");
}

// The large dish grid: six keys a row, each 1452 x 691 twips from (30, 240); a pictured dish has
// its picture over the key and keeps the plain face, the others take their position's colour.
TEST(OrderWindow, DishGridPicturesAndKeyColours) {
    OrderSite site;
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Primi', 1)");
    site.dish("1", "CARNE alla brace", 5);
    site.dish("2", "Dolce", 5);
    const QString picture = site.path("pane.png");
    QImage(20, 20, QImage::Format_RGB32).save(picture);
    dbZorid.exec("UPDATE TabellaPiatti SET NomeEstero = ? WHERE CodPiatto = '2'", {picture});
    stationSettings().SfondoAutomatico = true;
    restaurantState().ColoriTasti[0] = "255-128-128";
    restaurantState().ColoriTasti[1] = "0-255-0";
    OrderForm& w = site.window();
    w.CaricaGeneri(1);
    w.cmdGenere_Click(0);
    EXPECT_EQ(w.txtPiattoNew[0]->text(), "Carne Alla Brace");
    EXPECT_EQ(twipsGeometry(w.txtPiattoNew[0]), (TwipsRect{30, 240, 1444, 683}));
    EXPECT_EQ(twipsGeometry(w.txtPiattoNew[5]).left, 30 + 5 * 1452);
    EXPECT_EQ(twipsGeometry(w.txtPiattoNew[6]), (TwipsRect{30, 240 + 691, 1444, 683}));
    EXPECT_EQ(twipsGeometry(w.txtPiattoNew[35]).top, 240 + 5 * 691);
    EXPECT_EQ(backColor(w.txtPiattoNew[0]), RGB(255, 128, 128));
    EXPECT_EQ(backColor(w.txtPiattoNew[1]), syscolor::ButtonFace);
    EXPECT_TRUE(w.ImgProdotto[1]->isVisibleTo(&w));
    EXPECT_EQ(twipsGeometry(w.ImgProdotto[1]), (TwipsRect{1482 + 500, 240 + 200, 483, 483}));
    EXPECT_FALSE(w.ImgProdotto[0]->isVisibleTo(&w));
}

// The categories are the site's own names: an English station shows them as they are stored.
TEST(OrderWindow, CategoriesShowTheirStoredNamesInAnyLanguage) {
    OrderSite site;
    site.useEnglish({{"Primi", "First courses"}});
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Primi', 1)");
    site.dish("000010", "Carbonara", 8.5);
    OrderForm& w = site.window();
    if (!w.isLoaded()) w.Load();  // the opening fills the first page, then puts the window into English
    EXPECT_EQ(w.cmdGenere[0]->text(), "Primi");
    EXPECT_EQ(w.frPortate->title(), "PRIMI");
    w.CaricaGeneri(1);
    EXPECT_EQ(w.cmdGenere[0]->text(), "Primi");
    w.cmdGenere_Click(0);
    EXPECT_EQ(w.frPortate->title(), "PRIMI");
    EXPECT_EQ(w.txtPiattoNew[0]->text(), "Carbonara");
}

// The pre-bill printed with a confirmed order lists the rows of the window that confirmed it, in
// either layout.
TEST(OrderWindow, AutomaticPreBillListsTheConfirmedRows) {
    for (bool large : {true, false}) {
        SCOPED_TRACE(large ? "1024x768" : "800x600");
        OrderSite site;
        site.dish("000010", "Carbonara", 8.5);
        site.setIni("StFisc.ini", "DatiStampa", "StampaSemprePreconto", "Vero");
        installRestaurantWiring();  // the program's confirmation; the fixture's reset put the defaults back
        dbContabilita.exec("DELETE FROM Progressivi");
        dbContabilita.exec("INSERT INTO Progressivi (Comande) VALUES (40)");
        orderWindowServices().CercapuntDati = [](qint16 t) { return t == 12 ? 3 : 0; };
        orderWindowServices().tableColour = [](int) { return 100; };
        orderWindowServices().setTable = [](int, qint16, qint32) {};
        std::vector<std::pair<QString, platform::Currency>> printed;
        int preBills = 0;
        orderConfirmServices().printPreBill = [&](const QString&, qint32, const QString&, const QString&) {
            ++preBills;
            const BillPrintArray& a = billPrintArray();
            for (int i = 1; i <= a.lineCount(); ++i) printed.push_back({a.VetContoDescrizione[i], a.lineAmount(i)});
        };
        OrderForm& w = large ? site.window() : site.window800();
        tap(w, "Carbonara");
        tap(w, "Carbonara");
        ModalScript script;
        script.expect("frmInfo");  // the order's confirmation notice
        w.SSConfermamod_Click();
        EXPECT_EQ(preBills, 1);
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].first, "Carbonara");
        EXPECT_EQ(printed[0].second, platform::Currency::fromText("17"));
        EXPECT_FALSE(site.logLines().join("\n").contains("PreparaVettorePerStampaInvioAutoPreconto"));
        if (HasFailure()) ADD_FAILURE() << site.logLines().join("\n").toStdString();
    }
}

// The unsaved changes are those of the station's own order window, as the program wires it.
TEST(OrderWindow, UnsavedChangesAreThoseOfTheStationsWindow) {
    OrderSite site;
    OrderForm& w = site.window();
    EXPECT_FALSE(CheckVariazioni());
    w.LstPortate().add().setSubItems(16, "Nor");
    EXPECT_FALSE(CheckVariazioni());
    w.LstPortate().item(1).setSubItems(16, "New");
    EXPECT_TRUE(CheckVariazioni());
    w.LstPortate().item(1).setSubItems(16, "Nor");
    w.LstPortateEliminate().add();
    EXPECT_TRUE(CheckVariazioni());
    // On an 800x600 station the small window is the one read.
    OrderForm& small = site.window800();
    EXPECT_FALSE(CheckVariazioni());
    small.LstPortateEliminate().add();
    EXPECT_TRUE(CheckVariazioni());
}
