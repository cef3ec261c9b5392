/*
 * Hands out the window behind each hotel role, taking the first of three candidates: a window set
 * explicitly, the one an installed default function returns, or a placeholder. The booking shell
 * has no default step and goes straight from the set window to its placeholder. Set windows,
 * placeholders and the booking mode share one HotelWindows object that a state reset replaces,
 * while the defaults live outside it and survive.
 */
#include "hotel/hotelroles.h"

#include "core/base/featuretocome.h"
#include "core/base/stationstate.h"

#include <memory>

namespace {
// Shared by the document placeholder and the placeholder lister below, so both report the same
// text.
const QString kDocumentFeature = QStringLiteral("FrmBollaMag.VisualizzaFattura");
}

void RoomBillPlaceholder::load() {
    featureToCome(QStringLiteral("frmNewContoHotel"));
    calls << QStringLiteral("load");
}
void RoomBillPlaceholder::showModal() {
    featureToCome(QStringLiteral("frmNewContoHotel"));
    calls << QStringLiteral("showModal");
}
void BookingEntryPlaceholder::show() {
    featureToCome(QStringLiteral("frmGestioneDati"));
    calls << QStringLiteral("show");
}
void BookingEntryPlaceholder::showModal() {
    featureToCome(QStringLiteral("frmGestioneDati"));
    calls << QStringLiteral("showModal");
}
void BookingEntryPlaceholder::PulisciCampiPrenotazione() {
    featureToCome(QStringLiteral("frmGestioneDati"));
    calls << QStringLiteral("PulisciCampiPrenotazione");
    // Written after the call is recorded. The mode lives in HotelWindows, not in this placeholder,
    // so it also changes for code that never touches the window.
    ModoPrenotazione() = QStringLiteral("NUOVO");
}
// Keeps the texts without announcing a missing feature or recording a call, unlike the other
// placeholders.
void BookingShellPlaceholder::setPanels(const QStringList& texts) {
    panels = texts;
}
void CustomerTillPlaceholder::load() {
    featureToCome(QStringLiteral("CassaCliente"));
    calls << QStringLiteral("load");
}

void CommercialDocumentPlaceholder::load() {
    featureToCome(kDocumentFeature);
    calls << QStringLiteral("load");
}
void CommercialDocumentPlaceholder::VisualizzaFattura(const QString& number) {
    featureToCome(kDocumentFeature);
    calls << QStringLiteral("VisualizzaFattura ") + number;
}
void CommercialDocumentPlaceholder::showModal() {
    featureToCome(kDocumentFeature);
    calls << QStringLiteral("showModal");
}

void RoomBillPlaceholder::CaricaListeConto(const QString& booking, qint32 customer, const QString& option) {
    featureToCome(QStringLiteral("frmNewContoHotel"));
    calls << QStringLiteral("CaricaListeConto %1 %2 %3").arg(booking).arg(customer).arg(option);
}

void BookingEntryPlaceholder::load() {
    featureToCome(QStringLiteral("frmGestioneDati"));
    calls << QStringLiteral("load");
    // Only load() sets this; show() and showModal() leave it alone. A caller that tests loaded()
    // first therefore records a single "load" until the next reset.
    isLoaded = true;
}

