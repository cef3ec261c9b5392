#pragma once
// The automatic update window FrmAggiornamentoPrezzi ("Aggiornamento Automatico"): a spreadsheet
// picked from a folder is read into the file list ListFileRecord, and its rows become hotel
// bookings ("Aggiorna Prenotazioni") or take loaded delivery notes and invoices back out of stock
// ("Elimina"). The folder is kept in SetUp.ini [Path] Prezzi. Opened by the booking shell's
// "Files" key and the import window's "Network" key.
#include "core/forms/controlarray.h"
#include "core/forms/form.h"
#include "platform/places.h"

class ListView;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

class FrmAggiornamentoPrezzi : public Form {
    Q_OBJECT
public:
    FrmAggiornamentoPrezzi();

    QComboBox* Drive1;
    QListWidget *DirExcel, *FileExcel;
    QLineEdit* TxtFileScelto;
    ListView *ListFileRecord, *ListReport;
    ControlArray<QLabel> LblTitoli;
    QGroupBox *Frstart, *CaricamentoInCorso;
    QProgressBar* ProgressBar1;
    QPushButton *CmdProsegui, *CmdUscita, *CmdElimina, *CmdAggiornaPrenotazioni;

    QString folder() const { return folder_; }   // the folder of the file list (system form)
    void setFolder(const QString& folder);       // lists its folders and "*.xls" files; throws when it cannot be read

    void Drive1_Change();
    void DirExcel_Click(const QString& entry);
    void DirExcel_DblClick(const QString& entry);
    void FileExcel_Click(const QString& fileName);
    void CmdProsegui_Click();
    void CmdUscita_Click();
    void CmdAggiornaPrenotazioni_Click();
    void CmdElimina_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;

private:
    void loading(bool shown);
    void showStartPanel(bool shown);
    QString childFolder(const QString& entry) const;

    QString folder_;
    std::vector<platform::Place> places_;  // the drive box's entries
};
