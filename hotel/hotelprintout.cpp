/*
 * Prints an invoice, receipt or pre-bill of a room bill as a text file of lines with layout marks,
 * then hands the file to the print route. StampaRicFath reads the layout settings, chooses number
 * and file name by kind, and writes letterhead, customer, title, charge rows and totals in that
 * order. Each part runs as its own step, so one that fails is noted in the result while the
 * following ones still print. A long bill is split: the full form is saved and routed, the user
 * changes the paper, and a new file goes on with the rows.
 */
#include "hotel/hotelprintout.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/msgbox.h"
#include "core/settings/companydata.h"
#include "hotel/charges.h"
#include "hotel/occupants.h"
#include "masterdata/customers.h"
#include "platform/clock.h"
#include "printing/printfile.h"
#include "printing/printrouter.h"
#include "core/settings/siteregion.h"

namespace {

const QString kObject = QStringLiteral("Stampa ric fat hotel");
const QString kProcedure = QStringLiteral("StampaRicFath");

// The route is held as a replaceable function, reached through hotelPrintServices; a state reset
// puts this default back. It takes the path by reference, so a route can change it for the caller.
HotelPrintServices defaults() {
    HotelPrintServices s;
    s.route = [](const QString& kind, QString& path, const QString& printer, const QString& centre) {
        return INVIA_FILE_IN_STAMPA(kind, path, printer, centre);
    };
    return s;
}
HotelPrintServices services = defaults();
const bool registered = registerStateReset([] { services = defaults(); });

// These starting values count when readLayout fails, because the caller assigns its result only
// once it has returned. stampaOra is then empty, which prints no date line.
struct Layout {
    int header = 14, margin = 1, beforeCustomer = 1, customerBlank = 6, afterCustomer = 1, rows = 24, width = 41;
    bool customerOnTop = false, letterhead = false;
    QString stampaOra;
};

// A count read from its leading digits; a missing or zero value takes the default, written back.
int countSetting(const QString& file, const QString& key, int fallback) {
    const QString v = LeggiIni(file, QStringLiteral("ST"), key, QStringLiteral("?"));
    const int n = static_cast<int>(leadingNumber(v));
    // Zero counts as not set, so a 0 in the file is overwritten with the default. Other leading
    // digits are taken as they stand: "12 x" gives 12.
    if (v == QLatin1String("?") || v.trimmed().isEmpty() || n == 0) {
        ScriviIni(file, QStringLiteral("ST"), key, QString::number(fallback));
        return fallback;
    }
    return n;
}

Layout readLayout() {
    const QString file = settings::filePath(settings::File::StationStFisc);
    Layout l;
    l.header = countSetting(file, QStringLiteral("SpaziIntestazione"), 14);
    l.margin = countSetting(file, QStringLiteral("MargineSinistro"), 1);
    l.beforeCustomer = countSetting(file, QStringLiteral("SpaziIntestazioneDatiClientiSLIP"), 1);
    l.customerBlank = countSetting(file, QStringLiteral("SpaziDatiClientiSLIP"), 6);
    l.afterCustomer = countSetting(file, QStringLiteral("SpaziTraDatiCECorpoSLIP"), 1);
    const QString rows = LeggiIni(file, QStringLiteral("ST"), QStringLiteral("SpaziCorpoRicFatSLIP"), QStringLiteral("?"));
    // Only text that is not a number is replaced in the file. A count of 4 or less is raised to 5
    // for this print, and the file keeps its own value.
    if (!isRegionalNumber(rows)) {
        ScriviIni(file, QStringLiteral("ST"), QStringLiteral("SpaziCorpoRicFatSLIP"), QStringLiteral("24"));
        l.rows = 24;
    } else {
        l.rows = static_cast<int>(leadingNumber(rows));
        if (l.rows <= 4) l.rows = 5;
    }
    QString top = LeggiIni(file, QStringLiteral("ST"), QStringLiteral("PosizioneDatiClientiSLIP-InAlto"), QStringLiteral("?"));
    if (top == QLatin1String("?")) {
        top = QStringLiteral("Falso");
        ScriviIni(file, QStringLiteral("ST"), QStringLiteral("PosizioneDatiClientiSLIP-InAlto"), top);
    }
    l.customerOnTop = top.toUpper() == QLatin1String("VERO");
    const QString width = LeggiIni(file, QStringLiteral("ST"), QStringLiteral("SpaziCentraturaSlip"), QStringLiteral("?"));
    if (width == QLatin1String("?")) {
        ScriviIni(file, QStringLiteral("ST"), QStringLiteral("SpaziCentraturaSlip"), QStringLiteral("41"));
        l.width = 41;
    } else {
        // Unlike the counts above, a width of 0 is accepted here; the row code copes by limiting
        // its cuts and fills at zero.
        l.width = static_cast<int>(leadingNumber(width));
    }
    l.letterhead = LeggiIni(file, QStringLiteral("ST"), QStringLiteral("UsoIntestazioneRicFat"), QStringLiteral("Falso")).toUpper() ==
                   QLatin1String("VERO");
    // Three cases are told apart later: a missing key, VERO, and anything else, which leaves the
    // date line out. The question mark is therefore not written back.
    l.stampaOra = LeggiIni(file, QStringLiteral("DatiStampa"), QStringLiteral("StampaOra"), QStringLiteral("?"));
    return l;
}

// Callers pass the width minus the text lengths, which is negative when a line is too long; the
// result is then empty.
QString spaces(int n) { return QString(std::max(0, n), QLatin1Char(' ')); }

}  // namespace

