// The warehouse windows opened from the main menu by touch: each field of their search frames
// reads under its caption, at both screen sizes (the bill of materials, the serial register).
#include "core/base/translation.h"
#include "layoutcheck.h"
#include "touchstation.h"
#include "warehouse/billofmaterials.h"
#include "warehouse/serialregister.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// The caption standing right above the control in its frame; empty when none does.
QString captionAbove(QWidget* field) {
    const QRect f = field->geometry();
    for (QLabel* l : field->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = l->geometry();
        if (l->isVisible() && r.bottom() < f.top() && f.top() - r.bottom() <= 8 && r.left() < f.right() && r.right() > f.left())
            return l->text();
    }
    return {};
}

}  // namespace

TEST(TouchSearchCaptions, EachBillOfMaterialsSearchFieldReadsUnderItsCaption) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* w = dynamic_cast<DistintaBase*>(openFromMainMenu(station.screen, "CmdDistintaBase", "DistintaBase", "billofmaterials"));
    ASSERT_NE(w, nullptr);
    const struct {
        QWidget* field;
        const char* caption;
    } fields[] = {
        {w->Descrizione, "Descrizione"}, {w->CmbReparto, "Reparti"},  {w->TxtCodiceBarre, "Codice a barre"},
        {w->Genere, "Genere"},           {w->Fornitore, "Fornitore"}, {w->CbTaglie, "Taglia"},
        {w->Cmbcolore, "Colore"},        {w->CmbMisura, "Materiale"}, {w->TxtCodProdFor, "Cod.Prod.For."},
    };
    for (const auto& [field, caption] : fields) {
        EXPECT_EQ(captionAbove(field), Traduci(caption)) << field->objectName().toStdString();
        EXPECT_EQ(station.screen.untouchable(field), "") << field->objectName().toStdString();
    }
}

TEST(TouchSearchCaptions, EachSerialSearchFieldReadsUnderItsCaption) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* w = dynamic_cast<FrmMatricole*>(openFromMainMenu(station.screen, "CmdElencoMatricole", "FrmMatricole", "serialregister"));
    ASSERT_NE(w, nullptr);
    const struct {
        QWidget* field;
        const char* caption;
    } fields[] = {{w->TxtMatricola, "Matricola"}, {w->Descrizione, "Descrizione"}, {w->CmbClienti, "Cliente"},
                  {w->Fornitore, "Fornitore"},    {w->CmbStato, "Stato"}};
    for (const auto& [field, caption] : fields)
        EXPECT_EQ(captionAbove(field), Traduci(caption)) << field->objectName().toStdString();
}
