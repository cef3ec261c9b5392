/*
 * Hands a till station from one operator to the next and answers look-ups of operators and
 * restaurant staff by code or name. The shift change takes the current operator from the till
 * neighbours, confirms the password, prints the totals if wanted, and only then asks for the
 * successor. Operators are rows of Turni read through DbBar, apart from the built-in codes, which
 * are answered without a query. Staff are rows of Collaboratori read through dbZorid, and the name
 * look-up is registered for the restaurant routines during static initialisation.
 */
#include "cashdesk/takings/operators.h"

#include "core/base/businessday.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/stringinput.h"
#include "core/base/errorlog.h"
#include "core/base/programexit.h"
#include "core/startup/operatorlogin.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/settings/stationsettings.h"
#include "cashdesk/takings/takings.h"
#include "cashdesk/base/tillneighbours.h"
#include "core/base/translation.h"
#include "platform/clock.h"
#include "restaurant/base/orderneighbours.h"

#include <QSqlQuery>

namespace {

const QString kTitle = QStringLiteral("Inserimento password");
const QString kRefused = QStringLiteral("Password Utente non trovata o non corretta");
const QString kModFunz = QStringLiteral("ModFunz");

// The restaurant routines find staff by name through the staff look-up.
const bool staffLookup = setDefaultOrderNeighbours([](OrderNeighbours& n) {
    // False asks for the search by name, so the caller gets a staff code, or the name without
    // periods when nobody matches.
    n.CercaCollaboratore = [](const QString& name) { return CercaCollaboratore(name, false); };
});

// Expects a code from 994 to 999. The number shown is the code less 993, so 994 gives "Operatore
// 1" and 998 gives "Operatore 5", each in the station's language.
QString builtInName(qint32 codice) {
    if (codice == 999) return Traduci(QStringLiteral("Amministratore"));
    return Traduci(QStringLiteral("Operatore")) + QLatin1Char(' ') + QString::number(codice - 993);
}

QString shiftAmountText(platform::Currency value) { return amountText(value, false); }

// The shift totals of the current operator on the station's non-fiscal printout.
void printShiftTotals(const QString& codice, const QString& nome) {
    const QString proc = QStringLiteral("CambioTurnoPersonale turno");
    // The shift's business day, from its 05:00 to the next day's: a change at 02:00 still counts the night.
    const QDateTime now = platform::now();
    const QDate today = businessDayOf(now.date(), now.time());
    ShiftTakings takings;
    runStep(kModFunz, proc,
            [&] { takings = CalcolaTotaliTipiPagamento(today, today.addDays(1), codice.trimmed().toInt(), true); });
    // Only these two models get a printout. On another model the routine ends here without a
    // message and the shift change goes on to the login.
    const QString model = fiscalDevice().Modello.trimmed().toUpper();
    if (model != QLatin1String("EPSON-T90") && model != QLatin1String("DITRON")) return;
    NonFiscalPrinter* printer = nullptr;
    // The pointer stays null when the look-up fails or finds no printer, and the printout is then
    // dropped.
    runStep(kModFunz, proc, [&] { printer = tillNeighbours().nonFiscalPrinter(model); });
    if (!printer) return;
    // Opening, each line and closing are separate steps, so that a failure in one is logged and
    // the later ones, the closing above all, are still tried.
    runStep(kModFunz, proc, [&] { printer->apri(); });
    runStep(kModFunz, proc, [&] { printer->riga(QStringLiteral("Turno di ") + nome, QStringLiteral("Del ") + regionalShortDate(today)); });
    const QList<PaymentType>& types = takings.paymentTypes;
    for (int code = 1; code <= 10; ++code) {
        // The totals are indexed by the payment code itself, while the list of types below starts
        // at 0. A total of zero or less gets no line.
        const platform::Currency total = TotaliTipiPagamento[size_t(code)];
        if (total <= 0) continue;
        runStep(kModFunz, proc, [&] {
            // The entry at the code's position names a code; the entry at that position its description.
            if (code > types.size()) throw AppError(9, QStringLiteral("Subscript out of range"));
            // For code 3 the entry types[2] is read; if it holds "5", the description comes from
            // types[4], beside the amount of code 3. An entry outside the list throws, which loses
            // this line only.
            bool ok = false;
            const int named = types[code - 1].code.trimmed().toInt(&ok);
            if (!ok || named < 1 || named > types.size()) throw AppError(9, QStringLiteral("Subscript out of range"));
            printer->riga(types[named - 1].description, shiftAmountText(total));
        });
    }
    // The closing figure is the total of the calculation, not a sum of the lines printed above, so
    // a lost line does not change it.
    runStep(kModFunz, proc, [&] { printer->riga(QStringLiteral("Totale Turno "), shiftAmountText(takings.total)); });
    // The printer's closing call takes the total as plain text with a decimal point, unlike the
    // regional text on the lines.
    runStep(kModFunz, proc, [&] { printer->chiudi(takings.total.toText(2)); });
}

// Asks the new operator's code and password until they match an operator; when the user gives
// up, the program ends through the main window's end.
void loginNewOperator(TillNeighbours& n) {
    // An empty code or password is checked like any other. The way out of the loop is the question
    // after a refusal, not the input boxes.
    for (;;) {
        const QString code = InserisciStringa(QStringLiteral("Inserire codice operatore"), kTitle, QString(),
                                              QStringLiteral("Falso"), false);
        const QString password = InserisciStringa(QStringLiteral("Inserire password per nuovo operatore"), kTitle,
                                                  QString(), QStringLiteral("Vero"), false);
        const OperatorCheck m = n.loginOperator(code, password);
        if (m.found) {
            // The station changes operator only here, after a match; until then the previous one
            // stays set.
            n.setOperator(m.codice, m.nome);
            return;
        }
        if (m.notChanged) continue;  // told already
        // The answer "1" asks again; any other answer requests the program's end and leaves the
        // loop.
        if (NewMsgBox(kRefused, 1) == QLatin1String("1")) continue;
        requestExit();
        return;
    }
}

}  // namespace

