/*
 * Builds the restaurant's table plan window for two screen layouts and runs what is done on it,
 * from opening a table's order to editing rooms and moving orders. Touches come from plain buttons
 * or from skin elements, and runBarCommand and Command1_Click are where the two ways meet.
 * Command1_Click takes the table's lock, fills and shows the order window, then gives lock and
 * button back. Flags in the shared TablePlanSession decide whether a touch opens, drags or resizes
 * a table. Work is cut into guard steps, which return false on a failure, so one failed step need
 * not stop the next.
 */
#include "restaurant/tableplan/tableplanform.h"
#include "core/forms/paintnow.h"

#include "core/base/featuretocome.h"
#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/passwords.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/camerapreview.h"
#include "core/forms/formregistry.h"
#include "core/forms/formtranslation.h"
#include "core/forms/listview.h"
#include "core/forms/loadingpanel.h"
#include "core/forms/mainservices.h"
#include "core/forms/placeholder.h"
#include "core/forms/skinelements.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "core/startup/modulepasswords.h"
#include "core/base/translation.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/tableplan/diningrooms.h"
#include "restaurant/tableplan/furniture.h"
#include "restaurant/tableplan/furniturepalette.h"
#include "restaurant/tableplan/planlayout.h"
#include "restaurant/tableplan/tablelayout.h"
#include "restaurant/tableplan/tableset.h"
#include "core/base/regionalforms.h"
#include "core/dialogs/dataentrypad.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/passworddialog.h"
#include "core/dialogs/stringinput.h"
#include "platform/taskbar.h"
#include "platform/videocapture.h"
#include "restaurant/tableplan/tablefonts.h"
#include "restaurant/tableplan/roompanel.h"
#include "restaurant/tableplan/tablenames.h"
#include "restaurant/tableplan/tableplan.h"
#include "restaurant/tableplan/tableplanroles.h"

#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabWidget>

namespace {

const QString kMain = QStringLiteral("frmPrincipale");

// The plan windows register under their names, so Main shows them in place of placeholders.
const bool registered = [] {
    // These names have to agree with tablePlanFormName and with the object names set in the
    // constructor, because loadedTablePlanForm looks the window up in the registry by name.
    registerFormFactory(QStringLiteral("frmnewstanza"), [] { return new frmnewstanza(); });
    registerFormFactory(QStringLiteral("frmNewStanza800x600"), [] { return new frmNewStanza800x600(); });
    // Windows of the command bar whose areas are still to come.
    registerPlaceholderForm(QStringLiteral("frmSelezionaRipristino"));
    return true;
}();

// A touch on the text of a box that can also be typed in opens its list, as a touch on its arrow
// does: the arrow alone is too small for a finger.
class ListOnTouch : public QObject {
public:
    // The box is the parent of the filter, so the filter is destroyed with it and nobody has to
    // keep a pointer to it.
    explicit ListOnTouch(QComboBox* box) : QObject(box), box_(box) { box->lineEdit()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        // Only a finger's events reach the box: others come also while it is being destroyed.
        const bool press = e->type() == QEvent::MouseButtonPress;
        // With an empty list there is nothing to open, and the event goes on to the line edit so
        // that the box still works for typing. Returning true below keeps the press and the
        // release from the line edit.
        if ((!press && e->type() != QEvent::MouseButtonRelease) || box_->count() == 0) return false;
        if (press) {
            box_->setFocus(Qt::MouseFocusReason);
            return true;
        }
        // Opened once the finger is lifted: a list opened on the press takes the lift as a pick.
        box_->showPopup();
        return true;
    }

private:
    QComboBox* box_;
};

// Makes a child control placed in twips, owned by its parent as Qt children are. The object name
// is more than a label: AttivaForm and cmdStampaForm_Click find controls by it, and eventFilter
// tells tables, furniture and skin elements apart by it.
template <class W>
W* make(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* w = new W(parent);
    w->setObjectName(name);
    setTwipsGeometry(w, left, top, width, height);
    return w;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
    // The size is the standard one of a drawn key; callers that need another width set it
    // afterwards with setTwipsWidth.
    auto* b = make<QPushButton>(parent, name, left, top, 1400, 600);
    b->setText(caption);
    return b;
}

bool isNumber(const QString& text, int* value = nullptr) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // The value is written on failure too, as the 0 that toInt returns, so a caller has to go by
    // the result and not by the number.
    if (value) *value = n;
    return ok;
}

}  // namespace

TablePlanForm& tablePlanForm() {
    if (station().layout1024) return form<frmnewstanza>();
    return form<frmNewStanza800x600>();
}

QString tablePlanFormName() {
    return station().layout1024 ? QStringLiteral("frmnewstanza") : QStringLiteral("frmNewStanza800x600");
}

// Answers null when the window is not in the registry or is there without being loaded.
// SSNuovasala_Click relies on this after a modal Show, when the window may already have been
// closed.
TablePlanForm* loadedTablePlanForm() {
    auto* f = qobject_cast<TablePlanForm*>(formregistry::find(tablePlanFormName()));
    return f && f->isLoaded() ? f : nullptr;
}

// The distance between a table's stored top and its top on this window. CaricaTavoli subtracts it
// when drawing, and DistribuisciTavoliOK stores y while it shows y - topShift().
int TablePlanForm::topShift() const { return planLayout(layout1024_).topShift; }

