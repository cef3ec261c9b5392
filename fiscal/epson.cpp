/*
 * Turns fiscal operations into method calls and property writes on one late-bound control, held in
 * a file-wide pointer that must be set before the first operation. Small helpers build typed
 * arguments and throw on a non-zero answer, and each operation turns the outcome into a
 * FiscalResult. Control comes in through dispatch, which makes three calls itself and hands the
 * rest to perform, through the base class's call, or through StampaDescrizioneT90, which takes the
 * device guard on its own. The last answer stays in a shared status variable that outlives the
 * operation. A simulator implements the same control interface, recording calls and keeping its
 * counters in an INI file.
 */
#include "fiscal/amounts.h"
#include "fiscal/epson.h"

#include "core/base/errorlog.h"
#include "core/base/messages.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "fiscal/fiscalsettings.h"
#include "fiscal/handover.h"
#include "fiscal/serialline.h"
#include "core/base/settingrules.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "core/base/stationstate.h"

#include <QDir>
#include <limits>
#include "platform/currency.h"

namespace {

using K = EpsonFiscalControl::Kind;
using platform::Currency;
namespace d = epsondisp;

const QString kUnit = QStringLiteral("FUNZIONI_t90");
const QString kUnitUpper = QStringLiteral("FUNZIONI_T90");

// Borrowed, not owned: whoever sets it keeps the object alive until another one replaces it.
EpsonFiscalControl* control = nullptr;
qint32 status = 0;

// Throws error 91 while no control is set, so the callers need no null test but must run where an
// exception is caught.
EpsonFiscalControl& ctl() {
    if (!control) throw AppError(91, QStringLiteral("Controllo della stampante fiscale non disponibile"));
    return *control;
}

// The variant carries the exact integer width to the control. The cast does not check the range
// (40000 would become -25536), so pass only values that fit 16 bits.
QVariant I2(int v) { return QVariant::fromValue<qint16>(static_cast<qint16>(v)); }
QVariant I4(qint32 v) { return QVariant::fromValue<qint32>(v); }
QVariant CY(const Currency& c) { return QVariant::fromValue(c); }

// A method call whose answer is the device status; a refused call throws.
void run(qint32 dispId, QVariantList args, bool store = true) {
    // The status is stored before the test, so a refused call leaves its code there even though it
    // throws. With store false the status keeps its earlier value, but a non-zero answer still
    // throws.
    const qint32 answer = ctl().invoke(dispId, K::Method, args).toInt();
    if (store) status = answer;
    if (answer != 0)
        throw AppError(fiscalerr::DeviceError, QStringLiteral("La stampante fiscale risponde %1").arg(answer));
}

// A property write has no status to test: it leaves the stored status alone, and only an exception
// reports a failure.
void put(qint32 dispId, const QVariant& value) {
    QVariantList args{value};
    ctl().invoke(dispId, K::PropertyPut, args);
}

// An empty answer converts to false, which counts as not blocked.
bool documentBlocked() {
    QVariantList none;
    return ctl().invoke(d::DocumentBlock, K::PropertyGet, none).toBool();
}

// The callers here pass kind 0 with a zero amount, and kind 3 with the amount of the meal tickets.
void payment(const QString& description, const Currency& value, qint32 kind, bool store = true) {
    run(d::Payment, {I2(1), description, CY(value), I4(kind), I2(1), I4(2)}, store);
}

// The quantity stays a decimal up to the control, whose own argument is a single-precision number.
void sellItem(const QString& description, const Quantity& quantity, const Currency& price, qint16 department, bool store) {
    const auto single = static_cast<float>(quantityValue(quantity));
    run(d::SellItem, {I2(1), QVariant::fromValue<float>(single), description, CY(price), I2(department), I4(2)}, store);
}

// Runs while the program loads. The driver and the registry are both function-local statics, built
// on first use, so the order in which units are initialised does not matter.
const bool registered = registerFiscalDriver(FiscalFamily::EpsonT90, &funzioniT90());

}  // namespace

