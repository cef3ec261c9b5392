#pragma once
// The Word host object: its set-up and the print command behind its toolbar button and menu item,
// which hands one label text per address, selection or table cell to the print server.
#include "officeaddin/base/hostobject.h"

namespace officeaddin {

class CWordAddIn : public HostObject {
public:
    CWordAddIn(OutsideServers& servers, ComPtr<IWordApplication> app);

    void setUp() override;  // SetUpWord
    IWordApplication* application() const { return app_.get(); }

    // The Click handler of both Word controls; a failing Word call ends it without the dialog.
    void OnWordButtonClick();

    bool CaptureDocumentAddress();
    bool SendAddressText(const QString& text);
    bool SendTablesText(WordTables* tables);
    bool SendTableCells(WordTable* table);
    bool SendCellsText(WordCells* cells);

private:
    ComPtr<IWordApplication> app_;
};

}  // namespace officeaddin
