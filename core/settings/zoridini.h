#pragma once
// The restaurant settings of a site: DataBase\Zorid.ini under the database root, 52 lines in a
// fixed order, no sections or keys. The file also carries copies of values kept elsewhere (the
// company data, the function passwords, the pre-bill closing lines, the database folder, the
// removable unit); those lines are written but not read back. Function passwords go into the
// file only in their hashed form.
#include "platform/currency.h"

#include <QString>

struct RestaurantSettings {
    QString reserved7, reserved8;                        // lines 7, 8: kept as read
    float coefficienteRicarico = 2;                      // 9: mark-up coefficient
    quint8 aliquotaIva = 10, aliquotaIva2 = 10;          // 10, 11: VAT rates (second enabled when not 0)
    quint8 ritenuta = 20;                                // 12: withholding rate
    QString postazioneSala = QStringLiteral("Amministratore");  // 14 on a room station: kept as read
    QString avvisoComanda = QStringLiteral("Vero");      // 15
    QString stampaAutomatica = QStringLiteral("Vero");   // 16: printing at the production places
    qint32 coloreSfondo = 16711680;                      // 17
    QString immagineSfondo;                              // 18: table-plan background picture
    QString invioAutomaticoPortate = QStringLiteral("Vero");  // 19
    QString tempoOccupazione = QStringLiteral("60");     // 20: minutes
    bool palmari = false;                                // 21: hand-held order terminals
    QString colore23 = QStringLiteral("65535");          // 23
    QString scontriniPalmari = QStringLiteral("Vero");   // 24
    QString gestioneTavoloSoci = QStringLiteral("Falso");     // 27
    QString selezioneMultiTavolo = QStringLiteral("Falso");   // 28
    double percentualeServizio = 10;                     // 29
    QString soloCodice = QStringLiteral("Falso");        // 30
    QString servizioInUso = QStringLiteral("Falso");     // 31
    QString copertoInUso = QStringLiteral("Falso");      // 32: "Ingresso / Consumazione"
    platform::Currency importoCoperto{12};               // 33
    QString generiMenuFisso;                             // 39
    platform::Currency prezzoMenuFisso{10};              // 40
    QString passwordCassetto = QStringLiteral("Falso");  // 45: drawer opens only after its password
    double percentualeMezzaPorzione = 70;                // 46
    QString lettoreChip = QStringLiteral("Falso");       // 47
    QString mantieniPortata = QStringLiteral("Falso");   // 48
};

RestaurantSettings& restaurantSettings();
void resetRestaurantSettings();

constexpr int kZoridLines = 52;
QString zoridPath();  // database folder + "\Zorid.ini"

// Rewrites Zorid.ini from the current values; palmari receives line 21 ("Vero"/"Falso"). Stations
// share the file: it is replaced whole (temporary file, rename) under the lock of its sidecar file.
void SalvaFileZorid(QString& palmari);
// Loads the lines read back, then the background picture of StFisc.ini [ImgSFONDO] Percorso.
void LeggiFileZorid();
// Sets every value with a default to it and empties pre-bill closing lines 5 and 6.
void DefaultFileZorid();

// An amount typed or stored in the regional form, exact: AppError 13 when the text is no number.
platform::Currency readRegionalAmount(const QString& text);

// The real cost of a dish: its menu price divided by the mark-up coefficient, half up to the cent.
platform::Currency CalcolaCostoReale(platform::Currency prezzoMenu);
