/*
 * Ties each setting the set-up window writes to one place in the INI files and moves values
 * between the window, the live station and those files. setupKeys() is the table behind it: reads,
 * switch tests and writes look a name up there, so file, section, key and default are stated once.
 * applySetup takes the window's values, corrects the number texts, sets live values and writes the
 * rows, some from the window and some from what is live already. Those live settings must
 * therefore be loaded before it runs.
 */
#include "setup/settings/setupapply.h"

#include "cashdesk/base/cashdeskstate.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/settings/stationsettings.h"
#include "core/settings/interfacesettings.h"
#include "platform/apperror.h"
#include "platform/inifile.h"

#include <cmath>

using settings::File;
using settings::Kind;

namespace {

// The static sits inside a function so that it is built on first use, whatever the order in which
// static objects of other files start.
QString& dataFolder() {
    static QString folder;
    return folder;
}
void resetDataFolder() { dataFolder().clear(); }
// Registers the reset during static initialisation; the bool exists only to make the call run.
// Without it a state reset would leave the old folder in liveDataFolder().
const bool registered = registerStateReset(&resetDataFolder);

QString veroFalso(bool on) { return on ? QStringLiteral("Vero") : QStringLiteral("Falso"); }
// Uses the regional marks, since the texts tested are those held by the window's controls.
bool isNumber(const QString& text) { return readNumberWith(text, regionalMarks()).has_value(); }

}  // namespace

