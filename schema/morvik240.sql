-- Morvik\Morvik240: the exchange with the order-terminal program (active terminals, print and
-- command queues, printers). The master's copy is in the database root; each other station keeps
-- its own copy in its program folder.

-- The exchange settings: one row. dbaccessibile is the lock between the stations and the
-- order-terminal program (1 free, 0 taken). A station's hold writes its own token in Detentore;
-- waiting stations draw the ticket Biglietto and take the flag in the order of Turno.
CREATE TABLE DatiMorvik240 (
    ID COUNTER,
    dbaccessibile YESNO DEFAULT 1,
    Errore LONG DEFAULT 0,
    erroreTR LONG DEFAULT 0,
    MenuNuovo YESNO,
    PortateNuove YESNO,
    Detentore TEXT(80),
    Biglietto LONG DEFAULT 0,
    Turno LONG DEFAULT 0
);
INSERT INTO DatiMorvik240 (dbaccessibile, Errore, erroreTR) VALUES (1, 0, 0);

-- The print queue: each row asks the order-terminal program to print the file NomeFile on the
-- printer of port NumPorta. codicetarvo240 is the job code ("PRINTER", "PRE", "STAMPA",
-- "Ric_fatA", "DRIVER", ...). errore is the program's count of failed tries (above 15: a failed
-- job); the system never writes it. InStampa names the order-terminal program that has taken the
-- job to print it (empty while the job waits).
CREATE TABLE CodaComandi (
    codicetarvo240 TEXT(50),
    NumTavolo LONG DEFAULT 0,
    NomeFile TEXT(255),
    NumPorta LONG DEFAULT 0,
    NumPonte LONG DEFAULT 0,
    errore LONG DEFAULT 0,
    InStampa TEXT(80)
);

-- The jobs of a hand-over that a stopped station repeats (the sheets of a recorded document), by
-- key: written in the unit that queues the job, so a second hand-over finds it and queues nothing;
-- removed once the hand-over's own record is gone.
CREATE TABLE HandedOverJobs (
    Chiave TEXT(255)
);

-- An order taken on a terminal: Cliente the customer code in five digits ("00000" for none).
CREATE TABLE OrdineDallaTarvo (
    Tavolo TEXT(10),
    Sala TEXT(50),
    Cliente TEXT(5),
    Tarvo TEXT(50)
);

-- A command for one terminal, picked up by the order-terminal program.
CREATE TABLE CodaComandiTR (
    ConfermaConto YESNO,
    Azzera YESNO,
    NumTavolo TEXT(10),
    codicetarvo240 TEXT(50),
    CodCliente TEXT(5),
    NomeFile TEXT(255),
    ChiestoConto YESNO,
    CaricaMenu YESNO,
    EliminaTavolo YESNO,
    NumPorta LONG DEFAULT 0,
    NumPonte LONG DEFAULT 0
);

CREATE TABLE Tarvo240Attive (
    codicetarvo240 TEXT(50),
    sala TEXT(50),
    Aggiornata YESNO,
    Attiva YESNO,
    Errore YESNO
);

-- Tables emptied by the archive clearing and the menu reset; their columns come with the areas
-- that write them.
-- The tables open on the order terminals: one row per table code (and customer code).
CREATE TABLE TavoliAttivi (
    ID COUNTER,
    NumeroTavolo TEXT(50),
    NumeroOrdine LONG,
    Sala TEXT(50),
    NumeroCoperti LONG,
    Fatt_Ric LONG,
    CodCliente TEXT(5),
    codicetarvo240 TEXT(50),
    Conto YESNO,
    Inviato YESNO,
    Errore LONG
);
CREATE INDEX TavoliAttivi_NumeroTavolo ON TavoliAttivi (NumeroTavolo);
CREATE TABLE Menudelgiorno (
    ID COUNTER
);
-- Dish lines as an order terminal delivers them.
CREATE TABLE RicezionePortate (
    ID COUNTER,
    codicetarvo240 TEXT(50),
    NumeroTavolo TEXT(50),
    CodicePortata TEXT(20),
    Descrizione TEXT(50),
    Quantita DOUBLE,
    FlagPortata TEXT(10),
    CodVariante1 LONG,
    CodVariante2 LONG,
    CodVariante3 LONG,
    CodVariante4 LONG,
    Variante1 TEXT(255),
    Variante2 TEXT(255),
    Variante3 TEXT(255),
    Variante4 TEXT(255),
    Peso DOUBLE,
    CodCliente LONG
);

-- The printers of each station's PC (one row per printer and station); Versione holds the
-- station's program folder, Status is true for the master.
CREATE TABLE DeviceList (
    Device TEXT(255),
    Descrizione TEXT(50),
    Versione TEXT(255),
    Status YESNO
);


-- The order terminals' copies of the dishes and variants of dbristorante.
CREATE TABLE TabellaPiatti (
    CodPiatto TEXT(10),
    NomeAbb TEXT(50),
    nomeitaliano TEXT(255),
    CentroProduzione TEXT(50),
    CostoReale DOUBLE,
    CostoMenu DOUBLE,
    TipoPiatto TEXT(50),
    alchilo YESNO,
    NomeEstero TEXT(255),
    Data_Introduzione DATETIME
);
CREATE TABLE TabellaVarianti (
    CodVariante TEXT(10),
    Descrizione TEXT(255),
    Valore DOUBLE
);
-- One row per printer port of the production centres: COM the port number, NomeStampante
-- "DRIVER" (a system printer, named in Status) or "STAMPA" (a port printer), Suono "BUZER" and
-- the beeps.
CREATE TABLE ListaStampanti (
    COM LONG,
    NomeStampante TEXT(50),
    Status TEXT(255),
    Suono TEXT(50),
    "Check" YESNO,
    Radio YESNO,
    Errore TEXT(255)
);
