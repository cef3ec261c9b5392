/*
 * Shows a numeric pad for a weight and hands the confirmed entry back as formatted text. weighDish
 * loads the pad, sets the prompt and blocks in the modal Show; meanwhile the key handlers edit
 * Text1. Confirming stores the formatted text in the weight field and unloads the window, while
 * the other key empties that field first. weighDish then returns whatever the field holds.
 */
#include "restaurant/guests/weightpad.h"
#include "restaurant/guests/guestlayout.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/dialogs/keyboard.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/touchkey.h"
#include "restaurant/orders/orderwindowservices.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {

const bool registered = [] {
    registerFormFactory(QStringLiteral("FrmPeso"), [] { return &form<FrmPeso>(); });
    setDefaultOrderWindowServices([](OrderWindowServices& s) { s.FrmPeso = &weighDish; });
    return true;
}();

}  // namespace

QString weightText(double grams) {
    const NumberMarks marks = regionalMarks();
    // Working in whole hundredths lets rounding carry into the integer part, and -0.004 becomes 0,
    // so it gets no minus sign.
    const qint64 cents = std::llround(grams * 100);  // halves away from zero
    const qint64 whole = std::llabs(cents) / 100;
    QString digits = QString::number(whole);
    // Marks go in from the right, and i > 0 prevents a leading one: "1234" gets its mark at
    // position 1, while "350" starts at i = 0 and gets none.
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, marks.grouping);
    return (cents < 0 ? QStringLiteral("-") : QString()) + digits + marks.decimal +
           QStringLiteral("%1").arg(std::llabs(cents) % 100, 2, 10, QLatin1Char('0'));
}

FrmPeso::FrmPeso() : CmdNumero(this, QStringLiteral("CmdNumero")) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(QStringLiteral("Inserimento Peso Portata"));
    setGuestClientTwips(this, 6600, 8400);
    Label1 = namedControl<QLabel>(this, "Label1", "Inserire il peso in grammi della portata!*");
    Label1->setWordWrap(true);
    placeAt(Label1, 240, 120, 6120, 720);
    Text1 = namedControl<QLineEdit>(this, "Text1");
    Text1->setFont(QFont(QStringLiteral("Verdana"), 18));
    Text1->setAlignment(Qt::AlignRight);
    placeAt(Text1, 240, 900, 6120, 660);
    // Without this filter the pad would see neither the key presses nor the mouse presses meant
    // for Text1.
    Text1->installEventFilter(this);
    // Three rows of digits, then "0" and "C": keys of 1800 x 1000 twips.
    for (int i = 0; i <= 10; ++i) {
        const QString caption = i < 9 ? QString::number(i + 1) : (i == 9 ? QStringLiteral("0") : QStringLiteral("C"));
        auto* key = CmdNumero.place(i, new TouchKey(caption));
        // Slot 9 stays empty so that "0" (slot 10, column 1, row 3) sits under "8" and "C" (slot
        // 11) under "9".
        const int slot = i < 9 ? i : (i == 9 ? 10 : 11);
        placeAt(key, 420 + (slot % 3) * 2000, 1740 + (slot / 3) * 1100, 1800, 1000);
        connect(key, &QPushButton::clicked, this, [this, i] { CmdNumero_Click(i); });
    }
    Label4 = namedControl<QLabel>(this, "Label4", QString::fromUtf8("Il Peso verrà arrotondato a 2 cifre decimali"));
    Label4->setWordWrap(true);
    placeAt(Label4, 240, 6180, 6120, 420);
    SSCommand1 = namedControl<TouchKey>(this, "SSCommand1", "Conferma");
    SSCommand2 = namedControl<TouchKey>(this, "SSCommand2", "In seguito");
    placeAt(SSCommand1, 240, 6780, 2940, 1320);
    placeAt(SSCommand2, 3420, 6780, 2940, 1320);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(SSCommand2, &QPushButton::clicked, this, [this] { SSCommand2_Click(); });
    createSkinArrays();  // the background picture's element
    centerWindow(this);
}

void FrmPeso::Form_Load() {
    // Cleared on every load, so a window closed without either key yields no weight.
    weight.reset();
    Text1->clear();
    guard(QStringLiteral("Form_Load"), [&] {
        createSkinElements(*this, 1, kSkinBackground);
        CaricaSfondoForm(*this);
    });
}

// Digits are appended at the end of the text, wherever the cursor stands.
void FrmPeso::CmdNumero_Click(int index) {
    if (index == 10) Text1->clear();
    else Text1->setText(Text1->text() + (index == 9 ? QStringLiteral("0") : QString::number(index + 1)));
}

void FrmPeso::SSCommand1_Click() {
    const QString typed = Text1->text();
    // An entry that is no number, an empty one included, is wiped and the pad stays open for
    // another try.
    if (!isRegionalNumber(typed)) {
        Text1->clear();
        return;
    }
    // weight is assigned only after the conversion has succeeded; a failure leaves it empty and
    // the pad open.
    if (!guard(QStringLiteral("SSCommand1_Click"), [&] { weight = weightText(readRegionalNumber(typed)); })) return;
    Unload();
}

void FrmPeso::SSCommand2_Click() {
    weight.reset();
    Unload();
}

bool FrmPeso::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter only moves the focus to the confirm key, so a second, deliberate press is
            // needed to accept the weight.
            SSCommand1->setFocus();
            return true;
        }
        // Only typed characters are sifted: the cursor keys, Delete and Tab keep their work.
        const QString t = key->text();
        if (t.isEmpty() || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
        // Backspace carries a control character as its text and would fail the digit test without
        // a case of its own. Returning true swallows the key.
        const bool accepted = key->key() == Qt::Key_Backspace || (t.size() == 1 && (t[0].isDigit() || t[0] == QLatin1Char(',')));
        return !accepted;
    }
    if (watched == Text1 && event->type() == QEvent::MouseButtonPress) {
        guard(QStringLiteral("Richiamo della Tastiera"), [&] {
            auto& kb = form<frmTastiera>();
            int mode = 1;
            kb.AbilitaDisabilita(mode, this, QStringLiteral("Text1"), false);
            kb.Show(vbModal);
        });
        // The press ends here; the field itself does not handle it after the on-screen keyboard
        // closes.
        return true;
    }
    return Form::eventFilter(watched, event);
}

std::optional<QString> weighDish(const QString& prompt) {
    // Each use loads the pad anew.
    if (Form* old = formregistry::find(QStringLiteral("FrmPeso"))) old->Unload();
    auto& pad = form<FrmPeso>();
    pad.Load();
    pad.Label1->setText(prompt);
    pad.Show(vbModal);
    std::optional<QString> answer = pad.weight;
    // Both keys have already unloaded the pad; this covers a window that was closed some other
    // way.
    if (!pad.isUnloaded()) pad.Unload();
    return answer;
}
