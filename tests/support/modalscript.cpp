/*
 * Plays scripted steps against the dialogs the modal host hands over, in the order they were
 * declared. While the test builds the script, the Step methods only store actions; drive runs them
 * when a matching dialog arrives, and plainMessage answers message boxes. Both move the same next_
 * cursor, which only goes forward, and what was shown is recorded before the step acts. A mismatch
 * becomes a test failure, and the dialog is hidden or given a cautious answer so that the code
 * under test can go on. The constructor installs the script as driver; the destructor reinstates
 * the previous one and reports unused steps.
 */
#include "modalscript.h"

#include "core/forms/form.h"
#include "core/base/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A negative index means the control belongs to no array, so its bare name is the key; element 1
// of ImgSfondo becomes "ImgSfondo(1)", the form find also accepts.
QString controlKey(const QWidget* w) {
    const int i = controlIndex(w);
    return i < 0 ? w->objectName() : w->objectName() + "(" + QString::number(i) + ")";
}

ShownDialog snapshot(Form& f) {
    ShownDialog s;
    s.name = f.name();
    s.caption = f.caption();
    for (QWidget* w : f.controls()) {
        const QString key = controlKey(w);
        // Asks whether the control would show inside the dialog, so a dialog that is itself hidden
        // does not make all its controls read as invisible.
        s.visible[key] = w->isVisibleTo(&f);
        if (auto c = controlCaption(w)) {
            s.texts[key] = *c;
            continue;
        }
        // A control whose text cannot be read must not cost the rest of the snapshot, so the
        // exception is dropped.
        try {
            s.texts[key] = controlText(w);
        } catch (...) {
        }
    }
    return s;
}

// sendEvent delivers at once, so the control's handlers have run by the time this returns.
void sendKey(QWidget* w, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}

QWidget* required(Form& f, const QString& control) {
    QWidget* w = ModalScript::find(f, control);
    if (!w) ADD_FAILURE() << "dialog " << f.name().toStdString() << " has no control " << control.toStdString();
    return w;
}

}  // namespace

QWidget* ModalScript::find(Form& f, const QString& control) {
    // Splits "ImgSfondo(1)" into the name and index 1, allowing spaces around both; a name without
    // a number in brackets does not match and is looked up as it is.
    static const QRegularExpression indexed(R"(^\s*([^()]+?)\s*\((\d+)\)\s*$)");
    const auto m = indexed.match(control);
    if (m.hasMatch()) return f.control(m.captured(1), m.captured(2).toInt());
    return f.control(control);
}

ModalScript::Step& ModalScript::Step::type(const QString& control, const QString& text) {
    // The strings are captured by value because the action runs later, when the caller's
    // temporaries are gone.
    actions.push_back([control, text](Form& f) {
        if (QWidget* w = required(f, control)) setControlText(w, text);
    });
    return *this;
}

ModalScript::Step& ModalScript::Step::keys(const QString& control, const QString& chars) {
    actions.push_back([control, chars](Form& f) {
        QWidget* w = required(f, control);
        for (QChar c : chars) {
            if (!w) return;
            // Letters map to one key whatever their case, so "a" and "A" both send Key_A and
            // differ only in the text; "7" gives Key_7, and other characters use their own code,
            // which for ASCII punctuation is the Qt key value.
            const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                            : c.isDigit() ? Qt::Key_0 + (c.unicode() - '0')
                                          : c.unicode();
            sendKey(w, key, QString(c));
        }
    });
    return *this;
}

ModalScript::Step& ModalScript::Step::key(const QString& control, int qtKey) {
    actions.push_back([control, qtKey](Form& f) {
        if (QWidget* w = required(f, control)) {
            // Return, Enter and Backspace carry the control character a real keyboard sends; other
            // keys go with empty text.
            QString text;
            if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) text = "\r";
            else if (qtKey == Qt::Key_Backspace) text = "\b";
            sendKey(w, qtKey, text);
        }
    });
    return *this;
}

