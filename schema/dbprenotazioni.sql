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
    IDP LONG
);

-- Tables emptied by the archive clearing; their columns come with the areas that write them.
CREATE TABLE Alloggiati (
    ID COUNTER
);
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
    CoordB1 TEXT(100)
);
CREATE TABLE Documenti (
    ID COUNTER
);
CREATE TABLE ElencoAgenzie (
    ID COUNTER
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
    InPartenzaPer TEXT(100)
);
CREATE TABLE ListaRicevute (
    ID COUNTER
);
CREATE TABLE MovimentiRicevuta (
    ID COUNTER
);
CREATE TABLE NoteArchivio (
    ID COUNTER
);
CREATE TABLE PrenotazioneGruppi (
    ID COUNTER
);
CREATE TABLE Servizi (
    ID COUNTER,
    NumAppartamento TEXT(10),
    NomeServizio TEXT(50)
);
CREATE TABLE SituazioneServizi (
    ID COUNTER,
    IdServizio LONG,
    IdCliente LONG,
    IDStato LONG,
    CodPrenotazione LONG,
    NumPersone LONG,
    RifAgenzia TEXT(50),
    DataAvvenutaPrenotazione DATETIME,
    DataInizioPeriodo DATETIME,
    DataFinePeriodo DATETIME
);
CREATE TABLE StatoServizio (
    ID COUNTER
);
CREATE TABLE StoricoMovimenti (
    ID COUNTER
);
CREATE TABLE TabServizi (
    ID COUNTER,
    CodServizio LONG,
    NomeServizio TEXT(50)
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
    ID COUNTER
);
CREATE TABLE Trattamento (
    ID COUNTER
);
CREATE TABLE Stanze (
    ID COUNTER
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
