#pragma once
// The data import window AggiornaArchivio ("Importazione files"): a spreadsheet from the folder
// list is read into the work list ListFileRecord (plainly, or by the automatic reading that matches
// product names), the tabs say which list column feeds which field, and the commands write the
// list into the archives: the stock count ("Genera"), the customers ("Aggiorna Clienti"), the
// dishes ("Crea Menù", working mode ZORID), the tobacco price list; "Network" opens the automatic
// update window. Hidden keys fill the load and requisition lists from a document list ("Leggi
// file") and book them again ("Genera Requisizioni") or calibrate the costs from them ("Calibra");
// a click on a requisition row opens the product picker that names the row's product.
#include "core/forms/controlarray.h"
#include "core/forms/form.h"

#include <functional>

class ListView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

class AggiornaArchivio : public Form {
    Q_OBJECT
public:
    AggiornaArchivio();

    QGroupBox *Frame2, *Frame1, *Frame3, *FrClienti, *FrTabProdotti, *CaricamentoInCorso;
    QListWidget *DirExcel, *FileExcel;
    ControlArray<QRadioButton> OptAggiornamento, CkTipoCarico, OptKey;
    QCheckBox *CkCaricoFattura, *CkLetturaAutomatica, *CkProd, *CheckAccoda, *CkAccodaTipoMat, *CkSomma;
    QComboBox *Fornitore, *CmbReparto, *Genere;
    QLineEdit *TxtRiga, *TxtCarSpeciale;
    QPushButton *CmdPulisci, *CmdAggiornaDb;
    ListView *ListFileRecord, *LstProdotti, *LstRequisition, *LstDoc;
    QLabel *Label1, *Label2, *Label3;
    QTabWidget* SSTab1;
    ControlArray<QLineEdit> TxtCampo;
    ControlArray<QLabel> LblCampo;
    QLineEdit *TxtIniInventario, *TxtIdMagazzino, *TxtNumDocumento, *TxtInizioRigaCli, *TxtFileScelto;
    QComboBox* CbMagazzino;
    QDateEdit* MaskDalInventario;
    QProgressBar* ProgressBar1;
    QPushButton* Command1;  // "Calcola Lista", hidden
    QPushButton* Command2;  // "Calibra", hidden
    QPushButton* CmdLeggiDaFile;  // "Leggi file", hidden
    QPushButton* CmdOkProdIns;    // "Genera Requisizioni", hidden
    // The product picker, opened by a click on a requisition row.
    QGroupBox *FrProdotti, *FrRicercaVeloce;
    QComboBox* CmbCampiRicerca;
    QLineEdit *TextCerca, *TxtIndex;
    QPushButton *CmdCercaLista, *CmdSelTutti, *CmdStampaLista;
    QPushButton *CmdInventario, *CmdAggionaClienti, *CmdInternet, *CmdPrezzoTabacchi, *CmdUscita, *CmdCreaMenu, *ImgHelp;

    QString folder() const { return folder_; }
    void setFolder(const QString& folder);  // lists its folders and files; throws when it cannot be read

    void DirExcel_Click(const QString& entry);
    void FileExcel_Click(const QString& fileName);
    void CmdLoadExcell_Click();
    void CmdLoadTesto_Click();
    void CmdAccess_Click();
    void CbMagazzino_Click();
    void Command1_Click();
    void Command2_Click();
    void CmdLeggiDaFile_Click();
    void CmdOkProdIns_Click();
    void LstRequisition_Click(int row);  // 1-based
    void LstProdotti_Click(int row);
    void CalcolaTotaliFile();
    void CkTipoCarico_Click(int index);
    void CmdInventario_Click();
    void CmdAggionaClienti_Click();
    void CmdAggiornaDb_Click();
    void CmdPulisci_Click();
    void CmdInternet_Click();
    void CmdPrezzoTabacchi_Click();
    void CmdCreaMenu_Click();
    void CmdUscita_Click();

    // The address of the tobacco price list (root SetUp.ini [PrezziTabacchi] Indirizzo).
    static QString tobaccoPriceListAddress();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;

private:
    void buildInventoryTab(QWidget* page);
    void buildCustomersTab(QWidget* page);
    void buildProductsTab(QWidget* page);
    void CaricaCboReparto();
    void CaricaFornitori();
    void CaricaCboGeneri();
    void loading(bool shown);
    QString chosenFile() const;
    void showCounters(const QString& first, const QString& second, const QString& third);
    void showTotals(const ListModel& list, int quantityColumn, int costColumn);
    int boxValue(int box) const;   // the column number in TxtCampo(box), 0 when none
    void CaricaLstProdotti();

    QString folder_;
};
