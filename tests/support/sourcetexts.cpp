/*
 * Reads the program's C++ sources from disk, cuts them into tokens and gathers from them the
 * literals and box styles handed to message routines, so that tests can hold them against the
 * translations. The sources are read and cut once and then kept, and the collectors walk those
 * tokens or cut the same code again. Message texts are found through calls of known routines,
 * through routines of the same source that pass a parameter on to them, and through names given to
 * a text. Captions of a live window are judged last, against the literals of the sources and the
 * translation list as it stands at the time of the call.
 */
#include "sourcetexts.h"

#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/startup/translationfile.h"
#include "layoutcheck.h"

#include <QDir>
#include <gtest/gtest.h>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace {

QString sourceDir() { return QStringLiteral(ORDALIS_SOURCE_DIR); }

// A literal's text comes without its quotes, so kind is what tells the literal "(" from a
// parenthesis. Numbers are words too, and a mark is one character: "::" arrives as two marks. The
// line counts from 1 and is the one the token begins on.
struct Token {
    enum Kind { Literal, Word, Mark } kind;
    QString text;
    int line;
};

// Decodes the newline, return and tab escapes; for other escapes the backslash goes and the
// character after it stays, so \" gives a quote. A lone backslash at the end is kept.
QString unescaped(const QString& body) {
    QString out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c != '\\' || i + 1 == body.size()) {
            out += c;
            continue;
        }
        // Taking the escaped character here keeps it from being read again: two backslashes and an
        // n give a backslash and an n, not a newline.
        const QChar e = body.at(++i);
        switch (e.unicode()) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: out += e; break;
        }
    }
    return out;
}

// The tokens of a C++ source: literals unescaped, comments left out.
QList<Token> tokens(const QString& code) {
    QList<Token> out;
    int line = 1;
    const qsizetype n = code.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = code.at(i);
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else if (code.mid(i, 2) == QLatin1String("//")) {
            while (i < n && code.at(i) != '\n') ++i;
        } else if (code.mid(i, 2) == QLatin1String("/*")) {
            // A comment left open runs to the end of the code. Its newlines are counted below, as
            // the tokens after it would otherwise carry too low a line.
            const qsizetype end = code.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            line += int(code.mid(i, stop - i).count('\n'));
            i = stop;
        } else if (c == '"' || c == '\'') {
            // A backslash steps over two characters, so an escaped quote does not end the literal.
            // A newline ends it as well, which keeps a stray quote from swallowing the rest of the
            // source.
            qsizetype j = i + 1;
            while (j < n && code.at(j) != c && code.at(j) != '\n') j += code.at(j) == '\\' ? 2 : 1;
            // A character literal becomes one fixed word: callArguments then counts it as a value
            // and not as a text to show.
            if (c == '"') out.append({Token::Literal, unescaped(code.mid(i + 1, j - i - 1)), line});
            else out.append({Token::Word, QStringLiteral("'c'"), line});
            i = j + 1;
        } else if (c.isLetterOrNumber() || c == '_') {
            qsizetype j = i;
            while (j < n && (code.at(j).isLetterOrNumber() || code.at(j) == '_')) ++j;
            const QString word = code.mid(i, j - i);
            if (word == QLatin1String("R") && j < n && code.at(j) == '"') {  // raw literal R"x(...)x"
                const qsizetype open = code.indexOf('(', j);
                // What stands between the quote and the parenthesis is part of the end mark: for
                // R"x(a"b)x" the end is )x" and the body a"b. The body is taken as it stands,
                // since escapes mean nothing in a raw literal.
                const QString close = ')' + code.mid(j + 1, open - j - 1) + '"';
                const qsizetype end = code.indexOf(close, open);
                const QString body = code.mid(open + 1, end - open - 1);
                out.append({Token::Literal, body, line});
                line += int(body.count('\n'));
                i = end + close.size();
            } else {
                // a literal's encoding prefix (u8"", u"", L"") belongs to the literal
                if (!(j < n && code.at(j) == '"' && (word == "u8" || word == "u" || word == "L")))
                    out.append({Token::Word, word, line});
                // Only the word is passed, so the quote after an encoding prefix starts an
                // ordinary literal on the next round.
                i = j;
            }
        } else {
            out.append({Token::Mark, QString(c), line});
            ++i;
        }
    }
    return out;
}

struct SourceFile {
    QString path;
    QString code;
    QList<Token> tokens;
};

