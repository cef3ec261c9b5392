/*
 * Checks how command text handed to the control's Write becomes requests at a test server, and
 * what Write returns for it. With service 2 the text itself is one command and yields one request
 * or none; with service 3 it names a ticket file whose entries yield a series of requests. The
 * fixture opens a control for each test, and the tests then compare what the server recorded, in
 * order and field by field. That record builds up across writes, so it is cleared before each new
 * expectation.
 */
#include "zelmofixture.h"

#include <QFile>

using namespace zelmo;
using namespace zelmo::test;

namespace {

class CommandText : public ZelmoSite {
protected:
    // Owns the control for the length of one test; ctl is a borrowed pointer into it and must not
    // be used after owner is reset.
    std::unique_ptr<Control> owner;
    ZelmoControl* ctl = nullptr;
    void SetUp() override {
        ZelmoSite::SetUp();
        owner = std::make_unique<Control>();
        ctl = owner->c;
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // control that did not open.
        ASSERT_EQ(ctl->Open(""), 0);
        // Drops whatever opening may have sent, so that the tests count only their own requests.
        server->clearReceived();
    }
    // Releases the control first, while the site it was opened against is still up; the base
    // teardown comes last.
    void TearDown() override {
        owner.reset();
        ZelmoSite::TearDown();
    }
    // Shorthand for tests that need only the return code; the job number is received and dropped.
    int write(int service, const QString& text) {
        std::int32_t job = -1;
        return ctl->Write(1, service, text, &job);
    }
    // Wraps the body in a TICKET root, saves it as UTF-8 and returns the text that points to it.
    // Each call overwrites the same file, so a ticket must be written before the next one is
    // built. The file is flushed and closed when f goes out of scope, before the caller can pass
    // the path on.
    QString ticket(const QString& body) {
        const QString path = folder + "/ticket.xml";
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(("<TICKET>" + body + "</TICKET>").toUtf8());
        return "<TICKET_FILE>" + path + "</TICKET_FILE>";
    }
};

}  // namespace

