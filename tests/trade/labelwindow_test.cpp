// The label sheet window ESF0BARC opened from the card printing window: its defaults and code
// rules, the checks on leaving a field, and runs to the preview window and to a PDF printer whose
// pages zbarimg reads back.
#include "cashdesk/discounts/cardprinting.h"
#include "core/base/listmodel.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "core/startup/translationfile.h"
#include "modalscript.h"
#include "printing/printsurface.h"
#include "trade/barcode/barcodeencoder.h"
#include "trade/labels/esf0barc.h"
#include "trade/labels/esf1barc.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct LabelSite : UiFixture {
    LabelSite() : UiFixture(options()) {}
    ~LabelSite() {
        resetPrinter();
        unloadAllForms();
    }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    // The card printing window with these rows ticked in its customer or stock list.
    static FrmStampaTessere& opener(bool customers, const std::vector<QStringList>& rows) {
        FrmStampaTessere& w = form<FrmStampaTessere>();
        ListModel& l = (customers ? w.LstClienti : w.ListaMagazzino)->model();
        l.clear();
        for (const QStringList& r : rows) {
            ListItem& item = l.add(r[0]);
            for (int k = 1; k < r.size(); ++k) item.setSubItems(k, r[k]);
            item.Checked = true;
        }
        w.SSTab1->setCurrentIndex(customers ? 1 : 0);
        return w;
    }
    // The label sheet as the card printing window opens it.
    static ESF0BARC& sheet(const QString& v, const QString& o, const QString& kind) {
        labelSheetWindow()->setSheet(v, o, kind);
        ESF0BARC& w = form<ESF0BARC>();
        w.Activate();
        return w;
    }
};

void choose(ESF0BARC& w, const QString& tipo) {
    const int i = w.cbo_tipo->findText(tipo, Qt::MatchContains);
    ASSERT_GE(i, 0) << tipo.toStdString();
    w.cbo_tipo->setCurrentIndex(i);
    w.ricava_tipo_codifica(w.cbo_tipo->itemText(i));
}

bool have(const char* tool) { return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(); }

}  // namespace

TEST(LabelWindow, OpensWithItsDefaultsAndCodeRules) {
    LabelSite site;
    ESF0BARC& w = LabelSite::sheet("12", "2", "Clienti");
    EXPECT_EQ(w.et_v->text(), "12");
    EXPECT_EQ(w.a_e->text(), "23");
    EXPECT_EQ(w.l_e->text(), "72");
    EXPECT_EQ(w.d_e_o->text(), "2,5");
    EXPECT_EQ(w.larghezza_barre->text(), "0,39");
    EXPECT_EQ(w.cbo_tipo->currentText(), "Codice 39 [39]");
    EXPECT_EQ(w.lbl_info_codice->text(), "AlfaNumerico, Maiuscolo");
    EXPECT_TRUE(w.opt_cc_entro->isChecked());
    EXPECT_TRUE(w.opt_video->isChecked());
    EXPECT_TRUE(w.xf_des->isHidden());
    EXPECT_FALSE(w.d_e_o->isHidden());
    // The first activation writes the sample code and one copy; a later one writes nothing.
    EXPECT_EQ(w.codice->text(), "12344321");
    EXPECT_EQ(w.copie->text(), "1");
    w.codice->setText("X");
    w.Activate();
    EXPECT_EQ(w.codice->text(), "X");
    EXPECT_TRUE(w.windowTitle().endsWith(" (13-09-2016)"));

    const struct {
        const char* entry;
        const char* info;
        int maxLength;
    } rules[] = {{"[2/5BARRE]", "Numerico", 99},       {"[2/5INT]", "Numerico, Pari", 99},
                 {"[32]", "Numerico, 9 cifre", 9},     {"[EAN13]", "Numerico, 13 cifre", 13},
                 {"[UPC/A]", "Numerico, 11 cifre", 11}, {"[128B]", "AlfaNumerico", 99}};
    w.codice->setText("12344321");
    for (const auto& r : rules) {
        choose(w, r.entry);
        EXPECT_EQ(w.lbl_info_codice->text(), r.info) << r.entry;
        EXPECT_EQ(w.codice->maxLength(), r.maxLength) << r.entry;
    }
    EXPECT_EQ(w.codice->text(), "12344321");  // the code already there stays
    // An entry without "[": the critical message, and the program goes on.
    ModalScript script;
    script.expectPlain(vb::OK);
    w.ricava_tipo_codifica("Codice");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].texts["text"], "***Errore 0 (0)\nTipo codifica inex");
    EXPECT_EQ(w.tipo_codifica, "128B");
}

