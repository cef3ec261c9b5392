// The cash book on a small site: saving an entry from the panel, loading a row back, the default
// list and the search, the totals and the cash fund.
#include "cashbookentry.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/settings/interfacesettings.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "documents/cashbook/cashbook.h"
#include "documents/cashbook/frmprimanota.h"
#include "masterdata/customers.h"
#include "masterdata/suppliers.h"
#include "listheadings.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/scanner.h"
#include "core/base/messages.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "statementplans.h"
#include "uifixture.h"
#include "walkinstation.h"
#include "warehouse/tableeditor.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include "core/forms/skinelements.h"
#include <QMouseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

using platform::Currency;

namespace {

const QDate kToday(2024, 3, 12);

struct CashBookSite : UiFixture {
    CashBookSite() : UiFixture(options()) {
        clock().set(QDateTime(kToday, QTime(10, 0)));
        parolechiavetradotte();
        resetCustomerTable();
        ClientiRam().resize(1);
        RecordClienteRam c;
        c.Codice = 7;
        c.CodiceCliente = 7;
        c.Ragione_Sociale = "Rossi Srl";
        ClientiRam().push_back(c);
        ClientiRam().emplace_back();  // the spare slot
        VettoreFornitori().clear();
        VettoreFornitori().resize(1);
        RecordFornitoreRam f;
        f.Codice = 9;
        f.Descrizione = "Bianchi Spa";
        VettoreFornitori().push_back(f);
        VettoreFornitori().emplace_back();
        DbPuntoCassa.exec("INSERT INTO agenti (Nome, Cognome) VALUES ('Mario', 'Neri')");
        DbPuntoCassa.exec("DELETE FROM DatiProgramma");
        DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (NULL)");
    }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        o.withCompany = true;  // its lists print
        return o;
    }
    static void entry(const QDate& d, const char* in, const QVariant& out, bool paid, const char* name = "",
                      const char* tipo = "") {
        DbPuntoCassa.exec("INSERT INTO PrimaNota (DataMovimento, Entrate, Uscite, Pagato, Ragione_Sociale, TipoOperazione) "
                          "VALUES (?, ?, ?, ?, ?, ?)",
                          {d, QVariant::fromValue(Currency::fromText(in)), out, paid, name, tipo});
    }
    static QStringList ids(frmPrimaNota& w) {
        QStringList out;
        const ListModel& m = w.ListaPrimaNota->model();
        for (int i = 1; i <= m.count(); ++i) out << m.item(i).Text;
        return out;
    }
};

QSqlQuery lastRow() {
    QSqlQuery q = DbPuntoCassa.query("SELECT Entrate, Uscite, Ragione_Sociale, CodCliente, CodFornitore, CodAgente, Pagato, "
                                     "IdPrimaNota FROM PrimaNota ORDER BY IdPrimaNota DESC");
    q.next();
    return q;
}

}  // namespace

TEST(CashBook, SavingTheEntryPanel) {
    struct Case {
        const char *in, *out, *cliente, *fornitore, *agente;
        Currency storedIn, storedOut;
        QString name;
        int codCliente, codFornitore;  // -1: null
    };
    const Case cases[] = {
        {"", "", " ", " ", " ", 0, 0, "", -1, -1},
        {"abc", "12,50", " ", " ", " ", 0, Currency::fromText("12.5"), "", -1, -1},
        {"1.500,25", "3", "Rossi Srl", "Bianchi Spa", " ", Currency::fromText("1500.25"), 3, "Rossi Srl", 7, 0},
        {"1", "", " ", "Bianchi Spa", " ", 1, 0, "Bianchi Spa", 0, 9},
        {"1", "", " ", " ", "Mario Neri", 1, 0, "Mario Neri", 0, 0},
    };
    CashBookSite site;
    frmPrimaNota& w = form<frmPrimaNota>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        w.CmdAggiungi_Click();
        EXPECT_TRUE(w.panelShown());
        EXPECT_FALSE(w.CmdAggiungi->isEnabled());
        w.txtImportoEntrata->setText(c.in);
        w.TxtImportoUscita->setText(c.out);
        w.CmbClienti->setCurrentText(c.cliente);
        w.CmbFor->setCurrentText(c.fornitore);
        w.CmbAgenti->setCurrentText(c.agente);
        w.CmbPersonale->setCurrentText(" ");
        w.CheckPagato->setChecked(false);
        ModalScript script;
        script.expect("frmInfo");
        w.cmdConferma_Click();
        EXPECT_EQ(script.pending(), 0);
        QSqlQuery q = lastRow();
        EXPECT_EQ(Currency::fromVariant(q.value(0)), c.storedIn);
        EXPECT_EQ(Currency::fromVariant(q.value(1)), c.storedOut);
        EXPECT_EQ(q.value(2).toString(), c.name);
        EXPECT_EQ(q.value(3).isNull() ? -1 : q.value(3).toInt(), c.codCliente);
        EXPECT_EQ(q.value(4).isNull() ? -1 : q.value(4).toInt(), c.codFornitore);
        EXPECT_EQ(q.value(5).isNull() ? -1 : q.value(5).toInt(), c.codCliente == -1 ? -1 : 0);
        EXPECT_FALSE(q.value(6).toBool());
        EXPECT_FALSE(w.panelShown());
        EXPECT_TRUE(w.CmdAggiungi->isEnabled());
        EXPECT_EQ(w.TxtIdMovimento->text(), "0");
        EXPECT_TRUE(w.CheckPagato->isChecked()) << "a new entry starts paid";
    }
    w.Unload();
}

