#pragma once
// The engine's label document and its file image. The file is the engine's own format: a JSON
// object {"format": "MarloxLbl label", "version": 1, "type": {...}, "objects": [...]} in UTF-8,
// the label type carried whole so that a file opens without the catalogue that made it.
#include <QByteArray>
#include <optional>
#include <vector>

#include "platform/labelengine/labelcatalogue.h"
#include "platform/labelengine/labelrecords.h"

namespace labelengine {

struct LabelObject {
    LabelObjectInfo info;
    ObjectAttributes attr;
};

struct LabelDocument {
    LabelType type;
    std::vector<LabelObject> objects;  // back to front
};

QByteArray documentBytes(const LabelDocument& doc);
// nullopt for bytes that are not a label of this engine (an older or foreign file), and for a
// label whose barcodes link in a circle (a barcode linked to itself, or two linked to each other).
std::optional<LabelDocument> documentFromBytes(const QByteArray& bytes, QString* problem = nullptr);
// What keeps a file's bytes from opening, in the user's words ("" when they open).
QString documentProblem(const QByteArray& bytes);
// The object whose text a barcode shows: the end of its chain of links (itself when it links to
// nothing or to no object of the label); nullptr when the chain comes back on itself.
const LabelObject* linkedTextObject(const LabelDocument& doc, const LabelObject& barcode);

}  // namespace labelengine
