#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"
#include "walkinstation.h"

#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/lists/registerframe.h"
#include "core/forms/skinelements.h"
#include "core/forms/twips.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/siteregion.h"
#include "documents/offers/offerstore.h"
#include "documents/offers/offerwindow.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using platform::Currency;

namespace {

struct OfferSite : UiFixture {
    OfferSite() : UiFixture(RestaurantSite::options()) {
        parolechiavetradotte();
        DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale) VALUES (5, 'L''Osteria'), (6, 'L''Osteria'), (7, 'Bar Roma')");
        DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, UnitaMisura) VALUES ('A1', 'Vino', 'Lt'), ('B2', 'Pane', 'Kg')");
    }
    static int count(const char* table) { return DbStoricoCassa.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
};

ListItem line(const QString& barcode, const QString& qta, const QString& discount, const QString& net, const QString& vat,
              const QString& total, const QString& unit) {
    ListItem it;
    it.Text = "0";
    const QString cells[] = {barcode, qta, barcode, discount, net, vat, total, "n", unit, "0", ""};
    for (int k = 0; k < 11; ++k) it.setSubItems(k + 1, cells[k]);
    return it;
}

// A row of the products list at a price, for the stock item "A1" (Vino, VAT 22 %).
void listProduct(FrmOfferte& w, const QString& price, const QString& unit) {
    RecordProdottoRam p;
    p.BarCode = "A1";
    p.Descrizione = "Vino";
    p.AliquotaIva = 22;
    ProdottiRam().append(p);
    ListItem& row = w.ListProdotti->model().add(price);
    row.setSubItems(3, unit);
    row.setSubItems(5, "A1");
}

}  // namespace

TEST(OfferFrame, AmountsFollowThePriceMode) {
    OfferSite site;
    FrmOfferte& w = form<FrmOfferte>();
    struct Case {
        bool gross;
        QString typed, discount;
        QString net, vat, total, after;
    } cases[] = {
        {true, "10", "0", "8,20", "1,80", "10", "10,00"},
        {true, "122", "5", "100,00", "22,00", "122", "117,00"},
        {false, "100", "5", "100", "22,00", "122,00", "95,00"},
    };
    for (const Case& c : cases) {
        w.CkPrezzoLordo->setChecked(c.gross);
        w.CkPrezzoLordo_Click();
        w.TxtIvaPerc->setText("22");
        w.TxtQta->setText("1");
        w.TxtSconto->setText(c.discount);
        w.TxtImponibile->clear();
        w.TxtTotale->clear();
        (c.gross ? w.TxtTotale : w.TxtImponibile)->setText(c.typed);
        EXPECT_EQ(QStringList({w.TxtImponibile->text(), w.TxtIva->text(), w.TxtTotale->text(), w.TxtTotaleFinale->text()}),
                  QStringList({c.net, c.vat, c.total, c.after}))
            << qPrintable(c.typed);
        EXPECT_EQ(w.TxtTotale->isEnabled(), c.gross);
    }
    // An empty or unreadable rate: the site's, 22 on an Italian site whatever the station's
    // language, 16 on a site made in English.
    EXPECT_EQ(offerRate(""), 22);
    EXPECT_EQ(offerRate("x"), 22);
    station().Lingua = "English";
    EXPECT_EQ(offerRate(""), 22);
    ScriviIni(station().databaseRoot + "\\StFisc.ini", "Sito", "Lingua", "English");
    rereadSiteRegion();
    EXPECT_EQ(offerRate(""), 16);
    ScriviIni(station().databaseRoot + "\\StFisc.ini", "Sito", "Lingua", "Italiano");
    rereadSiteRegion();
    station().Lingua = "Italiano";

    // A product of the list: list price 10 in gross mode at 22 %.
    listProduct(w, "10", "Lt");
    w.CkPrezzoLordo->setChecked(true);
    w.CkPrezzoLordo_Click();
    w.CaricaFrameQuantita(1, true);
    EXPECT_EQ(QStringList({w.TxtQta->text(), w.TxtImponibile->text(), w.TxtIva->text(), w.TxtTotale->text(), w.TxtTotaleFinale->text()}),
              QStringList({"1", "8,20", "1,80", "10", "10,00"}));
    EXPECT_EQ(w.lblFrProd[3]->text(), "Iva 22%");
    w.CmdConfermaQta_Click();
    const ListModel& lines = w.ListaOfferta->model();
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(lines.item(1).Text, "0");
    EXPECT_EQ(lines.item(1).SubItems(10), "0");
    EXPECT_EQ(lines.item(1).SubItems(7), "10");  // as the box shows it
    EXPECT_EQ(w.LblTotOrdine->text(), "10,00");
    w.Unload();
}

