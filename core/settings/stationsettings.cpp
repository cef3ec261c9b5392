/*
 * Fills the structures behind stationSettings() and fiscalDevice() from the INI files, mostly
 * through tables whose rows name a key, the way its text is read and the repair it may need.
 * leggivariabilistfisc fixes the order: the tables that write nothing come first, then the station
 * file is created if absent, then come the steps and rows that may write into it.
 * fiscalSettingsProblem stands apart: it examines the station file directly and returns a reason
 * as text, without touching the structures. setupSwitchOn passes its question to an installed
 * reader and answers false until there is one.
 */
#include "core/settings/stationsettings.h"
#include "core/settings/fiscalsettingscheck.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "platform/inicheck.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/textfile.h"

using settings::File;
using settings::Kind;
using settings::Repair;
using settings::Rule;

// Makes a setter without captures. The field expression is evaluated when the rule is applied and
// not when the table is built, so S() and F() are called at that moment.
#define INTO(field) [](const settings::Value& v) { settings::assign(field, v); }

namespace {

const QString kObject = QStringLiteral("ModuloRISTORANTE");
const QString kProcedure = QStringLiteral("leggivariabilistfisc");

StationSettings& S() { return stationSettings(); }
FiscalDeviceSettings& F() { return fiscalDevice(); }

// Runs a hand-written step under the same object and procedure names that the rule tables pass to
// applyAll.
void guarded(const std::function<void()>& step) { runStep(kObject, kProcedure, step); }

QString read(File f, const QString& section, const QString& key, const QString& def) {
    return LeggiIni(settings::filePath(f), section, key, def);
}
void write(File f, const QString& section, const QString& key, const QString& value) {
    ScriviIni(settings::filePath(f), section, key, value);
}

// Keys read before the station file is made sure of (steps 1, 2 and 4).
std::vector<Rule> firstRules() {
    // A row gives the file, section, key, default text, reading kind, repair condition, repair
    // text and setter, in that order. A ninth entry, used by the table colours in mainRules, names
    // another file for the repair to be written to. All rows here have Repair::None, so this table
    // can run before the station file exists.
    return {
        {File::StationSetUp, "Taskbar", "Visibile", "Vero", Kind::OnIfVero, Repair::None, {}, INTO(S().NascondiTaskbar)},
        {File::StationStFisc, "DatiStampa", "BancoStampaCentri", "Falso", Kind::OnUnlessFalso, Repair::None, {}, INTO(S().BancoStampaCentri)},
        {File::RootSetUp, "Booking", "PrezzoPax", "Falso", Kind::OnUnlessFalso, Repair::None, {}, INTO(S().PrezzoPax)},
        {File::RootSetUp, "Booking", "FatturaAgenzia", "Falso", Kind::OnUnlessFalso, Repair::None, {}, INTO(S().FatturaAgenzia)},
        {File::RootSetUp, "Booking", "AddebitoAutomatico", "Falso", Kind::OnUnlessFalso, Repair::None, {}, INTO(S().AddebitoAutomatico)},
    };
}

// No row here writes to a file: the only repair is MissingNoWrite, which gives
// FraseEccezioneRicFat its text in memory. InserisciCoperto is read here as a switch into
// ChiediCoperti and again in mainRules as text into another field, so a change to that key
// concerns both tables.
std::vector<Rule> displayRules() {
    return {
        {File::RootStFisc, "Postazione", "InserisciCoperto", "Vero", Kind::OffIfFalso, Repair::None, {}, INTO(S().ChiediCoperti)},
        {File::StationStFisc, "FontProdRist", "Font", "Verdana", Kind::Text, Repair::None, {}, INTO(S().FontProdRist.Font)},
        {File::StationStFisc, "FontProdRist", "Grandezza", "10", Kind::Int16, Repair::None, {}, INTO(S().FontProdRist.Grandezza)},
        {File::StationStFisc, "FontProdRist", "Grassetto", "Falso", Kind::OnUnlessFalso, Repair::None, {}, INTO(S().FontProdRist.Grassetto)},
        {File::StationStFisc, "FontProdRist", "Corsivo", "Falso", Kind::OnUnlessFalso, Repair::None, {}, INTO(S().FontProdRist.Corsivo)},
        {File::RootStFisc, "MarginiLogo", "Left", "1", Kind::Single, Repair::None, {}, INTO(S().MarginiLogo.Left)},
        {File::RootStFisc, "MarginiLogo", "Top", "32", Kind::Single, Repair::None, {}, INTO(S().MarginiLogo.Top)},
        {File::RootStFisc, "MarginiLogo", "Width", "7", Kind::Single, Repair::None, {}, INTO(S().MarginiLogo.Width)},
        {File::RootStFisc, "MarginiLogo", "Higth", "2", Kind::Single, Repair::None, {}, INTO(S().MarginiLogo.Higth)},
        {File::StationSetUp, "ImmagineProdottiBanco", "Visualizzazione", "Intera", Kind::Text, Repair::None, {}, INTO(S().ImmagineProdottiBanco)},
        {File::RootStFisc, "BeepPiatto", "Attivo", "Vero", Kind::OnIfVero, Repair::None, {}, INTO(S().BeepPiatto.Attivo)},
        {File::RootStFisc, "BeepPiatto", "Frequenza", "1200", Kind::Int16, Repair::None, {}, INTO(S().BeepPiatto.Frequenza)},
        {File::RootStFisc, "BeepPiatto", "Durata", "100", Kind::Int16, Repair::None, {}, INTO(S().BeepPiatto.Durata)},
        {File::RootStFisc, "SlaveSala", "CheckPostazioneRete", "Falso", Kind::OffIfFalso, Repair::None, {}, INTO(S().CheckPostazioneRete)},
        {File::StationStFisc, "ST", "FraseEccezioneRicFat", "?", Kind::Text, Repair::MissingNoWrite, QStringLiteral("Menù Fisso"), INTO(S().FraseEccezioneRicFat)},
        {File::StationStFisc, "IncassoSala", "Visibile", "Vero", Kind::OnIfVero, Repair::None, {}, INTO(S().IncassoSala)},
    };
}

// Steps 7, 8 and 11 to 21; a missing key is repaired as it is read.
std::vector<Rule> mainRules() {
    // The default "?" marks an absent key: without [Cassetto] DaSlip, the read gives "?" and
    // Repair::Missing puts "Vero" in its place. Rows with an empty setter load no field and are
    // there only to put the default into the file. FontComanda appears twice on purpose of that
    // split: the station rows only fill the file, with size 12, while the root rows load the
    // fields, with size 10 as default.
    const File st = File::StationStFisc;
    const File root = File::RootStFisc;
    return {
        {st, "ST", "UsoModuloFiscale", "?", Kind::Text, Repair::Missing, "Falso", INTO(F().UsoModuloFiscale)},
        {st, "ST", "RiepilogoProgressivo", "0", Kind::Leading32, Repair::Zero, "0", INTO(S().RiepilogoProgressivo)},
        {st, "RegCassa", "Presente", "Falso", Kind::OnUnlessFalso, Repair::None, {}, INTO(F().RegCassaPresente)},
        {root, "Postazione", "UnioneTavoli", "?", Kind::Text, Repair::Missing, "Falso", INTO(S().UnioneTavoli)},
        {st, "Postazione", "UnitaRemovibile", "?", Kind::Text, Repair::Missing, "c:",
         [](const settings::Value& v) {
             // The value goes to two places, as the backup code reads the drive from StationState.
             // PathProgramma also sets UnitaBackup through VerificaUnitaRemovibile, so whichever
             // runs later decides it.
             S().UnitaRemovibile = v.text;
             station().UnitaBackup = v.text;
         }},
        {st, "Postazione", "CassaConCodice", "?", Kind::Text, Repair::Missing, "Falso", INTO(S().CassaConCodice)},
        {st, "Cassetto", "DaSlip", "?", Kind::Text, Repair::Missing, "Vero", INTO(F().CassettoDaSlip)},
        {st, "Cassetto", "File", "?", Kind::Text, Repair::Missing, "Falso", INTO(F().CassettoFile)},
        // Table colours: 0 or not a number takes the default, written into the station file.
        {root, "ColoreTavolo", "Libero", "0", Kind::Int32, Repair::ZeroOrBad, "12648384", INTO(S().ColoreLibero), st},
        {root, "ColoreTavolo", "Occupato", "0", Kind::Int32, Repair::ZeroOrBad, "12632319", INTO(S().ColoreOccupato), st},
        {root, "ColoreTavolo", "Prenotato", "0", Kind::Int32, Repair::ZeroOrBad, "12648447", INTO(S().ColorePrenotato), st},
        {root, "ColoreTavolo", "Preconto", "0", Kind::Int32, Repair::ZeroOrBad, "-2147483643", INTO(S().ColorePreconto), st},
        {st, "ST", "UsoIntestazioneRicFat", "?", Kind::Text, Repair::Missing, "Falso", {}},
        {st, "ST", "RiepilogoConPw", "?", Kind::Text, Repair::Missing, "Falso", {}},
        {root, "CodificaVariantiTarvo", "StampaElenco", "Vero", Kind::ExactlyVero, Repair::None, {}, INTO(S().StampaElenco)},
        {st, "CodificaVariantiTarvo", "GrandezzaFont", "?", Kind::Text, Repair::Missing, "10", {}},
        {st, "Sincronizzazioni", "SINCRONIZZA_SALE", "?", Kind::OnIfVero, Repair::Missing, "Vero", INTO(S().Sincronizzazioni.SINCRONIZZA_SALE)},
        {st, "Sincronizzazioni", "SINCRONIZZA_TAVOLI", "?", Kind::OnIfVero, Repair::Missing, "Vero", INTO(S().Sincronizzazioni.SINCRONIZZA_TAVOLI)},
        {st, "Sincronizzazioni", "SINCRONIZZA_VARIANTI", "?", Kind::OnIfVero, Repair::Missing, "Vero", INTO(S().Sincronizzazioni.SINCRONIZZA_VARIANTI)},
        {st, "Sincronizzazioni", "SINCRONIZZA_GENERI", "?", Kind::OnIfVero, Repair::Missing, "Vero", INTO(S().Sincronizzazioni.SINCRONIZZA_GENERI)},
        {st, "Sincronizzazioni", "SINCRONIZZA_PORTATE", "?", Kind::OnIfVero, Repair::Missing, "Vero", INTO(S().Sincronizzazioni.SINCRONIZZA_PORTATE)},
        {st, "Sincronizzazioni", "SINCRONIZZA_ORDINI", "?", Kind::OnIfVero, Repair::Missing, "Vero", INTO(S().Sincronizzazioni.SINCRONIZZA_ORDINI)},
        {st, "DatiStampa", "STAMPA_E_CHIUDI", "?", Kind::OffIfFalso, Repair::Missing, "Vero", INTO(S().STAMPA_E_CHIUDI)},
        {st, "DatiStampa", "NomeAbb", "?", Kind::Text, Repair::Missing, "Falso", {}},
        {st, "DatiStampa", "StampaProgressivo", "Falso", Kind::OnIfVero, Repair::None, {}, INTO(S().StampaProgressivo)},
        {st, "FontTavoli", "Font", "?", Kind::Text, Repair::Missing, "Comics sans MS", {}},
        {st, "FontTavoli", "Grandezza", "?", Kind::Text, Repair::Missing, "10", {}},
        {st, "FontTavoli", "Grassetto", "?", Kind::Text, Repair::Missing, "Vero", {}},
        {st, "FontTavoli", "Corsivo", "?", Kind::Text, Repair::Missing, "Falso", {}},
        {st, "FontPortate", "Font", "?", Kind::Text, Repair::Missing, "Comics sans MS", {}},
        {st, "FontPortate", "Grandezza", "?", Kind::Text, Repair::Missing, "10", {}},
        {st, "FontPortate", "Grassetto", "?", Kind::Text, Repair::Missing, "Vero", {}},
        {st, "FontPortate", "Corsivo", "?", Kind::Text, Repair::Missing, "Falso", {}},
        {st, "FontPortate", "SfondoAutomatico", "Falso", Kind::OffIfFalso, Repair::None, {}, INTO(S().SfondoAutomatico)},
        {st, "FontComanda", "Font", "?", Kind::Text, Repair::Missing, "Verdana", {}},
        {st, "FontComanda", "Grandezza", "?", Kind::Text, Repair::Missing, "12", {}},
        {st, "FontComanda", "Grassetto", "?", Kind::Text, Repair::Missing, "Vero", {}},
        {st, "FontComanda", "Corsivo", "?", Kind::Text, Repair::Missing, "Falso", {}},
        {root, "Ordine", "PortataAutomatica", "Falso", Kind::Text, Repair::None, {}, INTO(S().PortataAutomatica)},
        {root, "Ordine", "NomePortataAutomatica", "-", Kind::Text, Repair::None, {}, INTO(S().NomePortataAutomatica)},
        {File::StationSetUp, "TipoMagazzino", "OrdiniRistorante", "100", Kind::Int16, Repair::None, {}, INTO(S().OrdiniRistorante)},
        // The site's copy, the one the set-up's "Chiedi sempre i coperti" writes: a room station's
        // own file never holds the switch.
        {root, "Postazione", "InserisciCoperto", "Vero", Kind::Text, Repair::None, {}, INTO(S().InserisciCoperto)},
        {root, "FontComanda", "Font", "Verdana", Kind::Text, Repair::None, {}, INTO(S().FontComanda.Font)},
        {root, "FontComanda", "Grandezza", "10", Kind::Text, Repair::None, {}, INTO(S().FontComanda.Grandezza)},
        {root, "FontComanda", "Grassetto", "False", Kind::Text, Repair::None, {}, INTO(S().FontComanda.Grassetto)},
        {root, "FontComanda", "Corsivo", "False", Kind::Text, Repair::None, {}, INTO(S().FontComanda.Corsivo)},
        {st, "Ordine", "spostato", "FALSO", Kind::OnIfVero, Repair::None, {}, INTO(S().OrdineSpostato)},
        {st, "DatiStampa", "OrdineComanda", "Vero", Kind::Text, Repair::None, {}, INTO(S().OrdineComanda)},
    };
}

// Hour and minute separated by the first ":" (or "."); a part that is not a number leaves its half.
void readAddebitoTime() {
    const QString text = read(File::RootSetUp, "Booking", "AddebitoTime", "00:00");
    // A colon wins over a point. "8:30" and "8.30" both give 8 and 30, and an absent key gives 0
    // and 0 through the default "00:00".
    int sep = text.indexOf(':');
    if (sep < 0) sep = text.indexOf('.');
    if (sep < 0) return;  // no separator: the time stays as it is
    const auto part = [](const QString& p) { return settings::regionalNumber(p, station().italian()); };
    // The two halves are stored independently: "ab:30" keeps the earlier hour and sets the minutes
    // to 30. A fraction is rounded with halves going to the even number, so an hour part read as
    // 8.5 becomes 8 and one read as 7.5 becomes 8.
    if (const auto h = part(text.left(sep))) S().OraAddebito.ora = static_cast<qint16>(settings::roundHalfEven(*h));
    if (const auto m = part(text.mid(sep + 1))) S().OraAddebito.minuti = static_cast<qint16>(settings::roundHalfEven(*m));
}

// Decides the ticket printer name, with the fiscal device before the stored name. A Modello that
// is not blank makes NameHD "FISCALE" in memory only, so the file keeps its own name for the day
// the model is removed. Without a model, an absent NameHD becomes "SLIP" in memory and in the
// file.
void readTicketPrinter() {
    F().NameHD = read(File::StationStFisc, "ST", "NameHD", "?");
    F().Modello = read(File::StationStFisc, "RegCassa", "Modello", "");
    if (!F().Modello.trimmed().isEmpty()) {
        F().NameHD = QStringLiteral("FISCALE");
    } else if (settings::missing(F().NameHD)) {
        F().NameHD = QStringLiteral("SLIP");
        write(File::StationStFisc, "ST", "NameHD", F().NameHD);
    }
}

// Loads no field: it only sees to it that the stored path names an existing picture. A path whose
// file has since been deleted is replaced just like an absent one, so the earlier choice is gone
// from the file.
void repairBackground() {
    const QString value = read(File::StationStFisc, "ImgSFONDO", "Percorso", "?");
    if (settings::missing(value) || !platform::fileExists(value))
        write(File::StationStFisc, "ImgSFONDO", "Percorso",
              platform::localPath(station().programFolder + "\\Images\\Servizio\\Sorvena.jpg"));  // the site's own form
}

void readVediCoperti() {
    const QString value = read(File::StationStFisc, "PerTavoli", "VediCoperti", "?");
    // An absent key counts as on. "VERO" in any case also does, and is then written back as
    // "Vero"; another text, such as "Falso", turns the option off and the file is left alone.
    S().VediCoperti = settings::missing(value) || value.toUpper() == QLatin1String("VERO");
    if (S().VediCoperti) write(File::StationStFisc, "PerTavoli", "VediCoperti", "Vero");
}

void repairPollingInterval() {
    // Zero stands for no interval. It becomes 200 both in memory and in the file, while any other
    // value leaves the file untouched.
    if (S().IntervalloTimerTarvo240 != 0) return;
    S().IntervalloTimerTarvo240 = 200;
    write(File::StationStFisc, "Postazione", "TempoTIMER-Tarvo", "200");
}

// Course-call defaults of the site, filled by the administrator station. The messages are
// site-wide texts that every station shows as they stand and the kitchen receives as dishes of that
// name: a missing one gets its Italian default whatever the station's language.
void repairCourseCalls() {
    if (!station().administrator()) return;
    // The rules are built on the spot and have no setter, so they only fill absent keys in the
    // site's file; texts that the site has changed stay. The COM keys take the name that
    // notInUseCentre() returns.
    for (const auto& [key, value] : courseCallDefaults(notInUseCentre()))
        settings::apply({File::RootStFisc, "CodificaSegue", key, "?", Kind::Text, Repair::Missing, value, {}}, kObject,
                        kProcedure);
}

}  // namespace

