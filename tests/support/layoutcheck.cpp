#include "layoutcheck.h"

#include "core/base/listmodel.h"
#include "core/base/translation.h"
#include "core/forms/comboentries.h"
#include "core/forms/controlarray.h"
#include "core/forms/formbackground.h"
#include "core/forms/listview.h"
#include "core/forms/skinelements.h"
#include "core/forms/touchkey.h"
#include "touchscreen.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QAbstractItemDelegate>
#include <QItemDelegate>
#include <QStyledItemDelegate>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTest>
#include <QGuiApplication>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <typeinfo>

#include <xcb/xcb.h>

namespace {

constexpr int kSlack = 1;  // pixels of rounding a caption's height may take

QString plainCaption(QString text) {
    text.replace("&&", QString(QChar(0xE000)));
    text.remove('&');
    text.replace(QChar(0xE000), "&");
    return text;
}

QString size(const QRect& r) { return QString("%1x%2").arg(r.width()).arg(r.height()); }
QString place(const QRect& r) { return QString("%1,%2 %3").arg(r.x()).arg(r.y()).arg(size(r)); }

// A skin picture that fills the whole frame it lies on is that frame's background; so is the
// window's background element of its skin array.
bool isBackground(const QWidget* w) {
    const QWidget* p = w->parentWidget();
    if (!p || !qobject_cast<const SkinImage*>(w)) return false;
    if (w->objectName() == "ImgSfondo" && controlIndex(w) == kSkinBackground) return true;
    const QRect r = w->geometry() & p->rect();
    return r.width() * r.height() * 10 >= p->width() * p->height() * 9;
}

// The picture, icon and caption of one skinned key lie on each other by design and are one key.
QString skinKey(const QWidget* w) {
    const QString n = w->objectName();
    if (n == "ImgSfondo" || n == "ImgPulsante" || n == "LblPulsante")
        return QString("%1:%2").arg(reinterpret_cast<quintptr>(w->parentWidget())).arg(controlIndex(w));
    return {};
}

// The text a combo box shows in its field: the current text and, when a person only picks from the
// list, every entry the list offers, each in the field's room and font. The widest entry that does
// not fit is named.
// A combo that draws its entries itself (line samples for a border's style) shows pictures, not
// its entries' texts.
bool showsEntriesAsText(const QComboBox* c) {
    const QAbstractItemDelegate* d = c->itemDelegate();
    if (!d) return true;
    const QString qtOwn = QString::fromLatin1(d->metaObject()->className());  // the combo's own, of Qt
    return typeid(*d) == typeid(QStyledItemDelegate) || typeid(*d) == typeid(QItemDelegate) || qtOwn == "QComboBoxDelegate" ||
           qtOwn == "QComboMenuDelegate";
}

QString comboTextFault(const QComboBox* c) {
    if (!showsEntriesAsText(c)) return {};
    const QRect field = comboTextRoom(c);
    const QFontMetrics fm(c->isEditable() && c->lineEdit() ? c->lineEdit()->font() : c->font());
    const auto fault = [&](const char* what, const QString& text) -> QString {
        const int needW = comboTextWidth(fm, text);
        if (needW <= field.width() && fm.height() <= field.height() + kSlack) return {};
        return QString("%1 \"%2\" needs %3x%4 px, has %5x%6")
            .arg(QString::fromLatin1(what), text)
            .arg(needW)
            .arg(fm.height())
            .arg(field.width())
            .arg(field.height());
    };
    if (const QString f = fault("shown text", c->currentText()); !c->currentText().isEmpty() && !f.isEmpty()) return f;
    if (c->isEditable()) return {};
    int widest = -1;
    int widestW = 0;
    for (int i = 0; i < c->count(); ++i)
        if (const int w = comboTextWidth(fm, c->itemText(i)); w > widestW) {
            widestW = w;
            widest = i;
        }
    return widest < 0 ? QString() : fault("entry", c->itemText(widest));
}

// The date or time a date box shows, whole in the text field beside its arrows.
QString dateTextFault(const QDateTimeEdit* d) {
    const auto* field = d->findChild<const QLineEdit*>();
    const QString text = d->text();
    if (!field || text.trimmed().isEmpty()) return {};
    // A line edit keeps two pixels a side around its text, and a cursor's width after it.
    const QRect room = field->contentsRect().marginsRemoved(field->textMargins()).adjusted(2, 0, -2, 0);
    const QFontMetrics fm(field->font());
    const int needW = fm.horizontalAdvance(text) + 1;
    if (needW <= room.width() && fm.height() <= room.height() + kSlack) return {};
    return QString("date \"%1\" needs %2x%3 px, has %4x%5").arg(text).arg(needW).arg(fm.height()).arg(room.width()).arg(room.height());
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
        if (needW <= haveW && needH <= haveH + kSlack) return {};
        return QString("caption \"%1\" needs %2x%3 px, has %4x%5").arg(caption).arg(needW).arg(needH).arg(haveW).arg(haveH);
    };
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        const QString text = plainCaption(b->text());
        if (text.trimmed().isEmpty()) return {};
        // A touch key wraps its caption and shrinks its font down to a floor.
        if (isTouchKey(b))
            return touchCaptionFits(b) ? QString()
                                       : QString("caption \"%1\" does not fit %2 px even in %3 points")
                                             .arg(text, size(b->rect()))
                                             .arg(kTouchKeyMinimumPoints);
        const QStringList ls = lines(text);
        int needW = widest(ls);
        const int needH = fm.height() * static_cast<int>(ls.size());
        if (qobject_cast<const QPushButton*>(w)) needW += 6;  // the bevel
        else needW += std::max(24, w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) + 4);  // the mark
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
        int needW = fm.horizontalAdvance(text) + 16;
        if (g->isCheckable()) needW += w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) + 4;  // the mark
        return fault(text, needW, fm.height(), w->width(), w->height());
    }
    if (const auto* c = qobject_cast<const QComboBox*>(w)) return comboTextFault(c);
    if (const auto* d = qobject_cast<const QDateTimeEdit*>(w)) return dateTextFault(d);
    return {};
}

