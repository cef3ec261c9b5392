#pragma once
// MarloxTape ("Marlox.MarloxTape"): automation of the tape plug-in's view. Nearly every member
// switches the main window to the tape view and passes the call to the plug-in through the shell
// plug-in contract (IMarloxShellExtensible, IMarloxTapeShellExt); when the switch fails the member
// answers false, 0, -1 or an empty text and does nothing else. Out-of-range values are refused
// without calling the plug-in. What the object needs of the main window is TapeViewWindow.
#include "labeldesigner/shellapi/shellapi.h"
#include "platform/com/com.h"

#include <QStringList>

#include <vector>

namespace labeldesigner {

inline const QUuid CLSID_MarloxTape{"{4F776706-065B-41CF-915E-73EEBE3A1F39}"};
inline const QUuid IID_IMarloxTape{"{37F075D4-37FE-43CF-9AE0-BA7F4136B470}"};
inline const QUuid IID_IMarloxTape2{"{04C956F2-6DCD-46A0-AA58-23120F94E80B}"};

// The main window as MarloxTape drives it.
class TapeViewWindow {
public:
    virtual ~TapeViewWindow() = default;
    // Shows the tape plug-in's view; false when there is no tape plug-in or it does not start.
    virtual bool SwitchToTapeView() = 0;
    // The tape plug-in (no reference); null when none is loaded.
    virtual shellapi::IMarloxShellExtensible* TapePlugin() = 0;
    virtual QString CurrentLabelFile() const = 0;
    virtual void SetCurrentLabelFile(const QString& path) = 0;
    virtual void UpdateCaption() = 0;
    // The pressed alignment button of the font toolbar (0 left, 1 right, 2 centre, 3 centred
    // block), -1 when none; and a click on one.
    virtual int PressedAlignment() const = 0;
    virtual void ClickAlignment(int alignment) = 0;
    virtual bool InTray() const = 0;
    virtual void SetSysTrayState(bool tray) = 0;
    virtual void HideForAutomation() = 0;
    virtual void ShowTapeView() = 0;
    virtual void QuitProgram() = 0;
    // The printers the tape plug-in supports, and choosing one of them.
    virtual QStringList TapePrinters() const = 0;
    virtual bool SelectLabelPrinter(const QString& name) = 0;
    // The horizontal ruler's tab stops: add (index or -1), read, delete.
    virtual int RulerAddTabStop(int position, int style) = 0;
    virtual bool RulerTabStop(int index, int& position, int& style) const = 0;
    virtual bool RulerDeleteTabStop(int index) = 0;
    // The host object tells the plug-in of a tab stop added or deleted.
    virtual void TabStopAdded(int index, int position, int style) = 0;
    virtual void TabStopDeleted(int index, int position, int style) = 0;
    // The view's scroll box, then the plug-in, get the focus.
    virtual void FocusTapeView() = 0;
    // Paste and print of the clipboard and of a text file.
    virtual bool PasteAndPrintClipboard() = 0;
    virtual bool PasteAndPrintFile(const QString& path) = 0;
};

// The window the objects drive (the program's; tests set their own); null: every switch fails.
TapeViewWindow*& tapeViewWindow();

class TMarloxTape : public platform::com::ComObject<platform::com::IDispatch> {
public:
    TMarloxTape();
    ~TMarloxTape() override;
    platform::com::HRESULT QueryInterface(const QUuid& iid, void** out) override;
    platform::com::HRESULT GetIDsOfNames(const QString& name, platform::com::DISPID* id) override;
    platform::com::HRESULT Invoke(platform::com::DISPID id, platform::com::InvokeKind kind,
                                  std::vector<platform::com::Variant>& args, platform::com::Variant* result) override;

    // What AddText hands the plug-in for a font description: the face and size (-1 for 0),
    // the style bits, the mask 0xA000060F and the character set.
    struct TextFormat {
        QString face;
        int size = 0;
        int style = 0;
        std::uint32_t mask = 0xA000060Fu;
        int charSet = 0;
    };
    static TextFormat textFormatOf(const QString& fontFormat, bool outline, bool shadow);

private:
    platform::com::Variant call(platform::com::DISPID id, platform::com::InvokeKind kind,
                                const std::vector<platform::com::Variant>& a);
};

}  // namespace labeldesigner
