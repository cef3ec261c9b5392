// Closing a sale on the till: the total key, printing and booking the receipt, stock, customer
// discounts and job cards (the work itself in saleclosing.h); parked receipts, the check timer and
// the skin-click dispatch log that they are not built yet until their group lands.
#include "cashdesk/base/chargelines.h"
#include "core/settings/receiptlimit.h"
#include "cashdesk/customeraccount/accountcards.h"
#include "cashdesk/sale/parkedreceipts.h"
#include "cashdesk/sale/scaleorders.h"
#include "cashdesk/base/cashdeskroles.h"
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "restaurant/base/restaurantstate.h"
#include "cashdesk/sale/consumptionlists.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/takings/takings.h"
#include "cashdesk/base/tillneighbours.h"
#include "core/base/typedamounts.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/paymentkeywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "fiscal/devicehost.h"
#include "fiscal/dispatcher.h"
#include "fiscal/epson.h"
#include "platform/clock.h"
#include "restaurant/prebill/billvectors.h"
#include "restaurant/kitchen/kitchenbatch.h"
#include "restaurant/orders/ordercounter.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/prebill/prebill.h"
#include "restaurant/bill/takingsfile.h"
#include "restaurant/startup/restaurantcleanup.h"
#include "core/startup/mainroutine.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// The return line the return window puts on the receipt: the service product "RESO".
bool holdsReturn(const ListModel& list) {
    const qint32 reso = restaurantState().CodArticoloReso;
    if (reso == 0) return false;
    for (const ListItem& row : list.items())
        if (row.cell(receipt::CodProdotto).trimmed() == QString::number(reso)) return true;
    return false;
}

QString stFisc(const QString& section, const QString& key, const QString& def) {
    return LeggiIni(settings::filePath(settings::File::StationStFisc), section, key, def);
}
bool blankText(const QString& s) { return s.trimmed().isEmpty(); }
// The figure a total label of the till shows: the receipt's figure cut to the cent, as the
// labels write it; none while the label is empty.
platform::Currency shownFigure(const QLabel* label, platform::Currency value) {
    return blankText(label->text()) ? platform::Currency() : cutToCents(value);
}

std::optional<DepartmentFlags> departmentFlags(const QString& code) {
    QSqlQuery q = DbBar.query(QStringLiteral("SELECT Iva, NoFiscale FROM Reparti WHERE CAST(Cod AS TEXT) = ?"), {code});
    if (!q.next()) return std::nullopt;
    return DepartmentFlags{q.value(0).toDouble(), q.value(1).toBool()};
}

// Holds the till's closing flag while the total key runs, whichever way it leaves.
class ClosingScope {
public:
    explicit ClosingScope(QLineEdit* scanBox) : box_(scanBox) {
        cashDeskState().ChiusuraInCorso = true;
        box_->setReadOnly(true);
    }
    ~ClosingScope() {
        cashDeskState().ChiusuraInCorso = false;
        box_->setReadOnly(false);
    }

private:
    QLineEdit* box_;
};

}  // namespace

// --- The total key ---

void PrincipaleCassa::CmdTot_Cassa_Click() {
    CashDeskState& st = cashDeskState();
    // A press while a close runs (a key, the Enter key or a caller during one of its waits) is
    // refused: one sale, one fiscal receipt.
    if (st.ChiusuraInCorso) {
        st.TotaleNonEseguito = true;
        return;
    }
    if (!settlingPending_ && !tableSale_) settlePendingSales();
    st.TotaleNonEseguito = false;
    ListModel& list = Scontrino->model();
    // A receipt that already carries its closing rows: a second press does nothing. A payment form
    // chosen with nothing to sell (here or on an empty receipt below) is no choice: the next sale
    // starts in cash again, as after a cancelled choice, instead of being booked and printed in it.
    if (receiptClosed(list)) {
        st.TotaleNonEseguito = true;
        st.TipoPagamento = 1;
        return;
    }
    step(QStringLiteral("Totale cassa 0"), [&] {
        if (stationSettings().CassaConCodice.toUpper() != QLatin1String("FALSO")) return;
        if (const auto op = operatorOfSlot(st.ScontrinoCorrente)) tillNeighbours().setOperator(op->code, op->name);
    });
    if (!takeTypedAsTendered() && UltimoTasto == QStringLiteral("DigitaQtàImporto")) Invio_Click();
    UltimoTasto = QStringLiteral("CassaKey");
    if (list.count() == 0) {
        EmettiSuonoErrore();
        st.TotaleNonEseguito = true;
        st.TipoPagamento = 1;
        return;
    }

    ClosingScope closing(TxtBarCodeIntercettato);
    step(QStringLiteral("Totale cassa 1"), [&] {
        BloccaControlli(4);
        drawKey(CmdTot_Cassa, 2, QStringLiteral("MarroneSfondo"), 2, 15);
        CaricamentoInCorso->setVisible(true);
    });
    st.EsitoScontrino[0] = false;
    st.ScontoScontrino = {};
    BloccaControlli(1);
    chiudiVendita();
    bloccoFinale();
}

