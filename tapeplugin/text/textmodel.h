#pragma once
// The tape text: an ordered array of character records ending in the end mark (code 0), a font
// table the records name by number, and a caret index. It writes and reads itself as the text
// section of the tape label file and of the undo and editor snapshots.
#include <QByteArray>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tapeplugin/text/charformat.h"

class QPainter;
class QPaintDevice;

namespace tape {

class TStream;

constexpr uint16_t kObjectChar = 0xFFFF;
enum CharMask : int32_t { MaskSelected = 1, MaskZeroWidthBreak = 2, MaskVertical = 4 };
enum DrawEffect : int { EffectShadow = 1, EffectOutline = 2, EffectPrinted = 4 };

class CCharRec {
public:
    CCharRec() = default;
    virtual ~CCharRec() = default;

    virtual uint16_t code() const { return Char; }
    virtual uint8_t byteCode() const { return uint8_t(code() & 0xFF); }
    virtual QByteArray className() const { return {}; }
    // Tabs and objects compute their metrics here; a text character answers true and is measured
    // by the layout.
    virtual bool measure(QPaintDevice* device) { return true; }
    virtual bool draw(QPainter& painter, int x, int y, uint32_t textColor, uint32_t backColor, const QRect* clip,
                      int effects) { return true; }
    // The 18 layout words, from Story ID to the last word.
    virtual void write(TStream& s, int major, int minor) const;
    virtual void read(TStream& s, int major, int minor);

    uint16_t Char = kObjectChar;
    int32_t FontID = -1;
    int32_t StoryID = -1;
    int32_t LineIndx = 0;
    int32_t Mask = 0;
    int32_t CaretCY = 0;
    float CaretAngle = 0, FontHeight = 0, WidthAdv = 0, WidthA = 0, WidthC = 0, InterChar = 0, WidthAvr = 0,
          Ascent = 0, Descent = 0, InternalLeading = 0, PosX = 0, PosY = 0, BaselineY = 0;
    uint32_t LastWord = 0;
};

// A text character: stored as its code and font alone, except in the editor's own snapshot.
class CCharRecChar : public CCharRec {
public:
    explicit CCharRecChar(uint16_t c) { Char = c; }
    QByteArray className() const override { return QByteArrayLiteral("CCharRecChar"); }
    void write(TStream& s, int major, int minor) const override;
    void read(TStream& s, int major, int minor) override;
};

class CCharRecTab : public CCharRecChar {
public:
    CCharRecTab() : CCharRecChar(9) {}
    QByteArray className() const override { return QByteArrayLiteral("CCharRecTab"); }
    bool measure(QPaintDevice* device) override;
    bool draw(QPainter&, int, int, uint32_t, uint32_t, const QRect*, int) override { return true; }

    int startX = 0;   // twips from the line's left edge, set by the layout
    int width = 0;    // twips, the result of measuring
    int tabKind = 0;  // 0 left, 1 right, 2 centre, 3 decimal
    std::function<int(int startX)> tabPosition;  // the layout's tab stop for a start position
    int indexInText = -1;
};

// Creates an object record of a class named in a stream ("CCharRecBarcode", "CCharRecPicture");
// null for a name it does not know.
using ObjectRecordFactory = std::function<std::unique_ptr<CCharRec>(const QByteArray& className)>;

enum CharClass : int { ClassWord = 0, ClassWhite = 1, ClassBreak = 2, ClassPunct = 4, ClassObject = 8 };

struct CodeRange {
    int lowest = 0, highest = 0;
    bool tallCapital = false;
};
// Whether a byte is a tall accented capital in the code page (1250, 1251, others).
bool isTallCapital(int code, int codePage = 1252);

class CMRichEditCP {
public:
    CMRichEditCP();
    virtual ~CMRichEditCP();
    CMRichEditCP(const CMRichEditCP&) = delete;
    CMRichEditCP& operator=(const CMRichEditCP&) = delete;

    int32_t FindOrAddFont(const _CharFormat& format, bool addReference);
    void ReleaseFont(int32_t fontId);
    const _CharFormat* FontFormat(int32_t fontId) const;
    _FontRec* FontEntry(int32_t fontId);

    int InsertChar(int index, const _CharFormat& format, uint16_t code);
    int InsertRecord(int index, const _CharFormat& format, std::unique_ptr<CCharRec> record);
    // The stream reader's insertion: an existing font number is taken without a new reference.
    int InsertRecordByFont(int index, int32_t fontId, std::unique_ptr<CCharRec> record);
    int DeleteAt(int index);  // 0 for the end mark or an index outside the text
    // Destroys every record and font entry, then appends the end mark.
    void Clear();

    int count() const { return int(chars_.size()); }
    CCharRec* CharAt(int index) const;
    const _CharFormat* FormatAt(int index) const;
    // The first selected record after `after` (-1: from the start); -1 when none.
    int NextSelected(int after = -1) const;
    CodeRange codeRange(int codePage = 1252) const;
    bool IsLineStart(int index) const;
    int charClass(int index) const;
    void RepairReferences();
    int UsedFontCount() const;
    const std::vector<std::unique_ptr<_FontRec>>& fonts() const { return fonts_; }

    int caret() const { return caret_; }
    void setCaret(int index);  // outside 0..count-1 leaves the caret
    // The end mark takes the font of the character before it, without a reference; true when
    // its font changed.
    bool borrowEndMarkFont();
    _CharFormat typingFormat = _CharFormat::empty();
    uint32_t changeFlags = 0;  // bit 0 measure again, bit 1 sizes reduced to fit
    bool verticalText = false;
    _CharFormat defaultFormat = _CharFormat::empty();

    // The text section: versions 1.0 and 1.2 (and the snapshot form, major 0) written and read;
    // 1.1 read. A damaged section throws EStreamError; counts above the bytes left are refused.
    void Write(TStream& s, int major, int minor);
    void Read(TStream& s, int major, int minor, const ObjectRecordFactory& objects);

    void DumpFonts() const;
    void DumpChars() const;

protected:
    std::vector<std::unique_ptr<CCharRec>> chars_;
    std::vector<std::unique_ptr<_FontRec>> fonts_;
    int caret_ = 0;

private:
    void readCurrent(TStream& s, int major, int minor, const ObjectRecordFactory& objects);
    void readVersion11(TStream& s, const ObjectRecordFactory& objects);
    void ensureEndMark();
    bool reading_ = false;
};

}  // namespace tape
