// The order window of the 800x600 layout: what it does on its own screen, over the logic it shares
// with the large one (loading, pages, dish entry, the keypad, the half portion, the totals).
#include "orderrowline.h"
#include "modalscript.h"
#include "heldsemaphore.h"
#include "ordersite.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/skinelements.h"
#include "core/forms/listview.h"
#include "core/settings/interfacesettings.h"
#include "core/startup/modulepasswords.h"
#include "core/settings/stationsettings.h"
#include "platform/paths.h"
#include "restaurant/base/refreshnotice.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/dishes/dishrecords.h"
#include "restaurant/dishes/variantarchive.h"
#include "restaurant/orders/coursecalls.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/startup/restaurantwiring.h"
#include "setup/window/setuppuntocassa.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList cells(const ListItem& row, std::initializer_list<int> columns) {
    QStringList out;
    for (int c : columns) out << row.SubItems(c);
    return out;
}

void categories(int count, bool withTakeAway, const QString& takeAway = "Take Away") {
    for (int i = 1; i <= count; ++i)
        dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES (?, ?)", {QString("Genere %1").arg(i, 2, 10, QChar('0')), i});
    if (withTakeAway) dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES (?, 99)", {takeAway});
}

ListItem& addRow(OrderForm& w, const QString& qty, const QString& name, const QString& total, const QString& unit = QString()) {
    ListItem& row = w.LstPortate().add(QString::number(w.LstPortate().count() + 1));
    row.setSubItems(col::Qta, qty);
    row.setSubItems(col::Descrizione, name);
    row.setSubItems(col::Totale, total);
    if (!unit.isEmpty()) row.setSubItems(col::PrezzoUnitario, unit);
    return withShownLine(row);
}

}  // namespace

TEST(OrderWindow800, LoadsWidthsFontAndWaiters) {
    OrderSite site;
    site.setIni("Liste.ini", "PortateComanda", "Campo2", "50");
    site.setIni("Liste.ini", "PortateComanda", "Campo3", "100");
    site.setIni("Liste.ini", "PortateComanda", "Campo4", "2500");
    site.setIni("Liste.ini", "PortateComanda", "Campo5", "0");
    site.setIni("Liste.ini", "PortateComanda", "Campo7", "3000");
    dbZorid.exec("INSERT INTO Collaboratori (Cognome, Nome) VALUES ('Rossi', 'Mario'), ('Russo', NULL), ('admin', 'Capo')");
    OrderForm& w = site.window800();
    EXPECT_EQ(w.NumTastiPortate, 30);
    const ListModel& rows = w.LstPortate();
    // The small screen's own widths, the saved ones applied over them as they are.
    EXPECT_EQ(rows.column(1).Width, 0);
    EXPECT_EQ(rows.column(2).Width, 50);
    EXPECT_EQ(rows.column(3).Width, 100);
    EXPECT_EQ(rows.column(4).Width, 2500);
    EXPECT_EQ(rows.column(5).Width, 0);
    EXPECT_EQ(rows.column(7).Width, 3000);
    QList<int> unsaved;
    for (int k : {6, 8, 9, 10, 13, 16, 17}) unsaved << rows.column(k).Width;
    EXPECT_EQ(unsaved, QList<int>({2293, 2540, 2540, 0, 0, 353, 0}));
    EXPECT_EQ(LeggiIni(site.path("Liste.ini"), "PortateComanda", "Campo6", "?"), "2293");
    ASSERT_EQ(w.cbCamerieri->count(), 2);
    EXPECT_EQ(w.cbCamerieri->itemText(0), "Mario R.");
    EXPECT_EQ(w.cbCamerieri->itemText(1), " R.");
}

// The covers box as the window loads: the small screen reads the site's switch ("Falso" in any
// case gives one cover) when it loads, whatever the start-up read; the large screen takes the
// start-up's.
TEST(OrderWindow800, CoversAtLoadFromTheSitesSwitch) {
    struct Case { const char* site; const char* station; bool small; const char* covers; };
    const Case cases[] = {
        {"FALSO", "Vero", true, "1"}, {"Vero", "Falso", true, ""}, {nullptr, "Falso", true, ""},
        {"FALSO", "Vero", false, ""}, {"Vero", "Falso", false, "1"},
    };
    for (const Case& c : cases) {
        OrderSite site;
        if (c.site) site.setIni("StFisc.ini", "Postazione", "InserisciCoperto", c.site);
        stationSettings().InserisciCoperto = c.station;
        station().layout1024 = !c.small;
        OrderForm& w = c.small ? static_cast<OrderForm&>(form<FrmPortateComanda800x600>()) : static_cast<OrderForm&>(form<frmPortateComanda>());
        EXPECT_EQ(w.txtCoperti->text(), c.covers) << (c.site ? c.site : "missing") << " " << c.station << " " << c.small;
    }
}

// "Chiedi sempre i coperti" of the set-up window reaches the covers of both order windows on a
// room station, whose own StFisc.ini is not the site's: the switch off gives one cover at load,
// on again leaves the box empty, through the start-up reader for the large screen.
TEST(OrderWindow800, CoversSwitchOfTheSetUpReachesBothLayoutsOnARoomStation) {
    SiteFixture::Options o = OrderSite::options();
    o.master = false;
    UiFixture site(o);
    PathProgramma();
    parolechiavetradotte();
    ASSERT_NE(settings::filePath(settings::File::StationStFisc).toUpper(), settings::filePath(settings::File::RootStFisc).toUpper());
    for (bool ask : {false, true}) {
        auto* setUp = dynamic_cast<SetUpPuntoCassa*>(formByName("SetUpPuntoCassa"));
        ASSERT_NE(setUp, nullptr);
        QCheckBox* box = setUp->switches.value("CkCoperti");
        ASSERT_NE(box, nullptr);
        if (box->isChecked() != ask) box->click();
        setUp->Unload();
        leggivariabilistfisc();
        for (bool small : {false, true}) {
            station().layout1024 = !small;
            OrderForm& w = small ? static_cast<OrderForm&>(form<FrmPortateComanda800x600>()) : static_cast<OrderForm&>(form<frmPortateComanda>());
            EXPECT_EQ(w.txtCoperti->text(), ask ? "" : "1") << "ask " << ask << " small " << small;
            w.Unload();
        }
    }
}

TEST(OrderWindow800, OrderListFont) {
    struct Case { const char* bold; bool expected; };
    for (const Case c : {Case{"falso", true}, Case{"Falso", false}, Case{nullptr, false}, Case{"Vero", true}}) {
        OrderSite site;
        site.setIni("StFisc.ini", "FontComanda", "Font", "Arial");
        site.setIni("StFisc.ini", "FontComanda", "Grandezza", "14");
        if (c.bold) site.setIni("StFisc.ini", "FontComanda", "Grassetto", c.bold);
        OrderForm& w = site.window800();
        EXPECT_EQ(w.LstPortateView->font().bold(), c.expected) << (c.bold ? c.bold : "missing");
        EXPECT_EQ(w.LstPortateView->font().family(), "Arial");
        EXPECT_EQ(w.LstPortateView->font().pointSize(), 14);
        EXPECT_FALSE(w.LstPortateView->font().italic());
    }
}

TEST(OrderWindow800, ChangesAfterThePreBillOnARoomStation) {
    struct Case { const char* setting; bool preBill; bool enabled; const char* written; };
    const Case cases[] = {
        {nullptr, false, true, "Falso"}, {nullptr, true, false, "Falso"}, {"falso", true, false, "falso"},
        {"Vero", true, true, "Vero"},    {"Forse", false, false, "Forse"},
    };
    for (const Case& c : cases) {
        OrderSite site;
        station().TipoPostazione = "Sala";
        if (c.setting) site.setIni("StFisc.ini", "PresaComanda", "ModDopoPreconto", c.setting);
        if (c.preBill)
            dbZorid.exec("INSERT INTO TabellaPrenotazioni (CodTavolo, Sala, OccPren, Ordine, PrecontoStampato) VALUES ('12', 'Sala1', 1, 1, 1)");
        OrderForm& w = form<FrmPortateComanda800x600>();
        w.txtTavolo->setText("12");
        w.txtsala->setText("Sala1");
        w.bloccasbloccaelementiform(1);
        const std::string what = c.setting ? c.setting : "missing";
        EXPECT_EQ(w.frPortate->isEnabled(), c.enabled) << what;
        EXPECT_EQ(LeggiIni(site.path("StFisc.ini"), "PresaComanda", "ModDopoPreconto", "?"), c.written) << what;
        EXPECT_FALSE(w.CmdMezzaPorzione->isHidden());
    }
}

TEST(OrderWindow800, PriorityBoxBySwitch) {
    struct Case { const char* stationType; const char* key; const char* value; bool enabled; };
    const Case cases[] = {
        {"Amministratore", "Visibile", "vero", true}, {"Amministratore", "Visibile", "Falso", false},
        {"Amministratore", nullptr, nullptr, false},  {"Amministratore", "DaClient", "Vero", false},
        {"Sala", "DaClient", "Vero", true},           {"Sala", "Visibile", "Vero", false},
    };
    for (const Case& c : cases) {
        OrderSite site;
        station().TipoPostazione = c.stationType;
        if (c.key) site.setIni("StFisc.ini", "PulsantePriorita", c.key, c.value);
        site.setIni("StFisc.ini", "DaClient", "PulsantePriorita", "Vero");  // a section no setting writes
        EXPECT_EQ(site.window800().ckPriorita->isEnabled(), c.enabled) << c.stationType << " " << (c.key ? c.key : "none");
    }
}