// An entry made with "Nuovo" lists its amounts as money, with the two decimals the totals under
// the list show; opened again, the panel takes the amount back unchanged.
TEST(CashBook, ANewEntryListsItsAmountsWithTheirCents) {
    CashBookSite site;
    frmPrimaNota& w = form<frmPrimaNota>();
    w.CmdAggiungi_Click();
    w.txtImportoEntrata->setText("12");
    w.TxtImportoUscita->setText("1234,5");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdConferma_Click();
    }
    ListModel& list = w.ListaPrimaNota->model();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).cell(5), "12,00");
    EXPECT_EQ(list.item(1).cell(6), "1.234,50");
    EXPECT_EQ(w.txtEntrate->text(), "12,00");
    EXPECT_EQ(w.txtUscite->text(), "1.234,50");
    EXPECT_EQ(w.TxtTotale->text(), "-1.222,50");
    list.select(1);
    w.ListaPrimaNota_Click();
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdConferma_Click();
    }
    EXPECT_EQ(Currency::fromVariant(DbPuntoCassa.scalar("SELECT Uscite FROM PrimaNota")), Currency::fromText("1234.5"));
    EXPECT_EQ(list.item(1).cell(6), "1.234,50");
    w.Unload();
}

TEST(CashBook, AFailedSaveSaysSoAndKeepsThePanel) {
    CashBookSite site;
    frmPrimaNota& w = form<frmPrimaNota>();
    w.CmdAggiungi_Click();
    w.TxtIdMovimento->setText("999");  // an entry deleted meanwhile
    w.txtImportoEntrata->setText("5");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.cmdConferma_Click();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_NE(script.shown()[0].texts.value("LblTitolo").indexOf("non salvato"), -1) << script.shown()[0].texts.values().join('|').toStdString();
    EXPECT_TRUE(w.panelShown());
    EXPECT_EQ(w.txtImportoEntrata->text(), "5");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM PrimaNota").toInt(), 0);
    w.Unload();
}

TEST(CashBook, ARowLoadsBackIntoThePanelAndUpdates) {
    CashBookSite site;
    CashBookSite::entry(kToday, "10", QVariant::fromValue(Currency(2)), false, "Bianchi Spa");
    frmPrimaNota& w = form<frmPrimaNota>();
    ASSERT_EQ(w.ListaPrimaNota->model().count(), 1);
    w.ListaPrimaNota->model().select(1);
    w.ListaPrimaNota_Click();
    EXPECT_TRUE(w.panelShown());
    EXPECT_EQ(w.TxtIdMovimento->text(), w.ListaPrimaNota->model().item(1).Text);
    EXPECT_EQ(w.CmbFor->currentText(), "Bianchi Spa");
    EXPECT_EQ(w.CmbClienti->currentText(), " ");
    EXPECT_FALSE(w.CheckPagato->isChecked());
    EXPECT_EQ(w.txtImportoEntrata->text(), "10,00");
    EXPECT_EQ(w.TxtDataMovimento->date(), kToday);
    w.TxtImportoUscita->setText("2,75");
    {
        ModalScript saved;
        saved.expect("frmInfo");
        w.cmdConferma_Click();
    }
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM PrimaNota").toInt(), 1) << "a loaded row is updated";
    EXPECT_EQ(Currency::fromVariant(DbPuntoCassa.scalar("SELECT Uscite FROM PrimaNota")), Currency::fromText("2.75"));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT CodFornitore FROM PrimaNota").toInt(), 9);
    // "Elimina" deletes the loaded entry after the question.
    w.ListaPrimaNota->model().select(1);
    w.ListaPrimaNota_Click();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdElimina_Click();
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM PrimaNota").toInt(), 0);
    EXPECT_EQ(w.ListaPrimaNota->model().count(), 0);
    w.Unload();
}

// "Elimina" is the key of the list (it is disabled while the panel is open): after "Annulla" it
// deletes the entry of the selected row, and only that one, once the question is answered.
TEST(CashBook, DeleteFromTheListTakesTheSelectedEntry) {
    CashBookSite site;
    frmPrimaNota& w = form<frmPrimaNota>();
    for (const char* out : {"42,50", "10"}) {
        w.CmdAggiungi_Click();
        w.TxtImportoUscita->setText(out);
        ModalScript saved;
        saved.expect("frmInfo");
        w.cmdConferma_Click();
    }
    ListModel& list = w.ListaPrimaNota->model();
    ASSERT_EQ(list.count(), 2);
    const auto selectOut = [&](const Currency& out) {
        for (int i = 1; i <= list.count(); ++i)
            if (amountFromText(list.item(i).cell(6)) == out) list.select(i);
    };
    {
        ModalScript none;  // nothing selected: it says so and deletes nothing
        none.expect("FrmNewMsgBox").click("CmdOk");
        list.select(0);
        w.CmdElimina->click();
        EXPECT_EQ(none.pending(), 0);
    }
    selectOut(Currency::fromText("42.50"));
    w.ListaPrimaNota_Click();
    EXPECT_FALSE(w.CmdElimina->isEnabled()) << "the panel is open";
    w.cmdAnnulla_Click();
    ASSERT_TRUE(w.CmdElimina->isEnabled());
    {
        ModalScript asked;
        asked.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdElimina->click();
        EXPECT_EQ(asked.pending(), 0);
    }
    ASSERT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM PrimaNota").toInt(), 1);
    EXPECT_EQ(Currency::fromVariant(DbPuntoCassa.scalar("SELECT Uscite FROM PrimaNota")), Currency(10));
    EXPECT_EQ(list.count(), 1);
    EXPECT_TRUE(w.CmdElimina->isEnabled());
    w.Unload();
}

