#pragma once
// Receipts parked under the till's owner keys (operators 1 to 5, the till's own receipt 6) in
// ScontriniAperti. Each station keeps its own six slots; rows of an earlier build carry no
// station and belong to the first till that takes them. Every cell of a line comes back as it
// was parked, with the line's key (a room charge's keys); an empty or non-numeric quantity or
// amount comes back empty.
#include "core/base/listmodel.h"

#include <QString>

#include <vector>

namespace platform {
class UnitOfWork;
}

// Replaces the owner's parked rows with the lines of list, in one transaction. A "Giac" cell that
// is not a number becomes "0" in the list first. AppError when nothing could be stored.
void parkReceipt(int owner, ListModel& list);
// Appends the owner's parked lines to list, in the order they were parked; the rows stay stored.
void restoreReceipt(int owner, ListModel& list);
// Deletes the owner's parked rows (the owner's sale is closed).
void dropParkedReceipt(int owner);
// The same inside a running unit; prefix names the attached till history ("sc.") or is empty.
void dropParkedReceipt(platform::UnitOfWork& uow, const QString& prefix, int owner);
// The owners with parked rows at this station, each once, in order.
std::vector<int> parkedOwners();
