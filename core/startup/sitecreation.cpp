#include "core/startup/sitecreation.h"

#include "core/data/databaseset.h"
#include "core/startup/demodata.h"
#include "core/startup/translationfile.h"
#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/base/inifiles.h"
#include "core/settings/siteregion.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "platform/paths.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace {

// The folder layout of a station that is also the database root.
const char* const kFolders[] = {
    "DataBase",  "Dati",          "Morvik",        "Stampe",      "InterScambio", "InterScambioStampe",
    "SbloccoTavoli", "Images",    "Images/Servizio", "ZonaScontrini", "Bilance",  "Drives/C",
    "Files",     "Images/ElmArredo",
};

struct IniDefault {
    const char* file;
    const char* section;
    const char* key;
    const char* value;
};

// Keys a new site starts with; everything else takes the defaults of the routines that read it.
const IniDefault kIniDefaults[] = {
    {"StFisc.ini", "Postazione", "Tipo", "Amministratore"},
    {"StFisc.ini", "Postazione", "UnitaRemovibile", "c:"},
    {"StFisc.ini", "Postazione", "CassaConCodice", "Falso"},
    {"SetUp.ini", "UsoProgramma", "Lingua", "Italiano"},
    {"Liste.ini", "Generale", "Creato", "Vero"},
};

// The demo station: a named master that opens on the table plan and prints its fiscal receipts
// on the simulated Epson printer.
const IniDefault kDemoIniDefaults[] = {
    {"StFisc.ini", "Postazione", "NomePostazione", "CASSA1"},
    {"SetUp.ini", "UsoProgramma", "ModalitaLavoro", "ZORID"},
    {"StFisc.ini", "RegCassa", "Modello", "EPSON-T90"},
    {"StFisc.ini", "RegCassa", "Simulatore", "Vero"},
    {"StFisc.ini", "RegCassa", "Presente", "Vero"},
};

// Flag pictures of the start-up window, drawn when the site has none.
void writeFlag(const QString& file, bool italian) {
    if (QFileInfo::exists(file)) return;
    QImage img(300, 200, QImage::Format_RGB32);
    QPainter p(&img);
    if (italian) {
        p.fillRect(0, 0, 100, 200, QColor(0, 146, 70));
        p.fillRect(100, 0, 100, 200, Qt::white);
        p.fillRect(200, 0, 100, 200, QColor(206, 43, 55));
    } else {
        p.fillRect(img.rect(), Qt::white);
        p.fillRect(130, 0, 40, 200, QColor(206, 17, 36));
        p.fillRect(0, 80, 300, 40, QColor(206, 17, 36));
    }
    p.end();
    if (!img.save(file, "JPG")) img.save(file, "PNG");
}

// Keyboard-switch icons: a key outline, green when on, grey when off.
void writeKeyboardIcon(const QString& file, bool on) {
    if (QFileInfo::exists(file)) return;
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QPen(on ? QColor(0, 140, 60) : QColor(130, 130, 130), 2));
    p.drawRoundedRect(3, 8, 26, 16, 3, 3);
    for (int x = 7; x <= 23; x += 4) p.drawPoint(x, 13);
    p.drawLine(9, 19, 23, 19);
    p.end();
    if (!img.save(file, "ICO")) img.save(file, "PNG");
}

// The till's price-level key: "P1" or "P2" on a light face.
void writePriceLevelPicture(const QString& file, const QString& level) {
    if (QFileInfo::exists(file)) return;
    QImage img(48, 32, QImage::Format_ARGB32);
    img.fill(QColor(235, 235, 235));
    QPainter p(&img);
    p.setPen(QColor(40, 40, 40));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(16);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, level);
    p.end();
    img.save(file, "PNG");
}

// The picture shown where a document or an item has none: its words on a light face in a thin frame.
void writeNotAvailablePicture(const QString& file, const QString& words) {
    if (QFileInfo::exists(file)) return;
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(QColor(240, 240, 240));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(160, 160, 160), 2));
    p.drawRect(img.rect().adjusted(4, 4, -5, -5));
    p.setPen(QColor(60, 60, 60));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(26);
    p.setFont(f);
    p.drawText(img.rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap, words);
    p.end();
    if (!img.save(file, "JPG")) img.save(file, "PNG");
}

