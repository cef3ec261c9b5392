/*
 * Shows, stores and adds the furniture pictures of a room on the table plan. Each piece is an
 * element of plan.pctElementi whose index is its NumElemento and whose tag holds the PerIcona
 * text; index 0 is not a piece and is skipped throughout. CaricaElmArredo goes from database to
 * plan, storeFurniture from plan to database. The stored Top includes plan.topShift(), which is
 * subtracted on loading and added back on saving, so both directions must change together.
 */
#include "restaurant/tableplan/furniture.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/form.h"
#include "core/forms/skinelements.h"
#include "core/forms/twips.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QSqlQuery>

namespace {

// Highest piece number that CaricaElmArredo still places: 104 is shown, 105 ends the loading.
constexpr int kLastShownPiece = 104;

void setPicture(SkinImage* image, const QString& windowsPath) {
    const QString path = platform::localPath(windowsPath);
    // When the file is missing the element keeps the picture it had, and no error is raised.
    if (QFileInfo(path).isFile()) image->loadPicture(path);
}

}  // namespace

// Keeps only what follows the last backslash, so "D:\Foto\pianta.gif" is looked for as
// "pianta.gif" in the program's own picture folder. Without a backslash lastIndexOf gives -1,
// mid(0) returns the whole text, and a bare file name works too.
QString furniturePicturePath(const QString& perIcona) {
    const QString file = perIcona.mid(perIcona.lastIndexOf(QLatin1Char('\\')) + 1);
    return station().programFolder + QStringLiteral("\\Images\\ElmArredo\\") + file;
}

void ScaricaElmArredo(TablePlanForm& plan) {
    for (const int k : plan.pctElementi.indices()) {
        if (k == 0) continue;
        plan.pctElementi.at(k)->hide();
        plan.pctElementi.unload(k);
    }
}

// With modo 0 pieces go to their current position, with modo 1 to the default one; any other value
// leaves the position alone. An error is logged and ends the loading, so pieces already placed
// stay on the plan.
void CaricaElmArredo(const QString& room, qint16 modo, TablePlanForm& plan) {
    try {
        ScaricaElmArredo(plan);
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NumElemento, Left, Top, LeftDefault, TopDefault, PerIcona "
                                                   "FROM ElementiArredo WHERE Sala = ? ORDER BY rowid"),
                                    {room});
        while (q.next()) {
            const int n = q.value(0).toInt();
            // An element already loaded is reused, so when two rows share a number the later row
            // decides what is shown.
            SkinImage* image = plan.pctElementi.find(n);
            if (!image) image = plan.pctElementi.load(n);
            if (n > kLastShownPiece) break;
            if (modo == 0) {
                setTwipsLeft(image, q.value(1).toInt());
                setTwipsTop(image, q.value(2).toInt() - plan.topShift());
            } else if (modo == 1 && q.value(3).toDouble() != 0 && q.value(4).toDouble() != 0) {
                setTwipsLeft(image, q.value(3).toInt());
                setTwipsTop(image, q.value(4).toInt() - plan.topShift());
            }
            // NULL hides the piece, while an empty text shows it without loading a picture.
            // storeFurniture writes an empty tag as NULL, so such a piece comes back hidden.
            if (q.value(5).isNull()) {
                setControlTag(image, QString());
                image->hide();
            } else {
                const QString icon = q.value(5).toString();
                setControlTag(image, icon);
                if (!icon.mid(icon.lastIndexOf(QLatin1Char('\\')) + 1).isEmpty()) setPicture(image, furniturePicturePath(icon));
                image->show();
                image->raise();
            }
            image->update();
        }
        paintNow();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Modulo_FUNZIONI"), QStringLiteral("CaricaElmArredo"));
    }
}

// 0 is never a piece, so passing it as keep means that no piece is left out.
void ConfElmArredo(qint16 modo, TablePlanForm& plan) { storeFurniture(modo, plan, 0); }

