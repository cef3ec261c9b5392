/*
 * Serves the plug-in's user-visible texts by number. A look-up first tries a replaceable function
 * held in one process-wide slot; while that slot is empty, a constant hash built on first use
 * answers instead. The two formatting functions go through the same look-up, so their patterns
 * follow whatever the slot holds, and then put arguments in place of %s markers. One further
 * function reads the hash directly and ignores the slot. A number the hash lacks is not reported
 * as an error: it gives a null string, which passes through formatting unchanged.
 */
#include "tapeplugin/common/strings.h"

#include <QHash>

namespace tape {

namespace {

// Hands out the one built-in table by constant reference, so a look-up does not copy the hash. The
// table is a local static: it is built at the first call, once even if several threads arrive
// together. That also lets code running during static initialisation ask for a text, since no
// order of construction between source files is involved.
const QHash<int, QString>& table() {
    // The numbers are a contract with the callers. The borders dialog asks for 113 + style, so 113
    // to 118 have to stay consecutive and in style order: style 3 gives 116, the dotted line. The
    // numbers have gaps, for instance at 126, where a look-up yields a null string. QHash inserts
    // the pairs in the order written and a repeated key replaces the earlier text, so of the two
    // entries for 113 the table answers "None" and not "No border"; reordering the groups would
    // change the text shown.
    static const QHash<int, QString> t = {
        // tape names, English (101-105) and metric (106-110)
        {101, QStringLiteral("1/4\"")},
        {102, QStringLiteral("3/8\"")},
        {103, QStringLiteral("1/2\"")},
        {104, QStringLiteral("3/4\"")},
        {105, QStringLiteral("1\"")},
        {106, QStringLiteral("6 mm")},
        {107, QStringLiteral("9 mm")},
        {108, QStringLiteral("12 mm")},
        {109, QStringLiteral("19 mm")},
        {110, QStringLiteral("24 mm")},
        // the secondary toolbar
        {111, QStringLiteral("Tape:")},
        {112, QStringLiteral("Tape width")},
        {113, QStringLiteral("No border")},
        {114, QStringLiteral("Thin")},
        {115, QStringLiteral("Dashed")},
        {116, QStringLiteral("Dotted")},
        {117, QStringLiteral("Thick")},
        {118, QStringLiteral("Thicker")},
        {119, QStringLiteral("Border:")},
        {120, QStringLiteral("Border around the label")},
        {121, QStringLiteral("Length:")},
        {122, QStringLiteral("Auto")},
        {123, QStringLiteral("Fixed")},
        {124, QStringLiteral("Length of the whole label")},
        {125, QStringLiteral("Vertical")},
        // the Insert and Label menus
        {127, QStringLiteral("&Insert")},
        {128, QStringLiteral("&Symbol...")},
        {129, QStringLiteral("&Date and Time...")},
        {130, QStringLiteral("&Picture...")},
        {131, QStringLiteral("&Barcode...")},
        {132, QStringLiteral("&Label")},
        {133, QStringLiteral("&Orientation")},
        {134, QStringLiteral("&Horizontal")},
        {135, QStringLiteral("&Vertical")},
        {136, QStringLiteral("&Tape Width")},
        {142, QStringLiteral("Label &Length")},
        {143, QStringLiteral("&Automatic")},
        {144, QStringLiteral("&Fixed")},
        {145, QStringLiteral("Vertical &Alignment")},
        {146, QStringLiteral("&Top")},
        {147, QStringLiteral("&Middle")},
        {148, QStringLiteral("&Bottom")},
        {149, QStringLiteral("B&orders...")},
        {150, QStringLiteral("Ta&bs...")},
        {151, QStringLiteral("&Cassette Colour")},
        {152, QStringLiteral("Black on White")},
        {153, QStringLiteral("Black on Blue")},
        {154, QStringLiteral("Black on Red")},
        {155, QStringLiteral("Black on Clear")},
        {156, QStringLiteral("Black on Yellow")},
        {157, QStringLiteral("Black on Orange")},
        {158, QStringLiteral("Black on Green")},
        {159, QStringLiteral("Black on Light Green")},
        {160, QStringLiteral("Black on Pink")},
        {161, QStringLiteral("White on Silver")},
        {162, QStringLiteral("White on Black")},
        {163, QStringLiteral("Blue on White")},
        {164, QStringLiteral("Red on White")},
        {168, QStringLiteral("The label is as long as its text")},
        {169, QStringLiteral("The label has the length you enter")},
        {170, QStringLiteral("Text across the tape")},
        {171, QStringLiteral("Marlox Tape Editor")},
        {176, QStringLiteral("Marlox Tape")},
        {177, QStringLiteral("Marlox Tape - Error")},
        {180, QStringLiteral("Insert a symbol")},
        {181, QStringLiteral("Insert a picture")},
        {182, QStringLiteral("Insert a barcode")},
        {183, QStringLiteral("Insert the date or time")},
        {184, QStringLiteral("mm")},
        {186, QStringLiteral("\"")},
        {187, QStringLiteral("Label Size = %s x %s")},
        {188, QStringLiteral("Tape: %s")},
        {189, QStringLiteral("Zoom: %d%%")},
        {190, QStringLiteral("%s is not a tape label file.")},
        {191, QStringLiteral("%s was made by a newer version of the program and cannot be opened.")},
        {192, QStringLiteral("%s could not be read.")},
        {194, QStringLiteral("%s could not be written.")},
        {195, QStringLiteral("The printer %s cannot be opened.")},
        {196, QStringLiteral("No tape printer is selected.")},
        {197, QStringLiteral("No picture was chosen.")},
        {198, QStringLiteral("The picture %s cannot be opened.")},
        {200, QStringLiteral("The picture cannot be inserted.")},
        // the shell add-in registration: name, open and save filters, extension
        {201, QStringLiteral("Tape Editor")},
        {202, QStringLiteral("Marlox Kovi Tape Label (*.KVL)|*.KVL")},
        {203, QStringLiteral("Marlox Kovi Tape Label (*.KVL)|*.KVL")},
        {204, QStringLiteral("KVL")},
        {205, QStringLiteral("A vertical label starts a new undo history: the changes made so far cannot be undone. Make the label vertical?")},
        {207, QStringLiteral("The barcode cannot be inserted.")},
        {208, QStringLiteral("The file cannot be created: %s")},
        {209, QStringLiteral("The text does not fit on the tape.")},
        {210, QStringLiteral("The barcode is longer than the fixed label. Switch the label to automatic length?")},
        {211, QStringLiteral("The tape in the printer may not be the one this label was last printed on. Print anyway?")},
        {212, QStringLiteral("All Graphics Files|*.jpg;*.bmp;*.png;*.gif;*.tif;*.tiff;*.ico;*.wmf;*.emf|JPEG (*.jpg)|*.jpg|"
                             "Windows Bitmap (*.bmp)|*.bmp|PNG Images (*.png)|*.png|GIF Images (*.gif)|*.gif|"
                             "TIF Images (*.tif, *.tiff)|*.tif;*.tiff|Windows Icons (*.ico)|*.ico|"
                             "Windows Metafile (*.wmf)|*.wmf|Enhanced Metafile (*.emf)|*.emf||")},
        {213, QStringLiteral("Tape label")},
        // barcode data messages, codes 1 to 13
        {57347, QStringLiteral("The data holds a character this barcode type cannot show.")},
        {57348, QStringLiteral("The data is too long for this barcode type.")},
        {57349, QStringLiteral("No barcode data is given.")},
        {57350, QStringLiteral("This barcode type is not supported.")},
        {57351, QStringLiteral("This barcode type takes digits only.")},
        {57352, QStringLiteral("This barcode type needs an even number of digits.")},
        {57353, QStringLiteral("Control characters cannot be encoded in this barcode type.")},
        {57354, QStringLiteral("This barcode type does not take lower-case letters.")},
        {57355, QStringLiteral("The data holds a character that cannot be encoded.")},
        {57356, QStringLiteral("The start or stop character is wrong.")},
        {57357, QStringLiteral("The number of digits is wrong for this barcode type.")},
        {57358, QStringLiteral("This barcode type needs 13 or 14 characters.")},
        {57359, QStringLiteral("This barcode type takes at most 14 characters.")},
        // symbology names, 0 to 17
        {57381, QStringLiteral("(choose a barcode type)")},
        {57382, QStringLiteral("Code 39")},
        {57383, QStringLiteral("Code 39 with Mod 43 check")},
        {57384, QStringLiteral("Code 128 Auto")},
        {57385, QStringLiteral("Code 128-A")},
        {57386, QStringLiteral("Code 128-B")},
        {57387, QStringLiteral("Code 128-C")},
        {57388, QStringLiteral("Interleaved 2 of 5")},
        {57389, QStringLiteral("UPC-A")},
        {57390, QStringLiteral("UPC-E")},
        {57391, QStringLiteral("EAN-8")},
        {57392, QStringLiteral("EAN-13")},
        {57393, QStringLiteral("Codabar")},
        {57395, QStringLiteral("Code 39 Library, L-R")},
        {57396, QStringLiteral("Code 39 Library, R-L")},
        {57397, QStringLiteral("Codabar Library, L-R")},
        {57398, QStringLiteral("Codabar Library, R-L")},
        {57399, QStringLiteral("UCC/EAN-128")},
        // the border styles, the device alignments and the picture dialog
        {113, QStringLiteral("None")},
        {114, QStringLiteral("Thin line")},
        {115, QStringLiteral("Dashed line")},
        {116, QStringLiteral("Dotted line")},
        {117, QStringLiteral("Thick line")},
        {118, QStringLiteral("Thicker line")},
        {165, QStringLiteral("Short margin at the start")},
        {166, QStringLiteral("Standard margins")},
        {167, QStringLiteral("Short margin at the end")},
        {198, QStringLiteral("The picture cannot be opened: %s")},
    };
    return t;
}

}  // namespace

// Returns the slot itself and not a copy, so assigning to the result installs another string
// source for the whole process, and assigning an empty function goes back to the built-in table. A
// function put here is kept until it is replaced, so whatever it captures by reference or pointer
// has to live that long.
ResourceStrings& currentResourceStrings() {
    static ResourceStrings strings;
    return strings;
}

// Picks the source anew on every call, so a change of module shows in the next text asked for; a
// text already fetched, such as an item in a filled list, stays as it was.
QString LoadResString(int id) {
    // A module that is set answers for every number. Its result goes back as it is, with no second
    // look in the built-in table when it is null or empty. The slot is bound by reference, which
    // avoids copying the function object for each string.
    if (const ResourceStrings& module = currentResourceStrings()) return module(id);
    // value() gives a null string for a missing number and adds nothing to the hash.
    return table().value(id);
}

// Does not look at the slot, so a module function can fall back on it for a text it lacks; calling
// LoadResString from there would lead back into the module without end.
QString builtInResString(int id) { return table().value(id); }

QString formatResString(int id, const QString& argument) {
    QString text = LoadResString(id);
    // Only the first %s counts. The built-in text 188, "Tape: %s", has it at position 6, so the
    // argument "12 mm" gives "Tape: 12 mm". Other printf markers, such as the %d and %% of number
    // 189, are not interpreted here.
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    // The 2 is the length of the marker. A pattern without one, or a null string, comes back
    // unchanged and the argument is dropped.
    if (at >= 0) text.replace(at, 2, argument);
    return text;
}

// Takes the arguments in the order given. There are no positional markers, so a translated pattern
// cannot swap the two.
QString formatResString(int id, const QString& first, const QString& second) {
    QString text = LoadResString(id);
    for (const QString* argument : {&first, &second}) {
        // Each turn searches the text as the previous turn left it. With the built-in text 187,
        // "Label Size = %s x %s", and the arguments "12 mm" and "50 mm", the first marker is found
        // at 13; after that replacement the other one is at 21, and the result is "Label Size = 12
        // mm x 50 mm".
        const qsizetype at = text.indexOf(QLatin1String("%s"));
        if (at >= 0) text.replace(at, 2, *argument);
    }
    return text;
}

}  // namespace tape
