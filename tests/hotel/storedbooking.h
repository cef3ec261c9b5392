#pragma once
// A booking stored as the booking window's confirmation stores it.
#include "hotel/booking/bookingstore.h"
#include "modalscript.h"
#include "platform/currency.h"

#include <QDate>
#include <gtest/gtest.h>

// The guest (Mario Rossi unless named; the customer given, or the one of the name when 0) in a
// double of the room label, from the day for the nights at the night price with the deposit, in
// the house currency, bed and breakfast.
inline bookingentry::BookingDraft storedBooking(const QString& roomLabel, const QDate& from, int nights, const char* price, const char* deposit,
                                                qint32 customer, const QString& surname = "Rossi", const QString& firstName = "Mario") {
    bookingentry::BookingDraft d;
    d.mode = "NUOVO";
    d.surname = surname;
    d.firstName = firstName;
    d.customer = customer;
    d.roomLabel = roomLabel;
    d.roomType = "Doppia";
    d.from = d.bookedOn = from;
    d.to = from.addDays(nights);
    d.nightPrice = platform::Currency::fromText(price);
    d.deposit = platform::Currency::fromText(deposit);
    d.priceCurrency = d.depositCurrency = houseCurrency();
    d.board = "BB";
    d.paymentMode = "Contanti";
    d.confirmed = true;
    bookingentry::completeDraft(d);
    {
        ModalScript quiet;
        EXPECT_TRUE(bookingentry::VerificaDati(d));
    }
    EXPECT_EQ(bookingentry::storeBooking(d), bookingentry::StoreOutcome::Stored);
    return d;
}
