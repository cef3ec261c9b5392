#include "service/toolbox/frmassistenza.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/base/messages.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/inputbox.h"
#include "core/forms/formregistry.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "core/settings/interfacesettings.h"
#include "core/base/settingrules.h"
#include "fiscal/serialline.h"
#include "platform/clock.h"
#include "platform/serialports.h"
#include "platform/textfile.h"
#include "restaurant/base/restaurantstate.h"
#include "service/repairs/stockrepairs.h"
#include "service/repairs/yearclearing.h"
#include "service/toolbox/barcodevariants.h"
#include "service/toolbox/dishesfromproducts.h"
#include "service/toolbox/duplicateanalysis.h"
#include "service/toolbox/historytransfer.h"
#include "service/toolbox/repairkeys.h"
#include "service/toolbox/scaleloading.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>

namespace {

const QString kName = QStringLiteral("FrmAssistenza");

const bool registered = [] {
    registerFormFactory(kName, [] { return &form<FrmAssistenza>(); });
    return true;
}();

// The toolbox grid: four columns of keys, one finger wide each; narrow enough that an 800x600
// screen still has room for the window's title bar and border.
constexpr int kClientWidth = 11400, kColumns = 4, kKeyWidth = 2040, kKeyHeight = 720, kGap = 120;

}  // namespace

QByteArray terminatedFrame(const QString& text) { return QByteArray(1, '\x0B') + platform::encode1252(text) + QByteArray(1, '\x0D'); }

QStringList toolboxRoomNames() {
    QStringList out;
    const auto& rooms = restaurantState().ElencoStanze;
    for (std::size_t i = 1; i < rooms.size() && i <= 29; ++i) {
        if (rooms[i] == QLatin1String("*")) break;
        out << rooms[i];
    }
    return out;
}

void writeToolboxSwitch(const QString& key, bool on) {
    ScriviIni(settings::filePath(settings::File::StationSetUp), QStringLiteral("UsoProgramma"), key,
              on ? QStringLiteral("Vero") : QStringLiteral("Falso"));
}

bool shiftRoomTables(const QString& room, const QString& top, const QString& left) {
    bool topOk = false, leftOk = false;
    const int dy = top.trimmed().toInt(&topOk), dx = left.trimmed().toInt(&leftOk);
    if (room.isEmpty() || !topOk || !leftOk) return false;
    dbZorid.exec(QStringLiteral("UPDATE TabellaTavoli SET Top = Top + ?, Left = Left + ? WHERE Sala = ?"), {dy, dx, room});
    return true;
}

CoversCount coversOfYear(int year) {
    const QString from = QStringLiteral("%1-01-01").arg(year, 4, 10, QLatin1Char('0'));
    const QString to = QStringLiteral("%1-01-01").arg(year + 1, 4, 10, QLatin1Char('0'));
    CoversCount c;
    c.invoices = dbContabilita.scalar(QStringLiteral("SELECT TOTAL(CAST(Coperti AS INTEGER)) FROM Fatture WHERE DataFattura >= ? AND DataFattura < ?"),
                                      {from, to}).toLongLong();
    c.receipts = dbContabilita.scalar(QStringLiteral("SELECT TOTAL(CAST(Coperti AS INTEGER)) FROM RicevuteStFiscale WHERE Data >= ? AND Data < ?"),
                                      {from, to}).toLongLong();
    return c;
}

void clearFunctionPasswords() {
    InterfaceSettings& ui = interfaceSettings();
    const std::pair<const char*, QString*> levels[] = {{"LevelQ", &ui.LevelQ}, {"LevelT", &ui.LevelT}, {"LevelR", &ui.LevelR},
                                                       {"LevelS", &ui.LevelS}, {"LevelZ", &ui.LevelZ}, {"LevelU", &ui.LevelU}};
    const QString file = settings::filePath(settings::File::RootStFisc);
    for (const auto& [key, value] : levels) {
        value->clear();
        ScriviIni(file, QStringLiteral("TrasmissioneDati"), QString::fromLatin1(key), QString());
    }
}

