#include "tablebill.h"
#include "documenttill.h"
#include "modalscript.h"
#include "layoutcheck.h"
#include "touchscreen.h"
#include "core/forms/skinelements.h"
#include "uifixture.h"
#include "windowicons.h"
#include "core/dialogs/manuals.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/siteregion.h"
#include "masterdata/departments.h"
#include "restaurant/bill/documentissue.h"
#include "documents/invoices/invoicedata.h"
#include "core/base/numberformat.h"
#include "core/base/moneyratio.h"
#include "core/base/saleline.h"
#include "core/base/typedamounts.h"
#include "core/settings/stationroot.h"
#include "core/settings/stationsettings.h"
#include "platform/apperror.h"
#include "printing/printrouter.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/bill/billsession.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/bill/dailytotals.h"
#include "restaurant/bill/documentservices.h"
#include "restaurant/bill/billrequests.h"
#include "restaurant/bill/documentsession.h"
#include "restaurant/bill/documenttotals.h"
#include "restaurant/bill/invoicewindow.h"
#include "restaurant/bill/paymentsplit.h"
#include "core/forms/listview.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindowservices.h"
#include "restaurant/bill/receiptwindow.h"
#include "restaurant/bill/restaurantreceipt.h"
#include "platform/unitofwork.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/tableplan/tablevector.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QEvent>
#include <QTest>
#include <functional>
#include <utility>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

ListModel rowsOf(std::initializer_list<std::pair<QString, QString>> rows) {
    ListModel list;
    for (int c = 0; c < 4; ++c) list.addColumn(QString::number(c));
    for (const auto& [text, amount] : rows) {
        ListItem& r = list.add(text);
        r.setSubItems(1, "1");
        r.setSubItems(2, amount);
        r.setSubItems(3, amount);
        setSaleLineOf(r, figuresOfShownLine("1", amount, amount, QString(), QString()));
    }
    return list;
}

// A discount or extra as the window holds it once typed: none for a box holding no amount.
std::optional<platform::Currency> typed(const QString& text) { return typedAmount(typedInStationForm(text)); }

qint64 count(platform::Database& db, const QString& table) {
    return db.scalar("SELECT COUNT(*) FROM " + table).toLongLong();
}

// Order 40 on table 5 of "Sala1" in the bill window of the station's layout, two dishes.
struct DocumentSite : UiFixture {
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    DocumentSite() : UiFixture(options()) {
        PathProgramma();
        parolechiavetradotte();
        interfaceSettings().TastieraVirtualeAttiva = false;
        stationSettings().STAMPA_E_CHIUDI = true;
        stationSettings().ColoreLibero = 100;
        dbPrenotazioni.exec("INSERT INTO ModPagamenti (Modalita, IDP) VALUES ('Contanti', 1), ('Ticket Restaurant', 2)");
        VettoreTavoli = {{"5", "Sala1", "Cinque", 0, 0}, {}};
        documentServices().orderHistory = [this](platform::UnitOfWork&, int kind, const QString& n) { history << QString("%1:%2").arg(kind).arg(n); };
        documentServices().unloadStock = [this](platform::UnitOfWork&, const QString&, const std::vector<BillStockLine>& lines, const QString& kind) {
            stock << QString("%1:%2").arg(kind).arg(lines.size());
        };
    }
    ~DocumentSite() { VettoreTavoli.clear(); }

    BillForm& bill(bool layout1024 = true) {
        station().layout1024 = layout1024;
        BillForm& b = billFormOf(layout1024);
        b.txtsala->setText("Sala1");
        b.txtTavolo->setText("5");
        b.lblTavolo->setText("Cinque");
        b.txtComanda->setText("40");
        b.txtCoperti->setText("2");
        b.txtCartella->setText("Mario");
        b.txtExtra->setText("");
        b.txtImportoSconto->setText("");
        setRows(b, {{"Carbonara", "1", "12,50", "12,50"}, {"Tiramisu", "1", "7,50", "7,50"}});
        return b;
    }
    // The bill's rows: description, quantity, unit price, row amount.
    struct Row {
        QString text, qty, unit, amount;
    };
    static void setRows(BillForm& b, const std::vector<Row>& given) {
        std::vector<ListItem> rows;
        for (const Row& g : given) {
            ListItem r;
            r.Text = g.text;
            setBillRowFigures(r, g.qty, g.amount, g.unit);
            r.setSubItems(billcol::CodPiatto, "0000" + QString::number(rows.size() + 1));
            rows.push_back(r);
        }
        b.lstConto().setItems(rows);
    }

    QStringList history, stock;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Totals.

TEST(DocumentTotals, ReceiptDiscountExtraAndVat) {
    UiFixture site;
    settleSiteRegion(station().databaseRoot, "Italiano");  // the dishes at 10 %
    rereadSiteRegion();
    struct Case {
        bool italian;
        QString discount, extra;
        std::initializer_list<std::pair<QString, QString>> rows;
        QString imponibile, totale;
        bool emptied;
        QString vat;
    } cases[] = {
        // Italian: "Totale" is the rows' total and no VAT is shown.
        {true, "2", "1,50", {{"Carbonara", "12,50"}, {"Tiramisu", "7,50"}}, "20,00", "19,50", false, ""},
        {true, "25", "", {{"Carbonara", "12,50"}, {"Tiramisu", "7,50"}}, "20,00", "20,00", true, ""},
        {true, "", "30", {{"Carbonara", "12,50"}, {"Tiramisu", "7,50"}}, "20,00", "20,00", false, ""},
        // Elsewhere the taxable base of the receipt total and its VAT.
        {false, "", "", {{"Fish", "110.00"}}, "100.00", "110.00", false, "10.00"},
        {false, "2", "1.50", {{"Fish", "12.50"}, {"Cake", "7.50"}}, "17.73", "19.50", false, "1.77"},
    };
    for (const Case& c : cases) {
        station().Lingua = c.italian ? "Italiano" : "English";
        ListModel rows = rowsOf(c.rows);
        const ReceiptTotals t = receiptTotals(rows, typed(c.discount), typed(c.extra));
        EXPECT_EQ(t.imponibile, c.imponibile) << c.discount.toStdString();
        EXPECT_EQ(t.totale, c.totale) << c.discount.toStdString();
        EXPECT_EQ(t.scontoSvuotato, c.emptied);
        if (c.vat.isEmpty()) {
            EXPECT_TRUE(t.tasse.empty());
            continue;
        }
        ASSERT_EQ(t.tasse.size(), 1u);
        EXPECT_EQ(t.tasse[0].importo, c.vat);
        EXPECT_EQ(t.tasse[0].etichetta, Traduci("IVA") + " 10%");
    }
    rereadSiteRegion();
}

// Table 5 with Bruschette 6,50 and Caprese 10,00 and a discount of 2 on the bill: the Italian
// receipt window shows the rows' 16,50 under "Totale", 14,50 to pay and no VAT line; the English
// one the taxable base of the 14.50 and its VAT.
TEST(ReceiptWindow, TotaleShowsTheRowsTotalInItalianAndTheTaxableBaseElsewhere) {
    for (const bool italian : {true, false}) {
        DocumentSite site;
        settleSiteRegion(station().databaseRoot, "Italiano");  // the dishes at 10 %
        rereadSiteRegion();
        station().Lingua = italian ? "Italiano" : "English";
        BillForm& b = site.bill();
        const auto money = [&](const char* it, const char* en) { return QString(italian ? it : en); };
        DocumentSite::setRows(b, {{"Bruschette", "1", money("6,50", "6.50"), money("6,50", "6.50")},
                                  {"Caprese", "1", money("10,00", "10.00"), money("10,00", "10.00")}});
        b.txtImportoSconto->setText("2");
        ModalScript script;
        script.expect("frmemissionericevuta").then([&](Form& f) {
            auto& w = static_cast<frmemissionericevuta&>(f);
            EXPECT_EQ(w.TxtImponibile->text(), money("16,50", "13.18"));
            EXPECT_EQ(w.txtTotaleConIVA->text(), money("14,50", "14.50"));
            EXPECT_EQ(w.lblTax[0]->isVisible(), !italian);
            EXPECT_EQ(w.TxtTax[0]->isVisible(), !italian);
            if (!italian) EXPECT_EQ(w.TxtTax[0]->text(), "1.32");
            EXPECT_FALSE(w.TxtTax[1]->isVisible());
        }).click("CmdEsci");
        billWindowServices().showDocumentWindow(1);
        EXPECT_EQ(script.pending(), 0);
        rereadSiteRegion();
    }
}

TEST(DocumentTotals, ReceiptRowThatIsNoNumberCountsZeroAndShowsZero) {
    UiFixture site;
    ListModel rows = rowsOf({{"Carbonara", "12,50"}, {"Acqua", "gratis"}});
    EXPECT_EQ(receiptTotals(rows, std::nullopt, std::nullopt).totale, "12,50");
    EXPECT_EQ(rows.item(2).SubItems(3), "0");
}

TEST(DocumentTotals, InvoiceVatTenPercentInEveryLanguage) {
    UiFixture site;
    struct Case {
        bool italian;
        std::initializer_list<std::pair<QString, QString>> rows;
        QString extra, discount;
        QString imponibile, iva, totale;
    } cases[] = {
        {true, {{"Pranzo", "110,00"}}, "", "", "100,00", "10,00", "110,00"},
        {true, {{"Caffe", "10,00"}}, "", "", "9,09", "0,91", "10,00"},
        {true, {{"Pranzo", "100,00"}, {"sconto fedeltà", "10,00"}}, "abc", "", "81,82", "8,18", "90,00"},
        {true, {}, "15,00", "4", "10,00", "1,00", "11,00"},
        {false, {{"Dinner", "110.00"}}, "", "", "100.00", "10.00", "110.00"},
        {false, {{"Coffee", "10.00"}}, "", "", "9.09", "0.91", "10.00"},
    };
    for (const Case& c : cases) {
        station().Lingua = c.italian ? "Italiano" : "English";
        ListModel rows = rowsOf(c.rows);
        const InvoiceTotals t = invoiceTotals(rows, typed(c.extra), typed(c.discount), "Sconto");
        EXPECT_EQ(t.imponibile, c.imponibile) << c.totale.toStdString();
        EXPECT_EQ(t.iva, c.iva) << c.totale.toStdString();
        EXPECT_EQ(t.totale, c.totale);
        EXPECT_EQ(t.etichettaIva, Traduci("IVA") + " 10%");
    }
}

// Every dish carries the rate of the department the till books restaurant lines under, the one
// set of rates of the site: a site whose restaurant department is at 16 % shows 16 % on the receipt,
// the invoice and the invoice-from-receipts rows in either language, as the history reads it; a
// site without departments yet charges its food rate (10 % when made in Italian, 16 % otherwise).
TEST(DocumentTotals, TheDishesRateIsTheRestaurantDepartmentsInEveryLanguage) {
    struct Case {
        const char* name;
        const char* siteLanguage;
        int departmentRate;  // 0: no department table
        const char* station;
        int rate;
        const char* taxable, *vat;  // of 116,00 in the station's form
    } cases[] = {
        {"Italian site, Italian station", "Italiano", 10, "Italiano", 10, "105,45", "10,55"},
        {"Italian site, English station", "Italiano", 10, "English", 10, "105.45", "10.55"},
        {"department at 16, Italian station", "English", 16, "Italiano", 16, "100,00", "16,00"},
        {"department at 16, English station", "English", 16, "English", 16, "100.00", "16.00"},
        {"no departments, site made in English", "English", 0, "Italiano", 16, "100,00", "16,00"},
        {"no departments, site made in Italian", "Italiano", 0, "English", 10, "105.45", "10.55"},
    };
    for (const Case& c : cases) {
        DocumentSite site;
        settleSiteRegion(station().databaseRoot, c.siteLanguage);
        rereadSiteRegion();
        DbBar.exec("DELETE FROM Reparti");
        if (c.departmentRate != 0)
            DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva) VALUES (1, 'Ristorante', ?), (2, 'Bar', 22), (3, 'Alloggio', 10)",
                       {c.departmentRate});
        CaricaRepartRAM();
        station().Lingua = c.station;
        const QString amount = QString(c.station) == "Italiano" ? "116,00" : "116.00";
        ListModel rows = rowsOf({{"Branzino", amount}});
        const ReceiptTotals r = receiptTotals(rows, std::nullopt, std::nullopt);
        const QString label = Traduci("IVA") + QString(" %1%").arg(c.rate);
        if (QString(c.station) == "Italiano") {
            EXPECT_TRUE(r.tasse.empty()) << c.name;  // the Italian receipt window shows no VAT
        } else {
            ASSERT_EQ(r.tasse.size(), 1u) << c.name;
            EXPECT_EQ(r.tasse[0].etichetta, label) << c.name;
            EXPECT_EQ(r.imponibile, c.taxable) << c.name;
            EXPECT_EQ(r.tasse[0].importo, c.vat) << c.name;
        }
        const InvoiceTotals i = invoiceTotals(rowsOf({{"Branzino", amount}}), std::nullopt, std::nullopt, "Sconto");
        EXPECT_EQ(i.etichettaIva, label) << c.name;
        EXPECT_EQ(QStringList({i.imponibile, i.iva}), QStringList({c.taxable, c.vat})) << c.name;
        EXPECT_EQ(documentServices().restaurantVatRate(), c.rate) << c.name;
        const auto handed = freeDescriptionHandOverRows("Pranzo", amount);
        ASSERT_FALSE(handed.empty()) << c.name;
        EXPECT_EQ(handed[0].iva, QString::number(c.rate)) << c.name;
        EXPECT_EQ(amountFromText(handed[0].netto), amountFromText(c.taxable)) << c.name;
        rereadSiteRegion();
    }
}

