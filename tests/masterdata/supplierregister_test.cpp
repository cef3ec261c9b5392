#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/lists/listcolumns.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "masterdata/suppliers/supplierdata.h"
#include "masterdata/suppliers/supplierwindow.h"
#include "modalscript.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct SupplierSite : UiFixture {
    SupplierSite() : UiFixture(RestaurantSite::options()) { parolechiavetradotte(); }
    static void supplier(qint32 code, const QString& name, const QString& mail = QString()) {
        DbPuntoCassa.exec("INSERT INTO Fornitori (Codice, Descrizione, Indirizzo, Citta) VALUES (?, ?, 'Via Po 1', 'Torino')", {code, name});
        DbStoricoCassa.exec("INSERT INTO IdentificativoFornitore (CodFornitore, Mail) VALUES (?, ?)", {code, mail});
    }
    static int count(platform::Database& db, const QString& sql, const QVariantList& p = {}) { return db.scalar(sql, p).toInt(); }
    // Beta (1) and Alfa (2) stored and in memory, and the register opened on them.
    static frmFornitori& betaAndAlfaListed() {
        supplier(1, "Beta");
        supplier(2, "Alfa");
        CaricaFornitoriRAM();
        return form<frmFornitori>();
    }
    static QStringList memoryNames() {
        QStringList out;
        const auto& t = VettoreFornitori();
        for (size_t i = 1; i + 1 < t.size(); ++i) out << t[i].Descrizione;
        return out;
    }
};

SupplierCard card(const QString& name, const QString& address = "Via Roma 2", const QString& city = "Milano") {
    SupplierCard c;
    c.descrizione = name;
    c.indirizzo = address;
    c.citta = city;
    c.mail = "ordini@" + name.toLower() + ".it";
    return c;
}

}  // namespace

TEST(SupplierRegister, ChecksInOrder) {
    struct Case {
        SupplierCard card;
        QString message, field;
    } cases[] = {
        {card("  ", ""), "Inserisci descrizione", "TxtDescrizione"},
        {card("Alfa", " "), "Inserisci Indirizzo", "txtIndirizzo"},
        {card("Alfa", "Via", ""), QString::fromUtf8("Inserisci Città"), "txtCitta"},
        {card("Al\"fa"), "Carattere non ammesso", "TxtDescrizione"},
        {card("D'Alfa"), "", ""},
    };
    for (const Case& k : cases) {
        const SupplierCheck c = checkSupplierCard(k.card, "Ordalis");
        EXPECT_EQ(c.message, k.message) << k.card.descrizione.toStdString();
        EXPECT_EQ(c.field, k.field);
    }
}

TEST(SupplierRegister, InsertUpdateAndDeleteWriteThroughBothFilesAndMemory) {
    SupplierSite site;
    site.supplier(4, "Beta");
    CaricaFornitoriRAM();
    ASSERT_EQ(site.memoryNames(), (QStringList{"Beta", "Multi fornitore"}));

    const SupplierSaveResult a = saveSupplierCard(card("Alfa"), false);
    EXPECT_TRUE(a.isNew);
    EXPECT_EQ(a.code, 5);  // above every stored code
    EXPECT_EQ(site.count(DbPuntoCassa, "SELECT COUNT(*) FROM Fornitori WHERE Codice = 5 AND Descrizione = 'Alfa'"), 1);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT Mail FROM IdentificativoFornitore WHERE CodFornitore = 5").toString(), "ordini@alfa.it");
    EXPECT_EQ(site.memoryNames(), (QStringList{"Alfa", "Beta", "Multi fornitore"}));
    EXPECT_TRUE(VettoreFornitori().back().Descrizione.isEmpty());

    // An update renames in place and adds the missing contact row.
    DbStoricoCassa.exec("DELETE FROM IdentificativoFornitore WHERE CodFornitore = 4");
    SupplierCard beta = card("Aaron");
    beta.codice = "4";
    beta.preferito = true;
    EXPECT_FALSE(saveSupplierCard(beta, true).isNew);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Preferiti FROM Fornitori WHERE Codice = 4").toInt(), 100);
    EXPECT_EQ(site.count(DbStoricoCassa, "SELECT COUNT(*) FROM IdentificativoFornitore WHERE CodFornitore = 4"), 1);
    EXPECT_EQ(site.memoryNames(), (QStringList{"Aaron", "Alfa", "Multi fornitore"}));

    // The several-suppliers entry is no stored supplier.
    SupplierCard multi = card("Multi fornitore");
    multi.codice = "-1";
    EXPECT_THROW(saveSupplierCard(multi, true), AppError);

    // Delete: the register's row (the contact row stays), real deletions counted, -1 skipped; the
    // code is never given again.
    EXPECT_EQ(deleteSuppliers({5, -1, 77}), 1);
    EXPECT_EQ(site.count(DbPuntoCassa, "SELECT COUNT(*) FROM Fornitori WHERE Codice = 5"), 0);
    EXPECT_EQ(site.count(DbStoricoCassa, "SELECT COUNT(*) FROM IdentificativoFornitore WHERE CodFornitore = 5"), 1);
    EXPECT_EQ(site.memoryNames(), (QStringList{"Aaron", "Multi fornitore"}));
    EXPECT_EQ(VettoreFornitori().size(), 4u);  // current, two entries, one spare
    EXPECT_EQ(saveSupplierCard(card("Gamma"), false).code, 6);
}

