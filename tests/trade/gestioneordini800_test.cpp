// The order window of the 800x600 layout: its start and lock, the lists it loads, the customer
// check, the quantity frame with its packaging lines, the rows confirmed, changed and deleted, the
// reorder lists and offers turned into rows, the save with its refusals, failures and notes order,
// the reopening of a saved order and the order print.
#include "modalscript.h"
#include "restaurantsite.h"
#include "tests/reports/takingssale.h"
#include "uifixture.h"
#include "walkinstation.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/manuals.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/lists/listsearch.h"
#include "tickbyhand.h"
#include "core/forms/twips.h"
#include "core/settings/stationsettings.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "printing/previewloader.h"
#include "printing/printarray.h"
#include "trade/goodsreceipt/loadstore.h"
#include "trade/goodsreceipt/ordinicarico.h"
#include "trade/goodsreceipt/ordinicarico800.h"
#include "trade/ordersending/sendingdata.h"
#include "trade/supplierorders/gestioneordini.h"
#include "trade/supplierorders/gestioneordini800.h"
#include "warehouse/serialregister.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using platform::Currency;
using Window = GestioneOrdini800x600;

namespace {

const char* kNotice = "CmdRiprova";
const char* kYes = "CmdOk";
const char* kNo = "cmdAnnulla";

struct Window800Site : UiFixture {
    Window800Site() : UiFixture(RestaurantSite::options()) {
        parolechiavetradotte();
        clock().set(QDateTime(QDate(2024, 11, 3), QTime(10, 30)));
        station().layout1024 = false;
        stationSettings().UsoColli = true;
        ProdottiRam().clear();
        product("A1", "ACQUA", "Pz", "Acme", 1, "1.5", 3, 5, "VARI", "1");
        product("C1", "CARTA FORNO", "Pz", "Beta", 2, "2", 10, 2, "VARI");
        product("L1", "MOZZARELLA", "Kg", "Acme", 1, "8", 1, 0, "Latticini");
        product("T1", "SIGARETTE", "Pz", "", 0, "5", 3, 15, "TABACCHI", "20");
        product("T2", "TRINCIATO", "Pz", "", 0, "5", 5, 5, "TABACCHI", "x");
        product("G1", "GRANO", "Kg", "Gamma", 3, "1", 9, 0, "VARI");
        RecordFornitoreRam acme, beta;
        acme.Codice = 1;
        acme.Descrizione = "Acme";
        beta.Codice = 2;
        beta.Descrizione = "Beta";
        VettoreFornitori() = {RecordFornitoreRam{}, acme, beta, RecordFornitoreRam{}};
        RecordClienteRam bar, rossi, notes;
        bar.CodiceCliente = 9;
        bar.Ragione_Sociale = "Bar Centrale";
        rossi.CodiceCliente = 10;
        rossi.Ragione_Sociale = "Rossi";
        notes.CodiceCliente = 13;
        notes.Ragione_Sociale = "APPUNTI";
        ClientiRam() = {RecordClienteRam{}, bar, rossi, notes, RecordClienteRam{}};
        DbPuntoCassa.exec("INSERT INTO Clienti (codice, Ragione_Sociale, IdAgente, Indirizzo, Citta) VALUES "
                          "(9, 'Bar Centrale', 4, 'Via Roma 1', 'Milano'), (10, 'Rossi', NULL, '', ''), (13, 'Appunti', NULL, '', '')");
        DbPuntoCassa.exec("INSERT INTO TipologieImballo (CodFornitore, Fornitore, TipoImballo, QtaBase, um) VALUES "
                          "(1, 'Acme', 'Cartone', 6, 'Pz'), (1, 'Acme', 'Cassa', 12, 'Pz'), (3, 'Gamma', 'Sacco', 25, 'Kg')");
        DbPuntoCassa.exec("DELETE FROM DatiProgramma");
        DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa, ProgressivoOrdini) VALUES (0, 56)");
    }
    ~Window800Site() { station().layout1024 = true; }
    static void product(const QString& bc, const QString& d, const QString& um, const QString& sup, int supCode, const char* price, double qty,
                        double min, const QString& genre, const QString& material = "") {
        RecordProdottoRam p;
        p.BarCode = bc;
        p.Descrizione = d;
        p.UnitaMisura = um;
        p.Fornitore = sup;
        p.CodFornitore = supCode;
        p.Prezzo1 = Currency::fromText(price);
        p.Costo = Currency::fromText("1");
        p.Quantita = qty;
        p.Minimo = min;
        p.Genere = genre;
        p.TipoMateriale = material;
        ProdottiRam().append(p);
    }
    static int count(const QString& table, const QString& where = "1") {
        return DbPuntoCassa.scalar(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
};

int rowOf(const ListModel& m, const QString& text, int column) {
    for (int i = 1; i <= m.count(); ++i)
        if (m.item(i).cell(column) == text) return i;
    return 0;
}

// The order's customer chosen and a product picked from the stock list by its barcode.
void chooseCustomer(Window& w, const QString& name) {
    w.CmbClienti->setCurrentText(name);
    w.CheckCliente();
}
void pick(Window& w, const QString& barcode) {
    w.ListProdotti->model().select(rowOf(w.ListProdotti->model(), barcode, 5));
    w.ListProdotti_Click();
}
void confirm(Window& w, const QString& packs, const QString& content) {
    w.TxtColliManuale->setText(packs);
    w.TxtContenutoManuale->setText(content);
    w.CmdConfermaQta_Click();
}
// The window on Bar Centrale's order with a product picked: its quantity frame open.
Window& pickedForBarCentrale(const QString& barcode) {
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    pick(w, barcode);
    return w;
}
// An order row's packs, quantity per pack, total quantity and packaging.
void expectPacking(const ListItem& row, const char* packs, const char* perPack, const char* total, const char* packaging) {
    EXPECT_EQ(QStringList({row.SubItems(1), row.SubItems(2), row.SubItems(3), row.SubItems(7)}),
              QStringList({packs, perPack, total, packaging}));
}

TEST(OrderWindow800, StartsAsANewOrder) {
    Window800Site site;
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, Stato, CodCliente) VALUES (3, ?, 9), (4, ?, 9)",
                      {parolaChiave("In Ordine"), parolaChiave("Evaso")});
    DbPuntoCassa.exec("INSERT INTO Fornitori (Codice, Descrizione, Preferiti) VALUES (1, 'beta', 100), (2, 'Alfa', 100), "
                      "(3, 'zeta', 0), (4, 'Gamma', NULL)");
    stationSettings().UsoColli = false;
    auto& w = form<Window>();
    EXPECT_EQ(w.TxtColliManuale->text(), "1");
    EXPECT_FALSE(w.TxtColliManuale->isEnabled());
    EXPECT_FALSE(w.LblTotColli->isEnabled());
    EXPECT_EQ(twipsGeometry(w.ListProdotti).left, 120);
    EXPECT_EQ(twipsGeometry(w.ListProdotti).width, 7335);
    EXPECT_TRUE(w.ListFornitori->isHidden());
    EXPECT_EQ(w.CmdSelFornitore->text(), "Selez. Fornitore");
    EXPECT_EQ(w.caption().toStdString(), ("Gestione Ordini" + QString(40, ' ') + "ORDINE NUOVO").toStdString());
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.DataDalVenduto->date(), QDate(2024, 10, 28));
    EXPECT_EQ(w.DataAlVenduto->date(), QDate(2024, 11, 3));
    EXPECT_TRUE(w.CmdOrdiniMag->isHidden());  // the archive wipe has no way in
    for (int n = 0; n <= 41; ++n)  // the skin elements of the window's commands and its background
        EXPECT_TRUE(w.ImgPulsante().exists(n) && w.LblPulsante().exists(n) && w.ImgSfondo().exists(n)) << n;
    // The header marks of the start (1 text, 2 number, 5 date, 3/4 the sorted column, 0 none).
    {
        struct Mark {
            ListView* list;
            int column, icon;
        };
        const Mark marks[] = {{w.ListVenduto, 2, 1},    {w.ListVenduto, 4, 2},    {w.ListVenduto, 9, 0},     {w.ListProdotti, 1, 2},
                              {w.ListProdotti, 7, 1},   {w.ListOrdine, 19, 0},    {w.ListOrdine, 4, 1},      {w.ListOrdiniSalvati, 1, 0},
                              {w.ListOrdiniSalvati, 5, 5}, {w.ListOrdiniSalvati, 4, 2}};
        for (const Mark& m : marks) EXPECT_EQ(m.list->model().column(m.column).Icon, m.icon) << m.list->objectName().toStdString() << " " << m.column;
        const int sorted = w.ListOrdine->model().column(1).Icon;
        EXPECT_TRUE(sorted == 3 || sorted == 4) << sorted;
    }
    EXPECT_EQ(twipsGeometry(w.FrEliminazioneOrdini), (TwipsRect{2520, 2160, 7575, 2535}));
    EXPECT_EQ(twipsGeometry(w.FrSalvaOrdine), (TwipsRect{2280, 1580, 7935, 3615}));
    // The frames that open over the lists hide what lies under them.
    for (QWidget* f : std::initializer_list<QWidget*>{w.FrQtaColli, w.FrSalvaOrdine, w.FrNuovoOrdine, w.FrEliminazioneOrdini, w.FrModifica,
                                                      w.CaricamentoInCorso})
        EXPECT_TRUE(f->autoFillBackground()) << f->objectName().toStdString();

    // Lists: red rows, the saved orders but the fulfilled, suppliers preferred first, by character codes.
    const ListModel& products = w.ListProdotti->model();
    EXPECT_EQ(products.item(rowOf(products, "C1", 5)).cellColor(1), WinColor(255));
    EXPECT_NE(products.item(rowOf(products, "A1", 5)).cellColor(1), WinColor(255));
    ASSERT_EQ(w.ListOrdiniSalvati->model().count(), 1);
    EXPECT_EQ(w.ListOrdiniSalvati->model().item(1).SubItems(1), "Bar Centrale");
    QStringList suppliers;
    for (const ListItem& it : w.ListFornitori->model().items()) suppliers << it.Text + ":" + it.SubItems(1);
    EXPECT_EQ(suppliers, QStringList({"99999999:*** VEDI TUTTI ***", "100:Alfa", "100:beta", "0:********************", "0:Gamma", "0:zeta"}));
    EXPECT_EQ(w.CmbClienti->itemText(1), "Appunti");
    EXPECT_EQ(w.CmbClienti->findText("APPUNTI"), -1);
    const ListModel& low = w.ListaSottoScorta->model();
    EXPECT_EQ(low.count(), 2);  // ACQUA 3 < 5, SIGARETTE 3 < 15; TRINCIATO 5/5 is not below
    EXPECT_EQ(rowOf(low, "T2", 0), 0);
    // A margin typed with the keypad's point is the margin meant: 1.5 puts TRINCIATO (5 < 6.5) and
    // MOZZARELLA (1 < 1.5) below, not CARTA FORNO (10) nor GRANO (9), as a margin of 15 would. The
    // list follows the margin once it is typed (Enter, or the box left).
    w.TxtMinimo->setText("1.5");
    emit w.TxtMinimo->editingFinished();
    EXPECT_EQ(low.count(), 4);
    w.ListaSottoScorta->model().item(1).Checked = false;
    emit w.TxtMinimo->editingFinished();  // the same margin: the rows and their ticks stay
    EXPECT_FALSE(w.ListaSottoScorta->model().item(1).Checked);
    w.TxtMinimo->setText("0");
    emit w.TxtMinimo->editingFinished();
    EXPECT_EQ(low.count(), 2);

    // The supplier list and its separator.
    w.CmdSelFornitore_Click();
    EXPECT_EQ(twipsGeometry(w.ListProdotti).left, 2520);
    EXPECT_EQ(w.CmdSelFornitore->text(), "Nascondi Fornitori");
    w.ListFornitori->model().select(4);  // the separator
    w.ListFornitori_Click();
    EXPECT_EQ(w.ListProdotti->model().count(), 6);
    w.ListFornitori->model().select(2);  // Alfa: no product
    w.ListFornitori_Click();
    EXPECT_EQ(w.ListProdotti->model().count(), 0);
    w.ListFornitori->model().select(1);
    w.ListFornitori_Click();
    EXPECT_EQ(w.ListProdotti->model().count(), 6);

    // One unlock undoes any number of locks; the "Storicizza" skin answers on tab 1 only, also
    // while the window is locked (the lock disables the button under it, not the skin).
    w.BloccaElementi();
    w.BloccaElementi();
    EXPECT_FALSE(w.CmdSalvaOrdine->isEnabled());
    w.SSTab1->setCurrentIndex(1);
    w.ImgSfondo_Click(3);
    EXPECT_FALSE(w.FrEliminazioneOrdini->isHidden());
    w.FrEliminazioneOrdini->hide();
    w.SbloccaElementi();
    for (QWidget* c : std::initializer_list<QWidget*>{w.ListProdotti, w.ListOrdine, w.CmdElimina, w.CmdPulisciLista, w.CmdStampa,
                                                      w.CmdSalvaOrdine, w.CmdEsci, w.CmdStoricizza})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    w.ImgSfondo_Click(3);
    EXPECT_FALSE(w.FrEliminazioneOrdini->isHidden());
    w.FrEliminazioneOrdini->hide();
    w.SSTab1->setCurrentIndex(0);
    w.ImgSfondo_Click(3);
    EXPECT_TRUE(w.FrEliminazioneOrdini->isHidden());

    // A click on the stock list's "Giac." header sorts by stock as numbers; "UM" sorts nothing.
    QStringList before;
    for (const ListItem& it : w.ListProdotti->model().items()) before << it.SubItems(5);
    emit w.ListProdotti->header()->sectionClicked(3);
    QStringList after;
    for (const ListItem& it : w.ListProdotti->model().items()) after << it.SubItems(5);
    EXPECT_EQ(before, after);
    emit w.ListProdotti->header()->sectionClicked(2);
    QStringList stock;
    for (const ListItem& it : w.ListProdotti->model().items()) stock << it.SubItems(2);
    EXPECT_TRUE(stock == QStringList({"1", "3", "3", "5", "9", "10"}) || stock == QStringList({"10", "9", "5", "3", "3", "1"})) << stock.join(",").toStdString();
    EXPECT_EQ(stock.first() == "10", w.ListProdotti->model().SortDescending) << "the rows stand in the order the header shows";

    // The saved orders sort by their number as a number ("Ord."), not as text.
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, Stato, CodCliente) VALUES (10, ?, 9), (9, ?, 9)",
                      {parolaChiave("In Ordine"), parolaChiave("In Ordine")});
    w.CaricaOrdini();
    ListModel& saved = w.ListOrdiniSalvati->model();
    QStringList seen;
    for (int click = 0; click < 2; ++click) {  // each click turns the order round
        emit w.ListOrdiniSalvati->header()->sectionClicked(0);
        QStringList numbers;
        for (const ListItem& it : saved.items()) numbers << it.Text;
        seen << numbers.join(",");
    }
    EXPECT_TRUE(seen == QStringList({"3,9,10", "10,9,3"}) || seen == QStringList({"10,9,3", "3,9,10"})) << seen.join(" / ").toStdString();
}
// The main area at its designed twips: the keys' row, "Richiami", the totals frame, the tab strip's
// and the order list's heights. The strip is wider and the order's column stands right of it (the
// stock list is 7335 wide at its start).
TEST(OrderWindow800, TheMainAreaStandsAtItsDesignedTwips) {
    Window800Site site;
    auto& w = form<Window>();
    const struct {
        QWidget* control;
        TwipsRect designed;
    } keys[] = {{w.CmdStampa, {1560, 6720, 1400, 700}}, {w.CmdPulisciLista, {3120, 6720, 1400, 700}},
                {w.CmdNuovoOrdine, {4680, 6720, 1400, 700}}, {w.CmdElimina, {6240, 6720, 1400, 700}}, {w.CmdSalvaOrdine, {7800, 6720, 1400, 700}},
                {w.CmdEsci, {9720, 6720, 1400, 700}}, {w.CmdTabelle, {8160, 7560, 1155, 700}}};
    for (const auto& k : keys) EXPECT_EQ(twipsGeometry(k.control), k.designed) << k.control->objectName().toStdString();
    // "Storicizza" is as tall as its skin draws it.
    const TwipsRect archive = twipsGeometry(w.CmdStoricizza);
    EXPECT_EQ(std::tuple(archive.left, archive.top, archive.width), std::tuple(120, 6720, 1400));
    const auto topAndHeight = [](QWidget* c) { return std::pair(twipsGeometry(c).top, twipsGeometry(c).height); };
    EXPECT_EQ(topAndHeight(w.SSTab1), std::pair(120, 6495));
    EXPECT_EQ(twipsGeometry(w.SSTab1).left, 120);
    EXPECT_EQ(topAndHeight(w.FrTotali), std::pair(5040, 1335));
    EXPECT_EQ(twipsGeometry(w.ListOrdine).top + twipsGeometry(w.ListOrdine).height, 1080 + 3735);
}

