/*
 * Drives the EPSON-T90 driver with dispatcher commands and checks which printer members it
 * invokes, in what order, with which arguments and what status remains. EpsonSite plugs a
 * simulated printer and a till view into the driver for its own lifetime; the simulator records
 * the calls, and tests read them back as ids or as text. Giving a member an answer before the
 * command is how a refusal is staged. NumeroErrore and the device status outlive a single command,
 * so tests preset them where the outcome matters. The closing test turns to the simulator itself
 * and its memory file.
 */
#include "fiscal/dispatcher.h"
#include "fiscal/epson.h"
#include "fiscalsite.h"
#include "core/base/messages.h"
#include "modalscript.h"
#include "platform/currency.h"
#include "platform/inifile.h"

#include <gtest/gtest.h>

namespace {

namespace d = epsondisp;
using platform::Currency;

// A till whose amounts are kept as typed text, so a test can feed unreadable input such as "abc"
// and later see what the driver wrote back. The tendered amount is absent on purpose of the type:
// tendered() answers nullopt whatever the other fields hold.
class TillView : public CashDeskFiscalView {
public:
    std::optional<Currency> totalToPay() const override { return figureShown(total); }
    std::optional<Currency> tendered() const override { return std::nullopt; }
    std::optional<Currency> mealTickets() const override { return figureShown(tickets); }
    // Writes to the same field that mealTickets() reads, so a correction made by the driver shows
    // up in the test as plain text.
    void setMealTickets(const QString& t) override { tickets = t; }
    qint16 paymentForm() const override { return form; }
    QString total, tickets;
    // Form 1 pays as CONTANTE; tests that leave it alone count on one cash payment at the close.
    qint16 form = 1;
};

// The driver is handed the addresses of this object's own members, so only one site should be
// alive at a time: a second would take over the registration, and whichever dies first would clear
// it for both.
struct EpsonSite : FiscalSite {
    EpsonSite() : FiscalSite("EPSON-T90") {
        setEpsonControl(&printer);
        setCashDeskFiscalView(&till);
    }
    // The body of a destructor runs before the members are destroyed, so the driver lets go of
    // printer and till while they still exist.
    ~EpsonSite() {
        setEpsonControl(nullptr);
        setCashDeskFiscalView(nullptr);
    }
    // The arguments of the calls to a member, as text ("1;2;ACQUA;3.5;1;2").
    QStringList callsOf(qint32 id) const {
        QStringList out;
        for (const auto& c : printer.calls) {
            // Filtering keeps the order among calls of one member but loses the order between
            // members; the tests check that with printer.methods().
            if (c.dispId != id) continue;
            QStringList args;
            // The exact type is compared as well, because canConvert may also hold for a value
            // that merely converts to Currency; such a value keeps its own text.
            for (const QVariant& v : c.args)
                args << (v.canConvert<Currency>() && v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().toText()
                                                                                         : v.toString());
            out << args.join(";");
        }
        return out;
    }
    EpsonSimulator printer;
    TillView till;
};

TEST(EpsonDriver, SaleLineNormalisesItsArguments) {
    // In the expected text the second to fifth fields are quantity, description, price and
    // department. The long description is cut to 32 characters first and trimmed after: its two
    // leading spaces count, which leaves 30. The price 1,999 is truncated to 1.99, not rounded. An
    // unreadable quantity becomes 1, and so does a department that is zero, negative, empty or not
    // a number.
    struct Row {
        const char *description, *quantity, *price, *department, *expected;
    } rows[] = {
        {"ACQUA", "2", "3,50", "2", "1;2;ACQUA;3.5;2;2"},
        {"  UNA DESCRIZIONE MOLTO LUNGA DI 40 CAR", "1", "1,999", "1", "1;1;UNA DESCRIZIONE MOLTO LUNGA DI;1.99;1;2"},
        {"PANE", "abc", "1,00", "0", "1;1;PANE;1;1;2"},
        {"PANE", "0,5", "1,00", "-3", "1;0.5;PANE;1;1;2"},
        {"PANE", "1", "1,00", "", "1;1;PANE;1;1;2"},
        {"PANE", "1", "1,00", "x", "1;1;PANE;1;1;2"},
    };
    for (const Row& r : rows) {
        EpsonSite site;
        // The command takes price before quantity, while Row and the printer's call have quantity
        // first; swapping them here would still compile, since they are all strings.
        EXPECT_EQ(ComandoSuRegistratoreCassa("Stampa_Fiscale", r.description, r.price, r.quantity, r.department),
                  FiscalResult::Ok);
        EXPECT_EQ(site.callsOf(d::SellItem), QStringList{r.expected}) << r.description;
    }
    // A department beyond 16 bits is no department: the line fails, nothing is sold.
    EpsonSite site;
    // 99999 is above 32767, so it fails instead of falling back to department 1 as 0 and -3 do.
    // The empty call list shows that the check comes before the printer is touched.
    EXPECT_EQ(ComandoSuRegistratoreCassa("Stampa_Fiscale", "PANE", "1,00", "1", "99999"), FiscalResult::Failed);
    EXPECT_TRUE(site.printer.calls.isEmpty());
}

// The form chooses the payment's wording, with an unlisted one such as 7 paid as cash. Form 4 pays
// the tickets first and adds a cash call only if they fall short: 10,00 against 12,50 gives two
// calls, 15,00 gives one. The cash call carries 0, not the remaining 2,50. Unreadable tickets
// count as 0 and are written back to the till as "0".
TEST(EpsonDriver, PaymentsByPaymentForm) {
    struct Row {
        qint16 form;
        const char *total, *tickets;
        QStringList expected;
        const char* ticketsAfter;
    } rows[] = {
        {1, "", "", {"1;CONTANTE;0;0;1;2"}, ""},
        {2, "", "", {"1;BANCOMAT;0;0;1;2"}, ""},
        {3, "", "", {"1;CARTA;0;0;1;2"}, ""},
        {5, "", "", {"1;ASSEGNO;0;0;1;2"}, ""},
        {7, "", "", {"1;CONTANTE;0;0;1;2"}, ""},
        {4, "12,50", "10,00", {"1;Ticket;10;3;1;2", "1;Contante;0;0;1;2"}, "10,00"},
        {4, "12,50", "15,00", {"1;Ticket;15;3;1;2"}, "15,00"},
        {4, "12,50", "abc", {"1;Ticket;0;3;1;2", "1;Contante;0;0;1;2"}, "0"},
    };
    for (const Row& r : rows) {
        EpsonSite site;
        site.till.form = r.form;
        site.till.total = r.total;
        site.till.tickets = r.tickets;
        // No Apri_Fiscale comes first: this driver accepts a close without an opening, whereas the
        // file-based drivers refuse it.
        EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Ok);
        EXPECT_EQ(site.callsOf(d::Payment), r.expected) << r.form;
        EXPECT_EQ(site.till.tickets, r.ticketsAfter);
    }
}

