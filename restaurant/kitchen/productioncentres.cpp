/*
 * Builds the two centre tables from AreeProduzione and answers searches on them.
 * CaricacentriStampanti passes each row to readCentre, which adds the ListaStampanti row of the
 * port and the font keys of the ini file; CercaCentroStampa then finds a centre by index, and
 * CentreTableLookup hands the same results to the print router. Index 0 stays blank, so 0 doubles
 * as "not found". Document centres are stored under a keyword and known in memory by the station's
 * word, so names pass through documentCentreKeyword in both directions. LoadProductionCentrePorts
 * fills the port table by itself and does not need the centre table.
 */
#include "restaurant/kitchen/productioncentres.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/programexit.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/startup/mainroutine.h"
#include "printing/printrouter.h"
#include "restaurant/kitchen/printqueue.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

std::vector<RecordCentroStampaRam> CentriStampaRam(1);
std::vector<RecordPortaCentroRam> PorteCentriRam(1);

namespace {

const QString kRam = QStringLiteral("DbRam");

QString text(const QSqlQuery& q, const char* column) { return q.value(QString::fromLatin1(column)).toString(); }

// A whole number of at most 16 bits written as a number (blanks around it allowed); nullopt otherwise.
std::optional<qint16> number16(const QString& s) {
    const auto v = readNumberWith(s.trimmed(), regionalMarks(true));
    // NaN needs its own test: it would pass both range comparisons below, since each of them is
    // false for NaN.
    if (!v || std::isnan(*v)) return std::nullopt;
    const double r = std::nearbyint(*v);
    // The range is checked while the value is still a double, because converting an out-of-range
    // double to 16 bits is undefined.
    if (r < -32768 || r > 32767) return std::nullopt;
    return static_cast<qint16>(r);
}

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A centre's name as read; a document keyword of another language than the station's becomes the
// station's word, which the print routing asks for. Spelled as the station's word in any case, the
// name stays as stored.
QString shownCentreName(const QString& name) {
    // On an English station a stored "Fattura" is shown as "Invoice", while a stored "INVOICE"
    // already is the station's word and keeps its capitals.
    const QString keyword = documentCentreKeyword(name);
    if (keyword.isEmpty()) return name;
    const QString word = stationCentreName(keyword);
    return sameText(name.trimmed(), word) ? name : word;
}

// Turns one AreeProduzione row into a centre. The steps share portText, beep, pcName and roomPath,
// so their order counts: the port is read before the printer row is looked up by it, and the link
// type is known before the "Eth" test. A step that fails leaves its fields at their defaults and
// the next ones still run.
RecordCentroStampaRam readCentre(const QSqlQuery& q, const QString& registerPort) {
    const QString proc = QStringLiteral("CaricacentriStampanti");
    RecordCentroStampaRam r;
    QString portText, pcName, roomPath, beep = QStringLiteral("0");
    runStep(kRam, proc, [&] {
        // One text gives two ports. "COM:3" gives portText "3" and queue port 3; "VIR:3" gives
        // queue port 13, but portText stays "VIR:3", which is no number, and NumeroPorta ends as
        // 0.
        const QString virtualCom = text(q, "VirtualCom");
        portText = QString(virtualCom).remove(QStringLiteral("COM:"));
        r.PortaCoda = queuePort(virtualCom).value_or(0);
    });
    runStep(kRam, proc, [&] {
        const QVariant ponte = q.value(QStringLiteral("Ponte"));
        // A Null Ponte is not zero here, so a row without the value does not count as 80 mm.
        r.PonteZero = !ponte.isNull() && ponte.toInt() == 0;
    });
    runStep(kRam, proc, [&] {
        const QString room = text(q, "SalaOperativa");
        QString rest = room;
        // For "\\CASSA2\Sala\Stampe" the leading pair is removed, the first backslash left is at
        // 6, and pcName becomes "CASSA2" while roomPath keeps the full text. "Driver" has no
        // backslash, so both stay empty and the centre is local.
        rest.remove(QStringLiteral("\\\\"));
        const int slash = rest.indexOf(QLatin1Char('\\'));
        if (slash >= 0) {
            pcName = rest.left(slash);
            roomPath = room;
        }
    });
    runStep(kRam, proc, [&] {
        r.Collegamento = text(q, "COM");
        if (r.Collegamento.contains(QStringLiteral("COM:"))) r.TipoCollegamento = QStringLiteral("Ser");
        else if (r.Collegamento.contains(QStringLiteral("Ethernet"))) r.TipoCollegamento = QStringLiteral("Eth");
        else r.TipoCollegamento = QStringLiteral("Drv");
    });
    runStep(kRam, proc, [&] {
        const auto port = number16(portText);
        // Without a numeric port there is no printer row to look up: status and beeps keep their
        // defaults, and the register comparison below sees "0".
        if (!port) {
            portText = QStringLiteral("0");
            return;
        }
        QSqlQuery p = DbTarvo.query(QStringLiteral("SELECT Status, Suono FROM ListaStampanti WHERE COM = ?"), {*port});
        if (p.next()) {
            r.StatusStampante = p.value(0).toString();
            beep = p.value(1).toString();
            if (r.TipoCollegamento == QLatin1String("Eth")) r.IndirizzoRete = r.StatusStampante;
        }
    });
    runStep(kRam, proc, [&] { r.PortaRegistratore = portText == registerPort; });
    QString storedName;
    runStep(kRam, proc, [&] {
        const QString centroP = text(q, "CentroP");
        r.TipoCentro = parolaChiave(QStringLiteral("Produzione"));
        r.NomeCentro = centroP.trimmed().isEmpty() ? text(q, "NameRpt") : centroP;
        // Kept before the name is translated, because the font keys of the ini file are looked up
        // under the stored name, not under the station's word.
        storedName = r.NomeCentro;
        const QString document = documentCentreKeyword(centroP);
        if (!document.isEmpty()) {
            r.NomeCentro = shownCentreName(centroP);
            // A "FattureRicevute" centre takes the station's word as its name but keeps the
            // production type; the other three document centres use their word for both.
            if (document != QLatin1String("FattureRicevute")) r.TipoCentro = stationCentreName(document);
        }
        if (isNotInUseCentre(r.NomeCentro)) {
            r.NomeCentro = notInUseCentre();
            r.TipoCentro.clear();
            r.TipoCollegamento.clear();
        }
    });
    runStep(kRam, proc, [&] {
        // saveProductionCentre stores the beeps with this prefix: "BUZER3" gives 3, and an empty
        // text gives 0.
        if (beep.startsWith(QStringLiteral("BUZER"))) beep = beep.mid(5);
        r.NumeroBeep = number16(beep).value_or(0);
    });
    runStep(kRam, proc, [&] {
        const QString ini = settings::filePath(settings::File::StationStFisc);
        r.NomeFont = LeggiIni(ini, QStringLiteral("DrvFontNamePrinter"), storedName, QStringLiteral("Verdana"));
        r.DimensioneFont =
            number16(LeggiIni(ini, QStringLiteral("DrvFontSizePrinter"), storedName, QStringLiteral("10"))).value_or(0);
        // Any text other than exactly "Falso" switches bold on, and the same holds for italic
        // below.
        r.GrassettoFont =
            LeggiIni(ini, QStringLiteral("DrvFontBoldPrinter"), storedName, QStringLiteral("Falso")) != QLatin1String("Falso");
        r.CorsivoFont = LeggiIni(ini, QStringLiteral("DrvFontCorsivoPrinter"), storedName, QStringLiteral("Falso")) !=
                        QLatin1String("Falso");
    });
    r.NumeroPorta = number16(portText).value_or(0);
    // The three room fields are set together, so a filled PcSala marks a remote centre; search
    // mode 10 relies on that.
    if (!pcName.trimmed().isEmpty() && !sameText(pcName, QStringLiteral("DRIVER"))) {
        r.Remoto = true;
        r.PcSala = pcName;
        r.PercorsoSala = roomPath;
    }
    return r;
}

// The router's view of the centre table.
class CentreTableLookup : public RouterCentreLookup {
public:
    std::optional<RouterCentre> byName(const QString& name, bool onStation) override {
        return at(CercaCentroStampa(name, onStation ? 10 : 0));
    }
    std::optional<RouterCentre> byPrinter(const QString& printerName) override {
        return at(CercaCentroStampa(printerName, 3));
    }

private:
    static std::optional<RouterCentre> at(qint32 i) {
        // Index 0 means "not found" and becomes nullopt, so the router never receives the blank
        // element.
        if (i <= 0 || i >= static_cast<qint32>(CentriStampaRam.size())) return std::nullopt;
        const RecordCentroStampaRam& c = CentriStampaRam[i];
        // The queue port wins when there is one: "VIR:3" routes to 13. A bare "3" has no queue
        // port and falls back to NumeroPorta 3.
        return RouterCentre{c.NomeCentro, c.StatusStampante, c.PortaCoda ? c.PortaCoda : c.NumeroPorta, c.PcSala, c.PonteZero};
    }
};

void resetCentres() {
    CentriStampaRam.assign(1, {});
    PorteCentriRam.assign(1, {});
}

CentreTableLookup& centreLookup() {
    static CentreTableLookup lookup;
    return lookup;
}

// Runs during static initialisation, before main. The && chain makes each registration depend on
// the success of the one before it.
const bool registered = registerStateReset(&resetCentres) &&
                        registerStartupStep(&StartupHooks::CaricacentriStampanti, &CaricacentriStampanti) &&
                        setDefaultRouterCentres(&centreLookup());

}  // namespace

