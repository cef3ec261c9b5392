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

struct Field {
    QWidget* field;
    const char* caption;
};

// Each field reads under its caption, in the station's language, and a finger can touch it.
void expectCaptioned(TouchScreen& screen, std::initializer_list<Field> fields) {
    for (const Field& f : fields) {
        EXPECT_EQ(captionAbove(f.field), Traduci(f.caption)) << f.field->objectName().toStdString();
        EXPECT_EQ(screen.untouchable(f.field), "") << f.field->objectName().toStdString();
    }
}

}  // namespace

TEST(TouchSearchCaptions, EachBillOfMaterialsSearchFieldReadsUnderItsCaption) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* w = dynamic_cast<DistintaBase*>(openFromMainMenu(station.screen, "CmdDistintaBase", "DistintaBase", "billofmaterials"));
    ASSERT_NE(w, nullptr);
    expectCaptioned(station.screen, {{w->Descrizione, "Descrizione"}, {w->CmbReparto, "Reparti"}, {w->TxtCodiceBarre, "Codice a barre"},
                                     {w->Genere, "Genere"}, {w->Fornitore, "Fornitore"}, {w->CbTaglie, "Taglia"},
                                     {w->Cmbcolore, "Colore"}, {w->CmbMisura, "Materiale"}, {w->TxtCodProdFor, "Cod.Prod.For."}});
}

TEST(TouchSearchCaptions, EachSerialSearchFieldReadsUnderItsCaption) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* w = dynamic_cast<FrmMatricole*>(openFromMainMenu(station.screen, "CmdElencoMatricole", "FrmMatricole", "serialregister"));
    ASSERT_NE(w, nullptr);
    expectCaptioned(station.screen, {{w->TxtMatricola, "Matricola"}, {w->Descrizione, "Descrizione"}, {w->CmbClienti, "Cliente"},
                                     {w->Fornitore, "Fornitore"}, {w->CmbStato, "Stato"}});
}
