#pragma once
// The serial-number register TabMatricole of Dati\DbPuntoCassa and its window FrmMatricole
// ("Gestione Matricole Prodotto"): lists and searches the serial numbers, shows one in an edit
// frame, saves or deletes it (both address the serial by its trimmed text), splits the products
// into those with and without serial numbers, prints the list on A4 and opens related registers.
// Other windows pick a serial number through pickSerial().
#include "core/forms/form.h"
#include "core/forms/listview.h"

#include <QString>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct SerialSearch {
    QString descrizione;  // prefix of the model, case ignored
    QString cliente;      // trimmed, case ignored
    QString matricola;    // exact
    QString stato;        // a state's keyword or station word (either stored form found), else exact; blank: any
    QString fornitore;    // supplier of the model in the product table; blank: any
};

// The rows of the serial list (cells 0..13 as the list shows them), by serial number.
std::vector<QStringList> loadSerials(const SerialSearch& s);

struct SerialEdit {
    QString Cliente, NomeModello, NoteC, DataProv, DataAcq, DataReso, Num_Fattura, Data_Fattura, Num_Bolla, Data_Bolla;
};
// Writes the edit frame into the first row of the serial (trimmed on both sides); a date text that
// is no date leaves the stored date. False when no row has the serial.
bool saveSerial(const QString& matricola, const SerialEdit& e);
// Deletes every row of the serial (trimmed on both sides, as the save); the number deleted.
int deleteSerial(const QString& matricola);

// The A4 print of the serial list with its selection line.
struct A4ListPrint;
A4ListPrint serialListPrint(const ListModel& list, const QString& fornitore, const QString& matricola, const QString& cliente);

class FrmMatricole : public Form {
    Q_OBJECT
public:
    FrmMatricole();

    QLineEdit *TxtMatricola, *Descrizione;
    QComboBox *CmbClienti, *Fornitore, *CmbStato;
    ListView *ListaMatricole, *LstProdotti, *ListaProdNoMat, *ListaTabelle;
    QGroupBox *FrProgressivi, *FrTabelle;
    QLineEdit *TxtNumMatricola, *TxtNC, *TxtDataProv, *TxtDataAcq, *TxtDataReso, *TxtVisFat, *TxtDataFattura, *TxtNumDDT,
        *TxtDataDDT;
    QComboBox *cmbClientiMod, *CmbProdotti;
    QLabel *LblMatricola, *LblDataCarico, *LblStato;
    QPushButton *CmdCercaMagazzino, *CmdClearRicerca, *CmdConfermaProg, *CmdAnnullaProg, *CmdElimina, *CmdUscita, *CmdStampa,
        *CmdTabelle, *CmdChiudiTabelle, *ImgHelp;

    // Pick mode: the first click on a row hands its serial back and closes the window.
    bool pickMode = false;

    void CaricaMatricole(const SerialSearch& s);
    void CmdCercaMagazzino_Click();
    void ListaMatricole_Click();
    void CmdConfermaProg_Click();
    void CmdElimina_Click();
    void CmdClearRicerca_Click();
    void CmdUscita_Click();
    void VisualizzaMagazzino();
    void LstProdotti_Click();
    void CaricaFornitori();
    void CaricaClienti();
    void CaricaProdotti();
    void CmdTabelle_Click();
    void ListaTabelle_Click();
    void CmdStampa_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void ClickPulsante(int index) override;

private:
    class FunctionMenu* menu_;
};

// Opens the register to pick a serial number, searching first with the serial (or lot) and the
// model given; the serial clicked, or nullopt when the window was closed without a pick.
std::optional<QString> pickSerial(const QString& matricola = QString(), const QString& descrizione = QString());
// Opens the register to browse, on the model given (the item card passes its description).
void showSerialRegister(const QString& descrizione = QString(), bool modal = false);
