#include "masterdata/pricelistwindow.h"

#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/listview.h"
#include "core/settings/interfacesettings.h"
#include "core/forms/formregistry.h"
#include "core/settings/stationroot.h"
#include "masterdata/pricelists.h"
#include "masterdata/products.h"
#include "listlook.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QRadioButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct PriceSite : UiFixture {
    PriceSite() : UiFixture(RestaurantSite::options()) {
        PathProgramma();
        parolechiavetradotte();
        ProdottiRam().clear();
        add("111", "Coca Cola", "Bevande", "Bibite", "Rossi", 2);
        add("222", "Acqua", "Bevande", "", "", 10);
        add("333", "Panino", "", "Cibo", "Bianchi", 1.2, 0);  // no department: never listed
        add("444", "Birra", "Bar", "Bibite", "Rossi", 3.5, 2, 1);
    }
    static void add(const char* code, const char* desc, const char* dept, const char* genre, const char* supplier, double price,
                    qint16 reparto = 1, qint32 magazzino = 0) {
        RecordProdottoRam r;
        r.BarCode = code;
        r.Descrizione = desc;
        r.NomeReparto = dept;
        r.Genere = genre;
        r.Fornitore = supplier;
        r.Prezzo1 = platform::Currency::fromDouble(price);
        r.CodReparto = reparto;
        r.IdMagazzino = magazzino;
        ProdottiRam().append(r);
    }
};

QStringList codes(const ListModel& m) {
    QStringList out;
    for (const ListItem& it : m.items()) out << it.Text;
    return out;
}

TEST(ProductFilterTable, ContainmentCaseBlanksAndEmptyFields) {
    PriceSite site;
    struct Case {
        ProductFilters f;
        qint32 warehouse;
        QStringList expected;
    } cases[] = {
        {{}, 0, {"111", "222"}},                      // department 0 and other warehouses left out
        {{"ola", "", "", ""}, 0, {"111"}},            // containment, case ignored
        {{"   ", "", "", ""}, 0, {"111", "222"}},     // blanks only: no filter
        {{"", "bev", "", ""}, 0, {"111", "222"}},
        {{"", "", "bib", ""}, 0, {"111"}},            // an empty genre never matches
        {{"", "", "", "ROSSI"}, 0, {"111"}},
        {{}, 1, {"444"}},
        {{}, -1, {}},                                 // warehouse not found
    };
    for (const Case& c : cases) {
        ListModel list;
        defineProductColumns(list);
        EXPECT_EQ(fillProductList(list, c.warehouse, c.f), c.expected.size());
        EXPECT_EQ(codes(list), c.expected) << c.f.descrizione.toStdString() << c.f.genere.toStdString();
    }
    ListModel list;
    defineProductColumns(list);
    fillProductList(list, 0, {});
    EXPECT_EQ(list.item(1).SubItems(4), "2");
    EXPECT_EQ(list.item(2).SubItems(6), "222");
    EXPECT_TRUE(list.item(1).SubItems(8).isEmpty());
}

TEST(ProductFilterTable, DepartmentEntriesLeaveOutSlotNames) {
    PriceSite site;
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione) VALUES (1, 'Reparto 3'), (2, 'REPARTO BAR'), (3, 'Servizi 10'), "
               "(4, 'Bevande'), (5, 'Cucina')");
    EXPECT_EQ(departmentFilterEntries(), QStringList({"", "Bevande", "Cucina"}));
}

TEST(PriceChange, PercentageAndFixedAmountInBothLanguages) {
    PriceSite site;
    EXPECT_EQ(percentagePrice(10, 2), platform::Currency::fromText("2.2"));
    EXPECT_EQ(percentagePrice(-10, 10), platform::Currency(9));
    EXPECT_EQ(percentagePrice(-100, platform::Currency::fromText("7.5")), platform::Currency(0));
    EXPECT_EQ(percentagePrice(7, platform::Currency::fromText("2.5")), platform::Currency::fromText("2.68"));  // 2,675: a half to the even cent
    EXPECT_EQ(fixedAmountText("0.5"), "0,5");
    EXPECT_EQ(fixedAmountPrice(amountFromText(fixedAmountText("0.5")), platform::Currency::fromText("1.2")), platform::Currency::fromText("1.7"));
    site.useEnglish({});
    EXPECT_EQ(fixedAmountText("0.5"), "0.5");  // the point stays the decimal mark
    EXPECT_EQ(fixedAmountPrice(amountFromText(fixedAmountText("0.5")), platform::Currency::fromText("1.2")), platform::Currency::fromText("1.7"));
}

