/*
 * Takes the customer account to the till, the kitchen and the printer. For a receipt the card is
 * stored and its new lines booked first, so that the lines hold movements; they are then copied to
 * the till's receipt, and only a closed sale settles the charges behind them and empties the
 * account. The kitchen part turns lines into print slots of a batch. The card printout draws a
 * frame and then the rows, with NumeroErrore as the error flag shared between its steps.
 */
#include "cashdesk/customeraccount/accountreceipt.h"

#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/customeraccount/accountcards.h"
#include "cashdesk/customeraccount/accountcharges.h"
#include "cashdesk/customeraccount/accountlines.h"
#include "cashdesk/customeraccount/cassacliente.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/forms/skinelements.h"
#include "core/settings/companydata.h"
#include "hotel/charges.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "printing/clsprint.h"
#include "restaurant/kitchen/kitchenbatch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

using platform::Currency;
namespace col = accountline;

namespace {

const QString kName = QStringLiteral("CassaCliente");

// Text that is no number, zero and negative ids all come back as 0, which the booking step reads
// as "not stored yet".
qint32 movementOf(const ListItem& line) {
    bool ok = false;
    const qint32 id = line.cell(col::IdMovimento).trimmed().toInt(&ok);
    return ok && id > 0 ? id : 0;
}

qint32 codeOf(const QString& text) { return static_cast<qint32>(leadingNumber(text)); }

// Books the lines the card has not stored yet (and the recalled ones changed since, on their own
// movements), unpaid, and writes their movements into the lines: a line booked once is never
// booked again, and the closed sale settles it.
void bookNewLines(CassaCliente& w, qint32 card) {
    ListModel& lines = w.Lines->model();
    // Holds the positions in the window's list of the lines to book, in the same order as items,
    // so that the movements returned can be written back to the right lines. On a booking station
    // only lines without a movement qualify; elsewhere recalled lines that changed do too.
    std::vector<int> fresh;
    ListModel toBook;
    std::vector<ListItem> items;
    for (int i = 1; i <= lines.count(); ++i)
        if (movementOf(lines.item(i)) == 0 || (!station().bookingPart && storedLineChanged(lines.item(i)))) {
            fresh.push_back(i);
            items.push_back(lines.item(i));
        }
    // Only carried lines: nothing to book (a posting of no lines would stand among the stay's).
    if (fresh.empty()) return;
    toBook.setItems(std::move(items));
    const qint32 customer = codeOf(w.TxtCodCliente);
    std::vector<qint32> movements;
    if (station().bookingPart) {
        const qint32 summary = chargeAccountLines(w, card, customer);
        if (summary > 0) {
            // The charges come back in the order of their ids and are matched to fresh by position
            // alone, so the charge list must hold the same lines in the same order.
            QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT IdMovimentoSkCliente FROM MovimentiClienteHotel WHERE IdStoricoMov = ? "
                                                              "ORDER BY IdMovimentoHotel"),
                                               {summary});
            while (q.next()) movements.push_back(q.value(0).toInt());
        }
    } else {
        registromovcliente(toBook, card, customer, false, &movements);
    }
    for (size_t k = 0; k < fresh.size() && k < movements.size(); ++k)
        lines.item(fresh[k]).setCell(col::IdMovimento, QString::number(movements[k]));
}

}  // namespace

