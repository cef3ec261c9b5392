#include "mainwindow/terminalcopies.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/data/stationlocks.h"
#include "platform/textfile.h"
#include "platform/unitofwork.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

struct OrderFileState {
    qint16 counter = 0;
    QString last;
};
OrderFileState& orderFiles() {
    static OrderFileState s;
    return s;
}
const bool registered = registerStateReset([] { orderFiles() = {}; });

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

QString lastTerminalOrderFile() { return orderFiles().last; }

QString ScrivoOrdinePalmare(const QString& tavolo) {
    try {
        // The table names the file: only a plain name, never a path.
        static const QRegularExpression plainName(QStringLiteral("^[^\\\\/:*?\"<>|]+$"));
        if (!plainName.match(tavolo).hasMatch() || tavolo.contains(QStringLiteral("..")))
            throw AppError(52, QStringLiteral("Bad file name or number: ") + tavolo);
        QSqlQuery head = dbZorid.query(QStringLiteral("SELECT NumOrdine, Sala, codcollaboratore, NumCoperti FROM TabellaTavoloCamerieri "
                                                      "WHERE TRIM(CodTavolo) = ? ORDER BY rowid"),
                                       {tavolo.trimmed()});
        if (!head.next()) return QString();
        QString line = QStringLiteral("||") + text(head.value(0)) + QLatin1Char('|') + text(head.value(1)) + QStringLiteral("||") +
                       text(head.value(2)) + QLatin1Char('|') + text(head.value(3));
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodPiatto, numpiattiordinati, CodVariante, CodVariante2, CodVariante3, "
                                                   "CodVariante4, alchilo, Peso FROM TabellaOrdiniCucina WHERE NumOrdine = ? ORDER BY rowid"),
                                    {head.value(0)});
        QStringList lines;
        while (q.next()) {
            line += QLatin1Char('|') + text(q.value(0)) + QLatin1Char('|') +
                    (q.value(1).isNull() ? QString() : regionalNumberText(q.value(1).toDouble()));
            for (int i = 2; i < 6; ++i) line += QLatin1Char('|') + text(q.value(i));
            line += q.value(6).toBool() ? QStringLiteral("|1|") + text(q.value(7)) : QStringLiteral("|0|0");
            lines << line;
            line.clear();
        }
        if (lines.isEmpty()) return QString();
        OrderFileState& st = orderFiles();
        st.counter = st.counter == 32767 ? 1 : static_cast<qint16>(st.counter + 1);
        const QString file = station().programFolder + QStringLiteral("\\Stampe\\Ordine_") + tavolo + QLatin1Char('_') +
                             QString::number(st.counter) + QStringLiteral(".Txt");
        platform::writeLines(file, lines);
        st.last = file;
        return file;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Error check: 1"), QStringLiteral("Scrivo Ordine"));
        return QString();
    }
}

bool AggiornaVariantiNelMorvik() {
    BloccaDb();
    bool copied = false;
    try {
        platform::UnitOfWork uow(DbTarvo, {{&dbZorid, QStringLiteral("rist")}});
        uow.exec(QStringLiteral("DELETE FROM TabellaVarianti"));
        uow.exec(QStringLiteral("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) "
                                "SELECT CodVariante, Descrizione, Valore FROM rist.TabellaVarianti ORDER BY rowid"));
        uow.commit();
        copied = true;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("frmPrincipale"), QStringLiteral("AggiornaVariantiNelMorvik"));
    }
    SbloccaDb();
    return copied;
}

bool GestioneFileDaSlave() { return false; }
