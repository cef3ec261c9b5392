/*
 * Prints an invoice on A4 through the shared printer object, repeating the company header,
 * customer block, table frame and footer on each page. StampaFatturaA4 works out the unit prices
 * first, then sets up the printer, draws the fixed parts and places up to thirteen rows per page,
 * with the totals on the last one. Position, font and line style live in the printer object or in
 * running offsets, so the order of the drawing calls matters. The fixed parts tolerate a failed
 * step, while an error in the rows or totals ends the print and reaches the caller.
 */
#include "documents/invoices/invoicea4.h"

#include "platform/apperror.h"
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/settings/companydata.h"
#include "printing/clsprint.h"
#include "printing/printsurface.h"

using platform::Currency;

namespace invoices {

namespace {

const QString kObject = QStringLiteral("frmFatture");
// Serves as both side margins, because usableWidth takes it off twice: a page width of 210 leaves
// 180.
constexpr float kLeft = 15;
constexpr int kRowsPerPage = 13;

// "#,##0.00".
QString twoDecimals(Currency c) { return c == Currency() ? QStringLiteral("0") + regionalMarks().decimal + QStringLiteral("00") : amountDisplay(c); }

// The text is taken by value, so nothing done to it while printing reaches the const invoice.
void left(ClsPrint& p, float x, float y, QString t, float indent = 0, qint16 max = 0) { p.PrintLeft(x, y, t, indent, max); }
void right(ClsPrint& p, float x, float y, QString t, float indent = 0, qint16 max = 0) { p.PrintRight(x, y, t, indent, max); }
void centre(ClsPrint& p, float x, float y, QString t) { p.PrintCentre(x, y, t, 0); }
void shape(ClsPrint& p, float x, float y, float w, float h, float rounding) { p.PrintShape(x, y, w, h, rounding); }
// Sets all four properties on each call, since the printer object keeps its state between calls.
// Leaving out italic switches it off, which ends the italics of the company name.
void font(ClsPrint& p, qint16 size, bool bold, bool italic = false) {
    p.setFontName(QStringLiteral("arial"));
    p.setFontsize(size);
    p.setFontBold(bold);
    p.setFontItalic(italic);
}

// A step of a page's fixed parts: a failure leaves a gap and the page goes on.
void step(const QString& procedure, const std::function<void()>& f) { runStep(kObject, procedure, f); }

float usableWidth(ClsPrint& p) { return p.PageWidth() - kLeft - kLeft; }

// One step per setting, so that a setting the printer rejects doesn't keep the others from being
// applied.
void DefaultValue(ClsPrint& p) {
    const QString proc = QStringLiteral("DefaultValue");
    step(proc, [&] { p.setPrintQuality(-4); });
    step(proc, [&] { p.setColorMode(1); });
    step(proc, [&] { p.setPaperSize(9); });
    step(proc, [&] { p.setOrientation(1); });
}

float FormatFontDettaglio(ClsPrint& p) {
    float rowStep = 4;
    step(QStringLiteral("FormatFontDettaglio"), [&] {
        // TextWidth measures in the current font, so the font is set first. If measuring fails,
        // the step stays at 4. The rows themselves are printed at size 7.
        font(p, 9, false);
        rowStep = p.TextWidth(QStringLiteral("Abc")) - 1;
    });
    return rowStep;
}

void StampaModulo(ClsPrint& p, const A4Invoice& inv) {
    const QString proc = QStringLiteral("StampaModulo");
    const CompanyData& c = companyData();
    const float w = usableWidth(p);
    step(proc, [&] {
        font(p, 9, true, true);
        left(p, kLeft, 18, c.RagioneSociale);
        font(p, 9, false);
        left(p, kLeft, 26, c.Indirizzo);
        left(p, kLeft, 22, c.Città);
        left(p, kLeft, 30, QStringLiteral("Partita IVA: ") + c.PartitaIVA);
    });
    step(proc, [&] {
        // No font is set here: the block relies on the regular size 9 that the company block ends
        // with, so the two must stay in this order.
        left(p, w - 60, 55, QStringLiteral("Spettabile"));
        left(p, w - 60, 60, inv.intesta);
        left(p, w - 60, 65, inv.indirizzo);
        left(p, w - 60, 70, inv.cap + u' ' + inv.citta);
        left(p, w - 60, 75, taxLine(inv.partitaIva, inv.codiceFiscale));
    });
    step(proc, [&] {
        font(p, 9, true);
        left(p, kLeft, 83, QStringLiteral("Tipo documento - Fattura numero: ") + inv.numero + QStringLiteral(" del ") + inv.data);
    });
    step(proc, [&] {
        font(p, 8, false);
        p.setDrawStyle(0);
        p.setDrawWidth(2);
        // The frame runs from 95 to 230. The note at 233 and the totals box at 235 rely on that
        // lower edge.
        shape(p, kLeft, 95, w, 135, 1);
        shape(p, kLeft, 100, w, 0, 0);
        shape(p, kLeft, 105, w, 0, 0);
        // This line style stays in force after the step, and the row separators drawn by
        // StampaFatturaA4 use it.
        p.setDrawStyle(2);
        p.setDrawWidth(1);
    });
    step(proc, [&] {
        font(p, 8, true);
        p.setForeColor(0);
        centre(p, 25, 96, QStringLiteral("Codice"));
        centre(p, 65, 96, QStringLiteral("Descrizione"));
        centre(p, 141, 96, QString::fromUtf8("Q.tà"));
        centre(p, 155, 96, QStringLiteral("Prezzo"));
        centre(p, 171, 96, QStringLiteral("Importo"));
        centre(p, 189, 96, QStringLiteral("IVA"));
    });
    step(proc, [&] {
        font(p, 8, true);
        left(p, kLeft, 233, inv.note);
        font(p, 6, false);
        left(p, kLeft, 273, QStringLiteral("Condizioni generali di vendita:"));
        left(p, kLeft, 277, QStringLiteral("NON SI ACCETTANO RECLAMI TRASCORSE 24 ORE DALLA CONSEGNA DELLE MERCI"));
        left(p, kLeft, 279, QStringLiteral("CONTRIBUTO CONAI ASSOLTO"));
        font(p, 5, false);
        left(p, kLeft, 282,
             QStringLiteral("D.Lgs. 196/2003 - TUTELA DELLA PRIVACY. Ai senzi della Legge sopraindicata Vi informiamo che i Vs. dati, "
                            "riportati su questo documento, verranno utilizzati per gli adempimenti obbligati."));
        left(p, kLeft, 284,
             QString::fromUtf8("Pregasi controllare se l'intestazione della presente fattura è esatta. Nel caso contrario e mancando "
                               "una Vs. conferma scritta non ci riterremo obbligati in sollido come previsto dall'Art. 41 - D.P.R. "
                               "del 26/10/72 n.633 e successive modifiche."));
    });
}

// Unit price of a row: its amount over its quantity, to the cent (halves to even), "#,##0.00"
// (3 for 4,00 is 1,33).
QString unitPrice(const Row& r) {
    const double qty = r.quantity.toDouble();
    // A floating-point division by zero would give no error by itself, so it is raised here,
    // naming the row.
    if (qty == 0) throw AppError(11, QStringLiteral("Division by zero: the quantity of \"") + r.descrizione + QStringLiteral("\" is ") + r.quantita);
    // An exact half goes to the even cent: 0,25 over 2 is 0,125 and prints as 0,12.
    return twoDecimals(centsHalfEven(r.amount / qty));
}

}  // namespace

// A value made only of spaces counts as missing, and the three-space gap appears only when both
// are present. With neither, the result is empty and the customer block prints a blank line.
QString taxLine(const QString& partitaIva, const QString& codiceFiscale) {
    QString line;
    if (!partitaIva.trimmed().isEmpty()) line = QStringLiteral("P.I.: ") + partitaIva;
    if (!codiceFiscale.trimmed().isEmpty()) {
        if (!line.isEmpty()) line += QStringLiteral("   ");
        line += QStringLiteral("C.F.: ") + codiceFiscale;
    }
    return line;
}

void StampaFatturaA4(const A4Invoice& inv) {
    std::vector<QString> prices;
    // A row with zero quantity throws here, outside the try, when there is no page to cancel yet.
    // Prices are pushed in row order, so prices[i] belongs to inv.rows[i].
    for (const Row& r : inv.rows) prices.push_back(unitPrice(r));  // before the document starts
    ClsPrint& p = sharedPrint();
    try {
        DefaultValue(p);
        StampaModulo(p, inv);
        float rowStep = FormatFontDettaglio(p);
        float y = 0;
        int onPage = 0;
        for (size_t i = 0; i < inv.rows.size(); ++i) {
            const Row& r = inv.rows[i];
            // Set again for each row because the page header and FormatFontDettaglio leave other
            // fonts behind.
            font(p, 7, false);
            left(p, 16, y + 106, r.codice, 1, 15);
            left(p, 42, y + 106, r.descrizione, 1, 80);
            right(p, 143, y + 106, r.quantita, 1, 10);
            right(p, 160, y + 106, prices[i], 1, 25);
            right(p, 178, y + 106, twoDecimals(r.amount), 1, 25);
            right(p, 193, y + 106, r.iva, 1, 25);
            shape(p, kLeft, y + 113, usableWidth(p), 0, 0);
            // With a step of 4 the rows are 9 apart: the thirteenth has its text at 214 and its
            // separator at 221, inside the frame that ends at 230. A step above 4.75 would push
            // that separator past the frame, so the row limit, the step and the frame height must
            // change together.
            y += rowStep + 5;
            // A new page starts only if another row follows: 13 rows fit on one page with the
            // totals, 14 take two. Without the second test, 13 rows would add a page with an empty
            // table.
            if (++onPage >= kRowsPerPage && i + 1 < inv.rows.size()) {
                y = 0;
                onPage = 0;
                p.NewPage();
                StampaModulo(p, inv);
                rowStep = FormatFontDettaglio(p);
            }
        }
        font(p, 8, true);
        // Taxable amount and VAT are rounded to the cent here, halves to even, while the total is
        // passed on as it stands.
        right(p, 180, 240, QStringLiteral("Totale Imponibile: ") + amountRegionalText(centsHalfEven(inv.totals.taxable())));
        right(p, 180, 245, QStringLiteral("Totale Imposta:  ") + amountRegionalText(centsHalfEven(inv.totals.vat)));
        right(p, 180, 250, QStringLiteral("Totale Documento: ") + twoDecimals(inv.totals.total));
        p.setFontBold(false);
        shape(p, usableWidth(p) - 55, 235, 60, 28, 0);
        p.EndDoc();
    } catch (...) {
        // The job is cancelled only if one is open, since the error may come before that. The
        // rethrow lets the caller know that the invoice was not printed.
        if (Printer().jobOpen()) p.KillDoc();
        throw;
    }
}

}  // namespace invoices
