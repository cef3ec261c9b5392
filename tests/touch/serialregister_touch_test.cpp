// The serial register opened by touch on an English station: a serial's record opens in the edit
// frame with each field named beside it, in the station's words, whole.
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/listview.h"
#include "touchstation.h"
#include "warehouse/serialregister.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(TouchSerialRegister, EachFieldOfTheRecordIsNamedInTheStationsWords) {
    TouchStation station("MAGAZZINO", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    // Inserted before the window is opened, so the register finds this one row when it loads; its
    // model name comes back in the frame's title below.
    DbPuntoCassa.exec("INSERT INTO TabMatricole (IdMatricola, Matricola, NomeModello, CodModello, Stato, DataCarico) "
                      "VALUES (1, 'SN-001', 'Cappuccino', 'B1', 'Carico', '2026-12-01 00:00:00')");
    auto* w = qobject_cast<FrmMatricole*>(openFromMainMenu(station.screen, "CmdElencoMatricole", "FrmMatricole", "serialregister-record"));
    ASSERT_NE(w, nullptr);
    ListModel& list = w->ListaMatricole->model();
    ASSERT_EQ(list.count(), 1);
    // The list counts its rows from 1. Selecting is separate from opening: the click handler,
    // called directly here, is what brings up the edit frame.
    list.select(1);
    w->ListaMatricole_Click();
    ASSERT_TRUE(w->FrProgressivi->isVisible());
    EXPECT_EQ(w->FrProgressivi->title(), Traduci("Prodotto:") + " Cappuccino");
    // Geometry is relative to the parent, so labels and fields compare only as siblings within the
    // frame.
    const QList<QLabel*> labels = w->FrProgressivi->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    const struct {
        QWidget* field;
        const char* caption;
    } fields[] = {{w->cmbClientiMod, "Cliente:"},       {w->CmbProdotti, "Prodotto:"},        {w->TxtNC, "Note:"},
                  {w->TxtDataProv, "Data Prova:"},      {w->TxtDataAcq, "Data Acquisto:"},    {w->TxtDataReso, "Reso Il:"},
                  {w->TxtVisFat, "Vis/Fat:"},           {w->TxtDataFattura, "Data Fattura:"}, {w->TxtNumDDT, "Num.DDT:"},
                  {w->TxtDataDDT, "Data DDT:"}};
    for (const auto& f : fields) {
        // Every field runs through the same checks, so the trace tells which one failed.
        SCOPED_TRACE(f.caption);
        const QRect at = f.field->geometry();
        const QLabel* caption = nullptr;
        // Of the visible labels that end left of the field and overlap its height, the one
        // reaching furthest right wins: with right edges at 90 and 300 and a field starting at
        // 310, the second.
        for (const QLabel* l : labels)
            if (l->isVisible() && l->geometry().right() < at.left() && l->geometry().top() < at.bottom() &&
                at.top() < l->geometry().bottom() && (!caption || l->geometry().right() > caption->geometry().right()))
                caption = l;
        ASSERT_NE(caption, nullptr) << "no caption beside the field";
        EXPECT_EQ(caption->text(), Traduci(QString::fromUtf8(f.caption)));
        // A word missing from the translation could come back unchanged and still pass the check
        // above; this one catches it.
        EXPECT_NE(caption->text(), QString::fromUtf8(f.caption)) << "shown in Italian";
        EXPECT_LE(QFontMetrics(caption->font()).horizontalAdvance(caption->text()), caption->contentsRect().width());
    }
    w->FrProgressivi->hide();
    w->CmdUscita_Click();
}