// A room station's restrictions, read from the site's StFisc.ini ("Falso" in any case), draw
// their buttons disabled when the window loads; another station is never restricted.
TEST(OrderWindow800, RoomStationRestrictionsDrawTheirButtonsDisabled) {
    struct Case { const char* section; const char* key; QAbstractButton* (*button)(OrderForm&); };
    const Case cases[] = {
        {"SlaveSala", "VariaPrezzo", [](OrderForm& f) -> QAbstractButton* { return f.cmdCambiaPrezzo; }},
        {"SlaveSala", "AOT", [](OrderForm& f) -> QAbstractButton* { return f.cmdAnnullaOrdiniTavolo; }},
        {"SlaveSala", "EliminaPortata", [](OrderForm& f) -> QAbstractButton* { return f.cmdEliminaPortata; }},
        {"VariantiPCSala", "Attive", [](OrderForm& f) -> QAbstractButton* { return f.CmdVarianti; }},
        {"SlaveSala", "DisattivaStampe", [](OrderForm& f) -> QAbstractButton* { return f.cmdAbilitaDisabilitaST; }},
    };
    for (const char* type : {"Sala", "Amministratore"}) {
        for (const Case& c : cases) {
            OrderSite site;
            station().TipoPostazione = type;
            site.setIni("StFisc.ini", "SlaveSala", "AOT", "Vero");  // a room station without the key may not cancel
            site.setIni("StFisc.ini", c.section, c.key, "falso");
            LEGGIIMPOSTAZCASSA();
            OrderForm& w = site.window800();
            const bool room = QLatin1String(type) == QLatin1String("Sala");
            for (const Case& other : cases)
                EXPECT_EQ(other.button(w)->isEnabled(), !(room && other.key == c.key)) << type << " " << c.key << " -> " << other.key;
        }
    }
}

TEST(OrderWindow800, LightStationKeepsTheWindowBetweenOpenings) {
    OrderSite site;
    station().isLight = true;
    OrderForm& w = site.window800();
    w.CmdAggiungi_Click();
    w.ListaIngrandita = true;
    w.StampaAttiva = false;
    w.PaginaGeneri = 2;
    ModalScript script;
    script.expect("frmInfo");
    w.SSAnnulla_Click();
    EXPECT_TRUE(w.isHidden());
    OrderForm& again = orderFormOfStation();
    EXPECT_EQ(&again, &w);
    EXPECT_TRUE(again.ListaIngrandita);
    EXPECT_FALSE(again.StampaAttiva);
    EXPECT_EQ(again.PaginaGeneri, 2);
    orderTaking().ModoAggiungi = 0;
}

TEST(OrderWindow800, CategoryPages) {
    struct Case { int count; bool takeAwayRoom; qint16 lastPage; const char* takeAway = "Take Away"; };
    for (const Case c : {Case{16, false, 3}, Case{15, false, 2}, Case{15, true, 3}, Case{15, false, 2, "TAKE AWAY"}}) {
        SCOPED_TRACE(c.takeAway);
        OrderSite site;
        categories(c.count, true, c.takeAway);
        OrderForm& w = site.window800();
        if (c.takeAwayRoom) w.txtsala->setText(takeAwayRoom().toLower());
        for (int i = 0; i < 4; ++i) w.CmdAvanti_Click();
        EXPECT_EQ(w.PaginaGeneri, c.lastPage) << c.count;
        w.CaricaGeneri(1);
        bool takeAwayShown = false;
        for (qint16 page = 1; page <= c.lastPage; ++page) {
            w.CaricaGeneri(page);
            for (int i = 0; i < 8; ++i)
                takeAwayShown = takeAwayShown || w.cmdGenere[i]->text().compare("Take Away", Qt::CaseInsensitive) == 0;
        }
        EXPECT_EQ(takeAwayShown, c.takeAwayRoom);
        w.CaricaGeneri(3);
        if (!c.takeAwayRoom && c.count == 16)
            for (int i = 0; i < 8; ++i) EXPECT_TRUE(w.cmdGenere[i]->text().isEmpty() && w.cmdGenere[i]->isVisibleTo(&w));
        w.CmdIndietro_Click();
        EXPECT_EQ(w.PaginaGeneri, 2);
    }
}

// The categories are the site's own names: on an English station the category keys and the dish
// pages' heading show them as stored each time they are filled; a key keeps its category.
TEST(OrderWindow800, CategoriesInTheStationsLanguage) {
    OrderSite site;
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Primi', 1)");
    site.dish("000010", "Carbonara", 8.5);  // category "Primi"
    OrderForm& w = site.window800();
    station().Lingua = "English";
    addTranslation("Primi", "First Courses");
    w.CaricaGeneri(1);
    int key = -1;
    for (int i = 0; i < 8 && key < 0; ++i)
        if (w.categoryOfKey(i) == "Primi") key = i;
    ASSERT_GE(key, 0);
    EXPECT_EQ(w.cmdGenere[key]->text(), "Primi");
    w.cmdGenere_Click(key);
    EXPECT_EQ(w.frPortate->title(), "PRIMI");
    EXPECT_EQ(w.txtPiattoNew[0]->text(), "Carbonara");
}

TEST(OrderWindow800, CategoryIconsAreLookedUpByTheirBaseNames) {
    OrderSite site;
    site.writeFile("Icone/primi.png", QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="));
    site.writeFile("segreto.png", site.readFile("Icone/primi.png"));
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale, NomeFileIcona) VALUES ('Primi', 1, 'primi.png'), "
                 "('Secondi', 2, '..\\segreto.png'), ('Dolci', 3, '  '), ('Frutta', 4, ' primi.png ')");
    OrderForm& w = site.window800();
    w.CaricaGeneri(1);
    EXPECT_FALSE(w.cmdGenere[0]->icon().isNull());
    EXPECT_TRUE(w.cmdGenere[1]->icon().isNull());  // outside the icon folder
    EXPECT_TRUE(w.cmdGenere[2]->icon().isNull());
    EXPECT_TRUE(w.cmdGenere[3]->icon().isNull());  // looked up with its blanks, as stored: no such file
}

TEST(OrderWindow800, DishPages) {
    struct Case { int dishes; int page2First; const char* shownFirst; };
    for (const Case c : {Case{31, 1, "Piatto 31"}, Case{30, 0, "Piatto 01"}}) {
        OrderSite site;
        dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Primi', 1)");
        for (int i = 1; i <= c.dishes; ++i) site.dish(QString("%1").arg(i, 6, 10, QChar('0')), QString("Piatto %1").arg(i, 2, 10, QChar('0')), 5);
        OrderForm& w = site.window800();
        w.cmdGenere_Click(0);
        EXPECT_EQ(w.txtPiattoNew[29]->text(), "Piatto 30");
        EXPECT_TRUE(w.txtPiattoNew[30]->isHidden());
        w.cmdPortateAvanti_Click();
        EXPECT_EQ(w.PaginaPortate, c.page2First) << c.dishes;
        EXPECT_EQ(w.txtPiattoNew[0]->text(), c.shownFirst);
        if (c.page2First == 1)
            for (int i = 1; i < 30; ++i) EXPECT_TRUE(w.txtPiattoNew[i]->text().isEmpty());
        w.cmdPortateAvanti_Click();
        EXPECT_EQ(w.PaginaPortate, c.page2First);
    }
}

TEST(OrderWindow800, SkinDispatch) {
    OrderSite site;
    OrderForm& w = site.window800();
    w.txtCoperti->clear();
    w.RigaSelezionata.clear();
    w.EseguiTastoGrafico(20);  // command 21: keypad key 1, on the covers
    EXPECT_EQ(w.txtCoperti->text(), "1");
    w.EseguiTastoGrafico(36);  // command 37: key 11, nothing
    w.EseguiTastoGrafico(16);  // command 17: nothing
    EXPECT_EQ(w.txtCoperti->text(), "1");
    w.EseguiTastoGrafico(9);  // command 10: the variants, which widen their columns
    EXPECT_EQ(w.LstPortate().column(col::Variante + 1).Width, 1100);
    const bool enlarged = w.ListaIngrandita;
    w.EseguiTastoGrafico(4);  // command 5: the list enlarged
    EXPECT_NE(w.ListaIngrandita, enlarged);
    ModalScript script;
    script.expect("frmInfo");
    const QString manual = w.CmdManuale->text();
    w.EseguiTastoGrafico(35);  // command 36: the fixed-price switch
    EXPECT_NE(w.CmdManuale->text(), manual);
    EXPECT_EQ(script.pending(), 0);
}

