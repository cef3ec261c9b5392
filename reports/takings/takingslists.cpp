// The takings summary's loaders: the unload list and its departments, the operators and one
// operator's sales, the invoices, receipts and delivery notes, the filter combos; and the totals
// panel written from the figures of takingstotals.h. Periods reach the queries as bound days.
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/takings/operators.h"
#include "cashdesk/takings/takings.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "platform/database.h"
#include "reports/takings/riepilogoincassi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QSqlQuery>

using platform::Currency;

namespace {

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QString numberText(const QVariant& v) { return v.isNull() ? QString() : regionalNumberText(v.toDouble()); }

// An amount field as the list shows it: to the cent, in the language's form.
QString amountText(const QVariant& v) { return v.isNull() ? QString() : amountDisplay(centsFromStored(v)); }

QDateTime dateTime(const QVariant& v) { return v.isNull() ? QDateTime() : platform::dateTimeValue(v); }

QString dateText(const QVariant& v, const QString& form = QString()) {
    const QDateTime d = dateTime(v);
    if (!d.isValid()) return QString();
    return form.isEmpty() ? regionalShortDate(d.date()) : d.date().toString(form);
}

// A time kept as text or as a Date/Time value: "hh:mm:ss"; empty when it holds none.
QString timeText(const QVariant& v) {
    if (v.isNull()) return QString();
    try {
        const QTime t = readTimeOfDay(v.toString());
        if (t.isValid()) return t.toString(QStringLiteral("hh:mm:ss"));
    } catch (...) {
    }
    return QString();
}

bool containsText(const QString& where, const QString& what) { return where.contains(what.trimmed(), Qt::CaseInsensitive); }

void fillCombo(QComboBox* c, const QStringList& items) {
    c->addItems(items);
}

}  // namespace

