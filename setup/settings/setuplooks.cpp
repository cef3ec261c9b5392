/*
 * Loads and stores the look of the station: fonts, colours, product pictures, the print logo with
 * its margins, and the station's warehouse. Many values exist twice, as a live setting and as an
 * INI key, and the store functions write both, while the logo path is kept in the database. Fonts
 * find their INI keys through home(), palette colours through paletteKey() and the remaining keys
 * through the table of setupapply. Labels shown in the window can come back as input: fontPreset
 * turns the texts of fontLabels into a choice.
 */
#include "setup/settings/setuplooks.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "platform/apperror.h"
#include "platform/paths.h"
#include "setup/settings/setupapply.h"
#include "warehouse/warehouses.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

using settings::File;

namespace {

const QString kWindow = QStringLiteral("SetUpPuntoCassa");

QString veroFalso(bool on) { return on ? QStringLiteral("Vero") : QStringLiteral("Falso"); }
bool isVero(const QString& s) { return s == QLatin1String("Vero"); }

// The keys stand in the fixed order name, size, bold, italic; read() and write() pick them by
// index 0 to 3.
struct FontHome {
    File file;
    const char* section;
    const char* keys[4];
};
// Key names differ from font to font: Grassetto in [FontLista] corresponds to Bold in
// [FontScontrino]. The last return only serves a value outside the enum and carries null names.
FontHome home(SetupFont f) {
    switch (f) {
    case SetupFont::Lista: return {File::StationSetUp, "FontLista", {"Font", "Grandezza", "Grassetto", "Corsivo"}};
    case SetupFont::Prodotti: return {File::StationSetUp, "FontProdotti", {"Font", "Grandezza", "Grassetto", "Corsivo"}};
    case SetupFont::Scontrino: return {File::StationSetUp, "FontScontrino", {"FontNome", "FontSize", "Bold", "Corsivo"}};
    case SetupFont::ProdRist: return {File::StationStFisc, "FontProdRist", {"Font", "Grandezza", "Grassetto", "Corsivo"}};
    case SetupFont::Parallela:
        return {File::RootStFisc, "ST", {"FontNameParallelPrn", "FontSizeParallelPrn", "FontBoldParallelPrn", "FontCorsivoParallelPrn"}};
    case SetupFont::Driver:
        return {File::StationStFisc, "ST", {"FontNamePrinter", "FontSizePrinter", "FontBoldPrinter", "FontCorsivoPrinter"}};
    }
    return {};
}
QString read(const FontHome& h, int i, const QString& def) {
    return LeggiIni(settings::filePath(h.file), QString::fromLatin1(h.section), QString::fromLatin1(h.keys[i]), def);
}
void write(const FontHome& h, int i, const QString& value) {
    ScriviIni(settings::filePath(h.file), QString::fromLatin1(h.section), QString::fromLatin1(h.keys[i]), value);
}
QString yesWord() { return Traduci(QStringLiteral("Si")); }
QString noWord() { return Traduci(QStringLiteral("No")); }

// Null for Scontrino, Parallela and Driver, so callers must test the pointer. Scontrino keeps its
// live values as texts in the cash-desk settings; for the other two storeFont changes the file
// alone.
FontRecord* liveFont(SetupFont f) {
    switch (f) {
    case SetupFont::Lista: return &interfaceSettings().FontLista;
    case SetupFont::Prodotti: return &interfaceSettings().FontProdotti;
    case SetupFont::ProdRist: return &stationSettings().FontProdRist;
    default: return nullptr;
    }
}

qint32* liveTableColour(TableState s) {
    StationSettings& st = stationSettings();
    switch (s) {
    case TableState::Libero: return &st.ColoreLibero;
    case TableState::Occupato: return &st.ColoreOccupato;
    case TableState::Prenotato: return &st.ColorePrenotato;
    case TableState::Preconto: return &st.ColorePreconto;
    }
    return nullptr;
}
// Indexed by the enum's value, which requires TableState to run Libero, Occupato, Prenotato,
// Preconto from 0. A new state needs an entry here and in liveTableColour, whose result is used
// without a null test.
const char* tableKey(TableState s) {
    const char* keys[] = {"ColoreLibero", "ColoreOccupato", "ColorePrenotato", "ColorePreconto"};
    return keys[static_cast<int>(s)];
}

// The order of these fields must match the keys in paletteKey(): slot 7 is ListForeColor1 in both.
// Swapping entries in one alone would store a colour under another field's name.
qint32* livePalette(int slot) {
    InterfaceSettings& ui = interfaceSettings();
    qint32* fields[kPaletteSlots] = {&ui.Sfondo1,        &ui.Sfondo2,        &ui.ListBackColor1, &ui.ListBackColor2,
                                    &ui.ListBackColor3, &ui.ListBackColor4, &ui.ListBackColor5, &ui.ListForeColor1,
                                    &ui.ListForeColor2, &ui.ListForeColor3, &ui.ListTitleColor1, &ui.ListTitleColor2};
    if (slot < 0 || slot >= kPaletteSlots) throw AppError(9, QStringLiteral("Subscript out of range"));
    return fields[slot];
}

}  // namespace

