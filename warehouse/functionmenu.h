#pragma once
// Shared pieces of the warehouse list windows: the tables menu ("Richiami", a hidden frame with a
// list of translated captions and a zero-width key column) and the choice of a quick-search
// column (a column 100 twips wide or less is widened to 1500; the search is emptied).
#include "core/forms/listview.h"
#include "core/lists/registerframe.h"

#include <QString>
#include <utility>
#include <vector>

class Form;
class QLineEdit;

// The register frame with rows that carry only a key: the window acts on selectedKey() itself.
class FunctionMenu : public RegisterFrame {
public:
    using Rows = std::vector<std::pair<QString, QString>>;  // caption (Italian), key
    // header: the caption of the shown column.
    FunctionMenu(Form* parent, const Rows& rows, const QString& header = QStringLiteral("Funzione"));

    // The entries of the next refill.
    void setRows(const Rows& rows);
};

// A quick-search column chosen at the combo's position (0-based).
void chooseSearchColumn(ListModel& list, QLineEdit* box, int position);