void CaricacentriStampanti() {
    CentriStampaRam.assign(1, {});
    // "-1" stands for no cash register. A centre without a numeric port is compared as "0", so "0"
    // here would mark it as the register's port.
    QString registerPort = QStringLiteral("-1");
    runStep(kRam, QStringLiteral("CaricacentriStampanti"), [&] {
        const QString ini = settings::filePath(settings::File::StationStFisc);
        if (LeggiIni(ini, QStringLiteral("RegCassa"), QStringLiteral("Presente"), QStringLiteral("Falso")) ==
            QLatin1String("Vero"))
            registerPort = LeggiIni(ini, QStringLiteral("RegCassa"), QStringLiteral("PortaCOM"), QStringLiteral("0"));
    });
    runStep(kRam, QStringLiteral("CaricacentriStampanti"), [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT * FROM AreeProduzione"));
        std::vector<RecordCentroStampaRam> rows(1);
        while (q.next()) rows.push_back(readCentre(q, registerPort));
        // The table is replaced only after the last row is read; an error on the way leaves just
        // the blank element set above.
        CentriStampaRam = std::move(rows);
    });
}

qint32 CercaCentroStampa(const QString& key, qint16 mode) {
    qint32 found = 0;
    runStep(kRam, QStringLiteral("CercaCentroStampa"), [&] {
        for (size_t i = 1; i < CentriStampaRam.size(); ++i) {
            const RecordCentroStampaRam& c = CentriStampaRam[i];
            bool match = false;
            switch (mode) {
            case 0: match = sameText(c.NomeCentro, key); break;
            // Compared as text: "3" finds port 3, "03" does not.
            case 1: match = key == QString::number(c.NumeroPorta); break;
            case 3: match = sameText(c.StatusStampante, key); break;
            case 10: match = sameText(c.NomeCentro, key) && !c.PcSala.isEmpty(); break;
            default: return;
            }
            if (match) {
                found = static_cast<qint32>(i);
                return;
            }
        }
    });
    return found;
}

