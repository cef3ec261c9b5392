/*
 * Prints a pre-bill from the shared bill array, which must have been filled before the call.
 * StampaPreconto settles the line width, number and table label, collects the text in memory,
 * saves it with a copy in the station's backup folder, sends the file to the printer and, for tipo
 * 1000, marks the table's booking. Parts that may fail alone run through its step wrapper, which
 * logs the error and lets the rest go on. Lookups of tables, warehouses and course calls go
 * through a replaceable set of functions.
 */
#include "restaurant/prebill/prebill.h"

#include "restaurant/kitchen/kitchentexts.h"

#include "core/base/errorlog.h"
#include "core/base/filefolders.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/settings/companydata.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"
#include "printing/printfile.h"
#include "printing/printrouter.h"
#include "restaurant/prebill/billvectors.h"
#include "restaurant/prebill/prebillcounter.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/tableplan/tablejoin.h"
#include "restaurant/tableplan/tablenames.h"
#include "warehouse/warehouses.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kObject = QStringLiteral("Funz.Stampa");
const QString kProcedure = QStringLiteral("StampaPreconto");
const QString kSeparator = QStringLiteral("|C__________________");
const QString kBlank = QStringLiteral(" ");

// The routines the pre-bill borrows from other areas, each a replaceable function;
// resetPreBillServices() puts this set back.
PreBillServices defaultServices() {
    PreBillServices s;
    s.tableLabel = [](const QString& table, const QString& room) {
        return TrovaNomeTavolo(table, room, -1, QString(), QString());
    };
    s.convertTable = [](const QString& table, const QString& room) { return ConversioneTavoli(table, room); };
    s.isCourseCall = [](const QString& line) { return CheckMsgSegue(line, 1); };
    s.verifyBackupUnit = [] { VerificaUnitaRemovibile(); };
    s.warehouseName = [](qint16 id) {
        const QVariant name = DbPuntoCassa.scalar(
            QStringLiteral("SELECT NomeMagazzino FROM UbicazioneMagazzini WHERE IdMagazzino = ?"), {id});
        return name.isValid() ? shownWarehouseName(name.toString()) : QString();
    };
    return s;
}

const bool registered = registerStateReset([] { resetPreBillServices(); });

// These four ask for the path at each call rather than keeping it from program start.
QString stationStFisc() { return settings::filePath(settings::File::StationStFisc); }
QString siteStFisc() { return settings::filePath(settings::File::RootStFisc); }
QString stationSetUp() { return settings::filePath(settings::File::StationSetUp); }
QString siteSetUp() { return settings::filePath(settings::File::RootSetUp); }

// The errors the backup folder gives when its unit or folder is not there.
bool folderMissing(int number) {
    return number == ErrNo::PathNotFound || number == ErrNo::DiskNotReady || number == ErrNo::InvalidPath ||
           number == ErrNo::NetworkDisk;
}

// Throws on failure, and the error number matters: a missing target folder gives PathNotFound,
// which folderMissing() accepts and StampaPreconto may answer with a retry. The two
// PermissionDenied cases are logged there and the pre-bill goes on.
void copyOver(const QString& from, const QString& to) {
    const QString source = platform::localPath(from), target = platform::localPath(to);
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        throw AppError(ErrNo::PathNotFound, "Path not found: " + target);
    // QFile::copy does not overwrite, so an existing target has to go first.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        throw AppError(ErrNo::PermissionDenied, "Cannot replace " + target);
    if (!QFile::copy(source, target)) throw AppError(ErrNo::PermissionDenied, "Cannot copy to " + target);
}

