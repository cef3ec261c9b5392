/*
 * Supplies the label windows with their titles, regional separators and message boxes. Both titles
 * are shared strings handed out by reference and stay empty until setLabelTitles fills them, so it
 * must run before any box relies on the default title. The warning and fatal error boxes both go
 * through messaggio, which puts in that title when the caller gives none.
 */
#include "trade/labels/labelmessages.h"

#include "core/base/translation.h"
#include "core/base/messages.h"
#include "core/base/regionalforms.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTime>
#include <QVersionNumber>

QString& titolo_messaggi() {
    static QString title;
    return title;
}

QString& titolo_versione() {
    static QString title;
    return title;
}

void setLabelTitles() {
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toUpper();
    titolo_messaggi() = exe + QStringLiteral(" - ") + QStringLiteral("Vexano") + QStringLiteral(" Sornel");
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    // A version part that is absent prints as 0: "3.2" ends the title with 3.2.0.
    titolo_versione() = titolo_messaggi() + QStringLiteral(" %1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

QChar decimalMark() { return regionalMarks().decimal; }

QString separatore_locale(const QString& chiave) {
    QString text;
    if (chiave == QLatin1String("INT_DEC")) return QString(decimalMark());
    if (chiave == QLatin1String("DATA")) text = regionalShortDate(platform::now().date());
    else if (chiave == QLatin1String("ORA")) text = platform::now().time().toString(QStringLiteral("HH:mm:ss"));
    else return {};
    // The separator is the first non-digit of a formatted sample: 31/12 gives "/".
    for (const QChar c : text)
        if (!c.isDigit()) return QString(c);
    return {};
}

int messaggio(const QString& testo, int stile, const QString& titolo) {
    return MsgBox(testo, stile, titolo.isEmpty() ? titolo_messaggi() : titolo);
}

void avviso(const QString& testo) { messaggio(testo, vb::Exclamation); }

void errore_fatale(int numero, const QString& testo) {
    // The number appears in decimal and hexadecimal: 13 gives "***Errore 13 (D)".
    messaggio(Traduci(QStringLiteral("***Errore %1 (%2)")).arg(numero).arg(QString::number(numero, 16).toUpper()) + QLatin1Char('\n') + testo,
              vb::Critical);
}
