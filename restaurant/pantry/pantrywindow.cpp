/*
 * Shows the production pantry's stock and movements, books goods going out of it, and opens a
 * second window that charts the day's consumption. The Dispensa constructor builds the controls
 * and wires the keys, and Form_Load then fills both lists and the causals from dbZorid. Clicking a
 * stock row opens the exit panel; confirming hands its contents to MemorizzaUscita and, once that
 * succeeds, reads both lists again. GraphDispensa is opened by name through the form registry and
 * takes its figures from pantryChartFigures while it loads. In both charts colour ties a bar to
 * its legend row, so values, names and kColours must keep the same order.
 */
#include "restaurant/pantry/pantrywindow.h"

#include "core/forms/formtranslation.h"

#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/forms/touchkey.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "printing/bandedreport.h"
#include "restaurant/dishes/dishwidgets.h"
#include "restaurant/pantry/pantrybooking.h"
#include "restaurant/pantry/pantrychart.h"
#include "restaurant/pantry/pantryreports.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTimer>
#include <QPixmap>

namespace {

const QString kObject = QStringLiteral("Dispensa");
// The title some windows take as their caption when they open.
QString windowsTitle() { return QString(); }
// The legends' squares, top down; each chart's series take the same colours.
const QList<QColor> kColours = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 0),
                                QColor(255, 0, 255), QColor(0, 255, 255), QColor(64, 64, 64)};
// A legend's colour square, 12 pixels a side.
void colourSquare(QWidget* parent, const char* name, int i, int left, int top) {
    auto* square = new QFrame(parent);
    square->setObjectName(QLatin1String(name));
    square->setFrameShape(QFrame::Box);
    QPalette p = square->palette();
    // The index is not checked here, so i must lie between 0 and 6, the positions kColours holds.
    p.setColor(QPalette::Window, kColours[i]);
    square->setPalette(p);
    // A plain child widget does not paint its Window colour by itself; without this the square
    // would show only its box outline.
    square->setAutoFillBackground(true);
    setTwipsGeometry(square, left, top, 180, 180);
}

// Initialising this constant registers both windows by name before they are asked for.
// SSCommand1_Click relies on it, since it reaches the chart window through
// formByName("GraphDispensa") and not through the class.
const bool registered = [] {
    registerFormFactory(QStringLiteral("Dispensa"), [] { return &form<Dispensa>(); });
    registerFormFactory(QStringLiteral("GraphDispensa"), [] { return &form<GraphDispensa>(); });
    return true;
}();

// The day/month/two-digit-year pattern is fixed, so the list dates do not follow the regional
// format that the status bar and Label4 use.
QString shortDate(const QVariant& v) { return platform::dateTimeValue(v).date().toString(QStringLiteral("dd/MM/yy")); }

// Red marks the filter in use, blue the ones that can be chosen.
void colourKey(QPushButton* b, bool current) { b->setStyleSheet(current ? "color: rgb(255, 0, 0)" : "color: rgb(0, 0, 255)"); }

// The parent owns the label, so callers may drop the pointer. Names may repeat: "Label1" and
// "Label2" occur both on the window and inside panUscite, so a search by name has to say where it
// looks.
QLabel* label(QWidget* parent, const QString& name, const QString& text, int l, int t, int w, int h) {
    auto* x = named(new QLabel(text, parent), name);
    setTwipsGeometry(x, l, t, w, h);
    return x;
}

// Gives each value a bar set of its own, because a colour belongs to a whole set; one set with
// several values would paint them alike. Value 0 becomes the red bar, value 1 the green one, as in
// kColours. The built-in legend is hidden because the sets share one label and the windows draw
// their own squares. The view owns the chart, the chart its series and the series its sets, so
// deleting the view frees them.
QChartView* barChart(QWidget* parent, const QString& name, const QString& rowLabel, const QList<platform::Currency>& values) {
    auto* series = new QBarSeries;
    for (int i = 0; i < values.size(); ++i) {
        auto* set = new QBarSet(rowLabel);
        *set << values[i].toDouble();
        // value() yields an invalid colour past the end of the list instead of failing as
        // operator[] would.
        set->setColor(kColours.value(i));
        series->append(set);
    }
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    auto* view = named(new QChartView(chart, parent), name);
    // The chart is for looking at; mouse events pass through it to the widget behind.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

}  // namespace

