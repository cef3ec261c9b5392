/*
 * Builds and runs the window that lists the restaurant's receipts and invoices of a period and
 * adds them up. The constructor only places and connects controls; Form_Load then sets today's
 * date, restores the column widths and runs the first search. Each search goes through
 * cmdTrova_Click: showList reads one list into receipts_ or invoices_, fill hands its rows to the
 * view, and Totali combines the two members, so it has to come last. Printing and opening a
 * document work on what the last search left in views and labels, while the sold dishes window
 * takes its dates from the pickers. Most steps run in their own guard, so one that fails leaves
 * the others to run.
 */
#include "reports/salesanalysis/analisivendite.h"

#include <memory>

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/manuals.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listlook.h"
#include "core/forms/mainservices.h"
#include "core/forms/periodpickers.h"
#include "core/forms/placeholder.h"
#include "core/forms/receipthistory.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "platform/clock.h"
#include "printing/previewloader.h"
#include "printing/printjob.h"
#include "restaurant/pantry/pantryreports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// Serves both as the registry key of the window and as the caller name given to the print preview.
// It has to stay above registered, whose initialiser reads it: objects of one source file are
// initialised in the order they are declared.
const QString kObject = QStringLiteral("AnalisiVendite");

// The value is not used; it only gives the registration a place to run while static objects are
// initialised. The window itself is not built then, since form<AnalisiVendite>() is called only
// when the stored factory is.
const bool registered = [] {
    registerFormFactory(kObject, [] { return &form<AnalisiVendite>(); });
    return true;
}();

// The two document lists share the height the window leaves between its top row and its keys.
constexpr int kDocumentListHeight = 4410;
// The invoices' search row, caption and list stand that much lower than the receipts' ones.
constexpr int kSecondListOffset = 480 + kDocumentListHeight;

// Gives both lists the same nine columns, so that fill, openDocument and the width settings can
// treat them alike.
ListView* documentList(QWidget* parent, const QString& name, int top) {
    auto* v = placedControl<ListView>(parent, name, QString(), 120, top, 10200, kDocumentListHeight);
    // Caption, width and alignment of each column. The first is the item's Text and the others are
    // sub-items 1 to 8, so the order is a contract with fill: 1 is the date, 5 the amount, 8 the
    // discount. A column added here also needs the count of 9 changed where widths are read and
    // written.
    const std::tuple<const char*, int, int> columns[] = {{"Num", 700, 0},      {"Data", 1500, 2},      {"Ora", 1500, 2},
                                                         {"Tavolo", 1200, 2},  {"Coperti", 1000, 2},   {"Importo ", 1650, 1},
                                                         {"Cameriere", 2000, 2}, {"Comanda", 1000, 2}, {"Sconto", 1440, 0}};
    for (const auto& [text, width, align] : columns) v->model().addColumn(QString::fromUtf8(text), width, align);
    return v;
}

// The amount with exactly two decimals, grouped, in the regional form.
QString twoDecimals(Currency v) { return FormattaEuro(amountRegionalText(centsHalfEven(v)), false); }

}  // namespace