// ---- Fonts

qint16 fontPoints(double size) { return static_cast<qint16>(std::nearbyint(size)); }

FontLabels fontLabels(SetupFont f) {
    const FontHome h = home(f);
    if (f == SetupFont::ProdRist) {
        const FontRecord& r = stationSettings().FontProdRist;
        return {r.Font, QString::number(r.Grandezza), veroFalso(r.Grassetto), veroFalso(r.Corsivo)};
    }
    const bool setUp = h.file == File::StationSetUp;
    if (setUp && !platform::fileExists(settings::filePath(h.file))) return {};
    // Marks missing keys for the fonts of the station's SetUp.ini; Parallela and Driver show them
    // blank.
    const QString def = setUp ? QStringLiteral("?") : QString();
    return {read(h, 0, def), read(h, 1, def), read(h, 2, def), read(h, 3, def)};
}

FontChoice fontPreset(SetupFont f, const FontLabels& shown) {
    FontChoice c;
    // Lista and Prodotti start from the live record. ProdRist has one too but is taken from the
    // labels, which fontLabels fills from that same record.
    if (const FontRecord* r = liveFont(f); r && f != SetupFont::ProdRist) {
        c = {r->Font, static_cast<double>(r->Grandezza), r->Grassetto, r->Corsivo};
        return c;
    }
    c.name = shown.name;
    c.size = shown.size.toDouble();
    if (f == SetupFont::Driver) {
        // storeFont writes the translated yes and no words for Driver, so the same words are
        // compared here, ignoring case; another text counts as not bold.
        c.bold = shown.bold.compare(yesWord(), Qt::CaseInsensitive) == 0;
        c.italic = shown.italic.compare(yesWord(), Qt::CaseInsensitive) == 0;
    } else if (f == SetupFont::Parallela) {
        c.bold = shown.bold.toUpper() == QLatin1String("VERO");
        c.italic = shown.italic.toUpper() == QLatin1String("VERO");
    } else {
        // An exact match for Scontrino and ProdRist: "VERO" would not count here, though it does
        // for Parallela.
        c.bold = isVero(shown.bold);
        c.italic = isVero(shown.italic);
    }
    return c;
}

FontLabels storeFont(SetupFont f, const FontChoice& c) {
    const FontHome h = home(f);
    // Rounded once and used for the label, the file and the live record alike. In the default
    // rounding mode halves go to the even number: 10.5 gives 10 and 11.5 gives 12.
    const qint16 points = fontPoints(c.size);
    const bool driver = f == SetupFont::Driver;
    const FontLabels shown{c.name, QString::number(points), driver ? (c.bold ? yesWord() : noWord()) : veroFalso(c.bold),
                           driver ? (c.italic ? yesWord() : noWord()) : veroFalso(c.italic)};
    write(h, 0, shown.name);
    write(h, 1, shown.size);
    write(h, 2, shown.bold);
    write(h, 3, shown.italic);
    if (FontRecord* r = liveFont(f)) *r = {c.name, points, c.bold, c.italic};
    if (f == SetupFont::Scontrino) {
        // The live receipt font is what the file holds; a missing key gets its default.
        auto& live = cashDeskSettings().FontScontrino;
        QString* fields[] = {&live.FontNome, &live.FontSize, &live.Bold, &live.Corsivo};
        const char* defaults[] = {"Verdana", "12", "Falso", "Falso"};
        for (int i = 0; i < 4; ++i) {
            // This has to come after the four writes above, or the previous font would be made
            // live. "?" is the mark for a missing key.
            QString v = read(h, i, QStringLiteral("?"));
            if (settings::missing(v)) {
                v = QString::fromLatin1(defaults[i]);
                write(h, i, v);
            }
            *fields[i] = v;
        }
    }
    return shown;
}

