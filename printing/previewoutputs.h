#pragma once
// The outputs of the print preview: the print command (A4 through the preview's PDF, or the
// 80 mm ticket file through the print router), the PDF button, and the spreadsheet,
// word-processor, text and mail exports. What lies outside the program (the system printer,
// the desktop's opener, the mail and the word processor) is reached through previewOutputs().
#include "core/base/listmodel.h"
#include "platform/wordprocessor.h"
#include "printing/previewmodel.h"

#include <QString>
#include <QStringList>
#include <functional>

// The word-processor document of a list: the cells of each row padded to their column's width
// in characters, columns narrower than two characters left out, and the font of the menus.
struct WordDocument {
    QString fontName = QStringLiteral("Verdana");
    int fontSize = 10;
    bool bold = false, italic = false;
    std::vector<QStringList> rows;  // each cell already padded
    // The text as typed: each cell followed by a tab, each row by CR LF.
    QString typedText() const;
    platform::TypedDocument typed() const { return {fontName, fontSize, bold, italic, typedText()}; }
};
// The document CreaFileWord writes for the first columns of a list (at most 40): a column of
// w twips is w * 75 / 9900 characters wide (rounded half to even), columns narrower than two
// characters are left out, a longer text is kept whole.
WordDocument wordDocumentOf(const ListModel& list, int columns);
// The base document of the word-processor outputs: Dati\ModelloDoc.Doc of the program folder.
QString wordBaseDocument();
// Types the document on the base document and saves it under path (the word processor of
// platform/wordprocessor.h); without a base document the failure is logged and the document
// is written on an empty one.
void writeWordOnBase(const QString& path, const QString& procedure, const platform::TypedDocument& document);

struct PreviewOutputServices {
    // Prints a PDF file on a system printer: the copies asked, each page fitted to the paper.
    std::function<void(const QString& pdf, const QString& printer, int copies)> printPdf;
    // Opens a file with the program the desktop associates with it.
    std::function<void(const QString& file)> openFile;
    // Opens a text file in the text editor.
    std::function<void(const QString& file)> openText;
    // INVIA_MAIL (core/outside/mail.h) by default: address, subject, text, attachment.
    std::function<void(const QString& to, const QString& subject, const QString& text, const QString& attachment)> sendMail;
    // Writes a word-processor document.
    std::function<void(const QString& path, const WordDocument& document)> writeWordDocument;
};
// The arguments of the system's print spooler (lp) for a PDF: the printer, the copies, and each
// 21 x 32 cm page fitted to the printer's paper.
QStringList spoolerArguments(const QString& pdf, const QString& printer, int copies);

// The services in use; missing ones make their command fail (logged, error 68).
PreviewOutputServices& previewOutputs();
void resetPreviewOutputs();  // back to the defaults

// The printer name of a printer entry: the text before its first "=".
QString printerOfEntry(const QString& entry);

// The print command: the chosen printer, the settings saved, then A4 (the preview's PDF, with
// its copies, fitted to the paper) or the 80 mm file sent to the router as "Anteprima". The
// window closes afterwards.
void CmdStampa_Click(PreviewModel& preview);
// Writes the 80 mm print file (program folder \Stampe\FileStampaPOS.Txt) and returns its path.
QString CreaFileStampaPOS(PreviewModel& preview);
// The article line of an 80 mm print: exactly 45 characters after its codes.
QString articleLine(double quantity, const QString& description, platform::Currency amount);

// The PDF button: array rebuilt, widths saved, a width warning over 9900 twips, settings
// saved, the PDF written and opened. Returns false when the user declined or nothing was written.
bool CmdAnteAdobe_Click(PreviewModel& preview);
// The preview command (and the first activation): settings saved, the PDF rebuilt.
bool CmdVediAnteprima_Click(PreviewModel& preview);

// Exports. Each refuses to start while another output of the preview runs.
QString excelPath(const PreviewModel& preview);
bool CmdAnteprimaExcell_Click(PreviewModel& preview);
bool CmdFileTesto_Click(PreviewModel& preview);
QString wordPath();
bool CmdAnteprimaWord_Click(PreviewModel& preview);
void CmdMailAnteprima_Click(PreviewModel& preview);
// Sends the preview's PDF, written afresh for the mail, so the attachment shows the list as it is now.
void CmdInviaMail_Click(PreviewModel& preview);
void cmdAnnulla_Click(PreviewModel& preview);
