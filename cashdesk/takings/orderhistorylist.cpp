#include "cashdesk/takings/orderhistorylist.h"

#include "core/data/databaseset.h"
#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/settings/stationsettings.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/settings/zoridini.h"

#include <QSqlRecord>

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QString numberText(const QVariant& v) { return v.isNull() ? QString() : regionalNumberText(v.toDouble()); }
QString dateText(const QVariant& v) {
    const QDateTime d = platform::dateTimeValue(v);
    return d.isValid() ? regionalShortDate(d.date()) : QString();
}

// The amount with two decimals in the regional form; grouped: with thousands marks.
QString twoDecimals(platform::Currency value, bool grouped) {
    const NumberMarks marks = regionalMarks();
    QString t = value.rounded(2).toText(2);
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative) t.remove(0, 1);
    QString whole = t.section(QLatin1Char('.'), 0, 0);
    if (grouped)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, marks.grouping);
    return (negative ? QStringLiteral("-") : QString()) + whole + marks.decimal + t.section(QLatin1Char('.'), 1, 1);
}

QVariantList period(const QDate& from, const QDate& to) {
    return {QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))};
}

void closedOrders(HistoryRows& rows, const QDate& from, const QDate& to, bool byTime, bool takeAwayOnly) {
    const QString sconto = parolaChiave(QStringLiteral("Sconto")).toUpper();
    const QString asporto = parolaChiave(QStringLiteral("Asporto"));
    const QString receipts = fiscalDevice().fiscalPrinter() ? QStringLiteral("RicevuteStFiscale")
                                                                                         : QStringLiteral("Ricevute");
    const QString fromText = regionalShortDate(from), toText = regionalShortDate(to);
    QSqlQuery q = cnContabilita.query(QStringLiteral("SELECT numordine, descrizionepiatto, Quantita, cod_fattura_ricevuta, Data, "
                                                     "CostoValore, flag_fattura FROM StoricoComande WHERE Data >= ? AND Data < ?"),
                                      period(from, to));
    while (q.next()) {
        const bool invoice = q.value(6).toBool();
        const QString code = text(q.value(3));
        QSqlQuery doc = invoice ? cnContabilita.query(QStringLiteral("SELECT Sala, OrarioEmissione FROM Fatture WHERE NumFattura = ?"), {code})
                                : cnContabilita.query("SELECT Sala, OraEmissione FROM " + receipts + " WHERE CodRicevuta = ?", {code});
        QString room, time = QStringLiteral("12:00:00");
        if (doc.next()) {
            room = text(doc.value(0));
            time = text(doc.value(1));
        }
        if (byTime && !CheckTimeFromDate(fromText, toText, platform::dateTimeValue(q.value(4)).date(), time)) continue;
        if (takeAwayOnly && room != asporto) continue;
        const QString description = text(q.value(1));
        if (!sconto.isEmpty() && description.toUpper().contains(sconto)) continue;
        rows << QStringList{text(q.value(0)),
                            description,
                            numberText(q.value(2)),
                            code,
                            dateText(q.value(4)),
                            FormattaEuro(numberText(q.value(5)), true),
                            parolaChiave(invoice ? QStringLiteral("Fattura") : QStringLiteral("Ricevuta"))};
    }
}

void yearlyFile(HistoryRows& rows, int year, const QDate& from, const QDate& to, bool byTime) {
    platform::Database file(QStringLiteral("StoricoAnno"));
    file.open(station().PathBackup + QStringLiteral("\\Storico") + QString::number(year) + QStringLiteral(".mdb"));
    const QString fromText = regionalShortDate(from), toText = regionalShortDate(to);
    QSqlQuery q = file.query(QStringLiteral("SELECT numordine, descrizionepiatto, Quantita, Genere, Data, CostoValore, Ora "
                                            "FROM StoricoComande WHERE Data >= ? AND Data < ? ORDER BY Data, Ora"),
                             period(from, to));
    while (q.next()) {
        if (byTime && !CheckTimeFromDate(fromText, toText, platform::dateTimeValue(q.value(4)).date(), text(q.value(6))))
            continue;
        rows << QStringList{text(q.value(0)), text(q.value(1)), numberText(q.value(2)), text(q.value(3)),
                            dateText(q.value(4)), twoDecimals(centsFromStored(q.value(5)), false), text(q.value(6))};
    }
}

void deletedCourses(HistoryRows& rows, const QDate& from, const QDate& to, bool byTime) {
    const QString fromText = regionalShortDate(from), toText = regionalShortDate(to);
    QSqlQuery q = cnZorid.query(QStringLiteral("SELECT Data, OraAnnul, portata, Qta, Tavolo, Coperti, Sala, DataAnnul FROM "
                                               "PortateEliminate WHERE Data >= ? AND Data < ? ORDER BY Data, OraAnnul"),
                                period(from, to));
    while (q.next()) {
        if (byTime && !CheckTimeFromDate(fromText, toText, platform::dateTimeValue(q.value(7)).date(), text(q.value(1))))
            continue;
        rows << QStringList{dateText(q.value(0)), text(q.value(1)), text(q.value(2)), numberText(q.value(3)),
                            text(q.value(4)), text(q.value(5)), text(q.value(6))};
    }
}

}  // namespace

