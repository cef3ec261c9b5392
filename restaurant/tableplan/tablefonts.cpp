/*
 * Reads the two font sections into one TableFonts shared by the whole program.
 */
#include "restaurant/tableplan/tablefonts.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"

namespace {

// Missing keys fall back to Verdana 8, plain. Bold and italic are on only for the word "Vero" in
// any case; other text counts as off.
void loadFont(const QString& section, TableFont& font) {
    const QString file = settings::filePath(settings::File::StationStFisc);
    font.face = LeggiIni(file, section, "Font", "Verdana");
    font.size = static_cast<float>(leadingNumber(LeggiIni(file, section, "Grandezza", "8")));
    font.bold = LeggiIni(file, section, "Grassetto", "Falso").toUpper() == QLatin1String("VERO");
    font.italic = LeggiIni(file, section, "Corsivo", "Falso").toUpper() == QLatin1String("VERO");
}

}  // namespace

TableFonts& tableFonts() {
    // Until the loading has run, callers get the defaults of the struct.
    static TableFonts f;
    return f;
}

void CaricaPersonalizzazioneTavoli() {
    // The sections are read in order: an error in the first leaves the course font as it was.
    try {
        loadFont("FontTavoli", tableFonts().tables);
        loadFont("FontPortate", tableFonts().courses);
    } catch (...) {
        TracciaErrore(currentError(), "Modulo_Funzioni", "CaricaPersonalizzazioneTavoli");
    }
}
