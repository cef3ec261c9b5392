/*
 * Turns XML command texts into requests to a cash register, sent over a ServerLink whose shared
 * block carries the parameters. A single command is recognised by its tag, its values are picked
 * out with defaults, and one request goes out, whose result is handed back to the caller. A ticket
 * file is first read whole into a list of entries, which are then carried out in file order until
 * one fails; an entry may take several requests. Items, discounts, printed lines and the opening
 * and closing of a ticket pass through the same helpers on both ways, so a change there reaches
 * both.
 */
#include "cashregistercontrol/commandtext.h"

#include "cashregistercontrol/plufile.h"
#include "cashregistercontrol/xmltagdocument.h"
#include "platform/textfile.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace zelmo {
namespace {

// Values picked out by key; the last text with a key wins.
class ValueReader : public XmlTagDocument {
public:
    // Keys and defaults are copied into byte arrays, so the pointers passed in need to live only
    // for this call. A default stays in place when the text reports no value for its key.
    ValueReader(std::initializer_list<std::pair<const char*, const char*>> keys) {
        for (const auto& [key, def] : keys) values_.emplace_back(key, def);
    }
    void OnNode() override {
        if (!IsText()) return;
        // Each key is tested, without stopping at a match, and only the end of the path counts:
        // DISCOUNT followed by AMOUNT matches however deep the pair is nested.
        for (auto& [key, value] : values_)
            if (PathEndsWith(key)) value = CurrentText();
    }
    // The lookup compares the characters of the key, not its address. The reference points into
    // the reader and must not outlive it. A key that was not given to the constructor yields an
    // empty text, not a default.
    const QByteArray& operator[](const char* key) const {
        for (const auto& [k, v] : values_)
            if (k == key) return v;
        static const QByteArray none;
        return none;
    }

private:
    std::vector<std::pair<QByteArray, QByteArray>> values_;
};

// Values stay text until a request is filled, so an empty member still shows that the ticket gave
// none; runEntry depends on this for the department. ExecuteCommandText fills the members by
// position, so their order must match its key list.
struct Article {
    QByteArray code, description, department, quantity, price, table;
};

void fillItem(SharedBlock& b, const Article& a, std::int32_t table) {
    // Starting from a blank record keeps values of an earlier item out of the fields not set
    // below.
    b.ItemRecord = PluRecord{};
    putText(b.ItemRecord.PluCode, a.code);
    putText(b.ItemRecord.PluDescription, a.description);
    b.ItemRecord.PluDepartment = LeadingInt(a.department);
    b.ItemRecord.PluPrice = ParseDecimalText(a.price);
    b.ItemRecord.PluQuantity = ParseDecimalText(a.quantity);
    b.ItemRecord.PluTable = table;
}

// Also filled by position in ExecuteCommandText. In a ticket, an empty amount or type means that a
// sold item has no discount.
struct Discount {
    QByteArray amount, type, description, subtotal, quantity;
};

void fillDiscount(SharedBlock& b, const Discount& d) {
    b.DiscountType = LeadingInt(d.type);
    putText(b.Text, d.description);
    b.DiscountSubtotal = LeadingInt(d.subtotal);
    b.DiscountAmount = ParseDecimalText(d.amount);
    // The discount's quantity goes as an integer, while an article's quantity is parsed as a
    // decimal.
    b.DiscountQuantity = LeadingInt(d.quantity);
}

int printLine(ServerLink& link, std::int32_t ecr, const QByteArray& message, const QByteArray& mode, std::int32_t* job) {
    return link.SendRequest(Request::PrintLine, ecr, [&](SharedBlock& b) {
        b.PrintMode = LeadingInt(mode);
        putText(b.Text, message);
    }, {}, job);
}

int closeTicket(ServerLink& link, std::int32_t ecr, const QByteArray& amount, const QByteArray& description,
                const QByteArray& paymentType, const QByteArray& issueType, std::int32_t* job) {
    return link.SendRequest(Request::CloseTicket, ecr, [&](SharedBlock& b) {
        b.CloseTicket = CloseTicketRecord{};
        b.CloseTicket.Amount = ParseDecimalText(amount);
        putText(b.CloseTicket.PaymentDescription, description);
        b.CloseTicket.PaymentType = LeadingInt(paymentType);
        b.CloseTicket.IssueType = LeadingInt(issueType);
    }, {}, job);
}

// The two numbers arrive already converted, because a ticket's INVOICE entry computes its issue
// type instead of reading one.
int openTicket(ServerLink& link, std::int32_t ecr, std::int32_t invoice, std::int32_t issueType,
               const QByteArray& creditNote, std::int32_t* job) {
    return link.SendRequest(Request::OpenTicket, ecr, [&](SharedBlock& b) {
        b.OpenTicket = OpenTicketRecord{};
        b.OpenTicket.Invoice = invoice;
        b.OpenTicket.IssueType = issueType;
        putText(b.OpenTicket.CreditNote, creditNote);
    }, {}, job);
}

// For requests that are complete with their code: no function is passed to fill the block.
int simple(ServerLink& link, int code, std::int32_t ecr, std::int32_t* job) { return link.SendRequest(code, ecr, {}, {}, job); }

// --- ticket file --------------------------------------------------------------------------------

enum class Kind { Close = 1, Sell = 2, Footer = 4, Header = 5, Refund = 7, Discount = 8, TicketVoid = 9, Void = 10,
                  Invoice = 11, PastVoid = 12, PrintLine = 13, Table = 14, TicketCopy = 15, OpenTicket = 16,
                  ChangeTable = 17, OpenDrawer = 18 };

struct Line {
    QByteArray message, mode;
};
using Lines = std::array<Line, 5>;

// One child of TICKET, with room for the values of every kind; the kind decides which members
// count. Header and footer entries keep their lines in itemLines. A refund's table is the one in
// its article, while the table member belongs to the opening and closing of tables.
struct Entry {
    Kind kind;
    Article article;
    Discount discount;
    Lines itemLines, discountLines;
    QByteArray message, mode;                  // print line
    QByteArray amount, paymentDescription, paymentType, issueType;  // close
    QByteArray invoice, waiter, table, from, to;
};

class TicketReader : public XmlTagDocument {
public:
    std::vector<Entry> entries;

