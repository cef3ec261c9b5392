#include "masterdata/cashfloatwindow.h"

#include "cashdesk/sale/tillrecords.h"

#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "masterdata/basechecks.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "restaurantsite.h"
#include "statementplans.h"
#include "uifixture.h"
#include "warehouse/tableeditor.h"
#include "warehouse/warehouselookups.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct FloatSite : UiFixture {
    FloatSite() : UiFixture(RestaurantSite::options()) {
        ControlliProdotti_CHIAVE();
        DbPuntoCassa.exec("UPDATE DatiProgramma SET TotaleFondoCassa = 100");
        station().CodiceOperatore = "7";
        clock().set(QDateTime(QDate(2026, 12, 16), QTime(10, 45, 3)));
    }
    static QString total() { return DbPuntoCassa.scalar("SELECT TotaleFondoCassa FROM DatiProgramma").toString(); }
    static int movements() { return DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Movimenti").toInt(); }
    static int types() { return DbPuntoCassa.scalar("SELECT COUNT(*) FROM Tipo_OperazionePN").toInt(); }
    FondoCassa& open() {
        FondoCassa& w = form<FondoCassa>();
        w.Tag = "Mario";
        w.Show();
        return w;
    }
    // Types the amounts and the reason and confirms; answer is the button of the question.
    static void confirm(FondoCassa& w, const QString& out, const QString& in, const QString& reason, const QString& answer) {
        w.TxtPrelievo->setText(out);
        w.TxtIncasso->setText(in);
        w.CmbCausale->setEditText(reason);
        ModalScript script;
        script.expect("FrmNewMsgBox").click(answer);
        if (answer == "CmdOk") script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione eseguita
        w.cmdConferma_Click();
        EXPECT_EQ(script.pending(), 0) << (script.shown().isEmpty() ? QString() : script.shown()[0].texts.values().join("|")).toStdString();
    }
};

}  // namespace

TEST(CashFloatWindow, WithdrawalUnderANewReasonThenADeposit) {
    FloatSite site;
    FondoCassa& w = site.open();
    EXPECT_EQ(w.LblOperatore->text(), "Operatore: Mario");
    EXPECT_EQ(w.LblTotaleFondoCassa->text(), QString::fromUtf8("Totale Fondo Cassa: 100,00 €"));
    FloatSite::confirm(w, "12,50", "", "Cassa dell'oste", "CmdOk");
    EXPECT_EQ(FloatSite::total(), "87.5");
    EXPECT_EQ(w.LblTotaleFondoCassa->text(), QString::fromUtf8("Totale Fondo Cassa: 87,50 €"));
    QSqlQuery q = DbContabilitaCassa.query("SELECT Valore, CodArticolo, CodAffiliato, Turno, Qta, TipoMovimento, Data FROM Movimenti");
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), -12.5);
    EXPECT_EQ(q.value(1).toInt(), GeneraMovimentoStock("PRELIEVO FONDO", 0));
    const int code = q.value(2).toInt();
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Descrizione || '|' || Segno FROM Tipo_OperazionePN WHERE Codice = ?", {code}).toString(),
              "Cassa dell'oste|*");
    EXPECT_EQ(q.value(3).toInt(), 7);
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_TRUE(q.value(5).toBool());
    EXPECT_EQ(q.value(6).toString(), "16/12/2026");
    q.finish();
    // The history is filled when the window loads; the same reason is reused.
    EXPECT_EQ(w.LstStorico->model().count(), 0);
    FloatSite::confirm(w, "", "30", "Cassa dell'oste", "CmdOk");
    EXPECT_EQ(site.errorLog().toStdString(), "");
    EXPECT_EQ(FloatSite::total(), "117.5");
    EXPECT_EQ(FloatSite::types(), 1);
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Movimenti WHERE Valore = 30 AND CodArticolo = ?",
                                        {GeneraMovimentoStock("AGGIUNTA FONDO", 0)}).toInt(), 1);
    w.CmdEsci_Click();
    FondoCassa& again = site.open();
    ASSERT_EQ(again.LstStorico->model().count(), 2);
    EXPECT_EQ(again.LstStorico->model().item(1).SubItems(2), "Cassa dell'oste");
}

