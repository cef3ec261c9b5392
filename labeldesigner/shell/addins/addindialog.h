#pragma once
// The "Add-In Manager" dialog `TAddInDlg`: the registered label add-ins in a drop-down list
// ("Print Database" left out) and Setup, which loads the chosen add-in and runs its setup.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace labeldesigner {

class TAddInMgr;

class TAddInDlg : public QDialog {
public:
    TAddInDlg(TAddInMgr& manager, QWidget* parent = nullptr);
    static constexpr int kHelpContext = 114;
    QLabel* Label1;
    QComboBox* ComboBox1;
    QPushButton *SetupBtn, *CloseBtn, *HelpBtn;
    void SetupBtnClick();

private:
    TAddInMgr& manager_;
};

}  // namespace labeldesigner