    // An element directly under TICKET begins an entry, and the texts that follow go to the newest
    // entry until the next one begins. The kind limits which paths are looked for, so the order of
    // the elements in the file becomes the order of the requests.
    void OnNode() override {
        if (!IsText()) {
            if (PathEndsWith("<TICKET>")) startEntry();
            return;
        }
        // Text met before the first known entry has nowhere to go and is dropped.
        if (entries.empty()) return;
        Entry& e = entries.back();
        const QByteArray v = CurrentText();
        switch (e.kind) {
        case Kind::OpenTicket:
            // value() returns true on a match, so these chains stop at the first key that fits the
            // path.
            value("<TICKET><OPEN_TICKET><INVOICE>", e.invoice, v) || value("<TICKET><OPEN_TICKET><ISSUE_TYPE>", e.issueType, v);
            break;
        case Kind::Invoice: value("<TICKET><INVOICE>", e.invoice, v); break;
        case Kind::Header: lines("<TICKET><HEADERLINE>", e.itemLines, v); break;
        case Kind::Footer: lines("<TICKET><FOOTERLINE>", e.itemLines, v); break;
        case Kind::PrintLine: value("<PRINTLINE><MESSAGE>", e.message, v) || value("<PRINTLINE><MODE>", e.mode, v); break;
        case Kind::Table: value("<OPEN_TABLE><WAITER>", e.waiter, v) || value("<OPEN_TABLE><TABLE>", e.table, v); break;
        case Kind::ChangeTable: value("<CHANGE_TABLE><FROM>", e.from, v) || value("<CHANGE_TABLE><TO>", e.to, v); break;
        case Kind::Refund:
            article("<REFUND>", e.article, v) || value("<REFUND><TABLE>", e.article.table, v) ||
                lines("<REFUND><ITEMLINE>", e.itemLines, v);
            break;
        case Kind::PastVoid: article("<PASTVOID>", e.article, v) || lines("<PASTVOID><ITEMLINE>", e.itemLines, v); break;
        case Kind::Close:
            if (value("<CLOSE_TICKET><AMOUNT>", e.amount, v) || value("<CLOSE_TICKET><PAYMENTDESCRIPTION>", e.paymentDescription, v) ||
                value("<CLOSE_TICKET><PAYMENTTYPE>", e.paymentType, v))
                break;
            // An issue type present but empty is stored as 0.
            if (value("<CLOSE_TICKET><ISSUE_TYPE>", e.issueType, v) && e.issueType.isEmpty()) e.issueType = "0";
            break;
        case Kind::Sell:
            // The full prefixes keep the two descriptions apart: the article's path ends in
            // SELLITEM, DESCRIPTION and the discount's in SELLITEM, DISCOUNT, DESCRIPTION, so
            // neither can land in the other's field.
            article("<SELLITEM>", e.article, v) || discount("<SELLITEM><DISCOUNT>", e.discount, v) ||
                lines("<SELLITEM><DISCOUNT><ITEMLINE>", e.discountLines, v) || lines("<SELLITEM><ITEMLINE>", e.itemLines, v);
            break;
        case Kind::Discount:
            discount("<TICKET><DISCOUNT>", e.discount, v) || lines("<TICKET><DISCOUNT><ITEMLINE>", e.discountLines, v);
            break;
        default: break;
        }
    }

private:
    void startEntry() {
        static const std::map<QByteArray, Kind> kinds = {
            {"<CLOSE_TICKET>", Kind::Close}, {"<SELLITEM>", Kind::Sell}, {"<FOOTERLINE>", Kind::Footer},
            {"<HEADERLINE>", Kind::Header}, {"<REFUND>", Kind::Refund}, {"<DISCOUNT>", Kind::Discount},
            {"<TICKETVOID>", Kind::TicketVoid}, {"<VOID>", Kind::Void}, {"<INVOICE>", Kind::Invoice},
            {"<PASTVOID>", Kind::PastVoid}, {"<PRINTLINE>", Kind::PrintLine}, {"<OPEN_TABLE>", Kind::Table},
            {"<CLOSE_TABLE>", Kind::Table}, {"<TICKETCOPY>", Kind::TicketCopy}, {"<OPEN_TICKET>", Kind::OpenTicket},
            {"<CHANGE_TABLE>", Kind::ChangeTable}, {"<OPEN_DRAWER>", Kind::OpenDrawer}};
        const auto it = kinds.find(Tag());
        // An unknown element under TICKET adds no entry, and the rest of the ticket is still read.
        if (it == kinds.end()) return;
        Entry e{};
        e.kind = it->second;
        // Closing a table is sent as opening table 0 with waiter 0. The zeros stay, since the
        // reader takes table values only from paths that name OPEN_TABLE.
        if (IsTag("<CLOSE_TABLE>")) e.waiter = e.table = "0";
        // The table of a refund is optional in a ticket; without one, 0 is sent.
        if (e.kind == Kind::Refund) e.article.table = "0";
        entries.push_back(std::move(e));
    }
    bool article(const QByteArray& prefix, Article& a, const QByteArray& v) {
        return value(prefix + "<PLUCODE>", a.code, v) || value(prefix + "<DESCRIPTION>", a.description, v) ||
               value(prefix + "<DEPARTMENT>", a.department, v) || value(prefix + "<QUANTITY>", a.quantity, v) ||
               value(prefix + "<PRICE>", a.price, v);
    }
    bool discount(const QByteArray& prefix, Discount& d, const QByteArray& v) {
        return value(prefix + "<AMOUNT>", d.amount, v) || value(prefix + "<TYPE>", d.type, v) ||
               value(prefix + "<SBT>", d.subtotal, v) || value(prefix + "<QTY>", d.quantity, v) ||
               value(prefix + "<DESCRIPTION>", d.description, v);
    }
    // Lines are numbered from 1 in the file and from 0 in the array: MESSAGE3 and MODE3 both go to
    // l[2], in whichever order they come.
    bool lines(const QByteArray& prefix, Lines& l, const QByteArray& v) {
        for (int n = 1; n <= 5; ++n) {
            const QByteArray digit = QByteArray::number(n);
            if (value(prefix + "<MESSAGE" + digit + ">", l[static_cast<std::size_t>(n - 1)].message, v) ||
                value(prefix + "<MODE" + digit + ">", l[static_cast<std::size_t>(n - 1)].mode, v))
                return true;
        }
        return false;
    }
    // Stores the text only when the current path ends with the key; otherwise the field keeps what
    // it had, including the zeros set by startEntry.
    bool value(const QByteArray& key, QByteArray& field, const QByteArray& v) {
        if (!PathEndsWith(key)) return false;
        field = v;
        return true;
    }
};

// Prints the lines of a group that have a message; false at the first failed line.
bool printLines(ServerLink& link, std::int32_t ecr, const Lines& lines, std::int32_t* job) {
    // A line with a mode but no message is skipped, and a group with no messages counts as
    // printed.
    for (const Line& l : lines)
        if (!l.message.isEmpty() && printLine(link, ecr, l.message, l.mode, job) != Result::Done) return false;
    return true;
}

// Carries out one entry; false when the ticket must stop after it.
bool runEntry(ServerLink& link, std::int32_t ecr, const Entry& e, std::int32_t* job) {
    // Any result other than Done counts as a failure, and its code goes no further than this
    // function.
    const auto ok = [](int r) { return r == Result::Done; };
    switch (e.kind) {
    case Kind::Close: return ok(closeTicket(link, ecr, e.amount, e.paymentDescription, e.paymentType, e.issueType, job));
    case Kind::Sell: {
        // If these lines fail, the sale is still sent; good only remembers the failure, so that
        // the ticket stops after this entry.
        bool good = printLines(link, ecr, e.itemLines, job);
        // A sale the register refused takes no discount: the ticket stops here.
        if (!ok(link.SendRequest(Request::SellArticle, ecr, [&](SharedBlock& b) { fillItem(b, e.article, 0); }, {}, job)))
            return false;
        // A discount needs both an amount and a type; with either missing, its lines are not
        // printed either.
        if (!e.discount.amount.isEmpty() && !e.discount.type.isEmpty()) {
            // The &= operator always evaluates its right side, unlike &&, so the discount is sent
            // even after one of its lines failed.
            good &= printLines(link, ecr, e.discountLines, job);
            good &= ok(link.SendRequest(Request::ApplyDiscount, ecr, [&](SharedBlock& b) { fillDiscount(b, e.discount); }, {}, job));
        }
        return good;
    }
    case Kind::Footer:
    case Kind::Header: return printLines(link, ecr, e.itemLines, job);
    case Kind::Refund:
    case Kind::PastVoid: {
        // Without a department, nothing is sent, not even the item lines, and the ticket goes on
        // with its next entry.
        if (e.article.department.isEmpty()) return true;
        bool good = printLines(link, ecr, e.itemLines, job);
        const bool refund = e.kind == Kind::Refund;
        good &= ok(link.SendRequest(refund ? Request::Refund : Request::PastVoid, ecr, [&](SharedBlock& b) {
            // A table number goes only with a refund; a past void is sent with table 0.
            fillItem(b, e.article, refund ? LeadingInt(e.article.table) : 0);
        }, {}, job));
        return good;
    }
    case Kind::Discount: {
        bool good = printLines(link, ecr, e.discountLines, job);
        good &= ok(link.SendRequest(Request::ApplyDiscount, ecr, [&](SharedBlock& b) { fillDiscount(b, e.discount); }, {}, job));
        return good;
    }
    case Kind::TicketVoid: return ok(simple(link, Request::TicketVoid, ecr, job));
    case Kind::Void: return ok(simple(link, Request::Void, ecr, job));
    case Kind::TicketCopy: return ok(simple(link, Request::TicketCopy, ecr, job));
    case Kind::OpenDrawer: return ok(simple(link, Request::OpenCashDrawer, ecr, job));
    case Kind::Invoice: {
        if (e.invoice.isEmpty()) return true;
        const std::int32_t n = LeadingInt(e.invoice);
        // The issue type is the low byte of the invoice number: 5 gives 5, and 258 gives 2. The
        // credit note is left empty.
        return ok(openTicket(link, ecr, n, n & 0xFF, {}, job));
    }
    case Kind::PrintLine: return ok(printLine(link, ecr, e.message, e.mode, job));
    case Kind::Table:
        return ok(link.SendRequest(Request::OpenTable, ecr, [&](SharedBlock& b) {
            b.WaiterNumber = LeadingInt(e.waiter);
            b.TableNumber = LeadingInt(e.table);
        }, {}, job));
    case Kind::OpenTicket:
        // Both values are required; when one is empty, the entry is passed over and the ticket
        // goes on.
        if (e.invoice.isEmpty() || e.issueType.isEmpty()) return true;
        return ok(openTicket(link, ecr, LeadingInt(e.invoice), LeadingInt(e.issueType), {}, job));
    case Kind::ChangeTable:
        return ok(link.SendRequest(Request::ChangeTable, ecr, [&](SharedBlock& b) {
            b.TableFrom = LeadingInt(e.from);
            b.TableTo = LeadingInt(e.to);
        }, {}, job));
    }
    return true;
}

}  // namespace

