#pragma once
// Captions of the long-lived windows (splash, main window, cash desk, table plans, booking
// shell) and the caption timer's icon animation.
#include <QIcon>
#include <QList>
#include <QString>

class QWidget;

// The program's revision, the third part of its version ("Vers. 3.<revision>").
int programRevision();

// Number of the current icon of the animation, 1 to 45 (the caption timer advances it).
extern qint16 IndiceIcona;

// The main window's image list: the icons of the animation, numbered from 1. Empty until the
// main window fills it; the animation then leaves the icons alone.
QList<QIcon>& ImageList1();

// Mode 0: the caption timer's tick (icons, the cash desk's clock); any other mode sets captions.
// The window is recognised by its name (see the table in captions.cpp); others are left alone.
void FormCaptionSet(QWidget* form, qint16 mode);

// Called by windows on activation; keeps the designed size and position.
void CheckDimensioniForm(QWidget* form);
