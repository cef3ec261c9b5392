/*
 * Turns a bill into the sheets of an invoice or receipt, has the document recorded and passes the
 * sheets to the print queue. StampaRicFat first fills the shared bill print array, then lets
 * DocumentLayout build the sheets with empty title lines, because the total must exist before the
 * document can be recorded and the number comes only from recording. While the document is being
 * recorded the sheets are stored as pending rows, each removed once its sheet has been handed
 * over. printPendingDocuments works through rows that a stop left behind, and the shared hand-over
 * key keeps such a sheet from being queued twice. Results reach the caller through
 * documentSession().
 */
#include "restaurant/bill/documentprint.h"
#include "restaurant/base/takeawayroom.h"

#include "core/base/saleline.h"
#include "core/base/errorlog.h"
#include "core/base/moneyratio.h"
#include "core/base/filefolders.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/dialogs/msgbox.h"
#include "core/data/databaseset.h"
#include "core/settings/companydata.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"
#include "printing/printfile.h"
#include "printing/printrouter.h"
#include "restaurant/bill/billroutines.h"
#include "restaurant/prebill/billvectors.h"
#include "restaurant/bill/documentrecords.h"
#include "restaurant/bill/documentsession.h"
#include "restaurant/bill/tableclose.h"
#include "restaurant/kitchen/kitchentexts.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/tableplan/tablejoin.h"

#include <QFile>
#include <QSqlQuery>
#include <QFileInfo>
#include <cmath>

namespace {

const QString kObject = QStringLiteral("frmPrincipale");
const QString kProcedure = QStringLiteral("StampaRicFat");
const QString kBlank = QStringLiteral(" ");
// Compared exactly, accent and case included, with the first bill row and with the draft's
// sceltaEccezione; it is also the default for the phrase printed in place of the dishes.
const QString kFixedMenu = QString::fromUtf8("Menù Fisso");
// Suffixes for the sheets after the first, used by sheetCounter. J, K, W, X and Y are not among
// them.
const QStringList kSheetLetters = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "L", "M",
                                   "N", "O", "P", "Q", "R", "S", "T", "U", "V", "Z"};

// Held inside a function so that it is built on first use: setDefaultVatEntries may then be called
// from another file's static initialisation, whatever the order.
std::function<std::pair<int, QString>(int)>& installedVat() {
    static std::function<std::pair<int, QString>(int)> f;
    return f;
}

// An installed VAT lookup wins. Without one, index 0 gives aliquotaIva and every other index
// aliquotaIva2, read from the settings at the moment of the call, so a changed rate is seen
// without a reset.
DocumentPrintServices defaultServices() {
    DocumentPrintServices s;
    if (installedVat()) {
        s.vatEntry = installedVat();
        return s;
    }
    s.vatEntry = [](int index) {
        const RestaurantSettings& r = restaurantSettings();
        return std::pair<int, QString>(index == 0 ? r.aliquotaIva : r.aliquotaIva2, QStringLiteral("IVA"));
    };
    return s;
}
// Initialising this constant is what registers the reset; its value carries no information.
const bool registered = registerStateReset([] { resetDocumentPrintServices(); });

QString stationStFisc() { return settings::filePath(settings::File::StationStFisc); }
QString siteStFisc() { return settings::filePath(settings::File::RootStFisc); }
QString siteSetUp() { return settings::filePath(settings::File::RootSetUp); }

// Case does not matter, but the word does: "vero" counts as true, while "1", "true" or an empty
// text count as false.
bool isTrue(const QString& v) { return v.toUpper() == QLatin1String("VERO"); }

// A numeric layout key; missing, empty or 0 takes the default, stored back.
int layoutNumber(const QString& key, int fallback) {
    // A site cannot ask for zero with "0", since the default replaces it in the file. A negative
    // number does pass through: blanks() then writes nothing, and readLayout guards the margin and
    // the body rows itself.
    const int v = static_cast<int>(leadingNumber(LeggiIni(stationStFisc(), "ST", key, QString())));
    if (v != 0) return v;
    ScriviIni(stationStFisc(), "ST", key, QString::number(fallback));
    return fallback;
}

// A text key whose default is stored back only when the key is missing.
QString textKeyStoredWhenMissing(const QString& key, const QString& fallback) {
    // The control character stands for "no such key", so a key that is present but empty can be
    // told apart and is returned empty, without its default being written.
    const QString v = LeggiIni(stationStFisc(), "ST", key, QStringLiteral("\x01"));
    if (v != QLatin1String("\x01")) return v;
    ScriviIni(stationStFisc(), "ST", key, fallback);
    return fallback;
}

// H is the height of the heading in lines, C the blank lines left where no customer block is
// printed, B the bill rows per sheet, W the width that pad() fills and M the left margin as
// ready-made spaces. The initial values match the defaults readLayout asks for.
struct Layout {
    int H = 14, C = 6, B = 24, W = 38, headerGap = 1, topGap = 1;
    QString M;
    bool customerTop = false, registerLines = false, printWaiter = false, printCovers = true;
    QString dateMode;  // "VERO": date and time, "FALSO": date, other: none
    QString tip, regCity, regNumber, capital, discountLabel, fixedMenuPhrase;
};

