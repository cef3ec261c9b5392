/*
 * Builds and runs the main window around the label. FormCreate makes the widgets and the object
 * handler, reads the settings, then runs the start-up stage, which finds the printers and opens a
 * first label. Pad input arrives in pixels, becomes twips and goes to the handler in design mode,
 * otherwise to the in-place editor; changes land in the shared label engine, from which paintPad
 * draws. RefreshLabelView takes in a whole new label, labelObjectsStepped a single undo or redo.
 * Commands from other parts come through fileCommands, commands, addressBookHooks and shellHost,
 * looked up at the moment of use.
 */
#include "labeldesigner/main/mainframe.h"

#include "labeldesigner/main/designcursors.h"

#include "labeldesigner/main/printdevices.h"

#include "labeldesigner/common/automationstate.h"

#include "labeldesigner/common/aboutbox.h"
#include "labeldesigner/common/help.h"
#include "labeldesigner/common/outsidelibraries.h"
#include "labeldesigner/common/tocome.h"
#include "labeldesigner/common/utilities.h"
#include "labeldesigner/dialogs/pickers.h"
#include "labeldesigner/dialogs/rulers.h"
#include "labeldesigner/dialogs/fontdialog.h"
#include "labeldesigner/editor/rtfeditform.h"
#include "labeldesigner/objects/objectdialogs.h"
#include "platform/picturefiles.h"
#include "platform/labelengine/fontdescription.h"
#include "platform/labelengine/labelengine.h"
#include "platform/labelengine/twips.h"
#include "platform/registrystore.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QVBoxLayout>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTextCursor>
#include <QScopeGuard>
#include <QTimer>
#include <cmath>

namespace labeldesigner {

using labelengine::engine;
using labelengine::Handle;
using labelengine::kNoObject;
using labelengine::LabelObjectInfo;

namespace {

constexpr int kDesignWidth = 860, kDesignHeight = 640;  // the window's size when none is stored
constexpr int kFrameRoom = 40;                           // what a title bar and border take, about
constexpr int kMinimumWidth = 560;
constexpr int kRecentBox = 200, kNarrowRecentBox = 120;  // the recent-files box: its width, and its least on a small screen

// The object handler's hand on the in-place editor, which lives on the pad.
class EditorLink : public InPlaceEditor {
public:
    explicit EditorLink(TMainFrm* frm) : frm_(frm) {}
    bool showing() const override { return frm_->RTFEditor()->isOpen(); }
    void open(const EditorRequest& r) override {
        TRTFEditFrm* e = frm_->RTFEditor();
        // The request is copied into the form's fields before FormShow, which has no arguments and
        // so has to find everything about the object, the zoom and the click already in place.
        e->Zoom = r.zoom;
        e->object = r.object;
        e->kind = r.type;
        e->clickPoint = r.clickOffset;
        e->clickTime = r.clickTime;
        e->existingLook = r.existing;
        e->setGeometry(r.place);
        e->FormShow();
    }
    void close() override { frm_->RTFEditor()->FormClose(); }
    // Reads the editor's plain text, without its formats; RTFEditor makes the editor if none
    // exists yet.
    QString text() const override { return frm_->RTFEditor()->Edit->toPlainText(); }

private:
    TMainFrm* frm_;
};

// A press on the grey round the label (the scroll box and the pad's shadow, not the label or a
// control on it) ends the in-place editing: a text that fills the label leaves no label margin
// to click in.
class PressBesideTheLabel : public QObject {
public:
    PressBesideTheLabel(QObject* parent, std::function<void()> press) : QObject(parent), press_(std::move(press)) {}
    // childAt gives null when the press hit the watched widget itself and none of its children, so
    // a press on the label does not count. The event is passed on in either case, since the filter
    // only listens.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress)
            if (auto* w = qobject_cast<QWidget*>(watched))
                if (!w->childAt(static_cast<QMouseEvent*>(e)->position().toPoint())) press_();
        return false;
    }

private:
    std::function<void()> press_;
};

// The roll selector offers only the three rolls while it has the focus; the prompt "Select Roll..."
// and the empty item stand in the list only to be shown while it has not.
class RollPromptItems : public QObject {
public:
    explicit RollPromptItems(QComboBox* box) : QObject(box), box_(box) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // On getting the focus a shown prompt (index above 2) becomes "no choice", then the extra
        // items go. On losing it they return, but not while the box's own list is open, because
        // that list takes the focus itself and its items must not change under the user. The count
        // of 3 prevents adding them twice.
        if (e->type() == QEvent::FocusIn && box_->count() > 3) {
            if (box_->currentIndex() > 2) box_->setCurrentIndex(-1);
            while (box_->count() > 3) box_->removeItem(3);
        } else if (e->type() == QEvent::FocusOut && !box_->view()->isVisible() && box_->count() == 3) {
            const int was = box_->currentIndex();
            box_->addItems({QStringLiteral("Select Roll..."), QString()});
            box_->setCurrentIndex(was);
        }
        return false;
    }

private:
    QComboBox* box_;
};

// `Pad`: the label drawn at the zoom with the selection's frames.
class PadWidget : public QWidget {
public:
    PadWidget(TMainFrm* frm, QWidget* parent) : QWidget(parent), frm_(frm) {
        setObjectName(QStringLiteral("Pad"));
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        frm_->paintPad(p);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // The focus comes to the pad before the press is handled. PadMouseDown may open the
        // in-place editor, and a focus set after that would take the keyboard away from it.
        setFocus();
        frm_->PadMouseDown(e->button(), e->modifiers(), e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override { frm_->PadMouseMove(e->modifiers(), e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent* e) override { frm_->PadMouseUp(e->button(), e->position().toPoint()); }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) frm_->PadDblClick(this);
    }
    void keyPressEvent(QKeyEvent* e) override {
        // In design mode Tab steps through the label's objects and Enter opens the settings of the
        // current one. Tab gets here because focusNextPrevChild answers false; with true Qt would
        // use the key to move the focus to the next widget.
        if (frm_->DesignerMode && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab ||
                                   e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            frm_->CMDialogKey(e->key(), e->modifiers());
            return;
        }
        QWidget::keyPressEvent(e);
    }
    bool focusNextPrevChild(bool next) override {
        return frm_->DesignerMode ? false : QWidget::focusNextPrevChild(next);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            const QString hint = frm_->padHint(help->pos());
            // An empty hint also hides one that is still showing, for instance after the mouse has
            // moved off an object.
            if (hint.isEmpty()) QToolTip::hideText();
            else QToolTip::showText(help->globalPos(), hint, this);
            return true;
        }
        return QWidget::event(e);
    }

private:
    TMainFrm* frm_;
};

QToolButton* toolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = {}) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(hint.isEmpty() ? caption : hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The width is fixed from the caption at creation, with 28 pixels of room round it; a caption
    // changed later does not widen the button by itself.
    b->setMinimumSize(b->fontMetrics().horizontalAdvance(caption) + 28, 24);
    return b;
}

// The tray's picture ("TrayIcon"): a white label with lines of print on it, drawn at the sizes a
// tray asks for.
QIcon trayPicture() {
    QIcon icon;
    for (const int side : {16, 22, 32, 48}) {
        QPixmap pm(side, side);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // The drawing is laid out on a grid of 16 units and scaled by u: at 32 pixels u is 2, so
        // the lines of print start at 8 and the first ends at 24.
        const qreal u = side / 16.0;
        p.setPen(QPen(QColor(0x20, 0x3a, 0x6b), u));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(1.5 * u, 3 * u, 13 * u, 10 * u), 2 * u, 2 * u);
        p.setPen(QPen(QColor(0x20, 0x3a, 0x6b), 1.2 * u));
        for (const qreal y : {6.0, 8.5, 11.0}) p.drawLine(QPointF(4 * u, y * u), QPointF((y == 6.0 ? 12 : 10) * u, y * u));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// 1.5 x the text's width, halves to even
int panelWidth(const QFontMetrics& fm, const QString& text) {
    // The space added here matches the one setStatusPanel puts before the text. Halves go to the
    // even number: a measured width of 33 gives 49.5 and so 50, while 35 gives 52.5 and so 52.
    return static_cast<int>(std::nearbyint(1.5 * fm.horizontalAdvance(text + u' ')));
}

QString withoutAmpersand(QString s) { return s.remove(u'&'); }

}  // namespace

// An empty function means Qt is asked whether there is a tray; one that is set answers in its
// place. See WMMinimizeToTray.
std::function<bool()>& systemTrayAvailable() {
    static std::function<bool()> f;
    return f;
}

// The window's message boxes and modal dialogs run through these two functions. They live in one
// static object and can be exchanged, so code that opens a dialog should call them and not exec()
// directly.
MainFrmDialogs& mainFrmDialogs() {
    static MainFrmDialogs d{
        [](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
            // owned by the window in front (a dialog, else the main window), so that the window
            // manager keeps the box above it: an unowned box could open behind the main window
            // and leave the program seemingly frozen
            QWidget* owner = QApplication::activeModalWidget();
            if (!owner) owner = QApplication::activeWindow();
            if (!owner)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (dynamic_cast<TMainFrm*>(w) && w->isVisible()) owner = w;
            QMessageBox box(icon, QStringLiteral("Marlox"), text, buttons, owner);
            return static_cast<QMessageBox::StandardButton>(box.exec());
        },
        [](QDialog& d) { return d.exec(); }};
    return d;
}

// Gives an entry for each system printer, supported or not. A printer is supported when its driver
// name matches a subkey of the maker's registry key, compared trimmed and in upper case; then the
// entry gets a driver record. For a network printer the name found in the registry goes before the
// spooler's.
std::vector<TMarloxPrinterInfo> listedPrinters(const platform::RegistryStore& store,
                                               const std::vector<SystemPrinter>& printers) {
    const QString key = QStringLiteral("SOFTWARE\\Marlox\\Printers");
    std::vector<TMarloxPrinterInfo> list;
    QStringList drivers;
    LogMessage(1, QStringLiteral("Getting Nivaro printer name and driver name"));
    if (store.keyExists(platform::RegistryRoot::LocalMachine, key))
        drivers = store.subkeys(platform::RegistryRoot::LocalMachine, key);
    for (const SystemPrinter& p : printers) {
        LogMessage(1, QStringLiteral("checking for driver name of printer ") + p.name);
        QString driverName = p.driver;
        if (p.attributes & kNetworkPrinter)
            if (const QString named = NetworkPrinterDriverName(store, p.name); !named.isEmpty()) driverName = named;
        const QString driver = driverName.trimmed().toUpper();
        TMarloxPrinterInfo entry{p.name, p.attributes, p.name, std::nullopt, driverName};
        for (const QString& d : drivers) {
            if (d.trimmed().toUpper() != driver) continue;
            const QString sub = key + u'\\' + d;
            TSupportedDriverInfo info;
            // A value missing in the registry leaves the field's default. The first matching
            // subkey ends the search.
            if (auto v = regvalue::readInt(store, true, sub, QStringLiteral("Category"))) info.category = *v;
            if (auto v = regvalue::readInt(store, true, sub, QStringLiteral("Attributes"))) info.attributes = *v;
            entry.driver = info;
            break;
        }
        LogMessage(1, p.name + QStringLiteral("'s driver name = ") + driver +
                          (entry.driver ? QStringLiteral(" and it's supported printer") : QStringLiteral(" and it's NOT supported printer")));
        list.push_back(entry);
    }
    return list;
}

// Keeps the order of the list, so the order of the Change Printer menu follows the system's.
std::vector<TMarloxPrinterInfo> supportedPrinters(const std::vector<TMarloxPrinterInfo>& listed) {
    std::vector<TMarloxPrinterInfo> list;
    for (const TMarloxPrinterInfo& p : listed)
        if (p.driver) list.push_back(p);
    return list;
}

std::vector<TMarloxPrinterInfo> supportedPrinters(const platform::RegistryStore& store,
                                                  const std::vector<SystemPrinter>& printers) {
    return supportedPrinters(listedPrinters(store, printers));
}

std::optional<QString> pasteableText(const QString& clipboard) {
    // The cut to 1024 characters comes before the trimming, so a text that starts with line breaks
    // loses them from its share. Breaks inside stay: "\r\nAnn\r\nMain St\r\n" becomes "Ann\r\nMain
    // St". A text of nothing but breaks gives no value, while blanks alone count as text.
    QString t = clipboard.left(1024);
    qsizetype from = 0, to = t.size();
    while (from < to && (t[from] == u'\r' || t[from] == u'\n')) ++from;
    while (to > from && (t[to - 1] == u'\r' || t[to - 1] == u'\n')) --to;
    t = t.mid(from, to - from);
    if (t.isEmpty()) return std::nullopt;
    return t;
}

// The folder and the extension are dropped: "/labels/my.box.NVL" shows as "my.box". Two files of
// the same name in different folders therefore look alike in the box.
QString recentFileCaption(const QString& path) {
    const QFileInfo fi(path);
    QString name = fi.fileName();
    const QString ext = fi.suffix();
    if (!ext.isEmpty()) {
        const qsizetype at = name.indexOf(u'.' + ext);
        if (at >= 0) name = name.left(at);
    }
    return name;
}

QRect storedWindowPlace(const QRect& client, const QPoint& clientNow, const QPoint& frameNow) {
    // The window is restored by move(), which places the frame, while geometry() reports the area
    // inside it. With the client at (108, 131) and the frame at (100, 100) the decoration is (8,
    // 31), so a client rectangle at (108, 131) is stored as (100, 100). The size stays the
    // client's, as resize() expects.
    const QPoint decoration = clientNow - frameNow;
    return QRect(client.topLeft() - decoration, client.size());
}

// Returns the index at which the path stands afterwards, or -1 when it was refused. A new path
// pushes out the last entry of a full list; a known path never appears twice but moves to the
// front, or keeps its place when toFront is false.
int addRecentFile(QStringList& recent, const QString& path, bool toFront) {
    // the list goes out joined with "|": such a path would read as two
    if (path.isEmpty() || path.contains(u'|')) return -1;
    const qsizetype at = recent.indexOf(path);
    if (at < 0) {
        while (recent.size() >= kMaxRecentFiles) recent.removeLast();
        if (toFront) {
            recent.insert(0, path);
            return 0;
        }
        recent.append(path);
        return static_cast<int>(recent.size() - 1);
    }
    if (toFront) {
        recent.move(at, 0);
        return 0;
    }
    return static_cast<int>(at);
}

TMainFrm::TMainFrm(const MainFrmOptions& options) : options_(options) {
    // The missing options are filled in before FormCreate runs, because it already uses the
    // program path, the documents folder and the printer list, and its start-up stage may call
    // terminate. The editor link must exist as well: the object handler made there keeps a
    // reference to it.
    setObjectName(QStringLiteral("MainFrm"));
    AutomationStart = options.automationStart;
    if (options_.programPath.isEmpty()) options_.programPath = QCoreApplication::applicationFilePath();
    if (!options_.terminate)
        options_.terminate = [] { QMetaObject::invokeMethod(qApp, [] { QCoreApplication::quit(); }, Qt::QueuedConnection); };
    if (options_.documentsFolder.isEmpty())
        options_.documentsFolder =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Marlox Label");
    if (!options_.listPrinters) {
        options_.listPrinters = installedPrinters;
    }
    editor_ = std::make_unique<EditorLink>(this);
    FormCreate();
}

// FormDestroy goes first, so the settings are written and the plug-ins let go while the installed
// parts still exist. The parts are then removed from the back, since a later one may depend on one
// given before it.
TMainFrm::~TMainFrm() {
    FormDestroy();
    while (!installedParts.empty()) installedParts.pop_back();  // the last given goes first
}

void TMainFrm::log(const QString& text) { LogMessage(1, text); }

// The member pointer names which hook to run, and it is read at the moment of the call. So a
// command filled in after the menus were built works without connecting anything again; one that
// is empty is reported to the user as still to come.
void TMainFrm::runFileCommand(std::function<void(TMainFrm&)> FileCommands::*command, const QString& feature) {
    if (fileCommands.*command) (fileCommands.*command)(*this);
    else tellFeatureToCome(feature);
}

// Same idea as runFileCommand, but looked up by the feature's name. The text given to toCome must
// be exactly the key under which the command is stored.
void TMainFrm::runCommand(const QString& feature) {
    const auto c = commands.find(feature);
    if (c != commands.end() && c->second) c->second(*this);
    else tellFeatureToCome(feature);
}

QAction* TMainFrm::namedAction(QMenu* menu, const QString& caption, const char* name) {
    QAction* a = menu->addAction(caption);
    if (name) a->setObjectName(QString::fromLatin1(name));
    return a;
}

QAction* TMainFrm::toCome(QMenu* menu, const QString& caption, const QString& feature, const char* name) {
    QAction* a = namedAction(menu, caption, name);
    connect(a, &QAction::triggered, this, [this, feature] { runCommand(feature); });
    return a;
}

// The command text does double duty: it is passed to FormatMenuCommand here and kept as the
// action's data. It must be one of the texts FormatCommand compares with, since an unknown one is
// silently ignored there.
QAction* TMainFrm::formatCommand(QMenu* menu, const QString& caption, const QString& command, const char* name) {
    QAction* a = menu->addAction(caption);
    if (name) a->setObjectName(QString::fromLatin1(name));
    a->setData(command);  // the editor's command, for whoever runs the action in another view
    connect(a, &QAction::triggered, this, [this, command] { FormatMenuCommand(command); });
    return a;
}

