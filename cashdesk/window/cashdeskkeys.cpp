// The till's function keys and frames: weight and price, payment form, ticket, price level,
// return, leaving the till, the receipt-frame double click, the customer and room frame with its
// payment key, the warehouse and keys-per-page combos, the skin elements' dispatch, the receipt
// reprint, the "Cliente" key, product labels, the barcode test and the video preview.
#include "cashdesk/window/cashdeskwindow.h"
#include "core/forms/paintnow.h"
#include "cashdesk/base/cashdeskroles.h"
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/base/labelautomation.h"
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/sale/tillrecords.h"
#include "core/base/keywords.h"
#include "core/base/paymentkeywords.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/typedamounts.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/forms/formbackground.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/camerapreview.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/receipthistory.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "core/startup/mainroutine.h"
#include "fiscal/dispatcher.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerregister.h"
#include "masterdata/departments.h"
#include "masterdata/paymentforms.h"
#include "masterdata/products.h"
#include "hotel/rooms.h"
#include "hotel/occupants.h"
#include "warehouse/warehouses.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "cashdesk/base/serialport.h"
#include "core/forms/focussink.h"
#include "platform/taskbar.h"
#include "platform/videocapture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QSignalBlocker>
#include <QCheckBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextStream>

using namespace receipt;

namespace {

// The value of UltimoTasto while a figure is being typed. Handlers that find it call Invio_Click
// first, so that the typed figure is entered before their own work, and they must test it before
// they store their own key name.
const QString kDigitando = QStringLiteral("DigitaQtàImporto");

bool isNumber(const QString& text) { return isRegionalNumber(text.trimmed()); }
double numberOf(const QString& text) { return readRegionalNumber(text.trimmed()); }

// A code box: its number, "0" written back when it holds no number.
qint32 codeBox(QLineEdit* box) {
    // Writing "0" back matters beyond this read: CmbClienti_Click and the room handlers compare
    // the box texts with "0" to see whether a code is set.
    if (!isNumber(box->text())) box->setText(QStringLiteral("0"));
    return static_cast<qint32>(numberOf(box->text()));
}

QString setupIni() { return station().programFolder + QStringLiteral("\\Setup.ini"); }

// Only the word Vero, in any case and with blanks around it, switches a setting on. A missing key
// reads as Falso, and a value such as 1 counts as off.
bool settingOn(const QString& section, const QString& key) {
    return LeggiIni(settings::filePath(settings::File::StationSetUp), section, key, QStringLiteral("Falso")).trimmed().toUpper() ==
           QLatin1String("VERO");
}

void showInfo(const QString& text) {
    frmInfo& info = form<frmInfo>();
    info.lblMsg->setText(text);
    info.Show(vbModal);
}

}  // namespace

// --- Weight and price ---

// A touched box's figure is selected after the touch has placed the cursor, so that it stays so.
static void selectWhole(QLineEdit* box) {
    box->selectAll();
    // The box is also the timer's context, so the queued call is dropped if the box is destroyed
    // before it runs.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
}

void PrincipaleCassa::TextPesoMan_GotFocus() {
    selectWhole(TextPesoMan);
    // Records which of the two boxes of the weight frame took the focus last; the price box stores
    // its own word in the same way.
    CampoManuale = QStringLiteral("QtaPeso");
}

void PrincipaleCassa::TextPrezzoMan_GotFocus() {
    selectWhole(TextPrezzoMan);
    CampoManuale = QStringLiteral("Prezzo");
}

