// The offer editor of FrmSconti: new, cancel, save, delete, the offer panel and its options, and
// handing offers out to customers.
#include "cashdesk/discounts/discounteditor.h"
#include "cashdesk/discounts/offerassignment.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/unitofwork.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <cmath>
#include <limits>

namespace {

// NewMsgBox hands its reply back as text, so the answer to the yes/no boxes is compared as a
// string; a match ends the handler before anything is written.
const QString kNo = QStringLiteral("7");

// A whole number typed in the interface's form, as a long; 0 for what is no number.
qint32 wholeNumber(const QString& text) {
    // Without this test, text such as an empty box would go straight to the conversion; here it
    // quietly becomes 0, which the callers read as "no offer" or "no customer".
    if (!isRegionalNumber(text)) return 0;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double v = std::nearbyint(FormattaNumero(text, false));
    // The range is checked on the double, because casting a value outside qint32 is undefined in
    // C++. The throw ends the guarded step of the caller instead of storing a wrong number.
    if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min()) throw AppError(6, QStringLiteral("Overflow"));
    return static_cast<qint32>(v);
}

// Turns a radio group into its index, with -1 for no choice. The index carries the meaning
// elsewhere: for OptOfferta 0 is products, 1 departments and 2 LstGeneri; for OptTipoOfferta 0 is
// a discount and 1 the purchase and free quantities.
template <size_t N>
int firstSelected(const std::array<QRadioButton*, N>& group) {
    for (size_t i = 0; i < N; ++i)
        if (group[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

// Rows count from 1 in ListModel. The ticks are set directly on the items, so changed() is called
// once after the loop to announce them all together.
void checkAll(ListModel& l, bool on) {
    for (int i = 1; i <= l.count(); ++i) l.item(i).Checked = on;
    l.changed();
}

// The offer panel's own caption, over an offer shown or an empty panel ("Nuovo" gives its own).
void offerCaption(QGroupBox* frame) { frame->setTitle(Traduci(QStringLiteral("Offerta sconto"))); }

// QVariant would turn a Null into 0 without a word. Throwing instead lets ModificaOfferta skip
// just the field concerned, since each field there has its own guard.
QVariant requiredValue(const QVariant& v) {
    if (v.isNull()) throw AppError(94, QStringLiteral("Invalid use of Null"));
    return v;
}

}  // namespace

// Choosing an option from code takes two steps, because setChecked does not emit Qt's clicked
// signal: the buttons are set, then the handler is called by hand. Both two-button groups have the
// same type, so the address of the array tells which handler belongs to it.
void FrmSconti::selectOption(std::array<QRadioButton*, 2>& group, int i) {
    for (int k = 0; k < 2; ++k) group[static_cast<size_t>(k)]->setChecked(k == i);
    if (&group == &OptTipoOfferta) OptTipoOfferta_Click(i);
    else OptClienti_Click(i);
}

// The three-button overload can only be the scope group, so no address test is needed. The buttons
// are set before the handler runs, because OptOfferta_Click reads them and ignores its argument.
void FrmSconti::selectOption(std::array<QRadioButton*, 3>& group, int i) {
    for (int k = 0; k < 3; ++k) group[static_cast<size_t>(k)]->setChecked(k == i);
    OptOfferta_Click(i);
}

// Opens an empty panel for a new offer. Each step has its own guard, so a failing title or notice
// does not keep the fields from being cleared and enabled.
void FrmSconti::CmdNew_Click() {
    const QString proc = QStringLiteral("CmdNew_Click");
    guard(proc, [&] { FrOfferta->setTitle(Traduci(QStringLiteral("Nuova offerta sconto"))); });
    guard(proc, [&] { showFlashNotice(QStringLiteral("Inserire parametri offerta")); });
    // Besides emptying the fields this puts 0 in TxtIdOfferta, and that 0 is what later makes
    // cmdSalvaCliente_Click insert a row instead of updating the offer shown before.
    PulisciCampi();
    guard(proc, [&] { drawButtons(EditorState::NewOffer); });
    guard(proc, [&] {
        // The frames are enabled before the focus is set, since Qt gives no focus to a disabled
        // widget and a disabled group box disables its children.
        FrOfferta->setEnabled(true);
        FrRepProd->setEnabled(true);
        TxtDescrizione->setFocus();
    });
}

// Leaves the editor without touching the database. The ticks in LstOfferte stay as they are,
// because PulisciCampi does not reset that list.
void FrmSconti::cmdAnnulla_Click() {
    guard(QStringLiteral("cmdAnnulla_Click"), [&] {
        FrOfferta->setEnabled(false);
        FrRepProd->setEnabled(false);
        PulisciCampi();
        offerCaption(FrOfferta);
        drawButtons(EditorState::Idle);
    });
}

// Brings the panel back to "no offer, no customer". The work is split into four guarded groups, so
// an error in one still lets the others reset; what stayed behind would be carried into the next
// save.
void FrmSconti::PulisciCampi() {
    const QString proc = QStringLiteral("PulisciCampi");
    guard(proc, [&] {
        // The scope handler would be no help here: OptOfferta_Click returns at once when no button
        // is chosen and hides nothing, so the pickers are hidden by hand below.
        for (QRadioButton* o : OptOfferta) o->setChecked(false);
        for (QRadioButton* o : OptTipoOfferta) o->setChecked(false);
        for (QRadioButton* o : OptClienti) o->setChecked(false);
        // No scope chosen, no item list: each list shows under its own scope only.
        for (ListView* picker : {LstProdotti, LstReparti, LstGeneri}) picker->hide();
    });
    guard(proc, [&] {
        TxtDescrizione->clear();
        MaskDataScadenza->setDate(platform::now().date());
        CkScadenza->setChecked(false);
        TxtNumAcquisti->clear();
        TxtNumGratis->clear();
        TxtSconto->clear();
        CkScontoPerc->setChecked(false);
    });
    guard(proc, [&] {
        checkAll(LstReparti->model(), false);
        checkAll(LstProdotti->model(), false);
        // The customers ticked for one offer would otherwise receive the next one too.
        checkAll(LstClienti->model(), false);
    });
    guard(proc, [&] {
        // If the entry is not in the combo box, findText gives -1 and setCurrentIndex(-1) leaves
        // it with no selection.
        CmbClienti->setCurrentIndex(CmbClienti->findText(Traduci(QStringLiteral("Generico"))));
        // Both zeros are markers: offer 0 means "not stored yet", and customer 0 means the offer's
        // own rows.
        TxtIdOfferta->setText(QStringLiteral("0"));
        TxtCodCliente->setText(QStringLiteral("0"));
        CmbClienti->setEnabled(false);
    });
}

// Checks the input, asks, writes the offer and its products or departments in one unit of work,
// then hands it to the ticked customers. Scope and kind are read before the question, and without
// both of them and a description nothing is written.
void FrmSconti::cmdSalvaCliente_Click() {
    const QString proc = QStringLiteral("salva");
    const int scope = firstSelected(OptOfferta), kind = firstSelected(OptTipoOfferta);
    if (scope < 0 || kind < 0 || TxtDescrizione->text().trimmed().isEmpty()) {
        NewMsgBox(QStringLiteral("Errore Digitazione"), 0);
        return;
    }
    if (NewMsgBox(QStringLiteral("Confermi inserimento"), 4) == kNo) return;
    busy(true);
    // The boxes themselves are corrected, so an amount or quantity left empty is stored as 0 and
    // the conversions below do not meet text that is no number.
    for (QLineEdit* box : {TxtSconto, TxtNumAcquisti, TxtNumGratis, TxtCodCliente, TxtIdOfferta})
        if (!isRegionalNumber(box->text())) box->setText(QStringLiteral("0"));
    // Declared outside the guarded step because the assignment to customers further down needs the
    // final number, which for a new offer is known only after the insert.
    qint32 id = 0;
    const bool saved = guard(proc, [&] {
        const platform::Currency sconto = amountFromText(TxtSconto->text());
        const qint32 acquisti = wholeNumber(TxtNumAcquisti->text()), gratis = wholeNumber(TxtNumGratis->text());
        // The holder comes from the box that OptClienti_Click fills: 99999 for everyone, 0 when
        // customers are picked from the list.
        const qint32 holder = wholeNumber(TxtCodCliente->text());
        id = wholeNumber(TxtIdOfferta->text());
        // Both dates are stored at midnight, so the time of saving plays no part in them.
        const QDateTime scadenza(MaskDataScadenza->date(), QTime(0, 0));
        const QDateTime oggi(platform::now().date(), QTime(0, 0));
        // The order must match the placeholders of both statements below; the update only appends
        // the id for its WHERE. A partly checked box counts as set for CkScadenza but not for
        // CkScontoPerc. The last two values are IdCarta 0 and today's date, so an update renews
        // DataCreazione as well.
        const QVariantList values{TxtDescrizione->text(), QVariant::fromValue(sconto), CkScontoPerc->checkState() == Qt::Checked,
                                  CkScadenza->checkState() != Qt::Unchecked, scadenza, acquisti, gratis, 0, oggi};
        // The bar database joins the unit under the name "bar", which is what lets the department
        // flag in bar.Reparti be written together with the offer.
        platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, QStringLiteral("bar")}});
        // A number in the box is not enough: the row must still exist. If offer 12 was deleted in
        // the meantime, the save falls through to the insert and the offer gets a new number.
        if (id != 0 && uow.scalar(QStringLiteral("SELECT IdOffertaSconti FROM ScontiOfferte WHERE IdOffertaSconti = ?"), {id}).isValid()) {
            QVariantList p = values;
            p << id;
            uow.exec(QStringLiteral("UPDATE ScontiOfferte SET Descrizione = ?, Sconto = ?, ScontoPercentuale = ?, Scadenza = ?, "
                                    "DataScadenza = ?, NumAcquisti = ?, NumGratis = ?, IdCarta = ?, DataCreazione = ? "
                                    "WHERE IdOffertaSconti = ?"),
                     p);
        } else {
            // The key of the new row replaces id, so the rows written below and the later
            // assignments refer to the stored offer.
            id = static_cast<qint32>(uow.insert(QStringLiteral("INSERT INTO ScontiOfferte (Descrizione, Sconto, ScontoPercentuale, Scadenza, "
                                                               "DataScadenza, NumAcquisti, NumGratis, IdCarta, DataCreazione) "
                                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                                values));
        }
        if (scope == 0) {
            for (const ListItem& row : LstProdotti->model().items()) {
                if (!row.Checked) continue;
                // The holder's own row of the product: another holder's (the offer's own, holder 0,
                // which assignments copy) is never taken over.
                const QVariant existing = uow.scalar(QStringLiteral("SELECT ID FROM ScontiProdotto WHERE IdOffertaSconti = ? AND "
                                                                    "CodiceBarreProdotto = ? AND CodiceCliente = ? ORDER BY ID"),
                                                     {id, row.Text, holder});
                // A product already stored for this offer and holder is updated in place, so
                // saving the same offer twice leaves one row for it and not two.
                if (existing.isValid())
                    uow.exec(QStringLiteral("UPDATE ScontiProdotto SET CodiceCliente = ?, CodiceBarreProdotto = ?, IdOffertaSconti = ? "
                                            "WHERE ID = ?"),
                             {holder, row.Text, id, existing});
                else
                    uow.exec(QStringLiteral("INSERT INTO ScontiProdotto (CodiceCliente, CodiceBarreProdotto, IdOffertaSconti) VALUES (?, ?, ?)"),
                             {holder, row.Text, id});
            }
        } else if (scope == 1) {
            for (const ListItem& row : LstReparti->model().items()) {
                if (!row.Checked) continue;
                uow.exec(QStringLiteral("INSERT INTO ScontiReparto (CodiceCliente, NomeReparto, IdOffertaSconti) VALUES (?, ?, ?)"),
                         {holder, row.Text, id});
                // The department is also flagged in the bar database, where it is found by its
                // description, the same text that was stored as NomeReparto.
                uow.exec(QStringLiteral("UPDATE bar.Reparti SET Sconto = 1 WHERE Descrizione = ?"), {row.Text});
            }
        }
        // The commit is the last database step: an error in any row above skips it, and saved then
        // stays false.
        uow.commit();
        TxtIdOfferta->setText(QString::number(id));
    });
    // "Seleziona i clienti": the offer goes to each customer ticked in the list.
    if (saved && OptClienti[1]->isChecked()) {
        // This comes after the commit because the rows to be copied must exist first. The Tag of a
        // row holds the customer code; rows without a positive one are passed over.
        for (const ListItem& row : LstClienti->model().items())
            if (row.Checked && row.Tag.toInt() > 0) AssegnaOfferta(id, row.Tag.toInt());
    }
    Pausa(2000);
    busy(false);
    // Returning here leaves the fields filled, so the user can correct the input and save again
    // without retyping it.
    if (!saved) {
        NewMsgBox(QStringLiteral("Salvataggio non effettuato"), 0);
        return;
    }
    guard(proc, [&] { drawButtons(EditorState::Idle); });
    NewMsgBox(QStringLiteral("Salvataggio effettuato"), 0);
    PulisciCampi();
    guard(proc, [&] { offerCaption(FrOfferta); });
    CaricaListaOfferte();
    CaricaOfferteAssegnate();
}

