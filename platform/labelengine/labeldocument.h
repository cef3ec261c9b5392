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
// nullopt for bytes that are not a label of this engine (an older or foreign file).
std::optional<LabelDocument> documentFromBytes(const QByteArray& bytes);

}  // namespace labelengine