void PrincipaleCassa::CmdConfermaPeso_Click() {
    CashDeskState& st = cashDeskState();
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("CmdConfermaPeso_Click"), body); };
    ListModel& l = Scontrino->model();
    // With an empty receipt there is no line to change, and the frame stays up.
    if (l.count() == 0) return;
    // The decimal mark of the interface in both fields, before they are read; a field that is no
    // number leaves both as typed and the frame up.
    QString typed[2] = {TextPesoMan->text(), TextPrezzoMan->text()};
    // An Italian station turns 1.5 into 1,5 and any other turns 1,5 into 1.5. Both texts are
    // checked before either box is written.
    for (QString& t : typed) {
        if (station().italian()) t.replace(QLatin1Char('.'), QLatin1Char(','));
        else t.replace(QLatin1Char(','), QLatin1Char('.'));
        if (!isNumber(t)) return;
    }
    TextPesoMan->setText(typed[0]);
    TextPrezzoMan->setText(typed[1]);
    s([&] { FramePeso->setVisible(false); });
    s([&] { enableFinishingKeys(); });
    // The frame's tag holds the receipt row being weighed, counted from 1. An empty or non-numeric
    // tag reads as 0 and is refused on the next line, as is a row that no longer exists; by then
    // the frame is already closed and the keys are enabled.
    const int riga = controlTag(FramePeso).toInt();
    if (riga < 1 || riga > l.count()) return;
    const QString codProdotto = l.item(riga).cell(CodProdotto);
    // The weight frame's boxes, read once here.
    const double peso = FormattaNumero(TextPesoMan->text(), false);
    const platform::Currency prezzo = amountFromText(TextPrezzoMan->text());
    const TillQuantity pesoRiga{peso, TextPesoMan->text()};
    const QString um = txtUm->text().toUpper();
    // The price is per thousand for GR and per hundred for CM. 250 GR at 12.00 gives 3000, divided
    // by 1000 makes 3.00; 150 CM at 4.00 gives 600, divided by 100 makes 6.00. With any other unit
    // the amount is simply price times quantity.
    platform::Currency importo = prezzo * peso;
    if (um == QLatin1String("GR")) importo = importo / 1000;
    else if (um == QLatin1String("CM")) importo = importo / 100;
    s([&] {
        // The sale's own lines are kept apart from the list on screen and must carry the same
        // figures. They are searched by product code from entry 1, and the search ends at the
        // first match. Each line holds its figures twice, as texts and as typed values, and both
        // are set.
        for (size_t i = 1; i < st.VetRigheScontrino.size(); ++i) {
            RigaScontrino& v = st.VetRigheScontrino[i];
            if (v[CodProdotto] != codProdotto) continue;
            v[PrezzoUn] = TextPrezzoMan->text();
            v[Qta] = TextPesoMan->text();
            v[Importo] = amountText(importo);
            v.line.unitPrice = prezzo;
            v.line.unitPriceBlank = false;
            v.line.quantity = Quantity::fromDouble(peso);
            v.line.amount = importo.rounded(2);
            break;
        }
    });
    s([&] {
        // The row on screen gets the same price, quantity and amount; changed() follows once all
        // three are in place.
        ListItem& row = l.item(riga);
        setTillUnitPrice(row, prezzo, TextPrezzoMan->text());
        setTillQuantity(row, pesoRiga);
        setTillAmount(row, roundedAmount(importo));
        l.changed();
    });
    // The product's place in the memory list; 0 means it is not there, which is why the uses below
    // test it.
    const int at = cercacampoprodotti(codProdotto, 1);
    if (CkRegistraPrezzo->isChecked())
        s([&] {
            // With the box ticked, the price becomes the product's own: first in the database,
            // then in memory, so that later sales in this run find it too. A product missing from
            // memory is still updated in the database.
            DbBar.exec(QStringLiteral("UPDATE Prodotti SET Prezzo1 = ? WHERE Cod = ?"), {QVariant::fromValue(prezzo), codProdotto.toLongLong()});
            if (at == 0) return;
            RecordProdottoRam p = ProdottiRam()[at];
            p.Prezzo1 = prezzo;
            ProdottiRam().update(at, p);
        });
    s([&] {
        // The discount is applied only after the row has its new price and amount, and before
        // CalcoloIndAVideo is called.
        if (st.CodiceClienteAttivo > 0 && at > 0) applyCustomerDiscount(riga, ProdottiRam()[at].BarCode);
    });
    s([&] { CalcoloIndAVideo(); });
    focusSink(this);
}

void PrincipaleCassa::CmdAnnullaPeso_Click() {
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("CmdAnnullaPeso_Click"), body); };
    s([&] { FramePeso->setVisible(false); });
    s([&] { enableFinishingKeys(); });
    s([&] { CE_Click(); });
}

// --- Payment form, ticket, price level, return ---

void PrincipaleCassa::CmdFormePagamento_Click() {
    CashDeskState& st = cashDeskState();
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("CmdFormePagamento_Click"), body); };
    s([&] {
        // The typed figure is first offered as the money tendered. Only when takeTypedAsTendered
        // declines it, and a figure is still being typed, is it entered as the Invio key would do.
        if (!takeTypedAsTendered() && UltimoTasto == kDigitando) Invio_Click();
    });
    UltimoTasto = QStringLiteral("FormePagamentoKey");
    s([&] {
        // Cleared before the dialog opens, so that leaving it without a choice reads as 0 and not
        // as the form chosen last time.
        NumFormaPagamento = 0;
        form<FormePagamento>().Show(vbModal);
        st.TipoPagamento = NumFormaPagamento;
    });
    // No choice falls back to form 1 and leaves the sale open. Meal tickets only open their frame,
    // and the sale goes on from CmdConfermaTicket_Click. Any other form goes straight to the
    // total.
    if (st.TipoPagamento < 1) {
        st.TipoPagamento = 1;
        focusSink(this);
    } else if (st.TipoPagamento == kPaymentMealTicket) {
        s([&] {
            TxtTotaleTicket->clear();
            mealTickets_.reset();
            Pausa(100);
            FrTicket->setVisible(true);
            FrTicket->raise();
            if (isVisible()) TxtTotaleTicket->setFocus();
        });
    } else {
        s([&] { CmdTot_Cassa_Click(); });
    }
}

void PrincipaleCassa::CmdConfermaTicket_Click() {
    FrTicket->setVisible(false);
    // The split between tickets and cash has to be in place before the total is run on the next
    // line.
    takeMealTickets(typedAmount(TxtTotaleTicket->text()));
    CmdTot_Cassa_Click();
}

