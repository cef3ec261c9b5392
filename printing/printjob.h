#pragma once
// One print job: what a window hands to the print preview and what the preview's outputs read.
// It replaces the program-wide print array for the preview: each job carries its own array
// (header, printed columns, row buffer, totals), the document totals and the per-rate VAT lines
// of an invoice, and the output file once it is written.
//
//   PrintJob job = PrintJob::fromPrintArray();   // what the window filled into VetStampa()
//   job.vatLines = {vatLineFromGross(110, 10)};
//   CaricaAnteprimaStampa(lista, 7, kind, name, caller, "", "", std::move(job));
#include "platform/currency.h"
#include "printing/printarray.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// One line of the VAT summary: the rate in percent and its amounts.
struct VatLine {
    double rate = 0;
    platform::Currency taxable;
    platform::Currency vat;
};

// The line of an amount that includes VAT at rate percent: taxable worked exactly and rounded to
// the cent (halves to even), VAT the rest.
VatLine vatLineFromGross(platform::Currency gross, double rate);

// The totals of a document as its window shows them (texts, as displayed).
struct DocumentTotals {
    QString taxable, vat, total, discount;
};

// The sums of a list print still to be added up, its totals' slots holding each title and ": "
// meanwhile: a list of rows on demand holds many (a year's million), and its PDF adds them up as
// its pages print the rows, before the footer that writes them; any other reader of the totals
// has them added up first, in a pass over the rows of its own (PreviewModel::addUpTotals).
struct PendingListSums {
    std::array<int, 3> cells{-1, -1, -1};  // the list cells summed (0 the item's text), -1 none
    std::array<QString, 3> titles;         // each sum's column title, translated
};

struct PrintJob {
    std::vector<RigaStampa> array = std::vector<RigaStampa>(5);  // elements 0 to 4
    ::DocumentTotals documentTotals;  // invoice-like documents (kind 2)
    // The VAT summary of a document; when empty, the footer takes the rate lines from the
    // slots of element 3 with the rates of slotRates (first, second and third line), or, when
    // the job names none, those of footerSlotRates().
    std::vector<VatLine> vatLines;
    std::optional<std::array<double, 3>> slotRates;
    QString outputFile;  // the PDF of the job, set when written
    QString totalCaption = QStringLiteral("Totale Fattura");  // the invoice footer's total, untranslated ("Totale Nota di credito")
    int copies = 1;
    std::optional<PendingListSums> listSums;  // a list print's sums not added up yet

    // A job with a copy of the program-wide print array (elements 0 to 4, missing ones empty).
    static PrintJob fromPrintArray();
    // The sums of the VAT lines: taxable, VAT, and their total, each to the cent.
    platform::Currency taxableTotal() const;
    platform::Currency vatTotal() const;
    platform::Currency grandTotal() const;
};

// The rates of an invoice footer's three slot lines as the site's VAT-rate table holds them
// (entries 3, 1 and 0, the order the document writers fill the slots in); the master data
// installs it when the library loads. Unset, the lines show no rate (0).
std::function<std::array<double, 3>()>& footerSlotRates();