// Fields are assigned one by one into l, so if the step breaks off, those already read are kept
// and the rest stay at the struct's initial values.
Layout readLayout() {
    Layout l;
    runStep(kObject, kProcedure, [&] {
        l.H = layoutNumber("SpaziIntestazione", 14);
        l.M = QString(std::max(0, layoutNumber("MargineSinistro", 1)), u' ');
        l.headerGap = layoutNumber("SpaziIntestazioneDatiClientiSLIP", 1);
        l.C = layoutNumber("SpaziDatiClientiSLIP", 6);
        l.topGap = layoutNumber("SpaziTraDatiCECorpoSLIP", 1);
        l.B = layoutNumber("SpaziCorpoRicFatSLIP", 24);
        // The floor of 5 has to come before the 4 rows taken off below for the register lines: a
        // setting of 3 becomes 5 and then 1, never 0 or less, which the sheet break in run() could
        // not work with. The usual 24 becomes 20.
        if (l.B <= 4) l.B = 5;
        l.customerTop = isTrue(textKeyStoredWhenMissing("PosizioneDatiClientiSLIP-InAlto", "Falso"));
        l.tip = LeggiIni(stationStFisc(), "ST", "FraseMancia", QString());
        l.W = static_cast<int>(leadingNumber(textKeyStoredWhenMissing("SpaziCentraturaSlip", "38")));
        l.fixedMenuPhrase = LeggiIni(stationStFisc(), "ST", "FraseEccezioneRicFat", kFixedMenu);
        l.registerLines = isTrue(LeggiIni(stationStFisc(), "IscrizioneRI", "AttivaPerStampa", "Falso"));
        l.regCity = LeggiIni(stationStFisc(), "IscrizioneRI", "Citta", "?");
        l.regNumber = LeggiIni(stationStFisc(), "IscrizioneRI", "Num", "?");
        l.capital = LeggiIni(stationStFisc(), "IscrizioneRI", "CapitaleSociale", "?");
        // Makes room for the register lines of startSheet, which take three or four lines on every
        // sheet.
        if (l.registerLines) l.B -= 4;
        l.discountLabel = LeggiIni(stationStFisc(), "Personalizzazioni", "DizioneSconto", "Sconto");
        // A missing key already gives "Sconto"; this covers a key that is present but empty, which
        // takes the station's keyword.
        if (l.discountLabel.isEmpty()) l.discountLabel = parolaChiave(QStringLiteral("Sconto"));
        l.printWaiter = isTrue(LeggiIni(siteStFisc(), "Personalizzazioni", "StampaCameriere", "Falso"));
        l.printCovers = isTrue(LeggiIni(stationStFisc(), "DatiStampa", "StampaCoperti", "Vero"));
        l.dateMode = LeggiIni(stationStFisc(), "DatiStampa", "StampaOra", "Vero").toUpper();
    });
    return l;
}

using platform::Currency;

QString money(Currency x) { return FiltraCharPrint(amountText(x, false)); }
QString money1(Currency x) { return FiltraCharPrint(amountText(x, true)); }
QString euro(Currency x) { return amountText(x, false); }
QString dot(QString t) { return t.replace(u',', u'.'); }
constexpr int kNameColumn = 21;  // characters of a dish name beside its amount

// One sheet as written: the print file and its archive copy differ only where the layout says so.
struct Sheet {
    // Both lists grow in step through both(), so titleLine is a valid index into either. The one
    // line that differs is the net total of a discounted receipt, and it too is added once to
    // each.
    QStringList print, archive;
    int titleLine = -1;
    // Set only by the end of run(). The last sheet is the one copied to the year folder, and it is
    // queued with a different word and job name from the others.
    bool last = false;
};

// The document laid out: the sheets (their title lines still without the number), the total and
// the service amount as its line prints it (cut to the cent).
struct Layouted {
    std::vector<Sheet> sheets;
    Currency total;
    Currency service;
};

// Keeps references to the draft and the layout, so both must outlive the object. The sheets pile
// up in out_, so an object serves for one run() only.
class DocumentLayout {
public:
    DocumentLayout(const DocumentDraft& d, const Layout& l, const QString& table, const QDateTime& when)
        : d_(d), l_(l), table_(table), when_(when) {}

