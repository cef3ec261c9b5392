-- Dati\DbPuntoCassa: customers, suppliers, commercial documents, stock movements, orders.

-- The company's own record: one row, the first one is read.
CREATE TABLE InformazioniUtente (
    NomeTitolare TEXT(50),
    RagioneSociale TEXT(50),
    Indirizzo TEXT(50),
    Città TEXT(50),
    PartitaIVA TEXT(20),
    CodiceFiscale TEXT(20),
    Telefono TEXT(30),
    FAX TEXT(30),
    IndirizzoMail TEXT(100),
    IndOperativo TEXT(50),
    CittàOperativa TEXT(50),
    IndLegale TEXT(50),
    CittàLegale TEXT(50),
    NumeroREA TEXT(30),
    Cellulare TEXT(30),
    IndirizzoSito TEXT(100),
    NomeLogoStampa TEXT(255)
);

CREATE TABLE DatiProgramma (
    TotaleFondoCassa CURRENCY
);

CREATE TABLE Clienti (
    Ragione_Sociale TEXT(100),
    Indirizzo TEXT(40),
    Citta TEXT(50),
    Cap TEXT(10),
    Telefono TEXT(20),
    Cod_Fisc TEXT(16),
    P_IVA TEXT(16),
    Descrizione2 TEXT(100),
    Indirizzo2 TEXT(100),
    Cap2 TEXT(10),
    Città2 TEXT(50),
    FAX TEXT(30)
);

CREATE TABLE UbicazioneMagazzini (
    IdMagazzino LONG,
    NomeMagazzino TEXT(50),
    Indirizzo TEXT(100),
    Cap TEXT(10),
    Città TEXT(50),
    TipoMagazzino TEXT(50),
    Telefono TEXT(30),
    Mail TEXT(100),
    Note TEXT(255)
);

-- Saved price lists; the one marked Attivo prices the till.
CREATE TABLE ListiniSalvati (
    IdListino COUNTER,
    Attivo YESNO
);

CREATE TABLE ListinoProdotti (
    IdListino LONG,
    CodBarre TEXT(20),
    PrezzoListino DOUBLE
);

-- Extra barcodes of products.
CREATE TABLE LinkBarCode (
    CodiceBarre TEXT(20),
    CodiceProdotto TEXT(20)
);
