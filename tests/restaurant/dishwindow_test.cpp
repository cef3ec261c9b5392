#include "childprocess.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "sourcetexts.h"
#include "uifixture.h"
#include "windowicons.h"

#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/lists/listcolumns.h"
#include "core/base/inifiles.h"
#include "core/settings/interfacesettings.h"
#include "core/dialogs/manuals.h"
#include "core/settings/stationroot.h"
#include "core/settings/zoridini.h"
#include "core/startup/mainroutine.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"
#include "restaurant/dishes/dishrecords.h"
#include "restaurant/dishes/dishwindow.h"
#include "printing/bandedreport.h"
#include "printing/printsurface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QMouseEvent>
#include <QFocusEvent>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QFile>
#include "core/dialogs/keyboard.h"
#include <gtest/gtest.h>

namespace {

struct DishSite : UiFixture {
    DishSite() : UiFixture(RestaurantSite::options()) {
        PathProgramma();
        parolechiavetradotte();
        dbZorid.exec("INSERT INTO AreeProduzione (NameRpt) VALUES ('Cucina'), ('  '), (''), (' '), ('Bar')");
        dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Primi', 1), ('Secondi', 2)");
    }
    void dish(const QString& code, const QString& name, const QString& shortName, const QVariant& category,
              double price = 8) {
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, NomeAbb, TipoPiatto, CostoMenu, CostoReale, "
                     "CentroProduzione, alchilo) VALUES (?, ?, ?, ?, ?, 2, 'Cucina', 0)",
                     {code, name, shortName, category, price});
    }
    QString cell(const QString& sql, const QVariantList& p = {}) { return dbZorid.scalar(sql, p).toString(); }
};

FrmArchivioPortate& fill(FrmArchivioPortate& w, const QString& name, const QString& shortName, const QString& category,
                         const QString& price, const QString& cost = "2") {
    w.txtPortata->setText(name);
    w.Txtabbre0->setText(shortName);
    w.DbComboGen->setCurrentText(category);
    w.cbCentroP->setCurrentText("Cucina");
    w.Txtmenu->setText(price);
    w.txtreale->setText(cost);
    return w;
}

void keyTo(QWidget* w, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void typeKeys(QWidget* w, const QString& chars) {
    for (QChar c : chars) {
        const int key = c.isLetter() && c.unicode() < 128 ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                        : c.isDigit()                     ? Qt::Key_0 + (c.unicode() - '0')
                                                          : c.unicode();
        keyTo(w, key, QString(c));
    }
}

void focus(QWidget* w, bool in) {
    QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut);
    QApplication::sendEvent(w, &e);
}

int selectRow(FrmArchivioPortate& w, const QString& name) {
    ListModel& m = w.LstPortate->model();
    for (int i = 1; i <= m.count(); ++i)
        if (m.item(i).Text == name) {
            m.select(i);
            return i;
        }
    return 0;
}

}  // namespace

TEST(DishCodes, ArchiveCodesCountLeadingDigits) {
    const std::pair<const char*, qint64> values[] = {{"000123", 123}, {"000045A", 45}, {"A12", 0}, {"", 0}, {"999999", 999999}};
    for (const auto& [code, v] : values) EXPECT_EQ(leadingCodeValue(code), v) << code;
    DishSite site;
    const auto next = [] {
        platform::UnitOfWork uow(dbZorid);
        return nextArchiveDishCode(uow);
    };
    EXPECT_EQ(next(), "000001");
    site.dish("000045A", "Pane", "Pane", "Primi");
    EXPECT_EQ(next(), "000046");
    site.dish("000123", "Pasta", "Pasta", "Primi");
    EXPECT_EQ(next(), "000124");
    site.dish("999999", "Vino", "Vino", "Primi");
    EXPECT_EQ(next(), "1000000");
}

ORDALIS_TEST_CHILD(addDishes) {
    SiteFixture::Options o;
    o.withClock = false;
    SiteFixture site(o);
    station().databaseRoot = args.value(0);
    apridb();
    for (int i = 0; i < args.value(1).toInt(); ++i) {
        DishForm e{QString(), args.value(2) + QString::number(i), args.value(2) + QString::number(i), "Primi", "Cucina",
                    QString(), "1", "5"};
        saveDish(e, true);
    }
    return 0;
}

TEST(DishCodes, TwoStationsAddingAtOnceGetDistinctCodes) {
    SiteFixture site(RestaurantSite::options());
    closeDatabaseSet();
    constexpr int kEach = 15;
    std::vector<std::unique_ptr<QProcess>> procs;
    for (const char* who : {"A", "B"}) procs.emplace_back(startTestChild("addDishes", {site.root(), QString::number(kEach), who}));
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    site.openDatabases();
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(DISTINCT CodPiatto) FROM TabellaPiatti").toInt(), 2 * kEach);
    EXPECT_EQ(dbZorid.scalar("SELECT MAX(CodPiatto) FROM TabellaPiatti").toString(), "000030");
}

TEST(DishRecords, DuplicateRules) {
    DishSite site;
    site.dish("000001", "Pasta all'uovo", "Pasta uovo", "Primi");
    site.dish("000002", "Varie", "Varie", "Primi");
    site.dish("000003", "Senza genere", "Sg", QVariant());
    struct Case {
        const char *name, *shortName, *category;
        DishDuplicate expected;
    } cases[] = {
        {"Pasta all'uovo", "Altro", "Secondi", DishDuplicate::Name},       // another category: refused
        {"PASTA ALL'UOVO", "Altro", "Secondi", DishDuplicate::Name},       // case ignored
        {"Pasta all'uovo", "Pasta uovo", "Primi", DishDuplicate::None},    // same category: accepted
        {"Nuova", "pasta UOVO", "Secondi", DishDuplicate::ShortName},
        {"Varie", "Varie", "Secondi", DishDuplicate::None},               // "Varie" never counts
        {"Senza genere", "Sg", "Primi", DishDuplicate::None},             // a row without category never matches
    };
    for (const Case& c : cases) EXPECT_EQ(findDishDuplicate(c.name, c.shortName, c.category), c.expected) << c.name;
}

