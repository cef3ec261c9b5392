#pragma once
// Positions of movable frames, kept in the program folder's Liste.ini [FramePosition] under
// prefix + frame name as "top|left" in twips ("1200|345").
//
//   ScriviFrame("FrmOfferte", FrProdotto);   // on unload
//   LeggiFrame("FrmOfferte", FrProdotto);    // on load
//
// Neither traps errors: they reach the caller.
#include <QString>

class QWidget;

void ScriviFrame(const QString& prefisso, QWidget* frame);

// Moves the frame to the stored position; nothing when none is stored. A stored value without
// "|" or with a part that is not a whole number throws AppError (5 or 13); when only the left part
// is bad the top has been set already.
void LeggiFrame(const QString& prefisso, QWidget* frame);
