#pragma once
// The Office command bars as the add-in looks them up.
#include "officeaddin/hosts/hostmodel.h"

namespace officeaddin {

struct CommandBar {
    virtual QString Name() = 0;
protected:
    ~CommandBar() = default;
};
struct CommandBars {
    virtual int Count() = 0;
    virtual CommandBar* Item(int index) = 0;
protected:
    ~CommandBars() = default;
};

// The bar whose name is exactly `name` (case counts; a null name matches only a null name),
// or null. The count is asked again on every pass.
CommandBar* FindCommandBar(CommandBars* bars, const QString& name);

}  // namespace officeaddin