// Steps from the total to the ending; the final block follows in every case.
void PrincipaleCassa::chiudiVendita() {
    CashDeskState& st = cashDeskState();
    const auto fail = [&](bool printedFalse) {
        if (printedFalse) st.ScontrinoStampato = false;
        st.TotaleNonEseguito = true;
    };
    TotaleScontrino = CalcolaTotaleScontrino();
    TotaleTesto = amountDisplay(TotaleScontrino);

    // The site's receipt limit, read as the bill window reads it; none set asks nothing.
    const QString limit = cashDeskSettings().LimiteScontrino.trimmed();
    if (const auto ceiling = receiptLimit()) {
        if (TotaleScontrino > *ceiling) {
            const QString answer = NewMsgBox(
                Traduci(QStringLiteral("ATTENZIONE! Importo scontrino maggiore di €")) + QStringLiteral(" ") + limit +
                    translatePiece(QStringLiteral(" - \r\n")) + Traduci(QStringLiteral("Proseguire comunque?")),
                292, QStringLiteral("Ordalis"));
            if (answer == QLatin1String("7")) {
                EmettiSuonoErrore();
                return fail(true);
            }
        }
    }
    // A receipt of returned goods pays money back: its total may be below zero.
    if (TotaleScontrino < 0 && !holdsReturn(Scontrino->model())) {
        EmettiSuonoErrore();
        NewMsgBox(QStringLiteral("Risulta un TOTALE NEGATIVO - Verificare"), 16, QStringLiteral("Ordalis"));
        CE_Click();
        return fail(false);
    }
    ChiudiVetListaScontrino();
    if (st.EsitoScontrino[0]) return fail(false);
    markReceiptClosed(Scontrino->model());

    // The number: taken in one act, so two tills never print the same one.
    qint32 number = -1;
    step(QStringLiteral("Totale cassa 8"), [&] { number = receiptNumbering().take(); });
    if (number >= 0) st.NumeroScontrino = number;
    reachCloseStage(CloseStage::NumberTaken);

    if (st.EsitoScontrino[1]) {
        st.EsitoScontrino[1] = false;
        if (stationSettings().UnitaRemovibile.trimmed().isEmpty()) {
            NewMsgBox(QStringLiteral("Unità removibile non definita. Andare in impostazioni programma.  Transazione non eseguita!"), 0);
            st.TotaleNonEseguito = true;
        } else {
            step(QStringLiteral("NOKRegister"), [&] {
                const ReceiptFigures figures = receiptFigures(Scontrino->model(), st.ParolaSconto);
                const platform::Currency discount = figures.hasDiscount ? shownFigure(lblValoreSconto, figures.discount) : platform::Currency();
                const JournalSale sale =
                    registerJournalSale(receiptRows(Scontrino->model()), TotaleScontrino, discount, st.ParolaSconto,
                                        shownFigure(LblTot, figures.goods), cashDeskSettings().DetraiMagaz.toUpper() == QLatin1String("VERO"));
                if (!sale.takingsWritten) tellTakingsLineWaiting();
            });
            step(QStringLiteral("NOKRegister"), [&] {
                settleSaleCharges(receiptChargeKeys(Scontrino->model()), st.NumeroScontrino);
                CaricaConsumi();
            });
        }
        // A table's bill already has its order number: only the till's own sale takes one.
        if (!tableSale_) step(QStringLiteral("Totale cassa 9"), [&] { ScriviProgressivoComande(); });
        if (stFisc(QStringLiteral("DatiStampa"), QStringLiteral("StampaSemprePreconto"), QStringLiteral("Falso")).toUpper() ==
            QLatin1String("VERO"))
            step(QStringLiteral("Totale cassa 9"), [&] {
                PreparaVettorePerStampaInvioAutoPreconto(name());
                QString cassa = QStringLiteral("Cassa");
                StampaPreconto(1000, cassa, 1, QStringLiteral("Cassa"), QStringLiteral("0"), 0, 0);
            });
        return;
    }
    if (number < 0) {
        NewMsgBox(QStringLiteral("Registratore di cassa non acceso!"), 0);
        return fail(true);
    }

    // Print: the marks and the commands work on a copy of the rows taken now.
    ControllaStampaScontrinoNonFiscale();
    if (st.EsitoScontrino[0]) return fail(true);
    // A sale of the till's own is recorded as pending before its receipt goes out, so that a
    // station stopped after the print and before the booking does not lose it. A sale from a
    // table's bill has the order's own mark, which asks whether the receipt came out; its record
    // names the order, so that the answer books it once through the same booking.
    pendingId_ = 0;
    if (tableSale_ && tableOrder_ > 0) {
        try {
            SaleRecord pending = currentSale();
            const QDateTime at = platform::now();
            pending.date = at.date();
            pending.time = at.time();
            pendingId_ = keepPendingSale(pending, tableOrder_);
        } catch (...) {
            TracciaErrore(currentError(), name(), QStringLiteral("Totale cassa 10"));
            NewMsgBox(QStringLiteral("Scontrino fiscale non emesso: la vendita non può essere annotata."), 0);
            return fail(true);
        }
    } else if (!tableSale_) {
        try {
            SaleRecord pending = currentSale();
            const QDateTime at = platform::now();
            pending.date = at.date();
            pending.time = at.time();
            pendingId_ = keepPendingSale(pending);
        } catch (...) {
            TracciaErrore(currentError(), name(), QStringLiteral("Totale cassa 10"));
            NewMsgBox(QStringLiteral("Scontrino fiscale non emesso: la vendita non può essere annotata."), 0);
            return fail(true);
        }
    }
    StampaScontrinoCassa();
    if (st.EsitoScontrino[0]) {
        if (pendingId_ > 0) dropPendingSale(pendingId_);
        pendingId_ = 0;
        return fail(true);
    }

    st.ScontrinoStampato = true;
    reachCloseStage(CloseStage::Printed);
    registraVenditaStampata();
}

