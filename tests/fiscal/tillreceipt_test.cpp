// The till's receipt as each device family is given it: the commands carry the rows' figures, so
// every station of a site sends the same bytes, whatever language it shows and whatever text its
// receipt list draws.
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/sale/saleclosing.h"
#include "core/base/stationstate.h"
#include "core/settings/siteregion.h"
#include "fiscal/dispatcher.h"
#include "fiscal/epson.h"
#include "fiscalsite.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using platform::Currency;

namespace {

RigaScontrino itemRow(const QString& description, const QString& shownQuantity, double quantity, const char* price,
                      const char* amount, const QString& department) {
    RigaScontrino r;
    r[receipt::Descrizione] = description;
    r[receipt::Qta] = shownQuantity;
    r[receipt::CodReparto] = department;
    r.line.quantity = Quantity::fromDouble(quantity);
    r.line.unitPrice = Currency::fromText(price);
    r.line.unitPriceBlank = false;
    r.line.amount = Currency::fromText(amount);
    r[receipt::PrezzoUn] = amountText(*r.line.unitPrice);
    r[receipt::Importo] = amountText(*r.line.amount);
    return r;
}

// 0,65 kg of bread at 3,20 the kilo (2,08), two waters at 1,50, a discount of 0,58; the quantity
// cells as the station draws them, unless told otherwise.
ReceiptRows weighedReceipt(const QString& breadCell = QString()) {
    const bool italian = station().italian();
    RigaScontrino discount;
    discount[receipt::Descrizione] = "Sconto";
    discount.line.kind = SaleLine::Kind::Discount;
    discount.line.amount = Currency::fromText("0.58");
    discount[receipt::Importo] = amountText(*discount.line.amount);
    return {itemRow("PANE", breadCell.isNull() ? (italian ? "0,65" : "0.65") : breadCell, 0.65, "3.2", "2.08", "1"),
            itemRow("ACQUA", "2", 2, "1.5", "3", "2"), RigaScontrino(), discount};
}

// The commands of the receipt up to its total (the total hands the receipt over).
void sendUpToTheTotal(const ReceiptRows& rows) {
    const FiscalPrintPlan plan = planFiscalReceipt(rows, {"Sconto", std::nullopt, std::nullopt, [](const QString& c) { return c; }});
    for (const FiscalCommand& c : plan.commands)
        if (c.command != "Totale_Fiscale") sendFiscalCommand(c);
}

struct Family {
    const char* model;
    const char* file;  // the receipt in progress, in the working folder; none: the Epson control's calls
};
const Family kFamilies[] = {
    {"RCH", "Scontrino.inp"},         {"CUSTOM", "Scontrino.txt"},  {"EDIT", "Scontrino.inp"},
    {"DAISY", "Scontrino.txt"},       {"ITAL_RETAIL", "Scontrino.txt"}, {"WINCOR-NIXDORF", "Scontrino.txt"},
    {"MICRELEC", "scontrino.txt"},    {"ORBEO", "Scontrino.txt"},   {"OLIVETTI", "Scontrino.xml"},
    {"EPSON-T90", nullptr},
};

QString epsonArgument(const QVariant& v) {
    if (v.userType() == qMetaTypeId<Currency>()) return "CY " + v.value<Currency>().toText(4);
    if (v.userType() == QMetaType::Float) return "R4 " + QString::number(double(v.toFloat()));
    return v.toString();
}

// The bytes a family is given for the receipt on an Italian site's station of this language.
QByteArray deviceBytes(const Family& family, bool english, const QString& breadCell = QString()) {
    FamilyStation site(family.model);
    station().Lingua = english ? "English" : "Italiano";
    station().layout1024 = !english;
    settleSiteRegion(station().databaseRoot, "Italiano");
    rereadSiteRegion();
    site.clock().onWait = [](int) { QCoreApplication::processEvents(); };
    EpsonSimulator printer;
    if (!family.file) setEpsonControl(&printer);
    sendUpToTheTotal(weighedReceipt(breadCell));
    EXPECT_EQ(NumeroErrore, 0) << family.model;
    if (family.file) return site.workingBytes(family.file);
    setEpsonControl(nullptr);
    QByteArray out;
    for (const auto& c : printer.calls) {
        QStringList args;
        for (const QVariant& v : c.args) args << epsonArgument(v);
        out += QString::number(c.dispId).toLatin1() + "(" + args.join(", ").toUtf8() + ")\n";
    }
    return out;
}

TEST(TillFiscalReceipt, EveryFamilyGetsTheSameBytesInEitherLanguage) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.model);
        const QByteArray italian = deviceBytes(f, false);
        EXPECT_FALSE(italian.isEmpty());
        EXPECT_EQ(deviceBytes(f, true), italian);
    }
    // The forms the devices take, from the Italian site's station of either language.
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Italiano");
        EXPECT_EQ(deviceBytes(kFamilies[0], english),
                  crlf({"1", "9600,N,8,1", "n", "=K", "=R1/$208/(PANE)", "=R2/$300/(ACQUA)", "=S", "=V-/$058"}));
        EXPECT_EQ(deviceBytes(kFamilies[1], english), crlf({"K", "\"PANE\"0,65*320H1R", "\"ACQUA\"2*150H2R", "=0,58H4M"}));
        EXPECT_EQ(deviceBytes(kFamilies[3], english),
                  crlf({"S,1,______,_,__;PANE;3,20;0,65;1;1;2;0;0;", "S,1,______,_,__;ACQUA;1,50;2;1;1;2;0;0;",
                        "C,1,______;_;__;1;11,42;;;;"}));
    }
}

// The list's text is drawn from the line and never read back: a quantity cell showing other text
// sends the line's own figure.
TEST(TillFiscalReceipt, AQuantityCellShowingOtherTextSendsTheLinesFigure) {
    for (const char* cell : {"9", "1", "0,65 kg", ""}) {
        SCOPED_TRACE(cell);
        for (const Family& f : kFamilies) {
            SCOPED_TRACE(f.model);
            EXPECT_EQ(deviceBytes(f, false, cell), deviceBytes(f, false));
        }
    }
}

}  // namespace
