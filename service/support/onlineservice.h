#pragma once
// The online-services window OnlineService ("Servizi"): the data import, the archive backup and,
// behind the service password, the service toolbox; the support services (the log mail, the
// support archive) and the maker's and the remote-support programs' web pages, which open in the
// desktop's browser.
#include "core/forms/controlarray.h"
#include "core/forms/form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

class OnlineService : public Form {
    Q_OBJECT
public:
    OnlineService();

    QGroupBox* CaricamentoInCorso;
    QProgressBar* ProgressBar1;
    QPushButton *CmdFunzAssistenza, *CmdAggiornaDb, *CmdAggiornaSorvena, *CmdEsci, *ImgHelp;
    QTabWidget* SSTabServizi;
    QGroupBox *FrRichiestaServizi, *Frame1, *FrWeb, *FrProgrammi;
    ControlArray<QCheckBox> CkServizi;
    QPushButton* CmdInvioMailArchivi;
    QLabel *ImgSitoWeb, *Label1, *LblSitoWeb;
    QPushButton *ImgTeamViewer, *ImgFacebook, *ImgSkype, *CmdApriSito;

    void CmdAggiornaDb_Click();
    void CmdAggiornaSorvena_Click();
    void CmdFunzAssistenza_Click();
    void CmdEsci_Click();
    void SSTabServizi_Click();
    void ImgSkype_Click();
    void ImgTeamViewer_Click();
    void ImgFacebook_Click();
    void CkServizi_Click(int index);
    void CmdInvioMailArchivi_Click();
    // Opens the address, or the maker's site when empty.
    void VisitaSito(const QString& address);

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
};
