-- DataBase\dbPrenotazioni: the hotel (rooms, bookings); opened only where the file exists.

-- Reference lists, kept by the archive clearing: municipalities, nations, identity-document kinds.
CREATE TABLE Comuni (
    ID COUNTER
);
CREATE TABLE Nazioni (
    ID COUNTER
);
CREATE TABLE TipoDoc (
    ID COUNTER
);

CREATE TABLE ModPagamenti (
    Modalita TEXT(50)
);

-- Tables emptied by the archive clearing; their columns come with the areas that write them.
CREATE TABLE Alloggiati (
    ID COUNTER
);
CREATE TABLE DatiSocieta (
    ID COUNTER
);
CREATE TABLE Documenti (
    ID COUNTER
);
CREATE TABLE ElencoAgenzie (
    ID COUNTER
);
CREATE TABLE ElencoContatti (
    ID COUNTER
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
    ID COUNTER
);
CREATE TABLE SituazioneServizi (
    ID COUNTER
);
CREATE TABLE StatoServizio (
    ID COUNTER
);
CREATE TABLE StoricoMovimenti (
    ID COUNTER
);
CREATE TABLE TabServizi (
    ID COUNTER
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
