/*
 * Fills a site with a small working restaurant, shop and hotel: first the database tables, then
 * the steps registered from elsewhere, then the files and settings in the site folder. The
 * constant tables below are the source, and they refer to one another by text, by code or by
 * position, so an entry often can't be renamed or moved alone. Each fill function opens its own
 * unit of work, tests for empty tables before inserting and commits at its end. Settings are
 * likewise written only where no value is found, so running it again keeps what is already there.
 */
#include "core/startup/demodata.h"

#include "core/data/databaseset.h"
#include "core/base/passwords.h"
#include "core/data/programcounters.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"

#include "platform/currency.h"

#include <QDir>
#include <utility>
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace {

// Goes from text straight to the currency type, so an amount such as "12.90" never passes through
// a binary floating-point value on the way.
QVariant money(const char* amount) { return QVariant::fromValue(platform::Currency::fromText(QString::fromLatin1(amount))); }

// genere is stored as text and is what a dish's categoria repeats, so both spellings must agree;
// ordinale is the value written to the Ordinale column.
struct Category {
    const char* genere;
    int ordinale;
};
const Category kCategories[] = {
    {"Antipasti", 1}, {"Primi", 2}, {"Secondi", 3}, {"Contorni", 4}, {"Pizze", 5}, {"Dolci", 6}, {"Bevande", 7},
};

// One name fills both CentroP and NameRpt, and one port both COM and VirtualCom. The port must
// keep its four-character "COM:" prefix, because fillDemoSite cuts it off to get the printer
// number.
struct Centre {
    const char* name;
    const char* port;
};
// "Preconto" is the pre-bill printer of the tables.
const Centre kCentres[] = {{"Cucina", "COM:1"}, {"Pizzeria", "COM:2"}, {"Bar", "COM:3"}, {"Preconto", "COM:4"}};

// categoria and centro hold the texts of kCategories and kCentres, not positions. In
// TabellaPiatti, prezzo goes to CostoMenu and costo to CostoReale. There is no code field: the
// position in the list gives it.
struct Dish {
    const char* nome;
    const char* abbreviato;
    const char* categoria;
    const char* centro;
    double prezzo;
    double costo;
};
const Dish kDishes[] = {
    {"Tagliere di salumi e formaggi", "Tagliere", "Antipasti", "Cucina", 14.00, 5.20},
    {"Bruschette al pomodoro", "Bruschette", "Antipasti", "Cucina", 6.50, 1.40},
    {"Crescentine con squacquerone", "Crescentine", "Antipasti", "Cucina", 8.00, 2.10},
    {"Caprese di bufala", "Caprese", "Antipasti", "Cucina", 10.00, 3.80},
    {"Vitello tonnato", "Vitello tonn.", "Antipasti", "Cucina", 12.00, 4.30},
    {"Tagliatelle al ragù", "Tagliatelle", "Primi", "Cucina", 12.00, 2.60},
    {"Tortellini in brodo", "Tortellini br.", "Primi", "Cucina", 14.00, 3.40},
    {"Tortelloni burro e salvia", "Tortelloni", "Primi", "Cucina", 12.50, 2.90},
    {"Lasagne alla bolognese", "Lasagne", "Primi", "Cucina", 12.00, 2.80},
    {"Gramigna alla salsiccia", "Gramigna", "Primi", "Cucina", 11.00, 2.30},
    {"Spaghetti alle vongole", "Spaghetti vong.", "Primi", "Cucina", 14.00, 4.10},
    {"Risotto ai funghi porcini", "Risotto porc.", "Primi", "Cucina", 13.00, 3.60},
    {"Cotoletta alla bolognese", "Cotoletta", "Secondi", "Cucina", 17.00, 5.90},
    {"Tagliata di manzo alla rucola", "Tagliata", "Secondi", "Cucina", 19.00, 7.40},
    {"Grigliata mista di carne", "Grigliata", "Secondi", "Cucina", 18.00, 6.80},
    {"Filetto di branzino al forno", "Branzino", "Secondi", "Cucina", 18.50, 7.10},
    {"Polpette al sugo", "Polpette", "Secondi", "Cucina", 12.00, 3.20},
    {"Friggione con salsiccia", "Friggione", "Secondi", "Cucina", 13.00, 3.50},
    {"Patate al forno", "Patate forno", "Contorni", "Cucina", 4.50, 0.90},
    {"Insalata mista", "Insalata", "Contorni", "Cucina", 4.50, 0.80},
    {"Verdure grigliate", "Verdure grigl.", "Contorni", "Cucina", 5.50, 1.30},
    {"Spinaci al burro", "Spinaci", "Contorni", "Cucina", 5.00, 1.10},
    {"Pizza Margherita", "Margherita", "Pizze", "Pizzeria", 7.00, 1.60},
    {"Pizza Marinara", "Marinara", "Pizze", "Pizzeria", 6.00, 1.10},
    {"Pizza Diavola", "Diavola", "Pizze", "Pizzeria", 8.50, 2.10},
    {"Pizza Quattro Formaggi", "4 Formaggi", "Pizze", "Pizzeria", 9.00, 2.60},
    {"Pizza Capricciosa", "Capricciosa", "Pizze", "Pizzeria", 9.50, 2.70},
    {"Pizza Bufala e crudo", "Bufala crudo", "Pizze", "Pizzeria", 11.00, 3.60},
    {"Tiramisù", "Tiramisù", "Dolci", "Cucina", 6.00, 1.50},
    {"Zuppa inglese", "Zuppa ingl.", "Dolci", "Cucina", 6.00, 1.40},
    {"Torta di riso", "Torta riso", "Dolci", "Cucina", 5.00, 1.00},
    {"Panna cotta ai frutti di bosco", "Panna cotta", "Dolci", "Cucina", 5.50, 1.20},
    {"Acqua minerale 75cl", "Acqua", "Bevande", "Bar", 3.00, 0.40},
    {"Vino della casa rosso 1/2 l", "Rosso casa", "Bevande", "Bar", 7.00, 1.80},
    {"Vino della casa bianco 1/2 l", "Bianco casa", "Bevande", "Bar", 7.00, 1.80},
    {"Lambrusco di Sorbara DOC", "Lambrusco", "Bevande", "Bar", 16.00, 6.00},
    {"Sangiovese di Romagna DOC", "Sangiovese", "Bevande", "Bar", 18.00, 7.00},
    {"Birra alla spina media", "Birra media", "Bevande", "Bar", 5.00, 1.30},
    {"Coca-Cola 33cl", "Coca-Cola", "Bevande", "Bar", 3.50, 0.80},
    {"Caffè espresso", "Caffè", "Bevande", "Bar", 1.50, 0.25},
    {"Limoncello", "Limoncello", "Bevande", "Bar", 3.50, 0.70},
};

// Products and services refer to cod, not to the position in the list. The first entry has a
// second role: fillDemoSite writes its cod as the till's default department, so another entry put
// in front would change that setting.
struct Department {
    int cod;
    const char* descrizione;
    double iva;
};
const Department kDepartments[] = {
    {1, "Ristorante", 10}, {2, "Bar caffetteria", 10}, {3, "Bevande alcoliche", 22},
    {4, "Bottega alimentari", 4}, {5, "Bottega gastronomia", 10}, {6, "Articoli regalo", 22},
    {7, "Alloggio", 10}, {8, "Servizi albergo", 22},
};

// The wholesalers the shop buys from; codes 1, 2, ... in this order.
struct Supplier {
    const char* nome;
    const char* indirizzo;
    const char* citta;  // the postcode, a blank, the town and its province
    const char* telefono;
    const char* partitaIva;
    const char* referente;
    const char* mail;
    int giorniConsegna;
};
// Products point into this list by position, counted from 0, so new suppliers belong at the end.
// Inserting one at the front would move each bought article to the supplier before its own.
const Supplier kSuppliers[] = {
    {"Latteria Sociale Val d'Enza", "Via Provinciale 120", "42020 San Polo d'Enza (RE)", "0522 874 310", "00145620353", "Giulia Ferretti",
     "ordini@latteriavaldenza.example", 2},
    {"Pastificio Felsineo s.r.l.", "Via della Beverara 64", "40131 Bologna (BO)", "051 634 1870", "02745610379", "Paolo Zanardi",
     "ordini@pastificiofelsineo.example", 1},
    {"Salumificio Emiliano s.p.a.", "Via Emilia Ponente 311", "40132 Bologna (BO)", "051 401 2288", "01986540372", "Stefano Righi",
     "vendite@salumificioemiliano.example", 2},
    {"Bevande Adriatica s.r.l.", "Via del Lavoro 18", "40033 Casalecchio di Reno (BO)", "051 613 7745", "03321870374", "Luca Bernardi",
     "ordini@bevandeadriatica.example", 1},
    {"Dispensa Italiana Ingrosso s.r.l.", "Via dell'Industria 7", "40138 Bologna (BO)", "051 532 9901", "02918470370", "Anna Galli",
     "clienti@dispensaitaliana.example", 3},
    {"Forno Santo Stefano", "Via Santo Stefano 71", "40125 Bologna (BO)", "051 228 4190", "03560210372", "Roberto Vitali",
     "forno@fornosantostefano.example", 1},
    {"Stamperia Romagnola s.n.c.", "Via Mazzini 12", "48018 Faenza (RA)", "0546 661 027", "01422860398", "Marta Casadei",
     "info@stamperiaromagnola.example", 5},
};

// The barcode ties the article together: the same text goes into Prodotti, Magazzino and the
// supplier price list. It must therefore be unique here and differ from the service codes, which
// fill the same columns.
struct Product {
    const char* barcode;
    const char* descrizione;
    int reparto;
    const char* costo;  // amounts in the invariant form, read as money
    const char* prezzo;
    double giacenza;
    const char* unita;
    const char* genere;
    int fornitore;                 // index in kSuppliers; -1 for what the bar and the kitchen make
    const char* codiceFornitore;   // the supplier's own code of the article
};
// Product codes follow this order from 1, so these 21 entries take 1 to 21 and the services go on
// from 22. An entry with supplier -1 gets an empty supplier name in stock and no price list row,
// which leaves 14 rows there.
const Product kProducts[] = {
    {"2000000000015", "Caffè espresso al banco", 2, "0.25", "1.20", 0, "Pz", "Caffetteria", -1, ""},
    {"2000000000022", "Cappuccino", 2, "0.40", "1.60", 0, "Pz", "Caffetteria", -1, ""},
    {"2000000000039", "Caffè macchiato", 2, "0.28", "1.30", 0, "Pz", "Caffetteria", -1, ""},
    {"2000000000046", "Cornetto alla crema", 2, "0.45", "1.50", 40, "Pz", "Caffetteria", 5, "FSS-031"},
    {"2000000000053", "Spremuta d'arancia", 2, "0.90", "3.50", 0, "Pz", "Caffetteria", -1, ""},
    {"8001234000011", "Acqua minerale 50cl", 2, "0.18", "1.20", 120, "Pz", "Bibite", 3, "BA-1050"},
    {"8001234000028", "Aranciata 33cl", 2, "0.45", "2.50", 48, "Pz", "Bibite", 3, "BA-2033"},
    {"8001234000035", "Birra in bottiglia 33cl", 3, "0.85", "4.00", 72, "Pz", "Alcolici", 3, "BA-4133"},
    {"8001234000042", "Spritz", 3, "1.60", "6.00", 0, "Pz", "Alcolici", -1, ""},
    {"8001234000059", "Amaro della casa", 3, "0.70", "3.50", 0, "Pz", "Alcolici", 3, "BA-7070"},
    {"8002345000013", "Tagliatelle all'uovo fresche 500 g", 4, "2.10", "4.80", 25, "Pz", "Pasta fresca", 1, "PF-T500"},
    {"8002345000020", "Tortellini fatti a mano 500 g", 4, "6.50", "13.50", 18, "Pz", "Pasta fresca", 1, "PF-R500"},
    {"8002345000037", "Parmigiano Reggiano 24 mesi 300 g", 4, "5.20", "8.90", 30, "Pz", "Formaggi", 0, "LVE-P24"},
    {"8002345000044", "Olio extravergine d'oliva 1 l", 4, "7.50", "12.90", 20, "Pz", "Dispensa", 4, "DII-0101"},
    {"8002345000051", "Aceto balsamico di Modena IGP 250 ml", 4, "4.10", "8.50", 15, "Pz", "Dispensa", 4, "DII-0250"},
    {"8002345000068", "Pane comune", 4, "1.20", "3.20", 10, "KG", "Panetteria", 5, "FSS-001"},
    {"8002345000075", "Mortadella Bologna IGP", 5, "9.80", "18.00", 4.5, "KG", "Gastronomia", 2, "SE-MB01"},
    {"8002345000082", "Lasagne pronte porzione", 5, "2.40", "6.50", 12, "Pz", "Gastronomia", -1, ""},
    {"8002345000099", "Ragù della casa 400 g", 5, "2.90", "7.50", 14, "Pz", "Gastronomia", -1, ""},
    {"8003456000015", "Grembiule Trattoria", 6, "6.00", "15.00", 8, "Pz", "Regali", 6, "SR-G12"},
    {"8003456000022", "Confezione regalo bottega", 6, "14.00", "29.90", 6, "Pz", "Regali", 4, "DII-9001"},
};

// The hotel's services: sold and charged to rooms, nothing of them in stock. "Pernottamento" is the
// room night the daily charge posts (at the booking's price).
struct Service {
    const char* code;
    const char* descrizione;
    int reparto;
    const char* prezzo;
};
// reparto 7 and 8 are codes of kDepartments. These rows share the Prodotti table with the goods,
// and "HTL0001" and the following codes stand where a barcode would.
const Service kServices[] = {
    {"HTL0001", "Pernottamento", 7, "0"}, {"HTL0002", "Colazione in camera", 7, "8.00"},
    {"HTL0003", "Lavanderia", 8, "6.00"}, {"HTL0004", "Parcheggio", 8, "10.00"},
};

// firstTable and lastTable are both included, so 1 to 12 makes twelve tables. The ranges of two
// rooms must not overlap, because the number alone becomes the table's number, code and label.
struct Room {
    int cod;
    const char* nome;
    int firstTable, lastTable;
};
const Room kRooms[] = {{1, "Sala Interna", 1, 12}, {2, "Veranda", 21, 28}};

// The table name is put into the statement as text because SQL can't bind a name as a parameter;
// pass only fixed names, as the callers here do. An attached database's prefix works as well, as
// in "sto.ProdottiFornitori".
bool isEmpty(platform::UnitOfWork& db, const char* table) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt() == 0;
}

