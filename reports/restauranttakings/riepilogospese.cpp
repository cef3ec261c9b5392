/*
 * Shows the takings of a chosen period in one window and prints them as a report. A search checks
 * the two days, then fills the shared figures from the invoices and receipts and the shared fiscal
 * totals from the till receipts; only after that does it work out the grand totals, meal bands and
 * category lists, which read both. The report runs that same search first and then prints from the
 * stored figures and some of the captions, so paper and window agree. Some keys, and the double
 * click on the fiscal frame, ask for a password before they act; a successful print can lead on to
 * the closure of the cash register.
 */
#include "reports/restauranttakings/riepilogospese.h"
#include "core/forms/paintnow.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/data/backuproutines.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/passworddialog.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/periodpickers.h"
#include "core/forms/showform.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "cashdesk/takings/orderhistorylist.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "printing/printfile.h"
#include "core/settings/interfacesettings.h"
#include "reports/solddishes/dayreportwindow.h"
#include "restaurant/bill/dailytotals.h"
#include "reports/restauranttakings/takingsextras.h"
#include "restaurant/kitchen/printercheck.h"
#include "core/settings/stationsettings.h"
#include "core/settings/siteregion.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <map>
#include <optional>

namespace {

const QString kObject = QStringLiteral("RiepilogoSpese");

// Evaluated while the program starts, for its side effect: the form factory learns to open this
// window by name. It must stay below kObject, because constants of one source file are initialised
// in the order they are written.
const bool registered = [] {
    registerFormFactory(kObject, [] { return &form<RiepilogoSpese>(); });
    return true;
}();

// Rounds to the cent before formatting, a half going to the even cent: 2.125 is shown as 2.12 and
// 2.135 as 2.14. Amounts that may carry fractions of a cent go through here.
QString amountCaption(Currency v) { return amountText(centsHalfEven(v), false); }

// Builds a titled frame named "Fr" plus the list's name and a list inside it, with 60 twips free
// at the sides and bottom and 300 at the top for the title. A frame of 7440 by 2400 thus holds a
// list of 7320 by 2040. Each column is given as heading, width and alignment.
ListView* list(QWidget* parent, const QString& name, const QString& title, int l, int t, int w, int h,
               std::initializer_list<std::tuple<const char*, int, int>> columns) {
    auto* frame = placedControl<QGroupBox>(parent, QStringLiteral("Fr") + name, title, l, t, w, h);
    auto* view = placedControl<ListView>(frame, name, QString(), 60, 300, w - 120, h - 360);
    for (const auto& [text, width, align] : columns) view->model().addColumn(QString::fromUtf8(text), width, align);
    return view;
}

}  // namespace

