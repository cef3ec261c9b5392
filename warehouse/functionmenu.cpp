#include "warehouse/functionmenu.h"

#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/settings/interfacesettings.h"
#include "core/forms/twips.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

FunctionMenu::FunctionMenu(QWidget* parent, Rows rows) : rows_(std::move(rows)) {
    FrTabelle = new QGroupBox(QStringLiteral("Lista delle Funzioni Richiamabili"), parent);
    FrTabelle->setObjectName(QStringLiteral("FrTabelle"));
    setTwipsGeometry(FrTabelle, 6000, 1500, 4500, 3000);
    ListaTabelle = new ListView(FrTabelle);
    ListaTabelle->setObjectName(QStringLiteral("ListaTabelle"));
    ListaTabelle->model().Name = QStringLiteral("ListaTabelle");
    ListaTabelle->model().addColumn(QStringLiteral("Funzione"), 4000);
    ListaTabelle->model().addColumn(QStringLiteral("NomeRealeTabella"), 0);
    setTwipsGeometry(ListaTabelle, 100, 300, 4300, 2000);
    CmdChiudiTabelle = new QPushButton(QStringLiteral("Chiudi"), FrTabelle);
    CmdChiudiTabelle->setObjectName(QStringLiteral("CmdChiudiTabelle"));
    setTwipsGeometry(CmdChiudiTabelle, 100, 2400, 1500, 450);
    FrTabelle->hide();
    QObject::connect(CmdChiudiTabelle, &QPushButton::clicked, FrTabelle, &QWidget::hide);
}

void FunctionMenu::toggle() {
    if (!FrTabelle->isHidden()) {
        FrTabelle->hide();
        return;
    }
    ListModel& menu = ListaTabelle->model();
    menu.clear();
    for (const auto& [caption, key] : rows_) menu.add(Traduci(caption)).setSubItems(1, key);
    menu.changed();
    FrTabelle->show();
}

void FunctionMenu::stationColours() {
    const InterfaceSettings& s = interfaceSettings();
    setBackColor(FrTabelle, static_cast<WinColor>(s.Sfondo2));
    setForeColor(FrTabelle, static_cast<WinColor>(s.ListTitleColor2));
    setBackColor(ListaTabelle, static_cast<WinColor>(s.ListBackColor1));
    setForeColor(ListaTabelle, static_cast<WinColor>(s.ListForeColor1));
}

QString FunctionMenu::selectedKey() const {
    const ListModel& menu = ListaTabelle->model();
    const int i = menu.selectedIndex();
    return i == 0 ? QString() : menu.item(i).SubItems(1);
}

void chooseSearchColumn(ListModel& list, QLineEdit* box, int position) {
    const int c = position + 1;
    if (c <= list.columnCount() && list.column(c).Width <= 100) {
        list.column(c).Width = 1500;
        list.changed();
    }
    box->clear();
    list.search.TestoCerca.clear();
    if (box->isVisible() && box->isEnabled()) box->setFocus();
}