// Each table is tested on its own, so a site that already has dishes but no rooms keeps its dishes
// and gets the rooms. All inserts share one unit of work, and an exception on the way skips the
// commit at the end.
void fillRestaurant() {
    platform::UnitOfWork uow(dbZorid);
    if (isEmpty(uow, "TipoPiatto"))
        for (const Category& c : kCategories)
            uow.exec("INSERT INTO TipoPiatto (Genere, Ordinale, PathIcon, NomeFileIcona, CodArea2) VALUES (?, ?, '', '', '')",
                         {QString::fromUtf8(c.genere), c.ordinale});
    if (isEmpty(uow, "AreeProduzione"))
        for (const Centre& c : kCentres)
            uow.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, COM, Attiva, NameHd, VirtualCom, Ponte, SalaOperativa) "
                         "VALUES (?, ?, ?, 1, 'TM', ?, 0, '')",
                         {QString::fromUtf8(c.name), QString::fromUtf8(c.name), QString::fromUtf8(c.port),
                          QString::fromUtf8(c.port)});
    if (isEmpty(uow, "TabellaPiatti")) {
        // Codes are given in list order and stored as text, "1" to "41". Inserting a dish in the
        // middle of kDishes would renumber those after it in the next site created.
        int code = 1;
        // A fixed date, not today's, so demo sites created on different days hold the same dish
        // rows.
        const QDateTime introduced(QDate(2024, 3, 1), QTime(0, 0));
        for (const Dish& d : kDishes)
            uow.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, nomeitaliano, NomeEstero, CostoMenu, CostoReale, "
                         "TipoPiatto, Data_Introduzione, alchilo, CentroProduzione) VALUES (?, ?, ?, '', ?, ?, ?, ?, 0, ?)",
                         {QString::number(code++), QString::fromUtf8(d.abbreviato), QString::fromUtf8(d.nome), d.prezzo,
                          d.costo, QString::fromUtf8(d.categoria), introduced, QString::fromUtf8(d.centro)});
    }
    if (isEmpty(uow, "TabellaSale"))
        for (const Room& r : kRooms) uow.exec("INSERT INTO TabellaSale (CodSala, Sala) VALUES (?, ?)", {r.cod, QString::fromUtf8(r.nome)});
    // Tables in rows of four at the top left of the plan, clear of the room bar and the command
    // bar in both layouts (the 800x600 plan draws them 800 twips higher). Twips.
    if (isEmpty(uow, "TabellaTavoli"))
        for (const Room& r : kRooms)
            for (int t = r.firstTable; t <= r.lastTable; ++t) {
                // k is the table's place within its room, counted from 0, so each room's plan
                // starts again at the top left: table 21 stands where table 1 does in the other
                // room.
                const int k = t - r.firstTable;
                // The remainder gives the column and the quotient the row. Table 6 has k = 5,
                // hence left 300 + 1 * 1800 = 2100 and top 1700 + 1 * 1700 = 3400. The steps
                // exceed the table's size, leaving 300 twips between columns and 500 between rows.
                const int left = 300 + (k % 4) * 1800, top = 1700 + (k / 4) * 1700, width = 1500, height = 1200;
                // Position and size are written twice, as the current values and as the defaults,
                // so a new plan starts out equal to its default layout.
                uow.exec("INSERT INTO TabellaTavoli (NumTavolo, CodTavolo, Label, Sala, Unito, Left, Top, Lunghezza, altezza, "
                         "LeftDefault, TopDefault, LunghezzaDefault, AltezzaDefault) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)",
                         {t, QString::number(t), QString::number(t), QString::fromUtf8(r.nome), left, top, width, height, left, top,
                          width, height});
            }
    // The worker's qualification is stored as text; it repeats one of the entries that
    // TabQualifiche receives just below.
    if (isEmpty(uow, "Collaboratori"))
        uow.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome, Qualifica) VALUES (?, ?, ?, ?)", {"1", "Rossi", "Marco", "Cameriere"});
    if (isEmpty(uow, "TabQualifiche"))
        for (const char* q : {"Cameriere", "Cuoco", "Barista"}) uow.exec("INSERT INTO TabQualifiche (Descrizione) VALUES (?)", {q});
    uow.commit();
}

