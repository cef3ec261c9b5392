#include "tapeplugin/common/helpers.h"

#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QMimeData>
#include <QPainter>
#include <QtEndian>
#include <cstring>

#include <QPixmap>

#include "platform/textfile.h"
#include "tapeplugin/common/measure.h"
#include "tapeplugin/common/strings.h"

namespace tape {

ResourceBitmaps& currentResourceBitmaps() {
    static ResourceBitmaps bitmaps;
    return bitmaps;
}

QImage LoadResBitmap(int id) {
    const ResourceBitmaps& module = currentResourceBitmaps();
    return module ? module(id) : QImage();
}

ResourceBitmaps& currentResourceCursors() {
    static ResourceBitmaps cursors;
    return cursors;
}

QCursor LoadResCursor(int id, Qt::CursorShape fallback) {
    const ResourceBitmaps& module = currentResourceCursors();
    const QImage picture = module ? module(id) : QImage();
    if (picture.isNull()) return QCursor(fallback);
    return QCursor(QPixmap::fromImage(picture), picture.width() / 2, picture.height() / 2);
}

namespace {

const QString kRtfMime = QStringLiteral("text/rtf");

const QMimeData* clipboardData() {
    QClipboard* c = QGuiApplication::clipboard();
    return c ? c->mimeData() : nullptr;
}

QByteArray upToZero(const QByteArray& b) {
    const qsizetype z = b.indexOf('\0');
    return z < 0 ? b : b.left(z);
}

// Replaces the clipboard's content with the formats given together.
bool placeOnClipboard(const std::vector<std::pair<QString, QByteArray>>& formats) {
    QClipboard* c = QGuiApplication::clipboard();
    if (!c) return false;
    auto* data = new QMimeData;
    for (const auto& [mime, bytes] : formats) {
        data->setData(mime, bytes);
        if (mime == QLatin1String("text/plain")) data->setText(platform::decode1252(bytes));
    }
    c->setMimeData(data);
    return true;
}
bool placeOnClipboard(const QString& mime, const QByteArray& bytes) { return placeOnClipboard({{mime, bytes}}); }

std::optional<platform::RegistryStore>& registrySlot() {
    static std::optional<platform::RegistryStore> store;
    return store;
}

MessageBoxHook& boxHook() {
    static MessageBoxHook hook;
    return hook;
}

int showBox(QWidget* owner, const MessageBoxCall& call) {
    if (boxHook()) return boxHook()(owner, call);
    QMessageBox box(call.kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::Information, call.caption,
                    call.text, call.kind == BoxKind::Question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    owner);
    QAbstractButton* help = call.helpButton ? box.addButton(QMessageBox::Help) : nullptr;
    const int r = box.exec();
    if (help && box.clickedButton() == help) return IDHELP;
    return r == QMessageBox::Yes ? IDYES : r == QMessageBox::No ? IDNO : IDOK;
}

}  // namespace

CClipboardHelper::CClipboardHelper() = default;

bool CClipboardHelper::IsClipboardTextAvailable() const {
    const QMimeData* d = clipboardData();
    return d && d->hasText();
}

bool CClipboardHelper::IsClipboardRtfAvailable() const {
    const QMimeData* d = clipboardData();
    return d && d->hasFormat(kRtfMime);
}

bool CClipboardHelper::IsClipboardBitmapAvailable() const {
    const QMimeData* d = clipboardData();
    return d && d->hasImage();
}

QImage CClipboardHelper::GetClipboardBitmap() const {
    const QMimeData* d = clipboardData();
    return d && d->hasImage() ? qvariant_cast<QImage>(d->imageData()) : QImage();
}

bool CClipboardHelper::SetClipboardText(const QByteArray& text) {
    return !text.isEmpty() && placeOnClipboard(QStringLiteral("text/plain"), text);
}

bool CClipboardHelper::SetClipboardRtf(const QByteArray& rtf) {
    return !rtf.isEmpty() && placeOnClipboard(kRtfMime, rtf + QByteArray(4, '\0'));
}

bool CClipboardHelper::SetClipboardTextAndRtf(const QByteArray& text, const QByteArray& rtf) {
    std::vector<std::pair<QString, QByteArray>> formats;
    if (!rtf.isEmpty()) formats.emplace_back(kRtfMime, rtf + QByteArray(4, '\0'));
    if (!text.isEmpty()) formats.emplace_back(QStringLiteral("text/plain"), text);
    return !formats.empty() && placeOnClipboard(formats);
}

bool CClipboardHelper::GetClipboardText(QByteArray& text) const {
    const QMimeData* d = clipboardData();
    if (!d || !d->hasText()) return false;
    text = upToZero(platform::encode1252(d->text()));
    return true;
}

bool CClipboardHelper::GetClipboardRtf(QByteArray& rtf) const {
    const QMimeData* d = clipboardData();
    if (!d || !d->hasFormat(kRtfMime)) return false;
    rtf = upToZero(d->data(kRtfMime));
    return true;
}

int TwipsToDevice(int value, int dpi) { return MulDiv(value, dpi, 1440); }
int DeviceToTwips(int value, int dpi) { return MulDiv(value, 1440, dpi); }
int ZoomScale(int value, int zoom) { return MulDiv(value, zoom, 100); }
int ZoomUnscale(int value, int zoom) { return MulDiv(value, 100, zoom); }

QPoint PointTwipsToDevice(QPoint p, int dpiX, int dpiY) { return {TwipsToDevice(p.x(), dpiX), TwipsToDevice(p.y(), dpiY)}; }

QRect RectTwipsToDevice(const QRect& r, int dpiX, int dpiY) {
    // QRect keeps right = left + width - 1; the system's rectangles keep the outer edge
    return QRect(QPoint(TwipsToDevice(r.left(), dpiX), TwipsToDevice(r.top(), dpiY)),
                 QPoint(TwipsToDevice(r.right() + 1, dpiX) - 1, TwipsToDevice(r.bottom() + 1, dpiY) - 1));
}

QRect RectZoomScale(const QRect& r, int zoom) {
    return QRect(QPoint(ZoomScale(r.left(), zoom), ZoomScale(r.top(), zoom)),
                 QPoint(ZoomScale(r.right() + 1, zoom) - 1, ZoomScale(r.bottom() + 1, zoom) - 1));
}

QPoint PointZoomScale(QPoint p, int zoom) { return {ZoomScale(p.x(), zoom), ZoomScale(p.y(), zoom)}; }

int DefaultFontHeight(int height) {
    if (height <= 0) return 640;
    if (height <= 1440) return height / 40 * 40;
    return 1440;
}

void setPluginRegistry(std::optional<platform::RegistryStore> store) { registrySlot() = std::move(store); }

platform::RegistryStore pluginRegistry() { return registrySlot() ? *registrySlot() : platform::stationRegistry(); }

namespace {
bool writeRegValue(platform::RegistryRoot root, const QString& subkey, const QString& name,
                   const platform::RegistryValue& value) {
    try {
        platform::RegistryStore store = pluginRegistry();
        store.createKey(root, subkey);
        return store.setValue(root, subkey, name, value);
    } catch (...) {
        return false;
    }
}
}  // namespace

bool WriteRegString(platform::RegistryRoot root, const QString& subkey, const QString& name, const QString& text) {
    return writeRegValue(root, subkey, name, platform::RegistryValue::text(text));
}

bool ReadRegString(platform::RegistryRoot root, const QString& subkey, const QString& name, QString& text) {
    try {
        const auto v = pluginRegistry().value(root, subkey, name);
        if (!v) return false;
        text = v->toText();
        return true;
    } catch (...) {
        return false;
    }
}

bool WriteRegDword(platform::RegistryRoot root, const QString& subkey, const QString& name, quint32 value) {
    return writeRegValue(root, subkey, name, platform::RegistryValue::dword(value));
}

bool ReadRegDword(platform::RegistryRoot root, const QString& subkey, const QString& name, quint32& value) {
    try {
        const auto v = pluginRegistry().value(root, subkey, name);
        if (!v || v->data.size() > 4) return false;
        quint32 read = 0;
        std::memcpy(&read, v->data.constData(), size_t(v->data.size()));
        value = qFromLittleEndian(read);
        return true;
    } catch (...) {
        return false;
    }
}

int osVersionCode(const OsVersion& v) {
    const int build = v.build & 0xFFFF;
    switch (v.platform) {
    case OsPlatform::Win9x:
        if (v.major != 4) return 199;
        if (v.minor == 10) return build == 1998 ? 4 : build >= 1999 && build <= 2182 ? 5 : build >= 2183 ? 6 : 199;
        if (v.minor == 90) return 7;
        if (v.minor >= 0 && v.minor <= 9)
            return build == 950 ? 1 : build >= 951 && build <= 1080 ? 2 : build > 1080 ? 3 : 199;
        return 199;
    case OsPlatform::NT:
        if (v.major == 3 && v.minor == 51) return 101;
        if (v.major == 4 && v.minor == 0) return 102;
        if (v.major == 5 && v.minor == 0) return 103;
        if (v.major == 5 && v.minor == 1) return 104;
        if (v.major == 5 && v.minor == 2) return 105;
        if (v.major == 6 && v.minor == 0) return 106;
        return 199;
    case OsPlatform::CE: return 201;
    case OsPlatform::Other: return 199;
    }
    return 199;
}

int GetOSVersionCode() { return osVersionCode({}); }

void setMessageBoxHook(MessageBoxHook hook) { boxHook() = std::move(hook); }

void ShowInfoBox(QWidget* owner, const QString& text) { showBox(owner, {BoxKind::Info, LoadResString(176), text}); }

int AskYesNo(QWidget* owner, const QString& text) { return showBox(owner, {BoxKind::Question, LoadResString(176), text}); }

void ShowErrorBox(QWidget* owner, const QString& text) { showBox(owner, {BoxKind::Error, LoadResString(177), text}); }

void ShowErrorBoxById(QWidget* owner, QString& text, int id, const QString& argument) {
    text = formatResString(id, argument);
    ShowErrorBox(owner, text);
}

int MessageBoxWithHelp(QWidget* owner, const QString& text, int helpId, const std::function<void(int)>& help) {
    MessageBoxCall call{BoxKind::Info, LoadResString(176), text, helpId, helpId != 0 && bool(help)};
    int r;
    while ((r = showBox(owner, call)) == IDHELP && call.helpButton) help(helpId);
    return r;
}

void GetSystemErrorText(int code, QString& text) {
    // a number the system has no message for keeps the caller's text (strerror would make one up)
    if (!strerrordesc_np(code)) return;
    const char* s = std::strerror(code);
    if (s && *s) text = QString::fromLocal8Bit(s);
}

int RemoveLineFeeds(QByteArray& result, const QByteArray& text) {
    QByteArray out = text;
    out.replace('\n', QByteArray());
    result = out;
    return int(result.size());
}

int FindSubstring(const QByteArray& text, const QByteArray& pattern) {
    // Windows-1252 has no double-byte characters: every byte starts a character
    return int(text.indexOf(pattern));
}

QPen CreateLinePen(int style, int width, QRgb colour) {
    if (style == 0) {
        QPen pen(QColor::fromRgb(colour), width, Qt::SolidLine, Qt::SquareCap);
        return pen;
    }
    const Qt::PenStyle s = style == 1 ? Qt::DashLine : style == 2 ? Qt::DotLine : style == 3 ? Qt::DashDotLine
                           : style == 4 ? Qt::DashDotDotLine : style == 5 ? Qt::NoPen : Qt::SolidLine;
    QPen pen(QColor::fromRgb(colour), 1, s);
    pen.setCosmetic(true);
    return pen;
}

CDCStateSaver::CDCStateSaver(QPainter* painter) : painter_(painter) {
    if (painter_) painter_->save();
}

CDCStateSaver::~CDCStateSaver() {
    if (painter_) painter_->restore();
}

QString GetHostFolder() {
    const QString exe = QCoreApplication::applicationFilePath();
    const qsizetype slash = exe.lastIndexOf('/');
    return slash < 0 ? exe : exe.left(slash);
}

QRgb rgbFromColorRef(quint32 c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

}  // namespace tape