void PrincipaleCassa::takeMealTickets(const std::optional<platform::Currency>& tickets) {
    // Meal tickets worth less than the sale: the fiscal device takes the rest in cash, and so do
    // the books (each form its part, the cash part into the drawer's float). None typed, or 0,
    // leave the whole sale to cash, as the printer takes it; worth more than the sale, they pay the
    // sale (no change is given on tickets), on the printer as in the books.
    CashDeskState& st = cashDeskState();
    // Emptied first, so that the split of an earlier attempt does not stay with this sale.
    st.PagamentiMisti.clear();
    // what the total shows (cut to the cent, as its label writes it)
    const platform::Currency due = cutToCents(receiptFigures(Scontrino->model(), st.ParolaSconto).due());
    mealTickets_ = tickets;
    if (tickets) mealTickets_ = mealTicketsPaying(*tickets, due);
    const platform::Currency paid = mealTickets_.value_or(platform::Currency());
    // Example: a sale of 20.00 with tickets of 15.00 becomes 15.00 in tickets and 5.00 in cash.
    // With none typed it is 0 and 20.00. Tickets that cover the whole sale leave the list empty,
    // so there is no split.
    if (paid < due) st.PagamentiMisti = {{kPaymentMealTicket, paid}, {kPaymentCash, due - paid}};
    // The cash handed over pays the rest: the change is what is left of it after the rest.
    step(QStringLiteral("CmdConfermaTicket_Click"), [&] {
        if (const std::optional<platform::Currency> change = tenderedChange()) LblResto->setText(amountDisplay(*change));
    });
}

void PrincipaleCassa::CmdAnnullaTicket_Click() { FrTicket->setVisible(false); }

void PrincipaleCassa::CmdPrezzo_Click() {
    // Each part is caught and logged alone, so a picture that fails to load does not stop the
    // notice that names the new price level.
    const auto s = [this](const std::function<void()>& body) {
        try {
            body();
        } catch (...) {
            TracciaErrore(currentError(), objectName(), QStringLiteral("CmdPrezzo_Click"));
        }
    };
    // Read once, before the tag changes. From P1 the tag becomes P2, the icon Prezzo2.gif and the
    // notice "Prezzo Vendita 2"; from P2, or any other tag, everything turns to the first price.
    const bool p1 = controlTag(CmdPrezzo) == QLatin1String("P1");
    s([&] { setControlTag(CmdPrezzo, p1 ? QStringLiteral("P2") : QStringLiteral("P1")); });
    s([&] {
        const QString file = station().programFolder + QStringLiteral("\\Images\\Servizio\\") +
                             (p1 ? QStringLiteral("Prezzo2.gif") : QStringLiteral("Prezzo1.gif"));
        const QString path = platform::localPath(file);
        // A missing picture leaves the key with its present icon, which then does not follow the
        // level; the tag is what counts.
        if (QFile::exists(path)) CmdPrezzo->setIcon(QIcon(path));
    });
    s([&] { showInfo(p1 ? QStringLiteral("Prezzo Vendita 2") : QStringLiteral("Prezzo Vendita")); });
}

void PrincipaleCassa::CmdReso_Click() {
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("CmdReso_Click"), body); };
    s([&] {
        // Must run before UltimoTasto is overwritten below, or the typed figure would no longer be
        // recognised.
        if (UltimoTasto == kDigitando) Invio_Click();
    });
    UltimoTasto = QStringLiteral("ResoKey");
    ListModel& l = Scontrino->model();
    // A till still showing the last sale closed starts a receipt of its own for the return, as a
    // product key does: a line added to the closed receipt would never be printed or booked.
    s([&] {
        CashDeskState& st = cashDeskState();
        if (!st.VenditaConclusa && !receiptClosed(l)) return;
        st.VenditaConclusa = false;
        st.ContatoreTick = 0;
        RipristinaPartenza();
    });
    const int before = l.count();
    s([&] { cashDeskServices().returnGoods(Traduci(QStringLiteral("Scontrino")), RecuperaIndiceScontriniEmessi(), l); });
    s([&] {
        // An unchanged count means that the dialog added nothing; the current line then stays as
        // it was.
        if (l.count() == before) return;
        setControlTag(FrameTastiera, QString::number(l.count()));  // the return line is the current line
        Scontrino->scrollToBottom();
    });
    s([&] { CalcoloIndAVideo(); });
    // Only a line the dialog added issues the return receipt, not a product that is called so.
    for (int i = before + 1; i <= l.count(); ++i) {
        const QString descrizione = l.item(i).cell(Descrizione);
        // Both the word itself and its translation are looked for, and the comparison is
        // case-sensitive.
        if (!descrizione.contains(QLatin1String("Reso")) && !descrizione.contains(Traduci(QStringLiteral("Reso")))) continue;
        s([&] { CmdTot_Cassa_Click(); });
        // Success only for a return receipt that was closed; a close that failed has said why.
        if (!cashDeskState().TotaleNonEseguito && receiptClosed(l))
            s([&] { NewMsgBox(QStringLiteral("Operazione Eseguita correttamente"), 0); });
        // One return line is enough: without this return a second one would run the total again.
        return;
    }
}

// --- Leaving the till, the receipt frame's double click ---

void PrincipaleCassa::Functions_Click() {
    const QString procedure = QStringLiteral("chiama zorid");
    step(procedure, [&] { CmdChiudiVideoCassa(); });
    // The column widths of the four lists are saved before the till is hidden. The receipt list
    // has 14 columns and uses its own object name as the section; the other three have 8 and a
    // fixed section name.
    const std::pair<ListView*, const char*> lists[] = {{Scontrino, nullptr},
                                                       {LstCercaProd, "ListaCercaProdCassa"},
                                                       {LstConsumiDaPagare, "LstConsumiDaPagareCassa"},
                                                       {LstConsumiPagati, "LstConsumiPagatiCassa"}};
    for (const auto& [list, section] : lists)
        step(procedure, [&] {
            QString sezione = section ? QString::fromLatin1(section) : list->objectName();
            ScriviLarghezzaCampiLista(list->model(), section ? 8 : 14, sezione);
        });
    step(procedure, [&] { UnhideTaskbar(); });
    step(procedure, [&] {
        // The main window is shown before the till is hidden, so that there is no moment without a
        // window. CmdOrdalis_Click hides it instead, since the table plan takes its place.
        if (Form* main = formregistry::find(startwin::Principale)) main->setVisible(true);
    });
    step(procedure, [&] { Hide(); });
}

