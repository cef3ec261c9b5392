#pragma once
// The "New Label" dialog `TNewLabelDlg`: the label types the engine knows, by orientation
// ("Landscape", "Portrait", "All") and, with the region filter on, only those of the site's
// region (the U.S. types are told by their paper description); the chosen type's dimensions.
#include <QDialog>
#include <QStringList>
#include <functional>

#include "labeldesigner/common/container.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace labeldesigner {

// A label type that counts as a United States type: its paper description starts with "30" or
// is "Banner", "Continuous, Wide" or "Continuous, Narrow", and its name holds no "(330".
bool isUsLabelType(const QString& name, const QString& paperDescription);

class TNewLabelDlg : public QDialog {
public:
    static constexpr int kHelpContext = 119;
    enum Orientation { Landscape = 0, Portrait = 1, All = 2 };

    // metric: the dimensions in millimetres, else inches. euroMode, regionMode2: the non-US modes
    // of the registry globals.
    // tell: the message box for "Unable to retrieve label names." (the list is read when made).
    TNewLabelDlg(QWidget* parent, bool metric, bool euroMode, bool regionMode2,
                 std::function<void(const QString&)> tell = {});

    bool Shown = false;
    QString SelectedName;
    bool HideNonRegional = true;
    TStringHashTable UsLabels;
    QStringList LandscapeNames, PortraitNames;

    QLabel* AvailableLbl;
    QCheckBox* HideLabelsCkb;
    QListWidget* LabelType;
    QLabel* PaperDimLbl;
    QGroupBox* OrientationRGrb;
    QRadioButton* OrientationButtons[3];
    QPushButton *OKBtn, *CancelBtn, *HelpBtn;

    void SelectLabelType(const QString& name);
    int orientation() const;
    void setOrientation(int index);  // refills the list
    void OrientationRGrbClick();      // fills the list
    void LabelTypeClick();            // the dimensions
    QString chosenType() const;       // the selected item of LabelType

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void readLabelTypes(const std::function<void(const QString&)>& tell);
    void afterFill();
    bool metric_, euroMode_, nonUs_;
    bool filling_ = false;
};

}  // namespace labeldesigner
