#pragma once
// The in-memory department tables: cash-desk departments (Reparti), VAT rates with the fiscal
// device's department of each rate (TabellaCodiciIva) and dish categories (TipoPiatto), loaded
// together by CaricaRepartRAM. They are read-only copies: every edit goes to the database and is
// followed by a new load.
//
// Layout: RepartiRam and AliquoteRam hold their rows in elements 0..N-1 with a blank spare at N
// (upper bound N); GeneriRam holds them in 1..N with elements 0 and N+1 blank.
#include <QString>
#include <vector>

struct RecordRepartoRam {
    qint16 Cod = 0;
    QString Descrizione;         // for code 0 the keyword "Sconto"
    double PrezzoPrefissato = 0;
    double Sconto = 0;
    qint16 Iva = 0;
    QString Icon;                // file name in the program folder's Icone
    bool NoFiscale = false;
    bool PerVarianti = false;    // Sconto is exactly 1
    bool OreLavorate = false;    // SetUp.ini [RepartoOreLavorate] NomeReparto<Cod> equals the name
    double TotaleRiconciliazione1 = 0, TotaleRiconciliazione2 = 0, TotaleRiconciliazione3 = 0,
           TotaleRiconciliazione4 = 0, TotaleRiconciliazione5 = 0, TotaleRiconciliazione6 = 0;
    bool DaVisualizzare = false;
};

struct RecordAliquotaRam {
    qint16 RepartoMisuratore = 0;
    qint16 AliquotaIVA = 0;
    QString Descrizione;
    double TotaleIva = 0;
};

struct RecordGenereRam {
    QString Genere;
    QString PercorsoIcona;  // PathIcon\NomeFileIcona; empty when PathIcon is blank
};

std::vector<RecordRepartoRam>& RepartiRam();
std::vector<RecordAliquotaRam>& AliquoteRam();
std::vector<RecordGenereRam>& GeneriRam();
void resetDepartmentTables();  // before the first load (tests)

void CaricaRepartRAM();

// Index of the department with that code, 0 when none (also the index of the first department).
int CercaCodRepartoRam(qint16 codice);
// Index of the department with that name (upper-cased both sides, no trimming), 0 when none.
int CercaNomeRepartoRam(const QString& nome);
// Name of the department whose code the text holds; empty for a text that is no number.
QString CercaNomeReparto(const QString& codice);
// Code of the department with that name (line breaks of key captions read as blanks), 0 when none.
qint16 CercaCodiceReparto(const QString& nome);

// The department every line of a restaurant receipt is booked under, whatever the dish: the first
// row the loader read (element 0); nothing when the table has none.
const RecordRepartoRam* restaurantLineDepartment();
// The VAT rate of the restaurant's dishes: that department's rate, on every document, report and
// station of the site whatever its language; the site's food rate (10 %, 16 % on a site made in
// another language) while the site has no such department.
qint16 restaurantVatRate();

// The fiscal device's department of a VAT rate, from AliquoteRam; nothing when no rate matches.
bool repartoMisuratoreOf(qint32 aliquota, qint32* reparto);