TEST(LabelWindow, FieldsAreCheckedOnLeaving) {
    LabelSite site;
    ESF0BARC& w = LabelSite::sheet("10", "2", "Clienti");
    const struct {
        const char* tipo;
        QLineEdit* ESF0BARC::*field;
        const char* text;
        const char* message;  // empty: accepted
    } cases[] = {
        {"[EAN13]", &ESF0BARC::codice, "12344321", "Codice non di 13 cifre"},
        {"[2/5INT]", &ESF0BARC::codice, "1234567", "Codice con un numero di cifre dispari, devono essere pari"},
        {"[2/5INT]", &ESF0BARC::codice, "12345678", ""},
        {"[2/5BARRE]", &ESF0BARC::codice, "12345678901234", ""},
        {"[2/5BARRE]", &ESF0BARC::codice, "123456789012345", "Codice non totalmente numerico"},
        {"[39]", &ESF0BARC::codice, " \t ", "Codice non indicato"},
        {"[39]", &ESF0BARC::codice, "ab", ""},
        {"[39]", &ESF0BARC::a_e, "0", "Altezza etichetta non ammessa"},
        {"[39]", &ESF0BARC::a_e, "", "Altezza etichetta non ammessa"},
        {"[39]", &ESF0BARC::a_e, "mm", "Altezza etichetta non ammessa"},
        {"[39]", &ESF0BARC::a_e, "-5", ""},
        {"[39]", &ESF0BARC::larghezza_barre, "0.39", ""},
        {"[39]", &ESF0BARC::copie, "0", "Numero copie per codice non ammesso"},
        {"[39]", &ESF0BARC::et_o, "0", "Num.etichette in orizzontale non ammesso"},
    };
    for (const auto& c : cases) {
        choose(w, c.tipo);
        QLineEdit* f = w.*c.field;
        f->setMaxLength(99);
        f->setText(c.text);
        ModalScript script;
        if (*c.message) script.expectPlain(vb::OK);
        EXPECT_EQ(w.checkField(f), !*c.message) << c.text;
        if (*c.message) {
            ASSERT_EQ(script.shown().size(), 1) << c.text;
            EXPECT_EQ(script.shown()[0].texts["text"], c.message);
            EXPECT_EQ(script.shown()[0].buttons, vb::Exclamation);
        }
    }
    // A hidden multiplier is not checked; typed text shows it.
    w.xf_des->setText("0");
    EXPECT_TRUE(w.checkField(w.xf_des));
    w.des->setText("Tessera");
    EXPECT_FALSE(w.xf_des->isHidden());
    // One column hides the horizontal gap, three show it.
    w.et_o->setText("1");
    EXPECT_TRUE(w.d_e_o->isHidden());
    w.et_o->setText("3");
    EXPECT_FALSE(w.d_e_o->isHidden());
    // Typing: digits only for a numeric code, upper case for Code 39, as typed for Code 128.
    const struct {
        const char* tipo;
        const char* typed;
        const char* shown;
    } typing[] = {{"[EAN13]", "12a3", "123"}, {"[39]", "ab1", "AB1"}, {"[128B]", "ab1", "ab1"}};
    for (const auto& t : typing) {
        choose(w, t.tipo);
        w.codice->clear();
        QTest::keyClicks(w.codice, t.typed);
        EXPECT_EQ(w.codice->text(), t.shown) << t.tipo;
    }
}

// The fields read numbers in the station's notation: on an Italian station the comma is the decimal
// mark and a point only groups the thousands.
TEST(LabelWindow, AnItalianStationReadsTheFieldsInItsNotation) {
    LabelSite site;
    ESF0BARC& w = LabelSite::sheet("10", "2", "Clienti");
    w.l_e->setText("1.000");
    w.larghezza_barre->setText("0,5");
    w.d_alto->setText("2.5");
    w.et_o->setText(".2");
    const LabelSheet s = w.sheet();
    EXPECT_DOUBLE_EQ(s.labelWidth, 1000);
    EXPECT_DOUBLE_EQ(s.module, 0.5);
    EXPECT_DOUBLE_EQ(s.top, 25);
    EXPECT_EQ(s.across, 2);
    EXPECT_FALSE(w.d_e_o->isHidden());  // two across: the gap between them shows
}

// Outside Italy the sheet runs at once with the ticked rows as the form opens, and the form
// closes after the run; an Italian station keeps it open for the user's "Conferma".
TEST(LabelWindow, EnglishStationRunsTheSheetOnOpeningAndCloses) {
    LabelSite site;
    station().Lingua = "English";
    LabelSite::opener(true, {{"98700007", "Rossi Srl", "Rossi", "Mario"}});
    ModalScript script;
    int previews = 0;
    script.expect("ESF1BARC").then([&previews](Form& f) {
        ++previews;
        f.Unload();
    });
    labelSheetWindow()->setSheet("10", "2", "Clienti");
    QPointer<ESF0BARC> w = &form<ESF0BARC>();
    EXPECT_EQ(w->larghezza_barre->text(), "0.39");
    EXPECT_DOUBLE_EQ(w->sheet().module, 0.39);  // not 39 mm
    w->Activate();
    EXPECT_EQ(previews, 0);  // the run starts once the opening is over
    QCoreApplication::processEvents();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(!w || !w->isLoaded());
}

