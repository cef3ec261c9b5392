// A room receipt of the hotel is booked among the till's receipts: it takes its number from the
// till's fiscal numbering, like every receipt of the till, so that no number is given twice.
#include "cashdesk/sale/saleclosing.h"
#include "hotel/bill/roombilldocuments.h"

namespace {

const bool installed = [] {
    roombill::setFiscalReceiptNumbers([] { return receiptNumbering().take(); });
    return true;
}();

}  // namespace