// Goods and services are sold from Prodotti but described for stock in Magazzino, so each gets a
// row in both, joined by the barcode or service code. The single test on Prodotti covers both
// tables: Magazzino is not looked at separately.
void fillCashDesk() {
    platform::UnitOfWork uow(DbBar);
    if (isEmpty(uow, "Reparti"))
        for (const Department& d : kDepartments)
            uow.exec("INSERT INTO Reparti (Cod, Descrizione, Iva, PrezzoPrefissato, Sconto, NoFiscale, Icon) VALUES (?, ?, ?, 0, 0, 0, '')",
                       {d.cod, QString::fromUtf8(d.descrizione), d.iva});
    if (isEmpty(uow, "Prodotti")) {
        int code = 1;
        for (const Product& p : kProducts) {
            // Prezzo1 and Prezzo2 start out equal and PrezzoAttivo is 1. The internal Cod is a
            // running number; the barcode is a separate field.
            uow.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Costo, Prezzo1, Prezzo2, PrezzoAttivo, Icona) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 1, '')",
                       {code, QString::fromLatin1(p.barcode), QString::fromUtf8(p.descrizione), p.reparto, money(p.costo),
                        money(p.prezzo), money(p.prezzo)});
            // The material code is the barcode: plain numbers are the dishes' own stock codes.
            // The stock item names its supplier as the item card stores it: by name, with the
            // supplier's own article code.
            const QString supplier = p.fornitore >= 0 ? QString::fromUtf8(kSuppliers[p.fornitore].nome) : QString();
            // Quantity and cost come from the same entry that later feeds the supplier price list,
            // so the two tables agree in a new demo site. CodMateriale repeats the barcode.
            uow.exec("INSERT INTO Magazzino (BarCode, IdMagazzino, CodMateriale, Descrizione, Quantità, Costo, UnitaMisura, "
                       "Minimo, Genere, Fornitore, CodProdottoFornitore) VALUES (?, 0, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
                       {QString::fromLatin1(p.barcode), QString::fromLatin1(p.barcode), QString::fromUtf8(p.descrizione), p.giacenza,
                        money(p.costo), QString::fromLatin1(p.unita), QString::fromUtf8(p.genere), supplier,
                        QString::fromLatin1(p.codiceFornitore)});
            ++code;
        }
        // code carries on from the goods, so the first service gets 22. Starting again at 1 would
        // give two rows of Prodotti the same Cod.
        for (const Service& sv : kServices)
            uow.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Costo, Prezzo1, Prezzo2, PrezzoAttivo, Icona) "
                     "VALUES (?, ?, ?, ?, 0, ?, ?, 1, '')",
                     {code++, QString::fromLatin1(sv.code), QString::fromUtf8(sv.descrizione), sv.reparto, money(sv.prezzo), money(sv.prezzo)});
        // The article row the product list reads a product's department and VAT with; nothing is
        // ever in stock.
        for (const Service& sv : kServices)
            uow.exec("INSERT INTO Magazzino (BarCode, IdMagazzino, CodMateriale, Descrizione, Quantità, Costo, UnitaMisura, Minimo, Genere) "
                     "VALUES (?, 0, ?, ?, 0, 0, 'Pz', 0, 'Servizi')",
                     {QString::fromLatin1(sv.code), QString::fromLatin1(sv.code), QString::fromUtf8(sv.descrizione)});
    }
    // The operator's password goes through storePassword, and its result is what the PasswordHash
    // column receives. The code and password are the named demo constants, not literals repeated
    // here.
    if (isEmpty(uow, "Turni"))
        uow.exec("INSERT INTO Turni (codice, Nome, PasswordHash) VALUES (?, ?, ?)",
                   {kDemoOperatorCode, "Marco Rossi", storePassword(QString::fromLatin1(kDemoOperatorPassword))});
    uow.commit();
}

