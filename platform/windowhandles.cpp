/*
 * Numbers widgets and loaded modules and turns the numbers back into what they stand for. Widgets
 * sit in two hashes that must change together, one for each direction, while a module's number is
 * its place in a list that only grows. The tables have no lock.
 */
#include "platform/windowhandles.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <dlfcn.h>

namespace platform {
namespace {

struct Handles {
    QHash<std::int32_t, QPointer<QWidget>> widgets;
    QHash<const QWidget*, std::int32_t> numbers;
    // Raised before use, so the first handle is 0x101 and 0 stays free for no widget.
    std::int32_t last = 0x100;
};
Handles& handles() {
    static Handles h;
    return h;
}

QStringList& modulePaths() {
    static QStringList m;
    return m;
}

}  // namespace

std::int32_t windowHandle(QWidget* widget) {
    if (!widget) return 0;
    Handles& h = handles();
    if (auto it = h.numbers.find(widget); it != h.numbers.end()) {
        if (h.widgets.value(*it) == widget) return *it;
        h.numbers.erase(it);  // an earlier widget at the same address
    }
    const std::int32_t n = ++h.last;
    h.widgets.insert(n, widget);
    h.numbers.insert(widget, n);
    QObject::connect(widget, &QObject::destroyed, [n, key = static_cast<const QWidget*>(widget)](QObject*) {
        Handles& hs = handles();
        hs.widgets.remove(n);
        // The address may already belong to a newer widget with its own number; only an entry
        // still holding n is removed.
        if (hs.numbers.value(key) == n) hs.numbers.remove(key);
    });
    return n;
}

QWidget* windowFromHandle(std::int32_t handle) { return handles().widgets.value(handle).data(); }

std::int32_t moduleHandle(const void* addressInModule) {
    Dl_info info{};
    if (!addressInModule || dladdr(addressInModule, &info) == 0 || !info.dli_fname) return 0;
    QStringList& modules = modulePaths();  // handle n is modules[n - 1]
    const QString path = QString::fromLocal8Bit(info.dli_fname);
    qsizetype at = modules.indexOf(path);
    if (at < 0) {
        // Paths are only appended, since removing one would shift the handles after it.
        modules << path;
        at = modules.size() - 1;
    }
    return static_cast<std::int32_t>(at + 1);
}

QString modulePathOfHandle(std::int32_t handle) {
    const QStringList& m = modulePaths();
    return handle >= 1 && handle <= m.size() ? m[handle - 1] : QString();
}

}  // namespace platform