// A start step that fails asks what to do: the saved orders' table gone, "Termina" leaves the
// window as far as the start got, "Ignora" goes on without the orders, "Riprova" loads them once
// the table is back.
TEST(OrderWindow800, AFailedStartStepAsksWhatToDo) {
    enum class Answer { Termina, Ignora, Riprova };
    for (const Answer answer : {Answer::Termina, Answer::Ignora, Answer::Riprova}) {
        SCOPED_TRACE(static_cast<int>(answer));
        Window800Site site;
        DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, Stato, CodCliente) VALUES (3, ?, 9)", {parolaChiave("In Ordine")});
        DbPuntoCassa.exec("ALTER TABLE ListaOrdini RENAME TO ListaOrdiniVia");
        ModalScript script;
        ModalScript::Step& box = script.expect("FrmNewMsgBox");
        if (answer == Answer::Termina) box.click("cmdAnnulla");
        if (answer == Answer::Ignora) box.click("CmdOk");
        if (answer == Answer::Riprova) {
            box.then([](Form&) { DbPuntoCassa.exec("ALTER TABLE ListaOrdiniVia RENAME TO ListaOrdini"); }).click("CmdRiprova");
        }
        auto& w = form<Window>();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].caption, "MESSAGGIO DI ERRORE");
        EXPECT_TRUE(script.shown()[0].texts.value("LblTitolo").startsWith("Problemi nello svolgere correttamente la funzione! "))
            << script.shown()[0].texts.value("LblTitolo").toStdString();
        EXPECT_EQ(script.shown()[0].texts.value("CmdOk") + "/" + script.shown()[0].texts.value("CmdRiprova") + "/" +
                      script.shown()[0].texts.value("cmdAnnulla"),
                  "Ignora/Riprova/Termina");
        const bool ended = answer == Answer::Termina;
        EXPECT_EQ(w.ListOrdiniSalvati->model().count(), answer == Answer::Riprova ? 1 : 0);
        EXPECT_EQ(w.CaricamentoInCorso->isVisibleTo(&w), ended);
        EXPECT_EQ(w.ListProdotti->model().count(), ended ? 0 : 6);  // loaded after the saved orders
        EXPECT_EQ(w.caption().endsWith("ORDINE NUOVO"), !ended);
        EXPECT_EQ(w.ListFornitori->model().count(), 2);  // loaded before: "VEDI TUTTI" and the rule
    }
}


TEST(OrderWindow800, CustomerCheck) {
    Window800Site site;
    auto& w = form<Window>();
    struct Case {
        const char* typed;
        std::optional<qint32> code;
        qint32 agent;
    } cases[] = {{"Bar Centrale", 9, 4}, {"bar centrale", 9, 4}, {"Rossi", 10, 0}, {"Nessuno", 10, 0}};
    for (const Case& c : cases) {
        ModalScript script;
        if (QString(c.typed) == "Nessuno") script.expect("FrmNewMsgBox").click(kNotice);  // Cliente non identificato!
        w.CmbClienti->setCurrentText(c.typed);
        w.CheckCliente();
        EXPECT_EQ(w.CodClienteOrdine, c.code) << c.typed;
        EXPECT_EQ(w.IdAgenteOrdine, c.agent) << c.typed;
        EXPECT_EQ(script.pending(), 0) << c.typed;
    }
    // The customer file cannot be read: Enter in the box logs it under "CheckCliente", tells the
    // operator the customer is not identified and leaves the order's customer as it was.
    DbPuntoCassa.exec("ALTER TABLE Clienti RENAME TO ClientiAltrove");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.CmbClienti->setCurrentText("Bar Centrale Due");
        QTest::keyClick(w.CmbClienti, Qt::Key_Return);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Cliente non identificato!");
    }
    DbPuntoCassa.exec("ALTER TABLE ClientiAltrove RENAME TO Clienti");
    EXPECT_EQ(w.CodClienteOrdine, 10);
    EXPECT_TRUE(site.errorLog().contains("CheckCliente")) << site.errorLog().toStdString();
}

// On an English station both layouts list the walk-in customer in the station's word, not its
// stored keyword, and the word finds its card.
TEST(OrderWindow800, WalkInCustomerListedAndFoundInTheStationsWord) {
    Window800Site site;
    englishStationWithWalkIn(14);
    auto& small = form<Window>();
    EXPECT_GE(small.CmbClienti->findText("Walk-in customer"), 0);
    EXPECT_LT(small.CmbClienti->findText(walkInCustomerKeyword()), 0);
    small.CmbClienti->setCurrentText("Walk-in customer");
    small.CheckCliente();
    EXPECT_EQ(small.CodClienteOrdine, 14);
    // A row ordered for it names it in the word too, in the rows and in the order's list.
    pick(small, "A1");
    confirm(small, "1", "2");
    ASSERT_EQ(small.rows.size(), 1u);
    EXPECT_EQ(small.rows[0].customerName, "Walk-in customer");
    const ListItem& row = small.ListOrdine->model().item(1);
    QStringList cells;
    for (int k = 1; k <= 21; ++k) cells << row.SubItems(k);
    EXPECT_TRUE(cells.contains("Walk-in customer")) << qPrintable(cells.join('|'));
    EXPECT_FALSE(cells.contains(walkInCustomerKeyword())) << qPrintable(cells.join('|'));
    small.Unload();
    station().layout1024 = true;
    ModalScript ownerNotHeld;  // the large window starts on the owner's name, which this site's customers lack
    ownerNotHeld.expect("FrmNewMsgBox").click(kNotice);
    auto& large = form<GestioneOrdini>();
    EXPECT_GE(large.CmbClienti->findText("Walk-in customer"), 0);
    EXPECT_LT(large.CmbClienti->findText(walkInCustomerKeyword()), 0);
    large.Unload();
}

TEST(OrderWindow800, QuantityFrameAndConfirmedRows) {
    Window800Site site;
    auto& w = form<Window>();
    {
        ModalScript script;  // no customer yet
        script.expect("FrmNewMsgBox").click(kNotice);
        pick(w, "A1");
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(w.FrQtaColli->isHidden());
        EXPECT_TRUE(w.ListProdotti->isEnabled());
    }
    chooseCustomer(w, "Bar Centrale");
    pick(w, "A1");
    ASSERT_FALSE(w.FrQtaColli->isHidden());
    EXPECT_FALSE(w.ListProdotti->isEnabled());
    EXPECT_FALSE(w.SSTab1->isEnabled());
    EXPECT_EQ(w.LblDescrizione->text(), "ACQUA  Giac.: 3");
    ASSERT_EQ(w.TipiImballo.size(), 2u);  // Acme's Cartone and Cassa
    EXPECT_EQ(twipsGeometry(w.FrQtaColli).width, 6735 + 1600);
    EXPECT_EQ(w.packagingRows[1].LblDesTipo->text(), "12 Pz");

    // The frame's own totals as they are typed.
    w.TxtColliManuale->setText("2");
    w.TxtContenutoManuale->setText("0.75");
    w.TxtContenutoManuale_Change();
    EXPECT_EQ(w.LblTotManuale->text(), "1,5");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.TxtColliManuale->setText("2,5");
        w.TxtColliManuale_Change();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Non sono ammessi numeri frazionari");
        EXPECT_EQ(w.LblTotManuale->text(), "1,5");
    }
    w.packagingRows[1].TxtNumColli->setText("2");
    w.TxtNumColli_Change(1);
    EXPECT_EQ(w.packagingRows[1].LblTotImballo->text(), "24");
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Escape}) {  // the whole box emptied, the line's total 0
        w.packagingRows[0].TxtNumColli->setText("15");
        w.TxtNumColli_Change(0);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w.packagingRows[0].TxtNumColli, &press);
        EXPECT_EQ(w.packagingRows[0].TxtNumColli->text(), "") << key;
        EXPECT_EQ(w.packagingRows[0].LblTotImballo->text(), "0") << key;
    }

    // Refusals leave the frame open.
    struct Refusal {
        const char* packs;
        const char* content;
        const char* message;
    } refusals[] = {{"2", "", "Quantità inserita non Valida!"}, {"x", "1", "Quantità inserita non Valida!"}};
    for (const Refusal& r : refusals) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        confirm(w, r.packs, r.content);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], r.message);
        EXPECT_FALSE(w.FrQtaColli->isHidden());
    }
    w.packagingRows[1].TxtNumColli->clear();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        confirm(w, "2", "0");
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Errore di inserimento");
        EXPECT_EQ(w.packagingRows[0].TxtNumColli->text(), "0");
        EXPECT_TRUE(w.OrdineModificato);
        EXPECT_FALSE(w.CmbClienti->isEnabled());
    }
    // 1.5 x 2 packs by hand and 2 "Cassa" of 12: two rows, the manual one first.
    w.packagingRows[1].TxtNumColli->setText("2");
    confirm(w, "2", "1.5");
    ASSERT_EQ(w.rows.size(), 2u);
    const ListItem& manual = w.ListOrdine->model().item(1);
    expectPacking(manual, "2", "1,5", "3", "Generico");
    EXPECT_EQ(manual.SubItems(11), "4,50");  // 3 at 1,50
    EXPECT_EQ(w.ListOrdine->model().item(2).SubItems(3), "24");
    EXPECT_EQ(w.ListOrdine->model().item(2).SubItems(7), "Cassa");
    EXPECT_TRUE(w.FrQtaColli->isHidden());
    EXPECT_TRUE(w.ListProdotti->isEnabled());
    EXPECT_EQ(w.packagingRows.size(), 1u);
    EXPECT_EQ(w.LblTotalePz->text(), "Totale Pezzi: 27");
    // Sorted by "Tot." as numbers: the rows follow their lines.
    emit w.ListOrdine->header()->sectionClicked(3);
    const double first = w.rows[0].quantity;
    emit w.ListOrdine->header()->sectionClicked(3);
    EXPECT_NE(w.rows[0].quantity, first);  // each click turns the order round
    EXPECT_EQ(w.ListOrdine->model().item(1).SubItems(3), QString::number(w.rows[0].quantity));

    // "1.000" reads 1; the same product again makes further rows.
    pick(w, "A1");
    confirm(w, "1", "1.000");
    EXPECT_EQ(w.rows.size(), 3u);
    EXPECT_DOUBLE_EQ(w.rows[2].perPack, 1);

    // Dairy: the three confections first, 4 packs of Conf.3 make 12; a sole line makes its row too.
    pick(w, "L1");
    ASSERT_EQ(w.TipiImballo.size(), 5u);
    EXPECT_EQ(w.packagingRows[2].LblDesTipo->text(), "3 Kg");
    w.packagingRows[2].TxtNumColli->setText("4");
    confirm(w, "1", "0");
    ASSERT_EQ(w.rows.size(), 4u);
    EXPECT_DOUBLE_EQ(w.rows[3].quantity, 12);
    EXPECT_EQ(w.rows[3].packagingType, "Conf.3");
    EXPECT_EQ(w.LblTotaleKg->text(), "Totale Kg: 12");

    // No packaging type: line 0 hidden and empty, whatever the previous product left in it.
    pick(w, "C1");
    EXPECT_EQ(w.TipiImballo.size(), 0u);
    EXPECT_TRUE(w.packagingRows[0].TxtNumColli->isHidden());
    EXPECT_TRUE(w.packagingRows[0].TxtNumColli->text().isEmpty());
    EXPECT_EQ(twipsGeometry(w.FrQtaColli), (TwipsRect{4500, 1000, 6735, 5535}));
    w.cmdAnnulla_Click();
    EXPECT_EQ(w.rows.size(), 4u);
    EXPECT_TRUE(w.SSTab1->isEnabled());

    // A sole packaging type makes its row like any other.
    pick(w, "G1");
    ASSERT_EQ(w.TipiImballo.size(), 1u);
    EXPECT_FALSE(w.packagingRows[0].TxtNumColli->isHidden());
    w.packagingRows[0].TxtNumColli->setText("2");
    confirm(w, "1", "0");
    ASSERT_EQ(w.rows.size(), 5u);
    EXPECT_DOUBLE_EQ(w.rows[4].quantity, 50);
    EXPECT_EQ(w.rows[4].packagingType, "Sacco");

    // The headers that sort ("Descrizione", "Ord.For.") and one that does not ("UM").
    ListModel& m = w.ListOrdine->model();
    for (const auto& [section, sorts] : {std::pair{0, true}, std::pair{18, true}, std::pair{4, false}}) {
        m.column(section + 1).Icon = 0;
        emit w.ListOrdine->header()->sectionClicked(section);
        EXPECT_EQ(m.column(section + 1).Icon != 0, sorts) << "header " << section + 1;  // the sort mark
    }
    emit w.ListOrdine->header()->sectionClicked(0);
    for (int i = 1; i < m.count(); ++i) {
        EXPECT_EQ(m.item(i).Text, w.rows[static_cast<size_t>(i - 1)].description);  // the rows follow their lines
        if (i > 1) EXPECT_LE(QString::compare(m.item(i - 1).Text, m.item(i).Text, Qt::CaseInsensitive) * (m.SortDescending ? -1 : 1), 0);
    }
}

// A packaging line's rows take the pack size the frame showed for that line. A product with no
// supplier name is offered every supplier's packaging types: 2 "Sacco" of 25 order 50, as the
// line's own total said, not 2 (no type of that name under an empty supplier name).
TEST(OrderWindow800, APackagingRowTakesThePackSizeItsLineShowed) {
    Window800Site site;
    Window& w = pickedForBarCentrale("T1");
    ASSERT_EQ(w.TipiImballo.size(), 3u);
    ASSERT_EQ(w.packagingRows[2].LblTipoImballo->text(), "Sacco");
    EXPECT_EQ(w.packagingRows[2].LblDesTipo->text(), "25 Kg");
    w.packagingRows[2].TxtNumColli->setText("2");
    w.TxtNumColli_Change(2);
    EXPECT_EQ(w.packagingRows[2].LblTotImballo->text(), "50");
    confirm(w, "1", "0");
    ASSERT_EQ(w.rows.size(), 1u);
    expectPacking(w.ListOrdine->model().item(1), "2", "25", "50", "Sacco");
}