// Creates the controls first and connects the signals last, so nothing done while building can set
// off a handler. The dates and the stored column widths come later, in Form_Load.
RiepilogoSpese::RiepilogoSpese() : Command1(this, QStringLiteral("Command1")) {
    setCaption(QStringLiteral("Corrispettivi"));
    // The whole 1024x768 screen's height: the lowest lists reach down to its bottom margin.
    setClientTwips(this, 15240, 11520);

    const PeriodPickers period = addPeriodPickers(this);
    MaskDalRicerca = period.from;
    MaskAlRicerca = period.to;
    MaskDal = period.fromText;
    MaskAl = period.toText;
    CkQueryTurno = placedControl<QCheckBox>(this, "CkQueryTurno", QStringLiteral("Da ore  00:00 a 6:00"), 5280, 120, 2280, 540);
    // The keys start with no size because placeInRow lays them all out together below. Six keys
    // 1210 wide at steps of 1258 from 7620 end at 7620 + 5 * 1258 + 1210 = 15120, which leaves 120
    // of the 15240 twips as margin.
    CmdCerca = placedControl<QPushButton>(this, "CmdCerca", QStringLiteral("Cerca"), 0, 0, 0, 0);
    // Both print keys carry the object name "Command1" and are told apart by their index, 2 or 3,
    // which is what Command1_Click receives.
    Command1.place(2, placedControl<QPushButton>(this, "Command1", QStringLiteral("Stampa Corrispettivi"), 0, 0, 0, 0));
    Command1.place(3, placedControl<QPushButton>(this, "Command1", QStringLiteral("Chiusura Reg. Cassa"), 0, 0, 0, 0));
    CmdFatturaScontrini = placedControl<QPushButton>(this, "CmdFatturaScontrini", QStringLiteral("Fattura Scontrini"), 0, 0, 0, 0);
    CmdStatistiche = placedControl<QPushButton>(this, "CmdStatistiche", QStringLiteral("Statistiche"), 0, 0, 0, 0);
    CmdEsci = placedControl<QPushButton>(this, "CmdEsci", QStringLiteral("Esci"), 0, 0, 0, 0);
    // The key strip: from the night's box to the right margin.
    placeInRow({CmdCerca, Command1.at(2), Command1.at(3), CmdFatturaScontrini, CmdStatistiche, CmdEsci}, 7620, 60, 1210, 660, 1258);
    for (QPushButton* k : {CmdCerca, Command1.at(2), Command1.at(3), CmdFatturaScontrini, CmdStatistiche, CmdEsci}) makeTouchKey(k);

    // The payment-form frames: one row per payment column, amount and covers.
    const char* rows[] = {"", "Contante", "Bancomat", "C.Credito", "Altro", "Totale"};
    // Shared by the invoice and receipt frames. The names come in pairs, amount then covers, for
    // rows 1 to 5, so ten are needed: row 3 takes names[4] and names[5]. Slot 0 of both arrays is
    // left alone so that the row number matches the payment column of the figures.
    const auto paymentFrame = [&](const char* name, const QString& title, int left, std::array<QLabel*, 6>& amounts,
                                  std::array<QLabel*, 6>& covers, const QStringList& names, QLabel*& discount,
                                  const QString& discountName) {
        auto* f = placedControl<QGroupBox>(this, QString::fromLatin1(name), title, left, 780, 4920, 3000);
        placedControl<QLabel>(f, QString::fromLatin1(name) + "Importo", QStringLiteral("Importo"), 1500, 240, 1900, 300);
        placedControl<QLabel>(f, QString::fromLatin1(name) + "Coperti", QStringLiteral("Coperti"), 3500, 240, 1300, 300);
        for (int k = 1; k <= 5; ++k) {
            // Rows run from 560 to 2080 in steps of 380; the discount row below, at 2460,
            // continues the same step.
            const int top = 180 + 380 * k;
            placedControl<QLabel>(f, QString::fromLatin1(name) + "Riga" + QString::number(k), QString::fromUtf8(rows[k]), 120, top, 1340, 360);
            amounts[size_t(k)] = figureLabel(f, names[2 * (k - 1)], 1500, top, 1900, 360);
            covers[size_t(k)] = figureLabel(f, names[2 * (k - 1) + 1], 3500, top, 1300, 360);
        }
        placedControl<QLabel>(f, QString::fromLatin1(name) + "Sconto", QStringLiteral("Sconto"), 120, 2460, 1340, 360);
        discount = figureLabel(f, discountName, 1500, 2460, 1900, 360);
        return f;
    };
    FrFatture = paymentFrame("FrFatture", QStringLiteral("Fatture"), 120, fatture, copertiFatture,
                             {"ContanteFat", "CopertiContFat", "BancomatFat", "CopertiBankFat", "CartaFat", "CopertiCardFat", "AltroFat",
                              "CopertiAltroFat", "TotFatture", "Copertitotalefat"},
                             TxtScontoFattura, QStringLiteral("TxtScontoFattura"));
    FrRicevute = paymentFrame("FrRicevute", QStringLiteral("Ricevute"), 5160, ricevute, copertiRicevute,
                              {"ContanteRic", "CopertiContRic", "BancomatRic", "CopertiBankRic", "CartaRic", "CopertiCardRic", "AltroRic",
                               "CopertiAltroRic", "TotRicevute", "CopertiTotaleRic"},
                              TxtTotScontoRicevute, QStringLiteral("TxtTotScontoRicevute"));

    FrScontrini = placedControl<QGroupBox>(this, "FrScontrini", QStringLiteral("Stampante fiscale"), 10200, 780, 4920, 3000);
    const char* tickets[] = {"Contante", "Bancomat", "C.Credito", "Ticket", "Totale", "Coperti"};
    // Pointers to the label members, so the loop can both create each label and store it in its
    // own member. The three lists must keep the same order.
    std::array<QLabel**, 6> ticketLabels = {&ContanteSco, &BancomatSco, &CartaSco, &TicketSco, &LblTotScontrini, &LblTotCopSco};
    const char* ticketNames[] = {"ContanteSco", "BancomatSco", "CartaSco", "TicketSco", "LblTotScontrini", "LblTotCopSco"};
    for (int k = 0; k < 6; ++k) {
        const int top = 300 + 400 * k;
        placedControl<QLabel>(FrScontrini, QStringLiteral("LblSco") + QString::number(k), QString::fromUtf8(tickets[k]), 120, top, 1800, 360);
        *ticketLabels[size_t(k)] = figureLabel(FrScontrini, QString::fromLatin1(ticketNames[k]), 2000, top, 2700, 360);
    }
    LblTotScontrini->setText(QStringLiteral("0"));

    FrTurni = placedControl<QGroupBox>(this, "FrTurni", QStringLiteral("Incasso Turni:"), 120, 3900, 9840, 1860);
    const char* heads[] = {"Contante", "Bancomat", "C.Credito", "Altro", "Totale", "Coperti"};
    for (int k = 0; k < 6; ++k)
        placedControl<QLabel>(FrTurni, QStringLiteral("LblTurno") + QString::number(k), QString::fromUtf8(heads[k]), 1500 + 1370 * k, 280, 1300, 300);
    // Cells count from 0 here: 0 to 3 are the payment columns, 4 the band total and 5 the covers.
    // The band figures count from 1, and CalcolaTotali shifts them by one.
    const auto bandRow = [&](const QString& name, std::array<QLabel*, 6>& cells, int top) {
        placedControl<QLabel>(FrTurni, QStringLiteral("Lbl") + name, name, 120, top, 1340, 360);
        for (int k = 0; k < 6; ++k) cells[size_t(k)] = figureLabel(FrTurni, name + QString::number(k), 1500 + 1370 * k, top, 1300, 360);
    };
    bandRow(QStringLiteral("Colazione"), ColaZ, 620);
    bandRow(QStringLiteral("Pranzo"), Pranzo, 1020);
    bandRow(QStringLiteral("Cena"), Cena, 1420);
    // The cells were created with names such as "Pranzo3"; each row now gets one common name and
    // keeps its position in the "Index" property instead.
    for (int k = 0; k < 6; ++k) {
        ColaZ[size_t(k)]->setObjectName(QStringLiteral("ColaZ"));
        Pranzo[size_t(k)]->setObjectName(QStringLiteral("Pranzo"));
        Cena[size_t(k)]->setObjectName(QStringLiteral("Cena"));
        for (QLabel* l : {ColaZ[size_t(k)], Pranzo[size_t(k)], Cena[size_t(k)]}) l->setProperty("Index", k);
    }

    auto* totals = placedControl<QGroupBox>(this, "FrTotali", QStringLiteral("Totale"), 10080, 3900, 5040, 1860);
    LblTotaleIncasso = placedControl<QLabel>(totals, "LblTotaleIncasso", QString(), 120, 300, 4800, 420);
    LblTotCoperti = placedControl<QLabel>(totals, "LblTotCoperti", QString(), 120, 780, 4800, 420);
    LblTotaleAsporto = placedControl<QLabel>(totals, "LblTotaleAsporto", QString(), 120, 1260, 4800, 420);

    // CalcolaTotaliFat_Ric fills this list by position, and Form_Load passes the number 7 for its
    // columns, so a column added or moved here must be followed in both.
    ListView1 = list(this, "ListView1", QStringLiteral("Camerieri"), 120, 5880, 7440, 2400,
                     {{"Cameriere", 1500, 0}, {"Cop.", 600, 0}, {"Contante", 1100, 2}, {"Bancomat", 1100, 2}, {"Carta", 1100, 2},
                      {"Ticket", 1100, 2}, {"Altro", 1440, 0}});
    LstCamerieriPreconto = list(this, "LstCamerieriPreconto", QStringLiteral("Preconti"), 7680, 5880, 7440, 2400,
                                {{"Cameriere", 1000, 0}, {"Incasso", 2500, 0}, {"Coperti", 1100, 2}, {"Sconto", 1440, 0}});
    // The department column is zero wide: showCategories still writes the code there, but it takes
    // no room. The fifth column receives the total before discount and exists in this list only,
    // not in LstGeneriP.
    LstGeneri = list(this, "LstGeneri", QStringLiteral("Generi"), 120, 8400, 5160, 3000,
                     {{"Genere", 3500, 0}, {"Quantità", 1440, 1}, {"Totale", 1600, 1}, {"Cod.Reparto", 0, 0}, {"tot senza sconto", 1400, 0}});
    LstGeneriP = list(this, "LstGeneriP", QStringLiteral("Generi Preconto"), 5400, 8400, 4320, 3000,
                      {{"Genere", 2500, 0}, {"Quantità", 1440, 1}, {"Totale", 1600, 1}, {"Cod.Reparto", 0, 0}});
    // Seven columns, matching cells 0 to 6 of a pre-bill history row, which CalcolaTotali copies
    // across one by one.
    ListPiattiVenduti = list(this, "ListPiattiVenduti", QStringLiteral("Portate"), 9840, 8400, 5280, 3000,
                             {{"Comanda", 1000, 0}, {"Portata", 2500, 0}, {"Qtà", 1100, 2}, {"Cod.Ric/Fat", 1100, 2}, {"Data", 1100, 2},
                              {"Prezzo", 1200, 2}, {"Mod", 0, 0}});

    // Stays hidden except while a search runs. It lies over the other frames, which is why
    // CmdCerca_Click also raises it.
    CaricamentoInCorso = placedControl<QGroupBox>(this, "CaricamentoInCorso", QStringLiteral("Caricamento in Corso"), 5100, 4500, 5040, 1200);
    placedControl<QLabel>(CaricamentoInCorso, "LblAttendere", QStringLiteral("Attendere!"), 240, 420, 4500, 420);
    CaricamentoInCorso->hide();
    centerWindow(this);

    connect(CmdCerca, &QPushButton::clicked, this, [this] { CmdCerca_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
    connect(CmdFatturaScontrini, &QPushButton::clicked, this, [this] { CmdFatturaScontrini_Click(); });
    connect(CmdStatistiche, &QPushButton::clicked, this, [] { form<frmRapportoVenduto>().Show(vbModal); });
    for (int k : {2, 3}) connect(Command1.at(k), &QPushButton::clicked, this, [this, k] { Command1_Click(k); });
    // A group box has no double-click signal, so the window watches the frame's events itself in
    // eventFilter.
    FrScontrini->installEventFilter(this);
    // The clicked signal answers the user only; ticking the box from code would not move the
    // dates.
    connect(CkQueryTurno, &QCheckBox::clicked, this, [this] { CkQueryTurno_Click(); });
    // Unlike clicked, dateChanged also fires when code sets a new date, so Form_Load runs this
    // handler too.
    connect(MaskDalRicerca, &QDateEdit::dateChanged, this, [this] { MaskDalRicerca_Change(); });
}

void RiepilogoSpese::Form_Load() {
    const QDate today = platform::now().date();
    // The first day must be set before the last: changing it makes MaskDalRicerca_Change push the
    // last day to tomorrow, and the next line brings it back to today. In the other order the
    // window would open on a two-day period.
    MaskDalRicerca->setDate(today);
    MaskAlRicerca->setDate(today);
    guard(QStringLiteral("Form_Load"), [&] {
        QString section = QStringLiteral("ListaIncassiCameriere");
        LeggiLarghezzaCampiLista(ListView1->model(), 7, section, ListView1->model());
    });
    // A guard of its own, so that trouble with the column widths does not keep the categories and
    // dishes from loading. Both lists are kept for lblNF_DblClick, which hands them to
    // RecuperoStoricoNF.
    guard(QStringLiteral("Form_Load"), [&] {
        VettoreGeneri = categoryEntries();
        VettorePiatti = dishEntries();
    });
}

// Returns true for the double click on the fiscal frame, which ends its handling there; every
// other event goes on to the base form.
bool RiepilogoSpese::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FrScontrini && event->type() == QEvent::MouseButtonDblClick) {
        lblNF_DblClick();
        return true;
    }
    return Form::eventFilter(watched, event);
}

