/*
 * Registers an anonymous customer and queues a numbered entry ticket for printing.
 * issueEntryTicket goes through separate steps: customer row, ticket file, printer port and queue
 * row. Only the customer row decides the answer; when a later step fails, the code is still
 * returned because the customer exists.
 */
#include "restaurant/orders/entryticket.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/companydata.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "platform/textfile.h"
#include "platform/unitofwork.h"
#include "printing/printrouter.h"
#include "restaurant/kitchen/printercheck.h"
#include "restaurant/orders/ordermove.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {

const QString kSmallPlan = QStringLiteral("frmNewStanza800x600");
const QString kProc = QStringLiteral("cmdIngressoClienti_Click");

// The next customer number: codes read as numbers (a code that is no number counts as 0), plus one.
qint64 nextCustomerNumber(platform::UnitOfWork& uow) {
    // Codes are stored as text, so the largest is sought by value: as text "9" would rank above
    // "10". Codes "00007", "12" and "ABC" give 13, and an empty table gives 1.
    qint64 largest = 0;
    QSqlQuery q = uow.query(QStringLiteral("SELECT CodCli FROM TabellaClienti"));
    while (q.next()) largest = std::max<qint64>(largest, static_cast<qint64>(std::max(0.0, leadingNumber(q.value(0).toString()))));
    return largest + 1;
}

}  // namespace

QStringList entryTicketLines(const QString& company, const QString& city, const QString& address, qint64 n,
                             const QDateTime& now, bool largePlan) {
    // City and address are joined with nothing between them, stripped of commas and cut to 40
    // characters. The number further down is printed without padding: customer "00042" reads 42 on
    // the ticket.
    QString place = city + address;
    place.remove(QLatin1Char(','));
    return {(largePlan ? QStringLiteral("|C|B  ") : QStringLiteral("|C|B")) + company,
            place.left(40),
            QStringLiteral(" "),
            QStringLiteral("Ingresso - ") + now.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  -  ") +
                now.toString(QStringLiteral("HH:mm")),
            QStringLiteral(" "),
            QStringLiteral("Numero per le Consumazioni"),
            QStringLiteral(" "),
            QStringLiteral("|H|L|C ") + QString::number(n),
            QStringLiteral(" "),
            QStringLiteral("Fine")};
}

QString issueEntryTicket(const QString& planWindow) {
    const QString& kObject = planWindow;
    // Any window name except the small plan's, whatever its case, gets the large plan's title
    // line.
    const bool largePlan = planWindow.compare(kSmallPlan, Qt::CaseInsensitive) != 0;
    runStep(kObject, kProc, [] { LeggiFileZorid(); });
    qint64 number = 0;
    QString code;
    // Read once, so that the customer row and the ticket carry the same time.
    const QDateTime now = platform::now();
    runStep(kObject, kProc, [&] {
        platform::UnitOfWork uow(dbZorid);
        const qint64 n = nextCustomerNumber(uow);
        // Padded to at least five digits: 42 becomes "00042", while 123456 keeps its six.
        const QString c = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
        uow.exec(QStringLiteral("INSERT INTO TabellaClienti (CodCli, Nome, DataIns, OraIns, Nuovo) VALUES (?, ?, ?, ?, 0)"),
                 {c, QStringLiteral("NO USO"), now.date(), QTime(now.time().hour(), now.time().minute())});
        uow.commit();
        // Copied out only after the commit; a failure before it leaves code empty, and the
        // function stops below.
        number = n;
        code = c;
    });
    if (code.isEmpty()) return code;
    // The company's own record stays as it is: the address is read as a copy.
    const CompanyData company = companyData();
    const QString file = station().PathStampe + QStringLiteral("\\CodCliente") + code + QStringLiteral(".txt");
    runStep(kObject, kProc, [&] {
        platform::writeLines(file, entryTicketLines(company.RagioneSociale, company.Città, company.Indirizzo, number, now, largePlan));
    });
    QString port;
    runStep(kObject, kProc, [&] {
        qint16 preBill = 1;
        port = ControlloPrinterFat(preBill);
    });
    QueueRow row;
    row.codicetarvo240 = QStringLiteral("Ric_FatB");
    row.NomeFile = file;
    row.NumTavolo.reset();  // no other field of the row is set
    row.NumPorta = 0;
    runStep(kObject, kProc, [&] {
        const QString head = port.left(4).toUpper();
        // The port needs a digit as the first non-blank after its first four characters: "RAD:3"
        // passes, "RAD:" or an empty text throws. NumPorta then stays 0 and the row is queued all
        // the same.
        if (port.size() <= 4 || port.mid(4).trimmed().isEmpty() || !port.mid(4).trimmed().at(0).isDigit())
            throw AppError(13, QStringLiteral("Type mismatch: ") + port);
        row.NumPorta = moveNoticePort(port);
        if (head != QLatin1String("RAD:")) return;
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Ponte FROM AreeProduzione WHERE VirtualCom = ?"), {port});
        // No matching area, or a Null there, leaves NumPonte unset.
        if (q.next() && !q.value(0).isNull()) row.NumPonte = q.value(0).toInt();
    });
    queuePrintJob(CommandQueue::Target::Shared, row, kObject, kProc);
    // Blocks the calling thread for 3.4 seconds after queueing, so the caller gets the code only
    // then.
    platform::sleepBlocking(3400);
    return code;
}
