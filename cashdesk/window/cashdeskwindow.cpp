/*
 * Builds the till window, ties its keys to their handlers and keeps its totals, locks and customer
 * boxes in step with the receipt. The constructor makes the controls, then connects them;
 * Form_Load gives them looks and start values, starts the half-second timer and registers the
 * window and its fiscal view, which releaseSeams takes back. Money runs from the receipt list
 * through receiptFigures to the labels and to shownDue_, which the fiscal drivers read. Much of
 * the work runs in step, so that one failure need not stop the rest. State is shared through
 * cashDeskState and tags on the keys.
 */
#include "cashdesk/window/cashdeskwindow.h"

#include "core/base/typedamounts.h"
#include "core/forms/paintnow.h"
#include "cashdesk/base/labelautomation.h"
#include "hotel/shell/mdiprincipale.h"
#include "platform/taskbar.h"
#include "fiscal/serialfamilies.h"

#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/base/banknotes.h"
#include "cashdesk/base/serialport.h"
#include "cashdesk/sale/parkedreceipts.h"
#include "core/forms/comboentries.h"
#include "core/forms/deferredentries.h"
#include "core/forms/focussink.h"
#include "core/forms/framedrag.h"
#include "core/base/featuretocome.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/paymentkeywords.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formtranslation.h"
#include "core/forms/mainservices.h"
#include "core/forms/touchkey.h"
#include "core/dialogs/comingfeature.h"
#include "core/dialogs/flashnotice.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "platform/paths.h"
#include "restaurant/prebill/billvectors.h"
#include "core/settings/siteregion.h"

#include <QMouseEvent>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QPainter>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QWindowStateChangeEvent>
#include <QTimer>
#include <cmath>

namespace {

// The procedure name under which the steps of Form_Load report a failure.
constexpr const char* kLoad = "Form load PrincipaleCassa";
// At the first turn of events after the window is made: before any touch reaches the till.
constexpr int kAttachSaleFilesAheadMs = 0;
// Marks the panels that come in front when shown.
constexpr const char* kPanelInFront = "panelInFront";

// Runs a routine when the widget is double-clicked.
class DoubleClickFilter : public QObject {
public:
    // The filter is a child of the widget it watches, so Qt deletes it with the widget and nobody
    // has to keep the pointer.
    DoubleClickFilter(QWidget* widget, std::function<void()> routine) : QObject(widget), routine_(std::move(routine)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) routine_();
        // False lets the double click go on to the widget, whose own handling is not replaced.
        return false;
    }

private:
    std::function<void()> routine_;
};
// The new filter is not stored: its constructor parents it to the widget, which owns it from then
// on.
void onDoubleClick(QWidget* widget, std::function<void()> routine) { new DoubleClickFilter(widget, std::move(routine)); }

// Runs a routine when a label with no click of its own is double-clicked, or touched once on a
// touch station (the on-screen keyboard on): a finger's two taps rarely land as one double click.
class TouchOrDoubleClickFilter : public QObject {
public:
    TouchOrDoubleClickFilter(QWidget* widget, std::function<void()> routine) : QObject(widget), routine_(std::move(routine)) {
        widget->installEventFilter(this);
    }
    // The keyboard setting is read at each event, so switching the on-screen keyboard on or off
    // takes effect without wiring the label again.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool touch = interfaceSettings().TastieraVirtualeAttiva;
        // With touch on, the double click itself is passed over: the release branch below already
        // answers the taps, and both together would run the routine once too often.
        if (!touch && event->type() == QEvent::MouseButtonDblClick) routine_();
        if (touch && event->type() == QEvent::MouseButtonRelease) {
            auto* w = static_cast<QWidget*>(watched);
            // Qt sends the release to the widget that took the press even when the finger has slid
            // off it. The position test makes such a slide cancel the touch.
            if (w->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) routine_();
        }
        return false;
    }

private:
    std::function<void()> routine_;
};
void onDoubleClickOrTouch(QWidget* widget, std::function<void()> routine) {
    new TouchOrDoubleClickFilter(widget, std::move(routine));
}

// Both parts of the program are on in every installation.
constexpr bool BookingAttivo = true;
constexpr bool RistoranteAttivo = true;

// The constant exists for its initialiser: the lambda runs when the program's static objects are
// made, so the window factory and the two hooks are in place before anyone asks for the till by
// name.
const bool registered = [] {
    registerFormFactory(QStringLiteral("PrincipaleCassa"), [] { return new PrincipaleCassa(); });
    // The till's pre-bill is printed from its receipt list (the till is loaded for it when it is not).
    setWindowBillList(QStringLiteral("PrincipaleCassa"), []() -> const ListModel* { return &form<PrincipaleCassa>().receiptList(); });
    // Looks the till up with find instead of form, so that clearing the customer does not load a
    // till that is not there. With no till registered the cast gives null and nothing is done.
    bookingshell::clearTillCustomer() = [] {
        if (auto* w = qobject_cast<PrincipaleCassa*>(formregistry::find(QStringLiteral("PrincipaleCassa")))) w->PulisciVarCliente();
    };
    return true;
}();

QString servicePicture(const QString& file) {
    return station().programFolder + QStringLiteral("\\Images\\Servizio\\") + file;
}

// Borrows a SkinImage that is never shown just to read the file, so that key icons are loaded the
// same way as the skin pictures.
QPixmap pictureFile(const QString& path) {
    SkinImage reader;
    reader.loadPicture(path);
    return reader.picture();
}

// Widening of the receipt list's narrow columns at load: column -> width.
constexpr std::pair<int, int> kReceiptMinimumWidths[] = {{1, 800}, {2, 4200}, {3, 1500}, {5, 1500}};
// A stored width below this counts as too narrow to read and is replaced from the table above.
// Column 2 stored as 399 becomes 4200; stored as 400 it stays 400.
constexpr int kNarrowColumn = 400;

}  // namespace

// --- ShapeControl ---

ShapeControl::ShapeControl(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

// Draws the outline at the larger of the widget's size and the asked size. Where the asked size is
// larger, the right and bottom edges fall outside the widget and are clipped, so that just the top
// and left lines show.
void ShapeControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(toQColor(BorderColor));
    QRect outline = rect();
    // Zero means no size was asked for and the widget's own is used. The maximum keeps the outline
    // from getting smaller than the widget.
    if (OutlineWidth > 0) outline.setWidth(std::max(outline.width(), twipsToPixels(OutlineWidth)));
    if (OutlineHeight > 0) outline.setHeight(std::max(outline.height(), twipsToPixels(OutlineHeight)));
    // drawRect paints one pixel beyond the given width and height. For a widget 100 pixels wide
    // the rectangle is cut to 99, so that the right line falls on pixel 99, the last one inside.
    p.drawRect(outline.adjusted(0, 0, -1, -1));
}

// --- What the fiscal drivers read of the till ---

class PrincipaleCassa::FiscalView : public CashDeskFiscalView {
public:
    // Keeps a reference to the window and copies nothing, so the drivers read the figures of the
    // moment. The view must not be used after the window is gone; releaseSeams withdraws it first.
    explicit FiscalView(PrincipaleCassa& w) : w_(w) {}
    // Empty while no total is on display: CalcoloIndAVideo sets the figure and RipristinaPartenza
    // clears it together with the label.
    std::optional<platform::Currency> totalToPay() const override { return w_.shownDue_; }
    std::optional<platform::Currency> tendered() const override { return w_.tendered_; }
    std::optional<platform::Currency> mealTickets() const override { return w_.mealTickets_; }
    // Writes the text into the ticket panel's box and leaves mealTickets_ as it is, so
    // mealTickets() does not answer with this value merely because it was set here.
    void setMealTickets(const QString& text) override { w_.TxtTotaleTicket->setText(text); }
    qint16 paymentForm() const override { return static_cast<qint16>(cashDeskState().TipoPagamento); }
    // The change as the label shows it, already formatted and empty when none is shown. Whoever
    // needs a number takes it from tenderedChange.
    QString change() const override { return w_.LblResto->text(); }

private:
    PrincipaleCassa& w_;
};

// --- Construction: the designed window ---

PrincipaleCassa::PrincipaleCassa() {
    // The same name the factory was registered under. It is also what the lookups through
    // formregistry and the error log use, so the three have to stay equal.
    setObjectName(QStringLiteral("PrincipaleCassa"));
    setWindowTitle(QStringLiteral("Cassa"));
    // The controls come first: wireKeys uses their pointers and walks the control arrays, and
    // would meet null pointers or empty arrays the other way round.
    buildControls();
    wireKeys();
    // The timer is connected here but started in Form_Load, so no tick can reach a window whose
    // state is not set up yet.
    connect(&TimerCheck, &QTimer::timeout, this, [this] { TimerCheck_Timer(); });
}

// Withdraws the window a second time if Form_Unload already did. That does no harm, since
// releaseSeams clears a registration only while it still points to this window.
PrincipaleCassa::~PrincipaleCassa() { releaseSeams(); }