void TMainFrm::FormatMenuCommand(const QString& command) {
    // Bold, Italic and Underline turn their button over and set what it then shows
    QToolButton* button = command == QLatin1String("Bold")        ? BoldToolBtn
                          : command == QLatin1String("Italic")    ? ItalicToolBtn
                          : command == QLatin1String("Underline") ? UnderlineToolBtn
                                                                  : nullptr;
    // A click on a checkable button has already turned it over when FormatCommand reads it; a menu
    // item or shortcut has not, so it is done here. Without an open editor the button is left
    // alone, or it would stay pressed with no text behind it.
    if (button && rtfEditor_ && rtfEditor_->isOpen()) button->setChecked(!button->isChecked());
    FormatCommand(command);
}

// The editor is made on first use and then kept. It takes over the captions of the Edit menu and
// two items of the right-click menu, so the menus and the pad must have been built before the
// first call.
TRTFEditFrm* TMainFrm::RTFEditor() {
    if (!rtfEditor_) {
        rtfEditor_ = new TRTFEditFrm(Pad);
        rtfEditor_->SetDefaultFont(settings.defaultFont);
        rtfEditor_->SetCutCaption(Cut1->text());
        rtfEditor_->SetCopyCaption(Copy1->text());
        rtfEditor_->SetPasteCaption(Paste1->text());
        rtfEditor_->AddMenuItem(AddtoAddressBook1);
        rtfEditor_->AddMenuItem(InsertDefaultReturnAddress1);
        rtfEditor_->OnMenuPopup = [this](QMenu* menu) { EditorPopup(menu); };
        rtfEditor_->OnEditorShow = [this] { RtfEditorOpened(); };
        rtfEditor_->OnEditorClose = [this](const EditorCloseInfo& i) { RtfEditorClosed(i); };
        rtfEditor_->OnSelChange = [this] { RtfSelectionChanged(); };
    }
    return rtfEditor_;
}

// An open book beside the label; one that is open but hidden takes no entries from the label.
bool TMainFrm::addressBookShowing() const {
    return addressBookHooks.bookOpen && addressBookHooks.bookOpen() && addressBookHooks.showing &&
           addressBookHooks.showing();
}

void TMainFrm::EditorPopup(QMenu* menu) {
    // The handler's current object is the one being edited. A text or address can go to the
    // address book only while the book is showing, and the return address can be inserted only if
    // one is stored.
    const int type = TObjHandler::ObjectType(handler_->currentObject());
    const bool textual = type == labelengine::KindText || type == labelengine::KindAddress;
    AddtoAddressBook1->setEnabled(textual && addressBookShowing());
    InsertDefaultReturnAddress1->setEnabled(textual && !settings.defaultReturnAddress.isEmpty());
    // an enabled item works on the object being edited; a disabled one holds none
    for (QAction* a : {AddtoAddressBook1, InsertDefaultReturnAddress1})
        a->setData(a->isEnabled() ? handler_->currentObject() : 0);
    (void)menu;
}

void TMainFrm::RtfEditorOpened() {
    // Once per opening: until the editor closes the pad shows the label as the engine draws it
    // now, on the pad's colour, without the selection's frames.
    if (!editorFroze_ && !PadFrozen()) {
        // On a screen with a scale of 2 a pad of 300 x 100 needs a picture of 600 x 200 pixels.
        // Setting the ratio on the picture lets the engine go on drawing in the pad's own
        // coordinates.
        const qreal ratio = Pad->devicePixelRatioF();
        QPixmap shot(Pad->size() * ratio);
        shot.setDevicePixelRatio(ratio);
        shot.fill(PadScrollBox->palette().color(QPalette::Dark));
        QPainter p(&shot);
        engine().DrawLabel(p);
        p.end();
        padSnapshot_ = shot;
        // editorFroze_ records that this freeze is the editor's own. A pad frozen through
        // FreezePad by somebody else is left to whoever froze it, and RtfEditorClosed tests the
        // flag before it unfreezes.
        padFrozen_ = editorFroze_ = true;
    }
    Pad->update();
    EnableFormatControls();
}

void TMainFrm::RtfEditorClosed(const EditorCloseInfo& info) {
    // The handler gets the text first, so that the label already holds it when the pad is unfrozen
    // and drawn again.
    handler_->EditorClosed(info.text);
    AddressTargetsStale = true;
    if (editorFroze_) {  // the picture taken at the opening goes, the label is drawn again
        editorFroze_ = false;
        UnfreezePad();
    } else {
        Pad->update();
    }
    DisableFormatControls();
    // A double click in the editor closes it and then opens the object's settings, after the text
    // has been handed back, so that the dialog reads the new text. GetInfo fills the record from
    // the handle and fails if the object is gone.
    if (info.doubleClicked) {
        LabelObjectInfo o;
        o.handle = info.handle;
        if (engine().GetInfo(o)) EditObjectSettings(o);
    } else if (!info.cancelled && info.changed && info.kind == labelengine::KindAddress && !info.text.isEmpty()) {
        // Only an address that was really changed and not emptied is kept for the next label. A
        // cancelled edit or a double click leaves the carried address as it was.
        handler_->defaults.carriedAddress = info.text;  // the last address edited in place
        carriedRichAddress_ = info.richText;
    }
}

void TMainFrm::RtfSelectionChanged() {
    if (!rtfEditor_ || !rtfEditor_->isOpen()) return;
    TRichEdit3* edit = rtfEditor_->Edit;
    const QTextCursor c = edit->textCursor();
    // the formats over the selection (the typing format without one)
    std::vector<QTextCharFormat> formats;
    if (!c.hasSelection()) {
        formats.push_back(edit->currentCharFormat());
    } else {
        // A text cursor reports the format of the character before it, hence pos + 1: a selection
        // from 3 to 5 reads at 4 and 5, which are its characters 3 and 4. The list is never empty,
        // since without a selection it holds the typing format, so front() below is valid.
        for (int pos = c.selectionStart(); pos < c.selectionEnd(); ++pos) {
            QTextCursor at(edit->document());
            at.setPosition(pos + 1);
            formats.push_back(at.charFormat());
        }
    }
    // Compares one property of all the formats with that of the first. The boxes and buttons below
    // show a value only when this is true.
    const auto same = [&](auto value) {
        for (const QTextCharFormat& f : formats)
            if (value(f) != value(formats.front())) return false;
        return true;
    };
    const auto family = [](const QTextCharFormat& f) {
        const QStringList fams = f.fontFamilies().toStringList();
        return fams.isEmpty() ? f.font().family() : fams.front();
    };
    // a format that names no size (the empty line of an empty text) is in the text's own size
    const double ownPoints = labelengine::parseFontDescription(edit->defaultFont()).points;
    const auto points = [ownPoints](const QTextCharFormat& f) {
        return qRound(f.hasProperty(kLabelPointsProperty) ? f.doubleProperty(kLabelPointsProperty) : ownPoints);
    };
    // the selection's font by the list's spelling, or by its own name where it is not installed
    const QString name = same(family) ? family(formats.front()) : QString();
    // MatchFixedString ignores case, so a font named "arial" in the text selects the list's
    // "Arial". For a mixed selection the name is empty and the box is cleared.
    const int listed = name.isEmpty() ? -1 : FontNameCmb->findText(name, Qt::MatchFixedString);
    FontNameCmb->setCurrentIndex(listed);
    if (listed < 0) FontNameCmb->setEditText(name);
    if (same(points)) FontSizeCmb->setEditText(QString::number(points(formats.front())));
    else FontSizeCmb->setCurrentIndex(-1);
    const auto bold = [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; };
    const auto italic = [](const QTextCharFormat& f) { return f.fontItalic(); };
    const auto underline = [](const QTextCharFormat& f) { return f.fontUnderline(); };
    // a style that differs over the selection shows the button indeterminate
    SetButtonState(BoldToolBtn, same(bold), bold(formats.front()));
    SetButtonState(ItalicToolBtn, same(italic), italic(formats.front()));
    SetButtonState(UnderlineToolBtn, same(underline), underline(formats.front()));
    // 0 to 3 stand for left, centre, right and block, the same numbers FormatCommand passes to
    // SetAlignment. All four buttons are set each time, so exactly one of them shows pressed.
    const int a = rtfEditor_->alignment();
    LeftAlignToolBtn->setChecked(a == 0);
    CenterAlignToolBtn->setChecked(a == 1);
    RightAlignToolBtn->setChecked(a == 2);
    CenterBlockToolBtn->setChecked(a == 3);
}

void TMainFrm::FormatCommand(const QString& command) {
    // Without an open editor there is no text to format, and the command is dropped. Below, each
    // branch puts into f just the properties its command changes; the rest of the text's look is
    // not mentioned and so not touched.
    if (!rtfEditor_ || !rtfEditor_->isOpen()) return;
    TRichEdit3* edit = rtfEditor_->Edit;
    const QTextCharFormat current = edit->textCursor().hasSelection() ? edit->textCursor().charFormat()
                                                                      : edit->currentCharFormat();
    QTextCharFormat f;
    // a style button sets what it shows (the Format menu turns it over first)
    if (command == QLatin1String("Bold")) f.setFontWeight(BoldToolBtn->isChecked() ? QFont::Bold : QFont::Normal);
    else if (command == QLatin1String("Italic")) f.setFontItalic(ItalicToolBtn->isChecked());
    else if (command == QLatin1String("Underline")) f.setFontUnderline(UnderlineToolBtn->isChecked());
    else if (command == QLatin1String("Font Name")) f.setFontFamilies({FontNameCmb->currentText()});
    else if (command == QLatin1String("Font Size")) {
        bool ok = false;
        const double pt = FontSizeCmb->currentText().toDouble(&ok);
        // A size that is no number, or not above zero, ends the command without a change; the box
        // keeps what was typed.
        if (!ok || pt <= 0) return;
        f.setProperty(kLabelPointsProperty, pt);
    } else if (command.startsWith(QLatin1String("Align ")) || command == QLatin1String("Center Block")) {
        // Alignment belongs to the text as a whole and not to characters, so this branch does its
        // work itself and returns before applyFormat.
        rtfEditor_->SetAlignment(command == QLatin1String("Align Center")  ? 1
                                 : command == QLatin1String("Align Right") ? 2
                                 : command == QLatin1String("Center Block") ? 3
                                                                            : 0);
        RtfSelectionChanged();
        edit->setFocus();
        return;
    } else if (command == QLatin1String("Font")) {
        TMarloxFontDialog dlg(this);
        QFont font = current.font();
        // A format without the size property reads as 0, which a QFont does not accept, so the
        // dialog starts with at least 1 point.
        font.setPointSizeF(std::max(1.0, current.doubleProperty(kLabelPointsProperty)));
        dlg.preset(font);
        // the selection's colour (black where the text has none of its own), as 0x00BBGGRR
        const QColor ink = current.hasProperty(QTextFormat::ForegroundBrush) ? current.foreground().color() : QColor(Qt::black);
        // Red sits in the lowest byte: pure red is 0x0000FF and pure blue 0xFF0000. The same value
        // is compared after the dialog to find out whether the user changed the colour.
        const int shownColour = ink.red() | ink.green() << 8 | ink.blue() << 16;
        dlg.showColour(shownColour);
        // the outline and shadow boxes are a shell plug-in's; the label editor has none
        dlg.OutlineBox->setEnabled(false);
        dlg.OutlineBox->setChecked(false);
        dlg.ShadowBox->setEnabled(false);
        dlg.ShadowBox->setChecked(false);
        // A cancelled dialog leaves before f is applied. An accepted one sets family, weight,
        // slant, underline, strike-out and size together, so a mixed selection becomes uniform in
        // these.
        if (mainFrmDialogs().exec(dlg) != QDialog::Accepted) return;
        const QFont chosen = dlg.chosen();
        // the font "Tunga" cannot be shown on a label: the choice changes nothing
        if (chosen.family().compare(QLatin1String("Tunga"), Qt::CaseInsensitive) == 0) return;
        f.setFontFamilies({chosen.family()});
        f.setFontWeight(chosen.bold() ? QFont::Bold : QFont::Normal);
        f.setFontItalic(chosen.italic());
        f.setFontUnderline(chosen.underline());
        f.setFontStrikeOut(chosen.strikeOut());
        f.setProperty(kLabelPointsProperty, chosen.pointSizeF() > 0 ? chosen.pointSizeF() : 12.0);
        // a colour left as shown leaves the text's own (or none) as it was
        if (const int bgr = dlg.colour(); bgr != shownColour)
            f.setForeground(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    } else {
        return;
    }
    edit->applyFormat(f);
    // The flag is set after the format has been applied; the toolbar is then brought up to date,
    // and the focus returns from the button or box to the text, so that typing can go on.
    rtfEditor_->formatChanged = true;
    RtfSelectionChanged();
    edit->setFocus();
}

void TMainFrm::FormCreate() {
    // 1. the US version
    const int language = options_.userLanguage != 0 ? options_.userLanguage
                         : QLocale::system().language() == QLocale::English &&
                                   QLocale::system().territory() == QLocale::UnitedStates
                             ? 1033
                             : 0;
    UsVersion = !pexaGlobals().EuroMode && !pexaGlobals().RegionMode2 && language == 1033;
    // 2. the log
    const QFileInfo program(options_.programPath);
    // The log is opened before the first entry is written and stands beside the program under its
    // name: "label.exe" writes to "label.log".
    LogCreate(program.absolutePath() + u'/' + program.completeBaseName() + QStringLiteral(".log"), program.fileName());
    QElapsedTimer clock;
    clock.start();
    createdAt_ = QDateTime::currentMSecsSinceEpoch();
    log(QStringLiteral("Profiler: FormCreateBegin %1").arg(createdAt_));
    log(QStringLiteral("Creating main application form"));
    ScreenPpi = labelengine::screenPpi();
    paths_ = DesignerPaths::inFolder(options_.documentsFolder);

    // The order counts. The right-click menu copies captions from the Edit menu, and the steps
    // further down set values in the toolbars, rulers and status bar, so these must all exist
    // before the settings are read.
    buildMenus();
    buildToolbars();
    buildCentre();
    buildLeftArea();
    buildStatusBar();
    // The function keeps a pointer to this window, which is why FormDestroy sets it back to null.
    featureToComeTeller() = [this](const QString& text) { statusBar()->showMessage(text, 5000); };

    // 3. shortcuts
    NewAndDuplicateEntry->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+N")));
    EditResizeObjAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+R")));
    EditAlignObjAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+A")));
    EditBringToFrontAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    EditSendToBackAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+B")));
    ClipboardTessaroAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+V")));
    Bold1->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    Italic1->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    Underline1->setShortcut(QKeySequence(QStringLiteral("Ctrl+U")));
    // 5. the roll choice
    RollSelectCmb->setEnabled(false);
    RollSelectCmb->addItems({QStringLiteral("Left Roll"), QStringLiteral("Right Roll"), QStringLiteral("Auto Switch"),
                             QStringLiteral("Select Roll..."), QString()});
    // The filter is a child of the box and goes with it. The five items must stand in this order,
    // because GetRollForLabel answers with their indexes.
    RollSelectCmb->installEventFilter(new RollPromptItems(RollSelectCmb));
    // The roll choice stays out of sight until UpdateRollPanel finds a printer that needs it.
    showInToolbar(DualRollPanel, false);
    setMinimumWidth(kMinimumWidth);
    // 10. the window's help topic (F1 finds it on the focus's way up)
    setProperty("helpContext", 118);
    // 11. an HTML viewer on the desktop (asked of the MIME database; no file is written)
    HtmlViewerAvailable = HasFileHandler(QStringLiteral("HTM"));
    // 7., 12. names
    log(QStringLiteral("Set application name"));
    setWindowTitle(QStringLiteral("Marlox"));
    setWindowIconText(QStringLiteral("Marlox"));  // the application title, on the task bar
    // 8. ruler colours
    HRuler->setColor(QColor(234, 234, 234));
    VRuler->setColor(QColor(234, 234, 234));
    TabStopSymbol1->PanelColor = QColor(234, 234, 234);
    // 13. label add-ins
    log(QStringLiteral("Create AddIn manager"));
    log(QStringLiteral("Buid addin menu"));
    // 15. start values
    log(QStringLiteral("Initializing variables and menu states"));
    QFont bold = Copies->font();
    bold.setBold(true);
    Copies->setFont(bold);
    MRULabelFilesLbl->setFont(bold);
    MRULabelFilesLsb->setFont(bold);
    MRULabelFilesLsb->setMaxVisibleItems(12);
    // 16. the object handler and the right-click menu
    handler_ = std::make_unique<TObjHandler>(*this, *editor_);
    // 17. settings
    log(QStringLiteral("Get user settings"));
    // The handler must exist here: reading the settings writes its defaults and passes the zoom on
    // to it. The start file and the window's place are set as well.
    ReadUserSettings();
    log(QStringLiteral("Done getting user settings"));
    // 18. tray default and printer mode
    UpdateTrayDefault();
    engine().SetPrinterModeState(settings.setPrinterMode ? labelengine::kTrue : labelengine::kFalse);
    // 19. the address fixer
    log(QStringLiteral("checking for address fixer"));
    if (settings.enableAddressFixer) {
        log(QStringLiteral("address fixer installed"));
        AddrFixerDivider->setVisible(true);
        CheckAddrBtn->setToolTip(QStringLiteral("Correct an address using Address Fixer"));
    } else {
        log(QStringLiteral("address fixer NOT installed"));
        // Button, divider and menu item go together, so that a system without the address fixer
        // shows no trace of it. The button has to be hidden through its toolbar action.
        showInToolbar(CheckAddrBtn, false);
        AddrFixerDivider->setVisible(false);
        CheckAddress1->setVisible(false);
    }
    // 20. the design cursors
    LoadDesignCursors();
    // 21. a label file on the command line
    log(QStringLiteral("open last working file"));
    // switches begin with "-" or "/"; an absolute path of this system begins with "/" too, so a
    // parameter naming an existing file is the file
    for (const QString& p : options_.parameters) {
        // Leading switches are skipped and the first other parameter ends the search, file or not.
        // With "-x box.NVL" the second is opened; with "missing.NVL box.NVL" neither is, and the
        // start file from the settings stays.
        if (p.startsWith(u'-') || (p.startsWith(u'/') && !QFileInfo(p).isFile())) continue;
        if (QFileInfo(p).isFile()) {
            // This replaces the start file that ReadUserSettings put in place, so it must come
            // later. The path is made absolute to stay valid if the working folder changes.
            CurrentFile = QFileInfo(p).absoluteFilePath();
            OpenFromCommandLine = true;
        }
        break;
    }
    // 22. DDE items; the service answers to its own name and the program's
    DdeLastError = QStringLiteral("No error");  // the form's "No Error" is replaced at creation
    DdeStatus = QStringLiteral("Ready");
    DdeServiceNames = {QStringLiteral("Marlox")};
    if (program.completeBaseName().compare(QStringLiteral("Marlox"), Qt::CaseInsensitive) != 0)
        DdeServiceNames << program.completeBaseName();
    // 23. background and copies
    engine().SetLabelBackground(Qt::white);
    // A stored count below 1 would lie outside the box's range, so 1 is the least.
    Copies->setValue(std::max(1, settings.defaultCopyCount));
    // 24. fonts
    FontNameCmb->clear();
    // Only scalable families are listed, since a label is drawn at any zoom, and a name that is
    // already in the box is not added again.
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family) && FontNameCmb->findText(family) < 0) FontNameCmb->addItem(family);
    // No font is selected until an editor opens and RtfSelectionChanged fills the boxes from the
    // text.
    FontNameCmb->setCurrentIndex(-1);
    FontSizeCmb->setCurrentIndex(-1);
    DisableFormatControls();
    // 25. the user guide
    HelpUserGuideAction->setEnabled(QFileInfo::exists(program.absolutePath() + QStringLiteral("/Manual.pdf")));
    // 26. postage
    log(QStringLiteral("checking for Euro Pexa version"));
    log(UsVersion ? QStringLiteral("Pexa is US version") : QStringLiteral("Pexa is Euro version"));
    PCPostageMM->setVisible(false);  // the postage service reports itself usable in its own stage
    // 27. shell plug-ins
    log(QStringLiteral("Create Shell AddIn manager"));
    // The shell host has to be in place before ReadyToLoadAddIn below, which takes another way
    // through the start when shellHost is null.
    if (options_.createShellAddInMgr) options_.createShellAddInMgr(*this);
    // 28. debug commands
    SelfTestMM->setVisible(pexaGlobals().DebugMode);
    CustomZoomMM->setVisible(pexaGlobals().DebugMode);
    // 29. the deferred stage
    ReadyToLoadAddIn();
    log(QStringLiteral("Done creating application main form"));
    log(QStringLiteral("Profiler: FormCreateEnd %1").arg(clock.elapsed()));
}

