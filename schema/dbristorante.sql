-- DataBase\dbristorante: the restaurant (dishes, categories, tables and rooms, open orders,
-- production centres, staff, bill requests).

CREATE TABLE TabellaPiatti (
    CodPiatto TEXT(10),
    NomeAbb TEXT(50),
    nomeitaliano TEXT(255),
    CentroProduzione TEXT(50),
    CostoReale DOUBLE,
    CostoMenu DOUBLE,
    TipoPiatto TEXT(50),
    alchilo YESNO
);

CREATE TABLE TipoPiatto (
    Genere TEXT(50),
    PathIcon TEXT(255)
);

CREATE TABLE Collaboratori (
    CodColl TEXT(10),
    Cognome TEXT(50),
    Nome TEXT(50)
);

-- Open orders: one header row per order. CodTavolo is the table number, or the numbers of
-- joined tables separated by "-".
CREATE TABLE TabellaTavoloCamerieri (
    NumOrdine LONG,
    CodTavolo TEXT(50),
    Sala TEXT(50),
    CodiceCartella TEXT(50),
    codcollaboratore TEXT(50),
    OraInizio DATETIME,
    Data DATETIME,
    NumCoperti LONG,
    CodCliente TEXT(5)
);

-- Members of a restaurant run as a club. Nuovo: the member still waits for a member code.
CREATE TABLE TabellaClienti (
    CodCli TEXT(10),
    Nome TEXT(50),
    DataIns DATETIME,
    Nuovo YESNO
);

-- Dish lines of the open orders; the variant columns hold variant codes (0 for none).
CREATE TABLE TabellaOrdiniCucina (
    NumOrdine LONG,
    CodPiatto TEXT(10),
    CodVariante SHORT,
    CodVariante2 SHORT,
    CodVariante3 SHORT,
    CodVariante4 SHORT,
    CodVariante5 SHORT
);
CREATE INDEX TabellaOrdiniCucina_NumOrdine ON TabellaOrdiniCucina (NumOrdine);

CREATE TABLE AreeProduzione (
    CentroP TEXT(50),
    NameRpt TEXT(50),
    COM TEXT(50),
    Attiva YESNO,
    NameHd TEXT(50),
    VirtualCom TEXT(50),
    Ponte SHORT,
    SalaOperativa TEXT(255)
);

-- Codes 800 to 899 are the variants made on the fly for one day.
CREATE TABLE TabellaVarianti (
    CodVariante TEXT(10)
);

CREATE TABLE TabellaPrenotazioni (
    Data DATETIME
);

CREATE TABLE TabellaSale (
    CodSala LONG,
    Sala TEXT(50)
);

CREATE TABLE TabellaTavoli (
    Sala TEXT(50),
    Top DOUBLE
);

CREATE TABLE PortateEliminate (
    Data DATETIME,
    DataAnnul DATETIME,
    OraAnnul TEXT(10),
    portata TEXT(255),
    Qta DOUBLE,
    Tavolo TEXT(20),
    Coperti SHORT,
    Sala TEXT(50)
);
