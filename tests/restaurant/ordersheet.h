#pragma once
// A recording stand-in for the order window: header texts by control name and the two lists.
#include "orderrowline.h"
#include "core/base/listmodel.h"
#include "restaurant/base/orderneighbours.h"

#include <QHash>
#include <QStringList>

class OrderSheet : public OrderWindowRole {
public:
    OrderSheet() {
        texts = {{"txtTavolo", "12"}, {"txtsala", "Sala1"}, {"txtCoperti", "4"}, {"txtOraInizio", "20:15"},
                 {"txtData", "17/12/2026"}, {"txtTurno", "1"}, {"TxtCodCliente", "0"}, {"cbCamerieri", "Mario Rossi"}};
    }
    QString text(const QString& control) const override { return texts.value(control); }
    void setText(const QString& control, const QString& value) override { texts[control] = value; }
    ListModel& LstPortate() override { return rows; }
    ListModel& LstPortateEliminate() override { return deleted; }

    // A dish row: sub-items by number (1 quantity, 2 short name, 4 price, 5..8 variants, ...).
    ListItem& add(std::initializer_list<std::pair<int, QString>> cells, const QString& tag = QString()) {
        ListItem& it = rows.add(QString::number(rows.count() + 1));
        for (const auto& [k, v] : cells) it.setSubItems(k, v);
        it.Tag = tag;
        return withShownLine(it);
    }

    QHash<QString, QString> texts;
    ListModel rows, deleted;
};