TEST(DishRecords, AmountsAndSaving) {
    DishSite site;
    EXPECT_EQ(dishAmount("12,5"), platform::Currency::fromText("12.5"));
    EXPECT_EQ(dishAmount(" 2,30 "), platform::Currency::fromText("2.3"));
    EXPECT_FALSE(dishAmount("dodici").has_value());
    EXPECT_FALSE(dishAmount("").has_value());
    const QString code = saveDish({QString(), "  Risotto  ", "Riso", "Primi", "Cucina", "C:\\img\\r.jpg", "", "12,5", true}, true);
    EXPECT_EQ(code, "000001");
    EXPECT_EQ(site.cell("SELECT nomeitaliano || '|' || CostoMenu || '|' || CostoReale || '|' || alchilo FROM TabellaPiatti"),
              "Risotto|12.5|0.0|1");
    // A price that is no number is refused, never stored as the old one.
    EXPECT_THROW(saveDish({code, "Risotto", "Riso", "Primi", "Cucina", "", "1", "abc", false}, false), AppError);
    EXPECT_EQ(site.cell("SELECT CostoMenu FROM TabellaPiatti"), "12.5");
    // The reduced layout keeps the picture of the full layout.
    saveDish({code, "Risotto ", "Riso", "Primi", "Cucina", "", "1", "9", false}, false, true);
    EXPECT_EQ(site.cell("SELECT NomeEstero || '|' || nomeitaliano || '|' || CostoMenu FROM TabellaPiatti"),
              "C:\\img\\r.jpg|Risotto |9.0");
    // A dish deleted meanwhile by another station.
    dbZorid.exec("DELETE FROM TabellaPiatti");
    try {
        saveDish({code, "Risotto", "Riso", "Primi", "Cucina", "", "1", "9", false}, false);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 3021);
    }
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPiatti").toInt(), 0);
}

TEST(DishRecords, ListFilterAndReport) {
    DishSite site;
    site.dish("000001", "Pasta all'uovo", "P1", "Primi");
    site.dish("000002", "Pasta 100% grano", "P2", "Primi");
    site.dish("000003", "Pastasciutta", "P3", "Secondi");
    site.dish("000004", "Zuppa", "Z", "Primi", 4.5);
    site.dish("000005", "Nascosto", "N", QVariant());
    site.dish("000006", "Vuoto", "V", "");
    ListModel list;
    setDishListColumns(list, false);
    EXPECT_EQ(loadDishList(list, {}, false, "FrmArchivioPortate"), 5);  // the Null category is hidden, the empty one shown
    EXPECT_EQ(list.item(1).Text, "Pasta 100% grano");
    EXPECT_EQ(list.item(4).SubItems(5), parolaChiave("No"));
    const std::pair<DishFilter, QStringList> cases[] = {
        {{"pasta", ""}, {"Pasta 100% grano", "Pasta all'uovo", "Pastasciutta"}},
        {{"Pasta a", ""}, {"Pasta all'uovo"}},
        {{"pasta all'", " "}, {"Pasta all'uovo"}},
        {{"Pasta 100%", ""}, {"Pasta 100% grano"}},
        {{"%", ""}, {}},                                     // a typed "%" is a character, not a wildcard
        {{"", "Sec"}, {"Pastasciutta"}},
        {{"as", ""}, {}},                                     // names beginning with it, not containing it
        {{"", " "}, {"Pasta 100% grano", "Pasta all'uovo", "Pastasciutta", "Vuoto", "Zuppa"}},
    };
    for (const auto& [filter, names] : cases) {
        loadDishList(list, filter, false, "FrmArchivioPortate");
        QStringList got;
        for (const ListItem& it : list.items()) got << it.Text;
        EXPECT_EQ(got, names) << filter.namePrefix.toStdString();
    }
    // A Null cell shows empty and its failed conversion is logged, one line each; the picture
    // name of column 9 shows empty with no line.
    dbZorid.exec("UPDATE TabellaPiatti SET NomeAbb = NULL, alchilo = NULL, NomeEstero = NULL WHERE CodPiatto = '000004'");
    const qsizetype logged = site.siteErrorLog().count("CaricaListaPortate");
    for (const bool reduced : {false, true}) {
        ListModel shown;
        setDishListColumns(shown, reduced);
        loadDishList(shown, {}, reduced, "FrmArchivioPortate");
        const ListItem* zuppa = nullptr;
        for (const ListItem& it : shown.items())
            if (it.Text == "Zuppa") zuppa = &it;
        ASSERT_NE(zuppa, nullptr);
        EXPECT_EQ(QStringList({zuppa->SubItems(1), zuppa->SubItems(5), zuppa->SubItems(8)}), QStringList({"", "", ""})) << reduced;
    }
    EXPECT_EQ(site.siteErrorLog().count("CaricaListaPortate") - logged, 4) << site.siteErrorLog().toStdString();
    const DataReport r = dishArchiveReport();
    ASSERT_EQ(r.lines.size(), 5u);
    EXPECT_EQ(r.lines[0][2], "");  // by category, then name
    EXPECT_EQ(r.lines[1][1], "Pasta 100% grano");
    EXPECT_EQ(r.lines[4][1], "Pastasciutta");
    EXPECT_EQ(r.footer, "Totale Portate: 5");
}

// The two layouts' lists: 1024x768 by name with the keyword words for "Si"/"No" and the count;
// 800x600 by short name with the system's words for true and false, in either language.
TEST(DishRecords, EachLayoutsOrderAndWeightWords) {
    DishSite site;
    site.dish("000001", "Arrosto", "Zeta", "Secondi");
    site.dish("000002", "Zuppa", "Alfa", "Primi");
    dbZorid.exec("UPDATE TabellaPiatti SET alchilo = 1 WHERE CodPiatto = '000001'");
    const auto shown = [](bool reduced) {
        ListModel list;
        setDishListColumns(list, reduced);
        loadDishList(list, {}, reduced, "FrmArchivioPortate");
        QStringList out;
        for (const ListItem& it : list.items()) out << it.Text + "|" + it.SubItems(5);
        return out;
    };
    EXPECT_EQ(shown(false), QStringList({"Arrosto|" + parolaChiave("Si"), "Zuppa|" + parolaChiave("No")}));
    EXPECT_EQ(shown(true), QStringList({"Zuppa|Falso", "Arrosto|Vero"}));
    station().Lingua = "English";
    EXPECT_EQ(shown(true), QStringList({"Zuppa|False", "Arrosto|True"}));
    station().Lingua = "Italiano";
    auto& w = form<FrmArchivioPortate>();
    w.Show();
    EXPECT_EQ(w.LblTotale->text(), parolaChiave("Totale") + ": 2");
}

