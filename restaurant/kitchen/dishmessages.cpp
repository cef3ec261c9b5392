/*
 * Writes a short message ticket for one dish and queues it for the printer of a production centre,
 * with helpers that pick a substitute port and copy a print file to another station.
 * InviaMsgPerPiatto composes the lines, settles the port, saves the file and only then queues a
 * row naming it. The port comes before the save because the substitute port brings extra lines
 * into the ticket. Errors in the message and copy paths are logged and answered with false instead
 * of being thrown to the caller.
 */
#include "restaurant/kitchen/dishmessages.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/zoridini.h"
#include "platform/atomicrename.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "printing/printfile.h"
#include "printing/printrouter.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/kitchen/printcounter.h"
#include "restaurant/kitchen/printqueue.h"
#include "restaurant/kitchen/productioncentres.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

const QString kObject = QStringLiteral("frmPrincipale");

void save(const QString& file, const QStringList& lines) {
    printfile::PrintFileWriter w;
    for (const QString& l : lines) w.raw(l);
    w.save(file);
}

}  // namespace

qint16 TrovaPortaXCentro(QStringList& ticket) {
    // The notice is appended before the search, so the ticket carries it even when no port is
    // found.
    ticket << QStringLiteral("|C|DSI SONO VERIFICATI DEI PROBLEMI E PER")
           << QStringLiteral("|C|DNON PERDERE LA COMANDA LA STAMPA E'")
           << QStringLiteral("|C|DSTATA INVIATA IN QUESTO CENTRO");
    qint16 port = 0;
    runStep(kObject, QStringLiteral("TrovaPortaXCentro"), [&] {
        // The last element is the spare one.
        for (size_t i = 0; i + 1 < PorteCentriRam.size(); ++i) {
            const RecordPortaCentroRam& c = PorteCentriRam[i];
            if (c.NomeCentro.isEmpty()) continue;
            // The port is taken before the name is tested, which leaves the last named centre as
            // the fallback. With BAR on 3, CUCINA on 5 and PIZZA on 7 the answer is 5; without
            // CUCINA it is 7.
            port = c.PortaVirtuale;
            if (c.NomeCentro.toUpper() == QLatin1String("CUCINA")) return;
        }
    });
    return port;
}

bool InviaMsgPerPiatto(const QString& stato, const QString& piatto, const QString& codPiatto, const QString& sala,
                       const QString& tavolo, const QString& attesa) {
    const QString proc = QStringLiteral("InviaMsgPerPiatto");
    try {
        QSqlQuery m = dbZorid.query(
            QStringLiteral("SELECT messaggio, CentroXMsg FROM TabellaMessaggiPiatto WHERE CodicePiatto = ?"), {codPiatto});
        // Having no message to send counts as success, and no print number is used up for it.
        if (!m.next()) return true;
        const QVariant message = m.value(0);
        const QString centre = m.value(1).toString();
        m.finish();
        const QString file = printFilePath(nextPrintNumber());

        const QDateTime now = platform::now();
        QStringList t;
        t << QStringLiteral("|C|D DATA: ") + now.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" ORA: ") +
                 now.toString(QStringLiteral("hh:mm"))
          << QStringLiteral("|C|D PER:") << QStringLiteral("|L** Sala: ") + sala;
        // The table line is a step of its own: if looking up the name fails, the ticket still goes
        // on without that line.
        runStep(kObject, proc, [&] {
            if (restaurantSettings().selezioneMultiTavolo.toUpper() == QLatin1String("FALSO")) {
                t << QStringLiteral("|L** Tav.: ") + orderNeighbours().TrovaNomeTavolo(tavolo, sala);
                return;
            }
            // The entry is looked up under table and room joined, for example "12Sala1" for table
            // 12 in Sala1. The default "?" marks a missing entry.
            const QString v = LeggiIni(station().databaseFolder() + QStringLiteral("\\CodTavoli.INI"), tavolo + sala,
                                       QStringLiteral("Tavolo"), QStringLiteral("?"));
            // Three outcomes: no entry prints the table as given, an entry equal to the table
            // prints it as seats, and a different entry is printed in place of the table.
            if (v == QLatin1String("?")) t << QStringLiteral("|L** Tav.: ") + tavolo;
            else if (v == tavolo) t << QStringLiteral("|L** Posto/i: ") + v;
            else t << QStringLiteral("|L** Tav.: ") + v;
        });
        // Only a null message becomes "NO MSG"; an empty one prints as a blank line, and longer
        // text is cut to 40 characters.
        t << QStringLiteral("|L")
          << QStringLiteral("|B ") + (message.isNull() ? QStringLiteral("NO MSG") : message.toString().left(40));
        // Any state other than NEW or ELI is printed as an addition.
        if (stato == QLatin1String("NEW")) t << QStringLiteral("|B Da Preparare: ") + piatto;
        else if (stato == QLatin1String("ELI")) t << QStringLiteral("|B ** ELIMINARE: ") + piatto;
        else t << QStringLiteral("|B *** AGG: ") + piatto;
        if (!attesa.isEmpty()) t << QString() << QStringLiteral("|B *ATTENDERE ") + attesa;

        QSqlQuery c = dbZorid.query(
            QStringLiteral("SELECT VirtualCom FROM AreeProduzione WHERE NameRpt = ? AND Attiva <> 0"), {centre});
        const bool found = c.next();
        const QVariant portText = found ? c.value(0) : QVariant();
        c.finish();
        if (!found || portText.isNull()) {
            // The ticket is saved even though it cannot be queued, so its text remains on disk.
            t << QStringLiteral("|N  ");
            save(file, t);
            setPendingError(0, QString());
            TracciaErrore(kObject, found ? QStringLiteral("InviaMsgPerPiatto - Porta Non Trovata")
                                         : QStringLiteral("InviaMsgPerPiatto - Centro Produzione Non Trovato o Non Abilitato"));
            return false;
        }
        qint16 port = queuePort(portText.toString()).value_or(0);
        // Must run before the closing line and the save, because it adds the fallback notice to t.
        // It is tried only when the palmari setting is on; otherwise port 0 means the ticket is
        // not queued.
        if (port == 0 && restaurantSettings().palmari) port = TrovaPortaXCentro(t);
        t << QStringLiteral("|N  ");
        save(file, t);
        if (port == 0) return false;

        QueueRow row;
        row.codicetarvo240 = QStringLiteral("PRINTER");
        row.NumTavolo = static_cast<int>(leadingNumber(tavolo));
        row.NomeFile = file;
        row.NumPorta = port;
        // If this lookup fails or finds null, NumPonte keeps its default and the job is still
        // queued.
        runStep(kObject, proc, [&] {
            QSqlQuery p = dbZorid.query(QStringLiteral("SELECT Ponte FROM AreeProduzione WHERE VirtualCom = ?"), {portText});
            if (p.next() && !p.value(0).isNull()) row.NumPonte = p.value(0).toInt();
        });
        return queuePrintJob(CommandQueue::Target::Shared, row, kObject, proc);
    } catch (...) {
        TracciaErrore(currentError(), kObject, proc);
        return false;
    }
}