// Logs the milliseconds since the previous call and moves the mark, so each entry measures one
// section. ReadyToLoadAddIn sets the first mark.
void TMainFrm::profiler(const char* label) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    log(QStringLiteral("Profiler: %1 %2").arg(QString::fromLatin1(label)).arg(now - profilerMark_));
    profilerMark_ = now;
}

void TMainFrm::ReadyToLoadAddIn() {
    log(QStringLiteral("In ReadyToLoadAddIn() function"));
    // The mark must be set before the guard exists, because the guard's last action is to log the
    // time of the final section. An exception in the stage is logged and goes no further, so the
    // window still comes up and the event is still set.
    profilerMark_ = QDateTime::currentMSecsSinceEpoch();
    // whatever way the stage ends, a client waiting for the start is let go
    const auto done = qScopeGuard([this] {
        ReadyEvent().set();
        log(QStringLiteral("Done with ReadyToLoadAddIn()"));
        profiler("sec9");
    });
    try {
        startUpStage();
    } catch (...) {
        LogMessage(0, QStringLiteral("Error: the start-up stage stopped on an error."));
    }
}

void TMainFrm::EnumMarloxPrinters() {
    // The flag is set before the work, so the system is asked once even when the first attempt
    // fails. A later call finds the lists as they were left, which may be empty.
    if (printersEnumerated_) return;
    printersEnumerated_ = true;
    try {
        InstalledPrinters = listedPrinters(*options_.registry, options_.listPrinters());
    } catch (...) {
        // the start goes on as on a system without any of the maker's printers
        InstalledPrinters.clear();
        LogMessage(0, QStringLiteral("Error: failed while enumerating printers on the system."));
    }
    PrinterInfos = supportedPrinters(InstalledPrinters);
}

// Runs in a fixed order: load the shell plug-ins, list the printers, decide whether there is
// anything to work with, choose the start view, then open a label if the label editor is the view.
// Each step uses what the one before found, and two of them can end the program.
void TMainFrm::startUpStage() {
    // a stage of the shell plug-ins that fails is logged and the start goes on
    const auto hostStage = [this](void (ShellHostLink::*stage)()) {
        try {
            ((*shellHost).*stage)();
        } catch (...) {
            LogMessage(0, QStringLiteral("Error: the shell add-ins could not be loaded."));
        }
    };
    profiler("sec1");
    // the shell plug-ins that start and support an installed printer
    if (shellHost) hostStage(&ShellHostLink::LoadShellAddIns);
    profiler("sec2");
    // the printers of the host's line
    log(QStringLiteral("enumerating Nivaro printers"));
    // This does nothing if the printers were already enumerated, for example while the plug-ins
    // were being loaded.
    EnumMarloxPrinters();
    std::vector<PrinterEntry> entries;
    for (const TMarloxPrinterInfo& p : PrinterInfos) {
        // Bit 0 of the driver's category admits a printer to the label editor. Names already in
        // the list are passed over, so the menu shows each once. An entry is marked selected when
        // it is the printer stored in the settings.
        if (!p.driver || !(p.driver->category & 1u) || LabelPrinters.contains(p.displayName)) continue;
        LabelPrinters << p.displayName;
        entries.push_back({p.displayName, p.displayName == settings.currentPrinter});
    }
    LabelEditorAvailable = !LabelPrinters.isEmpty();
    log(LabelEditorAvailable ? QStringLiteral("%1 Nivaro installed, enable label editor").arg(LabelPrinters.size())
                             : QStringLiteral("No Nivaro installed, disable label editor"));
    BuildPrinterMenu(entries);
    UpdateRollPanel(labelPrinterEntries());
    profiler("sec3");
    // neither the label editor nor a plug-in: nothing to work with
    const int plugins = shellHost && options_.shellPlugInCount ? options_.shellPlugInCount(*this) : 0;
    if (!LabelEditorAvailable && plugins == 0) {
        log(QStringLiteral("No Marlox Printers intalled, exit program!"));
        // Under automation no message box may appear, because nobody would close it and the client
        // would wait. The window hides instead and the program keeps running.
        if (SilentMode()) {
            HideForAutomation();  // automation calls get their failure values
        } else {
            mainFrmDialogs().message(QMessageBox::Critical,
                                     QStringLiteral("This program requires a Marlox printer. Please re-install your "
                                                    "printer driver."),
                                     QMessageBox::Ok);
            if (options_.terminate) options_.terminate();
        }
        return;
    }
    profiler("sec4");
    // the start view: the plug-in of a file named on the command line, the one used last, or the label editor
    if (shellHost) {
        hostStage(&ShellHostLink::ReadyToLoadAddIn);
        // the plug-in to start in could not be shown and there is no label printer to fall back on
        if (shellHost->StartViewFailed() && !LabelEditorAvailable) {
            log(QStringLiteral("terminating application due to error while loading shell addin"));
            // terminate only queues the end of the program, so the return is needed to keep the
            // rest of the stage from running.
            if (options_.terminate) options_.terminate();
            return;
        }
    } else {
        log(QStringLiteral("loading last used file and switch to the proper addin"));
        profiler("sec5");
        log(QStringLiteral("Loading the last used addin"));
        profiler("sec6");
        profiler("sec6.1");
    }
    // the start label, in the label editor
    if (!shellHost || !shellHost->PluginActive()) {
        // the label editor is shown: tab stops are a plug-in's, not its own
        HRuler->EnableTabStop = false;
        TabStopSymbol1->setVisible(false);
        profiler("sec6.2");
        // Reads a file and, on success, sets the current file and the roll. CurrentFile may be
        // empty afterwards even though the label was opened, so callers must go by the result and
        // not by the name.
        const auto opens = [this](const QString& file) {
            if (!QFileInfo(file).isFile() || !engine().ReadLabelFile(file)) return false;
            CurrentFile = file;
            SetRollSelection(GetRollForLabel());
            if (engine().IsModified()) CurrentFile.clear();  // read but changed: untitled
            return true;
        };
        bool opened = false;
        if (!CurrentFile.isEmpty() && opens(CurrentFile)) {
            opened = true;
            // The name tested here is the one opens() left. If it was cleared, AddRecentFile
            // ignores the empty path.
            AddRecentFile(CurrentFile, false);  // opening: at the end of the recent files, selected there
        }
        // else the first recent file, as its box opens it: one that does not open is said (not to
        // an automation client's hidden window), leaves the list, and its neighbour is tried
        for (int index = 0; !opened && index < settings.recentFiles.size();) {
            const QString file = settings.recentFiles[index];
            if (opens(file)) {
                opened = true;
                MRULabelFilesLsb->setCurrentIndex(index);
                break;
            }
            if (LabelEditorAvailable && !SilentMode())
                mainFrmDialogs().message(QMessageBox::Critical, QStringLiteral("Cannot find label file \"%1\"").arg(file),
                                         QMessageBox::Ok);
            // Each failure makes the list one shorter, so the loop ends. At index 0 the next file
            // moves up into the same place and is tried in the following round.
            settings.recentFiles.removeAt(index);
            FillRecentFilesCombo();
            index = index > 0 ? index - 1 : 0;
        }
        if (!opened) {
            CurrentFile.clear();
            labelengine::LabelInfo info;
            // With no file opened, a label that the engine already holds is kept. Otherwise a new
            // one of the first known type is made, so that the pad has something to show.
            if (!engine().GetLabelInfo(info) || info.labelName.isEmpty()) {
                QStringList names;
                engine().GetLabelNames(names);
                if (!names.isEmpty()) engine().NewLabel(names.front());
            }
        }
        profiler("sec6.3");
        // After the label is in the engine the view takes it in, and the barcode setting is
        // applied to its addresses. This runs whichever way the label came.
        RefreshLabelView();
        ApplyZip9OnlyToAddresses();
        profiler("sec6.4");
    }
    profiler("sec7");
    // posted: they run once the window is on screen and its event loop runs
    startMessagesPending_ = !SilentMode();
    // showEvent reads the flag and posts the messages once. Under automation it stays false and
    // none of them comes up.
    if (startMessagesPending_) log(QStringLiteral("trigger software update check event"));
    profiler("sec8");
}

void TMainFrm::FirstRunPrompt() {
    // Asked on a first run as long as no return address is stored. "OK" opens the preferences
    // through their menu action, "Help" shows the topic, and "Cancel" does nothing.
    if (!settings.firstRun || !settings.defaultReturnAddress.isEmpty()) return;
    const QMessageBox::StandardButton answer = mainFrmDialogs().message(
        QMessageBox::Information,
        QStringLiteral("Before you start using the program, we suggest you enter your return address and select a "
                       "default logo to be used for your label designs. If you want to wait and enter the information "
                       "at a later time, you may do so by clicking Cancel."),
        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help);
    if (answer == QMessageBox::Ok) {
        if (QAction* preferences = findChild<QAction*>(QStringLiteral("EditPreferencesAction"))) preferences->trigger();
    } else if (answer == QMessageBox::Help) {
        showContextHelp(122);
    }
}

void TMainFrm::SoftwareUpdateCheck() {
    // Leaves quietly when no update function is installed or automation is at work. The call also
    // needs both an address and a version; this automatic check and the menu command pass opposite
    // flags.
    if (!CheckForUpdateProc() || SilentMode()) return;
    LogMessage(0, QStringLiteral("It has been about six months since you installed this software. There may be a free "
                                 "upgrade available for downloading from the Internet. Would you like to check for an "
                                 "upgrade at this time?"));
    const PexaGlobals& g = pexaGlobals();
    if (!g.UpdateUrl.isEmpty() && !g.SoftwareVersion.isEmpty())
        CheckForUpdateProc()(false, true, options_.programPath, g.SoftwareVersion, g.UpdateUrl);
}