// The archive as printed: every page ends with "Pag. n/N", the last one with the count, and the
// lines are ruled into their six columns.
TEST(DishRecords, ArchivePrintPagesAndRules) {
    DishSite site;
    for (int i = 1; i <= 69; ++i)
        site.dish(QString("%1").arg(i, 6, 10, QChar('0')), QString("Piatto %1").arg(i, 2, 10, QChar('0')), "P", "Primi");
    site.dish("000070", "Filetto di branzino al forno con patate", "Branzino", "Secondi");
    RecordingSurface s;
    const int pages = printReport(dataReportDefinition(dishArchiveReport()), s);
    ASSERT_EQ(pages, 2);
    const QStringList texts = s.texts();
    const int first = texts.indexOf("Pag. 1/2"), total = texts.indexOf("Totale Portate: 70"), last = texts.indexOf("Pag. 2/2");
    ASSERT_GE(first, 0);
    EXPECT_LT(first, total);
    EXPECT_LT(total, last);
    EXPECT_EQ(texts.filter("Pag.").size(), 2);
    EXPECT_TRUE(texts.contains("Filetto di branzino al forno con patate"));  // the name whole, not cut to a sixth of the page
    EXPECT_TRUE(texts.contains("Luogo di Produzione"));
    // Under each line a rule across the page, and seven upright rules around its six columns.
    const SurfaceOp* line = s.findText("Piatto 01");
    ASSERT_NE(line, nullptr);
    int across = 0, upright = 0;
    for (const SurfaceOp& op : s.ops) {
        if (op.kind != SurfaceOp::Line || op.page != line->page) continue;
        if (op.at.y() == op.to.y() && op.to.x() - op.at.x() > 150) ++across;
        if (op.at.x() == op.to.x()) ++upright;
    }
    EXPECT_GE(across, 40);
    EXPECT_GE(upright, 7 * 40);

    // An English station prints it in English, the dishes as stored.
    station().Lingua = "English";
    for (const auto& [it, en] : {std::pair{"Archivio Portate - Elenco Piatti", "Dish Archive - Dish List"},
                                 std::pair{"Nome Portata", "Dish Name"}, std::pair{"Pag.", "Page"}})
        addTranslation(it, en);
    RecordingSurface english;
    printReport(dataReportDefinition(dishArchiveReport()), english);
    for (const char* text : {"Dish Archive - Dish List", "Dish Name", "Page 1/2", "Piatto 01"})
        EXPECT_TRUE(english.texts().contains(text)) << text;
}

TEST(DishRecords, KitchenMessages) {
    DishSite site;
    EXPECT_FALSE(readKitchenMessage("000001"));
    writeKitchenMessage("000001", {"Senza sale, l'ha chiesto", "Cucina"});
    writeKitchenMessage("000002", {"Ben cotto", "Bar"});
    writeKitchenMessage("000001", {"Poco sale", "Bar"});
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaMessaggiPiatto").toInt(), 2);
    EXPECT_EQ(readKitchenMessage("000001")->text, "Poco sale");
    EXPECT_EQ(readKitchenMessage("000002")->centre, "Bar");
    deleteKitchenMessage("000001");
    EXPECT_FALSE(readKitchenMessage("000001"));
    EXPECT_TRUE(readKitchenMessage("000002"));
}

TEST(DishWindow, NewDishEntryAndRefusals) {
    DishSite site;
    site.dish("000007", "Carbonara", "Carbo", "Primi");
    auto& w = form<FrmArchivioPortate>();
    EXPECT_EQ(w.LblTotale->text(), parolaChiave("Totale") + ": 1");
    EXPECT_EQ(w.cbCentroP->count(), 2);  // blank names of any length are not offered
    EXPECT_EQ(w.cbCentroMsg->count(), 2);
    EXPECT_EQ(w.DbCombo1->count(), 3);
    {
        ModalScript script;
        script.expect("frmInfo");
        w.CmdAggiungi_Click();
    }
    EXPECT_TRUE(w.NuovaPortata);
    EXPECT_TRUE(w.cmdConferma->isEnabled());
    struct Refusal {
        const char *name, *shortName, *category, *price, *message;
    } refusals[] = {
        {"", "X", "Primi", "5", "Riempire tutti i campi"},
        {"Carbonara", "Carbo2", "Secondi", "5", "Portata già presente - Modificare il Nome Portata e riprovare"},
        {"Nuova", "carbo", "Secondi", "5", "Portata già presente - Modificare il Nome Abbreviato (Tarvo) e riprovare"},
        {"Nuova", "N", "Primi", "cinque", "Importo non valido"},
    };
    for (const Refusal& r : refusals) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        fill(w, r.name, r.shortName, r.category, r.price).cmdConferma_Click();
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], r.message);
        EXPECT_TRUE(w.cmdConferma->isEnabled());
    }
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        fill(w, "Nuova", "N", "Primi", "5").cbCentroP->setCurrentText("");
        w.cmdConferma_Click();
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Definire il centro di Produzione");
    }
    fill(w, "Carbonara", "Carbo", "Primi", "12,5", "").cmdConferma_Click();  // same category: accepted
    EXPECT_EQ(site.cell("SELECT CostoMenu || '|' || CostoReale FROM TabellaPiatti WHERE CodPiatto = '000008'"), "12.5|0.0");
    EXPECT_EQ(w.txtreale->text(), "0");
    EXPECT_TRUE(w.ArchivioModificato);
    EXPECT_FALSE(w.cmdConferma->isEnabled());
    EXPECT_TRUE(w.CmdAggiungi->isEnabled());
    EXPECT_EQ(w.LblTotale->text(), parolaChiave("Totale") + ": 2");
}

// On an English station a dish changed in the archive keeps its cost and price: the list and the
// boxes show them in the form the confirmation reads.
TEST(DishWindow, AChangedDishKeepsItsAmountsOnAnEnglishStation) {
    DishSite site;
    station().Lingua = "English";
    site.dish("000001", "Acqua minerale", "Acqua", "Primi", 2.5);
    dbZorid.exec("UPDATE TabellaPiatti SET CostoReale = 0.4");
    auto& w = form<FrmArchivioPortate>();
    selectRow(w, "Acqua minerale");
    w.CmdModifica_Click();
    w.cbCentroP->setCurrentText("Bar");
    w.cmdConferma_Click();
    EXPECT_EQ(site.cell("SELECT CostoReale || '|' || CostoMenu || '|' || CentroProduzione FROM TabellaPiatti"), "0.4|2.5|Bar");
    station().Lingua = "Italiano";
}

TEST(DishWindow, ModifyOfADeletedDishSaysErrore) {
    DishSite site;
    site.dish("000001", "Carbonara", "Carbo", "Primi");
    auto& w = form<FrmArchivioPortate>();
    selectRow(w, "Carbonara");
    w.CmdModifica_Click();
    EXPECT_EQ(w.TxtCodPiatto->text(), "000001");
    EXPECT_EQ(w.Txtmenu->text(), "8");
    dbZorid.exec("DELETE FROM TabellaPiatti");
    EXPECT_FALSE(w.ArchivioModificato);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.cmdConferma_Click();
    EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Errore");
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPiatti").toInt(), 0);
    EXPECT_TRUE(w.cmdAnnulla->isEnabled());
    EXPECT_TRUE(w.ArchivioModificato);  // set once the checks have passed, before the row is looked up
}

// While a dish is being entered or changed the archive's keys are drawn unusable and a touch on
// their pictures does nothing (a touch on "Elimina" deleted the dish being changed, "Esci" left it).
TEST(DishWindow, KeysOfTheArchiveWaitWhileADishIsEdited) {
    DishSite site;
    site.dish("000001", "Carbonara", "Carbo", "Primi");
    auto& w = form<FrmArchivioPortate>();
    selectRow(w, "Carbonara");
    w.CmdModifica_Click();
    for (int k : {0, 1, 2, 3, 9}) EXPECT_FALSE(w.ImgSfondo().at(k)->isEnabled()) << k;
    {
        ModalScript script;  // the strict driver fails on any dialog
        for (int k : {0, 1, 2, 3, 9}) w.ImgSfondo_Click(k);
    }
    EXPECT_EQ(site.cell("SELECT COUNT(*) FROM TabellaPiatti"), "1");
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.TxtCodPiatto->text(), "000001");
    w.cmdAnnulla_Click();
    for (int k : {0, 1, 2, 3, 9}) EXPECT_TRUE(w.ImgSfondo().at(k)->isEnabled()) << k;
}

