#pragma once
// What the fiscal devices answer the main window. What the small serial registers answer on the main window's line (Cassa): the ME204's and the
// Piccolino's status codes told to the operator, clearing the register where the code asks for it;
// and MostraMessaggio, a two-line message posted to the station itself as a message file.
#include <QString>

// The receive event of the line: reads what arrived and hands it to the model's reader; any other
// model drops it. Installed at load as the line's receiver.
void Cassa_OnComm();
// An ME204 reply: the status code is the character before the last.
void ElabRispostaCassa(const QString& reply);
// A Piccolino reply: the status code is the second character.
void RispostaCassaBigFree(const QString& reply);

// Writes the next InterScambio\MessaggioN.Txt of the station's own folder (N counts the messages
// of this run, shared with the message windows, and stops at 32767).
void MostraMessaggio(const QString& first, const QString& second);

// The Epson control's error event: handed back to the control's error member (1610809462) with
// its level and code; nothing is shown. A failing call is logged. Installed at load.
void EpsonFPControl1_FPError(qint16& level, qint32& code);
// True when the Epson printer accepted the last call (device status 0).
bool Check_FP2();
