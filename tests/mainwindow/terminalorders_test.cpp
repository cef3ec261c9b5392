#include "mainwindow/terminalorders.h"

#include "core/base/datetext.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/zoridini.h"
#include "mainwindow/centretickets.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "restaurant/dishes/variantarchive.h"
#include "restaurantsite.h"
#include "restaurant/orders/ordersave.h"
#include "tests/restaurant/ordersheet.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

struct TerminalOrderSite : RestaurantSite {
    TerminalOrderSite() {
        parolechiavetradotte();
        clock().set(QDateTime(QDate(2026, 12, 17), QTime(13, 5, 42)));
    }
    ~TerminalOrderSite() { resetStationState(); }
};

QString row(platform::Database& db, const QString& sql) {
    QSqlQuery q = db.query(sql);
    if (!q.next()) return QString();
    QStringList values;
    for (int i = 0; i < q.record().count(); ++i) values << q.value(i).toString();
    return values.join('|');
}

}  // namespace

// A typed variant: found by its exact text, by its text in other letter case, or added with the
// archive's next code as typed (an apostrophe included); a full archive says so and keeps the
// caller's code.
TEST(TerminalOrders, VariantTypedOnATerminal) {
    TerminalOrderSite s;
    // Codes with gaps, as the archive keeps them once variants are deleted (its save gives the next code).
    dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione) VALUES ('5', 'Funghi'), ('41', 'Senza sale')");
    const struct {
        QString text;
        qint32 code;
    } cases[] = {{"Funghi", 325}, {"Senza sale", 3241}, {"SENZA SALE", 3241}, {"Cottura all'inglese", 3242}};
    for (const auto& c : cases) EXPECT_EQ(CodificaVarianteManuale(7, c.text), c.code) << c.text.toStdString();
    EXPECT_EQ(dbZorid.scalar("SELECT Descrizione FROM TabellaVarianti WHERE CodVariante = '42'").toString(), "Cottura all'inglese");
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaVarianti").toInt(), 3);

    // The terminals' limit: the code 699 still takes 700; with 700 the largest code the message and
    // the fallback code, no row; the archive's last code the same.
    dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione) VALUES ('699', 'Penultima')");
    EXPECT_EQ(CodificaVarianteManuale(7, "Al sangue"), 32700);
    for (const qint32 last : {700, kLastVariantCode}) {
        dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione) VALUES (?, 'Ultima')", {QString::number(last)});
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        EXPECT_EQ(CodificaVarianteManuale(7, "Ancora una"), 7) << last;
        EXPECT_EQ(script.pending(), 0) << last;
        EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo").trimmed(), "E' Stato raggiunto il limite massimo di Varianti!!!");
        EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaVarianti WHERE Descrizione = 'Ancora una'").toInt(), 0) << last;
        if (last == 700) dbZorid.exec("DELETE FROM TabellaVarianti WHERE CodVariante IN ('699', '700')");
    }
}

// The header of a terminal's order reaches the four tables an open order is read from; a table
// already open on the terminals only takes the order number.
TEST(TerminalOrders, HeaderCopiedIntoTheOpenOrderTables) {
    TerminalOrderSite s;
    EXPECT_NO_FATAL_FAILURE(AggiornaTabelleCollegate());  // no terminal row: nothing
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri").toInt(), 0);

    RecordPortataPalmare r;
    r.NumOrdine = "31";
    r.CodCliente = "00012";
    r.note = "TRV01";
    r.NumTavolo = " 9";
    r.Sala = "Veranda";
    r.number = 3;
    r.Cameriere = "W1";
    centreTickets().PortatePalmare = {r};
    AggiornaTabelleCollegate();
    EXPECT_EQ(row(DbTarvo, "SELECT NumeroOrdine, Sala, NumeroTavolo, NumeroCoperti, codicetarvo240, Conto, Fatt_Ric, Inviato, Errore, "
                           "CodCliente FROM TavoliAttivi"),
              "31|Veranda| 9|3|TRV01|0|0|0|0|00012");
    EXPECT_EQ(row(dbZorid, "SELECT NumOrdine, CodTavolo, CodCliente, Sala, codcollaboratore, NumCoperti, CodiceCartella FROM "
                           "TabellaTavoloCamerieri"),
              "31| 9|00012|Veranda|W1|3|TRV01");
    EXPECT_EQ(row(dbZorid, "SELECT CodTavolo, CodCliente, Sala, COALESCE(Nominativo, 'null'), turnop, turnoc, TurnoCena, Coperti, "
                           "occpren, Ordine FROM TabellaPrenotazioni"),
              " 9|00012|Veranda|null|Pranzo|Pranzo|Pranzo|3|1|1");
    EXPECT_EQ(row(dbZorid, "SELECT NumOrdine, Sala, CodTavolo, Cameriere FROM avvisocomanda"), "31|Veranda|9|W1");

    centreTickets().PortatePalmare.front().NumOrdine = "32";
    AggiornaTabelleCollegate();
    EXPECT_EQ(row(DbTarvo, "SELECT COUNT(*), MAX(NumeroOrdine), MAX(NumeroCoperti) FROM TavoliAttivi"), "1|32|3");
}

TEST(TerminalOrders, DishTwiceAndTheExtraRoom) {
    TerminalOrderSite s;
    // Orders 31 (P1 twice and P2) and 32 (P2), saved as the order window saves them.
    for (const auto& [order, dishes] : {std::pair<qint32, QStringList>{31, {"P1", "P1", "P2"}}, {32, {"P2"}}}) {
        OrderSheet w;
        for (const QString& dish : dishes) w.add({{1, "1"}, {2, dish}, {4, "5"}, {18, dish}});
        ASSERT_TRUE(SalvataggioComanda0(order, w));
    }
    EXPECT_TRUE(ControllaPortateMultiple(31, "P1"));
    EXPECT_FALSE(ControllaPortateMultiple(31, "P2"));
    EXPECT_FALSE(ControllaPortateMultiple(33, "P1"));

    const qint64 rooms = dbZorid.scalar("SELECT COUNT(*) FROM TabellaSale").toLongLong();
    const qint64 last = dbZorid.scalar("SELECT COALESCE(MAX(CodSala), 0) FROM TabellaSale").toLongLong();
    CreaSalaPerTavoloNonAssociato();
    CreaSalaPerTavoloNonAssociato();
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaSale").toLongLong(), rooms + 1);
    EXPECT_EQ(row(dbZorid, "SELECT CodSala, Peso, altezza FROM TabellaSale WHERE Sala = 'Zona Extra'"),
              QString::number(last + 1) + "|12090|9090");
}