TEST_F(CommandText, OneRequestPerCommandWithItsFields) {
    struct Case {
        const char* text;
        // Zero marks text that must be refused: Write returns 1 and the server receives nothing.
        int code;
        // Left empty for commands without fields to compare, which is why the loop tests it before
        // calling.
        std::function<void(const SharedBlock&)> check;
    };
    // The rows also pin down how loosely a command is recognised: an opening tag such as
    // <OPEN_DRAWER> is enough without its closing tag, while the self-closing <SELLITEM/> does not
    // match. <CLOSE_TABLE> goes out under the OpenTable code, with waiter and table both 0.
    const Case cases[] = {
        {"<PRINTLINE><MODE>2</MODE><MESSAGE>Grazie</MESSAGE></PRINTLINE>", Request::PrintLine,
         [](const SharedBlock& b) { EXPECT_EQ(b.PrintMode, 2); EXPECT_STREQ(b.Text, "Grazie"); }},
        {"<PRINTLINE></PRINTLINE>", Request::PrintLine,
         [](const SharedBlock& b) { EXPECT_EQ(b.PrintMode, 0); EXPECT_STREQ(b.Text, "0"); }},
        {"<OPEN_DRAWER>", Request::OpenCashDrawer, {}},  // not even well-formed
        {"<TICKETVOID></TICKETVOID>", Request::TicketVoid, {}},
        {"<TICKETCOPY/><TICKETCOPY>", Request::TicketCopy, {}},
        {"<VOID></VOID>", Request::Void, {}},
        {"<REFUND><PLUCODE>R9</PLUCODE><DEPARTMENT>3x</DEPARTMENT><PRICE>1.25</PRICE><QUANTITY>2</QUANTITY><TABLE>7</TABLE></REFUND>",
         Request::Refund,
         [](const SharedBlock& b) {
             EXPECT_STREQ(b.ItemRecord.PluCode, "R9");
             // The row has no DESCRIPTION: a missing text field arrives as the string "0", not as
             // an empty one.
             EXPECT_STREQ(b.ItemRecord.PluDescription, "0");
             // Only the leading digits count, so "3x" gives 3.
             EXPECT_EQ(b.ItemRecord.PluDepartment, 3);
             EXPECT_DOUBLE_EQ(b.ItemRecord.PluPrice, 1.25);
             EXPECT_DOUBLE_EQ(b.ItemRecord.PluQuantity, 2);
             EXPECT_EQ(b.ItemRecord.PluTable, 7);
         }},
        {"<PASTVOID><PLUCODE>P</PLUCODE></PASTVOID>", Request::PastVoid,
         [](const SharedBlock& b) { EXPECT_STREQ(b.ItemRecord.PluCode, "P"); EXPECT_EQ(b.ItemRecord.PluTable, 0); }},
        {"<OPEN_TICKET><INVOICE>12</INVOICE><CREDIT_NOTE>NC-1</CREDIT_NOTE></OPEN_TICKET>", Request::OpenTicket,
         [](const SharedBlock& b) {
             EXPECT_EQ(b.OpenTicket.Invoice, 12);
             EXPECT_EQ(b.OpenTicket.IssueType, 0);
             EXPECT_STREQ(b.OpenTicket.CreditNote, "NC-1");
         }},
        {"<SELLITEM><DESCRIPTION>Caffè</DESCRIPTION><PRICE>1,50</PRICE><QUANTITY>3</QUANTITY><DEPARTMENT>2</DEPARTMENT></SELLITEM>",
         Request::SellArticle,
         [](const SharedBlock& b) {
             EXPECT_STREQ(b.ItemRecord.PluCode, "0");
             EXPECT_STREQ(b.ItemRecord.PluDescription, "Caff\xE8");  // in the ANSI code page
             // A decimal comma is read like a point: "1,50" here and "1.25" in the refund row both
             // parse.
             EXPECT_DOUBLE_EQ(b.ItemRecord.PluPrice, 1.5);
             EXPECT_EQ(b.ItemRecord.PluDepartment, 2);
         }},
        {"<SELLITEM><PRICE>1</PRICE></SELLITEM><SELLITEM><PRICE>4</PRICE></SELLITEM>", 0, {}},  // no document element
        {"<X><SELLITEM><PRICE>1</PRICE></SELLITEM><SELLITEM><PRICE>4</PRICE></SELLITEM></X>", Request::SellArticle,
         [](const SharedBlock& b) { EXPECT_DOUBLE_EQ(b.ItemRecord.PluPrice, 4); }},  // the later value counts
        {"<SELLITEM><PRICE>1</PRICE><DISCOUNT><AMOUNT>0,5</AMOUNT><TYPE>0</TYPE></DISCOUNT></SELLITEM>",
         Request::ApplyDiscount,  // <DISCOUNT> comes first in the search order
         [](const SharedBlock& b) { EXPECT_DOUBLE_EQ(b.DiscountAmount, 0.5); }},
        {"<DISCOUNT><AMOUNT>1.5</AMOUNT><TYPE>1</TYPE><DESCRIPTION>Sconto</DESCRIPTION><SBT>1</SBT><QTY>2</QTY></DISCOUNT>",
         Request::ApplyDiscount,
         [](const SharedBlock& b) {
             EXPECT_EQ(b.DiscountType, 1);
             EXPECT_STREQ(b.Text, "Sconto");
             EXPECT_EQ(b.DiscountSubtotal, 1);
             EXPECT_EQ(b.DiscountQuantity, 2);
         }},
        {"<CLOSE_TICKET><AMOUNT>10,20</AMOUNT><PAYMENTDESCRIPTION>Contanti</PAYMENTDESCRIPTION><PAYMENTTYPE>1</PAYMENTTYPE></CLOSE_TICKET>",
         Request::CloseTicket,
         [](const SharedBlock& b) {
             EXPECT_DOUBLE_EQ(b.CloseTicket.Amount, 10.2);
             EXPECT_STREQ(b.CloseTicket.PaymentDescription, "Contanti");
             EXPECT_EQ(b.CloseTicket.PaymentType, 1);
             EXPECT_EQ(b.CloseTicket.IssueType, 0);
         }},
        {"<OPEN_TABLE><WAITER>4</WAITER><TABLE>12</TABLE></OPEN_TABLE>", Request::OpenTable,
         [](const SharedBlock& b) { EXPECT_EQ(b.WaiterNumber, 4); EXPECT_EQ(b.TableNumber, 12); }},
        {"<CLOSE_TABLE>", Request::OpenTable,
         [](const SharedBlock& b) { EXPECT_EQ(b.WaiterNumber, 0); EXPECT_EQ(b.TableNumber, 0); }},
        {"<CHANGE_TABLE><FROM>1</FROM><TO>2</TO></CHANGE_TABLE>", Request::ChangeTable,
         [](const SharedBlock& b) { EXPECT_EQ(b.TableFrom, 1); EXPECT_EQ(b.TableTo, 2); }},
        {"<SELLITEM/>", 0, {}},  // no "<SELLITEM>" in the text
        {"<UNKNOWN></UNKNOWN>", 0, {}},
    };
    for (const Case& c : cases) {
        // Adds the command text to any failure message, since all rows share the same assertions.
        SCOPED_TRACE(c.text);
        server->clearReceived();
        std::int32_t job = -1;
        // The literals are taken as UTF-8, which matters for the accented letter in the "Caffè"
        // row.
        const int r = ctl->Write(1, 2, QString::fromUtf8(c.text), &job);
        const auto got = sent();
        if (c.code == 0) {
            EXPECT_EQ(r, 1);
            EXPECT_TRUE(got.empty());
            continue;
        }
        EXPECT_EQ(r, 0);
        // Fatal on purpose: got[0] is read next, and would be out of range if nothing had been
        // sent.
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].code, c.code);
        EXPECT_EQ(got[0].ecrId, 1);
        // The job number handed to the caller is the counter that the request itself carried.
        EXPECT_EQ(job, got[0].jobCounter);
        if (c.check) c.check(got[0].block);
    }
    // The server's own answer is handed back.
    server->setResult(Request::SellArticle, 42);
    EXPECT_EQ(write(2, "<SELLITEM></SELLITEM>"), 42);
}