TEST(DishWindow, EntryRulesByKeys) {
    DishSite site;
    auto& w = form<FrmArchivioPortate>();
    w.Show();
    w.Frame1->setEnabled(true);
    typeKeys(w.txtPortata, "risotto");
    EXPECT_EQ(w.txtPortata->text(), "Risotto");
    w.txtPortata->setText(QString(50, 'a'));
    typeKeys(w.txtPortata, "b");
    EXPECT_EQ(w.txtPortata->text().size(), 50);
    keyTo(w.txtPortata, Qt::Key_Backspace, "\b");
    EXPECT_EQ(w.txtPortata->text().size(), 49);

    w.Txtabbre0->clear();
    typeKeys(w.Txtabbre0, QString::fromUtf8("Ab'c 1è!"));
    EXPECT_EQ(w.Txtabbre0->text(), "Ab'c 1");
    w.Txtabbre0->setText(QString(16, 'x'));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        typeKeys(w.Txtabbre0, "y");
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Il nome abbreviato deve avere 16 caratteri");
    }
    EXPECT_EQ(w.Txtabbre0->text().size(), 16);

    typeKeys(w.txtreale, "1a2,5,3");
    EXPECT_EQ(w.txtreale->text(), "12,53");
    keyTo(w.txtreale, Qt::Key_Backspace, "\b");
    EXPECT_EQ(w.txtreale->text(), "");
    EXPECT_FALSE(w.Flagvirgola);

    const std::pair<const char*, const char*> formats[] = {{"12,5", "12,50"}, {"0,5", ",50"}, {"0", ",00"}, {"", ""}, {"abc", "abc"}};
    for (const auto& [in, out] : formats) EXPECT_EQ(formatDishAmount(in), out) << in;
    EXPECT_EQ(formatDishGeneral("12,50"), "12,5");
    // Leaving the name box gives the short name the name's first 16 characters, also over a short
    // name typed by hand.
    w.Txtabbre0->clear();
    w.txtPortata->setText("Spaghetti alle vongole veraci");
    focus(w.txtPortata, false);
    EXPECT_EQ(w.Txtabbre0->text(), "Spaghetti alle v");
    w.txtPortata->setText("Spaghetti allo scoglio");
    focus(w.txtPortata, false);
    EXPECT_EQ(w.Txtabbre0->text(), "Spaghetti allo s");
    w.Txtabbre0->setText("Scoglio");
    w.txtPortata->setText("Spaghetti allo scoglio misto");
    focus(w.txtPortata, false);
    EXPECT_EQ(w.Txtabbre0->text(), "Spaghetti allo s");
    w.Txtmenu->setText("12,5");
    focus(w.Txtmenu, false);
    EXPECT_EQ(w.Txtmenu->text(), "12,50");
    focus(w.Txtmenu, true);
    EXPECT_EQ(w.Txtmenu->text(), "12,5");
}

TEST(DishWindow, QuickSearchFromTheThirdCharacter) {
    DishSite site;
    for (const char* n : {"Carbonara", "Carpaccio", "Amatriciana", "Cacio e pepe"}) site.dish(QString(n).left(6), n, n, "Primi");
    auto& w = form<FrmArchivioPortate>();
    w.Show();
    ASSERT_EQ(w.LstPortate->model().count(), 4);
    typeKeys(w.TextCerca, "ca");
    EXPECT_EQ(w.LstPortate->model().count(), 4);
    typeKeys(w.TextCerca, "r");
    EXPECT_EQ(w.LstPortate->model().count(), 2);
    keyTo(w.TextCerca, Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(w.LstPortate->model().count(), 4);
    w.CmbCampiRicerca->setCurrentIndex(7);
    w.CmbCampiRicerca_Click();
    EXPECT_EQ(w.LstPortate->model().column(8).Width, 1500);
}

TEST(DishWindow, DeletionRules) {
    DishSite site;
    site.dish("000001", "Carbonara", "Carbo", "Primi");
    site.dish("000002", "Zuppa", "Zuppa", "Primi");
    site.dish("000003", "Segue Primi", "SP", "Primi");
    DbBar.exec("INSERT INTO Magazzino (BarCode) VALUES ('100000001'), ('10000000001'), ('100000002')");
    DbBar.exec("INSERT INTO Prodotti (BarCodeField) VALUES ('100000001'), ('10000000001'), ('100000002')");
    auto& w = form<FrmArchivioPortate>();
    w.LstPortate->model().select(0);
    w.CmdElimina_Click();  // nothing selected: nothing happens (the strict driver would fail on a dialog)
    selectRow(w, "Segue Primi");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.CmdElimina_Click();
        EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "PORTATA DI SISTEMA - NON ELIMINABILE");
    }
    selectRow(w, "Carbonara");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // No
        w.CmdElimina_Click();
    }
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPiatti").toInt(), 3);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Yes
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdElimina_Click();
        EXPECT_EQ(script.shown().value(1).texts["LblTitolo"], "Operazione eseguita");
    }
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPiatti WHERE CodPiatto = '000001'").toInt(), 0);
    EXPECT_EQ(DbBar.scalar("SELECT GROUP_CONCAT(BarCode) FROM Magazzino").toString(), "100000002");  // both forms removed
    EXPECT_EQ(DbBar.scalar("SELECT GROUP_CONCAT(BarCodeField) FROM Prodotti").toString(), "100000002");
}

// A deletion whose stock step fails deletes nothing, is logged and is not reported as done: the
// dish stays in the list and its stock item stays with it.
TEST(DishWindow, AFailedDeletionKeepsTheDishAndSaysNothingDone) {
    DishSite site;
    site.dish("000001", "Carbonara", "Carbo", "Primi");
    DbBar.exec("INSERT INTO Magazzino (BarCode) VALUES ('100000001')");
    DbBar.exec("DROP TABLE Prodotti");
    auto& w = form<FrmArchivioPortate>();
    selectRow(w, "Carbonara");
    const qsizetype logged = site.siteErrorLog().count("CmdElimina_Click");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Yes
        w.CmdElimina_Click();
        EXPECT_EQ(script.shown().size(), 1);
    }
    EXPECT_EQ(site.siteErrorLog().count("CmdElimina_Click"), logged + 1);
    EXPECT_EQ(site.cell("SELECT COUNT(*) FROM TabellaPiatti WHERE CodPiatto = '000001'"), "1");
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Magazzino").toString(), "1");
    ASSERT_EQ(w.LstPortate->model().count(), 1);
    EXPECT_EQ(w.LstPortate->model().selectedIndex(), 1);
}

