#pragma once
// The Excel host object: the toolbar button that prints the selected cells through the
// paste-and-print and print servers, the Quick Print menu of MarloxLbl's recent label files, and
// the UI mode that shows or hides that menu.
#include "officeaddin/base/eventsink.h"
#include "officeaddin/base/hostobject.h"

#include <memory>

namespace officeaddin {

inline constexpr const char* kMarloxAutomationProgId = "Marlox.MarloxAddIn";
inline constexpr const char* kPasteAndPrintProgId = "MarloxTessaro.Tessaro";
inline constexpr int kSelectionRowBudget = 1000;
inline const QString kHideItemFile = QStringLiteral("?01");

struct SelectionText {
    QString text;
    int budget = kSelectionRowBudget;  // below 0: the selection had too many rows
};

// The print server's options: the UI mode its dialog shows and may change.
struct IAddInPrintOptions : platform::com::IUnknown {
    static const QUuid iid;  // {FD509B98-1590-43EA-A335-0B0867DCA89F}
    virtual HRESULT get_UIMode(std::int32_t* mode) = 0;
    virtual HRESULT put_UIMode(std::int32_t mode) = 0;
};
inline const QUuid DIID_IAddInPrintEvents{"{818AE9D9-9217-4123-9C4E-04334F4DD804}"};

class CExcelAddIn;

// The click of one Quick Print item, with the item's file text.
class CExcelEvent1 : public OwnedEventSink<CExcelAddIn> {
public:
    CExcelEvent1(CExcelAddIn& owner, CommandBarControl* item, QString file)
        : OwnedEventSink(owner), item(item), file(std::move(file)) {}
    CommandBarControl* item;
    const QString file;

protected:
    void onEvent(int connection, DISPID id, std::vector<EventArgument>& args) override;
};

// The click of the main Excel button.
class CExcelEvent2 : public OwnedEventSink<CExcelAddIn> {
public:
    CExcelEvent2(CExcelAddIn& owner, CommandBarControl* button) : OwnedEventSink(owner), button(button) {}
    CommandBarControl* button;

protected:
    void onEvent(int connection, DISPID id, std::vector<EventArgument>& args) override;
};

class CExcelAddIn : public HostObject {
public:
    CExcelAddIn(OutsideServers& servers, ComPtr<IExcelApplication> app);
    ~CExcelAddIn() override;

    void setUp() override;  // SetUpExcel
    void disconnect() override;
    IExcelApplication* application() const { return app_.get(); }
    int uiMode() const { return uiMode_; }

    void UpdateExcelCommandBars();
    void AddExcelButton(CommandBars* bars);
    void AddQuickPrintMenu(CommandBars* bars);
    void FillQuickPrintMenu();

    SelectionText CollectSelectionText();
    // The Click handler of a Quick Print item with its file text (a label file, "" for More...,
    // "?01" for the hide item).
    void OnQuickPrintItemClick(const QString& fileText);
    void OnExcelButtonClick();
    // Event 1 of the print server.
    void OnUIModeChanged(int mode);

    CommandBarControl* button() const { return buttonSink_ ? buttonSink_->button : nullptr; }
    CommandBarControl* quickPrintMenu() const { return popup_; }
    const std::vector<std::unique_ptr<CExcelEvent1>>& itemSinks() const { return itemSinks_; }
    bool printEventsConnected() const { return static_cast<bool>(printEvents_); }

private:
    class PrintEvents;
    bool holdMarlox();
    void setUiMode(int mode);
    void connectPrintEvents();
    void disconnectPrintEvents();
    void releaseItemSinks();

    ComPtr<IExcelApplication> app_;
    ComPtr<IDispatch> marlox_;          // MarloxLbl's automation object, held during one command
    ComPtr<IDispatch> pasteAndPrint_;   // held during one button command
    int uiMode_ = 1;
    CommandBarControl* popup_ = nullptr;
    std::unique_ptr<CExcelEvent2> buttonSink_;
    std::vector<std::unique_ptr<CExcelEvent1>> itemSinks_;
    ComPtr<platform::com::IEventSource> printEventSource_;
    ComPtr<IDispatch> printEvents_;  // this object's sink of the print server's events
};

}  // namespace officeaddin
