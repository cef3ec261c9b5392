#include "core/dialogs/dataentrypad.h"

#include "core/dialogs/keyboard.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/settings/interfacesettings.h"
#include "core/base/translation.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

int dataEntryKeyboardMode(const QString& word) {
    if (word == "TUTTO") return 3;
    if (word == "NUM") return 1;
    if (word == "NUM-1") return 7;
    if (word == "LET") return 2;
    if (word == "CHI") return 4;
    if (word == "NUMVIRG") return 8;
    if (word == "TUTTONUMVIRG") return 9;
    return 0;
}

frmInserimentoDati::frmInserimentoDati() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption("Inserimento Dati");
    setClientTwips(this, 6435, 1650);
    lblDatoPerCosa = new QLabel(this);
    lblDatoPerCosa->setObjectName("lblDatoPerCosa");
    lblDatoPerCosa->setFont(QFont("Arial", 9, QFont::Bold));
    lblDatoPerCosa->setWordWrap(true);
    lblDatoPerCosa->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTwipsGeometry(lblDatoPerCosa, 120, 120, 2535, 855);
    txtDato = new QLineEdit(this);
    txtDato->setObjectName("txtDato");
    setTwipsGeometry(txtDato, 2760, 240, 3495, 375);
    cbCentro = new QComboBox(this);
    cbCentro->setObjectName("cbCentro");
    setTwipsGeometry(cbCentro, 2760, 240, 3495, 330);
    cbCentro->hide();
    CmdOk = new QPushButton("Ok", this);
    CmdOk->setObjectName("CmdOk");
    setTwipsGeometry(CmdOk, 360, 840, 1695, 615);
    cmdAnnulla = new QPushButton("Annulla", this);
    cmdAnnulla->setObjectName("cmdAnnulla");
    setTwipsGeometry(cmdAnnulla, 4560, 840, 1695, 615);
    connect(CmdOk, &QPushButton::clicked, this, &frmInserimentoDati::CmdOk_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmInserimentoDati::cmdAnnulla_Click);
    txtDato->installEventFilter(this);
    cbCentro->installEventFilter(this);
    createSkinArrays();
    centerWindow(this);
}

void frmInserimentoDati::Form_Load() {
    // no trap of its own: a failure reaches the code that made the window
    createSkinElements(*this, 1, kSkinBackground);
    DisegnaTasto(CmdOk, 1, "Verde", 1, this, 0);
    DisegnaTasto(cmdAnnulla, 2, "Grigio", 1, this, 0);
    CaricaSfondoForm(*this);
    setBackColor(this, interfaceSettings().Sfondo2);
}

void frmInserimentoDati::Form_Activate() { lblDatoPerCosa->setText(Traduci(lblDatoPerCosa->text())); }

void frmInserimentoDati::CmdOk_Click() {
    setControlTag(cbCentro, QString());
    Hide();
}

void frmInserimentoDati::cmdAnnulla_Click() {
    txtDato->clear();
    setControlTag(cbCentro, "Annulla");
    Hide();
}

void frmInserimentoDati::txtDato_MouseDown() {
    int mode = dataEntryKeyboardMode(Tag);
    frmTastiera& kb = form<frmTastiera>();
    if (mode != 0) kb.AbilitaDisabilita(mode, this, "txtDato", false);
    else {
        // no mode word: the keyboard still edits the text field, with every pad open
        int any = 3;
        kb.AbilitaDisabilita(any, this, "txtDato", false);
    }
    kb.Show(vbModal);
}

void frmInserimentoDati::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index + 1) {
    case 1: CmdOk_Click(); break;
    case 2: cmdAnnulla_Click(); break;
    default: break;
    }
}

bool frmInserimentoDati::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == txtDato || watched == cbCentro) && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            CmdOk_Click();
            return true;
        }
    }
    if (watched == txtDato && event->type() == QEvent::MouseButtonPress) {
        txtDato_MouseDown();
        return true;
    }
    return Form::eventFilter(watched, event);
}
