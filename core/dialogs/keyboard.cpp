#include "core/dialogs/keyboard.h"

#include "core/base/settingrules.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/base/errorlog.h"
#include "core/forms/formresize.h"
#include "core/forms/formbackground.h"
#include "core/forms/mainservices.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "platform/clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

namespace {

constexpr int kPitch = 780;   // key pitch in twips
constexpr int kKey = 720;     // key size in twips
constexpr int kPadTop = 240;  // room for the frame's caption
constexpr int kPadLeft = 60;

// Placing a key in a control array puts it on the window; the pad's keys stay in their frame,
// where their places are measured.
void keepInPad(QWidget* key, QWidget* pad) {
    key->setParent(pad);
    key->show();
}
constexpr WinColor kCapsOff = RGB(224, 224, 224);
constexpr WinColor kCapsOn = RGB(255, 0, 0);

QString setupIni() { return settings::filePath(settings::File::StationSetUp); }

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& title, int l, int t, int w, int h) {
    auto* f = new QGroupBox(title, parent);
    f->setObjectName(name);
    setTwipsGeometry(f, l, t, w, h);
    return f;
}

}  // namespace

frmTastiera::frmTastiera() : ssAlfa(this, "ssAlfa"), ssNumeri(this, "ssNumeri") {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption("Tastiera virtuale");
    setClientTwips(this, 14820, 5640);

    Label1 = new QLabel("TESTO DIGITATO:", this);
    Label1->setObjectName("Label1");
    Label1->setFont(QFont("Verdana", 10, QFont::Bold));
    setTwipsGeometry(Label1, 120, 120, 3000, 330);

    lblDigitazione = new QLineEdit(this);
    lblDigitazione->setObjectName("lblDigitazione");
    lblDigitazione->setFont(QFont("Verdana", 16, QFont::Bold));
    setTwipsGeometry(lblDigitazione, 120, 480, 9360, 660);
    lblDigitazione->installEventFilter(this);

    lblAvvisoData = new QLabel(" *** Il formato della data deve essere        gg/mm/aaaa", this);
    lblAvvisoData->setObjectName("lblAvvisoData");
    lblAvvisoData->setWordWrap(true);
    lblAvvisoData->setFont(QFont("Verdana", 10, QFont::Bold));
    setForeColor(lblAvvisoData, RGB(255, 0, 0));
    setTwipsGeometry(lblAvvisoData, 9720, 120, 3480, 1080);

    cmdAnnulla = new QPushButton("Esci", this);
    cmdAnnulla->setObjectName("cmdAnnulla");
    setTwipsGeometry(cmdAnnulla, 13320, 120, 1400, 600);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmTastiera::cmdAnnulla_Click);

    frAlfabeto = makeFrame(this, "frAlfabeto", "Alfabeto", 120, 1320, 9480, 4200);
    frNumeri = makeFrame(this, "frNumeri", "Numeri", 9720, 1320, 2460, 3420);
    FrComandi = makeFrame(this, "FrComandi", "Comandi", 12300, 1320, 2400, 3720);
    frChilo = makeFrame(this, "frChilo", "Al Chilo", 9720, 4800, 2460, 720);
    frChilo->setEnabled(false);
    ckChilo = new QCheckBox("Al Chilo", frChilo);
    ckChilo->setObjectName("ckChilo");
    setTwipsGeometry(ckChilo, 120, 240, 2200, 420);

    // letter pad
    const struct {
        const char* name;
        QString caption;
        QString typed;
    } row0[] = {{"SSEuro", QString(QChar(0x20AC)), QString()}, {"SSDollaro", "$", "$"}, {"SSPerc", "%", "%"},
                {"SSCommerciale", "&&", "&"},                  {"SSDiviso", "/", "/"},   {"SSParR", "(", "("},
                {"SSParL", ")", ")"},                          {"SSUguale", "=", "="}};
    for (int i = 0; i < 8; ++i) {
        QPushButton* b = addKey(frAlfabeto, row0[i].name, row0[i].caption, i, 0);
        const QString typed = row0[i].typed;
        if (typed.isEmpty())
            connect(b, &QPushButton::clicked, this, [this] {
                guard("componi stringa", [&] {
                    composer_.text = lblDigitazione->text();
                    composer_.italian = station().italian();
                    echo(composer_.currency());
                });
            });
        else connect(b, &QPushButton::clicked, this, [this, typed] { typeKey(typed); });
    }
    const auto letterKey = [this](int index, int col, int row) {
        auto* b = new QPushButton(KeyboardComposer::letterCaption(index).replace("&", "&&"), frAlfabeto);
        b->setFont(QFont("Verdana", 12, QFont::Bold));
        b->setFocusPolicy(Qt::NoFocus);
        setTwipsGeometry(b, kPadLeft + col * kPitch, kPadTop + row * kPitch, kKey, kKey);
        ssAlfa.place(index, b);
        keepInPad(b, frAlfabeto);
        connect(b, &QPushButton::clicked, this, [this, index] {
            try {
                composer_.text = lblDigitazione->text();
                composer_.caps = ckMaiusc->isChecked();
                echo(composer_.letter(index));
                lblDigitazione->setFocus();
            } catch (...) {
                // letter keys stop silently
            }
        });
    };
    letterKey(26, 8, 0);
    ssCancellaCarattere = addKey(frAlfabeto, "ssCancellaCarattere", "Canc", 9, 0, 2);
    connect(ssCancellaCarattere, &QPushButton::clicked, this, [this] {
        try {
            composer_.text = lblDigitazione->text();
            echo(composer_.deleteAndEcho());
        } catch (...) {
        }
    });
    for (int i = 0; i < 10; ++i) letterKey(i, i, 1);
    letterKey(27, 10, 1);
    letterKey(28, 11, 1);
    for (int i = 10; i < 19; ++i) letterKey(i, i - 10, 2);
    QPushButton* colon = addKey(frAlfabeto, "ssDuePunti", ":", 9, 2);
    connect(colon, &QPushButton::clicked, this, [this] { typeKey(":"); });
    cmdConferma = addKey(frAlfabeto, "cmdConferma", "Invio", 10, 2, 2, 2);
    connect(cmdConferma, &QPushButton::clicked, this, &frmTastiera::cmdConferma_Click);
    for (int i = 19; i < 26; ++i) letterKey(i, i - 19, 3);
    QPushButton* backslash = addKey(frAlfabeto, "SSSlash", "\\", 7, 3);
    connect(backslash, &QPushButton::clicked, this, [this] { typeKey("\\"); });
    QPushButton* apostrophe = addKey(frAlfabeto, "SSApice", "'", 8, 3);
    connect(apostrophe, &QPushButton::clicked, this, [this] { typeKey("'"); });
    QPushButton* space = addKey(frAlfabeto, "ssSpazio", "Spazio", 0, 4, 8);
    connect(space, &QPushButton::clicked, this, [this] { typeKey(" "); });
    ckMaiusc = new QCheckBox("Maiusc", frAlfabeto);
    ckMaiusc->setObjectName("ckMaiusc");
    ckMaiusc->setFont(QFont("Verdana", 10, QFont::Bold));
    setTwipsGeometry(ckMaiusc, kPadLeft + 8 * kPitch, kPadTop + 4 * kPitch, 3 * kPitch + kKey, kKey);
    connect(ckMaiusc, &QCheckBox::toggled, this, [this] { ckMaiusc_Click(); });

    // number pad
    for (int d = 1; d <= 9; ++d) {
        auto* b = new QPushButton(QString::number(d), frNumeri);
        b->setFont(QFont("Verdana", 14, QFont::Bold));
        b->setFocusPolicy(Qt::NoFocus);
        setTwipsGeometry(b, kPadLeft + (d - 1) % 3 * kPitch, kPadTop + (d - 1) / 3 * kPitch, kKey, kKey);
        ssNumeri.place(d, b);
        keepInPad(b, frNumeri);
    }
    ssVirgola = addKey(frNumeri, "ssVirgola", ",", 0, 3);
    connect(ssVirgola, &QPushButton::clicked, this, [this] { typeKey(","); });
    {
        auto* b = new QPushButton("0", frNumeri);
        b->setFont(QFont("Verdana", 14, QFont::Bold));
        b->setFocusPolicy(Qt::NoFocus);
        setTwipsGeometry(b, kPadLeft + kPitch, kPadTop + 3 * kPitch, kKey, kKey);
        ssNumeri.place(0, b);
        keepInPad(b, frNumeri);
    }
    QPushButton* point = addKey(frNumeri, "ssPunto", ".", 2, 3);
    connect(point, &QPushButton::clicked, this, [this] { typeKey("."); });
    for (int d = 0; d <= 9; ++d)
        connect(ssNumeri.at(d), &QPushButton::clicked, this, [this, d] { typeKey(QString::number(d)); });

    // command pad
    const auto command = [this](const char* name, const QString& caption, int row) {
        auto* b = new QPushButton(caption, FrComandi);
        b->setObjectName(name);
        b->setFont(QFont("Verdana", 9, QFont::Bold));
        b->setFocusPolicy(Qt::NoFocus);
        setTwipsGeometry(b, kPadLeft, kPadTop + row * 1140, 2280, 1080);
        return b;
    };
    ssIndietro = command("ssIndietro", "Cancella carattere", 0);
    connect(ssIndietro, &QPushButton::clicked, this, [this] {
        try {
            composer_.text = lblDigitazione->text();
            composer_.deleteLast();
            lblDigitazione->setText(composer_.text);
        } catch (...) {
        }
    });
    auto* clearAll = command("", "Cancella tutto", 1);
    ssNumeri.place(10, clearAll);
    keepInPad(clearAll, FrComandi);
    connect(clearAll, &QPushButton::clicked, this, [this] {
        composer_.clear();
        lblDigitazione->setText(QString());
    });
    ssInvio = command("ssInvio", "Conferma", 2);
    connect(ssInvio, &QPushButton::clicked, this, &frmTastiera::ssInvio_Click);

    createSkinArrays();
    centerWindow(this);
    fitFormToScreen(*this);
}