TEST(OfferTotals, DiscountOnlyReportedAndUnitsCounted) {
    OfferSite site;
    FrmOfferte& w = form<FrmOfferte>();
    ListModel& lines = w.ListaOfferta->model();
    lines.setItems({line("A1", "2", "5,00", "10", "2,2", "12,2", "Pz"), line("B2", "3", "2,50", "10", "2,2", "12,2", "Pz"),
                    line("C3", "4", "", "1", "x", "1", "pz"), line("D4", "1,5", "0", "1", "0", "1", "Kg")});
    w.CalcolaTotaleOrdine();
    EXPECT_EQ(w.lblSconto->text(), "Sconto: 7,50");
    EXPECT_FALSE(w.lblSconto->isHidden());
    EXPECT_EQ(w.LblTotOrdine->text(), "26,40");  // the plain sum of the Totale column
    EXPECT_EQ(w.LblImponibile->text(), "22,00");
    EXPECT_EQ(w.LblTotalePz->text(), "Totale Pezzi: 5");
    EXPECT_EQ(w.LblTotaleKg->text(), "Totale Kg: 1,5");
    EXPECT_TRUE(w.LblTotaleLt->isHidden());
    EXPECT_EQ(lines.item(3).SubItems(4), "0");
    EXPECT_EQ(lines.item(3).SubItems(6), "0");
    lines.clear();
    w.CalcolaTotaleOrdine();
    EXPECT_EQ(w.LblTotOrdine->text(), "0");
    EXPECT_TRUE(w.lblSconto->isHidden());
    w.Unload();
}

TEST(OfferRecords, SavedInOneUnitAndReopenedUnderItsNumber) {
    OfferSite site;
    ListModel lines;
    defineOfferLineColumns(lines);
    lines.setItems({line("A1", "2", "0", "10", "2,2", "12,2", "Lt"), line("B2", "1", "1,50", "5", "1,1", "6,1", "Kg"),
                    line("ZZ", "3", "0", "1", "0,22", "1,22", "Pz")});
    OfferHeader h;
    h.date = QDate(2024, 3, 5);
    h.customerName = "L'Osteria";
    h.customerCode = *offerCustomer("L'Osteria");
    EXPECT_EQ(h.customerCode, 5);  // the first of two with that name
    EXPECT_FALSE(offerCustomer("Osteria").has_value());
    const qint32 id = saveOffer(h, lines);
    EXPECT_EQ(site.count("ListaOfferte"), 1);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaProdottiOfferta WHERE IdOfferta = ?", {id}).toInt(), 3);
    EXPECT_EQ(Currency::fromVariant(DbStoricoCassa.scalar("SELECT TotaleOfferta FROM ListaOfferte WHERE IdOfferta = ?", {id})),
              Currency::fromText("19.52"));

    // Reopened: the lines come back with their identities; a line gone from the stock shows "***".
    ListModel reopened;
    defineOfferLineColumns(reopened);
    loadOfferLines(id, reopened);
    ASSERT_EQ(reopened.count(), 3);
    EXPECT_EQ(reopened.item(1).Text, QString::number(id));
    EXPECT_EQ(reopened.item(1).SubItems(3), "Vino");
    EXPECT_EQ(reopened.item(2).SubItems(4), "1,50");
    EXPECT_EQ(reopened.item(3).SubItems(3), "***");
    EXPECT_EQ(reopened.item(3).SubItems(9), "Pz");
    const QString keptMovement = reopened.item(1).SubItems(10);

    // One line removed, one added: the number stays, the removed line is deleted.
    reopened.remove(2);
    reopened.add("0") = line("B2", "7", "0", "1", "0", "1", "Kg");
    h.idOfferta = id;
    EXPECT_EQ(saveOffer(h, reopened), id);
    EXPECT_EQ(site.count("ListaOfferte"), 1);
    QStringList stored;
    QSqlQuery q = DbStoricoCassa.query("SELECT CodBarreProdotto, Quantità, IdMovimento FROM ListaProdottiOfferta WHERE IdOfferta = ? "
                                       "ORDER BY rowid",
                                       {id});
    while (q.next()) stored << q.value(0).toString() + ":" + q.value(1).toString();
    EXPECT_EQ(stored, QStringList({"A1:2", "ZZ:3", "B2:7"}));
    EXPECT_TRUE(DbStoricoCassa.scalar("SELECT 1 FROM ListaProdottiOfferta WHERE IdMovimento = ?", {keptMovement}).isValid());

    // A line that cannot be written stores nothing, the header included.
    DbStoricoCassa.exec("CREATE TRIGGER refuse BEFORE INSERT ON ListaProdottiOfferta WHEN NEW.CodBarreProdotto = 'BAD' "
                        "BEGIN SELECT RAISE(ABORT, 'no'); END");
    ListModel bad;
    defineOfferLineColumns(bad);
    bad.setItems({line("A1", "1", "0", "1", "0", "1", "Pz"), line("BAD", "1", "0", "1", "0", "1", "Pz")});
    OfferHeader fresh = h;
    fresh.idOfferta = 0;
    EXPECT_THROW(saveOffer(fresh, bad), AppError);
    EXPECT_EQ(site.count("ListaOfferte"), 1);
    EXPECT_EQ(site.count("ListaProdottiOfferta"), 3);
}