// The large layout's manual and keyboard icons; the small layout has neither.
TEST(DishWindow, HelpAndKeyboardIconsOfTheLargeLayout) {
    DishSite site;
    writeIconFiles(site, "GESTIONE_PORTATE.pdf");
    QStringList opened;
    setDocumentOpener([&](const QString& file) { opened << file; });
    interfaceSettings().TastieraVirtualeAttiva = false;
    auto& w = form<FrmArchivioPortate>();
    EXPECT_FALSE(w.ImgKeyVirtual->pixmap().isNull());
    releaseOn(w.ImgHelp);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("GESTIONE_PORTATE.pdf"));
    {
        ModalScript script;
        script.expect("frmInfo");
        releaseOn(w.ImgKeyVirtual);
        EXPECT_TRUE(interfaceSettings().TastieraVirtualeAttiva);
    }
    // The shared switch's failed step is reported as the shared switch's ("Global").
    ASSERT_TRUE(QFile::remove(site.path("Images/Servizio/KEY_VIRTUAL_OFF.ico")));
    const qsizetype logged = site.logLines().size();
    {
        ModalScript script;
        script.expect("frmInfo");
        releaseOn(w.ImgKeyVirtual);
        EXPECT_FALSE(interfaceSettings().TastieraVirtualeAttiva);
    }
    ASSERT_EQ(site.logLines().size(), logged + 1);
    EXPECT_TRUE(site.logLines().last().contains("Global")) << site.logLines().last().toStdString();
    setDocumentOpener(nullptr);
    w.Unload();
    auto& small = form<FrmArchivioPortate800x600>();
    EXPECT_FALSE(small.ImgHelp->isVisibleTo(&small));
    EXPECT_FALSE(small.ImgKeyVirtual->isVisibleTo(&small));
}

// The cost and the price carry their euro signs in the title colour; the other name's caption is
// put away with its box at every activation; the small layout's caption-less label lies under the
// cost box, as large as it, and a click on it tells that the cost cannot be changed.
TEST(DishWindow, EuroSignsOtherNameAndTheLabelUnderTheCost) {
    DishSite site;
    for (bool small : {false, true}) {
        SCOPED_TRACE(small);
        FrmArchivioPortate& w = small ? static_cast<FrmArchivioPortate&>(form<FrmArchivioPortate800x600>()) : form<FrmArchivioPortate>();
        w.Load();
        for (QLabel* euro : {w.Label11, w.Label12}) {
            EXPECT_EQ(euro->text(), "€");
            EXPECT_TRUE(euro->isVisibleTo(&w));
            EXPECT_EQ(foreColor(euro), WinColor(interfaceSettings().ListTitleColor2));
        }
        EXPECT_EQ(w.Label41->text(), "Altro Nome:");
        w.Activate();
        EXPECT_FALSE(w.Label41->isVisibleTo(&w));
        EXPECT_FALSE(w.Txtabbre1->isVisibleTo(&w));
        EXPECT_EQ(w.Label13->isVisibleTo(&w), small);
        if (small) {
            EXPECT_EQ(w.Label13->text(), "");
            EXPECT_EQ(w.Label13->geometry(), w.txtreale->geometry());
            EXPECT_EQ(w.Frame1->childAt(w.txtreale->geometry().center()), w.txtreale);  // the box lies over it
            ModalScript script;
            script.expect("FrmNewMsgBox").click("CmdOk");
            releaseOn(w.Label13);
            EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Funzionalità non modificabile in presenza di menù!");
        }
        w.Unload();
    }
}

// Enter walks the dish boxes to "Conferma" in each layout; the small layout's price box takes the cost box's
// keys; a press on a box opens the keyboard when the station has it on, the small layout always.
TEST(DishWindow, EnterMovesPriceKeysAndTheKeyboardByLayout) {
    DishSite site;
    interfaceSettings().TastieraVirtualeAttiva = false;
    interfaceSettings().Grafica = "Falso";  // plain keys: "Conferma" is a button that takes the focus
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "800x600" : "1024x768");
        FrmArchivioPortate& w = small ? static_cast<FrmArchivioPortate&>(form<FrmArchivioPortate800x600>()) : form<FrmArchivioPortate>();
        w.Show();
        {
            ModalScript notice;
            if (!small) notice.expect("frmInfo");  // ATTENZIONE Nuovo inserimento in corso...
            w.CmdAggiungi_Click();
        }
        const std::pair<QWidget*, QWidget*> moves[] = {{w.txtPortata, w.Txtabbre0}, {w.Txtabbre0, w.DbComboGen},
                                                       {w.DbComboGen, w.txtreale},  {w.txtreale, w.Txtmenu},
                                                       {w.Check1, w.cmdConferma}};
        for (const auto& [from, to] : moves) {
            from->setFocus();
            keyTo(from, Qt::Key_Return, "\r");
            EXPECT_EQ(w.focusWidget() ? w.focusWidget()->objectName() : QString(), to->objectName()) << from->objectName().toStdString();
        }
        w.Txtmenu->setFocus();
        keyTo(w.Txtmenu, Qt::Key_Return, "\r");
        EXPECT_EQ(w.focusWidget(), small ? static_cast<QWidget*>(w.Check1) : w.Txtmenu);

        w.Txtmenu->clear();
        typeKeys(w.Txtmenu, "1a2,5,");
        EXPECT_EQ(w.Txtmenu->text(), small ? "12,5" : "1a2,5,");
        keyTo(w.Txtmenu, Qt::Key_Backspace, "\b");
        EXPECT_EQ(w.Txtmenu->text().isEmpty(), small);

        ModalScript script;  // the strict driver fails on a keyboard the layout does not open
        if (small) script.expect("frmTastiera").then([](Form& kb) { kb.Hide(); });
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.txtPortata, &press);
        EXPECT_EQ(script.shown().size(), small ? 1 : 0);
        w.Unload();
    }
}

// With the station's keyboard on, a press on a box of the large layout opens the keyboard on that
// box: the full keyboard (mode 9) for the names and the search text, the numeric pad (mode 1) for
// the money boxes.
TEST(DishWindow, APressOpensTheKeyboardOnTheBoxWhenItIsOn) {
    DishSite site;
    interfaceSettings().TastieraVirtualeAttiva = true;
    auto& w = form<FrmArchivioPortate>();
    w.Show();
    const std::pair<QLineEdit*, bool> boxes[] = {{w.txtPortata, false}, {w.Txtabbre0, false}, {w.txtreale, true},
                                                 {w.Txtmenu, true},     {w.Text1, false}};
    for (const auto& [box, numeric] : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        QWidget* target = nullptr;
        int mode = 0;
        {
            ModalScript script;
            script.expect("frmTastiera").then([&](Form& f) {
                auto& kb = static_cast<frmTastiera&>(f);
                target = kb.ControlloDestinazione();
                mode = kb.ModoTastiera();
                kb.Hide();
            });
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
            EXPECT_EQ(script.shown().size(), 1);
        }
        EXPECT_EQ(target, box);
        EXPECT_EQ(mode, numeric ? 1 : 8);  // the keyboard takes mode 9 as its 8
    }
    interfaceSettings().TastieraVirtualeAttiva = false;
    w.Unload();
}