QPushButton* frmTastiera::addKey(QWidget* pad, const QString& name, const QString& caption, int col, int row, int cols,
                                 int rows) {
    auto* b = new QPushButton(caption, pad);
    b->setObjectName(name);
    b->setFont(QFont("Verdana", caption.size() > 2 ? 10 : 12, QFont::Bold));
    b->setFocusPolicy(Qt::NoFocus);
    setTwipsGeometry(b, kPadLeft + col * kPitch, kPadTop + row * kPitch, kKey + (cols - 1) * kPitch,
                     kKey + (rows - 1) * kPitch);
    return b;
}

QPushButton* frmTastiera::key(const QString& name) const {
    static const QRegularExpression indexed(R"(^\s*([^()\s]+)\s*\((\d+)\)\s*$)");
    const auto m = indexed.match(name);
    if (m.hasMatch()) return controlAs<QPushButton>(m.captured(1), m.captured(2).toInt());
    return controlAs<QPushButton>(name);
}

void frmTastiera::typeKey(const QString& s) {
    guard("componi stringa", [&] {
        composer_.text = lblDigitazione->text();
        echo(composer_.type(s));
    });
}

void frmTastiera::echo(const std::optional<QString>& text) {
    if (text && target_) {
        // The field keeps what its own rules let through; the keyboard shows and goes on from that.
        if (typeIntoField(target_, *text) && text == composer_.text) composer_.text = controlText(target_);
    }
    lblDigitazione->setText(composer_.text);
}

