/*
 * Shows a symbol font's characters in a scrolling grid and sends the chosen one to the owner. The
 * dialog picks the face, the container fits the columns to its viewport, and the map measures the
 * font, draws the cells and keeps the selection. Order matters: the face is set first, Measure
 * then finds the code range and cell size, and Rearrange works out columns and rows, on which
 * drawing and hit tests rely. The Insert key and a double click both end in Insert, and every way
 * of closing ends in closePicker.
 */
#include "tapeplugin/dialogs/symbolpicker.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRawFont>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/textfile.h"
#include "tapeplugin/common/pluginlog.h"
#include "tapeplugin/dialogs/dialogcommon.h"
#include "tapeplugin/text/editormessages.h"

namespace tape {

namespace {

std::optional<QStringList>& symbolFontsForTests() {
    static std::optional<QStringList> f;
    return f;
}

bool isSymbolFace(const QString& face) { return face.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0; }

}  // namespace

// --- the grid's geometry ---------------------------------------------------------------------

SymbolGridMetrics SymbolGridMetrics::FromFont(int firstChar, int lastChar, int height, int maxWidth, int avgWidth) {
    SymbolGridMetrics m;
    // Codes below 32 get no cell, and end is one past the last code: a font covering 0 to 255
    // gives 32 to 256, or 224 cells.
    m.first = std::max(32, firstChar);
    m.end = lastChar + 1;
    int size = height;
    // The cell is as wide as the widest character unless that is twice the height or more. Height
    // 20 and width 30 give size 30 and cell 32; with width 45 the average decides, and an average
    // of 12 leaves size 20 and cell 22.
    if (maxWidth > height && maxWidth - height < height) size = maxWidth;
    else if (avgWidth >= height) size = avgWidth;
    m.cell = size + 2;
    return m;
}

void SymbolGridMetrics::Arrange(int clientWidth) {
    // At least one column, however narrow the client, as the row and column sums divide by it.
    // Width 300 with cell 32 gives 9 columns, and 224 codes then need 25 rows.
    columns = std::max(1, clientWidth / std::max(1, cell));
    const int count = std::max(0, end - first);
    rows = (count + columns - 1) / columns;
}

QRect SymbolGridMetrics::Cell(int code) const {
    // The code isn't checked: it must lie from first up to but not including end, and Arrange must
    // have run. With first 32, cell 32 and 9 columns, code 33 is index 1 and spans (33, 1) to (64,
    // 32), both corners included.
    const int index = code - first, row = index / columns, column = index % columns;
    // the right and bottom edges are outside the cell, as the grid's lines run there
    return QRect(QPoint(column * cell + 1, row * cell + 1), QPoint(column * cell + cell, row * cell + cell));
}

QRect SymbolGridMetrics::InnerBox(int code) const {
    const int index = code - first, row = index / columns, column = index % columns;
    // One pixel inside Cell on each side, so filling it leaves the grid lines alone: for the same
    // code 33 it is (34, 2) to (63, 31), with the line at x = 64.
    return QRect(QPoint(column * cell + 2, row * cell + 2), QPoint(column * cell + cell - 1, row * cell + cell - 1));
}

int SymbolGridMetrics::CodeAt(QPoint p) const {
    // Tested before dividing, since -5 / 32 is 0 and would hit the first column.
    if (p.x() < 0 || p.y() < 0) return -1;
    const int row = p.y() / cell, column = p.x() / cell;
    if (row >= rows || column >= columns) return -1;
    const int code = first + row * columns + column;
    // The last row may have spare cells: 224 codes in 9 columns and 25 rows leave one, which
    // answers -1.
    return code < end ? code : -1;
}

// --- the grid ------------------------------------------------------------------------------

CSymbolMap::CSymbolMap(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

QFont CSymbolMap::font() const {
    QFont f(face_);
    // 18 points in pixels for this screen: 24 at 96 dpi.
    f.setPixelSize(std::max(1, 18 * logicalDpiY() / 72));
    f.setWeight(QFont::Normal);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

void CSymbolMap::setFace(const QString& face) {
    face_ = face;
    // Only marks the picture as stale. The range and cell size are still those of the former face
    // until Measure runs.
    rebuild_ = true;
}

// The character a code of a symbol font shows (its byte in the code page).
QChar CSymbolMap::glyphOf(int code) { return platform::decode1252(QByteArray(1, char(code))).at(0); }

void CSymbolMap::Measure() {
    const QFontMetrics fm(font(), this);
    // the font's first and last character among the byte codes; without an answer the whole range
    int first = -1, last = -1;
    const QRawFont raw = QRawFont::fromFont(font());
    if (raw.isValid())
        for (int code = 0; code < 256; ++code)
            if (raw.supportsCharacter(glyphOf(code))) {
                // Only the first and last supported codes count; gaps between them keep their
                // cells.
                if (first < 0) first = code;
                last = code;
            }
    if (first < 0) first = 32, last = 255;
    const SymbolGridMetrics measured = SymbolGridMetrics::FromFont(first, last, fm.height(), fm.maxWidth(), fm.averageCharWidth());
    // Copied one by one so that columns and rows stay as they are. They fit the new range only
    // after Arrange, so callers of Measure go on to Rearrange.
    m_.first = measured.first;
    m_.end = measured.end;
    m_.cell = measured.cell;
    rebuild_ = true;
}

void CSymbolMap::Select(int code) {
    // Codes outside the font's range and the one already selected are ignored, which also spares a
    // full redraw.
    if (code < m_.first || code >= m_.end || code == selected_) return;
    selected_ = code;
    rebuild_ = true;
    update();
}

void CSymbolMap::drawCell(QPainter& p, int code, bool selected) const {
    const QRect inner = m_.InnerBox(code);
    p.fillRect(inner, selected ? palette().color(QPalette::Highlight) : QColor(Qt::white));
    p.setPen(selected ? palette().color(QPalette::HighlightedText) : QColor(Qt::black));
    // Code 96 of the Symbol face is drawn blank, and Insert sends it as 32, so the text gets what
    // the grid shows.
    const QString glyph = (isSymbolFace(face_) && code == 96) ? QStringLiteral(" ") : QString(glyphOf(code));
    p.drawText(m_.Cell(code), Qt::AlignCenter, glyph);
}

void CSymbolMap::paintEvent(QPaintEvent*) {
    // The grid is drawn into an image and redrawn only when the columns, the size or the rebuild_
    // mark call for it; other paints just copy it. A change to the face or selection that doesn't
    // set rebuild_ would not show.
    if (imageColumns_ != m_.columns || image_.isNull() || rebuild_ || image_.size() != size()) {
        imageColumns_ = m_.columns;
        // At least 1x1, as Qt can't paint on a null image.
        image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        image_.fill(Qt::white);
        QPainter p(&image_);
        p.setFont(font());
        p.setPen(Qt::black);
        const int w = m_.columns * m_.cell, h = m_.rows * m_.cell;
        // a line below every row and right of every column
        for (int r = 1; r <= m_.rows; ++r) p.drawLine(0, r * m_.cell, w, r * m_.cell);
        for (int c = 1; c <= m_.columns; ++c) p.drawLine(c * m_.cell, 0, c * m_.cell, h);
        for (int code = m_.first; code < m_.end; ++code) drawCell(p, code, code == selected_);
        rebuild_ = false;
    }
    QPainter w(this);
    w.drawImage(0, 0, image_);
}

void CSymbolMap::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const int code = m_.CodeAt(e->position().toPoint());
    if (code >= 0) Select(code);
}

void CSymbolMap::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const int code = m_.CodeAt(e->position().toPoint());
    if (code < 0) return;
    // Selected before the signal, because Insert reads the map's selection rather than getting a
    // code.
    Select(code);
    emit doubleClicked();
}

// --- the container -------------------------------------------------------------------------

CSymbolMapCtrl::CSymbolMapCtrl(QWidget* parent) : QScrollArea(parent), map_(new CSymbolMap) {
    setObjectName(QStringLiteral("1004"));
    // A bar that came and went would change the viewport's width and with it the number of
    // columns.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(map_);
    // Rearrange sets the map's size from its rows and columns; the area must not stretch it.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(6);
    // The bar's page is the container's height (the area sets it), but a page up or down moves the
    // grid by one cell.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        // Qt emits actionTriggered after moving the slider position but before the value follows,
        // so value() is still the old one and the position set here replaces the page step.
        QScrollBar* bar = verticalScrollBar();
        const int cell = map_->metrics().cell;
        if (action == QAbstractSlider::SliderPageStepAdd) bar->setSliderPosition(std::min(bar->maximum(), bar->value() + cell));
        else if (action == QAbstractSlider::SliderPageStepSub) bar->setSliderPosition(std::max(bar->minimum(), bar->value() - cell));
    });
}

