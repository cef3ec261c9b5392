#include "core/settings/zoridini.h"

#include <optional>

#include "core/base/settingrules.h"
#include "core/settings/companydata.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/siteregion.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "platform/filelock.h"
#include "platform/inifile.h"
#include "platform/passwordhash.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace {

RestaurantSettings& instance() {
    static RestaurantSettings s;
    return s;
}

// Every station of the site reads the one file: its numbers carry the site's decimal mark, not
// that of the interface language of the station that wrote them last.
NumberMarks fileMarks() { return regionalMarks(siteItalian()); }

// The form of the print statement: a blank before a value that is not negative, one after. The
// station's text of the number (no grouping) takes the file's decimal mark.
QString numberLine(QString text) {
    text.replace(regionalMarks().decimal, fileMarks().decimal);
    return (text.startsWith('-') ? QString() : QStringLiteral(" ")) + text + " ";
}

double fileNumber(const QString& text) {
    const std::optional<double> v = readNumberWith(text, fileMarks());
    if (!v) throw AppError(13, "Type mismatch");
    if (!std::isfinite(*v)) throw AppError(6, "Overflow");
    return *v;
}

// An amount typed or written with the marks given, read without a double where it can be.
platform::Currency amountWith(const QString& text, const NumberMarks& marks) {
    const std::optional<double> v = readNumberWith(text, marks);
    if (!v) throw AppError(13, "Type mismatch");
    QString plain = text.trimmed();
    plain.remove(marks.grouping);
    plain.replace(marks.decimal, u'.');
    try {
        return platform::Currency::fromText(plain);
    } catch (const AppError&) {
        if (!std::isfinite(*v)) throw AppError(6, "Overflow");
        return platform::Currency::fromDouble(*v);  // exponent form
    }
}

platform::Currency fileAmount(const QString& text) { return amountWith(text, fileMarks()); }

// A function password as the file may carry it: its hash, never the stored value itself.
QString hashedCopy(const QString& stored) {
    if (stored.isEmpty() || platform::isPasswordHash(stored)) return stored;
    return platform::hashPassword(stored);
}

double wholeInRange(double v, double lo, double hi) {
    const double r = std::nearbyint(v);
    if (!(r >= lo && r <= hi)) throw AppError(6, "Overflow");
    return r;
}

}  // namespace

RestaurantSettings& restaurantSettings() { return instance(); }
void resetRestaurantSettings() { instance() = RestaurantSettings{}; }

QString zoridPath() { return station().databaseFolder() + "\\Zorid.ini"; }