HotelPrintServices& hotelPrintServices() { return services; }

// Drops characters such as a slash that cannot stand in a file name, then fills the leading digits
// up to five. "123/A-24" becomes "123A-24" and then "00123A-24"; an empty number gives "00000".
QString hotelDocumentFileNumber(const QString& number) {
    QString kept;
    for (QChar c : number)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'-') kept += c;
    int digits = 0;
    while (digits < kept.size() && kept[digits].isDigit()) ++digits;
    return QString(std::max(0, 5 - digits), u'0') + kept;
}

// Returns true when every step and every hand-over to the printer succeeded. It also changes the
// window: charges without a quantity get 1, and a receipt with the customer on top reloads the
// list of occupants.
bool StampaRicFath(RoomBillWindow& w, const QString& kind) {
    bool whole = true;
    auto step = [&whole](const std::function<void()>& f) {
        if (!runStep(kObject, kProcedure, f)) whole = false;
    };
    // The result turns false in two ways: the route reports failure, or the step around it does.
    const auto route = [&](QString& path) { step([&] { if (!services.route(kind, path, kind, QString())) whole = false; }); };
    Layout l;
    step([&] { l = readLayout(); });
    // Read once, so that the file name, the year added to a receipt number and the printed time
    // agree even when printing runs past midnight.
    const QDateTime now = platform::now();
    // The kind is compared with the system's keywords, ignoring case. Whatever is neither invoice
    // nor receipt takes the number and file name of a pre-bill.
    const bool invoice = kind.compare(parolaChiave(QStringLiteral("Fattura")), Qt::CaseInsensitive) == 0;
    const bool receipt = !invoice && kind.compare(parolaChiave(QStringLiteral("Ricevuta")), Qt::CaseInsensitive) == 0;
    QString number, prefix;
    if (invoice) {
        number = w.TxtNumFattura;
        prefix = QStringLiteral("Fat");
    } else if (receipt) {
        // The bill holds the receipt's number as saved, with its year; a bare counter takes the year here.
        number = w.TxtNumRicevuta.contains(QLatin1Char('-')) ? w.TxtNumRicevuta
                                                             : w.TxtNumRicevuta + QLatin1Char('-') + regionalShortDate(now.date()).right(2);
        prefix = QStringLiteral("Ric");
    } else {
        number = w.TxtProgPreconto;
        prefix = QStringLiteral("Preconto");
    }
    // A receipt 57 whose year ends in 24, printed on 5 March 2024 at 14:30, gives
    // Ric00057-24_05_03_2024_14_30.txt.
    QString path = station().PathFattureRicevute + QLatin1Char('\\') + prefix + hotelDocumentFileNumber(number) +
                   now.toString(QStringLiteral("_dd_MM_yyyy_HH_mm")) + QStringLiteral(".txt");
    printfile::PrintFileWriter out;
    auto line = [&out](const QString& text) { out.raw(text); };
    auto blanks = [&line](int n) {
        for (int i = 0; i < n; ++i) line(QStringLiteral(" "));
    };

    step([&] {
        if (l.letterhead) {
            const CompanyData& c = companyData();
            line(QStringLiteral("|L|B ") + c.RagioneSociale);
            line(QStringLiteral("|L ") + (c.Indirizzo + QLatin1Char('-') + c.Città).left(42));
            line(QStringLiteral("|L|N ") + Traduci(QStringLiteral("P.IVA:")) + c.PartitaIVA);
            line(c.fax.trimmed().isEmpty() ? QStringLiteral("|L Tel.: ") + c.Telefono
                                           : QStringLiteral("|L Tel.: ") + c.Telefono + QStringLiteral(" - Fax: ") + c.fax);
            // The letterhead has taken four lines of the header space, so 14 leaves 10 blanks and
            // what follows starts at the same height with or without it.
            blanks(l.header > 4 ? l.header - 4 : 0);
        } else {
            blanks(l.header);
        }
        blanks(l.beforeCustomer);
    });

    // The customer of the bill, else the first guest of the bill's own booking.
    int customer = 0;
    step([&] {
        // The result is a position in ClientiRam, with 0 for not found. The booking's first guest
        // is then tried, loaded into a local list so that the window's own list is not touched.
        customer = CercaCodClienteRam(w.TxtCodCliente.trimmed().toInt());
        if (customer == 0) {
            ListModel guests;
            CaricaOccupantiStanza(w.txtNumPrenotazione.trimmed().toInt(), guests, false);
            if (guests.count() > 0) customer = CercaCodClienteRam(guests.item(1).cell(occupant::Customer).toInt());
        }
    });
    // With no customer found an empty record is used, so the invoice still prints its customer
    // lines, just without names.
    const RecordClienteRam client = customer > 0 ? ClientiRam()[customer] : RecordClienteRam();

    if (l.customerOnTop) {
        step([&] {
            if (invoice) {
                blanks(2);
                line(QStringLiteral("|R|B ") + client.Ragione_Sociale.left(40));
                QString ids = QStringLiteral("|R|N ");
                if (!client.P_IVA.isEmpty()) ids += Traduci(QStringLiteral("PI:")) + client.P_IVA;
                if (!client.Cod_Fisc.isEmpty()) ids += QLatin1Char(' ') + Traduci(QStringLiteral("CF:")) + client.Cod_Fisc;
                // Printed even when both tax codes are missing, so the address below keeps its
                // line.
                line(ids);
                line(QStringLiteral("|R ") + QString(client.Indirizzo).remove(QLatin1Char(',')).left(40));
                line(QStringLiteral("|R ") + client.Citta.left(40));
            } else if (receipt) {
                // Fills the window's own list and prints one line per guest, so the height of this
                // block varies with the number of occupants.
                CaricaOccupantiStanza(w.txtNumPrenotazione.trimmed().toInt(), w.LstOccupanti, false);
                for (const ListItem& guest : w.LstOccupanti.items()) line(QStringLiteral("|R|B ") + guest.cell(occupant::Name));
            } else {
                // A pre-bill names nobody but leaves the configured number of lines free.
                blanks(l.customerBlank);
            }
            blanks(l.afterCustomer);
        });
    }

    step([&] {
        const bool preBill = kind.toUpper() == Traduci(QStringLiteral("PRECONTO")).toUpper();
        line(preBill ? QStringLiteral("|C ") : QStringLiteral("|C ") + kind + QStringLiteral(" N.") + number);
        const QString when = regionalShortDate(now.date()) + QStringLiteral("  ") + now.time().toString(QStringLiteral("HH:mm:ss"));
        // With the setting missing the date is indented by 4 spaces beyond the margin, with VERO
        // by 8; with any other value the line is left out.
        if (l.stampaOra == QLatin1String("?")) line(QStringLiteral("|L|N") + spaces(l.margin) + spaces(4) + when);
        else if (l.stampaOra.toUpper() == QLatin1String("VERO")) line(QStringLiteral("|L|N") + spaces(l.margin) + spaces(8) + when);
        line(QStringLiteral("|C|N__________________"));
    });

    const int count = w.lstConto.count();
    int onForm = 0;
    for (int i = 1; i <= count; ++i) {
        // Each row is a step of its own, so a row that fails is missing from the paper while the
        // rest still print. It counts towards the form's length all the same.
        step([&] {
            ListItem& row = w.lstConto.item(i);
            // A charge of no quantity prints, and is billed, as one.
            SaleLine charge = saleLineOf(row);
            // The quantity is stored back in the row as well as in its visible cell, so what the
            // window bills matches the paper. The list is told of the change once, after the loop.
            if (!charge.quantity) {
                charge.quantity = Quantity::fromDouble(1);
                setSaleLineOf(row, charge);
                row.setCell(3, QStringLiteral("1"));
            }
            QString text = regionalNumberText(charge.quantity->toDouble()) + QLatin1Char(' ') + row.cell(2);
            const QString amount = QString(row.cell(5)).replace(QLatin1Char(','), QLatin1Char('\''));
            // The amount is kept whole and the description gives way. At width 41, a text of 30
            // and an amount of 12 characters are one too many, so the text is cut to 29 and no
            // space is left between them.
            if (l.width - text.size() - amount.size() <= 0) text = text.left(std::max<qsizetype>(0, l.width - amount.size()));
            line(QStringLiteral("|L|N") + text + spaces(static_cast<int>(l.width - text.size() - amount.size())) + amount);
        });
        // The count includes the row just handled and must exceed the limit, so with 24 rows the
        // form changes after the 25th.
        if (++onForm > l.rows) {
            onForm = 0;
            step([&] {
                line(QStringLiteral("|C Segue   "));
                line(QStringLiteral("|N "));
                line(QStringLiteral("."));
                // Saved and routed before the message appears, so the first form is already on its
                // way when the user is asked for new paper.
                out.save(path);
            });
            route(path);
            NewMsgBox(QStringLiteral("PER PROSEGUIRE - INSERIRE UN NUOVO MODULO FISCALE E PREMERE OK"), 64,
                      QStringLiteral("Stampa Fattura/Ricevuta"));
            // Removes ".txt" before adding the suffix, so each further form has its own file: the
            // second ends in Bis.txt, the third in BisBis.txt.
            path.chop(4);
            path += QStringLiteral("Bis.txt");
            // A fresh writer starts the next form empty; otherwise the rows already printed would
            // be saved and printed again. Header and customer are not repeated on it.
            out = printfile::PrintFileWriter();
        }
    }
    w.lstConto.changed();

    step([&] {
        line(QStringLiteral("|C|N__________________"));
        // The discount line appears only when the field holds a number, so an empty field prints
        // nothing.
        if (isRegionalNumber(w.txtImportoSconto))
            line(QStringLiteral("|C|N") + parolaChiave(QStringLiteral("Sconto")) + QStringLiteral(": ") + w.txtImportoSconto);
        line(QStringLiteral("|N "));
        // An Italian site gets a blank line where others get the total in Euro and Dollar, so the
        // form has the same length in both cases.
        if (siteItalian()) {
            line(QStringLiteral("|N "));
        } else {
            auto shown = [](platform::Currency v) { return amountText(v, false).replace(QLatin1Char(','), QLatin1Char('\'')); };
            line(QStringLiteral("|S|L Euro: ") + shown(CalcolaValuta(w.toPay, houseCurrency(), QStringLiteral("Euro"))) +
                 QStringLiteral("  Dollar: ") + shown(CalcolaValuta(w.toPay, houseCurrency(), QStringLiteral("Dollar"))));
        }
        line(QStringLiteral("|N "));
        const QString label = parolaChiave(QStringLiteral("Totale")) + QStringLiteral(": ");
        const QString amount = amountText(w.toPay, true).replace(QLatin1Char(','), QLatin1Char('\''));
        // Filled up to the same width as the rows: a label of 8 and an amount of 6 characters
        // leave 27 spaces at width 41.
        line(QStringLiteral("|C|B") + label + spaces(static_cast<int>(l.width - label.size() - amount.size())) + amount);
        line(QStringLiteral("."));
        out.save(path);
    });
    // Sends the last form, which is the only one when the bill was not split. It is tried even if
    // an earlier step failed, and the result then stays false.
    route(path);
    return whole;
}