// The period's takings on paper, as the window shows them after a search: the invoices' and the
// receipts' payment forms with their covers, the fiscal printer's receipts, the totals.
// Stampe\Corrispettivi_dd_mm_yyyy.txt of the first day, out as the daily totals go. False when
// the period is refused or the file cannot be written.
bool RiepilogoSpese::StampaCorrispettivi() {
    // The search comes first because everything below reads its results: figures, fiscal,
    // categories_ and three captions of the window. A refused period has already been reported to
    // the user by then, so nothing more is said.
    if (!CmdCerca_Click()) return false;
    const QString proc = QStringLiteral("StampaCorrispettivi");
    printfile::PrintFileWriter out;
    const auto raw = [&](const QString& line) { out.raw(line); };
    const auto word = [](const char* w) { return Traduci(QString::fromUtf8(w)); };
    // One line with the name padded to 12 characters, the amount to 12 and the covers to 6.
    // Padding never cuts: a name longer than 12 pushes the amount to the right. Without a covers
    // value the last field is left out, whereas 0 covers is printed as 0.
    const auto row = [&](const QString& name, Currency amount, std::optional<qint64> covers) {
        QString text = "|L " + name.leftJustified(12) + amountText(centsHalfEven(amount), false).rightJustified(12);
        if (covers) text += QString::number(*covers).rightJustified(6);
        raw(text);
    };
    const char* forms[] = {"", "Contante", "Bancomat", "C.Credito", "Altro", "Totale"};
    raw(QStringLiteral(" "));
    raw("|C|B " + word("Corrispettivi"));
    raw("|C" + word("Dal") + " " + MaskDal->text() + " " + word("Al") + " " + MaskAl->text());
    raw(QStringLiteral(" "));
    // The offset picks the half of the figures: 0 gives rows 1 to 5, the invoices, and 5 gives
    // rows 6 to 10, the receipts. Credit card receipts, for example, are k = 3 with offset 5, row
    // 8.
    const auto frame = [&](const QString& title, const QString& from, const QString& to, int offset, Currency discount) {
        raw("|C" + title + " " + word("Dal") + " " + from + " " + word("Al") + " " + to);
        for (int k = 1; k <= 5; ++k)
            row(word(forms[k]), figures.amount[size_t(k + offset)], figures.covers[size_t(k + offset)]);
        row(word("Sconto"), discount, std::nullopt);
        raw(QStringLiteral(" "));
    };
    frame(word("Fatture"), figures.firstInvoice, figures.lastInvoice, 0, figures.invoiceDiscount);
    frame(word("Ricevute"), figures.firstReceipt, figures.lastReceipt, 5, figures.receiptDiscount);
    raw("|C" + word("Stampante fiscale"));
    const char* kinds[] = {"", "Contante", "Bancomat", "C.Credito", "Ticket"};
    // A receipt for which the till holds no lines counts in the total only, so these four rows can
    // add up to less than the total printed under them.
    for (size_t k = 1; k <= 4; ++k) row(word(kinds[k]), fiscal.byKind[k], std::nullopt);
    row(word("Totale"), fiscal.total, fiscal.covers);
    raw(QStringLiteral(" "));
    // Taken from the labels as CalcolaTotali and CalcolaTotaliFat_Ric have just written them, so
    // the printed text is word for word that of the window.
    raw("|L " + LblTotaleIncasso->text());
    raw("|L " + LblTotCoperti->text());
    raw("|L " + LblTotaleAsporto->text());
    raw(QStringLiteral(" "));
    // The sections the set-up's takings-print switches ask for, read at each print.
    const auto title = [&](const char* w) { raw("|C|B " + word(w)); };
    if (setupSwitchOn("FormePagamento")) {
        title("Forme Pagamento");
        // When the receipts were read from the fiscal receipts, adding the fiscal kinds would
        // count them twice. With 100 of cash invoices and 50 of cash receipts that are also the
        // fiscal printer's 50, the cash row must print 150, not 200.
        const bool apart = !figures.fromFiscalReceipts;  // the receipts frame may be the fiscal printer's own
        const auto fiscalKind = [&](size_t k) { return apart ? fiscal.byKind[k] : Currency(); };
        for (size_t k = 1; k <= 3; ++k) row(word(forms[k]), figures.amount[k] + figures.amount[k + 5] + fiscalKind(k), std::nullopt);
        row(word("Altro"), figures.amount[4] + figures.amount[9], std::nullopt);
        row(word("Ticket"), fiscalKind(4), std::nullopt);
        raw(QStringLiteral(" "));
    }
    if (setupSwitchOn("ElencoTavoli")) {
        title("Elenco Tavoli");
        for (const TableTakings& t : figures.tables) row(word("Tavolo") + " " + t.table, t.amount, t.covers);
        raw(QStringLiteral(" "));
    }
    if (setupSwitchOn("DatiCamerieri")) {
        title("Statistiche Cameriere");
        for (const WaiterTakings& w : figures.waiters) {
            // Adds up all five payment columns, so the waiter gets one amount whatever the form of
            // payment.
            Currency paid;
            for (size_t k = 1; k <= 5; ++k) paid += w.paid[k];
            row(w.name, paid, w.covers);
        }
        raw(QStringLiteral(" "));
    }
    if (setupSwitchOn("ElencoPiattiVenduti")) {
        title("Elenco Portate Vendute");
        // These are the groups of the last search with the discounts already spread over them, as
        // LstGeneri shows them.
        for (const CategoryGroup& g : categories_)
            raw("|L " + g.name.leftJustified(12) + regionalNumberText(g.quantity).rightJustified(8) +
                amountText(g.total, false).rightJustified(12));
        raw(QStringLiteral(" "));
    }
    if (setupSwitchOn("StampaReparti")) {
        title("Totali per Reparto");
        // Several categories can share a department, so their totals are summed by code. The map
        // sorts the codes as text, which puts "10" before "2".
        std::map<QString, Currency> departments;
        for (const CategoryGroup& g : categories_) departments[g.department] += g.total;
        for (const auto& [code, total] : departments) row(word("Reparto") + " " + code, total, std::nullopt);
        raw(QStringLiteral(" "));
    }
    if (setupSwitchOn("ElencoPortateEliminate")) {
        title("Elenco Annullamenti");
        // Day, time (hours and minutes of the stored time of deletion), dish, quantity, table.
        for (const QStringList& r : orderHistoryRows(2, MaskDalRicerca->date(), MaskAlRicerca->date(), CkQueryTurno->isChecked(), false))
            raw("|L " + r.value(0) + " " + r.value(1).left(5) + " " + r.value(2).leftJustified(20) + r.value(3).rightJustified(6) + " " +
                word("Tavolo") + " " + r.value(4));
        raw(QStringLiteral(" "));
    }
    raw(QStringLiteral("|N "));
    // The name depends on the first day alone, so reports of different periods that begin on the
    // same day share one file. The slashes of the date are replaced because they would be read as
    // folder separators.
    const QString file = station().databaseRoot + QStringLiteral("\\Stampe\\Corrispettivi_") +
                         MaskDal->text().replace(u'/', u'_') + QStringLiteral(".txt");
    // The day's earlier report goes on paper again ahead of this one.
    if (setupSwitchOn("StampaReportPrecedenti")) {
        // Has to run before the save below, which writes to the same file. The old lines are
        // copied with their print flags, the new ones follow, and out is replaced only at the end,
        // so a failed read leaves the new report as it was. As the joined text is what gets saved,
        // the next print of that day carries all of it again.
        guard(proc, [&] {
            const QString path = platform::localPath(file);
            if (!QFile::exists(path)) return;
            printfile::PrintFileWriter both;
            for (const printfile::PrintLine& l : printfile::readPrintFile(file).lines) both.line(l.flags(), l.text);
            for (const QString& l : out.lines()) both.raw(l);
            out = both;
        });
    }
    // Only a failed save makes the result false. Sending to the printer has its own guard, so true
    // means that the file was written, not that paper came out.
    if (!guard(proc, [&] { out.save(file); })) return false;
    guard(proc, [&] { sendTakingsPrint(file); });
    return true;
}

