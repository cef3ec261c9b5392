#include "hotel/dailycharge.h"
#include "hotel/chargekinds.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/saleline.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/mainservices.h"
#include "core/settings/stationsettings.h"
#include "hotel/bookingrows.h"
#include "hotel/charges.h"
#include "hotel/hotellookups.h"
#include "hotel/occupants.h"
#include "hotel/roombill.h"
#include "hotel/rooms.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/unitofwork.h"

#include <QSet>
#include <set>
#include <QSqlQuery>
#include <limits>
#include <optional>

namespace dailycharge {

namespace {

const QString kWindow = QStringLiteral("FrmAddebitoGiornaliero");
const QString kBooking = QStringLiteral("Booking");
const QString kAutoPrefix = QStringLiteral("TotaleGiornalieroAuto:");

QString rootSetUp() { return settings::filePath(settings::File::RootSetUp); }
QString agencyWords() { return agencyInvoiceKind(); }
// The room night's keyword, stored as the summary's description in every language (older builds stored the station's word, which the check below still finds).
QString nightWord() { return roomNightKeyword(); }
QDate noMonthChange() { return QDate(2001, 1, 1); }

// A part of the time text as a 16-bit value; nothing when it is no number or does not fit.
std::optional<qint16> timePart(const QString& text) {
    const auto v = settings::regionalNumber(text, station().italian());
    if (!v) return std::nullopt;
    const double r = settings::roundHalfEven(*v);
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max()) return std::nullopt;
    return static_cast<qint16>(r);
}

std::optional<qint32> wholeNumber(const QString& text) {
    bool ok = false;
    const qint32 v = text.trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(v) : std::nullopt;
}

QDate cellDate(const QString& text) {
    try {
        return readRegionalDate(text.trimmed());
    } catch (...) {
        return {};
    }
}

// The nights recorded of the bookings `in` names (their booking and day): a "Pernottamento" summary
// row of the booking, dated on the day, or the booking's document row that every posting of nights
// writes with its invoice kind (a deposit's row has none; dated on the night charged). The summary
// may go while the night stays charged (removed by hand at the till or with its card line, closed
// on the pre-bill); the document row stays with the stay, so a night is posted once whatever became
// of its charge. Its parameters: chargedNightsParams.
QString chargedNightsSql(const QString& in) {
    return QStringLiteral("SELECT IdPrenotazione, date(Data) AS Giorno FROM StoricoMovimentiHotel "
                          "WHERE IdPrenotazione IN (%1) AND Descrizione IN (?, ?) UNION "
                          "SELECT IdPrenotazione, date(DataMovimento) FROM StoricoMovimenti "
                          "WHERE IdPrenotazione IN (%1) AND COALESCE(TipoDocumento, '') <> ''")
        .arg(in);
}
QVariantList chargedNightsParams(const QVariantList& bookings) { return bookings + keywordVariants(nightWord()) + bookings; }

// The stay's room night already recorded, in the daily mode the one of the day.
QString chargedQuery(Mode mode) {
    return QStringLiteral("SELECT 1 FROM (") + chargedNightsSql(QStringLiteral("?")) + QStringLiteral(")") +
           (mode == Mode::Daily ? QStringLiteral(" WHERE Giorno = date(?)") : QString()) + QStringLiteral(" LIMIT 1");
}
QVariantList chargedParams(Mode mode, qint32 booking, const QDate& day) {
    QVariantList p = chargedNightsParams({booking});
    if (mode == Mode::Daily) p << day;
    return p;
}

QString withCurrency(const QString& amount, const QString& currency) { return amount + QLatin1Char(' ') + currency; }

// The main window's polling runs the booking part's work on every eighteenth tick: the trigger
// is part of that work and runs each time.
const bool registered = [] {
    mainWindow().addPollingWork([] { CheckDebitoAutomatico(); });
    return true;
}();

// How far back the automatic charge looks for a night not charged: the stays that left within it.
constexpr int kCatchUpDays = 31;

// The days on which an automatic stay has a night not charged yet, from its arrival to the last
// day given (the night before its departure at most). Two queries whatever the number of days:
// the automatic stays still in the house or gone within the catch-up, and their nights charged.
std::vector<QDate> daysNotCharged(const QDate& last) {
    const QDate from = last.addDays(-kCatchUpDays);
    struct Due {
        qint32 booking;
        QDate first, end;
    };
    std::vector<Due> stays;
    QStringList marks;
    QVariantList keys;
    {
        // The plain comparison on the stored text uses the departure's index; the second one is the day's.
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT CodPrenotazione, DataInizioPeriodo, DataFinePeriodo FROM SituazioneServizi "
                           "WHERE DataFinePeriodo >= ? AND date(DataFinePeriodo) > date(?) AND date(DataInizioPeriodo) <= date(?) "
                           "AND IdStato > 0 AND FlagCheckIn <> 0 AND Colore LIKE ?"),
            {from.toString(Qt::ISODate), from, last, QLatin1Char('%') + kAutoPrefix + QLatin1Char('%')});
        while (q.next()) {
            const QDate first = platform::dateTimeValue(q.value(1)).date(), end = platform::dateTimeValue(q.value(2)).date();
            if (!first.isValid() || !end.isValid()) continue;
            const qint32 booking = q.value(0).toInt();
            stays.push_back({booking, std::max(first, from), std::min(end.addDays(-1), last)});
            marks << QStringLiteral("?");
            keys << booking;
        }
    }
    if (stays.empty()) return {};
    QSet<QPair<qint32, QDate>> charged;
    {
        QSqlQuery q = dbPrenotazioni.query(chargedNightsSql(marks.join(QLatin1Char(','))), chargedNightsParams(keys));
        while (q.next()) charged.insert({q.value(0).toInt(), QDate::fromString(q.value(1).toString(), Qt::ISODate)});
    }
    std::set<QDate> days;
    for (const Due& d : stays)
        for (QDate day = d.first; day <= d.end; day = day.addDays(1))
            if (!charged.contains({d.booking, day})) days.insert(day);
    return {days.begin(), days.end()};
}

}  // namespace