// The paid column reads "True" or "False" in every language; a paid row opened from the list
// ticks its box, an unpaid one leaves it unticked, and saving it keeps the stored flag.
TEST(CashBook, ThePaidColumnReadsTrueOrFalse) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        CashBookSite site;
        if (english) site.useEnglish({{"Si", "Yes"}, {"No", "No"}});
        CashBookSite::entry(kToday, "1", 0, true);
        CashBookSite::entry(kToday, "2", 0, false);
        frmPrimaNota& w = form<frmPrimaNota>();
        ListModel& list = w.ListaPrimaNota->model();
        ASSERT_EQ(list.count(), 2);
        EXPECT_EQ(list.item(1).cell(10), "True");
        EXPECT_EQ(list.item(2).cell(10), "False");
        for (const int row : {1, 2}) {
            list.select(row);
            w.ListaPrimaNota_Click();
            EXPECT_EQ(w.CheckPagato->isChecked(), row == 1);
            ModalScript saved;
            saved.expect("frmInfo");
            w.cmdConferma_Click();
        }
        EXPECT_EQ(DbPuntoCassa.scalar("SELECT group_concat(Pagato) FROM (SELECT Pagato FROM PrimaNota ORDER BY IdPrimaNota)")
                      .toString(),
                  "1,0");
        w.Unload();
    }
}

TEST(CashBook, DefaultListAndSearch) {
    CashBookSite site;
    const QDate first(2024, 3, 1);
    CashBookSite::entry(first.addDays(-1), "1", 0, true);                        // 1: before the month
    CashBookSite::entry(first, "2", 0, true, "Rossi Srl", "Incasso");            // 2: first day
    CashBookSite::entry(kToday, "3", 0, false, "Rossi Srl");                     // 3: today, unpaid
    CashBookSite::entry(kToday.addDays(5), "4", 0, true);                        // 4: after today
    DbPuntoCassa.exec("INSERT INTO PrimaNota (DataMovimento, Pagato) VALUES ('2024-03-12 10:30:00', 1)");  // 5: today, later hour
    StatementPlans plans;  // every document adds its due dates: the list reads its period by index
    frmPrimaNota& w = form<frmPrimaNota>();
    EXPECT_EQ(w.MaskDal->date(), first);
    EXPECT_EQ(w.MaskAl->date(), kToday);
    EXPECT_EQ(CashBookSite::ids(w), QStringList({"2", "3", "5", "4"})) << "the default list has no upper bound";

    struct Search {
        bool paid;
        const char *tipo, *cliente, *fornitore;
        QStringList ids;
    };
    const Search searches[] = {
        {true, " ", " ", " ", {"2"}},
        {false, " ", " ", " ", {"3"}},
        {true, "Incasso", " ", " ", {"2"}},
        {false, " ", "Rossi Srl", " ", {"3"}},
        {false, " ", "Rossi Srl", "Bianchi Spa", {}},
    };
    DbPuntoCassa.exec("INSERT INTO Tipo_OperazionePN (Descrizione) VALUES ('Incasso')");
    w.CaricaTipoOperazioni();
    for (const Search& s : searches) {
        SCOPED_TRACE(s.tipo);
        w.CkPagato->setChecked(s.paid);
        w.CmTipoOp->setCurrentText(s.tipo);
        w.cmClienti->setCurrentText(s.cliente);
        w.cmFor->setCurrentText(s.fornitore);
        w.CmdCerca_Click();
        EXPECT_EQ(CashBookSite::ids(w), s.ids);
    }
    EXPECT_FALSE(plans.naming("PrimaNota").empty());
    EXPECT_EQ(plans.scanning("PrimaNota").join("\n").toStdString(), "");

    // An entry saved while the quick search narrows the list: the list rebuilt whole, and the
    // search put back afterwards brings no rows of before the save (nor hides the new one).
    w.CmdCerca->setFocus();
    w.VisualizzaLista(false);
    QLineEdit* box = w.TextCerca.at(1);
    w.CmbCampiRicerca.at(1)->setCurrentIndex(w.CmbCampiRicerca.at(1)->findText("Operazione"));
    box->setText("Incasso");
    EXPECT_EQ(box->text(), "") << "text put into the box, not typed, goes at once";
    QTest::keyClicks(box, "Incasso");
    EXPECT_EQ(box->text(), "Incasso");
    w.CmdCercaLista.at(1)->click();
    ASSERT_EQ(CashBookSite::ids(w), QStringList({"2"}));
    w.CmdAggiungi_Click();
    w.txtImportoEntrata->setText("7");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdConferma_Click();
    }
    const QStringList rebuilt = CashBookSite::ids(w);
    EXPECT_EQ(rebuilt.size(), 5);
    EXPECT_TRUE(rebuilt.contains("6"));
    EXPECT_EQ(box->text(), "");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(CashBookSite::ids(w), rebuilt) << "the search put back the rows of before the save";

    // Another column chosen while a typed search narrows the list: the search starts afresh on
    // it (the text typed so far forgotten), the rows shown stay until the next key.
    QTest::keyClicks(box, "Inc");
    const QStringList narrowed = CashBookSite::ids(w);
    ASSERT_LT(narrowed.size(), rebuilt.size());
    QComboBox* fields = w.CmbCampiRicerca.at(1);
    fields->setCurrentIndex(fields->findText("Note"));
    emit fields->activated(fields->currentIndex());
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(TestoRicercaVeloce, "");
    EXPECT_EQ(CashBookSite::ids(w), narrowed);
    w.Unload();
}

// A column of 100 twips or less chosen for the quick search opens to 1500 twips; a wider one keeps
// its width.
TEST(CashBook, AHiddenColumnChosenForTheQuickSearchOpens) {
    CashBookSite site;
    frmPrimaNota& w = form<frmPrimaNota>();
    ListModel& m = w.ListaPrimaNota->model();
    QComboBox* fields = w.CmbCampiRicerca.at(1);
    const auto column = [&](const char* header) {
        for (int c = 1; c <= m.columnCount(); ++c)
            if (m.column(c).Text == QString::fromUtf8(header)) return c;
        return 0;
    };
    for (const auto& [header, before, after] : {std::tuple{"Nome Doc.", 100, 1500}, {"Note", 0, 1500}, {"Causale", 101, 101}}) {
        SCOPED_TRACE(header);
        const int c = column(header);
        ASSERT_GT(c, 0);
        m.column(c).Width = before;
        fields->setCurrentIndex(fields->findText(QString::fromUtf8(header)));
        emit fields->activated(fields->currentIndex());
        EXPECT_EQ(m.column(c).Width, after);
    }
    w.Unload();
}