// Makes the window's fixed controls at their places for the large screen, in twips. The order of
// creation matters: among the children of one parent, the later one lies over the earlier one,
// which is why the keypad's frame comes first and the panels come late.
void PrincipaleCassa::buildControls() {
    // The small helpers below each make a control, name it and place it. The object names are not
    // decoration: the on-screen keyboard is told by objectName which box to write to.
    const auto named = [](QWidget* w, const char* name) { w->setObjectName(QString::fromLatin1(name)); };
    const auto button = [&](QWidget* parent, const char* name, const QString& caption, TwipsRect r) {
        auto* b = new QPushButton(caption, parent);
        named(b, name);
        setTwipsGeometry(b, r);
        return b;
    };
    const auto label = [&](QWidget* parent, const char* name, const QString& caption, TwipsRect r) {
        auto* l = new QLabel(caption, parent);
        named(l, name);
        setTwipsGeometry(l, r);
        return l;
    };
    // With visible false the box is never meant for the eye: it carries a value, such as a
    // customer or room code, from one handler to another.
    const auto edit = [&](QWidget* parent, const char* name, TwipsRect r, bool visible = true) {
        auto* t = new QLineEdit(parent);
        named(t, name);
        setTwipsGeometry(t, r);
        t->setVisible(visible);
        return t;
    };
    const auto frame = [&](QWidget* parent, const char* name, const QString& title, TwipsRect r) {
        auto* f = new QGroupBox(title, parent);
        named(f, name);
        setTwipsGeometry(f, r);
        return f;
    };
    // The name goes to the model as well as to the widget, because code that is handed the model
    // alone has no way back to the widget's name.
    const auto list = [&](QWidget* parent, const char* name, TwipsRect r) {
        auto* l = new ListView(parent);
        named(l, name);
        l->model().Name = QString::fromLatin1(name);
        setTwipsGeometry(l, r);
        return l;
    };
    // The shapes start with a nominal size of 1000 by 1000 twips.
    const auto shape = [&](const char* name) {
        auto* s = new ShapeControl(this);
        named(s, name);
        setTwipsGeometry(s, 0, 0, 1000, 1000);
        return s;
    };
    // Editable by default, as the customer and room boxes take typed text. Boxes that just offer a
    // choice switch this off after they are made.
    const auto combo = [&](QWidget* parent, const char* name, TwipsRect r) {
        auto* c = new QComboBox(parent);
        named(c, name);
        c->setEditable(true);
        setTwipsGeometry(c, r);
        return c;
    };

    setClientTwips(this, kTillWidth1024, kTillHeight1024);
    createSkinArrays();

    // The keypad's frame spans the window, behind every other control, so that the keypad keys
    // are placed in window co-ordinates and the frame switches them on and off together.
    FrameTastiera = frame(this, "FrameTastiera", QString(), {0, 0, kTillWidth1024, kTillHeight1024});
    FrameTastiera->setFlat(true);
    // Without border and margin the frame's inside begins at the window's own corner, so a key at
    // 11845 in the frame stands at 11845 in the window.
    FrameTastiera->setStyleSheet(QStringLiteral("QGroupBox#FrameTastiera { border: 0px; margin: 0px; }"));

    ShapeReparti = shape("ShapeReparti");
    ShapeSEL = shape("ShapeSEL");
    ShapePROD = shape("ShapePROD");
    ShapeSCORRI = shape("ShapeSCORRI");
    ShapeTO = shape("ShapeTO");
    ShapeNUM = shape("ShapeNUM");

    // Six keys in two rows of three. Key 4, "Op.5", stands in column 1 of row 1: left 60 + 775 =
    // 835, top 40 + 490 = 530. The caption is one higher than the index, which is why operator
    // numbers have 1 taken off wherever they pick a key.
    static const char* const conti[] = {"Op.1", "Op.2", "Op.3", "Op.4", "Op.5", "Cassa"};
    for (int i = 0; i < 6; ++i)
        setTwipsGeometry(TastoConto.place(i, new QPushButton(QString::fromLatin1(conti[i]))), 60 + (i % 3) * 775,
                         40 + (i / 3) * 490, 735, 450);
    CmdPrezzo = button(this, "CmdPrezzo", QString(), {2400, 40, 700, 880});
    CmdOrdalis = button(this, "CmdOrdalis", QStringLiteral("Tavoli"), {9300, 40, 1100, 1020});
    LblTotaleGrande = label(this, "LblTotaleGrande", QStringLiteral("Diviv Uvida"), {3840, 40, 4160, 900});
    LblTotaleGrande->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    CmdSelPagRep.place(0, new QPushButton(QStringLiteral("<")));
    CmdSelPagRep.place(1, new QPushButton(QStringLiteral(">")));
    // This array holds just the indices 5 and 6. Code that uses it must address those two or walk
    // indices(), since it does not start at 0.
    Command8.place(5, new QPushButton(QStringLiteral("Indietro")));
    Command8.place(6, new QPushButton(QStringLiteral("Avanti")));
    for (int i = 0; i < 8; ++i) CmdSelRep.place(i, new TouchKey());
    LblRepPag = label(this, "LblRepPag", QString(), {4340, 5600, 5100, 285});
    LblRepPag1 = label(this, "LblRepPag1", QString(), {4340, 5885, 5100, 285});
    LblReparti = label(this, "LblReparti", QStringLiteral("Reparti"), {120, 935, 1500, 255});
    LblProdotti = label(this, "LblProdotti", QStringLiteral("Prodotti"), {3120, 935, 1500, 255});
    CmbQuadro = combo(this, "CmbQuadro", {9500, 5600, 800, 315});
    CmbQuadro->setEditable(false);
    CbMagazzino = combo(this, "CbMagazzino", {405, 5736, 2140, 315});
    CbMagazzino->setEditable(false);

    // Element 0 of the key, its picture and its caption is made here; elements 1 to 60 follow in
    // Form_Load. The three arrays share one index, so picture 7 and caption 7 belong to key 7.
    CmdProdotto.place(0, new TouchKey());
    ImgQuadro.place(0, new SkinImage());
    LblDescrizioneProdotto.place(0, new SkinLabel());
    for (QWidget* w : {static_cast<QWidget*>(ImgQuadro[0]), static_cast<QWidget*>(LblDescrizioneProdotto[0])})
        w->setVisible(false);

    // The receipt frame.
    frScontrino1 = frame(this, "frScontrino1", QStringLiteral("Composizione Scontrino"), {30, 6200, 8720, 4800});
    Scontrino = list(frScontrino1, "Scontrino", {120, 280, 8500, 3135});
    addReceiptColumns(Scontrino->model());
    static const char* const indicazioni[] = {"Totale Merce:", "Sconto:", "TOTALE DA PAGARE:",
                                              "Doppio Click sul Totale per cambiarlo", "Totale Cliente:", "Resto:"};
    // Under the list: a caption and its amount side by side, three pairs to a row; the hint on
    // the last row.
    const TwipsRect captions[] = {{120, 3480, 1500, 300},  {2800, 3480, 1000, 300}, {5000, 3480, 2200, 300},
                                  {120, 4440, 8400, 300},  {120, 3960, 1500, 300},  {2800, 3960, 1000, 300}};
    // The index ties text and place together, and later code relies on it: RipristinaPartenza
    // hides captions 4 and 5, the customer's amount and the change, by number.
    for (int i = 0; i < 6; ++i) {
        QLabel* l = lblIndicazioni.place(i, new QLabel(QString::fromLatin1(indicazioni[i])));
        // The label moves into the receipt frame before it is placed, so its co-ordinates count
        // from the frame's corner and not from the window's.
        l->setParent(frScontrino1);
        setTwipsGeometry(l, captions[i]);
    }
    LblTot = label(frScontrino1, "LblTot", QString(), {1640, 3480, 1100, 300});
    lblValoreSconto = label(frScontrino1, "lblValoreSconto", QString(), {3820, 3480, 1100, 300});
    lblTotalePagare = label(frScontrino1, "lblTotalePagare", QString(), {7220, 3480, 1400, 300});
    LblTotCli = label(frScontrino1, "LblTotCli", QString(), {1640, 3960, 1100, 300});
    LblResto = label(frScontrino1, "LblResto", QString(), {3820, 3960, 1100, 300});
    // The pieces last on the second row, after a caption of their own: beside the change they read as it.
    LblDidascaliaPezzi = label(frScontrino1, "LblDidascaliaPezzi", QStringLiteral("Totale Pezzi:"), {5000, 3960, 2200, 300});
    LblTotQta = label(frScontrino1, "LblTotQta", QString(), {7220, 3960, 1400, 300});

    // Function keys.
    Functions = button(this, "Functions", QStringLiteral("Menù Funzioni "), {8960, 10960, 2640, 500});
    CE = button(this, "CE", QStringLiteral("Cancella voce"), {8960, 6220, 2640, 840});
    CmdPerResto = button(this, "CmdPerResto", QStringLiteral("Calcolo Resto"), {8960, 7180, 2640, 840});
    Meno = button(this, "Meno", QStringLiteral("Sconto"), {8960, 8140, 1280, 840});
    CmdReso = button(this, "CmdReso", QStringLiteral("Reso"), {10360, 8140, 1230, 840});
    CmdFormePagamento = button(this, "CmdFormePagamento", QStringLiteral("Pagamento Carte"), {8960, 9100, 2640, 840});
    CmdTot_Cassa = button(this, "CmdTot_Cassa", QStringLiteral("CASSA"), {8960, 10060, 2640, 840});
    QFont bold = CmdTot_Cassa->font();
    bold.setBold(true);
    CmdTot_Cassa->setFont(bold);
    cmdSubTotale = button(this, "cmdSubTotale", QStringLiteral("SubTot"), {6000, 5570, 1200, 500});
    cmdCanc = button(this, "cmdCanc", QStringLiteral("Canc"), {7300, 5570, 1200, 500});
    CmdClearDisplay = button(this, "CmdClearDisplay", QStringLiteral("Pulisci"), {11845, 10960, 1025, 500});
    CmdClearDisplay->setVisible(false);

    // The keypad, in its frame.
    static const char* const tasti[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "00", ","};
    // The index is not the digit: key 0 reads "1", key 9 reads "0" and key 10 reads "00". Places
    // run three to a row: key 4, "5", gets left 11845 + 1140 = 12985 and top 6215 + 960 = 7175.
    // The caption of key 11 is replaced at load by the decimal mark in use.
    for (int i = 0; i < 12; ++i) {
        QPushButton* k = Numerica.place(i, new QPushButton(QString::fromLatin1(tasti[i])));
        k->setParent(FrameTastiera);
        setTwipsGeometry(k, 11845 + (i % 3) * 1140, 6215 + (i / 3) * 960, 1025, 845);
    }
    setTwipsGeometry(Numerica[10], 14040, 9120, 1215, 975);
    Invio = button(FrameTastiera, "Invio", QStringLiteral("Invio"), {14125, 6215, 1025, 1805});
    cmdSegnoPer = button(FrameTastiera, "cmdSegnoPer", QStringLiteral("X"), {14125, 8175, 1025, 845});
    // Hidden here; when it is shown, a touch runs the same handler as the Functions key.
    CmdEsci800 = button(this, "CmdEsci800", QStringLiteral("Esci"), {11040, 7370, 830, 820});
    CmdEsci800->setVisible(false);

    // Top-right keys.
    CmdCerca = button(this, "CmdCerca", QStringLiteral("Cerca"), {10440, 40, 1100, 1020});
    CmdHelpList = button(this, "CmdHelpList", QStringLiteral("Lista Moduli Help Video"), {60, 11040, 4200, 450});
    CmdRiStampaScontrino = button(this, "CmdRiStampaScontrino", QStringLiteral("Cliente"), {8080, 560, 1160, 480});
    cmdBarCodeManual = button(this, "cmdBarCodeManual", QStringLiteral("Cod.Barre"), {11580, 40, 1100, 1020});
    cmdApriCassetto = button(this, "cmdApriCassetto", QStringLiteral("Cassetto"), {12720, 40, 1100, 1020});
    CmdTurno = button(this, "CmdTurno", QStringLiteral("Turno"), {8080, 40, 1160, 480});
    cmdMinimizza = button(this, "cmdMinimizza", QStringLiteral("Scontrini"), {13860, 40, 1100, 1020});

    // Pictures, above the multimedia tabs.
    PictureVideo = label(this, "PictureVideo", QString(), {11800, 1120, 3540, 1780});
    ImgProdotto = label(this, "ImgProdotto", QString(), {11800, 1120, 3540, 1780});
    imgProdotto2 = label(this, "imgProdotto2", QString(), {11800, 1120, 3540, 1780});
    imgProdotto2->setVisible(false);
    ImgKeyVirtual = new SkinImage(this);
    named(ImgKeyVirtual, "ImgKeyVirtual");
    setTwipsGeometry(ImgKeyVirtual, 3300, 40, 480, 480);
    ImgHelp = new SkinImage(this);
    named(ImgHelp, "ImgHelp");
    setTwipsGeometry(ImgHelp, 3300, 560, 480, 480);

    // Makes a tab control and returns it with its pages in the order of the titles, so that the
    // caller can put controls on a page by its index.
    const auto tabs = [&](QWidget* parent, const char* name, TwipsRect r, QStringList titles) {
        auto* t = new QTabWidget(parent);
        named(t, name);
        setTwipsGeometry(t, r);
        std::vector<QWidget*> pages;
        for (const QString& title : titles) {
            // The page is made without a parent because addTab takes it over.
            pages.push_back(new QWidget);
            t->addTab(pages.back(), title);
        }
        return std::pair{t, pages};
    };

    // The multimedia tabs: product picture, customer and room, video. Tall enough for the customer
    // page to hold the room box and the pay key a finger's size.
    const auto multimedia = tabs(this, "SSTabMultimediale", {11800, 2950, 3540, 3100}, {"Prodotto", "Cliente", "Video"});
    SSTabMultimediale = multimedia.first;
    FrCliente = frame(multimedia.second[1], "FrCliente", QStringLiteral("Scheda Cliente"), {0, 0, 3550, 2750});
    const auto cliente = tabs(FrCliente, "SSTabCliente", {0, 0, 3550, 2750}, {"Cerca", "Ospiti", "Da pag.", "Pagato"});
    SSTabCliente = cliente.first;
    // Four tabs in the width of the customer frame: their captions a little smaller, so that none
    // is cut or pushed behind the scroll arrows.
    {
        QFont small = SSTabCliente->tabBar()->font();
        // A 9 point font becomes 7.5, and 7 point stops at 6. Six also results for a font sized in
        // pixels, for which Qt gives a point size of -1.
        small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1.5));
        SSTabCliente->tabBar()->setFont(small);
    }
    QWidget* pageCerca = cliente.second[0];
    QWidget* pageOspiti = cliente.second[1];
    QWidget* pageDaPagare = cliente.second[2];
    QWidget* pagePagato = cliente.second[3];
    CmbClienti = combo(pageCerca, "CmbClienti", {60, 60, 3300, 400});
    CbRoomLabel = combo(pageCerca, "CbRoomLabel", {760, 530, 1400, 480});
    // The room controls are made hidden and Form_Load shows them when the booking part is on.
    CbRoomLabel->setVisible(false);
    LblStanza = label(pageCerca, "LblStanza", QStringLiteral("Stanza"), {60, 620, 680, 300});
    LblStanza->setVisible(false);
    CkConsumiCamera = new QCheckBox(QStringLiteral("Consumi camera"), pageCerca);
    named(CkConsumiCamera, "CkConsumiCamera");
    setTwipsGeometry(CkConsumiCamera, 60, 1100, 2160, 300);
    CkConsumoAcredito = new QCheckBox(QStringLiteral("Consumo a credito"), pageCerca);
    named(CkConsumoAcredito, "CkConsumoAcredito");
    setTwipsGeometry(CkConsumoAcredito, 60, 1440, 2160, 300);
    CmdPagamento = button(pageCerca, "CmdPagamento", QStringLiteral("Pagamento"), {2250, 1080, 1100, 640});
    // The four hidden boxes carry the codes of the customer, room, booking and card between
    // handlers. PulisciVarCliente writes "0" into them for none, so readers find a number and not
    // an empty text.
    TxtCodCliente = edit(pageCerca, "TxtCodCliente", {0, 0, 600, 300}, false);
    TxtNumStanza = edit(pageCerca, "TxtNumStanza", {0, 0, 600, 300}, false);
    TxtCodPrenotazione = edit(pageCerca, "TxtCodPrenotazione", {0, 0, 600, 300}, false);
    TxtCodiceScheda = edit(pageCerca, "TxtCodiceScheda", {0, 0, 600, 300}, false);
    TxtNoteScheda = edit(pageCerca, "TxtNoteScheda", {60, 1820, 3300, 400});
    LblOccupanti = label(pageOspiti, "LblOccupanti", QStringLiteral("Occupanti"), {60, 0, 2000, 255});
    LblOccupanti->setVisible(false);
    LstOccupanti = list(pageOspiti, "LstOccupanti", {60, 260, 3400, 1900});
    LstOccupanti->setVisible(false);
    LstConsumiDaPagare = list(pageDaPagare, "LstConsumiDaPagare", {60, 60, 3400, 2100});
    LstConsumiPagati = list(pagePagato, "LstConsumiPagati", {60, 60, 3400, 2100});
    // Both lists get the same eight columns in the same order. Form_Load reads eight stored widths
    // for each, so a column added here needs the count changed there too.
    for (ListView* l : {LstConsumiDaPagare, LstConsumiPagati})
        for (const char* h : {"Data", "Ora", "Qtà", "Descrizione", "Totale", "IdMov", "IdMovScheda", "Cliente"})
            l->model().addColumn(QString::fromUtf8(h));
    FrClienteCard = frame(this, "FrClienteCard", QStringLiteral("Dati Cliente"), {3240, 1500, 5000, 2500});
    FrClienteCard->setVisible(false);
    for (int i = 0; i <= 7; ++i) {
        QLabel* l = LblFrameCliente.place(i, new QLabel);
        l->setParent(FrClienteCard);
        setTwipsGeometry(l, 120, 280 + i * 270, 4700, 255);
    }

    // Pop-up frames.
    CaricamentoInCorso = frame(this, "CaricamentoInCorso", QStringLiteral("Caricamento"), {4680, 4080, 4000, 900});
    // The label's pointer is dropped on purpose: the frame owns it and its text does not change
    // here.
    label(CaricamentoInCorso, "LblCaricamento", QStringLiteral("Caricamento in corso..."), {120, 360, 3760, 400});
    CaricamentoInCorso->setVisible(false);
    FrTicket = frame(this, "FrTicket", QStringLiteral("Importo Totale del Ticket"), {5040, 3120, 3375, 1575});
    FrTicket->setVisible(false);
    TxtTotaleTicket = edit(FrTicket, "TxtTotaleTicket", {120, 400, 3000, 400});
    CmdConfermaTicket = button(FrTicket, "CmdConfermaTicket", QStringLiteral("Conferma"), {120, 900, 1500, 550});
    CmdAnnullaTicket = button(FrTicket, "CmdAnnullaTicket", QStringLiteral("Annulla"), {1740, 900, 1500, 550});
    FrameCambioCB = frame(this, "FrameCambioCB", QStringLiteral("Articolo: "), {3840, 1680, 6915, 4235});
    FrameCambioCB->setVisible(false);
    ImgInsCodBarre = new SkinImage(FrameCambioCB);
    named(ImgInsCodBarre, "ImgInsCodBarre");
    setTwipsGeometry(ImgInsCodBarre, 0, 200, 6915, 4235);
    ImgInsCodBarre->setVisible(false);
    // Each box under the label that names it.
    const auto underLabel = [&](QWidget* parent, const char* labelName, const QString& caption, const char* boxName, int left, int top,
                           int width) {
        // The label is 260 high and the box begins right below it. With top 240, the label runs
        // from 240 to 500 and the box from 500 to 860. Only the box is returned, since the label
        // needs no later access.
        label(parent, labelName, caption, {left, top, width, 260});
        return edit(parent, boxName, {left, top + 260, width, 360});
    };
    TxtNewCodBar = underLabel(FrameCambioCB, "LblNewCodBar", QStringLiteral("Nuovo codice a barre"), "TxtNewCodBar", 120, 240, 3000);
    TxtPrezzo = underLabel(FrameCambioCB, "LblPrezzo", QStringLiteral("Prezzo Ven."), "TxtPrezzo", 120, 920, 1500);
    TxtPrezzoAcq = underLabel(FrameCambioCB, "LblPrezzoAcq", QStringLiteral("Prezzo Acq"), "TxtPrezzoAcq", 1740, 920, 1500);
    TxtQta = underLabel(FrameCambioCB, "LblQta", QString::fromUtf8("Qtà"), "TxtQta", 3360, 920, 1500);
    TxtCodFornitore = underLabel(FrameCambioCB, "LblCodFornitore", QStringLiteral("Cod. Fornit."), "TxtCodFornitore", 4980, 920, 1800);
    // The three boxes sit in a frame of their own so that Form_Load can hide them with one call
    // when the station does not use sizes and colours.
    FrTaglieColori = frame(FrameCambioCB, "FrTaglieColori", QStringLiteral("Parametri per taglie e colori"), {120, 1620, 6600, 1000});
    TxtTaglia = underLabel(FrTaglieColori, "LblTaglia", QStringLiteral("Taglia"), "TxtTaglia", 120, 240, 2000);
    txtColore = underLabel(FrTaglieColori, "LblColore", QStringLiteral("Colore"), "txtColore", 2240, 240, 2000);
    TxtTipoMateriale = underLabel(FrTaglieColori, "LblTipoMateriale", QStringLiteral("Tipo Materiale"), "TxtTipoMateriale", 4360, 240, 2000);
    CmdCBConferma = button(FrameCambioCB, "CmdCBConferma", QStringLiteral("Cambia"), {120, 3200, 2000, 700});
    CmdAggiungi = button(FrameCambioCB, "CmdAggiungi", QStringLiteral("Cambia e Aggiungi in seconda  lista "),
                         {2240, 3200, 2400, 700});
    CmdCBAnnulla = button(FrameCambioCB, "CmdCBAnnulla", QStringLiteral("Annulla"), {4760, 3200, 2000, 700});

    FramePeso = frame(this, "FramePeso", QString(), {5640, 3240, 3495, 2655});
    FramePeso->setVisible(false);
    LabelPesoMan = label(FramePeso, "LabelPesoMan", QString(), {120, 400, 1250, 300});
    LabelPrezzoMan = label(FramePeso, "LabelPrezzoMan", QStringLiteral("Prezzo Unitario"), {120, 880, 1250, 300});
    TextPesoMan = edit(FramePeso, "TextPesoMan", {1400, 360, 1900, 360});
    TextPrezzoMan = edit(FramePeso, "TextPrezzoMan", {1400, 840, 1900, 360});
    label(FramePeso, "LabelCosto", QStringLiteral("Costo"), {120, 1360, 1250, 300});
    TxtCosto = edit(FramePeso, "TxtCosto", {1400, 1320, 900, 360});
    txtUm = edit(FramePeso, "txtUm", {2400, 1320, 900, 360});
    CkRegistraPrezzo = new QCheckBox(QStringLiteral("Registra Prezzo"), FramePeso);
    named(CkRegistraPrezzo, "CkRegistraPrezzo");
    setTwipsGeometry(CkRegistraPrezzo, 120, 1750, 2000, 300);
    CmdConfermaPeso = button(FramePeso, "CmdConfermaPeso", QStringLiteral("Conferma"), {120, 2100, 1600, 450});
    CmdAnnullaPeso = button(FramePeso, "CmdAnnullaPeso", QStringLiteral("Annulla"), {1800, 2100, 1600, 450});

    FrResto = frame(this, "FrResto", QStringLiteral("Calcolo del Resto"), {5040, 3120, 3375, 1975});
    FrResto->setVisible(false);
    ImgSfondoResto = new SkinImage(FrResto);
    named(ImgSfondoResto, "ImgSfondoResto");
    ImgSfondoResto->setVisible(false);
    ImgSfondoResto->setAttribute(Qt::WA_TransparentForMouseEvents);  // the frame's background, never touched
    TxtImportoCliente = edit(FrResto, "TxtImportoCliente", {120, 400, 3000, 400});
    CmdConfermaResto = button(FrResto, "CmdConfermaResto", QStringLiteral("Conferma"), {120, 1000, 1500, 600});
    CmdAnnullaResto = button(FrResto, "CmdAnnullaResto", QStringLiteral("Annulla"), {1700, 1000, 1500, 600});

    frBarCode = frame(this, "frBarCode", QStringLiteral("Digitare Manualmente il Cod. a Barre"), {5040, 3120, 4000, 1575});
    frBarCode->setVisible(false);
    ImgFrCodBarre = new SkinImage(frBarCode);
    named(ImgFrCodBarre, "ImgFrCodBarre");
    ImgFrCodBarre->setVisible(false);
    ImgFrCodBarre->setAttribute(Qt::WA_TransparentForMouseEvents);  // the frame's background, never touched
    txtBarCodeManual = edit(frBarCode, "txtBarCodeManual", {120, 400, 3700, 400});
    cmdConferma = button(frBarCode, "cmdConferma", QStringLiteral("Conferma"), {120, 900, 1800, 500});
    cmdAnnulla = button(frBarCode, "cmdAnnulla", QStringLiteral("Annulla"), {2000, 900, 1800, 500});

    FrameCercaProdotti = frame(this, "FrameCercaProdotti", QStringLiteral("Cerca Prodotti"), {3240, 360, 11415, 9375});
    FrameCercaProdotti->setVisible(false);
    ImgSfondoFrRicerca = new SkinImage(FrameCercaProdotti);
    named(ImgSfondoFrRicerca, "ImgSfondoFrRicerca");
    ImgSfondoFrRicerca->setVisible(false);
    ImgSfondoFrRicerca->setAttribute(Qt::WA_TransparentForMouseEvents);  // the frame's background, never touched
    // Belongs to the search frame and not to the window. CmdCerca_Click gives it the outline size
    // and lowers it under the frame's other controls.
    ShapeRiquadro = new ShapeControl(FrameCercaProdotti);
    named(ShapeRiquadro, "ShapeRiquadro");
    ShapeRiquadro->setVisible(false);
    LblRicercaProdotti = label(FrameCercaProdotti, "LblRicercaProdotti", QStringLiteral("Ricerca dei Prodotti per Vendita"),
                               {0, 240, 10939, 360});
    LblRicercaProdotti->setAlignment(Qt::AlignCenter);
    QGroupBox* ricerca = FrRicercaVeloce.place(0, new QGroupBox());
    // The array places the group box and this line moves it into the search frame, so that it
    // shows, hides and is dragged with it.
    ricerca->setParent(FrameCercaProdotti);
    setTwipsGeometry(ricerca, 120, 280, 11100, 700);
    QComboBox* colonne = CmbCampiRicerca.place(0, new QComboBox());
    colonne->setParent(ricerca);
    TxtCercaIndex = edit(ricerca, "TxtCercaIndex", {2200, 240, 4000, 360});
    for (auto* arr : {&CmdCercaLista, &CmdSelTutti, &CmdStampaLista}) {
        QPushButton* b = arr->place(0, new QPushButton());
        b->setParent(ricerca);
    }
    // The search and print keys show their pictures, as every quick search does.
    pictureQuickSearchKeys(CmdCercaLista[0], CmdSelTutti[0], CmdStampaLista[0]);
    LstCercaProd = list(FrameCercaProdotti, "LstCercaProd", {120, 1060, 11100, 8100});
    CmdFrmCercaProd = button(FrameCercaProdotti, "CmdFrmCercaProd", QStringLiteral("Chiudi"), {4320, 8520, 1800, 600});
    // The name is what a person reads the list by: wide enough for a long one until the station
    // stores its own widths.
    LstCercaProd->model().addColumn(QStringLiteral("Descrizione"), 4200);
    // The order is fixed, because other code counts on it: with Descrizione as column 1,
    // setSearchColumns narrows columns 2 and 5 to 8 by number, and the barcode change reads the
    // old code from cell 3, the one under "Cod Barre".
    for (const char* h : {"Reparto", "Prezzo", "Cod Barre", "Fornitore", "Taglia", "Colore", "Tipo Materiale"})
        LstCercaProd->model().addColumn(QString::fromUtf8(h));

    // Hidden lists and boxes that carry values between keys.
    ListProdottiReparto = list(this, "ListProdottiReparto", {0, 0, 3000, 2000});
    for (const char* h : {"Prodotto", "Prezzo", "Cod"}) ListProdottiReparto->model().addColumn(QString::fromUtf8(h));
    ListProdottiReparto->setVisible(false);
    lstConto = list(this, "lstConto", {0, 0, 3000, 2000});
    for (const char* h : {"Descrizione", "Q.tà", "Prezzo", "Prezzo Menù", "IdentificativoP", "Cod Piatto", "Peso", "Var 1",
                          "Variante 2", "Variante 3", "Variante 4", "Note", "Genere"})
        lstConto->model().addColumn(QString::fromUtf8(h));
    lstConto->setVisible(false);
    // A hidden widget cannot take the keyboard focus in Qt. The box is therefore visible but tiny,
    // and catches what a scanner or the keyboard types while no panel is open.
    TxtBarCodeIntercettato = edit(this, "TxtBarCodeIntercettato", {0, 0, 100, 100});
    // Names the box to which focusSink returns the focus when a panel closes. Without it, the next
    // scan would go to whichever widget had the focus last.
    setFocusSink(this, TxtBarCodeIntercettato);  // typed into, never touched
    TxtIdMagazzino = edit(this, "TxtIdMagazzino", {0, 0, 600, 300}, false);
    // The page shown; the page caption under the department name says it to the cashier.
    TxtNumPagProd = edit(this, "TxtNumPagProd", {8800, 5600, 600, 400}, false);
    TxtNumDocumento = edit(this, "TxtNumDocumento", {0, 0, 600, 300}, false);
    txtsala = edit(this, "txtsala", {0, 0, 600, 300}, false);
    txtTavolo = edit(this, "txtTavolo", {0, 0, 600, 300}, false);
    txtCoperti = edit(this, "txtCoperti", {0, 0, 600, 300}, false);
    TxtDescrizioneScontrino = edit(this, "TxtDescrizioneScontrino", {0, 0, 600, 300}, false);

    // The frame spans the whole window, so at any higher place in the stack it would cover keys
    // and take their touches.
    FrameTastiera->lower();

    // Keys take no keyboard focus: what is typed goes to the barcode box (or the open panel's box).
    for (QAbstractButton* key : findChildren<QAbstractButton*>()) key->setFocusPolicy(Qt::NoFocus);
    Scontrino->setFocusPolicy(Qt::NoFocus);
    // Panels shown over the keys hide what lies under them, and come in front of the product keys
    // (made at run time, after them) each time they are shown.
    for (QWidget* panel : std::initializer_list<QWidget*>{FrResto, frBarCode, FramePeso, FrTicket, FrameCambioCB, CaricamentoInCorso,
                                                          FrameCercaProdotti, FrClienteCard}) {
        // A child widget paints no background by default; the keys underneath would show through
        // the panel.
        panel->setAutoFillBackground(true);
        // The mark is read in eventFilter, which raises a marked panel at its Show event. A new
        // panel needs the mark and the filter both, or it can open behind the product keys.
        panel->setProperty(kPanelInFront, true);
        panel->installEventFilter(this);
    }
    // The search, weight, manual barcode and change panels are moved by the finger that holds
    // them, with any button; they keep their place while the till stays loaded.
    for (QWidget* panel : std::initializer_list<QWidget*>{FrameCercaProdotti, FramePeso, frBarCode, FrResto}) makeDraggable(panel);
    // The filter turns the key presses of these two boxes into character codes for their handlers.
    TxtBarCodeIntercettato->installEventFilter(this);
    TxtImportoCliente->installEventFilter(this);
    auto* tendered = new QLabel(QStringLiteral("Importo ricevuto"), FrResto);
    tendered->setObjectName(QStringLiteral("LblImportoCliente"));
    // Label and box get new places, in a wider layout than the one given when the panel was made:
    // the label at 300, the box under it at 600.
    setTwipsGeometry(tendered, 240, 300, 5760, 300);
    setTwipsGeometry(TxtImportoCliente, 240, 600, 5760, 480);
    // The banknotes a finger adds to the amount received, captioned with their value.
    for (int i = 0; i <= 6; ++i) {
        // Seven keys in one row, 825 apart and 765 wide: key 0 begins at 240, and key 6 runs from
        // 5190 to 5955. The captions come in Form_Load, which also hides the keys that have no
        // banknote.
        QPushButton* note = ImgMoney.place(i, new QPushButton);
        note->setParent(FrResto);
        note->setFocusPolicy(Qt::NoFocus);
        setTwipsGeometry(note, 240 + i * 825, 1170, 765, 540);
        // setParent leaves a widget hidden until it is shown again. With this call the key appears
        // together with its panel.
        note->show();
    }
    setTwipsGeometry(CmdConfermaResto, 240, 1800, 2760, 720);
    setTwipsGeometry(CmdAnnullaResto, 3240, 1800, 2760, 720);
}