// Where the layout fills 40 characters the second text ends at the right edge: 3+34+3, 16+14+10
// and 32+8. A second text of 15 characters instead cuts the first to 20, giving 35 in total with
// no padding.
TEST(EpsonDriver, DisplayText) {
    EXPECT_EQ(epsonDisplayText("abc", "def"), "abc" + QString(34, ' ') + "def");
    EXPECT_EQ(epsonDisplayText(QString(16, 'a'), QString(10, 'b')), QString(16, 'a') + QString(14, ' ') + QString(10, 'b'));
    EXPECT_EQ(epsonDisplayText(QString(30, 'a'), QString(15, 'b')), QString(20, 'a') + QString(15, 'b'));
    EXPECT_EQ(epsonDisplayText(QString(35, 'a'), QString(8, 'b')), QString(32, 'a') + QString(8, 'b'));

    EpsonSite site;
    EXPECT_EQ(ComandoSuRegistratoreCassa("ClearDisplay"), FiscalResult::Ok);
    EXPECT_EQ(site.printer.methods(), (QList<qint32>{d::Reset, d::DisplayText}));
    // Both halves are exactly 20 characters, so they join into 40 without padding between them.
    EXPECT_EQ(site.callsOf(d::DisplayText), QStringList{"1;Euro               0STATO REGISTRAZIONE "});
}