namespace {

// The text box a key typed on the field goes into: the field itself or an editable combo box's.
QLineEdit* typedBox(QWidget* field) {
    if (auto* e = qobject_cast<QLineEdit*>(field)) return e;
    if (auto* c = qobject_cast<QComboBox*>(field); c && c->isEditable()) return c->lineEdit();
    return nullptr;
}

void sendKey(QWidget* to, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(to, &release);
}

// The key code a physical keyboard gives with the character.
std::pair<int, Qt::KeyboardModifiers> keyOf(QChar c) {
    if (c >= u'a' && c <= u'z') return {Qt::Key_A + (c.unicode() - u'a'), Qt::NoModifier};
    if (c >= u'A' && c <= u'Z') return {Qt::Key_A + (c.unicode() - u'A'), Qt::ShiftModifier};
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) return {c.unicode(), Qt::NoModifier};
    return {Qt::Key_unknown, Qt::NoModifier};
}

}  // namespace

void showNumberPad(Form& window, QLineEdit* box) {
    auto& kb = form<frmTastiera>();
    int mode = 1;
    kb.AbilitaDisabilita(mode, &window, box->objectName(), false);
    kb.Show(vbModal);
}

bool typeIntoField(QWidget* field, const QString& text) {
    QLineEdit* box = typedBox(field);
    if (!box || !box->inputMask().isEmpty() || box->isReadOnly() || !box->isEnabled()) {
        // A masked box, a box that takes no keys (read-only or disabled: the window fills it from
        // the keyboard alone) or a control without typing takes the text as it is.
        setControlText(field, text);
        return false;
    }
    const QString now = box->text();
    if (now == text) return true;
    qsizetype same = 0;
    while (same < now.size() && same < text.size() && now[same] == text[same]) ++same;
    // The keyboard composes the whole text: a completer's guess would be typed over by the next key.
    QPointer<QCompleter> completer = box->completer();
    if (completer) box->setCompleter(nullptr);
    QWidget* to = qobject_cast<QComboBox*>(field) ? static_cast<QWidget*>(box) : field;
    box->deselect();
    box->end(false);
    for (qsizetype i = now.size(); i > same; --i) sendKey(to, Qt::Key_Backspace, QString());
    if (box->text() != now.left(same)) box->setText(now.left(same));  // a field that takes no Backspace
    for (qsizetype i = same; i < text.size(); ++i) {
        box->end(false);
        const auto [key, modifiers] = keyOf(text[i]);
        sendKey(to, key, QString(text[i]), modifiers);
    }
    if (completer) box->setCompleter(completer);
    return true;
}