// The closure dialog, over this window.
void RiepilogoSpese::ApriChiusuraFiscale() {
    // Does nothing when no form of that name can be had.
    if (Form* closure = formByName(QStringLiteral("MessChiusuraCassa"))) closure->Show(vbModal);
}

// Opens the password dialog and waits for it to close; the outcome is then read from EsitoCodice,
// and nothing but 2 allows the function. The Tag has to be set before the dialog is shown.
bool RiepilogoSpese::FunzioneConsentita() {
    frmCodice& d = form<frmCodice>();
    d.Tag = QStringLiteral("SNF");
    d.Show(vbModal);
    return EsitoCodice == 2;
}

// Tells whether printing asks for the password. A missing key counts as "Falso", which means no
// password. Case does not matter, but any other word switches the question on: "Vero" does, and so
// does "0".
bool RiepilogoSpese::StampaConPassword() {
    const QString asked = LeggiIni(settings::filePath(settings::File::StationStFisc), QStringLiteral("Riepilogo"),
                                   QStringLiteral("StampaConPassword"), QStringLiteral("Falso"));
    return asked.toUpper() != QLatin1String("FALSO");
}

// Asks for the password each time, whatever StampaConPassword says.
void RiepilogoSpese::CmdFatturaScontrini_Click() {
    if (!FunzioneConsentita()) return;
    guard(QStringLiteral("CmdFatturaScontrini_Click"), [] { showFormByName(QStringLiteral("frmFatture"), vbModal); });
}

