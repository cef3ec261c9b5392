#include "tapeplugin/dialogs/tabsdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "tapeplugin/common/helpers.h"
#include "tapeplugin/dialogs/dialogcommon.h"
#include "tapeplugin/editor/richeditwnd.h"
#include "tapeplugin/text/editormessages.h"

namespace tape {

namespace {

constexpr int kHelpTopic = 2006;
constexpr int kKindRole = Qt::UserRole, kPositionRole = Qt::UserRole + 1;

NumericKey keyClass(const QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const int key = e->key();
    if (ctrl && key == Qt::Key_C) return NumericKey::Copy;
    if (ctrl && key == Qt::Key_X) return NumericKey::Cut;
    // Ctrl+V and the platform's other paste keys (Shift+Insert) alike
    if (e->matches(QKeySequence::Paste)) return NumericKey::Paste;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return NumericKey::Digit;
    if (key == Qt::Key_Period || ((e->modifiers() & Qt::KeypadModifier) && key == Qt::Key_Comma)) return NumericKey::Decimal;
    if (key == Qt::Key_Minus) return NumericKey::Minus;
    if (key == Qt::Key_Space) return NumericKey::Space;
    if (key >= Qt::Key_Escape) return NumericKey::Navigation;  // cursor, editing and function keys
    return NumericKey::Other;
}

class TabsDelegate : public QStyledItemDelegate {
public:
    explicit TabsDelegate(CTabsListBox* list) : QStyledItemDelegate(list), list_(list) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        const QColor text = selected ? pal.color(QPalette::HighlightedText) : QColor(Qt::black);
        p->save();
        p->fillRect(option.rect, selected ? pal.color(QPalette::Highlight) : QColor(Qt::white));
        const int kind = index.data(kKindRole).toInt();
        if (list_->images() && kind >= 0 && kind <= 3) {
            QPixmap image = (*list_->images())[size_t(kind)];
            if (selected) {
                QPainter blend(&image);
                blend.setCompositionMode(QPainter::CompositionMode_SourceAtop);
                blend.setOpacity(0.5);
                blend.fillRect(image.rect(), text);
            }
            p->drawPixmap(option.rect.topLeft(), image);
        }
        // the font's whole height, ascent and descent, is the item's
        QFont f(QStringLiteral("Arial"));
        const int h = std::max(8, option.rect.height());
        f.setPixelSize(h);
        f.setPixelSize(std::max(1, h * h / std::max(1, QFontMetrics(f).height())));
        p->setFont(f);
        p->setPen(text);
        p->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kTouchRow};
    }

private:
    CTabsListBox* list_;
};

}  // namespace

// ---- numeric edit --------------------------------------------------------------------------

CNumericEdit::CNumericEdit(QWidget* parent) : QLineEdit(parent) {
    // a paste goes through the number rules only
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);
    makeTouchSized(this);
}

NumericField CNumericEdit::field() const {
    NumericField f;
    f.text = text().toLatin1();
    if (hasSelectedText()) {
        f.selStart = selectionStart();
        f.selEnd = selectionEnd();
    } else {
        f.selStart = f.selEnd = cursorPosition();
    }
    f.negativesAllowed = negativesAllowed;
    f.maxDecimals = maxDecimals;
    f.decimal = localeNumberSymbols().decimal;
    f.negative = localeNumberSymbols().negative;
    return f;
}

void CNumericEdit::keyPressEvent(QKeyEvent* e) {
    const NumericKey key = keyClass(e);
    const NumericField f = field();
    switch (numericKeyVerdict(f, key)) {
    case KeyVerdict::RefusedBeep: EditorBeep(); return;
    case KeyVerdict::RefusedSilent: return;
    case KeyVerdict::Allowed: break;
    }
    if (key == NumericKey::Paste) Paste();
    else if (key == NumericKey::Decimal) insert(QString(QChar::fromLatin1(f.decimal)));
    else if (key == NumericKey::Minus) insert(QString(QChar::fromLatin1(f.negative)));
    else QLineEdit::keyPressEvent(e);
}