// True says only that the current operator's password was right. It is also returned when the
// printout or the new login fails, so the caller must not take it as proof that the operator
// changed.
bool CambioTurnoPersonale() {
    TillNeighbours& n = tillNeighbours();
    QString codice, nome;
    bool print = false;
    try {
        codice = n.operatorCode();
        nome = n.operatorName();
        // An empty answer (Esci and the close box give one too) ends the change without a word.
        const QString typed = InserisciStringa(Traduci(QStringLiteral("Inserire la password per:")) + QLatin1Char(' ') + nome,
                                               kTitle, QString(), QStringLiteral("Vero"), false);
        if (typed.trimmed().isEmpty()) return false;
        bool numeric = false;
        const qint64 code = codice.trimmed().toLongLong(&numeric);
        // This look-up only informs the user. The flow continues to checkOperator, whose answer
        // alone decides; a code that is no number skips the query.
        if (!numeric || !DbBar.scalar(QStringLiteral("SELECT codice FROM Turni WHERE codice = ?"), {code}).isValid())
            NewMsgBox(Traduci(QStringLiteral("Utente non trovato")) + QLatin1Char(' ') + nome, 0);
        if (!n.checkOperator(codice, typed).found) {
            NewMsgBox(kRefused, 0);
            return false;
        }
    } catch (...) {
        // A failure before the password is confirmed counts as a refusal and is not logged.
        return false;
    }
    try {
        print = NewMsgBox(QStringLiteral("Vuoi Stampare il totale Turno?"), 1) == QLatin1String("1");
    } catch (...) {
        return true;
    }
    const QString proc = QStringLiteral("CambioTurnoPersonale turno");
    // The code and name were read at the start, so the printout belongs to the outgoing operator
    // whatever the login does next.
    if (print) runStep(kModFunz, proc, [&] { printShiftTotals(codice, nome); });
    try {
        loginNewOperator(n);
    } catch (...) {
        // Before a printout a failure ends the change quietly; the current operator stays.
        if (print) TracciaErrore(currentError(), kModFunz, proc);
    }
    return true;
}