void RiepilogoSpese::Command1_Click(int index) {
    switch (index) {
    case 2:
        // The setting is tested first, so the dialog appears only where the station wants it. A
        // refusal stops both the print and the closure that may follow it.
        if (StampaConPassword() && !FunzioneConsentita()) break;
        // The closure opens only after a report was really written, and only where a cash register
        // is present. Key 3 goes straight to it without either condition.
        if (StampaCorrispettivi() && fiscalDevice().RegCassaPresente) ApriChiusuraFiscale();
        break;
    case 3: ApriChiusuraFiscale(); break;
    default: break;
    }
}

// A double click on the fiscal printer's frame, once function password 2 is given: the takings
// printed, a word when tables are still open, then the closure where the station drives a register.
void RiepilogoSpese::lblNF_DblClick() {
    if (!FunzioneConsentita()) return;
    // Runs ahead of the print, with the days now in the pickers and the category and dish lists
    // from Form_Load; the search inside StampaCorrispettivi therefore comes after it.
    RecuperoStoricoNF(MaskDalRicerca->date(), MaskAlRicerca->date(), VettoreGeneri, VettorePiatti);
    // A refused period or an unwritten file ends here, before the backup, the check and the
    // closure.
    if (!StampaCorrispettivi()) return;
    BackupDopoStampa();
    ControlloChiusuraContabileZorid();
    if (fiscalDevice().RegCassaPresente) ApriChiusuraFiscale();
}