// The list is built on the first call and lives until the program ends, so references to it stay
// good. A change to a source during the run is not seen.
const QList<SourceFile>& programSources() {
    static const QList<SourceFile> files = [] {
        QList<SourceFile> out;
        // These are compared with the first part of the path below the source folder:
        // tests/support/a.cpp is skipped through "tests", while a folder of the same name deeper
        // down is still read.
        const QStringList skip = {"tests", "bench", "build", "tools", "labeldesigner", "tapeplugin", "officeaddin",
                                  "cashregistercontrol", "orderterminal", "platform"};
        const QDir root(sourceDir());
        QDirIterator it(sourceDir(), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString rel = root.relativeFilePath(path);
            // The prefix test also leaves out build folders with a longer name, such as
            // build-debug. A source that cannot be opened is passed over without a word.
            if (skip.contains(rel.section('/', 0, 0)) || rel.startsWith("build") || rel.endsWith("demodata.cpp")) continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString code = QString::fromUtf8(f.readAll());
            out.append({rel, code, tokens(code)});
        }
        return out;
    }();
    return files;
}

// Counts plain Latin letters only, without accented ones. Callers ask for at least two, which
// drops texts such as "%1" or "-" and keeps "OK".
int letters(const QString& t) { return int(t.count(QRegularExpression(QStringLiteral("[A-Za-z]")))); }

// The arguments of each message routine that are shown to the user.
const QHash<QString, QList<int>>& shownArguments() {
    // Positions count from 0. An empty list still marks the name as a message routine;
    // messageLiteralsOf picks the position for that one from the number of arguments in the call.
    static const QHash<QString, QList<int>> args = {
        {"Traduci", {0}},           {"translatePiece", {0}},   {"showFlashNotice", {0}}, {"ThemedNotice", {0}},
        {"NewMsgBox", {0, 2}}, {"MsgBox", {0, 2}},   {"InserisciStringa", {0, 1}},
        {"tellFeatureToCome", {}},  // the shown text when given, else the feature
        {"showWindowOrFeatureToCome", {1}},
        {"namedControl", {2}}, {"placedControl", {2}},  // a control's caption, translated with its window
        {"setCaption", {0}},                             // a window's title
        {"waitCardOut", {0}},                            // the notice while the card is still in
        {"StampaLista", {1, 2}},                         // a printed list's two titles
    };
    return args;
}

// Arguments a routine shows as the caller gives them: the caller translates them.
const QHash<QString, QList<int>>& asGivenArguments() {
    // messageLiteralsOf adds these positions to the shown ones and marks their texts as pieces.
    static const QHash<QString, QList<int>> args = {{"NewMsgBox", {3, 4, 5}}};  // its own button texts
    return args;
}

// Words that wrap a literal without making it a value of its own.
bool isWrapper(const QString& w) {
    // callArguments looks through these words and their parentheses, so QStringLiteral("a") reads
    // just like "a".
    static const QSet<QString> words = {"QStringLiteral", "QString", "QLatin1String", "QStringView",
                                        "QLatin1StringView", "fromUtf8", "fromLatin1"};
    return words.contains(w);
}

// What one argument of a call is made of. Literals side by side form one text, while those parted
// by an operator stay apart: x ? "a" : "b" gives two.
struct Argument {
    QStringList texts;
    QStringList words;  // the names the argument reads, at its own level
    // plus: a + joins its parts; value: something other than a literal takes part; arg: .arg is
    // called on it. Together they tell a whole text from a piece of one.
    bool plus = false, value = false, arg = false;
};

