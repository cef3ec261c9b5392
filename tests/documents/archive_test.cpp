// The document archive on a small site: the scan module (bitmap files, fixed-point values, a
// cancel, a second scan while one runs, the SANE test backend), the picture operations, the scan
// and archive counters, the save with its party checks and the service a hidden caller uses.
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/documentroles.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/startup/qttranslation.h"
#include "core/lists/listcolumns.h"
#include "documents/archive/documentimage.h"
#include "documents/archive/documentregister.h"
#include "documents/archive/gestionedocumenti.h"
#include "documents/archive/scannerdialog.h"
#include "documents/archive/twain.h"
#include "masterdata/customers.h"
#include "masterdata/itemcardwindow.h"
#include "masterdata/suppliers.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/scanner.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "statementplans.h"
#include "uifixture.h"
#include "walkinstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
quint32 le32(const QByteArray& b, int at) {
    quint32 v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | quint8(b[at + i]);
    return v;
}

struct ArchiveSite : ::testing::Test, UiFixture {
    platform::FakeScanner scanner;

    ArchiveSite() : UiFixture(options()) {
        clock().set(QDateTime(QDate(2024, 3, 12), QTime(10, 0)));
        parolechiavetradotte();
        QDir().mkpath(path("Files"));
        resetCustomerTable();
        ClientiRam().resize(1);
        RecordClienteRam c;
        c.Codice = 7;
        c.CodiceCliente = 7;
        c.Ragione_Sociale = "Rossi Srl";
        ClientiRam().push_back(c);
        ClientiRam().emplace_back();
        VettoreFornitori().clear();
        VettoreFornitori().resize(1);
        for (auto [code, name] : {std::pair{9, "Bianchi Spa"}, std::pair{12, "..\\..\\Fuori: a/b"}}) {
            RecordFornitoreRam f;
            f.Codice = code;
            f.Descrizione = QString::fromUtf8(name);
            VettoreFornitori().push_back(f);
        }
        VettoreFornitori().emplace_back();
        platform::setScanner(&scanner);
    }
    ~ArchiveSite() { platform::setScanner(nullptr); }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        o.withCompany = true;  // its lists print
        return o;
    }
    QString documents() const { return path("Files/2024/Documenti"); }
    static int rows() { return DbStoricoCassa.scalar("SELECT COUNT(*) FROM DocumentiPassivi").toInt(); }
    static QVariant scanCounter() { return DbStoricoCassa.scalar("SELECT ProgressivoImgDoc FROM Progressivi"); }
};

TEST(ScanModule, BitmapRowsTablesAndOffsets) {
    struct Case {
        int width, bits;
        qint64 row, entries, offset;
    } cases[] = {{2480, 24, 7440, 0, 54}, {2481, 1, 312, 2, 62}, {100, 8, 100, 256, 1078}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const int bytes = (c.width * c.bits + 7) / 8;
        QByteArray dib = platform::packedDib(c.width, 2, c.bits, QByteArray(bytes * 2, '\x11'), bytes);
        const DibLayout l = dibLayout(dib);
        ASSERT_TRUE(l.valid) << c.width;
        EXPECT_EQ(l.rowSize, c.row) << c.width;
        EXPECT_EQ(l.entries, c.entries) << c.width;
        EXPECT_EQ(l.pixelOffset, c.offset) << c.width;
        const QString file = dir.filePath(QString("page%1.bmp").arg(c.bits));
        ASSERT_TRUE(SalvaImmagineBmp(dib, file));
        EXPECT_TRUE(dib.isEmpty());  // the image is released
        const QByteArray written = readAll(file);
        EXPECT_EQ(written.left(2), "BM");
        EXPECT_EQ(le32(written, 2), quint32(written.size()));
        EXPECT_EQ(le32(written, 10), quint32(c.offset));
        EXPECT_EQ(QImage(file).size(), QSize(c.width, 2));
    }
}

TEST(ScanModule, BadBitmapsAndEmptyPathsWriteNothingAndKeepTheFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath("ScanDoc3.bmp");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier page");
    old.close();
    QByteArray good = platform::packedDib(4, 4, 24, QByteArray(48, 'x'), 12);
    QByteArray shortened = good.left(60);
    QByteArray badHeader = good;
    badHeader[0] = 12;
    for (QByteArray* dib : {&shortened, &badHeader}) EXPECT_FALSE(SalvaImmagineBmp(*dib, file));
    EXPECT_FALSE(SalvaImmagineBmp(good, QString()));
    EXPECT_TRUE(good.isEmpty());
    EXPECT_EQ(readAll(file), "earlier page");
}

TEST(ScanModule, FixedPointValues) {
    EXPECT_EQ(platform::toFix32(1.5f), (platform::Fix32{1, 32768}));
    EXPECT_EQ(platform::toFix32(300.0f), (platform::Fix32{300, 0}));
    EXPECT_EQ(platform::fixedWord(platform::toFix32(1.5f)), 0x18000);
    EXPECT_FLOAT_EQ(platform::fromFix32({1, 32768}), 1.5f);
}

TEST_F(ArchiveSite, ACancelledScanAndAFailedOneKeepTheExistingFile) {
    const QString file = path("Files/ScanDoc5.bmp");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier page");
    old.close();
    for (platform::ScanStatus s : {platform::ScanStatus::Cancelled, platform::ScanStatus::Failed}) {
        scanner.status = s;
        EXPECT_EQ(AcquisisciTwainAutomatico(300, 2, 0, 0, 0, 0, file), 1);
        EXPECT_EQ(readAll(file), "earlier page");
    }
    // A 16-bit setting out of range is refused before the scanner is asked.
    const int asked = scanner.scans;
    EXPECT_EQ(AcquisisciTwainAutomatico(300, 70000, 0, 0, 0, 0, file), 1);
    EXPECT_EQ(scanner.scans, asked);
}

