#pragma once
// The furniture of a room: rows of ElementiArredo shown as images of the plan window's
// pctElementi (index = NumElemento; element 0 is the design image every piece is copied from).
//
//   CaricaElmArredo(room, 0, plan);   // the room's pieces at their current places
//   ConfElmArredo(0, plan);           // the images' places stored (new pieces staggered)
#include <QString>

class TablePlanForm;

// Places the room's furniture on the window: modo 0 current places, 1 default places (where both
// are set). Pieces numbered above 104 end the loading.
void CaricaElmArredo(const QString& room, qint16 modo, TablePlanForm& plan);
// Stores the places of the window's furniture images for the room of its Label1: modo 0 current,
// 1 current and default. A piece stored for the first time lies 200 twips further right for every
// image stored before it in the same pass.
void ConfElmArredo(qint16 modo, TablePlanForm& plan);
// ConfElmArredo leaving the row of image keep alone (0: none).
void storeFurniture(qint16 modo, TablePlanForm& plan, int keep);
// Hides and unloads every furniture image but the design image.
void ScaricaElmArredo(TablePlanForm& plan);

// The picture file of a palette picture or a stored PerIcona, in this station's own program folder
// (Images\ElmArredo\ and the file name after the last backslash).
QString furniturePicturePath(const QString& perIcona);

// Adds a piece with the picture file to the window's room (the current room): the next number of
// the room (or, for its first piece, the number of images the window holds), its image at the
// design place, then every image's place stored. Answers the number.
int addFurniturePiece(TablePlanForm& plan, const QString& pictureFile);
