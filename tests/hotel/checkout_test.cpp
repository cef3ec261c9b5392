#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "hotel/charges.h"
#include "hotel/checkout.h"
#include "hotelsite.h"

#include <QSqlQuery>
#include <array>
#include <vector>
#include <gtest/gtest.h>

namespace {

void charge(qint32 id, qint32 booking, const QVariant& kind, bool paid, qint32 customer = 301, qint32 article = 0, qint32 posting = 0) {
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodPrenotazione, TipoDoc, Pagato, CodCliente, CodArticolo, "
                        "IdStoricoMov, Qta, ImportoUnitario, Valore) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 50, 50)",
                        {id, booking, kind, paid, customer, article, posting});
}
void summary(qint32 id, qint32 booking, const QVariant& kind) {
    dbPrenotazioni.exec("INSERT INTO StoricoMovimentiHotel (IdTabRiassunto, IdPrenotazione, TipoDocumento, Quantità, ImpotoUnitario, Totale) "
                        "VALUES (?, ?, ?, 1, 50, 50)",
                        {id, booking, kind});
}
void document(qint32 booking, const QVariant& kind, qint32 customer = 301) {
    dbPrenotazioni.exec("INSERT INTO StoricoMovimenti (IdPrenotazione, IdCliente, TipoDocumento, Quantità, Importo) VALUES (?, ?, ?, 1, 50)",
                        {booking, customer, kind});
}
QStringList kinds(const char* table, const char* column) {
    QStringList out;
    QSqlQuery q = dbPrenotazioni.query(QString("SELECT %1 FROM %2 ORDER BY ID").arg(column, table));
    while (q.next()) out << (q.value(0).isNull() ? "NULL" : q.value(0).toString());
    return out;
}

}  // namespace

// The charges posted to the stay by the charge posting, paid and not.
TEST(CheckOut, UnpaidChargesOfAnyKindHoldItBack) {
    HotelSite site;
    HotelSite::booking(40, 12, QDate(2026, 1, 10), QDate(2026, 1, 16), true, 900, 301);
    HotelSite::product(7, "Birra");
    EXPECT_TRUE(ControllaCheckOut("40"));  // no charges
    ASSERT_GT(HotelSite::post(12, "Birra", "1", "50", "50", "Consumi", true, 40, 301), 0);
    EXPECT_TRUE(ControllaCheckOut("40"));
    ASSERT_GT(HotelSite::post(12, "Birra", "1", "50", "50", "Fattura agenzia", false, 40, 301), 0);
    EXPECT_FALSE(ControllaCheckOut("40"));
    EXPECT_FALSE(ControllaCheckOut("x"));
}

// Closing a stay: the booking and its guests leave the bookings in force (kept among the closed
// stays, the guests leaving now, one who left earlier keeping that day); of its charges, postings
// and document rows only those of the agency invoice stay, and a row of no kind. What the stay
// owed stays on its card: the card's movements are not touched.
TEST(CheckOut, ClosingKeepsOnlyWhatTheAgencyInvoiceNeeds) {
    HotelSite site;
    HotelSite::booking(40, 12, QDate(2026, 1, 10), QDate(2026, 1, 15), true);
    HotelSite::booking(41, 13, QDate(2026, 1, 10), QDate(2026, 1, 15), true);
    HotelSite::guest(1, 40, "Ada", 301);
    HotelSite::guest(2, 40, "Bea", 302);
    dbPrenotazioni.exec("UPDATE Alloggiati SET CheckOut = '2026-01-12 10:00:00' WHERE IdAlloggiato = 2");
    const QVariant null(QMetaType(QMetaType::QString));
    int id = 0;
    for (const QVariant& kind : {QVariant("Fattura agenzia"), QVariant("Consumi"), null}) {
        ++id;
        charge(id, 40, kind, false);
        summary(id, 40, kind);
        document(40, kind);
    }
    // Booking 41's rows are not the stay's.
    charge(10, 41, "Consumi", false);
    summary(10, 41, "Consumi");
    document(41, "Consumi");
    DbStoricoCassa.exec("INSERT INTO MovimentiCliente (IdMovimento, CodScheda, Valore) VALUES (1, 900, 50), (2, 900, 50)");
    CheckOutRoom("40");
    const QStringList kept{"Fattura agenzia", "NULL", "Consumi"};
    EXPECT_EQ(kinds("MovimentiClienteHotel", "TipoDoc"), kept);
    EXPECT_EQ(kinds("StoricoMovimentiHotel", "TipoDocumento"), kept);
    EXPECT_EQ(kinds("StoricoMovimenti", "TipoDocumento"), kept);
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE CodPrenotazione = 41").toInt(), 1);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT SUM(Valore) FROM MovimentiCliente WHERE CodScheda = 900").toInt(), 100);
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM SituazioneServizi WHERE CodPrenotazione = 40").toInt(), 0);
    EXPECT_EQ(HotelSite::value("SELECT FlagCheckIn FROM SituazioneServizi WHERE CodPrenotazione = 41").toInt(), 1);
    EXPECT_EQ(HotelSite::value("SELECT IdStato || ' ' || FlagCheckIn || ' ' || (DataChiusura IS NOT NULL) FROM StoricoSituazioneServizi "
                               "WHERE CodPrenotazione = 40").toString(), "12 1 1");
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM Alloggiati WHERE IdPrenotazione = 40").toInt(), 0);
    QSqlQuery q = dbPrenotazioni.query("SELECT CheckOut FROM StoricoAlloggiati ORDER BY IdAlloggiato");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(platform::dateTimeValue(q.value(0)).date(), HotelSite::today());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(platform::dateTimeValue(q.value(0)).date(), QDate(2026, 1, 12));
    EXPECT_TRUE(site.siteErrorLog().isEmpty());
}

