#include "service/repairs/yearclearing.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/base/regionalforms.h"
#include "core/dialogs/inputbox.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/stringinput.h"
#include "platform/apperror.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>
#include <memory>
#include <vector>

namespace {

const QString kName = QStringLiteral("FrmAssistenza");

struct Clearing {
    const char* table;
    const char* column;  // the date column whose year selects the rows; nullptr: every row
    const char* kept = nullptr;  // a further condition of the rows that stay whatever their year
};

// A date column holds ISO text, a short date text ends with the year: either form matches.
QString yearCondition(const QString& column) {
    return QStringLiteral("(strftime('%Y', \"%1\") = ? OR substr(trim(\"%1\"), -4) = ?)").arg(column);
}

bool hasColumn(platform::UnitOfWork& uow, const QString& schema, const QString& table, const QString& column) {
    return uow.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?, ?) WHERE name = ? COLLATE NOCASE"), {table, schema, column})
               .toInt() > 0;
}

// One file's tables cleared inside the unit; schema is the file's name in the unit.
int clearFile(platform::UnitOfWork& uow, const QString& schema, const std::vector<Clearing>& tables, const QString& year,
              const QString& procedure) {
    int deleted = 0;
    for (const Clearing& c : tables) {
        const QString table = QString::fromLatin1(c.table);
        if (!c.column) {
            deleted += uow.exec(QStringLiteral("DELETE FROM %1.\"%2\"").arg(schema, table));
            continue;
        }
        const QString column = QString::fromLatin1(c.column);
        if (!hasColumn(uow, schema, table, column)) {
            // A table of this site without the column has no dated rows to clear.
            TracciaErrore(AppError(3265, table + QStringLiteral(".") + column + QStringLiteral(" not found")), kName, procedure);
            continue;
        }
        const QString keep = c.kept ? QStringLiteral(" AND NOT (%1)").arg(QString::fromLatin1(c.kept)) : QString();
        deleted += uow.exec(QStringLiteral("DELETE FROM %1.\"%2\" WHERE %3%4").arg(schema, table, yearCondition(column), keep), {year, year});
    }
    return deleted;
}

// Clears the year and tells how it went.
bool clearAndTell(int year, const QString& procedure) {
    const bool done = runStep(kName, procedure, [&] { clearYear(year, procedure); });
    NewMsgBox(done ? QStringLiteral("Operazione terminata.") : QStringLiteral("Operazione non completata: vedere il registro errori."), 0);
    return done;
}

// Asks the year (four digits) with the prompt given, then asks again naming it; clears it.
bool askAndClearYear(const QString& prompt, const QString& procedure) {
    const QString typed = InserisciStringa(prompt, QString(), QString(), QStringLiteral("Falso"), false).trimmed();
    if (typed.isEmpty()) return false;
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(typed).hasMatch()) {
        NewMsgBox(QStringLiteral("Digitare l'anno con quattro cifre."), 0);
        return false;
    }
    if (NewMsgBox(
            translatePiece(
                QStringLiteral("Cancellare da tutti gli archivi i documenti, i movimenti e lo storico dell'anno %1? "
                               "Anche il listino fornitori viene svuotato e il fondo cassa azzerato. L'operazione non "
                               "si può annullare."))
                .arg(typed),
            4) != QLatin1String("6"))
        return false;
    return clearAndTell(typed.toInt(), procedure);
}

}  // namespace