bool insideScrolledArea(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

bool showsCaption(const QWidget* c) {
    if (const auto* l = qobject_cast<const QLabel*>(c)) return !l->text().trimmed().isEmpty();
    return false;
}

struct Walk {
    const QWidget* window;
    const QRect screen;
    QPoint shift;  // from where the platform maps the window to where it stands without a frame
    QStringList faults;
    QList<const QWidget*> controls;
    QList<const QWidget*> captions;
    QStringList shownOver;

    // The frame shown over the window's controls that holds w, or none.
    const QWidget* overFrame(const QWidget* w) const {
        for (; w && w != window; w = w->parentWidget())
            if (shownOver.contains(w->objectName())) return w;
        return nullptr;
    }
    // One of the two lies in a frame shown over the other: the frame covers it by design.
    bool coveredByDesign(const QWidget* a, const QWidget* b) const { return overFrame(a) != overFrame(b); }

    QRect onScreen(const QWidget* w) const { return QRect(w->mapToGlobal(QPoint(0, 0)) + shift, w->size()); }

    // What is left of a control once every frame around it has cut it.
    QRect visibleRect(const QWidget* w) const {
        QRect r = onScreen(w);
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) r &= onScreen(p);
        return r;
    }

    void visit(const QWidget* w) {
        for (const QObject* o : w->children()) {
            const auto* c = qobject_cast<const QWidget*>(o);
            // A control placed wholly outside the frames that hold it shows nothing to see or touch.
            if (!c || c->isWindow() || !c->isVisibleTo(window) || visibleRect(c).isEmpty()) continue;
            check(c);
            if (isInteractiveControl(c) && !isBackground(c)) {
                controls.append(c);
                continue;
            }
            if (showsCaption(c) && !qobject_cast<const SkinImage*>(c)) captions.append(c);
            visit(c);
        }
    }

    void check(const QWidget* c) {
        const QString name = TouchScreen::describe(c);
        const QRect r = onScreen(c);
        if (r.isEmpty()) return;
        const QWidget* p = c->parentWidget();
        const bool parentOnScreen = screen.contains(onScreen(p));
        if (parentOnScreen && !screen.contains(r))
            faults << QString("%1 lies outside the screen (%2)").arg(name, place(r));
        else if (!insideScrolledArea(c) && !p->rect().contains(c->geometry()) && !isBackground(c) &&
                 (isInteractiveControl(c) || !captionFault(c).isEmpty() || showsCaption(c)))
            faults << QString("%1 is cut off by %2").arg(name, TouchScreen::describe(p));
        if (const QString f = captionFault(c); !f.isEmpty()) faults << name + ": " + f;
    }

    void tooSmall() {
        // The parts of one skinned key make one key.
        QMap<QString, QRect> keys;
        QMap<QString, const QWidget*> firstPart;
        for (const QWidget* c : controls) {
            const QString k = skinKey(c);
            if (k.isEmpty()) {
                // a control whose size the window keeps exactly (a stored measure, "givenSize")
                // is not held to a finger's size
                if (c->property("givenSize").toBool()) continue;
                if (std::min(c->width(), c->height()) < kMinimumTouchSide)
                    faults << QString("%1 is too small to touch (%2 px)").arg(TouchScreen::describe(c), size(c->rect()));
                continue;
            }
            keys[k] |= onScreen(c);
            if (!firstPart.contains(k)) firstPart[k] = c;
        }
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            if (std::min(it->width(), it->height()) < kMinimumTouchSide)
                faults << QString("%1 is too small to touch (%2 px)").arg(TouchScreen::describe(firstPart[it.key()]), size(*it));
    }

    // List rows and a combo box's drop-down rows a finger picks, and the arrow of an editable
    // combo box, the only part of it that opens the list.
    void rowsTooLow() {
        for (const QWidget* c : controls) {
            const QString name = TouchScreen::describe(c);
            if (const auto* view = qobject_cast<const QAbstractItemView*>(c)) {
                const QAbstractItemModel* m = view->model();
                if (!m || m->rowCount(view->rootIndex()) == 0) continue;
                // A table's row takes a finger's touch on its grid line too: its row is its pitch.
                const auto* table = qobject_cast<const QTableView*>(view);
                const int h = table ? table->rowHeight(0) : view->visualRect(m->index(0, 0, view->rootIndex())).height();
                if (h > 0 && h < kMinimumListRow) faults << QString("%1: its rows are %2 px high").arg(name).arg(h);
            } else if (auto* date = qobject_cast<QDateTimeEdit*>(const_cast<QWidget*>(c));
                       date && date->calendarPopup() && date->isEnabled() && !date->isReadOnly()) {
                if (const QString f = calendarFault(date); !f.isEmpty()) faults << name + ": " + f;
            } else if (const auto* combo = qobject_cast<const QComboBox*>(c)) {
                if (combo->count() > 0) {
                    const int h = combo->view()->sizeHintForRow(0);
                    if (h > 0 && h < kMinimumDropDownRow) faults << QString("%1: its drop-down rows are %2 px high").arg(name).arg(h);
                    if (const QString f = dropDownFault(const_cast<QComboBox*>(combo)); !f.isEmpty()) faults << name + ": " + f;
                }
                if (!combo->isEditable()) continue;
                QStyleOptionComboBox o;
                o.initFrom(combo);
                o.editable = true;
                o.rect = combo->rect();
                const int w = combo->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, combo).width();
                if (w < kMinimumTouchSide) faults << QString("%1: the arrow that opens its list is %2 px wide").arg(name).arg(w);
            }
        }
    }

    // The calendar of a date box as it pops up: its days and the keys of its month bar as large a
    // side as a list's row is tall.
    QString calendarFault(QDateTimeEdit* date) const {
        QStyleOptionComboBox o;
        o.initFrom(date);
        o.editable = true;
        o.rect = date->rect();
        const QRect arrow = date->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, date);
        const QPoint at = arrow.isValid() ? arrow.center() : QPoint(date->width() - 4, date->height() / 2);
        // Pressed without taking the focus from the field that has it (whose leaving its window acts on).
        const Qt::FocusPolicy policy = date->focusPolicy();
        date->setFocusPolicy(Qt::NoFocus);
        QMouseEvent press(QEvent::MouseButtonPress, at, date->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(date, &press);
        QApplication::processEvents();
        date->setFocusPolicy(policy);
        QCalendarWidget* calendar = date->calendarWidget();
        const QWidget* popup = calendar ? calendar->window() : nullptr;
        const bool shown = popup && popup != date->window() && popup->isVisible();
        int side = 0;
        QSize smallest;
        if (const auto* days = calendar ? calendar->findChild<const QTableView*>() : nullptr; shown && days && days->model()) {
            // The last six rows and seven columns are the days, whatever headers stand before them.
            const QAbstractItemModel* m = days->model();
            for (int r = std::max(0, m->rowCount() - 6); r < m->rowCount(); ++r)
                for (int k = std::max(0, m->columnCount() - 7); k < m->columnCount(); ++k) {
                    const QSize cell = days->visualRect(m->index(r, k)).size();
                    if (smallest.isEmpty() || std::min(cell.width(), cell.height()) < side) {
                        side = std::min(cell.width(), cell.height());
                        smallest = cell;
                    }
                }
        }
        // The keys of its month bar.
        QStringList smallKeys;
        if (shown)
            for (const auto* key : calendar->findChildren<const QToolButton*>())
                if (key->isVisibleTo(calendar) && std::min(key->width(), key->height()) < kMinimumCalendarDay)
                    smallKeys << QString("%1 %2x%3 px").arg(key->objectName()).arg(key->width()).arg(key->height());
        if (shown) const_cast<QWidget*>(popup)->hide();
        QApplication::processEvents();
        if (!shown) return QString("its calendar does not pop up");
        QStringList faults;
        if (side < kMinimumCalendarDay) faults << QString("its calendar's days are %1x%2 px").arg(smallest.width()).arg(smallest.height());
        if (!smallKeys.isEmpty()) faults << QString("its calendar's keys are small: ") + smallKeys.join(", ");
        return faults.join("; ");
    }

    // The drop-down list as it drops down: its widest entry whole in a row, unless the list is
    // already as wide as the screen.
    QString dropDownFault(QComboBox* combo) const {
        if (!showsEntriesAsText(combo)) return {};
        QAbstractItemView* view = combo->view();
        const QFontMetrics fm(view->font());
        int widest = -1, widestW = 0;
        for (int i = 0; i < combo->count(); ++i)
            if (const int w = fm.horizontalAdvance(combo->itemText(i)); w > widestW) {
                widestW = w;
                widest = i;
            }
        if (widest < 0) return {};
        combo->showPopup();
        QApplication::processEvents();
        const QWidget* list = view->window();
        // Under a window manager on a busy machine the list may map a moment later.
        if (list != combo->window()) QTest::qWaitFor([list] { return list->isVisible(); }, 1000);
        const bool shown = list != combo->window() && list->isVisible();
        // A row's text keeps the focus frame's margin and a pixel a side.
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const int room = view->viewport()->width() - 2 * margin;
        const int listWidth = list->width();
        combo->hidePopup();
        QApplication::processEvents();
        if (!shown) return QString("its list does not drop down");
        if (widestW <= room || listWidth >= screen.width()) return {};
        return QString("its drop-down list cuts the entry \"%1\": needs %2 px, has %3").arg(combo->itemText(widest)).arg(widestW).arg(room);
    }

    void overlaps() {
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j) {
                const QWidget* a = controls[i];
                const QWidget* b = controls[j];
                const QString ka = skinKey(a);
                if (!ka.isEmpty() && ka == skinKey(b)) continue;
                if (coveredByDesign(a, b)) continue;
                const QRect both = visibleRect(a) & visibleRect(b);
                if (both.width() > 0 && both.height() > 0)
                    faults << QString("%1 overlaps %2").arg(TouchScreen::describe(a), TouchScreen::describe(b));
            }
        // A caption under a control is hidden by it, or covers it. Skinned keys are left out: the
        // captions framing a group of them lie around them by design.
        for (const QWidget* text : captions)
            for (const QWidget* c : controls) {
                if (!skinKey(c).isEmpty() || qobject_cast<const SkinImage*>(c) || qobject_cast<const SkinLabel*>(c)) continue;
                if (coveredByDesign(text, c)) continue;
                const QRect both = visibleRect(text) & visibleRect(c);
                if (both.width() > 0 && both.height() > 0)
                    faults << QString("%1 lies under %2").arg(TouchScreen::describe(text), TouchScreen::describe(c));
            }
    }
};

}  // namespace

