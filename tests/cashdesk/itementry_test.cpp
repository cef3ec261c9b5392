#include "cashdesk/entry/cashdeskitementry.h"
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "cashdesk/discounts/itementryservices.h"
#include "cashdesk/base/receiptlist.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "fiscal/fiscaldriver.h"
#include "fiscal/fiscalsettings.h"
#include "masterdata/departments.h"
#include "masterdata/pricelists.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "restaurant/base/orderneighbours.h"
#include "uifixture.h"
#include "tillfixture.h"
#include "windowicons.h"
#include "warehouse/scanlists.h"

#include <QApplication>
#include <QImage>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTreeView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace receipt;

namespace {

class DisplayRecorder : public FiscalDriver {
public:
    FiscalResult perform(const FiscalCall& c) override {
        calls.append(c);
        return FiscalResult::Ok;
    }
    QStringList displayed() const {
        QStringList out;
        for (const FiscalCall& c : calls)
            if (c.op == FiscalOp::MessaggioDisplay) out << c.arg(0) + "|" + c.arg(1);
        return out;
    }
    QList<FiscalCall> calls;
};

// A till whose total key is only counted.
class CountingTill : public PrincipaleCassa {
public:
    int totals = 0;
    bool journal = false;  // the journal flag as the last total key found it
    void CmdTot_Cassa_Click() override {
        ++totals;
        journal = cashDeskState().EsitoScontrino[1];
    }
};

enum Key { K1 = 0, K2, K3, K4, K5, K6, K7, K8, K9, K0, K00, KComma };

RecordProdottoRam product(qint32 cod, const QString& name, double price, qint16 dept, const QString& barcode,
                          const QString& unit = "PZ") {
    RecordProdottoRam p;
    p.Cod = cod;
    p.Descrizione = name;
    p.Prezzo1 = platform::Currency::fromDouble(price);
    p.Prezzo2 = platform::Currency::fromDouble(price + 1);
    p.CodReparto = dept;
    p.BarCode = barcode;
    p.UnitaMisura = unit;
    p.InVendita = true;
    return p;
}

struct EntrySite : UiFixture {
    DisplayRecorder display;
    std::vector<std::pair<int, int>> beeps;
    std::vector<QString> cards;

    explicit EntrySite(int departments = 2) : UiFixture(options()) {
        station().layout1024 = true;
        parolechiavetradotte();
        productKeys(18, 1450, 1420);
        CashDeskSettings& cs = cashDeskSettings();
        cs.CodRepartoManualeDefault = 3;
        cs.LimiteScontrino = "150";
        fiscalDevice().Modello = modelWord(FiscalFamily::Rch);
        installFiscalDriver(FiscalFamily::Rch, &display);
        stationSettings().BeepPiatto = {true, 1200, 100};
        itemEntryServices().Beep = [this](int f, int d) { beeps.emplace_back(f, d); };
        itemEntryServices().InsModProdotti = [this](const QString& code, const QString& module) {
            cards.push_back(code + "|" + module);
        };
        std::vector<RecordRepartoRam>& reparti = RepartiRam();
        reparti.clear();
        for (int d = 0; d < departments; ++d) {
            RecordRepartoRam r;
            r.Cod = static_cast<qint16>(d == 0 ? 5 : 10 + d);
            r.Descrizione = d == 0 ? "Bar" : QString("Rep%1").arg(d);
            reparti.push_back(r);
        }
        RecordRepartoRam bar3;
        bar3.Cod = 3;
        bar3.Descrizione = "Varie";
        reparti.push_back(bar3);
        RecordRepartoRam omaggi;
        omaggi.Cod = 9;
        omaggi.Descrizione = "Omaggi";
        omaggi.PerVarianti = true;
        reparti.push_back(omaggi);
        reparti.emplace_back();
        ProductTable& t = ProdottiRam();
        t.clear();
        t.append(product(1, "Caffe", 1.10, 5, "8001110"));
        t.append(product(2, "Cornetto", 0, 5, "800222"));
        t.append(product(3, "Mele", 2.50, 5, "800333", "KG"));
        t.append(product(4, "Acqua", 0.50, 5, "800444"));
        for (int d = 1; d < departments; ++d) t.append(product(100 + d, QString("Art%1").arg(d), 1, 10 + d, QString("9%1").arg(d)));
    }
    ~EntrySite() { installFiscalDriver(FiscalFamily::Rch, nullptr); }
    // The product keys of a page: how many, and the size of each (twips).
    static void productKeys(qint16 count, double width, double height) {
        CashDeskSettings& cs = cashDeskSettings();
        cs.NumeroProdotti = count;
        cs.LarghezzaTastoProdotto = width;
        cs.AltezzaTastoProdotto = height;
    }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    PrincipaleCassa& till() { return form<PrincipaleCassa>(); }
};

QStringList column(const PrincipaleCassa& w, Column c) {
    QStringList out;
    for (const ListItem& r : w.Scontrino->model().items()) out << r.cell(c);
    return out;
}

void press(PrincipaleCassa& w, std::initializer_list<int> keys) {
    for (int k : keys) {
        if (k < 0) w.cmdSegnoPer_Click();
        else w.Numerica_Click(k);
    }
}
constexpr int KX = -1;

void addRow(PrincipaleCassa& w, const QString& qta, const QString& descr, const QString& importo,
            const QString& prezzo = "x") {
    ListItem& r = w.Scontrino->model().add(qta);
    r.setSubItems(Descrizione, descr);
    r.setSubItems(Importo, importo);
    r.setSubItems(PrezzoUn, prezzo == "x" ? importo : prezzo);
    withFigures(r);
}

}  // namespace

TEST(TillKeypad, TypedEntries) {
    struct Case {
        std::vector<int> keys;
        const char* entry;
    } cases[] = {
        {{K1, K2, KComma, K5}, "12,5"},
        {{K1, K2, KComma, K5, KComma}, "12,5,"},
        {{K1, K2, KComma, K5, KComma, KComma}, "0,"},
        {{KComma}, "0,"},
        {{K5, K00}, "50"},
        {{K3, KX, KComma}, "3 X 0,"},
        {{K3, KX, KX, K2}, "3 X 2"},
    };
    for (const Case& c : cases) {
        EntrySite site;
        PrincipaleCassa& w = site.till();
        for (int k : c.keys) press(w, {k});
        ASSERT_EQ(w.Scontrino->model().count(), 1) << c.entry;
        const ListItem& row = w.Scontrino->model().item(1);
        EXPECT_EQ(row.SubItems(Importo), c.entry);
        EXPECT_EQ(row.SubItems(Descrizione), kPromptRow);
        EXPECT_EQ(row.Text, "");
        EXPECT_EQ(row.SubItems(CodProdotto), "0");
        EXPECT_EQ(w.UltimoTasto, "DigitaQtàImporto");
    }
}

// A quantity times a price being typed counts in the receipt's total as their product once both
// are numbers; a quantity alone before the multiply mark counts nothing.
TEST(TillKeypad, ATypedQuantityTimesPriceCountsInTheTotal) {
    EntrySite site;
    PrincipaleCassa& w = site.till();
    addRow(w, "1", "Acqua", "1,50");
    addRow(w, "1", "Reso", "-1,00");
    press(w, {K2, KX});
    EXPECT_EQ(w.CalcolaTotaleScontrino(), platform::Currency::fromText("0.5"));
    press(w, {K1, KComma, K2, K5});
    ASSERT_EQ(w.Scontrino->model().item(3).SubItems(Importo), "2 X 1,25");
    EXPECT_EQ(w.CalcolaTotaleScontrino(), platform::Currency::fromText("3"));
    EXPECT_EQ(w.lblTotalePagare->text(), "3,00");
    w.Invio_Click();
    EXPECT_EQ(w.CalcolaTotaleScontrino(), platform::Currency::fromText("3"));
}

TEST(TillKeypad, PromptGoesBeforeTheSubtotalAndAWaitingSaleResetsFirst) {
    EntrySite site;
    PrincipaleCassa& w = site.till();
    addRow(w, "1", "Caffe", "1,10");
    w.cmdSubTotale_Click();
    ASSERT_EQ(column(w, Descrizione), QStringList({"Caffe", "", "SubTot"}));
    press(w, {K2});
    EXPECT_EQ(column(w, Descrizione), QStringList({"Caffe", kPromptRow, "", "SubTot"}));

    cashDeskState().VenditaConclusa = true;
    w.UltimoTasto = "CassaKey";
    press(w, {K4});
    EXPECT_EQ(column(w, Importo), QStringList({"4"}));
    EXPECT_FALSE(cashDeskState().VenditaConclusa);
}

TEST(TillKeypad, DiscountLineTakesAtMostFourDigits) {
    EntrySite site;
    PrincipaleCassa& w = site.till();
    cashDeskState().ParolaSconto = "Sconto";
    addRow(w, "1", "Caffe", "1,10");
    addRow(w, "", "Sconto", "", "");
    setControlTag(w.FrameTastiera, "2");
    press(w, {K1, K2, K3, K4, K5, K0});
    EXPECT_EQ(w.Scontrino->model().item(2).SubItems(Importo), "12340");
}