TEST(OrderWindow800, TicksPickAndRemove) {
    Window800Site site;
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    ListModel& m = w.ListProdotti->model();
    const int a = rowOf(m, "A1", 5);
    tickByHand(w.ListProdotti, a, true);
    ASSERT_FALSE(w.FrQtaColli->isHidden());  // the tick picks as a click does: frame loaded
    EXPECT_EQ(w.ListaOrigine, "Prodotti");
    EXPECT_EQ(w.TipiImballo.size(), 2u);
    confirm(w, "1", "2");
    ASSERT_EQ(w.rows.size(), 1u);
    tickByHand(w.ListProdotti, a, false);
    EXPECT_TRUE(w.rows.empty());
    EXPECT_TRUE(w.ListProdotti->isEnabled());  // nothing opened, nothing locked
}

// A supplier list that cannot be read is logged under its own loader, asks nothing, and keeps
// what it showed.
TEST(OrderWindow800, SupplierListThatCannotBeReadKeepsItsRows) {
    Window800Site site;
    auto& w = form<Window>();
    const int shown = w.ListFornitori->model().count();
    ASSERT_GT(shown, 0);
    DbPuntoCassa.exec("ALTER TABLE Fornitori RENAME TO FornitoriAltrove");
    {
        ModalScript script;  // no message expected
        w.CaricaFornitori();
        EXPECT_TRUE(script.shown().empty());
    }
    DbPuntoCassa.exec("ALTER TABLE FornitoriAltrove RENAME TO Fornitori");
    EXPECT_EQ(w.ListFornitori->model().count(), shown);
    EXPECT_TRUE(site.errorLog().contains("CaricaFornitori")) << site.errorLog().toStdString();
}

// Several ticked products not yet in the order: the frame is prepared for each in turn, so it
// stands on the last of them.
TEST(OrderWindow800, SeveralNewTicksEndOnTheLastRow) {
    Window800Site site;
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    ListModel& m = w.ListProdotti->model();
    ASSERT_GE(m.count(), 3);
    m.item(1).Checked = true;  // ticked without its event yet
    tickByHand(w.ListProdotti, 3, true);
    ASSERT_FALSE(w.FrQtaColli->isHidden());
    EXPECT_EQ(w.RigaProdotto, 3);
    EXPECT_EQ(w.LblDescrizione->text(), m.item(3).SubItems(1) + "  Giac.: " + m.item(3).SubItems(2));
}

// A tick opens the quantity frame of its row also while no customer is chosen: the customer is
// asked for by the click, not by the tick. The frame says the product and its stock.
TEST(OrderWindow800, ATickOpensTheQuantityFrameWithoutACustomer) {
    Window800Site site;
    auto& w = form<Window>();
    ModalScript script;  // no message expected
    ListModel& m = w.ListProdotti->model();
    const int a = rowOf(m, "A1", 5);
    tickByHand(w.ListProdotti, a, true);
    EXPECT_EQ(script.shown().size(), 0u);
    ASSERT_FALSE(w.FrQtaColli->isHidden());
    EXPECT_EQ(w.RigaProdotto, a);
    EXPECT_EQ(w.LblDescrizione->text(), m.item(a).SubItems(1) + "  Giac.: " + m.item(a).SubItems(2));
    EXPECT_FALSE(w.ListProdotti->isEnabled()) << "the window is locked under the frame";
    EXPECT_TRUE(m.item(a).Checked);
}

// The quick search of the stock list searches from the first key typed; a text that finds
// nothing empties the box, and Enter always leaves it empty.
TEST(OrderWindow800, QuickSearchFromTheFirstKey) {
    Window800Site site;
    auto& w = form<Window>();
    ListModel& m = w.ListProdotti->model();
    const int all = m.count();
    ASSERT_GT(all, 1);
    w.CmbCampiRicerca[0]->setCurrentIndex(1);  // the description
    QTest::keyClick(w.TextCerca[0], Qt::Key_Z);
    ASSERT_EQ(m.count(), 1) << "one key: MOZZARELLA only";
    EXPECT_EQ(m.item(1).SubItems(1), "MOZZARELLA");
    EXPECT_EQ(w.TextCerca[0]->text(), "z");
    QTest::keyClick(w.TextCerca[0], Qt::Key_Return);
    EXPECT_TRUE(w.TextCerca[0]->text().isEmpty()) << "Enter after a match";
    EXPECT_EQ(m.count(), 1) << "the rows found stay";
    QTest::keyClick(w.TextCerca[0], Qt::Key_Q);
    EXPECT_TRUE(w.TextCerca[0]->text().isEmpty()) << "nothing found: the box is emptied";
    QTest::keyClick(w.TextCerca[0], Qt::Key_Backspace);
    EXPECT_EQ(m.count(), all) << "Backspace: every product back";
    QTest::keyClick(w.TextCerca[0], Qt::Key_T);
    EXPECT_EQ(m.count(), 3) << "CARTA FORNO, SIGARETTE, TRINCIATO";
}

// A sold list searched and then loaded for another period: putting the search back shows the new
// period's rows, never the copy the search kept of the period before.
TEST(OrderWindow800, SoldListLoadedAgainEndsItsSearch) {
    Window800Site site;
    bookBarcodeSale(QDateTime(QDate(2024, 10, 28), QTime(8, 0)), 1, "A1", "2", "2.4");
    bookBarcodeSale(QDateTime(QDate(2024, 11, 3), QTime(8, 0)), 2, "A1", "1", "1.2");
    bookBarcodeSale(QDateTime(QDate(2024, 10, 28), QTime(8, 0)), 3, "T1", "7", "35");
    auto& w = form<Window>();
    w.SSTab1->setCurrentIndex(3);
    ListModel& sold = w.ListVenduto->model();
    ASSERT_EQ(sold.count(), 2);
    w.CmbCampiRicerca[3]->setCurrentIndex(1);  // the description
    for (const char c : {'A', 'C', 'Q'}) CercaLista(w.CmbCampiRicerca[3], w.TextCerca[3], sold, qint16(c));
    ASSERT_EQ(sold.count(), 1);
    w.DataDalVenduto->setDate(QDate(2024, 11, 3));
    w.CaricaVenduto();
    CercaLista(w.CmbCampiRicerca[3], w.TextCerca[3], sold, 8);  // Backspace: the whole list again
    ASSERT_EQ(sold.count(), 1);
    EXPECT_EQ(sold.item(1).Text, "A1");
    EXPECT_EQ(sold.item(1).SubItems(2), "1");
    EXPECT_TRUE(w.TextCerca[3]->text().isEmpty());
}

TEST(OrderWindow800, SoldListAndReorderRows) {
    Window800Site site;
    struct Sale {
        QDate day;
        int hour;
        const char *barcode, *qty, *amount;
    } sales[] = {{QDate(2024, 10, 28), 8, "A1", "2", "2.4"},  {QDate(2024, 11, 1), 8, "A1", "3", "5.7"}, {QDate(2024, 11, 3), 20, "A1", "1,5", "3"},
                 {QDate(2024, 11, 1), 8, "T1", "7", "35"},    {QDate(2024, 11, 1), 8, "T2", "10", "50"}, {QDate(2024, 11, 1), 8, "NONE", "4", "4"}};
    int number = 0;
    for (const Sale& s : sales) bookBarcodeSale(QDateTime(s.day, QTime(s.hour, 0)), ++number, s.barcode, s.qty, s.amount);
    DbBar.exec("DELETE FROM Prodotti WHERE BarCodeField = 'NONE'");  // taken off the shop's file since
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    w.SSTab1->setCurrentIndex(3);  // the tab loads the list
    const ListModel& sold = w.ListVenduto->model();
    ASSERT_EQ(sold.count(), 4);
    const ListItem& water = sold.item(rowOf(sold, "A1", 0));
    EXPECT_EQ(water.SubItems(2), "6,5");
    EXPECT_EQ(water.SubItems(7), "1,20");  // the first sale's price
    EXPECT_EQ(water.SubItems(3), "0,93");
    EXPECT_EQ(sold.item(rowOf(sold, "NONE", 0)).SubItems(1), "***");

    // A sold item picked: the frame opens for its product.
    w.ListVenduto->model().select(rowOf(sold, "A1", 0));
    w.ListVenduto_DblClick();
    ASSERT_FALSE(w.FrQtaColli->isHidden());
    confirm(w, "1", "2");
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].supplier, "Acme");
    EXPECT_EQ(w.rows[0].unit, "Pz");
    EXPECT_EQ(w.rows[0].grossTotal, Currency::fromText("2.4"));

    // Inserted whole: tobacco by 200 g (7, 10 and 11 packs of 20 make 200, 200, 400); an item whose
    // material is no pack size ("x") is no tobacco and is ordered as sold (10 were 200 g); the code
    // without product left out, and the user told which one and why, once, after the insert.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);  // the order on screen is dropped
        script.expect("FrmNewMsgBox").click(kNotice);
        w.ListVenduto->model().item(rowOf(sold, "T1", 0)).setSubItems(2, "11");
        w.CmdInsProdVenduti_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Righe non inserite, prodotto non più in archivio: NONE");
    }
    std::map<QString, double> q;
    for (const auto& r : w.rows) q[r.barcode] = r.quantity;
    EXPECT_EQ(q, (std::map<QString, double>{{"A1", 6.5}, {"T1", 400}, {"T2", 10}}));
    EXPECT_EQ(ProdottiRam()[cercacampoprodotti("T2", 0)].TipoMateriale, "x");  // the product table keeps its own
    w.ListVenduto->model().item(rowOf(sold, "T1", 0)).setSubItems(2, "7");
    w.OrdineModificato = false;
    w.ListVenduto->model().item(rowOf(sold, "NONE", 0)).Checked = false;
    {
        ModalScript script;  // nothing left out, nothing to tell
        w.CmdInsProdVenduti_Click();
    }
    EXPECT_DOUBLE_EQ(w.rows[1].quantity, 200);
    // A shop's coffee with no material type: 3 sold, 3 ordered at its price (it was 200 at 1,20).
    w.OrdineModificato = false;
    Window800Site::product("K1", "CAFFE", "Pz", "Acme", 1, "1.2", 0, 0, "VARI");
    {
        std::vector<ListItem> items = w.ListVenduto->model().items();
        for (ListItem& it : items) it.Checked = false;
        ListItem coffee = items[size_t(rowOf(sold, "A1", 0) - 1)];
        coffee.Text = "K1";
        coffee.Checked = true;
        coffee.setSubItems(2, "3");
        items.push_back(coffee);
        w.ListVenduto->model().setItems(items);
    }
    w.CmdInsProdVenduti_Click();
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(w.rows[0].quantity, 3);
    EXPECT_EQ(w.rows[0].grossTotal, Currency::fromText("3.6"));

    // Below minimum: cartons of ten (SIGARETTE 3 of 15 orders 20, ACQUA 3 of 5 orders 10).
    w.OrdineModificato = false;
    w.CmdInsSottoScorta_Click();
    q.clear();
    for (const auto& r : w.rows) q[r.barcode] = r.quantity;
    EXPECT_EQ(q, (std::map<QString, double>{{"A1", 10}, {"T1", 20}}));
    EXPECT_EQ(w.StatoOrdine, "NEW");

    // A supplier code that is no number: the supplier "***", the code itself still in its column;
    // the row's customer "0".
    ListModel& below = w.ListaSottoScorta->model();
    for (int k = 1; k <= below.count(); ++k) below.item(k).Checked = below.item(k).Text == "A1";
    below.item(rowOf(below, "A1", 0)).setSubItems(3, "F-9");
    w.OrdineModificato = false;
    w.CmdInsSottoScorta_Click();
    ASSERT_EQ(w.ListOrdine->model().count(), 1);
    const ListItem& row = w.ListOrdine->model().item(1);
    EXPECT_EQ(QStringList({row.SubItems(1), row.SubItems(4), row.SubItems(9), row.SubItems(12), row.SubItems(15), row.SubItems(18),
                           row.SubItems(19), row.SubItems(20)}),
              QStringList({"1", "Pz", "***", "F-9", "0", "0", "0", "0"}));
}

// A reorder list's "Inserisci" asks before it drops an order already changed: cancel keeps it
// whole; going on with no row ticked leaves an empty new order.
TEST(OrderWindow800, ReorderListsAskBeforeReplacingAChangedOrder) {
    Window800Site site;
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    pick(w, "A1");
    confirm(w, "1", "2");
    ASSERT_EQ(w.rows.size(), 1u);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNo);
        w.CmdInsSottoScorta_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Attenzione! Stai prendendo un ordine, vuoi cancellarlo?");
        EXPECT_EQ(script.shown().value(0).caption, "Inserimento / Mofica ordini");
    }
    EXPECT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.ListOrdine->model().count(), 1);
    ListModel& below = w.ListaSottoScorta->model();
    ASSERT_GT(below.count(), 0);
    for (int k = 1; k <= below.count(); ++k) below.item(k).Checked = false;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        w.CmdInsSottoScorta_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(w.rows.empty());
    EXPECT_EQ(w.ListOrdine->model().count(), 0);
    EXPECT_EQ(w.StatoOrdine, "NEW");
    EXPECT_TRUE(w.OrdineModificato);
}

// A sold item picked without an identified customer is refused and the stock list reloaded; a
// customer typed by hand that the file does not hold is refused after the notes box was set; a
// verified customer opens the frame on the row's description and stock with the tabs locked.
TEST(OrderWindow800, SoldItemPickChecksTheCustomer) {
    Window800Site site;
    bookBarcodeSale(QDateTime(QDate(2024, 11, 1), QTime(8, 0)), 1, "A1", "3", "3.6");
    auto& w = form<Window>();
    w.SSTab1->setCurrentIndex(3);
    ListModel& sold = w.ListVenduto->model();
    ASSERT_EQ(sold.count(), 1);
    sold.select(1);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.ListVenduto_DblClick();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Nessun Cliente Selezionato! Impossibile prendere l'ordine.");
        EXPECT_EQ(script.shown().value(0).caption, "Inserimento Prodotto in Ordine");
    }
    EXPECT_EQ(w.ListaOrigine, "Venduto");
    EXPECT_TRUE(w.FrQtaColli->isHidden());
    chooseCustomer(w, "Bar Centrale");
    w.SSTab1->setCurrentIndex(3);
    sold.select(1);
    w.CmbClienti->setEditText("Mai visto");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.ListVenduto_DblClick();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Il cliente non Selezionato o non trovato in archivio");
    }
    EXPECT_TRUE(w.FrQtaColli->isHidden());
    EXPECT_TRUE(w.CkAppunti->isEnabled());
    EXPECT_FALSE(w.CkAppunti->isChecked());
    w.CmbClienti->setEditText("Bar Centrale");
    w.ListVenduto_DblClick();
    ASSERT_FALSE(w.FrQtaColli->isHidden());
    EXPECT_EQ(w.LblDescrizione->text(), sold.item(1).SubItems(1) + "  Giac.: " + sold.item(1).SubItems(4));
    EXPECT_FALSE(w.SSTab1->isEnabled());
    EXPECT_FALSE(w.CmdSalvaOrdine->isEnabled());
}

