#include "setup/settings/advancedsettings.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/companydata.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"
#include "restaurant/base/restaurantstate.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <cmath>

namespace {

const char* const kMessages[kFiscalBoxes] = {
    "Valore Non Corretto della percentuale relativa alla Mezza Porzione",
    "Valore Non Corretto relativo alla Consumazione",
    "Valore Non Corretto della percentuale relativa al Servizio",
    "Valore Non Corretto Dell'IVA",
    "Valore Non Corretto Della Ritenuta D'acconto",
    "Valore Non Corretto Dell'IVA Opzionale",
    "Valore Non Corretto del coefficiente di ricarico",
    "Valore Non Corretto dell'indice di Fattura",
    "Valore Non Corretto dell' indice di Ricevuta",
};

QString text(const FiscalTexts& t, FiscalBox b) { return t[static_cast<int>(b)]; }

quint8 rate(double v) {
    const double r = std::nearbyint(v);
    if (!(r >= 0 && r <= 255)) throw AppError(6, "Overflow");
    return static_cast<quint8>(r);
}

qint32 counter(const QString& t) {
    const double r = std::nearbyint(readRegionalNumber(t));
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw AppError(6, "Overflow");
    return static_cast<qint32>(r);
}

const QString kFirstRow = QStringLiteral(" WHERE rowid = (SELECT MIN(rowid) FROM Progressivi)");

// Deletes the files of a folder; a missing folder or no file is no failure.
void deleteFilesIn(const QString& folder) {
    const QString local = platform::localPath(folder);
    if (!QFileInfo(local).isDir()) return;
    const QDir dir(local);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!QFile::remove(dir.filePath(name))) throw AppError(75, "Cannot delete " + dir.filePath(name));
}

}  // namespace

int firstBadFiscalBox(const FiscalTexts& texts) {
    for (int i = 0; i < kFiscalBoxes; ++i)
        if (texts[i].trimmed().isEmpty() || !isRegionalNumber(texts[i])) return i;
    return -1;
}

QString fiscalBoxMessage(int index) {
    return index >= 0 && index < kFiscalBoxes ? QString::fromUtf8(kMessages[index]) : QString();
}

void storeRestaurantCounters(const QString& fatture, const QString& ricevute) {
    const qint32 f = counter(fatture), r = counter(ricevute);
    if (dbContabilita.exec("UPDATE Progressivi SET Fatture = ?, Ricevute = ?" + kFirstRow, {f, r}) == 0)
        throw AppError(3021, "No current record.");
}

std::array<QString, 2> readRestaurantCounters() {
    QSqlQuery q = dbContabilita.query("SELECT Fatture, Ricevute FROM Progressivi" + kFirstRow);
    if (!q.next()) throw AppError(3021, "No current record.");
    return {q.value(0).isNull() ? QString() : q.value(0).toString(),
            q.value(1).isNull() ? QString() : q.value(1).toString()};
}

void storeFiscalSettings(const FiscalTexts& t, bool usoServizio, bool usoConsumazione, const QString& window) {
    RestaurantSettings& s = restaurantSettings();
    const auto step = [&](const std::function<void()>& f) { runStep(window, QStringLiteral("cmdconferma_click"), f); };
    step([&] { s.aliquotaIva = rate(leadingNumber(text(t, FiscalBox::Iva1))); });
    step([&] { s.aliquotaIva2 = rate(leadingNumber(text(t, FiscalBox::Iva2))); });
    step([&] { s.ritenuta = rate(readRegionalNumber(text(t, FiscalBox::Ritenuta))); });
    step([&] { s.coefficienteRicarico = static_cast<float>(readRegionalNumber(text(t, FiscalBox::Euro))); });
    step([&] { s.percentualeServizio = readRegionalNumber(text(t, FiscalBox::Servizio)); });
    s.servizioInUso = usoServizio ? QStringLiteral("Vero") : QStringLiteral("Falso");
    s.copertoInUso = usoConsumazione ? QStringLiteral("Vero") : QStringLiteral("Falso");
    step([&] { s.importoCoperto = readRegionalAmount(text(t, FiscalBox::Consumazione)); });
    step([&] { s.percentualeMezzaPorzione = readRegionalNumber(text(t, FiscalBox::MezzaPorzione)); });
}

