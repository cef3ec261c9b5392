/*
 * Keeps one address file open with an in-memory table of its records, grouped by a lower-case name
 * key. Open reads the whole file once through load, which makes an entry for each live record;
 * after that the entries hold just an offset and a key, and texts and names are read from the file
 * on demand. Changes go through writeRecord, while index and unindex keep the table and the
 * SharesKey flags in step with the keys. The table owns the entries, so pointers handed out die
 * with Delete, with another Open or with the book. First, Next, ExportText and load share a single
 * enumeration position.
 */
#include "labeldesigner/addressbook/addressbook.h"

#include <QFileInfo>
#include <cstdio>
#include <set>

#include "platform/apperror.h"
#include "platform/textfile.h"

namespace labeldesigner {

namespace {
const QByteArray kBlankRecord(kAddressRecordSize, ' ');

// One closing delimiter is dropped before the split: "INC|LTD|" is parsed as "INC|LTD".
QStringList listOf(QString text, QChar delimiter) {
    if (text.endsWith(delimiter)) text.chop(1);
    return parseWordList(text, delimiter);
}
}  // namespace

// Empty until a box is installed, so Open tests it before calling.
std::function<void(const QString&)>& TAddressBook::errorBox() {
    static std::function<void(const QString&)> box;
    return box;
}

TAddressBook::TAddressBook() = default;

TAddressBook::~TAddressBook() {
    discardEntries();
    close();
}

// The three setters split with the Delimiter of the moment, so SetDelimiter has to come first.
// Company words keep their case here, while the other two lists are raised to upper case.
void TAddressBook::SetCompanyWords(const QString& text) { words_.company = listOf(text, Delimiter); }
void TAddressBook::SetSalutations(const QString& text) { words_.salutations = listOf(asciiUpper(text), Delimiter); }
void TAddressBook::SetHonoraries(const QString& text) { words_.honoraries = listOf(asciiUpper(text), Delimiter); }

// Without SplitNames the whole line becomes the last name and the first name stays empty.
std::pair<QString, QString> TAddressBook::splitFirstLine(const QString& line) const {
    return SplitNames ? splitName(line, words_) : std::pair{line, QString()};
}

// Last name "Smith" and first name "John" give "smith john". Different splits can meet in one key:
// "a b" with "c" and "a" with "b c" both give "a b c", which is why Find compares the text as
// well.
QString TAddressBook::keyOf(const AddressFields& f) {
    return asciiLower(trimControls(f.lastName)) + ' ' + asciiLower(trimControls(f.firstName));
}

void TAddressBook::close() {
    if (file_.isOpen()) file_.close();
}

// Frees the entries themselves, since the table holds plain pointers. iterSlot_ points into the
// table and must be reset with it.
void TAddressBook::discardEntries() {
    Index.clear([](Slot& s) {
        for (TAddressBookEntry* e : s) delete e;
    });
    FreeRecords.clear();
    iterSlot_ = nullptr;
    Count = 0;
}

// The previous book is closed and forgotten before the new file is tried, so a failed open leaves
// no book open.
bool TAddressBook::Open(const QString& path, bool create, bool overwrite) {
    close();
    discardEntries();
    FileName = path;
    EndPos = 0;
    file_.setFileName(path);
    bool ok;
    // ReadWrite would create a missing file, hence the existence test when the caller did not ask
    // for creation. With create but without overwrite, an existing file keeps its records.
    if (!create) ok = QFileInfo::exists(path) && file_.open(QIODevice::ReadWrite);
    else ok = file_.open(overwrite ? QIODevice::ReadWrite | QIODevice::Truncate : QIODevice::ReadWrite);
    if (!ok) {
        if (errorBox()) errorBox()(QStringLiteral("Failed to open address book: ") + path);
        return false;
    }
    SplitNames = QFileInfo(path).suffix().compare(QLatin1String("dal"), Qt::CaseInsensitive) == 0;
    load();
    return true;
}

// Rebuilds the table from the file. Keys come from the stored name fields, so changed word lists
// do not alter the keys of records already written.
void TAddressBook::load() {
    discardEntries();
    file_.seek(0);
    const QByteArray data = file_.readAll();
    const qsizetype size = data.size();
    qsizetype pos = 0;
    // Number of single-byte steps the search for the next record may take before it goes on in
    // whole records. Each live record found restores it.
    int budget = kAddressRecordSize;
    bool damaged = false;
    int live = 0;
    while (pos + kAddressRecordSize <= size) {
        const QByteArray rec = data.mid(pos, kAddressRecordSize);
        const int at = static_cast<int>(pos);
        pos += kAddressRecordSize;
        if (isFreeAddressRecord(rec)) {
            FreeRecords.push_back(at);
        } else if (isLiveAddressRecord(rec)) {
            index(new TAddressBookEntry{at, keyOf(addressFields(rec)), false});
            ++Count;
            ++live;
            budget = kAddressRecordSize;
        } else {
            damaged = true;
            // pos has already moved a full record ahead, so taking back the size less one moves
            // the search on by one byte. That finds records whose alignment was shifted by lost or
            // extra bytes.
            if (--budget >= 0) pos -= kAddressRecordSize - 1;
        }
    }
    EndPos = static_cast<int>(size);
    // Free records alone cause a rewrite just when they outnumber the live ones: 4 free to 3 live
    // does, 3 to 3 does not.
    if (damaged || static_cast<int>(FreeRecords.size()) > live) {
        std::vector<TAddressBookEntry*> order;
        for (TAddressBookEntry* e = First(); e; e = Next()) order.push_back(e);
        // The offsets in the entries still describe the old layout, so the file is read again. The
        // new file holds nothing but records already recognised as live, so this second pass does
        // not ask for another rewrite.
        if (rewrite(order)) load();
    }
}

// The live records, in enumeration order, go to "<name>.~da", which is then renamed over the book.
// A temporary that cannot be made leaves the book as it is; a failed rename leaves it closed.
bool TAddressBook::rewrite(const std::vector<TAddressBookEntry*>& order) {
    const QFileInfo info(FileName);
    const QString temp = info.dir().filePath(info.completeBaseName() + QStringLiteral(".~da"));
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    for (TAddressBookEntry* e : order) {
        // A record that cannot be read comes back empty, so its write falls short of the record
        // size and the rewrite is given up with the book untouched.
        if (out.write(readRecord(e->Offset)) != kAddressRecordSize) {
            out.close();
            QFile::remove(temp);
            return false;
        }
    }
    if (!out.flush()) return false;
    out.close();
    // The open handle would stay on the replaced file after the rename, so the book is closed here
    // and reopened by name below.
    close();
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(FileName).constData()) != 0) {
        discardEntries();
        return false;
    }
    file_.setFileName(FileName);
    return file_.open(QIODevice::ReadWrite);
}

