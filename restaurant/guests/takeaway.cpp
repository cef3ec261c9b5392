#include "restaurant/guests/takeaway.h"

#include "core/settings/interfacesettings.h"
#include "restaurant/guests/guestlayout.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/stringinput.h"
#include "core/forms/formbackground.h"
#include "core/forms/skinelements.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/touchkey.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "restaurant/bill/documentservices.h"
#include "restaurant/orders/ordercounter.h"
#include "restaurant/orders/orderdelete.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>

namespace {

constexpr qint32 kLastTakeAway = 31767;  // its table number must fit 16 bits

const bool registered = [] {
    registerFormFactory(QStringLiteral("frmTakeAway"), [] { return &form<frmTakeAway>(); });
    return true;
}();

void deleteNumber(qint32 number) {
    dbZorid.exec(QStringLiteral("DELETE FROM AiutoConto WHERE Quantita = ?"), {number});
}

}  // namespace

qint32 reserveTakeAwayNumber() {
    const qint32 number = ScriviProgressivoComande();
    if (number > kLastTakeAway) {
        TracciaErrore(AppError(6, QStringLiteral("Take-away number out of range: %1").arg(number)),
                      QStringLiteral("frmTakeAway"), QStringLiteral("reserveTakeAwayNumber"));
        return 0;
    }
    return number;
}

QString openTakeAwayOrder(qint32 number, const TakeAwayCustomer& customer) {
    restaurantState().Asporto = customer;
    restaurantState().Asporto.number = QString::number(number);
    orderTaking().NumeroAsportoRiservato = number;
    orderTaking().EsitoComanda.clear();
    AttivaComandaDaAsporto(number);
    orderTaking().NumeroAsportoRiservato = 0;
    return orderTaking().EsitoComanda;
}

