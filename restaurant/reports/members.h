#pragma once
// Members of a restaurant run as a club (TabellaClienti of the restaurant database): the fresh
// member codes of the members still new on a day after their entry, and the members report.
#include <QString>
#include <array>
#include <functional>
#include <vector>

struct MemberRecord {
    QString CodCli;
    QString Nome;
};

// One line of the members report: up to three members side by side. Cells never filled are null;
// the ten filler lines that end a full page hold a single blank in every cell.
struct MembersReportRow {
    std::array<QString, 3> CodCliente;
    std::array<QString, 3> NomeCliente;
};

constexpr int kMembersPageRows = 46;      // report lines per page
constexpr int kMembersColumnRows = 36;    // members down each column of a page

// Lays members (sorted by name) out page by page: 36 down column 1, the next 36 down column 2,
// the next 36 down column 3, ten filler lines after each full page of 108. A code is written as
// the number its text reads as (00012 as 12).
std::vector<MembersReportRow> membersReportRows(const std::vector<MemberRecord>& byName);

// Shows a finished report file; the desktop's viewer unless a test installed another.
std::function<void(const QString& pdfFile)>& membersReportViewer();

// Gives the members entered before today that are still new the next codes of
// Progressivi.CodiceCliente (at least five digits), clears their new mark and moves the counter,
// all in one transaction; then waits 2.5 s and prints the members report.
void RicodificaClienti();

// Rebuilds the work table rptStampaSoci from the members by name (membersReportRows), then prints
// the members report rptSoci (restaurant/reports/datareports.h), which reads it, to
// Stampe\rptSoci.pdf of the program folder and shows it; with no members the table is left empty
// and nothing is shown.
void StampaSociClienti();
