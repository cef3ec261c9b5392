#pragma once
// The period of a search window: the two date pickers MaskDalRicerca and MaskAlRicerca with their
// captions "Dal" and "Al", and the hidden boxes MaskDal and MaskAl that keep the period as
// dd/mm/yyyy text, laid out at the window's top-left corner.
class QDateEdit;
class QLineEdit;
class QWidget;

struct PeriodPickers {
    QDateEdit *from, *to;
    QLineEdit *fromText, *toText;
};
PeriodPickers addPeriodPickers(QWidget* window);