TablePlanForm::TablePlanForm(bool layout1024)
    : Command1(this, QStringLiteral("Command1")), pctElementi(this, QStringLiteral("pctElementi")), layout1024_(layout1024) {
    setObjectName(layout1024 ? QStringLiteral("frmnewstanza") : QStringLiteral("frmNewStanza800x600"));
    setCaption(layout1024 ? QStringLiteral("Gestione Sale") : QStringLiteral("Gestione Tavoli"));
    // The sizes are the screen sizes in twips at 15 to the pixel: 1024 x 15 = 15360 and 768 x 15 =
    // 11520, or 12000 x 9000 for 800x600. The panel positions below are worked out from them.
    const int width = layout1024 ? 15360 : 12000, height = layout1024 ? 11520 : 9000;
    setClientTwips(this, width, height);
    createSkinArrays();
    // The number i is captured by value, so the click knows its table without asking the sender.
    // Click and drag filter are attached in this hook so that a button made by addTable gets them
    // as well as those made at load.
    Command1.onCreate = [this](QPushButton* b, int i) {
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        b->installEventFilter(this);
    };
    Command1.place(0, make<QPushButton>(this, QStringLiteral("Command1"), 0, 0, 1200, 900))->hide();
    pctElementi.place(0, make<SkinImage>(this, QStringLiteral("pctElementi"), layout1024 ? 8280 : 240, layout1024 ? 6720 : 4920, 480, 480))->hide();
    pctElementi.onCreate = [this](SkinImage* image, int i) { wireFurnitureImage(image, i); };
    // These three hidden boxes hold working values. The first two keep the colour and number of
    // the table last opened, read back by returnFromOrder and Command1_Click; txtCodCassetto
    // receives the code typed on the keyboard window in waiterCodeCheck.
    TxtColoreTavoloAperto = make<QLineEdit>(this, QStringLiteral("TxtColoreTavoloAperto"), 0, 0, 100, 100);
    TxtCodiceTavoloAperto = make<QLineEdit>(this, QStringLiteral("TxtCodiceTavoloAperto"), 0, 0, 100, 100);
    txtCodCassetto = make<QLineEdit>(this, QStringLiteral("txtCodCassetto"), 0, 0, 100, 100);
    for (QLineEdit* e : {TxtColoreTavoloAperto, TxtCodiceTavoloAperto, txtCodCassetto}) e->hide();
    CaricamentoInCorso = make<QGroupBox>(this, QStringLiteral("CaricamentoInCorso"), width / 2 - 2000, height / 2 - 600, 4000, 1200);
    CaricamentoInCorso->setTitle(QStringLiteral("Caricamento"));
    make<QProgressBar>(CaricamentoInCorso, QStringLiteral("ProgressBar1"), 200, 400, 3600, 400);
    CaricamentoInCorso->hide();
    StatusBar1 = make<QStatusBar>(this, QStringLiteral("StatusBar1"), 0, height - 400, width, 400);
    // The second panel takes the free width of the bar. AttivaForm finds it by the name "Panel2"
    // to show the bill-request text, so name and numbering belong together.
    for (int k = 1; k <= 3; ++k) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("Panel%1").arg(k));
        StatusBar1->addPermanentWidget(panel, k == 2 ? 1 : 0);
    }
    // The resize panel: width and height of the table chosen, "Chiudi".
    frRidimensiona = make<QGroupBox>(this, QStringLiteral("frRidimensiona"), 6120, 1080, 3015, 1860);
    frRidimensiona->setTitle(QStringLiteral("Larghezza / Altezza"));
    vsLarghezza = make<QScrollBar>(frRidimensiona, QStringLiteral("vsLarghezza"), 120, 240, 2175, 495);
    vsLarghezza->setOrientation(Qt::Horizontal);
    vsAltezza = make<QScrollBar>(frRidimensiona, QStringLiteral("vsAltezza"), 2400, 240, 495, 1455);
    vsAltezza->setOrientation(Qt::Vertical);
    for (QScrollBar* bar : {vsLarghezza, vsAltezza}) {
        bar->setSingleStep(1);
        bar->setPageStep(1);
    }
    cmdConfermaDimensione = make<QPushButton>(frRidimensiona, QStringLiteral("cmdConfermaDimensione"), 480, 1320, 1695, 375);
    cmdConfermaDimensione->setText(QStringLiteral("Chiudi"));
    frRidimensiona->hide();
    // valueChanged also fires when code sets a bar. The two handlers therefore test for the
    // resizing mode and for a chosen table before they touch a button.
    connect(vsLarghezza, &QScrollBar::valueChanged, this, [this] { vsLarghezza_Change(); });
    connect(vsAltezza, &QScrollBar::valueChanged, this, [this] { vsAltezza_Change(); });
    connect(cmdConfermaDimensione, &QPushButton::clicked, this, [this] { cmdConfermaDimensione_Click(); });
    // The room panel on the right; on 800x600 it ends above the command bar.
    const int panelLeft = width - 4200;
    frIncasso = make<QGroupBox>(this, QStringLiteral("frIncasso"), panelLeft, 600, 4000, 900);
    frIncasso->setTitle(QStringLiteral("Incasso Sala"));
    lblIncassoSala = make<QLabel>(frIncasso, QStringLiteral("lblIncassoSala"), 200, 300, 3600, 400);
    FrPiattiServizio = make<QGroupBox>(this, QStringLiteral("FrPiattiServizio"), panelLeft, 1600, 4000, 5000);
    FrPiattiServizio->setTitle(QStringLiteral("Lista Piatti in servizio"));
    ListPiatti = make<ListView>(FrPiattiServizio, QStringLiteral("ListPiatti"), 100, 300, 3800, 3900);
    // Widths until the station stores its own: the dish and the waiter read whole.
    const std::pair<const char*, int> dishColumns[] = {{"Tav.", 500}, {"Qtà", 500}, {"Piatto", 2500}, {"Cameriere", 1500}, {"Ora", 700}};
    // Form_Activate reads the stored widths for five columns; a column added here needs that count
    // changed too.
    for (const auto& [heading, widthTwips] : dishColumns) ListPiatti->model().addColumn(QString::fromUtf8(heading), widthTwips);
    make<QLabel>(FrPiattiServizio, QStringLiteral("lblCop"), 100, 4300, 700, 300)->setText(QStringLiteral("Cop.:"));
    LblTotCop = make<QLabel>(FrPiattiServizio, QStringLiteral("LblTotCop"), 800, 4300, 1000, 300);
    make<QLabel>(FrPiattiServizio, QStringLiteral("lblEuro"), 1900, 4300, 700, 300)->setText(QStringLiteral("Euro:"));
    LblTotIncasso = make<QLabel>(FrPiattiServizio, QStringLiteral("LblTotIncasso"), 2600, 4300, 1300, 300);
    FrPiattiServizio->hide();
    // The options panel: two columns of layout commands (rows closer on 800x600).
    // On 1024x768 "Salva Posizioni" spans both columns and the panel's "Chiudi" has a row of its
    // own under it; the 800x600 panel keeps its close key beside "Salva Posizioni".
    const int optRow = layout1024 ? 960 : 840, optKey = layout1024 ? 825 : 700, optRows = layout1024 ? 8 : 7;
    // The height is the rows at their pitch, less the gap after the last one, plus 240 above and
    // 120 below. On 1024x768 this is 240 + 8 x 960 - 135 + 120 = 7905, on 800x600 240 + 7 x 840 -
    // 140 + 120 = 6100.
    frOpzioni = make<QGroupBox>(this, QStringLiteral("frOpzioni"), 120, 780, 3255, 240 + optRows * optRow - (optRow - optKey) + 120);
    frOpzioni->setTitle(QStringLiteral("Opzioni"));
    const auto option = [&](const char* name, const char* caption, int column, int row, bool wide = false) {
        // The columns start at 120 and 1680 and a key is 1455 wide, which leaves 105 between them.
        // A wide key runs from the first column's start to the second one's end: 1680 + 1455 - 120
        // = 3015.
        auto* b = make<QPushButton>(frOpzioni, QString::fromLatin1(name), column == 0 ? 120 : 1680, 240 + row * optRow,
                                    wide ? 3015 : 1455, optKey);
        b->setText(QString::fromUtf8(caption));
        makeTouchKey(b);
        return b;
    };
    SSNuovasala = option("SSNuovasala", "Nuova Sala", 0, 0);
    cmdEliminaSala = option("cmdEliminaSala", "Elimina Sala", 1, 0);
    cmdAggiungiTavolo = option("cmdAggiungiTavolo", "Nuovo Tavolo", 0, 1);
    cmdEliminaTavoli = option("cmdEliminaTavoli", "E&limina Tavolo", 1, 1);
    cmdRidimensionaTav = option("cmdRidimensionaTav", "Modella Tavolo", 0, 2);
    CmdGrandezzaTavoli = option("CmdGrandezzaTavoli", "Forma tavoli a stessa dimensione", 1, 2);
    cmdSalvaDefault = option("cmdSalvaDefault", "Salva Pianta Originale", 0, 3);
    cmdPiantaDefault = option("cmdPiantaDefault", "Pianta Originale", 1, 3);
    cmdNewElemento = option("cmdNewElemento", "Inserisci Elementi di Arredo", 0, 4);
    CmdEliminaElArredo = option("CmdEliminaElArredo", "Elimina Elementi di Arredo", 1, 4);
    // On 1024x768 the single delete lies outside the panel, where no finger reaches it; the
    // 800x600 panel has it in place of the delete of all pieces.
    cmdEliminaElementoArredo = option("cmdEliminaElementoArredo", "Elimina Elemento di Arredo", 1, 4);
    if (layout1024) cmdEliminaElementoArredo->hide();
    else CmdEliminaElArredo->hide();
    cmdSpostaTavoli = option("cmdSpostaTavoli", "Sposta Tavoli", 0, 5, true);
    cmdConfermaPosizioni = option("cmdConfermaPosizioni", "Salva Posizioni", 0, 6, layout1024);
    // Saving positions is enabled by cmdSpostaTavoli_Click and cmdRidimensionaTav_Click, when
    // there is something to save.
    cmdConfermaPosizioni->setEnabled(false);
    // The session's own way out, in the panel's last row.
    CmdIndietro = layout1024 ? option("CmdIndietro", "Chiudi", 1, 7) : option("CmdIndietro", "&Chiudi sessione Opzioni", 1, 6);
    frOpzioni->hide();
    const std::pair<QPushButton*, void (TablePlanForm::*)()> optionCommands[] = {
        {SSNuovasala, &TablePlanForm::SSNuovasala_Click},
        {cmdEliminaSala, &TablePlanForm::cmdEliminaSala_Click},
        {cmdAggiungiTavolo, &TablePlanForm::cmdAggiungiTavolo_Click},
        {cmdEliminaTavoli, &TablePlanForm::cmdEliminaTavoli_Click},
        {cmdRidimensionaTav, &TablePlanForm::cmdRidimensionaTav_Click},
        {CmdGrandezzaTavoli, &TablePlanForm::CmdGrandezzaTavoli_Click},
        {cmdSalvaDefault, &TablePlanForm::cmdSalvaDefault_Click},
        {cmdPiantaDefault, &TablePlanForm::cmdPiantaDefault_Click},
        {cmdNewElemento, &TablePlanForm::cmdNewElemento_Click},
        {CmdEliminaElArredo, &TablePlanForm::CmdEliminaElArredo_Click},
        {cmdEliminaElementoArredo, &TablePlanForm::cmdEliminaElementoArredo_Click},
        {cmdSpostaTavoli, &TablePlanForm::cmdSpostaTavoli_Click},
        {cmdConfermaPosizioni, &TablePlanForm::cmdConfermaPosizioni_Click},
        {CmdIndietro, &TablePlanForm::CmdIndietro_Click}};
    // The table of pairs is local to the constructor, so the method pointer is copied into the
    // lambda and outlives it.
    for (const auto& [key, handler] : optionCommands)
        connect(key, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
    // The move-order frame.
    FrSpostaOrdine = make<QGroupBox>(this, QStringLiteral("FrSpostaOrdine"), 2400, 3000, 7455, 2655);
    FrSpostaOrdine->setTitle(QStringLiteral("Sposta Ordine"));
    // The captions end where their boxes begin, and the longer two reach a little further right.
    const auto caption = [&](const char* name, const char* text, int left, int top, int width) {
        make<QLabel>(FrSpostaOrdine, QString::fromLatin1(name), left, top, width, 240)->setText(QString::fromUtf8(text));
    };
    const auto combo = [&](const char* name, int left, int top) {
        auto* c = make<QComboBox>(FrSpostaOrdine, QString::fromLatin1(name), left, top, 2535, 330);
        // Made editable before the filter is attached: a combo box has a line edit only while it
        // is editable, and ListOnTouch installs itself on that line edit.
        c->setEditable(true);
        new ListOnTouch(c);
        return c;
    };
    caption("Label4", "Seleziona la Sala", 360, 480, 2535);
    CmbSalaA = combo("CmbSalaA", 360, 720);
    caption("Label3", "Seleziona il Tavolo da Spostare", 360, 1200, 2800);
    CmbTavA = combo("CmbTavA", 360, 1440);
    caption("Label7", "---->", 3100, 1480, 1300);
    caption("Label5", "Seleziona la Sala", 4560, 480, 2535);
    CmbSalaB = combo("CmbSalaB", 4560, 720);
    caption("Label6", "seleziona il tavolo da occupare", 4560, 1200, 2800);
    CmbTavB = combo("CmbTavB", 4560, 1440);
    Command2 = make<QPushButton>(FrSpostaOrdine, QStringLiteral("Command2"), 1320, 2040, 1455, 465);
    Command2->setText(QStringLiteral("Conferma"));
    cmdAnnulla = make<QPushButton>(FrSpostaOrdine, QStringLiteral("cmdAnnulla"), 4560, 2040, 1455, 465);
    cmdAnnulla->setText(QStringLiteral("Annulla"));
    ImgHelp1 = make<QPushButton>(FrSpostaOrdine, QStringLiteral("ImgHelp1"), 6900, 2040, 465, 465);
    ImgHelp1->setText(QStringLiteral("?"));
    FrSpostaOrdine->hide();
    // activated fires for a choice made by the user and not for changes made in code, so clearing
    // and filling the room boxes in cmdSpostaOrdine_Click does not reload the table lists for each
    // room added.
    connect(CmbSalaA, qOverload<int>(&QComboBox::activated), this, [this] { CmbSalaA_Click(); });
    connect(CmbSalaB, qOverload<int>(&QComboBox::activated), this, [this] { CmbSalaB_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(ImgHelp1, &QPushButton::clicked, this, [this] { ImgHelp_Click(1); });
    frPulsanteServizio = make<QGroupBox>(this, QStringLiteral("frPulsanteServizio"), panelLeft, 1600, 4000, 900);
    cmdStampaForm = button(frPulsanteServizio, QStringLiteral("cmdStampaForm"), QStringLiteral("Piatti in servizio"), 200, 200);
    setTwipsWidth(cmdStampaForm, 3600);
    SSTabMultimediale = make<QTabWidget>(this, QStringLiteral("SSTabMultimediale"), panelLeft, 2600, 4000,
                                         layout1024 ? 6900 : 4500);
    PictureFoto = new QLabel(SSTabMultimediale);
    PictureFoto->setObjectName(QStringLiteral("PictureFoto"));
    SSTabMultimediale->addTab(PictureFoto, QStringLiteral("Foto"));
    PictureVideo = new QLabel(SSTabMultimediale);
    PictureVideo->setObjectName(QStringLiteral("PictureVideo"));
    PictureVideo->setAlignment(Qt::AlignCenter);
    SSTabMultimediale->addTab(PictureVideo, QStringLiteral("Web-Cam"));
    // The page order is a rule for other code: Form_Load disables index 2, this page, and
    // SSTabMultimediale_Click starts and stops the camera for index 1.
    SSTabMultimediale->addTab(new QWidget(SSTabMultimediale), QStringLiteral("Video Demo"));
    // The room bar at the top left: "<<", the room's name, ">>".
    frScorriSale = make<QGroupBox>(this, QStringLiteral("frScorriSale"), 0, 0, 5400, 720);
    CmdSalaIndietro = button(frScorriSale, QStringLiteral("CmdSalaIndietro"), QStringLiteral("<<"), 60, 60);
    setTwipsWidth(CmdSalaIndietro, 900);
    Label1 = make<QLabel>(frScorriSale, QStringLiteral("Label1"), 1020, 160, 3360, 400);
    Label1->setText(QStringLiteral("sala"));
    Label1->setAlignment(Qt::AlignCenter);
    CmdSalaAvanti = button(frScorriSale, QStringLiteral("CmdSalaAvanti"), QStringLiteral(">>"), 4440, 60);
    setTwipsWidth(CmdSalaAvanti, 900);
    Label1->installEventFilter(this);  // a double click renames the room
    connect(CmdSalaIndietro, &QPushButton::clicked, this, [this] { CmdSalaIndietro_Click(); });
    connect(CmdSalaAvanti, &QPushButton::clicked, this, [this] { CmdSalaAvanti_Click(); });
    // The command bar: two rows of seven keys above the status bar, left of the room panel on
    // 1024x768 (the keys take the standard 1400 x 600 of a drawn key), across the window on 800x600.
    const int keyWidth = layout1024 ? 1400 : 1620, pitch = keyWidth + (layout1024 ? 100 : 60);
    // Worked upwards from the status bar: for a height of 11520 the second row stands at 11520 -
    // 400 - 60 - 600 = 10460 and the first at 9800.
    const int secondRow = height - 400 - 60 - 600, firstRow = secondRow - 660;
    int slot = 0;
    const auto bar = [&](const QString& name, const QString& caption) {
        // The place follows from the order of the calls below, so a key put in between moves those
        // after it. The fourteen calls fill both rows; a fifteenth would land on the first key of
        // the second row.
        QPushButton* b = button(this, name, caption, 100 + (slot % 7) * pitch, slot < 7 ? firstRow : secondRow);
        setTwipsWidth(b, keyWidth);
        ++slot;
        return b;
    };
    CmdPreventivi = bar(QStringLiteral("CmdPreventivi"), QStringLiteral("Preventivi"));
    // The small plan's own captions for the reprints, the main menu and the bookings.
    CmdRipristino = bar(QStringLiteral("CmdRipristino"), layout1024 ? QStringLiteral("Ristampa") : QStringLiteral("Ristampe"));
    SSModeli = bar(QStringLiteral("SSModeli"), QStringLiteral("Opzioni"));
    SSUscita = bar(QStringLiteral("SSUscita"), layout1024 ? QStringLiteral("Menù funzioni ") : QStringLiteral("Menù"));
    cmdSpostaOrdine = bar(QStringLiteral("cmdSpostaOrdine"), QStringLiteral("Sposta Ordine"));
    CmdCorrispettivi = bar(QStringLiteral("CmdCorrispettivi"), QStringLiteral("Corrispettivi"));
    CmdPrenota = bar(QStringLiteral("CmdPrenota"), layout1024 ? QStringLiteral("Prenotazioni") : QStringLiteral("Prenota"));
    cmdTakeAway = bar(QStringLiteral("cmdTakeAway"), QStringLiteral("Asporto"));
    CmdInvioMessaggio = bar(QStringLiteral("CmdInvioMessaggio"), QStringLiteral("Messaggi"));
    CmdRichiesteConto = bar(QStringLiteral("CmdRichiesteConto"), QStringLiteral("Richieste Conto"));
    cmdCassetto = bar(QStringLiteral("cmdCassetto"), QStringLiteral("Apri Cassetto"));
    CmdPuntoCassa = bar(QStringLiteral("CmdPuntoCassa"), QStringLiteral("Cassa"));
    cmdServizio = bar(QStringLiteral("cmdServizio"), QStringLiteral("Minimizza"));
    CmdBooking = bar(QStringLiteral("CmdBooking"), QStringLiteral("Booking"));
    // A plain key runs the same command as its skin (button index of the command table).
    const std::pair<QPushButton*, int> commands[] = {
        {CmdPreventivi, 1},     {CmdRipristino, 3},      {SSModeli, 4},     {cmdSpostaOrdine, 6}, {CmdCorrispettivi, 7},
        {CmdPrenota, 8},        {cmdTakeAway, 9},        {CmdInvioMessaggio, 11}, {CmdRichiesteConto, 12},
        {cmdCassetto, 13},      {CmdPuntoCassa, 14},     {cmdServizio, 15},  {CmdBooking, 17}};
    // The numbers are the cases of runBarCommand. SSUscita is not in the table and is connected on
    // its own at the end of the constructor.
    for (const auto& [key, index] : commands)
        connect(key, &QPushButton::clicked, this, [this, index = index] { runBarCommand(index); });
    connect(cmdStampaForm, &QPushButton::clicked, this, [this] { cmdStampaForm_Click(); });
    CmdSetRefresh = button(this, QStringLiteral("CmdSetRefresh"), QStringLiteral("Refresh"), 5500, 60);
    CmdSetRefresh->hide();
    cmdIngressoClienti = button(this, QStringLiteral("cmdIngressoClienti"), QStringLiteral("Ingresso Clienti"), 7000, 60);
    setTwipsWidth(cmdIngressoClienti, 2000);
    cmdIngressoClienti->hide();
    connect(CmdSetRefresh, &QPushButton::clicked, this, [this] { CmdSetRefresh_Click(); });
    connect(cmdIngressoClienti, &QPushButton::clicked, this, [this] { cmdIngressoClienti_Click(); });
    // The manual, right of the room bar.
    ImgHelp = make<QPushButton>(this, QStringLiteral("ImgHelp"), 9600, 60, 600, 480);
    ImgHelp->setText(QStringLiteral("?"));
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ImgHelp_Click(0); });
    // The bill-request notice, shown by the master's polling.
    frNuovaRichiestaConto = make<QGroupBox>(this, QStringLiteral("frNuovaRichiestaConto"), 10300, 0, layout1024 ? 4900 : 1600, 600);
    lblAvvisoConto = make<QPushButton>(frNuovaRichiestaConto, QStringLiteral("lblAvvisoConto"), 60, 60,
                                       layout1024 ? 4780 : 1480, 480);
    lblAvvisoConto->setText(QStringLiteral("Nuova Richiesta di Conto"));
    frNuovaRichiestaConto->hide();
    connect(lblAvvisoConto, &QPushButton::clicked, this, [this] { CmdRichiesteConto_Click(); });
    // The signal carries the new page and not the one left, so the old index is kept in
    // previousTab_. Without it the camera could not be stopped on leaving its page.
    connect(SSTabMultimediale, &QTabWidget::currentChanged, this, [this](int now) {
        const int previous = previousTab_;
        previousTab_ = now;
        SSTabMultimediale_Click(previous);
    });
    connect(SSUscita, &QPushButton::clicked, this, [this] { SSUscita_Click(); });
}

