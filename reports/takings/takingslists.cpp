// The takings summary's loaders: the unload list and its departments, the operators and one
// operator's sales, the invoices, receipts and delivery notes, the filter combos; and the totals
// panel written from the figures of takingstotals.h. Periods reach the queries as bound days.
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/takings/operators.h"
#include "cashdesk/takings/takings.h"
#include "core/forms/mainservices.h"
#include "core/forms/progresssteps.h"
#include "core/base/paymentkeywords.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/moneyratio.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "platform/database.h"
#include "reports/takings/riepilogoincassi.h"
#include "reports/takings/takingsshared.h"

#include <algorithm>
#include <exception>
#include <future>
#include <memory>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QSet>
#include <QSqlQuery>

using platform::Currency;

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }


// An amount field as the list shows it: to the cent, in the language's form.
QString amountText(const QVariant& v) { return v.isNull() ? QString() : amountDisplay(centsFromStored(v)); }

QDateTime dateTime(const QVariant& v) { return v.isNull() ? QDateTime() : platform::dateTimeValue(v); }

// Only the day is written, even when the value holds a time. Without a form it follows the
// station's regional short date; a form given, such as "dd/MM/yy", is used as it stands. Null and
// unreadable values both give an empty cell.
QString dateText(const QVariant& v, const QString& form = QString()) {
    const QDateTime d = dateTime(v);
    if (!d.isValid()) return QString();
    return form.isEmpty() ? regionalShortDate(d.date()) : d.date().toString(form);
}

// A time kept as text or as a Date/Time value: "hh:mm:ss"; empty when it holds none.
QString timeText(const QVariant& v) {
    if (v.isNull()) return QString();
    // readTimeOfDay can throw on text it cannot read. The exception ends here, so a bad time costs
    // one empty cell and not the rest of the row being filled.
    try {
        const QTime t = readTimeOfDay(v.toString());
        if (t.isValid()) return t.toString(QStringLiteral("hh:mm:ss"));
    } catch (...) {
    }
    return QString();
}

}  // namespace

