#pragma once
// The order-terminal program's stand-in (MorvikST): serves the print queue CodaComandi of one
// order-terminal database and prints each job's file on the printer of its port.
//
//   QueueServer server(QueueServer::readConfig(programFolder));
//   server.serveOnce();                    // one pass over the queue
//
// Order terminals ([Terminali] Terminale<n> = code, Sala<n> = room) are kept in Tarvo240Attive;
// each reaches the server through its folder Morvik\Terminali\<code>\ of the program folder:
//   Comandi.txt     the commands of CodaComandiTR delivered to it, one line each:
//                   "<NumTavolo>;<CodCliente>;<ConfermaConto 0/1>;<Azzera 0/1>;<NomeFile>"
//   Richieste.txt   its requests, read and removed: "CONTO;<room>;<table>" asks for the bill
//                   (TavoliAttivi.Conto), "DOCUMENTO;<room>;<table>;<n>" the document it issued
//                   (TavoliAttivi.Fatt_Ric).
// A command for a terminal that is not in use is dropped (logged).
//
// Printers by port come from MorvikST.ini of the program folder, [Stampanti] Porta<n>:
//   "PDF:<folder>"        a PDF file per job, named after the print file
//   "STAMPANTE:<name>"    a system printer (empty name: the default one)
//   "ESCPOS:<device>"     raw ESC/POS bytes written to a device (a serial port or a file)
// A job is taken (InStampa = the server's token) before it is printed and deleted after, so it
// is printed at most once: a failed one goes back to the queue with errore one higher and the
// program's error code in DatiMorvik240.Errore (1 no printer on the port, 7 file not printable,
// 13 printer off); a job left taken by a server that ended while printing it becomes a failed job
// (errore 16, code 8), for the operator to print again or throw away, unless that server had noted
// it printed: each server notes the jobs it has printed and not yet settled in a file of its own
// beside the database (MorvikST-<key>.stampati, one row number a line), and a job its gone server
// noted printed is settled as printed, never left to be printed again. Only regular files are
// printed. A job "CASSETTO" opens the drawer of the printer on its port, as does the hand-over
// file Cassetto.Ok of the program folder (one line: the port). Rows are written only under the
// dbaccessibile flag; a hold that stays with one holder longer than the stale time is taken over.
#include "platform/database.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <vector>



// The steps of a job that a kill test stops a server at: taken, printed (not yet noted), noted.
enum class QueueJobStage { Taken, Printed, Noted };
extern std::function<void(QueueJobStage)> queueJobStageHook;

class QueueServer {
public:
    struct Config {
        QString database;                // the order-terminal database file
        std::map<int, QString> printers; // port -> printer text
        int staleMs = 10000;
        QString programFolder;           // where Cassetto.Ok is handed over (empty: not watched)
        struct Terminal {
            QString code, room;
        };
        std::vector<Terminal> terminals;  // the order terminals in use
        QString terminalFolder;           // their exchange folders: <folder>/<code>/
    };
    // MorvikST.ini of the folder: [Coda] Database (default Morvik\Morvik240.mdb under the folder),
    // [Coda] FlagScadutoMs, [Stampanti] Porta<n>.
    static Config readConfig(const QString& programFolder);

    explicit QueueServer(Config config);
    ~QueueServer();

    // One pass: every job with errore up to 15, in queue order. Answers the jobs printed; -1 when
    // the pass was skipped (flag held) or the database cannot be read.
    int serveOnce();

    // Asked between jobs: true ends the pass (the job being printed is finished first).
    void setStopCheck(std::function<bool()> stop) { stop_ = std::move(stop); }

    // Error codes of DatiMorvik240.Errore.
    enum Code { PortError = 1, FileError = 7, PrinterError = 8, PrinterOff = 13 };

    // This server's name in InStampa and Detentore: program, host, process id and start time.
    const QString& token() const { return token_; }

private:
    struct Job {
        qint64 id;
        QString kind, file;
        int port;
    };
    int print(const Job& job);  // 0 or an error code
    bool printerOf(int port, QString* kind, QString* where) const;
    int openDrawer(int port);
    void serveDrawerFile();
    void serveTerminals();      // under the flag
    void settleTakenJobs();     // under the flag: jobs left taken by this server or a gone one
    void settleTakenJob(qint64 id, const QString& holder);
    bool takeJob(qint64 id);    // under the flag
    QString printedFile(const QString& token) const;  // where a server notes the jobs it printed
    void notePrinted();         // the jobs printed and not settled, noted (the file gone when none)
    bool takeFlag();            // one try; a stale hold is taken over
    bool takeFlagWaiting();     // tries until taken (a stale hold at last)
    void releaseFlag();

    Config config_;
    platform::Database db_;
    QString token_;
    QString seenHolder_;
    QDateTime seenSince_;
    std::function<bool()> stop_;
    std::map<qint64, int> unsettled_;  // jobs taken by this server whose result is not written yet
};
