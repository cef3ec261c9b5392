-- DataBase\dbristorante: the restaurant (dishes, categories, tables and rooms, open orders,
-- production centres, staff, bill requests).

-- Dishes: CentroProduzione is the NameRpt of the production centre, TipoPiatto the Genere of
-- the category.
CREATE TABLE TabellaPiatti (
    CodPiatto TEXT(10),
    NomeAbb TEXT(50),
    nomeitaliano TEXT(255),
    CentroProduzione TEXT(50),
    CostoReale DOUBLE,
    CostoMenu DOUBLE,
    TipoPiatto TEXT(50),
    alchilo YESNO,
    NomeEstero TEXT(255),
    Data_Introduzione DATETIME,
    CodTarvo LONG,
    TOTALE_PERSONE LONG,
    Coefficente DOUBLE,
    Menù YESNO
);

-- Dish categories, in ascending Ordinale.
CREATE TABLE TipoPiatto (
    CodTipoPiatto COUNTER,
    Genere TEXT(50),
    PathIcon TEXT(255),
    Ordinale LONG,
    NomeFileIcona TEXT(255),
    CodArea2 TEXT(50),
    CodArea TEXT(50)
);

CREATE TABLE Collaboratori (
    CodColl TEXT(10),
    Cognome TEXT(50),
    Nome TEXT(50),
    Qualifica TEXT(50),
    Tarvo TEXT(50),
    Indirizzo TEXT(50),
    Città TEXT(50),
    Prov TEXT(2),
    CAP TEXT(10),
    Telefono TEXT(30),
    TelCell TEXT(30),
    PIva TEXT(20),
    CodFisc TEXT(20),
    POraria DOUBLE,
    PStrao DOUBLE,
    OreLav SHORT,
    LuogoNascita TEXT(50),
    DataNascita DATETIME
);

-- The staff register's high-water code: the largest code ever handed out, so a deleted top code
-- is never given again (its time cards and chip card still name it).
CREATE TABLE ContatoreCollaboratori (
    UltimoCodice LONG
);

-- Qualifications offered by the staff register; Descrizione is what Collaboratori.Qualifica keeps.
CREATE TABLE TabQualifiche (
    CodQualifica COUNTER,
    Descrizione TEXT(50)
);

-- Open orders: one header row per order. CodTavolo is the table number, or the numbers of
-- joined tables separated by "-". ScontrinoInCorso: a fiscal receipt of the order was started and
-- its close is not recorded yet.
CREATE TABLE TabellaTavoloCamerieri (
    NumOrdine LONG,
    CodTavolo TEXT(50),
    Sala TEXT(50),
    CodiceCartella TEXT(50),
    codcollaboratore TEXT(50),
    OraInizio DATETIME,
    OraFine DATETIME,
    Data DATETIME,
    NumCoperti LONG,
    CodCliente TEXT(5),
    ScontrinoInCorso YESNO
);
CREATE INDEX TabellaTavoloCamerieri_NumOrdine ON TabellaTavoloCamerieri (NumOrdine);

-- Members of a restaurant run as a club. Nuovo: the member still waits for a member code.
CREATE TABLE TabellaClienti (
    CodCli TEXT(10),
    Nome TEXT(100),
    DataIns DATETIME,
    Nuovo YESNO,
    OraIns DATETIME
);

-- A bill request of a room station: Comanda the order number, Operazione what is asked;
-- one pending request per order and operation.
CREATE TABLE Messaggi (
    Comanda LONG,
    Tavolo LONG,
    Sala TEXT(50),
    Operazione TEXT(50),
    messaggio TEXT(255),
    CProduzione TEXT(50),
    Comunicato YESNO
);
CREATE UNIQUE INDEX Messaggi_Richiesta ON Messaggi (Comanda, Operazione);

-- Tables of the dining rooms.
CREATE TABLE TabellaTavoli (
    Sala TEXT(50),
    Unito LONG,
    Top DOUBLE,
    NumTavolo LONG,
    CodTavolo TEXT(10),
    Label TEXT(20),
    Left DOUBLE,
    NumCoperti LONG,
    altezza DOUBLE,
    Lunghezza DOUBLE,
    TopDefault DOUBLE,
    LeftDefault DOUBLE,
    AltezzaDefault DOUBLE,
    LunghezzaDefault DOUBLE
);

