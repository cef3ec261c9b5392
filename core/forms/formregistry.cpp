/*
 * Hands out windows by name, ignoring case, and keeps the one live instance of each. A request
 * looks among the live windows first and then for a factory, whose new window is entered as live
 * before it is loaded. Factories and placeholders share the same tables, a flag telling them
 * apart, so a real window can take a placeholder's place. At the end, unloadAllForms empties the
 * live table but leaves the factories registered.
 */
#include "core/forms/formregistry.h"
#include "core/forms/showform.h"

#include "core/base/featuretocome.h"
#include "core/base/stationstate.h"
#include "platform/apperror.h"

#include <QHash>
#include <QPointer>
#include <map>

namespace {

// The pointers in live turn null when a window is destroyed elsewhere; such an entry stays until
// forget sweeps it out or a new window replaces it.
struct Registry {
    QHash<QString, QPointer<Form>> live;                      // by lower-case name
    std::map<QString, std::function<Form*()>> factories;      // by lower-case name
    std::map<QString, QString> spelling;                      // lower-case name -> name as registered
    std::map<QString, bool> placeholder;                      // by lower-case name
};

// Built on first use, so that registrations made while other globals are being initialised find
// the tables ready.
Registry& reg() {
    static Registry r;
    return r;
}

// Windows still registered as placeholders are features still to come.
const bool listed = registerPlaceholderLister([] {
    QStringList out;
    for (const auto& [k, name] : reg().spelling)
        if (reg().placeholder[k]) out << name;
    return out;
});

QString key(const QString& name) { return name.toLower(); }

}  // namespace

namespace formregistry {

Form* find(const QString& name) {
    auto it = reg().live.find(key(name));
    return it == reg().live.end() ? nullptr : it->data();
}

void adopt(const QString& name, Form* f) {
    f->setOwnedByRegistry(true);
    reg().live.insert(key(name), f);
}

// Removes the entry without deleting the window, and clears entries of destroyed windows on the
// way.
void forget(Form* f) {
    for (auto it = reg().live.begin(); it != reg().live.end();) {
        if (it->isNull() || it->data() == f) it = reg().live.erase(it);
        else ++it;
    }
}

}  // namespace formregistry

Form* formByName(const QString& name) {
    if (Form* f = formregistry::find(name)) {
        f->Load();
        return f;
    }
    auto it = reg().factories.find(key(name));
    if (it == reg().factories.end()) return nullptr;
    Form* f = it->second();
    if (f->objectName().isEmpty()) f->setObjectName(name);
    // Adopted before Load, so that a request for the same name made during the load gets this
    // instance and not a second one.
    formregistry::adopt(name, f);
    f->Load();
    return f;
}

Form& requiredForm(const QString& name) {
    Form* f = formByName(name);
    if (!f) throw AppError(ctlerr::ObjectRequired, "Object required: " + name);
    return *f;
}

void showFormByName(const QString& name, int modal) { requiredForm(name).Show(modal); }

void registerFormFactory(const QString& name, std::function<Form*()> make) {
    reg().factories[key(name)] = std::move(make);
    reg().spelling[key(name)] = name;
    reg().placeholder[key(name)] = false;
}

void registerPlaceholderForm(const QString& name) {
    // A name that already has a factory is left alone, so a real window wins whichever of the two
    // is registered first.
    if (reg().factories.count(key(name))) return;
    reg().factories[key(name)] = [name] { return new PlaceholderForm(name); };
    reg().spelling[key(name)] = name;
    reg().placeholder[key(name)] = true;
}

QStringList registeredFormNames(bool withPlaceholders) {
    QStringList names;
    for (const auto& [k, name] : reg().spelling)
        if (withPlaceholders || !reg().placeholder[k]) names << name;
    return names;
}

bool isPlaceholderName(const QString& name) {
    auto it = reg().placeholder.find(key(name));
    return it != reg().placeholder.end() && it->second;
}

QString layoutFormName(const QString& name) {
    if (station().layout1024) return name;
    const QString small = name + QStringLiteral("800x600");
    const auto it = reg().spelling.find(key(small));
    // A placeholder for the small layout does not count. The result carries the registered
    // spelling, which may differ in case from the name built here.
    return it != reg().spelling.end() && !isPlaceholderName(small) ? it->second : name;
}

bool isFormLoaded(const QString& name) {
    Form* f = formregistry::find(name);
    return f && f->isLoaded();
}

void unloadAllForms() {
    const auto dropped = [](Form* f) {  // refused its unload: the program is ending anyway
        formregistry::forget(f);
        f->hide();
        f->deleteLater();
    };
    // A window's unload may load and show another (the plan's "Esci" shows the main menu, made
    // anew when it was unloaded first): those are unloaded too, in further passes.
    constexpr int kPasses = 4;
    for (int pass = 0; pass < kPasses && !reg().live.isEmpty(); ++pass) {
        // A copy, since an unload may add or remove entries in the table while the loop runs.
        const auto live = reg().live.values();
        for (const QPointer<Form>& f : live)
            if (f) {
                f->Unload();
                if (f && f->isLoaded()) dropped(f);
            }
    }
    // Whatever still turns up after the last pass is hidden and deleted without an unload.
    for (const QPointer<Form>& f : reg().live.values())
        if (f) dropped(f);
    reg().live.clear();
}