void RiepilogoIncassi::CaricaMovimentiScarico(const QDate& from, const QDate& to) {
    const QString proc = QStringLiteral("CaricaMovimentiScarico");
    ListModel& rows = ListaScarico->model();
    ListModel& departments = ListaReparti->model();
    departments.clear();
    QMap<qint16, std::pair<double, Currency>> departmentSums;
    loadList(proc, rows, [&] {
        BoundConditions where;
        const DayRange days{from, to};
        where.addDays(QStringLiteral("DataCarico"), days);
        for (const BoundConditions::Condition& c : FiltroScarico.conditions()) {
            if (c.op == QLatin1String("IN")) where.addIn(c.column, c.values);
            else where.addEqual(c.column, c.values.value(0));
        }
        QSqlQuery q = DbPuntoCassa.query(
            QStringLiteral("SELECT ID, DataCarico, OraCarico, CodBarre, Quantità, um, Giacenza, PrezzoAcquisto, PrezzoVendita, "
                           "Causale, NumOrdineCliente, CodCliente, CodFornitore, DataScadenza, NumLotto, Note, IdOrdine, Stato, "
                           "TipoDocumento, NumDocumento, DataDocumento FROM MovimentiScarico WHERE ") +
                where.sql() + QStringLiteral(" ORDER BY DataCarico DESC, OraCarico DESC"),
            where.values());
        std::vector<QVariantList> found;
        while (q.next()) {
            QVariantList r;
            for (int k = 0; k < 21; ++k) r << q.value(k);
            found.push_back(r);
        }
        ProgressBar1->setMinimum(0);
        if (!found.empty()) ProgressBar1->setMaximum(int(found.size()));
        const QString product = Descrizione->currentText(), genre = Genere->currentText(), department = CmbReparti->currentText();
        const bool afterMidnight = CkDaUltimaChiusura->isChecked();
        const QString discount = parolaChiave(QStringLiteral("Sconto"));
        int position = 0;
        std::vector<ListItem> items;
        for (const QVariantList& r : found) {
            ++position;
            runStep(name(), proc, [&] {
                const QString barcode = text(r[3]);
                const int pi = r[3].isNull() ? 0 : cercacampoprodotti(barcode, 0);
                const RecordProdottoRam* p = pi > 0 ? &ProdottiRam()[pi] : nullptr;
                if (!product.trimmed().isEmpty() && !(p && containsText(p->Descrizione, product))) return;
                if (!genre.trimmed().isEmpty() && !(p && containsText(p->Genere, genre))) return;
                if (!department.trimmed().isEmpty() && !(p && containsText(p->NomeReparto, department))) return;
                const QDate day = dateTime(r[1]).date();
                if (afterMidnight) {
                    QTime time;
                    try {
                        time = readTimeOfDay(text(r[2]));
                    } catch (...) {
                    }
                    if (!VerificaOrarioTurno(from, to, day, QTime(time.hour(), time.minute()))) return;
                }
                ProgressBar1->setValue(std::min(position, ProgressBar1->maximum()));
                QString description = p ? p->Descrizione : QString();
                if (description.trimmed().isEmpty()) {
                    if (text(r[9]) == QLatin1String("Battuta Diretta")) description = QStringLiteral("Tastiera Cassa");
                    else if (!r[3].isNull() && barcode.isEmpty()) description = discount;
                    else description = QStringLiteral("*** Prod. Eliminato");
                }
                const std::optional<Currency> sale =
                    r[8].isNull() ? std::nullopt : std::optional(centsHalfEven(Currency::fromVariant(r[8])));
                std::optional<Currency> purchase;
                if (!r[7].isNull() && !r[4].isNull()) purchase = centsHalfEven(Currency::fromVariant(r[7]) * r[4].toDouble());
                ListItem it;
                it.Text = text(r[0]);
                it.setSubItems(1, day.isValid() ? day.toString(QStringLiteral("dd/MM/yy")) : QString());
                const QString time = timeText(r[2]);
                it.setSubItems(2, time.left(5));
                it.setSubItems(3, description);
                it.setSubItems(4, text(r[9]));
                it.setSubItems(5, text(r[10]));
                it.setSubItems(7, numberText(r[4]));
                it.setSubItems(8, text(r[5]));
                it.setSubItems(10, text(r[6]));
                it.setSubItems(11, purchase ? amountDisplay(*purchase) : QString());
                it.setSubItems(12, sale ? amountDisplay(*sale) : QString());
                bool numeric = false;
                const qint64 customer = r[11].toLongLong(&numeric);
                it.setSubItems(16, numeric && !r[11].isNull() ? CercaCodCliente(qint32(customer)) : QStringLiteral("0"));
                bool supplierNumeric = false;
                r[12].toLongLong(&supplierNumeric);
                it.setSubItems(17, supplierNumeric && !r[12].isNull() ? text(r[12]) : QStringLiteral("0"));
                it.setSubItems(19, dateText(r[13]));
                it.setSubItems(20, text(r[14]));
                it.setSubItems(21, text(r[15]));
                it.setSubItems(22, text(r[16]));
                it.setSubItems(23, text(r[17]));
                it.setSubItems(25, barcode);
                it.setSubItems(26, text(r[18]));
                it.setSubItems(27, text(r[19]));
                it.setSubItems(28, dateText(r[20]));
                for (int k = 1; k <= 28; ++k)
                    if (it.SubItems(k).isNull()) it.setSubItems(k, QString(""));
                items.push_back(it);

                const qint16 code = p ? p->CodReparto : 0;
                if (!departmentSums.contains(code)) {
                    departmentSums.insert(code, {0, Currency()});
                    ListItem& d = departments.add(QString::number(code));
                    d.setSubItems(1, code != 0 ? p->NomeReparto : discount.toUpper());
                }
                auto& sum = departmentSums[code];
                if (!r[4].isNull()) sum.first += r[4].toDouble();
                if (sale) sum.second += *sale;
            });
        }
        rows.setItems(std::move(items));
    });
    if (rows.count() == 0) departments.clear();
    for (int i = 1; i <= departments.count(); ++i) {
        ListItem& d = departments.item(i);
        const auto sum = departmentSums.value(qint16(d.Text.toInt()));
        d.setSubItems(2, regionalNumberText(sum.first));
        d.setSubItems(3, amountDisplay(sum.second));
    }
    departments.changed();
}