TEST(TillEnter, FreeAmounts) {
    struct Case {
        std::vector<int> keys;
        const char *qta, *prezzo, *importo;
    } cases[] = {
        {{K1, K2, KComma, K5}, "1", "12,50", "12,50"},
        {{K3, KX, K2, KComma, K5}, "3", "2,50", "7,50"},
        {{K3, KX, K0, K5}, "3", "0,50", "1,50"},
        {{K3, KX, K0, KComma, K7}, "3", "0,70", "2,10"},
        {{K2, KX, K1, K2, K3, K4, KComma, K5}, "2", "1.234,50", "2.469,00"},
    };
    for (const Case& c : cases) {
        EntrySite site;
        PrincipaleCassa& w = site.till();
        for (int k : c.keys) press(w, {k});
        w.Invio_Click();
        const ListItem& row = w.Scontrino->model().item(1);
        EXPECT_EQ(row.Text, c.qta);
        EXPECT_EQ(row.SubItems(Descrizione), "Varie");
        EXPECT_EQ(row.SubItems(PrezzoUn), c.prezzo);
        EXPECT_EQ(row.SubItems(Importo), c.importo);
        EXPECT_EQ(row.SubItems(CodProdotto), "0");
        EXPECT_EQ(row.SubItems(CodReparto), "3");
        EXPECT_EQ(row.SubItems(Reparto), "Varie");
        EXPECT_EQ(w.UltimoTasto, "InvioKey");
    }
}

// A free amount sold under an exempt non-fiscal department follows that department's print
// setting, which is kept under its name.
TEST(TillEnter, AFreeAmountOfANonFiscalDepartmentKeepsItsPrintSetting) {
    EntrySite site;
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva, NoFiscale) VALUES (3, 'Varie', 0, 1)");
    site.setIni("StFisc.ini", "RegCassa", "Varie", "NFP_NO_PRINT");
    PrincipaleCassa& w = site.till();
    press(w, {K1, KComma, K5});
    w.Invio_Click();
    w.ControllaStampaScontrinoNonFiscale();
    EXPECT_EQ(w.Scontrino->model().item(1).SubItems(Reparto), "NFP_NO_PRINT");
}

TEST(TillEnter, EnglishStationReadsTheKeypadComma) {
    EntrySite site;
    site.useEnglish({{kPromptRow, "Qty-->Product/Amount-->Enter"}});
    PrincipaleCassa& w = site.till();
    press(w, {K1, K2, KComma, K5});
    EXPECT_EQ(w.Scontrino->model().item(1).SubItems(Descrizione), "Qty-->Product/Amount-->Enter") << "the prompt in English";
    w.Invio_Click();
    EXPECT_EQ(w.Scontrino->model().item(1).SubItems(Importo), "12.50");
    EXPECT_EQ(w.lblTotalePagare->text(), "12.50");
}

TEST(TillEnter, RefusedEntries) {
    {  // a multiplication without a price
        EntrySite site;
        PrincipaleCassa& w = site.till();
        press(w, {K3, KX});
        ModalScript script;
        script.expect("frmInfo");
        w.Invio_Click();
        EXPECT_EQ(w.Scontrino->model().count(), 0);
    }
    {  // no department for free amounts
        EntrySite site;
        cashDeskSettings().CodRepartoManualeDefault = 0;
        PrincipaleCassa& w = site.till();
        press(w, {K5});
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.Invio_Click();
        EXPECT_EQ(w.Scontrino->model().count(), 0);
    }
}

TEST(TillEnter, PercentDiscountOnTheGoodsAbove) {
    EntrySite site;
    cashDeskSettings().SCONTO_PERCENTUALE = true;
    PrincipaleCassa& w = site.till();
    cashDeskState().ParolaSconto = "Sconto %";
    addRow(w, "1", "A", "20,00");
    addRow(w, "1", "B", "5,50");
    addRow(w, "", "", "", "");
    addRow(w, "", "Sconto %", "10", "");
    w.UltimoTasto = "ScontoKey";
    w.Invio_Click();
    EXPECT_EQ(w.Scontrino->model().item(4).SubItems(Importo), "2,55");
}

// The code 9999 entered closes the sale at once on the total key's road without the fiscal device:
// no question, no sale line, and the journal flag serves that total only.
TEST(TillEnter, Code9999ClosesAtOnceWithoutTheFiscalDevice) {
    EntrySite site;
    auto* w = new CountingTill;
    w->Load();
    w->CmdProdotto_Click(0);  // Caffe 1,10
    press(*w, {K9, K9, K9, K9});
    ModalScript script;  // strict: nothing is asked
    w->Invio_Click();
    EXPECT_EQ(w->totals, 1);
    EXPECT_TRUE(w->journal);                          // the total closed off the fiscal device
    EXPECT_FALSE(cashDeskState().EsitoScontrino[1]);  // and the flag served that total only
    EXPECT_EQ(column(*w, Importo).last(), "") << "the code is emptied, no amount line is made";
    EXPECT_FALSE(column(*w, Descrizione).contains("Varie"));
    w->Unload();
}

// The subtotal asks at the amount the total key asks at: money above the limit, cents included.
TEST(TillSubtotal, LimitAndDisplay) {
    struct Case {
        const char* amount;
        bool warns;
    } cases[] = {{"150,00", false}, {"150,01", true}, {"150,80", true}, {"151,00", true}};
    for (const Case& c : cases) {
        EntrySite site;
        PrincipaleCassa& w = site.till();
        addRow(w, "1", "A", c.amount);
        ModalScript script;
        if (c.warns) script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.cmdSubTotale_Click();
        EXPECT_EQ(column(w, Descrizione).contains("SubTot"), !c.warns) << c.amount;
        if (c.warns) EXPECT_EQ(column(w, Descrizione), QStringList({"A"}));
    }
    EntrySite site;
    PrincipaleCassa& w = site.till();
    addRow(w, "1", "A", "20,00");
    w.LblResto->setText("2,50");
    w.cmdSubTotale_Click();
    w.cmdSubTotale_Click();  // once only
    EXPECT_EQ(column(w, Descrizione), QStringList({"A", "", "SubTot"}));
    const QString shown = site.display.displayed().last();
    EXPECT_EQ(shown, "SUBTOTALE      20,00RESTO           2,50|");
    EXPECT_EQ(shown.size(), 41);
    EXPECT_FALSE(site.logLines().join("\n").contains("cmdSubTotale_Click"));
}

// A part too long for its display line is left out and logged; the other part is still sent.
TEST(TillSubtotal, PartTooLongForTheDisplayIsLogged) {
    struct Case {
        const char* amount;
        const char* change;
        const char* shown;
    } cases[] = {
        {"123456789,00", "2,50", "RESTO           2,50|"},
        {"20,00", "1234567890123456", "SUBTOTALE      20,00|"},
    };
    for (const Case& c : cases) {
        EntrySite site;
        cashDeskSettings().LimiteScontrino.clear();
        PrincipaleCassa& w = site.till();
        addRow(w, "1", "A", c.amount);
        w.LblResto->setText(c.change);
        w.cmdSubTotale_Click();
        EXPECT_EQ(site.display.displayed().last(), c.shown) << c.amount;
        EXPECT_EQ(site.logLines().filter("cmdSubTotale_Click").size(), 1) << site.logLines().join("\n").toStdString();
    }
}

TEST(TillProductKeys, LinesFromKeys) {
    EntrySite site;
    PrincipaleCassa& w = site.till();
    ASSERT_EQ(w.CmdSelRep[0]->text(), "Bar");
    EXPECT_EQ(cashDeskState().RepartoSelezionato, 5);  // the department's code, not the key's place
    // keys in table order: Caffe, Cornetto, Mele, Acqua
    w.CmdProdotto_Click(0);
    w.CmdProdotto_Click(0);
    EXPECT_EQ(column(w, Qta), QStringList({"2"}));
    EXPECT_EQ(column(w, Importo), QStringList({"2,20"}));
    EXPECT_EQ(column(w, CodReparto), QStringList({"5"}));
    press(w, {K0, KComma, K5});
    w.CmdProdotto_Click(3);
    press(w, {K1});
    w.CmdProdotto_Click(3);
    EXPECT_EQ(column(w, Qta), QStringList({"2", "1,5"}));
    EXPECT_EQ(column(w, Importo), QStringList({"2,20", "0,75"}));
    EXPECT_EQ(site.beeps.size(), 5u);  // the department key at load beeps too
    EXPECT_EQ(site.beeps.front(), std::make_pair(1200, 100));
    EXPECT_EQ(site.display.displayed().last(), "Acqua|0,75");
    EXPECT_TRUE(w.FramePeso->isHidden());

    w.CmdProdotto_Click(1);  // price 0
    EXPECT_FALSE(w.FramePeso->isHidden());
    EXPECT_EQ(w.Scontrino->model().item(3).SubItems(Importo), "0,00");
}