bool EseguiCopiaComandaSuSlave(const QString& sorgente, const QString& porta, const QString& percorsoPc,
                               const QString& nomeFile) {
    const QString proc = QStringLiteral("EseguiCopiaComandaSuSlave");
    QString target;
    bool copied = false;
    try {
        // Accepts "\\PC2" and "\\PC2\" but not a drive path or "\\PC2\share", so the caller cannot
        // choose the folder below the station.
        static const QRegularExpression host(QStringLiteral("^\\\\\\\\[A-Za-z0-9][A-Za-z0-9._-]*\\\\?$"));
        static const QRegularExpression plainName(QStringLiteral("^[^\\\\/:*?\"<>|]+$"));
        const QString pc = percorsoPc.trimmed();
        QString folder = QString(station().programFolder).replace(QLatin1Char('/'), QLatin1Char('\\'));
        while (folder.startsWith(QLatin1Char('\\'))) folder.remove(0, 1);
        // With "\\PC2", the program folder "C:\Prog", the file "Stampa7.txt" and port "3", this
        // gives "\\PC2\C\Prog\InterScambioStampe\Stampa7.txt_3.txt" once the colon is removed.
        target = pc + QLatin1Char('\\') + folder + QStringLiteral("\\InterScambioStampe\\") + nomeFile +
                 QLatin1Char('_') + porta + QStringLiteral(".txt");
        target.remove(QLatin1Char(':'));
        // The target is built before these checks so that the error can name it; no file is
        // touched until they pass.
        if (!host.match(pc).hasMatch() || !plainName.match(nomeFile).hasMatch() || !plainName.match(porta).hasMatch() ||
            nomeFile.contains(QStringLiteral("..")) || station().programFolder.contains(QStringLiteral("..")))
            throw AppError(52, QStringLiteral("Bad file name or number: ") + target);
        const QString to = platform::localPath(target);
        if (!QFile::exists(to)) {
            // Written under a temporary name, then put in place: the station never reads half a file.
            const QString temp = QStringLiteral("%1.part-%2").arg(to).arg(QCoreApplication::applicationPid());
            // A leftover with the same process id must go first, since QFile::copy refuses to
            // overwrite an existing file.
            QFile::remove(temp);
            if (!QFile::copy(platform::localPath(sorgente), temp))
                throw AppError(53, QStringLiteral("File not found: ") + sorgente);
            // If the target has appeared since the exists test, it is kept and the answer is
            // false.
            copied = platform::renameNoReplace(temp, to) == platform::RenameResult::Done;
            // Removes the temporary file when the rename did not take place; after a successful
            // rename there is nothing left to delete.
            QFile::remove(temp);
        }
    } catch (...) {
        TracciaErrore(currentError(), kObject, proc);
    }
    setPendingError(0, QString());
    TracciaErrore(proc + QStringLiteral(": ") + sorgente, target);
    return copied;
}
