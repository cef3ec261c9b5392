#pragma once
// The number of the AppError a call throws, 0 when it throws none.
#include "platform/apperror.h"

#include <functional>

inline int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.number;
    }
    return 0;
}