// Deletes the ticked offers in one unit of work, so either all of them go or, after an error, the
// commit is not reached. The lists are reloaded in both cases and show what the database really
// holds.
void FrmSconti::cmdDelete_Click() {
    const QString proc = QStringLiteral("cmdDelete_Click");
    if (NewMsgBox(QStringLiteral("Vuoi eliminare le offerte selezionate?"), 257, QStringLiteral("Eliminazione dei records selezionati")) ==
        QLatin1String("2"))
        return;
    busy(true);
    const bool deleted = guard(proc, [&] {
        platform::UnitOfWork uow(DbPuntoCassa);
        for (const ListItem& row : LstOfferte->model().items()) {
            if (!row.Checked) continue;
            const qint32 id = wholeNumber(row.Text);
            // The dependent rows go before the offer they refer to. The table name is put in with
            // arg because SQL placeholders stand for values and not for identifiers; the three
            // names are fixed here, and the id is still bound.
            for (const char* table : {"ScontiReparto", "ScontiProdotto", "ScontiOfferte"})
                uow.exec(QStringLiteral("DELETE FROM %1 WHERE IdOffertaSconti = ?").arg(QString::fromLatin1(table)), {id});
        }
        uow.commit();
    });
    Pausa(4000);
    PulisciCampi();
    guard(proc, [&] { offerCaption(FrOfferta); });
    CaricaListaOfferte();
    CaricaProdotti();
    CaricaCboReparto();
    CaricaOfferteAssegnate();
    busy(false);
    // The failure is reported last, once the busy state has ended and the lists are up to date.
    if (!deleted) NewMsgBox(QStringLiteral("Eliminazione non effettuata"), 0);
}

