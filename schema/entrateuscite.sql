-- EntrateUscite (root of the removable unit): staff clock-in. Collaboratori is an attached table
-- of dbristorante, set up when the site is created and again by the service toolbox.

-- One stay at work per row: opened by an arrival, closed when DataUscita is set.
CREATE TABLE Cartellino (
    ID COUNTER,
    CodColl TEXT(10),
    DataArrivo DATETIME,
    OraArrivo DATETIME,
    DataUscita DATETIME,
    OraUscita DATETIME
);