// A key of product code 0 is a search key: it sells nothing, lists the products whose description
// holds its text and shows its description and price on the customer display. A key past the
// last product sells nothing either, and the typed quantity is taken from the prompt all the same.
TEST(TillProductKeys, SearchKeysAndTheSpareKey) {
    EntrySite site;
    ProdottiRam().append(product(0, "Acqua", 0.50, 5, ""));
    DbBar.exec("INSERT INTO Prodotti (Cod, Descrizione, Prezzo1, CodReparto, BarCodeField) VALUES "
               "(4, 'Acqua', 0.5, 5, '800444'), (6, 'Acqua frizzante', 0.6, 5, '800666'), (1, 'Caffe', 1.1, 5, '8001110')");
    PrincipaleCassa& w = site.till();
    w.CmdProdotto_Click(4);
    EXPECT_EQ(w.Scontrino->model().count(), 0);
    QStringList found;
    for (const ListItem& r : w.LstCercaProd->model().items()) found << r.Text;
    EXPECT_EQ(found, QStringList({"Acqua", "Acqua frizzante"}));
    EXPECT_EQ(site.display.displayed().last(), "Acqua|0,5");
    press(w, {K3});
    w.CmdProdotto_Click(9);  // beyond the last product: the spare key
    EXPECT_EQ(w.Scontrino->model().count(), 0);
    EXPECT_EQ(w.UltimoTasto, "ProdottoKey");
}

// A last line of no product, with no line chosen, becomes the product's line: its entry is the
// quantity, at the key's price, or a quantity and a unit price around the multiply mark.
TEST(TillProductKeys, ALastLineOfNoProductBecomesTheProducts) {
    const struct {
        const char *entry, *qta, *price, *amount;
    } cases[] = {{"2", "2", "0,50", "1,00"}, {"2 X ", "2", "0,50", "1,00"}, {"2 X 1,50", "2", "1,50", "3,00"}};
    for (const auto& c : cases) {
        EntrySite site;
        PrincipaleCassa& w = site.till();
        addRow(w, "", "", c.entry);
        w.Scontrino->model().item(1).setSubItems(CodProdotto, "");
        w.CmdProdotto_Click(3);  // Acqua, 0,50
        ASSERT_EQ(w.Scontrino->model().count(), 1) << c.entry;
        const ListItem& row = w.Scontrino->model().item(1);
        EXPECT_EQ(QStringList({row.Text, row.SubItems(PrezzoUn), row.SubItems(Importo), row.SubItems(Descrizione), row.SubItems(CodProdotto)}),
                  QStringList({c.qta, c.price, c.amount, "Acqua", "4"}))
            << c.entry;
    }
}

// A line of the product followed by a line of a discount department is not merged into: the
// key looks further down and appends a line of its own, which later presses then raise. A typed
// 0 gives a line of 0 at 0,00, and a product the table no longer holds is still sold with the
// key's own data after "Prodotto non trovato!".
TEST(TillProductKeys, MergesPastADiscountLineZeroQuantitiesAndAProductGone) {
    EntrySite site;
    PrincipaleCassa& w = site.till();
    w.CmdProdotto_Click(0);  // Caffe 1,10
    addRow(w, "1", "Omaggio", "-1,10");
    w.Scontrino->model().item(2).setSubItems(CodReparto, "9");  // Omaggi: a discount department
    w.Scontrino->model().item(2).setSubItems(CodProdotto, "0");
    w.CmdProdotto_Click(0);
    w.CmdProdotto_Click(0);
    EXPECT_EQ(column(w, Descrizione), QStringList({"Caffe", "Omaggio", "Caffe"}));
    EXPECT_EQ(column(w, Qta), QStringList({"1", "1", "2"}));
    EXPECT_EQ(column(w, Importo), QStringList({"1,10", "-1,10", "2,20"}));

    press(w, {K0});
    w.CmdProdotto_Click(3);  // Acqua, not on the receipt yet
    EXPECT_EQ(w.Scontrino->model().count(), 4);
    EXPECT_EQ(column(w, Qta).last(), "0");
    EXPECT_EQ(column(w, Importo).last(), "0,00");

    RecordProdottoRam gone = ProdottiRam()[4];
    gone.Cod = 44;  // Acqua's code no longer in the table
    ProdottiRam().update(4, gone);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    press(w, {K2});
    w.CmdProdotto_Click(3);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(script.shown().value(0).texts["LblTitolo"].contains("Prodotto non trovato!"));
    EXPECT_EQ(column(w, Qta).last(), "2");  // merged into the line of 0
    EXPECT_EQ(column(w, Importo).last(), "1,00");
    EXPECT_EQ(column(w, CodProdotto).last(), "4");

    // A quantity and the multiply mark with no price after it: that many at the key's price.
    press(w, {K3, KX});
    w.CmdProdotto_Click(0);
    EXPECT_EQ(column(w, Qta), QStringList({"1", "1", "5", "2"}));
    EXPECT_EQ(column(w, Importo), QStringList({"1,10", "-1,10", "5,50", "1,00"}));
}

TEST(TillProductKeys, WeightPadSwitch) {
    struct Case {
        const char* attivo;  // nullptr: missing
        bool pad;
    } cases[] = {{nullptr, true}, {"vero", true}, {"Vero", true}, {"Falso", false}, {"1", false}};
    for (const Case& c : cases) {
        EntrySite site;
        if (c.attivo) site.setIni("SetUp.ini", "FrameInsPesoPrezzo", "Attivo", c.attivo);
        PrincipaleCassa& w = site.till();
        w.CmdProdotto_Click(2);  // Mele, KG
        EXPECT_EQ(!w.FramePeso->isHidden(), c.pad) << (c.attivo ? c.attivo : "missing");
        if (c.pad) EXPECT_EQ(w.LabelPesoMan->text(), "Peso in KG:");
    }
}

// With pictures shown whole the key itself is hidden under its picture and caption: a touch on
// either sells the product as a touch on the key does.
TEST(TillProductKeys, APictureOrCaptionOnTheKeySellsLikeTheKey) {
    EntrySite site;
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(site.path("caffe.png"), "PNG"));
    for (int i : {1, 4}) {
        RecordProdottoRam p = ProdottiRam()[i];
        p.Icona = site.path("caffe.png");
        ProdottiRam().update(i, p);
    }
    stationSettings().ImmagineProdottiBanco = "Intera";
    PrincipaleCassa& w = site.till();
    w.show();
    ASSERT_TRUE(w.ImgQuadro[0]->isVisible());
    ASSERT_TRUE(w.LblDescrizioneProdotto[3]->isVisible());
    EXPECT_FALSE(w.CmdProdotto[0]->isVisible());
    releaseOn(w.ImgQuadro[0]);
    releaseOn(w.ImgQuadro[0]);
    releaseOn(w.LblDescrizioneProdotto[3]);
    EXPECT_EQ(column(w, Descrizione), QStringList({"Caffe", "Acqua"}));
    EXPECT_EQ(column(w, Qta), QStringList({"2", "1"}));
    EXPECT_EQ(column(w, Importo), QStringList({"2,20", "0,50"}));
    w.hide();
}

TEST(TillProductKeys, WeightFieldCaptionByUnit) {
    const std::pair<QString, QString> cases[] = {{"PZ", "Quantità: "}, {"KG", "Peso in KG:"}, {"gr", "Peso in gr:"},
                                                 {"MT", "Misura MT:"},  {"cm", "Misura cm:"},   {"LT", "Quantità: "},
                                                 {"", "Quantità: "}};
    for (const auto& [unit, caption] : cases) EXPECT_EQ(weightFieldCaption(unit), caption) << unit.toStdString();
}

TEST(TillProductKeys, KeysIgnoredWhileADiscountIsOpenAndSubtotalTakenAgain) {
    EntrySite site;
    PrincipaleCassa& w = site.till();
    w.UltimoTasto = "ScontoKey";
    w.CmdProdotto_Click(0);
    EXPECT_EQ(w.Scontrino->model().count(), 0);
    w.UltimoTasto.clear();
    w.CmdProdotto_Click(0);
    w.cmdSubTotale_Click();
    w.CmdProdotto_Click(3);
    EXPECT_EQ(column(w, Descrizione), QStringList({"Caffe", "Acqua", "", "SubTot"}));
    EXPECT_EQ(column(w, Importo).last(), "1,60");
}

