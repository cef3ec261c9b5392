#pragma once
// The text composer of the on-screen keyboard, apart from its window: the nine modes, the rules
// that type dates, times and commas, and what Conferma writes.
#include <QDate>
#include <QString>
#include <optional>

// What a mode enables; nullopt leaves the control as it is.
struct KeyboardModeLayout {
    bool letters = true;
    bool numbers = true;
    std::optional<bool> comma;
    std::optional<bool> byWeight;  // the "Al Chilo" frame
    bool dateNotice = false;
};
KeyboardModeLayout keyboardModeLayout(int mode);

class KeyboardComposer {
public:
    explicit KeyboardComposer(int mode = 3) { setMode(mode); }

    void setMode(int mode) { mode_ = mode == 9 ? 8 : mode; }
    int mode() const { return mode_; }

    QString text;           // the text being composed
    bool caps = true;       // caps switch
    bool italian = true;    // interface language is Italian

    // A key typing s. Returns the text to echo into the target, nullopt when nothing is echoed
    // (the key was refused, or only an automatic separator was added).
    std::optional<QString> type(const QString& s);
    std::optional<QString> letter(int index);  // ssAlfa 0..28
    std::optional<QString> currency();         // SSEuro
    std::optional<QString> deleteAndEcho();    // "Canc": drops the last character, echoes
    void deleteLast();                         // "Cancella carattere": the same, no echo
    void clear();                              // "Cancella tutto"

    static QString letterCaption(int index);   // "Q" ... "M", "-", "+", '"'

    struct Confirmation {
        enum Kind { Write, WriteDate, DateError } kind = Write;
        QString value;
    };
    // byWeight: the "Al Chilo" frame is enabled; ticked: its check box.
    Confirmation confirm(bool byWeight, bool ticked, const QDate& today) const;

private:
    int mode_ = 3;
};

// The date form the keyboard writes and reads.
QString keyboardDateText(const QDate& d);
