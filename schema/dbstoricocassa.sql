-- Dati\DbStoricoCassa: document counters, VAT rates, causals, customer cards, offers, inventories.

CREATE TABLE ListaInventari (
    IdInventario COUNTER,
    DataInventario DATETIME,
    Descrizione TEXT(255)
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