// The object names matter as much as the captions: toolbar buttons, QuitProgram and FirstRunPrompt
// find their actions by name with findChild. A renamed action is no compile error, but its callers
// stop working.
void TMainFrm::buildMenus() {
    FileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    toCome(FileMenu, QStringLiteral("&New Label..."), QStringLiteral("New Label"), "NewLabelAction")
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    using Command = std::function<void(TMainFrm&)> FileCommands::*;
    const auto command = [this](QMenu* menu, const QString& caption, const char* name, const char* key,
                                Command run, const QString& feature) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (key) a->setShortcut(QKeySequence(QString::fromLatin1(key)));
        // The member pointer is captured, not the function in it, so a hook that is filled in
        // later is still found.
        connect(a, &QAction::triggered, this, [this, run, feature] { runFileCommand(run, feature); });
        return a;
    };
    command(FileMenu, QStringLiteral("&Open..."), "OpenLabelAction", "Ctrl+O", &FileCommands::open, QStringLiteral("Open"));
    command(FileMenu, QStringLiteral("&Save"), "SaveLabelAction", "Ctrl+S", &FileCommands::save, QStringLiteral("Save"));
    command(FileMenu, QStringLiteral("Save &As..."), "SaveLabelAsAction", nullptr, &FileCommands::saveAs,
            QStringLiteral("Save As"));
    command(FileMenu, QStringLiteral("&Revert to Saved"), "RevertToSavedAction", nullptr, &FileCommands::revert,
            QStringLiteral("Revert to Saved"));
    // The hook gets its chance each time before the menu opens, so items can be brought up to date
    // there.
    connect(FileMenu, &QMenu::aboutToShow, this, [this] {
        if (fileCommands.fileMenu) fileCommands.fileMenu(*this);
    });
    FileMenu->addSeparator();
    toCome(FileMenu, QStringLiteral("Add-In &Manager..."), QStringLiteral("Add-In Manager"), "Manager1");
    MChangePrinter = FileMenu->addMenu(QStringLiteral("&Change Printer"));
    MChangePrinter->setObjectName(QStringLiteral("MChangePrinter"));
    command(FileMenu, QStringLiteral("&Print..."), "Print1", "Ctrl+P", &FileCommands::print, QStringLiteral("Print"));
    FileMenu->addSeparator();
    QAction* exit = FileMenu->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    // Exit goes through close() and so through closeEvent, which asks about an unsaved label.
    // HideOnClose set here makes closeEvent hide the window instead, and ExitRequested stays set
    // until the window is shown again.
    connect(exit, &QAction::triggered, this, [this] {
        // while automation drives the program its clients keep it: Exit only hides the window
        if (SilentMode()) HideOnClose = ExitRequested = true;
        close();
    });

    EditMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
    EditMenu->setObjectName(QStringLiteral("Edit1"));
    connect(EditMenu, &QMenu::aboutToShow, this, [this] { Edit1Click(); });
    // Makes one Edit item with name, key and action. An empty key adds no shortcut, which Redo1
    // uses, since it gets a list of keys afterwards.
    auto edit = [this](const QString& caption, const char* name, const QKeySequence& key, auto slot) {
        QAction* a = EditMenu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    Undo1 = edit(QStringLiteral("Undo"), "Undo1", QKeySequence::Undo, [this] { EditUndo(); });
    Redo1 = edit(QStringLiteral("Redo"), "Redo1", {}, [this] { EditRedo(); });
    // the menu shows Ctrl+Y; Ctrl+R and the desktop's own redo key work as well
    QList<QKeySequence> redoKeys{QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+R"))};
    // The desktop's own keys are added only where they are not yet in the list. The first key in
    // the list is the one the menu displays, so Ctrl+Y must stay in front.
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!redoKeys.contains(k)) redoKeys << k;
    Redo1->setShortcuts(redoKeys);
    EditMenu->addSeparator();
    Cut1 = edit(QStringLiteral("Cu&t"), "Cut1", QKeySequence::Cut, [this] { EditCut(); });
    Copy1 = edit(QStringLiteral("&Copy"), "Copy1", QKeySequence::Copy, [this] { EditCopy(); });
    Paste1 = edit(QStringLiteral("&Paste"), "Paste1", QKeySequence::Paste, [this] { EditPaste(); });
    Delete1 = edit(QStringLiteral("&Delete"), "Delete1", QKeySequence::Delete, [this] { handler_->DeleteSelected(); });
    // Objects can be selected only in design mode, so outside it the command does nothing even if
    // its shortcut is pressed.
    SelectAll1 = edit(QStringLiteral("Select &All"), "SelectAll1", QKeySequence::SelectAll, [this] {
        if (DesignerMode) handler_->SelectAll();
    });
    // Paste and Print, Custom Zoom, Self Test, Help: connected by their commands
    TessaroMenu = EditMenu->addMenu(QStringLiteral("T&essaro"));
    TessaroMenu->setObjectName(QStringLiteral("TessaroMenu"));
    ClipboardTessaroAction = namedAction(TessaroMenu, QStringLiteral("From &Clipboard"), "ClipboardTessaroAction");
    Tessaro1 = namedAction(TessaroMenu, QStringLiteral("From &File..."), "Tessaro1");
    // the zooms, radio items of the Edit menu's "&Zoom" submenu
    ZoomMenu = EditMenu->addMenu(QStringLiteral("&Zoom"));
    ZoomMenu->setObjectName(QStringLiteral("ZoomMenu"));
    auto* zoomGroup = new QActionGroup(this);
    // The key counts up with each item: 50% gets Shift+F2, 75% Shift+F3, and To Fit, the sixth,
    // Shift+F7. The 0 in the list stands for To Fit, so a new zoom put into the middle shifts the
    // keys of those after it.
    int zoomKey = Qt::Key_F2;  // Shift+F2 to Shift+F7 in the menu's order
    for (int z : {50, 75, 100, 150, 200, 0}) {
        QAction* a = ZoomMenu->addAction(z == 0 ? QStringLiteral("To Fit") : QStringLiteral("%1%").arg(z));
        a->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key(zoomKey++)));
        a->setCheckable(true);
        a->setActionGroup(zoomGroup);
        a->setObjectName(z == 0 ? QStringLiteral("ZoomToFitAction") : QStringLiteral("Zoom%1Action").arg(z));
        connect(a, &QAction::triggered, this, [this, z] {
            // To Fit is worked out from the window's size and commits the open text itself, so it
            // returns before the steps for a fixed percentage.
            if (z == 0) {
                ZoomToFit();
                return;
            }
            SetZoomPercent(z);
            // the text in place is written at the old zoom: it is closed, the label drawn anew
            if (!(shellHost && shellHost->PluginActive())) {
                handler_->CommitTextEditor();
                UpdateCaptionAndStatus();
            }
        });
        zoomActions.push_back({z, a});
        if (z == 0) ZoomToFitAction = a;
    }
    CustomZoomMM = namedAction(ZoomMenu, QStringLiteral("Custom Zoom"), "CustomZoomMM");
    EditMenu->addSeparator();
    toCome(EditMenu, QStringLiteral("Preference&s..."), QStringLiteral("Preferences"), "EditPreferencesAction");

    ViewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    ViewMenu->setObjectName(QStringLiteral("ViewMenu"));
    DesignerModeMenu = ViewMenu->addAction(QStringLiteral("View D&esigner"));
    DesignerModeMenu->setObjectName(QStringLiteral("DesignerModeMenu"));
    DesignerModeMenu->setCheckable(true);
    DesignerModeMenu->setShortcut(QKeySequence(QStringLiteral("F4")));
    // triggered is used and not toggled: SetDesignerMode checks the item itself, and with toggled
    // that would call it again.
    connect(DesignerModeMenu, &QAction::triggered, this, [this](bool on) { SetDesignerMode(on); });
    ViewMenu->addSeparator();
    SelfTestMM = namedAction(ViewMenu, QStringLiteral("Self &Test"), "SelfTestMM");

    // the object commands of the label editor: a menu of their own, hidden in a plug-in's view
    LabelEditorMenu = menuBar()->addMenu(QStringLiteral("&Label Editor"));
    LabelEditorMenu->setObjectName(QStringLiteral("LabelEditorMM"));
    auto object = [this](const QString& caption, const char* name, auto slot) {
        QAction* a = LabelEditorMenu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    EditResizeObjAction = object(QStringLiteral("&Resize Objects..."), "EditResizeObjAction", [this] { EditResize(); });
    EditAlignObjAction = object(QStringLiteral("A&lign Objects..."), "EditAlignObjAction", [this] { EditAlign(); });
    EditBringToFrontAction = object(QStringLiteral("Bring To &Front"), "EditBringToFrontAction", [this] {
        handler_->BringToFront();
    });
    EditSendToBackAction = object(QStringLiteral("Send To &Back"), "EditSendToBackAction", [this] {
        handler_->SendToBack();
    });
    LabelEditorMenu->addSeparator();
    ObjectProperties1 = object(QStringLiteral("Object Properties..."), "ObjectProperties1", [this] { ObjectProperties1Click(); });
    // objectForCommand gives no value when there is no object to work on, and the command then
    // does nothing. The right-click item passes through this same action.
    ObjectSettings1 = object(QStringLiteral("Object Settings..."), "ObjectSettings1", [this] {
        if (const auto info = objectForCommand()) EditObjectSettings(*info);
    });

    FormatMenu = menuBar()->addMenu(QStringLiteral("F&ormat"));
    FormatMenu->setObjectName(QStringLiteral("FormatMenu"));
    Font1 = formatCommand(FormatMenu, QStringLiteral("&Font..."), QStringLiteral("Font"), "Font1");
    Bold1 = formatCommand(FormatMenu, QStringLiteral("&Bold"), QStringLiteral("Bold"), "Bold1");
    Italic1 = formatCommand(FormatMenu, QStringLiteral("&Italic"), QStringLiteral("Italic"), "Italic1");
    Underline1 = formatCommand(FormatMenu, QStringLiteral("&Underline"), QStringLiteral("Underline"), "Underline1");
    FormatMenu->addSeparator();
    AlignLeft1 = formatCommand(FormatMenu, QStringLiteral("Align &Left"), QStringLiteral("Align Left"), "AlignLeft1");
    AlignCenter1 = formatCommand(FormatMenu, QStringLiteral("Align &Center"), QStringLiteral("Align Center"), "AlignCenter1");
    AlignRight1 = formatCommand(FormatMenu, QStringLiteral("Align &Right"), QStringLiteral("Align Right"), "AlignRight1");
    CenterBlock1 = formatCommand(FormatMenu, QStringLiteral("Center &Block"), QStringLiteral("Center Block"), "CenterBlock1");

    AddressMenu = menuBar()->addMenu(QStringLiteral("&Address Book"));
    AddressMenu->setObjectName(QStringLiteral("AddressMenu"));
    // the address-book panel builds this menu around these items
    NewAndDuplicateEntry = namedAction(AddressMenu, QStringLiteral("&New Entry"), "NewAndDuplicateEntry");
    CheckAddress1 =
        toCome(AddressMenu, QStringLiteral("&Check Address..."), QStringLiteral("Address Fixer"), "CheckAddress1");
    QMenu* postage = AddressMenu->addMenu(QStringLiteral("Internet &Postage"));
    postage->setObjectName(QStringLiteral("PCPostageMenu"));
    // The submenu's own action is kept and named, because hiding that action takes the whole
    // submenu out of the Address Book menu.
    PCPostageMM = postage->menuAction();
    PCPostageMM->setObjectName(QStringLiteral("PCPostageMM"));
    toCome(postage, QStringLiteral("Print Internet &Postage"), QStringLiteral("Print Internet Postage"), "PrintIPAction");
    toCome(postage, QStringLiteral("&Buy Additional Postage"), QStringLiteral("Buy Additional Postage"), "BuyIPAction");
    toCome(postage, QStringLiteral("Postal &Rates..."), QStringLiteral("Postal Rates"), "IPRatesAction");

    HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    namedAction(HelpMenu, QStringLiteral("&Contents"), "HelpContentAction");
    // the user guide is the sidebar's key only
    HelpUserGuideAction = new QAction(QStringLiteral("User Guide"), this);
    HelpUserGuideAction->setObjectName(QStringLiteral("HelpUserGuideAction"));
    QAction* updates = HelpMenu->addAction(QStringLiteral("Software &Updates..."));
    updates->setObjectName(QStringLiteral("HelpSoftwareUpdatesAction"));
    connect(updates, &QAction::triggered, this, [this] { HelpSoftwareUpdatesActionExecute(); });
    HelpMenu->addSeparator();
    QAction* about = HelpMenu->addAction(QStringLiteral("&About..."));
    about->setObjectName(QStringLiteral("HelpAboutAction"));
    connect(about, &QAction::triggered, this, [this] {
        // The box runs its own event loop while it is open, so a second trigger could arrive
        // before the first returns; the flag turns that one away.
        static bool open = false;  // at most one at a time
        if (open) return;
        open = true;
        TAboutBox box(this, pexaGlobals().EuroMode, TVersionInfo().FileVersion);
        mainFrmDialogs().exec(box);
        open = false;
    });

    // the right-click menu and the tray menu
    RightClickMenu = new QMenu(this);
    RightClickMenu->setObjectName(QStringLiteral("RightClickMenu"));
    // The captions are copied when the menu is made, so the Edit items must exist before this
    // point. Which items show is decided anew at each right click in PadMouseDown.
    RightCut = RightClickMenu->addAction(Cut1->text(), this, [this] { EditCut(); });
    RightCopy = RightClickMenu->addAction(Copy1->text(), this, [this] { EditCopy(); });
    RightPaste = RightClickMenu->addAction(Paste1->text(), this, [this] { EditPaste(); });
    RightSeparator1 = RightClickMenu->addSeparator();
    // the address-book panel connects these
    AddtoAddressBook1 = namedAction(RightClickMenu, QStringLiteral("&Save to Address Book"), "AddtoAddressBook1");
    InsertDefaultReturnAddress1 = namedAction(RightClickMenu, QStringLiteral("Insert &Default Return Address"),
                                              "InsertDefaultReturnAddress1");
    FixedAddress1 = namedAction(RightClickMenu, QStringLiteral("&Fixed Address"), "FixedAddress1");
    FixedAddress1->setCheckable(true);
    RightSeparator2 = RightClickMenu->addSeparator();
    RightObjectProperties = RightClickMenu->addAction(ObjectProperties1->text());
    // The click is passed on to the Label Editor menu's action, so there is one place where the
    // command is carried out.
    connect(RightObjectProperties, &QAction::triggered, ObjectProperties1, &QAction::trigger);
    RightObjectSettings = RightClickMenu->addAction(ObjectSettings1->text());
    connect(RightObjectSettings, &QAction::triggered, ObjectSettings1, &QAction::trigger);

    SysTrayMenu = new QMenu(this);
    SysTrayMenu->setObjectName(QStringLiteral("SysTrayMenu"));
    // Restore and Paste & Print are the two candidates for the default item, chosen by
    // UpdateTrayDefault.
    PURestore = SysTrayMenu->addAction(QStringLiteral("&Restore"), this, [this] { RestoreFromTray(); });
    PUPaste = namedAction(SysTrayMenu, QStringLiteral("&Paste && Print"), "PUPaste");  // the tray commands make it anew
}

void TMainFrm::buildToolbars() {
    MainTB = addToolBar(QStringLiteral("Main"));
    MainTB->setObjectName(QStringLiteral("MainTB"));
    MainTB->setMovable(false);
    // New, Open and Save run the File menu's commands
    const auto fileButton = [this](QToolButton*& b, const char* name, const QString& caption, const char* action) {
        b = toolButton(MainTB, name, caption);
        // The action is looked up at the click and not when the button is made, so the button
        // follows whatever action carries that name; if there is none, the click does nothing.
        connect(b, &QToolButton::clicked, this, [this, action] {
            if (auto* a = findChild<QAction*>(QString::fromLatin1(action))) a->trigger();
        });
        MainTB->addWidget(b);
    };
    fileButton(NewBtn, "NewBtn", QStringLiteral("New"), "NewLabelAction");
    fileButton(OpenBtn, "OpenBtn", QStringLiteral("Open"), "OpenLabelAction");
    fileButton(SaveBtn, "SaveBtn", QStringLiteral("Save"), "SaveLabelAction");
    PrintBtn = toolButton(MainTB, "PrintBtn", QStringLiteral("Print"));
    connect(PrintBtn, &QToolButton::clicked, this, [this] { runFileCommand(&FileCommands::print, QStringLiteral("Print")); });
    MainTB->addWidget(PrintBtn);
    auto* copiesLabel = new QLabel(QStringLiteral(" Copies: "), MainTB);
    MainTB->addWidget(copiesLabel);
    Copies = new QSpinBox(MainTB);
    Copies->setObjectName(QStringLiteral("Copies"));
    Copies->setRange(1, 999);
    Copies->setToolTip(QStringLiteral("Number of Copies"));
    MainTB->addWidget(Copies);
    PasteBtn = toolButton(MainTB, "PasteBtn", QStringLiteral("Paste"), QStringLiteral("Paste text into the label"));
    connect(PasteBtn, &QToolButton::clicked, this, [this] { PasteBtnClick(); });
    MainTB->addWidget(PasteBtn);
    CheckAddrBtn = toolButton(MainTB, "CheckAddrBtn", QStringLiteral("Check Address"));
    connect(CheckAddrBtn, &QToolButton::clicked, this, [this] { runCommand(QStringLiteral("Address Fixer")); });
    MainTB->addWidget(CheckAddrBtn);
    // addSeparator returns an action. It is kept because the divider has to disappear along with
    // the address button.
    AddrFixerDivider = MainTB->addSeparator();
    AddrFixerDivider->setObjectName(QStringLiteral("AddrFixerDivider"));
    MRUListBoxPanel = new QWidget(MainTB);
    MRUListBoxPanel->setObjectName(QStringLiteral("MRUListBoxPanel"));
    auto* mru = new QHBoxLayout(MRUListBoxPanel);
    mru->setContentsMargins(4, 0, 4, 0);
    MRULabelFilesLbl = new QLabel(QStringLiteral("Label Files:"), MRUListBoxPanel);
    MRULabelFilesLbl->setObjectName(QStringLiteral("MRULabelFilesLbl"));
    MRULabelFilesLsb = new TMyComboBox(MRUListBoxPanel);
    MRULabelFilesLsb->setObjectName(QStringLiteral("MRULabelFilesLsb"));
    MRULabelFilesLsb->setMinimumWidth(kRecentBox);
    MRULabelFilesLsb->setItemDelegate(new RecentFilesDelegate(MRULabelFilesLsb));
    // entering the box ends the in-place editing; closing its list gives the focus back to the label
    MRULabelFilesLsb->OnEnter = [this] {
        // The handler is tested because the toolbar is built before the handler is made and
        // outlives it: FormDestroy resets the handler while the widgets still exist.
        if (handler_) handler_->CloseTextEditor(true);
    };
    // while the list is down, an item too wide for the box shows whole in a hint below the list
    // The hint goes at the next turn: the list may close while the window hides its children (the
    // hint among them), and a child deleted there would be deleted under that walk.
    const auto dropHint = [this] {
        if (!recentHint_) return;
        recentHint_->hide();
        recentHint_->deleteLater();
        recentHint_.clear();
    };
    MRULabelFilesLsb->OnDropDown = [this, dropHint] {
        // A hint left from an earlier opening is dropped first, so there is at most one. The row
        // that is current when the list opens gets its hint at once, since no change of the
        // current row will announce it.
        dropHint();
        recentHint_ = new QLabel(this, Qt::ToolTip);
        recentHint_->setObjectName(QStringLiteral("RecentFileHint"));
        recentHint_->setAutoFillBackground(true);
        recentHint_->setBackgroundRole(QPalette::ToolTipBase);
        recentHint_->setForegroundRole(QPalette::ToolTipText);
        ShowRecentFileHint(MRULabelFilesLsb->view()->currentIndex().row());
    };
    connect(MRULabelFilesLsb->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { ShowRecentFileHint(index.row()); });
    MRULabelFilesLsb->OnCloseUp = [this, dropHint] {
        dropHint();
        if (Pad && Pad->isVisible()) Pad->setFocus();
    };
    // activated is sent for a choice by the user and not when code sets the index.
    // FillRecentFilesCombo and AddRecentFile can therefore change the selection without opening a
    // file.
    connect(MRULabelFilesLsb, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) {
                if (fileCommands.recentSelect) fileCommands.recentSelect(*this, index);
                else tellFeatureToCome(QStringLiteral("Open"));
            });
    mru->addWidget(MRULabelFilesLbl);
    mru->addWidget(MRULabelFilesLsb, 1);
    MainTB->addWidget(MRUListBoxPanel);
    DualRollPanel = new QWidget(MainTB);
    DualRollPanel->setObjectName(QStringLiteral("DualRollPanel"));
    auto* roll = new QHBoxLayout(DualRollPanel);
    roll->setContentsMargins(4, 0, 4, 0);
    RollSelectCmb = new QComboBox(DualRollPanel);
    RollSelectCmb->setObjectName(QStringLiteral("RollSelectCmb"));
    roll->addWidget(RollSelectCmb);
    MainTB->addWidget(DualRollPanel);

    addToolBarBreak();
    FontTB = addToolBar(QStringLiteral("Font"));
    FontTB->setObjectName(QStringLiteral("FontTB"));
    FontTB->setMovable(false);
    FontNameCmb = new QComboBox(FontTB);
    FontNameCmb->setObjectName(QStringLiteral("FontNameCmb"));
    FontNameCmb->setMinimumWidth(160);
    FontNameCmb->setEditable(true);
    FontNameCmb->setInsertPolicy(QComboBox::NoInsert);
    FontNameCmb->setToolTip(QStringLiteral("Font Type"));
    FontTB->addWidget(FontNameCmb);
    FontSizeCmb = new QComboBox(FontTB);
    FontSizeCmb->setObjectName(QStringLiteral("FontSizeCmb"));
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) FontSizeCmb->addItem(QString::number(s));
    FontSizeCmb->setToolTip(QStringLiteral("Font Size"));
    FontTB->addWidget(FontSizeCmb);
    auto fontButton = [this](const char* name, const QString& caption, const QString& feature) {
        QToolButton* b = toolButton(FontTB, name, caption, feature);
        // When clicked arrives, a checkable button has already changed its state, so FormatCommand
        // can read isChecked() as the style wanted.
        connect(b, &QToolButton::clicked, this, [this, feature] { FormatCommand(feature); });
        FontTB->addWidget(b);
        return b;
    };
    BoldToolBtn = fontButton("BoldToolBtn", QStringLiteral("B"), QStringLiteral("Bold"));
    ItalicToolBtn = fontButton("ItalicToolBtn", QStringLiteral("I"), QStringLiteral("Italic"));
    UnderlineToolBtn = fontButton("UnderlineToolBtn", QStringLiteral("U"), QStringLiteral("Underline"));
    LeftAlignToolBtn = fontButton("LeftAlignToolBtn", QStringLiteral("Left"), QStringLiteral("Align Left"));
    CenterAlignToolBtn = fontButton("CenterAlignToolBtn", QStringLiteral("Center"), QStringLiteral("Align Center"));
    RightAlignToolBtn = fontButton("RightAlignToolBtn", QStringLiteral("Right"), QStringLiteral("Align Right"));
    CenterBlockToolBtn = fontButton("CenterBlockToolBtn", QStringLiteral("Block"), QStringLiteral("Center Block"));
    FontSettingsToolBtn = fontButton("FontSettingsToolBtn", QStringLiteral("Font Settings..."), QStringLiteral("Font"));
    FontSettingsToolBtn->setToolTip(FontSettingsToolBtn->text());
    for (QToolButton* b : {BoldToolBtn, ItalicToolBtn, UnderlineToolBtn, LeftAlignToolBtn, CenterAlignToolBtn,
                           RightAlignToolBtn, CenterBlockToolBtn})
        b->setCheckable(true);
    FontSizeCmb->setEditable(true);
    // These too listen to the user's choice only. RtfSelectionChanged sets both boxes to follow
    // the text, and reacting to that would write the format back into the text.
    connect(FontNameCmb, QOverload<int>::of(&QComboBox::activated), this, [this] { FormatCommand(QStringLiteral("Font Name")); });
    connect(FontSizeCmb, QOverload<int>::of(&QComboBox::activated), this, [this] { FormatCommand(QStringLiteral("Font Size")); });

    addToolBarBreak();
    DesignerTB = addToolBar(QStringLiteral("Designer"));
    DesignerTB->setObjectName(QStringLiteral("DesignerTB"));
    DesignerTB->setMovable(false);
    auto tool = [this](const char* name, const QString& caption) {
        QToolButton* b = toolButton(DesignerTB, name, caption, QStringLiteral("Add a %1 object").arg(caption.toLower()));
        // The button passes itself along; DesignButtonlClick finds the kind of object by comparing
        // it with the tool buttons.
        connect(b, &QToolButton::clicked, this, [this, b] { DesignButtonlClick(b); });
        DesignerTB->addWidget(b);
        return b;
    };
    TextTool = tool("TextTool", QStringLiteral("Text"));
    AddrTool = tool("AddrTool", QStringLiteral("Address"));
    GraphicTool = tool("GraphicTool", QStringLiteral("Graphic"));
    RectTool = tool("RectTool", QStringLiteral("Rectangle"));
    HLineTool = tool("HLineTool", QStringLiteral("H-Line"));
    VLineTool = tool("VLineTool", QStringLiteral("V-Line"));
    BarCodeTool = tool("BarCodeTool", QStringLiteral("Barcode"));
    CounterTool = tool("CounterTool", QStringLiteral("Counter"));
    DateTimeTool = tool("DateTimeTool", QStringLiteral("Date-Time"));
    CircularTextTool = tool("CircularTextTool", QStringLiteral("Curved Text"));
    // The tools appear with design mode, through SetDesignerMode.
    DesignerTB->setVisible(false);
}