-- Dish lines of the open orders.
CREATE TABLE TabellaOrdiniCucina (
    NumOrdine LONG,
    CodPiatto TEXT(10),
    CodVariante LONG,
    CodVariante2 LONG,
    CodVariante3 LONG,
    CodVariante4 LONG,
    CodVariante5 LONG,
    OrdinePiatto LONG,
    Uguale LONG,
    numpiattiordinati DOUBLE,
    numpiattiserviti DOUBLE,
    StatoPiatto TEXT(50),
    alchilo YESNO,
    Peso TEXT(20),
    DaStampare YESNO,
    TempoAttesa TEXT(50),
    IdentificativoPiatto TEXT(100),
    PriceDinamico CURRENCY,
    PriceManual YESNO
);
CREATE INDEX TabellaOrdiniCucina_NumOrdine ON TabellaOrdiniCucina (NumOrdine);
CREATE INDEX TabellaOrdiniCucina_CodPiatto ON TabellaOrdiniCucina (CodPiatto);
-- Table bookings; Ordine marks the row of a table's open order.
CREATE TABLE TabellaPrenotazioni (
    Data DATETIME,
    CodTavolo TEXT(50),
    Sala TEXT(50),
    Nominativo TEXT(100),
    Orario DATETIME,
    turnoc TEXT(50),
    turnop TEXT(50),
    TurnoCena TEXT(50),
    Coperti LONG,
    DataPrenotazione DATETIME,
    oraprenotazione DATETIME,
    Telefono TEXT(50),
    occpren YESNO,
    Ordine YESNO,
    CodCliente TEXT(50),
    PrecontoStampato YESNO
);
CREATE INDEX TabellaPrenotazioni_CodTavolo ON TabellaPrenotazioni (CodTavolo);
-- Dining rooms.
CREATE TABLE TabellaSale (
    CodSala LONG,
    Sala TEXT(50),
    Peso SINGLE,
    altezza SINGLE
);
CREATE TABLE TabellaVarianti (
    CodVariante TEXT(10),
    Descrizione TEXT(255),
    Valore DOUBLE
);
CREATE TABLE PortateEliminate (
    Data DATETIME,
    DataAnnul DATETIME,
    OraAnnul TEXT(10),
    portata TEXT(255),
    Qta DOUBLE,
    Tavolo TEXT(20),
    Coperti SHORT,
    Sala TEXT(50),
    Comanda LONG,
    Turno TEXT(50),
    OraInizio TEXT(10),
    Motivo TEXT(255)
);
-- The deleted dishes of a period, which the takings print lists.
CREATE INDEX PortateEliminate_Data ON PortateEliminate (Data);

