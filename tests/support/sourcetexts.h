#pragma once
#include <initializer_list>
#include <utility>
// The program's own texts, read from its sources: every string literal of the program (tests,
// benchmarks, tools, the separate programs and the platform layer aside; the demo data is data),
// and the literals its message routines are given to show. The checks of the station's language
// compare them with the demo's translation list.
//
//   for (const ShownLiteral& m : messageLiterals())
//       if (!demoTranslationKeys().contains(translationKey(m.text))) ...
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

// A caption as the checks compare it: no '&', blanks as one, no trailing ':' or '.'.
QString plainCaption(QString text);

// The upper-cased plain captions of every literal of the program that has two letters or more.
const QSet<QString>& systemTexts();

// A literal passed to a routine that shows it (a message box, a notice, the string dialog, the
// translation itself).
struct ShownLiteral {
    QString text;     // the literal, adjacent literals joined
    QString where;    // file:line routine
    bool piece;       // joined by '+' or .arg() to a value made at run time, or shown as given
                      // (a message box's own button texts): not translated as it stands
    bool translated;  // given to Traduci or translatePiece itself
    bool relayed;     // given to a routine of its own source that shows it (relaysOf)
};
const QList<ShownLiteral>& messageLiterals();
// The same for one piece of code.
QList<ShownLiteral> messageLiteralsOf(const QString& code, const QString& path = QString());

// A style given as a constant (numbers and vb:: names joined by '+' or '|') to one of the named
// routines (a message box, a routine that hands its style on to one), as its second argument.
struct GivenStyle {
    QString routine;
    int style;
    QString where;  // file:line
};
QList<GivenStyle> messageStyles(const QStringList& routines);

// The translation keys (translationKey) of the Italian texts of the demo's translation list, as
// the program reads the file.
const QSet<QString>& demoTranslationKeys();

// Puts rows of the demo's translation list (Italian, English) into the station's list, as the start
// loads them; each Italian text must be one of the demo list's.
void addDemoTranslations(std::initializer_list<std::pair<const char*, const char*>> rows);

// Texts given to Traduci whose result is stored or compared with what is stored: the document
// kind "Bolla", the production centre written on a dish made from a product ("Banco") and
// the archive's folder name ("Documenti"). A translation would change what the tables and the
// disk hold on an English station, so they keep none (upper-cased).
const QSet<QString>& storedWords();

// The captions a window shows that are system texts still in Italian: texts of the program with
// no row in the translation list, shown as they are. Controls named in `fromData` show the site's
// data. With hiddenToo, also those of the controls the window keeps hidden until a key shows them.
QStringList italianSystemTexts(QWidget* window, const QStringList& fromData = {}, bool hiddenToo = false);