// "Nuova offerta" starts a quotation of the site's day: header emptied, both ids "0", saving and
// clearing offered, itself no longer.
TEST(OfferWindow, NewQuotationStartsOnTheSitesDay) {
    OfferSite site;
    site.clock().set(QDateTime(QDate(2025, 3, 15), QTime(18, 0)));
    FrmOfferte& w = form<FrmOfferte>();
    w.TxtOggetto->setText("Cena");
    w.CmbClienti->setEditText("Bar Roma");
    w.TxtIdCliente->setText("7");
    w.TxtIdOfferta->setText("12");
    ModalScript notice;
    notice.expect("frmInfo");
    w.CmdNuovaOfferta_Click();
    EXPECT_EQ(w.MaskDataOfferta->date(), QDate(2025, 3, 15));
    EXPECT_TRUE(w.TxtOggetto->text().isEmpty());
    EXPECT_TRUE(w.CmbClienti->currentText().isEmpty());
    EXPECT_EQ(w.TxtIdOfferta->text(), "0");
    EXPECT_EQ(w.TxtIdCliente->text(), "0");
    // The keys as drawn: key k on skin element k - 1.
    const auto on = [&w](int key) { return w.LblPulsante().at(key - 1)->isEnabled(); };
    EXPECT_TRUE(on(2)) << "Salva";
    EXPECT_TRUE(on(4)) << "Pulisci";
    EXPECT_FALSE(on(7)) << "Nuova offerta";
    EXPECT_FALSE(on(1)) << "Stampa";
    EXPECT_FALSE(on(3)) << "Elimina";
    // The quantity frame is drawn on the framed background, inside its border.
    const auto* picture = w.FrProdotto->findChild<SkinImage*>("ImgFrame");
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->isHidden());
    EXPECT_TRUE(picture->hasPicture());
    EXPECT_EQ(twipsGeometry(picture).top, 180);
    EXPECT_EQ(twipsGeometry(picture).width, twipsGeometry(w.FrProdotto).width - 80);
    w.Unload();
}