// The invoice-from-receipts hand-over nets each dish from the amount its bill line holds, not from
// the row's shown text; its shown texts pass as they are.
TEST(DocumentTotals, TheHandOverNetsTheLinesAmount) {
    DocumentSite site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, nomeitaliano, TipoPiatto) VALUES ('7', 'Branzino', 'Branzino al forno', 'Pesce')");
    ListModel rows = rowsOf({{"Branzino", "116,00"}});
    rows.item(1).setSubItems(3, "centosedici");
    const auto handed = handOverRows(rows);
    ASSERT_EQ(handed.size(), 1u);
    const int rate = documentServices().restaurantVatRate();
    EXPECT_EQ(QStringList({handed[0].codice, handed[0].quantita, handed[0].prezzo, handed[0].reparto}),
              QStringList({"7", "1", "centosedici", "Pesce"}));
    const platform::Currency amount = lineAmountOf(rows.item(1));
    ASSERT_GT(amount, platform::Currency());
    EXPECT_EQ(handed[0].netto, amountRegionalText(centsOfRatio(amount, 100, 100 + rate, true)));
    // The invoice's totals count the line's amount, not the shown text.
    EXPECT_EQ(handed[0].amount, amount);
    EXPECT_EQ(invoices::totalsOf(handed).total, amount);
}

// Amounts near the cent: shown receipt amounts cut, the invoice's rounded; the taxable base a half
// away from zero, the VAT what is left of the total.
TEST(DocumentTotals, RoundingAtTheCent) {
    UiFixture site;
    struct Case {
        bool italian;
        QString row, discount, extra;
        QString receipt, invoice;  // imponibile|totale|iva / imponibile|iva|totale
    } cases[] = {
        {true, "2,30", "", "", "2,30|2,30", "2,09|0,21|2,30"},
        {true, "1.234,50", "0,01", "", "1.234,50|1.234,49", "1.122,26|112,23|1.234,49"},
        {true, "2,675", "", "", "2,67|2,67", "2,43|0,25|2,68"},
        {true, "0,0055", "", "", "0,00|0,00", "0,01|0,00|0,01"},
        {true, "12.345,00", "", "9,99", "12.345,00|12.354,99", "11.231,81|1.123,18|12.354,99"},
        {true, "-4,10", "", "", "-4,10|-4,10", "-3,73|-0,37|-4,10"},
        {false, "0.057", "", "", "0.05|0.05|0.00", "0.05|0.01|0.06"},
        {false, "0.285", "", "", "0.26|0.28|0.02", "0.26|0.03|0.29"},
        {false, "10.01", "0.01", "", "9.09|10.00|0.91", "9.09|0.91|10.00"},
        {false, "1234.56", "", "0.70", "1,122.96|1,235.26|112.30", "1,122.96|112.30|1,235.26"},
    };
    for (const Case& c : cases) {
        station().Lingua = c.italian ? "Italiano" : "English";
        ListModel rows = rowsOf({{"Dish", c.row}});
        const ReceiptTotals r = receiptTotals(rows, typed(c.discount), typed(c.extra));
        QStringList receipt{r.imponibile, r.totale};
        for (const auto& tax : r.tasse) receipt << tax.importo;
        const InvoiceTotals i = invoiceTotals(rowsOf({{"Dish", c.row}}), typed(c.extra), typed(c.discount), "Sconto");
        EXPECT_EQ(receipt.join(QLatin1Char(0x7c)).toStdString(), c.receipt.toStdString()) << c.row.toStdString();
        EXPECT_EQ(QStringList({i.imponibile, i.iva, i.totale}).join(QLatin1Char(0x7c)).toStdString(), c.invoice.toStdString()) << c.row.toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// Invoice window.

TEST(InvoiceWindow, NumberFromTheCounterAndRowsFromEitherBillLayout) {
    for (const bool layout1024 : {true, false}) {
        DocumentSite site;
        site.clock().set(QDateTime(QDate(2031, 3, 4), QTime(13, 0)));
        dbContabilita.exec("UPDATE Progressivi SET Fatture = 7");
        site.bill(layout1024).txtExtra->setText("1,50");
        ModalScript script;
        script.expect("frmemissionefattura").then([](Form& f) {
            auto& w = static_cast<frmemissionefattura&>(f);
            EXPECT_EQ(w.TxtNumFattura->text(), "7/31");
            ASSERT_EQ(w.lstRicevuta().count(), 2);
            EXPECT_EQ(w.lstRicevuta().item(1).Text, "Carbonara");
            EXPECT_EQ(w.lstRicevuta().item(2).SubItems(3), "7,50");
            EXPECT_EQ(w.Text7->text(), "21,50");
            EXPECT_EQ(w.TxtImponibileFattura->text(), "19,55");
            EXPECT_EQ(w.txtCameriere->text(), "Mario");
        }).click("CmdEsci");
        billWindowServices().showDocumentWindow(2);
        EXPECT_FALSE(billSession().DocumentoEmesso);
        EXPECT_EQ(documentSession().EsitoDocumento, 1);
        EXPECT_EQ(script.pending(), 0);
    }
}

TEST(InvoiceWindow, APaymentTermSurvivesTheKeyboardAndOtherDialogs) {
    DocumentSite site;
    site.bill();
    auto& w = form<frmemissionefattura>();
    w.Load();
    w.Termine->setCurrentIndex(2);
    w.Activate();  // what a closing keyboard or dialog runs
    EXPECT_EQ(w.Termine->currentText(), "60 GG");
    EXPECT_FALSE(w.Text2->text().isEmpty());
    w.Unload();
}

// The invoice's options as it opens: both ticked by the station's print-and-close setting, else
// "Chiudi Tavolo" alone for a table that has its invoice already (state 5), "Stampa" alone for any
// other; the options frame shown only when the database root's StFisc.ini [Ordine]
// ChiudiTavoloRicFat is other than "Falso" in any case, its absence counting as "Falso".
TEST(InvoiceWindow, TheOptionsAsTheStationAndTheTableSetThem) {
    DocumentSite site;
    site.bill();
    const QString settings = station().databaseRoot + "\\StFisc.ini";
    const struct {
        bool printAndClose;
        qint16 state;
        const char* chiudiTavolo;  // nullptr: the key absent
        bool print, close, frame;
    } cases[] = {
        {true, 5, nullptr, true, true, false},
        {false, 5, "Vero", false, true, true},
        {false, 4, "falso", true, false, false},
        {false, 0, "Si", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + (c.chiudiTavolo ? c.chiudiTavolo : " absent"));
        stationSettings().STAMPA_E_CHIUDI = c.printAndClose;
        VettoreTavoli[0].StatoConto = c.state;
        if (c.chiudiTavolo) ScriviIni(settings, "Ordine", "ChiudiTavoloRicFat", c.chiudiTavolo);
        auto& w = form<frmemissionefattura>();
        w.Load();
        EXPECT_EQ(w.CheckStampa->isChecked(), c.print);
        EXPECT_EQ(w.CheckChiudiTavolo->isChecked(), c.close);
        EXPECT_EQ(w.Frame1->isVisibleTo(&w), c.frame);
        EXPECT_TRUE(w.ckSaldata->isChecked());
        EXPECT_EQ(w.Termine->currentText(), "DIRETTA");
        EXPECT_EQ(w.Combo3->currentText(), "");
        w.Unload();
    }
}

// "Menù Fisso" chosen as the exception, in either document window: the number of fixed menus comes
// up with its caption "Qtà" beside it, clear of the window's other controls.
TEST(InvoiceWindow, AFixedMenuShowsItsQuantityWithItsCaption) {
    DocumentSite site;
    site.bill();
    for (const bool invoice : {true, false}) {
        SCOPED_TRACE(invoice ? "invoice" : "receipt");
        DocumentForm& w = invoice ? static_cast<DocumentForm&>(form<frmemissionefattura>()) : form<frmemissionericevuta>();
        w.Load();
        QComboBox* exceptions = invoice ? form<frmemissionefattura>().Combo3 : form<frmemissionericevuta>().CmbEccezzioni;
        const int at = exceptions->findData(QString::fromUtf8("Menù Fisso"));
        ASSERT_GT(at, 0);
        exceptions->setCurrentIndex(at);
        emit exceptions->activated(at);
        QLabel* caption = w.LblQtaMenuFisso[4];
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), QString::fromUtf8("Qtà"));
        EXPECT_TRUE(caption->isVisibleTo(&w));
        EXPECT_TRUE(w.TxtQtaMenuFisso->isVisibleTo(&w));
        EXPECT_EQ(w.TxtQtaMenuFisso->text(), "1");
        EXPECT_FALSE(caption->geometry().intersects(w.TxtQtaMenuFisso->geometry()));
        for (QWidget* other : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other == caption || other == w.TxtQtaMenuFisso || !other->isVisibleTo(&w)) continue;
            if (other->geometry().contains(w.rect())) continue;  // the window's background picture
            EXPECT_FALSE(other->geometry().intersects(w.TxtQtaMenuFisso->geometry())) << other->objectName().toStdString();
            EXPECT_FALSE(other->geometry().intersects(caption->geometry())) << other->objectName().toStdString();
        }
        w.Unload();
    }
}

