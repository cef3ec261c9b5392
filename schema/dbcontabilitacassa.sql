-- Dati\DbContabilita: cash-desk sale lines and receipts.

-- A cash-desk receipt: Data is the date text in the short date form (dd/mm/yyyy), Ora the time;
-- NumRicevuta the number of the commercial receipt it records, empty for the till's own receipts;
-- Chiusura the fiscal day: the daily closures taken before it (Contatori.chiusure), so that the
-- numbers restarted by a closure on the same date keep their receipts apart (empty: 0).
CREATE TABLE Scontrini (
    Data TEXT(10),
    Ora TEXT(8),
    NroScontrino LONG,
    Totale DOUBLE,
    NumRicevuta TEXT(20),
    Chiusura LONG
);
CREATE INDEX ScontriniData ON Scontrini (Data);
-- The receipts in the till's dd/mm/yyyy form by year, month and day (the commercial documents
-- window lists the year's receipts by day).
CREATE INDEX Scontrini_DataAnnoMeseGiorno ON Scontrini (substr(Data, 7, 4), substr(Data, 4, 2), substr(Data, 1, 2), Data)
    WHERE Data GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]';
-- The takings read a period's receipts (a year holds a hundred thousand) from the index alone.
CREATE INDEX Scontrini_Data_Ora_NroScontrino_Totale_NumRicevuta_Chiusura ON Scontrini (Data, Ora, NroScontrino, Totale, NumRicevuta, Chiusura);

-- A sale line: Turno the shift (operator code), CodAffiliato the payment code of TabellaCausali.ini;
-- NumRicevuta and Chiusura as in Scontrini.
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
    NumRicevuta TEXT(20),
    Chiusura LONG
);
CREATE INDEX MovimentiData ON Movimenti (Data);
CREATE INDEX Movimenti_NroScontrino ON Movimenti (NroScontrino);
-- The takings summary sums a period's lines by operator from the index alone.
CREATE INDEX Movimenti_Data_Turno_CodReparto_Valore_Qta ON Movimenti (Data, Turno, CodReparto, Valore, Qta);
-- A period's receipts by the payment form of their first line (the restaurant takings and the
-- takings summary), read from the index alone.
CREATE INDEX Movimenti_Data_NroScontrino_Chiusura_CodAffiliato ON Movimenti (Data, NroScontrino, Chiusura, CodAffiliato);
-- The cash float's movements, lines of its two service articles among a year of sale lines.
CREATE INDEX Movimenti_CodArticolo ON Movimenti (CodArticolo);

-- The cash-desk counters: the first row is used; chiusure counts the fiscal daily closures.
CREATE TABLE Contatori (
    scontrini LONG,
    chiusure LONG
);