// Fills the company's own details, a few customers and the payment methods, each only when its
// table is empty. The company's postcode and town stay together in one column, while customers
// have a column for each.
void fillCompany() {
    platform::UnitOfWork uow(DbPuntoCassa);
    if (isEmpty(uow, "InformazioniUtente"))
        uow.exec("INSERT INTO InformazioniUtente (NomeTitolare, RagioneSociale, Indirizzo, Città, PartitaIVA, "
                          "CodiceFiscale, Telefono, FAX, IndirizzoMail, NumeroREA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {"Ornella Bassi", "Trattoria da Ornella s.n.c.", "Via del Pratello 41", "40122 Bologna (BO)",
                           "03187650378", "03187650378", "051 644 2217", "051 644 2218", "info@trattoriadaornella.example",
                           "BO-498812"});
    if (isEmpty(uow, "Clienti")) {
        // The six columns are read by position in the insert below: name, address, town, postcode,
        // telephone, VAT number. Town comes before postcode, the reverse of the text in
        // kSuppliers.
        const char* const rows[][6] = {
            {"Studio Associato Ferri", "Via Saragozza 18", "Bologna", "40123", "051 331 0042", "02211340371"},
            {"Circolo Culturale Il Pratello", "Via del Pratello 90", "Bologna", "40122", "051 552 1909", "91200560372"},
            {"Hotel Due Torri", "Via Rizzoli 7", "Bologna", "40125", "051 223 8812", "01899770375"},
        };
        for (const auto& r : rows)
            uow.exec("INSERT INTO Clienti (Ragione_Sociale, Indirizzo, Citta, Cap, Telefono, P_IVA) VALUES (?, ?, ?, ?, ?, ?)",
                              {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]),
                               QString::fromUtf8(r[3]), QString::fromUtf8(r[4]), QString::fromUtf8(r[5])});
    }
    // fillSuppliers stores a supplier's payment method as the text "Bonifico bancario", so that
    // entry must keep this spelling.
    if (isEmpty(uow, "Modi_Pagamento")) {
        int code = 1;
        for (const char* m : {"Bonifico bancario", "Contanti", "Ricevuta bancaria"})
            uow.exec("INSERT INTO Modi_Pagamento (Codice, Descrizione) VALUES (?, ?)", {code++, QString::fromUtf8(m)});
    }
    uow.commit();
}

