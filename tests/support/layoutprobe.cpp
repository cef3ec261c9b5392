/*
 * Measures the child widgets of a shown window and reports, as lines of text, those that a person
 * could not read or press, or whose caption is not in the translation list. The fault check sorts
 * the visible widgets into pressable controls and text labels, tests each one alone, then compares
 * rectangles in pairs. It reads the geometry as it stands, so the window has to be shown and laid
 * out first, which showForProbe does. Nothing is kept between calls, and an empty list means no
 * fault was found.
 */
#include "layoutprobe.h"

#include "core/base/listmodel.h"
#include "core/base/translation.h"
#include "core/forms/listview.h"
#include "core/forms/touchkey.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QRegularExpression>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTabBar>

namespace {

bool interactive(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTabBar*>(w);
}

// Parts of a composite control (a combo's line edit, a list's scroll bars) are not controls.
bool insideControl(const QWidget* w, const QWidget* window) {
    // The walk starts at the parent and stops before the window, so neither the widget itself nor
    // the window counts as the enclosing control.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (interactive(p)) return true;
    return false;
}

QString nameOf(const QWidget* w) {
    QString n = w->objectName();
    // A widget without an object name is reported by its class, so that the line still says what
    // to look for.
    if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty()) n += " \"" + b->text() + "\"";
    return n;
}

bool captionFits(const QWidget* w) {
    // Touch keys have their own fitting rule, so they must be sorted out before the fixed-font
    // measurement below.
    if (auto* k = qobject_cast<const QAbstractButton*>(w); k && isTouchKey(k)) return touchCaptionFits(k);
    QString text;
    int room = w->width();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        text = b->text();
        // What is left is the room for text: a push button 80 wide with an icon 24 wide keeps 80 -
        // 6 - 24 = 50 pixels.
        room -= qobject_cast<const QPushButton*>(w) ? 6 : 24;  // bevel / check mark
        if (!b->icon().isNull()) room -= b->iconSize().width();
    } else if (auto* l = qobject_cast<const QLabel*>(w)) {
        // Wrapped text has no fixed line width and a picture has no caption to measure, so both
        // pass.
        if (l->wordWrap() || !l->pixmap().isNull()) return true;
        text = l->text();
    } else {
        return true;
    }
    // The ampersand marks a shortcut letter and would otherwise be counted in the width.
    text.remove('&');
    const QFontMetrics m(w->font());
    const QStringList lines = text.split('\n');
    for (const QString& line : lines)
        if (m.horizontalAdvance(line) > room) return false;
    // Two pixels of excess height are tolerated: two lines of 15 pixels pass in a control 28 high,
    // but not in one 27 high.
    return m.height() * lines.size() <= w->height() + 2;
}

QRect onWindow(const QWidget* w, const QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

}  // namespace

QStringList LayoutProbe::faults(QWidget* window) const {
    QStringList out;
    const QRect screenRect(QPoint(0, 0), screen);
    // A touch station shows its windows without a frame: the window's inside from where it is placed.
    const QRect windowRect(window->frameGeometry().topLeft(), window->size());
    if (!screenRect.contains(windowRect))
        out << QStringLiteral("window %1x%2 at %3,%4 is not inside the screen")
                   .arg(windowRect.width())
                   .arg(windowRect.height())
                   .arg(windowRect.x())
                   .arg(windowRect.y());
    // Keys are compared with each other and texts with keys; two overlapping texts are not
    // reported.
    std::vector<std::pair<QWidget*, QRect>> keys, texts;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A child that is a window of its own is skipped, as it is not laid out inside this one.
        if (!w->isVisibleTo(window) || w->isWindow()) continue;
        const QRect r = onWindow(w, window);
        // A control a finger cannot press (the till's barcode box, a picture over a key) is no key.
        const bool control = interactive(w) && !insideControl(w, window) && !w->testAttribute(Qt::WA_TransparentForMouseEvents);
        const bool text = qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->text().isEmpty();
        if (!control && !text) continue;
        // Both tests are needed: in a window 200 wide placed at x 900, a control at x 150 and 40
        // wide is inside the window but runs past a screen 1024 wide.
        if (!QRect(QPoint(0, 0), window->size()).contains(r) || !screenRect.contains(r.translated(windowRect.topLeft())))
            out << nameOf(w) + QStringLiteral(" lies outside the screen");
        if (!captionFits(w))
            out << nameOf(w) + QStringLiteral(" caption does not fit its %1x%2 pixels").arg(w->width()).arg(w->height());
        if (!control) {
            texts.emplace_back(w, r);
            continue;
        }
        if (qMin(r.width(), r.height()) < minimumKey) out << nameOf(w) + QStringLiteral(" is too small to touch");
        keys.emplace_back(w, r);
    }
    // Starting at i + 1 reports each pair once. Controls that merely touch share no pixel and
    // pass: one at x 0 and 50 wide ends at 49, its neighbour may start at 50.
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j)
            if (keys[i].second.intersects(keys[j].second))
                out << nameOf(keys[i].first) + QStringLiteral(" overlaps ") + nameOf(keys[j].first);
    // A caption under a control is hidden by it.
    for (const auto& [text, tr] : texts)
        for (const auto& [key, kr] : keys)
            if (tr.intersects(kr) && !key->isAncestorOf(text)) out << nameOf(text) + QStringLiteral(" lies under ") + nameOf(key);
    return out;
}

QString LayoutProbe::screenshot(QWidget* window, const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    // Saving a picture does not create missing folders, so the folder has to exist first.
    QDir().mkpath(dir);
    const QString path = dir + '/' + name + QStringLiteral(".png");
    window->grab().save(path);
    return path;
}

void showForProbe(QWidget* window) {
    window->move(0, 0);
    window->show();
    // Layout and paint events wait in the queue after show; handling them here gives the widgets
    // their final sizes before anything is measured.
    QApplication::processEvents();
}

QStringList untranslatedCaptions(QWidget* window, const QStringList& fromData) {
    QSet<QString> english;
    const ListModel& list = ListaTraduzioni();
    // The list counts from 1. Its texts get the same spacing and capitals as the captions, so
    // differences in either do not matter.
    for (int i = 1; i <= list.count(); ++i) english.insert(list.item(i).SubItems(2).simplified().toUpper());
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]"));
    QStringList out;
    const auto check = [&](const QWidget* w, QString caption) {
        caption.remove('&');
        caption = caption.simplified();
        // Fewer than two Latin letters need no translation: "F1" passes at once, while "OK" has to
        // be in the list.
        if (caption.count(letters) < 2 || english.contains(caption.toUpper())) return;
        out << w->objectName() + ": " + caption;
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || fromData.contains(w->objectName())) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) check(w, b->text());
        else if (auto* l = qobject_cast<QLabel*>(w)) check(w, l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w)) check(w, g->title());
        else if (auto* v = qobject_cast<ListView*>(w))
            for (int c = 0; c < v->model().columnCount(); ++c)
                if (!v->isColumnHidden(c)) check(w, v->model().column(c + 1).Text);
    }
    return out;
}
