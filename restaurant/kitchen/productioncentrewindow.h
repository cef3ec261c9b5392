#pragma once
// The production-centre set-up window (frmNewCProduzione): the centres as the in-memory centre
// table holds them, and a centre added, changed or deleted through saveProductionCentre /
// deleteProductionCentre, with the driver font of a centre and the port of the second pre-bill
// printer. Opened modally by the set-up, settings and item-card windows.
#include "core/forms/form.h"

#include <QFont>
#include <functional>
#include <optional>

class ListView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmNewCProduzione : public Form {
    Q_OBJECT
public:
    frmNewCProduzione();
    ~frmNewCProduzione() override;

    ListView* ListaStampanti;
    QGroupBox *frInserimentoDati, *frElencoConfigurazione, *FrFont, *frPreconto, *CaricamentoInCorso;
    QLineEdit *txtNomeCentroP, *TxtNumBeep, *TxtNomePc, *TxtPathSlave, *TxtIdList;
    QComboBox *CmbTipoCentro, *CmdTipoComunicazione, *CmbListaDriver, *cbPorta, *CmdSecondaPortaPreconto;
    QLabel* LblNomeDrive;
    QCheckBox *CkFiscale, *CkStampa80mm, *CkMaster;
    ListView* LstDevice;
    QPushButton* CmdFontStampa;
    QLabel *FntDriver, *DimDriver, *GrassettoDriver, *CorsivoDriver;
    QPushButton *CmdUscita, *CmdAggiungi, *CmdModifica, *CmdElimina, *cmdConferma, *cmdAnnulla;
    QLabel* ImgHelp;

    // The button state: 1 new centre, 2 idle, 3 editing.
    int buttonState() const { return state_; }

    void CaricaStampanti();
    void leggiPathPc();
    void PulisciCampi();
    void DisponiInfo(int index);
    void ListaStampanti_Click(int row);
    void ListaStampanti_DblClick(int row);
    void LstDevice_DblClick(int row);
    void CmdAggiungi_Click();
    void CmdModifica_Click();
    void CmdElimina_Click();
    void cmdConferma_Click();
    void cmdAnnulla_Click();
    void CmdUscita_Click();
    void CmdFontStampa_Click();
    void CmbTipoCentro_Click();
    void CmdTipoComunicazione_Click();
    void CkMaster_Click();

    // The font dialog; tests replace it. Answers the chosen font, or nothing when cancelled.
    static std::function<std::optional<QFont>(const QFont& preset)>& fontChooser();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;

private:
    void StatoPulsanti(int state);
    // The "Caricamento" notice with its bar, in front of the window, while a change is stored.
    void showBusy(bool on);
    void selectOrAdd(QComboBox* box, const QString& text);
    int state_ = 2;
};
