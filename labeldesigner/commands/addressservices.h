#pragma once
// The address services of the main window: Check Address over the address-correction library
// (the variable address objects of the label, and the address-book memo while it is edited) and
// the Internet Postage submenu over the postage service (the chosen address-book entries or the
// edited memo). The address-book panel hands its memo and chosen entries in through the hooks.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "labeldesigner/addressbook/addresscorrection.h"

namespace labeldesigner {

class TMainFrm;

struct AddressServices {
    std::unique_ptr<TAddressFixer> fixer;  // with "Enable Address Fixer" only
    std::unique_ptr<TPCPostage> postage;   // in the US version only
    bool checkInProgress = false;
    // the address-book panel (unset while there is none)
    std::function<bool()> memoEditable;
    std::function<QString()> memoText;
    std::function<void(const QString&)> setMemoText;
    std::function<QStringList()> chosenEntries;  // the selected entries' full texts, in list order
};

struct AddressServiceOptions {
    QString fixerSettingsFile = addressFixerSettingsFile();
    PostageServiceSettings postage;
    TPCPostage::Factory postageFactory;
};

void AddrBookCheckAddrActionExecute(TMainFrm& frm, AddressServices& services);
void PrintIPActionExecute(TMainFrm& frm, AddressServices& services);
void BuyIPActionExecute(AddressServices& services);
void IPRatesActionExecute(AddressServices& services);

// Makes the fixer and the postage object as the window's settings and version say, and gives the
// window the commands "Address Fixer", "Print Internet Postage", "Buy Additional Postage" and
// "Postal Rates"; answers the services (kept by the window).
AddressServices& installAddressServices(TMainFrm& frm, const platform::RegistryStore& registry,
                                        const AddressServiceOptions& options = {});

}  // namespace labeldesigner
