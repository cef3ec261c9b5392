#pragma once
// The document scanner: one page from a scanner, delivered as a packed device-independent bitmap
// (the 40-byte information header, the colour table, the pixel rows bottom-up, each padded to four
// bytes), the form a scanner's native transfer hands over. The program's scanner is SANE
// (libsane); tests install FakeScanner, or point SANE at its "test" backend.
//
//   platform::ScanRequest r;  r.resolution = 300;  r.pixelType = 2;
//   const platform::ScanOutcome o = platform::scanner().scan(r);   // blocking: run it off the UI thread
#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>

namespace platform {

// A 16.16 fixed-point number as scanners exchange them: the whole part and the fraction in 1/65536.
struct Fix32 {
    std::int16_t whole = 0;
    std::uint16_t frac = 0;
    friend bool operator==(Fix32, Fix32) = default;
};
// Whole is the value truncated toward zero; Frac the low 16 bits of value x 65536, rounded.
Fix32 toFix32(float value);
float fromFix32(Fix32 f);
// The 32-bit word of a fixed-point value (SANE_Fixed).
std::int32_t fixedWord(Fix32 f);

struct ScanRequest {
    QString device;            // empty: the default source
    double resolution = 300;   // dots per inch
    int pixelType = 2;         // 0 black and white, 1 grey, 2 RGB colour
    double left = 0, top = 0, right = 0, bottom = 0;  // millimetres; right or bottom 0: the whole page
};

enum class ScanStatus { Done, Cancelled, Failed };
struct ScanOutcome {
    ScanStatus status = ScanStatus::Failed;
    QByteArray dib;  // the packed bitmap when Done
    QString error;
};

class Scanner {
public:
    virtual ~Scanner() = default;
    // The names of the sources found.
    virtual QStringList devices() = 0;
    // The largest scan area of a source in millimetres; empty when it cannot be read.
    virtual QSizeF pageSize(const QString& device) = 0;
    // One page; blocks until it is read (call it off the user-interface thread). cancel() asks a
    // running scan to stop.
    virtual ScanOutcome scan(const ScanRequest& request) = 0;
    virtual void cancel() = 0;
};

Scanner& scanner();
void setScanner(Scanner* s);  // nullptr: the SANE scanner

class SaneScanner : public Scanner {
public:
    QStringList devices() override;
    QSizeF pageSize(const QString& device) override;
    ScanOutcome scan(const ScanRequest& request) override;
    void cancel() override;

private:
    std::atomic<void*> handle_{nullptr};
};

// A scanner for tests: a page of the given size and bit count (1, 8 or 24), or a cancel or a
// failure, with the requests recorded.
class FakeScanner : public Scanner {
public:
    QStringList devices() override { return names; }
    QSizeF pageSize(const QString&) override { return page; }
    ScanOutcome scan(const ScanRequest& request) override;
    void cancel() override { cancelled = true; }

    QStringList names{QStringLiteral("fake:0")};
    QSizeF page{210, 297};
    ScanStatus status = ScanStatus::Done;
    int width = 8, height = 4, bitCount = 24;
    std::atomic<bool> cancelled{false};
    std::atomic<int> scans{0};
    ScanRequest last;
    // When set, the scan waits until it is cleared (a scan in progress).
    std::atomic<bool> hold{false};
};

// A packed bitmap of width x height pixels from rows given top-down, each bytesPerLine long: grey
// (bitCount 8, 256 grey entries), black and white (bitCount 1, set bits black) or RGB (bitCount
// 24, red first in the input).
QByteArray packedDib(int width, int height, int bitCount, const QByteArray& topDownRows, int bytesPerLine);

}  // namespace platform
