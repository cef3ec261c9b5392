#pragma once
// The main window's cash drawer (ApriCassetto), called by the drawer keys of the table plan, the
// order window and the bills. After the module password and, when Zorid.ini asks for it, the
// drawer code, the drawer opens through the pre-bill printer side (the hand-over file
// Cassetto.Ok, or a "CASSETTO" row of the order-terminal queue) or through the fiscal device.
#include <QString>
#include <optional>

class FiscalDriver;

// The drawer routine of the model: "Piccolino", "M270" and "ME204" as written, the others
// ignoring case; nothing for an empty or unknown model.
FiscalDriver* drawerDriver(const QString& model);

void ApriCassetto();
