#include "officeaddin/hosts/commandbars.h"

namespace officeaddin {

CommandBar* FindCommandBar(CommandBars* bars, const QString& name) {
    if (!bars) raise(platform::com::E_POINTER);
    for (int i = 1; i <= bars->Count(); ++i) {
        CommandBar* bar = bars->Item(i);
        if (!bar) raise(platform::com::E_POINTER);
        const QString barName = bar->Name();
        if (barName.isNull() != name.isNull()) continue;
        if (barName.compare(name, Qt::CaseSensitive) == 0) return bar;
    }
    return nullptr;
}

}  // namespace officeaddin
