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

CREATE TABLE Clienti (
    Ragione_Sociale TEXT(100),
    Indirizzo TEXT(40),
    Citta TEXT(50),
    Cap TEXT(10),
    Telefono TEXT(20),
    P_IVA TEXT(16)
);
