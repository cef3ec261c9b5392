#pragma once
// The kitchen hand-over: the ticket lines (VetPerStampa, slots from 1) and their count
// (NumRighePerStampa) that a preparer fills and the main window's ticket writer prints, one
// print file per production centre.
//
//   KitchenHandOver handOver;                 // a second hand-over waits for this one to end
//   if (!handOver.acquired()) return false;
//   KitchenBatch batch;
//   PreparaStampaAutomaticaNew("NEW", window, batch);
//   const bool queued = sendKitchenBatch(batch);
//
// There is no slot cap: a batch grows with the slots written. Only placed lines are counted, so
// the writer never sees a line without its centre.
#include "restaurant/base/orderneighbours.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class ListModel;
namespace platform {
class UnitOfWork;
}

// One ticket line. A new slot holds the cleared values.
struct RigaPerStampa {
    qint16 QuantitaPrecedente = 0;
    QString Tavolo = QStringLiteral("999");
    QString Sala = QStringLiteral("***");
    QString Piatto = QStringLiteral("***");
    qint16 Quantita = 0;
    qint16 Coperti = 0;
    QString Stato = QStringLiteral("***");
    QString Varianti;
    qint16 Peso = 0;
    QString Centro = QStringLiteral("***");
    QString Cameriere = QStringLiteral("***");
};

struct KitchenBatch {
    std::vector<RigaPerStampa> VetPerStampa = std::vector<RigaPerStampa>(1);  // slot 0 unused
    qint32 NumRighePerStampa = 0;

    // Slot i (from 1), added cleared when the batch is shorter.
    RigaPerStampa& slot(int i);
    // Every slot back to the cleared values; the count is not touched.
    void PulisciVetGlobale();
    // Slots 1..NumRighePerStampa.
    std::vector<RigaPerStampa> lines() const;
};

// Holds the one hand-over of the station from the preparation to the writer's return. A second
// one waits (window events keep running) until the first ends, at most timeoutMs; then it is
// refused (acquired() false, logged as error 68).
class KitchenHandOver {
public:
    explicit KitchenHandOver(int timeoutMs = 30000);
    ~KitchenHandOver();
    KitchenHandOver(const KitchenHandOver&) = delete;
    KitchenHandOver& operator=(const KitchenHandOver&) = delete;
    bool acquired() const { return acquired_; }
    static bool busy();

private:
    bool acquired_ = false;
};

// A batch's tickets as a writer prepared them ahead of the hand-over.
struct PreparedTickets {
    KitchenBatch batch;
    QStringList files, centres;  // the ticket files written ahead, with their centres
    bool written = true;         // every ticket file could be written
};

// The main window's ticket writer (InviaStampaAutomatica): one print file per centre of the
// batch's lines, each handed to the print router. Answers whether every ticket was queued.
// prepare and handOver are the same in two steps: the files (and their print numbers) before
// the unit of work that stores the order, the hand-over to the router inside it. A writer that
// does nothing ahead keeps the batch and writes it at the hand-over.
class KitchenTicketWriter {
public:
    virtual ~KitchenTicketWriter() = default;
    virtual bool InviaStampaAutomatica(const KitchenBatch& batch) = 0;
    virtual PreparedTickets prepare(const KitchenBatch& batch) {
        PreparedTickets p;
        p.batch = batch;
        return p;
    }
    virtual bool handOver(const PreparedTickets& tickets) { return InviaStampaAutomatica(tickets.batch); }
};

// The order window of the station's layout, as the order confirmation sees it: the order
// window's role (header texts by control name, also "EsitoStampa"; the dish rows and the removed
// rows) and the few controls the confirmation drives.
class OrderConfirmWindow : public OrderWindowRole {
public:
    virtual QString windowName() const = 0;        // frmPortateComanda / FrmPortateComanda800x600
    virtual void setVariantsEnabled(bool on) = 0;  // CmdVarianti
    virtual void setBusyVisible(bool on) = 0;      // CaricamentoInCorso
    virtual void showKeyboard() = 0;               // FrameTastiera again, Tag empty (800x600 only)
    virtual void focusCovers() = 0;                // txtCoperti
};

