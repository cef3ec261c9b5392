#include "core/forms/comboentries.h"

#include "core/forms/touchkey.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLayout>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <array>
#include <vector>

namespace {

// The entries measured as the list draws them: the widest by the sum of their characters' widths.
constexpr int kMeasured = 16;

// The entries likely widest in the font: each entry's width estimated as the sum of its
// characters' widths (each character measured once), the kMeasured widest kept. Shaping every
// entry instead took most of a window's opening with 50,000 customer names.
QStringList widestEntries(const QStringList& entries, const QFontMetrics& metrics) {
    std::array<int, 256> latin{};
    latin.fill(-1);
    QHash<char16_t, int> other;
    const auto charWidth = [&](QChar c) {
        const char16_t u = c.unicode();
        if (u < latin.size()) {
            if (latin[u] < 0) latin[u] = metrics.horizontalAdvance(c);
            return latin[u];
        }
        auto it = other.find(u);
        if (it == other.end()) it = other.insert(u, metrics.horizontalAdvance(c));
        return *it;
    };
    std::vector<std::pair<int, int>> estimated;  // (width, entry)
    estimated.reserve(size_t(entries.size()));
    for (int i = 0; i < entries.size(); ++i) {
        int w = 0;
        for (const QChar c : entries[i]) w += charWidth(c);
        estimated.emplace_back(w, i);
    }
    const auto wider = [](const auto& a, const auto& b) { return a.first > b.first; };
    if (estimated.size() > size_t(kMeasured)) {
        std::nth_element(estimated.begin(), estimated.begin() + kMeasured, estimated.end(), wider);
        estimated.resize(kMeasured);
    }
    QStringList out;
    for (const auto& e : estimated) out << entries[e.second];
    return out;
}

// Keeps a combo's drop-down list as wide as its widest entry, within the screen: the entry is
// found once, when the entries are set, and measured again only when the list's font or style
// changes, never per row as the list drops down.
class DropDownWidth : public QObject {
public:
    explicit DropDownWidth(QComboBox* combo) : QObject(combo), combo_(combo) {
        setObjectName(QStringLiteral("DropDownWidth"));
        combo->installEventFilter(this);
        combo->view()->installEventFilter(this);
    }

    void setEntries(const QStringList& entries) {
        candidates_ = widestEntries(entries, combo_->view()->fontMetrics());
        fit();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        const auto type = event->type();
        if (type == QEvent::FontChange || type == QEvent::StyleChange) fit();
        return false;
    }

private:
    void fit() {
        QAbstractItemView* view = combo_->view();
        const QFontMetrics metrics = view->fontMetrics();
        int widest = 0;
        for (const QString& entry : std::as_const(candidates_)) widest = std::max(widest, metrics.horizontalAdvance(entry));
        // The row's margins, the list's frame and its scroll bar beside the text.
        const int margins = 2 * metrics.averageCharWidth() + 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
        // The screen's width holds the list with the frame of the window it drops down in.
        int chrome = 0;
        if (QWidget* popup = view->parentWidget()) {
            chrome = popup->width() - popup->contentsRect().width();
            if (popup->layout()) chrome += popup->layout()->contentsMargins().left() + popup->layout()->contentsMargins().right();
        }
        QScreen* screen = combo_->screen() ? combo_->screen() : QGuiApplication::primaryScreen();
        const int room = screen ? screen->availableGeometry().width() - chrome : widest + margins;
        const int width = widest > 0 ? std::min(widest + margins, room) : 0;
        if (view->minimumWidth() != width) view->setMinimumWidth(width);
    }

    QComboBox* combo_;
    QStringList candidates_;
};

}  // namespace

void setComboEntries(QComboBox* combo, const QStringList& entries) {
    combo->setModel(new QStringListModel(entries, combo));  // the combo deletes the model it owned before
    // Every entry is one line of the combo's font: the list measures one, not each of them again at
    // every change of font or style (a window fitted to the screen re-measured 50,000 names).
    if (auto* list = qobject_cast<QListView*>(combo->view())) list->setUniformItemSizes(true);
    auto* width = combo->findChild<DropDownWidth*>(QStringLiteral("DropDownWidth"), Qt::FindDirectChildrenOnly);
    if (!width) width = new DropDownWidth(combo);
    width->setEntries(entries);
}

QRect comboTextRoom(const QComboBox* combo) {
    QStyleOptionComboBox o;
    o.initFrom(combo);
    o.editable = combo->isEditable();
    o.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, combo);
    // A line edit keeps two pixels a side; the drawn text of a pick-only combo one.
    const int margin = combo->isEditable() ? 2 : 1;
    return field.adjusted(margin, 0, -margin, 0);
}

int comboTextWidth(const QFontMetrics& metrics, const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) --end;
    return metrics.horizontalAdvance(text.left(end));
}

namespace {

bool textsFit(const QComboBox* combo, const QFont& font) {
    const QRect room = comboTextRoom(combo);
    const QFontMetrics m(font);
    if (m.height() > room.height() + 1) return false;
    if (comboTextWidth(m, combo->currentText()) > room.width()) return false;
    for (int i = 0; i < combo->count(); ++i)
        if (comboTextWidth(m, combo->itemText(i)) > room.width()) return false;
    return true;
}

}  // namespace

bool comboTextFits(const QComboBox* combo) { return textsFit(combo, combo->font()); }

void fitComboText(QComboBox* combo) {
    // The smallest font a cut caption is drawn in.
    constexpr qreal kFloor = kTouchKeyMinimumPoints - 1;
    QFont f = combo->font();
    if (f.pointSizeF() <= 0) return;  // a font sized in pixels is the window's own choice
    while (!textsFit(combo, f) && f.pointSizeF() > kFloor) f.setPointSizeF(std::max(kFloor, f.pointSizeF() - 0.5));
    if (f != combo->font()) combo->setFont(f);
}