// The button's caption is the only record of what the next click does, so it is compared in its
// translated form; the untranslated text would not match in another language.
void FrmSconti::CmdSelDesel_Click() {
    const bool select = CmdSelDesel->text() == Traduci(QStringLiteral("Seleziona tutti"));
    CmdSelDesel->setText(Traduci(select ? QStringLiteral("Deseleziona tutti") : QStringLiteral("Seleziona tutti")));
    const int scope = firstSelected(OptOfferta);
    if (scope < 0) return;
    // Only the list of the chosen scope is changed, the one that OptOfferta_Click makes visible.
    ListView* picker = scope == 0 ? LstProdotti : scope == 1 ? LstReparti : LstGeneri;
    checkAll(picker->model(), select);
}

// Gives one offer to one customer, the one whose code stands in TxtCodCliente. When several offers
// are ticked only the first in list order is used; CmdAssegnaTutti_Click is the one that handles
// them all.
void FrmSconti::CmdAssegna_Click() {
    const QString proc = QStringLiteral("CmdAssegna_Click");
    qint32 key = 0;
    guard(proc, [&] {
        for (const ListItem& row : LstOfferte->model().items())
            if (row.Checked) {
                key = wholeNumber(row.Text);
                break;
            }
    });
    // Covers both no ticked row and a ticked row whose text is no number, since wholeNumber gives
    // 0 for that.
    if (key == 0) {
        NewMsgBox(QStringLiteral("Attenzione, selezionare una offerta"), 0);
        return;
    }
    // The offer's own rows (code 0) are no customer: copying them onto themselves would take
    // other offers' rows over.
    const qint32 holder = isRegionalNumber(TxtCodCliente->text()) ? wholeNumber(TxtCodCliente->text()) : 0;
    if (holder == 0) {
        NewMsgBox(QStringLiteral("Attenzione, selezionare un cliente"), 0);
        return;
    }
    if (NewMsgBox(QStringLiteral("Vuoi assegnare l'offerta al cliente selezionato?"), 4) == kNo) return;
    guard(proc, [&] { AssegnaOfferta(key, holder); });
    CaricaOfferteAssegnate();
}