// The double click closes the sale without a fiscal receipt: only where the station allows it,
// after a question, and logged.
void PrincipaleCassa::frScontrino_DblClick() {
    try {
        if (!settingOn(QStringLiteral("Config"), QStringLiteral("ChiusuraNonFiscaleDoppioClick"))) return;
        // An empty receipt ends here without a question.
        if (Scontrino->model().count() == 0) return;
        if (NewMsgBox(Traduci(QStringLiteral("Chiudere la vendita senza scontrino fiscale?")), 36) != QLatin1String("6")) return;
        // Logged before the total runs, so that the entry exists even if the total fails
        // afterwards. Error number 0 is used because this is a record and not a failure.
        TracciaErrore(AppError(0, QStringLiteral("Vendita chiusa senza scontrino fiscale (doppio click)")), objectName(),
                      QStringLiteral("frScontrino_DblClick"));
        // The flag is raised only for the one call of the total below, and both the normal path
        // and the catch lower it again.
        cashDeskState().EsitoScontrino[1] = true;
        CmdTot_Cassa_Click();
        // A total that refused the sale left the flag raised: it would close the next sale without
        // its fiscal receipt.
        cashDeskState().EsitoScontrino[1] = false;
    } catch (...) {
        cashDeskState().EsitoScontrino[1] = false;
        TracciaErrore(currentError(), objectName(), QStringLiteral("frScontrino_DblClick"));
    }
}

void PrincipaleCassa::cmdApriCassetto_Click() {
    guard(QStringLiteral("cmdApriCassetto_Click"), [] { ComandoSuRegistratoreCassa(QStringLiteral("Apri_Cassetto")); });
    // The drawer key has taken the focus; the barcode box is emptied and gets it back, so that the
    // next code is typed there.
    TxtBarCodeIntercettato->clear();
    TxtBarCodeIntercettato->setFocus();
}

void PrincipaleCassa::cmdMinimizza_Click() {
    receiptHistory().open({});
}

// --- Typed barcode ---

void PrincipaleCassa::cmdBarCodeManual_Click() {
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("cmdBarCodeManual_Click"), body); };
    // Without the 1024 layout this key opens no barcode frame but switches between eat-in and
    // take-away. Its caption is the state: red for take-away, light for eat-in.
    if (!station().layout1024) {
        s([&] {
            const QString text = cmdBarCodeManual->text();
            const bool interno = text == QLatin1String("Interno") || text == Traduci(QStringLiteral("Interno"));
            // The take-away caption is the station's word; the eat-in one is "Interno" on every station.
            cmdBarCodeManual->setText(interno ? Traduci(QStringLiteral("Asporto")) : QStringLiteral("Interno"));
            cmdBarCodeManual->setStyleSheet(interno ? QStringLiteral("background-color: #FF0000;")
                                                    : QStringLiteral("background-color: #FFE0C0;"));
        });
        return;
    }
    s([&] {
        // A figure still being typed is entered first, before the barcode frame takes the focus.
        if (UltimoTasto == kDigitando) Invio_Click();
    });
    s([&] {
        setTwipsGeometry(frBarCode, 4200, 2040, 4815, 1575);
        // the stations' background picture inside the frame's border, under its caption
        CaricaSfondoPannello(frBarCode, ImgFrCodBarre);
        // Twips inside the frame: 4815 - 40 = 4775 wide from 20 leaves 20 on the right, and 1575 -
        // 220 = 1355 high from 200 leaves 20 at the bottom. The frame's own size must be set
        // before its picture is loaded.
        setTwipsGeometry(ImgFrCodBarre, 20, 200, 4815 - 40, 1575 - 220);
        frBarCode->setVisible(true);
        frBarCode->raise();
        // The focus is asked for only while the till itself is on screen.
        if (isVisible()) txtBarCodeManual->setFocus();
    });
}

// --- Customer and room frame ---