// Fills the unload list through loadSaleLines and, from the same reading, two other results: the
// department rows, built by the callback below, and unloadLines_, from which the totals are
// computed. CalcolaTotali and CalcolaTotaliPerIVA depend on unloadLines_, wholeReceipts_ and
// businessDays_ as this method leaves them, so it has to run before either.
void RiepilogoIncassi::CaricaMovimentiScarico(const QDate& from, const QDate& to) {
    ListModel& departments = ListaReparti->model();
    departments.clear();
    // A department's row shows its first line's quantity and amount as that line's cells, then
    // the sums as plain numbers (TextSum, as the 800x600 list keeps them).
    struct Department {
        TextSum quantity, amount;
    };
    QHash<qint16, int> departmentOf;  // by code: its place in departmentSums, the list's row order
    std::vector<Department> departmentSums;
    // True when an amount written in the station's form reads back unchanged. The sums can then
    // stay numbers; otherwise TextSum writes and rereads the text at each addition, and the result
    // depends on every step.
    const bool exact = amountTextsReadBack();
    SaleLineFilters filters;
    filters.conditions = FiltroScarico;
    filters.product = Descrizione->currentText().trimmed();
    filters.genre = Genere->currentText().trimmed();
    filters.department = CmbReparti->currentText().trimmed();
    // With this set, loadSaleLines tests each line's day and time against the work shift, which
    // the database cannot do, so it reads row by row instead of taking its single pass over the
    // index.
    filters.businessDays = CkDaUltimaChiusura->isChecked();
    // The combos' blank first entry is a single space, so the texts are trimmed before they are
    // tested; picking that entry counts as no filter. The flag is kept because the totals are
    // computed later, when the combos may show something else.
    wholeReceipts_ = FiltroScarico.isEmpty() && filters.product.isEmpty() && filters.genre.isEmpty() && filters.department.isEmpty();
    businessDays_ = filters.businessDays;
    // Both keep and the stored figures of past days add to unloadLines_, so it is emptied before
    // the load; otherwise a second search would be summed on top of the first.
    unloadLines_.clear();
    // Receives the lines in the form the totals read. The count is above 1 when one call stands
    // for a set of like lines. Sums stored for past days do not come this way: loadSaleLines puts
    // them straight into unloadLines_ through the pointer in KeptTakingsDays.
    const auto keep = [this](const TakingsSaleLine& line, std::int64_t lines) { unloadLines_.add(line, lookups, lines); };
    loadSaleLines(*this, ListaScarico->model(), from, to, filters, ProgressBar1, [&](const ShownSaleLine& line) {
        const qint16 code = departmentKey(line);
        auto at = departmentOf.constFind(code);
        // The line that opens a department is already in the sums through start(), so it must not
        // be added again. If it stands for 3 like lines of quantity 2, start() takes the first 2,
        // added becomes 1, and the remaining two lines bring the sum to 6.
        std::int64_t added = 0;  // the like lines already in the sums
        if (at == departmentOf.constEnd()) {
            at = departmentOf.insert(code, int(departmentSums.size()));
            ListItem& d = departments.add(QString::number(code));
            d.setSubItems(1, departmentLabel(line));
            d.setSubItems(2, line.quantity ? regionalNumberText(*line.quantity) : QString());
            d.setSubItems(3, line.sale ? amountDisplay(*line.sale) : QString());
            Department& sum = departmentSums.emplace_back();
            // The quantity is started from the stored number, not from its cell, so digits the
            // text might drop are not lost. The amount is started from the cell's text. Until
            // something is added, TextSum gives back the cell's own text.
            sum.quantity.start(d.SubItems(2), false, line.quantity);
            sum.amount.start(d.SubItems(3), true);
            added = 1;
        }
        Department& sum = departmentSums[size_t(*at)];
        // A summed line carries the remaining lines of a department in one stored day, and its own
        // quantity and sale are empty. loadSaleLines hands it on right after that day's first line
        // of the department, so the row is already there.
        if (line.summed) {
            // The counts are tested because adding even zero marks the sum as changed, and a cell
            // left empty for want of a quantity would then be rewritten as a figure.
            if (line.summed->quantityLines > 0) sum.quantity.addMillionths(line.summed->millionths);
            // Adding a whole day's amount in one step is sound because stored days are used only
            // when amounts read back exactly; when they do not, loadSaleLines walks the lines
            // instead.
            if (line.summed->saleLines > 0) sum.amount.addAmount(line.summed->sale, exact);
            return;
        }
        // Quantities are summed in whole millionths, so the like lines go in as one product.
        // Amounts go in one by one: when exact is false each step passes through text, and several
        // small steps can round differently from one large one.
        if (line.quantity && line.lines > added) sum.quantity.addQuantity(*line.quantity, line.lines - added);
        if (line.sale)
            for (std::int64_t k = added; k < line.lines; ++k) sum.amount.addAmount(*line.sale, exact);
    }, keep, &unloadListed_, false, false, KeptTakingsDays{&lookups, &unloadLines_});
    if (ListaScarico->model().count() == 0) departments.clear();
    // The list counts its rows from 1 and departmentSums from 0. The two stay in step because a
    // department's row and its sum are added together and neither is sorted in between.
    for (int i = 1; i <= departments.count(); ++i) {
        ListItem& d = departments.item(i);
        const Department& sum = departmentSums[size_t(i - 1)];  // the rows in the order their codes came
        d.setSubItems(2, sum.quantity.quantityText());
        d.setSubItems(3, sum.amount.amountText(exact));
    }
    departments.changed();
}

