#pragma once
// FrmStampaTessere ("Stampa etichette"): picks the customers whose fidelity cards, or the stock
// items whose price labels, the label-sheet window ESF0BARC prints. It draws and prints nothing
// itself. A customer's card code is "987" followed by the code in at least five digits.
#include "core/forms/form.h"

#include <QString>
#include <array>

class ListModel;
class ListView;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

// The card code of a customer: 7 gives 98700007.
QString cardCode(qint32 codiceCliente);

// The label-sheet window ESF0BARC as far as the card printing needs it: its rows and columns per
// sheet and the list it prints from ("Clienti" or "Magazzino"), then shown modally; it takes the
// ticked rows of that list of FrmStampaTessere.
class LabelSheetWindow {
public:
    virtual ~LabelSheetWindow() = default;
    virtual void setSheet(const QString& et_v, const QString& et_o, const QString& tipoLista) = 0;
    virtual void showModal() = 0;
};
// The label-sheet window in use: the one installed at load (setDefaultLabelSheetWindow), or a
// test's stand-in until the next reset.
LabelSheetWindow*& labelSheetWindow();
bool setDefaultLabelSheetWindow(LabelSheetWindow* window);

class FrmStampaTessere : public Form {
    Q_OBJECT
public:
    FrmStampaTessere();
    ~FrmStampaTessere() override;

    QTabWidget* SSTab1;
    ListView *ListaMagazzino, *LstClienti;
    QLineEdit *TxtNumEti_Ver, *TxtNumEti_Ori, *TxtFormCall;
    QPushButton *CmdStampa, *CmdClose, *ImgHelp;
    // Quick-search panels: element 1 serves ListaMagazzino, element 2 LstClienti (index 0 unused).
    std::array<QGroupBox*, 3> FrRicercaVeloce{};
    std::array<QComboBox*, 3> CmbCampiRicerca{};
    std::array<QLineEdit*, 3> TextCerca{};
    std::array<QPushButton*, 3> CmdCercaLista{}, CmdSelTutti{}, CmdStampaLista{};
    QGroupBox* CaricamentoInCorso;
    QProgressBar* ProgressBar1;

    void CmdStampa_Click();
    void CmdClose_Click();
    void CmdSelTutti_Click(int index);
    void CmbCampiRicerca_Click(int index);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;

private:
    ListView* panelList(int index) const;
    void storeColumnWidths();
};

// Opens the window modally: from the customer register (no caller) or from the stock window's
// labels key (caller "Magazzino", written into TxtFormCall).
void apriStampaTessere(const QString& chiamante = QString());