namespace {

// The placeholders are owned here, the raw pointers are not: whoever sets a window must keep it
// alive until it sets another, sets nullptr or the state is reset.
struct HotelWindows {
    std::unique_ptr<RoomBillPlaceholder> roomBillPlaceholder = std::make_unique<RoomBillPlaceholder>();
    std::unique_ptr<BookingEntryPlaceholder> bookingPlaceholder = std::make_unique<BookingEntryPlaceholder>();
    std::unique_ptr<CustomerTillPlaceholder> tillPlaceholder = std::make_unique<CustomerTillPlaceholder>();
    std::unique_ptr<BookingShellPlaceholder> shellPlaceholder = std::make_unique<BookingShellPlaceholder>();
    std::unique_ptr<CommercialDocumentPlaceholder> documentPlaceholder = std::make_unique<CommercialDocumentPlaceholder>();
    CommercialDocumentWindow* document = nullptr;
    BookingShell* shell = nullptr;
    RoomBillWindow* roomBill = nullptr;
    BookingEntryWindow* booking = nullptr;
    CustomerTillWindow* till = nullptr;
    QString modo;
};

// Built on the first call, so code running while other source files initialise their statics
// already finds it constructed.
HotelWindows& windows() {
    static HotelWindows w;
    return w;
}

// The window of a role installed at load by its area; kept across resets.
template <class Role>
std::function<Role*()>& defaultWindow() {
    // Each Role instantiates its own static, so the roles never share a function. It tests false
    // until one is installed.
    static std::function<Role*()> f;
    return f;
}
std::function<BookingEntryWindow*()>& defaultBookingEntry() { return defaultWindow<BookingEntryWindow>(); }
std::function<RoomBillWindow*()>& defaultRoomBill() { return defaultWindow<RoomBillWindow>(); }
std::function<CommercialDocumentWindow*()>& defaultDocument() { return defaultWindow<CommercialDocumentWindow>(); }
std::function<CustomerTillWindow*()>& defaultCustomerTill() { return defaultWindow<CustomerTillWindow>(); }

// Assigning a fresh object destroys the old placeholders, clears the set pointers and empties the
// mode. A reference to a placeholder obtained before the reset dangles afterwards and must be
// fetched again.
void resetHotelWindows() { windows() = HotelWindows{}; }

// Initialised for its side effects at load; the lister is registered only when the reset
// registration returned true. A default counts as soon as its function is installed, and listing
// does not call it.
const bool registered = registerStateReset(&resetHotelWindows) && registerPlaceholderLister([] {
    QStringList out;
    if (!windows().roomBill && !defaultRoomBill()) out << QStringLiteral("frmNewContoHotel");
    if (!windows().booking && !defaultBookingEntry()) out << QStringLiteral("frmGestioneDati");
    if (!windows().till && !defaultCustomerTill()) out << QStringLiteral("CassaCliente");
    if (!windows().document && !defaultDocument()) out << kDocumentFeature;
    return out;
});

}  // namespace

// The default function is called on every access and its result is not stored, so it may start or
// stop returning a window at any time; nullptr falls through to the placeholder.
RoomBillWindow& roomBillWindow() {
    HotelWindows& w = windows();
    if (w.roomBill) return *w.roomBill;
    if (defaultRoomBill())
        if (RoomBillWindow* installed = defaultRoomBill()()) return *installed;
    return *w.roomBillPlaceholder;
}
BookingEntryWindow& bookingEntryWindow() {
    HotelWindows& w = windows();
    if (w.booking) return *w.booking;
    if (defaultBookingEntry())
        if (BookingEntryWindow* installed = defaultBookingEntry()()) return *installed;
    return *w.bookingPlaceholder;
}
CustomerTillWindow& customerTillWindow() {
    HotelWindows& w = windows();
    if (w.till) return *w.till;
    if (defaultCustomerTill())
        if (CustomerTillWindow* installed = defaultCustomerTill()()) return *installed;
    return *w.tillPlaceholder;
}
BookingShell& bookingShell() {
    HotelWindows& w = windows();
    return w.shell ? *w.shell : *w.shellPlaceholder;
}
void setBookingShell(BookingShell* shell) { windows().shell = shell; }
void setRoomBillWindow(RoomBillWindow* window) { windows().roomBill = window; }
void setBookingEntryWindow(BookingEntryWindow* window) { windows().booking = window; }
void setCustomerTillWindow(CustomerTillWindow* window) { windows().till = window; }
CommercialDocumentWindow& commercialDocumentWindow() {
    HotelWindows& w = windows();
    if (w.document) return *w.document;
    if (defaultDocument())
        if (CommercialDocumentWindow* installed = defaultDocument()()) return *installed;
    return *w.documentPlaceholder;
}
void setCommercialDocumentWindow(CommercialDocumentWindow* window) { windows().document = window; }
// The constant true lets an area run the call as the initialiser of a static variable. The last
// function installed wins, and an empty one removes the default.
bool setDefaultBookingEntryWindow(std::function<BookingEntryWindow*()> window) {
    defaultBookingEntry() = std::move(window);
    return true;
}

bool setDefaultRoomBillWindow(std::function<RoomBillWindow*()> window) {
    defaultRoomBill() = std::move(window);
    return true;
}

bool setDefaultCommercialDocumentWindow(std::function<CommercialDocumentWindow*()> window) {
    defaultDocument() = std::move(window);
    return true;
}

bool setDefaultCustomerTillWindow(std::function<CustomerTillWindow*()> window) {
    defaultCustomerTill() = std::move(window);
    return true;
}

// The reference stays valid across a reset, because the shared object is assigned in place; only
// the text becomes empty.
QString& ModoPrenotazione() { return windows().modo; }