TEST(CashFloatWindow, RefusalsChangeNothing) {
    struct Case {
        const char *what, *out, *in, *reason, *message, *answer;
    };
    const Case cases[] = {
        {"both amounts", "5", "6", "Spese", "Errore.", "CmdOk"},
        {"no reason", "5", "", "", "Descrizione vuota", "CmdOk"},
        {"not a number", "abc", "", "Spese", "Errore.", "CmdOk"},
        {"cancelled", "5", "", "Spese", "Sicuro di voler prelevare l'importo dal fondo cassa?", "cmdAnnulla"},
    };
    FloatSite site;
    FondoCassa& w = site.open();
    for (const Case& c : cases) {
        w.TxtPrelievo->setText(c.out);
        w.TxtIncasso->setText(c.in);
        w.CmbCausale->setEditText(c.reason);
        ModalScript script;
        script.expect("FrmNewMsgBox").click(c.answer);
        w.cmdConferma_Click();
        ASSERT_EQ(script.shown().size(), 1) << c.what;
        EXPECT_EQ(script.shown()[0].texts.values().join("|").contains(c.message), true) << c.what;
        EXPECT_EQ(FloatSite::total(), "100") << c.what;
        EXPECT_EQ(FloatSite::movements(), 0) << c.what;
        EXPECT_EQ(FloatSite::types(), 0) << c.what;
    }
}

// The list's blank first entry is a reason of its own: the withdrawal goes through under it. The
// row's shift is the number the operator's code starts with.
TEST(CashFloatWindow, TheBlankFirstEntryIsAReasonAndTheShiftTheCodesNumber) {
    FloatSite site;
    FondoCassa& w = site.open();
    ASSERT_EQ(w.CmbCausale->itemText(0), " ");
    w.CmbCausale->setCurrentIndex(0);
    FloatSite::confirm(w, "5", "", w.CmbCausale->currentText(), "CmdOk");
    EXPECT_EQ(FloatSite::total(), "95");
    EXPECT_EQ(FloatSite::movements(), 1);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Tipo_OperazionePN WHERE Descrizione = ' '").toInt(), 1);
    // The shift is the numeric value of the operator's code: the number it starts with, 0 for none.
    for (const auto& [code, shift] : std::initializer_list<std::pair<const char*, int>>{{"12A", 12}, {"", 0}, {"X3", 0}}) {
        station().CodiceOperatore = code;
        FloatSite::confirm(w, "", "1", "Cassa", "CmdOk");
        EXPECT_EQ(DbContabilitaCassa.scalar("SELECT Turno FROM Movimenti ORDER BY rowid DESC LIMIT 1").toInt(), shift) << code;
    }
}