TEST(OrderWindow800, DishEntry) {
    OrderSite site;
    site.dish("000010", "Carbonara", 8.5);
    site.dish("000020", "Arrosto", 20, "Secondi", true);
    int beeps = 0;
    orderWindowServices().Beep = [&](int, int) { ++beeps; };
    stationSettings().BeepPiatto.Attivo = true;
    OrderForm& w = site.window800();
    using namespace col;
    for (int i = 0; i < 3; ++i) tap(w, "Carbonara");
    ASSERT_EQ(w.LstPortate().count(), 1);
    EXPECT_EQ(cells(w.LstPortate().item(1), {Qta, Totale, PrezzoUnitario, Stato}), QStringList({"3", "25,50", "8,50", "New"}));
    EXPECT_EQ(beeps, 3);
    orderTaking().ModoAggiungi = 1;
    for (int i = 0; i < 3; ++i) tap(w, "Carbonara");
    EXPECT_EQ(w.LstPortate().count(), 4);
    orderTaking().ModoAggiungi = 0;
    // A priority row is never summed into.
    w.LstPortate().clear();
    w.ckPriorita->setChecked(true);
    tap(w, "Carbonara");
    w.ckPriorita->setChecked(false);
    tap(w, "Carbonara");
    ASSERT_EQ(w.LstPortate().count(), 2);
    EXPECT_EQ(cells(w.LstPortate().item(1), {Qta, Variante, Ordine}), QStringList({"1", "*", "PRIORITA"}));
    EXPECT_EQ(cells(w.LstPortate().item(2), {Qta, Variante, Ordine}), QStringList({"1", "", ""}));
    // 350 g weighed at 20,00 a kilogram.
    orderWindowServices().FrmPeso = [](const QString&) { return std::optional<QString>("350,00"); };
    tap(w, "Arrosto");
    EXPECT_EQ(cells(w.LstPortate().item(3), {Qta, Grammi, Totale, PrezzoUnitario, Peso}), QStringList({"0,35", "350,00", "7,00", "20,00", "1"}));
    EXPECT_EQ(w.RigaSelezionata, "3");
    EXPECT_EQ(beeps, 3 + 3 + 2 + 1);
}

// The small list shows five rows: each dish added, tapped or found, is scrolled into view.
TEST(OrderWindow800, TheRowJustAddedIsInView) {
    OrderSite site;
    site.dish("000010", "Carbonara", 8.5);
    orderWindowServices().menuStock = [] {
        return std::vector<MenuStockItem>{{100, "000010", "Carbonara", "Primi", platform::Currency::fromText("8.50")}};
    };
    OrderForm& w = site.window800();
    w.show();
    orderTaking().ModoAggiungi = 1;
    const auto lastRowInView = [&] {
        QCoreApplication::processEvents();
        QAbstractItemModel* shown = w.LstPortateView->QTreeView::model();
        const QRect row = w.LstPortateView->visualRect(shown->index(shown->rowCount() - 1, col::Descrizione));
        return !row.isEmpty() && w.LstPortateView->viewport()->rect().contains(row);
    };
    for (int i = 0; i < 9; ++i) {
        tap(w, "Carbonara");
        EXPECT_TRUE(lastRowInView()) << i;
    }
    w.CmdCerca_Click();
    w.LstCercaProdView->model().select(1);
    w.LstCercaProd_Click();
    ASSERT_EQ(w.LstPortate().count(), 10);
    EXPECT_TRUE(lastRowInView());
    orderTaking().ModoAggiungi = 0;
}

// Each row of the totals is a step of its own: a row whose amount cannot be added is logged under
// the window's name and the rows after it still count.
TEST(OrderWindow800, TotalsGoOnPastARowThatFails) {
    OrderSite site;
    OrderForm& w = site.window800();
    addRow(w, "1", "Aragosta", "600.000.000.000.000,00");
    addRow(w, "1", "Caviale", "600.000.000.000.000,00");  // beyond what an amount holds, added to the first
    addRow(w, "2", "Pane", "1,00");
    w.CalcolaTotaliOrdineZorid();
    EXPECT_EQ(w.LblTotPortate->text(), "Totale Portate: 4");
    EXPECT_TRUE(w.LblTotConto->text().contains("000.001,00 ")) << w.LblTotConto->text().toStdString();  // the bread counted
    EXPECT_TRUE(site.errorLog().contains("FrmPortateComanda800x600-CalcolaTotali")) << site.errorLog().toStdString();
}

TEST(OrderWindow800, Keypad) {
    OrderSite site;
    OrderForm& w = site.window800();
    addRow(w, "1", "Carbonara", "8,50", "8,50");
    w.RigaSelezionata = "1";
    QStringList quantities;
    for (int k : {2, 5, 7}) {
        w.ssNumeri_Click(k);
        quantities << w.LstPortate().item(1).SubItems(col::Qta);
    }
    EXPECT_EQ(quantities, QStringList({"12", "125", "125"}));
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Totale), "1.062,50");
    EXPECT_EQ(w.LblTotConto->text(), QString::fromUtf8("Totale Conto: 1.062,50 €"));
    // The price box holds at most two decimals.
    w.LstPortate().item(1).setSubItems(col::Qta, "1");
    withShownLine(w.LstPortate().item(1));
    w.RigaCorrente = 1;
    w.cmdCambiaPrezzo_Click();
    w.txtDato->setText("12,5");
    w.txtDato->deselect();
    w.ssNumeri_Click(0);
    EXPECT_EQ(w.txtDato->text(), "12,50");
    w.ssNumeri_Click(1);
    EXPECT_EQ(w.txtDato->text(), "12,50");
    w.cmdNoVariaPrezzo_Click();
}

// The pad's edges: a stored state is read trimmed; the two decimals count up to a second comma;
// the comma goes to the price frame's box it names whether or not the frame is open.
TEST(OrderWindow800, KeypadStateDecimalsAndComma) {
    OrderSite site;
    OrderForm& w = site.window800();
    ListItem& row = addRow(w, "1", "Carbonara", "8,50", "8,50");
    row.setSubItems(col::Stato, " Nor ");
    w.RigaSelezionata = "1";
    w.ssNumeri_Click(2);
    EXPECT_EQ(row.SubItems(col::Stato), "Mod");
    withShownLine(row);
    w.RigaCorrente = 1;
    w.cmdCambiaPrezzo_Click();
    ASSERT_TRUE(w.PannelloPrezzoAperto);
    w.txtDato_GotFocus();
    w.txtDato->setText("1,2,");
    w.txtDato->deselect();
    w.ssNumeri_Click(3);
    EXPECT_EQ(w.txtDato->text(), "1,2,3");
    w.cmdNoVariaPrezzo_Click();
    ASSERT_FALSE(w.PannelloPrezzoAperto);
    orderTaking().CampoPannelloAttivo = 1;
    w.txtDato->setText("4");
    w.ssNumeri_Click(12);
    EXPECT_EQ(w.txtDato->text(), "4,");
    EXPECT_EQ(row.SubItems(col::Qta), "12");
}

// A price typed alone: a stored line becomes changed and sends no ticket for it; a line of this
// order keeps its print marker.
TEST(OrderWindow800, PriceAloneMarksOnlyAStoredLine) {
    for (const char* state : {"Nor", "New"}) {
        OrderSite site;
        OrderForm& w = site.window800();
        ListItem& row = addRow(w, "2", "Carbonara", "10,00");
        row.setSubItems(col::PrezzoUnitario, "5,00");
        withShownLine(row);
        row.setSubItems(col::Stato, state);
        row.setSubItems(col::Stampato, kPrints);
        w.LstPortate().select(1);
        w.LstPortate_Click(1);
        w.cmdCambiaPrezzo_Click();
        ASSERT_TRUE(w.PannelloPrezzoAperto) << state;
        w.txtDato->setText("6,5");
        w.cmdAcquisisci_Click();
        const bool stored = QString(state) == "Nor";
        EXPECT_EQ(cells(row, {col::Totale, col::PrezzoUnitario, col::Stato, col::Stampato}),
                  QStringList({"13,00", "6,50", stored ? "Mod" : "New", stored ? kNoPrint : kPrints}))
            << state;
        EXPECT_EQ(row.Tag, "Manual") << state;
    }
}

// Enter in the price box registers the price as "Registra" does; with no price typed it only
// keeps the panel open on the box.
TEST(OrderWindow800, EnterInThePriceBoxRegisters) {
    OrderSite site;
    OrderForm& w = site.window800();
    ListItem& row = addRow(w, "2", "Carbonara", "10,00", "5,00");
    w.LstPortate().select(1);
    w.LstPortate_Click(1);
    w.cmdCambiaPrezzo_Click();
    ASSERT_TRUE(w.PannelloPrezzoAperto);
    w.txtDato->clear();
    QTest::keyClick(w.txtDato, Qt::Key_Return);
    EXPECT_TRUE(w.PannelloPrezzoAperto);
    EXPECT_EQ(row.SubItems(col::Totale), "10,00");
    w.txtDato->setText("6,5");
    QTest::keyClick(w.txtDato, Qt::Key_Return);
    EXPECT_FALSE(w.PannelloPrezzoAperto);
    EXPECT_EQ(cells(row, {col::PrezzoUnitario, col::Totale}), QStringList({"6,50", "13,00"}));
    EXPECT_EQ(row.Tag, "Manual");
}

