/*
 * Installs up to two translators in the running application and remembers them in one static
 * record. useQtTexts compares the wanted language and the current application with that record,
 * and only on a difference removes the old translators and installs new ones. The built-in table
 * is turned into a hash once and answers by context and source text. The record is not locked, so
 * these functions belong to one thread, that of the application.
 */
#include "platform/qttexts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <memory>

namespace platform {

namespace {

// One row of a built-in table. Plain pointers to literals let the whole table be constexpr.
struct QtText {
    const char* context;
    // Must equal Qt's source text byte for byte, mnemonic sign included: "&Open" and "Open" are
    // separate rows, and a text that differs is simply not found.
    const char* source;
    // UTF-8; a %1 in the source has to stand here too, since Qt fills it in after translating.
    const char* text;
};

// The Italian of the Qt texts a person meets on the stations: the keys of message boxes, the file
// dialog, the menus of text fields and spin boxes. Worded as Qt's own Italian translation words
// them, and standing under it: it also gives the file dialog's type column, which that translation
// leaves in English.
constexpr QtText kItalian[] = {
    {"QPlatformTheme", "Save", "Salva"},
    {"QPlatformTheme", "Save All", "Salva tutti"},
    {"QPlatformTheme", "Open", "Apri"},
    {"QPlatformTheme", "&Yes", "&Sì"},
    {"QPlatformTheme", "Yes to &All", "Sì &a tutti"},
    {"QPlatformTheme", "N&o to All", "N&o a tutti"},
    {"QPlatformTheme", "Abort", "Interrompi"},
    {"QPlatformTheme", "Retry", "Riprova"},
    {"QPlatformTheme", "Ignore", "Ignora"},
    {"QPlatformTheme", "Close", "Chiudi"},
    {"QPlatformTheme", "Cancel", "Annulla"},
    {"QPlatformTheme", "Discard", "Scarta"},
    {"QPlatformTheme", "Help", "Aiuto"},
    {"QPlatformTheme", "Apply", "Applica"},
    {"QPlatformTheme", "Reset", "Ripristina"},
    {"QPlatformTheme", "Restore Defaults", "Ripristina valori predefiniti"},
    {"QMessageBox", "Show Details...", "Mostra dettagli..."},
    {"QMessageBox", "Hide Details...", "Nascondi dettagli..."},

    {"QFileDialog", "Look in:", "Cerca in:"},
    {"QFileDialog", "File &name:", "&Nome del file:"},
    {"QFileDialog", "Files of type:", "File di tipo:"},
    {"QFileDialog", "Directory:", "Cartella:"},
    {"QFileDialog", "&Open", "&Apri"},
    {"QFileDialog", "&Save", "&Salva"},
    {"QFileDialog", "&Choose", "S&cegli"},
    {"QFileDialog", "Open", "Apri"},
    {"QFileDialog", "Save As", "Salva come"},
    {"QFileDialog", "Find Directory", "Trova cartella"},
    {"QFileDialog", "Back", "Indietro"},
    {"QFileDialog", "Forward", "Vai avanti"},
    {"QFileDialog", "Parent Directory", "Cartella superiore"},
    {"QFileDialog", "Create New Folder", "Crea nuova cartella"},
    {"QFileDialog", "List View", "Vista a elenco"},
    {"QFileDialog", "Detail View", "Vista dettagliata"},
    {"QFileDialog", "All Files (*)", "Tutti i file (*)"},
    {"QFileDialog", "New Folder", "Nuova cartella"},
    {"QFileDialog", "&New Folder", "&Nuova cartella"},
    {"QFileDialog", "&Rename", "&Rinomina"},
    {"QFileDialog", "&Delete", "&Elimina"},
    {"QFileDialog", "Show &hidden files", "Mostra i &file nascosti"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Sei sicuro di voler eliminare '%1'?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFile non trovato.\nVerifica che sia stato inserito il nome corretto del file."},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 esiste già.\nVuoi sostituirlo?"},
    {"QFileSystemModel", "Name", "Nome"},
    {"QFileSystemModel", "Size", "Dimensione"},
    {"QFileSystemModel", "Type", "Tipo"},
    {"QFileSystemModel", "Kind", "Tipo"},
    {"QFileSystemModel", "Date Modified", "Data di modifica"},
    {"QFileSystemModel", "My Computer", "Il mio computer"},
    {"QFileSystemModel", "Invalid filename", "Nome del file non valido"},
    {"QAbstractFileIconProvider", "Drive", "Unità"},
    {"QAbstractFileIconProvider", "Folder", "Cartella"},
    {"QAbstractFileIconProvider", "File Folder", "Cartella di file"},
    {"QAbstractFileIconProvider", "%1 File", "File %1"},
    {"QAbstractFileIconProvider", "Shortcut", "Collegamento"},

    {"QLineEdit", "&Undo", "Ann&ulla"},
    {"QLineEdit", "&Redo", "&Rifai"},
    {"QLineEdit", "Cu&t", "&Taglia"},
    {"QLineEdit", "&Copy", "&Copia"},
    {"QLineEdit", "&Paste", "&Incolla"},
    {"QLineEdit", "Delete", "Elimina"},
    {"QLineEdit", "Select All", "Seleziona tutto"},
    {"QWidgetTextControl", "&Undo", "Ann&ulla"},
    {"QWidgetTextControl", "&Redo", "&Rifai"},
    {"QWidgetTextControl", "Cu&t", "&Taglia"},
    {"QWidgetTextControl", "&Copy", "&Copia"},
    {"QWidgetTextControl", "Copy &Link Location", "Copia il co&llegamento"},
    {"QWidgetTextControl", "&Paste", "&Incolla"},
    {"QWidgetTextControl", "Delete", "Elimina"},
    {"QWidgetTextControl", "Select All", "Seleziona tutto"},
    {"QAbstractSpinBox", "&Select All", "&Seleziona tutto"},
    {"QAbstractSpinBox", "&Step up", "&Aumenta"},
    {"QAbstractSpinBox", "Step &down", "&Diminuisci"},
};

// The separator byte 4 does not occur in the table's texts, so context and source cannot run
// together: without it "AB" with "C" and "A" with "BC" would give one key.
QByteArray shortListKey(const char* context, const char* source) {
    return QByteArray(context) + '\x04' + QByteArray(source);
}

// The hash is built on the first call, whatever the language, and lives until the program ends.
// Translators may therefore keep a reference to it; null means the language has no list.
const QHash<QByteArray, QString>* shortList(QLocale::Language language) {
    static const QHash<QByteArray, QString> italian = [] {
        QHash<QByteArray, QString> h;
        for (const QtText& t : kItalian) h.insert(shortListKey(t.context, t.source), QString::fromUtf8(t.text));
        return h;
    }();
    return language == QLocale::Italian ? &italian : nullptr;
}

// A translator that answers from a short list; other texts go on to the translators below it.
class ShortListTranslator : public QTranslator {
public:
    // Keeps a reference, not a copy, so the hash must outlive the translator; the static one in
    // shortList does.
    explicit ShortListTranslator(const QHash<QByteArray, QString>& texts) : texts_(texts) {}
    // The disambiguation and the plural number are ignored, so a row answers for every use of its
    // text in that context.
    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        if (!context || !sourceText) return {};
        // A missing key gives a null string, which is what makes Qt ask the next translator. A
        // non-null empty string would be taken as the translation.
        return texts_.value(shortListKey(context, sourceText));
    }
    // QTranslator counts as empty when it has loaded no file, which is so here; the override
    // reports the hash's content instead.
    bool isEmpty() const override { return texts_.isEmpty(); }

private:
    const QHash<QByteArray, QString>& texts_;
};

// What is installed now. The translators are the application's children: they go with it.
struct Installed {
    QLocale::Language language = QLocale::English;
    QtTextsSource source = QtTextsSource::None;
    QString file;
    // These turn null by themselves when the application deletes its children, so removeInstalled
    // never touches a translator that is already gone.
    QPointer<QTranslator> translation, list;
    // Becomes null with the application, so a second application in the same process is seen as a
    // change and gets its own translators.
    QPointer<QCoreApplication> app;
};

Installed& installed() {
    static Installed i;
    return i;
}

// Can be called at any time, also twice or after the application has ended: null pointers are
// passed over.
void removeInstalled() {
    Installed& i = installed();
    for (QPointer<QTranslator>* t : {&i.translation, &i.list}) {
        if (*t) {
            // Taken out of the application's list first, then deleted, although it has a parent:
            // otherwise each change of language would leave translators behind until the
            // application ends.
            QCoreApplication::removeTranslator(*t);
            delete t->data();
        }
        *t = nullptr;
    }
    // Back to English, no source and no application. The null application makes the next
    // useQtTexts call with a running application install anew, even for the same language.
    i = Installed{};
}

}  // namespace