void CNumericEdit::Paste() { pasteFrom(QClipboard::Clipboard); }

void CNumericEdit::mouseReleaseEvent(QMouseEvent* e) {
    const QClipboard* clip = QApplication::clipboard();
    if (e->button() == Qt::MiddleButton && clip && clip->supportsSelection()) {
        pasteFrom(QClipboard::Selection);
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void CNumericEdit::pasteFrom(int mode) {
    NumericField f = field();
    const QClipboard* clip = QApplication::clipboard();
    const QByteArray pasted = clip ? clip->text(QClipboard::Mode(mode)).toLatin1() : QByteArray();
    if (!numericPaste(f, pasted)) {
        EditorBeep();
        return;
    }
    setText(QString::fromLatin1(f.text));
    setCursorPosition(f.selStart);
    emit textEdited(text());
}

void CNumericEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    emit focusEntered();
}

void CNumericEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    emit focusLeft();
}

// ---- spin keys -----------------------------------------------------------------------------

CSpinKeys::CSpinKeys(QWidget* parent)
    : QWidget(parent), up_(new QPushButton(QStringLiteral("+"), this)), down_(new QPushButton(QStringLiteral("-"), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {down_, up_}) {
        b->setMinimumSize(kTouchRow, kTouchRow);
        b->setAutoDefault(false);
        b->setAutoRepeat(true);
        row->addWidget(b);
    }
    connect(up_, &QPushButton::clicked, this, [this] { step(1); });
    connect(down_, &QPushButton::clicked, this, [this] { step(-1); });
}

void CSpinKeys::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    setValue(value_);
}

void CSpinKeys::setValue(int value) { value_ = std::clamp(value, minimum_, maximum_); }

void CSpinKeys::step(int by) {
    const int was = value_;
    setValue(value_ + by);
    if (value_ != was) emit moved(value_);
}

// ---- list ----------------------------------------------------------------------------------

CTabsListBox::CTabsListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new TabsDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

// ---- the dialog ----------------------------------------------------------------------------

// The language library's bitmaps 214-217 with their white ground see-through; while no language
// library is loaded the dialog draws the same four signs itself.
std::array<QPixmap, 4> CTabsDlg::AlignmentImages() {
    std::array<QPixmap, 4> images;
    for (int kind = 0; kind < 4; ++kind) {
        QImage bitmap = LoadResBitmap(214 + kind).convertToFormat(QImage::Format_ARGB32);
        if (bitmap.size() == QSize(16, 16)) {
            for (int y = 0; y < bitmap.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
                for (int x = 0; x < bitmap.width(); ++x)
                    if (line[x] == qRgb(255, 255, 255)) line[x] = qRgba(0, 0, 0, 0);
            }
            images[size_t(kind)] = QPixmap::fromImage(bitmap);
            continue;
        }
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
        switch (kind) {
        case 0:  // left: the stop at the line's left end
            p.drawLine(4, 3, 4, 13);
            p.drawLine(4, 12, 12, 12);
            break;
        case 1:  // right
            p.drawLine(12, 3, 12, 13);
            p.drawLine(4, 12, 12, 12);
            break;
        default:  // centre, and decimal with its point
            p.drawLine(8, 3, 8, 12);
            p.drawLine(3, 12, 13, 12);
            if (kind == 3) p.fillRect(11, 6, 2, 2, Qt::black);
            break;
        }
        images[size_t(kind)] = pm;
    }
    return images;
}

