/*
 * Turns the rows of an order into the ticket lines of a KitchenBatch, by one path for a new order
 * and another for a stored order that was changed. Both preparers read the header first, then walk
 * the list in order, skip the rows that need no ticket and fill consecutive slots from 1. The
 * helpers before them reduce figures to 16 bits and find a dish's code and centre. Database reads
 * and conversions run inside runStep, so one unreadable figure does not stop the remaining rows.
 */
#include "restaurant/kitchen/kitchenrouting.h"
#include "restaurant/base/takeawayroom.h"
#include "restaurant/base/keyworddishes.h"

#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "restaurant/base/loadedline.h"

#include <QSqlQuery>
#include <cmath>

namespace {

const QString kHeld = QStringLiteral("NO STAMPA");
const QString kRelease = QStringLiteral("MANDA IN STAMPA");

std::optional<double> numeric(const QString& s) { return readNumberWith(s.trimmed(), regionalMarks()); }

// A whole 16-bit number of a figure; nullopt for none. Out of range throws (logged).
std::optional<qint16> whole16(std::optional<double> v) {
    if (!v) return std::nullopt;
    // Rounding comes before the range check, and halves go to the even neighbour in the default
    // rounding mode: 2.5 gives 2, 32767.4 passes as 32767, while 32767.5 becomes 32768 and throws.
    const double r = std::nearbyint(*v);
    if (r < -32768 || r > 32767) throw AppError(6, QStringLiteral("Overflow: ") + regionalNumberText(*v));
    return static_cast<qint16>(r);
}
std::optional<qint16> whole16(const QString& s) { return whole16(numeric(s)); }

// The centre of a dish in TabellaPiatti; nullopt when the dish is not there.
std::optional<QString> storedCentre(const QString& codPiatto) {
    QSqlQuery q =
        dbZorid.query(QStringLiteral("SELECT CentroProduzione FROM TabellaPiatti WHERE CodPiatto = ?"), {codPiatto});
    if (!q.next()) return std::nullopt;
    // A dish stored without a centre gives an empty string, not nullopt, so the preparers do not
    // name it as unknown.
    return q.value(0).toString();
}

// The dish code of an order row: its code column, or, for a row the window adds by the dish's name
// alone (the site's automatic dish), the code the order's save stores for that name.
QString rowDishCode(const ListItem& row) {
    const QString code = row.SubItems(18);
    if (!code.trimmed().isEmpty()) return code;
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodPiatto FROM TabellaPiatti WHERE NomeAbb = ?"), {storedDishName(row.SubItems(2))});
    // When no dish has that name the blank code goes back, and the centre look-up then finds out
    // whether it leads anywhere.
    return q.next() ? q.value(0).toString() : code;
}

}  // namespace