// The suppliers and their first contact, as the supplier card saves them; each code taken from
// the supplier counter, so the next supplier created by hand gets the next code.
void fillSuppliers() {
    // Opens the second database under the name sto, so that a supplier, its contact and its prices
    // are written in one unit of work and committed by one call.
    platform::UnitOfWork uow(DbPuntoCassa, {{&DbStoricoCassa, QStringLiteral("sto")}});
    // With suppliers present, the price list is left alone too, since its rows need the codes
    // handed out below. Nothing has been written yet, so leaving without a commit loses nothing.
    if (!isEmpty(uow, "Fornitori")) return;
    // Holds the code given to each supplier, in the order of kSuppliers. The price list looks
    // codes up here instead of adding 1 to the position, which would be wrong if the counter did
    // not start at 1.
    std::vector<qint64> codes;
    for (const Supplier& f : kSuppliers) {
        const qint64 code = takeProgramCounter(uow, QStringLiteral("ProgFornitori"));
        codes.push_back(code);
        const QString place = QString::fromUtf8(f.citta);
        // Splits at the first blank only: "42020 San Polo d'Enza (RE)" gives the postcode "42020"
        // and the town "San Polo d'Enza (RE)", with its inner blanks kept. The town goes into
        // Fornitori, the postcode into the contact row.
        const QString postCode = place.section(u' ', 0, 0), town = place.section(u' ', 1);
        uow.exec("INSERT INTO Fornitori (Codice, Descrizione, Indirizzo, Citta, Telefono, varie, Cod_Fisc, P_IVA, Descrizione2, Indirizzo2, "
                 "Cap2, Città2, FAX, GgConsegna, GgCopertura, Preferiti) VALUES (?, ?, ?, ?, ?, '', '', ?, '', '', '', '', '', ?, 0, 0)",
                 {code, QString::fromUtf8(f.nome), QString::fromUtf8(f.indirizzo), town, QString::fromLatin1(f.telefono),
                  QString::fromLatin1(f.partitaIva), f.giorniConsegna});
        uow.exec("INSERT INTO sto.IdentificativoFornitore (CodFornitore, NomeReferente, Cellulare, Mail, SitoInternet, Cap, ModPagamento) "
                 "VALUES (?, ?, '', ?, '', ?, ?)",
                 {code, QString::fromUtf8(f.referente), QString::fromLatin1(f.mail), postCode, "Bonifico bancario"});
    }
    // Each bought article's supplier price list, as the goods that came in before left it: the
    // order windows take an article's supplier and purchase price from here.
    if (isEmpty(uow, "sto.ProdottiFornitori")) {
        // Numbers only the rows written: id++ runs after the test on fornitore, so the articles
        // made in the house leave no gaps in IdProdFor.
        int id = 1;
        for (const Product& p : kProducts)
            if (p.fornitore >= 0)
                uow.exec("INSERT INTO sto.ProdottiFornitori (IdProdFor, BarCode, CodFornitore, PrezzoAcquisto, um, Giacenza, CodProdFor) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?)",
                         {id++, QString::fromLatin1(p.barcode), codes[size_t(p.fornitore)], money(p.costo), QString::fromLatin1(p.unita),
                          p.giacenza, QString::fromLatin1(p.codiceFornitore)});
    }
    uow.commit();
}