// Sends at most one request and returns the link's own result, so a caller sees the exact code
// here, whereas a ticket file reports only Failed.
int ExecuteCommandText(ServerLink& link, std::int32_t ecr, const QByteArray& text, std::int32_t* job) {
    static const char* const order[] = {"<PRINTLINE>", "<OPEN_DRAWER>", "<TICKETVOID>", "<TICKETCOPY>", "<REFUND>",
                                        "<VOID>", "<DISCOUNT>", "<PASTVOID>", "<OPEN_TICKET>", "<SELLITEM>",
                                        "<CLOSE_TICKET>", "<OPEN_TABLE>", "<CLOSE_TABLE>", "<CHANGE_TABLE>"};
    QByteArray command;
    // The order of the list decides, not the position in the text: a text holding both VOID and
    // SELLITEM is carried out as a void. The brackets belong to the searched tags, so VOID is not
    // found inside TICKETVOID.
    for (const char* tag : order)
        if (text.contains(tag)) {
            command = tag;
            break;
        }
    if (command.isEmpty()) return Result::NotSupported;

    // These four commands carry no values, so the text is not parsed and need not be well formed
    // beyond its tag.
    if (command == "<OPEN_DRAWER>") return simple(link, Request::OpenCashDrawer, ecr, job);
    if (command == "<TICKETVOID>") return simple(link, Request::TicketVoid, ecr, job);
    if (command == "<TICKETCOPY>") return simple(link, Request::TicketCopy, ecr, job);
    if (command == "<VOID>") return simple(link, Request::Void, ecr, job);
    if (command == "<CLOSE_TABLE>")
        return link.SendRequest(Request::OpenTable, ecr, [](SharedBlock& b) { b.WaiterNumber = b.TableNumber = 0; }, {}, job);

    if (command == "<PRINTLINE>") {
        // A command without a message prints the default, a single 0, while a line without a
        // message in a ticket group is skipped.
        ValueReader r{{"<PRINTLINE><MESSAGE>", "0"}, {"<PRINTLINE><MODE>", ""}};
        if (!r.LoadText(text)) return Result::NotSupported;
        return printLine(link, ecr, r["<PRINTLINE><MESSAGE>"], r["<PRINTLINE><MODE>"], job);
    }
    if (command == "<OPEN_TICKET>") {
        ValueReader r{{"<OPEN_TICKET><INVOICE>", "0"}, {"<OPEN_TICKET><ISSUE_TYPE>", "0"}, {"<OPEN_TICKET><CREDIT_NOTE>", ""}};
        if (!r.LoadText(text)) return Result::NotSupported;
        return openTicket(link, ecr, LeadingInt(r["<OPEN_TICKET><INVOICE>"]), LeadingInt(r["<OPEN_TICKET><ISSUE_TYPE>"]),
                          r["<OPEN_TICKET><CREDIT_NOTE>"], job);
    }
    if (command == "<CLOSE_TICKET>") {
        ValueReader r{{"<CLOSE_TICKET><AMOUNT>", ""}, {"<CLOSE_TICKET><PAYMENTDESCRIPTION>", ""},
                      {"<CLOSE_TICKET><PAYMENTTYPE>", ""}, {"<CLOSE_TICKET><ISSUE_TYPE>", "0"}};
        if (!r.LoadText(text)) return Result::NotSupported;
        return closeTicket(link, ecr, r["<CLOSE_TICKET><AMOUNT>"], r["<CLOSE_TICKET><PAYMENTDESCRIPTION>"],
                           r["<CLOSE_TICKET><PAYMENTTYPE>"], r["<CLOSE_TICKET><ISSUE_TYPE>"], job);
    }
    if (command == "<SELLITEM>" || command == "<PASTVOID>" || command == "<REFUND>") {
        const QByteArray el = command;
        // The keys are built at run time from the command's tag and must stay alive for the
        // lookups below. They stand in the order of Article's members.
        const QByteArray k[] = {el + "<PLUCODE>", el + "<DESCRIPTION>", el + "<DEPARTMENT>", el + "<QUANTITY>",
                                el + "<PRICE>", el + "<TABLE>"};
        // The table is looked up for all three commands, but only a refund passes it on.
        ValueReader r{{k[0].constData(), "0"}, {k[1].constData(), "0"}, {k[2].constData(), "0"},
                      {k[3].constData(), "0"}, {k[4].constData(), "0"}, {k[5].constData(), "0"}};
        if (!r.LoadText(text)) return Result::NotSupported;
        const Article a{r[k[0].constData()], r[k[1].constData()], r[k[2].constData()], r[k[3].constData()],
                        r[k[4].constData()], r[k[5].constData()]};
        const bool refund = command == "<REFUND>";
        const int code = refund ? Request::Refund : command == "<PASTVOID>" ? Request::PastVoid : Request::SellArticle;
        return link.SendRequest(code, ecr, [&](SharedBlock& b) { fillItem(b, a, refund ? LeadingInt(a.table) : 0); }, {}, job);
    }
    if (command == "<DISCOUNT>") {
        ValueReader r{{"<DISCOUNT><AMOUNT>", ""}, {"<DISCOUNT><TYPE>", ""}, {"<DISCOUNT><DESCRIPTION>", ""},
                      {"<DISCOUNT><SBT>", "0"}, {"<DISCOUNT><QTY>", "0"}};
        if (!r.LoadText(text)) return Result::NotSupported;
        // Positional as well: amount, type, description, subtotal, quantity.
        const Discount d{r["<DISCOUNT><AMOUNT>"], r["<DISCOUNT><TYPE>"], r["<DISCOUNT><DESCRIPTION>"],
                         r["<DISCOUNT><SBT>"], r["<DISCOUNT><QTY>"]};
        return link.SendRequest(Request::ApplyDiscount, ecr, [&](SharedBlock& b) { fillDiscount(b, d); }, {}, job);
    }
    if (command == "<OPEN_TABLE>") {
        ValueReader r{{"<OPEN_TABLE><WAITER>", "0"}, {"<OPEN_TABLE><TABLE>", "0"}};
        if (!r.LoadText(text)) return Result::NotSupported;
        return link.SendRequest(Request::OpenTable, ecr, [&](SharedBlock& b) {
            b.WaiterNumber = LeadingInt(r["<OPEN_TABLE><WAITER>"]);
            b.TableNumber = LeadingInt(r["<OPEN_TABLE><TABLE>"]);
        }, {}, job);
    }
    // <CHANGE_TABLE>
    ValueReader r{{"<CHANGE_TABLE><FROM>", "0"}, {"<CHANGE_TABLE><TO>", "0"}};
    // An unreadable text sends nothing, even though its tag was recognised.
    if (!r.LoadText(text)) return Result::NotSupported;
    return link.SendRequest(Request::ChangeTable, ecr, [&](SharedBlock& b) {
        b.TableFrom = LeadingInt(r["<CHANGE_TABLE><FROM>"]);
        b.TableTo = LeadingInt(r["<CHANGE_TABLE><TO>"]);
    }, {}, job);
}

