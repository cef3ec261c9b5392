/*
 * Builds the period controls with fixed positions and returns the four the caller works with.
 * Nothing here connects the pickers to the text boxes, so keeping the text in step with the dates
 * is left to the caller.
 */
#include "core/forms/periodpickers.h"

#include "core/forms/form.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

PeriodPickers addPeriodPickers(QWidget* window) {
    PeriodPickers p;
    placedControl<QLabel>(window, "Label1", QStringLiteral("Dal"), 120, 180, 480, 420);
    p.from = placedControl<QDateEdit>(window, "MaskDalRicerca", QString(), 600, 120, 2000, 540);
    placedControl<QLabel>(window, "Label2", QStringLiteral("Al"), 2720, 180, 420, 420);
    p.to = placedControl<QDateEdit>(window, "MaskAlRicerca", QString(), 3140, 120, 2000, 540);
    for (QDateEdit* d : {p.from, p.to}) d->setCalendarPopup(true);
    p.fromText = placedControl<QLineEdit>(window, "MaskDal", QString(), 0, 0, 100, 100);
    p.toText = placedControl<QLineEdit>(window, "MaskAl", QString(), 0, 0, 100, 100);
    // Hidden explicitly, because children not hidden this way appear when their window is first
    // shown.
    p.fromText->hide();
    p.toText->hide();
    return p;
}