TEST(SupplierRegister, FailureInTheSecondFileWritesNothing) {
    SupplierSite site;
    site.supplier(1, "Beta");
    CaricaFornitoriRAM();
    DbStoricoCassa.exec("CREATE TRIGGER refuse BEFORE INSERT ON IdentificativoFornitore BEGIN SELECT RAISE(ABORT, 'full'); END");
    EXPECT_THROW(saveSupplierCard(card("Alfa"), false), AppError);
    EXPECT_EQ(site.count(DbPuntoCassa, "SELECT COUNT(*) FROM Fornitori"), 1);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT ProgFornitori FROM DatiProgramma").toInt(), 0);
    EXPECT_EQ(site.memoryNames(), (QStringList{"Beta", "Multi fornitore"}));
}

TEST(SupplierRegister, PackagingTypes) {
    SupplierSite site;
    PackagingType p{"Beta", "4", "CASSA", "kg", "0,5", "abc", "Frutta", false};
    (void)site;
    struct Case {
        QString type, unit, base, parcels, refusal, storedUnit;
        int storedParcels, rows;
    } cases[] = {
        {"CASSA", "kg", "0,5", "abc", "", "Kg", 1, 1},
        {"cassa", "PZ", "6", "2,5", "", "Pz", 2, 1},   // the same type, case ignored: updated
        {"sacco", "g", "1", "1", "Nessuna unità di misura selezionato", "", 0, 1},
        {"sacco", "Lt", "mezzo", "1", QString::fromUtf8("Nessun Quantità base selezionata"), "", 0, 1},
    };
    for (const Case& k : cases) {
        p.type = k.type, p.unit = k.unit, p.baseQuantity = k.base, p.parcels = k.parcels;
        const PackagingSave r = savePackaging(p);
        EXPECT_EQ(r.refusal, k.refusal) << k.type.toStdString();
        EXPECT_EQ(site.count(DbPuntoCassa, "SELECT COUNT(*) FROM TipologieImballo"), k.rows);
        if (k.refusal.isEmpty()) {
            EXPECT_EQ(DbPuntoCassa.scalar("SELECT um FROM TipologieImballo").toString(), k.storedUnit);
            EXPECT_EQ(DbPuntoCassa.scalar("SELECT NumColli FROM TipologieImballo").toInt(), k.storedParcels);
            EXPECT_EQ(DbPuntoCassa.scalar("SELECT TipoImballo FROM TipologieImballo").toString(), k.type);
        }
    }
    p.supplierName.clear();
    EXPECT_TRUE(savePackaging(p).close);
    ListModel list;
    definePackagingColumns(list);
    fillPackagingList(list, "4");
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).SubItems(3), "2");
    EXPECT_EQ(deletePackaging("Beta", "CASSA"), 1);
}

