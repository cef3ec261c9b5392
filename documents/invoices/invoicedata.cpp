/*
 * Turns receipts and order history from the accounts database into invoice rows, adds those rows
 * up and hands a new invoice over for recording. A chosen Receipt goes from receiptsOfDay through
 * receiptRows to totalsOf, and the totals reach recordInvoice inside an Issue; savedInvoice goes
 * the other way, from an issued number back to its rows. A row holds shown texts beside plain
 * figures, and the adding up reads the figures alone. The queries here run inside runStep with
 * their results declared outside it, so a failed step leaves the starting value or what was read
 * so far. The station's choice of output is kept in StFisc.ini.
 */
#include "documents/invoices/invoicedata.h"

#include "cashdesk/sale/tillrecords.h"
#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/moneyratio.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/boundconditions.h"
#include "core/data/databaseset.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "restaurant/bill/documentrecords.h"
#include "restaurant/bill/orderhistoryrow.h"
#include "warehouse/documentnumbers.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <map>

using platform::Currency;

namespace invoices {

namespace {

const QString kObject = QStringLiteral("frmFatture");

// The first ten characters are read as an ISO date, so a stored "2024-03-05T10:20:00" is shown as
// 5 March 2024 in the regional short form. Text that is no such date comes back unchanged, and a
// null gives an empty string.
QString shortDateOf(const QVariant& stored) {
    const QDate d = QDate::fromString(stored.toString().left(10), Qt::ISODate);
    return d.isValid() ? regionalShortDate(d) : stored.toString();
}

QString stFisc() { return station().programFolder + QStringLiteral("\\StFisc.ini"); }

// The position of a key is the value of its Output (A4 0, PreBill 1, Preview 2). stationOutput
// casts the index to Output and chooseOutput indexes with one, so the two orders must change
// together.
const char* const kOutputKeys[] = {"FatturaA4", "FatturaPreconto", "FatturaPdf"};

}  // namespace

QString receiptTable(const QString& printerKind) {
    return printerKind.toUpper() == QLatin1String("FISCALE") ? QStringLiteral("RicevuteStFiscale") : QStringLiteral("Ricevute");
}

std::vector<Receipt> receiptsOfDay(const QDate& day, const QString& printerKind) {
    std::vector<Receipt> out;
    runStep(kObject, QStringLiteral("VisualizzaRicevute"), [&] {
        // A receipt printed on the fiscal till has beside it the Scontrini row written with it, of its
        // day and time, which holds the till's number of the sale; two rows of one second name no
        // sale. A receipt of the slip printer was printed by no till.
        const QString table = receiptTable(printerKind);
        const QString tillNumber = table == QLatin1String("RicevuteStFiscale")
                                       ? QStringLiteral("(SELECT CASE WHEN COUNT(*) = 1 THEN MAX(s.NroScontrino) END FROM Scontrini s "
                                                        "WHERE s.Data = r.Data AND s.Ora = r.OraEmissione)")
                                       : QStringLiteral("NULL");
        // A table name cannot be bound as a parameter, so it goes in as text, and receiptTable
        // gives one of two fixed names. The day is a half-open range, which keeps a stored date
        // that also carries a time of day within its day.
        QSqlQuery q = dbContabilita.query(QStringLiteral("SELECT CodRicevuta, Data, OraEmissione, Tavolo, Coperti, Totale, Cameriere, "
                                                         "Comanda, TotaleR, Modalita, %2 FROM %1 r WHERE Data >= ? AND Data < ? "
                                                         "ORDER BY Data, OraEmissione")
                                              .arg(table, tillNumber),
                                          DayRange{day, day}.isoBounds());  // the day's ISO texts, through the index of the day
        while (q.next()) {
            Receipt r;
            r.codice = q.value(0).toString();
            r.data = shortDateOf(q.value(1));
            r.ora = q.value(2).toString();
            r.tavolo = q.value(3).toString();
            r.coperti = q.value(4).toString();
            r.importo = amountDisplay(centsFromStored(q.value(5)));
            r.cameriere = q.value(6).toString();
            r.comanda = q.value(7).toString();
            // An empty text means that no discount was stored, which stays distinct from a stored
            // discount of zero.
            r.sconto = q.value(8).isNull() ? QString() : amountRegionalText(centsFromStored(q.value(8)));
            r.modalita = q.value(9).toString();
            // The CASE has no ELSE, so none or several matching till rows give NULL, which toInt
            // reads as 0. receiptRows takes 0 as "no till sale" and then does not look for till
            // lines.
            r.tillReceipt = q.value(10).toInt();
            out.push_back(r);
        }
    });
    return out;
}

// Works in two steps: the order history first, then the till's own lines if that gave nothing and
// the receipt has a till number. Running both for one receipt would put the same goods on the
// invoice twice.
std::vector<Row> receiptRows(const Receipt& receipt) {
    std::vector<Row> out;
    // The dish lines carry none of their own: the restaurant's, which its receipts charge too.
    const int dishRate = restaurantVatRate();
    const QString discount = parolaChiave(QStringLiteral("Sconto"));
    const QString procedure = QStringLiteral("VisualizzaProdotti");
    runStep(kObject, procedure, [&] {
        QSqlQuery q = dbContabilita.query(QStringLiteral("SELECT descrizionepiatto, Quantita, CostoValore FROM StoricoComande "
                                                         "WHERE trim(cod_fattura_ricevuta) = ? AND NOT flag_fattura"),
                                          {receipt.codice});
        while (q.next()) {
            const Currency amount = historyLineAmount(q.value(0).toString(), q.value(2));
            // A negative amount is a discount: its description gives way to the discount word, but
            // the figure keeps its sign and so lowers the totals. The seventh value is the amount
            // without VAT, for example 11.00 at 10 % gives 11.00 * 100 / 110 = 10.00. Code "0" and
            // kind "1" are fixed, as the query reads neither.
            out.push_back({QStringLiteral("0"), amount < Currency() ? discount : q.value(0).toString(),
                           regionalNumberText(q.value(1).toDouble()), amountText(amount, false), QStringLiteral("1"),
                           QString::number(dishRate), amountRegionalText(centsOfRatio(amount, 100, 100 + dishRate, true)),
                           Quantity::fromDouble(q.value(1).toDouble()), amount, dishRate});
        }
    });
    // A table receipt printed on the fiscal till is also the till's sale that printed it: the order
    // history holds its lines, with their names, department and VAT, and the till's are the same
    // ones again. The till's lines stand only for a receipt the history holds none of, and only
    // those of its own sale: a till number equal to the table's is another sale.
    if (!out.empty() || receipt.tillReceipt <= 0) return out;
    runStep(kObject, procedure, [&] {
        // The till's receipt printed at the receipt's time: a daily closure gives its number again the same day.
        const TillLinesCondition own = tillReceiptLinesCondition(receipt.data.trimmed(), receipt.tillReceipt, receipt.ora);
        QSqlQuery q = DbContabilitaCassa.query(QStringLiteral("SELECT CodArticolo, Qta, Valore FROM Movimenti WHERE ") + own.sql, own.values);
        while (q.next()) {
            const qint32 code = q.value(0).toInt();
            const Currency amount = centsFromStored(q.value(2));
            QString description;
            double rate = 0;
            // The product table counts from 1, so an index above 0 means found. Other codes are
            // looked up among the restaurant's dishes.
            const int index = ProdottiRam().findCod(code);
            if (index > 0) {
                description = ProdottiRam()[index].Descrizione;
                rate = ProdottiRam()[index].AliquotaIva;
            } else {
                // Dish codes are matched as text of six digits, so code 42 is looked up as
                // "000042".
                QSqlQuery dish = dbZorid.query(QStringLiteral("SELECT nomeitaliano FROM TabellaPiatti WHERE CodPiatto = ?"),
                                               {QString::number(code).rightJustified(6, u'0')});
                if (dish.next()) description = dish.value(0).toString();
            }
            if (amount < Currency()) description = discount;
            // The rate in hundredths of a percent, so that a rate with decimals still divides in
            // whole numbers: 22 becomes 2200, and 12.20 * 10000 / 12200 gives 10.00 without VAT.
            const std::int64_t percent = static_cast<std::int64_t>(rate * 100);
            out.push_back({q.value(0).toString(), description, regionalNumberText(q.value(1).toDouble()), amountDisplay(amount),
                           QString(), regionalNumberText(rate), amountRegionalText(centsOfRatio(amount, 10000, 10000 + percent, true)),
                           Quantity::fromDouble(q.value(1).toDouble()), amount, rateFigure(rate)});
        }
    });
    return out;
}

// The lines and the Fatture row are read in two separate steps, so either can be missing while the
// other is filled. A caller tells from recorded, not from the rows, whether the invoice has its
// Fatture row.
SavedInvoice savedInvoice(const QString& number) {
    SavedInvoice s;
    const int rate = restaurantVatRate();
    const QString procedure = QStringLiteral("CmdRicarica_Click");
    runStep(kObject, procedure, [&] {
        QSqlQuery q = dbContabilita.query(QStringLiteral("SELECT Data, descrizionepiatto, Quantita, CostoValore FROM StoricoComande "
                                                         "WHERE trim(cod_fattura_ricevuta) IN (?, ?) AND flag_fattura"),
                                          {number.trimmed(), FormattaNumeroDocumento(number.trimmed())});
        while (q.next()) {
            s.data = shortDateOf(q.value(0));
            const QString description = shownHistoryDescription(q.value(1).toString());
            QString code = QStringLiteral("0"), kind;
            // The history line keeps no dish code, so the dish is found again by its short name.
            // If no dish bears that name now, the row keeps code "0" and an empty kind.
            QSqlQuery dish = dbZorid.query(QStringLiteral("SELECT CodPiatto, TipoPiatto FROM TabellaPiatti WHERE NomeAbb = ?"), {description});
            if (dish.next()) {
                code = dish.value(0).toString();
                kind = dish.value(1).toString();
            }
            const Currency amount = historyLineAmount(description, q.value(3));
            s.rows.push_back({code, description, regionalNumberText(q.value(2).toDouble()), amountText(amount, false), kind,
                              QString::number(rate), amountRegionalText(centsOfRatio(amount, 100, 100 + rate, true)),
                              Quantity::fromDouble(q.value(2).toDouble()), amount, rate});
        }
    });
    runStep(kObject, procedure, [&] {
        QSqlQuery q = dbContabilita.query(QStringLiteral("SELECT Nome, Servizio, Note FROM Fatture WHERE NumFattura = ? OR NumFattura = ?"),
                                          {number, FormattaNumeroDocumento(number)});
        // Leaves this step alone: the rows read above are still returned, with recorded false.
        if (!q.next()) return;
        s.recorded = true;
        s.nomeFile = q.value(0).toString();
        s.servizio = q.value(1).toString();
        s.note = q.value(2).toString();
    });
    return s;
}

// Reads the counter without reserving or raising it, so the result is a proposal; the number an
// invoice really takes is the one recordInvoice returns. A failed step gives 0, which differs from
// the 1 of a missing row.
qint32 nextInvoiceNumber() {
    qint32 n = 0;
    runStep(kObject, QStringLiteral("VisualizzaProgressivoFattura"), [&] {
        QSqlQuery q = dbContabilita.query(QStringLiteral("SELECT Fatture FROM Progressivi"));
        n = q.next() ? q.value(0).toInt() : 1;
    });
    return n;
}

// Both parts are padded, so 7 in 2005 gives "00007/05". A number longer than five digits is not
// cut: 123456 in 2024 gives "123456/24".
QString progressText(qint32 n, const QDate& today) {
    return QString::number(n).rightJustified(5, u'0') + u'/' + QString::number(today.year() % 100).rightJustified(2, u'0');
}

QStringList issuedInvoices() {
    QStringList out;
    runStep(kObject, QStringLiteral("ElencaFatture"), [&] {
        QSqlQuery q = dbContabilita.query(QStringLiteral("SELECT NumFattura FROM Fatture ORDER BY DataFattura DESC"));
        while (q.next()) out << q.value(0).toString();  // as the invoice bears it, a terminal's "3/26" too
    });
    return out;
}

bool invoiceNumberInUse(const QString& number, const QString& year) {
    // Starts as true, so that a look-up that breaks off before the assignment blocks the number
    // instead of releasing it.
    bool inUse = true;
    runStep(kObject, QStringLiteral("ControllaCodice"), [&] {
        const QString n = number.trimmed();
        // The year is compared with the first four characters of the stored date, so it must be
        // passed with four digits; "24" would match no row and the number would look free.
        inUse = dbContabilita
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM Fatture WHERE (NumFattura = ? OR NumFattura = ?) "
                                           "AND substr(DataFattura, 1, 4) = ?"),
                            {n, FormattaNumeroDocumento(n), year.trimmed()})
                    .toInt() > 0;
    });
    return inUse;
}