// A confirmation whose row cannot be made (the picked sold row no longer in its list) asks what
// to do: Termina keeps the frame open and adds nothing, so a second "Conferma" adds the row once;
// Riprova asks again; Ignora closes the frame without the row.
TEST(OrderWindow800, AConfirmationThatFailsAsksWhatToDo) {
    Window800Site site;
    bookBarcodeSale(QDateTime(QDate(2024, 11, 1), QTime(8, 0)), 1, "A1", "3", "3.6");
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    w.SSTab1->setCurrentIndex(3);
    w.ListVenduto->model().select(1);
    w.ListVenduto_DblClick();
    ASSERT_FALSE(w.FrQtaColli->isHidden());
    const std::vector<ListItem> sold = w.ListVenduto->model().items();
    w.ListVenduto->model().clear();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNo);  // Termina
        confirm(w, "1", "2");
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione! "));
        EXPECT_EQ(script.shown()[0].caption, "MESSAGGIO DI ERRORE");
    }
    EXPECT_FALSE(w.FrQtaColli->isHidden());
    EXPECT_FALSE(w.SSTab1->isEnabled());
    EXPECT_TRUE(w.rows.empty());
    EXPECT_TRUE(site.errorLog().contains("CmdConfermaQta_Click")) << site.errorLog().toStdString();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        script.expect("FrmNewMsgBox").click(kYes);  // Ignora
        w.CmdConfermaQta_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(w.FrQtaColli->isHidden());
    EXPECT_TRUE(w.SSTab1->isEnabled());
    EXPECT_TRUE(w.rows.empty());

    // The row back in its list: the pick confirmed again makes it once.
    w.ListVenduto->model().setItems(sold);
    w.ListVenduto->model().select(1);
    w.ListVenduto_DblClick();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNo);
        w.ListVenduto->model().clear();
        confirm(w, "1", "2");
    }
    w.ListVenduto->model().setItems(sold);
    confirm(w, "1", "2");
    EXPECT_TRUE(w.FrQtaColli->isHidden());
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].quantity, 2);
}

// A header of the sold list sorts it by its kind; the same header again reverses the order, and
// every row moves whole.
TEST(OrderWindow800, SoldListSortedByAHeader) {
    Window800Site site;
    bookBarcodeSale(QDateTime(QDate(2024, 11, 1), QTime(8, 0)), 1, "A1", "3", "3.6");
    bookBarcodeSale(QDateTime(QDate(2024, 11, 1), QTime(8, 0)), 2, "T1", "10", "50");
    bookBarcodeSale(QDateTime(QDate(2024, 11, 1), QTime(8, 0)), 3, "T2", "4", "20");
    auto& w = form<Window>();
    w.SSTab1->setCurrentIndex(3);
    const ListModel& sold = w.ListVenduto->model();
    ASSERT_EQ(sold.count(), 3);
    const auto column = [&](int k) {
        QStringList c;
        for (int i = 1; i <= sold.count(); ++i) c << (k == 0 ? sold.item(i).Text : sold.item(i).SubItems(k));
        return c;
    };
    EXPECT_EQ(column(0), (QStringList{"T1", "T2", "A1"})) << "loaded by the quantity sold, largest first";
    std::map<QString, QStringList> whole;
    for (int i = 1; i <= sold.count(); ++i)
        whole[sold.item(i).Text] = {sold.item(i).SubItems(1), sold.item(i).SubItems(8), sold.item(i).SubItems(9), sold.item(i).SubItems(10)};
    emit w.ListVenduto->header()->sectionClicked(2);  // "Qtà"
    const QStringList first = column(0);
    emit w.ListVenduto->header()->sectionClicked(2);
    QStringList reversed = column(0);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(first, reversed);
    EXPECT_TRUE(first == (QStringList{"A1", "T2", "T1"}) || first == (QStringList{"T1", "T2", "A1"})) << first.join(',').toStdString();
    for (int i = 1; i <= sold.count(); ++i)
        EXPECT_EQ(whole[sold.item(i).Text],
                  (QStringList{sold.item(i).SubItems(1), sold.item(i).SubItems(8), sold.item(i).SubItems(9), sold.item(i).SubItems(10)}));
    emit w.ListVenduto->header()->sectionClicked(1);  // "Descrizione", as text
    const QStringList names = column(1);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    if (w.ListVenduto->model().SortDescending) std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
}

TEST(OrderWindow800, SavedNumberedReopenedChangedAndPrinted) {
    Window800Site site;
    auto& w = form<Window>();
    {
        ModalScript script;  // "Seleziona Cliente": refused, window usable
        script.expect("FrmNewMsgBox").click(kNotice);
        w.rows.push_back({});
        w.CmbClienti->setCurrentText("Seleziona Cliente con freccia -->");
        w.CmdSalvaOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(w.CmdSalvaOrdine->isEnabled());
        EXPECT_TRUE(w.FrSalvaOrdine->isHidden());
        w.rows.clear();
    }
    chooseCustomer(w, "Bar Centrale");
    pick(w, "A1");
    confirm(w, "1", "2.5");
    pick(w, "C1");
    w.CkMagazzino->setChecked(true);
    confirm(w, "3", "2");

    // The send date: today until 15:59, tomorrow from 16:00.
    struct Hour {
        QTime at;
        QDate send;
    } hours[] = {{QTime(15, 59), QDate(2024, 11, 3)}, {QTime(16, 0), QDate(2024, 11, 4)}};
    for (const Hour& h : hours) {
        site.clock().set(QDateTime(QDate(2024, 11, 3), h.at));
        w.CmdSalvaOrdine_Click();
        EXPECT_EQ(w.DataInvio->date(), h.send);
        EXPECT_EQ(w.DataConsegna->date(), QDate(2024, 11, 5));
        EXPECT_FALSE(w.CmdSalvaOrdine->isEnabled());
        w.CmdannullaOrdine_Click();
    }
    // A failure on the second row writes nothing and keeps the order as it was.
    DbPuntoCassa.exec("CREATE TRIGGER fail AFTER INSERT ON OrdiniInviati WHEN NEW.BarCode = 'C1' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    w.CmdSalvaOrdine_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);  // Termina
        w.CmdConfOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione!"));
    }
    EXPECT_EQ(w.rows.size(), 2u);
    EXPECT_TRUE(w.OrdineModificato);
    EXPECT_EQ(w.StatoOrdine, "NEW");
    EXPECT_TRUE(w.CmdSalvaOrdine->isEnabled());
    EXPECT_EQ(site.count("ListaOrdini") + site.count("OrdiniInviati"), 0);
    DbPuntoCassa.exec("DROP TRIGGER fail");

    w.CmdSalvaOrdine_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);  // Ordine Salvato correttamente!
        w.CmdConfOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(site.count("ListaOrdini", "NumOrdine = 57 AND nomeordine = 'Bar Centrale_57_Del_3_11_2024.txt' AND CodCliente = 9"), 1);
    EXPECT_EQ(site.count("OrdiniInviati", "NumOrdine = 57 AND BarCode = 'A1' AND Qta = 2.5 AND IdAgente = 4"), 1);
    EXPECT_EQ(site.count("OrdiniInviati", "NumOrdine = 57 AND BarCode = 'C1' AND NumColli = 3 AND Qta = 6"), 1);
    // Each row keeps the product's supplier and cost, which the sending and the goods receipt read.
    EXPECT_EQ(site.count("OrdiniInviati", "BarCode = 'A1' AND CodFornitore = 1 AND Costo = 1"), 1);
    EXPECT_EQ(site.count("OrdiniInviati", "BarCode = 'C1' AND CodFornitore = 2 AND Costo = 1"), 1);
    const std::vector<goodsreceipt::LoadRow> received = goodsreceipt::supplierOrderRows(1, goodsreceipt::RowContext{});  // Acme's rows as the goods receipt takes them
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].netPrice, Currency::fromText("1"));
    EXPECT_DOUBLE_EQ(received[0].quantity, 2.5);
    EXPECT_TRUE(w.rows.empty());
    EXPECT_FALSE(w.OrdineModificato);
    EXPECT_EQ(w.CmbClienti->currentText(), "Seleziona Cliente con freccia -->");
    EXPECT_TRUE(w.ListProdotti->isEnabled());
    ASSERT_EQ(w.ListOrdiniSalvati->model().count(), 1);

    // Reopened: caption, rows with their packs, the customer box held.
    w.ListOrdiniSalvati->model().select(1);
    w.ListOrdiniSalvati_Click();
    EXPECT_EQ(w.caption(), "Gestione Ordini" + QString(40, ' ') + "MODIFICA ORDINE NUM.: 57");
    ASSERT_EQ(w.rows.size(), 2u);
    EXPECT_FALSE(w.CmbClienti->isEnabled());
    const auto c1 = std::find_if(w.rows.begin(), w.rows.end(), [](const auto& r) { return r.barcode == "C1"; });
    EXPECT_DOUBLE_EQ(c1->packs, 3);
    EXPECT_DOUBLE_EQ(c1->perPack, 2);
    EXPECT_EQ(c1->state, parolaChiave("Da Magazzino"));
    for (int i = 1; i <= w.ListOrdine->model().count(); ++i)
        EXPECT_EQ(w.ListOrdine->model().item(i).SubItems(16), "") << "a reopened row is no note row, and unmarked";

    // A change of 3 packs of 2 to 5: 3 / 5 / 5, and the order has changes to save.
    const int row = static_cast<int>(c1 - w.rows.begin()) + 1;
    w.ListOrdine->model().select(row);
    w.ListOrdine_DblClick();
    w.TxtQtaModifica->setText("5");
    w.CmdConfModifica_Click();
    const ListItem& changed = w.ListOrdine->model().item(row);
    EXPECT_EQ(changed.SubItems(1) + "/" + changed.SubItems(2) + "/" + changed.SubItems(3), "3/5/5");
    EXPECT_TRUE(w.OrdineModificato);
    EXPECT_EQ(changed.SubItems(17), "Si");
    {
        ModalScript script;  // a change that is no number
        script.expect("FrmNewMsgBox").click(kNotice);
        w.ListOrdine_DblClick();
        w.TxtQtaModifica->setText("tre");
        w.CmdConfModifica_Click();
        EXPECT_EQ(script.pending(), 0);
        w.FrModifica->hide();
    }

    // "No" to the overwrite writes nothing.
    w.CmdSalvaOrdine_Click();
    EXPECT_EQ(w.DataConsegna->date(), QDate(2024, 11, 5));  // the reopened order's own dates
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNo);
        w.CmdConfOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(site.count("OrdiniInviati", "Qta = 5"), 0);
    EXPECT_EQ(w.StatoOrdine, "MOD");
    EXPECT_TRUE(w.OrdineModificato);

    // The print: rows by supplier, a cancelled row printed and counted nowhere.
    w.rows[0].supplier = "Beta";
    w.rows[1].supplier = "alfa";
    auto extra = w.rows[1];
    extra.supplier = "Alfa";
    extra.state = parolaChiave("Stornato");
    extra.note = "rotto";
    w.rows.push_back(extra);
    std::vector<PreviewModel> printed;
    setPreviewPresenter([&](PreviewModel& p) { printed.push_back(p); });
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);  // print the unsaved changes as they stand
        w.CmdStampa_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    setPreviewPresenter({});
    ASSERT_EQ(printed.size(), 2u);  // the logistics print, then the order
    // The logistics print: a line per row to order, with its barcode, quantities, cost and
    // supplier code; the cancelled row is not ordered.
    const ListModel& logistics = printed[0].ListaAnteprimaStampa;
    ASSERT_EQ(logistics.count(), 2);
    QStringList heads;
    for (int c = 1; c <= 6; ++c) heads << logistics.column(c).Text;
    EXPECT_EQ(heads, QStringList({"Cod.Barre", "Descrizione", "Qtà", "Tot.", "Costo", "Cod.Fornitore"}));
    QStringList a1;
    for (int c = 0; c < 6; ++c) a1 << logistics.item(1).cell(c);
    EXPECT_EQ(a1, QStringList({"A1", "ACQUA", "2,5", "2,5", "1,00", "1"}));
    EXPECT_EQ(logistics.item(2).cell(0), "C1");
    EXPECT_EQ(logistics.item(2).cell(3), "5");
    QStringList order;
    for (const auto& r : w.rows) order << r.supplier;
    EXPECT_EQ(order, QStringList({"Alfa", "Beta", "alfa"}));
    const ListModel& lines = printed[1].ListaAnteprimaStampa;
    EXPECT_EQ(lines.item(1).SubItems(8), parolaChiave("Stornato") + "  rotto");
    QStringList totals;
    for (const auto& t : printed[1].totali) totals << t.caption;
    EXPECT_TRUE(totals.contains("Totale Colli: 4")) << totals.join("|").toStdString();  // 1 + 3, the cancelled row left out
    EXPECT_EQ(printed[1].destinatario[0], "Bar Centrale");
    EXPECT_TRUE(w.ListProdotti->isEnabled());

    // Rows whose supplier code is empty or no number name the supplier "***", on screen and in the
    // print's supplier column.
    w.OrdineModificato = false;  // the changes above let go
    DbPuntoCassa.exec("UPDATE OrdiniInviati SET CodFornitore = '' WHERE NumOrdine = 57 AND BarCode = 'A1'");
    DbPuntoCassa.exec("UPDATE OrdiniInviati SET CodFornitore = 'x', NumColli = 0 WHERE NumOrdine = 57 AND BarCode = 'C1'");
    w.ListOrdiniSalvati->model().select(1);
    w.ListOrdiniSalvati_Click();
    ASSERT_EQ(w.rows.size(), 2u);
    for (const auto& r : w.rows) EXPECT_EQ(r.supplier, "***") << r.barcode.toStdString();
    for (int i = 1; i <= 2; ++i) {  // no packs: no contents of one pack
        const ListItem& it = w.ListOrdine->model().item(i);
        if (it.SubItems(6) == "C1") EXPECT_EQ(it.SubItems(1) + "/" + it.SubItems(2) + "/" + it.SubItems(3), "0//6");
    }
    // A stored row whose fields hold no value: their cells stay empty, the supplier code as stored.
    DbPuntoCassa.exec("UPDATE OrdiniInviati SET NumColli = NULL, Qta = NULL, Prezzo = NULL, Costo = NULL, NumOrdineFornitore = NULL, "
                      "CodCliente = NULL WHERE NumOrdine = 57 AND BarCode = 'C1'");
    const QString log = platform::localPath(errorLogFile());
    const qsizetype logged = platform::fileExists(errorLogFile()) ? platform::readText(log).size() : 0;
    w.ListOrdiniSalvati->model().select(1);
    w.ListOrdiniSalvati_Click();
    EXPECT_EQ(platform::readText(log).mid(logged).count("file lista ord"), 6) << "each field without a value logged";
    ASSERT_EQ(w.rows.size(), 2u);
    for (int i = 1; i <= 2; ++i) {
        const ListItem& it = w.ListOrdine->model().item(i);
        QStringList cells;
        for (int k : {1, 2, 3, 11, 12, 14, 18, 19}) cells << it.SubItems(k);
        if (it.SubItems(6) == "C1") EXPECT_EQ(cells, QStringList({"", "", "", "", "x", "", "", ""}));
        else EXPECT_EQ(it.SubItems(12), "");  // an empty CodFornitore
    }
    DbPuntoCassa.exec("UPDATE OrdiniInviati SET NumColli = 3, Qta = 6, Prezzo = 1, Costo = 1, NumOrdineFornitore = 0, CodCliente = 9 "
                      "WHERE NumOrdine = 57 AND BarCode = 'C1'");
    printed.clear();
    setPreviewPresenter([&](PreviewModel& p) { printed.push_back(p); });
    w.CmdStampa_Click();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[1].ListaAnteprimaStampa.item(1).SubItems(7), "***");
    // A failure while printing is told with Abort, Retry and Ignore: Retry runs the step again,
    // Abort ends the print, Ignore goes on with the next step (which finds no order header).
    DbPuntoCassa.exec("ALTER TABLE ListaOrdini RENAME TO ListaOrdiniAltrove");
    printed.clear();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // Termina
        w.CmdStampa_Click();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione! "));
        EXPECT_EQ(script.shown()[1].texts["LblTitolo"], script.shown()[0].texts["LblTitolo"]);
    }
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Ignora
        script.expect("FrmNewMsgBox").click(kNotice);
        w.CmdStampa_Click();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "L'ordine cliente non è stato Selezionato o non trovato in archivio");
    }
    EXPECT_EQ(printed.size(), 2u);  // the logistics print of each try only
    DbPuntoCassa.exec("ALTER TABLE ListaOrdiniAltrove RENAME TO ListaOrdini");
    setPreviewPresenter({});
    EXPECT_TRUE(w.ListProdotti->isEnabled());
}