// ---- Colours

const char* paletteKey(int slot) {
    static const char* keys[kPaletteSlots] = {"Sfondo1",        "Sfondo2",        "ListBackColor1", "ListBackColor2",
                                              "ListBackColor3", "ListBackColor4", "ListBackColor5", "ListForeColor1",
                                              "ListForeColor2", "ListForeColor3", "ListTitleColor1", "ListTitleColor2"};
    if (slot < 0 || slot >= kPaletteSlots) throw AppError(9, QStringLiteral("Subscript out of range"));
    return keys[slot];
}

qint32 paletteColour(int slot) { return *livePalette(slot); }

void storePaletteColour(int slot, qint32 colour) {
    *livePalette(slot) = colour;
    ScriviIni(settings::filePath(File::StationSetUp), QStringLiteral("InterfacciaUtente"), QString::fromLatin1(paletteKey(slot)),
              QString::number(colour));
}

qint32 tableColour(TableState s) { return *liveTableColour(s); }

void storeTableColour(TableState s, qint32 colour) {
    *liveTableColour(s) = colour;
    writeSetupKey(tableKey(s), QString::number(colour));
}

// ---- Product keys

const QStringList& pictureModes() {
    // A word's position is its option number, so the order must not change: "Mezza" is option 2.
    static const QStringList words = {"Intera", "PicturePulsante", "Mezza", "SoloPicture", "Nessuna"};
    return words;
}

int loadPictureMode() {
    const QString word = readSetupKey("Visualizzazione");
    const int option = static_cast<int>(pictureModes().indexOf(word));
    // An unknown word gives -1 and leaves the live mode as it was.
    if (option >= 0) stationSettings().ImmagineProdottiBanco = word;
    return option;
}

void storePictureMode(int option) {
    // Lets the -1 of loadPictureMode be passed back without a change, and keeps the index in
    // range.
    if (option < 0 || option >= pictureModes().size()) return;
    writeSetupKey("Visualizzazione", pictureModes()[option]);
    stationSettings().ImmagineProdottiBanco = pictureModes()[option];
}

QString productColouring(int option) {
    const QString word = option == 0 ? QStringLiteral("Per Prezzo") : option == 1 ? QStringLiteral("Casuale") : QStringLiteral("Nessuno");
    // Changes the live word only. It reaches the file with the COLORE_PRODOTTI row of applySetup.
    cashDeskSettings().COLORE_PRODOTTI = word;
    return word;
}

// ---- Pictures

QString placeholderPicture() {
    return station().databaseRoot +
           (station().italian() ? QStringLiteral("\\Images\\Servizio\\ImgNoDisponibile.jpg")
                                : QStringLiteral("\\Images\\Servizio\\ImgNoDisponibile_eng.jpg"));
}

// The "?" that storeMainPicture writes for an empty choice names no file, so it ends at the
// placeholder like an empty path.
QString shownPicture(const QString& file) {
    return !file.isEmpty() && platform::fileExists(file) ? file : placeholderPicture();
}

QString storedMainPicture() { return readSetupKey("ImgDefault", QString()); }

// The two pictures are kept in the Windows form, as the logo and the company data keep theirs: the
// database root's copy is read by every station.
QString pictureSetting(const QString& chosen) { return platform::windowsPath(chosen); }

void storeMainPicture(const QString& chosen) {
    const QString file = pictureSetting(chosen);
    writeSetupKey("ImgDefault", file.isEmpty() ? QStringLiteral("?") : file);
    if (!file.isEmpty()) cashDeskSettings().ImgDefault = file;
}