frmTakeAway::frmTakeAway() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(QStringLiteral("Asporto"));
    setGuestClientTwips(this, 12000, 9000);
    frProg = placed<QGroupBox>(this, "frProg", 240, 120, 5400, 1140, QStringLiteral("Prossimo numero Progressivo "));
    txtProgActual = placed<QLineEdit>(frProg, "txtProgActual", 240, 360, 4920, 600);
    txtProgActual->setFont(QFont(QStringLiteral("Verdana"), 16));
    txtProgActual->installEventFilter(this);
    Label1 = placed<QLabel>(this, "Label1", 2040, 1380, 3600, 300, QStringLiteral("Nome cliente"));
    LstClienti = placed<QListWidget>(this, "LstClienti", 240, 1740, 1680, 5400);
    LstNomi = placed<QListWidget>(this, "LstNomi", 2040, 1740, 3600, 5400);
    for (QListWidget* l : {LstClienti, LstNomi}) l->setFont(QFont(QStringLiteral("Verdana"), 12));
    connect(LstClienti, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { LstClienti_Click(LstClienti->row(i)); });
    connect(LstNomi, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { LstClienti_Click(LstNomi->row(i)); });

    FrCliente = placed<QGroupBox>(this, "FrCliente", 5880, 120, 5880, 6360, QStringLiteral("Asporto"));
    const char* captions[] = {"Cliente", "Ora consegna", "Data consegna", "Indirizzo", "Telefono"};
    for (int i = 0; i < 5; ++i) {
        auto* l = placed<QLabel>(FrCliente, "LblAsporto", 240, 420 + i * 900, 5400, 300, QString::fromLatin1(captions[i]));
        l->setObjectName(QStringLiteral("LblAsporto%1").arg(i));
    }
    CmbClienti = placed<QComboBox>(FrCliente, "CmbClienti", 240, 720, 5400, 540);
    CmbClienti->setEditable(true);
    TxtOraConsegna = placed<QLineEdit>(FrCliente, "TxtOraConsegna", 240, 1620, 5400, 540);
    CmbClienti->lineEdit()->installEventFilter(this);
    TxtOraConsegna->installEventFilter(this);
    DTPDataConsegna = placed<QDateEdit>(FrCliente, "DTPDataConsegna", 240, 2520, 5400, 540);
    DTPDataConsegna->setCalendarPopup(true);
    DTPDataConsegna->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtIndirizzo = placed<QLineEdit>(FrCliente, "txtIndirizzo", 240, 3420, 5400, 540);
    txtTelefono = placed<QLineEdit>(FrCliente, "txtTelefono", 240, 4320, 5400, 540);
    CmdConfermaCliente = placed<TouchKey>(FrCliente, "CmdConfermaCliente", 240, 5100, 2580, 1020, QStringLiteral("Conferma"));
    CmdAnnulaCliente = placed<TouchKey>(FrCliente, "CmdAnnulaCliente", 3060, 5100, 2580, 1020, QStringLiteral("Annulla"));
    ImgSfondoFrame = new SkinImage(FrCliente);
    ImgSfondoFrame->setObjectName(QStringLiteral("ImgSfondoFrame"));
    ImgSfondoFrame->setVisible(false);
    ImgSfondoFrame->setAttribute(Qt::WA_TransparentForMouseEvents);  // the frame's background, never touched
    FrCliente->hide();

    cmdNuovo = placed<TouchKey>(this, "cmdNuovo", 240, 7500, 2700, 1260, QStringLiteral("Nuovo"));
    CmdElimina = placed<TouchKey>(this, "CmdElimina", 3180, 7500, 2700, 1260, QStringLiteral("Elimina"));
    CmdConsegnaDomicilio = placed<TouchKey>(this, "CmdConsegnaDomicilio", 6120, 7500, 2700, 1260, QStringLiteral("Consegna Domicilio"));
    cmdAnnulla = placed<TouchKey>(this, "cmdAnnulla", 9060, 7500, 2700, 1260, QStringLiteral("Esci"));
    ImgHelp = makeHelpIcon(this);
    placeAt(ImgHelp, 11400, 6840, 360, 360);
    connect(cmdNuovo, &QPushButton::clicked, this, [this] { cmdNuovo_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(CmdConsegnaDomicilio, &QPushButton::clicked, this, [this] { CmdConsegnaDomicilio_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(CmdConfermaCliente, &QPushButton::clicked, this, [this] { CmdConfermaCliente_Click(); });
    connect(CmdAnnulaCliente, &QPushButton::clicked, this, [this] { CmdAnnulaCliente_Click(); });
    createSkinArrays();
    centerWindow(this);
}

void frmTakeAway::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    guard(proc, [&] { DTPDataConsegna->setDate(platform::now().date()); });
    guard(proc, [&] {
        createSkinElements(*this, 1, kSkinBackground);
        DisegnaTasto(cmdAnnulla, 2, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdConsegnaDomicilio, 3, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(cmdNuovo, 4, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdElimina, 5, QStringLiteral("Grigio"), 1, this, 0);
    });
    guard(proc, [&] {
        // The station's colours: the window and the counter frame on the window background, the two
        // lists in the list colours, the counter frame's caption in the list title colour.
        const InterfaceSettings& ui = interfaceSettings();
        for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(frProg)}) setBackColor(w, static_cast<WinColor>(ui.Sfondo1));
        for (QListWidget* l : {LstClienti, LstNomi}) {
            setBackColor(l, static_cast<WinColor>(ui.ListBackColor1));
            setForeColor(l, static_cast<WinColor>(ui.ListForeColor1));
        }
        setForeColor(frProg, static_cast<WinColor>(ui.ListTitleColor1));
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    guard(proc, [&] { CaricaSfondoFrame(FrCliente, ImgSfondoFrame); });
    CaricaListaClienti();
    CaricaCmbClienti();
    showNextNumber();
}

void frmTakeAway::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index + 1) {
    case 2: cmdAnnulla_Click(); break;
    case 3: CmdConsegnaDomicilio_Click(); break;
    case 4: cmdNuovo_Click(); break;
    case 5: CmdElimina_Click(); break;
    default: break;
    }
}

void frmTakeAway::showNextNumber() {
    guard(QStringLiteral("Form_Load"), [&] { txtProgActual->setText(QString::number(LeggiProgressivoComande() + 1)); });
}

void frmTakeAway::CaricaListaClienti() {
    LstClienti->clear();
    LstNomi->clear();
    guard(QStringLiteral("CaricaListaClienti"), [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Quantita, Descrizione FROM AiutoConto ORDER BY rowid"));
        while (q.next()) {
            LstClienti->addItem(q.value(0).toString());
            LstNomi->addItem(q.value(1).toString());
        }
    });
}

void frmTakeAway::CaricaCmbClienti() {
    CmbClienti->clear();
    guard(QStringLiteral("CaricaCmbClienti"), [&] {
        for (const DocumentCustomer& c : documentServices().customers()) CmbClienti->addItem(c.nome);
    });
    CmbClienti->addItem(QStringLiteral(" "));
    CmbClienti->setCurrentIndex(-1);
    CmbClienti->setEditText(QString());
}

TakeAwayCustomer frmTakeAway::customer() const {
    TakeAwayCustomer c;
    c.customer = CmbClienti->currentText();
    c.deliveryDate = regionalShortDate(DTPDataConsegna->date());
    c.deliveryTime = TxtOraConsegna->text();
    c.address = txtIndirizzo->text();
    c.phone = txtTelefono->text();
    return c;
}

void frmTakeAway::cmdNuovo_Click() {
    FrCliente->show();
    CmbClienti->setFocus();
}

void frmTakeAway::CmdAnnulaCliente_Click() { FrCliente->hide(); }

void frmTakeAway::CmdConfermaCliente_Click() {
    const QString proc = QStringLiteral("CmdConfermaCliente");
    FrCliente->hide();
    const QString name = CmbClienti->currentText().trimmed().isEmpty() ? QStringLiteral("-") : CmbClienti->currentText();
    // The number is taken from the counter before the order window opens, so two stations never
    // share one and the order is saved under it.
    const qint32 number = reserveTakeAwayNumber();
    if (number > 0) {
        const QString exit = openTakeAwayOrder(number, customer());
        guard(proc, [&] {
            if (exit == QLatin1String("Conferma") || exit == QLatin1String("Conto")) {
                const QDateTime now = platform::now();
                const QString text = name + QStringLiteral("  - ") + regionalShortDate(now.date()) + QStringLiteral(" - ") +
                                     now.toString(QStringLiteral("hh:mm"));
                dbZorid.exec(QStringLiteral("INSERT INTO AiutoConto (Quantita, Descrizione) SELECT ?, ? "
                                            "WHERE NOT EXISTS (SELECT 1 FROM AiutoConto WHERE Quantita = ?)"),
                             {number, text, number});
            } else if (exit == QLatin1String("Elimina")) {
                deleteNumber(number);
            }
        });
    }
    CaricaListaClienti();
    showNextNumber();
}

void frmTakeAway::LstClienti_Click(int row) {
    const QString proc = QStringLiteral("ListaClick");
    if (row < 0 || row >= LstClienti->count()) return;
    Tag = LstClienti->item(row)->text();
    bool ok = false;
    const int number = Tag.trimmed().toInt(&ok);
    if (!ok || number < 1 || number > kLastTakeAway) return;
    const QString exit = openTakeAwayOrder(number, customer());
    guard(proc, [&] {
        if (exit == QLatin1String("Elimina")) deleteNumber(number);
    });
    CaricaListaClienti();
    showNextNumber();
}

void frmTakeAway::CmdElimina_Click() {
    const QString proc = QStringLiteral("CmdElimina");
    const QString answer = InserisciStringa(QStringLiteral("Inserisci il Numero da eliminare:"), QStringLiteral("Takeaway"),
                                            QString(), QStringLiteral("Falso"), false);
    if (!isRegionalNumber(answer)) return;
    int found = -1;
    for (int i = 0; i < LstClienti->count() && !LstClienti->item(i)->text().isEmpty(); ++i)
        if (LstClienti->item(i)->text() == answer) {
            found = i;
            break;
        }
    if (found < 0) {
        showFlashNotice(QStringLiteral("codice non trovato"));
        return;
    }
    if (NewMsgBox(QStringLiteral("Vuoi procedere con l'eliminazione?"), 4, QStringLiteral("Eliminazione Numero asporto")) ==
        QLatin1String("7"))
        return;
    guard(proc, [&] {
        QString order = answer;
        CancellaOrdineCucina(order, QString());
    });
    CaricaListaClienti();
}

void frmTakeAway::CmdConsegnaDomicilio_Click() {
    guard(QStringLiteral("CmdConsegnaDomicilio"), [&] { formByName(QStringLiteral("ClienteAsporto"))->Show(vbModal); });
}

void frmTakeAway::cmdAnnulla_Click() {
    Tag.clear();
    Unload();
}

bool frmTakeAway::eventFilter(QObject* watched, QEvent* event) {
    // A touch station fills the customer's name and the delivery time on the on-screen keyboard.
    if (event->type() == QEvent::MouseButtonPress && interfaceSettings().TastieraVirtualeAttiva &&
        (watched == CmbClienti->lineEdit() || watched == TxtOraConsegna)) {
        const bool name = watched != TxtOraConsegna;
        guard(name ? QStringLiteral("CmbClienti_MouseDown") : QStringLiteral("TxtOraConsegna_MouseDown"), [&] {
            auto& kb = form<frmTastiera>();
            int mode = name ? 3 : 1;
            kb.AbilitaDisabilita(mode, this, name ? QStringLiteral("CmbClienti") : QStringLiteral("TxtOraConsegna"), false);
            kb.Show(vbModal);
        });
        return true;
    }
    if (watched == txtProgActual && event->type() == QEvent::MouseButtonPress) {
        guard(QStringLiteral("txtProgActual_MouseDown"), [&] {
            auto& kb = form<frmTastiera>();
            int mode = 1;
            kb.AbilitaDisabilita(mode, this, QStringLiteral("txtProgActual"), false);
            kb.Show(vbModal);
        });
        return true;
    }
    return Form::eventFilter(watched, event);
}
