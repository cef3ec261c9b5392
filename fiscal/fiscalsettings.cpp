/*
 * Keeps the fiscal settings and the till services used by the drivers in one process-wide State.
 * The settings are filled from the INI file, and deviceFile reads them at each call, so a reload
 * takes effect at once. The view, the department lookup and the payment form names are installed
 * from outside, and each getter has a fallback until then. The two text functions at the end hold
 * no state and fit values into delimited records and XML.
 */
#include "fiscal/fiscalsettings.h"

#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "platform/inifile.h"

namespace {

class PlainCashDeskView : public CashDeskFiscalView {
public:
    std::optional<platform::Currency> totalToPay() const override { return std::nullopt; }
    std::optional<platform::Currency> tendered() const override { return std::nullopt; }
    std::optional<platform::Currency> mealTickets() const override { return std::nullopt; }
    void setMealTickets(const QString&) override {}
    qint16 paymentForm() const override { return 1; }
};

struct State {
    FiscalSettings settings;
    PlainCashDeskView plainView;
    CashDeskFiscalView* view = nullptr;
    DepartmentLookup departments;
    PaymentFormName paymentForms;
};
State& state() {
    static State s;
    return s;
}

// The department lookup and the payment form names stay installed through a reset. The view is not
// owned, so clearing its pointer deletes nothing.
void resetFiscalSettings() {
    state().settings = FiscalSettings{};
    state().plainView = PlainCashDeskView{};
    state().view = nullptr;
}
const bool registered = registerStateReset(&resetFiscalSettings);

}  // namespace

FiscalSettings& fiscalSettings() { return state().settings; }

void loadFiscalSettings() {
    // Starts from the defaults and not from the current settings, so a key taken out of the file
    // returns to its default on a reload.
    FiscalSettings d;
    const QStringList keys{"Interfaccia", "Percorso", "QualiFunzioni", "IntestazioneFinestra", "PortaCOM",
                           "VelocitaCOM", "BitDatiCOM", "ParitaDatiCOM", "BitStopDatiCOM", "FlussoDatiCOM",
                           "Seriale_USB", "PID_USB", "StrAttivazione"};
    // Matched to keys by position: a key and its field are added or removed at the same index in
    // both lists.
    QString* fields[] = {&d.Interfaccia, &d.Percorso, &d.QualiFunzioni, &d.IntestazioneFinestra, &d.PortaCOM,
                         &d.VelocitaCOM, &d.BitDatiCOM, &d.ParitaDatiCOM, &d.BitStopDatiCOM, &d.FlussoDatiCOM,
                         &d.Seriale_USB, &d.PID_USB, &d.StrAttivazione};
    // One read; a missing key keeps its default (a present empty value is kept as empty).
    const QString missing = QStringLiteral("\x01");
    const QStringList values =
        platform::ini::readKeys(settings::filePath(settings::File::StationStFisc), "RegCassa", keys, missing);
    for (int i = 0; i < keys.size(); ++i)
        if (values.value(i) != missing) *fields[i] = values[i];
    state().settings = d;
}

QString workingFolder() { return station().programFolder + QStringLiteral("\\ZonaScontrini"); }
QString workingFile(const QString& name) { return workingFolder() + QLatin1Char('\\') + name; }
QString deviceFile(const QString& name) { return fiscalSettings().Percorso + QLatin1Char('\\') + name; }

CashDeskFiscalView& cashDeskFiscalView() {
    return state().view ? *state().view : static_cast<CashDeskFiscalView&>(state().plainView);
}
// Only the pointer is kept, so the view must outlive its use or be replaced by nullptr first.
void setCashDeskFiscalView(CashDeskFiscalView* view) { state().view = view; }

void setFiscalDepartmentLookup(DepartmentLookup lookup) { state().departments = std::move(lookup); }
std::optional<FiscalDepartment> fiscalDepartment(qint16 code) {
    // Calling an empty std::function would throw, so a lookup not yet installed answers like an
    // unknown code.
    if (!state().departments) return std::nullopt;
    return state().departments(code);
}

void setFiscalPaymentFormName(PaymentFormName lookup) { state().paymentForms = std::move(lookup); }
QString fiscalPaymentFormName(qint16 number) {
    return state().paymentForms ? state().paymentForms(number) : QStringLiteral(" ");
}

QString cleanField(const QString& text, const QString& separators) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Tested before the control characters, so a separator that is itself a control character
        // becomes a blank. With "," as separator, "A,B<tab>C" gives "A BC".
        if (separators.contains(c)) out += QLatin1Char(' ');
        else if (c.category() != QChar::Other_Control) out += c;
    }
    return out;
}

QString markupText(const QString& text) {
    // The ampersand goes first; replaced last, it would turn the "&lt;" made from "<" into
    // "&amp;lt;".
    return QString(text)
        .replace('&', QStringLiteral("&amp;"))
        .replace('<', QStringLiteral("&lt;"))
        .replace('>', QStringLiteral("&gt;"));
}