void PrincipaleCassa::CaricaFrameCliente(qint32& esito) {
    // Fills the customer page from the booking, customer and room boxes. Exactly one branch runs
    // at most, chosen by which codes are set, and then the card panel and the charges follow. The
    // result stays 0 on every path; failures are logged here and not reported through it.
    esito = 0;
    const auto s = [this](const std::function<void()>& body) {
        try {
            body();
        } catch (...) {
            TracciaErrore(currentError(), objectName(), QStringLiteral("clickcmdscheda"));
        }
    };
    s([&] { SSTabMultimediale->setCurrentIndex(1); });
    qint32 prenotazione = 0, cliente = 0, stanza = 0;
    s([&] {
        // All three codes are read before any branch runs. The branches write into the same boxes,
        // but the tests below keep to the values found on entry.
        prenotazione = codeBox(TxtCodPrenotazione);
        cliente = codeBox(TxtCodCliente);
        stanza = codeBox(TxtNumStanza);
    });
    const auto showRoom = [&](qint32 idStato) {
        // A label not listed yet is added first, so that the room shown is also among the entries.
        const QString label = CercaNumeroStanza(idStato);
        if (CbRoomLabel->findText(label) < 0) CbRoomLabel->addItem(label);
        CbRoomLabel->setCurrentText(label);
    };
    // A booking without a customer comes first, even if a room is set too: the room and the card
    // are then replaced by those of the booking. When the booking has no row, the boxes stay as
    // they are.
    if (cliente == 0 && prenotazione != 0) {
        s([&] {
            QSqlQuery q = dbPrenotazioni.query(
                QStringLiteral("SELECT IdScheda, IdStato, IdCliente FROM SituazioneServizi WHERE CodPrenotazione = ?"), {prenotazione});
            if (!q.next()) return;
            TxtNumStanza->setText(q.value(1).toString());
            TxtCodiceScheda->setText(q.value(0).toString());
            showRoom(q.value(1).toInt());
        });
    } else if (cliente == 0 && stanza != 0) {
        s([&] {
            // Only stays that are checked in count, and roomStayOrder decides with today's date
            // which of them comes first; LIMIT 1 takes that one.
            QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT IdScheda, IdStato, IdCliente, CodPrenotazione FROM SituazioneServizi "
                                                              "WHERE IdStato = ? AND FlagCheckIn <> 0 ") +
                                                   roomStayOrder(platform::now().date()) + QStringLiteral(" LIMIT 1"),
                                               {stanza});
            if (!q.next()) return;
            TxtCodiceScheda->setText(q.value(0).toString());
            // The stay's booking, by which its charges are read and the sale is charged.
            TxtCodPrenotazione->setText(q.value(3).toString());
            showRoom(stanza);
        });
        // Here the guests are asked for by room, with true as the last argument; the customer
        // branch below passes a booking code and false. The two must be changed together.
        s([&] { cashDeskServices().roomOccupants(stanza, LstOccupanti->model(), true); });
    } else if (cliente != 0 && stanza == 0) {
        // The first stay, in the table's order, of a booking the customer is a guest of: one
        // look-up however many stays the years have left.
        s([&] {
            ListModel& ospiti = LstOccupanti->model();
            QSqlQuery q = dbPrenotazioni.query(
                QStringLiteral("SELECT s.IdScheda, s.IdStato, s.CodPrenotazione FROM SituazioneServizi s WHERE EXISTS "
                               "(SELECT 1 FROM Alloggiati a WHERE a.IdPrenotazione = s.CodPrenotazione AND a.IdCliente = ?) "
                               "ORDER BY s.ID LIMIT 1"),
                {cliente});
            if (!q.next()) {
                // Stays were looked at and none is the customer's: no guests to show.
                if (dbPrenotazioni.query(QStringLiteral("SELECT 1 FROM SituazioneServizi LIMIT 1")).next()) ospiti.clear();
                return;
            }
            const qint32 scheda = q.value(0).toInt(), stato = q.value(1).toInt();
            // The guests come from the booking of the stay just found, and the code returned goes
            // into the booking box below, where CaricaConsumi runs after it.
            const qint32 codice = cashDeskServices().roomOccupants(q.value(2).toInt(), ospiti, false);
            TxtNumStanza->setText(QString::number(stato));
            TxtCodiceScheda->setText(QString::number(scheda));
            showRoom(stato);
            TxtCodPrenotazione->setText(QString::number(codice));
        });
        s([&] { CmbClienti->setCurrentText(shownCustomerName(CercaCodCliente(cliente))); });
    } else if (cliente != 0) {
        // With a room already set, only the customer's name is shown; room, card and booking boxes
        // are not looked up again.
        s([&] { CmbClienti->setCurrentText(shownCustomerName(CercaCodCliente(cliente))); });
    }
    // The card panel lies over the product keys: shown for a customer, hidden for a room or a
    // booking alone, where it would stand empty.
    s([&] {
        if (cliente != 0) FrameCardCliente(*this, cliente);
        else hideCardPanel();
    });
    // Last, because the branches above may have changed the booking, room and card boxes.
    s([&] { CaricaConsumi(); });
}

void PrincipaleCassa::CmbClienti_Click() {
    const auto s = [this](const std::function<void()>& body) {
        try {
            body();
        } catch (...) {
            TracciaErrore(currentError(), objectName(), QStringLiteral("ClickCliente"));
        }
    };
    // Painted at once: this handler keeps the event loop busy, so the notice would otherwise
    // appear only when the work is over.
    s([&] {
        CaricamentoInCorso->setVisible(true);
        paintNow();
    });
    // The name is kept before anything else runs, because an unknown customer is created under it
    // further down.
    const QString nome = CmbClienti->currentText();
    s([&] { TxtCodCliente->setText(QString::number(CercaNomeCliente(nome))); });
    int at = 0;
    s([&] { at = CercaCodClienteRam(static_cast<qint32>(numberOf(TxtCodCliente->text()))); });
    // Places in the memory list start at 1, so anything lower means that the name is not known. In
    // that case a notice is shown, the register is opened to create the customer, and the combo is
    // filled again.
    if (at >= 1) {
        s([&] { TxtNoteScheda->setText(ClientiRam()[size_t(at)].NoteCliente); });
        s([&] {
            // With all three codes at "0" there is nothing to load. The texts are compared, so an
            // unset code must read exactly "0".
            if (TxtCodCliente->text() != QLatin1String("0") || TxtCodPrenotazione->text() != QLatin1String("0") ||
                TxtNumStanza->text() != QLatin1String("0")) {
                qint32 esito = 0;
                CaricaFrameCliente(esito);
            }
        });
    } else {
        s([&] { showInfo(QStringLiteral("Cliente Non trovato.")); });
        s([&] { customerRegister().create(nome); });
        s([] { Pausa(2000); });
        s([&] { ElencaClienti(); });
    }
    // Reached on every path, since each step above catches its own errors; the notice cannot stay
    // up after a failure.
    s([&] { CaricamentoInCorso->setVisible(false); });
}

