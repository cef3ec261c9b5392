// The bill of materials opened by touch: on an English station its two quick searches read their
// words apart and each offers a print key a finger reaches, which prints the bill's lines; its two
// "Elimina" keys each stand under the list they remove from.
#include "core/base/translation.h"
#include "core/lists/listsearch.h"
#include "core/forms/listview.h"
#include "warehouse/billofmaterials.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QGroupBox>
#include <QFontMetrics>
#include <QLabel>
#include <QAbstractItemView>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TouchBillOfMaterials, EachQuickSearchPrintsTheBillLines) {
    TouchStation station("MAGAZZINO", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    Form* w = openFromMainMenu(station.screen, "CmdDistintaBase", "DistintaBase", "billofmaterials-english");
    ASSERT_NE(w, nullptr);
    for (int panel : {0, 1}) {
        SCOPED_TRACE(panel);
        auto* frame = w->findChild<QGroupBox*>(QStringLiteral("FrRicercaVeloce_%1").arg(panel));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title(), quickSearchCaption());
        EXPECT_EQ(station.screen.untouchable(frame), "");
        auto* print = w->findChild<QPushButton*>(QStringLiteral("CmdStampaLista_%1").arg(panel));
        ASSERT_NE(print, nullptr);
        EXPECT_EQ(print->text(), "Print");
        // No bill is open yet: the print says so rather than printing nothing.
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        ASSERT_TRUE(station.screen.tap(print));
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], Traduci("Nessuna Distinta selezionata"));
    }
}

// The bill's "Elimina" and the line's "Elimina" stood side by side in the bottom row under the
// lines: each stands under its own list, the nearest list above it.
TEST(TouchBillOfMaterials, EachEliminaKeyStandsUnderTheListItRemovesFrom) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    Form* w = openFromMainMenu(station.screen, "CmdDistintaBase", "DistintaBase", "billofmaterials");
    ASSERT_NE(w, nullptr);
    const QStringList lists{"ListaDistintaPadre", "ListaDistintaFiglio", "ListaProdotti"};
    for (const auto& [key, list] : {std::pair{"CmdRimuoviDistinta", "ListaDistintaPadre"}, std::pair{"CmdRimuovi", "ListaDistintaFiglio"}}) {
        // The key a finger meets is its drawn caption on its drawn face.
        const int number = key == QLatin1String("CmdRimuovi") ? 1 : 7;
        QWidget* caption = drawnKey(*w, w->findChild<QPushButton*>(key), number);
        ASSERT_NE(caption, nullptr) << key;
        EXPECT_EQ(station.screen.untouchable(caption), "") << key;
        QWidget* face = caption->isWindowType() || caption->objectName() != QLatin1String("LblPulsante") ? caption : w->ImgSfondo().at(number - 1);
        const QRect at = TouchScreen::screenGeometry(face);
        QString nearest;
        int nearestBottom = -1;
        for (const QString& name : lists) {
            const QRect l = TouchScreen::screenGeometry(w->findChild<QAbstractItemView*>(name));
            if (l.bottom() < at.top() && l.left() < at.right() && at.left() < l.right() && l.bottom() > nearestBottom) {
                nearest = name;
                nearestBottom = l.bottom();
            }
        }
        EXPECT_EQ(nearest.toStdString(), list) << key;
        EXPECT_LT(at.top() - nearestBottom, 24) << key << " stands apart from its list";
    }
}

// On an English station every caption of the new-bill and component frames reads whole beside
// its field, and each frame, opened by its key, stands over everything it is shown on.
TEST(TouchBillOfMaterials, EntryFramesReadWholeInEnglishOverTheWindow) {
    TouchStation station("MAGAZZINO", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* w = qobject_cast<DistintaBase*>(openFromMainMenu(station.screen, "CmdDistintaBase", "DistintaBase", "billofmaterials-frames"));
    ASSERT_NE(w, nullptr);
    const auto check = [w](QGroupBox* frame) {
        SCOPED_TRACE(frame->objectName().toStdString());
        ASSERT_TRUE(frame->isVisible());
        int captions = 0;
        for (QWidget* c : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!c->isVisible()) continue;
            // Its right end is the frame's, not a control of the window lying over it.
            QWidget* top = w->childAt(c->mapTo(w, QPoint(c->width() - 2, c->height() / 2)));
            EXPECT_TRUE(top == c || c->isAncestorOf(top)) << c->objectName().toStdString() << " under "
                                                          << (top ? top->objectName().toStdString() : "nothing");
            const auto* l = qobject_cast<QLabel*>(c);
            if (!l || l->text().trimmed().isEmpty()) continue;
            ++captions;
            const QRect have = l->contentsRect();
            const QRect need = QFontMetrics(l->font()).boundingRect(QRect(0, 0, have.width(), 100000),
                                                                     l->wordWrap() ? Qt::TextWordWrap : 0, l->text());
            EXPECT_LE(need.width(), have.width()) << l->text().toStdString();
            EXPECT_LE(need.height(), have.height() + 2) << l->text().toStdString();
        }
        EXPECT_EQ(captions, 4);
    };
    w->CmdInsDistinta_Click();
    check(w->FrInsDistinta);
    w->FrInsDistinta->hide();
    ListModel& products = w->ListaProdotti->model();
    ASSERT_GT(products.count(), 0);
    products.select(1);
    w->ListaProdotti_Click();
    check(w->FrFiglio);
    w->FrFiglio->hide();
    w->CmdEsci_Click();
}