// Assigns every ticked offer to the code 99999, the same one OptClienti_Click sets for everyone,
// instead of looping over the customers.
void FrmSconti::CmdAssegnaTutti_Click() {
    const QString proc = QStringLiteral("CmdAssegnaTutti_Click");
    std::vector<qint32> keys;
    guard(proc, [&] {
        for (const ListItem& row : LstOfferte->model().items())
            if (row.Checked) keys.push_back(wholeNumber(row.Text));
    });
    if (keys.empty()) {
        NewMsgBox(QStringLiteral("Nessuna offerta selezionata!"), 0);
        return;
    }
    if (NewMsgBox(QStringLiteral("Confermi Assegnazione offerta per tutti?"), 4) == kNo) return;
    busy(true);
    // Each offer has its own guard: if the second of three fails, the third is still assigned.
    for (qint32 key : keys) guard(proc, [&] { AssegnaOfferta(key, 99999); });
    Pausa(4000);
    busy(false);
    CaricaOfferteAssegnate();
}

void FrmSconti::LstOfferte_Click() {
    const QString proc = QStringLiteral("LstOfferte_Click");
    const ListModel& l = LstOfferte->model();
    const int at = l.selectedIndex();
    // ListModel counts from 1, so 0 or less means that no row is selected and the panel stays as
    // it was.
    if (at <= 0) return;
    guard(proc, [&] {
        const QString text = l.item(at).Text;
        TxtIdOfferta->setText(isRegionalNumber(text) ? text : QStringLiteral("0"));
    });
    // The number is taken back from the box just filled, so the panel and a later save work on the
    // same offer; text that is no number has become 0 there.
    guard(proc, [&] { ModificaOfferta(TxtIdOfferta->text()); });
    guard(proc, [&] { offerCaption(FrOfferta); });
    guard(proc, [&] { drawButtons(EditorState::OfferShown); });
    guard(proc, [&] { showFlashNotice(QStringLiteral("Modifica offerta")); });
}