    // Reads the shared bill print array, which must have been filled for this same draft
    // beforehand. The array is counted from 1, hence the loop bounds and the index 1 for the first
    // row.
    Layouted run() {
        const BillPrintArray& a = billPrintArray();
        const int rows = a.lineCount();
        // Two ways to a fixed menu. When the bill's first row is the fixed menu, its price alone
        // is the total. When only the document asks for it, the rows are still summed: 2 at 10.00
        // and 1 at 5.00 print as one phrase with a total of 25.00.
        const bool fixedBill = rows >= 1 && a.VetContoDescrizione[1] == kFixedMenu;
        const bool fixedDoc = d_.sceltaEccezione == kFixedMenu;
        Currency T;
        QString serviceLine;
        bool fixedPrinted = false;
        int sheetIndex = 0;
        startSheet();
        for (int r = 1; r <= rows; ++r) {
            const double q = a.VetContoQuantita[r];
            const Currency p = a.VetContoPrezzo[r];
            QString L, A;
            if (!fixedBill) {
                // One line of the fiscal form per row: the sheet ends after B rows.
                L = regionalNumberText(q) + QStringLiteral("  ") + a.VetContoDescrizione[r].left(kNameColumn);
                A = money(p * q);
            }
            bool service = false;
            // The service row is recognised by its text, after the name has been cut to 21
            // characters, in any case. Its line is rebuilt without the quantity and kept aside,
            // because an invoice prints it in the totals.
            if (L.toUpper().contains(QLatin1String("SERVIZIO"))) {
                service = true;
                L = pad(QStringLiteral("Servizio "), A);
                serviceLine = L;
                out_.service = cutToCents(p * q);
            } else {
                L = FiltraCharPrint(pad(L, A));
            }
            // A row picked out here is neither printed nor added to the total.
            if (CheckMsgSegue(L, 1)) continue;
            // Assigned, not added, so the price of the fixed menu is counted once however many
            // rows follow.
            if (fixedBill) T = a.VetContoPrezzo[1];
            else T += p * q;
            if (fixedBill || fixedDoc) {
                if (!fixedPrinted) {
                    if (d_.isInvoice())
                        both("|L" + l_.M + QString::fromUtf8("N° ") + d_.qtaMenuFisso + "  " + l_.fixedMenuPhrase + " **** ");
                    else
                        both("|L" + l_.M + QString::fromUtf8("N° ") + d_.qtaMenuFisso + " **** " + l_.fixedMenuPhrase + " **** ");
                    // From here on the remaining rows only feed the total: no more lines are
                    // printed and no further sheet is begun.
                    fixedPrinted = true;
                }
            } else if (!d_.isInvoice() || !service) {
                // Receipts print the service among the dishes. On an invoice it is held back here
                // and printed by invoiceTotals, so it does not appear twice.
                both("|L" + l_.M + L);
            }
            if (fixedPrinted || r == rows) continue;
            // Counts bill rows, not printed lines. With B at 24, a bill of 25 rows breaks after
            // row 24, while one of exactly 24 stays on a single sheet because the last row has
            // already left the loop body above. The test is >= and not ==, since a row skipped by
            // CheckMsgSegue may be the very one on the limit.
            if (r >= (sheetIndex + 1) * l_.B) {
                both(QStringLiteral("|C Segue   "));
                both(QStringLiteral("|N "));
                both(QStringLiteral("."));
                ++sheetIndex;
                startSheet();
            }
        }
        if (d_.isInvoice()) invoiceTotals(T, serviceLine);
        else receiptTotals(T);
        // End of the document.
        both(QStringLiteral("|N "));
        if (!l_.tip.isEmpty()) plain(l_.M + l_.tip + QStringLiteral(" _______"));
        // At the bottom the customer appears on the last sheet only; at the top startSheet repeats
        // the block on each sheet.
        if (!l_.customerTop) bottomCustomer();
        both(kBlank);
        both(QStringLiteral("."));
        out_.sheets.back().last = true;
        // Taken after the totals routines have changed T through their reference: it includes the
        // extra, has the discount taken off where one applies, and is 0 for "OMAGGIO".
        out_.total = T;
        return out_;
    }

private:
    // Puts the text at the left and the amount at the right of a column W wide: with W at 38, a
    // text of 10 characters and an amount of 5 get 23 blanks between them. If the two are longer
    // than W, the error is traced and the text is returned alone.
    QString pad(const QString& t, const QString& a) const {
        const int blanks = l_.W - static_cast<int>(t.size()) - static_cast<int>(a.size());
        if (blanks < 0) {
            TracciaErrore(AppError(5, QStringLiteral("Invalid procedure call: the amount does not fit in the column")), kObject,
                          kProcedure);
            return t;
        }
        return t + QString(blanks, u' ') + a;
    }
    Sheet& sheet() { return out_.sheets.back(); }
    void both(const QString& line) {
        sheet().print << line;
        sheet().archive << line;
    }
    // A line without codes, whatever the text starts with.
    void plain(const QString& text) {
        printfile::PrintFileWriter w;
        w.line(0, text);
        both(w.lines().first());
    }
    void blanks(int n) {
        for (int i = 0; i < n; ++i) both(kBlank);
    }

