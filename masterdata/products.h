#pragma once
// The in-memory product table ProdottiRam: every cash-desk product (Prodotti) joined with its
// stock item (Magazzino), its dish (TabellaPiatti), its open order quantities (OrdiniInviati),
// department, supplier and production centre; and the dish variants VariantiRam.
//
// Layout: the products are elements 1..N in load order (by description); element 0 is the
// scratch slot of the sort and element N+1 the blank spare where the next product is appended.
// An index of 0 means no product. Hash indexes on barcode, product code, material code,
// description and dish code make the look-ups constant time; they follow every change made
// through the table's own operations (records are read-only from outside).
#include "platform/currency.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <future>
#include <vector>

struct RecordProdottoRam {
    qint32 IdMagazzino = 0;
    QString CodMateriale;
    QString BarCode;
    QString Descrizione;
    QString Genere;
    double Quantita = 0;
    double QuantitaConOrdini = 0;
    double Minimo = 0;
    QString UnitaMisura;
    platform::Currency Costo;    // average cost, to four decimals
    platform::Currency Prezzo1;  // sale prices, to the cent
    platform::Currency Prezzo2;
    QString Taglia;
    QString Colore;
    QString TipoMateriale;
    QString CodProdottoFornitore;
    qint16 CodReparto = 0;
    QString NomeReparto;
    qint32 Cod = 0;
    QString CodPiatto;
    qint32 CodFornitore = 0;
    QString Fornitore;
    QString Icona;
    double AliquotaIva = 0;
    QString CodCliFor;
    QString CentroProduzione;
    qint16 CodPv = 0;
    QString NomeStampante;  // the centre's printer (NameHd); "Non in uso" for a centre without a row
    qint16 PortaVirtuale = 0;  // the centre's virtual port (VirtualCom "COM:n" -> n)
    qint16 NumeroPorta = 0;    // the centre's port (COM "COM:n" -> n)
    bool InVendita = false;
};

struct RecordVarianteRam {
    qint16 CodVariante = 0;
    QString Descrizione;
    platform::Currency Valore;  // to the cent
};

// A production centre's printer as a product record carries it: its AreeProduzione row
// (VirtualCom, NameHd, COM), read by the centre's name.
struct CentrePrinter {
    qint16 portaVirtuale = 0;
    QString nomeStampante;
    qint16 numeroPorta = 0;
};
// The port number of a "COM:n" text: its value from the fifth character on; 0 when empty.
qint16 portNumberAfterPrefix(const QString& com);
// The printer of the centre of that name (one query); a name without a row gives "Non in uso" and
// ports 0.
CentrePrinter centrePrinter(const QString& centre);
void setCentrePrinter(RecordProdottoRam& r, const CentrePrinter& p);

class ProductTable {
public:
    ProductTable();

    int ubound() const { return static_cast<int>(rows_.size()) - 1; }
    const RecordProdottoRam& operator[](int i) const;  // AppError 9 outside 0..ubound
    const std::vector<RecordProdottoRam>& rows() const { return rows_; }

    void clear();                                     // back to the two blank elements
    void reserve(size_t products);                    // room for that many products and some more
    int append(RecordProdottoRam r);                  // into the spare; returns its index
    // Replaces the first product with the same barcode (case ignored), or appends.
    int upsert(const RecordProdottoRam& r);
    void replace(int i, const RecordProdottoRam& r);  // any element, 0 included
    // The same, re-indexing only when a looked-up field changed.
    void update(int i, const RecordProdottoRam& r);
    void remove(int i);                               // products after it move down
    // The stock side of a product after a booking.
    void setStock(int i, double quantita, double quantitaConOrdini, platform::Currency costo);
    // Puts the products in the given order (positions of origin, 1-based) and sets element 0.
    void reorder(const std::vector<int>& from, const RecordProdottoRam& scratch);

