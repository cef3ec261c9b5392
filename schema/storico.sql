-- DataBase\Storico: the order history.

-- Dish lines of the tables closed without a fiscal document (also the yearly StoricoYYYY files).
CREATE TABLE StoricoComande (
    numordine LONG,
    descrizionepiatto TEXT(255),
    Quantita DOUBLE,
    Genere TEXT(50),
    Data DATETIME,
    CostoValore DOUBLE,
    Ora TEXT(10),
    CodicePiatto TEXT(10)
);
