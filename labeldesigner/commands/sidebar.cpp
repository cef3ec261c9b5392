#include "labeldesigner/commands/sidebar.h"

#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/shell/shellpanels.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace labeldesigner {

namespace {

struct SidebarKey {
    const char* action;
    const char* caption;
    QStyle::StandardPixmap icon;
};
const SidebarKey kKeys[] = {
    {"AddrBookOpenAction", "Address Book", QStyle::SP_FileDialogDetailedView},
    {"DesignModeAction", "Designer", QStyle::SP_FileDialogContentsView},
    {"HelpContentAction", "Help", QStyle::SP_DialogHelpButton},
    {"HelpUserGuideAction", "User Guide", QStyle::SP_FileIcon},
    {"HelpMarloxWebsiteAction", "Marlox Web Site", QStyle::SP_DriveNetIcon},
    {"HelpBuyLabelsAction", "Buy Labels", QStyle::SP_DialogApplyButton},
};

QAction* actionOf(TMainFrm& frm, const char* name) {
    if (QAction* a = frm.findChild<QAction*>(QString::fromLatin1(name))) return a;
    return qstrcmp(name, "DesignModeAction") == 0 ? frm.DesignerModeMenu : nullptr;
}

QList<QToolButton*> keys(TMainFrm& frm) {
    QList<QToolButton*> out;
    for (QToolButton* b : frm.SidebarPanel->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) out << b;
    return out;
}

int step(TMainFrm& frm) {
    const QList<QToolButton*> k = keys(frm);
    return k.isEmpty() ? 40 : k.first()->height() + 4;
}

// Keeps the sidebar and the view icons apart from the resizing of the scroll box.
class SidebarWatch : public QObject {
public:
    explicit SidebarWatch(TMainFrm& frm) : QObject(&frm), frm_(frm) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show) UpdateSidebarArrows(frm_);
        return false;
    }

private:
    TMainFrm& frm_;
};

// The application's hint pause is the rest of the mouse before a hint shows. It ends at 0 once
// the mouse has been over one of the toolbars, so from then on every hint shows at once.
class NoHintPauseStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* ret) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

class ToolbarHintWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Enter && e->type() != QEvent::MouseMove) return false;
        const auto* w = static_cast<const QWidget*>(o);
        // the style takes over the application's style and keeps the look
        if (w->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, w) > 0)
            QApplication::setStyle(new NoHintPauseStyle(QApplication::style()));
        return false;
    }
};

void buildKeys(TMainFrm& frm) {
    for (QToolButton* b : keys(frm)) delete b;
    auto* layout = static_cast<QVBoxLayout*>(frm.SidebarPanel->layout());
    const bool captions = frm.settings.showSidebarCaptions;
    int at = 0;
    for (const SidebarKey& k : kKeys) {
        QAction* a = actionOf(frm, k.action);
        if (!a) continue;
        auto* b = new QToolButton(frm.SidebarPanel);
        b->setObjectName(QStringLiteral("Sidebar_") + QString::fromLatin1(k.action));
        b->setText(QString::fromLatin1(k.caption));
        b->setToolTip(QString::fromLatin1(k.caption));
        b->setIcon(frm.style()->standardIcon(k.icon));
        b->setIconSize(QSize(32, 32));
        b->setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        b->setCheckable(a->isCheckable());
        b->setChecked(a->isChecked());
        b->setEnabled(a->isEnabled());
        QObject::connect(b, &QToolButton::clicked, a, [a, b] {
            a->trigger();
            b->setChecked(a->isChecked());  // the key shows the command's state
        });
        QObject::connect(a, &QAction::changed, b, [a, b] {
            b->setCheckable(a->isCheckable());
            b->setChecked(a->isChecked());
            b->setEnabled(a->isEnabled());
        });
        layout->insertWidget(at++, b, 0, Qt::AlignHCenter);  // centred under wider view icons
    }
}

// The shell host's view icons above the keys (the strip has no meta-object of its own, so it is
// told apart by its type, not by findChild).
TShellExtIconPanel* viewIcons(TMainFrm& frm) {
    for (QWidget* w : frm.SidebarTopPanelHolder->findChildren<QWidget*>())
        if (auto* icons = dynamic_cast<TShellExtIconPanel*>(w)) return icons;
    return nullptr;
}

// The view icons follow the caption setting too.
void captionViewIcons(TMainFrm& frm) {
    TShellExtIconPanel* icons = viewIcons(frm);
    if (icons && icons->showCaptions() != frm.settings.showSidebarCaptions)
        icons->SetShowCaptions(frm.settings.showSidebarCaptions);
}

}  // namespace

