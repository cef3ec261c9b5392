#pragma once
// The in-memory supplier table VettoreFornitori: loaded once at start-up from Fornitori and each
// supplier's contact row in IdentificativoFornitore, then kept in step by the supplier register.
//
// Layout after a load of n suppliers: 0 the current record, 1..n the suppliers by name, n+1 the
// several-suppliers entry (code -1, the translated "Multi fornitore"), n+2 the empty insertion
// slot. The searchable range is 1..last-1.
#include <QString>
#include <vector>

class ListModel;

struct RecordFornitoreRam {
    qint32 Codice = 0;
    QString Descrizione, Indirizzo, Citta, Telefono, Cap, Mail, Cod_Fisc, P_IVA, Descrizione2, Indirizzo2, Cap2,
        Città2, FAX;
    qint32 GgConsegna = 0, GgCopertura = 0, Preferiti = 0;
    QString NomeReferente, Cellulare, varie, SitoInternet, ModPagamento;
};

std::vector<RecordFornitoreRam>& VettoreFornitori();
void resetSupplierTable();

void CaricaFornitoriRAM();
void PassaFornitoriRAM(int da, int a);
// Removes the record from the searchable range by moving the later ones down (length kept).
void RimuoviFornitoriRAM(int indice);
// Exchange sort of the searchable range by name, ordinal and case-sensitive.
void OrdinaFornitoriRAM();

// The supplier register's write-through, run once its rows have committed. A record replaces the
// one with its code, or fills the spare (a new spare follows it); the table is sorted by name again.
void keepSupplierRecord(const RecordFornitoreRam& record);
// Takes the supplier with that code out of the table (nothing when none); one spare stays at the end.
void forgetSupplierRecord(qint32 codice);

// Name of the supplier with that code (the record becomes the current one); empty when none.
QString CercaCodFornitore(qint32 codice);
int CercaCodFornitoreRam(qint32 codice);
// Code of the supplier whose name equals, upper-cased and untrimmed; 0 when none.
qint32 CercaNomeFornitore(const QString& nome);
// Index of the supplier whose trimmed name equals the trimmed name (trimmed in place); 0 when none.
int CercaNomeFornitoreRam(QString& nome);

// Fills the list (Id, supplier, price) with the suppliers of an item bought from several
// suppliers; the first row's supplier name, "-" when there is none.
QString CaricaListaMultiFornitore(ListModel& lista, const QString& barcode);
