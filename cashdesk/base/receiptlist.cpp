#include "cashdesk/base/receiptlist.h"

#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"

#include <cmath>

namespace {

bool readsAsNumber(const QString& text) { return !text.trimmed().isEmpty() && isRegionalNumber(text); }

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