TEST(InvoiceWindow, CustomerPickedFromTheListFillsTheBoxesAndApostrophesAreTyped) {
    DocumentSite site;
    DbPuntoCassa.exec("INSERT INTO Clienti (Ragione_Sociale, Indirizzo, Citta, Cap, P_IVA, Cod_Fisc) "
                      "VALUES ('L''Osteria srl', 'Via Roma 1', 'Milano', '20100', '01234567890', NULL)");
    site.bill();
    auto& w = form<frmemissionefattura>();
    w.Load();
    w.CmbCliente->setEditText("L'Osteria srl");
    w.CmbCliente_Click();
    EXPECT_EQ(w.txtIndirizzo->text(), "Via Roma 1");
    EXPECT_EQ(w.txtCitta->text(), "Milano");  // the town alone: the register brings the postcode with it
    EXPECT_EQ(w.txtPIVA->text(), "01234567890");
    EXPECT_EQ(w.TxtCodFiscale->text(), "");
    w.CmbCliente->setEditText("");
    EXPECT_EQ(w.txtIndirizzo->text(), "");
    w.Unload();
}

// The register hands back a name: a customer of that name fills the boxes with the postcode, a blank
// and the town; a name that matches no customer leaves the boxes as they were.
TEST(InvoiceWindow, TheRegistersChoiceFillsTheBoxesOrLeavesThemAsTheyWere) {
    DocumentSite site;
    DbPuntoCassa.exec("INSERT INTO Clienti (Ragione_Sociale, Indirizzo, Citta, Cap, P_IVA, Cod_Fisc) "
                      "VALUES ('Bianchi snc', 'Corso Italia 9', 'Torino', '10100', '05550001112', 'BNCSNC')");
    site.bill();
    QString picked;
    documentServices().chooseCustomer = [&picked](const QString&) { return picked; };
    auto& w = form<frmemissionefattura>();
    w.Load();
    const auto boxes = [&w] {
        return QStringList({w.CmbCliente->currentText(), w.txtIndirizzo->text(), w.txtCitta->text(), w.txtPIVA->text(), w.TxtCodFiscale->text()});
    };
    picked = "Bianchi snc";
    w.CmdCliFor->click();
    EXPECT_EQ(boxes(), QStringList({"Bianchi snc", "Corso Italia 9", "10100 Torino", "05550001112", "BNCSNC"}));
    picked = "Nessuno spa";
    w.CmdCliFor->click();
    EXPECT_EQ(boxes(), QStringList({"Nessuno spa", "Corso Italia 9", "10100 Torino", "05550001112", "BNCSNC"}));
    w.Unload();
}

// Enter in an empty VAT box: its message, then the beep; a failure in the key's handling is logged
// under the box's own label.
TEST(InvoiceWindow, AFailingKeyInTheVatBoxIsLoggedUnderItsLabel) {
    DocumentSite site;
    site.bill();
    int beeps = 0;
    orderWindowServices().Beep = [&beeps](int frequency, int ms) {
        EXPECT_EQ(frequency, 500);
        EXPECT_EQ(ms, 500);
        ++beeps;
        throw AppError(5, "beeper gone");
    };
    auto& w = form<frmemissionefattura>();
    w.Load();
    w.show();
    ModalScript script;
    script.expect("FrmNewMsgBox").then([](Form& f) {
        EXPECT_EQ(f.findChild<QLabel*>("LblTitolo")->text(), "Dati Partita IVA richiesti !");
    }).click("CmdOk");
    w.txtPIVA->setFocus();
    QTest::keyClick(w.txtPIVA, Qt::Key_Return);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(site.errorLog().contains("-TxtPIva_KeyPressed-")) << site.errorLog().toStdString();
    w.Unload();
}

TEST(InvoiceWindow, ClosingWithoutPrintFreesTheTableAndWritesThePaymentRow) {
    DocumentSite site;
    site.bill();
    ModalScript script;
    script.expect("frmemissionefattura").then([](Form& f) {
        auto& w = static_cast<frmemissionefattura&>(f);
        w.CheckStampa->setChecked(false);
        w.CheckChiudiTavolo->setChecked(true);
        w.Combo1->setCurrentIndex(1);  // Ticket Restaurant
        w.TxtImportoTicket->setText("12,50");
    }).click("CmdConfermaFatt");
    script.expect("FrmNewMsgBox").click("CmdOk");  // incomplete customer: print anyway
    billWindowServices().showDocumentWindow(2);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(billSession().DocumentoEmesso);
    EXPECT_EQ(orderTaking().EsitoComanda, "Elimina");
    EXPECT_EQ(count(dbContabilita, "Fatture"), 0);  // nothing printed or recorded
    EXPECT_EQ(site.stock, QStringList{"Fattura:2"});
    EXPECT_EQ(site.history.size(), 1);
    QSqlQuery q = dbContabilita.query(QString::fromUtf8("SELECT NumeroFatture, CodMerce, Quantità, Imponibile FROM VociFatture"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Fattura");
    EXPECT_EQ(q.value(1).toString(), "Ticket ");
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 12.5);
    EXPECT_EQ(VettoreTavoli[0].ColoreStato, 100);
}

TEST(InvoiceWindow, DuplicateKeyShowsItsMessageAndStops) {
    DocumentSite site;
    site.bill();
    documentServices().orderHistory = [](platform::UnitOfWork&, int, const QString&) { throw AppError(3022, "duplicate"); };
    ModalScript script;
    script.expect("frmemissionefattura").then([](Form& f) {
        auto& w = static_cast<frmemissionefattura&>(f);
        w.CheckStampa->setChecked(false);
        w.CheckChiudiTavolo->setChecked(true);
        w.CmbCliente->setEditText("Rossi");
        w.txtIndirizzo->setText("Via 1");
        w.txtCitta->setText("Roma");
        w.txtPIVA->setText("123");
    }).click("CmdConfermaFatt").then([](Form& f) { EXPECT_TRUE(f.isVisible()); }).click("CmdEsci");
    script.expect("FrmNewMsgBox").click("CmdOk");
    billWindowServices().showDocumentWindow(2);
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].texts["LblTitolo"], QString::fromUtf8("Fattura con questo codice già registrata!"));
    EXPECT_EQ(count(dbContabilita, "VociFatture"), 0);
    EXPECT_FALSE(billSession().DocumentoEmesso);
}

// ---------------------------------------------------------------------------------------------
// Receipt window.

namespace {

qint64 receiptCounter() { return dbContabilita.scalar("SELECT Ricevute FROM Progressivi").toLongLong(); }


}  // namespace

TEST(ReceiptWindow, FiscalStationWritesNothingUntilTheSaleIsConcludedThenEachOnce) {
    DocumentSite site;
    fiscalDevice().NameHD = "FISCALE";
    site.bill();
    TillInUse till;
    const qint64 counter = receiptCounter();

    ModalScript off;
    off.expect("frmemissionericevuta").click("cmdConfermaStampa").then([](Form& f) { EXPECT_TRUE(f.isVisible()); }).click("CmdEsci");
    off.expect("FrmNewMsgBox").click("CmdOk");
    billWindowServices().showDocumentWindow(1);
    EXPECT_EQ(off.pending(), 0);
    EXPECT_FALSE(billSession().DocumentoEmesso);  // the table stays open
    EXPECT_EQ(till.till.presses, 1);
    for (const char* table : {"Scontrini", "RicevuteStFiscale", "VociFatture"}) EXPECT_EQ(count(dbContabilita, table), 0) << table;
    EXPECT_TRUE(site.history.isEmpty());
    EXPECT_TRUE(site.stock.isEmpty());
    EXPECT_EQ(receiptCounter(), counter);

    till.till.deviceOn = true;
    ModalScript on;
    on.expect("frmemissionericevuta").click("cmdConfermaStampa");
    billWindowServices().showDocumentWindow(1);
    EXPECT_EQ(on.pending(), 0);
    EXPECT_TRUE(billSession().DocumentoEmesso);
    for (const char* table : {"Scontrini", "RicevuteStFiscale", "VociFatture"}) EXPECT_EQ(count(dbContabilita, table), 1) << table;
    EXPECT_EQ(site.history, QStringList{QString("1:%1/26").arg(counter)});
    EXPECT_EQ(site.stock, QStringList{"Ricevuta:2"});
    EXPECT_EQ(receiptCounter(), counter + 1);
    EXPECT_EQ(dbContabilita.scalar("SELECT NumeroFatture FROM VociFatture").toString(), "Scontrino");
}

TEST(ReceiptWindow, StampaUntickedClosesTheTableWithoutASecondReceipt) {
    DocumentSite site;
    stationSettings().STAMPA_E_CHIUDI = false;
    VettoreTavoli[0].StatoConto = 4;  // its receipt was issued with the table left open
    documentSession().OrigineConto = "RichiestaConto";
    RegistraRichiestaConto("Ricevuta", "Sala1", 4, 40, "", "");
    RegistraRichiestaConto("Preconto", "Sala1", 4, 40, "", "");
    site.bill();
    const qint64 counter = receiptCounter();
    ModalScript script;
    script.expect("frmemissionericevuta").then([](Form& f) {
        auto& w = static_cast<frmemissionericevuta&>(f);
        EXPECT_TRUE(w.CheckChiusura->isChecked());
        EXPECT_FALSE(w.CheckStampa->isChecked());
        EXPECT_EQ(w.txtTotaleConIVA->text(), "20,00");
    }).click("cmdConfermaStampa");
    billWindowServices().showDocumentWindow(1);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(billSession().DocumentoEmesso);
    EXPECT_EQ(count(dbContabilita, "Ricevute"), 0);
    EXPECT_EQ(count(dbContabilita, "VociFatture"), 1);
    EXPECT_EQ(site.history.size(), 1);
    EXPECT_EQ(receiptCounter(), counter);  // no number was used
    // The closed order is deleted with the close, its requests with it.
    EXPECT_EQ(count(dbZorid, "Messaggi"), 0);
}

TEST(ReceiptWindow, LeavingWithEsciKeepsTheBillRequest) {
    DocumentSite site;
    documentSession().OrigineConto = "RichiestaConto";
    RegistraRichiestaConto("Ricevuta", "Sala1", 4, 40, "", "");
    site.bill();
    ModalScript script;
    script.expect("frmemissionericevuta").click("CmdEsci");
    billWindowServices().showDocumentWindow(1);
    EXPECT_EQ(count(dbZorid, "Messaggi"), 1);
    EXPECT_EQ(documentSession().EsitoDocumento, 1);
}