CTabsDlg::CTabsDlg(QWidget* parent)
    : QDialog(parent), list_(new CTabsListBox(this)), positionEdit_(new CNumericEdit(this)),
      positionSpin_(new CSpinKeys(this)), intervalEdit_(new CNumericEdit(this)), intervalSpin_(new CSpinKeys(this)),
      alignGroup_(new QButtonGroup(this)), set_(new QPushButton(QStringLiteral("Set"), this)),
      clear_(new QPushButton(QStringLiteral("Clear"), this)), clearAll_(new QPushButton(QStringLiteral("Clear All"), this)) {
    setWindowTitle(QStringLiteral("Tabs"));
    list_->setObjectName(QStringLiteral("211"));
    positionEdit_->setObjectName(QStringLiteral("214"));
    positionSpin_->setObjectName(QStringLiteral("215"));
    intervalEdit_->setObjectName(QStringLiteral("220"));
    intervalSpin_->setObjectName(QStringLiteral("221"));
    set_->setObjectName(QStringLiteral("3"));
    clear_->setObjectName(QStringLiteral("4"));
    clearAll_->setObjectName(QStringLiteral("5"));
    for (CNumericEdit* e : {positionEdit_, intervalEdit_}) {
        e->negativesAllowed = false;
        e->maxDecimals = 2;
        e->setMinimumWidth(160);
    }
    for (QPushButton* b : {set_, clear_, clearAll_}) {
        b->setMinimumSize(kTouchKeyWidth, kTouchRow);
        b->setAutoDefault(false);
    }
    list_->setMinimumSize(260, 240);

    auto* alignBox = new QGroupBox(QStringLiteral("Alignment"), this);
    auto* alignGrid = new QGridLayout(alignBox);
    const char* names[4] = {"Left", "Right", "Centre", "Decimal"};
    for (int kind = 0; kind < 4; ++kind) {
        auto* b = new QRadioButton(QString::fromLatin1(names[kind]), alignBox);
        b->setObjectName(QString::number(216 + kind));
        makeTouchSized(b);
        alignGroup_->addButton(b, kind);
        alignGrid->addWidget(b, kind / 2, kind % 2);
        alignButtons_[size_t(kind)] = b;
    }

    auto* side = new QGridLayout;
    side->addWidget(new QLabel(QStringLiteral("Tab stop position:"), this), 0, 0, 1, 2);
    side->addWidget(positionEdit_, 1, 0);
    side->addWidget(positionSpin_, 1, 1);
    side->addWidget(alignBox, 2, 0, 1, 2);
    auto* keysRow = new QHBoxLayout;
    keysRow->addWidget(set_);
    keysRow->addWidget(clear_);
    keysRow->addWidget(clearAll_);
    side->addLayout(keysRow, 3, 0, 1, 2);
    side->addWidget(new QLabel(QStringLiteral("Default tab stops:"), this), 4, 0, 1, 2);
    side->addWidget(intervalEdit_, 5, 0);
    side->addWidget(intervalSpin_, 5, 1);
    side->setRowStretch(6, 1);

    auto* top = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(QStringLiteral("Tab stops:"), this));
    listColumn->addWidget(list_, 1);
    top->addLayout(listColumn, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    QDialogButtonBox* keys = makeDialogKeys(this, [this] { Help(); });
    installHelpKey(this, [this] { Help(); });
    ok_ = keys->button(QDialogButtonBox::Ok);
    keys->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("9"));
    layout->addWidget(keys);

    connect(alignGroup_, &QButtonGroup::idClicked, this, [this](int kind) { currentKind = kind; });
    connect(positionEdit_, &CNumericEdit::focusEntered, this, [this] {
        ok_->setDefault(false);
        set_->setDefault(true);
    });
    connect(positionEdit_, &CNumericEdit::focusLeft, this, [this] {
        readPosition();
        set_->setDefault(false);
        ok_->setDefault(true);
    });
    connect(intervalEdit_, &QLineEdit::textEdited, this, [this] { intervalTyped_ = true; });
    connect(intervalEdit_, &CNumericEdit::focusLeft, this, &CTabsDlg::readInterval);
    connect(positionSpin_, &CSpinKeys::moved, this, [this](int value) {
        position = value * positionStep;
        positionEdit_->setText(lengthText(position, metric()));
    });
    connect(intervalSpin_, &CSpinKeys::moved, this, [this](int value) {
        tabInterval = value * intervalStep;
        intervalEdit_->setText(lengthText(tabInterval, metric()));
    });
    connect(set_, &QPushButton::clicked, this, &CTabsDlg::SetStop);
    connect(clear_, &QPushButton::clicked, this, &CTabsDlg::ClearStop);
    connect(clearAll_, &QPushButton::clicked, this, &CTabsDlg::ClearAll);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (started_ && row >= 0) showSelected();
    });
    resize(sizeHint().expandedTo(QSize(640, 460)));
}

