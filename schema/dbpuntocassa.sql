-- Dati\DbPuntoCassa: customers, suppliers, commercial documents, stock movements, orders.

-- The company's own record: one row, the first one is read.
CREATE TABLE InformazioniUtente (
    NomeTitolare TEXT(100),
    RagioneSociale TEXT(100),
    Indirizzo TEXT(100),
    Città TEXT(50),
    PartitaIVA TEXT(20),
    CodiceFiscale TEXT(20),
    Telefono TEXT(30),
    FAX TEXT(30),
    IndirizzoMail TEXT(100),
    IndOperativo TEXT(100),
    CittàOperativa TEXT(50),
    IndLegale TEXT(100),
    CittàLegale TEXT(50),
    NumeroREA TEXT(30),
    Cellulare TEXT(30),
    IndirizzoSito TEXT(100),
    NomeLogoStampa TEXT(255)
);

-- Program data: the first row is used.
-- ProgFornitori: the last supplier code given, so a deleted supplier's code is never given again.
CREATE TABLE DatiProgramma (
    TotaleFondoCassa CURRENCY,
    ProgressivoOrdini LONG,
    ProgOrdiniProduzione LONG,
    ProgFornitori LONG
);

CREATE TABLE Fornitori (
    codice LONG,
    Descrizione TEXT(100),
    Indirizzo TEXT(100),
    Citta TEXT(50),
    Telefono TEXT(30),
    Cod_Fisc TEXT(16),
    P_IVA TEXT(16),
    Descrizione2 TEXT(100),
    Indirizzo2 TEXT(100),
    Cap2 TEXT(10),
    Città2 TEXT(50),
    FAX TEXT(30),
    GgConsegna LONG,
    GgCopertura LONG,
    Preferiti LONG,
    varie TEXT(255)
);

CREATE TABLE Produttori (
    ID COUNTER,
    NomeProduttore TEXT(50),
    CodProduttore TEXT(50)
);

CREATE TABLE Clienti (
    Codice COUNTER,
    Ragione_Sociale TEXT(100),
    Indirizzo TEXT(40),
    Citta TEXT(50),
    Cap TEXT(10),
    Telefono TEXT(20),
    Cod_Fisc TEXT(16),
    P_IVA TEXT(16),
    Descrizione2 TEXT(100),
    Indirizzo2 TEXT(100),
    Cap2 TEXT(10),
    Città2 TEXT(50),
    FAX TEXT(30),
    TipoPagamento TEXT(50),
    IdAgente LONG,
    ScontoPercentuale LONG,
    Sospeso DOUBLE,
    TipoConsegna TEXT(50)
);
CREATE INDEX Clienti_Ragione_Sociale ON Clienti (Ragione_Sociale);
-- A home delivery finds its customer by the name in capitals.
CREATE INDEX Clienti_Ragione_Sociale_upper ON Clienti (upper(Ragione_Sociale));

-- Home deliveries: one row per customer's delivery. CodCollaboratore: the rider's staff code,
-- empty while the delivery waits; ProgAsporto: the take-away number (NumOrdine of its order).
CREATE TABLE ListaConsegne (
    Id COUNTER,
    ProgAsporto LONG,
    CodCliente LONG,
    CodCollaboratore TEXT(10) DEFAULT '',
    Data DATETIME,
    Ora TEXT(5),
    Note TEXT(255),
    Totale CURRENCY
);
CREATE INDEX ListaConsegne_CodCliente ON ListaConsegne (CodCliente);

CREATE TABLE Fatture (
    NumFattura TEXT(20),
    Data_Reg DATETIME
);
CREATE TABLE LinkBarCode (
    CodiceBarre TEXT(20),
    CodiceProdotto TEXT(20)
);
CREATE TABLE ListiniSalvati (
    IdListino COUNTER,
    Attivo YESNO,
    NomeListino TEXT(50),
    DataCreazione DATETIME,
    Note TEXT(255)
);
CREATE TABLE ListinoProdotti (
    IdListino LONG,
    CodBarre TEXT(20),
    PrezzoListino DOUBLE
);
CREATE TABLE UbicazioneMagazzini (
    IdMagazzino LONG,
    NomeMagazzino TEXT(50),
    Indirizzo TEXT(100),
    Cap TEXT(10),
    Città TEXT(50),
    TipoMagazzino TEXT(50),
    Telefono TEXT(30),
    Mail TEXT(100),
    Note TEXT(255)
);