// Gives a full record or an empty array, never a partial one; callers take empty as the sign of
// failure.
QByteArray TAddressBook::readRecord(int offset) {
    if (!file_.isOpen() || offset < 0 || offset + kAddressRecordSize > file_.size() || !file_.seek(offset)) return {};
    QByteArray rec = file_.read(kAddressRecordSize);
    return rec.size() == kAddressRecordSize ? rec : QByteArray();
}

// True only when one whole record was written and flushed. Writing at EndPos makes the file grow.
bool TAddressBook::writeRecord(int offset, const QByteArray& rec) {
    return file_.isOpen() && file_.seek(offset) && file_.write(rec) == kAddressRecordSize && file_.flush();
}

// A second entry under a key flags the whole list, including the entry that was unique until then.
void TAddressBook::index(TAddressBookEntry* e) {
    const QByteArray key = textKeyBytes(e->Key);
    if (Slot* s = Index.find(key)) {
        s->push_back(e);
        for (TAddressBookEntry* x : *s) x->SharesKey = true;
        return;
    }
    e->SharesKey = false;
    Index.add(key, Slot{e});
}

// Finds the list by e->Key, so it must run before the key changes or the entry is freed. When two
// entries shared the key, the one left behind loses its flag.
void TAddressBook::unindex(TAddressBookEntry* e) {
    const QByteArray key = textKeyBytes(e->Key);
    Slot* s = Index.find(key);
    if (!s) return;
    std::erase(*s, e);
    if (s->empty()) Index.remove(key);
    else if (s->size() == 1) s->front()->SharesKey = false;
    // The list may just have been removed from the table, so the enumeration must not keep
    // pointing at it.
    iterSlot_ = nullptr;
}

