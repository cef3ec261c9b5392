-- Dati\DbStoricoCassa: document counters, VAT rates, causals, customer cards, offers, inventories.

-- VAT rates: reference data, kept by the archive clearing.
CREATE TABLE TabellaCodiciIva (
    AliquotaIVA SHORT,
    RepartoMisuratore SHORT,
    Descrizione TEXT(50),
    IDCodiceIva LONG
);

-- Tables emptied by the archive clearing; their columns come with the areas that write them.
CREATE TABLE MovimentiCliente (
    ID COUNTER,
    IdMovimento LONG,
    CodScheda LONG,
    CodCliente LONG,
    CodArticolo LONG,
    CodReparto SHORT,
    Valore DOUBLE,
    NroScontrino LONG,
    Data DATETIME,
    Qta DOUBLE,
    Matricola TEXT(50)
);
CREATE INDEX MovimentiCliente_IdMovimento ON MovimentiCliente (IdMovimento);
CREATE INDEX MovimentiCliente_CodScheda ON MovimentiCliente (CodScheda);
CREATE INDEX MovimentiCliente_CodCliente ON MovimentiCliente (CodCliente);
-- A returned serial number's account movements, among a year of them.
CREATE INDEX MovimentiCliente_Matricola ON MovimentiCliente (Matricola);
CREATE TABLE SchedaCliente (
    ID COUNTER,
    codice LONG,
    CodCliente LONG,
    DataScheda DATETIME,
    NoteScheda TEXT(255),
    DataAvvioLavori DATETIME,
    DataConsegna DATETIME,
    ACCONTO DOUBLE,
    Acconto2 DOUBLE,
    Saldo DOUBLE,
    Sconto DOUBLE,
    Privacy SHORT,
    NumFatturaDir TEXT(50),
    NumPraticaFin TEXT(50),
    EmissioneFattura SHORT,
    UsaPraticaDir SHORT,
    UsaPraticafin SHORT,
    UsaPraticaAsl SHORT,
    ChiusaPraticaDir SHORT,
    ChiusaPraticaFin SHORT,
    ChiusaPraticaAsl SHORT
);
CREATE INDEX SchedaCliente_codice ON SchedaCliente (codice);
CREATE INDEX SchedaCliente_DataScheda ON SchedaCliente (DataScheda);
CREATE INDEX SchedaCliente_CodCliente ON SchedaCliente (CodCliente);
CREATE INDEX SchedaCliente_NumFatturaDir ON SchedaCliente (NumFatturaDir);
CREATE TABLE DistintaFiglio (
    ID COUNTER,
    IdDistintaPadre LONG,
    CodBarreFiglio TEXT(20),
    Quantità DOUBLE,
    IdAzioneMagFiglio SHORT,
    IdDistintaFiglio LONG,
    DescrizioneFiglio TEXT(255),
    IdMagazzino LONG,
    DataDistintaFiglio DATETIME
);
CREATE TABLE DistintaPadre (
    ID COUNTER,
    IdDistintaPadre LONG,
    CodBarrePadre TEXT(20),
    IdAzioneMagPadre SHORT,
    DescrizionePadre TEXT(255),
    NomeProdotto TEXT(255),
    DataDistinta DATETIME
);
-- One row per archived document picture: the party code is a supplier's code (> 0), a customer's
-- code with its sign changed (< 0) or 0 for the business itself; TipoDoc 0 delivery note,
-- 1 invoice, 2 other. IdDocPassivo, the document's key, is the row's ID.
CREATE TABLE DocumentiPassivi (
    ID COUNTER,
    IdDocPassivo LONG,
    CodFornitore LONG,
    TipoDoc SHORT,
    DataDoc DATETIME,
    NumeroDoc TEXT(50),
    ImponibileDoc DOUBLE,
    IvaDoc DOUBLE,
    TotaleDoc DOUBLE,
    PathImgDoc TEXT(255),
    ScadenzaPagamento DATETIME,
    NoteDoc TEXT(255)
);
-- A document shown or rewritten by its key; a goods load finds its supplier's document by number.
CREATE INDEX DocumentiPassivi_IdDocPassivo ON DocumentiPassivi (IdDocPassivo);
CREATE INDEX DocumentiPassivi_CodFornitore_NumeroDoc ON DocumentiPassivi (CodFornitore, NumeroDoc);
CREATE TABLE IdentificativoFornitore (
    ID COUNTER,
    CodFornitore LONG,
    NomeReferente TEXT(100),
    Cellulare TEXT(30),
    Mail TEXT(100),
    SitoInternet TEXT(100),
    Cap TEXT(10),
    ModPagamento TEXT(50)
);
CREATE TABLE IdentificazioneCliente (
    ID COUNTER,
    CodiceCliente LONG,
    ProgIdCliente LONG,
    Cognome TEXT(50),
    Nome TEXT(50),
    Titolo TEXT(50),
    StatoCivile TEXT(50),
    NoteCliente TEXT(255),
    Stato TEXT(50),
    Sesso TEXT(10),
    Categoria TEXT(50),
    DataNascita DATETIME,
    DataFattura DATETIME,
    FatturaASL TEXT(50),
    CittàNatale TEXT(50),
    Cellulare TEXT(30),
    IndirizzoMail TEXT(100),
    Sitoweb TEXT(100),
    CartaFedeltà TEXT(50),
    Autorizzazione TEXT(50),
    DataAutorizzazione DATETIME,
    StampaPrivacy SHORT,
    FatturaEmessa SHORT,
    CodiceSanitario TEXT(50),
    FatturaAslFatta SHORT,
    VistoASL SHORT,
    PreventivoASL SHORT,
    SkTecnicaASL SHORT,
    Commissione SHORT,
    ASLData TEXT(20),
    ASLRiferimento TEXT(100),
    ASLNote TEXT(255)
);
CREATE TABLE ListaOfferte (
    ID COUNTER,
    IdOfferta LONG,
    DataOfferta DATETIME,
    NomeCliente TEXT(100),
    CodCliente LONG,
    TotaleImponibile CURRENCY,
    TotaleIva CURRENCY,
    TotaleOfferta CURRENCY,
    Note TEXT(255)
);
CREATE TABLE ListaOggetti (
    ID COUNTER
);
CREATE TABLE ListaProdottiOfferta (
    ID COUNTER,
    IdOfferta LONG,
    CodBarreProdotto TEXT(20),
    Quantità DOUBLE,
    Sconto DOUBLE,
    TotaleProdotto CURRENCY,
    Note TEXT(255),
    IdMovimento LONG,
    TotaleImponibile CURRENCY,
    TotaleIva CURRENCY,
    Matricola TEXT(50)
);
CREATE TABLE MailCancellate (
    ID COUNTER
);
CREATE TABLE MailDaProcessare (
    ID COUNTER
);
CREATE TABLE MailInviate (
    ID COUNTER
);
CREATE TABLE MailRicevute (
    ID COUNTER
);
CREATE TABLE SchedaClinica (
    ID COUNTER
);
CREATE TABLE ScontriniAperti (
    ID COUNTER,
    IdOperatore LONG,
    Postazione TEXT(50),
    Quantità DOUBLE,
    Descrizione TEXT(255),
    ImportoUnitario CURRENCY,
    CodProdotto TEXT(50),
    ImportoTotale CURRENCY,
    CodReparto TEXT(50),
    CodBarre TEXT(50),
    CodElemMag TEXT(50),
    Reparto TEXT(50),
    Giacenza TEXT(50),
    Taglia TEXT(50),
    COLORE TEXT(50),
    Misura TEXT(50),
    Sconto TEXT(50),
    IdOfferta TEXT(50),
    BarCode TEXT(50),
    ChiaveRiga TEXT(50)
);
CREATE TABLE StoricoAccessi (
    ID COUNTER
);
CREATE TABLE TabCausaliBolle (
    ID COUNTER,
    Descrizione TEXT(50),
    IdCausaliBolla LONG,
    DetraiMagazzino YESNO,
    RichiestaFattura YESNO
);
CREATE TABLE TabCausaliCarico (
    IdCausaliCarico COUNTER,
    Descrizione TEXT(50),
    IncrementaMagazzino YESNO,
    RichiestaFattura YESNO
);
CREATE TABLE TabCausaliPN (
    IdCausaliPN COUNTER,
    Descrizione TEXT(50)
);
CREATE TABLE TabModi_Trasporto (
    ID COUNTER,
    IdTrasporto LONG,
    TipoTrasporto TEXT(50)
);
CREATE TABLE DatiAudiogramma (
    ID COUNTER
);

