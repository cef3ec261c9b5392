#include "restaurant/tableplan/tableplanform.h"

#include "core/base/featuretocome.h"
#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/passwords.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/forms/formregistry.h"
#include "core/forms/formtranslation.h"
#include "core/forms/listview.h"
#include "core/forms/loadingpanel.h"
#include "core/forms/mainservices.h"
#include "core/forms/placeholder.h"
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
#include "restaurant/tableplan/roompanel.h"
#include "restaurant/tableplan/tablenames.h"
#include "restaurant/tableplan/tableplan.h"
#include "restaurant/tableplan/tableplanroles.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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
    registerFormFactory(QStringLiteral("frmnewstanza"), [] { return new frmnewstanza(); });
    registerFormFactory(QStringLiteral("frmNewStanza800x600"), [] { return new frmNewStanza800x600(); });
    registerPlaceholderForm(QStringLiteral("frmInserimentoCodiceCliente"));
    return true;
}();

// The command bar's keys whose features are still to come.
// The command-bar keys whose features are still to come (runBarCommand tells so when touched).
const char* const kKeysToCome[] = {"CmdPreventivi", "CmdRipristino", "SSModeli", "cmdSpostaOrdine", "CmdPrenota",
                                   "cmdTakeAway", "CmdInvioMessaggio", "CmdRichiesteConto", "cmdCassetto"};
const bool keysDeclared = [] {
    for (const char* key : kKeysToCome) declareFeatureToCome(QString::fromLatin1(key));
    return true;
}();

template <class W>
W* make(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* w = new W(parent);
    w->setObjectName(name);
    setTwipsGeometry(w, left, top, width, height);
    return w;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
    auto* b = make<QPushButton>(parent, name, left, top, 1400, 600);
    b->setText(caption);
    return b;
}

bool isNumber(const QString& text, int* value = nullptr) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (value) *value = n;
    return ok;
}

void processEvents() { QCoreApplication::processEvents(); }

}  // namespace

TablePlanForm& tablePlanForm() {
    if (station().layout1024) return form<frmnewstanza>();
    return form<frmNewStanza800x600>();
}

TablePlanForm* loadedTablePlanForm() {
    const QString name = station().layout1024 ? QStringLiteral("frmnewstanza") : QStringLiteral("frmNewStanza800x600");
    auto* f = qobject_cast<TablePlanForm*>(formregistry::find(name));
    return f && f->isLoaded() ? f : nullptr;
}