bool isInteractiveControl(const QWidget* w) {
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const SkinImage*>(w) || qobject_cast<const SkinLabel*>(w);
}

QStringList layoutFaults(const QWidget* window, const QRect& screen, const QStringList& shownOver) {
    // What a person sees of the window is its inside: under a window manager a title bar pushed off
    // the screen's top hides nothing of it, one that pushes the inside down hides its bottom. Without
    // one (the offscreen screen's frame is only drawn margins) the inside starts at the window's place.
    const bool managed = window->isWindow() && QGuiApplication::platformName() == QLatin1String("xcb");
    const QRect placed(managed ? window->mapToGlobal(QPoint(0, 0)) : window->frameGeometry().topLeft(), window->size());
    Walk walk{window, screen, placed.topLeft() - window->mapToGlobal(QPoint(0, 0)), {}, {}, {}, shownOver};
    if (!screen.contains(placed))
        walk.faults << QString("%1 (%2) does not fit the screen %3").arg(TouchScreen::describe(window), place(placed), size(screen));
    // The title of a frame given alone.
    if (const QString f = captionFault(window); !f.isEmpty()) walk.faults << TouchScreen::describe(window) + ": " + f;
    walk.visit(window);
    walk.tooSmall();
    walk.rowsTooLow();
    walk.overlaps();
    return walk.faults;
}