HistoryRows orderHistoryRows(qint16 mode, const QDate& from, const QDate& to, bool byTime, bool takeAwayOnly) {
    HistoryRows rows;
    try {
        switch (mode) {
        case 0:
            closedOrders(rows, from, to, byTime, takeAwayOnly);
            break;
        case 1:
            yearlyFile(rows, from.year(), from, to, byTime);
            if (to.year() != from.year()) yearlyFile(rows, to.year(), from, to, byTime);
            break;
        case 2:
            deletedCourses(rows, from, to, byTime);
            break;
        default:
            break;
        }
    } catch (...) {
        const AppError e = currentError();
        TracciaErrore(e, QStringLiteral("Modulo zorid"), e.description);
    }
    return rows;
}

namespace {

void logged(const std::function<void()>& step) {
    runStep(QStringLiteral("Compatta Vettore"), QStringLiteral("CompattaVettore Err:") + QString::number(PassoErrore), step);
}

const QString kMerged = QStringLiteral("**");

// Adds each later row of the same description into the first one and marks it merged. A row
// that cannot be added (a cell that is no number) is tried on the next earlier row of its
// description and, taken in by none, takes in the later ones itself. The rows of a description
// are found by hash: a year's unload lines are a million.
void mergeRows(HistoryRows& rows) {
    for (auto& r : rows)
        while (r.size() < 7) r << QString();
    QHash<QString, QList<qsizetype>> takers;  // by description, upper case: its unmerged rows in order
    for (qsizetype j = 0; j < rows.size(); ++j) {
        if (rows[j][1] == kMerged) continue;
        QList<qsizetype>& earlier = takers[rows[j][1].toUpper()];
        bool merged = false;
        for (qsizetype i : earlier) {
            logged([&] {
                const double quantity = readRegionalNumber(rows[i][2]) + readRegionalNumber(rows[j][2]);
                const platform::Currency amount = readRegionalAmount(rows[i][5]) + readRegionalAmount(rows[j][5]);
                rows[j][1] = kMerged;
                rows[i][2] = regionalNumberText(quantity);
                rows[i][5] = twoDecimals(amount, true);
                merged = true;
            });
            if (merged) break;
        }
        if (!merged) earlier << j;
    }
}

// Brings the larger amounts first, each row's amount read once; a row whose amount is no number
// is compared as read each time (its failure logged) and never moves ahead of another.
void orderRows(HistoryRows& rows) {
    std::vector<std::optional<double>> amounts;
    amounts.reserve(size_t(rows.size()));
    for (const QStringList& r : rows) {
        std::optional<double> a;
        try {
            a = readRegionalNumber(r[5]);
        } catch (...) {
        }
        amounts.push_back(a);
    }
    for (qsizetype i = 0; i + 1 < rows.size(); ++i)
        for (qsizetype j = i + 1; j < rows.size(); ++j) {
            const std::optional<double>&ai = amounts[size_t(i)], &aj = amounts[size_t(j)];
            if (ai && aj) {
                if (*aj > *ai) {
                    rows.swapItemsAt(i, j);
                    std::swap(amounts[size_t(i)], amounts[size_t(j)]);
                }
                continue;
            }
            logged([&] {
                if (readRegionalNumber(rows[j][5]) > readRegionalNumber(rows[i][5])) rows.swapItemsAt(i, j);
            });
        }
}

}  // namespace

void CaricaStoricoComande(qint16 mode, const QDate& from, const QDate& to, ListModel& list, bool byTime,
                          bool takeAwayOnly) {
    list.clear();
    if (list.columnCount() >= 1) list.column(1).Text = Traduci(QStringLiteral("Genere"));
    for (const QStringList& r : orderHistoryRows(mode, from, to, byTime, takeAwayOnly)) {
        ListItem& item = list.add(r.value(0));
        for (int k = 1; k <= 6; ++k) item.setSubItems(k, r.value(k));
    }
    list.changed();
}

void CompattaVettore(HistoryRows& rows) {
    mergeRows(rows);
    rows.removeIf([](const QStringList& r) { return r[1] == kMerged; });
    orderRows(rows);
}

void CompattaVettore(ListModel& list) {
    HistoryRows rows;
    for (int i = 1; i <= list.count(); ++i) {
        QStringList r;
        for (int k = 0; k <= 6; ++k) r << list.item(i).cell(k);
        rows << r;
    }
    mergeRows(rows);
    // The merged rows taken out in one go, the others kept in place.
    std::vector<ListItem> kept;
    HistoryRows left;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i][1] == kMerged) continue;
        kept.push_back(list.item(int(i) + 1));
        left << rows[i];
    }
    orderRows(left);
    for (size_t i = 0; i < kept.size(); ++i)
        for (int k = 0; k <= 6; ++k) kept[i].setCell(k, left[qsizetype(i)][k]);
    list.setItems(std::move(kept));
}