ModalScript::Step& ModalScript::Step::click(const QString& control) {
    actions.push_back([control](Form& f) {
        QWidget* w = required(f, control);
        if (!w) return;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->click();
        else if (auto* i = qobject_cast<SkinImage*>(w)) i->click();
        else if (auto* l = qobject_cast<SkinLabel*>(w)) l->click();
        else ADD_FAILURE() << control.toStdString() << " cannot be clicked";
    });
    return *this;
}

ModalScript::Step& ModalScript::Step::closeBox() {
    actions.push_back([](Form& f) { f.close(); });
    return *this;
}

ModalScript::Step& ModalScript::Step::then(Action a) {
    actions.push_back(std::move(a));
    return *this;
}

ModalScript::Step& ModalScript::Step::optional() {
    mayNotCome = true;
    return *this;
}

int ModalScript::pending() const {
    int n = 0;
    // An optional step adds 0, so only the dialogs that must still come are counted.
    for (size_t i = next_; i < steps_.size(); ++i) n += !steps_[i]->mayNotCome;
    return n;
}

bool ModalScript::matches(const Step& s, const Form& dialog) const {
    // The dialog's name is compared without regard to case, its C++ class name exactly; a plain
    // step matches no dialog.
    return !s.plain && (s.dialog.compare(dialog.name(), Qt::CaseInsensitive) == 0 ||
                        s.dialog == QLatin1String(dialog.metaObject()->className()));
}

ModalScript::ModalScript() : previous_(modalhost::driver()) { modalhost::setDriver(this); }

ModalScript::~ModalScript() {
    // Puts back the driver found at construction, so a script nested in another hands control back
    // to the outer one.
    modalhost::setDriver(previous_);
    for (size_t i = next_; i < steps_.size(); ++i)
        if (!steps_[i]->mayNotCome)
            ADD_FAILURE() << "expected dialog never shown: "
                      << (steps_[i]->plain ? std::string("MsgBox") : steps_[i]->dialog.toStdString());
}

ModalScript::Step& ModalScript::expect(const QString& dialogName) {
    auto s = std::make_unique<Step>();
    s->dialog = dialogName;
    steps_.push_back(std::move(s));
    // The reference stays valid as more steps are added, since the vector moves only the pointers
    // and not the steps.
    return *steps_.back();
}

void ModalScript::expectPlain(int answer) {
    auto s = std::make_unique<Step>();
    s->plain = true;
    s->answer = answer;
    steps_.push_back(std::move(s));
}

namespace {
// The on-screen keyboard that a touched field opened, where the script does not ask for it: the
// test types as with a keyboard of its own, so it is closed untouched and the field keeps the focus.
bool closedFieldKeyboard(Form& dialog) {
    if (!dialog.property("forTouchedField").toBool()) return false;
    if (dialog.isVisible()) dialog.Hide();
    return true;
}
}  // namespace

void ModalScript::drive(Form& dialog) {
    const QString name = dialog.name();
    // A field keyboard the script does not ask for (now or after the steps that may not come).
    bool asked = false;
    // Looks through the optional steps up to and including the first required one. With an
    // optional A before a required B and then C, a keyboard matching A or B is asked for, but one
    // matching C is not.
    for (size_t k = next_; k < steps_.size() && !asked; ++k) {
        asked = matches(*steps_[k], dialog);
        if (!steps_[k]->mayNotCome) break;
    }
    if (!asked && closedFieldKeyboard(dialog)) return;
    shown_ << snapshot(dialog);
    while (next_ < steps_.size() && steps_[next_]->mayNotCome && !matches(*steps_[next_], dialog)) ++next_;
    // Optional steps that do not fit have been passed over by now, so the step at the cursor
    // either matches or the dialog is unexpected.
    if (next_ >= steps_.size() || !matches(*steps_[next_], dialog)) {
        ADD_FAILURE() << "unexpected dialog " << name.toStdString() << " (" << dialog.caption().toStdString() << ")";
        if (dialog.isVisible()) dialog.Hide();
        return;
    }
    // The cursor moves before the actions run, because an action may open another dialog and
    // re-enter this method, which must then find the following step.
    Step& s = *steps_[next_++];
    for (const Action& a : s.actions) {
        // Checked before each action, so a click that closes the dialog has to be the last one
        // scripted.
        if (!dialog.isVisible()) {
            ADD_FAILURE() << "dialog " << name.toStdString() << " closed before its scripted actions ended";
            return;
        }
        a(dialog);
    }
}

