#include "masterdata/paymentforms.h"

#include "core/base/settingrules.h"
#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "platform/textfile.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>

void InizializzaFormePagamento() {
    try {
        const QString setup = settings::filePath(settings::File::RootSetUp);
        if (LeggiIni(setup, QStringLiteral("FormePagamento"), QStringLiteral("FirstSetUp"), QStringLiteral("Falso")) ==
            QLatin1String("Vero"))
            return;
        QStringList modes = {parolaChiave("Contante"), parolaChiave("Bancomat"), parolaChiave("Assegno"),
                             parolaChiave("Bonifico"), Traduci(QStringLiteral("Ticket")),
                             Traduci(QStringLiteral("Vaglia"))};
        const QString causali = station().PathDataBase + QStringLiteral("\\TabellaCausali.ini");
        if (platform::fileExists(causali)) {
            for (const QString& line : platform::readLines(causali)) {
                const qsizetype eq = line.indexOf(QLatin1Char('='));
                if (eq < 0) continue;
                bool ok = false;
                const int code = line.left(eq).trimmed().toInt(&ok);
                if (ok && code >= 9) modes << line.mid(eq + 1);
            }
        }
        platform::UnitOfWork uow(dbPrenotazioni);
        for (const QString& mode : modes) {
            if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM ModPagamenti WHERE Modalita = ?"), {mode}).toLongLong() == 0)
                uow.exec(QStringLiteral("INSERT INTO ModPagamenti (Modalita) VALUES (?)"), {mode});
        }
        uow.commit();
        ScriviIni(setup, QStringLiteral("FormePagamento"), QStringLiteral("FirstSetUp"), QStringLiteral("Vero"));
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz. DbFormePagamento"), QStringLiteral("InizializzaFormePagamento"));
    }
}

QStringList CaricaFormePagamento() {
    QStringList names;
    try {
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT Modalita FROM ModPagamenti ORDER BY rowid"));
        while (q.next()) names << q.value(0).toString();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz. DbFormePagamento"), QStringLiteral("CaricaFormePagamento"));
    }
    return names;
}

qint16 CercaNomeFormaPagamento(const QString& name) {
    const QString upper = name.toUpper();
    const char* builtIn[] = {"Contante", "Bancomat", "Carta credito"};
    for (int i = 0; i < 3; ++i)
        if (upper == parolaChiave(QString::fromLatin1(builtIn[i])).toUpper()) return static_cast<qint16>(i + 1);
    try {
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT IDP FROM ModPagamenti WHERE Modalita = ? ORDER BY rowid"), {name});
        if (!q.next()) return 1;
        return static_cast<qint16>(q.value(0).toInt() + 10);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz. DbFormePagamento"), QStringLiteral("CercaNomeFormaPagamento"));
        return 0;
    }
}
