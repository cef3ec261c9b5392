/*
 * Drives the label designer through two late-bound COM objects and works out how many copies of a
 * label to print. The factory creates both objects or returns null; the automation object then
 * passes each request by name to one of them, and a failed call surfaces as an AppError. The
 * factory itself is a replaceable static, which a registered state reset puts back to its default.
 */
#include "cashdesk/base/labelautomation.h"

#include "core/base/stationstate.h"
#include "platform/apperror.h"
#include "platform/com/activation.h"
#include "platform/paths.h"

#include <QRegularExpression>
#include <cmath>

namespace {

using namespace platform::com;

// The label designer's two automation objects, late bound by name. A failing call is thrown
// with the designer's error text; the till's label printing catches it.
class MarloxAutomation : public LabelAutomation {
public:
    MarloxAutomation(ComPtr<IDispatch> addIn, ComPtr<IDispatch> labels) : addIn_(std::move(addIn)), labels_(std::move(labels)) {}
    bool open(const QString& path) override { return call(addIn_, "Open", {Variant(platform::localPath(path))}).toBool(); }
    QString objectNames() override { return call(labels_, "GetObjectNames", {Variant(false)}).toString(); }
    bool setField(const QString& name, const QString& text) override {
        return call(labels_, "SetField", {Variant(name), Variant(text)}).toBool();
    }
    bool print(int copies, bool showDialog) override {
        return call(addIn_, "Print", {Variant(std::int32_t(copies)), Variant(showDialog)}).toBool();
    }

private:
    static Variant call(const ComPtr<IDispatch>& o, const char* member, std::vector<Variant> args) {
        Variant r;
        const HRESULT h = invokeByName(o.get(), QString::fromLatin1(member), InvokeKind::Method, args, &r);
        if (failed(h)) {
            const QString text = takeErrorInfo();
            throw AppError(440, text.isEmpty() ? QStringLiteral("Automation error") : text);
        }
        return r;
    }
    ComPtr<IDispatch> addIn_, labels_;
};

std::unique_ptr<LabelAutomation> createMarloxAutomation() {
    // Both objects are needed, so the first failure ends the attempt and the second object is then
    // not requested.
    ComPtr<IDispatch> addIn, labels;
    if (failed(createInstance(QStringLiteral("Marlox.MarloxAddIn"), IDispatch::iid, addIn.out())) ||
        failed(createInstance(QStringLiteral("Marlox.MarloxLabels"), IDispatch::iid, labels.out())))
        return nullptr;
    return std::make_unique<MarloxAutomation>(std::move(addIn), std::move(labels));
}

LabelAutomationFactory defaults() { return &createMarloxAutomation; }

LabelAutomationFactory& factory() {
    static LabelAutomationFactory f = defaults();
    return f;
}

// Initialised for its side effect: the reset is registered during static initialisation.
const bool registered = registerStateReset(&resetLabelAutomationFactory);

}  // namespace

LabelAutomationFactory& labelAutomationFactory() { return factory(); }
void resetLabelAutomationFactory() { factory() = defaults(); }

int labelCopies(const QString& quantita) {
    // Only the leading number counts: "2.6 pz" is read as 2.6 and gives 3 copies, while "2,6"
    // stops at the comma and gives 2.
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = leading.match(quantita);
    const double n = m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
    // Text without a number, zero and negative quantities end here too, so the result is at least
    // 1.
    if (n <= 1) return 1;
    // The limit is tested before rounding, so 32767.4 is refused as well.
    if (n > 32767) throw AppError(6, QStringLiteral("Overflow"));
    return static_cast<int>(std::nearbyint(n));  // the default rounding mode: halves to even
}