TEST(OfferWindow, SaveChecksThenSavesAndLists) {
    OfferSite site;
    FrmOfferte& w = form<FrmOfferte>();
    ModalScript empty;
    empty.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdSalvaOfferta_Click();
    EXPECT_EQ(empty.shown().value(0).texts["LblTitolo"], "Nessuna voce inserita nella lista delle offerte");
    ListModel& lines = w.ListaOfferta->model();
    lines.setItems({line("A1", "2", "0", "10", "2,2", "12,2", "Lt")});
    w.CmbClienti->setEditText("Nessuno");
    ModalScript unknown;
    unknown.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdSalvaOfferta_Click();
    EXPECT_EQ(unknown.shown().value(0).texts["LblTitolo"], "Cliente non identificato!");
    EXPECT_EQ(site.count("ListaOfferte"), 0);

    w.CmbClienti->setEditText("Bar Roma");
    w.TxtOggetto->setText("Cena");
    ModalScript saved;
    saved.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdSalvaOfferta_Click();
    EXPECT_EQ(saved.shown().value(0).texts["LblTitolo"], "Offerta Salvata Correttamente!");
    EXPECT_EQ(lines.count(), 0);
    const ListModel& list = w.ListOfferteSalvate->model();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).SubItems(2), "Bar Roma");
    EXPECT_EQ(list.item(1).SubItems(6), "12,20");
    EXPECT_EQ(list.item(1).SubItems(7), "Cena");
    EXPECT_EQ(w.TxtIdOfferta->text(), "0");

    // Reopening over a list being made asks first; cancelling keeps the list.
    lines.setItems({line("B2", "1", "0", "1", "0", "1", "Kg")});
    w.ListOfferteSalvate->model().select(1);
    ModalScript cancel;
    cancel.expect("FrmNewMsgBox").click("cmdAnnulla");
    w.ListOfferteSalvate_Click();
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(lines.item(1).SubItems(1), "B2");
    ModalScript confirm;
    confirm.expect("FrmNewMsgBox").click("CmdOk");
    w.ListOfferteSalvate_Click();
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(lines.item(1).SubItems(1), "A1");
    EXPECT_EQ(w.TxtIdOfferta->text(), list.item(1).Text);
    EXPECT_EQ(w.TxtOggetto->text(), "Cena");
    w.Unload();
}

// On an English station the quotation's customer list offers the walk-in customer in the
// station's word; a quotation saved for it finds its card, keeps the keyword and is listed in the word.
TEST(OfferWindow, WalkInCustomerOfferedInTheStationsWordAndKeptAsItsKeyword) {
    OfferSite site;
    englishStationWithWalkIn(9);
    FrmOfferte& w = form<FrmOfferte>();
    w.CaricaClienti();
    EXPECT_GE(w.CmbClienti->findText("Walk-in customer"), 0);
    EXPECT_LT(w.CmbClienti->findText(walkInCustomerKeyword()), 0);
    w.ListaOfferta->model().setItems({line("A1", "2", "0", "10", "2,2", "12,2", "Lt")});
    w.CmbClienti->setEditText("Walk-in customer");
    ModalScript saved;
    saved.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdSalvaOfferta_Click();
    EXPECT_EQ(saved.shown().value(0).texts["LblTitolo"], "Offerta Salvata Correttamente!");
    QSqlQuery q = DbStoricoCassa.query("SELECT NomeCliente, CodCliente FROM ListaOfferte");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), walkInCustomerKeyword());
    EXPECT_EQ(q.value(1).toInt(), 9);
    q.finish();
    ASSERT_EQ(w.ListOfferteSalvate->model().count(), 1);
    EXPECT_EQ(w.ListOfferteSalvate->model().item(1).SubItems(2), "Walk-in customer");
    w.Unload();
}

