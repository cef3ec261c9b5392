#pragma once
// The restaurant tables in memory with their state colour and bill stage, filled once at start-up
// and then read and updated (never saved) by the table plan, order, bill and document windows.
#include <QString>
#include <vector>

struct RecordVettoreTavoli {
    QString NumTavolo;
    QString Sala;
    QString Label;
    qint16 StatoConto = 0;   // bill stage: 0, 1 changes/bill asked, 4 receipt, 5 invoice, 6 pre-bill
    qint32 ColoreStato = 0;  // state colour (raw colour value)
};

// Elements 0..n-1 are the tables in the order TabellaTavoli returns them; element n is empty, so
// readers scan up to the last index minus one.
extern std::vector<RecordVettoreTavoli> VettoreTavoli;

// Fills VettoreTavoli in the working modes "ZORID" and "ZORID_CASSA" (exact); otherwise it keeps
// one empty element. Colour: pre-bill printed (the occupied colour when the pre-bill colour is the
// windows' background colour) over occupied over reserved over free. Failures are logged
// ("frmPrincipale", "CaricaVettoreTavoli"); a failing look-up leaves the colour as it was.
void CaricaVettoreTavoli();