-- Tables emptied by the archive clearing; their columns come with the areas that write them.
-- Sales agents; each gets a customer row "A.Z. Cognome Nome" in Clienti, which names the agent
-- by Clienti.IdAgente.
CREATE TABLE agenti (
    ID COUNTER,
    IdAgente LONG,
    Cognome TEXT(50),
    Nome TEXT(50),
    DataNascita DATETIME,
    LuogoNascita TEXT(50),
    Indirizzo TEXT(50),
    Città TEXT(50),
    Prov TEXT(2),
    CAP TEXT(10),
    CodFisc TEXT(20),
    PIva TEXT(20),
    Telefono TEXT(30),
    TelCell TEXT(30),
    P1 TEXT(50),
    P2 TEXT(50),
    P3 TEXT(50),
    Note TEXT(255)
);
-- One row per loading of a product dispenser.
CREATE TABLE Distributori (
    ID COUNTER,
    NumDistributore LONG,
    BarCode TEXT(20),
    Qta DOUBLE,
    DataCarico DATETIME
);
-- The cash book: one row per movement of money, written by the cash-book window and, one row per
-- due date, by the saving of commercial documents.
CREATE TABLE PrimaNota (
    IdPrimaNota COUNTER,
    DataMovimento DATETIME,
    TipoOperazione TEXT(50),
    Note MEMO,
    DocRiferimento TEXT(50),
    Entrate CURRENCY,
    Uscite CURRENCY,
    IvaEntrate CURRENCY,
    IvaUscite CURRENCY,
    Causale TEXT(50),
    DataScadenza DATETIME,
    Ragione_Sociale TEXT(255),
    CodCliente LONG,
    CodFornitore LONG,
    CodAgente LONG,
    CodPersonale LONG,
    Pagato YESNO,
    ImgDocumento TEXT(255)
);
-- The list and its search read a period in date order.
CREATE INDEX PrimaNota_DataMovimento ON PrimaNota (DataMovimento, IdPrimaNota);
-- A document saved again finds its own due dates by its number.
CREATE INDEX PrimaNota_DocRiferimento ON PrimaNota (DocRiferimento);
CREATE TABLE Etichette (
    ID COUNTER,
    Prezzo TEXT(50),
    Descrizione TEXT(255),
    CodiceBarre TEXT(50),
    Taglia TEXT(50),
    COLORE TEXT(50)
);
CREATE TABLE ImballiProdotto (
    ID COUNTER
);
CREATE TABLE LinkProdFor (
    ID COUNTER
);
CREATE TABLE ListaBolle (
    ID COUNTER,
    Num_Bolla TEXT(20),
    Data_Reg DATETIME,
    OraBolla TEXT(10),
    Ragione_Sociale TEXT(255),
    TotaleBolla DOUBLE,
    TotaleImponibile DOUBLE,
    TotaleIva DOUBLE,
    Note_Bolla TEXT(255),
    NumFattura TEXT(20),
    CodCliente LONG,
    CodFornitore LONG,
    IndBolla TEXT(255),
    CapBolla TEXT(10),
    CittaBolla TEXT(100),
    CFBolla TEXT(20),
    PIBolla TEXT(20),
    DestBolla TEXT(255),
    DestIndBolla TEXT(255),
    DestCapBolla TEXT(10),
    DestCittaBolla TEXT(100),
    Causale TEXT(50),
    Trasporto TEXT(50),
    TipoBolla TEXT(50),
    ModPagamento TEXT(50),
    NumOfferta TEXT(50),
    NumOrdineCliente LONG
);
CREATE INDEX ListaBolle_Data_Reg ON ListaBolle (Data_Reg);
CREATE INDEX ListaBolle_Num_Bolla ON ListaBolle (Num_Bolla);
CREATE TABLE ListaFatture (
    ID COUNTER,
    Num_Fattura TEXT(20),
    Data_Reg DATETIME,
    OraFattura TEXT(10),
    Ragione_Sociale TEXT(255),
    TotaleFattura DOUBLE,
    ModPagamento TEXT(50),
    Note_Fattura TEXT(255),
    NumBolla TEXT(20),
    TotaleImponibile DOUBLE,
    TotaleIva DOUBLE,
    NumOfferta TEXT(50),
    CodCliente LONG,
    IndFat TEXT(255),
    CittaFat TEXT(100),
    CapFat TEXT(10),
    CFFat TEXT(20),
    PIFat TEXT(20),
    DestFat TEXT(255),
    DestIndFat TEXT(255),
    DestCapFat TEXT(10),
    DestCittaFat TEXT(100),
    TipoFat TEXT(50),
    NumOrdineCliente LONG,
    varie TEXT(255),
    TrasportoCura TEXT(50),
    DataTrasporto DATETIME,
    OraTrasporto TEXT(10),
    AspettoBeni TEXT(50),
    NumeroColli LONG,
    Porto TEXT(50),
    SpeseIncasso DOUBLE,
    SpeseTrasporto DOUBLE,
    Causale TEXT(50),
    DataScadenza1 TEXT(20),
    DataScadenza2 TEXT(20),
    DataScadenza3 TEXT(20),
    DataScadenza4 TEXT(20),
    DataScadenza5 TEXT(20),
    ImportoScadenza1 CURRENCY,
    ImportoScadenza2 CURRENCY,
    ImportoScadenza3 CURRENCY,
    ImportoScadenza4 CURRENCY,
    ImportoScadenza5 CURRENCY,
    -- The day (dd/mm/yyyy, as the till keeps it) of the till receipt NumOfferta numbers, for an
    -- invoice made from one: with the number it names the receipt, which one invoice covers.
    DataScontrino TEXT(10),
    -- That receipt's fiscal day (the till's Chiusura): a daily closure gives its numbers again the
    -- same day. Null where it is not known (an invoice saved before it was kept that the upgrade
    -- could not place): such an invoice covers every receipt of its number and day.
    ChiusuraScontrino LONG
);
CREATE INDEX ListaFatture_Data_Reg ON ListaFatture (Data_Reg);
CREATE INDEX ListaFatture_Num_Fattura ON ListaFatture (Num_Fattura);
-- The invoice that already covers a till receipt, looked for at each invoice made from one.
CREATE INDEX ListaFatture_NumOfferta_DataScontrino ON ListaFatture (NumOfferta, DataScontrino);
-- A line of a commercial invoice (IdFattura its number).
CREATE TABLE MovimentiFattura (
    ID COUNTER,
    IdMovFattura LONG,
    IdFattura TEXT(20),
    Quantità DOUBLE,
    DesProdotto TEXT(255),
    Totale DOUBLE,
    Sconto DOUBLE,
    TotaleNetto DOUBLE,
    CodBarre TEXT(20),
    ImponibileUnitario DOUBLE,
    AliquotaIVA DOUBLE,
    LordoUnitario DOUBLE,
    TipoDocumento TEXT(50),
    Matricola TEXT(50),
    NoteProdotto TEXT(255)
);
CREATE INDEX MovimentiFattura_IdMovFattura ON MovimentiFattura (IdMovFattura);
CREATE INDEX MovimentiFattura_IdFattura ON MovimentiFattura (IdFattura);
CREATE TABLE ListaOrdini (
    ID COUNTER,
    numordine LONG,
    nomeordine TEXT(100),
    DataOrdine DATETIME,
    DataConsegna DATETIME,
    DataInvio DATETIME,
    DataUltimaModifica DATETIME,
    NumModifiche LONG,
    CodCliente LONG,
    Stato TEXT(50),
    NumColli DOUBLE,
    Ora TEXT(10),
    Note TEXT(255),
    IdCorriere LONG
);
-- An order's header by its number (the order sending lists its supplier's orders by number).
CREATE INDEX ListaOrdini_numordine ON ListaOrdini (numordine);
CREATE TABLE Modi_Pagamento (
    ID COUNTER,
    Codice LONG,
    Descrizione TEXT(50)
);
CREATE TABLE MovimentiBolle (
    ID COUNTER,
    IdMovimento LONG,
    IdBolla TEXT(20),
    CodBarre TEXT(20),
    DesProdotto TEXT(255),
    Quantità DOUBLE,
    Matricola TEXT(50),
    ClienteProdotto TEXT(255),
    NoteProdotto TEXT(255),
    NumColli DOUBLE,
    Totale DOUBLE,
    Sconto DOUBLE,
    TipoDocumento TEXT(50)
);
CREATE INDEX MovimentiBolle_IdMovimento ON MovimentiBolle (IdMovimento);
CREATE INDEX MovimentiBolle_IdBolla ON MovimentiBolle (IdBolla);
CREATE TABLE MovimentiCarico (
    ID COUNTER,
    CodBarre TEXT(20),
    DataCarico DATETIME,
    TipoDocumento TEXT(50),
    Quantità DOUBLE,
    PrezzoAcquisto DOUBLE,
    IdMagazzino LONG,
    Stato TEXT(100),
    NumOrdineFornitore LONG,
    NumOrdineCliente LONG,
    OraCarico TEXT(10),
    Causale TEXT(50),
    NumColli DOUBLE,
    um TEXT(10),
    Giacenza DOUBLE,
    PrezzoVendita DOUBLE,
    TipoImballaggio TEXT(50),
    CodFornitore LONG,
    CodCliente LONG,
    DataScadenza DATETIME,
    NumLotto TEXT(50),
    Note TEXT(255),
    IdOrdine LONG,
    DataDocumento DATETIME,
    NumDocumento TEXT(50)
);
-- What came in against an order row (the goods receipt's rest of a supplier order).
CREATE INDEX MovimentiCarico_IdOrdine ON MovimentiCarico (IdOrdine);
-- The customer register finds an item's customer by its lot or serial number, first row first.
CREATE INDEX MovimentiCarico_NumLotto_ID ON MovimentiCarico (NumLotto, ID);
-- The document viewer reads a supplier document's loads by its number, a load without a document by its day.
CREATE INDEX MovimentiCarico_NumDocumento ON MovimentiCarico (NumDocumento);
CREATE INDEX MovimentiCarico_DataCarico ON MovimentiCarico (DataCarico);
CREATE TABLE MovimentiScarico (
    ID COUNTER,
    IdMagazzino LONG,
    NumOrdineFornitore LONG,
    NumOrdineCliente LONG,
    DataCarico DATETIME,
    OraCarico TEXT(8),
    Causale TEXT(50),
    CodBarre TEXT(20),
    NumColli DOUBLE,
    Quantità DOUBLE,
    um TEXT(10),
    Giacenza DOUBLE,
    PrezzoAcquisto DOUBLE,
    PrezzoVendita DOUBLE,
    TipoImballaggio TEXT(50),
    CodFornitore LONG,
    CodCliente LONG,
    DataScadenza DATETIME,
    NumLotto TEXT(50),
    Note TEXT(255),
    Stato TEXT(50),
    IdOrdine LONG,
    NumDocumento TEXT(50),
    DataDocumento DATETIME,
    TipoDocumento TEXT(50),
    Matricola TEXT(50)
);
CREATE INDEX MovimentiScarico_DataCarico ON MovimentiScarico (DataCarico);
CREATE INDEX MovimentiScarico_CodCliente ON MovimentiScarico (CodCliente);
CREATE INDEX MovimentiScarico_NumDocumento ON MovimentiScarico (NumDocumento);
CREATE INDEX MovimentiScarico_NumLotto_ID ON MovimentiScarico (NumLotto, ID);
-- The takings summary reads a period's lines newest first in this order, without a sort, with the
-- cells its sums read and the cells its unload list prints (no table look-up per line).
CREATE INDEX MovimentiScarico_DataCarico_OraCarico_ID_ListCells
    ON MovimentiScarico (DataCarico DESC, OraCarico DESC, ID, CodBarre, Quantità, um, PrezzoAcquisto, PrezzoVendita, Stato, TipoDocumento,
                         Causale, CodCliente, DataScadenza);
-- The receipt history reads a receipt's items by the day of its document and its number.
CREATE INDEX MovimentiScarico_DataDocumento_NumDocumento ON MovimentiScarico (DataDocumento, NumDocumento);
-- A barcode's lines newest first, in the list's order: the takings summary finds the first line of
-- each barcode of a period with one seek; the look-ups by barcode alone use it too.
CREATE INDEX MovimentiScarico_CodBarre_DataCarico_OraCarico_ID ON MovimentiScarico (CodBarre, DataCarico DESC, OraCarico DESC, ID);

-- The takings summary's figures of each past day of unload lines, kept as a search first walks the
-- day, so that a period's search reads them instead of the day's lines. A day is kept while its
-- row in IncassiGiorno stands: any write to a line of the day deletes it (the triggers below, in
-- the writer's own transaction), and the next search walks the day again. Impronta is the mark of
-- the products and departments the figures were worked out with: under another the day is walked
-- again. The rows of the other tables stand for their day only while it is kept. Amounts are the
-- money's stored integer (ten-thousandths), quantities in millionths; the cells copied from the
-- lines (LONGBINARY) keep the value and type the line stores.
-- Righe: the day's lines; Sommate: those summed in IncassiGiornoSomme, with their pieces,
-- kilograms and litres.
CREATE TABLE IncassiGiorno (
    Giorno TEXT(10) COLLATE BINARY NOT NULL,
    Impronta TEXT(64) COLLATE BINARY,
    Righe LONG,
    Sommate LONG,
    Pezzi LONG,
    Chili LONG,
    Litri LONG
);
CREATE UNIQUE INDEX IncassiGiorno_Giorno ON IncassiGiorno (Giorno);
-- The day's department rows in the order their code first comes (Ordine: the place of its first
-- line in the day, newest first): that line's barcode, stored quantity and sale price, then what
-- the day's other lines of the department add (those with a quantity, their millionths; those
-- with a sale, its sum).
CREATE TABLE IncassiGiornoReparti (
    Giorno TEXT(10) COLLATE BINARY NOT NULL,
    Ordine LONG,
    CodBarre LONGBINARY,
    Quantità LONGBINARY,
    PrezzoVendita LONGBINARY,
    RigheQuantità LONG,
    Milionesimi LONG,
    RigheVendita LONG,
    Vendita LONG
);
CREATE INDEX IncassiGiornoReparti_Giorno_Ordine ON IncassiGiornoReparti (Giorno, Ordine);
-- The day's lines of a product and of no invoice or receipt summed by kind, state and department
-- position: the sale, its taxable amount and VAT split line by line at the product's rate, the
-- purchase.
CREATE TABLE IncassiGiornoSomme (
    Giorno TEXT(10) COLLATE BINARY NOT NULL,
    TipoDocumento TEXT(50) COLLATE BINARY,
    Stato TEXT(50) COLLATE BINARY,
    Posizione LONG,
    Importo LONG,
    Imponibile LONG,
    Iva LONG,
    Acquisto LONG
);
CREATE INDEX IncassiGiornoSomme_Giorno ON IncassiGiornoSomme (Giorno);
-- The day's other lines (of no product, of invoices and receipts) as sets of like cells, as the
-- totals read them: the quantity as its text reads back, the purchase and sale to the cent, the
-- day (a Julian day number), "hh:mm" and number where they were read; the lines of each and the
-- newest line's rowid.
CREATE TABLE IncassiGiornoDettagli (
    Giorno TEXT(10) COLLATE BINARY NOT NULL,
    CodBarre LONGBINARY,
    Quantità DOUBLE,
    Acquisto LONG,
    Vendita LONG,
    um TEXT(10) COLLATE BINARY,
    Stato TEXT(50) COLLATE BINARY,
    TipoDocumento TEXT(50) COLLATE BINARY,
    NumDocumento TEXT(50) COLLATE BINARY,
    DataCarico LONG,
    OraCarico TEXT(5) COLLATE BINARY,
    Righe LONG,
    Ultima LONG
);
CREATE INDEX IncassiGiornoDettagli_Giorno ON IncassiGiornoDettagli (Giorno);
-- A line written, changed (from one day to another too) or deleted leaves its days no longer kept.
CREATE TRIGGER IF NOT EXISTS MovimentiScarico_IncassiGiorno_Scritta AFTER INSERT ON MovimentiScarico BEGIN
    DELETE FROM IncassiGiorno WHERE Giorno = substr(NEW.DataCarico, 1, 10);
