#pragma once
// FrmAddebitoGiornaliero, "Addebito Giornaliero": the daily room charge by hand. The list of the
// stays due on the picked day in the chosen mode, their guests, and "Conferma" posting the
// ticked rows. The list and the posting are the plain functions of hotel/dailycharge.h.
#include "core/forms/form.h"
#include "hotel/dailycharge.h"

#include <array>

class ListView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmAddebitoGiornaliero : public Form {
    Q_OBJECT
public:
    FrmAddebitoGiornaliero();
    ~FrmAddebitoGiornaliero() override;

    QDateEdit* dtDataAddebito;
    std::array<QRadioButton*, 3> OptAddebito{};
    QGroupBox* FrOrario;
    QLineEdit* TxtOrarioAddebito;
    QCheckBox* CkAddebitoAutomatico;
    ListView *ListServizi, *LstOccupanti;
    ListModel lstConto;
    QString TxtCodPrenotazione = QStringLiteral("0");
    QGroupBox* FrRicercaVeloce;
    QComboBox* CmbCampiRicerca;
    QLineEdit* TextCerca;
    QPushButton *CmdCercaLista, *CmdSelTutti, *CmdStampaLista;
    QPushButton *cmdAnnulla, *cmdConferma, *CmdValuta, *ImgHelp;

    dailycharge::Mode mode() const;
    void CaricaListaAddebiti(const QDate& day);
    int CreaAddebito(int* failed = nullptr);  // the rows posted; failed: the ticked rows whose posting failed

    void OptAddebito_Click();
    void CkAddebitoAutomatico_Click();
    void TxtOrarioAddebito_Change();
    void ListServizi_Click();
    void ListServizi_DblClick();
    void CmbCampiRicerca_Click();
    void cmdAnnulla_Click();
    void cmdConferma_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;

private:
    qint32 selectedBooking() const;
    bool loading_ = false;
};
