-- Dati\DbBar: cash-desk master data (stock items, products, departments, operators).

-- Stock items of the till; the restaurant's dishes have one each, whose material code is the
-- dish's code.
CREATE TABLE Magazzino (
    CodMateriale TEXT(50),
    Quantità DOUBLE
);

-- Cash-desk departments with their VAT rate (percent).
CREATE TABLE Reparti (
    Cod SHORT,
    Descrizione TEXT(50),
    Iva DOUBLE,
    PrezzoPrefissato SHORT,
    Sconto DOUBLE,
    NoFiscale YESNO,
    Icon TEXT(255)
);

-- Sale articles of the till.
CREATE TABLE Prodotti (
    Cod LONG,
    BarCodeField TEXT(20),
    Descrizione TEXT(255),
    CodReparto SHORT,
    Costo DOUBLE,
    Prezzo1 DOUBLE,
    Prezzo2 DOUBLE,
    PrezzoAttivo SHORT,
    Icona TEXT(255)
);

-- Stock items, paired with their products by barcode.
CREATE TABLE Magazzino (
    BarCode TEXT(20),
    IdMagazzino LONG,
    CodMateriale TEXT(20),
    Descrizione TEXT(255),
    Quantità DOUBLE,
    Costo DOUBLE,
    UnitaMisura TEXT(10),
    Minimo DOUBLE,
    Genere TEXT(50)
);

-- Operators; PasswordHash holds the salted hash of the password.
CREATE TABLE Turni (
    codice LONG,
    Nome TEXT(50),
    PasswordHash TEXT(255)
);
