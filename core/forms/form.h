#pragma once
// The base of every window. A window is built (controls placed) in its constructor and loaded on
// first use: Form_Load runs once per instance. The framework calls Form_Activate when the window
// is shown and again whenever a modal window shown over it closes; it does not rely on the window
// system's own activation. Unload asks Form_QueryUnload and Form_Unload, hides the window and
// forgets it in the registry (the next use builds a fresh one); Hide keeps it loaded.
//
//   class frmX : public Form {
//       Q_OBJECT
//   public:
//       frmX() { cmdOk = new QPushButton(this); cmdOk->setObjectName("cmdOk"); ... }
//   protected:
//       void Form_Load() override { ... }
//   };
//   form<frmX>().Show(vbModal);     // registry: one instance per window
#include "core/forms/controlarray.h"
#include "core/forms/skinelements.h"
#include "core/forms/twips.h"
#include "core/base/wincolor.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;

class ListModel;
#include <functional>
#include <memory>
#include <concepts>
#include <optional>
#include <utility>

constexpr int vbModeless = 0;
constexpr int vbModal = 1;
// Why a window is unloading (Form_QueryUnload's unloadMode).
constexpr int vbFormControlMenu = 0;  // the window's close box
constexpr int vbFormCode = 1;         // Unload in code

namespace ctlerr {
constexpr int ObjectRequired = 424;
constexpr int PropertyMissing = 438;  // object doesn't support this property
}  // namespace ctlerr

// Properties every control has in the system, on any widget.
QString controlTag(const QWidget* w);
void setControlTag(QWidget* w, const QString& tag);
// Caption of labels, buttons, check boxes, frames; nullopt for controls without one.
std::optional<QString> controlCaption(const QWidget* w);
bool setControlCaption(QWidget* w, const QString& caption);
// What a new control shows first: the caption of a control that has one, the text of a text box
// (or of an editable combo box); other controls take none.
void setInitialText(QWidget* w, const QString& text);
// A new control of type T on parent, with its object name and, when given, its caption (for a
// text box, its initial text).
template <class T>
T* namedControl(QWidget* parent, const QString& name, const QString& caption = QString()) {
    auto* w = new T(parent);
    w->setObjectName(name);
    if (!caption.isEmpty()) setInitialText(w, caption);
    return w;
}

// The same, placed at the twips rectangle (left, top, width, height) of its parent.
template <class T>
T* placedControl(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width, int height) {
    T* w = namedControl<T>(parent, name, caption);
    setTwipsGeometry(w, left, top, width, height);
    return w;
}

// A label showing a figure: right-aligned in a sunken panel, placed like placedControl.
QLabel* figureLabel(QWidget* parent, const QString& name, int left, int top, int width, int height);
// A named combo box, editable or a pick list.
QComboBox* namedCombo(QWidget* parent, const QString& name, bool editable);
// A named date picker: calendar pop-up, dates as dd/MM/yyyy.
QDateEdit* namedDatePicker(QWidget* parent, const QString& name);

// Gives a control made elsewhere its object name: named(new QLabel(text, parent), "Label1").
template <class T>
    requires std::derived_from<T, QObject>
T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// The same, then placed at the twips rectangle (left, top, width, height) of its parent.
template <class T>
    requires std::derived_from<T, QWidget>
T* placed(T* w, const char* name, int left, int top, int width, int height) {
    w->setObjectName(QString::fromLatin1(name));
    setTwipsGeometry(w, left, top, width, height);
    return w;
}