// The texts a source names once and shows through the name: `const QString kName =
// QStringLiteral("...");`, `constexpr char kName[] = "...";` and the like, at any level.
QHash<QString, QString> namedTexts(const QList<Token>& t) {
    // Names are kept without their scope, so when one source defines the same name twice the later
    // text wins.
    QHash<QString, QString> out;
    for (qsizetype i = 0; i + 2 < t.size(); ++i) {
        if (t.at(i).kind != Token::Word) continue;
        qsizetype j = i + 1;
        if (t.at(j).text == "[" && j + 1 < t.size() && t.at(j + 1).text == "]") j += 2;
        if (j >= t.size() || t.at(j).kind != Token::Mark || t.at(j).text != "=") continue;
        // only a definition: a type word stands before the name
        if (i == 0 || t.at(i - 1).kind != Token::Word) continue;
        QString text;
        // Only literals, wrappers and balanced parentheses may stand between the = and the ; or ,
        // that ends the definition. "a" "b" gives ab, while "a" + x or a call of .arg stops the
        // walk early and the name is left out.
        int open = 0;
        qsizetype k = j + 1;
        for (; k < t.size(); ++k) {
            const Token& x = t.at(k);
            if (x.kind == Token::Literal) text += x.text;
            else if (x.kind == Token::Word && isWrapper(x.text)) continue;
            else if (x.kind == Token::Mark && x.text == "(") ++open;
            else if (x.kind == Token::Mark && x.text == ")" && open > 0) --open;
            else break;
        }
        if (open == 0 && k < t.size() && (t.at(k).text == ";" || t.at(k).text == ",") && !text.isEmpty())
            out.insert(t.at(i).text, text);
    }
    return out;
}

// The literals of one call, from the token after its '(' ; `i` ends after the closing ')'.
QList<Argument> callArguments(const QList<Token>& t, qsizetype& i) {
    // There is one argument from the start, so a call with empty parentheses also gives a list of
    // one, with no texts in it.
    QList<Argument> args(1);
    QList<bool> wrappers;  // per open parenthesis: does it belong to a wrapper
    int depth = 1;
    bool lastLiteral = false;
    for (; i < t.size() && depth > 0; ++i) {
        const Token& k = t.at(i);
        if (k.kind == Token::Mark && k.text == "(") {
            // A wrapper's parenthesis leaves the depth alone, so the literal in it still belongs
            // to the argument. In MsgBox(QString("a") + f(x), 64) the text a is taken at depth 1,
            // f( raises the depth to 2 and hides x, and the comma after it starts the second
            // argument.
            const bool wrapper = i > 0 && t.at(i - 1).kind == Token::Word && isWrapper(t.at(i - 1).text);
            wrappers.append(wrapper);
            if (!wrapper) {
                if (depth == 1) args.last().value = true;
                ++depth;
            }
            continue;
        }
        if (k.kind == Token::Mark && k.text == ")") {
            // With no parenthesis left open this is the call's own, and the depth falls to 0 and
            // ends the loop.
            if (wrappers.isEmpty() || !wrappers.takeLast()) --depth;
            continue;
        }
        // What a nested call holds is not gathered here, and its commas do not part the arguments.
        // When that call is itself a message routine, the callers' scans come to it on their own.
        if (depth != 1) continue;
        Argument& a = args.last();
        if (k.kind == Token::Literal) {
            // Literals that follow each other are one text to the compiler, so they are joined
            // here too.
            if (lastLiteral && !a.texts.isEmpty()) a.texts.last() += k.text;
            else a.texts << k.text;
            lastLiteral = true;
            continue;
        }
        lastLiteral = false;
        if (k.kind == Token::Mark && k.text == ",") args.append(Argument());
        else if (k.kind == Token::Mark && k.text == "+") a.plus = true;
        else if (k.kind == Token::Word && k.text == "arg" && i > 0 && t.at(i - 1).text == ".") a.arg = true;
        else if (k.kind == Token::Word && !isWrapper(k.text)) {
            a.value = true;
            a.words << k.text;
        }
    }
    return args;
}