// Covers a ticket from header to drawer, then the empty, malformed and unwrapped inputs.
TEST_F(CommandText, TicketFileRunsItsEntriesInOrder) {
    const QString body =
        "<HEADERLINE><MESSAGE1>Benvenuti</MESSAGE1><MODE2>1</MODE2><MESSAGE3>Tavolo 4</MESSAGE3></HEADERLINE>"
        "<INVOICE>300</INVOICE>"
        "<SELLITEM><PLUCODE>A</PLUCODE><DESCRIPTION>Acqua</DESCRIPTION><DEPARTMENT>1</DEPARTMENT><PRICE>1,00</PRICE>"
        "<QUANTITY>2</QUANTITY><ITEMLINE><MESSAGE1>fresca</MESSAGE1></ITEMLINE>"
        "<DISCOUNT><AMOUNT>0,20</AMOUNT><TYPE>0</TYPE><ITEMLINE><MESSAGE1>promo</MESSAGE1></ITEMLINE></DISCOUNT></SELLITEM>"
        "<SELLITEM><PLUCODE>B</PLUCODE><DISCOUNT><AMOUNT>1</AMOUNT></DISCOUNT></SELLITEM>"
        "<REFUND><PLUCODE>R</PLUCODE></REFUND>"
        "<OPEN_TICKET><INVOICE>5</INVOICE></OPEN_TICKET>"
        "<X><SELLITEM><PLUCODE>nested</PLUCODE></SELLITEM></X>"
        "<PRINTLINE></PRINTLINE>"
        "<CLOSE_TICKET><AMOUNT>1,80</AMOUNT><ISSUE_TYPE></ISSUE_TYPE></CLOSE_TICKET>"
        "<OPEN_DRAWER/>";
    ASSERT_EQ(write(3, ticket(body)), 0);
    const auto got = sent();
    std::vector<int> codes;
    for (auto& r : got) codes.push_back(r.code);
    using namespace Request;
    // Item lines precede what they belong to: "fresca" prints before sale A and "promo" before its
    // discount. Sale B's discount has no TYPE and sends nothing, and neither do REFUND,
    // OPEN_TICKET or the unknown X. The ticket is opened by the INVOICE entry instead.
    EXPECT_EQ(codes, (std::vector<int>{PrintLine, PrintLine, OpenTicket, PrintLine, SellArticle, PrintLine,
                                       ApplyDiscount, SellArticle, PrintLine, CloseTicket, OpenCashDrawer}));
    EXPECT_STREQ(got[0].block.Text, "Benvenuti");
    EXPECT_STREQ(got[1].block.Text, "Tavolo 4");
    // MODE2 pairs with MESSAGE2, which is absent, so it neither prints a line nor carries over to
    // MESSAGE3.
    EXPECT_EQ(got[1].block.PrintMode, 0);
    EXPECT_EQ(got[2].block.OpenTicket.Invoice, 300);
    // 300 - 256 = 44, while the Invoice field keeps the full 300.
    EXPECT_EQ(got[2].block.OpenTicket.IssueType, 44);  // the low byte of the number
    EXPECT_STREQ(got[4].block.ItemRecord.PluDescription, "Acqua");
    EXPECT_STREQ(got[7].block.ItemRecord.PluDescription, "");  // a ticket sale has no defaults
    EXPECT_STREQ(got[7].block.ItemRecord.PluCode, "B");        // the nested sale was ignored
    EXPECT_STREQ(got[8].block.Text, "");                       // an empty print line is sent
    EXPECT_EQ(got[9].block.CloseTicket.IssueType, 0);

    server->clearReceived();
    // A ticket without entries succeeds and sends nothing.
    EXPECT_EQ(write(3, ticket("")), 0);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(write(3, ticket("<SELLITEM>")), 1);  // not loadable
    EXPECT_EQ(write(3, folder + "/ticket.xml"), 1);  // no wrapper
    EXPECT_TRUE(sent().empty());
}

