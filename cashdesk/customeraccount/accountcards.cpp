#include "cashdesk/customeraccount/accountcards.h"
#include "core/forms/paintnow.h"

#include "cashdesk/base/cashdeskroles.h"
#include "cashdesk/customeraccount/accountcharges.h"
#include "cashdesk/customeraccount/accountlines.h"
#include "cashdesk/customeraccount/accountreceipt.h"
#include "cashdesk/customeraccount/cassacliente.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "hotel/charges.h"
#include "hotel/occupants.h"
#include "hotel/roombill.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "masterdata/stockunloading.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "restaurant/kitchen/kitchenbatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <optional>

using platform::Currency;
namespace col = accountline;
namespace cons = accountline::consumption;

namespace {

// The stored movement a line holds; 0 for none (empty, "0" or no number).
qint32 movementOf(const ListItem& line) {
    bool ok = false;
    const qint32 id = line.cell(col::IdMovimento).trimmed().toInt(&ok);
    return ok && id > 0 ? id : 0;
}

}  // namespace

std::optional<double> storedQuantity(const ListItem& line) {
    const qint32 id = movementOf(line);
    if (id == 0) return std::nullopt;
    const QVariant q = DbStoricoCassa.scalar(QStringLiteral("SELECT Qta FROM MovimentiCliente WHERE IdMovimento = ?"), {id});
    if (!q.isValid()) return std::nullopt;
    return q.toDouble();
}

bool storedLineChanged(const ListItem& line) {
    const qint32 id = movementOf(line);
    if (id == 0) return false;
    QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT Qta, Valore FROM MovimentiCliente WHERE IdMovimento = ?"), {id});
    if (!q.next()) return false;
    return q.value(0).toDouble() != lineQuantityOf(line) || Currency::fromVariant(q.value(1)) != lineAmountOf(line);
}

namespace {

// The busy frame, and "Salva" drawn disabled while a save runs.
void setBusy(CassaCliente& w, bool busy) {
    w.CaricamentoInCorso->setVisible(busy);
    w.guard(QStringLiteral("CmdRegistrascheda"), [&] { DisegnaTasto(w.CmdRegistraScheda, 2, QStringLiteral("Verde"), busy ? 2 : 1, &w, 0); });
    w.CmdRegistraScheda->setEnabled(!busy);
}

}  // namespace

void showAccountNotice(const QString& text) {
    frmInfo& f = form<frmInfo>();
    f.lblMsg->setText(text);
    f.Show(vbModal);
}