// --- settings ------------------------------------------------------------------------------------

Mode modeOfSetting(const QString& stored, bool perPerson) {
    if (stored == QLatin1String("TotalePeriodo")) return Mode::WholePeriod;
    if (isAgencyInvoiceKind(stored)) return Mode::AgencyInvoice;
    if (stored == QLatin1String("TotaleGiornaliero")) return Mode::Daily;
    return perPerson ? Mode::AgencyInvoice : Mode::WholePeriod;
}

Mode storedMode() {
    return modeOfSetting(LeggiIni(rootSetUp(), kBooking, QStringLiteral("AddebitoGiornaliero"), QStringLiteral("NoSet")),
                         stationSettings().PrezzoPax);
}

void storeMode(Mode mode) {
    QString text;
    switch (mode) {
    case Mode::WholePeriod: text = QStringLiteral("TotalePeriodo"); break;
    case Mode::AgencyInvoice: text = agencyWords(); break;
    case Mode::Daily: text = QStringLiteral("TotaleGiornaliero"); break;
    case Mode::None: return;
    }
    ScriviIni(rootSetUp(), kBooking, QStringLiteral("AddebitoGiornaliero"), text);
    ScriviIni(rootSetUp(), kBooking, QStringLiteral("FatturaAgenzia"),
              mode == Mode::WholePeriod ? QStringLiteral("Vero") : QStringLiteral("Falso"));
}

void storeAutomatic(bool on) {
    ScriviIni(rootSetUp(), kBooking, QStringLiteral("AddebitoAutomatico"), on ? QStringLiteral("Vero") : QStringLiteral("Falso"));
    stationSettings().AddebitoAutomatico = on;
}

QString storedTime() { return LeggiIni(rootSetUp(), kBooking, QStringLiteral("AddebitoTime"), QStringLiteral("00:00")); }

void storeTime(const QString& text) {
    ScriviIni(rootSetUp(), kBooking, QStringLiteral("AddebitoTime"), text);
    qsizetype sep = text.indexOf(QLatin1Char(':'));
    if (sep < 0) sep = text.indexOf(QLatin1Char('.'));
    if (sep < 0) return;
    if (const auto h = timePart(text.left(sep))) stationSettings().OraAddebito.ora = *h;
    if (const auto m = timePart(text.mid(sep + 1))) stationSettings().OraAddebito.minuti = *m;
}

