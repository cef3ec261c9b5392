/*
 * Takes one page from the scanner to a BMP file and keeps the source chosen for later scans. Each
 * of the three public operations first claims the module through Entry, then settles the source
 * and settings, by dialog or from its arguments. The two scanning ones go on to scanAndWrite,
 * which scans on a worker thread and passes the bitmap to SalvaImmagineBmp. That function has
 * dibLayout check the bitmap's sizes before a byte is written. Errors thrown on the calling thread
 * are logged and become the result 1.
 */
#include "documents/archive/twain.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/forms/formregistry.h"
#include "core/forms/modalhost.h"
#include "documents/archive/scannerdialog.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSaveFile>
#include <QThread>
#include <atomic>
#include <thread>

namespace {

const QString kObject = QStringLiteral("mdlTwain");

QString& chosenSource() {
    static QString source;
    return source;
}

std::atomic<bool>& busy() {
    static std::atomic<bool> b{false};
    return b;
}

// Holds the module for one operation; refused while another one runs.
class Entry {
public:
    // exchange sets the flag and returns its former value in one atomic step, so of two
    // simultaneous requests just one gets true here. The flag is held while a dialog is open too,
    // and acquisizioneInCorso() reports that as well.
    Entry() : ok_(!busy().exchange(true)) {}
    ~Entry() {
        // A refused Entry must leave the flag alone, as it belongs to the operation still running.
        if (ok_) busy() = false;
    }
    bool ok() const { return ok_; }

private:
    bool ok_;
};

// Little-endian, highest byte first into v: 28 00 00 00 (hex) gives 40. The quint8 cast stops a
// byte above 127 from being sign-extended. The caller checks the length.
quint32 le32(const QByteArray& b, int at) {
    quint32 v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | quint8(b[at + i]);
    return v;
}
quint16 le16(const QByteArray& b, int at) { return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8); }

QString sourceOrFirst() {
    if (!chosenSource().isEmpty()) return chosenSource();
    const QStringList all = platform::scanner().devices();
    return all.isEmpty() ? QString() : all.first();
}

// The scan on a worker thread; the screen keeps painting meanwhile (touches wait for the scan).
platform::ScanOutcome scanInBackground(const platform::ScanRequest& r) {
    platform::ScanOutcome out;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        out = platform::scanner().scan(r);
        // Set last, so the result is complete once the loop below sees it.
        done = true;
    });
    while (!done) {
        paintNow();
        QThread::msleep(2);
    }
    worker.join();
    return out;
}

qint16 scanAndWrite(const platform::ScanRequest& r, const QString& path) {
    const platform::ScanOutcome out = scanInBackground(r);
    if (out.status != platform::ScanStatus::Done) {
        // Only a failure that brings a text is logged; other unfinished scans return 1 silently.
        if (out.status == platform::ScanStatus::Failed && !out.error.isEmpty())
            TracciaErrore(AppError(0, out.error), kObject, QStringLiteral("TrasferisciImmagineTwain"));
        return 1;
    }
    // A copy that can be changed, because SalvaImmagineBmp empties the array it is given.
    QByteArray dib = out.dib;
    return SalvaImmagineBmp(dib, path) ? 0 : 1;
}

}  // namespace

QString sorgenteTwain() { return chosenSource(); }
bool acquisizioneInCorso() { return busy(); }

qint16 SelezionaSorgenteTwain() {
    Entry entry;
    if (!entry.ok()) return 1;
    try {
        const QStringList sources = platform::scanner().devices();
        if (sources.isEmpty()) return 1;
        ScannerDialog& d = form<ScannerDialog>();
        d.prepare(sources, sourceOrFirst(), false);
        modalhost::showModal(d);
        const bool chosen = d.Tag == QLatin1String("OK");
        const QString source = d.source();
        d.Unload();
        if (!chosen || source.isEmpty()) return 1;
        // Reached only after a confirmed choice, so a cancel keeps the earlier source.
        chosenSource() = source;
        return 0;
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("SelezionaSorgenteTwain"));
        return 1;
    }
}