namespace {

// hoursOf: whether a department's quantities are hours worked, for each department code there is.
OperatorsRead readOperatorSums(platform::ReadConnection& db, const BoundConditions& where, const QHash<qint16, bool>& hoursOf) {
    // Runs on a worker thread, so it uses only its own connection and the values passed in, not
    // the window or the departments table. One grouped query gives a row for each distinct day,
    // operator, department, value and quantity with its count. A second query, made only for days
    // on which two operators begin, settles their order.
    OperatorsRead read;
    struct Operator {
        QByteArray stored;  // its code as stored
        bool null;
        int sums;  // its code's place in sums
    };
    std::vector<Operator> operators;
    std::vector<OperatorsRead::Sums>& sums = read.sums;
    std::vector<QString> dayTexts;  // the days in the order read, as stored
    QByteArray day;
    db.eachRow(QStringLiteral("SELECT Data, Turno, Valore, Qta, CodReparto, COUNT(*) FROM Movimenti WHERE ") + where.sql() + QStringLiteral(" GROUP BY Data, Turno, CodReparto, Valore, Qta"),
               where.values(), [&](const platform::RawRow& q) {
        try {
            // Days are numbered from 1 as they arrive, by comparing each row's day with the row
            // before. This relies on the rows of one day coming together, which is why Data leads
            // the grouping.
            if (const QByteArrayView thisDay = q.bytes(0); dayTexts.empty() || thisDay != QByteArrayView(day)) {
                day = thisDay.toByteArray();
                dayTexts.push_back(QString::fromUtf8(day));
            }
            const qint64 days = qint64(dayTexts.size());
            const qint64 lines = q.integer(5);
            const platform::RawRow::Cell turn = q.cell(1);
            const bool null = turn.isNull();  // asked before the text is read (which converts a number)
            const QByteArrayView stored = turn.bytes();
            // Operators are first looked up by their stored bytes, so no text is made for most
            // rows. Different stored forms can give the same code: the number 1 and the text "1",
            // or NULL and an empty text. Those get separate entries here but share one entry in
            // sums.
            auto op = std::find_if(operators.begin(), operators.end(),
                                   [&](const Operator& o) { return o.null == null && QByteArrayView(o.stored) == stored; });
            if (op == operators.end()) {
                const QVariant value = q.value(1);
                const QString code = value.isNull() ? QString() : value.toString();
                auto same = std::find_if(sums.begin(), sums.end(), [&](const OperatorsRead::Sums& s) { return s.code == code; });
                if (same == sums.end()) {
                    // The last two values are the day on which the operator first appears and the
                    // rowid of its first line there, where 0 means not looked up. Entries are
                    // referred to by index, since growing the vector would invalidate pointers and
                    // iterators.
                    sums.push_back({code, value.toInt(), Currency(), 0, days, 0});
                    same = sums.end() - 1;
                }
                operators.push_back({stored.toByteArray(), null, int(same - sums.begin())});
                op = operators.end() - 1;
            }
            OperatorsRead::Sums& sum = sums[size_t(op->sums)];
            // The value is brought to cents before it is multiplied, as if the lines were added
            // singly: a group of 3 lines at 2.50 adds 7.50.
            sum.takings += centsFromStored(q.value(2)) * std::int64_t(lines);
            if (hoursOf.value(qint16(q.integer(4))))
                for (qint64 k = 0; k < lines; ++k) sum.hours += q.real(3);  // the same sum of doubles as line by line
        } catch (...) {
            // A row that fails is set aside and the reading goes on. The exceptions are rethrown
            // and logged later, by CaricaListaOperatori, under the window's name.
            read.failures.push_back(std::current_exception());
        }
    });
    // Where two operators begin on one day, their first lines' places in the file.
    QSet<qint64> tied;
    {
        QHash<qint64, int> beginning;
        for (const OperatorsRead::Sums& s : sums)
            if (++beginning[s.firstDay] == 2) tied.insert(s.firstDay);
    }
    // firstDay counts from 1, hence the index less one. A code stored in two forms comes back as
    // two groups, so the smaller rowid is kept.
    for (const qint64 tiedDay : std::as_const(tied))
        db.eachRow(QStringLiteral("SELECT Turno, MIN(rowid) FROM Movimenti WHERE Data = ? GROUP BY Turno"), {dayTexts[size_t(tiedDay - 1)]},
                   [&](const platform::RawRow& q) {
                       const QString code = q.isNull(0) ? QString() : q.value(0).toString();
                       const qint64 row = q.integer(1);
                       for (OperatorsRead::Sums& s : sums)
                           if (s.firstDay == tiedDay && s.code == code && (s.firstRow == 0 || row < s.firstRow)) s.firstRow = row;
                   });
    // Operators are listed in the order they first appear in the period. firstRow is compared only
    // when two share their first day, and those are exactly the days looked up above, so a 0 left
    // elsewhere has no effect.
    std::sort(sums.begin(), sums.end(), [](const OperatorsRead::Sums& a, const OperatorsRead::Sums& b) {
        return a.firstDay != b.firstDay ? a.firstDay < b.firstDay : a.firstRow < b.firstRow;
    });
    return read;
}

}  // namespace

