#include "cashregistercontrol/plufile.h"

#include "cashregistercontrol/xmltagdocument.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <clocale>
#include <cstring>

namespace zelmo {
namespace {

// Leading number with the given decimal point: blanks, sign, digits, point, digits, exponent.
double leadingDecimal(const QByteArray& text, char point) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    QByteArray num;
    if (i < n && (text[i] == '+' || text[i] == '-')) num += text[i++];
    bool digits = false;
    while (i < n && text[i] >= '0' && text[i] <= '9') num += text[i++], digits = true;
    if (i < n && text[i] == point) {
        ++i;
        num += '.';
        while (i < n && text[i] >= '0' && text[i] <= '9') num += text[i++], digits = true;
    }
    if (!digits) return 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype j = i + 1;
        QByteArray exp = "e";
        if (j < n && (text[j] == '+' || text[j] == '-')) exp += text[j++];
        bool expDigits = false;
        while (j < n && text[j] >= '0' && text[j] <= '9') exp += text[j++], expDigits = true;
        if (expDigits) num += exp;
    }
    return num.toDouble();
}

void blankRecord(PluRecord& r) {
    r = PluRecord{};
    std::memcpy(r.PluCode, kFreeCode, sizeof kFreeCode);
}

bool isFree(const PluRecord& r) { return std::strncmp(r.PluCode, kFreeCode, sizeof r.PluCode) == 0; }

// Bucket counts by number of records, as the table sizes its map.
int bucketsFor(qsizetype records) {
    if (records <= 10000) return 23297;
    if (records <= 20000) return 36251;
    if (records <= 30000) return 47701;
    if (records <= 40000) return 58763;
    if (records <= 50000) return 68659;
    return 72893;
}

class PluTextReader : public XmlTagDocument {
public:
    QByteArray code = "0", description = "0", price = "0", department = "0", discount = "0", quantity = "0";
    void OnNode() override {
        if (!IsText()) return;
        if (PathEndsWith("<PLU><PLUCODE>")) code = CurrentText();
        else if (PathEndsWith("<PLU><DESCRIPTION>")) description = CurrentText();
        else if (PathEndsWith("<PLU><PRICE>")) price = CurrentText();
        else if (PathEndsWith("<PLU><DEPARTMENT>")) department = CurrentText();
        else if (PathEndsWith("<PLU><DISCOUNT>")) discount = CurrentText();
        else if (PathEndsWith("<PLU><QUANTITY>")) quantity = CurrentText();
    }
};

class PluListReader : public XmlTagDocument {
public:
    std::vector<PluRecord> records;
    bool tooMany = false;
    void OnNode() override {
        if (IsTag("<PLU>") && PathEndsWith("<PLU_LIST>")) {
            // A list of 60,000 articles or more is refused whole.
            if (records.size() + 1 >= static_cast<std::size_t>(kMaxPluRecords)) tooMany = true;
            else records.push_back(PluRecord{});
            return;
        }
        if (!IsText() || records.empty() || tooMany) return;
        PluRecord& r = records.back();
        if (PathEndsWith("<PLU_LIST><PLU><PLUCODE>")) putText(r.PluCode, CurrentText());
        else if (PathEndsWith("<PLU_LIST><PLU><DESCRIPTION>")) putText(r.PluDescription, CurrentText());
        else if (PathEndsWith("<PLU_LIST><PLU><DEPARTMENT>")) r.PluDepartment = LeadingInt(CurrentText());
        else if (PathEndsWith("<PLU_LIST><PLU><PRICE>")) r.PluPrice = leadingDecimal(CurrentText(), '.');
        else if (PathEndsWith("<PLU_LIST><PLU><QUANTITY>")) r.PluQuantity = leadingDecimal(CurrentText(), '.');
    }
};

}  // namespace

double ParseDecimalText(const QByteArray& text) {
    const lconv* lc = std::localeconv();
    const char point = lc && lc->decimal_point && *lc->decimal_point ? *lc->decimal_point : '.';
    QByteArray t = text;
    if (point != '.') t.replace('.', ',');
    else t.replace(',', '.');
    return leadingDecimal(t, point);
}

std::int32_t LeadingInt(const QByteArray& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t v = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        v = v * 10 + (text[i++] - '0');
        if (v > 0x80000000LL) v = 0x80000000LL;  // saturate rather than overflow
    }
    if (negative) v = -v;
    if (v > 0x7FFFFFFF) v = 0x7FFFFFFF;
    return static_cast<std::int32_t>(v);
}

QByteArray MakePluText(const PluRecord& r) {
    XmlTagDocument w;
    w.ResetDocument();
    w.BeginElement("PLU");
    const auto child = [&w](const char* name, const QByteArray& value) {
        w.BeginElement(name);
        w.SetText(value);
        w.EndElement();
    };
    child("PLUCODE", getText(r.PluCode));
    child("DESCRIPTION", getText(r.PluDescription));
    child("PRICE", QString::asprintf("%f", r.PluPrice).toLatin1());
    child("DEPARTMENT", QByteArray::number(r.PluDepartment));
    child("DISCOUNT", QByteArray::number(r.PluDiscount));
    child("QUANTITY", QString::asprintf("%f", r.PluQuantity).toLatin1());
    return w.GetXmlText();
}

bool ReadPluText(const QByteArray& text, PluRecord* out) {
    PluTextReader reader;
    if (!reader.LoadText(text)) return false;
    *out = PluRecord{};
    putText(out->PluCode, reader.code);
    putText(out->PluDescription, reader.description);
    out->PluDepartment = LeadingInt(reader.department);
    out->PluDiscount = LeadingInt(reader.discount);
    out->PluPrice = ParseDecimalText(reader.price);
    out->PluQuantity = ParseDecimalText(reader.quantity);
    return true;
}

