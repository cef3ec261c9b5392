#pragma once
// The value that crosses a late-bound call: empty, boolean, 32-bit integer, double, text (BSTR),
// Null, a one-dimensional array of bytes (lower bound 0; its upper bound is size() - 1), a
// one-dimensional array of texts (lower bound 0), or an object reference (an IDispatch, held with
// a reference of its own while the value lives; it stays in this process).
// Conversions follow the automation rules the system relies on: true is -1 as a number, text
// converts to a number when it reads as one (ok = false otherwise).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <variant>

namespace platform::com {

struct IDispatch;

class Variant {
public:
    enum class Type { Empty, Bool, Int32, Double, String, Null, Bytes, Strings, Object };
    struct NullValue {
        bool operator==(const NullValue&) const = default;
    };

    Variant() = default;
    Variant(bool b) : v_(b) {}
    Variant(std::int32_t n) : v_(n) {}
    Variant(double d) : v_(d) {}
    Variant(QString s) : v_(std::move(s)) {}
    Variant(const char* s) : v_(QString::fromUtf8(s)) {}
    Variant(NullValue n) : v_(n) {}
    Variant(QByteArray bytes) : v_(std::move(bytes)) {}
    Variant(QStringList texts) : v_(std::move(texts)) {}
    static Variant null() { return Variant(NullValue{}); }
    // An object reference (null for none); the value takes a reference of its own.
    static Variant object(IDispatch* object);

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }

    std::int32_t toInt(bool* ok = nullptr) const;
    double toDouble(bool* ok = nullptr) const;
    bool toBool(bool* ok = nullptr) const;
    QString toString() const;
    QByteArray toBytes() const;  // the array's bytes; empty for any other type
    QStringList toStrings() const;  // the array's texts; empty for any other type
    IDispatch* toObject() const;    // the object, lent while the value lives; null for any other type

    bool operator==(const Variant&) const = default;

private:
    std::variant<std::monostate, bool, std::int32_t, double, QString, NullValue, QByteArray, QStringList,
                 std::shared_ptr<IDispatch>>
        v_;
};

}  // namespace platform::com
