/*
 * Pins down how XML is read through node callbacks and written tag by tag, which exact bytes the
 * PLU, status and configuration records turn into, and how numbers are read out of text. The
 * reading tests override OnNode, which LoadText calls as it walks the document, and collect there
 * what the node answers about its tag, path and text. The writing tests compare whole strings, so
 * order counts: a child begun later stands in front of its earlier siblings, and the expected
 * record texts therefore run backwards. One test feeds a written status text back through a
 * reader.
 */
#include "cashregistercontrol/plufile.h"
#include "cashregistercontrol/xmltagdocument.h"
#include "cashregistercontrol/zelmoctrl.h"

#include <gtest/gtest.h>

using namespace zelmo;

namespace {

// Records every node the walk shows.
class Recorder : public XmlTagDocument {
public:
    QList<QByteArray> seen;
    // The path holds the ancestors only, not the node itself: B inside A is noted as "<B> @<A>
    // =y", and the root has an empty path.
    void OnNode() override { seen << Tag() + " @" + Path() + " =" + CurrentText(); }
};

}  // namespace

TEST(XmlTagDocument, WalksWithTagsPathsAndTexts) {
    struct Case {
        const char* text;
        QList<QByteArray> seen;
    };
    // An element answers its first text run, even behind a comment: "one" for A in the third case,
    // while "two" shows up only as a text node. Comments and CDATA sections are shown with an
    // empty text; attributes and whitespace between tags are not shown at all.
    const Case cases[] = {
        {"<A>x<B>y</B></A>", {"<A> @ =x", "<#TEXT#> @<A> =x", "<B> @<A> =y", "<#TEXT#> @<A><B> =y"}},
        {"<A><!--note-->v<![CDATA[c]]></A>",
         {"<A> @ =v", "<#comment> @<A> =", "<#TEXT#> @<A> =v", "<#cdata-section> @<A> ="}},
        {"<A>one<!--c-->two</A>", {"<A> @ =one", "<#TEXT#> @<A> =one", "<#comment> @<A> =", "<#TEXT#> @<A> =two"}},
        {"<A a=\"1\">\n  <B/>\n</A>", {"<A> @ =", "<B> @<A> ="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Recorder r;
        ASSERT_TRUE(r.LoadText(c.text));
        EXPECT_EQ(r.seen, c.seen);
    }
    // One recorder serves all the failing loads, so the empty list at the end also proves that the
    // mismatched "<A><B></A>" is refused before a single node is shown.
    Recorder r;
    EXPECT_FALSE(r.LoadText(""));
    EXPECT_FALSE(r.LoadText("<A><B></A>"));
    EXPECT_FALSE(r.LoadFile("/nonexistent/file.xml"));
    EXPECT_TRUE(r.seen.isEmpty());
}

TEST(XmlTagDocument, PathEndsWithOnlyAtTheFirstOccurrence) {
    struct Probe : XmlTagDocument {
        QList<bool> answers;
        QByteArray key;
        void OnNode() override {
            // Each case below has one text node, so exactly one answer is expected.
            if (IsText()) answers << PathEndsWith(key);
        }
    };
    struct Case {
        const char* text;
        const char* key;
        bool ends;
    };
    // The first occurrence of the key must be the one that ends the path. For "<B><A><B>" and the
    // key "<B>" the first match is at the start, so the answer is false although the path does end
    // that way.
    const Case cases[] = {
        {"<T><S><P>1</P></S></T>", "<S><P>", true},
        {"<T><S><P>1</P></S></T>", "<P>", true},
        {"<T><S><P>1</P></S></T>", "<S>", false},
        {"<B><A><B>1</B></A></B>", "<B>", false},
        {"<A><B><A><B>1</B></A></B></A>", "<A><B>", false},
        {"<s><p>1</p></s>", "<S><P>", false},  // case counts
    };
    for (const Case& c : cases) {
        Probe p;
        p.key = c.key;
        ASSERT_TRUE(p.LoadText(c.text));
        EXPECT_EQ(p.answers, QList<bool>{c.ends}) << c.text << " " << c.key;
    }
}

TEST(XmlTagDocument, WriterPutsEachChildFirst) {
    XmlTagDocument w;
    w.ResetDocument();
    w.BeginElement("R");
    for (const char* n : {"a", "b", "c"}) {
        w.BeginElement(n);
        w.SetText(QByteArray(n) + "&<");
        w.EndElement();
    }
    // The children are closed by now, so this goes to R, and the text lands behind them.
    w.SetText("first");
    w.SetText("second");  // replaces
    EXPECT_EQ(w.GetXmlText(), "<R><c>c&amp;&lt;</c><b>b&amp;&lt;</b><a>a&amp;&lt;</a>second</R>");
    XmlTagDocument empty;
    // No element has been begun here, so there is nothing to take the text.
    EXPECT_FALSE(empty.SetText("x"));

    // A value from the device server with control characters still gives a text a reader loads.
    StatusRecord s{};
    // XML 1.0 allows neither control character. Both are dropped rather than replaced: the space
    // in the expected "ECR pronto" is the text's own.
    std::strcpy(s.HelloText, "ECR\x01 pronto\x1b");
    struct Hello : XmlTagDocument {
        QByteArray hello;
        void OnNode() override {
            if (IsText() && PathEndsWith("<STATUS><HELLO>")) hello = CurrentText();
        }
    } reader;
    ASSERT_TRUE(reader.LoadText(MakeStatusText(s)));
    EXPECT_EQ(reader.hello, "ECR pronto");
}

TEST(ZelmoTexts, ExactSerialisation) {
    PluRecord r{};
    std::strcpy(r.PluCode, "A1");
    // The byte above 127 must come out unchanged, as one byte.
    std::strcpy(r.PluDescription, "Caff\xE8");
    r.PluPrice = 12.5;
    r.PluDepartment = 3;
    r.PluDiscount = -1;
    r.PluQuantity = 1;
    EXPECT_EQ(MakePluText(r), "<PLU><QUANTITY>1.000000</QUANTITY><DISCOUNT>-1</DISCOUNT><DEPARTMENT>3</DEPARTMENT>"
                              "<PRICE>12.500000</PRICE><DESCRIPTION>Caff\xE8</DESCRIPTION><PLUCODE>A1</PLUCODE></PLU>");

    StatusRecord s{};
    std::strcpy(s.HelloText, "ciao");
    // The first, the last and one middle word are set, so a name list shifted by one place would
    // show.
    s.words[0] = 1;
    s.words[21] = -2;
    s.words[11] = 7;  // BUSY
    EXPECT_EQ(MakeStatusText(s),
              "<STATUS><EJDISCONNECTED>-2</EJDISCONNECTED><WRONGOPERATION>0</WRONGOPERATION>"
              "<PRINTERERROR>0</PRINTERERROR><HWFAULT>0</HWFAULT><GENERICERROR>0</GENERICERROR>"
              "<FMEMORYFULL>0</FMEMORYFULL><FMEMORYNEARFULL>0</FMEMORYNEARFULL><MEMORYRESET>0</MEMORYRESET>"
              "<PAPEROUT>0</PAPEROUT><OPERATORCODEINPUT>0</OPERATORCODEINPUT><BUSY>7</BUSY><PAYMENT>0</PAYMENT>"
              "<POWERDOWNRESUME>0</POWERDOWNRESUME><EUROFISCALIZED>0</EUROFISCALIZED><FISCALIZED>0</FISCALIZED>"
              "<REMOTE>0</REMOTE><KEYLOCKED>0</KEYLOCKED><RECONNECTED>0</RECONNECTED><KEYINPUT>0</KEYINPUT>"
              "<NFTICKETOPEN>0</NFTICKETOPEN><TICKETOPEN>0</TICKETOPEN><OPERATING>1</OPERATING>"
              "<HELLO>ciao</HELLO></STATUS>");

    EcrConfigRecord table[kMaxRegisters]{};
    // A port of -1 marks an unused slot; only the two slots filled below appear in the text.
    for (auto& rec : table) rec.ComPort = -1;
    table[0] = EcrConfigRecord{1, 9600, 0, "M1", 1, 7, {}, 5, {}};
    table[1] = EcrConfigRecord{2, 19200, 1, "M2", 0, 8, {}, 6, {}};
    std::memset(table[1].Model, 'X', sizeof table[1].Model);  // no terminating zero: read within the field
    EXPECT_EQ(MakeConfigText(table),
              "<SYS_CONFIGURATION><IDECR>8</IDECR><MODEL>" + QByteArray(32, 'X') +
                  "</MODEL><TYPE>0</TYPE><COM>2</COM><BAUDRATE>19200</BAUDRATE><RS485>1</RS485><ADDRESS>6</ADDRESS>"
                  "<IDECR>7</IDECR><MODEL>M1</MODEL><TYPE>1</TYPE><COM>1</COM><BAUDRATE>9600</BAUDRATE><RS485>0</RS485>"
                  "<ADDRESS>5</ADDRESS></SYS_CONFIGURATION>");
}

TEST(ZelmoTexts, NumbersReadAsTheControlReadsThem) {
    struct Case {
        const char* text;
        double decimal;
        std::int32_t integer;
    };
    // Comma and point both separate decimals, leading blanks are skipped and trailing letters end
    // the number. The integer reading stops at the "e" of "1e3" and gives 1 where the decimal one
    // gives 1000, and it clamps 99999999999 to the largest 32-bit value.
    const Case cases[] = {{"12,50", 12.5, 12}, {"12.50", 12.5, 12}, {" -3.25x", -3.25, -3}, {"", 0, 0},
                          {"abc", 0, 0},       {"+7", 7, 7},        {"1e3", 1000, 1},      {"99999999999", 99999999999.0, 2147483647}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ParseDecimalText(c.text), c.decimal) << c.text;
        EXPECT_EQ(LeadingInt(c.text), c.integer) << c.text;
    }
}