// Builds and places the controls without reading the pantry tables; the rows come with Form_Load.
// Positions are in twips, and those of controls inside Frame1 and panUscite count from their
// container's corner.
Dispensa::Dispensa() {
    // Its texts are fixed Italian texts; only its messages are translated.
    keepFixedTexts(*this);
    setCaption(QStringLiteral("Dispensa di produzione"));
    setClientTwips(this, 11700, 8400);
    label(this, "Label2", QStringLiteral("Dispensa di produzione"), 120, 60, 6000, 420)->setStyleSheet("font-weight: bold; font-size: 14pt");
    Label4 = label(this, "Label4", QString(), 7800, 120, 3780, 300);
    label(this, "Label3", QStringLiteral(" Giacenze"), 120, 540, 5400, 300);
    LstGiacenze = named(new ListView(this), "LstGiacenze");
    // The letter test picks out "Prodotto", the one heading starting with P, for the wider column.
    // The column order is relied on elsewhere: LstGiacenze_Click takes the product from cell 1.
    for (const char* c : {"Data", "Prodotto", "Q.tà", "Valore (€)"}) LstGiacenze->model().addColumn(QString::fromUtf8(c), c[0] == 'P' ? 2100 : 1000);
    setTwipsGeometry(LstGiacenze, 120, 840, 5640, 3360);
    label(this, "Label1", QStringLiteral(" Movimenti:"), 5940, 540, 3000, 300);
    LstMovimenti = named(new ListView(this), "LstMovimenti");
    for (const char* c : {"Data", "Prodotto", "Causale", "Entrata", "Uscita"})
        LstMovimenti->model().addColumn(QString::fromUtf8(c), c[0] == 'P' ? 1500 : 850);
    setTwipsGeometry(LstMovimenti, 5940, 840, 5640, 3360);
    Frame1 = named(new QGroupBox(QStringLiteral("Visualizza:"), this), "Frame1");
    setTwipsGeometry(Frame1, 5940, 4320, 5640, 960);
    // The object names of these three keys double as filter values: filter_Click passes them to
    // CaricaDocumenti, which compares them with "Tutti" and "Entrate". Renaming a key changes what
    // it lists.
    Tutti = namedButton(Frame1, "Tutti", "Tutti");
    Entrate = namedButton(Frame1, "Entrate", "Entrate");
    Uscite = namedButton(Frame1, "Uscite", "Uscite");
    placeInRow({Tutti, Entrate, Uscite}, 120, 300, 1700, 560, 1840);

    panUscite = named(new QFrame(this), "panUscite");
    panUscite->setFrameShape(QFrame::Box);
    setTwipsGeometry(panUscite, 120, 4320, 5640, 2880);
    label(panUscite, "Label2", QStringLiteral("Uscite:"), 120, 90, 1000, 300);
    lblProdotto = label(panUscite, "Label2", QString(), 1200, 90, 4300, 300);
    label(panUscite, "Label1", QStringLiteral("Causale di Uscita"), 120, 480, 2400, 300);
    cboTipoUscite = named(new QComboBox(panUscite), "cboTipoUscite");
    cboTipoUscite->setEditable(true);
    setTwipsGeometry(cboTipoUscite, 120, 780, 2640, 480);
    label(panUscite, "Label1", QStringLiteral("Quantità movimentata"), 2880, 480, 2640, 300);
    txtQuantitaUscita = named(new QLineEdit(panUscite), "txtQuantitaUscita");
    setTwipsGeometry(txtQuantitaUscita, 2880, 780, 2640, 480);
    label(panUscite, "Label1", QStringLiteral("Note"), 120, 1380, 2400, 300);
    txtNoteUscita = named(new QLineEdit(panUscite), "txtNoteUscita");
    setTwipsGeometry(txtNoteUscita, 120, 1680, 5400, 480);
    cmdConfernaUscita = namedButton(panUscite, "cmdConfernaUscita", "Conferma");
    setTwipsGeometry(cmdConfernaUscita, 3720, 2220, 1800, 560);
    // Stays hidden until a stock row is clicked, so an exit starts from a product in the list.
    panUscite->hide();

    SSCommand2 = namedButton(this, "SSCommand2", "Stampa Giacenze");
    SSCommand1 = namedButton(this, "SSCommand1", "Grafico Giornaliero");
    // This "Uscita" leaves the window; the exit of goods is booked by cmdConfernaUscita in the
    // panel.
    CmdUscita = namedButton(this, "CmdUscita", "&Uscita");
    placeInRow({SSCommand2, SSCommand1, CmdUscita}, 5940, 5520, 1800, 720, 1920);
    // A fixed picture: the station's default product picture.
    Picture1 = label(this, "Picture1", QString(), 5940, 6360, 5640, 1500);
    Picture1->setAlignment(Qt::AlignCenter);
    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    {  // a status bar's own look, not the window's colour
        const QPalette standard = QApplication::palette();
        QPalette p = StatusBar1->palette();
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText}) p.setColor(role, standard.color(role));
        StatusBar1->setPalette(p);
        StatusBar1->setAutoFillBackground(true);
    }
    // The top at 7980 plus the height of 420 gives 8400, the window's client height, so the bar
    // sits on the bottom edge.
    setTwipsGeometry(StatusBar1, 0, 7980, 11700, 420);
    timePanel = new QLabel(StatusBar1);
    datePanel = new QLabel(StatusBar1);
    StatusBar1->addPermanentWidget(timePanel);
    StatusBar1->addPermanentWidget(datePanel);
    // Ticks each second although the panel shows hours and minutes, so a new minute or a new day
    // appears within about a second. The window owns the timer.
    auto* clockTimer = new QTimer(this);
    connect(clockTimer, &QTimer::timeout, this, [this] { showClock(); });
    clockTimer->start(1000);
    for (QPushButton* b : {Tutti, Entrate, Uscite, cmdConfernaUscita, SSCommand2, SSCommand1, CmdUscita}) makeTouchKey(b);
    centerWindow(this);

    connect(LstGiacenze, &ListView::clicked, this, [this] { LstGiacenze_Click(); });
    connect(cmdConfernaUscita, &QPushButton::clicked, this, [this] { cmdConfernaUscita_Click(); });
    // One handler serves the three filters; b is captured by value, so each connection keeps its
    // own key.
    for (QPushButton* b : {Tutti, Entrate, Uscite}) connect(b, &QPushButton::clicked, this, [this, b] { filter_Click(b); });
    connect(SSCommand2, &QPushButton::clicked, this, [this] { SSCommand2_Click(); });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(CmdUscita, &QPushButton::clicked, this, [this] { Unload(); });
}