// The service account loads the rows into stock. Saved again on a later day with a new quantity,
// the stock takes the change only and the row's movement takes the new quantity, still dated the
// day the goods came in.
TEST(OrderWindow800, ServiceAccountLoadKeepsItsDayWhenSavedAgain) {
    Window800Site site;
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, Quantità, Costo, UnitaMisura) VALUES ('A1', 'ACQUA', 0, 3, 1, 'Pz')");
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    pick(w, "A1");
    confirm(w, "2", "3");
    w.CmdSalvaOrdine_Click();
    w.OpCausaleOrdine[1]->setChecked(true);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);  // Ordine Salvato correttamente!
        w.CmdConfOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    const auto movement = [] {
        QSqlQuery q = DbPuntoCassa.query("SELECT DataCarico, OraCarico, DataDocumento, Quantità, Giacenza, COUNT(*) OVER () FROM MovimentiCarico "
                                         "WHERE TipoDocumento = 'Ordine' AND Causale = 'Assistenza' AND CodBarre = 'A1'");
        EXPECT_TRUE(q.next());
        return QStringList{q.value(0).toDateTime().date().toString(Qt::ISODate), q.value(1).toString(),
                           q.value(2).toDateTime().date().toString(Qt::ISODate), q.value(3).toString(), q.value(4).toString(),
                           q.value(5).toString()};
    };
    EXPECT_EQ(movement(), QStringList({"2024-11-03", "10:30:00", "2024-11-03", "6", "9", "1"}));
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = 'A1'").toDouble(), 9);

    site.clock().set(QDateTime(QDate(2024, 11, 5), QTime(9, 15)));
    w.CaricaOrdini();
    w.ListOrdiniSalvati->model().select(1);
    w.ListOrdiniSalvati_Click();
    ASSERT_EQ(w.rows.size(), 1u);
    w.ListOrdine->model().select(1);
    w.ListOrdine_DblClick();
    w.TxtQtaModifica->setText("8");  // the row's quantity 6 made 8
    w.CmdConfModifica_Click();
    w.CmdSalvaOrdine_Click();
    w.OpCausaleOrdine[1]->setChecked(true);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);     // Ordine già esistente, Vuoi sovrascrivere ?
        script.expect("FrmNewMsgBox").click(kNotice);  // Ordine Salvato correttamente!
        w.CmdConfOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(movement(), QStringList({"2024-11-03", "10:30:00", "2024-11-03", "8", "11", "1"}));
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = 'A1'").toDouble(), 11);
    EXPECT_EQ(site.count("OrdiniInviati", "NumOrdine = 57 AND Qta = 8 AND Prezzo = 0"), 1);
}

// The logistics print reads its quantity line from the pieces label: an order without pieces
// prints 0 there, not the pieces of the order the window held before. Its two totals, kept as
// each preview keeps its settings, leave the customer order's totals all shown.
TEST(OrderWindow800, LogisticsPrintReadsThisOrdersPieces) {
    Window800Site site;
    auto& w = form<Window>();
    const auto save = [&](const QString& barcode, const QString& content) {
        chooseCustomer(w, "Bar Centrale");
        pick(w, barcode);
        confirm(w, "1", content);
        w.CmdSalvaOrdine_Click();
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.CmdConfOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    };
    save("A1", "12");  // order 57: 12 pieces
    save("L1", "2");   // order 58: 2 kilograms
    w.CaricaOrdini();
    w.ListOrdiniSalvati->model().select(rowOf(w.ListOrdiniSalvati->model(), "58", 0));
    w.ListOrdiniSalvati_Click();
    std::vector<PreviewModel> printed;
    setPreviewPresenter([&](PreviewModel& p) {
        printed.push_back(p);
        p.Salvaimpostazionistampa();  // as printing it or looking at its pages does
    });
    w.CmdStampa_Click();
    w.CmdStampa_Click();
    setPreviewPresenter({});
    ASSERT_EQ(printed.size(), 4u);
    const auto shown = [&](size_t k) {
        QStringList totals;
        for (const auto& t : printed[k].totali)
            if (t.visible && !t.caption.isEmpty()) totals << t.caption;
        return totals;
    };
    EXPECT_EQ(shown(0), QStringList({"Totale Ordine: 16,00", "Qtà Totale: Totale Pezzi: 0"}));
    EXPECT_EQ(shown(3), QStringList({"Totale Euro: 16,00", "Totale Colli: 1", "Totale Kg: 2", "Colli: 1"}));
    EXPECT_TRUE(w.LblTotalePz->isHidden());
    EXPECT_EQ(w.LblTotaleKg->text(), "Totale Kg: 2");
}

// The logistics print heads "Ordine Logista" with today's date; the customer order print closes
// each supplier group with its unit rows, and with a packages row only where two units or more met.
TEST(OrderWindow800, SupplierGroupsCloseWithTheirPartialTotals) {
    Window800Site site;
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    pick(w, "A1");
    confirm(w, "2", "3");  // Acme: 6 pieces in 2 packs
    pick(w, "L1");
    confirm(w, "1", "2,5");  // Acme: 2,5 kilograms in 1 pack
    pick(w, "C1");
    confirm(w, "1", "4");  // Beta: 4 pieces in 1 pack
    w.CmdSalvaOrdine_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.CmdConfOrdine_Click();
    }
    w.CaricaOrdini();
    w.ListOrdiniSalvati->model().select(rowOf(w.ListOrdiniSalvati->model(), "57", 0));
    w.ListOrdiniSalvati_Click();
    ASSERT_EQ(w.rows.size(), 3u);
    std::vector<PreviewModel> printed;
    setPreviewPresenter([&](PreviewModel& p) { printed.push_back(p); });
    w.CmdStampa_Click();
    setPreviewPresenter({});
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].TxtTitolo1, "Ordine Logista");
    EXPECT_EQ(printed[0].TxtTitolo2, "Del: 03/11/2024");
    const ListModel& lines = printed[1].ListaAnteprimaStampa;
    QStringList seen;
    for (int i = 1; i <= lines.count(); ++i) {
        const ListItem& it = lines.item(i);
        if (!it.Text.isEmpty()) {
            seen << it.SubItems(7);
            continue;
        }
        seen << it.SubItems(1) + "|" + it.SubItems(2) + "|" + it.SubItems(3) + "|" + it.SubItems(4) + "|" + it.SubItems(5);
    }
    EXPECT_EQ(seen, (QStringList{"Acme", "Acme", "------------    Totale Pz |2||6|Pz", "------------    Totale Kg |1||2,5|Kg",
                                 "------------    Totale Colli |3|||", "Beta", "------------    Totale Pz |1||4|Pz"}));
}

// The print sorts the rows by supplier by exchanging them in place: a later row of a smaller
// supplier takes the first row's place, so two rows of one supplier can come out the other way
// round; the window keeps the printed order.
TEST(OrderWindow800, PrintSortsTheRowsByExchangingThem) {
    Window800Site site;
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    for (const char* barcode : {"A1", "L1", "C1"}) {
        pick(w, barcode);
        confirm(w, "1", "1");
    }
    w.CmdSalvaOrdine_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.CmdConfOrdine_Click();
    }
    w.CaricaOrdini();
    w.ListOrdiniSalvati->model().select(rowOf(w.ListOrdiniSalvati->model(), "57", 0));
    w.ListOrdiniSalvati_Click();
    ASSERT_EQ(w.rows.size(), 3u);
    const char* suppliers[] = {"Beta", "Beta", "Alfa"};
    QStringList before;
    for (size_t i = 0; i < 3; ++i) {
        w.rows[i].supplier = suppliers[i];
        before << w.rows[i].barcode;
    }
    std::vector<PreviewModel> printed;
    setPreviewPresenter([&](PreviewModel& p) { printed.push_back(p); });
    w.CmdStampa_Click();
    setPreviewPresenter({});
    ASSERT_EQ(printed.size(), 2u);
    QStringList after;
    for (const auto& r : w.rows) after << r.barcode;
    EXPECT_EQ(after, (QStringList{before[2], before[1], before[0]}));
    QStringList printedRows;
    const ListModel& lines = printed[1].ListaAnteprimaStampa;
    for (int i = 1; i <= lines.count(); ++i)
        if (!lines.item(i).Text.isEmpty()) printedRows << lines.item(i).SubItems(7);
    EXPECT_EQ(printedRows, (QStringList{"Alfa", "Beta", "Beta"}));
}

TEST(OrderWindow800, NoteRowsBecomeAnOrderOfTheirOwn) {
    Window800Site site;
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    pick(w, "A1");
    confirm(w, "1", "2");
    pick(w, "C1");
    w.CkAppunti->setChecked(true);
    w.TxtMatricola->setText("SN-7");  // set aside with its serial number, which the notes order keeps
    confirm(w, "1", "4");
    ASSERT_EQ(w.rows.size(), 2u);
    EXPECT_EQ(w.ListOrdine->model().item(2).ForeColor, WinColor(255));
    w.CmdSalvaOrdine_Click();
    EXPECT_EQ(w.rows.size(), 1u);  // the note row set aside
    // Cancelled: the note row comes back.
    w.CmdannullaOrdine_Click();
    EXPECT_EQ(w.rows.size(), 2u);
    // No customer by the time of "Conferma": refused, unlocked, the note row back in the order.
    w.CmdSalvaOrdine_Click();
    w.CmbClienti->setCurrentText("Seleziona Cliente con freccia -->");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.CmdConfOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(w.rows.size(), 2u);
    EXPECT_TRUE(w.CmdSalvaOrdine->isEnabled());
    w.CmbClienti->setCurrentText("Bar Centrale");
    // A failed save keeps both rows, the note row included.
    DbPuntoCassa.exec("CREATE TRIGGER fail AFTER INSERT ON OrdiniInviati BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    w.CmdSalvaOrdine_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);  // Termina
        w.CmdConfOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(w.rows.size(), 2u);
    EXPECT_TRUE(w.rows[1].notes);
    EXPECT_EQ(site.count("ListaOrdini"), 0);
    DbPuntoCassa.exec("DROP TRIGGER fail");
    w.CmdSalvaOrdine_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);  // the order saved; the notes order asked for next
        w.CmdConfOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_FALSE(w.FrSalvaOrdine->isHidden());
    EXPECT_EQ(w.CmbClienti->currentText(), "Appunti");
    ASSERT_EQ(w.rows.size(), 1u);
    // The notes pass: the order itself is saved, so the window is unlocked and holds no changes.
    EXPECT_EQ(w.FrSalvaOrdine->title(), "Conferma dell'ordine Appuntato");
    EXPECT_TRUE(w.CmdSalvaOrdine->isEnabled());
    EXPECT_TRUE(w.ListOrdine->isEnabled());
    EXPECT_FALSE(w.OrdineModificato);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.CmdConfOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(site.count("ListaOrdini"), 2);
    EXPECT_EQ(site.count("OrdiniInviati", "NumOrdine = 57 AND BarCode = 'A1'"), 1);
    EXPECT_EQ(site.count("ListaOrdini", "NumOrdine = 58 AND Stato = 'Appunti' AND CodCliente = 9"), 1);
    EXPECT_EQ(site.count("OrdiniInviati", "NumOrdine = 58 AND BarCode = 'C1' AND Stato = 'Appunti'"), 1);
    EXPECT_EQ(site.count("OrdiniInviati", "NumOrdine = 58 AND Matricola = 'SN-7'"), 1);
    EXPECT_TRUE(w.rows.empty());
    EXPECT_TRUE(w.FrSalvaOrdine->isHidden());
    EXPECT_TRUE(w.CmdSalvaOrdine->isEnabled());
}

// "Salva" refuses an empty order and an order without a customer before anything is locked or
// shown; an order made only of note rows is saved at once as a notes order of its own customer.
TEST(OrderWindow800, SaveRefusalsAndAnOrderOfNoteRowsOnly) {
    Window800Site site;
    auto& w = form<Window>();
    const auto refused = [&](const char* message) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.CmdSalvaOrdine_Click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], message);
        EXPECT_TRUE(w.FrSalvaOrdine->isHidden());
        EXPECT_TRUE(w.CmdSalvaOrdine->isEnabled());
        EXPECT_TRUE(w.ListOrdine->isEnabled());
    };
    refused("Nessun ordine inserito.    Salvataggio interrotto");
    chooseCustomer(w, "Bar Centrale");
    pick(w, "C1");
    w.CkAppunti->setChecked(true);
    confirm(w, "1", "4");
    ASSERT_EQ(w.rows.size(), 1u);
    w.CmbClienti->setCurrentText("Seleziona Cliente con freccia -->");
    refused("Inserire il nome Cliente.    Salvataggio interrotto");
    w.CmbClienti->setCurrentText("");
    refused("Inserire il nome Cliente.    Salvataggio interrotto");
    EXPECT_EQ(w.rows.size(), 1u) << "a refused save keeps the note row";
    chooseCustomer(w, "Bar Centrale");
    w.CmdSalvaOrdine_Click();
    EXPECT_FALSE(w.FrSalvaOrdine->isHidden());
    EXPECT_TRUE(w.rows.empty());
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.CmdConfOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(site.count("ListaOrdini"), 1);
    EXPECT_EQ(site.count("ListaOrdini", "Stato = 'Appunti' AND CodCliente = 9"), 1);
    EXPECT_EQ(site.count("OrdiniInviati", "BarCode = 'C1' AND Stato = 'Appunti'"), 1);
    EXPECT_TRUE(w.FrSalvaOrdine->isHidden());
    EXPECT_TRUE(w.CmdSalvaOrdine->isEnabled());
}

