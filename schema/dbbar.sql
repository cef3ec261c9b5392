-- Dati\DbBar: cash-desk master data (stock items, products, departments, operators).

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
    Icona TEXT(255),
    numordine TEXT(20),
    DataOrdine DATETIME,
    StampaBarCode YESNO,
    Eliminato YESNO,
    CentroStampa TEXT(50)
);
CREATE INDEX Prodotti_Cod ON Prodotti (Cod);

-- Stock items of the till, paired with their products by barcode; the restaurant's dishes have
-- one each, whose material code is the dish's code.
CREATE TABLE Magazzino (
    BarCode TEXT(20),
    IdMagazzino LONG,
    CodMateriale TEXT(50),
    Descrizione TEXT(255),
    Quantità DOUBLE,
    Costo DOUBLE,
    UnitaMisura TEXT(10),
    Minimo DOUBLE,
    Genere TEXT(50),
    Fornitore TEXT(50),
    CodProdottoFornitore TEXT(50),
    Eliminato YESNO,
    Taglia TEXT(20),
    COLORE TEXT(20),
    TipoMateriale TEXT(50),
    CodPv SHORT,
    CodCliFor TEXT(50),
    CodCliFor2 TEXT(50),
    Costo2 DOUBLE,
    TipoMagazzino TEXT(50)
);

-- Cash-desk departments with their VAT rate (percent).
CREATE INDEX Prodotti_BarCodeField ON Prodotti (BarCodeField);
CREATE INDEX Prodotti_Descrizione ON Prodotti (Descrizione);
CREATE INDEX Magazzino_BarCode ON Magazzino (BarCode);
CREATE INDEX Magazzino_IdMagazzino_Descrizione ON Magazzino (IdMagazzino, Descrizione);
-- A scanned barcode looked up with the spaces around it trimmed (the customer account, the
-- dispensers), compared as the columns compare; an exact comparison narrows what this one finds.
CREATE INDEX Prodotti_BarCodeField_trimmed ON Prodotti (trim(BarCodeField) COLLATE JET);
CREATE INDEX Magazzino_BarCode_trimmed ON Magazzino (trim(BarCode) COLLATE JET);
CREATE TABLE Reparti (
    Cod SHORT,
    Descrizione TEXT(50),
    Iva DOUBLE,
    PrezzoPrefissato SHORT,
    Sconto DOUBLE,
    NoFiscale YESNO,
    Icon TEXT(255)
);

-- Operators. PasswordHash holds the salted hash of the password; Maggiorazione the password
-- number written by earlier versions, accepted once and then replaced by the hash.
CREATE TABLE Turni (
    codice LONG,
    Nome TEXT(50),
    Maggiorazione DOUBLE,
    PasswordHash TEXT(255),
    codgiorno SHORT,
    OraInizio TEXT(8),
    OraFine TEXT(8),
    Sconto DOUBLE
);

-- Program data: the first row is used.
CREATE TABLE DatiProgramma (
    ContatoreTransazioni LONG
);

-- Warehouse look-up lists.
CREATE TABLE GeneriMagazzino (
    Cod LONG,
    Descrizione TEXT(50),
    Note TEXT(255),
    eliminato YESNO
);
CREATE TABLE Taglie (
    ID COUNTER,
    NomeElemento TEXT(50),
    IDTC LONG,
    Pos TEXT(10)
);
CREATE TABLE Colori (
    ID COUNTER,
    NomeElemento TEXT(50),
    IDTC LONG,
    Pos TEXT(10)
);
CREATE TABLE TipoMateriale (
    ID COUNTER,
    NomeElemento TEXT(50),
    IDTC LONG,
    Pos TEXT(10)
);

-- Tables emptied by the archive clearing; their columns come with the areas that write them.
CREATE TABLE Ingredienti (
    ID COUNTER
);
CREATE TABLE MagazzinoDescMovimenti (
    ID COUNTER
);
CREATE TABLE MagazzinoDescMovimentiBAR (
    ID COUNTER
);
-- The outgoing movements of the stock items: a restaurant's dish unloaded by a table's close or a
-- room's bill, an item sold on a customer's account. A dish's movement also keeps its item's
-- barcode and cost, by which the stock at a date counts it.
CREATE TABLE MagazzinoMovimenti (
    ID COUNTER,
    IdTipoMov LONG,
    CodProdotto TEXT(50),
    Data DATETIME,
    giacIniziali DOUBLE,
    QtaEntrata DOUBLE,
    QtaUscita DOUBLE,
    GiacFinali DOUBLE,
    prezzo DOUBLE,
    TipoMov TEXT(5),
    note TEXT(255),
    BarCode TEXT(20),
    Costo DOUBLE
);
CREATE INDEX MagazzinoMovimenti_Data ON MagazzinoMovimenti (Data);
CREATE TABLE OrdiniBilance (
    ID COUNTER,
    CodiceOperatore TEXT(10),
    CodiceProdotto TEXT(10),
    Peso DOUBLE,
    Importo CURRENCY,
    Postazione TEXT(50)
);
-- The products known to the label scales, rebuilt whole by the toolbox's scale loading: the
-- scale code (six digits) and key per product, and the product's data as sent.
CREATE TABLE ProdottiBilancia (
    ID COUNTER,
    CodBilancia TEXT(10),
    TastoBilancia TEXT(10),
    CodBarreProdotto TEXT(20),
    Descrizione TEXT(255),
    Prezzo DOUBLE,
    TipoProdotto TEXT(1)
);
CREATE TABLE Ricette (
    ID COUNTER
);
CREATE TABLE Ristorante (
    ID COUNTER
);
CREATE TABLE rptMagazzino (
    ID COUNTER
);
CREATE TABLE rptProdotti (
    ID COUNTER
);
CREATE TABLE SubTurni (
    ID COUNTER,
    CodTurno LONG,
    Inizio TEXT(8),
    fine TEXT(8),
    Sc DOUBLE
);
CREATE TABLE TabellaCollaboratori (
    ID COUNTER
);