// In English the sheet speaks English: the code rules, the refusals and the size question; a stock
// item's price prints as the list shows it; Escape and the close key close the preview.
TEST(LabelWindow, EnglishSheetTextsPricesAndClosingThePreview) {
    LabelSite site;
    QList<QPair<QString, QString>> english;  // the demo's translation list
    for (const QStringList& row : translationRows(readSpreadsheetRows(QStringLiteral(ORDALIS_SOURCE_DIR "/data/demo/ListaTraduzioni.csv"))))
        if (row.size() >= 2) english.append({row[0], row[1]});
    site.useEnglish(english);
    LabelSite::opener(false, {{"8002345000059", "Aceto balsamico", "8.5", "", ""}});
    std::vector<QString> closedWith;
    {
        labelSheetWindow()->setSheet("10", "2", "Magazzino");
        ESF0BARC& w = form<ESF0BARC>();
        const std::vector<LabelRow> rows = w.checkedRows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].cl1, "8.5");  // the price printed beside the bars, as the list's column holds it
        w.altezza_barre->setText("30");  // bars taller than the label
        ModalScript script;  // the run on opening: the size question, then its preview, closed by Escape
        script.expectPlain(vb::Yes);
        script.expect("ESF1BARC").then([&closedWith](Form& f) {
            auto& preview = static_cast<ESF1BARC&>(f);
            ASSERT_TRUE(preview.chiudi->isVisible());
            QTest::keyClick(&preview, Qt::Key_Escape);
            closedWith.push_back(preview.isVisible() ? "open" : "Escape");
        });
        w.Activate();
        QCoreApplication::processEvents();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_FALSE(script.shown().empty());
        EXPECT_TRUE(script.shown()[0].texts["text"].startsWith("The size of the barcode:\n12344321\n"))
            << script.shown()[0].texts["text"].toStdString();
        EXPECT_TRUE(script.shown()[0].texts["text"].endsWith("Do you want to go on anyway?"));
    }
    EXPECT_EQ(closedWith, std::vector<QString>{"Escape"});
    labelSheetWindow()->setSheet("10", "2", "Magazzino");
    ESF0BARC& w = form<ESF0BARC>();  // not activated: it would run at once
    choose(w, "[EAN13]");
    EXPECT_EQ(w.lbl_info_codice->text().toStdString(), "Numeric, 13 digits");
    // a wrong check digit is printed as typed: the run goes on to its preview
    w.codice->setText("8002345000059");
    ModalScript script;
    script.expect("ESF1BARC").then([](Form& f) { QTest::keyClick(&f, Qt::Key_Escape); });
    w.ok_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(script.pending(), 0);
    for (const auto& shown : script.shown()) EXPECT_FALSE(shown.texts["text"].contains("check digit"));
}

// A preview of more labels than one sheet holds shows each sheet as its own page, one under the
// other, instead of drawing the second sheet over the first.
TEST(LabelWindow, APreviewOfTwoSheetsShowsTwoPages) {
    LabelSite site;
    LabelSite::opener(true, {{"98700007", "Rossi Srl", "Rossi", "Mario"}});
    ESF0BARC& w = LabelSite::sheet("10", "2", "Clienti");
    choose(w, "[128B]");
    const auto previewHeight = [&w](const char* copies) {
        w.copie->setText(QString::fromLatin1(copies));
        int height = 0;
        ModalScript script;
        script.expect("ESF1BARC").then([&height](Form& f) { height = static_cast<ESF1BARC&>(f).pic->pixmap().height(); }).closeBox();
        w.ok_Click();
        EXPECT_EQ(script.pending(), 0);
        return height;
    };
    const int one = previewHeight("20");  // a full sheet of 2 x 10
    ASSERT_GT(one, 0);
    EXPECT_GT(previewHeight("21"), 2 * one);  // the 21st label on a page of its own below
}

TEST(LabelWindow, RunShowsThePreviewAndRefusesBadCodesFirst) {
    LabelSite site;
    LabelSite::opener(true, {{"98700007", "Rossi Srl", "Rossi", "Mario"}, {"98700008", "", "Bianchi", "Anna"}});
    ESF0BARC& w = LabelSite::sheet("10", "2", "Clienti");
    w.cl3->setText("Tessera");
    {
        // EAN-13 refuses the code field's eight digits before anything is drawn.
        choose(w, "[EAN13]");
        ModalScript script;
        script.expectPlain(vb::OK);
        w.ok_Click();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["text"], "Cod.non di 13 caratteri\n12344321");
    }
    choose(w, "[128B]");
    w.copie->setText("2");
    std::vector<QImage> pages;
    ModalScript script;
    script.expect("ESF1BARC").then([&](Form& f) {
        auto& preview = static_cast<ESF1BARC&>(f);
        EXPECT_TRUE(preview.barra_v->isVisible());  // an A4 sheet is taller than the screen
        preview.barra_v->setValue(preview.barra_v->maximum());
        EXPECT_LT(preview.pic->y(), 0);  // moved up in its view
        EXPECT_EQ(preview.pic->toolTip(), "Per procedere, chiudi cliccando qui o sulla X in alto a destra.");
        pages.push_back(preview.pic->pixmap().toImage());
    }).closeBox();
    w.ok_Click();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(pages.size(), 1u);
    // The fields hold the last row; the customers' third free text stays as typed.
    EXPECT_EQ(w.codice->text(), "98700008");
    EXPECT_EQ(w.varie->text(), " ");
    EXPECT_EQ(w.cl1->text(), "Bianchi");
    EXPECT_EQ(w.cl3->text(), "Tessera");
    EXPECT_TRUE(w.isVisible() || w.isLoaded());
}

