#pragma once
// Wires the window framework into the shared services at program start: the plain message box
// goes through the modal host, the themed notices through NewMsgBox; the fields of the windows a
// person fills by hand open the on-screen keyboard when touched.
void installInterfaceServices();
