/*
 * Shows a modal message box with up to three buttons and returns the answer as a number in text
 * form. NewMsgBox turns the style into a button set and a default, fills the box and shows it; a
 * button stores its position (1 left, 4 middle, 7 right) in the box and in an answer file, and
 * msgBoxAnswer translates position and set into the result. An application-wide event filter
 * remembers the last lift-off outside a box, so that the box can refuse a tap meant for what lay
 * beneath it.
 */
#include "core/dialogs/msgbox.h"

#include "core/base/errorlog.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/settings/interfacesettings.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <memory>

namespace {

const char* const kObject = "ModuloFunzioni";
const char* const kProcedure = "NewMsgBox";
// One colour for each button position, from left to right.
const char* const kColours[] = {"Marrone", "Blu", "Grigio"};

QPushButton* makeButton(QWidget* parent, const char* name, int left, int width) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    QFont f("Verdana");
    f.setPointSizeF(8.25);
    f.setBold(true);
    b->setFont(f);
    b->setAutoDefault(true);
    setTwipsGeometry(b, left, 1440, width, 615);
    return b;
}

// The word from the settings wins; the translation of "Si" is used just when that setting is
// empty.
QString yesWord() {
    const QString w = interfaceSettings().ParolaSi;
    return w.isEmpty() ? Traduci("Si") : w;
}
QString noWord() {
    const QString w = interfaceSettings().ParolaNo;
    return w.isEmpty() ? Traduci("No") : w;
}

// An empty caption must stay empty, because NewMsgBox takes a blank caption to mean that the
// button is not in use.
QString shown(const QString& standard) {
    if (standard.isEmpty()) return QString();
    if (standard == "Si") return yesWord();
    if (standard == "No") return noWord();
    return Traduci(standard);
}

// The time of the last lift-off of the finger outside a message box.
class BoxTapGuard : public QObject {
public:
    // Sees the mouse events of the whole application. Those inside a visible box are left to
    // refusesTap, where true drops the event; elsewhere the time of a left release is noted and
    // the event goes on its way.
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::MouseButtonRelease) return false;
        auto* mouse = static_cast<QMouseEvent*>(e);
        if (mouse->button() != Qt::LeftButton) return false;
        auto* w = qobject_cast<QWidget*>(o);
        // The lookup goes through window(), so a tap on a button or label counts as a tap on its
        // box.
        auto* box = w ? qobject_cast<FrmNewMsgBox*>(w->window()) : nullptr;
        if (box && box->isVisible()) return box->refusesTap(*mouse);
        if (t == QEvent::MouseButtonRelease) liftedAt = mouse->timestamp();
        return false;
    }
    ulong liftedAt = 0;
};

BoxTapGuard* tapGuard = nullptr;

}  // namespace

// May be called again without harm, since a second filter is not installed; before the application
// object exists it does nothing, so it has to be called after that.
void installMsgBoxTapGuard() {
    if (tapGuard || !qApp) return;
    tapGuard = new BoxTapGuard;
    qApp->installEventFilter(tapGuard);
}

// Reduces the style to its low four bits, the button set: 292 is 18 * 16 + 4 and gives 4. The
// value is cut to 16 signed bits first, so 40000 turns negative and gives 0.
int msgBoxStyleRemainder(int stile) {
    int s = static_cast<qint16>(stile);
    if (s < 0) s = 0;
    while (s >= 16) s -= 16;
    return s;
}

// Position 7 is also what a box closed without a button reports, so closing set 4 answers "7", the
// same as its No button. Pairs not listed, among them everything in set 0, answer "1".
QString msgBoxAnswer(int remainder, int position) {
    switch (remainder) {
    case 1:
        if (position == 1) return "1";
        if (position == 7) return "2";
        break;
    case 2:
        if (position == 1) return "5";
        if (position == 7) return "3";
        if (position == 4) return "4";
        break;
    case 3:
        if (position == 1) return "6";
        if (position == 7) return "2";
        if (position == 4) return "7";
        break;
    case 4:
        if (position == 1) return "6";
        if (position == 7) return "7";
        break;
    case 5:
        if (position == 1) return "4";
        if (position == 7) return "2";
        break;
    default: break;
    }
    return "1";
}