// The order of the steps counts. The skin elements are loaded before DisegnaTasto is called for
// the bar and the tables, the table buttons exist before ScaricaITavoli hides them, and the
// current room is drawn last, when the buttons it needs are there.
void TablePlanForm::Form_Load() {
    const QString proc = QStringLiteral("Form_load");
    TablePlanSession& tp = tablePlan();
    restaurantState().TavoliDaPagare.clear();
    guard(proc, [&] {
        // The window is maximised when the screen measures exactly 1024x768; on another size it
        // keeps the size the constructor gave it.
        if (screenTwips() == QSize(1024 * 15, 768 * 15)) setWindowState(windowState() | Qt::WindowMaximized);
    });
    // The window's colour before its skin elements: they take it as they are made instead of each
    // being told of the change.
    guard(proc, [&] { setBackColor(this, static_cast<WinColor>(interfaceSettings().Sfondo1)); });
    guard(proc, [&] {
        for (int k = 1; k <= 100; ++k) pctElementi.load(k);
        // Table n uses skin element n + 29, so 441 elements reach as far as table 412. Elements
        // below 30 serve the command bar.
        for (int k = 1; k <= 441; ++k) {
            ImgPulsante().load(k);
            LblPulsante().load(k);
            ImgSfondo().load(k);
        }
    });
    guard(proc, [&] {
        // Element 41 is the skin of table 12 here (this window has no background element): its
        // touches reach the dispatcher like every other table's.
        const auto acts = [this](QWidget* e) { return e->isEnabled() && e->isVisibleTo(this); };
        SkinImage* face = ImgSfondo().at(41);
        connect(face, &SkinImage::clicked, this, [this, acts, face] { if (acts(face)) ChiamaFunzioneSala(41); });
        SkinImage* icon = ImgPulsante().at(41);
        connect(icon, &SkinImage::clicked, this, [this, acts, icon] { if (acts(icon)) ChiamaFunzioneSala(41); });
        SkinLabel* text = LblPulsante().at(41);
        connect(text, &SkinLabel::clicked, this, [this, acts, text] { if (acts(text)) ChiamaFunzioneSala(41); });
    });
    guard(proc, [&] { ElencaNomeOggetti(*this, false); });
    guard(proc, [&] {
        struct Bar {
            QPushButton* b;
            int index;
            const char* colour;
        };
        const Bar bars[] = {{CmdPreventivi, 1, "Marrone"},     {CmdRipristino, 3, "Blu"},      {SSModeli, 4, "Blu"},
                            {SSUscita, 5, "Grigio"},           {cmdSpostaOrdine, 6, "Blu"},    {CmdCorrispettivi, 7, "Marrone"},
                            {CmdPrenota, 8, "Marrone"},        {cmdTakeAway, 9, "Marrone"},    {CmdInvioMessaggio, 11, "Marrone"},
                            {CmdRichiesteConto, 12, "Marrone"}, {cmdCassetto, 13, "Marrone"}, {CmdPuntoCassa, 14, "Viola"},
                            {cmdServizio, 15, "Marrone"},      {CmdBooking, 17, "Blu"}};
        for (const Bar& b : bars) {
            // Mode 3 is the one hideTableButtons uses to hide a button, so a light station does
            // not get the till key.
            const int mode = b.b == CmdPuntoCassa && station().isLight ? 3 : 1;
            mainWindow().DisegnaTasto(b.b, b.index, QString::fromLatin1(b.colour), mode, this, 0);
        }
    });
    guard(proc, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        for (QWidget* f : {static_cast<QWidget*>(frOpzioni), static_cast<QWidget*>(FrPiattiServizio),
                           static_cast<QWidget*>(frPulsanteServizio), static_cast<QWidget*>(frIncasso),
                           static_cast<QWidget*>(frScorriSale), static_cast<QWidget*>(FrSpostaOrdine),
                           static_cast<QWidget*>(frRidimensiona), static_cast<QWidget*>(frNuovaRichiestaConto)})
            setBackColor(f, static_cast<WinColor>(ui.Sfondo2));
    });
    // One button per table of any room; a failure here ends the load.
    const bool buttons = guard(proc, [&] {
        // Tables of the whole restaurant get their button once, and a change of room then merely
        // shows and hides them. The condition also leaves out a table whose room is null, since a
        // comparison with null is not true in SQL.
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NumTavolo, Left, Top, Lunghezza, altezza FROM TabellaTavoli "
                                                   "WHERE Sala <> ''"));
        while (q.next()) {
            const int n = q.value(0).toInt();
            QPushButton* b = Command1.load(n);
            setTwipsGeometry(b, q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt());
            mainWindow().DisegnaTasto(b, n + 30, QStringLiteral("VerdeSfondo"), 1, this, 0);
        }
    });
    if (!buttons) return;
    ScaricaITavoli();
    tp.TavoloDaModellare = 0;
    tp.ElementoArredoSelezionato = 0;
    tp.TavoliSelezionati = 0;
    guard(proc, [&] {
        if (restaurantSettings().gestioneTavoloSoci == QLatin1String("Vero")) cmdSpostaOrdine->setEnabled(false);
    });
    guard(proc, [&] {
        // An absent key reads as "?", which is not "VERO", so the waiter code is off unless the
        // file turns it on.
        tp.UsoCodiceCam = LeggiIni(settings::filePath(settings::File::StationSetUp), QStringLiteral("PresaComanda"),
                                   QStringLiteral("UsoCodiceCam"), QStringLiteral("?")).toUpper() == QLatin1String("VERO");
    });
    guard(proc, [&] {
        tp.NumeroRichiesteConto = dbZorid.scalar(QStringLiteral("SELECT COUNT(Comanda) FROM Messaggi")).toInt();
    });
    guard(proc, [&] {
        SSTabMultimediale->setCurrentIndex(0);
        SSTabMultimediale->setTabEnabled(2, false);
    });
    guard(proc, [&] {
        const QString photo = restaurantSettings().immagineSfondo;
        // This return leaves the guarded step and not the load: the room below is still drawn when
        // there is no photo.
        if (photo.isEmpty()) return;
        const QString path = platform::localPath(photo);
        if (QFileInfo(path).isFile()) PictureFoto->setPixmap(QPixmap(path));
    });
    RiposizionaSuSala(restaurantState().StanzaCorrente);
}

void TablePlanForm::Form_Activate() {
    const QString proc = QStringLiteral("Form_Activate");
    const StationState& st = station();
    guard(proc, [&] {
        const TwipsRect r = twipsGeometry(this);
        // Qt gives a new scroll bar the range 0 to 99, so this has to run before setSizeBars or a
        // resizing touch uses the bars. For a window of 15360 x 11520 the limits become 200 to
        // 10971 for the width and 200 to 5760 for the height.
        vsLarghezza->setRange(200, static_cast<int>(std::lround(r.width / 1.4)));
        vsAltezza->setRange(200, static_cast<int>(std::lround(r.height / 2.0)));
    });
    guard(proc, [&] {
        if (stationSettings().NascondiTaskbar) HideTaskbar();
    });
    guard(proc, [&] {
        QString section = QStringLiteral("Listapiattiserviti");
        LeggiLarghezzaCampiLista(ListPiatti->model(), 5, section, ListPiatti->model());
    });
    guard(proc, [&] {
        if (st.isLight) CmdSetRefresh->show();
    });
    guard(proc, [&] {
        // Both branches set the keys outright, so a window activated again after the station's
        // role has changed does not keep the earlier state.
        if (st.roomStation()) {
            for (QWidget* w : {cmdSpostaOrdine, cmdStampaForm, CmdRipristino, cmdCassetto, CmdRichiesteConto, SSModeli})
                w->setEnabled(false);
            frIncasso->hide();
            frPulsanteServizio->hide();
        } else {
            // cmdTakeAway is enabled here for the time being; the Asporto switch read further down
            // has the last word on it.
            for (QWidget* w : {cmdSpostaOrdine, CmdRipristino, cmdCassetto, CmdRichiesteConto, SSModeli, cmdTakeAway})
                w->setEnabled(true);
            // A site that keeps its tables by member moves no order: the switch holds at every
            // activation, as the load set it.
            if (restaurantSettings().gestioneTavoloSoci == QLatin1String("Vero")) cmdSpostaOrdine->setEnabled(false);
            frIncasso->setVisible(stationSettings().IncassoSala);
        }
    });
    guard(proc, [&] {
        // The switch is kept under the keyword, so a station that changes its language keeps it; a
        // station that stored it under its own word before still reads it from there.
        const QString file = settings::filePath(settings::File::StationStFisc);
        const QString key = QStringLiteral("Asporto");
        // "?" marks an absent value through the whole step. The keyword is tried first, then the
        // station's own word for it; when both are absent, "Vero" is written and the key is
        // enabled. A "Falso" found under the station's word disables the key without being copied
        // to the keyword.
        QString value = LeggiIni(file, QStringLiteral("Postazione"), key, QStringLiteral("?"));
        const QString word = parolaChiave(key);
        if (value == QLatin1String("?") && !word.isEmpty() && word != key)
            value = LeggiIni(file, QStringLiteral("Postazione"), word, QStringLiteral("?"));
        if (value == QLatin1String("?")) {
            ScriviIni(file, QStringLiteral("Postazione"), key, QStringLiteral("Vero"));
            cmdTakeAway->setEnabled(true);
        } else {
            cmdTakeAway->setEnabled(value.toUpper() == QLatin1String("VERO"));
        }
    });
    AttivaForm();
    paintNow();
}

void TablePlanForm::AttivaForm() {
    const QString proc = QStringLiteral("AttivaForm");
    guard(proc, [&] {
        Form* main = formregistry::find(kMain);
        // Without a main window, or without that control on it, the status text is left as it is.
        // The control's text is compared with "true" in lower case.
        QWidget* messages = main ? main->control(QStringLiteral("TEXTMessaggi")) : nullptr;
        if (messages && controlText(messages) == QLatin1String("true"))
            StatusBar1->findChild<QLabel*>(QStringLiteral("Panel2"))
                ->setText(QString(25, QLatin1Char(' ')) + Traduci(QStringLiteral("NUOVE RICHIESTE DI CONTO!!!")));
    });
    // The key shows for a value other than exactly "Falso", an empty setting included.
    guard(proc, [&] { cmdIngressoClienti->setVisible(restaurantSettings().soloCodice != QLatin1String("Falso")); });
    // Coming back to the window ends the moving mode, so a touch opens a table again and
    // CaricaTavoli draws again.
    tablePlan().SpostaTavoliAttivo = false;
}

// Closing the window is treated as the menu key. An unload that raises this query therefore also
// stops the camera and brings the main window up.
void TablePlanForm::Form_QueryUnload(int&, int) { SSUscita_Click(); }

void TablePlanForm::Form_Unload(int&) { UnhideTaskbar(); }

void TablePlanForm::SSUscita_Click() {
    guard(QStringLiteral("SSUscita_Click"), [&] {
        UnhideTaskbar();
        CmdChiudiVideoristo();
        Hide();
        // The till is looked up in the registry, so it is hidden if it is there; the main window
        // further down is asked for through formByName because it has to be shown.
        if (Form* cash = formregistry::find(QStringLiteral("PrincipaleCassa"))) cash->Hide();
        // The small plan's "Booking" opens the hotel shell beside it on the master: going back to
        // the menu puts it away too. The large plan leaves it where it is.
        const bool hideShell = layout1024_ ? !station().isMaster : station().isMaster && station().bookingPart;
        if (hideShell)
            if (Form* booking = formregistry::find(QStringLiteral("mdiPrincipale"))) booking->Hide();
        if (Form* main = formByName(kMain)) main->Show();
    });
}

void TablePlanForm::ClickPulsante(int index) { ChiamaFunzioneSala(static_cast<qint16>(index)); }

void TablePlanForm::ChiamaFunzioneSala(qint16 index) {
    guard(QStringLiteral("ChiamaFunzioneSala"), [&] { mainWindow().EffettoTasto(index, this, 1); });
    // Skin elements count from 0. Those below 30 are bar keys whose command number is the element
    // plus 1, so element 4 is command 5; from 30 on they are tables, element 30 being table 1 and
    // element 41 table 41 - 29 = 12.
    if (index >= 30) {
        // Element 41 is also the skin of table 12: a touch on it opens that table.
        Command1_Click(index - 29);
        return;
    }
    const int buttonIndex = index + 1;
    // Command 5, the way back to the menu, is left out of the refusal so that a light station can
    // still leave the plan.
    if (buttonIndex != 5 && planLayout(layout1024_).lightRefusesSkinCommands && refusedOnLightStation()) return;
    runBarCommand(buttonIndex);
}

bool TablePlanForm::refusedOnLightStation() {
    // True means the user has been told and the caller has to stop; on another station nothing is
    // shown.
    if (!station().isLight) return false;
    showFlashNotice(QStringLiteral("Modulo non utilizzabile..."));
    return true;
}

bool TablePlanForm::runBarCommand(int buttonIndex) {
    // One numbering serves the plain keys and the skin elements. Numbers 2 and 10 have no command
    // and return false; 5 and 16 are reached from here through the skin, as the table of plain
    // keys does not hold them.
    switch (buttonIndex) {
    case 1: CmdPreventivi_Click(); return true;
    case 3: CmdRipristino_Click(); return true;
    case 4: SSModeli_Click(); return true;
    case 5: SSUscita_Click(); return true;
    case 6: cmdSpostaOrdine_Click(); return true;
    case 7: CmdCorrispettivi_Click(); return true;
    case 8: CmdPrenota_Click(); return true;
    case 9: cmdTakeAway_Click(); return true;
    case 11: CmdInvioMessaggio_Click(); return true;
    case 12: CmdRichiesteConto_Click(); return true;
    case 13: cmdCassetto_Click(); return true;
    case 14: CmdPuntoCassa_Click(); return true;
    case 15: cmdServizio_Click(); return true;
    case 16: CmdSetRefresh_Click(); return true;
    case 17: CmdBooking_Click(); return true;
    default: return false;
    }
}

void TablePlanForm::CmdPuntoCassa_Click() {
    CmdChiudiVideoristo();
    guard(QStringLiteral("cmd pt cassa switch"), [&] {
        if (Form* till = formByName(QStringLiteral("PrincipaleCassa"))) till->Show();
        if (Form* main = formregistry::find(kMain)) main->Hide();
        Hide();
    });
}

void TablePlanForm::cmdServizio_Click() {
    UnhideTaskbar();
    // A minimised window comes back from the taskbar: where the station has none, a finger could
    // not bring the plan back, so it steps aside for the main menu, whose restaurant key returns.
    if (!platform::taskbar().find()) {
        guard(QStringLiteral("cmdServizio_Click"), [&] {
            CmdChiudiVideoristo();
            Hide();
            if (Form* main = formByName(kMain)) main->Show();
        });
        return;
    }
    showMinimized();
}

void TablePlanForm::CmdBooking_Click() {
    // On a station that is not the master the key does nothing and shows no message.
    if (!station().isMaster) return;
    UnhideTaskbar();
    showWindowOrFeatureToCome(QStringLiteral("mdiPrincipale"), Traduci(QStringLiteral("Booking")), vbModeless);
}

void TablePlanForm::cmdStampaForm_Click() {
    guard(QStringLiteral("cmdstampaform()"), [&] {
        setTwipsGeometry(FrPiattiServizio, 1500, 840, 7935, 1935);
        // The panel is wide and low once placed: the list takes its height, the room's covers and
        // takings stand to its right.
        setTwipsGeometry(ListPiatti, 100, 300, 5900, 1535);
        setTwipsGeometry(FrPiattiServizio->findChild<QLabel*>(QStringLiteral("lblCop")), 6100, 300, 700, 300);
        setTwipsGeometry(FrPiattiServizio->findChild<QLabel*>(QStringLiteral("lblEuro")), 6100, 700, 700, 300);
        setTwipsGeometry(LblTotCop, 6800, 300, 1000, 300);
        setTwipsGeometry(LblTotIncasso, 6800, 700, 1000, 300);
        // The first touch shows the panel and the next one hides it. The positions above are set
        // in both cases; the room's figures are read when the panel opens, since closing it needs
        // none.
        if (FrPiattiServizio->isVisible()) {
            FrPiattiServizio->hide();
            return;
        }
        FrPiattiServizio->show();
        FrPiattiServizio->raise();
        IncassoSala(restaurantState().StanzaCorrente);
    });
}

// Shows a room of the list: its name, its tables and its panel.
void TablePlanForm::showRoom(const QString& room) {
    RestaurantState& rs = restaurantState();
    // IndiceStanzaCorrente is not touched here: the two paging handlers move it before they call
    // this, and name and index have to point to the same room.
    rs.StanzaCorrente = room;
    Label1->setText(room);
    QString current = room;
    CaricaTavoli(current, 0);
    IncassoSala(room);
}

void TablePlanForm::CmdSalaAvanti_Click() {
    guard(QStringLiteral("CmdSalaAvanti_Click"), [&] {
        mainWindow().UltimoTavoloSbloccato = 0;
        RestaurantState& rs = restaurantState();
        const bool light = station().isLight;
        // The room being left gets its buttons enabled again, so a table disabled there is not
        // found disabled on the way back.
        if (!light) Cercacoltav(rs.StanzaCorrente, false);
        const auto listed = [&](int k) {
            // Rooms stand at 1 to 30 of the list, and "*" marks a place without a room. With the
            // third room shown and "*" at 4, the next room is not listed: the key goes off and the
            // plan stays as it is.
            return k >= 1 && k <= 30 && k < static_cast<int>(rs.ElencoStanze.size()) && rs.ElencoStanze[k] != QLatin1String("*");
        };
        if (!listed(rs.IndiceStanzaCorrente + 1)) {
            CmdSalaAvanti->setEnabled(false);
            return;
        }
        // Opened before the index moves, so that a light station that cannot reach its databases
        // stays on the room it shows.
        if (light && !ApriDbTablet()) return;
        CmdSalaIndietro->setEnabled(true);
        ++rs.IndiceStanzaCorrente;
        // Tested again after the step, so the key goes off on arriving at the last room and not at
        // a further touch.
        if (!listed(rs.IndiceStanzaCorrente + 1)) CmdSalaAvanti->setEnabled(false);
        showRoom(rs.ElencoStanze[rs.IndiceStanzaCorrente]);
        if (light) ChiudiDbTablet();
    });
}