// Activation: a new line starts the next entry, parked receipts show on their keys, the barcode
// box has the focus, the first multimedia tab is shown.
void PrincipaleCassa::Form_Activate() {
    // The steps sit in a list and not in a row of calls, so that one loop can decide after each
    // whether a failure ends the activation.
    const QString procedure = QStringLiteral("Form_Activate");
    NuovaRiga = true;
    // A failing step ends the activation, except once the window is found shown: from then on
    // each step is tried (the focus cannot be given while the window is still being shown).
    bool shown = false;
    // The lambdas capture by reference and run before the function returns, so they may set shown
    // for the loop below.
    const std::vector<std::function<void()>> steps = {
        [&] {
            if (stationSettings().NascondiTaskbar) HideTaskbar();
        },
        [&] { showStationCredit(); },  // the station's set-up may have changed meanwhile
        [&] {
            if (!DbStoricoCassa.isOpen()) return;  // no parked receipts without the till's history
            // Owners count from 1 and keys from 0: a receipt parked by owner 3 marks key 2,
            // "Op.3". An owner with no key is passed over. The tag "Aperto" is what the timer
            // reads to blink the key.
            for (int owner : parkedOwners())
                if (TastoConto.exists(owner - 1)) setControlTag(TastoConto[owner - 1], QStringLiteral("Aperto"));
        },
        [&] {
            // Leaving here is no failure: the step counts as done and the next one runs, but shown
            // stays false, so a later failure still ends the activation.
            if (!isVisible()) return;
            // Set before the focus is given, so that a failure in the two lines below no longer
            // stops the remaining steps.
            shown = true;
            TxtBarCodeIntercettato->setEnabled(true);
            TxtBarCodeIntercettato->setFocus();
        },
        // The receipt list as the station's set-up paints it: the first list's colours, the receipt font.
        [&] {
            const InterfaceSettings& ui = interfaceSettings();
            setBackColor(Scontrino, static_cast<WinColor>(ui.ListBackColor1));
            setForeColor(Scontrino, static_cast<WinColor>(ui.ListForeColor1));
            const auto& f = cashDeskSettings().FontScontrino;
            ListFont& font = Scontrino->model().Font;
            font.Name = f.FontNome;
            // The size is stored as text. The number at its start is taken and its fraction
            // dropped, since the list font keeps whole sizes.
            font.Size = static_cast<int>(leadingNumber(f.FontSize));
            // Anything but the exact text "Falso" gives bold, an empty setting included.
            font.Bold = f.Bold != QLatin1String("Falso");
            Scontrino->model().changed();
        },
        [&] { SSTabMultimediale->setCurrentIndex(0); },
        [&] { move(x(), 0); },
    };
    // step returns false when its body failed. The loop stops at the first failure while the
    // window has not been found visible.
    for (const auto& s : steps)
        if (!step(procedure, s) && !shown) return;
}