TEST(SupplierRegisterWindow, ListSearchSaveAndDelete) {
    SupplierSite site;
    site.supplier(1, "Beta");
    site.supplier(2, "Alfa");
    CaricaFornitoriRAM();
    frmFornitori& w = form<frmFornitori>();
    EXPECT_FALSE(w.SSTabClienti->isTabVisible(2));
    const ListModel& m = w.LstForn->model();
    ASSERT_EQ(m.count(), 3);
    EXPECT_EQ(m.item(3).Text, "") << "the several-suppliers entry shows no code";
    EXPECT_EQ(m.item(3).SubItems(1), "Multi fornitore");
    EXPECT_EQ(m.item(1).Text, "2");
    EXPECT_EQ(w.Label13->text(), "Totale Fornitori: 2") << "two suppliers; the several-suppliers entry is none";
    EXPECT_EQ(w.TxtDescrizione->count(), 4);
    EXPECT_EQ(w.cmbModPagmento->itemText(w.cmbModPagmento->count() - 1), " ");

    // Quick search on the name from the third character; pasted text goes at once.
    QLineEdit* box = w.FrRicercaVeloce[0].box;
    box->setText("Alfa");
    EXPECT_EQ(box->text(), "");
    QTest::keyClicks(box, "be");
    EXPECT_EQ(m.count(), 3);
    QTest::keyClicks(box, "T");
    ASSERT_EQ(m.count(), 1);
    EXPECT_EQ(m.item(1).SubItems(1), "Beta");
    EXPECT_EQ(box->text(), "beT");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(m.count(), 3);

    // Loading a row, then "Nuovo". The list keeps the focus, so the arrows go on through it.
    w.Show();
    w.activateWindow();
    w.TxtNote->setFocus();
    QCoreApplication::processEvents();
    w.LstForn->model().select(2);
    w.InserisciRigaSelezionata();
    EXPECT_TRUE(w.LstForn->hasFocus());
    EXPECT_TRUE(w.InModifica);
    EXPECT_EQ(w.TxtCodFornitore->text(), "1");
    EXPECT_EQ(w.TxtDescrizione->currentText(), "Beta");
    // The several-suppliers row loads its entry, which is not saved over.
    w.LstForn->model().select(3);
    w.InserisciRigaSelezionata();
    EXPECT_EQ(w.TxtDescrizione->currentText(), "Multi fornitore");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Voce non modificabile
        w.cmdInsert_Click();
    }
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdReset_Click();
    }
    EXPECT_FALSE(w.InModifica);
    EXPECT_EQ(w.TxtCodFornitore->text(), "0");
    EXPECT_EQ(w.cmbModPagmento->currentText(), " ");

    // Key filters.
    QTest::keyClicks(w.txtPIVA, "12a-3");
    QTest::keyClick(w.txtPIVA, Qt::Key_Backspace);
    EXPECT_EQ(w.txtPIVA->text(), "123");
    QTest::keyClicks(w.txtTelefono, "abc");
    EXPECT_EQ(w.txtTelefono->text(), "ABC");

    // Save a new one: the list shows it in name order.
    w.TxtDescrizione->setEditText("Aaa");
    w.txtIndirizzo->setText("Via 1");
    w.txtCitta->setText("Roma");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // dati inseriti correttamente
        w.cmdInsert_Click();
    }
    EXPECT_EQ(m.item(1).SubItems(1), "Aaa");
    EXPECT_EQ(w.Label13->text(), "Totale Fornitori: 3");

    // Delete the ticked rows (the several-suppliers row is not deleted).
    w.LstForn->model().item(1).Checked = true;
    w.LstForn->model().item(4).Checked = true;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // sure?
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdDelete_Click();
        EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Operazione Effettuata. Eliminati 1");
    }
    EXPECT_EQ(m.count(), 3);
    w.CmdClose_Click();
    EXPECT_FALSE(isFormLoaded("frmFornitori"));
}

