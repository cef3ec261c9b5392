#include "restaurant/bill/documentsession.h"

#include "core/base/stationstate.h"

namespace {
DocumentSession& instance() {
    static DocumentSession s;
    return s;
}
const bool registered = registerStateReset(&resetDocumentSession);
}  // namespace

DocumentSession& documentSession() { return instance(); }
void resetDocumentSession() { instance() = DocumentSession{}; }