void PrincipaleCassa::registraVenditaStampata() {
    CashDeskState& st = cashDeskState();
    const QDateTime now = platform::now();
    if (blankText(TxtNumDocumento->text()))
        TxtNumDocumento->setText(regionalShortDate(now.date()) + QStringLiteral("*") + now.time().toString(QStringLiteral("HH:mm:ss")) +
                                 QStringLiteral("*-") + QString::number(st.NumeroScontrino));
    SaleRecord sale = currentSale();
    sale.date = now.date();
    sale.time = now.time();
    sale.pendingId = pendingId_;
    pendingId_ = 0;
    try {
        const BookingResult r = bookSale(sale);
        TxtCodCliente->setText(QString::number(r.customerCode));
        afterCardBooked(r);
    } catch (...) {
        // The receipt is printed: never print it again. The sale waits in the emergency record.
        const AppError e = currentError();
        TracciaErrore(e, name(), QStringLiteral("Totale cassa 12"));
        QString file;
        step(QStringLiteral("Totale cassa 12"), [&] { file = writeEmergencyRecord(sale, e.description); });
        // The note now stands for the sale; without it the pending record asks again later.
        if (!file.isEmpty() && sale.pendingId > 0) dropPendingSale(sale.pendingId);
        // A note that could not be written is not announced as written.
        NewMsgBox(file.isEmpty() ? Traduci(QStringLiteral("Scontrino stampato ma non registrato!"))
                                 : Traduci(QStringLiteral("Scontrino stampato ma non registrato: annotato in")) + QStringLiteral(" ") + file,
                  0);
    }
    if (!tableSale_) step(QStringLiteral("Totale cassa 13"), [&] { ScriviProgressivoComande(); });
    step(QStringLiteral("Totale cassa 13"), [&] {
        if (stFisc(QStringLiteral("DatiStampa"), QStringLiteral("StampaSemprePreconto"), QStringLiteral("Falso")).toUpper() !=
                QLatin1String("VERO") &&
            fiscalDevice().fiscalPrinter())
            return;
        PreparaVettorePerStampaInvioAutoPreconto(name());
        QString cliente = CmbClienti->currentText();
        const TillPayment payment{LblTotCli->text(), LblResto->text()};
        const platform::Currency discount = receiptFigures(Scontrino->model(), st.ParolaSconto).discount;
        StampaPreconto(2000, cliente, 1, CbRoomLabel->currentText(), st.ScontrinoCorrente, discount, 0,
                       &payment);
    });
    step(QStringLiteral("Totale cassa 14"), [&] {
        // A station that prints the pre-bill of the sale sends it to the centres in their place.
        if (!fiscalDevice().fiscalPrinter() ||
            stFisc(QStringLiteral("DatiStampa"), QStringLiteral("StampaSemprePreconto"), QStringLiteral("Falso")).toUpper() ==
                QLatin1String("VERO") ||
            !isVisible() || !stationSettings().BancoStampaCentri)
            return;
        PreparaStampaAutomaticaBanco();
        sendKitchenBatch(counterTickets_);
    });
}