// Returns null when the book is full, closed or cannot be written. The most recently listed free
// record is used before the file is extended.
TAddressBookEntry* TAddressBook::Add(const QString& text) {
    if (Count >= kMaxEntries || !file_.isOpen()) return nullptr;
    const auto [a, b] = splitFirstLine(firstLineOf(text));
    const QByteArray rec = addressRecord({a, b, text});
    const bool reuse = !FreeRecords.empty();
    const int offset = reuse ? FreeRecords.back() : EndPos;
    if (!writeRecord(offset, rec)) return nullptr;
    // The place is taken only after the write succeeded, so a failed Add leaves FreeRecords and
    // EndPos as they were.
    if (reuse) FreeRecords.pop_back();
    else EndPos += kAddressRecordSize;
    // The key is built from the record as stored, where a long name may have been cut, so that it
    // equals the key load would build.
    auto* e = new TAddressBookEntry{offset, keyOf(addressFields(rec)), false};
    index(e);
    ++Count;
    return e;
}

bool TAddressBook::Delete(TAddressBookEntry* e) {
    if (!e || !file_.isOpen()) return false;
    unindex(e);
    --Count;
    writeRecord(e->Offset, kBlankRecord);
    delete e;
    return true;
}

// The name fields and therefore the key stay the same, so the table needs no change even if the
// first line of the text is new.
bool TAddressBook::UpdateText(TAddressBookEntry* e, const QString& text) {
    QByteArray rec = e ? readRecord(e->Offset) : QByteArray();
    if (rec.isEmpty()) return false;
    AddressFields f = addressFields(rec);
    f.text = text;
    // name fields as stored, whole record written anew
    return writeRecord(e->Offset, addressRecord(f));
}

QString TAddressBook::RotateName(TAddressBookEntry* e) {
    const QByteArray rec = e ? readRecord(e->Offset) : QByteArray();
    if (rec.isEmpty()) return {};
    AddressFields f = addressFields(rec);
    std::tie(f.lastName, f.firstName) = rotateName({f.lastName, f.firstName});
    const QByteArray next = addressRecord(f);
    const bool written = writeRecord(e->Offset, next);
    // The entry leaves its list under the old key before it gets the new one; in the other order
    // unindex would look in the wrong list.
    unindex(e);
    e->Key = keyOf(addressFields(next));
    index(e);
    return written ? DisplayName(e) : QString();
}

// Tries the name as split, then its rotations, because RotateName may have filed the entry under
// another form. The loop ends when a rotation repeats a name already tried.
TAddressBookEntry* TAddressBook::Find(const QString& text) {
    if (!file_.isOpen()) return nullptr;
    std::pair<QString, QString> name = splitFirstLine(firstLineOf(text));
    std::set<std::pair<QString, QString>> tried;
    while (tried.insert(name).second) {
        // Key and text as a record of them stores them: a name past its field's width or a text
        // past 300 characters is found as Add kept it.
        const AddressFields stored = addressFields(addressRecord({name.first, name.second, text}));
        if (const Slot* s = Index.find(textKeyBytes(keyOf(stored))))
            for (TAddressBookEntry* e : *s)
                if (ReadText(e) == stored.text) return e;
        name = rotateName(name);
    }
    return nullptr;
}