// Tells the message texts from the other course-call keys by name alone, case included:
// DescrizioneSegue1 is one, while DescrizioneSegue1COM fails on its ending and StampaSegue on its
// beginning. A new key in courseCallDefaults has to follow this naming to be classed rightly.
bool isCourseCallMessageKey(const char* key) {
    const QByteArray k(key);
    return k.startsWith("DescrizioneSegue") && !k.endsWith("COM");
}

// The keys are string literals, so the pointers stay valid after the returned vector is gone. The
// caller supplies the text for the COM keys, which keeps this list free of station state.
std::vector<std::pair<const char*, QString>> courseCallDefaults(const QString& notInUse) {
    return {
        {"StampaSegue", QStringLiteral("Segue")},          {"DescrizioneSegue1", QStringLiteral("Aspetta Cucina")},
        {"DescrizioneSegue1COM", notInUse},                {"DescrizioneSegue2", QStringLiteral("Vai Cucina")},
        {"DescrizioneSegue2COM", notInUse},                {"DescrizioneSegue3", QStringLiteral("Aspetta Forno")},
        {"DescrizioneSegue3COM", notInUse},                {"DescrizioneSegue4", QStringLiteral("Vai Forno")},
        {"DescrizioneSegue4COM", notInUse},
    };
}

// The object is created at first use and lives until the program ends, so a reference to it may be
// kept.
StationSettings& stationSettings() {
    static StationSettings s;
    return s;
}