void installEpsonSimulatorWhenSet() {
    static EpsonSimulator simulator;
    const QString file = settings::filePath(settings::File::StationStFisc);
    // Another control already in place wins. The simulator itself passes this test, so a later
    // call reads the setting again and refreshes the memory file path.
    if ((control && control != &simulator) ||
        platform::ini::read(file, QStringLiteral("RegCassa"), QStringLiteral("Simulatore"), QString())
                .compare(QLatin1String("Vero"), Qt::CaseInsensitive) != 0)
        return;
    // The memory of this station's printer (a station started again in the same process too).
    simulator.memoryFile = QDir(platform::localPath(station().programFolder)).filePath(QStringLiteral("SimulatoreEpson.ini"));
    control = &simulator;
}

void setEpsonControl(EpsonFiscalControl* c) { control = c; }
EpsonFiscalControl* epsonControl() { return control; }
// Returned by reference, so a caller can write the status as well as read it.
qint32& epsonDeviceStatus() { return status; }

namespace {
std::function<void(qint16&, qint32&)>& errorHandler() {
    static std::function<void(qint16&, qint32&)> h;
    return h;
}
}  // namespace
void setEpsonErrorHandler(std::function<void(qint16&, qint32&)> handler) { errorHandler() = std::move(handler); }
// Does nothing until a handler is installed, because an empty std::function tests false.
void raiseEpsonError(qint16 level, qint32 code) {
    if (errorHandler()) errorHandler()(level, code);
}

FunzioniT90& funzioniT90() {
    static FunzioniT90 driver;
    return driver;
}

QString epsonDisplayText(const QString& riga1, const QString& riga2) {
    const QString r1 = riga1.left(32);
    // Row 2 is pushed to the right end: "TOTALE" (6) and "12,50" (5) get 29 blanks between them,
    // 40 characters in all.
    if (r1.size() + riga2.size() <= 40) return r1 + QString(40 - r1.size() - riga2.size(), QLatin1Char(' ')) + riga2;
    // Rows too long to share the 40 characters are cut to 20 each: 25 and 20 characters become 20
    // and 20.
    return r1.left(20) + riga2.left(20);
}

// The port number and line settings are written before Connect, and the reset comes last because
// its answer tells whether the printer is on.
FiscalResult FunzioniT90::Init() {
    FiscalSteps s(kUnit, QStringLiteral("InitT90"));
    s.step([] { put(d::InitOption1, I4(0)); });
    s.step([] { put(d::PortNumber, I2(static_cast<int>(leadingNumber(fiscalSettings().PortaCOM)))); });
    s.step([] { put(d::PortSettings, fiscalLineSettings()); });
    s.step([] {
        QVariantList none;
        ctl().invoke(d::Connect, K::Method, none);
    });
    s.step([] { put(d::InitOption2, I4(2)); });
    s.step([] {
        QVariantList one{I2(1)};
        // Invoked directly and not through run, so a non-zero answer is stored without throwing
        // and reaches the test below, which must add the failure itself.
        status = ctl().invoke(d::Reset, K::Method, one).toInt();
    });
    // A printer that is off is told, not logged; the program goes on.
    if (status != 0) {
        MsgBox(QStringLiteral("Registratore di cassa non acceso!"), vb::OKOnly, QString());
        s.add(FiscalResult::Failed);
    }
    return s.result();
}

FiscalResult FunzioniT90::ApriScontrino(const QString&) {
    return runOrStop(kUnit, "ApriScontrinoT90", [] { run(d::OpenFiscalReceipt, {I2(1)}); });
}