QStringList& qtTranslationFolders() {
    // Set up once and handed out by reference, so a caller's change stays. It takes effect at the
    // next installation, not for a language already in place; dropQtTexts forces one.
    static QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    return folders;
}

QtTextsSource useQtTexts(QLocale::Language language, QString* loadedFile) {
    QCoreApplication* app = QCoreApplication::instance();
    Installed& now = installed();
    // Without an application nothing can be installed: the record is reset on each call and the
    // source is None.
    if (!app || now.app != app || now.language != language) {
        removeInstalled();
        if (app && language != QLocale::English) {
            Installed fresh;
            fresh.language = language;
            fresh.app = app;
            // The short list first: the translators installed later are asked first, so Qt's
            // own file answers and the list fills what it leaves.
            if (const auto* list = shortList(language)) {
                fresh.list = new ShortListTranslator(*list);
                fresh.list->setParent(app);
                QCoreApplication::installTranslator(fresh.list);
                fresh.source = QtTextsSource::ShortList;
            }
            for (const QString& folder : qtTranslationFolders()) {
                auto file = std::make_unique<QTranslator>();
                // Given a locale, load() tries the fuller name before the shorter one, such as
                // qtbase_it_IT before qtbase_it. A failed try is freed by the unique_ptr, and the
                // first folder that has a file ends the search.
                if (folder.isEmpty() || !file->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) continue;
                fresh.file = QFileInfo(file->filePath()).absoluteFilePath();
                // Ownership passes from the unique_ptr to the application on the next line.
                fresh.translation = file.release();
                fresh.translation->setParent(app);
                QCoreApplication::installTranslator(fresh.translation);
                // Overrides ShortList, though the list stays installed underneath.
                fresh.source = QtTextsSource::Translation;
                break;
            }
            // Recorded even when neither file nor list was found, so the folders are not searched
            // again on each call.
            now = fresh;
        } else {
            // English is recorded as well, so asking again for it removes nothing.
            now.language = language;
            now.app = app;
        }
    }
    // Empty whenever no Qt file is loaded, also when the short list answers.
    if (loadedFile) *loadedFile = now.file;
    return now.source;
}

void dropQtTexts() { removeInstalled(); }

// In the table's order; a language without a list gives an empty result.
QList<std::pair<QByteArray, QByteArray>> qtShortListEntries(QLocale::Language language) {
    QList<std::pair<QByteArray, QByteArray>> out;
    if (language == QLocale::Italian)
        for (const QtText& t : kItalian) out.append(std::pair<QByteArray, QByteArray>(t.context, t.source));
    return out;
}

}  // namespace platform