int clearYear(int year, const QString& procedure) {
    const QString y = QString::number(year);
    const bool booking = PrenotazioniPresenti && dbPrenotazioni.isOpen();
    // Every file in one unit: the year goes from all of them or from none.
    std::unique_ptr<platform::UnitOfWork> unit =
        booking ? std::make_unique<platform::UnitOfWork>(dbContabilita, std::initializer_list<platform::UnitOfWork::Attach>{
                                                                            {&dbZorid, QStringLiteral("ris")},
                                                                            {&DbPuntoCassa, QStringLiteral("pc")},
                                                                            {&DbStoricoCassa, QStringLiteral("sc")},
                                                                            {&DbContabilitaCassa, QStringLiteral("cc")},
                                                                            {&dbPrenotazioni, QStringLiteral("pr")}})
                : std::make_unique<platform::UnitOfWork>(dbContabilita, std::initializer_list<platform::UnitOfWork::Attach>{
                                                                            {&dbZorid, QStringLiteral("ris")},
                                                                            {&DbPuntoCassa, QStringLiteral("pc")},
                                                                            {&DbStoricoCassa, QStringLiteral("sc")},
                                                                            {&DbContabilitaCassa, QStringLiteral("cc")}});
    platform::UnitOfWork& uow = *unit;
    int deleted = 0;
    deleted += clearFile(uow, QStringLiteral("main"),
                         {{"Ricevute", "Data"}, {"RicevuteStFiscale", "Data"}, {"Fatture", "DataFattura"},
                          {"Scontrini", "Data"}, {"StoricoComande", "Data"}, {"FondoCassa", "DataMov"}},
                         y, procedure);
    deleted += clearFile(uow, QStringLiteral("ris"), {{"OrdiniAnnullati", "DataAnnul"}, {"PortateEliminate", "DataAnnul"}}, y, procedure);
    deleted += clearFile(uow, QStringLiteral("pc"),
                         {{"MovimentiScarico", "DataCarico"}, {"Fatture", "Data_Reg"}, {"ListaBolle", "Data_Reg"},
                          {"ListaFatture", "Data_Reg"}, {"MovimentiCarico", "DataCarico"}, {"Storico_Movimenti", "Data_Reg"}},
                         y, procedure);
    if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM pc.DatiProgramma")).toInt() == 0)
        uow.exec(QStringLiteral("INSERT INTO pc.DatiProgramma (TotaleFondoCassa) VALUES (0)"));
    else
        uow.exec(QStringLiteral("UPDATE pc.DatiProgramma SET TotaleFondoCassa = 0 WHERE rowid = (SELECT min(rowid) FROM pc.DatiProgramma)"));
    deleted += clearFile(uow, QStringLiteral("sc"),
                         {{"MovimentiCliente", "Data"}, {"SchedaCliente", "DataScheda"}, {"ProdottiFornitori", nullptr},
                          {"StoricoAcquisti", "DataAcquisto"}},
                         y, procedure);
    deleted += clearFile(uow, QStringLiteral("cc"), {{"Movimenti", "Data"}, {"Scontrini", "Data"}}, y, procedure);
    if (booking) {
        deleted += clearFile(uow, QStringLiteral("pr"), {{"MovimentiClienteHotel", "Data"}}, y, procedure);
        deleted += uow.exec(QStringLiteral("DELETE FROM pr.MovimentiRicevuta WHERE IdRicevuta IN (SELECT Num_Ricevuta "
                                           "FROM pr.ListaRicevute WHERE %1)")
                                .arg(yearCondition(QStringLiteral("Data_Reg"))),
                            {y, y});
        // A stay still in force keeps its document rows: they tell the nights already charged, and
        // without them the daily charge's catch-up would charge the cleared nights again.
        deleted += clearFile(uow, QStringLiteral("pr"),
                             {{"ListaRicevute", "Data_Reg"},
                              {"StoricoMovimenti", "DataMovimento",
                               "EXISTS (SELECT 1 FROM pr.SituazioneServizi s WHERE s.CodPrenotazione = StoricoMovimenti.IdPrenotazione)"},
                              {"StoricoMovimentiHotel", "Data"}},
                             y, procedure);
    }
    uow.commit();
    return deleted;
}

bool azzeraAnno() { return askAndClearYear(QStringLiteral("Digita data azzeramento sino a quella data: "), QStringLiteral("Command16_Click")); }

bool azzeraAnnoContabile() {
    // The year typed is the whole question: a number clears it at once, anything else does nothing.
    const QString typed = InputBox(QStringLiteral("Digita anno azzeramento:")).trimmed();
    if (typed.isEmpty() || !isRegionalNumber(typed)) return false;
    const double number = readRegionalNumber(typed);
    // A number that is no whole year names no date: only the totals and the price list go.
    const int year = number == std::floor(number) && std::abs(number) < 100000 ? static_cast<int>(number) : -1;
    return clearAndTell(year, QStringLiteral("CmdAzzeraAnnoContabile_Click"));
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
