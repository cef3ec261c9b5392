/*
 * Searches the dishes sold in a period and shows them as a list, as totals and as a chart.
 * Form_Load sets the dates and categories, and each activation then runs cmdRicerca_Click, which
 * does all the reading and refills the three displays. Printing works from the list and the total
 * labels as they stand, without a new search, so changed dates count only after "Cerca" or another
 * activation. The chart key opens the separate sales history window.
 */
#include "reports/solddishes/solddishwindow.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/placeholder.h"
#include "core/forms/touchkey.h"
#include "core/lists/listchart.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsort.h"
#include "platform/clock.h"
#include "printing/previewloader.h"
#include "printing/printjob.h"
#include "reports/solddishes/solddishes.h"

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>

namespace {

const QString kObject = QStringLiteral("AnalisiIncassiZorid");
// Used both for reading the widths in Form_Load and for writing them in CmdUscita_Click; the two
// must name the same section.
constexpr const char* kWidths = "ListaClassificaPiatti";  // Liste.ini section of the list

const bool registered = [] {
    registerFormFactory(kObject, [] { return &form<AnalisiIncassiZorid>(); });
    return true;
}();

// Creates a control inside parent, which owns it from then on. The position is in twips from the
// parent's corner, not the window's, so controls in a group box start again near 0.
template <class W>
W* at(QWidget* parent, const QString& name, int l, int t, int w, int h) {
    auto* x = named(new W(parent), name);
    setTwipsGeometry(x, l, t, w, h);
    return x;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, int l, int t, int w, int h) {
    auto* x = at<QLabel>(parent, name, l, t, w, h);
    x->setText(text);
    return x;
}

// Only builds the key. Its click is connected at the end of the constructor.
QPushButton* key(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w, int h) {
    auto* x = at<QPushButton>(parent, name, l, t, w, h);
    x->setText(caption);
    makeTouchKey(x);
    return x;
}

}  // namespace

AnalisiIncassiZorid::AnalisiIncassiZorid() {
    setCaption(QStringLiteral("Analisi Incassi"));
    setClientTwips(this, 11700, 8400);  // fits the 800x600 screens too
    label(this, "Label1", QStringLiteral("Dal"), 120, 120, 1500, 300);
    MaskDal = at<QDateEdit>(this, "MaskDal", 120, 420, 1800, 540);
    label(this, "Label2", QStringLiteral("Al"), 2040, 120, 1500, 300);
    MaskAl = at<QDateEdit>(this, "MaskAl", 2040, 420, 1800, 540);
    for (QDateEdit* d : {MaskDal, MaskAl}) d->setCalendarPopup(true);
    label(this, "Label3", QStringLiteral("Genere"), 3960, 120, 2400, 300);
    cbGeneri = at<QComboBox>(this, "cbGeneri", 3960, 420, 2400, 540);
    CkSoloAsporto = at<QCheckBox>(this, "CkSoloAsporto", 6480, 420, 2100, 540);
    CkSoloAsporto->setText(QStringLiteral("Solo Asporto"));
    cmdRicerca = key(this, "cmdRicerca", QStringLiteral("Cerca"), 8700, 300, 1380, 660);
    ImgHelp = at<QPushButton>(this, "ImgHelp", 10800, 390, 480, 480);
    ImgHelp->setText(QStringLiteral("?"));

    ListPiattiVenduti = at<ListView>(this, "ListPiattiVenduti", 120, 1080, 7200, 5880);
    // The columns follow the order of a history row's cells, as the search copies the cells across
    // by position. There are seven, the number also given when widths are read and written; a new
    // column has to be added in all these places. The first entry names std::pair so that the type
    // of the list can be deduced.
    for (const auto& [text, width] : {std::pair{"Comanda", 800}, {"Portata", 2000}, {"Qtà", 600}, {"Cod.Ric/Fat", 1000},
                                      {"Data", 1000}, {"Prezzo", 900}, {"Mod", 800}})
        ListPiattiVenduti->model().addColumn(QString::fromUtf8(text), width);

    FrGrafico = at<QGroupBox>(this, "FrGrafico", 7440, 1080, 4140, 3960);
    FrGrafico->setTitle(QStringLiteral("Grafico"));
    MSChart1 = named(new QChartView(FrGrafico), "MSChart1");
    MSChart1->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTwipsGeometry(MSChart1, 60, 300, 4020, 3600);
    FrIncassi = at<QGroupBox>(this, "FrIncassi", 7440, 5160, 4140, 1800);
    FrIncassi->setTitle(QStringLiteral("Riepilogo degli incassi"));
    LblTotQuantità = label(FrIncassi, "LblTotQuantità", QStringLiteral("Qtà"), 120, 420, 3900, 480);
    LblTotaleIncasso = label(FrIncassi, "LblTotaleIncasso", QStringLiteral("Incasso"), 120, 1020, 3900, 480);

    StampaPiatti = key(this, "StampaPiatti", QStringLiteral("Stampa"), 120, 7200, 1800, 780);
    cmdGrafico = key(this, "cmdGrafico", QStringLiteral("Grafico"), 2040, 7200, 1800, 780);
    CmdUscita = key(this, "CmdUscita", QStringLiteral("&Esci"), 9780, 7200, 1800, 780);

    // Created after the other controls, hence above them, and kept hidden except while a search
    // runs.
    CaricamentoInCorso = at<QGroupBox>(this, "CaricamentoInCorso", 3600, 3000, 4500, 1800);
    CaricamentoInCorso->setTitle(QStringLiteral("Caricamento in Corso"));
    label(CaricamentoInCorso, "Label4", QStringLiteral("Attendere!"), 240, 420, 4000, 420);
    label(CaricamentoInCorso, "Label5", QStringLiteral("Caricamento in corso..."), 240, 960, 4000, 420);
    CaricamentoInCorso->hide();
    centerWindow(this);

    connect(cmdRicerca, &QPushButton::clicked, this, [this] { cmdRicerca_Click(); });
    connect(StampaPiatti, &QPushButton::clicked, this, [this] { StampaPiatti_Click(); });
    connect(cmdGrafico, &QPushButton::clicked, this, [this] { cmdGrafico_Click(); });
    connect(CmdUscita, &QPushButton::clicked, this, [this] { CmdUscita_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ApriManualeForm(this, 0); });
}