// The captions are given in screen order and are also the keys that shown() compares and
// translates. Screen order can differ from style order: set 2 has Ignora on the left, though the
// style counts it third.
MsgBoxButtons msgBoxStandardButtons(int remainder) {
    switch (remainder) {
    case 0: return {"", "Conferma", ""};
    case 1: return {"Conferma", "", "Annulla"};
    case 2: return {"Ignora", "Riprova", "Termina"};
    case 3: return {"Si", "No", "Annulla"};
    case 4: return {"Si", "", "No"};
    case 5: return {"Riprova", "", "Annulla"};
    case 6: return {"", "Conferma", ""};
    default: return {"", "Conferma", ""};  // unused sets: a single confirmation, answering "1"
    }
}

// Converts the default button named by the style into a screen position by way of its answer, as
// the two orders differ. Style 292 (0x124) has set 4 and names the second button: its answer is 7,
// which msgBoxAnswer gives for position 7, so the right button is the default.
int msgBoxDefaultPosition(int stile, const bool shown[3]) {
    const int named = (quint16(stile) & 0x300) >> 8;  // 0 none, 1 the second button ... 3 the fourth
    // The answers of each set's buttons in the order the style counts them.
    static const QList<QList<int>> sets = {{1}, {1, 2}, {3, 4, 5}, {6, 7, 2}, {6, 7}, {4, 2}, {1}};
    const int remainder = msgBoxStyleRemainder(stile);
    // No named button, an unused set or a number beyond the set's buttons falls back to position
    // 1.
    if (named == 0 || remainder >= sets.size() || named >= sets[remainder].size()) return 1;
    const QString answer = QString::number(sets[remainder][named]);
    for (int k = 0; k < 3; ++k)
        if (shown[k] && msgBoxAnswer(remainder, 3 * k + 1) == answer) return 3 * k + 1;
    return 1;
}

// Top of the message in twips: longer text starts higher to make room for its lines, so 55
// characters start at 600 and 56 at 300.
int msgBoxLabelTop(int length) {
    if (length <= 55) return 600;
    if (length <= 110) return 300;
    if (length <= 165) return 210;
    return 120;
}

QString msgBoxAnswerFile() { return station().programFolder + "\\Stampe\\RispostaMsgBox.Txt"; }

FrmNewMsgBox::FrmNewMsgBox() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 8565, 2175);
    LblTitolo = new QLabel(this);
    LblTitolo->setObjectName("LblTitolo");
    LblTitolo->setFont(QFont("Verdana", 12));
    LblTitolo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LblTitolo->setWordWrap(true);
    setTwipsGeometry(LblTitolo, 0, 600, 8535, 1215);
    CmdOk = makeButton(this, "CmdOk", 960, 1455);
    CmdRiprova = makeButton(this, "CmdRiprova", 3600, 1335);
    cmdAnnulla = makeButton(this, "cmdAnnulla", 6240, 1455);
    // This field exists to hold the focus and catch keys; eventFilter turns Enter and Backspace
    // into button presses.
    TxtLeggiTasto = new QLineEdit(this);
    TxtLeggiTasto->setObjectName("TxtLeggiTasto");
    TxtLeggiTasto->setFrame(false);
    setTwipsGeometry(TxtLeggiTasto, 0, 2190, 15, 135);  // below the client area: never seen
    TxtLeggiTasto->installEventFilter(this);
    connect(CmdOk, &QPushButton::clicked, this, &FrmNewMsgBox::CmdOk_Click);
    connect(CmdRiprova, &QPushButton::clicked, this, &FrmNewMsgBox::CmdRiprova_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &FrmNewMsgBox::cmdAnnulla_Click);
    createSkinArrays();
    centerWindow(this);
}