TablePlanForm::TablePlanForm(bool layout1024)
    : Command1(this, QStringLiteral("Command1")), pctElementi(this, QStringLiteral("pctElementi")), layout1024_(layout1024) {
    setObjectName(layout1024 ? QStringLiteral("frmnewstanza") : QStringLiteral("frmNewStanza800x600"));
    setCaption(QStringLiteral("Gestione Sale"));
    const int width = layout1024 ? 15360 : 12000, height = layout1024 ? 11520 : 9000;
    setClientTwips(this, width, height);
    createSkinArrays();
    Command1.onCreate = [this](QPushButton* b, int i) {
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    };
    Command1.place(0, make<QPushButton>(this, QStringLiteral("Command1"), 0, 0, 1200, 900))->hide();
    pctElementi.place(0, make<SkinImage>(this, QStringLiteral("pctElementi"), 240, layout1024 ? 5720 : 4920, 600, 600))->hide();
    TxtColoreTavoloAperto = make<QLineEdit>(this, QStringLiteral("TxtColoreTavoloAperto"), 0, 0, 100, 100);
    TxtCodiceTavoloAperto = make<QLineEdit>(this, QStringLiteral("TxtCodiceTavoloAperto"), 0, 0, 100, 100);
    txtCodCassetto = make<QLineEdit>(this, QStringLiteral("txtCodCassetto"), 0, 0, 100, 100);
    for (QLineEdit* e : {TxtColoreTavoloAperto, TxtCodiceTavoloAperto, txtCodCassetto}) e->hide();
    CaricamentoInCorso = make<QGroupBox>(this, QStringLiteral("CaricamentoInCorso"), width / 2 - 2000, height / 2 - 600, 4000, 1200);
    CaricamentoInCorso->setTitle(QStringLiteral("Caricamento"));
    make<QProgressBar>(CaricamentoInCorso, QStringLiteral("ProgressBar1"), 200, 400, 3600, 400);
    CaricamentoInCorso->hide();
    StatusBar1 = make<QStatusBar>(this, QStringLiteral("StatusBar1"), 0, height - 400, width, 400);
    for (int k = 1; k <= 3; ++k) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("Panel%1").arg(k));
        StatusBar1->addPermanentWidget(panel, k == 2 ? 1 : 0);
    }
    vsAltezza = make<QScrollBar>(this, QStringLiteral("vsAltezza"), 0, 0, 255, 2000);
    vsLarghezza = make<QScrollBar>(this, QStringLiteral("vsLarghezza"), 0, 0, 2000, 255);
    vsLarghezza->setOrientation(Qt::Horizontal);
    vsAltezza->hide();
    vsLarghezza->hide();
    // The room panel on the right; on 800x600 it ends above the command bar.
    const int panelLeft = width - 4200;
    frIncasso = make<QGroupBox>(this, QStringLiteral("frIncasso"), panelLeft, 600, 4000, 900);
    frIncasso->setTitle(QStringLiteral("Incasso Sala"));
    lblIncassoSala = make<QLabel>(frIncasso, QStringLiteral("lblIncassoSala"), 200, 300, 3600, 400);
    FrPiattiServizio = make<QGroupBox>(this, QStringLiteral("FrPiattiServizio"), panelLeft, 1600, 4000, 5000);
    FrPiattiServizio->setTitle(QStringLiteral("Lista Piatti in servizio"));
    ListPiatti = make<ListView>(FrPiattiServizio, QStringLiteral("ListPiatti"), 100, 300, 3800, 3900);
    for (const char* h : {"Tav.", "Qtà", "Piatto", "Cameriere", "Ora"}) ListPiatti->model().addColumn(QString::fromUtf8(h), 700);
    make<QLabel>(FrPiattiServizio, QStringLiteral("lblCop"), 100, 4300, 700, 300)->setText(QStringLiteral("Cop.:"));
    LblTotCop = make<QLabel>(FrPiattiServizio, QStringLiteral("LblTotCop"), 800, 4300, 1000, 300);
    make<QLabel>(FrPiattiServizio, QStringLiteral("lblEuro"), 1900, 4300, 700, 300)->setText(QStringLiteral("Euro:"));
    LblTotIncasso = make<QLabel>(FrPiattiServizio, QStringLiteral("LblTotIncasso"), 2600, 4300, 1300, 300);
    FrPiattiServizio->hide();
    frOpzioni = make<QGroupBox>(this, QStringLiteral("frOpzioni"), 2000, 2000, 6000, 4000);
    frOpzioni->hide();
    frPulsanteServizio = make<QGroupBox>(this, QStringLiteral("frPulsanteServizio"), panelLeft, 1600, 4000, 900);
    cmdStampaForm = button(frPulsanteServizio, QStringLiteral("cmdStampaForm"), QStringLiteral("Piatti in servizio"), 200, 200);
    setTwipsWidth(cmdStampaForm, 3600);
    SSTabMultimediale = make<QTabWidget>(this, QStringLiteral("SSTabMultimediale"), panelLeft, 2600, 4000,
                                         layout1024 ? 6900 : 4500);
    PictureFoto = new QLabel(SSTabMultimediale);
    PictureFoto->setObjectName(QStringLiteral("PictureFoto"));
    SSTabMultimediale->addTab(PictureFoto, QStringLiteral("Foto"));
    SSTabMultimediale->addTab(new QWidget(SSTabMultimediale), QStringLiteral("Web-Cam"));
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
    connect(CmdSalaIndietro, &QPushButton::clicked, this, [this] { CmdSalaIndietro_Click(); });
    connect(CmdSalaAvanti, &QPushButton::clicked, this, [this] { CmdSalaAvanti_Click(); });
    // The command bar: two rows of seven keys above the status bar, left of the room panel on
    // 1024x768 (the keys take the standard 1400 x 600 of a drawn key), across the window on 800x600.
    const int keyWidth = layout1024 ? 1400 : 1620, pitch = keyWidth + (layout1024 ? 100 : 60);
    const int secondRow = height - 400 - 60 - 600, firstRow = secondRow - 660;
    int slot = 0;
    const auto bar = [&](const QString& name, const QString& caption) {
        QPushButton* b = button(this, name, caption, 100 + (slot % 7) * pitch, slot < 7 ? firstRow : secondRow);
        setTwipsWidth(b, keyWidth);
        ++slot;
        return b;
    };
    CmdPreventivi = bar(QStringLiteral("CmdPreventivi"), QStringLiteral("Preventivi"));
    CmdRipristino = bar(QStringLiteral("CmdRipristino"), QStringLiteral("Ristampa"));
    SSModeli = bar(QStringLiteral("SSModeli"), QStringLiteral("Opzioni"));
    SSUscita = bar(QStringLiteral("SSUscita"), QStringLiteral("Menù funzioni "));
    cmdSpostaOrdine = bar(QStringLiteral("cmdSpostaOrdine"), QStringLiteral("Sposta Ordine"));
    CmdCorrispettivi = bar(QStringLiteral("CmdCorrispettivi"), QStringLiteral("Corrispettivi"));
    CmdPrenota = bar(QStringLiteral("CmdPrenota"), QStringLiteral("Prenotazioni"));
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
    for (const auto& [key, index] : commands)
        connect(key, &QPushButton::clicked, this, [this, index = index] { runBarCommand(index); });
    connect(cmdStampaForm, &QPushButton::clicked, this, [this] { cmdStampaForm_Click(); });
    CmdSetRefresh = button(this, QStringLiteral("CmdSetRefresh"), QStringLiteral("Refresh"), 5500, 60);
    CmdSetRefresh->hide();
    cmdIngressoClienti = button(this, QStringLiteral("cmdIngressoClienti"), QStringLiteral("Ingresso Clienti"), 7000, 60);
    setTwipsWidth(cmdIngressoClienti, 2000);
    cmdIngressoClienti->hide();
    connect(CmdSetRefresh, &QPushButton::clicked, this, [this] { CmdSetRefresh_Click(); });
    connect(SSUscita, &QPushButton::clicked, this, [this] { SSUscita_Click(); });
}