TEST(EpsonDriver, ControlCallsOfTheOtherCommands) {
    EpsonSite site;
    // The rows starting with DocumentBlock are the document commands: they query that property
    // before doing anything else. An invoice line also prints a non-fiscal line ahead of its sale,
    // and closing a receipt document comes down to a payment.
    struct Row {
        const char* command;
        QList<qint32> members;
    } rows[] = {
        {"Apri_Fiscale", {d::OpenFiscalReceipt}},
        {"Sconto_Fiscale", {d::Discount}},
        {"Resto_Fiscale", {d::Tender}},
        {"Apri_Cassetto", {d::OpenDrawer}},
        {"Chiusura1", {d::DailyReport1}},
        {"Chiusura2", {d::DailyReport2}},
        {"Chiusura", {d::DailyReport2}},
        {"RESET", {d::Reset}},
        {"Apri_NF", {d::OpenNonFiscal}},
        {"Stampa_NF", {d::PrintNonFiscalLine}},
        {"Chiudi_NF", {d::CloseNonFiscal}},
        {"Apri_Ricevuta", {d::DocumentBlock, d::OpenFiscalReceipt, d::BeginDocument}},
        {"Apri_Fattura", {d::DocumentBlock, d::OpenInvoice, d::BeginDocument}},
        {"Stampa_Fattura", {d::DocumentBlock, d::PrintNonFiscalLine, d::SellItem}},
        {"Chiudi_Ricevuta", {d::DocumentBlock, d::Payment}},
    };
    for (const Row& r : rows) {
        // One site serves the whole table, so without this the calls of earlier rows would be
        // compared too.
        site.printer.calls.clear();
        EXPECT_EQ(ComandoSuRegistratoreCassa(r.command, "RIGA", "2,00", "1", "1"), FiscalResult::Ok) << r.command;
        EXPECT_EQ(site.printer.methods(), r.members) << r.command;
    }
    site.printer.calls.clear();
    // For discount and change the amount travels in the price position and the description stays
    // empty; the discount's "Sc." text comes from the driver.
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "1,50");
    ComandoSuRegistratoreCassa("Resto_Fiscale", "", "20,00");
    EXPECT_EQ(site.callsOf(d::Discount), QStringList{"1;Sc.;1.5;1;1;2"});
    EXPECT_EQ(site.callsOf(d::Tender), QStringList{"1;20"});

    // An empty discount makes no call; a blocked printer takes no document at all.
    site.printer.calls.clear();
    EXPECT_EQ(ComandoSuRegistratoreCassa("Sconto_Fiscale", "", ""), FiscalResult::NotApplicable);
    site.printer.properties[d::DocumentBlock] = true;
    for (const char* c : {"Apri_Ricevuta", "Stampa_Ricevuta", "Chiudi_Fattura"})
        EXPECT_EQ(ComandoSuRegistratoreCassa(c, "RIGA", "2,00", "1", "1"), FiscalResult::NotApplicable);
    // methods() lists property reads as well as method calls. Three commands and three
    // DocumentBlock entries therefore mean that each one stopped right after its query.
    EXPECT_EQ(site.printer.methods(), (QList<qint32>{d::DocumentBlock, d::DocumentBlock, d::DocumentBlock}));
}

// The arguments the printer gets for the description line, the non-fiscal line and the documents:
// only the sale line of a fiscal receipt is cut and defaulted.
TEST(EpsonDriver, ArgumentsOfTheDescriptionNonFiscalAndDocumentCalls) {
    EpsonSite site;
    // Exactly 40 characters with two leading spaces, so both cutting and trimming would show in
    // the recorded text.
    const QString long40 = "  NOTA DI QUARANTA CARATTERI PER LA RIGA";
    // The description line is cut to 32 characters but keeps its leading spaces, unlike the sale
    // line, which is trimmed after the cut.
    EXPECT_EQ(funzioniT90().StampaDescrizioneT90(long40), FiscalResult::Ok);
    EXPECT_EQ(site.callsOf(d::PrintReceiptText), QStringList{"1;1;1;1;" + long40.left(32)});
    EXPECT_EQ(ComandoSuRegistratoreCassa("Stampa_NF", long40, "0"), FiscalResult::Ok);
    EXPECT_EQ(site.callsOf(d::PrintNonFiscalLine), QStringList{"1;1;" + long40});
    site.printer.calls.clear();
    ComandoSuRegistratoreCassa("Apri_Fattura");
    ComandoSuRegistratoreCassa("Stampa_Fattura", long40, "2,50", "3", "2");
    ComandoSuRegistratoreCassa("Stampa_Ricevuta", long40, "1,00", "1", "1");
    ComandoSuRegistratoreCassa("Chiudi_Fattura");
    EXPECT_EQ(site.callsOf(d::OpenInvoice), QStringList{"1;0;1;"});
    // One entry for two document lines: the invoice line prints this header and the receipt line
    // does not. The Stampa_NF call from above is gone because the list was cleared.
    EXPECT_EQ(site.callsOf(d::PrintNonFiscalLine), QStringList{"1;1;PROVino NON FISCALE"});
    EXPECT_EQ(site.callsOf(d::SellItem), (QStringList{"1;3;" + long40 + ";2.5;2;2", "1;1;" + long40 + ";1;1;2"}));
    EXPECT_EQ(site.callsOf(d::Payment), QStringList{"1;CONTANTE;0;0;1;2"});
}

