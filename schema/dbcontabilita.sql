-- DataBase\dbcontabilita: restaurant accounting (invoices, receipts, cash float, the restaurant
-- counters). TabellaPiatti and TipoPiatto are attached tables of dbristorante, set up when the
-- site is created and again by the service toolbox.

-- The restaurant counters: one row. CodiceCliente: the last member code given.
CREATE TABLE Progressivi (
    CodiceCliente LONG DEFAULT 0
);
INSERT INTO Progressivi (CodiceCliente) VALUES (0);
