// FrmBollaMag: the lists of saved documents (delivery notes and invoices of a chosen year,
// cash-desk receipts and receipts of the current year) and the year steps of the first three.
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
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
#include "masterdata/customers.h"
#include "platform/clock.h"
#include "platform/currency.h"

#include <QGroupBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <map>
#include <memory>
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

// A field a list shows as its value: a Null is logged under the loader's name and shows empty.
bool loggedNull(const QVariant& v, const QString& window, const QString& loader) {
    if (!v.isNull()) return false;
    TracciaErrore(AppError(94, QStringLiteral("Invalid use of Null")), window, loader);
    return true;
}
QString directText(const QVariant& v, const QString& window, const QString& loader) {
    return loggedNull(v, window, loader) ? QString() : v.toString();
}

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

// ---- The year's till receipts ----
//
// The till writes a receipt's day as dd/mm/yyyy, which does not sort by year; the index of its
// year, month and day parts (of the rows in that form: the condition is the index's own, word for
// word) finds the year's receipts and counts them by day in its order. A row of an older site in
// the ISO form ("yyyy-mm-dd...") is listed on its day too.

const QString kTillDayForm = QStringLiteral("Data GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'");

// A day of receipts: the rows listed before it and its own.
struct ReceiptDay {
    QDate day;
    int before = 0, count = 0;
};

std::vector<ReceiptDay> receiptDaysOfYear(int year) {
    std::map<QDate, int> counts;
    QSqlQuery q = DbContabilitaCassa.query(QStringLiteral("SELECT substr(Data, 4, 2), substr(Data, 1, 2), COUNT(*) FROM Scontrini "
                                                          "WHERE substr(Data, 7, 4) = ? AND ") +
                                               kTillDayForm + QStringLiteral(" GROUP BY substr(Data, 4, 2), substr(Data, 1, 2)"),
                                           {QString::number(year)});
    while (q.next()) {
        const QDate d(year, q.value(0).toInt(), q.value(1).toInt());
        if (d.isValid()) counts[d] += q.value(2).toInt();
    }
    QSqlQuery iso = DbContabilitaCassa.query(QStringLiteral("SELECT Data, COUNT(*) FROM Scontrini WHERE Data >= ? AND Data < ? GROUP BY Data"),
                                             yearRange(year));
    while (iso.next()) {
        const QDate d = storedDate(iso.value(0));
        if (d.year() == year) counts[d] += iso.value(1).toInt();
    }
    std::vector<ReceiptDay> days;
    int before = 0;
    for (auto it = counts.crbegin(); it != counts.crend(); ++it) {
        days.push_back({it->first, before, it->second});
        before += it->second;
    }
    return days;
}

// The list rows first.. of the receipts of the days (rows holds as many as are wanted): each day
// touched read whole in its order and the rows wanted taken from it. A row gone meanwhile leaves
// the day's later rows one place up and its last one empty; a row added is left out.
void fillReceiptRows(const std::vector<ReceiptDay>& days, int first, std::vector<ListItem>& rows, const QString& window) {
    const QString loader = QStringLiteral("CaricaScontrini");
    const int last = first + int(rows.size()) - 1;
    auto day = std::upper_bound(days.begin(), days.end(), first - 1, [](int position, const ReceiptDay& d) { return position < d.before; });
    if (day != days.begin()) --day;
    const QString dayForm = QStringLiteral("yyyy-MM-dd");
    for (; day != days.end() && day->before + 1 <= last; ++day) {
        QSqlQuery q = DbContabilitaCassa.query(
            QStringLiteral("SELECT Totale, Data, Ora, NroScontrino, COALESCE(Chiusura, 0) FROM Scontrini WHERE (substr(Data, 7, 4) = ? AND substr(Data, 4, 2) = ? "
                           "AND substr(Data, 1, 2) = ? AND ") +
                kTillDayForm + QStringLiteral(") OR (Data >= ? AND Data < ?) ORDER BY Data, rowid"),
            {QString::number(day->day.year()), QStringLiteral("%1").arg(day->day.month(), 2, 10, QLatin1Char('0')),
             QStringLiteral("%1").arg(day->day.day(), 2, 10, QLatin1Char('0')), day->day.toString(dayForm),
             day->day.addDays(1).toString(dayForm)});
        int position = day->before;
        const int end = std::min(last, day->before + day->count);  // a row added since stays out
        while (q.next() && position < end) {
            if (storedDate(q.value(1)) != day->day) continue;
            ++position;
            if (position < first) continue;
            ListItem& it = rows[size_t(position - first)];
            it.Text = loggedNull(q.value(0), window, loader) ? QString() : money(q.value(0));
            it.setSubItems(1, longDate(q.value(1)));
            it.setSubItems(2, q.value(2).toString());
            it.setSubItems(3, directText(q.value(3), window, loader));
            it.setSubItems(4, QString());
            it.setSubItems(5, QString());
            it.Tag = q.value(4).toString();  // the receipt's fiscal day: a daily closure gives its number again the same day
        }
    }
}


