/*
 * Helpers over the attribute records: names of kinds, start records, text widths and the test for
 * outside data. Those that take a record look at which variant alternative it holds, while the
 * others work from the kind number, and the two agree because the alternatives stand in kind
 * order.
 */
#include "platform/labelengine/labelrecords.h"

namespace labelengine {

namespace {
// Indexed by ObjectKind, and kindOfTypeName returns the position found, so the order must follow
// the enum.
const char* const kTypeNames[kKindCount] = {"Text",    "Address", "Graphic",   "Rectangle",    "Line",
                                             "Barcode", "Counter", "Date-Time", "Circular-Text"};

// Cuts the fonts only; the text itself keeps its full length.
void clampFormat(TextFormatRec& f) {
    f.firstLineFont = f.firstLineFont.left(kFontDescWidth);
    f.otherLinesFont = f.otherLinesFont.left(kFontDescWidth);
}
}  // namespace

QString kindTypeName(int kind) {
    return kind >= 0 && kind < kKindCount ? QString::fromLatin1(kTypeNames[kind]) : QString();
}

int kindOfTypeName(const QString& name) {
    for (int k = 0; k < kKindCount; ++k)
        if (name.compare(QLatin1String(kTypeNames[k]), Qt::CaseInsensitive) == 0) return k;
    return -1;
}

int lineThicknessTwips(int index) {
    static const int twips[6] = {0, 15, 30, 45, 80, 115};
    // An index out of range gives 0, the same as a hidden line: 3 gives 45, 6 gives 0.
    return index >= 0 && index < 6 ? twips[index] : 0;
}

ObjectAttributes defaultAttributes(int kind) {
    switch (kind) {
    case KindAddress: return AddrObjAttr{};
    case KindGraphic: return GraphicObjAttr{};
    case KindRectangle: return RectObjAttr{};
    case KindLine: return LineObjAttr{};
    case KindBarcode: return BarcodeObjAttr{};
    case KindCounter: return CounterObjAttr{};
    case KindDateTime: return DateTimeObjAttr{};
    case KindCurvedText: return CircTextObjAttr{};
    // Serves KindText and also any unknown number, so the result is always a usable record.
    default: return TextObjAttr{};
    }
}

QString attributeText(const ObjectAttributes& attr) {
    if (const auto* t = std::get_if<TextObjAttr>(&attr)) return t->format.text;
    if (const auto* a = std::get_if<AddrObjAttr>(&attr)) return a->format.text;
    if (const auto* c = std::get_if<CircTextObjAttr>(&attr)) return c->text;
    // Counters and date-times end here too, although their format has a text field.
    return {};
}

// Works on its own copy, so the caller's record stays as it was. Rectangles and lines have no text
// and pass through unchanged.
ObjectAttributes clampedAttributes(ObjectAttributes attr) {
    std::visit(
        [](auto& r) {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, TextObjAttr> || std::is_same_v<R, AddrObjAttr>) clampFormat(r.format);
            if constexpr (std::is_same_v<R, CounterObjAttr> || std::is_same_v<R, DateTimeObjAttr>) {
                clampFormat(r.format);
                r.before = r.before.left(kAffixWidth);
                r.after = r.after.left(kAffixWidth);
            }
            if constexpr (std::is_same_v<R, GraphicObjAttr>) r.fileName = r.fileName.left(kFileNameWidth);
            if constexpr (std::is_same_v<R, BarcodeObjAttr>) {
                r.data = r.data.left(kBarcodeDataWidth);
                r.font = r.font.left(kFontDescWidth);
            }
            if constexpr (std::is_same_v<R, CircTextObjAttr>) r.font = r.font.left(kFontDescWidth);
        },
        attr);
    return attr;
}

bool takesData(const ObjectAttributes& attr) {
    if (const auto* t = std::get_if<TextObjAttr>(&attr)) return t->variable != 0;
    // The flag runs the other way from `variable`: an address takes data when fixed is 0, which is
    // its default.
    if (const auto* a = std::get_if<AddrObjAttr>(&attr)) return a->fixed == 0;
    if (const auto* c = std::get_if<CircTextObjAttr>(&attr)) return c->variable != 0;
    return false;
}

}  // namespace labelengine
