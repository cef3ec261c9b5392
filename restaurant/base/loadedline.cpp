/*
 * Packs a stored line's rowid and quantity into the row's Key and reads them back; a Key that does
 * not parse whole gives nothing. Rowid 12 with quantity 1.5 becomes "L12:1.5".
 */
#include "restaurant/base/loadedline.h"

#include "core/base/listmodel.h"

std::optional<LoadedLine> loadedLine(const ListItem& row) {
    if (!row.Key.startsWith(QLatin1Char('L'))) return std::nullopt;
    const QStringList parts = row.Key.mid(1).split(QLatin1Char(':'));
    if (parts.size() != 2) return std::nullopt;
    bool idOk = false, qtyOk = false;
    LoadedLine line{parts[0].toLongLong(&idOk), parts[1].toDouble(&qtyOk)};
    if (!idOk || !qtyOk || line.rowid <= 0) return std::nullopt;
    return line;
}

void setLoadedLine(ListItem& row, const LoadedLine& line) {
    // Seventeen significant digits bring the same double back, so a difference taken against it
    // carries no rounding residue.
    row.Key = QStringLiteral("L%1:%2").arg(line.rowid).arg(line.quantity, 0, 'g', 17);
}