void TablePlanForm::Form_Load() {
    const QString proc = QStringLiteral("Form_load");
    TablePlanSession& tp = tablePlan();
    guard(proc, [&] {
        if (screenTwips() == QSize(1024 * 15, 768 * 15)) setWindowState(windowState() | Qt::WindowMaximized);
    });
    guard(proc, [&] {
        for (int k = 1; k <= 100; ++k) pctElementi.load(k);
        for (int k = 1; k <= 441; ++k) {
            ImgPulsante().load(k);
            LblPulsante().load(k);
            ImgSfondo().load(k);
        }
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
            const int mode = b.b == CmdPuntoCassa && station().isLight ? 3 : 1;
            mainWindow().DisegnaTasto(b.b, b.index, QString::fromLatin1(b.colour), mode, this, 0);
        }
    });
    guard(proc, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(this, static_cast<WinColor>(ui.Sfondo1));
        for (QWidget* f : {static_cast<QWidget*>(frOpzioni), static_cast<QWidget*>(FrPiattiServizio),
                           static_cast<QWidget*>(frPulsanteServizio), static_cast<QWidget*>(frIncasso),
                           static_cast<QWidget*>(frScorriSale)})
            setBackColor(f, static_cast<WinColor>(ui.Sfondo2));
    });
    // One button per table of any room; a failure here ends the load.
    const bool buttons = guard(proc, [&] {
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
        if (st.roomStation()) {
            for (QWidget* w : {cmdSpostaOrdine, cmdStampaForm, CmdRipristino, cmdCassetto, CmdRichiesteConto, SSModeli})
                w->setEnabled(false);
            frIncasso->hide();
            frPulsanteServizio->hide();
        } else {
            for (QWidget* w : {cmdSpostaOrdine, CmdRipristino, cmdCassetto, CmdRichiesteConto, SSModeli, cmdTakeAway})
                w->setEnabled(true);
            frIncasso->setVisible(stationSettings().IncassoSala);
        }
    });
    guard(proc, [&] {
        const QString file = settings::filePath(settings::File::StationStFisc);
        const QString key = parolaChiave(QStringLiteral("Asporto"));
        const QString value = LeggiIni(file, QStringLiteral("Postazione"), key, QStringLiteral("?"));
        if (value == QLatin1String("?")) {
            ScriviIni(file, QStringLiteral("Postazione"), key, QStringLiteral("Vero"));
            cmdTakeAway->setEnabled(true);
        } else {
            cmdTakeAway->setEnabled(value.toUpper() == QLatin1String("VERO"));
        }
    });
    AttivaForm();
    processEvents();
}