// The bars count in twips, as every measure of the window: each travels the picture's whole size
// and steps by a hundredth and a tenth of it, rounded with halves to the even step.
TEST(LabelWindow, PreviewBarStepsRoundHalvesToEven) {
    LabelSite site;
    const struct {
        int pixels, twips, small, large;
    } cases[] = {{287, 4305, 43, 430}, {290, 4350, 44, 435}, {283, 4245, 42, 424}, {285, 4275, 43, 428}, {3000, 45000, 450, 4500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixels);
        QImage page(c.pixels, 200, QImage::Format_RGB32);
        page.fill(Qt::white);
        ModalScript script;
        script.expect("ESF1BARC").then([&](Form& f) {
            auto& preview = static_cast<ESF1BARC&>(f);
            EXPECT_EQ(preview.barra_o->isVisible(), c.pixels > preview.width());
            EXPECT_FALSE(preview.barra_v->isVisible());  // 200 high: no vertical travel
            EXPECT_EQ(preview.barra_o->maximum(), c.twips);
            EXPECT_EQ(preview.barra_o->singleStep(), c.small);
            EXPECT_EQ(preview.barra_o->pageStep(), c.large);
            EXPECT_EQ(preview.barra_v->maximum(), 3000);  // 200 pixels
        }).closeBox();
        showLabelPreview({page});
        EXPECT_EQ(script.pending(), 0);
    }
}

// The bars travel the whole picture: at the end of its travel a bar moves the sheet entirely out
// of view. A picture that fits the window's inside shows no bar, the corner square between the
// bars stays empty, and the close key at the top right ends the preview.
TEST(LabelWindow, PreviewBarsTravelTheWholePicture) {
    LabelSite site;
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const struct {
        QSize page;
        bool across, down;
    } cases[] = {{{300, 3000}, false, true},
                 {{screen.width() - 10, screen.height() - 10}, false, false},  // under the bars, but inside the window
                 {{screen.width() + 500, 200}, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page.width() * 100000 + c.page.height());
        QImage page(c.page, QImage::Format_RGB32);
        page.fill(Qt::white);
        ModalScript script;
        script.expect("ESF1BARC").then([&](Form& f) {
            auto& preview = static_cast<ESF1BARC&>(f);
            const auto picAt = [&] { return preview.pic->mapTo(&preview, QPoint(0, 0)); };
            EXPECT_EQ(preview.barra_o->isVisible(), c.across);
            EXPECT_EQ(preview.barra_v->isVisible(), c.down);
            EXPECT_EQ(preview.childAt(2, 2), nullptr);
            const QPoint start(preview.barra_v->width(), preview.barra_o->height());
            EXPECT_EQ(start, QPoint(twipsToPixels(255), twipsToPixels(255)));  // the bars 255 twips thick
            EXPECT_EQ(picAt(), start);
            EXPECT_EQ(preview.barra_v->maximum(), 15 * c.page.height());  // twips
            EXPECT_EQ(preview.barra_o->maximum(), 15 * c.page.width());
            if (c.down) {
                preview.barra_v->setValue(preview.barra_v->singleStep());  // one arrow click
                EXPECT_EQ(picAt().y(), start.y() - (preview.barra_v->singleStep() + 7) / 15);
                preview.barra_v->setValue(preview.barra_v->maximum());
                EXPECT_EQ(picAt().y(), start.y() - c.page.height());
            }
            if (c.across) {
                preview.barra_o->setValue(preview.barra_o->maximum());
                EXPECT_EQ(picAt().x(), start.x() - c.page.width());
            }
            // the window has no frame: its close key stands at the top right, over the sheet
            const QRect key(preview.chiudi->mapTo(&preview, QPoint(0, 0)), preview.chiudi->size());
            EXPECT_EQ(key.right(), preview.width() - 1);
            EXPECT_EQ(key.top(), preview.barra_o->height());
            QTest::mouseClick(preview.chiudi, Qt::LeftButton);
        });
        showLabelPreview({page});
        EXPECT_EQ(script.pending(), 0);
        EXPECT_FALSE(isFormLoaded("ESF1BARC"));
    }
}

