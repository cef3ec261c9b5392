#pragma once
// Interface settings that the windows and dialogs read: colours, keyboard switch, button look,
// background picture, yes and no words. Loaded at start-up with the station's settings; until
// then they hold the defaults below.
#include "core/forms/wincolor.h"

#include <QString>

struct InterfaceSettings {
    WinColor Sfondo2 = 14671839;          // [InterfacciaUtente]: window and key-catcher background
    WinColor ListForeColor1 = 7733505;    // message text of the message box
    WinColor ListTitleColor2 = 9830657;   // text of the string dialog and the flash notice
    bool TastieraVirtualeAttiva = true;   // [TastieraVirtuale] Attiva
    QString PercorsoSfondoModuli;         // the shared background picture of the windows
    QString Grafica = QStringLiteral("Vero");  // [UsoProgramma] Grafica: "Falso" gives plain buttons
    bool SfondoPulsante = true;           // [UsoProgramma] SfondoPulsante: skins get a face picture
    QString TipoMenu = QStringLiteral("Esteso");  // menu type of the last menu drawing
    QString ParolaSi, ParolaNo;           // translated yes and no words; empty: Traduci("Si"/"No")
};

InterfaceSettings& interfaceSettings();
void resetInterfaceSettings();