// The delivery notes' causals and transport modes, the ones the document editor proposes.
void fillDocumentTables() {
    // Two databases are filled one after the other, each with its own commit. An error while
    // filling the operation types therefore comes after the causals, VAT rates and transport modes
    // have been committed.
    platform::UnitOfWork uow(DbStoricoCassa);
    if (isEmpty(uow, "TabCausaliBolle")) {
        // The two flags are stored as 1 or 0. "Omaggio" has detrai set and fattura clear: a gift
        // leaves the stock but asks for no invoice.
        const struct {
            const char* descrizione;
            bool detrai, fattura;
        } causals[] = {{"Vendita", true, true}, {"Conto Visione", true, true}, {"RESO-RIPARAZIONE", true, true}, {"Omaggio", true, false}};
        int id = 1;
        for (const auto& c : causals)
            uow.exec("INSERT INTO TabCausaliBolle (IdCausaliBolla, Descrizione, DetraiMagazzino, RichiestaFattura) VALUES (?, ?, ?, ?)",
                     {id++, QString::fromUtf8(c.descrizione), c.detrai ? 1 : 0, c.fattura ? 1 : 0});
    }
    // The Italian VAT rates, each on its department of the fiscal printer; 0 is the exempt rate.
    // The descriptions are the rates themselves: documents print them in either language.
    if (isEmpty(uow, "TabellaCodiciIva")) {
        int id = 1;
        for (int aliquota : {22, 10, 5, 4, 0}) {
            // id is both the key and the printer department, so the order of the rates decides the
            // department: 22 gets 1, 10 gets 2, and 0 gets 5. It is raised afterwards because id++
            // inside the braces, evaluated from left to right, would make the two differ.
            uow.exec("INSERT INTO TabellaCodiciIva (IDCodiceIva, AliquotaIVA, RepartoMisuratore, Descrizione) VALUES (?, ?, ?, ?)",
                     {id, aliquota, id, QString::number(aliquota) + u'%'});
            ++id;
        }
    }
    if (isEmpty(uow, "TabModi_Trasporto")) {
        int id = 1;
        for (const char* t : {"Mittente", "Destinatario", "Vettore"})
            uow.exec("INSERT INTO TabModi_Trasporto (IdTrasporto, TipoTrasporto) VALUES (?, ?)", {id++, QString::fromUtf8(t)});
    }
    // The cash book's reasons and the goods receipt's causals, the ones their windows propose.
    if (isEmpty(uow, "TabCausaliPN")) {
        int id = 1;
        for (const char* c : {"Incasso giornaliero", "Acquisto merce", "Affitto", "Utenze", "Stipendi", "Versamento in banca"})
            uow.exec("INSERT INTO TabCausaliPN (IdCausaliPN, Descrizione) VALUES (?, ?)", {id++, QString::fromUtf8(c)});
    }
    if (isEmpty(uow, "TabCausaliCarico")) {
        // Here incrementa is set for all three causals, as goods come in each time; only a
        // purchase asks for an invoice.
        const struct {
            const char* descrizione;
            bool incrementa, fattura;
        } causals[] = {{"Acquisto", true, true}, {"Reso da cliente", true, false}, {"Omaggio fornitore", true, false}};
        int id = 1;
        for (const auto& c : causals)
            uow.exec("INSERT INTO TabCausaliCarico (IdCausaliCarico, Descrizione, IncrementaMagazzino, RichiestaFattura) VALUES (?, ?, ?, ?)",
                     {id++, QString::fromUtf8(c.descrizione), c.incrementa ? 1 : 0, c.fattura ? 1 : 0});
    }
    uow.commit();
    // The cash book's operation types; "*" is the sign the program gives the types it adds itself.
    platform::UnitOfWork cash(DbPuntoCassa);
    if (isEmpty(cash, "Tipo_OperazionePN")) {
        int code = 1;
        for (const char* t : {"Incasso", "Pagamento", "Versamento", "Prelievo"})
            cash.exec("INSERT INTO Tipo_OperazionePN (Codice, Descrizione, Segno) VALUES (?, ?, ?)", {code++, QString::fromUtf8(t), QStringLiteral("*")});
    }
    cash.commit();
}

