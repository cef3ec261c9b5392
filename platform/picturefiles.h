#pragma once
// Picture files of the kinds a label takes that Qt cannot read: ZSoft PCX pictures, Windows
// metafiles (placeable or plain) and enhanced metafiles. Everything else goes through QImage.
#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace platform {

// A PCX picture (run-length coded; 1-bit, 2- and 4-bit or 4-plane palettes, 8-bit with its
// palette at the end, 24-bit in three planes); null when the bytes are no such picture or end early.
QImage readPcx(const QByteArray& bytes);

bool isMetafile(const QByteArray& bytes);  // a WMF (placeable or plain) or an EMF
// The metafile's size in pixels at 96 to the inch, empty when the bytes are no metafile.
QSize metafileSize(const QByteArray& bytes);
// Plays the metafile's records into target (the picture's whole frame); records not known are
// passed over. False when the bytes are no metafile or a record runs past the end.
bool playMetafile(QPainter& painter, const QRectF& target, const QByteArray& bytes);

// Any picture file's bytes as an image: a metafile drawn at its own size on a transparent ground;
// null when it reads as no picture.
QImage readPicture(const QByteArray& bytes);
QImage readPictureFile(const QString& path);

}  // namespace platform