void TablePlanForm::CmdSalaIndietro_Click() {
    guard(QStringLiteral("CmdSalaIndietro_Click"), [&] {
        mainWindow().UltimoTavoloSbloccato = 0;
        RestaurantState& rs = restaurantState();
        // Index 1 is the first room, and at or below it the key disables itself without drawing.
        // CmdSalaAvanti_Click enables it again once a later room is shown.
        if (rs.IndiceStanzaCorrente <= 1) {
            CmdSalaIndietro->setEnabled(false);
            return;
        }
        const bool light = station().isLight;
        if (light && !ApriDbTablet()) return;
        if (!light) Cercacoltav(rs.StanzaCorrente, false);
        CmdSalaAvanti->setEnabled(true);
        --rs.IndiceStanzaCorrente;
        if (rs.IndiceStanzaCorrente == 1) CmdSalaIndietro->setEnabled(false);
        const QString room = rs.ElencoStanze[rs.IndiceStanzaCorrente];
        // The room is kept under the same section and key that RiposizionaSuSala writes.
        ScriviIni(setRunPath(), QStringLiteral("Stanza"), QStringLiteral("UltimaStanza"), room);
        showRoom(room);
        if (light) ChiudiDbTablet();
    });
}

void TablePlanForm::showLoading(bool show) {
    guard(QStringLiteral("Caricamento"), [&] { FinestraCaricamento(*this, show); });
}

void TablePlanForm::CmdSetRefresh_Click() {
    const QString proc = QStringLiteral("CmdSetRefresh_Click");
    // Off while the refresh runs, so a second touch on it cannot start another one. It is enabled
    // again at the end, also when a light station could not open its databases.
    CmdSetRefresh->setEnabled(false);
    QString room = restaurantState().StanzaCorrente;
    if (!station().isLight) {
        CaricaTavoli(room, 3);
    } else {
        showLoading(true);
        // The reading below blocks the event loop; without painting here the loading panel would
        // not appear until the work was over.
        paintNow();
        if (ApriDbTablet()) {
            CaricaTavoli(room, 3);
            ChiudiDbTablet();
        }
    }
    showLoading(false);
    CmdSetRefresh->setEnabled(true);
}

void TablePlanForm::setSizeBars(QPushButton* b) {
    const TwipsRect r = twipsGeometry(b);
    const auto clamp = [](QScrollBar* bar, int size) {
        // A size over the bar's maximum is cut to it, and the button shrinks with it: a height of
        // 6000 against a maximum of 5760 becomes 5760. A size under the minimum is returned
        // unchanged, so a table 150 high stays 150 while the bar itself stops at 200.
        const int v = std::min({size, 32767, bar->maximum()});
        bar->setValue(v);
        return v;
    };
    const int h = clamp(vsAltezza, r.height), w = clamp(vsLarghezza, r.width);
    // A bar gives the button its size.
    setTwipsGeometry(b, r.left, r.top, w, h);
}

// A touch means one of three things. While tables are moved it does nothing; while they are
// resized it picks the table for the two bars; otherwise it opens the order. The order path takes
// the lock first and has to give it back on each way out, at the end of the order or where the
// opening is given up.
void TablePlanForm::Command1_Click(int index) {
    const QString proc = QStringLiteral("Command1_Click");
    TablePlanSession& tp = tablePlan();
    const StationState& st = station();
    TablePlanServices& services = tablePlanServices();
    // The early returns go through endPress, which takes the loading panel away and clears
    // PresaComandaInCorso.
    const auto commonEnd = [this] { endPress(); };
    if (tp.SpostaTavoliAttivo) return commonEnd();
    if (tp.RidimensionaTavoloAttivo) {
        guard(proc, [&] {
            QPushButton* b = Command1.at(index);
            frRidimensiona->setTitle(Traduci(QStringLiteral("Tavolo")) + QStringLiteral(": ") + b->text());
            b->setEnabled(true);
            // Set before the bars are moved. Moving a bar fires its handler, which sizes the table
            // named here; with the number still on the table picked earlier, that one would take
            // over this table's size.
            tp.TavoloDaModellare = static_cast<qint16>(index);
            const TwipsRect r = twipsGeometry(b);
            // A size outside a bar's range leaves that bar where it was (the table keeps its size).
            guard(proc, [&] {
                if (r.width < vsLarghezza->minimum() || r.width > vsLarghezza->maximum())
                    throw AppError(380, QStringLiteral("Invalid property value"));
                vsLarghezza->setValue(r.width);
            });
            guard(proc, [&] {
                if (r.height < vsAltezza->minimum() || r.height > vsAltezza->maximum())
                    throw AppError(380, QStringLiteral("Invalid property value"));
                vsAltezza->setValue(r.height);
            });
            // The panel stands 2000 twips above the table, inside the window: over a table near
            // an edge its caption and bars stay in reach.
            const TwipsRect window = twipsGeometry(this), panel = twipsGeometry(frRidimensiona);
            // With a window 11520 high and a panel of 1860 the top lies between 0 and 9660, so a
            // table at 500 puts the panel at 0 and not at -1500. The inner max keeps the upper
            // limit from falling below 0, which std::clamp does not allow.
            setTwipsTop(frRidimensiona, std::clamp(r.top - 2000, 0, std::max(0, window.height - panel.height)));
            setTwipsLeft(frRidimensiona, std::clamp(r.left, 0, std::max(0, window.width - panel.width)));
        });
        return commonEnd();
    }
    const QString code = QString::number(index);
    bool granted = false;
    // granted stays false when the service fails, so a table whose lock could not be asked for is
    // not opened.
    guard(proc, [&] { granted = services.AccessoAperturaTavolo(code, true); });
    if (!granted) return commonEnd();
    tp.PresaComandaInCorso = true;
    if (st.isLight) {
        showLoading(true);
        paintNow();
        if (!ApriDbTablet()) {
            // Nothing is opened: the lock taken above is given back.
            guard(proc, [&] { services.AccessoAperturaTavolo(code, false); });
            return commonEnd();
        }
    }
    guard(proc, [&] {
        int previous = 0;
        // The hidden box still holds the table opened before this one. find is used because that
        // table may have been deleted since and may have no button.
        if (isNumber(TxtCodiceTavoloAperto->text(), &previous))
            if (QPushButton* b = Command1.find(previous)) b->setEnabled(true);
    });
    // Taken before the order opens, so that returnFromOrder can put this colour back on the
    // button.
    guard(proc, [&] { TxtColoreTavoloAperto->setText(QString::number(backColor(Command1.at(index)))); });
    // Set before the button is disabled: endPress enables the table named here, and would
    // otherwise leave this one disabled.
    tp.CodTavoloAperto = static_cast<qint16>(index);
    TxtCodiceTavoloAperto->setText(code);
    guard(proc, [&] { Command1.at(index)->setEnabled(false); });
    guard(proc, [&] {
        tp.TavoloDaModellare = tp.CodTavoloAperto;
        setSizeBars(Command1.at(index));
    });
    OrderWindow* ow = nullptr;
    guard(proc, [&] {
        ow = &services.orderWindow(st.layout1024);
        ow->resetSelectedRow();
    });
    const bool ready = AttivaPresaComandaNorm(tp.CodTavoloAperto);
    // ow is null when the order window could not be had; ready is false when the waiter's code was
    // refused or the order could not be prepared. In both cases the databases of a light station
    // are closed and the lock goes back before the press ends.
    if (!ow || !ready) {
        if (st.isLight) ChiudiDbTablet();
        guard(proc, [&] { services.AccessoAperturaTavolo(code, false); });
        return commonEnd();
    }
    guard(proc, [&] { Hide(); });
    const PlanLayout& layout = planLayout(layout1024_);
    if (st.isLight) {
        // The layout decides whether a light station keeps its databases open while the order
        // window is up. returnFromOrder reads the same switch to know whether they are still to be
        // closed.
        if (!layout.lightOrderOnOpenDatabases) ChiudiDbTablet();
        guard(proc, [&] {
            Form& w = ow->window();
            // The press ends once the window is shown: the lock goes back when it closes.
            connect(&w, &Form::hiddenOrUnloaded, this, [code, plan = name()] {
                runStep(plan, QStringLiteral("Command1_Click"),
                        [&] { tablePlanServices().AccessoAperturaTavolo(code, false); });
            }, Qt::SingleShotConnection);
            w.Show(vbModeless);
        });
        // The window on a light station is modeless, so the press ends while the order is still
        // open: the button is enabled again at once and the lock alone holds the table.
        return commonEnd();
    }
    // A modal Show returns when the order window closes, which is why the lock can be given back
    // on the next line here and needs a connection on a light station.
    guard(proc, [&] { ow->window().Show(vbModal); });
    guard(proc, [&] { services.AccessoAperturaTavolo(code, false); });
    returnFromOrder(layout.pauseAfterOrder);
}

void TablePlanForm::endPress() {
    TablePlanSession& tp = tablePlan();
    // The table enabled is the one last opened, which after a refused lock is not the one just
    // touched. Before a first opening the number is 0, the hidden template.
    guard(QStringLiteral("Command1_Click"), [&] { Command1.at(tp.CodTavoloAperto)->setEnabled(true); });
    showLoading(false);
    tp.PresaComandaInCorso = false;
}

void TablePlanForm::returnFromOrder(int pauseMs) {
    const QString proc = QStringLiteral("Command1_Click");
    TablePlanSession& tp = tablePlan();
    guard(proc, [&] { Show(); });
    guard(proc, [&] {
        // The button takes back the colour noted before the order opened. A text that is not a
        // whole number leaves the button's colour alone.
        int colour = 0;
        if (isNumber(TxtColoreTavoloAperto->text(), &colour))
            setBackColor(Command1.at(tp.CodTavoloAperto), static_cast<WinColor>(colour));
    });
    showLoading(true);
    paintNow();
    mainWindow().Pausa(pauseMs);
    // The room's panels are read from the databases: a light station whose order window (or the
    // bill it opened) has closed them opens them again for the reading, and closes them after.
    const bool light = station().isLight;
    // ApriDbTablet is reached when at least one of the two databases is closed, so reopened is
    // true just when this method opened them.
    const bool reopened = light && !(dbZorid.isOpen() && cnZorid.isOpen()) && ApriDbTablet();
    IncassoSala(restaurantState().StanzaCorrente);
    Cercacoltav(restaurantState().StanzaCorrente, false);
    // Closed if they were opened here, or if the layout kept them open during the order. Databases
    // found open without that switch belong to some other step and are left open.
    if (light && (reopened || planLayout(layout1024_).lightOrderOnOpenDatabases)) ChiudiDbTablet();
    endPress();
}

// Prepares the order window for one table and answers whether the order may open. The order number
// n drives the rest: 0 means a new order and another number an order to be loaded. It stays 0 when
// the search fails, so the table is then treated as having no order.
bool TablePlanForm::AttivaPresaComandaNorm(qint16 iCodTavolo) {
    const QString proc = QStringLiteral("AttivaPresaComandaNorm");
    TablePlanSession& tp = tablePlan();
    if (tp.SpostaTavoliAttivo) return false;
    TablePlanServices& services = tablePlanServices();
    const QString room = restaurantState().StanzaCorrente;
    const QString code = QString::number(iCodTavolo);
    qint32 n = 0;
    guard(proc, [&] { n = services.TrovaComanda(room, code, QStringLiteral("0")); });
    // Asked before the fields of the order window are filled, so a refused code leaves what they
    // show untouched.
    if (tp.UsoCodiceCam && !waiterCodeCheck(n)) return false;
    tp.ModoComanda = n != 0 ? QStringLiteral("Modifica") : QStringLiteral("nuova");
    OrderWindow* ow = nullptr;
    if (!guard(proc, [&] { ow = &services.orderWindow(station().layout1024); })) return false;
    guard(proc, [&] { ow->setOrderMode(tp.ModoComanda); });
    guard(proc, [&] { ow->setText(QStringLiteral("txtComanda"), QString::number(n)); });
    guard(proc, [&] { ow->setText(QStringLiteral("txtTavolo"), code); });
    guard(proc, [&] { ow->setText(QStringLiteral("lblTavolo"), TrovaNomeTavolo(code, Label1->text(), -1, {}, {})); });
    guard(proc, [&] { ow->setText(QStringLiteral("txtsala"), room); });
    guard(proc, [&] {
        const QDateTime now = platform::clock().now();
        ow->setText(QStringLiteral("txtData"), now.date().toString(QStringLiteral("dd/MM/yyyy")));
        ow->setText(QStringLiteral("txtOraInizio"), now.time().toString(QStringLiteral("HH:mm")));
        // The shift is worked out from the start time set on the line above, so the two cannot
        // change places.
        ow->setText(QStringLiteral("txtTurno"), CalcolaTurno(ow->text(QStringLiteral("txtOraInizio"))));
    });
    guard(proc, [&] {
        // With waiter codes in use, the person recognised is entered and the list is locked.
        // Without them an order keeps its stored waiter, a table without an order row gets the
        // first of the list, and a stored null leaves the box as it is.
        if (tp.UsoCodiceCam) {
            if (ow->waiterCount() > 0) {
                ow->setText(QStringLiteral("cbCamerieri"), tp.CameriereRiconosciuto);
                ow->setWaitersEnabled(false);
            }
            return;
        }
        QSqlQuery q = dbZorid.query(
            QStringLiteral("SELECT CodCollaboratore FROM TabellaTavoloCamerieri WHERE NumOrdine = ? ORDER BY rowid"), {n});
        if (!q.next()) {
            if (ow->waiterCount() > 0) ow->selectFirstWaiter();
        } else if (!q.value(0).isNull()) {
            ow->setText(QStringLiteral("cbCamerieri"), q.value(0).toString());
        }
    });
    guard(proc, [&] { ow->setText(QStringLiteral("txtCoperti"), stationSettings().ChiediCoperti ? QString() : QStringLiteral("1")); });
    // Emptied before VisualizzaComandaMod runs, so the lines of the order shown before do not stay
    // in the window, also when the new order has none.
    guard(proc, [&] { ow->clearRows(); });
    if (n != 0) {
        guard(proc, [&] { ow->VisualizzaComandaMod(n); });
        guard(proc, [&] { ow->CalcolaTotaliOrdineZorid(); });
    }
    // True even if one of the fields above failed: they are guarded one by one, and the order
    // opens with the rest.
    return true;
}