// The name is what code asks for and may differ from the INI key: "BeepPiattoFrequenza" is key
// Frequenza in [BeepPiatto], which keeps it apart from "BeepRepartoFrequenza" with the same key in
// [BeepReparto]. Names must be unique, because setupKey() returns the first match. A row without a
// kind stays Kind::Text, and one with the default "?" hands that mark to the reader when the key
// is missing. Moving a row to another file or section leaves values already stored at the old
// place unread.
const QList<SetupKey>& setupKeys() {
    // Homes follow the start-up readers (core/settings, the cash desk, the main window).
    static const QList<SetupKey> keys = {
        {"RitardoStampa", File::StationStFisc, "ST", "RitardoStampa", "400"},
        {"FeedCentro", File::StationStFisc, "DatiStampa", "FeedCentro", "0"},
        {"VelocitaStServizio", File::RootStFisc, "DatiStampa", "VelocitaStServizio", "9600"},
        {"ParitàStServizio", File::RootStFisc, "DatiStampa", "ParitàStServizio", "none"},
        {"BitStServizio", File::RootStFisc, "DatiStampa", "BitStServizio", "8"},
        {"BitStopStServizio", File::RootStFisc, "DatiStampa", "BitStopStServizio", "1"},
        {"FlussoStServizio", File::RootStFisc, "DatiStampa", "FlussoStServizio", "XOn/XOff"},
        {"Chiusura", File::StationSetUp, "TempiAttesaCassa", "Chiusura", "10"},
        {"InterfacciaUtente", File::StationSetUp, "UsoProgramma", "InterfacciaUtente", "2"},
        {"SCONTO_PERCENTUALE", File::StationSetUp, "Config", "SCONTO_PERCENTUALE", "Falso", Kind::OnIfVero},
        {"QualePrezzo", File::StationSetUp, "Config", "QualePrezzo", "1"},
        {"ValScontoConv", File::StationSetUp, "Config", "ValScontoConv", "0"},
        {"LimiteScontrino", File::StationSetUp, "Config", "LimiteScontrino", ""},
        {"DrvBck", File::StationSetUp, "Config", "DrvBck", "c:"},
        {"OrdinaPerNome", File::StationSetUp, "InterfacciaUtente", "OrdinaPerNome", "Vero", Kind::OnIfVero},
        {"TipoPostazione", File::StationSetUp, "UsoProgramma", "TipoPostazione", "MASTER"},
        {"PathDB", File::StationSetUp, "UsoProgramma", "PathDB", ""},
        {"SchermoGrafica", File::StationSetUp, "SchermoProdotti", "Grafica", "1024x768"},
        {"Grafica", File::StationSetUp, "UsoProgramma", "Grafica", "Vero", Kind::OnIfVero},
        // ScriviImpostazioni rows of the cash-desk values the window holds
        {"ScontiSuFascieOrarie", File::StationSetUp, "Config", "ScontiSuFascieOrarie", "?"},
        {"DetraiMagaz", File::StationSetUp, "Config", "DetraiMagaz", "Vero"},
        {"ImgDefault", File::StationSetUp, "Config", "ImgDefault", ""},
        {"ImgSfondoModuli", File::RootSetUp, "Config", "ImgSfondoModuli", ""},
        {"BeepPiattoFrequenza", File::RootStFisc, "BeepPiatto", "Frequenza", "1200"},
        {"BeepPiattoDurata", File::RootStFisc, "BeepPiatto", "Durata", "100"},
        {"BeepRepartoFrequenza", File::StationSetUp, "BeepReparto", "Frequenza", "1200"},
        {"BeepRepartoDurata", File::StationSetUp, "BeepReparto", "Durata", "400"},
        {"BeepReparto", File::StationSetUp, "BeepReparto", "Attivo", "?", Kind::OnIfVero},
        {"BeepErrore", File::StationSetUp, "BeepErrore", "Attivo", "?", Kind::OnIfVero},
        {"Colore", File::StationSetUp, "InterfacciaUtente", "Colore", "&H8000000F"},
        {"COLORE_PRODOTTI", File::StationSetUp, "InterfacciaUtente", "COLORE_PRODOTTI", "Nessuno"},
        {"ConSubTot", File::StationSetUp, "ChiudiScontrino", "ConSubTot", "Falso", Kind::OffIfFalso},
        {"TipoProgramma", File::StationSetUp, "UsoProgramma", "TipoProgramma", "BAR"},
        {"ContiMultipli", File::StationSetUp, "UsoProgramma", "ContiMultipli", "Falso", Kind::OffIfFalso},
        {"PrezziMultipli", File::StationSetUp, "UsoProgramma", "PrezziMultipli", "Falso", Kind::OffIfFalso},
        {"TaglieColori", File::StationSetUp, "UsoProgramma", "TaglieColori", "Falso", Kind::OffIfFalso},
        {"CompattaProdotti", File::StationSetUp, "UsoProgramma", "CompattaProdotti", "Falso", Kind::OnIfVero},
        {"NumeroProdotti", File::StationSetUp, "SchermoProdotti", "NumeroProdotti", "0"},
        {"MessaggioSottoScorta", File::StationSetUp, "MessaggioSottoScorta", "Attivo", "VERO", Kind::OnIfVero},
        {"ScaricoVendite", File::StationSetUp, "UsoProgramma", "ScaricoVendite", "Vero", Kind::OffIfFalso},
        {"ScaricoSchedaCliente", File::RootSetUp, "UsoProgramma", "ScaricoSchedaCliente", "Falso", Kind::OffIfFalso},
        {"UsoColli", File::RootSetUp, "UsoProgramma", "UsoColli", "Falso", Kind::OnIfVero},
        // Option switches, written at their click
        {"StampaElenco", File::RootStFisc, "CodificaVariantiTarvo", "StampaElenco", "Vero", Kind::ExactlyVero},
        {"IncassoSalaVisibile", File::StationStFisc, "IncassoSala", "Visibile", "?", Kind::OnIfVero},
        {"CambiaPrezzoAutomatico", File::RootStFisc, "Ordine", "CambiaPrezzoAutomatico", "Falso", Kind::OnIfVero},
        {"InserisciCoperto", File::RootStFisc, "Postazione", "InserisciCoperto", "Vero", Kind::OnIfVero},
        {"EliminaPulsantiStampa", File::RootStFisc, "DatiStampa", "EliminaPulsantiStampa", "Falso", Kind::OnIfVero},
        {"VariaQtaPrezzoSeZero", File::StationStFisc, "Ordine", "VariaQtaPrezzoSeZero", "Falso", Kind::OnIfVero},
        {"VediCopertiSuTavolo", File::RootStFisc, "Postazione", "VediCopertiSuTavolo", "Vero", Kind::OnIfVero},
        {"StampaIvaRicevuta", File::RootStFisc, "ST", "StampaIvaRicevuta", "Falso", Kind::OnIfVero},
        {"StampaCameriere", File::RootStFisc, "Personalizzazioni", "StampaCameriere", "Vero", Kind::OnIfVero},
        {"StampaProgressivo", File::RootStFisc, "StampaCentro", "StampaProgressivo", "Falso", Kind::OnIfVero},
        {"STAMPA_ORA", File::RootStFisc, "StampaCentro", "STAMPA_ORA", "Vero", Kind::OnIfVero},
        {"STAMPA_CAMERIERE", File::RootStFisc, "StampaCentro", "STAMPA_CAMERIERE", "Falso", Kind::OnIfVero},
        {"STAMPA_COPERTI", File::RootStFisc, "StampaCentro", "STAMPA_COPERTI", "Vero", Kind::OnIfVero},
        {"STAMPA_SALA", File::RootStFisc, "StampaCentro", "STAMPA_SALA", "Falso", Kind::OnIfVero},
        {"STAMPA_CENTRO", File::RootStFisc, "StampaCentro", "STAMPA_CENTRO", "VERO", Kind::OnIfVero},
        // The takings printout reads its sections from the station copy.
        {"ElencoTavoli", File::StationStFisc, "Riepilogo", "ElencoTavoli", "Falso", Kind::OnIfVero},
        {"FormePagamento", File::StationStFisc, "Riepilogo", "FormePagamento", "Falso", Kind::OnIfVero},
        {"DatiCamerieri", File::StationStFisc, "Riepilogo", "DatiCamerieri", "Falso", Kind::OnIfVero},
        {"ElencoPortateEliminate", File::StationStFisc, "Riepilogo", "ElencoPortateEliminate", "Falso", Kind::OnIfVero},
        {"ElencoPiattiVenduti", File::StationStFisc, "Riepilogo", "ElencoPiattiVenduti", "Falso", Kind::OffIfFalso},
        {"DomadaAzzeramento", File::StationStFisc, "ST", "DomadaAzzeramento", "Vero", Kind::OffIfFalso},
        {"StampaReportPrecedenti", File::StationStFisc, "Riepilogo", "StampaReportPrecedenti", "Falso", Kind::OnIfVero},
        {"StampaReparti", File::StationStFisc, "ST", "StampaReparti", "Falso", Kind::OnUnlessFalso},
        {"StampaMoreInfo", File::StationSetUp, "FatturaHotel", "StampaMoreInfo", "Vero", Kind::ExactlyVero},
        {"PrezzoPax", File::RootSetUp, "Booking", "PrezzoPax", "Falso", Kind::OnUnlessFalso},
        {"FatturaAgenzia", File::RootSetUp, "Booking", "FatturaAgenzia", "Falso", Kind::OnUnlessFalso},
        {"RegistraACredito", File::StationStFisc, "DatiStampa", "RegistraACredito", "Falso", Kind::ExactlyVero},
        {"BancoStampaCentri", File::StationStFisc, "DatiStampa", "BancoStampaCentri", "Falso", Kind::OnUnlessFalso},
        {"StampaSemprePreconto", File::StationStFisc, "DatiStampa", "StampaSemprePreconto", "Falso", Kind::OffIfFalso},
        {"CambiaImporto", File::RootStFisc, "CambiaImporto", "Registra", "Vero", Kind::OffIfFalso},
        {"VediPrezzo", File::StationSetUp, "SchermoProdotti", "VediPrezzo", "Vero", Kind::OnIfVero},
        {"BeepPiattoAttivo", File::RootStFisc, "BeepPiatto", "Attivo", "Vero", Kind::ExactlyVero},
        {"CheckMatricola", File::RootSetUp, "Config", "CheckMatricola", "Falso", Kind::OnIfVero},
        {"Taskbar", File::StationSetUp, "Taskbar", "Visibile", "Vero", Kind::OnIfVero},
        {"MoveMenu", File::StationSetUp, "MoveMenu", "Visibile", "Vero", Kind::OnIfVero},
        {"Debug", File::RootSetUp, "Config", "Debug", "Falso", Kind::OnIfVero},
        {"CheckPostazioneRete", File::RootStFisc, "SlaveSala", "CheckPostazioneRete", "Falso", Kind::OnIfVero},
        {"VariaPrezzo", File::RootStFisc, "SlaveSala", "VariaPrezzo", "Vero", Kind::OffIfFalso},
        {"AOT", File::RootStFisc, "SlaveSala", "AOT", "Falso", Kind::OffIfFalso},
        {"EliminaPortata", File::RootStFisc, "SlaveSala", "EliminaPortata", "Vero", Kind::OffIfFalso},
        {"VariantiPCSala", File::RootStFisc, "VariantiPCSala", "Attive", "Vero", Kind::OffIfFalso},
        {"DisattivaStampe", File::RootStFisc, "SlaveSala", "DisattivaStampe", "Vero", Kind::OffIfFalso},
        {"StampaConti", File::RootStFisc, "SlaveSala", "StampaConti", "Falso", Kind::OnIfVero},
        {"AccessoModuli", File::RootStFisc, "SlaveSala", "AccessoModuli", "Falso", Kind::OnIfVero},
        {"usaOCX", File::RootStFisc, "DriverStampa", "usaOCX", "Falso", Kind::OnIfVero},
        // Looks: picture mode, switches, table colours, fonts, logo placement, the station's warehouse
        {"Visualizzazione", File::StationSetUp, "ImmagineProdottiBanco", "Visualizzazione", "Intera"},
        {"SfondoPulsante", File::StationSetUp, "UsoProgramma", "SfondoPulsante", "Vero", Kind::OffIfFalso},
        {"SfondoAutomatico", File::StationStFisc, "FontPortate", "SfondoAutomatico", "Falso", Kind::OffIfFalso},
        {"ColoreLibero", File::RootStFisc, "ColoreTavolo", "Libero", "0"},
        {"ColoreOccupato", File::RootStFisc, "ColoreTavolo", "Occupato", "0"},
        {"ColorePrenotato", File::RootStFisc, "ColoreTavolo", "Prenotato", "0"},
        {"ColorePreconto", File::RootStFisc, "ColoreTavolo", "Preconto", "0"},
        {"MarginiLeft", File::RootStFisc, "MarginiLogo", "Left", "1"},
        {"MarginiTop", File::RootStFisc, "MarginiLogo", "Top", "32"},
        {"MarginiWidth", File::RootStFisc, "MarginiLogo", "Width", "7"},
        {"MarginiHigth", File::RootStFisc, "MarginiLogo", "Higth", "2"},
        {"DivivUvida", File::StationSetUp, "IdMagazzino", "DivivUvida", "0"},
    };
    return keys;
}