// Updates pieces that have a row and inserts the others, under the room named in Label1. Existing
// rows change only for modo 0 (position) and modo 1 (position and defaults). Each piece is written
// on its own, so an error is logged and leaves the earlier ones stored.
void storeFurniture(qint16 modo, TablePlanForm& plan, int keep) {
    try {
        if (plan.pctElementi.count() <= 1) return;
        const QString room = plan.Label1->text();
        // Grows by 200 twips per piece and shifts only those stored for the first time, so new
        // pieces do not land on top of each other. In modo 0 an unsaved third piece at left 1000
        // is stored at 1400. With modo 1 the shift goes into LeftDefault and Left stays exact.
        int stagger = 0;
        for (const int k : plan.pctElementi.indices()) {
            if (k == 0) continue;
            // The kept piece is not written but still counts, so the pieces after it get the same
            // offset as usual.
            if (k == keep) {
                stagger += 200;
                continue;
            }
            const SkinImage* image = plan.pctElementi.at(k);
            const TwipsRect r = twipsGeometry(image);
            const int top = r.top + plan.topShift();
            const QVariant found = dbZorid.scalar(
                QStringLiteral("SELECT rowid FROM ElementiArredo WHERE Sala = ? AND NumElemento = ?"), {room, k});
            if (!found.isValid() || found.isNull()) {
                const QString icon = controlTag(image);
                const QVariant perIcona = icon.isEmpty() ? QVariant() : QVariant(icon);
                if (modo == 1)
                    dbZorid.exec(QStringLiteral("INSERT INTO ElementiArredo (NumElemento, Sala, Top, Left, TopDefault, "
                                                "LeftDefault, PerIcona) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                 {k, room, top, r.left, top, r.left + stagger, perIcona});
                else
                    dbZorid.exec(QStringLiteral("INSERT INTO ElementiArredo (NumElemento, Sala, Top, Left, PerIcona) "
                                                "VALUES (?, ?, ?, ?, ?)"),
                                 {k, room, top, r.left + stagger, perIcona});
            } else if (modo == 0) {
                dbZorid.exec(QStringLiteral("UPDATE ElementiArredo SET Top = ?, Left = ? WHERE rowid = ?"), {top, r.left, found});
            } else if (modo == 1) {
                dbZorid.exec(QStringLiteral("UPDATE ElementiArredo SET Top = ?, Left = ?, TopDefault = ?, LeftDefault = ? "
                                            "WHERE rowid = ?"),
                             {top, r.left, top, r.left, found});
            }
            stagger += 200;
        }
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("FUNZIONI"), QStringLiteral("ConfElmArredo"));
    }
}

// Answers the number of the new piece. Unlike storeFurniture it catches nothing, so errors while
// numbering, loading or inserting reach the caller.
int addFurniturePiece(TablePlanForm& plan, const QString& pictureFile) {
    int n = 0;
    {
        // The number is read inside a write, so two stations adding at once get two numbers.
        platform::UnitOfWork uow(dbZorid);
        const QVariant largest = uow.scalar(QStringLiteral("SELECT MAX(NumElemento) FROM ElementiArredo WHERE Sala = ?"),
                                            {restaurantState().StanzaCorrente});
        // In a room without stored pieces the element count is used: with only index 0 loaded that
        // is 1, the first piece number.
        n = largest.isNull() ? plan.pctElementi.count() : largest.toInt() + 1;
        // An element left on the plan under this number is dropped first, so the new piece starts
        // from a fresh one.
        if (plan.pctElementi.exists(n)) plan.pctElementi.unload(n);
        SkinImage* image = plan.pctElementi.load(n);
        image->loadPicture(platform::localPath(pictureFile));
        setControlTag(image, pictureFile);
        image->show();
        image->raise();
        const TwipsRect r = twipsGeometry(image);
        // Staggered as ConfElmArredo staggers a piece stored for the first time.
        int before = 0;
        // Counts the pieces numbered below n. With pieces 1 and 2 present, piece 3 is stored 400
        // twips to the right of where it appears now.
        for (const int k : plan.pctElementi.indices()) before += k > 0 && k < n ? 1 : 0;
        uow.exec(QStringLiteral("INSERT INTO ElementiArredo (NumElemento, Sala, Top, Left, PerIcona) VALUES (?, ?, ?, ?, ?)"),
                 {n, plan.Label1->text(), r.top + plan.topShift(), r.left + 200 * before, pictureFile});
        uow.commit();
    }
    // Runs after the commit and passes n as keep: the new row already exists, so an update would
    // replace its shifted Left with the position on screen.
    storeFurniture(0, plan, n);
    return n;
}