Prodotti& openWindow() {
    Prodotti& w = form<Prodotti>();
    return w;
}

void fillView(Prodotti& w, const QStringList& prices) {
    w.Listino->model().clear();
    int i = 0;
    for (const QString& p : prices) addListinoRow(w.Listino->model(), QString::number(111 * ++i), "x", p, "0");
}

TEST(SavedPriceLists, NewActiveListReachesTheTillAndResaveMakesItInactive) {
    PriceSite site;
    Prodotti& w = openWindow();
    fillView(w, {"1,5", "2"});
    {
        ModalScript script;
        script.expect("frmInserisciStringa").type("TxtInputString", "Estate").click("cmdConferma");
        script.expect("frmInserisciStringa").type("TxtInputString", "note").click("cmdConferma");
        script.expect("FrmNewMsgBox").click("CmdOk");  // active: yes
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Operazione terminata"
        w.CmdSalvaListino_Click();
    }
    const qint64 id = w.TxtIdListino->text().toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(CheckPrezzoListino("111", 9), platform::Currency::fromText("1.5"));
    EXPECT_EQ(w.ListiniSalvati->model().count(), 1);
    EXPECT_EQ(w.ListiniSalvati->model().item(1).SubItems(2), "Vero");
    EXPECT_EQ(w.Listino->model().count(), 0);

    w.ListiniSalvati->model().select(1);
    w.ListiniSalvati_Click();
    ASSERT_EQ(w.Listino->model().count(), 2);
    EXPECT_EQ(w.Listino->model().item(1).SubItems(2), "1,5");
    w.Listino->model().item(1).setSubItems(2, "3");
    {
        ModalScript script;
        script.expect("frmInserisciStringa").click("cmdConferma");  // stored name kept
        script.expect("frmInserisciStringa").click("cmdConferma");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdSalvaListino_Click();
    }
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListinoProdotti").toInt(), 2);  // updated in place
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NomeListino || Attivo FROM ListiniSalvati").toString(), "Estate0");
    EXPECT_EQ(CheckPrezzoListino("111", 9), platform::Currency(9));
}

TEST(SavedPriceLists, CancelledNameAndInvalidPriceStoreNothing) {
    PriceSite site;
    Prodotti& w = openWindow();
    fillView(w, {"1"});
    {
        ModalScript script;
        script.expect("frmInserisciStringa").type("TxtInputString", "   ").click("cmdConferma");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdSalvaListino_Click();
        EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Salvataggio Annullato!");
    }
    fillView(w, {"1", "abc"});
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdSalvaListino_Click();
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].contains("222"));
    }
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListiniSalvati").toInt(), 0);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListinoProdotti").toInt(), 0);
}

// "Elim. Listino" removes the list's header only: its price rows stay, reached by no reader, and
// the till no longer charges them.
TEST(SavedPriceLists, DeleteRemovesTheHeaderOnlyAndTheIdIsNeverReused) {
    PriceSite site;
    ListModel view;
    defineListinoColumns(view);
    addListinoRow(view, "111", "", "1", "0");
    const qint64 first = storePriceList(view, 0, "A", "n", true);
    {
        Prodotti& w = openWindow();
        CaricaListini();
        EXPECT_EQ(CheckPrezzoListino("111", 9), platform::Currency(1));
        w.ListiniSalvati->model().select(1);
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // delete the list? yes
        script.expect("frmInfo");
        w.CmdElimina_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(w.ListiniSalvati->model().count(), 0);
    }
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListiniSalvati").toInt(), 0);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListinoProdotti WHERE IdListino = ?", {first}).toInt(), 1);
    EXPECT_EQ(CheckPrezzoListino("111", 9), platform::Currency(9));
    const qint64 second = storePriceList(view, 0, "B", "n", true);
    EXPECT_GT(second, first);
    // A list deleted at another station is saved as a new one.
    deleteSavedList(second);
    const qint64 third = storePriceList(view, second, "C", "n", false);
    EXPECT_GT(third, second);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListinoProdotti WHERE IdListino = ?", {third}).toInt(), 1);
}