// Everything taken from the window and the in-memory departments is gathered here, on the calling
// thread, and the connection is opened here too; the task then owns its copies. The future comes
// from std::async, so destroying it without taking the result waits for the read to end.
std::future<OperatorsRead> RiepilogoIncassi::startOperatorsRead() {
    setPeriodFromPickers();
    BoundConditions where;
    where.addIn(QStringLiteral("Data"), DayRange{DataDal, DataAl}.dayValues(saleDateText));
    QHash<qint16, bool> hoursOf;
    const auto& d = RepartiRam();
    for (const auto& department : d) {
        // The place found is checked for range and code before its flag is read, so a lookup that
        // lands elsewhere counts as a department without hours.
        const int pos = CercaCodRepartoRam(department.Cod);
        hoursOf.insert(department.Cod, pos >= 0 && size_t(pos) < d.size() && d[size_t(pos)].Cod == department.Cod && d[size_t(pos)].OreLavorate);
    }
    auto db = std::make_unique<platform::ReadConnection>(DbContabilitaCassa);
    return std::async(std::launch::async, [db = std::move(db), where, hoursOf]() mutable {
        OperatorsRead read = readOperatorSums(*db, where, hoursOf);
        db.reset();  // closed once read, not when the window takes the sums
        return read;
    });
}

void RiepilogoIncassi::CaricaListaOperatori() {
    std::future<OperatorsRead> read = startOperatorsRead();
    CaricaListaOperatori(read);
}

// Lets a caller start the read early and collect it here. get() waits for the worker, can be
// called only once for a future, and rethrows a failure of the query itself inside loadList.
void RiepilogoIncassi::CaricaListaOperatori(std::future<OperatorsRead>& read) {
    const QString proc = QStringLiteral("CaricaListaOperatori");
    operatorTakings_.clear();
    ListModel& list = ListaTurni->model();
    loadList(proc, list, [&] {
        const OperatorsRead sums = read.get();
        const QString windowName = name();
        for (const std::exception_ptr& failure : sums.failures) runStep(windowName, proc, [&] { std::rethrow_exception(failure); });
        for (const OperatorsRead::Sums& s : sums.sums) {
            operatorTakings_[s.code] = s.takings;
            ListItem& it = list.add(s.code);
            it.setSubItems(1, CercaNomeOperatore(s.number));
            it.setSubItems(2, amountDisplay(s.takings));
            it.setSubItems(3, s.hours == 0 ? QStringLiteral("0") : FormattaEuro(regionalNumberText(s.hours), false));
            it.setSubItems(4, amountDisplay(s.takings));
        }
    });
    list.changed();
}

void RiepilogoIncassi::CaricaVendutoOperatori(const QString& code) {
    const QString proc = QStringLiteral("CaricaVendutoOperatori");
    setPeriodFromPickers();
    // Summed from the same cents the rows show, so the label agrees with the list. A line whose
    // value cannot be read adds nothing, and the label is written even when no line is found.
    Currency total;
    loadList(proc, LstVendutoOp->model(), [&] {
        BoundConditions where;
        where.addEqual(QStringLiteral("Turno"), code.toLongLong());
        where.addIn(QStringLiteral("Data"), DayRange{DataDal, DataAl}.dayValues(saleDateText));
        QSqlQuery q = DbContabilitaCassa.query(
            QStringLiteral("SELECT CodArticolo, Qta, Valore FROM Movimenti WHERE ") + where.sql(), where.values());
        ListModel& list = LstVendutoOp->model();
        while (q.next()) {
            runStep(name(), proc, [&] {
                QString article = text(q.value(0));
                ListItem& it = list.add(CercaNomeArticolo(article));
                it.setSubItems(1, q.value(1).isNull() ? QString() : regionalNumberText(q.value(1).toDouble()));
                const Currency value = centsFromStored(q.value(2));
                it.setSubItems(2, amountDisplay(value));
                total += value;
            });
        }
        list.changed();
    });
    LblTotIncassoOperatore->setText(amountDisplay(total));
}

