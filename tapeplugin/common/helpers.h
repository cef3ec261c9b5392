#pragma once
// Helpers every part of the tape plug-in uses: the clipboard's text, RTF and bitmap, twips and
// device conversions, the default font height, registry values of the plug-in, the system version
// code, message boxes with the plug-in's captions, and small text and drawing utilities.
#include <QByteArray>
#include <QCursor>
#include <QImage>
#include <QPen>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "platform/registrystore.h"

class QPainter;
class QWidget;

namespace tape {

// The bitmaps of the current resource module (the language library the plug-in object loads);
// empty while none is loaded. LoadResBitmap gives bitmap `id`, null when there is none.
using ResourceBitmaps = std::function<QImage(int id)>;
ResourceBitmaps& currentResourceBitmaps();
QImage LoadResBitmap(int id);
// Cursor `id` of the current resource module (its picture, the hot spot in its middle); the
// `fallback` shape while none is loaded or it has no such cursor.
ResourceBitmaps& currentResourceCursors();
QCursor LoadResCursor(int id, Qt::CursorShape fallback);

// --- clipboard -----------------------------------------------------------------------------

// Text is Windows-1252 bytes; RTF travels as "text/rtf" (the "Rich Text Format" of the system).
class CClipboardHelper {
public:
    CClipboardHelper();
    bool IsClipboardTextAvailable() const;
    bool IsClipboardRtfAvailable() const;
    bool IsClipboardBitmapAvailable() const;
    QImage GetClipboardBitmap() const;
    bool SetClipboardText(const QByteArray& text);  // false for the empty text
    bool SetClipboardRtf(const QByteArray& rtf);    // false for the empty text
    // Both at once (each only when not empty), as a copy of the selection places them.
    bool SetClipboardTextAndRtf(const QByteArray& text, const QByteArray& rtf);
    // False when the format is absent; else the text up to its first zero byte.
    bool GetClipboardText(QByteArray& text) const;
    bool GetClipboardRtf(QByteArray& rtf) const;
    static QString rtfFormatName() { return QStringLiteral("Rich Text Format"); }
};

// --- conversions (rounded to nearest) -----------------------------------------------------

int TwipsToDevice(int value, int dpi);
int DeviceToTwips(int value, int dpi);
int ZoomScale(int value, int zoom);
int ZoomUnscale(int value, int zoom);
QPoint PointTwipsToDevice(QPoint p, int dpiX, int dpiY);
QRect RectTwipsToDevice(const QRect& r, int dpiX, int dpiY);  // left/top/right/bottom each converted
QRect RectZoomScale(const QRect& r, int zoom);
QPoint PointZoomScale(QPoint p, int zoom);
// 640 for 0 or less, a multiple of 40 up to 1440, 1440 above.
int DefaultFontHeight(int height);

// --- registry (HKEY_CURRENT_USER SOFTWARE\Marlox\KoviPlugIn and friends) ------------------

// The store the plug-in's values live in: the host's (set when the plug-in starts), else the
// station's.
void setPluginRegistry(std::optional<platform::RegistryStore> store);
platform::RegistryStore pluginRegistry();
inline const QString kPluginKey = QStringLiteral("SOFTWARE\\Marlox\\KoviPlugIn");

bool WriteRegString(platform::RegistryRoot root, const QString& subkey, const QString& name, const QString& text);
bool ReadRegString(platform::RegistryRoot root, const QString& subkey, const QString& name, QString& text);
bool WriteRegDword(platform::RegistryRoot root, const QString& subkey, const QString& name, quint32 value);
// At most 4 bytes; a longer value fails and leaves `value` as it was.
bool ReadRegDword(platform::RegistryRoot root, const QString& subkey, const QString& name, quint32& value);

// --- system version ------------------------------------------------------------------------

enum class OsPlatform { Win9x, NT, CE, Other };
struct OsVersion {
    OsPlatform platform = OsPlatform::Other;
    int major = 0, minor = 0, build = 0;
};
// 1-7 the 9x family, 101-106 NT 3.51 to 6.0, 201 CE, 199 anything else.
int osVersionCode(const OsVersion& v);
// This system: a current one, 199, whose rules are those of Windows 2000 and later.
int GetOSVersionCode();
inline bool isWindows2000OrLater(int code) { return code >= 103 && code <= 199; }
inline bool isWindows98OrMe(int code) { return code >= 4 && code <= 7; }

// --- message boxes -------------------------------------------------------------------------

enum class BoxKind { Info, Question, Error };
struct MessageBoxCall {
    BoxKind kind = BoxKind::Info;
    QString caption, text;
    int helpId = 0;
    bool helpButton = false;
};
constexpr int IDOK = 1, IDYES = 6, IDNO = 7, IDHELP = 9;
// Tests record the boxes; the default shows a QMessageBox. An empty hook restores the default.
using MessageBoxHook = std::function<int(QWidget* owner, const MessageBoxCall&)>;
void setMessageBoxHook(MessageBoxHook hook);

void ShowInfoBox(QWidget* owner, const QString& text);
int AskYesNo(QWidget* owner, const QString& text);
void ShowErrorBox(QWidget* owner, const QString& text);
void ShowErrorBoxById(QWidget* owner, QString& text, int id, const QString& argument);
// With `help` the box has a Help key, which calls it with `helpId` and leaves the box open.
int MessageBoxWithHelp(QWidget* owner, const QString& text, int helpId, const std::function<void(int)>& help);

// --- other ---------------------------------------------------------------------------------

// The system's text for an error number; `text` unchanged when there is none.
void GetSystemErrorText(int code, QString& text);
// `text` without its LF bytes (CR stays); answers the new length.
int RemoveLineFeeds(QByteArray& result, const QByteArray& text);
// The first occurrence of `pattern`; 0 for an empty pattern; -1 when absent.
int FindSubstring(const QByteArray& text, const QByteArray& pattern);
// Style 0: a solid pen of the width with square caps; other styles a cosmetic pen of width 1.
QPen CreateLinePen(int style, int width, QRgb colour);
// Saves the painter's state and restores exactly it; a null painter does nothing.
class CDCStateSaver {
public:
    explicit CDCStateSaver(QPainter* painter);
    ~CDCStateSaver();
    CDCStateSaver(const CDCStateSaver&) = delete;
    CDCStateSaver& operator=(const CDCStateSaver&) = delete;

private:
    QPainter* painter_;
};
// The folder of the host program's executable.
QString GetHostFolder();
// A Windows colour value 0x00BBGGRR as a Qt colour.
QRgb rgbFromColorRef(quint32 colour);

}  // namespace tape
