/*
 * Tests the article table from its files to its use by the server. Open fills the table from
 * ZelmoPlu.bin or from a named list file, the Read services 101 to 105 query and change it, and
 * changes are saved for the next Open. A position in the file is a slot in the table, so the tests
 * check slot numbers as well as contents. Requests from the server are answered from the table or,
 * once the host has asked for them, by its event sink. The last test fixes the file format to the
 * byte.
 */
#include "zelmofixture.h"

#include <QFile>

using namespace zelmo;
using namespace zelmo::test;

namespace {

// Starts from a zeroed record and uses the code as the description too, so that a found article is
// easy to tell from an empty one. The code has to fit the record's text field, since strcpy does
// not check.
PluRecord article(const char* code, double price = 1) {
    PluRecord r{};
    std::strcpy(r.PluCode, code);
    std::strcpy(r.PluDescription, code);
    r.PluPrice = price;
    return r;
}

void writePluFile(const QString& folder, const std::vector<PluRecord>& records, bool endRecord = true) {
    QFile f(folder + "/ZelmoPlu.bin");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const PluRecord& r : records) f.write(reinterpret_cast<const char*>(&r), sizeof r);
    // The end is marked by a record with a reserved code. Leaving it out tests a file that simply
    // stops.
    if (endRecord) {
        PluRecord end{};
        std::strcpy(end.PluCode, "@!*");
        f.write(reinterpret_cast<const char*>(&end), sizeof end);
    }
}

QString pluText(const char* code, const char* price = "1", const char* extra = "") {
    return QString("<PLU><PLUCODE>%1</PLUCODE><PRICE>%2</PRICE>%3</PLU>").arg(code, price, extra);
}

class Plu : public ZelmoSite {};

}  // namespace

TEST_F(Plu, ArticlesRoundTripThroughTheReadServices) {
    writePluFile(folder, {article("A"), article("B")});
    Control ctl;
    ASSERT_EQ(ctl->Open(""), 0);
    // Slots follow the order of the file: A is 0 and B is 1.
    EXPECT_EQ(ctl->pluTable().slotOf("B"), 1);

    QString data = pluText("C", "1,50", "<DEPARTMENT>4</DEPARTMENT><DISCOUNT>2</DISCOUNT>");
    ASSERT_EQ(ctl->Read(1, 102, data), 0);
    EXPECT_EQ(ctl->pluTable().slotOf("C"), 2);
    data = pluText("C");
    // The query text carries a price of 1, but the reply replaces it with the stored 1.5. A
    // missing description was stored as "0".
    ASSERT_EQ(ctl->Read(1, 101, data), 0);
    EXPECT_EQ(data, "<PLU><QUANTITY>0.000000</QUANTITY><DISCOUNT>2</DISCOUNT><DEPARTMENT>4</DEPARTMENT>"
                    "<PRICE>1.500000</PRICE><DESCRIPTION>0</DESCRIPTION><PLUCODE>C</PLUCODE></PLU>");

    struct Case {
        int service;
        QString input;
        int result;
    };
    // The rows run in order on one table. Adding a known code gives 8, an unknown code gives 6 for
    // query, delete and change, and unusable text gives 1. The last three rows succeed: the price
    // of A becomes 9, B is deleted, and D is added and gets slot 1, which B left free.
    const Case cases[] = {
        {102, pluText("C"), 8},      {101, pluText("Z"), 6},          {103, pluText("Z"), 6},
        {104, pluText("Z"), 6},      {101, "<PLU><PLUCODE>", 1},      {105, "<PLU_LIST>x</PLU_LIST>", 1},
        {104, pluText("A", "9"), 0}, {103, pluText("B"), 0},          {102, pluText("D"), 0},
    };
    for (const Case& c : cases) {
        // Read can write its answer into the text, so it gets a copy and the row stays intact for
        // the failure message.
        QString d = c.input;
        EXPECT_EQ(ctl->Read(1, c.service, d), c.result) << c.service << " " << c.input.toStdString();
    }
    EXPECT_EQ(ctl->pluTable().slotOf("D"), 1);  // took the freed slot
    EXPECT_DOUBLE_EQ(ctl->pluTable().FindPlu("A")->PluPrice, 9);

    ASSERT_EQ(ctl->Close(), 0);
    Control again;
    ASSERT_EQ(again->Open(""), 0);  // saved and read back
    for (const char* code : {"A", "C", "D"}) EXPECT_NE(again->pluTable().FindPlu(code), nullptr) << code;
    EXPECT_EQ(again->pluTable().FindPlu("B"), nullptr);
}

