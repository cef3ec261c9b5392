#include <gtest/gtest.h>

#include "qtprinters.h"

#include "tapeplugin/objects/barcoderecord.h"
#include "tapeplugin/stream/streams.h"
#include "tapeplugin/text/rtfparser.h"
#include "tapeplugin/text/rtfwriter.h"
#include "tapeplugin/text/textmodel.h"
#include "tapeplugin/text/editormessages.h"
#include "tapeplugin/text/undomanager.h"

#include <set>

using namespace tape;

namespace {

void type(CMRichEditCP& m, const QByteArray& text, const _CharFormat& f) {
    for (const char c : text) m.InsertChar(m.count() - 1, f, uchar(c));
}

QByteArray textOf(const CMRichEditCP& m) {
    QByteArray out;
    for (int i = 0; i + 1 < m.count(); ++i) out += char(m.CharAt(i)->Char & 0xFF);
    return out;
}

const _CharFormat kArial10Bold = _CharFormat::make("Arial", 200, StyleBold);

}  // namespace

TEST(TapeTextModel, EndMarkFontsAndReferencesKeepTheirInvariants) {
    CMRichEditCP m;
    ASSERT_EQ(m.count(), 1);
    EXPECT_EQ(m.CharAt(0)->Char, 0);
    EXPECT_EQ(m.caret(), 0);
    EXPECT_EQ(m.DeleteAt(0), 0);  // the end mark stays
    EXPECT_EQ(m.count(), 1);

    _CharFormat red = kArial10Bold;
    red.Color = 0x0000FF;
    m.InsertChar(0, kArial10Bold, 'a');
    m.InsertChar(1, red, 'b');  // differs only in colour: a second entry
    const int32_t first = m.CharAt(0)->FontID, second = m.CharAt(1)->FontID;
    EXPECT_NE(first, second);
    EXPECT_EQ(m.CharAt(0)->FontHeight, 200.0f);

    m.setCaret(5);  // outside the text: the caret stays
    EXPECT_EQ(m.caret(), 0);

    ASSERT_EQ(m.DeleteAt(1), 1);
    EXPECT_EQ(m.FontEntry(second)->RefCount, 0);  // kept in the table ...
    TMemoryStream s;
    m.Write(s, 1, 2);
    s.SetPosition(0);
    CMRichEditCP back;
    back.Read(s, 1, 2, nullptr);
    EXPECT_EQ(back.FontFormat(second), nullptr);  // ... but left out of the stream
    EXPECT_EQ(textOf(back), "a");
    EXPECT_EQ(*back.FormatAt(0), kArial10Bold);
}

TEST(TapeTextModel, TallCapitalsFollowTheCodePage) {
    struct Case {
        int code, codePage;
        bool tall;
    };
    const Case cases[] = {{201, 1251, true}, {216, 1252, false}, {217, 1252, true}, {216, 1250, true},
                          {217, 1250, true}, {65, 1252, false}};
    for (const Case& c : cases) EXPECT_EQ(isTallCapital(c.code, c.codePage), c.tall) << c.code << " " << c.codePage;
}

TEST(TapeTextModel, DamagedTextSectionsThrowAndKeepTheEndMark) {
    CMRichEditCP m;
    type(m, "hello", kArial10Bold);
    TMemoryStream s;
    m.Write(s, 1, 2);
    const QByteArray whole = s.bytes();
    // cut inside the characters, and a character count far above the bytes left
    QByteArray huge = whole;
    const int countAt = int(whole.size()) - 6 * 6 - 4;  // the count before the six records
    huge[countAt] = char(0xFF);
    huge[countAt + 1] = char(0xFF);
    huge[countAt + 2] = char(0xFF);
    huge[countAt + 3] = 0x0F;
    for (const QByteArray& bytes : {whole.left(whole.size() - 3), huge}) {
        TMemoryBufferStream in(bytes.constData(), int32_t(bytes.size()));
        CMRichEditCP back;
        EXPECT_THROW(back.Read(in, 1, 2, nullptr), EStreamError);
        ASSERT_GE(back.count(), 1);
        EXPECT_EQ(back.CharAt(back.count() - 1)->Char, 0);
    }
}

