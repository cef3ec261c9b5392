/*
 * Carries column widths between lists and Liste.ini and does bulk work on rows. Loading sets the
 * font, then takes each column through stored width, fallback width and header translation, and
 * ends in a single refresh. Saving uses the same section and keys, so both calls must be given the
 * same section for the widths to be found again. Row copying and check toggling work on the list
 * model alone and leave the file untouched.
 */
#include "core/lists/listcolumns.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/settings/interfacesettings.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>

namespace {

constexpr int kMaxColumns = 45;

QString key(int i) { return QStringLiteral("Campo") + QString::number(i); }

bool containsText(const QString& cell, const QString& text) { return cell.contains(text, Qt::CaseInsensitive); }

}  // namespace

QString listeIniPath() { return station().programFolder + QStringLiteral("\\Liste.ini"); }

QString smallLayoutSection(const QString& section) { return section + QStringLiteral("800x600"); }

namespace {
// Lets pending events through, at most every 100 ms: windows loaded one after another (as at
// start-up) do not each repaint what is on screen.
void keepResponsive() {
    // One timer serves all lists. It is invalid until the first call, which therefore paints at
    // once.
    static QElapsedTimer last;
    if (last.isValid() && last.elapsed() < 100) return;
    paintNow();
    // Restarted after the painting, so the 100 ms run from its end and a slow repaint does not use
    // them up.
    last.start();
}
}  // namespace

void LeggiLarghezzaCampiLista(ListModel& list, qint16 n, QString& sezione, const ListModel& riferimento) {
    // Noted before the list's name is filled in below: only a section passed by the caller lets
    // the reference widths be used and stored.
    const bool sectionGiven = !sezione.isEmpty();
    if (!sectionGiven) sezione = list.Name;
    try {
        const FontRecord& f = interfaceSettings().FontLista;
        list.Font.Name = f.Font;
        list.Font.Size = f.Grandezza;
        list.Font.Bold = f.Grassetto;
        list.Font.Italic = f.Corsivo;

        // A station without its folder keeps the widths in memory only: nothing is written
        // outside the site (the file's name alone would land at the root of the disk).
        const bool noFolder = station().programFolder.trimmed().isEmpty();
        const QString file = listeIniPath();
        if (!noFolder && !platform::fileExists(file)) ScriviIni(file, sezione, key(1), QString());

        for (int i = 1; i <= n; ++i) {
            ListColumn& c = list.column(i);
            if (noFolder) {
                if (sectionGiven) c.Width = riferimento.column(i).Width;
                c.Text = Traduci(c.Text);
                continue;
            }
            // The "?" default tells a missing key from one present with an empty value, which
            // reads as empty.
            const QString stored = LeggiIni(file, sezione, key(i), QStringLiteral("?"));
            // An empty value (the one that creates the file) counts as no stored width, so a
            // fresh Liste.ini does not hide the first column.
            if (stored != QLatin1String("?") && !stored.trimmed().isEmpty()) {
                c.Width = static_cast<int>(std::lround(leadingNumber(stored)));
            } else if (sectionGiven) {
                c.Width = riferimento.column(i).Width;
                ScriviIni(file, sezione, key(i), QString::number(c.Width));
            }
            c.Text = Traduci(c.Text);
        }
        // One refresh for all columns: a refresh and event round per column redrew the list
        // (and any visible window) once per column.
        list.changed();
        if (n > 0) keepResponsive();
    } catch (...) {
        // Columns handled before the error already have new widths and headers, so the list is
        // refreshed here too.
        list.changed();
        TracciaErrore(currentError(), QStringLiteral("Modulo Funzioni"),
                      QStringLiteral("LeggiLarghezzaCampiLista:") + sezione);
    }
}

