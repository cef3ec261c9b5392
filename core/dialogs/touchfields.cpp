#include "core/dialogs/touchfields.h"

#include "core/dialogs/keyboard.h"
#include "core/forms/formregistry.h"
#include "core/forms/modalhost.h"
#include "core/settings/interfacesettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleValidator>
#include <QEvent>
#include <QIntValidator>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace {

constexpr const char* kMode = "keyboardMode";

// The windows whose fields a person fills by hand and that open no keyboard of their own for them.
const QSet<QString>& keyboardWindows() {
    static const QSet<QString> names = {
        "frmClienti", "frmFornitori", "Varianti", "OrdiniCarico", "OrdiniCarico800x600",
        "frmGestioneDati", "frmServizi", "frmAddebitoCamera", "FrmAddebitoGiornaliero", "FrmValuta", "frmMail_Hotel",
        "frmNewContoHotel", "FrmPrenotazioni", "frmCollaboratori", "GestioneAgenti", "FrmReso", "frmPrimaNota", "FrmBollaMag", "frmFatture", "datiges",
        "GestioneDocumenti", "FrmSconti", "frmElencoClientiFidelity"};
    return names;
}

// Follows the touches of the fields of every window that offers the keyboard. A touch opens it
// once the press and release are over, unless the keyboard came up meanwhile (the window's own
// handler opened it).
class TouchFields : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("frmTastiera")) ++keyboardShows_;
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease) return false;
        auto* field = qobject_cast<QLineEdit*>(o);
        if (!field || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
        if (e->type() == QEvent::MouseButtonPress) {
            pressed_ = field;
            showsAtPress_ = keyboardShows_;
            return false;
        }
        if (pressed_ != field || keyboardShows_ != showsAtPress_ || fieldKeyboardMode(field) == 0) return false;
        pressed_ = nullptr;
        const int shows = keyboardShows_;
        QPointer<QLineEdit> target(field);
        QTimer::singleShot(0, this, [this, target, shows] {
            if (target && keyboardShows_ == shows && target->isVisible()) open(*target);
        });
        return false;
    }

private:
    static void open(QLineEdit& field) {
        auto* window = qobject_cast<Form*>(field.window());
        if (!window) return;
        const QWidget* control = namedField(&field);
        QString name = control->objectName();
        if (const int k = controlIndex(control); k >= 0) name += QStringLiteral("(%1)").arg(k);
        int mode = fieldKeyboardMode(&field);
        auto& keyboard = form<frmTastiera>();
        keyboard.Load();
        keyboard.AbilitaDisabilita(mode, window, name, field.echoMode() != QLineEdit::Normal);
        // Marked while it is open, so that a caller can tell it from a keyboard a window opened.
        keyboard.setProperty("forTouchedField", true);
        QPointer<frmTastiera> shown(&keyboard);
        QPointer<QLineEdit> back(&field);
        keyboard.Show(vbModal);
        if (shown) shown->setProperty("forTouchedField", false);
        if (back && back->isVisible()) {
            back->window()->activateWindow();
            back->setFocus(Qt::OtherFocusReason);
        }
    }

    QPointer<QLineEdit> pressed_;
    int keyboardShows_ = 0;
    int showsAtPress_ = 0;
};

// A check box or option button on a touch screen takes a finger anywhere on it: the toolkit's own
// click area ends with its text, so a touch on the blank part of a wide box did nothing.
class TouchBoxes : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease) return false;
        auto* box = qobject_cast<QAbstractButton*>(o);
        if (!box || !(qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box))) return false;
        auto* mouse = static_cast<QMouseEvent*>(e);
        if (mouse->button() != Qt::LeftButton) return false;
        const QPoint at = mouse->position().toPoint();
        if (e->type() == QEvent::MouseButtonPress) {
            pressed_ = nullptr;
            if (!box->isEnabled() || !box->rect().contains(at) || clickArea(*box).contains(at)) return false;
            pressed_ = box;
            return true;
        }
        if (pressed_ != box) return false;
        pressed_ = nullptr;
        if (box->isEnabled() && box->rect().contains(at)) box->click();
        return true;
    }

