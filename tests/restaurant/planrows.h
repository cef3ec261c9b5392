#pragma once
// Rows of the table plan's tables for its tests, and the answers they give to the plan's questions.
#include "modalscript.h"
#include "uifixture.h"
#include "core/data/databaseset.h"

#include <QSqlQuery>
#include <QStringList>

namespace planrows {

// A site whose databases are open, without the booking database.
inline SiteFixture::Options openSite() {
    SiteFixture::Options o;
    o.openDatabases = true;
    o.withBookings = false;
    return o;
}

inline void room(int code, const QString& name) {
    dbZorid.exec("INSERT INTO TabellaSale (CodSala, Sala) VALUES (?, ?)", {code, name});
}

// A table whose default place and size are its current ones.
inline void table(int n, const QString& room, const QString& label, int left, int top, int width, int height) {
    dbZorid.exec("INSERT INTO TabellaTavoli (NumTavolo, Sala, CodTavolo, Label, Left, Top, Lunghezza, altezza, LeftDefault, "
                 "TopDefault, LunghezzaDefault, AltezzaDefault) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {n, room, QString::number(n), label, left, top, width, height, left, top, width, height});
}

// The first column of the rows a query answers.
inline QStringList column(const QString& sql, const QVariantList& p = {}) {
    QStringList out;
    QSqlQuery q = dbZorid.query(sql, p);
    while (q.next()) out << q.value(0).toString();
    return out;
}

inline void answer(ModalScript& s, const char* button) { s.expect("FrmNewMsgBox").click(button); }
inline void yes(ModalScript& s) { answer(s, "CmdOk"); }
inline void no(ModalScript& s) { answer(s, "cmdAnnulla"); }
inline void ok(ModalScript& s) { answer(s, "CmdRiprova"); }  // the single "Conferma"

}  // namespace planrows
