-- DataBase\dbPrenotazioni: the hotel (rooms, bookings); opened only where the file exists.

-- Reference lists, kept by the archive clearing: municipalities, nations, identity-document kinds.
CREATE TABLE Comuni (
    ID COUNTER
);
CREATE TABLE Nazioni (
    ID COUNTER
);
CREATE TABLE TipoDoc (
    ID COUNTER,
    IDDoc LONG,
    Documento TEXT(50)
);

CREATE TABLE ModPagamenti (
    Modalita TEXT(50),
    IDP COUNTER
);

-- Tables emptied by the archive clearing; their columns come with the areas that write them.
CREATE TABLE Alloggiati (
    ID COUNTER,
    IdAlloggiato LONG,
    IdPrenotazione LONG,
    IdCliente LONG,
    IdStato LONG,
    Descrizione TEXT(255),
    TipoServizio TEXT(50),
    TipoPagamenti TEXT(50),
    PrezzoNotte DOUBLE,
    VALUTA TEXT(50),
    ACCONTO DOUBLE,
    CheckIn DATETIME,
    CheckOut DATETIME
);
CREATE INDEX Alloggiati_IdAlloggiato ON Alloggiati (IdAlloggiato);
CREATE INDEX Alloggiati_IdPrenotazione ON Alloggiati (IdPrenotazione);
-- Closed stays: the booking rows and guests of a stay once it is checked out, as they stood,
-- with the moment it was closed. No reader of the bookings in force sees them.
CREATE TABLE StoricoAlloggiati (
    ID LONG,
    IdAlloggiato LONG,
    IdPrenotazione LONG,
    IdCliente LONG,
    IdStato LONG,
    Descrizione TEXT(255),
    TipoServizio TEXT(50),
    TipoPagamenti TEXT(50),
    PrezzoNotte DOUBLE,
    VALUTA TEXT(50),
    ACCONTO DOUBLE,
    CheckIn DATETIME,
    CheckOut DATETIME
);
CREATE INDEX StoricoAlloggiati_IdPrenotazione ON StoricoAlloggiati (IdPrenotazione);
CREATE TABLE DatiSocieta (
    ID COUNTER,
    NomeSocieta TEXT(100),
    Indirizzo TEXT(100),
    Cap TEXT(10),
    Citta TEXT(50),
    Provincia TEXT(10),
    BancaRif TEXT(100),
    CoordB TEXT(100),
    BancaRif1 TEXT(100),
    CoordB1 TEXT(100),
    Telefono TEXT(50),
    AltroTelefono TEXT(50),
    Cellulare TEXT(50),
    AltroCellulare TEXT(50),
    FAX TEXT(50),
    Email TEXT(100),
    Flag TEXT(255)
);
CREATE TABLE Documenti (
    ID COUNTER
);
CREATE TABLE ElencoAgenzie (
    ID COUNTER,
    IDAgenzia LONG,
    NomeAgenzia TEXT(100)
);
CREATE TABLE ElencoContatti (
    ID COUNTER,
    IDContatto LONG,
    Cognome TEXT(50),
    Nome TEXT(50),
    Indirizzo TEXT(100),
    Cap TEXT(10),
    Citta TEXT(50),
    Prov TEXT(10),
    Email TEXT(100),
    FAX TEXT(30),
    Telefono TEXT(30),
    Cellulare TEXT(30),
    AltroCellulare TEXT(30),
    RifPagamento TEXT(50),
    DataNascita DATETIME,
    DocNum TEXT(50),
    DataRilascio DATETIME,
    RilasciatoDa TEXT(100),
    MailInviata YESNO,
    TipoContatto TEXT(50),
    Sesso TEXT(10),
    Cittadinanza SHORT,
    Comune_Nascita SHORT,
    Comune_Residenza SHORT,
    Nazione_Residenza SHORT,
    Tipo_Documento TEXT(50),
    rilasciato_da_comune SHORT,
    rilasciato_da_nazione SHORT,
    Provincia_Nascita TEXT(10),
    IdPagamento SHORT,
    IdTipoDoc LONG,
    NomeAgenzia TEXT(100),
    Alloggiato SHORT,
    Pagato YESNO,
    FileInviato YESNO,
    PRENOTAZIONE YESNO,
    DataArrivo DATETIME,
    DataPartenza DATETIME,
    OraArrivo DATETIME,
    OraPartenza DATETIME,
    ArrivatoDa TEXT(100),
    InPartenzaPer TEXT(100),
    Cod_Fisc TEXT(16),
    P_IVA TEXT(16)
);
CREATE INDEX ElencoContatti_IDContatto ON ElencoContatti (IDContatto);
CREATE TABLE ListaRicevute (
    ID COUNTER,
    Num_Ricevuta TEXT(20),
    Data_Reg DATETIME,
    OraRicevuta TEXT(10),
    TotaleRicevuta DOUBLE,
    Ragione_Sociale TEXT(255),
    IdRicevuta TEXT(20),
    CodCliente LONG,
    CodPrenotazione LONG,
    TipoRic TEXT(50),
    ModPagamento TEXT(50),
    Note_Ricevuta TEXT(255),
    NumOrdineCliente LONG,
    varie TEXT(255),
    NumOfferta TEXT(50),
    IndRic TEXT(255),
    CapRic TEXT(10),
    CittaRic TEXT(100),
    CFRic TEXT(20),
    PIRic TEXT(20),
    TotaleIva DOUBLE,
    TotaleImponibile DOUBLE,
    Sconto DOUBLE
);
-- The takings summary lists a period's receipts, newest first.
CREATE INDEX ListaRicevute_Data_Reg ON ListaRicevute (Data_Reg);
-- A receipt is found by its number (saving, reopening), its lines by the receipt's number.
CREATE INDEX ListaRicevute_Num_Ricevuta ON ListaRicevute (Num_Ricevuta);
CREATE TABLE MovimentiRicevuta (
    ID COUNTER,
    IdRicevuta TEXT(20),
    Quantità DOUBLE,
    DesProdotto TEXT(255),
    Totale DOUBLE,
    Sconto DOUBLE,
    CodBarre TEXT(20),
    TipoDocumento TEXT(50),
    Matricola TEXT(50),
    NoteProdotto TEXT(255)
);
CREATE INDEX MovimentiRicevuta_IdRicevuta ON MovimentiRicevuta (IdRicevuta);
CREATE TABLE NoteArchivio (
    ID COUNTER
);
-- The rooms of a group booking, one row a room: its group booking (IdPrenotazione, the header
-- row's CodPrenotazione), room type, unit (IdSchedaStanza a copy of it), guest, persons and price.
CREATE TABLE PrenotazioneGruppi (
    ID COUNTER,
    IdStato LONG,
    DataInizio DATETIME,
    DataFine DATETIME,
    IdGroup LONG,
    IdPrenotazione LONG,
    IdServizio LONG,
    IdSchedaStanza LONG,
    Nome TEXT(100),
    NumPersone SHORT,
    Prezzo DOUBLE
);
CREATE TABLE Servizi (
    ID COUNTER,
    NumAppartamento TEXT(10),
    NomeServizio TEXT(50),
    Ordinale LONG,
    Qta DOUBLE,
    QtaDispo SHORT,
    PrezzoUnitario CURRENCY
);
CREATE TABLE SituazioneServizi (
    ID COUNTER,
    CodPrenotazione LONG,
    TipoPrenotazione TEXT(50) DEFAULT '',
    IdStato LONG DEFAULT 0,
    IdServizio LONG DEFAULT 0,
    IdCliente LONG DEFAULT 0,
    IdScheda LONG DEFAULT 0,
    DataAvvenutaPrenotazione DATETIME,
    ConfermaPrenotazione YESNO DEFAULT 0,
    DataInizioPeriodo DATETIME,
    DataFinePeriodo DATETIME,
    IdAgenzia LONG DEFAULT 0,
    RifAgenzia TEXT(50) DEFAULT '',
    NumPersone SHORT DEFAULT 0,
    NumBambini SHORT DEFAULT 0,
    NumInfanti SHORT DEFAULT 0,
    TRATTAMENTO TEXT(50) DEFAULT '',
    ACCONTO DOUBLE DEFAULT 0,
    ValutaAcconto TEXT(50) DEFAULT '',
    Importo DOUBLE DEFAULT 0,
    ValutaImporto TEXT(50) DEFAULT '',
    Telefono TEXT(50) DEFAULT '',
    ModalitàPagamento TEXT(50) DEFAULT '',
    Note TEXT(255) DEFAULT '',
    DataOpzione DATETIME DEFAULT '2001-01-01 00:00:00',
    IdOperatore TEXT(50) DEFAULT '',
    IdGruppoRiferimento LONG DEFAULT 0,
    IdServizioGruppo LONG DEFAULT 0,
    FlagCheckIn YESNO DEFAULT 0,
    Colore TEXT(50) DEFAULT ''
);
CREATE INDEX SituazioneServizi_CodPrenotazione ON SituazioneServizi (CodPrenotazione);
CREATE INDEX SituazioneServizi_IdCliente ON SituazioneServizi (IdCliente);
CREATE INDEX SituazioneServizi_IdStato ON SituazioneServizi (IdStato);
CREATE INDEX SituazioneServizi_DataFinePeriodo ON SituazioneServizi (DataFinePeriodo);
CREATE INDEX SituazioneServizi_IdStato_DataFinePeriodo ON SituazioneServizi (IdStato, DataFinePeriodo);
CREATE TABLE StoricoSituazioneServizi (
    ID LONG,
    CodPrenotazione LONG,
    TipoPrenotazione TEXT(50) DEFAULT '',
    IdStato LONG DEFAULT 0,
    IdServizio LONG DEFAULT 0,
    IdCliente LONG DEFAULT 0,
    IdScheda LONG DEFAULT 0,
    DataAvvenutaPrenotazione DATETIME,
    ConfermaPrenotazione YESNO DEFAULT 0,
    DataInizioPeriodo DATETIME,
    DataFinePeriodo DATETIME,
    IdAgenzia LONG DEFAULT 0,
    RifAgenzia TEXT(50) DEFAULT '',
    NumPersone SHORT DEFAULT 0,
    NumBambini SHORT DEFAULT 0,
    NumInfanti SHORT DEFAULT 0,
    TRATTAMENTO TEXT(50) DEFAULT '',
    ACCONTO DOUBLE DEFAULT 0,
    ValutaAcconto TEXT(50) DEFAULT '',
    Importo DOUBLE DEFAULT 0,
    ValutaImporto TEXT(50) DEFAULT '',
    Telefono TEXT(50) DEFAULT '',
    ModalitàPagamento TEXT(50) DEFAULT '',
    Note TEXT(255) DEFAULT '',
    DataOpzione DATETIME DEFAULT '2001-01-01 00:00:00',
    IdOperatore TEXT(50) DEFAULT '',
    IdGruppoRiferimento LONG DEFAULT 0,
    IdServizioGruppo LONG DEFAULT 0,
    FlagCheckIn YESNO DEFAULT 0,
    Colore TEXT(50) DEFAULT '',
    DataChiusura DATETIME
);
CREATE INDEX StoricoSituazioneServizi_CodPrenotazione ON StoricoSituazioneServizi (CodPrenotazione);
CREATE TABLE StatoServizio (
    ID COUNTER
);
CREATE TABLE StoricoMovimenti (
    ID COUNTER,
    IdPrenotazione LONG,
    IdCliente LONG,
    Descrizione TEXT(255),
    DescrizioServizio TEXT(255),
    DataMovimento DATETIME,
    OraMovimento DATETIME,
    Quantità DOUBLE,
    Importo DOUBLE,
    TipoDocumento TEXT(50),
    NumDocumento TEXT(50),
    LinkDocument TEXT(255),
    NumPersone SHORT
);
-- A booking's movements are found by its code (its deposit at every save, all of them at its
-- deletion and at the check-out); the documents' rows stay after the check-out, year after year.
CREATE INDEX StoricoMovimenti_IdPrenotazione ON StoricoMovimenti (IdPrenotazione);
CREATE TABLE TabServizi (
    ID COUNTER,
    CodServizio LONG,
    NomeServizio TEXT(50),
    PrezzoUnitario CURRENCY,
    CodiceMnemonico TEXT(50)
);