TEST_F(ArchiveSite, TheWholePageAtFixedSettingsAndASecondScanRefusedMeanwhile) {
    scanner.page = QSizeF(215.9, 279.4);
    scanner.hold = true;
    qint16 second = -1;
    bool busyMeanwhile = false;
    QTimer::singleShot(0, [&] {
        busyMeanwhile = acquisizioneInCorso();
        second = AcquisisciTwainAutomatico(300, 2, 0, 0, 0, 0, path("Files/other.bmp"));
        scanner.hold = false;
    });
    EXPECT_EQ(AcquisisciTwainAutomatico(300, 2, 0, 0, 0, 0, path("Files/ScanDoc1.bmp")), 0);
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(scanner.scans, 1);
    EXPECT_DOUBLE_EQ(scanner.last.right, float(215.9));
    EXPECT_DOUBLE_EQ(scanner.last.bottom, float(279.4));
    EXPECT_EQ(scanner.last.resolution, 300);
    EXPECT_EQ(scanner.last.pixelType, 2);
    EXPECT_FALSE(QImage(path("Files/ScanDoc1.bmp")).isNull());
    EXPECT_FALSE(QFile::exists(path("Files/other.bmp")));
    EXPECT_FALSE(acquisizioneInCorso());
}

TEST_F(ArchiveSite, TheSaneTestBackendScansAPage) {
    QTemporaryDir config;
    QFile dll(config.filePath("dll.conf"));
    ASSERT_TRUE(dll.open(QIODevice::WriteOnly));
    dll.write("test\n");
    dll.close();
    qputenv("SANE_CONFIG_DIR", config.path().toLocal8Bit());
    platform::setScanner(nullptr);
    ASSERT_TRUE(platform::scanner().devices().contains("test:0"));
    struct Case {
        int pixelType;
        quint8 bitCount;
    } cases[] = {{1, 8}, {2, 24}};
    for (const Case& c : cases) {
        const QString file = path(QString("Files/sane%1.bmp").arg(c.pixelType));
        ASSERT_EQ(AcquisisciTwainAutomatico(50, c.pixelType, 0, 0, 0, 0, file), 0);
        const QImage page(file);
        ASSERT_FALSE(page.isNull());
        EXPECT_GT(page.width(), 100);  // the whole page of the test source at 50 dpi
        EXPECT_EQ(quint8(readAll(file)[28]), c.bitCount);
    }
}

// The scanner's dialog on an English station: the key and the colour modes it is given after its
// load speak the station's language.
TEST_F(ArchiveSite, TheScannerDialogSpeaksTheStationsLanguage) {
    useEnglish({{"Seleziona", "Select"}, {"Acquisisci", "Acquire"}, {"Grigi", "Greyscale"}});
    ScannerDialog& d = form<ScannerDialog>();
    d.Load();
    d.prepare({"test:0"}, "test:0", false);
    EXPECT_EQ(d.CmdOk->text(), "Select");
    d.prepare({"test:0"}, "test:0", true);
    EXPECT_EQ(d.CmdOk->text(), "Acquire");
    EXPECT_EQ(d.CmbModalita->itemText(1), "Greyscale");
    EXPECT_EQ(d.pixelType(), 2) << "the mode is told by its place, not its word";
}

TEST(DocumentPictures, StampAndQuarterTurns) {
    QImage source(1000, 800, QImage::Format_ARGB32);
    source.fill(Qt::white);
    source.setPixelColor(0, 0, Qt::black);
    const DocumentImage image = DocumentImage::fromImage(source);
    const DocumentImage small = image.scaled(750, 600);
    EXPECT_EQ(QSize(small.width(), small.height()), QSize(750, 600));
    const DocumentImage stamped = image.withCornerStamp();
    EXPECT_EQ(QSize(stamped.width(), stamped.height()), QSize(1000, 800));
    EXPECT_LT(stamped.picture().pixelColor(250, 200).lightness(), 200);  // the copy's corner at 250, 200
    EXPECT_EQ(stamped.picture().pixelColor(249, 199), QColor(Qt::white));

    QImage tiny(3, 2, QImage::Format_ARGB32);
    for (int i = 0; i < 6; ++i) tiny.setPixel(i % 3, i / 3, qRgb(i * 40, 0, 0));
    DocumentImage turned = DocumentImage::fromImage(tiny).rotated();
    EXPECT_EQ(QSize(turned.width(), turned.height()), QSize(2, 3));
    for (int i = 0; i < 3; ++i) turned = turned.rotated();
    EXPECT_EQ(turned.picture().convertToFormat(QImage::Format_ARGB32), tiny);
}

// A picture of five frames picked in the file list shows the frame indicator from 1 to 5 at its
// active frame; a quarter turn keeps the frames and the active one, four give the picture back,
// and the file on disk stays as it was; a picture of one frame hides the indicator.
TEST_F(ArchiveSite, FramesShownAndKeptThroughTheTurns) {
    auto& w = form<GestioneDocumenti>();
    const QString tiff = documents() + "/frames.tif";
    QDir().mkpath(documents());
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORDALIS_SOURCE_DIR) + "/tests/fixtures/images/frames5.tif", tiff));
    const QByteArray onDisk = readAll(tiff);
    w.setFolder(platform::windowsPath(documents()));
    w.File1_Click("frames.tif");
    ASSERT_EQ(w.image().frameCount(), 5);
    EXPECT_TRUE(w.HScroll1->isVisibleTo(&w));
    EXPECT_EQ(QString("%1..%2 at %3").arg(w.HScroll1->minimum()).arg(w.HScroll1->maximum()).arg(w.HScroll1->value()), "1..5 at 1");
    const QImage first = w.image().picture().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(QSize(w.image().width(), w.image().height()), QSize(4, 3));
    w.CmdRotate_Click();
    EXPECT_EQ(QSize(w.image().width(), w.image().height()), QSize(3, 4));
    EXPECT_EQ(w.image().frameCount(), 5);
    EXPECT_EQ(w.HScroll1->value(), w.image().activeFrame());
    for (int i = 0; i < 3; ++i) w.CmdRotate_Click();
    EXPECT_EQ(w.image().picture().convertToFormat(QImage::Format_ARGB32), first);
    EXPECT_EQ(readAll(tiff), onDisk);
    EXPECT_TRUE(archiveResult().acquired);
    EXPECT_TRUE(archiveResult().path.endsWith("\\frames.tif")) << archiveResult().path.toStdString();

    QImage(6, 6, QImage::Format_RGB32).save(documents() + "/one.png");
    w.File1_Click("one.png");
    EXPECT_FALSE(w.HScroll1->isVisibleTo(&w));
}

