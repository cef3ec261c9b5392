/*
 * Drives the window that keeps the variants archive and also lets variants be chosen for a row of
 * the order. FormChiamanteVarianti, set before form<Varianti>() creates the window, decides
 * between the two uses. Handlers are called directly, while ModalScript answers the boxes that
 * open during the call. In the picker the choice is held by the window until SSChiudi_Click
 * carries it into the row of OrderDouble or CmdUscita_Click drops it; VariantiScelte and
 * VariantiConfermate are the shared results. Code allotment, paging and the printed list are
 * tested without the window.
 */
#include "orderrowline.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"
#include "windowicons.h"

#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/manuals.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/stationroot.h"
#include "masterdata/products.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/dishes/variantwindow.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

struct VariantSite : UiFixture {
    VariantSite() : UiFixture(RestaurantSite::options()) {
        PathProgramma();
        parolechiavetradotte();
    }
    void variants(int n) {
        // The number in the name is padded to three digits, V001 to V153, so that text order and
        // number order agree.
        for (int i = 1; i <= n; ++i)
            dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES (?, ?, 0)",
                         {QString::number(i), QString("V%1").arg(i, 3, 10, QChar('0'))});
    }
};

// The order window's list with one selected row: quantity, dish, total, unit price, variants.
struct OrderDouble : OrderWindowRole {
    ListModel rows, deleted;
    QString text(const QString&) const override { return {}; }
    void setText(const QString&, const QString&) override {}
    ListModel& LstPortate() override { return rows; }
    ListModel& LstPortateEliminate() override { return deleted; }
    explicit OrderDouble(const QStringList& variants, const QString& qty = "2", const QString& unit = "10,00") {
        ListItem& it = rows.add("1");
        it.setSubItems(1, qty);
        it.setSubItems(2, "Carbonara");
        it.setSubItems(3, "20,00");
        it.setSubItems(4, unit);
        // Variants fill the columns from 5 on, so col(6) is the second one; columns without a
        // variant stay empty.
        for (int k = 0; k < variants.size(); ++k) it.setSubItems(5 + k, variants[k]);
        withShownLine(it);
        rows.select(1);
        // The picker reaches the order through this hook, which holds a bare pointer to the
        // double. The double must therefore live as long as the picker uses it; the next one built
        // takes the hook over.
        orderNeighbours().orderWindow = [this] { return this; };
    }
    QString col(int k) { return rows.item(1).SubItems(k); }
};

Varianti& openPicker() {
    FormChiamanteVarianti = "frmPortateComanda";
    // A window left by an earlier block is unloaded so that form() creates a new one, which reads
    // the variants of the current order's row. Otherwise the old choice would still be in it.
    if (Form* f = formregistry::find("Varianti")) f->Unload();
    return form<Varianti>();
}

// Selects the row and then calls the click handler itself. Rows count from 1. FAIL leaves only
// this helper, so the calling test carries on after a description that is not found.
void chooseFromArchive(Varianti& w, const QString& description) {
    ListModel& m = w.Listvarianti->model();
    for (int i = 1; i <= m.count(); ++i)
        if (m.item(i).SubItems(1) == description) {
            m.select(i);
            w.Listvarianti_Click();
            return;
        }
    FAIL() << description.toStdString();
}

}  // namespace