// "Pulisci" drops the order on screen: asked only when it has changes, and a cancel keeps it.
TEST(OrderWindow800, ClearingAsksOnlyForAnOrderWithChanges) {
    Window800Site site;
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    pick(w, "A1");
    confirm(w, "1", "6");
    ASSERT_EQ(w.rows.size(), 1u);
    ASSERT_TRUE(w.OrdineModificato);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNo);
        w.CmdPulisciLista_Click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Attenzione! Stai prendendo un ordine, vuoi cancellarlo?");
    }
    EXPECT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.CmbClienti->currentText(), "Bar Centrale");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        w.CmdPulisciLista_Click();
    }
    EXPECT_TRUE(w.rows.empty());
    EXPECT_EQ(w.ListOrdine->model().count(), 0);
    EXPECT_EQ(w.CmbClienti->currentText(), "Seleziona Cliente con freccia -->");
    EXPECT_TRUE(w.CmbClienti->isEnabled());
    EXPECT_EQ(w.ClienteOrdine, w.CmbClienti->currentText());
    EXPECT_EQ(w.StatoOrdine, "NEW");
    EXPECT_EQ(w.NumOrdineAperto, 0);
    EXPECT_FALSE(w.OrdineModificato);
    EXPECT_EQ(w.caption().toStdString(), ("Gestione Ordini" + QString(40, ' ') + "ORDINE NUOVO").toStdString());
    ModalScript quiet;  // nothing changed since: nothing asked
    w.CmdPulisciLista_Click();
    EXPECT_TRUE(quiet.shown().isEmpty());
}

TEST(OrderWindow800, OffersAskBeforeReplacingAndRowsDelete) {
    Window800Site site;
    DbStoricoCassa.exec("INSERT INTO ListaOfferte (IdOfferta, DataOfferta, CodCliente) VALUES (7, '2024-11-01 00:00:00', 10)");
    DbStoricoCassa.exec("INSERT INTO ListaProdottiOfferta (IdOfferta, CodBarreProdotto, Quantità, TotaleProdotto) VALUES "
                        "(7, 'A1', 2, 3), (7, 'C1', 1, 2), (7, 'L1', 1, 8)");
    auto& w = form<Window>();
    // The offer's date in the station's short date form.
    EXPECT_EQ(w.ListOfferteSalvate->model().item(1).SubItems(1), "01/11/2024");
    chooseCustomer(w, "Bar Centrale");
    for (int i = 0; i < 5; ++i) {
        pick(w, "A1");
        confirm(w, "1", "1");
    }
    w.ListOfferteSalvate->model().select(1);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNo);
        w.ListOfferteSalvate_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(w.rows.size(), 5u);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        w.ListOfferteSalvate_Click();
    }
    ASSERT_EQ(w.rows.size(), 3u);
    // The offer was Rossi's, but the order keeps the customer chosen for it; the offer's rows
    // carry no customer of their own ("0").
    EXPECT_EQ(w.CodClienteOrdine, std::optional<qint32>(9));
    EXPECT_EQ(w.CmbClienti->currentText(), "Bar Centrale");
    EXPECT_EQ(w.ListOrdine->model().item(1).SubItems(19), "0");
    EXPECT_EQ(w.ListOrdine->model().item(1).SubItems(20), "0");
    EXPECT_EQ(w.rows[0].grossTotal, Currency::fromText("3"));
    EXPECT_EQ(w.LblTotOrdine->text(), "13,00");

    // A new order's row goes at once; nothing is selected: said so.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.ListOrdine->model().select(0);
        w.CmdElimina_Click();
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Non è stata effettuata nessuna selezione");
    }
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        w.ListOrdine->model().select(1);
        w.CmdElimina_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(w.rows.size(), 2u);
}

// "Elimina" in a saved order asks again; a row sent to its supplier is cancelled and stays, one not
// yet in a supplier order leaves the list and the stored order; a stored row that cannot be
// deleted is told with Abort, Retry and Ignore: Retry runs the statement again, Ignore takes the
// row off the list (the stored row stays), Abort leaves it.
TEST(OrderWindow800, DeletingTheRowsOfASavedOrder) {
    Window800Site site;
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    for (int i = 0; i < 4; ++i) {
        pick(w, "A1");
        confirm(w, "1", "1");
    }
    ASSERT_EQ(w.rows.size(), 4u);
    const QString sent = parolaChiave("Inviato") + " da Magazzino";
    const struct {
        const char* description;
        QString state;
        qint32 supplierOrder;
    } saved[] = {{"SENT", sent, 125}, {"LOOSE", sent, 0}, {"ORDERED", parolaChiave("In Ordine"), 7}, {"STUCK", parolaChiave("In Ordine"), 0}};
    for (size_t i = 0; i < 4; ++i) {
        DbPuntoCassa.exec("INSERT INTO OrdiniInviati (ID, numordine, BarCode) VALUES (?, 57, 'A1')", {qint64(i + 1)});
        w.rows[i].description = saved[i].description;
        w.rows[i].state = saved[i].state;
        w.rows[i].supplierOrderNumber = saved[i].supplierOrder;
        w.rows[i].savedRowId = qint64(i + 1);
    }
    w.StatoOrdine = "MOD";
    w.CalcolaTotaleOrdine();
    const auto remove = [&](const QString& description, std::initializer_list<const char*> answers) {
        ModalScript script;
        for (const char* a : answers) script.expect("FrmNewMsgBox").click(a);
        w.OrdineModificato = false;
        w.ListOrdine->model().select(rowOf(w.ListOrdine->model(), description, 0));
        w.CmdElimina_Click();
        EXPECT_EQ(script.pending(), 0) << description.toStdString();
        EXPECT_TRUE(w.OrdineModificato) << description.toStdString();
        return script.shown();
    };
    const auto stored = [](int id) { return Window800Site::count("OrdiniInviati", QString("ID = %1").arg(id)); };

    // No to the second question: the row stays as it was, the order counts as changed.
    const auto asked = remove("SENT", {kYes, kNo});
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].texts["LblTitolo"], "Attenzione. Ordine Già Salvato! Bisogna salvarlo di nuovo ed inviare al Fornitore la rettifica se si "
                                          "cancella il movimento!  Sicuro di voler eliminare: SENT?");
    EXPECT_EQ(w.rows[0].state, sent);
    remove("SENT", {kYes, kYes});
    EXPECT_EQ(w.rows[0].state, parolaChiave("Stornato Da Magazzino"));
    EXPECT_EQ(w.ListOrdine->model().item(1).SubItems(17), "Si");
    EXPECT_EQ(stored(1), 1);
    remove("LOOSE", {kYes, kYes});
    EXPECT_EQ(rowOf(w.ListOrdine->model(), "LOOSE", 0), 0);
    EXPECT_EQ(stored(2), 0);
    remove("ORDERED", {kYes, kYes});
    EXPECT_EQ(w.rows[1].state, parolaChiave("In Ordine"));
    EXPECT_FALSE(w.rows[1].changed);

    DbPuntoCassa.exec("ALTER TABLE OrdiniInviati RENAME TO OrdiniInviatiAltrove");
    const auto failed = remove("STUCK", {kYes, kYes, "cmdAnnulla"});  // Termina
    ASSERT_EQ(failed.size(), 3u);
    EXPECT_TRUE(failed[2].texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione! "));
    EXPECT_NE(rowOf(w.ListOrdine->model(), "STUCK", 0), 0);
    remove("STUCK", {kYes, kYes, "CmdRiprova", "CmdOk"});  // Riprova, then Ignora
    EXPECT_EQ(rowOf(w.ListOrdine->model(), "STUCK", 0), 0);
    DbPuntoCassa.exec("ALTER TABLE OrdiniInviatiAltrove RENAME TO OrdiniInviati");
    EXPECT_EQ(stored(4), 1);
    EXPECT_EQ(w.rows.size(), 2u);
}

// A row ordered from its supplier reaches the supplier as the supplier order window's row of the
// same item does: listed for sending under the item's supplier, and bought at its cost with VAT
// (the customer's sale amount stays the customer's), in the sending and in the goods receipt.
TEST(OrderWindow800, RowsOrderedFromTheSupplierArePricedAtTheirCost) {
    Window800Site site;
    const int a1 = cercacampoprodotti("A1", 0);
    RecordProdottoRam water = ProdottiRam()[a1];
    water.AliquotaIva = 22;  // sold at 1,50, bought at 1,00
    ProdottiRam().replace(a1, water);
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    pick(w, "A1");
    confirm(w, "1", "10");
    w.CmdSalvaOrdine_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.CmdConfOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    ASSERT_EQ(site.count("OrdiniInviati", "NumOrdine = 57 AND Prezzo = 15"), 1);  // the customer's amount, as taken
    // The same item as the supplier order window saves it: Acme's, 10 at 1,00 and 22 %.
    supplierorders::OrderRow bought;
    bought.barcode = "A1";
    bought.quantity = 10;
    bought.netUnitCost = Currency::fromText("1");
    bought.vatRate = "22";
    bought.unit = "Pz";
    bought.supplier = "Acme";
    bought.orderSupplierCode = 1;
    bought.state = parolaChiave("In Ordine");
    supplierorders::recomputeRow(bought);
    std::vector<supplierorders::OrderRow> rows{bought};
    supplierorders::OrderHeader h;
    h.supplierCode = 1;
    h.sendDate = QDate(2024, 11, 3);
    EXPECT_EQ(supplierorders::saveOrder(h, rows).number, 58);

    ListModel waiting;
    ordersending::defineWaitingSupplierColumns(waiting);
    ordersending::loadWaitingSuppliers(waiting);
    ASSERT_EQ(waiting.count(), 1);
    EXPECT_EQ(waiting.item(1).Text + " " + waiting.item(1).SubItems(1) + " " + waiting.item(1).SubItems(3), "1 Acme -57-58-");

    const ordersending::SupplierOrder order = ordersending::buildOrder("1", {"57", "58"});
    ASSERT_EQ(order.original.size(), 2u);
    for (const ordersending::OrderLine& l : order.original) {
        SCOPED_TRACE(l.customerOrder);
        EXPECT_EQ(l.unitPrice.value_or(Currency()).toText().toStdString(), "1");
        EXPECT_EQ(l.amount.toText().toStdString(), "12.2");
    }
    EXPECT_EQ(ordersending::orderTotals(order.lines).amount.toText().toStdString(), "24.4");

    const std::vector<goodsreceipt::LoadRow> received = goodsreceipt::supplierOrderRows(1, goodsreceipt::RowContext{});
    ASSERT_EQ(received.size(), 2u);
    for (const goodsreceipt::LoadRow& r : received) {
        SCOPED_TRACE(r.customerName.toStdString());
        EXPECT_EQ(r.netTotal.toText().toStdString(), "10");
        EXPECT_EQ(r.grossTotal.rounded(2).toText().toStdString(), "12.2");
        EXPECT_EQ(r.vatRate.toStdString(), "22");
    }
}

}  // namespace

// The stock list in its designed widths: a price reads whole beside the tick that picks its
// product, and the stock figure stands in view beside the description.
TEST(OrderWindow800, TheStockListsPriceAndStockInView) {
    Window800Site site;
    Window800Site::product("V1", "VINO ROSSO DELLA CASA IN CARAFFA DA UN LITRO", "Pz", "Acme", 1, "112.5", 120, 0, "VARI");
    auto& w = form<Window>();
    w.Show();
    ListView* list = w.ListProdotti;
    const QHeaderView* h = list->header();
    const int tick = list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list);
    int widest = 0;
    for (const ListItem& row : list->model().items()) widest = std::max(widest, list->fontMetrics().horizontalAdvance(row.cell(0)));
    ASSERT_GT(widest, 0);
    EXPECT_GE(h->sectionSize(0), tick + widest + 8) << "a price beside its tick";
    EXPECT_LE(h->sectionViewportPosition(2) + h->sectionSize(2), list->viewport()->width()) << "the stock figure in view";
    w.Unload();
}

// On an English station the point is the decimal mark: 2 packages of 1.5 are 3, in the frame's
// total and in the order row, and "1,5" typed the Italian way reads the same.
TEST(OrderWindow800, EnglishStationReadsThePointAsTheDecimalMark) {
    Window800Site site;
    site.useEnglish({});
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    pick(w, "A1");
    ASSERT_FALSE(w.FrQtaColli->isHidden());
    w.TxtColliManuale->setText("2");
    w.TxtContenutoManuale->setText("1.5");
    w.TxtContenutoManuale_Change();
    EXPECT_EQ(w.LblTotManuale->text().toStdString(), "3");
    w.TxtContenutoManuale->setText("0,25");
    w.TxtContenutoManuale_Change();
    EXPECT_EQ(w.LblTotManuale->text().toStdString(), "0.5");
    confirm(w, "2", "1.5");
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.ListOrdine->model().item(1).SubItems(3).toStdString(), "3");
    w.Unload();
}

// A customer order saved by this window is offered on the small layout's goods receipt and taken
// into a load as it was saved: its rows with their packages and quantities, the order's customer,
// its number and each row's key, by which the load's save marks the order rows it received; the
// order reopened here then shows them received.
TEST(OrderWindow800, SavedOrderIsTakenIntoASmallLayoutLoad) {
    Window800Site site;
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, Quantità, Costo) VALUES ('A1', 'ACQUA', 0, 3, 1), ('C1', 'CARTA FORNO', 0, 10, 1)");
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    pick(w, "A1");
    confirm(w, "1", "2.5");
    pick(w, "C1");
    confirm(w, "3", "2");
    w.CmdSalvaOrdine_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);  // Ordine Salvato correttamente!
        w.CmdConfOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    w.Unload();

    // The goods arrive on a delivery note of Acme; the load takes the whole customer order.
    auto& load = form<OrdiniCarico800x600>();
    load.Load();
    load.CmdCaricaOrdine_Click();
    load.OptBollaFattura[0]->setChecked(true);
    load.OptBollaFattura_Click(0);
    load.CboFornitore->setCurrentText("Acme");
    load.TxtNumDocumento->setText("B-3");
    load.CmbCausaleCarico->addItem("Carico");
    load.CmbCausaleCarico->setCurrentText("Carico");
    load.CmdConfermaDoc_Click();
    ASSERT_TRUE(load.loadInProgress());
    const int order = rowOf(load.ListaOrdini->model(), "57", 0);
    ASSERT_GT(order, 0) << "the saved order is offered";
    EXPECT_EQ(load.ListaOrdini->model().item(order).SubItems(1), "Bar Centrale");
    load.ListaOrdini->model().select(order);
    load.ListaOrdini_Click();
    ASSERT_EQ(load.rows.size(), 2u);
    for (const goodsreceipt::LoadRow& r : load.rows) {
        SCOPED_TRACE(r.barcode.toStdString());
        EXPECT_EQ(r.customerCode, 9);
        EXPECT_EQ(r.customerOrder, 57);
        EXPECT_EQ(r.orderRowId, DbPuntoCassa.scalar("SELECT ID FROM OrdiniInviati WHERE NumOrdine = 57 AND BarCode = ?", {r.barcode}).toLongLong());
    }
    const auto c1 = std::find_if(load.rows.begin(), load.rows.end(), [](const auto& r) { return r.barcode == "C1"; });
    ASSERT_NE(c1, load.rows.end());
    EXPECT_EQ(c1->packages, "3");
    EXPECT_DOUBLE_EQ(c1->quantity, 6);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);     // Sei sicuro di voler Registrare il Carico in Magazzino ?
        script.expect("FrmNewMsgBox").click(kNotice);  // the outcome
        load.CmdCaricaOrdine_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(site.count("MovimentiCarico", "CodCliente = 9 AND NumDocumento = 'B-3'"), 2);
    EXPECT_DOUBLE_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = 'C1'").toDouble(), 16);
    load.Unload();

    // Reopened on the order window, each row reads as received.
    auto& again = form<Window>();
    const int saved = rowOf(again.ListOrdiniSalvati->model(), "57", 0);
    ASSERT_GT(saved, 0);
    again.ListOrdiniSalvati->model().select(saved);
    again.ListOrdiniSalvati_Click();
    ASSERT_EQ(again.rows.size(), 2u);
    for (const auto& r : again.rows) EXPECT_EQ(r.state, parolaChiave("Carico")) << r.barcode.toStdString();
}