// Each opening sets the window up afresh: the packaging tab hidden and disabled, the units in
// their order, the widths changed before "Esci" back at the next opening (not those of the
// registers panel). Activation moves the focus to the name only when the first search box holds
// text. "Nuovo" over a stored supplier empties the card on tab 0; a picture key outside 2 to 7
// runs nothing; the lock touches the five keys only.
TEST(SupplierRegisterWindow, EachOpeningTheActivationNuovoAndThePictureKeys) {
    SupplierSite site;
    frmFornitori* w = &SupplierSite::betaAndAlfaListed();
    EXPECT_FALSE(w->SSTabClienti->isTabVisible(2));
    EXPECT_FALSE(w->SSTabClienti->isTabEnabled(2));
    ASSERT_EQ(w->CmbUM->count(), 3);
    EXPECT_EQ(QStringList({w->CmbUM->itemText(0), w->CmbUM->itemText(1), w->CmbUM->itemText(2)}), QStringList({"Kg", "Pz", "Lt"}));
    w->LstForn->model().column(2).Width = 2345;
    w->ListaTabelle->model().column(1).Width = 1234;
    w->CmdClose_Click();
    EXPECT_FALSE(isFormLoaded("frmFornitori"));
    EXPECT_EQ(LeggiIni(listeIniPath(), "LstForn", "Campo2", ""), "2345");
    EXPECT_NE(LeggiIni(listeIniPath(), "ListaTabelle", "Campo1", ""), "1234");
    w = &form<frmFornitori>();
    EXPECT_EQ(w->LstForn->model().column(2).Width, 2345);
    EXPECT_NE(w->ListaTabelle->model().column(1).Width, 1234);
    EXPECT_FALSE(w->SSTabClienti->isTabVisible(2));
    EXPECT_EQ(w->CmbUM->count(), 3);
    EXPECT_FALSE(w->InModifica);

    w->Show();
    w->activateWindow();
    for (const char* typed : {"", "Alf"}) {
        QTest::keyClicks(w->FrRicercaVeloce[0].box, typed);  // the search typed, found
        w->TxtNote->setFocus();
        QCoreApplication::processEvents();
        w->Activate();  // as the window comes in front again
        EXPECT_EQ(w->TxtDescrizione->hasFocus(), QString(typed) != "") << typed;
    }
    QTest::keyClick(w->FrRicercaVeloce[0].box, Qt::Key_Escape);

    w->LstForn->model().select(1);
    w->InserisciRigaSelezionata();
    w->CkPreferiti->setChecked(true);
    w->SSTabClienti->setCurrentIndex(1);
    ASSERT_TRUE(w->InModifica);
    for (int i : {0, 7, 40}) {
        ModalScript none;
        w->EseguiPulsante(i);
        EXPECT_TRUE(none.shown().isEmpty()) << i;
        EXPECT_TRUE(w->InModifica) << i;
    }
    {
        ModalScript script;
        script.expect("frmInfo");  // Inserire dati fornitore...
        w->EseguiPulsante(1);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts.value("lblMsg"), "Inserire dati fornitore...");
    }
    EXPECT_FALSE(w->InModifica);
    EXPECT_EQ(w->TxtCodFornitore->text(), "0");
    for (QLineEdit* b : {w->txtIndirizzo, w->txtCitta, w->TxtMailFornitore, w->TxtNote}) EXPECT_EQ(b->text(), "") << b->objectName().toStdString();
    EXPECT_EQ(w->TxtDescrizione->currentText(), "");
    EXPECT_FALSE(w->CkPreferiti->isChecked());
    EXPECT_EQ(w->cmbModPagmento->currentText(), " ");
    EXPECT_EQ(w->SSTabClienti->currentIndex(), 0);

    w->BloccaPulsanti(true);
    // Each key's own state (the packaging key lies on the disabled tab).
    for (QPushButton* b : {w->cmdReset, w->cmdInsert, w->cmdDelete, w->CmdClose, w->CmdTipologia})
        EXPECT_FALSE(b->isEnabledTo(b->parentWidget())) << b->objectName().toStdString();
    EXPECT_TRUE(w->CmdStampa->isEnabled());
    w->BloccaPulsanti(false);
    for (QPushButton* b : {w->cmdReset, w->cmdInsert, w->cmdDelete, w->CmdClose, w->CmdTipologia})
        EXPECT_TRUE(b->isEnabledTo(b->parentWidget())) << b->objectName().toStdString();
    w->CmdClose_Click();
}