bool TablePlanForm::waiterCodeCheck(qint32 order) {
    TablePlanSession& tp = tablePlan();
    const QString proc = QStringLiteral("AttivaPresaComandaNorm");
    guard(proc, [&] {
        // Emptied first, so that a keyboard closed without typing is not answered by the code of
        // the waiter before.
        txtCodCassetto->clear();
        auto& kb = form<frmTastiera>();
        int mode = 3;
        kb.AbilitaDisabilita(mode, this, QStringLiteral("txtCodCassetto"), true);
        kb.Show(vbModal);
    });
    // The keyboard is modal and writes into the hidden box, so the text is there once Show has
    // returned.
    const QString typed = txtCodCassetto->text();
    QString waiter = VerificaCodiceCam(typed, order);
    // The large plan notes the lookup's answer at once, a refused code's too; the small plan
    // changes the waiter only for a code it accepts.
    if (layout1024_) tp.CameriereRiconosciuto = waiter;
    if (waiter.isEmpty()) {
        bool admin = false;
        // The administrator's code is tried after the staff lookup has found nobody. It is
        // accepted on a table with an order too, where the lookup wants the waiter who serves it.
        guard(proc, [&] { admin = matchesAdministratorCode(typed); });
        if (admin) waiter = QStringLiteral("Admin");
    }
    if (waiter.isEmpty()) {
        showFlashNotice(QStringLiteral("CODICE DIGITATO NON VALIDO"));
        return false;
    }
    tp.CameriereRiconosciuto = waiter;
    return true;
}

QString TablePlanForm::VerificaCodiceCam(const QString& code, qint32 order) {
    try {
        // Staff codes are stored with a "C" in front: 12 typed is looked up as "C12".
        const QString personal = QStringLiteral("C") + code;
        // Without an order, a known person's code is enough. With one, the code has to belong to
        // the waiter already on that order, so the lookup starts from the order and compares codes
        // at the end.
        if (order == 0) {
            QSqlQuery q = dbZorid.query(
                QStringLiteral("SELECT Cognome, Nome FROM Collaboratori WHERE CodColl = ? ORDER BY rowid"), {personal});
            if (!q.next()) return QString();
            const QString surname = q.value(0).toString(), name = q.value(1).toString();
            // The answer is the surname, a blank, the first letter of the name and a full stop,
            // the same form in which an order's waiter is taken apart below. A code of four
            // characters or more is refused here unless the surname is the administrator's.
            if (surname != QLatin1String("Admin") && code.size() < 4) return surname + QLatin1Char(' ') + name.left(1) + '.';
            if (surname.toUpper() == QLatin1String("ADMIN")) return surname;
            return QString();
        }
        QSqlQuery o = dbZorid.query(
            QStringLiteral("SELECT CodCollaboratore FROM TabellaTavoloCamerieri WHERE NumOrdine = ? ORDER BY rowid"), {order});
        const QString waiter = o.next() ? o.value(0).toString() : QString();
        if (waiter.isEmpty()) return QString();
        const QStringList words = waiter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QSqlQuery staff;
        // The waiter's text is split back into surname and initial. The full stop is dropped, and
        // the initial is compared with as many letters of the name as it has itself.
        if (words.size() >= 2) {
            QString initial = words[1];
            initial.remove(QLatin1Char('.'));
            staff = dbZorid.query(QStringLiteral("SELECT CodColl FROM Collaboratori WHERE Cognome = ? AND "
                                                 "substr(Nome, 1, ?) = ? COLLATE JET ORDER BY rowid"),
                                  {words[0], static_cast<int>(initial.size()), initial});
        } else {
            staff = dbZorid.query(QStringLiteral("SELECT CodColl FROM Collaboratori WHERE Cognome = ? ORDER BY rowid"),
                                  {words.value(0)});
        }
        // Several people can share surname and initial, so the rows are searched until one has the
        // typed code. The order's own text is returned, not one built from the staff row.
        while (staff.next())
            if (staff.value(0).toString() == personal) return waiter;
        return QString();
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("VerificaCodiceCam"));
        // A failed query gives the same empty answer as an unknown code, so the table stays
        // closed.
        return QString();
    }
}

QString TablePlanForm::MultiSelezioneGiap(qint16 TavoloA, qint16 TavoloDa, qint16 iLivello, const QString& sNomeSala,
                                          bool bManu) {
    return multipleTableSelection(TavoloA, TavoloDa, iLivello, sNomeSala, bManu, name());
}

void TablePlanForm::ImpostaTavoloLibero(qint16 numero) {
    const QString proc = QStringLiteral("ImpostaTavoloLibero");
    bool free = true;
    // With the setting at "Falso" the table counts as free without a look at the orders. Otherwise
    // an order row for this table and room keeps its colour as it is; if that count cannot be
    // read, free keeps its starting value true.
    if (restaurantSettings().gestioneTavoloSoci != QLatin1String("Falso"))
        guard(proc, [&] {
            free = dbZorid.scalar(QStringLiteral("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE CodTavolo = ? AND Sala = ?"),
                                  {QString::number(numero), Label1->text()})
                       .toInt() == 0;
        });
    if (!free) return;
    guard(proc, [&] {
        QPushButton* b = Command1.at(numero);
        b->setVisible(true);
        setBackColor(b, static_cast<WinColor>(stationSettings().ColoreLibero));
    });
}

// Opens a table by customer instead of by order. The customer window is shown first and its Tag
// brings back the code chosen; the customer's open order is then looked for, and the order window
// is set to change it or to start a new one.
void TablePlanForm::AttivaPresaComandaESC(qint16 index) {
    const QString proc = QStringLiteral("AttivaPresaComandaESC");
    TablePlanSession& tp = tablePlan();
    if (tp.SpostaTavoliAttivo) return;
    // The window stays loaded: a fresh load would draw the room again, which this already does below.
    guard(proc, [&] { setBackColor(Command1.at(index), static_cast<WinColor>(stationSettings().ColoreOccupato)); });
    Form* customers = nullptr;
    guard(proc, [&] {
        tp.TavoloCodiceCliente = index;
        // An instance left from an earlier table is unloaded first, so the window asked for next
        // starts without the earlier customer.
        if (Form* old = formregistry::find(QStringLiteral("frmInserimentoCodiceCliente"))) old->Unload();
        customers = formByName(QStringLiteral("frmInserimentoCodiceCliente"));
        customers->Show(vbModal);
    });
    tp.TavoloCodiceCliente = 0;
    guard(proc, [&] { Command1.at(index)->setEnabled(true); });
    // The Tag has to be read before the window is unloaded on the next line.
    const QString tag = customers && !customers->isUnloaded() ? customers->Tag : QString();
    if (customers && !customers->isUnloaded()) customers->Unload();
    // An empty Tag means that no customer was chosen: the occupied colour given above is taken
    // back and the room is drawn again from the database.
    if (tag.isEmpty()) {
        ImpostaTavoloLibero(index);
        RiposizionaSuSala(Label1->text());
        return;
    }
    QString customer;
    // The number is padded to five digits, 42 becoming "00042". A Tag that is no number gives 0
    // and so "00000".
    guard(proc, [&] { customer = QStringLiteral("%1").arg(tag.trimmed().toLongLong(), 5, 10, QLatin1Char('0')); });
    QString table, covers;
    qint32 order = 0;
    guard(proc, [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodTavolo, NumCoperti, NumOrdine FROM TabellaTavoloCamerieri "
                                                   "WHERE CodCliente = ? ORDER BY rowid"),
                                    {customer});
        bool found = false, first = true;
        while (q.next()) {
            const QString t = q.value(0).toString();
            int number = 0;
            // The first row is kept as a fallback, and a row for this very table replaces it and
            // ends the search. For table 12, rows for 7 and 12 give 12, while rows for 7 and 9
            // give 7. A table code that is not a number counts as a match.
            const bool match = !isNumber(t, &number) || number == index;
            if (first || match) {
                table = t;
                covers = q.value(1).toString();
                order = q.value(2).toInt();
                found = true;
            }
            first = false;
            if (match) break;
        }
        tp.ModoComanda = found ? QStringLiteral("Modifica") : QStringLiteral("nuova");
    });
    guard(proc, [&] { tablePlanServices().orderWindow(station().layout1024).setOrderMode(tp.ModoComanda); });
    // The 800x600 order window is shown with its mode set and nothing filled in; the fields below
    // belong to the large layout.
    if (!station().layout1024) {
        guard(proc, [&] { tablePlanServices().orderWindow(false).window().Show(vbModal); });
        return;
    }
    OrderWindow* ow = nullptr;
    if (!guard(proc, [&] { ow = &tablePlanServices().orderWindow(true); })) return;
    guard(proc, [&] {
        ow->setText(QStringLiteral("TxtCodCliente"), customer);
        ow->setVisible(QStringLiteral("TxtCodCliente"), true);
        ow->setText(QStringLiteral("txtsala"), Label1->text());
        ow->setVisible(QStringLiteral("txtsala"), false);
        ow->setText(QStringLiteral("lblsala"), QStringLiteral("CLIENTE"));
        const QDateTime now = platform::clock().now();
        ow->setText(QStringLiteral("txtData"), now.date().toString(QStringLiteral("dd/MM/yyyy")));
        ow->setText(QStringLiteral("txtOraInizio"), now.time().toString(QStringLiteral("HH:mm")));
        ow->setText(QStringLiteral("txtTurno"), CalcolaTurno(ow->text(QStringLiteral("txtOraInizio"))));
        if (ow->waiterCount() > 0) ow->selectFirstWaiter();
    });
    if (tp.ModoComanda == QLatin1String("nuova")) {
        guard(proc, [&] { ow->setText(QStringLiteral("txtTavolo"), QString::number(index)); });
        guard(proc, [&] {
            ow->setText(QStringLiteral("lblTavolo"), TrovaNomeTavolo(QString::number(index), Label1->text(), -1, {}, {}));
        });
        guard(proc, [&] {
            const QString caption = Command1.at(index)->text();
            const int p = caption.indexOf(QLatin1String("Cop"));
            if (p < 0) throw AppError(5, QStringLiteral("Invalid procedure call or argument"));
            ow->setText(QStringLiteral("txtCoperti"), caption.mid(p + 3).trimmed());
        });
    } else {
        guard(proc, [&] {
            // The table comes from the order found, which through the fallback above may be
            // another than the one touched.
            ow->setText(QStringLiteral("txtTavolo"), table);
            ow->setText(QStringLiteral("lblTavolo"), TrovaNomeTavolo(table, Label1->text(), -1, {}, {}));
            ow->setText(QStringLiteral("txtCoperti"), covers);
            ow->setText(QStringLiteral("txtComanda"), QString::number(order));
        });
        guard(proc, [&] { ow->VisualizzaComandaMod(order); });
    }
    guard(proc, [&] { ow->window().Show(vbModal); });
}

// ---- Editing the layout: moving and resizing tables --------------------------------------------

void TablePlanForm::setLayoutButtons(std::initializer_list<QPushButton*> buttons, bool enabled) {
    for (QPushButton* b : buttons) b->setEnabled(enabled);
}

// Starts a moving session. SpostaTavoliAttivo lets a press begin a drag and keeps touches from
// opening tables; RilascioTavoliAttivo lets Form_DragDrop move what is dropped. The other layout
// keys go off until cmdConfermaPosizioni_Click or CmdIndietro_Click turns them on again.
void TablePlanForm::cmdSpostaTavoli_Click() {
    setLayoutButtons({SSNuovasala, cmdEliminaSala, cmdAggiungiTavolo, cmdEliminaTavoli, cmdRidimensionaTav, cmdSpostaTavoli,
                      cmdPiantaDefault, cmdSalvaDefault, CmdGrandezzaTavoli, cmdNewElemento},
                     false);
    cmdConfermaPosizioni->setEnabled(true);
    TablePlanSession& tp = tablePlan();
    tp.RilascioTavoliAttivo = true;
    tp.SpostaTavoliAttivo = true;
}

bool TablePlanForm::Command1_MouseDown(int index, int button) {
    const TablePlanSession& tp = tablePlan();
    // The answer tells eventFilter whether the press begins a drag: left button, moving mode on,
    // no resizing.
    if (tp.RidimensionaTavoloAttivo || button != 1 || !tp.SpostaTavoliAttivo) return false;
    bool free = false;
    guard(QStringLiteral("Command1_MouseDown"), [&] {
        // A table with an open order stays where it is. free starts as false, so a failed search
        // also refuses the drag.
        free = tablePlanServices().TrovaComanda(Label1->text(), QString::number(index), QStringLiteral("0")) == 0;
    });
    return free;
}

bool TablePlanForm::pctElementi_MouseDown(int index, int button) {
    TablePlanSession& tp = tablePlan();
    // The piece is selected and framed in whatever mode the plan is, because
    // cmdEliminaElementoArredo_Click works on the selection; the drag itself needs the moving
    // mode.
    tp.ElementoArredoSelezionato = index;
    if (SkinImage* image = pctElementi.find(index)) image->setFrameStyle(QFrame::Box | QFrame::Plain);
    return button == 1 && tp.SpostaTavoliAttivo;
}

void TablePlanForm::Form_DragDrop(QWidget* dragged, float x, float y) {
    if (!tablePlan().RilascioTavoliAttivo || !dragged) return;
    guard(QStringLiteral("Form_dragdrop"), [&] {
        // The pointer is inside the control, so the grab offset is taken off to get the corner:
        // grabbed 300 from its left edge and dropped at 5000, the control goes to 4700.
        const float left = x - OffsetPresaX, top = y - OffsetPresaY;
        // A drop outside the plan's bounds is ignored and the control stays where it was. An
        // accepted one changes the screen alone; the place is stored by
        // cmdConfermaPosizioni_Click.
        if (!dropInBounds(left, top)) return;
        setTwipsLeft(dragged, static_cast<int>(std::lround(left)));
        setTwipsTop(dragged, static_cast<int>(std::lround(top)));
    });
}

void TablePlanForm::Form_MouseDown() {
    TablePlanSession& tp = tablePlan();
    guard(QStringLiteral("Form_MouseDown"), [&] {
        // A press on the room's own surface takes the frame off the selected piece; 0 stands for
        // no selection.
        if (tp.ElementoArredoSelezionato != 0) pctElementi.at(tp.ElementoArredoSelezionato)->setFrameStyle(QFrame::NoFrame);
    });
    tp.ElementoArredoSelezionato = 0;
}

void TablePlanForm::wireFurnitureImage(SkinImage* image, int) { image->installEventFilter(this); }

