#pragma once
// The fiscal device of the station as the set-up window edits it: the model list, the line
// settings, the interface program and the interchange folder, kept in the station's StFisc.ini
// [RegCassa] and in the live fiscal settings (fiscalDevice(), fiscalSettings()).
//
//   FiscalFrame f = loadFiscalFrame();      // what the frame shows on load
//   f.model = "Ditron"; saveFiscalFrame(f); // RegistraImpostazioniCassa
#include <QString>
#include <QStringList>

// The model list in its order: entry shown and model code stored (empty code: no code).
struct FiscalModelEntry {
    const char* shown;
    const char* code;
};
const QList<FiscalModelEntry>& fiscalModelEntries();
QStringList fiscalModelList();  // the eighteen entries shown, the blank one last

// The entry shown for a stored model (trimmed, upper-cased); " " for an empty model; empty for
// a model that is none of the codes.
QString fiscalModelShown(const QString& model);
// The model stored for an entry; nullopt-like: keeps is set when the entry carries no code
// ("ProtocolloXonXoff", "Altro", any other text), so the stored model stays.
struct FiscalModelChoice {
    QString code;
    bool keep = false;
};
FiscalModelChoice fiscalModelCode(const QString& shown);

QStringList fiscalPortList();      // "1" to "40"
QStringList fiscalSpeedList();
QStringList fiscalDataBitsList();
QStringList fiscalStopBitsList();
QStringList fiscalFlowList();

// The values of the frame "Registratore di cassa".
struct FiscalFrame {
    QString model;           // the model entry shown
    QString port, speed, dataBits, stopBits, flow;
    bool serial = true;      // CkUsoSeriale
    QString pid;             // TxtPID
    QString program;         // txtProgramma (Interfaccia)
    QString folder;          // txtCartellaInterscambio (Percorso)
    QString startText;       // txtIntestazionePrg (StrAttivazione, IntestazioneFinestra)
    bool ocxVisible = false; // CkOcx shown for the Ditron model
};

// CaricaTipiStFiscali: the frame from the live values; StrAttivazione read again from the file.
FiscalFrame loadFiscalFrame();
// RegistraImpostazioniCassa: the frame into the live values and [RegCassa].
void saveFiscalFrame(const FiscalFrame& frame);
// The reset: model, interface program, interchange folder and start text emptied at once.
void resetFiscalDevice();
// The picker's choices, stored at once in the Windows form of the path; the path written.
QString storeInterchangeFolder(const QString& localFolder);
QString storeInterfaceProgram(const QString& localFile);