// On an English station the walk-in customer is offered, listed, loaded back and searched in the
// station's word; the entry keeps its keyword and its card.
TEST(CashBook, TheWalkInCustomerInTheStationsWordIsKeptAsItsKeyword) {
    CashBookSite site;
    englishStationWithWalkIn(11);
    frmPrimaNota& w = form<frmPrimaNota>();
    for (QComboBox* c : {w.CmbClienti, w.cmClienti}) {
        EXPECT_GE(c->findText("Walk-in customer"), 0) << qPrintable(c->objectName());
        EXPECT_LT(c->findText(walkInCustomerKeyword()), 0) << qPrintable(c->objectName());
    }
    w.CmdAggiungi_Click();
    w.TxtDataMovimento->setDate(kToday);
    w.txtImportoEntrata->setText("5");
    w.CmbClienti->setCurrentText("Walk-in customer");
    w.CheckPagato->setChecked(true);
    {
        ModalScript saved;
        saved.expect("frmInfo");
        w.cmdConferma_Click();
    }
    QSqlQuery q = lastRow();
    EXPECT_EQ(q.value(2).toString(), walkInCustomerKeyword());
    EXPECT_EQ(q.value(3).toInt(), 11);
    ListModel& list = w.ListaPrimaNota->model();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).SubItems(9), "Walk-in customer");
    list.select(1);
    w.ListaPrimaNota_Click();
    EXPECT_EQ(w.CmbClienti->currentText(), "Walk-in customer");
    w.cmdAnnulla_Click();

    w.CkPagato->setChecked(true);
    w.cmClienti->setCurrentText("Walk-in customer");
    w.CmdCerca_Click();
    EXPECT_EQ(CashBookSite::ids(w), QStringList({q.value(7).toString()}));
    w.Unload();
}