// One filter serves the panels and a number of boxes. Returning true keeps the event from the
// widget; false, or the base class's answer, lets it through. The branches run in order and those
// that apply to one widget and event return early, so a new branch has to go before the last test,
// which sends everything but key presses of two boxes away.
bool PrincipaleCassa::eventFilter(QObject* watched, QEvent* event) {
    // No return follows: a panel that shows still goes through the rest of the filter. The cast
    // holds because the mark is set on widgets and nothing else.
    if (event->type() == QEvent::Show && watched->property(kPanelInFront).toBool()) static_cast<QWidget*>(watched)->raise();
    // The focus coming back from the box's own list is no new visit: the room just chosen stays.
    if (watched == CbRoomLabel && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        CbRoomLabel_GotFocus();
        return Form::eventFilter(watched, event);
    }
    // The tendered amount is typed over: entering the box selects its whole text (after the press
    // that gave the focus has placed the caret).
    if (watched == TxtImportoCliente && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, TxtImportoCliente, [box = TxtImportoCliente] { box->selectAll(); });
    // The weight frame's boxes: the one touched takes the keypad's digits (its figure selected, so
    // they type over it); Enter goes from the weight to the price, and from the price confirms.
    if ((watched == TextPesoMan || watched == TextPrezzoMan) && event->type() == QEvent::FocusIn) {
        // The handler notes which box was reached; the focus event then goes on, so that the box
        // shows its caret as usual.
        if (watched == TextPesoMan) TextPesoMan_GotFocus();
        else TextPrezzoMan_GotFocus();
        return Form::eventFilter(watched, event);
    }
    if ((watched == TextPesoMan || watched == TextPrezzoMan) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Other keys are typed into the box normally. Both the main Enter key and the one on the
        // number pad count.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return Form::eventFilter(watched, event);
        if (watched == TextPesoMan) TextPrezzoMan->setFocus();
        else CmdConfermaPeso_Click();
        // Enter has done its work here and must not reach the box or the window behind it as a
        // second command.
        return true;
    }
    // The touch handler runs before the box sees the press. With the on-screen keyboard on it
    // opens that keyboard as a modal window, so the press goes on to the box only after the
    // keyboard closes.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == TxtCercaIndex) TxtCercaIndex_MouseDown();
        else if (watched == txtBarCodeManual) txtBarCodeManual_MouseDown();
        return Form::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress && (watched == TxtCercaIndex || watched == TxtNewCodBar)) {
        const int ascii = keyPressAscii(*static_cast<QKeyEvent*>(event));
        // A negative answer stands for a key press the helper has no character for; the box deals
        // with it alone.
        if (ascii < 0) return false;
        if (watched == TxtNewCodBar) {
            TxtNewCodBar_KeyPress(ascii);  // the box types every key itself
            // Returning true is needed because the handler has already set the whole new text.
            // Passed on, the key would be typed twice.
            return true;
        }
        // Here the order is the reverse of the barcode box: the quick search gets the character
        // first, and then the box adds it itself.
        TxtCercaIndex_KeyPress(ascii);
        return false;
    }
    if (event->type() != QEvent::KeyPress || (watched != TxtBarCodeIntercettato && watched != TxtImportoCliente))
        return Form::eventFilter(watched, event);
    const auto* k = static_cast<QKeyEvent*>(event);
    // Turns the key into the code the handlers expect: 13 for either Enter key, 27 for Escape,
    // otherwise the code of the first character typed, such as 53 for "5".
    int ascii = 0;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ascii = 13;
    else if (k->key() == Qt::Key_Escape) ascii = 27;
    else if (!k->text().isEmpty()) ascii = k->text().at(0).unicode();
    // Keys without text, such as the arrows or Shift, stay 0 and go straight to the box.
    if (ascii == 0) return false;
    if (watched == TxtImportoCliente) TxtImportoCliente_KeyPress(ascii);
    else TxtBarCodeIntercettato_KeyPress(ascii);
    // The box adds a printable key itself after the handler, as the box of the system does.
    return ascii == 13 || ascii == 27;
}

