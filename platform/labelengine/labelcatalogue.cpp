/*
 * Builds the list of label types from catalogue text and looks types up by name. The built-in
 * catalogue is parsed once, on first use, and then shared by reference; parse uses find to keep
 * names unique while the list grows.
 */
#include "platform/labelengine/labelcatalogue.h"

#include <QFile>

// The catalogue file is compiled into the platform library; registering it again is harmless.
static void initLabelEngineResource() { Q_INIT_RESOURCE(labelengine); }

namespace labelengine {

LabelCatalogue LabelCatalogue::parse(const QString& text) {
    LabelCatalogue c;
    for (const QString& raw : text.split('\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList f = line.split('|');
        if (f.size() != 9) continue;
        LabelType t;
        t.name = f[0].trimmed().left(kNameWidth);
        t.paper = f[2].trimmed().left(kNameWidth);
        bool ok = !t.name.isEmpty();
        int v[7];
        const int idx[7] = {1, 3, 4, 5, 6, 7, 8};
        // Stops at the first field that is no number, leaving the rest of v unset; the next test
        // therefore has to check ok before it reads v.
        for (int i = 0; i < 7 && ok; ++i) v[i] = f[idx[i]].trimmed().toInt(&ok);
        if (!ok || (v[0] != 0 && v[0] != 1) || v[1] <= 0 || v[2] <= 0) continue;
        t.orientation = v[0];
        t.width = v[1];
        t.height = v[2];
        t.margins = {v[3], v[4], v[5], v[6]};
        // The first line with a name wins; a later one differing only in case is dropped.
        if (!c.find(t.name)) c.types_.push_back(t);
    }
    return c;
}

const LabelCatalogue& LabelCatalogue::builtIn() {
    // The static's initialiser runs once, and registers the resource before the file in it is
    // opened.
    static const LabelCatalogue c = [] {
        initLabelEngineResource();
        QFile f(QStringLiteral(":/labelengine/labeltypes.cat"));
        f.open(QIODevice::ReadOnly);
        return parse(QString::fromUtf8(f.readAll()));
    }();
    return c;
}

std::optional<LabelType> LabelCatalogue::find(const QString& name) const {
    const QString n = name.trimmed();
    for (const LabelType& t : types_)
        if (t.name.compare(n, Qt::CaseInsensitive) == 0) return t;
    return std::nullopt;
}

}  // namespace labelengine