// Sales a stopped station left pending: the operator says whether each receipt came out. Out: the
// sale is booked once, as it was recorded. Not out: it is printed and booked now as a sale of its
// own, and the rows on the till come back afterwards.
void PrincipaleCassa::settlePendingSales() {
    std::vector<PendingSale> waiting;
    step(QStringLiteral("Totale cassa 0"), [&] { waiting = pendingSales(); });
    for (PendingSale& p : waiting) {
        const QString question = Traduci(QStringLiteral("Lo scontrino N.")) + QStringLiteral(" ") + QString::number(p.sale.number) +
                                 QStringLiteral(" ") +
                                 translatePiece(QString::fromUtf8("è stato avviato ma non risulta registrato. È uscito dalla stampante?"));
        if (NewMsgBox(question, 4, QStringLiteral("Scontrino fiscale")) == QLatin1String("6")) {
            p.sale.pendingId = p.id;
            try {
                bookSale(p.sale);
            } catch (...) {
                TracciaErrore(currentError(), name(), QStringLiteral("Totale cassa 12"));
                NewMsgBox(Traduci(QStringLiteral("Scontrino stampato ma non registrato!")), 0);
            }
            continue;
        }
        dropPendingSale(p.id);
        ListModel& list = Scontrino->model();
        std::vector<RigaScontrino> current;
        for (const ListItem& item : list.items()) current.push_back(RigaScontrino::from(item));
        list.clear();
        for (const RigaScontrino& r : p.sale.rows) r.appendTo(list);
        // The recorded rows carry the closing rows: the total key writes them again.
        if (receiptClosed(list) && list.count() >= 2) {
            list.remove(list.count());
            list.remove(list.count());
        }
        settlingPending_ = true;
        settlingOwner_ = p.sale.parkedOwner;
        closeSale();
        settlingPending_ = false;
        settlingOwner_ = 0;
        list.clear();
        for (const RigaScontrino& r : current) r.appendTo(list);
    }
}

// The slot whose parked rows are the receipt on the till; 0 while the till's own rows of an
// earlier run wait, unshown, for its key, and for a table's bill.
qint32 PrincipaleCassa::receiptSlotOwner() const {
    if (tableSale_) return 0;  // a table's bill is no slot's receipt
    const int owner = slotOwner(cashDeskState().ScontrinoCorrente);
    return owner == 6 && !cassaRipresa_ ? 0 : owner;
}