// The stay's one night charge is rewritten for the whole stay; a stay charged in two parts keeps
// the first part's nights and the second takes the rest, both at the new price (the first charge
// was given the whole stay while the second still held its night).
TEST(ChargeChange, TenToThirteenMayAt80) {
    for (const bool inParts : {false, true}) {
        SCOPED_TRACE(inParts ? "two charges" : "one charge");
        HotelSite site;
        HotelSite::product(77, "Pernottamento");
        charge(1, 40, "Fattura", false, 302, 77, 5);  // another guest's night
        charge(2, 40, "Fattura", false, 301, 77, 6);
        if (inParts) charge(3, 40, "Fattura", false, 301, 77, 7);  // a second night charge of the same product
        summary(6, 40, "Fattura");
        document(40, "Fattura agenzia");
        document(40, "Fattura agenzia", 302);
        CambioDebit("40", "301", "80", QDateTime(QDate(2026, 5, 10), QTime()), QDateTime(QDate(2026, 5, 13), QTime()));
        QSqlQuery q = dbPrenotazioni.query("SELECT IdMovimentoHotel, Qta, ImportoUnitario, Valore FROM MovimentiClienteHotel ORDER BY 1");
        const std::vector<std::array<double, 3>> expected =
            inParts ? std::vector<std::array<double, 3>>{{1, 50, 50}, {1, 80, 80}, {2, 80, 160}}
                    : std::vector<std::array<double, 3>>{{1, 50, 50}, {3, 80, 240}};
        for (const auto& e : expected) {
            ASSERT_TRUE(q.next());
            EXPECT_DOUBLE_EQ(q.value(1).toDouble(), e[0]) << q.value(0).toInt();
            EXPECT_DOUBLE_EQ(q.value(2).toDouble(), e[1]);
            EXPECT_DOUBLE_EQ(q.value(3).toDouble(), e[2]);
        }
        EXPECT_FALSE(q.next());
        QSqlQuery s = dbPrenotazioni.query("SELECT Quantità, ImpotoUnitario, Totale FROM StoricoMovimentiHotel WHERE IdTabRiassunto = 6");
        ASSERT_TRUE(s.next());
        EXPECT_EQ(s.value(0).toInt(), inParts ? 1 : 3);
        EXPECT_DOUBLE_EQ(s.value(1).toDouble(), 80);
        EXPECT_DOUBLE_EQ(s.value(2).toDouble(), inParts ? 80 : 240);
        // The agency-invoice document row carries the amount, as every document row does.
        QSqlQuery d = dbPrenotazioni.query("SELECT Quantità, Importo FROM StoricoMovimenti ORDER BY ID");
        ASSERT_TRUE(d.next());
        EXPECT_DOUBLE_EQ(d.value(0).toDouble(), inParts ? 2 : 3);
        EXPECT_DOUBLE_EQ(d.value(1).toDouble(), inParts ? 160 : 240);
        ASSERT_TRUE(d.next());
        EXPECT_DOUBLE_EQ(d.value(1).toDouble(), 50);  // the other guest's
    }
}

TEST(ChargeChange, NothingWithoutTheNightProductOrACustomer) {
    HotelSite site;
    charge(1, 40, "Fattura", false, 301, 0, 5);  // an article that is no product: not a night
    CambioDebit("40", "301", "80", QDateTime(QDate(2026, 5, 10), QTime()), QDateTime(QDate(2026, 5, 13), QTime()));
    CambioDebit("40", "", "80", QDateTime(QDate(2026, 5, 10), QTime()), QDateTime(QDate(2026, 5, 13), QTime()));
    EXPECT_DOUBLE_EQ(HotelSite::value("SELECT Valore FROM MovimentiClienteHotel").toDouble(), 50);
}

// Booking code 0 is no stay: it is what every charge made without a booking carries (the
// customer account's registrations, a sale charged to no room). Closing "stay 0" removed all of
// them, of every customer.
TEST(CheckOut, ABillOfNoBookingClosesNothing) {
    HotelSite site;
    charge(1, 0, "Consumi", false, 301);
    summary(1, 0, "Consumi");
    charge(2, 0, "Ricevuta", true, 302);
    for (const char* code : {"0", " 0", ""}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(closeStay(code));
        CheckOutRoom(code);
        EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel").toInt(), 2);
        EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM StoricoMovimentiHotel").toInt(), 1);
    }
}
