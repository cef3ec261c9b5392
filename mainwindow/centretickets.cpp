/*
 * Builds the kitchen tickets of an order and sends one to each production centre concerned.
 * PreparaStampaAutomatica collects the lines, first the removed dishes of PortatePalmare and then
 * the rows of TabellaOrdiniCucina, and leaves them in VetStampaCentri. StampaCentriProduzione
 * works from that list, so it has to run after the preparation: it finds the centres, writes a
 * print file for each and queues it on the centre's port. Both share the state behind
 * centreTickets(), where Stampata marks the lines already printed. Most conversions run in small
 * steps, so a bad value costs its own field and not the whole ticket.
 */
#include "mainwindow/centretickets.h"
#include "restaurant/base/takeawayroom.h"
#include "restaurant/base/keyworddishes.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "printing/printfile.h"
#include "printing/printrouter.h"
#include "restaurant/bill/billroutines.h"
#include "restaurant/kitchen/kitchentexts.h"
#include "restaurant/kitchen/printcounter.h"
#include "restaurant/kitchen/productioncentres.h"

#include <QSqlQuery>
#include <cmath>

namespace {

const QString kPrepare = QStringLiteral("PreparaStampaAutomatica");
const QString kPrint = QStringLiteral("StampaCentriProduzione");
constexpr size_t kMaxCentres = 30;

const bool registered = registerStateReset([] { centreTickets() = {}; });

// A number into 16 bits, halves to the even number; overflow is an error.
qint16 int16Of(double v) {
    // The range is tested after rounding: 32767.4 passes as 32767, while 32767.5 rounds to 32768
    // and is an overflow. Infinite and undefined values are refused too, before the cast.
    const double r = std::rint(v);
    if (!std::isfinite(r) || r < -32768 || r > 32767) throw AppError(6, QStringLiteral("Overflow"));
    return static_cast<qint16>(r);
}

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The table's label without its covers part: cut before the two characters ahead of "Cop".
QString labelWithoutCovers(const QString& label) {
    // p counts from 1, and 0 means that "Cop" does not occur. In "Tav.12  Cop.4" it is 9, so the
    // first 6 characters remain: "Tav.12". With fewer than three characters ahead of "Cop", at
    // most the two separators would be left, and the result is empty.
    const qsizetype p = label.indexOf(QLatin1String("Cop")) + 1;
    if (p == 0) return label;
    return p <= 3 ? QString() : label.left(p - 3);
}

// The port of the first centre of the state list with that name (trimmed, ignoring case).
qint16 centrePort(const QString& centre) {
    // The centre passed in is not trimmed here; the caller does it. The result 0 means that no
    // port is known, and StampaCentriProduzione queues nothing for such a ticket.
    for (const RecordPortaCentroRam& c : PorteCentriRam)
        if (!c.NomeCentro.isEmpty() && sameText(c.NomeCentro.trimmed(), centre)) return c.PortaVirtuale;
    return 0;
}

QString variantTexts(const qint16 (&codes)[4]) {
    // The first code is looked up even when it is 0, the other three only when positive: codes 5,
    // 0, 7, 0 give the text of 5, "#" and the text of 7.
    QString v = CercaCodVariante(codes[0]);
    for (int i = 1; i < 4; ++i)
        if (codes[i] > 0) v += QLatin1Char('#') + CercaCodVariante(codes[i]);
    return v;
}

// Every line gets the order's heading, so the printing stage can take it from the first line
// without reading the database again.
void copyHeader(RecordRigaStampa& line, const RecordRigaStampa& head) {
    line.CodCliente = head.CodCliente;
    line.note = head.note;
    line.Tavolo = head.Tavolo;
    line.CodTavolo = head.CodTavolo;
    line.Sala = head.Sala;
    line.Coperti = head.Coperti;
    line.Cameriere = head.Cameriere;
}

// The printed text of a ticket line by its state; a state outside NEW, MOD and ELI is written
// like ELI, with its own name.
QString lineText(const RecordRigaStampa& l) {
    const QString q = QString::number(l.Quantita), n = l.NomePiatto;
    // Quantity 2 and weight 300 give "300Gr/2"; without a weight just "2". A removed dish then
    // reads "ELI:300Gr/2 " and its name.
    const QString amount = l.Peso != 0 ? QString::number(l.Peso) + QStringLiteral("Gr/") + q : q;
    // A changed dish shows no quantity here, because the ticket writes it on the "TOTALE" line
    // that follows.
    if (l.StatoPiatto == QLatin1String("MOD")) return QLatin1Char(' ') + n;
    if (l.StatoPiatto == QLatin1String("NEW")) return amount + QLatin1Char(' ') + n;
    return l.StatoPiatto + QLatin1Char(':') + amount + QLatin1Char(' ') + n;
}

}  // namespace