// A manual drag: a press that may begin one takes the grab offset; the release drops the control
// on the window when nothing else lies under the pointer.
bool TablePlanForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonDblClick) {
        Label1_DblClick();
        return true;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    // Tables and furniture are direct children of the window. Events of other watched objects, and
    // of the templates with number 0, go on to the base class.
    if (!w || w->parentWidget() != this) return Form::eventFilter(watched, event);
    const int index = controlIndex(w);
    const bool table = w->objectName() == QLatin1String("Command1");
    const bool piece = w->objectName() == QLatin1String("pctElementi");
    if ((!table && !piece) || index <= 0) return Form::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The button is read for a press or a release alone, as other event types reaching this line
    // need not be mouse events. 1 is left, 2 right and 4 another button.
    const int button = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
                           ? (mouse->button() == Qt::LeftButton ? 1 : mouse->button() == Qt::RightButton ? 2 : 4)
                           : 0;
    switch (event->type()) {
    case QEvent::MouseMove:
        // While a drag is under way the control reports no moves of its own.
        if (dragged_ == w) break;
        [[fallthrough]];
    case QEvent::MouseButtonPress: {
        OffsetPresaX = static_cast<float>(pixelsToTwips(static_cast<int>(mouse->position().x())));
        OffsetPresaY = static_cast<float>(pixelsToTwips(static_cast<int>(mouse->position().y())));
        if (event->type() == QEvent::MouseButtonPress) {
            const bool drag = table ? Command1_MouseDown(index, button) : pctElementi_MouseDown(index, button);
            // Set at each press, so a refused one also clears a drag left over from before.
            dragged_ = drag ? w : nullptr;
            if (piece) {
                // The press is the piece's: passed on to the room it would clear the selection
                // it has just made.
                mouse->accept();
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (dragged_ == w) {
            dragged_ = nullptr;
            // The event's own position is relative to the dragged control; the drop needs the
            // window's coordinates, so it goes by way of the global position.
            const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
            QWidget* under = childAt(at);
            // Only a drop on the window's own surface (or on the dragged control and its skin)
            // moves it.
            const bool ownSkin = table && under && (under->objectName() == QLatin1String("ImgSfondo") ||
                                                    under->objectName() == QLatin1String("ImgPulsante") ||
                                                    under->objectName() == QLatin1String("LblPulsante")) &&
                                 controlIndex(under) == index + 29;
            if (!under || under == w || under == this || ownSkin) {
                Form_DragDrop(w, static_cast<float>(pixelsToTwips(at.x())), static_cast<float>(pixelsToTwips(at.y())));
                if (table) return true;  // a drop is no click
            }
        }
        break;
    default: break;
    }
    return Form::eventFilter(watched, event);
}

void TablePlanForm::mousePressEvent(QMouseEvent* event) {
    // Called before the base class, so the furniture selection is cleared by a press that reaches
    // the window. The pieces accept their own presses in eventFilter and do not come here.
    Form_MouseDown();
    Form::mousePressEvent(event);
}

void TablePlanForm::cmdRidimensionaTav_Click() {
    frRidimensiona->show();
    frRidimensiona->raise();
    // From here a touch on a table picks it for the bars instead of opening it, and CaricaTavoli
    // draws nothing until the mode ends.
    tablePlan().RidimensionaTavoloAttivo = true;
    setLayoutButtons({SSNuovasala, cmdEliminaSala, cmdAggiungiTavolo, cmdEliminaTavoli, cmdRidimensionaTav, cmdSpostaTavoli,
                      cmdPiantaDefault, cmdSalvaDefault, CmdGrandezzaTavoli, cmdNewElemento},
                     false);
    cmdConfermaPosizioni->setEnabled(true);
    showFlashNotice(QStringLiteral("Clickare sul tavolo e poi varia le dimensioni."));
}

void TablePlanForm::vsLarghezza_Change() {
    const qint16 t = tablePlan().TavoloDaModellare;
    // 0 means that no table is chosen. The second test ignores the bar moves that setSizeBars
    // makes while an order is being opened.
    if (t == 0 || !tablePlan().RidimensionaTavoloAttivo) return;
    guard(QStringLiteral("vsLarghezza_Change"), [&] { setTwipsWidth(Command1.at(t), vsLarghezza->value()); });
}

void TablePlanForm::vsAltezza_Change() {
    const qint16 t = tablePlan().TavoloDaModellare;
    // The same two conditions as for the width, so that either bar works on the one table in
    // TavoloDaModellare.
    if (t == 0 || !tablePlan().RidimensionaTavoloAttivo) return;
    guard(QStringLiteral("vsAltezza_Change"), [&] { setTwipsHeight(Command1.at(t), vsAltezza->value()); });
}

void TablePlanForm::cmdConfermaDimensione_Click() {
    frRidimensiona->hide();
    // The sizes are not stored here: cmdConfermaPosizioni is left enabled for that.
    // CmdGrandezzaTavoli and cmdNewElemento are not in this list and come back with
    // cmdConfermaPosizioni_Click.
    setLayoutButtons({SSNuovasala, cmdEliminaSala, cmdAggiungiTavolo, cmdEliminaTavoli, cmdSpostaTavoli, cmdConfermaPosizioni,
                      cmdPiantaDefault, cmdSalvaDefault, cmdRidimensionaTav},
                     true);
    tablePlan().RidimensionaTavoloAttivo = false;
}

void TablePlanForm::cmdConfermaPosizioni_Click() {
    const QString proc = QStringLiteral("cmdConfermaPosizioni_Click");
    setLayoutButtons({SSNuovasala, cmdEliminaSala, cmdAggiungiTavolo, cmdEliminaTavoli, cmdSpostaTavoli}, true);
    cmdConfermaPosizioni->setEnabled(false);
    setLayoutButtons({cmdPiantaDefault, cmdSalvaDefault, cmdRidimensionaTav, cmdNewElemento, CmdGrandezzaTavoli}, true);
    frRidimensiona->hide();
    tablePlan().RilascioTavoliAttivo = false;
    // 0 stores the arrangement on the screen as the current one; cmdSalvaDefault_Click passes 1 to
    // make it the original one. The furniture is stored with the same number.
    ConfermaPosDim(0);
    guard(proc, [] {
        ScriviIni(settings::filePath(settings::File::RootStFisc), QStringLiteral("Ordine"), QStringLiteral("Spostato"),
                  QStringLiteral("Vero"));
    });
    cmdConfermaDimensione_Click();
    ConfElmArredo(0, *this);
}

// ---- Default layout and uniform size ---------------------------------------------------------

void TablePlanForm::cmdSalvaDefault_Click() {
    // NewMsgBox answers with the number of the key as text, "6" being yes and "7" no. Another
    // answer than "6" leaves the stored arrangement alone.
    if (NewMsgBox(QStringLiteral("Sicuro di rendere l'attuale disposizione dei tavoli come disposizione originaria?"), 36,
                  station().programTitle) != QLatin1String("6"))
        return;
    ConfermaPosDim(1);
    ConfElmArredo(1, *this);
    showFlashNotice(QStringLiteral("Operazione Effettuata"));
}

void TablePlanForm::cmdPiantaDefault_Click() {
    if (NewMsgBox(QStringLiteral("Sicuro di ritornare alla disposizione originaria dei tavoli?"), 36, station().programTitle) !=
        QLatin1String("6"))
        return;
    QString room = Label1->text();
    // Draws the default places. CaricaTavoli would draw nothing during a moving or resizing
    // session, but both sessions keep this key disabled.
    CaricaTavoli(room, 1);
    AggiornaDispoDefault();
    CaricaElmArredo(Label1->text(), 1, *this);
    ConfElmArredo(1, *this);
}

void TablePlanForm::CmdGrandezzaTavoli_Click() {
    const QString proc = QStringLiteral("cmdgrandezza tavoli");
    const auto yes = [](const QString& text) { return NewMsgBox(text, 4) == QLatin1String("6"); };
    if (!yes(QStringLiteral("Attenzione, proseguendo si cambiano le dimensioni di tutti i tavoli ad uno stesso formato."))) return;
    const bool keepPlaces = yes(QStringLiteral("Vuoi lasciare inalterata la posizione? (altrimenti disposti in fila)."));
    const auto size = [](const QString& prompt, const QString& fallback) {
        const QString typed = InserisciStringa(prompt, QStringLiteral("Vexano"), fallback, QStringLiteral("Falso"), false);
        // A text that is not a number in the regional form is replaced by the fallback, so an
        // emptied or mistyped box gives 1100 or 1000.
        return isRegionalNumber(typed) ? readRegionalNumber(typed) : fallback.toDouble();
    };
    double length = 1100, height = 1000;
    guard(proc, [&] { length = size(QStringLiteral("Inserire la lunghezza del tavolo"), QStringLiteral("1100")); });
    guard(proc, [&] { height = size(QStringLiteral("Inserire l'altezza  del tavolo"), QStringLiteral("1000")); });
    // A table of no length or height would stand on the plan as a button nobody can touch.
    if (!(length > 0) || !(height > 0)) {
        NewMsgBox(QStringLiteral("La lunghezza e l'altezza del tavolo devono essere maggiori di zero"), 0);
        return;
    }
    // the fixed text runs straight into the two sizes: "...Larghezza:1100 x 1000"
    if (!yes(Traduci(QStringLiteral("Attenzione, Cambiare le dimensioni di tutti i tavoli ad uno stesso formato. Lung. x Larghezza:")) +
             regionalNumberText(length) + QStringLiteral(" x ") + regionalNumberText(height)))
        return;
    std::optional<int> tables;
    // The last argument asks for the tables to be set in rows, the opposite of the question
    // answered above. The result has three meanings: no value when the sizes do not fit, 0 when
    // the room has no tables, otherwise the sizes were applied.
    if (!guard(proc, [&] { tables = applyUniformSize(restaurantState().StanzaCorrente, length, height, !keepPlaces); })) return;
    if (tables && *tables == 0) {
        NewMsgBox(QStringLiteral("Attenzione non esistono tavoli"), 0);
        return;
    }
    if (!tables) {
        // The tables' area passes the plan's: no gap can be found, so nothing is changed.
        NewMsgBox(QStringLiteral("Le dimensioni indicate sono troppo grandi per i tavoli della sala"), 0);
        return;
    }
    QString room = restaurantState().StanzaCorrente;
    CaricaTavoli(room, 1);
    AggiornaDispoDefault();
    CaricaElmArredo(Label1->text(), 1, *this);
    ConfElmArredo(1, *this);
}

void TablePlanForm::DistribuisciTavoliOK() {
    guard(QStringLiteral("DistribuisciTavoliOK"), [&] {
        std::vector<int> tables;
        std::vector<TableSize> sizes;
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NumTavolo FROM TabellaTavoli WHERE Sala = ? ORDER BY NumTavolo"),
                                    {Label1->text()});
        while (q.next()) {
            const int n = q.value(0).toInt();
            // Sizes are taken from the buttons and not from the database, so a size changed on the
            // screen counts. tables and sizes are filled side by side and share their index.
            const TwipsRect r = twipsGeometry(Command1.at(n));
            tables.push_back(n);
            sizes.push_back({r.width, r.height});
        }
        // The reading is ended before the updates below write to the same table.
        q.finish();
        const auto places = distributedPlaces(sizes);
        // There can be fewer places than tables when the plan is full. The tables left over keep
        // their place and the user is told at the end.
        for (size_t k = 0; k < places.size(); ++k) {
            const auto [x, y] = places[k];
            setTwipsLeft(Command1.at(tables[k]), x);
            setTwipsTop(Command1.at(tables[k]), y - topShift());
            dbZorid.exec(QStringLiteral("UPDATE TabellaTavoli SET Top = ?, Left = ? WHERE Sala = ? AND NumTavolo = ?"),
                         {y, x, Label1->text(), tables[k]});
        }
        if (places.size() < tables.size()) NewMsgBox(QStringLiteral("Impossibile aggiungere altri tavoli per la sala"), 0);
    });
}

// ---- Furniture ---------------------------------------------------------------------------------

void TablePlanForm::cmdNewElemento_Click() {
    guard(QStringLiteral("cmdNewElemento_Click"), [] { form<frmElementiArredo>().Show(vbModal); });
}

void TablePlanForm::cmdEliminaElementoArredo_Click() {
    const QString proc = QStringLiteral("cmdEliminaElementoArredo");
    TablePlanSession& tp = tablePlan();
    if (tp.ElementoArredoSelezionato == 0) {
        showFlashNotice(QStringLiteral("Premere sull'elemento da eliminare e riprovare"));
        return;
    }
    // The number is copied because the selection is reset in both outcomes while the steps still
    // need it.
    const int selected = tp.ElementoArredoSelezionato;
    if (NewMsgBox(QStringLiteral("Sicuro di proseguire con l'eliminazione dell'elemento selezionato?"), 292,
                  station().programTitle) == QLatin1String("7")) {
        guard(proc, [&] { pctElementi.at(selected)->setFrameStyle(QFrame::NoFrame); });
        tp.ElementoArredoSelezionato = 0;
        showFlashNotice(QStringLiteral("Operazione Annullata"));
        return;
    }
    // Image and row are removed in separate steps, so a failure with one does not keep the other
    // from being tried.
    guard(proc, [&] { pctElementi.unload(selected); });
    guard(proc, [&] {
        dbZorid.exec(QStringLiteral("DELETE FROM ElementiArredo WHERE Sala = ? AND NumElemento = ?"), {Label1->text(), selected});
    });
    tp.ElementoArredoSelezionato = 0;
}

void TablePlanForm::CmdEliminaElArredo_Click() {
    if (NewMsgBox(QStringLiteral("Vuoi eliminare tutti gli elementi di arredo?"), 292, station().programTitle) ==
        QLatin1String("7"))
        return;
    const bool deleted = guard(QStringLiteral("CmdEliminaElArredo_Click"), [&] {
        dbZorid.exec(QStringLiteral("DELETE FROM ElementiArredo WHERE Sala = ?"), {Label1->text()});
    });
    if (!deleted) {
        NewMsgBox(QStringLiteral("Impossibile eliminare gli elementi di arredo"), 0);
        return;
    }
    showFlashNotice(QStringLiteral("Operazione eseguita"));
    // The pieces are still on this window after the delete; a new window reads the room without
    // them. Nothing may follow this call here, as the window is unloaded in it.
    reloadModally({});
}

void TablePlanForm::reloadModally(std::function<void()> after) {
    // Copied to the stack, since the member belongs to the window about to go.
    const bool layout = layout1024_;
    // Unloaded, this window is deleted once control returns to the event loop: nothing of it is
    // touched after the next line.
    Unload();
    TablePlanForm& fresh = layout ? static_cast<TablePlanForm&>(form<frmnewstanza>())
                                  : static_cast<TablePlanForm&>(form<frmNewStanza800x600>());
    fresh.Show(vbModal);
    // Runs after the new window has been closed, as the modal Show returns then. The function was
    // passed by value and does not depend on the old window, and what it captures must not either.
    if (after) after();
}

// ---- Adding and deleting tables ----------------------------------------------------------------

namespace {

// The data-entry pad asking for one typed value; its text after it closes (empty after a cancel).
QString askTyped(const QString& prompt, const QString& mode, const QString& text = QString(), bool* cancelled = nullptr) {
    frmInserimentoDati& pad = form<frmInserimentoDati>();
    pad.lblDatoPerCosa->setText(prompt);
    pad.txtDato->setText(text);
    pad.Tag = mode;
    pad.cbCentro->setProperty("Tag", QString());
    // Cleared before showing, or an "Annulla" left from an earlier use would be read as a cancel
    // of this one.
    setControlTag(pad.cbCentro, QString());
    pad.Show(vbModal);
    if (cancelled) *cancelled = controlTag(pad.cbCentro) == QLatin1String("Annulla");
    // The pad stays loaded so that its text can be read; the caller has to call unloadPad when it
    // is done with it.
    return pad.txtDato->text();
}

void unloadPad() {
    // Looks in the registry, so calling it without a pad loaded does nothing.
    if (Form* pad = formregistry::find(QStringLiteral("frmInserimentoDati"))) pad->Unload();
}

// A new table's button font: the station's [FontTavoli] as it reads now ("Vero" exactly turns
// bold and italic on), or 6.5 bold Verdana on a station without its StFisc.ini.
QFont newTableFont() {
    const QString file = settings::filePath(settings::File::StationStFisc);
    QFont font(QStringLiteral("Verdana"));
    if (!QFileInfo(platform::localPath(file)).isFile()) {
        font.setPointSizeF(6.5);
        font.setBold(true);
        return font;
    }
    font.setFamily(LeggiIni(file, QStringLiteral("FontTavoli"), QStringLiteral("Font"), QStringLiteral("?")));
    const double size = leadingNumber(LeggiIni(file, QStringLiteral("FontTavoli"), QStringLiteral("Grandezza"), QStringLiteral("?")));
    // A point size of zero or less is not valid for QFont, so the font keeps its own size in that
    // case.
    if (size > 0) font.setPointSizeF(size);
    font.setBold(LeggiIni(file, QStringLiteral("FontTavoli"), QStringLiteral("Grassetto"), QStringLiteral("?")) == QLatin1String("Vero"));
    font.setItalic(LeggiIni(file, QStringLiteral("FontTavoli"), QStringLiteral("Corsivo"), QStringLiteral("?")) == QLatin1String("Vero"));
    return font;
}

}  // namespace

void TablePlanForm::cmdAggiungiTavolo_Click() {
    // The cursor starts left of the window, and the advance in addTable takes it to the first
    // place. addTable writes it back, so several tables made in one go follow one another.
    LeftNuovoTavolo = -1000;
    TopNuovoTavolo = 3000;
    AggiungiTavolo();
}

// Creates, captions and stores one new table at the next place of the cursor.
void TablePlanForm::addTable(const QString& identifier, bool askTop) {
    NewTableCursor cursor{LeftNuovoTavolo, TopNuovoTavolo};
    // Advanced before the row is asked for: an answer replaces the cursor's top, an empty one
    // keeps it. The result is stored either way and is where the next table starts.
    cursor.advance(layout1024_);
    if (askTop) {
        const QString top = ControllaCoordinateTavolo();
        if (!top.isEmpty()) cursor.top = leadingNumber(top);
    }
    LeftNuovoTavolo = cursor.left;
    TopNuovoTavolo = cursor.top;
    const QString caption = newTableCaption(identifier, stationSettings().VediCoperti);
    // The row is stored before the button is made, because the button's number comes from the
    // insert. If the insert fails no button appears.
    const int n = insertTable(Label1->text(), caption, cursor);
    NumeroNuovoTavolo = QString::number(n);
    // The window may already have a button with this number, which is then used again.
    QPushButton* b = Command1.exists(n) ? Command1.at(n) : Command1.load(n);
    b->setText(caption);
    b->setFont(newTableFont());
    setBackColor(b, static_cast<WinColor>(stationSettings().ColoreLibero));
    b->show();
    // A control made now stands on top of its window: the open panels stay above the new table,
    // their keys in reach over it.
    for (QGroupBox* panel : {frOpzioni, frRidimensiona})
        if (panel->isVisible()) panel->raise();
}

void TablePlanForm::AggiungiTavolo() {
    const QString proc = QStringLiteral("AggiungiTavolo");
    const QString answer = NewMsgBox(QStringLiteral("Creare più tavoli contemporaneamente ?"), 3);
    // "6" asks for several tables and "2" gives up; the remaining answer, no, goes on with a
    // single one.
    if (answer == QLatin1String("6")) return CreaMultiTavoli();
    if (answer == QLatin1String("2")) return;
    // Asks again as long as the identifier is in use in this room. The pad is unloaded on each way
    // out and stays loaded for a new try.
    for (;;) {
        const QString identifier = askTyped(Traduci(QStringLiteral("Inserire Identificativo del Tavolo")), QStringLiteral("TUTTO"));
        if (identifier.isEmpty() || identifier == QLatin1String(" ")) return unloadPad();
        bool taken = false;
        if (!guard(proc, [&] { taken = tableIdentifierTaken(Label1->text(), identifier); })) return unloadPad();
        if (taken) {
            NewMsgBox(QStringLiteral("Identificativo del Tavolo già presente"), 0);
            continue;
        }
        unloadPad();
        guard(proc, [&] { addTable(identifier, true); });
        return;
    }
}

void TablePlanForm::CreaMultiTavoli() {
    const QString proc = QStringLiteral(" CreaMultiTavoli");
    QString list;
    for (;;) {
        list = askTyped(Traduci(QStringLiteral("Inserire Identificativo dei Tavoli (Usare la virgola come separatore)")),
                        QStringLiteral("TUTTONUMVIRG"));
        if (list.trimmed().isEmpty()) return unloadPad();
        // A comma is required even for one table: "12," is accepted and makes one, since the empty
        // piece after the comma is skipped below.
        if (list.contains(QLatin1Char(','))) break;
        NewMsgBox(QStringLiteral("Identificativi dei tavoli inserita in modo errato - utilizzare la virgola come separatore"), 64,
                  QStringLiteral("Controllo Inserimento"));
    }
    unloadPad();
    const QStringList pieces = list.split(QLatin1Char(','));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // Blanks around a piece are dropped and an empty piece (a trailing comma) makes no table.
        const QString identifier = pieces[i].trimmed();
        if (identifier.isEmpty()) continue;
        // Starts as true, so a piece whose check fails makes no table while the rest of the list
        // goes on.
        bool taken = true;
        guard(proc, [&] { taken = tableIdentifierTaken(Label1->text(), identifier); });
        if (taken) continue;
        // Only the list's first piece goes below the room's lowest table; when that one is
        // taken the list starts from the cursor's own row.
        guard(proc, [&] { addTable(identifier, i == 0); });
    }
    showFlashNotice(QStringLiteral("I Tavoli sono stati posizionati. Utilizza 'Sposta Tavoli' per posizionarli."));
    paintNow();
}

void TablePlanForm::cmdEliminaTavoli_Click() { EliminaTavolo(); }

void TablePlanForm::EliminaTavolo() {
    const QString proc = QStringLiteral("EliminaTavolo");
    const QString room = Label1->text();
    QStringList labels;
    // The labels are read first; if that fails nothing is asked and the window stays as it is.
    if (!guard(proc, [&] {
            QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Label FROM TabellaTavoli WHERE Sala = ? ORDER BY Label"), {room});
            while (q.next()) labels << q.value(0).toString();
        }))
        return;
    frmInserimentoDati& pad = form<frmInserimentoDati>();
    pad.cbCentro->clear();
    if (labels.isEmpty()) {
        showFlashNotice(QStringLiteral("NESSUN TAVOLO DA ELIMINARE."));
        unloadPad();
        return;
    }
    QFont f = pad.cbCentro->font();
    f.setPointSizeF(20);
    pad.cbCentro->setFont(f);
    const QString all = Traduci(QStringLiteral("TUTTI"));
    pad.cbCentro->addItem(all);
    pad.cbCentro->addItems(labels);
    // With nothing selected the box is empty, so a pad closed without a choice gives an empty text
    // and ends below without deleting.
    pad.cbCentro->setCurrentIndex(-1);
    pad.cbCentro->show();
    pad.lblDatoPerCosa->setText(Traduci(QStringLiteral("Seleziona il Tavolo da Eliminare")));
    setControlTag(pad.cbCentro, QString());
    pad.Show(vbModal);
    const QString chosen = pad.cbCentro->currentText();
    if (controlTag(pad.cbCentro) == QLatin1String("Annulla") || chosen.isEmpty()) return unloadPad();
    const auto refused = [](int, TableRefusal r) { NewMsgBox(tableRefusalText(r), 0, QStringLiteral("Verifica")); };
    if (chosen.toUpper() == all.toUpper()) {
        guard(QStringLiteral("ProseguiEliminazioneTavolo"), [&] {
            std::vector<int> numbers;
            QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NumTavolo FROM TabellaTavoli WHERE Sala = ?"), {room});
            while (q.next()) numbers.push_back(q.value(0).toInt());
            // The numbers are collected and the reading ended before deleteTables works on the
            // same table.
            q.finish();
            deleteTables(room, numbers, refused);
        });
        unloadPad();
    } else {
        QVariant number;
        guard(proc, [&] {
            // The box gives a label and the deletion needs a number. Of two tables with the same
            // label in this room the first stored is taken.
            number = dbZorid.scalar(QStringLiteral("SELECT NumTavolo FROM TabellaTavoli WHERE Sala = ? AND Label = ? ORDER BY rowid"),
                                    {room, chosen});
        });
        if (number.isValid() && !number.isNull()) {
            CmdIndietro->show();
            if (NewMsgBox(QStringLiteral("Sicuri di eliminare il tavolo?"), 20, QStringLiteral("Attenzione!")) == QLatin1String("6"))
                guard(QStringLiteral("ProseguiEliminazioneTavolo"), [&] { deleteTables(room, {number.toInt()}, refused); });
        }
        unloadPad();
    }
    RiposizionaSuSala(room);
    mainWindow().Pausa(4000);
    // The lambda captures nothing because it runs after this window has been unloaded.
    reloadModally([] { showFlashNotice(QStringLiteral("Operazione eseguita")); });
}

// ---- Rooms and the options panel ---------------------------------------------------------------

void TablePlanForm::SSModeli_Click() {
    const QString proc = QStringLiteral("SSModEli_Click");
    if (!frOpzioni->isVisible()) {
        guard(proc, [&] {
            frOpzioni->show();
            frOpzioni->raise();
            SSModeli->setText(Traduci(QStringLiteral("ATTENZIONE! Opzioni ATTIVE")));
            mainWindow().DisegnaTasto(SSModeli, 4, QStringLiteral("VerdeSfondo"), 1, this, 0);
        });
    } else {
        // The closing goes through the panel's own way out, so either key ends the editing modes
        // and enables the layout keys in the same manner.
        CmdIndietro_Click();
        guard(proc, [&] {
            SSModeli->setText(Traduci(QStringLiteral("Opzioni")));
            mainWindow().DisegnaTasto(SSModeli, 4, QStringLiteral("Marrone"), 1, this, 0);
        });
    }
    // Cleared on opening as well as on closing, so the panel does not start with a resizing mode
    // left on.
    tablePlan().RidimensionaTavoloAttivo = false;
}

void TablePlanForm::CmdIndietro_Click() {
    guard(QStringLiteral("cmdIndietro_Click"), [&] {
        // An open resize panel is closed through its own handler, which ends that mode and sets
        // the keys.
        if (frRidimensiona->isVisible()) {
            cmdConfermaDimensione_Click();
        } else {
            setLayoutButtons({SSNuovasala, cmdEliminaSala, cmdAggiungiTavolo, cmdEliminaTavoli, cmdSpostaTavoli,
                              cmdPiantaDefault, cmdSalvaDefault, cmdRidimensionaTav},
                             true);
            cmdConfermaPosizioni->setEnabled(false);
            SSModeli->setText(Traduci(QStringLiteral("Opzioni")));
            mainWindow().DisegnaTasto(SSModeli, 4, QStringLiteral("Marrone"), 1, this, 0);
        }
        TablePlanSession& tp = tablePlan();
        // The modes end without storing anything: places not confirmed stay on the screen until
        // the room is drawn again from the database.
        tp.SpostaTavoliAttivo = false;
        tp.RilascioTavoliAttivo = false;
        frOpzioni->hide();
        SSModeli->setText(Traduci(QStringLiteral("Opzioni")));
    });
}

void TablePlanForm::SSNuovasala_Click() {
    const QString proc = QStringLiteral("SSNuovaSala_Click");
    // Paging knows no room past the thirtieth.
    const auto full = [] {
        NewMsgBox(translatePiece(QStringLiteral("Raggiunto il numero massimo di %1 sale - Impossibile continuare"))
                      .arg(kMaxRooms),
                  64, QStringLiteral("ATTENZIONE!!!!!!!!"));
    };
    bool noRoom = false;
    // Looked at before a name is asked for, so that nobody types one for nothing. createRoom
    // answers 0 for the same case, which is met again further down.
    if (!guard(proc, [&] { noRoom = roomsFull(); })) return;
    if (noRoom) return full();
    QString name;
    for (;;) {
        name = askTyped(Traduci(QStringLiteral("Nome della Sala")), QStringLiteral("TUTTO"));
        unloadPad();
        if (name.isEmpty()) return;
        RoomNameRefusal refusal = RoomNameRefusal::None;
        if (!guard(proc, [&] { refusal = roomNameRefusal(name); })) return;
        // A refused name is explained and asked for again; an empty one ends the command without a
        // message.
        if (refusal == RoomNameRefusal::None) break;
        if (refusal == RoomNameRefusal::Placeholder) NewMsgBox(QStringLiteral("Dare un nome alla Sala"), 16, QStringLiteral("Controllo"));
        else if (refusal == RoomNameRefusal::TooLong)
            NewMsgBox(QStringLiteral("Lo spazio per l'inserimento dei caratteri è esaurito"), 64, QStringLiteral("ATTENZIONE!!!!!!!!"));
        else
            NewMsgBox(QStringLiteral("Sala già presente, cambiare nome"), 16, QStringLiteral("Controllo"));
    }
    // Paging is blocked while the plan is empty and the room is being made. Success and failure
    // both enable it again.
    frScorriSale->setEnabled(false);
    ScaricaITavoli();
    const TwipsRect size = twipsGeometry(this);
    int code = 0;
    const bool written = guard(proc, [&] { code = createRoom(name, size.width, size.height); });
    // Two cases share this way back: written is false when the creation failed, code is 0 when no
    // room could be added. The message about the limit is shown in the second case alone.
    if (!written || code == 0) {
        // Nothing added: the room shown comes back.
        frScorriSale->setEnabled(true);
        RiposizionaSuSala(restaurantState().StanzaCorrente);
        if (written) full();
        return;
    }
    showFlashNotice(QStringLiteral("LA NUOVA SALA E' STATA CREATA CORRETTAMENTE"));
    frScorriSale->setEnabled(true);
    // Layout and name are copied now, because the code after Unload may not read them from this
    // window.
    const bool layout = layout1024_;
    const QString plan = this->name();
    // The window goes and comes back with the new room; nothing of this one is used from here.
    Unload();
    mainWindow().Pausa(1000);
    // The list of rooms is read again before the plan is drawn, since paging goes by that list and
    // the new room has to be in it.
    runStep(plan, proc, [] { LeggiUltimaStanza(); });
    CaricaSale(QString());
    RiposizionaSuSala(storedRoomName(name));
    TablePlanForm& fresh = layout ? static_cast<TablePlanForm&>(form<frmnewstanza>())
                                  : static_cast<TablePlanForm&>(form<frmNewStanza800x600>());
    fresh.Show(vbModal);
    // The modal Show has returned by now, so the window is asked for again and its options panel
    // opened if it is still loaded.
    if (TablePlanForm* again = loadedTablePlanForm()) again->frOpzioni->setVisible(true);
}

void TablePlanForm::Label1_DblClick() {
    const QString proc = QStringLiteral("Label1_Click");
    const QString current = Label1->text();
    bool cancelled = false;
    const QString name = askTyped(translatePiece(QStringLiteral("Cambia il nome della Sala   Attuale:")) + current, QStringLiteral("TUTTO"), current,
                                  &cancelled);
    unloadPad();
    // The pad opens with the present name in it, so its text cannot tell a cancel from an
    // unchanged name; the flag does.
    if (cancelled) return;
    if (name.isEmpty()) return showFlashNotice(QStringLiteral("Nessun nome inserito - Impossibile continuare"));
    RoomRefusal refusal = RoomRefusal::None;
    // The label is changed after renameRoom has accepted the name, so a refusal or a failure
    // leaves the old name on the plan.
    if (!guard(proc, [&] { refusal = renameRoom(current, name); })) return;
    if (refusal == RoomRefusal::OpenOrders)
        return showFlashNotice(QStringLiteral("Comande in corso per i tavoli della sala - Impossibile continuare"));
    if (refusal == RoomRefusal::NameTaken) return showFlashNotice(QStringLiteral("Nome Sala già esistente - Utilizzarne un altro"));
    Label1->setText(name);
}

void TablePlanForm::cmdEliminaSala_Click() {
    const QString proc = QStringLiteral("cmdEliminaSala_Click");
    const QString room = Label1->text();
    if (NewMsgBox(QStringLiteral("Eliminare la sala selezionata con tutti i dati relativi (Tavoli, Prenotazioni) ?"), 260) !=
        QLatin1String("6"))
        return;
    RoomRefusal refusal = RoomRefusal::None;
    // On a failure or a refusal for open orders the room stays shown. The steps further down count
    // on the list of rooms having lost it.
    if (!guard(proc, [&] { refusal = deleteRoom(room); })) return;
    if (refusal == RoomRefusal::OpenOrders) {
        NewMsgBox(QStringLiteral("Vi sono delle comande in corso per i tavoli della sala selezionata.  IMPOSSIBILE ELIMINARE."), 64,
                  QStringLiteral("Eliminazione Sala"));
        return;
    }
    showFlashNotice(QStringLiteral("Eliminazione eseguita!"));
    guard(proc, [] { LeggiUltimaStanza(); });
    CaricaSale(QString());
    // One step on and one back run both paging handlers, which set the two keys to match the
    // shorter list and draw the room they arrive at.
    CmdSalaAvanti_Click();
    CmdSalaIndietro_Click();
    frOpzioni->show();
    frOpzioni->raise();
}

// ---- Moving an order ---------------------------------------------------------------------------

void TablePlanForm::cmdSpostaOrdine_Click() {
    guard(QStringLiteral("cmdSpostaOrdine_Click()"), [&] {
        CmbSalaA->clear();
        CmbSalaB->clear();
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Sala FROM TabellaSale ORDER BY Sala"));
        while (q.next()) {
            const QString room = q.value(0).isNull() ? QString() : q.value(0).toString();
            CmbSalaA->addItem(room);
            CmbSalaB->addItem(room);
        }
        q.finish();
        // The room names are put in first, because the two list routines read the room from these
        // boxes.
        CmbSalaA->setEditText(Label1->text());
        CmbSalaB->setEditText(Label1->text());
        CaricaTavoliDaSpostare();
        CaricaTavoliDaOccupare();
        FrSpostaOrdine->show();
        FrSpostaOrdine->raise();
    });
}

void TablePlanForm::fillTables(QComboBox* room, QComboBox* tables, bool withOpenOrder) {
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT label, CodTavolo FROM TabellaTavoli WHERE Sala = ? ORDER BY rowid"),
                                {room->currentText()});
    tables->clear();
    while (q.next()) {
        // withOpenOrder keeps the list to tables that have an order row, for the table to move
        // from. The list to move to takes the room's tables as they are, free or occupied.
        if (withOpenOrder &&
            !dbZorid.scalar(QStringLiteral("SELECT 1 FROM TabellaTavoloCamerieri WHERE CodTavolo = ?"), {q.value(1)}).isValid())
            continue;
        tables->addItem(q.value(0).toString());
    }
    // A blank entry closes the list, and the box starts with nothing chosen, so a table is not
    // moved by a confirmation given without a choice.
    tables->addItem(QString());
    tables->setCurrentIndex(-1);
    tables->setEditText(QString());
}

