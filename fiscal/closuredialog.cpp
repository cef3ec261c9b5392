#include "fiscal/closuredialog.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "fiscal/dispatcher.h"
#include "fiscal/fiscalsettings.h"
#include "platform/clock.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString setUp() { return settings::filePath(settings::File::StationSetUp); }
const char* const kSection = "RegCassa";
QString listSection() { return QStringLiteral("ListaPagamentiz"); }

struct Services {
    ClosureServices installed;
    std::function<void()> registeredReset;
    std::function<void(ListModel&, const QDate&)> registeredTotals;
};
Services& services() {
    static Services s;
    return s;
}

}  // namespace

ClosureServices& closureServices() {
    ClosureServices& c = services().installed;
    if (!c.resetReceiptCounter) c.resetReceiptCounter = services().registeredReset;
    if (!c.paymentTotals) c.paymentTotals = services().registeredTotals;
    return c;
}

bool registerClosurePaymentTotals(std::function<void(ListModel&, const QDate&)> totals) {
    services().registeredTotals = std::move(totals);
    return true;
}

bool registerReceiptCounterReset(std::function<void()> reset) {
    services().registeredReset = std::move(reset);
    return true;
}

MessChiusuraCassa::MessChiusuraCassa() : optTipoChiusura(this, "optTipoChiusura") {
    setObjectName("MessChiusuraCassa");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption("Chiusura fiscale");
    setClientTwips(this, 7200, 6600);
    frNewM270 = new QGroupBox("Rapporto Fiscale Giornaliero", this);
    frNewM270->setObjectName("frNewM270");
    setTwipsGeometry(frNewM270, 120, 120, 6960, 2760);
    CkFormePagamento = new QCheckBox("Stampa Dettaglio delle Forme di Pagamento", frNewM270);
    CkFormePagamento->setObjectName("CkFormePagamento");
    setTwipsGeometry(CkFormePagamento, 240, 360, 6480, 360);
    const char* const options[] = {"Chiusura Fiscale", "Chiusura Fiscale con Dettaglio dei Reparti",
                                   "Lettura Giornaliero", "Lettura Reparti"};
    for (int i = 0; i < 4; ++i) {
        auto* o = optTipoChiusura.place(i, new QRadioButton(options[i]));
        o->setParent(frNewM270);
        o->setObjectName("optTipoChiusura");
        setTwipsGeometry(o, 240, 840 + i * 440, 6480, 360);
    }
    FrFormePagamento = new QGroupBox("Forme di Pagamento", this);
    FrFormePagamento->setObjectName("FrFormePagamento");
    setTwipsGeometry(FrFormePagamento, 120, 3000, 6960, 2160);
    FrFormePagamento->hide();
    ListaPagamenti = new ListView(FrFormePagamento);
    ListaPagamenti->setObjectName("ListaPagamenti");
    ListaPagamenti->model().Name = "ListaPagamenti";
    ListaPagamenti->model().addColumn("Forme Pagamento", 4200);
    ListaPagamenti->model().addColumn("Totale", 2400, 1);
    ListaPagamenti->refresh();
    setTwipsGeometry(ListaPagamenti, 120, 300, 6720, 1740);
    cmdInviaComando = new QPushButton("Invia Comando", this);
    cmdInviaComando->setObjectName("cmdInviaComando");
    setTwipsGeometry(cmdInviaComando, 120, 5400, 2400, 900);
    CmdUscita = new QPushButton("Esci", this);
    CmdUscita->setObjectName("CmdUscita");
    setTwipsGeometry(CmdUscita, 4680, 5400, 2400, 900);
    // The help image shows the help mark, as the other windows' do: an empty one could not be found.
    ImgHelp = new QLabel("?", this);
    ImgHelp->setObjectName("ImgHelp");
    ImgHelp->setAlignment(Qt::AlignCenter);
    setTwipsGeometry(ImgHelp, 6720, 5640, 360, 360);
    connect(CkFormePagamento, &QCheckBox::clicked, this, &MessChiusuraCassa::CkFormePagamento_Click);
    connect(cmdInviaComando, &QPushButton::clicked, this, &MessChiusuraCassa::cmdInviaComando_Click);
    connect(CmdUscita, &QPushButton::clicked, this, &MessChiusuraCassa::CmdUscita_Click);
    ImgHelp->installEventFilter(this);
    createSkinArrays();
    centerWindow(this);
}

MessChiusuraCassa::~MessChiusuraCassa() = default;

int MessChiusuraCassa::selectedOption() const {
    for (int i = 0; i < 4; ++i)
        if (optTipoChiusura.at(i)->isChecked()) return i;
    return -1;
}