void SalvaFileZorid(QString& palmari) {
    const QString oggetto = QStringLiteral("ModuloFUNZIONI");
    const QString procedura = QStringLiteral("Errore di lettura file inizializzazione. SALVA");
    const RestaurantSettings& s = instance();
    const CompanyData& c = companyData();
    const StationState& st = station();
    palmari = s.palmari ? QStringLiteral("Vero") : QStringLiteral("Falso");
    try {
        const QStringList lines = {
            c.NomeTitolare,                                        // 1
            c.Città,                                               // 2
            c.RagioneSociale,                                      // 3
            c.Indirizzo,                                           // 4
            c.PartitaIVA,                                          // 5
            c.Telefono,                                            // 6
            s.reserved7,                                           // 7
            s.reserved8,                                           // 8
            numberLine(regionalSingleText(s.coefficienteRicarico)),  // 9
            QString::number(s.aliquotaIva),                        // 10
            QString::number(s.aliquotaIva2),                       // 11
            QString::number(s.ritenuta),                           // 12
            hashedCopy(interfaceSettings().LevelU),                                 // 13
            st.isMaster ? st.UsoPuntoCassa : s.postazioneSala,       // 14
            s.avvisoComanda,                                       // 15
            s.stampaAutomatica,                                    // 16
            numberLine(QString::number(s.coloreSfondo)),           // 17
            s.immagineSfondo,                                      // 18
            s.invioAutomaticoPortate,                              // 19
            s.tempoOccupazione,                                    // 20
            palmari,                                               // 21
            c.RagioneSociale,                                      // 22
            s.colore23,                                            // 23
            s.scontriniPalmari,                                    // 24
            QString::number(st.lastPrintFile),                     // 25
            st.databaseFolder(),                                   // 26
            s.gestioneTavoloSoci,                                  // 27
            s.selezioneMultiTavolo,                                // 28
            numberLine(regionalNumberText(s.percentualeServizio)), // 29
            s.soloCodice,                                          // 30
            s.servizioInUso,                                       // 31
            s.copertoInUso,                                        // 32
            numberLine(amountRegionalText(s.importoCoperto)),      // 33
            st.UnitaBackup.isEmpty() ? QStringLiteral("c:") : st.UnitaBackup,  // 34
            hashedCopy(interfaceSettings().LevelZ),                                 // 35
            hashedCopy(interfaceSettings().LevelS),                                 // 36
            interfaceSettings().Rigo[0],                                    // 37
            interfaceSettings().Rigo[1],                                    // 38
            s.generiMenuFisso,                                     // 39
            numberLine(amountRegionalText(s.prezzoMenuFisso)),     // 40
            QString(),                                             // 41
            QString(),                                             // 42
            c.fax,                                                 // 43
            hashedCopy(interfaceSettings().LevelR),                                 // 44
            s.passwordCassetto,                                    // 45
            numberLine(regionalNumberText(s.percentualeMezzaPorzione)),  // 46
            s.lettoreChip,                                         // 47
            s.mantieniPortata,                                     // 48
            interfaceSettings().Rigo[2],                                    // 49
            interfaceSettings().Rigo[3],                                    // 50
            QStringLiteral("0"),                                   // 51
            hashedCopy(interfaceSettings().LevelT),                                 // 52
        };
        QStringList clean = lines;
        for (QString& l : clean) l.replace('\r', ' ').replace('\n', ' ');  // one value per line
        // Replaced whole under the lock that INI writes of the folder take: a failed write leaves
        // the old file, and two stations never interleave their rewrites.
        platform::FileLock lock(platform::ini::lockFileFor(platform::localPath(zoridPath())));
        platform::writeLines(zoridPath(), clean);
    } catch (...) {
        // Each line's write is a step of its own that fails: a file that cannot be made logs once
        // a line (the old file stays as it was).
        const AppError e = currentError();
        for (int n = 1; n <= kZoridLines; ++n) TracciaErrore(e, oggetto, procedura);
    }
}