// The small screen's register puts a "0" before a figure typed from the comma, in the box being
// typed into only; a figure ending in the comma is left as typed.
TEST(OrderWindow800, RegisterCompletesAFigureTypedFromTheComma) {
    struct Case {
        int field;
        const char* price;
        const char* qty;
        const char* priceAfter;
        const char* qtyAfter;
        const char* rowQty;
        const char* rowTotal;
    } cases[] = {
        {2, "6,00", ",5", "6,00", "0,5", "0,5", "3,00"},
        {1, ",5", "2", "0,5", "2", "2", "1,00"},
        {1, "6,", ",5", "6,", ",5", "0,5", "3,00"},
    };
    for (const Case& c : cases) {
        OrderSite site;
        OrderForm& w = site.window800();
        addRow(w, "2", "Carbonara", "10,00", "5,00");
        w.LstPortate().select(1);
        w.LstPortate_Click(1);
        w.cmdCambiaPrezzo_Click();
        ASSERT_TRUE(w.PannelloPrezzoAperto) << c.price;
        w.txtDato->setText(c.price);
        w.TxtQtaVariaPrezzo->setText(c.qty);
        if (c.field == 2) w.TxtQtaVariaPrezzo_GotFocus();
        else w.txtDato_GotFocus();
        w.cmdAcquisisci_Click();
        const ListItem& row = w.LstPortate().item(1);
        EXPECT_EQ(QStringList({w.txtDato->text(), w.TxtQtaVariaPrezzo->text(), row.SubItems(col::Qta), row.SubItems(col::Totale)}),
                  QStringList({c.priceAfter, c.qtyAfter, c.rowQty, c.rowTotal}))
            << c.price << " " << c.qty;
    }
}

// A room station that may not change stored lines: "C" is refused with its message, the digits
// still type the quantity.
TEST(OrderWindow800, KeypadClearRefusedOnARestrictedStation) {
    OrderSite site;
    OrderForm& w = site.window800();
    addRow(w, "2", "Carbonara", "17,00", "8,50");
    w.RigaSelezionata = "1";
    interfaceSettings().barDeleteCourse = true;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.ssNumeri_Click(10);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Portata non modificabile da postazione. Madificare in cassa.");
    }
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Qta), "2");
    w.ssNumeri_Click(3);
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Qta), "23");
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Totale), "195,50");
    interfaceSettings().barDeleteCourse = false;
    w.ssNumeri_Click(10);
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Qta), "");
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Totale), "195,50");  // the total waits for a digit
}

TEST(OrderWindow800, KeypadOnTheCoversKeepsTheCoverLine) {
    OrderSite site;
    stationSettings().NomePortataAutomatica = "Coperto";
    OrderForm& w = site.window800();
    addRow(w, "1", "Carbonara", "8,50");
    addRow(w, "2", "COPERTO", "4,00");
    w.RigaSelezionata.clear();
    w.txtCoperti->clear();
    w.ssNumeri_Click(4);
    w.ssNumeri_Click(2);
    EXPECT_EQ(w.txtCoperti->text(), "42");
    EXPECT_EQ(w.LstPortate().item(2).SubItems(col::Qta), "42");
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Qta), "1");
    w.ssNumeri_Click(10);
    EXPECT_EQ(w.txtCoperti->text(), "");
    EXPECT_EQ(w.LstPortate().item(2).SubItems(col::Qta), "");
}

TEST(OrderWindow800, HalfPortion) {
    OrderSite site;
    site.dish("000010", "Carbonara", 9);
    OrderForm& w = site.window800();
    ListItem& row = addRow(w, "2", "Carbonara", "18,00");
    row.setSubItems(col::PrezzoUnitario, "9,00");
    withShownLine(row);
    w.RigaSelezionata = "1";
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdMezzaPorzione_Click();
    EXPECT_EQ(cells(w.LstPortate().item(1), {col::PrezzoUnitario, col::Totale}), QStringList({"6,30", "12,60"}));
    EXPECT_EQ(w.LstPortate().item(1).Tag, "Manual");
    // Without a selected row "Varia Prezzo" tells so in the message box and opens nothing.
    w.RigaSelezionata.clear();
    w.RigaCorrente = 1;
    {
        ModalScript told;
        told.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdCambiaPrezzo_Click();
        EXPECT_EQ(told.pending(), 0);
        EXPECT_EQ(told.shown().value(0).texts.value("LblTitolo"), "Selezionare la portata!");
        EXPECT_FALSE(w.PannelloPrezzoAperto);
    }
    // Without a selected row the small screen still asks, then changes nothing.
    w.RigaSelezionata.clear();
    ModalScript none;
    none.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdMezzaPorzione_Click();
    EXPECT_EQ(none.pending(), 0);
    ASSERT_EQ(none.shown().size(), 1);
    EXPECT_EQ(none.shown()[0].texts["LblTitolo"], "Impostare il prezzo della MezzaPorzione per la portata selezionata?");
    EXPECT_EQ(cells(w.LstPortate().item(1), {col::PrezzoUnitario, col::Totale}), QStringList({"6,30", "12,60"}));
}

// A half portion on a stored line is a change the confirmation must save, and the order's totals
// follow it at once.
TEST(OrderWindow800, HalfPortionOnAStoredLineIsSavedAndTotalled) {
    OrderSite site;
    site.dish("000010", "Carbonara", 9);
    OrderForm& w = site.window800();
    ListItem& row = addRow(w, "2", "Carbonara", "18,00", "9,00");
    row.setSubItems(col::Stato, "Nor");
    w.RigaSelezionata = "1";
    w.ApplicaMezzaPorzione();
    EXPECT_EQ(cells(row, {col::PrezzoUnitario, col::Totale, col::Stato}), QStringList({"6,30", "12,60", "Mod"}));
    EXPECT_EQ(w.LblTotConto->text(), QString::fromUtf8("Totale Conto: 12,60 €"));
}

TEST(OrderWindow800, HalfPortionAndPriceAreTheAdministratorsWithWaiterCodes) {
    OrderSite site;
    site.dish("000010", "Carbonara", 9);
    orderWindowServices().UsoCodiceCameriere = [] { return true; };
    orderTaking().OperatoreComanda = "Mario";
    OrderForm& w = site.window800();
    addRow(w, "2", "Carbonara", "18,00", "9,00");
    w.RigaSelezionata = "1";
    w.RigaCorrente = 1;
    ModalScript script;  // nothing asked
    w.CmdMezzaPorzione_Click();
    w.cmdCambiaPrezzo_Click();
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::PrezzoUnitario), "9,00");
    EXPECT_TRUE(w.frVariaPrezzo->isHidden());
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST(OrderWindow800, Totals) {
    OrderSite site;
    OrderForm& w = site.window800();
    addRow(w, "2", "Acqua", "7,00");
    addRow(w, "1", "Tagliata", "12,00");
    addRow(w, "0,35", "Arrosto", "7,00");
    w.CalcolaTotali();
    EXPECT_EQ(w.LblTotPortate->text(), "Totale Portate: 3,35");
    EXPECT_EQ(w.LblTotConto->text(), QString::fromUtf8("Totale Conto: 26,00 €"));
    site.useEnglish({{"Totale Conto:", "Bill total:"}});
    w.CalcolaTotali();
    EXPECT_TRUE(w.LblTotConto->text().endsWith(QString::fromUtf8(" €"))) << "the site's currency: " << w.LblTotConto->text().toStdString();
}

TEST(OrderWindow800, LeavingWithAnUnprintedRowSkipsATableThePlanDoesNotHold) {
    OrderSite site;
    QList<int> coloured;
    orderWindowServices().CercapuntDati = [](qint16 t) { return t == 12 ? 3 : 0; };
    orderWindowServices().setTableColour = [&](int entry, qint32) { coloured << entry; };
    OrderForm& w = site.window800();
    addRow(w, "1", "Carbonara", "8,50").setSubItems(col::Note, "NO STAMPA");
    w.AggiornaTavoloInUscita();
    w.txtTavolo->setText("1005");  // a take-away order
    w.AggiornaTavoloInUscita();
    EXPECT_EQ(coloured, QList<int>({3}));
}