void FrmNewMsgBox::Form_Load() {
    guard("Form_Load", [&] { createSkinElements(*this, 1, kSkinBackground); });
    guard("Form_Load", [&] {
        setForeColor(LblTitolo, interfaceSettings().ListForeColor1);
        setBackColor(TxtLeggiTasto, interfaceSettings().Sfondo2);
        setForeColor(TxtLeggiTasto, interfaceSettings().Sfondo2);
    });
    CaricaSfondoForm(*this);
}

void FrmNewMsgBox::Form_Activate() {
    // Everything but "FALSO", in whatever case, counts as skins on, an empty setting included.
    const bool skins = interfaceSettings().Grafica.toUpper() != "FALSO";
    if (!skins) {
        // The default button the style names, else the first one shown.
        QPushButton* const named = defaultPosition_ == 4 ? CmdRiprova : defaultPosition_ == 7 ? cmdAnnulla : nullptr;
        // named is null for position 1, where CmdOk leads the list anyway. The visible and enabled
        // test lets the focus pass over unused buttons; if none qualifies, the key catcher takes
        // it.
        for (QPushButton* b : {named, CmdOk, CmdRiprova, cmdAnnulla})
            if (b && b->isVisibleTo(this) && b->isEnabled()) {
                b->setFocus();
                return;
            }
    }
    TxtLeggiTasto->setFocus();
}

bool FrmNewMsgBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtLeggiTasto && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter gives the default answer even if the left button is not shown: in set 0 just the
        // middle one is, but positions 1 and 4 both answer "1" there.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (defaultPosition_ == 4) CmdRiprova_Click();
            else if (defaultPosition_ == 7) cmdAnnulla_Click();
            else CmdOk_Click();
        }
        else if (key == Qt::Key_Backspace) cmdAnnulla_Click();
        else TxtLeggiTasto->setFocus();
        return true;  // the catcher never takes text
    }
    return Form::eventFilter(watched, event);
}

// The position is stored in memory before the file is written, because that is the value NewMsgBox
// reads while the box exists. Hide stands outside the guarded write.
void FrmNewMsgBox::press(int position, const QString& procedure) {
    position_ = position;
    guard(procedure, [&] { platform::writeLines(msgBoxAnswerFile(), {QString::number(position)}); });
    Hide();
}

void FrmNewMsgBox::CmdOk_Click() { press(1, "CmdOk_Click"); }
void FrmNewMsgBox::CmdRiprova_Click() { press(4, "CmdRiprova_Click"); }
void FrmNewMsgBox::cmdAnnulla_Click() { press(7, "cmdAnnulla_Click"); }

void FrmNewMsgBox::ClickPulsante(int index) {
    // index counts from 0, so 0, 1 and 2 are the left, middle and right buttons; other values are
    // ignored.
    switch (index + 1) {
    case 1: CmdOk_Click(); break;
    case 2: CmdRiprova_Click(); break;
    case 3: cmdAnnulla_Click(); break;
    default: break;
    }
}

// Must run before each showing: a pressed_ left true from an earlier use would let through a
// release whose press fell outside this box.
void FrmNewMsgBox::armTapGuard(ulong liftedAt) {
    liftedAt_ = liftedAt;
    pressed_ = false;
}

bool FrmNewMsgBox::refusesTap(const QMouseEvent& e) {
    // A release counts only after a press this box has accepted, so the release that belongs to a
    // refused press is dropped too.
    if (e.type() == QEvent::MouseButtonRelease) return !pressed_;
    // The second tap of a double tap on the key that raised the box falls on the box unseen.
    const ulong doubleTap = static_cast<ulong>(std::min(QApplication::doubleClickInterval(), 400));
    // With a lift-off at 10000 ms and a limit of 400, a press at 10250 is refused and one at 10400
    // accepted. Zero means no lift-off is known. The >= test comes before the subtraction because
    // the times are unsigned and would wrap.
    if (liftedAt_ != 0 && e.timestamp() >= liftedAt_ && e.timestamp() - liftedAt_ < doubleTap) return true;
    pressed_ = true;
    return false;
}

// Sets the answer to 7 beforehand, so closing the box without a button reads as the right-hand
// position, and replaces the previous answer in the file. It also puts the default back to 1, so
// setDefaultPosition has to come after it.
void FrmNewMsgBox::resetAnswer() {
    position_ = 7;
    defaultPosition_ = 1;
    platform::writeLines(msgBoxAnswerFile(), {"7"});
}