TEST(LabelWindow, PrintedSheetsReadBackWithZbar) {
    if (!have("pdftoppm") || !have("zbarimg")) GTEST_SKIP() << "poppler-utils and zbar-tools are needed";
    LabelSite site;
    QTemporaryDir dir;
    const std::vector<QStringList> customers = {
        {"98700007", "Rossi Srl", "Rossi", "Mario"}, {"98700008", "", "Bianchi", "Anna"}, {"98723456", "Verdi Spa", "", ""}};
    const std::vector<QStringList> items = {{"5901234123457", "Pane", "1,20", "", "", ""},
                                            {"4006381333931", "Acqua", "0,50", "", "", ""},
                                            {"8001234567897", "Vino rosso", "7,90", "", "", ""}};
    const struct {
        const char* tipo;
        bool customers;
        const char* module;  // thin enough for thirteen Code 39 characters on a 72 mm label
    } runs[] = {{"[EAN13]", false, "0,33"}, {"[128B]", true, "0,33"}, {"[128B]", false, "0,33"},
                {"[39]", true, "0,33"},     {"[39]", false, "0,22"}};
    int k = 0;
    for (const auto& run : runs) {
        SCOPED_TRACE(std::string(run.tipo) + (run.customers ? " customers" : " items"));
        const QString pdf = dir.filePath(QStringLiteral("sheet%1.pdf").arg(++k));
        setPrinter(openPdfSurface(pdf));
        Printer().font.size = 9;
        const auto& rows = run.customers ? customers : items;
        LabelSite::opener(run.customers, rows);
        ESF0BARC& w = LabelSite::sheet("10", "2", run.customers ? "Clienti" : "Magazzino");
        choose(w, run.tipo);
        w.codice->setText(rows[0][0]);
        w.larghezza_barre->setText(run.module);
        w.opt_stampa->setChecked(true);
        ModalScript script;  // no message, no preview
        w.ok_Click();
        EXPECT_TRUE(script.shown().isEmpty());
        QProcess ppm;
        ppm.start("pdftoppm", {"-r", "300", "-png", pdf, dir.filePath(QStringLiteral("page%1").arg(k))});
        ASSERT_TRUE(ppm.waitForFinished(60000));
        QProcess zbar;
        QStringList args = {"--raw", "-q"};
        for (const QString& png : QDir(dir.path()).entryList({QStringLiteral("page%1*.png").arg(k)})) args << dir.filePath(png);
        zbar.start("zbarimg", args);
        ASSERT_TRUE(zbar.waitForFinished(60000));
        QStringList found = QString::fromLatin1(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        found.removeDuplicates();
        found.sort();
        QStringList want;
        for (const QStringList& r : rows) want << r[0];
        want.sort();
        EXPECT_EQ(found, want);
        w.Unload();
    }
}

TEST(LabelWindow, OversizeAsksAndPrinterKeyWarns) {
    LabelSite site;
    LabelSite::opener(true, {{"98700007", "Rossi Srl", "Rossi", "Mario"}});
    ESF0BARC& w = LabelSite::sheet("10", "2", "Clienti");
    w.altezza_barre->setText("30");  // bars taller than the 23 mm label
    std::vector<QImage> pages;
    ModalScript script;
    script.expectPlain(vb::No);
    script.expect("ESF1BARC").then([&](Form& f) { pages.push_back(static_cast<ESF1BARC&>(f).pic->pixmap().toImage()); }).closeBox();
    w.ok_Click();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_GE(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].texts["text"], "Le dimensioni del codice a barre:\n12344321\nsuperano la/le dimensione/i "
                                               "dell'etichetta.\n\nIntendi procedere uguamente?");
    EXPECT_EQ(script.shown()[0].buttons, 292);
    ASSERT_EQ(pages.size(), 1u);  // the empty sheet
    EXPECT_EQ(pages[0].convertToFormat(QImage::Format_Mono).pixelIndex(200, 100), pages[0].convertToFormat(QImage::Format_Mono).pixelIndex(0, 0));

    // With no printer to choose, the key only warns.
    PrinterRegistry::setNames([] { return QStringList(); });
    ModalScript warning;
    warning.expectPlain(vb::OK);
    w.btn_printer->click();
    ASSERT_EQ(warning.shown().size(), 1);
    EXPECT_TRUE(warning.shown()[0].texts["text"].startsWith("ATTENZIONE:\r\n\r\n"));
    EXPECT_EQ(warning.shown()[0].buttons, vb::Exclamation);
}

// A printer that cannot print: the sheet says so in its own language, Italian or English.
TEST(LabelWindow, APrintFailureIsSaidInTheSheetsLanguage) {
    for (const bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "English" : "Italiano");
        LabelSite site;
        if (inEnglish) {
            QList<QPair<QString, QString>> english;
            for (const QStringList& row : translationRows(readSpreadsheetRows(QStringLiteral(ORDALIS_SOURCE_DIR "/data/demo/ListaTraduzioni.csv"))))
                if (row.size() >= 2) english.append({row[0], row[1]});
            site.useEnglish(english);
        }
        auto down = std::make_unique<RecordingSurface>();
        down->notReady = true;
        setPrinter(std::move(down));
        LabelSite::opener(true, {{"98700007", "Rossi Srl", "Rossi", "Mario"}});
        labelSheetWindow()->setSheet("10", "2", "Clienti");
        ESF0BARC& w = form<ESF0BARC>();  // not activated: it would run at once
        w.opt_stampa->setChecked(true);
        ModalScript script;
        script.expectPlain(vb::OK);
        w.ok_Click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["text"].toStdString(),
                  inEnglish ? "Printing the labels failed:\nNo printer installed"
                            : "Stampa delle etichette non riuscita:\nNessuna stampante installata");
        w.Unload();
    }
}