// Halves round away from zero, so 5.5 becomes 6. The limits 0 and 100 themselves are kept, while
// -1 or 101 gives the restaurant's rate.
int rateFigure(double rate) { return rate < 0 || rate > 100 ? restaurantVatRate() : static_cast<int>(std::lround(rate)); }

// VAT is taken out once per rate, not per row, because rounding each row adds up differently. Two
// rows of 1.05 at 10 % make 2.10, of which 1.91 is taxable and 0.19 VAT; row by row the taxable
// part would be 0.95 twice, or 1.90. VAT is the remainder, so both parts make up the gross amount
// exactly. The map's key order gives the lowest rate first, and no rows give zero totals.
Totals totalsOf(const std::vector<Row>& rows) {
    std::map<int, Currency> byRate;
    Totals t;
    for (const Row& r : rows) {
        t.total += r.amount;
        byRate[r.rate] += r.amount;
    }
    for (const auto& [rate, gross] : byRate) {
        const Currency taxable = centsOfRatio(gross, 100, 100 + rate, true);
        t.vat += gross - taxable;
        t.rates.push_back({rate, taxable, gross - taxable});
    }
    return t;
}

// Any value but "Falso", in any case, counts as on, including an unknown word.
bool outputKeyOn(const QString& key, const QString& fallback) {
    return LeggiIni(stFisc(), QStringLiteral("DatiStampa"), key, fallback).toUpper() != QLatin1String("FALSO");
}

