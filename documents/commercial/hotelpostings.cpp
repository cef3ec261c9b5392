#include "documents/commercial/hotelpostings.h"

#include "core/base/keywords.h"
#include "core/base/translationpieces.h"
#include "hotel/chargekinds.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "platform/apperror.h"
#include "platform/clock.h"

#include <QSqlQuery>
#include <set>

using platform::Currency;
using platform::UnitOfWork;

namespace commercial {

namespace {

QString tbl(const QString& alias, const char* name) { return alias + u'.' + QLatin1String(name); }

// Removes what an earlier save of the document posted. Room charges it settled stay when the
// document still settles them (keep), and are opened again otherwise.
void withdrawEarlierPostings(UnitOfWork& uow, const QString& h, const QString& sc, const QString& kind, const QString& number,
                             const std::set<qint32>& keep) {
    std::vector<qint32> summaries;
    {
        // The keyword, or the station's word an older build posted with.
        const QVariantList forms = keywordVariants(kind);
        QSqlQuery q = uow.query(QStringLiteral("SELECT IdTabRiassunto FROM %1 WHERE NumDocumento = ? AND TipoDocumento IN (?, ?)")
                                    .arg(tbl(h, "StoricoMovimentiHotel")),
                                {number, forms[0], forms[1]});
        while (q.next()) summaries.push_back(q.value(0).toInt());
    }
    for (qint32 summary : summaries) {
        struct Posted {
            qint32 charge, cardMove, booking;
        };
        std::vector<Posted> posted;
        {
            QSqlQuery q = uow.query(QStringLiteral("SELECT IdMovimentoHotel, IdMovimentoSkCliente, CodPrenotazione FROM %1 WHERE IdStoricoMov = ?")
                                        .arg(tbl(h, "MovimentiClienteHotel")),
                                    {summary});
            while (q.next()) posted.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
        }
        for (const Posted& p : posted) {
            if (p.cardMove > 0)
                uow.exec(QStringLiteral("DELETE FROM %1 WHERE IdMovimento = ?").arg(tbl(sc, "MovimentiCliente")), {p.cardMove});
            if (keep.count(p.charge)) continue;  // rewritten below
            if (p.booking == 0)  // a row the posting added
                uow.exec(QStringLiteral("DELETE FROM %1 WHERE IdMovimentoHotel = ?").arg(tbl(h, "MovimentiClienteHotel")), {p.charge});
            else  // a room charge the document no longer settles
                uow.exec(QStringLiteral("UPDATE %1 SET Pagato = 0, TipoDoc = '', NumDoc = '', IdStoricoMov = 0, IdMovimentoSkCliente = 0 "
                                        "WHERE IdMovimentoHotel = ?")
                             .arg(tbl(h, "MovimentiClienteHotel")),
                         {p.charge});
        }
        uow.exec(QStringLiteral("DELETE FROM %1 WHERE IdTabRiassunto = ?").arg(tbl(h, "StoricoMovimentiHotel")), {summary});
    }
    // The room charges the document settled, each under its own posting: one it no longer
    // settles is owed again where it was charged.
    struct Settled {
        qint32 charge, cardMove;
    };
    std::vector<Settled> settled;
    {
        const QVariantList forms = keywordVariants(kind);
        QSqlQuery q = uow.query(QStringLiteral("SELECT IdMovimentoHotel, IdMovimentoSkCliente FROM %1 WHERE NumDoc = ? AND TipoDoc IN (?, ?) "
                                               "AND Pagato <> 0 AND CodPrenotazione <> 0")
                                    .arg(tbl(h, "MovimentiClienteHotel")),
                                {number, forms[0], forms[1]});
        while (q.next()) settled.push_back({q.value(0).toInt(), q.value(1).toInt()});
    }
    for (const Settled& c : settled) {
        if (c.cardMove > 0) uow.exec(QStringLiteral("DELETE FROM %1 WHERE IdMovimento = ?").arg(tbl(sc, "MovimentiCliente")), {c.cardMove});
        if (keep.count(c.charge)) continue;  // rewritten below
        uow.exec(QStringLiteral("UPDATE %1 SET Pagato = 0, TipoDoc = '', NumDoc = '', IdMovimentoSkCliente = 0 WHERE IdMovimentoHotel = ?")
                     .arg(tbl(h, "MovimentiClienteHotel")),
                 {c.charge});
    }
}

// A charge is paid once: one that a document other than this one (or no document) settled since it
// was listed stops the save.
void refuseChargesSettledElsewhere(UnitOfWork& uow, const QString& h, const QString& kind, const QString& number, const std::set<qint32>& charges) {
    if (charges.empty()) return;
    QStringList keys;
    for (qint32 c : charges) keys << QString::number(c);
    const QVariantList forms = keywordVariants(kind);
    QSqlQuery q = uow.query(QStringLiteral("SELECT COALESCE(NULLIF(c.NumDoc, ''), s.NumDocumento, '') FROM %1 c LEFT JOIN %2 s ON s.IdTabRiassunto = c.IdStoricoMov "
                                           "WHERE c.IdMovimentoHotel IN (SELECT value FROM json_each(?)) AND c.Pagato <> 0 AND "
                                           "NOT (COALESCE(s.NumDocumento, '') = ? AND s.TipoDocumento IN (?, ?)) AND "
                                           "NOT (COALESCE(c.NumDoc, '') = ? AND c.TipoDoc IN (?, ?)) LIMIT 1")
                                .arg(tbl(h, "MovimentiClienteHotel"), tbl(h, "StoricoMovimentiHotel")),
                            {QStringLiteral("[") + keys.join(QLatin1Char(',')) + QStringLiteral("]"), number, forms[0], forms[1], number,
                             forms[0], forms[1]});
    if (!q.next()) return;
    const QString by = q.value(0).toString().trimmed();
    throw AppError(ErrNo::DatabaseError, by.isEmpty() ? translatePiece(QStringLiteral("Addebito già saldato."))
                                                      : translatePiece(QStringLiteral("Addebito già saldato con il documento N° ")) + by);
}

}  // namespace

qint32 RegistroMovimenticliente(UnitOfWork& uow, const QString& h, const QString& sc, qint32 customer, const QString& kind,
                                const QString& number, const std::vector<DocumentRow>& rows) {
    // An invoice or receipt issued at the room bill paid its room charges there: saved again
    // here it posts nothing, and the charges stay paid by it.
    if (settledAtRoomBill(uow, h, kind, number)) return 0;
    std::set<qint32> charges;
    for (const DocumentRow& r : rows)
        if (r.origin.source == RowOrigin::Source::HotelCharge && r.origin.chargeKey > 0) charges.insert(r.origin.chargeKey);
    refuseChargesSettledElsewhere(uow, h, kind, number, charges);
    withdrawEarlierPostings(uow, h, sc, kind, number, charges);

    QString name;
    if (const int i = CercaCodClienteRam(customer); i > 0) name = ClientiRam()[i].Ragione_Sociale;
    Currency total;
    for (const DocumentRow& r : rows) total += r.grossAmount;

    const QDateTime now = platform::now();
    // The note is the keyword "Consumi", the same in every language.
    const qint32 summary = qint32(platform::nextCounterKey(uow, tbl(h, "StoricoMovimentiHotel"), QStringLiteral("IdTabRiassunto")));
    uow.exec(QStringLiteral("INSERT INTO %1 (IdTabRiassunto, IdPrenotazione, IdScheda, Descrizione, Data, Ora, Quantità, ImpotoUnitario, "
                            "Totale, NumDocumento, TipoDocumento, Note, Pagato) VALUES (?, 0, 0, ?, ?, ?, 1, ?, ?, ?, ?, ?, 1)")
                 .arg(tbl(h, "StoricoMovimentiHotel")),
             {summary, name, now.date(), now, QVariant::fromValue(total), QVariant::fromValue(total), number, kind,
              QStringLiteral("Consumi")});

    for (const DocumentRow& r : rows) {
        // An article not in the table posts with no product and no department.
        const int index = cercacampoprodotti(r.description, 3);
        const qint32 article = index > 0 ? ProdottiRam()[index].Cod : 0;
        const qint16 department = index > 0 ? ProdottiRam()[index].CodReparto : 0;
        const qint32 cardMove = qint32(platform::nextKey(uow, tbl(sc, "MovimentiCliente"), QStringLiteral("IdMovimento")));
        uow.exec(QStringLiteral("INSERT INTO %1 (IdMovimento, CodScheda, CodCliente, CodArticolo, CodReparto, Valore, NroScontrino, Data, "
                                "Qta, Matricola) VALUES (?, 0, ?, ?, ?, ?, 0, ?, ?, '')")
                     .arg(tbl(sc, "MovimentiCliente")),
                 {cardMove, customer, article, department, QVariant::fromValue(r.grossAmount), now.date(), r.quantity});

        const bool fromCharge = r.origin.source == RowOrigin::Source::HotelCharge && r.origin.chargeKey > 0;
        const QVariantList values{now.date(), now, cardMove, customer, article, fromCharge ? r.origin.bookingCode : 0, department,
                                  QVariant::fromValue(r.grossAmount), r.quantity, summary};
        const int rewritten =
            fromCharge ? uow.exec(QStringLiteral("UPDATE %1 SET Data = ?, Ora = ?, Pagato = 1, NumDoc = ?, TipoDoc = ?, IdMovimentoSkCliente = ?, "
                                                 "CodArticolo = ?, CodPrenotazione = ?, CodReparto = ?, Valore = ?, Qta = ?, "
                                                 "Matricola = '' WHERE IdMovimentoHotel = ?")
                                      .arg(tbl(h, "MovimentiClienteHotel")),
                                  {now.date(), now, number, storedKind(kind), cardMove, article, r.origin.bookingCode, department,
                                   QVariant::fromValue(r.grossAmount), r.quantity, r.origin.chargeKey})
                       : 0;
        // The room charge keeps its card, its guest and its posting: it names the document that
        // settles it, by which a later save of the document finds it.
        if (rewritten > 0) continue;
        const qint32 key = qint32(platform::nextCounterKey(uow, tbl(h, "MovimentiClienteHotel"), QStringLiteral("IdMovimentoHotel")));
        uow.exec(QStringLiteral("INSERT INTO %1 (Data, Ora, Pagato, NumDoc, TipoDoc, IdMovimentoSkCliente, CodCliente, CodArticolo, "
                                "CodPrenotazione, CodReparto, Valore, Qta, Matricola, IdStoricoMov, CodScheda, IdMovimentoHotel) "
                                "VALUES (?, ?, 1, '', '', ?, ?, ?, ?, ?, ?, ?, '', ?, 0, ?)")
                     .arg(tbl(h, "MovimentiClienteHotel")),
                 QVariantList(values) << key);
    }
    return summary;
}

}  // namespace commercial
