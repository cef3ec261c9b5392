#pragma once
// The document archive window GestioneDocumenti ("Gestione Ottica dei Documenti"): the three
// document lists (suppliers, customers, the business itself) and the folder browser on the tabs,
// the current picture at full size with its preview, the entry panel of one document and eight
// commands. Laid out for 1024x768; on a station of the 800x600 layout its own arrangement for that
// screen (gestionedocumenti800.cpp). Opened as a dialog (main window, item card) or used hidden as a service (cash
// book, goods receipt) through documentArchive() (core/forms/documentroles.h).
#include "core/forms/controlarray.h"
#include "core/forms/documentroles.h"
#include "core/forms/form.h"
#include "documents/archive/documentimage.h"
#include "platform/places.h"

#include <QString>

class ListView;
class ListModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class QTabWidget;
class SkinImage;

// The two program-wide results, ImmagineAcquisita and PercorsoImmagineDocumento: they outlive the
// window so that its caller reads them after a modal show.
ArchiveResult& archiveResult();

class GestioneDocumenti : public Form {
    Q_OBJECT
public:
    GestioneDocumenti();

    QTabWidget* SSTab1;
    ControlArray<QGroupBox> FrListeInserimento, FrRicercaVeloce;
    ControlArray<QComboBox> CmbCampiRicerca;
    ControlArray<QLineEdit> TextCerca;
    ControlArray<QPushButton> CmdCercaLista, CmdSelTutti, CmdStampaLista;
    ControlArray<QLabel> LblTotale, LblFrame;
    ListView *LstFornitori, *LstClienti, *LstUtenti;

    // Folder browser (tab "Cambio Percorso").
    QGroupBox* FrameTipoDoc;
    QComboBox* Drive1;
    QListWidget *Dir1, *File1;
    QPushButton *CmdNuovaCartella, *CmdEliminaCartella;
    QCheckBox *CkAutomaticScan, *CkTypeScanner;

    // Pictures.
    QScrollArea* Picture1Area;
    QLabel *Picture1, *Picture2;
    QScrollBar* HScroll1;

    // Entry panel.
    QGroupBox* FrSalvaDocumento;
    ControlArray<QRadioButton> OptCliFor;
    QComboBox *CmfFornitori, *CmbClienti, *CmbTipoPagamento;
    QPushButton *CmdTabFornitori, *CmdTabClienti;
    QDateEdit *DtpDataDoc, *DtpDataScadenza;
    QLineEdit *TxtNumDocumento, *TxtTotale, *TxtNote;
    QLineEdit *TxtIdDoc, *TxtNomeFile, *TxtPath, *TxtStartAutomatico, *TxtPathFileReturned;

    QGroupBox* CaricamentoInCorso;

    // Commands (skin buttons 1 to 8).
    QPushButton *cmdAcquisisci, *CmdRotate, *CmdCarica, *CmdSalva, *CmdStampa, *CmdEsci, *CmdElimina, *CmdSalvaDoc, *ImgHelp;

    // The archive's current folder (the folder list's), as the system writes paths.
    QString currentFolder() const { return folder_; }
    void setFolder(const QString& folder);
    const DocumentImage& image() const { return ImmagineDocumento; }

    void cmdAcquisisci_Click();
    void CmdCarica_Click();
    void loadPictureFile(const QString& path);  // the open-file dialog's choice
    void File1_Click(const QString& fileName);
    void CmdRotate_Click();
    void CmdStampa_Click();
    void UpdatePicture();
    void CmdSalva_Click();
    void CmdEsci_Click();
    // Saves the entry panel; true when the record was stored.
    bool CmdSalvaDoc_Click();
    void CkAutomaticScan_Click();
    void Drive1_Change();
    void CmdNuovaCartella_Click();
    void CmdEliminaCartella_Click();
    void CaricaComboClientiFornitori();
    void CaricaDocumenti();
    void CalcolaTotaliDocumenti();
    void CaricaDatiDocumento(int kind, int row);
    void sstab_Click();
    void OptCliFor_Click(int index);
    void CmdStampaLista_Click(int index);
    void listClick(int kind);

    // The archive's file dialog (tests replace it): the chosen file, empty when cancelled.
    static std::function<QString(QWidget*, const QString& folder, const QString& filter)>& openFileDialog();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;

private:
    void build();
    // The 800x600 layout: every control placed for the smaller screen (after the build), and each
    // list's quick-search panel once the load has filled it.
    void layOut800x600();
    void layOutQuickSearch800x600(int panel);
    bool layout800_ = false;  // built for the 800x600 screen
    ListView* list(int kind) const;
    int partyKind() const;
    void handBack(const QString& path);
    void showNoPicture();
    QString noPicturePath() const;
    QString yearFolder() const;
    bool askingStep(const QString& proc, const std::function<void()>& f);
    // The drive box filled with the places, showing the one that holds the current folder.
    void showPlaces();
    // The folder list as a person reads it: the folders from the top of the place down to the
    // current one, then the folders inside it; each line goes to its folder.
    void listFolders(const QString& local);
    // The folder above the current one; empty at the top of its place.
    QString parentFolder() const;

    DocumentImage ImmagineDocumento, Miniatura;
    QString folder_;
    std::vector<platform::Place> places_;
};
