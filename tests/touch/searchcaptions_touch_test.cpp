// The warehouse windows opened from the main menu by touch: each field of their search frames
// reads under its caption, at both screen sizes (the bill of materials, the serial register).
#include "core/base/translation.h"
#include "layoutcheck.h"
#include "touchstation.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <gtest/gtest.h>
#include <vector>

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
    const char* name;     // the control's object name
    const char* caption;  // its caption, in Italian
};

struct SearchWindow {
    const char* what;
    const char* menuKey;
    const char* window;
    const char* screenshot;
    std::vector<Field> fields;
};

void PrintTo(const SearchWindow& w, std::ostream* os) { *os << w.what; }

const SearchWindow kWindows[] = {
    {"BillOfMaterials", "CmdDistintaBase", "DistintaBase", "billofmaterials",
     {{"Descrizione", "Descrizione"}, {"CmbReparto", "Reparti"}, {"TxtCodiceBarre", "Codice a barre"}, {"Genere", "Genere"},
      {"Fornitore", "Fornitore"}, {"CbTaglie", "Taglia"}, {"Cmbcolore", "Colore"}, {"CmbMisura", "Materiale"},
      {"TxtCodProdFor", "Cod.Prod.For."}}},
    {"SerialRegister", "CmdElencoMatricole", "FrmMatricole", "serialregister",
     {{"TxtMatricola", "Matricola"}, {"Descrizione", "Descrizione"}, {"CmbClienti", "Cliente"}, {"Fornitore", "Fornitore"},
      {"CmbStato", "Stato"}}},
};

class TouchSearchCaptions : public testing::TestWithParam<SearchWindow> {};

}  // namespace

// Each field of the window's search reads under its caption, in the station's language, and a
// finger can touch it.
TEST_P(TouchSearchCaptions, EachSearchFieldReadsUnderItsCaption) {
    const SearchWindow& c = GetParam();
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    Form* w = openFromMainMenu(station.screen, c.menuKey, c.window, c.screenshot);
    ASSERT_NE(w, nullptr);
    for (const Field& f : c.fields) {
        auto* field = w->findChild<QWidget*>(f.name);
        ASSERT_NE(field, nullptr) << f.name;
        EXPECT_EQ(captionAbove(field), Traduci(f.caption)) << f.name;
        EXPECT_EQ(station.screen.untouchable(field), "") << f.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TouchSearchCaptions, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<SearchWindow>& c) { return std::string(c.param.what); });
