#include "setup/settings/fiscaldevicesetup.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/translation.h"
#include "core/settings/stationsettings.h"
#include "fiscal/fiscalsettings.h"
#include "platform/paths.h"

namespace {

const QString kWindow = QStringLiteral("SetUpPuntoCassa");
const QString kSection = QStringLiteral("RegCassa");

QString stFisc() { return settings::filePath(settings::File::StationStFisc); }

bool isNumber(const QString& text) { return readNumberWith(text, regionalMarks()).has_value(); }

void write(const char* key, const QString& value) { ScriviIni(stFisc(), kSection, QString::fromLatin1(key), value); }

}  // namespace

const QList<FiscalModelEntry>& fiscalModelEntries() {
    static const QList<FiscalModelEntry> entries = {
        {"Custom", "CUSTOM"},        {"Daisy", "DAISY"},
        {"Data Process", "M270"},    {"Ditron", "DITRON"},
        {"Edit", "EDIT"},            {"Epson", "EPSON-T90"},
        {"ORBEO", "ORBEO"},          {"ORBEOOCX", "ORBEOOCX"},
        {"ITAL_RETAIL", "ITAL_RETAIL"}, {"Micrelec", "MICRELEC"},
        {"Olivetti", "OLIVETTI"},    {"Wincor-Nixdorf", "WINCOR-NIXDORF"},
        {"RCH", "RCH"},              {"Piccolino Big Free", "PICCOLINO"},
        {"MW204", "ME204"},          {"ProtocolloXonXoff", ""},
        {"Altro", ""},               {" ", ""},
    };
    return entries;
}

QStringList fiscalModelList() {
    QStringList out;
    for (const FiscalModelEntry& e : fiscalModelEntries()) out << QString::fromLatin1(e.shown);
    return out;
}

QString fiscalModelShown(const QString& model) {
    const QString code = model.trimmed().toUpper();
    if (code.isEmpty()) return QStringLiteral(" ");
    for (const FiscalModelEntry& e : fiscalModelEntries())
        if (*e.code && code == QLatin1String(e.code)) return QString::fromLatin1(e.shown);
    return QString();
}

FiscalModelChoice fiscalModelCode(const QString& shown) {
    if (shown.trimmed().isEmpty()) return {QString(), false};
    const QString upper = shown.toUpper();
    if (upper == QLatin1String("ORBEO")) return {QStringLiteral("ORBEO"), false};
    if (upper == QLatin1String("ORBEOOCX")) return {QStringLiteral("ORBEOOCX"), false};
    for (const FiscalModelEntry& e : fiscalModelEntries())
        if (*e.code && shown == QLatin1String(e.shown)) return {QString::fromLatin1(e.code), false};
    return {QString(), true};
}

QStringList fiscalPortList() {
    QStringList out;
    for (int i = 1; i <= 40; ++i) out << QString::number(i);
    return out;
}
QStringList fiscalSpeedList() {
    return {"110",  "134",  "150",  "300",   "600",   "1200",  "1800",   "2400",   "4800",
            "7200", "9600", "14400", "19200", "38400", "57600", "115200", "128000", "256000"};
}
QStringList fiscalDataBitsList() { return {"4", "5", "6", "7", "8"}; }
QStringList fiscalStopBitsList() { return {"1", "1,5", "2"}; }
QStringList fiscalFlowList() { return {"Xon / Xoff", "Hardware", "None"}; }

