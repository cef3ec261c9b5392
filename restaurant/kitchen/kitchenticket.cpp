/*
 * Turns a batch of order lines into ticket texts, writes each to a numbered file and hands the
 * files to the print router. kitchenTicketCentres first settles which centre each line belongs to;
 * this has to come before kitchenTicketText, which picks its lines by that centre alone. Settings
 * are read once per batch and shared by its tickets. The files are written before the first one is
 * handed over, and a failure at one centre does not stop the others. The writer and its
 * replaceable services are function statics, registered when the program loads.
 */
#include "restaurant/kitchen/kitchenticket.h"
#include "restaurant/base/takeawayroom.h"

#include "core/base/errorlog.h"
#include "core/base/featuretocome.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "platform/clock.h"
#include "printing/printfile.h"
#include "printing/printrouter.h"
#include "restaurant/kitchen/kitchentexts.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/kitchen/printcounter.h"
#include "restaurant/base/restaurantstate.h"

namespace {

const QString kObject = QStringLiteral("frmPrincipale");
const QString kRule = QString(27, QLatin1Char('_'));

KitchenTicketServices defaults() {
    KitchenTicketServices s;
    // Both functions read the restaurant state when they are called, so a ticket shows the order
    // as it stands while its text is built.
    s.orderNumber = [] { return QString::number(restaurantState().ProgressivoComanda); };
    s.takeAway = [] { return restaurantState().Asporto; };
    return s;
}

KitchenTicketServices& services() {
    static KitchenTicketServices s = defaults();
    return s;
}

KitchenTicketPrinter& defaultWriter() {
    static KitchenTicketPrinter writer;
    return writer;
}

// Runs during static initialisation. The reset assigns into the same object, so references from
// kitchenTicketServices() stay valid; the && installs the writer only when the reset was
// registered.
const bool registered = registerStateReset([] { services() = defaults(); }) &&
                        setDefaultKitchenTicketWriter(&defaultWriter());

QString upper(const QString& s) { return s.toUpper(); }

// A line without a centre, or for the centre not in use, goes on no ticket. The cleared centre
// "***" of a dish missing from the archive is a name like any other: its ticket is its own.
bool noCentre(const QString& centre) { return centre.trimmed().isEmpty() || isNotInUseCentre(centre); }

// A blank in place of the sign of a number that is not negative.
QString signedText(qint32 n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }
QString plain(qint32 n) { return QString::number(n); }

void variantLines(QStringList& out, const QString& v, bool elenco) {
    if (v.isEmpty()) return;
    if (!elenco) {
        const QString head = QStringLiteral("|N|B Var.: ");
        // Undivided text is cut at fixed places, not at words: 30 characters give rows of 25 and
        // 5, 80 give 25, 25 and 30, as the last row takes all that is left.
        if (v.size() < 25) {
            out << head + v;
        } else if (v.size() < 50) {
            out << head + v.left(25) << QStringLiteral("|N|B Var.:") + v.mid(25);
        } else {
            out << head + v.left(25) << head + v.mid(25, 25) << head + v.mid(50);
        }
        out << QStringLiteral("  ");
        return;
    }
    // Empty pieces are dropped, so "A##B" gives two rows, A and B.
    for (const QString& piece : v.split(QLatin1Char('#')))
        if (!piece.isEmpty()) out << QStringLiteral("|H|B Var.: ") + piece;
    out << QString();
}

void lineBlock(QStringList& out, const RigaPerStampa& l, bool elenco) {
    const QString& d = l.Piatto;
    const qint32 q = l.Quantita, p = l.QuantitaPrecedente, w = l.Peso;
    if (CheckMsgSegue(d, 1)) {
        out << QStringLiteral("|L|H -- ") + d;
        variantLines(out, l.Varianti, elenco);
        return;
    }
    const QString state = upper(l.Stato);
    const QString dashes32 = QString(32, QLatin1Char('-'));
    QString body;
    // Has to stand before the next test, which would also accept NEW and print the quantity
    // without the weight. A weight of 350 gives "1 ", the dish, "Da", two blanks (one of them from
    // signedText) and "350 gr"; the quantity is not printed.
    if (state == QLatin1String("NEW") && w != 0) {
        body = QStringLiteral("1 ") + d + QStringLiteral("  ") + Traduci(QStringLiteral("Da")) + QLatin1Char(' ') +
               signedText(w) + QStringLiteral(" gr");
    } else if (state == QLatin1String("NEW") || state == QLatin1String("RIS")) {
        body = plain(q) + QLatin1Char(' ') + d;
    } else if (state == QLatin1String("MOD")) {
        out << QStringLiteral("|L") + dashes32;
        // Only the difference is printed: going from 2 to 5 gives 3 to add, from 5 to 2 gives 3 to
        // remove. Equal quantities print in full, as a modified dish.
        if (p < q) {
            out << plain(q - p) + QLatin1Char(' ') + d << QStringLiteral("|L* ") + Traduci(QStringLiteral("Aggiungere la Portata"));
        } else if (q < p) {
            out << plain(p - q) + QLatin1Char(' ') + d
                << QStringLiteral("|C-- ") + Traduci(QStringLiteral("ELIMINARE")) + QStringLiteral("--");
        } else {
            out << plain(q) + QLatin1Char(' ') + d << QStringLiteral("|L* ") + Traduci(QStringLiteral("Portata Modificata"));
        }
        // The closing rule leaves through the shared push below, so the variants follow it.
        body = dashes32;
    } else if (state == QLatin1String("ELI")) {
        const QString dashes29 = QStringLiteral("|L") + QString(29, QLatin1Char('-'));
        out << dashes29;
        if (w != 0) out << QStringLiteral("|L") + signedText(w) + QStringLiteral("Gr/") + plain(q) + QLatin1Char(' ') + d;
        else out << QStringLiteral("|L") + signedText(q) + QLatin1Char(' ') + d;
        out << QStringLiteral("|C-- ") + Traduci(QStringLiteral("ELIMINARE")) + QStringLiteral("--");
        body = dashes29;
    } else if (w != 0) {
        // Any other state is printed as it was received, not upper-cased, in front of the dish.
        body = l.Stato + QLatin1Char(':') + signedText(w) + QStringLiteral("Gr/") + plain(q) + QLatin1Char(' ') + d;
    } else {
        body = l.Stato + QLatin1Char(':') + signedText(q) + QLatin1Char(' ') + d;
    }
    out << QStringLiteral("|L|H ") + body;
    variantLines(out, l.Varianti, elenco);
}

}  // namespace