TEST(SavedPriceLists, ActivateSwitchesTheFlagAndRebuildsTheTillTable) {
    PriceSite site;
    ListModel view;
    defineListinoColumns(view);
    addListinoRow(view, "111", "", "4", "0");
    const qint64 id = storePriceList(view, 0, "A", "n", false);
    Prodotti& w = openWindow();
    w.ListiniSalvati->model().select(1);
    w.ListiniSalvati_Click();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("frmInfo");
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdAttiva_Click();
    EXPECT_EQ(script.shown()[1].texts["lblMsg"], "Configurazione Attiva");
    EXPECT_TRUE(savedListHeader(id)->attivo);
    EXPECT_EQ(CheckPrezzoListino("111", 9), platform::Currency(4));

    // Pressed again on the same list: inactive, and the till charges the product's own price.
    {
        ModalScript again;
        again.expect("FrmNewMsgBox").click("CmdOk");
        again.expect("frmInfo");
        again.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdAttiva_Click();
        EXPECT_EQ(again.shown()[1].texts["lblMsg"], "Salvataggio annullato");
        EXPECT_EQ(again.shown()[2].texts["LblTitolo"], "Aggiornamento dei Prezzi Concluso!");
    }
    EXPECT_FALSE(savedListHeader(id)->attivo);
    EXPECT_EQ(CheckPrezzoListino("111", 9), platform::Currency(9));

    // A list never saved has nothing to switch, whatever rows the view holds.
    fillView(w, {"5"});
    w.TxtIdListino->setText("0");
    ModalScript unsaved;
    unsaved.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdAttiva_Click();
    EXPECT_EQ(unsaved.shown()[0].texts["LblTitolo"], "Nessun Prodotto in Lista.");
    EXPECT_EQ(unsaved.pending(), 0);
}

// "Elimina" of the single-row editor, opened on a row of a stored list: asked first; yes deletes
// that row of the list (and of no other list) and takes it out of the view; no changes nothing.
TEST(SavedPriceLists, TheEditorsDeleteTakesOneStoredRowOut) {
    PriceSite site;
    ListModel view;
    defineListinoColumns(view);
    addListinoRow(view, "111", "", "4", "0");
    addListinoRow(view, "222", "", "5", "0");
    const qint64 id = storePriceList(view, 0, "A", "n", false);
    const qint64 other = storePriceList(view, 0, "B", "n", false);
    Prodotti& w = openWindow();
    w.ListiniSalvati->model().select(w.ListiniSalvati->model().item(1).SubItems(4).toLongLong() == id ? 1 : 2);
    w.ListiniSalvati_Click();
    ASSERT_EQ(w.TxtIdListino->text().toLongLong(), id);
    w.Listino->model().select(2);
    w.Listino_DblClick();
    ASSERT_EQ(w.TxtBarCode->text(), "222");
    {
        ModalScript no;
        no.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.CmdCancInput_Click();
    }
    EXPECT_EQ(w.Listino->model().count(), 2);
    {
        ModalScript yes;
        yes.expect("FrmNewMsgBox").click("CmdOk");
        yes.expect("frmInfo");
        w.CmdCancInput_Click();
        EXPECT_EQ(yes.shown()[0].texts["LblTitolo"], "Sei sicuro di voler eliminare?");
        EXPECT_EQ(yes.shown()[1].texts["lblMsg"], "Eliminazione in corso...");
    }
    EXPECT_FALSE(w.FrCambiaPrezzo->isVisible());
    ASSERT_EQ(w.Listino->model().count(), 1);
    EXPECT_EQ(w.Listino->model().item(1).Text, "111");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT GROUP_CONCAT(CodBarre) FROM ListinoProdotti WHERE IdListino = ?", {id}).toString(), "111");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListinoProdotti WHERE IdListino = ?", {other}).toInt(), 2);
}

