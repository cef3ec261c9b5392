/*
 * Drives a scanner through the SANE C API and turns the samples it reads into a packed bitmap.
 * Callers reach the installed scanner through one process-wide pointer, which tests can redirect.
 * A scan opens the source, sets mode, resolution and area, starts, reads to the end of the data,
 * closes, and only then hands the rows to packedDib. One mutex keeps the SANE calls of devices,
 * pageSize and scan apart, while cancel goes around it through an atomic handle.
 */
#include "platform/scanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QThread>
#include <cmath>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

SaneScanner builtIn;
Scanner* current = &builtIn;

// Held for the whole of devices, pageSize and scan. It is not recursive, so none of these may call
// another while holding it.
std::mutex& saneLock() {
    static std::mutex m;
    return m;
}

// The static initialiser runs sane_init once per process, at the first use. Its outcome is kept,
// so after a failure later calls report false too.
bool saneReady() {
    static const bool ready = [] {
        SANE_Int version = 0;
        return sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    }();
    return ready;
}

void putLe16(QByteArray& b, int at, std::uint16_t v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}
void putLe32(QByteArray& b, int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// The option of that name, or -1.
int optionIndex(SANE_Handle h, const char* name) {
    SANE_Int count = 0;
    if (sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return -1;
    // Option 0 holds the number of options, so names are looked for from 1. An inactive option
    // counts as absent. The index is looked up again on each call, as setting one option can
    // activate or disable others.
    for (int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
        if (d && d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap)) return i;
    }
    return -1;
}

// Sets a number option (integer or fixed); false when the source refuses it.
bool setNumber(SANE_Handle h, const char* name, double value) {
    const int i = optionIndex(h, name);
    if (i < 0) return false;
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
    // A resolution of 300 goes out as 300 to an integer option and as 300 x 65536 = 19660800 to a
    // fixed one.
    SANE_Word w = d->type == SANE_TYPE_FIXED ? fixedWord(toFix32(float(value))) : SANE_Word(std::lround(value));
    return sane_control_option(h, i, SANE_ACTION_SET_VALUE, &w, nullptr) == SANE_STATUS_GOOD;
}

// Gives 0 when the option is absent or not limited by a range; pageSize turns that 0 into an empty
// size.
double rangeMax(SANE_Handle h, const char* name) {
    const int i = optionIndex(h, name);
    if (i < 0) return 0;
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
    if (d->constraint_type != SANE_CONSTRAINT_RANGE) return 0;
    const SANE_Word m = d->constraint.range->max;
    return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(m) : double(m);
}

bool setMode(SANE_Handle h, int pixelType) {
    const int i = optionIndex(h, SANE_NAME_SCAN_MODE);
    if (i < 0) return pixelType == 1;  // a source without modes scans grey
    const char* wanted = pixelType == 2 ? SANE_VALUE_SCAN_MODE_COLOR
                         : pixelType == 1 ? SANE_VALUE_SCAN_MODE_GRAY
                                          : SANE_VALUE_SCAN_MODE_LINEART;
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
    // The descriptor's size counts the closing zero. Copying at most size - 1 bytes into a
    // zero-filled buffer keeps the string terminated.
    QByteArray value(d->size > 0 ? d->size : 64, '\0');
    std::strncpy(value.data(), wanted, size_t(value.size() - 1));
    return sane_control_option(h, i, SANE_ACTION_SET_VALUE, value.data(), nullptr) == SANE_STATUS_GOOD;
}

QString statusText(SANE_Status s) { return QString::fromLatin1(sane_strstatus(s)); }

}  // namespace

Fix32 toFix32(float value) {
    Fix32 f;
    // 1.5 gives whole 1 and frac 32768 (98304 & 0xFFFF); fixedWord joins them again to 98304.
    f.whole = std::int16_t(std::trunc(value));
    f.frac = std::uint16_t(std::lround(double(value) * 65536.0) & 0xFFFF);
    return f;
}

float fromFix32(Fix32 f) { return float(f.whole) + float(f.frac) / 65536.0f; }

