#include "layoutcheck.h"

#include "core/forms/controlarray.h"
#include "core/forms/formbackground.h"
#include "core/forms/skinelements.h"
#include "touchscreen.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTextDocument>

namespace {

constexpr int kSlack = 1;  // pixels of rounding a caption may take

QString plainCaption(QString text) {
    text.replace("&&", QString(QChar(0xE000)));
    text.remove('&');
    text.replace(QChar(0xE000), "&");
    return text;
}

// What is left of a control once every frame around it has cut it.
QRect visibleRect(const QWidget* w) {
    QRect r = TouchScreen::screenGeometry(w);
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) r &= TouchScreen::screenGeometry(p);
    return r;
}

bool insideScrolledArea(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// A skin picture that fills the whole frame it lies on is that frame's background; so is the
// window's background element of its skin array.
bool isBackground(const QWidget* w) {
    const QWidget* p = w->parentWidget();
    if (!p || !qobject_cast<const SkinImage*>(w)) return false;
    if (w->objectName() == "ImgSfondo" && controlIndex(w) == kSkinBackground) return true;
    const QRect r = w->geometry() & p->rect();
    return r.width() * r.height() * 10 >= p->width() * p->height() * 9;
}

// The picture, icon and caption of one skinned key lie on each other by design.
QString skinKey(const QWidget* w) {
    const QString n = w->objectName();
    if (n == "ImgSfondo" || n == "ImgPulsante" || n == "LblPulsante")
        return QString("%1:%2").arg(reinterpret_cast<quintptr>(w->parentWidget())).arg(controlIndex(w));
    return {};
}

QString captionFault(const QWidget* w) {
    const QFontMetrics fm(w->font());
    const auto lines = [](const QString& text) { return text.split('\n'); };
    const auto widest = [&](const QStringList& ls) {
        int m = 0;
        for (const QString& l : ls) m = std::max(m, fm.horizontalAdvance(l));
        return m;
    };
    const auto fault = [](const QString& caption, int needW, int needH, int haveW, int haveH) -> QString {
        if (needW <= haveW + kSlack && needH <= haveH + kSlack) return {};
        return QString("caption \"%1\" needs %2x%3 px, has %4x%5").arg(caption).arg(needW).arg(needH).arg(haveW).arg(haveH);
    };
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        const QString text = plainCaption(b->text());
        if (text.trimmed().isEmpty()) return {};
        const QStringList ls = lines(text);
        int needW = widest(ls), needH = fm.height() * static_cast<int>(ls.size());
        if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
            needW += w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) + 4;
        else needW += 4;
        if (!b->icon().isNull()) needW += b->iconSize().width() + 4;
        return fault(text, needW, needH, w->width(), w->height());
    }
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        const QString text = l->text();
        if (text.trimmed().isEmpty() || !l->pixmap().isNull() || Qt::mightBeRichText(text)) return {};
        const QRect cr = l->contentsRect();
        if (l->wordWrap()) {
            // Wider than given when a word does not fit.
            const QRect need = fm.boundingRect(QRect(0, 0, cr.width(), 100000), Qt::TextWordWrap, text);
            return fault(text, need.width(), need.height(), cr.width(), cr.height());
        }
        const QStringList ls = lines(plainCaption(text));
        return fault(text, widest(ls), fm.height() * static_cast<int>(ls.size()), cr.width(), cr.height());
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        const QString text = plainCaption(g->title());
        if (text.trimmed().isEmpty()) return {};
        return fault(text, fm.horizontalAdvance(text) + 16, fm.height(), w->width(), w->height());
    }
    return {};
}

struct Walk {
    const QRect screen;
    QStringList faults;
    QList<const QWidget*> controls;

    void visit(const QWidget* w, const QWidget* window) {
        for (const QObject* o : w->children()) {
            const auto* c = qobject_cast<const QWidget*>(o);
            // A control placed wholly outside the frames that hold it shows nothing to see or touch.
            if (!c || c->isWindow() || !c->isVisibleTo(window) || visibleRect(c).isEmpty()) continue;
            check(c);
            if (isInteractiveControl(c) && !isBackground(c)) controls.append(c);
            else visit(c, window);
        }
    }

    void check(const QWidget* c) {
        const QString name = TouchScreen::describe(c);
        const QRect r = TouchScreen::screenGeometry(c);
        if (r.isEmpty()) return;
        const QWidget* p = c->parentWidget();
        const bool parentOnScreen = screen.contains(TouchScreen::screenGeometry(p));
        if (parentOnScreen && !screen.contains(r))
            faults << QString("%1 lies outside the screen (%2,%3 %4x%5)").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        else if (!insideScrolledArea(c) && !p->rect().contains(c->geometry()) && !isBackground(c) &&
                 (isInteractiveControl(c) || !captionFault(c).isEmpty() || controlCaptionShown(c)))
            faults << QString("%1 is cut off by %2").arg(name, TouchScreen::describe(p));
        if (const QString f = captionFault(c); !f.isEmpty()) faults << name + ": " + f;
    }

    static bool controlCaptionShown(const QWidget* c) {
        if (const auto* l = qobject_cast<const QLabel*>(c)) return !l->text().trimmed().isEmpty();
        return false;
    }

    void overlaps() {
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j) {
                const QWidget* a = controls[i];
                const QWidget* b = controls[j];
                const QString ka = skinKey(a);
                if (!ka.isEmpty() && ka == skinKey(b)) continue;
                const QRect both = visibleRect(a) & visibleRect(b);
                if (both.width() > 0 && both.height() > 0)
                    faults << QString("%1 overlaps %2").arg(TouchScreen::describe(a), TouchScreen::describe(b));
            }
    }
};

}  // namespace

bool isInteractiveControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const SkinImage*>(w) || qobject_cast<const SkinLabel*>(w);
}

QStringList layoutFaults(const QWidget* window, const QRect& screen) {
    Walk walk{screen, {}, {}};
    const QRect r = TouchScreen::screenGeometry(window);
    if (!screen.contains(r))
        walk.faults << QString("%1 (%2,%3 %4x%5) does not fit the screen %6x%7")
                           .arg(TouchScreen::describe(window))
                           .arg(r.x())
                           .arg(r.y())
                           .arg(r.width())
                           .arg(r.height())
                           .arg(screen.width())
                           .arg(screen.height());
    walk.visit(window, window);
    walk.overlaps();
    return walk.faults;
}