TEST(OrderWindow800, MessageKeys) {
    OrderSite site;
    QStringList texts;
    for (int i = 0; i < 30; ++i) texts << QString("Messaggio %1").arg(i);
    texts << "";
    restaurantState().MessaggiSegue = texts;
    OrderForm& w = site.window800();
    w.CmdMessaggio_Click(3);  // an empty order takes no message
    EXPECT_EQ(w.LstPortate().count(), 0);
    addRow(w, "1", "Carbonara", "8,50");
    w.CmdFrameMsg_Click();
    ASSERT_EQ(w.CmdMessaggio.indices().size(), 28u);
    const QRect frame = w.FrMessaggi->geometry();
    EXPECT_TRUE(w.rect().contains(frame));
    for (int k = 0; k < 28; ++k) {
        EXPECT_TRUE(w.CmdMessaggio[k]->isVisibleTo(&w)) << k;
        EXPECT_EQ(w.CmdMessaggio[k]->text(), QString("Messaggio %1").arg(k));
        EXPECT_TRUE(w.FrMessaggi->rect().contains(w.CmdMessaggio[k]->geometry())) << k;
        for (int j = 0; j < k; ++j) EXPECT_FALSE(w.CmdMessaggio[k]->geometry().intersects(w.CmdMessaggio[j]->geometry())) << k << " " << j;
    }
    EXPECT_FALSE(w.CmdEsci->geometry().intersects(w.CmdMessaggio[27]->geometry()));
    // Two columns at 120 and 3720, a row every 480 twips, key 2 a little lower than the others.
    for (int k : {0, 1, 2, 3, 27}) {
        const TwipsRect r = twipsGeometry(w.CmdMessaggio[k]);
        EXPECT_EQ(QList<int>({r.left, r.top, r.width, r.height}), QList<int>({k % 2 ? 3720 : 120, 240 + 480 * (k / 2), 3495, k == 2 ? 360 : 375})) << k;
    }
    w.CmdMessaggio_Click(27);
    EXPECT_TRUE(w.FrMessaggi->isHidden());
    w.CmdFrameMsg_Click();
    w.CmdMessaggio_Click(27);  // the same message twice: once
    ASSERT_EQ(w.LstPortate().count(), 2);
    EXPECT_EQ(w.LstPortate().item(2).SubItems(col::Descrizione), "Messaggio 27");
    w.CmdMessaggio_Click(13);
    EXPECT_EQ(w.LstPortate().count(), 3);
    // Fewer messages than keys: the spare keys are hidden.
    restaurantState().MessaggiSegue = QStringList({"Uno", ""});
    w.CmdFrameMsg_Click();
    EXPECT_TRUE(w.CmdMessaggio[0]->isVisibleTo(&w));
    EXPECT_FALSE(w.CmdMessaggio[1]->isVisibleTo(&w));
}

// With printing off a message is added with printing on, and printing goes off again: its two
// notices in turn.
TEST(OrderWindow800, AMessageAddedWithPrintingOff) {
    OrderSite site;
    restaurantState().MessaggiSegue = QStringList({"Vai Cucina", ""});
    OrderForm& w = site.window800();
    addRow(w, "1", "Carbonara", "8,50");
    {
        ModalScript off;
        off.expect("frmInfo");
        w.cmdAbilitaDisabilitaST->setChecked(true);
    }
    ASSERT_FALSE(w.StampaAttiva);
    w.CmdFrameMsg_Click();
    ModalScript script;
    script.expect("frmInfo");
    script.expect("frmInfo");
    w.CmdMessaggio_Click(0);
    ASSERT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "Le portate successive verranno stampate");
    EXPECT_EQ(script.shown().value(1).texts["lblMsg"], "Le portate successive non verranno stampate");
    EXPECT_FALSE(w.StampaAttiva);
    EXPECT_TRUE(w.cmdAbilitaDisabilitaST->isChecked());
    ASSERT_EQ(w.LstPortate().count(), 2);
    EXPECT_EQ(w.LstPortate().item(2).Text, "2");
    EXPECT_EQ(cells(w.LstPortate().item(2), {col::Qta, col::Descrizione, col::Totale, col::Stato}), QStringList({"", "Vai Cucina", "", ""}));
}

// A message that cannot be added gives the print switch back its value and is logged: on the small
// screen under the frame's routine, on the large one under the message key's own handler.
TEST(OrderWindow800, AMessageThatFailsIsLogged) {
    for (const bool small : {true, false}) {
        SCOPED_TRACE(small ? "800x600" : "1024x768");
        OrderSite site;
        restaurantState().MessaggiSegue = QStringList({"Vai Cucina", ""});
        OrderForm& w = small ? site.window800() : site.window();
        addRow(w, "1", "Carbonara", "8,50");
        w.CmdFrameMsg_Click();
        w.CmdMessaggio[0]->setText("Vai Cucina");
        const int id = w.LstPortate().subscribe([] { throw AppError(7, QStringLiteral("Out of memory")); });
        w.CmdMessaggio_Click(0);
        w.LstPortate().unsubscribe(id);
        const QString log = site.errorLog() + site.siteErrorLog();
        const char* logged = small ? "CmdFrameMsg_Click." : "CmdMessaggio_Click.";
        const char* notLogged = small ? "CmdMessaggio_Click" : "CmdFrameMsg_Click";
        EXPECT_TRUE(log.contains("Out of memory") && log.contains(logged)) << log.toStdString();
        EXPECT_FALSE(log.contains(notLogged)) << log.toStdString();
        EXPECT_FALSE(w.cmdAbilitaDisabilitaST->isChecked());
        EXPECT_TRUE(w.StampaAttiva);
    }
}

TEST(OrderWindow800, EnlargedListStaysOnTheScreen) {
    OrderSite site;
    OrderForm& w = site.window800();
    const QRect normal = w.LstPortateView->geometry();
    w.CmdIngrandisciLista_Click();
    EXPECT_GT(w.LstPortateView->height(), normal.height());
    EXPECT_TRUE(w.rect().contains(w.LstPortateView->geometry()));
    w.CmdIngrandisciLista_Click();
    EXPECT_EQ(w.LstPortateView->geometry(), normal);
}

// On the window's activation and on a change of the covers; never in the take-away room, which
// the covers' change knows by its exact name.
TEST(OrderWindow800, AutomaticDishOnTablesOnly) {
    enum Room { Table, TakeAway, TakeAwayLowerCase };
    struct Case { Room room; const char* covers; bool activated; int rows; const char* qty; };
    const Case cases[] = {
        {Table, "", true, 1, "1"},          {Table, "3", true, 1, "3"},          {TakeAway, "3", true, 0, ""},
        {TakeAway, "3", false, 0, ""},      {TakeAwayLowerCase, "3", false, 1, "3"},
    };
    for (const Case& c : cases) {
        OrderSite site;
        site.dish("77", "Coperto", 2);
        stationSettings().PortataAutomatica = "Vero";
        stationSettings().NomePortataAutomatica = "Coperto";
        orderTaking().ModoComanda = "nuova";
        OrderForm& w = site.window800();
        w.txtsala->setText(c.room == Table ? QString("Sala1") : c.room == TakeAway ? takeAwayRoom() : takeAwayRoom().toLower());
        w.LstPortate().clear();
        w.txtCoperti->setText(c.covers);
        if (c.activated) {
            w.Show();
            w.Hide();
        }
        ASSERT_EQ(w.LstPortate().count(), c.rows) << c.room << " " << c.covers;
        if (c.rows) EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Qta), c.qty);
    }
}

// The first change of the covers after the window loads is the order's own covers put in the
// box, not the user's; the next one is. Entering a price-panel field selects its text for the pad.
TEST(OrderWindow800, CoversChangedOnlyByTheUserAndThePanelFieldsSelectAll) {
    OrderSite site;
    OrderForm& w = site.window800();  // its covers put in the box as the order loads
    EXPECT_FALSE(w.CopertiModificati) << "the load's change";
    w.txtCoperti->setText("5");
    EXPECT_TRUE(w.CopertiModificati);
    w.txtDato->setText("12,50");
    w.txtDato_GotFocus();
    EXPECT_EQ(w.txtDato->selectedText(), "12,50");
    EXPECT_EQ(orderTaking().CampoPannelloAttivo, 1);
    w.TxtQtaVariaPrezzo->setText("3");
    w.TxtQtaVariaPrezzo_GotFocus();
    EXPECT_EQ(w.TxtQtaVariaPrezzo->selectedText(), "3");
    EXPECT_EQ(orderTaking().CampoPannelloAttivo, 2);
}

TEST(OrderWindow800, TakeAwayTextOnTheKeyboard) {
    OrderSite site;
    interfaceSettings().TastieraVirtualeAttiva = false;
    OrderForm& w = site.window800();
    ModalScript script;
    script.expect("frmTastiera").click("ssNumeri(9)").click("ssInvio");
    w.TxtComandaAsporto_MouseDown();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(w.TxtComandaAsporto->text(), "9");
}

TEST(OrderWindow800, ThePrintSwitchOfARowOnARoomStationBarredFromIt) {
    struct Case { const char* stationType; const char* setting; bool barred; };
    for (const Case c : {Case{"Sala", "Falso", true}, Case{"Sala", "Vero", false}, Case{"Amministratore", "Falso", false}}) {
        OrderSite site;
        station().TipoPostazione = c.stationType;
        site.setIni("StFisc.ini", "SlaveSala", "DisattivaStampe", c.setting);
        LEGGIIMPOSTAZCASSA();
        OrderForm& w = site.window800();
        addRow(w, "1", "Carbonara", "8,50").setSubItems(col::Note, "SI STAMPA");
        w.LstPortate().select(1);
        ModalScript script;
        if (!c.barred) script.expect("frmInfo");
        w.LstPortate_DblClick();
        EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Note), c.barred ? "SI STAMPA" : "NO STAMPA") << c.stationType << " " << c.setting;
    }
}