// The list lives inside the function, so it is built at the first call. A step can thus be
// registered even from another source's static initialiser, whatever order those run in.
std::vector<DemoSiteStep>& demoSiteSteps() {
    static std::vector<DemoSiteStep> steps;
    return steps;
}

// An existing target is kept, whatever its content, so a file changed at the site survives another
// run. A failed copy throws and ends fillDemoSite at that point.
void copyResource(const QString& resource, const QString& target) {
    if (QFileInfo::exists(target)) return;
    if (!QFile::copy(resource, target)) throw AppError(ErrNo::FileNotFound, "Cannot write " + target);
    // Qt gives a file copied out of the resources read-only permissions; without this the station
    // could not change its own copy.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace

// Steps run in the order they were added, and one added twice runs twice. Register before
// fillDemoSite is called, since it goes through the list only once.
void addDemoSiteStep(DemoSiteStep step) { demoSiteSteps().push_back(step); }

// The tables come first, so registered steps can build on the filled databases. Paths are put
// together with backslashes and go through platform::localPath before a file is touched.
void fillDemoSite(const QString& home) {
    fillRestaurant();
    fillCashDesk();
    fillCompany();
    fillSuppliers();
    fillDocumentTables();
    for (DemoSiteStep step : demoSiteSteps()) step(home);
    copyResource(":/data/demo/ListaTraduzioni.csv", platform::localPath(home + "\\DataBase\\ListaTraduzioni.csv"));
    // the product label the till prints through the label designer
    copyResource(":/data/demo/LabelBarCode.Nvl", platform::localPath(home + "\\DataBase\\LabelBarCode.Nvl"));
    // Free amounts at the till are sold under the restaurant's department.
    const QString setUp = platform::localPath(home + "\\SetUp.ini");
    // A missing key, an empty value, text that is no number and a plain 0 all convert to 0 and
    // count as not set; the setting then becomes 1, the first department's code.
    if (platform::ini::read(setUp, "Config", "CodRepartoManualeDefault", QString()).toInt() == 0)
        platform::ini::write(setUp, "Config", "CodRepartoManualeDefault", QString::number(kDepartments[0].cod));
    // The lists' and the till keys' fonts, as the station uses them when it holds none.
    for (const char* section : {"FontLista", "FontProdotti"})
        for (auto [key, value] : {std::pair{"Font", "Verdana"}, std::pair{"Grandezza", "10"}, std::pair{"Grassetto", "Falso"},
                                  std::pair{"Corsivo", "Falso"}})
            if (platform::ini::read(setUp, section, key, QString()).isEmpty()) platform::ini::write(setUp, section, key, value);
    // The order-terminal program prints the demo's kitchen tickets as PDF files into Comande.
    const QString tickets = platform::localPath(home + "\\Comande");
    // mkpath also succeeds when the folder is already there, so a second run passes.
    QDir().mkpath(tickets);
    // The demo's paper is plain: invoices and receipts print the company's lines at their head.
    for (const char* key : {"IntestazioneFattura", "IntestazioneRicevuta"}) {
        // key is the section name, and "Intestazione" has twelve letters, so mid(12) leaves the
        // document's name: "IntestazioneFattura" gives the flag "StampaIntestazioneFattura". A
        // section with another beginning would be cut in the wrong place.
        const QString flag = QStringLiteral("StampaIntestazione") + QString::fromLatin1(key).mid(12);
        if (platform::ini::read(setUp, key, flag, QString()).isEmpty()) platform::ini::write(setUp, key, flag, "Vero");
    }
    const QString morvik = platform::localPath(home + "\\MorvikST.ini");
    for (const Centre& c : kCentres) {
        // Drops the "COM:" prefix: "COM:1" becomes "1" and the key "Porta1". The four centres thus
        // get Porta1 to Porta4, all pointing at the same ticket folder, and a port that already
        // has a printer keeps it.
        const QString port = QString::fromUtf8(c.port).mid(4);
        if (platform::ini::read(morvik, "Stampanti", "Porta" + port, QString()).isEmpty())
            platform::ini::write(morvik, "Stampanti", "Porta" + port, "PDF:" + tickets);
    }
}