FiscalResult FunzioniT90::ESEGUIVENDITA(const FiscalLine& l) {
    return runOrStop(kUnitUpper, "ESEGUIVENDITA", [&] {
        // Cut first and trimmed after, so the text can end up shorter than 32 characters but never
        // longer.
        const QString description = l.description.left(32).trimmed();
        const Quantity quantity = l.quantity.value_or(Quantity::fromDouble(1));
        // Department 1 stands in for a code that is no number, zero or negative.
        qint16 department = 1;
        if (isRegionalNumber(l.department) && readRegionalNumber(l.department) > 0)
            department = toInt16(readRegionalNumber(l.department));
        // A missing price is sent as zero. The receipt and invoice lines in other() do not share
        // these fallbacks: they send the description uncut and the department as it was given.
        sellItem(description, quantity, cutToCents(l.unitPrice.value_or(Currency())), department, true);
    });
}

FiscalResult FunzioniT90::StampaDescrizioneT90(const QString& text) {
    // This public method does not pass through call(), so it must take the guard itself; the guard
    // holds the device until the method returns.
    FiscalDeviceGuard guard;
    if (!guard.acquired()) return fiscalBusy("StampaDescrizioneT90");
    return runOrStop(kUnitUpper, "StampaDescrizioneT90", [&] {
        run(d::PrintReceiptText, {I2(1), I2(1), I2(1), I2(1), text.left(32)});
    });
}

FiscalResult FunzioniT90::ChiudiScontrino(std::optional<Currency>) {
    FiscalSteps s(kUnit, QStringLiteral("ChiudiScontrino"));
    // Form 1 remains if the till cannot be read, so the receipt is still closed, as cash.
    qint16 form = 1;
    s.step([&] { form = cashDeskFiscalView().paymentForm(); });
    switch (form) {
    case 2: s.step([] { payment("BANCOMAT", 0, 0); }); break;
    case 3: s.step([] { payment("CARTA", 0, 0); }); break;
    case 5: s.step([] { payment("ASSEGNO", 0, 0); }); break;
    case 4: {
        // Meal tickets first; the rest, when they do not cover the total, in cash.
        Currency tickets;
        // With a total of 20.00 and tickets of 15.00, a Ticket payment of 15.00 is followed by
        // Contante; with tickets of 20.00 or more the Ticket payment stands alone. An empty ticket
        // box is filled with "0" and counts as zero.
        s.step([&] {
            CashDeskFiscalView& till = cashDeskFiscalView();
            const std::optional<Currency> typed = till.mealTickets();
            if (!typed) till.setMealTickets("0");
            tickets = typed.value_or(Currency());
        });
        s.step([&] { payment("Ticket", tickets, 3); });
        s.step([&] {
            // The cash payment carries amount zero, not the difference. A missing total counts as
            // zero, so no cash payment follows.
            if (cashDeskFiscalView().totalToPay().value_or(Currency()) > tickets) payment("Contante", 0, 0);
        });
        break;
    }
    default: s.step([] { payment("CONTANTE", 0, 0); }); break;
    }
    return s.result();
}

FiscalResult FunzioniT90::ApplicaSconto(std::optional<Currency> importo) {
    // No discount means no call to the device; NotApplicable does not spoil an Ok it is combined
    // with.
    if (!importo) return FiscalResult::NotApplicable;
    return runOrStop(kUnit, "ApplicaSconto", [&] {
        run(d::Discount, {I2(1), QStringLiteral("Sc."), CY(*importo), I2(1), I2(1), I4(2)});
    });
}

FiscalResult FunzioniT90::StampaResto(std::optional<Currency> importo) {
    return runOrStop(kUnit, "StampaResto", [&] { run(d::Tender, {I2(1), CY(givenAmount(importo))}); });
}

FiscalResult FunzioniT90::ApriCassettoOp(const QString&) {
    return runOrStop(kUnitUpper, "ApriCassetto", [] { run(d::OpenDrawer, {I2(1)}); });
}

FiscalResult FunzioniT90::LetturaFiscale(qint16 tipo) {
    try {
        // Any kind other than 1 runs the second report.
        run(tipo == 1 ? d::DailyReport1 : d::DailyReport2, {I2(1)});
        return FiscalResult::Ok;
    } catch (...) {
        return closureFailure(QStringLiteral("T90"), true);
    }
}