Output stationOutput() {
    // With none of the keys in the file, A4 is on and the other two are off, so the station prints
    // on A4. None comes out when all three are off.
    const char* const defaults[] = {"Vero", "Falso", "Falso"};
    for (int i = 0; i < 3; ++i)
        if (outputKeyOn(QString::fromLatin1(kOutputKeys[i]), QString::fromLatin1(defaults[i]))) return static_cast<Output>(i);
    return None;
}

void chooseOutput(Output o) {
    if (o == None) return;
    const QString chosen = QString::fromLatin1(kOutputKeys[o]);
    // The chosen key is switched on before the others go off, so a break between the writes leaves
    // at least one output on. None returned earlier, which keeps the previous choice and keeps -1
    // from being used as an index.
    ScriviIni(stFisc(), QStringLiteral("DatiStampa"), chosen, QStringLiteral("Vero"));
    for (const char* key : kOutputKeys)
        if (chosen != QLatin1String(key)) ScriviIni(stFisc(), QStringLiteral("DatiStampa"), QString::fromLatin1(key), QStringLiteral("Falso"));
}

// Number "00042/24" with date "05/03/2024" gives "Fattura_00042_24_2024.pdf". The year is simply
// the last four characters, so the date text must end with it. A "/" left in the name would be
// read as a folder.
QString pdfCopyName(const QString& number, const QString& dateText) {
    QString n = number.trimmed();
    n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]")), QStringLiteral("_"));
    QString year = dateText.trimmed().right(4);
    year.replace(QRegularExpression(QStringLiteral("[^0-9]")), QStringLiteral("_"));
    return QStringLiteral("Fattura_") + n + u'_' + year + QStringLiteral(".pdf");
}

