#include "cashdesk/takings/orderhistory.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "warehouse/stockdeduction.h"
#include "core/base/listmodel.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "cashdesk/base/tillneighbours.h"
#include "core/base/translation.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <cmath>

using platform::UnitOfWork;

namespace {

struct Labels {
    QString object, procedure;
};

// A shown number as a value; a null value (logged) when the text is no number.
QVariant shownNumber(const QString& text, const Labels& l) {
    try {
        return readRegionalNumber(text);
    } catch (...) {
        TracciaErrore(currentError(), l.object, l.procedure);
        return QVariant(QMetaType(QMetaType::Double));
    }
}

QVariant roundedQuantity(const QString& text, const Labels& l) {
    QVariant v = shownNumber(text, l);
    if (!v.isNull()) v = std::round(v.toDouble() * 100) / 100;
    return v;
}

QVariant orderNumber(const QString& text, const Labels& l) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (ok) return n;
    TracciaErrore(AppError(13, QStringLiteral("Type mismatch")), l.object, l.procedure);
    return QVariant(QMetaType(QMetaType::LongLong));
}

// A positive amount of a text box, or nothing.
std::optional<double> positiveAmount(const QString& text) {
    if (!isRegionalNumber(text)) return std::nullopt;
    try {
        const double v = readRegionalNumber(text);
        if (v > 0) return v;
    } catch (...) {
    }
    return std::nullopt;
}

QString discountWord() {
    const QString word = parolaChiave(QStringLiteral("Sconto"));
    return word.isEmpty() ? Traduci(QStringLiteral("Sconto")) : word;
}

bool storeRow(UnitOfWork& uow, const QVariant& numordine, const QString& description, const QVariant& amount,
              const QVariant& quantity, const QString& number, int kind, const Labels& l) {
    try {
        uow.exec(QStringLiteral("INSERT INTO StoricoComande (numordine, descrizionepiatto, CostoValore, Quantita, "
                                "cod_fattura_ricevuta, flag_fattura, Data) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {numordine, description, amount, quantity, number, kind == 2, platform::now().date()});
        return true;
    } catch (...) {
        TracciaErrore(currentError(), l.object, l.procedure);
        return false;
    }
}

}  // namespace

namespace {

const Labels kWhole{QStringLiteral("ModFunz."), QStringLiteral("StoricoComanda Fat")};
const Labels kPart{QStringLiteral("Mod. funzioni"), QStringLiteral("StoricoComandaRip")};

}  // namespace

void StoricoComanda(UnitOfWork& uow, int kind, const QString& numero) {
    const Labels& l = kWhole;
    TillNeighbours& n = tillNeighbours();
    BillWindowAccess* bill = n.billWindow(station().layout1024);
    if (!bill) throw AppError(91, QStringLiteral("Object variable not set"));
    DocumentWindowAccess* document = n.documentWindow(kind == 1 ? 1 : 2);
    const QVariant numordine = orderNumber(bill->txtComanda(), l);
    const bool detail = bill->aggregated();
    const ListModel& rows = detail ? bill->LstContoDettaglio() : bill->lstConto();
    const int count = rows.count();
    for (int i = 1; i <= count; ++i) {
        const ListItem& row = rows.item(i);
        QString description = row.Text;
        QVariant amount, quantity;
        if (detail) {
            amount = shownNumber(row.SubItems(2), l);
            quantity = shownNumber(row.SubItems(1), l);
        } else {
            description = description.remove(QLatin1String("(P)")).trimmed();
            amount = FormattaNumero(row.SubItems(2), false);
            quantity = roundedQuantity(row.SubItems(1), l);
        }
        if (!storeRow(uow, numordine, description, amount, quantity, numero, kind, l)) continue;
        const QVariant deducted = shownNumber(row.SubItems(1), l);
        if (deducted.isNull()) continue;
        // The dish's stock item: the first one of its code.
        runStep(l.object, l.procedure, [&] { deductStock(uow, QStringLiteral("bar.Magazzino"), row.SubItems(5), deducted); });
    }
    if (document)
        if (const auto discount = positiveAmount(document->txtImportoSconto()))
            storeRow(uow, numordine, discountWord(), -*discount, 1, numero, kind, l);
    if (const auto extra = positiveAmount(bill->txtExtra()))
        storeRow(uow, numordine, Traduci(QStringLiteral("Extra")), *extra, 1, numero, kind, l);
    runStep(l.object, l.procedure, [&] { bill->clearHistoryVector(); });
}

void StoricoComanda(int kind, const QString& numero) {
    try {
        UnitOfWork uow(dbContabilita, {{&DbBar, QStringLiteral("bar")}});
        StoricoComanda(uow, kind, numero);
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), kWhole.object, kWhole.procedure);
        if (BillWindowAccess* bill = tillNeighbours().billWindow(station().layout1024))
            runStep(kWhole.object, kWhole.procedure, [&] { bill->clearHistoryVector(); });
    }
}

void StoricoComandaRip(UnitOfWork& uow, int kind, const QString& numero) {
    const Labels& l = kPart;
    DocumentWindowAccess* document = tillNeighbours().documentWindow(kind == 1 ? 1 : 2);
    if (!document) throw AppError(91, QStringLiteral("Object variable not set"));
    const QVariant numordine = orderNumber(document->TxtNumComanda(), l);
    const ListModel& rows = document->lstRicevuta();
    const int count = rows.count();
    for (int i = 1; i <= count; ++i) {
        const ListItem& row = rows.item(i);
        storeRow(uow, numordine, row.Text, shownNumber(row.SubItems(3), l), roundedQuantity(row.SubItems(1), l), numero, kind, l);
    }
    // The discount goes under the document's own number ("n/yy" already carries its year), so
    // that the readers of the document find it with its rows.
    if (const auto discount = positiveAmount(document->txtImportoSconto()))
        storeRow(uow, 0, discountWord(), -*discount, 1, numero, kind, l);
}

void StoricoComandaRip(int kind, const QString& numero) {
    try {
        UnitOfWork uow(dbContabilita);
        StoricoComandaRip(uow, kind, numero);
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), kPart.object, kPart.procedure);
    }
}