// Twice a second: the operator keys blink by their state and, the wait after a sale over, the
// till returns to its start state.
void PrincipaleCassa::TimerCheck_Timer() {
    CashDeskState& st = cashDeskState();
    // The trace step is taken before anything runs, so the steps of one tick all report under the
    // same number.
    const QString procedure = QStringLiteral("Timer check ") + QString::number(st.PassoTraccia);
    // The timer stands still during the work. A tick that lasts longer than half a second, or that
    // lets events run, therefore cannot start a second one inside itself; the last line starts it
    // again.
    TimerCheck.stop();
    paintNow();
    ++st.ContatoreTick;
    step(procedure, [&] {
        // A file in this folder is the sign that a scale has sent something. A missing or empty
        // folder costs one look per tick.
        const QDir scales(platform::localPath(station().programFolder + QStringLiteral("\\Bilance")));
        if (scales.exists() && !scales.entryList(QDir::Files).isEmpty()) {
            SpacchettaStrBilancia();
            // The operator is text and counts from 1: "03" becomes 3 and picks key 2. Text that is
            // no number reads as 0 and gives -1, which the test below turns into a logged failure.
            const int key = st.OperatoreBilancia.toInt() - 1;
            // An operator with no key ("00", "07", blank) lights none: the failure is logged.
            if (!TastoConto.exists(key)) throw AppError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(key));
            setControlTag(TastoConto[key], QStringLiteral("Attivo"));
        }
    });
    step(procedure, [&] {
        if (cashDeskSettings().ContiMultipli.toUpper() != QLatin1String("VERO")) return;
        // Only the five operator keys blink. Key 5, "Cassa", is left out.
        for (int i = 0; i <= 4; ++i) {
            if (!TastoConto.exists(i)) continue;
            QPushButton* key = TastoConto[i];
            const QString state = controlTag(key);
            // The colour a key rests in, and one half of each blinking pair. A key found in any
            // colour other than this one goes back to it at the next tick, so the blinking falls
            // into step by itself.
            const WinColor rest = 0xC0E0FF;
            WinColor next = backColor(key);
            // One change per tick: at two ticks a second a full blink takes one second. "Attivo"
            // and "Aperto" differ in the second colour, "Passivo" stays at rest, and a key with
            // any other tag keeps its colour.
            if (state == QLatin1String("Attivo")) next = backColor(key) == rest ? 0x0080FF : rest;
            else if (state == QLatin1String("Aperto")) next = backColor(key) == rest ? 0xC0C0FF : rest;
            else if (state == QLatin1String("Passivo")) next = rest;
            else continue;
            setBackColor(key, next);
        }
    });
    step(procedure, [&] {
        // The reset waits for a finished sale, a wait above zero and enough ticks. With
        // AttesaChiusura 10 it comes when the counter reaches 5, since 2 * 5 = 10. A wait of 0 or
        // less switches the automatic reset off.
        if (!st.VenditaConclusa || st.AttesaChiusura <= 0 || 2 * st.ContatoreTick < st.AttesaChiusura) return;
        RipristinaPartenza();
        // Lowered after the reset, so that it runs once for each sale and not at every later tick.
        st.VenditaConclusa = false;
        imgProdotto2->clear();
    });
    // The counter goes back to 0 after the check above, so tick 120 still counts. The longest wait
    // that can be met is therefore 2 * 120 = 240.
    if (st.ContatoreTick >= 120) st.ContatoreTick = 0;
    // A step may have unloaded the window in the meantime. Starting the timer then would let it
    // fire for a till that is no longer in use.
    if (isLoaded() && !isUnloaded()) TimerCheck.start();
}

