#include "core/forms/placebox.h"

#include "core/base/translation.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>

QString placeCaption(const platform::Place& place) {
    using Kind = platform::Place::Kind;
    QString what;
    switch (place.kind) {
    case Kind::Station: what = Traduci(QStringLiteral("Cartella del programma")); break;
    case Kind::Drive: what = place.name; break;
    case Kind::Home: what = Traduci(QStringLiteral("Cartella personale")); break;
    case Kind::Removable: what = Traduci(QStringLiteral("Unità rimovibile")) + QLatin1Char(' ') + place.name; break;
    case Kind::System: what = Traduci(QStringLiteral("Disco di sistema")); break;
    }
    return what + QStringLiteral(" (") + place.folder + QLatin1Char(')');
}

void fillPlaceBox(QComboBox* box, const std::vector<platform::Place>& places, const QString& localFolder) {
    box->clear();
    for (const platform::Place& p : places) box->addItem(placeCaption(p), p.folder);
    // The list opens wide enough to read each place whole, however narrow the box.
    QAbstractItemView* view = box->view();
    view->setMinimumWidth(view->sizeHintForColumn(0) + view->verticalScrollBar()->sizeHint().width());
    selectPlaceOf(box, places, localFolder);
}

void selectPlaceOf(QComboBox* box, const std::vector<platform::Place>& places, const QString& localFolder) {
    box->setCurrentIndex(platform::placeHolding(places, localFolder));
}