// A quantity typed with either mark reads the same figure on an Italian and on an English station,
// in the quantity frame and in the row change, and the saved order stores and shows that figure.
TEST(OrderWindow800, EitherDecimalMarkIsTheSameFigureInBothLanguages) {
    struct Case {
        bool english;
        const char *content, *changed, *shown;
    } cases[] = {{false, "1.5", "0.25", "0,25"}, {false, "1,5", "0,25", "0,25"},
                 {true, "1.5", "0.25", "0.25"},  {true, "1,5", "0,25", "0.25"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.english ? "English " : "Italian ") + c.content + " / " + c.changed);
        Window800Site site;
        if (c.english) site.useEnglish({});
        auto& w = form<Window>();
        chooseCustomer(w, "Bar Centrale");
        pick(w, "A1");
        confirm(w, "2", c.content);
        ASSERT_EQ(w.rows.size(), 1u);
        EXPECT_DOUBLE_EQ(w.rows[0].perPack, 1.5);
        EXPECT_DOUBLE_EQ(w.rows[0].quantity, 3);
        pick(w, "G1");
        confirm(w, "1", c.content);
        ASSERT_EQ(w.rows.size(), 2u);
        w.ListOrdine->model().select(2);
        w.ListOrdine_DblClick();
        w.TxtQtaModifica->setText(c.changed);
        w.CmdConfModifica_Click();
        EXPECT_DOUBLE_EQ(w.rows[1].quantity, 0.25);
        w.CmdSalvaOrdine_Click();
        {
            ModalScript script;
            script.expect("FrmNewMsgBox").click(kNotice);  // saved
            w.CmdConfOrdine_Click();
            EXPECT_EQ(script.pending(), 0);
        }
        EXPECT_EQ(site.count("OrdiniInviati", "NumOrdine = 57 AND BarCode = 'A1' AND NumColli = 2 AND Qta = 3"), 1);
        EXPECT_EQ(site.count("OrdiniInviati", "NumOrdine = 57 AND BarCode = 'G1' AND NumColli = 1 AND Qta = 0.25"), 1);
        w.ListOrdiniSalvati->model().select(rowOf(w.ListOrdiniSalvati->model(), "57", 0));
        w.ListOrdiniSalvati_Click();
        const ListModel& m = w.ListOrdine->model();
        ASSERT_EQ(m.count(), 2);
        const int grain = rowOf(m, "G1", 6);
        ASSERT_GT(grain, 0);
        EXPECT_EQ(m.item(grain).SubItems(2).toStdString(), c.shown);
        EXPECT_EQ(m.item(grain).SubItems(3).toStdString(), c.shown);
        w.OrdineModificato = false;
        w.Unload();
    }
}

// A row the reorder lists make keeps the product's cost to its last digit, as a row picked through
// the quantity frame does: the saved order hands that cost to the goods receipt.
TEST(OrderWindow800, ReorderRowsKeepTheProductsWholeCost) {
    Window800Site site;
    for (const char* code : {"A1", "T1"}) {
        const int i = cercacampoprodotti(QString(code), 0);
        const RecordProdottoRam& p = ProdottiRam()[i];
        ProdottiRam().setStock(i, p.Quantita, p.QuantitaConOrdini, Currency::fromText("0.125"));
    }
    bookBarcodeSale(QDateTime(QDate(2024, 11, 1), QTime(8, 0)), 1, "A1", "2", "3");
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    w.SSTab1->setCurrentIndex(3);
    w.CmdInsProdVenduti_Click();
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].netUnitCost, Currency::fromText("0.125"));
    w.OrdineModificato = false;
    w.CmdInsSottoScorta_Click();
    ASSERT_EQ(w.rows.size(), 2u);
    for (const auto& r : w.rows) EXPECT_EQ(r.netUnitCost, Currency::fromText("0.125")) << r.barcode.toStdString();
    w.CmdSalvaOrdine_Click();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);  // saved
        w.CmdConfOrdine_Click();
    }
    EXPECT_EQ(site.count("OrdiniInviati", "NumOrdine = 57 AND Costo = 0.125"), 2);
    w.ListOrdiniSalvati->model().select(rowOf(w.ListOrdiniSalvati->model(), "57", 0));
    w.ListOrdiniSalvati_Click();
    ASSERT_EQ(w.rows.size(), 2u);
    for (const auto& r : w.rows) EXPECT_EQ(r.netUnitCost, Currency::fromText("0.125")) << "reopened " << r.barcode.toStdString();
    w.OrdineModificato = false;
}

// Many sold codes no longer on file: the message names the first ten and counts the others, so
// that it stays whole in its box.
TEST(OrderWindow800, ManyCodesLeftOutAreCountedInTheMessage) {
    Window800Site site;
    for (int i = 1; i <= 12; ++i)
        bookBarcodeSale(QDateTime(QDate(2024, 11, 1), QTime(8, 0)), i, QString("GONE%1").arg(i, 2, 10, QChar('0')), QString::number(13 - i), "1");
    DbBar.exec("DELETE FROM Prodotti");  // taken off the shop's file since
    auto& w = form<Window>();
    w.SSTab1->setCurrentIndex(3);
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kNotice);
    w.CmdInsProdVenduti_Click();
    EXPECT_EQ(script.shown().value(0).texts["LblTitolo"],
              "Righe non inserite, prodotto non più in archivio: GONE01, GONE02, GONE03, GONE04, GONE05, GONE06, GONE07, GONE08, GONE09, "
              "GONE10 … (+2)");
}

// The order's totals by unit are the same figures on an Italian and an English station: a unit
// stored as the program's word ("Gr", "Lt", "Pz") counts as its kind in either language.
TEST(OrderWindow800, TotalsByUnitAreTheSameInBothLanguages) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Italian");
        Window800Site site;
        if (english) {
            site.useEnglish({{"GR", "G"}, {"LT", "L"}, {"KG", "KG"}, {"Pz", "Pcs"}});
            parolechiavetradotte(Traduci);
            ASSERT_EQ(parolaChiave("GR").toStdString(), "G");  // the station's word for grams
        }
        auto& w = form<Window>();
        for (const auto& [unit, quantity] : std::initializer_list<std::pair<const char*, double>>{{"Gr", 1500}, {"Lt", 2}, {"Kg", 3}, {"Pz", 4}}) {
            Window::EntryRow r;
            r.unit = unit;
            r.packs = 1;
            r.quantity = quantity;
            r.state = parolaChiave("In Ordine");
            w.rows.push_back(r);
        }
        w.CalcolaTotaleOrdine();
        EXPECT_DOUBLE_EQ(w.totals.kilograms, 4.5);
        EXPECT_DOUBLE_EQ(w.totals.litres, 2);
        EXPECT_DOUBLE_EQ(w.totals.pieces, 4);
        // The below-minimum rows store the program's word for pieces, as the products do.
        w.CmdInsSottoScorta_Click();
        ASSERT_FALSE(w.rows.empty());
        EXPECT_EQ(w.rows[0].unit.toStdString(), "Pz");
        w.OrdineModificato = false;
        w.Unload();
    }
}

// A supplier's list of packaging totals holds twenty types: each row of a type that finds no room
// is told, and a later row of a recorded type still adds up.
TEST(OrderWindow800, EveryRowOfAPackagingTypeWithNoRoomIsTold) {
    Window800Site site;
    auto& w = form<Window>();
    const auto row = [](const QString& type, double quantity) {
        Window::EntryRow r;
        r.supplier = "Acme";
        r.unit = "Pz";
        r.packs = 1;
        r.quantity = quantity;
        r.packagingType = type;
        r.state = parolaChiave("In Ordine");
        return r;
    };
    for (int k = 0; k < 22; ++k) w.rows.push_back(row(QString("T%1").arg(k), 1));
    w.rows.push_back(row("T3", 2));
    ModalScript script;
    for (int k = 0; k < 2; ++k) script.expect("FrmNewMsgBox").click(kNotice);
    w.CalcolaTotaleOrdine();
    EXPECT_EQ(script.pending(), 0) << seen(script);
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Attenzione. calcolo totali non compiuto!") << seen(script);
    ASSERT_EQ(w.ListTotaliFor.count(), 1);
    EXPECT_EQ(w.ListTotaliFor.item(1).SubItems(39), "T19");
    EXPECT_EQ(w.ListTotaliFor.item(1).SubItems(8), "3") << "T3's two rows";
    EXPECT_DOUBLE_EQ(w.totals.pieces, 24) << "the frame's totals count every row";
    w.rows.clear();
    w.OrdineModificato = false;
    w.Unload();
}

namespace {

// The large window leaves with its product list's description widened; the small one opens with
// its own design, keeps a width of its own, and leaves the large one's alone.
template <class Large, class Small, class Products>
void eachLayoutKeepsItsWidths(Products products, int smallPrice, int smallDescription) {
    // The larger window finds no customer of its own on this site and says so as it opens.
    ModalScript script;
    for (int i = 0; i < 2; ++i) script.expect("FrmNewMsgBox").click(kNotice).optional();
    station().layout1024 = true;
    Large* large = &form<Large>();
    ASSERT_EQ(products(*large).column(1).Width, 0) << "the large layout hides its price column";
    products(*large).column(2).Width = 5000;
    large->CmdEsci_Click();
    station().layout1024 = false;
    Small* small = &form<Small>();
    EXPECT_EQ(products(*small).column(1).Width, smallPrice) << "the price column shown";
    EXPECT_EQ(products(*small).column(2).Width, smallDescription);
    products(*small).column(2).Width = 3000;
    small->CmdEsci_Click();
    small = &form<Small>();
    EXPECT_EQ(products(*small).column(2).Width, 3000) << "its own width kept";
    small->CmdEsci_Click();
    station().layout1024 = true;
    large = &form<Large>();
    EXPECT_EQ(products(*large).column(2).Width, 5000) << "the other layout's untouched";
    large->CmdEsci_Click();
    station().layout1024 = false;
}

}  // namespace

// Each layout keeps its own list widths: after the 1024x768 window had run, the 800x600 one
// opened with the price column of its product list hidden (the larger window's is 0 wide).
TEST(OrderWindow800, EachLayoutKeepsItsOwnListWidths) {
    Window800Site site;
    {
        SCOPED_TRACE("supplier order");
        eachLayoutKeepsItsWidths<GestioneOrdini, GestioneOrdini800x600>([](auto& w) -> ListModel& { return w.ListProdotti->model(); },
                                                                        1150, 4800);
    }
    {
        SCOPED_TRACE("goods receipt");
        eachLayoutKeepsItsWidths<OrdiniCarico, OrdiniCarico800x600>([](auto& w) -> ListModel& { return w.LstProdotti->model(); }, 900,
                                                                    3300);
    }
}

// The window in front, its save frame open.
Window& windowWithTheSaveFrame() {
    auto& w = form<Window>();
    w.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    w.FrSalvaOrdine->show();
    return w;
}

// Leaving the order's note by Tab, a touch on another control or Enter goes on to "Conferma".
TEST(OrderWindow800, LeavingTheOrdersNoteGoesOnToConferma) {
    Window800Site site;
    auto& w = windowWithTheSaveFrame();
    ASSERT_TRUE(w.isActiveWindow());
    // (how the note is left)
    for (const char* way : {"tab", "touch elsewhere", "enter"}) {
        w.TxtNote->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w.TxtNote) << way;
        if (QLatin1String(way) == QLatin1String("tab")) QTest::keyClick(w.TxtNote, Qt::Key_Tab);
        else if (QLatin1String(way) == QLatin1String("enter")) QTest::keyClick(w.TxtNote, Qt::Key_Return);
        else w.DataConsegna->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), w.CmdConfOrdine) << way;
    }
}

// The save frame's dates lead on to the note: Enter on the sending date goes to the delivery
// date; Enter on the delivery date, or leaving it by a touch elsewhere, goes to the note.
TEST(OrderWindow800, TheSaveFramesDatesLeadOnToTheNote) {
    Window800Site site;
    auto& w = windowWithTheSaveFrame();
    ASSERT_TRUE(w.isActiveWindow());
    w.DataInvio->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(w.DataInvio, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.DataConsegna);
    for (const char* way : {"enter", "touch elsewhere"}) {
        w.DataConsegna->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w.DataConsegna) << way;
        if (QLatin1String(way) == QLatin1String("enter")) QTest::keyClick(w.DataConsegna, Qt::Key_Return);
        else w.DataInvio->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), w.TxtNote) << way;
    }
}

// "?" opens the order manual of the program folder; without it the window says so.
TEST(OrderWindow800, HelpKeyOpensTheOrderManual) {
    Window800Site site;
    auto& w = form<Window>();
    QStringList opened;
    setDocumentOpener([&](const QString& file) { opened << file; });
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.ImgHelp->click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Non trovato file help");
    }
    QDir().mkpath(site.path("Manuale"));
    site.writeFile("Manuale/GESTIONE_ORDINI.pdf", "%PDF");
    w.ImgHelp->click();
    setDocumentOpener(nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("Manuale/GESTIONE_ORDINI.pdf")) << opened[0].toStdString();
}

// One order of Bar Centrale taken and saved: the saved-orders list holds it.
Window& windowWithOneSavedOrder(Window800Site& site) {
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    pick(w, "A1");
    confirm(w, "1", "2");
    w.CmdSalvaOrdine_Click();
    ModalScript script;
    script.expect("FrmNewMsgBox").click(kNotice);  // Ordine Salvato correttamente!
    w.CmdConfOrdine_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(site.count("ListaOrdini"), 1);
    return w;
}

// A saved order whose deletion fails is offered Termina, Riprova and Ignora: Termina keeps it,
// Riprova deletes it once the cause is gone.
TEST(OrderWindow800, FailedOrderDeletionCanBeRetried) {
    Window800Site site;
    auto& w = windowWithOneSavedOrder(site);
    ASSERT_EQ(site.count("ListaOrdini"), 1);
    DbPuntoCassa.exec("CREATE TRIGGER fail BEFORE DELETE ON ListaOrdini BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const auto deleteSelected = [&](const char* answer, const ModalScript::Action& before = {}) {
        w.ListOrdiniSalvati->model().select(1);
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        script.expect("FrmNewMsgBox").click(kYes);
        auto& failure = script.expect("FrmNewMsgBox");
        if (before) failure.then(before);
        failure.click(answer);
        w.ListOrdiniSalvati_DblClick();
        EXPECT_EQ(script.pending(), 0);
        const ShownDialog box = script.shown().value(2);
        EXPECT_EQ(box.caption, "MESSAGGIO DI ERRORE");
        EXPECT_EQ(box.texts["CmdOk"], "Ignora");
        EXPECT_EQ(box.texts["CmdRiprova"], "Riprova");
        EXPECT_EQ(box.texts["cmdAnnulla"], "Termina");
    };
    deleteSelected(kNo);  // Termina
    EXPECT_EQ(site.count("ListaOrdini"), 1);
    EXPECT_EQ(w.ListOrdiniSalvati->model().count(), 1);
    deleteSelected(kNotice, [](Form&) { DbPuntoCassa.exec("DROP TRIGGER fail"); });  // Riprova
    EXPECT_EQ(site.count("ListaOrdini") + site.count("OrdiniInviati"), 0);
    EXPECT_EQ(w.ListOrdiniSalvati->model().count(), 0);
}