void TMainFrm::buildCentre() {
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("LabelView"));
    centre->setMinimumHeight(120);  // without the address-book panel (which keeps the pad its own height)
    auto* grid = new QGridLayout(centre);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    Corner = new QWidget(centre);
    Corner->setObjectName(QStringLiteral("Corner"));
    auto* cornerLayout = new QHBoxLayout(Corner);
    cornerLayout->setContentsMargins(0, 0, 0, 0);
    TabStopSymbol1 = new TTabStopSymbol(Corner);
    TabStopSymbol1->setObjectName(QStringLiteral("TabStopSymbol1"));
    cornerLayout->addWidget(TabStopSymbol1);
    // a ruler fills its panel; both take the ruler's thickness
    auto panel = [centre](const char* name, QWidget* ruler, const char* rulerName, bool horizontal) {
        auto* p = new QWidget(centre);
        p->setObjectName(QString::fromLatin1(name));
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        ruler->setParent(p);
        ruler->setObjectName(QString::fromLatin1(rulerName));
        // Each ruler is held at 23 pixels across and may shrink to nothing along its length. The
        // corner square has the same 23 x 23, so the three parts meet without a gap.
        if (horizontal) {
            ruler->setMinimumWidth(0);
            p->setFixedHeight(23);
        } else {
            ruler->setMinimumHeight(0);
            p->setFixedWidth(23);
        }
        l->addWidget(ruler);
        return p;
    };
    HRuler = new THRuler3D;
    VRuler = new TVRuler3D;
    hRulerPanel = panel("hRulerPanel", HRuler, "HRuler", true);
    VRulerPanel = panel("VRulerPanel", VRuler, "VRuler", false);
    Corner->setFixedSize(23, 23);
    TabStopSymbol1->OnTabStopStyleChange = [this](TTabStopStyle s) { HRuler->NewTabStyle = s; };

    PadScrollBox = new TMarloxScrollBox(centre);
    PadScrollBox->setObjectName(QStringLiteral("PadScrollBox"));
    // PadScrollBoxAdjustClientRect: the rulers start where the label does
    PadScrollBox->OnAdjustClientRect = [this](QObject*, QRect) {
        // The callback can come before the drawing pad is in the scroll box; updateRulerOffsets
        // needs that widget, so it waits until there is one.
        if (PadScrollBox->widget()) updateRulerOffsets();
    };
    PadScrollBox->setBackgroundRole(QPalette::Dark);
    // The pad's size comes from the label and the zoom, set by SizeDrawingPad. A resizable widget
    // would be stretched to the scroll box instead.
    PadScrollBox->setWidgetResizable(false);
    PadScrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DrawingPad = new QWidget;
    DrawingPad->setObjectName(QStringLiteral("DrawingPad"));
    // The pad lies inside DrawingPad, and DrawingPad inside the scroll box. The in-place editor is
    // a child of the pad, so it scrolls with the label.
    Pad = new PadWidget(this, DrawingPad);
    PadScrollBox->setWidget(DrawingPad);
    auto* beside = new PressBesideTheLabel(this, [this] {
        if (handler_) handler_->CommitTextEditor();
    });
    // Two widgets are watched because the grey is in two places: the viewport round the drawing
    // pad, and the drawing pad where the label does not cover it.
    PadScrollBox->viewport()->installEventFilter(beside);
    DrawingPad->installEventFilter(beside);
    // The rulers do not lie in the scroll box, so they must be told of each scroll step to stay
    // level with the label.
    connect(PadScrollBox->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateRulerOffsets(); });
    connect(PadScrollBox->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateRulerOffsets(); });

    grid->addWidget(Corner, 0, 0);
    grid->addWidget(hRulerPanel, 0, 1);
    grid->addWidget(VRulerPanel, 1, 0);
    grid->addWidget(PadScrollBox, 1, 1);
    AddrBookSplitter = new QSplitter(Qt::Vertical, this);
    AddrBookSplitter->setObjectName(QStringLiteral("AddrBookSplitter"));
    // Neither half can be dragged to nothing; the address-book strip, when present, is the second
    // widget, as resizeEvent expects.
    AddrBookSplitter->setChildrenCollapsible(false);
    AddrBookSplitter->addWidget(centre);
    AddrBookSplitter->setStretchFactor(0, 1);
    setCentralWidget(AddrBookSplitter);
}

void TMainFrm::buildLeftArea() {
    LeftAreaDock = new QDockWidget(this);
    LeftAreaDock->setObjectName(QStringLiteral("LeftAreaDock"));
    // An empty widget as title bar leaves the dock without a title. With no dock features either,
    // the area can be neither moved nor closed.
    LeftAreaDock->setTitleBarWidget(new QWidget(LeftAreaDock));
    LeftAreaDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    LeftAreaPanel = new QWidget(LeftAreaDock);
    LeftAreaPanel->setObjectName(QStringLiteral("LeftAreaPanel"));
    auto* column = new QVBoxLayout(LeftAreaPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    SidebarTopPanelHolder = new QWidget(LeftAreaPanel);
    SidebarTopPanelHolder->setObjectName(QStringLiteral("SidebarTopPanelHolder"));
    auto* top = new QVBoxLayout(SidebarTopPanelHolder);
    top->setContentsMargins(2, 2, 2, 2);
    column->addWidget(SidebarTopPanelHolder);
    SidebarScrollBox = new QScrollArea(LeftAreaPanel);
    SidebarScrollBox->setObjectName(QStringLiteral("SidebarScrollBox"));
    SidebarScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SidebarScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SidebarScrollBox->setFrameShape(QFrame::NoFrame);
    SidebarScrollBox->setWidgetResizable(true);
    SidebarPanel = new QWidget;
    SidebarPanel->setObjectName(QStringLiteral("SidebarPanel"));
    auto* keys = new QVBoxLayout(SidebarPanel);
    keys->setContentsMargins(1, 4, 1, 4);
    keys->setSpacing(4);
    keys->addStretch(1);
    SidebarScrollBox->setWidget(SidebarPanel);
    // the arrows, 16 x 16 over the scroll box's right edge (placed by the sidebar's layout)
    UpBtn = new QToolButton(SidebarScrollBox);
    UpBtn->setObjectName(QStringLiteral("UpBtn"));
    UpBtn->setArrowType(Qt::UpArrow);
    DnBtn = new QToolButton(SidebarScrollBox);
    DnBtn->setObjectName(QStringLiteral("DnBtn"));
    DnBtn->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {UpBtn, DnBtn}) {
        b->setFixedSize(16, 16);
        b->hide();
    }
    column->addWidget(SidebarScrollBox, 1);
    LeftAreaDock->setWidget(LeftAreaPanel);
    addDockWidget(Qt::LeftDockWidgetArea, LeftAreaDock);
}

void TMainFrm::buildStatusBar() {
    // The panels are used by index: 0 the label's size, 1 its type, 2 the printer, 3 the zoom.
    // setStatusPanel does not check the index.
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel(statusBar());
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        statusBar()->addPermanentWidget(StatusPanels[i]);
    }
}

void TMainFrm::UpdateRollPanel(const std::vector<PrinterEntry>& printers) {
    const bool twinRoll =
        std::any_of(printers.begin(), printers.end(), [this](const PrinterEntry& p) { return PrinterIsHalvex(p.name); });
    // One such printer in the list is enough to show the roll choice, and the window's minimum
    // width grows by the panel so that the toolbar still has room. The box starts disabled;
    // ShowRollOfPrinter enables it if the selected printer itself has two rolls.
    showInToolbar(DualRollPanel, twinRoll);
    setMinimumWidth(kMinimumWidth + (twinRoll ? DualRollPanel->sizeHint().width() : 0));
    if (!twinRoll) return;
    RollSelectCmb->setEnabled(false);
    const auto marked = std::find_if(printers.begin(), printers.end(), [](const PrinterEntry& p) { return p.selected; });
    if (marked != printers.end()) ShowRollOfPrinter(marked->name);
}

std::vector<TMainFrm::PrinterEntry> TMainFrm::labelPrinterEntries() const {
    std::vector<PrinterEntry> entries;
    for (const QString& p : LabelPrinters) entries.push_back({p, p == settings.currentPrinter});
    return entries;
}

void TMainFrm::showInToolbar(QWidget* w, bool visible) {
    // A widget in a toolbar is shown and hidden through the action that wraps it; setVisible on
    // the widget alone does not hold. The three bars are searched, and a widget in none of them
    // changes nothing.
    for (QToolBar* tb : {MainTB, FontTB, DesignerTB})
        for (QAction* a : tb->actions())
            if (tb->widgetForAction(a) == w) a->setVisible(visible);
}

void TMainFrm::setStatusPanel(int index, const QString& text) {
    // The width is fixed to the text each time, so a panel shrinks as well as grows.
    StatusPanels[index]->setText(u' ' + text);
    StatusPanels[index]->setFixedWidth(panelWidth(StatusPanels[index]->fontMetrics(), text));
}

bool TMainFrm::PadScrollBoxIsActiveControl() const {
    const QWidget* f = focusWidget();
    return f && (f == PadScrollBox || PadScrollBox->isAncestorOf(f));
}

void TMainFrm::updateRulerOffsets() {
    // The drawing pad's corner in the viewport's coordinates is the rulers' zero point. Scrolled
    // 50 pixels to the right it lies at -50, and the ruler starts 50 pixels into the label.
    const QPoint origin = DrawingPad->mapTo(PadScrollBox->viewport(), QPoint(0, 0));
    HRuler->setOffset(origin.x());
    VRuler->setOffset(origin.y());
}

void TMainFrm::ReadUserSettings() {
    settings = readUserSettings(*options_.registry, paths_, kDesignWidth, kDesignHeight, UsVersion);
    // From here on WriteUserSettings may write. It tests this flag, so a window destroyed before
    // its settings were read does not overwrite the stored ones with defaults.
    settingsRead_ = true;
    SetShowRulers(settings.displayRulers);
    SetZoomPercent(settings.zoom);
    const int action = zoomActionFor(settings.zoom);
    // zoomActionFor gives the menu item belonging to the stored zoom, and all items are set so
    // that none keeps an old mark.
    for (auto& [z, a] : zoomActions) a->setChecked(z == action);
    SetShowShadows(settings.showShadows);
    handler_->defaults.defaultFont = settings.defaultFont;
    handler_->defaults.allowFiveDigitBarcodes = settings.allowFiveDigitBarcodes;
    engine().SetPrintDefaultStringMode(settings.printDefaultString ? labelengine::kTrue : labelengine::kFalse);
    HRuler->setMetric(settings.metricUnits);
    VRuler->setMetric(settings.metricUnits);
    // 8. where the window stands
    QRect screen = QRect(0, 0, 1280, 1024);
    if (const QScreen* s = QGuiApplication::primaryScreen()) screen = s->availableGeometry();
    // The design size, or one stored on a larger screen, is cut to what the screen leaves free
    // with room for the frame: else the status bar and the sidebar's last keys stand off it.
    const QSize room = (screen.size() - QSize(kFrameRoom, kFrameRoom)).expandedTo(minimumSize());
    // On a screen with 800 x 600 free the room is 760 x 560, so the design size of 860 x 640 is
    // cut to that. On 1280 x 1024 it stays whole. The room is at least the window's minimum size,
    // even on a smaller screen.
    settings.width = std::min(settings.width, room.width());
    settings.height = std::min(settings.height, room.height());
    resize(settings.width, settings.height);
    // Both values below 1 mean that no place is stored, and the window is centred: 860 x 640 on
    // 1280 x 1024 goes to (210, 192). One value of 1 or more is enough for the stored place to be
    // used, so a window on a screen to the left keeps its position.
    if (settings.left < 1 && settings.top < 1)
        move(std::max(0, screen.x() + (screen.width() - settings.width) / 2),
             std::max(0, screen.y() + (screen.height() - settings.height) / 2));
    else
        move(settings.left, settings.top);
    if (settings.state == 1) setWindowState(Qt::WindowMinimized);
    else if (settings.state == 2) setWindowState(Qt::WindowMaximized);
    // 9., 10.
    CurrentFile = settings.startFile;
    // A start file that has gone is dropped here, so the start-up stage goes straight to the
    // recent files.
    if (!CurrentFile.isEmpty() && !QFileInfo(CurrentFile).isFile()) CurrentFile.clear();
    SetDefaultLogoFile(settings.defaultLogoFile);
    // 12.
    FillRecentFilesCombo();
}

void TMainFrm::WriteUserSettings() {
    // Does nothing before the settings have been read; see ReadUserSettings. normalGeometry is
    // used below so that a maximised window stores the size it returns to and not the size of the
    // screen.
    if (!settingsRead_) return;
    settings.zoom = Zoom;
    settings.defaultCopyCount = settings.defaultCopyCount < 0 ? -1 : settings.defaultCopyCount;
    // the frame's place: move() at the next start takes it, so the window stays where it was
    const QRect g = storedWindowPlace(normalGeometry().isValid() ? normalGeometry() : geometry(), geometry().topLeft(),
                                      frameGeometry().topLeft());
    settings.left = g.x();
    settings.top = g.y();
    settings.width = g.width();
    settings.height = g.height();
    // The same numbers are read back at the start: 1 for minimised, 2 for maximised, 0 for a
    // normal window.
    settings.state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    if (!settings.loadLastUsedFile) settings.labelFile = CurrentFile;
    // With no printer chosen in this run the stored name is left, so a printer that is missing for
    // once is not forgotten.
    if (!currentPrinter_.isEmpty()) settings.currentPrinter = currentPrinter_;
    WriteContext c;
    c.labelPrintersListed = !LabelPrinters.isEmpty();
    // A start for automation, or with parameters, does not stand for the user's normal session, so
    // the writer is told to keep the stored address-book values.
    c.keepAddressBookValues = AutomationStart || !options_.parameters.isEmpty();
    if (addressBookHooks.bookFile) c.openAddressBook = addressBookHooks.bookFile();
    if (addressBookHooks.showing) c.addressBookShowing = addressBookHooks.showing();
    if (shellHost) c.activeShellAddIn = shellHost->ActiveAddInGuid();
    try {
        // An error while writing is logged and swallowed. The program is usually closing here, and
        // the rest of the shutdown must still run.
        writeUserSettings(*options_.registry, paths_, settings, c);
    } catch (...) {
        LogMessage(0, QStringLiteral("Error: the user settings could not be written."));
    }
}

void TMainFrm::FormDestroy() {
    // The destructor calls this too, so the flag makes a second call harmless. The settings are
    // written first, while the shell host and the hooks they ask are still there; the log goes
    // last. No exception may escape, since one that left a destructor would end the program.
    if (destroyed_) return;
    destroyed_ = true;
    try {
        WriteUserSettings();
    } catch (...) {
    }
    featureToComeTeller() = nullptr;
    if (shellHost) {
        try {
            shellHost->FormDestroy();
        } catch (...) {
        }
        shellHost.reset();
    }
    // After this the handler is null while the widgets still live; callbacks that can still fire
    // have to test it.
    handler_.reset();
    LogRelease();
}

