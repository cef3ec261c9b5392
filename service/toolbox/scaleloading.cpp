#include "service/toolbox/scaleloading.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/data/databaseset.h"
#include "core/forms/mainservices.h"
#include "platform/textfile.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>

namespace {

// Digits of a whole number with leading zeros up to width, the sign in front.
QString zeroPadded(qint64 n, int width) {
    const QString digits = QString::number(n < 0 ? -n : n).rightJustified(width, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

QString spaces(int n) { return QString(n, QLatin1Char(' ')); }

// A numeric text field of the record: the whole number with leading zeros; a text that is no
// number is written as it is, padded.
QString numberField(const QString& text, int width) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? zeroPadded(n, width) : text.trimmed().rightJustified(width, QLatin1Char('0'));
}

void writeControl(const QString& letter) { platform::writeLines(scaleControlFile(), {letter}); }

}  // namespace

QString scaleControlFile() { return QStringLiteral("C:\\Programmi\\DibalCom\\Ctrl.Txt"); }
QString scaleArticleFile() { return QStringLiteral("C:\\Programmi\\DibalCom\\Tx.Txt"); }

QString scalePriceField(platform::Currency price) { return zeroPadded(price.rounded(2).raw() / 100, 6); }

QString scaleRecord(const ScaleArticle& a) {
    const QString description = a.descrizione.left(20).leftJustified(20, QLatin1Char(' '));
    return QStringLiteral("00X100M") + numberField(a.codBilancia, 6) + numberField(a.tastoBilancia, 3) + description + spaces(28) +
           scalePriceField(a.prezzo) + spaces(12) + a.tipoProdotto + QStringLiteral("010109") + QStringLiteral("010407") +
           QStringLiteral("00000") + QStringLiteral("05") + spaces(6) + QStringLiteral("0") + spaces(3) + QStringLiteral("00") +
           spaces(2) + QStringLiteral("0") + QStringLiteral("00") + spaces(11);
}

void caricaBilancia(const QString& object) {
    const auto step = [&object](const std::function<void()>& f) {
        runStep(object, QStringLiteral("Carica prod Bilance ") + QString::number(PassoErrore), f);
    };
    step([] { writeControl(QStringLiteral("S")); });

    // The table rebuilt in one unit: a product whose row fails is logged and left out.
    step([&] {
        platform::UnitOfWork uow(DbBar);
        uow.exec(QStringLiteral("DELETE FROM ProdottiBilancia"));
        struct Product {
            QString barcode, description, unit;
            platform::Currency price;
            bool stockItem;
        };
        std::vector<Product> products;
        {
            QSqlQuery q = uow.query(QStringLiteral(
                "SELECT p.BarCodeField, p.Descrizione, p.Prezzo1, "
                "(SELECT COUNT(*) FROM Magazzino m WHERE m.BarCode = p.BarCodeField), "
                "(SELECT m.UnitaMisura FROM Magazzino m WHERE m.BarCode = p.BarCodeField ORDER BY m.rowid LIMIT 1) "
                "FROM Prodotti p ORDER BY p.rowid"));
            while (q.next())
                products.push_back({q.value(0).toString(), q.value(1).toString(), q.value(4).toString(), centsFromStored(q.value(2)),
                                    q.value(3).toLongLong() > 0});
        }
        int counter = 0;
        for (const Product& p : products) {
            ++counter;
            const bool byPiece = !p.stockItem || unitKeywordOf(p.unit) == QLatin1String("PZ");
            step([&] {
                uow.exec(QStringLiteral("INSERT INTO ProdottiBilancia (CodBilancia, TastoBilancia, CodBarreProdotto, Descrizione, Prezzo, "
                                        "TipoProdotto) VALUES (?, ?, ?, ?, ?, ?)"),
                         {zeroPadded(counter, 6), zeroPadded(counter + 1, 2), p.barcode, p.description, QVariant::fromValue(p.price),
                          byPiece ? QStringLiteral("1") : QStringLiteral("0")});
            });
        }
        uow.commit();
    });

    QStringList records;
    step([&] {
        QSqlQuery q = DbBar.query(QStringLiteral(
            "SELECT CodBilancia, TastoBilancia, Descrizione, Prezzo, TipoProdotto FROM ProdottiBilancia ORDER BY rowid"));
        while (q.next())
            records << scaleRecord({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(4).toString(),
                                    centsFromStored(q.value(3))});
    });
    // The file is opened (emptied) first; when that fails, every record's write fails and is logged.
    bool opened = false;
    step([&] {
        platform::writeLines(scaleArticleFile(), {});
        opened = true;
    });
    if (opened) {
        step([&] { platform::writeLines(scaleArticleFile(), records); });
    } else {
        for (qsizetype i = 0; i < records.size(); ++i)
            step([] { throw AppError(52, QStringLiteral("Bad file name or number: ") + scaleArticleFile()); });
    }

    Pausa(1000);
    step([] { writeControl(QStringLiteral("R")); });
    Pausa(1000);
    step([] { writeControl(QStringLiteral("s")); });
}