void TablePlanForm::CaricaTavoliDaSpostare() { fillTables(CmbSalaA, CmbTavA, true); }
void TablePlanForm::CaricaTavoliDaOccupare() { fillTables(CmbSalaB, CmbTavB, false); }

void TablePlanForm::CmbSalaA_Click() {
    guard(QStringLiteral("CmbSalaA_Click"), [&] { CaricaTavoliDaSpostare(); });
}

void TablePlanForm::CmbSalaB_Click() {
    guard(QStringLiteral("CmbSalaB_Click"), [&] { CaricaTavoliDaOccupare(); });
}

void TablePlanForm::Command2_Click() {
    SpostaOrdine();
    // The panel goes away whatever SpostaOrdine decided, a refusal included; its message has been
    // shown by then.
    FrSpostaOrdine->hide();
}

void TablePlanForm::cmdAnnulla_Click() { FrSpostaOrdine->hide(); }

void TablePlanForm::SpostaOrdine() {
    const QString proc = QStringLiteral("cmdSpostaOrdine_Click()");
    // The boxes hold labels while orders are kept by table code, so a label is turned into its
    // code within its room first. An answer that is not valid means there is no such table.
    const auto tableCode = [](const QString& room, const QString& label) {
        return dbZorid.scalar(QStringLiteral("SELECT CodTavolo FROM TabellaTavoli WHERE label = ? AND Sala = ? ORDER BY rowid"),
                              {label, room});
    };
    const auto openOrder = [](const QString& room, const QVariant& code) {
        return dbZorid.scalar(
            QStringLiteral("SELECT NumOrdine FROM TabellaTavoloCamerieri WHERE CodTavolo = ? AND Sala = ? ORDER BY rowid"),
            {code, room});
    };
    PlanTable from{CmbSalaA->currentText(), CmbTavA->currentText(), {}};
    PlanTable to{CmbSalaB->currentText(), CmbTavB->currentText(), {}};
    QVariant fromOrder, toOrder;
    bool found = false;
    // A failed query ends the move without the message below, which is meant for a table or an
    // order that was looked for and not found.
    if (!guard(proc, [&] {
            const QVariant code = tableCode(from.room, from.label);
            if (!code.isValid()) return;
            from.code = code.toString();
            fromOrder = openOrder(from.room, code);
            // For the table to move from, found asks for both a table and an order on it. For the
            // other table it asks for the table alone, and an invalid toOrder then means that it
            // is free.
            found = fromOrder.isValid();
        }))
        return;
    if (!found) {
        NewMsgBox(QStringLiteral("Nessun Ordine in corso - Impossibile continuare"), 64, QStringLiteral("Ordalis"));
        return;
    }
    found = false;
    guard(proc, [&] {
        const QVariant code = tableCode(to.room, to.label);
        if (!code.isValid()) return;
        to.code = code.toString();
        toOrder = openOrder(to.room, code);
        found = true;
    });
    if (!found) {
        NewMsgBox(QStringLiteral("Nome Sala digitato inesistente - Riprovare"), 64);
        return;
    }
    // An order moved onto its own table would be joined to itself and lost.
    if (from.code == to.code && from.room.compare(to.room, Qt::CaseInsensitive) == 0) {
        NewMsgBox(QStringLiteral("Il tavolo da occupare è quello da spostare - Impossibile continuare"), 64);
        return;
    }
    const qint32 source = fromOrder.toInt();
    bool done = false;
    // A free table takes the order over through moveOrder. On an occupied one the user is asked,
    // and joinOrders gets both order numbers. Either service may be unset, and then nothing is
    // changed.
    if (!toOrder.isValid()) {
        if (!tablePlanServices().moveOrder) return;
        done = tablePlanServices().moveOrder(from, to, source);
    } else {
        if (NewMsgBox(QStringLiteral("Il tavolo da occupare ha una comanda in  corso. Unire le comande?"), 68,
                      QStringLiteral("Controllo Sposta Ordine")) != QLatin1String("6"))
            return;
        if (!tablePlanServices().joinOrders) return;
        done = tablePlanServices().joinOrders(from, to, source, toOrder.toInt());
    }
    // The handhelds are told after the move has succeeded: first that the new table is taken, then
    // that the old one is closed. The steps are separate so that a failure in the first does not
    // hold back the second.
    if (done && restaurantSettings().palmari) {
        guard(proc, [&] { tablePlanServices().NotificaTavoloOccupato(to.room, to.code, QStringLiteral("PC")); });
        guard(proc, [&] { tablePlanServices().ChiudiTavoloPalmari(from.code); });
    }
    // The plan shows both tables as they now are at once, not at its next reload.
    if (done) guard(proc, [&] { CmdSetRefresh_Click(); });
}