// The bill's booking: the first row of the room and table gets PrecontoStampato, or a new row.
void markBooking(const QString& table, const QString& room, qint32 covers) {
    platform::UnitOfWork uow(dbZorid);
    // When several bookings match, the one with the lowest rowid is marked and the others stay as
    // they are.
    const QVariant row = uow.scalar(
        QStringLiteral("SELECT rowid FROM TabellaPrenotazioni WHERE Sala = ? AND CodTavolo = ? ORDER BY rowid"),
        {room, table});
    if (row.isValid()) {
        uow.exec(QStringLiteral("UPDATE TabellaPrenotazioni SET PrecontoStampato = 1 WHERE rowid = ?"), {row});
    } else {
        // One reading of the clock gives both day and time, so the two agree even around midnight.
        const QDateTime now = platform::now();
        const QDateTime today(now.date(), QTime(0, 0));
        // A time without a day is stored on 30 December 1899, day zero of OLE dates; the
        // milliseconds are dropped.
        const QDateTime time(QDate(1899, 12, 30), QTime(now.time().hour(), now.time().minute(), now.time().second()));
        uow.insert(QStringLiteral("INSERT INTO TabellaPrenotazioni (CodTavolo, Sala, Nominativo, Orario, Data, turnoc, "
                                  "turnop, TurnoCena, Coperti, DataPrenotazione, oraprenotazione, Telefono, occpren, "
                                  "Ordine, CodCliente, PrecontoStampato) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?)"),
                   {table, room, QStringLiteral("-"), time, today, QStringLiteral("-"), QStringLiteral("-"),
                    QStringLiteral("-"), covers, today, time, QString(), true, true, QStringLiteral("0"), true});
    }
    uow.commit();
}

constexpr int kNameColumn = 25;  // characters of a bill line's description beside its amount

}  // namespace

PreBillServices& preBillServices() {
    static PreBillServices services = defaultServices();
    return services;
}

// Assigns into the same object, so references already obtained from preBillServices() stay valid.
void resetPreBillServices() {
    preBillServices() = defaultServices();
}

// Puts the amount at the right edge of a line of the given width. At width 41, "2  Pizza" (8) and
// "12,00" (5) get 28 blanks between them. At width 20, a text of 18 with the same amount is cut to
// 14, plus one blank and 5.
QString preBillLine(const QString& text, const QString& amount, int width) {
    const int blanks = width - static_cast<int>(text.size()) - static_cast<int>(amount.size());
    // Text and amount need at least one blank between them; no blank at all is accepted only when
    // there is no text.
    if (blanks >= 1 || (blanks == 0 && text.isEmpty())) return text + QString(blanks, QLatin1Char(' ')) + amount;
    const int room = std::max(0, width - static_cast<int>(amount.size()) - 1);
    return text.left(room) + kBlank + amount;
}

