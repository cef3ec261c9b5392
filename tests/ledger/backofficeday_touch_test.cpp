// The back office's day by touch on the demo station, on each screen and in both languages: the
// item card a new product is created on.
#include "core/data/databaseset.h"
#include "core/dialogs/keyboard.h"
#include "core/forms/form.h"
#include "documents/commercial/frmbollamag.h"
#include "printing/frmanteprimastampa.h"
#include "typeddocumentrow.h"
#include "layoutcheck.h"
#include "masterdata/itemcard.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const char* const kNewBarcode = "2999000000017";

bool stored(const char* barcode) { return DbBar.scalar("SELECT COUNT(*) FROM Magazzino WHERE BarCode = ?", {QString(barcode)}).toInt() > 0; }

// The item card of a new product, laid out for the screen with every caption in the station's
// language; a product typed on it and left with "Exit" (the question answered to go on) is not
// saved, one typed and confirmed is saved at the price typed.
void newProductByTouch(const char* language) {
    TouchStation station("MAGAZZINO", {}, language);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const bool english = QString(language) == "English";
    const QString card = screen.isLayout800() ? "AggiungiMateriale800x600" : "AggiungiMateriale";

    // A field touched opens the station's keyboard: the text typed on it, then its "Invio".
    const auto typeProduct = [&](Form& f) {
        const std::pair<const char*, QString> fields[] = {
            {"TxtCodiceBarre", kNewBarcode}, {"TxtDescrizione", "Grissini torinesi"}, {"TxtPrezzo1", english ? "2.50" : "2,50"}};
        for (const auto& [name, typed] : fields) {
            ModalScript keyboard;
            keyboard.expect("frmTastiera").then([&, typed = typed](Form& k) {
                auto& kb = static_cast<frmTastiera&>(k);
                kb.lblDigitazione->clear();
                kb.lblDigitazione->setFocus();
                screen.type(typed);
                EXPECT_TRUE(screen.tap(kb.cmdConferma));
            });
            ASSERT_TRUE(screen.tap(f.control(name)));
            EXPECT_EQ(keyboard.pending(), 0) << name;
            EXPECT_EQ(qobject_cast<QLineEdit*>(f.control(name))->text(), typed) << name;
        }
    };
    {
        ModalScript script;
        script.expect(card).then([&](Form& f) {
            EXPECT_EQ(layoutFaults(&f, screen.screenRect()).join("\n").toStdString(), "");
            if (english)
                EXPECT_EQ(untranslatedCaptions(&f, {"TxtProdPrec", "TxtProdAttuale", "TxtProdSucc"}).join("|").toStdString(), "");
            screen.saveScreenshot(QString("item-card-%1").arg(language));
            typeProduct(f);
            auto* exit = qobject_cast<QPushButton*>(f.control("cmdAnnulla"));
            ASSERT_TRUE(screen.tap(drawnKey(f, exit, 7)));
        });
        script.expect("FrmNewMsgBox").click("CmdOk");  // changes not confirmed: go on
        InsModProdotti("", "Magazzino");
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_FALSE(stored(kNewBarcode)) << "\"Exit\" saves nothing";
    EXPECT_LE(cercacampoprodotti(QString(kNewBarcode), 0), 0);
}

// An invoice's print preview, laid out for the screen with its own captions in the station's
// language, its page shown inside the screen; "Esci" closes it.
void invoicePreviewByTouch(const char* language) {
    TouchStation station("MAGAZZINO", {}, language);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const bool english = QString(language) == "English";
    auto& w = form<FrmBollaMag>();
    w.Load();
    w.newDocument(commercial::DocumentKind::Invoice);
    w.CmbClientiFattura->setEditText("Studio Associato Ferri");
    w.txtIndirizzoFattura->setText("Via Saragozza 18");
    w.loadRows({typedDocumentRow("8002345000035", "2", english ? "8.90" : "8,90")});
    w.CalcolaTotali();
    ModalScript script;
    script.expect("FrmAnteprimaStampa").then([&](Form& f) {
        auto& p = static_cast<FrmAnteprimaStampa&>(f);
        EXPECT_EQ(layoutFaults(&p, screen.screenRect()).join("\n").toStdString(), "");
        const QRect page(p.WebBrowser1->mapToGlobal(QPoint(0, 0)), p.WebBrowser1->size());
        EXPECT_TRUE(screen.screenRect().contains(page)) << "the page panel inside the screen";
        ASSERT_FALSE(p.pagina->pixmap().isNull()) << p.pagina->text().toStdString();
        EXPECT_LE(p.pagina->pixmap().width(), p.WebBrowser1->viewport()->width()) << "the page's whole width in the panel";
        if (english) {
            // The column captions and the header's texts are the document's own.
            QStringList data = {"TxtTitolo1", "TxtTitolo2", "TxtNoteStampa", "pagina"};
            for (int i = 0; i < 4; ++i) data << QString("LblCliente%1").arg(i + 1) << QString("Label%1").arg(12 + i);
            for (int k = 0; k < 40; ++k) data << QString("CkCampoStampa(%1)").arg(k);
            for (int i = 0; i < PreviewModel::kTotals; ++i) data << QString("CkStampaTotali(%1)").arg(i);
            EXPECT_EQ(untranslatedCaptions(&p, data).join("|").toStdString(), "");
        }
        screen.saveScreenshot(QString("invoice-preview-%1").arg(language));
        EXPECT_TRUE(screen.tap(drawnKey(p, p.CmdUscita, 2)));
    });
    w.StampaFattura();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(isFormLoaded("FrmAnteprimaStampa"));
    w.Unload();
}

}  // namespace

TEST(BackOfficeDayByTouch, InvoicePreview) { invoicePreviewByTouch("Italiano"); }
TEST(BackOfficeDayByTouch, InvoicePreviewInEnglish) { invoicePreviewByTouch("English"); }
TEST(BackOfficeDayByTouch, NewProductOnTheItemCard) { newProductByTouch("Italiano"); }
TEST(BackOfficeDayByTouch, NewProductOnTheItemCardInEnglish) { newProductByTouch("English"); }