QStringList PreparaStampaAutomaticaNew(const QString& stato, OrderConfirmWindow& window, KitchenBatch& batch) {
    const QString obj = QStringLiteral("Funz"), proc = QStringLiteral("PreparaStampaAutomaticaNew");
    QStringList unknown;
    const QString tavolo = window.text(QStringLiteral("txtTavolo"));
    const QString sala = window.text(QStringLiteral("txtsala"));
    const QString cameriere = window.text(QStringLiteral("cbCamerieri"));
    qint16 coperti = 0;
    runStep(obj, proc, [&] { coperti = whole16(window.text(QStringLiteral("txtCoperti"))).value_or(0); });

    const ListModel& rows = window.LstPortate();
    int n = 0;
    QString lastCentre;
    for (int i = 1; i <= rows.count(); ++i) {
        const ListItem& row = rows.item(i);
        // Skipping before ++n keeps the slots without gaps: with the second of three rows held,
        // the first and third take slots 1 and 2. A held row does not change lastCentre either.
        if (row.SubItems(14) == kHeld || row.SubItems(20) == kHeld) continue;
        RigaPerStampa& s = batch.slot(++n);
        s.Tavolo = tavolo;
        s.Sala = sala;
        s.Cameriere = cameriere;
        s.Coperti = coperti;
        s.Stato = stato;
        s.Piatto = row.SubItems(2);
        bool courseCall = false;
        runStep(obj, proc, [&] { courseCall = kitchenServices().isCourseCall(s.Piatto, 1); });
        runStep(obj, proc, [&] { s.Quantita = whole16(heldQuantityOf(row)).value_or(0); });
        runStep(obj, proc, [&] { s.Peso = whole16(lineGramsOf(row)).value_or(0); });
        if (courseCall) {
            // lastCentre is still empty when the call is the first placed row, or when the dish
            // before it had no centre; the call then has no centre either.
            s.Centro = lastCentre;
        } else {
            QString code = row.SubItems(18);
            runStep(obj, proc, [&] { code = rowDishCode(row); });
            std::optional<QString> centre;
            runStep(obj, proc, [&] { centre = kitchenServices().dishCentreInMemory(code); });
            // Reached both when the dish is absent from memory and when the look-up step failed;
            // the table is the second source, and only a miss there as well makes the dish
            // unknown.
            if (!centre) {
                setPendingError(0, QString());
                TracciaErrore(obj, QStringLiteral("Cod piatto non trovato in ram:") + code);
                runStep(obj, proc, [&] { centre = storedCentre(code); });
            }
            if (!centre) unknown << s.Piatto;  // the waiter is told the dish by its name
            s.Centro = centre.value_or(QString());
            lastCentre = s.Centro;
        }
        // Blank texts are passed over one by one: "Funghi", blank, "Cipolla" gives
        // "Funghi#Cipolla". With sub-item 5 blank the text starts with the mark, as in "#Cipolla".
        QString variants = row.SubItems(5).trimmed().isEmpty() ? QString() : row.SubItems(5);
        for (int k = 6; k <= 8; ++k)
            if (!row.SubItems(k).trimmed().isEmpty()) variants += QLatin1Char('#') + row.SubItems(k);
        s.Varianti = variants;
    }
    // Set even when it is 0, so that slots left from an earlier use of the batch are not counted.
    batch.NumRighePerStampa = n;
    return unknown;
}

