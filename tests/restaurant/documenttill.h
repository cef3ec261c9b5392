#pragma once
// The fiscal device behind the cash desk's total key, for the table documents' tests: off refuses
// the sale; with dishProducts each dish code is a till product of its own ("PR-" + the code).
#include "restaurant/bill/restaurantreceipt.h"

struct DocumentTill : ReceiptTill {
    ListModel list;
    bool deviceOn = false;
    bool dishProducts = false;
    int presses = 0;
    ListModel& receiptList() override { return list; }
    void setSaleTexts(const QString&, const QString&, const QString&) override {}
    void setKeypadRow(const QString&) override {}
    QString discountLabel() const override { return "Sconto"; }
    qint32 currentDepartment() const override { return 1; }
    qint32 form = 1;
    qint32 paymentForm() const override { return form; }
    void setPaymentForm(qint32 f) override { form = f; }
    Department firstDepartment() const override { return {1, "Ristorante"}; }
    Product product(const QString& dish) const override { return dishProducts ? Product{"", 0, "PR-" + dish} : Product{}; }
    Outcome pressTotal() override {
        ++presses;
        Outcome o;
        o.printed = deviceOn;
        o.interrupted = !deviceOn;
        o.number = 17;
        return o;
    }
};

// The fake till in use for the test's life.
struct TillInUse {
    DocumentTill till;
    TillInUse() { setReceiptTillSource([this]() -> ReceiptTill* { return &till; }); }
    ~TillInUse() { setReceiptTillSource([]() -> ReceiptTill* { return nullptr; }); }
};