TEST(CashBook, TotalsAndTheCashFund) {
    CashBookSite site;
    CashBookSite::entry(kToday, "10.5", QVariant(), true);
    CashBookSite::entry(kToday, "0", QVariant::fromValue(Currency(4)), true);
    frmPrimaNota& w = form<frmPrimaNota>();
    EXPECT_EQ(w.LblTotaleFondoCassa->text(), "Fondo cassa:") << "a fund never set keeps the caption";
    EXPECT_EQ(w.ListaPrimaNota->model().item(1).SubItems(6), "0") << "a null amount reads 0 after the totals";
    EXPECT_EQ(w.ListaPrimaNota->model().item(1).SubItems(5), "10,50") << "money with its two decimals";
    EXPECT_EQ(w.ListaPrimaNota->model().item(2).SubItems(6), "4,00");
    // A null amount or due date is logged, its row listed all the same; a null note, reference,
    // causal or document name is no failure: two due dates and one amount.
    EXPECT_EQ(site.logLines().filter("VisualizzaLista").size(), 3) << site.logLines().join("\n").toStdString();
    EXPECT_EQ(w.txtEntrate->text(), "10,50");
    EXPECT_EQ(w.txtUscite->text(), "4,00");
    EXPECT_EQ(w.TxtTotale->text(), "6,50");

    EXPECT_EQ(w.findChild<QPushButton*>("CmdCambiaFondo"), nullptr) << "the label itself is pressed";
    // A click on the fund label, as the mouse or a finger gives it.
    const auto clickLabel = [&w] {
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, w.LblTotaleFondoCassa->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w.LblTotaleFondoCassa->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.LblTotaleFondoCassa, &press);
        QApplication::sendEvent(w.LblTotaleFondoCassa, &release);
    };
    {  // "No" changes nothing.
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        clickLabel();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma").isNull());
    }
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInserisciStringa").type("TxtInputString", "1.500,00").click("cmdConferma");
        clickLabel();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(Currency::fromVariant(DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma")), Currency(1500));
        EXPECT_NE(w.LblTotaleFondoCassa->text().indexOf("1.500,00"), -1) << w.LblTotaleFondoCassa->text().toStdString();
    }
    {  // A cancelled prompt keeps the fund.
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInserisciStringa").click("CmdEsci");
        w.LblTotaleFondoCassa_Click();
        EXPECT_EQ(Currency::fromVariant(DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma")), Currency(1500));
    }
    {  // Letters are refused and keep the fund.
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInserisciStringa").type("TxtInputString", "mille").click("cmdConferma");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.LblTotaleFondoCassa_Click();
        EXPECT_EQ(Currency::fromVariant(DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma")), Currency(1500));
        EXPECT_NE(w.LblTotaleFondoCassa->text().indexOf("1.500,00"), -1);
    }
    w.Unload();
}

TEST(CashBook, ACausalAddedInItsEditorIsOfferedInBothLists) {
    CashBookSite site;
    frmPrimaNota& w = form<frmPrimaNota>();
    EXPECT_EQ(w.CmbCausale->count(), 1) << "the blank item only";
    ModalScript script;
    script.expect("InsModTabelle").then([](Form& f) {
        auto& editor = static_cast<FrmInsModTabelle&>(f);
        editor.cmdNuovo_Click();
        editor.TxtCampo1[1]->setText("Affitto");
        editor.cmdConferma_Click();
        editor.Unload();
    });
    script.expect("frmInfo");
    script.expect("FrmNewMsgBox").click("CmdOk");  // "Aggiornamento eseguito!"
    w.CmdCausaliPN_Click();
    EXPECT_EQ(script.pending(), 0);
    for (QComboBox* list : {w.CmbCausale, w.CmCausaliPN}) {
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->itemText(0), " ");
        EXPECT_EQ(list->itemText(1), "Affitto");
    }
    w.Unload();
}

// A row whose causal is a stored kind (an invoice's due date, "Vendita") offers that causal while
// it is open; the next row opened, or a new entry, finds the causal list as the table gives it.
TEST(CashBook, ARowsOwnCausalLeavesTheListWithTheRow) {
    CashBookSite site;
    DbStoricoCassa.exec("INSERT INTO TabCausaliPN (Descrizione) VALUES ('Affitto')");
    CashBookEntry sale;
    sale.DataMovimento = kToday;
    sale.Causale = "Vendita";
    sale.DocRiferimento = "1/24";
    sale.Entrate = Currency(50);
    saveCashBookEntry(sale);
    CashBookEntry rent;
    rent.DataMovimento = kToday;
    rent.Causale = "Affitto";
    rent.Uscite = Currency(300);
    saveCashBookEntry(rent);
    frmPrimaNota& w = form<frmPrimaNota>();
    ListModel& list = w.ListaPrimaNota->model();
    ASSERT_EQ(list.count(), 2);
    const auto causals = [&] {
        QStringList out;
        for (int i = 0; i < w.CmbCausale->count(); ++i) out << w.CmbCausale->itemText(i);
        return out;
    };
    const QStringList table{" ", "Affitto"};
    ASSERT_EQ(causals(), table);
    const auto open = [&](const QString& causal) {
        for (int i = 1; i <= list.count(); ++i)
            if (list.item(i).cell(7) == causal) list.select(i);
        w.ListaPrimaNota_Click();
    };
    open(Traduci("Vendita"));
    EXPECT_EQ(w.CmbCausale->currentText(), Traduci("Vendita"));
    EXPECT_EQ(causals(), (QStringList{" ", "Affitto", Traduci("Vendita")}));
    open(Traduci("Vendita"));  // the same row again: offered once
    EXPECT_EQ(causals().count(Traduci("Vendita")), 1);
    open("Affitto");
    EXPECT_EQ(w.CmbCausale->currentText(), "Affitto");
    EXPECT_EQ(causals(), table);
    open(Traduci("Vendita"));
    w.cmdAnnulla_Click();
    w.CmdAggiungi_Click();
    EXPECT_EQ(causals(), table);
    EXPECT_EQ(w.CmbCausale->currentText(), " ");
    w.Unload();
}

// "Nuovo" after an entry was shown: today, paid, amounts, notes and picture emptied; the due date,
// the reference, the operation, the causal and the counterpart stay as they were shown.
TEST(CashBook, NewEntryKeepsTheLastEntrysReferenceCausalAndCounterpart) {
    CashBookSite site;
    DbStoricoCassa.exec("INSERT INTO TabCausaliPN (Descrizione) VALUES ('Affitto')");
    DbPuntoCassa.exec("INSERT INTO Tipo_OperazionePN (Codice, Descrizione) VALUES (1, 'Bonifico')");
    CashBookEntry rent;
    rent.DataMovimento = kToday.addDays(-3);
    rent.DataScadenza = kToday.addDays(20);
    rent.TipoOperazione = "Bonifico";
    rent.Causale = "Affitto";
    rent.DocRiferimento = "F 12";
    rent.Note = "marzo";
    rent.Ragione_Sociale = "Bianchi Spa";
    rent.Uscite = Currency(300);
    saveCashBookEntry(rent);
    frmPrimaNota& w = form<frmPrimaNota>();
    w.ListaPrimaNota->model().select(1);
    w.ListaPrimaNota_Click();
    ASSERT_EQ(w.CmbCausale->currentText(), "Affitto");
    w.cmdAnnulla_Click();
    w.CmdAggiungi_Click();
    EXPECT_EQ(w.TxtIdMovimento->text(), "0");
    EXPECT_EQ(w.TxtDataMovimento->date(), kToday);
    EXPECT_TRUE(w.CheckPagato->isChecked());
    for (const QString& emptied : {w.TxtNote->toPlainText(), w.TxtImportoUscita->text(), w.txtImportoEntrata->text(), w.TxtNomeImmagine->text()})
        EXPECT_EQ(emptied, "");
    const std::pair<QString, QString> kept[] = {{w.CmbCausale->currentText(), "Affitto"},
                                                {w.CmbTipoOperazione->currentText(), "Bonifico"},
                                                {w.TxtDocRiferimento->text(), "F 12"},
                                                {w.CmbFor->currentText(), "Bianchi Spa"},
                                                {w.MaskDataScadenza->date().toString(Qt::ISODate), kToday.addDays(20).toString(Qt::ISODate)}};
    for (const auto& [shown, expected] : kept) EXPECT_EQ(shown, expected) << expected.toStdString();
    w.Unload();
}

TEST(CashBook, PrintOfTheListAndTheScannedDocument) {
    CashBookSite site;
    frmPrimaNota& w = form<frmPrimaNota>();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdStampaLista.at(1)->click();
        EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Nessuna Voce Selezionata.    Stampa interrotta");
    }
    CashBookSite::entry(kToday, "7", 0, true);
    w.VisualizzaLista(false);
    std::vector<PreviewModel> previews;
    setPreviewPresenter([&](PreviewModel& p) { previews.push_back(p); });
    w.CmdStampaLista.at(1)->click();
    setPreviewPresenter({});
    ASSERT_EQ(previews.size(), 1u);
    const PreviewModel& p = previews[0];
    EXPECT_EQ(p.job.array[0].Testo[5], "Stampa del 12/03/2024");
    EXPECT_EQ(p.job.array[0].Testo[6], "STAMPA PRIMA NOTA");
    EXPECT_EQ(p.job.array[3].Testo[1], "Totale: 7,00");
    EXPECT_EQ(p.job.array[3].Allineamento[1], 1);
    EXPECT_EQ(p.job.array[3].Testo[2], "*");
    EXPECT_EQ(p.job.array[0].Testo[7], "*");
    EXPECT_EQ(p.job.array.size(), 5u);
    EXPECT_EQ(p.TxtNomePerSalvataggio, "File_StListaPrimaNota");
    EXPECT_EQ(p.TxtNumeroCampi, "12");

    // Narrowed by a quick search, the list prints the rows it shows; the totals line keeps the
    // balance of every row listed.
    CashBookSite::entry(kToday, "5", 0, true, "Bianchi");
    CashBookSite::entry(kToday, "3", 0, true, "Rossi");
    w.VisualizzaLista(false);
    QComboBox* column = w.CmbCampiRicerca.at(1);
    column->setCurrentIndex(column->findText("Ragione Sociale"));
    emit column->activated(column->currentIndex());
    QTest::keyClicks(w.TextCerca.at(1), "ros");
    ASSERT_EQ(w.ListaPrimaNota->model().count(), 1);
    setPreviewPresenter([&](PreviewModel& m) { previews.push_back(m); });
    w.CmdStampaLista.at(1)->click();
    setPreviewPresenter({});
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_EQ(previews[1].ListaAnteprimaStampa.count(), 1);
    EXPECT_EQ(previews[1].job.array[3].Testo[1], "Totale: 15,00");
    EXPECT_TRUE(previews[1].job.array[1].Testo[1].isEmpty() && previews[1].job.array[4].Testo[1].isEmpty()) << "a fresh array";

    // The archive's scan: a good one gives the entry its picture path, a failed one keeps it.
    const auto scanner = cashBookScanner();
    CashBookScanRequest asked;
    CashBookScanResult answer{"C:\\Archivio\\ScanDoc12.bmp", true};
    cashBookScanner() = [&](const CashBookScanRequest& r) {
        asked = r;
        return answer;
    };
    w.CmdAggiungi_Click();
    w.TxtDocRiferimento->setText("F 12");
    w.CmdScanner_Click();
    EXPECT_EQ(asked.docNumber, "F 12");
    EXPECT_EQ(asked.total, "12000");
    EXPECT_EQ(asked.date, kToday);
    answer = {QString(), false};
    w.CmdScanner_Click();
    EXPECT_EQ(w.TxtNomeImmagine->text(), "C:\\Archivio\\ScanDoc12.bmp");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdConferma_Click();
    }
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT ImgDocumento FROM PrimaNota WHERE DocRiferimento = 'F 12'").toString(),
              "C:\\Archivio\\ScanDoc12.bmp");
    cashBookScanner() = scanner;
    w.Unload();
}

