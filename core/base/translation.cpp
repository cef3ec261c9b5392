#include "core/base/translation.h"
#include "core/base/translationpieces.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"

#include <cmath>

QString Traduci(const QString& testo) {
    QString result = testo.trimmed();
    try {
        if (station().italian()) return result;
        // A caption laid out on several lines is the same text as on one.
        const QString key = translationKey(result);
        const ListModel& list = ListaTraduzioni();
        const int n = list.count();
        for (int i = 1; i <= n; ++i) {
            const ListItem& row = list.item(i);
            if (translationKey(row.SubItems(1)) == key) {
                result = row.SubItems(2);
                break;
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), "funzioni", "Traduci");
    }
    return result;
}

QString translationKey(const QString& text) {
    QString key = text.simplified().toUpper();
    key.remove('&');
    return key;
}

QString translatePiece(const QString& piece) {
    qsizetype from = 0, to = piece.size();
    while (from < to && piece.at(from).isSpace()) ++from;
    while (to > from && piece.at(to - 1).isSpace()) --to;
    if (from == to) return piece;
    const QString text = piece.mid(from, to - from);
    QString translated = Traduci(text);
    // The list's reader starts each cell with a capital: a piece that goes on a sentence ("del",
    // "alle ore") keeps its small letter.
    if (translated != text && text.at(0).isLower() && translated.size() > 1 && translated.at(0).isUpper() &&
        translated.at(1).isLower())
        translated[0] = translated.at(0).toLower();
    return piece.left(from) + translated + piece.mid(to);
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