TEST_F(Plu, ListFilesLoadOrLeaveTheTableAsItWas) {
    writePluFile(folder, {article("KEEP")});
    QFile list(folder + "/list.xml");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // One price has a comma and the other a point, to show how the list reader differs from
    // service 102, which takes 1,50 as 1.5.
    list.write("<PLU_LIST><PLU><PLUCODE>L1</PLUCODE><PRICE>12,50</PRICE><DISCOUNT>5</DISCOUNT></PLU>"
               "<PLU><PLUCODE>L2</PLUCODE><PRICE>2.5</PRICE><DEPARTMENT>3</DEPARTMENT></PLU></PLU_LIST>");
    list.close();
    Control ctl;
    ASSERT_EQ(ctl->Open(""), 0);
    QString data = "<PLU_FILE>" + folder + "/missing.xml</PLU_FILE>";
    EXPECT_EQ(ctl->Read(1, 105, data), 3);
    EXPECT_NE(ctl->pluTable().FindPlu("KEEP"), nullptr);  // back from ZelmoPlu.bin

    data = "<PLU_FILE>" + folder + "/list.xml</PLU_FILE>";
    // A list that loads replaces the whole table, so KEEP is gone afterwards.
    ASSERT_EQ(ctl->Read(1, 105, data), 0);
    EXPECT_EQ(ctl->pluTable().FindPlu("KEEP"), nullptr);
    EXPECT_DOUBLE_EQ(ctl->pluTable().FindPlu("L1")->PluPrice, 12);  // a list reads only a point
    // The 5 in the list is not taken over, while the department of L2 below is.
    EXPECT_EQ(ctl->pluTable().FindPlu("L1")->PluDiscount, 0);
    EXPECT_EQ(ctl->pluTable().FindPlu("L2")->PluDepartment, 3);
    EXPECT_EQ(ctl->PluFileName(), folder + "/list.xml");
    ASSERT_EQ(ctl->Close(), 0);

    // Open loads the list named by PluFileName.
    Control fromList;
    // Has to be set before Open, which is when the source of the articles is chosen.
    fromList->SetPluFileName(folder + "/list.xml");
    ASSERT_EQ(fromList->Open(""), 0);
    EXPECT_NE(fromList->pluTable().FindPlu("L2"), nullptr);
}

// A list of 60,000 articles or more is refused whole; one short of that loads.
TEST_F(Plu, ListOfSixtyThousandArticlesIsRefused) {
    writePluFile(folder, {article("KEEP")});
    // The codes are the numbers from 0, so the code of an article is also the slot it should get.
    const auto writeList = [&](int records) {
        QFile list(folder + "/list.xml");
        ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray xml = "<PLU_LIST>";
        for (int i = 0; i < records; ++i) xml += "<PLU><PLUCODE>" + QByteArray::number(i) + "</PLUCODE></PLU>";
        list.write(xml + "</PLU_LIST>");
    };
    Control ctl;
    ASSERT_EQ(ctl->Open(""), 0);
    QString data = "<PLU_FILE>" + folder + "/list.xml</PLU_FILE>";
    writeList(60000);
    EXPECT_EQ(ctl->Read(1, 105, data), 3);
    EXPECT_NE(ctl->pluTable().FindPlu("KEEP"), nullptr);
    // Not even the first article of the refused list is left in the table.
    EXPECT_EQ(ctl->pluTable().FindPlu("0"), nullptr);
    writeList(59999);
    // Written anew because the previous Read may have changed the text.
    data = "<PLU_FILE>" + folder + "/list.xml</PLU_FILE>";
    EXPECT_EQ(ctl->Read(1, 105, data), 0);
    // With 59999 articles the last code is 59998, in the slot of the same number.
    EXPECT_EQ(ctl->pluTable().slotOf("59998"), 59998);
    EXPECT_EQ(ctl->pluTable().FindPlu("KEEP"), nullptr);
}