private:
    static QRect clickArea(const QAbstractButton& box) {
        QStyleOptionButton option;
        option.initFrom(&box);
        option.text = box.text();
        option.icon = box.icon();
        option.iconSize = box.iconSize();
        const bool check = qobject_cast<const QCheckBox*>(&box) != nullptr;
        return box.style()->subElementRect(check ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect, &option, &box);
    }

    QPointer<QAbstractButton> pressed_;
};

// A finger that rests on a list's box a moment longer than a click opened the list and, lifted,
// closed it again (the toolkit reads a late lift-off as a choice or a dismissal): on a touch
// screen the list seemed never to open. The lift-off of the touch that opened a list leaves it
// open; a finger slid away from where it pressed (onto an entry) chooses as before.
class TouchCombos : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease) return false;
        auto* mouse = static_cast<QMouseEvent*>(e);
        if (mouse->button() != Qt::LeftButton) return false;
        if (e->type() == QEvent::MouseButtonPress) {
            auto* combo = qobject_cast<QComboBox*>(o);
            opening_ = combo && combo->isEnabled() && !combo->view()->isVisible() ? combo : nullptr;
            pressedAt_ = mouse->globalPosition().toPoint();
            return false;
        }
        QPointer<QComboBox> combo = opening_;
        opening_ = nullptr;
        if (!combo || !combo->view()->isVisible()) return false;
        return (mouse->globalPosition().toPoint() - pressedAt_).manhattanLength() <= QApplication::startDragDistance();
    }

private:
    QPointer<QComboBox> opening_;
    QPoint pressedAt_;
};

}  // namespace

const QWidget* namedField(const QLineEdit* edit) {
    if (auto* combo = qobject_cast<const QComboBox*>(edit->parentWidget()); combo && combo->isEditable() && combo->lineEdit() == edit)
        return combo;
    // A date picker's text box, which has no name of its own.
    if (auto* picker = qobject_cast<const QDateTimeEdit*>(edit->parentWidget())) return picker;
    return edit;
}

void installTouchFields() {
    static TouchFields* filter = nullptr;
    if (filter || !qApp) return;
    filter = new TouchFields;
    qApp->installEventFilter(filter);
    qApp->installEventFilter(new TouchBoxes);
    qApp->installEventFilter(new TouchCombos);
}

bool returningFromKeyboard() {
    return modalhost::returningFrom().compare(QLatin1String("frmTastiera"), Qt::CaseInsensitive) == 0;
}

bool offersKeyboardOnTouch(const QWidget* window) { return window && keyboardWindows().contains(window->objectName()); }

void setFieldKeyboardMode(QWidget* field, int mode) { field->setProperty(kMode, mode); }

int fieldKeyboardMode(const QWidget* field) {
    auto* edit = qobject_cast<const QLineEdit*>(field);
    if (!edit || !interfaceSettings().TastieraVirtualeAttiva) return 0;
    const QWidget* window = edit->window();
    const QVariant set = edit->property(kMode);
    // A field given its mode offers the keyboard in any window; the others in the windows listed.
    if (!set.isValid() && !offersKeyboardOnTouch(window)) return 0;
    if (edit->isReadOnly() || !edit->isEnabled()) return 0;
    const QString name = namedField(edit)->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) return 0;
    if (set.isValid()) return set.toInt();
    // A date picker takes its date typed as day, month and year, as the keyboard's date pad writes it.
    if (auto* picker = qobject_cast<const QDateTimeEdit*>(namedField(edit)))
        return picker->isReadOnly() || (picker->displayedSections() & QDateTimeEdit::TimeSections_Mask) ? 0 : 5;
    if (qobject_cast<const QIntValidator*>(edit->validator())) return 1;
    if (qobject_cast<const QDoubleValidator*>(edit->validator())) return 8;
    return 3;
}
