/*
 * Builds the text of the on-screen keyboard key by key, apart from its window. Typed keys end in
 * type(), which applies the rules of the current mode and returns either the text to echo or
 * nullopt; letter() and currency() just choose what to pass to it. The delete calls shorten that
 * same text, and confirm() derives the value to write from it without changing it.
 */
#include "core/dialogs/keyboardcomposer.h"

namespace {
const char* const kLetters = "QWERTYUIOPASDFGHJKLZXCVBNM";
}

KeyboardModeLayout keyboardModeLayout(int mode) {
    switch (mode) {
    case 1: return {false, true, true, false, false};
    case 2: return {true, false, std::nullopt, false, false};
    case 3: return {true, true, true, false, false};
    case 4: return {false, false, std::nullopt, true, false};
    case 5: return {false, true, false, false, true};
    case 6: return {false, true, false, false, false};
    case 7: return {false, true, false, false, false};
    case 8: return {false, true, true, false, false};
    case 9: return {true, true, true, false, false};
    default: return {true, true, true, std::nullopt, true};
    }
}

QString keyboardDateText(const QDate& d) { return d.toString("dd/MM/yyyy"); }

std::optional<QString> KeyboardComposer::type(const QString& s) {
    if (mode_ == 6) {
        // The third key brings the colon with it: "12" and "3" become "12:3", which is kept but
        // not echoed; a further "0" makes "12:30", which is echoed, and later keys are refused.
        if (text.size() == 2) {
            text += ":" + s;
            return std::nullopt;
        }
        if (text.size() >= 5) return std::nullopt;
    } else if (!text.isEmpty()) {
        if (s == "," && text.contains(',') && mode_ != 8) return std::nullopt;
        // A number takes one decimal mark: either key may type it (the field reads it in the
        // station's form), a second one would show a text whose figure is another.
        const bool mark = s == "," || s == ".";
        if (mode_ == 1 && mark && (text.contains(',') || text.contains('.'))) return std::nullopt;
        if (mode_ == 5) {
            // Slashes come in the same way at lengths 2 and 5, so "25" and "1" become "25/1"
            // without an echo.
            if (text.size() == 2 || text.size() == 5) {
                text += "/" + s;
                return std::nullopt;
            }
            if (text.size() >= 10) return std::nullopt;
        }
    }
    text += s;
    return text;
}

QString KeyboardComposer::letterCaption(int index) {
    if (index >= 0 && index < 26) return QString(QChar(kLetters[index]));
    switch (index) {
    case 26: return "-";
    case 27: return "+";
    case 28: return "\"";
    default: return QString();
    }
}

std::optional<QString> KeyboardComposer::letter(int index) {
    const QString c = letterCaption(index);
    if (c.isEmpty()) return std::nullopt;
    return type(caps ? c : c.toLower());
}

std::optional<QString> KeyboardComposer::currency() { return type(italian ? QString(QChar(0x20AC)) : QString("Ksh")); }

std::optional<QString> KeyboardComposer::deleteAndEcho() {
    if (text.isEmpty()) return std::nullopt;
    text.chop(1);
    return text;
}

void KeyboardComposer::deleteLast() {
    if (!text.isEmpty()) text.chop(1);
}

void KeyboardComposer::clear() { text.clear(); }

KeyboardComposer::Confirmation KeyboardComposer::confirm(bool byWeight, bool ticked, const QDate& today) const {
    // The weight frame wins over the mode: the composed text is ignored and the check box alone
    // decides.
    if (byWeight) return {Confirmation::Write, ticked ? "Vero" : "Falso"};
    if (mode_ == 5) {
        if (text.isEmpty()) return {Confirmation::Write, keyboardDateText(today)};
        // Length alone does not make a date: "31/02/2024" has ten characters but fails isValid().
        // Other non-empty lengths are a DateError as well.
        if (text.size() == 10) {
            const QDate d = QDate::fromString(text, "dd/MM/yyyy");
            if (!d.isValid()) return {Confirmation::DateError, QString()};
            return {Confirmation::WriteDate, keyboardDateText(d)};
        }
        return {Confirmation::DateError, QString()};
    }
    return {Confirmation::Write, text};
}
