#pragma once
// The Excel host object. Its buttons, Quick Print menu and print commands are still to come.
#include "officeaddin/hosts/hostobject.h"

namespace officeaddin {

class CExcelAddIn : public HostObject {
public:
    CExcelAddIn(OutsideServers& servers, ComPtr<IExcelApplication> app)
        : HostObject(servers, QStringLiteral("Marlox Tessaro AddIn Button"), QStringLiteral("Marlox Tessaro AddIn Menu")),
          app_(std::move(app)) {}

    void setUp() override {}  // SetUpExcel
    IExcelApplication* application() const { return app_.get(); }

private:
    ComPtr<IExcelApplication> app_;
};

}  // namespace officeaddin
