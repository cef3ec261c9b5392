/*
 * Answers the bill windows and the daily closure from the lines a list holds, the customer records
 * and the cash movements. Customers and payment totals live in the shared orderNeighbours(), so a
 * takings run replaces the figures it lists from the run before. Rows are handled one step at a
 * time, so that a bad one is logged and the others still count. During static initialisation the
 * takings routine is registered with the fiscal closure, with one day passed as both ends of the
 * period.
 */
#include "restaurant/bill/billroutines.h"

#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/base/saleline.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "core/settings/zoridini.h"
#include "fiscal/closuredialog.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/bill/billlines.h"

#include <QSqlQuery>

platform::Currency CalcolaToTEffettivo(const ListModel& list, int column) {
    platform::Currency total;
    for (int i = 1; i <= list.count(); ++i) {
        runStep(QStringLiteral("ModuloFUNZIONI"), QStringLiteral("CalcolaToTEffettivo"), [&] {
            const SaleLine line = saleLineOf(list.item(i));
            if (column != billcol::Prezzo && column != billcol::PrezzoMenu)
                throw AppError(380, QStringLiteral("No figure in column %1").arg(column));
            const std::optional<platform::Currency> figure = column == billcol::Prezzo ? line.amount : line.unitPrice;
            // With a unit price of 8.00 and a quantity of 1.5 the row adds 12.00.
            if (figure && line.quantity) total += *figure * line.quantity->toDouble();
        });
    }
    return total;
}

QString TrovaSocio(const QString& code) {
    try {
        bool ok = false;
        const qint64 n = code.trimmed().toLongLong(&ok);
        // 42 typed with blanks around it becomes 00042, while 123456 keeps its six digits because
        // padding does not cut. Text that is no number, or a negative one, is searched exactly as
        // given, untrimmed.
        const QString key = ok && n >= 0 ? QString::number(n).rightJustified(5, '0') : code;
        const QVariant name = dbZorid.scalar(QStringLiteral("SELECT Nome FROM TabellaClienti WHERE CodCli = ?"), {key});
        if (name.isValid() && !name.isNull()) return name.toString();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("ModuloFUNZIONI"), QStringLiteral("TrovaSocio"));
    }
    // No row, a null name and a failed query all end here, so the caller cannot tell them apart.
    return QStringLiteral(" ");
}

void RegistraDatiClientiDaContoFattura(QString& nome, QString& partitaIva, QString& indirizzo, QString& citta,
                                      QString& codiceFiscale) {
    const QString oggetto = QStringLiteral("ModuloFunzioni");
    const QString procedura = QStringLiteral("RegistraDatiClientiDaContoFattura");
    for (QString* t : {&partitaIva, &codiceFiscale, &nome, &indirizzo, &citta})
        if (t->isEmpty()) *t = QStringLiteral(" ");
    OrderNeighbours& n = orderNeighbours();
    runStep(oggetto, procedura, [&] {
        const int found = n.CercaNomeClienteRam(nome);
        // A matching name is not enough: registeredCustomer must also accept the code of the
        // record found, or the customer is registered anew. The return leaves only this step.
        if (found > 0 && n.registeredCustomer(n.customerAt(found).codice)) return;  // a known customer
        InvoiceCustomer whole{0, nome, indirizzo, citta, QStringLiteral(" "), partitaIva, codiceFiscale,
                                    QStringLiteral(" "), QStringLiteral(" ")};
        InvoiceCustomer row = whole;
        row.nome = nome.left(59);
        row.partitaIva = partitaIva.left(11);
        // The register gives the code, so this must come before the record enters memory; until
        // then codice is 0.
        whole.codice = n.registerCustomer(row);
        n.addCustomer(whole);
        n.OrdinaClientiRAM();
    });
}

namespace {
// The fiscal closure lists the day's takings by payment form.
const bool closureTotals = registerClosurePaymentTotals(
    [](ListModel& list, const QDate& day) { CalcolaFormaPagamento(day, day, list); });
}  // namespace

void CalcolaFormaPagamento(const QDate& from, const QDate& to, ListModel& ListaPagamenti) {
    const QString oggetto = QStringLiteral("Modulo_FUNZIONI");
    const QString procedura = QStringLiteral("CalcolaFormaPagamento");
    std::array<platform::Currency, 21>& totals = orderNeighbours().paymentTotals();
    std::fill(totals.begin(), totals.begin() + 10, platform::Currency());
    // Data is the short date as text: the days of the period are asked for by their texts.
    QStringList days;
    // Both ends count: 30 January to 2 February gives four texts. When to precedes from there are
    // none, no query runs and the list ends up empty.
    for (QDate d = from; d.isValid() && d <= to; d = d.addDays(1)) days << regionalShortDate(d);
    constexpr int kChunk = 400;
    try {
        for (int start = 0; start < days.size(); start += kChunk) {
            const QStringList part = days.mid(start, kChunk);
            QStringList marks;
            QVariantList args;
            for (const QString& d : part) {
                marks << QStringLiteral("?");
                args << d;
            }
            QSqlQuery q = DbContabilitaCassa.query(
                QStringLiteral("SELECT Valore, CodAffiliato FROM Movimenti WHERE Data IN (%1)").arg(marks.join(',')), args);
            while (q.next()) {
                runStep(oggetto, procedura, [&] {
                    const qint64 form = q.value(1).toLongLong();
                    // The null test on the form is needed because toLongLong turns a null into 0,
                    // which would be added to form 0.
                    if (q.value(1).isNull() || q.value(0).isNull() || form < 0 || form > 20)
                        throw AppError(9, QStringLiteral("Subscript out of range"));
                    totals[static_cast<size_t>(form)] += platform::currencyValue(q.value(0));
                });
            }
        }
    } catch (...) {
        const AppError e = currentError();
        TracciaErrore(e, oggetto, procedura);
        TracciaErrore(e, oggetto, QStringLiteral("CalcolaFormaPagamento errore in apertura"));
        // What earlier chunks added to forms 0 to 9 is dropped, and returning before clear()
        // leaves the list with the rows it had.
        std::fill(totals.begin(), totals.begin() + 10, platform::Currency());
        return;
    }
    runStep(oggetto, procedura, [&] {
        ListaPagamenti.clear();
        for (qint16 form = 0; form <= 9; ++form) {
            if (totals[static_cast<size_t>(form)] <= platform::Currency()) continue;
            ListItem& row = ListaPagamenti.add(orderNeighbours().CercaNumFormaPagamento(form));
            row.setSubItems(1, amountText(totals[static_cast<size_t>(form)].rounded(2), true));
        }
        ListaPagamenti.changed();
    });
}