TEST(OrderWindow800, ConfirmOnTheSmallScreen) {
    struct Case { const char* what; const char* covers; bool busy; bool saved; bool closed; const char* semaphoreAfter; bool rows = true; };
    const Case cases[] = {
        {"no rows", "2", false, true, false, "", false},
        {"no covers", "", false, true, false, ""},
        {"covers abc", "abc", false, true, false, ""},
        {"covers 0", "0", false, true, false, ""},
        {"covers -2", "-2", false, true, false, ""},
        {"busy semaphore", "2", true, true, false, "NOk"},
        {"failed save", "2", false, false, false, "Ok"},
        {"saved", "2", false, true, true, "Ok"},
    };
    for (const Case& c : cases) {
        OrderSite site;
        site.dish("000010", "Carbonara", 8.5);
        int saves = 0;
        orderWindowServices().EffettuaScritturaDB = [&](const QString&, OrderWindowRole& w, qint32) {
            ++saves;
            if (c.saved) w.setText("txtComanda", "41");
            return c.saved;
        };
        OrderForm& w = site.window800();
        if (c.rows) tap(w, "Carbonara");
        else w.LstPortateEliminate().add();  // every row deleted
        w.txtCoperti->setText(c.covers);
        if (c.busy) holdSemaphoreElsewhere(site.rootPath("DataBase/Semaforo.NOk"));
        QFile::remove(platform::localPath(refreshNoticePath()));
        ModalScript script;
        const bool refused = c.busy || QString(c.covers).toDouble() <= 0 || !c.rows;
        if (refused) script.expect("FrmNewMsgBox").click("CmdOk");
        w.SSConfermamod_Click();
        EXPECT_EQ(saves, refused ? 0 : 1) << c.what;
        EXPECT_EQ(isFormLoaded("FrmPortateComanda800x600"), !c.closed) << c.what;
        if (!c.closed) {
            EXPECT_EQ(w.LstPortate().count(), c.rows ? 1 : 0) << c.what;
            EXPECT_TRUE(w.SSConfermaMod->isEnabled()) << c.what;
        }
        if (c.rows && QString(c.covers).toDouble() <= 0) {
            // Refused for its covers: the pad now types the covers, the dish keeps its quantity.
            w.txtCoperti->clear();
            w.ssNumeri_Click(3);
            EXPECT_EQ(w.txtCoperti->text(), "3") << c.what;
            EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Qta), "1") << c.what;
        }
        EXPECT_EQ(site.semaphore(), c.semaphoreAfter) << c.what;
        EXPECT_EQ(QFile::exists(platform::localPath(refreshNoticePath())), c.closed) << c.what;
    }
}

TEST(OrderWindow800, CancelTheTablesOrdersAnswers) {
    struct Case { const char* button; int answer; };
    for (const Case c : {Case{"cmdAnnulla", 2}, Case{"CmdRiprova", 7}, Case{"CmdOk", 6}}) {
        OrderSite site;
        QList<int> answers;
        orderWindowServices().AnnullaOrdiniTavolo = [&](const QString&, qint16 a) { answers << a; };
        OrderForm& w = site.window800();
        w.txtComanda->setText("33");
        ModalScript script;
        script.expect("FrmNewMsgBox").click(c.button);
        w.cmdAnnullaOrdiniTavolo_Click();
        EXPECT_EQ(answers, c.answer == 2 ? QList<int>() : QList<int>({c.answer}));
        EXPECT_EQ(isFormLoaded("FrmPortateComanda800x600"), c.answer == 2);
    }
}

// The small screen's search lists a dish's price as plain number text in the station's form
// ("18,5", "18.5" in English), never the database's own form.
TEST(OrderWindow800, TheSearchListsPricesInTheStationsForm) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        OrderSite site;
        station().Lingua = language;
        saveDish({QString(), "Branzino", "Branzino", "Secondi", "Cucina", QString(), "6", "18,5"}, true, true);
        OrderForm& w = site.window800();
        w.CmdCerca_Click();
        const ListModel& found = w.LstCercaProdView->model();
        ASSERT_EQ(found.count(), 1);
        EXPECT_EQ(found.item(1).cell(2), QString(language) == "Italiano" ? "18,5" : "18.5");
        w.CmdFrmCercaProd_Click();
    }
}

TEST(OrderWindow800, SearchPanelByLayout) {
    struct Case { bool layout1024; int top, left; };
    for (const Case c : {Case{false, 480, 1200}, Case{true, 1000, 2500}}) {
        OrderSite site;
        site.dish("000010", "Carbonara", 8.5);
        OrderForm& w = c.layout1024 ? site.window() : site.window800();
        w.CmdCerca_Click();
        EXPECT_EQ(twipsGeometry(w.FrameCercaProdotti).top, c.top);
        EXPECT_EQ(twipsGeometry(w.FrameCercaProdotti).left, c.left);
        EXPECT_TRUE(w.rect().contains(w.FrameCercaProdotti->geometry())) << c.layout1024;
        if (!c.layout1024) EXPECT_EQ(w.LstCercaProdView->model().count(), 1);  // the menu archive's dishes
        w.CmdFrmCercaProd_Click();
        // Dragged away, the panel opens again where its layout puts it.
        w.FrameCercaProdotti->move(0, 0);
        w.CmdCerca_Click();
        EXPECT_EQ(twipsGeometry(w.FrameCercaProdotti).left, c.left);
        w.CmdFrmCercaProd_Click();
        EXPECT_TRUE(w.FrameCercaProdotti->isHidden());
    }
}

// The search panel lies on the windows' background picture, inside its outline, both under its
// controls and over the whole panel; with no picture set it gets the drawn background.
TEST(OrderWindow800, TheSearchPanelHasItsBackgroundAndOutline) {
    for (const bool picture : {true, false}) {
        SCOPED_TRACE(picture);
        OrderSite site;
        QImage img(30, 20, QImage::Format_RGB32);
        img.fill(Qt::blue);
        ASSERT_TRUE(img.save(site.path("sfondo.png")));
        interfaceSettings().PercorsoSfondoModuli = picture ? site.path("sfondo.png") : QString();
        OrderForm& w = site.window800();
        w.CmdCerca_Click();
        const QRect whole = w.FrameCercaProdotti->rect();
        EXPECT_TRUE(w.ImgSfondoFrRicerca->isVisibleTo(w.FrameCercaProdotti));
        EXPECT_EQ(w.ImgSfondoFrRicerca->geometry(), whole);
        ASSERT_TRUE(w.ImgSfondoFrRicerca->hasPicture());
        if (picture) EXPECT_EQ(w.ImgSfondoFrRicerca->picture().size(), QSize(30, 20));
        EXPECT_TRUE(w.ShapeRiquadro->isVisibleTo(w.FrameCercaProdotti));
        EXPECT_EQ(w.ShapeRiquadro->geometry(), whole);
        const QObjectList& stack = w.FrameCercaProdotti->children();
        EXPECT_LT(stack.indexOf(w.ImgSfondoFrRicerca), stack.indexOf(w.ShapeRiquadro));
        EXPECT_LT(stack.indexOf(w.ShapeRiquadro), stack.indexOf(w.LstCercaProdView));
        w.CmdFrmCercaProd_Click();
        interfaceSettings().PercorsoSfondoModuli.clear();
    }
}

// A search opened again starts afresh: the letters typed before are gone, and what is typed now is
// looked for in the list as it is read now (a dish added meanwhile among them).
TEST(OrderWindow800, ASearchOpenedAgainStartsAfresh) {
    OrderSite site;
    const auto addDish = [](const char* code, const char* name) {
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, nomeitaliano, CostoMenu, TipoPiatto) VALUES (?, ?, ?, 8, 'Primi')",
                     {code, name, name});
    };
    addDish("000010", "Carbonara");
    addDish("000011", "Amatriciana");
    OrderForm& w = site.window800();
    ListModel& found = w.LstCercaProdView->model();
    w.CmdCerca_Click();
    QTest::keyClicks(w.TxtRicerca, "Car");
    ASSERT_EQ(found.count(), 1);
    w.CmdFrmCercaProd_Click();
    addDish("000012", "Branzino");
    w.CmdCerca_Click();
    EXPECT_TRUE(w.TxtRicerca->text().isEmpty());
    EXPECT_EQ(found.count(), 3);
    QTest::keyClicks(w.TxtRicerca, "Bra");
    ASSERT_EQ(found.count(), 1);
    EXPECT_EQ(found.item(1).Text, "000012");
    EXPECT_EQ(w.TxtRicerca->text(), "Bra");
    w.CmdFrmCercaProd_Click();
}