// A line's amounts are the whole line's as entered: neither the frame nor the totals multiply them by
// the quantity; confirming copies the boxes as they show them; the same figures come back from the
// saved quotation and when the line is opened again.
TEST(OfferLines, AmountsAsEnteredThroughSaveAndReopen) {
    OfferSite site;
    FrmOfferte& w = form<FrmOfferte>();
    listProduct(w, "3,50", "Pz");
    listProduct(w, "10", "Pz");
    ListModel& lines = w.ListaOfferta->model();
    const auto cells = [&](int i) {
        return QStringList({lines.item(i).SubItems(2), lines.item(i).SubItems(5), lines.item(i).SubItems(6), lines.item(i).SubItems(7)});
    };
    const auto totals = [&] { return QStringList({w.LblImponibile->text(), w.LblIva->text(), w.LblTotOrdine->text()}); };

    const auto mode = [&](bool gross) {
        w.CkPrezzoLordo->setChecked(gross);
        w.CkPrezzoLordo_Click();
    };
    // A product of the list added with a quantity; the frame's line total before confirming.
    const auto add = [&](bool gross, int product, const QString& quantity) {
        mode(gross);
        w.TxtIdListaOfferta->setText("0");
        w.CaricaFrameQuantita(product, true);
        w.TxtQta->setText(quantity);
        const QString shown = w.TxtTotaleFinale->text();
        w.CmdConfermaQta_Click();
        return shown;
    };

    // Gross prices: 2 at the list's 3,50 leaves the line at 3,50 until its amount is typed; net
    // prices: 3 at 10 net adds 10, not 30.
    EXPECT_EQ(add(true, 1, "2"), "3,50");
    EXPECT_EQ(add(false, 2, "3"), "12,20");
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(cells(1), QStringList({"2", "2,87", "0,63", "3,5"}));
    EXPECT_EQ(cells(2), QStringList({"3", "10", "2,2", "12,2"})) << "copied as the boxes show them";
    EXPECT_EQ(w.LblImponibile->text(), "12,87");
    EXPECT_EQ(w.LblTotOrdine->text(), "15,70");
    EXPECT_EQ(w.LblTotalePz->text(), "Totale Pezzi: 5");

    // Opened again in gross prices: the line's own gross, its net and VAT from it; the quantity
    // changes nothing.
    mode(true);
    w.TxtIdListaOfferta->setText("1");
    w.CaricaFrameQuantita(1, false);
    EXPECT_EQ(w.TxtQta->text(), "2");
    EXPECT_EQ(w.TxtTotale->text(), "3,5");
    EXPECT_EQ(w.TxtTotaleFinale->text(), "3,50");
    w.TxtQta->setText("4");
    EXPECT_EQ(w.TxtTotaleFinale->text(), "3,50");
    // The whole line's amount typed: 4 pieces for 14.
    w.TxtTotale->setText("14");
    EXPECT_EQ(w.TxtTotaleFinale->text(), "14,00");
    w.CmdConfermaQta_Click();
    EXPECT_EQ(cells(1).at(0), "4");
    EXPECT_EQ(cells(1).at(3), "14");
    EXPECT_EQ(w.LblTotOrdine->text(), "26,20");
    const QStringList expected = totals();

    // Saved and reopened: the same figures in the header, the lines and the totals.
    w.CmbClienti->setEditText("Bar Roma");
    ModalScript saved;
    saved.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdSalvaOfferta_Click();
    const ListModel& list = w.ListOfferteSalvate->model();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(QStringList({list.item(1).SubItems(4), list.item(1).SubItems(5), list.item(1).SubItems(6)}), expected);
    w.ListOfferteSalvate->model().select(1);
    w.ListOfferteSalvate_Click();
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(offerAmount(cells(2).at(3)), Currency::fromText("12.2"));
    EXPECT_EQ(totals(), expected);
    w.Unload();
}