void ModalScript::expectPlainKey(int qtKey) {
    auto s = std::make_unique<Step>();
    s->plain = true;
    s->plainKey = qtKey;
    steps_.push_back(std::move(s));
}

int ModalScript::plainMessage(const QString& text, int buttons, const QString& title) {
    ShownDialog d;
    d.name = "MsgBox";
    d.caption = title;
    d.texts["text"] = text;
    d.buttons = buttons;
    shown_ << d;
    while (next_ < steps_.size() && steps_[next_]->mayNotCome && !steps_[next_]->plain) ++next_;
    if (next_ >= steps_.size() || !steps_[next_]->plain) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return cautiousAnswer(buttons);
    }
    const Step& step = *steps_[next_++];
    // Without a key no window is opened and the scripted answer is returned directly.
    if (!step.plainKey) return step.answer;
    // An index is kept, not a reference, since the list may reallocate if it grows.
    const qsizetype record = shown_.size() - 1;
    bool pressed = false;
    // Queued before messageWindow is called, because the key has to be sent from inside the event
    // loop of the window that call opens.
    QTimer::singleShot(0, [this, record, key = step.plainKey, &pressed] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message window is open";
            return;
        }
        QWidget* focus = box->focusWidget();
        auto* focused = qobject_cast<QAbstractButton*>(focus);
        // Read before the key is sent, as the key normally closes the window.
        shown_[record].texts["default"] = box->defaultButton() ? box->defaultButton()->text() : QString();
        shown_[record].texts["focus"] = focused ? focused->text() : QString();
        pressed = true;
        sendKey(focus ? focus : box, key, key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r") : QString());
        // A key the window does not answer leaves it open: it is closed, and the test sees the
        // cautious answer.
        if (box->isVisible()) {
            ADD_FAILURE() << "the key left the message window open";
            box->done(QMessageBox::NoButton);
        }
    });
    const int answer = messageWindow(text, buttons, title);
    // Stays false when the timer found no message window, so the answer did not come from the key.
    if (!pressed) ADD_FAILURE() << "the message window was not pressed";
    return answer;
}

void ModalScript::leftOpen(Form& dialog) {
    ADD_FAILURE() << "dialog " << dialog.name().toStdString() << " left open by the script";
}

void StrictModalDriver::drive(Form& dialog) {
    if (closedFieldKeyboard(dialog)) return;
    ADD_FAILURE() << "unexpected dialog " << dialog.name().toStdString() << " (no script)";
    if (dialog.isVisible()) dialog.Hide();
}

int StrictModalDriver::plainMessage(const QString& text, int buttons, const QString&) {
    ADD_FAILURE() << "unexpected message box (no script): " << text.toStdString();
    return cautiousAnswer(buttons);
}

// Silent because drive has already either put away a field keyboard or reported the dialog.
void StrictModalDriver::leftOpen(Form&) {}

QStringList answeringBoxes(const std::function<void()>& command, const QStringList& answers) {
    ModalScript script;
    for (const QString& a : answers) {
        // Any answer other than "notice" expects the question box, and any but "no" confirms it,
        // so "ok" and "yes" act alike.
        if (a == QLatin1String("notice"))
            script.expect(QStringLiteral("frmInfo"));  // closes by itself
        else
            script.expect(QStringLiteral("FrmNewMsgBox")).click(a == QLatin1String("no") ? QStringLiteral("cmdAnnulla") : QStringLiteral("CmdOk"));
    }
    command();
    QStringList shown;
    // The texts come from the snapshots, so they are what each box showed before it was clicked;
    // boxes that never came are reported when the script is destroyed on return.
    for (const ShownDialog& d : script.shown())
        shown << d.texts.value(d.name == QLatin1String("frmInfo") ? QStringLiteral("lblMsg") : QStringLiteral("LblTitolo"));
    return shown;
}