// Loads a stored offer into the panel. The row is copied out first and then each field is set
// under its own guard, so a Null in one column leaves that one box unchanged while the rest is
// filled. If no row is found, the fields keep their content but the lists are still loaded.
void FrmSconti::ModificaOfferta(const QString& offerta) {
    const QString proc = QStringLiteral("ModificaOfferta");
    qint32 id = 0;
    guard(proc, [&] { id = wholeNumber(offerta); });
    QVariantList row;
    guard(proc, [&] {
        // The column order is fixed by the code below, which reads the values by position from
        // row[0] to row[6].
        QSqlQuery q = cnPuntoCassa.query(QStringLiteral("SELECT Descrizione, ScontoPercentuale, NumAcquisti, NumGratis, Sconto, "
                                                        "DataScadenza, Scadenza FROM ScontiOfferte WHERE IdOffertaSconti = ?"),
                                         {id});
        if (q.next())
            for (int i = 0; i < 7; ++i) row << q.value(i);
    });
    if (!row.isEmpty()) {
        guard(proc, [&] { TxtDescrizione->setText(row[0].toString()); });
        // A Null flag is shown as ticked. This must be set before the kind is chosen, because
        // OptTipoOfferta_Click reads the box to pick the caption of the discount field.
        guard(proc, [&] { CkScontoPerc->setChecked(row[1].isNull() || row[1].toInt() != 0); });
        guard(proc, [&] { TxtNumAcquisti->setText(QString::number(requiredValue(row[2]).toLongLong())); });
        guard(proc, [&] { TxtNumGratis->setText(QString::number(requiredValue(row[3]).toLongLong())); });
        guard(proc, [&] { TxtSconto->setText(amountDisplay(centsFromStored(requiredValue(row[4])))); });
        // The kind is not stored but derived from the amount: a Sconto of 5.00 selects option 0,
        // the discount, and 0.00 selects option 1, the quantities.
        guard(proc, [&] { selectOption(OptTipoOfferta, centsFromStored(requiredValue(row[4])) > platform::Currency() ? 0 : 1); });
        guard(proc, [&] {
            const QDateTime d = platform::dateTimeValue(requiredValue(row[5]));
            if (!d.isValid()) throw AppError(13, QStringLiteral("Type mismatch"));
            MaskDataScadenza->setDate(d.date());
        });
        guard(proc, [&] { CkScadenza->setChecked(row[6].isNull() || row[6].toInt() != 0); });
    }
    CaricaScontiProdotti(0, id);
    CaricaScontiReparto(0, id);
    // The scope is derived too, so the lists must be loaded first: one product row is enough for
    // scope 0, and an offer with none opens as a department offer.
    guard(proc, [&] { selectOption(OptOfferta, LstProdotti->model().count() > 0 ? 0 : 1); });
    // Through OptClienti_Click this ticks all customers and puts 99999 in the code box, which is
    // the holder a following save will use.
    guard(proc, [&] { selectOption(OptClienti, 0); });
}