TEST(PluTable, FileEndsAtItsEndRecordAndAFailedSaveIsReported) {
    QTemporaryDir tmp;
    writePluFile(tmp.path(), {article("A"), article("A", 2), article("B")});
    PluTable t;
    t.setFolder(tmp.path());
    ASSERT_TRUE(t.LoadPluFile());
    EXPECT_EQ(t.slotOf("A"), 1);  // a repeated code maps to its later slot
    QByteArray text = MakePluText(article("C"));
    EXPECT_EQ(t.Add(text), 0);
    // The file filled slots 0 to 2, two of them with A. The first A can no longer be found by its
    // code, but its slot is not given out again, so C gets 3.
    EXPECT_EQ(t.slotOf("C"), 3);  // slot 0 stays taken

    writePluFile(tmp.path(), {article("X")}, false);  // no end record: the end of the file ends it
    ASSERT_TRUE(t.LoadPluFile());
    EXPECT_EQ(t.slotOf("X"), 0);
    // Loading starts from an empty table; C was added before and is not in the new file.
    EXPECT_EQ(t.slotOf("C"), -1);

    // A folder that does not exist makes both loading and saving fail.
    t.setFolder(tmp.path() + "/gone");
    EXPECT_FALSE(t.LoadPluFile());
    QByteArray more = MakePluText(article("Y"));
    EXPECT_EQ(t.Add(more), 3);  // not saved: said so, and the table keeps it
    EXPECT_NE(t.FindPlu("Y"), nullptr);
}

TEST_F(Plu, PluRequestsAreAnsweredFromTheTableOrByTheHost) {
    writePluFile(folder, {article("A", 3.5)});
    Control ctl;
    ASSERT_EQ(ctl->Open(""), 0);
    const std::int32_t pid = getpid();
    PluRecord item{};
    // Plays the server asking for one article and copies the answered record into item. The
    // control may have to ask the host, so the host's events run meanwhile.
    const auto request = [&](const char* code) {
        return whileHostRuns([&] {
            return server->sendService(pid, Service::PluRequest, 1,
                                       [code](SharedBlock& b) {
                                           b.ItemRecord = PluRecord{};
                                           std::strcpy(b.ItemRecord.PluCode, code);
                                           // A marker in a field that the answer must not touch.
                                           b.ItemRecord.PluTable = 9;
                                       },
                                       3000, [&item](const SharedBlock& b) { item = b.ItemRecord; });
        });
    };
    ASSERT_TRUE(request("A"));
    EXPECT_DOUBLE_EQ(item.PluPrice, 3.5);
    EXPECT_STREQ(item.PluDescription, "A");
    EXPECT_EQ(item.PluTable, 9);  // other fields stay
    ASSERT_TRUE(request("nope"));
    // An unknown article is still answered, with an empty description.
    EXPECT_STREQ(item.PluDescription, "");

    // Asked of the host through RequestEvent.
    struct Sink : platform::com::ComObject<platform::com::IDispatch> {
        QString seen;
        HRESULT QueryInterface(const QUuid& iid, void** out) override {
            return platform::com::queryInterface<platform::com::IDispatch>(this, iid, out);
        }
        HRESULT GetIDsOfNames(const QString&, DISPID*) override { return platform::com::E_NOTIMPL; }
        HRESULT Invoke(DISPID id, InvokeKind, std::vector<Variant>& args, Variant*) override {
            // The sink gets the control's other events too, and they are not the subject here.
            if (id != EventId::Request) return 0;
            seen = args[2].toString();
            // args[2] is the question and args[3] the answer. For codes other than H the answer is
            // left as it is, which counts as the host giving nothing.
            if (args[2].toString().contains("<PLUCODE>H</PLUCODE>"))
                args[3] = Variant("<PLU><PLUCODE>H</PLUCODE><PRICE>4,25</PRICE><DESCRIPTION>host</DESCRIPTION></PLU>");
            return 0;
        }
    };
    auto* sink = new Sink;
    ctl->Advise(sink);
    // Switching this on also tells the server, by a request and by the mark in the shared block
    // checked below.
    ctl->SetPluRequestEventEnable(true);
    EXPECT_TRUE(ctl->PluRequestEventEnable());
    EXPECT_EQ(server->received().back().code, Request::SetPluRequest);
    EXPECT_EQ(server->block()->PluRequestShared, 1);
    ASSERT_TRUE(request("H"));
    // The host's 4,25 is read with a comma as the decimal sign.
    EXPECT_DOUBLE_EQ(item.PluPrice, 4.25);
    EXPECT_STREQ(item.PluDescription, "host");
    EXPECT_TRUE(sink->seen.startsWith("<PLU><QUANTITY>"));
    ASSERT_TRUE(request("A"));  // the host gives nothing: the table is not asked
    EXPECT_STREQ(item.PluDescription, "");
    ASSERT_EQ(ctl->Close(), 0);
    EXPECT_EQ(server->block()->PluRequestShared, 0);  // given back on close
    // Given up after Close, when the control no longer fires events at it.
    sink->Release();
}