void PrincipaleCassa::wireKeys() {
    // Wraps a member function without arguments, so that the checked value the signal carries is
    // dropped.
    const auto on = [this](QAbstractButton* b, void (PrincipaleCassa::*handler)()) {
        connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    // Connects the keys an array has now and, through onCreate, those loaded into it later, each
    // with its index as the argument. onCreate holds a single function: assigning it again
    // replaces this one, so an addition has to keep and call the earlier function.
    const auto onIndex = [this](ControlArray<QPushButton>& arr, void (PrincipaleCassa::*handler)(int)) {
        for (int i : arr.indices())
            connect(arr[i], &QAbstractButton::clicked, this, [this, handler, i] { (this->*handler)(i); });
        arr.onCreate = [this, handler](QPushButton* b, int i) {
            connect(b, &QAbstractButton::clicked, this, [this, handler, i] { (this->*handler)(i); });
        };
    };
    on(Functions, &PrincipaleCassa::Functions_Click);
    on(CE, &PrincipaleCassa::CE_Click);
    on(CmdPerResto, &PrincipaleCassa::CmdPerResto_Click);
    on(Meno, &PrincipaleCassa::Meno_Click);
    on(CmdReso, &PrincipaleCassa::CmdReso_Click);
    on(CmdFormePagamento, &PrincipaleCassa::CmdFormePagamento_Click);
    on(CmdTot_Cassa, &PrincipaleCassa::CmdTot_Cassa_Click);
    on(Invio, &PrincipaleCassa::Invio_Click);
    on(cmdSegnoPer, &PrincipaleCassa::cmdSegnoPer_Click);
    on(cmdSubTotale, &PrincipaleCassa::cmdSubTotale_Click);
    on(cmdCanc, &PrincipaleCassa::cmdCanc_Click);
    on(CmdClearDisplay, &PrincipaleCassa::CmdClearDisplay_Click);
    on(CmdPrezzo, &PrincipaleCassa::CmdPrezzo_Click);
    on(CmdOrdalis, &PrincipaleCassa::CmdOrdalis_Click);
    on(CmdCerca, &PrincipaleCassa::CmdCerca_Click);
    on(CmdHelpList, &PrincipaleCassa::CmdHelpList_Click);
    on(CmdRiStampaScontrino, &PrincipaleCassa::CmdRiStampaScontrino_Click);
    on(cmdBarCodeManual, &PrincipaleCassa::cmdBarCodeManual_Click);
    on(cmdApriCassetto, &PrincipaleCassa::cmdApriCassetto_Click);
    on(CmdTurno, &PrincipaleCassa::CmdTurno_Click);
    on(cmdMinimizza, &PrincipaleCassa::cmdMinimizza_Click);
    on(CmdEsci800, &PrincipaleCassa::Functions_Click);
    on(CmdCBConferma, &PrincipaleCassa::CmdCBConferma_Click);
    on(CmdAggiungi, &PrincipaleCassa::CmdAggiungi_Click);
    on(CmdCBAnnulla, &PrincipaleCassa::CmdCBAnnulla_Click);
    on(CmdConfermaPeso, &PrincipaleCassa::CmdConfermaPeso_Click);
    on(CmdAnnullaPeso, &PrincipaleCassa::CmdAnnullaPeso_Click);
    on(CmdConfermaResto, &PrincipaleCassa::CmdConfermaResto_Click);
    on(CmdAnnullaResto, &PrincipaleCassa::CmdAnnullaResto_Click);
    on(cmdAnnulla, &PrincipaleCassa::cmdAnnulla_Click);
    on(cmdConferma, &PrincipaleCassa::cmdConferma_Click);
    on(CmdPagamento, &PrincipaleCassa::CmdPagamento_Click);
    on(CmdFrmCercaProd, &PrincipaleCassa::CmdFrmCercaProd_Click);
    on(CmdConfermaTicket, &PrincipaleCassa::CmdConfermaTicket_Click);
    on(CmdAnnullaTicket, &PrincipaleCassa::CmdAnnullaTicket_Click);
    onIndex(CmdCercaLista, &PrincipaleCassa::CmdCercaLista_Click);
    // activated comes from the user's choice and not from setCurrentIndex, so filling and
    // presetting the box in Form_Load does not run the handler. The other combo boxes below use it
    // for the same reason.
    connect(CmbCampiRicerca[0], QOverload<int>::of(&QComboBox::activated), this, [this](int i) { CmbCampiRicerca_Click(i); });
    connect(LstCercaProd, &ListView::ItemClick, this, [this](int) { LstCercaProd_Click(); });
    connect(LstOccupanti, &ListView::ItemClick, this, [this](int) { LstOccupanti_Click(); });
    connect(Scontrino, &ListView::ItemClick, this, [this](int) { Scontrino_Click(); });
    connect(Scontrino, &QAbstractItemView::doubleClicked, this, [this] { Scontrino_DblClick(); });
    // A line's quantity and price panel opens on a finger's tap on the selected line.
    Scontrino->setTapOpensSelectedRow(true);
    onDoubleClickOrTouch(lblTotalePagare, [this] { lblTotalePagare_DblClick(); });
    onIndex(ImgMoney, &PrincipaleCassa::ImgMoney_Click);
    // The signal gives the new tab while the handler wants the one just left, so the lambda
    // remembers it between calls. Going from tab 0 to tab 1 calls the handler with 0. The memory
    // starts at 0, the tab the control opens with.
    connect(SSTabMultimediale, &QTabWidget::currentChanged, this, [this, previous = 0](int current) mutable {
        const int left = previous;
        previous = current;
        SSTabMultimediale_Click(left);
        placeMultimediaTabs();
    });
    connect(&MSComm1(), &QSerialPort::readyRead, this, [this] { MSComm1_OnComm(); });
    connect(LstConsumiDaPagare, &ListView::ItemClick, this, [this](int) { LstConsumiDaPagare_Click(); });
    // textChanged also comes when the program changes the text. TxtCercaIndex_Change may clear the
    // box and so call itself once more; it ends there because the text is then empty.
    connect(TxtCercaIndex, &QLineEdit::textChanged, this, [this] { TxtCercaIndex_Change(); });
    connect(CmbClienti, QOverload<int>::of(&QComboBox::activated), this, [this] { CmbClienti_Click(); });
    connect(CbRoomLabel, QOverload<int>::of(&QComboBox::activated), this, [this] { CbRoomLabel_Click(); });
    // eventFilter needs this to notice the focus reaching the room box and run its handler.
    CbRoomLabel->installEventFilter(this);
    onDoubleClick(frScontrino1, [this] { frScontrino_DblClick(); });
    // These boxes report their touches, focus and key presses to eventFilter, each handled in its
    // own branch there.
    for (QLineEdit* box : {TxtCercaIndex, TxtNewCodBar, txtBarCodeManual, TextPesoMan, TextPrezzoMan}) box->installEventFilter(this);
    onIndex(TastoConto, &PrincipaleCassa::TastoConto_Click);
    onIndex(Numerica, &PrincipaleCassa::Numerica_Click);
    onIndex(CmdSelPagRep, &PrincipaleCassa::CmdSelPagRep_Click);
    onIndex(Command8, &PrincipaleCassa::Command8_Click);
    onIndex(CmdSelRep, &PrincipaleCassa::CmdSelRep_Click);
    onIndex(CmdProdotto, &PrincipaleCassa::CmdProdotto_Click);
    // Product keys loaded at run time: captions wrap and shrink to fit, no keyboard focus.
    CmdProdotto.onCreate = [this, wire = CmdProdotto.onCreate](QPushButton* key, int i) {
        // The earlier onCreate connects the click. Left out, keys loaded at run time would look
        // right and do nothing when touched.
        wire(key, i);
        makeTouchKey(key);
        key->setFocusPolicy(Qt::NoFocus);
    };
    onIndex(CmdStampaLista, &PrincipaleCassa::CmdStampaLista_Click);
    // A key's picture and caption lie over the key (which is hidden under a whole picture): a
    // touch on either is a touch on the key.
    ImgQuadro.onCreate = [this](SkinImage* picture, int i) {
        connect(picture, &SkinImage::clicked, this, [this, i] { ImgQuadro_Click(i); });
    };
    LblDescrizioneProdotto.onCreate = [this](SkinLabel* caption, int i) {
        connect(caption, &SkinLabel::clicked, this, [this, i] { LblDescrizioneProdotto_Click(i); });
    };
    // onCreate runs for elements made from now on, so the ones that already exist are handed to it
    // by hand.
    for (int i : ImgQuadro.indices()) ImgQuadro.onCreate(ImgQuadro[i], i);
    for (int i : LblDescrizioneProdotto.indices()) LblDescrizioneProdotto.onCreate(LblDescrizioneProdotto[i], i);
    connect(ImgKeyVirtual, &SkinImage::clicked, this, [this] { ImgKeyVirtual_Click(); });
    connect(ImgHelp, &SkinImage::clicked, this, [this] { ImgHelp_Click(); });
    connect(CbMagazzino, QOverload<int>::of(&QComboBox::activated), this, [this] { CbMagazzino_Click(); });
    connect(CmbQuadro, QOverload<int>::of(&QComboBox::activated), this, [this] { CmbQuadro_Click(); });
    // LblRepPag_DblClick: the key-grid chooser shown when hidden, hidden when shown.
    onDoubleClick(LblRepPag, [this] {
        // Asks isHidden and not isVisible: the latter also says no when just a parent is hidden,
        // and the chooser would then not change over correctly.
        step(QStringLiteral("LblRepPag_DblClick"), [this] { CmbQuadro->setHidden(!CmbQuadro->isHidden()); });
    });
}

// Runs the body under guard and returns whether it went through. Callers cut their work into
// several steps so that a failure in one is reported under the procedure's name and the next still
// runs.
bool PrincipaleCassa::step(const QString& procedure, const std::function<void()>& body) { return guard(procedure, body); }

// The drawing is left to the main window; this passes the till as the window the key belongs to. A
// font size of 0 is what most callers here give when they ask for no size of their own.
void PrincipaleCassa::drawKey(QAbstractButton* key, int skin, const QString& colour, int mode, int fontSize) {
    mainWindow().DisegnaTasto(key, skin, colour, mode, this, fontSize);
}

void PrincipaleCassa::notBuilt(const char* member) {
    // A key of a feature still to come tells so when touched.
    const QString m = QString::fromLatin1(member);
    // sender() is valid only while a signal is being handled. Called any other way it gives null,
    // and the notice goes out without a key.
    auto* key = qobject_cast<QAbstractButton*>(sender());
    // The key is passed only when the member is a click handler and the window is visible, so that
    // a notice is tied to a key the user can see.
    flashFeatureToCome(QStringLiteral("PrincipaleCassa.") + m, key && m.endsWith(QLatin1String("_Click")) && isVisible() ? key : nullptr);
}

// --- Loading ---

void PrincipaleCassa::Form_Load() {
    // Loading is a long row of independent steps: a missing picture or a bad setting costs that
    // one item and the till still opens. The order matters where a later step uses what an earlier
    // one set, such as skin elements before the keys are drawn.
    CashDeskState& st = cashDeskState();
    const bool l1024 = station().layout1024;
    const InterfaceSettings& ui = interfaceSettings();
    const CashDeskSettings& cs = cashDeskSettings();
    const auto s = [this](const std::function<void()>& body) { step(QString::fromLatin1(kLoad), body); };

    s([&] {  // department keys: two columns, four rows
        int left = 80;
        int top = l1024 ? 1200 : 800;
        const int width = 1360;
        // On the large screen a row takes 1016 + 58 = 1074 twips, so the rows begin at 1200, 2274,
        // 3348 and 4422.
        int height = l1024 ? 1016 : 850;
        if (!l1024) {
            // Under the customer tabs' folded bar, which stays at the top of the keys' region (780):
            // the four rows share what is left down to where they always ended (4374).
            top = 780 + pixelsToTwips(SSTabMultimediale->tabBar()->sizeHint().height()) + 20;
            // Takes the three gaps of 58 off the height left and divides by four rows. With top
            // 1100 that gives (4374 - 1100 - 174) / 4 = 775, and the last row ends at 1100 + 4 *
            // 775 + 174 = 4374.
            height = (4374 - top - 3 * 58) / 4;
        }
        for (int i = 1; i <= 8; ++i) {
            QPushButton* k = CmdSelRep[i - 1];
            k->setText(QString());
            setControlTag(k, QString());
            setTwipsGeometry(k, left, top, width, height);
            // Odd numbers stand in the left column and send the next key to the right one; even
            // numbers go back to the left and one row down.
            if (i % 2 == 1) {
                left = 1490;
            } else {
                left = 80;
                top += height + 58;
            }
        }
    });
    cassaRipresa_ = false;
    s([&] { setuptempiattesa(); });
    // Keeps what the check of the discount tables returned, 99999 or 0, as the active customer
    // code; the customer card panel is hidden on the way.
    s([&] { st.CodiceClienteAttivo = ResetCodiceClienteAttivo(); });
    s([&] {
        ImgKeyVirtual->loadPicture(servicePicture(ui.TastieraVirtualeAttiva ? QStringLiteral("KEY_VIRTUAL_ON.ico")
                                                                             : QStringLiteral("KEY_VIRTUAL_OFF.ico")));
    });
    s([&] { setTwipsGeometry(CaricamentoInCorso, 4680, 4080, twipsGeometry(CaricamentoInCorso).width,
                             twipsGeometry(CaricamentoInCorso).height); });
    s([&] {
        // The tag says which price the till works with: while it is "P1" the product search lists
        // Prezzo1, otherwise Prezzo2. The icon merely shows it, so tag and icon have to be changed
        // together.
        setControlTag(CmdPrezzo, QStringLiteral("P1"));
        CmdPrezzo->setIcon(QIcon(pictureFile(servicePicture(QStringLiteral("Prezzo1.gif")))));
    });
    s([&] { setTwipsGeometry(FrTicket, 5040, 3120, 3375, 1575); });
    s([&] {
        SSTabMultimediale->setTabText(1, Traduci(QStringLiteral("Cliente")));
        SSTabCliente->setTabText(0, Traduci(QStringLiteral("Cerca")));
        SSTabCliente->setTabText(2, Traduci(QStringLiteral("Da pag.")));
        SSTabCliente->setTabText(3, Traduci(QStringLiteral("Pagato")));
    });
    s([&] {
        if (!BookingAttivo) return;
        for (QWidget* w : {static_cast<QWidget*>(CbRoomLabel), static_cast<QWidget*>(LstOccupanti),
                           static_cast<QWidget*>(LblStanza), static_cast<QWidget*>(LblOccupanti)})
            w->setVisible(true);
    });
    s([&] { if (!l1024) cmdBarCodeManual->setText(Traduci(QStringLiteral("Interno"))); });
    s([&] {
        // receiptFigures is given this word to find the discount lines of the receipt, so it has
        // to be set before any total is worked out. With percentage discounts, " %" is added to
        // it.
        st.ParolaSconto = parolaChiave(QStringLiteral("Sconto"));
        if (cs.SCONTO_PERCENTUALE) st.ParolaSconto += QStringLiteral(" %");
    });
    s([&] {  // the banknotes of the site's currency
        for (int i : ImgMoney.indices()) {
            const platform::Currency value = banknoteValue(i, siteItalian());
            ImgMoney[i]->setText(value.toText() + (siteItalian() ? QStringLiteral(" €") : QString()));
            // A value of zero means that the currency has no banknote for this key, and the key is
            // hidden instead of offering an amount of nothing.
            ImgMoney[i]->setVisible(value != platform::Currency());
        }
    });
    s([&] { SSTabMultimediale->setCurrentIndex(0); });
    // The window's colour before its hundreds of skin elements: they take it as they are made
    // instead of each being told of the change.
    s([&] { setBackColor(this, static_cast<WinColor>(ui.Sfondo1)); });
    s([&] {
        // Comes before the keys are drawn below, which use element numbers up to 57.
        createSkinElements(*this, 1, 130);
        for (int i = 1; i <= 60; ++i) {
            // load runs the onCreate set in wireKeys, so each picture and caption answers to
            // touches from the start.
            ImgQuadro.load(i);
            LblDescrizioneProdotto.load(i);
        }
    });
    s([&] {
        ElencaNomeOggetti(*this, false);
        translateHeaders(Scontrino->model());
    });
    s([&] { ElencaClienti(); });

    // Skins of the fixed keys.
    const auto skin = [&](QAbstractButton* key, int element, const QString& colour, int mode, int font) {
        // One step for each key: a skin that cannot be drawn leaves that key plain and the rest
        // still get theirs.
        s([&] { drawKey(key, element, colour, mode, font); });
    };
    const QString viola = QStringLiteral("ViolaSfondo");
    const QString marrone = QStringLiteral("Marrone");
    skin(Functions, 1, viola, 1, 0);
    skin(CmdTot_Cassa, 2, marrone, 1, 15);
    skin(CE, 3, viola, 1, 0);
    skin(CmdPerResto, 4, viola, 1, 0);
    skin(cmdSubTotale, 5, viola, 3, 0);
    skin(CmdFormePagamento, 6, viola, 1, 0);
    skin(Meno, 7, viola, 1, 0);
    skin(CmdReso, 8, viola, 1, 0);
    s([&] { drawKey(Command8[5], 9, marrone, 12, 0); });
    s([&] { drawKey(Command8[6], 10, marrone, 12, 0); });
    // Set before the keypad is drawn, and kept because SBloccaControlli draws the Invio key again
    // in the same colour.
    ColoreTastierino = QStringLiteral("Grigio");
    // The decimal key reads the mark it types.
    s([&] { Numerica[11]->setText(QString(typedDecimalMark())); });
    // Key i takes element 11 + i, so the twelve keys use 11 to 22, right before 23 for Invio and
    // 24 for the multiply key. Key 10, the "00", is drawn in a mode of its own.
    for (int i = 0; i <= 11; ++i) s([&] { drawKey(Numerica[i], 11 + i, ColoreTastierino, i == 10 ? 3 : 11, 0); });
    skin(Invio, 23, ColoreTastierino, 1, 0);
    skin(cmdSegnoPer, 24, ColoreTastierino, 1, 0);
    skin(CmdCerca, 26, marrone, 1, 10);
    skin(cmdBarCodeManual, 28, marrone, 1, 10);
    skin(cmdApriCassetto, 29, marrone, 1, 10);
    skin(cmdMinimizza, 30, marrone, 1, 10);
    s([&] { drawKey(CmdSelPagRep[0], 37, viola, 1, 0); });
    s([&] { drawKey(CmdSelPagRep[1], 38, viola, 1, 0); });
    if (RistoranteAttivo) skin(CmdOrdalis, 45, marrone, 1, 0);
    // Department key i takes element 50 + i, which makes 50 to 57 for the eight keys.
    for (int i = 0; i <= 7; ++i) s([&] { drawKey(CmdSelRep[i], 50 + i, viola, 1, 0); });

    s([&] {  // colours
        // Two colour pairs are used: the first for the window and its large labels, the second for
        // the receipt frame with its captions and amounts.
        const WinColor sfondo1 = static_cast<WinColor>(ui.Sfondo1);
        const WinColor sfondo2 = static_cast<WinColor>(ui.Sfondo2);
        for (QWidget* w : {static_cast<QWidget*>(LblTotaleGrande), static_cast<QWidget*>(LblRepPag),
                           static_cast<QWidget*>(LblRepPag1)}) {
            setBackColor(w, sfondo1);
            setForeColor(w, static_cast<WinColor>(ui.ListTitleColor1));
        }
        QList<QWidget*> second = {frScontrino1, FramePeso, CkRegistraPrezzo, LblTotQta, LblTotCli, LblTot,
                                  lblValoreSconto, lblTotalePagare, LblResto, LblDidascaliaPezzi};
        for (int i = 0; i <= 5; ++i) second << lblIndicazioni[i];
        for (QWidget* w : second) {
            setBackColor(w, sfondo2);
            setForeColor(w, static_cast<WinColor>(ui.ListTitleColor2));
        }
        setBackColor(LstCercaProd, static_cast<WinColor>(ui.ListBackColor1));
        setForeColor(LstCercaProd, static_cast<WinColor>(ui.ListForeColor1));
        LstCercaProd->model().Font = stationListFont();
        LstCercaProd->model().changed();
    });
    s([&] {
        OggettiEtichetteCreati = false;
        // Sixty keys are loaded whatever the chosen grid, as 60 is the largest choice offered
        // below.
        for (int i = 1; i <= 60; ++i) CmdProdotto.load(i);
    });
    s([&] {
        CmbQuadro->clear();
        CmbQuadro->addItems({"18", "28", "32", "40", "50", "60"});
        // A stored number that is not among the choices gives -1 and leaves the box without a
        // selection.
        CmbQuadro->setCurrentIndex(CmbQuadro->findText(QString::number(cs.NumeroProdotti)));
    });
    s([&] {
        CbMagazzino->clear();
        CbMagazzino->addItems(cashDeskServices().warehouseNames());
        // An empty list gets -1, for no selection, since there is no entry 0 to choose.
        CbMagazzino->setCurrentIndex(CbMagazzino->count() > 0 ? 0 : -1);
        fitComboText(CbMagazzino);  // between the page keys there is no room to widen it
    });
    s([&] {
        TxtIdMagazzino->setText(
            LeggiIni(settings::filePath(settings::File::StationSetUp), QStringLiteral("IdMagazzino"), QStringLiteral("DivivUvida"), QStringLiteral("0")));
    });
    // Selects the warehouse whose number the station keeps. It needs the two steps before it: one
    // filled the list of names, the other wrote the number into the box.
    s([&] {
        bool ok = false;
        const int id = TxtIdMagazzino->text().trimmed().toInt(&ok);
        // Text that is no number ends the step here, and the box keeps the first warehouse chosen
        // above.
        if (!ok) throw AppError(13, QStringLiteral("Type mismatch"));
        const QString nome = cashDeskServices().warehouseName(id);
        // A warehouse whose name is not in the list gives -1, and the box is then left without a
        // selection.
        const int at = CbMagazzino->findText(nome);
        CbMagazzino->setCurrentIndex(at);
    });
    s([&] { cashDeskServices().roomOccupants(0, LstOccupanti->model(), false); });
    s([&] {  // the state a new window starts from
        IndiceColore = 0;
        UltimoPrezzo = 0;
        st.PaginaProdotti = 0;
        // One blank element remains, so the vector is never empty and index 0 exists before any
        // product key is filled.
        VetPulsantiProdotto.assign(1, PulsanteProdotto{});
        st.TipoPagamento = 1;
        TotaleMostrato = false;
        // Invio starts switched off, after its skin was drawn: a drawing in normal mode can switch
        // a key on again.
        Invio->setEnabled(false);
        st.EsitoScontrino[1] = false;
    });
    s([&] {
        ListModel& r = Scontrino->model();
        QString sezione;
        // The stored widths are read first and then checked. The other order would let a stored
        // width that is too small overwrite the minimum.
        LeggiLarghezzaCampiLista(r, 14, sezione, r);
        for (const auto& [column, width] : kReceiptMinimumWidths)
            if (r.column(column).Width < kNarrowColumn) r.column(column).Width = width;
        r.changed();
    });
    // Reads the stored widths of a list's eight columns from its own section; each list gets a
    // step to itself.
    const auto widths = [&](ListView* l, const char* section) {
        s([&] {
            QString sezione = QString::fromLatin1(section);
            LeggiLarghezzaCampiLista(l->model(), 8, sezione, l->model());
        });
    };
    widths(LstCercaProd, "ListaCercaProdCassa");
    widths(LstConsumiDaPagare, "LstConsumiDaPagareCassa");
    widths(LstConsumiPagati, "LstConsumiPagatiCassa");
    s([&] {
        // CmbCampiRicerca_Click adds 1 to the chosen entry to get the column, so the entries have
        // to start with the first column and keep the list's order.
        CaricaComboListe(CmbCampiRicerca[0], LstCercaProd->model(), 1, 8, 0, FrRicercaVeloce[0], TxtCercaIndex,
                         CmdCercaLista[0], false, CmdSelTutti[0], false, CmdStampaLista[0]);
    });
    s([&] {
        st.ScontrinoCorrente = QStringLiteral("Main");
        // One blank element at index 0, as for the product keys above.
        st.VetRigheScontrino.assign(1, RigaScontrino{});
    });
    // The page is set before the departments are filled, which comes three steps later, and before
    // the first of them is selected.
    s([&] { st.PaginaReparti = 1; });
    s([&] { SetPulsantiPrincipaleCassa(); });
    s([&] { CalcolaDimPulsanti(); });
    s([&] { InizializzaReparti(); });
    // Selects the first department as if its key had been touched, so the window opens with
    // products on its keys. It has to follow the loading of the product keys and the filling of
    // the departments.
    s([&] { CmdSelRep_Click(0); });
    s([&] { LblTotaleGrande->setText(Traduci(QStringLiteral("Diviv Uvida"))); });
    s([&] { CmdOrdalis->setVisible(RistoranteAttivo); });
    s([&] {
        TxtNumPagProd->setEnabled(false);
        CmdPerResto->setEnabled(false);
        cmdSubTotale->setEnabled(true);
    });
    // A till that closes receipts only after the subtotal keeps its total key off until then.
    s([&] {
        if (cs.ConSubTot) {
            CmdTot_Cassa->setEnabled(false);
            // The enabled state and the drawn look are set together: mode 2 goes with the key
            // switched off, mode 1 with it switched on.
            drawKey(CmdTot_Cassa, 2, marrone, 2, 15);
        } else {
            CmdTot_Cassa->setEnabled(true);
            drawKey(CmdTot_Cassa, 2, marrone, 1, 15);
        }
    });
    s([&] {
        Meno->setText(cs.SCONTO_PERCENTUALE ? Traduci(QStringLiteral("Sconto%")) : Traduci(QStringLiteral("Sconto")));
    });
    s([&] {
        cmdSubTotale->setEnabled(true);
        CmdPerResto->setEnabled(true);
    });
    s([&] { VediImgDefault(); });
    s([&] { FramePeso->setVisible(false); });
    s([&] {
        // Two ticks a second, the rate that the blinking and the wait after a sale are counted in.
        // The first tick cannot come before control returns to the event loop.
        TimerCheck.setInterval(500);
        TimerCheck.start();
    });
    s([&] {
        setTwipsGeometry(FrameCambioCB, 3840, 1680, 6915, 3735);
        setTwipsGeometry(ImgInsCodBarre, 0, 200, 6915, 3735);
    });
    // At 800x600 the keypad and the correction key stand where the frame stands at 1024x768: the
    // frame goes up over the product keys, so that both stay in reach while it is open.
    s([&] { setTwipsGeometry(FramePeso, 5640, station().layout1024 ? 3240 : 900, 3495, 2655); });
    s([&] {
        // With sizes and colours in use the frame stays as placed above. Otherwise its box is
        // hidden and the rest closes up.
        if (cs.TaglieColori) {
            FrTaglieColori->setVisible(true);
            return;
        }
        FrTaglieColori->setVisible(false);
        // The height is set to 3735 before 500 is taken off, so the result is 3235 whatever it was
        // before. The keys, by contrast, move 500 up from wherever they stand.
        setTwipsHeight(FrameCambioCB, 3735);
        for (QWidget* k : {CmdCBConferma, CmdAggiungi, CmdCBAnnulla}) setTwipsTop(k, twipsGeometry(k).top - 500);
        setTwipsHeight(FrameCambioCB, twipsGeometry(FrameCambioCB).height - 500);
    });
    s([&] { CaricaSfondoFrame(FrameCambioCB, ImgInsCodBarre); });
    s([&] { CaricaSfondoFrame(FrResto, ImgSfondoResto); });

    s([&] {
        // The window owns the view and the drivers get a bare pointer to it. releaseSeams has to
        // withdraw that pointer before the window, and the view with it, goes away.
        fiscalView_ = std::make_unique<FiscalView>(*this);
        setCashDeskFiscalView(fiscalView_.get());
        // Comes near the end of loading, so that other windows reach the till only after its keys,
        // lists and start state are set.
        setCashDesk(this);
    });
    s([&] { showStationCredit(); });
    // The sale's files attached while the station waits for its first touch.
    QTimer::singleShot(kAttachSaleFilesAheadMs, this, [] {
        // Runs from the event loop after loading, and an exception must not leave a Qt slot, so
        // whatever goes wrong is held here.
        try {
            attachSaleFilesAhead();
        } catch (...) {
            // the first sale's unit attaches them, or says why it cannot
        }
    });
}

// --- Wait time and start state ---

void PrincipaleCassa::setuptempiattesa() {
    // Reads the wait after a sale from the station's file. A missing entry reads as 10, and a
    // blank or unusable one is replaced by 10.
    try {
        const QString file = settings::filePath(settings::File::StationSetUp);
        const QString value = LeggiIni(file, QStringLiteral("TempiAttesaCassa"), QStringLiteral("Chiusura"), QStringLiteral("10"));
        CashDeskState& st = cashDeskState();
        // Blank text is sorted out before clearingWaitOf sees it, and both cases end in the same
        // branch as an empty optional.
        if (const std::optional<qint32> wait = value.trimmed().isEmpty() ? std::nullopt : clearingWaitOf(value)) {
            st.AttesaChiusura = *wait;
        } else {
            // The 10 is written back as well as used, so that the next start finds a good value in
            // the file.
            ScriviIni(file, QStringLiteral("TempiAttesaCassa"), QStringLiteral("Chiusura"), QStringLiteral("10"));
            st.AttesaChiusura = 10;
        }
    } catch (...) {
        const AppError e = currentError();
        setPendingError(e.number, e.description);
        SegnalaErrore(name(), QStringLiteral("setuptempiattesa"), e.description, QString::number(e.number));
    }
}

// Puts the window back to waiting for a new receipt. The timer calls it once the wait after a sale
// is over. Each group is a step, so a failure in the labels does not keep the receipt list from
// being emptied.
void PrincipaleCassa::RipristinaPartenza() {
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("RipristinaPartenza"), body); };
    s([&] {
        LblTot->clear();
        lblValoreSconto->clear();
        lblTotalePagare->clear();
        // Label and figure are cleared together. Otherwise the fiscal drivers could still read the
        // total of the finished sale while the window shows none.
        shownDue_.reset();
    });
    s([&] { LblTotaleGrande->setText(Traduci(QStringLiteral("Diviv Uvida"))); });
    s([&] {
        LblTotCli->clear();
        tendered_.reset();
        LblResto->clear();
        LblTotQta->clear();
        // The customer's amount and the change, with their captions 4 and 5, are of use only once
        // money has been tendered, so they are hidden and not just emptied.
        for (QWidget* w : std::initializer_list<QWidget*>{lblIndicazioni[4], lblIndicazioni[5], LblTotCli, LblResto}) w->setVisible(false);
    });
    s([&] {
        // The next entry opens a line of its own; the subtotal flags go down with it, as they
        // spoke of the receipt now being cleared.
        NuovaRiga = true;
        cashDeskState().ContatoreFileCassetto = 0;
        resetM270DrawerCounter();
        SubTotaleAttivo = false;
        RigaSubTotaleInserita = false;
    });
    s([&] { setControlTag(FrameTastiera, QString()); });
    s([&] { TotaleMostrato = false; });
    // Cleared directly, without working the totals out again, because the labels above are already
    // empty.
    s([&] { Scontrino->model().clear(); });
}

