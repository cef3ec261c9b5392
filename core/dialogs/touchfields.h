#pragma once
// The on-screen keyboard for the fields of a window on a touch station: a text or number field that
// a finger touches opens the keyboard aimed at it, while the keyboard is switched on
// (TastieraVirtualeAttiva). The mode follows the field: the one set for it, else numbers for a
// field that takes whole numbers (mode 1) or decimals (mode 8), letters and numbers otherwise
// (mode 3); a password field is masked. A field for which the window opened the keyboard itself,
// a read-only or disabled one, and a field without a name get none from here. The windows that
// offer it are the cards and entry windows a person fills by hand (customer and supplier cards,
// variant entry, the goods receipt, the hotel windows, staff and agents, the return, the cash book,
// the document window, the supplier-document archive, the discount editor), listed in one place.
//
// A check box or option button also takes a touch anywhere on its rectangle, not only on its
// mark and text; a list box opened by a touch stays open when that finger lifts, however long it
// rested.
//
//   installTouchFields();             // at program start, once the application exists
//   setFieldKeyboardMode(TxtQta, 8);  // a quantity with decimals
class QWidget;

void installTouchFields();
// True when the window's fields open the keyboard when touched.
bool offersKeyboardOnTouch(const QWidget* window);
// Sets the mode a touch on the field opens; the field then offers the keyboard in any window.
void setFieldKeyboardMode(QWidget* field, int mode);
// The control a person fills through a text box, by which the keyboard names it: the box itself,
// or the editable combo box whose text box it is (the text box has no name of its own).
class QLineEdit;
const QWidget* namedField(const QLineEdit* edit);
// The keyboard mode a touch on the field opens; 0 when it opens none.
int fieldKeyboardMode(const QWidget* field);
// True while the window below the on-screen keyboard is being activated by the keyboard's return:
// what was typed there is to stay, so an activation that empties its boxes leaves them alone then.
bool returningFromKeyboard();