TEST(EpsonDriver, ARefusedCallIsAFailure) {
    EpsonSite site;
    site.printer.status[d::Payment] = 11;
    // Zeroed so that a non-zero value afterwards can only come from this command.
    NumeroErrore = 0;
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Failed);
    EXPECT_NE(NumeroErrore, 0);
    // The printer's own answer is kept unchanged next to the general failure, so the cause can
    // still be read after the command returns.
    EXPECT_EQ(epsonDeviceStatus(), 11);
    EXPECT_TRUE(site.errorLog().contains("FUNZIONI_t90"));

    // A failed closure tells the user to check the printer.
    site.printer.status[d::DailyReport1] = 3;
    // The script has to be in place before the command, because the message opens while the
    // command is still running.
    ModalScript script;
    script.expectPlain(vb::OK);
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Failed);
    EXPECT_TRUE(site.errorLog().contains("PROBLEMI PROTOCOLLOT90"));
}

// A refused call is logged and the operation goes on with its next call: the cash payment after
// refused meal tickets, the document's start after a refused opening, the invoice line after its
// refused header line. The operation still answers Failed.
TEST(EpsonDriver, ARefusedCallDoesNotStopTheNextOne) {
    struct Row {
        const char* command;
        qint32 refused;
        QList<qint32> members;
    } rows[] = {
        {"Chiudi_Fiscale", d::Payment, {d::Payment, d::Payment}},
        {"Apri_Ricevuta", d::OpenFiscalReceipt, {d::DocumentBlock, d::OpenFiscalReceipt, d::BeginDocument}},
        {"Apri_Fattura", d::OpenInvoice, {d::DocumentBlock, d::OpenInvoice, d::BeginDocument}},
        {"Stampa_Fattura", d::PrintNonFiscalLine, {d::DocumentBlock, d::PrintNonFiscalLine, d::SellItem}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        EpsonSite site;
        // Form 4 with 10,00 of tickets against 12,50 makes the close need two payments. The status
        // below refuses both of them, so seeing Payment twice proves that the first refusal did
        // not end the operation. The other rows do not depend on these amounts for their expected
        // calls.
        site.till.form = 4;
        site.till.total = "12,50";
        site.till.tickets = "10,00";
        site.printer.status[r.refused] = 9;
        EXPECT_EQ(ComandoSuRegistratoreCassa(r.command, "RIGA", "2,00", "1", "1"), FiscalResult::Failed);
        EXPECT_EQ(site.printer.methods(), r.members);
        EXPECT_TRUE(site.errorLog().contains("FUNZIONI_t90"));
    }
}

// A printer that answers the start-up's reset with a refusal: the message once, nothing logged.
TEST(EpsonDriver, APrinterOffAtStartUpIsToldAndNotLogged) {
    EpsonSite site;
    site.printer.status[d::Reset] = 1;
    ModalScript script;
    script.expectPlain(vb::OK);
    ComandoSuRegistratoreCassa("INIT");
    // Nothing pending means the expected message came; the size of shown() then rules out a second
    // one.
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(epsonDeviceStatus(), 1);
    EXPECT_FALSE(site.errorLog().contains("InitT90")) << site.errorLog().toStdString();
}

// RESET, APRI_NF and CHIUDI_NF call the printer from the dispatcher: its answer is kept as the
// device status and tested by no one; only an answer beyond the status' width fails (logged by
// the dispatcher, the status kept).
TEST(EpsonDriver, TheDispatchersOwnCallsKeepTheAnswerUntested) {
    EpsonSite site;
    // The accepted range depends on the command: Chiudi_NF keeps 70000 whole, while RESET and
    // Apri_NF reject 40000 and -40000, which lie outside -32768 to 32767.
    struct Row {
        const char* command;
        qint32 member;
        int answer;
        bool fits;
    } rows[] = {
        {"RESET", d::Reset, 5, true},
        {"Apri_NF", d::OpenNonFiscal, 7, true},
        {"Chiudi_NF", d::CloseNonFiscal, 70000, true},
        {"RESET", d::Reset, 40000, false},
        {"Apri_NF", d::OpenNonFiscal, -40000, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        site.printer.status.clear();
        site.printer.status[r.member] = r.answer;
        // The seed 3 differs from the answers in the table, so finding it again proves that the
        // status was not overwritten.
        epsonDeviceStatus() = 3;
        NumeroErrore = 0;
        const QString logBefore = site.errorLog();
        ComandoSuRegistratoreCassa(r.command);
        // The log grows across rows, so only the part added by this command is examined.
        const QString logged = site.errorLog().mid(logBefore.size());
        if (r.fits) {
            EXPECT_EQ(epsonDeviceStatus(), r.answer);
            EXPECT_EQ(NumeroErrore, 0);
            EXPECT_TRUE(logged.isEmpty()) << logged.toStdString();
        } else {
            EXPECT_EQ(epsonDeviceStatus(), 3);
            EXPECT_TRUE(logged.contains("Funzioni scontrino")) << logged.toStdString();
            EXPECT_TRUE(logged.contains("ComandoSuRegistratoreCassa")) << logged.toStdString();
        }
    }
}

TEST(EpsonDriver, InitConfiguresThePortAndWarnsWhenThePrinterIsOff) {
    EpsonSite site;
    fiscalSettings().PortaCOM = "3";
    EXPECT_EQ(ComandoSuRegistratoreCassa("INIT"), FiscalResult::Ok);
    // The order matters: port number and settings are set before Connect, and the reset, whose
    // answer tells whether the printer is there, comes last.
    EXPECT_EQ(site.printer.methods(), (QList<qint32>{d::InitOption1, d::PortNumber, d::PortSettings, d::Connect,
                                                     d::InitOption2, d::Reset}));
    EXPECT_EQ(site.printer.properties[d::PortSettings].toString(), "9600,n,8,1");
    EXPECT_EQ(site.printer.properties[d::PortNumber].toInt(), 3);

    site.printer.status[d::Reset] = 1;
    ModalScript script;
    script.expectPlain(vb::OK);
    EXPECT_EQ(ComandoSuRegistratoreCassa("INIT"), FiscalResult::Failed);
    EXPECT_EQ(script.pending(), 0);
}

TEST(EpsonDriver, WithoutTheControlEveryOperationFails) {
    EpsonSite site;
    // The site is still needed to select the model; only the printer is taken away.
    setEpsonControl(nullptr);
    EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Failed);
    EXPECT_EQ(funzioniT90().StampaDescrizioneT90("NOTE"), FiscalResult::Failed);
}

}  // namespace