void CmdScontrinoCassa_Click(CassaCliente& w) {
    const QString proc = QStringLiteral("CmdScontrinoCassa_Click");
    // A missing total counts as zero and goes on; only a negative one is refused, before anything
    // is stored.
    const Currency total = w.totalToPay.value_or(Currency());
    if (total < Currency()) {
        NewMsgBox(QStringLiteral("Importo scontrino errato"), 0, QString());
        return;
    }
    const qint32 card = RegistraScheda(w);
    // Zero means no card was stored. Booking and notice are then skipped, but the receipt is still
    // prepared from the lines on the window.
    if (card > 0) {
        w.guard(proc, [&] { bookNewLines(w, card); });
        showAccountNotice(QStringLiteral("La Scheda Cliente è stata Registrata!"));
    }
    w.CaricaConsumi();

    // The cast gives null both when no cash desk is open and when the open one is of another
    // class; either way the registered till form is used.
    PrincipaleCassa* till = dynamic_cast<PrincipaleCassa*>(cashDesk());
    if (!till) till = &form<PrincipaleCassa>();  // loaded, not shown
    w.guard(proc, [&] { till->TxtCodCliente->setText(w.TxtCodCliente); });
    ListModel& receipt = till->receiptList();
    // The till's list is rebuilt from the account, so rows already on it are dropped rather than
    // sold along with these.
    receipt.clear();
    const ListModel& lines = w.Lines->model();
    for (int i = 1; i <= lines.count(); ++i) {
        const ListItem& line = lines.item(i);
        RigaScontrino r;
        w.guard(proc, [&] {
            // Code, department code and department name come from the product table, while
            // quantity, description and prices come from the account's line, so a price agreed on
            // the account is the one that reaches the receipt.
            const RecordProdottoRam& p = ProdottiRam()[cercacampoprodotti(QString::number(codeOf(line.cell(col::CodProdotto))), 1)];
            r[receipt::Qta] = line.cell(col::Qta);
            r[receipt::Descrizione] = line.cell(col::Descrizione);
            r[receipt::PrezzoUn] = line.cell(col::PrezzoUn);
            r[receipt::CodProdotto] = QString::number(p.Cod);
            r[receipt::Importo] = line.cell(col::Totale);
            // The figures the account's line holds.
            const SaleLine held = saleLineOf(line);
            r.line.quantity = held.quantity;
            r.line.unitPrice = held.unitPrice;
            r.line.unitPriceBlank = held.unitPriceBlank;
            r.line.amount = held.amount;
            r[receipt::CodReparto] = QString::number(p.CodReparto);
            r[receipt::Elaborato] = QStringLiteral("0");
            r[receipt::Reparto] = p.NomeReparto;
        });
        r.appendTo(receipt);
    }
    // The account keeps the sale's job card; the till writes none of its own.
    cashDeskState().VenditaDaConto = true;
    // The flag must be up before this call and down after it, or later sales at the till would
    // also pass for account sales.
    const SaleResult sale = till->closeSale();
    cashDeskState().VenditaDaConto = false;
    // Without a closed sale the lines stay on the account. They already hold their movements, so
    // pressing the key again does not book unchanged lines twice.
    if (!sale.closed) return;
    // Paid by the receipt only now that the sale is closed, each charge once.
    w.guard(proc, [&] { settleCarriedCharges(lines, receiptKindWord(), QString::number(sale.number)); });
    // The receipt took the lines: they leave the account, so that "CASSA" pressed again cannot
    // take the same money a second time.
    w.guard(proc, [&] {
        w.Lines->model().clear();
        w.Lines->refresh();
    });
    // Loaded again because the first load came before the settlement and still showed these
    // charges as unpaid.
    w.CaricaConsumi();
    w.guard(proc, [&] {
        w.CalcolaTotale();
        w.CalcolaImportiDovuti();
    });
}

void PreparaStampaAutomaticaCassaCliente(const ListModel& lines, const QString& customer, KitchenBatch& batch) {
    constexpr int kSlots = 200;
    batch.PulisciVetGlobale();
    // Number of slots completed so far. Slots count from 1, so the one being written is filled + 1
    // and the previous one is filled.
    int filled = 0;
    for (int i = 1; i <= lines.count() && filled < kSlots; ++i) {
        const ListItem& line = lines.item(i);
        // The first line without an amount ends the scan; lines after it are not prepared, even if
        // they hold one.
        if (!saleLineOf(line).amount) break;
        bool done = true;
        try {
            const RecordProdottoRam& p = ProdottiRam()[cercacampoprodotti(QString::number(codeOf(line.cell(col::CodProdotto))), 1)];
            RigaPerStampa& slot = batch.slot(filled + 1);
            slot.Tavolo = customer;
            slot.Sala = slot.Cameriere = Traduci(QStringLiteral("Cassa"));
            slot.Stato = QStringLiteral("NEW");
            // The kitchen slot takes whole pieces only. In the default rounding mode halves go to
            // the even number, so 1.5 and 2.5 both give 2.
            slot.Quantita = static_cast<qint16>(std::nearbyint(lineQuantityOf(line)));
            slot.Piatto = p.Descrizione;
            slot.Centro = p.CentroProduzione;
            const auto& reparti = RepartiRam();
            const int d = CercaCodRepartoRam(p.CodReparto);
            // A product of a variants department is prepared where the dish before it is, so it
            // takes that slot's centre: slot 4 copies from slot 3. The first slot has nothing
            // before it and keeps its own. Comparing Cod makes sure the index found really belongs
            // to this department.
            if (filled > 0 && d >= 0 && d < static_cast<int>(reparti.size()) && reparti[size_t(d)].Cod == p.CodReparto &&
                reparti[size_t(d)].PerVarianti)
                slot.Centro = batch.slot(filled).Centro;
            slot.Varianti.clear();
            slot.Peso = 0;
        } catch (...) {
            // The slot is not counted, so the next line overwrites whatever was half written there
            // and the batch has no gaps.
            done = false;
            TracciaErrore(currentError(), kName, QStringLiteral("PreparaStampaAutomaticaCassaCliente"));
        }
        if (done) ++filled;
    }
    batch.NumRighePerStampa = filled;
}

