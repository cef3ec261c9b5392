/*
 * Loads the station's appearance and cash-desk settings from its ini files into two process-wide
 * structures. Most of the work is a table of rules, each giving a file, section, key, default, way
 * of reading, repair and setter, which settings::applyAll carries out. Settings that need more
 * than one rule can express are settled by small functions, either from a setter or as separate
 * steps after the table. The room restrictions form a second table, applied last on cleared flags.
 * The station's folder, working mode and language must be known before loading, because defaults
 * and the background picture depend on them.
 */
#include "core/settings/interfacesettings.h"
#include "core/settings/receiptlimit.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "core/settings/siteregion.h"

using settings::File;
using settings::Kind;
using settings::Repair;
using settings::Rule;

// Makes a setter for one field. The lambda captures nothing: the field expression, such as
// I().LevelQ, is evaluated when the setter runs, and settings::assign is chosen by the field's
// type.
#define INTO(field) [](const settings::Value& v) { settings::assign(field, v); }

namespace {

// The two names under which failures of the tables and of the single steps are reported.
const QString kObject = QStringLiteral("LEGGIIMPOSTAZCASSA");
const QString kProcedure = QStringLiteral("Leggi impost cassa");

InterfaceSettings& I() { return interfaceSettings(); }
CashDeskSettings& C() { return cashDeskSettings(); }

// Every repair of this loader goes to the station SetUp.ini.
Rule setUp(File f, const char* section, const char* key, const QString& def, Kind kind, Repair repair,
           const QString& repairValue, settings::Setter into) {
    // The last member is the file that repairs are written to, which may differ from f, the file
    // that is read.
    return {f, section, key, def, kind, repair, repairValue, std::move(into), File::StationSetUp};
}
// Without a repair a missing key just takes the default in memory, and the file stays as it is.
Rule plain(File f, const char* section, const char* key, const QString& def, Kind kind, settings::Setter into) {
    return setUp(f, section, key, def, kind, Repair::None, {}, std::move(into));
}
Rule repaired(const char* section, const char* key, const QString& value, settings::Setter into) {
    // The key is read with "?" as its default so that absence can be told from a stored text.
    // QualePrezzo, for example, has "1" as the value to put in when it is missing.
    return setUp(File::StationSetUp, section, key, "?", Kind::Text, Repair::Missing, value, std::move(into));
}
Rule colour(const char* key, const char* def, settings::Setter into) {
    return plain(File::StationSetUp, "InterfacciaUtente", key, def, Kind::Colour, std::move(into));
}
// Takes a function that returns the record, not the record itself, so the setters look it up when
// they run. They capture that pointer by value because they outlive this call.
std::vector<Rule> fontRules(const char* section, FontRecord& (*font)()) {
    const File f = File::StationSetUp;
    return {
        plain(f, section, "Font", "Verdana", Kind::Text, [font](const settings::Value& v) { font().Font = v.text; }),
        plain(f, section, "Grandezza", "10", Kind::Leading16, [font](const settings::Value& v) { settings::assign(font().Grandezza, v); }),
        plain(f, section, "Grassetto", "Falso", Kind::OffIfFalso, [font](const settings::Value& v) { font().Grassetto = v.flag; }),
        plain(f, section, "Corsivo", "Falso", Kind::OffIfFalso, [font](const settings::Value& v) { font().Corsivo = v.flag; }),
    };
}

// A background picture that names no file gives the working mode's own picture (not written).
void settleBackground() {
    // A reference to the setting itself, so the assignment at the end replaces the stored path.
    QString& path = I().PercorsoSfondoModuli;
    // An empty path is left empty; only a path to a file that does not exist is replaced.
    if (path.isEmpty() || platform::fileExists(path)) return;
    const QString mode = station().workingMode.toUpper();
    const bool italian = station().italian();
    // Used for any mode not named below. The language matters only for CASSA and ZORID_CASSA:
    // CASSA on a station that is not Italian gives "puntocassa_sfondo_eng.jpg".
    QString picture = "quorvin_sfondo.jpg";
    if (mode == "ZORID") picture = "ordalis_sfondo.jpg";
    else if (mode == "CASSA") picture = italian ? "puntocassa_sfondo.jpg" : "puntocassa_sfondo_eng.jpg";
    else if (mode == "ZORID_CASSA") picture = italian ? "Ordalis_Puntocassa_sfondo.jpg" : "Ordalis_Puntocassa_sfondo_eng.jpg";
    else if (mode == "BOOKING") picture = "Lunessa_Sfondo.jpg";
    path = station().programFolder + "\\Images\\Servizio\\" + picture;
}

// Only a missing key changes the flag.
void settleOrdinaPerNome() {
    const QString file = settings::filePath(File::StationSetUp);
    // A stored value, "Falso" included, ends the step here without touching the flag or the file.
    if (LeggiIni(file, "InterfacciaUtente", "OrdinaPerNome", "?").toUpper() != QLatin1String("?")) return;
    ScriviIni(file, "InterfacciaUtente", "OrdinaPerNome", QStringLiteral("Vero"));
    // Set in memory as well, so this run agrees with what the file now says.
    C().OrdinaPerNome = true;
}

void settleScaricoVendite() {
    const QString file = settings::filePath(File::StationSetUp);
    const QString value = LeggiIni(file, "UsoProgramma", "ScaricoVendite", "Vero");
    // An absent key reads as "Vero" and leaves the setting on. "Falso" in any letter case, or a
    // value that counts as missing, turns it off, and the next line then stores it in one
    // spelling.
    C().ScaricoVendite = !(settings::missing(value) || value.toUpper() == QLatin1String("FALSO"));
    if (!C().ScaricoVendite) ScriviIni(file, "UsoProgramma", "ScaricoVendite", QStringLiteral("Falso"));
}

// Key size by the number of keys per screen; an unlisted number takes the row of 28.
void settleProductKeys() {
    struct Size { qint16 count; double width, height; qint16 name; };
    static constexpr Size kSizes[] = {
        {18, 1450, 1420, 40}, {28, 1240, 1060, 35}, {32, 1100, 1060, 30},
        {40, 1080, 850, 30},  {50, 870, 850, 25},   {60, 870, 710, 20},
    };
    // The fallback is found by position: a row inserted before that of 28 would change it.
    const Size* size = &kSizes[1];
    for (const Size& s : kSizes)
        if (s.count == C().NumeroProdotti) size = &s;
    // The count is overwritten as well, so number and size always come from one row: 24 becomes 28
    // keys of 1240 x 1060 with names of 35, while 40 stays 40 with 1080 x 850 and 30.
    C().NumeroProdotti = size->count;
    C().LarghezzaTastoProdotto = size->width;
    C().AltezzaTastoProdotto = size->height;
    C().LunghezzaNomeProdotto = size->name;
}

// Built anew for each load, because some defaults are computed at that moment: the receipt limit
// from the site's region and the default picture from the program folder. A rule for a new setting
// needs its reading kind to suit the field that INTO assigns.
std::vector<Rule> rules() {
    const File su = File::StationSetUp;
    const File rootSetUp = File::RootSetUp;
    const File rootStFisc = File::RootStFisc;
    std::vector<Rule> r = {
        plain(su, "Palette", "Prenotazione0", "65280", Kind::Int32, INTO(I().Prenotazione[0])),
        plain(su, "Palette", "Prenotazione1", "16777215", Kind::Int32, INTO(I().Prenotazione[1])),
        plain(su, "Palette", "Prenotazione2", "16711680", Kind::Int32, INTO(I().Prenotazione[2])),
        plain(su, "Palette", "Prenotazione3", "16711680", Kind::Int32, INTO(I().Prenotazione[3])),
        plain(su, "Palette", "Prenotazione4", "255", Kind::Int32, INTO(I().Prenotazione[4])),
        plain(rootSetUp, "FrasiFinali", "Rigo1", "", Kind::Text, INTO(I().Rigo[0])),
        plain(rootSetUp, "FrasiFinali", "Rigo2", "", Kind::Text, INTO(I().Rigo[1])),
        plain(rootSetUp, "FrasiFinali", "Rigo3", "", Kind::Text, INTO(I().Rigo[2])),
        plain(rootSetUp, "FrasiFinali", "Rigo4", "", Kind::Text, INTO(I().Rigo[3])),
        plain(rootSetUp, "FrasiFinali", "Rigo5", "", Kind::Text, INTO(I().Rigo[4])),
        plain(rootSetUp, "FrasiFinali", "Rigo6", "", Kind::Text, INTO(I().Rigo[5])),
        plain(rootStFisc, "TrasmissioneDati", "LevelQ", "", Kind::Text, INTO(I().LevelQ)),
        plain(rootStFisc, "TrasmissioneDati", "LevelT", "", Kind::Text, INTO(I().LevelT)),
        plain(rootStFisc, "TrasmissioneDati", "LevelR", "", Kind::Text, INTO(I().LevelR)),
        plain(rootStFisc, "TrasmissioneDati", "LevelS", "", Kind::Text, INTO(I().LevelS)),
        plain(rootStFisc, "TrasmissioneDati", "LevelZ", "", Kind::Text, INTO(I().LevelZ)),
        plain(rootStFisc, "TrasmissioneDati", "LevelU", "", Kind::Text, INTO(I().LevelU)),
        plain(rootSetUp, "Config", "ImgSfondoModuli", "", Kind::Text,
              [](const settings::Value& v) {
                  // The path is stored first because settleBackground() reads it from the
                  // settings, not from the value passed here.
                  I().PercorsoSfondoModuli = v.text;
                  settleBackground();
              }),
        plain(su, "TastieraVirtuale", "Attiva", "Vero", Kind::OnIfVero, INTO(I().TastieraVirtualeAttiva)),
        plain(su, "Config", "DrvSalvaDati", "f:", Kind::Text, INTO(I().DrvSalvaDati)),
        colour("ListBackColor1", "15400959", INTO(I().ListBackColor1)),
        colour("ListBackColor2", "13828095", INTO(I().ListBackColor2)),
        colour("ListBackColor3", "12910591", INTO(I().ListBackColor3)),
        colour("ListBackColor4", "12910591", INTO(I().ListBackColor4)),
        colour("ListBackColor5", "12910591", INTO(I().ListBackColor5)),
        colour("ListForeColor1", "7733505", INTO(I().ListForeColor1)),
        colour("ListForeColor2", "7733505", INTO(I().ListForeColor2)),
        colour("ListForeColor3", "7733505", INTO(I().ListForeColor3)),
        colour("ListTitleColor1", "9830657", INTO(I().ListTitleColor1)),
        colour("ListTitleColor2", "9830657", INTO(I().ListTitleColor2)),
        colour("Sfondo1", "15724527", INTO(I().Sfondo1)),
        colour("Sfondo2", "14671839", INTO(I().Sfondo2)),
        plain(su, "Config", "ScontiSuFascieOrarie", "?", Kind::Text, INTO(C().ScontiSuFascieOrarie)),
        repaired("Config", "QualePrezzo", "1", INTO(C().QualePrezzo)),
        plain(su, "Config", "SCONTO_PERCENTUALE", "Falso", Kind::OnIfVero, INTO(C().SCONTO_PERCENTUALE)),
        plain(su, "Config", "ValScontoConv", "?", Kind::Text, INTO(C().ValScontoConv)),
        plain(su, "Config", "DetraiMagaz", "Vero", Kind::Text, INTO(C().DetraiMagaz)),
        plain(su, "Config", "LimiteScontrino", siteItalian() ? "150" : "10000", Kind::Text, INTO(C().LimiteScontrino)),
        setUp(su, "Config", "CodRepartoManualeDefault", "?", Kind::Int16, Repair::Missing, "0", INTO(C().CodRepartoManualeDefault)),
        plain(su, "Config", "ImgDefault", station().programFolder + "\\Images\\Servizio\\puntocassa.gif", Kind::Text, INTO(C().ImgDefault)),
        plain(su, "InterfacciaUtente", "Colore", "&H8000000F", Kind::Int32, INTO(C().Colore)),
        repaired("InterfacciaUtente", "COLORE_PRODOTTI", "Nessuno", INTO(C().COLORE_PRODOTTI)),
        plain(su, "ChiudiScontrino", "ConSubTot", "Falso", Kind::OffIfFalso, INTO(C().ConSubTot)),
        plain(su, "UsoProgramma", "TipoProgramma", "BAR", Kind::Text, INTO(C().TipoProgramma)),
        plain(File::StationStFisc, "Postazione", "QuantiPC", "3", Kind::Text, INTO(C().QuantiPC)),
        plain(su, "UsoProgramma", "ContiMultipli", "Falso", Kind::VeroFalsoText, INTO(C().ContiMultipli)),
        plain(su, "UsoProgramma", "PrezziMultipli", "Falso", Kind::VeroFalsoText, INTO(C().PrezziMultipli)),
        plain(su, "UsoProgramma", "TaglieColori", "Falso", Kind::OffIfFalso, INTO(C().TaglieColori)),
        plain(su, "UsoProgramma", "CompattaProdotti", "Falso", Kind::Text, INTO(C().CompattaProdotti)),
        setUp(su, "UsoProgramma", "RepartiUniciIVA", "Falso", Kind::VeroFalsoText, Repair::Always, {}, INTO(C().RepartiUniciIVA)),
        repaired("FontScontrino", "FontNome", "Verdana", INTO(C().FontScontrino.FontNome)),
        repaired("FontScontrino", "FontSize", "12", INTO(C().FontScontrino.FontSize)),
        repaired("FontScontrino", "Bold", "Falso", INTO(C().FontScontrino.Bold)),
        repaired("FontScontrino", "Corsivo", "Falso", INTO(C().FontScontrino.Corsivo)),
        setUp(su, "SchermoProdotti", "NumeroProdotti", "0", Kind::Leading16, Repair::Zero, "18",
              [](const settings::Value& v) {
                  // The count has to be stored before the key sizes are chosen from it. A count of
                  // 0 is repaired with 18, which has its own row, and so differs from an unlisted
                  // count, which takes 28.
                  settings::assign(C().NumeroProdotti, v);
                  settleProductKeys();
              }),
        repaired("SchermoProdotti", "VediPrezzo", "Vero", INTO(C().VediPrezzo)),
        plain(su, "UsoProgramma", "SfondoPulsante", "Vero", Kind::OffIfFalso, INTO(I().SfondoPulsante)),
        repaired("UsoProgramma", "Grafica", "Vero", INTO(I().Grafica)),
    };
    // Both fonts use the same four keys, told apart by section. The lambda captures nothing, which
    // is what lets it convert to the plain function pointer that fontRules takes.
    for (auto& rule : fontRules("FontProdotti", [] () -> FontRecord& { return I().FontProdotti; })) r.push_back(rule);
    for (auto& rule : fontRules("FontLista", [] () -> FontRecord& { return I().FontLista; })) r.push_back(rule);
    r.push_back(plain(su, "MessaggioSottoScorta", "Attivo", "VERO", Kind::Text, INTO(C().MessaggioSottoScortaAttivo)));
    return r;
}

// Kept apart from rules() so that the loader can clear the flags just before these are applied.
// None of them carries a repair, so they do not write to the root file.
std::vector<Rule> restrictionRules() {
    const File f = File::RootStFisc;
    const Kind k = Kind::RoomRestriction;
    return {
        plain(f, "SlaveSala", "AOT", "Falso", k, INTO(I().barCancelAllOrders)),
        plain(f, "SlaveSala", "EliminaPortata", "Vero", k, INTO(I().barDeleteCourse)),
        plain(f, "VariantiPCSala", "Attive", "Vero", k, INTO(I().barVariants)),
        plain(f, "SlaveSala", "VariaPrezzo", "Vero", k, INTO(I().barPriceChange)),
        plain(f, "SlaveSala", "DisattivaStampe", "Vero", k, INTO(I().barPrintingOff)),
    };
}

}  // namespace