CentreTicketState& centreTickets() {
    static CentreTicketState s;
    return s;
}

// An empty PortatePalmare returns false before anything is touched. Otherwise the result is false
// when the order or its table has no row, but the lines are still collected and stored. A step
// that throws does not change the result.
bool PreparaStampaAutomatica(const QString& NumComanda, const QString& /*sCodiceCliente*/) {
    CentreTicketState& st = centreTickets();
    if (st.PortatePalmare.empty()) return false;
    const QString object = QStringLiteral("Funz.Stampa");
    const auto step = [&](const std::function<void()>& f) { runStep(object, kPrepare, f); };
    bool result = true;
    std::vector<RecordRigaStampa> lines;
    RecordRigaStampa head;
    qint64 table = 0;
    double order = 0;

    step([&] { order = readRegionalNumber(NumComanda); });
    step([&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodTavolo, Sala, codcollaboratore, NumCoperti "
                                                   "FROM TabellaTavoloCamerieri WHERE NumOrdine = ? ORDER BY rowid"),
                                    {order});
        if (!q.next()) {
            result = false;
            return;
        }
        head.Sala = shownRoom(text(q.value(1)));
        head.Cameriere = text(q.value(2));
        // A step inside the step: covers that do not fit keep their default, and the table's
        // number is still read.
        step([&] { head.Coperti = int16Of(q.value(3).toDouble()); });
        table = static_cast<qint64>(readRegionalNumber(text(q.value(0))));
    });
    step([&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Label FROM TabellaTavoli WHERE NumTavolo = ? ORDER BY rowid"), {table});
        if (!q.next()) {
            result = false;
            return;
        }
        head.Tavolo = labelWithoutCovers(text(q.value(0)));
        head.CodTavolo = QString::number(table);
    });
    // front() is valid because an empty list has already returned. The first record stands for the
    // whole order: its customer and note go on every line.
    head.CodCliente = st.PortatePalmare.front().CodCliente;
    head.note = st.PortatePalmare.front().note;

    for (const RecordPortataPalmare& r : st.PortatePalmare) {
        // Only removed dishes are taken from this list; lines in other states come from
        // TabellaOrdiniCucina below. Being added first, the removed ones also stand first on their
        // ticket.
        if (r.StatoPiatto != QLatin1String("ELI")) continue;
        RecordRigaStampa l;
        copyHeader(l, head);
        l.NomePiatto = r.NomePiatto;
        l.CodPiatto = r.CodPiatto;
        l.Quantita = r.Quantita;
        l.number = r.number;
        l.value = r.value;
        step([&] { l.Peso = int16Of(r.Peso); });
        l.CodVariante = r.CodVariante;
        l.CodVariante2 = r.CodVariante2;
        l.CodVariante3 = r.CodVariante3;
        l.CodVariante4 = r.CodVariante4;
        step([&] { l.Varianti = variantTexts({r.CodVariante, r.CodVariante2, r.CodVariante3, r.CodVariante4}); });
        l.StatoPiatto = QStringLiteral("ELI");
        l.CentroProduzione = r.CentroProduzione;
        l.PortaCentro = r.PortaCentro;
        lines.push_back(l);
    }

    step([&] {
        // The dish is read by subqueries limited to one row, so a dish code present twice in
        // TabellaPiatti does not double the order line, as a join would. The last column tells a
        // dish that is gone from one whose name is empty.
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT o.CodPiatto, o.numpiattiordinati, o.Peso, o.CodVariante, o.CodVariante2, "
                                                   "o.CodVariante3, o.CodVariante4, o.StatoPiatto, o.TempoAttesa, "
                                                   "(SELECT p.nomeitaliano FROM TabellaPiatti p WHERE p.CodPiatto = o.CodPiatto "
                                                   "ORDER BY p.rowid LIMIT 1), "
                                                   "(SELECT p.CentroProduzione FROM TabellaPiatti p WHERE p.CodPiatto = o.CodPiatto "
                                                   "ORDER BY p.rowid LIMIT 1), "
                                                   "EXISTS (SELECT 1 FROM TabellaPiatti p WHERE p.CodPiatto = o.CodPiatto) "
                                                   "FROM TabellaOrdiniCucina o WHERE o.NumOrdine = ? ORDER BY o.rowid"),
                                    {order});
        while (q.next()) {
            RecordRigaStampa l;
            copyHeader(l, head);
            if (q.value(11).toBool()) {
                l.NomePiatto = shownDishName(text(q.value(9)));
                l.CentroProduzione = text(q.value(10)).trimmed();
                // The ticket loop compares centre names with their case, so this centre is brought
                // to a single spelling whatever the database holds.
                if (l.CentroProduzione.toUpper() == QLatin1String("CENTRO PRIORITARIO"))
                    l.CentroProduzione = QStringLiteral("Centro Prioritario");
                step([&] { l.PortaCentro = centrePort(l.CentroProduzione); });
            } else {
                // The dish row is gone: its name and centre stay empty (no ticket takes the line).
                step([&] { throw AppError(3021, QStringLiteral("No current record: dish ") + text(q.value(0))); });
            }
            step([&] {
                const QString w = text(q.value(2));
                // A weight that cannot be read as a number is no error: Peso keeps its default,
                // and lineText leaves out a weight of 0.
                if (const auto grams = readStoredNumber(w)) l.Peso = int16Of(*grams);
            });
            l.CodPiatto = text(q.value(0));
            step([&] { l.Quantita = int16Of(q.value(1).toDouble()); });
            qint16 codes[4] = {0, 0, 0, 0};
            // A code that does not convert stays 0 and the remaining ones are still read.
            for (int i = 0; i < 4; ++i) step([&] { codes[i] = int16Of(q.value(3 + i).toDouble()); });
            l.CodVariante = codes[0];
            l.CodVariante2 = codes[1];
            l.CodVariante3 = codes[2];
            l.CodVariante4 = codes[3];
            step([&] { l.Varianti = variantTexts(codes); });
            l.StatoPiatto = text(q.value(7));
            l.TempoAttesa = text(q.value(8));
            lines.push_back(l);
        }
    });

    // Replaces the lines of the preparation before, along with their Stampata marks.
    st.VetStampaCentri = std::move(lines);
    return result;
}