void CSymbolMapCtrl::CreateSymbolMapCtrl(const QRect& rect) {
    if (!created_)
        GetLog().WriteLog("CSymbolMapCtrl::CreateSymbolMapCtrl. Control is created, Frame cx=%d, cy=%d", rect.width(),
                          rect.height());
    // From now on resizeEvent rearranges the grid; before this the font hasn't been measured. The
    // rectangle passed in serves only the log.
    created_ = true;
    map_->Measure();
    Rearrange();
}

void CSymbolMapCtrl::SetFontFace(const QString& face) { map_->setFace(face); }

void CSymbolMapCtrl::Rearrange() {
    SymbolGridMetrics& m = map_->metrics();
    m.Arrange(viewport()->width());
    // One pixel more for the last line: 9 columns of 32 need 289, as that line is at x = 288.
    map_->resize(m.columns * m.cell + 1, m.rows * m.cell + 1);
    // resize does nothing when the size is unchanged, so the repaint is asked for here.
    map_->update();
}

void CSymbolMapCtrl::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    if (created_) Rearrange();
}

// --- the dialog ----------------------------------------------------------------------------

void CSymbolPickerDlg::setSymbolFontsForTests(std::optional<QStringList> fonts) { symbolFontsForTests() = std::move(fonts); }

QStringList CSymbolPickerDlg::SymbolFonts() {
    if (symbolFontsForTests()) return *symbolFontsForTests();
    QStringList out;
    // Bitmap-only families are left out, as they can't be scaled smoothly to the grid's size.
    for (const QString& family : QFontDatabase::families(QFontDatabase::Symbol))
        if (QFontDatabase::isSmoothlyScalable(family)) out << family;
    return out;
}

