#pragma once
// For the code that writes an element of the in-memory customer table in place (its name or code
// changed): the look-ups by code and by name index the table again at their next call.
void customerTableEdited();