// The routines of one source that show what they are given: a function or a lambda that hands a
// parameter, as it stands, to a shown argument of a message routine (`const auto stop = [](const
// char* text) { NewMsgBox(QString::fromUtf8(text), 64); };`, `void notice(const QString& text) {
// showFlashNotice(text); }`, `bool Form::request(const QString& notice) { ... showFlashNotice(notice); }`),
// and those that hand it on to such a routine of the same source. Their calls show their literals as
// the routine's own would.
QHash<QString, QList<int>> relaysOf(const QList<Token>& t) {
    // From a routine's name to the positions of its parameters that are shown, in the same form as
    // shownArguments, so that callers can look in either.
    QHash<QString, QList<int>> out;
    const auto shows = [&](const QString& name) { return shownArguments().contains(name) || out.contains(name); };
    // Repeated until a pass finds no new name, since a routine may hand on to one defined further
    // down. If a calls b, b calls NewMsgBox and a stands first, the first pass finds b, the second
    // a, and the third finds nothing and ends it.
    for (qsizetype before = -1; before != out.size();) {
    before = out.size();
    for (qsizetype i = 0; i + 2 < t.size(); ++i) {
        if (t.at(i).kind != Token::Word || shownArguments().contains(t.at(i).text)) continue;
        // a member's definition: Class::name(
        const bool qualified = i >= 3 && t.at(i - 1).text == ":" && t.at(i - 2).text == ":" && t.at(i - 3).kind == Token::Word;
        qsizetype j = i + 1;
        if (t.at(j).text == "=") {  // a lambda: name = [captures](parameters) ... {
            if (t.at(j + 1).text != "[") continue;
            j += 2;
            while (j < t.size() && t.at(j).text != "]") ++j;
            ++j;
        } else if (!qualified && (i == 0 || t.at(i - 1).kind != Token::Word)) {
            continue;  // a definition has a type word before its name
        }
        if (j >= t.size() || t.at(j).text != "(") continue;
        // the parameters' names: the last word of each
        QStringList parameters{QString()};
        // Commas within inner parentheses do not part parameters: (int a = f(1, 2), int b) gives a
        // and b.
        int depth = 0;
        bool defaultValue = false;  // after '=': the value, not the name, up to the next ','
        for (++j; j < t.size(); ++j) {
            const QString& x = t.at(j).text;
            if (x == "(") ++depth;
            else if (x == ")" && depth-- == 0) break;
            else if (depth > 0) continue;
            else if (x == ",") {
                parameters.append(QString());
                defaultValue = false;
            } else if (x == "=") defaultValue = true;
            else if (t.at(j).kind == Token::Word && !defaultValue) parameters.last() = x;
        }
        // up to the body's brace: const, noexcept, a trailing return type
        for (++j; j < t.size() && t.at(j).text != "{" && t.at(j).text != ";" && t.at(j).text != "="; ++j) {}
        // This is what tells a definition from a call: return f(x); has a word before its name
        // too, but meets the ; before any brace.
        if (j >= t.size() || t.at(j).text != "{") continue;
        qsizetype end = j + 1;
        for (int braces = 1; end < t.size() && braces > 0; ++end) {
            if (t.at(end).text == "{") ++braces;
            else if (t.at(end).text == "}") --braces;
        }
        QList<int> relayed;
        for (qsizetype k = j + 1; k + 1 < end; ++k) {
            if (t.at(k).kind != Token::Word || !shows(t.at(k).text) || t.at(k + 1).text != "(") continue;
            // A cursor of its own, so that k goes on through the arguments and finds message calls
            // nested in them.
            qsizetype a = k + 2;
            const QList<Argument> args = callArguments(t, a);
            for (int shown : shownArguments().value(t.at(k).text, out.value(t.at(k).text))) {
                if (shown >= args.size()) continue;
                const Argument& arg = args.at(shown);
                // The argument must be one bare name, wrapped at most: text and
                // QString::fromUtf8(text) pass, text.trimmed() reads two names and does not. For
                // f(text) the one name is f, which the search among the parameters then turns
                // down.
                if (!arg.texts.isEmpty() || arg.plus || arg.arg || arg.words.size() != 1) continue;
                const int p = int(parameters.indexOf(arg.words.first()));
                if (p >= 0 && !relayed.contains(p)) relayed << p;
            }
        }
        if (!relayed.isEmpty()) {
            // Definitions that share a name, such as overloads, share one entry with the positions
            // of both.
            QList<int>& known = out[t.at(i).text];
            for (int p : relayed)
                if (!known.contains(p)) known << p;
        }
    }
    }
    return out;
}

}  // namespace

// Brings a caption to the form in which texts are compared, so both sides must go through it:
// "&Nome :" and "Nome" both give Nome, and "Attendere..." gives Attendere.
QString plainCaption(QString text) {
    text.remove('&');
    text = text.simplified();
    while (text.endsWith(':') || text.endsWith('.')) text.chop(1);
    return text.trimmed();
}

// Takes the literals of the sources whether or not they are shown, in capitals, so a caption must
// be put in capitals before it is looked up.
const QSet<QString>& systemTexts() {
    static const QSet<QString> texts = [] {
        QSet<QString> out;
        for (const SourceFile& f : programSources())
            for (const Token& k : f.tokens)
                if (k.kind == Token::Literal) {
                    const QString t = plainCaption(k.text);
                    if (letters(t) >= 2) out.insert(t.toUpper());
                }
        return out;
    }();
    return texts;
}

