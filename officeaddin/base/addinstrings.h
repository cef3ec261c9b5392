#pragma once
// The add-in's string table: captions, tooltips and messages by number.
#include <QString>

namespace officeaddin {

enum AddinString {
    kProjectName = 100,
    kMsgTooManyRows = 2001,
    kMsgSelectRange = 2002,
    kQuickPrint = 2003,
    kQuickPrintTip = 2004,
    kMore = 2005,
    kMoreTip = 2006,
    kHideQuickPrint = 2007,
    kHideQuickPrintTip = 2008,
    kPrintLabels = 2010,
    kMsgNoContactAddress = 2011,
    kMsgNoSelectedAddresses = 2012,
    kPrintContactTip = 2013,
    kPrintSelectedContactsTip = 2014,
    // the contact layouts' names
    kLayoutContactMailing = 2015,
    kLayoutBusiness = 2018,
    kLayoutBusinessWithTitle = 2020,
    kLayoutAssistant = 2021,
    kLayoutCompany = 2022,
    kLayoutHome = 2023,
    kLayoutHomeWithSpouse = 2024,
    kLayoutBadgeWithCompany = 2025,
    kLayoutBadgeWithTitle = 2026,
    kLayoutBadgeWithTitleAndCompany = 2027,
    kLayoutCardBusiness = 2028,
    kLayoutCardHome = 2029,
    kMsgCannotReadContact = 2030,
    kMsgNoPrinter = 2031,
    // the captions of the card-file layouts
    kCaptionEmail = 2032,
    kCaptionTel = 2033,
    kCaptionFax = 2034,
    kCaptionMobile = 2035,
    kCaptionHomePage = 2036,
};

// The text of a string; empty for a number the table does not hold.
QString addinString(int id);

}  // namespace officeaddin
