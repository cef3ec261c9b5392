#include "cashdesk/base/receiptlist.h"

#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "masterdata/products.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

bool readsAsNumber(const QString& text) { return !text.trimmed().isEmpty() && isRegionalNumber(text); }

// A figure of a list cell, none when the cell holds no number.
std::optional<double> cellNumber(const QString& cell) {
    if (!readsAsNumber(cell.trimmed())) return std::nullopt;
    return FormattaNumero(cell.trimmed(), false);
}
std::optional<platform::Currency> cellAmount(const QString& cell) {
    if (!readsAsNumber(cell.trimmed())) return std::nullopt;
    return amountFromText(cell.trimmed());
}

// The percentage a line's discount mark gives: the discount engine writes "10%", or "20%x3" for a
// rule from three pieces; a plain number counts as it is. 0 for any other mark (a buy-N-get-M
// offer's "3x1") or none.
double discountPercentOfMark(const QString& mark) {
    static const QRegularExpression percent(QStringLiteral("^(.+)%(x\\d+)?$"));
    const QString t = mark.trimmed();
    if (const std::optional<double> n = cellNumber(t)) return *n;
    const QRegularExpressionMatch m = percent.match(t);
    return m.hasMatch() ? cellNumber(m.captured(1)).value_or(0.0) : 0.0;
}

}  // namespace

void addReceiptColumns(ListModel& list) {
    static const std::array<std::pair<const char*, int>, receipt::kColumns> columns = {{
        {"Qta", 800}, {"Descrizione", 4200}, {"Prezzo Un.", 1500}, {"CodProdotto", 0}, {"Importo", 1500},
        {"CodReparto", 0}, {"Elaborato", 0}, {"CodElemMag", 0}, {"Reparto", 1400}, {"Giac", 800},
        {"Tg", 0}, {"Col.", 0}, {"Mat.", 0}, {"Sconto", 900}, {"IdOfferta", 0}, {"BarCode", 0},
    }};
    list.clearColumns();
    for (const auto& [text, width] : columns) list.addColumn(QString::fromUtf8(text), width);
}

RigaScontrino RigaScontrino::from(const ListItem& item) {
    RigaScontrino r;
    for (int c = 0; c < receipt::kColumns; ++c) r.cells[static_cast<size_t>(c)] = item.cell(c);
    return r;
}

void RigaScontrino::appendTo(ListModel& list) const {
    ListItem& item = list.add(cells[0]);
    for (int c = 1; c < receipt::kColumns; ++c) item.setSubItems(c, cells[static_cast<size_t>(c)]);
}

std::vector<SaleLine> saleLines(const std::vector<RigaScontrino>& rows, const QString& parolaSconto, const std::vector<size_t>& carried) {
    std::vector<SaleLine> lines;
    lines.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const RigaScontrino& r = rows[i];
        SaleLine l;
        l.description = r[receipt::Descrizione];
        l.productCode = r[receipt::CodProdotto];
        {
            const QString code = l.productCode.startsWith(QLatin1String("-R-")) ? l.productCode.mid(3) : l.productCode;
            bool ok = false;
            const qint32 article = code.trimmed().toInt(&ok);
            if (ok) l.article = article;
        }
        l.barcode = r[receipt::BarCode];
        if (!l.barcode.trimmed().isEmpty())
            if (const int at = ProdottiRam().findBarcode(l.barcode)) l.productDescription = ProdottiRam()[at].Descrizione;
        if (readsAsNumber(r[receipt::CodReparto].trimmed())) l.department = static_cast<qint16>(r[receipt::CodReparto].trimmed().toInt());
        if (const std::optional<double> q = cellNumber(r[receipt::Qta])) l.quantity = Quantity::fromDouble(*q);
        l.unitPrice = cellAmount(r[receipt::PrezzoUn]);
        l.unitPriceBlank = r[receipt::PrezzoUn].trimmed().isEmpty();
        l.amount = cellAmount(r[receipt::Importo]);
        l.discountPercent = discountPercentOfMark(r[receipt::Sconto]);
        l.offer = cellNumber(r[receipt::IdOfferta]).value_or(0.0);
        l.carried = std::find(carried.begin(), carried.end(), i) != carried.end();
        const QString d = l.description.trimmed();
        if (d.isEmpty())
            l.kind = SaleLine::Kind::Separator;
        else if (!parolaSconto.isEmpty() && d.compare(parolaSconto.trimmed(), Qt::CaseInsensitive) == 0)
            l.kind = SaleLine::Kind::Discount;
        else if (l.description == receipt::kSubTotalRow)
            l.kind = SaleLine::Kind::SubTotal;
        else if (l.description.toUpper() == Traduci("TOTALE euro").toUpper())
            l.kind = SaleLine::Kind::Total;
        else if (l.carried)
            l.kind = SaleLine::Kind::RoomCharge;
        else if (l.productCode.startsWith(QLatin1String("-R-")))
            l.kind = SaleLine::Kind::Return;
        lines.push_back(std::move(l));
    }
    return lines;
}

QString receipt::promptRowText() { return Traduci(kPromptRow); }

bool receipt::isPromptRow(const QString& descrizione) { return descrizione == kPromptRow || descrizione == promptRowText(); }

RowKind rowKind(const ListItem& row, const QString& parolaSconto) {
    const QString descrizione = row.SubItems(receipt::Descrizione);
    if (!parolaSconto.isEmpty() && descrizione.toUpper() == parolaSconto.toUpper()) return RowKind::Discount;
    if (descrizione == receipt::kSubTotalRow) return RowKind::SubTotal;
    if (receipt::isPromptRow(descrizione)) return RowKind::Prompt;
    if (!descrizione.isEmpty() && descrizione.toUpper() == Traduci("TOTALE euro").toUpper()) return RowKind::Total;
    if (descrizione.isEmpty() && row.SubItems(receipt::Importo).isEmpty()) return RowKind::Separator;
    return RowKind::Sale;
}

ReceiptFigures receiptFigures(const ListModel& list, const QString& parolaSconto) {
    ReceiptFigures f;
    for (const ListItem& row : list.items()) {
        const QString importo = row.SubItems(receipt::Importo);
        if (importo.isEmpty() || row.SubItems(receipt::Descrizione).isEmpty()) break;
        if (importo.contains('X')) continue;  // a quantity typed with the multiply key, not yet a line
        f.goods += amountFromText(importo);
        if (readsAsNumber(row.Text)) f.quantity += FormattaNumero(row.Text, false);
    }
    for (const ListItem& row : list.items()) {
        if (rowKind(row, parolaSconto) != RowKind::Discount) continue;
        const QString importo = row.SubItems(receipt::Importo);
        if (readsAsNumber(importo)) {
            f.discount = amountFromText(importo);
            f.hasDiscount = true;
        }
        break;
    }
    return f;
}


void appendClosingRows(ListModel& list, const QString& totalText) {
    ListItem& blank = list.add(QString());
    for (int k = 1; k <= 5; ++k) blank.setSubItems(k, QString());
    ListItem& total = list.add(QString());
    total.setSubItems(receipt::Descrizione, Traduci("TOTALE euro"));
    total.setSubItems(receipt::Importo, totalText);
}

QString amountText(platform::Currency value) { return roundedAmountText(value); }
