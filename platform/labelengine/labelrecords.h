#pragma once
// The records exchanged with the label engine: object information, label information and one
// attribute record per object kind. Text fields keep the widths of the engine's fixed character
// arrays (the array less its NUL); the engine cuts longer texts to them on the way in.
#include <QString>
#include <variant>

namespace labelengine {

// Object kinds, as the engine numbers them.
enum ObjectKind : int {
    KindText = 0,
    KindAddress = 1,
    KindGraphic = 2,
    KindRectangle = 3,
    KindLine = 4,
    KindBarcode = 5,
    KindCounter = 6,
    KindDateTime = 7,
    KindCurvedText = 8,
};
constexpr int kKindCount = 9;

// The engine's type name of a kind ("Text", ..., "Circular-Text"); empty for an unknown kind.
QString kindTypeName(int kind);
// The kind of an engine type name (case ignored), or -1.
int kindOfTypeName(const QString& name);

// Widths of the fixed text fields (characters, without the NUL).
constexpr int kNameWidth = 63;         // object, label and paper names
constexpr int kBarcodeDataWidth = 255;
constexpr int kAffixWidth = 31;        // counter and date-time text before/after
constexpr int kFileNameWidth = 259;
constexpr int kFontDescWidth = 63;

// Booleans inside the records are 32-bit: -1 true, 0 false; any non-zero value reads as true.
constexpr int kTrue = -1;
constexpr int kFalse = 0;

using Handle = int;  // 0 is no object
constexpr Handle kNoObject = 0;

struct LabelObjectInfo {  // 92 bytes in the engine's record
    Handle handle = kNoObject;
    int type = KindText;
    QString name;  // reference name, at most 63 characters
    int left = 0, top = 0, width = 0, height = 0;  // twips
    int rotation = 0;                              // 0, 90, 180, 270
    bool operator==(const LabelObjectInfo&) const = default;
};
constexpr int kObjectInfoRecordSize = 92;

struct LabelInfo {  // 156 bytes in the engine's record
    QString labelName;   // label type name, at most 63 characters
    QString paperName;   // paper description, at most 63 characters
    int drawWidth = 0, drawHeight = 0;        // twips
    int pixelWidth = 0, pixelHeight = 0;      // pixels at the current zoom
    int unused = 0;
    int labelWidth = 0, labelHeight = 0;      // twips
};

struct LabelMargins {
    int left = 0, top = 0, right = 0, bottom = 0;  // twips
    bool operator==(const LabelMargins&) const = default;
};

// The nested format record of text, address, counter and date-time objects.
struct TextFormatRec {
    QString text;               // the object's text (the record's text buffer)
    QString firstLineFont;      // font descriptions
    QString otherLinesFont;
    int justification = 0;      // low byte 0 left, 1 centre, 2 right, 3 block; bit 30 new; bit 31 no shrink
    int verticalAlignment = 0;  // 0 top, 1 centre, 2 bottom
    int mirror = kFalse;
    int vertical = kFalse;
    int textColour = 0;         // 0x00BBGGRR
    int backgroundColour = 0;   // may carry flag bits above bit 25
    int richText = kFalse;
    int effects = 0;            // bit 0 shadow, bit 1 outline
    bool operator==(const TextFormatRec&) const = default;
};

struct TextObjAttr {
    TextFormatRec format;
    int variable = kFalse;
    bool operator==(const TextObjAttr&) const = default;
};

struct AddrObjAttr {
    TextFormatRec format;
    int barcodePosition = 0;  // 0 none, 1 above, 2 below
    int fiveDigitBarcodes = 0;
    int fixed = kFalse;
    bool operator==(const AddrObjAttr&) const = default;
};

struct GraphicObjAttr {
    int source = 0;  // -1 keep, 0 file, 1 grabbed bitmap, 3 clipboard picture
    QString fileName;
    QByteArray picture;  // the picture itself (PNG) for sources 1 and 3, and as kept by the engine
    int reserved = 0;
    int borderType = 0;  // 0 none, 1 thin, 2 thick
    int borderColour = 0;
    bool operator==(const GraphicObjAttr&) const = default;
};

struct RectObjAttr {
    int fill = kFalse;
    int borderType = 1;
    int fillColour = 0xFFFFFF;
    int borderColour = 0;
    bool operator==(const RectObjAttr&) const = default;
};

struct LineObjAttr {
    int length = 0;        // twips
    int orientation = 0;   // 0 horizontal, else vertical
    int thickness = 2;     // index 0..5
    int colour = 0;
    bool operator==(const LineObjAttr&) const = default;
};

// Line thickness of an index 0..5 in twips (0 hides the line).
int lineThicknessTwips(int index);

struct BarcodeObjAttr {
    QString data;              // at most 255 characters
    QString font;              // human-readable text
    int textPosition = 2;      // 0 none, 1 above, 2 below
    int symbology = 0;         // 0..19
    int size = 1;              // 0 small, 1 medium, 2 large
    int justification = 1;     // 0 left, 1 centre, 2 right
    Handle link = kNoObject;   // linked object, or none for fixed data
    bool operator==(const BarcodeObjAttr&) const = default;
};

struct CounterObjAttr {
    TextFormatRec format;
    QString before, after;  // at most 31 characters each
    int start = 1, current = 1;
    int width = 3;          // digits, 1..15
    int step = 1;
    int leadingZeros = kTrue;
    bool operator==(const CounterObjAttr&) const = default;
};

struct DateTimeObjAttr {
    TextFormatRec format;
    QString before, after;
    int dateFormat = 1;  // 0 none, -1 long, -2 short, 1..14 a pattern
    int includeTime = kFalse;
    int hours24 = kFalse;
    bool operator==(const DateTimeObjAttr&) const = default;
};

struct CircTextObjAttr {
    QString text;
    QString font;
    int mirror = kFalse;
    int displayMode = 0;  // 0, 1 full circle (top, bottom), 2 top arc, 3 bottom arc
    int textColour = 0;
    int backgroundColour = 0;
    int centredOnLabel = kFalse;
    int variable = kFalse;
    bool operator==(const CircTextObjAttr&) const = default;
};

// One attribute record; the alternative's index is the object kind.
using ObjectAttributes = std::variant<TextObjAttr, AddrObjAttr, GraphicObjAttr, RectObjAttr, LineObjAttr,
                                      BarcodeObjAttr, CounterObjAttr, DateTimeObjAttr, CircTextObjAttr>;
static_assert(std::variant_size_v<ObjectAttributes> == kKindCount);

// The start record of a kind (the engine's own defaults).
ObjectAttributes defaultAttributes(int kind);
// The object's text as the record carries it (text, address, curved text; empty for others).
QString attributeText(const ObjectAttributes& attr);
// The record with its texts cut to the engine's field widths.
ObjectAttributes clampedAttributes(ObjectAttributes attr);
// True for an object that takes data from outside (pasting, list printing): a variable text or
// curved text, an address that is not fixed.
bool takesData(const ObjectAttributes& attr);

}  // namespace labelengine