// Runs before the first activation, whose search already needs both dates and the category box.
void AnalisiIncassiZorid::Form_Load() {
    const QDate today = platform::now().date();
    MaskDal->setDate(today);
    MaskAl->setDate(today);
    const QString proc = QStringLiteral("Form_Load");
    guard(proc, [&] { LeggiFileSaldi(5, *this); });
    guard(proc, [&] {
        // Numbers 1, 2 and 4 match the cases of ClickPulsante, where 3 is the search.
        DisegnaTasto(CmdUscita, 1, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(StampaPiatti, 2, QStringLiteral("blu"), 1, this, 0);
        DisegnaTasto(cmdGrafico, 4, QStringLiteral("blu"), 1, this, 0);
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    guard(proc, [&] {
        QString section = QString::fromLatin1(kWidths);
        LeggiLarghezzaCampiLista(ListPiattiVenduti->model(), 7, section, ListPiattiVenduti->model());
    });
    runStep(kObject, proc, [&] {
        cbGeneri->clear();
        // The empty first entry stands for all categories: soldDishRows does not filter on an
        // empty text. Being first, it is also the choice after loading. The clear before it keeps
        // a second load from listing the categories twice.
        cbGeneri->addItem(QString());
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Genere FROM TipoPiatto"));
        while (q.next()) cbGeneri->addItem(q.value(0).toString());
    });
}

// Searches on every activation, not only the first, with whatever dates and choices the controls
// hold at that time.
void AnalisiIncassiZorid::Form_Activate() { cmdRicerca_Click(); }

void AnalisiIncassiZorid::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    // The index counts from 0 and the keys from 1, so index 3 reaches case 4, the chart.
    switch (index + 1) {
    case 1: CmdUscita_Click(); break;
    case 2: StampaPiatti_Click(); break;
    case 3: cmdRicerca_Click(); break;
    case 4: cmdGrafico_Click(); break;
    default: break;
    }
}

// "Esci" stores the list's widths; closing the window any other way does not.
void AnalisiIncassiZorid::CmdUscita_Click() {
    // The widths are taken from the list before the window unloads. Unload stands outside the
    // guarded step, as closing does not depend on the storing.
    guard(QStringLiteral("CmdUscita_Click"), [&] {
        QString section = QString::fromLatin1(kWidths);
        ScriviLarghezzaCampiLista(ListPiattiVenduti->model(), 7, section);
    });
    Unload();
}

void AnalisiIncassiZorid::cmdRicerca_Click() {
    // The search blocks the event loop until it returns, so the panel must be painted at once;
    // otherwise it would appear only when there is nothing left to wait for.
    CaricamentoInCorso->show();
    CaricamentoInCorso->raise();
    paintNow();
    // Declared outside the steps, as is totals. Should the reading bring no result, the rest goes
    // on with no rows: totals of 0 and an emptied list instead of the previous search's figures.
    HistoryRows rows;
    runStep(kObject, QStringLiteral("cmdRicerca_Click"), [&] {
        rows = soldDishRows(MaskDal->date(), MaskAl->date(), CkSoloAsporto->isChecked(), cbGeneri->currentText());
    });
    SoldDishTotals totals;
    // Has to come before the rows are copied into items, because it turns unreadable quantities
    // and amounts into "0" and the list is sorted by amount.
    runStep(kObject, QStringLiteral("CalcolaTotali"), [&] { totals = soldDishTotals(rows); });
    LblTotaleIncasso->setText(totals.amountText());
    LblTotQuantità->setText(totals.quantityText());
    ListModel& m = ListPiattiVenduti->model();
    m.column(1).Text = Traduci(QStringLiteral("Genere"));
    std::vector<ListItem> items;
    for (const QStringList& r : rows) {
        ListItem it;
        it.Text = r.value(0);
        // value() gives an empty text for a missing cell, so a short row does no harm. Cell k
        // becomes sub-item k, which is list column k + 1.
        for (int k = 1; k < 7; ++k) it.setSubItems(k, r.value(k));
        items.push_back(std::move(it));
    }
    m.setItems(std::move(items));
    // Largest amount first; the chart then puts each row's quantity on the bar of its place.
    OrdinaListaNumerica(kObject, m, 6, 7);
    DisegnaGraficoLista(MSChart1, QStringLiteral("Grafico Quantità / Portate"), MaskDal->date().startOfDay(),
                        MaskAl->date().startOfDay(), m, 5, 0, 0, 3, true, this, FrGrafico);
    CaricamentoInCorso->hide();
}

// Builds the print job from the list and hands it to the preview. An empty list ends in a message
// and no job. Any exception is logged here and does not leave the method.
void AnalisiIncassiZorid::StampaPiatti_Click() {
    try {
        if (ListPiattiVenduti->model().count() == 0) {
            NewMsgBox(QStringLiteral("Nessun piatto trovato"), 0);
            return;
        }
        PrintJob job;
        RigaStampa& head = job.array[0];
        head.Testo[5] = Traduci(QStringLiteral("Stampa piatti venduti"));
        head.Testo[7] = QStringLiteral("*");
        RigaStampa& cols = job.array[1];
        // Text, width and alignment of six printed columns, in the order of the list's first six;
        // the list's seventh, "Mod", gets no title.
        const std::tuple<QString, int, int> layout[] = {{Traduci("Comanda"), 29, 1}, {Traduci("Descrizione"), 60, 0},
                                                        {Traduci("Qtà"), 18, 0},     {Traduci("Codice"), 14, 2},
                                                        {Traduci("Data"), 8, 1},     {parolaChiave("Totale"), 10, 2}};
        int k = 1;
        for (const auto& [text, width, align] : layout) {
            cols.Testo[k] = text;
            cols.Larghezza[k] = qint16(width);
            // k moves on only in this last assignment, so text, width and alignment land in the
            // same cell. It starts at 1 and ends at 7, the cell that then receives the "*"; a
            // seventh title would be overwritten by it.
            cols.Allineamento[k++] = qint16(align);
        }
        cols.Testo[7] = QStringLiteral("*");
        RigaStampa& foot = job.array[3];
        // Copied from the labels, so the printed totals are those of the last search, already
        // worded and formatted.
        foot.Testo[1] = LblTotaleIncasso->text();
        foot.Testo[2] = LblTotQuantità->text();
        foot.Allineamento[1] = foot.Allineamento[2] = 1;
        foot.Testo[3] = QStringLiteral("*");
        qint16 kind = 0;
        QString list = QStringLiteral("ListaPiattiVendutiAlone");
        // The job is moved away here. head, cols and foot refer into it and must not be used after
        // this call.
        CaricaAnteprimaStampa(ListPiattiVenduti->model(), 7, kind, list, PreviewCaller{kObject}, QString(), QString(), std::move(job));
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("StampaPiattiVenduti"));
    }
    paintNow();
}

// Opens the sales history for the restaurant. When that window is missing or only a placeholder,
// the last line shows the notice instead.
void AnalisiIncassiZorid::cmdGrafico_Click() {
    if (Form* chart = formByName(QStringLiteral("frmGraficoVendite")); chart && !isPlaceholderName(QStringLiteral("frmGraficoVendite"))) {
        // Load comes first because the chart's Form_Load clears the caller name. Set earlier,
        // "Ristorante" would be wiped, and the activation that follows Show would read the cash
        // desk's takings.
        chart->Load();
        if (QWidget* w = chart->control(QStringLiteral("TxtNomeModuloChiamante"))) setControlText(w, QStringLiteral("Ristorante"));
        chart->Show(vbModal);
        return;
    }
    showWindowOrFeatureToCome(QStringLiteral("frmGraficoVendite"), Traduci(QStringLiteral("Grafico")), vbModal);
}
