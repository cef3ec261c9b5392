/*
 * Builds the data the hotel tests work on: the constructor starts the base site with true and
 * resets the product tables, then static helpers insert bookings, guests and rooms through
 * dbPrenotazioni or append products in memory. The helpers keep no state of their own, so what a
 * test sees is the sum of its calls. Rows are linked by the codes the caller passes, such as the
 * same booking code for booking() and guest().
 */
#pragma once
// A master station with the hotel database: bookings, guests and products made in a line each.
#include "core/base/numberformat.h"
#include "core/base/saleline.h"
#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/data/databaseset.h"
#include "hotel/charges.h"
#include "masterdata/products.h"
#include "restaurantsite.h"

#include <QDate>

class HotelSite : public RestaurantSite {
public:
    HotelSite() : RestaurantSite(true) { resetProductTables(); }

    static QDate today() { return QDate(2026, 1, 15); }  // the fixture's clock

    // The room number is stored in IdStato and the card in IdScheda; a booking counts as not
    // checked in unless the caller says so.
    static void booking(qint32 code, qint32 room, const QDate& from, const QDate& to, bool checkedIn = false, qint32 card = 0,
                        qint32 customer = 0) {
        dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdScheda, IdCliente, DataInizioPeriodo, "
                            "DataFinePeriodo, FlagCheckIn) VALUES (?, ?, ?, ?, ?, ?, ?)",
                            {code, room, card, customer, from, to, checkedIn});
    }
    // Without a deposit a NULL is bound to ACCONTO. The price 80.5 and the check-in of 10 January
    // are fixed here, and tests compare their formatted text.
    static void guest(qint32 id, qint32 booking, const QString& name, qint32 customer, const QVariant& deposit = QVariant()) {
        dbPrenotazioni.exec("INSERT INTO Alloggiati (IdAlloggiato, IdPrenotazione, IdCliente, Descrizione, TipoServizio, "
                            "TipoPagamenti, PrezzoNotte, VALUTA, ACCONTO, CheckIn, CheckOut) VALUES (?, ?, ?, ?, 'BB', 'Cash', 80.5, "
                            "'Euro', ?, '2026-01-10', NULL)",
                            {id, booking, customer, name, deposit});
    }
    static void room(qint32 id, const QString& label, int ordinale, bool withAmenities = true) {
        dbPrenotazioni.exec("INSERT INTO Servizi (NumAppartamento, NomeServizio, Ordinale) VALUES (?, ?, ?)",
                            {QString::number(id), label, ordinale});
        if (withAmenities) dbPrenotazioni.exec("INSERT INTO Stanze (IdStanza) VALUES (?)", {id});
    }
    // Goes only to the in-memory product list, not through SQL; code 7 gets the bar code "B7".
    static void product(qint32 cod, const QString& description, qint16 department = 3, double vat = 10) {
        RecordProdottoRam p;
        p.Cod = cod;
        p.Descrizione = description;
        p.BarCode = QString("B%1").arg(cod);
        p.CodReparto = department;
        p.AliquotaIva = vat;
        ProdottiRam().append(p);
    }
    static QVariant value(const QString& sql, const QVariantList& params = {}) { return dbPrenotazioni.scalar(sql, params); }
    // One consumption line (description, quantity, unit price, amount) posted to the room's stay
    // by the charge posting under the kind's keyword; the summary key, 0 when nothing was posted.
    static qint32 post(qint32 room, const QString& description, const char* quantity, const char* unit, const char* amount,
                       const char* kind, bool paid, qint32 booking, qint32 customer) {
        ListModel lines;
        ListItem& line = lines.add(description);
        line.setSubItems(1, quantity);
        line.setSubItems(2, unit);
        line.setSubItems(3, amount);
        // The sub-items hold only text, so the same three texts are also parsed into the line's
        // numeric figures before posting.
        setLineFigures(line, FormattaNumero(quantity, false), amountFromText(unit), amountFromText(amount));
        return RegistroMovimentiHotel(lines, room, parolaChiave(kind), parolaChiave(kind), "", "", paid, booking, customer);
    }
};
