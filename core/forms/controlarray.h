#pragma once
// Control arrays: controls sharing one name, reached by index. The indices are sparse; element
// 0 (or any element placed when the window is built) is the template that loaded elements copy.
// A missing element is an AppError (340) for the handler's own trap to log.
#include "platform/apperror.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

namespace ctlerr {
constexpr int ElementMissing = 340;   // control array element doesn't exist
constexpr int AlreadyLoaded = 360;    // object already loaded
constexpr int DesignElement = 362;    // can't unload controls created at design time
}  // namespace ctlerr

// Copies what a loaded element takes over from its template: size, font, colours, style,
// enabled state. Visible stays off.
void copyControlSettings(const QWidget* from, QWidget* to);
int controlIndex(const QWidget* w);  // -1 for a control outside any array

template <class T>
class ControlArray {
public:
    ControlArray(QWidget* parent, QString name) : parent_(parent), name_(std::move(name)) {}
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    const QString& name() const { return name_; }

    // Runs for every element placed or loaded (windows wire the element's events here).
    std::function<void(T*, int)> onCreate;

    // An element placed when the window is built (the template).
    T* place(int index, T* control) {
        control->setParent(parent_);
        tag(control, index);
        items_[index] = control;
        design_.push_back(index);
        if (onCreate) onCreate(control, index);
        return control;
    }

    // Loads element index at run time as a copy of the lowest placed element; hidden.
    T* load(int index) {
        if (items_.count(index) && items_[index])
            throw AppError(ctlerr::AlreadyLoaded, "Object already loaded: " + name_ + "(" + QString::number(index) + ")");
        T* tmpl = nullptr;
        for (auto& [i, c] : items_)
            if (c) { tmpl = c; break; }
        auto* e = new T(parent_);
        if (tmpl) {
            copyControlSettings(tmpl, e);
            if constexpr (requires { e->copySettingsFrom(*tmpl); }) e->copySettingsFrom(*tmpl);
        }
        e->setVisible(false);
        tag(e, index);
        items_[index] = e;
        if (onCreate) onCreate(e, index);
        return e;
    }

    void unload(int index) {
        T* e = at(index);
        for (int d : design_)
            if (d == index)
                throw AppError(ctlerr::DesignElement, "Can't unload controls created at design time: " + name_);
        items_.erase(index);
        e->hide();
        e->deleteLater();
    }

    T* at(int index) const {
        auto it = items_.find(index);
        if (it == items_.end() || !it->second)
            throw AppError(ctlerr::ElementMissing,
                           "Control array element '" + QString::number(index) + "' doesn't exist: " + name_);
        return it->second;
    }
    T* operator[](int index) const { return at(index); }
    T* find(int index) const {
        auto it = items_.find(index);
        return it == items_.end() ? nullptr : it->second.data();
    }
    bool exists(int index) const { return find(index) != nullptr; }
    int count() const {
        int n = 0;
        for (auto& [i, c] : items_) n += c ? 1 : 0;
        return n;
    }
    std::vector<int> indices() const {
        std::vector<int> v;
        for (auto& [i, c] : items_)
            if (c) v.push_back(i);
        return v;
    }
    int lbound() const { auto v = indices(); return v.empty() ? 0 : v.front(); }
    int ubound() const { auto v = indices(); return v.empty() ? 0 : v.back(); }

private:
    void tag(T* c, int index) {
        c->setObjectName(name_);
        c->setProperty("Index", index);
    }

    QWidget* parent_;
    QString name_;
    std::map<int, QPointer<T>> items_;
    std::vector<int> design_;
};