void copyArticle(const PluRecord& from, PluRecord& to) {
    std::memcpy(to.PluCode, from.PluCode, sizeof to.PluCode);
    std::memcpy(to.PluDescription, from.PluDescription, sizeof to.PluDescription);
    to.PluDiscount = from.PluDiscount;
    to.PluDepartment = from.PluDepartment;
    to.PluPrice = from.PluPrice;
    to.PluQuantity = from.PluQuantity;
}

PluTable::PluTable() : slots_(kMaxPluRecords) {
    for (PluRecord& r : slots_) blankRecord(r);
}

QString PluTable::filePath() const { return QDir(folder_.isEmpty() ? QDir::currentPath() : folder_).filePath(kPluFileName); }

void PluTable::map(int slot) { map_.insert(getText(slots_[static_cast<std::size_t>(slot)].PluCode), slot); }

bool PluTable::LoadPluFile() {
    ClearPluTable();
    map_.reserve(72893);
    QFile f(filePath());
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return false;
    int slot = 0;
    while (slot < kMaxPluRecords) {
        PluRecord r{};
        const qint64 got = f.read(reinterpret_cast<char*>(&r), sizeof r);
        if (got < 0) {
            for (int i = 0; i < kMaxPluRecords; ++i) blankRecord(slots_[static_cast<std::size_t>(i)]);
            map_.clear();
            return false;
        }
        if (got < static_cast<qint64>(sizeof r) || isFree(r)) break;
        slots_[static_cast<std::size_t>(slot)] = r;
        map(slot++);
    }
    for (int i = slot; i < kMaxPluRecords; ++i) blankRecord(slots_[static_cast<std::size_t>(i)]);
    return true;
}

bool PluTable::LoadPluList(const QString& path) {
    PluListReader reader;
    if (!reader.LoadFile(path) || reader.tooMany) return false;
    ClearPluTable();
    map_.reserve(bucketsFor(static_cast<qsizetype>(reader.records.size())));
    int slot = 0;
    for (const PluRecord& r : reader.records) {
        slots_[static_cast<std::size_t>(slot)] = r;
        map(slot++);
    }
    for (int i = slot; i < kMaxPluRecords; ++i) blankRecord(slots_[static_cast<std::size_t>(i)]);
    return true;
}

// Written whole to a temporary file that then replaces the old one, so a failed save leaves the
// previous file intact.
bool PluTable::SavePluFile() const {
    QSaveFile f(filePath());
    if (!f.open(QIODevice::WriteOnly)) return false;
    for (int slot = 0; slot < kMaxPluRecords; ++slot) {
        const PluRecord& r = slots_[static_cast<std::size_t>(slot)];
        if (isFree(r) || map_.value(getText(r.PluCode), -1) != slot) continue;
        if (f.write(reinterpret_cast<const char*>(&r), sizeof r) != static_cast<qint64>(sizeof r)) return false;
    }
    PluRecord end{};
    std::memcpy(end.PluCode, kFreeCode, sizeof kFreeCode);
    if (f.write(reinterpret_cast<const char*>(&end), sizeof end) != static_cast<qint64>(sizeof end)) return false;
    return f.commit();
}

void PluTable::ClearPluTable() {
    for (int slot : std::as_const(map_)) blankRecord(slots_[static_cast<std::size_t>(slot)]);
    map_.clear();
}

int PluTable::slotOf(const QByteArray& code) const { return map_.value(code, -1); }

const PluRecord* PluTable::FindPlu(const QByteArray& code) const {
    const int slot = slotOf(code);
    return slot < 0 ? nullptr : &slots_[static_cast<std::size_t>(slot)];
}

int PluTable::firstFreeSlot() const {
    for (int i = 0; i < kMaxPluRecords; ++i)
        if (isFree(slots_[static_cast<std::size_t>(i)])) return i;
    return -1;
}

int PluTable::Get(QByteArray& data) const {
    PluRecord in{};
    if (!ReadPluText(data, &in)) return Result::NotSupported;
    const PluRecord* r = FindPlu(getText(in.PluCode));
    if (!r) return Result::NotFound;
    data = MakePluText(*r);
    return Result::Done;
}

int PluTable::Add(QByteArray& data) {
    PluRecord in{};
    if (!ReadPluText(data, &in)) return Result::NotSupported;
    if (slotOf(getText(in.PluCode)) >= 0) return Result::Exists;
    const int slot = firstFreeSlot();
    if (slot < 0) return Result::Full;
    slots_[static_cast<std::size_t>(slot)] = in;
    map(slot);
    data = MakePluText(in);
    return SavePluFile() ? Result::Done : Result::Failed;
}

int PluTable::Delete(const QByteArray& data) {
    PluRecord in{};
    if (!ReadPluText(data, &in)) return Result::NotSupported;
    const QByteArray code = getText(in.PluCode);
    const int slot = slotOf(code);
    if (slot < 0) return Result::NotFound;
    map_.remove(code);
    blankRecord(slots_[static_cast<std::size_t>(slot)]);
    return SavePluFile() ? Result::Done : Result::Failed;
}

int PluTable::Change(QByteArray& data) {
    PluRecord in{};
    if (!ReadPluText(data, &in)) return Result::NotSupported;
    const int slot = slotOf(getText(in.PluCode));
    if (slot < 0) return Result::NotFound;
    slots_[static_cast<std::size_t>(slot)] = in;
    data = MakePluText(in);
    return SavePluFile() ? Result::Done : Result::Failed;
}

bool PluTable::FillItem(PluRecord& item) const {
    const PluRecord* r = FindPlu(getText(item.PluCode));
    if (!r) return false;
    copyArticle(*r, item);
    return true;
}

}  // namespace zelmo
