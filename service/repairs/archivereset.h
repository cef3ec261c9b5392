#pragma once
// The archives emptied for a first start.

// "Db Azzeramento": asks "Sicuro di voler azzerare gli archivi?" (yes/no); on yes empties the
// cash-desk and restaurant groups and, with the booking part on, the booking group (each group in
// one unit, a copy of each file kept first), recreates the base products and the warehouse
// look-ups, reloads the in-memory tables as a start does (CaricaInRam) and tells the outcome. False when not run or a group
// failed (the failure told by the group).
bool azzeraArchiviPrimoAvvio();