// A file that is no picture, chosen in the open-file dialog: the failure is asked about with
// abort, retry and ignore; abort leaves the current picture and what was handed back.
TEST_F(ArchiveSite, AFileThatIsNoPictureIsAskedAboutAndAbortChangesNothing) {
    QDir().mkpath(documents());
    writeFile("Files/2024/Documenti/nota.txt", "testo");
    auto& dialog = GestioneDocumenti::openFileDialog();
    const auto kept = dialog;
    dialog = [&](QWidget*, const QString&, const QString& filter) {
        EXPECT_EQ(filter, "JPEG File (*.jpg)|*.jpg|GIF File (*.gif)|*.gif|PNG File (*.png)|*.png|TIFF File (*.tif)|*.tif|BMP File (*.bmp)|*.bmp|"
                          "All Files (*.*)|*.*");
        return documents() + "/nota.txt";
    };
    auto& w = form<GestioneDocumenti>();
    archiveResult() = {};
    const QImage before = w.image().picture();
    const QString name = w.TxtNomeFile->text();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // abort
        w.CmdCarica_Click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].caption, "MESSAGGIO DI ERRORE");
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione! "));
    }
    dialog = kept;
    EXPECT_EQ(w.image().picture(), before);
    EXPECT_EQ(w.TxtNomeFile->text(), name);
    EXPECT_FALSE(archiveResult().acquired);
}

TEST_F(ArchiveSite, TheScanCounter) {
    struct Case {
        QVariant stored;
        qint64 next;
    } cases[] = {{QVariant(), 1}, {16, 17}};
    for (const Case& c : cases) {
        DbStoricoCassa.exec("UPDATE Progressivi SET ProgressivoImgDoc = ?", {c.stored});
        EXPECT_EQ(takeScanNumber(), c.next);
        EXPECT_EQ(scanCounter().toLongLong(), c.next);
    }
    DbStoricoCassa.exec("DELETE FROM Progressivi");
    EXPECT_EQ(takeScanNumber(), 1);
    EXPECT_EQ(takeScanNumber(), 1);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM Progressivi").toInt(), 0);
}

TEST_F(ArchiveSite, ACancelledScanUsesItsNumberAndHandsNothingBack) {
    auto& w = form<GestioneDocumenti>();
    w.CkTypeScanner->setChecked(false);
    w.CkAutomaticScan->setChecked(true);
    archiveResult() = {true, "C:\\earlier.jpg"};
    scanner.status = platform::ScanStatus::Cancelled;
    {
        ModalScript script;
        script.expectPlain(vb::OK);  // Problemi nello svolgere correttamente la funzione!
        w.cmdAcquisisci_Click();
    }
    EXPECT_EQ(scanCounter().toInt(), 1);
    EXPECT_FALSE(archiveResult().acquired);
    EXPECT_TRUE(archiveResult().path.isEmpty());
    scanner.status = platform::ScanStatus::Done;
    w.cmdAcquisisci_Click();
    EXPECT_TRUE(archiveResult().acquired);
    EXPECT_TRUE(archiveResult().path.endsWith("\\ScanDoc2.bmp")) << archiveResult().path.toStdString();
    EXPECT_EQ(w.TxtNomeFile->text(), archiveResult().path);
    EXPECT_TRUE(QFile::exists(documents() + "/ScanDoc2.bmp"));
}

// A counter that cannot be read or written scans nothing: no page lands under a number not taken
// (it would replace another scan's file); the failure is logged and nothing is handed back.
TEST_F(ArchiveSite, AScanWithoutItsCounterScansNothing) {
    auto& w = form<GestioneDocumenti>();
    w.CkTypeScanner->setChecked(false);
    w.CkAutomaticScan->setChecked(true);
    DbStoricoCassa.exec("ALTER TABLE Progressivi RENAME TO ProgressiviAltrove");
    archiveResult() = {};
    w.cmdAcquisisci_Click();
    DbStoricoCassa.exec("ALTER TABLE ProgressiviAltrove RENAME TO Progressivi");
    EXPECT_EQ(scanner.scans, 0);
    EXPECT_FALSE(archiveResult().acquired);
    EXPECT_TRUE(errorLog().contains("cmdAcquisisci_Click")) << errorLog().toStdString();
}

TEST_F(ArchiveSite, AHiddenCallerFilesAScanAndStillReadsItsPath) {
    setIni("SetUp.ini", "Scanner", "LetturaAutomatica", "Vero");
    setIni("SetUp.ini", "Scanner", "SelezionaScanner", "Falso");
    DocumentArchive& archive = documentArchive();
    archive.presetNewDocument({"B-17", "consegna", "Bianchi Spa", "12,50", QDate(2024, 3, 10), QDate(2024, 4, 10), 0});
    archive.setAutoSave(true);
    ArchiveResult r;
    {
        ModalScript script;
        script.expect("frmInfo");  // Operazione Conclusa
        r = archive.acquire();
    }
    EXPECT_TRUE(r.acquired);
    EXPECT_TRUE(r.path.endsWith("\\ScanDoc1.bmp")) << r.path.toStdString();
    EXPECT_EQ(archive.result().path, r.path);
    ASSERT_EQ(rows(), 1);
    QSqlQuery q = DbStoricoCassa.query("SELECT TipoDoc, CodFornitore, NumeroDoc, TotaleDoc, PathImgDoc, NoteDoc, IdDocPassivo FROM DocumentiPassivi");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_EQ(q.value(1).toInt(), 9);
    EXPECT_EQ(q.value(2).toString(), "B-17");
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 12.5);
    EXPECT_TRUE(q.value(4).toString().endsWith("\\Bianchi Spa_1.jpg")) << q.value(4).toString().toStdString();
    EXPECT_EQ(q.value(5).toString(), "consegna");
    EXPECT_GT(q.value(6).toInt(), 0);
    EXPECT_EQ(readAll(documents() + "/Bianchi Spa_1.jpg"), readAll(documents() + "/ScanDoc1.bmp"));
    EXPECT_EQ(LeggiIni(listeIniPath(), "Progressivi", "DocOttico", ""), "1");
}

