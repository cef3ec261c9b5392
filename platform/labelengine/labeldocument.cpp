/*
 * Converts a label document to its JSON bytes and back, and follows the links between barcodes.
 * Writing goes from documentBytes through attrJson to formatJson; reading takes the mirror path
 * from documentFromBytes through attrOf to formatOf, so a key changed on one side must change on
 * the other. The reader refuses at the first problem it meets and checks links last, once the
 * objects are loaded. Nothing here keeps state between calls.
 */
#include "platform/labelengine/labeldocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace labelengine {

namespace {

const QString kFormat = QStringLiteral("MarloxLbl label");
// The reader accepts exactly this number, so raising it also refuses files written with the old
// one unless the check in documentFromBytes is widened.
constexpr int kVersion = 1;

QJsonObject formatJson(const TextFormatRec& f) {
    return {{"text", f.text},         {"font1", f.firstLineFont},   {"font2", f.otherLinesFont},
            {"just", f.justification}, {"valign", f.verticalAlignment}, {"mirror", f.mirror},
            {"vertical", f.vertical}, {"colour", f.textColour},      {"back", f.backgroundColour},
            {"rich", f.richText},      {"effects", f.effects}};
}

// A key that is missing or of the wrong type reads as 0 or empty text, so damaged format fields do
// not stop a file from opening.
TextFormatRec formatOf(const QJsonObject& o) {
    TextFormatRec f;
    f.text = o["text"].toString();
    f.firstLineFont = o["font1"].toString();
    f.otherLinesFont = o["font2"].toString();
    f.justification = o["just"].toInt();
    f.verticalAlignment = o["valign"].toInt();
    f.mirror = o["mirror"].toInt();
    f.vertical = o["vertical"].toInt();
    f.textColour = o["colour"].toInt();
    f.backgroundColour = o["back"].toInt();
    f.richText = o["rich"].toInt();
    f.effects = o["effects"].toInt();
    return f;
}

// The attribute object carries no kind of its own; documentBytes stores that beside it, and attrOf
// needs it to choose the record. Picture bytes go in as base64 because a JSON string cannot hold
// raw binary.
QJsonObject attrJson(const ObjectAttributes& attr) {
    return std::visit(
        [](const auto& r) -> QJsonObject {
            using R = std::decay_t<decltype(r)>;
            // The tests must be constexpr, since the records have different members and only the
            // branch for R may be compiled. The last branch takes CircTextObjAttr, the one
            // alternative not tested for.
            if constexpr (std::is_same_v<R, TextObjAttr>)
                return {{"format", formatJson(r.format)}, {"variable", r.variable}};
            else if constexpr (std::is_same_v<R, AddrObjAttr>)
                return {{"format", formatJson(r.format)}, {"barcodePos", r.barcodePosition},
                        {"fiveDigit", r.fiveDigitBarcodes}, {"fixed", r.fixed}};
            else if constexpr (std::is_same_v<R, GraphicObjAttr>)
                return {{"source", r.source}, {"file", r.fileName},
                        {"picture", QString::fromLatin1(r.picture.toBase64())}, {"reserved", r.reserved},
                        {"border", r.borderType}, {"borderColour", r.borderColour}};
            else if constexpr (std::is_same_v<R, RectObjAttr>)
                return {{"fill", r.fill}, {"border", r.borderType}, {"fillColour", r.fillColour},
                        {"borderColour", r.borderColour}};
            else if constexpr (std::is_same_v<R, LineObjAttr>)
                return {{"length", r.length}, {"orientation", r.orientation}, {"thickness", r.thickness},
                        {"colour", r.colour}};
            else if constexpr (std::is_same_v<R, BarcodeObjAttr>)
                return {{"data", r.data}, {"font", r.font}, {"textPos", r.textPosition}, {"symbology", r.symbology},
                        {"size", r.size}, {"just", r.justification}, {"link", r.link}};
            else if constexpr (std::is_same_v<R, CounterObjAttr>)
                return {{"format", formatJson(r.format)}, {"before", r.before}, {"after", r.after},
                        {"start", r.start}, {"current", r.current}, {"width", r.width}, {"step", r.step},
                        {"zeros", r.leadingZeros}};
            else if constexpr (std::is_same_v<R, DateTimeObjAttr>)
                return {{"format", formatJson(r.format)}, {"before", r.before}, {"after", r.after},
                        {"date", r.dateFormat}, {"time", r.includeTime}, {"h24", r.hours24}};
            else
                return {{"text", r.text},         {"font", r.font},           {"mirror", r.mirror},
                        {"mode", r.displayMode},  {"colour", r.textColour},   {"back", r.backgroundColour},
                        {"centred", r.centredOnLabel}, {"variable", r.variable}};
        },
        attr);
}

// Fills the records by position, so the values must stand in the order the structs declare their
// fields; two ints swapped would still compile. A missing key gives 0 rather than the struct's
// default: a counter without "width" gets 0, not 3.
ObjectAttributes attrOf(int kind, const QJsonObject& o) {
    switch (kind) {
    case KindText: return TextObjAttr{formatOf(o["format"].toObject()), o["variable"].toInt()};
    case KindAddress:
        return AddrObjAttr{formatOf(o["format"].toObject()), o["barcodePos"].toInt(), o["fiveDigit"].toInt(),
                           o["fixed"].toInt()};
    case KindGraphic:
        return GraphicObjAttr{o["source"].toInt(), o["file"].toString(),
                              QByteArray::fromBase64(o["picture"].toString().toLatin1()), o["reserved"].toInt(),
                              o["border"].toInt(), o["borderColour"].toInt()};
    case KindRectangle:
        return RectObjAttr{o["fill"].toInt(), o["border"].toInt(), o["fillColour"].toInt(), o["borderColour"].toInt()};
    case KindLine:
        return LineObjAttr{o["length"].toInt(), o["orientation"].toInt(), o["thickness"].toInt(), o["colour"].toInt()};
    case KindBarcode:
        return BarcodeObjAttr{o["data"].toString(), o["font"].toString(), o["textPos"].toInt(),
                              o["symbology"].toInt(),  o["size"].toInt(),   o["just"].toInt(), o["link"].toInt()};
    case KindCounter:
        return CounterObjAttr{formatOf(o["format"].toObject()), o["before"].toString(), o["after"].toString(),
                              o["start"].toInt(), o["current"].toInt(), o["width"].toInt(), o["step"].toInt(),
                              o["zeros"].toInt()};
    case KindDateTime:
        return DateTimeObjAttr{formatOf(o["format"].toObject()), o["before"].toString(), o["after"].toString(),
                               o["date"].toInt(), o["time"].toInt(), o["h24"].toInt()};
    // Reached for KindCurvedText, as the caller has already refused kinds outside 0 to 8.
    default:
        return CircTextObjAttr{o["text"].toString(), o["font"].toString(), o["mirror"].toInt(), o["mode"].toInt(),
                               o["colour"].toInt(), o["back"].toInt(), o["centred"].toInt(), o["variable"].toInt()};
    }
}

}  // namespace

