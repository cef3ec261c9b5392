/*
 * Provides the plumbing that toolbar controls share, and the label control built on it. Tags and
 * object counts live as dynamic properties on the widgets, so plain QWidgets can carry them.
 * Attaching a label counts it in on its toolbar panel, and destroying it counts it out; the panel
 * is scheduled for deletion when its count runs out. Any change to a label's text or font passes
 * through ArrangeControls, which refits the container and passes the width difference on to the
 * panel.
 */
#include "labeldesigner/shell/controls/toolbarcontrol.h"

#include "labeldesigner/main/mainframe.h"

#include <QLabel>
#include <QMessageBox>

namespace labeldesigner {

using platform::com::HRESULT;
using platform::com::S_OK;

namespace {
constexpr const char* kTagProperty = "shellTag";
constexpr const char* kCountProperty = "shellToolbarControls";
}  // namespace

ToolbarControlServices& toolbarControlServices() {
    static ToolbarControlServices s;
    return s;
}

void reportHostError(HRESULT h, const QString& call) {
    if (toolbarControlServices().hostError) {
        // An installed handler replaces the default report entirely; the pending error text is
        // then left for it to fetch.
        toolbarControlServices().hostError(h, call);
        return;
    }
    QString text = platform::com::takeErrorInfo();
    // Fallback when no error text is pending. The unsigned cast prints the bare code, so
    // 0x80004005 appears as 80004005 without a sign.
    if (text.isEmpty())
        text = QStringLiteral("%1 failed: OLE error %2").arg(call, QString::number(static_cast<std::uint32_t>(h), 16).toUpper());
    showErrorReport(text);
}

void showErrorReport(const QString& text) {
    // Without a message hook the report is dropped silently.
    if (mainFrmDialogs().message) mainFrmDialogs().message(QMessageBox::Critical, text, QMessageBox::Ok);
}

// A null widget or one never tagged reads as 0, which isPluginItem() treats as not a plug-in's.
int controlTag(const QWidget* w) { return w ? w->property(kTagProperty).toInt() : 0; }
void setControlTag(QWidget* w, int tag) {
    if (w) w->setProperty(kTagProperty, tag);
}

bool ToolbarControl::isPluginItem() const { return controlTag(innerControl()) < 0; }

void ToolbarControl::countIn(QWidget* panel) {
    if (panel) panel->setProperty(kCountProperty, panel->property(kCountProperty).toInt() + 1);
}

void ToolbarControl::countOut(QWidget* panel) {
    if (!panel) return;
    const int n = panel->property(kCountProperty).toInt() - 1;
    panel->setProperty(kCountProperty, n);
    // With two objects the count goes 2, 1, 0 and the panel goes with the second. deleteLater
    // postpones this to the event loop, so the caller can finish while the panel still exists.
    if (n <= 0) panel->deleteLater();
}

int toolbarControlMargin(const QWidget* container) {
    (void)container;
    return 4;
}

void applyCaptionFontStyle(QFont& font, std::int32_t bits) {
    // All four attributes are written each time, so a style replaces the previous one: bits 3 give
    // bold and italic and switch underline and strike-out off, and 0 clears everything.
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
        // isHidden() rather than !isVisible(), so containers still get their place while the
        // toolbar itself is not on screen yet.
        if (!w || w->isHidden() || !w->property("alignLeft").toBool()) continue;
        // Containers of width 30 and 50 land at x 0 and 30, in the order of the panel's child
        // list.
        w->setGeometry(x, 0, w->width(), panel->height());
        x += w->width();
    }
}

void resizeToolbarPanel(QWidget* panel, int width, int height) {
    if (!panel) return;
    // Negative sizes are raised to 0. The alignment must follow, because the children take their
    // height from the panel.
    panel->setFixedSize(std::max(0, width), std::max(0, height));
    alignToolbarPanel(panel);
}

// ---- the label object

LabelControl::LabelControl() = default;

LabelControl::~LabelControl() {
    if (toolbarControlServices().forgetIdentifier) toolbarControlServices().forgetIdentifier(id_);
    // The container is a guarded pointer: if the toolbar panel was destroyed first, it took the
    // container along and nothing is left to free or count.
    if (!container_) return;
    // Panel and tag are both read before the delete, which destroys the widgets they come from.
    QWidget* panel = container_->parentWidget();
    const bool ours = controlTag(label_) < 0;
    if (ours) delete container_;  // and the label inside it
    countOut(panel);
}

QWidget* LabelControl::Attach(QWidget* toolbarPanel) {
    container_ = new QWidget;
    container_->setProperty("alignLeft", true);
    container_->resize(1, kContainerStartHeight);
    label_ = new QLabel(container_);
    // Marks the label as a plug-in's item, which also makes the destructor delete the container.
    setControlTag(label_, -1);
    label_->resize(0, label_->sizeHint().height());
    if (toolbarPanel) {
        container_->setParent(toolbarPanel);
        container_->resize(1, toolbarPanel->height());
        countIn(toolbarPanel);
        // Must follow setParent, which hides the widget, and precede ArrangeControls, since
        // alignToolbarPanel skips hidden children.
        container_->show();
    }
    ArrangeControls();
    return label_;
}

void LabelControl::ArrangeControls() {
    if (!container_) return;
    const int m = toolbarControlMargin(container_);
    // The old width has to be taken before the resize, as the panel changes by the difference. A
    // label 30 wide gives 4 + 30 + 2 = 36, so a container starting at 1 widens the panel by 35;
    // clearing the text takes the 35 back.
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
    // A new style can change the text's width, so the container and panel are fitted again.
    ArrangeControls();
}

HRESULT TMarloxTBLabel::SetCaptionFontStyle(std::int32_t Value) {
    setFontStyle(Value);
    return S_OK;
}

}  // namespace labeldesigner