TEST(ProductWindow, WidthsAreStoredOnlyOnExit) {
    PriceSite site;
    Prodotti& w = openWindow();
    w.ListProdotti->model().column(2).Width = 4321;
    w.Unload();  // the window's close box
    EXPECT_FALSE(site.readFile("Liste.ini").contains("4321"));
    Prodotti& again = openWindow();
    again.ListProdotti->model().column(2).Width = 4321;
    again.CmdUscita_Click();
    EXPECT_TRUE(site.readFile("Liste.ini").contains("Campo2=4321"));
}

// Picking a quick-search column shows it when it was narrowed out of sight and starts the search
// afresh; a column in sight keeps its width.
TEST(ProductWindow, APickedSearchColumnIsShownAndTheSearchStartsAfresh) {
    PriceSite site;
    Prodotti& w = openWindow();
    ListModel& list = w.ListProdotti->model();
    list.column(7).Width = 0;
    list.column(2).Width = 2000;
    const struct {
        int column, width;
    } cases[] = {{7, 1500}, {2, 2000}};
    for (const auto& c : cases) {
        list.search.TestoCerca = "col";
        w.TextCerca->setText("col");
        w.CmbCampiRicerca->setCurrentIndex(c.column - 1);
        emit w.CmbCampiRicerca->activated(c.column - 1);
        EXPECT_EQ(list.column(c.column).Width, c.width) << c.column;
        EXPECT_EQ(w.TextCerca->text(), QString()) << c.column;
        EXPECT_EQ(list.search.TestoCerca, QString()) << c.column;
    }
    w.Unload();
}

}  // namespace

// The window in the station's look: the price-list view, the product list and the saved lists
// each in their own numbered list colours and in the list font; the filter frame and its four
// captions in the frame colours.
TEST(PriceListWindow, TheListsAndTheFilterFrameTakeTheStationsColours) {
    PriceSite site;
    setDistinctStationLook();
    Prodotti& w = openWindow();
    EXPECT_EQ(listsOutOfLook({{w.Listino, 0x00500000, 0x00510000}, {w.ListProdotti, 0x00600000, 0x00610000}, {w.ListiniSalvati, 0x00700000, 0x00710000}}, "Courier"), QStringList());
    auto* filter = w.findChild<QGroupBox*>("FrRicerca");
    ASSERT_TRUE(filter);
    EXPECT_EQ(backColor(filter), 0x00202020u);
    EXPECT_EQ(foreColor(filter), 0x00404040u);
    const QList<QLabel*> captions = filter->findChildren<QLabel*>("Label1");
    EXPECT_EQ(captions.size(), 4);
    for (QLabel* l : captions) EXPECT_EQ(foreColor(l), 0x00404040u) << l->text().toStdString();
    w.Unload();
}

// The percentage, the fixed amount and the single-row price each take their whole text when they
// get the focus, so that what is typed replaces the old figure instead of joining it.
TEST(PriceListWindow, TheChangeAndPriceBoxesTakeTheirWholeTextOnFocus) {
    PriceSite site;
    Prodotti& w = openWindow();
    w.TxtValore->setText("10");
    w.TxtQuotaFissa->setText("0,5");
    w.TxtPrezzo->setText("2,50");
    QStringList notSelected;
    for (QLineEdit* box : {w.TxtValore, w.TxtQuotaFissa, w.TxtPrezzo}) {
        box->deselect();
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(box, &in);
        QCoreApplication::processEvents();
        if (box->selectedText() != box->text()) notSelected << box->objectName();
    }
    EXPECT_TRUE(notSelected.isEmpty()) << notSelected.join(", ").toStdString();
    w.Unload();
}

// After a save or a clearing the key that starts a price change reads "Nuovo", untranslated, on
// every station.
TEST(PriceListWindow, TheNewListKeyReadsNuovoAfterASaveOrAClearing) {
    PriceSite site;
    site.useEnglish({{"Prod.->Listino", "Item->Price List"}, {"Nuovo", "New"}});
    Prodotti& w = openWindow();
    w.BloccaSbloccaPul(0);  // as after a save or a clearing
    EXPECT_EQ(w.CmdAggiungi->text(), "Nuovo");
    w.Unload();
}

