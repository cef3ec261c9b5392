#pragma once
// The one list of windows known to fail the touch layout check, and why.
#include <QString>
#include <map>

// Windows whose layout is still being made for touch elsewhere, with the reason, by name or by
// "name@screen" when only one screen is concerned. The check runs on them and prints what it
// finds; it fails only for windows not listed here. A listed window that passes is reported, so
// the entry can go.
inline const std::map<QString, QString> kKnownLayoutFailures = {
    {"FrmPortateComanda800x600", "order window at 800x600: its floating search and message frames keep positions that run past the screen"},
    {"PrincipaleCassa", "till window: its remaining faults are listed by the check"},
    {"FrmArchivioPortate", "dish archive: opened from the menu since its wiring landed, not yet laid out for touch"},
    {"FrmArchivioPortate800x600", "dish archive: opened from the menu since its wiring landed, not yet laid out for touch"},
    {"Varianti", "variants archive: opened from the menu since its wiring landed, not yet laid out for touch"},
    {"frmGeneri", "dish categories: opened from the menu since its wiring landed, not yet laid out for touch"},
    {"FrmUbicazioneMagazzini", "warehouse register: the other areas' windows are laid out in the next part of the touch work"},
    {"Prodotti", "product list: the other areas' windows are laid out in the next part of the touch work"},
    {"RepartiCassa", "department editor: the other areas' windows are laid out in the next part of the touch work"},
    {"MessChiusuraCassa@1024x768", "fiscal closure dialog: the other areas' windows are laid out in the next part of the touch work"},
    {"DistintaBase@800x600", "bills of materials: the other areas' windows are laid out in the next part of the touch work"},
    {"FrmMatricole@800x600", "serial numbers: the other areas' windows are laid out in the next part of the touch work"},
    {"frmNewCProduzione@800x600", "production centres: the other areas' windows are laid out in the next part of the touch work"},
    {"FrmSconti@800x600", "discount editor: laid out for the 1024x768 screen, the one its window is made for; an 800x600 "
                          "layout is still to be made"},
    {"frmClienti@800x600", "customer register: laid out for the 1024x768 screen, the one its window is made for; an 800x600 "
                           "layout is still to be made"},
    {"frmTastiera@800x600", "on-screen keyboard: designed 14820 twips wide, its 800x600 layout is still to be made"},
    {"frmPrincipale@800x600", "reduced menu: a key's caption has one line of room under the key's picture, so two-line "
                              "captions are cut; settled with the menu's pictures"},
};

// The reason a window is listed at this screen ("1024x768"); nullptr when it is not.
inline const QString* knownLayoutFailure(const QString& window, const QString& screen) {
    auto it = kKnownLayoutFailures.find(window + "@" + screen);
    if (it == kKnownLayoutFailures.end()) it = kKnownLayoutFailures.find(window);
    return it == kKnownLayoutFailures.end() ? nullptr : &it->second;
}