void showAtScreenOrigin(QWidget* window) {
    window->move(0, 0);
    window->show();
    QApplication::processEvents();
}

namespace {

// Where the X server holds the window's inside on the screen (a round trip, so every event the
// server sent before it, the window manager's moves among them, is queued by the time it answers).
std::optional<QPoint> serverPlace(const QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || !window.windowHandle()) return std::nullopt;
    const xcb_window_t id = static_cast<xcb_window_t>(window.windowHandle()->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
    if (!r) return std::nullopt;
    const QPoint at(r->dst_x, r->dst_y);
    std::free(r);
    return at;
}

}  // namespace

void settlePlacement(QWidget& window) {
    // Off a real X screen a window is placed at once.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    if (window.windowHandle()) QTest::qWaitForWindowExposed(window.windowHandle(), 2000);
    // The window manager frames and places a window before it maps it: once it is mapped and the
    // program reads the place the X server holds, that is where it stays.
    if (window.windowHandle() && window.windowHandle()->isExposed() &&
        QTest::qWaitFor([&] {
            const std::optional<QPoint> held = serverPlace(window);
            QCoreApplication::processEvents();
            return held && *held == window.mapToGlobal(QPoint(0, 0));
        }, 1000))
        return;
    // Where the server cannot be asked, or the window manager is still moving the window: its
    // place read twice alike, 50 ms apart, is where it stays.
    QRect before = window.frameGeometry();
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(50);
        const QRect now = window.frameGeometry();
        if (now == before) return;
        before = now;
    }
}