FiscalDeviceSettings& fiscalDevice() {
    static FiscalDeviceSettings f;
    return f;
}

// Assigns over the existing objects instead of replacing them, so references handed out earlier
// stay valid and see the defaults.
void resetStationSettings() {
    stationSettings() = StationSettings{};
    fiscalDevice() = FiscalDeviceSettings{};
}

// Can be called again to reload, but fields are not all cleared first: a half of the debit time
// that cannot be read, for example, keeps the value of the earlier load.
void leggivariabilistfisc() {
    const platform::ini::ReadScope onceEach;  // each settings file is read once
    settings::applyAll(firstRules(), kObject, kProcedure);
    guarded(readAddebitoTime);
    settings::applyAll(displayRules(), kObject, kProcedure);
    // An absent station file is created empty here, ahead of the steps below that write their
    // repairs into it. The tables above do not need it, since they take their defaults without
    // writing.
    guarded([] {
        const QString file = settings::filePath(File::StationStFisc);
        if (!platform::fileExists(file)) platform::writeText(file, QString());
    });
    guarded(readTicketPrinter);
    guarded(repairBackground);
    guarded(readVediCoperti);
    // These starting values must be set before mainRules. Placed after it, the last two would
    // overwrite what the rules have just read from [DatiStampa] and [Sincronizzazioni].
    // ColoreNonStampato has no rule in the tables, so it has this value after each load.
    S().ColoreNonStampato = 0xFFC0FF;
    S().STAMPA_E_CHIUDI = true;
    S().Sincronizzazioni = {};
    settings::applyAll(mainRules(), kObject, kProcedure);
    guarded(repairPollingInterval);
    repairCourseCalls();
}