// "Richiami" toggles the panel of five registers, picked by key in any language; loading a
// supplier lists the products that name it exactly, and the next supplier replaces them.
TEST(SupplierRegisterWindow, RegistersPanelAndTheSuppliersProducts) {
    SupplierSite site;
    site.supplier(1, "Beta");
    site.supplier(2, "Alfa");
    CaricaFornitoriRAM();
    const auto product = [](const QString& barcode, const QString& supplier) {
        RecordProdottoRam p;
        p.Cod = barcode.right(1).toInt();
        p.BarCode = barcode;
        p.Descrizione = "Art " + barcode;
        p.Fornitore = supplier;
        p.Quantita = 2.5;
        p.UnitaMisura = "KG";
        p.Costo = platform::Currency::fromText("1.2");
        p.Prezzo1 = platform::Currency(3);
        ProdottiRam().append(p);
    };
    product("B1", "Beta");
    product("B2", "beta");  // another name: case counts
    product("A3", "Alfa");
    frmFornitori& w = form<frmFornitori>();
    w.Show();

    const ListModel& products = w.ListProdotti->model();
    const auto load = [&](const QString& name) {
        for (int i = 1; i <= w.LstForn->model().count(); ++i)
            if (w.LstForn->model().item(i).SubItems(1) == name) w.LstForn->model().select(i);
        w.InserisciRigaSelezionata();
    };
    load("Beta");
    ASSERT_EQ(products.count(), 1);
    const ListItem& row = products.item(1);
    EXPECT_EQ((QStringList{row.Text, row.SubItems(1), row.SubItems(2), row.SubItems(3), row.SubItems(4), row.SubItems(5), row.SubItems(6)}),
              (QStringList{"B1", "Art B1", "2,5", "KG", "1,2", "3", ""}));
    load("Alfa");
    ASSERT_EQ(products.count(), 1);
    EXPECT_EQ(products.item(1).Text, "A3");

    // The panel on an English station: its words translated, its keys the same.
    site.useEnglish({{"Clienti", "Customers"}});
    w.CmdTabelle_Click();
    ASSERT_TRUE(w.FrTabelle->isVisible());
    const ListModel& panel = w.ListaTabelle->model();
    QStringList keys;
    for (int i = 1; i <= panel.count(); ++i) keys << panel.item(i).SubItems(1);
    EXPECT_EQ(keys, (QStringList{"Ordini Clienti", "ListaClienti", "ListaMatricole", "ListaAgenti", "ListaProdotti"}));
    EXPECT_EQ(panel.item(2).Text, "Customers");
    w.CmdTabelle_Click();
    EXPECT_FALSE(w.FrTabelle->isVisible());
    w.CmdTabelle_Click();
    EXPECT_EQ(panel.count(), 5);
    {
        ModalScript script;
        script.expect("frmClienti").closeBox();
        w.ListaTabelle->model().select(2);
        w.ListaTabelle_Click();
    }
    EXPECT_FALSE(w.FrTabelle->isVisible());

    w.CmdClose_Click();
}

// "Stampa" previews the whole list under its heading, selection line and count of suppliers; the
// two list keys hand their list to the list print with their titles, and a third does nothing.
TEST(SupplierRegisterWindow, PrintsThroughThePreview) {
    SupplierSite site;
    site.clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    frmFornitori& w = SupplierSite::betaAndAlfaListed();
    ASSERT_EQ(w.LstForn->model().count(), 3);
    w.LstForn->model().select(2);
    struct Shown {
        QString name, title1, title2, note, footer1, footer2;
        int rows = 0, columns = 0;
    };
    std::vector<Shown> shown;
    setPreviewPresenter([&](PreviewModel& p) {
        shown.push_back({p.TxtNomePerSalvataggio, p.TxtTitolo1, p.TxtTitolo2, p.job.array[0].Testo[7], p.job.array[3].Testo[1],
                         p.job.array[3].Testo[2], p.ListaAnteprimaStampa.count(), p.columnCount()});
    });
    w.CmdStampa_Click();
    w.CmdStampaLista_Click(0);
    w.CmdStampaLista_Click(2);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // no products listed: the list print refuses
        w.CmdStampaLista_Click(1);
        EXPECT_EQ(script.pending(), 0);
    }
    setPreviewPresenter({});
    ASSERT_EQ(shown.size(), 2u) << site.siteErrorLog().toStdString();
    EXPECT_EQ(shown[0].title1, "Stampa del 05/03/2024     STAMPA ELENCO FORNITORI");
    EXPECT_EQ(shown[0].title2, "Selezioni: Elenco Completo");
    EXPECT_EQ(shown[0].note, "*");
    EXPECT_EQ(shown[0].footer1, "Totale Fornitori: 2") << "the several-suppliers entry is no supplier";
    EXPECT_EQ(shown[0].footer2, "*");
    EXPECT_EQ(shown[0].rows, 3) << "every row, not the selected one only";
    EXPECT_EQ(shown[0].columns, 14);
    EXPECT_TRUE(shown[0].name.endsWith("ListaFornitoriProgramma")) << shown[0].name.toStdString();
    EXPECT_EQ(shown[1].title1, "Stampa del 05/03/2024");
    EXPECT_EQ(shown[1].title2, "Stampa Lista Fornitori");
    EXPECT_EQ(shown[1].rows, 3);
    EXPECT_EQ(shown[1].columns, 14);
    w.CmdClose_Click();
}