TEST(VariantCodesInArchive, SkipReservedAndStopAtTheLast) {
    // Codes 797 to 899 are skipped, so 796, 850 and 899 all lead to 900. 32767, the largest signed
    // 16-bit number, has no successor: the result is empty and does not wrap round.
    const std::pair<qint32, std::optional<qint32>> cases[] = {{0, 1}, {12, 13}, {796, 900}, {850, 900}, {899, 900},
                                                               {32766, 32767}, {32767, std::nullopt}};
    for (const auto& [largest, next] : cases) EXPECT_EQ(followingVariantCode(largest), next) << largest;
    VariantSite site;
    qint32 code = 0;
    EXPECT_EQ(insertVariant("Formaggio", platform::Currency::fromText("2.3"), &code), VariantInsert::Inserted);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(dbZorid.scalar("SELECT Valore FROM TabellaVarianti WHERE CodVariante = '1'").toDouble(), 2.3);  // not 2,2999999
    EXPECT_EQ(insertVariant("FORMAGGIO", 1, &code), VariantInsert::Duplicate);
    // Capitals of every letter, accented ones too; an accent still makes another variant.
    EXPECT_EQ(insertVariant(QString::fromUtf8("Più sale"), 0), VariantInsert::Inserted);
    EXPECT_EQ(insertVariant(QString::fromUtf8("PIÙ SALE"), 0), VariantInsert::Duplicate);
    EXPECT_EQ(insertVariant(QString::fromUtf8("Piu sale"), 0), VariantInsert::Inserted);
    // Compared as text, 99 would be the largest code and the next one 100; compared as numbers it
    // is 796, whose successor is 900.
    dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione) VALUES ('796', 'X'), ('99', 'Y')");
    EXPECT_EQ(insertVariant("Pepe", 0, &code), VariantInsert::Inserted);
    EXPECT_EQ(code, 900);  // numeric, not text, order: 900 after 796
    dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione) VALUES ('32767', 'Ultima')");
    EXPECT_EQ(insertVariant("Sale", 0, &code), VariantInsert::Full);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaVarianti WHERE Descrizione = 'Sale'").toInt(), 0);
}

TEST(VariantPaging, PagesOfSixteen) {
    // afterForward and afterLast are the pages reached, counted from 0. Sixteen entries fill
    // exactly one page, so forward() stays on 0. With 40 entries the last page is 2 and holds 40 -
    // 32 = 8 rows.
    struct Case {
        int entries;
        int afterForward, afterLast, rowsOnLast;
    } cases[] = {{0, 0, 0, 0}, {16, 0, 0, 16}, {17, 1, 1, 1}, {40, 1, 2, 8}};
    for (const Case& c : cases) {
        VariantPages p;
        for (int i = 0; i < c.entries; ++i) p.entries.push_back({QString::number(i + 1), "V", platform::Currency::fromText("1.5")});
        p.forward();
        EXPECT_EQ(p.page, c.afterForward) << c.entries;
        // The second step back starts from page 0 and must stay there; a negative page would point
        // before the first entry.
        p.back();
        p.back();
        EXPECT_EQ(p.page, 0);
        p.last();
        EXPECT_EQ(p.page, c.afterLast) << c.entries;
        EXPECT_EQ(static_cast<int>(p.rows(false).size()), c.rowsOnLast) << c.entries;
    }
    VariantPages p;
    p.entries.push_back({"1", "V", platform::Currency::fromText("1.5")});
    EXPECT_EQ(p.rows(true)[0][2], "1,50");
    EXPECT_EQ(p.rows(false)[0][2], "1,5");
}

TEST(VariantWindow, ArchiveInsertNoticeOnlyOnSuccess) {
    VariantSite site;
    FormChiamanteVarianti = "frmPrincipale";
    auto& w = form<Varianti>();
    EXPECT_FALSE(w.pickerMode());
    w.CmdInserimento_Click();
    {
        // The apostrophe is refused as soon as the text is set: the notice opens during setText,
        // with no button pressed, and the box is emptied.
        ModalScript script;
        script.expect("frmInfo");
        w.txtNewVar->setText("all'olio");
        EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "Carattere non ammesso");
    }
    EXPECT_EQ(w.txtNewVar->text(), "");
    w.txtNewVar->setText("Formaggio");
    w.TxtPrezzo->setText("1,5");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.CmdAggiungi_Click();
        EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "Variante inserita");
    }
    EXPECT_EQ(w.Listvarianti->model().count(), 1);
    EXPECT_EQ(w.Listvarianti->model().item(1).SubItems(2), "1,50");
    // The first page shows two decimals, a variant that costs nothing too; paging the plain number.
    w.CmdInserimento_Click();
    // No price is entered this time, and the 1,5 typed for Formaggio must not carry over: the new
    // row shows 0,00.
    w.txtNewVar->setText("Senza sale");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.CmdAggiungi_Click();
    }
    ASSERT_EQ(w.Listvarianti->model().count(), 2);
    EXPECT_EQ(w.Listvarianti->model().item(2).SubItems(2), "0,00");
    w.cmdVariaPrimoG_Click();
    EXPECT_EQ(w.Listvarianti->model().item(2).SubItems(2), "0");
    // A failed insertion shows no "Variante inserita".
    dbZorid.exec("CREATE TRIGGER refuse BEFORE INSERT ON TabellaVarianti BEGIN SELECT RAISE(ABORT, 'locked'); END");
    w.CmdInserimento_Click();
    w.txtNewVar->setText("Pepe");
    w.TxtPrezzo->setText("x");
    w.CmdAggiungi_Click();  // the strict driver fails on any notice
    EXPECT_TRUE(site.logLines().join("\n").contains("CmdAggiungi_Click"));
    // With the trigger gone, the next refusal comes from the duplicate check, which ignores case.
    dbZorid.exec("DROP TRIGGER refuse");
    w.CmdInserimento_Click();
    w.txtNewVar->setText("formaggio");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdAggiungi_Click();
    EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Variante già presente - Selezionarla dalla lista");
}

