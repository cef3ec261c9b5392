#pragma once
// GestioneOrdini800x600, "Gestione Ordini": the customer order window of the 800x600 layout. An
// order is taken for one customer from the stock list, the items sold in a period, the items
// below their minimum and the saved offers; each row names its supplier, its packs and packaging
// type, and is ordered from the supplier or taken from stock. The order is saved through the
// supplier-order store (warehouse/supplierorders/), in the same unit and with the same counter as
// the 1024x768 window's orders; saved orders are reopened, deleted, archived and printed. The
// rows are held typed (EntryRow); ListOrdine shows them.
#include "core/base/listmodel.h"
#include "core/forms/form.h"
#include "platform/apperror.h"
#include "trade/supplierorders/orderwindowparts.h"
#include "warehouse/supplierorders/orderentry.h"
#include "warehouse/supplierorders/supplierorderstore.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class ListView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

class GestioneOrdini800x600 : public Form {
    Q_OBJECT
public:
    // An order row as the window holds it: what is stored, and what the list shows besides.
    struct EntryRow : supplierorders::OrderRow {
        double perPack = 0;            // "Qta": contents of one pack
        platform::Currency salePrice;  // "Prezzo Un."
        bool notes = false;            // "Mov.Appunti": set aside for another order
        bool notesMarked = true;       // "Mov.Appunti" written ("Vero"/"Falso"); a reopened row's is empty
    };

    // What a save came to.
    enum class SaveResult { Saved, Refused, Failed };

    GestioneOrdini800x600();
    ~GestioneOrdini800x600() override;

    // Window state.
    QString StatoOrdine = QStringLiteral("NEW");
    qint32 NumOrdineAperto = 0;
    QString NomeOrdine;
    QString ClienteOrdine;
    std::optional<qint32> CodClienteOrdine;
    qint32 IdAgenteOrdine = 0;
    qint32 CodClienteRiga = 0;
    bool OrdineAgente = false;  // an agent's order: its rows record CodClienteRiga (no step sets it)
    bool OrdineModificato = false;
    bool RigheAppuntate = false;
    bool SalvaAppunti = false;
    QString ListaOrigine;
    int RigaProdotto = 0;
    std::vector<supplierorders::PackagingLine> TipiImballo;  // the frame's packaging lines
    QString FornitoreProdotto, CodFornitoreProdotto;
    std::vector<EntryRow> rows;      // what ListOrdine shows
    std::vector<EntryRow> ListaAppunti;  // note rows set aside by "Salva"
    supplierorders::CustomerOrderTotals totals;

    // Controls.
    QTabWidget* SSTab1;
    QGroupBox *FrProdotti, *FrOrdini, *FrOfferte, *Frame1, *Frame2;
    QPushButton* CmdSelFornitore;
    ListView *ListProdotti, *ListFornitori, *ListOrdiniSalvati, *ListClientiAgenti, *ListOfferteSalvate, *ListVenduto, *ListaSottoScorta,
        *ListOrdine;
    QLabel *LblProdottiMagazzino, *LblListaGenerica, *LblProdottiOrdine;
    std::array<QGroupBox*, 4> FrRicercaVeloce{};
    std::array<QComboBox*, 4> CmbCampiRicerca{};
    std::array<QLineEdit*, 4> TextCerca{};
    QDateEdit *DataDalVenduto, *DataAlVenduto;
    QPushButton *CmdCercaVenduto, *CmdInsProdVenduti, *CmdInsSottoScorta;
    QLineEdit* TxtMinimo;
    QComboBox* CmbClienti;
    QPushButton* CmdCliente;
    QGroupBox* FrTotali;
    QLabel *LblTotOrdine, *LblCaptioColli, *LblColli, *LblTotalePz, *LblTotaleKg, *LblTotaleLt;
    QPushButton *CmdStoricizza, *CmdStampa, *CmdPulisciLista, *CmdNuovoOrdine, *CmdElimina, *CmdSalvaOrdine, *CmdEsci, *CmdTabelle,
        *CmdOrdiniMag, *ImgHelp;
    ListModel ListaStampaOrdine, ListTotaliFor;

    // Quantity frame.
    QGroupBox* FrQtaColli;
    QLabel *LblDescrizione, *LblClienteAgente, *LblTotColli, *LblTotQtaKg, *LblTotManuale;
    QCheckBox *CkMagazzino, *CkAppunti;
    QLineEdit *TxtColliManuale, *TxtContenutoManuale, *TxtNoteProdotto, *TxtMatricola;
    QPushButton *CmdMatricola, *CmdConfermaQta, *cmdAnnulla;
    struct PackagingControls {
        QLabel* LblTipoImballo;
        QLineEdit* TxtNumColli;
        QLabel *LblDesTipo, *LblTotImballo;
    };
    std::vector<PackagingControls> packagingRows;  // element 0 designed, the others made per item