// No value means that there is no limit to check. The text is converted at each call, so a changed
// setting counts at once: "150" gives an amount of 150, a blank text gives no limit.
std::optional<platform::Currency> receiptLimit() {
    const QString limit = cashDeskSettings().LimiteScontrino;
    if (limit.trimmed().isEmpty()) return std::nullopt;
    try {
        return platform::Currency::fromDouble(leadingNumber(limit));
    } catch (const AppError&) {
        return std::nullopt;  // beyond any amount money holds: no receipt reaches it
    }
}

// The numbers run against the order in which the settings are listed: 1 is LevelU and 6 is LevelQ.
// Any other number gives an empty text.
QString InterfaceSettings::functionPassword(int n) const {
    switch (n) {
    case 1: return LevelU;
    case 2: return LevelZ;
    case 3: return LevelS;
    case 4: return LevelR;
    case 5: return LevelT;
    case 6: return LevelQ;
    default: return {};
    }
}

// Created at the first call and never replaced, only assigned to, so references to it stay valid
// across a reset or a reload.
InterfaceSettings& interfaceSettings() {
    static InterfaceSettings s;
    return s;
}

// Gives a separate value, so a caller has to ask again after the settings are reloaded.
ListFont stationListFont() {
    const FontRecord& f = interfaceSettings().FontLista;
    return {f.Font, f.Grandezza, f.Grassetto, f.Corsivo};
}