CSymbolPickerDlg::CSymbolPickerDlg(SymbolPickerOwner* owner, QWidget* parent)
    : QDialog(parent), owner_(owner), ctrl_(new CSymbolMapCtrl(this)), fonts_(new QComboBox(this)),
      insert_(new QPushButton(QStringLiteral("Insert"), this)), close_(new QPushButton(QStringLiteral("Close"), this)),
      help_button_(new QPushButton(QStringLiteral("Help"), this)) {
    setWindowTitle(QStringLiteral("Symbols"));
    setModal(false);
    setSizeGripEnabled(true);
    fonts_->setObjectName(QStringLiteral("1003"));
    insert_->setObjectName(QStringLiteral("1002"));
    close_->setObjectName(QStringLiteral("2"));
    help_button_->setObjectName(QStringLiteral("9"));
    makeTouchSized(fonts_);
    for (QPushButton* b : {insert_, close_, help_button_}) {
        b->setMinimumSize(kTouchKeyWidth, kTouchRow);
        b->setAutoDefault(false);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    layout->addWidget(ctrl_, 1);
    auto* keys = new QHBoxLayout;
    keys->addStretch();
    keys->addWidget(insert_);
    keys->addWidget(help_button_);
    keys->addWidget(close_);
    layout->addLayout(keys);
    // the smallest size: ten cells across, a few rows down
    ctrl_->setMinimumSize(10 * 26 + 24, 4 * 26);
    connect(insert_, &QPushButton::clicked, this, &CSymbolPickerDlg::Insert);
    connect(close_, &QPushButton::clicked, this, &CSymbolPickerDlg::closePicker);
    const auto help = [this] {
        if (help_) help_(this, 2002);
    };
    connect(help_button_, &QPushButton::clicked, this, help);
    installHelpKey(this, help);
    connect(ctrl_->map(), &CSymbolMap::doubleClicked, this, &CSymbolPickerDlg::Insert);
    connect(fonts_, &QComboBox::activated, this, &CSymbolPickerDlg::ChangeFont);
    resize(520, 480);
}

void CSymbolPickerDlg::Start() {
    fonts_->clear();
    for (const QString& f : SymbolFonts()) fonts_->addItem(f, 2);
    int at = -1;
    for (int i = 0; i < fonts_->count(); ++i)
        if (fonts_->itemText(i).startsWith(QLatin1String("Symbol"))) {
            at = i;
            break;
        }
    if (at < 0 && fonts_->count() > 0) at = 0;
    if (at >= 0) {
        fonts_->setCurrentIndex(at);
        face_ = fonts_->itemText(at);
        charSet_ = fonts_->itemData(at).toInt();
    } else {
        charSet_ = 1;
    }
    setMinimumSize(minimumSizeHint());
    // The face goes in first, because CreateSymbolMapCtrl measures it at once.
    ctrl_->SetFontFace(face_);
    ctrl_->CreateSymbolMapCtrl(ctrl_->viewport()->rect());
    started_ = true;
}

void CSymbolPickerDlg::showEvent(QShowEvent* e) {
    if (!started_) Start();
    QDialog::showEvent(e);
    // Later shows skip Start but still fit the columns to the viewport's present width.
    ctrl_->Rearrange();
}

void CSymbolPickerDlg::ChangeFont(int index) {
    if (index < 0) return;
    face_ = fonts_->itemText(index);
    charSet_ = fonts_->itemData(index).toInt();
    ctrl_->SetFontFace(face_);
    // Another face can have another range and cell size, so it is measured before the columns are
    // worked out.
    ctrl_->map()->Measure();
    ctrl_->Rearrange();
    update();
}

void CSymbolPickerDlg::Insert() {
    const int code = ctrl_->map()->selected();
    // Nothing is sent without an owner or while no character is selected.
    if (!owner_ || code < 0) return;
    SymbolChoice choice;
    choice.code = (isSymbolFace(face_) && code == 96) ? 32 : code;
    choice.charSet = uint8_t(charSet_);
    // The name goes as code page 1252 bytes, at most 63 of them; a 70-byte name loses its last 7.
    const QByteArray face = platform::encode1252(face_).left(63);
    std::memcpy(choice.face, face.constData(), size_t(face.size()));
    // The choice lives on this stack frame, so the owner must copy what it wants to keep before it
    // returns.
    owner_->OnSymbolPickerMessage(editorMessages().SymbolPickerSelchar, uintptr_t(choice.code),
                                  reinterpret_cast<intptr_t>(&choice));
}

void CSymbolPickerDlg::closePicker() {
    // An owner is told and decides what becomes of the window; only a picker without one hides
    // itself.
    if (owner_) owner_->OnSymbolPickerMessage(editorMessages().SymbolPickerDestroy, 0, 0);
    else hide();
}

void CSymbolPickerDlg::closeEvent(QCloseEvent* e) {
    // Refused so that Qt doesn't close the window on its own; the title bar's close then takes the
    // same way as the Close key.
    e->ignore();
    closePicker();
}

// Escape arrives here and would otherwise hide the dialog without telling the owner.
void CSymbolPickerDlg::reject() { closePicker(); }

}  // namespace tape
