#pragma once
// The back office of a busy site's year, added to the year site (yearsite.h) of the same size:
// per year 20,000 commercial documents (delivery notes, invoices and credit notes of four rows at
// three VAT rates, with their stock exits), 60 rooms with 8,640 bookings (their occupants, cards
// and a charge each) and the restaurant's own receipts and invoices of its tables, about a hundred
// a day; scaled by months like the year site.
//
// As in the year site, a sample of each kind is written by the program's own writer (the document
// save, the booking store and the hotel charge, the restaurant's document record), the rest copied
// from the sample by SQL: dates moved forward, numbers and keys moved past the sample's, every other
// column as the writer wrote it.
//
// A size is made once, from a copy of the year site, and kept in bench-sites/back-<months>.
#include "cashdesk/sale/saleclosing.h"
#include "documents/commercial/commercialdocument.h"
#include "hotel/booking/bookingdraft.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

struct BackOfficeSize {
    int months = 1;
    int days() const { return months * 30; }
    static constexpr int kRooms = 60;
    static constexpr int kBookingBlockDays = 5;  // each room: two stays of two nights every five days
    int documentBlocks() const { return months * 70; }  // of the 24 sample documents: 20,160 a year
};

// The kept site of that size (made when missing); empty with error set when it cannot be made.
QString backOfficeSiteFolder(int months, QString* error);

// A copy of the kept site in tmp/site, the station pointed at it, its databases open, products,
// customers and rooms in memory; skips the benchmark with the reason when it fails.
bool openBackOfficeSite(const QTemporaryDir& tmp, int months, benchmark::State& state);

// The back-office site of the benchmark's months (its first argument) open for one benchmark,
// closed with its windows after it; open is false when the benchmark was skipped.
struct BackOfficeBenchSite {
    QTemporaryDir tmp;
    bool open;
    explicit BackOfficeBenchSite(benchmark::State& state);
    ~BackOfficeBenchSite();
};

// The documents of the sample, as the documents window saves them (saveCommercialDocument): the
// i-th of each 24 is a delivery note (1-10), an invoice (11-20) or a credit note (21-24) of four rows
// at 4, 10 and 22 % to a customer of the in-memory table. Reads its products and choices once.
struct YearDocumentMaker {
    YearDocumentMaker();
    static commercial::DocumentKind kindOf(int i);
    // Saves document i numbered number ("n/yy") at when; AppError when the save refuses it.
    void save(int i, const QString& number, const QDateTime& when) const;

    ReceiptRows catalogue;
    QString causal, transport;
};

// A new booking of the sample's form: guest "Ospite<guest>" in room 100 + room, two nights from
// from, completed as the booking window completes it before its save.
bookingentry::BookingDraft yearSiteBooking(int room, int guest, const QDate& from, const QDate& bookedOn);
