#pragma once
// An order taken on the table plan of a started station through its own windows: the table
// touched, the dishes chosen by category page and dish key, "Conferma" pressed.
//
//   takeTableOrder(table, {{"Primi", "Tagliatelle"}, {"Pizze", "Margherita"}});
#include "core/forms/controlarray.h"
#include "modalscript.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// The visible key of the array whose caption is text; null when none.
inline QPushButton* keyWithCaption(const ControlArray<QPushButton>& keys, const QString& text) {
    for (int i : keys.indices())
        if (keys[i]->isVisible() && keys[i]->text().trimmed() == text) return keys[i];
    return nullptr;
}

// Opens the table, adds the dishes (category, dish) with two covers and the first waiter, and
// confirms; the notice after the save is expected. The 800x600 station's window is named apart.
inline void takeTableOrder(int table, const std::vector<std::pair<QString, QString>>& dishes,
                           const QString& window = QStringLiteral("frmPortateComanda")) {
    ModalScript script;
    script.expect(window).then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        ASSERT_GT(w.cbCamerieri->count(), 0);
        w.cbCamerieri->setCurrentIndex(0);
        w.txtCoperti->setText("2");
        for (const auto& [category, dish] : dishes) {
            QPushButton* page = keyWithCaption(w.cmdGenere, category);
            ASSERT_NE(page, nullptr) << category.toStdString();
            page->click();
            QPushButton* key = keyWithCaption(w.txtPiattoNew, dish);
            ASSERT_NE(key, nullptr) << dish.toStdString();
            key->click();
        }
        w.SSConfermaMod->click();
    });
    script.expect("frmInfo");
    QPushButton* key = tablePlanForm().Command1.find(table);
    ASSERT_NE(key, nullptr) << table;
    key->click();
    EXPECT_EQ(script.pending(), 0) << table;
}