// The meaning of the arguments depends on tipo: with 1000 coperti is the number of covers,
// otherwise it is a warehouse id. For 1000 tavolo is also overwritten with the printed label, so a
// caller that needs its old value must keep a copy. The result is true only when the printer
// routing succeeded.
bool StampaPreconto(qint16 tipo, QString& tavolo, qint32 coperti, const QString& sala, const QString& cameriere,
                    platform::Currency sconto, qint16 /*porta2: the order confirmation's second port, not read*/,
                    const TillPayment* pagamento) {
    PreBillServices& services = preBillServices();
    StationState& st = station();
    int errors = 0;
    // Errors count only once this is set, after the preparation. The count later decides whether a
    // missing backup folder may be retried, so a failed counter or width reading does not prevent
    // that.
    bool counting = false;
    auto step = [&](const std::function<void()>& f) {
        try {
            // Catches everything, so a failing part costs its own lines only; variables it would
            // have set keep their earlier values.
            f();
        } catch (...) {
            if (counting) ++errors;
            TracciaErrore(currentError(), kObject, kProcedure);
        }
    };

    // Preparation.
    step([] { LeggiFileZorid(); });
    int width = 41;
    step([&] {
        const QString text = LeggiIni(stationStFisc(), "ST", "SpaziCentraturaSlip", "?");
        // "?" is the default asked for, so it means the key is absent; the 41 is then written to
        // the file, where it can be changed.
        if (text == QLatin1String("?")) {
            ScriviIni(stationStFisc(), "ST", "SpaziCentraturaSlip", "41");
            width = 41;
        } else {
            width = static_cast<int>(leadingNumber(text));
        }
    });
    if (st.administrator()) step([&] { services.verifyBackupUnit(); });
    const BillPrintArray& bill = billPrintArray();
    const int n = bill.lineCount();
    // The company's address without commas, for this pre-bill only.
    const CompanyData company = companyData();
    const QString address = QString(company.Indirizzo).remove(QLatin1Char(','));

    qint32 number = 0;
    QString warehouse;
    if (tipo == 1000) {
        // If the counter fails the number stays 0 and the file becomes Preconto0.txt.
        step([&] { number = CalcolaProgressivoPreconto(QStringLiteral("Normale"), true); });
        step([&] {
            // Only the setting "Falso", in any case, takes the plain table label; any other value
            // goes through the table conversion.
            if (restaurantSettings().selezioneMultiTavolo.toUpper() == QLatin1String("FALSO"))
                tavolo = services.tableLabel(tavolo, sala);
            else
                tavolo = services.convertTable(tavolo, sala);
        });
    } else {
        step([&] {
            // The counter follows the warehouse set for this station, whereas the name printed and
            // tested for SPA comes from the id in coperti.
            const qint16 id = static_cast<qint16>(leadingNumber(LeggiIni(stationSetUp(), "CassaCliente", "TipoMagazzino", "0")));
            number = CalcolaProgressivoPreconto(services.warehouseName(id), true);
        });
    }
    QString argWarehouse;
    if (tipo != 1000) step([&] { argWarehouse = services.warehouseName(static_cast<qint16>(coperti)); });

    // A function, not a fixed string: PathBackup is read at each call, so the second attempt below
    // picks up the new unit. copyName works the same way.
    auto fileName = [&] { return st.PathBackup + "\\Preconto" + QString::number(number) + ".txt"; };
    auto copyName = [&] {
        if (tipo == 1000) return st.PathBackup + "\\PreTav_" + safeFileComponent(tavolo) + QString::number(number) + ".txt";
        return st.PathBackup + "\\PreRoom_" + safeFileComponent(sala) + "_" + safeFileComponent(tavolo) + QString::number(number) +
               ".txt";
    };
    counting = true;

    QString discountLabel;
    step([&] {
        discountLabel = LeggiIni(stationStFisc(), "Personalizzazioni", "DizioneSconto", "Sconto");
        // A key that is present but empty gets the program's keyword instead of a blank label.
        if (discountLabel.isEmpty()) discountLabel = parolaChiave("Sconto");
        discountLabel = Traduci(discountLabel);
    });

    // The text is built once and kept here; a second attempt saves the same writer again without
    // repeating the steps.
    printfile::PrintFileWriter out;
    auto line = [&](const QString& text) { out.raw(text); };

    // Letterhead.
    step([&] {
        if (LeggiIni(siteStFisc(), "ST", "UsoIntestazionePreconto", "Falso").toUpper() == QLatin1String("VERO")) {
            // Company data stands in for heading lines the set-up file does not hold; address and
            // town together are cut to 42 characters.
            const QString defaults[4] = {company.RagioneSociale, (address + "-" + company.Città).left(42),
                                         company.Telefono, company.PartitaIVA};
            for (int k = 0; k < 4; ++k)
                line("|C|B " + LeggiIni(siteSetUp(), "IntestazionePreconto", "Rigo" + QString::number(k + 1), defaults[k]));
            line(kBlank);
            line(kBlank);
        } else {
            QString blanks = LeggiIni(stationStFisc(), "ST", "SpaziIntestazionePRECONTO", "?");
            // An absent or empty setting becomes 1 and is written back; otherwise the number gives
            // the blank lines left at the top.
            if (blanks == QLatin1String("?") || blanks.isEmpty()) {
                blanks = QStringLiteral("1");
                ScriviIni(stationStFisc(), "ST", "SpaziIntestazionePRECONTO", blanks);
            }
            for (int k = 0; k < static_cast<int>(leadingNumber(blanks)); ++k) line(kBlank);
        }
    });
    step([&] {
        if (LeggiIni(stationStFisc(), "DatiStampa", "StampaSemprePreconto", "Falso").toUpper() != QLatin1String("VERO"))
            return;
        // For a table the number printed is the order's progressive, not the pre-bill number used
        // in the file names.
        if (tipo == 1000)
            line("|B Prog. " + QString::number(restaurantState().ProgressivoComanda));
        else
            line("|B " + argWarehouse + " Prog. " + QString::number(number));
    });
    step([&] {
        // The site's switch of the settings window ("Vero"/"Falso"), or a heading text of its own.
        QString title = LeggiIni(siteStFisc(), "Preconto", "ScrittaPreconto", parolaChiave("Preconto"));
        // Three cases: "Vero" gives the standard keyword, "Falso" no heading, and any other text
        // is the heading itself, so "Conto" prints as "Conto - " before the date.
        if (title.toUpper() == QLatin1String("VERO")) title = parolaChiave("Preconto");
        const QString heading = title.toUpper() == QLatin1String("FALSO") ? QString() : title + " - ";
        const QString time = LeggiIni(stationStFisc(), "DatiStampa", "StampaOra", "Vero").toUpper();
        if (time == QLatin1String("VERO") || time == QLatin1String("?")) {
            const QDateTime now = platform::now();
            const QString date = now.toString(st.italian() ? QStringLiteral("dd/MM/yy") : QStringLiteral("MM/dd/yy"));
            line("|N|C" + heading + date + "-" + now.toString(QStringLiteral("hh:mm")));
        } else {
            line("|N|C " + heading);
        }
    });
    if (tipo == 1000) {
        step([&] {
            if (LeggiIni(siteStFisc(), "Preconto", "StampaSala", "Vero").toUpper() == QLatin1String("VERO"))
                line("|C " + Traduci("Sala") + ": " + sala.left(36).toUpper());
        });
        step([&] {
            // "Falso" prints the table alone and "Vero" the table with its covers; any other value
            // prints neither line.
            const QString covers = LeggiIni(stationStFisc(), "DatiStampa", "StampaCoperti", "Vero").toUpper();
            if (covers == QLatin1String("FALSO"))
                line("|C|H " + Traduci("Tav.") + " " + tavolo);
            else if (covers == QLatin1String("VERO"))
                line("|C|H  " + Traduci("Tav.") + " " + tavolo + " " + Traduci("Cop.") + " " + QString::number(coperti));
        });
        step([&] {
            if (LeggiIni(siteStFisc(), "Preconto", "StampaCameriere", "Falso") == QLatin1String("Vero"))
                line("|C|H  " + Traduci("Cameriere") + " " + cameriere);
        });
    } else if (tipo == 2000) {
        step([&] {
            // For this kind sala is printed as the guest room and cameriere after the word for
            // booking.
            line("|C|H " + tavolo);
            line("|C|H " + parolaChiave("Stanza") + ": " + sala);
            if (LeggiIni(siteStFisc(), "Preconto", "StampaCameriere", "Falso") == QLatin1String("Vero"))
                line("|C|H  " + Traduci("Prenotazione") + ": " + cameriere);
        });
    }
    line(QStringLiteral("|N "));
    line(kSeparator);
    line(kBlank);

    // Bill lines.
    platform::Currency total;
    // Row 0 is never part of the bill. Each row is a step of its own, so one that fails is counted
    // as an error and the following rows still print.
    for (int j = 1; j <= n; ++j) {
        step([&] {
            const double quantity = bill.VetContoQuantita[j];
            const QString quantityText = regionalNumberText(quantity) + "  ";
            const QString text = quantityText + bill.VetContoDescrizione[j].left(kNameColumn);
            const platform::Currency amount = bill.lineAmount(j);
            const QString amountShown = FiltraCharPrint(amountText(amount, true));
            QString row = preBillLine(text, amountShown, width);
            // Leaves this row's step only: a course call is neither printed nor added to the
            // total.
            if (services.isCourseCall(row)) return;
            // The words tested below are sought in the finished row, so they must lie within the
            // first 25 characters of the description. The copy is taken before the row is altered.
            const QString upper = row.toUpper();
            if (upper.contains(QLatin1String("SERVIZIO"))) {
                // Overwrites the first character of the quantity: "1  Servizio al 10%" becomes "-
                // Servizio" followed by blanks. Six blanks replace the six characters of "al 10%",
                // so the amount keeps its column.
                row[0] = QLatin1Char('-');
                row.replace(QLatin1String("al 10%"), QStringLiteral("      "));
            }
            if (upper.contains(QLatin1String("CUMULATIVA"))) row.remove(0, 1);
            // A discount row counts with its sign reversed: dishes of 30.00 and a discount row of
            // 3.00 give 27.00.
            if (upper.contains(QLatin1String("APPLICATO SCONTO")) || upper.contains(QLatin1String("SCONTO FISSO")))
                total -= amount;
            else
                total += amount;
            line("|L " + row);
        });
    }

    // Totals.
    QString totalText;
    step([&] {
        // This discount comes on top of discount rows already in the bill: a total of 27.00 with
        // sconto 2.00 prints 25.00. Zero or less prints no discount line, just blanks.
        if (sconto > platform::Currency()) {
            const QString amount = FiltraCharPrint(amountText(sconto, false));
            line(kBlank);
            line("|L " + preBillLine(discountLabel, amount, width));
            line(kBlank);
            totalText = FiltraCharPrint(amountText(total - sconto, false));
        } else {
            line(kBlank);
            line(kBlank);
            totalText = FiltraCharPrint(amountText(total, true));
        }
    });
    line(kSeparator);
    // Under the bill lines' amounts: those lines start with a blank after their codes.
    step([&] { line("|L|T" + preBillLine(parolaChiave("Totale") + ": ", totalText, width)); });
    line(QStringLiteral("|R"));
    line(QStringLiteral("|N "));
    step([&] {
        // pagamento may be null. The paid text must read as a number in the regional format, or
        // neither the payment nor the change is printed.
        if (tipo == 2000 && pagamento && isRegionalNumber(pagamento->paid)) {
            line("|L|T" + Traduci("Totale Cliente") + ": " + FormattaEuro(pagamento->paid, false));
            line("|L|T" + Traduci("Resto") + ": " + FormattaEuro(pagamento->change, false));
        }
    });
    step([&] {
        // The first two phrases keep their lines even when blank; the other four print only when
        // they hold text.
        const auto& phrases = interfaceSettings().Rigo;
        line("|L|S" + phrases[0]);
        line("|L|S" + phrases[1]);
        for (int k = 2; k < 6; ++k)
            if (!phrases[k].trimmed().isEmpty()) line("|L|S" + phrases[k]);
    });
    step([&] {
        if (tipo != 2000 || argWarehouse.toUpper() != QLatin1String("SPA")) return;
        const QString spa = LeggiIni(siteSetUp(), "Frasi", "CentroSPA", "");
        line(QStringLiteral("|L|N "));
        // A longer phrase goes on two lines: 60 characters print as 42 and 18.
        if (spa.size() < 42) {
            line("|L|N" + spa);
        } else {
            line("|L|N" + spa.left(42));
            line("|L|N" + spa.mid(42));
        }
    });
    line(QStringLiteral("."));

    // The file, its copy, the printer. A backup folder that is not there, as the call's first
    // error, moves this station's backup unit to c: and the file is written again there; a copy
    // that fails otherwise is logged and the pre-bill goes on.
    const QString lost = QStringLiteral("Impossibile stampare il preconto. Controllare L'unità di destinazione!!!");
    // At most two rounds: the second either leaves by break or returns false.
    for (int attempt = 0;; ++attempt) {
        try {
            // Only the retry creates folders, since the newly chosen unit may not have them yet.
            if (attempt > 0) platform::makeFolders(st.PathBackup);
            out.save(fileName());
            try {
                copyOver(fileName(), copyName());
            } catch (...) {
                const AppError e = currentError();
                // Passed to the outer handler, so a folder missing at the copy is treated like one
                // missing at the save.
                if (folderMissing(e.number)) throw;
                TracciaErrore(e, kObject, kProcedure);
                ++errors;
            }
            break;
        } catch (...) {
            const AppError e = currentError();
            // A retry needs all three: the first round, a missing folder and no error counted so
            // far. Otherwise the call ends here, with a message when the folder is missing or the
            // second round failed, and with the log entry alone for other errors.
            if (attempt > 0 || !folderMissing(e.number) || errors > 0) {
                TracciaErrore(e, kObject, kProcedure);
                if (attempt > 0 || folderMissing(e.number)) NewMsgBox(lost, 16, QStringLiteral("Stampa preconto"));
                return false;
            }
            // This station's backup unit is not there: go on with c: on this station only (the other
            // stations keep theirs), and say so.
            CambiaUnitàPreconto();
        }
    }
    // The booking is marked only for a pre-bill that reached the printer.
    bool routed = false;
    // An exception while routing leaves routed false, so it ends in the same message as a refused
    // print.
    step([&] {
        QString file = fileName();
        routed = INVIA_FILE_IN_STAMPA(parolaChiave("Preconto"), file, parolaChiave("Preconto"), QString());
    });
    // The file and its copy stay in the backup folder; the booking is not marked.
    if (!routed) {
        NewMsgBox(QStringLiteral("Preconto non stampato. Verificare la stampante e riprovare."), 16, QStringLiteral("Stampa preconto"));
        return false;
    }
    // A booking that cannot be marked is logged, but the result stays true because the pre-bill
    // has been sent.
    if (tipo == 1000) step([&] { markBooking(tavolo, sala, coperti); });
    return true;
}
