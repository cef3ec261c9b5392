#pragma once
// The dish categories (TipoPiatto) and the window frmGeneri that keeps them. A category's
// cash-desk department lives in the root SetUp.ini [CategorieReparti] under the category's name.
#include "core/base/listmodel.h"
#include "core/forms/form.h"
#include "core/forms/listview.h"

#include <QString>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

struct CategoryEntry {
    QString name;        // as typed; stored without apostrophes
    QString position;    // as typed; its leading digits
    bool icon = false;
    QString iconFolder, iconFile;
    bool fixedMenu = false;
    QString department;  // stored only when numeric
};

// The root SetUp.ini, where [CategorieReparti] is kept.
QString categoryDepartmentsIni();
QString categoryDepartment(const QString& name);

// The position proposed for a new category: the largest + 1, or 1.
qint32 proposedCategoryPosition();
// True when a category has that name (case ignored).
bool categoryExists(const QString& name);

// Saves the category in one transaction: the position swap (the category at the chosen position
// takes the edited one's old position), the row, and in modification the dishes of the old name
// renamed; the department key is written after the commit. code: the row modified (0 to add).
// Returns the position stored.
qint32 saveCategory(const CategoryEntry& e, qint32 code, const QString& oldName);
// Deletes the category; its dishes keep an empty category. One transaction.
void deleteCategory(qint32 code);

// The category list (code, name, icon Si/No, position, fixed menu, department) in position order.
void loadCategoryList(ListModel& list);
// The dishes of a category (code, name, cost, price).
void loadCategoryDishes(ListModel& list, qint32 code);

class frmGeneri : public Form {
    Q_OBJECT
public:
    frmGeneri();

    ListView *ListReparti, *ListProdRep;
    QGroupBox *Frame1, *FrameIcona;
    QLineEdit *NomeReparto, *txtOrdinaleGenere, *TxtCategoriaReparto;
    QCheckBox *Check3, *CkMenuFisso;
    QListWidget* File1;
    QListWidget* LstDir1;  // the folder list Dir1: ".." and the subfolders of Dir1
    QLabel* ImgHelp;
    SkinImage* Image1;
    QString Dir1;
    bool EsistenzaFigura = false;
    QString chosenIcon;
    QString mode;  // "", "AGGIUNGI", "MODIFICA"
    QPushButton *Conferma, *Annulla, *Uscita, *CmdModifica, *CmdElimina, *CmdNuovo, *CmdReparti, *CmdTastiera;

    void ListReparti_Click();
    void Nuovo_Click();
    void Modifica_Click();
    void Conferma_Click();
    void Annulla_Click();
    void Elimina_Click();
    void Uscita_Click();
    void Dir1_Change(const QString& folder);
    void LstDir1_Click(const QString& entry);
    void CmdTastiera_Click();
    void File1_Click(const QString& file);
    void Check3_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    void ImpostazioniIniziali();
    void MostraGenere();
    void CaricaProdRep();
    bool ControllaCampi();
    void skin(bool editing);
    qint32 selectedCode() const;
};