// The oversize question defaults to No: Enter in the real message window prints nothing.
TEST(LabelWindow, OversizeQuestionOnEnterPrintsNothing) {
    LabelSite site;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    setPrinter(openPdfSurface(pdf));
    LabelSite::opener(true, {{"98700007", "Rossi Srl", "Rossi", "Mario"}});
    ESF0BARC& w = LabelSite::sheet("10", "2", "Clienti");
    w.altezza_barre->setText("30");  // bars taller than the 23 mm label
    w.opt_stampa->setChecked(true);
    ModalScript script;
    script.expectPlainKey(Qt::Key_Return);
    w.ok_Click();
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 1) << seen(script);
    EXPECT_TRUE(script.shown()[0].texts["text"].startsWith("Le dimensioni del codice a barre:"));
    resetPrinter();
    EXPECT_FALSE(QFileInfo::exists(pdf) && QFileInfo(pdf).size() > 0) << "a sheet was printed";
}

// "Font" hands the whole of the chosen font to the printer's, struck-through text included, and the
// label texts are drawn in it.
TEST(LabelWindow, FontKeyGivesThePrinterTheChosenFontStrikeoutIncluded) {
    LabelSite site;
    ESF0BARC& w = LabelSite::sheet("10", "2", "Clienti");
    QFont offered;
    auto& chooser = ESF0BARC::fontChooser();
    const auto original = chooser;
    chooser = [&](const QFont& preset) -> std::optional<QFont> {
        offered = preset;
        QFont f(QStringLiteral("Courier New"));
        f.setPointSizeF(14);
        f.setBold(true);
        f.setItalic(true);
        f.setUnderline(true);
        f.setStrikeOut(true);
        return f;
    };
    w.btn_font->click();
    const SurfaceFont& f = Printer().font;
    EXPECT_EQ(f.name, "Courier New");
    EXPECT_DOUBLE_EQ(f.size, 14);
    EXPECT_TRUE(f.bold && f.italic && f.underline && f.strikeOut);
    // The next opening of the dialog starts from the printer's font as it now stands.
    w.btn_font->click();
    EXPECT_TRUE(offered.strikeOut());
    chooser = original;

    const auto drawn = [](bool struck) {
        RasterSurface s;
        s.font.name = QStringLiteral("Courier New");
        s.font.size = 20;
        s.font.strikeOut = struck;
        s.current = {10, 10};
        s.printText(QStringLiteral("MMMM"));
        return s.pages().front();
    };
    EXPECT_NE(drawn(true), drawn(false));
}

namespace {

RecordingSurface& recordingPrinter() {
    setPrinter(std::make_unique<RecordingSurface>());
    Printer().font.size = 10;
    return static_cast<RecordingSurface&>(Printer());
}

std::vector<const SurfaceOp*> blackBars(const RecordingSurface& r) {
    std::vector<const SurfaceOp*> out;
    for (const SurfaceOp& op : r.ops)
        if (op.kind == SurfaceOp::FillRect && op.color == 0) out.push_back(&op);
    return out;
}

}  // namespace

// The code checked before a run is the one in the code field; the ticked rows' own codes do not
// stop it. An unknown marker letter stops the run without a word.
TEST(LabelWindow, TheCodeFieldIsCheckedNotTheRows) {
    LabelSite site;
    LabelSite::opener(false, {{"5901234123457", "Pane", "", "", ""}, {"590123412348", "Acqua", "", "", ""}});
    ESF0BARC& w = LabelSite::sheet("10", "2", "Magazzino");
    choose(w, "[EAN13]");
    w.larghezza_barre->setText("0,33");
    w.opt_stampa->setChecked(true);
    {
        // the field's sample code has 8 digits: refused, nothing drawn, good rows or not
        RecordingSurface& r = recordingPrinter();
        w.codice->setText("12344321");
        ModalScript script;
        script.expectPlain(vb::OK);
        w.ok_Click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["text"], "Cod.non di 13 caratteri\n12344321");
        EXPECT_EQ(script.shown()[0].buttons, vb::Exclamation);
        EXPECT_TRUE(r.ops.empty());
    }
    // a good code in the field: the sheet is drawn; the second row's short code keeps its place in
    // the grid, its label printed with its texts and no bars
    RecordingSurface& r = recordingPrinter();
    w.codice->setText("5901234123457");
    ModalScript script;
    w.ok_Click();
    EXPECT_TRUE(script.shown().isEmpty()) << seen(script);
    const auto bars = blackBars(r);
    ASSERT_FALSE(bars.empty());
    for (const SurfaceOp* bar : bars) EXPECT_LT(bar->at.x(), 73) << "bars only on the first label";
    EXPECT_TRUE(r.texts().contains(" Pane"));
    const SurfaceOp* second = r.findText(" Acqua");
    ASSERT_NE(second, nullptr) << "the second ticked row's label is left out";
    EXPECT_DOUBLE_EQ(second->at.x(), 75.5);  // row 1, column 2
    EXPECT_EQ(w.codice->text(), "590123412348");  // the fields hold the last ticked row
}

