#pragma once
// The warehouse register FrmUbicazioneMagazzini ("Ubicazione Magazzini"): lists the warehouses of
// UbicazioneMagazzini, adds and changes one (a new name is carried into the transfer movements in
// the same unit of work), deletes the ticked ones (never the central warehouse 0, the restaurant
// menu's 100 or one whose stock items hold stock), lists the stock items of the picked warehouse,
// prints either list and opens other registers from its tables menu.
#include "core/forms/form.h"
#include "core/forms/listview.h"

#include <QString>
#include <QStringList>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

struct WarehouseRecord {
    qint32 IdMagazzino = 0;
    QString NomeMagazzino, Indirizzo, Cap, Citta, TipoMagazzino, Telefono, Mail, Note;
};

// The id "Nuovo" proposes: the largest id plus one, 1 on an empty table.
qint32 nextWarehouseId();

enum class WarehouseSaveResult { InvalidCode, Added, Updated };
// Adds or changes the warehouse of that id; a changed name (case counts) rewrites every transfer
// movement whose Stato is "-->" and the old name (case ignored) in the same unit. Id 0 is refused.
WarehouseSaveResult saveWarehouse(const WarehouseRecord& r, const QString& oldName);

struct WarehouseDeletion {
    int deleted = 0;
    QStringList refused;  // codes kept: 0, 100, warehouses holding stock, codes that are no number
};
// Deletes the warehouses of the codes (trimmed) in one unit, refusing the ones that must stay.
WarehouseDeletion deleteWarehouses(const QStringList& codes);

class FrmUbicazioneMagazzini : public Form {
    Q_OBJECT
public:
    FrmUbicazioneMagazzini();

    QTabWidget* SSTabClienti;
    QLineEdit *TxtDescrizione, *TxtTipoMagazzino, *txtIndirizzo, *txtCap, *txtCitta, *txtTelefono, *TxtMail, *TxtNote,
        *TxtCodiceMag, *TxtOldNomeMagazzino;
    ListView *ListaMagazzini, *ListProdotti, *ListaTabelle;
    QLabel* LblTotale;
    QLabel* LblTitoloLista;  // "Lista Magazzini", over the warehouse list
    QGroupBox* FrTabelle;
    QGroupBox* CaricamentoInCorso;  // shown while a save, a deletion or a print runs
    std::array<QComboBox*, 2> CmbCampiRicerca{};
    std::array<QLineEdit*, 2> TextCerca{};
    std::array<QGroupBox*, 2> FrRicercaVeloce{};  // the quick search of each list
    std::array<QPushButton*, 2> CmdCercaLista{}, CmdStampaLista{}, CmdSelTutti{};
    QPushButton *cmdReset, *cmdInsert, *cmdDelete, *CmdClose, *CmdTabelle, *CmdChiudiTabelle, *ImgHelp;

    void VisualizzaLista();
    void InserisciRigaSelezionata();
    void CaricaListaProdotti(const QString& code);
    void PulisciCampi();
    void cmdReset_Click();
    void cmdInsert_Click();
    void cmdDelete_Click();
    void CmdClose_Click();
    void CmdTabelle_Click();
    void ListaTabelle_Click();
    void CmdStampaLista_Click(int index);
    void CmbCampiRicerca_Click(int index, int position);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fitted_ = false;  // shrunk to the screen once its load has laid the quick searches out
    class FunctionMenu* menu_;
};
