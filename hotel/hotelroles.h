#pragma once
// The windows of other areas that the hotel routines fill and open: the room bill, the booking
// entry and the customer account till. Each is reached through its role; until its own area
// installs the window, a placeholder keeps the fields and records what was asked of it, which is
// also what the tests read.
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// A combo box as the routines use it: its entries and its current text.
struct ComboField {
    QStringList list;
    QString text;
    void clear() { list.clear(); }
    void add(const QString& entry) { list << entry; }
};

// frmNewContoHotel: a single instance, loaded on first use, shown modally.
class RoomBillWindow {
public:
    virtual ~RoomBillWindow() = default;

    QString TxtCodStanza, TxtStanza, txtNumPrenotazione, TxtNumPrenotazioneCliente, txtDataPrenotazione, txtCheckIn,
        txtCheckOut, TxtFormaPagamento, TxtCodCliente, txtNomeCentro, TxtIdMagazzino, txtAcconto, TxtValutaAcconto;
    QString TxtNumFattura, TxtNumRicevuta, TxtProgPreconto, txtImportoSconto, txtTotaleVideo;
    platform::Currency toPay;  // the amount txtTotaleVideo shows
    std::optional<platform::Currency> deposit;  // the booking's deposit txtAcconto shows, in TxtValutaAcconto; none: none held
    // The bill lists the stay's open charges (LanciaConto's "Pag"): the booking's deposit is
    // deducted from it. A bill of the till's lines or of one posting leaves the deposit to the stay's.
    bool wholeStay = false;
    ComboField cbRagione_Sociale, CmbClienteFattura;
    ListModel LstOccupanti, lstConto, LstSaldati, LstFattAg;

    // Loads the window when it is not loaded (a loaded one keeps its fields).
    virtual void load() = 0;
    // Refills lstConto, LstSaldati and LstFattAg from the booking's charges; option "Pag" or "Ext".
    virtual void CaricaListeConto(const QString& booking, qint32 customer, const QString& option) = 0;
    // Shows the window modally; returns when it is closed.
    virtual void showModal() = 0;
};

// frmGestioneDati: the booking entry, a single instance shown without being modal.
class BookingEntryWindow {
public:
    virtual ~BookingEntryWindow() = default;

    QString TxtCodCliente, TxtCodPrenotazione, TxtCodiceScheda, TxtGgSoggiorno, TxtRifAgenzia, txtNumPers, TxtNumBambini,
        TxtNumInfanti, TextAcconto, TextImporto, TextImportoOLD, TextTelefono, dtDataOpzione, TextDescrizione, TxtQtaCamere,
        TxtCodPrenotazioneAgenzia;
    ComboField cbRagioneSociale, cbCognome, cbNome, CmbAgenzia, CbTrattamento, cbNumApp, CbRoomLabel, cbServizio,
        CbValutaAcconto, CbValutaImporto, CmbModPagamento;
    QDate dtDataPrenotazione, dtPeriodoDa, dtPeriodoA, DTPDataOpzione;
    int CheckConfermaPren = 0;
    int SSTab1 = 0;                  // the page shown: 0 single booking, 1 group booking
    bool groupPageEnabled = true;    // page 1 of SSTab1
    bool TxtQtaCamereEnabled = true;
    bool TextImportoVisible = true, CbValutaImportoVisible = true, prezzoNotteCaptionVisible = true;  // Label1(9)
    bool opzioneCaptionVisible = false, dtDataOpzioneVisible = false, CmdDelDataOpzVisible = false;    // Label1(11)
    bool DTPDataOpzioneVisible = false;
    bool FrOccupantiVisible = true;
    ListModel LstOccupanti;          // the ten occupant columns and column 10, the price as loaded
    QString focus;                   // name of the control holding the focus

    virtual bool loaded() const = 0;
    virtual void load() = 0;         // loads it hidden when it is not loaded
    virtual void show() = 0;         // visible, not modal
    virtual void showModal() = 0;    // visible and modal: returns when it is closed
    // Clears the window to a new empty booking (ModoPrenotazione "NUOVO").
    virtual void PulisciCampiPrenotazione() = 0;
};