// "Seleziona Tutti" names itself whole on its key; pressed twice it checks every row, then none.
TEST(SupplierRegisterWindow, SelectAllKeyChecksEveryRowThenNone) {
    SupplierSite site;
    frmFornitori& w = SupplierSite::betaAndAlfaListed();
    w.Show();
    QPushButton* key = w.FrRicercaVeloce[0].selectAll;
    EXPECT_EQ(key->text().toStdString(), "Seleziona Tutti");
    EXPECT_LE(key->fontMetrics().horizontalAdvance(key->text()) + 8, key->width()) << "the caption fits its key";
    EXPECT_TRUE(key->isVisibleTo(&w));
    EXPECT_FALSE(w.FrRicercaVeloce[1].selectAll->isVisibleTo(&w));
    const auto checked = [&] {
        int n = 0;
        for (const ListItem& it : w.LstForn->model().items()) n += it.Checked ? 1 : 0;
        return n;
    };
    w.CmdSelTutti_Click(0);
    EXPECT_EQ(checked(), 3);
    w.CmdSelTutti_Click(0);
    EXPECT_EQ(checked(), 0);
    w.CmdClose_Click();
}

// The panel's other entries open their registers over this one, the last an empty item card.
TEST(SupplierRegisterWindow, RegistersPanelOpensSerialsAgentsAndANewItem) {
    SupplierSite site;
    frmFornitori& w = form<frmFornitori>();
    w.Show();
    for (const auto& [row, window] : {std::pair{3, "FrmMatricole"}, std::pair{4, "GestioneAgenti"}, std::pair{5, "AggiungiMateriale"}}) {
        SCOPED_TRACE(window);
        w.CmdTabelle_Click();
        ASSERT_TRUE(w.FrTabelle->isVisible());
        ModalScript script;
        script.expect(window).closeBox();
        w.ListaTabelle->model().select(row);
        w.ListaTabelle_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_FALSE(w.FrTabelle->isVisible());
    }
    w.CmdClose_Click();
}

// On an 800x600 station "Ordini Clienti" opens the order window of that layout.
TEST(SupplierRegisterWindow, TheOrdersRegisterOfTheStationsLayout) {
    for (const bool large : {true, false}) {
        SCOPED_TRACE(large);
        SupplierSite site;
        station().layout1024 = large;
        frmFornitori& w = form<frmFornitori>();
        w.Show();
        w.CmdTabelle_Click();
        ModalScript script;
        script.expect("FrmNewMsgBox").optional().click("CmdRiprova");  // the order window's own check of its customer
        script.expect(large ? "GestioneOrdini" : "GestioneOrdini800x600").closeBox();
        w.ListaTabelle->model().select(1);
        w.ListaTabelle_Click();
        EXPECT_EQ(script.pending(), 0);
        w.CmdClose_Click();
    }
}

