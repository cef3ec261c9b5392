#pragma once
// The desktop's taskbar, which a station working full screen hides. The plan keeps the handle
// it found and shows that one again. The built-in desktop offers no taskbar to hide (find gives 0
// and nothing happens); tests use FakeTaskbar.
#include <QtGlobal>

namespace platform {

class Taskbar {
public:
    virtual ~Taskbar() = default;
    // The taskbar window's handle; 0 when there is none.
    virtual quintptr find() = 0;
    // Hides or shows the window of the handle (nothing for 0).
    virtual void setVisible(quintptr handle, bool visible) = 0;
};

Taskbar& taskbar();
void setTaskbar(Taskbar* t);  // nullptr restores the built-in one

class NoTaskbar : public Taskbar {
public:
    quintptr find() override { return 0; }
    void setVisible(quintptr, bool) override {}
};

class FakeTaskbar : public Taskbar {
public:
    quintptr find() override { return handle; }
    void setVisible(quintptr h, bool v) override {
        if (h == 0) return;
        ++calls;
        visible = v;
    }
    quintptr handle = 0x1234;
    bool visible = true;
    int calls = 0;
};

}  // namespace platform