void readWidthsKeepingShownColumns(ListModel& list, qint16 n, QString& sezione, const ListModel& riferimento) {
    std::vector<int> designed;
    // Taken before the load overwrites the widths. The smaller count keeps the index within the
    // list's existing columns when n is larger.
    for (int i = 1; i <= std::min<int>(n, list.columnCount()); ++i) designed.push_back(list.column(i).Width);
    LeggiLarghezzaCampiLista(list, n, sezione, riferimento);
    bool restored = false;
    for (size_t i = 0; i < designed.size(); ++i) {
        ListColumn& c = list.column(static_cast<int>(i) + 1);
        // Designed 900 and loaded 0 gives 900 again; loaded 500 stands; designed 0 stays hidden.
        // The restored width is set in the list only, not written here.
        if (designed[i] > 0 && c.Width <= 0) {
            c.Width = designed[i];
            restored = true;
        }
    }
    if (restored) list.changed();
}

void ScriviLarghezzaCampiLista(ListModel& list, qint16 n, QString& sezione) {
    // Filled in before the folder test, so the caller gets the name back even when nothing is
    // stored.
    if (sezione.isEmpty()) sezione = list.Name;
    if (station().programFolder.trimmed().isEmpty()) return;  // see LeggiLarghezzaCampiLista
    const QString file = listeIniPath();
    for (int i = 1; i <= n; ++i) {
        runStep(QStringLiteral("Modulo Funzioni"), QStringLiteral("ScriviLarghezzaCampiLista"), [&] {
            const int width = list.column(i).Width;
            const QString stored = LeggiIni(file, sezione, key(i), QStringLiteral("?"));
            // The text is tested first, so only text accepted as a number is converted. The
            // comparison is by value: a stored 1200 against a width of 1200 writes nothing,
            // against 1201 it writes.
            const bool changed = !isRegionalNumber(stored) || readRegionalNumber(stored) != double(width);
            if (changed) ScriviIni(file, sezione, key(i), QString::number(width));
        });
    }
}

qint16 NumeroCampiLista(const ListModel& list) {
    // A list of 60 columns gives 45.
    return static_cast<qint16>(std::min(list.columnCount(), kMaxColumns));
}

void CopiaLista(ListModel& destinazione, const ListModel& sorgente, qint16 n, const QString& testo, qint16 k) {
    // Rows are gathered apart and handed over after the loop, so the destination may be the source
    // list itself.
    std::vector<ListItem> rows;
    for (const ListItem& src : sorgente.items()) {
        runStep(QStringLiteral("Funzioni"), QStringLiteral("CopiaLista"), [&] {
            // This leaves only the step for this row; the loop goes on with the next one.
            if (!testo.isEmpty() && !containsText(src.cell(k), testo)) return;
            ListItem dst;
            dst.Text = src.Text;
            // n counts the row text as the first column: 4 copies sub-items 1 to 3, and 1 copies
            // the text alone. Check marks are not carried over.
            for (int c = 1; c < n; ++c) dst.setSubItems(c, src.SubItems(c));
            rows.push_back(std::move(dst));
        });
    }
    destinazione.setItems(std::move(rows));
}

void SelezionaDeselezionaLista(ListModel& list) {
    const QString oggetto = QStringLiteral("Funz. Sel Desel."), procedura = QStringLiteral("SelezionaDeselezionaLista");
    // The first row decides the new state below, so an empty list is left as it is, without check
    // boxes.
    if (list.count() == 0) return;
    runStep(oggetto, procedura, [&] {
        list.Checkboxes = true;
        // A hidden first column, of width 0, is widened as well and so comes into view.
        if (list.columnCount() >= 1 && list.column(1).Width < 300) list.column(1).Width = 320;
    });
    runStep(oggetto, procedura, [&] {
        // Read once before the loop, because the loop changes the first row too. With rows
        // checked, unchecked, checked, all three end unchecked.
        const bool check = !list.item(1).Checked;
        for (int r = 1; r <= list.count(); ++r) list.item(r).Checked = check;
    });
    list.changed();
}
