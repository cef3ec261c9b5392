#pragma once
// The table plan window: one room at a time, each table a button of Command1 indexed by its
// number, the command bar, the room panel and the loading frame. Both layouts are this class:
// frmnewstanza (1024x768) and frmNewStanza800x600 (tables drawn 800 twips higher).
//
//   TablePlanForm& plan = tablePlanForm();   // the station's layout, created and loaded on first use
//   plan.Command1_Click(12);
#include "core/forms/controlarray.h"
#include "core/forms/form.h"

#include <QString>

class ListView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QTabWidget;
class SkinImage;

class TablePlanForm : public Form {
    Q_OBJECT
public:
    explicit TablePlanForm(bool layout1024);
    bool layout1024() const { return layout1024_; }
    // Twips the layout draws tables higher than their stored Top.
    int topShift() const { return layout1024_ ? 0 : 800; }

    ControlArray<QPushButton> Command1;   // table buttons, index = NumTavolo
    ControlArray<SkinImage> pctElementi;  // furniture, 1 to 100
    QLabel* Label1;                       // room shown
    QLineEdit* TxtColoreTavoloAperto;     // colour (decimal) of the table being opened or closed
    QLineEdit* TxtCodiceTavoloAperto;
    QLineEdit* txtCodCassetto;            // the waiter code typed on the keyboard
    QGroupBox* CaricamentoInCorso;
    QStatusBar* StatusBar1;
    QScrollBar* vsAltezza;
    QScrollBar* vsLarghezza;
    // Room panel.
    QGroupBox* frIncasso;
    QLabel* lblIncassoSala;
    QGroupBox* FrPiattiServizio;
    ListView* ListPiatti;
    QLabel* LblTotCop;
    QLabel* LblTotIncasso;
    // Frames and command bar.
    QGroupBox* frOpzioni;
    QGroupBox* frPulsanteServizio;
    QGroupBox* frScorriSale;              // the room bar: "<<", the room's name, ">>"
    QPushButton* CmdSalaIndietro;
    QPushButton* CmdSalaAvanti;
    QTabWidget* SSTabMultimediale;
    QLabel* PictureFoto;
    QPushButton *CmdPreventivi, *CmdRipristino, *SSModeli, *SSUscita, *cmdSpostaOrdine, *CmdCorrispettivi, *CmdPrenota,
        *cmdTakeAway, *CmdInvioMessaggio, *CmdRichiesteConto, *cmdCassetto, *CmdPuntoCassa, *cmdServizio, *CmdBooking,
        *CmdSetRefresh, *cmdStampaForm, *cmdIngressoClienti;

    // Public operations.
    void AttivaForm();
    void CmdSetRefresh_Click();
    void Command1_Click(int index);
    void AttivaPresaComandaNorm(qint16 iCodTavolo);
    QString MultiSelezioneGiap(qint16 TavoloA, qint16 TavoloDa, qint16 iLivello, const QString& sNomeSala, bool bManu);
    void ImpostaTavoloLibero(qint16 numero);
    void AttivaPresaComandaESC(qint16 index);
    void AttivaPresaComandaGIAP(qint16) {}
    // There is no desktop taskbar to hide here; kept for the callers.
    void HideTaskbar() {}
    void UnhideTaskbar() {}
    void SSUscita_Click();
    void CmdSalaAvanti_Click();
    void CmdSalaIndietro_Click();
    void CmdPuntoCassa_Click();
    void cmdServizio_Click();
    void cmdStampaForm_Click();
    void CmdBooking_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    // The skins of the command bar and of the tables: ChiamaFunzioneSala.
    void ClickPulsante(int index) override;

private:
    void ChiamaFunzioneSala(qint16 index);
    // The command of a bar button by its button index (1..17); false when the index has none.
    bool runBarCommand(int buttonIndex);
    bool refusedOnLightStation();
    void showRoom(const QString& room);
    bool waiterCodeCheck(qint32 order);
    QString VerificaCodiceCam(const QString& code, qint32 order);
    void setSizeBars(QPushButton* button);
    void showLoading(bool show);

    bool layout1024_;
};

class frmnewstanza : public TablePlanForm {
    Q_OBJECT
public:
    frmnewstanza() : TablePlanForm(true) {}
};

class frmNewStanza800x600 : public TablePlanForm {
    Q_OBJECT
public:
    frmNewStanza800x600() : TablePlanForm(false) {}
};

// The plan window of the station's interface size, created and loaded on first use.
TablePlanForm& tablePlanForm();
// The plan window of the station's layout when it is loaded; nullptr otherwise.
TablePlanForm* loadedTablePlanForm();