// The article file as the device server reads it: 304-byte little-endian records in slot order,
// texts cut to 127 characters and ended by a zero, the unused fields zero, then the end record.
TEST_F(Plu, TheArticleFileByteForByte) {
    // Writes just the end record, so the two articles added below get slots 0 and 1.
    writePluFile(folder, {});
    Control ctl;
    ASSERT_EQ(ctl->Open(""), 0);
    QString data = "<PLU><PLUCODE>PANE</PLUCODE><DESCRIPTION>" + QString(130, 'd') +
                   "</DESCRIPTION><PRICE>1,25</PRICE><DEPARTMENT>3</DEPARTMENT><DISCOUNT>-2</DISCOUNT>"
                   "<QUANTITY>0.5</QUANTITY></PLU>";
    ASSERT_EQ(ctl->Read(1, 102, data), 0);
    data = pluText("ACQUA", "0.9");
    ASSERT_EQ(ctl->Read(1, 102, data), 0);
    ASSERT_EQ(ctl->Close(), 0);

    // Copies the bytes as they lie in memory, which is little-endian only on a little-endian
    // machine.
    const auto le = [](auto v) { return QByteArray(reinterpret_cast<const char*>(&v), sizeof v); };
    // Gives 128 bytes for any length: 130 letters become 127 and one zero, and 5 letters are
    // followed by 123 zeros.
    const auto text = [](const QByteArray& t) { return t.left(127) + QByteArray(128 - qMin(127, int(t.size())), '\0'); };
    const auto record = [&](const QByteArray& code, const QByteArray& description, std::int32_t discount,
                            std::int32_t department, double price, double quantity) {
        // Two texts of 128, two numbers of 4, then price and quantity of 8 each with three unused
        // gaps of 8: 256 + 8 + 16 + 24 = 304 bytes.
        return text(code) + text(description) + le(discount) + le(department) + QByteArray(8, '\0') + le(price) +
               QByteArray(8, '\0') + le(quantity) + QByteArray(8, '\0');
    };
    QByteArray expected = record("PANE", QByteArray(130, 'd'), -2, 3, 1.25, 0.5) + record("ACQUA", "0", 0, 0, 0.9, 0);
    // The code takes 3 bytes and 301 zeros fill the end record up to 304.
    expected += QByteArray("@!*") + QByteArray(301, '\0');
    QFile f(folder + "/ZelmoPlu.bin");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared as hex so that a difference can be read in the failure text.
    EXPECT_EQ(f.readAll().toHex(), expected.toHex());
}