// The entry panel filled for a supplier document with a picture already in the archive folder.
GestioneDocumenti& panel(ArchiveSite& site, const QString& supplier) {
    auto& w = form<GestioneDocumenti>();
    site.writeFile("Files/2024/Documenti/page.png", QByteArray());
    QImage(8, 8, QImage::Format_RGB32).save(site.documents() + "/page.png");
    w.File1_Click("page.png");  // the picture picked in the folder browser's file list
    w.OptCliFor_Click(0);
    w.CmfFornitori->setEditText(supplier);
    w.TxtTotale->setText("abc");
    return w;
}

TEST_F(ArchiveSite, APartyNameStaysOneFileNameInTheArchiveFolder) {
    GestioneDocumenti& w = panel(*this, "..\\..\\Fuori: a/b");
    {
        ModalScript script;
        script.expect("frmInfo");
        ASSERT_TRUE(w.CmdSalvaDoc_Click());
    }
    const QStringList files = QDir(documents()).entryList(QDir::Files);
    EXPECT_TRUE(files.contains("____Fuori_ a_b_1.jpg")) << files.join(", ").toStdString();
    EXPECT_EQ(readAll(documents() + "/____Fuori_ a_b_1.jpg"), readAll(documents() + "/page.png")) << "the picture picked is the one filed";
    EXPECT_EQ(w.File1->findItems("____Fuori_ a_b_1.jpg", Qt::MatchExactly).size(), 1) << "the file list shows the copy filed";
    EXPECT_EQ(QDir(path("Files")).entryList(QDir::Files), QStringList());
    const ArchivedDocument d = archivedDocuments().front();
    EXPECT_EQ(d.partyCode, 12);
    EXPECT_EQ(d.total, platform::Currency());  // a total that is no number is stored as 0
    EXPECT_EQ(d.path, w.currentFolder() + "\\____Fuori_ a_b_1.jpg");
    // The list shows the row; the panel is back to a new document.
    EXPECT_EQ(w.LstFornitori->model().count(), 1);
    EXPECT_EQ(w.TxtIdDoc->text(), "0");
}

// A document of the business itself is filed as "_" and its number, with party code 0; the kind
// shown stores 1 for an invoice and 2 for any other kind.
TEST_F(ArchiveSite, TheBusinessOwnDocumentsAndTheirKinds) {
    const struct {
        QString kind;
        int stored;
        const char* file;
    } cases[] = {{parolaChiave("Fattura"), 1, "_1.jpg"}, {Traduci("Altro"), 2, "_2.jpg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GestioneDocumenti& w = panel(*this, "Bianchi Spa");
        w.OptCliFor_Click(2);
        w.CmbTipoPagamento->setCurrentIndex(w.CmbTipoPagamento->findText(c.kind));
        ASSERT_EQ(w.CmbTipoPagamento->currentText(), c.kind);
        {
            ModalScript script;
            script.expect("frmInfo");  // Operazione Conclusa
            ASSERT_TRUE(w.CmdSalvaDoc_Click());
        }
        QSqlQuery q = DbStoricoCassa.query("SELECT TipoDoc, CodFornitore, PathImgDoc FROM DocumentiPassivi ORDER BY IdDocPassivo DESC");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), c.stored);
        EXPECT_EQ(q.value(1).toInt(), 0);
        EXPECT_EQ(q.value(2).toString(), w.currentFolder() + "\\" + c.file);
        EXPECT_TRUE(QFile::exists(documents() + "/" + c.file));
    }
}

TEST_F(ArchiveSite, AnUnknownPartyOrAFailedStoreSavesNothing) {
    GestioneDocumenti& w = panel(*this, "Nessuno");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Fornitore non trovato
        EXPECT_FALSE(w.CmdSalvaDoc_Click());
    }
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(LeggiIni(listeIniPath(), "Progressivi", "DocOttico", ""), "");  // no number used
    w.OptCliFor_Click(1);
    w.CmbClienti->setEditText("Verdi");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Cliente non trovato
        EXPECT_FALSE(w.CmdSalvaDoc_Click());
    }
    // A row that cannot be stored: a message instead of "Operazione Conclusa", and no copy left.
    w.CmbClienti->setEditText("Rossi Srl");
    DbStoricoCassa.exec("DROP TABLE DocumentiPassivi");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Salvataggio non riuscito
        EXPECT_FALSE(w.CmdSalvaDoc_Click());
    }
    EXPECT_FALSE(QFile::exists(documents() + "/Rossi Srl_1.jpg"));
    EXPECT_EQ(w.CmbClienti->currentText(), "Rossi Srl");  // the panel keeps what was typed
}

// On an English station the customer list offers the walk-in customer in the station's word; a
// document filed for it goes under its card and is listed in the word.
TEST_F(ArchiveSite, TheWalkInCustomerInTheStationsWordFilesUnderItsCard) {
    englishStationWithWalkIn(8);
    GestioneDocumenti& w = panel(*this, QString());
    EXPECT_GE(w.CmbClienti->findText("Walk-in customer"), 0);
    EXPECT_LT(w.CmbClienti->findText(walkInCustomerKeyword()), 0);
    w.OptCliFor_Click(1);
    w.CmbClienti->setEditText("Walk-in customer");
    {
        ModalScript script;
        script.expect("frmInfo");
        ASSERT_TRUE(w.CmdSalvaDoc_Click());
    }
    EXPECT_EQ(archivedDocuments().front().partyCode, -8);
    ASSERT_EQ(w.LstClienti->model().count(), 1);
    EXPECT_EQ(w.LstClienti->model().item(1).SubItems(3), "Walk-in customer");
}

TEST_F(ArchiveSite, AnExistingArchiveFileIsKeptWhenTheUserSaysNo) {
    GestioneDocumenti& w = panel(*this, "Bianchi Spa");
    writeFile("Files/2024/Documenti/Bianchi Spa_1.jpg", "kept");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");  // File Già esistente. Vuoi sovrascrivere? No
        script.expect("frmInfo");
        ASSERT_TRUE(w.CmdSalvaDoc_Click());
    }
    EXPECT_EQ(readAll(documents() + "/Bianchi Spa_1.jpg"), "kept");
    EXPECT_EQ(rows(), 1);
}