TEST(OfferWindow, CategoryKeysInPagesOfSix) {
    OfferSite site;
    DbPuntoCassa.exec("DELETE FROM UbicazioneMagazzini");
    DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (0, 'CENTRALE'), (2, 'ALTRO')");
    RepartiRam().clear();
    for (int i = 1; i <= 13; ++i) {
        RecordRepartoRam r;
        r.Cod = static_cast<qint16>(i);
        r.Descrizione = QString("Cat %1").arg(i);
        RepartiRam().push_back(r);
        RecordProdottoRam p;
        p.BarCode = QString("P%1").arg(i);
        p.CodReparto = static_cast<qint16>(i);
        p.NomeReparto = i == 1 ? "CAT 1" : r.Descrizione;
        p.InVendita = true;
        if (i == 1) {
            p.Prezzo1 = Currency::fromText("1234.5");
            p.Costo = Currency::fromText("0.125");
            p.Quantita = 2.5;
        }
        ProdottiRam().append(p);
    }
    FrmOfferte& w = form<FrmOfferte>();
    const auto shown = [&w] {
        int n = 0;
        for (QPushButton* b : w.cmdGenere) n += b->isHidden() ? 0 : 1;
        return n;
    };
    // One column at left 120: back above it, six keys 480 apart from 1320, forward below it; the
    // product list to its right; nothing of the column under the quick search.
    if (station().layout1024) {
        const double unit = w.cmdGenere[0]->width() / 1695.0;  // pixels per twip, as the window is scaled to the screen
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(w.cmdGenere[i]->x(), 120 * unit, 2) << i;
            EXPECT_NEAR(w.cmdGenere[i]->y(), (1320 + 480 * i) * unit, 2) << i;
            EXPECT_NEAR(w.cmdGenere[i]->height(), 480 * unit, 2) << i;
        }
        EXPECT_LE(w.cmdIndietro->geometry().bottom(), w.cmdGenere[0]->geometry().top());
        EXPECT_GE(w.cmdAvanti->geometry().top(), w.cmdGenere[5]->geometry().bottom());
        EXPECT_GT(w.ListProdotti->geometry().left(), w.cmdGenere[0]->geometry().right());
        const QWidget* panel = w.Frame1->findChild<QWidget*>("FrRicercaVeloce_0");
        ASSERT_NE(panel, nullptr);
        for (QWidget* k : {static_cast<QWidget*>(w.cmdIndietro), static_cast<QWidget*>(w.cmdAvanti)})
            EXPECT_FALSE(panel->geometry().intersects(k->geometry()));
        EXPECT_TRUE(w.Frame1->rect().contains(panel->geometry()));
    }
    EXPECT_EQ(w.categoryCount, 13);
    EXPECT_EQ(shown(), 6);
    EXPECT_EQ(w.cmdGenere[0]->text(), "Cat 1");
    w.CmdAvanti_Click();
    EXPECT_EQ(shown(), 6);
    EXPECT_EQ(w.cmdGenere[0]->text(), "Cat 7");
    w.CmdAvanti_Click();
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(w.cmdGenere[0]->text(), "Cat 13");
    w.CmdAvanti_Click();
    EXPECT_EQ(w.page, 3);
    w.CmdIndietro_Click();
    w.CmdIndietro_Click();
    w.CmdIndietro_Click();
    EXPECT_EQ(w.page, 1);
    EXPECT_EQ(w.cmdGenere[0]->text(), "Cat 1");
    // The products of a key: its department, letter case ignored; price, stock and cost as plain
    // numbers, the codes as whole numbers.
    w.cmdGenere_Click(0);
    ASSERT_EQ(w.ListProdotti->model().count(), 1);
    const ListItem& row = w.ListProdotti->model().item(1);
    EXPECT_EQ(row.SubItems(5), "P1");
    EXPECT_EQ(row.Text, "1234,5");
    EXPECT_EQ(row.SubItems(2), "2,5");
    EXPECT_EQ(row.SubItems(8), "0,125");
    EXPECT_EQ(row.SubItems(10), "1");
    w.Unload();
}

// The totals frame and the discount options stand on the second ground with the second title
// colour; the totals' captions and figures are written in that colour.
TEST(OfferWindow, TotalsAndDiscountOptionsInTheInterfaceColours) {
    OfferSite site;
    interfaceSettings().Sfondo2 = 0x112233;
    interfaceSettings().ListTitleColor2 = 0x00AA00;
    FrmOfferte& w = form<FrmOfferte>();
    for (QWidget* c : std::initializer_list<QWidget*>{w.FrTotali, w.OptSconto[0], w.OptSconto[1]}) {
        EXPECT_EQ(backColor(c), WinColor(0x112233)) << c->objectName().toStdString();
        EXPECT_EQ(foreColor(c), WinColor(0x00AA00)) << c->objectName().toStdString();
    }
    const QList<QLabel*> captions = w.FrTotali->findChildren<QLabel*>("Label8");
    ASSERT_EQ(captions.size(), 3);
    for (QLabel* l : captions) EXPECT_EQ(foreColor(l), WinColor(0x00AA00)) << l->text().toStdString();
    EXPECT_EQ(foreColor(w.LblTotOrdine), WinColor(0x00AA00));
    w.Unload();
}

// The column choice of the quotation window's panels: the product panel widens a column of 100
// twips or less to 1,500 and empties its box, a column of 101 keeps its width; the saved-offers
// panel never changes a width. Leaving stores the product list's widths under its section.
TEST(OfferWindow, ColumnChoiceWidensANarrowProductColumn) {
    OfferSite site;
    FrmOfferte& w = form<FrmOfferte>();
    ListModel& products = w.ListProdotti->model();
    products.column(3).Width = 100;
    products.column(4).Width = 101;
    w.search[0]->TextCerca->setText("vi");
    emit w.search[0]->CmbCampiRicerca->activated(2);
    EXPECT_EQ(products.column(3).Width, 1500);
    EXPECT_EQ(w.search[0]->TextCerca->text(), "");
    emit w.search[0]->CmbCampiRicerca->activated(3);
    EXPECT_EQ(products.column(4).Width, 101);
    ListModel& saved = w.ListOfferteSalvate->model();
    saved.column(2).Width = 50;
    w.search[1]->TextCerca->setText("ro");
    emit w.search[1]->CmbCampiRicerca->activated(1);
    EXPECT_EQ(saved.column(2).Width, 50);
    EXPECT_EQ(w.search[1]->TextCerca->text(), "");
    w.CmdEsci_Click();
    EXPECT_NE(LeggiIni(station().programFolder + "\\Liste.ini", "ListProdOfferte", "Campo3", ""), "");
    EXPECT_NE(LeggiIni(station().programFolder + "\\Liste.ini", "ListOfferteSalvate", "Campo1", ""), "");
}

