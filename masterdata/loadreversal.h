#pragma once
// Undoing a goods load (a MovimentiCarico row of Dati\DbPuntoCassa) before it is deleted: its
// quantity and average cost come off the stock item (a transfer goes back to its departure
// warehouse, a credit note's quantity comes back), and its purchase-history rows (StoricoAcquisti
// of the document, the load date and the base barcode) are deleted, all in one transaction.
#include <QDate>
#include <QString>

class StockLedger;
namespace platform {
class UnitOfWork;
}

// True when the caller may delete the movement; false, with the message saying why ("Movimento
// non trovato", "Centro non trovato:...", "Prodotto non trovato..."), when it must stay. The
// document date passed plays no part: the movement's own load date is matched.
bool EliminaMovimentoMagazzino(const QString& numDocumento, const QDate& dataDocumento, const QString& tipoDocumento,
                               qint32 idMovimento);

// The same inside the caller's unit of work, whose ledger books the stock: movements names
// MovimentiCarico and history StoricoAcquisti as the unit sees them ("pc.MovimentiCarico"). Returns
// the message that says why the movement must stay, in the station's language, empty when it was
// reversed. Statements throw
// AppError to the caller.
QString reverseLoadMovement(platform::UnitOfWork& uow, StockLedger& ledger, const QString& movements, const QString& history,
                            const QString& numDocumento, const QString& tipoDocumento, qint32 idMovimento);

// The product's barcode under which a load's purchase-history rows stand: the stock item of a
// warehouse other than the central one carries that warehouse's two digits before it, which the
// product's barcode has not.
QString loadedProductBarcode(const QString& codBarre, int idMagazzino);

// The plain mean of the purchase prices of the barcode (0 without purchases), also shown.
double calcolaprezzodaacquisti(const QString& barcode);
