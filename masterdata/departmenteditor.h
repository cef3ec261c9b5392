#pragma once
// The department editor RepartiCassa ("Gestione Reparti"): the cash-desk departments (Reparti of
// Dati\DbBar), slots 0 to 40, with their VAT rates and products beside them. Data steps are the
// free functions below; the window sequences checks, prompts and saves.
#include "core/base/listmodel.h"
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "warehouse/tableeditor.h"  // RiavvioRichiesto

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class SkinImage;


// What the editor's fields hold when "Conferma" is pressed.
struct DepartmentEntry {
    QString nome;        // NomeReparto
    QString iva;         // the VAT box
    QString posizione;   // the code box
    bool nonFiscale = false;
    int stampaNonFiscale = 1;  // OptStampaIVA: 0 "Unico Scontrino", 1 "Non Stampato", 2 "Altro Scontrino"
    bool varianti = false;
    bool oreLavorate = false;
    bool icona = false;
    QString nomeIcona;
};

// The message that refuses the entry, nothing when it may be saved. codiceInModifica is
// TxtCodiceReparto ("0" for a new department).
std::optional<QString> departmentEntryRefusal(const DepartmentEntry& e, const QString& codiceInModifica);

// The name an empty department slot carries ("Reparto" translated, then the code).
QString emptyDepartmentName(int code);

// Saves the department as one act and writes its settings; returns the code it now has. A code
// change moves the row and its products to the new slot and leaves a placeholder in the old one.
int saveDepartment(const DepartmentEntry& e, const QString& codiceInModifica);
// Deletes a department (1 to 40), its products and their stock items as one act.
void deleteDepartment(int code);

// The key rule of the VAT and discount boxes: the key typed (a "." becomes ","), or nothing when
// the key is dropped.
std::optional<QChar> departmentNumberKey(const QString& text, QChar key);

// CaricaReparti, CaricaTabIva (the rates for the VAT box come back in rates), CaricaProdRep.
void defineDepartmentColumns(ListModel& list);
void loadDepartmentList(ListModel& list);
void loadVatRates(ListModel& list, QStringList& rates);
void loadDepartmentProducts(ListModel& list, const QString& code);

class RepartiCassa : public Form {
    Q_OBJECT
public:
    RepartiCassa();

    ListView *ListReparti, *ListProdRep, *ListaTabIva;
    QGroupBox *FrInput, *CaricamentoInCorso;
    QLineEdit *NomeReparto, *Posizione, *Sconto, *TxtCodiceReparto;
    QComboBox* Iva;
    QCheckBox *Fiscale, *CkVarianti, *CkOreLavorative, *ckIcona, *CkRepartoIva;
    QRadioButton* OptStampaIVA[3];
    QPushButton *cmdConferma, *cmdAnnulla, *CmdModifica, *Uscita, *CmdIva, *cmdNuovo, *CmdElimina;
    QLabel* LblProdRep;  // "Prodotti assegnati al reparto", over ListProdRep
    // The picture chooser: the folders (Dir1) and files (File1) of the folder shown, the preview.
    QGroupBox* FrameIcona;
    QListWidget *Dir1, *File1;
    SkinImage* Image1;
    QString CartellaIcone;  // the folder Dir1 shows (system form)
    QString NomeIcona;
    QString PosizioneMostrata;

    void ImpostazioniIniziali();
    void CaricaReparti();
    void VisualizzaDati(const QString& code);
    void CaricaTabIva();
    void CaricaProdRep(const QString& code);

    void ListReparti_Click();
    void cmdNuovo_Click();
    void CmdModifica_Click();
    void cmdAnnulla_Click();
    void cmdConferma_Click();
    void CmdElimina_Click();
    void CmdIva_Click();
    void Uscita_Click();
    void Fiscale_Click();
    void ckIcona_Click();
    void Dir1_Change(const QString& folder);
    void File1_Click(const QString& fileName);

    DepartmentEntry entry() const;

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    void skinBrowse();
};

// The generic table editor on TabellaCodiciIva ("Aliquote Iva"), installed by the main window's
// area; empty: the command only reloads.
using VatTableEditor = std::function<void()>;
void setVatTableEditor(VatTableEditor editor);