// Overwriting an archive file is undone with the row: a store that fails puts the old file back.
TEST_F(ArchiveSite, AnOverwrittenArchiveFileComesBackWhenTheRowCannotBeStored) {
    GestioneDocumenti& w = panel(*this, "Bianchi Spa");
    writeFile("Files/2024/Documenti/Bianchi Spa_1.jpg", "kept");
    DbStoricoCassa.exec("DROP TABLE DocumentiPassivi");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // File Già esistente. Vuoi sovrascrivere? Sì
        script.expect("FrmNewMsgBox").click("CmdOk");  // Salvataggio non riuscito
        EXPECT_FALSE(w.CmdSalvaDoc_Click());
    }
    EXPECT_EQ(readAll(documents() + "/Bianchi Spa_1.jpg"), "kept");
    EXPECT_EQ(QDir(documents()).entryList({"Bianchi Spa_1*"}, QDir::Files), QStringList{"Bianchi Spa_1.jpg"});
}

TEST_F(ArchiveSite, StoredDocumentsInTheirListsNewestFirst) {
    const auto add = [](qint32 party, int kind, QDate date, const char* number) {
        ArchivedDocument d;
        d.partyCode = party;
        d.kind = kind;
        d.date = date;
        d.number = number;
        d.total = platform::Currency::fromText("10.5");
        return storeArchivedDocument(d);
    };
    add(9, 0, QDate(2024, 1, 5), "old");
    add(9, 1, QDate(2024, 2, 5), "new");
    add(-7, 1, QDate(2024, 2, 1), "cust");
    add(0, 2, QDate(2024, 2, 1), "own");
    add(44, 1, QDate(2024, 2, 1), "gone");  // a supplier the table does not hold
    auto& w = form<GestioneDocumenti>();
    const ListModel& s = w.LstFornitori->model();
    ASSERT_EQ(s.count(), 3);
    EXPECT_EQ(s.item(1).SubItems(2), "new");
    EXPECT_EQ(s.item(1).SubItems(3), "Bianchi Spa");
    EXPECT_EQ(s.item(1).SubItems(5), parolaChiave("Fattura"));
    EXPECT_EQ(s.item(3).SubItems(5), parolaChiave("DDT"));
    EXPECT_EQ(s.item(2).SubItems(3), "");  // unknown party: no name
    EXPECT_EQ(w.LstClienti->model().item(1).SubItems(3), "Rossi Srl");
    EXPECT_EQ(w.LstUtenti->model().item(1).SubItems(5), "Utente");
    EXPECT_EQ(w.LblTotale.at(0)->text(), "Totale: 31,50");
    // The document date drawn whole in its column.
    const QFontMetrics metrics(w.LstFornitori->font());
    const int margins = 2 * (w.LstFornitori->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w.LstFornitori) + 1);
    EXPECT_EQ(metrics.elidedText(s.item(1).cell(1), Qt::ElideRight, w.LstFornitori->columnWidth(1) - margins).toStdString(),
              s.item(1).cell(1).toStdString());
    // A row shown in the panel, and a row deleted meanwhile by another station.
    w.LstClienti->model().select(1);
    {
        StatementPlans plans;  // the archive of years: one document read by its key
        w.listClick(1);
        EXPECT_EQ(plans.scanning("DocumentiPassivi").join("\n").toStdString(), "");
    }
    EXPECT_EQ(w.TxtNumDocumento->text(), "cust");
    EXPECT_TRUE(w.OptCliFor.at(1)->isChecked());
    EXPECT_EQ(w.CmbClienti->currentText(), "Rossi Srl");
    DbStoricoCassa.exec("DELETE FROM DocumentiPassivi");
    w.LstUtenti->model().select(1);
    {
        ModalScript script;
        script.expect("frmInfo");  // Documento non trovato
        w.listClick(2);
    }
    EXPECT_TRUE(w.OptCliFor.at(2)->isChecked());
}

// A goods load's document filed without its key (as loads filed them before) is listed under its
// row's key and opens when touched.
TEST_F(ArchiveSite, ALoadsDocumentFiledWithoutItsKeyOpens) {
    // An older station's row, kept as it is: today's goods load writes its key.
    DbStoricoCassa.exec("INSERT INTO DocumentiPassivi (CodFornitore, TipoDoc, DataDoc, NumeroDoc, TotaleDoc) "
                        "VALUES (9, 1, '2024-03-01 00:00:00', '7', 4.75)");
    auto& w = form<GestioneDocumenti>();
    ListModel& list = w.LstFornitori->model();
    ASSERT_EQ(list.count(), 1);
    const QString key = DbStoricoCassa.scalar("SELECT ID FROM DocumentiPassivi").toString();
    EXPECT_EQ(list.item(1).Text, key);
    list.select(1);
    w.listClick(0);
    EXPECT_EQ(w.TxtIdDoc->text(), key);
    EXPECT_EQ(w.TxtNumDocumento->text(), "7");
}

TEST_F(ArchiveSite, NewFoldersAreOneNameAndOnlyEmptyFoldersGo) {
    auto& w = form<GestioneDocumenti>();
    for (const char* bad : {"a\\b", "..", "x:y", "../up"}) {
        ModalScript script;
        script.expect("frmInserisciStringa").type("TxtInputString", bad).click("cmdConferma");
        script.expect("FrmNewMsgBox").click("CmdOk");  // Nome cartella non valido
        w.CmdNuovaCartella_Click();
        EXPECT_EQ(platform::localPath(w.currentFolder()), documents()) << bad;
    }
    {
        ModalScript script;
        script.expect("frmInserisciStringa").type("TxtInputString", "Marzo").click("cmdConferma");
        w.CmdNuovaCartella_Click();
    }
    EXPECT_EQ(platform::localPath(w.currentFolder()), documents() + "/Marzo");
    writeFile("Files/2024/Documenti/Marzo/keep.jpg", "x");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // sure? yes
        script.expect("FrmNewMsgBox").click("CmdOk");  // not empty
        w.CmdEliminaCartella_Click();
    }
    EXPECT_TRUE(QFile::exists(documents() + "/Marzo/keep.jpg"));
    QFile::remove(documents() + "/Marzo/keep.jpg");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdEliminaCartella_Click();
    }
    EXPECT_FALSE(QDir(documents() + "/Marzo").exists());
    EXPECT_EQ(platform::localPath(w.currentFolder()), documents());
}

