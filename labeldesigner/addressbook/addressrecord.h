#pragma once
// The 410-byte record of address books (.dal) and data lists (.ddl): signature 01 02 03 04,
// 16-bit check value, last name (50 + NUL), first name (50 + NUL), text (300 + NUL, lines CR LF),
// one reserved byte; text in Windows-1252. A free record is 410 blanks.
#include <QByteArray>
#include <QString>

namespace labeldesigner {

constexpr int kAddressRecordSize = 410;
constexpr int kNameFieldWidth = 50;
constexpr int kTextFieldWidth = 300;

struct AddressFields {
    QString lastName, firstName, text;
};

// A record of the fields, each cut to its width, the rest zero, with its check value.
QByteArray addressRecord(const AddressFields& f);
// The fields of a record (up to each field's NUL).
AddressFields addressFields(const QByteArray& record);
// The check value: one running index over last name, first name and text (see addressrecord.cpp).
quint16 addressCheckValue(const QByteArray& record);
// The record with its check value written in.
void sealAddressRecord(QByteArray& record);
bool isLiveAddressRecord(const QByteArray& record);
bool isFreeAddressRecord(const QByteArray& record);

}  // namespace labeldesigner