QString saveWindowPicture(QWidget* window, const QString& name, QSize screen) {
    const QString folder = TouchScreen::screenshotFolder(screen);
    if (!QDir().mkpath(folder)) return {};
    const QString path = folder + '/' + name + ".png";
    return window->grab().save(path, "PNG", TouchScreen::kScreenshotQuality) ? path : QString();
}

QStringList untranslatedCaptions(QWidget* window, const QStringList& fromData, bool hiddenToo) {
    QSet<QString> english;
    const ListModel& list = ListaTraduzioni();
    for (int i = 1; i <= list.count(); ++i) english.insert(list.item(i).SubItems(2).simplified().toUpper());
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]"));
    QStringList out;
    // A caption set out as column titles, translated words apart by runs of blanks, is read part by part.
    static const QRegularExpression columnGap(QStringLiteral("\\s{2,}"));
    const auto check = [&](const QWidget* w, QString caption) {
        caption.remove('&');
        const QStringList parts = caption.trimmed().split(columnGap, Qt::SkipEmptyParts);
        caption = caption.simplified();
        if (caption.count(letters) < 2 || english.contains(caption.toUpper())) return;
        if (parts.size() > 1 &&
            std::all_of(parts.begin(), parts.end(), [&](const QString& p) { return english.contains(p.simplified().toUpper()); }))
            return;
        out << w->objectName() + ": " + caption;
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if ((!hiddenToo && !w->isVisibleTo(window)) || fromData.contains(w->objectName())) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) check(w, b->text());
        else if (auto* l = qobject_cast<QLabel*>(w)) check(w, l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w)) check(w, g->title());
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) check(w, t->tabText(i));
        else if (auto* v = qobject_cast<ListView*>(w))
            for (int c = 0; c < v->model().columnCount(); ++c)
                if (!v->isColumnHidden(c)) check(w, v->model().column(c + 1).Text);
    }
    return out;
}
