#pragma once
// Scripts the modal host: the test states, in order, which dialogs it expects and what the user
// does in each. A dialog that is not expected, one of the wrong name, or one left open fails the
// test; so do expected dialogs that never came.
//
//   ModalScript script;
//   script.expect("FrmNewMsgBox").click("CmdRiprova");
//   script.expect("frmInserisciStringa").type("TxtInputString", "Sala 2").click("cmdConferma");
//   script.expectPlain(vb::OK);
//   ... run the code under test ...
//   EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Salvare?");
#include "core/forms/modalhost.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class Form;
class QWidget;

// What a dialog showed when it was handed to the script.
struct ShownDialog {
    QString name;                  // object name of the window; "MsgBox" for the plain box
    QString caption;
    QMap<QString, QString> texts;  // caption or text by control name ("name(k)" for arrays)
    QMap<QString, bool> visible;   // visibility by control name, as shown
    int buttons = 0;               // plain box: its button set
};

class ModalScript : public ModalDriver {
public:
    using Action = std::function<void(Form&)>;

    class Step {
    public:
        // Sets the text of a text box or combo box, as if pasted.
        Step& type(const QString& control, const QString& text);
        // Sends each character as a key press to the control (its key handlers run).
        Step& keys(const QString& control, const QString& chars);
        Step& key(const QString& control, int qtKey);
        // Clicks a button, a check box or a skin element ("ImgSfondo(1)").
        Step& click(const QString& control);
        Step& closeBox();  // the window's close box
        Step& then(Action a);
        // A dialog that may not come: when another comes in its place, or none, the step is passed
        // over (a fault the caller checks by what the dialog would have shown).
        Step& optional();

    private:
        friend class ModalScript;
        QString dialog;
        bool plain = false;
        bool mayNotCome = false;
        int answer = 0;
        int plainKey = 0;  // plain: the key pressed in the real window, or none
        std::vector<Action> actions;
    };

    ModalScript();
    ~ModalScript() override;
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    Step& expect(const QString& dialogName);
    void expectPlain(int answer);
    // The plain box shown in the platform's real message window, answered by a key pressed where
    // the focus is (Enter: the default button); the answer is the window's. The shown record's
    // texts hold "default", the caption of the box's default button, and "focus", the focused one's.
    void expectPlainKey(int qtKey);

    const QList<ShownDialog>& shown() const { return shown_; }
    int pending() const;

    void drive(Form& dialog) override;
    int plainMessage(const QString& text, int buttons, const QString& title) override;
    void leftOpen(Form& dialog) override;

    // The control of a dialog by "name" or "name(k)"; nullptr when absent.
    static QWidget* find(Form& f, const QString& control);

private:
    bool matches(const Step& s, const Form& dialog) const;

    std::vector<std::unique_ptr<Step>> steps_;
    size_t next_ = 0;
    QList<ShownDialog> shown_;
    ModalDriver* previous_;
};

// Runs a command answering the shared message boxes it shows in turn ("ok" and "yes" confirm, "no"
// cancels, "notice" is a passing notice that closes by itself); returns the texts they showed.
QStringList answeringBoxes(const std::function<void()>& command, const QStringList& answers);

// Installed by the test main: any dialog with no script fails the test.
class StrictModalDriver : public ModalDriver {
public:
    void drive(Form& dialog) override;
    int plainMessage(const QString& text, int buttons, const QString& title) override;
    void leftOpen(Form& dialog) override;
};

// The dialogs a script was handed, with their texts: for the message of a failed step.
inline std::string seen(const ModalScript& script) {
    QStringList out;
    for (const ShownDialog& d : script.shown()) {
        QStringList texts;
        for (auto it = d.texts.begin(); it != d.texts.end(); ++it)
            if (!it.value().trimmed().isEmpty()) texts << it.key() + "=" + it.value();
        out << d.name + " {" + texts.join("; ") + "}";
    }
    return out.join("\n").toStdString();
}
