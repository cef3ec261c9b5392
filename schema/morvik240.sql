-- Morvik\Morvik240: the exchange with the order-terminal program (active terminals, print and
-- command queues, printers). The master's copy is in the database root; each other station keeps
-- its own copy in its program folder.

-- The exchange settings: one row. dbaccessibile is the lock between the stations and the
-- order-terminal program (1 free, 0 taken).
CREATE TABLE DatiMorvik240 (
    ID COUNTER,
    dbaccessibile YESNO DEFAULT 1,
    Errore LONG DEFAULT 0,
    erroreTR LONG DEFAULT 0
);
INSERT INTO DatiMorvik240 (dbaccessibile, Errore, erroreTR) VALUES (1, 0, 0);