TEST(TapeRtf, WriterEmitsTheFixedSubset) {
    struct Case {
        QByteArray text;
        _CharFormat format;
        QByteArray expected;  // found in the output
    };
    _CharFormat plain = _CharFormat::make("Arial", 230);
    const Case cases[] = {
        {"abc", kArial10Bold, "\\viewkind4\\uc1\\pard\\b\\f1\\fs20 abc}"},
        {"x", plain, "\\f1\\fs22 x"},  // 11.5 points
        {"\xe9", plain, "\\'e9"},
        {"\"\"", plain, "\\ldblquote \\rdblquote "},
        {"a\\{}", plain, "a\\\\\\{\\}"},
        {"\t\r", plain, "\\tab \\par "},
    };
    for (const Case& c : cases) {
        CMRichEditCP m;
        type(m, c.text, c.format);
        CRTFExport w;
        QByteArray rtf;
        const int n = w.RtfOfRange(m, 0, -1, &rtf);
        EXPECT_EQ(n, rtf.size());
        EXPECT_TRUE(rtf.endsWith(QByteArray("}\0\0", 3))) << rtf.constData();
        EXPECT_TRUE(rtf.contains(c.expected)) << rtf.constData();
        EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f1\\fcharset1\\fnil\\fprq0 Arial;}}"))
            << rtf.constData();
    }
}

// An object in the range is the byte 30; a range that runs to the end mark writes no byte for it.
TEST(TapeRtf, WriterWritesAnObjectAsByte30AndNoByteForTheEndMark) {
    CMRichEditCP m;
    type(m, "a", kArial10Bold);
    m.InsertRecord(m.count() - 1, kArial10Bold, std::make_unique<CCharRecBarcode>());
    type(m, "b", kArial10Bold);
    const auto body = [&m](int first, int last) {
        CRTFExport w;
        QByteArray rtf;
        w.RtfOfRange(m, first, last, &rtf);
        return rtf.mid(rtf.indexOf("\\pard") + 5);
    };
    EXPECT_EQ(body(0, 2), QByteArray("\\b\\f1\\fs20 a\x1e" "b}\0\0", 17));
    EXPECT_EQ(body(1, 1), QByteArray("\\b\\f1\\fs20 \x1e}\0\0", 15));
    EXPECT_EQ(body(0, m.count() + 5), body(0, 2));  // beyond the text: to the end mark, which adds nothing
    EXPECT_EQ(body(0, -1), body(0, 2));
}

TEST(TapeRtf, ParserReadsCharactersAndRefusesBrokenText) {
    struct Case {
        QByteArray rtf;
        int error;
        QByteArray text;
    };
    const Case cases[] = {
        {"{\\rtf1 ab\\'e9}", 0, "ab\xe9"},
        {"{\\rtf1 a\\'eg}", 4, ""},
        {"{\\rtf1 \\'e\r\n9}", 0, "\xe9"},  // a line break inside the escape is skipped
        {"{a}}", 1, ""},
        {"{{a}", 3, ""},
        {"{\\colortbl;\\red0;}{\\*\\unknownword x}{\\pict 0102}z", 0, "z"},
        {"\\line\\plain q", 0, "q"},
        {"{a}\\", 0, "a\n"},  // a backslash at the end forms the empty word
        {"\\bin3 abcd", 0, "abcd"},
        {"\\bin0 {a}", 0, "a"},  // a run of no bytes: the brace opens a group
    };
    for (const Case& c : cases) {
        CRTFParser p;
        EXPECT_EQ(p.Parse(c.rtf), c.error == 0) << c.rtf.constData();
        EXPECT_EQ(p.error(), c.error) << c.rtf.constData();
        if (c.error == 0) EXPECT_EQ(textOf(p), c.text) << c.rtf.constData();
    }
}