// The list's two date columns hold a whole date, also where a width stored by an earlier run
// (the designed 1100 twips) is narrower than the list's font draws it, in both layouts and both
// languages; the date cell of the entry saved by the panel is drawn without being cut.
TEST(CashBook, TheListsDatesAreWhole) {
    for (const bool english : {false, true})
        for (const bool layout1024 : {true, false}) {
            SCOPED_TRACE(testing::Message() << english << layout1024);
            CashBookSite site;
            if (english) site.useEnglish({});
            station().layout1024 = layout1024;
            for (const char* key : {"Campo2", "Campo9"}) site.setIni("Liste.ini", "PrimaNotaListaPrimaNota", key, "1100");
            frmPrimaNota& w = form<frmPrimaNota>();
            enterCashBookLine(w, QDate(2024, 3, 28), "1", "0", "");
            ListView* list = w.ListaPrimaNota;
            ASSERT_EQ(list->model().count(), 1);
            const QFontMetrics metrics(list->font());
            const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            for (const int column : {2, 9}) {
                const QString date = list->model().item(1).cell(column - 1);
                EXPECT_EQ(date.size(), 10) << date.toStdString();
                EXPECT_EQ(metrics.elidedText(date, Qt::ElideRight, list->columnWidth(column - 1) - margins), date) << column;
            }
            w.CmdEsci_Click();
        }
}

// Every heading of the list is drawn whole with the widths an earlier run stored (the designed
// ones: "Ragione Sociale" in 1500 twips, "Pagato" in 700) and the demo's list font, on an Italian station as on an English
// one, in both layouts.
TEST(CashBook, TheListsHeadingsAreWhole) {
    for (const bool english : {false, true})
        for (const bool layout1024 : {true, false}) {
            SCOPED_TRACE(testing::Message() << "english " << english << " layout1024 " << layout1024);
            CashBookSite site;
            if (english) site.useEnglish({{"Ragione Sociale", "Company name"}, {"Pagato", "Paid"}});
            station().layout1024 = layout1024;
            interfaceSettings().FontLista = FontRecord{"Verdana", 10, false, false};  // the demo station's list font
            site.setIni("Liste.ini", "PrimaNotaListaPrimaNota", "Campo10", "1500");
            site.setIni("Liste.ini", "PrimaNotaListaPrimaNota", "Campo11", "700");
            frmPrimaNota& w = form<frmPrimaNota>();
            EXPECT_EQ(cutHeadings(w.ListaPrimaNota).join(", ").toStdString(), "");
            w.CmdEsci_Click();
        }
}

// The four counterpart lists of the panel and of the search, each with its item for no counterpart;
// closing a register fills its pair again without piling the names up.
TEST(CashBook, CounterpartListsAndTheirRegisters) {
    CashBookSite site;
    dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome) VALUES ('C1', 'Verdi', NULL)");
    frmPrimaNota& w = form<frmPrimaNota>();
    const auto items = [](QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    };
    const struct {
        QComboBox *panel, *search;
        QStringList expected;
    } cases[] = {
        {w.CmbClienti, w.cmClienti, {"Rossi Srl", "", " "}},  // the table's spare slot gives the empty item
        {w.CmbFor, w.cmFor, {"Bianchi Spa", " "}},
        {w.CmbAgenti, w.CmAgenti, {" ", "Mario Neri"}},
        {w.CmbPersonale, w.CmPersonale, {" ", " Verdi"}},  // no first name
    };
    for (const auto& c : cases) {
        EXPECT_EQ(items(c.panel), c.expected);
        EXPECT_EQ(items(c.search), c.expected);
    }
    {
        ModalScript script;
        script.expect("GestioneAgenti").then([](Form& f) { f.Unload(); });
        w.CmdAgenti->click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(items(w.CmbAgenti), QStringList({" ", "Mario Neri"}));
    EXPECT_EQ(items(w.CmAgenti), QStringList({" ", "Mario Neri"}));
    w.Unload();
}