FiscalResult FunzioniT90::ClearAutomatico() {
    // The reset has its own statement so that it goes out before the display text. The display is
    // written even when the reset failed, and either failure makes the result Failed.
    const FiscalResult reset = runOrStop(kUnit, "ClearAutomatico", [] { run(d::Reset, {I2(1)}); });
    return combine(reset, MessaggioDisplay("Euro               0", "STATO REGISTRAZIONE "));
}

FiscalResult FunzioniT90::MessaggioDisplay(const QString& riga1, const QString& riga2) {
    return runOrStop(kUnit, "MessaggioDisplayT90", [&] { run(d::DisplayText, {I2(1), epsonDisplayText(riga1, riga2)}); });
}

FiscalResult FunzioniT90::ApriScontrinoNF() {
    return runOrStop(kUnit, "ApriScontrinoNF_T90", [] { run(d::OpenNonFiscal, {I2(1)}); });
}

FiscalResult FunzioniT90::StampaRigaNF(const QString& testo, const QString&) {
    // The text goes out at full length, unlike the receipt description, which is cut to 32
    // characters; the right-hand text is not used.
    return runOrStop(kUnit, "StampaRigaNF_T90", [&] { run(d::PrintNonFiscalLine, {I2(1), I2(1), testo}); });
}

FiscalResult FunzioniT90::ChiudiScontrinoNF(const QString&) {
    return runOrStop(kUnit, "ChiudiScontrinoNF_T90", [] { run(d::CloseNonFiscal, {I2(1)}); });
}

FiscalResult FunzioniT90::dispatch(const FiscalCall& c) {
    qint32 member = 0;
    bool wide = false;
    switch (c.op) {
    case FiscalOp::Reset: member = d::Reset; break;
    case FiscalOp::ApriScontrinoNF: member = d::OpenNonFiscal; break;
    case FiscalOp::ChiudiScontrinoNF:
        member = d::CloseNonFiscal;
        wide = true;
        break;
    // Goes to perform and not to call: the caller already holds the device guard, so call would
    // find the device busy and fail with error 68.
    default: return perform(c);
    }
    try {
        QVariantList one{I2(1)};
        const QVariant answer = ctl().invoke(member, K::Method, one);
        bool ok = true;
        // An empty answer counts as 0; one that cannot be read as a number clears ok and is
        // refused below.
        const qlonglong value = answer.isValid() ? answer.toLongLong(&ok) : 0;
        const qlonglong low = wide ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint16>::min();
        const qlonglong high = wide ? std::numeric_limits<qint32>::max() : std::numeric_limits<qint16>::max();
        // An answer of 40000 fails for Reset and OpenNonFiscal, whose limit is 32767, but passes
        // for CloseNonFiscal. The test comes before the assignment so that a refused value never
        // reaches the status.
        if (!ok || value < low || value > high) throw AppError(6, QStringLiteral("Overflow: ") + answer.toString());
        status = static_cast<qint32>(value);
        return FiscalResult::Ok;
    } catch (...) {
        return fiscalFailure(QStringLiteral("Funzioni scontrino"), QStringLiteral("ComandoSuRegistratoreCassa"));
    }
}