// ---- Webcam, taskbar, entry tickets ------------------------------------------------------------

void TablePlanForm::SSTabMultimediale_Click(int previousTab) {
    const QString proc = QStringLiteral("SSTabMultimediale_Click()");
    // The page left is dealt with before the page entered, and index 1 is the camera page in both
    // tests.
    if (previousTab == 1) guard(proc, [&] { CmdChiudiVideoZorid(); });
    if (SSTabMultimediale->currentIndex() == 1) guard(proc, [&] { cmdVideo_Click(); });
}

void TablePlanForm::cmdVideo_Click() {
    const QString proc = QStringLiteral("cmdVideo_Click()");
    guard(proc, [&] { toggleCameraPreview(PictureVideo, name(), proc); });
}

void TablePlanForm::CmdChiudiVideoZorid() {
    guard(QStringLiteral("CmdChiudiVideoZorid"), [&] { platform::videoCapture().stop(); });
    // A step of its own, so that the picture is replaced even if stopping the camera failed.
    guard(QStringLiteral("CmdChiudiVideoZorid"), [&] { showNoCameraPicture(PictureVideo); });
}

void TablePlanForm::CmdChiudiVideoristo() {
    // Stops the camera without touching the picture on its page; it is called where the plan is
    // being left for another window.
    guard(QStringLiteral("CmdChiudiVideoristo"), [&] { platform::videoCapture().stop(); });
}

void TablePlanForm::HideTaskbar() {
    // The handle is kept because UnhideTaskbar shows the taskbar through it and does not look it
    // up again.
    taskbarHandle_ = platform::taskbar().find();
    platform::taskbar().setVisible(taskbarHandle_, false);
}

void TablePlanForm::UnhideTaskbar() { platform::taskbar().setVisible(taskbarHandle_, true); }

void TablePlanForm::ToggleTaskBar() { platform::taskbar().find(); }

void TablePlanForm::cmdIngressoClienti_Click() {
    // Off during the issue, so a double touch does not give two tickets. It is enabled after the
    // guarded step, also when that step failed.
    cmdIngressoClienti->setEnabled(false);
    guard(QStringLiteral("cmdIngressoClienti_Click"), [&] {
        if (tablePlanServices().issueEntryTicket) tablePlanServices().issueEntryTicket(name());
    });
    cmdIngressoClienti->setEnabled(true);
}

// ---- Command bar -------------------------------------------------------------------------------

void TablePlanForm::CmdPreventivi_Click() {
    if (refusedOnLightStation()) return;
    Form* composer = formByName(QStringLiteral("FrmCreaMenu"));
    // FrmCreaMenu may stand in the registry as a placeholder; its controls are then not there to
    // be set, and the user gets the notice instead.
    if (!composer || isPlaceholderName(QStringLiteral("FrmCreaMenu"))) {
        tellFeatureToCome(QStringLiteral("FrmCreaMenu"), Traduci(QStringLiteral("Preventivi")));
        return;
    }
    composer->setCaption(Traduci(QStringLiteral("Preventivi")));
    // The menu composer is turned into the quote window by texts set on its controls, found by
    // name. A control that is not found is passed over.
    if (QWidget* w = composer->control(QStringLiteral("TxtFormChiamante"))) setControlText(w, QStringLiteral("Preventivo"));
    if (QWidget* w = composer->control(QStringLiteral("FrInputName"))) {
        if (auto* box = qobject_cast<QGroupBox*>(w)) box->setTitle(Traduci(QStringLiteral("Inserisci nome Preventivo")));
    }
    if (QWidget* w = composer->control(QStringLiteral("LblNomePreventivo"), 4)) setControlText(w, Traduci(QStringLiteral("Nome Preventivo")));
    // Called by name because the class is not known here, so CaricaMenu has to be a slot or an
    // invokable method. It comes after the texts above, which include the name of the caller, and
    // before the window is shown.
    QMetaObject::invokeMethod(composer, "CaricaMenu");
    composer->Show(vbModal);
}

void TablePlanForm::CmdRipristino_Click() {
    guard(QStringLiteral("cmdRipristino_Click"), [] {
        showWindowOrFeatureToCome(QStringLiteral("frmSelezionaRipristino"), Traduci(QStringLiteral("Ristampa")), vbModal);
    });
}

void TablePlanForm::CmdCorrispettivi_Click() {
    if (refusedOnLightStation()) return;
    // Each plan window logs this command under its own label.
    guard(layout1024_ ? QStringLiteral("Lista prenotaz./ Lancio Punto cassa") : QStringLiteral("CmdCorrispettivi_Click"), [] {
        // The password is asked before the window is looked for; a refused one ends the command
        // here.
        if (CheckPwModulo(QStringLiteral("Corrispettivi")))
            showWindowOrFeatureToCome(QStringLiteral("RiepilogoSpese"), Traduci(QStringLiteral("Corrispettivi")), vbModal);
    });
}

void TablePlanForm::CmdPrenota_Click() {
    if (refusedOnLightStation()) return;
    guard(QStringLiteral("CmdPrenota_Click"), [] {
        showWindowOrFeatureToCome(QStringLiteral("Prenotazioni"), Traduci(QStringLiteral("Prenotazioni")), vbModal);
    });
}

void TablePlanForm::cmdTakeAway_Click() {
    if (refusedOnLightStation()) return;
    guard(QStringLiteral("cmdTakeAway_Click()"), [&] {
        showWindowOrFeatureToCome(QStringLiteral("frmTakeAway"), Traduci(QStringLiteral("Asporto")), vbModal);
        // The plan is brought back to the front once the modal window has closed.
        activateWindow();
    });
}

void TablePlanForm::CmdInvioMessaggio_Click() {
    guard(QStringLiteral("cmdinviomsg_Click"), [] {
        showWindowOrFeatureToCome(QStringLiteral("frmInviaMessaggii"), Traduci(QStringLiteral("Messaggi")), vbModal);
    });
}

void TablePlanForm::CmdRichiesteConto_Click() {
    guard(QStringLiteral("CmdRichiesteConto_Click"), [&] {
        // Hidden as soon as the requests are opened, since the notice itself is one of the ways to
        // this command.
        frNuovaRichiestaConto->hide();
        showWindowOrFeatureToCome(QStringLiteral("frmRichiesteConto"), Traduci(QStringLiteral("Richieste Conto")), vbModal);
    });
}

void TablePlanForm::cmdCassetto_Click() {
    guard(QStringLiteral("cmdCassetto_Click"), [] { tablePlanServices().ApriCassetto(); });
    showFlashNotice(QStringLiteral("Inviato comando apertura cassetto portasoldi."));
}

void TablePlanForm::ImgHelp_Click(int which) {
    // The number tells the two help keys apart: 0 from the key on the window, 1 from the one in
    // the move-order frame.
    guard(QStringLiteral("ImgHelp_Click"), [&] { ApriManualeForm(this, static_cast<qint16>(which)); });
}