// The text names a file, and the requests come from that file. Returns Failed at the first entry
// that fails; requests already sent are not taken back here. A file with no known entries sends
// nothing and returns Done.
int ExecuteTicketFile(ServerLink& link, std::int32_t ecr, const QByteArray& text, std::int32_t* job) {
    static const QByteArray open = "<TICKET_FILE>", close = "</TICKET_FILE>";
    if (!text.contains(open) || text.size() < open.size() + close.size()) return Result::NotSupported;
    // The path is cut out by the lengths of the two tags, 13 and 14 characters, not by their
    // positions, so the text must begin and end exactly with them. With 35 characters in all, the
    // path is the 8 that start at index 13.
    const QByteArray path = text.mid(open.size(), text.size() - open.size() - close.size());
    TicketReader reader;
    // The path's bytes are read as Windows-1252. The whole file is parsed before the first
    // request, so one that can't be loaded leaves the register untouched.
    if (!reader.LoadFile(platform::decode1252(path))) return Result::NotSupported;
    for (const Entry& e : reader.entries)
        if (!runEntry(link, ecr, e, job)) return Result::Failed;
    return Result::Done;
}

// Gives the print flag as the text found, without checking it. Data that can't be parsed and data
// without the flag both give 0, so a caller can't tell them apart.
QByteArray ReportPrintFlag(const QByteArray& data, bool zeroSet) {
    const char* key = zeroSet ? "<ZEROSET><PRINT>" : "<REPORT><PRINT>";
    ValueReader r{{key, "0"}};
    if (!r.LoadText(data)) return "0";
    // Returned by value, since the reader that holds the text ends with this function.
    return r[key];
}

}  // namespace zelmo