void RiepilogoIncassi::CaricaListaOperatori() {
    const QString proc = QStringLiteral("CaricaListaOperatori");
    setPeriodFromPickers();
    operatorTakings_.clear();
    ListModel& list = ListaTurni->model();
    QMap<QString, double> hours;
    loadList(proc, list, [&] {
        BoundConditions where;
        where.addIn(QStringLiteral("Data"), DayRange{DataDal, DataAl}.dayValues(saleDateText));
        QSqlQuery q = DbContabilitaCassa.query(
            QStringLiteral("SELECT Turno, Valore, Qta, CodReparto FROM Movimenti WHERE ") + where.sql(), where.values());
        while (q.next()) {
            runStep(name(), proc, [&] {
                const QString code = text(q.value(0));
                int row = 0;
                for (int i = 1; i <= list.count(); ++i)
                    if (list.item(i).Text == code) {
                        row = i;
                        break;
                    }
                if (row == 0) {
                    list.add(code).setSubItems(1, CercaNomeOperatore(q.value(0).toInt()));
                    row = list.count();
                }
                Currency& takings = operatorTakings_[code];
                takings += centsFromStored(q.value(1));
                const auto& d = RepartiRam();
                const int pos = CercaCodRepartoRam(qint16(q.value(3).toInt()));
                const bool found = pos >= 0 && size_t(pos) < d.size() && d[size_t(pos)].Cod == qint16(q.value(3).toInt());
                if (found && d[size_t(pos)].OreLavorate) hours[code] += q.value(2).toDouble();
                ListItem& it = list.item(row);
                it.setSubItems(2, amountDisplay(takings));
                it.setSubItems(3, hours.value(code) == 0 ? QStringLiteral("0") : FormattaEuro(regionalNumberText(hours.value(code)), false));
                it.setSubItems(4, amountDisplay(takings));
            });
        }
    });
    list.changed();
}

void RiepilogoIncassi::CaricaVendutoOperatori(const QString& code) {
    const QString proc = QStringLiteral("CaricaVendutoOperatori");
    setPeriodFromPickers();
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
                it.setSubItems(1, text(q.value(1)));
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
                           "TotaleImponibile, TotaleIva, OraFattura, NumOfferta FROM ListaFatture WHERE ") +
                where.sql() + QStringLiteral(" ORDER BY Data_Reg DESC"),
            where.values());
        while (q.next()) {
            ListItem& it = list.add(text(q.value(0)));
            it.setSubItems(1, dateText(q.value(1)));
            it.setSubItems(2, text(q.value(2)));
            it.setSubItems(3, text(q.value(3)));
            it.setSubItems(4, amountText(q.value(4)));
            it.setSubItems(5, text(q.value(5)));
            it.setSubItems(6, text(q.value(6)));
            it.setSubItems(7, amountText(q.value(7)));
            it.setSubItems(8, amountText(q.value(8)));
            it.setSubItems(9, timeText(q.value(9)));
            it.setSubItems(10, text(q.value(10)));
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
            if (q.value(3).isNull()) TracciaErrore(AppError(94, QStringLiteral("Invalid use of Null")), name(), QStringLiteral("Caricaricevute"));
        }
    });
    list.changed();
}

