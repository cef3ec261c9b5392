#pragma once
// Importing delimited text into an address book: records are lines (CR, LF or CR LF; blank lines
// skipped), fields split by the list separator (a field in double quotes may hold it; a doubled
// quote is one quote). An entry is built from a template of field numbers and literal pieces.
// The import wizard and the progress windows run on these.
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace labeldesigner {

class TAddressBook;

struct ImportLine {
    QString text;
    qint64 consumed = 0;  // bytes read, leading line breaks and the ending one included
    bool ok = true;       // false only when reading stopped short of the end
};
ImportLine ReadImportLine(QIODevice& file);

QStringList SplitImportFields(const QString& line, QChar separator);

// How a field is listed in the wizard: its text, or "<Blank Field n>" (n from 1) when blank.
QString listedField(const QStringList& fields, int index);

// Fields as placeholders (0-based field numbers, in template order) between literal pieces:
// piece 0, field, piece 1, ..., field, piece n.
struct ImportTemplate {
    std::vector<int> fields;
    QStringList pieces;  // fields.size() + 1 pieces
    // Every listed field in order, each followed by CR LF when its listed text holds a blank,
    // else by one blank.
    static ImportTemplate automatic(const QStringList& recordFields);
    // The entry text of a record: a placeholder whose field is missing or blank is left out with
    // the piece after it; the result trimmed.
    QString entryText(const QStringList& recordFields) const;
};

// The record browsing of the wizard: one record shown at a time, Next and Previous.
class ImportBrowser {
public:
    explicit ImportBrowser(QIODevice& file) : file_(file) {}
    // Shows the record at the file position (back to the start when reading fails).
    QStringList showNext(QChar separator);
    QStringList showPrevious(QChar separator);  // the record before the one shown
    bool canPrevious() const { return lineEnd_ - lineBytes_ > 0; }
    bool canNext() const { return lineEnd_ < file_.size() - 1; }

private:
    QIODevice& file_;
    qint64 lineEnd_ = 0;
    qint64 lineBytes_ = 0;
};

// The import run: one entry per record;
// progress(count, bytes read so far) answers false to stop (the Stop button). Messages go to
// error(). Returns the count of entries added (0 after a read failure). Each entry is added as
// the template builds it ("Smith, John" stays so: the book splits it as it splits "John Smith").
int runAddressImport(const QString& path, const ImportTemplate& tpl, TAddressBook& book, QChar separator,
                     const std::function<bool(int count, qint64 bytes)>& progress,
                     const std::function<void(const QString&)>& error);

}  // namespace labeldesigner
