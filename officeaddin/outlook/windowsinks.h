#pragma once
// The sinks of Outlook's open windows (inspectors or explorers): active while their window is
// open, pending once it closed. A sink is never discarded during its own Close event; the pending
// ones go in bulk when a later close finds ten or more of them, or at disconnection.
#include <memory>
#include <vector>

namespace officeaddin {

class WindowSink {
public:
    virtual ~WindowSink() = default;
    // Disconnects the window's and the button's connections, leaving each cookie empty.
    virtual void disconnectAll() = 0;
};

class WindowSinkLists {
public:
    static constexpr std::size_t kPendingLimit = 10;

    void add(std::unique_ptr<WindowSink> sink) { active_.push_back(std::move(sink)); }
    // The window of `sink` closed.
    void closed(WindowSink* sink);
    // At disconnection: pending sinks discarded, active ones disconnected and discarded.
    void releaseAll();

    std::size_t activeCount() const { return active_.size(); }
    std::size_t pendingCount() const { return pending_.size(); }

private:
    std::vector<std::unique_ptr<WindowSink>> active_, pending_;
};

}  // namespace officeaddin
