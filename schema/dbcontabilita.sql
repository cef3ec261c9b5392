-- DataBase\dbcontabilita: restaurant accounting (invoices, receipts, cash float, the restaurant
-- counters). TabellaPiatti and TipoPiatto are attached tables of dbristorante, set up when the
-- site is created and again by the service toolbox.

-- The restaurant's cash float: one row per movement; a day's balance is the sum of its Giacenza.
CREATE TABLE FondoCassa (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    DataMov DATETIME,
    DescrizioneMov TEXT(255),
    Versamento CURRENCY,
    Prelievo CURRENCY,
    Giacenza CURRENCY,
    Note TEXT(255)
);
CREATE INDEX FondoCassa_DataMov ON FondoCassa (DataMov);

-- The restaurant counters: one row. CodiceCliente: the last member code given.
CREATE TABLE Progressivi (
    CodiceCliente LONG DEFAULT 0
);
INSERT INTO Progressivi (CodiceCliente) VALUES (0);
