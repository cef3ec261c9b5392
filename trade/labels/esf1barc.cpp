#include "trade/labels/esf1barc.h"

#include "core/forms/formregistry.h"
#include "core/forms/twips.h"
#include "trade/labels/esf0barc.h"
#include "trade/labels/labelmessages.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QKeyEvent>
#include <QScrollBar>

#include <cmath>

namespace {

const QString kName = QStringLiteral("ESF1BARC");
// The scroll bars' thickness: wide enough for a finger.
constexpr int kBar = 40;
constexpr int kPageGap = 12;

const bool registered = [] {
    registerFormFactory(kName, [] { return &form<ESF1BARC>(); });
    return true;
}();

}  // namespace

ESF1BARC::ESF1BARC() {
    setObjectName(kName);
    setWindowFlags(Qt::Dialog);
    vista = named(new QScrollArea(this), QStringLiteral("vista"));
    vista->setFrameShape(QFrame::NoFrame);
    vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vista->setWidgetResizable(false);
    pic = named(new QLabel, QStringLiteral("pic"));
    vista->setWidget(pic);
    pic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pic->installEventFilter(this);
    barra_o = named(new QScrollBar(Qt::Horizontal, this), QStringLiteral("barra_o"));
    barra_v = named(new QScrollBar(Qt::Vertical, this), QStringLiteral("barra_v"));
    // the close key in the corner between the bars; Escape closes as well
    chiudi = named(new QPushButton(QStringLiteral("X"), this), QStringLiteral("chiudi"));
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
    QSize size;
    for (const QImage& p : pages) size = QSize(std::max(size.width(), p.width()), size.height() + p.height() + kPageGap);
    QImage all(size.isEmpty() ? QSize(794, 1123) : size - QSize(0, kPageGap), QImage::Format_RGB32);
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

    // Bars along the top and down the left; the close key in the corner square between them.
    const int w = width(), h = height();
    chiudi->setGeometry(0, 0, kBar, kBar);
    vista->setGeometry(kBar, kBar, w - kBar, h - kBar);
    barra_v->setGeometry(0, kBar, kBar, h - kBar);
    barra_o->setGeometry(kBar, 0, w - kBar, kBar);
    // Each bar travels as far as the picture reaches past the view.
    const auto arrange = [](QScrollBar* bar, int picture, int view) {
        const int travel = std::max(0, picture - view);
        bar->setRange(0, travel);
        // a hundredth and a tenth of the picture, halves to the even step
        bar->setSingleStep(std::max(1, static_cast<int>(std::nearbyint(picture / 100.0))));
        bar->setPageStep(std::max(1, static_cast<int>(std::nearbyint(picture / 10.0))));
        bar->setValue(0);
        bar->setVisible(travel > 0);
    };
    arrange(barra_v, pic->height(), h - kBar);
    arrange(barra_o, pic->width(), w - kBar);
}

void ESF1BARC::adegua_o() { vista->horizontalScrollBar()->setValue(barra_o->value()); }

void ESF1BARC::adegua_v() { vista->verticalScrollBar()->setValue(barra_v->value()); }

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