-- The general list of the bookings report (mode 2): what the site keeps there.
CREATE TABLE rptServizi (
    NomeServizio TEXT(50),
    IDStato LONG,
    Cognome TEXT(50),
    Nome TEXT(50),
    DataInizioPeriodo DATETIME,
    DataFinePeriodo DATETIME,
    RifAgenzia TEXT(50)
);
CREATE TABLE StoricoMovimentiHotel (
    ID COUNTER,
    IdTabRiassunto LONG,
    IdPrenotazione LONG,
    IdScheda LONG,
    Descrizione TEXT(255),
    Data DATETIME,
    Ora DATETIME,
    Quantità SHORT,
    ImpotoUnitario DOUBLE,
    Totale DOUBLE,
    NumDocumento TEXT(50),
    TipoDocumento TEXT(50),
    Note TEXT(255),
    Pagato YESNO
);
CREATE INDEX StoricoMovimentiHotel_IdTabRiassunto ON StoricoMovimentiHotel (IdTabRiassunto);
CREATE INDEX StoricoMovimentiHotel_IdPrenotazione ON StoricoMovimentiHotel (IdPrenotazione);
CREATE INDEX StoricoMovimentiHotel_NumDocumento ON StoricoMovimentiHotel (NumDocumento);
-- A job card saved again finds its summary row.
CREATE INDEX StoricoMovimentiHotel_IdScheda ON StoricoMovimentiHotel (IdScheda);
-- Charge rows of the stays: one per article line charged, each with its twin card movement
-- (DbStoricoCassa MovimentiCliente.IdMovimento) and its operation's summary row (IdStoricoMov).
CREATE TABLE MovimentiClienteHotel (
    ID COUNTER,
    IdMovimentoHotel LONG,
    Data DATETIME,
    Ora DATETIME,
    Pagato YESNO,
    NumDoc TEXT(50),
    TipoDoc TEXT(50),
    IdMovimentoSkCliente LONG,
    CodScheda LONG,
    CodPrenotazione LONG,
    CodCliente LONG,
    CodArticolo LONG,
    CodReparto SHORT,
    ImportoUnitario DOUBLE,
    AliquotaIVA DOUBLE,
    Valore DOUBLE,
    Qta DOUBLE,
    Matricola TEXT(50),
    IdStoricoMov LONG,
    Sconto DOUBLE
);
CREATE INDEX MovimentiClienteHotel_IdMovimentoHotel ON MovimentiClienteHotel (IdMovimentoHotel);
CREATE INDEX MovimentiClienteHotel_CodPrenotazione ON MovimentiClienteHotel (CodPrenotazione);
CREATE INDEX MovimentiClienteHotel_CodCliente ON MovimentiClienteHotel (CodCliente);
CREATE INDEX MovimentiClienteHotel_IdStoricoMov ON MovimentiClienteHotel (IdStoricoMov);
-- A card line saved again finds its charge by its card movement.
CREATE INDEX MovimentiClienteHotel_IdMovimentoSkCliente ON MovimentiClienteHotel (IdMovimentoSkCliente);
-- The documents window reads a customer card's charges, and those an agency invoice is to bill.
CREATE INDEX MovimentiClienteHotel_CodScheda_ID ON MovimentiClienteHotel (CodScheda, ID);
CREATE INDEX MovimentiClienteHotel_TipoDoc ON MovimentiClienteHotel (TipoDoc);
-- A document saved again finds the room charges it settled by its number.
CREATE INDEX MovimentiClienteHotel_NumDoc ON MovimentiClienteHotel (NumDoc);
CREATE TABLE Trattamento (
    ID COUNTER,
    IdTrattamento LONG,
    Descrizione TEXT(50),
    PrezzoNotte CURRENCY
);
CREATE TABLE Stanze (
    ID COUNTER,
    IdStanza LONG,
    NomeStanza TEXT(50),
    Genere TEXT(50),
    TV YESNO,
    Condizionatore YESNO,
    Wifi YESNO,
    Smoking YESNO,
    Bagno YESNO,
    MiniBar YESNO,
    Cucina YESNO,
    Telefono YESNO
);

-- Currencies and their exchange rates: the rate Valore turns VALUTA into Valuta1.
CREATE TABLE TabValute (
    VALUTA TEXT(50),
    Valore DOUBLE,
    Valuta1 TEXT(50)
);
-- Receipt counter of the hotel and of the commercial documents (one row).
CREATE TABLE Progressivi (
    ProgRicevute LONG
);
INSERT INTO Progressivi (ProgRicevute) VALUES (1);
