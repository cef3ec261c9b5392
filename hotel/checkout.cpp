#include "hotel/checkout.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "hotel/hotellookups.h"
#include "masterdata/products.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>

namespace {

const QString kGlobal = QStringLiteral("Global hotel");

}  // namespace

bool ControllaCheckOut(const QString& booking) {
    try {
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT CodPrenotazione FROM MovimentiClienteHotel WHERE CodPrenotazione = ? AND Pagato = 0 LIMIT 1"),
            {hotelCode(booking)});
        return !q.next();
    } catch (...) {
        TracciaErrore(currentError(), kGlobal, QStringLiteral("ControllaCheckOut"));
        return false;
    }
}

bool CheckOutRoom(const QString& booking) {
    removeStay(booking);
    return false;
}

bool removeStay(const QString& booking) {
    try {
        const qint64 code = hotelCode(booking);
        const QString italian = QStringLiteral("Fattura agenzia"), local = Traduci(italian);
        platform::UnitOfWork uow(dbPrenotazioni);
        uow.exec(QStringLiteral("DELETE FROM SituazioneServizi WHERE CodPrenotazione = ?"), {code});
        uow.exec(QStringLiteral("DELETE FROM MovimentiClienteHotel WHERE CodPrenotazione = ? AND TipoDoc NOT IN (?, ?)"),
                 {code, italian, local});
        uow.exec(QStringLiteral("DELETE FROM Alloggiati WHERE IdPrenotazione = ?"), {code});
        uow.exec(QStringLiteral("DELETE FROM StoricoMovimentiHotel WHERE IdPrenotazione = ? AND TipoDocumento NOT IN (?, ?)"),
                 {code, italian, local});
        uow.exec(QStringLiteral("DELETE FROM StoricoMovimenti WHERE IdPrenotazione = ? AND TipoDocumento NOT IN (?, ?)"),
                 {code, italian, local});
        uow.commit();
        return true;
    } catch (...) {
        TracciaErrore(currentError(), kGlobal, QStringLiteral("CheckOutRoom"));
        return false;
    }
}

bool changeRoomCharge(platform::UnitOfWork& uow, const QString& alias, const QString& booking, const QString& customer,
                      const QString& price, const QDateTime& checkIn, const QDateTime& checkOut) {
    const auto t = [&](const char* table) { return alias + QLatin1Char('.') + QLatin1String(table); };
    const double nights = static_cast<double>(checkIn.secsTo(checkOut)) / 86400.0;
    const double unit = FormattaNumero(price, false);
    const double value = unit * nights;
    const qint32 product = ProdottiRam()[cercacampoprodotti(Traduci(QStringLiteral("Pernottamento")), 3)].Cod;
    const qint64 code = hotelCode(booking), client = hotelCode(customer);
    if (product == 0) return false;  // no night product: the lines of unknown articles are no nights
    QVariant charge, posting;
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT IdMovimentoHotel, IdStoricoMov FROM %1 WHERE CodPrenotazione = ? "
                                               "AND CodCliente = ? AND CodArticolo = ? ORDER BY IdMovimentoHotel LIMIT 1")
                                    .arg(t("MovimentiClienteHotel")),
                                {code, client, product});
        if (!q.next()) return false;
        charge = q.value(0);
        posting = q.value(1);
    }
    uow.exec(QStringLiteral("UPDATE %1 SET Qta = ?, ImportoUnitario = ?, Valore = ? WHERE IdMovimentoHotel = ?").arg(t("MovimentiClienteHotel")),
             {nights, unit, value, charge});
    // The summary keeps whole nights (its column is a whole number), rounded as the database rounds.
    uow.exec(QStringLiteral("UPDATE %1 SET Quantità = CAST(ROUND(?) AS INTEGER), ImpotoUnitario = ?, Totale = ? "
                            "WHERE IdTabRiassunto = ?").arg(t("StoricoMovimentiHotel")),
             {nights, unit, value, posting});
    uow.exec(QStringLiteral("UPDATE %1 SET Quantità = ?, Importo = ? WHERE ID = (SELECT ID FROM %1 "
                            "WHERE IdPrenotazione = ? AND IdCliente = ? AND TipoDocumento = ? ORDER BY ID LIMIT 1)")
                 .arg(t("StoricoMovimenti")),
             {nights, value, code, client, Traduci(QStringLiteral("Fattura agenzia"))});
    return true;
}

void CambioDebit(const QString& booking, const QString& customer, const QString& price, const QDateTime& checkIn,
                 const QDateTime& checkOut) {
    try {
        platform::UnitOfWork uow(dbPrenotazioni);
        if (changeRoomCharge(uow, QStringLiteral("main"), booking, customer, price, checkIn, checkOut)) uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), kGlobal, QStringLiteral("CambioDebit"));
    }
}
