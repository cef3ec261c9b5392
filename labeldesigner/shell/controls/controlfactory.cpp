/*
 * Turns a kind of control into a live object attached to a toolbar panel and returns its interface
 * pointers together with the inner widget. It is reached through the toolbarControlFactory hook,
 * so installToolbarControls has to run before that hook can lead here.
 */
#include "labeldesigner/shell/controls/controlfactory.h"

#include "labeldesigner/shell/controls/measurementctrl.h"
#include "labeldesigner/shell/controls/tbcombo.h"
#include "labeldesigner/shell/controls/tbgroups.h"
#include "labeldesigner/shell/controls/tbspinctrl.h"
#include "labeldesigner/shell/shellpanels.h"

namespace labeldesigner {

namespace {

template <class T>
ToolbarControlMade make(TMarloxShellToolbarPanel& panel, std::int32_t id) {
    auto* o = new T;  // its first reference is the toolbar's
    // The identifier is set before Attach, so code that runs during attaching already finds it.
    o->setIdentifier(id);
    QWidget* inner = o->Attach(&panel);
    // With two references, either side can release its own without ending the object for the
    // other.
    o->AddRef();  // the plug-in's
    return {o->unknown(), static_cast<typename T::OwnInterface*>(o), inner};
}

}  // namespace

ToolbarControlMade makeToolbarControl(ToolbarControlKind kind, TMarloxShellToolbarPanel& panel, std::int32_t id) {
    switch (kind) {
    case ToolbarControlKind::SpinControl: return make<TMarloxTBSpinCtrl>(panel, id);
    case ToolbarControlKind::ComboBox: return make<TMarloxTBCmb>(panel, id);
    case ToolbarControlKind::Label: return make<TMarloxTBLabel>(panel, id);
    case ToolbarControlKind::RadioButtonGroup: return make<TMarloxTBRadioBtnGroup>(panel, id);
    case ToolbarControlKind::CheckboxGroup: return make<TMarloxTBCheckboxGroup>(panel, id);
    case ToolbarControlKind::MeasurementCtrl: return make<TMarloxMeasurementCtrl>(panel, id);
    }
    // A value outside the listed kinds creates nothing and gives an empty result.
    return {};
}

void installToolbarControls() { toolbarControlFactory() = makeToolbarControl; }

}  // namespace labeldesigner