TEST(CashFloatWindow, AFailedBookingLeavesTotalAndRowsAsTheyWere) {
    FloatSite site;
    DbContabilitaCassa.exec("CREATE TRIGGER refuse BEFORE INSERT ON Movimenti BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    CashFloatMovement m;
    m.amount = platform::Currency::fromText("12.50");
    m.reason = "Nuova";
    EXPECT_ANY_THROW(bookCashFloatMovement(m));
    EXPECT_EQ(FloatSite::total(), "100");
    EXPECT_EQ(FloatSite::movements(), 0);
    EXPECT_EQ(FloatSite::types(), 0);
}

// The history lists the float's movements among the till's sale lines without reading them all,
// each with its operation type ("*" for a code with none), the types read once.
TEST(CashFloatWindow, HistoryReadsTheFloatLinesOnly) {
    FloatSite site;
    {
        FondoCassa& w = site.open();
        FloatSite::confirm(w, "10", "", "Cassa dell'oste", "CmdOk");
        FloatSite::confirm(w, "", "5", "Cassa dell'oste", "CmdOk");
        w.CmdEsci_Click();
    }
    platform::UnitOfWork uow(DbContabilitaCassa);
    for (int i = 1; i <= 20; ++i) {
        TillSaleLine l;
        l.day = QDate(2026, 12, 16);
        l.receipt = i;
        l.article = 500 + i;
        l.value = platform::Currency::fromText("2.5");
        l.quantity = 1;
        writeTillSaleLine(uow, QString(), l);
    }
    TillSaleLine untyped;
    untyped.day = QDate(2026, 12, 15);
    untyped.article = GeneraMovimentoStock("PRELIEVO FONDO", 0);
    untyped.value = platform::Currency::fromText("-1");
    untyped.paymentForm = 99;
    writeTillSaleLine(uow, QString(), untyped);
    uow.commit();

    FondoCassa& w = site.open();
    StatementPlans plans;
    w.CaricaStorico();
    QStringList types;
    for (const ListItem& i : w.LstStorico->model().items()) types << i.SubItems(2);
    EXPECT_EQ(types, (QStringList{"Cassa dell'oste", "Cassa dell'oste", "*"}));
    EXPECT_EQ(plans.naming("Tipo_OperazionePN").size(), 1u) << "the types read once";
    EXPECT_EQ(plans.scanning("Movimenti").join("\n").toStdString(), "");
}

// Movements of several days come back newest day first (the lines hold dd/mm/yyyy, which sorts
// by the day of the month), the newest of a day first; the amounts as stored, in the station's
// decimal mark and with no decimals added (-12,5, 40); a reason
// typed after the blank first entry is stored without the blank.
TEST(CashFloatWindow, HistoryInDateOrderWithAmountsInTheStationsForm) {
    FloatSite site;
    struct Move {
        QDate day;
        const char *out, *in, *reason;
    };
    const Move moves[] = {{QDate(2026, 11, 30), "12,5", "", " Spesa mercato"},
                          {QDate(2026, 12, 28), "", "40", "Cambio"},
                          {QDate(2026, 12, 15), "3", "", " Spesa mercato"},
                          {QDate(2026, 12, 28), "1,25", "", "Cambio"}};
    {
        FondoCassa& w = site.open();
        for (const Move& m : moves) {
            site.clock().set(QDateTime(m.day, QTime(9, 0)));
            FloatSite::confirm(w, m.out, m.in, m.reason, "CmdOk");
        }
        w.CmdEsci_Click();
    }
    EXPECT_EQ(FloatSite::types(), 2);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Tipo_OperazionePN WHERE Descrizione = 'Spesa mercato'").toInt(), 1);
    FondoCassa& w = site.open();
    QStringList rows;
    for (const ListItem& i : w.LstStorico->model().items()) rows << i.Text + "|" + i.SubItems(1) + "|" + i.SubItems(2);
    EXPECT_EQ(rows, (QStringList{"28/12/2026|-1,25|Cambio", "28/12/2026|40|Cambio", "15/12/2026|-3|Spesa mercato",
                                 "30/11/2026|-12,5|Spesa mercato"}));
    w.CmdEsci_Click();
}

// A reason chosen from the list, or typed, stays when a message closes over the window (each return to
// the front rebuilt the list and lost it): the booking after the message goes under the chosen reason.
TEST(CashFloatWindow, ChosenReasonOutlivesAMessage) {
    FloatSite site;
    FondoCassa& w = site.open();
    FloatSite::confirm(w, "5", "", "Spese", "CmdOk");
    FloatSite::confirm(w, "5", "", "Cassa dell'oste", "CmdOk");
    ASSERT_EQ(FloatSite::types(), 2);
    w.CmbCausale->setCurrentIndex(w.CmbCausale->findText("Spese"));
    for (const char* typed : {"", "Pane del giorno"}) {
        if (*typed) w.CmbCausale->setEditText(typed);
        const QString reason = w.CmbCausale->currentText();
        w.TxtPrelievo->setText("2");
        w.TxtIncasso->setText("3");
        ModalScript refused;
        refused.expect("FrmNewMsgBox").click("CmdOk");  // "Errore.": both amounts
        w.cmdConferma_Click();
        EXPECT_EQ(refused.pending(), 0);
        EXPECT_EQ(w.CmbCausale->currentText(), reason);
    }
    w.TxtIncasso->setText("");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione eseguita
    w.cmdConferma_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Tipo_OperazionePN WHERE Descrizione = 'Pane del giorno'").toInt(), 1);
    EXPECT_EQ(FloatSite::movements(), 3);
    // The list offers the new reason and keeps it chosen.
    EXPECT_GE(w.CmbCausale->findText("Pane del giorno"), 0);
    EXPECT_EQ(w.CmbCausale->currentText(), "Pane del giorno");
}

// The small key beside the reason has no caption: it opens the table of operation types, and the
// reasons are read again when the table closes (a type added there is offered at once).
TEST(CashFloatWindow, TheOperationTypeKeyOpensTheTableAndRefillsTheReasons) {
    FloatSite site;
    FondoCassa& w = site.open();
    EXPECT_TRUE(w.CmdTipoOperazione->text().isEmpty());
    EXPECT_FALSE(w.CmdTipoOperazione->icon().isNull());
    QString title, table, order;
    QStringList captions;
    ModalScript script;
    script.expect("InsModTabelle").then([&](Form& f) {
        auto& t = static_cast<FrmInsModTabelle&>(f);
        title = t.TxtTitolo;
        table = t.TxtNomeDB + "." + t.TxtNomeTabella;
        order = t.TxtOrdLista;
        for (int k = 1; k <= 2; ++k) captions << t.ListaTabella->model().column(k).Text;
        DbPuntoCassa.exec("INSERT INTO Tipo_OperazionePN (Descrizione, Segno) VALUES ('Cambio monete', '*')");
        t.Unload();
    });
    w.CmdTipoOperazione->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(title, "Tabella Tipo di Operazioni Prima Nota");
    EXPECT_EQ(table, "DbPuntoCassa.Tipo_OperazionePN");
    EXPECT_EQ(order, "Descrizione");
    EXPECT_EQ(captions, QStringList({"Codice", "Descrizione"}));
    EXPECT_GE(w.CmbCausale->findText("Cambio monete"), 1);
    EXPECT_EQ(w.CmbCausale->itemText(0), " ");
    w.CmdEsci_Click();
}
