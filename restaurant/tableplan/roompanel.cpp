#include "restaurant/tableplan/roompanel.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/listview.h"
#include "core/settings/stationsettings.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>
#include <cmath>
#include <optional>

namespace {

const QString kObject = QStringLiteral("Modulo_FUNZIONI"), kProc = QStringLiteral("IncassoSala");

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QString hourMinutes(const QVariant& v) {
    const QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODate);
    if (dt.isValid()) return dt.time().toString(QStringLiteral("HH:mm"));
    const QTime t = QTime::fromString(v.toString(), QStringLiteral("H:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : v.toString();
}

std::optional<double> numberIn(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return v.toDouble();
    const auto n = readNumberWith(v.toString(), regionalMarks());
    if (!n || !std::isfinite(*n)) return std::nullopt;
    return n;
}

// The table column: the label on one line; elsewhere than in Italian the covers word is "Cov".
QString tableText(QString label) {
    label.replace(QLatin1Char('\r'), QLatin1Char(' '));
    label.remove(QLatin1Char('\n'));
    if (!station().italian()) {
        const int p = label.indexOf(QLatin1String("Cop"));
        if (p >= 0) label.replace(p, 3, QStringLiteral("Cov"));
    }
    return label;
}

}  // namespace

QString panelAmount(double value) {
    const NumberMarks marks = regionalMarks();
    const double cents = std::round(std::fabs(value) * 100);
    const auto whole = static_cast<qint64>(cents / 100);
    const auto fraction = static_cast<int>(cents - static_cast<double>(whole) * 100);
    QString digits = QString::number(whole);
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, marks.grouping);
    const QString sign = value < 0 && cents > 0 ? QStringLiteral("-") : QString();
    return sign + digits + marks.decimal + QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
}

void IncassoSala(const QString& sala) {
    if (!station().administrator()) return;
    TablePlanForm* plan = nullptr;
    if (!runStep(kObject, kProc, [&] { plan = &tablePlanForm(); })) return;
    if (!stationSettings().IncassoSala) {
        runStep(kObject, kProc, [&] { plan->frIncasso->hide(); });
        return;
    }
    double takings = 0;
    qint64 covers = 0;
    runStep(kObject, kProc, [&] {
        plan->FrPiattiServizio->setTitle(Traduci(QStringLiteral("Lista Piatti in servizio")) + QLatin1Char(' ') +
                                         Traduci(QStringLiteral("Sala")) + QStringLiteral(": ") +
                                         restaurantState().StanzaCorrente);
    });
    ListModel& list = plan->ListPiatti->model();
    list.clear();
    QSqlQuery orders;
    const bool readable = runStep(kObject, kProc, [&] {
        orders = cnZorid.query(QStringLiteral("SELECT numordine, CodTavolo, OraInizio, NumCoperti, codcollaboratore, "
                                              "(SELECT label FROM TabellaTavoli t WHERE t.NumTavolo = o.CodTavolo "
                                              "ORDER BY rowid LIMIT 1), "
                                              "(SELECT COUNT(*) FROM TabellaTavoli t WHERE t.NumTavolo = o.CodTavolo) "
                                              "FROM TabellaTavoloCamerieri o WHERE Sala = ? ORDER BY OraInizio"),
                               {sala});
    });
    while (readable && orders.next()) {
        runStep(kObject, kProc, [&] { covers += orders.value(3).toLongLong(); });
        const QString table = tableText(orders.value(6).toInt() > 0 ? textOf(orders.value(5)) : textOf(orders.value(1)));
        const QString waiter = textOf(orders.value(4));
        const QString time = hourMinutes(orders.value(2));
        QSqlQuery lines;
        // A failed read of one order's lines skips that order and goes on with the next.
        if (!runStep(kObject, kProc, [&] {
                lines = cnZorid.query(
                    QStringLiteral("SELECT l.CodPiatto, l.numpiattiordinati, l.numpiattiserviti, l.alchilo, l.Peso, "
                                   "l.PriceDinamico, (SELECT p.nomeitaliano FROM TabellaPiatti p WHERE p.codpiatto = "
                                   "l.CodPiatto ORDER BY rowid LIMIT 1), (SELECT COUNT(*) FROM TabellaPiatti p WHERE "
                                   "p.codpiatto = l.CodPiatto) FROM TabellaOrdiniCucina l WHERE l.NumOrdine = ? ORDER BY l.rowid"),
                    {orders.value(0)});
            }))
            continue;
        while (lines.next()) {
            const QString dish = lines.value(7).toInt() > 0 ? textOf(lines.value(6)) : textOf(lines.value(0));
            const double served = lines.value(2).toDouble();
            ListItem& row = list.add(table);
            row.setSubItems(1, QString::number(served <= 0 ? 1 : served));
            row.setSubItems(2, dish);
            row.setSubItems(3, waiter);
            row.setSubItems(4, time);
            const auto price = numberIn(lines.value(5));
            if (!price) continue;  // no value: listed, adds nothing
            if (lines.value(3).toBool()) {
                if (const auto grams = numberIn(lines.value(4))) takings += std::round(*grams / 1000 * 100) / 100 * *price;
            } else if (const auto ordered = numberIn(lines.value(1))) {
                takings += *ordered * *price;
            }
        }
    }
    list.changed();
    runStep(kObject, kProc, [&] {
        plan->lblIncassoSala->setText(panelAmount(takings));
        plan->LblTotCop->setText(QString::number(covers));
        plan->LblTotIncasso->setText(panelAmount(takings));
    });
}
