#pragma once
// The look-up table editor InsModTabelle: lists the rows of a small table of one of the shared
// databases as up to four columns, searches and prints the list, and creates, changes and deletes
// rows through four field slots. The callers name the table, its columns with a type word and a
// caption each, and the column that orders the list:
//
//   TabellaSpec s;
//   s.TitoloTabella = "Tabella Colori"; s.NomeDb = "DbBar"; s.NomeTabella = "Colori";
//   s.sNomeCampo = {"IDTC", "NomeElemento", "Pos", ""};
//   s.sTipoCampo = {"Invisibile", "Stringa", "Stringa", "Non Esiste"};
//   s.sDescrizio = {"Id Colore", "Nome Elemento", "Posizione", ""};
//   s.sNomeCampoOrdLista = "NomeElemento";
//   InsModTabelle(s);   // modal; returns when the editor is closed
//
// Type words (exact): "Stringa", "Intero", "InteroLungo", "Double", "Data", "Booleano" (a check
// box), "Invisibile" (hidden; the key, numbered by the editor), "Disabilitato" (shown, not
// typed; the key). Database words (exact): "dbZorid", "DbBar", "DbPuntoCassa", "DbStoricoCassa",
// "dbPrenotazioni".
#include "core/forms/form.h"
#include "core/forms/listview.h"

#include <QDate>
#include <QString>
#include <array>
#include <map>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class Database;
}

struct TabellaSpec {
    QString TitoloTabella, NomeDb, NomeTabella;
    std::array<QString, 4> sNomeCampo;
    QString sNomeCampoOrdLista;
    std::array<QString, 4> sTipoCampo;
    std::array<QString, 4> sDescrizio;
};

// A change needs the program restarted: set by every confirmed edit of the editor and by a saved
// department; the departments window clears it when it loads and offers a restart when it finds
// it set on closing.
extern bool RiavvioRichiesto;

// The shared database of a database word; nullptr for any other word.
platform::Database* tableEditorDatabase(const QString& word);

// Where the slots' input boxes stand in the input frame (twips), by their type words.
struct SlotPlace {
    bool shown = false;
    int left = 0, top = 0, width = 0;
};
std::array<SlotPlace, 4> layoutSlots(const std::array<QString, 4>& types);

// The date a text gives under the station's forms; an invalid date when it gives none.
QDate regionalDate(const QString& text);

// The value a slot of that type writes from its text (check box for "Booleano"); nullopt: the
// column is not written. A whole number out of the type's range throws AppError 6.
std::optional<QVariant> slotValue(const QString& type, const QString& text, bool checked);

class FrmInsModTabelle : public Form {
    Q_OBJECT
public:
    FrmInsModTabelle();

    // The table description, kept as the editor was opened with it.
    QString TxtTitolo, TxtNomeDB, TxtNomeTabella, TxtOrdLista;
    std::array<QString, 4> TxtNomeCampo, TxtModCampo;
    int TxtNumColonne = 1;
    bool NuovoRecord = false;
    bool PrimoCampoInvisibile = false;

    QGroupBox* FrInput;
    std::array<QLabel*, 4> LblCampo1{};
    std::array<QLineEdit*, 4> TxtCampo1{};
    std::array<QCheckBox*, 4> CkCampo{};
    ListView* ListaTabella;
    QGroupBox* FrRicercaVeloce;
    QComboBox* CmbCampiRicerca;
    QLineEdit* TextCerca;
    QPushButton *CmdCercaLista, *CmdSelTutti, *CmdStampaLista;
    QPushButton *cmdNuovo, *CmdElimina, *cmdConferma, *cmdAnnulla, *CmdModifica;
    QLabel* ImgKeyVirtual;

    // Button modes of the last drawing (1 enabled, 2 disabled), for the window and its tests.
    int mode(QPushButton* b) const;

    void CaricaListaTabella();
    void AbilitaCampi(bool enabled);
    void ListaTabella_Click();
    void CmbCampiRicerca_Click(int position);
    void CmdStampaLista_Click();
    void cmdNuovo_Click();
    void CmdModifica_Click();
    void cmdConferma_Click();
    void CmdElimina_Click();
    void cmdAnnulla_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void skin(QPushButton* b, int number, const QString& colour, int mode);
    void layout();
    void showRow(const ListItem& row);  // the row's cells into the slots
    void editButtons();                 // Confirm enabled; New, Delete and Modify disabled
    void idleButtons();                 // New enabled; Confirm, Delete and Modify disabled
    int keySlot() const;
    std::map<QPushButton*, int> modes_;
};

// Opens the editor on a table and returns when it is closed; nothing when slot 1 has no column.
void InsModTabelle(const TabellaSpec& spec);