    // Opens a new sheet with the whole heading, so a continuation sheet carries the same company,
    // table and date lines as the first.
    void startSheet() {
        out_.sheets.emplace_back();
        const CompanyData& c = companyData();
        const bool invoiceHeader = isTrue(LeggiIni(siteSetUp(), "IntestazioneFattura", "StampaIntestazioneFattura", "Falso"));
        const bool receiptHeader = isTrue(LeggiIni(siteSetUp(), "IntestazioneRicevuta", "StampaIntestazioneRicevuta", "Falso"));
        // Either switch turns the heading on for both kinds of document. The invoice section is
        // read only for an invoice whose own switch is on; an invoice with just the receipt switch
        // on takes its lines from the receipt section.
        if (invoiceHeader || receiptHeader) {
            const QString section = d_.isInvoice() && invoiceHeader ? QStringLiteral("IntestazioneFattura") : QStringLiteral("IntestazioneRicevuta");
            // Company data stand in for whichever of the keys Rigo1 to Rigo4 is missing; rigo()
            // counts from 0 and the keys from 1.
            const QString defaults[4] = {c.RagioneSociale, c.Indirizzo.left(42) + "-" + c.Città, c.Telefono, c.PartitaIVA};
            const auto rigo = [&](int k) { return LeggiIni(siteSetUp(), section, "Rigo" + QString::number(k + 1), defaults[k]); };
            both("|C|B " + rigo(0));
            both("|C " + rigo(1).left(42));
            both("|C|N " + rigo(2));
            both("|C " + rigo(3));
            // The four heading lines come out of H, so the text below starts at the same height
            // with or without them: H at 14 leaves 10 blanks.
            if (l_.H > 4) blanks(l_.H - 4);
        } else {
            blanks(l_.H);
        }
        blanks(l_.headerGap);
        if (l_.customerTop) {
            topCustomer();
            blanks(l_.topGap);
        }
        if (l_.registerLines) {
            const QString a = "Iscritto R.I. di " + l_.regCity + " N." + l_.regNumber;
            // The fixed words take 20 characters, so city and number share one line while they are
            // at most 19 characters together; longer ones go on two lines.
            if (a.size() < 40) {
                both("|L" + l_.M + a);
            } else {
                both("|L" + l_.M + "Iscritto R.I. di " + l_.regCity);
                both("|L" + l_.M + "N." + l_.regNumber);
            }
            both("|L" + l_.M + "Capitale Sociale Euro " + dot(l_.capital));
            both(kBlank);
        }
        // Remembers where the title belongs before the empty placeholder is added. StampaRicFat
        // fills that line once the document has its number.
        sheet().titleLine = static_cast<int>(sheet().print.size());
        both(QString());  // the title, once the number is known
        if (l_.printWaiter) both("|C " + Traduci(QStringLiteral("Cam.")) + " " + d_.cameriere);
        QString name;
        // Any value but "FALSO", an empty one included, takes the name from the member whose code
        // is in the order window instead of from the draft.
        if (restaurantSettings().gestioneTavoloSoci.toUpper() != QLatin1String("FALSO")) {
            runStep(kObject, kProcedure, [&] {
                OrderWindowRole* w = orderNeighbours().orderWindow ? orderNeighbours().orderWindow() : nullptr;
                name = "|C Sig." + (w ? TrovaSocio(w->text(QStringLiteral("TxtCodCliente"))) : QString()).left(36);
            });
            // Reached when the lookup broke off before giving a name; the line is printed all the
            // same, so the sheet keeps its height.
            if (name.isEmpty()) name = QStringLiteral("|C Sig.");
        } else {
            name = d_.nominativo.isEmpty() ? kBlank : "|C Sig." + d_.nominativo.left(36);
        }
        both(name);
        QString tableLine = "|C|B " + Traduci(QStringLiteral("Tav.")) + " " + table_;
        if (l_.printCovers) tableLine += " " + Traduci(QStringLiteral("Cop.")) + " " + QString::number(d_.coperti);
        both(tableLine);
        const QString date = when_.date().toString(QStringLiteral("dd/MM/yyyy"));
        if (l_.dateMode == QLatin1String("VERO"))
            both("|L|N" + l_.M + "     " + date + "  " + when_.time().toString(QStringLiteral("hh:mm")));
        else if (l_.dateMode == QLatin1String("FALSO"))
            both("|L|N" + l_.M + "     " + date);
        both(QStringLiteral("|C|N__________________"));
    }

    // Needs an invoice, a visible customer window and a VAT number. Without any one of them the
    // customer's place is left blank.
    bool customerBlock() const { return d_.isInvoice() && d_.finestraVisibile && !d_.cliente.partitaIva.isEmpty(); }
    // Commas go before the cut, so they do not use up any of the 40 characters.
    QString address() const { return QString(d_.cliente.indirizzo).remove(u',').left(40); }

    // The block takes two blanks and four lines, six in all, as many as the default of C, so with
    // that default the sheet's body does not move when there is no customer.
    void topCustomer() {
        if (customerBlock()) {
            blanks(2);
            both("|R|B " + d_.cliente.nome.left(40));
            both("|R|N " + Traduci(QStringLiteral("PI:")) + d_.cliente.partitaIva + Traduci(QStringLiteral(" CF:")) + d_.cliente.codiceFiscale);
            both("|R " + address());
            both("|R " + d_.cliente.citta.left(40));
            return;
        }
        // A take-away receipt has the customer's name in this place, followed by the same C
        // blanks.
        if (!d_.isInvoice() && isTakeAwayRoom(d_.sala))
            plain(orderTaking().NomeAsporto);
        blanks(l_.C);
    }