// The keys (column 0) of the query's records dated in the year (the date in column 1), latest
// first, records of one day in the query's order. With also, the keys of the records it accepts
// go, in the same order, into alsoKeys.
std::vector<qint64> yearKeys(platform::Database& db, const QString& sql, int year,
                             const std::function<bool(const platform::Rows&)>& also = {}, std::vector<qint64>* alsoKeys = nullptr) {
    requireOpen(db);
    platform::Rows q(db, sql, yearRange(year));  // cell by cell: a year's documents
    struct Dated {
        QDate day;
        qint64 key;
        bool also;
    };
    std::vector<Dated> rows;
    while (q.next()) {
        const QDate d = storedDate(q.value(1));
        if (d.year() == year) rows.push_back({d, q.value(0).toLongLong(), also && also(q)});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Dated& a, const Dated& b) { return a.day > b.day; });
    std::vector<qint64> keys;
    keys.reserve(rows.size());
    for (const Dated& r : rows) {
        keys.push_back(r.key);
        if (r.also && alsoKeys) alsoKeys->push_back(r.key);
    }
    return keys;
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
        // The year's notes as keys in the lists' order (the notes still to invoice, NumFattura
        // "-1", in their own list too), each screen of rows read when shown.
        std::vector<qint64> open;
        std::vector<qint64> keys = yearKeys(DbPuntoCassa,
                                            QStringLiteral("SELECT rowid, Data_Reg, NumFattura FROM ListaBolle "
                                                           "WHERE Data_Reg >= ? AND Data_Reg < ? ORDER BY rowid"),
                                            year, [](const platform::Rows& q) { return q.value(2).toString() == QLatin1String("-1"); }, &open);
        const auto make = [](const QSqlQuery& q, ListItem& it) {
            it.Text = q.value(1).toString();
            it.setSubItems(1, shortDate(q.value(2)));
            for (int k = 2; k <= 5; ++k) it.setSubItems(k, q.value(k + 1).toString());
            it.setSubItems(2, shownCustomerName(it.SubItems(2)));
        };
        const QString columns = QStringLiteral("Num_Bolla, Data_Reg, Ragione_Sociale, Causale, Note_Bolla, NumFattura");
        setRecordRowsOnDemand(all, DbPuntoCassa, QStringLiteral("ListaBolle"), columns, std::move(keys), make, name(), QStringLiteral("CaricaBolle"));
        setRecordRowsOnDemand(toInvoice, DbPuntoCassa, QStringLiteral("ListaBolle"), columns, std::move(open), make, name(),
                              QStringLiteral("CaricaBolle"));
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
        // Latest date first; within a day the number descending, compared as text. The keys are
        // read here, each screen of rows when the list shows it.
        if (runStep(name(), QStringLiteral("CaricaFatt"), [&] {
                std::vector<qint64> keys = yearKeys(DbPuntoCassa,
                                                    QStringLiteral("SELECT rowid, Data_Reg FROM ListaFatture WHERE Data_Reg >= ? AND Data_Reg < ? "
                                                                   "ORDER BY Num_Fattura DESC, rowid"),
                                                    year);
                setRecordRowsOnDemand(list, DbPuntoCassa, QStringLiteral("ListaFatture"),
                                      QStringLiteral("Num_Fattura, Data_Reg, Ragione_Sociale, TipoFat, Note_Fattura, NumBolla, CodCliente"),
                                      std::move(keys), [](const QSqlQuery& q, ListItem& it) {
                                          it.Text = q.value(1).toString();
                                          it.setSubItems(1, shortDate(q.value(2)));
                                          it.setSubItems(2, shownCustomerName(q.value(3).toString()));
                                          it.setSubItems(3, shownKind(q.value(4).toString()));  // the kind in the station's words
                                          it.setSubItems(4, q.value(5).toString());
                                          it.setSubItems(5, QString());
                                          it.setSubItems(6, q.value(6).toString());
                                          it.setSubItems(7, q.value(7).toString());
                                      }, name(), QStringLiteral("CaricaFatt"));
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
        // A year of till receipts, latest day first, a day's in the order of the date index (its
        // text, then the rowid): only the days' counts read here, each screen of rows read by day
        // when the list shows it.
        requireOpen(DbContabilitaCassa);
        auto days = std::make_shared<const std::vector<ReceiptDay>>(receiptDaysOfYear(year));
        const int count = days->empty() ? 0 : days->back().before + days->back().count;
        const QString window = name();
        list.setRowsOnDemand(count, [days, window](int first, int n) {
            std::vector<ListItem> rows(static_cast<size_t>(n));
            runStep(window, QStringLiteral("CaricaScontrini"), [&] { fillReceiptRows(*days, first, rows, window); });
            return rows;
        });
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
                            yearRange(year), year, 1, [this](const QSqlQuery& q) {
                                const QString loader = QStringLiteral("CaricaRicevute");
                                const QString number = directText(q.value(0), name(), loader);
                                return QStringList{number, longDate(q.value(1)), q.value(2).toString(),
                                                   shownCustomerName(directText(q.value(3), name(), loader)), number,
                                                   directText(q.value(4), name(), loader)};
                            }));
    });
    const char* headings[] = {"N°Ric", "Data", "Ora", "Ragione sociale"};
    for (int k = 0; k < 4; ++k) list.column(k + 1).Text = Traduci(QString::fromUtf8(headings[k]));
    list.Font = stationListFont();
    list.changed();
}