    // Save frame, new-order frame, archive frame, row change, look-ups, loading.
    QGroupBox* FrSalvaOrdine;
    QDateEdit *DataInvio, *DataConsegna;
    QLabel *LblGgInvio, *LblGgConsegna;
    std::array<QRadioButton*, 2> OpCausaleOrdine{};
    QLineEdit* TxtNote;
    QPushButton *CmdConfOrdine, *CmdannullaOrdine;
    QGroupBox* FrNuovoOrdine;
    QComboBox* CmbClientiNuovoOrdine;
    QPushButton *CmdClienti1, *CmdConfNuovo, *CmdEsciNuovo;
    QGroupBox* FrEliminazioneOrdini;
    QDateEdit* DataEliminazione;
    QLabel* LblGgSetEli;
    QLineEdit* TxtNumOrdineCliente;
    QPushButton *CmdEliOrdData, *CmdEsciEli;
    QGroupBox* FrModifica;
    QLineEdit *TxtQtaModifica, *TxtNoteModifica;
    QPushButton *CmdConfModifica, *CmdAnnullaModifica;
    QGroupBox* FrTabelle;
    ListView* ListaTabelle;
    QPushButton* CmdChiudiTabelle;
    QGroupBox* CaricamentoInCorso;
    QProgressBar* ProgressBar1;

    // Start, state and lists.
    void BloccaElementi();
    void SbloccaElementi();
    void SSTab1_Click();
    void CaricaMagazzino(const QString& supplier);
    void CaricaFornitori();
    void CaricaClienti();
    void CaricaOrdini();
    void CaricaOfferte();
    void CaricaVenduto();
    void TextCerca_KeyUp(int index, int keyAscii);
    void CaricaSottoScorta();
    void CalcolaTotaleOrdine();
    void showRows();

    // Entry.
    void CheckCliente();
    void CmdCliente_Click(QComboBox* box);
    void ListProdotti_Click();
    void ListProdotti_ItemCheck();
    void ListVenduto_DblClick();
    void ListFornitori_Click();
    void CmdSelFornitore_Click();
    void CaricaFrameQuantita();
    void TxtColliManuale_Change();
    void TxtContenutoManuale_Change();
    void TxtNumColli_Change(int line);
    void CmdConfermaQta_Click();
    void cmdAnnulla_Click();
    void CmdMatricola_Click();
    void CmdInsProdVenduti_Click();
    void CmdInsSottoScorta_Click();
    void ListOrdine_DblClick();
    void CmdConfModifica_Click();
    void CmdElimina_Click();
    void ListOfferteSalvate_Click();
    void CmdNuovoOrdine_Click();
    void CmdConfNuovo_Click();
    void CmdStoricizza_Click();
    void CmdEliOrdData_Click();
    void ListOrdiniSalvati_DblClick();
    void ImgHelp_Click();
    void CmdTabelle_Click();
    void ListaTabelle_Click();
    void CmdEsci_Click();

    // Saving, reopening, print.
    void CmdSalvaOrdine_Click();
    void CmdConfOrdine_Click();
    void CmdannullaOrdine_Click();
    SaveResult SalvaOrdine();
    void CmdPulisciLista_Click();
    void CmdOrdiniMag_Click();
    void ListOrdiniSalvati_Click();
    void CmdStampa_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillSuppliers();
    void listWidths(bool store);
    // A loader's trap: the failure is logged under the loader's name and kept for the start,
    // which asks what to do after a loader that failed.
    bool trapLoad(const QString& procedure, const std::function<void()>& load);
    bool loadRows(const QString& procedure, ListModel& list, const std::function<void()>& load);
    std::optional<AppError> loadFailure_;
    void openQuantityFrame(const QString& description, const QString& stock);
    void showQuantityFrame(const QString& description, const QString& stock);
    void clearPackagingRows();
    void newOrderState();
    bool refuseWithoutCustomer();
    bool askDropOrder();
    EntryRow rowFromPick(const QString& packagingType, double packs, double perPack) const;
    int pickedProduct() const;
    supplierorders::TickWatch ticks_;
    bool loadingSold_ = false;
    QString listedMargin_;  // the margin the below-minimum list was built with
    bool fitted_ = false;
};