qint16 CercaNomeCentro(const QString& name) {
    const qint32 i = CercaCentroStampa(name, 0);
    return i >= 1 ? CentriStampaRam[i].NumeroPorta : 0;
}

// "COM:3" gives 3, "VIR:3" gives 13 and "RAD:2" gives 22; a text with another prefix gives 0. A
// serial port must be an exact 16-bit number, so "COM:x" throws, and callers need to be ready for
// that.
qint16 virtualPortNumber(const QString& virtualCom) {
    const std::optional<int> base = portBase(virtualCom);
    if (!base) return 0;
    const QString rest = virtualCom.mid(4);
    if (*base == 0) {  // a serial port: its number exactly
        bool ok = false;
        const int n = rest.trimmed().toInt(&ok);
        if (!ok || n < -32768 || n > 32767) throw AppError(13, QStringLiteral("Type mismatch: ") + virtualCom);
        return static_cast<qint16>(n);
    }
    const double r = std::nearbyint(leadingNumber(rest)) + *base;
    // Unlike a serial port, a number too large for 16 bits is held at the limit here instead of
    // being refused.
    return static_cast<qint16>(std::clamp(r, -32768.0, 32767.0));
}

qint16 centrePortNumber(const QString& virtualCom) {
    return number16(QString(virtualCom).remove(QStringLiteral("COM:"))).value_or(0);
}

