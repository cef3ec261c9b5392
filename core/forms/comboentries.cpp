#include "core/forms/comboentries.h"

#include "core/forms/touchkey.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLayout>
#include <QListView>
#include <QPointer>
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

// Makes a combo's drop-down list, as it drops down, as wide as its widest entry, within the screen.
// The entries likely widest are picked again only after the entries or the list's font changed,
// by their characters' widths, and only those are measured as the list drops down, never every row.
class DropDownWidth : public QObject {
public:
    // The window the list drops down in is made by the combo the first time it is needed (making
    // it for every combo of a window as the window opens took a quarter of a millisecond each): it
    // is watched from when it is first readied for the screen, before it is shown.
    explicit DropDownWidth(QComboBox* combo) : QObject(combo), combo_(combo) {
        setObjectName(QStringLiteral("DropDownWidth"));
        combo->installEventFilter(this);
        for (QObject* child : combo->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && w->isWindow()) watchPopup();
    }

    // The entries just set, all of them: the widest are picked from them now.
    void setEntries(const QStringList& entries) {
        watchModel();
        watchPopup();
        pickedIn_ = combo_->view()->font();
        candidates_ = widestEntries(entries, QFontMetrics(pickedIn_));
        stale_ = false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == popup_ && event->type() == QEvent::Show) {
            widen();
        } else if (watched == combo_ && event->type() == QEvent::ChildPolished) {
            auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
            if (child && child->isWindow()) watchPopup();
        }
        return false;
    }

private:
    // The window the list drops down in stays the combo's own when QComboBox::setView gives it
    // another list; the combo's model is replaced by setModel: the signals follow it.
    void watchPopup() {
        QWidget* popup = combo_->view()->parentWidget();
        if (!popup || popup == popup_) return;
        if (popup_) popup_->removeEventFilter(this);
        popup_ = popup;
        popup->installEventFilter(this);
    }

    void watchModel() {
        QAbstractItemModel* model = combo_->model();
        if (model == model_) return;
        if (model_) disconnect(model_, nullptr, this, nullptr);
        model_ = model;
        stale_ = true;
        const auto changed = [this] { stale_ = true; };
        connect(model, &QAbstractItemModel::rowsInserted, this, changed);
        connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(model, &QAbstractItemModel::dataChanged, this, changed);
        connect(model, &QAbstractItemModel::modelReset, this, changed);
        connect(model, &QAbstractItemModel::layoutChanged, this, changed);
    }

    // The list as it drops down, before it is on the screen: widened to hold its widest entry,
    // moved left as far as the screen needs.
    void widen() {
        watchModel();
        QAbstractItemView* view = combo_->view();
        const QFontMetrics metrics = view->fontMetrics();
        if (stale_ || view->font() != pickedIn_) {
            QStringList entries;
            entries.reserve(combo_->count());
            for (int i = 0; i < combo_->count(); ++i) entries << combo_->itemText(i);
            pickedIn_ = view->font();
            candidates_ = widestEntries(entries, metrics);
            stale_ = false;
        }
        int widest = 0;
        for (const QString& entry : std::as_const(candidates_)) widest = std::max(widest, metrics.horizontalAdvance(entry));
        if (widest == 0) return;
        QWidget* popup = popup_;
        // The row's margins, the list's frame and its scroll bar beside the text; the frame of the
        // window the list drops down in around it.
        const int margins = 2 * metrics.averageCharWidth() + 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
        const int chrome = std::max(0, popup->width() - view->width());
        QScreen* screen = combo_->screen() ? combo_->screen() : QGuiApplication::primaryScreen();
        const QRect room = screen ? screen->availableGeometry() : QRect(popup->pos(), QSize(widest + margins + chrome, 1));
        const int width = std::min(widest + margins + chrome, room.width());
        if (popup->width() >= width) return;
        QRect g = popup->geometry();
        g.setWidth(width);
        if (g.right() > room.right()) g.moveRight(room.right());
        if (g.left() < room.left()) g.moveLeft(room.left());
        popup->setGeometry(g);
    }

    QComboBox* combo_;
    QPointer<QWidget> popup_;
    QPointer<QAbstractItemModel> model_;
    QStringList candidates_;
    QFont pickedIn_;  // the list's font the candidates were picked in
    bool stale_ = true;
};

DropDownWidth* dropDownWidth(QComboBox* combo) {
    auto* width = combo->findChild<DropDownWidth*>(QStringLiteral("DropDownWidth"), Qt::FindDirectChildrenOnly);
    return width ? width : new DropDownWidth(combo);
}

}  // namespace

void setComboEntries(QComboBox* combo, const QStringList& entries) {
    combo->setModel(new QStringListModel(entries, combo));  // the combo deletes the model it owned before
    // Every entry is one line of the combo's font: the list measures one, not each of them again at
    // every change of font or style (a window fitted to the screen re-measured 50,000 names).
    if (auto* list = qobject_cast<QListView*>(combo->view())) list->setUniformItemSizes(true);
    dropDownWidth(combo)->setEntries(entries);
}

void fitDropDownToEntries(QComboBox* combo) { dropDownWidth(combo); }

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

// The entries a fit is measured on: all of a short list; of a long one (a site's 50,000 customer
// names) those likely widest in the font, picked once by their characters' widths, which keep
// their order from one font size to the next. Measuring every entry at each half point took half
// the opening of a window shrunk to the screen.
QStringList fitCandidates(const QComboBox* combo, const QFont& font) {
    QStringList entries;
    entries.reserve(combo->count());
    for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
    return entries.size() <= kMeasured ? entries : widestEntries(entries, QFontMetrics(font));
}

bool textsFit(const QComboBox* combo, const QFont& font, const QStringList& candidates) {
    const QRect room = comboTextRoom(combo);
    const QFontMetrics m(font);
    if (m.height() > room.height() + 1) return false;
    if (comboTextWidth(m, combo->currentText()) > room.width()) return false;
    for (const QString& entry : candidates)
        if (comboTextWidth(m, entry) > room.width()) return false;
    return true;
}

}  // namespace

bool comboTextFits(const QComboBox* combo) { return textsFit(combo, combo->font(), fitCandidates(combo, combo->font())); }

void fitComboText(QComboBox* combo) {
    // The smallest font a cut caption is drawn in.
    constexpr qreal kFloor = kTouchKeyMinimumPoints - 1;
    QFont f = combo->font();
    if (f.pointSizeF() <= 0) return;  // a font sized in pixels is the window's own choice
    const QStringList candidates = fitCandidates(combo, f);
    while (!textsFit(combo, f, candidates) && f.pointSizeF() > kFloor) f.setPointSizeF(std::max(kFloor, f.pointSizeF() - 0.5));
    if (f != combo->font()) combo->setFont(f);
}
