#pragma once
// The order-terminal program's stand-in (MorvikST): serves the print queue CodaComandi of one
// order-terminal database and prints each job's file on the printer of its port.
//
//   QueueServer server(QueueServer::readConfig(programFolder));
//   server.serveOnce();                    // one pass over the queue
//
// Printers by port come from MorvikST.ini of the program folder, [Stampanti] Porta<n>:
//   "PDF:<folder>"        a PDF file per job, named after the print file
//   "STAMPANTE:<name>"    a system printer (empty name: the default one)
//   "ESCPOS:<device>"     raw ESC/POS bytes written to a device (a serial port or a file)
// A printed job's row is deleted; a failed one stays with errore one higher and the program's
// error code in DatiMorvik240.Errore (1 no printer on the port, 7 file not printable, 13 printer
// off). Rows are written only under the dbaccessibile flag; a hold that stays with one holder
// longer than the stale time is taken over.
#include "platform/database.h"

#include <QDateTime>
#include <QString>
#include <map>

class QueueServer {
public:
    struct Config {
        QString database;                // the order-terminal database file
        std::map<int, QString> printers; // port -> printer text
        int staleMs = 10000;
    };
    // MorvikST.ini of the folder: [Coda] Database (default Morvik\Morvik240.mdb under the folder),
    // [Coda] FlagScadutoMs, [Stampanti] Porta<n>.
    static Config readConfig(const QString& programFolder);

    explicit QueueServer(Config config);
    ~QueueServer();

    // One pass: every job with errore up to 15, in queue order. Answers the jobs printed; -1 when
    // the pass was skipped (flag held) or the database cannot be read.
    int serveOnce();

    // Error codes of DatiMorvik240.Errore.
    enum Code { PortError = 1, FileError = 7, PrinterOff = 13 };

private:
    struct Job {
        qint64 id;
        QString kind, file;
        int port;
    };
    int print(const Job& job);  // 0 or an error code
    bool takeFlag();            // one try; a stale hold is taken over
    bool takeFlagWaiting();     // tries until taken (a stale hold at last)
    void releaseFlag();

    Config config_;
    platform::Database db_;
    QString token_;
    QString seenHolder_;
    QDateTime seenSince_;
};
