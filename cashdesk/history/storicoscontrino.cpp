// The receipt history window: its controls and layout, load, activation, the search and its
// loaders by kind, the row click and its item loaders by kind, the totals line, the date arrows,
// the skinned keys and the exit. The loaders are in historylists.cpp, the reprint, reversal and
// return in historyactions.cpp.
#include "cashdesk/history/storicoscontrino.h"
#include "core/forms/paintnow.h"

#include "cashdesk/takings/takings.h"
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/dialogs/manuals.h"
#include "core/forms/form.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/receipthistory.h"
#include "core/forms/twips.h"
#include "core/lists/listchart.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "platform/clock.h"

#include <QChartView>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Used as the object name, as the key under which the form factory is registered at the end, and
// as the origin passed to many runStep calls. It is defined before that registration because
// globals in one source file are initialised from top to bottom.
const QString kName = QStringLiteral("StoricoScontrino");
const QString kObject = QStringLiteral("Storico SCONTRINO");

QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = named(new QLabel(caption, parent), name);
    l->setWordWrap(false);
    return l;
}

QPushButton* key(QWidget* parent, const char* name, const QString& caption) {
    return named(new QPushButton(caption, parent), name);
}

// A line edit that is never shown to the user but carries state: kind() and the search read their
// input from such boxes.
QLineEdit* hiddenBox(QWidget* parent, const char* name) {
    auto* e = named(new QLineEdit(parent), name);
    e->hide();
    return e;
}

QDateEdit* datePicker(QWidget* parent, const char* name) { return namedDatePicker(parent, QString::fromLatin1(name)); }

// The chart title of each kind.
QString chartTitle(const QString& kind) {
    // An empty kind means till receipts, here as in search() and loadItems().
    if (kind.isEmpty()) return QStringLiteral("Grafico Scontrini");
    if (kind == QLatin1String("RicevutaRistoranteStFiscale") || kind == QLatin1String("RicevutaRistorante"))
        return QStringLiteral("Grafico Ricevute");
    if (kind == QLatin1String("FatturaRistorante")) return QStringLiteral("Grafico Fatture");
    // These kinds give the chart an empty title, which differs from the fallback below: an
    // unlisted kind is titled as receipts, just as search() loads receipts for it.
    if (kind == QLatin1String("FattureQuorvin") || kind == QLatin1String("RicevuteQuorvin") ||
        kind == QLatin1String("OrdiniRistorante"))
        return QString();
    return QStringLiteral("Grafico Scontrini");
}

// The window as other windows open it.
class WindowHistory : public ReceiptHistory {
public:
    // The request is written into the form before Show, so the search in Form_Activate finds kind,
    // number and day in place. Form_Load puts today into the date picker, so a handed-over day
    // lasts only when loading has come before handOver.
    void open(const ReceiptHistoryRequest& r) override {
        runStep(kName, QStringLiteral("Show"), [&] {
            StoricoScontrino& w = form<StoricoScontrino>();
            w.handOver(historyKindText(r.kind), r.number, r.day);
            w.Show(r.modal);
        });
    }
};

}  // namespace