void RiepilogoIncassi::CaricaFatture() {
    setPeriodFromPickers();
    ListModel& list = ListaFatture->model();
    loadList(QStringLiteral("CaricaFatture"), list, [&] {
        BoundConditions where;
        where.addDays(QStringLiteral("Data_Reg"), DayRange{DataDal, DataAl});
        QSqlQuery q = DbPuntoCassa.query(
            QStringLiteral("SELECT Num_Fattura, Data_Reg, Ragione_Sociale, ModPagamento, TotaleFattura, Note_Fattura, NumBolla, "
                           "TotaleImponibile, TotaleIva, OraFattura, NumOfferta, TipoFat FROM ListaFatture WHERE ") +
                where.sql() + QStringLiteral(" ORDER BY Data_Reg DESC"),
            where.values());
        // Keeps the shown wording of each stored payment form, so it is worked out once per
        // distinct form and not once per invoice.
        PaymentFormTexts forms;
        while (q.next()) {
            // The amounts as plain number text in the station's form (1234,5), which the totals read back.
            const auto amount = [&](int k) {
                return q.value(k).isNull() ? QString() : amountRegionalText(invoiceListAmount(q.value(k), q.value(11)));
            };
            ListItem& it = list.add(text(q.value(0)));
            it.setSubItems(1, dateText(q.value(1)));
            it.setSubItems(2, text(q.value(2)));
            it.setSubItems(3, forms.of(text(q.value(3))));
            it.setSubItems(4, amount(4));
            it.setSubItems(5, text(q.value(5)));
            it.setSubItems(6, text(q.value(6)));
            it.setSubItems(7, amount(7));
            it.setSubItems(8, amount(8));
            it.setSubItems(9, timeText(q.value(9)));
            it.setSubItems(10, text(q.value(10)));
            it.setSubItems(11, text(q.value(11)));  // the kind, unshown: the takings tell an invoice from a note
        }
    });
    list.changed();
}

void RiepilogoIncassi::Caricaricevute() {
    setPeriodFromPickers();
    ListModel& list = ListaRicevute->model();
    // Without the bookings file the query fails: one line in the log, an empty list.
    loadList(QStringLiteral("Caricaricevute"), list, [&] {
        BoundConditions where;
        where.addDays(QStringLiteral("Data_Reg"), DayRange{DataDal, DataAl});
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT Num_Ricevuta, Data_Reg, OraRicevuta, TotaleRicevuta, Ragione_Sociale, IdRicevuta FROM ListaRicevute "
                           "WHERE ") +
                where.sql() + QStringLiteral(" ORDER BY Data_Reg DESC"),
            where.values());
        while (q.next()) {
            ListItem& it = list.add(text(q.value(0)));
            it.setSubItems(1, dateText(q.value(1)));
            it.setSubItems(2, text(q.value(2)));
            it.setSubItems(3, amountText(q.value(3)));
            it.setSubItems(4, text(q.value(4)));
            it.setSubItems(5, text(q.value(5)));
            // The row stays in the list with an empty amount. The error is logged, not thrown, so
            // the cells already set and the receipts after it are kept.
            if (q.value(3).isNull()) TracciaErrore(AppError(94, QStringLiteral("Invalid use of Null")), name(), QStringLiteral("Caricaricevute"));
        }
    });
    list.changed();
}

void RiepilogoIncassi::CaricaBolle() {
    setPeriodFromPickers();
    // The last argument asks for amounts as plain number text instead of the money display. Only
    // notes whose invoice number is -1 are loaded.
    loadOpenDeliveryNotes(*this, ListaBolle->model(), DayRange{DataDal, DataAl}, true);
}