// The table plan's furniture pictures, numbered as the palette's keys: a raised block, a stone
// wall, a window, a chest of drawers, a palm tree, a flower in a frame, a tree, a door with an
// arrow.
void writeFurniturePicture(const QString& file, int n) {
    if (QFileInfo::exists(file)) return;
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor wood(150, 95, 45), leaf(40, 140, 50), trunk(110, 70, 30), dark(40, 40, 40);
    switch (n) {
    case 1:  // a square block with a raised border
        p.fillRect(2, 2, 28, 28, QColor(190, 190, 190));
        p.fillRect(2, 2, 28, 3, Qt::white);
        p.fillRect(2, 2, 3, 28, Qt::white);
        p.fillRect(2, 27, 28, 3, QColor(90, 90, 90));
        p.fillRect(27, 2, 3, 28, QColor(90, 90, 90));
        break;
    case 2:  // a stone wall
        p.fillRect(1, 4, 30, 24, QColor(170, 160, 145));
        p.setPen(QPen(QColor(90, 80, 70), 1));
        for (int row = 0; row < 4; ++row) {
            const int y = 4 + row * 6;
            p.drawLine(1, y, 31, y);
            for (int x = (row % 2) ? 5 : 11; x < 31; x += 12) p.drawLine(x, y, x, y + 6);
        }
        p.drawRect(1, 4, 29, 23);
        break;
    case 3:  // a window, black and white
        p.fillRect(4, 4, 24, 24, Qt::white);
        p.setPen(QPen(Qt::black, 3));
        p.drawRect(4, 4, 24, 24);
        p.drawLine(16, 4, 16, 28);
        p.drawLine(4, 16, 28, 16);
        break;
    case 4:  // a chest of drawers
        p.fillRect(4, 3, 24, 25, wood);
        p.setPen(QPen(dark, 1));
        for (int k = 0; k < 3; ++k) {
            p.drawRect(6, 5 + k * 7, 20, 6);
            p.fillRect(14, 7 + k * 7, 4, 2, QColor(230, 200, 80));
        }
        p.fillRect(5, 28, 3, 3, dark);
        p.fillRect(24, 28, 3, 3, dark);
        break;
    case 5:  // a palm tree
        p.setPen(QPen(trunk, 3));
        p.drawLine(16, 30, 17, 12);
        p.setPen(QPen(leaf, 3));
        for (const QPoint& tip : {QPoint(4, 14), QPoint(8, 5), QPoint(17, 2), QPoint(26, 5), QPoint(29, 14)}) p.drawLine(QPoint(17, 11), tip);
        break;
    case 6:  // a flower in a frame
        p.setPen(QPen(wood, 3));
        p.drawRect(2, 2, 28, 28);
        p.setPen(QPen(leaf, 2));
        p.drawLine(16, 16, 16, 27);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 60, 90));
        for (const QPoint& c : {QPoint(16, 8), QPoint(21, 12), QPoint(11, 12), QPoint(16, 16)}) p.drawEllipse(c, 4, 4);
        p.setBrush(QColor(250, 210, 50));
        p.drawEllipse(QPoint(16, 12), 3, 3);
        break;
    case 7:  // a tree
        p.fillRect(14, 20, 5, 11, trunk);
        p.setPen(Qt::NoPen);
        p.setBrush(leaf);
        p.drawEllipse(QPoint(16, 12), 12, 10);
        break;
    default:  // a door with an arrow
        p.fillRect(7, 2, 18, 28, wood);
        p.setPen(QPen(dark, 1));
        p.drawRect(7, 2, 18, 28);
        p.setBrush(QColor(230, 200, 80));
        p.drawEllipse(QPoint(21, 17), 2, 2);
        p.setPen(QPen(QColor(200, 30, 30), 2));
        p.drawLine(2, 16, 12, 16);
        p.drawLine(12, 16, 8, 12);
        p.drawLine(12, 16, 8, 20);
        break;
    }
    p.end();
    if (!img.save(file, "ICO")) img.save(file, "PNG");
}

// Pictures every station needs: the start-up window's flags, the keyboard-switch icons, the
// till's price-level pictures, the not-available pictures in Italian and in every other language,
// the table plan's furniture pictures.
void writePictures(const QString& home) {
    const QString folder = home + "/Images/Servizio/";
    writeFlag(folder + "Italia.jpg", true);
    writeFlag(folder + "Inghilterra.jpg", false);
    writeKeyboardIcon(folder + "KEY_VIRTUAL_ON.ico", true);
    writeKeyboardIcon(folder + "KEY_VIRTUAL_OFF.ico", false);
    writePriceLevelPicture(folder + "Prezzo1.gif", QStringLiteral("P1"));
    writePriceLevelPicture(folder + "Prezzo2.gif", QStringLiteral("P2"));
    writeNotAvailablePicture(folder + "ImgNoDisponibile.jpg", QStringLiteral("Immagine non disponibile"));
    writeNotAvailablePicture(folder + "ImgNoDisponibile_eng.jpg", QStringLiteral("Image not available"));
    for (int n = 1; n <= 8; ++n) writeFurniturePicture(home + "/Images/ElmArredo/" + QString::number(n) + ".ico", n);
}

