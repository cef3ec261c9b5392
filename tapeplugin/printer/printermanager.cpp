/*
 * Keeps the list of tape printers with the tapes each one takes, works out the label's page in
 * twips, and prints it. AddPrinter fills both lists from the driver, and SetCurrentPrinter picks
 * the printer the other methods refer to. The geometry methods combine the current printer's tape
 * with the view's tape code, orientation and alignment. Print turns that into a DevMode, opens a
 * context and a document, and lets the view draw each page. Between BeginBatch and EndBatch the
 * context and the document stay open, so several Print calls share one document.
 */
#include "tapeplugin/printer/printermanager.h"

#include <QImage>
#include <QPainter>
#include <QtEndian>

#include "tapeplugin/common/helpers.h"
#include "tapeplugin/common/measure.h"
#include "tapeplugin/common/pluginlog.h"
#include "tapeplugin/common/strings.h"

namespace tape {

namespace {

struct TapeName {
    int code;
    const char* paper;
};
// The metric names have to match those FolderTapeDriver reports, character for character; a
// printer with no paper found here is refused by AddPrinter.
const TapeName kTapeNames[] = {
    {0, "06 mm (1/4\")"}, {1, "09 mm (3/8\")"}, {2, "12 mm (1/2\")"}, {3, "19 mm (3/4\")"}, {4, "24 mm (1\")"},
    {0, "1/4 in Tape"},   {2, "1/2 in Tape"},   {3, "3/4 in Tape"},   {4, "1 in Tape"},     {5, "1 1/4 in Tape"},
};

// Grows a short block with zeros, so offset 216 on an empty block makes it 218 bytes long. Writing
// through data() detaches the byte array, which keeps the copy held in devMode_ unchanged.
void putWord(QByteArray& block, int offset, uint16_t value) {
    if (block.size() < offset + 2) block.resize(offset + 2, '\0');
    qToLittleEndian(value, reinterpret_cast<uchar*>(block.data()) + offset);
}

void putByte(QByteArray& block, int offset, uint8_t value) {
    if (block.size() < offset + 1) block.resize(offset + 1, '\0');
    block[offset] = char(value);
}

}  // namespace

// A word that does not lie wholly inside the block reads as 0.
uint16_t DevMode::word(int offset) const {
    return block.size() >= offset + 2 ? qFromLittleEndian<uint16_t>(reinterpret_cast<const uchar*>(block.constData()) + offset) : 0;
}

int tapeCodeOfPaper(const QString& paperName) {
    // the first row whose name the paper holds, in table order: "1 1/4 in Tape" holds "1/4 in Tape"
    for (const TapeName& t : kTapeNames)
        if (paperName.contains(QLatin1String(t.paper))) return t.code;
    // EnumTapeMargins skips such papers as not being tapes.
    return -1;
}

// Both pointers may be null: without a driver AddPrinter refuses each printer, and without a view
// the geometry falls back on defaults.
CPrinterManager::CPrinterManager(PrinterManagerView* view, TapePrinterDriver* driver) : view_(view), driver_(driver) {}

// Closes a batch that was left open. The document must end before the context goes, as it is ended
// through the context.
CPrinterManager::~CPrinterManager() {
    endDocument();
    printing_.reset();
}

// Accepts a printer only if bit 2 of its category is set and the driver reports at least one known
// tape for it. Attributes are bits too: 6 means both cutting and alignment.
bool CPrinterManager::AddPrinter(const QString& printerName, const QString& driverName, int category, int attributes) {
    if (!(category & 2) || !driver_) return false;
    Printer p;
    // The index must equal the position in printers_: current_ is used as a subscript, and the
    // tapes refer to their printer by it.
    p.index = int(printers_.size());
    p.printerName = printerName;
    p.driverName = driverName;
    p.autoCut = attributes & 2;
    p.alignment = attributes & 4;
    p.attributes = attributes;
    printers_.push_back(p);
    if (!EnumTapeMargins(printers_.back())) {
        // EnumTapeMargins fails only when it has stored no tape for this printer, so no tape is
        // left pointing at the removed index.
        printers_.pop_back();
        return false;
    }
    return true;
}

bool CPrinterManager::EnumTapeMargins(Printer& p) {
    QString port;
    if (const int error = driver_->open(p.printerName, port)) {
        GetLog().WriteLog("EnumTapeMargins::OpenPrinter fails with error:%08X", unsigned(error));
        return false;
    }
    for (const DriverPaper& paper : driver_->papers(p.printerName, port)) {
        const int code = tapeCodeOfPaper(paper.name.left(64));
        if (code < 0) continue;
        Tape t;
        t.printer = p.index;
        t.code = code;
        t.paperName = paper.name.left(64);
        // A paper the driver cannot measure is still listed as a supported tape, only without
        // sizes from the driver.
        if (const auto m = driver_->measure(p.printerName, paper.number); m && m->dpiX > 0) {
            // A driver that reports no side offset gets 7 dots, which are 56 twips at 180 dpi.
            const int offsetX = m->offsetX == 0 ? 7 : m->offsetX;
            // The driver's y offset runs along the tape and its x offset across it. For
            // FolderTapeDriver's 12 mm tape at 180 dpi, 28, 85 and 7 dots give a leader of 224, a
            // width of 680 and side offsets of 56 twips.
            t.leader = t.trailer = DeviceToTwips(m->offsetY, m->dpiX);
            t.width = DeviceToTwips(m->width, m->dpiX);
            t.topOffset = t.bottomOffset = DeviceToTwips(offsetX, m->dpiX);
        }
        tapes_.push_back(t);
    }
    for (const Tape& t : tapes_)
        if (t.printer == p.index) return true;
    return false;
}

// Ignores case, and leaves the current printer as it is when the name is unknown.
void CPrinterManager::SetCurrentPrinter(const QString& name) {
    for (const Printer& p : printers_)
        if (p.printerName.compare(name, Qt::CaseInsensitive) == 0) {
            if (p.index == current_) return;
            current_ = p.index;
            // Both caches belong to the previous printer and are fetched again on demand. Choosing
            // the same printer again returns earlier and keeps them.
            devMode_.reset();
            infoContext_ = nullptr;
            return;
        }
}

// A negative index means the current printer; an index past the end gives an empty string.
QString CPrinterManager::GetPrinterName(int index) const {
    const int i = index < 0 ? current_ : index;
    return i >= 0 && i < int(printers_.size()) ? printers_[size_t(i)].printerName : QString();
}

QString CPrinterManager::GetDriverName(int index) const {
    const int i = index < 0 ? current_ : index;
    return i >= 0 && i < int(printers_.size()) ? printers_[size_t(i)].driverName : QString();
}

bool CPrinterManager::IsAutoCutCapable() const {
    return current_ < int(printers_.size()) && printers_[size_t(current_)].autoCut;
}

bool CPrinterManager::IsAlignmentCapable() const {
    return current_ < int(printers_.size()) && printers_[size_t(current_)].alignment;
}

bool CPrinterManager::AsksOnTapeChange() const {
    return current_ < int(printers_.size()) && (printers_[size_t(current_)].attributes & 16);
}

bool CPrinterManager::IsTapeSupported(int code) const {
    for (const Tape& t : tapes_)
        if (t.printer == current_ && t.code == code) return true;
    return false;
}

// Falls back on the highest supported code from 4 down: if the printer takes 0, 2 and 3, code 4
// becomes 3. The result is -1 if it takes none of them.
int CPrinterManager::fallbackTape(int code) const {
    if (IsTapeSupported(code)) return code;
    for (int c = 4; c >= 0; --c)
        if (IsTapeSupported(c)) return c;
    return -1;
}

// Null when the current printer does not take the view's tape, so callers must check. The pointer
// leads into tapes_ and must not be kept across AddPrinter, which may move the elements.
const CPrinterManager::Tape* CPrinterManager::currentTape() const {
    const int code = view_ ? view_->tapeCode() : -1;
    for (const Tape& t : tapes_)
        if (t.printer == current_ && t.code == code) return &t;
    return nullptr;
}

// With driverValues the tape's own margins come back; otherwise alignment 1 sets the leader and
// alignment 2 the trailer to 344 twips.
CPrinterManager::Margins CPrinterManager::GetMargins(bool driverValues) const {
    const Tape* t = currentTape();
    if (!t) return {};
    int L = t->leader, T = t->trailer;
    if (!driverValues && view_) {
        if (view_->deviceAlignment() == 1) L = 344;
        if (view_->deviceAlignment() == 2) T = 344;
    }
    // A vertical label is turned by a quarter, so leader and trailer become top and bottom. With a
    // leader and trailer of 224 and side offsets of 56, horizontal gives 224, 56, 224, 56 and
    // vertical 56, 224, 56, 224.
    if (view_ && view_->orientation() == 1) return {t->bottomOffset, L, t->topOffset, T};
    return {L, t->topOffset, T, t->bottomOffset};
}

// The limits apply to the whole piece of tape, so the leader and trailer are taken off to get the
// content's length. Without a tape, 568 twips are assumed for each end.
int CPrinterManager::GetMinLength() const {
    if (!currentTape()) return kMinTotalLength - 2 * 568;
    const Margins m = GetMargins(false);
    const int bands = view_ && view_->orientation() == 1 ? m.top + m.bottom : m.left + m.right;
    return std::max(0, kMinTotalLength - bands);
}

int CPrinterManager::GetMaxLength() const {
    if (!currentTape()) return kMaxTotalLength - 2 * 568;
    const Margins m = GetMargins(false);
    const int bands = view_ && view_->orientation() == 1 ? m.top + m.bottom : m.left + m.right;
    return std::max(0, kMaxTotalLength - bands);
}

// The whole piece of tape, margins included but without the border. A content length of 2000 with
// 224 at each end on a 680 wide tape gives 2448 by 680, or 680 by 2448 when vertical.
QSize CPrinterManager::GetPageSize(bool driverValues) const {
    const Tape* t = currentTape();
    if (!t) return {0, 0};
    const Margins m = GetMargins(driverValues);
    const int C = view_ ? view_->contentLength() : 0;
    if (view_ && view_->orientation() == 1) return {t->width, C + m.top + m.bottom};
    return {C + m.left + m.right, t->width};
}

int CPrinterManager::GetPrintableWidth() const {
    const Tape* t = currentTape();
    return t ? t->width - t->topOffset - t->bottomOffset : 0;
}

QPaintDevice* CPrinterManager::GetInfoContext(bool allowScreenFallback) {
    if (infoContext_) return infoContext_;
    if (driver_ && current_ < int(printers_.size())) infoContext_ = driver_->infoDevice(printers_[size_t(current_)].printerName);
    if (!infoContext_ && allowScreenFallback) {
        if (!screenFallback_) screenFallback_ = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        infoContext_ = screenFallback_.get();
    }
    return infoContext_;
}

bool CPrinterManager::PrepareDevMode(DevMode& mode, int copies, int versionCode) {
    QString error;
    if (printers_.empty() || current_ >= int(printers_.size())) {
        ShowErrorBoxById(nullptr, error, 196, QString());
        return false;
    }
    const Printer& p = printers_[size_t(current_)];
    // The driver is asked once per printer. What follows changes only the caller's copy, so
    // settings of one label do not leak into the next.
    if (!devMode_) {
        QString port;
        if (driver_->open(p.printerName, port) != 0 || !(devMode_ = driver_->deviceMode(p.printerName))) {
            devMode_.reset();
            ShowErrorBoxById(nullptr, error, 195, p.printerName);
            return false;
        }
    }
    mode = *devMode_;
    // The paper is sized by the driver's real margins, without the 344 twips of the alignment.
    const QSize P = GetPageSize(true);
    const int B = view_ ? view_->borderThickness() : 0;
    mode.paperSize = 256;
    // Adds to the bits the driver has already set instead of replacing them.
    mode.fields |= 0x10F;
    if (view_ && view_->orientation() == 1) {
        mode.paperLength = MulDiv(P.height() + 2 * B, 254, 1440);
        mode.paperWidth = MulDiv(P.width(), 254, 1440);
        mode.orientation = 1;
    } else {
        // Twips to tenths of a millimetre: a width of 680 gives 120. The border is added twice to
        // the length, once for each end, and not to the width.
        mode.paperLength = MulDiv(P.width() + 2 * B, 254, 1440);
        mode.paperWidth = MulDiv(P.height(), 254, 1440);
        mode.orientation = 2;
        if (isWindows2000OrLater(versionCode)) {
            // keep the length off the printer's own forms
            const std::vector<PrinterForm> forms = driver_->forms(p.printerName);
            // Each move raises the length, to 11 past a form that was at most 10 away, so the loop
            // comes to an end. It starts over because the new length may be close to another form:
            // 432 near a form of 430 becomes 441, which a form of 445 then moves to 456.
            for (bool moved = true; moved;) {
                moved = false;
                for (const PrinterForm& f : forms)
                    if (f.printerDefined && std::abs(f.width - mode.paperWidth) <= 10 &&
                        std::abs(f.length - mode.paperLength) <= 10 && mode.paperLength != f.length + 11) {
                        mode.paperLength = f.length + 11;
                        moved = true;
                    }
            }
        }
    }
    mode.copies = copies;
    const int code = view_ ? view_->tapeCode() : 0;
    const int colour = view_ ? view_->cassetteColorIndex() : 0;
    const int align = view_ ? view_->deviceAlignment() : 0;
    // The driver's private settings lie at different offsets on the two system families; on other
    // versions the block stays as the driver gave it.
    if (isWindows98OrMe(versionCode)) {
        const uint8_t low = uint8_t(code >= 0 && code <= 3 ? 14 + code : 18);
        // The tape takes the low five bits and the upper three are kept: code 2 gives 16, so an
        // old value of 0xE3 becomes 0xF0.
        putByte(mode.block, 56, uint8_t((uint8_t(mode.block.size() > 56 ? mode.block[56] : 0) & 0xE0) | (low & 0x1F)));
        putByte(mode.block, 202, uint8_t(colour));
        // Settings the printer lacks are not written, which leaves the driver's own bytes in
        // place.
        if (p.autoCut) putByte(mode.block, 203, view_ && view_->autoCut() ? 1 : 0);
        if (p.alignment) putByte(mode.block, 204, uint8_t(align));
    } else if (isWindows2000OrLater(versionCode)) {
        putWord(mode.block, 216, uint16_t(code));
        putWord(mode.block, 220, uint16_t(colour));
        // Drivers with these names have no word for cutting, so their alignment is at 222, where
        // the others keep the cut setting.
        const bool threeWords = p.driverName.contains(QLatin1String("Dellix 350")) || p.driverName.contains(QLatin1String("Solvex PC II"));
        if (threeWords) {
            if (p.alignment) putWord(mode.block, 222, uint16_t(align));
        } else {
            if (p.autoCut) putWord(mode.block, 222, view_ && view_->autoCut() ? 1 : 0);
            if (p.alignment) putWord(mode.block, 224, uint16_t(align));
        }
    }
    return true;
}

// Either the driver multiplies the copies or the pages are drawn again, not both. For 3 copies a
// driver that does not print directly gets copies 3 and one page on Windows 2000 or later;
// otherwise copies is 1 and the page is drawn three times.
long CPrinterManager::Print(int copies) {
    constexpr long kOk = 0, kFail = long(0x80004005L);
    const int version = GetOSVersionCode();
    int pages = copies, driverCopies = 1;
    if (copies >= 2 && isWindows2000OrLater(version) && driver_ && !printers_.empty() &&
        !driver_->printsDirect(GetPrinterName())) {
        driverCopies = copies;
        pages = 1;
    }
    DevMode mode;
    if (!PrepareDevMode(mode, driverCopies, version)) return kFail;
    int error = 0;
    if (!printing_) {
        printing_ = driver_->createContext(GetPrinterName(), &mode, error);
        if (!printing_) {
            GetLog().WriteLog("CPrinterManager::Print could not create DC on '%s', Error=%08X",
                              GetPrinterName().toLocal8Bit().constData(), unsigned(error));
            return kFail;
        }
    } else if (!printing_->reset(mode)) {
        GetLog().WriteLog("CPrinterManager::ResetDC fails in the print batch mode, Error=%08X", 0u);
    }
    // Within a batch only the first Print starts a document, and later ones add their pages to it.
    if (documents_ == 0) {
        documents_ = printing_->startDoc(LoadResString(213));
        if (documents_ <= 0) {
            documents_ = 0;
            GetLog().WriteLog("CPrinterManager::Print StartDoc failed, Error=%08X", 0u);
            // Dropping the context makes the next Print create a new one instead of reusing one
            // whose document failed to start.
            printing_.reset();
            return kFail;
        }
    }
    for (int i = 0; i < pages; ++i) {
        printing_->startPage();
        drawPage(*printing_);
        printing_->endPage();
    }
    // In a batch the document and context stay open until EndBatch.
    if (!batch_) {
        endDocument();
        printing_.reset();
    }
    return kOk;
}

// Margins and page size are taken with the same flag, so along the tape the margins cancel out and
// the content's length remains: 2448 - 224 - 224 = 2000 twips, or 250 dots at 180 dpi.
void CPrinterManager::drawPage(TapePrintContext& dc) {
    QPainter* painter = dc.painter();
    if (!painter || !view_) return;
    CDCStateSaver saver(painter);
    const int dx = dc.dpiX(), dy = dc.dpiY();
    const Margins M = GetMargins(false);
    const QSize P = GetPageSize(false);
    // along the tape the paper holds the border on both sides of the content (the paper length
    // has it): the printed rectangle does too, so that the frame surrounds the text as on the
    // screen instead of cutting into it
    const int B = view_->hasBorder() ? 2 * view_->borderThickness() : 0;
    const bool vertical = view_->orientation() == 1;
    const int width = TwipsToDevice(P.width() - M.left - M.right + (vertical ? 0 : B), dx);
    const int height = TwipsToDevice(P.height() - M.top - M.bottom + (vertical ? B : 0), dy);
    // Along the tape the content starts at 0, because the page begins after the leader. Across it
    // the margin counts from the tape's edge, so the part the device cannot print is taken off: 56
    // twips are 7 dots at 180 dpi, less the physical offset.
    QRect content;
    if (view_->orientation() == 1) content = QRect(TwipsToDevice(M.left, dx) - dc.physicalOffsetX(), 0, width, height);
    else content = QRect(0, TwipsToDevice(M.top, dy) - dc.physicalOffsetY(), width, height);
    if (view_->debugDrawing()) {
        painter->setPen(QPen(Qt::black, 0));
        if (!view_->hasBorder()) painter->drawRect(content);
        // The lines are an inch apart, counted from the page's left edge, while x is 0 only after
        // the left margin. With 28 dots of margin at 180 dpi the first line is at 152 and the next
        // at 332.
        const int leftMargin = TwipsToDevice(GetMargins(true).left, dx);
        for (int x = leftMargin > dx ? 0 : dx - leftMargin; x <= content.right(); x += dx)
            painter->drawLine(x, 0, x, content.bottom() + 10);
    }
    view_->drawLabel(*painter, content);
    view_->printedTape(view_->tapeCode());
}

// Can be called with no document open; clearing the count keeps a document from being ended twice.
// The context itself stays for the caller to drop.
void CPrinterManager::endDocument() {
    if (documents_ > 0 && printing_) printing_->endDoc();
    documents_ = 0;
}

// A batch still running is closed first, so the new one starts with its own document.
void CPrinterManager::BeginBatch() {
    if (batch_) {
        endDocument();
        printing_.reset();
    }
    batch_ = true;
}

// The batch's shared document ends here, so BeginBatch needs this call to complete the job.
void CPrinterManager::EndBatch() {
    batch_ = false;
    endDocument();
    printing_.reset();
}

void CPrinterManager::DumpToLog() const {
    const CPlugInLog& log = GetLog();
    log.WriteLog("CPrinterManager::Supported printers found:%d", int(printers_.size()));
    for (int i = 0; i < int(printers_.size()); ++i) {
        // Checks that index and position still agree, as the lookups through current_ and the
        // tapes depend on it.
        if (printers_[size_t(i)].index == i)
            log.WriteLog("CPrinterManager::Supported printer (%d) '%s'", i,
                         printers_[size_t(i)].printerName.toLocal8Bit().constData());
        else
            log.WriteLog("CPrinterManager::Error: wrong printer index, %d", i);
    }
    log.WriteLog("CPrinterManager::List of supported tapes:");
    for (const Tape& t : tapes_)
        log.WriteLog("CPrinterManager:: Tape ID=%d, Printer ID=%d, '%s' width=%d, leader=%d, offset=%d", t.code, t.printer,
                     t.paperName.toLocal8Bit().constData(), t.width, t.leader, t.topOffset);
}

}  // namespace tape
