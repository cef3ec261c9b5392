#include "core/forms/receipthistory.h"

#include "core/forms/placeholder.h"
#include "core/settings/stationsettings.h"

namespace {

constexpr const char* kWindow = "StoricoScontrino";

class ReceiptHistoryToCome : public ReceiptHistory {
public:
    // Only the modal flag of the request is used here; kind, number and day are not passed on.
    void open(const ReceiptHistoryRequest& r) override {
        showWindowOrFeatureToCome(QString::fromLatin1(kWindow), QString::fromLatin1(kWindow), r.modal);
    }
};

// The history window's, installed when its library loads, and a stand-in a test puts in its place
// for a while.
ReceiptHistory*& installed() {
    static ReceiptHistory* h = nullptr;
    return h;
}
ReceiptHistory*& replaced() {
    static ReceiptHistory* h = nullptr;
    return h;
}

}  // namespace

QString historyKindText(HistoryKind kind) {
    switch (kind) {
    case HistoryKind::CashDesk: return QString();
    case HistoryKind::Restaurant: return QStringLiteral("Ristorante");
    case HistoryKind::RestaurantFiscalReceipts: return QStringLiteral("RicevutaRistoranteStFiscale");
    case HistoryKind::RestaurantInvoices: return QStringLiteral("FatturaRistorante");
    case HistoryKind::RestaurantReceipts: return QStringLiteral("RicevutaRistorante");
    case HistoryKind::ShopInvoices: return QStringLiteral("FattureQuorvin");
    case HistoryKind::ShopReceipts: return QStringLiteral("RicevuteQuorvin");
    case HistoryKind::RestaurantOrders: return QStringLiteral("OrdiniRistorante");
    }
    return QString();
}

HistoryKind restaurantReceiptKind() {
    // Asks the device at each call, so the answer is not cached.
    return fiscalDevice().fiscalPrinter() ? HistoryKind::RestaurantFiscalReceipts : HistoryKind::RestaurantReceipts;
}

ReceiptHistory& receiptHistory() {
    static ReceiptHistoryToCome placeholder;
    if (replaced()) return *replaced();
    return installed() ? *installed() : placeholder;
}

void installReceiptHistory(ReceiptHistory& history) { installed() = &history; }
void setReceiptHistory(ReceiptHistory* history) { replaced() = history; }
