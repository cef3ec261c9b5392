/*
 * Keeps the tape text as an ordered list of character records that refer by number to a
 * reference-counted font table. A record with code 0, the end mark, closes the list; it takes the
 * font of the record before it without counting as a user. Insertions and deletions keep the
 * counts and set changeFlags. Write stores the fonts before the characters that name them, and
 * Read picks one of two layouts by version, checking each count against the bytes left before it
 * loops.
 */
#include "tapeplugin/text/textmodel.h"

#include <QChar>
#include <algorithm>
#include <cctype>

#include "platform/textfile.h"
#include "tapeplugin/common/pluginlog.h"
#include "tapeplugin/stream/streams.h"

namespace tape {

namespace {

// The least bytes a font entry and a character record take in a stream, for refusing counts
// that the bytes left cannot hold.
constexpr int64_t kMinFontEntry = 4 + 4 + 18;
// Two bytes of code and four of font number; a plain character adds nothing more unless major is
// 0.
constexpr int64_t kMinCharRecord = 2 + 4;

// Throws before the caller starts to loop: with 100 bytes left, 20 records of 6 bytes need 120 and
// are refused. The product is taken in 64 bits so that a large count cannot wrap. A negative
// Remaining skips the size test.
void refuseCount(TStream& s, int32_t n, int64_t each) {
    if (n < 0) throw EStreamError{-1};
    const int64_t left = s.Remaining();
    if (left >= 0 && int64_t(n) * each > left) throw EStreamError{-1};
}

}  // namespace

// --- records -------------------------------------------------------------------------------

void CCharRec::write(TStream& s, int, int) const {
    // Field order is the stored format and must match read below. Code and font number are not
    // included, as CMRichEditCP::Write puts them in front.
    s.WriteInt32(StoryID);
    s.WriteInt32(LineIndx);
    s.WriteInt32(Mask);
    s.WriteInt32(CaretCY);
    for (const float f : {CaretAngle, FontHeight, WidthAdv, WidthA, WidthC, InterChar, WidthAvr, Ascent, Descent,
                          InternalLeading, PosX, PosY, BaselineY})
        s.WriteFloat(f);
    s.WriteInt32(int32_t(LastWord));
}

void CCharRec::read(TStream& s, int, int) {
    StoryID = s.ReadInt32();
    LineIndx = s.ReadInt32();
    Mask = s.ReadInt32();
    CaretCY = s.ReadInt32();
    for (float* f : {&CaretAngle, &FontHeight, &WidthAdv, &WidthA, &WidthC, &InterChar, &WidthAvr, &Ascent, &Descent,
                     &InternalLeading, &PosX, &PosY, &BaselineY})
        *f = s.ReadFloat();
    LastWord = uint32_t(s.ReadInt32());
}

void CCharRecChar::write(TStream& s, int major, int minor) const {
    // Plain characters store their measurements only in version 0; for other versions their body
    // is empty, and read must agree.
    if (major == 0) CCharRec::write(s, major, minor);
}

void CCharRecChar::read(TStream& s, int major, int minor) {
    if (major == 0) CCharRec::read(s, major, minor);
}

bool CCharRecTab::measure(QPaintDevice*) {
    // The stop comes from the tabPosition callback; without one the tab has no width. From startX
    // 100 to a stop at 150 the width is 50, and a stop behind the start gives 0.
    const int stop = tabPosition ? tabPosition(startX) : startX;
    width = std::max(0, stop - startX);
    WidthAdv = float(width);
    WidthA = WidthC = 0;
    return true;
}

// c is a code in the given code page. Pages other than 1250 and 1251 use the last list.
bool isTallCapital(int c, int codePage) {
    const auto in = [c](std::initializer_list<std::pair<int, int>> ranges) {
        for (const auto& [lo, hi] : ranges)
            if (c >= lo && c <= hi) return true;
        return false;
    };
    if (codePage == 1250)
        return in({{138, 138}, {140, 143}, {175, 175}, {192, 198}, {200, 201}, {203, 207}, {209, 214}, {216, 221}});
    if (codePage == 1251) return c == 168 || c == 201;
    return in({{138, 138}, {142, 142}, {159, 159}, {192, 197}, {200, 207}, {209, 214}, {217, 221}});
}

// --- the model -----------------------------------------------------------------------------

CMRichEditCP::CMRichEditCP() { Clear(); }

CMRichEditCP::~CMRichEditCP() = default;

// Equal formats share one entry. Passing false for addReference gives a number without counting a
// user, which is how the end mark gets its font.
int32_t CMRichEditCP::FindOrAddFont(const _CharFormat& format, bool addReference) {
    for (const auto& f : fonts_)
        if (f->Format == format) {
            if (addReference) ++f->RefCount;
            return f->FontID;
        }
    int32_t largest = 0;
    for (const auto& f : fonts_) largest = std::max(largest, f->FontID);
    auto entry = std::make_unique<_FontRec>();
    // Numbers read from a stream may have gaps, so the new one follows the largest rather than the
    // count: after 1 and 7 comes 8.
    entry->FontID = largest + 1;
    entry->RefCount = addReference ? 1 : 0;
    entry->Format = format;
    fonts_.push_back(std::move(entry));
    return largest + 1;
}

_FontRec* CMRichEditCP::FontEntry(int32_t fontId) {
    for (const auto& f : fonts_)
        if (f->FontID == fontId) return f.get();
    return nullptr;
}

void CMRichEditCP::ReleaseFont(int32_t fontId) {
    // An entry that drops to 0 stays in the table, since the end mark may still borrow its number
    // and a later equal format can use it again.
    if (_FontRec* f = FontEntry(fontId)) f->RefCount = std::max(0, f->RefCount - 1);
}

const _CharFormat* CMRichEditCP::FontFormat(int32_t fontId) const {
    for (const auto& f : fonts_)
        if (f->FontID == fontId) return &f->Format;
    return nullptr;
}

int CMRichEditCP::InsertChar(int index, const _CharFormat& format, uint16_t code) {
    std::unique_ptr<CCharRec> r;
    // Tabs need their own record class because their width depends on where they start.
    if (code == 9) r = std::make_unique<CCharRecTab>();
    else r = std::make_unique<CCharRecChar>(code);
    return InsertRecord(index, format, std::move(r));
}

// Takes ownership of the record and answers 0, dropping it, for a bad index. An index of count()
// appends behind the last record, which suits reading while there is no end mark yet; text added
// to a finished model goes in at count() - 1.
int CMRichEditCP::InsertRecord(int index, const _CharFormat& format, std::unique_ptr<CCharRec> record) {
    if (!record || index < 0 || index > count()) return 0;
    record->FontID = FindOrAddFont(format, true);
    record->FontHeight = format.SizeReq;
    if (verticalText) record->Mask |= MaskVertical;
    chars_.insert(chars_.begin() + index, std::move(record));
    changeFlags |= 1;
    // The insertion may have put a new record just before the end mark.
    borrowEndMarkFont();
    return 1;
}

// Used while reading: a known font gets no extra reference, because its count came from the stream
// too. An unknown number falls back to the default format, which is counted here. Unlike
// InsertRecord, this leaves the vertical mask alone.
int CMRichEditCP::InsertRecordByFont(int index, int32_t fontId, std::unique_ptr<CCharRec> record) {
    if (!record || index < 0 || index > count()) return 0;
    if (const _CharFormat* f = FontFormat(fontId)) {
        record->FontID = fontId;
        record->FontHeight = f->SizeReq;
    } else {
        record->FontID = FindOrAddFont(defaultFormat, true);
        record->FontHeight = defaultFormat.SizeReq;
    }
    chars_.insert(chars_.begin() + index, std::move(record));
    changeFlags |= 1;
    borrowEndMarkFont();
    return 1;
}

int CMRichEditCP::DeleteAt(int index) {
    if (index < 0 || index >= count() - 1) return 0;  // the end mark stays
    // Must come before the erase, which destroys the record that holds the font number.
    ReleaseFont(chars_[size_t(index)]->FontID);
    chars_.erase(chars_.begin() + index);
    // A caret on the end mark would otherwise point one past the shortened list.
    if (caret_ >= count()) caret_ = count() - 1;
    changeFlags |= 1;
    borrowEndMarkFont();
    return 1;
}

// Leaves an empty text, which is one end mark and not an empty list. Both lists are emptied first,
// so the mark's default font gets number 1 with no references.
void CMRichEditCP::Clear() {
    chars_.clear();
    fonts_.clear();
    caret_ = 0;
    ensureEndMark();
    changeFlags |= 1;
}

void CMRichEditCP::ensureEndMark() {
    // Nothing is added when the list already closes with a plain record of code 0, as after
    // reading a stream that brought its own mark.
    if (!chars_.empty() && chars_.back()->Char == 0 && chars_.back()->className() == "CCharRecChar") return;
    auto mark = std::make_unique<CCharRecChar>(0);
    mark->FontID = FindOrAddFont(defaultFormat, false);
    mark->FontHeight = defaultFormat.SizeReq;
    chars_.push_back(std::move(mark));
}

// Gives the end mark the number and height of its neighbour, and answers whether that changed
// anything. It is off while reading_ is set, so that records arriving from a stream keep their
// stored fonts.
bool CMRichEditCP::borrowEndMarkFont() {
    if (chars_.size() < 2 || reading_) return false;
    CCharRec* mark = chars_.back().get();
    if (mark->Char != 0) return false;
    const CCharRec* before = chars_[chars_.size() - 2].get();
    if (mark->FontID == before->FontID && mark->FontHeight == before->FontHeight) return false;
    mark->FontID = before->FontID;  // borrowed: no reference
    mark->FontHeight = before->FontHeight;
    return true;
}

CCharRec* CMRichEditCP::CharAt(int index) const {
    return index >= 0 && index < count() ? chars_[size_t(index)].get() : nullptr;
}

const _CharFormat* CMRichEditCP::FormatAt(int index) const {
    const CCharRec* r = CharAt(index);
    return r ? FontFormat(r->FontID) : nullptr;
}

// Start with -1 and pass each answer back in to visit all selected records; -1 ends the walk.
int CMRichEditCP::NextSelected(int after) const {
    for (int i = std::max(0, after + 1); i < count(); ++i)
        if (chars_[size_t(i)]->Mask & MaskSelected) return i;
    return -1;
}

CodeRange CMRichEditCP::codeRange(int codePage) const {
    CodeRange r;
    bool any = false;
    for (const auto& c : chars_) {
        const int code = c->Char;
        // Control codes, the end mark and object placeholders do not count towards the range.
        if (code < 32 || code == kObjectChar) continue;
        // `any` lets the first code set both bounds: "az" gives 97 and 122, and a text with no
        // countable code keeps the defaults.
        r.lowest = any ? std::min(r.lowest, code) : code;
        r.highest = any ? std::max(r.highest, code) : code;
        any = true;
        if (isTallCapital(code, codePage)) r.tallCapital = true;
    }
    return r;
}

int CMRichEditCP::charClass(int index) const {
    const CCharRec* r = CharAt(index);
    // An index outside the text counts as a break, so callers may look one step past either end.
    if (!r) return ClassBreak;
    const int c = r->Char;
    if (c == 0 || c == 10 || c == 13 || (r->Mask & MaskZeroWidthBreak)) return ClassBreak;
    if (c == kObjectChar) return ClassObject;
    if (c < 128) {
        if (std::isspace(c)) return ClassWhite;
        if (std::ispunct(c)) return ClassPunct;
        return ClassWord;
    }
    // The character functions above serve only codes below 128; higher ones are decoded to Unicode
    // and classified by QChar.
    const QChar q = platform::decode1252(QByteArray(1, char(c))).front();
    if (q.isSpace()) return ClassWhite;
    if (q.isPunct() || q.isSymbol()) return ClassPunct;
    return ClassWord;
}

// Only breaks in the text count, not lines made by wrapping: in "ab", 13, "c" the line starts are
// 0 and 3.
bool CMRichEditCP::IsLineStart(int index) const {
    if (index <= 0) return true;
    return charClass(index - 1) == ClassBreak;
}

// Gives each font that a record names but nobody counts a reference of 1. In an empty text this is
// the end mark's default font, which Write would otherwise leave out although the mark names it.
void CMRichEditCP::RepairReferences() {
    for (const auto& c : chars_)
        if (_FontRec* f = FontEntry(c->FontID); f && f->RefCount == 0) f->RefCount = 1;
}

int CMRichEditCP::UsedFontCount() const {
    return int(std::count_if(fonts_.begin(), fonts_.end(), [](const auto& f) { return f->RefCount > 0; }));
}

void CMRichEditCP::setCaret(int index) {
    // An index outside the text is ignored, so a stored caret that does not fit leaves the one set
    // by Clear.
    if (index >= 0 && index < count()) caret_ = index;
}

// --- streams -------------------------------------------------------------------------------

void CMRichEditCP::Write(TStream& s, int major, int minor) {
    // Has to run before the fonts are counted and written, as both go by RefCount.
    RepairReferences();
    if (major != 0) {
        s.WriteInt32(caret_);
        typingFormat.write(s);
    }
    s.WriteInt32(UsedFontCount());
    for (const auto& f : fonts_) {
        // The same condition as in UsedFontCount, so the number written above matches the entries
        // that follow.
        if (f->RefCount <= 0) continue;
        s.WriteInt32(f->FontID);
        s.WriteInt32(f->RefCount);
        f->Format.write(s);
    }
    s.WriteInt32(count());
    for (const auto& c : chars_) {
        s.WriteInt16(int16_t(c->Char));
        s.WriteInt32(c->FontID);
        // The class name comes before the body, because the reader must create the right record
        // before it can read it.
        if (c->Char == kObjectChar) s.WriteString(c->className());
        c->write(s, major, minor);
    }
}

void CMRichEditCP::Read(TStream& s, int major, int minor, const ObjectRecordFactory& objects) {
    Clear();
    // the empty model's end mark and its default font go: the file brings its own, numbered as it says
    chars_.clear();
    fonts_.clear();
    reading_ = true;
    // Resets reading_ on every way out, including a throw; left set, it would stop the end mark
    // from following its neighbour.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{reading_};
    try {
        if (major == 1 && minor == 1) readVersion11(s, objects);
        else readCurrent(s, major, minor, objects);
    } catch (...) {
        // After a failure the records read so far stay, and the model still gets its end mark
        // before the error goes on.
        ensureEndMark();
        throw;
    }
    ensureEndMark();
    changeFlags |= 1;
}

void CMRichEditCP::readCurrent(TStream& s, int major, int minor, const ObjectRecordFactory& objects) {
    // Version 0 and versions from 1.2 up carry pitch and name; 1.0 has the short form.
    const bool full = _CharFormat::fullForm(major, minor);
    int32_t caret = 0;
    if (major != 0) {
        caret = s.ReadInt32();
        typingFormat.read(s, full);
    }
    const int32_t fonts = s.ReadInt32();
    refuseCount(s, fonts, kMinFontEntry);
    for (int32_t i = 0; i < fonts; ++i) {
        auto entry = std::make_unique<_FontRec>();
        entry->FontID = s.ReadInt32();
        entry->RefCount = s.ReadInt32();
        entry->Format.read(s, full);
        // a Font ID names one font: a second entry under a number already read is dropped
        if (!FontEntry(entry->FontID)) fonts_.push_back(std::move(entry));
    }
    const int32_t chars = s.ReadInt32();
    refuseCount(s, chars, kMinCharRecord);
    for (int32_t i = 0; i < chars; ++i) {
        const uint16_t code = uint16_t(s.ReadInt16());
        const int32_t font = s.ReadInt32();
        std::unique_ptr<CCharRec> r;
        if (code == kObjectChar) {
            const QByteArray name = s.ReadString();
            r = objects ? objects(name) : nullptr;
            if (!r) continue;  // a class not known here: nothing more is read for it
        } else if (code == 9) {
            r = std::make_unique<CCharRecTab>();
        } else {
            r = std::make_unique<CCharRecChar>(code);
        }
        r->read(s, major, minor);
        // Set after the body is read, so the code from the stream is the one that holds.
        r->Char = code;
        InsertRecordByFont(count(), font, std::move(r));
    }
    // Only now are there records for setCaret to check the index against.
    setCaret(caret);
}

// Version 1.1 has no font table with counts. It lists face names by number, and each character
// carries its own format, from which InsertRecord builds the table and its references.
void CMRichEditCP::readVersion11(TStream& s, const ObjectRecordFactory& objects) {
    const int32_t caret = s.ReadInt32();
    typingFormat.read(s, false);
    const int32_t names = s.ReadInt32();
    refuseCount(s, names, 4 + 4);
    std::vector<std::pair<int32_t, QByteArray>> faces;
    for (int32_t i = 0; i < names; ++i) {
        const int32_t number = s.ReadInt32();
        faces.emplace_back(number, s.ReadString());
    }
    const int32_t chars = s.ReadInt32();
    // Code and kind take two bytes each, and the short format 18: four 4-byte numbers and a 2-byte
    // character set. A record thus needs at least 22.
    refuseCount(s, chars, 2 + 2 + 18);
    for (int32_t i = 0; i < chars; ++i) {
        const uint16_t code = uint16_t(s.ReadInt16());
        const int16_t kind = s.ReadInt16();
        _CharFormat format;
        const int32_t number = format.read(s, false);
        // The short form brings only a number, so the name is looked up in the list; a number not
        // found there leaves it empty.
        format.setName({});
        for (const auto& [n, face] : faces)
            if (n == number) {
                format.setName(face);
                break;
            }
        std::unique_ptr<CCharRec> r;
        if (code == kObjectChar && (kind == 1 || kind == 2)) {
            r = objects ? objects(kind == 1 ? QByteArrayLiteral("CCharRecPicture") : QByteArrayLiteral("CCharRecBarcode"))
                        : nullptr;
            if (!r) continue;
            r->read(s, 1, 1);
        } else if (code != kObjectChar && kind == 0) {
            r = code == 9 ? std::unique_ptr<CCharRec>(std::make_unique<CCharRecTab>())
                          : std::make_unique<CCharRecChar>(code);
        } else {
            continue;  // a kind that does not fit its code
        }
        // InsertRecord would mark records as vertical when verticalText is on. It is switched off
        // for the call so that loaded records keep the mask they were given, as in readCurrent.
        const bool vertical = verticalText;
        verticalText = false;
        InsertRecord(count(), format, std::move(r));
        verticalText = vertical;
    }
    setCaret(caret);
}

// --- dumps ---------------------------------------------------------------------------------

void CMRichEditCP::DumpFonts() const {
    const CPlugInLog& log = GetDumpLog();
    // The heading gives the column order, so a field added to the lines below needs its title
    // here.
    log.WriteLog("Font ID; Ref Count; Size Req; Style; Color; Char Set; Pitch/Family; Name");
    for (const auto& f : fonts_)
        log.WriteLog("%d; %d; %f; %08X; %08X; %d; %02X; %s;", f->FontID, f->RefCount, double(f->Format.SizeReq),
                     f->Format.Style, f->Format.Color, int(f->Format.CharSet), unsigned(f->Format.PitchFamily),
                     f->Format.name().constData());
}

void CMRichEditCP::DumpChars() const {
    const CPlugInLog& log = GetDumpLog();
    log.WriteLog("Char; Font ID; Story ID; Line indx; Mask; Caret CY; Caret Angle; Font Height; Width Adv; Width A; "
                 "Width C; Inter Char; Width Avr; Ascent; Descent; Internal Leading; PosX; PosY; Baseline Y");
    for (const auto& c : chars_) {
        // Control codes and object placeholders show as '?', so a carriage return in the text
        // cannot break up the log line; the hexadecimal code beside it still tells them apart.
        const char shown = c->Char < 32 || c->Char == kObjectChar ? '?' : char(c->Char & 0xFF);
        log.WriteLog("%04X ('%c'); %d; %d; %d; %d; %d; %f; %f; %f; %f; %f; %f; %f; %f; %f; %f; %f; %f; %f",
                     unsigned(c->Char), shown, c->FontID, c->StoryID, c->LineIndx, c->Mask, c->CaretCY,
                     double(c->CaretAngle), double(c->FontHeight), double(c->WidthAdv), double(c->WidthA),
                     double(c->WidthC), double(c->InterChar), double(c->WidthAvr), double(c->Ascent),
                     double(c->Descent), double(c->InternalLeading), double(c->PosX), double(c->PosY),
                     double(c->BaselineY));
    }
}

}  // namespace tape
