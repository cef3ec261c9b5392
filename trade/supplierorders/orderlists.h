#pragma once
// Pieces the order and goods-receipt windows share: the saved customer orders as their lists show
// them, the widening of a column chosen in a quick-search bar, and controls placed in pixels.
#include "core/forms/listview.h"
#include "trade/supplierorders/pixelplacing.h"

#include <QLabel>
#include <array>
#include <initializer_list>
#include <utility>

class ListModel;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace supplierorders {

// The headers not yet "Evaso" as listSavedOrders gives them (short dates), newest first or oldest first.
void fillSavedOrders(ListModel& list, bool oldestFirst);

// One quick-search bar (element index of the arrays FrRicercaVeloce, CmbCampiRicerca, TextCerca,
// CmdCercaLista, CmdSelTutti, CmdStampaLista) made in owner; CaricaComboListe lays it out at load.
struct QuickSearchBar {
    QGroupBox* frame;
    QComboBox* fields;
    QLineEdit* text;
    QPushButton *search, *selectAll, *print;
};
QuickSearchBar makeQuickSearchBar(QWidget* owner, int index);
// The same, into element index of a window's control arrays.
template <size_t N>
void makeQuickSearchBar(QWidget* owner, int index, std::array<QGroupBox*, N>& frames, std::array<QComboBox*, N>& fields,
                        std::array<QLineEdit*, N>& texts, std::array<QPushButton*, N>& searches,
                        std::array<QPushButton*, N>& selectAlls, std::array<QPushButton*, N>& prints) {
    const QuickSearchBar b = makeQuickSearchBar(owner, index);
    const auto k = static_cast<size_t>(index);
    frames[k] = b.frame;
    fields[k] = b.fields;
    texts[k] = b.text;
    searches[k] = b.search;
    selectAlls[k] = b.selectAll;
    prints[k] = b.print;
}


inline QLabel* pixelLabel(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& caption) {
    return placeAt<QLabel>(parent, name, x, y, w, h, caption);
}
inline ListView* pixelList(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* v = placeAt<ListView>(parent, name, x, y, w, h);
    v->model().Name = QString::fromLatin1(name);
    return v;
}
inline void addColumns(ListView* v, std::initializer_list<std::pair<const char*, int>> cols) {
    for (const auto& [text, width] : cols) v->model().addColumn(QString::fromUtf8(text), width);
    v->refresh();
}

}  // namespace supplierorders
