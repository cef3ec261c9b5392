/*
 * Gives dialogs their OK, Cancel and Help keys and their F1 handling. The key row and the key
 * filter each take a help callback but don't know of each other, so a dialog that wants both a
 * Help button and F1 calls both functions.
 */
#include "tapeplugin/dialogs/dialogcommon.h"

#include <QKeyEvent>

namespace tape {

namespace {
class HelpKeyFilter : public QObject {
public:
    HelpKeyFilter(QDialog* dialog, std::function<void()> help) : QObject(dialog), help_(std::move(help)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if ((key->key() != Qt::Key_F1 && key->key() != Qt::Key_Help) || key->modifiers() != Qt::NoModifier) return false;
        e->accept();  // an override accepted: the key comes as a key press instead of a shortcut
        if (e->type() == QEvent::KeyPress && help_) help_();
        // True ends the event here, so the dialog doesn't see the key, even when help_ is empty.
        return true;
    }

private:
    std::function<void()> help_;
};
}  // namespace

void installHelpKey(QDialog* dialog, std::function<void()> help) {
    // The filter is a child of the dialog and is deleted with it, so no one has to keep the
    // pointer.
    dialog->installEventFilter(new HelpKeyFilter(dialog, std::move(help)));
}

void makeTouchSized(QWidget* control) { control->setMinimumHeight(kTouchRow); }

QDialogButtonBox* makeDialogKeys(QDialog* dialog, const std::function<void()>& help) {
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* ok = box->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("ok"));
    box->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    if (help) box->addButton(QDialogButtonBox::Help)->setObjectName(QStringLiteral("help"));
    for (QAbstractButton* b : box->buttons()) {
        b->setMinimumSize(kTouchKeyWidth, kTouchRow);
        // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
        // then become the target of Enter.
        if (auto* key = qobject_cast<QPushButton*>(b)) key->setAutoDefault(false);
    }
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(box, &QDialogButtonBox::helpRequested, dialog, [help] {
        if (help) help();
    });
    return box;
}

}  // namespace tape
