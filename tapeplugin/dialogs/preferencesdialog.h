#pragma once
// The plug-in's page inside the host's preferences dialog: open last saved, print on paste, and
// for capable printers the auto cut option and the device alignment.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

namespace tape {

class CPreferencesDlg : public QWidget {
    Q_OBJECT
public:
    // The pane sets the six values first, then creates the page in the host's window.
    explicit CPreferencesDlg(QWidget* parent = nullptr);
    ~CPreferencesDlg() override;

    int openLastSaved = 0, printOnPaste = 0;
    int autoCutAvailable = 0, deviceAlignmentAvailable = 0;
    int autoCutOption = 0;    // 0 or 1
    int deviceAlignment = 0;  // 0, 1 or 2

    // Shows the values; called once the values are set (at the parent's client origin).
    void Start();

    QCheckBox* openLastSavedBox() const { return openLast_; }
    QCheckBox* printOnPasteBox() const { return printOnPaste_; }
    QRadioButton* autoCutRadio(int option) const { return option ? cut1_ : cut0_; }
    QComboBox* alignmentList() const { return alignment_; }

private:
    QCheckBox* openLast_;
    QCheckBox* printOnPaste_;
    QRadioButton* cut0_;
    QRadioButton* cut1_;
    QButtonGroup* cutGroup_;
    QComboBox* alignment_;
    QLabel* alignmentLabel_;
    QLabel* optionsLabel_;
};

}  // namespace tape
