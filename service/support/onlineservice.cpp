#include "service/support/onlineservice.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/stringinput.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/loadingpanel.h"
#include "core/forms/mainservices.h"
#include "core/forms/placeholder.h"
#include "core/forms/twips.h"
#include "core/startup/operatorlogin.h"
#include "core/settings/interfacesettings.h"
#include "core/startup/operatorlogin.h"
#include "service/support/supportservices.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString kName = QStringLiteral("OnlineService");

const bool registered = [] {
    registerFormFactory(kName, [] { return &form<OnlineService>(); });
    return true;
}();

const char* const kServizi[] = {"Servizio Inserimento Dati",    "Aggiornamento Tabacchi",      "Analisi degli Archivi",
                                "Richiesta Assistenza on Line", "Aggiornamenti Programma",     "Richiesta Assistenza on Site",
                                "Invio File Log"};

}  // namespace

OnlineService::OnlineService() : CkServizi(this, "CkServizi") {
    setObjectName(kName);
    setCaption(QStringLiteral("Servizi"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 11400, 8340);  // room for the title bar on an 800x600 screen

    SSTabServizi = placed(new QTabWidget(this), "SSTabServizi", 120, 120, 8520, 8100);
    auto* tab0 = new QWidget;
    auto* tab1 = new QWidget;
    SSTabServizi->addTab(tab0, QStringLiteral("Richiesta Servizi"));
    SSTabServizi->addTab(tab1, QStringLiteral("Sito Web"));

    FrRichiestaServizi = placedControl<QGroupBox>(tab0, QStringLiteral("FrRichiestaServizi"), QStringLiteral("Servizi on line"), 60, 60,
                                                  8340, 7380);
    Frame1 = placedControl<QGroupBox>(FrRichiestaServizi, QStringLiteral("Frame1"), QStringLiteral("Seleziona Servizio Web"), 120, 300,
                                      3480, 6960);
    for (int i = 0; i < 7; ++i) {
        auto* ck = CkServizi.place(i, new QCheckBox(QString::fromUtf8(kServizi[i])));
        ck->setParent(Frame1);
        setTwipsGeometry(ck, 150, 360 + i * 720, 3210, 600);
        connect(ck, &QCheckBox::clicked, this, [this, i] { CkServizi_Click(i); });
    }
    CmdInvioMailArchivi = placedControl<QPushButton>(Frame1, QStringLiteral("CmdInvioMailArchivi"), QStringLiteral("Invia Richiesta"), 150,
                                                     5550, 3180, 1200);
    FrWeb = placedControl<QGroupBox>(FrRichiestaServizi, QStringLiteral("FrWeb"),
                                     QStringLiteral("Finestra Visualizzazione Sito Web Considerato"), 3720, 300, 4500, 3480);
    ImgSitoWeb = placedControl<QLabel>(FrWeb, QStringLiteral("ImgSitoWeb"), QStringLiteral("Le pagine web si aprono nel browser."), 150,
                                       420, 4200, 2880);
    ImgSitoWeb->setWordWrap(true);
    ImgSitoWeb->setAlignment(Qt::AlignCenter);
    FrProgrammi = placedControl<QGroupBox>(FrRichiestaServizi, QStringLiteral("FrProgrammi"), QString(), 3720, 3900, 4500, 3360);
    Label1 = placedControl<QLabel>(FrProgrammi, QStringLiteral("Label1"), QStringLiteral("Programmi e servizi per una assistenza efficente."),
                                   150, 150, 4200, 900);
    Label1->setWordWrap(true);
    ImgTeamViewer = placedControl<QPushButton>(FrProgrammi, QStringLiteral("ImgTeamViewer"), QStringLiteral("TeamViewer"), 150, 1140, 4200, 660);
    ImgSkype = placedControl<QPushButton>(FrProgrammi, QStringLiteral("ImgSkype"), QStringLiteral("Skype"), 150, 1860, 4200, 660);
    ImgFacebook = placedControl<QPushButton>(FrProgrammi, QStringLiteral("ImgFacebook"), QStringLiteral("Sito Web"), 150, 2580, 4200, 660);

    LblSitoWeb = placedControl<QLabel>(tab1, QStringLiteral("LblSitoWeb"), QString(), 240, 240, 7800, 2400);
    LblSitoWeb->setWordWrap(true);
    CmdApriSito = placedControl<QPushButton>(tab1, QStringLiteral("CmdApriSito"), QStringLiteral("Apri Sito"), 240, 2880, 3000, 900);

    CmdAggiornaDb = placedControl<QPushButton>(this, QStringLiteral("CmdAggiornaDb"), QStringLiteral("Importazione"), 8760, 480, 2520, 1080);
    CmdAggiornaSorvena = placedControl<QPushButton>(this, QStringLiteral("CmdAggiornaSorvena"), QStringLiteral("Back-Up Ripristino"), 8760,
                                                    1740, 2520, 1080);
    CmdFunzAssistenza = placedControl<QPushButton>(this, QStringLiteral("CmdFunzAssistenza"), QStringLiteral("Assistenza"), 8760, 3000, 2520,
                                                   1080);
    CmdEsci = placedControl<QPushButton>(this, QStringLiteral("CmdEsci"), QStringLiteral("Esci"), 8760, 7140, 2520, 1080);
    ImgHelp = placedControl<QPushButton>(this, QStringLiteral("ImgHelp"), QStringLiteral("?"), 8760, 5880, 900, 900);

    CaricamentoInCorso = makeLoadingPanel(this, 2400, 2700);
    ProgressBar1 = CaricamentoInCorso->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));

    createSkinArrays();
    connect(CmdAggiornaDb, &QPushButton::clicked, this, [this] { ClickPulsante(1); });
    connect(CmdAggiornaSorvena, &QPushButton::clicked, this, [this] { ClickPulsante(2); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { ClickPulsante(4); });
    connect(CmdFunzAssistenza, &QPushButton::clicked, this, [this] { ClickPulsante(6); });
    connect(CmdInvioMailArchivi, &QPushButton::clicked, this, [this] { CmdInvioMailArchivi_Click(); });
    connect(SSTabServizi, &QTabWidget::currentChanged, this, [this] { SSTabServizi_Click(); });
    connect(ImgSkype, &QPushButton::clicked, this, [this] { ImgSkype_Click(); });
    connect(ImgTeamViewer, &QPushButton::clicked, this, [this] { ImgTeamViewer_Click(); });
    connect(ImgFacebook, &QPushButton::clicked, this, [this] { ImgFacebook_Click(); });
    connect(CmdApriSito, &QPushButton::clicked, this, [this] { VisitaSito(QString()); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { guard(QStringLiteral("ImgHelp_Click"), [this] { ApriManualeForm(this, 0); }); });
    centerWindow(this);
}

void OnlineService::Form_Load() {
    const auto step = [this](const std::function<void()>& f) { guard(QStringLiteral("Form_Load"), f); };
    step([&] {
        SSTabServizi->setTabText(0, Traduci(QStringLiteral("Richiesta Servizi")));
        SSTabServizi->setTabText(1, Traduci(QStringLiteral("Sito Web")));
    });
    step([&] {
        const QSignalBlocker block(SSTabServizi);
        SSTabServizi->setCurrentIndex(0);
        ImgSitoWeb->setVisible(true);
    });
    step([&] { createSkinElements(*this, 1, 41); });
    step([&] {
        DisegnaTasto(CmdAggiornaDb, 2, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdAggiornaSorvena, 3, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdEsci, 5, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdFunzAssistenza, 7, QStringLiteral("Grigio"), 1, this, 0);
    });
    step([&] { setBackColor(this, interfaceSettings().Sfondo1); });
    step([&] { CaricaSfondoForm(*this); });
    step([&] {
        for (QWidget* w : std::initializer_list<QWidget*>{FrRichiestaServizi, FrWeb, FrProgrammi, Frame1}) {
            setBackColor(w, interfaceSettings().Sfondo2);
            setForeColor(w, interfaceSettings().ListTitleColor2);
        }
        for (int i = 0; i < 7; ++i) {
            setBackColor(CkServizi.at(i), interfaceSettings().Sfondo2);
            setForeColor(CkServizi.at(i), interfaceSettings().ListTitleColor2);
        }
    });
    step([&] { LblSitoWeb->setText(supportPage(SupportPage::Site)); });
}

void OnlineService::ClickPulsante(int index) {
    guard(QStringLiteral("EseguiPulsante"), [&] { EffettoTasto(index, this, 1); });
    switch (index + 1) {
    case 2: CmdAggiornaDb_Click(); break;
    case 3: CmdAggiornaSorvena_Click(); break;
    case 5: CmdEsci_Click(); break;
    case 7: CmdFunzAssistenza_Click(); break;
    default: break;
    }
}

void OnlineService::CmdAggiornaDb_Click() {
    guard(QStringLiteral("CmdAggiornaDb_Click"),
          [] { showWindowOrFeatureToCome(QStringLiteral("AggiornaArchivio"), Traduci(QStringLiteral("Importazione")), vbModal); });
}

void OnlineService::CmdAggiornaSorvena_Click() {
    guard(QStringLiteral("CmdAggiornaSorvena_Click"), [] {
        if (Form* f = formByName(QStringLiteral("AllineaArchivi"))) f->Show(vbModal);
    });
}

void OnlineService::CmdFunzAssistenza_Click() {
    // A site where no service password was ever set has no answer that opens the toolbox: say how
    // to set one instead of asking for it.
    if (!guestPasswordIsSet()) {
        guard(QStringLiteral("CmdFunzAssistenza_Click"), [] {
            NewMsgBox(QStringLiteral("Nessuna password di servizio impostata: avviare il programma con --set-guest-password"),
                      0, QStringLiteral("Assistenza"));
        });
        return;
    }
    QString typed;
    guard(QStringLiteral("CmdFunzAssistenza_Click"),
          [&] { typed = InserisciStringa(Traduci(QStringLiteral("Inserisci Password:")), QString(), QString(), QStringLiteral("Vero"), false); });
    if (!isServicePassword(typed)) return;
    guard(QStringLiteral("CmdFunzAssistenza_Click"),
          [] { showWindowOrFeatureToCome(QStringLiteral("FrmAssistenza"), Traduci(QStringLiteral("Assistenza")), vbModal); });
}

void OnlineService::CmdEsci_Click() {
    guard(QStringLiteral("CmdEsci_Click"), [this] { Unload(); });
}

void OnlineService::SSTabServizi_Click() {
    if (SSTabServizi->currentIndex() == 1) VisitaSito(QString());
}

void OnlineService::VisitaSito(const QString& address) {
    const QString page = address.isEmpty() ? supportPage(SupportPage::Site) : address;
    guard(QStringLiteral("VisitaSito"), [&] { LblSitoWeb->setText(page); });
    openWebPage(page, QStringLiteral("VisitaSito"));
}

void OnlineService::ImgSkype_Click() {
    const bool it = station().italian();
    guard(QStringLiteral("ImgSkype_Click"), [this] {
        const QSignalBlocker block(SSTabServizi);
        SSTabServizi->setCurrentIndex(1);
    });
    VisitaSito(supportPage(it ? SupportPage::SkypeIt : SupportPage::SkypeEn));
}

void OnlineService::ImgTeamViewer_Click() {
    const bool it = station().italian();
    guard(QStringLiteral("ImgTeamViewer_Click"), [this] {
        const QSignalBlocker block(SSTabServizi);
        SSTabServizi->setCurrentIndex(1);
    });
    VisitaSito(supportPage(it ? SupportPage::TeamViewerIt : SupportPage::TeamViewerEn));
}

void OnlineService::ImgFacebook_Click() {
    guard(QStringLiteral("ImgFacebook_Click"), [this] { SSTabServizi->setCurrentIndex(1); });
}

void OnlineService::CkServizi_Click(int index) {
    if (!CkServizi.at(index)->isChecked()) return;
    if (CkServizi.at(1)->isChecked()) {
        guard(QStringLiteral("CkServizi_Click"), [this] {
            ImgSitoWeb->setVisible(false);
            openWebPage(supportPage(SupportPage::TobaccoPrices), QStringLiteral("CkServizi_Click"));
            paintNow();
            NewMsgBox(QStringLiteral("Scaricare il file di aggiornamento in formato xxxx.XLS, poi questo file scaricato deve essere "
                                     "richiamato dalla funzione 'File Esterni'"),
                      6);
        });
    }
    if (CkServizi.at(6)->isChecked()) sendErrorLogToSupport();
}

void OnlineService::CmdInvioMailArchivi_Click() {
    makeSupportArchive([this](bool on) {
        guard(QStringLiteral("CmdInvioMailArchivi_Click"), [&] {
            FinestraCaricamento(*this, on);
            if (on) CaricamentoInCorso->raise();
        });
        paintNow();
    });
}