QString documentCentreKeyword(const QString& name) {
    const QString n = name.trimmed();
    for (const char* word : {"Fattura", "Ricevuta", "Preconto", "FattureRicevute"}) {
        const QString keyword = QString::fromLatin1(word);
        if (sameText(n, keyword) || sameText(n, parolaChiave(keyword))) return keyword;
    }
    return QString();
}

QString storedCentreName(const QString& name) {
    const QString keyword = documentCentreKeyword(name);
    return keyword.isEmpty() ? storedCentre(name) : keyword;
}

QString stationCentreName(const QString& stored) {
    const QString keyword = documentCentreKeyword(stored);
    if (keyword.isEmpty()) return stored;
    const QString word = parolaChiave(keyword);
    // A station without a word of its own falls back to the keyword, so the name is never blank.
    return word.isEmpty() ? keyword : word;
}

bool LoadProductionCentrePorts() {
    const QString obj = QStringLiteral("Modulo FUNZIONI"), proc = QStringLiteral("StatoCentriProduzione");
    PorteCentriRam.assign(1, {});
    try {
        // A closed database counts as a failure, whereas an open one with no centres succeeds and
        // leaves only the blank element.
        if (!dbZorid.isOpen()) throw AppError(91, QStringLiteral("Restaurant database not open"));
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT * FROM AreeProduzione"));
        std::vector<RecordPortaCentroRam> rows;
        while (q.next()) {
            RecordPortaCentroRam r;
            runStep(obj, proc, [&] { r.NomeCentro = shownCentreName(text(q, "NameRpt")); });
            runStep(obj, proc, [&] { r.PortaVirtuale = virtualPortNumber(text(q, "VirtualCom")); });
            runStep(obj, proc, [&] { r.NumeroPonte = number16(text(q, "Ponte")).value_or(0); });
            runStep(obj, proc, [&] {
                const QVariant hd = q.value(QStringLiteral("NameHd"));
                // Null becomes a single blank, while a stored empty text stays empty.
                r.NomeHD = hd.isNull() ? QStringLiteral(" ") : hd.toString();
            });
            runStep(obj, proc, [&] {
                const QString com = text(q, "COM");
                // COM holds a port only for a port centre; for a driver centre it holds the
                // printer's name, and PortaSeriale stays 0.
                if (com.left(4).toUpper() == QLatin1String("COM:")) r.PortaSeriale = virtualPortNumber(com.left(4).toUpper() + com.mid(4));
            });
            rows.push_back(r);
        }
        rows.emplace_back();
        PorteCentriRam = std::move(rows);
        return true;
    } catch (...) {
        TracciaErrore(currentError(), obj, proc);
        PorteCentriRam.assign(1, {});
        return false;
    }
}

void StatoCentriProduzione() {
    if (LoadProductionCentrePorts()) return;
    MsgBox(QStringLiteral("ERRORE DI ACCESSO AI DATI DEI CENTRI DI PRODUZIONE - IMPOSSIBILE CONTINUARE"), vb::Critical);
    endProgram(1);  // at once: no window is closed first
}
