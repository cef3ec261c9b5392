#include "service/repairs/yearclearing.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/stringinput.h"
#include "platform/apperror.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <vector>

namespace {

const QString kName = QStringLiteral("FrmAssistenza");

struct Clearing {
    const char* table;
    const char* column;  // the date column whose year selects the rows; nullptr: every row
};

// A date column holds ISO text, a short date text ends with the year: either form matches.
QString yearCondition(const QString& column) {
    return QStringLiteral("(strftime('%Y', \"%1\") = ? OR substr(trim(\"%1\"), -4) = ?)").arg(column);
}

bool hasColumn(platform::UnitOfWork& uow, const QString& table, const QString& column) {
    return uow.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"), {table, column}).toInt() > 0;
}

int clearFile(platform::Database& db, const std::vector<Clearing>& tables, const QString& year,
              const std::function<int(platform::UnitOfWork&)>& more = {}) {
    if (!db.isOpen()) return 0;
    platform::UnitOfWork uow(db);
    int deleted = more ? more(uow) : 0;
    for (const Clearing& c : tables) {
        const QString table = QString::fromLatin1(c.table);
        if (!c.column) {
            deleted += uow.exec(QStringLiteral("DELETE FROM \"%1\"").arg(table));
            continue;
        }
        const QString column = QString::fromLatin1(c.column);
        if (!hasColumn(uow, table, column)) {
            // A table of this site without the column has no dated rows to clear.
            TracciaErrore(AppError(3265, table + QStringLiteral(".") + column + QStringLiteral(" not found")), kName,
                          QStringLiteral("Command16_Click"));
            continue;
        }
        deleted += uow.exec(QStringLiteral("DELETE FROM \"%1\" WHERE %2").arg(table, yearCondition(column)), {year, year});
    }
    uow.commit();
    return deleted;
}

}  // namespace

int clearYear(int year) {
    const QString y = QString::number(year);
    int deleted = 0;
    deleted += clearFile(dbContabilita, {{"Ricevute", "Data"}, {"RicevuteStFiscale", "Data"}, {"Fatture", "DataFattura"},
                                         {"Scontrini", "Data"}, {"StoricoComande", "Data"}, {"FondoCassa", "DataMov"}},
                         y);
    deleted += clearFile(dbZorid, {{"OrdiniAnnullati", "DataAnnul"}, {"PortateEliminate", "DataAnnul"}}, y);
    deleted += clearFile(DbPuntoCassa,
                         {{"MovimentiScarico", "DataCarico"}, {"Fatture", "Data_Reg"}, {"ListaBolle", "Data_Reg"},
                          {"ListaFatture", "Data_Reg"}, {"MovimentiCarico", "DataCarico"}, {"Storico_Movimenti", "Data_Reg"}},
                         y, [](platform::UnitOfWork& uow) {
                             if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM DatiProgramma")).toInt() == 0)
                                 uow.exec(QStringLiteral("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)"));
                             else
                                 uow.exec(QStringLiteral("UPDATE DatiProgramma SET TotaleFondoCassa = 0 WHERE rowid = "
                                                         "(SELECT min(rowid) FROM DatiProgramma)"));
                             return 0;
                         });
    deleted += clearFile(DbStoricoCassa, {{"MovimentiCliente", "Data"}, {"SchedaCliente", "DataScheda"}, {"ProdottiFornitori", nullptr},
                                          {"StoricoAcquisti", "DataAcquisto"}},
                         y);
    deleted += clearFile(DbContabilitaCassa, {{"Movimenti", "Data"}, {"Scontrini", "Data"}}, y);
    if (PrenotazioniPresenti && dbPrenotazioni.isOpen())
        deleted += clearFile(dbPrenotazioni,
                             {{"MovimentiClienteHotel", "Data"}, {"ListaRicevute", "Data_Reg"}, {"StoricoMovimenti", "DataMovimento"},
                              {"StoricoMovimentiHotel", "Data"}},
                             y, [&](platform::UnitOfWork& uow) {
                                 return uow.exec(QStringLiteral("DELETE FROM MovimentiRicevuta WHERE IdRicevuta IN (SELECT Num_Ricevuta "
                                                                "FROM ListaRicevute WHERE %1)")
                                                     .arg(yearCondition(QStringLiteral("Data_Reg"))),
                                                 {y, y});
                             });
    return deleted;
}

bool azzeraAnno() {
    const QString typed =
        InserisciStringa(QStringLiteral("Digita data azzeramento sino a quella data: "), QString(), QString(), QStringLiteral("Falso"), false)
            .trimmed();
    if (typed.isEmpty()) return false;
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(typed).hasMatch()) {
        NewMsgBox(QStringLiteral("Digitare l'anno con quattro cifre."), 0);
        return false;
    }
    if (NewMsgBox(QStringLiteral("Cancellare da tutti gli archivi i documenti, i movimenti e lo storico dell'anno %1? "
                                 "Anche il listino fornitori viene svuotato e il fondo cassa azzerato. L'operazione non si può annullare.")
                      .arg(typed),
                  4) != QLatin1String("6"))
        return false;
    bool done = runStep(kName, QStringLiteral("Command16_Click"), [&] { clearYear(typed.toInt()); });
    NewMsgBox(done ? QStringLiteral("Operazione terminata.") : QStringLiteral("Operazione non completata: vedere il registro errori."), 0);
    return done;
}

void compattaStorico(int year) {
    const QString folder = station().PathBackup;
    const QString source = folder + QStringLiteral("\\Storico%1.mdb").arg(year);
    const QString target = platform::localPath(folder + QStringLiteral("\\NewStorico%1.sqlite").arg(year));
    if (QFile::exists(target)) throw AppError(3204, QStringLiteral("Database already exists: ") + target);
    platform::Database db(QStringLiteral("dbStoricoAnno"));
    db.open(source);
    db.exec(QStringLiteral("VACUUM INTO ?"), {target});
    db.close();
}
