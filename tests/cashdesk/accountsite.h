#pragma once
// The account's test site: product 1 "Caffe" (barcode 8001, department 1 "Bar", centre "Banco",
// price 10) in DbBar and in memory, and customer 5 "Rossi Mario".
#include "core/data/databaseset.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"

inline void addAccountProductAndCustomer() {
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Prezzo1) VALUES (1, '8001', 'Caffe', 1, 10)");
    DbBar.exec("INSERT INTO Magazzino (BarCode, Fornitore, Quantità) VALUES ('8001', 'Forn', 50)");
    RecordProdottoRam p;
    p.Cod = 1;
    p.BarCode = "8001";
    p.Descrizione = "Caffe";
    p.CodReparto = 1;
    p.NomeReparto = "Bar";
    p.CentroProduzione = "Banco";
    ProdottiRam().append(p);
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale) VALUES (5, 'Rossi Mario')");
    CaricaClientiRAM();
}
