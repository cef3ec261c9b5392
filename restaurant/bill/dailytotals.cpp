#include "restaurant/bill/dailytotals.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/numberformat.h"
#include "core/base/paymentkeywords.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/data/boundconditions.h"
#include "core/data/databaseset.h"
#include "core/settings/companydata.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "printing/printfile.h"
#include "restaurant/bill/documentrecords.h"
#include "restaurant/kitchen/printfileoutputs.h"
#include "restaurant/kitchen/printqueue.h"

#include <QSqlQuery>
#include <cmath>
#include <map>
#include <optional>

using platform::Currency;

namespace {

const QString kObject = QStringLiteral("frmPrincipale");
const QString kProcedure = QStringLiteral("StampaTotGiorno");
const QStringList kShifts = {QStringLiteral("Colazione"), QStringLiteral("Pranzo"), QStringLiteral("Cena")};

std::function<Currency(const QDate&)>& defaultCashFloat() {
    static std::function<Currency(const QDate&)> f;
    return f;
}
DailyTotalsServices defaults() {
    DailyTotalsServices s;
    s.cashFloat = defaultCashFloat() ? defaultCashFloat() : [](const QDate&) { return Currency(); };
    return s;
}
const bool registered = registerStateReset([] { dailyTotalsServices() = defaults(); });

// One stored document as the printout reads it.
struct Doc {
    QString form, number, shift;
    Currency total, discount, service;
    double covers = 0;
    bool paid = false;
    bool ofReceipt = false;  // the invoice of a receipt's sale: its number is in the range, its figures are the receipt's
    bool inNumberRange = true;  // a receipt stamped in the last or first minute of the night counts, unnumbered
};

// The printout's service day of D: after 05:00:00 of D up to the last second of that day, then the
// night of D + 1 up to 05:00:00 included; midnight itself belongs to no day. The receipt numbers
// are ranged over whole minutes only: up to 23:59 of D, then from 00:01 of D + 1.
struct ServiceDayTest {
    bool counts = false;
    bool numbered = false;
};
ServiceDayTest serviceDayOf(const QDate& D, const QDate& day, const QTime& t) {
    const QTime five(5, 0, 0);
    if (day == D) return {t > five, t > five && t <= QTime(23, 59, 0)};
    if (day == D.addDays(1)) return {t >= QTime(0, 0, 1) && t <= five, t >= QTime(0, 1, 0) && t <= five};
    return {};
}

// The documents of the window (the receipts where the station keeps them): the service day of from (one day or less apart) or whole calendar
// days from..to.
std::vector<Doc> documents(bool invoices, const QDate& from, const QDate& to) {
    const bool period = from.daysTo(to) > 1;
    const QDate last = period ? to : from.addDays(1);
    // The days as the range of their ISO texts, which every stored form of the day begins with
    // ("yyyy-MM-dd", with " HH:mm:ss" or "THH:mm:ss"), so that the day's index is read.
    const QString sql = invoices
        ? QString(QStringLiteral("SELECT ModPagamento, NumFattura, Turno, Totale, TotaleR, 0, Coperti, Saldata, DataFattura, OrarioEmissione, "
                                 "NOT (") + invoiceTookItsOwnSale() + QStringLiteral(") FROM Fatture WHERE DataFattura >= ? AND DataFattura < ?"))
        : QStringLiteral("SELECT Modalita, CodRicevuta, Turno, Totale, TotaleR, Servizio, Coperti, Saldata, Data, OraEmissione, 0 "
                         "FROM %1 WHERE Data >= ? AND Data < ?").arg(stationReceiptsTable());
    std::vector<Doc> out;
    QSqlQuery q = dbContabilita.query(sql, DayRange{from, last}.isoBounds());
    while (q.next()) {
        const QDate day = QDate::fromString(q.value(8).toString().left(10), Qt::ISODate);
        Doc d;
        if (!period) {
            QTime time;
            try {
                time = readTimeOfDay(q.value(9).toString());
            } catch (...) {
                continue;  // a document without a time of issue belongs to no service day
            }
            const ServiceDayTest within = serviceDayOf(from, day, time);
            if (!within.counts) continue;
            // The invoice numbers are ranged over the invoices' own window.
            d.inNumberRange = invoices || within.numbered;
        }
        d.form = q.value(0).toString();
        d.number = q.value(1).toString();
        d.shift = mealShiftKeyword(q.value(2).toString());
        d.total = platform::currencyValue(q.value(3));
        d.discount = platform::currencyValue(q.value(4));
        d.service = platform::currencyValue(q.value(5));
        d.covers = q.value(6).toDouble();
        d.paid = q.value(7).toBool();
        d.ofReceipt = q.value(10).toBool();
        out.push_back(d);
    }
    return out;
}

// The number part of a document key: without its year suffix ("/24").
double numberPart(const QString& key) { return leadingNumber(key.left(std::max<qsizetype>(0, key.size() - 3))); }

QString num(double v) { return regionalNumberText(v); }
QString num(Currency v) { return amountRegionalText(v); }
QString withPoint(Currency v) { return v.toText(); }
QString field(const QString& text, int width) { return text.leftJustified(width, u' ', true); }

struct Group {
    Currency total;
    double covers = 0;
};

}  // namespace