// Net prices: the list price is the net, the VAT and gross as the load writes them; a line
// modified in either mode comes back with its own cells and its total after discount.
TEST(OfferFrame, LoadedLinesInEitherPriceMode) {
    OfferSite site;
    FrmOfferte& w = form<FrmOfferte>();
    listProduct(w, "10", "Pz");
    w.CkPrezzoLordo->setChecked(false);
    w.CkPrezzoLordo_Click();
    w.CaricaFrameQuantita(1, true);
    EXPECT_EQ(QStringList({w.TxtImponibile->text(), w.TxtIva->text(), w.TxtTotale->text(), w.TxtTotaleFinale->text()}),
              QStringList({"10", "2,2", "12,2", "12,20"}));
    EXPECT_TRUE(w.TxtImponibile->isEnabled());
    EXPECT_FALSE(w.TxtTotale->isEnabled());

    ListModel& lines = w.ListaOfferta->model();
    ListItem it = line("A1", "3", "5", "100", "22", "122", "Pz");
    it.Text = "7";
    it.setSubItems(10, "41");
    it.setSubItems(11, "SN1");
    lines.setItems({it});
    w.TxtIdListaOfferta->setText("1");
    w.CaricaFrameQuantita(1, false);
    EXPECT_EQ(w.TxtTotaleFinale->text(), "95,00");
    w.CkPrezzoLordo->setChecked(true);
    w.CkPrezzoLordo_Click();
    w.TxtTotale->clear();
    w.CaricaFrameQuantita(1, false);
    EXPECT_EQ(QStringList({w.TxtImponibile->text(), w.TxtIva->text(), w.TxtTotale->text(), w.TxtTotaleFinale->text()}),
              QStringList({"100,00", "22,00", "122", "117,00"}));
    w.TxtQta->setText("4");
    w.CmdConfermaQta_Click();
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(QStringList({lines.item(1).Text, lines.item(1).SubItems(2), lines.item(1).SubItems(10), lines.item(1).SubItems(11)}),
              QStringList({"7", "4", "41", "SN1"}));
    // A position the list no longer has: nothing written, the totals run.
    lines.clear();
    w.TxtIdListaOfferta->setText("3");
    w.CmdConfermaQta_Click();
    EXPECT_EQ(lines.count(), 0);
    EXPECT_EQ(w.LblTotOrdine->text(), "0");
    w.Unload();
}

// Enter in the frame: the quantity on to the gross box with gross prices (to the net box with net
// prices), the note on to Conferma without pressing it, the discount on to the note; any other
// box keeps the focus. A box that takes the focus has its text selected.
TEST(OfferFrame, EnterMovesTheFocusOn) {
    OfferSite site;
    FrmOfferte& w = form<FrmOfferte>();
    w.Show();
    listProduct(w, "10", "Pz");
    w.CaricaFrameQuantita(1, true);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto enter = [](QWidget* from) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(enter(w.TxtQta), w.TxtTotale);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.TxtTotale->selectedText(), w.TxtTotale->text());
    EXPECT_EQ(enter(w.TxtNoteProdotto), w.CmdConfermaQta);
    EXPECT_FALSE(w.FrProdotto->isHidden()) << "Enter does not press Conferma";
    EXPECT_EQ(enter(w.TxtSconto), w.TxtNoteProdotto);
    EXPECT_EQ(enter(w.TxtTotale), w.TxtTotale);
    w.CkPrezzoLordo->setChecked(false);
    w.CkPrezzoLordo_Click();
    EXPECT_EQ(enter(w.TxtQta), w.TxtImponibile);
    w.Unload();
}
