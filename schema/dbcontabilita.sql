-- DataBase\dbcontabilita: restaurant accounting (invoices, receipts, cash float, the restaurant
-- counters). TabellaPiatti and TipoPiatto are attached tables of dbristorante, set up when the
-- site is created and again by the service toolbox.

-- The restaurant counters: one row.
CREATE TABLE Progressivi (
    Comande LONG,
    Fatture LONG,
    Ricevute LONG,
    Stampe LONG,
    CodiceCliente LONG
);

CREATE TABLE Fatture (
    NumFattura TEXT(20),
    Sala TEXT(50),
    OrarioEmissione TEXT(10)
);

CREATE TABLE Ricevute (
    CodRicevuta TEXT(20),
    Sala TEXT(50),
    OraEmissione TEXT(10)
);

-- Receipts printed on the fiscal printer.
CREATE TABLE RicevuteStFiscale (
    CodRicevuta TEXT(20),
    Sala TEXT(50),
    OraEmissione TEXT(10)
);

-- The order history: one row per dish line of a closed order.
CREATE TABLE StoricoComande (
    numordine LONG,
    descrizionepiatto TEXT(255),
    Quantita DOUBLE,
    cod_fattura_ricevuta TEXT(20),
    Data DATETIME,
    CostoValore DOUBLE,
    flag_fattura YESNO
);
