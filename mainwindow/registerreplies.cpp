/*
 * Turns the status codes that two small registers send back over the main window's serial line
 * into messages for the operator and, for some codes, a clearing call to the register's driver. A
 * static initialiser installs Cassa_OnComm as the line's receiver; it reads the waiting text and
 * picks the reader by the configured model, and each reader looks its code up in its own table.
 * Separate from that path are the posting of message files and the handling of the Epson control's
 * errors and status.
 */
#include "mainwindow/registerreplies.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/mainservices.h"
#include "core/settings/stationsettings.h"
#include "fiscal/epson.h"
#include "fiscal/fiscaldriver.h"
#include "fiscal/serialline.h"
#include "mainwindow/messagewindows.h"
#include "platform/clock.h"
#include "platform/textfile.h"

#include <functional>
#include <limits>

namespace {

const QString kMain = QStringLiteral("frmPrincipale");

void clearRegister(FiscalFamily f) {
    if (FiscalDriver* d = fiscalDriver(f)) d->call({FiscalOp::ClearAutomatico, {}});
}

struct Me204Code {
    QChar code;
    const char* message;  // nullptr: none
    int waitMs;
};
// A code that is not listed gets no message, no clearing and no wait.
const Me204Code kMe204[] = {
    {QLatin1Char('2'), "VERIFICARE CARTA SCONTRINO", 150},
    {QLatin1Char('C'), "PREMERE 'On Line' SU PANNELLO STAMPANTE", 150},
    {QLatin1Char('E'), "ERRORE STRINGA DATI", 150},
    {QLatin1Char('6'), nullptr, 200},
};

// Places the clearing relative to the message: Before clears ahead of the box, After once the box
// call has returned.
enum class Clear { No, Before, After };
struct PiccolinoCode {
    QChar code;
    const char* message;  // UTF-8; nullptr: none
    int style;
    Clear clear;
};
const PiccolinoCode kPiccolino[] = {
    {QLatin1Char('!'), "Controllare Display del registratorino. Se è ancora presente il valore E01 Contattare l'assistenza", 16,
     Clear::Before},
    {QLatin1Char('"'), "Verificare la Carta Scontrino e che la leva 'Blocco Carta' sia nella posizione corretta", 16, Clear::No},
    {QLatin1Char('#'), "Obbligo di premere il tasto SBTL (SubTotale) per chiudere lo scontrino", 64, Clear::No},
    {QLatin1Char('$'), "Superato l'Importo Massimo impostato per il reparto", 64, Clear::No},
    {QLatin1Char('%'), "Valore negativo - Verificare lo scontrino e riprovare", 64, Clear::After},
    {QLatin1Char('&'), nullptr, 0, Clear::After},
    {QLatin1Char('\''), "Contattare Assistenza Tecnica", 64, Clear::No},
    {QLatin1Char('('), "Contattare Assistenza Tecnica", 64, Clear::No},
    {QLatin1Char(','), "Contattare Assistenza Tecnica", 64, Clear::No},
    {QLatin1Char('>'), "Obbligo azzeramento - Effettuare Chiusura Fiscale", 64, Clear::No},
    {QLatin1Char(']'), "Obbligo lettura della Memoria Fiscale - Effettuare il rapporto di lettura M.F.", 64, Clear::No},
    {QLatin1Char('u'), "Power Up", 64, Clear::No},
    {QLatin1Char('y'), "Errore di comunicazione - Verificare tutte le connessioni", 64, Clear::No},
};

const bool registered = [] {
    setMainWindowLineReceiver(&Cassa_OnComm);
    setEpsonErrorHandler(&EpsonFPControl1_FPError);
    return true;
}();

}  // namespace