// "Modifica" changes the row selected when "Conferma" is pressed, even into the description of
// another variant; "Elimina" deletes the selected variant on "Si" only. Each shows at once.
TEST(VariantWindow, ModifyTheRowSelectedLastAndDeleteOnYes) {
    VariantSite site;
    site.variants(3);
    CaricaMagazzinoRAM();
    FormChiamanteVarianti = "frmPrincipale";
    auto& w = form<Varianti>();
    w.Load();
    ListModel& m = w.Listvarianti->model();
    ASSERT_EQ(m.count(), 3);
    m.select(1);
    w.CmdModifica_Click();
    EXPECT_TRUE(w.frNuovaVariante->isVisibleTo(&w));
    EXPECT_EQ(w.txtNewVar->text(), "V001");
    EXPECT_EQ(w.TxtPrezzo->text(), "0,00");
    m.select(2);
    w.txtNewVar->setText("v003");
    w.TxtPrezzo->setText("2,5");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.CmdAggiungi_Click();
        EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "Variante modificata");
    }
    const auto described = [](int code) {
        return dbZorid.scalar("SELECT Descrizione FROM TabellaVarianti WHERE CodVariante = ?", {QString::number(code)}).toString();
    };
    EXPECT_EQ(described(1), "V001");
    EXPECT_EQ(described(2), "v003");
    EXPECT_DOUBLE_EQ(dbZorid.scalar("SELECT Valore FROM TabellaVarianti WHERE CodVariante = 2").toDouble(), 2.5);
    ASSERT_EQ(m.count(), 3);
    QStringList shown;
    // The whole list is searched, because v003 and V003 differ only in case and the test does not
    // depend on which comes first.
    for (const ListItem& it : m.items()) shown << it.Text + " " + it.SubItems(1) + " " + it.SubItems(2);
    EXPECT_TRUE(shown.contains("2 v003 2,50")) << shown.join("|").toStdString();

    // No row selected: nothing; "No": nothing; "Si": the variant goes.
    m.select(0);
    // Selecting row 0 means no row. No script is set up here, so a question opened by this call
    // would fail the test.
    w.CmdElimina_Click();
    m.select(1);
    // The code is copied now, because after the deletion row 1 is another variant.
    const QString first = m.item(1).Text;
    {
        ModalScript script;
        // In this box CmdRiprova is the "No" button and CmdOk, used further down, the "Si".
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        w.CmdElimina_Click();
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Sei sicuro di voler eliminare?");
    }
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaVarianti").toInt(), 3);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdElimina_Click();
    }
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaVarianti WHERE CodVariante = ?", {first}).toInt(), 0);
    EXPECT_EQ(m.count(), 2);
    w.Unload();
}

// A press on the description opens the on-screen keyboard on it, whose letters type into it.
TEST(VariantWindow, APressOnTheDescriptionOpensTheKeyboard) {
    VariantSite site;
    FormChiamanteVarianti = "frmPrincipale";
    auto& w = form<Varianti>();
    w.CmdInserimento_Click();
    ModalScript script;
    script.expect("frmTastiera")
        .then([&](Form& k) {
            auto& kb = static_cast<frmTastiera&>(k);
            EXPECT_EQ(kb.ModoTastiera(), 2);
            EXPECT_EQ(kb.ControlloDestinazione(), w.txtNewVar);
        })
        .click("ssAlfa(9)")  // P
        .click("ssAlfa(2)")  // E
        .click("ssAlfa(9)")
        .click("ssAlfa(2)")
        .click("ssInvio");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns only when the press has been handled. The keyboard opens, types and closes
    // inside this call, so no step of the script may be pending afterwards.
    QCoreApplication::sendEvent(w.txtNewVar, &press);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(w.txtNewVar->text().toUpper(), "PEPE");
    w.Unload();
}

