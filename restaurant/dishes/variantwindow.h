#pragma once
// The window Varianti: the variant archive (opened by the main window, FormChiamanteVarianti
// "frmPrincipale") and the variant picker of the order windows (any other caller name). The
// picker edits the selected row of the order window's list (orderNeighbours().orderWindow()).
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "restaurant/dishes/variantarchive.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class Varianti : public Form {
    Q_OBJECT
public:
    Varianti();

    ListView* Listvarianti;
    QPushButton *CmdInserimento, *CmdModifica, *CmdElimina, *StampaMagazzino, *CmdUscita;
    QGroupBox* frNuovaVariante;
    QLineEdit *txtNewVar, *TxtPrezzo;
    QPushButton *CmdAggiungi, *cmdNonAggiungi;
    QPushButton *cmdVariaPrimoG, *cmdVariaIndietro, *cmdVariaAvanti, *cmdVariaUltimoG;
    QGroupBox* FrAggiungiVariante;
    QListWidget* listscelta;
    QLabel* scelte;
    QLabel* ImgHelp;  // opens the window's manual
    QPushButton *cmdSegueA, *cmdSegueP, *cmdPiu, *cmdMeno, *SSChiudi;

    bool pickerMode() const { return picker_; }
    const VariantPages& pages() const { return pages_; }
    const VariantChoice& choice() const { return choice_; }

    void CmdInserimento_Click();
    void CmdModifica_Click();
    void CmdAggiungi_Click();
    void cmdNonAggiungi_Click();
    void CmdElimina_Click();
    void StampaMagazzino_Click();
    void CmdUscita_Click();
    void cmdVariaPrimoG_Click();
    void cmdVariaIndietro_Click();
    void cmdVariaAvanti_Click();
    void cmdVariaUltimoG_Click();
    void Listvarianti_Click();
    void cmdSegue_Click(bool antipasti);
    void cmdPrefisso_Click(const QString& key);
    void listscelta_Click(int index);  // 0-based
    void SSChiudi_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    void CaricaListaVarianti();
    void showPage(bool fixedDecimals);
    void showChoice();
    void reload();
    ListItem* orderRow() const;

    bool picker_ = false;
    bool newMode_ = true;
    VariantPages pages_;
    VariantChoice choice_;
};

// The order windows' "Varianti Portata": picker of the selected row of the caller's list.
// False when the list has no rows (nothing shown).
bool ApriVariantiPortata(const QString& callerName);
// The main window's "Gestione Varianti".
void ApriGestioneVarianti();
