-- DataBase\dbcontabilita: restaurant accounting (invoices, receipts, cash float, the restaurant
-- counters). TabellaPiatti and TipoPiatto are attached tables of dbristorante, set up when the
-- site is created and again by the service toolbox.

-- The restaurant counters: one row.
CREATE TABLE Progressivi (
    Comande LONG
);

-- The order history: one row per line of a closed document.
CREATE TABLE StoricoComande (
    numordine LONG,
    descrizionepiatto TEXT(255),
    Quantita DOUBLE,
    cod_fattura_ricevuta TEXT(20),
    Data DATETIME,
    CostoValore DOUBLE,
    flag_fattura YESNO
);
