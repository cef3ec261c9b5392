/*
 * Lets the user pick one of six border styles from a combo box that shows drawn samples in place
 * of text. The drawing function is supplied from outside and held by the combo: the delegate calls
 * it for the rows of the open list, paintEvent for the closed box. The style is set before the
 * first show, loaded into the list then, and follows the selection from there on.
 */
#include "tapeplugin/dialogs/bordersdialog.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QVBoxLayout>

#include "tapeplugin/common/strings.h"
#include "tapeplugin/dialogs/dialogcommon.h"

namespace tape {

namespace {

class LinesDelegate : public QStyledItemDelegate {
public:
    explicit LinesDelegate(CLinesCombo* combo) : QStyledItemDelegate(combo), combo_(combo) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The drawer is fetched at each paint, so one set after the delegate was made is still
        // used.
        if (!combo_->sampleOwner()) return;
        combo_->sampleOwner()(*p, index.data(Qt::UserRole).toInt(), option.rect, option.state & QStyle::State_Selected);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kTouchRow};
    }

private:
    CLinesCombo* combo_;
};

}  // namespace

void DrawBorderSample(QPainter& p, int style, const QRect& r, bool selected) {
    p.save();
    // a selected item in the system's highlight colours, the others black on white
    const QPalette system = QApplication::palette();
    const QColor back = selected ? system.color(QPalette::Highlight) : QColor(Qt::white);
    const QColor text = selected ? system.color(QPalette::HighlightedText) : QColor(Qt::black);
    p.fillRect(r, back);
    if (style == 0) {
        p.setPen(text);
        p.drawText(r.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, LoadResString(113));
    } else {
        // Flat caps end the line at its end points; Qt's default square cap would lengthen the
        // 4-pixel line by 2 pixels at each end.
        QPen pen(text, 1, Qt::SolidLine, Qt::FlatCap);
        if (style == 2) pen.setStyle(Qt::DashLine);
        else if (style == 3) pen.setStyle(Qt::DotLine);
        else if (style == 4) pen.setWidth(2);
        else if (style == 5) pen.setWidth(4);
        p.setPen(pen);
        const int y = r.top() + r.height() / 2;
        p.drawLine(r.left() + 4, y, r.right() - 4, y);
    }
    p.restore();
}

CLinesCombo::CLinesCombo(QWidget* parent) : QComboBox(parent) {
    // setItemDelegate takes no ownership; the delegate is deleted because the combo is its parent.
    setItemDelegate(new LinesDelegate(this));
    setMinimumHeight(kTouchRow);
    setMinimumWidth(220);
}

void CLinesCombo::setSampleOwner(BorderSampleDrawer drawer) {
    drawer_ = std::move(drawer);
    update();
}

void CLinesCombo::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    // Draws the frame and arrow but not the label, whose place the sample takes. Without a drawer
    // or a current row the box stays empty.
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    if (!drawer_ || currentIndex() < 0) return;
    const QRect edit = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    drawer_(p, currentData().toInt(), edit, false);  // the edit part is never highlighted
}

CBordersDlg::CBordersDlg(QWidget* parent) : QDialog(parent), list_(new CLinesCombo(this)) {
    setWindowTitle(QStringLiteral("Border"));
    list_->setObjectName(QStringLiteral("210"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Border style:"), this);
    layout->addWidget(caption);
    layout->addWidget(list_);
    layout->addStretch();
    QDialogButtonBox* keys = makeDialogKeys(this, {});
    layout->addWidget(keys);
    connect(list_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // start() fills the list while started_ is false. The first item added to an empty combo
        // box becomes current and sends this signal with 0, which would overwrite style_ before
        // start() has read it.
        if (started_ && i >= 0) style_ = list_->itemData(i).toInt();
    });
    setMinimumSize(420, 200);
}

void CBordersDlg::setBorderStyle(int style) { style_ = style; }

void CBordersDlg::setSampleOwner(BorderSampleDrawer drawer) { list_->setSampleOwner(std::move(drawer)); }

void CBordersDlg::start() {
    list_->clear();
    for (int s = 0; s <= 5; ++s) list_->addItem(LoadResString(113 + s), s);
    list_->setCurrentIndex(style_ >= 0 && style_ <= 5 ? style_ : 0);
    // The handler is still muted here, so a style such as 7, shown as row 0, has to be set to 0 by
    // hand to match the list.
    if (style_ < 0 || style_ > 5) style_ = 0;
    started_ = true;
}

void CBordersDlg::showEvent(QShowEvent* e) {
    if (!started_) start();
    QDialog::showEvent(e);
}

}  // namespace tape
