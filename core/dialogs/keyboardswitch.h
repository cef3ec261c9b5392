#pragma once
// The on-screen keyboard switch behind the keyboard icon (ImgKeyVirtual) of the touch windows:
// flips TastieraVirtualeAttiva, shows the matching icon, announces it and stores it in the
// station's SetUp.ini [TastieraVirtuale] Attiva.
#include <QString>

class Form;

void ImgKeyVirtual_Click(Form& form);
// The same switch, its errors logged under the given object label (windows with their own copy).
void switchVirtualKeyboard(Form& form, const QString& objectLabel);

// Loads the on or off icon of the keyboard into the window's ImgKeyVirtual. Throws AppError.
void showKeyboardIcon(Form& form, bool on);