CREATE TABLE ListaInventari (
    IdInventario COUNTER,
    DataInventario DATETIME,
    Descrizione TEXT(255)
);

-- The header of a document of goods movements (a physical count's alignment among them).
CREATE TABLE ListaCarichiRequisizioni (
    ID COUNTER,
    DataDocumento DATETIME,
    Ora TEXT(10),
    Descrizione TEXT(255),
    NumDocumento TEXT(50),
    TipoDocumento TEXT(50),
    Note TEXT(255),
    CodFornitore LONG,
    CodCliente LONG,
    CodAgente LONG
);

-- The stock lines of a stored inventory.
CREATE TABLE InventarioProdotti (
    IdInventario LONG,
    IdMagazzino SHORT,
    BarCode TEXT(20),
    Quantità DOUBLE,
    Costo DOUBLE,
    PrezzoVendita DOUBLE
);
-- Each count stores every item: an inventory's lines are read and deleted by its id.
CREATE INDEX InventarioProdotti_IdInventario ON InventarioProdotti (IdInventario);

-- Suppliers and purchase prices of an item bought from several suppliers.
CREATE TABLE ProdottiFornitori (
    IdProdFor LONG,
    BarCode TEXT(20),
    CodFornitore LONG,
    PrezzoAcquisto DOUBLE,
    um TEXT(10),
    Giacenza DOUBLE,
    CodProdFor TEXT(50)
);

-- Invoice counter of the commercial documents and of the hotel (one row).
CREATE TABLE Progressivi (
    ProgressivoFatture LONG,
    ProgressivoBolle LONG,
    ProgressivoNoteC LONG,
    ProgressivoNoteD LONG,
    ProgressivoImgDoc LONG
);
INSERT INTO Progressivi (ProgressivoFatture, ProgressivoBolle, ProgressivoNoteC, ProgressivoNoteD) VALUES (1, 1, 0, 0);

-- One row per purchased line of a goods load.
CREATE TABLE StoricoAcquisti (
    ID COUNTER,
    NumDocumento TEXT(50),
    DataAcquisto DATETIME,
    BarCode TEXT(20),
    QtaAcquisto DOUBLE,
    PrezzoAcquisto DOUBLE,
    CodiceFornitore LONG,
    CodiceCliente LONG,
    um TEXT(10),
    PrezzoRiferimento DOUBLE,
    GiacenzaAttuale DOUBLE
);
