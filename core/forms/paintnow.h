#pragma once
// (Defined with Pausa in mainservices.cpp.) Letting the screen catch up in the middle of a routine (a loading notice, a progress bar, a key
// drawn pressed) without letting a touch in.

// Painting, timers and queued events run, while touches and keys stay queued until the routine has
// returned to the event loop, so nothing touched meanwhile closes the routine's window under it or
// starts its act a second time. A window a timer closes meanwhile is deleted only after the
// routine has returned (see PauseHold). A wait of a given length runs Pausa, which holds the same way.
void paintNow();

// Whether a paintNow or a wait (Pausa, platform::pause) is running: a touch made now is handed over
// once it is over. Not during a wait that takes the touches (PausaTraITocchi).
bool touchesHeld();
