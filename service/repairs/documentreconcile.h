#pragma once
// The documents of a list file reconciled against the stock movements of a document database,
// and the match of a requisition row to a product: tools of the data import window.
#include "core/base/listmodel.h"

#include <QDate>
#include <QString>
#include <QVariantList>

// A line of the document list Doc_Da_Includere.txt (program folder): a six-character label, the
// date from the seventh character up to "Num.:", the number in the five characters before "Tipo:"
// (trimmed), and the document kind after it (not read).
struct DocumentListLine {
    bool marked = false;  // both "Num.:" and "Tipo:" found
    QString number, dateText;
    QDate date;  // invalid when the text is no valid date (31/02/2017)
};
DocumentListLine readDocumentListLine(const QString& line);
QString documentListPath();

// The document database whose movements are read (SetUp.ini [Assistenza] ArchivioDocumenti).
QString reconcileDatabasePath();

// Whether a movement's state names a load: the keyword "Carico", the station's word older rows
// hold, or "Load" as the document databases of older sites hold it (read as they stand).
bool isLoadState(const QString& state);
// The same three forms as the bound values of "Stato IN (?, ?, ?)".
QVariantList loadStateValues();

// "Leggi file": for each line of Doc_Da_Includere.txt (program folder; date from the seventh
// character up to "Num.:", number the five characters before "Tipo:") the movements of that
// document: loads (isLoadState) into lstDoc, the others into lstRequisition (rows as the replays read
// them). A document without movements is told and appended to Drovese.txt. Both lists are
// replaced; a line without its markers is told and skipped. False when the files cannot be read.
bool LeggiDocumentiDaFile(const QString& databasePath, ListModel& lstDoc, ListModel& lstRequisition);

// The product picker: the row's name (before any "(") matched to the product of the barcode in
// ProdottiUlvani.ini [Prodotti] (an existing entry is kept), and every row of exactly that name
// renamed to the product's description. The description; empty when the barcode is unknown.
QString scegliProdottoRequisizione(ListModel& lstRequisition, int row, const QString& barcode);
