#include "setup/settings/setupapply.h"

#include "cashdesk/base/cashdeskstate.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/settings/interfacesettings.h"
#include "platform/apperror.h"

#include <cmath>

using settings::File;
using settings::Kind;

namespace {

QString& dataFolder() {
    static QString folder;
    return folder;
}
void resetDataFolder() { dataFolder().clear(); }
const bool registered = registerStateReset(&resetDataFolder);

QString veroFalso(bool on) { return on ? QStringLiteral("Vero") : QStringLiteral("Falso"); }
bool isNumber(const QString& text) { return readNumberWith(text, regionalMarks()).has_value(); }

}  // namespace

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
    };
    return keys;
}

const SetupKey& setupKey(const char* name) {
    for (const SetupKey& k : setupKeys())
        if (qstrcmp(k.name, name) == 0) return k;
    throw AppError(ErrNo::InvalidProcedureCall, QStringLiteral("Unknown setting: ") + QString::fromUtf8(name));
}

QString readSetupKey(const char* name) { return readSetupKey(name, QString::fromUtf8(setupKey(name).def)); }

bool readSetupSwitch(const char* name) { return settings::convert(setupKey(name).test, readSetupKey(name)).flag; }

QString readSetupKey(const char* name, const QString& def) {
    const SetupKey& k = setupKey(name);
    return LeggiIni(settings::filePath(k.file), QString::fromUtf8(k.section), QString::fromUtf8(k.key), def);
}

void writeSetupKey(const char* name, const QString& value) {
    const SetupKey& k = setupKey(name);
    ScriviIni(settings::filePath(k.file), QString::fromUtf8(k.section), QString::fromUtf8(k.key), value);
}

QString& liveDataFolder() { return dataFolder(); }

ServiceLine loadServiceLine() {
    ServiceLine l;
    l.speed = readSetupKey("VelocitaStServizio");
    l.dataBits = readSetupKey("BitStServizio");
    l.parity = readSetupKey("ParitàStServizio");
    if (l.parity == QLatin1String("n")) l.parity = QStringLiteral("none");
    l.stopBits = readSetupKey("BitStopStServizio");
    l.flow = readSetupKey("FlussoStServizio");
    return l;
}

void applySetup(ApplyValues& v) {
    StationState& st = station();
    CashDeskSettings& cash = cashDeskSettings();
    if (!isNumber(v.printDelay)) v.printDelay = QStringLiteral("0");
    writeSetupKey("RitardoStampa", v.printDelay);
    if (!isNumber(v.lineFeeds)) v.lineFeeds = QStringLiteral("0");
    writeSetupKey("FeedCentro", v.lineFeeds);
    writeSetupKey("VelocitaStServizio", v.speed);
    writeSetupKey("ParitàStServizio", v.parity);
    writeSetupKey("BitStServizio", v.dataBits);
    writeSetupKey("BitStopStServizio", v.stopBits);
    writeSetupKey("FlussoStServizio", v.flow);
    if (!isNumber(v.clearingWait)) v.clearingWait = QStringLiteral("10");
    writeSetupKey("Chiusura", v.clearingWait);
    cashDeskState().AttesaChiusura =
        static_cast<qint32>(std::nearbyint(std::clamp(readRegionalNumber(v.clearingWait), -32768.0, 32767.0)));
    writeSetupKey("InterfacciaUtente", QString::number(v.orderClosing));
    cash.QualePrezzo = v.ordering == 0 ? QStringLiteral("1") : v.ordering == 1 ? QStringLiteral("2") : QStringLiteral("3");
    cash.OrdinaPerNome = v.ordering == 0;
    cash.ValScontoConv = QStringLiteral("0");
    if (v.master) {
        st.TipoPostazioneCassa = QStringLiteral("MASTER");
        dataFolder() = st.programFolder + QStringLiteral("\\Dati");
    } else {
        st.TipoPostazioneCassa = QStringLiteral("SLAVE");
        dataFolder() = v.dataFolder;
    }
    cash.LimiteScontrino = v.receiptLimit;
    // ScriviImpostazioni
    cash.SCONTO_PERCENTUALE = v.percentDiscount;
    writeSetupKey("SCONTO_PERCENTUALE", veroFalso(v.percentDiscount));
    writeSetupKey("QualePrezzo", cash.QualePrezzo);
    writeSetupKey("ValScontoConv", cash.ValScontoConv);
    writeSetupKey("LimiteScontrino", cash.LimiteScontrino);
    writeSetupKey("DrvBck", st.UnitaBackup);
    writeSetupKey("OrdinaPerNome", veroFalso(cash.OrdinaPerNome));
    writeSetupKey("TipoPostazione", st.TipoPostazioneCassa.toUpper());
    // A slave keeps the folder the file holds while the window has none.
    if (st.TipoPostazioneCassa.toUpper() != QLatin1String("MASTER") && !dataFolder().isEmpty())
        writeSetupKey("PathDB", dataFolder());
    st.layout1024 = v.layout1024;
    writeSetupKey("SchermoGrafica", v.layout1024 ? QStringLiteral("1024x768") : QStringLiteral("800x600"));
    interfaceSettings().Grafica = veroFalso(v.graphics);
    writeSetupKey("Grafica", interfaceSettings().Grafica);
}