// The list's quick-search panel shows its select-all and print keys; the "Stampa" command is not
// shown (the list prints from the panel).
TEST(CashBook, StartUpShowsTheQuickSearchKeysButNotTheStampaCommand) {
    CashBookSite site;
    frmPrimaNota& w = form<frmPrimaNota>();
    w.Show();
    EXPECT_TRUE(w.CmdSelTutti.at(1)->isVisibleTo(&w));
    EXPECT_TRUE(w.CmdStampaLista.at(1)->isVisibleTo(&w));
    EXPECT_FALSE(w.CmdStampa->isVisibleTo(&w));
    w.Unload();
}

// On an English station both counterpart tab strips are translated and the search starts on the
// first of the month; a touch on the skin of button 3, which the window has not, only presses it.
TEST(CashBook, EnglishStartUpTabsAndPeriod) {
    CashBookSite site;
    site.useEnglish({{"Clienti", "Customers"}, {"Fornitori", "Suppliers"}, {"Agenti", "Agents"}, {"Personale", "Staff"}});
    frmPrimaNota& w = form<frmPrimaNota>();
    for (QTabWidget* tabs : {w.SSTab1, w.SSTab2})
        EXPECT_EQ(QStringList({tabs->tabText(0), tabs->tabText(1), tabs->tabText(2), tabs->tabText(3)}),
                  QStringList({"Customers", "Suppliers", "Agents", "Staff"}));
    EXPECT_EQ(w.MaskDal->date(), QDate(kToday.year(), kToday.month(), 1));
    EXPECT_EQ(w.MaskAl->date(), kToday);
    EXPECT_EQ(w.MaskDataScadenza->date(), kToday);
    const int entries = DbPuntoCassa.scalar("SELECT COUNT(*) FROM PrimaNota").toInt();
    w.EseguiPulsante(2);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM PrimaNota").toInt(), entries);
    EXPECT_TRUE(isFormLoaded("frmPrimaNota"));
    w.Unload();
}

// The list and the captions of the search and totals take the station's colours at start-up.
TEST(CashBook, StationColoursOnTheListAndCaptions) {
    CashBookSite site;
    InterfaceSettings& s = interfaceSettings();
    s.ListBackColor1 = 0x00FFEEDD;
    s.ListForeColor1 = 0x00112233;
    s.ListTitleColor2 = 0x00445566;
    frmPrimaNota& w = form<frmPrimaNota>();
    EXPECT_EQ(backColor(w.ListaPrimaNota), WinColor(0x00FFEEDD));
    EXPECT_EQ(foreColor(w.ListaPrimaNota), WinColor(0x00112233));
    const QList<QLabel*> captions = w.findChildren<QLabel*>(QStringLiteral("Label1")) + w.findChildren<QLabel*>(QStringLiteral("LblRic"));
    ASSERT_FALSE(captions.isEmpty());
    for (QLabel* l : captions) EXPECT_EQ(foreColor(l), WinColor(0x00445566)) << l->text().toStdString();
    EXPECT_EQ(foreColor(w.LblTotaleFondoCassa), WinColor(0x00445566));
    w.Unload();
}

// The entry's scan through the document archive: the archive files the scanned page as a supplier
// document (the entry's reference, notes, supplier, date and the total 12000) and hands the
// picture's path back to the entry, which its save stores; a second scan replaces the path and
// leaves the first file, a failed one keeps the entry's picture.
TEST(CashBook, TheEntrysScanIsFiledByTheArchive) {
    CashBookSite site;
    platform::FakeScanner scanner;
    platform::setScanner(&scanner);
    site.setIni("SetUp.ini", "Scanner", "LetturaAutomatica", "Vero");
    site.setIni("SetUp.ini", "Scanner", "SelezionaScanner", "Falso");
    frmPrimaNota& w = form<frmPrimaNota>();
    w.CmdAggiungi_Click();
    w.TxtDocRiferimento->setText("F 12");
    w.TxtNote->setPlainText("carta");
    w.CmbFor->setCurrentIndex(w.CmbFor->findText("Bianchi Spa"));
    ASSERT_EQ(w.CmbFor->currentText(), "Bianchi Spa");
    {
        ModalScript script;
        script.expect("frmInfo");  // the archive's own "Operazione Conclusa"
        w.CmdScanner_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    const QString first = w.TxtNomeImmagine->text();
    EXPECT_TRUE(first.endsWith("\\ScanDoc1.bmp")) << first.toStdString();
    QSqlQuery q = DbStoricoCassa.query("SELECT NumeroDoc, NoteDoc, CodFornitore, TotaleDoc, DataDoc, ScadenzaPagamento FROM DocumentiPassivi");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "F 12");
    EXPECT_EQ(q.value(1).toString(), "carta");
    EXPECT_EQ(q.value(2).toInt(), 9);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 12000);
    EXPECT_EQ(q.value(4).toDate(), kToday);
    EXPECT_EQ(q.value(5).toDate(), kToday);
    {
        ModalScript script;
        script.expect("frmInfo");
        w.CmdScanner_Click();
    }
    EXPECT_TRUE(w.TxtNomeImmagine->text().endsWith("\\ScanDoc2.bmp")) << w.TxtNomeImmagine->text().toStdString();
    EXPECT_TRUE(QFile::exists(platform::localPath(first)));
    const QString second = w.TxtNomeImmagine->text();
    scanner.status = platform::ScanStatus::Cancelled;
    {
        ModalScript script;
        script.expectPlain(vb::OK);  // Problemi nello svolgere correttamente la funzione!
        w.CmdScanner_Click();
    }
    EXPECT_EQ(w.TxtNomeImmagine->text(), second);
    w.txtImportoEntrata->setText("5");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdConferma_Click();
    }
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT ImgDocumento FROM PrimaNota WHERE DocRiferimento = 'F 12'").toString(), second);
    platform::setScanner(nullptr);
    w.Unload();
}