void TablePlanForm::AttivaForm() {
    const QString proc = QStringLiteral("AttivaForm");
    guard(proc, [&] {
        Form* main = formregistry::find(kMain);
        QWidget* messages = main ? main->control(QStringLiteral("TEXTMessaggi")) : nullptr;
        if (messages && controlText(messages) == QLatin1String("true"))
            StatusBar1->findChild<QLabel*>(QStringLiteral("Panel2"))
                ->setText(QString(25, QLatin1Char(' ')) + QStringLiteral("NUOVE RICHIESTE DI CONTO!!!"));
    });
    guard(proc, [&] { cmdIngressoClienti->setVisible(restaurantSettings().soloCodice != QLatin1String("Falso")); });
    tablePlan().SpostaTavoliAttivo = false;
}

void TablePlanForm::Form_QueryUnload(int&, int) { SSUscita_Click(); }

void TablePlanForm::Form_Unload(int&) { UnhideTaskbar(); }

void TablePlanForm::SSUscita_Click() {
    guard(QStringLiteral("SSUscita_Click"), [&] {
        UnhideTaskbar();
        Hide();
        if (Form* cash = formregistry::find(QStringLiteral("PrincipaleCassa"))) cash->Hide();
        if (!station().isMaster)
            if (Form* booking = formregistry::find(QStringLiteral("mdiPrincipale"))) booking->Hide();
        if (Form* main = formByName(kMain)) main->Show();
    });
}

void TablePlanForm::ClickPulsante(int index) { ChiamaFunzioneSala(static_cast<qint16>(index)); }

void TablePlanForm::ChiamaFunzioneSala(qint16 index) {
    guard(QStringLiteral("ChiamaFunzioneSala"), [&] { mainWindow().EffettoTasto(index, this, 1); });
    if (index >= 30) {
        // Element 41 is the window's background picture: no table opens from it.
        if (index != 41) Command1_Click(index - 29);
        return;
    }
    const int buttonIndex = index + 1;
    if (buttonIndex != 5 && refusedOnLightStation()) return;
    runBarCommand(buttonIndex);
}

bool TablePlanForm::refusedOnLightStation() {
    if (!station().isLight) return false;
    showFlashNotice(QStringLiteral("Modulo non utilizzabile..."));
    return true;
}

bool TablePlanForm::runBarCommand(int buttonIndex) {
    const auto toCome = [](const char* key, const char* caption) {
        tellFeatureToCome(QString::fromLatin1(key), Traduci(QString::fromUtf8(caption)));
    };
    switch (buttonIndex) {
    case 1:
        if (!refusedOnLightStation()) toCome("CmdPreventivi", "Preventivi");
        return true;
    case 3: toCome("CmdRipristino", "Ristampa"); return true;
    case 4: toCome("SSModeli", "Opzioni"); return true;
    case 5: SSUscita_Click(); return true;
    case 6: toCome("cmdSpostaOrdine", "Sposta Ordine"); return true;
    case 7:
        if (refusedOnLightStation()) return true;
        guard(QStringLiteral("Lista prenotaz./ Lancio Punto cassa"), [] {
            if (CheckPwModulo(QStringLiteral("Corrispettivi")))
                showWindowOrFeatureToCome(QStringLiteral("RiepilogoSpese"), Traduci(QStringLiteral("Corrispettivi")), vbModal);
        });
        return true;
    case 8:
        if (!refusedOnLightStation()) toCome("CmdPrenota", "Prenotazioni");
        return true;
    case 9:
        if (!refusedOnLightStation()) toCome("cmdTakeAway", "Asporto");
        return true;
    case 11: toCome("CmdInvioMessaggio", "Messaggi"); return true;
    case 12: toCome("CmdRichiesteConto", "Richieste Conto"); return true;
    case 13: toCome("cmdCassetto", "Apri Cassetto"); return true;
    case 14: CmdPuntoCassa_Click(); return true;
    case 15: cmdServizio_Click(); return true;
    case 16: CmdSetRefresh_Click(); return true;
    case 17: CmdBooking_Click(); return true;
    default: return false;
    }
}