QByteArray documentBytes(const LabelDocument& doc) {
    const LabelType& t = doc.type;
    QJsonObject type{{"name", t.name},     {"class", t.orientation},  {"paper", t.paper},
                     {"width", t.width},   {"height", t.height},      {"left", t.margins.left},
                     {"top", t.margins.top}, {"right", t.margins.right}, {"bottom", t.margins.bottom}};
    QJsonArray objects;
    // The array keeps the order of doc.objects, and the reader appends in the same order, so the
    // stacking from back to front survives saving and opening.
    for (const LabelObject& o : doc.objects) {
        const LabelObjectInfo& i = o.info;
        objects.append(QJsonObject{{"handle", i.handle}, {"kind", i.type},    {"name", i.name},
                                   {"left", i.left},     {"top", i.top},      {"width", i.width},
                                   {"height", i.height}, {"rotation", i.rotation}, {"attr", attrJson(o.attr)}});
    }
    return QJsonDocument(QJsonObject{{"format", kFormat}, {"version", kVersion}, {"type", type}, {"objects", objects}})
        .toJson(QJsonDocument::Compact);
}

std::optional<LabelDocument> documentFromBytes(const QByteArray& bytes, QString* problem) {
    // Gives each check below a one-line way out. The reason is written only on refusal and only
    // when the caller asked for it; on success *problem keeps whatever it held.
    const auto refuse = [problem](const char* why) -> std::optional<LabelDocument> {
        if (problem) *problem = QString::fromLatin1(why);
        return std::nullopt;
    };
    // Tested before parsing, because empty input would otherwise fail in the parser and be
    // reported as a foreign file.
    if (bytes.trimmed().isEmpty()) return refuse("the file is empty");
    QJsonParseError err;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &err);
    // An opening brace suggests a JSON file that lost its end, so `{"format":` is called damaged,
    // while plain text, or a valid JSON array such as [1], is called foreign.
    if (err.error != QJsonParseError::NoError || !json.isObject())
        return refuse(bytes.trimmed().startsWith('{') ? "the file is cut short or damaged" : "it is not a label file of this program");
    const QJsonObject root = json.object();
    if (root["format"].toString() != kFormat) return refuse("it is not a label file of this program");
    // The order of the two version tests picks the message: 2 is reported as newer, while 0, which
    // is also what a missing version reads as, falls through to the next line.
    if (root["version"].toInt() > kVersion) return refuse("it was saved by a newer version of the program");
    if (root["version"].toInt() != kVersion) return refuse("it is not a label file of this program");
    LabelDocument doc;
    const QJsonObject type = root["type"].toObject();
    doc.type.name = type["name"].toString().left(kNameWidth);
    doc.type.orientation = type["class"].toInt();
    doc.type.paper = type["paper"].toString().left(kNameWidth);
    doc.type.width = type["width"].toInt();
    doc.type.height = type["height"].toInt();
    doc.type.margins = {type["left"].toInt(), type["top"].toInt(), type["right"].toInt(), type["bottom"].toInt()};
    // A type that is absent from the file reads as an empty object, so it ends here with an empty
    // name and zero sizes.
    if (doc.type.name.isEmpty() || doc.type.width <= 0 || doc.type.height <= 0) return refuse("its label type is damaged");
    for (const QJsonValue v : root["objects"].toArray()) {
        const QJsonObject o = v.toObject();
        // The default of -1 makes an object without a kind fail the range test; with the usual
        // default of 0 it would pass as a text object. An array entry that is no object fails the
        // same way.
        const int kind = o["kind"].toInt(-1);
        if (kind < 0 || kind >= kKindCount) return refuse("an object of the label is damaged");
        LabelObject obj;
        obj.info = {o["handle"].toInt(), kind, o["name"].toString().left(kNameWidth), o["left"].toInt(),
                    o["top"].toInt(), o["width"].toInt(), o["height"].toInt(), o["rotation"].toInt()};
        // Texts in a file may be longer than the record's fields, so they are cut here just as the
        // names are above.
        obj.attr = clampedAttributes(attrOf(kind, o["attr"].toObject()));
        doc.objects.push_back(std::move(obj));
    }
    // Needs a loop of its own: a barcode may link to an object that comes later in the file, which
    // is not yet loaded while the objects are being read.
    for (const LabelObject& o : doc.objects)
        if (std::holds_alternative<BarcodeObjAttr>(o.attr) && !linkedTextObject(doc, o))
            return refuse("its barcodes are linked to each other in a circle");
    return doc;
}

// Runs the whole read and discards the document, so its answer always agrees with
// documentFromBytes.
QString documentProblem(const QByteArray& bytes) {
    QString problem;
    documentFromBytes(bytes, &problem);
    return problem;
}

// The result points into doc.objects or at the barcode passed in, so it must not be used after the
// vector changes or the barcode is gone.
const LabelObject* linkedTextObject(const LabelDocument& doc, const LabelObject& barcode) {
    const LabelObject* at = &barcode;
    // a chain longer than the label's objects has come back on itself
    for (std::size_t step = 0; step <= doc.objects.size(); ++step) {
        const auto* b = std::get_if<BarcodeObjAttr>(&at->attr);
        // The chain ends at any object that is not a barcode, or at a barcode with data of its
        // own.
        if (!b || b->link == kNoObject) return at;
        const auto next = std::find_if(doc.objects.begin(), doc.objects.end(),
                                       [&](const LabelObject& o) { return o.info.handle == b->link; });
        if (next == doc.objects.end()) return at;
        at = &*next;
    }
    // With two barcodes linked to each other, steps 0, 1 and 2 all find a next object and the loop
    // runs out here.
    return nullptr;
}

}  // namespace labelengine