QString loadBackground() {
    const QString file = readSetupKey("ImgSfondoModuli", QString());
    // Reading also sets the live path, so this has to run before applySetup, which writes that
    // live value back to the file.
    interfaceSettings().PercorsoSfondoModuli = file;
    return file;
}

void storeBackground(const QString& chosen) {
    const QString file = pictureSetting(chosen);
    interfaceSettings().PercorsoSfondoModuli = file;
    writeSetupKey("ImgSfondoModuli", file.isEmpty() ? QStringLiteral("?") : file);
}

// ---- Print logo

namespace {
QVariant logoField() {
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT NomeLogoStampa FROM InformazioniUtente"));
    // A table without rows gives a null value, just as a NULL field does, so logoPathIsNull() is
    // true for both and logoPath() returns an empty text.
    return q.next() ? q.value(0) : QVariant();
}
}  // namespace

QString logoPath() { return logoField().toString(); }
bool logoPathIsNull() { return logoField().isNull(); }

// Stored in the Windows form, as the company-data window stores it: every station finds it.
void storeLogoPath(const QString& file) {
    if (file.isEmpty()) return;
    DbPuntoCassa.exec(QStringLiteral("UPDATE InformazioniUtente SET NomeLogoStampa = ?"), {pictureSetting(file)});
}

QString logoMarginsText() {
    const auto& m = stationSettings().MarginiLogo;
    // Margins of 1, 32, 7 and 2 give "1,32,7,2". QString::number uses a point for decimals in any
    // region, so the comma is free to separate the values.
    return QStringList{QString::number(m.Left), QString::number(m.Top), QString::number(m.Width), QString::number(m.Higth)}
        .join(',');
}

int storeLogoMargins(const QString& text) {
    auto& m = stationSettings().MarginiLogo;
    float* live[] = {&m.Left, &m.Top, &m.Width, &m.Higth};
    const char* keys[] = {"MarginiLeft", "MarginiTop", "MarginiWidth", "MarginiHigth"};
    // A comma separates values here even where it is the regional decimal mark: "1,5" is left 1
    // and top 5. Parts after the fourth are ignored.
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[,;]")));
    int stored = 0;
    for (int i = 0; i < 4; ++i) {
        if (i >= parts.size()) {
            // A missing part fails twice: its conversion and its write.
            for (int failed = 0; failed < 2; ++failed)
                TracciaErrore(AppError(9, QStringLiteral("Subscript out of range")), kWindow, QStringLiteral("CmdApplicaLogo_Click"));
            continue;
        }
        // A part is handled as a step of its own. One that is no number throws before its live
        // value, its key and the count are touched.
        runStep(kWindow, QStringLiteral("CmdApplicaLogo_Click"), [&] {
            const QString part = parts[i].trimmed();
            std::optional<double> v = readNumberWith(part, regionalMarks());
            if (!v) v = readNumberWith(part, regionalMarks(false));
            if (!v) throw AppError(13, QStringLiteral("Type mismatch"));
            *live[i] = static_cast<float>(*v);
            // The file gets the trimmed text as typed, not the converted number.
            writeSetupKey(keys[i], part);
            ++stored;
        });
    }
    // Below 4 when a part was missing or failed: "1;32" sets left and top and returns 2.
    return stored;
}

// ---- The station's warehouse

QString stationWarehouseName() {
    // A text that is not a number turns into 0, which is also the key's default.
    const qint16 id = static_cast<qint16>(readSetupKey("DivivUvida").trimmed().toInt());
    return CercaIdMagazzino(id);
}

qint16 storeStationWarehouse(const QString& name) {
    const qint16 id = CercaNomeMagazzino(name);
    writeSetupKey("DivivUvida", QString::number(id));
    return id;
}

void clearCashPoint(const QString& id) {
    // Empties the note but keeps the row; an id text that is no number is taken as 0.
    DbPuntoCassa.exec(QStringLiteral("UPDATE UbicazioneMagazzini SET Note = '' WHERE IdMagazzino = ?"), {id.toLongLong()});
}