void PrincipaleCassa::CmdCli_Click() {
    CaricamentoInCorso->setVisible(true);
    customerRegister().browse(true, CmbClienti->currentText());
    // The combo is filled again after the register closes, so that customers added or renamed
    // there appear in it.
    ElencaClienti();
    CaricamentoInCorso->setVisible(false);
}

void PrincipaleCassa::CbRoomLabel_GotFocus() {
    ComboField rooms;
    // The text shown is carried through CaricaStanze and put back after the refill, because
    // clear() would lose it.
    rooms.text = CbRoomLabel->currentText();
    const QDate today = platform::now().date();
    CaricaStanze(rooms, 3, today, today, TxtCodPrenotazione->text() != QLatin1String("0"));
    // Clearing and refilling would send the combo's change signals as if the user had chosen a
    // room; they are held back until the method ends.
    const QSignalBlocker quiet(CbRoomLabel);
    CbRoomLabel->clear();
    CbRoomLabel->addItems(rooms.list);
    // A text that is not in the list gives index -1, so no entry is chosen; setEditText still
    // shows it.
    CbRoomLabel->setCurrentIndex(rooms.list.indexOf(rooms.text));
    CbRoomLabel->setEditText(rooms.text);
}

void PrincipaleCassa::CbRoomLabel_Click() {
    // The combo shows the room's label, while the box holds its id, by which CaricaFrameCliente
    // looks up the stay.
    TxtNumStanza->setText(QString::number(CercaIdStanza(CbRoomLabel->currentText())));
    if (TxtNumStanza->text() != QLatin1String("0") || TxtCodPrenotazione->text() != QLatin1String("0") ||
        TxtCodCliente->text() != QLatin1String("0")) {
        qint32 esito = 0;
        CaricaFrameCliente(esito);
    }
}

void PrincipaleCassa::CbMagazzino_Click() {
    const QString id = QString::number(CercaNomeMagazzino(CbMagazzino->currentText()));
    TxtIdMagazzino->setText(id);
    // The choice is also written to Setup.ini, so it outlasts this run of the program. After that
    // the departments are set up again and the first one is selected.
    ScriviIni(setupIni(), QStringLiteral("IdMagazzino"), QStringLiteral("DivivUvida"), id);
    InizializzaReparti();
    CmdSelRep_Click(0);
}

void PrincipaleCassa::CmbQuadro_Click() {
    const auto s = [this](const std::function<void()>& body) {
        try {
            body();
        } catch (...) {
            TracciaErrore(currentError(), objectName(), QStringLiteral("SalvaOrdine"));
        }
    };
    s([&] {
        // This loop still uses the old number of product keys, so it must run before the new one
        // is stored and the settings are read again. Keys that do not exist are skipped.
        for (int i = 0; i < cashDeskSettings().NumeroProdotti; ++i)
            if (CmdProdotto.exists(i)) mainWindow().DisegnaTasto(CmdProdotto[i], 60 + i, QStringLiteral("VerdeSfondo"), 3, this, 0);
    });
    // The new number has to be in Setup.ini before LEGGIIMPOSTAZCASSA is called; the key sizes and
    // the products of the selected department follow in that order.
    s([&] { ScriviIni(setupIni(), QStringLiteral("SchermoProdotti"), QStringLiteral("NumeroProdotti"), CmbQuadro->currentText()); });
    s([&] { LEGGIIMPOSTAZCASSA(); });
    s([&] { CalcolaDimPulsanti(); });
    s([&] {
        CashDeskState& st = cashDeskState();
        qint32 reparto = st.RepartoSelezionato, primo = 0;
        CaricaProdotti(reparto, primo, st.NomeRepartoSelezionato);
    });
    s([&] {
        TxtBarCodeIntercettato->clear();
        focusSink(this);
    });
}

void PrincipaleCassa::CmdPagamento_Click() {
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("LstConsumiDaPagare_Click"), body); };
    ListModel& r = Scontrino->model();
    // The question comes only when lines would be lost. The answer "7" keeps the receipt; any
    // other answer empties it.
    if (r.count() > 0 && NewMsgBox(QStringLiteral("Attenzione la lista non è vuota! Vuoi proseguire?"), 4) == QLatin1String("7"))
        return;
    r.clear();
    const ListModel& consumi = LstConsumiDaPagare->model();
    // Each charge is added in a step of its own, in the order of the list.
    for (int i = 1; i <= consumi.count(); ++i) s([&] { addChargeLine(consumi.item(i)); });
    s([&] { CalcoloIndAVideo(); });
}

// --- Skin elements ---

void PrincipaleCassa::ClickPulsante(int index) { EseguiPulsante(index); }

