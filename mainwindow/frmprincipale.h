#pragma once
// The main window: the menu of the program's modules by working mode, menu type and language,
// with their access checks, and the end of the program. Registered under its name, so the
// start-up loads it as it loads every long-lived window.
#include "core/forms/form.h"
#include "core/base/listmodel.h"
#include "mainwindow/menulayout.h"

#include <QMap>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

class frmPrincipale : public Form {
    Q_OBJECT
public:
    frmPrincipale();

    // Controls
    QLabel* LblNomeZorid;
    QLabel* LblTitolo;
    SkinImage* Logo;
    QGroupBox* CaricamentoInCorso;
    QProgressBar* ProgressBar1;
    ListModel ListValute;
    ListModel LstPortate;  // the main window's order list, not shown
    ControlArray<SkinLabel> LblCmdMenu;  // LblCmdMenù 0..43: hot spots of the graphic menu
    ControlArray<QFrame> ShapeToDraw;    // 0..8: group frames
    ControlArray<QLabel> LblShape;       // 0..10: group captions
    QPushButton* button(const QString& name) const;  // a menu command button; nullptr when none

    // Menu
    MenuLayout layout;
    ZoneTable ZoneMenu{};
    void DisegnaMenu(QString& TipoMenu);
    void SetVarMenu();
    // The owner's name moved up above a key its text would run under.
    void keepNameClearOfKeys();
    void SetPulsantiMenu();
    void IncapsulaPulsante(qint16& iIndex);
    void DisegnaShape(qint16& r1, qint16& r2, qint16& c1, qint16& c2, QString& caption);

    // Dispatch
    void chiamafunzione(qint16& n);
    void LblCmdMenu_Click(int index);
    // Runs the click handler of a menu button by its name.
    void clickButton(const QString& name);

    // Ending
    void CmdEsciProgramma_Click();
    void CmdMinimize_Click();
    // The end routine; other windows call it to end the program (after setting UscitaProgramma).
    void Form_Unload(int& Cancel) override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

    // Help, information, backup, updates
    void CmdHelp_Click();
    void CmdInformazioni_Click();
    void CmdBackUp_Click();
    void CmdAggiornamenti_Click();
    // Switches
    void CmdLavoraZorid_Click();
    void CmdLavoraCassa_Click();

    void Form_Activate() override;

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;

private:
    int nameTop_ = 0;  // the name's top as the menu places it, in twips
    void buildButtons();
    void openModule(const QString& module, const QString& window, int modal);
    void loadStep(int& step, const std::function<void()>& f);

    QMap<QString, QPushButton*> buttons_;
    QMap<QString, std::function<void()>> handlers_;
    bool frameworkUnload_ = false;
};

// The manual of a working mode (upper-cased) and language; empty when the mode has none.
QString manualFile(const QString& workingMode, bool italian);
