/*
 * Supplies process-wide values to the editors. Message ids, default settings, number symbols and
 * the change counter live in function-local statics, so each is built on first use and shared from
 * then on. Resolution is asked anew at each call, from the device or else the primary screen. A
 * namespace-scope constant calls editorMessages while the library loads, which registers the names
 * in their listed order.
 */
#include "tapeplugin/text/editormessages.h"

#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QPaintDevice>
#include <QScreen>

namespace tape {

unsigned RegisterWindowMessage(const QString& name) {
    static QHash<QString, unsigned> ids;
    const auto it = ids.constFind(name);
    if (it != ids.constEnd()) return *it;
    // The id is the base plus the number of names already held: the first name gets 0xC000, the
    // third 0xC002. Entries are not removed, so an id is not given out twice.
    const unsigned id = 0xC000u + unsigned(ids.size());
    ids.insert(name, id);
    return id;
}

const EditorMessages& editorMessages() {
    static const EditorMessages m = [] {
        const auto r = [](const char* n) { return RegisterWindowMessage(QString::fromLatin1(n)); };
        EditorMessages e{};
        e.CalcSizeRequest = r("WM_MYRICHEDIT_CALC_SIZE_REQUEST");
        e.CalcTabposRequest = r("WM_MYRICHEDIT_CALC_TABPOS_REQUEST");
        e.ResizeRequest = r("WM_MYRICHEDIT_RESIZE_REQUEST");
        e.GetmaxRequest = r("WM_MYRICHEDIT_GETMAX_REQUEST");
        e.RefhdcRequest = r("WM_MYRICHEDIT_REFHDC_REQUEST");
        e.CharposChanged = r("WM_MYRICHEDIT_CHARPOS_CHANGED");
        e.FocusChanged = r("WM_MYRICHEDIT_FOCUS_CHANGED");
        e.SelectionChanged = r("WM_MYRICHEDIT_SELECTION_CHANGED");
        e.FormatChanged = r("WM_MYRICHEDIT_FORMAT_CHANGED");
        e.ContentChanging = r("WM_MYRICHEDIT_CONTENT_CHANGING");
        e.ContentChangeCancel = r("WM_MYRICHEDIT_CONTENT_CHANGE_CANCEL");
        e.ContentChanged = r("WM_MYRICHEDIT_CONTENT_CHANGED");
        e.F1KeyPressed = r("WM_MYRICHEDIT_F1KEY_PRESSED");
        e.RmbPressed = r("WM_MYRICHEDIT_RMB_PRESSED");
        e.ObjDoubleclick = r("WM_MYRICHEDIT_OBJ_DOUBLECLICK");
        e.SymbolPickerDestroy = r("WM_SYMBOLPICKER_DESTROY");
        e.SymbolPickerSelchar = r("WM_SYMBOLPICKER_SELCHAR");
        return e;
    }();
    return m;
}

// registered with the library's load, before any window asks
namespace {
const bool registered = (editorMessages(), true);
}  // namespace

const _EditSettings& defaultEditSettings() {
    static const _EditSettings s;
    return s;
}

namespace {
int screenDpi(bool x) {
    // A screen exists only under a GUI application; with a plain core application, or none at all,
    // the result falls back to 96.
    const QScreen* s = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    if (!s) return 96;
    const int dpi = int(x ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY());
    // A zero or negative answer also becomes 96, so callers can divide by the result.
    return dpi > 0 ? dpi : 96;
}
// One counter behind both functions below: it reads 0 until the first nextChangeSequence, which
// answers 1.
int& sequence() {
    static int n = 0;
    return n;
}
}  // namespace

int screenDpiX() { return screenDpi(true); }
int screenDpiY() { return screenDpi(false); }
int dpiX(const QPaintDevice* device) { return device ? device->logicalDpiX() : screenDpiX(); }
int dpiY(const QPaintDevice* device) { return device ? device->logicalDpiY() : screenDpiY(); }

const NumberSymbols& localeNumberSymbols() {
    static const NumberSymbols s = [] {
        NumberSymbols n;
        const QLocale locale = QLocale::system();
        const QString dec = locale.decimalPoint(), neg = locale.negativeSign();
        // Only an ASCII first character fits the char field. A locale whose minus is U+2212 keeps
        // the default '-'.
        if (!dec.isEmpty() && dec.front().unicode() < 128) n.decimal = char(dec.front().unicode());
        if (!neg.isEmpty() && neg.front().unicode() < 128) n.negative = char(neg.front().unicode());
        return n;
    }();
    return s;
}

int nextChangeSequence() { return ++sequence(); }
int currentChangeSequence() { return sequence(); }

}  // namespace tape
