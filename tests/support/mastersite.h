#pragma once
// A master station with its databases open and the keyword table built; the error log read
// through UiFixture.

#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/settings/stationroot.h"
#include "uifixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

class MasterSite : public UiFixture {
public:
    MasterSite() : UiFixture(options()) {
        PathProgramma();
        parolechiavetradotte();
    }
    static Options options() {
        Options o;
        o.openDatabases = true;
        o.withBookings = false;
        return o;
    }
    // All rows of a query as "a|b|c" texts.
    static QStringList rows(const QString& sql) {
        QStringList out;
        QSqlQuery q = dbZorid.query(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) cells << (q.value(i).isNull() ? "<null>" : q.value(i).toString());
            out << cells.join('|');
        }
        return out;
    }
};
