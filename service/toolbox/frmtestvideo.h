#pragma once
// The screen test FrmTestVideo ("Form1") of the toolbox's "Test video": "1024x768" moves the
// window to the screen's top-left corner and sizes it to 18810 x 11520 twips.
#include "core/forms/form.h"

class QPushButton;

class FrmTestVideo : public Form {
    Q_OBJECT
public:
    FrmTestVideo();

    QPushButton *Command1, *CmdEsci;
    void Command1_Click();
};
