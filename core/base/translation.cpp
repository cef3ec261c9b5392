#include "core/base/translation.h"
#include "core/base/translationpieces.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace {

// The list's rows by their key, the first row of each key: a look-up costs one key, not a key for
// every row of the list. Made again at the first look-up after the list changed.
struct TranslationIndex {
    QHash<QString, int> rows;
    int count = -1;  // the list's rows when it was made
    bool made = false;
    bool subscribed = false;
};

TranslationIndex& translationIndex() {
    static TranslationIndex index;
    return index;
}

// A text as it is compared: trimmed and upper-cased, each line break with the blanks round it one
// blank (a caption laid out on several lines is the same text as on one); the blanks inside a
// line count as they are.
QString lineKey(const QString& text) {
    QString key = text.trimmed();
    if (key.contains(QLatin1Char('\n')) || key.contains(QLatin1Char('\r'))) {
        static const QRegularExpression breaks(QStringLiteral("[ \t]*[\r\n]+[ \t]*"));
        key.replace(breaks, QStringLiteral(" "));
    }
    return key.toUpper();
}

// A row's Italian text as it is compared: its "&" kept, so that a row written with one is never
// found (only the text being translated loses its access-key mark).
QString rowKey(const QString& italian) { return lineKey(italian); }

const QHash<QString, int>& rowsByKey(const ListModel& list) {
    TranslationIndex& index = translationIndex();
    if (!index.subscribed) {
        ListaTraduzioni().subscribe([] { translationIndex().made = false; });
        index.subscribed = true;
    }
    if (!index.made || index.count != list.count()) {
        index.rows.clear();
        const int n = index.count = list.count();
        // From the end, so that of two rows of one key the first stands, as a scan finds it.
        for (int i = n; i >= 1; --i) index.rows[rowKey(list.item(i).SubItems(1))] = i;
        index.made = true;
    }
    return index.rows;
}

}  // namespace

QString Traduci(const QString& testo) {
    QString result = testo.trimmed();
    try {
        if (station().italian()) return result;
        // A caption laid out on several lines is the same text as on one.
        const QString key = translationKey(result);
        const ListModel& list = ListaTraduzioni();
        const auto found = rowsByKey(list).constFind(key);
        if (found == rowsByKey(list).constEnd()) return result;
        const ListItem& row = list.item(*found);
        // A row edited in place since the index was made: made again.
        if (rowKey(row.SubItems(1)) != key) {
            translationIndex().made = false;
            const auto again = rowsByKey(list).constFind(key);
            return again == rowsByKey(list).constEnd() ? result : list.item(*again).SubItems(2);
        }
        result = row.SubItems(2);
    } catch (...) {
        TracciaErrore(currentError(), "funzioni", "Traduci");
    }
    return result;
}

QString translationKey(const QString& text) {
    QString key = lineKey(text);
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

namespace {
// A station's list goes with its state: a station started after it reads its own.
[[maybe_unused]] const bool resetRegistered = registerStateReset([] { ListaTraduzioni().clear(); });
}  // namespace

void addTranslation(const QString& italian, const QString& translation) {
    ListItem& row = ListaTraduzioni().add();
    row.setSubItems(1, italian);
    row.setSubItems(2, translation);
}