TEST(TapeRtf, PropertiesReachTheCharacters) {
    CRTFParser p;
    ASSERT_TRUE(p.Parse("{\\fonttbl{\\f3\\fswiss\\fcharset0 Verdana;}}\\f3\\fs21\\ulw a b\\ulnone\\i\\strike c"));
    ASSERT_EQ(textOf(p), "a bc");
    const _CharFormat& a = *p.FormatAt(0);
    EXPECT_EQ(a.name(), "Verdana");
    EXPECT_EQ(a.SizeReq, 200.0f);  // odd half points dropped
    EXPECT_EQ(a.PitchFamily, 0x20);
    EXPECT_TRUE(a.Style & StyleUnderline);
    EXPECT_FALSE(p.FormatAt(1)->Style & StyleUnderline);  // ulw leaves the space
    EXPECT_EQ(p.FormatAt(3)->Style & (StyleItalic | StyleStrikeOut | StyleUnderline), StyleItalic | StyleStrikeOut);

    // a Unicode escape is the underline word: its parameter's low byte is the underline byte, and
    // the replacement character after it is an ordinary one
    CRTFParser u;
    ASSERT_TRUE(u.Parse("\\u8364?\\u257 y"));
    ASSERT_EQ(textOf(u), "?y");
    EXPECT_FALSE(u.FormatAt(0)->Style & StyleUnderline);  // 8364 leaves 0x7C: neither 1 nor 2
    EXPECT_TRUE(u.FormatAt(1)->Style & StyleUnderline);   // 257 leaves 1
}

// A parameter of 19 digits overflowed the parser's number; it is held at the bound of an int, so
// a font numbered beyond it is the font that the bound names.
TEST(TapeRtf, LongParametersStayAtTheBound) {
    for (const char* number : {"9999999999999999999", "2147483648", "9223372036854775807"}) {
        CRTFParser p;
        const QByteArray rtf = QByteArray("{\\fonttbl{\\f") + number + " Verdana;}}\\f2147483647 a";
        ASSERT_TRUE(p.Parse(rtf)) << number;
        ASSERT_EQ(textOf(p), "a") << number;
        EXPECT_EQ(p.FormatAt(0)->name(), "Verdana") << number;
    }
    CRTFParser p;
    EXPECT_FALSE(p.Parse("\\fs12345678901234567890 a"));  // 20 digits: a word too long, as before
}

// Numbers of any size give sizes a text can take: a huge or negative font size is held at the
// largest size (1638 points) or none, never a size whose twips overflow.
TEST(TapeRtf, FontSizesStayWithinTheirRange) {
    struct Case { const char* size; float twips; };
    for (const Case c : {Case{"2147483647", 1638 * 20}, Case{"9999999999999999999", 1638 * 20}, Case{"3277", 1638 * 20},
                         Case{"-2147483647", 0}, Case{"48", 24 * 20}}) {
        CRTFParser p;
        ASSERT_TRUE(p.Parse(QByteArray("\\fs") + c.size + " a")) << c.size;
        ASSERT_EQ(textOf(p), "a") << c.size;
        EXPECT_EQ(p.FormatAt(0)->SizeReq, c.twips) << c.size;
    }
}

TEST(TapeRtf, WriterOutputReadsBackTheSameText) {
    CMRichEditCP m;
    type(m, "Tape \"x\"", _CharFormat::make("Courier New", 240, StyleBold | StyleItalic));
    type(m, "\tZ\xe8", _CharFormat::make("Arial", 200, StyleUnderline | StyleStrikeOut | StyleShadow));
    CRTFExport w;
    QByteArray rtf;
    w.RtfOfRange(m, 0, -1, &rtf);
    CRTFParser p;
    ASSERT_TRUE(p.Parse(rtf)) << p.error();
    ASSERT_EQ(textOf(p), textOf(m));
    for (int i = 0; i + 1 < m.count(); ++i) {
        const _CharFormat& a = *m.FormatAt(i);
        const _CharFormat& b = *p.FormatAt(i);
        EXPECT_EQ(a.name(), b.name());
        EXPECT_EQ(a.SizeReq, b.SizeReq);
        EXPECT_EQ(a.Style & 0x0F, b.Style);  // outline and shadow are not carried
    }
}

namespace {

// A text editor double: its snapshot is the text itself.
struct TextRestorer : IUndoRestorer {
    CMRichEditCP model;
    _CharFormat f = _CharFormat::make("Arial", 200);
    QByteArray snapshot() {
        TMemoryStream s;
        model.Write(s, 1, 2);
        return s.bytes();
    }
    void TakeCurrentState(CUndoManager& m) override { m.Add(snapshot(), QStringLiteral("redo")); }
    void Restore(const _UndoAction& e) override {
        TMemoryBufferStream s(e.data.constData(), int32_t(e.data.size()));
        model.Read(s, 1, 2, nullptr);
    }
};

}  // namespace

