#include "labeldesigner/commands/openfilter.h"

#include "labeldesigner/commands/filecommands.h"
#include "labeldesigner/shell/shelladdinmgr.h"

namespace labeldesigner {

namespace {

// Appends a plug-in's types, giving it the indexes after `next`.
void append(OpenDialogTypes& t, TShellAddIn* a, int& next) {
    if (!t.filter.isEmpty()) t.filter += u'|';
    t.filter += a->openFilter;
    a->firstFilterIndex = next;
    a->filterIndexEnd = next + CountFilterEntries(a->openFilter);
    next = a->filterIndexEnd;
}

}  // namespace

OpenDialogTypes BuildOpenDialogTypes(const std::vector<TShellAddIn*>& plugins, TShellAddIn* active,
                                     bool labelFilesOnly, bool labelEditorAvailable) {
    OpenDialogTypes t;
    for (TShellAddIn* a : plugins) a->firstFilterIndex = a->filterIndexEnd = 0;
    const QString labels = labelOpenFilter();
    int next = 1;
    if (labelFilesOnly || !active) {
        t.filter = labels;
        next += CountFilterEntries(labels);
        if (!labelFilesOnly)
            for (TShellAddIn* a : plugins) append(t, a, next);
        t.defaultExtension = QStringLiteral("NVL");
        return t;
    }
    append(t, active, next);
    for (TShellAddIn* a : plugins)
        if (a != active) append(t, a, next);
    if (labelEditorAvailable) t.filter += u'|' + labels;
    t.defaultExtension = active->defaultExtension;
    t.dialogAddIn = active;
    return t;
}

TShellAddIn* PlugInForFilterIndex(const std::vector<TShellAddIn*>& plugins, int filterIndex, const TShellAddIn* current) {
    for (TShellAddIn* a : plugins)
        if (a != current && a->firstFilterIndex <= filterIndex && filterIndex < a->filterIndexEnd) return a;
    return nullptr;
}

}  // namespace labeldesigner
