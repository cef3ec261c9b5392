#pragma once
// Where the add-in's texts and bitmaps come from: its own string table and drawn bitmaps, or the
// satellite library found at the library's start. The satellite of ".../MarloxOfficeAddIn.so" is
// ".../MarloxOfficeAddInLang.so" ("Lang" before the last "." of the full path); once loaded it is
// the source of every text and bitmap for the rest of the process (one it lacks is missing, as a
// resource missing from a resource library is). It exports
//
//   extern "C" int AddInLangString(int id, char16_t* buffer, int size);
//     the text of string id into buffer (UTF-16, at most size units, not terminated); its full
//     length, or -1 when the library has no such string;
//   extern "C" int AddInLangBitmap(int id, unsigned char* buffer, int size);
//     the bytes of bitmap id (a BMP or PNG file's content) into buffer (at most size); their full
//     count, or -1 when the library has no such bitmap.
#include <QImage>
#include <QString>

namespace officeaddin {

// "Lang" inserted in front of the last "." of the path; the path itself without a ".".
QString satelliteLibraryPath(const QString& libraryPath);
// The library's start: loads the satellite beside the library at that path, when there is one.
// Nothing is reported when it is missing or fails to load.
void startResources(const QString& libraryPath);
// The satellite that was loaded, or empty.
QString satelliteLibrary();

// A text of the satellite; null when no satellite is loaded (the caller takes its own), empty when
// the satellite lacks it.
QString satelliteString(int id);
// A bitmap of the satellite; null when no satellite is loaded or it lacks the bitmap.
QImage satelliteBitmap(int id);

}  // namespace officeaddin
