#include "labeldesigner/shell/controls/toolbarcontrol.h"

#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/shell/shellhost.h"
#include "labeldesigner/shell/shellids.h"
#include "labeldesigner/shell/shellpanels.h"

#include <QLabel>
#include <QMessageBox>

namespace labeldesigner {

using platform::com::HRESULT;
using platform::com::S_OK;

ToolbarControlServices& toolbarControlServices() {
    static ToolbarControlServices s;
    return s;
}

void reportHostError(HRESULT h, const QString& call) {
    if (toolbarControlServices().hostError) {
        toolbarControlServices().hostError(h, call);
        return;
    }
    ShellHost::check(h, call);
}

void focusActivePlugin() {
    if (!toolbarControlServices().focusActivePlugin) return;
    const HRESULT h = toolbarControlServices().focusActivePlugin();
    if (platform::com::failed(h)) reportHostError(h, QStringLiteral("SetFocus"));
}

namespace {
constexpr const char* kObjectCount = "toolbarObjects";  // on a TMarloxShellToolbarPanel
}  // namespace

int ToolbarControl::objectsIn(const QWidget* panel) {
    return dynamic_cast<const TMarloxShellToolbarPanel*>(panel) ? panel->property(kObjectCount).toInt() : 0;
}

void showErrorReport(const QString& text) {
    if (mainFrmDialogs().message) mainFrmDialogs().message(QMessageBox::Critical, text, QMessageBox::Ok);
}

bool ToolbarControl::isPluginItem() const { return shellTag(innerControl()) < 0; }

QWidget* ToolbarControl::newContainer() {
    auto* c = new TTBPanel;
    c->setProperty("alignLeft", true);
    c->resize(1, kContainerStartHeight);
    return c;
}

void ToolbarControl::placeInPanel(QWidget* container, QWidget* panel) {
    if (!panel) return;
    container->setParent(panel);
    container->resize(container->width(), panel->height());
    if (dynamic_cast<TMarloxShellToolbarPanel*>(panel)) panel->setProperty(kObjectCount, objectsIn(panel) + 1);
    resizeToolbarPanel(panel, panel->width() + container->width(), panel->height());
    container->show();
}

void ToolbarControl::leavePanel(QWidget* panel) {
    if (toolbarControlServices().forgetIdentifier) toolbarControlServices().forgetIdentifier(id_);
    else removeShellObject(id_);
    if (!dynamic_cast<TMarloxShellToolbarPanel*>(panel)) return;
    const int n = objectsIn(panel) - 1;
    panel->setProperty(kObjectCount, n);
    if (n <= 0) panel->deleteLater();
}

int toolbarControlMargin(const QWidget* container) {
    const QWidget* panel = container ? container->parentWidget() : nullptr;
    return isAppThemed() && ToolbarControl::objectsIn(panel) == 1 ? 8 : 4;
}

void applyCaptionFontStyle(QFont& font, std::int32_t bits) {
    font.setBold(bits & shellapi::ctFSBold);
    font.setItalic(bits & shellapi::ctFSItalic);
    font.setUnderline(bits & shellapi::ctFSUnderline);
    font.setStrikeOut(bits & shellapi::ctFSStrikeout);
}

void alignToolbarPanel(QWidget* panel) {
    if (!panel) return;
    int x = 0;
    for (QObject* o : panel->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isHidden() || !w->property("alignLeft").toBool()) continue;
        w->setGeometry(x, 0, w->width(), panel->height());
        x += w->width();
    }
}

void resizeToolbarPanel(QWidget* panel, int width, int height) {
    if (!panel) return;
    panel->setFixedSize(std::max(0, width), std::max(0, height));
    alignToolbarPanel(panel);
}

// ---- the label object

LabelControl::LabelControl() = default;

LabelControl::~LabelControl() {
    QWidget* panel = container_ ? container_->parentWidget() : nullptr;
    if (container_ && shellTag(label_) < 0) delete container_;  // and the label inside it
    leavePanel(panel);
}

QWidget* LabelControl::Attach(QWidget* toolbarPanel) {
    container_ = newContainer();
    label_ = new QLabel(container_);
    setShellTag(label_, kPluginTag);
    label_->resize(0, label_->sizeHint().height());
    placeInPanel(container_, toolbarPanel);
    ArrangeControls();
    return label_;
}

void LabelControl::ArrangeControls() {
    if (!container_) return;
    const int m = toolbarControlMargin(container_);
    const int w0 = container_->width();
    int w = 1, h = 1;
    label_->adjustSize();
    if (!label_->text().isEmpty()) {
        label_->move(m, (container_->height() - label_->height()) / 2);
        h = label_->height() + 4;
        w = label_->x() + label_->width() + 2;
    }
    container_->resize(w, container_->height());
    if (QWidget* t = container_->parentWidget())
        resizeToolbarPanel(t, t->width() + w - w0, std::max(t->height(), h));
}

QWidget* LabelControl::innerControl() const { return label_; }
QString LabelControl::captionText() const { return label_ ? label_->text() : QString(); }
void LabelControl::setCaptionText(const QString& text) {
    if (!label_) return;
    label_->setText(text);
    ArrangeControls();
}

void LabelControl::setFontStyle(std::int32_t bits) {
    if (!label_) return;
    QFont f = label_->font();
    applyCaptionFontStyle(f, bits);
    label_->setFont(f);
    ArrangeControls();
}

HRESULT TMarloxTBLabel::SetCaptionFontStyle(std::int32_t Value) {
    setFontStyle(Value);
    return S_OK;
}

}  // namespace labeldesigner
