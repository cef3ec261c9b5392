#include "core/base/translation.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"

#include <cmath>

QString Traduci(const QString& testo) {
    QString result = testo.trimmed();
    try {
        if (station().italian()) return result;
        // A caption laid out on several lines is the same text as on one.
        QString key = result.simplified().toUpper();
        key.remove('&');
        const ListModel& list = ListaTraduzioni();
        const int n = list.count();
        for (int i = 1; i <= n; ++i) {
            const ListItem& row = list.item(i);
            if (row.SubItems(1).simplified().toUpper() == key) {
                result = row.SubItems(2);
                break;
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), "funzioni", "Traduci");
    }
    return result;
}

int captionPadding(int windowWidthTwips, const QString& caption, const QString& label) {
    const double n = (windowWidthTwips * 216.0 / 11340.0 - 1.9 * caption.size() - 1.9 * label.size()) / 2.0;
    const int r = static_cast<int>(std::nearbyint(n));
    return r <= 0 ? 5 : r;
}

ListModel& ListaTraduzioni() {
    static ListModel list;
    return list;
}

void addTranslation(const QString& italian, const QString& translation) {
    ListItem& row = ListaTraduzioni().add();
    row.setSubItems(1, italian);
    row.setSubItems(2, translation);
}