void frmTastiera::Form_Load() {
    guard("load", [&] {
        setBackColor(ckMaiusc, kCapsOff);
        PassoErrore = 0;
        createSkinElements(*this, 1, kSkinBackground);
        PassoErrore = 1;
        DisegnaTasto(cmdAnnulla, 1, "grigio", 3, this, 0);
    });
    guard("load", [&] {
        const QString shift = LeggiIni(setupIni(), "Tastiera", "Shift", "Vero");
        if (shift == "Vero") {
            if (ckMaiusc->isChecked()) ckMaiusc_Click();
            else ckMaiusc->setChecked(true);
        } else {
            ckMaiusc->setChecked(false);
        }
    });
    CaricaSfondoForm(*this);
}

void frmTastiera::ckMaiusc_Click() {
    guard("ckMaiusc_Click", [&] {
        const bool on = ckMaiusc->isChecked();
        setBackColor(ckMaiusc, on ? kCapsOn : kCapsOff);
        ScriviIni(setupIni(), "Tastiera", "Shift", on ? QString("Vero") : QString("Falso"));
    });
}

void frmTastiera::AbilitaDisabilita(int& iPerCosa, Form* nNForm, const QString& oNOggetto, bool UsoPSW) {
    guard("abidisabi", [&] {
        const KeyboardModeLayout row = keyboardModeLayout(iPerCosa);
        frAlfabeto->setEnabled(row.letters);
        frNumeri->setEnabled(row.numbers);
        if (row.comma) ssVirgola->setEnabled(*row.comma);
        if (row.byWeight) frChilo->setEnabled(*row.byWeight);
        lblAvvisoData->setVisible(row.dateNotice);
        if (iPerCosa == 9) iPerCosa = 8;
    });
    guard("abidisabi", [&] {
        password_ = UsoPSW;
        lblDigitazione->setEchoMode(UsoPSW ? QLineEdit::Password : QLineEdit::Normal);
        lblDigitazione->setStyleSheet(UsoPSW ? "lineedit-password-character: 42" : "");
        composer_.setMode(iPerCosa);
        target_form_ = nNForm;
        target_name_ = oNOggetto;
    });
}