namespace {
// Ticks the product rows of these codes in the window's product list.
void tick(Prodotti& w, const QStringList& codes) {
    ListModel& m = w.ListProdotti->model();
    for (int i = 1; i <= m.count(); ++i) m.item(i).Checked = codes.contains(m.item(i).Text);
    m.changed();
}

QStringList viewRows(Prodotti& w) {
    QStringList out;
    const ListModel& m = w.Listino->model();
    for (int i = 1; i <= m.count(); ++i) out << m.item(i).Text + "=" + m.item(i).SubItems(2) + "/" + m.item(i).SubItems(3);
    return out;
}

QString price(const char* text) { return amountText(platform::Currency::fromText(text), false); }
}  // namespace

// The keys of the window take a price change from the first press of "Nuovo Listino" to the rows
// of the view, in each of the three options.
TEST(PriceChange, ThroughTheWindowsKeys) {
    PriceSite site;
    Prodotti& w = openWindow();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdAggiungi->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Spuntare i Prodotti per inserire nel listino");
    }
    EXPECT_TRUE(w.ListProdotti->model().Checkboxes);
    EXPECT_EQ(w.CmdAggiungi->text(), "Prod.->Listino");
    EXPECT_TRUE(w.FrInputListini->isHidden());
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdAggiungi->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Devi prima selezionare dei prodotti per inserirli nel listino");
    }
    tick(w, {"111", "222"});
    w.CmdAggiungi->click();
    EXPECT_FALSE(w.FrInputListini->isHidden());
    EXPECT_EQ(w.TxtIdListino->text(), "0");

    // Percentage: 10 % on 2 and on 10.
    w.TxtValore->setText("10");
    w.cmdConferma->click();
    EXPECT_TRUE(w.FrInputListini->isHidden());
    QStringList rows = viewRows(w);
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"111=" + price("2.2") + "/0", "222=" + price("11") + "/0"}));

    // No to overwriting keeps the view; a percentage that is no number empties it without a word.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.cmdConferma->click();
        EXPECT_EQ(script.shown().size(), 1);
    }
    EXPECT_EQ(w.Listino->model().count(), 2);
    w.TxtValore->setText("dieci");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdConferma->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Esiste già una Lista in Visione. Sovrascivere?");
    }
    EXPECT_EQ(w.Listino->model().count(), 0);

    // Fixed amount: a point typed is the decimal comma; a text that is no number reopens the panel.
    w.OptCambioImporti[2]->click();
    EXPECT_FALSE(w.TxtValore->isEnabled());
    EXPECT_TRUE(w.TxtQuotaFissa->isEnabled());
    w.TxtQuotaFissa->setText("mezzo");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdConferma->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Errore nella digitazione dell'importo.");
    }
    EXPECT_FALSE(w.FrInputListini->isHidden());
    w.TxtQuotaFissa->setText("0.5");
    w.cmdConferma->click();
    rows = viewRows(w);
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"111=" + price("2.5") + "/0", "222=" + price("10.5") + "/0"}));

    // Manual: the first answer is taken, an empty second one stops with the rows so far.
    w.OptCambioImporti[1]->click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // overwrite
        script.expect("frmInserisciStringa").type("TxtInputString", "3,456").click("cmdConferma");
        script.expect("frmInserisciStringa").click("cmdConferma");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdConferma->click();
        ASSERT_EQ(script.shown().size(), 4);
        EXPECT_EQ(script.shown()[3].texts["LblTitolo"], "Inserimento interrotto");
    }
    ASSERT_EQ(w.Listino->model().count(), 1);
    EXPECT_EQ(w.Listino->model().item(1).SubItems(2), price("3.45"));  // two decimals kept, the rest cut

    // Clearing: no keeps the view, yes empties it.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.CmdPulisci->click();
    }
    EXPECT_EQ(w.Listino->model().count(), 1);
    w.nomeListinoCorrente = "Estate";  // as after a save under that name
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInfo");  // "Eliminazione Effettuata..."
        w.CmdPulisci->click();
        ASSERT_EQ(script.shown().size(), 2);
        EXPECT_EQ(script.shown()[1].texts["lblMsg"], "Eliminazione Effettuata...");
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Sicuro di voler pulire la lista? Estate");
    }
    EXPECT_EQ(w.Listino->model().count(), 0);
    w.Unload();
}
