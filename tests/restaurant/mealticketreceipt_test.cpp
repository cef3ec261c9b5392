// A table's bill paid with meal tickets on the demo site, whose receipts print on the simulated
// Epson printer through the hidden till: ordered on the plan, its receipt issued from the bill's
// receipt window with the ticket form, wholly by tickets or part tickets and part cash, in either
// language. The printer's payments, the receipt's records, the payment row of the close, the till's
// movements and the takings by payment form say the same forms and amounts (tickets worth more
// than the bill pay the bill); a card receipt keeps
// its own form everywhere, and so does a cheque. On an Olivetti writing receipt files the tickets
// and the cash rest are two payments of the file, as the till books them.
#include "demostation.h"
#include "modalscript.h"
#include "tableorder.h"

#include "core/base/listmodel.h"
#include "core/base/numberformat.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "fiscal/epson.h"
#include "reports/takings/riepilogoincassi.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/bill/billroutines.h"
#include "restaurant/bill/receiptwindow.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using platform::Currency;

Currency cents(const QVariant& v) { return platform::currencyValue(v).rounded(2); }

// The list's rows as "name=amount".
QStringList rowsOf(const ListModel& l) {
    QStringList out;
    for (const ListItem& it : l.items()) out << it.Text + "=" + it.cell(1);
    return out;
}

// Tagliatelle and a Margherita ordered on the plan at the room's first table; its number.
int orderOnTheFirstTable() {
    const int table =
        dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {restaurantState().StanzaCorrente}).toInt();
    takeTableOrder(table, {{"Primi", "Tagliatelle"}, {"Pizze", "Margherita"}});
    return table;
}

