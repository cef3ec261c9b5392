#pragma once
// The dish archive window in its two layouts: FrmArchivioPortate (1024x768) and the reduced
// FrmArchivioPortate800x600. One class; the reduced layout is a subclass that sets the flag.
// The routines over the tables are in dishrecords.h.
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "restaurant/dishes/dishrecords.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class FrmArchivioPortate : public Form {
    Q_OBJECT
public:
    FrmArchivioPortate() : FrmArchivioPortate(false) {}

    ListView* LstPortate;
    QLabel* LblTotale;  // LblTitoli(8): the dish count
    QLabel *Label11, *Label12;  // the euro signs of the cost and the price
    QLabel* Label41;            // Label4(1) "Altro Nome:", the caption of the hidden Txtabbre(1)
    QLabel* Label13;            // 800x600 only: the caption-less label under the cost box
    QGroupBox *Frame1, *Frame2, *FrRicercaVeloce, *frMessaggio, *CaricamentoInCorso;
    QLineEdit *txtPortata, *Txtabbre0, *Txtabbre1, *txtreale, *Txtmenu, *TxtCodPiatto, *TxtNomeFile;
    QComboBox *DbComboGen, *cbCentroP, *DbCombo1, *CmbCampiRicerca, *cbCentroMsg;
    QCheckBox* Check1;
    QLineEdit *Text1, *TextCerca, *txtMessaggio;
    QPushButton *SSCommand1, *CmdCercaLista, *CmdSelTutti, *CmdStampaLista;
    QPushButton *CmdAggiungi, *CmdModifica, *CmdElimina, *CmdStampa, *cmdConferma, *cmdAnnulla, *CmdRicetta,
        *cmdMessaggi, *cmdTorna, *CmdUscita, *CmdInsProdMag;
    QPushButton *cmdConfermaMsg, *cmdEliminaMSg, *cmdChiudiFrame, *CmdCancelImg;
    QLabel *ImgKeyVirtual, *ImgHelp;  // 1024x768 only: the on-screen keyboard switch and the manual
    SkinImage* Image1;
    QListWidget* File1;
    QListWidget* LstDir1;  // the folder list Dir1: ".." and the subfolders of Dir1
    QString Dir1;          // the picture folder shown in the file list

    bool reducedLayout() const { return reduced_; }
    bool NuovaPortata = false;
    bool ArchivioModificato = false;
    bool Flagvirgola = false;
    DishFilter FiltroLista;

    void CaricaListaPortate();
    void CmdAggiungi_Click();
    void CmdModifica_Click();
    void cmdConferma_Click();
    void CmdElimina_Click();
    void cmdAnnulla_Click();
    void cmdTorna_Click();
    void CmdInsProdMag_Click();  // "Portate Magazzino": the dishes poured into stock
    void CmdUscita_Click();
    void CmdStampa_Click();
    void SSCommand1_Click();
    void cmdMessaggi_Click();
    void cmdConfermaMsg_Click();
    void cmdEliminaMSg_Click();
    void CmbCampiRicerca_Click();
    void LstPortate_DblClick();
    void Dir1_Change(const QString& folder);
    void File1_Click(const QString& file);
    void CmdCancelImg_Click();
    void Label13_Click();

protected:
    explicit FrmArchivioPortate(bool reduced);
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    bool focusColoured(const QObject* watched) const;
    void Abilitazioni(bool on);
    // The skinned keys: number, colour and drawing mode on the large and the reduced layout.
    struct Drawn {
        QPushButton* b;
        int n;
        const char* colour;
        int full, small;
    };
    std::vector<Drawn> drawnKeys() const;
    void drawKey(const Drawn& d, int mode);
    void AbilitaEsiti(bool on);
    void PulisciCampi();
    void browseMode();
    void drawOutcomes(int state);
    bool keyPress(QLineEdit* box, QKeyEvent* e);
    void openKeyboard(QLineEdit* box, int mode);
    void showPicture(const QString& path);
    QString noPicture() const;

    bool reduced_;
    bool exiting_ = false;
    QString messageDish_;
};

class FrmArchivioPortate800x600 : public FrmArchivioPortate {
    Q_OBJECT
public:
    FrmArchivioPortate800x600() : FrmArchivioPortate(true) {}
};

// The "Portate Menù" button of the main window: the module check, then the window of the
// station's layout, modal. fromMenuWindow: the 1024x768 window without the check.
void ApriArchivioPortate(bool fromMenuWindow = false);

// The money-box formats: "####.00" (",50" for 0.5) and "general number" ("12,5"); empty stays
// empty and a text that is no number is kept.
QString formatDishAmount(const QString& text);
QString formatDishGeneral(const QString& text);
