#pragma once
// What other areas read of the hotel charges, without the charges' own types (defined with the
// charges, charges.cpp).
#include <QDate>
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

// The period of a night's posting as its charge keeps it ("Dal 01/01/2027 Al 03/01/2027"): the
// words in one form whatever the station's language (a stored text, never display words), the
// days in the site's short date form. shownPeriodText gives a stored text back in the station's
// words: a period at its end, after the guest's name or alone, speaks the station's language;
// any other text is shown as stored.
QString storedPeriodText(const QDate& first, const QDate& last);
QString shownPeriodText(const QString& stored);

// Whether the document of this kind and number settled charges of a stay at the room bill (their
// postings carry the document and their booking). Such a document has paid them there, once: the
// document editor, saving it again, posts nothing of its own for it.
bool settledAtRoomBill(platform::UnitOfWork& uow, const QString& hotelAlias, const QString& kind, const QString& docNumber);