// The search frame: the filter it sets survives a deletion's reload; the small layout's Enter does
// nothing and its search, delete, cancel and exit keys show the focus in red.
TEST(DishWindow, SearchFrameFilterOutlivesAReload) {
    DishSite site;
    site.dish("000001", "Carbonara", "Carbo", "Primi");
    site.dish("000002", "Caprese", "Capr", "Secondi");
    site.dish("000003", "Calamari", "Cala", "Secondi");
    site.dish("000004", "Zuppa", "Zuppa", "Primi");
    auto& w = form<FrmArchivioPortate>();
    const auto shown = [&w] {
        QStringList out;
        for (const ListItem& it : w.LstPortate->model().items()) out << it.Text;
        return out;
    };
    // The large layout's search key shows a picture beside its caption; the small one's none.
    EXPECT_EQ(w.SSCommand1->text(), "Cerca");
    EXPECT_FALSE(w.SSCommand1->icon().isNull());
    w.Text1->setText("ca");
    w.DbCombo1->setCurrentText("Sec");
    keyTo(w.Text1, Qt::Key_Return, "\r");
    EXPECT_EQ(shown(), (QStringList{"Calamari", "Caprese"}));
    EXPECT_TRUE(w.Text1->text().isEmpty());
    EXPECT_EQ(w.DbCombo1->currentText(), "Sec");
    EXPECT_TRUE(w.cmdTorna->isEnabled());
    selectRow(w, "Calamari");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdElimina_Click();
    }
    EXPECT_EQ(shown(), QStringList{"Caprese"});
    w.DbCombo1->setCurrentIndex(0);  // both empty: every dish again
    w.SSCommand1_Click();
    EXPECT_EQ(shown().size(), 3);
    w.Unload();

    auto& small = form<FrmArchivioPortate800x600>();
    EXPECT_EQ(small.SSCommand1->text(), "RICERCA");
    EXPECT_TRUE(small.SSCommand1->icon().isNull());
    small.Text1->setText("zu");
    keyTo(small.Text1, Qt::Key_Return, "\r");
    EXPECT_EQ(small.Text1->text(), "zu");
    for (QPushButton* key : {small.SSCommand1, small.CmdElimina, small.cmdAnnulla, small.CmdUscita, small.CmdAggiungi,
                             small.CmdModifica, small.cmdConferma}) {
        focus(key, true);
        EXPECT_EQ(foreColor(key), 0x0000FFu) << key->objectName().toStdString();
        focus(key, false);
        EXPECT_EQ(foreColor(key), syscolor::ButtonText);
    }
    // The print key: no colour of its own with the focus, the button text colour once it leaves.
    setForeColor(small.CmdStampa, 0x00FF00);
    focus(small.CmdStampa, true);
    EXPECT_EQ(foreColor(small.CmdStampa), 0x00FF00u);
    focus(small.CmdStampa, false);
    EXPECT_EQ(foreColor(small.CmdStampa), syscolor::ButtonText);
}

// The search finds the names that begin with the text, whatever its case and its apostrophes, within
// the categories that begin with the chosen one; both boxes empty give every dish, and "Lista
// completa" stays enabled after any search.
TEST(DishWindow, SearchByTheStartOfNameAndCategory) {
    DishSite site;
    site.dish("000001", "Carbonara", "Carbo", "Primi");
    site.dish("000002", "Pasta all'uovo", "Pasta", "Primi piatti");
    site.dish("000003", "Crema", "Crema", "Secondi");
    site.dish("000004", "Scarola", "Scar", "Primi");
    site.dish("000005", "Pasta al sugo", "Sugo", "Secondi");
    // The search frame of each layout: its caption, its labels and the category box's items.
    for (bool small : {false, true}) {
        FrmArchivioPortate& f = small ? static_cast<FrmArchivioPortate&>(form<FrmArchivioPortate800x600>())
                                      : form<FrmArchivioPortate>();
        EXPECT_EQ(f.Frame2->title(), small ? "RICERCA" : "Ricerca");
        QStringList labels;
        for (const QLabel* l : f.Frame2->findChildren<QLabel*>()) labels << l->text();
        EXPECT_TRUE(labels.contains(small ? "Nome Portata da ricercare:" : "Nome Portata")) << labels.join('|').toStdString();
        if (!small) EXPECT_TRUE(labels.contains("Genere"));
        QStringList items;
        for (int i = 0; i < f.DbCombo1->count(); ++i) items << f.DbCombo1->itemText(i);
        EXPECT_EQ(items, (QStringList{" ", "Primi", "Secondi"}));
        if (!small) f.Unload();
    }
    auto& w = form<FrmArchivioPortate800x600>();
    const struct {
        const char *name, *category;
        QStringList found;
    } cases[] = {
        {"ca", "", {"Carbonara"}},
        {"CA", " ", {"Carbonara"}},
        {"pasta all'", "", {"Pasta all'uovo"}},
        {"", "Primi", {"Carbonara", "Pasta all'uovo", "Scarola"}},
        {"pa", "Sec", {"Pasta al sugo"}},
        {"", " ", {"Carbonara", "Crema", "Pasta al sugo", "Pasta all'uovo", "Scarola"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "|" + c.category);
        w.cmdTorna->setEnabled(false);
        w.Text1->setText(c.name);
        w.DbCombo1->setCurrentText(c.category);
        w.SSCommand1->click();
        QStringList shown;
        for (const ListItem& it : w.LstPortate->model().items()) shown << it.Text;
        shown.sort();
        EXPECT_EQ(shown, c.found);
        EXPECT_TRUE(w.cmdTorna->isEnabled());
        EXPECT_TRUE(w.Text1->text().isEmpty());
    }
}

// "Annulla" returns to browsing, emptying the dish's boxes on the large layout only; the small
// layout's "Lista completa" drops the search and is then disabled; the last row deleted leaves
// no row selected.
TEST(DishWindow, CancelFullListAndTheLastRowDeleted) {
    for (const bool small : {false, true}) {
        DishSite site;
        site.dish("000001", "Carbonara", "Carbo", "Primi");
        site.dish("000002", "Zuppa", "Zuppa", "Primi");
        FrmArchivioPortate& w = small ? static_cast<FrmArchivioPortate&>(form<FrmArchivioPortate800x600>())
                                      : form<FrmArchivioPortate>();
        EXPECT_FALSE(w.cmdTorna->isEnabled()) << small;  // nothing to drop before a search
        selectRow(w, "Carbonara");
        w.CmdModifica_Click();
        ASSERT_TRUE(w.cmdAnnulla->isEnabled()) << small;
        w.cmdAnnulla_Click();
        EXPECT_EQ(w.txtPortata->text(), small ? "Carbonara" : "") << small;
        EXPECT_FALSE(w.Frame1->isEnabled());
        EXPECT_TRUE(w.Frame2->isEnabled());
        EXPECT_FALSE(w.cmdConferma->isEnabled());
        EXPECT_FALSE(w.cmdAnnulla->isEnabled());
        EXPECT_TRUE(w.CmdElimina->isEnabled());
        EXPECT_TRUE(w.txtreale->isEnabledTo(w.Frame1));  // its own switch; the frame holding it is off
        EXPECT_TRUE(w.cmdTorna->isEnabled());
        EXPECT_EQ(dbZorid.scalar("SELECT nomeitaliano FROM TabellaPiatti WHERE CodPiatto = '000001'").toString(), "Carbonara");
        if (small) {
            w.Text1->setText("zu");
            w.SSCommand1_Click();
            ASSERT_EQ(w.LstPortate->model().count(), 1);
            w.cmdTorna_Click();
            EXPECT_EQ(w.LstPortate->model().count(), 2);
            EXPECT_FALSE(w.cmdTorna->isEnabled());
        }
        selectRow(w, "Zuppa");
        {
            ModalScript script;
            script.expect("FrmNewMsgBox").click("CmdOk");  // Yes
            script.expect("FrmNewMsgBox").click("CmdOk");  // "Operazione eseguita"
            w.CmdElimina_Click();
            EXPECT_EQ(script.pending(), 0) << small;
        }
        EXPECT_EQ(w.LstPortate->model().count(), 1);
        EXPECT_EQ(w.LstPortate->model().selectedIndex(), 0) << small;
        w.Unload();
    }
}

TEST(DishWindow, ReducedLayoutDeletionAsksForTerminalMenuReprint) {
    DishSite site;
    restaurantSettings().palmari = true;
    site.dish("000001", "Carbonara", "Carbo", "Primi");
    site.dish("000002", "Zuppa", "Zuppa", "Primi");
    dbZorid.exec("UPDATE TabellaPiatti SET CodTarvo = 41 WHERE CodPiatto = '000001'");
    dbZorid.exec("INSERT INTO ArchivioPortateMenu (CodTarvo) VALUES (41), (41), (42)");
    auto& w = form<FrmArchivioPortate800x600>();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.LstPortate->model().select(0);
        w.CmdElimina_Click();
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Nessuna portata selezionata");
    }
    selectRow(w, "Carbonara");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdElimina_Click();
    EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Sei Sicuro di eliminare Carbonara");
    EXPECT_EQ(script.shown().value(1).texts["LblTitolo"],
              "RISTAMPARE I MENU DELLA TARVO - LA ELIMINAZIONE DELLA PORTATA LI HA MODIFICATI");
    EXPECT_EQ(dbZorid.scalar("SELECT GROUP_CONCAT(CodTarvo) FROM ArchivioPortateMenu").toString(), "42");
}