// The print files handed over and the data backed up on the data-saving drive, once the station's
// StFisc.ini [ST] DomadaAzzeramento lets it: asked first when it is exactly "Vero" (a missing key
// is written so and asks), done without a word otherwise.
void RiepilogoSpese::BackupDopoStampa() {
    const QString file = settings::filePath(settings::File::StationStFisc);
    // The "?" default marks a missing key, so that it can be told from a stored answer and written
    // out once with its starting value.
    QString ask = LeggiIni(file, QStringLiteral("ST"), QStringLiteral("DomadaAzzeramento"), QStringLiteral("?"));
    if (ask == QLatin1String("?")) {
        ask = QStringLiteral("Vero");
        ScriviIni(file, QStringLiteral("ST"), QStringLiteral("DomadaAzzeramento"), ask);
    }
    // The comparison is exact: "vero" in small letters skips the question and goes on to the
    // backup. When the question is asked, every answer except "6" leaves without doing anything.
    if (ask == QLatin1String("Vero") &&
        NewMsgBox(QStringLiteral("Vuoi azzerare i files di stampa e creare Backup dei dati?"), 4) != QLatin1String("6"))
        return;
    guard(QStringLiteral("lblNF_DblClick"), [] {
        QString unit = interfaceSettings().DrvSalvaDati;
        // The copy routine is a hook that may not be set; then the step is passed over.
        if (backupRoutines().copiaDiBackUp) backupRoutines().copiaDiBackUp(false, unit);
    });
}

// Each change of the first day puts the last day one day later, box ticked or not. With the box
// ticked the last day is locked, and this handler is what keeps it next to the first. A longer or
// shorter period needs the last day chosen after the first.
void RiepilogoSpese::MaskDalRicerca_Change() {
    MaskAlRicerca->setDate(MaskDalRicerca->date().addDays(1));
    MaskDal->setText(ConvertData(MaskDalRicerca->date()));
    MaskAl->setText(ConvertData(MaskAlRicerca->date()));
}

// Ticking fixes the period to the first day and the one after it and locks the second picker.
// Unticking unlocks it and takes one day off: from the 10th, ticking gives the 10th to the 11th
// and unticking goes back to the 10th alone. The figures change only at the next search.
void RiepilogoSpese::CkQueryTurno_Click() {
    if (CkQueryTurno->isChecked()) {
        MaskAlRicerca->setDate(MaskDalRicerca->date().addDays(1));
        MaskAlRicerca->setEnabled(false);
    } else {
        MaskAlRicerca->setDate(MaskAlRicerca->date().addDays(-1));
        MaskAlRicerca->setEnabled(true);
    }
}

// Returns false when the period is refused, which StampaCorrispettivi relies on to stop. Equal
// days are accepted and mean a single day. The captions are set before the check, so they show
// what was asked for even when it is refused.
bool RiepilogoSpese::CmdCerca_Click() {
    const QDate first = MaskDalRicerca->date(), last = MaskAlRicerca->date();
    MaskDal->setText(ConvertData(first));
    MaskAl->setText(ConvertData(last));
    if (!first.isValid() || !last.isValid() || first > last) {
        NewMsgBox(QStringLiteral("Data non Valida"), 48);
        MaskDalRicerca->setFocus();
        return false;
    }
    CaricamentoInCorso->show();
    CaricamentoInCorso->raise();
    // The search occupies the window's own thread, so the waiting frame would not appear until the
    // work was over if it were not painted here.
    paintNow();
    PulisciControlli();
    EseguiElaborazioni();
    CaricamentoInCorso->hide();
    return true;
}

// Empties the invoice and receipt frames, so that a step that fails later leaves them blank and
// not with the figures of the previous search. The null test is for slot 0, which has no label.
void RiepilogoSpese::PulisciControlli() {
    for (auto* group : {&fatture, &copertiFatture, &ricevute, &copertiRicevute})
        for (QLabel* l : *group)
            if (l) l->clear();
}

// The order matters: the first step sets figures, the second sets fiscal, and CalcolaTotali adds
// the two. Each has its own guard, so an error in one does not stop the next.
void RiepilogoSpese::EseguiElaborazioni() {
    guard(QStringLiteral("EseguiElaborazioni"), [&] { CalcolaTotaliFat_Ric(MaskDalRicerca->date(), MaskAlRicerca->date()); });
    guard(QStringLiteral("EseguiElaborazioni"), [&] { CalcolaTotaliScontriniZorid(MaskDalRicerca->date(), MaskAlRicerca->date()); });
    guard(QStringLiteral("EseguiElaborazioni"), [&] { CalcolaTotali(); });
}

