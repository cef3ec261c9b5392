#pragma once
// `ordalis --set-guest-password`: the installer sets the station's guest password, which logs in
// operator 999 and opens the service toolbox.
#include <QString>
#include <cstdio>

// Reads one line from in (after a prompt on standard error and without echo when in is a
// terminal) and stores it as the guest password of the station whose folder is home, in the root
// StFisc.ini its station type points to; opens no window (a room station that does not know its
// master's folder is refused). Returns the exit code: 0 when set (said on standard
// output), 1 when the folder is no station, the line is empty or the password could not be
// stored (the reason on standard error; nothing is changed).
int setGuestPasswordFromInput(const QString& home, std::FILE* in);