void TMainFrm::SetShowRulers(bool flag) {
    settings.displayRulers = flag;
    hRulerPanel->setVisible(flag);
    VRulerPanel->setVisible(flag);
    Corner->setVisible(flag);
}

void TMainFrm::SetShowShadows(bool flag) {
    settings.showShadows = flag;
    engine().SetShadow(flag ? labelengine::kTrue : labelengine::kFalse);
    // The engine draws the shadow outside the label, so the pad must be resized before it is
    // painted again.
    SizeDrawingPad();
    Pad->update();
}

void TMainFrm::SetDefaultLogoFile(const QString& path) {
    if (!path.isEmpty() && path == handler_->defaults.logoFile) return;
    // the picture's longer side becomes 720 twips, the other keeps the aspect ratio
    logoSizeTwips = QSize(720, 720);
    QString logo;
    const QImage picture = path.isEmpty() || !QFileInfo(path).isFile() ? QImage() : platform::readPictureFile(path);
    if (!picture.isNull()) {
        logo = path;
        const QSize s = picture.size();
        logoSizeTwips = s.width() >= s.height() ? QSize(720, labelengine::mulDiv(720, s.height(), s.width()))
                                                : QSize(labelengine::mulDiv(720, s.width(), s.height()), 720);
    }
    settings.defaultLogoFile = logo;
    handler_->defaults.logoFile = logo;
}

bool TMainFrm::HasPrintDatabaseAddIn() const {
    try {
        const QString key = QStringLiteral("SOFTWARE\\Marlox\\Nivaro\\Add-Ins");
        if (!options_.registry->keyExists(platform::RegistryRoot::LocalMachine, key)) return false;
        // The add-in is recognised by the name of a registry value, without regard to case; what
        // the value holds is not read. An error while reading counts as "not there".
        for (const QString& n : options_.registry->valueNames(platform::RegistryRoot::LocalMachine, key))
            if (n.compare(QStringLiteral("Print Database"), Qt::CaseInsensitive) == 0) return true;
    } catch (...) {
    }
    return false;
}

// Rebuilds the Change Printer menu. Each item carries its index as data, which
// PrinterMenuItemClick uses to find the printer, so the list must be in the order of LabelPrinters
// or of the plug-in's printers.
void TMainFrm::BuildPrinterMenu(std::vector<PrinterEntry> list) {
    MChangePrinter->clear();
    int position = 0;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        QAction* a = MChangePrinter->addAction(list[i].name);
        a->setData(i);
        a->setCheckable(true);
        a->setChecked(list[i].selected);
        connect(a, &QAction::triggered, this, [this, a] { PrinterMenuItemClick(a); });
        if (list[i].selected) {
            setStatusPanel(2, withoutAmpersand(a->text()));
            position = i;
        }
    }
    // Without a marked entry position is still 0 and the first printer is chosen; with several the
    // last one wins. An empty list fails this test, and the current printer stays as it was.
    if (position < static_cast<int>(list.size())) {
        for (auto& e : list) e.selected = false;
        list[position].selected = true;
        MChangePrinter->actions()[position]->setChecked(true);
        setStatusPanel(2, withoutAmpersand(list[position].name));
        selectedLabelPrinter = position;
        currentPrinter_ = list[position].name;
        settings.currentPrinter = currentPrinter_;
        ShowRollOfPrinter(list[position].name);
    }
}

void TMainFrm::PrinterMenuItemClick(QAction* item) {
    const int tag = item->data().toInt();
    if (shellHost && shellHost->PluginActive()) {
        // the menu lists the plug-in's printers: it follows only a printer the plug-in took
        if (shellHost->SelectPluginPrinter(tag)) currentPrinter_ = item->text();  // as the menu was built for the view
        else item = nullptr;
        // When the plug-in refused the printer, the click has already moved the check mark. It is
        // put back by comparing the texts with the printer still in use.
        for (QAction* a : MChangePrinter->actions()) a->setChecked(item ? a == item : a->text() == currentPrinter_);
        if (item) setStatusPanel(2, withoutAmpersand(item->text()));
        return;
    }
    // The index may come from a menu built for another list, so it is checked before it is used.
    if (tag < 0 || tag >= LabelPrinters.size()) return;
    currentPrinter_ = LabelPrinters[tag];
    settings.currentPrinter = currentPrinter_;
    selectedLabelPrinter = tag;
    // Goes after currentPrinter_ is set, because the roll shown is looked up under that name.
    ShowRollOfPrinter(currentPrinter_);
    for (QAction* a : MChangePrinter->actions()) a->setChecked(a == item);
    setStatusPanel(2, withoutAmpersand(item->text()));
}

void TMainFrm::SetZoomPercent(int percent) {
    // The value is brought into the allowed range first, and the same zoom again does nothing. So
    // a request outside the range when the limit is already set causes no redraw.
    const int v = clampedZoom(percent);
    if (v == Zoom) return;
    Zoom = v;
    engine().SetZoom(v);
    // The pixel sizes in labelInfo depend on the engine's zoom. They are fetched after SetZoom and
    // before SizeDrawingPad, which would otherwise give the pad the old size.
    engine().GetLabelInfo(labelInfo);
    HRuler->setZoom(v);
    VRuler->setZoom(v);
    SizeDrawingPad();
    Pad->update();
    handler_->setZoom(v, ScreenPpi);
    if (StatusPanels[3]) setStatusPanel(3, QStringLiteral("Zoom: %1%").arg(Zoom));
}

void TMainFrm::ZoomToFit() {
    // The zoom goes to 100 first and the view is scrolled back to the start. The fit is then
    // computed from the label's size at 100 %, so the result does not depend on the zoom before.
    SetZoomPercent(100);
    PadScrollBox->horizontalScrollBar()->setValue(0);
    PadScrollBox->verticalScrollBar()->setValue(0);
    const int fit = FitZoomPercent(labelTwipsToPad(labelInfo.drawWidth, ScreenPpi, 100),
                                   labelTwipsToPad(labelInfo.drawHeight, ScreenPpi, 100));
    if (fit > 0) SetZoomPercent(fit);
    ZoomToFitAction->setChecked(true);
    handler_->CommitTextEditor();
}

int TMainFrm::FitZoomPercent(int width, int height) const {
    // Without a label there is nothing to fit, and 0 tells ZoomToFit to stay at 100 %. Example: a
    // box 623 x 423 less rulers of 23 leaves 600 x 400; a label of 300 x 100 allows 200 % across
    // and 400 % down, so 200 % is taken.
    if (width <= 0 || height <= 0) return 0;
    // the scroll box less the rulers' thickness across and down
    return std::max(1, std::min(labelengine::mulDiv(PadScrollBox->width() - VRuler->width(), 100, width),
                                labelengine::mulDiv(PadScrollBox->height() - HRuler->height(), 100, height)));
}

void TMainFrm::SizeDrawingPad() {
    if (shellHost && shellHost->PluginActive()) return;  // the pane is the plug-in's view's
    // At least one pixel each way, so a label record that is still empty gives a valid widget
    // size.
    const QSize size(std::max(1, labelInfo.pixelWidth), std::max(1, labelInfo.pixelHeight));
    // the shadow falls right and below the label
    const int shadow = settings.showShadows ? 6 : 0;
    DrawingPad->resize(size.width() + shadow, size.height() + shadow);
    // The pad gets the same size as the drawing pad, and the rulers are moved because a new size
    // can shift the scroll position.
    Pad->setGeometry(0, 0, size.width() + shadow, size.height() + shadow);
    updateRulerOffsets();
}

void TMainFrm::RefreshLabelView() {
    // Used whenever a whole label has been exchanged. It resets what belonged to the old one:
    // selection, current object, number of copies, paste and address buttons, DDE names. With a
    // plug-in in front there is nothing to refresh.
    if (shellHost && shellHost->PluginActive()) return;  // shown again with the label editor
    if (engine().GetLabelInfo(labelInfo)) {
        labelengine::LabelMargins m;
        // Margins are turned into a rectangle: right and bottom are measured from the label's far
        // edges. If the engine gives no margins, the area from before stays.
        if (engine().GetLabelMargins(m))
            handler_->printableArea = {m.left, m.top, labelInfo.drawWidth - m.right, labelInfo.drawHeight - m.bottom};
    }
    AddressTargetsStale = true;
    UpdateCaptionAndStatus();
    SizeDrawingPad();
    Copies->setValue(std::max(1, settings.defaultCopyCount));
    handler_->ClearSelection();
    handler_->setCurrentObject(kNoObject);
    // The buttons depend on which objects the label has, so they are set after the new label is in
    // the engine.
    enableCheckAddress(HasObjectOfKind(labelengine::KindAddress));
    UpdatePasteButton();
    UpdateDdeFields();
    if (labelChangedHook) labelChangedHook();
    // Fit is worked out again because the new label may have another size.
    if (ZoomToFitAction->isChecked()) ZoomToFit();
    Pad->update();
}

void TMainFrm::UpdateCaptionAndStatus() {
    setWindowTitle(QStringLiteral("Marlox Label Software - ") +
                   (CurrentFile.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(CurrentFile).completeBaseName()));
    if (shellHost && shellHost->PluginActive()) return;  // the status bar is the plug-in's
    setStatusPanel(1, labelInfo.labelName);
    // The sizes are in twips, 567 to the centimetre and 1440 to the inch. A width of 5103 shows as
    // 5103 * 10 / 567 = 90.0 mm, and 2880 as 2880 * 10 / 14400 = 2.00 inches.
    const QString size =
        settings.metricUnits
            ? QString::asprintf("Label Size = %-1.1f mm x %1.1f mm (W x H)", labelInfo.labelWidth * 10.0 / 567,
                                labelInfo.labelHeight * 10.0 / 567)
            : QString::asprintf("Label Size = %-1.2f\" x %1.2f\" (W x H)", labelInfo.labelWidth * 10.0 / 14400,
                                labelInfo.labelHeight * 10.0 / 14400);
    setStatusPanel(0, size);
    for (QAction* a : MChangePrinter->actions())
        if (a->isChecked()) {
            setStatusPanel(2, withoutAmpersand(a->text()));
            break;
        }
    setStatusPanel(3, QStringLiteral("Zoom: %1%").arg(Zoom));
}

void TMainFrm::SetDesignerMode(bool flag) {
    QCoreApplication::processEvents();
    DesignerMode = flag;
    // An open text is written into the label before the mode changes, then selection, current
    // object and chosen tool are dropped, so nothing of one mode reaches into the other.
    handler_->CommitTextEditor();
    handler_->ClearSelection();
    handler_->setCurrentObject(kNoObject);
    handler_->PendingTool = -1;
    DesignerTB->setVisible(flag);
    // setChecked does not send triggered, so the menu item does not call back into this method.
    DesignerModeMenu->setChecked(flag);
    Pad->setCursor(Qt::ArrowCursor);
    // Leaving design mode is the moment when changes to the objects become known outside: the
    // buttons, the DDE names and the listener are brought up to date here.
    if (!flag) {
        UpdateCaptionAndStatus();
        SizeDrawingPad();
        enableCheckAddress(HasObjectOfKind(labelengine::KindAddress));
        UpdatePasteButton();
        UpdateDdeFields();
        if (labelChangedHook) labelChangedHook();
    }
    if (ZoomToFitAction->isChecked()) ZoomToFit();
    Pad->update();
}

bool TMainFrm::FreezePad() {
    // True means that this call froze the pad, and its caller has to call UnfreezePad. False means
    // somebody else did, and it must be left alone, as with a nested call.
    if (PadFrozen()) return false;
    padSnapshot_ = Pad->grab();
    padFrozen_ = true;
    return true;
}

void TMainFrm::UnfreezePad() {
    // Drops the picture whoever took it; from the next paint on the label is drawn live again.
    padSnapshot_ = QPixmap();
    padFrozen_ = false;
    Pad->update();
}

void TMainFrm::paintPad(QPainter& p) {
    // While frozen, the stored picture stands for the label, so changes going on in the engine do
    // not show halfway. The selection's frames are not drawn on top either.
    if (PadFrozen()) {
        p.drawPixmap(0, 0, padSnapshot_);
        return;
    }
    p.fillRect(Pad->rect(), PadScrollBox->palette().color(QPalette::Dark));
    engine().DrawLabel(p);
    // the frames in pixels at 100 %, scaled to the zoom
    p.save();
    // At 200 % a frame at 50 lands at pixel 100. The engine needs no such scaling, since it has
    // its own zoom from SetZoom; hence save and restore round the frames alone.
    p.scale(Zoom / 100.0, Zoom / 100.0);
    handler_->DrawSelection(p, true);
    p.restore();
}

void TMainFrm::repaintPad() {
    // the rulers shade the extent of the selection
    const TwipsRect b = handler_->bounds();
    HRuler->SetRubberBand(b.left, b.right);
    VRuler->SetRubberBand(b.top, b.bottom);
    Pad->update();
}

void TMainFrm::setPadCursor(Qt::CursorShape shape) { Pad->setCursor(shape); }
void TMainFrm::setPadCursor(const QCursor& cursor) { Pad->setCursor(cursor); }

void TMainFrm::enableCheckAddress(bool flag) {
    CheckAddrBtn->setEnabled(flag);
    CheckAddress1->setEnabled(flag);
}

int TMainFrm::choosePasteDestination(const QStringList& names) {
    TPasteDlg dlg(this);
    dlg.setCandidates(names);
    // -1 means the dialog was cancelled; otherwise the index of the chosen name in the list passed
    // in.
    if (mainFrmDialogs().exec(dlg) != QDialog::Accepted) return -1;
    return dlg.chosen();
}

void TMainFrm::PadMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pixel) {
    // The place is kept because a double click and the object commands of the simple mode ask
    // later which object lay under the last press.
    lastPress_ = pixel;
    PadActive = DesignerMode;
    // Targets left from an earlier right click are cleared, so that no item can act on an object
    // of that time.
    for (QAction* a : {AddtoAddressBook1, InsertDefaultReturnAddress1, FixedAddress1}) a->setData(QVariant());
    if (addressBookHooks.padPressed) addressBookHooks.padPressed(button);
    // Two measures are in use. WhichObject takes twips of the view as it is zoomed, so the zoom is
    // left out; the handler works in twips of the label, for which the zoom is taken out of the
    // pixels.
    const Handle under = engine().WhichObject(padToViewTwips(pixel.x(), ScreenPpi), padToViewTwips(pixel.y(), ScreenPpi));
    const int x = padToLabelTwips(pixel.x(), ScreenPpi, Zoom), y = padToLabelTwips(pixel.y(), ScreenPpi, Zoom);
    if (button == Qt::LeftButton) {
        if (DesignerMode) {
            // A press on an empty label creates a text object straight away, so design mode does
            // not start with nothing to take hold of.
            if (engine().EnumLabelObjects().empty()) {
                handler_->PendingTool = labelengine::KindText;
                handler_->AddNewObject(true);
            }
            handler_->MouseDown(x, y, Zoom, under, shift);
        } else {
            const int type = TObjHandler::ObjectType(under);
            if (type == labelengine::KindText || type == labelengine::KindAddress) {
                LabelObjectInfo info;
                info.handle = under;
                engine().GetInfo(info);
                // The click's distance from the object's corner, in pixels at the current zoom, is
                // handed to the editor, which is placed over that object.
                const QPoint offset(pixel.x() - labelTwipsToPad(info.left, ScreenPpi, Zoom),
                                    pixel.y() - labelTwipsToPad(info.top, ScreenPpi, Zoom));
                handler_->OpenTextEditor(under, Zoom, QDateTime::currentMSecsSinceEpoch(), offset);
            } else {
                // In the simple mode a press on anything but text or address finishes the text
                // being edited.
                handler_->CommitTextEditor();
            }
        }
        return;
    }
    if (button != Qt::RightButton) return;
    // A text edit that is about to start from an earlier click is stopped, and an open one is
    // committed, before the menu opens on the object.
    handler_->StopEditTimer();
    handler_->CommitTextEditor();
    Pad->update();
    // All items are hidden first, and each case below shows only those that fit. A new item of
    // this menu stays invisible until one of the cases shows it.
    for (QAction* a : RightClickMenu->actions()) a->setVisible(false);
    if (under != kNoObject) {
        const int type = TObjHandler::ObjectType(under);
        const bool textual =
            type == labelengine::KindText || type == labelengine::KindAddress || type == labelengine::KindCurvedText;
        if (DesignerMode) {
            // A false answer from the handler ends the right click without a menu.
            if (!handler_->RightMouseDown(x, y, Zoom, under)) return;
            RightCut->setVisible(true);
            RightCopy->setVisible(true);
            RightPaste->setVisible(true);
            RightCut->setEnabled(true);
            RightCopy->setEnabled(true);
            // On an object the paste item is shown but off; pasting objects is offered on the free
            // area of the label, in the branch below.
            RightPaste->setEnabled(false);
            // With several objects selected the menu has only cut, copy and paste, because
            // properties, settings and address commands work on one object.
            if (handler_->SelectedCount() == 1) {
                if (textual) {
                    RightSeparator1->setVisible(true);
                    AddtoAddressBook1->setVisible(true);
                    InsertDefaultReturnAddress1->setVisible(true);
                    FixedAddress1->setVisible(type == labelengine::KindAddress);
                }
                RightSeparator2->setVisible(true);
                RightObjectProperties->setVisible(true);
                RightObjectSettings->setVisible(true);
            }
        } else {
            handler_->setCurrentObject(under);
            if (textual) {
                AddtoAddressBook1->setVisible(true);
                InsertDefaultReturnAddress1->setVisible(true);
                FixedAddress1->setVisible(type == labelengine::KindAddress);
                RightSeparator2->setVisible(true);
            }
            RightObjectProperties->setVisible(true);
            RightObjectSettings->setVisible(true);
        }
        // The pressed object travels with the item as its data, and the panel that carries out the
        // command reads it there.
        FixedAddress1->setData(under);
        if (textual) {
            AddtoAddressBook1->setEnabled(addressBookShowing());
            InsertDefaultReturnAddress1->setEnabled(!settings.defaultReturnAddress.isEmpty());
            // an enabled item works on the object pressed; a disabled one holds none
            for (QAction* a : {AddtoAddressBook1, InsertDefaultReturnAddress1}) a->setData(a->isEnabled() ? under : 0);
            labelengine::ObjectAttributes attr;
            if (type == labelengine::KindAddress && engine().GetAttributesEx(under, attr))
                FixedAddress1->setChecked(std::get<labelengine::AddrObjAttr>(attr).fixed != 0);
        }
        // The popup is left out where there is no screen to show it on; the items have been set up
        // all the same and can be examined.
        if (!QApplication::platformName().startsWith(QStringLiteral("offscreen"))) RightClickMenu->popup(QCursor::pos());
        log(QStringLiteral("PadMouseDown: 1) RightClickMenu.Popup"));
    } else if (DesignerMode && handler_->InPrintableArea(x, y)) {
        RightCut->setVisible(true);
        RightCopy->setVisible(true);
        RightPaste->setVisible(true);
        RightCut->setEnabled(handler_->SelectedCount() > 0);
        RightCopy->setEnabled(handler_->SelectedCount() > 0);
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        // Only the designer's own clipboard format counts here, since this menu pastes whole
        // objects. Text on the clipboard does not enable it.
        RightPaste->setEnabled(mime && mime->hasFormat(ObjectClipboardFormat));
        if (!QApplication::platformName().startsWith(QStringLiteral("offscreen"))) RightClickMenu->popup(QCursor::pos());
        log(QStringLiteral("PadMouseDown: 2) RightClickMenu.Popup"));
    }
}

