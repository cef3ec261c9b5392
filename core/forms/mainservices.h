#pragma once
// Services of the main window that every window uses. They exist before the main window is
// built: the wait that keeps window events running, the button skins and press effect and
// the loading-panel timer.
#include "core/base/listmodel.h"
#include "core/base/translation.h"

#include <QPixmap>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <map>

class QTabBar;
class QTabWidget;

class Form;
class QAbstractButton;
class QLabel;
class QTimer;

// One place of the main menu (twips); Indice is the button number last drawn there.
struct PosizioneTasto {
    qint16 Indice = 0;
    int Top = 0, Left = 0, Width = 0, Height = 0;
};
constexpr int kMenuPositions = 56;  // entries 0 to 55

// Waits ms milliseconds while the screen paints and timers run; 0 returns at once. Touches and keys
// made meanwhile stay queued until the wait is over (a second touch of the key whose routine waits
// does not start that routine again in the middle of it), and a window a timer closes during the
// wait is deleted only after the routine that waited has returned (see PauseHold).
void Pausa(int msPausa);
// The same wait, the touches and keys made meanwhile taken as they come: the window that waits
// stays live (a key touched during it acts at once, in the middle of the routine that waits).
void PausaTraITocchi(int msPausa);

// Draws button oNomeTasto of window NomeForm as skin number IdPulsante (elements IdPulsante-1
// of its skin arrays) or as a plain coloured button, by the station's button look.
// iDimPulsante: 0 main-menu button at PosizioniTasti(IdPulsante) on the main window's own
// arrays (NomeForm unused), 1 shown, 2 disabled, 3 hidden, 10 shown as it is, 11/12 fonts 24/8.
// The caller's variables are never changed.
// A skin key's caption drawn smaller where the key's room does not hold it (a translated caption
// longer than the one it was drawn with). An extended main menu's caption also takes its line in
// the key again from the caption it now shows (a long one starts higher).
void fitCaption(QLabel* label);

// The captions of a tab row that does not hold them side by side broken onto two lines, the
// widest first, each at the space that makes its longer line shortest, until the row holds them
// (a translated caption longer than the row was made for). Captions the row holds stay on one line.
void fitTabCaptions(QTabWidget* tabs);

// A tab row too long for its box, scrolled by its arrows, shows its tabs whole: a tab the scroll
// leaves partly under an arrow or past the edge is left out of the drawing (it read "icevute" or
// "er Orders"); touching its place still brings it into view.
void showTabsWhole(QTabWidget* tabs);
// The part of a tab row between its scroll arrows (the whole row without them).
QRect tabRowInView(const QTabBar* bar);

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

// The main window's services as one object that exists before any window, under the system's
// member names: mainWindow().Pausa(500), mainWindow().PosizioniTasti[k].
class MainServices {
public:
    void Pausa(int msPausa) { ::Pausa(msPausa); }
    void DisegnaTasto(QAbstractButton* oNomeTasto, int IdPulsante, const QString& sColoreSfondo, int iDimPulsante,
                      Form* NomeForm, int iGrandezzaFont) {
        ::DisegnaTasto(oNomeTasto, IdPulsante, sColoreSfondo, iDimPulsante, NomeForm, iGrandezzaFont);
    }
    void EffettoTasto(int IndiceTasto, Form* NomeForm, int iDimPulsante) {
        ::EffettoTasto(IndiceTasto, NomeForm, iDimPulsante);
    }
    ListModel& ListaTraduzioni() { return ::ListaTraduzioni(); }
    QTimer& TimerCaricamento() { return ::TimerCaricamento(); }

    // Runs a main-menu command by its button's name ("CmdLavoraCassa"); installed by the main window.
    std::function<void(const QString& button)> runMenuCommand;

    // The menu layout: the rectangle of each menu position, set by the menu drawing.
    std::array<PosizioneTasto, kMenuPositions> PosizioniTasti{};

    // The table whose unlock file the polling tick took last: its button on the plan is enabled
    // again at every tick. The plan's room steps forget it, so that a table of the same index in
    // the next room is not enabled in its place.
    qint16 UltimoTavoloSbloccato = 0;

    // Sets the polling timer's tick count back to 0, so that the work it serves every few ticks
    // comes one full cycle later; installed by the timer's owner.
    std::function<void()> resetPollingTicks = [] {};

    // Work that runs at each tick of the polling timer, in the order it was added.
    int addPollingWork(std::function<void()> work);
    void removePollingWork(int id);
    void runPollingWork();

private:
    std::map<int, std::function<void()>> polling_;
    int nextPolling_ = 1;
};

MainServices& mainWindow();
void resetMainServices();  // the menu layout (tests); polling work stays until removed