// If reading the line fails, reply stays empty and the second step still runs; both readers then
// find no code in it.
void Cassa_OnComm() {
    // Each step logs its own failure and the next one runs on what was read.
    const auto step = [](int n, const std::function<void()>& f) { runStep(kMain, QStringLiteral("Cassa_OnComm Err.") + QString::number(n), f); };
    QString reply;
    // Latin-1 maps each byte to one character, so the readers can count positions in bytes.
    step(1, [&] { reply = QString::fromLatin1(mainWindowSerialLine().input()); });
    step(2, [&] {
        const QString& model = fiscalDevice().Modello;
        // The replies come from the register whose driver writes to the line.
        if (modelNamesFamily(model, FiscalFamily::Me204)) ElabRispostaCassa(reply);
        else if (modelNamesFamily(model, FiscalFamily::Piccolino)) RispostaCassaBigFree(reply);
    });
}

void ElabRispostaCassa(const QString& reply) {
    try {
        if (reply.size() < 2) return;
        // For a three-character reply "A2B" the code is '2': the paper message is shown, the
        // register cleared and the thread held for 150 ms.
        const QChar code = reply.at(reply.size() - 2);
        for (const Me204Code& c : kMe204) {
            if (c.code != code) continue;
            if (c.message) NewMsgBox(QString::fromUtf8(c.message), 0);
            clearRegister(FiscalFamily::Me204);
            platform::sleepBlocking(c.waitMs);
            return;
        }
    } catch (...) {
        TracciaErrore(currentError(), kMain, QStringLiteral("ElabRispostaCassa"));
    }
}

void RispostaCassaBigFree(const QString& reply) {
    try {
        if (reply.size() >= 2) {
            const QChar code = reply.at(1);
            for (const PiccolinoCode& c : kPiccolino) {
                // The loop stops at the match, and the pause below it also follows for short
                // replies and unknown codes.
                if (c.code != code) continue;
                if (c.clear == Clear::Before) clearRegister(FiscalFamily::Piccolino);
                if (c.message) NewMsgBox(QString::fromUtf8(c.message), c.style, station().programTitle);
                if (c.clear == Clear::After) clearRegister(FiscalFamily::Piccolino);
                break;
            }
        }
        Pausa(250);
    } catch (...) {
        TracciaErrore(currentError(), kMain, QStringLiteral("RispostaCassaBigFree"));
    }
}

void MostraMessaggio(const QString& first, const QString& second) {
    const QString proc = QStringLiteral("MostraMessaggio");
    qint16& n = ContatoreMessaggi();
    // Stopping at 32767 keeps the counter from wrapping to a negative number; later messages then
    // go out under that same file name.
    if (n < std::numeric_limits<qint16>::max()) ++n;
    // The file name has to fit the Messaggio*.Txt pattern that handleMessageFile looks for in this
    // folder.
    try {
        // Written to a temporary name and renamed, so the reading pass never sees half a message.
        platform::writeLines(station().programFolder + QStringLiteral("\\InterScambio\\Messaggio") + QString::number(n) + QStringLiteral(".Txt"),
                             {QStringLiteral("MESSAGGIO"), QString(), first, second, QString(), QString(30, QLatin1Char('-'))});
    } catch (...) {
        TracciaErrore(currentError(), kMain, proc);
    }
}

// level and code travel in a list so that changes made by the control can be read back. They are
// copied back only after the call has returned, so with no control or a failing call the caller's
// values stay as they were.
void EpsonFPControl1_FPError(qint16& level, qint32& code) {
    try {
        EpsonFiscalControl* control = epsonControl();
        if (!control) return;
        QVariantList args{QVariant::fromValue(level), QVariant::fromValue(code)};
        control->invoke(epsondisp::HandleError, EpsonFiscalControl::Kind::Method, args);
        level = static_cast<qint16>(args.value(0).toInt());
        code = args.value(1).toInt();
    } catch (...) {
        TracciaErrore(currentError(), kMain, QStringLiteral("EpsonFPControl1_FPError"));
    }
}

// Starts from false, so a status that cannot be read counts as not ready.
bool Check_FP2() {
    bool ready = false;
    try {
        ready = epsonDeviceStatus() == 0;
    } catch (...) {
        TracciaErrore(currentError(), kMain, QStringLiteral("check risp fp2"));
    }
    return ready;
}
