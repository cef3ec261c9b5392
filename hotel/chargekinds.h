#pragma once
// What other areas read of the hotel charges, without the charges' own types (defined with the
// charges, charges.cpp).
#include <QString>
#include <QStringList>

namespace platform {
class UnitOfWork;
}

// The kind of the charges invoiced to the agency, as stored: "Fattura agenzia" in every language
// (a keyword, never the station's display words). Readers take both stored forms: the keyword and,
// for rows written before in the station's language, its translation.
QString agencyInvoiceKind();
QStringList agencyInvoiceKinds();
bool isAgencyInvoiceKind(const QString& text);

// The room night's keyword, stored as its summary row's description in every language.
inline QString roomNightKeyword() { return QStringLiteral("Pernottamento"); }

// Whether the document of this kind and number settled charges of a stay at the room bill (their
// postings carry the document and their booking). Such a document has paid them there, once: the
// document editor, saving it again, posts nothing of its own for it.
bool settledAtRoomBill(platform::UnitOfWork& uow, const QString& hotelAlias, const QString& kind, const QString& docNumber);