// Builds the controls, hides those that only some uses need, sizes the window and connects the
// signals last. The layout step needs the columns already defined, because it ends by scaling
// their widths.
StoricoScontrino::StoricoScontrino() {
    setObjectName(kName);
    setCaption(QStringLiteral("Storico Scontrini Emessi"));
    createSkinArrays();

    txtProgramma = hiddenBox(this, "txtProgramma");
    TxtNumDoc = hiddenBox(this, "TxtNumDoc");
    TxtNomeFileFatt = hiddenBox(this, "TxtNomeFileFatt");
    txtRagioneSociale = hiddenBox(this, "txtRagioneSociale");

    Label4 = label(this, "Label1", QStringLiteral("Data"));
    Label3Dal = label(this, "Label1", QStringLiteral("Data Dal"));
    Label3Dal->hide();
    MaskDal = datePicker(this, "MaskDal");
    MaskAl = datePicker(this, "MaskAl");
    // The end date stays hidden and setDay() leaves it alone: Form_Load gives it today's date, and
    // search() passes it to the chart as the second date of the range.
    MaskAl->hide();
    ImgDataIndietro = key(this, "ImgDataIndietro", QStringLiteral("<"));
    ImgDataAvanti = key(this, "ImgDataAvanti", QStringLiteral(">"));

    LstScontrini = named(new ListView(this), "LstScontrini");
    // Widths are in twips, and the width 0 keeps the "Cop." column out of sight. Columns count
    // from 1: the first is the item's Text, the second its SubItems(1).
    setColumns(LstScontrini->model(), {{QStringLiteral("N.Scontrino"), 2540}, {QStringLiteral("Data "), 2540},
                                       {QStringLiteral("Ora"), 2540}, {QStringLiteral("Totale"), 2540},
                                       {QStringLiteral("Cop."), 0}, {QStringLiteral("Tavolo"), 2540},
                                       {QStringLiteral("Sconto"), 2540}});
    // Column 4 is "Totale". The alignment has to be set after setColumns, which resets it to 0 for
    // each column it writes; the same order holds for the two lists below.
    LstScontrini->model().column(4).Alignment = 1;
    LstArticoli = named(new ListView(this), "LstArticoli");
    setColumns(LstArticoli->model(), {{QStringLiteral("Reparto"), 3528}, {QString::fromUtf8("Articolo"), 7937},
                                      {QString::fromUtf8("Quantità"), 2028}, {QStringLiteral("Prezzo"), 2293}});
    LstArticoli->model().column(4).Alignment = 1;
    ListaTurni = named(new ListView(this), "ListaTurni");
    setColumns(ListaTurni->model(), {{QStringLiteral("Turno"), 617}, {QStringLiteral("Responsabile"), 2999},
                                     {QStringLiteral("Tot."), 1411}});
    ListaTurni->model().column(3).Alignment = 2;
    ListaTurni->model().Font.Name = QStringLiteral("Verdana");

    LabelLista = label(this, "LabelLista", QStringLiteral("Lista scontrini emessi"));
    Labeltot = label(this, "Labeltot", QStringLiteral("Totale venduto nello scontrino"));
    LblArticoliScontrino = label(this, "LblArticoliScontrino", QStringLiteral("Articoli venduti nello scontrino"));
    LabelTotArticoli = label(this, "LabelTotArticoli", QStringLiteral("0"));
    LblImponibile = label(this, "LblImponibile", QStringLiteral("Totale Imponibile"));
    LblIva = label(this, "LblIva", QStringLiteral("Totale iva"));
    LblImponibile->hide();
    LblIva->hide();
    LblTot = label(this, "LblTot", QStringLiteral("Totale vendita giornata + sconto"));

    FrCliente = named(new QGroupBox(QStringLiteral("Cliente"), this), "FrCliente");
    LblCliente1 = label(FrCliente, "LblCliente1", QString());
    LblCliente2 = label(FrCliente, "LblCliente2", QString());
    LblCliente3 = label(FrCliente, "LblCliente3", QString());
    LblCliente4 = label(FrCliente, "LblCliente4", QString());
    FrCliente->hide();
    Frame1 = named(new QGroupBox(QStringLiteral("Grafico Incassi-Tempo"), this), "Frame1");
    MSChart1 = named(new QChartView(Frame1), "MSChart1");
    // Clicks on the chart pass through to the frame around it, so the chart itself does not react
    // to the mouse.
    MSChart1->setAttribute(Qt::WA_TransparentForMouseEvents);

    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Caricamento"), this), "CaricamentoInCorso");
    ProgressBar1 = named(new QProgressBar(CaricamentoInCorso), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    // These two labels and the bar are placed relative to the panel, so they are positioned once
    // here and layOut() only has to move the panel.
    auto* wait = label(CaricamentoInCorso, "Label3", QStringLiteral("Attendere!"));
    auto* loading = label(CaricamentoInCorso, "Label9", QStringLiteral("Caricamento in corso..."));
    setTwipsGeometry(wait, 240, 300, 2400, 300);
    setTwipsGeometry(loading, 2760, 300, 3000, 300);
    setTwipsGeometry(ProgressBar1, 240, 720, 5520, 300);
    CaricamentoInCorso->hide();

    CmdStorno = key(this, "CmdStorno", QStringLiteral("Storno "));
    CmdRiScarico = key(this, "CmdRiScarico", QStringLiteral("Reso"));
    CmdRiStampaScontrino = key(this, "CmdRiStampaScontrino", QStringLiteral("Ristampa"));
    CmdCerca = key(this, "CmdCerca", QStringLiteral("Cerca"));
    CmdEsci = key(this, "CmdEsci", QStringLiteral("Esci"));
    ImgHelp = key(this, "ImgHelp", QStringLiteral("?"));

    const QSize screen = screenTwips();
    // Each side is clamped to the range the layout is drawn for: a screen 28800 twips wide gives
    // 15360, one 10000 wide gives 12000, so on a smaller screen the window keeps its minimum and
    // runs past the edge.
    layOut(std::max(12000, std::min(15360, screen.width())), std::max(9000, std::min(11520, screen.height())));

    connect(CmdStorno, &QPushButton::clicked, this, [this] { CmdStorno_Click(); });
    connect(CmdRiScarico, &QPushButton::clicked, this, [this] { CmdRiScarico_Click(); });
    connect(CmdRiStampaScontrino, &QPushButton::clicked, this, [this] { CmdRiStampaScontrino_Click(); });
    connect(CmdCerca, &QPushButton::clicked, this, [this] { CmdCerca_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(ImgDataIndietro, &QPushButton::clicked, this, [this] { ImgDataIndietro_Click(); });
    connect(ImgDataAvanti, &QPushButton::clicked, this, [this] { ImgDataAvanti_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { guard(QStringLiteral("ImgHelp_Click"), [&] { ApriManualeForm(this, 0); }); });
    // The row passed by the signal is ignored; the handler asks the model for its selected index,
    // which lets Form_Activate call it too after selecting a row in code.
    connect(LstScontrini, &ListView::ItemClick, this, [this](int) { LstScontrini_Click(); });
    connect(MaskDal, &QDateEdit::dateChanged, this, [this](const QDate&) {
        // Both conditions matter: settingDay_ filters out dates set by code, whose callers decide
        // themselves whether to search, and isLoaded() keeps a date change before loading from
        // starting a search.
        if (!settingDay_ && isLoaded()) CmdCerca_Click();  // MaskDal_Change: the user picked a day
    });
}

// Twips: the 1024x768 screen is 15360 x 11520, the 800x600 one 12000 x 9000. The document list and
// the items share the left part; the chart (or the customer), the shifts and the item totals the
// right one; the totals line and the keys run along the bottom.
void StoricoScontrino::layOut(int W, int H) {
    // With W = 15360 the margins take 360 and the left part three fifths of the rest: leftW =
    // 9000, rightX = 9240, rightW = 6000, which ends exactly one margin before the right edge.
    constexpr int m = 120, keyH = 600, keyW = 1400, lineH = 330;
    setClientTwips(this, W, H);
    const int leftW = (W - 3 * m) * 3 / 5;
    const int rightX = 2 * m + leftW, rightW = W - rightX - m;
    setTwipsGeometry(Label4, m, 240, 600, lineH);
    setTwipsGeometry(ImgDataIndietro, 780, m, 700, keyH);
    setTwipsGeometry(MaskDal, 1560, m, 2100, keyH);
    setTwipsGeometry(ImgDataAvanti, 3740, m, 700, keyH);
    // The hidden "from" label and end date share the space of the two captions below, so showing
    // either of them means hiding or moving those captions.
    setTwipsGeometry(Label3Dal, 4560, 240, 900, lineH);
    setTwipsGeometry(MaskAl, 4560, m, 2100, keyH);
    setTwipsGeometry(LabelLista, 4560, 60, W - 4560 - m, lineH);
    setTwipsGeometry(Labeltot, 4560, 60 + lineH + 30, W - 4560 - m, lineH);

    // The vertical plan works upwards from the bottom keys and downwards from the date row, then
    // divides what is left. With H = 11520: keysTop 10800, totTop 10350, listTop 840, middle 9390.
    const int keysTop = H - m - keyH;
    const int totTop = keysTop - m - lineH;
    const int listTop = m + keyH + m;
    const int middle = totTop - m - listTop;  // both lists and the items' caption
    // The items' caption and two margins come off first, then the documents get 11/20 and the
    // items the remainder. For middle = 9390 that is 8820 to share: docH 4851 and itemsH 3969.
    const int docH = (middle - lineH - 2 * m) * 11 / 20;
    const int itemsCaption = listTop + docH + m;
    const int itemsTop = itemsCaption + lineH + m;
    const int itemsH = totTop - m - itemsTop;

    setTwipsGeometry(LstScontrini, m, listTop, leftW, docH);
    const int chartH = docH * 3 / 5;
    setTwipsGeometry(Frame1, rightX, listTop - 60, rightW, chartH + 60);
    setTwipsGeometry(MSChart1, 60, 240, rightW - 120, chartH - 240);
    // The customer box takes the same rectangle as the chart frame, so only one of the two can be
    // visible at a time.
    setTwipsGeometry(FrCliente, rightX, listTop - 60, rightW, chartH + 60);
    int t = 300;
    for (QLabel* l : {LblCliente1, LblCliente2, LblCliente3, LblCliente4}) {
        setTwipsGeometry(l, 120, t, rightW - 240, lineH);
        t += lineH + 60;
    }
    // The shifts fill the height left under the chart, so their lower edge meets that of the
    // document list: with docH 4851, chartH is 2910 and the shifts get 1821.
    setTwipsGeometry(ListaTurni, rightX, listTop + chartH + m, rightW, docH - chartH - m);

    setTwipsGeometry(LblArticoliScontrino, m, itemsCaption, leftW, lineH);
    setTwipsGeometry(LstArticoli, m, itemsTop, leftW, itemsH);
    setTwipsGeometry(LabelTotArticoli, rightX, itemsTop, rightW, lineH);
    setTwipsGeometry(LblImponibile, rightX, itemsTop + lineH + m, rightW, lineH);
    setTwipsGeometry(LblIva, rightX, itemsTop + 2 * (lineH + m), rightW, lineH);
    setTwipsGeometry(LblTot, m, totTop, W - 2 * m, lineH);

    int left = m;
    for (QPushButton* b : {CmdStorno, CmdRiScarico, CmdRiStampaScontrino, CmdCerca}) {
        setTwipsGeometry(b, left, keysTop, keyW, keyH);
        left += keyW + m;
    }
    setTwipsGeometry(CmdEsci, W - m - keyW, keysTop, keyW, keyH);
    setTwipsGeometry(ImgHelp, W - 2 * m - keyW - keyH, keysTop, keyH, keyH);
    setTwipsGeometry(CaricamentoInCorso, (W - 6000) / 2, (H - 1300) / 2, 6000, 1300);
    // The designed columns in proportion, narrowed to the list's width so a finger sees every one
    // (the widths a user drags are kept in Liste.ini as before).
    for (ListView* v : {LstScontrini, LstArticoli, ListaTurni}) {
        ListModel& list = v->model();
        // Read back from the list just placed, so this loop has to stay after the geometry calls
        // above.
        const int room = twipsGeometry(v).width - 400;  // the border and a vertical scroll bar
        int sum = 0;
        for (int k = 1; k <= list.columnCount(); ++k) sum += list.column(k).Width;
        // Columns that already fit are left alone, so this only narrows and never widens. The zero
        // test protects the division below when the room is negative and all widths are 0.
        if (sum <= room || sum == 0) continue;
        // Multiplying before dividing keeps the integer result close: six columns of 2540 make
        // 15240, and with room 8600 each becomes 1433, together 8598. Rounding down means the sum
        // cannot exceed the room, and a column of width 0 stays hidden.
        for (int k = 1; k <= list.columnCount(); ++k) list.column(k).Width = list.column(k).Width * room / sum;
        list.changed();
    }
}

// Adds columns until there are enough, then rewrites them by position with translated captions.
// Surplus columns are not removed, so a list that had more keeps the extra ones at the end.
void StoricoScontrino::setColumns(ListModel& list, const std::vector<std::pair<QString, int>>& columns) {
    while (list.columnCount() < static_cast<int>(columns.size())) list.addColumn(QString());
    for (size_t k = 0; k < columns.size(); ++k) {
        ListColumn& c = list.column(static_cast<int>(k) + 1);
        c.Text = Traduci(columns[k].first);
        c.Width = columns[k].second;
        c.Alignment = 0;
    }
    // Notified once after all columns are written, not for each of them.
    list.changed();
}

QString StoricoScontrino::kind() const { return txtProgramma->text(); }
QDate StoricoScontrino::day() const { return MaskDal->date(); }
QString StoricoScontrino::dayText() const { return regionalShortDate(day()); }

// QDateEdit emits dateChanged inside setDate, so the flag must be up around that call; without it
// each date set by code would start a search of its own.
void StoricoScontrino::setDay(const QDate& d) {
    settingDay_ = true;
    MaskDal->setDate(d);
    settingDay_ = false;
}

// Kind and number are overwritten even when empty, which clears those of an earlier request; a
// missing or invalid day leaves the picker as it is. Nothing is searched here, that happens on
// activation.
void StoricoScontrino::handOver(const QString& kind, const QString& number, const std::optional<QDate>& d) {
    txtProgramma->setText(kind);
    TxtNumDoc->setText(number);
    if (d && d->isValid()) setDay(*d);
}

void StoricoScontrino::Form_Load() {
    const QString proc = QStringLiteral("load");
    auto step = [&](const std::function<void()>& f) { runStep(kObject, proc, f); };
    step([&] {
        const QDate today = platform::now().date();
        setDay(today);
        MaskAl->setDate(today);
    });
    step([&] {
        // The counts 4, 7 and 3 are the columns the constructor defines for each list.
        // CmdEsci_Click writes the widths with the same counts and section names, so a new column
        // must be added in all three places.
        for (auto [list, n] : {std::pair{LstArticoli, 4}, std::pair{LstScontrini, 7}, std::pair{ListaTurni, 3}}) {
            QString section = list->objectName();
            // A copy taken before the widths are read, so the shift list's font name can be put
            // back afterwards whatever the call does to the model, with Verdana standing in for an
            // empty name.
            const ListFont font = list->model().Font;
            LeggiLarghezzaCampiLista(list->model(), static_cast<qint16>(n), section, list->model());
            if (list == ListaTurni) list->model().Font.Name = font.Name.isEmpty() ? QStringLiteral("Verdana") : font.Name;
        }
    });
    // Elements 1 to 41, each once: the background element is among them.
    step([&] { createSkinElements(*this, 1, kSkinBackground); });
    step([&] {
        // The key numbers 1, 2, 3, 4 and 6 are the case labels in ClickPulsante, so renumbering a
        // key here means changing it there.
        DisegnaTasto(CmdStorno, 1, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdRiScarico, 2, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdRiStampaScontrino, 3, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdCerca, 4, QStringLiteral("Verde"), 3, this, 0);
        DisegnaTasto(CmdEsci, 6, QStringLiteral("Grigio"), 1, this, 0);
    });
    step([&] {
        const InterfaceSettings& s = interfaceSettings();
        setBackColor(LstScontrini, static_cast<WinColor>(s.ListBackColor1));
        setForeColor(LstScontrini, static_cast<WinColor>(s.ListForeColor1));
        setBackColor(LstArticoli, static_cast<WinColor>(s.ListBackColor2));
        setForeColor(LstArticoli, static_cast<WinColor>(s.ListForeColor2));
        setBackColor(this, static_cast<WinColor>(s.Sfondo1));
    });
    step([&] { CaricaSfondoForm(*this); });
    step([&] {
        const WinColor title = static_cast<WinColor>(interfaceSettings().ListTitleColor1);
        for (QLabel* l : {LabelLista, LblArticoliScontrino, Labeltot}) setForeColor(l, title);
    });
    step([&] { moveWindowTwips(this, 0, 0); });
}

// Each activation searches afresh. For kinds other than till receipts the return key is first
// redrawn with a different state argument.
void StoricoScontrino::Form_Activate() {
    runStep(kName, QStringLiteral("Form_Activate"), [&] {
        if (!kind().isEmpty()) DisegnaTasto(CmdRiScarico, 2, QStringLiteral("Viola"), 3, this, 0);
    });
    CmdCerca_Click();
    // Has to follow the search, which fills the list and may have shortened TxtNumDoc to the part
    // after its hyphen. The row is selected before the click handler is called because that
    // handler reads the selection.
    runStep(kName, QStringLiteral("Form_Activate"), [&] {
        if (TxtNumDoc->text().isEmpty()) return;
        ListModel& list = LstScontrini->model();
        for (int i = 1; i <= list.count(); ++i)
            if (list.item(i).Text == TxtNumDoc->text()) {
                list.select(i);
                LstScontrini_Click();
                break;
            }
    });
}

// One search at a time: a search asked for while one runs (a day picked or an arrow touched while
// the list loads) runs once the running one has finished.
void StoricoScontrino::CmdCerca_Click() {
    if (searching_) {
        // A flag and not a counter: three requests during one run lead to a single further run,
        // which reads the date as it stands by then.
        searchAgain_ = true;
        return;
    }
    searching_ = true;
    do {
        // Cleared before the search starts, so that a request arriving during it is still set when
        // the loop condition is tested.
        searchAgain_ = false;
        search();
    } while (searchAgain_);
    searching_ = false;
}

// Runs in a fixed order: loading panel, list, chart, panel off, the document asked for, totals.
// The chart and the row lookup both read the rows loaded just before, so neither can move ahead of
// the load.
void StoricoScontrino::search() {
    const QString object = QStringLiteral("CmdCerca_Click"), proc = QStringLiteral("click");
    auto step = [&](const std::function<void()>& f) { runStep(object, proc, f); };
    const QString k = kind();
    step([&] {
        showLoading(true);
        // Painted at once, because a load that keeps the event loop busy would otherwise end
        // before the panel had appeared.
        paintNow();
    });
    step([&] {
        // The argument 0, 1 or 2 tells the shared restaurant loader which kind to list. Kinds are
        // compared exactly, including case, and an unmatched one ends in the receipts branch.
        if (k == QLatin1String("RicevutaRistoranteStFiscale")) loadRestaurantDocuments(0);
        else if (k == QLatin1String("FatturaRistorante")) loadRestaurantDocuments(1);
        else if (k == QLatin1String("RicevutaRistorante")) loadRestaurantDocuments(2);
        else if (k == QLatin1String("FattureQuorvin")) CaricaFattureQuorvin();
        else if (k == QLatin1String("RicevuteQuorvin")) CaricaRicevuteQuorvin();
        else if (k == QLatin1String("OrdiniRistorante")) CaricaOrdiniRistorante();
        else {
            CaricaScontrini();
            // Shifts are worked out only for receipts and for one day, which is why the same date
            // is given as start and end; the other branches do not touch ListaTurni here.
            CalcolaTurniScontrini(ListaTurni->model(), day(), day(), ProgressBar1);
        }
    });
    step([&] {
        DisegnaGraficoLista(MSChart1, chartTitle(k), day().startOfDay(), MaskAl->date().startOfDay(), LstScontrini->model(), 2, 3, 1,
                            4, true, this, Frame1);
    });
    step([&] { showLoading(false); });
    step([&] {
        if (TxtNumDoc->text().isEmpty()) return;
        ListModel& list = LstScontrini->model();
        const auto rowNumbered = [&](const QString& number) {
            for (int i = 1; i <= list.count(); ++i)
                if (list.item(i).Text == number) return i;
            // Rows count from 1, so 0 is free to mean that no row has the number. With duplicates
            // the first row wins.
            return 0;
        };
        // A shop receipt's number holds a hyphen of its own ("15-24"): a row numbered with the
        // whole text is the document asked for. Otherwise the number is what follows the first
        // hyphen (a till receipt handed over with its day and time before it).
        QString number = TxtNumDoc->text();
        // The whole text is tried first, so "15-24" selects a row of that name if there is one;
        // otherwise only the first hyphen cuts, giving "24", while "7-15-24" would give "15-24".
        int found = rowNumbered(number);
        if (found == 0) {
            const int hyphen = number.indexOf(QLatin1Char('-'));
            if (hyphen >= 0) number = number.mid(hyphen + 1);
            // The shortened number is stored, even if it matches no row either, so later searches
            // and Form_Activate start from it and not from the text handed over.
            TxtNumDoc->setText(number);
            found = rowNumbered(number);
        }
        if (found == 0) return;
        list.select(found);
        // The view counts rows from 0 and the list from 1, hence found - 1. The qualified call
        // reaches the Qt model, since ListView has its own model() returning the ListModel.
        LstScontrini->scrollTo(LstScontrini->QTreeView::model()->index(found - 1, 0));
        loadItems(list.item(found));
    });
    // Called outside step because it brings its own runStep, and after the load because it adds up
    // the amounts held for the listed documents.
    CalcolaTotali();
}

// Raised each time it is shown so that it lies above the lists, which are siblings in the same
// window.
void StoricoScontrino::showLoading(bool shown) {
    CaricamentoInCorso->setVisible(shown);
    if (shown) CaricamentoInCorso->raise();
}

void StoricoScontrino::LstScontrini_Click() {
    const ListModel& list = LstScontrini->model();
    const int i = list.selectedIndex();
    // Index 0 means no selection, so nothing is loaded and the panel does not flash.
    if (i == 0) return;
    runStep(kObject, QStringLiteral("LstScontrini_Click"), [&] {
        showLoading(true);
        // Copied, not referenced, so the row stays intact while its items load, even if the list
        // is refilled meanwhile.
        const ListItem row = list.item(i);
        loadItems(row);
    });
    // Kept apart from the load: at the end of the step above, an exception from loadItems would
    // skip it and leave the panel over the window.
    runStep(kObject, QStringLiteral("LstScontrini_Click"), [&] { showLoading(false); });
}

// The item loader of the kind; kinds without items load nothing.
void StoricoScontrino::loadItems(const ListItem& row) {
    const QString k = kind();
    const QString number = row.Text, second = row.SubItems(1);
    // Only till receipts need more than a number: the third column, which is the time in the
    // receipt layout, and the row key are passed too. The restaurant invoice and receipt loader
    // gets the second column instead.
    if (k.isEmpty()) CaricaArticoliScontrino(number, row.SubItems(2), row.Key);
    else if (k == QLatin1String("RicevutaRistoranteStFiscale")) CaricaArticoliRicFiscale(number);
    else if (k == QLatin1String("FatturaRistorante") || k == QLatin1String("RicevutaRistorante")) CaricaArticoliRicFatZorid(number, second);
    else if (k == QLatin1String("FattureQuorvin")) CaricaArticoliRicFatQuorvin(number, true);
    else if (k == QLatin1String("RicevuteQuorvin")) CaricaArticoliRicFatQuorvin(number, false);
}

// The day's total and discount of the listed documents (the restaurant lists hold both).
void StoricoScontrino::CalcolaTotali() {
    runStep(QStringLiteral("CalcolaTotali"), QStringLiteral("click"), [&] {
        platform::Currency total, discount;
        // Entries may be empty and are skipped. Amounts of 10.00 with discount 1.00, an empty
        // entry and 5.50 with none show a total of 15.50 and a discount of 1.00.
        for (const auto& a : documentAmounts_)
            if (a) {
                total += a->total;
                discount += a->discount;
            }
        LblTot->setText(Traduci(QStringLiteral("Totale del")) + QLatin1Char(' ') +
                        dayText() + QStringLiteral(": ") + amountDisplay(total) + QStringLiteral("   ") +
                        Traduci(QStringLiteral("Sconto")) + QStringLiteral(": ") + amountDisplay(discount));
    });
}

// setDay() silences the picker's signal, so the search is called explicitly and runs once per
// touch. During a running search the new day is already set and the repeat picks it up. addDays
// crosses month and year ends by itself.
void StoricoScontrino::ImgDataIndietro_Click() {
    runStep(kName, QStringLiteral("ImgDataIndietro_Click"), [&] { setDay(day().addDays(-1)); });
    CmdCerca_Click();
}

void StoricoScontrino::ImgDataAvanti_Click() {
    runStep(kName, QStringLiteral("ImgDataAvanti_Click"), [&] { setDay(day().addDays(1)); });
    CmdCerca_Click();
}

void StoricoScontrino::ClickPulsante(int index) {
    runStep(kName, QStringLiteral("EseguiComandoPulsante"), [&] { EffettoTasto(index, this, 1); });
    // Skin indexes start at 0 and key numbers at 1: index 0 is the reversal key and index 5 the
    // exit. Index 4 has no key here and does nothing beyond the effect above.
    switch (index + 1) {
    case 1: CmdStorno_Click(); break;
    case 2: CmdRiScarico_Click(); break;
    case 3: CmdRiStampaScontrino_Click(); break;
    case 4: CmdCerca_Click(); break;
    case 6: CmdEsci_Click(); break;
    default: break;
    }
}

void StoricoScontrino::CmdEsci_Click() {
    runStep(kName, QStringLiteral("CmdEsci_Click"), [&] {
        // Widths are written while the window and its lists are still loaded, before Unload()
        // below, and Form_Load reads them back next time.
        for (auto [list, n] : {std::pair{LstArticoli, 4}, std::pair{LstScontrini, 7}, std::pair{ListaTurni, 3}}) {
            QString section = list->objectName();
            ScriviLarghezzaCampiLista(list->model(), static_cast<qint16>(n), section);
        }
    });
    Unload();
}

namespace {
// Built on first use and kept until the program ends, so the reference handed to
// installReceiptHistory stays valid for the whole run.
WindowHistory& windowHistory() {
    static WindowHistory h;
    return h;
}
// Only the initialiser matters, not the value: it runs during static initialisation and makes the
// window reachable by its name and through the ReceiptHistory interface. The form itself is not
// created here, only when the factory or open() is called.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<StoricoScontrino>(); });
    installReceiptHistory(windowHistory());
    return true;
}();
}  // namespace
