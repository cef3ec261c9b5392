-- Dati\DbBar: cash-desk master data (stock items, products, departments, operators).

-- Stock items of the till; the restaurant's dishes have one each, whose material code is the
-- dish's code.
CREATE TABLE Magazzino (
    CodMateriale TEXT(50),
    Quantità DOUBLE
);
