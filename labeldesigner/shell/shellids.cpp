/*
 * Hands out identifiers from one counter, maps them to objects as bare pointers in a single table
 * made on first use, and keeps an item's tag as a dynamic Qt property on the item itself.
 */
#include "labeldesigner/shell/shellids.h"

#include "labeldesigner/common/container.h"
#include "labeldesigner/shellapi/shellapi.h"

#include <QObject>
#include <QVariant>

namespace labeldesigner {
namespace {

struct IdTable {
    std::int32_t counter = 10000;
    THashTable objects;  // identifier -> IUnknown, no reference
};
IdTable& table() {
    static IdTable t;
    return t;
}
constexpr const char* kTagProperty = "shellTag";

}  // namespace

std::int32_t nextShellId() { return ++table().counter; }

void enterShellObject(std::int32_t id, platform::com::IUnknown* object) {
    if (id < shellapi::kFirstPluginId || !object) return;
    // Taking out an old entry first lets an identifier entered twice lead to the later object.
    table().objects.RemoveInt(id);
    table().objects.AddInt(id, object);
}

void removeShellObject(std::int32_t id) { table().objects.RemoveInt(id); }

platform::com::IUnknown* findShellObject(std::int32_t id) {
    return static_cast<platform::com::IUnknown*>(table().objects.FindInt(id));
}

int shellTag(const QObject* item) { return item ? item->property(kTagProperty).toInt() : 0; }
void setShellTag(QObject* item, int tag) {
    if (item) item->setProperty(kTagProperty, tag);
}

}  // namespace labeldesigner