// The commands follow the panel: browsing lets "Nuovo", "Elimina" and "Stampa" run, editing only
// "Conferma" and "Annulla". "Annulla" hides the panel and keeps what it shows; a row whose
// counterpart is no customer or supplier leaves the counterpart lists as they were; "ESCI" keeps
// the list's column widths where start-up reads them.
TEST(CashBook, CommandsFollowThePanelAndCancelKeepsTheFields) {
    CashBookSite site;
    CashBookSite::entry(kToday, "5", 0, true, "Rossi Srl");
    CashBookSite::entry(kToday.addDays(-1), "7", 0, true, "Mario Neri");
    frmPrimaNota& w = form<frmPrimaNota>();
    const auto state = [&] {
        QString s;
        for (QPushButton* b : {w.CmdAggiungi, w.CmdElimina, w.CmdStampa, w.cmdConferma, w.cmdAnnulla}) s += b->isEnabled() ? '1' : '0';
        return s;
    };
    EXPECT_FALSE(w.panelShown());
    EXPECT_EQ(state(), "11100");
    w.CmdAggiungi_Click();
    EXPECT_TRUE(w.panelShown());
    EXPECT_EQ(state(), "00011");
    EXPECT_EQ(w.TxtIdMovimento->text(), "0");

    ListModel& list = w.ListaPrimaNota->model();
    ASSERT_EQ(list.count(), 2);
    const auto select = [&](const char* name) {
        for (int i = 1; i <= list.count(); ++i)
            if (list.item(i).cell(9) == name) list.select(i);
        w.ListaPrimaNota_Click();
    };
    select("Rossi Srl");
    EXPECT_EQ(w.CmbClienti->currentText(), "Rossi Srl");
    select("Mario Neri");  // an agent: the counterpart lists keep what they showed
    EXPECT_EQ(w.CmbClienti->currentText(), "Rossi Srl");
    EXPECT_EQ(w.txtImportoEntrata->text(), list.item(list.selectedIndex()).cell(5));
    w.txtImportoEntrata->setText("99");
    w.cmdAnnulla_Click();
    EXPECT_FALSE(w.panelShown());
    EXPECT_EQ(state(), "11100");
    EXPECT_EQ(w.txtImportoEntrata->text(), "99") << "nothing is written, the fields are kept";
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM PrimaNota WHERE Entrate = 99").toInt(), 0);
    select("Mario Neri");
    EXPECT_EQ(w.txtImportoEntrata->text(), list.item(list.selectedIndex()).cell(5)) << "the stored values again";

    w.CmdEsci_Click();
    EXPECT_FALSE(isFormLoaded("frmPrimaNota"));
    EXPECT_FALSE(LeggiIni(listeIniPath(), "PrimaNotaListaPrimaNota", "Campo1", "").isEmpty());
}

// A row whose causal the table no longer holds: the load asks; "Termina" leaves the panel open with
// what was loaded before the causal, "Ignora" loads the rest. A row whose picture is gone shows the
// station language's not-available picture.
TEST(CashBook, ARowWithAVanishedCausalOrPicture) {
    CashBookSite site;
    site.useEnglish({});
    const QString folder = platform::localPath(station().programFolder + "\\images\\servizio");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto& [file, colour] : {std::pair{"ImgNoDisponibile.jpg", Qt::green}, {"ImgNoDisponibile_eng.jpg", Qt::red}}) {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(folder + "/" + file, "JPG"));
    }
    DbPuntoCassa.exec("INSERT INTO PrimaNota (DataMovimento, Entrate, Uscite, Pagato, Ragione_Sociale, TipoOperazione, Causale, Note, "
                      "ImgDocumento) VALUES (?, 4, 0, 1, '', 'Cassa', 'Soppressa', 'nota', ?)",
                      {kToday.addDays(-2), station().programFolder + "\\Stampe\\gone.jpg"});
    frmPrimaNota& w = form<frmPrimaNota>();
    ASSERT_EQ(w.ListaPrimaNota->model().count(), 1);
    w.TxtNote->setPlainText("typed");
    w.ListaPrimaNota->model().select(1);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // "Termina"
        w.ListaPrimaNota_Click();
        ASSERT_EQ(script.pending(), 0);
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].contains("Soppressa")) << script.shown()[0].texts["LblTitolo"].toStdString();
    }
    EXPECT_TRUE(w.panelShown());
    EXPECT_TRUE(w.cmdConferma->isEnabled());
    EXPECT_EQ(w.CmbTipoOperazione->currentText(), "Cassa");
    EXPECT_EQ(w.TxtNote->toPlainText(), "typed") << "the load ended at the causal";
    EXPECT_NE(w.TxtDataMovimento->date(), kToday.addDays(-2));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Ignora"
        w.ListaPrimaNota_Click();
    }
    EXPECT_EQ(w.TxtNote->toPlainText(), "nota");
    EXPECT_EQ(w.TxtDataMovimento->date(), kToday.addDays(-2));
    const QImage shown = w.ImgMovimento->picture().toImage();
    ASSERT_FALSE(shown.isNull());
    const QColor c = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    EXPECT_GT(c.red(), 200);
    EXPECT_LT(c.green(), 60);
    w.Unload();
}