// --- Window events ---

void PrincipaleCassa::Form_QueryUnload(int&, int) { Functions_Click(); }

// An unloaded till is no longer the one other windows and the fiscal drivers reach.
void PrincipaleCassa::Form_Unload(int&) { releaseSeams(); }

void PrincipaleCassa::releaseSeams() {
    // The timer stops first, so that no tick runs for a window being taken down.
    TimerCheck.stop();
    // Clears the registration only if it is still this window's. A till registered since then
    // keeps its place.
    if (cashDesk() == this) setCashDesk(nullptr);
    // The accessor returns a reference, so the addresses are compared to learn whether the view in
    // use is this window's own.
    if (fiscalView_ && &cashDeskFiscalView() == fiscalView_.get()) setCashDeskFiscalView(nullptr);
}

void PrincipaleCassa::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    // The till keeps its size: a maximised state is taken off at once. That causes another state
    // change, which no longer has the flag and so ends the matter. When the window is minimised,
    // the taskbar is shown again so that the user can get around.
    if (windowState() & Qt::WindowMaximized) setWindowState(windowState() & ~Qt::WindowMaximized);
    else if (windowState() & Qt::WindowMinimized) UnhideTaskbar();
}

void PrincipaleCassa::HideTaskbar() {
    // The handle found is kept, because UnhideTaskbar shows the bar through it.
    HwndTaskbar = static_cast<qint64>(platform::taskbar().find());
    platform::taskbar().setVisible(static_cast<quintptr>(HwndTaskbar), false);
}
void PrincipaleCassa::UnhideTaskbar() { platform::taskbar().setVisible(static_cast<quintptr>(HwndTaskbar), true); }

// Marks the sale as a table's for as long as closeSale runs, because the total key's handler takes
// no arguments. The marks are taken off afterwards, so that the next sale at the till is not
// booked on the same order.
SaleResult PrincipaleCassa::closeTableSale(qint64 order) {
    tableSale_ = true;
    tableOrder_ = order;
    const SaleResult r = closeSale();
    tableSale_ = false;
    tableOrder_ = 0;
    return r;
}

void PrincipaleCassa::bookPendingTableSale(qint64 order) {
    std::optional<PendingSale> p = pendingTableSale(order);
    // Without a pending sale for the order there is nothing to book, so calling this again for the
    // same order does no harm.
    if (!p) return;
    // The booking removes the record in its own unit: never booked twice.
    p->sale.pendingId = p->id;
    bookSale(p->sale);
}

SaleResult PrincipaleCassa::closeSale() {
    CashDeskState& st = cashDeskState();
    // Until the total key reports otherwise, nothing was closed.
    st.TotaleNonEseguito = true;
    // Lowered together with the outcome above, so that a print reported for an earlier receipt is
    // not taken for this one.
    st.ScontrinoStampato = false;
    CmdTot_Cassa_Click();
    // The total key returns nothing and leaves its outcome in the shared state, from which the
    // result is put together. The receipt number is not reset here, so it says something about
    // this sale only when the first field is true.
    return {!st.TotaleNonEseguito, st.ScontrinoStampato, st.NumeroScontrino};
}

// --- Receipt total ---

platform::Currency PrincipaleCassa::CalcolaTotaleScontrino() {
    // Starts at zero and keeps that value if the step fails, so a return of zero can mean an empty
    // receipt or a failed calculation.
    platform::Currency total;
    step(QStringLiteral("CalcolaTotaleScontrino"), [&] {
        CashDeskState& st = cashDeskState();
        const ReceiptFigures f = receiptFigures(Scontrino->model(), st.ParolaSconto);
        // Also passes the receipt's discount to the shared state. With no discount line the stored
        // one is left as it was.
        if (f.hasDiscount) st.ScontoScontrino = f.discount;
        // Brought to cents by centsHalfEven, while CalcoloIndAVideo uses cutToCents for shownDue_.
        // The two are different roundings, so one must not be swapped for the other without
        // checking who reads the result.
        total = centsHalfEven(f.due());
    });
    return total;
}