std::int32_t fixedWord(Fix32 f) {
    return std::int32_t(std::uint32_t(std::uint16_t(f.whole)) << 16 | f.frac);
}

Scanner& scanner() { return *current; }
void setScanner(Scanner* s) { current = s ? s : &builtIn; }

// rows must hold height lines of bytesPerLine bytes. For 24 bits each line needs at least 3 x
// width of them, as that branch reads by pixel and not by the copy length.
QByteArray packedDib(int width, int height, int bitCount, const QByteArray& rows, int bytesPerLine) {
    const int entries = bitCount <= 8 ? (1 << bitCount) : 0;
    // Rounds the row up to whole 32-bit words: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32
    // = 8 words, so 32 bytes for 30 of data.
    const qint64 rowSize = ((qint64(bitCount) * width + 31) / 32) * 4;
    QByteArray dib(int(40 + 4 * entries + rowSize * height), '\0');
    putLe32(dib, 0, 40);
    putLe32(dib, 4, std::uint32_t(width));
    putLe32(dib, 8, std::uint32_t(height));
    putLe16(dib, 12, 1);
    putLe16(dib, 14, std::uint16_t(bitCount));
    putLe32(dib, 20, std::uint32_t(rowSize * height));
    putLe32(dib, 24, 11811);  // 300 dpi in pixels per metre
    putLe32(dib, 28, 11811);
    char* table = dib.data() + 40;
    if (bitCount == 8)
        for (int i = 0; i < 256; ++i) table[4 * i] = table[4 * i + 1] = table[4 * i + 2] = char(i);
    if (bitCount == 1) table[0] = table[1] = table[2] = char(0xFF);  // 0 white, 1 black
    char* pixels = table + 4 * entries;
    const int copy = int(std::min<qint64>(rowSize, bytesPerLine));
    for (int y = 0; y < height; ++y) {
        const char* from = rows.constData() + qint64(y) * bytesPerLine;
        // The first input row lands last: with height 4, row 0 goes to slot 3. Bytes not written
        // stay zero from the initial fill.
        char* to = pixels + qint64(height - 1 - y) * rowSize;
        if (bitCount == 24)
            for (int x = 0; x < width; ++x) {
                to[3 * x] = from[3 * x + 2];
                to[3 * x + 1] = from[3 * x + 1];
                to[3 * x + 2] = from[3 * x];
            }
        else std::memcpy(to, from, size_t(copy));
    }
    return dib;
}

QStringList SaneScanner::devices() {
    std::lock_guard lock(saneLock());
    QStringList out;
    if (!saneReady()) return out;
    const SANE_Device** list = nullptr;
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list) return out;
    for (int i = 0; list[i]; ++i) out << QString::fromLocal8Bit(list[i]->name);
    return out;
}

QSizeF SaneScanner::pageSize(const QString& device) {
    std::lock_guard lock(saneLock());
    if (!saneReady()) return {};
    SANE_Handle h = nullptr;
    const QByteArray name = device.toLocal8Bit();
    if (sane_open(name.constData(), &h) != SANE_STATUS_GOOD) return {};
    const QSizeF size(rangeMax(h, SANE_NAME_SCAN_BR_X), rangeMax(h, SANE_NAME_SCAN_BR_Y));
    sane_close(h);
    return size.width() > 0 && size.height() > 0 ? size : QSizeF();
}

