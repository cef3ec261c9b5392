#pragma once
// A report list of a window, named as the system names it (the model takes the name too), read
// only, with or without its check boxes.
//   LstForn = namedListView(this, "LstForn", true);
#include <QString>

class ListView;
class QWidget;

ListView* namedListView(QWidget* parent, const QString& name, bool checkboxes = false);