// A saved order is deleted from its list after two questions: "no" to either keeps it, a double
// click with no row chosen asks nothing; both answered deletes its head and rows for good (nothing
// in the history), the list reloaded and the order on screen cleared.
TEST(OrderWindow800, DeletingASavedOrderAsksTwiceAndKeepsNoCopy) {
    Window800Site site;
    auto& w = windowWithOneSavedOrder(site);
    const QString number = w.ListOrdiniSalvati->model().item(1).Text;
    {
        ModalScript script;
        w.ListOrdiniSalvati->model().select(0);
        const int logged = site.logLines().size();
        w.ListOrdiniSalvati_DblClick();
        EXPECT_TRUE(script.shown().isEmpty());
        EXPECT_EQ(site.logLines().size(), logged);
    }
    for (const std::vector<const char*>& answers : {std::vector<const char*>{kNo}, {kYes, kNo}, {kYes, kYes}}) {
        w.ListOrdiniSalvati->model().select(1);
        ModalScript script;
        for (const char* a : answers) script.expect("FrmNewMsgBox").click(a);
        w.ListOrdiniSalvati_DblClick();
        ASSERT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Vuoi eliminare l'ordine: " + number);
        EXPECT_EQ(script.shown()[0].caption, "Eliminazione dell 'ordine");
        if (answers.size() > 1) EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Sicuro di voler eliminare l'ordine: " + number);
        const bool deleted = answers.back() == kYes;
        EXPECT_EQ(site.count("ListaOrdini"), deleted ? 0 : 1);
        EXPECT_EQ(site.count("OrdiniInviati"), deleted ? 0 : 1);
        EXPECT_EQ(w.ListOrdiniSalvati->model().count(), deleted ? 0 : 1);
    }
    EXPECT_EQ(site.count("StoricoListaOrdini") + site.count("StoricoOrdiniInviati"), 0);
    EXPECT_TRUE(w.rows.empty());
}

// "Nuovo Ordine" opens its frame over the order, which keeps its rows; "Conferma" with a name the
// file does not hold puts it in the customer box, says so and keeps the order's customer. The
// serial picker closed without a choice keeps the serial typed. Leaving with unsaved rows asks,
// and "no" keeps the window as it was.
TEST(OrderWindow800, NewOrderFrameSerialPickerAndLeaving) {
    Window800Site site;
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    pick(w, "A1");
    w.TxtMatricola->setText("SN7");
    {
        ModalScript script;
        script.expect("FrmMatricole").then([](Form& f) { static_cast<FrmMatricole&>(f).CmdUscita_Click(); });
        w.CmdMatricola->click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(w.TxtMatricola->text(), "SN7");
    confirm(w, "1", "2");
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].serial, "SN7");

    w.CmdNuovoOrdine_Click();
    EXPECT_TRUE(w.FrNuovoOrdine->isVisibleTo(&w));
    w.CmdEsciNuovo->click();
    EXPECT_FALSE(w.FrNuovoOrdine->isVisibleTo(&w));
    w.CmdNuovoOrdine_Click();
    w.CmbClientiNuovoOrdine->setEditText("Mai visto");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);
        w.CmdConfNuovo->click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Cliente non identificato!");
    }
    EXPECT_FALSE(w.FrNuovoOrdine->isVisibleTo(&w));
    EXPECT_EQ(w.CmbClienti->currentText(), "Mai visto");
    EXPECT_EQ(w.CodClienteOrdine, std::optional<qint32>(9));
    EXPECT_EQ(w.rows.size(), 1u);

    QPointer<Window> open = &w;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNo);
        w.CmdEsci_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Sei sicuro di voler uscire e abbandonare l'ordine?");
        EXPECT_EQ(script.shown().value(0).caption, "Uscita");
    }
    ASSERT_FALSE(open.isNull());
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(w.rows.size(), 1u);
}

// "Storicizza" archives one saved order by the number typed: letters are dropped without a
// question, cancel closes the frame and changes nothing, OK moves the order to the history.
TEST(OrderWindow800, ArchivingASavedOrderByItsNumber) {
    Window800Site site;
    auto& w = windowWithOneSavedOrder(site);
    ASSERT_EQ(site.count("ListaOrdini"), 1);
    const QString number = w.ListOrdiniSalvati->model().item(1).Text;
    w.CmdStoricizza_Click();
    EXPECT_TRUE(w.FrEliminazioneOrdini->isVisibleTo(&w));
    EXPECT_EQ(w.DataEliminazione->date(), platform::now().date().addDays(-2));
    {
        ModalScript script;  // no question
        w.TxtNumOrdineCliente->setText("ab");
        w.CmdEliOrdData_Click();
        EXPECT_EQ(script.shown().size(), 0u);
        EXPECT_EQ(w.TxtNumOrdineCliente->text(), "");
        EXPECT_TRUE(w.FrEliminazioneOrdini->isVisibleTo(&w));
    }
    for (const char* answer : {kNo, kYes}) {
        w.CmdStoricizza_Click();
        w.TxtNumOrdineCliente->setText(number);
        ModalScript script;
        script.expect("FrmNewMsgBox").click(answer);
        w.CmdEliOrdData_Click();
        ASSERT_EQ(script.pending(), 0) << answer;
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Attenzione! Sei sicuro di voler STORICIZZARE gli ordine per data?");
        EXPECT_FALSE(w.FrEliminazioneOrdini->isVisibleTo(&w)) << answer;
        const bool archived = QLatin1String(answer) == QLatin1String(kYes);
        EXPECT_EQ(site.count("ListaOrdini"), archived ? 0 : 1) << answer;
        EXPECT_EQ(site.count("StoricoListaOrdini"), archived ? 1 : 0) << answer;
        EXPECT_EQ(w.ListOrdiniSalvati->model().count(), archived ? 0 : 1) << answer;
    }
}

TEST(OrderWindow800, OrderListAlignsItsFigures) {
    Window800Site site;
    auto& w = form<Window>();
    const ListModel& m = w.ListOrdine->model();
    const std::pair<const char*, int> columns[] = {{"Descrizione", 0}, {"Colli", 2}, {"Qta", 1}, {"Tot.", 1}, {"UM", 2}, {"Imb.", 1}, {"Fornitore", 0}};
    for (const auto& [header, alignment] : columns) {
        int k = 1;
        while (k <= m.columnCount() && m.column(k).Text != header) ++k;
        ASSERT_LE(k, m.columnCount()) << header;
        EXPECT_EQ(m.column(k).Alignment, alignment) << header;
    }
}


// The lists' columns stand as designed: centred names and dates, figures to the right, on screen
// and in the order's print list; the lists the start gives no font keep their designed one.
TEST(OrderWindow800, ListsAlignTheirColumnsAsDesigned) {
    Window800Site site;
    auto& w = form<Window>();
    const auto alignments = [](const ListModel& m) {
        QString out;
        for (int c = 1; c <= m.columnCount(); ++c) out += QString::number(m.column(c).Alignment);
        return out.toStdString();
    };
    const struct {
        const ListModel* list;
        const char* expected;  // 0 left, 1 right, 2 centre
    } cases[] = {
        {&w.ListOrdiniSalvati->model(), "021222200"},
        {&w.ListClientiAgenti->model(), "0212"},
        {&w.ListOfferteSalvate->model(), "02022022000"},
        {&w.ListVenduto->model(), "02201110000"},
        {&w.ListaSottoScorta->model(), "02201100"},
        {&w.ListaStampaOrdine, "0211211100"},
        {&w.ListaTabelle->model(), "00"},
    };
    for (const auto& c : cases) EXPECT_EQ(alignments(*c.list), c.expected) << c.list->Name.toStdString();
    // The packaging totals: "Tot." to the right in the first five pairs, to the left after them.
    const std::string totals = alignments(w.ListTotaliFor);
    EXPECT_EQ(totals.substr(0, 11), "00101010101");
    EXPECT_EQ(totals.substr(11).find('1'), std::string::npos);
    for (const ListModel* m : {&w.ListaSottoScorta->model(), &w.ListClientiAgenti->model()}) {
        EXPECT_EQ(m->Font.Name, "Arial") << m->Name.toStdString();
        EXPECT_EQ(m->Font.Size, 9);
        EXPECT_TRUE(m->Font.Bold);
    }
    EXPECT_EQ(w.ListaTabelle->model().Font.Name, "MS Sans Serif");
    EXPECT_FALSE(w.ListaTabelle->model().Font.Bold);
}

// A packaging box that would not hold a number starts again from the key typed: a letter stays,
// a digit after it leaves the digit alone, and the line's total is that of the box.
TEST(OrderWindow800, PackagingBoxStartsAgainFromAKeyThatIsNoNumber) {
    Window800Site site;
    Window& w = pickedForBarCentrale("A1");
    ASSERT_EQ(w.TipiImballo.size(), 2u);
    QLineEdit* box = w.packagingRows[1].TxtNumColli;
    QTest::keyClicks(box, "a");
    EXPECT_EQ(box->text(), "a");
    EXPECT_EQ(w.packagingRows[1].LblTotImballo->text(), "0");
    QTest::keyClicks(box, "2");
    EXPECT_EQ(box->text(), "2");
    EXPECT_EQ(w.packagingRows[1].LblTotImballo->text(), "24");
    QTest::keyClicks(box, ",5");
    EXPECT_EQ(box->text(), "2,5");
    EXPECT_EQ(w.packagingRows[1].LblTotImballo->text(), "30");
}

// A failure while a sold item is picked is logged under the sold list's click.
TEST(OrderWindow800, AFailingSoldPickIsLoggedUnderTheSoldListsClick) {
    Window800Site site;
    bookBarcodeSale(QDateTime(QDate(2024, 11, 1), QTime(8, 0)), 1, "A1", "2", "2.4");
    auto& w = form<Window>();
    chooseCustomer(w, "Bar Centrale");
    w.SSTab1->setCurrentIndex(3);
    const ListModel& sold = w.ListVenduto->model();
    ASSERT_GE(sold.count(), 1);
    w.ListVenduto->model().select(rowOf(sold, "A1", 0));
    DbPuntoCassa.exec("ALTER TABLE Clienti RENAME TO ClientiAltrove");
    w.ListVenduto_DblClick();
    DbPuntoCassa.exec("ALTER TABLE ClientiAltrove RENAME TO Clienti");
    EXPECT_TRUE(w.FrQtaColli->isHidden());
    EXPECT_TRUE(site.logLines().join("\n").contains("ListVenduto_Click")) << site.logLines().join("\n").toStdString();
}

// Reopening a saved order over unsaved changes asks first: "no" keeps what is on screen, "yes"
// takes the saved order. The agent comes from the customer's card, found by a name with an
// apostrophe; a customer whose card is gone has agent 0.
TEST(OrderWindow800, ReopeningOverChangesAsksAndTakesTheCustomersAgent) {
    Window800Site site;
    DbPuntoCassa.exec("INSERT INTO Clienti (codice, Ragione_Sociale, IdAgente) VALUES (11, 'L''Osteria', 6)");
    RecordClienteRam osteria;
    osteria.CodiceCliente = 11;
    osteria.Ragione_Sociale = "L'Osteria";
    ClientiRam().insert(ClientiRam().end() - 1, osteria);
    auto& w = form<Window>();
    for (const char* customer : {"L'Osteria", "Rossi"}) {
        chooseCustomer(w, customer);
        pick(w, "A1");
        confirm(w, "1", "2");
        w.CmdSalvaOrdine_Click();
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNotice);  // Ordine Salvato correttamente!
        w.CmdConfOrdine_Click();
        ASSERT_EQ(script.pending(), 0) << customer;
    }
    DbPuntoCassa.exec("DELETE FROM Clienti WHERE codice = 10");  // Rossi's card gone since
    w.CaricaOrdini();
    ListModel& saved = w.ListOrdiniSalvati->model();
    chooseCustomer(w, "Bar Centrale");
    pick(w, "C1");
    confirm(w, "2", "3");
    ASSERT_TRUE(w.OrdineModificato);
    saved.select(rowOf(saved, "57", 0));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kNo);
        w.ListOrdiniSalvati_Click();
        EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Attenzione! Stai prendendo un ordine, vuoi cancellarlo?");
    }
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].barcode, "C1");
    EXPECT_EQ(w.StatoOrdine, "NEW");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        w.ListOrdiniSalvati_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    ASSERT_EQ(w.rows.size(), 1u);
    EXPECT_EQ(w.rows[0].barcode, "A1");
    EXPECT_EQ(w.StatoOrdine, "MOD");
    EXPECT_EQ(w.CmbClienti->currentText(), "L'Osteria");
    EXPECT_EQ(w.IdAgenteOrdine, 6);
    EXPECT_FALSE(w.OrdineModificato);
    saved.select(rowOf(saved, "58", 0));
    w.ListOrdiniSalvati_Click();  // no changes: no question
    EXPECT_EQ(w.caption(), "Gestione Ordini" + QString(40, ' ') + "MODIFICA ORDINE NUM.: 58");
    EXPECT_EQ(w.IdAgenteOrdine, 0);
}

// The archive wipe of this layout: nothing where the site does not allow it; allowed, a cancel at
// the second question keeps everything, two confirmations empty the five archives and the list.
TEST(OrderWindow800, ArchiveWipeAsksTwiceWhereTheSiteAllowsIt) {
    Window800Site site;
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, Stato, CodCliente) VALUES (3, 'In Ordine', 9)");
    DbPuntoCassa.exec("INSERT INTO MovimentiScarico (CodBarre, Quantità) VALUES ('A1', 1)");
    auto& w = form<Window>();
    {
        ModalScript none;
        w.CmdOrdiniMag_Click();
        EXPECT_TRUE(none.shown().empty());
    }
    EXPECT_EQ(Window800Site::count("MovimentiScarico"), 1);
    site.setIni("SetUp.ini", "GestioneOrdini", "CancellaArchivi", "Vero");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        script.expect("FrmNewMsgBox").click(kNo);
        w.CmdOrdiniMag_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(script.shown().value(0).texts["LblTitolo"].startsWith("Vuoi eliminare l'archivio?:"));
    }
    EXPECT_EQ(Window800Site::count("MovimentiScarico"), 1);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(kYes);
        script.expect("FrmNewMsgBox").click(kYes);
        w.CmdOrdiniMag_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    for (const char* t : {"ListaOrdini", "OrdiniInviati", "OrdiniProduzione", "MovimentiCarico", "MovimentiScarico"})
        EXPECT_EQ(Window800Site::count(t), 0) << t;
    EXPECT_EQ(w.ListOrdiniSalvati->model().count(), 0);
    EXPECT_EQ(w.StatoOrdine, "NEW");
}