// The reference points into the static table and stays valid while the program runs. Names are
// compared byte by byte, so case counts: "Grafica" is found, "grafica" throws.
const SetupKey& setupKey(const char* name) {
    for (const SetupKey& k : setupKeys())
        if (qstrcmp(k.name, name) == 0) return k;
    throw AppError(ErrNo::InvalidProcedureCall, QStringLiteral("Unknown setting: ") + QString::fromUtf8(name));
}

QString readSetupKey(const char* name) { return readSetupKey(name, QString::fromUtf8(setupKey(name).def)); }

// The kind in the key's row decides how the text turns into a flag, and a missing key is judged by
// its default. With VediPrezzo, for instance, an absent key is tested as "Vero".
bool readSetupSwitch(const char* name) { return settings::convert(setupKey(name).test, readSetupKey(name)).flag; }

// The takings print and every other reader outside this area read the switches through here.
const bool setupSwitchReaderInstalled = (installSetupSwitchReader(readSetupSwitch), true);

// Lets a caller replace the table's default, for example with an empty text; an unknown name still
// throws. Section and key are decoded as UTF-8 because keys such as ParitàStServizio hold a
// non-ASCII letter and would otherwise be looked up under other characters.
QString readSetupKey(const char* name, const QString& def) {
    const SetupKey& k = setupKey(name);
    return LeggiIni(settings::filePath(k.file), QString::fromUtf8(k.section), QString::fromUtf8(k.key), def);
}