// Built-in codes are answered first, so a Turni row with a code from 994 to 999 is not consulted.
// A failed query is logged and gives the same text as an unknown code.
QString CercaNomeOperatore(qint32 codice) {
    if (codice >= 994 && codice <= 999) return builtInName(codice);
    try {
        const QVariant nome = DbBar.scalar(QStringLiteral("SELECT Nome FROM Turni WHERE codice = ?"), {codice});
        if (nome.isValid()) return nome.toString();
    } catch (...) {
        TracciaErrore(currentError(), kModFunz, QStringLiteral("CercaNomeOperatore"));
    }
    return Traduci(QStringLiteral("Non trovato"));
}

// Built-in names are compared in their translated form and win over a Turni row of the same name.
// The result 0 stands for a failed query as well as for no match.
qint32 CercaCodOperatore(const QString& nome) {
    for (qint32 codice : {999, 994, 995, 996, 997, 998})
        if (nome == builtInName(codice)) return codice;
    try {
        const QVariant codice = DbBar.scalar(QStringLiteral("SELECT codice FROM Turni WHERE Nome = ?"), {nome});
        if (codice.isValid()) return codice.toInt();
    } catch (...) {
        TracciaErrore(currentError(), kModFunz, QStringLiteral("CercaCodOperatore"));
    }
    return 0;
}

QString CercaCollaboratore(const QString& testo, bool perCodice, StaffNameWithout without) {
    if (perCodice) {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Cognome, Nome FROM Collaboratori WHERE CodColl = ?"), {testo});
        if (!q.next()) return testo;
        const QVariant cognome = q.value(0), nome = q.value(1);
        // A Null part gives an empty name under either rule; the next test adds empty texts only
        // when the caller asked for that.
        if (cognome.isNull() || nome.isNull()) return QString();
        if (without == StaffNameWithout::NullOrEmptyPart && (cognome.toString().isEmpty() || nome.toString().isEmpty()))
            return QString();
        return cognome.toString() + QLatin1Char(' ') + nome.toString();
    }
    QString cleaned = testo;
    // All periods go, not just a final one: "Rossi M." becomes "Rossi M", which then matches
    // "Rossi Marco". An empty text begins every name, so the first row read answers it.
    cleaned.remove(QLatin1Char('.'));
    cleaned = cleaned.trimmed();
    // The staff register keeps a surname as typed, apostrophe and all: the name is matched so.
    const QString prefix = platform::foldForCompare(cleaned);
    // The query sets no order, so when two names share the prefix, the first row the database
    // returns wins.
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodColl, Cognome, Nome FROM Collaboratori"));
    while (q.next()) {
        const QString full = q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
        if (platform::foldForCompare(full).startsWith(prefix)) return q.value(0).toString();
    }
    return cleaned;
}

bool verifyOperatorPassword(const QString& nome, const QString& typed) {
    QString codice;
    bool known = false;
    try {
        QSqlQuery q = DbBar.query(
            QStringLiteral("SELECT codice, Maggiorazione, PasswordHash FROM Turni WHERE UPPER(Nome) = UPPER(?)"), {nome});
        while (q.next()) {
            known = true;
            // A row with no hash and no positive Maggiorazione holds no password and is passed
            // over. With two rows of one name, the first without a password and the second with a
            // hash, the second one's code is checked.
            if (q.value(2).toString().isEmpty() && !(q.value(1).toDouble() > 0)) continue;
            codice = q.value(0).toString();
            break;
        }
        if (!known) {
            NewMsgBox(Traduci(QStringLiteral("Utente non trovato")) + QLatin1Char(' ') + nome, 0);
            return false;
        }
        // The code is empty when the name exists but none of its rows holds a password; the answer
        // is then false without a message.
        return !codice.isEmpty() && checkOperatorPassword(codice, typed).found;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("PrincipaleCassa"), QStringLiteral("cercapwutente"));
        return false;
    }
}
