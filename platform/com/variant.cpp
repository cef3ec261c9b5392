#include "platform/com/variant.h"

#include "platform/com/com.h"

#include <cmath>
#include <limits>

namespace platform::com {
namespace {
void setOk(bool* ok, bool v) {
    if (ok) *ok = v;
}
}  // namespace

double Variant::toDouble(bool* ok) const {
    setOk(ok, true);
    switch (type()) {
    case Type::Empty: return 0;
    case Type::Null:
    case Type::Bytes:
    case Type::Strings:
    case Type::Object: setOk(ok, false); return 0;
    case Type::Bool: return std::get<bool>(v_) ? -1 : 0;
    case Type::Int32: return std::get<std::int32_t>(v_);
    case Type::Double: return std::get<double>(v_);
    case Type::String: {
        bool good = false;
        // Text is read in the C locale whatever the user's settings: " 1.5 " gives 1.5, while
        // "1,5" fails.
        const double d = std::get<QString>(v_).trimmed().toDouble(&good);
        setOk(ok, good);
        return good ? d : 0;
    }
    }
    return 0;
}

std::int32_t Variant::toInt(bool* ok) const {
    if (type() == Type::Int32) {
        setOk(ok, true);
        return std::get<std::int32_t>(v_);
    }
    bool good = false;
    const double d = toDouble(&good);
    // Rounding comes before the range check: 2147483647.4 becomes 2147483647 and passes,
    // 2147483647.5 becomes 2147483648 and fails.
    const double r = std::nearbyint(d);  // automation rounds half to even, as nearbyint does by default
    if (!good || r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max()) {
        setOk(ok, false);
        return 0;
    }
    setOk(ok, true);
    return static_cast<std::int32_t>(r);
}

bool Variant::toBool(bool* ok) const {
    if (type() == Type::String) {
        const QString s = std::get<QString>(v_).trimmed();
        if (s.compare("true", Qt::CaseInsensitive) == 0) return setOk(ok, true), true;
        if (s.compare("false", Qt::CaseInsensitive) == 0) return setOk(ok, true), false;
    }
    // Other text counts as a number: "0" is false, "-1" is true, and "yes" gives false with ok =
    // false.
    return toDouble(ok) != 0;
}

QString Variant::toString() const {
    switch (type()) {
    case Type::Empty: return {};
    case Type::Bool: return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Int32: return QString::number(std::get<std::int32_t>(v_));
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 reads "0.3".
    case Type::Double: return QString::number(std::get<double>(v_), 'g', 15);
    case Type::String: return std::get<QString>(v_);
    case Type::Null:
    case Type::Bytes:
    case Type::Strings:
    case Type::Object: return {};
    }
    return {};
}

QByteArray Variant::toBytes() const { return type() == Type::Bytes ? std::get<QByteArray>(v_) : QByteArray(); }

QStringList Variant::toStrings() const { return type() == Type::Strings ? std::get<QStringList>(v_) : QStringList(); }

Variant Variant::object(IDispatch* object) {
    Variant v;
    if (object) object->AddRef();
    // Copies of the value share this one reference, and the last to go releases it. shared_ptr
    // runs its deleter for a null pointer too, hence the test; such a value still has type Object.
    v.v_ = std::shared_ptr<IDispatch>(object, [](IDispatch* o) {
        if (o) o->Release();
    });
    return v;
}

IDispatch* Variant::toObject() const {
    return type() == Type::Object ? std::get<std::shared_ptr<IDispatch>>(v_).get() : nullptr;
}

}  // namespace platform::com
