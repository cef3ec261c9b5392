#pragma once
// The control's article (PLU) table: 60,000 fixed slots with a hash map from code to slot, kept
// on disk as "ZelmoPlu.bin" (304-byte records closed by an end record whose code is "@!*") and
// loadable from an XML article list; the PLU texts the host reads and writes.
#include "cashregistercontrol/sharedblock.h"

#include <QHash>
#include <vector>

namespace zelmo {

constexpr int kMaxPluRecords = 60000;
inline constexpr char kFreeCode[] = "@!*";
inline const QString kPluFileName = QStringLiteral("ZelmoPlu.bin");

// Leading decimal number of a text; either "," or "." is taken as the decimal separator.
double ParseDecimalText(const QByteArray& text);
// Leading integer: optional blanks and sign, then digits; none gives 0.
std::int32_t LeadingInt(const QByteArray& text);

QByteArray MakePluText(const PluRecord& r);
// False when the text is not well-formed XML with a document element.
bool ReadPluText(const QByteArray& text, PluRecord* out);

class PluTable {
public:
    PluTable();
    void setFolder(const QString& folder) { folder_ = folder; }
    QString filePath() const;

    bool LoadPluFile();
    bool LoadPluList(const QString& path);
    bool SavePluFile() const;
    void ClearPluTable();
    const PluRecord* FindPlu(const QByteArray& code) const;
    int slotOf(const QByteArray& code) const;  // -1 when not mapped

    // Read services 101-104; data is the PLU text in and the stored record's text out.
    int Get(QByteArray& data) const;
    int Add(QByteArray& data);
    int Delete(const QByteArray& data);
    int Change(QByteArray& data);

    // The PLU request answered from the table: fills the item's article fields when its code is found.
    bool FillItem(PluRecord& item) const;

private:
    void map(int slot);
    int firstFreeSlot() const;

    QString folder_;
    std::vector<PluRecord> slots_;
    QHash<QByteArray, int> map_;
};

// Copies the article fields (code, description, discount, department, price, quantity).
void copyArticle(const PluRecord& from, PluRecord& to);

}  // namespace zelmo
