#include "service/reprint/frmselezionaripristino.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/placeholder.h"
#include "core/forms/receipthistory.h"
#include "core/forms/twips.h"
#include "core/base/messages.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "printing/printrouter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kName = QStringLiteral("frmSelezionaRipristino");

const bool registered = [] {
    registerFormFactory(kName, [] { return &form<frmSelezionaRipristino>(); });
    return true;
}();

// The options the window shows, by index.
struct Option {
    int index;
    const char* caption;
};
const Option kShown[] = {{0, "Ristampa Ricevuta"}, {8, "Ristampa Fattura"}, {7, "Ristampa Ricevuta/Fattura (Files)"},
                         {9, "Storico Ricevute - Fatture"}};
// Options kept hidden on the window: nothing shows them; "Ristampa Ordine" alone has a command.
struct HiddenOption {
    int index;
    const char* caption;
    bool inFrame;
};
const HiddenOption kHidden[] = {{1, "Ripristina Palmari", false},       {2, "Azzeramento completo del sistema", false},
                                {3, "Azzeramento Numero delle comande", false}, {4, "Effettua Copia di Backup", false},
                                {6, "Azzeramento coda di stampa", false}, {5, "Storno Ricevuta", true},
                                {10, "Storno Fattura", true},           {11, "Ristampa Ordine", true}};

void notice(const QString& text) { showFlashNotice(text); }

}  // namespace

bool isReprintableFile(const QString& path) {
    const QString name = QFileInfo(QString(path).replace('\\', '/')).fileName().toUpper();
    return name.startsWith(QLatin1String("RIC")) || name.startsWith(QLatin1String("FAT")) || name.startsWith(QLatin1String("PRECO"));
}

std::function<QString(QWidget*, const QString&)>& frmSelezionaRipristino::fileDialog() {
    static std::function<QString(QWidget*, const QString&)> f;
    return f;
}

frmSelezionaRipristino::frmSelezionaRipristino() : optRipristino(this, "optRipristino") {
    setObjectName(kName);
    setCaption(QStringLiteral("Ristampa e Storno"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 7200, 6000);
    Frame1 = placedControl<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Opzioni"), 240, 240, 6720, 4200);
    int row = 0;
    for (const Option& o : kShown) {
        auto* b = optRipristino.place(o.index, new QRadioButton(QString::fromLatin1(o.caption)));
        b->setParent(Frame1);
        setTwipsGeometry(b, 240, 420 + row++ * 900, 6240, 720);
    }
    for (const HiddenOption& o : kHidden) {
        auto* b = optRipristino.place(o.index, new QRadioButton(QString::fromLatin1(o.caption)));
        b->setParent(o.inFrame ? static_cast<QWidget*>(Frame1) : this);
        b->hide();
    }
    cmdConferma = placedControl<QPushButton>(this, QStringLiteral("cmdConferma"), QStringLiteral("Conferma"), 4080, 4740, 2880, 1020);
    CmdUscita = placedControl<QPushButton>(this, QStringLiteral("CmdUscita"), QStringLiteral("&Esci"), 240, 4740, 2700, 1020);
    ImgHelp = placedControl<QPushButton>(this, QStringLiteral("ImgHelp"), QStringLiteral("?"), 3120, 4800, 840, 900);
    createSkinArrays();
    connect(CmdUscita, &QPushButton::clicked, this, [this] { ClickPulsante(0); });
    connect(cmdConferma, &QPushButton::clicked, this, [this] { ClickPulsante(1); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { guard(QStringLiteral("ImgHelp_Click"), [this] { ApriManualeForm(this, 0); }); });
    centerWindow(this);
}

void frmSelezionaRipristino::Form_Load() {
    const auto step = [this](const std::function<void()>& f) { guard(QStringLiteral("Form_Load"), f); };
    step([&] { createSkinElements(*this, 1, 41); });
    step([&] {
        DisegnaTasto(CmdUscita, 1, QStringLiteral("grigio"), 1, this, 0);
        DisegnaTasto(cmdConferma, 2, QStringLiteral("blu"), 1, this, 0);
    });
    step([&] { CaricaSfondoForm(*this); });
}

void frmSelezionaRipristino::ClickPulsante(int index) {
    guard(QStringLiteral("EseguiPulsante"), [&] { EffettoTasto(index, this, 1); });
    if (index == 0) CmdUscita_Click();
    else if (index == 1) cmdConferma_Click();
}

void frmSelezionaRipristino::cmdConferma_Click() {
    const QString procedure = QStringLiteral("cmdConferma_Click");
    const auto checked = [this](int i) { return optRipristino.exists(i) && optRipristino.at(i)->isChecked(); };
    const auto history = [&](HistoryKind kind) {
        guard(procedure, [this] { Unload(); });
        guard(procedure, [&] { receiptHistory().open({kind, QString(), platform::now().date(), vbModal}); });
    };
    if (checked(0)) return history(restaurantReceiptKind());
    if (checked(8)) return history(HistoryKind::RestaurantInvoices);
    if (checked(7)) return CmdStorico_Click();
    if (checked(9)) {
        guard(procedure, [] { showWindowOrFeatureToCome(QStringLiteral("AnalisiVendite"), QStringLiteral("Storico Ricevute - Fatture"), vbModal); });
        return;
    }
    if (checked(11)) return history(HistoryKind::RestaurantOrders);
    guard(procedure, [this] { Unload(); });
}

void frmSelezionaRipristino::CmdStorico_Click() {
    const QString procedure = QStringLiteral("cmdStorico_Click");
    QString file;
    guard(procedure, [&] {
        const QString folder = platform::localPath(station().PathFattureRicevute);
        file = fileDialog() ? fileDialog()(this, folder)
                            : QFileDialog::getOpenFileName(this, QString(), folder,
                                                           Traduci(QStringLiteral("Files di Testo")) + QStringLiteral(" (*.txt)"));
    });
    if (file.isEmpty()) return;
    if (!isReprintableFile(file)) {
        notice(QStringLiteral("File selezionato NON del tipo corretto"));
        return;
    }
    const QString answer = NewMsgBox(QStringLiteral("Visualizzare l'anteprima del documento?"), 291, station().programTitle);
    if (answer == QLatin1String("6")) {
        guard(procedure, [&] { openDocument(platform::localPath(file)); });
        return;
    }
    if (answer != QLatin1String("7")) return;
    const QString invoice = parolaChiave(QStringLiteral("Fattura")).toUpper();
    QString path = platform::windowsPath(file);
    bool sent = false;
    guard(procedure, [&] { sent = INVIA_FILE_IN_STAMPA(invoice, path, invoice, QString()); });
    if (!sent) {
        NewMsgBox(QStringLiteral("Stampa NON inoltrata: vedere il registro errori."), 0);
        return;
    }
    notice(QStringLiteral("Richiesta di stampa inoltrata"));
    guard(procedure, [this] { Unload(); });
}

void frmSelezionaRipristino::CmdUscita_Click() {
    guard(QStringLiteral("CmdUscita_Click"), [this] { Unload(); });
}