FiscalFrame loadFiscalFrame() {
    FiscalFrame f;
    const FiscalSettings& s = fiscalSettings();
    runStep(kWindow, QStringLiteral("CaricaTipiStFiscali"), [&] {
        f.model = fiscalModelShown(fiscalDevice().Modello);
        f.ocxVisible = fiscalDevice().Modello.trimmed().toUpper() == QLatin1String("DITRON");
    });
    f.port = isNumber(s.PortaCOM) ? s.PortaCOM.trimmed() : QString();
    f.speed = isNumber(s.VelocitaCOM) ? s.VelocitaCOM.trimmed() : QStringLiteral("9600");
    f.dataBits = isNumber(s.BitDatiCOM) ? s.BitDatiCOM.trimmed() : QStringLiteral("8");
    f.stopBits = isNumber(s.BitStopDatiCOM) ? s.BitStopDatiCOM.trimmed() : QStringLiteral("1");
    const QString flow = s.FlussoDatiCOM;
    f.flow = (flow == QLatin1String("?") || flow.isEmpty()) ? QStringLiteral("None") : Traduci(flow);
    f.pid = s.PID_USB;
    f.serial = s.Seriale_USB.toUpper() == QLatin1String("SERIALE");
    runStep(kWindow, QStringLiteral("CaricaTipiStFiscali"), [&] {
        fiscalSettings().StrAttivazione = LeggiIni(stFisc(), kSection, QStringLiteral("StrAttivazione"), s.StrAttivazione);
    });
    f.startText = s.StrAttivazione;
    f.folder = s.Percorso;
    f.program = s.Interfaccia;
    return f;
}

void saveFiscalFrame(const FiscalFrame& f) {
    const QString procedure = QStringLiteral("RegistraImpostazioniCassa");
    const auto step = [&](const std::function<void()>& g) { runStep(kWindow, procedure, g); };
    FiscalSettings& s = fiscalSettings();
    FiscalDeviceSettings& device = fiscalDevice();
    s.IntestazioneFinestra = f.startText;
    const FiscalModelChoice choice = fiscalModelCode(f.model);
    if (!choice.keep) device.Modello = choice.code;
    s.PortaCOM = isNumber(f.port) ? f.port.trimmed() : QStringLiteral("1");
    s.VelocitaCOM = f.speed;
    s.BitDatiCOM = f.dataBits;
    s.BitStopDatiCOM = f.stopBits;
    s.FlussoDatiCOM = f.flow;
    s.ParitaDatiCOM = QStringLiteral("n");
    s.Seriale_USB = f.serial ? QStringLiteral("Seriale") : QStringLiteral("USB");
    step([&] { write("PID_USB", f.pid); });
    device.RegCassaPresente = !device.Modello.isEmpty();
    step([&] { write("Presente", device.RegCassaPresente ? QStringLiteral("Vero") : QStringLiteral("Falso")); });
    step([&] { write("Modello", device.Modello); });
    step([&] { write("Seriale_USB", s.Seriale_USB); });
    step([&] { write("PortaCOM", s.PortaCOM); });
    step([&] { write("VelocitaCOM", s.VelocitaCOM); });
    step([&] { write("BitDatiCOM", s.BitDatiCOM); });
    step([&] { write("ParitaDatiCOM", s.ParitaDatiCOM); });
    step([&] { write("BitStopDatiCOM", s.BitStopDatiCOM); });
    step([&] { write("FlussoDatiCOM", s.FlussoDatiCOM); });
    s.Interfaccia = f.program;
    step([&] { write("Interfaccia", s.Interfaccia); });
    s.Percorso = f.folder;
    step([&] { write("Percorso", s.Percorso); });
    s.StrAttivazione = f.startText;
    step([&] { write("StrAttivazione", s.StrAttivazione); });
    step([&] { write("QualiFunzioni", s.QualiFunzioni); });
    step([&] { write("IntestazioneFinestra", s.IntestazioneFinestra); });
}

void resetFiscalDevice() {
    const QString procedure = QStringLiteral("CmdResFiscale_Click");
    const auto step = [&](const std::function<void()>& g) { runStep(kWindow, procedure, g); };
    FiscalSettings& s = fiscalSettings();
    fiscalDevice().Modello.clear();
    step([&] { write("Modello", QString()); });
    s.Percorso.clear();
    step([&] { write("Percorso", QString()); });
    s.Interfaccia.clear();
    step([&] { write("Interfaccia", QString()); });
    s.StrAttivazione.clear();
    step([&] { write("StrAttivazione", QString()); });
}

QString storeInterchangeFolder(const QString& localFolder) {
    const QString path = platform::windowsPath(localFolder);
    fiscalSettings().Percorso = path;
    write("Percorso", path);
    return path;
}

QString storeInterfaceProgram(const QString& localFile) {
    const QString path = platform::windowsPath(localFile);
    fiscalSettings().Interfaccia = path;
    write("Interfaccia", path);
    return path;
}