TEST_F(ArchiveSite, LoadAndExitKeepTheFolderAndTheOptions) {
    setIni("SetUp.ini", "Scanner", "SelezionaScanner", "Falso");
    auto& w = form<GestioneDocumenti>();
    EXPECT_EQ(w.currentFolder(), platform::windowsPath(documents()));
    EXPECT_FALSE(w.CkTypeScanner->isChecked());
    EXPECT_TRUE(w.CkAutomaticScan->isChecked());
    w.CkAutomaticScan->click();
    EXPECT_EQ(LeggiIni(settings::filePath(settings::File::RootSetUp), "Scanner", "LetturaAutomatica", ""), "Falso");
    w.File1_Click("missing.png");
    EXPECT_TRUE(archiveResult().acquired);  // picked in the file list: handed back
    w.CmdEsci_Click();
    EXPECT_EQ(LeggiIni(settings::filePath(settings::File::RootSetUp), "Scanner", "Path", ""), platform::windowsPath(documents()));
    EXPECT_TRUE(archiveResult().path.endsWith("missing.png"));
}


// The item card's "Da Scanner" through the window it is given: left with "Esci" the card gets
// nothing; a file picked in the folder browser comes back with its full path; the grey "Stampa"
// and its drawn elements run nothing.
TEST_F(ArchiveSite, TheItemCardGetsThePictureHandedBackOrNothing) {
    const auto scan = [] { return itemCardNeighbours().GestioneDocumenti(); };
    {
        ModalScript script;
        script.expect("GestioneDocumenti").then([](Form& f) {
            auto& w = static_cast<GestioneDocumenti&>(f);
            const QImage before = w.image().picture();
            ModalScript none;
            for (QWidget* element : std::initializer_list<QWidget*>{w.ImgSfondo().at(4), w.ImgPulsante().at(4), w.LblPulsante().at(4)}) {
                EXPECT_FALSE(element->isEnabled());
                QTest::mouseClick(element, Qt::LeftButton);
            }
            EXPECT_EQ(none.shown().size(), 0u);
            EXPECT_EQ(w.image().picture(), before) << "nothing stamped";
            EXPECT_FALSE(archiveResult().acquired);
            QTest::mouseClick(w.LblPulsante().at(5), Qt::LeftButton);  // Esci, as a finger does
            EXPECT_FALSE(isFormLoaded("GestioneDocumenti"));
        });
        EXPECT_EQ(scan(), std::nullopt);
        EXPECT_EQ(script.pending(), 0);
    }
    QImage(8, 6, QImage::Format_RGB32).save(documents() + "/fattura.png");
    {
        ModalScript script;
        script.expect("GestioneDocumenti").then([](Form& f) {
            auto& w = static_cast<GestioneDocumenti&>(f);
            w.setFolder(w.currentFolder());
            const QList<QListWidgetItem*> found = w.File1->findItems("fattura.png", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            emit w.File1->itemClicked(found[0]);
            w.ImgPulsante_Click(5);
        });
        EXPECT_EQ(scan(), std::optional<QString>(platform::windowsPath(documents()) + "\\fattura.png"));
        EXPECT_EQ(script.pending(), 0);
    }
}

TEST_F(ArchiveSite, TheTotalsAreThoseOfTheRowsListed) {
    for (auto [number, total] : {std::pair{"FT 1", "10"}, std::pair{"FT 2", "20.5"}, std::pair{"DDT 3", "30"}}) {
        ArchivedDocument d;
        d.partyCode = 9;
        d.kind = 1;
        d.date = QDate(2024, 3, 1);
        d.number = number;
        d.total = platform::Currency::fromText(total);
        storeArchivedDocument(d);
    }
    auto& w = form<GestioneDocumenti>();
    const ListModel& list = w.LstFornitori->model();
    QLineEdit* box = w.TextCerca.at(1);
    const auto search = [&](const char* text) {
        box->setText(text);
        w.CmdCercaLista.at(1)->click();
    };
    EXPECT_EQ(w.LblTotale.at(0)->text(), "Totale: 60,50");
    search("FT");
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(w.LblTotale.at(0)->text(), "Totale: 30,50");
    QTest::keyClick(box, Qt::Key_Escape);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(w.LblTotale.at(0)->text(), "Totale: 60,50");

    // A document saved while the search is on: the list reloaded whole, and the search put back
    // afterwards brings no rows of before the save.
    search("DDT");
    ASSERT_EQ(list.count(), 1);
    panel(*this, "Bianchi Spa");
    w.TxtTotale->setText("4");
    {
        ModalScript script;
        script.expect("frmInfo");
        ASSERT_TRUE(w.CmdSalvaDoc_Click());
    }
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(w.LblTotale.at(0)->text(), "Totale: 64,50");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(w.LblTotale.at(0)->text(), "Totale: 64,50");
}

TEST_F(ArchiveSite, TheFileDialogOpensInTheArchiveFolderThenInTheLastOneUsed) {
    QDir().mkpath(path("Scansioni"));
    QImage(12, 9, QImage::Format_RGB32).save(path("Scansioni/bolla.png"));
    QStringList openedIn;
    QString answer = path("Scansioni/bolla.png");
    auto& dialog = GestioneDocumenti::openFileDialog();
    const auto kept = dialog;
    dialog = [&](QWidget*, const QString& folder, const QString&) {
        openedIn << folder;
        return answer;
    };
    auto& w = form<GestioneDocumenti>();
    w.CmdCarica_Click();
    EXPECT_EQ(w.image().width(), 12);
    answer.clear();  // cancelled
    w.CmdCarica_Click();
    EXPECT_EQ(w.image().width(), 12);
    // The window left and opened again: still the folder last used.
    w.CmdEsci_Click();
    form<GestioneDocumenti>().CmdCarica_Click();
    dialog = kept;
    EXPECT_EQ(openedIn, QStringList({documents(), path("Scansioni"), path("Scansioni")}));
}

// The program's own open-file dialog, in the station's language (its labels the program's own texts,
// its column headings Qt's in the station's language), over the screen; cancelled, it hands back nothing.
TEST_F(ArchiveSite, TheFileDialogSpeaksTheStationsLanguage) {
    QDir().mkpath(documents());
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        if (english) useEnglish({{"Apri", "Open"}, {"Annulla", "Cancel"}, {"Nome file:", "File name:"}});
        useQtTextsOfStation();
        QStringList labels, headings;
        QString folder;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            for (auto l : {QFileDialog::FileName, QFileDialog::Accept, QFileDialog::Reject}) labels << d->labelText(l);
            if (const auto* details = d->findChild<QTreeView*>("treeView"))
                for (int c = 0; c < details->model()->columnCount(); ++c) headings << details->model()->headerData(c, Qt::Horizontal).toString();
            folder = d->directory().absolutePath();
            d->reject();
        });
        EXPECT_EQ(GestioneDocumenti::openFileDialog()(nullptr, documents(), "BMP File (*.bmp)|*.bmp"), "");
        EXPECT_EQ(labels, english ? QStringList({"File name:", "Open", "Cancel"}) : QStringList({"Nome file:", "Apri", "Annulla"}));
        EXPECT_EQ(headings, english ? QStringList({"Name", "Size", "Type", "Date Modified"})
                                    : QStringList({"Nome", "Dimensione", "Tipo", "Data di modifica"}));
        EXPECT_EQ(folder, documents());
    }
}

