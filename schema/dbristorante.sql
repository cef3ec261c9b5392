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