    // First index whose field matches; 0 when none.
    int findBarcode(const QString& barcode) const;        // upper-cased, untrimmed
    int findCod(qint32 cod) const;
    int findMaterial(qint64 codMateriale) const;          // material code read as a whole number
    int findDescription(const QString& descrizione) const;  // trimmed, upper-cased
    int findDish(const QString& codPiatto) const;         // exact, warehouse 100 only
    // Builds the indexes a sale looks up first (barcode, description), so that it does not.
    void prepareSaleLookUps() const {
        index(ByBarcode);
        index(ByDescription);
    }
    // The same, built on a thread of its own from the table as it stands: the table's next
    // look-up or change waits for them (a change then drops them, as any change does).
    void prepareSaleLookUpsAhead();
    // Grows at every change of a looked-up field (barcode, description, codes, warehouse): a
    // search of the table by other means can keep its answer while it stays the same.
    quint64 version() const { return version_; }

private:
    // The look-ups' indexes, each built at its first use after a change of the table: a look-up by
    // one key does not pay for the others (the first dish of an order built all five).
    enum Key : unsigned { ByBarcode = 1, ByDescription = 2, ByDish = 4, ByCod = 8, ByMaterial = 16 };
    void index(Key key) const;
    void changed() {
        takeAhead();
        built_ = 0;
        ++version_;
    }
    struct SaleIndexes {
        QHash<QString, int> barcode, description;
    };
    static SaleIndexes saleIndexes(const std::vector<RecordProdottoRam>& rows);
    // Waits for the indexes built ahead, if any, and makes them the table's own.
    void takeAhead() const;
    mutable std::future<SaleIndexes> ahead_;
    std::vector<RecordProdottoRam> rows_;
    mutable unsigned built_ = 0;  // the Keys whose index is current
    quint64 version_ = 0;
    mutable QHash<QString, int> barcode_, description_, dish_;
    mutable QHash<qint32, int> cod_;
    mutable QHash<qint64, int> material_;
};

ProductTable& ProdottiRam();
// The product the windows and routines are working on (a ProdottiRam index).
extern int IndiceProdottoCorrente;
std::vector<RecordVarianteRam>& VariantiRam();
void resetProductTables();

// Rebuilds both tables; refills the main window's list of cash-point warehouses first.
void CaricaMagazzinoRAM();

// Index of the first product matching the key by mode: 0 barcode (then the linked barcodes),
// 1 product code (upper-case P removed from the key, in the caller's variable too), 2 material
// code, 3 description, 4 dish code; 0 when none.
int cercacampoprodotti(QString& chiave, int modo);
inline int cercacampoprodotti(const QString& chiave, int modo) {
    QString k = chiave;
    return cercacampoprodotti(k, modo);
}

// Products of one warehouse and other services over the table.
int CercaNomeProdotto(const QString& descrizione, int idMagazzino);
void PassaProdottiRAM(int da, int a);
void OrdinaProdRAM();
// True when the product passes a supplier filter: the filter's text blank, or equal to its supplier.
bool QueryRam(const QString& filtroFornitore, int indice);
// Description of a product code (upper-case P removed in the caller's variable), else "No Articolo".
QString CercaNomeArticolo(QString& codice);

// The service articles the program makes itself (the discount, expenses, the deposit, the room
// night, the restaurant, its service, extras, the return and the two float movements), each stored
// under its keyword, the same in every language.
const QStringList& serviceArticleKeywords();
// A product's name as a person reads it on a bill: a service article's keyword in the station's
// words, any other product's description as stored.
QString shownProductName(const RecordProdottoRam& p);
// The product a name shown on a bill names: the one stored under it, else the service article
// whose station word it is; 0 when none.
int productOfShownName(const QString& shown);
// The descriptions of a warehouse's products on sale, after a first " " item; nothing when
// riempi is false. Descriptions of other warehouses lose their "N-" prefix.
void CaricaProdotti(QStringList& lista, bool riempi, int idMagazzino);