QString headerDefault(int line) {
    const CompanyData& c = companyData();
    switch (line) {
    case 1: return c.RagioneSociale;
    case 2: return (c.Indirizzo + QStringLiteral("-") + c.Città).left(42);
    case 3: return c.Telefono;
    case 4: return c.PartitaIVA;
    default: return QString();
    }
}

bool ensurePriorityCentre() {
    QSqlQuery q = dbZorid.query(
        QStringLiteral("SELECT VirtualCom FROM AreeProduzione WHERE NameRpt = 'Centro Prioritario'"));
    if (q.next()) return q.value(0).isNull();
    q = QSqlQuery();
    dbZorid.exec(QStringLiteral("INSERT INTO AreeProduzione (NameRpt, CentroP, Attiva, NameHd, COM, VirtualCom, "
                                "Ponte, SalaOperativa) VALUES ('Centro Prioritario', 'Prioritario', 1, ' ', ' ', "
                                "NULL, 0, ' ')"));
    return true;
}

QString priorityCentreWarning() {
    return QStringLiteral("ATTENZIONE!!! Verificare l'attribuzione della porta al 'Centro Prioritario'\r\n"
                          "Nel modulo STAMPANTI e QUALITA'");
}

const QStringList& accountingTables() {
    static const QStringList tables = {"Fatture",         "FatturePassive", "Movimenti", "Ricevute",
                                       "StMerci",         "StoricoComande", "StUscite",  "Uscite",
                                       "VociFatture",     "ListeOrdine",    "EstrattoConto"};
    return tables;
}

ResetOutcome resetRestaurantAccounts() {
    {
        platform::UnitOfWork uow(dbContabilita, {{&dbZorid, QStringLiteral("rist")}});
        if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM rist.TabellaTavoloCamerieri")).toLongLong() > 0)
            return ResetOutcome::OrdersOpen;
        if (uow.exec("UPDATE Progressivi SET Fatture = 1, Ricevute = 1, Comande = 0, Stampe = 1" + kFirstRow) == 0)
            uow.exec(QStringLiteral("INSERT INTO Progressivi (Comande, Fatture, Ricevute, Stampe, CodiceCliente) "
                                    "VALUES (0, 1, 1, 1, 0)"));
        QStringList present;
        {
            QSqlQuery q = uow.query(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table'"));
            while (q.next()) present << q.value(0).toString().toLower();
        }
        // A table this site's file does not have holds nothing to empty.
        for (const QString& table : accountingTables())
            if (present.contains(table.toLower())) uow.exec("DELETE FROM main." + table);
        uow.afterCommit([] { restaurantState().ProgressivoComanda = 0; });
        uow.commit();
    }
    PulisciCartelle();
    return ResetOutcome::Done;
}

void PulisciCartelle() {
    const StationState& st = station();
    const QString procedure = QStringLiteral("PulisciCartelle");
    const QString documents = st.databaseRoot + QStringLiteral("\\Fatture-Ricevute");
    runStep(QStringLiteral("FrmSetUp"), procedure, [&] { deleteFilesIn(documents); });
    runStep(QStringLiteral("FrmSetUp"), procedure, [&] {
        deleteFilesIn(documents + QStringLiteral("\\Storico") + QString::number(platform::now().date().year()));
    });
    runStep(QStringLiteral("FrmSetUp"), procedure, [&] { deleteFilesIn(st.databaseRoot + QStringLiteral("\\Stampe")); });
    runStep(QStringLiteral("FrmSetUp"), procedure, [&] {
        const QString unit = st.UnitaBackup.isEmpty() ? QStringLiteral("c:") : st.UnitaBackup;
        deleteFilesIn(unit + QStringLiteral("\\Vexano\\BckP"));
    });
}
