#pragma once
// The system's plain input box: a prompt, one line of text, OK and Cancel; no skin, no keyboard
// key of its own (a touch on the line opens the on-screen keyboard where that is on).
//   const QString year = InputBox("Digita anno Calcolo:");  // empty after Cancel
#include "core/forms/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class InputBoxWindow : public Form {
    Q_OBJECT
public:
    InputBoxWindow();

    QLabel* Prompt;
    QLineEdit* TxtInput;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;

    void CmdOK_Click();
    void CmdCancel_Click();

protected:
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
};

// Asks for one line: the text after OK (or Enter), an empty text after Cancel or the close box.
// The prompt in the station's language; an empty title shows the program's name.
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());