// The path only serves to name the place of a finding. Names and relays are worked out from this
// code alone, so a routine that hands its text on is followed only within its own source.
QList<ShownLiteral> messageLiteralsOf(const QString& code, const QString& path) {
    QList<ShownLiteral> out;
    const QList<Token> t = tokens(code);
    static const QSet<QString> types = {"QString", "int", "void", "bool"};
    const QHash<QString, QString> named = namedTexts(t);
    const QHash<QString, QList<int>> relays = relaysOf(t);
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        const Token& name = t.at(i);
        if (name.kind != Token::Word || !(shownArguments().contains(name.text) || relays.contains(name.text))) continue;
        qsizetype open = i + 1;
        if (t.at(open).text == "<") {  // a template's arguments: namedControl<QLabel>(...)
            while (open < t.size() && t.at(open).text != ">") ++open;
            ++open;
        }
        if (open >= t.size() || t.at(open).text != "(") continue;
        // a declaration or definition, not a call
        if (i > 0 && t.at(i - 1).kind == Token::Word && types.contains(t.at(i - 1).text)) continue;
        // The arguments are read with a second index, so the scan also visits message calls inside
        // them, such as Traduci within NewMsgBox.
        qsizetype j = open + 1;
        const QList<Argument> args = callArguments(t, j);
        QList<int> shown = shownArguments().value(name.text, relays.value(name.text));
        // With one argument the feature's name at 0 is shown; with more, the text at 1.
        if (name.text == "tellFeatureToCome") shown = {args.size() > 1 ? 1 : 0};
        const QList<int> asGiven = asGivenArguments().value(name.text);
        shown += asGiven;
        const bool translated = name.text == "Traduci" || name.text == "translatePiece";
        for (int a : shown) {
            if (a >= args.size()) continue;
            Argument arg = args.at(a);
            // a text shown through the name it was given once in this source
            if (arg.texts.isEmpty() && arg.words.size() == 1 && !arg.plus && !arg.arg && named.contains(arg.words.first())) {
                arg.texts << named.value(arg.words.first());
                arg.value = false;
            }
            // A piece is only part of what the user sees: "Tavolo " + name is one, since a value
            // takes part. "Prima " + "parte" is not, and its two literals are joined below into
            // the whole text.
            const bool piece = arg.arg || (arg.plus && arg.value) || asGiven.contains(a);
            const QStringList texts = arg.plus && !piece ? QStringList{arg.texts.join(QString())} : arg.texts;
            for (const QString& text : texts)
                if (letters(text) >= 2)
                    out.append({text, QStringLiteral("%1:%2 %3").arg(path).arg(name.line).arg(name.text), piece, translated,
                               !shownArguments().contains(name.text)});
        }
    }
    return out;
}

const QList<ShownLiteral>& messageLiterals() {
    static const QList<ShownLiteral> literals = [] {
        QList<ShownLiteral> out;
        for (const SourceFile& f : programSources()) out += messageLiteralsOf(f.code, f.path);
        return out;
    }();
    return literals;
}