void writeSetupKey(const char* name, const QString& value) {
    const SetupKey& k = setupKey(name);
    ScriviIni(settings::filePath(k.file), QString::fromUtf8(k.section), QString::fromUtf8(k.key), value);
}

// Hands out a reference, so an assignment by the caller changes the live folder until the next
// applySetup replaces it. After an Apply as master it holds the \Dati folder under the program
// folder.
QString& liveDataFolder() { return dataFolder(); }

ServiceLine loadServiceLine() {
    ServiceLine l;
    l.speed = readSetupKey("VelocitaStServizio");
    l.dataBits = readSetupKey("BitStServizio");
    l.parity = readSetupKey("ParitàStServizio");
    // Only the exact text "n" is changed for display; the file keeps it until Apply writes the
    // shown value.
    if (l.parity == QLatin1String("n")) l.parity = QStringLiteral("none");
    l.stopBits = readSetupKey("BitStopStServizio");
    l.flow = readSetupKey("FlussoStServizio");
    return l;
}

// v is changed in place, so the caller can show the corrected texts afterwards. The keys written
// through writeSetupKey come first; the later rows use writeRow, which keeps one failed write from
// stopping the others.
void applySetup(ApplyValues& v, const SetupRowFailed& rowFailed) {
    StationState& st = station();
    CashDeskSettings& cash = cashDeskSettings();
    // The settings writer's rows: each one that fails is told and the next one written.
    const auto writeRow = [&](const char* name, const QString& value) {
        // The lookup stands outside the try: an unknown name is a programming error and ends
        // applySetup instead of being told as a failed row.
        const SetupKey& k = setupKey(name);
        try {
            // Calls the INI writer directly, so an exception from it arrives here and can be tied
            // to the row's name.
            platform::ini::write(settings::filePath(k.file), QString::fromUtf8(k.section), QString::fromUtf8(k.key), value);
        } catch (...) {
            const AppError e = currentError();
            if (rowFailed) rowFailed(name, e);
            else TracciaErrore(e, QStringLiteral("SetUpPuntoCassa"), QStringLiteral("ScriviImpostazioni"));
        }
    };
    // Text that cannot be read as a number becomes "0"; a readable one is written as typed, so
    // "250" stays "250".
    if (!isNumber(v.printDelay)) v.printDelay = QStringLiteral("0");
    writeSetupKey("RitardoStampa", v.printDelay);
    if (!isNumber(v.lineFeeds)) v.lineFeeds = QStringLiteral("0");
    writeSetupKey("FeedCentro", v.lineFeeds);
    writeSetupKey("VelocitaStServizio", v.speed);
    writeSetupKey("ParitàStServizio", v.parity);
    writeSetupKey("BitStServizio", v.dataBits);
    writeSetupKey("BitStopStServizio", v.stopBits);
    writeSetupKey("FlussoStServizio", v.flow);
    // Here the fallback is 10, the same as the default of the Chiusura key, and not 0.
    if (!isNumber(v.clearingWait)) v.clearingWait = QStringLiteral("10");
    writeSetupKey("Chiusura", v.clearingWait);
    // The live wait is a converted number while the file has the text. value_or(10) covers a text
    // that passes isNumber but from which clearingWaitOf gets no wait.
    cashDeskState().AttesaChiusura = clearingWaitOf(v.clearingWait).value_or(10);
    writeSetupKey("InterfacciaUtente", QString::number(v.orderClosing));
    // An ordering of 0 gives "1" and turns OrdinaPerNome on, 1 gives "2" and -1 gives "3"; for
    // both of these OrdinaPerNome is off.
    cash.QualePrezzo = v.ordering == 0 ? QStringLiteral("1") : v.ordering == 1 ? QStringLiteral("2") : QStringLiteral("3");
    cash.OrdinaPerNome = v.ordering == 0;
    // Set back to "0" on each Apply, whatever the live value was; the ValScontoConv row below then
    // writes it.
    cash.ValScontoConv = QStringLiteral("0");
    // The station type and the data folder are set together, because the PathDB row further down
    // depends on both.
    if (v.master) {
        st.TipoPostazioneCassa = QStringLiteral("MASTER");
        // A master's folder follows from the program folder: C:\Bar gives C:\Bar\Dati. It stays
        // live only, as the PathDB row is left out for a master.
        dataFolder() = st.programFolder + QStringLiteral("\\Dati");
    } else {
        st.TipoPostazioneCassa = QStringLiteral("SLAVE");
        dataFolder() = v.dataFolder;
    }
    cash.LimiteScontrino = v.receiptLimit;
    cash.TaglieColori = v.sizesAndColours;
    cash.MessaggioSottoScortaAttivo = veroFalso(v.belowMinimum);
    // The value comes from the station settings, not from v, so Apply writes back what is live at
    // this moment.
    writeSetupKey("UsoColli", veroFalso(stationSettings().UsoColli));
    // ScriviImpostazioni
    cash.SCONTO_PERCENTUALE = v.percentDiscount;
    writeRow("SCONTO_PERCENTUALE", veroFalso(v.percentDiscount));
    writeRow("QualePrezzo", cash.QualePrezzo);
    writeRow("ValScontoConv", cash.ValScontoConv);
    // ScontiSuFascieOrarie and DetraiMagaz are not part of v: their live values are written back
    // unchanged. The same holds for DrvBck, ImgDefault, ImgSfondoModuli and other rows below, so a
    // live setting that had not been loaded would overwrite the stored one.
    writeRow("ScontiSuFascieOrarie", cash.ScontiSuFascieOrarie);
    writeRow("DetraiMagaz", cash.DetraiMagaz);
    writeRow("LimiteScontrino", cash.LimiteScontrino);
    writeRow("DrvBck", st.UnitaBackup);
    writeRow("ImgDefault", cash.ImgDefault);
    // Lives in interfaceSettings(), where loadBackground and storeBackground put it, and goes to
    // the root SetUp.ini while ImgDefault goes to the station's.
    writeRow("ImgSfondoModuli", interfaceSettings().PercorsoSfondoModuli);
    // The beep tones are fixed; only the two switches come from the window.
    writeRow("BeepPiattoFrequenza", QStringLiteral("500"));
    // Together with the 500 above this replaces the table defaults of 1200 and 100, which hold
    // only while the keys are missing.
    writeRow("BeepPiattoDurata", QStringLiteral("300"));
    writeRow("BeepRepartoFrequenza", QStringLiteral("1200"));
    writeRow("BeepRepartoDurata", QStringLiteral("400"));
    writeRow("BeepReparto", veroFalso(v.beepDepartment));
    writeRow("BeepErrore", veroFalso(v.beepError));
    // Written in decimal, so a stored value does not look like the key's default, which is in &H
    // form.
    writeRow("Colore", QString::number(cash.Colore));
    writeRow("COLORE_PRODOTTI", cash.COLORE_PRODOTTI);
    writeRow("OrdinaPerNome", veroFalso(cash.OrdinaPerNome));
    writeRow("ConSubTot", veroFalso(cash.ConSubTot));
    writeRow("TipoProgramma", cash.TipoProgramma);
    writeRow("TipoPostazione", st.TipoPostazioneCassa.toUpper());
    // A slave keeps the folder the file holds while the window has none.
    if (st.TipoPostazioneCassa.toUpper() != QLatin1String("MASTER") && !dataFolder().isEmpty())
        writeRow("PathDB", dataFolder());
    writeRow("ContiMultipli", cash.ContiMultipli);
    writeRow("PrezziMultipli", cash.PrezziMultipli);
    writeRow("TaglieColori", veroFalso(cash.TaglieColori));
    cash.CompattaProdotti = veroFalso(v.compactProducts);
    writeRow("CompattaProdotti", cash.CompattaProdotti);
    writeRow("NumeroProdotti", v.productsPerPage);
    // The live flag and the stored word have to change together: true goes with "1024x768", false
    // with "800x600".
    st.layout1024 = v.layout1024;
    writeRow("SchermoGrafica", v.layout1024 ? QStringLiteral("1024x768") : QStringLiteral("800x600"));
    interfaceSettings().Grafica = veroFalso(v.graphics);
    writeRow("Grafica", interfaceSettings().Grafica);
    writeRow("MessaggioSottoScorta", cash.MessaggioSottoScortaAttivo);
    writeRow("ScaricoVendite", veroFalso(cash.ScaricoVendite));
    writeRow("ScaricoSchedaCliente", veroFalso(v.cardUnload));
}
