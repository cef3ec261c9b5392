#pragma once
// One step of a unit of work that may fail on its own: what the step wrote is undone, the unit
// stays open for the steps after it.
//
//   for (const Row& r : rows)
//       runStep(object, procedure, [&] { withSavepoint(uow, [&] { save(uow, r); }); });
//   uow.commit();   // the rows that saved
#include "platform/unitofwork.h"

#include <functional>

namespace platform {

// Runs f inside a savepoint of the unit. When f throws, its statements are rolled back to the
// savepoint and the error is passed on; the unit itself goes on.
void withSavepoint(UnitOfWork& uow, const std::function<void()>& f);

}  // namespace platform
