#pragma once
// The function-password dialog. The caller puts the function code in Tag (items "Pw1".."Pw6"
// joined by "*", or "GEN", "SNF", "AOT"), shows the dialog modally and reads EsitoCodice:
//   frmCodice& d = form<frmCodice>();
//   d.Tag = "Pw2*Pw6";
//   d.Show(vbModal);
//   if (EsitoCodice != 0) ...
//
// Function passwords are compared without regard to case: a stored hash is the hash of the
// upper-cased password; a scrambled value of earlier versions is accepted once and rehashed.
//
// Reset phrases, site settings of the root StFisc.ini [Azzeramento] (present and empty: off):
//   FraseAzzeramento, FraseAzzeramentoForzato   typed in the code field (any case), they clear the
//   restaurant's working data after a confirmation, never while a table has an open order.
#include "core/forms/form.h"

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Result of the last dialog: 0 refused or left; 1 ("Pw" list, "GEN"), 2 ("SNF"), 3 ("AOT").
extern qint16 EsitoCodice;

class frmCodice : public Form {
    Q_OBJECT
public:
    frmCodice();

    QLineEdit* TxtCodice;
    QPushButton* CmdOk;
    QPushButton* CmdEsci;
    QLabel* lblCodice;
    QLabel* LblNota;
    QLineEdit* TxtNomeModulo;
    QLabel* ImgKeyVirtual;
    QLabel* ImgHelp;

    void CmdOk_Click();
    void CmdEsci_Click();
    void ImgKeyVirtual_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Whether typed is function password n (1..6). An empty stored password matches an empty code.
bool functionPasswordMatches(int n, const QString& typed);
// The value stored for function password n: the hash of the upper-cased text, empty for none.
QString functionPasswordHash(const QString& plain);
// Sets function password n (1..6): its hash into the live value and the root StFisc.ini.
void storeFunctionPassword(int n, const QString& plain);
// The drawer and administrator code: function password 4 (LevelR), one check for every window
// that asks for it (the set-up stores it, the drawer, the table plan and frmCodice check it).
bool matchesAdministratorCode(const QString& typed);

// The default reset phrases.
constexpr const char* kFraseAzzeramento = "AZZERA TAV";
constexpr const char* kFraseAzzeramentoForzato = "AZZERA TUT";

// The system reset run by a reset phrase: the one the cash desk registers (AzzeraSistema), unless
// a test installs its own with setSystemReset (empty: back to the registered one).
using SystemReset = std::function<void(qint16 mode)>;
bool registerSystemReset(SystemReset reset);
void setSystemReset(SystemReset reset);