void TMainFrm::PadMouseMove(Qt::KeyboardModifiers shift, QPoint pixel) {
    const Handle under = engine().WhichObject(padToViewTwips(pixel.x(), ScreenPpi), padToViewTwips(pixel.y(), ScreenPpi));
    // A hint belongs to one object. Once the mouse is over another, or over none, the old hint
    // goes and padHint is asked afresh.
    if (under != lastHinted_) {
        QToolTip::hideText();
        lastHinted_ = under;
    }
    if (DesignerMode)
        handler_->MouseMove(padToLabelTwips(pixel.x(), ScreenPpi, Zoom), padToLabelTwips(pixel.y(), ScreenPpi, Zoom),
                            shift);
}

void TMainFrm::PadMouseUp(Qt::MouseButton button, QPoint pixel) {
    // Nothing to finish outside design mode, for other buttons, or while an object is still being
    // created; the press that began the creation ends in its own way.
    if (!DesignerMode || handler_->objectBeingCreated() != kNoObject || button != Qt::LeftButton) return;
    handler_->MouseUp(padToLabelTwips(pixel.x(), ScreenPpi, Zoom), padToLabelTwips(pixel.y(), ScreenPpi, Zoom));
}

void TMainFrm::PadDblClick(QObject* sender) {
    if (DesignerMode) {
        // An object that is just being created goes before the current one, so a double click on
        // it opens its settings.
        const Handle h = handler_->objectBeingCreated() != kNoObject ? handler_->objectBeingCreated()
                                                                      : handler_->currentObject();
        if (h != kNoObject) {
            handler_->setMode(TObjHandler::DoubleClick);
            LabelObjectInfo info;
            info.handle = h;
            if (engine().GetInfo(info)) {
                handler_->StopEditTimer();
                EditObjectSettings(info);
            }
            // A null sender means the Enter key, through CMDialogKey. No mouse button is released
            // after that, so the mode is set back here.
            if (!sender) handler_->setMode(TObjHandler::Idle);
        }
        return;
    }
    // In the simple mode there is no current object to rely on. The object is found again from the
    // place of the press that began the double click.
    const Handle under =
        engine().WhichObject(padToViewTwips(lastPress_.x(), ScreenPpi), padToViewTwips(lastPress_.y(), ScreenPpi));
    LabelObjectInfo info;
    info.handle = under;
    if (under != kNoObject && engine().GetInfo(info)) EditObjectSettings(info);
}

void TMainFrm::EditObjectSettings(const LabelObjectInfo& info) {
    // Kinds outside the known range have no settings dialog and are ignored.
    if (info.type < 0 || info.type >= labelengine::kKindCount) return;
    LabelObjectInfo edited = info;
    ObjectSettingsContext c;
    c.labelWidth = labelInfo.labelWidth;
    c.labelHeight = labelInfo.labelHeight;
    c.defaultLogoFile = settings.defaultLogoFile;
    c.clipartFolder = settings.clipartDirectory;
    c.ppi = ScreenPpi;
    c.exec = mainFrmDialogs().exec;
    // Works on a copy, so the caller's record stays as it was. The true result of the dialog means
    // that something may have changed, and the address targets must then be collected anew.
    if (openObjectSettings(this, edited, c)) {
        AddressTargetsStale = true;
        // the dialog may have moved or resized the object: the selection's frame and the rulers'
        // shaded band follow it
        handler_->refreshSelection();
    }
    // Runs after a cancelled dialog too, which costs little and keeps the button in step with the
    // label.
    UpdatePasteButton();
}

std::optional<LabelObjectInfo> TMainFrm::objectForCommand() const {
    // In design mode a command works on the current object, otherwise on the one under the last
    // press. No value comes back when there is none, or when the engine no longer knows it.
    const Handle h = DesignerMode ? handler_->currentObject()
                                  : engine().WhichObject(padToViewTwips(lastPress_.x(), ScreenPpi),
                                                         padToViewTwips(lastPress_.y(), ScreenPpi));
    LabelObjectInfo info;
    info.handle = h;
    if (h == kNoObject || !engine().GetInfo(info)) return std::nullopt;
    return info;
}

void TMainFrm::ObjectProperties1Click() {
    auto info = objectForCommand();
    if (!info) return;
    TObjectProperties dlg(this);
    dlg.metric = settings.metricUnits;
    // The dialog asks this before it takes a new name. The object's own handle goes along, so
    // keeping its present name is allowed.
    dlg.isNameFree = [](const QString& name, Handle h) { return IsObjectNameFree(name, h); };
    dlg.LoadObject(*info);
    if (mainFrmDialogs().exec(dlg) == QDialog::Accepted) {
        // New numbers may put the object beyond the margins. It is brought back into the printable
        // area first, then the frame is drawn round its final place.
        handler_->ClampObjectsToPrintableArea();
        handler_->refreshSelection();
        Pad->update();
    }
}

// Names are compared without regard to case: with an object "Logo" on the label, "LOGO" is taken
// for every other object.
bool TMainFrm::IsObjectNameFree(const QString& name, Handle h) {
    for (const LabelObjectInfo& o : engine().EnumLabelObjects())
        if (o.handle != h && o.name.compare(name, Qt::CaseInsensitive) == 0) return false;
    return true;
}

void TMainFrm::DesignButtonlClick(QObject* sender) {
    const std::pair<QToolButton*, int> tools[] = {
        {TextTool, labelengine::KindText},       {AddrTool, labelengine::KindAddress},
        {GraphicTool, labelengine::KindGraphic}, {RectTool, labelengine::KindRectangle},
        {HLineTool, labelengine::KindLine},      {VLineTool, labelengine::KindLine},
        {BarCodeTool, labelengine::KindBarcode}, {CounterTool, labelengine::KindCounter},
        {DateTimeTool, labelengine::KindDateTime}, {CircularTextTool, labelengine::KindCurvedText}};
    // a plug-in's view: the plug-in takes the tool, the label editor's label stays as it is
    if (shellHost && shellHost->PluginActive()) {
        // Both line tools give the same kind, so the second argument says whether a vertical line
        // is meant. The label editor's branch keeps the same information in VerticalLineTool.
        for (const auto& [button, kind] : tools)
            if (sender == button) shellHost->DesignerToolClick(kind, button == VLineTool);
        return;
    }
    handler_->CommitTextEditor();
    // -1 means no tool. If the sender is none of the buttons it stays so, and the message below
    // reports it.
    handler_->PendingTool = -1;
    for (const auto& [button, kind] : tools)
        if (sender == button) {
            handler_->PendingTool = kind;
            handler_->VerticalLineTool = button == VLineTool;
        }
    if (handler_->PendingTool < 0) {
        mainFrmDialogs().message(QMessageBox::Critical, QStringLiteral("Unknown toolbar tool selected"), QMessageBox::Ok);
        return;
    }
    AddressTargetsStale = true;  // the new object may take address-book entries
    // The tool must be set by now, since AddNewObject takes the kind from PendingTool.
    handler_->AddNewObject(false);
}

QString TMainFrm::padHint(QPoint pixel) {
    // No hint while an object is being dragged or its settings are opening, when it would cover
    // the work.
    if (handler_->dragging() || handler_->mode() == TObjHandler::DoubleClick) return {};
    const Handle h = engine().WhichObject(padToViewTwips(pixel.x(), ScreenPpi), padToViewTwips(pixel.y(), ScreenPpi));
    LabelObjectInfo info;
    info.handle = h;
    if (h == kNoObject || !engine().GetInfo(info)) return {};
    // Remembered so that PadMouseMove leaves this hint up as long as the mouse stays on the same
    // object.
    lastHinted_ = h;
    return (info.type >= labelengine::KindGraphic ? QStringLiteral("Double click here to modify: %1")
                                                  : QStringLiteral("Click here to modify: %1"))
        .arg(info.name);
}

// Runs as the Edit menu opens. With a text being edited the items stand for that text; otherwise
// for the selected objects and the label's own undo steps.
void TMainFrm::Edit1Click() {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (rtfEditor_ && rtfEditor_->isOpen()) {
        const bool selection = rtfEditor_->Edit->textCursor().hasSelection();
        SelectAll1->setEnabled(true);
        Delete1->setEnabled(true);
        Copy1->setEnabled(selection);
        Cut1->setEnabled(selection);
        Paste1->setEnabled(mime && mime->hasText());
        Undo1->setEnabled(rtfEditor_->Edit->CanUndo());
        // The text editor has no redo, and the label's must not run under an open text; see
        // EditRedo.
        Redo1->setEnabled(false);
        return;
    }
    const bool selected = handler_->SelectedCount() > 0;
    const bool dataObjects = !engine().EnumVariableObjects().empty();
    SelectAll1->setEnabled(DesignerMode);
    Delete1->setEnabled(DesignerMode && selected);
    Copy1->setEnabled(DesignerMode && selected);
    Cut1->setEnabled(DesignerMode && selected);
    Paste1->setEnabled(CanPasteIntoLabel());
    Undo1->setEnabled(engine().CanUndo() != 0);
    Redo1->setEnabled(engine().CanRedo() != 0);
    enablePasteAndPrint(dataObjects);
}

// Objects in design mode; in the simple mode a text into the label's data-taking objects.
bool TMainFrm::CanPasteIntoLabel() const {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (DesignerMode) return mime && mime->hasFormat(ObjectClipboardFormat);
    return mime && mime->hasText() && !engine().EnumVariableObjects().empty();
}

void TMainFrm::enablePasteAndPrint(bool on) {
    // Enables the submenu as a whole and its file command, in step with whether the label can take
    // data.
    TessaroMenu->menuAction()->setEnabled(on);
    Tessaro1->setEnabled(on);
}

void TMainFrm::CMDialogKey(int key, Qt::KeyboardModifiers shift) {
    if (!DesignerMode) return;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        handler_->TabSelect(Qt::Key_Tab, key == Qt::Key_Backtab || shift.testFlag(Qt::ShiftModifier));
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        PadDblClick(nullptr);
}

// True means "stay": the user cancelled, or chose to save and it did not work. False means the
// caller may go on and replace or close the label. answer tells which button was pressed and is
// Yes when nothing was asked.
bool TMainFrm::QuerySaveLabel(QMessageBox::StandardButton& answer) {
    answer = QMessageBox::Yes;
    if (AutomationStart || settings.suppressSavePrompt) return false;
    // a shell plug-in's view answers for its own label
    const int plugin = fileCommands.viewModified ? fileCommands.viewModified(*this) : -1;
    // The plug-in's answer is -1 when the label editor is in front, 0 for an unchanged label. In
    // the first case the open text is committed before IsModified is asked, or typing in progress
    // would go unnoticed and be lost.
    if (plugin < 0) handler_->CommitTextEditor();
    if (plugin == 0 || (plugin < 0 && !engine().IsModified())) return false;
    answer = mainFrmDialogs().message(QMessageBox::Question,
                                      QStringLiteral("The current label has been modified. Do you want to save it first?"),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) {
        if (plugin >= 0 && fileCommands.viewFocus) fileCommands.viewFocus(*this);
        return true;
    }
    if (answer == QMessageBox::Yes) {
        // The flag is cleared before the save command runs, and the command has to set it. A Save
        // As dialog the user cancels leaves it false, so the window stays open.
        SaveSucceeded = false;
        runFileCommand(&FileCommands::save, QStringLiteral("Save"));
        return !SaveSucceeded;
    }
    return false;
}

void TMainFrm::closeEvent(QCloseEvent* e) {
    // the window's own close box, on a start for automation, only hides the window
    if (AutomationStart && e->spontaneous()) HideOnClose = true;
    // Text still in the editor goes into the label first, so that the question about saving sees
    // it.
    handler_->CommitTextEditor();
    // Hiding instead of closing is granted once: HideOnClose is reset, and the event is ignored so
    // that the window lives on for its clients.
    if (HideOnClose && (AutomationStart || SilentMode())) {
        hide();
        HideOnClose = false;
        e->ignore();
        return;
    }
    // the label's question first, then the address entry's (also when the window stays open)
    QMessageBox::StandardButton answer;
    // The answer is kept and acted on after the address book has been asked, so that an unsaved
    // entry is offered for saving in either case.
    const bool stay = QuerySaveLabel(answer);
    if (addressBookHooks.offerToSave) addressBookHooks.offerToSave();
    if (stay) {
        e->ignore();
        return;
    }
    e->accept();
}

void TMainFrm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // the recent-files panel takes the room left of the roll choice
    int left = 0, roll = 0;
    const int spacing = MainTB->layout() ? MainTB->layout()->spacing() : 0;
    bool after = false;
    // Adds up the other visible widgets in two sums, left of the recent-files panel and right of
    // it. A widget counts with the larger of its hint and its minimum.
    for (QAction* a : MainTB->actions()) {
        QWidget* w = MainTB->widgetForAction(a);
        if (w == MRUListBoxPanel) after = true;
        else if (w && a->isVisible())
            (after ? roll : left) += w->sizeHint().expandedTo(w->minimumSize()).width() + spacing;
    }
    const QMargins m = MainTB->layout() ? MainTB->layout()->contentsMargins() : QMargins();
    const int room = width() - m.left() - m.right() - left - roll - 30;
    // On a small screen the box gives up width, down to what still shows a file name, before the
    // toolbar runs out of room and hides its last keys behind the overflow arrow.
    const QMargins pm = MRUListBoxPanel->layout()->contentsMargins();
    const int caption = MRULabelFilesLbl->sizeHint().width() + MRUListBoxPanel->layout()->spacing() + pm.left() + pm.right();
    // With 250 pixels of room and a caption of 80 the box gets 170. With 180 it would be 100, so
    // it stays at its least, 120, and the panel takes 200. With more room than needed the box's
    // minimum stops at 200, and the panel takes the rest.
    const int box = std::clamp(room - caption, kNarrowRecentBox, kRecentBox);
    MRULabelFilesLsb->setMinimumWidth(box);
    MRUListBoxPanel->setFixedWidth(std::max(caption + box, room));
    // The window may get shorter than the label view and the address book together: once the
    // book's strip would come into the room kept for the ruler and the pad, the book closes.
    if (!isVisible() || !addressBookHooks.showing || !addressBookHooks.showing() || !addressBookHooks.viewCommand) return;
    if (AddrBookSplitter->count() < 2) return;
    const QWidget* strip = AddrBookSplitter->widget(1);
    // The top edge of the strip, measured from the bottom of the splitter. When it comes above the
    // height the label view needs, the view command is run, which here closes the book. With a
    // single widget in the splitter there is no strip, hence the test before.
    const int stripTop = AddrBookSplitter->height() - strip->height() - AddrBookSplitter->handleWidth();
    if (stripTop < labelViewMinimumHeight()) addressBookHooks.viewCommand();
}

int TMainFrm::labelViewMinimumHeight() const {
    const QWidget* view = AddrBookSplitter->widget(0);
    // The larger of the two is the height the splitter must leave to the label.
    return std::max(view->minimumHeight(), view->minimumSizeHint().height());
}

void TMainFrm::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    const qint64 begin = QDateTime::currentMSecsSinceEpoch();
    log(QStringLiteral("Profiler: FormShowBegin %1").arg(begin - createdAt_));
    log(QStringLiteral("In main from's formshow event"));
    // the start stage ran when the window was made
    log(QStringLiteral("calling ReadyToLoadAddIn()"));
    log(QStringLiteral("Profiler: ReadyToLoadAddInEnd %1").arg(QDateTime::currentMSecsSinceEpoch() - begin));
    // the keyboard goes to the recent files while they are on the toolbar
    if (MRUListBoxPanel->isVisibleTo(this)) MRULabelFilesLsb->setFocus();
    log(QStringLiteral("done with formshow event"));
    log(QStringLiteral("Profiler: FormShowEnd %1").arg(QDateTime::currentMSecsSinceEpoch() - begin));
    // Being shown again ends an earlier Exit that had just hidden the window.
    ExitRequested = false;
    if (!startMessagesPending_) return;
    // Cleared before the messages are posted, so showing the window again, for instance from the
    // tray, does not repeat them. The timers of 0 fire in this order once the event loop runs.
    startMessagesPending_ = false;
    QTimer::singleShot(0, this, [this] { FirstRunPrompt(); });
    QTimer::singleShot(0, this, [this] { SoftwareUpdateCheck(); });
    if (settings.startAsTray) QTimer::singleShot(0, this, [this] { WMMinimizeToTray(); });
}