// Maps a skin element's number to the handler of its key. The visual effect runs first, for every
// number. Then the ranges subtract their first number: 13 is numeric key 3, 51 is department key 2
// and 62 is product key 3.
void PrincipaleCassa::EseguiPulsante(int index) {
    step(QStringLiteral("EseguiPulsante"), [&] { mainWindow().EffettoTasto(index, this, 1); });
    // Element 41 has the effect only and no handler.
    if (index == 41) return;
    if (index >= 59) return CmdProdotto_Click(index - 59);
    if (index >= 49 && index <= 56) return CmdSelRep_Click(index - 49);
    if (index >= 36 && index <= 40) return CmdSelPagRep_Click(index - 36);
    if (index >= 30 && index <= 35) return TastoConto_Click(index - 30);
    if (index >= 10 && index <= 21) return Numerica_Click(index - 10);
    // Single keys. Numbers found neither here nor in a range, such as 24 or 42, do nothing.
    switch (index) {
    case 0: return Functions_Click();
    case 1: return CmdTot_Cassa_Click();
    case 2: return CE_Click();
    case 3: return CmdPerResto_Click();
    case 4: return cmdSubTotale_Click();
    case 5: return CmdFormePagamento_Click();
    case 6: return Meno_Click();
    case 7: return CmdReso_Click();
    case 8: return Command8_Click(5);
    case 9: return Command8_Click(6);
    case 22: return Invio_Click();
    case 23: return cmdSegnoPer_Click();
    case 25: return CmdCerca_Click();
    case 26: return CmdRiStampaScontrino_Click();
    case 27: return cmdBarCodeManual_Click();
    case 28: return cmdApriCassetto_Click();
    case 29: return cmdMinimizza_Click();
    case 44: return CmdOrdalis_Click();
    default: return;
    }
}

// --- Reprint and the customer's account ---

void PrincipaleCassa::RistampaScontrino(qint32 numScontrino, const QDate& dataEmissione, std::optional<qint32> closure) {
    // Every printer command is caught and logged alone. A line that fails therefore does not stop
    // the rest, and the closing Chiudi_NF is still sent, so that the document is not left open.
    const auto s = [this](const std::function<void()>& body) {
        try {
            body();
        } catch (...) {
            TracciaErrore(currentError(), objectName(), QStringLiteral("Ristampa scontrino"));
        }
    };
    s([&] { ComandoSuRegistratoreCassa(QStringLiteral("Apri_NF")); });
    s([&] { ComandoSuRegistratoreCassa(QStringLiteral("Stampa_NF"), QStringLiteral("Ristampa scontrino")); });
    s([&] {
        ComandoSuRegistratoreCassa(QStringLiteral("Stampa_NF"), QStringLiteral("N.") + QString::number(numScontrino) +
                                                                    QStringLiteral("  Del ") +
                                                                    regionalShortDate(dataEmissione).replace(QLatin1Char('/'), QLatin1Char('-')));
    });
    std::vector<TillSaleLine> lines;
    // If the sale cannot be read, the list stays empty and the document closes with a total of 0.
    s([&] { lines = tillSaleLinesOfReceipt(dataEmissione, numScontrino, closure); });
    const auto print = [&](const QString& text, platform::Currency value) {
        s([&] {
            // The text is cut or padded to 26 characters and followed by two blanks, so amounts
            // start at column 29. "2 Caffè" has 7 characters and gets 19 blanks.
            ComandoSuRegistratoreCassa(QStringLiteral("Stampa_NF"), text.left(26).leftJustified(26) + QStringLiteral("  ") + amountText(value, false),
                                       QStringLiteral("0"));
        });
    };
    // The lines of no article are the receipt's discount and the shares of a split payment (which
    // cancel out): one discount line.
    platform::Currency totale, sconto;
    for (const TillSaleLine& line : lines) {
        // Every line counts towards the total, including those without an article. Articles of
        // 10.00 and 5.00 with a line of -1.00 print both articles, a discount of -1.00 and a total
        // of 14.00.
        totale += line.value;
        if (line.article == 0) {
            sconto += line.value;
            continue;
        }
        // A line without a product of its own (sold by department) shows its quantity alone.
        QString descrizione;
        // A failed look-up leaves the description empty, and the line is printed all the same.
        s([&] { descrizione = DbBar.scalar(QStringLiteral("SELECT Descrizione FROM Prodotti WHERE Cod = ?"), {line.article}).toString(); });
        print(regionalNumberText(line.quantity) + QLatin1Char(' ') + descrizione, line.value);
    }
    // Shares that cancel out leave 0, and then no discount line is printed.
    if (sconto != 0) print(parolaChiave(QStringLiteral("Sconto")), sconto);
    s([&] {
        ComandoSuRegistratoreCassa(QStringLiteral("Stampa_NF"),
                                   QStringLiteral("Tot. scontrino ") + amountText(totale, false),
                                   QStringLiteral("0"));
    });
    s([&] { ComandoSuRegistratoreCassa(QStringLiteral("Chiudi_NF")); });
}

void PrincipaleCassa::CmdRiStampaScontrino_Click() {
    QString ragioneSociale;
    try {
        const int at = CercaCodClienteRam(cashDeskState().CodiceClienteAttivo);
        // Without an active customer, or with one not in memory, the name stays empty and the
        // account is opened without it.
        if (at >= 1) ragioneSociale = ClientiRam()[size_t(at)].Ragione_Sociale;
    } catch (...) {
        TracciaErrore(currentError(), objectName(), QStringLiteral("cmdRistampascontrino"));
    }
    step(QStringLiteral("cmdRistampascontrino"), [&] { cashDeskServices().customerAccount(ragioneSociale); });
}