TEST(TillBarcode, ScansLabelsAndUnknownCodes) {
    EntrySite site;
    PrincipaleCassa& w = site.till();
    w.IntercettaProdottoBarCode("8001110");
    w.IntercettaProdottoBarCode("8001110");
    EXPECT_EQ(column(w, Qta), QStringList({"2"}));
    EXPECT_EQ(column(w, Importo), QStringList({"2,2"}));
    EXPECT_EQ(w.UltimoTasto, "ProdottoCodBar");

    // a scale label keeps its amount with a price list active, on a line of its own
    VettoreBilance = {{"8001110", "Caffe", "0"}, {}};
    priceLists().ListinoAttivo = true;
    priceLists().ListinoRam = {{"8001110", platform::Currency::fromText("9.99")}};
    w.IntercettaProdottoBarCode("800111000345");
    EXPECT_EQ(column(w, Importo), QStringList({"2,2", "3,45"}));

    // a typed quantity, then a scan after the subtotal
    priceLists().ListinoAttivo = false;
    w.cmdSubTotale_Click();
    press(w, {K3});
    w.IntercettaProdottoBarCode("800444");
    EXPECT_EQ(column(w, Descrizione), QStringList({"Caffe", "Caffe", "Acqua", "", "SubTot"}));
    EXPECT_EQ(column(w, Qta)[2], "3");
    EXPECT_EQ(column(w, Importo).last(), "7,15");

    // refused while a discount is open
    w.UltimoTasto = "ScontoKey";
    w.IntercettaProdottoBarCode("800444");
    EXPECT_EQ(w.Scontrino->model().count(), 5);

    // a barcode recorded as a product's extra code sells that product; one linked to a code no
    // product has is as unknown as any other
    w.UltimoTasto.clear();
    DbPuntoCassa.exec("INSERT INTO LinkBarCode (CodiceBarre, CodiceProdotto) VALUES ('99''01', '2'), ('9902', '77')");
    w.IntercettaProdottoBarCode("99'01");
    EXPECT_EQ(column(w, Descrizione).count("Cornetto"), 1);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    w.IntercettaProdottoBarCode("9902");
    EXPECT_EQ(column(w, Descrizione).count("Cornetto"), 1);
    EXPECT_EQ(w.Scontrino->model().count(), 6);
    EXPECT_EQ(script.shown().size(), 2u);
}

// The saved price list marked active prices what the till sells, as the start-up loads it; a
// product the list does not hold keeps its own price.
TEST(TillBarcode, TheActiveSavedListPricesTheSale) {
    EntrySite site;
    PrincipaleCassa& w = site.till();
    DbPuntoCassa.exec("INSERT INTO ListiniSalvati (IdListino, Attivo) VALUES (1, 0), (2, 1)");
    DbPuntoCassa.exec("INSERT INTO ListinoProdotti (IdListino, CodBarre, PrezzoListino) VALUES (1, '8001110', 5), (2, '8001110', 0.9)");
    CaricaListini();
    w.IntercettaProdottoBarCode("8001110");
    w.IntercettaProdottoBarCode("800444");
    EXPECT_EQ(column(w, Descrizione), QStringList({"Caffe", "Acqua"}));
    EXPECT_EQ(column(w, Importo), QStringList({"0,90", "0,50"}));
}

TEST(TillBarcode, UnregisteredCode) {
    {
        EntrySite site;
        PrincipaleCassa& w = site.till();
        press(w, {K2});
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.IntercettaProdottoBarCode("123");
        EXPECT_EQ(w.Scontrino->model().count(), 0);  // the typed quantity went with it
        EXPECT_EQ(w.UltimoTasto, "DigitaQtàImporto");
        EXPECT_FALSE(w.ProdottoDaLettore);
        EXPECT_TRUE(site.cards.empty());
    }
    EntrySite site;
    PrincipaleCassa& w = site.till();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.IntercettaProdottoBarCode("123");
    EXPECT_EQ(site.cards, std::vector<QString>({"123|MagazzinoInserimento"}));
    EXPECT_EQ(w.Scontrino->model().count(), 0);
}

// A scanned article sold by measure (its unit in any case) or without a price gets its line and
// then the weight and price pad; a priced piece does not. While the manual barcode panel is
// shown the keypad's digits type into its box, "00" and "," nothing, and a scan empties it.
TEST(TillBarcode, ThePadForMeasuredOrUnpricedArticlesAndTheKeypadInThePanel) {
    const struct {
        const char* barcode;
        const char* unit;  // the unit Mele is given
        bool pad;
    } cases[] = {{"800333", "kg", true}, {"800333", "Mt", true}, {"800222", "", true}, {"800444", "", false}};
    for (const auto& c : cases) {
        EntrySite site;
        const int at = cercacampoprodotti("Mele", 3);
        RecordProdottoRam p = ProdottiRam()[at];
        p.UnitaMisura = c.unit;
        ProdottiRam().update(at, p);
        PrincipaleCassa& w = site.till();
        w.IntercettaProdottoBarCode(c.barcode);
        EXPECT_EQ(w.Scontrino->model().count(), 1) << c.barcode << c.unit;
        EXPECT_EQ(!w.FramePeso->isHidden(), c.pad) << c.barcode << c.unit;
    }
    EntrySite site;
    PrincipaleCassa& w = site.till();
    w.frBarCode->setVisible(true);
    press(w, {K8, K0, K00, KComma, K0, K4, K4, K4});
    EXPECT_EQ(w.txtBarCodeManual->text(), "800444");
    EXPECT_EQ(w.Scontrino->model().count(), 0);
    w.cmdConferma_Click();
    EXPECT_EQ(column(w, Descrizione), QStringList({"Acqua"}));
    EXPECT_EQ(w.txtBarCodeManual->text(), "");
    // A new article's line goes after the last line, a block that ends the articles (here a
    // blank line and a discount) included.
    addRow(w, "", "", "");
    addRow(w, "", "Sconto", "-0,10");
    w.IntercettaProdottoBarCode("8001110");
    EXPECT_EQ(column(w, Descrizione), QStringList({"Acqua", "", "Sconto", "Caffe"}));
    w.Scontrino->model().clear();
    w.IntercettaProdottoBarCode("800444");
    // A quantity typed before the scan is the line's quantity as typed.
    w.frBarCode->setVisible(false);
    press(w, {K1, KComma, K5, K0});
    w.IntercettaProdottoBarCode("8001110");
    EXPECT_EQ(column(w, Qta), QStringList({"1", "1,50"}));
    EXPECT_EQ(column(w, Importo).last(), "1,65");
}

// A scan that raises the quantity of a line far up a long receipt brings that line into view.
TEST(TillBarcode, TheScannedLineIsBroughtIntoView) {
    EntrySite site;
    PrincipaleCassa& w = site.till();
    w.show();
    w.IntercettaProdottoBarCode("8001110");
    for (int i = 0; i < 60; ++i) addRow(w, "1", QString("Riga %1").arg(i), "1,00");
    w.Scontrino->model().changed();
    w.Scontrino->scrollToBottom();
    QApplication::processEvents();
    w.IntercettaProdottoBarCode("8001110");
    QApplication::processEvents();
    ASSERT_EQ(column(w, Qta).first(), "2");
    const QModelIndex first = static_cast<QTreeView*>(w.Scontrino)->model()->index(0, 0);
    EXPECT_TRUE(w.Scontrino->viewport()->rect().intersects(w.Scontrino->visualRect(first)));
    w.hide();
}

TEST(TillDepartments, NineDepartmentsOnTwoPages) {
    EntrySite site(9);
    PrincipaleCassa& w = site.till();
    EXPECT_EQ(w.CmdSelRep[7]->text(), "Rep7");
    EXPECT_TRUE(w.CmdSelPagRep[1]->isEnabled());
    w.CmdSelPagRep_Click(1);
    EXPECT_EQ(w.CmdSelRep[0]->text(), "Rep8");
    EXPECT_EQ(w.CmdSelRep[1]->text(), "");
    EXPECT_FALSE(w.CmdSelPagRep[1]->isEnabled());
    EXPECT_TRUE(w.CmdSelPagRep[0]->isEnabled());
    EXPECT_EQ(cashDeskState().RepartoSelezionato, 18);
    w.CmdSelPagRep_Click(0);
    EXPECT_EQ(w.CmdSelRep[0]->text(), "Bar");
    EXPECT_FALSE(w.CmdSelPagRep[0]->isEnabled());
}

// A blank key lights nothing and leaves the department on screen; a warehouse chosen at the till
// keeps the department page, is stored for the next start, and one of no known name (stored -1)
// shows no department at all.
TEST(TillDepartments, BlankKeysAndTheWarehouseChoice) {
    EntrySite site(9);
    PrincipaleCassa& w = site.till();
    w.CmdSelPagRep_Click(1);
    ASSERT_EQ(controlTag(w.CmdSelRep[0]), "ON");
    const QString caption = w.LblRepPag->text(), pages = w.LblRepPag1->text();
    cashDeskState().PaginaProdotti = 3;
    w.CmdSelRep_Click(4);
    EXPECT_EQ(cashDeskState().PaginaProdotti, 0);
    EXPECT_EQ(controlTag(w.CmdSelRep[0]), "ON");
    EXPECT_EQ(controlTag(w.CmdSelRep[4]), "");
    EXPECT_EQ(cashDeskState().RepartoSelezionato, 18);
    EXPECT_EQ(w.LblRepPag->text(), caption);
    EXPECT_EQ(w.LblRepPag1->text(), pages);

    w.CbMagazzino->addItem("Nessuno");
    w.CbMagazzino->setCurrentText("Nessuno");
    w.CbMagazzino_Click();
    EXPECT_EQ(w.TxtIdMagazzino->text(), "-1");
    EXPECT_EQ(LeggiIni(site.path("SetUp.ini"), "IdMagazzino", "DivivUvida", "<none>"), "-1");
    EXPECT_EQ(cashDeskState().PaginaReparti, 2);
    for (int k = 0; k <= 7; ++k) {
        EXPECT_EQ(w.CmdSelRep[k]->text(), "") << k;
        EXPECT_EQ(controlTag(w.CmdSelRep[k]), "") << k;
    }
    EXPECT_EQ(cashDeskState().RepartoSelezionato, 18);  // the products on screen stay
}

