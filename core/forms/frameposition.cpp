/*
 * Writes a frame's top and left to the ini file as text and reads them back to move it. Both
 * directions build the same key, so prefix and object name must match between the two calls.
 */
#include "core/forms/frameposition.h"

#include "core/forms/twips.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "platform/apperror.h"

#include <QWidget>

namespace {

QString listeIni() { return station().programFolder + QStringLiteral("\\Liste.ini"); }

qint32 wholeNumber(const QString& text) {
    bool ok = false;
    // Blanks around the number are accepted; empty text, as after the bar in "1200|", is refused.
    const qint32 v = text.trimmed().toInt(&ok);
    if (!ok) throw AppError(13, "Type mismatch: " + text);
    return v;
}

}  // namespace

void ScriviFrame(const QString& prefisso, QWidget* frame) {
    const TwipsRect r = twipsGeometry(frame);
    const QString value = QString::number(r.top) + "|" + QString::number(r.left);
    ScriviIni(listeIni(), "FramePosition", prefisso + frame->objectName(), value);
}

void LeggiFrame(const QString& prefisso, QWidget* frame) {
    const QString value = LeggiIni(listeIni(), "FramePosition", prefisso + frame->objectName(), "?");
    // The default "?" stands for a missing key: the frame stays where it is.
    if (value == QLatin1String("?")) return;
    const int bar = value.indexOf('|');
    if (bar < 0) throw AppError(ErrNo::InvalidProcedureCall, "Invalid procedure call or argument");
    const qint32 top = wholeNumber(value.left(bar));
    setTwipsTop(frame, top);
    const qint32 left = wholeNumber(value.mid(bar + 1));
    setTwipsLeft(frame, left);
}
