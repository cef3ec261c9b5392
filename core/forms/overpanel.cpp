/*
 * Raises the panel before showing it, so a hidden one appears already on top.
 */
#include "core/forms/overpanel.h"

#include <QWidget>

void showOver(QWidget* panel) {
    panel->setAutoFillBackground(true);
    panel->raise();
    panel->show();
}