void RiepilogoIncassi::CaricaBolle() {
    setPeriodFromPickers();
    ListModel& list = ListaBolle->model();
    loadList(QStringLiteral("CaricaBolle"), list, [&] {
        BoundConditions where;
        where.addEqual(QStringLiteral("NumFattura"), QStringLiteral("-1"));
        where.addDays(QStringLiteral("Data_Reg"), DayRange{DataDal, DataAl});
        QSqlQuery q = DbPuntoCassa.query(
            QStringLiteral("SELECT Num_Bolla, Data_Reg, Ragione_Sociale, TotaleBolla, Note_Bolla, NumFattura, TotaleImponibile, "
                           "TotaleIva, OraBolla FROM ListaBolle WHERE ") +
                where.sql() + QStringLiteral(" ORDER BY Data_Reg DESC"),
            where.values());
        while (q.next()) {
            ListItem& it = list.add(text(q.value(0)));
            it.setSubItems(1, dateText(q.value(1), QStringLiteral("dd/MM/yy")));
            it.setSubItems(2, text(q.value(2)));
            it.setSubItems(3, amountText(q.value(3)));
            it.setSubItems(4, text(q.value(4)));
            it.setSubItems(5, text(q.value(5)));
            it.setSubItems(6, amountText(q.value(6)));
            it.setSubItems(7, amountText(q.value(7)));
            it.setSubItems(8, timeText(q.value(8)));
        }
    });
    list.changed();
}

void RiepilogoIncassi::CalcolaTotali() {
    guard(QStringLiteral("CalcolaTotali"), [&] {
        ProgressBar1->setValue(0);
        if (ListaScarico->model().count() > 0) ProgressBar1->setMaximum(ListaScarico->model().count());
        totals = computeTakingsTotals(ListaFatture->model(), ListaRicevute->model(), LstScontrini->model().count(),
                                      ListaScarico->model(), DayRange{MaskDal->date(), MaskAl->date()}, lookups,
                                      [&](int k) { ProgressBar1->setValue(std::min(k, ProgressBar1->maximum())); });
    });
    showTotals(false);
}

void RiepilogoIncassi::CalcolaTotaliPerIVA() {
    guard(QStringLiteral("CalcolaTotaliPerIVA"), [&] {
        totals = computeTakingsTotalsByLine(ListaScarico->model(), DayRange{MaskDal->date(), MaskAl->date()}, lookups);
    });
    showTotals(true);
}

void RiepilogoIncassi::showTotals(bool byLine) {
    const TakingsTotals& t = totals;
    const QString proc = byLine ? QStringLiteral("CalcolaTotaliPerIVA") : QStringLiteral("CalcolaTotali");
    guard(proc, [&] {
        LblTotFatture->setText(amountDisplay(t.invoiceTotal));
        LblIvaFat->setText(amountDisplay(t.invoiceVat));
        LblTotImp->setText(amountDisplay(t.invoiceNet));
        LblTotDDT->setText(amountDisplay(t.ddtTotal));
        LblIvaDDT->setText(amountDisplay(t.ddtVat));
        LblImponibileDDT->setText(amountDisplay(t.ddtNet));
        LblTotScontrini->setText(amountDisplay(t.tillTotal));
        LblTotImponibile->setText(Traduci(QStringLiteral("Tot. Imp.")) + QStringLiteral(": ") + amountDisplay(t.tillNet + t.invoiceNet));
        LblTotIva->setText(Traduci(QStringLiteral("Tot. Iva:")) + QLatin1Char(' ') + amountDisplay(t.invoiceVat + t.tillVat));
        LblTotSconto->setText(amountDisplay(t.discounts));
        lblTotProdotti->setText(Traduci(QStringLiteral("Totale Articoli")) + QStringLiteral(": ") +
                                FormattaEuro(regionalNumberText(t.pieces), false));
        const QString days = Traduci(QStringLiteral("Media su")) + QLatin1Char(' ') + QString::number(t.days) + QLatin1Char(' ') +
                             Traduci(t.days > 1 ? QStringLiteral("Giorni") : QStringLiteral("Giorno")) + QStringLiteral(": ") +
                             amountDisplay(t.perDay);
        if (byLine) {
            LblIvaScontrini->setText(amountDisplay(t.tillVat));
            LblTotImpScontrini->setText(amountDisplay(t.tillNet));
            LblTotPeriodo->setText(amountDisplay(t.sales));
            LblMediaGiorno->setText(days + QStringLiteral("     ") + Traduci(QStringLiteral("Media vendita")) + QStringLiteral(": ") +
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
            LblMediaGiorno->setText(days);
            LblPrezzoMedio->setText(Traduci(QStringLiteral("Prezzo Medio")) + QStringLiteral(": ") + amountDisplay(t.averagePrice));
            LblTotPeriodo->setText(amountDisplay(t.period));
        }
    });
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
        pay.changed();
    });
}

