#include "restaurant/bill/documentissue.h"

#include "core/base/errorlog.h"
#include "core/base/translation.h"
#include "core/base/keywords.h"
#include "core/base/moneyratio.h"
#include "core/base/inifiles.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/bill/documenttotals.h"

#include <QSqlQuery>

#include <optional>
#include <utility>
#include <cmath>

namespace {

QString stationStFisc() { return station().programFolder + QStringLiteral("\\StFisc.ini"); }

}  // namespace

QString cardToCount() {
    const QString card = LeggiIni(stationStFisc(), QStringLiteral("ClienteCard"), QStringLiteral("Codice"), QStringLiteral("?"));
    if (card.isEmpty() || card == QLatin1String("?")) return QString();
    const QString count = LeggiIni(stationStFisc(), QStringLiteral("ClienteCard"), QStringLiteral("ContaPunti"), QStringLiteral("?"));
    return count.toUpper() == QLatin1String("VERO") ? card : QString();
}

qint32 creditPoints(platform::UnitOfWork& uow, const QString& card, platform::Currency amount) {
    QSqlQuery q = uow.query(QStringLiteral("SELECT PuntiPerEuroSpesa, EuroSpesaPerPunti FROM InfoFidelity WHERE CodCliente = ?"), {card});
    if (!q.next()) return 0;
    const platform::Currency perPoint = platform::currencyValue(q.value(1));
    if (perPoint <= platform::Currency()) return 0;
    // Whole steps of the amount, rounded down (a refund takes points back the same way).
    std::int64_t steps = amount.raw() / perPoint.raw();
    if (amount.raw() % perPoint.raw() != 0 && amount.raw() < 0) --steps;
    const qint32 points = q.value(0).toInt() * static_cast<qint32>(steps);
    uow.exec(QStringLiteral("UPDATE InfoFidelity SET TotPunti = COALESCE(TotPunti, 0) + ? WHERE CodCliente = ?"), {points, card});
    return points;
}

namespace {

// A row as the invoice-from-receipts window takes it: its texts as shown, and the total without the
// dishes' VAT as the net, to the cent, a half to the even cent.
InvoiceHandOver::Row handOverRow(const QString& code, const QString& description, const QString& quantity, const QString& total,
                                 Quantity figure, platform::Currency amount, const QString& kind) {
    const qint16 rate = documentServices().restaurantVatRate();
    const platform::Currency net = centsOfRatio(amount, 100, 100 + rate, true);
    return {code, description, quantity, total, kind, QString::number(rate), amountRegionalText(net), figure, amount, rate};
}

// A bill row's line amount; a row that holds no line is a fault of the list that made it.
platform::Currency handedAmount(const ListItem& row) {
    if (!row.Value.canConvert<SaleLine>())
        TracciaErrore(AppError(5, QStringLiteral("Bill row without its line: ") + row.Text), QStringLiteral("frmemissionefattura"),
                      QStringLiteral("CmdConfermaFatt_Click"));
    return lineAmountOf(row);
}

// A bill row's quantity as its line holds it (0 where it holds none).
Quantity handedQuantity(const ListItem& row) { return Quantity::fromDouble(lineQuantityOf(row)); }

}  // namespace

std::vector<InvoiceHandOver::Row> freeDescriptionHandOverRows(const QString& description, const QString& total) {
    // The free description's total is the box the waiter typed it in.
    return {handOverRow(QString(), description, QStringLiteral("1"), total, Quantity::fromDouble(1), amountFromText(total),
                        QString())};
}

std::vector<InvoiceHandOver::Row> adjustmentHandOverRows(std::optional<platform::Currency> discount,
                                                         std::optional<platform::Currency> extra) {
    std::vector<InvoiceHandOver::Row> out;
    const auto add = [&](const QString& description, platform::Currency amount) {
        out.push_back(handOverRow(QStringLiteral("0"), description, QStringLiteral("1"), amountDisplay(amount), Quantity::fromDouble(1),
                                  amount, QString()));
    };
    if (discount && *discount > platform::Currency()) add(parolaChiave(QStringLiteral("Sconto")), -*discount);
    if (extra && *extra > platform::Currency()) add(Traduci(QStringLiteral("Extra")), *extra);
    return out;
}

std::vector<InvoiceHandOver::Row> handOverRows(const ListModel& rows) {
    std::vector<InvoiceHandOver::Row> out;
    for (const ListItem& row : rows.items()) {
        runStep(QStringLiteral("frmemissionefattura"), QStringLiteral("CmdConfermaFatt_Click"), [&] {
            // The 1024x768 bill lists a dish by its short name, the 800x600 bill by its full name: a
            // short name that matches comes first, each compared exactly, case included.
            QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NomeAbb, nomeitaliano, CodPiatto, TipoPiatto FROM TabellaPiatti "
                                                       "WHERE NomeAbb = ? OR nomeitaliano = ? ORDER BY rowid"),
                                        {row.Text, row.Text});
            std::optional<std::pair<QString, QString>> byFullName;
            bool found = false;
            while (q.next()) {
                if (q.value(0).toString() == row.Text) {
                    out.push_back(handOverRow(q.value(2).toString(), row.Text, row.SubItems(1), row.SubItems(3), handedQuantity(row), handedAmount(row),
                                              q.value(3).toString()));
                    found = true;
                    break;
                }
                if (!byFullName && q.value(1).toString() == row.Text) byFullName.emplace(q.value(2).toString(), q.value(3).toString());
            }
            if (!found && byFullName)
                out.push_back(
                    handOverRow(byFullName->first, row.Text, row.SubItems(1), row.SubItems(3), handedQuantity(row), handedAmount(row), byFullName->second));
        });
    }
    return out;
}