void StampaCentriProduzione() {
    std::vector<RecordRigaStampa>& lines = centreTickets().VetStampaCentri;
    if (lines.empty()) return;
    const QString object = QStringLiteral("frmPrincipale");
    const auto step = [&](const std::function<void()>& f) { return runStep(object, kPrint, f); };

    // Also the value kept when the setting cannot be read, so covers are printed unless the
    // setting holds something else.
    QString coperti = QStringLiteral("Vero");
    step([&] {
        coperti = LeggiIni(settings::filePath(settings::File::StationStFisc), QStringLiteral("StampaCentro"),
                           QStringLiteral("STAMPA_COPERTI"), QStringLiteral("Vero"));
    });
    const QString courseCall = parolaChiave(QStringLiteral("Segue"));
    const auto isKeywordCall = [&](const QString& name) {
        return CheckMsgSegue(name, 1) && name.contains(courseCall, Qt::CaseInsensitive);
    };

    // The centres in order of first occurrence, each with the port of the line that brought it.
    struct Centre {
        QString name;
        qint16 port = 0;
    };
    std::vector<Centre> centres;
    for (size_t i = 0; i < lines.size(); ++i) {
        RecordRigaStampa& l = lines[i];
        // A course call takes centre and port from the line before it. As the lines are changed in
        // order, several calls in a row all end with the centre of the last dish ahead of them.
        // The very first line has nothing to inherit and keeps its own.
        if (i > 0 && isKeywordCall(l.NomePiatto)) {
            l.CentroProduzione = lines[i - 1].CentroProduzione;
            l.PortaCentro = lines[i - 1].PortaCentro;
        }
        // A line in state NOR, without a centre or with a centre not in use does not bring up a
        // ticket of its own.
        if (l.StatoPiatto.toUpper() == QLatin1String("NOR") || l.CentroProduzione.isEmpty() ||
            isNotInUseCentre(l.CentroProduzione))
            continue;
        bool known = false;
        for (const Centre& c : centres) known = known || sameText(c.name, l.CentroProduzione);
        if (known) continue;
        // A centre past the thirtieth is logged and gets no ticket; the ones already found are
        // printed as usual.
        if (centres.size() == kMaxCentres) {
            setPendingError(9, QStringLiteral("More than 30 production centres: ") + l.CentroProduzione);
            TracciaErrore(object, kPrint);
            continue;
        }
        centres.push_back({l.CentroProduzione, l.PortaCentro});
    }

    const RestaurantSettings& rs = restaurantSettings();
    // Customer names and the filter by customer apply only with both settings in place:
    // gestioneTavoloSoci true and soloCodice false, whatever their case.
    const bool members = rs.gestioneTavoloSoci.toUpper() == QLatin1String("VERO") && rs.soloCodice.toUpper() == QLatin1String("FALSO");
    const RecordRigaStampa& head = lines.front();
    // Declared outside the loop over the centres, so the customer settled on one ticket also holds
    // for the next ones.
    QString member;
    for (const Centre& centre : centres) {
        qint32 number = 0;
        // Drawn before anything is written, because the file's path is made from the number and
        // "Prog." prints it.
        if (!step([&] { number = nextPrintNumber(kLastCounterNumber); })) continue;  // no number, no file name
        const QString file = printFilePath(number);
        qint16 port = centre.port;
        printfile::PrintFileWriter w;
        if (stationSettings().StampaProgressivo) w.raw(QStringLiteral("|C|HProg.: ") + QString::number(number));
        w.raw(QStringLiteral("|C|D") + centre.name + QStringLiteral(": ") + platform::now().toString(QStringLiteral("hh:mm")));
        if (members) {
            QString name;
            step([&] { name = TrovaSocio(head.CodCliente); });
            w.raw(QStringLiteral("|CSig.:") + name.toUpper().left(36));
        }
        w.raw(QStringLiteral("|CCam.:") + head.Cameriere);
        w.raw(QStringLiteral("|L** Sala: ") + head.Sala);
        QString table = QStringLiteral("|L|H** Tav.: ") + head.Tavolo;
        if (coperti == QLatin1String("Vero")) table += QStringLiteral("  Cop.:") + QString::number(head.Coperti);
        w.raw(table);
        w.raw(QStringLiteral("|L"));
        for (RecordRigaStampa& l : lines) {
            const bool call = CheckMsgSegue(l.NomePiatto, 1);
            // Lines accepted by CheckMsgSegue pass over this test, so they can be printed although
            // already marked; dish lines are printed once.
            if (!call && (l.Stampata || isNotInUseCentre(l.CentroProduzione))) continue;
            if (l.CentroProduzione != centre.name || l.StatoPiatto == QLatin1String("NOR")) continue;
            // Calls holding the "Segue" keyword took a centre above but are not written on the
            // ticket; the other messages are, as plain text.
            if (call && l.NomePiatto.contains(courseCall, Qt::CaseInsensitive)) continue;
            if (members) {
                // Empty and "***" give way to the code of the next line. With "***", "A1" and "B2"
                // in turn, the first two lines are printed and the third is left out, since member
                // has settled on "A1".
                if (member.isEmpty() || member == QLatin1String("***")) member = l.CodCliente;
                if (l.CodCliente != member) continue;
            }
            l.Stampata = true;
            // The ticket goes to the port of the last line written on it; the centre's own port
            // stays only when no line was written.
            port = l.PortaCentro;
            w.raw(QStringLiteral("|L|H ") + (call ? l.NomePiatto : lineText(l)));
            if (l.StatoPiatto == QLatin1String("MOD"))
                w.raw(QStringLiteral("|H|L * MODIFICA * TOTALE: ") + QString::number(l.Quantita)).raw(QString());
            if (!l.Varianti.trimmed().isEmpty()) w.raw(QStringLiteral("|H|B   Var.: ") + l.Varianti).raw(QStringLiteral("  "));
        }
        w.raw(QStringLiteral("|N  "));
        if (!step([&] { w.save(file); })) continue;  // a queue row never points at a missing ticket
        // The print file already exists at this point, but no queue row is made for it; the log
        // entry names the centre and the file so that the ticket can be found.
        if (port <= 0) {
            setPendingError(0, QStringLiteral("No printer port for the centre ") + centre.name + QStringLiteral(": ") + file);
            TracciaErrore(object, kPrint);
            continue;
        }
        QueueRow row;
        row.codicetarvo240 = QStringLiteral("PRINTER");
        row.NumTavolo = static_cast<int>(leadingNumber(head.CodTavolo));
        row.NomeFile = file;
        row.NumPorta = port;
        row.NumPonte = 0;
        queuePrintJob(CommandQueue::Target::Shared, row, object, kPrint);
    }
}