QString pdfCopyPath(const QString& number, const QString& dateText) {
    return station().programFolder + QStringLiteral("\\Stampe\\") + pdfCopyName(number, dateText);
}

// No number goes in: RegistraDocumento gives it, and the caller must use the returned one, not the
// one shown before. Without a receipt the draft has no table, covers, waiter or payment form.
std::optional<QString> recordInvoice(const Issue& issue) {
    DocumentDraft d;
    d.kind = DocumentKind::Invoice;
    d.kindWord = parolaChiave(QStringLiteral("Fattura"));
    d.cliente.nome = issue.cliente;
    if (issue.receipt) {
        const Receipt& r = *issue.receipt;
        d.tavolo = r.tavolo;
        d.coperti = static_cast<qint32>(leadingNumber(r.coperti));
        d.cameriere = r.cameriere;
        // A receipt without an order number is recorded with "0", the same as an invoice made
        // without a receipt.
        d.numComanda = r.comanda.trimmed().isEmpty() ? QStringLiteral("0") : r.comanda;
    } else {
        d.numComanda = QStringLiteral("0");
    }
    DocumentFigures f;
    f.total = issue.totals.total;
    f.paymentName = issue.receipt ? issue.receipt->modalita : QString();
    f.ofReceipt = issue.receipt.has_value();  // the takings already count the receipt
    const RecordedDocument r = RegistraDocumento(d, f, platform::clock().now(), {});
    if (!r.saved) return std::nullopt;
    return r.number;
}

}  // namespace invoices
