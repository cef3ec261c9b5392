#pragma once
// Interface and program-use settings of SetUp.ini and a few StFisc.ini keys, loaded by
// LEGGIIMPOSTAZCASSA: colours, fonts, background picture, on-screen keyboard, function
// passwords, room-station restrictions and the cash-desk options.
#include "core/base/listmodel.h"
#include "core/settings/stationsettings.h"

#include <QString>
#include <array>

struct InterfaceSettings {
    std::array<qint32, 5> Prenotazione{};  // [Palette] Prenotazione0..4: booking planner legend
    std::array<QString, 6> Rigo;           // [FrasiFinali] Rigo1..6: closing lines of the pre-bill
    // Function passwords 6 to 1 ([TrasmissioneDati] of the root StFisc.ini), as stored; empty: not set.
    QString LevelQ, LevelT, LevelR, LevelS, LevelZ, LevelU;
    QString PercorsoSfondoModuli;           // background picture of the windows; empty: none
    bool TastieraVirtualeAttiva = true;     // the on-screen keyboard is on
    QString DrvSalvaDati;
    qint32 ListBackColor1 = 0, ListBackColor2 = 0, ListBackColor3 = 0, ListBackColor4 = 0, ListBackColor5 = 0;
    // Defaults until loaded: a dark blue message text, a dark blue dialog text, a light grey background.
    qint32 ListForeColor1 = 7733505, ListForeColor2 = 0, ListForeColor3 = 0;
    qint32 ListTitleColor1 = 0, ListTitleColor2 = 9830657;
    qint32 Sfondo1 = 0, Sfondo2 = 14671839;
    FontRecord FontProdotti;  // product keys and skinned button captions
    FontRecord FontLista;     // lists of the windows
    bool SfondoPulsante = true;  // skins get a face picture
    QString Grafica = QStringLiteral("Vero");  // [UsoProgramma] Grafica: "Falso" leaves buttons plain
    QString TipoMenu = QStringLiteral("Esteso");  // menu type of the last menu drawing
    QString ParolaSi, ParolaNo;  // translated yes and no words; empty: Traduci("Si"/"No")
    // Room-station restrictions: each bars one key of the order window on a room station.
    bool barCancelAllOrders = false;  // [SlaveSala] AOT
    bool barDeleteCourse = false;     // [SlaveSala] EliminaPortata
    bool barVariants = false;         // [VariantiPCSala] Attive
    bool barPriceChange = false;      // [SlaveSala] VariaPrezzo
    bool barPrintingOff = false;      // [SlaveSala] DisattivaStampe

    // Function password n (1 to 6) as stored; empty for any other n.
    QString functionPassword(int n) const;
};

struct CashDeskSettings {
    QString ScontiSuFascieOrarie;
    QString QualePrezzo;              // "1" by name, "2" by price
    bool SCONTO_PERCENTUALE = false;
    QString ValScontoConv;
    QString DetraiMagaz;
    QString LimiteScontrino;          // receipt total that asks for confirmation; empty: never
    qint16 CodRepartoManualeDefault = 0;
    QString ImgDefault;
    qint32 Colore = 0;
    QString COLORE_PRODOTTI;          // "Per Prezzo", "Casuale" or "Nessuno"
    bool OrdinaPerNome = false;
    bool ConSubTot = false;
    QString TipoProgramma;
    QString QuantiPC;
    QString ContiMultipli, PrezziMultipli;
    bool TaglieColori = false;
    QString CompattaProdotti;         // product-list mode: "Vero" the genre first, then its sizes and colours
    QString RepartiUniciIVA;
    struct { QString FontNome, FontSize, Bold, Corsivo; } FontScontrino;
    qint16 NumeroProdotti = 0;        // product keys per screen: 18, 28, 32, 40, 50 or 60
    QString VediPrezzo;
    double LarghezzaTastoProdotto = 0, AltezzaTastoProdotto = 0;  // twips
    qint16 LunghezzaNomeProdotto = 0;
    QString MessaggioSottoScortaAttivo;
    bool ScaricoVendite = false;
};

InterfaceSettings& interfaceSettings();
// The station's list font (FontLista) as a list takes it.
ListFont stationListFont();
CashDeskSettings& cashDeskSettings();
void resetInterfaceSettings();  // both structures (tests)

// Loads the fields above; every call reads every key again (the cash desk reloads after it
// changes the number of product keys). Repairs go to the station SetUp.ini.
void LEGGIIMPOSTAZCASSA();