void MessChiusuraCassa::Form_Load() {
    auto step = [&](const std::function<void()>& f) { runStep("Form_Load", "load", f); };
    auto select = [&](int i) { optTipoChiusura.at(i)->setChecked(true); };
    step([&] {
        const QString tipo = LeggiIni(setUp(), kSection, "TipoChiusuraFiscale", "0");
        const int i = tipo == "1" ? 1 : tipo == "2" ? 2 : tipo == "3" ? 3 : 0;
        select(i);
    });
    step([&] {
        const bool on = LeggiIni(setUp(), kSection, "StampaFormePagamento", "Vero").toUpper() == "VERO";
        CkFormePagamento->setChecked(on);
        FrFormePagamento->setVisible(on);
    });
    step([&] {
        const QString model = fiscalDevice().Modello;
        static const QStringList plain{"EPSON-T90", "WINCOR-NIXDORF", "CUSTOM", "DITRON", "ITAL_RETAIL", "EDIT", "OLIVETTI"};
        if (model == "ME204") {
            frNewM270->show();
        } else if (model == "M270") {
            if (fiscalSettings().QualiFunzioni == "1") {
                frNewM270->hide();
            } else {
                frNewM270->show();
                select(0);
            }
        } else if (model.toUpper() == "PICCOLINO") {
            frNewM270->show();
            select(0);
            optTipoChiusura.at(1)->setEnabled(false);
        } else if (plain.contains(model)) {
            frNewM270->show();
            select(0);
            optTipoChiusura.at(1)->setEnabled(true);
        }
    });
    step([&] {
        createSkinElements(*this, 1, kSkinBackground);
        DisegnaTasto(cmdInviaComando, 1, "Viola", 1, this, 0);
        DisegnaTasto(CmdUscita, 2, "Grigio", 1, this, 0);
    });
    step([&] {
        QString section = listSection();
        LeggiLarghezzaCampiLista(ListaPagamenti->model(), 2, section, ListaPagamenti->model());
        ListaPagamenti->refresh();
    });
    step([&] {
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(this, ui.Sfondo1);
        CaricaSfondoForm(*this);
        setBackColor(frNewM270, ui.Sfondo2);
        setForeColor(frNewM270, ui.ListTitleColor1);
        setForeColor(CkFormePagamento, ui.ListTitleColor1);
        setBackColor(CkFormePagamento, ui.Sfondo2);
        for (int i = 0; i < 4; ++i) {
            setBackColor(optTipoChiusura.at(i), ui.Sfondo2);
            setForeColor(optTipoChiusura.at(i), ui.ListTitleColor2);
        }
    });
}

void MessChiusuraCassa::CkFormePagamento_Click() {
    guard("CkFormePagamento_Click", [&] {
        const bool on = CkFormePagamento->isChecked();
        ScriviIni(setUp(), kSection, "StampaFormePagamento", on ? "Vero" : "Falso");
        FrFormePagamento->setVisible(on);
    });
}

void MessChiusuraCassa::storeWidths() {
    QString section = listSection();
    ScriviLarghezzaCampiLista(ListaPagamenti->model(), 2, section);
}

void MessChiusuraCassa::cmdInviaComando_Click() {
    guard("cmdInviaComando_Click", [&] { storeWidths(); });
    const int option = selectedOption();
    // The reading options have no device command: nothing is sent and nothing recorded, and the
    // operator is told so.
    if (option != 0 && option != 1) {
        NewMsgBox("Lettura non eseguita: il registratore non ha un comando di lettura. Nessun dato inviato.", 48, "Vexano");
        return;
    }
    if (NewMsgBox("Sicuro di eseguire la chiusura fiscale della Cassa? ", 292, "Vexano") != "6") return;
    const FiscalResult sent = ComandoSuRegistratoreCassa(option == 0 ? "Chiusura1" : "Chiusura2");
    // The day is closed only when the device took the closure; otherwise the counter and the
    // last-closure time stay as they are, so receipt numbers never repeat within a fiscal day.
    // A failing device has said so in its own message; a station that drives none says it here.
    if (sent == FiscalResult::NotApplicable)
        NewMsgBox("Nessun registratore fiscale su questa postazione: chiusura non eseguita.", 48, "Vexano");
    if (sent != FiscalResult::Ok) return;
    const QDateTime now = platform::now();
    guard("cmdInviaComando_Click", [&] {
        if (CkFormePagamento->isChecked() && closureServices().paymentTotals) {
            closureServices().paymentTotals(ListaPagamenti->model(), now.date());
            ListaPagamenti->refresh();
        }
    });
    guard("cmdInviaComando_Click", [&] {
        if (!closureServices().resetReceiptCounter)
            throw AppError(fiscalerr::DeviceError, QStringLiteral("Azzeramento del contatore scontrini non disponibile"));
        closureServices().resetReceiptCounter();
    });
    guard("cmdInviaComando_Click", [&] {
        ScriviIni(setUp(), kSection, "TipoChiusuraFiscale", option == 0 ? "0" : "1");
        ScriviIni(setUp(), kSection, "DataUltimaChiusura", now.date().toString("dd/MM/yyyy"));
        ScriviIni(setUp(), kSection, "OraUltimaChiusura", now.time().toString("hh:mm:ss"));
        ScriviIni(setUp(), kSection, "StampaFormePagamento", CkFormePagamento->isChecked() ? "Vero" : "Falso");
    });
    Unload();
}

void MessChiusuraCassa::CmdUscita_Click() {
    guard("CmdUscita_Click", [&] { storeWidths(); });
    Unload();
}

void MessChiusuraCassa::ImgHelp_Click() {
    guard("ImgHelp_Click", [&] { ApriManualeForm(this, 0); });
}

bool MessChiusuraCassa::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImgHelp && event->type() == QEvent::MouseButtonRelease) {
        ImgHelp_Click();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void MessChiusuraCassa::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    if (index + 1 == 1) cmdInviaComando_Click();
    else if (index + 1 == 2) CmdUscita_Click();
}