FrmAssistenza::FrmAssistenza() : MSCommTest(new QSerialPort(this)) {
    setObjectName(kName);
    setCaption(QStringLiteral("Funzioni di Assistenza"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, kClientWidth, 7800);

    int slot = 0;
    const auto key = [&](const char* name, const QString& caption) {
        const int col = slot % kColumns, row = slot / kColumns;
        ++slot;
        auto* b = placedControl<QPushButton>(this, QString::fromLatin1(name), caption, kGap + col * (kKeyWidth + kGap),
                                             kGap + row * (kKeyHeight + kGap), kKeyWidth, kKeyHeight);
        makeTouchKey(b);
        return b;
    };
    CmdPrimoAvvioDb = key("CmdPrimoAvvioDb", QStringLiteral("Db Azzeramento"));
    CmdAzzeraAnnoContabile = key("CmdAzzeraAnnoContabile", QStringLiteral("Azzera anno contabile"));
    Command16 = key("Command16", QStringLiteral("azzera sino al"));
    CmdGeneraStock = key("CmdGeneraStock", QStringLiteral("Genera centri"));
    CmdIncludiDoc = key("CmdIncludiDoc", QStringLiteral("includi documenti"));
    CmdRicalcolaRequisition = key("CmdRicalcolaRequisition", QStringLiteral("Ricalcola Requisition"));
    CmdAllineaPrezzoMedio = key("CmdAllineaPrezzoMedio", QStringLiteral("Allineamento prezzo Medio"));
    Command15 = key("Command15", QStringLiteral("scrivi differenze"));
    Command12 = key("Command12", QStringLiteral("Azzera Quantità Prodotti"));
    Command7 = key("Command7", QStringLiteral("costo medio rigenera"));
    Command2 = key("Command2", QStringLiteral("Allineamento cod barre"));
    CmdTabCollegate = key("CmdTabCollegate", QStringLiteral("Tabelle Collegate"));
    CMDFilesXml = key("CMDFilesXml", QStringLiteral("File XML"));
    CmdAzzeraPw = key("CmdAzzeraPw", QStringLiteral("Azzera Passwords"));
    CmdStorico = key("CmdStorico", QStringLiteral("Storico"));
    CmdCliForNewTab = key("CmdCliForNewTab", QStringLiteral("Cli/ForOld Zorid--> Clienti Fornitori Nuovo"));
    Command6 = key("Command6", QStringLiteral("Demo Portale"));
    CmdRiversaZorid = key("CmdRiversaZorid", QStringLiteral("Prod Cassa-->Prod Zorid"));
    CmdCalcolaCoperti = key("CmdCalcolaCoperti", QStringLiteral("Calcola Coperti"));
    CmdZoridCassa = key("CmdZoridCassa", QStringLiteral("Prod.Zorid --> Prod.Cassa"));
    Command1 = key("Command1", QStringLiteral("Storico Zorid-->Cassa"));
    Command8 = key("Command8", QStringLiteral("Agg.Lista traduzioni db"));
    Command14 = key("Command14", QStringLiteral("Prova reg cassa"));
    CmdProdMag = key("CmdProdMag", QStringLiteral("Allineamento Prodotti -->Prod Magazzino"));
    Command3 = key("Command3", QStringLiteral("Prezzo 2 con ricarico"));
    Command17 = key("Command17", QStringLiteral("IVA"));
    CmdTestVideo = key("CmdTestVideo", QStringLiteral("Test video"));
    CmdTaduzioni = key("CmdTaduzioni", QStringLiteral("Traduzioni"));
    Command10 = key("Command10", QStringLiteral("Recupero bill of material"));
    CmdApriPorta = key("CmdApriPorta", QStringLiteral("Apri porta"));
    Command11 = key("Command11", QStringLiteral("Scarica venduto a Stock"));
    Command4 = key("Command4", QStringLiteral("Chiudi porta"));
    CmdEsci = key("CmdEsci", QStringLiteral("Esci"));
    // Kept on the window with their commands, hidden: nothing shows them.
    Analisidoppi = key("Analisidoppi", QStringLiteral("Analisi dop"));
    CaricaBilancia = key("CaricaBilancia", QStringLiteral("Carica Bilancia"));
    Command5 = key("Command5", QStringLiteral("Compatta db"));
    for (QPushButton* b : {Analisidoppi, CaricaBilancia, Command5}) b->hide();
    setBackColor(CaricaBilancia, WinColor(0xC0FFFF));  // light yellow

    const int right = kGap + kColumns * (kKeyWidth + kGap), rightWidth = kClientWidth - right - kGap;
    CkPortateEliminate = placedControl<QCheckBox>(this, QStringLiteral("CkPortateEliminate"), QStringLiteral("Vedi Portate eliminate"), right,
                                                  kGap, rightWidth, kKeyHeight);
    CkTablet = placedControl<QCheckBox>(this, QStringLiteral("CkTablet"), QStringLiteral("Wi-fi (uso tablet)"), right,
                                        kGap + kKeyHeight + kGap, rightWidth, kKeyHeight);
    CkTablet->setFont(QFont(QStringLiteral("Verdana"), CkTablet->font().pointSize()));

    Frame1 = placedControl<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Frame1"), right, 1800, rightWidth, 2400);
    Text1 = placedControl<QLineEdit>(Frame1, QStringLiteral("Text1"), QString(), 120, 360, rightWidth - 240, 720);
    Text1->setText(QStringLiteral("100H1R1T"));
    const int half = (rightWidth - 360) / 2;
    Command9 = placedControl<QPushButton>(Frame1, QStringLiteral("Command9"), QStringLiteral("Semplice"), 120, 1320, half, 840);
    Command13 = placedControl<QPushButton>(Frame1, QStringLiteral("Command13"), QStringLiteral("Terminatore"), 240 + half, 1320, half, 840);
    makeTouchKey(Command9);
    makeTouchKey(Command13);
    Frame1->hide();

    // The table shift: never shown.
    FrTavoli = placedControl<QGroupBox>(this, QStringLiteral("FrTavoli"), QStringLiteral("Cambia coor. tavolo"), right, 4320, rightWidth, 3360);
    placedControl<QLabel>(FrTavoli, QStringLiteral("Label1"), QStringLiteral("Top"), 120, 240, 1095, 255);
    TxtTop = placedControl<QLineEdit>(FrTavoli, QStringLiteral("TxtTop"), QString(), 120, 480, 1215, 420);
    TxtTop->setText(QStringLiteral("0"));
    placedControl<QLabel>(FrTavoli, QStringLiteral("Label2"), QStringLiteral("Left"), 120, 960, 1095, 255);
    TxtLeft = placedControl<QLineEdit>(FrTavoli, QStringLiteral("TxtLeft"), QString(), 120, 1200, 1215, 420);
    TxtLeft->setText(QStringLiteral("0"));
    placedControl<QLabel>(FrTavoli, QStringLiteral("Label3"), QStringLiteral("Label1"), 120, 1650, 1095, 255);
    CmbSale = namedCombo(FrTavoli, QStringLiteral("CmbSale"), false);
    setTwipsGeometry(CmbSale, 120, 1920, 2400, 420);
    CmdConf = placedControl<QPushButton>(FrTavoli, QStringLiteral("CmdConf"), QStringLiteral("Conferma"), 120, 2460, 1800, 720);
    FrTavoli->hide();

    const auto run = [this](QPushButton* b, const QString& procedure, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [this, procedure, f] { guard(procedure, f); });
    };
    // The repairs of service/repairs: each asks and tells what it did itself.
    run(Command16, QStringLiteral("Command16_Click"), [] { azzeraAnno(); });
    run(CmdAllineaPrezzoMedio, QStringLiteral("CmdAllineaPrezzoMedio_Click"), [] { allineaPrezzoMedio(InventoryReplay{}); });
    run(Command7, QStringLiteral("Command7_Click"), [] { rigeneraCostoMedio(InventoryReplay{2, QDate(2016, 11, 29), 1}); });
    run(Command15, QStringLiteral("Command15_Click"), [] { scriviDifferenze(referenceHistoryPath()); });
    run(Command12, QStringLiteral("Command12_Click"), [] { azzeraQuantitaProdotti(); });
    run(Command2, QStringLiteral("Command2_Click"), [] { allineamentoCodiciBarre(); });
    run(Command3, QStringLiteral("Command3_Click"), [] { prezzo2ConRicarico(); });
    run(Command17, QStringLiteral("Command17_Click"), [] { ivaInImballaggio(); });
    run(Command10, QStringLiteral("Command10_Click"), [] { recuperoDistintaBase(); });
    run(Command11, QStringLiteral("Command11_Click"), [] { scaricaVendutoAStock(); });
    installRepairKeys(*this);
    // The window's own commands.
    connect(CmdAzzeraPw, &QPushButton::clicked, this, [this] { CmdAzzeraPw_Click(); });
    connect(CmdApriPorta, &QPushButton::clicked, this, [this] { CmdApriPorta_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(CmdTestVideo, &QPushButton::clicked, this, [this] {
        guard(QStringLiteral("CmdTestVideo_Click"), [] {
            if (Form* f = formByName(QStringLiteral("FrmTestVideo"))) f->Show(vbModal);
        });
    });
    connect(CmdCalcolaCoperti, &QPushButton::clicked, this, [this] {
        guard(QStringLiteral("CmdCalcolaCoperti_Click"), [] {
            const QString typed = InputBox(QStringLiteral("Digita anno Calcolo:")).trimmed();
            bool ok = false;
            const int year = typed.toInt(&ok);
            if (!ok) return;
            const CoversCount c = coversOfYear(year);
            MsgBox(translatePiece(QStringLiteral("Coperti fat: ")) + QString::number(c.invoices) +
                   translatePiece(QStringLiteral("  Coperti Ric: ")) + QString::number(c.receipts));
        });
    });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(CkPortateEliminate, &QCheckBox::clicked, this, [this](bool on) {
        guard(QStringLiteral("CkPortateEliminate_Click"), [on] { writeToolboxSwitch(QStringLiteral("VediPortateEliminate"), on); });
    });
    connect(CkTablet, &QCheckBox::clicked, this,
            [this](bool on) { guard(QStringLiteral("CkTablet_Click"), [on] { writeToolboxSwitch(QStringLiteral("Tablet"), on); }); });
    connect(CmdConf, &QPushButton::clicked, this, [this] {
        guard(QStringLiteral("CmdConf_Click"), [this] { shiftRoomTables(CmbSale->currentText(), TxtTop->text(), TxtLeft->text()); });
    });
    connect(MSCommTest, &QSerialPort::readyRead, this, [this] { received += MSCommTest->readAll(); });
    // The product, history and compaction commands.
    run(Command5, QStringLiteral("Command5_Click"), [] { compattaStorico(platform::now().date().year()); });
    run(CaricaBilancia, QStringLiteral("CaricaBilancia_Click"), [] { caricaBilancia(kName); });
    run(CmdRiversaZorid, QStringLiteral("CmdRiversaZorid_Click"), [] { riversaZorid(kName); });
    run(Command1, QStringLiteral("Command1_Click"), [this] {
        storicoZoridCassa(kName, [this](int copied) { setCaption(QString::number(copied)); });
    });
    run(Analisidoppi, QStringLiteral("Analisidoppi_Click"), [] { analisiDoppi(); });
    run(Command8, QStringLiteral("Command8_Click"), [] { aggiornaVariantiCodBarre(kName); });
    centerWindow(this);
}

FrmAssistenza::~FrmAssistenza() = default;

void FrmAssistenza::Form_Load() {
    guard(QStringLiteral("Form_Load"), [this] {
        const QSignalBlocker block(CkTablet);
        CkTablet->setChecked(station().isLight);
    });
    guard(QStringLiteral("Form_Load"), [this] {
        CmbSale->clear();
        CmbSale->addItems(toolboxRoomNames());
    });
    Frame1->hide();
    FrTavoli->hide();
}

void FrmAssistenza::Form_Unload(int&) {
    if (MSCommTest->isOpen()) MSCommTest->close();
}

void FrmAssistenza::CmdAzzeraPw_Click() {
    guard(QStringLiteral("CmdAzzeraPw_Click"), [] {
        if (NewMsgBox(Traduci(QStringLiteral("Vuoi azzerare tutte le password!")), 4) != QLatin1String("6")) return;
        clearFunctionPasswords();
    });
}

void FrmAssistenza::CmdApriPorta_Click() {
    // Each step on its own: a failure is logged and the next step runs.
    const QString procedure = QStringLiteral("open port");
    // An open test port stays as it is, its settings untouched: the refused opening is logged.
    if (MSCommTest->isOpen()) {
        guard(procedure, [] { throw AppError(8005, QStringLiteral("Port already open")); });
        return;
    }
    received.clear();
    guard(procedure, [this] {
        MSCommTest->setPortName(platform::serialDevicePath(12));
        const SerialLineConfig c = parseLineSettings(QStringLiteral("9600,n,8,1"));
        MSCommTest->setBaudRate(c.baudRate);
        MSCommTest->setParity(c.parity);
        MSCommTest->setDataBits(c.dataBits);
        MSCommTest->setStopBits(c.stopBits);
        MSCommTest->setFlowControl(QSerialPort::NoFlowControl);
        MSCommTest->setReadBufferSize(4096);
    });
    if (!guard(procedure, [this] {
            if (!MSCommTest->open(QIODevice::ReadWrite)) throw AppError(8002, MSCommTest->errorString());
        }))
        return;
    // Both buffers emptied, then DTR and RTS raised and dropped.
    const auto step = [this](bool done) {
        if (!done) throw AppError(8002, MSCommTest->errorString());
    };
    guard(procedure, [&] { step(MSCommTest->clear(QSerialPort::AllDirections)); });
    guard(procedure, [&] { step(MSCommTest->setDataTerminalReady(true)); });
    guard(procedure, [&] { step(MSCommTest->setDataTerminalReady(false)); });
    guard(procedure, [&] { step(MSCommTest->setRequestToSend(true)); });
    guard(procedure, [&] { step(MSCommTest->setRequestToSend(false)); });
    received.clear();
}

void FrmAssistenza::Command4_Click() {
    guard(QStringLiteral("Command4_Click"), [this] {
        if (MSCommTest->isOpen()) MSCommTest->close();
    });
}

void FrmAssistenza::sendToCashRegister(const QByteArray& bytes, const QString& procedure) {
    guard(procedure, [&] {
        FiscalSerialLine& line = cashDeskSerialLine();
        if (!line.isOpen()) line.open(fiscalPortNumber(), fiscalLineSettings(), QSerialPort::SoftwareControl);
        line.write(bytes);
    });
}

void FrmAssistenza::Command9_Click() { sendToCashRegister(platform::encode1252(Text1->text()), QStringLiteral("Command9_Click")); }

void FrmAssistenza::Command13_Click() { sendToCashRegister(terminatedFrame(Text1->text()), QStringLiteral("Command13_Click")); }

void FrmAssistenza::Command14_Click() { Frame1->show(); }

void FrmAssistenza::Command6_Click() {
    guard(QStringLiteral("Command6_Click"), [] {
        if (Form* f = formByName(QStringLiteral("PortalePrenotazioni"))) f->Show(vbModal);
    });
}

void FrmAssistenza::CmdEsci_Click() {
    guard(QStringLiteral("CmdEsci_Click"), [this] { Unload(); });
}
