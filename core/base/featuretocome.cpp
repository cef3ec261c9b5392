#include "core/base/featuretocome.h"

#include <QLoggingCategory>
#include <QSet>

namespace {

Q_LOGGING_CATEGORY(toComeLog, "ordalis.tocome")

struct Record {
    QSet<QString> logged;
    QSet<QString> touched;
    QSet<QString> declared;
    std::vector<std::function<QStringList()>> listers;
};

Record& record() {
    static Record r;
    return r;
}

QStringList sorted(const QSet<QString>& set) {
    QStringList out(set.begin(), set.end());
    out.sort(Qt::CaseInsensitive);
    return out;
}

}  // namespace

void featureToCome(const QString& feature) {
    try {
        Record& r = record();
        r.touched.insert(feature);
        if (r.logged.contains(feature)) return;
        r.logged.insert(feature);
        qCInfo(toComeLog).noquote() << "Funzione non ancora disponibile:" << feature;
    } catch (...) {
        // nothing to do: the placeholder goes on
    }
}

QStringList featuresTouched() { return sorted(record().touched); }
void clearFeaturesTouched() { record().touched.clear(); }

bool declareFeatureToCome(const QString& feature) {
    record().declared.insert(feature);
    return true;
}

bool registerPlaceholderLister(std::function<QStringList()> lister) {
    record().listers.push_back(std::move(lister));
    return true;
}

QStringList placeholdersInWiring() {
    QSet<QString> all = record().declared;
    for (const auto& lister : record().listers)
        for (const QString& f : lister()) all.insert(f);
    return sorted(all);
}