TEST(OrderWindow800, TwoVariantsOnAStoredRow) {
    OrderSite site;
    OrderForm& w = site.window800();
    ListItem& row = addRow(w, "1", "Carbonara", "8,50");
    for (int c = col::Variante; c <= col::Variante + 3; ++c) row.setSubItems(c, "vecchia");
    row.setSubItems(col::Stato, "Nor");
    w.LstPortate().select(1);
    const int fifthWidth = w.LstPortate().column(col::Variante + 5).Width;
    ModalScript script;
    script.expect("Varianti").then([](Form& f) {
        VariantiScelte = {"+Panna", "-Cipolla", "", "", ""};
        VariantiConfermate = true;
        f.Hide();
    });
    w.CmdVarianti_Click();
    EXPECT_EQ(cells(w.LstPortate().item(1), {col::Variante, col::Variante + 1, col::Variante + 2, col::Variante + 3, col::Variante + 4, col::Stato}),
              QStringList({"+Panna", "-Cipolla", "", "", "", "Mod"}));
    // The headers of the first four variant columns take 1100 twips; the fifth keeps its width.
    for (int c = col::Variante + 1; c <= col::Variante + 4; ++c) EXPECT_EQ(w.LstPortate().column(c).Width, 1100) << c;
    EXPECT_EQ(w.LstPortate().column(col::Variante + 5).Width, fifthWidth);
}

TEST(OrderWindow800, KeyboardSwitch) {
    OrderSite site;
    interfaceSettings().TastieraVirtualeAttiva = false;
    OrderForm& w = site.window800();
    ModalScript script;
    script.expect("frmInfo");
    w.ImgKeyVirtual_Click();
    EXPECT_TRUE(interfaceSettings().TastieraVirtualeAttiva);
    EXPECT_EQ(LeggiIni(site.path("SetUp.ini"), "TastieraVirtuale", "Attiva", ""), "Vero");
    EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "Tastiera virtuale attivata");
}

TEST(OrderWindow800, AStoredRowGoesToTheDeletedRowsWithItsReason) {
    OrderSite site;
    CaricaModiliPw();  // the site's module passwords: none
    OrderForm& w = site.window800();
    ListItem& row = addRow(w, "2", "Carbonara", "10,00");
    row.setSubItems(col::Stato, "Nor");
    row.setSubItems(col::Stampato, "SI STAMPA");
    w.LstPortate().select(1);
    w.LstPortate_Click(1);
    ModalScript script;
    script.expect("frmMotivoEli").click("CmdOk");
    w.cmdEliminaPortata_Click();
    EXPECT_EQ(w.LstPortate().count(), 0);
    ASSERT_EQ(w.LstPortateEliminate().count(), 1);
    EXPECT_EQ(w.LstPortateEliminate().item(1).SubItems(col::Descrizione), "Carbonara");
}

TEST(OrderWindow800, BillFromTheSmallScreen) {
    struct Case { const char* what; const char* pcs; bool busy; bool saved; bool billShown; const char* semaphoreAfter; };
    const Case cases[] = {
        {"one PC takes no semaphore", "1", true, true, true, "NOk"},
        {"several PCs", "3", false, true, true, "Ok"},
        {"failed save opens no bill", "3", false, false, false, "Ok"},
        {"busy semaphore", "3", true, true, false, "NOk"},
    };
    for (const Case& c : cases) {
        OrderSite site;
        site.dish("000010", "Carbonara", 8.5);
        cashDeskSettings().QuantiPC = c.pcs;
        orderWindowServices().EffettuaScritturaDB = [&](const QString&, OrderWindowRole& w, qint32) {
            if (c.saved) {
                w.setText("txtComanda", "41");
                restaurantState().ProgressivoComanda = 41;
            }
            return c.saved;
        };
        QString colour;
        orderWindowServices().setColourOpened = [&](const QString& v) { colour = v; };
        bool shown = false, large = true;
        orderWindowServices().showBill = [&](OrderWindowRole&, std::optional<platform::Currency>, std::optional<platform::Currency>, bool layout1024) {
            shown = true;
            large = layout1024;
        };
        OrderForm& w = site.window800();
        tap(w, "Carbonara");
        if (c.busy) holdSemaphoreElsewhere(site.rootPath("DataBase/Semaforo.NOk"));
        ModalScript script;
        if (c.busy && QString(c.pcs) != "1") script.expect("FrmNewMsgBox").click("CmdOk");
        w.ssConto_Click();
        EXPECT_EQ(shown, c.billShown) << c.what;
        if (shown) {
            EXPECT_FALSE(large) << c.what;
            EXPECT_EQ(colour, "200") << c.what;  // the occupied colour, for the small screen's plan
        }
        EXPECT_EQ(site.semaphore(), c.semaphoreAfter) << c.what;
        EXPECT_TRUE(w.ssConto->isEnabled()) << c.what;
        EXPECT_EQ(w.LstPortate().count(), 1) << c.what;
    }
}

TEST(OrderWindow800, BillRefusals) {
    struct Case { const char* what; bool rows; const char* covers; const char* message; };
    const Case cases[] = {
        {"no rows", false, "2", "Comanda non completa - inserire i dati e riprovare"},
        {"covers not a number", true, "abc", "ATTENZIONE!!! - Inserire i Coperti Comanda - Registrazione non effettuata"},
    };
    for (const Case& c : cases) {
        OrderSite site;
        site.dish("000010", "Carbonara", 8.5);
        int saves = 0;
        orderWindowServices().EffettuaScritturaDB = [&](const QString&, OrderWindowRole&, qint32) { return ++saves > 0; };
        OrderForm& w = site.window800();
        if (c.rows) tap(w, "Carbonara");
        w.txtCoperti->setText(c.covers);
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.ssConto_Click();
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], c.message) << c.what;
        EXPECT_EQ(saves, 0) << c.what;
        EXPECT_TRUE(w.ssConto->isEnabled()) << c.what;
    }
}

// The rows a simulated terminal delivers: each line's dish found by its name whatever the letter
// case, its state as the terminal software reads it (a deleted line stays deleted).
TEST(OrderWindow800, TerminalSimulationRowsOfEachLine) {
    OrderSite site;
    site.dish("000010", "Carbonara", 8);
    dbZorid.exec("UPDATE TabellaPiatti SET CodTarvo = 77 WHERE CodPiatto = '000010'");
    DbTarvo.exec("DELETE FROM RicezionePortate");
    OrderForm& w = site.window800();
    const struct {
        const char *name, *state, *code, *flag;
    } lines[] = {{"Carbonara", "New", "77", "NEW"},     {" CARBONARA ", "Nor", "77", "NOR"}, {"carbonara", "ELI", "77", "ELI"},
                 {"Spaghetti alle vongole", "Mod", "0", "MOD"}, {"Carbonara", "", "77", "NEW"}};
    for (const auto& l : lines) addRow(w, "2", l.name, "16,00").setSubItems(col::Stato, l.state);
    w.SimulaComandaPalmare();
    QStringList got, want;
    QSqlQuery q = DbTarvo.query("SELECT CodicePortata, FlagPortata, Descrizione FROM RicezionePortate ORDER BY rowid");
    while (q.next()) got << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
    for (const auto& l : lines) want << QString(l.code) + "|" + l.flag + "|" + QString(l.name).left(16);
    EXPECT_EQ(got, want);
    EXPECT_EQ(DbTarvo.scalar("SELECT PortateNuove FROM DatiMorvik240").toInt(), 1);
}

TEST(OrderWindow800, TerminalSimulationNeverTakesAnotherTablesOrder) {
    struct Case { const char* what; bool headerFails; int counter; };
    for (const Case c : {Case{"header written", false, 42}, Case{"header refused", true, 40}}) {
        OrderSite site;
        site.dish("000010", "Carbonara", 8);
        dbContabilita.exec("DELETE FROM Progressivi");
        dbContabilita.exec("INSERT INTO Progressivi (Comande) VALUES (40)");
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala) VALUES (41, '7', 'Sala2')");
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, OrdinePiatto, CodPiatto, numpiattiordinati) VALUES (41, 1, '000010', 1)");
        if (c.headerFails)
            dbZorid.exec("CREATE TRIGGER fail BEFORE INSERT ON TabellaTavoloCamerieri BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        DbTarvo.exec("DELETE FROM RicezionePortate");
        restaurantState().ProgressivoComanda = 0;
        OrderForm& w = site.window800();
        addRow(w, "1", "Carbonara", "8,00");
        w.SimulaComandaPalmare();
        EXPECT_EQ(DbTarvo.scalar("SELECT codicetarvo240 FROM RicezionePortate").toString(), "PAL10062") << c.what;
        EXPECT_EQ(dbZorid.scalar("SELECT CodTavolo FROM TabellaTavoloCamerieri WHERE NumOrdine = 41").toString(), "7") << c.what;
        // The number is the counter's own, taken with the header: none is given away without it.
        EXPECT_EQ(dbContabilita.scalar("SELECT Comande FROM Progressivi").toInt(), c.counter) << c.what;
        EXPECT_EQ(dbZorid.scalar("SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE CodTavolo = '12'").toInt(), c.headerFails ? 0 : 42) << c.what;
        EXPECT_EQ(restaurantState().ProgressivoComanda, c.headerFails ? 0 : 42) << c.what;
        EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM TavoliAttivi WHERE NumeroTavolo = '12'").toInt(), 1) << c.what;
    }
}

