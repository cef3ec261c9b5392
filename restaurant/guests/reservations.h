#pragma once
// The reservation book Prenotazioni, opened by the table plan's "Prenotazioni" key: the bookings
// of TabellaPrenotazioni (rows with a name; the occupation rows of open orders have none), entered,
// edited by name and day, deleted and printed. A saved booking redraws the plan, which shows the
// booked table in the reserved colour with the name and the time.
#include "core/forms/form.h"

#include <functional>

class ListView;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct ReservationServices {
    // The plan redrawn on the room it shows (CaricaTavoli, default places).
    std::function<void()> redrawPlan;
};
ReservationServices& reservationServices();

class Prenotazioni : public Form {
    Q_OBJECT
public:
    Prenotazioni();

    QGroupBox* FrDati;
    ControlArray<QLabel> LblTitoli;
    QComboBox *CmbClienti, *CmbHh, *CmbMm, *CmdTavolo;
    QPushButton* CmdCli;
    QLineEdit *txtTelefonoPrenotazione, *txtCoperti, *txtDataPrenotazione, *TxtOraPre;
    QDateEdit* DtpDataPrenotazione;
    ListView* listprenota;
    QPushButton *cmdConferma, *CmdElimina, *cmdAnnulla, *CmdStampa, *cmdRicerca, *CmdEsci, *CmdTV;
    QLabel* ImgKeyVirtual;
    QLabel* ImgHelp;  // the window's manual

    bool editing = false;  // a listed booking was loaded into the fields

    void Caricalistaprenota();
    void CaricaComboTavoli();
    void PulisciCampi();
    void ElencaClienti();
    void listprenota_Click();
    void cmdConferma_Click();
    void CmdElimina_Click();
    void CmdStampa_Click();
    void CmdCli_Click();
    void CmdTV_Click();
    void ImgKeyVirtual_Click();
    void CmdEsci_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // "Elimina" usable, and drawn so, only while a listed booking is chosen.
    void enableDelete(bool on);
    void showKeyboardIcon();
};