qint16 AcquisisciTwain(const QString& path) {
    Entry entry;
    if (!entry.ok()) return 1;
    try {
        const QStringList sources = platform::scanner().devices();
        if (sources.isEmpty()) return 1;
        ScannerDialog& d = form<ScannerDialog>();
        d.prepare(sources, sourceOrFirst(), true);
        modalhost::showModal(d);
        const bool go = d.Tag == QLatin1String("OK");
        platform::ScanRequest r;
        // The source picked here serves this scan alone; chosenSource() is not changed. All
        // settings are read before Unload.
        r.device = d.source();
        r.resolution = d.resolution();
        r.pixelType = d.pixelType();
        d.Unload();
        if (!go) return 1;
        return scanAndWrite(r, path);
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("AcquisisciTwain"));
        return 1;
    }
}

qint16 AcquisisciTwainAutomatico(float resolution, qint32 pixelType, float left, float top, float right, float bottom,
                                 const QString& path) {
    Entry entry;
    if (!entry.ok()) return 1;
    try {
        if (pixelType < 0 || pixelType > 65535) return 1;  // a 16-bit setting
        platform::ScanRequest r;
        r.device = sourceOrFirst();
        if (r.device.isEmpty()) return 1;
        // One zero replaces both edges: right 5 with bottom 0 still scans to the full page width.
        // left and top stay as given.
        if (right == 0 || bottom == 0) {
            const QSizeF page = platform::scanner().pageSize(r.device);
            if (page.isEmpty()) return 1;
            right = float(page.width());
            bottom = float(page.height());
        }
        r.resolution = platform::fromFix32(platform::toFix32(resolution));
        r.pixelType = pixelType;
        r.left = left;
        r.top = top;
        r.right = right;
        r.bottom = bottom;
        return scanAndWrite(r, path);
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("AcquisisciTwainAutomatico"));
        return 1;
    }
}

DibLayout dibLayout(const QByteArray& dib) {
    DibLayout l;
    // The length is tested first, so the fixed header offsets read below lie inside the array.
    if (dib.size() < 40 || le32(dib, 0) != 40) return l;
    const qint64 width = qint32(le32(dib, 4)), height = qint32(le32(dib, 8));
    const int bits = le16(dib, 14);
    const qint64 used = le32(dib, 32);
    // A negative height is accepted (rows stored top-down), hence the abs here and in the size.
    // The limits keep the products below well inside 64 bits.
    if (width <= 0 || height == 0 || width > 1000000 || std::abs(height) > 1000000) return l;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return l;
    if (bits <= 8 && used > (qint64(1) << bits)) return l;
    if (used > 256) return l;
    // Rows are padded to a multiple of 4 bytes: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32
    // = 8 words, so 32 bytes for 30 of data.
    l.rowSize = ((bits * width + 31) / 32) * 4;
    // A count of 0 means the full table up to 8 bits (256 entries at 8) and no table above that.
    l.entries = used != 0 ? used : (bits <= 8 ? (qint64(1) << bits) : 0);
    l.size = 40 + 4 * l.entries + l.rowSize * std::abs(height);
    // 54 is the 14-byte file header plus the 40-byte bitmap header; with 256 entries of 4 bytes
    // the pixels start at 1078.
    l.pixelOffset = 54 + 4 * l.entries;
    l.valid = l.size <= dib.size() && l.size + 14 <= 0x7FFFFFFF;
    return l;
}

bool SalvaImmagineBmp(QByteArray& dib, const QString& path) {
    QByteArray image;
    image.swap(dib);  // the module owns the image now; it is released on every path
    if (path.isEmpty()) return false;
    const DibLayout l = dibLayout(image);
    if (!l.valid) {
        TracciaErrore(AppError(0, QStringLiteral("Immagine non valida")), kObject, QStringLiteral("SalvaImmagineBmp"));
        return false;
    }
    QByteArray header(14, '\0');
    header[0] = 'B';
    header[1] = 'M';
    const quint32 fileSize = quint32(l.size + 14);
    // Both numbers are stored low byte first, whatever the machine's byte order; the four bytes
    // between them stay zero.
    for (int i = 0; i < 4; ++i) header[2 + i] = char(fileSize >> (8 * i));
    for (int i = 0; i < 4; ++i) header[10 + i] = char(quint32(l.pixelOffset) >> (8 * i));
    QSaveFile file(platform::localPath(path));
    // Writes l.size bytes, so anything after the last row is left out. commit comes last: if an
    // earlier step fails it is never reached, and QSaveFile drops the partial file.
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != 14 || file.write(image.constData(), l.size) != l.size ||
        !file.commit()) {
        TracciaErrore(AppError(75, file.errorString()), kObject, QStringLiteral("SalvaImmagineBmp"));
        return false;
    }
    return true;
}