// Services of other areas the kitchen routines use; placeholders until their owners install theirs.
struct KitchenServices {
    KitchenTicketWriter* writer = nullptr;  // none: every hand-over fails (logged, error 68)
    // Course calls (CheckMsgSegue): flag 0 the three course-call keywords, otherwise also the
    // station's message list.
    std::function<bool(const QString& text, int flag)> isCourseCall;
    // Variant text of a stored code (TrovaNomeVariante); code-value text of a variant text
    // (TrovaCodiceVariante, "code-value"); code of a variant named exactly (TrovaCodiceVar).
    std::function<QString(qint32 code)> variantName;
    std::function<QString(const QString& text)> variantCodeValue;
    std::function<qint32(const QString& name)> variantCode;
    // The centre of a dish in the in-memory product table (cercacampoprodotti by dish code);
    // nullopt when the dish is not there.
    std::function<std::optional<QString>(const QString& dishCode)> dishCentreInMemory;
};
KitchenServices& kitchenServices();
void resetKitchenServices();
// The main window's ticket writer plugs itself in as the default (at library load); returns true
// so that it can initialise a static.
bool setDefaultKitchenTicketWriter(KitchenTicketWriter* writer);
// Owners above the kitchen routines install their services at library load (kept across resets):
//   const bool installed = setDefaultKitchenServices([](KitchenServices& s) { s.variantName = ...; });
bool setDefaultKitchenServices(std::function<void(KitchenServices&)> install);
// The area that keeps the in-memory products installs its dish-centre look-up as the default (at
// library load); returns true so that it can initialise a static.
using DishCentreLookup = std::function<std::optional<QString>(const QString& dishCode)>;
bool setDefaultDishCentreLookup(DishCentreLookup lookup);

// Hands the batch to the ticket writer; true when it queued every ticket (also for an empty batch).
bool sendKitchenBatch(const KitchenBatch& batch);

// Hands batches over inside the unit of work that stores their order, so that the order and its
// queued tickets are committed together or not at all. The unit must have the order-terminal
// file (DbTarvo) attached as "tarvo"; the caller holds the order-terminal flag (BloccaDb) around
// the unit, as the unit's queue rows are written without taking it again.
//
//   KitchenTicketsInUnit tickets;
//   tickets.prepare(batch);                                   // before the unit: the files
//   { UnitOfWork uow(dbZorid, {{&DbTarvo, "tarvo"}}); ...; printed = tickets.send(uow); uow.commit(); }
//   printed = tickets.printHeld() && printed;                 // after the commit
class KitchenTicketsInUnit {
public:
    // The writer's files of the batch (nothing for an empty batch).
    void prepare(const KitchenBatch& batch);
    // The prepared batches to the ticket writer, the print router's queue rows written by uow;
    // true when every ticket was prepared and queued. The direct printer routes (this PC's
    // parallel printer, TM675) are held until printHeld. Throws AppError when a queue row could
    // not be written: the unit must not commit.
    bool send(platform::UnitOfWork& uow);
    // After the commit: the held prints, each once; true when every one printed (failures logged).
    bool printHeld();
    // When the unit did not commit: the ticket files written ahead are removed, so no ticket of an
    // order that was not stored is left for a later print.
    void discard();

private:
    std::vector<PreparedTickets> prepared_;
    bool preparedAll_ = true;
    std::vector<std::function<void()>> held_;
};

// Fills slot of the batch for a dish line given by its code: centre (TabellaPiatti), variant text,
// table, room, waiter, covers of the order window, state and weight. Returns the slot, or 0 when
// the dish has no centre, is not found or cannot be read: the slot is then left as it was.
// Piatto, Quantita and QuantitaPrecedente are the caller's.
qint16 ValorizzaVetPerStampa(KitchenBatch& batch, const QString& codPiatto, const QString& tavolo, const QString& sala,
                             qint32 var1, qint32 var2, qint32 var3, qint32 var4, const QString& peso, qint32 slot,
                             const QString& stato, const QString& cameriere);
