// FrmBollaMag: the lists of saved documents (delivery notes and invoices of a chosen year,
// cash-desk receipts and receipts of the current year) and the year steps of the first three.
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/listview.h"
#include "core/forms/listviewrows.h"
#include "core/settings/interfacesettings.h"
#include "documents/commercial/editorcontrols.h"
#include "documents/commercial/frmbollamag.h"
#include "documents/commercial/storeddocuments.h"
#include "platform/clock.h"
#include "platform/currency.h"

#include <QGroupBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <functional>

namespace ui = commercial::editor;

namespace {

const QString kRetry = QStringLiteral("4");

using commercial::storedDate;

QString shortDate(const QVariant& v) {
    const QDate d = storedDate(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : v.toString();
}
QString longDate(const QVariant& v) {
    const QDate d = storedDate(v);
    if (d.isValid() && d.year() >= 1000) return regionalShortDate(d);  // the same dd/MM/yyyy, without a format parse per row
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
}
QString money(const QVariant& v) { return v.isNull() ? QString() : amountRegionalText(platform::Currency::fromVariant(v)); }

// Appends the rows in one go (a view told of each row in turn relays itself out at each).
void fill(ListModel& list, const std::vector<QStringList>& rows) {
    std::vector<ListItem> items = list.items();
    items.reserve(items.size() + rows.size());
    for (const QStringList& cells : rows) {
        ListItem& it = items.emplace_back();
        it.Text = cells.value(0);
        for (int k = 1; k < cells.size(); ++k) it.setSubItems(k, cells[k]);
    }
    list.setItems(std::move(items));
}

// The records of a year's list ordered by date, latest first (the order among equal dates kept).
std::vector<QStringList> byDateDescending(std::vector<std::pair<QDate, QStringList>> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<QStringList> out;
    for (auto& r : rows) out.push_back(std::move(r.second));
    return out;
}

// Bounds of a year for a stored date column: from its first day up to the next year's.
QVariantList yearRange(int year) { return {QStringLiteral("%1-01-01").arg(year), QStringLiteral("%1-01-01").arg(year + 1)}; }

void requireOpen(platform::Database& db) {
    if (!db.isOpen()) throw AppError(3024, QStringLiteral("Database non disponibile"));
}

// The records of the query dated in the year (the date in the query's column dateColumn), latest
// first, records of one day in the query's order, each as the cells of a list row.
std::vector<QStringList> yearRows(platform::Database& db, const QString& sql, const QVariantList& params, int year, int dateColumn,
                                  const std::function<QStringList(const QSqlQuery&)>& cells) {
    requireOpen(db);
    QSqlQuery q = db.query(sql, params);
    std::vector<std::pair<QDate, QStringList>> rows;
    while (q.next()) {
        const QDate d = storedDate(q.value(dateColumn));
        if (d.year() == year) rows.push_back({d, cells(q)});
    }
    return byDateDescending(std::move(rows));
}

}  // namespace

void FrmBollaMag::buildYearSteps() {
    const int thisYear = platform::now().date().year();
    const auto steps = [&](int element, ListView* view, QLabel*& year, const char* yearName, QPushButton*& down, const char* downName,
                           QPushButton*& up, const char* upName, const std::function<void(int)>& reload) {
        QGroupBox* frame = FrListeInserimento.at(element);
        setTwipsGeometry(view, 60, 300, 5460, 3420);
        down = ui::key(frame, downName, QStringLiteral("<"), 60, 3780, 900, 600);
        year = named(ui::label(frame, QString::number(thisYear), 1080, 3930, 1200), yearName);
        year->setAlignment(Qt::AlignCenter);
        up = ui::key(frame, upName, QStringLiteral(">"), 2400, 3780, 900, 600);
        QLabel* shown = year;
        const auto step = [shown, reload](int by) {
            const int y = shown->text().toInt() + by;
            shown->setText(QString::number(y));
            reload(y);
        };
        connect(down, &QPushButton::clicked, this, [step] { step(-1); });
        connect(up, &QPushButton::clicked, this, [step] { step(1); });
    };
    steps(1, ListaBolle.at(0), LblAnnoBolle, "LblAnnoBolle", CmdAnnoMenoBolla, "CmdAnnoMenoBolla", CmdannoPiuBolle, "CmdannoPiùBolle",
          [this](int y) { CaricaBolle(0, y); });
    steps(0, ListaBolle.at(1), LblAnnoBolleDaFatt, "LblAnnoBolleDaFatt", CmdAnnoMenoBollaFatt, "CmdAnnoMenoBollaFatt", CmdannoPiuBollaFatt,
          "CmdannoPiùBollaFatt", [this](int y) { CaricaBolle(1, y); });
    steps(2, ListaFatture, LblAnnoFattura, "LblAnnoFattura", CmdAnnoMenoFatt, "CmdAnnoMenoFatt", CmdannoPiuFatt, "CmdannoPiùFatt",
          [this](int y) { CaricaFatt(y); });
}

void FrmBollaMag::CaricaBolle(int /*listIndex*/, int year) {
    ListModel& all = ListaBolle.at(0)->model();
    ListModel& toInvoice = ListaBolle.at(1)->model();
    all.clear();
    toInvoice.clear();
    listReloaded(ListaBolle.at(0));
    listReloaded(ListaBolle.at(1));
    runStep(name(), QStringLiteral("CaricaBolle"), [&] {
        const auto rows = yearRows(DbPuntoCassa,
                                   QStringLiteral("SELECT Num_Bolla, Data_Reg, Ragione_Sociale, Causale, Note_Bolla, NumFattura FROM ListaBolle "
                                                  "WHERE Data_Reg >= ? AND Data_Reg < ?"),
                                   yearRange(year), year, 1, [](const QSqlQuery& q) {
                                       return QStringList{q.value(0).toString(), shortDate(q.value(1)), q.value(2).toString(),
                                                          q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
                                   });
        for (const QStringList& cells : rows) {
            fill(all, {cells});
            if (cells[5] == QLatin1String("-1")) fill(toInvoice, {cells});
        }
    });
    all.Font = toInvoice.Font = stationListFont();
    all.changed();
    toInvoice.changed();
}

void FrmBollaMag::CaricaFatt(int year) {
    ListModel& list = ListaFatture->model();
    list.clear();
    listReloaded(ListaFatture);
    for (;;) {
        // Latest date first; within a day the number descending, compared as text.
        if (runStep(name(), QStringLiteral("CaricaFatt"), [&] {
                fill(list, yearRows(DbPuntoCassa,
                                    QStringLiteral("SELECT Num_Fattura, Data_Reg, Ragione_Sociale, TipoFat, Note_Fattura, NumBolla, CodCliente "
                                                   "FROM ListaFatture WHERE Data_Reg >= ? AND Data_Reg < ? ORDER BY Num_Fattura DESC"),
                                    yearRange(year), year, 1, [](const QSqlQuery& q) {
                                        return QStringList{q.value(0).toString(), shortDate(q.value(1)), q.value(2).toString(),
                                                           q.value(3).toString(), q.value(4).toString(), QString(),
                                                           q.value(5).toString(), q.value(6).toString()};
                                    }));
            }))
            break;
        const AppError e = pendingError();
        const QString answer = NewMsgBox(
            translatePiece(QStringLiteral("Problemi nello svolgere correttamente la funzione! ")) + e.description, 2,
            QStringLiteral("MESSAGGIO DI ERRORE"));
        if (answer != kRetry) break;
        list.clear();
    }
    list.Font = stationListFont();
    list.changed();
}

void FrmBollaMag::CaricaScontrini() {
    const int year = platform::now().date().year();
    ListModel& list = LstScontrini->model();
    list.clear();
    listReloaded(LstScontrini);
    runStep(name(), QStringLiteral("CaricaScontrini"), [&] {
        // A year of till receipts: their keys in the list's order read here, each screen of rows
        // when the list shows it.
        requireOpen(DbContabilitaCassa);
        QSqlQuery q = DbContabilitaCassa.query(QStringLiteral("SELECT rowid, Data FROM Scontrini WHERE Data LIKE ? OR (Data >= ? AND Data < ?)"),
                                               QVariantList{QStringLiteral("%/") + QString::number(year)} + yearRange(year));
        std::vector<std::pair<QDate, qint64>> dated;
        while (q.next()) {
            const QDate d = storedDate(q.value(1));
            if (d.year() == year) dated.push_back({d, q.value(0).toLongLong()});
        }
        std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<qint64> keys;
        keys.reserve(dated.size());
        for (const auto& d : dated) keys.push_back(d.second);
        setRecordRowsOnDemand(list, DbContabilitaCassa, QStringLiteral("Scontrini"), QStringLiteral("Totale, Data, Ora, NroScontrino"),
                              std::move(keys), [](const QSqlQuery& r, ListItem& it) {
                                  it.Text = money(r.value(1));
                                  it.setSubItems(1, longDate(r.value(2)));
                                  it.setSubItems(2, r.value(3).toString());
                                  it.setSubItems(3, r.value(4).toString());
                                  it.setSubItems(4, QString());
                                  it.setSubItems(5, QString());
                              }, name(), QStringLiteral("CaricaScontrini"));
    });
    list.Font = stationListFont();
    list.changed();
}

void FrmBollaMag::CaricaRicevute() {
    const int year = platform::now().date().year();
    ListModel& list = ListaRicevute->model();
    list.clear();
    runStep(name(), QStringLiteral("CaricaRicevute"), [&] {
        fill(list, yearRows(dbPrenotazioni,
                            QStringLiteral("SELECT Num_Ricevuta, Data_Reg, OraRicevuta, Ragione_Sociale, CodCliente FROM ListaRicevute "
                                           "WHERE Data_Reg >= ? AND Data_Reg < ?"),
                            yearRange(year), year, 1, [](const QSqlQuery& q) {
                                return QStringList{q.value(0).toString(), longDate(q.value(1)), q.value(2).toString(),
                                                   q.value(3).toString(), q.value(0).toString(), q.value(4).toString()};
                            }));
    });
    const char* headings[] = {"N°Ric", "Data", "Ora", "Ragione sociale"};
    for (int k = 0; k < 4; ++k) list.column(k + 1).Text = Traduci(QString::fromUtf8(headings[k]));
    list.Font = stationListFont();
    list.changed();
}
