#pragma once
// The warehouse look-up lists (suppliers, manufacturers, sizes, colours, material types, goods
// categories) grown from typed values and rebuilt from the stock items, and the sale product with
// its stock item made from a description.
#include <QString>
#include <QStringList>
#include <vector>

// Adds value (trimmed, upper-cased) to the list named by kind ("FORNITORI", "PRODUTTORI",
// "TAGLIE", "COLORI", "TIPOMATERIALE", "GENERIMAGAZZINO", case ignored) unless a row holds it.
void InsModTabella(const QString& kind, const QString& value);

// The same for the imports, also for "REPARTI" (departments, given the lowest free code from 1 to
// 40; none free: logged, nothing added). value comes back trimmed and upper-cased.
void InserisciElementoTabella(const QString& kind, QString& value);

// Adds to five of the lists every value that the stock items use (manufacturers excepted).
void AggiornaTabelleMagazzino();

// The code of the product described by description (translated), made with its stock item when
// missing; department is the new product's department. 0 when nothing could be found or made.
qint32 GeneraMovimentoStock(const QString& description, qint32 department);
// The same for several descriptions, their codes in the same order: the products and stock items
// already there are found in one pass over each table; a missing one is made as above.
std::vector<qint32> GeneraMovimentoStock(const QStringList& descriptions, qint32 department);
