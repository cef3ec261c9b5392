/*
 * Supplies the default services behind the shared till routines and adapts the fiscal drivers to a
 * simple non-fiscal printout. tillNeighbours hands out one static table of functions, whose
 * entries can be replaced through the reference until resetTillNeighbours restores them. A
 * printout runs as apri, any number of riga, then chiudi: the first takes the device guard and the
 * last gives it up.
 */
#include "cashdesk/base/tillneighbours.h"

#include "cashdesk/base/billwindowlink.h"
#include "cashdesk/base/cashdeskstate.h"

#include "masterdata/departments.h"
#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/startup/operatorlogin.h"
#include "restaurant/base/restaurantstate.h"
#include "core/base/stationstate.h"
#include "fiscal/fiscaldriver.h"
#include "restaurant/tableplan/tableplan.h"

#include <QSqlQuery>

namespace {

// The non-fiscal receipt of the Epson and Ditron drivers. The device is held from the opening to
// the closing; each line carries its label and its value.
class DriverNonFiscal : public NonFiscalPrinter {
public:
    explicit DriverNonFiscal(FiscalFamily family) : family_(family) {}
    void apri() override {
        guard_ = std::make_unique<FiscalDeviceGuard>();
        if (!guard_->acquired()) throw AppError(68, QStringLiteral("Device unavailable: fiscal printer busy"));
        driver().perform({FiscalOp::ApriScontrinoNF, {}});
    }
    void riga(const QString& label, const QString& value) override {
        // The value is sent twice, within the printed text and alone: "Cassa" and "5.00" give
        // "Cassa 5.00" and "5.00".
        driver().perform({FiscalOp::StampaRigaNF, {label + QLatin1Char(' ') + value, value}});
    }
    void chiudi(const QString& total) override {
        // The guard must go on failure too: the printer objects are static and would otherwise
        // keep holding the device. The error is passed on to the caller.
        try {
            driver().perform({FiscalOp::ChiudiScontrinoNF, {total}});
        } catch (...) {
            guard_.reset();
            throw;
        }
        guard_.reset();
    }

private:
    FiscalDriver& driver() const {
        // The driver is looked up for each operation, so a missing one shows up as error 68 at
        // that call.
        FiscalDriver* d = fiscalDriver(family_);
        if (!d) throw AppError(68, QStringLiteral("Device unavailable: fiscal printer"));
        return *d;
    }
    FiscalFamily family_;
    std::unique_ptr<FiscalDeviceGuard> guard_;
};

NonFiscalPrinter* nonFiscalPrinterOf(const QString& model) {
    // Each model has one shared object that lives until the program ends; callers must not delete
    // it. Names are compared exactly, so "ditron" finds nothing.
    static DriverNonFiscal epson(FiscalFamily::EpsonT90), ditron(FiscalFamily::Ditron);
    if (model == QLatin1String("EPSON-T90")) return &epson;
    if (model == QLatin1String("DITRON")) return &ditron;
    return nullptr;
}

TillNeighbours defaults() {
    TillNeighbours n;
    // The station is read when the function is called, so a change of operator is seen at once.
    n.operatorCode = [] { return station().CodiceOperatore; };
    n.operatorName = [] { return station().NomeOperatore; };
    n.setOperator = [](const QString& c, const QString& nome) {
        station().CodiceOperatore = c;
        station().NomeOperatore = nome;
    };
    n.checkOperator = checkOperatorPassword;
    n.loginOperator = loginOperatorPassword;
    n.resetReceiptNumber = [] { cashDeskState().NumeroScontrino = 0; };
    n.usaCodaComandiTR = [] { return restaurantState().UsaCodaComandiTR; };
    n.distributorLine1 = [] {
        return LeggiIni(station().programFolder + QStringLiteral("\\Liste.ini"), QStringLiteral("DatiDistributore"),
                        QStringLiteral("DatiDistrib1"), QString());
    };
    n.caricaSale = [](const QString& sala) { CaricaSale(sala); };
    n.fiscalDepartmentOfVat = [](qint32 aliquota) {
        qint32 reparto = 0;
        // A failed lookup gives no value, so it cannot be mistaken for department 0.
        return repartoMisuratoreOf(aliquota, &reparto) ? std::optional<qint32>(reparto) : std::nullopt;
    };
    n.nonFiscalPrinter = &nonFiscalPrinterOf;
    n.billWindow = &linkedBillWindow;
    n.documentWindow = &linkedDocumentWindow;
    return n;
}

}  // namespace

TillNeighbours& tillNeighbours() {
    static TillNeighbours n = defaults();
    return n;
}

void resetTillNeighbours() {
    // The operator is cleared directly in the station, because an installed setOperator might not
    // write there.
    station().CodiceOperatore.clear();
    station().NomeOperatore.clear();
    tillNeighbours() = defaults();
}