namespace {

qint32 bookAccountMovements(const ListModel& lines, qint32 card, qint32 customer, bool paid, std::vector<qint32>* movements) {
    const bool hotel = dbPrenotazioni.isOpen();
    // With the hotel file it is the unit's main file and the card file is attached as "card".
    std::optional<platform::UnitOfWork> unit;
    if (hotel) unit.emplace(dbPrenotazioni, std::initializer_list<platform::UnitOfWork::Attach>{{&DbStoricoCassa, QStringLiteral("card")}});
    else unit.emplace(DbStoricoCassa);
    platform::UnitOfWork& uow = *unit;
    const QString moves = hotel ? QStringLiteral("card.MovimentiCliente") : QStringLiteral("MovimentiCliente");

    const int slot = CercaCodClienteRam(customer);
    const QString description = slot > 0 ? ClientiRam()[slot].Ragione_Sociale : QString();
    const QDateTime now = platform::now();
    if (movements) movements->clear();

    qint32 summary = 0;
    if (hotel) {
        // The account's own posting carries booking 0: on a stay's card the stay's postings (its
        // nights, its charges) stand beside it and are never taken over.
        const QVariant found = uow.scalar(QStringLiteral("SELECT IdTabRiassunto FROM StoricoMovimentiHotel WHERE IdScheda = ? "
                                                         "AND COALESCE(IdPrenotazione, 0) = 0 ORDER BY ID"),
                                          {card});
        // The totals are set from the card's stored movements once they are written; the note is
        // the keyword "Consumi", the same in every language.
        const QVariantList values{0, card, description, now.date(), now, 1, 0, 0, QString(),
                                  QString(), QStringLiteral("Consumi"), paid};
        if (found.isValid() && !found.isNull()) {
            summary = found.toInt();
            QVariantList p = values;
            p << summary;
            uow.exec(QStringLiteral("UPDATE StoricoMovimentiHotel SET IdPrenotazione = ?, IdScheda = ?, Descrizione = ?, Data = ?, Ora = ?, "
                                    "Quantità = ?, ImpotoUnitario = ?, Totale = ?, NumDocumento = ?, TipoDocumento = ?, Note = ?, Pagato = ? "
                                    "WHERE IdTabRiassunto = ?"),
                     p);
        } else {
            summary = static_cast<qint32>(platform::nextCounterKey(uow, QStringLiteral("StoricoMovimentiHotel"), QStringLiteral("IdTabRiassunto")));
            QVariantList p{summary};
            p << values;
            uow.exec(QStringLiteral("INSERT INTO StoricoMovimentiHotel (IdTabRiassunto, IdPrenotazione, IdScheda, Descrizione, Data, Ora, "
                                    "Quantità, ImpotoUnitario, Totale, NumDocumento, TipoDocumento, Note, Pagato) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     p);
        }
    }

    for (int i = 1; i <= lines.count(); ++i) {
        const ListItem& line = lines.item(i);
        const double qty = lineQuantityOf(line);
        const Currency amount = lineAmountOf(line);
        const RecordProdottoRam& p = ProdottiRam()[cercacampoprodotti(line.cell(col::BarCode), 0)];
        const qint32 stored = movementOf(line);

        qint32 movement = 0;
        if (stored > 0 && uow.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdMovimento = ?").arg(moves), {stored}).toInt() > 0) {
            movement = stored;
            uow.exec(QStringLiteral("UPDATE %1 SET CodScheda = ?, CodCliente = ?, CodArticolo = ?, CodReparto = ?, Valore = ?, NroScontrino = 0, "
                                    "Data = ?, Qta = ?, Matricola = '' WHERE IdMovimento = ?")
                         .arg(moves),
                     {card, customer, p.Cod, p.CodReparto, QVariant::fromValue(amount), now.date(), qty, movement});
        } else {
            movement = static_cast<qint32>(platform::nextKey(uow, moves, QStringLiteral("IdMovimento")));
            uow.exec(QStringLiteral("INSERT INTO %1 (IdMovimento, CodScheda, CodCliente, CodArticolo, CodReparto, Valore, NroScontrino, Data, "
                                    "Qta, Matricola) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, '')")
                         .arg(moves),
                     {movement, card, customer, p.Cod, p.CodReparto, QVariant::fromValue(amount), now.date(), qty});
        }
        if (movements) movements->push_back(movement);
        if (!hotel) continue;

        const QVariantList values{now.date(), now, paid, QString(), QString(), movement, card, customer, p.Cod, 0, p.CodReparto,
                                  QVariant::fromValue(amount), qty, summary};
        const QVariant charge = stored > 0 ? uow.scalar(QStringLiteral("SELECT IdMovimentoHotel FROM MovimentiClienteHotel "
                                                                       "WHERE IdMovimentoSkCliente = ? ORDER BY ID"),
                                                        {stored})
                                           : QVariant();
        if (charge.isValid() && !charge.isNull()) {
            QVariantList p2 = values;
            p2 << charge;
            uow.exec(QStringLiteral("UPDATE MovimentiClienteHotel SET Data = ?, Ora = ?, Pagato = ?, NumDoc = ?, TipoDoc = ?, "
                                    "IdMovimentoSkCliente = ?, CodScheda = ?, CodCliente = ?, CodArticolo = ?, CodPrenotazione = ?, "
                                    "CodReparto = ?, Valore = ?, Qta = ?, Matricola = '', IdStoricoMov = ? WHERE IdMovimentoHotel = ?"),
                     p2);
        } else {
            QVariantList p2{static_cast<qint32>(platform::nextCounterKey(uow, QStringLiteral("MovimentiClienteHotel"), QStringLiteral("IdMovimentoHotel")))};
            p2 << values;
            uow.exec(QStringLiteral("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, Data, Ora, Pagato, NumDoc, TipoDoc, "
                                    "IdMovimentoSkCliente, CodScheda, CodCliente, CodArticolo, CodPrenotazione, CodReparto, Valore, Qta, "
                                    "Matricola, IdStoricoMov) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)"),
                     p2);
        }
    }
    if (hotel) {
        // The account's posting stands for every charge booked under it, not only the lines booked
        // now: a card saved again keeps the total of its earlier lines; a stay's own charges on the
        // same card are the stay's postings'.
        Currency total;
        QSqlQuery q = uow.query(QStringLiteral("SELECT Valore FROM MovimentiClienteHotel WHERE IdStoricoMov = ?"), {summary});
        while (q.next()) total += Currency::fromVariant(q.value(0));
        uow.exec(QStringLiteral("UPDATE StoricoMovimentiHotel SET ImpotoUnitario = ?, Totale = ? WHERE IdTabRiassunto = ?"),
                 {QVariant::fromValue(total), QVariant::fromValue(total), summary});
    }
    uow.commit();
    return summary;
}

}  // namespace

// The card's rows are booked together or not at all: a failure is logged, nothing stays written
// and the result is 0.
qint32 registromovcliente(const ListModel& lines, qint32 card, qint32 customer, bool paid, std::vector<qint32>* movements) {
    try {
        return bookAccountMovements(lines, card, customer, paid, movements);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Global hotel"), QStringLiteral("registromovcliente"));
        if (movements) movements->clear();
        return 0;
    }
}

namespace {

// The card of the stay the account's lines go to: the booking's, else the one checked in on the
// room; 0 when there is none or its card is not stored.
qint32 stayCard(const CassaCliente& w) {
    if (!dbPrenotazioni.isOpen()) return 0;
    const qint32 booking = w.TxtCodPrenotazione.trimmed().toInt(), room = w.TxtNumStanza.trimmed().toInt();
    QVariant card;
    if (booking != 0)
        card = dbPrenotazioni.scalar(QStringLiteral("SELECT IdScheda FROM SituazioneServizi WHERE CodPrenotazione = ? ORDER BY ID LIMIT 1"),
                                     {booking});
    else if (room != 0)
        card = dbPrenotazioni.scalar(
            QStringLiteral("SELECT IdScheda FROM SituazioneServizi WHERE IdStato = ? AND FlagCheckIn <> 0 ") + roomStayOrder(platform::now().date()) +
                QStringLiteral(" LIMIT 1"),
            {room});
    const qint32 code = card.toInt();
    if (code <= 0) return 0;
    return DbStoricoCassa.scalar(QStringLiteral("SELECT COUNT(*) FROM SchedaCliente WHERE codice = ?"), {code}).toInt() > 0 ? code : 0;
}

}  // namespace

qint32 RegistraScheda(CassaCliente& w) {
    const QString proc = QStringLiteral("RegistraScheda");
    w.guard(proc, [&] { w.storeProductListWidths(); });
    w.CalcolaTotale();
    w.CalcolaImportiDovuti();
    if (w.txtAcconto->text().trimmed().isEmpty()) w.txtAcconto->setText(QStringLiteral("0"));
    for (QLineEdit* box : {w.TxtAcconto2, w.TxtSaldo, w.TxtSconto})
        if (!isRegionalNumber(box->text())) box->setText(QStringLiteral("0"));

    // Checks first: nothing is written when one fails. Amounts compare as money.
    const Currency recorded = amountFromText(w.txtAcconto->text()), deposit = amountFromText(w.TxtAcconto2->text()),
                   balance = amountFromText(w.TxtSaldo->text()), discount = amountFromText(w.TxtSconto->text());
    if (balance > Currency() &&
        (!w.totalToPay || recorded + deposit + balance != *w.totalToPay)) {
        NewMsgBox(QStringLiteral("I totali inseriti non corrispondono"), 0, QString());
        return 0;
    }
    // A staying customer's account is the stay's card, whose deposit is the booking's: the room
    // bill deducts the booking's deposit, and the booking rewrites the card's at every save. A
    // deposit typed here (a new one, or a recorded one changed) would be money taken and booked
    // nowhere, so it is refused before anything is written and taken in the booking instead.
    if (station().bookingPart && (deposit != Currency() || recorded != Currency())) {
        bool typed = false;
        w.guard(proc, [&] {
            const qint32 stay = stayCard(w);
            if (stay == 0) return;
            const Currency held =
                centsFromStored(DbStoricoCassa.scalar(QStringLiteral("SELECT ACCONTO FROM SchedaCliente WHERE codice = ?"), {stay}));
            typed = deposit != Currency() || recorded != held;
        });
        if (typed) {
            NewMsgBox(QStringLiteral("L'acconto del soggiorno si registra nella prenotazione"), 0, QString());
            return 0;
        }
    }
    bool ok = false;
    qint32 card = w.TxtCodiceScheda.trimmed().toInt(&ok);
    if (!ok) card = 0;
    if (card != 0 && DbStoricoCassa.scalar(QStringLiteral("SELECT COUNT(*) FROM SchedaCliente WHERE codice = ?"), {card}).toInt() == 0) {
        NewMsgBox(QStringLiteral("Scheda Cliente non Trovata!"), 0, QString());
        return 0;
    }

    w.CaricamentoInCorso->show();
    const QString name = w.CmbClienti->currentText().trimmed();
    const QString phone = w.txtTelefono->text();
    qint32 customer = CercaNomeCliente(w.CmbClienti->currentText());
    const bool newCustomer = customer == 0 && !name.isEmpty();
    const QDate today = platform::now().date();
    qint32 stored = 0;
    // On a booking station the lines go on the card of the stay they are charged to (the
    // booking's, else the one checked in on the room), whoever the customer: that card is the
    // account's, shown and recalled, and it keeps the booking's own data (its balance is its
    // movements', which the charge sets). Lines of nobody with no stay go on the card shown; with
    // neither no card is written. Any other card is the customer's own.
    if (station().bookingPart) w.guard(proc, [&] { stored = stayCard(w); });
    if (stored == 0 && customer == 0 && !newCustomer) {
        stored = card;
        if (stored == 0) w.guard(proc, [&] { stored = stayCard(w); });
        if (stored == 0) {
            w.CaricamentoInCorso->hide();
            return 0;
        }
    }
    const bool ownHeader = stored != 0;
    if (ownHeader) card = stored;
    const bool done = w.guard(proc, [&] {
        platform::UnitOfWork uow(DbStoricoCassa, {{&DbPuntoCassa, QStringLiteral("pc")}});
        if (newCustomer) {
            customer = static_cast<qint32>(uow.insert(QStringLiteral("INSERT INTO pc.Clienti (Ragione_Sociale, Telefono) VALUES (?, ?)"), {name, phone}));
        } else if (customer != 0) {
            uow.exec(QStringLiteral("UPDATE pc.Clienti SET Telefono = ? WHERE Codice = ?"), {phone, customer});
        }
        if (ownHeader) {
            uow.commit();
            stored = card;
            return;
        }
        const QVariantList fields{customer, today, w.TxtNoteScheda->text(), today, today, QVariant::fromValue(deposit + recorded),
                                  QVariant::fromValue(deposit), QVariant::fromValue(balance), QVariant::fromValue(discount),
                                  w.CkPrivacy->isChecked() ? 1 : 0};
        if (card == 0) {
            // A new card's three dossiers stand open (0) and none is in use (Null): the search's
            // "... Aperte" options find it.
            card = static_cast<qint32>(platform::nextKey(uow, QStringLiteral("SchedaCliente"), QStringLiteral("codice")));
            QVariantList p{card};
            p << fields;
            uow.exec(QStringLiteral("INSERT INTO SchedaCliente (codice, CodCliente, DataScheda, NoteScheda, DataAvvioLavori, DataConsegna, "
                                    "ACCONTO, Acconto2, Saldo, Sconto, Privacy, ChiusaPraticaDir, ChiusaPraticaFin, ChiusaPraticaAsl) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
                     p);
        } else {
            QVariantList p = fields;
            p << card;
            uow.exec(QStringLiteral("UPDATE SchedaCliente SET CodCliente = ?, DataScheda = ?, NoteScheda = ?, DataAvvioLavori = ?, "
                                    "DataConsegna = ?, ACCONTO = ?, Acconto2 = ?, Saldo = ?, Sconto = ?, Privacy = ? WHERE codice = ?"),
                     p);
        }
        uow.commit();
        stored = card;
    });
    if (!done || stored == 0) {
        w.CaricamentoInCorso->hide();
        return 0;
    }
    w.TxtCodiceScheda = QString::number(stored);
    w.FrProdVend->setTitle(Traduci(QStringLiteral("Scheda")) + QStringLiteral(": ") + w.TxtCodiceScheda);
    if (newCustomer) {
        RecordClienteRam r;
        r.Codice = r.CodiceCliente = customer;
        r.Ragione_Sociale = name;
        r.Telefono = phone;
        appendCustomer(r);
    } else if (const int slot = CercaCodClienteRam(customer); slot > 0) {
        ClientiRam()[slot].Telefono = phone;
    }

    // Removed lines that were stored lose their movement and its unpaid charge.
    for (int i = 1; i <= w.ListEliminati.count(); ++i)
        if (const qint32 id = movementOf(w.ListEliminati.item(i)); id > 0) w.guard(proc, [&] { deleteCardMovement(id); });

    // Only lines not stored yet are charged and leave stock, once.
    ListModel& lines = w.Lines->model();
    w.lstConto.clear();
    for (int i = 1; i <= lines.count(); ++i) {
        ListItem& line = lines.item(i);
        for (int c : {col::Qta, col::Totale, col::IdMovimento})
            if (!isRegionalNumber(line.cell(c))) line.setCell(c, QStringLiteral("0"));
        // A recalled line left stock when it was stored: only the units added since leave now.
        const double held = lineQuantityOf(line);
        double qty = held;
        if (movementOf(line) > 0) {
            const std::optional<double> already = station().bookingPart ? std::nullopt : storedQuantity(line);
            if (!already || *already == qty) continue;
            qty -= *already;
        }
        const RecordProdottoRam& p = ProdottiRam()[cercacampoprodotti(line.cell(col::BarCode), 0)];
        if (station().bookingPart) {
            const Currency total = lineAmountOf(line);
            const std::optional<Currency> unit = qty != 0 ? std::optional(total / qty) : std::nullopt;
            ListItem& c = w.lstConto.add(p.Descrizione);
            c.setCell(1, line.cell(col::Qta));
            c.setCell(2, unit ? amountRegionalText(*unit) : QString());
            c.setCell(3, amountRegionalText(total));
            c.setCell(4, QStringLiteral("0"));
            setLineFigures(c, held, unit, total);
        }
        const QString barcode = p.BarCode.isEmpty() ? line.cell(col::BarCode) : p.BarCode;
        w.guard(proc, [&] { DecurtazioneGiacenzeMagazzino(barcode, qty); });
    }
    w.ListEliminati.clear();
    w.guard(proc, [&] { CaricaClientiRAM(); });
    w.guard(proc, [&] { w.CaricaSchede(QString::number(customer)); });
    w.CaricamentoInCorso->hide();
    return stored;
}

// The customer the window's lines are charged to on a booking station.
static qint32 chargedCustomer(const CassaCliente& w, qint32 customer) {
    // The room's consumption of a room with one guest is that guest's: the bill split by
    // occupant finds it under the guest. With several guests it stays the room's.
    if (customer == 0 && w.LstOccupanti.count() == 1) {
        bool ok = false;
        const qint32 guest = w.LstOccupanti.item(1).cell(occupant::Customer).trimmed().toInt(&ok);
        if (ok) return guest;
    }
    return customer;
}

qint32 chargeAccountLines(CassaCliente& w, qint32 card, qint32 customer) {
    qint32 booking = static_cast<qint32>(FormattaNumero(w.TxtCodPrenotazione, false));
    customer = chargedCustomer(w, customer);
    const QString consumi = parolaChiave(QStringLiteral("Consumi"));
    return RegistroMovimentiHotel(w.lstConto, static_cast<qint32>(FormattaNumero(w.TxtNumStanza, false)), consumi, consumi, QString(),
                                  QString(), false, booking, customer, card);
}

void CmdRegistraScheda_Click(CassaCliente& w) {
    const QString proc = QStringLiteral("CmdRegistrascheda");
    ListModel& lines = w.Lines->model();
    if (lines.count() == 0) {
        showAccountNotice(QStringLiteral("Lista vuota..."));
        return;
    }
    qint32 looked = 0;
    bool found = true;
    if (!w.CkConsumiCamera->isChecked()) {
        looked = CercaNomeCliente(w.CmbClienti->currentText());
        found = looked != 0;
    } else {
        found = !w.CbRoomLabel->currentText().trimmed().isEmpty();
    }
    if (!isRegionalNumber(w.TxtCodCliente)) w.TxtCodCliente = QStringLiteral("0");
    if (!found || static_cast<qint32>(FormattaNumero(w.TxtCodCliente, false)) != looked) {
        NewMsgBox(QStringLiteral("Scheda Cliente non Trovata!"), 0, QString());
        return;
    }
    const qint32 customer = static_cast<qint32>(FormattaNumero(w.TxtCodCliente, false));
    const qint32 charged = chargedCustomer(w, customer);
    setBusy(w, true);
    paintNow();

    // The lines to book are those not stored yet; RegistraScheda normalises their columns.
    const qint32 card = RegistraScheda(w);
    if (card <= 0) {
        showAccountNotice(QStringLiteral("Operazione non effettuata..."));
        setBusy(w, false);
        return;
    }
    // The lines to book: the new ones, and the recalled ones changed since they were stored
    // (saved again on their movements). The tickets go for the new ones.
    ListModel fresh, toBook;
    std::vector<ListItem> newLines, bookLines;
    for (int i = 1; i <= lines.count(); ++i) {
        const ListItem& l = lines.item(i);
        if (movementOf(l) == 0) newLines.push_back(l);
        if (movementOf(l) == 0 || storedLineChanged(l)) bookLines.push_back(l);
    }
    fresh.setItems(std::move(newLines));
    toBook.setItems(std::move(bookLines));
    w.guard(proc, [&] {
        if (station().bookingPart) {
            chargeAccountLines(w, card, customer);
        } else {
            registromovcliente(toBook, card, customer, false);
        }
    });
    showAccountNotice(QStringLiteral("La Scheda Cliente è stata Registrata!"));
    // The new lines go to the production centres that make them.
    w.guard(proc, [&] {
        KitchenBatch batch;
        PreparaStampaAutomaticaCassaCliente(fresh, w.CmbClienti->currentText(), batch);
        sendKitchenBatch(batch);
    });
    // The bill lists the lines just charged under the customer they were charged to: it finds each
    // line's charge by that code, and its receipt settles those charges.
    if (station().bookingPart)
        w.guard(proc, [&] { LanciaConto(w.TxtCodPrenotazione, charged, false, w.CbMagazzino->currentText()); });
    w.CaricaConsumi();
    lines.clear();
    // The totals and the balance are the emptied list's: the room bill and the notice above came
    // back while the saved lines were still listed, and their total stood to pay on an empty list.
    w.CalcolaTotale();
    w.CalcolaImportiDovuti();
    w.TxtCodiceBarre->clear();
    w.TxtCodiceBarre->setFocus();
    setBusy(w, false);
}


void deleteCard(qint32 codScheda) {
    platform::UnitOfWork uow(DbStoricoCassa);
    uow.exec(QStringLiteral("DELETE FROM SchedaCliente WHERE codice = ?"), {codScheda});
    uow.exec(QStringLiteral("DELETE FROM MovimentiCliente WHERE CodScheda = ?"), {codScheda});
    uow.commit();
}

// The cards of a customer (an empty code: every customer's), newest first.
void CaricaSchede(CassaCliente& w, const QString& codCliente) {
    const bool all = codCliente.trimmed().isEmpty();
    bool ok = false;
    const qint32 code = codCliente.trimmed().toInt(&ok);
    const int slot = CercaCodClienteRam(ok ? code : 0);
    const RecordClienteRam c = slot > 0 ? ClientiRam()[slot] : RecordClienteRam();
    w.LblDatiCliente[22]->setText(c.Indirizzo + QStringLiteral("  ") + c.Citta);
    w.LblDatiCliente[23]->setText(QStringLiteral("Tel.: ") + c.Telefono + QStringLiteral("  eMail:") + c.IndirizzoMail);
    w.setWindowTitle(all ? Traduci(QStringLiteral("Scheda Clienti")) : Traduci(QStringLiteral("Scheda di:")) + QLatin1Char(' ') + w.CmbClienti->currentText());
    w.ListEliminati.clear();
    w.loadList(QStringLiteral("CaricaSchede"), w.SchedeCliente->model(), [&] {
        QSqlQuery q = all ? DbStoricoCassa.query(QStringLiteral("SELECT codice, DataScheda, CodCliente FROM SchedaCliente ORDER BY DataScheda DESC, codice DESC"))
                          : DbStoricoCassa.query(QStringLiteral("SELECT codice, DataScheda, CodCliente FROM SchedaCliente WHERE CodCliente = ? "
                                                                "ORDER BY DataScheda DESC, codice DESC"),
                                                 {ok ? code : 0});
        while (q.next()) {
            const qint32 customer = q.value(2).toInt();
            const int s = CercaCodClienteRam(customer);
            ListItem& row = w.SchedeCliente->model().add(q.value(0).toString());
            row.setCell(1, q.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy")));
            row.setCell(2, s > 0 ? ClientiRam()[s].Ragione_Sociale : QString());
            row.setCell(3, QString::number(customer));
        }
    });
    w.CaricaConsumi();
}

// Loads a stored card into the window: its header and its lines, with their movements.
void RichiamaScheda(CassaCliente& w, qint32 codScheda) {
    const QString proc = QStringLiteral("RichiamaScheda");
    if (w.CmbClienti->currentText().trimmed().isEmpty()) {
        NewMsgBox(QStringLiteral("Selezionare un cliente per richiamare la sua scheda."), 0, QString());
        return;
    }
    const qint32 customer = CercaNomeCliente(w.CmbClienti->currentText());
    if (customer < 1) {
        NewMsgBox(QStringLiteral("Nessun Cliente Trovato!"), 0, QString());
        w.PulisciCampi(1);
        return;
    }
    const int slot = CercaCodClienteRam(customer);
    const QString phone = slot > 0 ? ClientiRam()[slot].Telefono : QString();
    w.txtTelefono->setText(phone);
    w.setWindowTitle(Traduci(QStringLiteral("Cliente:")) + QLatin1Char(' ') + w.CmbClienti->currentText() + QStringLiteral("      ") +
                     Traduci(QStringLiteral("Scheda Numero:")) + QLatin1Char(' ') + QString::number(codScheda));
    qint32 card = 0;
    w.guard(proc, [&] {
        QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT codice, NoteScheda, ACCONTO, Saldo, Sconto FROM SchedaCliente WHERE codice = ?"),
                                           {codScheda});
        if (!q.next()) return;
        card = q.value(0).toInt();
        w.TxtNoteScheda->setText(q.value(1).toString());
        w.txtAcconto->setText(amountDisplay(centsFromStored(q.value(2))));
        w.TxtAcconto2->setText(QStringLiteral("0"));
        if (!q.value(3).isNull()) w.TxtSaldo->setText(amountDisplay(centsFromStored(q.value(3))));
        if (!q.value(4).isNull()) w.TxtSconto->setText(amountDisplay(centsFromStored(q.value(4))));
    });
    w.CaricamentoInCorso->show();
    // The recalled card is the sale in progress: the till's receipt starts empty too.
    if (CashDesk* till = cashDesk()) w.guard(proc, [&] { till->clearReceipt(); });
    ListModel& lines = w.Lines->model();
    lines.clear();
    w.guard(proc, [&] {
        // A card no longer stored has no lines: those of card 0 belong to no card.
        if (card == 0) return;
        QSqlQuery q = DbStoricoCassa.query(
            QStringLiteral("SELECT CodArticolo, Qta, Valore, Matricola, IdMovimento, Data FROM MovimentiCliente WHERE CodScheda = ? ORDER BY IdMovimento"),
            {card});
        const auto& products = ProdottiRam().rows();
        while (q.next()) {
            const qint32 cod = q.value(0).toInt();
            const RecordProdottoRam* p = nullptr;
            for (size_t i = 1; i < products.size() && !p; ++i)
                if (products[i].Cod == cod) p = &products[i];
            if (!p) continue;  // a product since deleted is not shown
            const double qty = q.value(1).toDouble();
            const Currency total = Currency::fromVariant(q.value(2));
            ListItem& l = lines.add(p->NomeReparto);
            l.setCell(col::Qta, regionalNumberText(qty));  // read back in the station's form on saving
            l.setCell(col::Descrizione, p->Descrizione);
            if (qty > 0) l.setCell(col::PrezzoUn, amountRegionalText((total / qty).rounded(2)));
            l.setCell(col::Totale, amountRegionalText(total));
            setLineFigures(l, qty, qty > 0 ? std::optional((total / qty).rounded(2)) : std::nullopt, total);
            l.setCell(col::BarCode, p->BarCode);
            l.setCell(col::CodProdotto, QString::number(cod));
            l.setCell(col::Matricola, q.value(3).toString());
            l.setCell(col::IdSK, QString::number(codScheda));
            l.setCell(col::IdMovimento, q.value(4).toString());
            l.setCell(col::Data, q.value(5).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        }
    });
    w.CalcolaTotale();
    w.CalcolaImportiDovuti();
    w.CaricaConsumi();
    w.CaricamentoInCorso->hide();
    w.SSTab1->setCurrentIndex(0);
    w.TxtCodiceBarre->clear();
    if (w.isVisible()) w.TxtCodiceBarre->setFocus();
}

// A card picked in the customer's card list is recalled, after asking when lines are on the window.
void SchedeCliente_Click(CassaCliente& w) {
    if (w.Lines->model().count() > 0 &&
        NewMsgBox(QStringLiteral("Esistono già dei movimenti! Sicuro di voler richiamare la scheda?"), 4) == QLatin1String("7"))
        return;
    ListModel& cards = w.SchedeCliente->model();
    const int selected = cards.selectedIndex();
    if (selected <= 0) return;
    const ListItem& row = cards.item(selected);
    w.TxtCodiceScheda = row.Text;
    const int slot = CercaCodClienteRam(row.cell(3).toInt());
    if (slot <= 0) {
        NewMsgBox(QStringLiteral("Nessun cliente selezionato / Trovato"), 0, QString());
        w.PulisciCampi(1);
        return;
    }
    w.FrProdVend->setTitle(Traduci(QStringLiteral("Scheda")) + QStringLiteral(": ") + w.TxtCodiceScheda);
    w.CmbClienti->setEditText(ClientiRam()[slot].Ragione_Sociale);
    RichiamaScheda(w, row.Text.toInt());
    w.TxtCodiceBarre->clear();
    if (w.isVisible()) w.TxtCodiceBarre->setFocus();
}

// The charges of the customer or, with "Consumi camera", of the booking: unpaid (an agency
// invoice's left out) and paid, by date and time; then the totals.
void CaricaConsumi(CassaCliente& w) {
    ListModel& toPay = w.LstConsumiDaPagare->model();
    ListModel& paid = w.LstConsumiPagati->model();
    toPay.clear();
    paid.clear();
    if (w.TxtCodPrenotazione == QLatin1String("0") && w.TxtCodCliente == QLatin1String("0")) return;
    const bool room = w.CkConsumiCamera->isChecked();
    const QString code = room ? w.TxtCodPrenotazione : w.TxtCodCliente;
    if (code == QLatin1String("0")) return;
    const QString by = room ? QStringLiteral("CodPrenotazione") : QStringLiteral("CodCliente");
    const auto read = [&](ListModel& list, const QString& condition, const QVariantList& params) {
        w.guard(QStringLiteral("CaricaConsumi"), [&] {
            QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT Data, Ora, Qta, CodArticolo, Valore, IdMovimentoHotel, IdMovimentoSkCliente, "
                                                              "CodCliente FROM MovimentiClienteHotel WHERE %1 = ? AND %2 ORDER BY Data, Ora")
                                                   .arg(by, condition),
                                               params);
            while (q.next()) {
                ListItem& r = list.add(q.value(0).isNull() ? QString() : q.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")));
                r.setCell(cons::Ora, q.value(1).toDateTime().time().toString(QStringLiteral("HH:mm:ss")));
                // In the station's number form: "Pagamento" reads it back as the till's quantity.
                r.setCell(cons::Qta, q.value(2).isNull() ? QString() : regionalNumberText(q.value(2).toDouble()));
                QString article = q.value(3).toString();
                r.setCell(cons::Descrizione, CercaNomeArticolo(article));
                r.setCell(cons::Totale, q.value(4).isNull() ? QStringLiteral("0") : amountText(centsFromStored(q.value(4)), true));
                setLineFigures(r, q.value(2).isNull() ? std::nullopt : std::optional(q.value(2).toDouble()), std::nullopt,
                               q.value(4).isNull() ? Currency() : centsFromStored(q.value(4)));
                r.setCell(cons::IdMov, q.value(5).toString());
                r.setCell(cons::IdMovScheda, q.value(6).toString());
                r.setCell(cons::Cliente, CercaCodCliente(q.value(7).toInt()));
            }
        });
    };
    read(toPay, QStringLiteral("COALESCE(TipoDoc, '') NOT IN (?, ?) AND Pagato = 0"), {code, agencyInvoiceKinds()[0], agencyInvoiceKinds()[1]});
    read(paid, QStringLiteral("Pagato <> 0"), {code});
    w.CalcolaTotale();
    w.CalcolaImportiDovuti();
}

namespace {
const bool installed = setDefaultCustomerAccountServices([](CustomerAccountServices& s) {
    s.CmdRegistraScheda_Click = [](CassaCliente& w) { CmdRegistraScheda_Click(w); };
    s.CaricaSchede = [](CassaCliente& w, const QString& customer) { CaricaSchede(w, customer); };
    s.SchedeCliente_Click = [](CassaCliente& w) { SchedeCliente_Click(w); };
    s.CaricaConsumi = [](CassaCliente& w) { CaricaConsumi(w); };
    s.CmdScontrinoCassa_Click = [](CassaCliente& w) { CmdScontrinoCassa_Click(w); };
});
}  // namespace