END;
CREATE TRIGGER IF NOT EXISTS MovimentiScarico_IncassiGiorno_Cambiata AFTER UPDATE ON MovimentiScarico BEGIN
    DELETE FROM IncassiGiorno WHERE Giorno IN (substr(OLD.DataCarico, 1, 10), substr(NEW.DataCarico, 1, 10));
END;
CREATE TRIGGER IF NOT EXISTS MovimentiScarico_IncassiGiorno_Tolta AFTER DELETE ON MovimentiScarico BEGIN
    DELETE FROM IncassiGiorno WHERE Giorno = substr(OLD.DataCarico, 1, 10);
END;
CREATE TABLE OrdiniInviati (
    ID COUNTER,
    BarCode TEXT(20),
    Qta DOUBLE,
    NumColli DOUBLE,
    numordine LONG,
    NumOrdineFornitore LONG,
    Prezzo DOUBLE,
    Costo DOUBLE,
    um TEXT(10),
    CodFornitore LONG,
    CodProdFor TEXT(50),
    Stato TEXT(50),
    TipologiaImballo TEXT(50),
    Note TEXT(255),
    IdMagazzino LONG,
    CodCliente LONG,
    IdAgente LONG,
    DataMovimento DATETIME,
    OraMovimento TEXT(10),
    Matricola TEXT(50)
);
CREATE INDEX OrdiniInviati_numordine ON OrdiniInviati (numordine);
CREATE INDEX OrdiniInviati_NumOrdineFornitore ON OrdiniInviati (NumOrdineFornitore);
-- A supplier's order rows, its open ones by their state (the documents' supplier orders, the order
-- sending, the order desk).
CREATE INDEX OrdiniInviati_CodFornitore_Stato ON OrdiniInviati (CodFornitore, Stato);
-- The rows waiting in a state, of every supplier (the order sending's waiting suppliers).
CREATE INDEX OrdiniInviati_Stato ON OrdiniInviati (Stato);
CREATE TABLE OrdiniProduzione (
    ID COUNTER,
    CodFornitore LONG,
    DataOrdine DATETIME,
    NumOrdineProd LONG,
    Totale DOUBLE,
    Stato TEXT(50)
);
CREATE TABLE RiordinoProdotti (
    ID COUNTER
);
-- Discount model of the tills. Holder codes in CodiceCliente of ScontiReparto/ScontiProdotto:
-- 0 the offer's own rows, 99999 every customer, any other the customer of that code.
CREATE TABLE ScontiCarte (
    IdCarta COUNTER,
    TipoCarta TEXT(50),
    PuntixTotale DOUBLE,
    TotalexPunti DOUBLE,
    Sconto DOUBLE,
    ScontoPercentuale YESNO
);
CREATE TABLE ScontiInfoCliente (
    ID COUNTER,
    CodiceCliente LONG,
    Descrizione TEXT(50),
    Tipo1 TEXT(50),
    Tipo2 TEXT(50),
    Tipo3 TEXT(50),
    Tipo4 TEXT(50),
    Tipo5 TEXT(50)
);
CREATE TABLE ScontiOfferte (
    IdOffertaSconti COUNTER,
    Descrizione TEXT(100),
    Sconto DOUBLE,
    ScontoPercentuale YESNO,
    Scadenza YESNO,
    NumAcquisti LONG,
    NumGratis LONG,
    IdCarta SHORT,
    DataScadenza DATETIME,
    DataCreazione DATETIME
);
CREATE TABLE ScontiProdottiVenduti (
    ID COUNTER,
    Data DATETIME,
    Ora TEXT(8),
    BarCode TEXT(20),
    Quantità DOUBLE,
    NumDocumento TEXT(50),
    Costo DOUBLE,
    Vendita DOUBLE,
    Scontato DOUBLE,
    ScontoDaReparto DOUBLE,
    IdOfferta LONG
);
CREATE TABLE ScontiProdotto (
    ID COUNTER,
    CodiceCliente LONG,
    CodiceBarreProdotto TEXT(50),
    IdOffertaSconti LONG
);
CREATE TABLE ScontiReparto (
    IdRepSconti COUNTER,
    CodiceCliente LONG,
    NomeReparto TEXT(50),
    IdOffertaSconti LONG
);
CREATE TABLE ScontoClienti (
    ID COUNTER,
    CodiceCliente LONG,
    TipoCarta TEXT(50),
    ImportoSpeso DOUBLE,
    PuntiAccumulati DOUBLE,
    ScontoAccumulato DOUBLE,
    DataUltimoAcquisto DATETIME
);
-- A customer's offers and card are read by the customer's code (the register, the till per sale).
CREATE INDEX ScontiProdotto_CodiceCliente ON ScontiProdotto (CodiceCliente, IdOffertaSconti);
CREATE INDEX ScontiReparto_CodiceCliente ON ScontiReparto (CodiceCliente, IdOffertaSconti);
CREATE INDEX ScontoClienti_CodiceCliente ON ScontoClienti (CodiceCliente);
-- The archive of older document lines; Data_Reg the registration date.
CREATE TABLE Storico_Movimenti (
    ID COUNTER,
    Data_Reg DATETIME
);
CREATE TABLE StoricoListaOrdini (
    ID COUNTER,
    numordine LONG,
    nomeordine TEXT(100),
    DataOrdine DATETIME,
    DataConsegna DATETIME,
    DataInvio DATETIME,
    DataUltimaModifica DATETIME,
    NumModifiche LONG,
    CodCliente LONG,
    Stato TEXT(50),
    NumColli DOUBLE,
    Ora TEXT(10),
    Note TEXT(255),
    IdCorriere LONG
);
CREATE TABLE StoricoOrdiniInviati (
    ID COUNTER,
    BarCode TEXT(20),
    Qta DOUBLE,
    NumColli DOUBLE,
    numordine LONG,
    NumOrdineFornitore LONG,
    Prezzo DOUBLE,
    Costo DOUBLE,
    um TEXT(10),
    CodFornitore LONG,
    CodProdFor TEXT(50),
    Stato TEXT(50),
    TipologiaImballo TEXT(50),
    Note TEXT(255),
    IdMagazzino LONG,
    CodCliente LONG,
    IdAgente LONG,
    DataMovimento DATETIME,
    OraMovimento TEXT(10),
    Matricola TEXT(50)
);
CREATE TABLE StoricoOrdiniProduzione (
    ID COUNTER
);
CREATE TABLE TabMatricole (
    ID COUNTER,
    Matricola TEXT(50),
    Cliente TEXT(100),
    NomeModello TEXT(100),
    IdMatricola LONG,
    CodModello TEXT(50),
    DataCarico DATETIME,
    Stato TEXT(50),
    NoteC TEXT(255),
    Num_Fattura TEXT(50),
    Data_Fattura DATETIME,
    Num_Bolla TEXT(50),
    Data_Bolla DATETIME,
    DataProv DATETIME,
    DataAcq DATETIME,
    DataReso DATETIME,
    IdMagazzino LONG
);
-- A serial number found by the goods receipt, the delivery notes, the returns and the sale's
-- check as stored, and by the serial register trimmed (a row per serial-numbered item received).
CREATE INDEX TabMatricole_Matricola ON TabMatricole (Matricola);
CREATE INDEX TabMatricole_Matricola_trimmed ON TabMatricole (trim(Matricola));
CREATE TABLE Tipo_Operazione (
    ID COUNTER,
    Codice TEXT(10),
    Descrizione TEXT(50),
    Segno TEXT(1)
);
CREATE TABLE Tipo_OperazionePN (
    Codice COUNTER,
    Descrizione TEXT(50),
    Segno TEXT(1)
);
CREATE TABLE TipoDiSpesaFissa (
    ID COUNTER,
    Descrizione TEXT(255)
);
CREATE TABLE TipologieImballo (
    ID COUNTER,
    Fornitore TEXT(100),
    CodFornitore LONG,
    TipoImballo TEXT(50),
    um TEXT(10),
    QtaBase DOUBLE,
    NumColli LONG,
    Genere TEXT(50),
    FlagColli YESNO
);

-- Copies of the purchase-order headers removed when a delivered customer order is archived.
CREATE TABLE a (
    CodFornitore LONG,
    DataOrdine DATETIME,
    NumOrdineProd LONG,
    Totale DOUBLE,
    Stato TEXT(50)
);

-- A till sale whose fiscal receipt was sent and that is not booked yet: written and committed
-- before the receipt goes to the device, removed in the unit that books the sale. A row left by a
-- stopped station is settled by the operator at the next sale or start. NumOrdine: the restaurant
-- order of a sale from a table's bill (0 or empty for the till's own), settled by the bill's own
-- question instead.
CREATE TABLE PendingSales (
    ID COUNTER,
    NroScontrino LONG,
    Vendita MEMO,
    NumOrdine LONG
);

-- Customer statement lines, one per document; NumFattura finds a line again.
CREATE TABLE EstrattoConto (
    ID COUNTER,
    IDEstratto TEXT(6),
    NumFattura TEXT(10),
    DataMovimento DATETIME,
    DataScadenza DATETIME,
    Importo DOUBLE,
    Descrizione TEXT(255),
    TipoOperazione TEXT(20),
    CodCollCliFor TEXT(50),
    flag YESNO
);
CREATE INDEX EstrattoConto_NumFattura ON EstrattoConto (NumFattura);
