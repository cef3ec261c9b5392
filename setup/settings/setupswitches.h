#pragma once
// The option switches of the set-up window, one row each: the key it stands for (a row of
// setupKeys(), which names its one home, default and test), where it is shown from and what a
// click does besides writing. Immediate switches write "Vero"/"Falso" at the click; Apply
// switches only mark the window changed; a live-only switch sets its live value and writes nothing.
#include <QList>
#include <functional>

enum class SwitchKind { Immediate, Apply, LiveOnly };

struct SetupSwitch {
    const char* control;
    const char* caption;
    const char* frame;  // object name of the frame it sits in
    const char* key;    // setupKeys() name; nullptr for a live-only switch
    SwitchKind kind = SwitchKind::Immediate;
    std::function<bool()> shown;             // the live value it shows; empty: the key by its test
    std::function<void(bool on)> setLive;    // a click also sets this live value
};

const QList<SetupSwitch>& setupSwitches();
const SetupSwitch& setupSwitch(const char* control);  // AppError 5 for an unknown name

// Ticked or cleared when the window loads.
bool switchShown(const SetupSwitch& s);
// The click: an immediate switch writes its key; the live value follows where the row says.
void switchClicked(const SetupSwitch& s, bool ticked);

// The two Apply beeps as CaricaBeep shows them: ticked on the VERO test, a missing key cleared.
bool beepShown(const char* key);
