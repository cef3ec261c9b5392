/*
 * Packs the three address fields into the fixed-size record and reads them back. Packing starts
 * from a zeroed buffer, writes signature and fields, and seals last, because the check value is
 * computed from the field bytes already in place. Reading does not verify anything, so callers
 * test for a live record first.
 */
#include "labeldesigner/addressbook/addressrecord.h"

#include "platform/textfile.h"

namespace labeldesigner {

namespace {
// Each offset leaves room for the NUL of the field before: 6 + 51 = 57 and 57 + 51 = 108.
constexpr int kLastAt = 6, kFirstAt = 57, kTextAt = 108;

void put(QByteArray& rec, int at, const QString& text, int width) {
    // The cut is made after encoding, so the width counts bytes; the NUL behind a full field is
    // the buffer's own zero.
    const QByteArray b = platform::encode1252(text).left(width);
    std::copy(b.begin(), b.end(), rec.begin() + at);
}

QString get(const QByteArray& rec, int at, int width) {
    const QByteArray field = rec.mid(at, width + 1);
    const qsizetype nul = field.indexOf('\0');
    return platform::decode1252(nul < 0 ? field.left(width) : field.left(nul));
}
}  // namespace

QByteArray addressRecord(const AddressFields& f) {
    QByteArray rec(kAddressRecordSize, '\0');
    rec[0] = 1;
    rec[1] = 2;
    rec[2] = 3;
    rec[3] = 4;
    put(rec, kLastAt, f.lastName, kNameFieldWidth);
    put(rec, kFirstAt, f.firstName, kNameFieldWidth);
    put(rec, kTextAt, f.text, kTextFieldWidth);
    sealAddressRecord(rec);
    return rec;
}

AddressFields addressFields(const QByteArray& rec) {
    return {get(rec, kLastAt, kNameFieldWidth), get(rec, kFirstAt, kNameFieldWidth), get(rec, kTextAt, kTextFieldWidth)};
}

// The index i is not reset between the fields: the first-name loop starts where the last-name
// loop stopped, and the text loop where that one stopped. Stored files depend on it.
quint16 addressCheckValue(const QByteArray& rec) {
    const auto byte = [&rec](int at) { return static_cast<unsigned char>(rec[at]); };
    quint16 sum = 0;
    // With last name "Li", first name "Anna" and text "Anna Li", the loops add "Li", then "na"
    // from index 2, then " Li" from index 4. The sum wraps at 16 bits.
    int i = 0;
    while (i < kNameFieldWidth && byte(kLastAt + i)) sum += byte(kLastAt + i++);
    while (i < kNameFieldWidth && byte(kFirstAt + i)) sum += byte(kFirstAt + i++);
    while (i < kTextFieldWidth && byte(kTextAt + i)) sum += byte(kTextAt + i++);
    return sum;
}

void sealAddressRecord(QByteArray& rec) {
    const quint16 sum = addressCheckValue(rec);
    // Low byte first. Bytes 4 and 5 lie outside the sum, so sealing again gives the same value.
    rec[4] = static_cast<char>(sum & 0xFF);
    rec[5] = static_cast<char>(sum >> 8);
}

bool isLiveAddressRecord(const QByteArray& rec) {
    if (rec.size() != kAddressRecordSize || !rec.startsWith(QByteArray("\x01\x02\x03\x04", 4))) return false;
    const quint16 stored = static_cast<unsigned char>(rec[4]) | (static_cast<unsigned char>(rec[5]) << 8);
    return stored == addressCheckValue(rec);
}

bool isFreeAddressRecord(const QByteArray& rec) {
    return rec.size() == kAddressRecordSize && rec.count(' ') == kAddressRecordSize;
}

}  // namespace labeldesigner
