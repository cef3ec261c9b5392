#pragma once
// The character format record of the tape text and its font table entry.
#include <QByteArray>
#include <cstdint>
#include <cstring>

namespace tape {

class TStream;

enum CharStyle : uint32_t {
    StyleBold = 0x001,
    StyleItalic = 0x002,
    StyleUnderline = 0x004,
    StyleStrikeOut = 0x008,
    StyleOutline = 0x200,
    StyleShadow = 0x400,
};

struct _CharFormat {
    char Name[32] = {};
    float SizeReq = 0;  // twips, 20 per point
    uint32_t Style = 0;
    uint32_t Color = 0;  // 0x00BBGGRR
    uint8_t CharSet = 1;
    uint8_t PitchFamily = 0;

    static _CharFormat empty() { return {}; }
    static _CharFormat make(const char* face, float sizeTwips, uint32_t style = 0);
    QByteArray name() const { return QByteArray(Name, int(strnlen(Name, sizeof Name))); }
    void setName(const QByteArray& face);  // at most 31 characters kept
    bool operator==(const _CharFormat& o) const;

    // The stored form: font number, size (truncated), style, colour, character set, and in the full
    // form pitch and family and the name. Reading answers the stored font number.
    void write(TStream& s, int32_t fontNumber = -1) const;
    int32_t read(TStream& s, bool full);
    // Whether records of a stream of this version carry pitch, family and name.
    static bool fullForm(int major, int minor) { return major == 0 || major > 1 || (major == 1 && minor >= 2); }
};

struct _FontRec {
    int32_t FontID = 0;
    int32_t RefCount = 0;
    _CharFormat Format;
};

}  // namespace tape