// With no more than eight departments the next-page key, still in its first enabled state, turns
// to an empty page: nothing is lit, the next-page key goes off and the products on screen stay.
// A department name laid out on two lines reads on one in the caption.
TEST(TillDepartments, AnEmptyNextPageAndANameOnTwoLines) {
    EntrySite site;
    RepartiRam()[1].Descrizione = "Vini\rRossi";
    PrincipaleCassa& w = site.till();
    ASSERT_TRUE(w.CmdSelPagRep[1]->isEnabled());
    const qint32 shown = cashDeskState().RepartoSelezionato;
    ASSERT_GT(shown, 0);
    w.CmdSelRep_Click(1);
    EXPECT_EQ(w.LblRepPag->text(), "Operatore: Cassa Rep.: Vini Rossi");
    EXPECT_EQ(cashDeskState().NomeRepartoSelezionato, "Vini Rossi");
    const qint32 wine = cashDeskState().RepartoSelezionato;
    EXPECT_NE(wine, shown);
    w.CmdSelPagRep_Click(1);
    EXPECT_EQ(cashDeskState().PaginaReparti, 2);
    EXPECT_FALSE(w.CmdSelPagRep[1]->isEnabled());
    EXPECT_TRUE(w.CmdSelPagRep[0]->isEnabled());
    for (int k = 0; k <= 7; ++k) {
        EXPECT_EQ(w.CmdSelRep[k]->text(), "") << k;
        EXPECT_EQ(controlTag(w.CmdSelRep[k]), "") << k;
    }
    EXPECT_EQ(cashDeskState().RepartoSelezionato, wine);
}

TEST(TillProductPages, PagesAndCaptions) {
    struct Case {
        int products;
        int pages;
    } cases[] = {{40, 1}, {41, 2}, {45, 2}};
    for (const Case& c : cases) {
        EntrySite site(1);
        CashDeskSettings& cs = cashDeskSettings();
        cs.NumeroProdotti = 40;
        cs.VediPrezzo = "Falso";
        ProductTable& t = ProdottiRam();
        t.clear();
        for (int i = 1; i <= c.products; ++i) {
            RecordProdottoRam p = product(i, (i == 1 ? QString("2-") : QString()) + QString("Caff%1").arg(i, 2, 10, QChar('0')), 1, 5, QString::number(i));
            p.IdMagazzino = 2;
            t.append(p);
        }
        site.setIni("SetUp.ini", "IdMagazzino", "DivivUvida", "2");
        PrincipaleCassa& w = site.till();
        EXPECT_EQ(cashDeskState().NumPagineProdotti, c.pages);
        EXPECT_EQ(w.CmdProdotto[0]->text(), "Caff01");  // "2-" of warehouse 2 dropped, proper case
        w.Command8_Click(6);
        EXPECT_EQ(w.TxtNumPagProd->text(), QString::number(c.pages));
        if (c.products == 41) {
            EXPECT_EQ(w.CmdProdotto[0]->text(), "Caff41");
            EXPECT_EQ(w.CmdProdotto[1]->text(), "");
        }
        if (c.products == 45) EXPECT_EQ(w.LblRepPag1->text(), "Tot. Pezzi: 45  Pag.: 2/2");
        w.Command8_Click(6);  // nothing beyond the last page
        EXPECT_EQ(w.TxtNumPagProd->text(), QString::number(c.pages));
    }
}

