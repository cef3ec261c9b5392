// Qt's own texts (a message box's keys, a text field's menu, the file dialog) in the station's
// language: from Qt's Italian translation, or from the program's short list where that file is
// missing, with the missing file in the error log.
#include "core/base/stationstate.h"
#include "core/startup/qttranslation.h"
#include "core/startup/translationfile.h"
#include "platform/qttexts.h"
#include "uifixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What a person reads of Qt's own texts, in one list.
QStringList qtTextsShown(const QString& folder) {
    QStringList out;
    QMessageBox box;
    for (const auto key : {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No}) {
        box.setStandardButtons(key);
        out << box.button(key)->text();
    }
    QLineEdit field(QStringLiteral("testo"));
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    for (const QAction* a : menu->actions())
        if (!a->isSeparator()) out << a->text().section(QLatin1Char('\t'), 0, 0);
    QFileDialog dialog(nullptr, QString(), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    for (const auto label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType, QFileDialog::Accept, QFileDialog::Reject})
        out << dialog.labelText(label);
    for (const char* key : {"backButton", "forwardButton", "toParentButton", "newFolderButton", "listModeButton", "detailModeButton"}) {
        const auto* b = dialog.findChild<QToolButton*>(QLatin1String(key));
        out << (b ? b->toolTip() : QStringLiteral("(no %1)").arg(QLatin1String(key)));
    }
    const auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    for (int c = 0; c < 4; ++c) out << (details ? details->model()->headerData(c, Qt::Horizontal).toString() : QString());
    out << QFileIconProvider().type(QFileInfo(folder));  // the type column of a folder
    return out;
}

const QStringList kItalian = {
    "OK", "Annulla", "&Sì", "&No",
    "Ann&ulla", "&Rifai", "&Taglia", "&Copia", "&Incolla", "Elimina", "Seleziona tutto",
    "Cerca in:", "&Nome del file:", "File di tipo:", "&Apri", "Annulla",
    "Indietro", "Vai avanti", "Cartella superiore", "Crea nuova cartella", "Vista a elenco", "Vista dettagliata",
    "Nome", "Dimensione", "Tipo", "Data di modifica",
    "Cartella",
};
const QStringList kEnglish = {
    "OK", "Cancel", "&Yes", "&No",
    "&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All",
    "Look in:", "File &name:", "Files of type:", "&Open", "Cancel",
    "Back", "Forward", "Parent Directory", "Create New Folder", "List View", "Detail View",
    "Name", "Size", "Type", "Date Modified",
    "Folder",
};

// Qt's translations looked for in other folders for the while.
struct TranslationFolders {
    QStringList was = platform::qtTranslationFolders();
    explicit TranslationFolders(const QStringList& folders) { platform::qtTranslationFolders() = folders; }
    ~TranslationFolders() { platform::qtTranslationFolders() = was; }
};

QStringList missingFileLines(const UiFixture& site) { return site.logLines().filter(QStringLiteral("qtbase_it.qm")); }

}  // namespace

// The package installs Qt's Italian translation where Qt looks for it: an Italian station reads
// Qt's texts from it, an English one Qt's own English; the language changed by the set-up (which
// reloads the translations) changes them too.
TEST(QtTexts, TheStationsLanguageFromQtsTranslation) {
    UiFixture site;
    const QString folder = site.path("DataBase");
    useQtTextsOfStation();
    QString file;
    ASSERT_EQ(platform::useQtTexts(QLocale::Italian, &file), platform::QtTextsSource::Translation)
        << "Qt's Italian translation not found in " << platform::qtTranslationFolders().join(", ").toStdString()
        << " (Debian package qt6-translations-l10n)";
    EXPECT_EQ(QFileInfo(file).fileName(), "qtbase_it.qm");
    EXPECT_EQ(qtTextsShown(folder), kItalian);
    // A text that only Qt's file holds.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Go to the parent directory"), "Vai alla cartella superiore");

    site.writeFile("DataBase/ListaTraduzioni.csv", "Italiano;English\r\nConto;Bill\r\n");
    station().Lingua = "English";
    CaricaFileTraduzioni();
    EXPECT_EQ(qtTextsShown(folder), kEnglish);
    station().Lingua = "Italiano";
    CaricaFileTraduzioni();
    EXPECT_EQ(qtTextsShown(folder), kItalian);
    EXPECT_EQ(missingFileLines(site), QStringList());
}

// Without Qt's file the Italian station still reads those texts in Italian, and the error log says
// once which file is missing.
TEST(QtTexts, WithoutQtsFileTheShortListSpeaksItalian) {
    UiFixture site;
    QTemporaryDir empty;
    TranslationFolders folders({empty.path()});
    useQtTextsOfStation();
    EXPECT_EQ(platform::useQtTexts(QLocale::Italian), platform::QtTextsSource::ShortList);
    EXPECT_EQ(qtTextsShown(site.path("DataBase")), kItalian);
    useQtTextsOfStation();
    const QStringList lines = missingFileLines(site);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("qt6-translations-l10n")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(empty.path())) << lines[0].toStdString();

    station().Lingua = "English";
    useQtTextsOfStation();
    EXPECT_EQ(qtTextsShown(site.path("DataBase")), kEnglish);
}

// The short list words each text as Qt's own translation does, so a station reads the same keys
// with or without the file.
TEST(QtTexts, TheShortListSaysWhatQtsTranslationSays) {
    QTranslator qt;
    bool loaded = false;
    for (const QString& folder : platform::qtTranslationFolders())
        if (!loaded) loaded = qt.load(QLocale(QLocale::Italian), "qtbase", "_", folder);
    ASSERT_TRUE(loaded) << "Qt's Italian translation missing (Debian package qt6-translations-l10n)";
    QTemporaryDir empty;
    TranslationFolders folders({empty.path()});
    ASSERT_EQ(platform::useQtTexts(QLocale::Italian), platform::QtTextsSource::ShortList);
    for (const auto& [context, source] : platform::qtShortListEntries(QLocale::Italian)) {
        const QString ours = QCoreApplication::translate(context.constData(), source.constData());
        const QString qts = qt.translate(context.constData(), source.constData());
        if (!qts.isEmpty()) EXPECT_EQ(ours, qts) << context.constData() << " " << source.constData();
    }
    platform::dropQtTexts();
}