-- Tables emptied by the archive clearing and the system reset; their columns come with the areas
-- that write them.
CREATE TABLE avvisocomanda (
    ID COUNTER,
    NumOrdine LONG,
    Sala TEXT(50),
    CodTavolo TEXT(50),
    OraInizio DATETIME,
    Cameriere TEXT(50)
);
CREATE INDEX avvisocomanda_NumOrdine ON avvisocomanda (NumOrdine);
-- Card holders: a fidelity customer's code begins with "A1". The older register of customers
-- ("A" codes) and suppliers ("F" codes) with their addresses, carried over once by the toolbox.
CREATE TABLE CliFor (
    ID COUNTER,
    CodCliFor TEXT(20),
    Nome TEXT(100),
    Indirizzo TEXT(100),
    Cap TEXT(10),
    Città TEXT(50),
    Telefono TEXT(30),
    pIVA TEXT(16)
);
-- The open take-away numbers: Quantita the number (its table is Quantita + 1000), Descrizione
-- the customer, the date and the time the number was given.
CREATE TABLE AiutoConto (
    ID COUNTER,
    Quantita LONG,
    Descrizione TEXT(255)
);
CREATE TABLE CausaleEliminazione (
    ID COUNTER
);
-- Furniture of the dining rooms: NumElemento the piece's number within its room (from 1);
-- TopDefault or LeftDefault 0: no default place; PerIcona the picture file, Null for none.
CREATE TABLE ElementiArredo (
    ID COUNTER,
    Sala TEXT(50),
    NumElemento SHORT,
    Top SINGLE,
    Left SINGLE,
    TopDefault SINGLE,
    LeftDefault SINGLE,
    PerIcona TEXT(255)
);
CREATE TABLE MagazziniLavoro (
    ID COUNTER
);
-- The restaurant warehouse from which the kitchen pantry draws. The character code of the first
-- character of TipoMagazzino is the CodMag of the item's per-warehouse row; without one, Quantità
-- is the item's stock.
CREATE TABLE Magazzino (
    ID COUNTER,
    CodProdotto TEXT(50),
    Descrizione TEXT(255),
    TipoMagazzino TEXT(50),
    Categoria TEXT(50),
    Costo CURRENCY,
    Costo2 CURRENCY,
    Quantità DOUBLE,
    Giacenze DOUBLE,
    UnitaMisura TEXT(20)
);
-- Movement types of the restaurant warehouse (Tipo "E" in, "U" out).
CREATE TABLE MagazzinoDescMovimenti (
    ID COUNTER,
    Descrizione TEXT(255),
    Tipo TEXT(1)
);
-- Movements of the restaurant warehouse; Id is the largest plus one.
CREATE TABLE MagazzinoMovimenti (
    ID COUNTER,
    IdTipoMov LONG,
    CodProdotto TEXT(50),
    Data DATETIME,
    QtaEntrata DOUBLE,
    QtaUscita DOUBLE,
    Prezzo CURRENCY,
    giacIniziali DOUBLE,
    GiacFinali DOUBLE,
    TipoMov TEXT(1),
    note TEXT(255)
);
-- The stock of an item in one warehouse.
CREATE TABLE MagazzinoOperativoQta (
    ID COUNTER,
    codProd TEXT(50),
    CodMag LONG,
    QtaInGiacenza DOUBLE
);
-- The kitchen pantry: one row per product; Quantità as loaded, Giacenze now.
CREATE TABLE Dispensa (
    ID COUNTER,
    CodProdotto TEXT(50),
    Descrizione TEXT(255),
    Genere TEXT(50),
    Quantità DOUBLE,
    Giacenze DOUBLE,
    UnitaMisura TEXT(20),
    Costo CURRENCY,
    Data DATETIME
);
-- Pantry movements: Movimento "E" in, "U" out; Costo the value moved.
-- The warehouse stock list.
CREATE VIEW rptMagazzino AS
    SELECT CodProdotto, Descrizione, Categoria, Quantità, Giacenze, UnitaMisura, Costo, Costo2 FROM Magazzino;
-- Shipped without rows and read by nothing: the suggested-order report lists the stock items
-- below their minimum stock (supplierorders::suggestedOrderQuery).
CREATE VIEW rptOrdinePerMagazzino AS
    SELECT '' AS Fornitore, '' AS CodProdotto, '' AS Descrizione, 0.0 AS QuantitàSuggerita, 0.0 AS Quantità,
           '' AS UnitaMisura, 0.0 AS Costo WHERE 0;
-- The warehouse movements as goods-voucher lines; TipoMov "Entrata" or "Uscita".
CREATE VIEW rptBuonoMat AS
    SELECT m.Data AS Data, a.Descrizione AS Descrizione,
           CASE WHEN t.Tipo = 'E' THEN m.QtaEntrata ELSE m.QtaUscita END AS Qta,
           a.UnitaMisura AS UnitaMisura, a.Costo AS Costo, m.note AS Note, t.Descrizione AS Causale,
           CASE WHEN t.Tipo = 'E' THEN 'Entrata' ELSE 'Uscita' END AS TipoMov
    FROM (MagazzinoMovimenti AS m INNER JOIN Magazzino AS a ON m.CodProdotto = a.CodProdotto)
         INNER JOIN MagazzinoDescMovimenti AS t ON m.IdTipoMov = t.ID;
