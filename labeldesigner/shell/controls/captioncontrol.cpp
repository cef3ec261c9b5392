/*
 * Builds and lays out a toolbar control made of a caption label and an inner control that a
 * derived class supplies, both inside one container widget. Attach creates the three widgets and
 * must run before the setters have any effect; until then they do nothing to the widgets. Changes
 * of text, font, size or caption position end in ArrangeControls, which places both parts again
 * and passes the change of width on to the toolbar panel.
 */
#include "labeldesigner/shell/controls/captioncontrol.h"

#include <QLabel>

namespace labeldesigner {

using platform::com::E_POINTER;
using platform::com::HRESULT;
using platform::com::S_OK;

CaptionControl::CaptionControl() = default;

CaptionControl::~CaptionControl() {
    // The hook is tested first because it may not be installed.
    if (toolbarControlServices().forgetIdentifier) toolbarControlServices().forgetIdentifier(id_);
    if (!container_) return;
    // The panel is fetched before the container is deleted, since countOut still needs it
    // afterwards. Attach tags the inner control with -1; with a tag of 0 or more the container is
    // not deleted here.
    QWidget* panel = container_->parentWidget();
    if (controlTag(inner_) < 0) delete container_;  // with the caption label and the inner control
    countOut(panel);
}

QWidget* CaptionControl::Attach(QWidget* toolbarPanel) {
    container_ = new QWidget;
    container_->setProperty("alignLeft", true);
    container_->resize(1, kContainerStartHeight);
    caption_ = new QLabel(container_);
    inner_ = createInner(container_);
    caption_->resize(0, caption_->sizeHint().height());
    setControlTag(inner_, -1);
    if (toolbarPanel) {
        // In Qt setParent hides a widget, so show() has to follow it. Without a panel the
        // container stays parentless and is not shown.
        container_->setParent(toolbarPanel);
        container_->resize(1, toolbarPanel->height());
        countIn(toolbarPanel);
        container_->show();
    }
    // The derived class finishes its settings first, so that the layout below measures the inner
    // control at its final size.
    afterAttach();
    ArrangeControls();
    return inner_;
}

void CaptionControl::ArrangeControls() {
    if (!container_) return;
    QLabel* l = caption_;
    QWidget* c = inner_;
    const int m = toolbarControlMargin(container_);
    // The old width is kept so that the panel changes by the difference only: a container going
    // from 1 to 130 widens the panel by 129 and leaves the room of its other controls alone.
    const int w0 = container_->width();
    l->hide();
    c->hide();
    l->adjustSize();
    // An empty caption takes no width, and noCaption also drops the gap between the two parts.
    if (l->text().isEmpty()) l->resize(0, l->height());
    const bool noCaption = l->text().isEmpty();
    int w = 0, h = 0;
    switch (captionPos_) {
    case shellapi::ctTopCaption:
    case shellapi::ctBottomCaption:
        w = std::max(l->width(), c->width());
        h = noCaption ? c->height() : l->height() + c->height() + 2;
        break;
    case shellapi::ctLeftCaption:
    case shellapi::ctRightCaption:
        w = noCaption ? c->width() : l->width() + c->width() + 4;
        h = std::max(l->height(), c->height());
        break;
    default:
        break;
    }
    switch (captionPos_) {
    case shellapi::ctTopCaption:
        l->move(m, 2);
        c->move(m, l->y() + l->height() + 2);
        w += m;
        h += 4;
        break;
    case shellapi::ctBottomCaption:
        c->move(m, 2);
        l->move(m, c->y() + c->height() + 2);
        w += m;
        h += 4;
        break;
    // Example for a left caption with margin 2, a 40 x 13 label and an 80 x 21 inner control: w is
    // 124 and h 21, the label goes to x 2 and the inner control to x 46. The label is then centred
    // at y 4, and w ends as 130.
    case shellapi::ctLeftCaption:
    case shellapi::ctRightCaption: {
        const int top = (h - c->height()) / 2;
        if (captionPos_ == shellapi::ctLeftCaption) {
            l->move(m, 0);
            c->move(l->x() + l->width() + 4, top);
        } else {
            c->move(m, top);
            l->move(c->x() + c->width() + 4, 0);
        }
        l->move(l->x(), top + (c->height() - l->height()) / 2);
        w += m + 4;
        h += top;
        break;
    }
    default:
        break;
    }
    // The container keeps its own height; the needed height goes to the panel, which is asked to
    // grow but never to shrink.
    container_->resize(w, container_->height());
    if (QWidget* t = container_->parentWidget())
        resizeToolbarPanel(t, t->width() + w - w0, std::max(t->height(), h));
    l->setVisible(!noCaption);
    c->show();
}

QString CaptionControl::captionText() const { return caption_ ? caption_->text() : QString(); }
void CaptionControl::setCaptionText(const QString& text) {
    if (!caption_) return;
    caption_->setText(text);
    ArrangeControls();
}
QString CaptionControl::toolTipText() const { return inner_ ? inner_->toolTip() : QString(); }
void CaptionControl::setToolTipText(const QString& text) {
    if (inner_) inner_->setToolTip(text);
}
// isHidden tells the control's own state, so it still counts as shown while the toolbar around it
// is hidden.
bool CaptionControl::shown() const { return container_ && !container_->isHidden(); }
void CaptionControl::setShown(bool on) {
    if (!container_) return;
    container_->setVisible(on);
    alignToolbarPanel(container_->parentWidget());
}
bool CaptionControl::enabledState() const { return inner_ && inner_->isEnabled(); }
void CaptionControl::setEnabledState(bool on) {
    // Only the inner control is switched; the caption label keeps its look.
    if (inner_) inner_->setEnabled(on);
}

HRESULT CaptionControl::getCaptionPos(std::int32_t* v) const {
    if (!v) return E_POINTER;
    *v = captionPos_;
    return S_OK;
}
HRESULT CaptionControl::setCaptionPos(std::int32_t v) {
    captionPos_ = v;
    ArrangeControls();
    return S_OK;
}
HRESULT CaptionControl::setCaptionFontStyle(std::int32_t v) {
    if (!caption_) return S_OK;
    QFont f = caption_->font();
    applyCaptionFontStyle(f, v);
    caption_->setFont(f);
    // Another style can change the width of the caption, so the layout is run again.
    ArrangeControls();
    return S_OK;
}
HRESULT CaptionControl::getInnerWidth(std::int32_t* v) const {
    if (!v) return E_POINTER;
    *v = inner_ ? inner_->width() : 0;
    return S_OK;
}
HRESULT CaptionControl::setInnerWidth(std::int32_t v) {
    if (!inner_) return S_OK;
    // A negative size is taken as 0, and the other dimension is kept.
    inner_->resize(std::max(0, v), inner_->height());
    ArrangeControls();
    return S_OK;
}
HRESULT CaptionControl::getInnerHeight(std::int32_t* v) const {
    if (!v) return E_POINTER;
    *v = inner_ ? inner_->height() : 0;
    return S_OK;
}
HRESULT CaptionControl::setInnerHeight(std::int32_t v) {
    if (!inner_) return S_OK;
    inner_->resize(inner_->width(), std::max(0, v));
    ArrangeControls();
    return S_OK;
}

}  // namespace labeldesigner
