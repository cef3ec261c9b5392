#pragma once
// The customer account as a finger reaches it on the demo station: the barcode of a product in
// stock to read into it, and the window opened by the main menu's key and brought in front.
#include "cashdesk/customeraccount/cassacliente.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "mainwindow/frmprincipale.h"
#include "touchstation.h"

#include <QSqlQuery>

// The first product with a barcode that the stock holds; empty when none does.
inline QString accountBarcode() {
    QSqlQuery q = DbBar.query("SELECT TRIM(p.BarCodeField) FROM Prodotti p JOIN Magazzino m ON TRIM(m.BarCode) = "
                              "TRIM(p.BarCodeField) WHERE TRIM(p.BarCodeField) <> '' ORDER BY p.rowid LIMIT 1");
    return q.next() ? q.value(0).toString() : QString();
}

// The window opened by touching the main menu's key; nullptr (after a failure) when it did not open.
inline CassaCliente* openCustomerAccount(TouchScreen& screen) {
    auto* main = dynamic_cast<frmPrincipale*>(formByName("frmPrincipale"));
    EXPECT_NE(main, nullptr);
    if (!main || !screen.tap(menuKey(*main, "CmdCassaCliente"))) return nullptr;
    auto* w = dynamic_cast<CassaCliente*>(formregistry::find("CassaCliente"));
    EXPECT_TRUE(w && w->isVisible());
    if (w) w->raise();
    return w;
}
