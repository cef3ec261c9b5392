#pragma once
// "Carica Bilancia": the cash-desk products handed to the label scales. ProdottiBilancia is
// rebuilt (scale code and key per product), the article file Tx.Txt written for the scale maker's
// communication program and its control file Ctrl.Txt given "S", then "R", then "s", a second
// apart. Every step that fails is logged and the command goes on; nothing is shown.
#include "platform/currency.h"

#include <QString>

// The communication program's files (fixed paths of the scale maker).
QString scaleControlFile();
QString scaleArticleFile();

// The price field of an article record: the price in hundredths, six digits with leading zeros
// (more digits are written whole).
QString scalePriceField(platform::Currency price);

// One 130-character article record (without CR LF) of a ProdottiBilancia row.
struct ScaleArticle {
    QString codBilancia, tastoBilancia, descrizione, tipoProdotto;
    platform::Currency prezzo;
};
QString scaleRecord(const ScaleArticle& a);

// The whole command. object labels the logged failures (the calling window's name).
void caricaBilancia(const QString& object);