void TablePlanForm::CmdPuntoCassa_Click() {
    guard(QStringLiteral("cmd pt cassa switch"), [&] {
        if (Form* till = formByName(QStringLiteral("PrincipaleCassa"))) till->Show();
        if (Form* main = formregistry::find(kMain)) main->Hide();
        Hide();
    });
}

void TablePlanForm::cmdServizio_Click() {
    UnhideTaskbar();
    showMinimized();
}

void TablePlanForm::CmdBooking_Click() {
    if (!station().isMaster) return;
    UnhideTaskbar();
    showWindowOrFeatureToCome(QStringLiteral("mdiPrincipale"), Traduci(QStringLiteral("Booking")), vbModeless);
}

void TablePlanForm::cmdStampaForm_Click() {
    guard(QStringLiteral("cmdstampaform()"), [&] {
        setTwipsGeometry(FrPiattiServizio, 1500, 840, 7935, 1935);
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
    rs.StanzaCorrente = room;
    Label1->setText(room);
    QString current = room;
    CaricaTavoli(current, 0);
    IncassoSala(room);
}

void TablePlanForm::CmdSalaAvanti_Click() {
    guard(QStringLiteral("CmdSalaAvanti_Click"), [&] {
        RestaurantState& rs = restaurantState();
        const bool light = station().isLight;
        if (!light) Cercacoltav(rs.StanzaCorrente, false);
        const auto listed = [&](int k) {
            return k >= 1 && k <= 30 && k < static_cast<int>(rs.ElencoStanze.size()) && rs.ElencoStanze[k] != QLatin1String("*");
        };
        if (!listed(rs.IndiceStanzaCorrente + 1)) {
            CmdSalaAvanti->setEnabled(false);
            return;
        }
        if (light && !ApriDbTablet()) return;
        CmdSalaIndietro->setEnabled(true);
        ++rs.IndiceStanzaCorrente;
        if (!listed(rs.IndiceStanzaCorrente + 1)) CmdSalaAvanti->setEnabled(false);
        showRoom(rs.ElencoStanze[rs.IndiceStanzaCorrente]);
        if (light) ChiudiDbTablet();
    });
}

void TablePlanForm::CmdSalaIndietro_Click() {
    guard(QStringLiteral("CmdSalaIndietro_Click"), [&] {
        RestaurantState& rs = restaurantState();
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
    CmdSetRefresh->setEnabled(false);
    QString room = restaurantState().StanzaCorrente;
    if (!station().isLight) {
        CaricaTavoli(room, 3);
    } else {
        showLoading(true);
        processEvents();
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
        const int v = std::min({size, 32767, bar->maximum()});
        bar->setValue(v);
        return v;
    };
    const int h = clamp(vsAltezza, r.height), w = clamp(vsLarghezza, r.width);
    // A bar gives the button its size.
    setTwipsGeometry(b, r.left, r.top, w, h);
}

void TablePlanForm::Command1_Click(int index) {
    const QString proc = QStringLiteral("Command1_Click");
    TablePlanSession& tp = tablePlan();
    const StationState& st = station();
    TablePlanServices& services = tablePlanServices();
    const auto commonEnd = [&] {
        guard(proc, [&] { Command1.at(tp.CodTavoloAperto)->setEnabled(true); });
        showLoading(false);
        tp.PresaComandaInCorso = false;
    };
    if (tp.SpostaTavoliAttivo) return commonEnd();
    if (tp.RidimensionaTavoloAttivo) {
        guard(proc, [&] {
            QPushButton* b = Command1.at(index);
            b->setEnabled(true);
            tp.TavoloDaModellare = static_cast<qint16>(index);
            const TwipsRect r = twipsGeometry(b);
            vsAltezza->setValue(std::min(r.height, vsAltezza->maximum()));
            vsLarghezza->setValue(std::min(r.width, vsLarghezza->maximum()));
        });
        return commonEnd();
    }
    const QString code = QString::number(index);
    bool granted = false;
    guard(proc, [&] { granted = services.AccessoAperturaTavolo(code, true); });
    if (!granted) return commonEnd();
    tp.PresaComandaInCorso = true;
    if (st.isLight) {
        showLoading(true);
        processEvents();
        if (!ApriDbTablet()) {
            // Nothing is opened: the lock taken above is given back.
            guard(proc, [&] { services.AccessoAperturaTavolo(code, false); });
            return commonEnd();
        }
    }
    guard(proc, [&] {
        int previous = 0;
        if (isNumber(TxtCodiceTavoloAperto->text(), &previous))
            if (QPushButton* b = Command1.find(previous)) b->setEnabled(true);
    });
    guard(proc, [&] { TxtColoreTavoloAperto->setText(QString::number(backColor(Command1.at(index)))); });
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
    AttivaPresaComandaNorm(tp.CodTavoloAperto);
    if (!ow || (tp.UsoCodiceCam && tp.CameriereRiconosciuto.isEmpty())) {
        if (st.isLight) ChiudiDbTablet();
        guard(proc, [&] { services.AccessoAperturaTavolo(code, false); });
        return commonEnd();
    }
    guard(proc, [&] { Hide(); });
    if (st.isLight) {
        ChiudiDbTablet();
        guard(proc, [&] {
            Form& w = ow->window();
            // The press ends once the window is shown: the lock goes back when it closes.
            connect(&w, &Form::hiddenOrUnloaded, this, [code] {
                runStep(QStringLiteral("frmnewstanza"), QStringLiteral("Command1_Click"),
                        [&] { tablePlanServices().AccessoAperturaTavolo(code, false); });
            }, Qt::SingleShotConnection);
            w.Show(vbModeless);
        });
        return commonEnd();
    }
    guard(proc, [&] { ow->window().Show(vbModal); });
    guard(proc, [&] { services.AccessoAperturaTavolo(code, false); });
    guard(proc, [&] { Show(); });
    guard(proc, [&] {
        int colour = 0;
        if (isNumber(TxtColoreTavoloAperto->text(), &colour))
            setBackColor(Command1.at(tp.CodTavoloAperto), static_cast<WinColor>(colour));
    });
    showLoading(true);
    processEvents();
    mainWindow().Pausa(3000);
    IncassoSala(restaurantState().StanzaCorrente);
    Cercacoltav(restaurantState().StanzaCorrente, false);
    commonEnd();
}

void TablePlanForm::AttivaPresaComandaNorm(qint16 iCodTavolo) {
    const QString proc = QStringLiteral("AttivaPresaComandaNorm");
    TablePlanSession& tp = tablePlan();
    if (tp.SpostaTavoliAttivo) return;
    TablePlanServices& services = tablePlanServices();
    const QString room = restaurantState().StanzaCorrente;
    const QString code = QString::number(iCodTavolo);
    qint32 n = 0;
    guard(proc, [&] { n = services.TrovaComanda(room, code, QStringLiteral("0")); });
    if (tp.UsoCodiceCam && !waiterCodeCheck(n)) return;
    tp.ModoComanda = n != 0 ? QStringLiteral("Modifica") : QStringLiteral("nuova");
    OrderWindow* ow = nullptr;
    if (!guard(proc, [&] { ow = &services.orderWindow(station().layout1024); })) return;
    guard(proc, [&] { ow->setText(QStringLiteral("txtComanda"), QString::number(n)); });
    guard(proc, [&] { ow->setText(QStringLiteral("txtTavolo"), code); });
    guard(proc, [&] { ow->setText(QStringLiteral("lblTavolo"), TrovaNomeTavolo(code, Label1->text(), -1, {}, {})); });
    guard(proc, [&] { ow->setText(QStringLiteral("txtsala"), room); });
    guard(proc, [&] {
        const QDateTime now = platform::clock().now();
        ow->setText(QStringLiteral("txtData"), now.date().toString(QStringLiteral("dd/MM/yyyy")));
        ow->setText(QStringLiteral("txtOraInizio"), now.time().toString(QStringLiteral("HH:mm")));
        ow->setText(QStringLiteral("txtTurno"), CalcolaTurno(ow->text(QStringLiteral("txtOraInizio"))));
    });
    guard(proc, [&] {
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
    guard(proc, [&] { ow->clearRows(); });
    if (n != 0) {
        guard(proc, [&] { ow->VisualizzaComandaMod(n); });
        guard(proc, [&] { ow->CalcolaTotaliOrdineZorid(); });
    }
}

bool TablePlanForm::waiterCodeCheck(qint32 order) {
    TablePlanSession& tp = tablePlan();
    const QString proc = QStringLiteral("AttivaPresaComandaNorm");
    guard(proc, [&] {
        txtCodCassetto->clear();
        auto& kb = form<frmTastiera>();
        int mode = 3;
        kb.AbilitaDisabilita(mode, this, QStringLiteral("txtCodCassetto"), true);
        kb.Show(vbModal);
    });
    const QString typed = txtCodCassetto->text();
    tp.CameriereRiconosciuto = VerificaCodiceCam(typed, order);
    if (!tp.CameriereRiconosciuto.isEmpty()) return true;
    bool admin = false;
    guard(proc, [&] {
        QString& stored = interfaceSettings().LevelR;
        const PasswordCheck c = checkPassword(stored, typed, LegacyPassword::Scrambled);
        admin = c.matches;
        if (c.matches && c.rehash) {
            stored = storePassword(typed);
            ScriviIni(settings::filePath(settings::File::RootStFisc), QStringLiteral("TrasmissioneDati"),
                      QStringLiteral("LevelR"), stored);
        }
    });
    if (admin) {
        tp.CameriereRiconosciuto = QStringLiteral("Admin");
        return true;
    }
    showFlashNotice(QStringLiteral("CODICE DIGITATO NON VALIDO"));
    return false;
}

QString TablePlanForm::VerificaCodiceCam(const QString& code, qint32 order) {
    try {
        const QString personal = QStringLiteral("C") + code;
        if (order == 0) {
            QSqlQuery q = dbZorid.query(
                QStringLiteral("SELECT Cognome, Nome FROM Collaboratori WHERE CodColl = ? ORDER BY rowid"), {personal});
            if (!q.next()) return QString();
            const QString surname = q.value(0).toString(), name = q.value(1).toString();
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
        while (staff.next())
            if (staff.value(0).toString() == personal) return waiter;
        return QString();
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("VerificaCodiceCam"));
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

void TablePlanForm::AttivaPresaComandaESC(qint16 index) {
    const QString proc = QStringLiteral("AttivaPresaComandaESC");
    TablePlanSession& tp = tablePlan();
    if (tp.SpostaTavoliAttivo) return;
    // The window stays loaded: a fresh load would draw the room again, which this already does below.
    guard(proc, [&] { setBackColor(Command1.at(index), static_cast<WinColor>(stationSettings().ColoreOccupato)); });
    Form* customers = nullptr;
    guard(proc, [&] {
        tp.TavoloCodiceCliente = index;
        if (Form* old = formregistry::find(QStringLiteral("frmInserimentoCodiceCliente"))) old->Unload();
        customers = formByName(QStringLiteral("frmInserimentoCodiceCliente"));
        customers->Show(vbModal);
    });
    tp.TavoloCodiceCliente = 0;
    guard(proc, [&] { Command1.at(index)->setEnabled(true); });
    const QString tag = customers && !customers->isUnloaded() ? customers->Tag : QString();
    if (customers && !customers->isUnloaded()) customers->Unload();
    if (tag.isEmpty()) {
        ImpostaTavoloLibero(index);
        RiposizionaSuSala(Label1->text());
        return;
    }
    QString customer;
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
            ow->setText(QStringLiteral("txtTavolo"), table);
            ow->setText(QStringLiteral("lblTavolo"), TrovaNomeTavolo(table, Label1->text(), -1, {}, {}));
            ow->setText(QStringLiteral("txtCoperti"), covers);
            ow->setText(QStringLiteral("txtComanda"), QString::number(order));
        });
        guard(proc, [&] { ow->VisualizzaComandaMod(order); });
    }
    guard(proc, [&] { ow->window().Show(vbModal); });
}
