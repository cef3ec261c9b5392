#pragma once
// The add-in's string table: captions, tooltips and messages by number.
#include <QString>

namespace officeaddin {

enum AddinString {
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
    kMsgNoPrinter = 2031,
};

// The text of a string; empty for a number the table does not hold.
QString addinString(int id);

}  // namespace officeaddin
