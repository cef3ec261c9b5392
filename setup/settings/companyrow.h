#pragma once
// The company's own record: the first row of InformazioniUtente (Dati\DbPuntoCassa), seventeen
// text columns, read and written by the company-data window.
#include <QMap>
#include <QString>
#include <QStringList>

// The columns in the order the window unlocks and writes them.
const QStringList& companyColumns();

// The first row by column (a Null column reads as empty). AppError 3021 when the table is empty.
QMap<QString, QString> readCompanyRow();
// Writes every column in one statement: the first row, or a new row when the table is empty.
// Throws AppError when the row cannot be written; nothing is changed then.
void writeCompanyRow(const QMap<QString, QString>& values);
