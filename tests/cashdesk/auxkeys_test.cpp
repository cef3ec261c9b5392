#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/startup/mainroutine.h"
#include "core/settings/interfacesettings.h"
#include "platform/taskbar.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "uifixture.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A window that only records whether it is shown.
class PlanStub : public Form {
public:
    explicit PlanStub(const QString& name) { setObjectName(name); }
};

struct AuxSite : UiFixture {
    AuxSite() : UiFixture(options()) {
        for (const QString& name : {startwin::PianoTavoli, startwin::PianoTavoli800})
            registerFormFactory(name, [name] { return new PlanStub(name); });
        parolechiavetradotte();
    }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        o.withCompany = true;  // its lists print
        return o;
    }
};

// "Tavoli" hides the till and the main window and shows the plan of the station's layout only.
TEST(CashDeskAuxKeys, TablesKeyShowsThePlanOfTheLayout) {
    for (const bool layout1024 : {true, false}) {
        AuxSite s;
        station().layout1024 = layout1024;
        PrincipaleCassa& till = form<PrincipaleCassa>();
        till.Show();
        till.CmdOrdalis_Click();
        EXPECT_FALSE(till.isVisible());
        const QString shown = layout1024 ? startwin::PianoTavoli : startwin::PianoTavoli800;
        const QString other = layout1024 ? startwin::PianoTavoli800 : startwin::PianoTavoli;
        ASSERT_NE(formregistry::find(shown), nullptr) << layout1024;
        EXPECT_TRUE(formregistry::find(shown)->isVisible());
        EXPECT_EQ(formregistry::find(other), nullptr) << layout1024;
    }
}

// The taskbar: shown again by the handle the last hiding found, nothing before any hiding; the
// "Tavoli" key shows it again on its way back to the plan.
TEST(CashDeskAuxKeys, TaskbarHiddenAndShownByItsHandle) {
    AuxSite s;
    platform::FakeTaskbar bar;
    platform::setTaskbar(&bar);
    PrincipaleCassa& till = form<PrincipaleCassa>();
    till.UnhideTaskbar();
    EXPECT_EQ(bar.calls, 0);
    till.HideTaskbar();
    till.HideTaskbar();
    EXPECT_FALSE(bar.visible);
    till.UnhideTaskbar();
    EXPECT_TRUE(bar.visible);
    till.HideTaskbar();
    till.Show();
    till.CmdOrdalis_Click();
    EXPECT_TRUE(bar.visible);
    EXPECT_EQ(bar.calls, 5);
    platform::setTaskbar(nullptr);
}

// The three list keys print their list with their headings, totals and room note; others do nothing.
TEST(CashDeskAuxKeys, ListKeysPrintTheirList) {
    AuxSite s;
    PreviewModel shown;
    int shows = 0;
    setPreviewPresenter([&](PreviewModel& m) {
        ++shows;
        shown = std::move(m);
    });
    PrincipaleCassa& till = form<PrincipaleCassa>();
    for (ListView* l : {till.LstCercaProd, till.LstConsumiDaPagare, till.LstConsumiPagati}) {
        ListModel& m = l->model();
        while (m.columnCount() < 8) m.addColumn(QString("C%1").arg(m.columnCount() + 1));
        ListItem& r = m.add("Caffe");
        for (int c = 1; c < 8; ++c) r.setSubItems(c, c == 4 ? "2,50" : "x");
    }
    till.TxtNumStanza->setText("12");
    till.TxtCodCliente->setText("abc");
    till.CmdStampaLista_Click(0);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(shown.TxtModuloChiamante, "StampaLista");
    till.CmdStampaLista_Click(2);
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(shown.job.array[3].Testo[1], "Totale: 2,50");
    till.CmdStampaLista_Click(3);
    EXPECT_EQ(shows, 2);
    setPreviewPresenter({});
}

// The default product picture: the picture area shows its first picture again, hides the
// product's; a default that names no file, or none at all, leaves the picture it has.
TEST(CashDeskAuxKeys, DefaultProductPicture) {
    AuxSite s;
    PrincipaleCassa& till = form<PrincipaleCassa>();
    QImage picture(24, 12, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(s.path("vetrina.png"), "PNG"));
    QDir().mkpath(s.path("Images/Servizio"));  // the picture a station without the setting shows
    ASSERT_TRUE(QImage(30, 30, QImage::Format_RGB32).save(s.path("Images/Servizio/puntocassa.gif"), "PNG"));
    const QPixmap before(10, 10);
    for (const QString& missing : {s.path("nessuna.gif"), QString()}) {
        till.ImgProdotto->setPixmap(before);
        till.ImgProdotto->hide();
        till.imgProdotto2->show();
        cashDeskSettings().ImgDefault = missing;
        till.VediImgDefault();
        EXPECT_FALSE(till.ImgProdotto->isHidden());
        EXPECT_TRUE(till.imgProdotto2->isHidden());
        EXPECT_EQ(till.ImgProdotto->pixmap().size(), QSize(10, 10)) << missing.toStdString();
    }
    cashDeskSettings().ImgDefault = s.path("vetrina.png");
    till.VediImgDefault();
    EXPECT_EQ(till.ImgProdotto->pixmap().size(), QSize(24, 12));
}

}  // namespace
