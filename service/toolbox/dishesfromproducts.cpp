#include "service/toolbox/dishesfromproducts.h"

#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/mainservices.h"
#include "masterdata/departments.h"
#include "platform/clock.h"

#include <QSqlQuery>
#include <optional>

namespace {

const QString kProcedure = QStringLiteral("CmdRiversaZorid_Click");

QString sixDigits(int n) { return QString::number(n).rightJustified(6, QLatin1Char('0')); }

// A text the source does not have is stored as an empty text, not as Null.
QString orEmpty(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// The rowid of the first row a look-up finds, none when it finds nothing.
std::optional<qint64> firstRow(platform::Database& db, const QString& sql, const QVariant& key) {
    QSqlQuery q = db.query(sql, {key});
    if (q.next()) return q.value(0).toLongLong();
    return std::nullopt;
}

}  // namespace

bool riversaZorid(const QString& object) {
    if (NewMsgBox(QStringLiteral("Attenzione!!!! Verrà cancellato l'archivio del ristorante e rimpiazzato con quello del Diviv "
                                 "Uvida!! Continuare?"),
                  1) == QLatin1String("2"))
        return false;
    // One statement: on failure the message, the log, and on with the next statement.
    const auto statement = [&object](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            const AppError e = currentError();
            NewMsgBox(QStringLiteral("Errore di conversione"), 0);
            TracciaErrore(e, object, kProcedure);
        }
    };
    statement([] { dbZorid.exec(QStringLiteral("DELETE FROM TabellaPiatti")); });
    statement([] { dbZorid.exec(QStringLiteral("DELETE FROM TipoPiatto")); });

    struct Department {
        QVariant cod;
        QString descrizione, icon;
    };
    std::vector<Department> departments;
    statement([&] {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT Cod, Descrizione, Icon FROM Reparti ORDER BY rowid"));
        while (q.next()) departments.push_back({q.value(0), orEmpty(q.value(1).toString()), orEmpty(q.value(2).toString())});
    });
    const QString iconFolder = station().programFolder + QStringLiteral("\\Icone");
    for (const Department& d : departments) {
        std::optional<qint64> row;
        statement([&] { row = firstRow(dbZorid, QStringLiteral("SELECT rowid FROM TipoPiatto WHERE Genere = ? ORDER BY rowid LIMIT 1"), d.descrizione); });
        statement([&] {
            const QVariantList values = {d.cod, d.descrizione, QString(), QString(), iconFolder, d.icon, d.cod};
            if (row)
                dbZorid.exec(QStringLiteral("UPDATE TipoPiatto SET CodTipoPiatto = ?, Genere = ?, CodArea = ?, CodArea2 = ?, PathIcon = ?, "
                                            "NomeFileIcona = ?, Ordinale = ? WHERE rowid = ?"),
                             values + QVariantList{*row});
            else
                dbZorid.exec(QStringLiteral("INSERT INTO TipoPiatto (CodTipoPiatto, Genere, CodArea, CodArea2, PathIcon, NomeFileIcona, "
                                            "Ordinale) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                             values);
        });
    }
    Pausa(3000);
    statement([] { CaricaRepartRAM(); });

    struct Product {
        QString descrizione;
        platform::Currency prezzo1, costo;
        qint64 reparto;
    };
    std::vector<Product> products;
    statement([&] {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT Descrizione, Prezzo1, Costo, CodReparto FROM Prodotti WHERE CodReparto > 0 ORDER BY rowid"));
        while (q.next())
            products.push_back({orEmpty(q.value(0).toString()), centsFromStored(q.value(1)), platform::Currency::fromVariant(q.value(2)),
                                q.value(3).toLongLong()});
    });
    const QString banco = Traduci(QStringLiteral("Banco"));
    const QDate today = platform::now().date();
    int counter = 1;
    for (const Product& p : products) {
        const QString codPiatto = sixDigits(counter);
        std::optional<qint64> row;
        statement([&] {
            row = firstRow(dbZorid, QStringLiteral("SELECT rowid FROM TabellaPiatti WHERE nomeitaliano = ? ORDER BY rowid LIMIT 1"), p.descrizione);
        });
        statement([&] {
            const QVariantList values = {codPiatto, p.descrizione, p.descrizione.left(16), QStringLiteral(" "), QVariant::fromValue(p.prezzo1),
                                         QVariant::fromValue(p.costo), orEmpty(CercaNomeReparto(QString::number(p.reparto))), 0, 0,
                                         codPiatto.right(4).toInt(), false, today, false, banco};
            const QString fields = QStringLiteral("CodPiatto, nomeitaliano, NomeAbb, NomeEstero, CostoMenu, CostoReale, TipoPiatto, "
                                                  "TOTALE_PERSONE, Coefficente, CodTarvo, Menù, Data_Introduzione, alchilo, CentroProduzione");
            if (row) {
                QStringList sets;
                for (const QString& f : fields.split(QStringLiteral(", "))) sets << f + QStringLiteral(" = ?");
                dbZorid.exec(QStringLiteral("UPDATE TabellaPiatti SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"),
                             values + QVariantList{*row});
            } else {
                dbZorid.exec(QStringLiteral("INSERT INTO TabellaPiatti (") + fields + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             values);
            }
        });
        ++counter;
    }
    NewMsgBox(QStringLiteral("Operazione eseguita"), 0);
    return true;
}
