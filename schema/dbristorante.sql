-- DataBase\dbristorante: the restaurant (dishes, categories, tables and rooms, open orders,
-- production centres, staff, bill requests).

CREATE TABLE TabellaPiatti (
    CodPiatto TEXT(10),
    NomeAbb TEXT(50),
    nomeitaliano TEXT(255),
    CentroProduzione TEXT(50),
    CostoReale DOUBLE
);

CREATE TABLE TipoPiatto (
    CodTipoPiatto COUNTER,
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

-- Dishes: CentroProduzione is the NameRpt of the production centre, TipoPiatto the Genere of
-- the category.
CREATE TABLE TabellaPiatti (
    CodPiatto TEXT(10),
    NomeAbb TEXT(50),
    nomeitaliano TEXT(255),
    NomeEstero TEXT(255),
    CostoMenu DOUBLE,
    CostoReale DOUBLE,
    TipoPiatto TEXT(50),
    Data_Introduzione DATETIME,
    alchilo YESNO,
    CentroProduzione TEXT(50)
);

-- Dish categories, in ascending Ordinale.
CREATE TABLE TipoPiatto (
    Genere TEXT(50),
    Ordinale LONG,
    PathIcon TEXT(255),
    NomeFileIcona TEXT(255),
    CodArea2 TEXT(50),
    CodArea TEXT(50)
);

-- Production centres and their printers.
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

-- Dining rooms.
CREATE TABLE TabellaSale (
    CodSala LONG,
    Sala TEXT(50)
);

-- Tables of the dining rooms.
CREATE TABLE TabellaTavoli (
    NumTavolo LONG,
    CodTavolo TEXT(10),
    Label TEXT(20),
    Sala TEXT(50),
    Unito YESNO
);

-- Members of a restaurant run as a club. Nuovo: the member still waits for a member code.
CREATE TABLE TabellaClienti (
    CodCli TEXT(10),
    Nome TEXT(50),
    DataIns DATETIME,
    Nuovo YESNO
);

-- Dish lines of the open orders.
CREATE TABLE TabellaOrdiniCucina (
    NumOrdine LONG,
    CodPiatto TEXT(10)
);