// --- Product labels ---

bool PrincipaleCassa::CreateOLEObjects() {
    try {
        // The factory is fetched and then called, hence the two pairs of brackets. An exception
        // and an empty result end the same way: labels_ is empty, the message appears and false is
        // returned.
        labels_ = labelAutomationFactory()();
    } catch (...) {
        labels_.reset();
    }
    if (labels_) return true;
    NewMsgBox(QStringLiteral("Unable to create OLE objects"), 0);
    return false;
}

bool PrincipaleCassa::StampaEtichette(const QString& barcode, const QString& descrizione, const QString& prezzo,
                                      const QString& taglia, const QString& colore, const QString& quantita) {
    try {
        // The flag is raised before the attempt, so creation is tried once from here and not for
        // each label. After a failed attempt, later calls stop at the next check with error 91.
        if (!OggettiEtichetteCreati) {
            OggettiEtichetteCreati = true;
            CreateOLEObjects();
        }
        if (!labels_) throw AppError(91, QStringLiteral("Object variable not set"));
        bool prepared = labels_->open(station().programFolder + QStringLiteral("\\DataBase\\LabelBarCode.Nvl"));
        QStringList names;
        if (prepared) {
            names = labels_->objectNames().split(QLatin1Char('|'));
            // The label's object names arrive as one text split at the bars. More than 20 are
            // refused, and fewer than 5 are filled up with empty names so that names[0] to
            // names[4] exist.
            if (names.size() > 20) throw AppError(9, QStringLiteral("Subscript out of range"));
            while (names.size() < 5) names << QString();
            prepared = labels_->setField(names[0], barcode) && labels_->setField(names[1], descrizione);
        }
        // A label file that does not open, or a barcode or description that is not accepted, is
        // logged and returns false without a message; an exception also shows one.
        if (!prepared) {
            TracciaErrore(AppError(0, QStringLiteral("Etichetta non preparata")), objectName(), QStringLiteral("StampaEtichette F"));
            return false;
        }
        // Price, size and colour are optional: their results are not checked, and the label prints
        // without them.
        labels_->setField(names[2], FormattaEuro(prezzo, false) + QStringLiteral(" €"));
        labels_->setField(names[3], QStringLiteral("Tg.:") + taglia);
        labels_->setField(names[4], colore);
        labels_->print(labelCopies(quantita), true);
        return true;
    } catch (...) {
        NewMsgBox(QStringLiteral("E' richiesta una stampante etichette Marlox. Contattare assistenza"), 0);
        TracciaErrore(currentError(), objectName(), QStringLiteral("StampaEtichette"));
        return false;
    }
}

// --- Barcode reader test and video ---

// The reader's diagnostic log (the station's SetUp.ini [CodiceBarre] Traccia): each record one
// line of the database folder's CodiceBarreDebug.ini, Windows-1252 with CR LF.
bool PrincipaleCassa::barcodeTraceOn() const { return settingOn(QStringLiteral("CodiceBarre"), QStringLiteral("Traccia")); }

void PrincipaleCassa::barcodeTrace(const QString& line) {
    platform::appendLine(station().databaseFolder() + QStringLiteral("\\CodiceBarreDebug.ini"), line);
}

// The reader test handles each key as the key handler does; its diagnostic log holds one line a
// key, Enter included.
void PrincipaleCassa::TxtBarCodeIntercettato_Prova(int keyAscii) { TxtBarCodeIntercettato_KeyPress(keyAscii, false); }

void PrincipaleCassa::MSComm1_OnComm() {
    // What the port has received is read and dropped, so that it does not pile up.
    step(QStringLiteral("MSComm1_OnComm"), [&] { MSComm1().readAll(); });
}

void PrincipaleCassa::Command2_Click() {
    const QString codes[] = {QStringLiteral("80679400\r"), QStringLiteral("80679387\r"), QStringLiteral("807627713\r"),
                             QStringLiteral("807627713\r"), QStringLiteral("807627713\r")};
    for (const QString& code : codes)
        for (const QChar c : code) {
            // The closing \r of each code stands for Enter. It is not printable, so it stays out
            // of the box but still goes to the key handler; the other characters are in the box
            // before the handler sees them.
            if (c.isPrint()) TxtBarCodeIntercettato->setText(TxtBarCodeIntercettato->text() + c);
            TxtBarCodeIntercettato_Prova(c.unicode());
        }
}

void PrincipaleCassa::CmdApriVideoCassa() {
    const QString procedure = QStringLiteral("CmdApriVideoCassa");
    step(procedure, [&] { toggleCameraPreview(PictureVideo, name(), procedure); });
}

void PrincipaleCassa::CmdChiudiVideoCassa() {
    // Capture stops before the placeholder picture is drawn, so that no later frame covers it.
    // Nothing is caught here: CmdCloseVideo_Click has its own catch, and CmdOrdalis_Click and
    // Functions_Click call this inside a step.
    platform::videoCapture().stop();
    showNoCameraPicture(PictureVideo);
}

void PrincipaleCassa::CmdCloseVideo_Click() {
    try {
        CmdChiudiVideoCassa();
    } catch (...) {
        TracciaErrore(currentError(), objectName(), QStringLiteral("CmdCloseVideo_Click"));
    }
}