// The small layout's question names the dish after words of the station's language.
TEST(DishWindow, ReducedLayoutDeletionQuestionInTheStationsLanguage) {
    DishSite site;
    site.dish("000001", "Carbonara", "Carbo", "Primi");
    station().Lingua = "English";
    addDemoTranslations({{"Sei Sicuro di eliminare", "Are you sure you want to delete"}});
    auto& w = form<FrmArchivioPortate800x600>();
    selectRow(w, "Carbonara");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // No
        w.CmdElimina_Click();
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Are you sure you want to delete Carbonara");
    }
    EXPECT_EQ(site.cell("SELECT COUNT(*) FROM TabellaPiatti"), "1");
    station().Lingua = "Italiano";
}

TEST(DishWindow, ExitCarriesTheArchiveOver) {
    for (const bool terminals : {false, true}) {
        DishSite site;
        restaurantSettings().palmari = terminals;
        int aligned = 0;
        dishArchiveServices().ProdottiZoridInStock = [&] { ++aligned; };
        site.dish("000001", "Carbonara", "Carbo", "Primi");
        auto& w = form<FrmArchivioPortate>();
        w.CmdUscita_Click();
        EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM TabellaPiatti").toInt(), terminals ? 1 : 0);
        EXPECT_EQ(aligned, 0);  // nothing saved: no stock alignment
        auto& again = form<FrmArchivioPortate>();
        again.ArchivioModificato = true;
        again.CmdUscita_Click();
        EXPECT_EQ(aligned, 1);
        UiFixture::flushDeletes();
    }
}

// Leaving the large layout after a save gives the saved dish its stock item and sale article (the
// ones a later deletion of the dish removes) and keeps the list's column widths; the small layout
// leaves both alone.
TEST(DishWindow, ExitAfterASaveStocksTheDishAndKeepsTheColumns) {
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small);
        DishSite site;
        restaurantSettings().palmari = false;
        site.dish("000001", "Carbonara", "Carbo", "Primi");
        FrmArchivioPortate& w = small ? static_cast<FrmArchivioPortate&>(form<FrmArchivioPortate800x600>())
                                      : form<FrmArchivioPortate>();
        selectRow(w, "Carbonara");
        w.CmdModifica_Click();
        w.Txtmenu->setText("9");
        w.cmdConferma_Click();
        ASSERT_EQ(site.cell("SELECT CostoMenu FROM TabellaPiatti"), "9");
        w.LstPortate->model().column(2).Width = 2345;
        w.CmdUscita_Click();
        UiFixture::flushDeletes();
        EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Magazzino WHERE BarCode = '10000000001'").toInt(), small ? 0 : 1);
        EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti WHERE BarCodeField = '10000000001'").toInt(), small ? 0 : 1);
        EXPECT_EQ(LeggiIni(listeIniPath(), "ListaPortate", "Campo2", "?"), small ? "?" : "2345");
    }
}

// A dish changed at 800x600 keeps the short name the order terminals and bills find it by: the
// change puts the caret in the name, and a touch on the price left the name box and wrote the
// name's first 16 characters over the stored short name. Renamed, it keeps it too.
// A change takes the short name from the name as soon as the name box is left, in either layout.
TEST(DishWindow, AChangeTakesTheShortNameFromTheName) {
    DishSite site;
    saveDish({QString(), "Tagliatelle al ragu", "Tagliatelle", "Primi", "Cucina", QString(), "2", "9"}, true, true);
    for (bool reduced : {true, false}) {
        SCOPED_TRACE(reduced);
        FrmArchivioPortate& w = reduced ? static_cast<FrmArchivioPortate&>(form<FrmArchivioPortate800x600>())
                                        : form<FrmArchivioPortate>();
        for (const char* name : {"Tagliatelle al ragu", "Tagliatelle al ragu bianco"}) {
            SCOPED_TRACE(name);
            dbZorid.exec("UPDATE TabellaPiatti SET NomeAbb = 'Tagliatelle', nomeitaliano = 'Tagliatelle al ragu'");
            w.CaricaListaPortate();
            selectRow(w, "Tagliatelle al ragu");
            w.CmdModifica_Click();
            ASSERT_EQ(w.Txtabbre0->text(), "Tagliatelle");
            w.txtPortata->setText(name);
            focus(w.txtPortata, false);
            focus(w.Txtmenu, true);
            w.Txtmenu->setText("10");
            focus(w.Txtmenu, false);
            EXPECT_EQ(w.Txtabbre0->text(), "Tagliatelle al r");
            w.cmdConferma_Click();
            EXPECT_EQ(site.cell("SELECT NomeAbb FROM TabellaPiatti"), "Tagliatelle al r");
            EXPECT_EQ(site.cell("SELECT nomeitaliano FROM TabellaPiatti"), name);
        }
        w.Unload();
    }
}