namespace {
// The restaurant's window colour behind the given controls, written on in black or white,
// whichever reads better; the lists, boxes and keys inside keep their own look.
void paintWindowColour(std::initializer_list<QWidget*> controls) {
    const auto colour = static_cast<WinColor>(restaurantSettings().coloreSfondo);
    const QPalette standard = QApplication::palette();
    for (QWidget* c : controls) {
        // Form_Load passes the results of searches by name, which are null when nothing is found.
        if (!c) continue;
        setBackColor(c, colour);
        // The palette is copied after setBackColor, so writing it back keeps the colour just set.
        // Copied earlier, it would bring the old background back.
        QPalette p = c->palette();
        // Child widgets inherit palette roles they do not set themselves; restoring Base and
        // Button keeps the window colour from reaching the fields and keys inside.
        p.setColor(QPalette::Base, standard.color(QPalette::Base));
        p.setColor(QPalette::Button, standard.color(QPalette::Button));
        p.setColor(QPalette::WindowText, readableTextOn(toQColor(colour)));
        c->setPalette(p);
    }
}
}  // namespace

void Dispensa::showClock() {
    // One reading of the clock serves both panels, so time and date cannot come from either side
    // of midnight.
    const QDateTime now = platform::now();
    timePanel->setText(now.time().toString(QStringLiteral("HH:mm")));
    datePanel->setText(regionalShortDate(now.date()));
}

