#pragma once
// The toolbox's file commands: the translation list rebuilt from its workbook, and the checks of
// two files prepared for an import (client records, documents to include), which store nothing.
#include <QList>
#include <QString>
#include <QStringList>

// "Traduzioni": DataBase\ListaTraduzioni.xls of the program folder read into the translation list,
// then DataBase\ListaTraduzioni.txt under the database root written anew (Windows-1252), one line
// per row: the Italian text, "|", the translation, both trimmed; "Ok" at the end. A workbook that
// cannot be read leaves the file as it was (the reader tells why). False when nothing was written.
bool rebuildTranslationList();

// A client record of the client export file ("<CLIENT ClientNo ...>" up to "/CLIENT").
struct ClientExportRecord {
    QString firstName, lastName, sex, birthDate /* dd/mm/yyyy or empty */, title, address1, state, zip, city, phoneHome, email, alpha3;
    QString tonePointFreq;  // "TonePoint Freq1" of the record's first tone point
};
QList<ClientExportRecord> readClientExport(const QStringList& lines);
// The export file: SetUp.ini [Assistenza] FileClienti, by default clienti.txt in the program folder.
QString clientExportPath();
// "File XML": reads and checks the records of the export file and tells how many it read (or that
// the file is missing). The number read, -1 for no file.
int checkClientExport();

// "includi documenti": opens the archive of the installation the documents come from (SetUp.ini
// [Assistenza] ArchivioRiferimento) and reads Doc_Da_Includere.txt; "Data letta male" for each line
// whose number is empty or whose date is no valid date, "Riga non valida: " for a line without its
// markers. Nothing is written. The lines told; -1 when a file cannot be opened (told).
int checkDocumentList();