// The fiscal printer's frame: the receipts printed for table bills, by payment kind.
void RiepilogoSpese::CalcolaTotaliScontriniZorid(const QDate& first, const QDate& last) {
    // Kept in a member because CalcolaTotali and the printed report use it again; the box decides
    // whether days or business days are counted.
    fiscal = fiscalReceiptTakings(first, last, CkQueryTurno->isChecked());
    const std::array<QLabel*, 5> kinds = {nullptr, ContanteSco, BancomatSco, CartaSco, TicketSco};
    for (size_t k = 1; k <= 4; ++k) kinds[k]->setText(amountText(fiscal.byKind[k], false));
    LblTotScontrini->setText(amountText(fiscal.total, false));
    LblTotCopSco->setText(QString::number(fiscal.covers));
}

// Reads the documents once and keeps them in figures, the source for CalcolaTotali and the report.
// The waiter list, both payment frames and the take-away caption are filled here.
void RiepilogoSpese::CalcolaTotaliFat_Ric(const QDate& first, const QDate& last) {
    figures = documentTakings(first, last, CkQueryTurno->isChecked(), kObject);
    ListModel& waiters = ListView1->model();
    waiters.clear();
    for (const WaiterTakings& w : figures.waiters) {
        ListItem& it = waiters.add(w.name);
        it.setSubItems(1, QString::number(w.covers));
        // A cell is written only when a document was added to that column: one with amount 0 shows
        // a zero, a column never used stays blank. Cell 1 holds the covers, so payment column k
        // goes into cell k + 1.
        for (int k = 1; k <= 4; ++k)
            if (w.touched[size_t(k)]) it.setSubItems(k + 1, amountRegionalText(w.paid[size_t(k)]));
    }
    widenColumnsToCells(ListView1, {1});  // each waiter's name whole, on the small screen too
    ListView1->refresh();
    CaricaCamerieriPreconto(first, last, QStringLiteral("CalcolaTotaliFat_Ric"));
    // One pass fills both frames: row k of the invoices and row k + 5 of the receipts, so the
    // totals are rows 5 and 10.
    for (int k = 1; k <= 5; ++k) {
        fatture[size_t(k)]->setText(amountCaption(figures.amount[size_t(k)]));
        copertiFatture[size_t(k)]->setText(QString::number(figures.covers[size_t(k)]));
        ricevute[size_t(k)]->setText(amountCaption(figures.amount[size_t(k + 5)]));
        copertiRicevute[size_t(k)]->setText(QString::number(figures.covers[size_t(k + 5)]));
    }
    TxtScontoFattura->setText(amountCaption(figures.invoiceDiscount));
    TxtTotScontoRicevute->setText(amountCaption(figures.receiptDiscount));
    LblTotaleAsporto->setText(Traduci(QStringLiteral("Totale")) + " " + parolaChiave(QStringLiteral("Asporto")) + ": " +
                              amountText(figures.takeAway, true));
}

// Refills one payment frame from the grouped totals; "Fat" chooses the invoices, any other word
// the receipts. Only the days count here, the business-day box does not.
void RiepilogoSpese::RecuperaDatiFat_Ric(const QString& kind) {
    const bool invoices = kind == QLatin1String("Fat");
    const std::array<QLabel*, 6>& amounts = invoices ? fatture : ricevute;
    const std::array<QLabel*, 6>& covers = invoices ? copertiFatture : copertiRicevute;
    // Card and other are emptied in advance because they are written only when seen; cash,
    // Bancomat and total keep their captions until a value replaces them.
    for (size_t k : {size_t(3), size_t(4)}) {
        amounts[k]->clear();
        covers[k]->clear();
    }
    // The leading :: is needed: without it the name would mean this method and not the free
    // function.
    const PaymentTotals t = ::RecuperaDatiFat_Ric(invoices, DayRange{MaskDalRicerca->date(), MaskAlRicerca->date()});
    if (!t.any) return;
    // The cash and Bancomat labels only when the period has a group of that word.
    if (t.cash) amounts[1]->setText(amountCaption(*t.cash));
    if (t.cashCovers) covers[1]->setText(QString::number(*t.cashCovers));
    if (t.bancomat) amounts[2]->setText(amountCaption(*t.bancomat));
    if (t.bancomatCovers) covers[2]->setText(QString::number(*t.bancomatCovers));
    if (t.cardSeen) {
        amounts[3]->setText(amountCaption(t.card));
        covers[3]->setText(QString::number(t.cardCovers));
    }
    if (t.otherSeen) {
        amounts[4]->setText(amountCaption(t.other));
        covers[4]->setText(QString::number(t.otherCovers));
    }
    // The covers total is a 16-bit count: past it the frame's totals keep their captions.
    if (t.totalCovers > 32767 || t.totalCovers < -32768) {
        // 32767 covers are still shown, 32768 are logged. By now the rows of the single payment
        // forms have been written, so only the totals stay behind.
        TracciaErrore(AppError(6, QStringLiteral("Overflow")), kObject, QStringLiteral("RecuperaDatiFat_Ric"));
        return;
    }
    amounts[5]->setText(amountCaption(t.total));
    covers[5]->setText(QString::number(t.totalCovers));
}

// Replaces the whole list at each call. The procedure name is only passed on to prebillWaiters,
// whose log entries then name the step that asked.
void RiepilogoSpese::CaricaCamerieriPreconto(const QDate& first, const QDate& last, const QString& procedure) {
    ListModel& m = LstCamerieriPreconto->model();
    m.clear();
    for (const PrebillWaiter& w : prebillWaiters(first, last, kObject, procedure)) {
        ListItem& it = m.add(w.name);
        it.setSubItems(1, w.shownAmount());
        it.setSubItems(2, w.shownCovers());
        it.setSubItems(3, w.shownDiscount());
    }
    widenColumnsToCells(LstCamerieriPreconto, {1});
    LstCamerieriPreconto->refresh();
}