QString colourTag(Mode mode, bool automatic, const QString& time) {
    switch (mode) {
    case Mode::WholePeriod: return QStringLiteral("TotalePeriodo");
    case Mode::AgencyInvoice: return agencyWords();
    case Mode::Daily: return automatic ? kAutoPrefix + time : QStringLiteral("TotaleGiornaliero");
    case Mode::None: break;
    }
    return QString();
}

QString documentKind(Mode mode) {
    switch (mode) {
    case Mode::AgencyInvoice: return agencyWords();
    // The nights of the whole period and of the daily charge go on the stay's invoice: its
    // keyword, the same in every language (the night itself is the summary's description). A
    // document settling them gives them its own kind and number.
    case Mode::WholePeriod:
    case Mode::Daily: return QStringLiteral("Fattura");
    case Mode::None: break;
    }
    return QString();
}

// --- the list of stays due -------------------------------------------------------------------------

void setChargeListColumns(ListModel& list) {
    struct Column {
        const char* header;
        int width, alignment;
    };
    static const Column columns[col::Count] = {
        {"Prenotazione", 1300, 0}, {"Cognome", 1500, 0},     {"Nome", 1300, 0},          {"Camera", 900, 2},
        {"Tipologia camera", 1500, 0}, {"Check In", 1100, 0}, {"Check Out", 1100, 1},    {"Acconto", 1100, 1},
        {"Importo Notte", 1200, 1}, {"N°Notti", 800, 1},      {"Saldo", 1100, 0},        {"Valuta Acconto ", 1400, 0},
        {"Valuta Notte", 1400, 0}, {"Valuta Totale", 1400, 0}, {"Note", 1500, 0},         {"Trattamento", 1200, 0},
        {"Mod.Pagamento", 1400, 0}, {"Id Prenotazione", 0, 0}, {"Id Client", 0, 0}};
    list.clearColumns();
    for (const Column& c : columns) list.addColumn(QString::fromUtf8(c.header), c.width, c.alignment);
}