// What the booking needs of the till, read now.
SaleRecord PrincipaleCassa::currentSale() {
    CashDeskState& st = cashDeskState();
    SaleRecord s;
    s.number = st.NumeroScontrino;
    s.operatorCode = tillNeighbours().operatorCode();
    s.parkedOwner = settlingPending_ ? settlingOwner_ : receiptSlotOwner();
    s.paymentForm = static_cast<qint16>(st.TipoPagamento);
    step(QStringLiteral("Totale cassa 12"), [&] { s.paymentName = paymentKeyword(s.paymentForm); });
    for (const auto& [form, amount] : st.PagamentiMisti) s.payments.push_back({static_cast<qint16>(form), amount});
    s.total = TotaleScontrino;
    s.parolaSconto = st.ParolaSconto;
    s.customerName = CmbClienti->currentText().trimmed();
    if (!s.customerName.isEmpty()) s.customerCode = saleServices().customerByName(s.customerName);
    s.room = TxtNumStanza->text().trimmed().isEmpty() ? QStringLiteral("0") : TxtNumStanza->text().trimmed();
    s.booking = TxtCodPrenotazione->text().trimmed().toInt();
    // On credit by the station's setting or by "Consumo a credito", when the sale has a room, a
    // booking or a customer to owe it: a sale to nobody would be owed by no one, and is paid.
    const bool someone = s.room.toInt() != 0 || s.booking != 0 || !s.customerName.isEmpty();
    const bool credit = showStationCredit() || CkConsumoAcredito->isChecked();
    s.onCredit = VenditaACredito = credit && someone;
    s.activeCustomer = st.CodiceClienteAttivo;
    s.docNumber = TxtNumDocumento->text();
    s.notes = NoteVendita;
    s.cardNotes = TxtNoteScheda->text();
    s.warehouse = TxtIdMagazzino->text().trimmed().toInt();
    const ReceiptFigures figures = receiptFigures(Scontrino->model(), st.ParolaSconto);
    s.totalToPay = blankText(lblTotalePagare->text()) ? TotaleScontrino : cutToCents(figures.due());
    s.receiptDiscount = figures.hasDiscount ? shownFigure(lblValoreSconto, figures.discount) : platform::Currency();
    s.parts.card = !st.VenditaDaConto;
    s.settledCharges = receiptChargeKeys(Scontrino->model());
    const ListModel& list = Scontrino->model();
    for (int i = 1; i <= list.count(); ++i)
        if (isChargeRow(list.item(i))) s.carriedRows.push_back(static_cast<size_t>(i - 1));
    s.setRows(receiptRows(list));
    return s;
}

// The end of every press that got past the empty-receipt check.
void PrincipaleCassa::bloccoFinale() {
    CashDeskState& st = cashDeskState();
    const int owner = slotOwner(st.ScontrinoCorrente);
    step(QStringLiteral("Totale cassa 15"), [&] {
        if (settlingPending_) return;  // the stopped sale's slot is not the one on the till
        if (owner >= 1 && owner <= TastoConto.ubound() + 1 && TastoConto.exists(owner - 1)) {
            setControlTag(TastoConto[owner - 1], QStringLiteral("Passivo"));
            TastoConto[owner - 1]->setStyleSheet(QStringLiteral("background-color: #FFE0C0;"));
        }
    });
    if (!st.TotaleNonEseguito) {
        // The booking took the receipt's parked rows with it; this covers a sale printed and not booked.
        step(QStringLiteral("Totale cassa 15"), [&] {
            if (!settlingPending_ && receiptSlotOwner() > 0) dropParkedReceipt(owner);
        });
        step(QStringLiteral("Totale cassa 15"), [&] {
            if (!settlingPending_) dropScaleOrders(QStringLiteral("%1").arg(owner, 2, 10, QLatin1Char('0')));
        });
    }
    SBloccaControlli(1);
    SBloccaControlli(2);
    SBloccaControlli(4);
    st.TipoPagamento = 1;
    st.ContatoreTick = 0;
    st.PagamentiMisti.clear();
    st.VenditaDaConto = false;
    NoteVendita.clear();
    st.CodiceClienteAttivo = ResetCodiceClienteAttivo();
    PulisciVarCliente();
    step(QStringLiteral("Totale cassa 16"), [&] {
        hideCardPanel();
        // The amount tendered and the change of a closed sale stay in view while the drawer is
        // open: the till's start state takes them off with the receipt.
        if (!st.TotaleNonEseguito && !LblTotCli->text().trimmed().isEmpty()) return;
        lblIndicazioni[4]->setVisible(false);
        lblIndicazioni[5]->setVisible(false);
        LblTotCli->setVisible(false);
        LblResto->setVisible(false);
    });
    st.VenditaConclusa = true;
    step(QStringLiteral("Totale cassa 17"), [&] {
        CmdTot_Cassa->setEnabled(true);
        drawKey(CmdTot_Cassa, 2, QStringLiteral("MarroneSfondo"), 1, 15);
        CaricamentoInCorso->setVisible(false);
        if (isVisible()) TxtBarCodeIntercettato->setFocus();
    });
}

