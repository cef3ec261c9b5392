#include "core/forms/listview.h"
#include "core/settings/interfacesettings.h"
#include "core/forms/namedlistview.h"
#include "core/forms/formresize.h"

#include <QPainter>
#include <QPolygonF>

#include "core/forms/twips.h"

#include <cmath>

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QItemSelectionModel>

ListModelAdapter::ListModelAdapter(ListModel* model, QObject* parent) : QAbstractTableModel(parent), model_(model) {
    subscription_ = model_->subscribeRows([this](int appendedRow) {
        if (appendedRow > 0) {
            countShown_ = model_->count();
            if (appendedRow - 1 >= shown()) return;  // past the rows given: given when scrolled to
            // the item is already in the model: the row is announced after the fact
            beginInsertRows({}, appendedRow - 1, appendedRow - 1);
            endInsertRows();
        } else {
            refresh();
        }
    });
}

ListModelAdapter::~ListModelAdapter() { model_->unsubscribe(subscription_); }

void ListModelAdapter::refresh() {
    beginResetModel();
    // Another list (a new search) starts from its first rows again; the same one keeps what
    // was scrolled to.
    const bool another = model_->count() != countShown_;
    if (another) shown_ = kFirstShownRows;
    countShown_ = model_->count();
    setLimited();
    restarted_ = another && limited_;
    endResetModel();
}

void ListModelAdapter::setFilledAsScrolled(bool on) {
    if (on == filledAsScrolled_) return;
    beginResetModel();
    filledAsScrolled_ = on;
    shown_ = kFirstShownRows;
    countShown_ = model_->count();
    setLimited();
    endResetModel();
}

bool ListModelAdapter::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && shown() < model_->count(); }

void ListModelAdapter::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent)) showUpTo(shown() + 1);
}

void ListModelAdapter::showUpTo(int row) {
    const int from = shown();
    if (row <= from || !limited_) return;
    // As many again as were given, or up to the row: a year reached in a few scrolls to the end.
    const int to = int(std::min<qint64>(model_->count(), std::max<qint64>(row, 2 * qint64(from))));
    beginInsertRows({}, from, to - 1);
    shown_ = to;
    endInsertRows();
}

int ListModelAdapter::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown(); }
int ListModelAdapter::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(1, model_->columnCount());
}

QVariant ListModelAdapter::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown()) return {};
    const ListItem& it = model_->item(index.row() + 1);
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole: return it.cell(col);
    case Qt::ForegroundRole: {
        // An item of the default colour takes the list's own text colour.
        const WinColor c = it.cellColor(col);
        return c == syscolor::WindowText ? QVariant() : QVariant(toQColor(c));
    }
    case Qt::FontRole:
        if (it.Bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::CheckStateRole:
        if (model_->Checkboxes && col == 0) return it.Checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (col + 1 <= model_->columnCount()) {
            switch (model_->column(col + 1).Alignment) {
            case 1: return int(Qt::AlignRight | Qt::AlignVCenter);
            case 2: return int(Qt::AlignCenter);
            default: return int(Qt::AlignLeft | Qt::AlignVCenter);
            }
        }
        return {};
    default: return {};
    }
}

bool ListModelAdapter::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0) return false;
    model_->item(index.row() + 1).Checked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {role});
    return true;
}

QVariant ListModelAdapter::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section + 1 > model_->columnCount()) return {};
    const ListColumn& c = model_->column(section + 1);
    const bool images = !model_->ColumnHeaderIcons.isEmpty();
    if (role == Qt::DisplayRole) {
        // Without a header image list the sort marks 3 (ascending) and 4 (descending) are arrows.
        if (!images && c.Icon == 3) return c.Text + QStringLiteral(" \u25B2");
        if (!images && c.Icon == 4) return c.Text + QStringLiteral(" \u25BC");
        return c.Text;
    }
    if (role == Qt::DecorationRole && images && c.Icon >= 1 && c.Icon <= kHeaderIcons) return ListaIconeIntestazione(c.Icon);
    return {};
}