// The default value property: the text of a text box, combo box or label. Throws 438 otherwise.
QString controlText(const QWidget* w);
void setControlText(QWidget* w, const QString& text);

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    QString name() const;  // the object name; the class name until one is set

    void Load();  // runs Form_Load the first time
    bool isLoaded() const { return loaded_; }
    void Show(int modal = vbModeless);  // modal shows go through the modal host
    // The window in front when this one's load began, once, when a show follows the load in the
    // same turn of the event loop (formByName loads, then its caller shows); else null.
    Form* takeAskedBy() { return std::exchange(askedBy_, nullptr); }
    // How many times the window was asked to show itself: a caller tells whether it was shown
    // again while it waited.
    quint64 showCount() const { return showCount_; }
    void Hide();
    bool Unload();    // false when Form_QueryUnload or Form_Unload cancelled
    void Activate();  // runs Form_Activate, trapped
    bool isUnloaded() const { return unloaded_; }
    // Shown once and closed (hidden or unloaded) since: a touch or key still aimed at it, held by a
    // wait of the routine that closed it, is dropped (see Form's constructor).
    bool closedAfterShown() const { return shown_ && !isVisible(); }
    // Pausa, then whether this window is still open: something run during the pause (a timer's
    // routine) may close it (its routine goes on safely either way, see PauseHold, but has nothing
    // more to show).
    bool pauseOpen(int ms);

    QString Tag;
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& c) { setWindowTitle(c); }

    // Controls in the order they were created; by name (case ignored) and array index.
    QList<QWidget*> controls() const;
    QWidget* control(const QString& name, int index = -1) const;
    template <class T>
    T* controlAs(const QString& name, int index = -1) const {
        return qobject_cast<T*>(control(name, index));
    }

    // Skin arrays (button faces, icons, captions; element 41 of ImgSfondo is the background).
    // Windows that skin their buttons create them; the others throw 424 when asked.
    void createSkinArrays();
    bool hasSkinArrays() const { return skin_ != nullptr; }
    ControlArray<SkinImage>& ImgSfondo();
    ControlArray<SkinImage>& ImgPulsante();
    ControlArray<SkinLabel>& LblPulsante();

    // The click convention of skinned windows: a click on element k of any of the three arrays
    // acts on button k+1 through ClickPulsante.
    void ImgSfondo_Click(int index) { ClickPulsante(index); }
    void ImgPulsante_Click(int index) { ClickPulsante(index); }
    void LblPulsante_Click(int index) { ClickPulsante(index); }

    // Runs one step of a handler: a failure is logged with the window's name and procedure.
    bool guard(const QString& procedure, const std::function<void()>& step);
    // Runs a list loader: the list is emptied first; a failure (a query that cannot be opened or
    // read) is logged with the window's name and procedure and leaves the list empty, so the totals
    // read from it are zero. False when the loader failed.
    bool loadList(const QString& procedure, ListModel& list, const std::function<void()>& load);

    void setVisible(bool visible) override;

    // Set by the registry: the window is deleted after its unload.
    void setOwnedByRegistry(bool owned) { ownedByRegistry_ = owned; }
    // A window unloaded while it was shown modally, as that showing returns: deleted once the
    // routine that showed it has returned, not at the first wait of that routine (which reads its
    // answer from it after the show).
    void deleteAfterTheOpenersRoutine();

signals:
    void hiddenOrUnloaded();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(int& cancel, int unloadMode) {}
    virtual void Form_Unload(int& cancel) {}
    virtual void ClickPulsante(int index) {}

    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

private:
    bool unloadWith(int mode);
    struct SkinArrays;

    bool loaded_ = false;
    bool unloaded_ = false;
    quint64 showCount_ = 0;
    bool closing_ = false;
    bool ownedByRegistry_ = false;
    bool deleteWhenShowReturns_ = false;  // unloaded while shown modally
    bool restoredByWindowManager_ = false;
    bool shown_ = false;
    // The window in front when this one's load began: the one that asked for it, when a Show
    // follows the load in the same turn of the event loop (formByName loads, then the caller shows).
    QPointer<Form> askedBy_;
    std::unique_ptr<SkinArrays> skin_;
};

// Held while a wait runs window events (Pausa, paintNow): a window unloaded meanwhile is not
// deleted until the outermost wait has ended and the routine that waited has returned to the event
// loop, so a routine that goes on with its window after the wait never works on a deleted one.
// Touches made while it is held stay queued (touchesHeld).
class PauseHold {
public:
    PauseHold();
    ~PauseHold();
    PauseHold(const PauseHold&) = delete;
    PauseHold& operator=(const PauseHold&) = delete;
    static bool active();
};

// A window of an area not built yet, registered under the system's name. Shown, it says that it
// is still to come and hides itself, so the window that opened it goes on.
class PlaceholderForm : public Form {
    Q_OBJECT
public:
    explicit PlaceholderForm(const QString& name);

protected:
    void Form_Activate() override;
};