// --- Print ---

qint32 PrincipaleCassa::RecuperaIndiceScontriniEmessi() { return receiptNumbering().lastIssued(); }

void PrincipaleCassa::ControllaStampaScontrinoNonFiscale() {
    step(QStringLiteral("ControllaStampaScontrinoNonFiscale"), [&] {
        ListModel& list = Scontrino->model();
        ReceiptRows rows = receiptRows(list);
        markNonFiscalRows(rows, departmentFlags, [](const QString& key) {
            return stFisc(QStringLiteral("RegCassa"), key, QString::fromLatin1(kNfpPrint));
        });
        for (int i = 1; i <= list.count() && size_t(i) <= rows.size(); ++i)
            list.item(i).setSubItems(receipt::Reparto, rows[size_t(i - 1)][receipt::Reparto]);
    });
}

void PrincipaleCassa::StampaScontrinoCassa() {
    CashDeskState& st = cashDeskState();
    try {
        const ReceiptRows rows = receiptRows(Scontrino->model());
        if (!blankText(TxtDescrizioneScontrino->text()) && fiscalDevice().Modello.trimmed().toUpper() == QLatin1String("EPSON-T90"))
            if (funzioniT90().StampaDescrizioneT90(TxtDescrizioneScontrino->text()) == FiscalResult::Failed) st.EsitoScontrino[0] = true;
        const FiscalPrintPlan plan = planFiscalReceipt(
            rows, {st.ParolaSconto, tendered_, tenderedChange(), [](const QString& code) { return CodificaRepartoMisuratore(code); }});
        st.ScontoScontrino = plan.discount;
        if (plan.failed) {
            // a percentage line of no quantity has no unit price
            TracciaErrore(AppError(11, QStringLiteral("Division by zero")), QStringLiteral("FunzioniSCONTRINO"), QStringLiteral("Generale"));
            st.EsitoScontrino[0] = true;
        }
        // A command the device refuses ends the print: nothing after it could make a whole receipt.
        for (const FiscalCommand& c : plan.commands) {
            if (st.EsitoScontrino[0]) break;
            if (sendFiscalCommand(c) == FiscalResult::Failed) st.EsitoScontrino[0] = true;
            if (&c == &plan.commands.front()) reachCloseStage(CloseStage::Printing);
        }
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("FunzioniSCONTRINO"), QStringLiteral("Generale"));
        st.EsitoScontrino[0] = true;
    }
}

// --- The booking routines alone (the total key books them together, in one unit) ---

bool PrincipaleCassa::bookAlone(const QString& procedure, const std::function<void(SaleRecord&)>& only) {
    bool booked = false;
    step(procedure, [&] {
        SaleRecord s = currentSale();
        s.date = platform::now().date();
        s.time = platform::now().time();
        s.parts = {false, false, false, false, false, false};
        s.settledCharges.clear();
        only(s);
        const BookingResult r = bookSale(s);
        booked = true;
        if (s.parts.card) afterCardBooked(r);
    });
    return booked;
}

void PrincipaleCassa::SalvaContabilita(platform::Currency totale) {
    bookAlone(QStringLiteral("SalvaContabilita"), [&](SaleRecord& s) {
        s.total = totale;
        s.parts.lines = true;
    });
}

// The receipt's header alone: the lines, the discount and the cash float are SalvaContabilita's.
void PrincipaleCassa::SalvaDatiScontrinoInDb(platform::Currency totale) {
    bookAlone(QStringLiteral("SalvaDatiScontrinoInDb"), [&](SaleRecord& s) {
        s.total = totale;
        s.parts.header = true;
    });
}

void PrincipaleCassa::RegistraUscite(qint32) {
    bookAlone(QStringLiteral("RegistraUscite"), [](SaleRecord& s) { s.parts.movements = true; });
}

void PrincipaleCassa::DecurtazioneMagazzinoCassa() {
    bookAlone(QStringLiteral("DecurtazioneMagazzinoCassa"), [](SaleRecord& s) { s.parts.stock = true; });
}