void CaricaListaAddebiti(const Selection& s, const QDate& day, ListModel& list, ListModel& guests) {
    const QString proc = QStringLiteral("CaricaListaAddebiti");
    const auto step = [&](const std::function<void()>& f) { runStep(kWindow, proc, f); };
    list.clear();
    if (s.mode == Mode::None) return;

    // A day's night is due from the arrival day up to the night before departure: on departure
    // day the daily mode has no night left to charge; the whole-period modes still list a stay
    // not charged yet.
    QString sql = QStringLiteral(
        "SELECT CodPrenotazione, IdStato, IdServizio, IdCliente, DataInizioPeriodo, DataFinePeriodo, Importo, ValutaImporto, "
        "ACCONTO, ValutaAcconto, Note, TRATTAMENTO, ModalitàPagamento FROM SituazioneServizi "
        "WHERE date(DataInizioPeriodo) <= date(?) AND date(?) %1 date(DataFinePeriodo) AND IdStato > 0 AND FlagCheckIn <> 0 ")
                      .arg(s.mode == Mode::Daily ? QStringLiteral("<") : QStringLiteral("<="));
    QVariantList params{day, day};
    if (s.mode == Mode::Daily && s.automatic) {
        sql += QStringLiteral("AND Colore LIKE ?");
        params << QLatin1Char('%') + kAutoPrefix + QLatin1Char('%');
    } else if (s.mode == Mode::AgencyInvoice) {
        sql += QStringLiteral("AND Colore IN (?, ?)");
        for (const QString& kind : agencyInvoiceKinds()) params << kind;
    } else {
        sql += QStringLiteral("AND Colore = ?");
        params << (s.mode == Mode::Daily ? QStringLiteral("TotaleGiornaliero") : colourTag(s.mode, false, QString()));
    }
    if (s.bookingFilter.trimmed() != QLatin1String("0"))
        if (const auto code = wholeNumber(s.bookingFilter)) {
            sql += QStringLiteral(" AND CodPrenotazione = ?");
            params << *code;
        }

    std::vector<ListItem> rows;
    try {
        QSqlQuery q = dbPrenotazioni.query(sql, params);
        while (q.next()) {
            const qint32 booking = q.value(0).toInt();
            bool due = false;
            try {
                due = !dbPrenotazioni.query(chargedQuery(s.mode), chargedParams(s.mode, booking, day)).next();
            } catch (...) {
                TracciaErrore(currentError(), kWindow, proc);
                continue;  // an unreadable history leaves the stay out
            }
            if (!due) continue;
            const QDate first = q.value(4).toDate(), last = q.value(5).toDate();
            const qint32 nights = first.isValid() && last.isValid() ? static_cast<qint32>(first.daysTo(last)) : 0;
            const platform::Currency price = centsFromStored(q.value(6)), deposit = centsFromStored(q.value(8));
            // A booking row without its currencies (a further room of a booking is stored so) holds
            // them in the house currency.
            const auto orHouse = [](const QVariant& v) { return v.toString().trimmed().isEmpty() ? houseCurrency() : v.toString(); };
            const QString priceCurrency = orHouse(q.value(7)), depositCurrency = orHouse(q.value(9));
            platform::Currency depositHouse;
            step([&] { depositHouse = CalcolaValuta(deposit, depositCurrency, houseCurrency()); });
            step([&] { CaricaOccupantiStanza(booking, guests, false); });

            // The cells every row of the stay shares.
            ListItem base;
            base.Checked = true;
            step([&] { base.Text = CercaCodPrenotazioneCliente(QString::number(booking)); });
            step([&] { base.setSubItems(col::Room, CercaNumeroStanza(q.value(1).toInt())); });
            step([&] { base.setSubItems(col::RoomType, TrovaNomeServizio(q.value(2).toInt())); });
            base.setSubItems(col::CheckIn, first.isValid() ? regionalShortDate(first) : QString());
            base.setSubItems(col::CheckOut, last.isValid() ? regionalShortDate(last) : QString());
            base.setSubItems(col::Deposit, amountText(depositHouse, true));
            base.setSubItems(col::Nights, QString::number(nights));
            base.setSubItems(col::DepositCurrency, withCurrency(amountText(deposit, true), depositCurrency));
            base.setSubItems(col::Booking, QString::number(booking));

            const auto customerCells = [](ListItem& row, qint32 code) {
                const int index = CercaCodClienteRam(code);
                const RecordClienteRam* c = index > 0 ? &ClientiRam()[static_cast<size_t>(index)] : nullptr;
                row.setSubItems(col::Surname, c ? c->Cognome : QString());
                row.setSubItems(col::FirstName, c ? c->Nome : QString());
                row.setSubItems(col::Customer, QString::number(c ? c->CodiceCliente : 0));
            };
            const auto priceCells = [&](ListItem& row, platform::Currency unit, const QString& currency) {
                platform::Currency inHouse;
                step([&] { inHouse = CalcolaValuta(unit, currency, houseCurrency()); });
                // The night's price the posting charges, as the cell shows it: cut to the cent.
                setLineFigures(row, std::nullopt, cutToCents(inHouse), std::nullopt);
                row.setSubItems(col::NightPrice, amountText(inHouse, true));
                row.setSubItems(col::Balance, amountText(inHouse * nights, true));
                row.setSubItems(col::NightCurrency, withCurrency(amountText(unit, true), currency));
                row.setSubItems(col::TotalCurrency, withCurrency(amountText(unit * nights, false), currency));
            };

            if (!stationSettings().PrezzoPax) {
                ListItem row = base;
                step([&] { customerCells(row, q.value(3).toInt()); });
                priceCells(row, price, priceCurrency);
                row.setSubItems(col::Notes, q.value(10).toString());
                row.setSubItems(col::Board, q.value(11).toString());
                row.setSubItems(col::Payment, q.value(12).toString());
                rows.push_back(row);
                continue;
            }
            const int count = guests.count();
            for (int i = 1; i <= count; ++i) {
                ListItem& guest = guests.item(i);
                ListItem row = base;
                step([&] { customerCells(row, guest.cell(occupant::Customer).toInt()); });
                priceCells(row, saleLineOf(guest).unitPrice.value_or(platform::Currency()), guest.cell(occupant::Currency));
                if (i > 1) row.setSubItems(col::DepositCurrency, withCurrency(QStringLiteral("0"), depositCurrency));
                row.setSubItems(col::Board, guest.cell(occupant::Board));
                row.setSubItems(col::Payment, guest.cell(occupant::Payment));
                rows.push_back(row);
            }
            guests.changed();
        }
    } catch (...) {
        TracciaErrore(currentError(), kWindow, proc);
    }
    list.setItems(std::move(rows));
}