    void bottomCustomer() {
        if (customerBlock()) {
            blanks(2);
            both("|C " + d_.cliente.nome.left(40));
            both("|C PI:" + d_.cliente.partitaIva + " CF:" + d_.cliente.codiceFiscale);
            both("|C " + address());
            both("|C " + d_.cliente.citta.left(40));
            return;
        }
        blanks(l_.C);
    }

    // A bill split in parts shares the extra equally: 10.00 over 4 parts puts 2.50 on each. A
    // missing, zero or negative extra counts as none.
    Currency extraCharge(std::optional<Currency> extra) const {
        if (!extra || *extra <= Currency()) return {};
        Currency e = *extra;
        if (d_.numeroParti >= 2) e = e / d_.numeroParti;
        return e;
    }

    // The discount comes off and the extra goes on in one step: 50.00 with a discount of 5.00 and
    // an extra of 2.50 gives 47.50. The taxable base and the VAT are printed as the draft holds
    // them and are not worked out again from T.
    void invoiceTotals(Currency& T, const QString& serviceLine) {
        if (!serviceLine.isEmpty()) both("|B|R" + l_.M + serviceLine.leftJustified(l_.W));
        blanks(2);
        both(QStringLiteral("|C__________________"));
        const bool discountNumeric = d_.sconto.has_value();
        const Currency D = d_.sconto.value_or(Currency());
        const Currency E = extraCharge(d_.extra);
        if (E > Currency()) both("|L" + l_.M + pad(QStringLiteral("Extra"), money(E)));
        T = T - D + E;
        // Every amount of the document in the one form of the station (23,50), from its value: the
        // taxable base and the VAT the invoice window computed, in every language.
        both("|L" + l_.M + pad(Traduci(QStringLiteral("IMPONIBILE:")), money(d_.imponibile)));
        both("|L" + l_.M + pad(Traduci(QStringLiteral("IVA")), money(d_.iva)));
        if (discountNumeric && D > Currency()) both("|B|L" + l_.M + pad(l_.discountLabel, money(D)));
        // Comes after the taxable base, VAT and discount lines, so a complimentary invoice still
        // shows those figures above a total of 0.
        if (d_.eccezione.toUpper() == QLatin1String("OMAGGIO")) T = Currency();
        both("|B|L" + l_.M + Traduci(QStringLiteral("TOTALE Euro")) + ": " + money1(T));
    }

    // The extra is added before the first total is printed, the discount after it: 40.00 with an
    // extra of 2.00 and a discount of 5.00 prints 42.00, then 5.00, then 37.00, and 37.00 is what
    // T holds on return.
    void receiptTotals(Currency& T) {
        both(QStringLiteral("|C|N__________________"));
        const Currency E = extraCharge(d_.extra);
        if (E > Currency()) {
            both("|L" + l_.M + pad(QStringLiteral("Extra"), euro(E)));
            T += E;
        }
        std::optional<Currency> discount = d_.sconto;
        if (d_.eccezione.toUpper() == QLatin1String("OMAGGIO")) {
            // Without this the discount would be taken from a total of 0 and make it negative.
            discount.reset();
            T = Currency();
        }
        both("|L|N" + l_.M + pad(Traduci(QStringLiteral("TOTALE Euro:")), money(T)));
        both(kBlank);
        if (discount) {
            // In a split bill only the first part shows the discount and takes it off. Later parts
            // print three blanks in place of its three lines, which keeps the receipts the same
            // height. A part number that is empty counts as 0 and so as the first.
            if (leadingNumber(d_.numeroParte) > 1) {
                blanks(3);
            } else {
                const Currency D = *discount;
                both("|L|N" + l_.M + pad(Traduci(l_.discountLabel), money(D)));
                both(kBlank);
                const QString net = pad(Traduci(QStringLiteral("TOTALE Euro:")), money(T - D));
                sheet().print << "|B|L" + l_.M + net;
                // The archive copy carries this line without the left margin.
                sheet().archive << "|B|L" + net;
                T -= D;
            }
            if (!d_.saldata) both("|B|L" + l_.M + "Corrispettivo (TOTALE) non Pagato");
        } else {
            if (!d_.saldata) both("|B|L" + l_.M + "Corrispettivo (TOTALE) NON Pagato");
            blanks(3);
        }
    }

    const DocumentDraft& d_;
    const Layout& l_;
    QString table_;
    QDateTime when_;
    Layouted out_;
};

// The bill print array from the rows of lstRicevuta.
void fillPrintArray(const DocumentDraft& d) {
    // PreparaVettorePerStampa works on a list, so the draft's rows are put into one first, each
    // with its sale line attached, because quantity and price are taken from figures and not from
    // text.
    ListModel list;
    list.Name = QStringLiteral("lstRicevuta");
    for (const DocumentRow& r : d.righe) {
        ListItem& item = list.add(r.descrizione);
        setSaleLineOf(item, r.figures);
    }
    PreparaVettorePerStampa(list, 0, QString(), 0);
}