TEST(OrderWindow800, AFoundDishIsShownOnItsPagesAndOrdered) {
    OrderSite site;
    categories(10, false);
    for (int i = 1; i <= 40; ++i)
        site.dish(QString("%1").arg(i, 6, 10, QChar('0')), QString("Piatto %1").arg(i, 2, 10, QChar('0')), 5, "Genere 10");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, CostoMenu) VALUES ('000099', 'Senza genere', 1)");
    OrderForm& w = site.window800();
    w.CmdCerca_Click();
    ASSERT_EQ(w.LstCercaProdView->model().count(), 40);  // the dish without a category is not listed
    ListModel& found = w.LstCercaProdView->model();
    int row = 0;
    for (int i = 1; i <= found.count(); ++i)
        if (found.item(i).Text == "000040") row = i;
    ASSERT_GT(row, 0);
    found.select(row);
    w.LstCercaProd_Click();
    EXPECT_EQ(w.PaginaGeneri, 2);
    EXPECT_EQ(backColor(w.cmdGenere[1]), RGB(255, 0, 0));
    EXPECT_EQ(w.txtPiattoNew[0]->text(), "Piatto 31");
    EXPECT_EQ(backColor(w.txtPiattoNew[9]), RGB(255, 0, 0));
    EXPECT_TRUE(w.FrameCercaProdotti->isHidden());
    ASSERT_EQ(w.LstPortate().count(), 1);
    EXPECT_EQ(cells(w.LstPortate().item(1), {col::Qta, col::Descrizione, col::PrezzoUnitario, col::Stato}),
              QStringList({"1", "Piatto 40", "5,00", "NEW"}));
    // The totals count the found dish at once, as they count a dish tapped on its page, and the
    // keypad works on it.
    EXPECT_EQ(w.LblTotConto->text(), QString::fromUtf8("Totale Conto: 5,00 €"));
    EXPECT_EQ(w.LstPortate().selectedIndex(), 1);
    // A page filled again loses the marks, and so does the category key when another category is
    // chosen (its key stayed red over the other category's dishes); a dish gone from the archive
    // only closes the search.
    w.CaricaGeneri(2);
    EXPECT_NE(backColor(w.cmdGenere[1]), RGB(255, 0, 0));
    w.CmdCerca_Click();
    found.select(row);
    w.LstCercaProd_Click();
    ASSERT_EQ(backColor(w.cmdGenere[1]), RGB(255, 0, 0));
    const auto drawn = [&] {
        QList<quint32> colours;
        for (int k = 0; k < 8; ++k) colours << backColor(w.cmdGenere[k]);
        return colours;
    };
    w.CaricaGeneri(2);
    const QList<quint32> asThePageDrawsThem = drawn();
    w.CmdCerca_Click();
    found.select(row);
    w.LstCercaProd_Click();
    ASSERT_EQ(backColor(w.cmdGenere[1]), RGB(255, 0, 0));
    w.cmdGenere_Click(0);
    EXPECT_EQ(drawn(), asThePageDrawsThem);
    const int ordered = w.LstPortate().count();
    w.CmdCerca_Click();
    dbZorid.exec("DELETE FROM TabellaPiatti WHERE CodPiatto = '000040'");
    w.LstCercaProdView->model().select(row);
    w.LstCercaProd_Click();
    EXPECT_EQ(w.LstPortate().count(), ordered);
    EXPECT_TRUE(w.FrameCercaProdotti->isHidden());
}

// Colours by position: each dish key shows its position's colour, whatever dish stands on it, and
// a dish found by the search still shows red where its page puts it.
TEST(OrderWindow800, DishColoursByPositionGiveWayToTheSearchMark) {
    OrderSite site;
    CaricaColori();
    stationSettings().SfondoAutomatico = true;
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Primi', 1)");
    for (int i = 1; i <= 31; ++i)
        site.dish(QString("%1").arg(i, 6, 10, QChar('0')), QString("Piatto %1").arg(i, 2, 10, QChar('0')), 5);
    dbZorid.exec("UPDATE TabellaPiatti SET NomeEstero = 'C:\\Icone\\piatto.png' WHERE CodPiatto = '000002'");
    OrderForm& w = site.window800();
    const auto shown = [&](int k) {
        const QImage face = w.txtPiattoNew[k]->grab().toImage();
        return face.pixelColor(face.width() / 8, face.height() / 4);
    };
    // The style lightens a key's face: the colour shown is the one meant when its hue is and its
    // saturation is at least a good part of the one meant (a red mark is not the pale red of
    // position 0).
    const auto near = [](const QColor& c, int r, int g, int b) {
        const QColor meant(r, g, b);
        return std::abs(c.hsvHue() - meant.hsvHue()) <= 12 && c.hsvSaturation() >= meant.hsvSaturation() * 2 / 5 &&
               c.hsvSaturation() <= meant.hsvSaturation() * 11 / 10 + 5;
    };
    w.cmdGenere_Click(0);
    EXPECT_TRUE(near(shown(0), 255, 128, 128)) << shown(0).name().toStdString();
    EXPECT_TRUE(near(shown(1), 255, 255, 128)) << shown(1).name().toStdString();  // a dish with its picture too
    w.VisPagPortata("Piatto 03", "Primi");
    EXPECT_TRUE(near(shown(2), 255, 0, 0)) << shown(2).name().toStdString();
    EXPECT_TRUE(near(shown(0), 255, 128, 128)) << shown(0).name().toStdString();
    w.cmdPortateAvanti_Click();  // dish 31 on key 0, the others empty: the mark gone
    EXPECT_EQ(w.txtPiattoNew[0]->text(), "Piatto 31");
    EXPECT_TRUE(near(shown(0), 255, 128, 128)) << shown(0).name().toStdString();
    EXPECT_FALSE(near(shown(2), 255, 0, 0)) << shown(2).name().toStdString();
}

// A dish found by the search shows its page, and the page keys step on from that page.
TEST(OrderWindow800, PageKeysStepOnFromTheSearchedDishsPage) {
    OrderSite site;
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Primi', 1)");
    for (int i = 1; i <= 31; ++i)
        site.dish(QString("%1").arg(i, 6, 10, QChar('0')), QString("Piatto %1").arg(i, 2, 10, QChar('0')), 5);
    OrderForm& w = site.window800();
    w.cmdGenere_Click(0);
    w.VisPagPortata("Piatto 31", "Primi");
    EXPECT_EQ(w.txtPiattoNew[0]->text(), "Piatto 31");
    w.cmdPortateIndietro_Click();  // back from the page shown, not from the category's first
    EXPECT_EQ(w.txtPiattoNew[0]->text(), "Piatto 01");
}

// The dish keys show the archive's names in every language: a dish named as a word of the
// translation list ("Coperto") keeps its name on its key when the window comes up, and is ordered.
TEST(OrderWindow800, DishKeysKeepTheArchivesNamesInEnglish) {
    OrderSite site;
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Primi', 1)");
    site.dish("000010", "Coperto", 2);
    site.useEnglish({{"Coperto", "Cover charge"}, {"Primi", "First Courses"}});
    OrderForm& w = site.window800();
    w.Load();
    EXPECT_EQ(w.txtPiattoNew[0]->text(), "Coperto");
    EXPECT_EQ(w.categoryOfKey(0), "Primi");
    w.txtPiattoNew_Click(0);
    ASSERT_EQ(w.LstPortate().count(), 1);
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Descrizione), "Coperto");
}

// "Conto" on the small screen through the installed wiring: the new order is saved first, its bill
// opens on the number the save gave it with the discount and extra the bill kept for that order,
// and a bill closed without finishing the table leaves the order window open with its key enabled.
TEST(OrderWindow800, ContoSavesTheOrderAndOpensItsBillWithTheKeptFigures) {
    OrderSite site;
    installRestaurantWiring();
    orderWindowServices().showBill = &showTableBill;
    site.dish("000010", "Carbonara", 8.5);
    cashDeskSettings().QuantiPC = "1";
    OrderForm& w = site.window800();
    tap(w, "Carbonara");
    ModalScript script;
    script.expect("frmNewConto800x600").click("CmdEsciConto");
    // The bill keeps its figures under the order's number as the save gives it: the next one.
    const QString next = QString::number(restaurantState().ProgressivoComanda + 1);
    site.setIni("FileSconti.txt", "Sconto", next, "1,5");
    site.setIni("FileSconti.txt", "Extra", next, "2");
    w.ssConto_Click();
    const QString number = w.txtComanda->text();
    EXPECT_EQ(number, next);
    ASSERT_GT(number.toInt(), 0) << seen(script);
    EXPECT_TRUE(dbZorid.query("SELECT 1 FROM TabellaOrdiniCucina WHERE NumOrdine = ?", {number.toInt()}).next());
    EXPECT_EQ(script.pending(), 0) << seen(script);
    ASSERT_EQ(script.shown().size(), 1u) << seen(script);
    const ShownDialog& bill = script.shown()[0];
    EXPECT_EQ(bill.name, "frmNewConto800x600");
    EXPECT_EQ(bill.texts.value("txtImportoSconto"), "1,50") << bill.texts.value("txtImportoSconto").toStdString();
    EXPECT_EQ(bill.texts.value("txtExtra"), "2,00") << bill.texts.value("txtExtra").toStdString();
    EXPECT_TRUE(isFormLoaded("FrmPortateComanda800x600"));
    EXPECT_TRUE(w.ssConto->isEnabled());
}
