#pragma once
// The waiter's steps on the demo station's table plan, by touch: an order taken at a free table,
// the table opened again and its bill asked for. The dialogs of a bill's document key are the
// caller's to script. Keys are named by their Italian captions and found as the station's
// language shows them.
#include "core/base/translation.h"
#include "modalscript.h"
#include "restaurant/tableplan/tableplanform.h"
#include "touchstation.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

// A key named by its Italian caption, touched as the station's language shows it; a window that
// still shows the Italian caption is touched there too.
inline bool tapKey(TouchScreen& screen, QWidget* window, const QString& italian) {
    QString why;
    if (QWidget* key = shownWithCaption(screen, window, Traduci(italian), &why)) return screen.tap(key);
    return tapCaption(screen, window, italian);
}

struct WaiterRoad {
    TouchStation& station;
    QString shotPrefix = QStringLiteral("road-");
    bool layout1024() const { return station.screen.isLayout1024(); }
    QString orderWindow() const { return layout1024() ? "frmPortateComanda" : "FrmPortateComanda800x600"; }
    QString billWindow() const { return layout1024() ? "FrmNewConto" : "frmNewConto800x600"; }
    QString shot(const QString& name) const { return station.screen.saveScreenshot(shotPrefix + name); }
    TouchScreen& screen() { return station.screen; }

    // The waiter takes the order of a free table: the covers typed, each dish ("Category/Dish")
    // touched on its category's page, the order confirmed.
    void takeOrder(int table, const QStringList& dishes, const QString& shotName, const QString& covers = "2") {
        ModalScript script;
        script.expect(orderWindow()).then([&](Form& w) {
            auto* tableBox = w.findChild<QLineEdit*>("txtTavolo");
            ASSERT_NE(tableBox, nullptr);
            EXPECT_EQ(tableBox->text(), QString::number(table));
            ASSERT_TRUE(screen().tap("txtCoperti"));
            screen().type(covers);
            auto* waiters = w.findChild<QComboBox*>("cbCamerieri");
            ASSERT_NE(waiters, nullptr);
            EXPECT_FALSE(waiters->currentText().isEmpty()) << "no waiter chosen";
            for (const QString& d : dishes) {
                const QStringList categoryDish = d.split('/');
                ASSERT_TRUE(tapCaption(screen(), &w, categoryDish[0]));
                ASSERT_TRUE(tapCaption(screen(), &w, categoryDish[1]));
            }
            if (!shotName.isEmpty()) {
                EXPECT_FALSE(shot(shotName).isEmpty());
            }
            ASSERT_TRUE(tapKey(screen(), &w, ("Conferma")));
        });
        script.expect("frmInfo");  // "INSERIMENTO EFFETTUATO CON SUCCESSO"
        ASSERT_TRUE(screen().tap(tablePlanForm().Command1.find(table)));
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }

    // The table opened again, its bill asked for; then in the bill a document key, whose
    // dialogs the caller scripts.
    void openBill(ModalScript& script, const QString& key, const QString& shotName = {}) {
        script.expect(orderWindow()).then([this](Form& w) { ASSERT_TRUE(tapKey(screen(), &w, ("Conto"))); });
        script.expect(billWindow()).then([this, key, shotName](Form& w) {
            if (!shotName.isEmpty()) {
                EXPECT_FALSE(shot(shotName).isEmpty());
            }
            ASSERT_TRUE(tapKey(screen(), &w, (key)));
        });
    }
};