// An invoice window opened for a bill request: left with "Esci" the requests stay; unloaded any
// other way it takes away the order's receipt requests only.
TEST(InvoiceWindow, LeftWithEsciTheRequestStaysAnyOtherWayItIsAnswered) {
    DocumentSite site;
    documentSession().OrigineConto = "RichiestaConto";
    RegistraRichiestaConto("Ricevuta", "Sala1", 4, 40, "", "");
    RegistraRichiestaConto("Preconto", "Sala1", 4, 40, "", "");
    RegistraRichiestaConto("Ricevuta", "Sala1", 4, 41, "", "");
    site.bill();
    auto& w = form<frmemissionefattura>();
    w.Load();
    w.CmdEsci_Click();
    EXPECT_EQ(documentSession().EsitoDocumento, 1);
    EXPECT_EQ(count(dbZorid, "Messaggi"), 3);
    auto& again = form<frmemissionefattura>();
    again.Load();
    again.Unload();  // from its title bar, say
    EXPECT_EQ(dbZorid.scalar("SELECT group_concat(Comanda || Operazione, ',') FROM (SELECT * FROM Messaggi ORDER BY rowid)").toString(),
              "40Preconto,41Ricevuta");
    documentSession().OrigineConto.clear();
}

// The receipt's total stands on its light yellow box, the exceptions' box on grey, under the
// window's own background colour.
TEST(ReceiptWindow, TheTotalAndTheExceptionsKeepTheirBoxColours) {
    DocumentSite site;
    site.bill();
    ModalScript script;
    script.expect("frmemissionericevuta").then([](Form& f) {
        auto& w = static_cast<frmemissionericevuta&>(f);
        EXPECT_EQ(w.txtTotaleConIVA->palette().color(QPalette::Disabled, QPalette::Base), QColor(255, 255, 192));
        EXPECT_EQ(w.CmbEccezzioni->palette().color(QPalette::Button), QColor(224, 224, 224));
    }).click("CmdEsci");
    billWindowServices().showDocumentWindow(1);
    EXPECT_EQ(script.pending(), 0);
}

// A touch on the receipt's and the invoice's help icon opens the window's manual; one on the
// keyboard icon switches the on-screen keyboard and says so.
TEST(DocumentWindows, HelpAndKeyboardIcons) {
    const std::pair<const char*, const char*> windows[] = {{"frmemissionericevuta", "GESTIONE_RICEVUTA.pdf"},
                                                           {"frmemissionefattura", "GESTIONE_Fattura.pdf"}};
    for (const auto& [name, manual] : windows) {
        DocumentSite site;
        writeIconFiles(site, manual);
        QStringList opened;
        setDocumentOpener([&](const QString& file) { opened << file; });
        auto* w = static_cast<DocumentForm*>(formByName(name));
        ASSERT_NE(w, nullptr) << name;
        releaseOn(w->ImgHelp);
        ASSERT_EQ(opened.size(), 1) << name;
        EXPECT_TRUE(opened[0].endsWith(manual)) << name;
        ModalScript script;
        script.expect("frmInfo");
        releaseOn(w->ImgKeyVirtual);
        EXPECT_EQ(script.pending(), 0) << name;
        EXPECT_TRUE(interfaceSettings().TastieraVirtualeAttiva) << name;
        setDocumentOpener(nullptr);
        w->Unload();
    }
}

// ---------------------------------------------------------------------------------------------
// Issuing on a slip printer (the document printout itself).

namespace {

struct SlipPrinter : LocalTicketPrinter {
    int printed = 0;
    QStringList last;  // the text of the last file printed
    void print(const printfile::PrintFile& f) override {
        ++printed;
        last.clear();
        for (const printfile::PrintLine& l : f.lines) last << l.text.simplified();
    }
};

// The station prints documents on its own ticket printer; the order history is the real one.
struct SlipSite : DocumentSite {
    SlipSite() {
        fiscalDevice().NameHD = "PARA";
        printRouterServices().parallel = &printer;
        resetDocumentServices();
        documentServices().unloadStock = [this](platform::UnitOfWork&, const QString&, const std::vector<BillStockLine>& lines, const QString& kind) {
            stock << QString("%1:%2").arg(kind).arg(lines.size());
        };
        dbPrenotazioni.exec("INSERT INTO ModPagamenti (Modalita, IDP) VALUES ('Contante', 3)");
    }
    ~SlipSite() { resetPrintRouterServices(); }
    SlipPrinter printer;
};

// Runs its call when the widget it watches is hidden.
struct HideWatch : QObject {
    HideWatch(QObject* parent, std::function<void()> call) : QObject(parent), call_(std::move(call)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide && call_) std::exchange(call_, nullptr)();
        return false;
    }
    std::function<void()> call_;
};

void payCash(Form& f) {
    auto& w = static_cast<DocumentForm&>(f);
    w.Combo1->setCurrentText("Contante");
}

// Cash, as the station's payment list shows it.
void payCashIn(Form& f, bool english) {
    auto& w = static_cast<DocumentForm&>(f);
    w.Combo1->setCurrentText(english ? "Cash" : "Contante");
    EXPECT_EQ(w.Combo1->currentText(), english ? "Cash" : "Contante") << w.Combo1->count();
}

// A complete invoice customer; the table stays open.
void fillCustomer(Form& f) {
    auto& w = static_cast<frmemissionefattura&>(f);
    w.CheckChiudiTavolo->setChecked(false);
    w.CmbCliente->setEditText("Rossi");
    w.txtIndirizzo->setText("Via 1");
    w.txtCitta->setText("Roma");
    w.txtPIVA->setText("123");
}

}  // namespace

TEST(ReceiptWindow, SlipReceiptClosingTheTableRecordsEachOnceAndAnswersTheRequest) {
    SlipSite site;
    documentSession().OrigineConto = "RichiestaConto";
    RegistraRichiestaConto("Ricevuta", "Sala1", 4, 40, "", "");
    site.bill().txtImportoSconto->setText("1,00");
    const qint64 counter = receiptCounter();
    ModalScript script;
    script.expect("frmemissionericevuta").then(payCash).click("cmdConfermaStampa");
    billWindowServices().showDocumentWindow(1);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(billSession().DocumentoEmesso);
    EXPECT_GE(site.printer.printed, 1);
    EXPECT_EQ(count(dbContabilita, "Ricevute"), 1);
    const QString number = QString("%1/26").arg(counter);
    EXPECT_EQ(dbContabilita.scalar("SELECT CodRicevuta FROM Ricevute").toString(), number);
    // The document's payment line, and the closed table's.
    EXPECT_EQ(count(dbContabilita, "VociFatture"), 2);
    // The two dishes and the window's discount.
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM StoricoComande WHERE cod_fattura_ricevuta = ?", {number}).toInt(), 3);
    EXPECT_DOUBLE_EQ(dbContabilita.scalar("SELECT SUM(CostoValore) FROM StoricoComande").toDouble(), 19.0);
    EXPECT_EQ(site.stock, QStringList{"Ricevuta:2"});
    EXPECT_EQ(receiptCounter(), counter + 1);
    EXPECT_EQ(count(dbZorid, "Messaggi"), 0);
}

