#pragma once
// The shared background picture of the windows and the skin elements of their buttons.
// Load order in a skinned window: LeggiFileSaldi (or createSkinElements), DisegnaTasto per
// button, CaricaSfondoForm last.
class Form;
class QWidget;
class SkinImage;

// Translates the window's texts and stretches the background (ImgSfondo(41)) over it.
void CaricaSfondoForm(Form& form);
// Lays the background picture inside a frame.
void CaricaSfondoFrame(QWidget* frame, SkinImage* image);
// Lays the background picture over the whole of a panel, under its controls.
void CaricaSfondoPannello(QWidget* panel, SkinImage* image);
// Creates elements 1..n and 41 of ImgPulsante, LblPulsante and ImgSfondo. Throws on the first
// element that cannot be created (the caller's load handler logs it).
void LeggiFileSaldi(int n, Form& form);
// Creates elements from..to of the three arrays, index by index.
void createSkinElements(Form& form, int from, int to);

constexpr int kSkinBackground = 41;
