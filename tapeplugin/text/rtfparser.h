#pragma once
// Reads RTF (from the clipboard) into a text model: character formatting (font, size, bold,
// italic, underline, strike-out), the font table and plain characters reach the text; every other
// word is recognised and dropped, or its group skipped. The characters read are the records
// before the model's end mark.
#include <QByteArray>
#include <array>
#include <vector>

#include "tapeplugin/text/textmodel.h"

namespace tape {

class CRTFParser : public CMRichEditCP {
public:
    enum Error : int {
        Ok = 0,
        StackUnderflow = 1,
        AppendFailed = 2,
        UnmatchedBrace = 3,
        InvalidHex = 4,
        BadTable = 5,
        FontPropertyOutsideEntry = 6,
        WordTooLong = 7,  // a word over 31 letters or a parameter over 19 digits
    };

    // True when the whole text (up to and with its terminating zero) reads without an error and
    // every group is closed.
    bool Parse(const QByteArray& text);
    int error() const { return error_; }

    struct State {
        int fontNumber = 0, fontSize = 0;
        uint8_t bold = 0, italic = 0, underline = 0, strike = 0;
        std::array<int, 32> other{};  // paragraph, section and document properties
        int destination = 0;          // 0 text, 1 font table, 2 a font entry's name, 3 skipped
        int input = 0;                // 0 normal, 1 binary, 2 hexadecimal
    };
    struct FontEntry {
        int number = 0;
        uint8_t charSet = 0, family = 0, pitch = 0;
        QByteArray name;
    };

private:
    int step(const QByteArray& text, qsizetype& i);
    int controlWord(const QByteArray& text, qsizetype& i);
    int translate(const QByteArray& word, bool hasParameter, int parameter);
    int character(uint8_t c);
    FontEntry* currentEntry();

    State state_;
    std::vector<State> stack_;
    std::vector<FontEntry> fontList_;  // newest first
    int depth_ = 0;
    bool skipUnknown_ = false;
    int binaryCount_ = 0;
    int hexValue_ = 0, hexDigits_ = 0;
    int error_ = 0;
};

}  // namespace tape