QIcon ListaIconeIntestazione(int k) {
    static const std::vector<QIcon> icons = [] {
        std::vector<QIcon> v;
        const QColor ink(60, 60, 60);
        for (int i = 1; i <= kHeaderIcons; ++i) {
            QPixmap pm(12, 12);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(ink);
            p.setBrush(ink);
            switch (i) {
            case 1:  // text column
                p.setFont(QFont("Verdana", 7, QFont::Bold));
                p.drawText(pm.rect(), Qt::AlignCenter, "A");
                break;
            case 2:  // number column
                p.setFont(QFont("Verdana", 7, QFont::Bold));
                p.drawText(pm.rect(), Qt::AlignCenter, "#");
                break;
            case 3:  // sorted ascending
                p.drawPolygon(QPolygonF({QPointF(6, 2), QPointF(11, 10), QPointF(1, 10)}));
                break;
            case 4:  // sorted descending
                p.drawPolygon(QPolygonF({QPointF(1, 2), QPointF(11, 2), QPointF(6, 10)}));
                break;
            default:  // date column
                p.setBrush(Qt::NoBrush);
                p.drawRect(1, 2, 10, 9);
                p.drawLine(1, 5, 11, 5);
                break;
            }
            v.emplace_back(pm);
        }
        return v;
    }();
    if (k < 1 || k > kHeaderIcons) return QIcon();
    return icons[static_cast<size_t>(k - 1)];
}

Qt::ItemFlags ListModelAdapter::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (model_->Checkboxes && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

ListView::ListView(QWidget* parent) : QTreeView(parent), own_(std::make_unique<ListModel>()), model_(own_.get()) {
    init();
}

ListView::ListView(ListModel* shared, QWidget* parent) : QTreeView(parent), model_(shared) { init(); }

ListView::~ListView() {
    setModel(nullptr);
    delete adapter_;
}

void ListView::init() {
    adapter_ = new ListModelAdapter(model_);
    setModel(adapter_);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(false);
    // Section sizes that the header sets on its own while the model resets are not the user's.
    connect(adapter_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { sizing_ = true; });
    connect(adapter_, &QAbstractItemModel::modelReset, this, [this] {
        // Another list given in part is shown from its top: left at the bottom, the view would
        // ask for its rows on to the last.
        if (adapter_->takeRestarted()) scrollToTop();
        syncColumns();
        sizing_ = false;
        syncSelectionFromModel();
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        if (syncing_ || !cur.isValid()) return;
        syncing_ = true;
        if (cur.row() < model_->count()) model_->select(cur.row() + 1, false);  // rows made on demand stay unmade
        syncing_ = false;
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) emit ItemClick(i.row() + 1);
    });
    // A border dragged by the user changes the column's width in the model.
    connect(header(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (sizing_ || section + 1 > model_->columnCount() || size <= 0) return;
        ListColumn& c = model_->column(section + 1);
        // Stored at the window's designed size: a shrunk window shows it shrunk.
        const double f = shrinkFactorOf(this);
        if (static_cast<int>(std::lround(twipsToPixels(c.Width) * f)) != size) c.Width = pixelsToTwips(static_cast<int>(std::lround(size / f)));
    });
    connect(this, &QObject::objectNameChanged, this, [this](const QString& n) { model_->Name = n; });
    if (!objectName().isEmpty()) model_->Name = objectName();
    syncColumns();
}

void ListView::refresh() { adapter_->refresh(); }

void ListView::setFilledAsScrolled(bool on) { adapter_->setFilledAsScrolled(on); }

void ListView::updateGeometries() {
    if (!isVisible()) {
        geometriesPending_ = true;
        return;
    }
    geometriesPending_ = false;
    QTreeView::updateGeometries();
}

