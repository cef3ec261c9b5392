#pragma once
// The fonts of the table buttons of the table plan and of the course buttons, from the station's
// StFisc.ini [FontTavoli] and [FontPortate].
#include <QString>

struct TableFont {
    QString face = QStringLiteral("Verdana");
    float size = 8;
    bool bold = false;
    bool italic = false;
};

struct TableFonts {
    TableFont tables;   // [FontTavoli]
    TableFont courses;  // [FontPortate]
};

TableFonts& tableFonts();

void CaricaPersonalizzazioneTavoli();
