#include "orderhistorydocument.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include "core/data/databaseset.h"
#include "core/dialogs/manuals.h"
#include "core/forms/formregistry.h"
#include "core/settings/stationroot.h"
#include "reports/solddishes/dayreportwindow.h"
#include "reports/solddishes/solddishwindow.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>

// The window searches on each activation: category merge, totals, largest amount first; an empty
// period answers "Stampa" with "Nessun piatto trovato".
TEST(SoldDishWindow, SearchTotalsAndEmptyPrint) {
    UiFixture site(RestaurantSite::options());
    PathProgramma();
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Primi', 1), ('Secondi', 2)");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, TipoPiatto) VALUES ('1', 'Lasagne', 'Primi'), ('2', 'Tagliata', 'Secondi')");
    site.clock().set(QDateTime(QDate(2024, 5, 10), QTime(13, 0)));
    writeOrderHistory({1, "R1", {{"Lasagne", "2", "18,00", ""}}, "", "", true, "1"});
    writeOrderHistory({1, "R2", {{"LASAGNE", "1", "9,00", ""}}, "", "", true, "2"});
    writeOrderHistory({1, "R3", {{"Tagliata", "1", "22,00", ""}}, "", "", true, "3"});
    auto& w = form<AnalisiIncassiZorid>();
    EXPECT_EQ(w.cbGeneri->count(), 3);
    EXPECT_EQ(w.cbGeneri->itemText(0), "");
    w.MaskDal->setDate(QDate(2024, 5, 10));
    w.MaskAl->setDate(QDate(2024, 5, 10));
    w.cmdRicerca_Click();
    ASSERT_EQ(w.ListPiattiVenduti->model().count(), 3);
    QStringList byAmount;
    for (const ListItem& it : w.ListPiattiVenduti->model().items()) byAmount << it.SubItems(1) + " " + it.SubItems(5);
    EXPECT_EQ(byAmount, (QStringList{"Tagliata 22,00", "Lasagne 18,00", "LASAGNE 9,00"}));
    EXPECT_EQ(w.LblTotQuantità->text(), "Totale Quantità: 4");
    EXPECT_TRUE(w.LblTotaleIncasso->text().endsWith(": 49,00")) << w.LblTotaleIncasso->text().toStdString();
    // The quantities on the period's 100 bars, each row at its place in the sorted list, under
    // the hours of the one day searched.
    EXPECT_EQ(w.FrGrafico->title(), "Grafico Quantità / Portate");
    ASSERT_TRUE(w.MSChart1);
    ASSERT_EQ(w.MSChart1->chart()->series().size(), 1);
    const QBarSet* bars = qobject_cast<QBarSeries*>(w.MSChart1->chart()->series()[0])->barSets()[0];
    ASSERT_EQ(bars->count(), 101);
    std::map<int, double> drawn;
    for (int i = 0; i < bars->count(); ++i)
        if (bars->at(i) != 0) drawn[i] = bars->at(i);
    EXPECT_EQ(drawn, (std::map<int, double>{{25, 1}, {50, 2}, {75, 1}}));
    const auto axes = w.MSChart1->chart()->axes(Qt::Horizontal);
    ASSERT_EQ(axes.size(), 1);
    EXPECT_EQ(qobject_cast<QCategoryAxis*>(axes[0])->categoriesLabels(), (QStringList{"00:00", "12:00", "24:00"}));
    w.cbGeneri->setCurrentText("Primi");
    w.cmdRicerca_Click();
    ASSERT_EQ(w.ListPiattiVenduti->model().count(), 1);
    EXPECT_EQ(w.ListPiattiVenduti->model().item(1).SubItems(2), "3");
    EXPECT_EQ(w.ListPiattiVenduti->model().column(1).Text, "Genere");

    w.MaskDal->setDate(QDate(2024, 5, 11));
    w.MaskAl->setDate(QDate(2024, 5, 11));
    w.cmdRicerca_Click();
    EXPECT_EQ(w.ListPiattiVenduti->model().count(), 0);
    EXPECT_EQ(w.LblTotQuantità->text(), "Totale Quantità: 0");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // Nessun piatto trovato
    w.StampaPiatti_Click();
    // The help key opens the window's manual.
    QDir().mkpath(site.path("Manuale/ITA"));
    site.writeFile("Manuale/ITA/ANALISI_INCASSI.pdf", "%PDF");
    QStringList opened;
    setDocumentOpener([&](const QString& file) { opened << file; });
    w.ImgHelp->click();
    setDocumentOpener(nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("ANALISI_INCASSI.pdf"));
    w.Unload();
}

// The day report on an English station: the caption keeps its own words with the day, the grid
// lists the day's lines in green under an 800-twip quantity column and runs six empty rows on.
TEST(DayReportWindow, CaptionAndGridOfTheDay) {
    UiFixture site(RestaurantSite::options());
    site.useEnglish({{"Storico Portate del giorno:", "Dishes of the day:"}, {"Quantità", "Quantity"}, {"Descrizione", "Description"}});
    site.clock().set(QDateTime(QDate(2024, 5, 10), QTime(13, 0)));
    writeOrderHistory({1, "R1", {{"Lasagne", "2", "18,00", ""}, {"Tiramisù", "1", "5,00", ""}}, "", "", true, "1"});
    auto& w = form<frmRapportoVenduto>();
    w.Load();
    EXPECT_EQ(w.caption(), "Storico Portate del giorno: 10/05/2024");
    const ListModel& m = w.flg10Portate->model();
    EXPECT_EQ(m.column(1).Text, "Quantity");
    EXPECT_EQ(m.column(1).Width, 800);
    EXPECT_EQ(m.column(2).Width, 5000);
    EXPECT_EQ(w.LblTotPiattiServiti->text(), "3");
    ASSERT_EQ(m.count(), 2 + 6);
    EXPECT_EQ(m.item(1).Text, "2");
    EXPECT_EQ(m.item(1).SubItems(1), "Lasagne");
    for (int column : {0, 1}) EXPECT_EQ(m.item(2).cellColor(column), WinColor(65280)) << column;
    for (int i = 3; i <= m.count(); ++i) EXPECT_TRUE(m.item(i).Text.isEmpty() && m.item(i).SubItems(1).isEmpty()) << i;
    w.Unload();
}

// A figure whose table cannot be read is logged and left at what it reached; the other figures
// and the day's lines are still shown.
TEST(DayReportWindow, AnUnreadableTableLeavesTheOtherFigures) {
    UiFixture site(RestaurantSite::options());
    site.clock().set(QDateTime(QDate(2024, 5, 10), QTime(13, 0)));
    writeOrderHistory({1, "R1", {{"Lasagne", "2", "18,00", ""}}, "", "", true, "1"});
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, NumCoperti) VALUES (7, 4)");
    dbContabilita.exec("ALTER TABLE Fatture RENAME TO FattureAltrove");
    auto& w = form<frmRapportoVenduto>();
    w.Load();
    EXPECT_EQ(w.LblTotPiattiServiti->text(), "2");
    EXPECT_EQ(w.lblTavoliAperti->text(), "1");
    EXPECT_EQ(w.LblCopertiAperti->text(), "4");
    EXPECT_EQ(w.flg10Portate->model().item(1).SubItems(1), "Lasagne");
    EXPECT_TRUE(site.errorLog().contains("frmRapportoVenduto-RecuperoDatiStorico")) << site.errorLog().toStdString();
    w.Unload();
    dbContabilita.exec("ALTER TABLE FattureAltrove RENAME TO Fatture");
}
