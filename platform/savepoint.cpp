/*
 * Runs a step between SAVEPOINT and RELEASE; on an error, ROLLBACK TO undoes it but keeps the
 * savepoint, hence the second RELEASE.
 */
#include "platform/savepoint.h"

namespace platform {

void withSavepoint(UnitOfWork& uow, const std::function<void()>& f) {
    uow.exec(QStringLiteral("SAVEPOINT passo"));
    try {
        f();
    } catch (...) {
        uow.exec(QStringLiteral("ROLLBACK TO passo"));
        uow.exec(QStringLiteral("RELEASE passo"));
        throw;
    }
    uow.exec(QStringLiteral("RELEASE passo"));
}

}  // namespace platform