TEST(TapeUndo, StepsRedoAndBranchDiscard) {
    TextRestorer ed;
    CUndoManager undo(&ed, 20);
    undo.SetLimit(32);
    UndoGrouping grouping(undo, [&] { return ed.snapshot(); });
    const auto typeKey = [&](char c) {
        grouping.ContentChanging(nextChangeSequence(), 0x80000001u);
        type(ed.model, QByteArray(1, c), ed.f);
        grouping.ContentChanged();
    };
    const auto word = [&](const QByteArray& w) {
        grouping.AfterUndoOrRedo();  // a new step
        for (const char c : w) typeKey(c);
    };
    word("ab");
    word(" ");
    word("cd");
    EXPECT_EQ(textOf(ed.model), "ab cd");
    undo.Undo();
    EXPECT_EQ(textOf(ed.model), "ab ");
    undo.Undo();
    EXPECT_EQ(textOf(ed.model), "ab");
    undo.Undo();
    EXPECT_EQ(textOf(ed.model), "");
    EXPECT_FALSE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(textOf(ed.model), "");

    undo.Redo();
    EXPECT_EQ(textOf(ed.model), "ab");
    undo.Undo();
    undo.Redo();
    undo.Redo();
    undo.Redo();
    EXPECT_EQ(textOf(ed.model), "ab cd");
    EXPECT_FALSE(undo.CanRedo());

    // undo twice, then change: the undone states go and no entry is added for the state before
    undo.Undo();
    undo.Undo();
    const int before = undo.count();
    word("X");
    EXPECT_FALSE(undo.CanRedo());
    EXPECT_LT(undo.count(), before);
    undo.Undo();
    EXPECT_EQ(textOf(ed.model), "ab");
}

TEST(TapeUndo, LimitKeepsThirtyThreeEntriesAndRejectedKeysLeaveNone) {
    TextRestorer ed;
    CUndoManager undo(&ed, 20);
    undo.SetLimit(32);
    UndoGrouping grouping(undo, [&] { return ed.snapshot(); });
    for (int i = 0; i < 40; ++i) {
        grouping.ContentChanging(nextChangeSequence(), 0x04);  // formatting: each its own step
        type(ed.model, "x", ed.f);
        grouping.ContentChanged();
    }
    EXPECT_EQ(undo.count(), 33);  // the limit and one
    int undos = 0;
    while (undo.CanUndo()) {
        undo.Undo();
        ++undos;
    }
    EXPECT_EQ(undos, 32);
    EXPECT_EQ(undo.count(), 33);
    EXPECT_EQ(textOf(ed.model), QByteArray(8, 'x'));

    undo.Clear();
    grouping.ContentChanging(nextChangeSequence(), 0x01);
    EXPECT_TRUE(grouping.ContentChangeCancel(1));  // rejected: the message is shown
    grouping.ContentChanged();
    EXPECT_EQ(undo.count(), 0);
}

TEST(TapeUndo, DeletionAndTypingJoinOneStep) {
    struct Case {
        uint32_t first, second;
        int entries;
    };
    const Case cases[] = {
        {0x02, 0x01, 1},              // typing after a deletion by key joins it
        {0x200000, 0x01, 1},          // and after a change of several characters
        {0x80000001u, 0x80000001u, 1},
        {0x01, 0x04, 2},
        {0x08, 0x01, 2},
    };
    for (const Case& c : cases) {
        TextRestorer ed;
        CUndoManager undo(&ed, 32);
        UndoGrouping grouping(undo, [&] { return ed.snapshot(); });
        for (const uint32_t d : {c.first, c.second}) {
            grouping.ContentChanging(nextChangeSequence(), d);
            type(ed.model, "x", ed.f);
            grouping.ContentChanged();
        }
        EXPECT_EQ(undo.count(), c.entries) << std::hex << c.first << " " << c.second;
    }
    EXPECT_EQ(UndoGrouping::undoText(0x08 | 0x10), "inserting");
    EXPECT_EQ(UndoGrouping::undoText(0x04), "formating");
}