// Stays a single space when no lookup is installed or the lookup breaks off.
QString paymentName(qint16 code) {
    QString name = kBlank;
    runStep(kObject, kProcedure, [&] {
        if (orderNeighbours().CercaNumFormaPagamento) name = orderNeighbours().CercaNumFormaPagamento(code);
    });
    return name;
}

// With multiple table selection set to "FALSO" one table's name is looked up; any other setting
// converts the whole selection. Where the matching lookup is not installed, the draft's own table
// text is used.
QString tableText(const DocumentDraft& d) {
    QString t = d.tavolo;
    runStep(kObject, kProcedure, [&] {
        OrderNeighbours& n = orderNeighbours();
        if (restaurantSettings().selezioneMultiTavolo.toUpper() == QLatin1String("FALSO")) {
            if (n.TrovaNomeTavolo) t = n.TrovaNomeTavolo(d.tavolo, d.sala);
        } else if (n.ConversioneTavoli) {
            t = n.ConversioneTavoli(d.tavolo, d.sala);
        }
    });
    return t;
}

QString archiveFolder() { return station().databaseRoot + QStringLiteral("\\Fatture-Ricevute"); }
QString yearFolder(const QDate& day) { return archiveFolder() + QStringLiteral("\\Storico") + QString::number(day.year()); }

// Sheet k's counter text: N padded to five digits on the first sheet, N and its letters after.
QString sheetCounter(const QString& n, int k, bool padded) {
    // Letters pile up from sheet to sheet: number 123 gives "00123" padded or "123" plain for the
    // first, then "123A" and "123AB". Only the first sheet is ever padded, and no letters are
    // added beyond the 21 of the list.
    if (k == 0) return padded ? n.rightJustified(5, u'0') : n;
    QString s = n;
    for (int i = 0; i < std::min(k, static_cast<int>(kSheetLetters.size())); ++i) s += kSheetLetters[i];
    return s;
}

// Table names are free text, so the middle part goes through safeFileComponent; the leading
// backslash and the extension stay outside it because they belong to the path.
QString archiveName(bool invoice, const QString& counter, const QString& table, const QDateTime& when) {
    return (invoice ? QStringLiteral("\\Fat") : QStringLiteral("\\Ric")) +
           safeFileComponent(counter + "_Tav" + table + "_" + when.toString(QStringLiteral("dd_MM_yyyy_hh_mm"))) +
           QStringLiteral(".txt");
}

// The lines already carry their print codes, hence raw().
void saveLines(const QString& path, const QStringList& lines) {
    printfile::PrintFileWriter w;
    for (const QString& l : lines) w.raw(l);
    w.save(path);
}

