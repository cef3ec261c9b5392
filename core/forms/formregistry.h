#pragma once
// One instance per window, by type or by name; built and loaded on first use. A window unloaded
// (also by its own handler) is forgotten, and the next use builds a fresh one.
#include "core/forms/form.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace formregistry {
Form* find(const QString& name);           // the live instance, or nullptr
void adopt(const QString& name, Form* f);  // registers a new instance (takes ownership)
void forget(Form* f);
}  // namespace formregistry

// The window of type T, loaded.
template <class T>
T& form() {
    const QString name = QString::fromLatin1(T::staticMetaObject.className());
    if (auto* existing = formregistry::find(name)) {
        if (auto* t = qobject_cast<T*>(existing)) {
            t->Load();
            return *t;
        }
        existing->Unload();  // a placeholder standing in for this window
        formregistry::forget(existing);
    }
    auto* t = new T();
    t->setObjectName(name);
    formregistry::adopt(name, t);
    t->Load();
    return *t;
}

// The window named name (case ignored), loaded: the registered instance, else one made by the
// factory registered under the name. nullptr when the name is unknown.
Form* formByName(const QString& name);
void registerFormFactory(const QString& name, std::function<Form*()> make);
// A window of an area not built yet; a later registerFormFactory under the same name wins.
void registerPlaceholderForm(const QString& name);
bool isFormLoaded(const QString& name);
// The names under which windows are registered, as registered; placeholders only when asked.
QStringList registeredFormNames(bool withPlaceholders = false);
bool isPlaceholderName(const QString& name);
// The window of the station's layout: on an 800x600 station the window's own 800x600 one (its name
// followed by "800x600") where that is registered, else the window itself.
QString layoutFormName(const QString& name);
// Unloads every window (end of program, tests); deletes them once events run.
void unloadAllForms();
