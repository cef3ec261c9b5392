#pragma once
// ApriFileWord: a model letter filled with a customer's data and the lines of the customer
// account window, typed on the base document and saved as ProvaOut.Doc of the program folder,
// then shown in the word processor. A code that is not in the in-memory customer table gives
// nothing. Each failing step is logged ("Mod.Funzioni", "ApriFileWord") and the next one runs;
// the result is always false, as callers expect.
#include "core/base/listmodel.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

struct RecordClienteRam;

// The line list of the customer account window (CassaCliente), as it stands; none until that
// window is loaded; the account window's own list by default.
std::function<const ListModel*()>& customerAccountLines();

// One text line per row: sub-items 2, 1, 8, 3 and 4 joined by " - ", each ended by CR LF.
QStringList accountLineTexts(const ListModel& lines);

// The model's text with the customer's placeholders filled; the product lines go in at the
// first "<Tabella Prodotti>" and every occurrence of that mark goes.
QString filledLetter(QString model, const RecordClienteRam& customer, const QStringList& productLines, const QDate& today);

bool ApriFileWord(const QString& modelPath, qint32 customerCode);
