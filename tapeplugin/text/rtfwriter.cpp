/*
 * Writes a range of another model as RTF. RtfOfRange first copies the range into its own inherited
 * model, so that the font table holds just the fonts the range uses, and then builds header, font
 * table and text in buffer_. Each call clears the model, buffer and quote state first, so one
 * object can serve several ranges.
 */
#include "tapeplugin/text/rtfwriter.h"

namespace tape {

void CRTFExport::word(const char* w, int parameter) {
    buffer_ += '\\';
    buffer_ += w;
    buffer_ += QByteArray::number(parameter);
}

void CRTFExport::word(const char* w) {
    buffer_ += '\\';
    buffer_ += w;
}

// codePage only fills the \ansicpg word; the bytes are not converted to it.
int CRTFExport::RtfOfRange(const CMRichEditCP& source, int first, int last, QByteArray* out, int codePage) {
    Clear();
    fonts_.clear();  // fonts number from 1 in the order the range uses them; the end mark borrows
    buffer_.clear();
    buffer_.reserve(1024);
    openGroups_ = 0;
    quoteToggle_ = false;
    // The last record may be the source's end mark. It is copied like the others, and its code 0
    // writes no character below.
    if (last < 0 || last >= source.count()) last = source.count() - 1;
    for (int i = std::max(0, first); i <= last; ++i) {
        const CCharRec* r = source.CharAt(i);
        const _CharFormat* f = source.FormatAt(i);
        // Only code and format are copied; a record without a known font gets the empty format.
        InsertChar(count() - 1, f ? *f : _CharFormat::empty(), r->code());
    }
    const int records = count() - 1;  // our own end mark is not part of the range

    buffer_ += '{';
    ++openGroups_;
    word("rtf1");
    word("ansi");
    word("ansicpg", codePage);
    word("deff", 0);
    buffer_ += '{';
    word("fonttbl");
    for (const auto& e : fonts_) {
        if (e->RefCount <= 0) continue;
        // The high four bits choose the family and the low two the pitch: 0x22 gives \fswiss and
        // \fprq2. Values below 0x10 or from 0x60 up become \fnil.
        const int pf = e->Format.PitchFamily;
        const char* family = pf < 0x10 || pf >= 0x60 ? "fnil"
                             : (pf >> 4) == 2        ? "fswiss"
                             : (pf >> 4) == 3        ? "fmodern"
                             : (pf >> 4) == 4        ? "fscript"
                             : (pf >> 4) == 5        ? "fdecor"
                                                     : "froman";
        buffer_ += '{';
        word("f", e->FontID);
        word("fcharset", e->Format.CharSet);
        word(family);
        word("fprq", pf & 3);
        buffer_ += ' ';
        buffer_ += e->Format.name();
        buffer_ += ";}";
    }
    buffer_ += '}';
    word("viewkind", 4);
    word("uc", 1);
    word("pard");

    uint32_t written = 0;  // effects last written
    int32_t previousFont = 0;
    for (int i = 0; i < records; ++i) {
        const CCharRec* r = chars_[size_t(i)].get();
        // A font entry covers size and style too, so an unchanged FontID means nothing new to
        // write. The first record always writes its font and size.
        if (i == 0 || r->FontID != previousFont) {
            const _CharFormat* f = FontFormat(r->FontID);
            const uint32_t style = f ? f->Style : 0;
            const auto effect = [&](uint32_t bit, const char* on, const char* off) {
                // Only effects that differ from the previous run are written: going from bold to
                // bold italic gives just \i.
                if ((style & bit) != (written & bit)) word(style & bit ? on : off);
            };
            effect(StyleUnderline, "ul", "ulnone");
            effect(StyleBold, "b", "b0");
            effect(StyleItalic, "i", "i0");
            effect(StyleStrikeOut, "strike", "strike0");
            written = style;
            word("f", r->FontID);
            // Twips become whole points, then half points: 240 gives 12 and \fs24, and 250 is cut
            // to 12 points as well.
            word("fs", int((f ? f->SizeReq : 0) * 0.05f) * 2);
            buffer_ += ' ';
            previousFont = r->FontID;
        }
        const uint8_t b = r->byteCode();
        switch (b) {
        case 9: buffer_ += "\\tab "; break;
        case 10: case 13: buffer_ += "\\par "; break;
        case 34:
            // Straight quotes alternate between opening and closing by their order in the range,
            // whatever stands around them.
            buffer_ += quoteToggle_ ? "\\rdblquote " : "\\ldblquote ";
            quoteToggle_ = !quoteToggle_;
            break;
        case 92: buffer_ += "\\\\"; break;
        case 123: buffer_ += "\\{"; break;
        case 125: buffer_ += "\\}"; break;
        case 0: break;
        default:
            if (b >= 128) {
                static const char hex[] = "0123456789abcdef";
                // Bytes from 128 up are written as two hexadecimal digits, so 233 becomes \'e9.
                buffer_ += "\\'";
                buffer_ += hex[b >> 4];
                buffer_ += hex[b & 15];
            } else {
                buffer_ += char(b);
            }
        }
    }
    buffer_ += '}';
    --openGroups_;
    // The two zero bytes count in the returned size.
    buffer_ += QByteArray(2, '\0');
    if (out) *out = buffer_;
    return int(buffer_.size());
}

}  // namespace tape
