#pragma once
// Pieces the benchmarks share: the rows of a till sale of products, and the stop of a station
// that a benchmark started.
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/sale/saleclosing.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/startup/mainroutine.h"
#include "core/startup/startup.h"
#include "platform/currency.h"

#include <QApplication>
#include <QSqlQuery>

// One row of quantity 1 for each product of DbBar the condition picks (in code order, up to limit;
// 0: all), as the till's list holds it.
inline ReceiptRows productSaleRows(const QString& condition, int limit = 0) {
    ReceiptRows rows;
    QSqlQuery q = DbBar.query(QStringLiteral("SELECT Cod, BarCodeField, Descrizione, Prezzo1, CodReparto FROM Prodotti WHERE ") +
                              condition + QStringLiteral(" ORDER BY Cod") +
                              (limit > 0 ? QStringLiteral(" LIMIT %1").arg(limit) : QString()));
    while (q.next()) {
        RigaScontrino r;
        r[receipt::Qta] = "1";
        r[receipt::Descrizione] = q.value(2).toString();
        r[receipt::PrezzoUn] = amountDisplay(platform::Currency::fromVariant(q.value(3)));
        r[receipt::Importo] = r[receipt::PrezzoUn];
        r[receipt::CodProdotto] = q.value(0).toString();
        r[receipt::CodReparto] = q.value(4).toString();
        r[receipt::BarCode] = q.value(1).toString();
        r.line = figuresOfShownRow(r);
        rows.push_back(r);
    }
    return rows;
}

// The products that have a barcode (the ones a till sale scans).
inline const QString kScannedProducts = QStringLiteral("COALESCE(BarCodeField, '') <> ''");

// Closes the windows, the routines' state and the databases of a station started on home.
inline void stopBenchStation(const QString& home) {
    unloadAllForms();
    QApplication::processEvents();
    // The closed windows deleted, as the program's end leaves none: else the next start's first
    // turn of the event loop would delete them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetMainRoutine();
    closeDatabaseSet();
    resetStationState();
    releaseStationLock(home);
}