// --- The job card printout ---

namespace {

constexpr float kLeft = 15;

// Drawing helpers for one printout over the shared printer object. band is the usable width
// between the margins, set by setUp; spacing is set by lineSpacing and must be known before the
// first row is placed.
struct CardPage {
    ClsPrint& p;
    float band = 0;
    float spacing = 0;

    void text(float x, float y, QString t, bool right = false) {
        if (right) p.PrintRight(x, y, t, 0, 0);
        else p.PrintLeft(x, y, t, 0, 0);
    }
    void centre(float x, float y, QString t) { p.PrintCentre(x, y, t, 0); }
    void box(float x, float y, float wd, float h, float round) { p.PrintShape(x, y, wd, h, round); }
    void font(qint16 size, bool bold, bool italic = false) {
        p.setFontsize(size);
        p.setFontBold(bold);
        p.setFontItalic(italic);
    }

    void setUp() {
        p.setPrintQuality(-4);
        p.setColorMode(1);
        p.setPaperSize(9);
        p.setOrientation(1);
        // Equal margins on both sides: a page width of 210 leaves 210 - 15 - 15 = 180.
        band = p.PageWidth() - 15 - kLeft;
    }
    // The row step is taken from the width of a sample text, so the font has to be set before
    // measuring. Called after the frame, which chooses the typeface and leaves a smaller size
    // behind.
    void lineSpacing() {
        font(9, false);
        spacing = p.TextWidth(QStringLiteral("Abc")) - 1;
    }
    // The frame of a page; false when its heading could not be printed.
    bool frame(CassaCliente& w) {
        // Cleared so that the two tests below see only errors of this page; an earlier page's
        // error would otherwise make this one fail.
        NumeroErrore = 0;
        const CompanyData& c = companyData();
        p.setFontName(QStringLiteral("arial"));
        font(9, true, true);
        text(kLeft, 18, c.RagioneSociale);
        font(9, false);
        text(kLeft, 26, c.Indirizzo);
        text(kLeft, 22, c.Città);
        text(kLeft, 30, QStringLiteral("Partita IVA: ") + c.PartitaIVA);
        // The logo is borrowed from the main window; if that form is not found or has no picture,
        // the heading is printed without it.
        if (Form* main = formByName(QStringLiteral("frmPrincipale")))
            if (auto* logo = main->findChild<SkinImage*>(QStringLiteral("Logo")); logo && logo->hasPicture())
                p.PrintPicture(75, 20, logo->picture().toImage(), 60, 50);
        // Stops before the table is drawn when the heading has already failed.
        if (NumeroErrore > 0) return false;
        font(8, false);
        p.setDrawStyle(0);
        p.setDrawWidth(2);
        // The table runs from 95 to 230. The two boxes of height 0 are plain rules at 100 and 105,
        // which set off the column titles and leave the rows to start at 106.
        box(kLeft, 95, band, 135, 1);
        box(kLeft, 100, band, 0, 0);
        box(kLeft, 105, band, 0, 0);
        p.setDrawWidth(1);
        p.setDrawStyle(2);
        font(8, true);
        p.setForeColor(0);
        centre(kLeft + 10, 96, QStringLiteral("Prodotto"));
        text(kLeft + 35, 96, QStringLiteral("Qtà"), true);
        centre(kLeft + 80, 96, QStringLiteral("Descrizione"));
        text(kLeft + 157, 96, QStringLiteral("Prezzo Un."), true);
        text(kLeft + 177, 96, QStringLiteral("Prezzo Totale"), true);
        font(12, true);
        // Deposits, balance and discount are printed as the window shows them, without being
        // worked out again, so the window must be up to date before printing. They appear on every
        // page, as part of the frame.
        text(kLeft, 240, QStringLiteral("Tot Acconto: ") + w.txtAcconto->text());
        text(kLeft, 245, QStringLiteral("Acconto: ") + w.TxtAcconto2->text());
        text(kLeft, 250, QStringLiteral("Saldo: ") + w.TxtSaldo->text());
        text(kLeft, 255, QStringLiteral("Sconto: ") + w.TxtSconto->text());
        text(kLeft, 265, QString(73, QLatin1Char('_')));
        text(kLeft, 270, QStringLiteral("Note: ") + w.TxtNoteScheda->text());
        font(5, false);
        text(kLeft, 282,
             QStringLiteral("D.Lgs. 196/2003 - TUTELA DELLA PRIVACY. Ai senzi della Legge sopraindicata") +
                 QStringLiteral(" Vi informiamo che i Vs. dati, riportati su questo documento, verranno utilizzati per gli adempimenti") +
                 QStringLiteral(" obbligati."));
        return NumeroErrore == 0;
    }
};

}  // namespace