void writeMissing(const QString& home, const char* file, const char* section, const char* key, const QString& value) {
    const QString path = home + "\\" + file;
    if (LeggiIni(path, section, key, QStringLiteral("\x01")) == QStringLiteral("\x01")) ScriviIni(path, section, key, value);
}
void writeMissing(const QString& home, const IniDefault& d) { writeMissing(home, d.file, d.section, d.key, QString::fromLatin1(d.value)); }

// The demo translation list as Italian text -> its translation; empty for an Italian site.
QHash<QString, QString> demoTranslations(const QString& language) {
    QHash<QString, QString> words;
    if (language == QLatin1String("Italiano")) return words;
    try {
        for (const QStringList& row : translationRows(readSpreadsheetRows(QStringLiteral(":/data/demo/ListaTraduzioni.csv"))))
            if (row.size() >= 2 && !row.at(1).isEmpty() && !words.contains(row.at(0))) words.insert(row.at(0), row.at(1));
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("SiteCreation"), QStringLiteral("demoTranslations"));  // Italian texts
    }
    return words;
}

}  // namespace

bool createSite(const QString& folder, const SiteOptions& options, QString* error) {
    if (folder.trimmed().isEmpty()) {  // QDir("") is the current folder
        if (error) *error = "No folder name given for the site";
        return false;
    }
    const QString home = QDir(folder).absolutePath();
    if (!QDir().mkpath(home)) {
        if (error) *error = "Cannot create " + home;
        return false;
    }
    for (const char* f : kFolders) {
        if (!QDir(home).mkpath(f)) {
            if (error) *error = "Cannot create " + QDir(home).filePath(f);
            return false;
        }
    }
    writePictures(home);
    platform::setStationHome(home);
    for (const IniDefault& d : kIniDefaults) writeMissing(home, d);
    // The site's currency and VAT rates, from the language it is made in.
    settleSiteRegion(home, LeggiIni(home + "\\SetUp.ini", "UsoProgramma", "Lingua", "Italiano"));
    // The course-call messages, so that the first start shows them (its settings pass comes after
    // the messages are read). They are words the site's owner edits: a demo site made in another
    // language has them in that language.
    const QHash<QString, QString> siteWords =
        options.demo ? demoTranslations(LeggiIni(home + "\\SetUp.ini", "UsoProgramma", "Lingua", "Italiano")) : QHash<QString, QString>();
    for (const auto& [key, value] : courseCallDefaults(QStringLiteral("Non in uso"))) {
        writeMissing(home, "StFisc.ini", "CodificaSegue", key, isCourseCallMessageKey(key) ? siteWords.value(value, value) : value);
    }
    if (options.demo)
        for (const IniDefault& d : kDemoIniDefaults) writeMissing(home, d);
    StationState& st = station();
    st.programFolder = home;
    st.databaseRoot = home;
    st.isMaster = true;
    try {
        // The restaurant settings file starts with its defaults.
        if (!platform::fileExists(zoridPath())) {
            resetRestaurantSettings();
            DefaultFileZorid();
            QString palmari;
            SalvaFileZorid(palmari);
        }
        createSiteDatabases(/*withBookings=*/true);  // the payment forms live in the booking file
    } catch (...) {
        const AppError e = currentError();
        if (error) *error = "Cannot create the databases: " + e.description;
        return false;
    }
    if (options.demo) {
        try {
            dbZorid.open(home + "\\DataBase\\dbristorante.mdb");
            DbBar.open(home + "\\Dati\\DbBar.mdb");
            DbPuntoCassa.open(home + "\\Dati\\DbPuntoCassa.mdb");
            DbStoricoCassa.open(home + "\\Dati\\DbStoricoCassa.mdb");
            dbPrenotazioni.open(home + "\\DataBase\\dbPrenotazioni.mdb");
            fillDemoSite(home);
        } catch (...) {
            const AppError e = currentError();
            if (error) *error = "Cannot fill the demo site: " + e.description;
            closeDatabaseSet();
            return false;
        }
        closeDatabaseSet();
    }
    return true;
}
