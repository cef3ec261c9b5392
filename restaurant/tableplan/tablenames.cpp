/*
 * Translates between table codes, labels and bookings, and builds the codes of joined tables.
 * multipleTableSelection gathers a run of tables and can record their identifiers in the INI file;
 * ConversioneTavoli later looks them up to print a short name. Both form the section name as code
 * followed by room, and must keep doing so alike, or recorded groups are no longer found.
 * TrovaNomeTavolo reads only the database.
 */
#include "restaurant/tableplan/tablenames.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "restaurant/tableplan/tablejoin.h"
#include "restaurant/tableplan/tableplan.h"

#include <QSqlQuery>
#include <QStringList>

QString codTavoliPath() { return station().PathDataBase + QStringLiteral("\\CodTavoli.INI"); }

QString TrovaNomeTavolo(const QString& codice, const QString& sala, qint16 modo, const QString& data, const QString& ora) {
    try {
        // Only the leading digits count: "3-4-5" looks up table 3, and a code starting with no
        // digit looks up 0. The room is not part of this search; among equal numbers the lowest
        // rowid wins.
        if (modo == -1) {
            int digits = 0;
            while (digits < codice.size() && codice[digits].isDigit()) ++digits;
            const qint64 number = digits ? codice.left(digits).toLongLong() : 0;
            QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Label FROM TabellaTavoli WHERE NumTavolo = ? ORDER BY rowid"),
                                        {number});
            if (!q.next()) return codice;
            // An empty label is logged through the catch below, and the caller then gets the code
            // back, as for an unknown table.
            if (q.value(0).isNull() || q.value(0).toString().isEmpty())
                throw AppError(94, QStringLiteral("Invalid use of Null"));
            // Only the text before the first line break is the name: "12\r\nCop 4" gives "12".
            return q.value(0).toString().section(QStringLiteral("\r\n"), 0, 0).trimmed();
        }
        // Here codice is the name on the booking. date(Data) drops any time of day stored with the
        // date, while Orario must match the given text. With several matches the first stored one
        // is taken.
        const QDate day = readRegionalDate(data);
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodTavolo FROM TabellaPrenotazioni WHERE Sala = ? AND "
                                                   "Nominativo = ? AND date(Data) = ? AND Orario = ? ORDER BY rowid"),
                                    {sala, codice, day.toString(Qt::ISODate), ora});
        return q.next() ? q.value(0).toString() : codice;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Modulo_FUNZIONI"), QStringLiteral("TrovaNomeTavolo"));
        return codice;
    }
}

// Code 3-4-5 prints as "3-5" when nothing is recorded, as "12-14" when 12-13-14 is recorded, and
// as "B3-5" when the record equals the code. "?" is the default that marks a missing record.
QString ConversioneTavoli(const QString& codice, const QString& sala) {
    if (codice.isEmpty()) return QString();
    const QString stored = LeggiIni(codTavoliPath(), codice + sala, QStringLiteral("Tavolo"), QStringLiteral("?"));
    const QStringList numbers = codice.split(QLatin1Char('-'));
    // The position of the last number in the code also picks the last identifier of the record. A
    // record with fewer parts gives an empty end instead of an index out of range.
    const int k = static_cast<int>(numbers.size()) - 1;
    const auto firstLast = [k](const QStringList& parts) {
        const auto part = [&](int i) { return i < parts.size() ? parts[i] : QString(); };
        return k == 0 ? part(0) : part(0) + QLatin1Char('-') + part(k);
    };
    if (stored == QLatin1String("?")) return firstLast(numbers);
    const QString shown = firstLast(stored.split(QLatin1Char('-')));
    return stored == codice ? QStringLiteral("B") + shown : shown;
}

// With bManu, tables 3 to 6 and 5 taken, the run stops at 5 and the question names table 4. If the
// user agrees, the answer is "3-4;" and the covers of both. An error while gathering leaves the
// result empty, so no half-built code is returned.
QString multipleTableSelection(qint16 TavoloA, qint16 TavoloDa, qint16 iLivello, const QString& sNomeSala, bool bManu,
                               const QString& objectName) {
    QString joined, identifiers, result;
    qint64 covers = 0;
    try {
        const auto tableRow = [&](int t) {
            return dbZorid.query(QStringLiteral("SELECT NumCoperti, label FROM TabellaTavoli WHERE Sala = ? AND NumTavolo = ? "
                                                "ORDER BY rowid"),
                                 {sNomeSala, t});
        };
        int stoppedAt = 0;
        for (int t = TavoloA; t <= TavoloDa; ++t) {
            // Gaps in the numbering are passed over instead of ending the run. Without bManu there
            // is no such check: the open orders alone decide.
            if (bManu && !tableRow(t).next()) continue;  // no such table in the room
            const QString answer = VerificaComanda(static_cast<qint16>(t), sNomeSala, 1);
            // The wanted answer depends on the mode: free tables for bManu, tables in open orders
            // otherwise. The first table that differs ends the run.
            if (answer != (bManu ? QLatin1String("0;OK") : QLatin1String("0;0"))) {
                stoppedAt = t;
                break;
            }
            if (!joined.isEmpty()) joined += QLatin1Char('-');
            joined += QString::number(t);
            QSqlQuery row = tableRow(t);
            if (!row.next()) continue;
            // A table with no stored covers counts as one.
            covers += row.value(0).isNull() ? 1 : row.value(0).toLongLong();
            QString identifier;
            if (!row.value(1).isNull() && !tableIdentifier(row.value(1).toString(), identifier))
                throw AppError(5, QStringLiteral("Invalid procedure call or argument"));
            if (!identifiers.isEmpty()) identifiers += QLatin1Char('-');
            identifiers += identifier;
        }
        if (stoppedAt) {
            const QString question = Traduci(QStringLiteral("I tavoli sono stati selezionati fino al N.")) + QLatin1Char(' ') +
                                     QString::number(stoppedAt - 1) + QLatin1Char(' ') +
                                     Traduci(bManu ? QStringLiteral("perchè i successivi sono già occupati")
                                                   : QStringLiteral("perchè i successivi non sono occupati")) +
                                     QStringLiteral("\r\n\r\n");
            // Any answer but "6" declines: nothing is recorded and the empty text goes back.
            if (NewMsgBox(question, 36) != QLatin1String("6")) return QString();
        }
        result = joined + QLatin1Char(';') + QString::number(covers);
        // Written only after the question, so a declined group leaves no record.
        if (iLivello == 0) ScriviIni(codTavoliPath(), joined + sNomeSala, QStringLiteral("Tavolo"), identifiers);
    } catch (...) {
        TracciaErrore(currentError(), objectName, QStringLiteral("MultiSelezioneGiap"));
    }
    return result;
}