// The table's receipt issued from its bill's receipt window, the payment form whose name starts
// so, with these tickets typed; total: the receipt's total as the window shows it.
void issueReceipt(int table, const char* form, const char* tickets, Currency& total) {
    ModalScript script;
    script.expect("frmPortateComanda").click("ssConto");
    script.expect("FrmNewConto").click("cmdRicevuta");
    script.expect("frmemissionericevuta").then([&](Form& f) {
        auto& w = static_cast<frmemissionericevuta&>(f);
        const int i = w.Combo1->findText(form, Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << form;
        w.Combo1->setCurrentIndex(i);
        w.TxtImportoTicket->setText(tickets);
        total = amountFromText(w.txtTotaleConIVA->text());
    }).click("cmdConfermaStampa");
    script.expect("frmInfo");
    tablePlanForm().Command1.find(table)->click();
    ASSERT_EQ(script.pending(), 0) << seen(script);
}

// The till's movements summed by form, the forms whose sum is not 0.
QMap<int, Currency> movementsByForm() {
    QMap<int, Currency> byForm;
    QSqlQuery m = DbContabilitaCassa.query("SELECT CodAffiliato, SUM(Valore) FROM Movimenti GROUP BY CodAffiliato");
    while (m.next())
        if (cents(m.value(1)) != Currency()) byForm[m.value(0).toInt()] = cents(m.value(1));
    return byForm;
}

struct Case {
    const char* language;
    const char* form;     // the start of the payment form's name in the receipt window
    const char* tickets;  // typed in the ticket box; empty: none typed
    // The form as stored, as the printer's close names it, the till's key of it and its name in
    // the takings (for the meal ticket the printer's lines follow the tickets).
    const char* keyword;
    const char* printed;
    int tillKey;
    const char* shown;
};

TEST(MealTicketReceipt, PrinterBooksAndTakingsSayTheSameForms) {
    const Case cases[] = {
        {"Italiano", "Ticket", "", "Ticket", "", 4, "Ticket"},
        {"Italiano", "Ticket", "5,00", "Ticket", "", 4, "Ticket"},
        {"English", "Meal ticket", "", "Ticket", "", 4, "Meal ticket"},
        {"English", "Meal ticket", "5.00", "Ticket", "", 4, "Meal ticket"},
        {"Italiano", "Ticket", "0", "Ticket", "", 4, "Ticket"},
        {"Italiano", "Ticket", "25,00", "Ticket", "", 4, "Ticket"},
        {"English", "Meal ticket", "25.00", "Ticket", "", 4, "Meal ticket"},
        {"Italiano", "Bancomat", "", "Bancomat", "BANCOMAT", 2, "Bancomat"},
        {"English", "Debit Card", "", "Bancomat", "BANCOMAT", 2, "Debit Card"},
        {"Italiano", "Assegno", "", "Assegno", "ASSEGNO", 5, "Assegno"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.form + " " + c.tickets);
        DemoOptions o;
        o.language = c.language;
        DemoStation site(o);
        ASSERT_NE(site.first, nullptr) << site.error.toStdString();
        site.clock.set(QDateTime(QDate(2026, 12, 29), QTime(12, 30)));
        const bool italian = QString(c.language) == "Italiano";
        const bool ticket = QString(c.form).contains("icket");
        const int table = orderOnTheFirstTable();
        if (HasFatalFailure()) return;

        auto* printer = dynamic_cast<EpsonSimulator*>(epsonControl());
        ASSERT_NE(printer, nullptr);
        printer->calls.clear();
        Currency total;
        ASSERT_NO_FATAL_FAILURE(issueReceipt(table, c.form, c.tickets, total));
        ASSERT_GT(total, Currency::fromText("5"));
        ASSERT_LT(total, Currency::fromText("25"));
        // Tickets worth more than the bill pay the bill: no change is given on tickets.
        const Currency tickets = !ticket                         ? Currency()
                               : QString(c.tickets).isEmpty() ? total
                                                              : std::min(Currency::fromText(QString(c.tickets).replace(',', '.')), total);
        const Currency cash = ticket ? total - tickets : Currency();
        const QString keyword = c.keyword;

        // The printer: the tickets, then the rest in cash; the card by its own line.
        QStringList paid;
        for (const EpsonSimulator::Call& call : printer->calls)
            if (call.dispId == epsondisp::Payment)
                paid << call.args.value(1).toString() + " " + call.args.value(2).value<Currency>().toText(2);
        const QString printed = !ticket ? QString(c.printed) + " 0.00"
                               : cash == Currency() ? "Ticket " + tickets.toText(2)
                                                    : "Ticket " + tickets.toText(2) + "|Contante 0.00";
        EXPECT_EQ(paid.join("|").toStdString(), printed.toStdString());

        // The receipt's records and the payment row of the close.
        EXPECT_EQ(dbContabilita.scalar("SELECT Modalita FROM RicevuteStFiscale").toString(), keyword);
        EXPECT_EQ(cents(dbContabilita.scalar("SELECT Totale FROM Scontrini")), total);
        QSqlQuery v = dbContabilita.query(QString::fromUtf8("SELECT NumeroFatture, CodMerce, Quantità, Imponibile FROM VociFatture"));
        ASSERT_TRUE(v.next());
        EXPECT_EQ(v.value(0).toString(), "Scontrino");
        EXPECT_EQ(v.value(1).toString(), keyword.left(7));
        EXPECT_EQ(cents(v.value(3)), tickets);
        EXPECT_FALSE(v.next());

        // The till's movements: each form its part.
        const QMap<int, Currency> byForm = movementsByForm();
        QMap<int, Currency> expected;
        if (!ticket) expected[c.tillKey] = total;
        else {
            if (tickets != Currency()) expected[c.tillKey] = tickets;
            if (cash != Currency()) expected[1] = cash;
        }
        EXPECT_EQ(byForm, expected);

        // The fiscal close's payment forms and the takings summary's.
        const auto money = [&](Currency a) { return amountText(a, true); };
        const QString cashName = italian ? "Contante" : "Cash";
        QStringList forms;
        if (!ticket) forms << QString(c.shown) + "=" + money(total);
        else {
            if (cash != Currency()) forms << cashName + "=" + money(cash);
            if (tickets != Currency()) forms << QString(c.shown) + "=" + money(tickets);
        }
        ListModel closure;
        CalcolaFormaPagamento(QDate(2026, 12, 29), QDate(2026, 12, 29), closure);
        EXPECT_EQ(rowsOf(closure).join("|").toStdString(), forms.join("|").toStdString());
        RiepilogoIncassi& w = form<RiepilogoIncassi>();
        w.Show();
        w.MaskDal->setDate(QDate(2026, 12, 29));
        w.MaskAl->setDate(QDate(2026, 12, 29));
        w.CmdCerca_Click();
        QStringList summary = rowsOf(w.ListaformePagamento->model());
        summary.sort();
        QStringList sortedForms = forms;
        sortedForms.sort();
        EXPECT_EQ(summary.join("|").toStdString(), sortedForms.join("|").toStdString());
        w.Unload();
    }
}

}  // namespace