// Shows either the discount fields or the quantity fields. The argument is ignored and only the
// first button counts, so with no kind chosen the quantities are shown.
void FrmSconti::OptTipoOfferta_Click(int) {
    const bool discount = OptTipoOfferta[0]->isChecked();
    // The casts give the list one element type; the labels and edit boxes have only QWidget in
    // common as far as setVisible goes.
    for (QWidget* w : {static_cast<QWidget*>(LblOfferta[0]), static_cast<QWidget*>(TxtNumAcquisti), static_cast<QWidget*>(LblOfferta[1]),
                       static_cast<QWidget*>(TxtNumGratis), static_cast<QWidget*>(Label1_3)})
        w->setVisible(!discount);
    for (QWidget* w : {static_cast<QWidget*>(LblOfferta[2]), static_cast<QWidget*>(TxtSconto), static_cast<QWidget*>(CkScontoPerc)})
        w->setVisible(discount);
    if (discount)
        LblOfferta[2]->setText(CkScontoPerc->isChecked() ? parolaChiave(QStringLiteral("Sconto")) + QStringLiteral(" %")
                                                         : Traduci(QStringLiteral("Valore conto")));
}

// Shows the picker of the chosen scope and hides the other two. With none chosen it changes
// nothing, which is why PulisciCampi hides them itself.
void FrmSconti::OptOfferta_Click(int) {
    const int scope = firstSelected(OptOfferta);
    if (scope < 0) return;
    LstProdotti->setVisible(scope == 0);
    LstReparti->setVisible(scope == 1);
    LstGeneri->setVisible(scope == 2);
}

// Switching between everyone and chosen customers resets all ticks, so a selection made earlier is
// lost. The code box follows: 99999 for everyone, and 0 for chosen customers, who are then taken
// from the ticks when saving.
void FrmSconti::OptClienti_Click(int) {
    const bool everyone = OptClienti[0]->isChecked();
    checkAll(LstClienti->model(), everyone);
    TxtCodCliente->setText(everyone ? QStringLiteral("99999") : QStringLiteral("0"));
}