TEST_F(CommandText, TicketStopsAtTheFirstFailure) {
    // The third header line fails: nothing after it goes out.
    server->failAfter(Request::PrintLine, 2, 5);
    EXPECT_EQ(write(3, ticket("<HEADERLINE><MESSAGE1>a</MESSAGE1><MESSAGE2>b</MESSAGE2><MESSAGE3>c</MESSAGE3>"
                              "<MESSAGE4>d</MESSAGE4></HEADERLINE><OPEN_DRAWER/>")),
              3);
    // The failing request is listed too, because the server records it before the ticket stops;
    // "d" and the drawer are missing.
    EXPECT_EQ(sentCodes(), (std::vector<int>{Request::PrintLine, Request::PrintLine, Request::PrintLine}));

    // A failed item line ends the lines, but the sale and its discount still go out; then the ticket stops.
    server->clearReceived();
    server->failAfter(Request::PrintLine, 0, 5);
    EXPECT_EQ(write(3, ticket("<SELLITEM><PLUCODE>A</PLUCODE><ITEMLINE><MESSAGE1>x</MESSAGE1><MESSAGE2>y</MESSAGE2></ITEMLINE>"
                              "<DISCOUNT><AMOUNT>1</AMOUNT><TYPE>0</TYPE></DISCOUNT></SELLITEM><OPEN_DRAWER/>")),
              3);
    // One PrintLine only: "y" is dropped after "x" fails, and the drawer stays shut.
    EXPECT_EQ(sentCodes(), (std::vector<int>{Request::PrintLine, Request::SellArticle, Request::ApplyDiscount}));

    // A refused sale takes no discount and stops the ticket at once.
    server->clearReceived();
    server->failAfter(Request::SellArticle, 0, 5);
    // This item has no ITEMLINE, so the print failure set up above plays no part in the result.
    EXPECT_EQ(write(3, ticket("<SELLITEM><PLUCODE>A</PLUCODE><DISCOUNT><AMOUNT>1</AMOUNT><TYPE>0</TYPE></DISCOUNT>"
                              "</SELLITEM><OPEN_DRAWER/>")),
              3);
    EXPECT_EQ(sentCodes(), (std::vector<int>{Request::SellArticle}));
}
