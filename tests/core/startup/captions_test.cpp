#include "core/startup/captions.h"
#include "core/settings/companydata.h"
#include "core/forms/formregistry.h"
#include "core/base/stationstate.h"
#include "uifixture.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

Form& placeholder(const QString& name) {
    registerPlaceholderForm(name);
    Form* f = formByName(name);
    for (const char* label : {"LblNomeZorid", "LblTitolo"})
        if (name == "frmPrincipale" && !f->control(label)) (new QLabel(f))->setObjectName(label);
    return *f;
}

}  // namespace

TEST(Captions, MainWindowCaptionFollowsTheStationType) {
    for (const QString tipo : {"Amministratore", "AMMINISTRATORE", "Sala"}) {
        UiFixture site;
        station().TipoPostazione = tipo;
        companyData().NomeTitolare = "Ornella Bassi";
        Form& main = placeholder("frmPrincipale");
        FormCaptionSet(&main, 1);
        const QString expected = (tipo == "Amministratore" ? "Server  " : "Client  ") + QString("   Vers. 3.") +
                                 QString::number(programRevision());
        EXPECT_EQ(main.windowTitle(), expected);
        EXPECT_EQ(controlText(main.control("LblNomeZorid")), "Ornella Bassi");
        EXPECT_EQ(controlText(main.control("LblTitolo")), "Menù Funzioni");
        Form& cash = placeholder("PrincipaleCassa");
        FormCaptionSet(&cash, 1);
        EXPECT_EQ(cash.windowTitle(), expected);
        resetCompanyData();
    }
}

TEST(Captions, TimerTickRunsTheCashDeskClockOnlyWhenShown) {
    UiFixture site;
    site.clock().set(QDateTime(QDate(2025, 3, 7), QTime(21, 5, 9)));
    Form& main = placeholder("frmPrincipale");
    FormCaptionSet(&main, 1);
    Form& cash = placeholder("PrincipaleCassa");
    const int logged = site.logLines().size();  // what the window's own load logged
    cash.setWindowTitle("prima");
    FormCaptionSet(&cash, 0);
    EXPECT_EQ(cash.windowTitle(), "prima");
    cash.Show();
    FormCaptionSet(&cash, 0);
    EXPECT_EQ(cash.windowTitle(), main.windowTitle() + " - 07/03/2025 - 21:05:09");
    EXPECT_EQ(site.logLines().size(), logged);
}
