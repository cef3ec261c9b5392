#pragma once
// The Word host object: its set-up and the print command behind its toolbar button and menu item,
// which hands one label text per address, selection or table cell to the print server.
#include "officeaddin/base/eventsink.h"
#include "officeaddin/base/hostobject.h"

#include <memory>

namespace officeaddin {

class CWordAddIn;

// The clicks of the Word toolbar button (connection 1) and menu item (connection 5).
class CWordEvent1 : public OwnedEventSink<CWordAddIn> {
public:
    enum { ToolbarButton = 1, MenuItem = 5 };
    using OwnedEventSink::OwnedEventSink;
    CommandBarControl* toolbarButton = nullptr;
    CommandBarControl* menuItem = nullptr;

protected:
    void onEvent(int connection, DISPID id, std::vector<EventArgument>& args) override;
};

class CWordAddIn : public HostObject {
public:
    CWordAddIn(OutsideServers& servers, ComPtr<IWordApplication> app);

    void setUp() override;  // SetUpWord
    void disconnect() override;
    IWordApplication* application() const { return app_.get(); }
    CWordEvent1* sink() const { return sink_.get(); }

    // Removes stale controls, makes the toolbar button (Word 11 and older) and the Tools menu
    // item, and connects both to the Word sink.
    void AddWordControls(CommandBars* bars);

    // The Click handler of both Word controls; a failing Word call ends it without the dialog.
    void OnWordButtonClick();

    bool CaptureDocumentAddress();
    bool SendAddressText(const QString& text);
    bool SendTablesText(WordTables* tables);
    bool SendTableCells(WordTable* table);
    bool SendCellsText(WordCells* cells);

private:
    CWordEvent1& ensureSink();

    ComPtr<IWordApplication> app_;
    std::unique_ptr<CWordEvent1> sink_;
};

}  // namespace officeaddin
