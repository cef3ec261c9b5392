#include "officeaddin/outlook/windowsinks.h"

#include <algorithm>

namespace officeaddin {

void WindowSinkLists::closed(WindowSink* sink) {
    if (pending_.size() >= kPendingLimit) pending_.clear();  // ReleasePendingSinks
    auto it = std::find_if(active_.begin(), active_.end(), [sink](const auto& s) { return s.get() == sink; });
    if (it == active_.end()) return;
    (*it)->disconnectAll();
    pending_.push_back(std::move(*it));
    active_.erase(it);
}

void WindowSinkLists::releaseAll() {
    pending_.clear();
    for (auto& s : active_) s->disconnectAll();
    active_.clear();
}

}  // namespace officeaddin