// The size question weighs the code field's bars alone against the label, once a run, ticked rows
// or none; the bars and the free texts are centred on the bars' own width.
TEST(LabelWindow, SizeCheckAndPlacesFollowTheBarsAlone) {
    LabelSite site;
    {
        // Code 39 of the sample code: 62 mm of bars on a 72 mm label, free texts beside them
        LabelSite::opener(true, {{"98700007", "Rossi Srl", "Rossi", "Mario"}});
        ESF0BARC& w = LabelSite::sheet("10", "2", "Clienti");
        w.opt_stampa->setChecked(true);
        RecordingSurface& r = recordingPrinter();
        ModalScript script;
        w.ok_Click();
        EXPECT_TRUE(script.shown().isEmpty()) << seen(script);
        EXPECT_FALSE(blackBars(r).empty());
        w.Unload();
    }
    {
        // bars taller than the label with no row ticked: still asked
        LabelSite::opener(true, {});
        ESF0BARC& w = LabelSite::sheet("10", "2", "Clienti");
        w.opt_stampa->setChecked(true);
        w.altezza_barre->setText("30");
        recordingPrinter();
        ModalScript script;
        script.expectPlain(vb::No);
        w.ok_Click();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].buttons, 292);
        w.Unload();
    }
    // EAN-13 (quiet zones of 11 and 7 modules): the bars stand centred with the widest free text,
    // and the price is centred in the room right of the bars.
    LabelSite::opener(false, {{"5901234123457", "Pane", "1,20", "", ""}});
    ESF0BARC& w = LabelSite::sheet("10", "2", "Magazzino");
    choose(w, "[EAN13]");
    w.larghezza_barre->setText("0,33");
    w.codice->setText("5901234123457");
    w.opt_stampa->setChecked(true);
    RecordingSurface& r = recordingPrinter();
    ModalScript script;
    w.ok_Click();
    EXPECT_TRUE(script.shown().isEmpty()) << seen(script);
    const auto bars = blackBars(r);
    ASSERT_FALSE(bars.empty());
    const double barWidth = barcode::moduleCount(barcode::codifica_barre("EAN13", "5901234123457")) * 0.33;
    const double price = r.textWidth("1,20");
    const double left = 1 + (72 - (barWidth + price)) / 2;
    const double dot = 1 / r.dotsPerMm();
    EXPECT_NEAR(bars.front()->at.x(), left, dot);
    const SurfaceOp* text = r.findText("1,20");
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->at.x(), left + barWidth + ((1 + 72) - (left + barWidth) - price) / 2, 1e-6);
}

// The preview picture is as wide as the labels across, 4300 twips each, and as high as the printer's
// page, also when no row is ticked and the blank picture shows.
TEST(LabelWindow, PreviewPictureIsFourThousandThreeHundredTwipsALabelAcross) {
    LabelSite site;
    const struct {
        int across;
        bool ticked;
    } cases[] = {{2, true}, {3, true}, {3, false}};
    for (const auto [across, ticked] : cases) {
        SCOPED_TRACE(ticked);
        LabelSite::opener(true, ticked ? std::vector<QStringList>{{"98700007", "Rossi Srl", "Rossi", "Mario"}}
                                       : std::vector<QStringList>{});
        ESF0BARC& w = LabelSite::sheet("10", QString::number(across), "Clienti");
        std::vector<QImage> pages;
        ModalScript script;
        script.expect("ESF1BARC").then([&](Form& f) { pages.push_back(static_cast<ESF1BARC&>(f).pic->pixmap().toImage()); }).closeBox();
        w.ok_Click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].width(), qRound(across * 4300 / 1440.0 * 96)) << across;
        EXPECT_NEAR(pages[0].height(), Printer().printableSize().height() * 96 / 25.4, 1) << across;
        w.Unload();
    }
}

// Only a copy count of nought stops the run before the size question: a negative or a fractional
// one below one still asks, then draws no label.
TEST(LabelWindow, OnlyNoughtCopiesSkipTheSizeQuestion) {
    LabelSite site;
    const struct {
        const char* copies;
        bool asked;
    } cases[] = {{"0", false}, {"-1", true}, {"0,5", true}, {"2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copies);
        LabelSite::opener(true, {{"98700007", "Rossi Srl", "Rossi", "Mario"}});
        ESF0BARC& w = LabelSite::sheet("10", "2", "Clienti");
        w.opt_stampa->setChecked(true);
        w.altezza_barre->setText("30");  // bars taller than the 23 mm label
        w.copie->setText(c.copies);
        RecordingSurface& r = recordingPrinter();
        ModalScript script;
        if (c.asked) script.expectPlain(vb::No);
        w.ok_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().size(), c.asked ? 1 : 0);
        EXPECT_TRUE(blackBars(r).empty());
        w.Unload();
    }
}