// Returns a copy that includes the entry itself, so the caller may delete entries while walking
// through it.
std::vector<TAddressBookEntry*> TAddressBook::SharedKeyList(TAddressBookEntry* e) {
    if (!e || !e->SharesKey) return {};
    const Slot* s = Index.find(textKeyBytes(e->Key));
    return s ? *s : Slot{};
}

QString TAddressBook::ReadText(TAddressBookEntry* e) {
    const QByteArray rec = e ? readRecord(e->Offset) : QByteArray();
    return rec.isEmpty() ? QString() : addressFields(rec).text;
}

QString TAddressBook::SecondLine(TAddressBookEntry* e) {
    // the first line is that of the trimmed text
    const QStringList lines = textLines(trimControls(ReadText(e)));
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!trimControls(lines[i]).isEmpty()) return trimControls(lines[i]);
    return {};
}

namespace {
QString joinedName(const QString& last, const QString& first) {
    return first.isEmpty() ? last : last + QStringLiteral(", ") + first;
}
}  // namespace

// Reads the file at each call; a null entry or an unreadable record gives an empty name.
QString TAddressBook::DisplayName(TAddressBookEntry* e) {
    const QByteArray rec = e ? readRecord(e->Offset) : QByteArray();
    if (rec.isEmpty()) return {};
    const AddressFields f = addressFields(rec);
    return joinedName(f.lastName, f.firstName);
}

// Works on the text alone and adds nothing; the name is not cut to the width of the stored fields.
QString TAddressBook::DisplayNameOf(const QString& text) const {
    if (!file_.isOpen()) return {};
    const auto [a, b] = splitFirstLine(firstLineOf(text));
    return joinedName(a, b);
}

// Walks the lists in table order and each list from front to back. With lists [A, B] and [C],
// First gives A, Next moves iterPos_ to 1 and gives B, then position 2 is past the end and the
// table's next list gives C.
TAddressBookEntry* TAddressBook::enumerate(bool first, QString* displayName) {
    if (!file_.isOpen()) return nullptr;
    TAddressBookEntry* e = nullptr;
    if (!first && iterSlot_ && ++iterPos_ < iterSlot_->size()) {
        e = (*iterSlot_)[iterPos_];
    } else {
        const Slot* s = first ? Index.first() : Index.next();
        iterSlot_ = s;
        iterPos_ = 0;
        e = s && !s->empty() ? s->front() : nullptr;
    }
    if (displayName) *displayName = e ? DisplayName(e) : QString();
    return e;
}

TAddressBookEntry* TAddressBook::First(QString* displayName) { return enumerate(true, displayName); }
TAddressBookEntry* TAddressBook::Next(QString* displayName) { return enumerate(false, displayName); }

void TAddressBook::ExportText(const QString& path, QChar separator) {
    // no book open: nothing to export, and no empty file left behind as if there were
    if (!file_.isOpen()) throw AppError(ErrNo::BadFileName, QStringLiteral("No address book is open."));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(ErrNo::PathNotFound, QStringLiteral("Cannot write ") + path);
    QString displayName;
    // Moves the book's only enumeration position, so a caller in the middle of First and Next must
    // start again afterwards.
    for (TAddressBookEntry* e = First(&displayName); e; e = Next(&displayName)) {
        QString line = '"' + displayName + '"';
        // the first line is that of the trimmed text
        const QStringList lines = textLines(trimControls(ReadText(e)));
        // Starts at 1 because the display name stands in for the first line. In a book that splits
        // names, "John Smith" over "1 Main St" becomes "Smith, John","1 Main St".
        for (qsizetype i = 1; i < lines.size(); ++i) line += separator + ('"' + lines[i] + '"');
        if (out.write(platform::encode1252(line + QStringLiteral("\r\n"))) < 0)
            throw AppError(ErrNo::PermissionDenied, out.errorString());
    }
    if (!out.flush()) throw AppError(ErrNo::PermissionDenied, out.errorString());
}

}  // namespace labeldesigner