TEST(DishWindow, KitchenMessageFrame) {
    DishSite site;
    site.dish("000001", "Carbonara", "Carbo", "Primi");
    site.dish("000002", "Amatriciana", "Amatr", "Primi");
    auto& w = form<FrmArchivioPortate800x600>();
    selectRow(w, "Carbonara");
    w.cmdMessaggi_Click();
    EXPECT_EQ(controlTag(w.cmdConfermaMsg), "Nuovo");
    // The message box and the centre box each read after their caption on their row.
    for (const auto& [box, caption] : {std::pair<QWidget*, QString>{w.txtMessaggio, "Messaggio"},
                                       std::pair<QWidget*, QString>{w.cbCentroMsg, "Centro Produzione"}}) {
        QString before;
        for (QLabel* l : w.frMessaggio->findChildren<QLabel*>())
            if (std::abs(l->y() - box->y()) < 4 && l->geometry().right() < box->x()) before = l->text();
        EXPECT_EQ(before, caption);
    }
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdConfermaMsg_Click();
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Prima di proseguire inserire i dati richiesti");
    }
    w.txtMessaggio->setText("Niente aglio, dell'olio");
    w.cbCentroMsg->setCurrentText("Bar");
    w.cmdConfermaMsg_Click();
    w.cmdMessaggi_Click();
    EXPECT_EQ(controlTag(w.cmdConfermaMsg), "Modifica");
    EXPECT_EQ(w.txtMessaggio->text(), "Niente aglio, dell'olio");
    w.txtMessaggio->setText("Poco aglio");
    w.cmdConfermaMsg_Click();
    EXPECT_EQ(dbZorid.scalar("SELECT GROUP_CONCAT(Messaggio) FROM TabellaMessaggiPiatto").toString(), "Poco aglio");
    // A second dish keeps a message of its own.
    selectRow(w, "Amatriciana");
    w.cmdMessaggi_Click();
    EXPECT_EQ(controlTag(w.cmdConfermaMsg), "Nuovo");
    EXPECT_EQ(w.txtMessaggio->text(), "");
    w.txtMessaggio->setText("Senza cipolla");
    w.cbCentroMsg->setCurrentText("Bar");
    w.cmdConfermaMsg_Click();
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaMessaggiPiatto").toInt(), 2);
    selectRow(w, "Carbonara");
    w.cmdMessaggi_Click();
    EXPECT_EQ(w.txtMessaggio->text(), "Poco aglio");
    {
        ModalScript script;  // No keeps the message, and the frame closes all the same
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.cmdEliminaMSg_Click();
    }
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaMessaggiPiatto WHERE CodicePiatto = '000001'").toInt(), 1);
    EXPECT_FALSE(w.frMessaggio->isVisible());
    w.cmdMessaggi_Click();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.cmdEliminaMSg_Click();
    EXPECT_EQ(dbZorid.scalar("SELECT CodicePiatto FROM TabellaMessaggiPiatto").toString(), "000002");
    EXPECT_FALSE(w.frMessaggio->isVisible());
}

// A dish's picture: the folder list leads the file list, a click on a file takes it (a file
// that is no picture keeps the path and the shown picture, and is logged), the clearing key
// empties both, and a dish saved after clearing comes back with the picture-not-available one.
TEST(DishWindow, PictureChosenFromTheFolderAndCleared) {
    DishSite site;
    site.dish("000001", "Carbonara", "Carbo", "Primi");
    const QString folder = platform::localPath(station().programFolder + "\\ImmaginiProdotti");
    QDir().mkpath(folder + "/Dolci");
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder + "/carbonara.png"));
    ASSERT_TRUE(red.save(folder + "/Dolci/tiramisu.png"));
    site.writeFile("ImmaginiProdotti/leggimi.txt", "not a picture");
    auto& w = form<FrmArchivioPortate>();
    auto files = [&] {
        QStringList out;
        for (int i = 0; i < w.File1->count(); ++i) out << w.File1->item(i)->text();
        return out;
    };
    EXPECT_EQ(files(), (QStringList{"carbonara.png", "leggimi.txt"}));  // every file, no pattern
    // A click on an entry of a list, as the user makes it.
    const auto click = [](QListWidget* list, const QString& entry) {
        const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        emit list->itemClicked(found[0]);
    };
    selectRow(w, "Carbonara");
    w.CmdModifica_Click();
    click(w.File1, "carbonara.png");
    EXPECT_EQ(w.TxtNomeFile->text(), w.Dir1 + "\\carbonara.png");
    EXPECT_EQ(w.Image1->picture().size(), QSize(4, 2));
    const int logged = site.errorLog().count("File1_Click");
    click(w.File1, "leggimi.txt");
    EXPECT_EQ(w.TxtNomeFile->text(), w.Dir1 + "\\leggimi.txt");
    EXPECT_EQ(w.Image1->picture().size(), QSize(4, 2));
    EXPECT_EQ(site.errorLog().count("File1_Click"), logged + 1);
    // Into a subfolder: the files follow at once, the chosen path waits for a click.
    const QString top = w.Dir1;
    click(w.LstDir1, "Dolci");
    EXPECT_EQ(w.Dir1, top + "\\Dolci");
    EXPECT_EQ(files(), QStringList{"tiramisu.png"});
    EXPECT_TRUE(w.TxtNomeFile->text().endsWith("\\leggimi.txt"));
    w.CmdCancelImg->click();
    EXPECT_TRUE(w.TxtNomeFile->text().isEmpty());
    EXPECT_TRUE(w.Image1->picture().isNull());
    w.cmdConferma_Click();
    EXPECT_EQ(site.cell("SELECT NomeEstero FROM TabellaPiatti WHERE CodPiatto = '000001'"), "");
}

TEST(DishWindow, PrintByLanguage) {
    DishSite site;
    site.dish("000001", "Carbonara", "Carbo", "Primi");
    site.dish("000002", "Zuppa", "Zuppa", "Secondi");
    std::vector<DataReport> reports;
    std::vector<int> printed;
    dishArchiveServices().showReport = [&](const DataReport& r) { reports.push_back(r); };
    dishArchiveServices().printList = [&](const ListModel& l, const QString&, const QString& sub, int n, int, int, int) {
        EXPECT_EQ(sub, "Archivio Portate");
        EXPECT_EQ(n, 8);
        printed.push_back(l.count());
    };
    auto& w = form<FrmArchivioPortate>();
    w.FiltroLista = {"Zu", ""};
    w.CaricaListaPortate();
    w.CmdStampa_Click();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].lines.size(), 2u);  // the report holds every dish, whatever the filter
    station().Lingua = "English";
    w.CmdStampa_Click();
    EXPECT_EQ(printed, std::vector<int>{1});
}