// Runs in the caller's unit, so the row is stored together with the document or not at all. The
// line separator must stay the one printPendingDocuments splits on.
qint64 keepPendingSheet(platform::UnitOfWork& uow, const QString& kind, const QString& number, const QString& file, bool last,
                        const QStringList& lines) {
    return uow.insert(QStringLiteral("INSERT INTO PendingDocumentPrints (Documento, Numero, FileStampa, Ultimo, Righe) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {kind, number, file, last, lines.join(QStringLiteral("\r\n"))});
}

void dropPendingSheet(qint64 id) {
    runStep(kObject, kProcedure, [&] {
        platform::UnitOfWork uow(dbContabilita);
        uow.exec(QStringLiteral("DELETE FROM PendingDocumentPrints WHERE ID = ?"), {id});
        uow.commit();
    });
}

// The key of a sheet's hand-over to the print queue: the same for the first try and for the
// master's retry after a stop, so the queue takes the sheet once.
QString sheetKey(const QString& kind, const QString& number, const QString& file) {
    // The file name tells the sheets of one document apart, since kind and number are the same for
    // all of them.
    return QStringLiteral("Documento|") + kind + QLatin1Char('|') + number + QLatin1Char('|') + file;
}

// Hands a sheet over under its key, then removes its pending row and, after it, the key. The
// router takes the kind in the station's words; a row kept by an older build holds those words.
bool handOverSheet(qint64 pendingId, const QString& kind, const QString& number, QString file, bool last) {
    // Built from the stored kind and not from the station's word, so a change of wording between
    // the first try and the retry cannot alter the key.
    const QString key = sheetKey(kind, number, file);
    const QString word = parolaChiave(kind).isEmpty() ? kind : parolaChiave(kind);
    bool ok = false;
    {
        // The inner block ends the guard's life before the pending row and the key are removed.
        PrintHandOver handOver(key);
        ok = last ? INVIA_FILE_IN_STAMPA(word.toUpper(), file, QStringLiteral("STAMPA_RIC_FAT"), QString())
                  : INVIA_FILE_IN_STAMPA(word, file, QString(), QString());
    }
    reachTableCloseStage(TableCloseStage::SheetHandedOver);
    // The row goes before the key: after a stop in between, nothing is left to retry. The other
    // way round, the row would be retried with no key to stop a second print. Both are removed
    // even when the queue refused the sheet. An id of 0 means the sheet has no row.
    if (pendingId > 0) {
        dropPendingSheet(pendingId);
        forgetPrintHandOver(key);
    }
    return ok;
}

// QFile::copy does not overwrite, so an existing target is removed first. Failures are thrown, and
// the caller runs this inside a step.
void copyFile(const QString& from, const QString& to) {
    const QString source = platform::localPath(from), target = platform::localPath(to);
    if (QFileInfo::exists(target) && !QFile::remove(target)) throw AppError(ErrNo::PermissionDenied, "Cannot replace " + target);
    if (!QFile::copy(source, target)) throw AppError(ErrNo::PermissionDenied, "Cannot copy to " + target);
}

}  // namespace

DocumentPrintServices& documentPrintServices() {
    static DocumentPrintServices s = defaultServices();
    return s;
}
void resetDocumentPrintServices() { documentPrintServices() = defaultServices(); }

// The lookup is stored before the reset because defaultServices reads it. The reset also replaces
// whatever had been set directly in documentPrintServices().
bool setDefaultVatEntries(std::function<std::pair<int, QString>(int)> vatEntry) {
    installedVat() = std::move(vatEntry);
    resetDocumentPrintServices();
    return true;
}

// Returns whether the document was recorded, not whether it was printed: printing trouble is
// reported in session.StampaFallita with a result of true. The session fields are cleared first so
// that an early return leaves no number or file of the previous document.
bool StampaRicFat(const DocumentDraft& d) {
    DocumentSession& session = documentSession();
    session.DocumentoRegistrato = false;
    session.StampaFallita = false;
    session.NumeroDocumento.clear();
    session.FileStampa.clear();
    session.TavoloDocumento.clear();
    session.ComandaDocumento.clear();
    // Read once, so the printed date, the record and the archive names agree even if the minute
    // changes meanwhile.
    const QDateTime when = platform::now();
    const Layout layout = readLayout();
    DocumentFigures figures;
    figures.paymentName = paymentName(d.tipoPagamento);

    // Records without laying out or printing anything, so there is no service amount and no
    // archive name to supply. Unlike the printed path, the table counts as concluded only if the
    // draft asks for it.
    if (d.soloRegistrazione) {
        figures.service = Currency();
        const RecordedDocument r = RegistraDocumento(d, figures, when, {});
        if (!r.saved) return false;
        if (r.counterRestarted) NewMsgBox(QStringLiteral("Progressivo Ric. azzerato"), 0, QString());
        // The terminal's number was given already: the operator learns the one the books carry.
        if (!r.terminalNumberInUse.isEmpty())
            NewMsgBox(translatePiece(QString::fromUtf8("Numero del terminale già usato: ")) + r.terminalNumberInUse + QStringLiteral(". ") +
                          translatePiece(QStringLiteral("Documento registrato con il numero ")) + r.number,
                      0, QString());
        session.DocumentoRegistrato = true;
        session.NumeroDocumento = r.number;
        session.TavoloDocumento = d.tavolo;
        session.ComandaDocumento = r.order;
        if (d.chiudiTavolo) orderTaking().ContoConcluso = true;
        return true;
    }

    // Must come before the layout, which reads the bill from the shared array.
    runStep(kObject, kProcedure, [&] { fillPrintArray(d); });
    DocumentDraft shown = d;
    shown.tavolo = tableText(d);
    // A complimentary receipt drops the discount typed with its amount: neither is printed or stored.
    if (!d.isInvoice() && d.eccezione.toUpper() == QLatin1String("OMAGGIO")) shown.sconto.reset();
    // Laid out before recording because the record needs the total and the service amount found
    // here. If the layout fails, nothing has been recorded yet.
    Layouted doc;
    try {
        doc = DocumentLayout(shown, layout, shown.tavolo, when).run();
    } catch (...) {
        TracciaErrore(currentError(), kObject, kProcedure);
        return false;
    }
    figures.total = doc.total;
    figures.service = doc.service;
    const bool invoice = d.isInvoice();
    const int sheets = static_cast<int>(doc.sheets.size());
    // Passed as a function because the number is known only inside RegistraDocumento. It names the
    // file after the last sheet, the one kept in the year folder: with three sheets, number 123
    // gives "123AB".
    const auto archiveFor = [&](const QString& n) {
        return yearFolder(when.date()) + archiveName(invoice, sheetCounter(n, sheets - 1, true), shown.tavolo, when);
    };
    // Files and stored rows carry the kind's keyword; only the sheet's title is in the station's words.
    const QString kindKeyword = invoice ? QStringLiteral("Fattura") : QStringLiteral("Ricevuta");
    const auto titleOf = [&](const QString& number) { return "|C " + Traduci(d.kindWord) + " N." + number; };
    // Used both for the pending rows and for the files written below. The two must give the same
    // path, since it is part of the key that recognises a sheet on a retry.
    const auto printFile = [&](const QString& counter, int k) {
        return station().databaseRoot + "\\Stampe\\" + kindKeyword + safeFileComponent(sheetCounter(counter, k, false)) + ".txt";
    };
    // The sheets wait in the record's unit until each is handed to the printer.
    std::vector<qint64> pendingIds;
    // Runs while the document is being recorded and works on a copy of the lines. The ids are
    // added in sheet order, so pendingIds[k] belongs to sheet k.
    const auto keepSheets = [&](platform::UnitOfWork& uow, const RecordedDocument& rec) {
        for (int k = 0; k < sheets; ++k) {
            QStringList lines = doc.sheets[k].print;
            lines[doc.sheets[k].titleLine] = titleOf(rec.number);
            pendingIds.push_back(keepPendingSheet(uow, kindKeyword, rec.number, printFile(rec.counter, k), doc.sheets[k].last, lines));
        }
    };
    const RecordedDocument r = RegistraDocumento(shown, figures, when, archiveFor, keepSheets);
    if (!r.saved) return false;
    // From here on the document is in the books, so whatever goes wrong with paper or files no
    // longer changes the result.
    reachTableCloseStage(TableCloseStage::DocumentRecorded);
    session.DocumentoRegistrato = true;
    session.NumeroDocumento = r.number;
    session.TavoloDocumento = shown.tavolo;
    session.ComandaDocumento = r.order;
    session.EsitoDocumento = 0;
    orderTaking().ContoConcluso = true;
    if (r.counterRestarted) NewMsgBox(QStringLiteral("Progressivo Ric. azzerato"), 0, QString());

    // The sheets: print file, archive copy, the printer; the last one also in the year folder.
    const QString title = titleOf(r.number);
    for (int k = 0; k < sheets; ++k) {
        Sheet& s = doc.sheets[k];
        s.print[s.titleLine] = title;
        s.archive[s.titleLine] = title;
        QString file = printFile(r.counter, k);
        session.FileStampa = file;
        bool ok = runStep(kObject, kProcedure, [&] {
            platform::makeFolders(station().databaseRoot + "\\Stampe");
            platform::makeFolders(yearFolder(when.date()));
            saveLines(file, s.print);
            saveLines(archiveFolder() + archiveName(invoice, sheetCounter(r.counter, k, true), shown.tavolo, when), s.archive);
        });
        if (ok && s.last) ok = runStep(kObject, kProcedure, [&] { copyFile(file, r.archivePath); });
        // 0 stands for a sheet without a stored row, which handOverSheet then leaves alone.
        const qint64 pendingId = k < static_cast<int>(pendingIds.size()) ? pendingIds[k] : 0;
        // A sheet whose files could not be written also loses its pending row: it is reported
        // through StampaFallita and not printed by itself later.
        if (ok) ok = handOverSheet(pendingId, kindKeyword, r.number, file, s.last);
        else if (pendingId > 0) dropPendingSheet(pendingId);
        if (!ok) session.StampaFallita = true;
        // The next sheet is sent only after the message returns, which gives the operator time to
        // insert a new form.
        if (!s.last)
            NewMsgBox(QStringLiteral("PER PROSEGUIRE - INSERIRE UN NUOVO MODULO FISCALE E PREMERE OK"), 64,
                      QStringLiteral("Stampa Fattura/Ricevuta"));
    }
    return true;
}

// Prints the sheets that were recorded but whose pending rows were not removed before a stop. ID
// order keeps the sheets of a document in sequence.
void printPendingDocuments() {
    struct Pending {
        qint64 id;
        QString kind, number, file;
        bool last;
        QStringList lines;
    };
    std::vector<Pending> pending;
    // All rows are read into memory first, so the query is closed before the loop below deletes
    // from the same table. If reading fails, nothing is touched and the rows remain.
    if (!runStep(kObject, kProcedure, [&] {
            for (QSqlQuery q = dbContabilita.query(QStringLiteral(
                     "SELECT ID, Documento, Numero, FileStampa, Ultimo, Righe FROM PendingDocumentPrints ORDER BY ID"));
                 q.next();)
                pending.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                   q.value(4).toBool(), q.value(5).toString().split(QStringLiteral("\r\n"))});
        }))
        return;
    for (const Pending& p : pending) {
        // The print file is written again from the stored lines, title included, because the stop
        // may have come before it was saved.
        bool ok = runStep(kObject, kProcedure, [&] {
            platform::makeFolders(station().databaseRoot + "\\Stampe");
            saveLines(p.file, p.lines);
        });
        // A sheet handed over before a stop is found in the queue and not queued again.
        if (ok) handOverSheet(p.id, p.kind, p.number, p.file, p.last);
        else dropPendingSheet(p.id);
        if (!p.last)
            NewMsgBox(QStringLiteral("PER PROSEGUIRE - INSERIRE UN NUOVO MODULO FISCALE E PREMERE OK"), 64,
                      QStringLiteral("Stampa Fattura/Ricevuta"));
    }
}