// mdiPrincipale: the booking shell; the planner's totals replace the texts of its status bar's
// 13 panels.
class BookingShell {
public:
    virtual ~BookingShell() = default;
    QStringList panels;
    virtual void setPanels(const QStringList& texts) = 0;
};

// CassaCliente: the customer account till.
class CustomerTillWindow {
public:
    virtual ~CustomerTillWindow() = default;
    QString TxtCodPrenotazione;
    ListModel LstOccupanti;
    virtual void load() = 0;  // loads it hidden when it is not loaded
    // The sale list "CassaCliente": column 1 quantity, 3 unit price, 4 amount (as shown), 5 barcode,
    // 12 date. None while no account till is built.
    virtual const ListModel& saleLines() const {
        static const ListModel none;
        return none;
    }
    // The booking shell's opening: no booking nor customer, the booked rooms of today, the names.
    virtual void prepareForBookingShell() {}
};

// FrmBollaMag: the commercial-document window, as the room invoice opens a saved invoice in it.
class CommercialDocumentWindow {
public:
    virtual ~CommercialDocumentWindow() = default;
    virtual void load() = 0;
    // Loads the saved invoice of that number into the window.
    virtual void VisualizzaFattura(const QString& number) = 0;
    // Shows the window modally; returns when it is closed.
    virtual void showModal() = 0;
};

// Placeholders: keep the fields and record the calls ("load", "CaricaListeConto <booking> <customer>
// <option>", "showModal", "show", "PulisciCampiPrenotazione").
class RoomBillPlaceholder : public RoomBillWindow {
public:
    QStringList calls;
    void load() override;
    void CaricaListeConto(const QString& booking, qint32 customer, const QString& option) override;
    void showModal() override;
};

class BookingEntryPlaceholder : public BookingEntryWindow {
public:
    QStringList calls;
    bool isLoaded = false;
    bool loaded() const override { return isLoaded; }
    void load() override;
    void show() override;
    void showModal() override;
    void PulisciCampiPrenotazione() override;
};

class BookingShellPlaceholder : public BookingShell {
public:
    void setPanels(const QStringList& texts) override;
};

class CustomerTillPlaceholder : public CustomerTillWindow {
public:
    QStringList calls;
    void load() override;
};

class CommercialDocumentPlaceholder : public CommercialDocumentWindow {
public:
    QStringList calls;  // "load", "VisualizzaFattura <number>", "showModal"
    void load() override;
    void VisualizzaFattura(const QString& number) override;
    void showModal() override;
};

// The windows in use; the owners of the real windows install theirs (nullptr: the placeholder).
RoomBillWindow& roomBillWindow();
BookingEntryWindow& bookingEntryWindow();
CustomerTillWindow& customerTillWindow();
BookingShell& bookingShell();
void setBookingShell(BookingShell* shell);
void setRoomBillWindow(RoomBillWindow* window);
void setBookingEntryWindow(BookingEntryWindow* window);
void setCustomerTillWindow(CustomerTillWindow* window);
CommercialDocumentWindow& commercialDocumentWindow();
void setCommercialDocumentWindow(CommercialDocumentWindow* window);
// The booking entry of the running program, installed at load by its area: used whenever no
// window was set above.
bool setDefaultBookingEntryWindow(std::function<BookingEntryWindow*()> window);
// The room bill of the running program, installed at load the same way.
bool setDefaultRoomBillWindow(std::function<RoomBillWindow*()> window);
// The commercial-document window of the running program, installed at load the same way.
bool setDefaultCommercialDocumentWindow(std::function<CommercialDocumentWindow*()> window);
// The customer account till of the running program, installed at load by its area.
bool setDefaultCustomerTillWindow(std::function<CustomerTillWindow*()> window);

// The booking entry's working mode: "NUOVO", "MODGEN" or empty.
QString& ModoPrenotazione();