void Dispensa::Form_Load() {
    setCaption(windowsTitle());
    // Fills the panels at once instead of leaving them to the next tick of the timer.
    showClock();
    runStep(kObject, QStringLiteral("Form_Load"), [&] {
        const QPixmap picture(platform::localPath(cashDeskSettings().ImgDefault));
        // A picture that is missing or cannot be read gives a null pixmap and leaves the label
        // blank. Scaling fits it inside the label without distortion and relies on the size set in
        // the constructor.
        if (!picture.isNull()) Picture1->setPixmap(picture.scaled(Picture1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
    runStep(kObject, QStringLiteral("Form_Load"), [&] {
        QLabel* moves = nullptr;  // the heading of the movements, the window's own Label1
        // Looking at direct children only leaves out the three labels also called "Label1" inside
        // panUscite, so the heading of the movements is what remains.
        for (QLabel* l : findChildren<QLabel*>(QStringLiteral("Label1"), Qt::FindDirectChildrenOnly)) moves = l;
        paintWindowColour({this, panUscite, moves, findChild<QLabel*>(QStringLiteral("Label3")), Frame1, Label4});
        // The title stands on the window's colour too.
        if (auto* title = findChild<QLabel*>(QStringLiteral("Label2"), Qt::FindDirectChildrenOnly))
            setForeColor(title, fromQColor(readableTextOn(toQColor(static_cast<WinColor>(restaurantSettings().coloreSfondo)))));
    });
    runStep(kObject, QStringLiteral("Form_Load"), [&] {
        Label4->setText(QStringLiteral("Al ") + regionalShortDate(platform::now().date()));
        // The key colours are set by hand here and must agree with the filter given to
        // CaricaDocumenti below.
        colourKey(Tutti, true);
        colourKey(Entrate, false);
        colourKey(Uscite, false);
        CaricaGiacenze();
        CaricaDocumenti(QStringLiteral("Tutti"));
        CaricaTipoUscite();
    });
}

void Dispensa::Form_Activate() {
    LstGiacenze->refresh();
    LstMovimenti->refresh();
}

// Empties the stock list and builds it again from Dispensa, so it can be called after each booking
// without doubling rows. The view is told with changed() once the rows are in.
void Dispensa::CaricaGiacenze() {
    runStep(kObject, QStringLiteral("CaricaGiacenze"), [&] {
        ListModel& m = LstGiacenze->model();
        m.clear();
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Data, Descrizione, Giacenze, UnitaMisura, Costo FROM Dispensa ORDER BY ID"));
        while (q.next()) {
            ListItem& it = m.add(shortDate(q.value(0)));
            it.setSubItems(1, q.value(1).toString());
            // Number and unit are joined without a space: 3 and "Kg" give "3Kg". A null unit
            // leaves the bare number.
            it.setSubItems(2, regionalNumberText(q.value(2).toDouble()) + q.value(3).toString());
            // The value is worked out here, not read: a Costo of 2.50 and Giacenze of 4 show as an
            // amount of 10.
            it.setSubItems(3, amountDisplay(platform::currencyValue(q.value(4)) * q.value(2).toDouble()));
        }
        m.changed();
    });
}

// Rebuilds the movement list for one filter. "Tutti" adds no condition, "Entrate" selects
// movements marked E, and any other text selects those marked U.
void Dispensa::CaricaDocumenti(const QString& filter) {
    runStep(kObject, QStringLiteral("CaricaDocumenti"), [&] {
        ListModel& m = LstMovimenti->model();
        m.clear();
        QString sql = QStringLiteral("SELECT Data, Descrizione, Causale, Quantita, UnitaM, Movimento FROM DocumentiDiDispensa");
        QVariantList params;
        if (filter != QLatin1String("Tutti")) {
            sql += QStringLiteral(" WHERE Movimento = ?");
            params << (filter == QLatin1String("Entrate") ? QStringLiteral("E") : QStringLiteral("U"));
        }
        // The order clause is appended last because the optional WHERE has to stand before it;
        // params stays empty when there is no placeholder.
        QSqlQuery q = dbZorid.query(sql + QStringLiteral(" ORDER BY ID"), params);
        while (q.next()) {
            ListItem& it = m.add(shortDate(q.value(0)));
            it.setSubItems(1, q.value(1).toString());
            it.setSubItems(2, q.value(2).toString());
            const QString qty = regionalNumberText(q.value(3).toDouble()) + q.value(4).toString();
            // The quantity goes into one of two columns and a dash into the other: an E row of 5
            // Kg shows "5Kg" under Entrata and "-" under Uscita. Anything but exactly "E" counts
            // as an exit.
            const bool in = q.value(5).toString() == QLatin1String("E");
            it.setSubItems(3, in ? qty : QStringLiteral("-"));
            it.setSubItems(4, in ? QStringLiteral("-") : qty);
        }
        m.changed();
    });
}

void Dispensa::CaricaTipoUscite() {
    runStep(kObject, QStringLiteral("CaricaTipoUscite"), [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Descrizione FROM MagazzinoDescMovimenti WHERE Tipo = 'U' ORDER BY ID"));
        // Offers the exit causals of the warehouse table except "Dispensa Produzione", which is
        // matched exactly, capitals included. The three fixed causals follow, so there is a choice
        // even when the table has none.
        while (q.next())
            if (q.value(0).toString() != QLatin1String("Dispensa Produzione")) cboTipoUscite->addItem(q.value(0).toString());
        for (const char* c : {"Incidente", "Prep.Eccessiva", "Restituzione M."}) cboTipoUscite->addItem(QString::fromUtf8(c));
        // Qt selects the first entry added to an empty box. Undoing that makes the operator choose
        // a causal; otherwise the check for an empty one on confirming would pass unnoticed.
        cboTipoUscite->setCurrentIndex(-1);
    });
}

// Opens the exit panel for the clicked row. An index of 0 or below counts as no selection and
// leaves the panel as it was.
void Dispensa::LstGiacenze_Click() {
    runStep(kObject, QStringLiteral("LstGiacenze_Click"), [&] {
        const int i = LstGiacenze->model().selectedIndex();
        if (LstGiacenze->model().count() == 0 || i <= 0) return;
        panUscite->show();
        LstGiacenze->setFocus();
        // The product travels as its description, not as an ID: cmdConfernaUscita_Click hands this
        // label's text to MemorizzaUscita.
        lblProdotto->setText(LstGiacenze->model().item(i).cell(1));
    });
}

// Checks causal, quantity and product in that order and reports the first one missing. The
// quantity is tested here only for being empty; whether it is a number is settled by
// MemorizzaUscita, whose false result ends the method before anything is cleared.
void Dispensa::cmdConfernaUscita_Click() {
    runStep(kObject, QStringLiteral("CmdConfermaUscita_Click"), [&] {
        // The box is editable, so currentText also accepts a causal typed by hand that is not in
        // the list.
        if (cboTipoUscite->currentText().isEmpty()) {
            NewMsgBox(QStringLiteral("Selezionare Una causale di Uscita"), 0);
        } else if (txtQuantitaUscita->text().isEmpty()) {
            NewMsgBox(QStringLiteral("Selezionare Una Quantità di Uscita"), 0);
        } else if (lblProdotto->text().isEmpty()) {
            NewMsgBox(QStringLiteral("Selezionare un prodotto dalle giacenze"), 0);
        } else {
            // An exit that was not booked (a quantity that is no number, a failed write) keeps the
            // panel as typed, for the operator to correct.
            if (!MemorizzaUscita(lblProdotto->text(), txtQuantitaUscita->text(), cboTipoUscite->currentText(), true)) return;
            // With the product cleared, a further exit needs a new click on a stock row.
            lblProdotto->clear();
            txtNoteUscita->clear();
            txtQuantitaUscita->clear();
            cboTipoUscite->setCurrentIndex(-1);
            // Typed text need not belong to a list entry, so it is emptied explicitly; left
            // standing, it would satisfy the causal check for the next exit.
            cboTipoUscite->setEditText(QString());
            panUscite->hide();
            // The booking changes both stock and movements, so both lists are read again from the
            // database.
            CaricaGiacenze();
            CaricaDocumenti(QStringLiteral("Tutti"));
        }
    });
}

void Dispensa::filter_Click(QPushButton* button) {
    runStep(kObject, button->objectName() + QStringLiteral("_Click"), [&] {
        CaricaDocumenti(button->objectName());  // "Tutti", "Entrate", "Uscite": the caption as designed
        for (QPushButton* b : {Tutti, Entrate, Uscite}) colourKey(b, b == button);
    });
}

void Dispensa::SSCommand2_Click() {
    runStep(kObject, QStringLiteral("SSCommand2_Click"), [&] {
        // The test looks at the rows already loaded in the list, while the report reads the table
        // itself when shown.
        if (LstGiacenze->model().count() == 0) {
            NewMsgBox(QStringLiteral("Dispensa di Produzione vuota!"), 64);
            return;
        }
        showReport(rptGiacDispensa());
    });
}

void Dispensa::SSCommand1_Click() {
    runStep(kObject, QStringLiteral("SSCommand1_Click"), [&] {
        // Counts in the table and not in LstMovimenti, because that list may be filtered: with
        // entries alone on record, the "Uscite" view is empty though there is data to chart.
        if (dbZorid.scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentiDiDispensa")).toInt() == 0) {
            NewMsgBox(QStringLiteral("Non esistono movimenti! Impossibile effettuare il calcolo dei dati statistici!!!"), 0);
            return;
        }
        formByName(QStringLiteral("GraphDispensa"))->Show(vbModal);
    });
}

// Lays out the frame, both legends and the keys. The charts and the texts that depend on figures
// are added by Form_Load.
GraphDispensa::GraphDispensa() {
    setCaption(QStringLiteral("Analisi Consumi di produzione"));
    setClientTwips(this, 11880, 8625);
    label(this, "Label2", QStringLiteral("Analisi Consumi di produzione"), 0, 0, 9615, 600)->setStyleSheet("font-weight: bold; font-style: italic");
    Label8 = label(this, "Label8", QString(), 9840, 285, 1900, 300);
    QFont date = Label8->font();
    date.setBold(true);
    Label8->setFont(date);
    auto* frame = named(new QGroupBox(QStringLiteral("Grafico Generale"), this), "Frame1");
    setTwipsGeometry(frame, 120, 720, 11535, 2775);
    // This order must match both kColours and the values given to MSChart1 in Form_Load: "Venduti"
    // is third, so it has the blue square and the third bar, f.sales.
    const QStringList names = {"Giacenze", "Prelevate Oggi", "Venduti", "Dispersioni", "Restituito", "Residuo"};
    // Each row: its square, its name and a line over to its value.
    for (int i = 0; i < names.size(); ++i) {
        // Rows lie 360 apart, and the value labels below repeat these positions as plain numbers:
        // row 2 starts at 240 + 720 = 960, the top of Ven. Label14 is 660 high and spans the first
        // two rows.
        const int top = 240 + i * 360;
        // The offset of 60 centres the 180-high square on its 300-high label: 60 + 90 = 150, half
        // of 300.
        colourSquare(frame, "Shape1", i, 5400, top + 60);
        label(frame, "Label1", names[i], 5640, top, 1620, 300);
        auto* line = named(new QFrame(frame), "Line1");
        line->setFrameShape(QFrame::HLine);
        setTwipsGeometry(line, 7260, top + 120, 240, 60);
    }
    Label14 = label(frame, "Label14", QStringLiteral("Disponibilità = 100%"), 7500, 240, 3900, 660);
    Ven = label(frame, "Ven", QString(), 7500, 960, 3900, 300);
    Per = label(frame, "Per", QString(), 7500, 1320, 3900, 300);
    Rest = label(frame, "Rest", QString(), 7500, 1680, 3900, 300);
    Res = label(frame, "Res", QString(), 7500, 2040, 3900, 300);
    // Over the whole width, between the frame and the dispersion chart: two pixels above its
    // place, so that its 18-point line stands whole over the chart.
    Label10 = label(this, "Label10", QString(), 0, 3570, 11880, 510);
    Label10->setAlignment(Qt::AlignCenter);
    // Arial: its 18 points hold the heading on one line of the window.
    QFont heading(QStringLiteral("Arial"));
    heading.setPointSize(18);
    heading.setBold(true);
    Label10->setFont(heading);
    // Seven rows, one for each colour in kColours. The labels stay blank until Form_Load writes a
    // causal into the one with the same index.
    for (int i = 0; i < 7; ++i) {
        colourSquare(this, "Shape2", i, 7560, 4440 + i * 360 + 60);
        causalLabels << label(this, "LblCausale", QString(), 7800, 4440 + i * 360, 3960, 300);
    }
    // The charts are created in Form_Load once their figures are known; until then these pointers
    // must not be used.
    MSChart1 = MSChart2 = nullptr;
    Stampamaga = namedButton(this, "Stampamaga", "&Stampa Grafici");
    Stampamaga->setEnabled(false);  // nothing to print: the window has no print of its own
    SSCommand1 = namedButton(this, "SSCommand1", "&Esci");
    setTwipsGeometry(Stampamaga, 7560, 7440, 1935, 735);
    setTwipsGeometry(SSCommand1, 9720, 7440, 1935, 735);
    for (QPushButton* b : {Stampamaga, SSCommand1}) makeTouchKey(b);
    centerWindow(this);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { Unload(); });
}

void GraphDispensa::Form_Load() {
    // The shared window title, which nothing in the program fills: the heading inside names the
    // window.
    setCaption(windowsTitle());
    runStep(QStringLiteral("GraphDispensa"), QStringLiteral("Form_Load"),
            [&] { paintWindowColour({this, findChild<QGroupBox*>(QStringLiteral("Frame1"))}); });
    Label8->setText(translatePiece(QStringLiteral("Al")) + regionalShortDate(platform::now().date()));
    // Declared outside the step because the labels and both charts below still read it after the
    // step has ended.
    PantryChartFigures f;
    runStep(QStringLiteral("GraphDispensa"), QStringLiteral("CaricaDati"), [&] { f = pantryChartFigures(); });
    const auto euro = [](platform::Currency v) { return QStringLiteral("(€") + roundedAmountText(v) + QLatin1Char(')'); };
    // Availability is the reference, written as a fixed 100%. The other percentages arrive ready
    // from pantryChartFigures and are only formatted here.
    Label14->setText(translatePiece(QStringLiteral("Disponibilità")) + QStringLiteral(" = 100% ") + euro(f.availability));
    Ven->setText(QString::number(f.soldPercent) + QStringLiteral("% ") + euro(f.sales));
    Per->setText(QString::number(f.dispersedPercent) + QStringLiteral("% ") + euro(f.dispersions));
    Rest->setText(QString::number(f.returnedPercent) + QStringLiteral("% ") + euro(f.returns));
    Res->setText(QString::number(f.residualPercent) + QStringLiteral("% ") + euro(f.residual));
    // Created inside the frame, so its position counts from the frame's corner. It ends at 120 +
    // 5175 = 5295, just left of the legend squares at 5400.
    MSChart1 = barChart(findChild<QGroupBox*>("Frame1"), "MSChart1", QStringLiteral("Grafico Analisi Consumi"),
                        {f.opening, f.entries, f.sales, f.dispersions, f.returns, f.residual});
    setTwipsGeometry(MSChart1, 120, 240, 5175, 2415);
    QList<platform::Currency> sums;
    // One index ties sum, label and colour together: causal 2 becomes the third bar, fills the
    // third label and stands beside the blue square. The loop relies on there being no more
    // causals than the seven labels.
    for (size_t i = 0; i < f.causals.size(); ++i) {
        const PantryCausalShare& c = f.causals[i];
        sums << c.sum;
        causalLabels[int(i)]->setText(c.name + QLatin1Char(' ') + QString::number(c.percent) + QStringLiteral("% ") + euro(c.sum));
    }
    MSChart2 = barChart(this, "MSChart2", QStringLiteral("Grafico Analisi Dispersi"), sums);
    setTwipsGeometry(MSChart2, 240, 4080, 6975, 3500);
    // The text is translated with its placeholder still in it and filled afterwards, so the lookup
    // does not depend on the figure. In "%1%" the last sign is literal: 12 gives "12%".
    Label10->setText(Traduci(QStringLiteral("Le Dispersioni di Produzione pari al %1% sono così distribuite:"))
                         .arg(QString::number(f.dispersedPercent)));
}
