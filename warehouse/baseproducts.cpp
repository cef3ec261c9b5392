/*
 * Makes sure the cash desk's base articles exist among the products. The descriptions present are
 * read once, then the missing articles are inserted with consecutive codes inside a single unit of
 * work on DbBar.
 */
#include "warehouse/baseproducts.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <QStringList>

void CheckProdottiBaseCassa() {
    const QString obj = QStringLiteral("cECK PRODBASE"), proc = QStringLiteral("CheckProdottiBaseCassa");
    try {
        platform::UnitOfWork uow(DbBar);
        // Stays 1 if the step that asks for the next key fails.
        qint64 code = 1;
        runStep(obj, proc, [&] { code = platform::nextKey(uow, QStringLiteral("Prodotti"), QStringLiteral("Cod")); });
        QStringList present;
        {
            QSqlQuery q = uow.query(QStringLiteral("SELECT Descrizione FROM Prodotti"));
            while (q.next()) present << q.value(0).toString().trimmed().toUpper();
        }
        struct Base {
            QString description;
            int department;
        };
        const Base articles[] = {{QStringLiteral("VARIE"), 1},
                                 {parolaChiave(QStringLiteral("Acconto")), 0},
                                 {QStringLiteral("Secondo Acc."), 0},
                                 {QStringLiteral("Sald."), 0}};
        bool first = true;
        for (const Base& b : articles) {
            // The code moves on before the insert, so a failed insert still uses its number. With
            // 10 as next key and "VARIE" and the deposit article present, "Secondo Acc." gets 11
            // and "Sald." 12, with barcodes 00000011 and 00000012.
            if (!first && !present.contains(b.description.toUpper())) ++code;
            if (!present.contains(b.description.toUpper()))
                runStep(obj, proc, [&] {
                    uow.exec(QStringLiteral("INSERT INTO Prodotti (BarCodeField, Cod, Descrizione, CodReparto, Costo, Prezzo1, "
                                            "Prezzo2, PrezzoAttivo) VALUES (?, ?, ?, ?, 0, 0, 0, 1)"),
                             {QStringLiteral("%1").arg(code, 8, 10, QLatin1Char('0')), code, b.description, b.department});
                });
            first = false;
        }
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), obj, proc);
    }
}