KitchenTicketServices& kitchenTicketServices() { return services(); }

KitchenTicketSettings readKitchenTicketSettings() {
    KitchenTicketSettings s;
    const QString ini = settings::filePath(settings::File::RootStFisc);
    // Vero in any letter case turns a setting on; every other text, "1" included, leaves it off.
    auto on = [&](const char* section, const char* key, const char* def) {
        return upper(LeggiIni(ini, QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(def))) ==
               QLatin1String("VERO");
    };
    s.progressivo = on("StampaCentro", "StampaProgressivo", "Falso");
    s.centro = on("StampaCentro", "STAMPA_CENTRO", "Vero");
    s.ora = on("StampaCentro", "STAMPA_ORA", "Vero");
    s.coperti = on("StampaCentro", "STAMPA_COPERTI", "Vero");
    s.cameriere = on("StampaCentro", "STAMPA_CAMERIERE", "Falso");
    s.sala = on("StampaCentro", "STAMPA_SALA", "Falso");
    // Tested the other way round from the settings above: only Falso turns the list off, so "1"
    // turns it on.
    s.elenco = upper(LeggiIni(ini, QStringLiteral("CodificaVariantiTarvo"), QStringLiteral("StampaElenco"),
                              QStringLiteral("Falso"))) != QLatin1String("FALSO");
    return s;
}

QStringList kitchenTicketCentres(std::vector<RigaPerStampa>& lines) {
    QStringList centres;
    QString previous;
    for (RigaPerStampa& l : lines) {
        // Whatever centre the call line carried is overwritten. previous is updated before the
        // skip below, so a call after a dish without a centre gets none either, as does one that
        // opens the batch; several calls in a row share one centre.
        if (CheckMsgSegue(l.Piatto, 1)) l.Centro = previous;
        previous = l.Centro;
        if (noCentre(l.Centro)) continue;
        bool known = false;
        // The first spelling is kept: "Bar", "Cucina", "BAR" give Bar and Cucina.
        for (const QString& c : centres) known = known || upper(c) == upper(l.Centro);
        if (!known) centres << l.Centro;
    }
    return centres;
}

