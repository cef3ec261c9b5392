-- Morvik\Morvik240: the exchange with the order-terminal program (active terminals, print and
-- command queues, printers). The master's copy is in the database root; each other station keeps
-- its own copy in its program folder.

-- The exchange settings: one row. dbaccessibile is the lock between the stations and the
-- order-terminal program (1 free, 0 taken).
CREATE TABLE DatiMorvik240 (
    ID COUNTER,
    dbaccessibile YESNO DEFAULT 1,
    Errore LONG DEFAULT 0,
    erroreTR LONG DEFAULT 0
);
INSERT INTO DatiMorvik240 (dbaccessibile, Errore, erroreTR) VALUES (1, 0, 0);

-- The print queue: each row asks the order-terminal program to print the file NomeFile on the
-- printer of port NumPorta. codicetarvo240 is the job code ("PRINTER", "PRE", "STAMPA",
-- "Ric_fatA", "DRIVER", ...).
CREATE TABLE CodaComandi (
    codicetarvo240 TEXT(50),
    NumTavolo LONG DEFAULT 0,
    NomeFile TEXT(255),
    NumPorta LONG DEFAULT 0,
    NumPonte LONG DEFAULT 0
);

-- The printers of each station's PC (one row per printer and station); Versione holds the
-- station's program folder, Status is true for the master.
CREATE TABLE DeviceList (
    Device TEXT(255),
    Descrizione TEXT(50),
    Versione TEXT(255),
    Status YESNO
);