void TMainFrm::changeEvent(QEvent* e) {
    // Hiding is queued below, so it happens after the change of state has been dealt with and not
    // in the middle of it.
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && isMinimized() && settings.minimizeToTray)
        QMetaObject::invokeMethod(this, [this] { WMMinimizeToTray(); }, Qt::QueuedConnection);
}

void TMainFrm::WMMinimizeToTray() {
    // a desktop without a tray: the window stays minimised on the task bar, never out of reach
    const bool tray = systemTrayAvailable() ? systemTrayAvailable()() : QSystemTrayIcon::isSystemTrayAvailable();
    if (!tray) {
        if (!isMinimized()) showMinimized();
        return;
    }
    // The window is hidden only after a tray has been found, since the icon is then the way back
    // to it. The icon is made once and shown again later.
    hide();
    if (!trayIcon) {
        trayIcon = new QSystemTrayIcon(trayPicture(), this);
        trayIcon->setToolTip(QStringLiteral("Marlox"));
        trayIcon->setContextMenu(SysTrayMenu);
        connect(trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            trayActivated(static_cast<int>(r));
        });
    }
    trayIcon->show();
    trayIconShown = true;
}

void TMainFrm::trayActivated(int reason) {
    if (reason != QSystemTrayIcon::DoubleClick) return;  // a single click does nothing
    // A double click does what the menu's default item does; UpdateTrayDefault chooses that item
    // by the same setting.
    if (settings.quickPrintFromTray) PUPaste->trigger();
    else RestoreFromTray();
}

void TMainFrm::UpdateTrayDefault() { SysTrayMenu->setDefaultAction(settings.quickPrintFromTray ? PUPaste : PURestore); }

void TMainFrm::RestoreFromTray() {
    if (trayIcon) trayIcon->hide();
    // showNormal also ends a minimised state, so the window is visible whichever way it went to
    // the tray.
    showNormal();
    raise();
    activateWindow();
    trayIconShown = false;
}

void TMainFrm::AddRecentFile(const QString& path, bool toFront) {
    if (path.isEmpty()) return;
    // The index is kept because filling the box clears its selection. A refused path gives -1,
    // which leaves the box without one.
    const int at = addRecentFile(settings.recentFiles, path, toFront);
    FillRecentFilesCombo();
    MRULabelFilesLsb->setCurrentIndex(at);
}

void TMainFrm::ShowRecentFileHint(int row) {
    if (!recentHint_) return;
    const QString text = row >= 0 ? MRULabelFilesLsb->itemText(row) : QString();
    const QFontMetrics fm(MRULabelFilesLsb->view()->font());
    // the text starts half an "H" in: wider than the box, it is cut there
    if (text.isEmpty() || fm.horizontalAdvance(text) + fm.horizontalAdvance(u'H') / 2 <= MRULabelFilesLsb->width()) {
        recentHint_->hide();
        return;
    }
    recentHint_->setFont(MRULabelFilesLsb->view()->font());
    recentHint_->setText(text);
    // The list is a window of its own, so its geometry is in screen coordinates, as the hint's
    // must be.
    const QRect list = MRULabelFilesLsb->view()->window()->geometry();
    recentHint_->setGeometry(list.left() + 10, list.bottom() + 2, fm.horizontalAdvance(text) + 10, fm.height() + 3);
    recentHint_->show();
}

void TMainFrm::FillRecentFilesCombo() {
    MRULabelFilesLsb->clear();
    // The items follow settings.recentFiles one for one, and other methods use the box's index as
    // an index into that list. With 4 files "More..." is item 4 and "Create a new label..." item
    // 5, and the separating line stands after item 3.
    for (const QString& f : settings.recentFiles) MRULabelFilesLsb->addItem(recentFileCaption(f));
    if (auto* d = dynamic_cast<RecentFilesDelegate*>(MRULabelFilesLsb->itemDelegate()))
        d->separatedAfter = static_cast<int>(settings.recentFiles.size()) - 1;
    MRULabelFilesLsb->addItem(QStringLiteral("More..."));
    MRULabelFilesLsb->addItem(QStringLiteral("Create a new label..."));
    MRULabelFilesLsb->setMaxVisibleItems(12);
    // Adding items to an empty box selects the first; this takes the selection away again. It
    // sends no activated, so no file is opened.
    MRULabelFilesLsb->setCurrentIndex(-1);
}

bool TMainFrm::GetClipboardText(QString& text) {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText()) {
        mainFrmDialogs().message(
            QMessageBox::Information,
            QStringLiteral("There is no text in the clipboard. Copy some text to the clipboard and try again."),
            QMessageBox::Ok);
        return false;
    }
    const auto t = pasteableText(mime->text());
    // A clipboard with nothing but line breaks ends here without a message, and the caller does
    // nothing.
    if (!t) return false;
    text = *t;
    return true;
}

void TMainFrm::PasteBtnClick() {
    if (shellHost && shellHost->PluginActive()) return;  // the label is hidden behind a plug-in's view
    if (editor_->showing()) {
        // With a text being edited the clipboard goes in as plain text at the cursor, and the
        // alignment is set again so that the pasted paragraphs take it too.
        rtfEditor_->Edit->PastePlainText();
        rtfEditor_->SetAlignment(rtfEditor_->alignment());
        return;
    }
    QString text;
    if (!GetClipboardText(text)) return;
    const bool placed = handler_->PasteTextIntoObject(text);
    Pad->update();
    // Printing follows only when the text found an object to go into; a cancelled choice of the
    // destination prints nothing.
    if (placed && settings.autoPrint) runFileCommand(&FileCommands::print, QStringLiteral("Print"));
}

void TMainFrm::EnableFormatControls() {
    for (QAction* a : {Bold1, Italic1, Underline1, AlignLeft1, AlignCenter1, AlignRight1, CenterBlock1, Font1})
        a->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{FontNameCmb, FontSizeCmb, BoldToolBtn, ItalicToolBtn,
                                                      UnderlineToolBtn, LeftAlignToolBtn, CenterAlignToolBtn,
                                                      RightAlignToolBtn, CenterBlockToolBtn, FontSettingsToolBtn})
        w->setEnabled(true);
}

void TMainFrm::DisableFormatControls() {
    for (QAction* a : {Bold1, Italic1, Underline1, AlignLeft1, AlignCenter1, AlignRight1, CenterBlock1, Font1})
        a->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{FontNameCmb, FontSizeCmb, BoldToolBtn, ItalicToolBtn,
                                                      UnderlineToolBtn, LeftAlignToolBtn, CenterAlignToolBtn,
                                                      RightAlignToolBtn, CenterBlockToolBtn, FontSettingsToolBtn})
        w->setEnabled(false);
    // nothing shows pressed on the bar left without a text (a plug-in's view may have set them)
    for (QToolButton* b : {BoldToolBtn, ItalicToolBtn, UnderlineToolBtn}) SetButtonState(b, true, false);
    // The alignment buttons have no indeterminate state and are simply released; the two font
    // boxes are emptied, as there is no text they could describe.
    for (QToolButton* b : {LeftAlignToolBtn, CenterAlignToolBtn, RightAlignToolBtn, CenterBlockToolBtn})
        b->setChecked(false);
    FontNameCmb->setCurrentIndex(-1);
    FontSizeCmb->setCurrentIndex(-1);
}

void TMainFrm::EditCut() {
    if (editor_->showing()) {
        // The state before the cut is saved first, so that Undo can bring the text back.
        rtfEditor_->Edit->SaveUndo();
        rtfEditor_->Edit->cut();
        return;
    }
    if (!DesignerMode || handler_->SelectedCount() == 0) return;
    // Copying must come before deleting, since the clipboard gets its contents from the selected
    // objects.
    EditCopy();
    handler_->DeleteSelected();
}

void TMainFrm::EditCopy() {
    if (editor_->showing()) {
        rtfEditor_->Edit->copy();
        return;
    }
    if (!DesignerMode || handler_->SelectedCount() == 0) return;
    // Reached only in design mode with something selected; in the simple mode there are no objects
    // to copy.
    engine().CopyToClipboard(handler_->selection());
}

void TMainFrm::EditPaste() {
    if (editor_->showing()) {
        PasteBtnClick();
        return;
    }
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // Objects are pasted when the clipboard holds the designer's own format. Anything else, or the
    // simple mode, ends in PasteBtnClick, which deals with text.
    if (DesignerMode && mime && mime->hasFormat(ObjectClipboardFormat)) {
        bool pasted = false;
        try {
            handler_->ClearSelection();
            pasted = engine().PasteFromClipboard() != 0;
            if (pasted) {
                // The objects keep the place they were copied from, which may lie outside this
                // label, so they are moved into the printable area before the frames are drawn.
                handler_->ClampObjectsToPrintableArea();
                handler_->refreshSelection();
                UpdatePasteButton();
            }
        } catch (const std::bad_alloc&) {
            pasted = false;
        }
        // A refusal by the engine and a lack of memory are treated alike: the selection is
        // cleared, so that it holds no half-pasted objects, and one message is shown.
        if (!pasted) {
            handler_->ClearSelection();
            LogMessage(0, QStringLiteral("Error: paste failed because the system is out of memory."));
            mainFrmDialogs().message(QMessageBox::Critical, QStringLiteral("Paste Error: Out of System Resources."),
                                     QMessageBox::Ok);
        }
        Pad->update();
        return;
    }
    PasteBtnClick();
}

void TMainFrm::EditUndo() {
    // While a text is open, Undo belongs to it alone. The label's undo is reached when no editor
    // is open, and the view is refreshed only if a step was really taken back.
    if (rtfEditor_ && rtfEditor_->isOpen()) {
        rtfEditor_->Edit->Undo();
        return;
    }
    handler_->CommitTextEditor();
    if (engine().Undo()) labelObjectsStepped();
}

void TMainFrm::EditRedo() {
    // the text being typed has no redo, and the label's waits until it is done (the Edit menu shows
    // Redo off meanwhile): a label step redone under it would take the edited object away
    if (rtfEditor_ && rtfEditor_->isOpen()) return;
    if (engine().Redo()) labelObjectsStepped();
}

// An undo or redo changes the label's objects, never its type: the selection stays (less the
// objects the step took away), and so do the copies, the zoom and the pad's size.
void TMainFrm::labelObjectsStepped() {
    // Handles of objects that the step removed are dropped first, so that the refresh at the end
    // meets only objects that still exist.
    handler_->ForgetVanishedObjects();
    AddressTargetsStale = true;
    enableCheckAddress(HasObjectOfKind(labelengine::KindAddress));
    UpdatePasteButton();
    UpdateDdeFields();
    if (labelChangedHook) labelChangedHook();
    handler_->refreshSelection();
}

namespace {

// A line's attributes when the object is a line: its length stands for its width (horizontal)
// or its height (vertical).
std::optional<labelengine::LineObjAttr> lineAttributes(const LabelObjectInfo& o) {
    if (o.type != labelengine::KindLine) return std::nullopt;
    labelengine::ObjectAttributes attr;
    // The attributes are checked as well as the type, so that the std::get below cannot throw.
    if (!engine().GetAttributesEx(o.handle, attr) || !std::holds_alternative<labelengine::LineObjAttr>(attr))
        return std::nullopt;
    return std::get<labelengine::LineObjAttr>(attr);
}

}  // namespace

void TMainFrm::EditAlign() {
    if (!DesignerMode || handler_->SelectedCount() == 0) return;
    TAlignDlg dlg(this);
    // Aligning with the others makes sense for two objects or more; with one, the choices relating
    // to the label remain.
    if (handler_->SelectedCount() > 1) dlg.EnableEdgeChoices();
    if (mainFrmDialogs().exec(dlg) != QDialog::Accepted) return;
    // Measured once before anything moves. Taken inside the loop, the extents would change with
    // each object and the later ones would line up with the wrong edge.
    const auto e = handler_->GetSelectionExtents();
    for (Handle h : handler_->selection()) {
        LabelObjectInfo o;
        o.handle = h;
        if (!engine().GetInfo(o)) continue;
        int w = o.width, t = o.height;
        // For a line the length replaces the width or, if it is vertical, the height, so that a
        // centred line is centred by its real extent.
        if (const auto line = lineAttributes(o)) (line->orientation == 0 ? w : t) = line->length;
        // a centre is the box's start plus half the room left beside the object (integer halves)
        if (dlg.HLeftEdges->isChecked()) o.left = e.minLeft;
        else if (dlg.HRightEdges->isChecked()) o.left = e.maxRight - w;
        else if (dlg.HCenters->isChecked()) o.left = (e.maxRight - e.minLeft - w) / 2 + e.minLeft;
        else if (dlg.HCenterForm->isChecked()) o.left = (labelInfo.labelWidth - w) / 2;
        // Worked like the horizontal choice. For centres with minTop 100, maxBottom 500 and a
        // height of 200 the top becomes (500 - 100 - 200) / 2 + 100 = 200, leaving 100 free above
        // and below.
        if (dlg.VTopEdges->isChecked()) o.top = e.minTop;
        else if (dlg.VBottomEdges->isChecked()) o.top = e.maxBottom - t;
        else if (dlg.VCenters->isChecked()) o.top = (e.maxBottom - e.minTop - t) / 2 + e.minTop;
        else if (dlg.VCenterForm->isChecked()) o.top = (labelInfo.labelHeight - t) / 2;
        engine().SetInfo(o);
    }
    handler_->ClampObjectsToPrintableArea();
}

void TMainFrm::EditResize() {
    if (!DesignerMode || handler_->SelectedCount() == 0) return;
    TSizeDlg dlg(this);
    if (mainFrmDialogs().exec(dlg) != QDialog::Accepted) return;
    const int wc = dlg.widthChoice(), hc = dlg.heightChoice();
    // Choice 0 leaves a direction alone. With both at 0 nothing is changed, not even a clamp to
    // the printable area.
    if (wc == 0 && hc == 0) return;
    const auto e = handler_->GetSelectionExtents();
    // Choice 1 takes the smallest size in the selection, another the largest. Both are fixed
    // before the loop, so resized objects do not shift the measure for the next.
    const int width = wc == 1 ? e.minWidth : e.maxWidth;
    const int height = hc == 1 ? e.minHeight : e.maxHeight;
    for (Handle h : handler_->selection()) {
        LabelObjectInfo o;
        o.handle = h;
        if (!engine().GetInfo(o)) continue;
        if (o.type == labelengine::KindLine) {
            // a line only gets longer or shorter, along its own direction
            auto line = lineAttributes(o);
            // A line whose attributes cannot be read is left as it is. A horizontal line answers
            // only to the width choice, a vertical one only to the height choice.
            if (!line) continue;
            const bool vertical = line->orientation != 0;
            if (!vertical && wc != 0) line->length = width;
            else if (vertical && hc != 0) line->length = height;
            else continue;
            engine().SetAttributesEx(h, *line);
            continue;
        }
        if (wc != 0) o.width = width;
        if (hc != 0) o.height = height;
        engine().SetInfo(o);
    }
    // Grown objects may now reach over the margin, so all are brought back into the printable area
    // at the end.
    handler_->ClampObjectsToPrintableArea();
}

void TMainFrm::HelpSoftwareUpdatesActionExecute() {
    const PexaGlobals& g = pexaGlobals();
    // The user asked for this check, so a missing address or version is reported, where the
    // automatic check stays silent.
    if (g.UpdateUrl.isEmpty() || g.SoftwareVersion.isEmpty()) {
        mainFrmDialogs().message(QMessageBox::Critical, QStringLiteral("Missing software update URL."), QMessageBox::Ok);
        return;
    }
    if (CheckForUpdateProc()) CheckForUpdateProc()(true, false, options_.programPath, g.SoftwareVersion, g.UpdateUrl);
}

bool TMainFrm::HasObjectOfKind(int kind) const {
    for (const auto& o : engine().EnumLabelObjects())
        if (o.type == kind) return true;
    return false;
}

void TMainFrm::UpdatePasteButton() {
    // A plug-in's view decides for itself. In the label editor the button is on as long as the
    // label has an object that can take text.
    if (shellHost && shellHost->PluginActive()) PasteBtn->setEnabled(shellHost->PluginPasteEnabled());
    else PasteBtn->setEnabled(!engine().EnumVariableObjects().empty());
}

int TMainFrm::CopiesCount() const {
    // Reads what stands in the box, including a number still being typed. A text that is no number
    // counts as the box's minimum, which is 1.
    bool number = false;
    const int typed = Copies->cleanText().trimmed().toInt(&number);
    return number ? typed : Copies->minimum();
}

void TMainFrm::UpdateDdeFields() {
    QStringList all, variable;
    // Both lists come from one pass, so their order is the label's. The second holds text, address
    // and barcode objects, chosen by kind. The names are joined with "|", as GetObjectNames does.
    for (const auto& o : engine().EnumLabelObjects()) {
        all << o.name;
        if (o.type == labelengine::KindText || o.type == labelengine::KindAddress || o.type == labelengine::KindBarcode)
            variable << o.name;
    }
    DdeFields = all.join(u'|');
    DdeVariableFields = variable.join(u'|');
}

}  // namespace labeldesigner
