#include "labeldesigner/commands/addressservices.h"

#include "labeldesigner/main/mainframe.h"
#include "platform/labelengine/labelengine.h"

#include <QAction>
#include <QCoreApplication>
#include <QScopeGuard>

namespace labeldesigner {

using labelengine::engine;

namespace {
void inform(const QString& text) { mainFrmDialogs().message(QMessageBox::Information, text, QMessageBox::Ok); }
}  // namespace

void AddrBookCheckAddrActionExecute(TMainFrm& frm, AddressServices& s) {
    frm.handler().CloseTextEditor(true);
    if (s.checkInProgress || !s.fixer) return;
    s.checkInProgress = true;
    const auto done = qScopeGuard([&s] { s.checkInProgress = false; });
    TAddressFixer& fixer = *s.fixer;
    if (!fixer.Loaded) {
        inform(QStringLiteral("This requires the Address Fixer correction utility."));
        return;
    }
    fixer.Initialized = false;  // initialised again on every check
    if (!fixer.Initialize()) {
        mainFrmDialogs().message(QMessageBox::Critical,
                                 QStringLiteral("Address Fixer could not be loaded. Please check that it was installed correctly."),
                                 QMessageBox::Ok);
        frm.enableCheckAddress(false);
        return;
    }
    for (const labelengine::LabelObjectInfo& o : engine().EnumVariableObjects()) {
        if (o.type != labelengine::KindAddress) continue;
        const QString text = ObjectPlainText(o.handle);  // this object's own text, whatever its name
        if (!text.isEmpty()) {
            if (const auto corrected = correctAddress(fixer, text)) frm.SetObjectText(o.handle, *corrected);
            else inform(QStringLiteral("The address could not be corrected."));
        }
        frm.repaintPad();
        QCoreApplication::processEvents();
    }
    if (s.memoEditable && s.memoEditable() && s.memoText && s.setMemoText) {
        const QString text = s.memoText().trimmed();
        if (const auto corrected = correctAddress(fixer, text)) s.setMemoText(*corrected);
        else inform(QStringLiteral("The address could not be corrected."));
    }
    frm.repaintPad();
}

void PrintIPActionExecute(TMainFrm&, AddressServices& s) {
    if (!s.postage) return;
    const bool editing = s.memoEditable && s.memoEditable();
    if (!editing) {
        const QStringList entries = s.chosenEntries ? s.chosenEntries() : QStringList();
        if (!entries.isEmpty()) s.postage->PrintPostage(entries);
        return;
    }
    const QString text = s.memoText ? s.memoText() : QString();
    if (!text.trimmed().isEmpty()) s.postage->PrintPostage({text});
}

void BuyIPActionExecute(AddressServices& s) {
    if (s.postage) s.postage->PurchasePostage();
}

void IPRatesActionExecute(AddressServices& s) {
    if (s.postage) s.postage->ViewPostalRates();
}

AddressServices& installAddressServices(TMainFrm& frm, const platform::RegistryStore& registry,
                                        const AddressServiceOptions& options) {
    auto services = std::make_shared<AddressServices>();
    AddressServices* s = services.get();
    frm.installedParts.push_back(services);
    if (frm.settings.enableAddressFixer)
        s->fixer = std::make_unique<TAddressFixer>(options.fixerSettingsFile, intptr_t(frm.winId()));
    if (frm.UsVersion) s->postage = std::make_unique<TPCPostage>(registry, options.postage, options.postageFactory);
    frm.PCPostageMM->setVisible(s->postage && s->postage->Installed);
    frm.commands[QStringLiteral("Address Fixer")] = [s](TMainFrm& w) { AddrBookCheckAddrActionExecute(w, *s); };
    frm.commands[QStringLiteral("Print Internet Postage")] = [s](TMainFrm& w) { PrintIPActionExecute(w, *s); };
    frm.commands[QStringLiteral("Buy Additional Postage")] = [s](TMainFrm&) { BuyIPActionExecute(*s); };
    frm.commands[QStringLiteral("Postal Rates")] = [s](TMainFrm&) { IPRatesActionExecute(*s); };
    return *s;
}

}  // namespace labeldesigner