// A label file numbers its fonts from 1: the text takes the file's fonts, not the default entry
// of an empty model, and a re-save writes each font number once.
TEST(TapeTextModel, FontsNumberedFromOneReadAsTheFileSays) {
    const _CharFormat arial12Bold = _CharFormat::make("Arial", 240, StyleBold);
    TMemoryStream s;
    s.WriteInt32(0);  // caret
    arial12Bold.write(s);
    s.WriteInt32(1);
    s.WriteInt32(1);  // Font ID
    s.WriteInt32(2);  // references
    arial12Bold.write(s);
    s.WriteInt32(2);
    for (const uint16_t code : {uint16_t('a'), uint16_t(0)}) {
        s.WriteInt16(int16_t(code));
        s.WriteInt32(1);
        CCharRecChar(code).write(s, 1, 2);
    }
    s.SetPosition(0);
    CMRichEditCP m;
    m.Read(s, 1, 2, nullptr);
    ASSERT_EQ(textOf(m), "a");
    EXPECT_EQ(m.FormatAt(0)->name(), "Arial");
    EXPECT_EQ(m.FormatAt(0)->SizeReq, 240.0f);
    EXPECT_EQ(m.FontFormat(1)->name(), "Arial");

    TMemoryStream again;
    m.Write(again, 1, 2);
    again.SetPosition(0);
    again.ReadInt32();
    _CharFormat typing;
    typing.read(again, true);
    const int32_t fonts = again.ReadInt32();
    std::set<int32_t> ids;
    for (int32_t i = 0; i < fonts; ++i) {
        EXPECT_TRUE(ids.insert(again.ReadInt32()).second) << "Font ID written twice";
        again.ReadInt32();
        _CharFormat f;
        f.read(again, true);
    }
    EXPECT_EQ(fonts, 1);
}

TEST(TapeTextModel, OlderSectionsAndSnapshotsRead) {
    // version 1.1: short formats, a table of face names, a kind per character
    TMemoryStream s;
    s.WriteInt32(1);  // caret
    const auto shortFormat = [&](int32_t number, int32_t size, int32_t style) {
        s.WriteInt32(number);
        s.WriteInt32(size);
        s.WriteInt32(style);
        s.WriteInt32(0);
        s.WriteInt16(0);
    };
    shortFormat(-1, 200, 0);
    s.WriteInt32(1);
    s.WriteInt32(5);
    s.WriteString("Tahoma");
    s.WriteInt32(4);
    const auto character = [&](uint16_t code, int16_t kind, int32_t font) {
        s.WriteInt16(int16_t(code));
        s.WriteInt16(kind);
        shortFormat(font, 240, StyleBold);
    };
    character('A', 0, 5);
    character('B', 1, 5);  // a text code with the picture kind: skipped
    character('C', 0, 9);  // a font number not in the table: no face
    character(0, 0, 5);
    s.SetPosition(0);
    CMRichEditCP m;
    m.Read(s, 1, 1, nullptr);
    ASSERT_EQ(textOf(m), "AC");
    EXPECT_EQ(m.FormatAt(0)->name(), "Tahoma");
    EXPECT_EQ(m.FormatAt(0)->SizeReq, 240.0f);
    EXPECT_EQ(m.FormatAt(1)->name(), "");
    EXPECT_EQ(m.caret(), 1);

    // the snapshot form: no caret or typing format, the layout words after each character
    CMRichEditCP laid;
    type(laid, "xy", kArial10Bold);
    laid.CharAt(1)->PosX = 321.5f;
    laid.setCaret(2);
    TMemoryStream snap;
    laid.Write(snap, 0, 0);
    snap.SetPosition(0);
    CMRichEditCP back;
    back.Read(snap, 0, 0, nullptr);
    EXPECT_EQ(textOf(back), "xy");
    EXPECT_EQ(back.CharAt(1)->PosX, 321.5f);
    EXPECT_EQ(back.caret(), 0);
    EXPECT_EQ(snap.GetPosition(), snap.GetSize());

    // an object of a class not known here is skipped without reading further
    TMemoryStream unknown;
    unknown.WriteInt32(0);
    _CharFormat::empty().write(unknown);
    unknown.WriteInt32(0);
    unknown.WriteInt32(2);
    unknown.WriteInt16(int16_t(0xFFFF));
    unknown.WriteInt32(1);
    unknown.WriteString("CCharRecSound");
    unknown.WriteInt16(0);
    unknown.WriteInt32(1);
    unknown.SetPosition(0);
    CMRichEditCP skipped;
    skipped.Read(unknown, 1, 2, nullptr);
    EXPECT_EQ(skipped.count(), 1);
}