// A description too wide for the label is cut until it fits, emptied when not even its first
// character does; the room it takes under the bars stays the height of the text as typed.
TEST(LabelWindow, ACutDescriptionKeepsTheHeightOfTheTypedText) {
    LabelSite site;
    const auto barsTop = [](const QString& description) {
        LabelSite::opener(true, {{"98700007", "", "", ""}});
        ESF0BARC& w = LabelSite::sheet("10", "2", "Clienti");
        w.opt_stampa->setChecked(true);
        w.l_e->setText("5");  // a label narrower than a "W" at twice the font (and than the bars)
        w.des->setText(description);
        w.xf_des->setText("2");
        RecordingSurface& r = recordingPrinter();
        ModalScript script;
        script.expectPlain(vb::Yes);  // the bars are wider than the label: print anyway
        w.ok_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(w.des->text(), "");
        const auto bars = blackBars(r);
        const double top = bars.empty() ? -1 : bars.front()->at.y();
        w.Unload();
        return top;
    };
    RecordingSurface measure;
    measure.font.size = 10 * 2;
    const double typedHeight = measure.textHeight("WWW");
    ASSERT_GT(typedHeight, 0);
    const double withDescription = barsTop("WWW");
    const double without = barsTop("");
    ASSERT_GT(without, 0);
    EXPECT_NEAR(withDescription, without - typedHeight / 2, 1 / measure.dotsPerMm());  // bars stand on whole dots
}

// Choosing a symbology with a shorter code limits the typing but keeps the code already in the
// field, whole, for the leave check to refuse; the run's own code written there stays whole too.
TEST(LabelWindow, AShorterSymbologyKeepsTheCodeAlreadyThere) {
    LabelSite site;
    ESF0BARC& w = LabelSite::sheet("10", "2", "Clienti");
    w.show();
    w.cbo_tipo->setFocus();
    const auto pick = [&w](const char* tipo) {
        // the user's choice on the list, by its keys
        const int to = w.cbo_tipo->findText(QString::fromLatin1(tipo), Qt::MatchContains);
        while (w.cbo_tipo->currentIndex() < to) QTest::keyClick(w.cbo_tipo, Qt::Key_Down);
        while (w.cbo_tipo->currentIndex() > to) QTest::keyClick(w.cbo_tipo, Qt::Key_Up);
        ASSERT_EQ(w.tipo_codifica, QString::fromLatin1(tipo).mid(1).chopped(1));
    };
    pick("[2/5BARRE]");
    w.codice->clear();
    QTest::keyClicks(w.codice, "12345678901234");
    ASSERT_EQ(w.codice->text(), "12345678901234");
    pick("[EAN13]");
    EXPECT_EQ(w.codice->text(), "12345678901234");
    QTest::keyClick(w.codice, Qt::Key_End);
    QTest::keyClick(w.codice, Qt::Key_5);  // no room for more
    EXPECT_EQ(w.codice->text(), "12345678901234");
    {
        ModalScript script;
        script.expectPlain(vb::OK);
        EXPECT_FALSE(w.checkField(w.codice));
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["text"], "Codice non di 13 cifre");
    }
    // shortened, the field takes no more than the symbology's 13 digits
    QTest::keyClick(w.codice, Qt::Key_Backspace);
    QTest::keyClick(w.codice, Qt::Key_Backspace);
    QTest::keyClicks(w.codice, "789");
    EXPECT_EQ(w.codice->text(), "1234567890127");
    EXPECT_EQ(w.codice->maxLength(), 13);
    // the run writes the last ticked row's code into the field as it is
    pick("[39]");
    LabelSite::opener(true, {{"ABCDEFGHIJKL", "Rossi Srl", "Rossi", "Mario"}});
    w.opt_stampa->setChecked(true);
    recordingPrinter();
    pick("[EAN8]");
    w.codice->setText("96385074");
    ModalScript script;
    w.ok_Click();
    EXPECT_EQ(w.codice->text(), "ABCDEFGHIJKL");
}

// Leaving a field by the keyboard runs its check: a refused value shows its message and the
// focus comes back to the field; a margin of 0 passes on.
TEST(LabelWindow, LeavingARefusedFieldKeepsTheFocusThere) {
    LabelSite site;
    ESF0BARC& w = LabelSite::sheet("10", "2", "Clienti");
    w.show();
    w.activateWindow();
    QCoreApplication::processEvents();
    w.a_e->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.a_e->hasFocus());
    w.a_e->setText("0");
    {
        ModalScript script;
        script.expectPlain(vb::OK);
        QTest::keyClick(w.a_e, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["text"], "Altezza etichetta non ammessa");
        EXPECT_EQ(script.shown()[0].buttons, vb::Exclamation);
    }
    EXPECT_TRUE(w.a_e->hasFocus());
    w.a_e->setText("23");
    w.d_alto->setFocus();
    QCoreApplication::processEvents();
    w.d_alto->setText("0");
    ModalScript script;
    QTest::keyClick(w.d_alto, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_FALSE(w.d_alto->hasFocus());
}