CashDeskSettings& cashDeskSettings() {
    static CashDeskSettings s;
    return s;
}

// Puts both structures back to the defaults their types declare; nothing is read from or written
// to the files.
void resetInterfaceSettings() {
    interfaceSettings() = InterfaceSettings{};
    cashDeskSettings() = CashDeskSettings{};
}

// Can be called again to reload. Each step is guarded separately, so a failure in one is logged
// and the following ones still run.
void LEGGIIMPOSTAZCASSA() {
    const platform::ini::ReadScope onceEach;  // each settings file is read once
    const auto step = [](const std::function<void()>& f) { runStep(kObject, kProcedure, f); };
    settings::applyAll(rules(), kObject, kProcedure);
    step(settleOrdinaPerNome);
    step(settleScaricoVendite);
    // Every load starts with nothing barred, so a restriction from an earlier load cannot remain
    // if its rule does not set the flag this time.
    I().barCancelAllOrders = I().barDeleteCourse = I().barVariants = I().barPriceChange = I().barPrintingOff = false;
    settings::applyAll(restrictionRules(), kObject, kProcedure);
}

namespace {
// Initialising this constant registers the reset at start-up, so that a reset of the program's
// state covers these settings too.
[[maybe_unused]] const bool resetRegistered = registerStateReset(&resetInterfaceSettings);
}  // namespace
