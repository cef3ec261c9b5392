// The small cash registers that get only the drawer, the clearing and the daily closure:
// M270 (one-line files in the device folder), ME204 (commands ended by CR on the main window's
// serial line) and Piccolino (STX command ETX on the same line).
#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/forms/mainservices.h"
#include "core/startup/terminallaunch.h"
#include "fiscal/fiscalsettings.h"
#include "fiscal/handover.h"
#include "fiscal/serialfamilies.h"
#include "fiscal/serialline.h"

namespace {

constexpr char kDel = '\x7f';

// A closure that failed: logged, and the user told to check the register.
FiscalResult smallClosureFailure(const QString& object) {
    const FiscalResult r = fiscalFailure(object, QStringLiteral("CHIUSURA FISCALE"));
    showClosureMessage(false, QStringLiteral("Vexano"));
    return r;
}

// The main window's line, opened on the station's [RegCassa] port when it is still closed.
FiscalSerialLine& registerLine() {
    // Opened on first use and left open by these drivers for the next command. A bad port number
    // or setting throws from here, inside the caller's error handling.
    FiscalSerialLine& line = mainWindowSerialLine();
    if (!line.isOpen())
        line.open(fiscalPortNumber(), fiscalLineSettings(), flowControlFromSetting(fiscalSettings().FlussoDatiCOM));
    return line;
}

// --- M270 ---

qint32 ContatoreCassettoM270 = 0;

// Each command is a one-line file in the device folder, padded with DEL characters; with no folder
// set both operations answer NotApplicable.
class FunzioniM270 : public FiscalDriver {
public:
    void resetState() override { ContatoreCassettoM270 = 0; }

protected:
    FiscalResult ApriCassettoOp(const QString& codice) override {
        if (PercorsoRegCassa.isEmpty() || fiscalSettings().QualiFunzioni == "1") return FiscalResult::NotApplicable;
        return runOrStop(QStringLiteral("PROBLEMIPROTOCOLLO"), QStringLiteral("ApriCassettoM270"), [&] {
            // Counted up before the name is built: the first drawer file after a reset is
            // Cassetto1.txt, the next Cassetto2.txt. A write that fails has used its number all
            // the same.
            ++ContatoreCassettoM270;
            writeCommandFile(file("Cassetto" + QString::number(ContatoreCassettoM270) + ".txt"),
                             {"20" + QString(kDel) + codice + QString(8, kDel)});
        });
    }

    FiscalResult LetturaFiscale(qint16 tipo) override {
        if (PercorsoRegCassa.isEmpty()) return FiscalResult::NotApplicable;
        try {
            // Type 1 writes Chiusura1.txt with 21 and nine DELs; type 2 writes Chiusura2.txt with
            // 22 and nine DELs. The name carries no counter, so a repeat uses the same file.
            writeCommandFile(file("Chiusura" + QString::number(tipo) + ".txt"),
                             {(tipo == 1 ? "21" : "22") + QString(9, kDel)});
            return FiscalResult::Ok;
        } catch (...) {
            return smallClosureFailure(QStringLiteral("PROBLEMIPROTOCOLLO"));
        }
    }

private:
    static QString file(const QString& name) { return PercorsoRegCassa + QLatin1Char('\\') + name; }
};

// --- ME204 ---

const QString kMw204 = QStringLiteral("FUNZIONI_MW204");

void send204(const QString& command) { registerLine().write(command.toLatin1() + '\r'); }

// No reply is read here, and write returns once the bytes are sent, not when the register is done.
// The pauses alone give it time between commands; shortening them can make a command arrive too
// early.
class FunzioniMW204 : public FiscalDriver {
protected:
    FiscalResult ClearAutomatico() override {
        return runOrStop(kMw204, QStringLiteral("EseguiClearMW204"), [] { send204("KXCL"); });
    }

    FiscalResult ApriCassettoOp(const QString&) override {
        return runOrStop(kMw204, QStringLiteral("ApriCassetto"), [] {
            Pausa(200);
            send204("KXAC");
        });
    }

    FiscalResult LetturaFiscale(qint16 tipo) override {
        try {
            // Types other than 1 first send KX80ST, KX1T1 and KXCL, then the same KZ0T1 and KRCL
            // as type 1. The pauses add up to 5400 ms for type 1 and 10850 ms for the others.
            if (tipo != 1) {
                send204("KX80ST");
                Pausa(350);
                send204("KX1T1");
                Pausa(5000);
                send204("KXCL");
            }
            Pausa(350);
            send204("KZ0T1");
            Pausa(5000);
            send204("KRCL");
            Pausa(tipo == 1 ? 50 : 150);
        } catch (...) {
            return smallClosureFailure(QStringLiteral("PROBLEMIPROTOCOLLOM204"));
        }
        // Outside the try block, so a failure here is not told as a failed closure. The caller
        // gets the result of this last step.
        return ImpostaPerVendita();
    }

private:
    static FiscalResult ImpostaPerVendita() {
        return runOrStop(kMw204, QStringLiteral("ImpostaPerVendita"), [] {
            send204("KR82ST");
            Pausa(550);
            send204("KRCL");
            Pausa(350);
        });
    }
};

// --- Piccolino ---

void sendFramed(const QString& command) { registerLine().write('\x02' + command.toLatin1() + '\x03'); }

// The command letters differ by case: C opens the drawer, c clears. The closure is sent for type 1
// only, as the six bytes STX 970{ ETX.
class FunzioniPICCOLINO : public FiscalDriver {
protected:
    FiscalResult ApriCassettoOp(const QString&) override {
        return runOrStop(QStringLiteral("FUNZIONI_PICCOLINO"), QStringLiteral("ApriCassetto"), [] { sendFramed("C"); });
    }

    FiscalResult ClearAutomatico() override {
        return runOrStop(QStringLiteral("Funzioni Piccolino"), QStringLiteral("ClearBigFree"), [] { sendFramed("c"); });
    }

    FiscalResult LetturaFiscale(qint16 tipo) override {
        if (tipo != 1) return FiscalResult::NotApplicable;
        try {
            sendFramed(QString::number(970) + "{");
            Pausa(350);
            return FiscalResult::Ok;
        } catch (...) {
            return smallClosureFailure(QStringLiteral("Funzioni Piccolino"));
        }
    }
};

// The accessors build their drivers on first call, so each driver exists when it is registered
// during static initialisation. The chain stops at the first registration that returns false.
const bool registered = registerFiscalDriver(FiscalFamily::M270, &funzioniM270()) &&
                        registerFiscalDriver(FiscalFamily::Me204, &funzioniMW204()) &&
                        registerFiscalDriver(FiscalFamily::Piccolino, &funzioniPICCOLINO());

}  // namespace

void resetM270DrawerCounter() { ContatoreCassettoM270 = 0; }

FiscalDriver& funzioniM270() {
    static FunzioniM270 driver;
    return driver;
}
FiscalDriver& funzioniMW204() {
    static FunzioniMW204 driver;
    return driver;
}
FiscalDriver& funzioniPICCOLINO() {
    static FunzioniPICCOLINO driver;
    return driver;
}
