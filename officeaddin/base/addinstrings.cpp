/*
 * Gives the add-in's texts by number, from the satellite library first and from the built-in
 * English table otherwise. Callers fetch a text at the moment they need it and nothing is cached
 * here.
 */
#include "officeaddin/base/addinstrings.h"

#include "officeaddin/hosts/addinresources.h"

namespace officeaddin {

// The result may be a null QString, which shows as an empty caption or message; no error is raised
// for an unknown number.
QString addinString(int id) {
    // a satellite library, when one was loaded, gives every text
    if (const QString text = satelliteString(id); !text.isNull()) return text;
    // Reached only when the satellite gave a null string. A text that is empty but not null counts
    // as an answer, so the fallback works number by number: a satellite that answers null for one
    // string still supplies the others.
    switch (id) {
    case kProjectName: return QStringLiteral("MarloxOfficeAddIn");
    // The limit is plain text here, not tied to the row budget that decides when Excel shows the
    // message, so the two have to be changed together.
    case kMsgTooManyRows: return QStringLiteral("Range of selection cannot exceed 1,000 rows.");
    case kMsgSelectRange: return QStringLiteral("Please select a range of cells to print.");
    case kQuickPrint: return QStringLiteral("Quick Print");
    // Excel uses this tooltip twice, for its toolbar button and for the Quick Print popup.
    case kQuickPrintTip: return QStringLiteral("Tessaro and Print Marlox Labels");
    case kMore: return QStringLiteral("More...");
    case kMoreTip: return QStringLiteral("More label templates...");
    case kHideQuickPrint: return QStringLiteral("Hide \"Quick Print\" menu");
    case kHideQuickPrintTip: return QStringLiteral("Print labels without previewing data");
    case kPrintLabels: return QStringLiteral("Print Marlox Labels");
    case kMsgNoContactAddress: return QStringLiteral("No available address for the current contact.");
    case kMsgNoSelectedAddresses: return QStringLiteral("No available addresses for the selected contacts.");
    case kPrintContactTip: return QStringLiteral("Print Marlox Label for the current contact");
    case kPrintSelectedContactsTip: return QStringLiteral("Print Marlox Label for the selected contacts");
    case kLayoutContactMailing: return QStringLiteral("Contact Mailing Address");
    case kLayoutBusiness: return QStringLiteral("Business Address");
    case kLayoutBusinessWithTitle: return QStringLiteral("Business w/ Title Address");
    case kLayoutAssistant: return QStringLiteral("Assistant Address");
    case kLayoutCompany: return QStringLiteral("Company Address");
    case kLayoutHome: return QStringLiteral("Home Address");
    case kLayoutHomeWithSpouse: return QStringLiteral("Home Address w/ Spouse");
    case kLayoutBadgeWithCompany: return QStringLiteral("Name Badge w/Company");
    case kLayoutBadgeWithTitle: return QStringLiteral("Name Badge w/Title");
    case kLayoutBadgeWithTitleAndCompany: return QStringLiteral("Name Badge w/Title & Company");
    case kLayoutCardBusiness: return QStringLiteral("Tavello - Business");
    case kLayoutCardHome: return QStringLiteral("Tavello - Home");
    case kMsgCannotReadContact: return QStringLiteral("Cannot fully access information for the selected contact(s).");
    case kCaptionEmail: return QStringLiteral("E-mail");
    case kCaptionTel: return QStringLiteral("Tel");
    case kCaptionFax: return QStringLiteral("Fax");
    case kCaptionMobile: return QStringLiteral("Mobile");
    case kCaptionHomePage: return QStringLiteral("Home Page");
    case kMsgNoPrinter: return QStringLiteral("Error: You must have a Marlox Nivaro printer installed to use this Add-In.");
    // The numbering has gaps, such as 2009 and 2019, which end here. So does a new enumerator that
    // gets no case above, unless a satellite supplies its text.
    default: return {};
    }
}

}  // namespace officeaddin