TEST_F(ArchiveSite, TheDriveBoxOffersThePlacesThatHoldFiles) {
    QDir().mkpath(path("Drives/C"));
    auto& w = form<GestioneDocumenti>();
    QComboBox* drives = w.Drive1;
    const auto placeOf = [&](int i) { return drives->itemData(i).toString(); };
    const auto find = [&](const QString& folder) {
        for (int i = 0; i < drives->count(); ++i)
            if (placeOf(i) == folder) return i;
        return -1;
    };
    // Each entry a folder that is there, named so that a person knows it; the one shown holds the
    // archive's folder.
    ASSERT_GE(find("/"), 0);
    ASSERT_GE(find(path("Drives/C")), 0);
    EXPECT_TRUE(drives->itemText(find(path("Drives/C"))).startsWith("C:"));
    for (int i = 0; i < drives->count(); ++i) {
        EXPECT_TRUE(QFileInfo(placeOf(i)).isDir()) << placeOf(i).toStdString();
        EXPECT_TRUE(drives->itemData(i, Qt::ToolTipRole).toString().contains(placeOf(i))) << drives->itemText(i).toStdString();
    }
    EXPECT_EQ(placeOf(drives->currentIndex()), programFolder());
    EXPECT_TRUE(documents().startsWith(placeOf(drives->currentIndex()) + "/"));

    // The folder list: the way down from the top of the folder's place, then the folders inside;
    // a line touched goes to its folder.
    const auto lines = [&] {
        QStringList out;
        for (int i = 0; i < w.Dir1->count(); ++i) out << w.Dir1->item(i)->text().trimmed();
        return out;
    };
    QDir().mkpath(documents() + "/Marzo");
    w.setFolder(documents());
    EXPECT_EQ(lines(), QStringList({programFolder(), "Files", "2024", "Documenti", "Marzo"}));
    EXPECT_EQ(w.Dir1->currentRow(), 3);
    emit w.Dir1->itemClicked(w.Dir1->item(1));
    EXPECT_EQ(platform::localPath(w.currentFolder()), path("Files"));
    EXPECT_EQ(lines(), QStringList({programFolder(), "Files", "2024"}));
    emit w.Dir1->itemClicked(w.Dir1->item(2));
    EXPECT_EQ(platform::localPath(w.currentFolder()), path("Files/2024"));

    // Another place chosen: the folder list moves to its top, and goes no higher.
    drives->setCurrentIndex(find(path("Drives/C")));
    w.Drive1_Change();
    EXPECT_EQ(w.currentFolder(), "C:\\");
    EXPECT_EQ(lines(), QStringList({"C:\\"}));
    drives->setCurrentIndex(find("/"));
    w.Drive1_Change();
    EXPECT_EQ(w.currentFolder(), "/");
    EXPECT_EQ(lines().value(0), "/");

    // A place gone meanwhile: said so, and the folder list stays where it was.
    drives->setCurrentIndex(find(path("Drives/C")));
    QDir(path("Drives/C")).removeRecursively();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Periferica non disponibile
        w.Drive1_Change();
    }
    EXPECT_EQ(w.currentFolder(), "/");
    EXPECT_EQ(placeOf(drives->currentIndex()), "/");
}