// The colour of a key: by its position ("Casuale"), by a change of price from the key before it
// ("Per Prezzo", carried on from load to load), none; the keys left over are light yellow.
TEST(TillProductPages, KeyColours) {
    const auto rgb = [](int r, int g, int b) { return static_cast<WinColor>(r | (g << 8) | (b << 16)); };
    const WinColor lightGreen = rgb(192, 255, 192), lightYellow = rgb(255, 255, 192);
    struct Case {
        const char* mode;
        std::vector<WinColor> keys;  // the first five keys, then a key left over
    } cases[] = {
        {"Casuale", {rgb(255, 128, 128), rgb(255, 255, 128), rgb(128, 255, 128), rgb(128, 255, 255), rgb(255, 128, 192), lightYellow}},
        // 1,00 1,00 1,50 1,00 1,00: indices 1, 1, 2, 3, 3
        {"Per Prezzo", {rgb(255, 255, 128), rgb(255, 255, 128), rgb(128, 255, 128), rgb(128, 255, 255), rgb(128, 255, 255), lightYellow}},
        {"Nessuno", {lightGreen, lightGreen, lightGreen, lightGreen, lightGreen, lightYellow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EntrySite site(1);
        CashDeskSettings& cs = cashDeskSettings();
        cs.COLORE_PRODOTTI = c.mode;
        ProductTable& t = ProdottiRam();
        t.clear();
        int cod = 1;
        for (const char* price : {"1", "1", "1.5", "1", "1"}) {
            RecordProdottoRam p = product(cod, QString("Art%1").arg(cod), 0, 5, QString::number(cod));
            p.Prezzo1 = platform::Currency::fromText(price);
            t.append(p);
            ++cod;
        }
        PrincipaleCassa& w = site.till();
        for (int k = 0; k < 6; ++k) EXPECT_EQ(backColor(w.CmdProdotto[k]), c.keys[size_t(k)]) << k;
        EXPECT_EQ(w.CmdProdotto[5]->text(), "");
        EXPECT_FALSE(w.CmdProdotto[5]->isHidden());
        if (QString(c.mode) == "Per Prezzo") {
            // the same page again: the sequence goes on from the last price, 1,00
            qint32 reparto = 0, inizio = 0;
            w.CaricaProdotti(reparto, inizio, QString());
            EXPECT_EQ(backColor(w.CmdProdotto[0]), rgb(128, 255, 255));
            EXPECT_EQ(backColor(w.CmdProdotto[2]), rgb(255, 128, 192));  // 1,50: index 4
        }
    }
}

// Each picture mode lays out the picture, the caption label and the key; a placeholder, blank or
// missing picture gives the key alone, full height.
TEST(TillProductPages, PictureModes) {
    struct Case {
        const char* mode;
        bool picture, label, key, icon, halfHeight;
    } cases[] = {
        {"Intera", true, true, false, false, false},        {"SoloPicture", true, false, false, false, false},
        {"PicturePulsante", false, false, true, true, false}, {"Mezza", true, false, true, false, true},
        {"Nessuna", false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EntrySite site;
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(site.path("caffe.png"), "PNG"));
        ASSERT_TRUE(image.save(site.path("ImgNoDisponibile.jpg"), "JPG"));
        const QString pictures[] = {site.path("caffe.png"), site.path("ImgNoDisponibile.jpg"), " ", site.path("none.png")};
        for (int i = 1; i <= 4; ++i) {
            RecordProdottoRam p = ProdottiRam()[i];
            p.Icona = pictures[i - 1];
            ProdottiRam().update(i, p);
        }
        stationSettings().ImmagineProdottiBanco = c.mode;
        PrincipaleCassa& w = site.till();
        EXPECT_EQ(!w.ImgQuadro[0]->isHidden(), c.picture);
        EXPECT_EQ(!w.LblDescrizioneProdotto[0]->isHidden(), c.label);
        EXPECT_EQ(!w.CmdProdotto[0]->isHidden(), c.key);
        EXPECT_EQ(!w.CmdProdotto[0]->icon().isNull(), c.icon);
        if (c.label) EXPECT_EQ(w.LblDescrizioneProdotto[0]->text(), w.CmdProdotto[0]->text());
        const int full = w.CmdProdotto[1]->height();
        if (c.key) EXPECT_NEAR(w.CmdProdotto[0]->height(), c.halfHeight ? full / 2.0 : full, 1.0);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_TRUE(w.ImgQuadro[k]->isHidden()) << k;
            EXPECT_TRUE(w.LblDescrizioneProdotto[k]->isHidden()) << k;
            EXPECT_FALSE(w.CmdProdotto[k]->isHidden()) << k;
            EXPECT_TRUE(w.CmdProdotto[k]->icon().isNull()) << k;
        }
    }
}

// A long name on the keys of 28 to a page: the caption broken at its spaces into lines that each fit
// the key, all lines within its height; no word lost.
TEST(TillProductPages, LongCaptionsWrapToTheirKeys) {
    for (const bool layout1024 : {true, false}) {
        SCOPED_TRACE(layout1024);
        EntrySite site(1);
        station().layout1024 = layout1024;
        site.productKeys(28, 1240, 1060);
        CashDeskSettings& cs = cashDeskSettings();
        cs.LunghezzaNomeProdotto = 40;
        cs.VediPrezzo = "Vero";
        ProductTable& t = ProdottiRam();
        t.clear();
        t.append(product(1, "Tagliere di salumi misti nostrani", 1, 5, "1"));
        PrincipaleCassa& w = site.till();
        QPushButton* key = w.CmdProdotto[0];
        const QStringList lines = key->text().split('\n');
        EXPECT_GE(lines.size(), 3) << key->text().toStdString();
        EXPECT_TRUE(lines.join(' ').startsWith("Tagliere di salumi misti nostrani", Qt::CaseInsensitive)) << key->text().toStdString();
        EXPECT_TRUE(lines.last().endsWith(QString::fromUtf8("€"))) << key->text().toStdString();
        const QFontMetrics fm(key->font());
        for (const QString& l : lines) EXPECT_LE(fm.horizontalAdvance(l) + 4, key->width()) << l.toStdString();
        EXPECT_LE(fm.height() * lines.size(), key->height());
    }
}

TEST(TillPrices, TimeBands) {
    EntrySite site;
    PrincipaleCassa& w = site.till();
    // 2026-01-15 is a Thursday (4)
    DbBar.query("INSERT INTO Turni (codice, codgiorno, OraInizio, OraFine, Sconto) VALUES (1, 4, '18:00:00', '20:00:00', 10)");
    DbBar.query("INSERT INTO Turni (codice, codgiorno, OraInizio, OraFine, Sconto) VALUES (2, 4, '22:00:00', '02:00:00', 50)");
    struct Case {
        const char *time, *price, *expected;
    } cases[] = {{"19:00", "3", "2.70"}, {"18:00", "3", "3"},     {"20:00", "3", "3"},         {"21:00", "3", "3"},
                 {"23:00", "3", "3"},    {"01:00", "3", "3"},     {"19:00", "1234.50", "1111.05"}, {"19:00", "0.70", "0.63"}};
    for (const Case& c : cases) {
        site.clock().set(QDateTime(QDate(2026, 1, 15), QTime::fromString(c.time, "HH:mm")));
        EXPECT_EQ(w.ScontoProdotto(platform::Currency::fromText(c.price)), platform::Currency::fromText(c.expected)) << c.time << " " << c.price;
    }
    DbBar.query("INSERT INTO SubTurni (CodTurno, Inizio, fine, Sc) VALUES (1, '18:00:00', '19:00:00', 20)");
    site.clock().set(QDateTime(QDate(2026, 1, 15), QTime(18, 30)));
    EXPECT_EQ(w.ScontoProdotto(3), platform::Currency::fromText("2.40"));
    site.clock().set(QDateTime(QDate(2026, 1, 15), QTime(19, 30)));
    EXPECT_EQ(w.ScontoProdotto(3), platform::Currency::fromText("2.70"));

    // A scanned article takes the price of the level in force.
    for (const char* level : {"P2", "P1"}) {
        w.Scontrino->model().clear();
        setControlTag(w.CmdPrezzo, level);
        w.IntercettaProdottoBarCode("8001110");  // Caffe, 1,10 and 2,10
        EXPECT_EQ(column(w, Importo), QStringList({QString(level) == "P1" ? "1,10" : "2,10"})) << level;
    }
    w.Scontrino->model().clear();
    setControlTag(w.CmdPrezzo, "P2");
    EXPECT_EQ(w.CalcolaValoreProdotto(2, platform::Currency::fromText("2.5"), 7, 3), platform::Currency::fromText("2.5"));
    setControlTag(w.CmdPrezzo, "P1");
    EXPECT_EQ(w.CalcolaValoreProdotto(2, platform::Currency::fromText("2.5"), 7, 3), platform::Currency(2));

    // A third of the price off, to the cent; a band whose time is no time gives 0, logged.
    DbBar.query("DELETE FROM SubTurni");
    DbBar.query("UPDATE Turni SET Sconto = 33 WHERE codice = 1");
    site.clock().set(QDateTime(QDate(2026, 1, 15), QTime(19, 0)));
    EXPECT_EQ(w.ScontoProdotto(1), platform::Currency::fromText("0.67"));
    DbBar.query("INSERT INTO Turni (codice, codgiorno, OraInizio, OraFine, Sconto) VALUES (3, 4, '', '23:00:00', 5)");
    DbBar.query("DELETE FROM Turni WHERE codice = 1");
    EXPECT_EQ(w.ScontoProdotto(3), platform::Currency());
    EXPECT_TRUE(site.errorLog().contains("ScontoProdotto")) << site.errorLog().toStdString();
}

TEST(TillCorrection, CeAndCancel) {
    struct Case {
        const char* what;
        std::function<void(PrincipaleCassa&)> setup;
        QStringList left;
    } cases[] = {
        {"subtotal shown", [](PrincipaleCassa& w) { w.cmdSubTotale_Click(); }, {"A", "B"}},
        {"selected line", [](PrincipaleCassa& w) { setControlTag(w.FrameTastiera, "1"); }, {"B"}},
        {"last line", [](PrincipaleCassa&) {}, {"A"}},
        {"barcode panel", [](PrincipaleCassa& w) { w.frBarCode->setVisible(true); }, {"A", "B"}},
    };
    for (const Case& c : cases) {
        EntrySite site;
        PrincipaleCassa& w = site.till();
        addRow(w, "1", "A", "1,00");
        addRow(w, "1", "B", "2,00");
        c.setup(w);
        w.CE_Click();
        EXPECT_EQ(column(w, Descrizione), c.left) << c.what;
        EXPECT_EQ(w.UltimoTasto, "CancellaKey");
    }
    EntrySite site;
    PrincipaleCassa& w = site.till();
    addRow(w, "2", "A", "2,00");
    setControlTag(w.FrameTastiera, "1");
    w.cmdCanc_Click();
    EXPECT_EQ(column(w, Importo), QStringList({"0,00"}));
    EXPECT_EQ(column(w, Qta), QStringList({""}));
    EXPECT_EQ(w.lblTotalePagare->text(), "0");
    w.CE_Click();
    EXPECT_EQ(w.Scontrino->model().count(), 0);
    EXPECT_EQ(w.LblTotaleGrande->text(), "Diviv Uvida");
}

// A value being typed after a discount: Enter puts it among the articles, above the discount's
// rows; CE takes back only the value typed, never the discount (a receipt of 23,60 became 14,60).
TEST(TillCorrection, AValueTypedAfterADiscountLeavesTheDiscount) {
    for (bool enter : {false, true}) {
        EntrySite site;
        PrincipaleCassa& w = site.till();
        cashDeskState().ParolaSconto = "Sconto";
        w.CmdProdotto_Click(0);  // Caffe 1,10
        w.CmdProdotto_Click(3);  // Acqua 0,50
        w.Meno_Click();
        press(w, {K0, KComma, K5});
        w.Invio_Click();
        ASSERT_EQ(column(w, Descrizione), QStringList({"Caffe", "Acqua", "", "Sconto"}));
        ASSERT_EQ(w.lblTotalePagare->text(), "1,10");
        press(w, {K9});
        if (enter) {
            w.Invio_Click();
            EXPECT_EQ(column(w, Descrizione), QStringList({"Caffe", "Acqua", "Varie", "", "Sconto"}));
            EXPECT_EQ(column(w, Importo).last(), "0,5");
            EXPECT_EQ(w.lblTotalePagare->text(), "10,10");
        } else {
            w.CE_Click();
            EXPECT_EQ(column(w, Descrizione), QStringList({"Caffe", "Acqua", "", "Sconto"}));
            EXPECT_EQ(w.lblTotalePagare->text(), "1,10");
            EXPECT_EQ(w.lblValoreSconto->text(), "0,50") << "the discount shown beside the total";
        }
    }
}

// The weight frame of a weighed article: it opens on the quantity typed before the article (else
// 1, selected, so that the keypad types over it), CE empties the box being typed, and Conferma
// charges the weight typed.
TEST(TillWeightFrame, TheWeightTypedIsTheWeightCharged) {
    struct Case {
        const char* what;
        std::vector<int> before, inFrame;
        bool clear;
        const char *opened, *weight, *amount;
    } cases[] = {
        {"typed before the article", {K0, KComma, K5}, {}, false, "0,5", "0,5", "1,25"},
        {"typed over the 1", {}, {K0, KComma, K5}, false, "1", "0,5", "1,25"},
        {"corrected with CE", {}, {K7, K7}, true, "1", "2", "5,00"},
    };
    for (const Case& c : cases) {
        EntrySite site;
        PrincipaleCassa& w = site.till();
        for (int k : c.before) press(w, {k});
        w.CmdProdotto_Click(2);  // Mele, 2,50 the KG
        ASSERT_FALSE(w.FramePeso->isHidden()) << c.what;
        EXPECT_EQ(w.TextPesoMan->text(), c.opened) << c.what;
        EXPECT_EQ(w.FramePeso->title(), "Mele   2,50 al KG");
        for (int k : c.inFrame) press(w, {k});
        if (c.clear) {
            w.CE_Click();
            EXPECT_EQ(w.TextPesoMan->text(), "") << c.what;
            EXPECT_FALSE(w.FramePeso->isHidden()) << c.what;
            press(w, {K2});
        }
        w.CmdConfermaPeso_Click();
        EXPECT_TRUE(w.FramePeso->isHidden()) << c.what;
        ASSERT_EQ(w.Scontrino->model().count(), 1) << c.what;
        EXPECT_EQ(w.Scontrino->model().item(1).Text, c.weight) << c.what;
        EXPECT_EQ(w.Scontrino->model().item(1).SubItems(Importo), c.amount) << c.what;
        EXPECT_EQ(w.lblTotalePagare->text(), c.amount) << c.what;
    }
}

// The frame stays shut when the site's "Registra" says no (any case); on the second price list a
// product without a second price proposes none, even with a first price.
TEST(TillWeightFrame, RegisterSwitchAndTheSecondPriceList) {
    {
        EntrySite site;
        ScriviIni(settings::filePath(settings::File::RootStFisc), "CambiaImporto", "Registra", "fALSO");
        PrincipaleCassa& w = site.till();
        w.CmdProdotto_Click(2);  // Mele, KG
        EXPECT_TRUE(w.FramePeso->isHidden());
        EXPECT_EQ(column(w, Descrizione), QStringList({"Mele"}));
        EXPECT_TRUE(w.CmdTot_Cassa->isEnabled());
    }
    for (const char* list : {"P1", "P2"}) {
        EntrySite site;
        PrincipaleCassa& w = site.till();
        const int at = cercacampoprodotti("Mele", 3);
        ASSERT_GT(at, 0);
        RecordProdottoRam p = ProdottiRam()[at];
        p.Prezzo2 = platform::Currency();
        ProdottiRam().update(at, p);
        setControlTag(w.CmdPrezzo, list);
        addRow(w, "", "", "");
        w.Scontrino->model().item(1).setSubItems(CodProdotto, QString::number(p.Cod));
        w.ChiediQtaPrezzo(1, true);
        EXPECT_FALSE(w.FramePeso->isHidden()) << list;
        EXPECT_EQ(w.TextPrezzoMan->text(), QString(list) == "P1" ? "2,5" : "") << list;
        EXPECT_FALSE(w.CmdTot_Cassa->isEnabled()) << list;
    }
}

// The price box touched takes the keypad's digits over its figure; Enter in the weight box goes to
// the price, Enter in the price box confirms.
TEST(TillWeightFrame, ThePriceBoxTouchedTakesTheKeypad) {
    EntrySite site;
    PrincipaleCassa& w = site.till();
    w.CmdProdotto_Click(2);  // Mele, 2,50 the KG
    press(w, {K2});
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.TextPesoMan, &enter);
    QFocusEvent touched(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(w.TextPrezzoMan, &touched);
    EXPECT_EQ(w.CampoManuale, "Prezzo");
    press(w, {K3, KComma, K0});
    EXPECT_EQ(w.TextPesoMan->text(), "2");
    EXPECT_EQ(w.TextPrezzoMan->text(), "3,0");
    QApplication::sendEvent(w.TextPrezzoMan, &enter);
    EXPECT_TRUE(w.FramePeso->isHidden());
    EXPECT_EQ(w.Scontrino->model().item(1).SubItems(Importo), "6,00");
}

// A figure typed on the keypad and entered is a free amount, whatever it is: a product's code
// does not sell the product, and an amount beyond the receipt limit (150) is not asked about here
// (the subtotal and total keys ask).
TEST(TillEnter, TypedFiguresAreFreeAmounts) {
    struct Case {
        std::vector<int> keys;
        const char* amount;
    } cases[] = {
        {{K8, K0, K0, K1, K1, K1, K0}, "8.001.110,00"},  // Caffe's barcode
        {{K8, K0, K0, K1, K1, K1, K0, KComma, K5}, "8.001.110,50"},
        {{K1, K5, K0}, "150,00"},
        {{K1, K5, K1}, "151,00"},
    };
    for (const Case& c : cases) {
        EntrySite site;
        PrincipaleCassa& w = site.till();
        for (int k : c.keys) press(w, {k});
        ModalScript script;  // strict: nothing is asked
        w.Invio_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(column(w, Descrizione), QStringList({"Varie"})) << c.amount;
        EXPECT_EQ(column(w, Importo), QStringList({c.amount}));
    }
}

// The till prices a scanned line for every customer through the discount engine ("Sconto
// Tutti" reads the rows of holder 99999), and a second piece of a 2x1 offer is free.
TEST(TillDiscounts, ScansOfTheEveryoneHolder) {
    EntrySite site;
    const auto offer = [](double sconto, bool percent, int n, int m) {
        return DbPuntoCassa.insert("INSERT INTO ScontiOfferte (Descrizione, Sconto, ScontoPercentuale, NumAcquisti, NumGratis) "
                                   "VALUES ('Offerta', ?, ?, ?, ?)",
                                   {sconto, percent, n, m});
    };
    DbPuntoCassa.exec("INSERT INTO ScontiProdotto (CodiceCliente, CodiceBarreProdotto, IdOffertaSconti) VALUES (99999, '8001110', ?)",
                      {offer(20, true, 0, 0)});
    DbPuntoCassa.exec("INSERT INTO ScontiProdotto (CodiceCliente, CodiceBarreProdotto, IdOffertaSconti) VALUES (99999, '800444', ?)",
                      {offer(0, false, 2, 1)});
    PrincipaleCassa& w = site.till();
    EXPECT_EQ(w.ResetCodiceClienteAttivo(), 99999);
    cashDeskState().CodiceClienteAttivo = 99999;
    w.IntercettaProdottoBarCode("8001110");
    EXPECT_EQ(column(w, Importo), QStringList({"0,88"}));
    EXPECT_EQ(column(w, Sconto), QStringList({"20%"}));
    w.IntercettaProdottoBarCode("800444");
    w.IntercettaProdottoBarCode("800444");
    EXPECT_EQ(column(w, Qta).last(), "2");
    EXPECT_EQ(column(w, Importo).last(), "0,50");
    EXPECT_EQ(column(w, Descrizione).last(), "Acqua (1 Offerta)");
    EXPECT_EQ(column(w, Sconto).last(), "2x1");
}

// A product key gives its line the discount of the active customer: the rules for everyone under
// 99999, none while no customer is active.
TEST(TillDiscounts, AProductKeyTakesTheActiveCustomersDiscount) {
    const struct {
        qint32 customer;
        const char *amount, *mark;
    } cases[] = {{99999, "0,88", "20%"}, {0, "1,10", ""}};
    for (const auto& c : cases) {
        EntrySite site;
        const QVariant offer = DbPuntoCassa.insert("INSERT INTO ScontiOfferte (Descrizione, Sconto, ScontoPercentuale, NumAcquisti, "
                                                   "NumGratis) VALUES ('Offerta', 20, 1, 0, 0)");
        DbPuntoCassa.exec("INSERT INTO ScontiProdotto (CodiceCliente, CodiceBarreProdotto, IdOffertaSconti) VALUES (99999, '8001110', ?)",
                          {offer});
        PrincipaleCassa& w = site.till();
        cashDeskState().CodiceClienteAttivo = c.customer;
        w.CmdProdotto_Click(0);  // Caffe, 1,10
        EXPECT_EQ(column(w, Importo), QStringList({c.amount})) << c.customer;
        EXPECT_EQ(column(w, Sconto), QStringList({c.mark})) << c.customer;
    }
}

// A line's department and amounts as each writer gives them: a scanned article its own
// department whatever page is shown, a product key its page's; amounts with two decimals and the
// station's grouping mark.
TEST(TillLines, DepartmentAndAmountForms) {
    EntrySite site;
    ProdottiRam().append(product(5, "Bicicletta", 1200.5, 5, "800555"));
    PrincipaleCassa& w = site.till();
    ASSERT_EQ(cashDeskState().RepartoSelezionato, 5);  // "Bar"
    w.IntercettaProdottoBarCode("91");                  // Art1, of department Rep1 (11)
    w.CmdProdotto_Click(4);                             // Bicicletta, on the "Bar" page
    EXPECT_EQ(column(w, Descrizione), QStringList({"Art1", "Bicicletta"}));
    EXPECT_EQ(column(w, CodReparto), QStringList({"11", "5"}));
    EXPECT_EQ(column(w, PrezzoUn).value(1), "1.200,50");
    EXPECT_EQ(column(w, Importo).value(1), "1.200,50");
    EXPECT_EQ(column(w, CodProdotto), QStringList({"101", "5"}));
}

// A scanned line takes the department rule of the department key pressed last, whatever the
// product's own department; a key of another department then gives that one's rule.
TEST(TillDiscounts, AScanTakesTheRuleOfTheCurrentDepartmentKey) {
    EntrySite site;
    const auto departmentRule = [](const char* department, double percent) {
        const QVariant offer = DbPuntoCassa.insert("INSERT INTO ScontiOfferte (Descrizione, Sconto, ScontoPercentuale, NumAcquisti, "
                                                   "NumGratis) VALUES ('Offerta', ?, 1, 0, 0)",
                                                   {percent});
        DbPuntoCassa.exec("INSERT INTO ScontiReparto (CodiceCliente, NomeReparto, IdOffertaSconti) VALUES (99999, ?, ?)",
                          {department, offer});
    };
    departmentRule("Bar", 50);
    departmentRule("Rep1", 10);
    PrincipaleCassa& w = site.till();
    EXPECT_EQ(w.ResetCodiceClienteAttivo(), 99999);
    cashDeskState().CodiceClienteAttivo = 99999;
    ASSERT_EQ(cashDeskState().RepartoSelezionato, 5);  // "Bar", the first key
    w.IntercettaProdottoBarCode("91");                  // Art1, of department Rep1, 1,00
    EXPECT_EQ(column(w, Importo), QStringList({"0,50"}));
    EXPECT_EQ(column(w, Sconto), QStringList({"50%"}));
    w.CmdSelRep_Click(1);  // the "Rep1" key
    ASSERT_EQ(cashDeskState().RepartoSelezionato, 11);
    w.IntercettaProdottoBarCode("8001110");  // Caffe, of department Bar, 1,10
    EXPECT_EQ(column(w, Importo).last(), "0,99");
    EXPECT_EQ(column(w, Sconto).last(), "10%");
}

TEST(TillDrawer, KeyOpensTheDrawerAndClearsTheScannerBox) {
    EntrySite site;
    PrincipaleCassa& w = site.till();
    w.TxtBarCodeIntercettato->setText("8001");
    w.cmdApriCassetto_Click();
    ASSERT_EQ(site.display.calls.size(), 1);
    EXPECT_EQ(site.display.calls[0].op, FiscalOp::ApriCassetto);
    EXPECT_EQ(w.TxtBarCodeIntercettato->text(), "");
}

// The department keys of a warehouse: each department with a product on sale there, once.
TEST(TillDepartmentKeys, MarksTheDepartmentsOnSaleInTheWarehouse) {
    EntrySite site;
    ProductTable& t = ProdottiRam();
    t.clear();
    const auto item = [](qint32 cod, qint16 dept, qint32 warehouse, bool onSale) {
        RecordProdottoRam p = product(cod, QString("P%1").arg(cod), 1, dept, QString("77%1").arg(cod));
        p.IdMagazzino = warehouse;
        p.InVendita = onSale;
        return p;
    };
    t.append(item(1, 5, 1, true));
    t.append(item(2, 5, 1, true));    // the same department counts once
    t.append(item(3, 11, 1, false));  // not on sale
    t.append(item(4, 0, 1, true));    // no department
    t.append(item(5, 3, 2, true));    // another warehouse
    const auto marked = [] {
        QStringList out;
        for (const RecordRepartoRam& r : RepartiRam())
            if (r.DaVisualizzare) out << QString::number(r.Cod);
        return out;
    };
    struct Case {
        const char* warehouse;
        int count;
        QStringList marks;
    };
    for (const Case& c : {Case{"1", 1, {"5"}}, Case{"01", 1, {"5"}}, Case{"2", 1, {"3"}}, Case{"7", 0, {}}}) {
        SCOPED_TRACE(c.warehouse);
        EXPECT_EQ(CheckRepartiToDisplay(c.warehouse), c.count);
        EXPECT_EQ(marked(), c.marks);
    }
}

// CE while the subtotal is shown takes back every row after the last product, never a product;
// a selected line in the middle goes with the rows that end the list; with ConSubTot on the total
// key stays off after CE, products or not.
TEST(TillCorrection, CeWithdrawsTheSubtotalOrTheSelectedLine) {
    for (const bool conSubTot : {false, true}) {
        SCOPED_TRACE(conSubTot);
        EntrySite site;
        cashDeskSettings().ConSubTot = conSubTot;
        PrincipaleCassa& w = site.till();
        addRow(w, "1", "A", "1,00");
        addRow(w, "1", "B", "2,00");
        w.cmdSubTotale_Click();
        ASSERT_GT(w.Scontrino->model().count(), 2);
        w.CE_Click();
        EXPECT_EQ(column(w, Descrizione), QStringList({"A", "B"}));
        EXPECT_FALSE(w.TotaleMostrato);
        EXPECT_TRUE(w.cmdSubTotale->isEnabled());
        EXPECT_TRUE(w.CmdPerResto->isEnabled());
        EXPECT_EQ(w.CmdTot_Cassa->isEnabled(), !conSubTot);

        addRow(w, "1", "C", "3,00");
        addRow(w, "", "nota", "", "");
        setControlTag(w.FrameTastiera, "2");
        w.CE_Click();
        EXPECT_EQ(column(w, Descrizione), QStringList({"A", "C"}));
        EXPECT_EQ(controlTag(w.FrameTastiera), "");
        EXPECT_EQ(w.CmdTot_Cassa->isEnabled(), !conSubTot);
    }
}

// The cancel key voids amounts and never removes a row.
TEST(TillCorrection, CancelKeyVoidsAmountsOnly) {
    EntrySite site;
    PrincipaleCassa& w = site.till();
    addRow(w, "1", "A", "1,00");
    cashDeskState().ParolaSconto = "Sconto";
    addRow(w, "", "Sconto", "0,50", "");
    setControlTag(w.FrameTastiera, "2");
    w.cmdCanc_Click();
    EXPECT_EQ(column(w, Importo), QStringList({"1,00", ""})) << "a discount row's amount emptied";
    EXPECT_EQ(controlTag(w.FrameTastiera), "2") << "the selection stays";
    EXPECT_EQ(w.UltimoTasto, "CancKey");
    setControlTag(w.FrameTastiera, "");
    w.Scontrino->model().item(2).setSubItems(Descrizione, "");
    w.Scontrino->model().item(2).setSubItems(Importo, "0,70");
    w.cmdCanc_Click();
    EXPECT_EQ(column(w, Importo), QStringList({"1,00", ""})) << "the last row without description: amount emptied";
    addRow(w, "1", "B", "2,00");
    w.cmdCanc_Click();
    EXPECT_EQ(column(w, Importo), QStringList({"1,00", "", "2,00"})) << "a last row with a description is left";
    setControlTag(w.FrameTastiera, "1");
    w.cmdCanc_Click();
    w.cmdCanc_Click();
    EXPECT_EQ(column(w, Importo), QStringList({"0,00", "", "2,00"}));
    EXPECT_EQ(column(w, Qta), QStringList({"", "", "1"}));
    EXPECT_EQ(w.Scontrino->model().count(), 3);
}

// A voided line shows its nought in the station's own number form, as every other amount.
TEST(TillCorrection, AVoidedLineInTheStationsNumberForm) {
    EntrySite site;
    site.useEnglish({});
    PrincipaleCassa& w = site.till();
    addRow(w, "1", "A", "1.00");
    setControlTag(w.FrameTastiera, "1");
    w.cmdCanc_Click();
    EXPECT_EQ(column(w, Importo), QStringList({"0.00"}));
}

// In the manual barcode panel the cancel key is a backspace, and "Conferma" never looks up a code
// with an apostrophe. The clear key empties the fiscal device's display.
TEST(TillCorrection, BarcodePanelAndClearKey) {
    EntrySite site;
    PrincipaleCassa& w = site.till();
    w.frBarCode->setVisible(true);
    w.txtBarCodeManual->setText("8001");
    w.cmdCanc_Click();
    EXPECT_EQ(w.txtBarCodeManual->text(), "800");
    w.txtBarCodeManual->clear();
    w.cmdCanc_Click();
    EXPECT_EQ(w.txtBarCodeManual->text(), "");
    w.txtBarCodeManual->setText("8001'110");
    w.cmdConferma_Click();
    EXPECT_EQ(w.Scontrino->model().count(), 0) << "a code with an apostrophe is not looked up";
    EXPECT_FALSE(w.frBarCode->isHidden());
    w.txtBarCodeManual->setText("8001110");
    w.cmdConferma_Click();
    EXPECT_EQ(column(w, Descrizione).last(), "Caffe");
    EXPECT_FALSE(w.frBarCode->isHidden()) << "the panel stays open for the next code";
    w.cmdAnnulla_Click();
    EXPECT_TRUE(w.frBarCode->isHidden());
    EXPECT_EQ(w.txtBarCodeManual->text(), "");

    site.display.calls.clear();
    w.CmdClearDisplay_Click();
    bool cleared = false;
    for (const FiscalCall& c : site.display.calls) cleared = cleared || c.op == FiscalOp::ClearAutomatico;
    EXPECT_TRUE(cleared);
    EXPECT_EQ(w.Scontrino->model().count(), 0) << "the till back to its start";
}