// A packaging save refused for its base quantity leaves the panel open as typed: the parcels are
// made 1 only on the way to a save.
TEST(SupplierRegisterWindow, RefusedPackagingSaveKeepsWhatWasTyped) {
    SupplierSite site;
    site.supplier(1, "Beta");
    CaricaFornitoriRAM();
    frmFornitori& w = form<frmFornitori>();
    w.Show();
    w.TxtDescrizione->setEditText("Beta");
    w.TxtCodFornitore->setText("1");
    w.CmdTipologia_Click();
    w.TxtTipoImballo->setText("Cassa");
    w.TxtQtaBase->setText("mezzo");
    w.TxtNumColli->setText("abc");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");  // Nessun Quantità base selezionata
        w.CmdConfermaFrame_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(w.FrTipoImballo->isEnabledTo(w.FrTipologie));  // the tab itself is never reachable
    EXPECT_EQ(w.TxtNumColli->text(), "abc");
    EXPECT_EQ(site.count(DbPuntoCassa, "SELECT COUNT(*) FROM TipologieImballo"), 0);
    w.TxtQtaBase->setText("6");
    w.CmdConfermaFrame_Click();
    EXPECT_EQ(w.TxtNumColli->text(), "1");
    EXPECT_FALSE(w.FrTipoImballo->isEnabledTo(w.FrTipologie));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NumColli FROM TipologieImballo").toInt(), 1);
}

// A listed type opens in the panel from the row; "Elimina" asks first, then removes the row from the
// table while the list keeps showing it until it is filled again. A type stored under the supplier's
// earlier name is listed by the code but opens nothing.
TEST(SupplierRegisterWindow, PackagingTypeOpensFromTheListAndIsDeleted) {
    SupplierSite site;
    site.supplier(1, "Beta");
    CaricaFornitoriRAM();
    DbPuntoCassa.exec("INSERT INTO TipologieImballo (TipoImballo, um, QtaBase, NumColli, Genere, Fornitore, CodFornitore, FlagColli) "
                      "VALUES ('Sacco', 'Kg', 25, 1, 'Farine', 'Beta vecchio nome', 1, 0)");
    frmFornitori& w = form<frmFornitori>();
    w.Show();
    w.TxtDescrizione->setEditText("Beta");
    w.TxtCodFornitore->setText("1");
    w.CmdTipologia_Click();
    EXPECT_FALSE(w.CmdTipologia->isEnabledTo(w.FrTipologie));
    EXPECT_EQ(w.CmbUM->currentText(), "Kg");
    EXPECT_EQ(w.TxtNumColli->text(), "1");
    w.TxtTipoImballo->setText("Cassa");
    w.CmbUM->setEditText("pz");
    w.TxtQtaBase->setText("0,5");
    w.TxtNumColli->setText("6");
    w.txtgenere->setText("Frutta");
    w.CkInsColli->setChecked(true);
    w.CmdConfermaFrame_Click();
    EXPECT_TRUE(w.CmdTipologia->isEnabledTo(w.FrTipologie));
    ListModel& list = w.ListTipiImballo->model();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT QtaBase FROM TipologieImballo WHERE TipoImballo = 'Cassa'").toDouble(), 0.5);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT um FROM TipologieImballo WHERE TipoImballo = 'Cassa'").toString(), "Pz");

    // The renamed supplier's type: the panel opens with what the fields held.
    w.TxtTipoImballo->setText("finora");
    list.select(1);
    w.ListTipiImballo_Click();
    EXPECT_EQ(w.TxtTipoImballo->text(), "finora");
    w.CmdEsciFrame_Click();

    list.select(2);
    w.ListTipiImballo_Click();
    EXPECT_EQ(w.TxtTipoImballo->text(), "Cassa");
    EXPECT_EQ(w.CmbUM->currentText(), "Pz");
    EXPECT_EQ(w.TxtQtaBase->text(), "0,5");
    EXPECT_EQ(w.TxtNumColli->text(), "6");
    EXPECT_EQ(w.txtgenere->text(), "Frutta");
    EXPECT_TRUE(w.CkInsColli->isChecked());
    EXPECT_TRUE(w.CmdEliminaImballo->isVisibleTo(w.FrTipoImballo));
    EXPECT_FALSE(w.cmdInsert->isEnabled());
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // Sicuro di voler eliminare l'imballo? - no
        w.CmdEliminaImballo_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(site.count(DbPuntoCassa, "SELECT COUNT(*) FROM TipologieImballo"), 2);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // yes
        script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione eseguita
        w.CmdEliminaImballo_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(site.count(DbPuntoCassa, "SELECT COUNT(*) FROM TipologieImballo"), 1);
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(w.FrTipoImballo->isEnabledTo(w.FrTipologie));
}
