#pragma once
// mdiPrincipale until the booking shell lands: the placeholder that says so, with the two keys of
// the shell that already have their windows, the planner and the rooms register.
#include "core/forms/form.h"

class QPushButton;

class BookingShellStandIn : public PlaceholderForm {
    Q_OBJECT
public:
    BookingShellStandIn();
    QPushButton *cmdPrenotazioni, *tbServizi, *cmdEsci;

protected:
    void Form_Activate() override;
    void hideEvent(QHideEvent* e) override;

private:
    bool told_ = false;
};
