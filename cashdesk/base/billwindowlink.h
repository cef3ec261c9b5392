#pragma once
// The restaurant's bill window seen through the till routines' BillWindowAccess role.
#include "cashdesk/base/tillneighbours.h"

// The bill window of the layout when it is loaded; nullptr otherwise.
BillWindowAccess* linkedBillWindow(bool layout1024);

// The receipt (kind 1) or invoice (kind 2) window when it is loaded; nullptr otherwise.
DocumentWindowAccess* linkedDocumentWindow(int kind);
