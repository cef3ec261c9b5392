#pragma once
// The help list FrmHelpVideo ("Visualizzazione Manuale in linea"): the help topics of the station's
// working mode, each shown as a help video (its web address opened in the desktop's browser) or as
// its PDF manual from the program folder's Manuale folder.
#include "core/base/listmodel.h"
#include "core/forms/controlarray.h"
#include "core/forms/form.h"

#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ListView;

struct HelpTopic {
    QString title, video, manual;
};
// The topics of a working mode (upper-cased): "ZORID" 9, "CASSA" 12, "MAGAZZINO" 23, others none.
std::vector<HelpTopic> helpTopics(const QString& workingMode);

class FrmHelpVideo : public Form {
    Q_OBJECT
public:
    FrmHelpVideo();

    QGroupBox *FrHelpVideoList, *Frame1, *FrVideoHelpBrowser;
    ControlArray<QRadioButton> OptVideo;
    ListView* ListHelpVideo;
    QLabel* LblVideo;
    QPushButton *CmdChiudiFrVideo, *StampaHelp, *CmdUscita;

    void CaricaListaHelpVideo();
    void ListHelpVideo_Click();
    void OptVideo_Click(int index);
    void CmdChiudiFrVideo_Click();
    void CmdUscita_Click();

protected:
    void Form_Load() override;
    void ClickPulsante(int index) override;
};