// A dish whose history row the accounting file refuses has still been sold: it leaves its stock
// item all the same (the close's own unload leaves such dishes to the history), and the other
// rows are written.
TEST(ReceiptWindow, ADishWhoseHistoryRowIsRefusedStillLeavesStock) {
    SlipSite site;
    DbBar.exec("INSERT INTO Magazzino (CodMateriale, Quantità) VALUES ('00001', 10), ('00002', 10)");
    dbContabilita.exec("CREATE TRIGGER refuse BEFORE INSERT ON StoricoComande WHEN NEW.descrizionepiatto = 'Carbonara' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    site.bill();
    ModalScript script;
    script.expect("frmemissionericevuta").then(payCash).click("cmdConfermaStampa");
    billWindowServices().showDocumentWindow(1);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(count(dbContabilita, "Ricevute"), 1);
    EXPECT_EQ(dbContabilita.scalar("SELECT group_concat(descrizionepiatto) FROM StoricoComande").toString(), "Tiramisu");
    EXPECT_EQ(DbBar.scalar("SELECT group_concat(CodMateriale || '=' || Quantità) FROM Magazzino").toString(), "00001=9.0,00002=9.0");
    EXPECT_FALSE(site.logLines().filter("-ModFunz.-StoricoComanda Fat-]").isEmpty());
}

// The checks that stop the issue leave the window open and write nothing: no payment form, a free
// description without an amount, "Chiudi Tavolo" answered No. "Chiudi Tavolo" answered Yes records
// the receipt without printing it and closes the bill.
TEST(ReceiptWindow, StoppingChecksAndTheCloseWithoutPrinting) {
    SlipSite site;
    site.bill();
    const qint64 counter = receiptCounter();
    ModalScript script;
    script.expect("frmemissionericevuta")
        .then([](Form& f) { static_cast<DocumentForm&>(f).Combo1->setCurrentIndex(-1); })
        .click("cmdConfermaStampa")
        .then([](Form& f) {
            payCash(f);
            auto& w = static_cast<frmemissionericevuta&>(f);
            w.txtDesManuale->setText("Coperto");
            w.txtCorrPagato->setText("dieci");
        })
        .click("cmdConfermaStampa")
        .then([](Form& f) {
            EXPECT_TRUE(f.isVisible());
            static_cast<frmemissionericevuta&>(f).txtDesManuale->clear();
        })
        .click("CmdChiudiRicTav")
        .then([](Form& f) { EXPECT_TRUE(f.isVisible()); })
        .click("CmdEsci");
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // No
    billWindowServices().showDocumentWindow(1);
    EXPECT_EQ(script.pending(), 0);
    QStringList told;
    for (const ShownDialog& d : script.shown()) told << d.texts.value("LblTitolo").trimmed();
    EXPECT_EQ(told.mid(1), QStringList({QString::fromUtf8("Selezionare la modalità di pagamento!"), "Definire un importo",
                                        "Sicuro di Voler Chiudere il Tavolo?"}));
    EXPECT_FALSE(billSession().DocumentoEmesso);
    EXPECT_EQ(count(dbContabilita, "Ricevute"), 0);
    EXPECT_EQ(count(dbContabilita, "VociFatture"), 0);
    EXPECT_EQ(site.printer.printed, 0);
    EXPECT_EQ(receiptCounter(), counter);

    ModalScript yes;
    yes.expect("frmemissionericevuta").then(payCash).click("CmdChiudiRicTav");
    yes.expect("FrmNewMsgBox").click("CmdOk");  // Si
    billWindowServices().showDocumentWindow(1);
    EXPECT_EQ(yes.pending(), 0);
    EXPECT_TRUE(billSession().DocumentoEmesso);
    EXPECT_EQ(count(dbContabilita, "Ricevute"), 1);
    EXPECT_EQ(site.printer.printed, 0);
}

// A complimentary receipt drops the discount typed with it: the receipt window's discount box is
// empty when the receipt has been issued, as its print and record carry none.
TEST(ReceiptWindow, AComplimentaryReceiptEmptiesTheDiscountBox) {
    SlipSite site;
    site.bill().txtImportoSconto->setText("1,00");
    QString leftWith = "not issued";
    ModalScript script;
    script.expect("frmemissionericevuta")
        .then([&](Form& f) {
            payCash(f);
            auto& w = static_cast<frmemissionericevuta&>(f);
            EXPECT_EQ(w.txtImportoSconto->text(), "1,00");
            const int at = w.CmbEccezzioni->findText("Omaggio");
            ASSERT_GE(at, 0);
            w.CmbEccezzioni->setCurrentIndex(at);
            // What the box holds as the window goes, the receipt issued.
            auto* watch = new HideWatch(&w, [&w, &leftWith] { leftWith = w.txtImportoSconto->text(); });
            w.installEventFilter(watch);
        })
        .click("cmdConfermaStampa");
    billWindowServices().showDocumentWindow(1);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(dbContabilita.scalar("SELECT Eccezioni || '|' || Totale FROM Ricevute").toString(), "OMAGGIO|0.0");
    EXPECT_EQ(leftWith, "");
}

TEST(ReceiptWindow, AFailedRecordStopsTheIssueAndTheWindowStays) {
    SlipSite site;
    dbContabilita.exec("DROP TABLE Ricevute");
    site.bill();
    const qint64 counter = receiptCounter();
    ModalScript script;
    script.expect("frmemissionericevuta")
        .then(payCash)
        .click("cmdConfermaStampa")
        .then([](Form& f) { EXPECT_TRUE(f.isVisible()); })
        .click("CmdEsci");
    billWindowServices().showDocumentWindow(1);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(billSession().DocumentoEmesso);
    EXPECT_EQ(count(dbContabilita, "VociFatture"), 0);
    EXPECT_EQ(count(dbContabilita, "StoricoComande"), 0);
    EXPECT_TRUE(site.stock.isEmpty());
    EXPECT_EQ(receiptCounter(), counter);
}

// "Esci" touched while the receipt is being issued is handed over once the issue is over (the
// window has gone by then): it neither runs in the middle of the issue nor deletes the window under
// it; the receipt is recorded once.
TEST(ReceiptWindow, EsciTouchedDuringTheIssueWaitsForIt) {
    SlipSite site;
    site.bill();
    TouchScreen screen;
    const qint64 counter = receiptCounter();
    bool deletedDuringIssue = false, esciTaken = false, esciDuringIssue = false;
    ModalScript script;
    script.expect("frmemissionericevuta").then(payCash).then([&](Form& f) {
        QObject::connect(&f, &QObject::destroyed, [&] { deletedDuringIssue = site.stock.isEmpty(); });
        const QPoint at = TouchScreen::screenGeometry(static_cast<DocumentForm&>(f).CmdEsci).center();
        auto* key = qobject_cast<SkinLabel*>(screen.widgetAt(at));  // the key's face the finger meets
        ASSERT_NE(key, nullptr);
        QObject::connect(key, &SkinLabel::clicked, [&] {
            esciTaken = true;
            esciDuringIssue = site.stock.isEmpty();
        });
        screen.tapWhileBusy(at);
    }).click("cmdConfermaStampa");
    billWindowServices().showDocumentWindow(1);
    QCoreApplication::processEvents();  // the event loop after the issue
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(screen.waitingTouches(), 0);  // handed over, to what lay there once the window had gone
    EXPECT_FALSE(esciTaken && esciDuringIssue) << "'Esci' ran in the middle of the issue";
    EXPECT_FALSE(deletedDuringIssue) << "the window was deleted while its receipt was being issued";
    EXPECT_TRUE(billSession().DocumentoEmesso);
    EXPECT_EQ(count(dbContabilita, "Ricevute"), 1);
    EXPECT_EQ(site.stock, QStringList{"Ricevuta:2"});
    EXPECT_EQ(receiptCounter(), counter + 1);
}

// The window closed during the wait after the till's total key (touches wait for it; a routine run
// meanwhile may close it): the window goes, but only after the issue has recorded the sale the
// till printed.
TEST(ReceiptWindow, EsciTouchedWhileTheTillPrintsKeepsTheWindowUntilTheSaleIsRecorded) {
    DocumentSite site;
    fiscalDevice().NameHD = "FISCALE";
    site.bill();
    TillInUse till;
    till.till.deviceOn = true;
    bool deletedDuringIssue = false, touched = false;
    ModalScript script;
    script.expect("frmemissionericevuta").then([&](Form& f) {
        QObject::connect(&f, &QObject::destroyed, [&] { deletedDuringIssue = site.history.isEmpty(); });
        site.clock().onWait = [&f, &touched](int ms) {
            if (ms != 1500 || touched) return;
            touched = true;
            static_cast<DocumentForm&>(f).CmdEsci->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
    }).click("cmdConfermaStampa");
    billWindowServices().showDocumentWindow(1);
    site.clock().onWait = nullptr;
    EXPECT_EQ(script.pending(), 0);
    ASSERT_TRUE(touched);
    EXPECT_FALSE(deletedDuringIssue) << "the window was deleted while its receipt was being recorded";
    EXPECT_EQ(count(dbContabilita, "Scontrini"), 1);
    EXPECT_EQ(site.history.size(), 1);
}

// The receipt, its history and stock, the payment row, the counter and the deletion of the order
// are one act: a failure in any of them leaves none, and the window stays.
TEST(ReceiptWindow, TheCloseIsRecordedWholeOrNotAtAll) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        SlipSite site;
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala) VALUES (40, '5', 'Sala1')");
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto) VALUES (40, '00001'), (40, '00002')");
        if (fails)
            documentServices().unloadStock = [](platform::UnitOfWork& uow, const QString&, const std::vector<BillStockLine>&, const QString&) {
                uow.exec("UPDATE NoSuchTable SET x = 1");
            };
        site.bill();
        const qint64 counter = receiptCounter();
        ModalScript script;
        auto& w = script.expect("frmemissionericevuta").then(payCash).click("cmdConfermaStampa");
        if (fails) w.then([](Form& f) { EXPECT_TRUE(f.isVisible()); }).click("CmdEsci");
        billWindowServices().showDocumentWindow(1);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(billSession().DocumentoEmesso, !fails);
        const int n = fails ? 0 : 1;
        EXPECT_EQ(count(dbContabilita, "Ricevute"), n);
        EXPECT_EQ(count(dbContabilita, "VociFatture"), 2 * n);
        EXPECT_EQ(count(dbContabilita, "StoricoComande"), 2 * n);
        EXPECT_EQ(receiptCounter(), counter + n);
        EXPECT_EQ(count(dbZorid, "TabellaTavoloCamerieri"), 1 - n);
        EXPECT_EQ(count(dbZorid, "TabellaOrdiniCucina"), 2 * (1 - n));
    }
}

namespace {

// A bill whose first line is priced price, for card C7 that counts 2 points each 10 spent.
BillForm& cardBill(SlipSite& site, const QString& price) {
    dbZorid.exec("INSERT INTO InfoFidelity (CodCliente, TotPunti, PuntiPerEuroSpesa, EuroSpesaPerPunti) VALUES ('C7', 0, 2, 10)");
    site.setIni("StFisc.ini", "ClienteCard", "Codice", "C7");
    site.setIni("StFisc.ini", "ClienteCard", "ContaPunti", "vero");
    BillForm& b = site.bill();
    ListItem& line = b.lstConto().item(1);
    setBillRowFigures(line, line.SubItems(billcol::Qta), price, line.SubItems(billcol::PrezzoMenu));
    return b;
}

}  // namespace

TEST(InvoiceWindow, CardPointsAreCountedOnceTheInvoiceIsRecorded) {
    for (const bool recordFails : {false, true}) {
        SlipSite site;
        if (recordFails) dbContabilita.exec("DROP TABLE Fatture");
        cardBill(site, "40,00");  // 40,00 + 7,50 = 47,50
        ModalScript script;
        auto& step = script.expect("frmemissionefattura").then([](Form& f) {
            payCash(f);
            fillCustomer(f);
            EXPECT_EQ(static_cast<frmemissionefattura&>(f).Text7->text(), "47,50");
        }).click("CmdConfermaFatt");
        if (recordFails) step.then([](Form& f) { EXPECT_TRUE(f.isVisible()); }).click("CmdEsci");
        billWindowServices().showDocumentWindow(2);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(dbZorid.scalar("SELECT TotPunti FROM InfoFidelity").toInt(), recordFails ? 0 : 8);
        EXPECT_EQ(site.readFile("StFisc.ini").contains("ContaPunti=Falso"), !recordFails);
    }
}

// The customer's data checked before the invoice: a name, an address, a town and a VAT number or
// a tax code pass without a word; anything less asks, and No leaves the window open with nothing
// recorded and the focus on the name.
TEST(InvoiceWindow, AnIncompleteCustomerIsAskedAbout) {
    const struct {
        const char* what;
        const char *piva, *cf, *citta;
        const char* answer;  // nullptr: no question
        bool recorded;
    } cases[] = {
        {"tax code, no VAT number", "", "RSSMRA80A01H501U", "Roma", nullptr, true},
        {"neither number, No", "", "", "Roma", "cmdAnnulla", false},
        {"no town, Yes", "123", "", "", "CmdOk", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SlipSite site;
        site.bill();
        ModalScript script;
        auto& window = script.expect("frmemissionefattura").then([&c](Form& f) {
            payCash(f);
            fillCustomer(f);
            auto& w = static_cast<frmemissionefattura&>(f);
            w.txtPIVA->setText(c.piva);
            w.TxtCodFiscale->setText(c.cf);
            w.txtCitta->setText(c.citta);
        }).click("CmdConfermaFatt");
        if (!c.recorded) window.then([](Form& f) {
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.focusWidget(), static_cast<frmemissionefattura&>(f).CmbCliente);
        }).click("CmdEsci");
        if (c.answer) script.expect("FrmNewMsgBox").click(c.answer);
        billWindowServices().showDocumentWindow(2);
        EXPECT_EQ(script.pending(), 0);
        if (c.answer) EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Dati del Cliente incompleti o mancanti! Stampare comunque?");
        EXPECT_EQ(count(dbContabilita, "Fatture"), c.recorded ? 1 : 0);
    }
}

// The table closed and paid without the invoice printed ("Stampa" unticked): the card's points
// are counted on the total all the same, once; with the table left open nothing is paid and
// nothing is counted.
TEST(InvoiceWindow, CardPointsOfATableClosedWithoutThePrint) {
    for (const bool closeTable : {true, false}) {
        SCOPED_TRACE(closeTable ? "closed" : "left open");
        SlipSite site;
        cardBill(site, "40,00");  // 40,00 + 7,50 = 47,50
        ModalScript script;
        script.expect("frmemissionefattura").then([closeTable](Form& f) {
            payCash(f);
            fillCustomer(f);
            auto& w = static_cast<frmemissionefattura&>(f);
            w.CheckStampa->setChecked(false);
            w.CheckChiudiTavolo->setChecked(closeTable);
        }).click("CmdConfermaFatt");
        billWindowServices().showDocumentWindow(2);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(count(dbContabilita, "Fatture"), 0);
        EXPECT_EQ(dbZorid.scalar("SELECT TotPunti FROM InfoFidelity").toInt(), closeTable ? 8 : 0);
        EXPECT_EQ(site.readFile("StFisc.ini").contains("ContaPunti=Falso"), closeTable);
    }
}

// The invoice records and credits the amounts its totals routine worked out: what the boxes
// show is never read back (here a total box that no longer says what the rows add up to).
TEST(InvoiceWindow, RecordedAmountsComeFromTheWindowsFiguresNotItsBoxes) {
    SlipSite site;
    cardBill(site, "1.234,50");  // 1.234,50 + 7,50 = 1.242,00
    ModalScript script;
    script.expect("frmemissionefattura").then([](Form& f) {
        payCash(f);
        fillCustomer(f);
        auto& w = static_cast<frmemissionefattura&>(f);
        EXPECT_EQ(w.Text7->text(), "1.242,00");
        w.Text7->setText("1,00");
        w.TxtImponibileFattura->setText("0,50");
    }).click("CmdConfermaFatt");
    billWindowServices().showDocumentWindow(2);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(count(dbContabilita, "Fatture"), 1);
    EXPECT_EQ(dbZorid.scalar("SELECT TotPunti FROM InfoFidelity").toInt(), 248);  // 124 steps of 10 at 2 points
}