DailyTotalsServices& dailyTotalsServices() {
    static DailyTotalsServices s = defaults();
    return s;
}

bool setDefaultDailyCashFloat(std::function<Currency(const QDate&)> cashFloat) {
    defaultCashFloat() = std::move(cashFloat);
    dailyTotalsServices() = defaults();
    return true;
}

QString StampaTotGiorno(const QDate& DataDa, const QDate& DataA, qint16 iPerCosa) {
    const auto step = [](const std::function<void()>& f) { return runStep(kObject, kProcedure, f); };
    // The company's address without commas, for this printout only.
    const CompanyData company = companyData();
    const QString address = QString(company.Indirizzo).replace(u',', u' ');
    Currency grand, invoicesTotal, receiptsTotal, discount;
    qint32 covers = 0;
    step([] { LeggiFileZorid(); });
    const QDateTime now = platform::now();
    const QString file = station().databaseRoot + QStringLiteral("\\Stampe\\") + regionalShortDate(now.date()).replace(u'/', u'_') +
                         QStringLiteral(".txt");
    printfile::PrintFileWriter out;
    const auto raw = [&](const QString& line) { out.raw(line); };
    const auto plain = [&](const QString& text) { out.line(0, text); };
    const auto addCovers = [&](double c) {
        if (covers + c > 32767) {
            TracciaErrore(AppError(6, QStringLiteral("Overflow: the covers pass 32767")), kObject, kProcedure);
            return;
        }
        covers += static_cast<qint32>(c);
    };

    for (int i = 0; i < 4; ++i) raw(QStringLiteral(" "));
    raw("|C|B  " + company.RagioneSociale + " - PI:" + company.PartitaIVA);
    plain((company.Città.trimmed() + " " + address).left(40));
    raw(QStringLiteral(" "));
    const QString from = regionalShortDate(DataDa), to = regionalShortDate(DataA);
    const QString prog = QString::number(stationSettings().RiepilogoProgressivo);
    if (iPerCosa != 0) plain("Incasso relativo al Servizio del giorno: " + from);
    else if (DataDa == DataA) plain("Riepilogo: " + from + "  Prog." + prog);
    else plain("Riep. del periodo: " + from + "-" + to + "  Prog." + prog);
    if (iPerCosa == 0) {
        raw(QStringLiteral(" "));
        raw(QStringLiteral("|L MODALITA'          INCASSO      COPERTI"));
        raw(QStringLiteral(" "));
    }
    raw(QStringLiteral("|C__________________"));
    raw(QStringLiteral(" "));

    std::vector<Doc> invoices, receipts;
    const bool invoicesRead = step([&] { invoices = documents(true, DataDa, DataA); });
    const bool receiptsRead = step([&] { receipts = documents(false, DataDa, DataA); });
    const auto paymentLine = [&](const QString& form, const Group& g) {
        raw("|L " + field(form, 16) + " Euro " + field(withPoint(g.total), 8) + "     " + field(num(g.covers), 3));
    };
    const auto range = [](const std::vector<Doc>& docs) {
        double lo = 0, hi = 0;
        bool any = false;
        for (const Doc& d : docs) {
            if (!d.inNumberRange) continue;
            const double n = numberPart(d.number);
            lo = any ? std::min(lo, n) : n;
            hi = any ? std::max(hi, n) : n;
            any = true;
        }
        return std::pair<double, double>(lo, hi);
    };

    // One block per kind: the number range of every document, then one line per payment form of
    // the documents that count (every invoice of its own sale, the paid receipts).
    // A kind whose documents could not be read prints its range with no numbers.
    const auto block = [&](const QString& title, const std::vector<Doc>& docs, bool read, bool paidOnly, Currency& kindTotal) {
        raw(QStringLiteral(" "));
        const auto [lo, hi] = range(docs);
        raw("|C" + title + " Dalla N. " + (read ? num(lo) : QString()) + " Alla N. " + (read ? num(hi) : QString()));
        raw(QStringLiteral(" "));
        // A form by the station's word for it: the keyword stored now and a word an older row holds
        // are one line.
        std::map<QString, Group> byForm;
        for (const Doc& d : docs) {
            if ((paidOnly && !d.paid) || d.ofReceipt) continue;
            Group& g = byForm[paymentFormText(d.form)];
            g.total += d.total;
            g.covers += d.covers;
            discount += d.discount;
        }
        for (const auto& [form, g] : byForm) {
            paymentLine(form, g);
            grand += g.total;
            kindTotal += g.total;
            addCovers(g.covers);
        }
    };
    block(QStringLiteral("Fatture"), invoices, invoicesRead, false, invoicesTotal);
    block(QStringLiteral("Ricevute"), receipts, receiptsRead, true, receiptsTotal);

    raw(QStringLiteral(" "));
    raw(QStringLiteral("|C__________________"));
    raw(QStringLiteral(" "));
    raw("|L Totale Generale: Euro " + withPoint(grand));
    raw("|L Totale Coperti : " + QString::number(covers) + " ");
    raw("|L Totale Sconto: Euro " + num(discount));
    raw(QStringLiteral(" "));

    // The split by meal shift: paid documents; the service is the receipts' service amount.
    const QString split = LeggiIni(settings::filePath(settings::File::StationStFisc), "DatiServizio", "Stampare", "?");
    if (split == QLatin1String("?") || split.toUpper() == QLatin1String("VERO")) {
        raw(QStringLiteral("***** Suddivisione per Turni *****"));
        raw(QStringLiteral(" "));
        for (const QString& shift : kShifts) {
            Currency total, service;
            for (const Doc& d : invoices)
                if (d.paid && !d.ofReceipt && d.shift == shift) total += d.total;
            for (const Doc& d : receipts) {
                if (!d.paid || d.shift != shift) continue;
                total += d.total;
                service += d.service;
            }
            const Currency owner = (total - service).rounded(2);
            raw("***** Turno: " + shift + " *****");
            raw(QStringLiteral(" "));
            if (iPerCosa == 0) {
                raw("|L Totale Incasso Titolare: Euro " + withPoint(owner));
                raw(QStringLiteral(" "));
            }
            raw("|L Totale Incasso Servizio: Euro " + withPoint(service));
            raw(QStringLiteral(" "));
            raw(QString(40, u'*'));
            raw(QStringLiteral(" "));
        }
    }
    Currency cashFloat;
    step([&] { cashFloat = dailyTotalsServices().cashFloat(DataDa); });
    plain(QStringLiteral("/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/ "));
    plain(QString::fromUtf8("Disponibilità (Giacenza) Fondo Cassa"));
    plain("       Euro:" + withPoint(cashFloat));
    plain(QStringLiteral("*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/ "));
    raw(QStringLiteral("|N "));
    raw(QStringLiteral(" "));
    raw(QStringLiteral(" "));
    if (!step([&] { out.save(file); })) return QString();

    // The summary.
    step([&] {
        const QString ini = settings::filePath(settings::File::StationStFisc);
        ScriviIni(ini, "Corrispettivi", "RiepilogoTotRic", num(receiptsTotal));
        ScriviIni(ini, "Corrispettivi", "RiepilogoTotFat", num(invoicesTotal));
        ScriviIni(ini, "Corrispettivi", "RiepilogoTotP", "0");
        ScriviIni(ini, "Corrispettivi", "RiepilogoCopertiR", "0");
        ScriviIni(ini, "Corrispettivi", "RiepilogoCopertiF", QString::number(covers));
        ScriviIni(ini, "Corrispettivi", "RiepilogoCopertiP", "0");
        ScriviIni(ini, "Corrispettivi", "RiepilogoData", regionalShortDate(now.date()));
        ScriviIni(ini, "Corrispettivi", "RiepilogoOra", now.time().toString(QStringLiteral("HH:mm:ss")));
    });

    step([&] { sendTakingsPrint(file); });
    return file;
}

void sendTakingsPrint(const QString& file) {
    const QString model = fiscalDevice().NameHD.toUpper();
    if (model == QLatin1String("PARA")) StampaSuLpt1(file);
    else if (model.left(5) == QLatin1String("TM675")) StampaTM675(fiscalDevice().NameHD, file, 1);
    else RegistraInCodaComandi(QStringLiteral("PRECONTO"), file, QStringLiteral("Ric_FatB"), 0);
}