// Assigns the control pointers, which have no initial value in the class, so nothing may use them
// before this has run. No document is read here; that waits for Form_Load.
AnalisiVendite::AnalisiVendite() {
    setCaption(QStringLiteral("Storico Ricevute - Fatture"));
    // The whole 1024x768 screen's height: the keys stand along its bottom, the lists fill the rest.
    setClientTwips(this, 15240, 11520);

    // The pickers hold the dates the searches use; the two text fields are written from them at
    // each search and later supply the heading of the prints.
    const PeriodPickers period = addPeriodPickers(this);
    MaskDalRicerca = period.from;
    MaskAlRicerca = period.to;
    MaskDal = period.fromText;
    MaskAl = period.toText;
    placedControl<QLabel>(this, "Label3", QStringLiteral("Cameriere"), 5280, 180, 1300, 420);
    cbCamerieri = placedControl<QComboBox>(this, "cbCamerieri", QString(), 6600, 120, 2600, 540);
    // Editable, so that the field can be left blank for no filter. It must be set before the
    // connections below, because lineEdit() is null for a combo box that is not editable.
    cbCamerieri->setEditable(true);
    CkSoloAsporto = placedControl<QCheckBox>(this, "CkSoloAsporto", QStringLiteral("Solo Asporto"), 9360, 120, 2000, 540);
    cmdTrova = placedControl<QPushButton>(this, "cmdTrova", QStringLiteral("Cerca"), 11520, 60, 1700, 660);

    placedControl<QLabel>(this, "LblRicevute", QStringLiteral("Ricevute"), 120, 750, 3000, 360);
    // Index 0 belongs to the receipts and 1 to the invoices throughout. The second frame stands
    // 480 + 4410 = 4890 twips lower, at 570 + 4890 = 5460.
    for (int i = 0; i < 2; ++i) {
        // Each list's quick search in its frame, which the load lays out and captions.
        const int top = 570 + i * kSecondListOffset;
        QGroupBox* frame = placedControl<QGroupBox>(this, "FrRicercaVeloce", QString(), 3240, top, 4220, 550);
        FrRicercaVeloce[size_t(i)] = frame;
        CmbCampiRicerca[size_t(i)] = placedControl<QComboBox>(frame, "CmbCampiRicerca", QString(), 120, 190, 1850, 330);
        TextCerca[size_t(i)] = placedControl<QLineEdit>(frame, "TextCerca", QString(), 2040, 190, 1650, 285);
        QPushButton* search = placedControl<QPushButton>(frame, "CmdCercaLista", QString(), 3750, 160, 375, 315);
        search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        search->setToolTip(QStringLiteral("Cerca"));
        CmdCercaLista[size_t(i)] = search;
        // Both frames use the same control names, so the Index property is what tells the two sets
        // apart. The casts give the braced list one common element type, without which the loop
        // would not compile.
        for (QWidget* w : {static_cast<QWidget*>(frame), static_cast<QWidget*>(CmbCampiRicerca[size_t(i)]),
                           static_cast<QWidget*>(TextCerca[size_t(i)]), static_cast<QWidget*>(search)})
            w->setProperty("Index", i);
    }
    LstRicevute = documentList(this, "LstRicevute", 1140);
    // Clear of its list at 800x600 too.
    placedControl<QLabel>(this, "LblFatture", QStringLiteral("Fatture"), 120, 750 + kSecondListOffset, 3000, 360);
    // Runs from 1140 + 4890 = 6030 to 10440, which leaves the row of keys at 10620 free.
    LstFatture = documentList(this, "LstFatture", 1140 + kSecondListOffset);

    // "Singoli Totali": one column for the receipts, one for the invoices.
    auto* single = placedControl<QGroupBox>(this, "FrSingoliTotali", QStringLiteral("Singoli Totali"), 10440, 780, 4680, 3960);
    placedControl<QLabel>(single, "LblColRic", QStringLiteral("Ricevute"), 1560, 300, 1500, 300);
    placedControl<QLabel>(single, "LblColFat", QStringLiteral("Fatture"), 3120, 300, 1500, 300);
    const char* rowsCaptions[] = {"Totale", "Coperti", "Sconto", "Dalla N°", "Alla N°"};
    // Addresses of the member pointers, so that the loop can create each label and store it in its
    // member. The captions, cells and names are matched by position alone: a row inserted in one
    // array has to be inserted at the same place in all five.
    QLabel** receiptsCells[] = {&lblTotIRicevute, &lblTotCRicevute, &LblScontoRicevute, &lblRicevuteDalla, &lblRicevuteAlla};
    QLabel** invoicesCells[] = {&lblTotIFatture, &lblTotCFatture, &LblScontoFatture, &lblFattureDalla, &lblFattureAlla};
    const char* receiptsNames[] = {"lblTotIRicevute", "lblTotCRicevute", "LblScontoRicevute", "lblRicevuteDalla", "lblRicevuteAlla"};
    const char* invoicesNames[] = {"lblTotIFatture", "lblTotCFatture", "LblScontoFatture", "lblFattureDalla", "lblFattureAlla"};
    for (int r = 0; r < 5; ++r) {
        // Five rows 600 apart, from 720 to 3120, inside a frame 3960 high.
        const int top = 720 + 600 * r;
        placedControl<QLabel>(single, QStringLiteral("LblSingolo") + QString::number(r), QString::fromUtf8(rowsCaptions[r]), 120, top, 1400, 360);
        *receiptsCells[r] = figureLabel(single, QString::fromLatin1(receiptsNames[r]), 1560, top, 1500, 360);
        *invoicesCells[r] = figureLabel(single, QString::fromLatin1(invoicesNames[r]), 3120, top, 1500, 360);
    }

    auto* general = placedControl<QGroupBox>(this, "FrTotaleGenerale", QStringLiteral("TOTALE Generale"), 10440, 4860, 4680, 3960);
    const char* generalCaptions[] = {"Incasso", "Coperti", "Media Giorno", "Media Persona", "giorni periodo", "giorni apertura"};
    // Same scheme as above: captions, cells and names go together by position, here in six rows
    // from 360 to 360 + 580 * 5 = 3260.
    QLabel** generalCells[] = {&lblTotGIncasso, &lblTotGCoperti, &lblIncassoMedioGiorno, &lblIncassoMedioPersona, &lblGiorni,
                               &lblGiorniApertura};
    const char* generalNames[] = {"lblTotGIncasso", "lblTotGCoperti", "lblIncassoMedioGiorno", "lblIncassoMedioPersona", "lblGiorni",
                                  "lblGiorniApertura"};
    for (int r = 0; r < 6; ++r) {
        const int top = 360 + 580 * r;
        placedControl<QLabel>(general, QStringLiteral("LblGenerale") + QString::number(r), QString::fromUtf8(generalCaptions[r]), 120, top, 2200, 360);
        *generalCells[r] = figureLabel(general, QString::fromLatin1(generalNames[r]), 2400, top, 2160, 360);
    }

    CmdStampaRicevute = placedControl<QPushButton>(this, "CmdStampaRicevute", QStringLiteral("Stampa Ricevute"), 120, 10620, 2400, 780);
    CmdStampaFatture = placedControl<QPushButton>(this, "CmdStampaFatture", QStringLiteral("Stampa Fatture"), 2640, 10620, 2400, 780);
    cmdStatistiche = placedControl<QPushButton>(this, "cmdStatistiche", QStringLiteral("Portate vendute"), 5160, 10620, 2400, 780);
    CmdStampaMagazzino = placedControl<QPushButton>(this, "CmdStampaMagazzino", QStringLiteral("Report Magazzino"), 7680, 10620, 2400, 780);
    CmdEsci = placedControl<QPushButton>(this, "CmdEsci", QStringLiteral("Esci"), 13320, 10620, 1800, 780);
    makeHelpKey(this, 12600, 10760, 600);
    for (QPushButton* k : {cmdTrova, CmdStampaRicevute, CmdStampaFatture, cmdStatistiche, CmdStampaMagazzino, CmdEsci, CmdCercaLista[0],
                           CmdCercaLista[1]})
        makeTouchKey(k);
    centerWindow(this);

    connect(cmdTrova, &QPushButton::clicked, this, [this] { cmdTrova_Click(); });
    // The signal clicked comes from a click and not from setChecked, so setting the box from code
    // would start no search.
    connect(CkSoloAsporto, &QCheckBox::clicked, this, [this] { cmdTrova_Click(); });
    // Only the Enter key searches from this field; picking a name in the list changes the text but
    // waits for the next search.
    connect(cbCamerieri->lineEdit(), &QLineEdit::returnPressed, this, [this] { cmdTrova_Click(); });
    connect(LstRicevute, &ListView::ItemClick, this, [this] { LstRicevute_Click(); });
    connect(LstFatture, &ListView::ItemClick, this, [this] { LstFatture_Click(); });
    connect(CmdStampaRicevute, &QPushButton::clicked, this, [this] { CmdStampa_Click(false); });
    connect(CmdStampaFatture, &QPushButton::clicked, this, [this] { CmdStampa_Click(true); });
    connect(cmdStatistiche, &QPushButton::clicked, this, [this] { cmdStatistiche_Click(); });
    connect(CmdStampaMagazzino, &QPushButton::clicked, this, [this] { CmdStampaMagazzino_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
}

// The dates are set first and the search runs last, because the search reads the pickers and the
// waiter field prepared in between. Each part has its own guard, so a failed look or width setting
// still leaves a window that can search.
void AnalisiVendite::Form_Load() {
    const QDate today = platform::now().date();
    MaskDalRicerca->setDate(today);
    MaskAlRicerca->setDate(today);
    lblGiorni->setText(QStringLiteral("1"));
    guard(QStringLiteral("Form_Load"), [&] { LeggiFileSaldi(5, *this); });
    guard(QStringLiteral("Form_Load"), [&] {
        DisegnaTasto(CmdEsci, 2, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(cmdStatistiche, 4, QStringLiteral("blu"), 1, this, 0);
    });
    guard(QStringLiteral("Form_Load"), [&] {
        const InterfaceSettings& ui = interfaceSettings();
        for (ListView* v : {LstRicevute, LstFatture}) applyStationListLook(v, ui.ListBackColor1, ui.ListForeColor1);
    });
    guard(QStringLiteral("Form_Load"), [&] {
        // Names under which the column widths are kept. Form_QueryUnload writes under the same
        // two, spelled exactly alike; changing one side alone would lose the saved widths.
        QString receipts = QStringLiteral("ListaStoricoRic"), invoices = QStringLiteral("ListaSoricoFature");
        LeggiLarghezzaCampiLista(LstRicevute->model(), 9, receipts, LstRicevute->model());
        LeggiLarghezzaCampiLista(LstFatture->model(), 9, invoices, LstFatture->model());
        LstRicevute->refresh();
        LstFatture->refresh();
    });
    guard(QStringLiteral("Form_Load"), [&] {
        // Same order as the quick search arrays, receipts then invoices, so that index i joins
        // each search to its own list.
        const std::array<ListView*, 2> lists = {LstRicevute, LstFatture};
        for (size_t i = 0; i < 2; ++i) {
            CaricaComboListe(CmbCampiRicerca[i], lists[i]->model(), 1, 9, 0, FrRicercaVeloce[i], TextCerca[i], CmdCercaLista[i], false,
                             nullptr, false, nullptr);
            // Tall enough for a finger on the 800x600 screen too, inside the frame's height.
            setTwipsHeight(CmbCampiRicerca[i], 360);
            setTwipsHeight(TextCerca[i], 360);
            setTwipsHeight(CmdCercaLista[i], 375);
            setTwipsWidth(CmdCercaLista[i], 375);
            // The view's pointer is copied into the callback, since the local array lists is gone
            // by the time a search calls it.
            connectListSearch(CmbCampiRicerca[i], TextCerca[i], CmdCercaLista[i], lists[i]->model(), [v = lists[i]] { v->refresh(); });
        }
    });
    guard(QStringLiteral("CaricaCamerieri"), [&] {
        cbCamerieri->clear();
        cbCamerieri->addItems(CaricaCamerieri());
        // Qt selects the first entry when items are added to an empty combo box. Without clearing
        // both the index and the text, the first search would show that waiter's documents only.
        cbCamerieri->setCurrentIndex(-1);
        cbCamerieri->setEditText(QString());
    });
    // Shows today's documents at once, with no waiter filter.
    cmdTrova_Click();
}

// A click on a skin element: its press effect, then the command of the key drawn there.
void AnalisiVendite::ClickPulsante(int index) {
    // The effect is asked for whatever the index; only 0 to 4 have a command, and they call the
    // same handlers as the ordinary buttons.
    EffettoTasto(index, this, 1);
    switch (index) {
    case 0: CmdStampa_Click(false); break;
    case 1: Unload(); break;
    case 2: cmdTrova_Click(); break;
    case 3: cmdStatistiche_Click(); break;
    case 4: CmdStampa_Click(true); break;
    default: break;
    }
}

// Saves the column widths as the user left them. The cancel argument is not touched, so this step
// does not hold the window open.
void AnalisiVendite::Form_QueryUnload(int&, int) {
    guard(QStringLiteral("CmdEsci_Click"), [&] {
        QString receipts = QStringLiteral("ListaStoricoRic"), invoices = QStringLiteral("ListaSoricoFature");
        ScriviLarghezzaCampiLista(LstRicevute->model(), 9, receipts);
        ScriviLarghezzaCampiLista(LstFatture->model(), 9, invoices);
    });
}

// Shows the length of the period and its opening days. A reversed period shows a negative length:
// from the 10th to the 7th gives -3, while the opening days show 1, the least
// CalcolaGiorniDiApertura returns.
void AnalisiVendite::refreshDays() {
    const QDate first = MaskDalRicerca->date(), last = MaskAlRicerca->date();
    lblGiorni->setText(QString::number(first <= last ? periodDays(first, last) : first.daysTo(last)));
    lblGiorniApertura->setText(QString::number(CalcolaGiorniDiApertura(first, last)));
}

void AnalisiVendite::cmdTrova_Click() {
    // Fixes the period as text at the moment of the search. Prints take their heading from here,
    // so a date changed in a picker afterwards does not reach them until the next search.
    MaskDal->setText(ConvertData(MaskDalRicerca->date()));
    MaskAl->setText(ConvertData(MaskAlRicerca->date()));
    refreshDays();
    // Equal dates are accepted and mean a single day. A reversed period stops here, before either
    // list is read, so rows and sums stay as they were.
    if (MaskDalRicerca->date() > MaskAlRicerca->date()) {
        NewMsgBox(QStringLiteral("Data Inizio Ricerca più Recente Fine Ricerca! Operazione non Valida"), 48);
        return;
    }
    VisualizzaRicevute();  // each list logs its own failure
    // Both lists have to be read before Totali, which adds the sums these two calls store in
    // receipts_ and invoices_.
    VisualizzaFatture();
    guard(QStringLiteral("cmd_trova"), [&] { Totali(); });
    cmdStatistiche->setEnabled(true);
}

// Replaces the rows of one view. Rows are not built here: the model gets a function that makes any
// stretch of them when asked.
void AnalisiVendite::fill(ListView* view, const AnalysisList& list, bool invoices) {
    ListModel& m = view->model();
    m.search.ListaSalvata = false;  // a search of the old rows is over
    m.search.hasSaved = false;
    // An empty result stops at this clear: no row function is installed and the view is only
    // refreshed.
    m.clear();
    // The rows made as the list shows them (a year holds tens of thousands of receipts).
    if (!list.rows.empty()) {
        // The function outlives this call, and the next search overwrites receipts_ or invoices_,
        // so it keeps a shared copy of its own instead of a reference to the member. Copies of the
        // function then share the one vector.
        const auto rows = std::make_shared<const std::vector<AnalysisRow>>(list.rows);
        // The model counts rows from 1 and the vector from 0: a request with first = 101 and n =
        // 50 reads elements 100 to 149.
        m.setRowsOnDemand(int(rows->size()), [rows, invoices](int first, int n) {
            std::vector<ListItem> made(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                const AnalysisRow& r = (*rows)[size_t(first - 1 + i)];
                ListItem& it = made[size_t(i)];
                it.Text = r.code;
                // openDocument turns this text back into a date with readRegionalDate, so the two
                // formats have to stay a pair.
                it.setSubItems(1, regionalShortDate(r.date));
                it.setSubItems(2, r.time);
                it.setSubItems(3, r.table);
                it.setSubItems(4, QString::number(r.covers));
                // An invoice's Totale that is no number shows as it reads.
                it.setSubItems(5, !r.amountIsNumber ? (invoices ? r.amountAsRead : QString())
                                  : invoices        ? amountRegionalText(r.amount)
                                                    : twoDecimals(r.amount));
                it.setSubItems(6, r.waiter);
                it.setSubItems(7, r.order);
                it.setSubItems(8, amountRegionalText(r.discount));
            }
            return made;
        });
    }
    view->refresh();
}

void AnalisiVendite::VisualizzaRicevute() { showList(false); }
void AnalisiVendite::VisualizzaFatture() { showList(true); }

// One of the two lists read for the window's period and filters, with its totals' labels; a list
// that cannot be read is logged under its own procedure and its figures stay as they were.
void AnalisiVendite::showList(bool invoices) {
    guard(invoices ? QStringLiteral("VisualizzaFatture") : QStringLiteral("VisualizzaRicevute"), [&] {
        // A reference to the member, not a copy: the result has to remain there for Totali after
        // this call ends.
        AnalysisList& list = invoices ? invoices_ : receipts_;
        // The member is assigned only once the whole list has been read, so a read that throws
        // leaves the previous one complete. A ticked CkSoloAsporto is passed as leaveOutTakeAway:
        // rows of take-away rooms are dropped. The waiter's text goes in as typed or picked.
        list = analysisList(invoices, DayRange{MaskDalRicerca->date(), MaskAlRicerca->date()}, CkSoloAsporto->isChecked(),
                            cbCamerieri->currentText());
        fill(invoices ? LstFatture : LstRicevute, list, invoices);
        (invoices ? lblTotCFatture : lblTotCRicevute)->setText(QString::number(list.covers));
        (invoices ? lblTotIFatture : lblTotIRicevute)->setText(amountText(list.amount, false));
        (invoices ? LblScontoFatture : LblScontoRicevute)->setText(amountText(list.discount, false));
        (invoices ? lblFattureDalla : lblRicevuteDalla)->setText(list.lowest);
        (invoices ? lblFattureAlla : lblRicevuteAlla)->setText(list.highest);
    });
}

// Works only on the sums already in the two members and reads no document. For example, receipts
// of 900 with 30 covers and invoices of 300 with 10 covers over 3 days give 1200 and 40, so 400 a
// day and 30 a person.
void AnalisiVendite::Totali() {
    PeriodTotals t;
    // The daily average divides by the length of the period, not by the opening days shown in the
    // same frame.
    t.days = periodDays(MaskDalRicerca->date(), MaskAlRicerca->date());
    // A plain sum does not count a sale twice, because analysisList leaves an invoice made for a
    // receipt out of the invoices' sums.
    t.takings = receipts_.amount + invoices_.amount;
    t.covers = receipts_.covers + invoices_.covers;
    lblTotGIncasso->setText(amountText(t.takings, false));
    lblTotGCoperti->setText(QString::number(t.covers));
    lblIncassoMedioGiorno->setText(amountText(centsHalfEven(t.perDay()), false));
    // With no covers there is no average to work out, and a plain 0 is shown.
    lblIncassoMedioPersona->setText(t.covers > 0 ? amountText(centsHalfEven(t.perCover()), false) : QStringLiteral("0"));
}

// Opens the receipt history on the selected row, for either list.
void AnalisiVendite::openDocument(ListView* view, bool invoices) {
    const ListModel& m = view->model();
    ReceiptHistoryRequest r;
    r.kind = invoices ? HistoryKind::RestaurantInvoices : restaurantReceiptKind();
    r.modal = vbModal;
    // Row indexes start at 1. With nothing selected the request goes out without number or day.
    if (const int i = m.selectedIndex(); i > 0) {
        r.number = m.item(i).Text;
        // The number is already set at this point, so a date that cannot be read is logged and the
        // history still opens, with the day left at its initial value.
        guard(invoices ? QStringLiteral("LstFatture_Click") : QStringLiteral("LstRicevute_Click"),
              [&] { r.day = readRegionalDate(m.item(i).SubItems(1)); });
    }
    receiptHistory().open(r);
}

void AnalisiVendite::LstRicevute_Click() { openDocument(LstRicevute, false); }
void AnalisiVendite::LstFatture_Click() { openDocument(LstFatture, true); }

void AnalisiVendite::cmdStatistiche_Click() {
    const QString sold = QStringLiteral("AnalisiIncassiZorid");
    // A null pointer covers both a placeholder name and a name for which no window is found;
    // either way the user gets the substitute message or window below.
    Form* w = isPlaceholderName(sold) ? nullptr : formByName(sold);
    if (!w) {
        showWindowOrFeatureToCome(sold, Traduci(QStringLiteral("Portate vendute")), vbModal);
        return;
    }
    // Loading comes before the dates are set, because a window's load may set dates of its own, as
    // Form_Load does here. Showing it comes last: it is modal, so dates set afterwards would come
    // too late.
    w->Load();
    // The other window's controls are looked up by name and accepted only if they are date
    // editors; a missing or different control is passed over and keeps what it holds.
    for (const auto& [name, day] : {std::pair{QStringLiteral("MaskDal"), MaskDalRicerca->date()},
                                    std::pair{QStringLiteral("MaskAl"), MaskAlRicerca->date()}})
        if (auto* picker = qobject_cast<QDateEdit*>(w->control(name))) picker->setDate(day);
    w->Show(vbModal);
}

// The restaurant warehouse's stock list, valued at its items' costs.
void AnalisiVendite::CmdStampaMagazzino_Click() {
    // Neither the period nor the filters of this window enter into it. The stock value is worked
    // out first and handed to the report as text.
    guard(QStringLiteral("CmdStampaMagazzino_Click"), [] { showReport(ReportMagazzino(amountText(warehouseStockValue(), true))); });
}

// Prints the list from the view's model and its totals from the labels, so no document is read
// again.
void AnalisiVendite::CmdStampa_Click(bool invoices) {
    guard(invoices ? QStringLiteral("CmdStampaFatture_Click") : QStringLiteral("CmdStampaRicevute_Click"), [&] {
        ListView* view = invoices ? LstFatture : LstRicevute;
        PrintJob job;
        RigaStampa& head = job.array[0];
        head.Testo[5] = Traduci(invoices ? QStringLiteral("Fatture") : QStringLiteral("Ricevute")) + " " + MaskDal->text() + " - " +
                        MaskAl->text();
        head.Testo[7] = QStringLiteral("*");
        RigaStampa& foot = job.array[3];
        // Taken as text from the labels, so the foot shows the same figures, in the same format,
        // as the screen.
        foot.Testo[1] = (invoices ? lblTotIFatture : lblTotIRicevute)->text();
        foot.Testo[2] = (invoices ? lblTotCFatture : lblTotCRicevute)->text();
        foot.Testo[3] = QStringLiteral("*");
        qint16 kind = 0;
        // The print keeps its settings apart from the lists' column widths.
        QString name = invoices ? QStringLiteral("ListaFattureZorid") : QStringLiteral("ListaRicevuteZorid");
        PreviewCaller caller;
        caller.name = kObject;
        // The job is moved away here, and head and foot refer into it, so everything they carry
        // has to be filled in before this call.
        CaricaAnteprimaStampa(view->model(), 8, kind, name, caller, QString(), QString(), std::move(job));
    });
}