// --- posting -------------------------------------------------------------------------------------

QDate CalcolaCambioMese(const QDate& first, const QDate& last) {
    if (!first.isValid() || !last.isValid() || first.month() == last.month()) return noMonthChange();
    return QDate(first.year(), first.month(), 1).addMonths(1).addDays(-1);
}

namespace {

struct Posting {
    QDate first, last;
    qint32 nights = 0;
    QString note, text;
};

// A message of the posting: shown by hand, logged in the unattended run.
void tell(Run run, const QString& text) {
    if (run == Run::ByHand) {
        NewMsgBox(text, 0);
        return;
    }
    TracciaErrore(AppError(0, text), QStringLiteral("Global hotel"), QStringLiteral("CheckDebitoAutomatico"));
}

}  // namespace

int CreaAddebito(Mode mode, ListModel& list, ListModel& lstConto, Run run, const QDate& chargeDay, int* failed) {
    const QString proc = QStringLiteral("crea addebito");
    const QDate today = chargeDay.isValid() ? chargeDay : platform::now().date();
    const QString kind = documentKind(mode);
    // The period's words are kept in one form in every language; the readers show the station's.
    const auto period = [](const QDate& a, const QDate& b) { return storedPeriodText(a, b); };
    QSet<qint32> postedNow;  // bookings posted by this run: their further guest rows go on
    int posted = 0, failures = 0;
    const int count = list.count();
    for (int i = 1; i <= count; ++i) {
        try {
            ListItem& row = list.item(i);
            const auto code = wholeNumber(row.cell(col::Booking));
            if (!row.Checked || !code) continue;
            const qint32 booking = *code;
            QDate first = cellDate(row.cell(col::CheckIn)), last = cellDate(row.cell(col::CheckOut));
            qint32 nights = first.isValid() && last.isValid() ? static_cast<qint32>(first.daysTo(last)) : 0;
            const platform::Currency price = saleLineOf(row).unitPrice.value_or(platform::Currency());
            if (mode == Mode::Daily) {
                first = last = today;
                nights = 1;
            }
            if (!wholeNumber(row.cell(col::Room))) row.setCell(col::Room, QStringLiteral("0"));
            const qint32 room = static_cast<qint16>(row.cell(col::Room).toInt());
            const qint32 customer = wholeNumber(row.cell(col::Customer)).value_or(0);

            QSqlQuery b = dbPrenotazioni.query(QStringLiteral("SELECT IdServizio, IdCliente, Importo, IdScheda FROM SituazioneServizi "
                                                              "WHERE CodPrenotazione = ? ORDER BY ID LIMIT 1"),
                                               {booking});
            if (!b.next()) continue;  // no booking row: nothing is posted for this one
            const QString roomType = TrovaNomeServizio(b.value(0).toInt());
            const qint32 holder = b.value(1).toInt();
            const platform::Currency bookingPrice = centsFromStored(b.value(2));
            const qint32 card = b.value(3).toInt();
            b = QSqlQuery();
            const int product = nightArticleIndex();
            const QString article = product > 0 ? ProdottiRam()[static_cast<size_t>(product)].Descrizione : QString();
            const int cust = CercaCodClienteRam(customer);
            const QString name = cust > 0 ? ClientiRam()[static_cast<size_t>(cust)].Ragione_Sociale : QString();

            std::vector<Posting> postings;
            QString note;
            QString text = name + QLatin1Char(' ') + period(first, last);
            if (mode == Mode::AgencyInvoice) {
                const QDate split = CalcolaCambioMese(first, last);
                if (split != noMonthChange()) {
                    postings.push_back({first, split, static_cast<qint32>(first.daysTo(split)) + 1, period(first, split),
                                        name + QLatin1Char(' ') + period(first, split)});
                    const QDate rest = split.addDays(1);
                    note = period(rest, last);
                    text = name + QLatin1Char(' ') + period(rest, last);
                    nights = static_cast<qint32>(rest.daysTo(last));
                    first = rest;
                }
            }
            const bool bookingRow = nights >= 1;
            if (bookingRow) postings.push_back({first, last, nights, note, text});
            if (postings.empty()) continue;

            // One unit for the row: the night checked again, the postings, the booking's document
            // row and the card's balance.
            std::vector<QString> notFound;
            bool stayFound = true, already = false;
            {
                platform::UnitOfWork uow(dbPrenotazioni, {{&DbStoricoCassa, QStringLiteral("sc")}});
                if (!postedNow.contains(booking))
                    already = uow.query(chargedQuery(mode), chargedParams(mode, booking, today)).next();
                if (already) continue;
                for (const Posting& p : postings) {
                    lstConto.clear();
                    ListItem& line = lstConto.add(article);
                    line.setSubItems(1, QString::number(p.nights));
                    line.setSubItems(2, amountRegionalText(price));
                    line.setSubItems(3, amountRegionalText(price * p.nights));
                    line.setSubItems(4, QStringLiteral("0"));
                    HotelCharge charge;
                    charge.room = room;
                    charge.description = nightWord();
                    charge.kind = kind;
                    charge.docNumber = p.text;
                    charge.note = p.note;
                    charge.booking = booking;
                    charge.customer = customer;
                    if (mode == Mode::Daily) charge.day = today;
                    HotelChargeLine night;
                    night.description = article;
                    night.quantity = static_cast<double>(p.nights);
                    night.unit = price;
                    night.amount = price * p.nights;
                    charge.lines = {night};
                    const HotelChargeResult r = writeHotelCharge(uow, QStringLiteral("main"), QStringLiteral("sc"), charge);
                    if (!r.stayFound) {
                        stayFound = false;
                        break;
                    }
                    for (const QString& d : r.notFound) notFound.push_back(d);
                }
                if (!stayFound) {
                    uow.rollback();
                } else {
                    if (bookingRow) {
                        const Posting& p = postings.back();
                        writeBookingMovement(uow, QStringLiteral("main"), booking, holder, roomType + QLatin1Char(' ') + p.note,
                                             bookingPrice, p.nights, kind, p.text, roomType, QString(), 1,
                                             mode == Mode::Daily ? today : QDate());
                    }
                    refreshCardBalance(uow, QStringLiteral("sc"), card);
                    uow.commit();
                    postedNow.insert(booking);
                    ++posted;
                }
            }
            if (!stayFound) {
                ++failures;
                tell(run, QStringLiteral("Stanza non trovata!"));
            }
            for (const QString& d : notFound) tell(run, d + QLatin1Char(' ') + Traduci(QStringLiteral("non trovato")));
        } catch (...) {
            ++failures;
            TracciaErrore(currentError(), kWindow, proc);
        }
    }
    if (failed) *failed = failures;
    return posted;
}

