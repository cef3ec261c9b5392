#pragma once
// The Outlook host object: the print commands of the contact window and the main window, and the
// contact record they hand to the print server with its label layouts.
#include "officeaddin/base/hostobject.h"
#include "officeaddin/outlook/windowsinks.h"

namespace officeaddin {

// The contact fields in the order they are handed over, with the contact property each comes
// from (empty for the one computed field).
struct ContactField {
    const char* key;
    const char* property;
};
const std::vector<ContactField>& contactFields();

inline constexpr const char* kLayoutSetName = "Outlook AddIn";
struct ContactLayout {
    QString name;
    QString layout;
};
std::vector<ContactLayout> contactLayouts();

class COutlookAddIn : public HostObject {
public:
    COutlookAddIn(OutsideServers& servers, ComPtr<IOutlookApplication> app);

    void setUp() override;  // SetUpOutlook
    void disconnect() override {
        inspectorSinks.releaseAll();
        explorerSinks.releaseAll();
    }
    WindowSinkLists inspectorSinks, explorerSinks;
    IOutlookApplication* application() const { return app_.get(); }

    void OnInspectorButtonClick();
    // `selection` is the Selection of the explorer whose button was clicked.
    void OnExplorerButtonClick(OutlookItems* selection);

    bool SendContactFields(OutlookContact* contact);
    static QString ContactAndSpouseName(OutlookContact& contact);
    void RegisterContactLayouts();

private:
    ComPtr<IOutlookApplication> app_;
};

}  // namespace officeaddin
