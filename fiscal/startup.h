#pragma once
// The fiscal step of the start-up (LeggiImpostazioniRegCassa): on the station that drives the
// fiscal device the [RegCassa] settings are read and, when the port setting is a number, the
// device host form is loaded (a model being set) and INIT sent; every other station empties its
// device model, so that there every fiscal command does nothing.
#include <functional>

void LeggiImpostazioniRegCassa();

// Loads the hidden form that hosts the vendor controls; installed by the family units that use it.
void setDeviceHostLoader(std::function<void()> loader);