void CheckDebitoAutomatico() {
    try {
        const StationSettings& s = stationSettings();
        if (!station().isMaster || !station().bookingPart || !s.AddebitoAutomatico) return;
        const QDateTime now = platform::now();
        Selection sel;
        sel.mode = storedMode();
        sel.automatic = true;
        const auto post = [&](const QDate& day) {
            ListModel due, guests, work;
            CaricaListaAddebiti(sel, day, due, guests);
            CreaAddebito(sel.mode, due, work, Run::Automatic, day);
        };
        if (sel.mode != Mode::Daily) {
            // A stay charged whole (or to the agency) is posted at the set minute; one posted already is skipped.
            if (now.time().hour() == s.OraAddebito.ora && now.time().minute() == s.OraAddebito.minuti) post(now.date());
            return;
        }
        // A day's night is due from the set time of that day on: a station that was off, or
        // polled past the minute, and a guest who arrived after it, are charged at the next
        // check. A set time the clock never reaches charges nothing.
        const QTime set(s.OraAddebito.ora, s.OraAddebito.minuti);
        if (!set.isValid()) return;
        const QDate last = now.time() >= set ? now.date() : now.date().addDays(-1);
        for (const QDate& day : daysNotCharged(last)) post(day);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Global hotel"), QStringLiteral("CheckDebitoAutomatico"));
    }
}

}  // namespace dailycharge
