#pragma once
// Windows opened by name through the registry (formregistry.h): the one instance of each, loaded
// on first use, for callers that must have the window.
#include <QString>

class Form;

// The window named name, which must be known: AppError 424 "Object required: " and the name when
// no window is registered under it.
Form& requiredForm(const QString& name);
// That window shown (vbModal or vbModeless).
void showFormByName(const QString& name, int modal);
