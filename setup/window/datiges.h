#pragma once
// datiges, "Informazioni Utente": the company's own record (InformazioniUtente), shown locked and
// unlocked with the general function password; the interface language, the print logo, the
// distributor data (behind the "AOT" password), the about box, help and the support links.
// Opened by the main window's information key and by the functions menu.
#include "core/forms/controlarray.h"
#include "core/forms/form.h"

#include <QMap>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SkinImage;

class datiges : public Form {
    Q_OBJECT
public:
    datiges();

    QLabel* LblTitolo;
    // The seventeen company boxes by column of InformazioniUtente.
    QMap<QString, QLineEdit*> boxes;
    QLineEdit *TxtNomeTitolare, *txtRagioneSociale, *txtIndirizzo, *txtCitta, *txtPIVA, *txtTelefono, *txtFax,
        *TxtNumRea, *TxtNomeLogoStampa;
    QLabel* Label15;
    QPushButton *CmdOk, *CmdModifica, *CmdEsci, *CmdCambiaLogo, *CmdInfo;
    QLabel* ImgHelp;  // the help picture
    QComboBox* CmbLingua;
    QLabel *ImgBandiera, *ImgLogoStampa;
    QPushButton* Label23;  // the support web address: a link
    ControlArray<QPushButton> LblDistributore{this, "LblDistributore"};
    ControlArray<QPushButton> LblIndMail{this, "LblIndMail"};
    QGroupBox* FrDistributore;
    QLineEdit *TxtRagSocDis, *TxtIndDis, *TxtCittaDis, *TxtTelDis, *TxtIntDis;
    QPushButton *CmdConfDis, *CmdEsciDis;

    void CaricaDatiUtente();
    void SalvaDatiUtente();
    void CmdOk_Click();
    void CmdModifica_Click();
    void CmdCambiaLogo_Click();
    void CmbLingua_Click();
    void LblDistributore_Click();
    void CmdConfDis_Click();
    void CmdEsciDis_Click();
    void CmdInfo_Click();
    bool editing() const;

    // The shell's open of an address (web, "mailto:", file); replaced in tests.
    static std::function<int(const QString&)>& shellOpen();
    static int Link(const QString& address);
    // The file-open dialog of the print logo: the chosen file, empty when cancelled.
    static std::function<QString()>& logoChooser();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;

private:
    void skin(bool editing);
    QString listeIni() const;
};
