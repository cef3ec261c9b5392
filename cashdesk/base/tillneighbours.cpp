#include "cashdesk/base/tillneighbours.h"

#include "cashdesk/base/billwindowlink.h"

#include "masterdata/departments.h"
#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/startup/operatorlogin.h"
#include "restaurant/base/restaurantstate.h"
#include "core/base/stationstate.h"

#include <QSqlQuery>

namespace {

TillNeighbours defaults() {
    TillNeighbours n;
    n.operatorCode = [] { return station().CodiceOperatore; };
    n.operatorName = [] { return station().NomeOperatore; };
    n.setOperator = [](const QString& c, const QString& nome) {
        station().CodiceOperatore = c;
        station().NomeOperatore = nome;
    };
    n.checkOperator = checkOperatorPassword;
    n.loginOperator = loginOperatorPassword;
    n.operatorLogin = [] { return LoginOperatore(); };
    n.resetReceiptNumber = [] {};
    n.usaCodaComandiTR = [] { return restaurantState().UsaCodaComandiTR; };
    n.distributorLine1 = [] {
        return LeggiIni(station().programFolder + QStringLiteral("\\Liste.ini"), QStringLiteral("DatiDistributore"),
                        QStringLiteral("DatiDistrib1"), QString());
    };
    n.caricaSale = [](const QString&) {};
    n.fiscalDepartmentOfVat = [](qint32 aliquota) {
        qint32 reparto = 0;
        return repartoMisuratoreOf(aliquota, &reparto) ? std::optional<qint32>(reparto) : std::nullopt;
    };
    n.nonFiscalPrinter = [](const QString&) -> NonFiscalPrinter* { return nullptr; };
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
    station().CodiceOperatore.clear();
    station().NomeOperatore.clear();
    tillNeighbours() = defaults();
}