namespace {

// The same bill on an Olivetti writing its receipt files into a device folder: tickets worth less
// than the bill are a payment of their own and the rest is paid in cash, the two amounts the till
// books under the ticket and the cash forms. The device's amounts are in the station's regional
// form whatever the interface language; the forms are named as the till names them.
TEST(MealTicketReceipt, OlivettiReceiptFilePaysTicketsAndCashApart) {
    struct OlivettiCase {
        const char* language;
        const char* form;
        const char* tickets;
        const char* ticketName;  // the payment's description on the device
        const char* cashName;
    } cases[] = {{"Italiano", "Ticket", "5,00", "Ticket", "Contante"}, {"English", "Meal ticket", "5.00", "Meal ticket", "Cash"}};
    for (const OlivettiCase& c : cases) {
        SCOPED_TRACE(c.language);
        QString folder;
        DemoOptions o;
        o.language = c.language;
        o.beforeStart = [&](const QString& home) {
            folder = home + "/Olivetti";
            QDir().mkpath(folder);
            ScriviIni(home + "/StFisc.ini", "RegCassa", "Modello", "OLIVETTI");
            ScriviIni(home + "/StFisc.ini", "RegCassa", "Percorso", folder);
        };
        DemoStation site(o);
        ASSERT_NE(site.first, nullptr) << site.error.toStdString();
        site.clock.set(QDateTime(QDate(2026, 12, 29), QTime(12, 30)));
        const int table = orderOnTheFirstTable();
        if (HasFatalFailure()) return;
        Currency total;
        ASSERT_NO_FATAL_FAILURE(issueReceipt(table, c.form, c.tickets, total));
        const Currency tickets = Currency::fromText("5");
        const Currency cash = total - tickets;
        ASSERT_EQ(total, Currency::fromText("19"));

        const QStringList files = QDir(folder).entryList({"Scontrino*.xml"});
        ASSERT_EQ(files.size(), 1) << files.join(",").toStdString();
        QFile f(folder + "/" + files[0]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const QString tail = QString::fromLatin1(bytes.mid(bytes.indexOf("<CMD>\r\n<PAYMENT>")));
        const QStringList expected{"<CMD>", "<PAYMENT>", "<AMOUNT>5,00</AMOUNT>",
                                   "<DESCRIPTION>" + QString(c.ticketName) + "</DESCRIPTION>", "</PAYMENT>", "</CMD>",
                                   "<CMD>", "<PAYMENT>", "<AMOUNT>14,00</AMOUNT>",
                                   "<DESCRIPTION>" + QString(c.cashName) + "</DESCRIPTION>", "</PAYMENT>", "</CMD>",
                                   "<CMD>", "<FISCALCLOSE/>", "</CMD>", "</ECR>", ""};
        EXPECT_EQ(tail.toStdString(), expected.join("\r\n").toStdString());

        EXPECT_EQ(movementsByForm(), (QMap<int, Currency>{{1, cash}, {4, tickets}}));
    }
}

}  // namespace