FiscalResult FunzioniT90::other(const FiscalCall& c) {
    // Nothing at all while the printer blocks documents; otherwise each call whatever the one
    // before answered.
    auto document = [&](const QString& name, std::initializer_list<std::function<void()>> calls) {
        FiscalSteps s(kUnit, name);
        bool blocked = false;
        // If the block property cannot be read, the operation ends here as a failed step and sends
        // none of its calls.
        if (!s.step([&] { blocked = documentBlocked(); })) return s.result();
        if (blocked) return FiscalResult::NotApplicable;
        for (const std::function<void()>& call : calls) s.step(call);
        return s.result();
    };
    // Captures the call by reference, which holds because document runs it before this method
    // returns. The conversions happen inside the step, so an exception they throw is handled like
    // a refused call.
    auto line = [&] {
        sellItem(c.line.description, givenQuantity(c.line.quantity), givenAmount(c.line.unitPrice),
                 toInt16(readRegionalNumber(c.line.department)), false);
    };
    switch (c.op) {
    case FiscalOp::ApriRicevuta:
        // The opening call does not touch the stored status, so the value left afterwards is the
        // answer of BeginDocument.
        return document("ApriRicevutaT90", {[] { run(d::OpenFiscalReceipt, {I2(1)}, false); }, [] { run(d::BeginDocument, {I2(1)}); }});
    case FiscalOp::ApriFattura:
        return document("ApriFatturaT90", {[] { run(d::OpenInvoice, {I2(1), CY(0), I2(1), QString("")}, false); },
                                           [] { run(d::BeginDocument, {I2(1)}); }});
    case FiscalOp::StampaRigaRicevuta: return document("StampaRigaRicevutaT90", {line});
    case FiscalOp::StampaRigaFattura:
        return document("StampaRigaFatturaT90",
                        {[] { run(d::PrintNonFiscalLine, {I2(1), I2(1), QStringLiteral("PROVino NON FISCALE")}, false); }, line});
    case FiscalOp::ChiudiRicevuta: return document("ChiudiRicevutaT90", {[] { payment("CONTANTE", 0, 0, false); }});
    case FiscalOp::ChiudiFattura: return document("ChiudiFatturaT90", {[] { payment("CONTANTE", 0, 0, false); }});
    default: return FiscalResult::NotApplicable;
    }
}

QVariant EpsonSimulator::invoke(qint32 dispId, Kind kind, QVariantList& args) {
    // Recorded before anything is decided, so refused calls and property reads appear in the list
    // too.
    calls.append({dispId, kind, args});
    if (kind == Kind::PropertyPut) {
        properties[dispId] = args.value(0);
        return {};
    }
    const auto opened = [this] {
        return platform::ini::read(memoryFile, QStringLiteral("Memoria"), QStringLiteral("Scontrini"), QStringLiteral("0")).toInt();
    };
    if (kind == Kind::PropertyGet) {
        // A value put in properties by hand takes precedence over the file. With 4 receipts
        // opened, the counter reads 5.
        if (dispId == epsondisp::ReceiptCounter && !memoryFile.isEmpty() && !properties.contains(dispId)) return opened() + 1;
        // A property never written reads false, so documentBlocked lets documents through by
        // default.
        return properties.value(dispId, false);
    }
    const int answer = status.value(dispId, 0);
    // A refused call must not change the memory, and without a memory file there is nothing to
    // count.
    if (answer != 0 || memoryFile.isEmpty()) return answer;
    const QString memory = QStringLiteral("Memoria");
    if (dispId == epsondisp::OpenFiscalReceipt) platform::ini::write(memoryFile, memory, QStringLiteral("Scontrini"), QString::number(opened() + 1));
    // The daily closure (Z report) closes the fiscal day: the next receipt is the day's first, and
    // the memory keeps the number of the last closure (the Z report numbers of a fiscal printer).
    if (dispId == epsondisp::DailyReport1 || dispId == epsondisp::DailyReport2) {
        // With Chiusura 12 and Scontrini 7, a closure writes 13 and 0, and the receipt counter
        // then reads 1.
        const int closures = platform::ini::read(memoryFile, memory, QStringLiteral("Chiusura"), QStringLiteral("0")).toInt();
        platform::ini::write(memoryFile, memory, QStringLiteral("Chiusura"), QString::number(closures + 1));
        platform::ini::write(memoryFile, memory, QStringLiteral("Scontrini"), QStringLiteral("0"));
    }
    return answer;
}

QList<qint32> EpsonSimulator::methods() const {
    QList<qint32> ids;
    for (const Call& c : calls) ids << c.dispId;
    return ids;
}
