/*
 * Builds the HTML page of one supplier order, writes it to its fixed path and checks the address
 * it is mailed to. A caller fills an OrderPage, with readSupplierAddress giving the address block
 * and replacementNotice the warning, before supplierOrderPage turns the whole struct into markup.
 * Row cells come from lineCells, so the page shows the same texts as the order list, while the
 * totals are added up here. Escaping happens while the markup is built, so the struct must hold
 * plain text, or entities would be escaped twice.
 */
#include "trade/ordersending/orderpage.h"

#include "core/base/datetext.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "masterdata/ramtables.h"
#include "platform/textfile.h"

#include <QRegularExpression>

namespace ordersending {

namespace {

QString esc(const QString& s) { return platform::htmlEscaped(s); }
// Translates first and escapes the result: the lookup needs the plain Italian text, and a
// translation may itself contain & or <.
QString T(const char* s) { return esc(Traduci(QString::fromUtf8(s))); }
QString num(double v) { return regionalNumberText(v); }
const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

void readSupplierAddress(OrderPage& page, const QString& supplierCode) {
    // A code that is not a number converts to 0 and is looked up as supplier 0.
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Descrizione, Indirizzo, Citta, P_IVA FROM Fornitori WHERE Codice = ? LIMIT 1"),
                                     {supplierCode.trimmed().toInt()});
    // With no row the fields stay as they were, which is empty only in a fresh OrderPage; a reused
    // one would keep the former supplier's address.
    if (!q.next()) return;
    page.name = ram::text(q.value(0));
    page.address = ram::text(q.value(1));
    page.town = ram::text(q.value(2));
    page.vat = ram::text(q.value(3));
}

// The result is not empty even when no order matches, so call this only for an order that does
// replace others. With cancelled orders 12 and 15 the text ends in " - 12 - 15".
QString replacementNotice(const ListModel& sentOrders, const QString& supplierCode) {
    QString text = Traduci(QStringLiteral("ATTENZIONE! IL PRESENTE ORDINE ANNULA E SOSTITUISCE TUTTI I PRECEDENTI."));
    // List items count from 1. Sub-items 4 and 5 are the state and supplier code as loadSentOrders
    // fills them.
    for (int i = 1; i <= sentOrders.count(); ++i) {
        const ListItem& row = sentOrders.item(i);
        // The list shows the state in the station's words.
        if (isKind(row.SubItems(4), QStringLiteral("Stornato")) && row.SubItems(5).trimmed() == supplierCode.trimmed())
            text += QStringLiteral(" - ") + row.Text;
    }
    return text;
}

QString supplierOrderPage(const OrderPage& p) {
    const QString blue = QStringLiteral("<font color=\"#0000bb\"><b>");
    const QString four = QStringLiteral("    ");
    const QString orderLine = T("Ordine Fornitore") + QStringLiteral(" N°: ") + QString::number(p.number) + four + T("Ordine") +
                              QStringLiteral(": ") + esc(DataInLettere(p.orderDate)) + four +
                              (p.reference.isEmpty() ? QString() : QStringLiteral("Rif.: ") + esc(p.reference));
    const QString datesLine = T("Consegna") + QStringLiteral(": ") + esc(DataInLettere(p.deliveryDate)) + four + T("Stampato") +
                              QStringLiteral(": ") + esc(DataInLettere(p.printedAt.date())) + QStringLiteral("  Ora: ") +
                              p.printedAt.time().toString(QStringLiteral("HH:mm:ss"));
    QString html = QStringLiteral("<HTML><HEAD></HEAD><BODY>") + QStringLiteral("<br><br>");
    html += blue + esc(p.name) + QStringLiteral("</font></b><br>");
    html += blue + esc(p.address) + kCrLf + QStringLiteral("</font></b><br>");
    html += blue + esc(p.town) + kCrLf + QStringLiteral("</font></b><br>");
    html += blue + esc(p.vat) + kCrLf + QStringLiteral("</font></b><br>");
    html += QStringLiteral("<b><br><br>") + orderLine + QStringLiteral("</b></font><br><br>");
    html += QStringLiteral("<b>") + datesLine + QStringLiteral("</b></font><br><br>");
    if (!p.replacementNotice.isEmpty()) html += QStringLiteral("<b>") + esc(p.replacementNotice) + QStringLiteral("</b><br><br>");
    html += QStringLiteral("<Table border=\"1\" width=\"80%\">");
    html += QStringLiteral("<tr><td width=\"50%\"><font size=2><b>Descrizione</b></td>");
    for (const QString& word : {T("N.Colli"), T("Cont."), esc(parolaChiave(QStringLiteral("Totale"))), T("U.M."), T("Tipo Imb.")})
        html += QStringLiteral("<td><font size=2><b>") + word + QStringLiteral("</b></td>");
    html += QStringLiteral("<td width=\"20%\"><font size=2><b>") + T("Note") + QStringLiteral("</b></td></tr>");

    platform::Currency euro;
    // Each unit has a quantity and the packages that held it. 2 packages with 12 PZ and 3 with 7.5
    // KG give colli 5, pieces 12, piecesColli 2, kilos 7.5 and kilosColli 3.
    double colli = 0, pieces = 0, piecesColli = 0, kilos = 0, kilosColli = 0, litres = 0, litresColli = 0;
    // Keyword forms, because lineOf stores l.state that way; a state in the station's words would
    // not match and the line would be counted.
    const QString cancelled = parolaChiave(QStringLiteral("Stornato")), cancelledFromStock = parolaChiave(QStringLiteral("Stornato Da Magazzino"));
    for (const OrderLine& l : p.lines) {
        const QStringList c = lineCells(l);
        // The indexes follow the fixed cell order of lineCells, where 7 is the packaging type.
        // Reordering cells there changes this page.
        html += QStringLiteral("<tr><td width=\"50%\" align=left><font size=2>") + esc(c[0]) +
                QStringLiteral("</td><td align=left><font size=2>") + esc(c[1]) + QStringLiteral("</td><td align=left><font size=2>") + esc(c[2]) +
                QStringLiteral("</td><td align=left><font size=2>") + esc(c[3]) + QStringLiteral("</td><td><font size=2>") + esc(c[4]) +
                QStringLiteral("</td><td width=\"20%\"><font size=2>") + esc(c[7]) + QStringLiteral("</td></tr>") + kCrLf;
        // The test comes after the row is written, so a cancelled line is still printed but adds
        // nothing to the totals.
        if (l.state == cancelled || l.state == cancelledFromStock) continue;
        euro += l.amount;
        // Packages count their whole leading number, as the cell reads ("2,5" gives 2).
        const double packages = leadingNumber(c[1]);
        colli += packages;
        // A line in any other unit adds to the amount and to colli, but to none of the unit
        // totals, so colli can exceed the sum of the three package counts.
        const QString unit = unitKeywordOf(l.unit);
        if (unit == QLatin1String("PZ")) pieces += l.total, piecesColli += packages;
        else if (unit == QLatin1String("KG")) kilos += l.total, kilosColli += packages;
        else if (unit == QLatin1String("LT")) litres += l.total, litresColli += packages;
    }
    html += QStringLiteral("</table>");
    html += QStringLiteral("<br><br><b><font color=\"#bb0000\" size=3>") + T("Totale Euro") + QStringLiteral(": ") + amountText(euro, false) +
            QStringLiteral("</b><br>");
    html += QStringLiteral("<b>") + T("Totale Colli:") + u' ' + num(colli) + QStringLiteral("</b>") + kCrLf;
    // A unit's two totals appear only when its quantity is above zero.
    if (kilos > 0) {
        html += QStringLiteral("<br><b>") + T("Totale Kg") + QStringLiteral(": ") + num(kilos) + QStringLiteral("</b>") + kCrLf;
        html += QStringLiteral("<br><b>") + T("Colli Kg") + QStringLiteral(": ") + num(kilosColli) + QStringLiteral("</b></font>");
    }
    if (pieces > 0) {
        html += QStringLiteral("<tr><b>") + T("Totale Pz") + QStringLiteral(": ") + num(pieces) + QStringLiteral("</b></font>") + kCrLf;
        html += QStringLiteral("<b>") + T("Colli Pz") + QStringLiteral(": ") + num(piecesColli) + QStringLiteral("</b></font></tr>");
    }
    if (litres > 0) {
        html += QStringLiteral("<b>") + T("Totale Lt") + QStringLiteral(": ") + num(litres) + QStringLiteral("</b></font>") + kCrLf;
        html += QStringLiteral("<b>") + T("Colli Lt") + QStringLiteral(": ") + num(litresColli) + QStringLiteral("</b></font>") + kCrLf;
    }
    html += QStringLiteral("</BODY></HTML>");
    return html;
}

QString supplierOrderFile() { return station().programFolder + QStringLiteral("/Excel/StampaFornitori.xls"); }

void writeSupplierOrderPage(const QString& html) { platform::writeText(supplierOrderFile(), html); }

std::optional<QString> orderRecipient(const QString& address) {
    // Tested before trimming, which would strip a line end at either edge and let the address
    // through.
    if (address.contains(QLatin1Char('\r')) || address.contains(QLatin1Char('\n'))) return std::nullopt;
    const QString a = address.trimmed();
    // Excluding "@" from both sides is what limits the address to one. The anchors make the whole
    // text match, so a list of addresses or a quoted display name is refused.
    static const QRegularExpression kAddress(QStringLiteral("^[^@\\s,;<>\"]+@[^@\\s,;<>\"]+$"));
    if (!kAddress.match(a).hasMatch()) return std::nullopt;
    return a;
}

}  // namespace ordersending
