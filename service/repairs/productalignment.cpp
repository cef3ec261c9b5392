#include "service/repairs/productalignment.h"

#include "core/base/errorlog.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/startup/mainroutine.h"
#include "hotel/dishstock.h"
#include "platform/currency.h"
#include "platform/unitofwork.h"
#include "warehouse/stockitems.h"

#include <QSqlQuery>
#include <vector>

namespace {

const QString kName = QStringLiteral("FrmAssistenza");

QVariant cost(const QVariant& stored) { return QVariant::fromValue(platform::Currency::fromVariant(stored)); }

struct Half {
    QString barcode, description;
    QVariant cost, materialCode;
};

std::vector<Half> unpaired(platform::UnitOfWork& uow, const QString& sql) {
    std::vector<Half> out;
    QSqlQuery q = uow.query(sql);
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2), q.value(3)});
    return out;
}

}  // namespace

int alignProductPairs() {
    platform::UnitOfWork uow(DbBar);
    int added = 0;
    // One other half per barcode, made for the first row that carries it: a barcode met twice is
    // paired once, and a row without a barcode pairs with nothing.
    for (const Half& p : unpaired(uow, QStringLiteral("SELECT BarCodeField, Descrizione, Costo, NULL FROM Prodotti p WHERE NOT EXISTS "
                                                      "(SELECT 1 FROM Magazzino m WHERE m.BarCode = p.BarCodeField) AND p.rowid = "
                                                      "(SELECT MIN(rowid) FROM Prodotti d WHERE d.BarCodeField = p.BarCodeField) "
                                                      "ORDER BY rowid"))) {
        // Stocked in the central warehouse (0), as the item card stocks an article: the stock
        // window lists an item by its warehouse.
        added += uow.exec(QString::fromUtf8("INSERT INTO Magazzino (BarCode, IdMagazzino, Descrizione, Costo, Eliminato, CodMateriale, "
                                            "Quantità, UnitaMisura, Minimo, Genere, Fornitore, CodProdottoFornitore) "
                                            "VALUES (?, 0, ?, ?, 0, ?, 1, 'Pz', 0, '', '', '')"),
                          {p.barcode, p.description, cost(p.cost), nextMaterialCode(uow).trimmed()});
    }
    for (const Half& m : unpaired(uow, QStringLiteral("SELECT BarCode, Descrizione, Costo, CodMateriale FROM Magazzino m WHERE NOT EXISTS "
                                                      "(SELECT 1 FROM Prodotti p WHERE p.BarCodeField = m.BarCode) AND m.rowid = "
                                                      "(SELECT MIN(rowid) FROM Magazzino d WHERE d.BarCode = m.BarCode) "
                                                      "ORDER BY rowid"))) {
        added += uow.exec(QStringLiteral("INSERT INTO Prodotti (BarCodeField, Descrizione, Costo, Prezzo1, Prezzo2, cod, PrezzoAttivo, "
                                         "Eliminato, Icona, numordine, StampaBarCode) VALUES (?, ?, ?, 0, 0, ?, 1, 0, '', '0', 0)"),
                          {m.barcode, m.description, cost(m.cost), m.materialCode});
    }
    uow.commit();
    return added;
}

bool allineaProdottiMagazzino() {
    if (NewMsgBox(QStringLiteral("Vuoi proseguire?! "), 4, QStringLiteral("MESSAGGIO DI ERRORE")) != QLatin1String("6")) return false;
    const bool done = runStep(kName, QStringLiteral("CmdProdMag_Click"), [] { alignProductPairs(); });
    CaricaInRam();
    NewMsgBox(done ? QStringLiteral("Eseguito! ") : QStringLiteral("Operazione non completata: vedere il registro errori."), 0);
    return done;
}

bool prodottiZoridInCassa() {
    const bool done = runStep(kName, QStringLiteral("Cmdprodristocassa"), [] {
        platform::UnitOfWork uow(DbBar);
        uow.exec(QStringLiteral("DELETE FROM Reparti"));
        alignDishStock(uow);
        uow.commit();
    });
    CaricaInRam();
    return done;
}