QWidget* frmTastiera::findTarget() const {
    if (!target_form_) throw AppError(ctlerr::ObjectRequired, "Object required: target window");
    static const QRegularExpression indexed(R"(^\s*([^()]+?)\s*\((\d+)\)\s*$)");
    QString name = target_name_;
    int index = -1;
    const auto m = indexed.match(target_name_);
    if (m.hasMatch()) {
        name = m.captured(1);
        index = m.captured(2).toInt();
    }
    QWidget* w = target_form_->control(name.trimmed(), index);
    if (!w) throw AppError(ctlerr::PropertyMissing, "Control not found: " + target_name_);
    return w;
}

static void maskTarget(QWidget* target) {
    if (auto* e = qobject_cast<QLineEdit*>(target)) {
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet("lineedit-password-character: 42");
    }
}

void frmTastiera::Form_Activate() {
    guard("Form_Activate", [&] {
        target_ = findTarget();
        if (password_) maskTarget(target_);
        // A date picker's date is typed anew: the first digit starts the day.
        lblDigitazione->setText(qobject_cast<QDateTimeEdit*>(target_) ? QString() : controlText(target_));
        composer_.text = lblDigitazione->text();
        position();
    });
    lblDigitazione->setFocus();
}

void frmTastiera::position() {
    // Next to the target: half the keyboard's width to the left of it and just below it. The
    // target's place on the screen gives it directly; scaling by the keyboard's own place on the
    // screen, as it stands before it moves, divided by zero on a keyboard as wide as the screen
    // and drifted with the window frame from one opening to the next.
    const TwipsRect me = twipsGeometry(this);
    const QPoint t = target_ ? target_->mapToGlobal(QPoint(0, 0)) : QPoint();
    const QSize screen = screenTwips();
    long left = pixelsToTwips(t.x()) - me.width / 2 + 1000;
    long top = pixelsToTwips(t.y()) + 1200;
    if (left + me.width > screen.width()) left = screen.width() - me.width;
    if (left < 0) left = 50;
    // Without room below, as low as the screen allows, else above the target: the box typed into
    // stays in sight.
    const long height = std::max<long>(me.height, pixelsToTwips(frameGeometry().height()));
    if (height + top > screen.height()) {
        const long targetBottom = pixelsToTwips(t.y() + (target_ ? target_->height() : 0));
        top = screen.height() - height;
        if (top < targetBottom) top = pixelsToTwips(t.y()) - height - 200;
        if (top < 0) top = std::max<long>(0, screen.height() - height);
    }
    moveWindowTwips(this, static_cast<int>(left), static_cast<int>(top));
}

bool frmTastiera::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblDigitazione && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            cmdConferma_Click();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmTastiera::cmdConferma_Click() { conferma(false); }
void frmTastiera::ssInvio_Click() { conferma(true); }
void frmTastiera::cmdAnnulla_Click() { Unload(); }

void frmTastiera::conferma(bool commandPad) {
    bool close = true;
    guard("conferma", [&] {
        QWidget* target = nullptr;
        try {
            target = findTarget();
        } catch (...) {
            return;  // no target: close without writing
        }
        if (lblDigitazione->echoMode() == QLineEdit::Password) maskTarget(target);
        composer_.text = lblDigitazione->text();
        if (qobject_cast<QDateTimeEdit*>(target) && composer_.text.isEmpty()) return;  // nothing typed: the picker keeps its date
        const auto c = composer_.confirm(frChilo->isEnabled(), ckChilo->isChecked(), platform::now().date());
        switch (c.kind) {
        case KeyboardComposer::Confirmation::DateError:
            close = false;
            NewMsgBox("Scrivere la data in Modo Corretto", 0, "", "", "", "");
            return;
        case KeyboardComposer::Confirmation::WriteDate:
            if (commandPad)
                if (auto* e = qobject_cast<QLineEdit*>(target)) e->setInputMask("99/99/9999");
            setControlText(target, c.value);
            return;
        case KeyboardComposer::Confirmation::Write: typeIntoField(target, c.value); return;
        }
    });
    if (close) Unload();
}

void frmTastiera::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index + 1) {
    case 1: cmdAnnulla_Click(); break;
    case 2: cmdConferma_Click(); break;
    default: break;
    }
}
