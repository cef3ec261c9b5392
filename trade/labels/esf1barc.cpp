#include "trade/labels/esf1barc.h"

#include "core/forms/formregistry.h"
#include "core/forms/twips.h"
#include "trade/labels/esf0barc.h"
#include "trade/labels/labelmessages.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>

#include <cmath>

namespace {

const QString kName = QStringLiteral("ESF1BARC");
// The scroll bars are 255 twips thick; the close key in the corner is a finger's size.
const int kBar = twipsToPixels(255);
constexpr int kCloseKey = 40;
constexpr int kPageGap = 12;

const bool registered = [] {
    registerFormFactory(kName, [] { return &form<ESF1BARC>(); });
    return true;
}();

}  // namespace

ESF1BARC::ESF1BARC() {
    setObjectName(kName);
    setWindowFlags(Qt::Dialog);
    // the picture is moved inside the view, which shows what of it lies there; the view's own
    // bars stay off, barra_o and barra_v move the picture
    vista = named(new QAbstractScrollArea(this), QStringLiteral("vista"));
    vista->setFrameShape(QFrame::NoFrame);
    vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pic = named(new QLabel(vista->viewport()), QStringLiteral("pic"));
    pic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pic->installEventFilter(this);
    barra_o = named(new QScrollBar(Qt::Horizontal, this), QStringLiteral("barra_o"));
    barra_v = named(new QScrollBar(Qt::Vertical, this), QStringLiteral("barra_v"));
    for (QScrollBar* bar : {barra_o, barra_v}) bar->setProperty("givenSize", true);  // 255 twips, kept exactly
    chiudi = named(new QPushButton(QStringLiteral("X"), vista->viewport()), QStringLiteral("chiudi"));
    connect(chiudi, &QPushButton::clicked, this, [this] { Unload(); });
    connect(barra_o, &QScrollBar::valueChanged, this, [this] { adegua_o(); });
    connect(barra_v, &QScrollBar::valueChanged, this, [this] { adegua_v(); });
    connect(barra_o, &QScrollBar::sliderMoved, this, [this] { adegua_o(); });
    connect(barra_v, &QScrollBar::sliderMoved, this, [this] { adegua_v(); });
}

void ESF1BARC::Form_Load() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    setGeometry(area);
    setFixedSize(area.size());
    setCaption(titolo_versione() + QStringLiteral(" (13-09-2016)"));
    pic->setToolTip(QStringLiteral("Per procedere, chiudi cliccando qui o sulla X in alto a destra."));
    setPages({});
}

void ESF1BARC::setPages(const std::vector<QImage>& pages) {
    QSize size(0, 0);
    for (const QImage& p : pages) size = QSize(std::max(size.width(), p.width()), size.height() + p.height() + kPageGap);
    QImage all(pages.empty() ? QSize(794, 1123) : size - QSize(0, kPageGap), QImage::Format_RGB32);
    all.fill(pages.empty() ? Qt::white : Qt::gray);
    QPainter painter(&all);
    int y = 0;
    for (const QImage& p : pages) {
        painter.drawImage(0, y, p);
        y += p.height() + kPageGap;
    }
    painter.end();
    pic->setPixmap(QPixmap::fromImage(all));
    pic->resize(all.size());

    // Bars along the top and down the left; the corner square between them stays empty.
    const int w = width(), h = height();
    vista->setGeometry(kBar, kBar, w - kBar, h - kBar);
    barra_v->setGeometry(0, kBar, kBar, h - kBar);
    barra_o->setGeometry(kBar, 0, w - kBar, kBar);
    chiudi->setGeometry(vista->width() - kCloseKey, 0, kCloseKey, kCloseKey);
    chiudi->raise();
    // Each bar travels the picture's whole size, in twips as every measure of the window; it shows
    // only when the picture is larger than the window's inside.
    const auto arrange = [](QScrollBar* bar, int picture, int inside) {
        bar->setRange(0, picture);
        // a hundredth and a tenth of the picture, halves to the even step
        bar->setSingleStep(std::max(1, static_cast<int>(std::nearbyint(picture / 100.0))));
        bar->setPageStep(std::max(1, static_cast<int>(std::nearbyint(picture / 10.0))));
        bar->setValue(0);
        bar->setVisible(picture > inside);
    };
    arrange(barra_v, pixelsToTwips(pic->height()), pixelsToTwips(h));
    arrange(barra_o, pixelsToTwips(pic->width()), pixelsToTwips(w));
    adegua_o();
    adegua_v();
}

// The picture's left edge is the bar's value (twips) to the left of the view's (the view starts
// right of barra_v); its top likewise.
void ESF1BARC::adegua_o() { pic->move(twipsToPixels(-barra_o->value()), pic->y()); }

void ESF1BARC::adegua_v() { pic->move(pic->x(), twipsToPixels(-barra_v->value())); }

bool ESF1BARC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pic && event->type() == QEvent::MouseButtonRelease) {
        Unload();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void showLabelPreview(const std::vector<QImage>& pages) {
    ESF1BARC& w = form<ESF1BARC>();
    w.setPages(pages);
    w.Show(vbModal);
}

void ESF1BARC::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Unload();
        return;
    }
    Form::keyPressEvent(event);
}