void ListView::showEvent(QShowEvent* event) {
    QTreeView::showEvent(event);
    if (geometriesPending_) updateGeometries();
}

void ListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (selectionBehavior() != SelectRows) {
        QTreeView::scrollTo(index, hint);
        return;
    }
    QScrollBar* sideways = horizontalScrollBar();
    const int left = sideways->value();
    QTreeView::scrollTo(index, hint);
    sideways->setValue(left);
}

void ListView::setTapOpensSelectedRow(bool on) { openSelectedRowOnTap(this, on); }

namespace {

class TapOpensSelectedRow : public QObject {
public:
    explicit TapOpensSelectedRow(QAbstractItemView* view) : QObject(view), view_(view) {
        setObjectName(QStringLiteral("TapOpensSelectedRow"));
        view->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (!interfaceSettings().TastieraVirtualeAttiva) return false;
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        const QModelIndex at = view_->indexAt(mouse->position().toPoint());
        if (type == QEvent::MouseButtonDblClick) {
            // The second of two quick taps: a tap like the first.
            QMouseEvent press(QEvent::MouseButtonPress, mouse->position(), mouse->globalPosition(), mouse->button(),
                              mouse->buttons(), mouse->modifiers());
            QCoreApplication::sendEvent(view_->viewport(), &press);
            return true;
        }
        if (type == QEvent::MouseButtonPress) {
            const QModelIndex current = view_->currentIndex();
            pressed_ = at.isValid() && sameRow(at, current) && view_->selectionModel()->isSelected(current)
                           ? QPersistentModelIndex(at)
                           : QPersistentModelIndex();
            return false;
        }
        const QPersistentModelIndex pressed = pressed_;
        pressed_ = QPersistentModelIndex();
        if (pressed.isValid() && at.isValid() && sameRow(at, pressed)) emit view_->doubleClicked(at);
        return false;
    }

private:
    static bool sameRow(const QModelIndex& a, const QModelIndex& b) { return a.row() == b.row() && a.parent() == b.parent(); }

    QAbstractItemView* view_;
    QPersistentModelIndex pressed_;  // the selected row a finger pressed on
};

}  // namespace

void openSelectedRowOnTap(QAbstractItemView* view, bool on) {
    auto* rule = view->findChild<TapOpensSelectedRow*>(QStringLiteral("TapOpensSelectedRow"), Qt::FindDirectChildrenOnly);
    if (on && !rule) new TapOpensSelectedRow(view);
    if (!on) delete rule;
}

void ListView::syncColumns() {
    const bool was = sizing_;
    sizing_ = true;
    const ListFont& lf = model_->Font;
    if (!lf.Name.isEmpty()) {
        QFont f(lf.Name);
        // The list's font is of the window's designed size, as its column widths: a window shrunk
        // to its screen shows it shrunk with the rest of its texts.
        if (lf.Size > 0) f.setPointSizeF(std::max(6.0, lf.Size * shrinkFactorOf(this)));
        f.setBold(lf.Bold);
        f.setItalic(lf.Italic);
        if (f != font()) setFont(f);
    }
    for (int k = 1; k <= model_->columnCount(); ++k) setColumnHidden(k - 1, !model_->column(k).visible());
    showColumnWidths();
    sizing_ = was;
}

