#pragma once
// Our small stand-in for COM: interfaces are abstract classes with reference counting and HRESULT
// results, identified by GUIDs (QUuid); objects are reached through IUnknown::QueryInterface.
//
// Late binding goes through IDispatch: a member is found by name (case-insensitive) or by its
// dispatch id and invoked with a list of Variants. Arguments are given in declaration order; an
// in/out argument is read from and written back into its element of the list.
// Events of an object reach the host through IEventSource: the host advises one IDispatch sink,
// whose Invoke receives each event's dispatch id and arguments.
#include "platform/com/variant.h"

#include <QString>
#include <QUuid>

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform::com {

using HRESULT = std::int32_t;
using DISPID = std::int32_t;

constexpr HRESULT hr(std::uint32_t code) { return static_cast<HRESULT>(code); }
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = hr(0x80004001);
constexpr HRESULT E_NOINTERFACE = hr(0x80004002);
constexpr HRESULT E_POINTER = hr(0x80004003);
constexpr HRESULT E_FAIL = hr(0x80004005);
constexpr HRESULT E_OUTOFMEMORY = hr(0x8007000E);
constexpr HRESULT E_INVALIDARG = hr(0x80070057);
constexpr HRESULT CLASS_E_NOAGGREGATION = hr(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hr(0x80040111);
constexpr HRESULT REGDB_E_CLASSNOTREG = hr(0x80040154);
constexpr HRESULT MK_E_UNAVAILABLE = hr(0x800401E3);
constexpr HRESULT CO_E_CLASSSTRING = hr(0x800401F3);
constexpr HRESULT CO_E_DLLNOTFOUND = hr(0x800401F8);
constexpr HRESULT CO_E_ERRORINDLL = hr(0x800401F9);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = hr(0x80020003);
constexpr HRESULT DISP_E_TYPEMISMATCH = hr(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = hr(0x80020006);
constexpr HRESULT DISP_E_BADPARAMCOUNT = hr(0x8002000E);
constexpr HRESULT DISP_E_EXCEPTION = hr(0x80020009);
constexpr HRESULT RPC_E_DISCONNECTED = hr(0x80010108);
constexpr HRESULT RPC_E_TIMEOUT = hr(0x8001011F);
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = hr(0x80080005);
constexpr HRESULT SELFREG_E_TYPELIB = hr(0x80040200);
constexpr HRESULT SELFREG_E_CLASS = hr(0x80040201);

constexpr bool succeeded(HRESULT h) { return h >= 0; }
constexpr bool failed(HRESULT h) { return h < 0; }

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case, as the registry keeps class ids.
QString guidText(const QUuid& id);

struct IUnknown {
    static const QUuid iid;
    virtual HRESULT QueryInterface(const QUuid& iid, void** out) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

enum class InvokeKind { Method, PropertyGet, PropertyPut };

struct IDispatch : IUnknown {
    static const QUuid iid;
    virtual HRESULT GetIDsOfNames(const QString& name, DISPID* id) = 0;
    virtual HRESULT Invoke(DISPID id, InvokeKind kind, std::vector<Variant>& args, Variant* result) = 0;
};

struct IClassFactory : IUnknown {
    static const QUuid iid;
    virtual HRESULT CreateInstance(IUnknown* outer, const QUuid& iid, void** out) = 0;
    virtual HRESULT LockServer(bool lock) = 0;
};

struct IEventSource : IUnknown {
    static const QUuid iid;
    virtual HRESULT Advise(IDispatch* sink) = 0;  // replaces an earlier sink; nullptr removes it
};

// Reference counting and destruction for an object implementing the given interfaces.
// Objects start with one reference, owned by whoever created them.
template <class... Interfaces>
class ComObject : public Interfaces... {
public:
    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override {
        const std::uint32_t n = --refs_;
        if (n == 0) delete this;
        return n;
    }

protected:
    ComObject() = default;
    ~ComObject() override = default;

private:
    std::atomic<std::uint32_t> refs_{1};
};

// QueryInterface of an object that offers IUnknown and the one interface I.
template <class I>
HRESULT queryInterface(I* self, const QUuid& iid, void** out) {
    if (!out) return E_POINTER;
    if (iid != IUnknown::iid && iid != I::iid) {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    *out = self;
    self->AddRef();
    return S_OK;
}

// Counts a server module's live objects and locks, for DllCanUnloadNow.
class ModuleCount {
public:
    void add() { ++n_; }
    void remove() { --n_; }
    bool idle() const { return n_.load() == 0; }

private:
    std::atomic<long> n_{0};
};

// The class factory of a local server's class T: each object made with new T; the server's life
// is kept by its objects, not by locks.
template <class T>
class PlainClassFactory : public ComObject<IClassFactory> {
public:
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return queryInterface<IClassFactory>(this, iid, out); }
    HRESULT CreateInstance(IUnknown* outer, const QUuid& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* o = new T;
        const HRESULT h = o->QueryInterface(iid, out);
        o->Release();
        return h;
    }
    HRESULT LockServer(bool) override { return S_OK; }
};

// The class factory of an in-process server's class T (each object made with new T; locks
// counted in the module's count).
template <class T>
class ModuleClassFactory : public ComObject<IClassFactory> {
public:
    explicit ModuleClassFactory(ModuleCount& count) : count_(count) {}
    HRESULT QueryInterface(const QUuid& iid, void** out) override { return queryInterface<IClassFactory>(this, iid, out); }
    HRESULT CreateInstance(IUnknown* outer, const QUuid& iid, void** out) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        T* object = new T;
        const HRESULT h = object->QueryInterface(iid, out);
        object->Release();
        return h;
    }
    HRESULT LockServer(bool lock) override {
        lock ? count_.add() : count_.remove();
        return S_OK;
    }

private:
    ModuleCount& count_;
};

// A counted reference.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes over a reference the caller already holds.
    static ComPtr adopt(T* p) {
        ComPtr c;
        c.p_ = p;
        return c;
    }
    ComPtr(const ComPtr& o) : p_(o.p_) {
        if (p_) p_->AddRef();
    }
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComPtr& operator=(ComPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~ComPtr() { reset(); }

    void reset() {
        if (T* p = std::exchange(p_, nullptr)) p->Release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For functions that hand out a reference through void**.
    void** out() {
        reset();
        return reinterpret_cast<void**>(&p_);
    }

    template <class U>
    ComPtr<U> as() const {
        ComPtr<U> u;
        if (p_) p_->QueryInterface(U::iid, u.out());
        return u;
    }

private:
    T* p_ = nullptr;
};

// Member names of a dispatch interface, for GetIDsOfNames.
struct DispatchName {
    const char* name;
    DISPID id;
};
HRESULT findDispId(const DispatchName* table, std::size_t count, const QString& name, DISPID* id);

// The error information of the last failed call on this thread (SetErrorInfo / GetErrorInfo):
// the text an object gives with a failing HRESULT, kept until the next call sets or takes it.
void setErrorInfo(const QString& description);
QString takeErrorInfo();

// Late-bound call by name: GetIDsOfNames then Invoke.
HRESULT invokeByName(IDispatch* object, const QString& name, InvokeKind kind, std::vector<Variant>& args,
                     Variant* result = nullptr);

}  // namespace platform::com
