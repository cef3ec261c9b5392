#include "labeldesigner/common/aboutbox.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace labeldesigner {

namespace {

// The credits' picture: its lines drawn from `offset` pixels above its bottom edge, so that they
// come in at the bottom and leave at the top as the offset grows.
class ScrollingText : public QLabel {
public:
    using QLabel::QLabel;
    int offset = 0;
    // One step; after the last line has left the top the lines come in again at the bottom.
    void step() {
        const int lines = int(text().split(u'\n').size());
        offset = (offset + 1) % std::max(1, fontMetrics().height() * lines + height());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.setFont(font());
        const int lineHeight = fontMetrics().height();
        int y = height() - offset;
        for (const QString& line : text().split(u'\n')) {
            if (y + lineHeight > 0 && y < height()) p.drawText(QRect(0, y, width(), lineHeight), Qt::AlignHCenter | Qt::AlignTop, line);
            y += lineHeight;
        }
    }
};

}  // namespace

TVersionInfo::TVersionInfo() {
    FileVersion = ProductVersion = QCoreApplication::applicationVersion();
    CompanyName = QCoreApplication::organizationName();
    ProductName = FileDescription = InternalName = QCoreApplication::applicationName();
    OriginalFileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QStringList TAboutBox::creditLines() {
    // four texts, each "|"-separated into at most 21 lines; an empty item ends a text
    const QStringList texts = {
        QStringLiteral("Marlox Label|Label design and printing"),
        QStringLiteral("!Additional Coding by!|The Marlox label team"),
        QStringLiteral("Address books|Barcodes|Label engine"),
        QStringLiteral("Thanks to everyone who printed a label"),
    };
    QStringList lines;
    for (const QString& text : texts) {
        const QStringList items = text.split('|');
        for (int i = 0; i < items.size() && i < 21 && !items[i].isEmpty(); ++i) lines << items[i];
    }
    return lines;
}

TAboutBox::TAboutBox(QWidget* mainWindow, bool euroMode, const QString& fileVersion)
    : QDialog(mainWindow, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowTitle(QStringLiteral("About"));
    const QSize size(420, 300);
    QPixmap picture(size);
    picture.fill(QColor(0x1F, 0x4E, 0x79));
    QPainter p(&picture);
    p.setPen(Qt::white);
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(32);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 40, size.width(), 60), Qt::AlignCenter, QStringLiteral("Marlox Label"));
    versionText_ = euroMode ? QStringLiteral("v.%1 Euro").arg(fileVersion) : QStringLiteral("Version %1").arg(fileVersion);
    QFont small(QStringLiteral("Arial"), 8);
    small.setBold(true);
    p.setFont(small);
    p.setPen(Qt::black);
    p.fillRect(QRect(0, 200, size.width(), 40), QColor(0xE0, 0xE0, 0xE0));
    // the place is the text cell's top left corner, not its baseline
    const QPoint at = euroMode ? QPoint(148, 218) : QPoint(143, 218);
    p.drawText(at + QPoint(0, p.fontMetrics().ascent()), versionText_);
    p.end();

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(picture);
    Image1->setGeometry(QRect(QPoint(0, 0), size));
    Image1->installEventFilter(this);
    auto* credits = new ScrollingText(this);
    Image2 = credits;
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(20, 120, size.width() - 40, 80);
    Image2->hide();
    Image2->installEventFilter(this);
    setFixedSize(size);
    if (mainWindow) {
        const QRect m = mainWindow->geometry();
        move(m.left() + std::abs(m.width() - size.width()) / 2, m.top() + std::abs(m.height() - size.height()) / 2);
    }
    scroller = new QTimer(this);
    scroller->setInterval(3);
    connect(scroller, &QTimer::timeout, credits, &ScrollingText::step);
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // Shift alone is held for the credits' click (and Ctrl or Alt alone start no key)
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return;
    default:
        close();
    }
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) return QDialog::eventFilter(watched, event);
    const auto* e = static_cast<QMouseEvent*>(event);
    if (!(e->modifiers() & Qt::ShiftModifier)) {
        close();
        return true;
    }
    // the credits: Arial 10 made smaller until the widest line fits
    Image2->setText(creditLines().join('\n'));
    QFont f(QStringLiteral("Arial"), 10);
    while (f.pointSize() > 4 && QFontMetrics(f).horizontalAdvance(QStringLiteral("!Additional Coding by!")) > Image2->width())
        f.setPointSize(f.pointSize() - 1);
    Image2->setFont(f);
    static_cast<ScrollingText*>(Image2)->offset = 0;  // from the bottom edge
    Image2->show();
    scroller->start();
    return true;
}

void TAboutBox::hideEvent(QHideEvent* event) {
    scroller->stop();
    QDialog::hideEvent(event);
}

}  // namespace labeldesigner