// The meal-ticket and free-description panels lie over the rows and boxes they are laid on (they
// were under them, out of reach); the free description covers the bill's rows alone (it covered the
// customer's VAT number, tax code and payment, which it keeps open). The free description entered over a total of 20,00 opens the
// amount box and closes the discount; cancelled, the total and the boxes are back. Issued with a
// typed amount, the invoice is that amount, its taxable base and VAT worked out of it (they were the
// bill rows', 18,18 and 1,82 under a total of 50,00); the amount stays when the window is active again
// (the keyboard that typed it closing put the rows' total back).
TEST(InvoiceWindow, AFreeDescriptionIsInvoicedAtItsTypedAmount) {
    SlipSite site;
    site.bill();
    ModalScript script;
    script.expect("frmemissionefattura").then([](Form& f) {
        auto& w = static_cast<frmemissionefattura&>(f);
        const auto onTop = [&w](QWidget* c) {
            QWidget* under = w.childAt(c->mapTo(&w, c->rect().center()));
            EXPECT_TRUE(under == c || c->isAncestorOf(under)) << c->objectName().toStdString() << " under "
                                                              << (under ? under->objectName().toStdString() : "nothing");
        };
        // The meal-ticket panel too lies over what it is laid on.
        w.Combo1->setCurrentText("Ticket Restaurant");
        w.Combo1_Click();
        ASSERT_TRUE(w.FrTicket->isVisibleTo(&w));
        onTop(w.TxtImportoTicket);
        w.cmdOkTicket->click();
        payCash(f);
        fillCustomer(f);
        EXPECT_EQ(w.Text7->text(), "20,00");
        w.cmdDescrizione->click();
        EXPECT_TRUE(w.Text7->isEnabled());
        EXPECT_FALSE(w.txtImportoSconto->isEnabled());
        EXPECT_TRUE(w.frDescrizioneLibera->isVisibleTo(&w));
        // The panel lies over the rows and the customer's boxes: its box and key take the touch.
        onTop(w.txtDesManuale);
        onTop(w.cmdAnnullaDesLibera);
        // ... and leaves the customer's boxes and the payment in reach while it stays open.
        for (QWidget* c : std::initializer_list<QWidget*>{w.CmbCliente, w.txtIndirizzo, w.txtCitta, w.txtPIVA, w.TxtCodFiscale,
                                                          w.Termine, w.Combo1, w.Text7})
            onTop(c);
        w.Text7->setText("35,00");
        w.cmdAnnullaDesLibera->click();
        EXPECT_EQ(w.Text7->text(), "20,00");
        EXPECT_FALSE(w.Text7->isEnabled());
        EXPECT_TRUE(w.txtImportoSconto->isEnabled());
        EXPECT_FALSE(w.frDescrizioneLibera->isVisibleTo(&w));
        w.cmdDescrizione->click();
        w.txtDesManuale->setText("Cena aziendale");
        w.Text7->setText("50,00");
        // The window active again (the on-screen keyboard that typed the amount closing) keeps it.
        w.Activate();
        EXPECT_EQ(w.Text7->text(), "50,00");
        EXPECT_EQ(w.TxtImponibileFattura->text() + " " + w.TxtIvaFattura->text(), "45,45 4,55");
    }).click("CmdConfermaFatt");
    billWindowServices().showDocumentWindow(2);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_DOUBLE_EQ(dbContabilita.scalar("SELECT Totale FROM Fatture").toDouble(), 50);
    const QString printed = site.printer.last.join('\n');
    EXPECT_TRUE(printed.contains("Cena aziendale")) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression("IMPONIBILE: *45,45"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression("IVA *4,55"))) << printed.toStdString();
}

// The receipt window's entries: any payment form naming a ticket opens the meal-ticket panel,
// which another form leaves open and Enter closes with a number; a typed point is the decimal
// comma; the free description puts back the amount it found when cancelled.
TEST(ReceiptWindow, MealTicketDiscountAndFreeDescriptionEntry) {
    DocumentSite site;
    dbPrenotazioni.exec("INSERT INTO ModPagamenti (Modalita, IDP) VALUES ('Buoni ticket', 4)");
    site.bill();
    ModalScript script;
    script.expect("frmemissionericevuta").then([](Form& f) {
        auto& w = static_cast<frmemissionericevuta&>(f);
        w.FrTicket->hide();
        for (const char* form : {"Ticket Restaurant", "Buoni ticket"}) {
            w.FrTicket->hide();
            w.Combo1->setCurrentText(form);
            w.Combo1_Click();
            EXPECT_TRUE(w.FrTicket->isVisibleTo(&w)) << form;
        }
        w.Combo1->setCurrentText("Contanti");
        w.Combo1_Click();
        EXPECT_TRUE(w.FrTicket->isVisibleTo(&w));
        w.TxtImportoTicket->setText("abc");
        QTest::keyClick(w.TxtImportoTicket, Qt::Key_Return);
        EXPECT_FALSE(w.FrTicket->isVisibleTo(&w));
        EXPECT_EQ(w.TxtImportoTicket->text(), "0");

        w.txtImportoSconto->clear();
        QTest::keyClicks(w.txtImportoSconto, "12.50");
        EXPECT_EQ(w.txtImportoSconto->text(), "12,50");
        w.txtImportoSconto->clear();

        const QString total = w.txtCorrPagato->text();
        w.cmdDescrizione->click();
        EXPECT_TRUE(w.DescrizioneLiberaAttiva);
        EXPECT_FALSE(w.txtCorrPagato->isReadOnly());
        EXPECT_FALSE(w.txtImportoSconto->isEnabled());
        EXPECT_TRUE(w.frDescrizioneLibera->isVisibleTo(&w));
        w.txtCorrPagato->setText("1,00");
        w.cmdAnnullaDesLibera->click();
        EXPECT_FALSE(w.DescrizioneLiberaAttiva);
        EXPECT_EQ(w.txtCorrPagato->text(), total);
        EXPECT_TRUE(w.txtCorrPagato->isReadOnly());
        EXPECT_TRUE(w.txtImportoSconto->isEnabled());
        EXPECT_FALSE(w.frDescrizioneLibera->isVisibleTo(&w));
    }).click("CmdEsci");
    billWindowServices().showDocumentWindow(1);
    EXPECT_EQ(script.pending(), 0);
}

// On a fiscal station the receipt's free description is refused with a notice: nothing changes.
TEST(ReceiptWindow, NoFreeDescriptionOnAFiscalPrinter) {
    DocumentSite site;
    fiscalDevice().NameHD = "FISCALE";
    site.bill();
    ModalScript script;
    script.expect("frmemissionericevuta").then([](Form& f) {
        auto& w = static_cast<frmemissionericevuta&>(f);
        w.cmdDescrizione->click();
        EXPECT_FALSE(w.DescrizioneLiberaAttiva);
        EXPECT_TRUE(w.txtCorrPagato->isReadOnly());
        EXPECT_TRUE(w.txtImportoSconto->isEnabled());
        EXPECT_FALSE(w.frDescrizioneLibera->isVisibleTo(&w));
    }).click("CmdEsci");
    script.expect("frmInfo");
    billWindowServices().showDocumentWindow(1);
    EXPECT_EQ(script.pending(), 0);
    ASSERT_FALSE(script.shown().isEmpty());
    bool told = false;
    for (const ShownDialog& d : script.shown())
        for (const QString& t : d.texts) told = told || t.contains(QString::fromUtf8("NON è POSSIBILE ESEGUIRE QUESTA OPERAZIONE SU STAMPANTE FISCALE"));
    EXPECT_TRUE(told);
}

// Enter (or Tab) goes from the payment term to the payment form and on to the customer; an
// empty field says so and keeps the focus.
TEST(InvoiceWindow, EnterGoesFromTheTermToThePaymentFormAndTheCustomer) {
    DocumentSite site;
    site.bill();
    ModalScript script;
    script.expect("frmemissionefattura").then([](Form& f) {
        auto& w = static_cast<frmemissionefattura&>(f);
        w.Termine->setCurrentIndex(-1);
        QTest::keyClick(w.Termine, Qt::Key_Tab);
        w.Termine->setCurrentIndex(0);
        QTest::keyClick(w.Termine, Qt::Key_Return);
        EXPECT_TRUE(w.Combo1->isEnabled());
        w.Combo1->setCurrentIndex(-1);
        QTest::keyClick(w.Combo1, Qt::Key_Return);
        w.Combo1->setCurrentIndex(0);
        QTest::keyClick(w.Combo1, Qt::Key_Return);
        EXPECT_TRUE(w.CmbCliente->isEnabled());
    }).click("CmdEsci");
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    billWindowServices().showDocumentWindow(2);
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Immettere un termine di Pagamento della Fattura");
    EXPECT_EQ(script.shown()[2].texts["LblTitolo"], QString::fromUtf8("Inserire la Modalità di Pagamento Della Fattura!"));
}

// ---------------------------------------------------------------------------------------------
// The multi-payment dialog.

namespace {

QString remainingOf(Form& f) { return static_cast<frmRipartizioneConto&>(f).txtTotRestante->text(); }

}  // namespace

TEST(MultiPayment, RowsMustCoverTheTotalToTheCent) {
    DocumentSite site;
    struct Case {
        const char* name;
        QStringList amounts;      // typed and confirmed one after the other
        int refused;              // "Importo non valido" notices
        QString remaining;        // txtTotRestante afterwards
        bool printable;           // "Stampa" enabled
    } cases[] = {
        {"two rows cover 30,30 only in cents", {"10,10", "20,20"}, 0, "0", true},
        {"one row the whole total", {"30,30"}, 0, "0", true},
        {"one cent over the total", {"30,31"}, 1, "30,30", false},
        {"one cent over the remaining total", {"10,10", "20,21"}, 1, "20,20", false},
        {"a negative amount raises the remaining total", {"-5"}, 0, "35,30", false},
        {"a negative row paid back by a larger one", {"-5", "35,30"}, 0, "0", true},
        {"zero amount", {"0"}, 0, "30,30", false},
        {"more decimals than the cent, over the total", {"30,304"}, 1, "30,30", false},
        {"more decimals than the cent, within the total", {"30,296"}, 0, "0", true},
        {"no number", {"abc"}, 1, "30,30", false},
        {"part paid", {"10"}, 0, "20,30", false},
    };
    for (const Case& c : cases) {
        ModalScript script;
        auto& step = script.expect("frmRipartizioneConto");
        for (const QString& a : c.amounts) {
            step.type("txtImportoSingolo", a).click("CmdConfTot");
        }
        step.then([&](Form& f) {
            auto& w = static_cast<frmRipartizioneConto&>(f);
            EXPECT_EQ(remainingOf(f), c.remaining) << c.name;
            EXPECT_EQ(w.cmdConferma->isEnabled(), c.printable) << c.name;
            EXPECT_EQ(w.CmdConfTot->isEnabled(), !c.printable) << c.name;
            EXPECT_EQ(w.lsStampe->model().count(), c.amounts.size() - c.refused) << c.name;
        }).click("cmdAnnulla");
        for (int i = 0; i < c.refused; ++i) script.expect("frmInfo");  // "Importo non valido"
        const auto lines = documentServices().multiPayment("Ricevuta", platform::Currency::fromText("30.30"));
        EXPECT_FALSE(lines.has_value()) << c.name;  // left with "Esci"
        EXPECT_EQ(script.pending(), 0) << c.name;
    }
}