void ListView::showColumnWidths() {
    const bool was = sizing_;
    sizing_ = true;
    const QHeaderView* head = header();
    const int margin = 2 * head->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, head);
    const QFontMetricsF metrics(head->font());
    const double f = shrinkFactorOf(this);
    std::vector<ShownColumn> columns;
    std::vector<int> sections;
    for (int k = 1; k <= model_->columnCount(); ++k) {
        const ListColumn& c = model_->column(k);
        if (!c.visible()) continue;
        // The heading's drawn width rounded up: a width rounded down elides its last letters.
        // A column whose cells are to show whole is kept as wide as they need, like its heading.
        const int heading = std::max(static_cast<int>(std::ceil(metrics.horizontalAdvance(c.Text))) + margin, c.WholeCells);
        columns.push_back({static_cast<int>(std::lround(twipsToPixels(c.Width) * f)), heading, c.Alignment == 0});
        sections.push_back(k - 1);
    }
    // The room the rows have once the list scrolls down: a list that fits only until its rows
    // fill it would push its last column out of view with the first row too many.
    int room = width() - 2 * frameWidth();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        room -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    const std::vector<int> shown = columnWidthsShown(columns, room);
    for (size_t i = 0; i < sections.size(); ++i)
        if (columnWidth(sections[i]) != shown[i]) setColumnWidth(sections[i], shown[i]);
    sizing_ = was;
}

void ListView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) showColumnWidths();
}

void ListView::syncSelectionFromModel() {
    if (syncing_) return;
    syncing_ = true;
    const int sel = model_->selectedIndex();
    if (sel > 0) adapter_->showUpTo(sel);
    if (sel > 0) setCurrentIndex(adapter_->index(sel - 1, 0));
    else clearSelection();
    syncing_ = false;
}

ListView* namedListView(QWidget* parent, const QString& name, bool checkboxes) {
    auto* v = new ListView(parent);
    v->setObjectName(name);
    v->model().Name = name;
    v->model().Checkboxes = checkboxes;
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return v;
}

ListView* namedListView(QWidget* parent, const char* name, std::initializer_list<ListColumnDef> columns) {
    ListView* v = namedListView(parent, QString::fromLatin1(name));
    ListModel& m = v->model();
    for (const ListColumnDef& c : columns) m.addColumn(QString::fromUtf8(c.text), c.width, c.align);
    m.changed();
    return v;
}

std::vector<int> columnWidthsShown(const std::vector<ShownColumn>& columns, int room) {
    // Narrower than this a column is kept out of sight by its design, not cut.
    constexpr int kOutOfSight = 5;
    std::vector<int> shown;
    int stored = 0, total = 0;
    for (const ShownColumn& c : columns) {
        shown.push_back(c.stored < kOutOfSight ? c.stored : std::max(c.stored, c.heading));
        stored += c.stored;
        total += shown.back();
    }
    // The widening gives no column a place off the list that its stored width did not have: the
    // room it takes comes from the widest text column, then the next, each down to its heading.
    const int budget = std::max(stored, room);
    while (total > budget) {
        int widest = -1;
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].text && shown[i] > columns[i].heading && (widest < 0 || shown[i] > shown[widest]))
                widest = static_cast<int>(i);
        if (widest < 0) break;
        const int take = std::min(total - budget, shown[widest] - columns[widest].heading);
        shown[widest] -= take;
        total -= take;
    }
    return shown;
}

void widenColumnsToCells(ListView* list, std::initializer_list<int> columns) {
    const QFontMetrics metrics(list->font());
    // The item's text margins on both sides, as the view's delegate draws a cell.
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 2;
    ListModel& m = list->model();
    // A window laid out smaller than its design shows its columns shrunk by the same factor.
    const double f = shrinkFactorOf(list);
    bool widened = false;
    for (const int k : columns) {
        if (k < 1 || k > m.columnCount() || !m.column(k).visible()) continue;
        int widest = 0;
        for (const ListItem& row : m.items()) widest = std::max(widest, metrics.horizontalAdvance(row.cell(k - 1)));
        ListColumn& c = m.column(k);
        if (c.WholeCells != (widest == 0 ? 0 : widest + margin)) widened = true;
        c.WholeCells = widest == 0 ? 0 : widest + margin;
        if (widest == 0 || std::lround(twipsToPixels(c.Width) * f) >= widest + margin) continue;
        c.Width = pixelsToTwips(static_cast<int>(std::ceil((widest + margin) / f)));
        widened = true;
    }
    if (widened) m.changed();
}
