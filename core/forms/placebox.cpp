/*
 * Fills a combo box from a list of places and selects one of them. Each entry shows the short
 * name, holds the folder as its data and carries name and folder together as its tool tip, which
 * the delegate draws in the open list. An entry's row equals its place's index in the vector, so
 * selectPlaceOf must be given the places the box was filled with, in the same order.
 */
#include "core/forms/placebox.h"

#include "core/base/translation.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// The open list's lines: each place with its folder, read from the entry's tool tip.
class PlaceLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString caption = index.data(Qt::ToolTipRole).toString();
        if (!caption.isEmpty()) option->text = caption;
    }
};

}  // namespace

QString placeName(const platform::Place& place) {
    using Kind = platform::Place::Kind;
    switch (place.kind) {
    case Kind::Station: return Traduci(QStringLiteral("Cartella del programma"));
    case Kind::Drive: return place.name;
    case Kind::Home: return Traduci(QStringLiteral("Cartella personale"));
    case Kind::Removable: return Traduci(QStringLiteral("Unità rimovibile")) + QLatin1Char(' ') + place.name;
    case Kind::System: return Traduci(QStringLiteral("Disco di sistema"));
    }
    // Outside the switch, so a kind without a case still gets a name.
    return place.name;
}

QString placeCaption(const platform::Place& place) { return placeName(place) + QStringLiteral(" (") + place.folder + QLatin1Char(')'); }

void fillPlaceBox(QComboBox* box, const std::vector<platform::Place>& places, const QString& localFolder) {
    box->clear();
    for (const platform::Place& p : places) {
        box->addItem(placeName(p), p.folder);
        box->setItemData(box->count() - 1, placeCaption(p), Qt::ToolTipRole);
    }
    // The open list reads each place whole, however narrow the box.
    QAbstractItemView* view = box->view();
    // The cast recognises the delegate of an earlier fill, so filling the box again does not add
    // another.
    if (!dynamic_cast<PlaceLineDelegate*>(view->itemDelegate())) box->setItemDelegate(new PlaceLineDelegate(box));
    // Measured once the delegate is set, so the longer captions count; the scroll bar's width is
    // added to leave them room beside it.
    int width = view->sizeHintForColumn(0) + view->verticalScrollBar()->sizeHint().width();
    if (const QScreen* screen = box->screen()) width = std::min(width, screen->availableGeometry().width());
    view->setMinimumWidth(width);
    selectPlaceOf(box, places, localFolder);
}

void selectPlaceOf(QComboBox* box, const std::vector<platform::Place>& places, const QString& localFolder) {
    box->setCurrentIndex(platform::placeHolding(places, localFolder));
}