int sidebarMinimumWidth(TMainFrm& frm) {
    int widest = 0;
    for (QToolButton* b : keys(frm)) widest = std::max(widest, b->sizeHint().width());
    // the view icons' widest caption, inside the holder's and each icon's frame margins
    const TShellExtIconPanel* icons = viewIcons(frm);
    const int iconsWidth = icons && !frm.SidebarTopPanelHolder->isHidden() ? icons->widest() + 10 : 0;
    return std::max({widest, frm.SidebarTopPanelHolder->isHidden() ? 0 : frm.SidebarTopPanelHolder->sizeHint().width(),
                     iconsWidth}) +
           6;
}

void LayoutSidebar(TMainFrm& frm) {
    const QList<QToolButton*> k = keys(frm);
    int widest = 0, highest = 0;
    for (QToolButton* b : k) {
        widest = std::max(widest, b->sizeHint().width());
        highest = std::max(highest, b->sizeHint().height());
    }
    for (QToolButton* b : k) b->setFixedSize(std::max(widest, 78), std::max(highest, 40));
    const int width = sidebarMinimumWidth(frm);
    frm.LeftAreaPanel->setMinimumWidth(std::max(width, 84));
    UpdateSidebarArrows(frm);
}

void SetSidebarCaptions(TMainFrm& frm, bool on) {
    frm.settings.showSidebarCaptions = on;
    captionViewIcons(frm);
    buildKeys(frm);
    LayoutSidebar(frm);
}

void PlaceSidebarArrows(TMainFrm& frm) {
    const QSize box = frm.SidebarScrollBox->size();
    frm.UpBtn->move(box.width() - frm.UpBtn->width(), 1);
    frm.DnBtn->move(box.width() - frm.DnBtn->width(), box.height() - frm.DnBtn->height());
    frm.UpBtn->raise();
    frm.DnBtn->raise();
}

void UpdateSidebarArrows(TMainFrm& frm) {
    PlaceSidebarArrows(frm);
    QScrollBar* bar = frm.SidebarScrollBox->verticalScrollBar();
    const bool up = bar->value() > bar->minimum();
    const bool down = bar->value() < bar->maximum();
    // an arrow that goes stops its repeat
    if (!up) frm.UpBtn->setDown(false);
    if (!down) frm.DnBtn->setDown(false);
    frm.UpBtn->setVisible(up);
    frm.DnBtn->setVisible(down);
}

void ScrollSidebarUp(TMainFrm& frm) {
    QScrollBar* bar = frm.SidebarScrollBox->verticalScrollBar();
    bar->setValue(bar->value() - step(frm));
    UpdateSidebarArrows(frm);
}

void ScrollSidebarDown(TMainFrm& frm) {
    QScrollBar* bar = frm.SidebarScrollBox->verticalScrollBar();
    bar->setValue(bar->value() + step(frm));
    UpdateSidebarArrows(frm);
}

void installSidebar(TMainFrm& frm) {
    captionViewIcons(frm);
    buildKeys(frm);
    for (QToolButton* arrow : {frm.UpBtn, frm.DnBtn}) {
        arrow->setAutoRepeat(true);
        arrow->setAutoRepeatDelay(QApplication::doubleClickInterval());
        arrow->setAutoRepeatInterval(100);
    }
    // an arrow scrolls as it goes down, and again at each repeat while it is held (a repeat
    // presses it anew); letting it go scrolls no further
    QObject::connect(frm.UpBtn, &QToolButton::pressed, &frm, [&frm] { ScrollSidebarUp(frm); });
    QObject::connect(frm.DnBtn, &QToolButton::pressed, &frm, [&frm] { ScrollSidebarDown(frm); });
    auto* hints = new ToolbarHintWatch(&frm);
    for (QWidget* bar : std::initializer_list<QWidget*>{frm.MainTB, frm.DesignerTB, frm.FontTB, frm.SidebarPanel})
        if (bar) bar->installEventFilter(hints);
    auto* watch = new SidebarWatch(frm);
    frm.SidebarScrollBox->viewport()->installEventFilter(watch);
    frm.SidebarScrollBox->installEventFilter(watch);
    frm.SidebarPanel->installEventFilter(watch);
    QScrollBar* bar = frm.SidebarScrollBox->verticalScrollBar();
    QObject::connect(bar, &QScrollBar::rangeChanged, &frm, [&frm] { UpdateSidebarArrows(frm); });
    QObject::connect(bar, &QScrollBar::valueChanged, &frm, [&frm] { UpdateSidebarArrows(frm); });
    // the view icons only with two views or more
    const TShellExtIconPanel* icons = viewIcons(frm);
    const int views = icons ? icons->count() : 0;
    frm.SidebarTopPanelHolder->setVisible(views >= 2);
    LayoutSidebar(frm);
}

}  // namespace labeldesigner
