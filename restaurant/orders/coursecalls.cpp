/*
 * Fills two parts of the restaurant state at start-up: the course-call messages, read key by key
 * from an ini file, and the key colours. Each message is also written to TabellaPiatti, so that a
 * dish row with that short name exists and carries the message's production centre. The two
 * constants at the end hook the loaders into the start-up sequence, where a failed message is
 * meant to cost no more than its own database step.
 */
#include "restaurant/orders/coursecalls.h"
#include "restaurant/tableplan/tablevector.h"
#include "core/startup/mainroutine.h"

#include "core/base/settingrules.h"
#include "core/data/databaseset.h"
#include "restaurant/dishes/dishcodes.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "restaurant/base/restaurantstate.h"
#include "core/base/stationstate.h"
#include "platform/unitofwork.h"

// The list keeps one empty entry at its end: it starts with one, each message is written over the
// last entry and a new empty one is appended. Two messages A and B therefore give three entries,
// A, B and an empty one.
void Caricamsgsegue() {
    const QString oggetto = QStringLiteral("mod zorid"), procedura = QStringLiteral("Caricamsgsegue");
    QStringList& messages = restaurantState().MessaggiSegue;
    messages = QStringList{QString()};
    const QString stfisc = settings::filePath(settings::File::RootStFisc);
    for (int n = 1;; ++n) {
        const QString key = QStringLiteral("DescrizioneSegue") + QString::number(n);
        const QString text = LeggiIni(stfisc, QStringLiteral("CodificaSegue"), key, QStringLiteral("?"));
        // Numbering must have no gap: with entries 1 and 3 but no 2, only the first is loaded.
        if (text == QLatin1String("?")) break;
        const QString centre = LeggiIni(stfisc, QStringLiteral("CodificaSegue"), key + QStringLiteral("COM"), QStringLiteral("?"));
        messages.last() = text;
        messages.append(QString());
        // The message is already in the list here, so a failed write leaves it selectable but its
        // dish row as it was. Each message has its own unit, committed before the next is read.
        runStep(oggetto, procedura, [&] {
            platform::UnitOfWork uow(dbZorid);
            if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM TabellaPiatti WHERE NomeAbb = ?"), {text}).toLongLong() > 0) {
                uow.exec(QStringLiteral("UPDATE TabellaPiatti SET CentroProduzione = ? WHERE NomeAbb = ?"), {centre, text});
                // A message whose code another dish also has (numbered so by an earlier start) takes
                // a code of its own: by that code its line reaches the message's centre.
                const QVariant code =
                    uow.scalar(QStringLiteral("SELECT CodPiatto FROM TabellaPiatti WHERE NomeAbb = ? ORDER BY rowid"), {text});
                // The count includes the message's own row, so 1 means the code is unshared and
                // only 2 or more calls for a new one.
                if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM TabellaPiatti WHERE CodPiatto = ?"), {code}).toLongLong() > 1)
                    uow.exec(QStringLiteral("UPDATE TabellaPiatti SET CodPiatto = ? WHERE NomeAbb = ?"), {nextDishCode(uow), text});
            } else {
                uow.exec(QStringLiteral("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, nomeitaliano, CentroProduzione) "
                                        "VALUES (?, ?, ?, ?)"),
                         {nextDishCode(uow), text, text, centre});
            }
            uow.commit();
        });
    }
}

// Entry 16 * i + k takes palette colour k, so block 2, colour 5 fills entry 37 with 255-128-255.
void CaricaColori() {
    static const char* const kPalette[16] = {"255-128-128", "255-255-128", "128-255-128", "128-255-255",
                                             "255-128-192", "255-128-255", "255-0-0",     "255-255-0",
                                             "128-255-0",   "255-128-128", "180-128-255", "255-0-255",
                                             "255-128-64",  "128-200-200", "200-100-0",   "128-100-100"};
    auto& colours = restaurantState().ColoriTasti;
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 16; ++k) colours[static_cast<size_t>(16 * i + k)] = QString::fromLatin1(kPalette[k]);
}

namespace {
// The constant exists for its initialiser, which does the registering.
[[maybe_unused]] const bool CaricamsgsegueRegistered = registerStartupStep(&StartupHooks::Caricamsgsegue, &Caricamsgsegue);
// The main window filled the table vector before the station's colours were read: colour it now.
void coloursStep() {
    CaricaColori();
    // A vector of at most one entry counts as not filled yet and is left alone.
    if (VettoreTavoli.size() > 1) CaricaVettoreTavoli();
}
[[maybe_unused]] const bool CaricaColoriRegistered = registerStartupStep(&StartupHooks::CaricaColori, &coloursStep);
}  // namespace