ScanOutcome SaneScanner::scan(const ScanRequest& r) {
    std::lock_guard lock(saneLock());
    ScanOutcome out;
    if (!saneReady()) {
        out.error = QStringLiteral("SANE non disponibile");
        return out;
    }
    SANE_Handle h = nullptr;
    const QByteArray name = r.device.toLocal8Bit();
    if (const SANE_Status s = sane_open(name.constData(), &h); s != SANE_STATUS_GOOD) {
        out.error = statusText(s);
        return out;
    }
    handle_ = h;
    // Every exit after the open goes through here. handle_ is cleared before the close so that a
    // later cancel finds no handle to use. SANE wants sane_cancel after a finished scan as well.
    const auto finish = [&] {
        handle_ = nullptr;
        sane_cancel(h);
        sane_close(h);
    };
    if (!setMode(h, r.pixelType) || !setNumber(h, SANE_NAME_SCAN_RESOLUTION, r.resolution)) {
        out.error = QStringLiteral("Impostazioni non accettate");
        finish();
        return out;
    }
    if (r.right > 0 && r.bottom > 0) {
        setNumber(h, SANE_NAME_SCAN_TL_X, r.left);
        setNumber(h, SANE_NAME_SCAN_TL_Y, r.top);
        setNumber(h, SANE_NAME_SCAN_BR_X, r.right);
        setNumber(h, SANE_NAME_SCAN_BR_Y, r.bottom);
    }
    if (const SANE_Status s = sane_start(h); s != SANE_STATUS_GOOD) {
        out.status = s == SANE_STATUS_CANCELLED ? ScanStatus::Cancelled : ScanStatus::Failed;
        out.error = statusText(s);
        finish();
        return out;
    }
    SANE_Parameters p{};
    // Asked after sane_start, because before it SANE gives only estimates.
    sane_get_parameters(h, &p);
    // Sources that send red, green and blue as separate frames are refused here.
    if ((p.format != SANE_FRAME_GRAY && p.format != SANE_FRAME_RGB) || p.pixels_per_line <= 0 || p.bytes_per_line <= 0 ||
        (p.depth != 1 && p.depth != 8 && p.depth != 16)) {
        out.error = QStringLiteral("Formato non gestito");
        finish();
        return out;
    }
    QByteArray data;
    QByteArray buffer(65536, '\0');
    for (;;) {
        SANE_Int len = 0;
        const SANE_Status s = sane_read(h, reinterpret_cast<SANE_Byte*>(buffer.data()), SANE_Int(buffer.size()), &len);
        if (s == SANE_STATUS_EOF) break;
        if (s != SANE_STATUS_GOOD) {
            out.status = s == SANE_STATUS_CANCELLED ? ScanStatus::Cancelled : ScanStatus::Failed;
            out.error = statusText(s);
            finish();
            return out;
        }
        data.append(buffer.constData(), len);
    }
    finish();
    int bytesPerLine = p.bytes_per_line;
    // Counted from the bytes received, because a source may not know the page length beforehand.
    // An incomplete last line is dropped.
    const int lines = int(data.size() / bytesPerLine);
    if (lines <= 0) {
        out.error = QStringLiteral("Nessuna riga letta");
        return out;
    }
    if (p.depth == 16) {  // the high byte of each host-order sample
        QByteArray eight(data.size() / 2, '\0');
        const auto* s = reinterpret_cast<const std::uint16_t*>(data.constData());
        for (qsizetype i = 0; i < eight.size(); ++i) eight[i] = char(s[i] >> 8);
        data = eight;
        bytesPerLine /= 2;
    }
    const int bits = p.format == SANE_FRAME_RGB ? 24 : (p.depth == 1 ? 1 : 8);
    out.dib = packedDib(p.pixels_per_line, lines, bits, data, bytesPerLine);
    out.status = ScanStatus::Done;
    return out;
}

void SaneScanner::cancel() {
    // Takes no lock: scan holds it until the page is read, so waiting for it would make the cancel
    // come too late.
    if (void* h = handle_.load()) sane_cancel(h);
}

ScanOutcome FakeScanner::scan(const ScanRequest& request) {
    ++scans;
    last = request;
    while (hold) QThread::msleep(2);
    ScanOutcome out;
    // Read after the wait, so a cancel during hold counts, and it wins over the preset status.
    out.status = cancelled ? ScanStatus::Cancelled : status;
    if (out.status != ScanStatus::Done) return out;
    const int bytesPerLine = (bitCount * width + 7) / 8;
    QByteArray rows(bytesPerLine * height, '\0');
    for (int i = 0; i < rows.size(); ++i) rows[i] = char(i * 7);
    out.dib = packedDib(width, height, bitCount, rows, bytesPerLine);
    return out;
}

}  // namespace platform