void PrincipaleCassa::ChiudiVetListaScontrino() {
    try {
        // The total is worked out before the closing rows are added, as an argument is evaluated
        // before the call, so those rows cannot enter their own sum.
        appendClosingRows(Scontrino->model(), amountDisplay(CalcolaTotaleScontrino()));
        Scontrino->scrollToBottom();
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("ChiudiVetListaScontrino"));
        // The failure is logged and then passed on by this flag, since the method returns nothing
        // to its caller.
        cashDeskState().EsitoScontrino[0] = true;
    }
}

std::optional<platform::Currency> PrincipaleCassa::tenderedChange() {
    // No amount tendered is different from an amount of zero: the caller gets an empty answer and
    // not a negative change.
    if (!tendered_) return std::nullopt;
    // For 50 tendered on 42.30 the change is 7.70; for 40 it is -2.30, so a negative result means
    // money is still missing. If 20 of the sale was paid in meal tickets, 22.30 is due in cash and
    // 50 gives 27.70.
    return *tendered_ - dueInCash(receiptFigures(Scontrino->model(), cashDeskState().ParolaSconto).due());
}

platform::Currency PrincipaleCassa::dueInCash(platform::Currency due) const {
    // the meal tickets of a ticket sale, as its panel's confirmation split the sale
    if (cashDeskState().TipoPagamento != kPaymentMealTicket || !mealTickets_) return due;
    // A sale of 30 with 20 in meal tickets leaves 10 due. Nothing stops at zero: tickets worth
    // more than the sale make the result negative.
    return due - *mealTickets_;
}

// Shows the receipt's figures again after a change to its lines. The list is read once, into f,
// and the later steps work from that copy, so the labels agree with each other.
void PrincipaleCassa::CalcoloIndAVideo() {
    const QString procedure = QStringLiteral("CalcoloIndAVideo ");
    ReceiptFigures f;
    step(procedure, [&] {
        LblTotQta->clear();
        lblValoreSconto->clear();
        lblTotalePagare->clear();
        // Emptied before the new calculation, so that a failure does not leave an old total
        // standing beside a changed receipt.
        shownDue_.reset();
    });
    step(procedure, [&] {
        f = receiptFigures(Scontrino->model(), cashDeskState().ParolaSconto);
        if (f.hasDiscount) lblValoreSconto->setText(discountLabelText(f.discount));
    });
    const platform::Currency due = f.due();
    step(procedure, [&] {
        // Uses the figures already read, where tenderedChange would go through the list again.
        // With nothing tendered the change label keeps what it shows.
        if (tendered_) LblResto->setText(amountDisplay(*tendered_ - dueInCash(due)));
    });
    step(procedure, [&] {
        lblTotalePagare->setText(FormattaEuro(regionalNumberText(due.toDouble()), true));
        // The fiscal drivers get the amount as a number, so they need not read back the formatted
        // label.
        shownDue_ = cutToCents(due);
        // Takes the text from the label set two lines above, so the order of the two has to stay.
        LblTotaleGrande->setText(QStringLiteral("Tot. ") + lblTotalePagare->text());
        LblTot->setText(FormattaEuro(regionalNumberText(f.goods.toDouble()), true));
    });
    // The label was emptied in the first step and stays blank for a quantity of zero or less.
    step(procedure, [&] { if (f.quantity > 0) LblTotQta->setText(regionalNumberText(f.quantity)); });
}

// --- Locking the keys ---

void PrincipaleCassa::BloccaControlli(int modo) {
    // Each control is switched in a step of its own, so a failure on one does not leave the rest
    // unlocked.
    const auto s = [this](QWidget* w, bool on) { step(QStringLiteral("BloccaControlli"), [&] { w->setEnabled(on); }); };
    // These four go off in every mode, before the mode is looked at, even for a number the switch
    // does not know.
    for (QWidget* w : {static_cast<QWidget*>(cmdApriCassetto), static_cast<QWidget*>(cmdSubTotale),
                       static_cast<QWidget*>(Invio), static_cast<QWidget*>(cmdSegnoPer)})
        s(w, false);
    switch (modo) {
    case 1: s(Meno, false); break;
    // Switching off a parent switches off its children in Qt, so this one call stops all the keys
    // in the keypad's frame.
    case 2: s(FrameTastiera, false); break;
    case 3: s(Meno, true); break;
    case 4:
        // Mode 4 is the one the product search uses. It switches the keys one by one and not
        // through the frame, and the unlocking has to go through the same keys.
        for (int i = 0; i <= 11; ++i) step(QStringLiteral("BloccaControlli"), [&] { Numerica[i]->setEnabled(false); });
        for (QWidget* w : {static_cast<QWidget*>(cmdSegnoPer), static_cast<QWidget*>(Meno), static_cast<QWidget*>(CmdReso),
                           static_cast<QWidget*>(CmdFormePagamento), static_cast<QWidget*>(CmdPerResto),
                           static_cast<QWidget*>(CE), static_cast<QWidget*>(CmdTot_Cassa)})
            s(w, false);
        for (int i = 0; i <= 7; ++i) step(QStringLiteral("BloccaControlli"), [&] { CmdSelRep[i]->setEnabled(false); });
        for (int i = 0; i <= 1; ++i) step(QStringLiteral("BloccaControlli"), [&] { CmdSelPagRep[i]->setEnabled(false); });
        break;
    default: break;
    }
}

void PrincipaleCassa::SBloccaControlli(int modo) {
    const QString procedure = QStringLiteral("SBloccaControlli");
    const auto s = [&](QWidget* w, bool on) { step(procedure, [&] { w->setEnabled(on); }); };
    // The mode has to be the one given to BloccaControlli. Mode 3 has no case here: for it, only
    // the drawer key comes back on.
    switch (modo) {
    case 1:
        s(Meno, true);
        // drawn first: the plain look's normal mode would switch the key on again
        step(procedure, [&] { drawKey(Invio, 23, ColoreTastierino, 1, 0); });
        // Invio stays off after unlocking in this mode, as it is when the window has just loaded.
        s(Invio, false);
        s(cmdSegnoPer, true);
        s(CmdTot_Cassa, true);
        step(procedure, [&] { drawKey(CmdTot_Cassa, 2, QStringLiteral("MarroneSfondo"), 1, 15); });
        for (QWidget* w : {static_cast<QWidget*>(cmdSubTotale), static_cast<QWidget*>(CmdPerResto),
                           static_cast<QWidget*>(Functions), static_cast<QWidget*>(frScontrino1)})
            s(w, true);
        break;
    // Keys that were switched off one by one stay off when their frame comes back on; Qt keeps the
    // two states apart.
    case 2: s(FrameTastiera, true); break;
    case 4:
        for (int i = 0; i <= 11; ++i) step(procedure, [&] { Numerica[i]->setEnabled(true); });
        for (QWidget* w : {static_cast<QWidget*>(cmdSegnoPer), static_cast<QWidget*>(Meno), static_cast<QWidget*>(CmdReso),
                           static_cast<QWidget*>(CmdFormePagamento), static_cast<QWidget*>(CmdPerResto),
                           static_cast<QWidget*>(CE), static_cast<QWidget*>(CmdTot_Cassa)})
            s(w, true);
        for (int i = 0; i <= 7; ++i) step(procedure, [&] { CmdSelRep[i]->setEnabled(true); });
        for (int i = 0; i <= 1; ++i) step(procedure, [&] { CmdSelPagRep[i]->setEnabled(true); });
        break;
    default: break;
    }
    // The locking switches the drawer key off in every mode, so it comes back on in every mode
    // too.
    s(cmdApriCassetto, true);
}

// --- Customer side ---

void PrincipaleCassa::PulisciVarCliente() {
    // The procedure name is put together anew for each step, so a failure is reported with the
    // trace number of that moment.
    const auto s = [this](const std::function<void()>& body) {
        step(QStringLiteral("PulisciVarCliente ") + QString::number(cashDeskState().PassoTraccia), body);
    };
    // The codes go back to "0" and not to an empty text, so that code reading them as numbers
    // finds no customer, card or booking. The document number is plain text and is emptied.
    s([&] { TxtCodCliente->setText(QStringLiteral("0")); });
    s([&] { TxtCodiceScheda->setText(QStringLiteral("0")); });
    s([&] { TxtCodPrenotazione->setText(QStringLiteral("0")); });
    s([&] { TxtNumDocumento->clear(); });
    // Clears just the text in the box; the entries of the list stay.
    s([&] { CmbClienti->setEditText(QString()); });
    s([&] { CbRoomLabel->setEditText(QString()); });
    s([&] { TxtNumStanza->setText(QStringLiteral("0")); });
    s([&] { LstOccupanti->model().clear(); });
    s([&] { LstConsumiDaPagare->model().clear(); });
    s([&] { LstConsumiPagati->model().clear(); });
    s([&] { TxtNoteScheda->clear(); });
    s([&] { CkConsumoAcredito->setChecked(false); });
    // Follows the unticking above on purpose: on a station that books on credit, the tick is put
    // back here.
    s([&] { showStationCredit(); });
    s([&] { ElencaClienti(); });
    s([&] { placeMultimediaTabs(); });
}

// Lets the station's setting rule the credit box. Only the exact text "Vero" switches it on; a
// missing entry reads as "Falso".
bool PrincipaleCassa::showStationCredit() {
    const bool station = LeggiIni(settings::filePath(settings::File::StationStFisc), QStringLiteral("DatiStampa"),
                                  QStringLiteral("RegistraACredito"), QStringLiteral("Falso")) == QLatin1String("Vero");
    // A box that is switched off was ticked by the station and not by the cashier. When the
    // setting is gone, that tick is taken away, while a tick on an enabled box is the cashier's
    // own and stays.
    if (station) CkConsumoAcredito->setChecked(true);
    else if (!CkConsumoAcredito->isEnabled()) CkConsumoAcredito->setChecked(false);  // no longer the station's
    // Comes after the test above, which still needs the old enabled state to know who set the
    // tick.
    CkConsumoAcredito->setEnabled(!station);
    return station;
}

void PrincipaleCassa::showCardPanel() {
    // The flag records that the panel is wanted, apart from whether it is visible at the moment,
    // and is set before the tabs are placed.
    cardPanelShown_ = true;
    FrClienteCard->setVisible(true);
    FrClienteCard->raise();
    placeMultimediaTabs();  // at 800x600 the panel shows only with the customer page
    if (SSTabMultimediale->isVisible()) SSTabMultimediale->raise();  // an open customer page stays in front
}

void PrincipaleCassa::hideCardPanel() {
    // Flag and panel go down together, so that the panel no longer counts as wanted.
    cardPanelShown_ = false;
    FrClienteCard->setVisible(false);
}

// The index has to be 0 to 7, the lines made in buildControls.
void PrincipaleCassa::setCardLine(int index, const QString& caption) { LblFrameCliente[index]->setText(caption); }

// Hides the customer card and tells whether either discount table holds rows for code 99999. It
// returns that code if one does and 0 if neither does.
qint32 PrincipaleCassa::ResetCodiceClienteAttivo() {
    step(QStringLiteral("ResetCodiceClienteAttivo"), [&] { hideCardPanel(); });
    bool found = false;
    try {
        found = cnPuntoCassa.query(QStringLiteral("SELECT CodiceCliente FROM ScontiProdotto WHERE CodiceCliente = ?"), {99999})
                    .next();
    } catch (...) {
        // If the first table cannot be read the answer is 0 at once and nothing is logged; the
        // second table is not asked.
        return 0;
    }
    try {
        // A row here can only turn the answer to yes. If this query fails, the error is logged and
        // the answer from the first table stands.
        if (cnPuntoCassa.query(QStringLiteral("SELECT CodiceCliente FROM ScontiReparto WHERE CodiceCliente = ?"), {99999}).next())
            found = true;
    } catch (...) {
        TracciaErrore(currentError(), name(),
                      QStringLiteral("ResetCodiceClienteAttivo ") + QString::number(cashDeskState().PassoTraccia));
    }
    return found ? 99999 : 0;
}

void PrincipaleCassa::ElencaClienti() {
    // unused
    step(QStringLiteral("ElencaClienti"), [&] {
        // the 50,000 names of a busy site are read when the list is first reached for
        // a blank stands for no customer; the names trimmed, an empty one left out
        setComboEntriesWhenUsed(CmbClienti, QStringLiteral(" "), [] {
            // This part runs later, when the list is first needed, and captures nothing from the
            // window, so it reads the names as they are at that time.
            QStringList names;
            for (const QString& n : cashDeskServices().customerNames())
                if (const QString t = n.trimmed(); !t.isEmpty()) names << t;
            return names;
        });
        // Leaves the box empty, so that no customer appears to be chosen after the list has been
        // set up again.
        CmbClienti->setEditText(QString());
    });
}
