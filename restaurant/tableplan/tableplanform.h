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
#include <functional>
#include <initializer_list>

class ListView;
class QComboBox;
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
    int topShift() const;

    ControlArray<QPushButton> Command1;   // table buttons, index = NumTavolo
    ControlArray<SkinImage> pctElementi;  // furniture, 1 to 100
    QLabel* Label1;                       // room shown
    QLineEdit* TxtColoreTavoloAperto;     // colour (decimal) of the table being opened or closed
    QLineEdit* TxtCodiceTavoloAperto;
    QLineEdit* txtCodCassetto;            // the waiter code typed on the keyboard
    QGroupBox* CaricamentoInCorso;
    QStatusBar* StatusBar1;
    // The resize panel of "Modella Tavolo".
    QGroupBox* frRidimensiona;
    QScrollBar* vsAltezza;
    QScrollBar* vsLarghezza;
    QPushButton* cmdConfermaDimensione;
    // Room panel.
    QGroupBox* frIncasso;
    QLabel* lblIncassoSala;
    QGroupBox* FrPiattiServizio;
    ListView* ListPiatti;
    QLabel* LblTotCop;
    QLabel* LblTotIncasso;
    // Frames and command bar.
    QGroupBox* frOpzioni;                 // the options panel and its layout commands
    QPushButton *SSNuovasala, *cmdEliminaSala, *cmdAggiungiTavolo, *cmdEliminaTavoli, *cmdRidimensionaTav,
        *CmdGrandezzaTavoli, *cmdSalvaDefault, *cmdPiantaDefault, *cmdNewElemento, *CmdEliminaElArredo,
        *cmdEliminaElementoArredo, *cmdSpostaTavoli, *cmdConfermaPosizioni, *CmdIndietro;
    // The move-order frame.
    QGroupBox* FrSpostaOrdine;
    QComboBox *CmbSalaA, *CmbTavA, *CmbSalaB, *CmbTavB;
    QPushButton *Command2, *cmdAnnulla, *ImgHelp1, *ImgHelp;
    // The bill-request notice.
    QGroupBox* frNuovaRichiestaConto;
    QPushButton* lblAvvisoConto;
    QGroupBox* frPulsanteServizio;
    QGroupBox* frScorriSale;              // the room bar: "<<", the room's name, ">>"
    QPushButton* CmdSalaIndietro;
    QPushButton* CmdSalaAvanti;
    QTabWidget* SSTabMultimediale;
    QLabel* PictureFoto;
    QLabel* PictureVideo;                 // the webcam preview's host
    QPushButton *CmdPreventivi, *CmdRipristino, *SSModeli, *SSUscita, *cmdSpostaOrdine, *CmdCorrispettivi, *CmdPrenota,
        *cmdTakeAway, *CmdInvioMessaggio, *CmdRichiesteConto, *cmdCassetto, *CmdPuntoCassa, *cmdServizio, *CmdBooking,
        *CmdSetRefresh, *cmdStampaForm, *cmdIngressoClienti;

    // Public operations.
    void AttivaForm();
    void CmdSetRefresh_Click();
    void Command1_Click(int index);
    // Back from the order window of the table opened last: the plan shown, the table's colour
    // again, the wait panel through the pause, the room's panel and buttons refreshed; a light
    // station closes the databases its order window worked on. Ends the press.
    void returnFromOrder(int pauseMs);
    // Prepares the order window for the table; false when the waiter's code was refused or no
    // window is to be shown.
    bool AttivaPresaComandaNorm(qint16 iCodTavolo);
    QString MultiSelezioneGiap(qint16 TavoloA, qint16 TavoloDa, qint16 iLivello, const QString& sNomeSala, bool bManu);
    void ImpostaTavoloLibero(qint16 numero);
    void AttivaPresaComandaESC(qint16 index);
    void AttivaPresaComandaGIAP(qint16) {}
    void HideTaskbar();
    void UnhideTaskbar();
    void ToggleTaskBar();
    // The webcam of the "Web-Cam" tab.
    void CmdChiudiVideoZorid();
    void SSTabMultimediale_Click(int previousTab);
    void SSUscita_Click();
    void CmdSalaAvanti_Click();
    void CmdSalaIndietro_Click();
    void CmdPuntoCassa_Click();
    void cmdServizio_Click();
    void cmdStampaForm_Click();
    void CmdBooking_Click();
    // Command bar.
    void CmdPreventivi_Click();
    void CmdRipristino_Click();
    void CmdCorrispettivi_Click();
    void CmdPrenota_Click();
    void cmdTakeAway_Click();
    void CmdInvioMessaggio_Click();
    void CmdRichiesteConto_Click();
    void cmdCassetto_Click();
    void CmdIndietro_Click();
    void ImgHelp_Click(int which);
    // Moving an order.
    void cmdSpostaOrdine_Click();
    void CmbSalaA_Click();
    void CmbSalaB_Click();
    void Command2_Click();
    void cmdAnnulla_Click();
    void SpostaOrdine();
    // Rooms.
    void SSModeli_Click();
    void SSNuovasala_Click();
    void Label1_DblClick();
    void cmdEliminaSala_Click();
    // Tables: adding, deleting, moving and resizing.
    void cmdAggiungiTavolo_Click();
    void cmdEliminaTavoli_Click();
    void cmdSpostaTavoli_Click();
    void cmdRidimensionaTav_Click();
    void cmdConfermaDimensione_Click();
    void cmdConfermaPosizioni_Click();
    void vsLarghezza_Change();
    void vsAltezza_Change();
    // A drag of a table or a furniture image, grabbed at the offset, dropped at (x, y) of the window.
    bool Command1_MouseDown(int index, int button);
    void Form_DragDrop(QWidget* dragged, float x, float y);
    void Form_MouseDown();
    float OffsetPresaX = 0, OffsetPresaY = 0;
    // Default layout and uniform size.
    void cmdSalvaDefault_Click();
    void cmdPiantaDefault_Click();
    void CmdGrandezzaTavoli_Click();
    void DistribuisciTavoliOK();
    // Furniture.
    void cmdNewElemento_Click();
    bool pctElementi_MouseDown(int index, int button);
    void cmdEliminaElementoArredo_Click();
    void CmdEliminaElArredo_Click();
    // Customer entry tickets.
    void cmdIngressoClienti_Click();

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
    void endPress();
    void showRoom(const QString& room);
    bool waiterCodeCheck(qint32 order);
    QString VerificaCodiceCam(const QString& code, qint32 order);
    void setSizeBars(QPushButton* button);
    void showLoading(bool show);
    void CaricaTavoliDaSpostare();
    void CaricaTavoliDaOccupare();
    void fillTables(QComboBox* room, QComboBox* tables, bool withOpenOrder);
    void AggiungiTavolo();
    void CreaMultiTavoli();
    void addTable(const QString& identifier, bool askTop);
    void EliminaTavolo();
    void setLayoutButtons(std::initializer_list<QPushButton*> buttons, bool enabled);
    void CmdChiudiVideoristo();
    void cmdVideo_Click();
    // Ends the handler: the window unloads, a fresh one loads and shows modally; then after runs.
    void reloadModally(std::function<void()> after);

    void wireFurnitureImage(SkinImage* image, int index);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QWidget* dragged_ = nullptr;
    quintptr taskbarHandle_ = 0;
    int previousTab_ = 0;
    double LeftNuovoTavolo = -1000, TopNuovoTavolo = 3000;
    QString NumeroNuovoTavolo;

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

// The name of the plan window of the station's interface size ("frmnewstanza" at 1024x768,
// "frmNewStanza800x600" at 800x600).
QString tablePlanFormName();
// The plan window of the station's interface size, created and loaded on first use.
TablePlanForm& tablePlanForm();
// The plan window of the station's layout when it is loaded; nullptr otherwise.
TablePlanForm* loadedTablePlanForm();