// A row shown in the panel by its party kind: the business's own document with both party
// combos hidden, kind 2 as "Utente" in the list and "Altro" in the combo; a missing picture file
// gives the not-available picture; the customer option hides the supplier combo and keeps its
// text. An empty list prints nothing but the print routine's message; a kind the table does not
// know reads as "other", not as the kind of the row read before it.
TEST_F(ArchiveSite, ARowShowsItsKindPartyAndPictureAndTheListsPrint) {
    {
        auto& w = form<GestioneDocumenti>();
        for (int k = 0; k < 3; ++k) EXPECT_EQ(w.LblTotale.at(k)->text(), parolaChiave("Totale") + ": 0") << k;
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Lista vuota...
        w.CmdStampaLista.at(9)->click();
        EXPECT_EQ(script.pending(), 0);
        w.Unload();
    }
    QImage placeholder(10, 7, QImage::Format_RGB32);
    placeholder.fill(Qt::red);
    QDir().mkpath(platform::localPath(station().databaseRoot + "\\Images\\Servizio"));
    ASSERT_TRUE(placeholder.save(platform::localPath(station().databaseRoot + "\\Images\\Servizio\\ImgNoDisponibile.jpg"), "JPG"));
    const auto add = [](qint32 party, int kind, const char* number, int day, const QString& picture = QString()) {
        ArchivedDocument d;
        d.partyCode = party;
        d.kind = kind;
        d.date = QDate(2024, 2, day);
        d.number = number;
        d.path = picture;
        d.total = platform::Currency::fromText("2");
        return storeArchivedDocument(d);
    };
    add(0, 2, "own", 3, path("Files/missing.jpg"));
    add(9, 0, "ddt", 2);
    add(0, 7, "odd", 1);
    auto& w = form<GestioneDocumenti>();
    const ListModel& own = w.LstUtenti->model();
    ASSERT_EQ(own.count(), 2);
    EXPECT_EQ(own.item(1).SubItems(5), Traduci("Utente"));
    EXPECT_EQ(own.item(2).SubItems(5), Traduci("Utente")) << "an unknown kind: other, not the delivery note read before it";
    w.LstUtenti->model().select(1);
    w.listClick(2);
    EXPECT_EQ(w.TxtNumDocumento->text(), "own");
    EXPECT_FALSE(w.CmfFornitori->isVisibleTo(&w));
    EXPECT_FALSE(w.CmbClienti->isVisibleTo(&w));
    EXPECT_EQ(w.LblFrame.at(1)->text(), Traduci("Utente"));
    EXPECT_EQ(w.CmbTipoPagamento->currentText(), Traduci("Altro"));
    EXPECT_EQ(w.image().picture().size(), QSize(10, 7)) << "the not-available picture";
    EXPECT_EQ(w.FrSalvaDocumento->title(), Traduci("Documento") + ": " + w.TxtPath->text());

    w.LstFornitori->model().select(1);
    w.listClick(0);
    EXPECT_EQ(w.CmbTipoPagamento->currentText(), parolaChiave("DDT"));
    EXPECT_EQ(w.LstFornitori->model().item(1).SubItems(5), parolaChiave("DDT"));
    EXPECT_EQ(w.CmfFornitori->currentText(), "Bianchi Spa");
    w.OptCliFor.at(1)->click();
    EXPECT_FALSE(w.CmfFornitori->isVisibleTo(&w));
    EXPECT_TRUE(w.CmbClienti->isVisibleTo(&w));
    w.OptCliFor.at(0)->click();
    EXPECT_TRUE(w.CmfFornitori->isVisibleTo(&w));
    EXPECT_EQ(w.CmfFornitori->currentText(), "Bianchi Spa");

    std::vector<PrintJob> printed;
    setPreviewPresenter([&](PreviewModel& m) { printed.push_back(m.job); });
    w.CmdStampaLista.at(1)->click();
    setPreviewPresenter({});
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].array[0].Testo[5], Traduci("Stampa del") + " " + regionalShortDate(QDate(2024, 3, 12)));
    EXPECT_EQ(printed[0].array[0].Testo[6], Traduci("Stampa Documenti fornitori"));
}

// A stored row whose total is Null (an older station's) shows an empty "Totale" cell, adds nothing
// to the list's total, and shown in the panel leaves the total box as it was.
TEST_F(ArchiveSite, ANullTotalLeavesItsCellAndTheBoxAsTheyWere) {
    DbStoricoCassa.exec("INSERT INTO DocumentiPassivi (IdDocPassivo, CodFornitore, TipoDoc, DataDoc, NumeroDoc, TotaleDoc) "
                        "VALUES (90, 9, 1, '2024-01-01 00:00:00', 'senza', NULL), (91, 9, 1, '2024-01-02 00:00:00', 'con', 4.5)");
    auto& w = form<GestioneDocumenti>();
    const ListModel& list = w.LstFornitori->model();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(2).SubItems(2), "senza");
    EXPECT_EQ(list.item(2).SubItems(4), "");
    EXPECT_EQ(w.LblTotale.at(0)->text(), parolaChiave("Totale") + ": 4,50");
    w.LstFornitori->model().select(1);
    w.listClick(0);
    EXPECT_EQ(w.TxtTotale->text(), "4,5");
    w.LstFornitori->model().select(2);
    w.listClick(0);
    EXPECT_EQ(w.TxtNumDocumento->text(), "senza");
    EXPECT_EQ(w.TxtTotale->text(), "4,5") << "a Null total keeps the box's content";
}

}  // namespace

// Saved with no picture loaded, the row is still stored with its archive path and the save says it
// is done; a document shown from its list and saved again gets a new number and a new copy, the
// row points to the copy and the earlier file stays in the folder.
TEST_F(ArchiveSite, ASaveWithoutAPictureAndASecondSaveOfAShownDocument) {
    GestioneDocumenti& w = panel(*this, "Bianchi Spa");
    w.TxtNomeFile->clear();
    {
        ModalScript script;
        script.expect("frmInfo");  // Operazione Conclusa
        ASSERT_TRUE(w.CmdSalvaDoc_Click());
        EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "Operazione Conclusa");
    }
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(archivedDocuments().front().path, w.currentFolder() + "\\Bianchi Spa_1.jpg");
    EXPECT_FALSE(QFile::exists(documents() + "/Bianchi Spa_1.jpg"));

    panel(*this, "Bianchi Spa");
    w.TxtNumDocumento->setText("F-9");
    {
        ModalScript script;
        script.expect("frmInfo");
        ASSERT_TRUE(w.CmdSalvaDoc_Click());
    }
    ASSERT_EQ(rows(), 2);
    const qint32 second = archivedDocuments().front().number == "F-9" ? archivedDocuments().front().id : archivedDocuments().back().id;
    ListModel& list = w.LstFornitori->model();
    int shown = 0;
    for (int i = 1; i <= list.count(); ++i)
        if (list.item(i).Text == QString::number(second)) shown = i;
    ASSERT_GT(shown, 0);
    list.select(shown);
    w.listClick(0);
    ASSERT_EQ(w.TxtIdDoc->text(), QString::number(second));
    {
        ModalScript script;
        script.expect("frmInfo");
        ASSERT_TRUE(w.CmdSalvaDoc_Click());
    }
    EXPECT_EQ(rows(), 2) << "the shown row is rewritten, not added";
    EXPECT_TRUE(QFile::exists(documents() + "/Bianchi Spa_2.jpg")) << "the earlier file stays";
    EXPECT_EQ(readAll(documents() + "/Bianchi Spa_3.jpg"), readAll(documents() + "/Bianchi Spa_2.jpg"));
    const QString path = DbStoricoCassa.scalar("SELECT PathImgDoc FROM DocumentiPassivi WHERE NumeroDoc = 'F-9'").toString();
    EXPECT_EQ(path, w.currentFolder() + "\\Bianchi Spa_3.jpg");
    EXPECT_EQ(LeggiIni(listeIniPath(), "Progressivi", "DocOttico", ""), "3");
}