// The simulated printer keeps its memory in a file: the receipt counter reads the next number
// across restarts, the daily closure starts the numbering again and is counted, and the keys of
// the memory stay through the receipts that follow.
TEST(EpsonSimulator, TheDailyClosureRestartsTheReceiptNumbers) {
    EpsonSite site;
    site.printer.memoryFile = site.root() + "/SimulatoreEpson.ini";
    // Reads the number the next receipt will get, not the last one used: 1 on a new memory, 3
    // after two openings.
    const auto counter = [&] {
        QVariantList none;
        return site.printer.invoke(d::ReceiptCounter, EpsonFiscalControl::Kind::PropertyGet, none).toInt();
    };
    // Goes straight to the simulator, past the driver, so an opening changes the counter without
    // any other driver work.
    const auto call = [&](qint32 id) {
        QVariantList args{1};
        return site.printer.invoke(id, EpsonFiscalControl::Kind::Method, args).toInt();
    };
    EXPECT_EQ(counter(), 1);
    call(d::OpenFiscalReceipt);
    call(d::OpenFiscalReceipt);
    EXPECT_EQ(counter(), 3);
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Ok);
    EXPECT_EQ(counter(), 1) << "the first receipt of the new fiscal day";
    // This opening moves the counter to 2, Chiusura2 puts it back to 1 and the opening after it
    // gives 2 again.
    call(d::OpenFiscalReceipt);
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura2"), FiscalResult::Ok);
    call(d::OpenFiscalReceipt);
    EXPECT_EQ(counter(), 2);
    // A second simulator on the same file stands in for a restart: it has made no calls, so the 2
    // it answers must come from the file.
    EpsonSimulator restarted;
    restarted.memoryFile = site.printer.memoryFile;
    QVariantList none;
    EXPECT_EQ(restarted.invoke(d::ReceiptCounter, EpsonFiscalControl::Kind::PropertyGet, none).toInt(), 2);
    // Both kinds of closure feed one count, here Chiusura1 and Chiusura2 once each.
    EXPECT_EQ(platform::ini::read(site.printer.memoryFile, "Memoria", "Chiusura", "").toStdString(), "2");
    // A refused closure closes nothing.
    site.printer.status[d::DailyReport1] = 3;
    ModalScript script;
    script.expectPlain(vb::OK);
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Failed);
    // A closure that went through would have put the counter back to 1.
    EXPECT_EQ(counter(), 2);
}