QString NewMsgBox(const QString& messaggio, int stile, const QString& titolo, const QString& testo1,
                  const QString& testo2, const QString& testo3) {
    const auto step = [](const std::function<void()>& f) { runStep(kObject, kProcedure, f); };
    int remainder = 0;
    // A guarded pointer, because the box may be destroyed while it is shown; it is then null and
    // the code below can tell.
    QPointer<FrmNewMsgBox> box;
    std::unique_ptr<FrmNewMsgBox> own;  // a box asked while the shared one is still on screen
    step([&] { remainder = msgBoxStyleRemainder(stile); });
    step([&] {
        box = &form<FrmNewMsgBox>();
        // A message raised while another is open gets a box of its own, which leaves the text and
        // answer of the first untouched and is deleted on return.
        if (box->isVisible()) {
            own = std::make_unique<FrmNewMsgBox>();
            own->Load();
            box = own.get();
        }
    });
    if (!box) return msgBoxAnswer(remainder, 7);  // no box could be made: as closed unanswered
    step([&] {
        const QString text = Traduci(messaggio);
        box->LblTitolo->setText(text);
        // The height follows the length of the translated text, the one really displayed.
        setTwipsTop(box->LblTitolo, msgBoxLabelTop(text.size()));
    });
    step([&] { box->setCaption(titolo.trimmed().isEmpty() ? QString("Vexano Software Message") : Traduci(titolo)); });
    step([&] { box->resetAnswer(); });
    QPushButton* buttons[] = {box->CmdOk, box->CmdRiprova, box->cmdAnnulla};
    // The shared box still carries the captions of its last use; without this, old buttons would
    // count as shown.
    step([&] {
        for (QPushButton* b : buttons) b->setText(QString());
    });
    // One custom caption is enough to drop the whole standard set. Custom texts are not
    // translated, and the answers still follow the style: in style 4 the left button answers "6"
    // whatever it says.
    const QString custom[] = {testo1, testo2, testo3};
    bool anyCustom = false;
    for (int i = 0; i < 3; ++i)
        if (!custom[i].isEmpty()) {
            anyCustom = true;
            step([&] {
                buttons[i]->setText(custom[i]);
                buttons[i]->show();
            });
        }
    if (!anyCustom) {
        step([&] {
            const MsgBoxButtons set = msgBoxStandardButtons(remainder);
            buttons[0]->setText(shown(set.b1));
            buttons[1]->setText(shown(set.b2));
            buttons[2]->setText(shown(set.b3));
        });
    }
    // Works from the final captions, so a default whose button ended up blank falls back to
    // position 1.
    step([&] {
        const bool shownButtons[3] = {!buttons[0]->text().trimmed().isEmpty(), !buttons[1]->text().trimmed().isEmpty(),
                                      !buttons[2]->text().trimmed().isEmpty()};
        box->setDefaultPosition(msgBoxDefaultPosition(stile, shownButtons));
    });
    for (int k = 1; k <= 3; ++k)
        step([&] {
            QPushButton* b = buttons[k - 1];
            DisegnaTasto(b, k, kColours[k - 1], b->text().trimmed().isEmpty() ? 3 : 1, box, 0);
        });
    step([&] {
        // Armed right before showing, to take in the latest lift-off. Without the application
        // filter the time is 0.
        box->armTapGuard(tapGuard ? tapGuard->liftedAt : 0);
        box->Show(vbModal);
    });
    // If the box no longer exists its position is lost with it: 7 is assumed, and the first line
    // of the answer file, when there is one, replaces it.
    int position = box ? box->pressedPosition() : 7;
    step([&] {
        const QStringList lines = platform::readLines(msgBoxAnswerFile());
        // the file is kept for other readers; the answer in memory is the one that counts
        if (!box && !lines.isEmpty()) position = lines.first().trimmed().toInt();
    });
    return msgBoxAnswer(remainder, position);
}
