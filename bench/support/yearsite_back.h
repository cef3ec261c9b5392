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
