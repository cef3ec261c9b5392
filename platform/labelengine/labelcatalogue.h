#pragma once
// The label types the engine knows, read from its catalogue data file (labeltypes.cat, compiled
// in). One type a line: name|class|paper text|width|height|left|top|right|bottom margins, lengths
// in twips, class 0 portrait or 1 landscape; "#" starts a comment line.
#include <QString>
#include <optional>
#include <vector>

#include "platform/labelengine/labelrecords.h"

namespace labelengine {

struct LabelType {
    QString name;
    int orientation = 0;  // class: 0 portrait, 1 landscape
    QString paper;
    int width = 0, height = 0;
    LabelMargins margins;
};

class LabelCatalogue {
public:
    // The compiled-in catalogue.
    static const LabelCatalogue& builtIn();
    // Lines that do not parse are skipped; names are kept to 63 characters.
    static LabelCatalogue parse(const QString& text);

    const std::vector<LabelType>& types() const { return types_; }
    std::optional<LabelType> find(const QString& name) const;  // trimmed, case ignored

private:
    std::vector<LabelType> types_;
};

}  // namespace labelengine