QStringList PreparaStampaAutomaticaModificato(const QString& numOrdine, ListModel& lista, OrderConfirmWindow& window,
                                              KitchenBatch& batch) {
    QStringList unknown;
    const QString obj = QStringLiteral("Funz."), proc = QStringLiteral("PreparaStampaAutomaticaModificato");
    QString tavolo, sala, cameriere;
    qint16 coperti = 0;
    bool header = false;
    const bool read = runStep(obj, proc, [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodTavolo, Sala, NumCoperti, codcollaboratore FROM "
                                                   "TabellaTavoloCamerieri WHERE NumOrdine = ?"),
                                    {numOrdine.trimmed().toLongLong()});
        if (!q.next()) return;
        // Set before the figures are read, and the covers are converted last: a cover number out
        // of range loses only the covers, not the table, room or waiter.
        header = true;
        tavolo = q.value(0).toString();
        sala = shownRoom(q.value(1).toString());
        cameriere = q.value(3).isNull() ? QStringLiteral("***") : q.value(3).toString();
        coperti = whole16(q.value(2).toString()).value_or(0);
    });
    // The message is for an order that is not in the table, not for a failed read. In both cases
    // the rows are still compared and placed, with an empty header.
    if (read && !header)
        NewMsgBox(QStringLiteral("Attenzione. Problemi in Stampa. Controllare la Comanda."), 0,
                  QStringLiteral("Contattare Assistenza"));

    int n = 0;
    for (int i = 1; i <= lista.count(); ++i) {
        const ListItem& row = lista.item(i);
        // Upper-cased here, so "no stampa" holds the row back too; the new order's preparer
        // compares the exact text.
        const QString print = row.SubItems(20).toUpper();
        if (print == kHeld || row.SubItems(2).trimmed().isEmpty()) continue;
        const QString state = row.SubItems(16).toUpper();
        const bool released = print == kRelease;
        qint16 previous = 0;
        bool needed = false;
        // An unchanged row goes to the kitchen only on release. A state other than NOR, NEW, blank
        // or MOD leaves needed false, so that row is not placed.
        if (state == QLatin1String("NOR")) {
            needed = released;
        } else if (state == QLatin1String("NEW") || row.SubItems(16).trimmed().isEmpty()) {
            needed = true;
        } else if (state == QLatin1String("MOD") && loadedLine(row)) {
            // The row's own change against what the window loaded: another station's change made
            // meanwhile is that station's ticket.
            const LoadedLine loaded = *loadedLine(row);
            needed = released || loaded.quantity != heldQuantityOf(row).value_or(0);
            runStep(obj, proc, [&] {
                QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Peso FROM TabellaOrdiniCucina WHERE rowid = ?"), {loaded.rowid});
                if (q.next() && readStoredNumber(q.value(0).toString()).value_or(0) != lineGramsOf(row).value_or(0)) needed = true;
            });
            // The earlier quantity is clamped instead of refused, as it only accompanies the
            // ticket line: 40000 becomes 32767 and the row is still placed.
            previous = static_cast<qint16>(std::clamp(std::nearbyint(loaded.quantity), -32768.0, 32767.0));
        } else if (state == QLatin1String("MOD")) {
            needed = true;  // a stored line that is gone or unreadable counts as missing
            runStep(obj, proc, [&] {
                QSqlQuery q = dbZorid.query(QStringLiteral("SELECT numpiattiordinati, Peso FROM TabellaOrdiniCucina "
                                                           "WHERE NumOrdine = ? AND IdentificativoPiatto = ?"),
                                            {numOrdine.trimmed().toLongLong(), row.SubItems(17)});
                if (!q.next()) return;
                const double storedQty = numeric(q.value(0).toString()).value_or(0);
                const double storedWeight = readStoredNumber(q.value(1).toString()).value_or(0);
                // Blank or unreadable figures count as 0 on both sides. With 2 stored and 3 in the
                // row, the line is placed with QuantitaPrecedente 2 and Quantita 3.
                const bool qtyChanged = storedQty != heldQuantityOf(row).value_or(0);
                const bool weightChanged = storedWeight != lineGramsOf(row).value_or(0);
                // A held-back row released now goes to the kitchen whatever else changed.
                needed = qtyChanged || weightChanged || released;
                previous = static_cast<qint16>(std::clamp(std::nearbyint(storedQty), -32768.0, 32767.0));
            });
        }
        if (!needed) continue;
        // The slot is taken only once the row is known to be needed, so n counts placed lines
        // alone. The reference must be fetched anew for each row, because a later slot call may
        // grow the vector and move its lines.
        RigaPerStampa& s = batch.slot(++n);
        s.Coperti = coperti;
        s.Tavolo = tavolo;
        s.Sala = sala;
        s.Cameriere = cameriere;
        // A release replaces the row's own state, so a released NOR or MOD row prints as "RIS".
        s.Stato = released ? QStringLiteral("RIS") : row.SubItems(16);
        s.Piatto = row.SubItems(2);
        // Cleared first because the slot may hold an earlier line's figure, which would remain if
        // the conversion throws.
        s.Quantita = 0;
        runStep(obj, proc, [&] { s.Quantita = whole16(heldQuantityOf(row)).value_or(0); });
        s.QuantitaPrecedente = previous;
        s.Peso = 0;
        runStep(obj, proc, [&] { s.Peso = whole16(lineGramsOf(row)).value_or(0); });
        QString variants;
        if (!row.SubItems(5).trimmed().isEmpty()) {
            variants = row.SubItems(5).trimmed();
            // Stops at the first blank text, unlike the new order's preparer: "Funghi", blank,
            // "Cipolla" gives "Funghi".
            for (int k = 6; k <= 8 && !row.SubItems(k).trimmed().isEmpty(); ++k)
                variants += QLatin1Char('#') + row.SubItems(k).trimmed();
        }
        s.Varianti = variants;
        s.Centro.clear();
        runStep(obj, proc, [&] {
            const std::optional<QString> centre = storedCentre(rowDishCode(row).trimmed());
            s.Centro = centre.value_or(QString());
            // A course call rides with the line before it; any other dish found nowhere is named.
            if (!centre && !kitchenServices().isCourseCall(s.Piatto, 1)) unknown << s.Piatto;
        });
    }
    // With nothing placed, the batch keeps the count it came with, so the caller has to go by
    // EsitoStampa. "Nok" also covers an order in which no row needed a ticket.
    if (n > 0) batch.NumRighePerStampa = n;
    window.setText(QStringLiteral("EsitoStampa"), n > 0 ? QStringLiteral("StampaOk") : QStringLiteral("Nok"));
    return unknown;
}
