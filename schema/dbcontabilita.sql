-- DataBase\dbcontabilita: restaurant accounting (invoices, receipts, cash float, the restaurant
-- counters). TabellaPiatti and TipoPiatto are attached tables of dbristorante, set up when the
-- site is created and again by the service toolbox.

-- The restaurant's cash float: one row per movement; a day's balance is the sum of its Giacenza.
CREATE TABLE FondoCassa (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    DataMov DATETIME,
    DescrizioneMov TEXT(255),
    Versamento CURRENCY,
    Prelievo CURRENCY,
    Giacenza CURRENCY,
    Note TEXT(255)
);
CREATE INDEX FondoCassa_DataMov ON FondoCassa (DataMov);

-- The restaurant counters: one row. Comande: the last order number given; Stampe: the print-file
-- counter; CodiceCliente: the last member code given.
CREATE TABLE Progressivi (
    CodiceCliente LONG DEFAULT 0,
    Comande LONG,
    Fatture LONG,
    Ricevute LONG,
    Stampe LONG
);
INSERT INTO Progressivi (Comande, Fatture, Ricevute, Stampe, CodiceCliente) VALUES (0, 1, 1, 1, 0);

-- The order history: one row per line of a closed document.
CREATE TABLE StoricoComande (
    numordine LONG,
    descrizionepiatto TEXT(255),
    Quantita DOUBLE,
    cod_fattura_ricevuta TEXT(20),
    Data DATETIME,
    CostoValore DOUBLE,
    flag_fattura YESNO
);
CREATE INDEX StoricoComande_Data ON StoricoComande (Data);
CREATE INDEX StoricoComande_cod_fattura_ricevuta ON StoricoComande (cod_fattura_ricevuta);
-- A receipt's or invoice's dishes read by its number with the spaces around it trimmed.
CREATE INDEX StoricoComande_cod_fattura_ricevuta_trimmed ON StoricoComande (trim(cod_fattura_ricevuta));

-- A restaurant invoice of a table: NumFattura "00012/24"; Note and Servizio the customer's name
-- and code; Nome the archived copy of its last sheet; TotaleR the discount.
CREATE TABLE Fatture (
    NumFattura TEXT(20),
    Sala TEXT(50),
    OrarioEmissione TEXT(10),
    Comanda TEXT(20),
    Tavolo TEXT(50),
    Coperti LONG,
    Cameriere TEXT(50),
    Turno TEXT(20),
    Eccezioni TEXT(255),
    Totale DOUBLE,
    DataFattura DATETIME,
    Note TEXT(255),
    Servizio LONG,
    ModPagamento TEXT(50),
    Nome TEXT(255),
    Termine TEXT(50),
    TotaleR DOUBLE,
    Saldata YESNO,
    DaScontrino YESNO
);
CREATE INDEX Fatture_NumFattura ON Fatture (NumFattura);
-- The daily totals read a day's invoices by the range of its texts.
CREATE INDEX Fatture_DataFattura ON Fatture (DataFattura);

-- A restaurant receipt of a table: CodRicevuta "7/24"; Servizio the service amount; TotaleR the
-- discount.
CREATE TABLE Ricevute (
    CodRicevuta TEXT(20),
    Sala TEXT(50),
    OraEmissione TEXT(10),
    Comanda TEXT(20),
    Tavolo TEXT(50),
    Coperti LONG,
    Cameriere TEXT(50),
    Turno TEXT(20),
    Eccezioni TEXT(255),
    Totale DOUBLE,
    CorrPagato DOUBLE,
    corrnonpagato TEXT(20),
    Modalita TEXT(50),
    Data DATETIME,
    Servizio DOUBLE,
    Note TEXT(255),
    TotaleR DOUBLE,
    Saldata YESNO
);
CREATE INDEX Ricevute_CodRicevuta ON Ricevute (CodRicevuta);
-- The invoice window lists a day's receipts in the order of their day and time.
CREATE INDEX Ricevute_Data_OraEmissione ON Ricevute (Data, OraEmissione);

-- The payment lines of a restaurant invoice or receipt: NumeroFatture its number, CodMerce the
-- first 7 characters of the payment form, Imponibile the amount.
CREATE TABLE VociFatture (
    NumeroFatture TEXT(20),
    CodMerce TEXT(7),
    Quantità DOUBLE,
    Imponibile DOUBLE
);

-- Payment words kept by hand: CartaCredito marks the words that are credit cards.
CREATE TABLE ModalitaPagamento (
    Modalita TEXT(50),
    CartaCredito YESNO
);

-- Receipts printed on the fiscal printer.
CREATE TABLE RicevuteStFiscale (
    CodRicevuta TEXT(20),
    Sala TEXT(50),
    OraEmissione TEXT(10),
    Comanda TEXT(20),
    Tavolo TEXT(50),
    Coperti TEXT(10),
    Cameriere TEXT(50),
    Data DATETIME,
    Totale DOUBLE,
    CorrPagato DOUBLE,
    TotaleR DOUBLE,
    corrnonpagato TEXT(20),
    Modalita TEXT(50),
    Note TEXT(255),
    Saldata YESNO,
    Turno TEXT(20),
    Eccezioni TEXT(255),
    Servizio SHORT
);
CREATE INDEX RicevuteStFiscale_CodRicevuta ON RicevuteStFiscale (CodRicevuta);
-- The invoice window lists a day's receipts in the order of their day and time.
CREATE INDEX RicevuteStFiscale_Data_OraEmissione ON RicevuteStFiscale (Data, OraEmissione);

-- A restaurant table's fiscal receipt: Data the ISO date, Turno the covers.
CREATE TABLE Scontrini (
    Data DATETIME,
    Ora TEXT(8),
    NroScontrino LONG,
    Totale DOUBLE,
    Turno TEXT(10)
);
-- The restaurant takings read a period's receipts (a year holds a hundred thousand) from the index alone.
CREATE INDEX Scontrini_Data_Ora_NroScontrino_Totale_Turno ON Scontrini (Data, Ora, NroScontrino, Totale, Turno);

-- The sheets of a recorded receipt or invoice not yet handed to the printer: written in the unit
-- that records the document, each removed once its sheet is handed over; a station stopped in
-- between hands the rest over at the master's next start.
CREATE TABLE PendingDocumentPrints (
    ID COUNTER,
    Documento TEXT(50),
    Numero TEXT(20),
    FileStampa TEXT(255),
    Ultimo YESNO,
    Righe MEMO
);

-- The best-selling dishes of a category, as the shipped file offers them to their report; the
-- program only reads it.
CREATE TABLE rptPortatePiuVendute (
    Descrizione TEXT(255),
    Qta DOUBLE,
    Perc DOUBLE,
    Media DOUBLE,
    Periodo TEXT(100),
    Genere TEXT(50),
    NumPortateInEsame LONG
);