namespace {

// The page frame; a failure is logged as the frame's and ends it.
bool framePage(CardPage& page, CassaCliente& w) {
    // The frame can fail by its result or by throwing; both become false here, which gives the
    // callers a single test.
    try {
        return page.frame(w);
    } catch (...) {
        TracciaErrore(currentError(), kName, QStringLiteral("Stampa modulo"));
        return false;
    }
}

}  // namespace

void StampaScheda(CassaCliente& w) {
    CardPage page{sharedPrint()};
    NumeroErrore = 0;
    try {
        page.setUp();
    } catch (...) {
        // A printer that refuses these settings does not stop the printout: the failure is logged
        // and the frame is tried all the same.
        TracciaErrore(currentError(), kName, QStringLiteral("DefaultValue"));
    }
    const bool framed = framePage(page, w);
    if (!framed || NumeroErrore > 0) {
        NewMsgBox(QStringLiteral("Stampante non pronta. Verivicare. La scheda è stata registrata"), 0, QString());
        return;
    }
    try {
        page.lineSpacing();
        const ListModel& lines = w.Lines->model();
        float offset = 0;
        int onPage = 0;
        for (int i = 1; i <= lines.count(); ++i) {
            const ListItem& l = lines.item(i);
            const float y = 106 + offset;
            page.font(10, false);
            page.text(kLeft + 1, y, l.Text);
            page.text(kLeft + 35, y, l.cell(col::Qta).left(4), true);
            page.text(kLeft + 37, y, l.cell(col::Descrizione).left(42));
            page.text(kLeft + 157, y, FormattaEuro(l.cell(col::PrezzoUn), false), true);
            page.text(kLeft + 177, y, FormattaEuro(l.cell(col::Totale), false), true);
            page.box(kLeft, 113 + offset, page.band, 0, 0);
            // With a sample width of 6, spacing is 5 and rows lie 10 apart: the first at 106, the
            // thirteenth at 226, still inside the table that ends at 230.
            offset += page.spacing + 5;
            ++onPage;
            // Tested after the count went up, so a page takes 13 rows. The second condition avoids
            // an empty last page: 13 lines stay on one page, 14 open a second.
            if (onPage > 12 && i < lines.count()) {
                page.p.NewPage();
                // A page whose heading the printer refused (it has said so) keeps no frame; the
                // rows still follow.
                framePage(page, w);
                page.lineSpacing();
                offset = 0;
                onPage = 0;
            }
        }
        // Drawn once, after the last row, so it stands on the last page only.
        page.box(page.band - 55, 235, 60, 28, 0);
        page.p.EndDoc();
    } catch (...) {
        // Set by hand because an exception need not have raised the flag; code that reads
        // NumeroErrore afterwards can then tell that the printout failed.
        NumeroErrore = 1;
        TracciaErrore(currentError(), kName, QStringLiteral("Stampa scheda"));
    }
}