// Cells follow the column order of the two category lists: quantity, total, department. The total
// before discount is written only when asked for and only for a group that a discount has changed.
void RiepilogoSpese::showCategories(ListView* view, const std::vector<CategoryGroup>& groups, bool withBeforeDiscount) {
    ListModel& m = view->model();
    m.clear();
    for (const CategoryGroup& g : groups) {
        ListItem& it = m.add(g.name);
        it.setSubItems(1, regionalNumberText(g.quantity));
        it.setSubItems(2, g.discounted ? amountRegionalText(g.total) : amountText(g.total, false));
        it.setSubItems(3, g.department);
        if (withBeforeDiscount && g.discounted) it.setSubItems(4, amountText(g.beforeDiscount, false));
    }
    view->refresh();
}

// Reads figures and fiscal as the two earlier steps left them, so it must run after both. Every
// part is a guarded step: if one list cannot be read, the other totals and lists are still worked
// out.
void RiepilogoSpese::CalcolaTotali() {
    const auto step = [&](const std::function<void()>& f) { guard(QStringLiteral("CalcolaTotali"), f); };
    const DocumentTakings& t = figures;
    step([&] {
        const std::array<std::array<QLabel*, 6>*, 4> bands = {nullptr, &ColaZ, &Pranzo, &Cena};
        for (int b = 1; b <= 3; ++b) {
            // Shifts the column by one: lunch by credit card is band[2][3] and goes to cell 2 of
            // Pranzo, the band total to cell 4. Cell 5 is set apart because it holds covers, not
            // money.
            for (int k = 1; k <= 5; ++k) (*bands[size_t(b)])[size_t(k - 1)]->setText(amountCaption(t.band[size_t(b)][size_t(k)]));
            (*bands[size_t(b)])[5]->setText(QString::number(t.bandCovers[size_t(b)]));
        }
    });
    step([&] {
        // The fiscal printer's receipts are the receipts frame's own when that frame reads the
        // fiscal receipts: counted once.
        const bool apart = !t.fromFiscalReceipts;
        // The receipts' total was rounded as it was added up, the invoices' total was not, so only
        // the latter is rounded here. Invoices of 10.125 and receipts of 20.00 give 10.12 + 20.00
        // = 30.12.
        const Currency takings = centsHalfEven(t.amount[5]) + t.amount[10] + (apart ? fiscal.total : Currency());
        const qint64 covers = t.covers[5] + t.covers[10] + (apart ? fiscal.covers : 0);
        LblTotaleIncasso->setText(Traduci(QStringLiteral("Totale Incasso")) + ": " + amountCaption(takings) + " " +
                                  siteCurrencySign());
        LblTotCoperti->setText(Traduci(QStringLiteral("Totale Coperti")) + ": " + QString::number(covers));
    });
    step([&] {
        // The first and last numbers start as "0", so a frame for which none was found reads from
        // 0 to 0.
        FrFatture->setTitle(Traduci(QStringLiteral("Fatture")) + " " + Traduci(QStringLiteral("Dal")) + " " + t.firstInvoice + " " +
                            Traduci(QStringLiteral("Al")) + " " + t.lastInvoice);
        FrRicevute->setTitle(Traduci(QStringLiteral("Ricevute")) + " " + Traduci(QStringLiteral("Dal")) + " " + t.firstReceipt + " " +
                             Traduci(QStringLiteral("Al")) + " " + t.lastReceipt);
    });
    // The lists read the period the totals read: the business days when the night's box is ticked,
    // else the calendar days.
    const QDate first = MaskDalRicerca->date(), last = MaskAlRicerca->date();
    const bool byBusinessDay = CkQueryTurno->isChecked();
    step([&] {
        // This local fiscal holds dish lines and hides, within this step, the member of the same
        // name that holds the fiscal totals.
        const HistoryRows fiscal = orderHistoryRows(0, first, last, byBusinessDay, false);
        // Discount lines are left out because the discount is spread over the groups next; keeping
        // them would take it off twice.
        std::vector<CategoryGroup> groups = groupByCategory(fiscal, true);
        // With takings of 90 and discounts of 10 the factor is 1 - 10 / 100 = 0.9, so a group of
        // 50 becomes 45.00 and groups worth 100 come down to the 90 taken.
        spreadDiscount(groups, centsHalfEven(t.amount[5]) + t.amount[10], t.invoiceDiscount + t.receiptDiscount);
        showCategories(LstGeneri, groups, true);
        // Kept for the category and department sections of the printed report.
        categories_ = groups;
    });
    step([&] {
        const HistoryRows prebills = orderHistoryRows(1, first, last, byBusinessDay, false);
        ListModel& m = ListPiattiVenduti->model();
        m.column(1).Text = Traduci(QStringLiteral("Genere"));
        m.clear();
        for (const QStringList& r : prebills) {
            ListItem& it = m.add(r.value(0));
            // A row with fewer than seven cells gives empty text for the missing ones.
            for (int k = 1; k < 7; ++k) it.setSubItems(k, r.value(k));
        }
        ListPiattiVenduti->refresh();
        // Pre-bill groups keep their full totals: no discount is spread over them and the discount
        // lines are not filtered out, so there is no total before discount to show.
        showCategories(LstGeneriP, groupByCategory(prebills, false), false);
    });
    step([&] { CaricaCamerieriPreconto(first, last, QStringLiteral("CalcolaTotali")); });
}