CREATE TABLE DocumentiDiDispensa (
    ID COUNTER,
    CodProdotto TEXT(50),
    Descrizione TEXT(255),
    Quantita DOUBLE,
    UnitaM TEXT(20),
    Costo CURRENCY,
    Causale TEXT(50),
    Movimento TEXT(1),
    Data DATETIME
);
-- Saved fixed menus (MatricolaTarvo "Menù") and quotes ("Pre").
CREATE TABLE Menu (
    Cod_Menu COUNTER,
    Nome TEXT(255),
    DataCreazione DATETIME,
    Presenzatarvo TEXT(10),
    MatricolaTarvo TEXT(10)
);
CREATE TABLE MenuCorrente (
    ID COUNTER
);
CREATE TABLE Mod_Comanda (
    ID COUNTER
);
-- A cancelled order: date and time of the cancellation (dd/mm/yyyy, hh:mm), the table's label,
-- the covers and the order number, as the cancellation writes them.
CREATE TABLE OrdiniAnnullati (
    ID COUNTER,
    DataAnnul TEXT(10),
    OraAnnul TEXT(5),
    Tavolo TEXT(255),
    Coperti TEXT(10),
    Comanda TEXT(20)
);
CREATE TABLE Pagina (
    ID COUNTER
);
-- The rows of a saved menu or quote in the order written (ID); heading and blank rows have
-- CodPiatto "0"; TipoPiatto holds the quantity.
CREATE TABLE PortateMenu (
    ID COUNTER,
    Cod_Menu LONG,
    CodPiatto TEXT(10),
    nomeitaliano TEXT(255),
    Prezzo CURRENCY,
    TipoPiatto TEXT(50)
);
CREATE INDEX PortateMenu_Cod_Menu ON PortateMenu (Cod_Menu);
-- The lines of the saved menus for their prints, by menu in written order; Pag the page of 14
-- lines a line falls on.
CREATE VIEW rptmenu AS
    SELECT p.Cod_Menu AS cod, p.nomeitaliano AS Descrizione, p.Prezzo AS Prezzo, d.TipoPiatto AS Genere,
           (ROW_NUMBER() OVER (PARTITION BY p.Cod_Menu ORDER BY p.ID) - 1) / 14 + 1 AS Pag
    FROM (PortateMenu AS p INNER JOIN Menu AS m ON m.Cod_Menu = p.Cod_Menu)
         LEFT JOIN TabellaPiatti AS d ON d.CodPiatto = p.CodPiatto
    WHERE m.MatricolaTarvo = 'Menù'
    ORDER BY p.Cod_Menu, p.ID;
-- The work table of the menu prints, emptied and filled before each print.
CREATE TABLE rptmenutemp (
    ID COUNTER,
    cod TEXT(20),
    Descrizione TEXT(255),
    Prezzo TEXT(20),
    Genere TEXT(50),
    strMenù TEXT(255),
    strPag TEXT(20)
);
CREATE TABLE PortateSelezionate (
    ID COUNTER
);
-- A recipe ingredient: Quantitativo of the pantry product CodProdotto for one portion of CodPiatto.
CREATE TABLE Ricette (
    ID COUNTER,
    CodPiatto TEXT(10),
    CodProdotto TEXT(50),
    Quantitativo DOUBLE
);
-- The kitchen message of a dish: at most one row per CodicePiatto.
CREATE TABLE TabellaMessaggiPiatto (
    ID COUNTER,
    CodicePiatto TEXT(10),
    Messaggio TEXT(255),
    CentroXMsg TEXT(50)
);
-- The dishes of the order-terminal menus.
CREATE TABLE ArchivioPortateMenu (
    CodTarvo LONG
);
-- Work rows of the variants print: four code-and-description pairs to a line.
CREATE TABLE rptVarianti (
    CodVariante1 TEXT(10),
    Descrizione1 TEXT(255),
    CodVariante2 TEXT(10),
    Descrizione2 TEXT(255),
    CodVariante3 TEXT(10),
    Descrizione3 TEXT(255),
    CodVariante4 TEXT(10),
    Descrizione4 TEXT(255)
);
CREATE TABLE tabellaPronti (
    ID COUNTER
);
CREATE TABLE listaperpagine (
    ID COUNTER
);
CREATE TABLE TabellaOrdinazioni (
    ID COUNTER
);

