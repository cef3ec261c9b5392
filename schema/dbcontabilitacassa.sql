-- Dati\DbContabilita: cash-desk sale lines and receipts.

-- A cash-desk receipt: Data is the date text in the short date form (dd/mm/yyyy), Ora the time;
-- NumRicevuta the number of the commercial receipt it records, empty for the till's own receipts.
CREATE TABLE Scontrini (
    Data TEXT(10),
    Ora TEXT(8),
    NroScontrino LONG,
    Totale DOUBLE,
    NumRicevuta TEXT(20)
);
CREATE INDEX ScontriniData ON Scontrini (Data);

-- A sale line: Turno the shift (operator code), CodAffiliato the payment code of TabellaCausali.ini;
-- NumRicevuta as in Scontrini.
CREATE TABLE Movimenti (
    Data TEXT(10),
    Turno LONG,
    NroScontrino LONG,
    Valore DOUBLE,
    CodAffiliato LONG,
    CodArticolo LONG,
    Qta DOUBLE,
    CodReparto SHORT,
    TipoMovimento YESNO,
    NumRicevuta TEXT(20)
);
CREATE INDEX MovimentiData ON Movimenti (Data);
CREATE INDEX Movimenti_NroScontrino ON Movimenti (NroScontrino);

-- The cash-desk counters: the first row is used.
CREATE TABLE Contatori (
    scontrini LONG
);
