#pragma once
// The Excel host object: the selection's text and the Quick Print command, which has MarloxLbl
// open a label file and print the text on it. Its buttons and menu are still to come.
#include "officeaddin/base/hostobject.h"

namespace officeaddin {

inline constexpr const char* kMarloxAutomationProgId = "Marlox.MarloxAddIn";
inline constexpr int kSelectionRowBudget = 1000;

struct SelectionText {
    QString text;
    int budget = kSelectionRowBudget;  // below 0: the selection had too many rows
};

class CExcelAddIn : public HostObject {
public:
    CExcelAddIn(OutsideServers& servers, ComPtr<IExcelApplication> app);

    void setUp() override {}  // SetUpExcel
    IExcelApplication* application() const { return app_.get(); }
    int uiMode() const { return uiMode_; }

    SelectionText CollectSelectionText();
    // The Click handler of a Quick Print item with its file text (a label file, "" for More...,
    // "?01" for the hide item).
    void OnQuickPrintItemClick(const QString& fileText);

private:
    ComPtr<IExcelApplication> app_;
    ComPtr<IDispatch> marlox_;  // MarloxLbl's automation object, held during one command
    int uiMode_ = 1;
};

}  // namespace officeaddin