-- Production centres and their printers.
CREATE TABLE AreeProduzione (
    CentroP TEXT(50),
    NameRpt TEXT(50),
    COM TEXT(50),
    Attiva YESNO,
    NameHd TEXT(50),
    VirtualCom TEXT(50),
    Ponte SHORT,
    SalaOperativa TEXT(255)
);

-- Scratch rows of the takings reports: the bills closed without a fiscal document of a period.
CREATE TABLE AppoCont (
    Dta DATETIME,
    Imp DOUBLE,
    Nt TEXT(50),
    NCa TEXT(50),
    NCo LONG,
    RA DATETIME,
    Tno TEXT(20),
    CC TEXT(50),
    ImpR DOUBLE
);

-- The station's network data: one row; dbaccessibile is set when the main window loads.
CREATE TABLE DatiPcRete (
    ID COUNTER,
    dbaccessibile YESNO DEFAULT 0
);
INSERT INTO DatiPcRete (dbaccessibile) VALUES (0);

-- Fidelity totals of a card customer, and one row per bill counted for the card.
CREATE TABLE InfoFidelity (
    CodCliente TEXT(20),
    NumPastiTot LONG,
    TotEuroSpesi DOUBLE,
    NumPerOmaggio LONG,
    PastoOmaggio YESNO,
    ValorePastoOmaggio DOUBLE,
    EuroSpesaPerPunti DOUBLE,
    PuntiPerEuroSpesa DOUBLE,
    TotPunti DOUBLE,
    ScontoFisso YESNO,
    EuroDiSconto YESNO,
    ValoreEurodiSconto DOUBLE,
    PercDiSconto YESNO,
    ValorePercdiSconto DOUBLE
);
CREATE TABLE DettFidelity (
    CodiceCliente TEXT(20),
    DataRegistrazione TEXT(10),
    OraRegistrazione TEXT(5),
    Importo DOUBLE
);

-- One banquet booking (the banquet diary).
CREATE TABLE TabellaBanchetti (
    Num LONG,
    Cognome TEXT(50),
    Nome TEXT(50),
    DataPrenotazione DATETIME,
    Telefono TEXT(30),
    DataBanchetto DATETIME,
    Coperti LONG,
    Menu TEXT(100),
    Ora TEXT(10)
);

-- The members report: three members a row, page by page, rebuilt before each print; read in the
-- order the rows were added.
CREATE TABLE rptStampaSoci (
    CodCliente1 TEXT(10),
    NomeCliente1 TEXT(100),
    CodCliente2 TEXT(10),
    NomeCliente2 TEXT(100),
    CodCliente3 TEXT(10),
    NomeCliente3 TEXT(100)
);

-- The form for new members not yet given a code: two members a row.
CREATE TABLE rptXStampaNuoviSoci (
    CodCliente TEXT(10),
    NomeCliente TEXT(100),
    CodCliente1 TEXT(10),
    NomeCliente1 TEXT(100)
);

-- Takings lines of table closes that have committed and wait to be appended to Saldi.ini (or the
-- emergency file) of the station that closed (Postazione, its NomePostazione; empty on rows kept
-- before the column, which the master writes); each is removed once its line is written.
CREATE TABLE PendingTakingsLines (
    ID COUNTER,
    Data TEXT(20),
    NumOrdine TEXT(20),
    Riga MEMO,
    RigaEmergenza MEMO,
    Postazione TEXT(50)
);

-- Order history rows of table closes that have committed while the yearly history file of the
-- backup folder could not be made or opened (the unit full or gone); each is moved into
-- StoricoComande of the file of its year (Anno) once that file can be written.
CREATE TABLE PendingHistoryRows (
    ID COUNTER,
    Anno LONG,
    numordine LONG,
    descrizionepiatto TEXT(255),
    Quantita DOUBLE,
    Genere TEXT(50),
    Data DATETIME,
    CostoValore DOUBLE,
    Ora TEXT(10),
    CodicePiatto TEXT(10)
);

-- Covers served per day, one row per day (the stock reconciliation divides by the month's sum).
CREATE TABLE totRiepilogo (
    DataP DATETIME,
    TotCoperti LONG,
    Giorno TEXT(50)
);