// The help icon opens the window's manual.
TEST(VariantWindow, HelpOpensTheManual) {
    VariantSite site;
    writeIconFiles(site, "GESTIONE_VARIANTI.pdf");
    QStringList opened;
    setDocumentOpener([&](const QString& file) { opened << file; });
    FormChiamanteVarianti = "frmPrincipale";
    auto& w = form<Varianti>();
    ASSERT_TRUE(w.ImgHelp->isVisibleTo(&w));
    releaseOn(w.ImgHelp);
    // The opener refers to the local list, so it is taken out before the ASSERT below can end the
    // test.
    setDocumentOpener(nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("GESTIONE_VARIANTI.pdf"));
    w.Unload();
}

// "Esci" touched while the saved variant's notice still waits: the window closes, the save's last
// steps (the notice, the list read again) run without falling over, and it goes once they are done.
TEST(VariantWindow, ExitDuringTheSavesPauseClosesTheWindowSafely) {
    VariantSite site;
    FormChiamanteVarianti = "frmPrincipale";
    // A QPointer turns null when its object is destroyed, which lets the end of the test tell a
    // closed window from a deleted one.
    QPointer<Varianti> w = &form<Varianti>();
    w->CmdInserimento_Click();
    w->txtNewVar->setText("Formaggio");
    w->TxtPrezzo->setText("1,5");
    bool closed = false;
    site.clock().onWait = [&](int ms) {
        // The 2000 ms wait is the notice's pause inside CmdAggiungi_Click. Pending deletions are
        // run right there, so a window handed to deleteLater by "Esci" would be destroyed under
        // its own running method. The flag keeps a second such wait from pressing "Esci" again and
        // shows afterwards that the pause was reached.
        if (ms != 2000 || closed) return;
        closed = true;
        w->CmdUscita_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    {
        ModalScript script;
        script.expect("frmInfo");
        w->CmdAggiungi_Click();
        EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "Variante inserita");
    }
    site.clock().onWait = nullptr;
    ASSERT_TRUE(closed);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaVarianti").toInt(), 1);
    // The window has left the registry at this point; the object itself goes with the deferred
    // deletions run next.
    EXPECT_EQ(formregistry::find("Varianti"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST(VariantWindow, PickerTable) {
    VariantSite site;
    dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES ('1', 'Formaggio', 1.5), "
                 "('2', 'Pancetta', 2), ('3', 'Panna', 0.333), ('4', 'Funghi', 1), ('5', 'Olive', 0.5)");
    const QString antipasti = parolaChiave("SegueAntipasti"), primi = parolaChiave("SeguePrimi");
    ASSERT_FALSE(antipasti.isEmpty());

    {  // no variants, confirmed unchanged
        OrderDouble order({});
        auto& w = openPicker();
        EXPECT_TRUE(w.choice().chosen.isEmpty());
        w.SSChiudi_Click();
        EXPECT_TRUE(VariantiConfermate);
        EXPECT_EQ(order.col(4), "10,00");
        EXPECT_EQ(order.col(3), "20,00");
    }
    {  // X, Y: remove Y, add Z; "+" and "-" entries cost the named variant
        OrderDouble order({"Formaggio", "Pancetta"});
        auto& w = openPicker();
        // The list of chosen variants counts from 0, unlike the archive list: index 1 is Pancetta,
        // and the click removes it.
        w.listscelta_Click(1);
        w.cmdPrefisso_Click("-");
        chooseFromArchive(w, "Panna");
        EXPECT_EQ(w.choice().chosen, (QStringList{"Formaggio", "- Panna"}));
        EXPECT_EQ(w.choice().prefix, "");
        w.SSChiudi_Click();
        EXPECT_EQ(VariantiScelte[1], "- Panna");
        // Only the difference from the row is priced: Formaggio was there and stays, Pancetta
        // comes off, and Panna is added at its full price in spite of the minus. The total is cut
        // too: 16,666 shows as 16,66, where rounding would give 16,67.
        EXPECT_EQ(order.col(4), "8,33");   // 10 - 2 + 0.333, cut not rounded
        EXPECT_EQ(order.col(3), "16,66");  // 8.333 x 2
    }
    {  // 4-entry limit for the archive and the course keys; a typed variant is the fifth
        OrderDouble order({"Formaggio", "Pancetta", "Panna", "Funghi"});
        auto& w = openPicker();
        // With four entries both of these calls change nothing and open no notice.
        // CmdAggiungi_Click is not held to that limit and puts the new variant in fifth place.
        chooseFromArchive(w, "Olive");
        w.cmdSegue_Click(true);
        EXPECT_EQ(w.choice().chosen.size(), 4);
        w.CmdInserimento_Click();
        w.txtNewVar->setText("Piccante");
        ModalScript script;
        script.expect("frmInfo");
        w.CmdAggiungi_Click();
        EXPECT_EQ(w.choice().chosen.size(), 5);
        EXPECT_EQ(VariantiScelte[4], "Piccante");
    }
    {  // course keys exclude each other; removing one allows the other
        OrderDouble order({"Formaggio"});
        auto& w = openPicker();
        // True asks for the antipasti course and false for the primi. The second call is refused
        // while the first text is among the chosen ones.
        w.cmdSegue_Click(true);
        w.cmdSegue_Click(false);
        EXPECT_EQ(w.choice().chosen, (QStringList{"Formaggio", antipasti}));
        w.listscelta_Click(1);
        w.cmdSegue_Click(false);
        EXPECT_EQ(w.choice().chosen, (QStringList{"Formaggio", primi}));
        chooseFromArchive(w, "Formaggio");  // a plain entry blocks the same variant
        w.cmdPrefisso_Click("+");
        chooseFromArchive(w, "Formaggio");  // the prefix does not make it new
        EXPECT_EQ(w.choice().chosen.size(), 2);
        EXPECT_EQ(w.choice().prefix, "+");  // a refused choice leaves the prefix pressed
        EXPECT_FALSE(w.cmdPiu->styleSheet().isEmpty());
    }
    {  // the archive is searched without regard to case: a row's "formaggio" removed costs Formaggio's price
        OrderDouble order({"formaggio", "+ PANNA"});
        auto& w = openPicker();
        w.listscelta_Click(0);
        w.SSChiudi_Click();
        // "+ PANNA" was in the row and stays, so its price is not added again; only the removal
        // counts.
        EXPECT_EQ(order.col(4), "8,50");   // 10 - 1.5
        EXPECT_EQ(order.col(3), "17,00");
    }
    {  // "Esci" leaves the row unchanged
        OrderDouble order({"Formaggio"});
        auto& w = openPicker();
        chooseFromArchive(w, "Pancetta");
        w.CmdUscita_Click();
        EXPECT_FALSE(VariantiConfermate);
        // The choice is dropped as a whole: the shared result is blank, and column 6, where
        // Pancetta would have gone as second variant, stays empty.
        EXPECT_EQ(VariantiScelte[0], "");
        EXPECT_EQ(order.col(4), "10,00");
        EXPECT_EQ(order.col(6), "");
    }
}

TEST(VariantReport, FourPairsAndBeyondOneHundredFiftyTwo) {
    struct Case {
        int variants, lines;
        const char* lastPairOfFirstLine;  // CodVariante4 of line 1
    } cases[] = {{0, 0, ""}, {39, 38, ""}, {153, 39, "115"}};
    for (const Case& c : cases) {
        VariantSite site;
        site.variants(c.variants);
        EXPECT_EQ(fillVariantReportTable(), c.variants);
        const DataReport r = variantReport();
        EXPECT_EQ(r.title, "Elenco Varianti");
        ASSERT_EQ(static_cast<int>(r.lines.size()), c.lines) << c.variants;
        if (c.variants == 39) {
            EXPECT_EQ(r.lines[0][2], "39");  // the 39th in the second pair of the first line
            EXPECT_EQ(r.lines[1][2], "");
        }
        if (c.variants == 153) {
            EXPECT_EQ(r.lines[0][6], c.lastPairOfFirstLine);
            EXPECT_EQ(r.lines[38][0], "153");  // continued on a further line, not lost
            EXPECT_EQ(r.lines[37][7], "V152");
        }
    }
}
