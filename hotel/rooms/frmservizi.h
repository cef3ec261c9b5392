#pragma once
// frmServizi, "Servizi Disponibili": the register of the hotel's units (rooms and apartments)
// with their position, label, type, beds, price, booking state and amenities; units are added,
// changed and deleted here, booked ones are kept. One instance, shown without being modal from
// the booking shell.
#include "core/forms/form.h"

#include <array>

class ListView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmServizi : public Form {
    Q_OBJECT
public:
    frmServizi();
    ~frmServizi() override;

    QGroupBox* Frame1;
    QComboBox *CmbLabelRoom, *CbTipologia;
    QLineEdit *TxtOrdinale, *TxtPrezzoUnitario, *TxtNumLetti, *TxtIdStanza, *TxtOrdinaleOld;
    QCheckBox *CkTv, *CkCondizionatore, *CkWiFi, *CkSmoking, *CkBagno, *CkMiniBar, *CkCucina, *CkTelefono;
    QPushButton *CmdAggiungi, *CmdModifica, *CmdElimina, *cmdAnnulla, *CmdSalva, *CmdUscita;
    QGroupBox* FrRicercaVeloce;
    QComboBox* CmbCampiRicerca;
    QLineEdit* TextCerca;
    QPushButton *CmdCercaLista, *CmdSelTutti, *CmdStampaLista, *ImgHelp;
    ListView* ListServizi;
    QGroupBox* CaricamentoInCorso;

    std::array<QCheckBox*, 8> amenities() const;
    bool editing() const { return editing_; }

    void CaricaDatiDeiServizi();
    void CaricaTipologiaCamera();
    void ListServizi_Click();
    void CmdAggiungi_Click();
    void CmdModifica_Click();
    void CmdSalva_Click();
    void cmdAnnulla_Click();
    void CmdElimina_Click();
    void CmdSelTutti_Click();
    void CmdStampaLista_Click();
    void CmdUscita_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ClickPulsante(int index) override;

private:
    void PulisciText();
    void drawButtons(int aggiungi, int modifica, int elimina, int annulla, int salva);

    bool editing_ = false;
    QString editedServizi_;  // Servizi.ID of the unit being edited (a unit may lack its Stanze row)
};
