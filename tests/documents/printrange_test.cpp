// The print-range prompt: its answer in Tag, the choice and the page list as typed.
#include "core/forms/formregistry.h"
#include "documents/printrange/frmselezionaperstampa.h"
#include "modalscript.h"
#include "uifixture.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Drives the modal prompt through a ModalScript and then reads the form's public controls.
// Show(vbModal) holds the caller until the prompt closes, so the steps are queued first and the
// results are checked afterwards on the instance that form<> returns.
struct PrintRangeSite : ::testing::Test, UiFixture {};

TEST_F(PrintRangeSite, TheAnswerTheChoiceAndThePageList) {
    // An empty string differs from nullptr: the box gets the focus but no text, and that alone
    // must move the choice to the range. In the third case the spaces and the letter are dropped,
    // so "1, 4-9 a" reads back as "1,4-9".
    struct Case {
        const char* typed;  // nullptr: the box is never touched
        const char* button;
        const char *tag, *pages;
        bool range;
    } cases[] = {
        {nullptr, "Command1", "OK", "", false},
        {"", "Command1", "OK", "", true},
        {"1, 4-9 a", "Command1", "OK", "1,4-9", true},
        {"3-7", "Command2", "NOK", "3-7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        {
            ModalScript script;
            auto& step = script.expect("frmSelezionaPerStampa");
            if (c.typed)
                step.then([](Form& f) {
                        // The focus event is sent by hand, ahead of the keys, because the switch
                        // to the range hangs on it.
                        QFocusEvent in(QEvent::FocusIn);
                        QCoreApplication::sendEvent(static_cast<frmSelezionaPerStampa&>(f).txtIntervallo, &in);
                    })
                    .keys("txtIntervallo", c.typed);
            step.click(c.button);
            form<frmSelezionaPerStampa>().Show(vbModal);
        }
        auto& d = form<frmSelezionaPerStampa>();
        EXPECT_EQ(d.Tag, c.tag);
        EXPECT_EQ(d.OptStampa.at(1)->isChecked(), c.range);
        EXPECT_EQ(d.OptStampa.at(0)->isChecked(), !c.range);
        EXPECT_EQ(d.txtIntervallo->text(), c.pages);
        // The next case must not inherit this one's text: the last expects just "3-7" after
        // "1,4-9".
        d.Unload();
    }
}

// An English station reads the prompt in English.
TEST_F(PrintRangeSite, TheTextsInTheStationsLanguage) {
    useEnglish({{"Seleziona Pagine per Stampa", "Select Pages to Print"}, {"Tutte", "All"}, {"Intervallo (Pagg.)", "Range (Pages)"},
                {"Conferma", "Confirm"}, {"Annulla", "Cancel"}});
    // Declared outside the block because the step fills it by reference while the prompt is up.
    QStringList shown;
    {
        ModalScript script;
        script.expect("frmSelezionaPerStampa").then([&](Form& f) {
            auto& d = static_cast<frmSelezionaPerStampa&>(f);
            shown << d.Frame1->title() << d.OptStampa.at(0)->text() << d.OptStampa.at(1)->text() << d.Command1->text() << d.Command2->text();
            d.Command2->click();
        });
        form<frmSelezionaPerStampa>().Show(vbModal);
    }
    EXPECT_EQ(shown, QStringList({"Select Pages to Print", "All", "Range (Pages)", "Confirm", "Cancel"}));
    form<frmSelezionaPerStampa>().Unload();
}

}  // namespace