void RiepilogoIncassi::CalcolaTotali() {
    guard(QStringLiteral("CalcolaTotali"), [&] {
        ProgressBar1->setValue(0);
        // The maximum is left alone for an empty list, because a QProgressBar whose range is 0 to
        // 0 turns into a busy indicator.
        if (ListaScarico->model().count() > 0) ProgressBar1->setMaximum(ListaScarico->model().count());
        const auto steps = [steps = std::make_shared<ProgressSteps>(ProgressBar1)](int k) { steps->set(k); };
        const DayRange days{MaskDal->date(), MaskAl->date()};
        ListModel& unloads = ListaScarico->model();
        // The two flags describe the search that filled the list, not what the filters show now,
        // so the totals match the listed lines.
        const TakingsLookups search = lookupsOfSearch(lookups, wholeReceipts_, businessDays_, days);
        // When rows are made on demand, the lines gathered during the load are summed, and no list
        // row has to be built for it. Otherwise the rows themselves are read.
        totals = unloads.rowsOnDemand()
                     ? computeTakingsTotals(ListaFatture->model(), ListaRicevute->model(), LstScontrini->model().count(), unloadLines_,
                                            days, search, steps)
                     : computeTakingsTotals(ListaFatture->model(), ListaRicevute->model(), LstScontrini->model().count(), unloads,
                                            days, search, steps);
        Currency listed;
        if (tillReceipts_)
            for (const ListedTillReceipt& r : *tillReceipts_) listed += r.total;
        // Set after the computation, which replaces the whole of totals. Rounding is done once, on
        // the sum: two receipts of 1.005 give 2.01, where rounding each half to even first would
        // give 2.00.
        totals.tillReceiptsTotal = centsHalfEven(listed);
    });
    showTotals(false);
}

void RiepilogoIncassi::CalcolaTotaliPerIVA() {
    guard(QStringLiteral("CalcolaTotaliPerIVA"), [&] {
        const DayRange days{MaskDal->date(), MaskAl->date()};
        ListModel& unloads = ListaScarico->model();
        const TakingsLookups search = lookupsOfSearch(lookups, wholeReceipts_, businessDays_, days);
        totals = unloads.rowsOnDemand() ? computeTakingsTotalsByLine(unloadLines_, days, search)
                                        : computeTakingsTotalsByLine(unloads, days, search);
    });
    showTotals(true);
}

