#pragma once
// Qt's own texts (the keys of message boxes, the file dialog, the menus of text fields) in the
// station's language: Qt's Italian translation on an Italian station, its English texts on an
// English one. Run once the station's language is read, and again whenever it changes. Where Qt's
// Italian translation is missing (Debian package qt6-translations-l10n), the station goes on with a
// short list of those texts, and the error log says which file is missing, once per run.
void useQtTextsOfStation();
