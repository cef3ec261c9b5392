/*
 * Decodes a stored variant code into its signed ticket text, and decides whether a dish name is
 * really a course call. The first splits the code's decimal digits and looks the variant up in
 * TabellaVarianti; the second searches the name for configured texts. Both log a failure and still
 * answer, so a ticket can go on without the text or the match.
 */
#include "restaurant/kitchen/kitchentexts.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "restaurant/base/restaurantstate.h"

#include <QSqlQuery>

namespace {

// The caller must pass the name already upper-cased; only text is converted here.
bool holds(const QString& upperName, const QString& text) {
    // A blank text (a key present without value) would make every dish a course call.
    return !text.trimmed().isEmpty() && upperName.contains(text.toUpper());
}

}  // namespace

QString CercaCodVariante(qint16 iCodVariante) {
    if (iCodVariante == 0) return QString();
    QString text;
    runStep(QStringLiteral("frmPrincipale"), QStringLiteral("CercaCodVariante"), [&] {
        const QString digits = QString::number(iCodVariante);
        // 3012 splits into prefix 30 and number 12, giving "+" and the description. 3005 leaves
        // "05", which reads as 5.
        const int prefix = digits.left(2).toInt();
        const QString sign = prefix == 30 ? QStringLiteral("+") : prefix == 31 ? QStringLiteral("-") : QString();
        bool ok = false;
        const qint32 number = digits.mid(2).toInt(&ok);
        // A code of one or two digits, such as 30, leaves nothing after the prefix and ends here
        // with empty text.
        if (!ok) throw AppError(13, QStringLiteral("Type mismatch: ") + digits);
        // CodVariante is text in the table: compared as a number.
        QSqlQuery q = dbZorid.query(
            QStringLiteral("SELECT Descrizione FROM TabellaVarianti WHERE CAST(CodVariante AS INTEGER) = ?"), {number});
        if (q.next()) text = sign + q.value(0).toString();
    });
    return text;
}

bool CheckMsgSegue(const QString& NomeToCheck, qint16 TipoCheck) {
    const QString name = NomeToCheck.toUpper();
    bool found = false;
    for (const char* key : {"Segue", "SegueAntipasti", "SeguePrimi"})
        if (holds(name, parolaChiave(QString::fromLatin1(key)))) found = true;
    if (TipoCheck == 0) return found;
    try {
        const QStringList& messages = restaurantState().MessaggiSegue;
        // Thrown only to reach the log below; a match already made by a keyword is kept in found
        // and still returned.
        if (messages.isEmpty()) throw AppError(9, QStringLiteral("Subscript out of range"));
        for (qsizetype i = 0; i + 1 < messages.size(); ++i)
            if (holds(name, messages[i])) found = true;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz. checkmsgsegue"), QStringLiteral("frmprincipale"));
    }
    return found;
}
