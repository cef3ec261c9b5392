#pragma once
// Qt's own texts in the program's language: the standard keys of message boxes and button rows,
// the file dialog's labels, keys and column headings, the menus of text fields and spin boxes (the
// texts Windows itself gave in the system's language). They come from Qt's translation of the
// language, qtbase_<language>.qm (Debian package qt6-translations-l10n), looked for in the folders
// of qtTranslationFolders(). Where that file is missing, Italian falls back on a short list of its
// own holding those texts; English needs nothing (Qt's texts are English).
#include <QLocale>
#include <QString>
#include <QStringList>
#include <utility>

namespace platform {

enum class QtTextsSource {
    Translation,  // Qt's translation file
    ShortList,    // the file is missing: the short list of the language
    None,         // Qt's English texts (English, or a language with neither)
};

// The folders looked in, in turn: Qt's own translations folder. Tests change it.
QStringList& qtTranslationFolders();

// Puts Qt's texts in the language, in place of those put before (asked again for the same
// language, it keeps what it has). Returns where they now come from, with the file loaded.
QtTextsSource useQtTexts(QLocale::Language language, QString* loadedFile = nullptr);

// Qt's texts back in English, as at start.
void dropQtTexts();

// The (context, source text) pairs the short list of a language holds.
QList<std::pair<QByteArray, QByteArray>> qtShortListEntries(QLocale::Language language);

}  // namespace platform
