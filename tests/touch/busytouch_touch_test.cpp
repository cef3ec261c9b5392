// Touches made while the program is busy: a window's "Esci" touched while a routine of that window
// still runs is handed over only once the routine has returned (the loading notice is painted
// without letting touches in), so it neither runs in the middle of the routine nor deletes the
// window under it.
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/skinelements.h"
#include "masterdata/suppliers.h"
#include "masterdata/suppliers/supplierwindow.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Whether a window was deleted before a moment of its routine (the routine's last message).
struct Lifetime {
    explicit Lifetime(QObject* w) : watched(w) {
        QObject::connect(w, &QObject::destroyed, [this] {
            if (!routineEnded) deletedDuringRoutine = true;
        });
    }
    QPointer<QObject> watched;
    bool routineEnded = false;
    bool deletedDuringRoutine = false;
};

// A skin key by the caption it shows.
QWidget* keyShowing(Form& w, const QString& caption) {
    for (QWidget* l : w.findChildren<QWidget*>("LblPulsante"))
        if (auto* label = qobject_cast<QLabel*>(l); label && l->isVisible() && label->text().trimmed() == caption) return l;
    return nullptr;
}

}  // namespace

// The supplier register: "Elimina" confirmed, "Esci" touched while the deletion's notice shows.
TEST(TouchWhileBusy, EsciDuringASupplierDeletionWaitsForIt) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    DbPuntoCassa.exec("INSERT INTO Fornitori (Codice, Descrizione) VALUES (9101, 'Aaa Forniture')");
    CaricaFornitoriRAM();
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(screen.tap(menuKey(*main, "CmdFornitori")));
    auto* w = qobject_cast<frmFornitori*>(formregistry::find("frmFornitori"));
    ASSERT_NE(w, nullptr);
    w->raise();
    ListModel& list = w->LstForn->model();
    int row = 0;
    for (int i = 1; i <= list.count(); ++i)
        if (list.item(i).Key.toInt() == 9101) row = i;
    ASSERT_GT(row, 0);
    list.item(row).Checked = true;
    QWidget* esci = keyShowing(*w, "Esci");
    ASSERT_NE(esci, nullptr);
    const QPoint esciAt = TouchScreen::screenGeometry(esci).center();

    Lifetime life(w);
    bool esciTaken = false, esciBeforeTheDeletion = false;
    QObject::connect(qobject_cast<SkinLabel*>(esci), &SkinLabel::clicked, [&] {
        esciTaken = true;
        esciBeforeTheDeletion = DbPuntoCassa.scalar("SELECT COUNT(*) FROM Fornitori WHERE Codice = 9101").toInt() != 0;
    });
    ModalScript script;
    script.expect("FrmNewMsgBox").then([&](Form&) { screen.tapWhileBusy(esciAt); }).click("CmdOk");  // "Sei sicuro di voler eliminare?"
    script.expect("FrmNewMsgBox").then([&](Form&) { life.routineEnded = true; }).click("CmdOk");  // "Operazione Effettuata"
    ASSERT_TRUE(screen.tap(keyShowing(*w, "Elimina")));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(esciTaken);
    EXPECT_FALSE(esciBeforeTheDeletion) << "'Esci' ran in the middle of the deletion";
    EXPECT_FALSE(life.deletedDuringRoutine) << "the window was deleted while its deletion still ran";
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Fornitori WHERE Codice = 9101").toInt(), 0);
    // The touch was handed over after the routine: the window is closed.
    EXPECT_EQ(screen.waitingTouches(), 0);
    EXPECT_EQ(formregistry::find("frmFornitori"), nullptr);
}