void LeggiFileZorid() {
    const QString oggetto = QStringLiteral("ModuloFunzioni"), procedura = QStringLiteral("Leggi");
    QStringList lines;
    std::optional<AppError> unreadable;
    try {
        lines = platform::readLines(zoridPath());
    } catch (...) {
        unreadable = currentError();
    }
    RestaurantSettings& s = instance();
    const bool room = !station().isMaster;
    for (int n = 1; n <= kZoridLines; ++n) {
        // Each line read is a step of its own: a missing file, or a line past the end of a short
        // one, logs that line's failure and leaves its value as it was.
        if (n > lines.size()) {
            TracciaErrore(unreadable ? *unreadable : AppError(62, "Input past end of file"), oggetto, procedura);
        } else {
            const QString& v = lines[n - 1];
            try {
                switch (n) {
                case 7: s.reserved7 = v; break;
                case 8: s.reserved8 = v; break;
                case 9: {
                    const double coeff = std::round(fileNumber(v) * 10000) / 10000;
                    s.coefficienteRicarico = static_cast<float>(coeff);
                    break;
                }
                case 10: s.aliquotaIva = static_cast<quint8>(wholeInRange(leadingNumber(v), 0, 255)); break;
                case 11: s.aliquotaIva2 = static_cast<quint8>(wholeInRange(leadingNumber(v), 0, 255)); break;
                case 12: s.ritenuta = static_cast<quint8>(wholeInRange(leadingNumber(v), 0, 255)); break;
                case 14: if (room) s.postazioneSala = v; break;
                case 15: s.avvisoComanda = v; break;
                case 16: s.stampaAutomatica = v; break;
                case 17:
                    s.coloreSfondo = static_cast<qint32>(wholeInRange(leadingNumber(v), std::numeric_limits<qint32>::min(),
                                                                      std::numeric_limits<qint32>::max()));
                    break;
                case 18: s.immagineSfondo = v; break;
                case 19: s.invioAutomaticoPortate = v; break;
                case 20: s.tempoOccupazione = v; break;
                case 21: s.palmari = v.toUpper() == QLatin1String("VERO"); break;
                case 23: s.colore23 = v; break;
                case 24: s.scontriniPalmari = v; break;
                case 25: station().lastPrintFile = static_cast<qint16>(wholeInRange(fileNumber(v), -32768, 32767)); break;
                case 27: s.gestioneTavoloSoci = v; break;
                case 28: s.selezioneMultiTavolo = v; break;
                case 29: s.percentualeServizio = fileNumber(v); break;
                case 30: s.soloCodice = v; break;
                case 31: s.servizioInUso = v; break;
                case 32: s.copertoInUso = v; break;
                case 33: s.importoCoperto = fileAmount(v); break;
                case 39: s.generiMenuFisso = v; break;
                case 40: s.prezzoMenuFisso = fileAmount(v); break;
                case 43: companyData().fax = v; break;
                case 45: s.passwordCassetto = v; break;
                case 46: s.percentualeMezzaPorzione = fileNumber(v); break;
                case 47: s.lettoreChip = v; break;
                case 48: s.mantieniPortata = v; break;
                default: break;  // copies of values kept elsewhere
                }
            } catch (...) {
                TracciaErrore(currentError(), oggetto, procedura);
            }
        }
        if (n == 18) {
            try {
                const QString picture =
                    LeggiIni(settings::filePath(settings::File::StationStFisc), "ImgSFONDO", "Percorso", "?");
                if (picture != QLatin1String("?") && platform::fileExists(picture)) s.immagineSfondo = picture;
            } catch (...) {
                TracciaErrore(currentError(), oggetto, procedura);
            }
        }
    }
}

void DefaultFileZorid() {
    RestaurantSettings& s = instance();
    s = RestaurantSettings{};
    s.immagineSfondo = station().databaseRoot + "\\Images" + "\\SORVENA.jpg";
    companyData().fax = QStringLiteral(" ");
    StationState& st = station();
    st.lastPrintFile = 0;
    if (st.UnitaBackup.isEmpty()) st.UnitaBackup = QStringLiteral("c:");
    interfaceSettings().Rigo[0] = Traduci(QStringLiteral("Arrivederci e grazie"));
    for (int i = 1; i < 6; ++i) interfaceSettings().Rigo[i].clear();
}

platform::Currency readRegionalAmount(const QString& text) { return amountWith(text, regionalMarks()); }

platform::Currency CalcolaCostoReale(platform::Currency prezzoMenu) {
    const float coeff = instance().coefficienteRicarico;
    if (coeff == 0) return {};
    // The price in cents (with its ten-thousandths) over the coefficient, which is a ratio, not money.
    const double cents = static_cast<double>(prezzoMenu.raw()) / (platform::Currency::Scale / 100);
    const double q = cents / coeff;
    double w = std::floor(q);
    const float f = static_cast<float>(q - w);
    if (f >= 0.5f && f < 1.0f) w += 1;
    return platform::Currency::fromRaw(static_cast<std::int64_t>(w) * (platform::Currency::Scale / 100));
}

namespace {
[[maybe_unused]] const bool resetRegistered = registerStateReset(&resetRestaurantSettings);
}  // namespace
