/*
 * Releases tables by the names of files found in a folder. Both entry points take the first
 * matching name, turn it into table numbers and delete the file, so a later call reaches the next
 * one. One returns a single number to its caller; the other works on the plan's buttons itself.
 */
#include "restaurant/orders/tableunlock.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/forms/mainservices.h"
#include "core/settings/stationsettings.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "restaurant/base/orderneighbours.h"

#include <QDir>
#include <QFile>
#include <limits>

namespace {

const QString kFunzioni = QStringLiteral("Modulo_FUNZIONI");

QString folder() { return platform::localPath(station().programFolder + QStringLiteral("\\SbloccoTavoli")); }

// The first "*.Ok" name (case ignored, as the file system matches it); empty when none.
QString firstUnlockFile() {
    const QStringList names =
        QDir(folder()).entryList({QStringLiteral("*.ok")}, QDir::Files, QDir::Name);
    return names.value(0);
}

// The name before the first ".Ok" (matched case-sensitively).
QString namePart(const QString& file) {
    const int at = file.indexOf(QStringLiteral(".Ok"));
    return at < 0 ? file : file.left(at);
}

// A table number: a 16-bit whole number.
qint32 tableNumber(const QString& text) {
    bool ok = false;
    const qint32 n = text.trimmed().toInt(&ok);
    if (!ok) throw AppError(13, QStringLiteral("Type mismatch: ") + text);
    // The range is -32768 to 32767: "40000" parses as an integer but raises error 6 here.
    if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        throw AppError(6, QStringLiteral("Overflow: ") + text);
    return n;
}

void removeFile(const QString& name) {
    if (!QFile::remove(QDir(folder()).filePath(name))) throw AppError(75, QStringLiteral("Path/File access error: ") + name);
}

}  // namespace

qint32 GestioneFineSbloccoTavolo() {
    const QString procedura = QStringLiteral("GestioneFineSbloccoTavolo");
    QString name;
    if (!runStep(kFunzioni, procedura, [&] { name = firstUnlockFile(); }) || name.isEmpty()) return 0;
    qint32 table = 0;
    runStep(kFunzioni, procedura, [] { Pausa(50); });
    runStep(kFunzioni, procedura, [&] { table = tableNumber(namePart(name)); });
    // A step of its own: a name that is no number leaves table at 0 and the file still goes,
    // otherwise the same name would come first at the next call.
    runStep(kFunzioni, procedura, [&] { removeFile(name); });
    return table;
}

void SbloccaTavoloJap() {
    const QString procedura = QStringLiteral("SbloccaTavoloJap");
    QString name;
    if (!runStep(kFunzioni, procedura, [&] { name = firstUnlockFile(); }) || name.isEmpty()) return;
    platform::sleepBlocking(200);
    // May be null; that is tested for each entry, so the loop still ends in the removal of the
    // file.
    TableButtonsRole* buttons = orderNeighbours().tableButtons();
    const auto occupied = static_cast<WinColor>(stationSettings().ColoreOccupato);
    // "4;7;12.Ok" gives the entries "4", "7" and "12", each run as its own step so that one
    // failure does not end the loop.
    for (const QString& entry : namePart(name).split(';')) {
        runStep(kFunzioni, procedura, [&] {
            const qint32 table = tableNumber(entry);
            // Table 0 is passed over without an error.
            if (table == 0) return;
            if (!buttons || !buttons->hasButton(table))
                throw AppError(340, QStringLiteral("Control array element does not exist: ") + QString::number(table));
            // A button in another colour is left as it is; the colour itself is not changed here.
            if (buttons->backColor(table) == occupied) buttons->enable(table);
        });
    }
    runStep(kFunzioni, procedura, [&] { removeFile(name); });
}
