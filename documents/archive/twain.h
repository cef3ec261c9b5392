#pragma once
// mdlTwain: one page from the document scanner written as a BMP file. Every operation returns 0
// for success and 1 for failure (a cancel included) and leaves nothing open. The scan itself runs
// on a worker thread while the window events go on; one scan at a time: a request that arrives
// while a scan runs is refused with 1.
//
//   if (AcquisisciTwainAutomatico(300, 2, 0, 0, 0, 0, path) != 0) ...   // the whole page, colour
#include "platform/scanner.h"

#include <QByteArray>
#include <QString>

// The source manager's selection: the user picks the source that later scans use.
qint16 SelezionaSorgenteTwain();
// One page through the scanner's own dialog (resolution and mode asked first).
qint16 AcquisisciTwain(const QString& path);
// One page at fixed settings; a right or bottom of 0 scans the whole physical page.
qint16 AcquisisciTwainAutomatico(float resolution, qint32 pixelType, float left, float top, float right, float bottom,
                                 const QString& path);

// The source chosen last (empty: the first one found).
QString sorgenteTwain();
// True while a scan runs.
bool acquisizioneInCorso();

// The layout of a packed bitmap: row size, colour-table entries and the size of header, table and
// rows; valid is false for a bitmap whose header or sizes do not hold together.
struct DibLayout {
    bool valid = false;
    qint64 rowSize = 0, entries = 0, size = 0, pixelOffset = 0;
};
DibLayout dibLayout(const QByteArray& dib);

// Writes the bitmap as a BMP file: a 14-byte file header, then the bitmap. The file is written
// beside the target and renamed over it only once complete, so a failure keeps an existing file.
// The image is released in any case.
bool SalvaImmagineBmp(QByteArray& dib, const QString& path);
