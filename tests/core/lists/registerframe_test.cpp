/*
 * Opens and closes a register panel and picks its rows, checking that a pick closes the panel,
 * runs the row's action if it has one, and logs an action that throws.
 */
#include "core/forms/form.h"
#include "core/lists/registerframe.h"
#include "platform/apperror.h"
#include "uifixture.h"

#include <QGroupBox>
#include <gtest/gtest.h>

TEST(RegisterFrame, RowsRebuiltEachOpeningAndPickRunsTheRowsAction) {
    UiFixture site;
    Form window;
    window.setObjectName("frmProva");
    QStringList ran;
    RegisterFrame frame(&window, "Funzioni", "Funzioni", false,
                        {{"Clienti", "ListaClienti", [&] { ran << "clienti"; }},
                         {"Senza", "Nessuna", nullptr},
                         {"Guasto", "Guasto", [] { throw AppError(5, "Invalid procedure call"); }}});
    const ListModel& rows = frame.ListaTabelle->model();
    frame.toggle();
    EXPECT_FALSE(frame.FrTabelle->isHidden());
    frame.toggle();
    EXPECT_TRUE(frame.FrTabelle->isHidden());
    frame.toggle();
    ASSERT_EQ(rows.count(), 3);  // each row once
    EXPECT_EQ(rows.item(1).SubItems(1), "ListaClienti");

    // No row picked: nothing runs, the panel stays, nothing is logged.
    frame.pick();
    EXPECT_FALSE(frame.FrTabelle->isHidden());
    EXPECT_TRUE(site.logLines().isEmpty());

    struct Case {
        int row;
        QStringList ran;
        bool logged;
    } cases[] = {{1, {"clienti"}, false}, {2, {"clienti"}, false}, {3, {"clienti"}, true}};
    for (const Case& c : cases) {
        frame.toggle();
        // The first pass finds the panel open, so the toggle above closes it and this one reopens
        // it. Opening rebuilds the rows, so the selection has to come afterwards.
        if (frame.FrTabelle->isHidden()) frame.toggle();
        frame.ListaTabelle->model().select(c.row);
        frame.pick();
        EXPECT_TRUE(frame.FrTabelle->isHidden()) << c.row;
        // ran is never cleared: rows 2 and 3 add nothing to the "clienti" of row 1.
        EXPECT_EQ(ran, c.ran) << c.row;
        EXPECT_EQ(site.logLines().join("\n").contains("ListaTabelle_Click"), c.logged) << c.row;
    }
}
