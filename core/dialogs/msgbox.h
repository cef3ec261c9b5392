#pragma once
// The themed message box. NewMsgBox shows a message with up to three buttons, chosen by the
// style (the Windows message-box button sets) or by the caller's own texts, and returns the
// standard answer code of the pressed button as text ("1" OK ... "7" No). The pressed button's
// position (1, 4, 7) comes back in memory and is also written to Stampe\RispostaMsgBox.Txt.
// Enter answers the default button the style names (256 the second, 512 the third, 768 the
// fourth of its set, as the plain box counts them); with none named, the first button.
#include "core/forms/form.h"

#include <QString>

// Follows the finger's lift-offs so that a box knows whether a tap on it began before it showed;
// installed once at start (installInterfaceServices).
void installMsgBoxTapGuard();

class QLabel;
class QMouseEvent;
class QLineEdit;
class QPushButton;

class FrmNewMsgBox : public Form {
    Q_OBJECT
public:
    FrmNewMsgBox();

    QLabel* LblTitolo;
    QPushButton* CmdOk;
    QPushButton* CmdRiprova;
    QPushButton* cmdAnnulla;
    QLineEdit* TxtLeggiTasto;

    void CmdOk_Click();
    void CmdRiprova_Click();
    void cmdAnnulla_Click();

    // The position of the button pressed for the current box: 1, 4 or 7 (7 until one is pressed).
    int pressedPosition() const { return position_; }
    // The button Enter presses, and the one that takes the focus when the buttons are plain:
    // position 1, 4 or 7.
    int defaultPosition() const { return defaultPosition_; }
    void setDefaultPosition(int position) { defaultPosition_ = position; }
    void resetAnswer();  // position 7, answer file "7"
    // The box is about to be shown after a finger lifted at that time (the window system's
    // milliseconds; 0 none): a press within a double tap of it, or a lift-off whose press the box
    // did not have, is not a tap on the box.
    void armTapGuard(ulong liftedAt);
    bool refusesTap(const QMouseEvent& e);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(int position, const QString& procedure);
    ulong liftedAt_ = 0;
    bool pressed_ = false;
    int position_ = 7;
    int defaultPosition_ = 1;
};

QString NewMsgBox(const QString& messaggio, int stile, const QString& titolo = QString(),
                  const QString& testo1 = QString(), const QString& testo2 = QString(),
                  const QString& testo3 = QString());

// The style's button set: 0..6 as the Windows message box (icons and defaults taken off).
int msgBoxStyleRemainder(int stile);
// The answer of the button at position 1, 4 or 7 under a style remainder.
QString msgBoxAnswer(int remainder, int position);
// Standard button texts (untranslated Italian, "Si"/"No" for the yes and no words); empty: hidden.
struct MsgBoxButtons {
    QString b1, b2, b3;
};
MsgBoxButtons msgBoxStandardButtons(int remainder);
// The position (1, 4 or 7) of the default button the style names among the buttons shown (shown[k]
// for position 3k+1): the button giving the answer of the set's second (256), third (512) or
// fourth (768) button; 1 when the style names none, or one the box does not show.
int msgBoxDefaultPosition(int stile, const bool shown[3]);
// Top of the message label by the message's length.
int msgBoxLabelTop(int length);
QString msgBoxAnswerFile();