// Without payment forms the first entry cannot be chosen: the failure is logged, the amount box
// stays disabled, no row can be added and "Esci" still leaves.
TEST(MultiPayment, WithoutPaymentFormsNothingCanBePaid) {
    DocumentSite site;
    dbPrenotazioni.exec("DELETE FROM ModPagamenti");
    const QString log = platform::localPath(errorLogFile());
    const auto logged = [&] { return platform::fileExists(errorLogFile()) ? platform::readText(log) : QString(); };
    const QString before = logged();
    ModalScript script;
    script.expect("frmRipartizioneConto")
        .then([](Form& f) {
            auto& w = static_cast<frmRipartizioneConto&>(f);
            EXPECT_EQ(w.cbModPagamento->count(), 0);
            EXPECT_FALSE(w.txtImportoSingolo->isEnabled());
            w.CmdConfTot_Click();  // an empty amount: refused
            EXPECT_EQ(w.lsStampe->model().count(), 0);
        })
        .click("cmdAnnulla");
    script.expect("frmInfo");  // "Importo non valido"
    EXPECT_FALSE(documentServices().multiPayment("Ricevuta", platform::Currency::fromText("30.30")).has_value());
    EXPECT_EQ(script.pending(), 0);
    const QString added = logged().mid(before.size());
    EXPECT_TRUE(added.contains("frmRipartizioneConto") && added.contains("Form_Load")) << added.toStdString();
}

// The payment form, the amounts and the rows stand in their three captioned frames, on the
// windows' second ground with the second title colour.
TEST(MultiPayment, ThreeCaptionedFramesInTheInterfaceColours) {
    DocumentSite site;
    interfaceSettings().Sfondo2 = 0x112233;
    interfaceSettings().ListTitleColor2 = 0x00AA00;
    auto& w = form<frmRipartizioneConto>();
    w.Load();
    const struct {
        const char* frame;
        const char* caption;
        QWidget* inside;
    } frames[] = {{"Frame2", "Modalità di pagamento", w.cbModPagamento},
                  {"Frame3", "Digitare l'importo relativo alla modalità scelta", w.txtImportoSingolo},
                  {"Frame4", "Riepilogo stampe effettuate", w.lsStampe}};
    for (const auto& f : frames) {
        auto* box = w.findChild<QGroupBox*>(f.frame);
        ASSERT_NE(box, nullptr) << f.frame;
        EXPECT_EQ(box->title(), QString::fromUtf8(f.caption));
        EXPECT_TRUE(box->isAncestorOf(f.inside)) << f.frame;
        EXPECT_EQ(backColor(box), WinColor(0x112233)) << f.frame;
        EXPECT_EQ(foreColor(box), WinColor(0x00AA00)) << f.frame;
    }
    w.Unload();
}

TEST(MultiPayment, StampaHandsBackTheRowsAndANewOpeningStartsEmpty) {
    DocumentSite site;
    ModalScript script;
    script.expect("frmRipartizioneConto")
        .type("txtImportoSingolo", "10,10")
        .key("txtImportoSingolo", Qt::Key_Return)
        .then([](Form& f) { static_cast<frmRipartizioneConto&>(f).cbModPagamento->setCurrentIndex(1); })
        .type("txtImportoSingolo", "5")
        .click("CmdConfTot")
        .then([](Form& f) {
            // Removing a row reopens the remaining total.
            auto& w = static_cast<frmRipartizioneConto&>(f);
            w.lsStampe->model().item(2).Selected = true;
            w.CmdRimuovi_Click();
            EXPECT_EQ(remainingOf(f), "20,20");
            EXPECT_FALSE(w.cmdConferma->isEnabled());
        })
        .type("txtImportoSingolo", "20,2")
        .click("CmdConfTot")
        .click("cmdConferma");
    const auto lines = documentServices().multiPayment("Fattura", platform::Currency::fromText("30.30"));
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[0].forma, "Contanti");
    EXPECT_EQ((*lines)[0].importo, platform::Currency::fromText("10.10"));
    EXPECT_EQ((*lines)[1].forma, "Ticket Restaurant");
    EXPECT_EQ((*lines)[1].importo, platform::Currency::fromText("20.20"));
    script.expect("frmRipartizioneConto").then([](Form& f) {
        EXPECT_EQ(static_cast<frmRipartizioneConto&>(f).lsStampe->model().count(), 0);
        EXPECT_EQ(remainingOf(f), "12,00");
    }).click("cmdAnnulla");
    EXPECT_FALSE(documentServices().multiPayment("Fattura", 12).has_value());
    EXPECT_EQ(script.pending(), 0);
}

TEST(MultiPayment, TheReceiptTotalReachesTheDialogToTheCent) {
    // 1.234,50 + 3 x 0,70: the dialog takes the window's total, not its text read back.
    DocumentSite site;
    DocumentSite::setRows(site.bill(), {{"Arrosto", "1", "1.234,50", "1.234,50"}, {"Acqua", "3", "0,70", "2,10"}});
    ModalScript script;
    script.expect("frmemissionericevuta").click("CmdMultiPagamento").click("CmdEsci");
    script.expect("frmRipartizioneConto")
        .then([](Form& f) {
            auto& w = static_cast<frmRipartizioneConto&>(f);
            EXPECT_EQ(w.TxtTotRicFat->text(), "1.236,60");
            EXPECT_EQ(remainingOf(f), "1.236,60");
        })
        .type("txtImportoSingolo", "1236,5")
        .click("CmdConfTot")
        .then([](Form& f) { EXPECT_FALSE(static_cast<frmRipartizioneConto&>(f).cmdConferma->isEnabled()); })
        .type("txtImportoSingolo", "0,1")
        .click("CmdConfTot")
        .then([](Form& f) { EXPECT_TRUE(static_cast<frmRipartizioneConto&>(f).cmdConferma->isEnabled()); })
        .click("cmdAnnulla");
    billWindowServices().showDocumentWindow(1);
    EXPECT_EQ(script.pending(), 0);
}

TEST(MultiPayment, ASplitInvoiceRecordsEachPaymentAndTheNextInvoiceOneRow) {
    SlipSite site;
    auto paymentRows = [] { return dbContabilita.scalar("SELECT COUNT(*) FROM VociFatture").toInt(); };
    site.bill();
    {
        ModalScript script;
        script.expect("frmemissionefattura").then(fillCustomer).click("CmdMultiPagamento");
        script.expect("frmRipartizioneConto")
            .type("txtImportoSingolo", "15")
            .click("CmdConfTot")
            .then([](Form& f) { static_cast<frmRipartizioneConto&>(f).cbModPagamento->setCurrentIndex(1); })
            .type("txtImportoSingolo", "5")
            .click("CmdConfTot")
            .click("cmdConferma");
        billWindowServices().showDocumentWindow(2);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(paymentRows(), 2);
    site.bill();
    {
        ModalScript script;
        script.expect("frmemissionefattura").then(payCash).then(fillCustomer).click("CmdConfermaFatt");
        billWindowServices().showDocumentWindow(2);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(paymentRows(), 3);
}

// A customer entered in the register from the invoice window ("..." → "Nuovo" → "Salva") comes
// back whole, its postcode and town as the register keeps them (a province on its contact card is
// no part of them); the invoice keeps the company name without the blanks
// typed before it, in the printed customer block, the record and the register.
TEST(InvoiceWindow, ACustomerJustEnteredInTheRegisterComesBackWholeAndItsNameTrimmed) {
    SlipSite site;
    site.bill();
    std::vector<InvoiceCustomer> registered;
    orderNeighbours().CercaNomeClienteRam = [](const QString&) { return 0; };
    orderNeighbours().registerCustomer = [&](const InvoiceCustomer& c) {
        registered.push_back(c);
        return 7;
    };
    documentServices().chooseCustomer = [](const QString&) {
        // The register writes the new customer; the in-memory table does not have it yet.
        DbPuntoCassa.exec("INSERT INTO Clienti (Ragione_Sociale, Indirizzo, Citta, Cap, P_IVA, Cod_Fisc) "
                          "VALUES ('Neri Spa', 'Via Dante 4', 'Pavia', '27100', '09876543210', 'NRESPA')");
        // A province on its contact card.
        dbPrenotazioni.exec("INSERT INTO ElencoContatti (IDContatto, Prov) VALUES (?, 'PV')",
                            {DbPuntoCassa.scalar("SELECT Codice FROM Clienti WHERE Ragione_Sociale = 'Neri Spa'")});
        return QString("Neri Spa");
    };
    ModalScript script;
    script.expect("frmemissionefattura").then(payCash).then([](Form& f) {
        auto& w = static_cast<frmemissionefattura&>(f);
        w.CheckChiudiTavolo->setChecked(false);
        w.CmdCliFor->click();
        EXPECT_EQ(QStringList({w.CmbCliente->currentText(), w.txtIndirizzo->text(), w.txtCitta->text(), w.txtPIVA->text(),
                               w.TxtCodFiscale->text()}),
                  QStringList({"Neri Spa", "Via Dante 4", "27100 Pavia", "09876543210", "NRESPA"}));
        w.CmbCliente->setEditText("   Neri Spa");
    }).click("CmdConfermaFatt");
    billWindowServices().showDocumentWindow(2);
    EXPECT_EQ(script.pending(), 0) << seen(script);
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].nome, "Neri Spa");
    const QString number = dbContabilita.scalar("SELECT NumFattura FROM Fatture").toString();
    ASSERT_FALSE(number.isEmpty());
    const QStringList printed = platform::readLines(platform::localPath(dbContabilita.scalar("SELECT Nome FROM Fatture").toString()));
    EXPECT_TRUE(printed.contains("|C Neri Spa")) << printed.join("\n").toStdString();
    EXPECT_TRUE(printed.contains("|C 27100 Pavia")) << printed.join("\n").toStdString();
}

