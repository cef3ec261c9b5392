-- Dati\DbStorico: the history of non-fiscal receipts (a copy per year in the backup folder).

-- One row per line of a non-fiscal receipt; Data in the short date form (dd/mm/yyyy).
CREATE TABLE Movimenti (
    NroScontrino LONG,
    CodArticolo SHORT,
    CodReparto SHORT,
    Valore DOUBLE,
    Qta TEXT(20),
    Data TEXT(10),
    TipoMovimento YESNO,
    Turno SHORT
);