QStringList kitchenTicketText(const std::vector<RigaPerStampa>& lines, const QString& centre,
                              const KitchenTicketSettings& s) {
    std::vector<const RigaPerStampa*> marked;
    for (const RigaPerStampa& l : lines)
        if (upper(l.Centro) == upper(centre)) marked.push_back(&l);
    if (marked.empty()) return {};
    // The heading data, such as table, room, covers and waiter, come from the centre's last line
    // in the batch.
    const RigaPerStampa& head = *marked.back();

    QStringList out;
    out << QStringLiteral("|H") + kRule;
    if (s.progressivo) out << QStringLiteral("|CProg.: ") + services().orderNumber();
    if (s.centro || s.ora) {
        QString heading = s.centro ? head.Centro : QString();
        if (s.ora) heading += QLatin1Char(' ') + platform::now().toString(QStringLiteral("hh:mm"));
        out << QStringLiteral("|H") + heading << QStringLiteral("|L") + kRule;
    }
    const bool takeAway = isTakeAwayRoom(head.Sala);
    if (!takeAway) {
        // The line's own table is the fallback: a failed lookup costs the name, not the ticket.
        QString table = head.Tavolo;
        runStep(kObject, QStringLiteral("InviaStampaAutomatica"),
                [&] { table = orderNeighbours().TrovaNomeTavolo(head.Tavolo, head.Sala); });
        QString text = QStringLiteral("|C|H") + Traduci(QStringLiteral("Tavolo:")) + QLatin1Char(' ') + table;
        if (s.coperti) text += QStringLiteral("   ") + Traduci(QStringLiteral("Coperti:")) + QLatin1Char(' ') + signedText(head.Coperti);
        out << text;
    }
    if (s.cameriere) out << QStringLiteral("|C") + Traduci(QStringLiteral("Cam.")) + QStringLiteral(": ") + head.Cameriere;
    if (s.sala) out << QStringLiteral("|L|D** ") + Traduci(QStringLiteral("Sala:")) + QLatin1Char(' ') + upper(head.Sala);
    if (takeAway) {
        const TakeAwayDetails t = services().takeAway();
        const QString customer = t.customer.trimmed().isEmpty() ? head.Tavolo : t.customer;
        out << QStringLiteral("|L** ") + Traduci(QStringLiteral("Cliente:")) + QLatin1Char(' ') + customer
            << QStringLiteral("|L** ") + Traduci(QStringLiteral("Data:")) + QLatin1Char(' ') + t.deliveryDate + QLatin1Char(' ') +
                   Traduci(QStringLiteral("Ora:")) + QLatin1Char(' ') + t.deliveryTime
            << QStringLiteral("|L** ") + t.address
            << QStringLiteral("|L** ") + Traduci(QStringLiteral("Telefono:")) + QLatin1Char(' ') + t.phone
            << QStringLiteral("|H|D") + t.number;
    }
    out << QStringLiteral("|L") + kRule;
    for (const RigaPerStampa* l : marked) lineBlock(out, *l, s.elenco);
    out << QStringLiteral("|N  ");
    return out;
}

bool KitchenTicketPrinter::InviaStampaAutomatica(const KitchenBatch& batch) { return handOver(prepare(batch)); }

PreparedTickets KitchenTicketPrinter::prepare(const KitchenBatch& batch) {
    PreparedTickets tickets;
    std::vector<RigaPerStampa> lines = batch.lines();
    if (lines.empty()) return tickets;
    const QString proc = QStringLiteral("InviaStampaAutomatica trace: ");
    KitchenTicketSettings settings;
    // A failed read leaves the defaults declared in KitchenTicketSettings, as the assignment
    // happens only after the whole read.
    runStep(kObject, proc + QLatin1Char('1'), [&] { settings = readKitchenTicketSettings(); });
    const QStringList centres = kitchenTicketCentres(lines);
    for (const QString& centre : centres) {
        QString file, name;
        const bool written = runStep(kObject, proc + QLatin1Char('6'), [&] {
            // The text is built before a number is taken, so an error here uses up none.
            const QStringList text = kitchenTicketText(lines, centre, settings);
            // There is no break, so the last spelling wins. It comes from the same line that
            // kitchenTicketText takes as head, so the router gets the centre as the heading prints
            // it.
            for (const RigaPerStampa& l : lines)
                if (upper(l.Centro) == upper(centre)) name = l.Centro;
            // A number of its own, or no ticket: a number in hand could name a file still queued.
            file = printFilePath(nextPrintNumber());
            printfile::PrintFileWriter w;
            for (const QString& line : text) w.raw(line);
            w.save(file);
        });
        if (!written) {
            // handOver starts from this flag, so the batch is reported as failed even when the
            // remaining files are all routed.
            tickets.written = false;
            continue;
        }
        // The two lists are filled together; handOver pairs them by index.
        tickets.files << file;
        tickets.centres << name;
    }
    return tickets;
}

bool KitchenTicketPrinter::handOver(const PreparedTickets& tickets) {
    bool all = tickets.written;
    for (qsizetype i = 0; i < tickets.files.size(); ++i) {
        QString file = tickets.files[i];
        // The call stands left of && so that it runs for each file; the other way round, the first
        // failure would keep later tickets from the router.
        all = INVIA_FILE_IN_STAMPA(QStringLiteral("PRODUZIONE"), file, QStringLiteral("InviaStampaAuto"), tickets.centres[i]) && all;
    }
    return all;
}