// Works out the second argument of the calls of these routines where it is written as a constant.
// A style that is computed or held in a variable gives no entry, rather than a wrong number.
QList<GivenStyle> messageStyles(const QStringList& routines) {
    static const QHash<QString, int> vbNames = {
        {"OKOnly", 0},        {"OKCancel", 1},       {"AbortRetryIgnore", 2}, {"YesNoCancel", 3},    {"YesNo", 4},
        {"RetryCancel", 5},   {"Critical", 16},      {"Question", 32},        {"Exclamation", 48},   {"Information", 64},
        {"DefaultButton2", 256}, {"DefaultButton3", 512}, {"DefaultButton4", 768}};
    static const QSet<QString> types = {"QString", "int", "void", "bool"};
    QList<GivenStyle> out;
    for (const SourceFile& f : programSources()) {
        const QList<Token>& t = f.tokens;
        for (qsizetype i = 0; i + 1 < t.size(); ++i) {
            if (t.at(i).kind != Token::Word || !routines.contains(t.at(i).text) || t.at(i + 1).text != "(") continue;
            // a declaration or a definition, not a call
            if (i > 0 && types.contains(t.at(i - 1).text)) continue;
            if (i > 1 && t.at(i - 1).text == ":" && t.at(i - 2).text == ":") continue;
            // the tokens of the second argument
            qsizetype j = i + 2;
            // Commas inside a nested call belong to that call: in MsgBox(f(a, b), 4) the walk
            // stops at the comma before 4.
            int depth = 0;
            for (; j < t.size() && !(depth == 0 && (t.at(j).text == "," || t.at(j).text == ")")); ++j) {
                if (t.at(j).text == "(") ++depth;
                else if (t.at(j).text == ")") --depth;
            }
            if (j >= t.size() || t.at(j).text != ",") continue;
            int style = 0;
            // term says that a number or name was just read, so numbers and operators must take
            // turns; anything else makes the style not constant.
            bool constant = true, term = false, orNext = false;
            // Applies the operator read before the value, strictly from left to right: 4 + 32 |
            // 256 goes from 4 to 36 to 292.
            const auto add = [&](int v) { style = orNext ? (style | v) : style + v; };
            for (++j; j < t.size() && t.at(j).text != "," && t.at(j).text != ")" && constant; ++j) {
                const Token& k = t.at(j);
                bool number = false;
                const int n = k.text.toInt(&number);
                if (k.kind == Token::Word && number && !term) add(n), term = true;
                else if (k.text == "vb" && j + 3 < t.size() && t.at(j + 1).text == ":" && t.at(j + 2).text == ":" &&
                         vbNames.contains(t.at(j + 3).text) && !term) {
                    add(vbNames.value(t.at(j + 3).text));
                    term = true;
                    // Steps over the two colons and the name, which are already counted.
                    j += 3;
                } else if ((k.text == "+" || k.text == "|") && term) {
                    term = false;
                    orNext = k.text == "|";
                }
                else constant = false;
            }
            // Without term the argument was empty or ended in an operator, and there is no style
            // to report.
            if (constant && term && j < t.size())
                out.append({t.at(i).text, style, QStringLiteral("%1:%2").arg(f.path).arg(t.at(i).line)});
        }
    }
    return out;
}

// Words italianSystemTexts does not report. It looks them up in capitals, so a new one must be
// written in capitals.
const QSet<QString>& storedWords() {
    static const QSet<QString> words = {"BOLLA", "BANCO", "DOCUMENTI"};
    return words;
}

// The keys of the demo's translation rows whose second column is not blank, read once from the
// source folder's data. A row without a translation does not count as present.
const QSet<QString>& demoTranslationKeys() {
    static const QSet<QString> keys = [] {
        QSet<QString> out;
        const QList<QStringList> rows =
            translationRows(readSpreadsheetRows(sourceDir() + QStringLiteral("/data/demo/ListaTraduzioni.csv")));
        for (const QStringList& row : rows)
            if (row.size() >= 2 && !row.at(1).trimmed().isEmpty()) out.insert(translationKey(row.at(0)));
        return out;
    }();
    return keys;
}

void addDemoTranslations(std::initializer_list<std::pair<const char*, const char*>> rows) {
    for (const auto& [it, en] : rows) {
        // A text missing from the demo's rows fails the test but does not stop it: the row is
        // added all the same. Rows go into the program's shared list and stay there after this
        // returns.
        EXPECT_TRUE(demoTranslationKeys().contains(translationKey(it))) << it;
        ListItem& row = ListaTraduzioni().add(QString());
        row.setSubItems(1, it);
        row.setSubItems(2, en);
    }
}

// Narrows the captions untranslatedCaptions reports to those that also stand as a literal in the
// sources, so that names coming from data are not taken for untranslated program texts.
QStringList italianSystemTexts(QWidget* window, const QStringList& fromData, bool hiddenToo) {
    QSet<QString> english;
    const ListModel& list = ListaTraduzioni();
    // The list counts from 1, and column 2 holds the translation. A caption equal to one of these
    // is already in its translated form, even when the word is spelled the same in both languages.
    for (int i = 1; i <= list.count(); ++i) english.insert(plainCaption(list.item(i).SubItems(2)).toUpper());
    QStringList out;
    for (const QString& entry : untranslatedCaptions(window, fromData, hiddenToo)) {
        // The caption is what follows the first ": " of the entry; later ones stay in it. The
        // entry itself is returned unchanged, with the part before the caption.
        const QString caption = plainCaption(entry.section(": ", 1));
        if (systemTexts().contains(caption.toUpper()) && !english.contains(caption.toUpper()) &&
            !storedWords().contains(caption.toUpper()))
            out << entry;
    }
    return out;
}
