#pragma once
// A report list of a window, named as the system names it (the model takes the name too), read
// only, with or without its check boxes.
//   LstForn = namedListView(this, "LstForn", true);
//   ListCarico = namedListView(page, "ListCarico", {{"Data", 0, 1000}, {"Qtà", 1, 700}});
#include <QString>

#include <initializer_list>

class ListView;
class QWidget;

ListView* namedListView(QWidget* parent, const QString& name, bool checkboxes = false);

// A column of a list made in code: header, alignment (0 left, 1 right, 2 centre), width in twips.
struct ListColumnDef {
    const char* text;
    int align;
    int width;
};
// The same with its columns.
ListView* namedListView(QWidget* parent, const char* name, std::initializer_list<ListColumnDef> columns);