// Writes whichever figures were computed last. By line, the receipts' figures come from the till
// fields and the average price joins the daily average; the counts of invoices and receipts are
// not touched and keep their earlier text.
void RiepilogoIncassi::showTotals(bool byLine) {
    const TakingsTotals& t = totals;
    const QString proc = byLine ? QStringLiteral("CalcolaTotaliPerIVA") : QStringLiteral("CalcolaTotali");
    // The lines under the total, as wide as their band, go smaller where it does not hold their
    // text (a year's average in English) and take their font back for a shorter one.
    const auto fitted = [](QLabel* l, const QString& text) {
        static const char* const kFont = "takingsLineFont";
        // The first call stores the label's own font on the label; later calls start from it.
        // Without that, each fitting would begin from an already reduced font.
        if (const QVariant kept = l->property(kFont); kept.isValid()) l->setFont(kept.value<QFont>());
        else l->setProperty(kFont, l->font());
        l->setText(text);
        fitCaption(l);
    };
    guard(proc, [&] {
        LblTotFatture->setText(amountDisplay(t.invoiceTotal));
        LblIvaFat->setText(amountDisplay(t.invoiceVat));
        LblTotImp->setText(amountDisplay(t.invoiceNet));
        LblTotDDT->setText(amountDisplay(t.ddtTotal));
        LblIvaDDT->setText(amountDisplay(t.ddtVat));
        LblImponibileDDT->setText(amountDisplay(t.ddtNet));
        // The receipts' taxable amount and VAT as their frame shows them, and inside the overall
        // figures with the invoices': in receipt-list mode those of every receipt it lists.
        const Currency receiptsNet = byLine ? t.tillNet : t.tillReceiptsNet, receiptsVat = byLine ? t.tillVat : t.tillReceiptsVat;
        LblTotScontrini->setText(amountDisplay(byLine ? t.tillTotal : t.tillReceiptsTotal));
        LblTotImponibile->setText(Traduci(QStringLiteral("Tot. Imp.")) + QStringLiteral(": ") + amountDisplay(receiptsNet + t.invoiceNet));
        LblTotIva->setText(Traduci(QStringLiteral("Tot. Iva:")) + QLatin1Char(' ') + amountDisplay(t.invoiceVat + receiptsVat));
        LblTotSconto->setText(amountDisplay(t.discounts));
        fitted(lblTotProdotti, Traduci(QStringLiteral("Totale Articoli")) + QStringLiteral(": ") + FormattaEuro(regionalNumberText(t.pieces), false));
        const QString days = Traduci(QStringLiteral("Media su")) + QLatin1Char(' ') + QString::number(t.days) + QLatin1Char(' ') +
                             Traduci(t.days > 1 ? QStringLiteral("Giorni") : QStringLiteral("Giorno")) + QStringLiteral(": ") +
                             amountDisplay(t.perDay);
        LblIvaScontrini->setText(amountDisplay(receiptsVat));
        LblTotImpScontrini->setText(amountDisplay(receiptsNet));
        if (byLine) {
            LblTotPeriodo->setText(amountDisplay(t.sales));
            fitted(LblMediaGiorno, days + QStringLiteral("     ") + Traduci(QStringLiteral("Media vendita")) + QStringLiteral(": ") +
                                       amountDisplay(t.averagePrice));
        } else {
            LblNumeroFatture->setText(QString::fromUtf8("N° ") + Traduci(QStringLiteral("Fatture")) + QStringLiteral(": ") +
                                      QString::number(t.invoices));
            LblTotFattScontrino->setText(Traduci(QStringLiteral("Tot. da Scontrino")) + QStringLiteral(": ") +
                                         amountDisplay(t.invoicesForReceipts));
            LblTotRicevute->setText(amountDisplay(t.receiptsTotal));
            LblNumeroRicevute->setText(QString::fromUtf8("N° ") + Traduci(QStringLiteral("Ricevute")) + QStringLiteral(": ") +
                                       QString::number(t.receipts));
            LblNumeroScontrini->setText(QString::fromUtf8("N° ") + Traduci(QStringLiteral("Scontrini")) + QStringLiteral(": ") +
                                        QString::number(t.tillReceipts));
            fitted(LblMediaGiorno, days);
            fitted(LblPrezzoMedio, Traduci(QStringLiteral("Prezzo Medio")) + QStringLiteral(": ") + amountDisplay(t.averagePrice));
            LblTotPeriodo->setText(amountDisplay(t.period));
        }
    });
    // The two tables have a guard of their own, so an error while writing the labels does not keep
    // them from being filled.
    guard(proc, [&] {
        ListModel& vat = ListaIvaImporti->model();
        vat.clear();
        for (const TakingsTotals::VatRow& r : t.vatRows) {
            ListItem& it = vat.add();
            it.setSubItems(1, amountDisplay(r.total));
            it.setSubItems(2, amountDisplay(r.net));
            it.setSubItems(3, amountDisplay(r.vat));
            it.setSubItems(4, QString::number(r.rate));
        }
        vat.changed();
        ListModel& pay = ListaformePagamento->model();
        pay.clear();
        for (const TakingsTotals::PaymentRow& r : t.paymentRows) pay.add(r.name).setSubItems(1, amountDisplay(r.amount));
        // Called once the rows are in, since it measures their texts. Columns count from 1 and
        // cells from 0, so column 2 is the amount in cell 1.
        fitAmountColumn(*ListaformePagamento, 2);
        pay.changed();
    });
}

// The fillers put a blank entry first, which the search reads as no filter.
void RiepilogoIncassi::CaricaCboGeneri() { fillGenreCombo(*this, Genere); }
void RiepilogoIncassi::CaricaFornitori() { fillSupplierCombo(*this, Fornitore); }
void RiepilogoIncassi::CaricaClienti() { fillCustomerCombo(*this, CmbClienti); }
// With false, products whose department code is 0 or less are left out of the combo.
void RiepilogoIncassi::CaricaProdotti() { fillProductCombo(*this, Descrizione, false); }
void RiepilogoIncassi::CaricaCmbCausale() { fillCausalCombo(*this, CmbCausale); }
// Departments whose description contains "Reparto", in that exact case, are not offered.
void RiepilogoIncassi::CaricaCmbReparti() { fillDepartmentCombo(*this, CmbReparti); }
