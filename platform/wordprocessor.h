#pragma once
// The word-processor stand-in. A document is typed text on the formatting of a base document:
// the text (tabs, CR LF line ends) in one font, written as rich text, which every word
// processor opens; when LibreOffice (soffice) is installed a target named .doc, .docx or .odt
// is converted to that format. Reading a document's text needs soffice, except for plain text
// and rich text files, which are read directly.
//
// soffice is optional at run time: without it the .doc files hold rich text. Tests install a
// fake through setWordProcessor().
#include <QString>
#include <memory>

namespace platform {

struct TypedDocument {
    QString fontName = QStringLiteral("Verdana");
    int fontSize = 10;
    bool bold = false, italic = false;
    QString text;  // as typed: tabs, CR LF between lines
    // Typed as the base document starts, without the font above (the model letters); the font
    // above is used where there is no base document.
    bool baseFormatting = false;
};

class WordProcessor {
public:
    virtual ~WordProcessor() = default;
    // The main text of a document, paragraphs separated by CR. Throws AppError 53 / 1004.
    virtual QString readText(const QString& localFile) = 0;
    // Opens the base document (it must exist: 53), types the document at its start and saves the
    // result under the target path, replacing it. The base document is not changed; an empty
    // base path types on an empty document.
    virtual void write(const QString& baseDocument, const TypedDocument& document, const QString& target) = 0;
};

// The rich text of a typed document.
QByteArray richTextOf(const TypedDocument& document);
// The plain text of a rich text file (paragraphs as CR).
QString plainTextOfRichText(const QByteArray& rtf);

// soffice on the PATH, or empty.
QString sofficeProgram();

WordProcessor& wordProcessor();
void setWordProcessor(std::unique_ptr<WordProcessor> processor);  // nullptr: the default again

}  // namespace platform
