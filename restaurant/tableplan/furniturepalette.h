#pragma once
// The furniture palette "Oggetti": eight picture keys; each press adds one piece of that picture
// to the room shown on the plan. Shown modally over the plan until the user closes it.
#include "core/forms/form.h"

#include <QPushButton>
#include <vector>

class frmElementiArredo : public Form {
    Q_OBJECT
public:
    frmElementiArredo();
    std::vector<QPushButton*> Toolbar1;  // buttons 1 to 8 at 0 to 7
    QPushButton* cmdChiudi;

    // A press of the key showing picture n (1 to 8).
    void Toolbar1_ButtonClick(int n);

protected:
    void Form_Load() override;
};
