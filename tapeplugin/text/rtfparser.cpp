/*
 * Turns RTF bytes into character records of the inherited model. Parse feeds step, which deals
 * with braces, escapes and binary data; controlWord splits a word from its number, translate looks
 * it up in kKeywords and changes state_, and character stores text or collects a font name. An
 * opening brace saves the whole of state_ and the closing one restores it, so formatting,
 * destination and input mode end with their group. The font list and the hexadecimal and binary
 * counters lie outside that stack. The steps answer an Error code, and the first one other than Ok
 * ends the loop.
 */
#include "tapeplugin/text/rtfparser.h"

#include <algorithm>
#include <limits>

#include <cctype>
#include <cstring>

namespace tape {

namespace {

// The kind decides how translate reads Keyword::target: as one of the enums below, as a slot of
// State::other, or as a character code.
enum Kind { CharProperty, FontProperty, OtherProperty, Character, Destination, Special };
enum CharTarget { Bold, Italic, Underline, Strike };
enum FontTarget { FontNumber, FontSize, FontCharSet, FontPitch, FontFamily };
enum SpecialTarget { Binary, SkipUnknown, Hex };
enum DestinationTarget { FontTable, Skipped };

// One table row. defaultValue applies when the word has no number, or whatever the number when
// `always` is set: \b gives 1, \b0 gives 0, and \qc5 still gives 2.
struct Keyword {
    const char* word;
    int defaultValue;
    bool always;
    Kind kind;
    int target;
};

// Paragraph, section and document words keep their values in State::other, one slot each.
const Keyword kKeywords[] = {
    {"b", 1, false, CharProperty, Bold}, {"i", 1, false, CharProperty, Italic},
    {"strike", 1, false, CharProperty, Strike}, {"striked1", 1, false, CharProperty, Strike},
    {"u", 1, false, CharProperty, Underline}, {"ul", 1, false, CharProperty, Underline},
    {"uld", 1, false, CharProperty, Underline}, {"uldb", 1, false, CharProperty, Underline},
    {"uldash", 1, false, CharProperty, Underline}, {"uldashd", 1, false, CharProperty, Underline},
    {"uldashdd", 1, false, CharProperty, Underline}, {"ulhair", 1, false, CharProperty, Underline},
    {"ulhwave", 1, false, CharProperty, Underline}, {"ulldash", 1, false, CharProperty, Underline},
    {"ulth", 1, false, CharProperty, Underline}, {"ulthd", 1, false, CharProperty, Underline},
    {"ulthdash", 1, false, CharProperty, Underline}, {"ulthdashd", 1, false, CharProperty, Underline},
    {"ulthdashdd", 1, false, CharProperty, Underline}, {"ulthldash", 1, false, CharProperty, Underline},
    {"ululdbwave", 1, false, CharProperty, Underline}, {"ulwave", 1, false, CharProperty, Underline},
    {"ulnone", 0, false, CharProperty, Underline}, {"ulw", 2, false, CharProperty, Underline},
    {"f", 0, false, FontProperty, FontNumber}, {"fs", 0, false, FontProperty, FontSize},
    {"fcharset", 0, false, FontProperty, FontCharSet}, {"fprq", 0, false, FontProperty, FontPitch},
    {"ftnil", 0, true, FontProperty, FontFamily}, {"froman", 1, true, FontProperty, FontFamily},
    {"fswiss", 2, true, FontProperty, FontFamily}, {"fmodern", 3, true, FontProperty, FontFamily},
    {"fscript", 4, true, FontProperty, FontFamily}, {"fdecor", 5, true, FontProperty, FontFamily},
    {"li", 0, false, OtherProperty, 0}, {"ri", 0, false, OtherProperty, 1}, {"fi", 0, false, OtherProperty, 2},
    {"cols", 1, false, OtherProperty, 3}, {"sbknone", 0, true, OtherProperty, 4}, {"sbkcol", 1, true, OtherProperty, 4},
    {"sbkeven", 2, true, OtherProperty, 4}, {"sbkodd", 3, true, OtherProperty, 4}, {"sbkpage", 4, true, OtherProperty, 4},
    {"pgnx", 0, false, OtherProperty, 5}, {"pgny", 0, false, OtherProperty, 6},
    {"pgndec", 0, true, OtherProperty, 7}, {"pgnucrm", 1, true, OtherProperty, 7},
    {"pgnlcrm", 2, true, OtherProperty, 7}, {"pgnucltr", 3, true, OtherProperty, 7},
    {"pgnlcltr", 4, true, OtherProperty, 7}, {"qc", 2, true, OtherProperty, 8}, {"ql", 0, true, OtherProperty, 8},
    {"qr", 1, true, OtherProperty, 8}, {"qj", 3, true, OtherProperty, 8}, {"paperw", 12240, false, OtherProperty, 9},
    {"paperh", 15480, false, OtherProperty, 10}, {"margl", 1800, false, OtherProperty, 11},
    {"margr", 1800, false, OtherProperty, 12}, {"margt", 1440, false, OtherProperty, 13},
    {"margb", 1440, false, OtherProperty, 14}, {"pgnstart", 1, true, OtherProperty, 15},
    {"facingp", 1, true, OtherProperty, 16}, {"landscape", 1, true, OtherProperty, 17},
    {"par", 0, false, Character, 13}, {"tab", 0, false, Character, 9}, {"ldblquote", 0, false, Character, 34},
    {"rdblquote", 0, false, Character, 34}, {"cell", 0, false, Character, 32}, {"row", 0, false, Character, 13},
    {"{", 0, false, Character, 123}, {"}", 0, false, Character, 125}, {"\\", 0, false, Character, 92},
    {"", 0, false, Character, 10}, {"", 0, false, Character, 13},
    {"bin", 0, false, Special, Binary}, {"*", 0, false, Special, SkipUnknown}, {"'", 0, false, Special, Hex},
    {"fonttbl", 0, false, Destination, FontTable},
    {"author", 0, false, Destination, Skipped}, {"buptim", 0, false, Destination, Skipped},
    {"colortbl", 0, false, Destination, Skipped}, {"comment", 0, false, Destination, Skipped},
    {"creatim", 0, false, Destination, Skipped}, {"doccomm", 0, false, Destination, Skipped},
    {"fname", 0, false, Destination, Skipped}, {"footer", 0, false, Destination, Skipped},
    {"footerf", 0, false, Destination, Skipped}, {"footerl", 0, false, Destination, Skipped},
    {"footerr", 0, false, Destination, Skipped}, {"footnote", 0, false, Destination, Skipped},
    {"ftncn", 0, false, Destination, Skipped}, {"ftnsep", 0, false, Destination, Skipped},
    {"ftnsepc", 0, false, Destination, Skipped}, {"header", 0, false, Destination, Skipped},
    {"headerf", 0, false, Destination, Skipped}, {"headerl", 0, false, Destination, Skipped},
    {"headerr", 0, false, Destination, Skipped}, {"info", 0, false, Destination, Skipped},
    {"keywords", 0, false, Destination, Skipped}, {"operator", 0, false, Destination, Skipped},
    {"pict", 0, false, Destination, Skipped}, {"printim", 0, false, Destination, Skipped},
    {"private1", 0, false, Destination, Skipped}, {"revtim", 0, false, Destination, Skipped},
    {"rxe", 0, false, Destination, Skipped}, {"stylesheet", 0, false, Destination, Skipped},
    {"subject", 0, false, Destination, Skipped}, {"tc", 0, false, Destination, Skipped},
    {"title", 0, false, Destination, Skipped}, {"txe", 0, false, Destination, Skipped},
    {"xe", 0, false, Destination, Skipped},
};

// Exact, case-sensitive search from the top; null means the word is unknown.
const Keyword* lookUp(const QByteArray& w) {
    for (const Keyword& k : kKeywords)
        if (w == k.word) return &k;  // the first of the two empty words wins
    return nullptr;
}

int hexDigit(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool CRTFParser::Parse(const QByteArray& input) {
    // Anything after the first zero byte is ignored, and one terminating zero is put back for the
    // loop to read.
    const qsizetype zero = input.indexOf('\0');
    QByteArray text = zero < 0 ? input : input.left(zero);
    text += '\0';  // the terminating zero is read too
    error_ = Ok;
    for (qsizetype i = 0; i < text.size() && !error_;) {
        if (depth_ < 0) {
            error_ = StackUnderflow;
            break;
        }
        error_ = step(text, i);
    }
    // An input such as "{a" runs to its end without an error but leaves depth_ at 1, which is
    // reported here.
    if (!error_) error_ = depth_ < 0 ? StackUnderflow : depth_ > 0 ? UnmatchedBrace : Ok;
    return error_ == Ok;
}

int CRTFParser::step(const QByteArray& text, qsizetype& i) {
    const uint8_t c = uint8_t(text[i++]);
    // Binary bytes go straight through, since a brace or backslash among them is data and must not
    // touch the groups.
    if (state_.input == 1) return character(c);
    // Line breaks, backslashes and braces act before a pending hexadecimal escape sees the byte.
    switch (c) {
    // Raw line breaks only lay out the RTF source; paragraphs in the text come from words such as
    // \par.
    case '\r': case '\n': return Ok;
    case '\\': return controlWord(text, i);
    case '{':
        // The copy is taken before input is reset, so the outer group gets back its own mode when
        // this one closes.
        stack_.push_back(state_);
        ++depth_;
        state_.input = 0;
        return Ok;
    case '}':
        if (stack_.empty()) return StackUnderflow;
        // Brings back formatting, font number, destination and input mode together; this is also
        // what ends a skipped group.
        state_ = stack_.back();
        stack_.pop_back();
        --depth_;
        return Ok;
    default:
        if (state_.input != 2) return character(c);
        const int d = hexDigit(c);
        if (d < 0) return InvalidHex;
        // Two digits make one byte: for \'e9 the value goes from 14 to 14 * 16 + 9 = 233, and the
        // second digit delivers it.
        hexValue_ = hexValue_ * 16 + d;
        if (++hexDigits_ < 2) return Ok;
        state_.input = 0;
        return character(uint8_t(hexValue_));
    }
}

// Reads one control word after its backslash and leaves i behind the word, its number and one
// delimiting space.
int CRTFParser::controlWord(const QByteArray& text, qsizetype& i) {
    if (i >= text.size()) return translate({}, false, 0);
    const uint8_t first = uint8_t(text[i]);
    // A non-letter is a whole word by itself, as in \{ or \*. It takes no number, and a space
    // after it remains text.
    if (!std::isalpha(first)) {
        ++i;
        return translate(first ? QByteArray(1, char(first)) : QByteArray(), false, 0);
    }
    QByteArray word;
    while (i < text.size() && std::isalpha(uint8_t(text[i]))) word += text[i++];
    if (word.size() > 31) return WordTooLong;
    bool hasParameter = false, negative = false;
    int64_t value = 0;
    int digits = 0;
    // A minus without digits is consumed but leaves hasParameter false, so the word's default
    // applies.
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    // the parameter is held to the range of an int: a longer number stays at the bound
    constexpr int64_t kBound = std::numeric_limits<int>::max();
    while (i < text.size() && std::isdigit(uint8_t(text[i]))) {
        if (++digits > 19) return WordTooLong;
        // Holding the value to the bound at each digit also keeps the multiplication within 64
        // bits: 5000000000 reaches 500000000, then stops at 2147483647.
        value = std::min(kBound, value * 10 + (text[i++] - '0'));
        hasParameter = true;
    }
    // A single space belongs to the word; a second one is text.
    if (i < text.size() && text[i] == ' ') ++i;
    return translate(word, hasParameter, int(negative ? -value : value));
}

// New entries go in at the front, so the front is the one being described. The pointer holds only
// until the next insertion, and is null before the table's first \f.
CRTFParser::FontEntry* CRTFParser::currentEntry() { return fontList_.empty() ? nullptr : &fontList_.front(); }

namespace {
// 3276 half points are 1638 points, or 1638 * 20 = 32760 twips.
constexpr int kLargestHalfPoints = 3276;
}  // namespace

// Carries out one control word. An unknown word is dropped without an error, and the text after it
// is kept unless \* came first.
int CRTFParser::translate(const QByteArray& w, bool hasParameter, int parameter) {
    // The flag is taken and cleared at once, so \* reaches only the very next word. In {\*\foo
    // text} the unknown foo turns the group to skipped; a known word there works as usual.
    const bool skipUnknown = skipUnknown_;
    skipUnknown_ = false;
    const Keyword* k = lookUp(w);
    if (!k) {
        if (skipUnknown) state_.destination = 3;
        return Ok;
    }
    const bool skipped = state_.destination == 3;
    const bool inFontTable = state_.destination == 1 || state_.destination == 2;
    const int value = !hasParameter || k->always ? k->defaultValue : parameter;
    switch (k->kind) {
    // No test for a skipped group is needed, because character() sorts by destination itself.
    case Character: return character(uint8_t(k->target));
    case Destination:
        // A skipped group stays skipped until its brace closes: a destination word inside it
        // cannot switch reading back on.
        if (!skipped) state_.destination = k->target == FontTable ? 1 : 3;
        return Ok;
    case CharProperty:
        if (skipped) return Ok;
        switch (k->target) {
        case Bold: state_.bold = uint8_t(value); break;
        case Italic: state_.italic = uint8_t(value); break;
        case Underline: state_.underline = uint8_t(value); break;
        case Strike: state_.strike = uint8_t(value); break;
        }
        return Ok;
    case OtherProperty:
        if (!skipped) state_.other[size_t(k->target)] = value;
        return Ok;
    case FontProperty: {
        if (skipped) return Ok;
        if (k->target == FontNumber) {
            if (inFontTable) {
                // Being in front, a later definition of the same number wins in character(), which
                // searches from there.
                fontList_.insert(fontList_.begin(), FontEntry{});
                fontList_.front().number = value;
                // From here plain characters build the entry's name, as Arial does in {\f1\fswiss
                // Arial;}.
                state_.destination = 2;
            } else {
                // The number need not be in the table: character() then leaves name, character set
                // and family at their defaults.
                state_.fontNumber = value;
            }
            return Ok;
        }
        if (k->target == FontSize) {
            // half points up to 1638 points, the largest size a text takes: the size in twips
            // stays within its number
            state_.fontSize = std::clamp(value, 0, kLargestHalfPoints);
            return Ok;
        }
        if (inFontTable) {
            FontEntry* e = currentEntry();
            // Inside the table a character set, pitch or family needs a preceding \f to belong to;
            // without one the parse ends.
            if (!e) return FontPropertyOutsideEntry;
            if (k->target == FontCharSet) e->charSet = uint8_t(value);
            else if (k->target == FontPitch) e->pitch = uint8_t(value);
            else e->family = uint8_t(value);
        } else {
            // outside the table they land where the character properties lie
            if (k->target == FontCharSet) state_.bold = uint8_t(value);
            else if (k->target == FontFamily) state_.italic = uint8_t(value);
            else state_.underline = uint8_t(value);
        }
        return Ok;
    }
    case Special:
        // Tested before `skipped`, because binary data has to be counted past in a skipped group
        // too; a brace byte in picture data would otherwise close the group. Without a positive
        // length the mode stays as it is.
        if (k->target == Binary) {
            if (parameter > 0) {
                binaryCount_ = parameter;
                state_.input = 1;
            }
        } else if (!skipped) {
            // In a skipped group neither the flag nor hexadecimal mode is set. The digits after \'
            // then arrive as ordinary characters and are dropped, so malformed ones raise no error
            // there.
            if (k->target == SkipUnknown) skipUnknown_ = true;
            else {
                state_.input = 2;
                hexValue_ = hexDigits_ = 0;
            }
        }
        return Ok;
    }
    return BadTable;
}

// Sends one decoded byte where the current destination wants it: into the text, into a font name,
// or nowhere.
int CRTFParser::character(uint8_t c) {
    if (state_.input == 1) {
        // The mode ends with the last counted byte, which is still handled below: for \bin3 the
        // count is seen as 3, 2 and 1, and 1 switches back to normal.
        if (binaryCount_-- <= 1) state_.input = 0;
    }
    switch (state_.destination) {
    case 0: {
        // The terminating zero from Parse ends up here. It must not be stored, since a record with
        // code 0 is the model's end mark.
        if (c == 0) return Ok;
        _CharFormat f = _CharFormat::empty();
        for (const FontEntry& e : fontList_)
            if (e.number == state_.fontNumber) {
                if (!e.name.isEmpty()) f.setName(e.name);
                f.CharSet = e.charSet;
                // Family goes in the high four bits and pitch in the low ones: \fswiss with \fprq2
                // gives 2 * 16 + 2 = 0x22.
                f.PitchFamily = uint8_t(e.family * 16 + e.pitch);
                break;
            }
        // The halving is an integer division, so \fs24 and \fs25 both give 12 * 20 = 240 twips.
        // Without \fs the size stays 0.
        f.SizeReq = state_.fontSize > 0 ? float(state_.fontSize / 2 * 20) : 0.0f;
        if (state_.bold) f.Style |= StyleBold;
        if (state_.italic) f.Style |= StyleItalic;
        if (state_.underline == 1 || (state_.underline == 2 && !std::isspace(c))) f.Style |= StyleUnderline;
        if (state_.strike) f.Style |= StyleStrikeOut;
        // count() - 1 is the index of the end mark, so the character lands just before it.
        return InsertChar(count() - 1, f, c) ? Ok : AppendFailed;
    }
    case 2:
        if (c != ';') {
            FontEntry* e = currentEntry();
            // The closing semicolon and zero bytes are left out. Up to 32 bytes are collected, of
            // which setName later keeps 31.
            if (e && e->name.size() < 32 && c) e->name += char(c);
        }
        return Ok;
    // Text directly in the font table or in a skipped group is dropped.
    default: return Ok;
    }
}

}  // namespace tape
