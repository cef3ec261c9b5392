#pragma once
// The letters window FrmStampaModelli ("Stampa Modelli"): four word-processor templates kept in
// numbered slots (SetUp.ini [StampaModelli]), one slot and one customer chosen, and "Apri" hands
// them to ApriFileWord. The customer account window opens it for its customer ("Modelli copia
// commissione"), which then cannot be changed.
#include "core/forms/controlarray.h"
#include "core/forms/form.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmStampaModelli : public Form {
    Q_OBJECT
public:
    FrmStampaModelli();

    ControlArray<QRadioButton> optModello;
    ControlArray<QLineEdit> TxtNomeModello;
    ControlArray<QPushButton> CmdSelMod;
    QComboBox* CmbCliente;
    QLabel* Label1;
    QPushButton *CmdOk, *cmdAnnulla, *ImgHelp;

    void ElencaClienti();
    void CmdSelMod_Click(int slot);
    void CmdOk_Click();
    void cmdAnnulla_Click();

    // The template file dialog (tests replace it): the chosen path, empty when cancelled.
    static std::function<QString(QWidget*)>& templateDialog();
    // The letter routine (ApriFileWord unless a test replaces it).
    static std::function<void(const QString& templatePath, qint32 customerCode)>& letterWriter();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
};