void PrincipaleCassa::RegistraScontiCliente() {
    bookAlone(QStringLiteral("RegistraScontiCliente"), [](SaleRecord& s) { s.parts.discounts = true; });
}

// A card that could not be stored is told, and nothing of it is charged (the unit is undone).
void PrincipaleCassa::CmdRegistrascheda(qint32) {
    if (bookAlone(QStringLiteral("CmdRegistrascheda"), [](SaleRecord& s) { s.parts.card = true; })) return;
    step(QStringLiteral("CmdRegistrascheda"), [] { showAccountNotice(QStringLiteral("Operazione non effettuata...")); });
}

// What the room charge of a booked job card reports, then the account's lists again.
void PrincipaleCassa::afterCardBooked(const BookingResult& r) {
    for (const QString& notice : r.notices) step(QStringLiteral("CmdRegistrascheda"), [&] { NewMsgBox(notice, 0); });
    CaricaConsumi();
}

void PrincipaleCassa::PreparaStampaAutomaticaBanco() {
    const QString procedure = QStringLiteral("PreparaStampaAutomaticaBanco");
    ReceiptRows rows;
    step(procedure, [&] {
        rows = receiptRows(Scontrino->model());
        counterTickets_ = KitchenBatch{};
        fillCounterTickets(rows, txtTavolo->text(), txtsala->text(), txtCoperti->text(), counterTickets_);
    });
    // The ticket lines hold 200 rows: each row of a product past them is not sent, and is logged.
    int sent = 0;
    for (const RigaScontrino& r : rows) {
        bool product = false;
        r[receipt::CodProdotto].trimmed().toLongLong(&product);
        if (!product) break;
        if (++sent > counterTickets_.NumRighePerStampa)
            step(procedure, [] { throw AppError(9, QStringLiteral("Subscript out of range: no ticket line left")); });
    }
}

QString PrincipaleCassa::Rilevaturno(const QString& ora) { return activeShift(platform::now().date(), readTimeOfDay(ora)); }

void PrincipaleCassa::EmettiSuonoErrore() {
    step(QStringLiteral("emettisuono"), [&] {
        if (LeggiIni(settings::filePath(settings::File::StationSetUp), QStringLiteral("BeepErrore"), QStringLiteral("Attivo"), QStringLiteral("?"))
                .toUpper() == QLatin1String("VERO"))
            cashDeskServices().beep(50, 500);
    });
}
















void PrincipaleCassa::CaricaConsumi() {
    step(QStringLiteral("CaricaConsumi"), [&] {
        const auto code = [](QLineEdit* box) { return box->text().trimmed().toInt(); };
        loadConsumption(LstConsumiDaPagare->model(), LstConsumiPagati->model(), code(TxtCodCliente), code(TxtNumStanza),
                        code(TxtCodPrenotazione));
    });
}

// --- Small key routines ---

// The wait of the device host, whose control's answer frame ends it.
bool PrincipaleCassa::RxDevice() { return ::RxDevice(); }

void PrincipaleCassa::KeyFunction(qint16& index) {
    step(QStringLiteral("key function"), [&] {
        QString key;
        if (index < 0) key = QString::number(index + 1);
        else if (index <= 8) key = QString::number(index + 1);
        else if (index == 9) key = QStringLiteral("0");
        else if (index == 11) key = QString(typedDecimalMark());
        TextPesoMan->setText(TextPesoMan->text() + key);
    });
}

QVariant PrincipaleCassa::ControlloValoriNumericiPostVirgola(const QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    return QVariant::fromValue<qint16>(comma < 0 ? 0 : static_cast<qint16>(text.size() - comma - 1));
}


namespace {

// The master's start: what a stopped station left waiting, the till's pending sales last.
void resumeInterruptedWork() {
    resumeInterruptedRestaurantWork();
    try {
        if (!pendingSales().empty()) form<PrincipaleCassa>().settlePendingSales();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("PrincipaleCassa"), QStringLiteral("settlePendingSales"));
    }
}

[[maybe_unused]] const bool resumeRegistered = registerStartupStep(&StartupHooks::ResumeInterruptedWork, &resumeInterruptedWork);

}  // namespace
