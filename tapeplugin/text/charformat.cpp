/*
 * Builds, compares and streams the font description that text records share. The name sits in a
 * fixed, zero-padded array, which write and read exchange as a string. Both handle their fields in
 * the same order, so a change in one needs its match in the other; write emits the full form,
 * while read can also take a shorter one.
 */
#include "tapeplugin/text/charformat.h"

#include "tapeplugin/stream/streams.h"

namespace tape {

_CharFormat _CharFormat::make(const char* face, float sizeTwips, uint32_t style) {
    _CharFormat f;
    f.setName(QByteArray(face));
    f.SizeReq = sizeTwips;
    f.Style = style;
    return f;
}

void _CharFormat::setName(const QByteArray& face) {
    std::memset(Name, 0, sizeof Name);
    // At most 31 of the 32 zeroed bytes are filled, so a terminator remains: a 40-byte face keeps
    // its first 31.
    std::memcpy(Name, face.constData(), size_t(std::min<qsizetype>(face.size(), 31)));
}

bool _CharFormat::operator==(const _CharFormat& o) const {
    return std::strncmp(Name, o.Name, sizeof Name) == 0 && SizeReq == o.SizeReq && Style == o.Style &&
           Color == o.Color && CharSet == o.CharSet && PitchFamily == o.PitchFamily;
}

void _CharFormat::write(TStream& s, int32_t fontNumber) const {
    s.WriteInt32(fontNumber);
    s.WriteInt32(int32_t(SizeReq));
    s.WriteInt32(int32_t(Style));
    s.WriteInt32(int32_t(Color));
    s.WriteInt16(int16_t(CharSet));
    s.WriteInt16(int16_t(PitchFamily));
    s.WriteString(name());
}

int32_t _CharFormat::read(TStream& s, bool full) {
    const int32_t number = s.ReadInt32();
    SizeReq = float(s.ReadInt32());
    Style = uint32_t(s.ReadInt32());
    Color = uint32_t(s.ReadInt32());
    CharSet = uint8_t(s.ReadInt16() & 0xFF);
    if (full) {
        PitchFamily = uint8_t(s.ReadInt16() & 0xFF);
        setName(s.ReadString());
    } else {
        // The short form has no name either; Name keeps its old value and the caller fills it in.
        PitchFamily = 0;
    }
    return number;
}

}  // namespace tape
