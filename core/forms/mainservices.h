#pragma once
// Services of the main window that every window uses. They exist before the main window is
// built: the wait that keeps window events running, the button skins and press effect and
// the loading-panel timer.
#include "core/base/listmodel.h"

#include <QPixmap>
#include <QString>

class Form;
class QAbstractButton;
class QTimer;

// Waits ms milliseconds while window events and timers run; 0 returns at once.
void Pausa(int msPausa);

// Draws button oNomeTasto of window NomeForm as skin number IdPulsante (elements IdPulsante-1
// of its skin arrays) or as a plain coloured button, by the station's button look.
// iDimPulsante: 1 shown, 2 disabled, 3 hidden, 10 shown as it is, 11/12 fonts 24/8.
void DisegnaTasto(QAbstractButton* oNomeTasto, int IdPulsante, const QString& sColoreSfondo, int iDimPulsante,
                  Form* NomeForm, int iGrandezzaFont);
// Press effect on element IndiceTasto of NomeForm's ImgSfondo: grows and shrinks back in six
// 30 ms steps. Nothing for 41 and above, nor on the main window.
void EffettoTasto(int IndiceTasto, Form* NomeForm, int iDimPulsante);

// The loading-panel timer: 100 ms while a loading panel is shown. Tests call its tick.
QTimer& TimerCaricamento();
void TimerCaricamento_Timer();

// Button look: the plain colour of a colour name, and the face drawn when a site has no
// Pulsante_<colour>.gif.
WinColor plainButtonColor(const QString& colour);
QPixmap drawButtonFace(const QString& colour, const QSize& px);
QPixmap drawWindowBackground(const QSize& px);