void RiepilogoIncassi::CaricaCboGeneri() {
    Genere->clear();
    Genere->addItem(QStringLiteral(" "));
    guard(QStringLiteral("CaricaCboGeneri"), [&] {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT Descrizione FROM GeneriMagazzino WHERE eliminato = 0 OR eliminato IS NULL "
                                                 "ORDER BY TRIM(Descrizione)"));
        while (q.next()) {
            if (q.value(0).isNull()) throw AppError(94, QStringLiteral("Invalid use of Null"));
            Genere->addItem(q.value(0).toString());
        }
    });
}

void RiepilogoIncassi::CaricaFornitori() {
    Fornitore->clear();
    Fornitore->addItem(QString());
    guard(QStringLiteral("CaricaFornitori"), [&] {
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Descrizione FROM Fornitori ORDER BY Descrizione"));
        while (q.next())
            if (!q.value(0).isNull()) Fornitore->addItem(q.value(0).toString());
    });
}

void RiepilogoIncassi::CaricaClienti() {
    const QString notes = parolaChiave(QStringLiteral("Appunti"));
    CmbClienti->addItem(QString());
    CmbClienti->addItem(notes);
    guard(QStringLiteral("CaricaClienti"), [&] {
        for (const QString& n : customerNamesInMemory())
            if (n.toUpper() != notes.toUpper()) CmbClienti->addItem(n);
    });
}

void RiepilogoIncassi::CaricaProdotti() {
    Descrizione->clear();
    Descrizione->addItem(QStringLiteral(" "));
    guard(QStringLiteral("CaricaProdotti"), [&] {
        const ProductTable& t = ProdottiRam();
        QStringList items;
        for (int i = 1; i <= t.ubound(); ++i)
            if (t[i].CodReparto > 0) items << t[i].Descrizione;
        fillCombo(Descrizione, items);
    });
}

void RiepilogoIncassi::CaricaCmbCausale() {
    CmbCausale->clear();
    CmbCausale->addItem(QStringLiteral(" "));
    CmbCausale->addItem(parolaChiave(QStringLiteral("Fattura")));
    for (const char* w : {"Scontrino", "Vendita Cliente", "Storno", "Fatt. da DDT", "Vendita"})
        CmbCausale->addItem(Traduci(QString::fromUtf8(w)));
    guard(QStringLiteral("CaricaCboGeneri"), [&] {
        for (const char* table : {"TabCausaliCarico", "TabCausaliBolle"}) {
            QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT Descrizione FROM %1 ORDER BY Descrizione").arg(QLatin1String(table)));
            while (q.next()) CmbCausale->addItem(text(q.value(0)));
        }
    });
}

void RiepilogoIncassi::CaricaCmbReparti() {
    CmbReparti->clear();
    CmbReparti->addItem(QStringLiteral(" "));
    guard(QStringLiteral("CaricaCmbReparti"), [&] {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT Descrizione FROM Reparti"));
        while (q.next())
            if (!q.value(0).isNull() && !q.value(0).toString().contains(QStringLiteral("Reparto"), Qt::CaseSensitive))
                CmbReparti->addItem(q.value(0).toString());
    });
}