// On a touch station the company name is typed on the on-screen keyboard and stays in the box.
TEST(InvoiceWindow, TheCompanyNameTypedOnTheKeyboardStays) {
    for (const bool layout1024 : {true, false}) {
        SCOPED_TRACE(layout1024);
        DocumentSite site;
        interfaceSettings().TastieraVirtualeAttiva = true;
        site.bill(layout1024);
        ModalScript script;
        script.expect("frmemissionefattura").then([](Form& f) {
            auto& w = static_cast<frmemissionefattura&>(f);
            QTest::mouseClick(w.CmbCliente->lineEdit(), Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(w.CmbCliente->currentText(), "7");
            QTest::mouseClick(w.txtIndirizzo, Qt::LeftButton);
            EXPECT_EQ(w.txtIndirizzo->text(), "8");
            EXPECT_EQ(w.CmbCliente->currentText(), "7");
        }).click("CmdEsci");
        script.expect("frmTastiera").click("ssNumeri(7)").click("ssInvio");
        script.expect("frmTastiera").click("ssNumeri(8)").click("ssInvio");
        billWindowServices().showDocumentWindow(2);
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
}

// The print file of a table's invoice or receipt and the kind its close stores are the same
// keywords whatever language the station speaks; only the sheet's title is in its words.
TEST(InvoiceWindow, PrintFileAndStoredKindAreKeywordsInEveryLanguage) {
    for (const char* language : {"Italiano", "English"}) {
        for (const bool invoice : {true, false}) {
            SCOPED_TRACE(std::string(language) + (invoice ? " invoice" : " receipt"));
            SlipSite site;
            const bool english = QString(language) == "English";
            if (english) site.useEnglish({{"Fattura", "Invoice"}, {"Ricevuta", "Receipt"}, {"Scontrino", "Fiscal receipt"}, {"30 GG", "30 DAYS"}, {"Contante", "Cash"}});
            parolechiavetradotte([](const QString& t) { return Traduci(t); });
            ASSERT_EQ(parolaChiave("Fattura") == "Fattura", QString(language) == "Italiano");
            dbContabilita.exec("UPDATE Progressivi SET Fatture = 4, Ricevute = 9");
            site.bill();
            ModalScript script;
            if (invoice) {
                script.expect("frmemissionefattura").then([english](Form& f) {
                    payCashIn(f, english);
                    fillCustomer(f);
                    auto& w = static_cast<frmemissionefattura&>(f);
                    w.CheckChiudiTavolo->setChecked(true);
                    w.Termine->setCurrentIndex(1);
                    EXPECT_EQ(w.Termine->currentText(), english ? "30 DAYS" : "30 GG");
                }).click("CmdConfermaFatt");
            } else {
                script.expect("frmemissionericevuta").then([english](Form& f) { payCashIn(f, english); }).click("cmdConfermaStampa");
            }
            billWindowServices().showDocumentWindow(invoice ? 2 : 1);
            EXPECT_EQ(script.pending(), 0);
            const QString keyword = invoice ? "Fattura" : "Ricevuta";
            // The payment term is shown in the station's words and stored as its keyword.
            if (invoice) EXPECT_EQ(dbContabilita.scalar("SELECT Termine FROM Fatture").toString(), "30 GG");
            const QString file = keyword + (invoice ? "4" : "9") + ".txt";
            EXPECT_EQ(QDir(site.path("Stampe")).entryList({"*.txt"}, QDir::Files), QStringList{file});
            const QStringList sheet = platform::readLines(site.path("Stampe/" + file));
            EXPECT_TRUE(sheet.filter("|C " + parolaChiave(keyword) + " N.").size() == 1) << sheet.join('\n').toStdString();
            EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM VociFatture WHERE NumeroFatture = ?", {keyword}).toInt(), 1);
            // Both payment rows name the form by its keyword's first seven letters.
            EXPECT_EQ(dbContabilita.scalar("SELECT GROUP_CONCAT(DISTINCT CodMerce) FROM VociFatture").toString(), "Contant");
            station().Lingua = "Italiano";
            parolechiavetradotte();
        }
    }
}

// An invoice's exception is picked in the station's words and stored and acted on as its keyword: a
// complimentary meal is stored "OMAGGIO", unpaid and printed at no charge in either language (the
// English word "Complimentary" was stored, read as paid and charged).
TEST(InvoiceWindow, TheExceptionIsItsKeywordInEveryLanguage) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        SlipSite site;
        const bool english = QString(language) == "English";
        if (english) site.useEnglish({{"Omaggio", "Complimentary"}});
        site.bill();
        ModalScript script;
        script.expect("frmemissionefattura").then([english](Form& f) {
            fillCustomer(f);  // paid by the first payment form
            auto& w = static_cast<frmemissionefattura&>(f);
            const int at = w.Combo3->findText(english ? "Complimentary" : "Omaggio");
            ASSERT_GT(at, 0);
            w.Combo3->setCurrentIndex(at);
        }).click("CmdConfermaFatt");
        billWindowServices().showDocumentWindow(2);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(dbContabilita.scalar("SELECT Eccezioni FROM Fatture").toString(), "OMAGGIO");
        EXPECT_EQ(dbContabilita.scalar("SELECT Saldata FROM Fatture").toInt(), 0);
        station().Lingua = "Italiano";
    }
}

// Choosing the fixed menu, by a touch or by the window's own code, brings up its quantity box ("1")
// and the box's title "Qtà" in the station's words, beside the exceptions' box of the receipt and of
// the invoice: whole inside the window (an 800x600 screen holds it), clear of every other control and
// large enough for a finger. Another exception brings up nothing.
TEST(DocumentWindows, TheFixedMenuQuantityComesUpBesideTheExceptions) {
    for (const bool english : {false, true})
        for (const int kind : {1, 2}) {
            SCOPED_TRACE(std::string(english ? "English " : "Italiano ") + (kind == 1 ? "receipt" : "invoice"));
            SlipSite site;
            if (english) site.useEnglish({{QString::fromUtf8("Qtà"), "Qty"}, {QString::fromUtf8("Menù Fisso"), "Fixed menu"}, {"Omaggio", "Complimentary"}});
            site.bill();
            ModalScript script;
            script.expect(kind == 1 ? "frmemissionericevuta" : "frmemissionefattura").then([&](Form& f) {
                auto& w = static_cast<DocumentForm&>(f);
                QLabel* title = w.LblQtaMenuFisso[4];
                QComboBox* exceptions = w.exceptions();
                exceptions->setCurrentIndex(exceptions->findText(english ? "Complimentary" : "Omaggio"));
                EXPECT_FALSE(title->isVisibleTo(&w));
                EXPECT_FALSE(w.TxtQtaMenuFisso->isVisibleTo(&w));
                const int fixedMenu = exceptions->findText(english ? "Fixed menu" : QString::fromUtf8("Menù Fisso"));
                ASSERT_GT(fixedMenu, 0);
                exceptions->setCurrentIndex(fixedMenu);
                ASSERT_TRUE(title->isVisibleTo(&w));
                ASSERT_TRUE(w.TxtQtaMenuFisso->isVisibleTo(&w));
                EXPECT_EQ(title->text(), english ? "Qty" : QString::fromUtf8("Qtà"));
                EXPECT_EQ(w.TxtQtaMenuFisso->text(), "1");
                EXPECT_LE(w.width(), 800);
                EXPECT_LE(w.height(), 600);
                EXPECT_EQ(title->geometry().left(), w.TxtQtaMenuFisso->geometry().left());  // titled above
                EXPECT_LT(title->geometry().bottom(), w.TxtQtaMenuFisso->geometry().top());
                EXPECT_EQ(w.TxtQtaMenuFisso->geometry().top(), exceptions->geometry().top());
                w.move(0, 0);
                for (const QSize size : {QSize(1024, 768), QSize(800, 600)}) {
                    saveWindowPicture(&w, QString("%1-fixedmenu-%2").arg(w.name(), english ? "en" : "it"), size);
                    EXPECT_EQ(layoutFaults(&w, QRect(QPoint(0, 0), size)).join("\n").toStdString(), "") << size.width();
                }
            }).click("CmdEsci");
            billWindowServices().showDocumentWindow(kind);
            EXPECT_EQ(script.pending(), 0);
            station().Lingua = "Italiano";
        }
}

// A receipt for a complimentary, staff or group meal is recorded by its keyword and left out of the
// day's takings, whatever the station's language; a receipt with no exception counts.
TEST(ReceiptWindow, AnUnpaidExceptionIsLeftOutOfTheTakingsInEveryLanguage) {
    const struct {
        const char *italian, *english, *keyword;
        bool paid;
    } cases[] = {
        {"", "", "", true},
        {"Omaggio", "Complimentary", "OMAGGIO", false},
        {"Pasto Personale", "Staff meal", "PASTI PER PERSONALE", false},
        {"Gruppi", "Groups", "GRUPPI", false},
    };
    for (const auto& c : cases)
        for (const bool english : {false, true}) {
            SCOPED_TRACE(std::string(c.italian) + (english ? " English" : " Italiano"));
            SlipSite site;
            site.clock().set(QDateTime(QDate(2026, 12, 18), QTime(20, 0)));
            if (english) site.useEnglish({{"Omaggio", "Complimentary"}, {"Pasto Personale", "Staff meal"}, {"Gruppi", "Groups"}});
            site.bill();
            ModalScript script;
            script.expect("frmemissionericevuta").then([&](Form& f) {
                payCash(f);
                auto& w = static_cast<frmemissionericevuta&>(f);
                const int at = w.CmbEccezzioni->findText(english ? c.english : c.italian);
                ASSERT_GE(at, 0);
                w.CmbEccezzioni->setCurrentIndex(at);
            }).click("cmdConfermaStampa");
            billWindowServices().showDocumentWindow(1);
            EXPECT_EQ(script.pending(), 0);
            EXPECT_EQ(dbContabilita.scalar("SELECT Eccezioni FROM Ricevute").toString(), c.keyword);
            // The day's takings, sent to the pre-bill printer's queue.
            struct : CommandQueue {
                void addRow(Target, const QueueRow&) override {}
                void lock() override {}
                void unlock() override {}
            } queue;
            printRouterServices().queue = &queue;
            fiscalDevice().NameHD = "SLIP";
            StampaTotGiorno(QDate(2026, 12, 18), QDate(2026, 12, 18), 1);
            const QStringList takings = platform::readLines(site.path("Stampe/18_12_2026.txt"));
            EXPECT_TRUE(takings.contains(c.paid ? "|L Totale Generale: Euro 20" : "|L Totale Generale: Euro 0")) << takings.join('\n').toStdString();
            station().Lingua = "Italiano";
        }
}

// A bill that gathered table 7's order: its invoice closes both tables whatever the options say
// (the close box set and locked), and both orders go with the invoice's own unit.
TEST(InvoiceWindow, ABillsGatheredOrderClosesWithItsInvoice) {
    SlipSite site;
    stationSettings().STAMPA_E_CHIUDI = false;
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala) VALUES (40, '5', 'Sala1'), (41, '7', 'Sala1'), (42, '9', 'Sala1')");
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto) VALUES (40, '1'), (41, '2'), (42, '3')");
    site.bill();
    billSession().ComandeConto = {{40, "5", ""}, {41, "7", ""}, {}};
    ModalScript script;
    script.expect("frmemissionefattura").then([](Form& f) {
        payCash(f);
        auto& w = static_cast<frmemissionefattura&>(f);
        EXPECT_TRUE(w.CheckChiudiTavolo->isChecked());
        EXPECT_FALSE(w.CheckChiudiTavolo->isEnabled());
        w.CmbCliente->setEditText("Rossi");
        w.txtIndirizzo->setText("Via 1");
        w.txtCitta->setText("Roma");
        w.txtPIVA->setText("123");
    }).click("CmdConfermaFatt");
    billWindowServices().showDocumentWindow(2);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM Fatture").toInt(), 1);
    EXPECT_EQ(dbZorid.scalar("SELECT group_concat(NumOrdine) FROM TabellaTavoloCamerieri").toString(), "42");
    EXPECT_EQ(dbZorid.scalar("SELECT group_concat(NumOrdine) FROM TabellaOrdiniCucina").toString(), "42");
}
