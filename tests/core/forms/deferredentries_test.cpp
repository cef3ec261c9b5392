// A combo whose entries wait until a person reaches for it: the first touch, focus or key fills
// them and keeps the shown text; entries set by anyone else meanwhile stand.
#include "core/forms/deferredentries.h"
#include "uifixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Reads the rows back in order, the blank one included, so one comparison covers count, order and
// text.
QStringList items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

}  // namespace

TEST(DeferredComboEntries, FilledAtTheFirstReachKeepingTheShownText) {
    UiFixture site;
    enum class Reach { Focus, Press, Key };
    for (const Reach reach : {Reach::Focus, Reach::Press, Reach::Key}) {
        QWidget window;
        auto* combo = new QComboBox(&window);
        combo->setEditable(true);
        // Counts the runs of the filler, which captures it by reference: 0 while the entries wait,
        // 1 after the first reach.
        int made = 0;
        setComboEntriesWhenUsed(combo, QString(), [&] {
            ++made;
            return QStringList{"Bianchi", "Rossi"};
        });
        // Text set by the program is no reach. Pending events run before the check, so a fill
        // queued for later would show up as well.
        combo->setEditText("Ros");
        QApplication::processEvents();
        EXPECT_EQ(made, 0);
        EXPECT_TRUE(comboEntriesWaiting(combo));
        // While waiting, the list holds one row, the text passed as second argument; after the
        // fill that row stays first, ahead of the names.
        EXPECT_EQ(items(combo), QStringList{QString()});

        if (reach == Reach::Focus) {
            QFocusEvent in(QEvent::FocusIn);
            QApplication::sendEvent(combo, &in);
        } else if (reach == Reach::Press) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(combo, &press);
            // The press may have dropped the list down; it is closed before the checks go on.
            combo->hidePopup();
        } else {
            // In an editable combo the typing lands in the line edit, a child widget, so the key
            // is sent there and not to the combo.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, "s");
            QApplication::sendEvent(combo->lineEdit(), &key);
        }
        EXPECT_EQ(made, 1);
        EXPECT_FALSE(comboEntriesWaiting(combo));
        EXPECT_EQ(items(combo), (QStringList{QString(), "Bianchi", "Rossi"}));
        // Only the start is compared, because the typed "s" may lengthen "Ros" to "Ross" or a
        // completed "Rossi".
        EXPECT_TRUE(combo->currentText().startsWith("Ros")) << combo->currentText().toStdString();
        QFocusEvent again(QEvent::FocusIn);
        QApplication::sendEvent(combo, &again);
        EXPECT_EQ(made, 1);
    }
}

TEST(DeferredComboEntries, EntriesSetMeanwhileStand) {
    UiFixture site;
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    int made = 0;
    const auto names = [&] {
        ++made;
        return QStringList{"Bianchi", "Rossi"};
    };
    // cleared and given a booking's guests (as the till's room card does)
    setComboEntriesWhenUsed(combo, QString(), names);
    // This removes the waiting blank row too, so the focus below finds entries that the wait did
    // not put there and leaves them.
    combo->clear();
    combo->addItem("Ospite Uno");
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(combo, &in);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(items(combo), QStringList{"Ospite Uno"});

    // asked again: the newer wait replaces the older
    setComboEntriesWhenUsed(combo, QString(), [] { return QStringList{"Vecchio"}; });
    setComboEntriesWhenUsed(combo, QString(), names);
    // One focus runs the newer filler once, and "Vecchio" from the replaced wait never appears.
    QApplication::sendEvent(combo, &in);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(items(combo), (QStringList{QString(), "Bianchi", "Rossi"}));
}
