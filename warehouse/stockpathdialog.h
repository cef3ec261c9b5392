#pragma once
// The dialog frmAccessoMagazzinoRete ("Percorso BancaDati"): the user picks the database file that
// holds the stock, on a disk of this PC or on the network, and the dialog proves that it opens
// before handing the path back in its Tag. It reads and writes no setting.
//
//   QString path = askStockDatabasePath();   // empty: cancelled or not proved
#include "core/forms/form.h"
#include "platform/places.h"

#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The system's browse dialog for a network file or folder; nullopt when cancelled. Tests replace it.
void setStockPathBrowser(std::function<std::optional<QString>()> browse);

class frmAccessoMagazzinoRete : public Form {
    Q_OBJECT
public:
    frmAccessoMagazzinoRete();

    QRadioButton *Option1, *Option2;
    QGroupBox* FrameLocale;
    QComboBox* Drive1;
    QListWidget *Dir1, *File1;
    QLabel *Label2, *lblOperazione;
    QProgressBar* ProgressBar1;
    QPushButton *cmdVerificaCollegamento, *CmdUscita;

    QString chosenPath;
    QString dirPath() const { return dirPath_; }
    void setDirPath(const QString& path);

    void Option1_Click();
    void Option2_Click();
    void Drive1_Change();
    void File1_Click(const QString& name);
    void cmdVerificaCollegamento_Click();
    void CmdUscita_Click();

private:
    QString dirPath_;
    std::vector<platform::Place> places_;  // the drive list's entries
};

// Shows the dialog modally; the proved path, or empty text.
QString askStockDatabasePath();