namespace {
// Only the initialiser matters: it registers the reset while the program's static objects are set
// up, and the variable itself is not read.
[[maybe_unused]] const bool resetRegistered = registerStateReset(&resetStationSettings);
}  // namespace

// Returns an empty text when the fiscal settings can be used, otherwise the reason to show. The
// checks go from coarse to fine, and the first that fails gives the answer: file readable, section
// present, model key present, model known, then the keys that particular models need.
QString fiscalSettingsProblem() {
    const QString file = settings::filePath(File::StationStFisc);
    if (QString reason = platform::ini::unreadableReason(file); !reason.isEmpty()) return reason;
    // A [RegCassa] section is written whole by the set-up, its device model first: one without
    // it, or with a word that names no device, is a file cut off or damaged, which would close
    // tables with plain receipts just as an unreadable one.
    const std::optional<QStringList> keys = platform::ini::sectionKeyNames(file, QStringLiteral("RegCassa"));
    // A file without [RegCassa] belongs to a station with no register set up, which is no problem.
    if (!keys) return {};
    const auto has = [&](const char* key) { return keys->contains(QLatin1String(key), Qt::CaseInsensitive); };
    // An absent key and an empty value are different cases. Without the key the section counts as
    // damaged; a key with a blank value passes further down as no device, in line with
    // readTicketPrinter, which also takes a blank model as none.
    if (!has("Modello")) return QStringLiteral("[RegCassa] senza Modello");
    // A newly supported model has to be added here too, or its stations are reported as having an
    // unknown one. The comparison ignores case, so "rch" passes.
    static const QStringList models{"EPSON-T90", "OLIVETTI", "ORBEO",    "ORBEOOCX",    "CUSTOM", "EDIT", "DITRON", "WINCOR-NIXDORF",
                                    "MICRELEC",  "ITAL_RETAIL", "DAISY", "RCH", "M270", "ME204", "PICCOLINO"};
    const QString model = platform::ini::read(file, QStringLiteral("RegCassa"), QStringLiteral("Modello"), QString()).trimmed();
    if (model.isEmpty()) return {};
    if (!models.contains(model, Qt::CaseInsensitive)) return QStringLiteral("[RegCassa] Modello sconosciuto: ") + model;
    // The families that hand their files to the device program's folder, or start its program.
    const QString upper = model.toUpper();
    // Only the presence of the key is tested, not its value. With Modello "RCH" and no Percorso
    // key the answer is "[RegCassa] senza Percorso per RCH", with the model spelled as the file
    // has it.
    if ((upper == QLatin1String("RCH") || upper == QLatin1String("WINCOR-NIXDORF") || upper == QLatin1String("MICRELEC")) &&
        !has("Percorso"))
        return QStringLiteral("[RegCassa] senza Percorso per ") + model;
    // This model is asked for Interfaccia and not for Percorso; known models outside these two
    // checks need nothing beyond Modello.
    if (upper == QLatin1String("ITAL_RETAIL") && !has("Interfaccia"))
        return QStringLiteral("[RegCassa] senza Interfaccia per ") + model;
    return {};
}

namespace {
// Held inside a function so that it is constructed on first use, and a reader can be installed
// even while other static objects are still being set up.
std::function<bool(const char*)>& setupSwitchReader() {
    static std::function<bool(const char*)> reader;
    return reader;
}
}  // namespace

// Without an installed reader each switch counts as off, so code that asks early gets false and no
// exception from calling an empty function.
bool setupSwitchOn(const char* name) { return setupSwitchReader() ? setupSwitchReader()(name) : false; }
// Replaces the earlier reader; passing an empty function brings back the plain false answer.
void installSetupSwitchReader(std::function<bool(const char*)> reader) { setupSwitchReader() = std::move(reader); }
