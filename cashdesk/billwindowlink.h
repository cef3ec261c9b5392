#pragma once
// The restaurant's bill window seen through the till routines' BillWindowAccess role.
#include "cashdesk/tillneighbours.h"

// The bill window of the layout when it is loaded; nullptr otherwise.
BillWindowAccess* linkedBillWindow(bool layout1024);
