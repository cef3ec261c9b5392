#include "setup/settings/documentcounters.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/data/databaseset.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

const QString kWindow = QStringLiteral("SetUpPuntoCassa");

QString counterText(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }

std::optional<double> number(const QString& text) { return readNumberWith(text, regionalMarks()); }

qint32 whole(const QString& text) { return static_cast<qint32>(settings::roundHalfEven(*number(text))); }

}  // namespace

DocumentCounters loadDocumentCounters() {
    DocumentCounters c;
    runStep(kWindow, QStringLiteral("Form_Load"), [&] {
        QSqlQuery q = DbStoricoCassa.query(QStringLiteral(
            "SELECT ProgressivoFatture, ProgressivoBolle, ProgressivoNoteC, ProgressivoNoteD FROM Progressivi"));
        if (!q.next()) return;
        c.invoices = counterText(q.value(0));
        c.deliveryNotes = counterText(q.value(1));
        c.creditNotes = counterText(q.value(2));
        c.debitNotes = counterText(q.value(3));
    });
    if (PrenotazioniPresenti)
        runStep(kWindow, QStringLiteral("Form_Load"), [&] {
            QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT ProgRicevute FROM Progressivi"));
            if (q.next()) c.hotelReceipts = counterText(q.value(0));
        });
    return c;
}

QString receiptCounterText() {
    QString text = QStringLiteral("0");
    runStep(kWindow, QStringLiteral("CaricaProgScontrini"), [&] {
        const QVariant v = DbContabilitaCassa.scalar(QStringLiteral("SELECT scontrini FROM contatori"));
        if (v.isValid() && !v.isNull()) text = QString::number(v.toLongLong());
    });
    return text;
}

QString failingCounter(const DocumentCounters& c) {
    QString failing;
    const std::pair<const char*, const QString*> checked[] = {
        {"TxtProgFatture", &c.invoices},
        {"TxtProgBolle", &c.deliveryNotes},
        {"TxtNoteCredito", &c.creditNotes},
    };
    for (const auto& [box, text] : checked) {
        const auto n = number(*text);
        if (!n || leadingNumber(*text) < 0) failing = QString::fromLatin1(box);
    }
    if (!number(c.hotelReceipts)) failing = QStringLiteral("TxtProgRicevuta");
    return failing;
}

bool storeDocumentCounters(const DocumentCounters& c) {
    if (!failingCounter(c).isEmpty()) return false;
    return runStep(kWindow, QStringLiteral("CmdConfermaProg_Click"), [&] {
        const qint32 invoices = whole(c.invoices), notes = whole(c.deliveryNotes), credit = whole(c.creditNotes);
        const qint32 hotel = whole(c.hotelReceipts);
        if (PrenotazioniPresenti && dbPrenotazioni.isOpen()) {
            platform::UnitOfWork uow(DbStoricoCassa, {{&dbPrenotazioni, QStringLiteral("pren")}});
            uow.exec(QStringLiteral("UPDATE Progressivi SET ProgressivoFatture = ?, ProgressivoBolle = ?, ProgressivoNoteC = ?"),
                     {invoices, notes, credit});
            uow.exec(QStringLiteral("UPDATE pren.Progressivi SET ProgRicevute = ?"), {hotel});
            uow.commit();
        } else {
            DbStoricoCassa.exec(QStringLiteral("UPDATE Progressivi SET ProgressivoFatture = ?, ProgressivoBolle = ?, ProgressivoNoteC = ?"),
                                {invoices, notes, credit});
        }
    });
}

QString counterYearSuffix() {
    return QStringLiteral("/") + QString::number(platform::now().date().year() % 100).rightJustified(2, QLatin1Char('0'));
}