QListWidgetItem* CTabsDlg::makeItem(const TabStop& stop) const {
    auto* item = new QListWidgetItem(lengthText(stop.position, metric()));
    item->setData(kKindRole, stop.kind);
    item->setData(kPositionRole, stop.position);
    return item;
}

void CTabsDlg::Start() {
    images_ = AlignmentImages();
    list_->setImages(&images_);
    position = tabInterval;
    positionSpin_->setRange(144 / positionStep, 14400 / positionStep);
    positionSpin_->setValue(position / positionStep);
    positionEdit_->setText(lengthText(position, metric()));
    intervalSpin_->setRange(144 / intervalStep, 14400 / intervalStep);
    intervalSpin_->setValue(tabInterval / intervalStep);
    intervalEdit_->setText(lengthText(tabInterval, metric()));
    list_->clear();
    for (int i = 0; i < stops.count(); ++i) list_->addItem(makeItem(stops.at(i)));
    started_ = true;
    if (list_->count() > 0) {
        list_->setCurrentRow(0);
        showSelected();
    } else {
        currentKind = 0;
        showKind(0);
    }
    ok_->setDefault(true);
}

void CTabsDlg::showEvent(QShowEvent* e) {
    if (!started_) Start();
    QDialog::showEvent(e);
}

void CTabsDlg::showKind(int kind) {
    if (kind >= 0 && kind <= 3) alignButtons_[size_t(kind)]->setChecked(true);
}

void CTabsDlg::showSelected() {
    const int row = list_->currentRow();
    if (row < 0 || row >= stops.count()) return;
    const TabStop& stop = stops.at(row);
    position = stop.position;
    positionEdit_->setText(lengthText(position, metric()));
    positionSpin_->setValue(position / positionStep);
    currentKind = stop.kind;
    showKind(stop.kind);
}

void CTabsDlg::readPosition() {
    position = lengthFromText(positionEdit_->text(), metric(), localeNumberSymbols().decimal);
    positionSpin_->setValue(position / positionStep);
}

void CTabsDlg::readInterval() {
    intervalTyped_ = false;
    tabInterval = lengthFromText(intervalEdit_->text(), metric(), localeNumberSymbols().decimal);
    intervalSpin_->setValue(tabInterval / intervalStep);
}

void CTabsDlg::SetStop() {
    readPosition();
    positionEdit_->setFocus();
    const TabStop stop{currentKind, position, -1};
    const bool wasStarted = started_;
    started_ = false;  // the field and the alignment keep what was set
    if (const int old = stops.IndexOfPosition(stop.position); old >= 0) {
        stops.RemovePosition(stop.position);
        delete list_->takeItem(old);
    }
    const int at = stops.InsertSorted(stop);
    list_->insertItem(at < 0 ? list_->count() : at, makeItem(stop));
    list_->setCurrentRow(at < 0 ? list_->count() - 1 : at);
    started_ = wasStarted;
}

void CTabsDlg::ClearStop() {
    const int row = list_->currentRow();
    if (row < 0 || row >= stops.count()) return;
    stops.RemovePosition(stops.at(row).position);
    started_ = false;
    delete list_->takeItem(row);
    const int last = list_->count() - 1;
    list_->setCurrentRow(row <= last ? row : last);
    started_ = true;
    showSelected();
}

void CTabsDlg::ClearAll() {
    stops.ClearStops();
    list_->clear();
}

void CTabsDlg::Help() {
    if (help_) help_(this, kHelpTopic);
}

void CTabsDlg::accept() {
    if (intervalTyped_) readInterval();  // typed, then OK without leaving the field
    QDialog::accept();
}

}  // namespace tape
