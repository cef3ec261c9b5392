// The lists of FrmSconti: the pickers, the offers, the card types and holders, the offers handed
// out, the customers' information records; the card-type and information editors.
#include "cashdesk/discounts/discounteditor.h"
#include "cashdesk/base/cashdeskstate.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "platform/database.h"
#include "platform/unitofwork.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <set>

namespace {

// Stands where a customer's name would go for code 99999, which belongs to no single customer and
// so is not looked up.
const QString kEveryone = QStringLiteral("Offerta valida per tutti");

// A value as its plain text; empty for Null.
QString plain(const QVariant& v) {
    // Null is tested before the conversion, so a missing value stays an empty cell and cannot turn
    // into a 0.
    if (v.isNull()) return QString();
    bool ok = false;
    // Text that reads as a number takes the regional form too: a column holding the text "12.50"
    // becomes 12.5 and is written by regionalNumberText, while "abc" fails the conversion and
    // comes back unchanged.
    const double d = v.toDouble(&ok);
    return ok ? regionalNumberText(d) : v.toString();
}
// An amount column as its plain text, read to the cent; empty for Null.
QString plainAmount(const QVariant& v) { return v.isNull() ? QString() : regionalNumberText(centsFromStored(v).toDouble()); }
// The time is added only when it is not midnight: a value at 00:00 gives the bare date, one at
// 14:30 gives the date followed by " 14:30:00". An invalid or missing date gives an empty text.
QString plainDate(const QVariant& v) {
    const QDateTime d = platform::dateTimeValue(v);
    if (!d.isValid()) return QString();
    return d.time() == QTime(0, 0) ? regionalShortDate(d.date()) : regionalShortDate(d.date()) + d.toString(QStringLiteral(" HH:mm:ss"));
}

// Fills a picker from the offer's detail rows: every row ticked.
template <class AddRow>
void fillOfferRows(const QString& object, const QString& procedure, ListModel& l, const QString& sql, qint32 offerta, AddRow add) {
    // The list is emptied before the query runs, so a failed query leaves the picker empty and a
    // failure midway leaves the rows read so far. The callback must return the row it has just
    // added, because the tick is set through that reference.
    try {
        l.clear();
        QSqlQuery q = cnPuntoCassa.query(sql, {offerta});
        while (q.next()) add(q).Checked = true;
    } catch (...) {
        const AppError e = currentError();
        SegnalaErrore(object, procedure, e.description, QString::number(e.number));
    }
    // Placed after the catch so that the view is told of the new contents on failure as well.
    l.changed();
}

}  // namespace

// CaricaOfferteAssegnate takes the offers' descriptions from this list and passes over offers it
// does not find here, so this list has to be filled first.
void FrmSconti::CaricaListaOfferte() {
    ListModel& l = LstOfferte->model();
    try {
        l.clear();
        QSqlQuery q = cnPuntoCassa.query(QStringLiteral("SELECT IdOffertaSconti, Descrizione, DataCreazione, DataScadenza FROM ScontiOfferte "
                                                        "ORDER BY DataScadenza, IdOffertaSconti"));
        while (q.next()) {
            ListItem& it = l.add(q.value(0).toString());
            it.setSubItems(1, q.value(1).toString());
            it.setSubItems(2, plainDate(q.value(2)));
            it.setSubItems(3, plainDate(q.value(3)));
        }
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("CaricaListaOfferte"));
    }
    l.changed();
}

// Puts the offer's own selection into the department picker, the same list that CaricaCboReparto
// fills with the departments to choose from. Rows are picked by offer number; the customer code is
// not used.
void FrmSconti::CaricaScontiReparto(qint32, qint32 codiceOfferta) {
    fillOfferRows(name(), QStringLiteral("CaricaScontiReparto"), LstReparti->model(),
                  QStringLiteral("SELECT NomeReparto FROM ScontiReparto WHERE IdOffertaSconti = ? ORDER BY IdRepSconti"), codiceOfferta,
                  [&](QSqlQuery& q) -> ListItem& { return LstReparti->model().add(q.value(0).toString()); });
}

// Shares LstProdotti with CaricaProdotti, so whichever ran last decides whether the picker shows
// one offer's products or the whole product table. Both must keep the same column order.
void FrmSconti::CaricaScontiProdotti(qint32, qint32 codiceOfferta) {
    fillOfferRows(name(), QStringLiteral("CaricaScontiProdotti"), LstProdotti->model(),
                  QStringLiteral("SELECT CodiceBarreProdotto, IdOffertaSconti FROM ScontiProdotto WHERE IdOffertaSconti = ? ORDER BY ID"),
                  codiceOfferta, [&](QSqlQuery& q) -> ListItem& {
                      const QString barcode = q.value(0).toString();
                      // Products start at index 1 in the table, so a result of 0 counts as not
                      // found.
                      const int at = cercacampoprodotti(barcode, 0);
                      const RecordProdottoRam& p = ProdottiRam()[at];
                      // A product no longer in the table keeps its barcode, so the row still names it.
                      ListItem& it = LstProdotti->model().add(at > 0 ? p.BarCode : barcode);
                      it.setSubItems(1, shownProductName(p));
                      it.setSubItems(2, p.NomeReparto);
                      // The last column carries the number of the offer the row belongs to;
                      // CaricaProdotti writes 0 there.
                      it.setSubItems(3, q.value(1).toString());
                      return it;
                  });
}

// The column order is relied on by LstScontiCarta_DblClick, which copies the cells back into the
// detail boxes by position: 1 description, 2 discount, 3 percentage flag, 4 points, 5 amount
// spent.
void FrmSconti::CaricaScontiCarte() {
    ListModel& l = LstScontiCarta->model();
    try {
        l.clear();
        QSqlQuery q = cnPuntoCassa.query(QStringLiteral("SELECT IdCarta, TipoCarta, Sconto, ScontoPercentuale, TotalexPunti, PuntixTotale "
                                                        "FROM ScontiCarte ORDER BY IdCarta"));
        while (q.next()) {
            ListItem& it = l.add(q.value(0).toString());
            it.setSubItems(1, q.value(1).toString());
            it.setSubItems(2, plainAmount(q.value(2)));
            // The flag is stored as a translated word. The double click compares it with the same
            // parolaChiave form of "No", so the two places must use the same key.
            it.setSubItems(3, parolaChiave(q.value(3).toBool() ? QStringLiteral("Si") : QStringLiteral("No")));
            it.setSubItems(4, plain(q.value(4)));
            it.setSubItems(5, plainAmount(q.value(5)));
        }
    } catch (...) {
        const AppError e = currentError();
        SegnalaErrore(name(), QStringLiteral("CaricaScontiCarte"), e.description, QString::number(e.number));
    }
    l.changed();
}

void FrmSconti::CaricaClienti() {
    const auto& clienti = ClientiRam();
    // Elements 1..N; the last element is the empty trailing slot. The list is given its rows in one
    // go (one row added at a time told the shown list of each of a site's 50,000 customers).
    std::vector<ListItem> rows;
    rows.reserve(clienti.size());
    // Written as i + 1 < size rather than i < size - 1 because the size is unsigned and an empty
    // table would wrap round to a huge bound. With 4 elements the loop takes 1 and 2 and skips 0
    // and 3.
    for (size_t i = 1; i + 1 < clienti.size(); ++i) {
        // The row is built in a local item and appended as the last action, so an error in one of
        // its cells cannot leave a half-filled row in the list.
        runStep(name(), QStringLiteral("CaricaClienti"), [&] {
            const RecordClienteRam& c = clienti[i];
            ListItem it;
            it.Text = c.Ragione_Sociale;
            // The customer's code travels in the Tag, since the visible text is a business name
            // and does not identify the row.
            it.Tag = QString::number(c.CodiceCliente);
            it.setSubItems(1, c.Indirizzo);
            it.setSubItems(2, c.Citta);
            it.setSubItems(3, c.Telefono);
            rows.push_back(std::move(it));
        });
    }
    LstClienti->model().setItems(std::move(rows));
}

void FrmSconti::CaricaProdotti() {
    ListModel& l = LstProdotti->model();
    try {
        l.clear();
        // ubound() is the index of the blank spare, hence the strict comparison below: with N
        // products it is N + 1 and the loop ends at N.
        const ProductTable& t = ProdottiRam();
        // Elements 1..N; the last element is the blank spare.
        for (int i = 1; i < t.ubound(); ++i) {
            const RecordProdottoRam& p = t[i];
            ListItem& it = l.add(p.BarCode);
            it.setSubItems(1, shownProductName(p));
            it.setSubItems(2, p.NomeReparto);
            // These rows come from the product table and not from an offer, so the offer column
            // gets 0 instead of a number.
            it.setSubItems(3, QStringLiteral("0"));
        }
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("CaricaProdotti"));
    }
    l.changed();
}

void FrmSconti::CaricaCboReparto() {
    ListModel& l = LstReparti->model();
    try {
        l.clear();
        const auto& reparti = RepartiRam();
        // Elements 0..N-1 and the blank spare. The discount department (code 0), read first,
        // holds the discount lines and is not offered.
        for (size_t i = 0; i + 1 < reparti.size(); ++i) {
            const RecordRepartoRam& r = reparti[i];
            // Both conditions are needed: a first element with another code is a normal department
            // and stays, and a code 0 further down is not skipped either.
            if (i == 0 && r.Cod == 0) continue;
            l.add(r.Descrizione);
        }
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("CaricaCboReparto"));
    }
    l.changed();
}

// Reads from DbBar, unlike the discount lists, which go through cnPuntoCassa. Sorting on the
// trimmed text keeps leading blanks from disturbing the order, while the row still shows the
// description as stored.
void FrmSconti::CaricaCboGeneri() {
    ListModel& l = LstGeneri->model();
    try {
        // Runs before the list is cleared, so if the query fails the rows already shown remain.
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT Descrizione FROM GeneriMagazzino WHERE eliminato = 0 ORDER BY TRIM(Descrizione)"));
        l.clear();
        while (q.next()) l.add(q.value(0).toString());
    } catch (...) {
        const AppError e = currentError();
        SegnalaErrore(name(), QStringLiteral("CaricaCboGeneri"), e.description, QString::number(e.number));
    }
    l.changed();
}

void FrmSconti::CaricaTipo(qint32 codiceCliente) {
    ListModel& l = ListTipoCli->model();
    // Cleared outside the try, so the previous customer's records disappear even when the query
    // below fails.
    l.clear();
    try {
        QSqlQuery q = cnPuntoCassa.query(QStringLiteral("SELECT Descrizione, Tipo1, Tipo2, Tipo3, Tipo4, Tipo5 FROM ScontiInfoCliente "
                                                        "WHERE CodiceCliente = ? ORDER BY ID"),
                                         {codiceCliente});
        while (q.next()) {
            ListItem& it = l.add(q.value(0).toString());
            // Query column 0 is the row's text, so columns 1 to 5 fall on the sub-items with the
            // same numbers.
            for (int k = 1; k <= 5; ++k) it.setSubItems(k, q.value(k).toString());
        }
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("CaricaTipo ") + QString::number(cashDeskState().PassoTraccia));
    }
    l.changed();
}

// Rebuilds two lists. For the offers handed out it first gathers the customers found in either
// discount table, then lists each one's offers, one row per customer and offer. Customer 12 with
// offer 7 in both tables gives a single row. The card holders follow from ScontoClienti.
// LstOfferte must already be filled.
void FrmSconti::CaricaOfferteAssegnate() {
    ListModel& assigned = LstOfferteAssegnate->model();
    ListModel& cards = ListCarteAssegnate->model();
    try {
        // 1. The holders: those of department rows first, then those only in product rows.
        std::vector<qint32> codes;
        for (const char* table : {"ScontiReparto", "ScontiProdotto"}) {
            // The condition > 0 leaves out the offer's own rows, while 99999 passes and is listed
            // as a holder like the others. The table name is inserted as text because a bound
            // parameter cannot stand for an identifier.
            QSqlQuery q = cnPuntoCassa.query(QStringLiteral("SELECT CodiceCliente FROM %1 WHERE CodiceCliente > 0 GROUP BY CodiceCliente "
                                                            "ORDER BY CodiceCliente")
                                                 .arg(QString::fromLatin1(table)));
            while (q.next())
                if (std::find(codes.begin(), codes.end(), q.value(0).toInt()) == codes.end()) codes.push_back(q.value(0).toInt());
        }
        // Cleared only once the holders are known, so an error in the queries above leaves the
        // earlier rows in place.
        assigned.clear();
        const ListModel& offers = LstOfferte->model();
        for (qint32 code : codes) {
            // Starts afresh for each customer: it suppresses the same offer found in the second
            // table, but lets that offer appear again under another customer.
            std::set<QString> listed;
            for (const char* table : {"ScontiReparto", "ScontiProdotto"}) {
                QSqlQuery q = cnPuntoCassa.query(QStringLiteral("SELECT IdOffertaSconti FROM %1 WHERE CodiceCliente = ? "
                                                                "GROUP BY IdOffertaSconti ORDER BY IdOffertaSconti")
                                                     .arg(QString::fromLatin1(table)),
                                                 {code});
                while (q.next()) {
                    const QString offer = q.value(0).toString();
                    if (listed.count(offer)) continue;
                    const ListItem* found = nullptr;
                    for (const ListItem& o : offers.items())
                        if (o.Text == offer) {
                            found = &o;
                            break;
                        }
                    // An offer that still has rows but is not in LstOfferte has no description to
                    // show and gets no line.
                    if (!found) continue;
                    listed.insert(offer);
                    ListItem& it = assigned.add(offer);
                    // The double click deletes by this Tag and the row's text, so the pair must go
                    // on holding the customer's code and the offer number.
                    it.Tag = QString::number(code);
                    it.setSubItems(1, code == 99999 ? kEveryone : CercaCodCliente(code));
                    it.setSubItems(2, found->SubItems(1));
                }
            }
        }
        // Told before the cards are read, so a failure in the second half still leaves the first
        // list complete on screen.
        assigned.changed();
        FrOfferteAssegnate->setTitle(QStringLiteral("Offerte assegnate (%1)").arg(assigned.count()));

        cards.clear();
        QSqlQuery q = cnPuntoCassa.query(QStringLiteral("SELECT CodiceCliente, TipoCarta, ImportoSpeso, PuntiAccumulati, ScontoAccumulato, "
                                                        "DataUltimoAcquisto FROM ScontoClienti ORDER BY ID"));
        while (q.next()) {
            ListItem& it = cards.add(CercaCodCliente(q.value(0).toInt()));
            it.setSubItems(1, q.value(1).toString());
            it.setSubItems(2, plainAmount(q.value(2)));
            it.setSubItems(3, plain(q.value(3)));
            it.setSubItems(4, plainAmount(q.value(4)));
            it.setSubItems(5, plainDate(q.value(5)));
        }
        cards.changed();
        FrCarteAssegnate->setTitle(QStringLiteral("Carte assegnate (%1)").arg(cards.count()));
    } catch (...) {
        // Either list may have been cleared or partly filled when the error came, so both views
        // are told of their present contents.
        assigned.changed();
        cards.changed();
        TracciaErrore(currentError(), name(), QStringLiteral("CaricaOfferteAssegnate"));
    }
}

// Takes an offer back from one customer by deleting that customer's rows for it in both discount
// tables; the offer itself and its other holders are untouched.
void FrmSconti::LstOfferteAssegnate_DblClick() {
    const QString proc = QStringLiteral("LstOfferteAssegnate_DblClick");
    const ListModel& l = LstOfferteAssegnate->model();
    const int at = l.selectedIndex();
    // Rows count from 1, so a position of 0 or less means nothing is selected.
    if (at <= 0) return;
    const qint32 code = l.item(at).Tag.toInt(), offer = l.item(at).Text.toInt();
    // The answer "7" leaves without touching the tables; another answer goes on to the delete.
    if (NewMsgBox(QStringLiteral("Vuoi eliminare la voce?"), 4) == QLatin1String("7")) return;
    busy(true);
    if (code > 0) {  // the offer's own rows (code 0) are no assignment
        guard(proc, [&] {
            // Both deletes share one unit of work, so the assignment is never removed from one
            // table and kept in the other. An error in either skips the commit.
            platform::UnitOfWork uow(DbPuntoCassa);
            for (const char* table : {"ScontiReparto", "ScontiProdotto"})
                uow.exec(QStringLiteral("DELETE FROM %1 WHERE CodiceCliente = ? AND IdOffertaSconti = ?").arg(QString::fromLatin1(table)),
                         {code, offer});
            uow.commit();
        });
    }
    // The delete went through DbPuntoCassa, while the reload below reads through cnPuntoCassa
    // after this pause.
    Pausa(4000);
    busy(false);
    CaricaOfferteAssegnate();
}

void FrmSconti::LstScontiCarta_DblClick() {
    const QString proc = QStringLiteral("LstScontiCarta_DblClick");
    const ListModel& l = LstScontiCarta->model();
    const int at = l.selectedIndex();
    if (at <= 0) return;
    // A copy, not a reference, so the steps below do not depend on the list staying unchanged.
    const ListItem row = l.item(at);
    // Drops the amounts of the card type shown before; otherwise one of them could be taken for
    // this card when the texts happen to be equal.
    shownAmounts_.clear();
    // Each box is filled in a guard of its own, so one that fails does not keep the others from
    // being filled. A text that is no number gives id 0, which the confirmation treats as a new
    // card type.
    guard(proc, [&] { TxtIdCarta->setText(isRegionalNumber(row.Text) ? row.Text : QStringLiteral("0")); });
    guard(proc, [&] { TxtDescrizioneCarta->setText(row.SubItems(1)); });
    guard(proc, [&] { CkScontoCarta->setChecked(row.SubItems(3) != parolaChiave(QStringLiteral("No"))); });
    guard(proc, [&] { TxtImportoScontoCarta->setText(row.SubItems(2)); });
    guard(proc, [&] { TxtPunti->setText(row.SubItems(4)); });
    guard(proc, [&] { TxtImportoSpeso->setText(row.SubItems(5)); });
    // The amounts as stored, for "Conferma" to write back unless they are typed over.
    guard(proc, [&] {
        // Read again from the table because the list holds only formatted text, which would have
        // to be parsed back.
        QSqlQuery q = cnPuntoCassa.query(QStringLiteral("SELECT Sconto, PuntixTotale FROM ScontiCarte WHERE IdCarta = ?"), {row.Text.toInt()});
        if (!q.next()) return;
        // Remembers the shown text together with the value, as amountOf compares the two. A Null
        // column gets no entry, so its box is read as typed.
        if (!q.value(0).isNull()) shownAmounts_[TxtImportoScontoCarta] = {row.SubItems(2), centsFromStored(q.value(0))};
        if (!q.value(1).isNull()) shownAmounts_[TxtImportoSpeso] = {row.SubItems(5), centsFromStored(q.value(1))};
    });
    FrDettagliCarta->show();
}

// Removes the row from the list on screen only; this handler writes nothing to the discount
// tables.
void FrmSconti::LstScontiProdotto_DblClick() {
    ListModel& l = LstScontiProdotto->model();
    const int at = l.selectedIndex();
    if (at <= 0) return;
    guard(QStringLiteral("LstScontiProdotto_DblClick"), [&] { l.remove(at); });
}

// As with the product rows, only the list changes here and the stored department row stays.
void FrmSconti::LstScontoRep_DblClick() {
    ListModel& l = LstScontoRep->model();
    const int at = l.selectedIndex();
    if (at <= 0) return;
    guard(QStringLiteral("LstScontoRep_DblClick"), [&] { l.remove(at); });
}

// If the box still holds the text that was put there, the stored value is returned; otherwise the
// text is parsed. With "12,5" shown, leaving or retyping "12,5" gives the stored amount, and
// typing "13" gives the parsed 13. Boxes without an entry are always parsed.
platform::Currency FrmSconti::amountOf(const QLineEdit* box) const {
    auto it = shownAmounts_.find(box);
    if (it != shownAmounts_.end() && it->second.text == box->text()) return it->second.value;
    return amountFromText(box->text());
}

void FrmSconti::CmdNuovaCarta_Click() {
    // Without this, an amount typed for the new card type could match the text of the one shown
    // earlier and take its value.
    shownAmounts_.clear();
    for (QLineEdit* box : {TxtDescrizioneCarta, TxtPunti, TxtImportoSpeso, TxtImportoScontoCarta}) box->clear();
    CkScontoCarta->setChecked(true);
    // An id of 0 makes the confirmation insert a row instead of updating one.
    TxtIdCarta->setText(QStringLiteral("0"));
    FrDettagliCarta->show();
    TxtDescrizioneCarta->setFocus();
}

void FrmSconti::CmdAnnullaCarta_Click() { FrDettagliCarta->hide(); }

// Inserts or updates a card type depending on the hidden id box. The description, discount and
// percentage flag are always written; points and amount spent only when their boxes hold numbers.
// The list is reloaded whatever the outcome.
void FrmSconti::CmdConfermaCarta_Click() {
    const QString proc = QStringLiteral("CmdConfermaCarta_Click");
    // An unreadable discount becomes a visible 0 and is written as such, unlike the two optional
    // boxes below, whose columns are left out.
    if (!isRegionalNumber(TxtImportoScontoCarta->text())) TxtImportoScontoCarta->setText(QStringLiteral("0"));
    const qint32 id = isRegionalNumber(TxtIdCarta->text()) ? TxtIdCarta->text().toInt() : 0;
    bool written = false, vanished = false;
    guard(proc, [&] {
        // The columns the boxes can give; a box the column cannot hold is logged and left out.
        QStringList columns{QStringLiteral("TipoCarta"), QStringLiteral("Sconto"), QStringLiteral("ScontoPercentuale")};
        // Values are bound by position, so whatever is added to the columns must be added here in
        // the same order.
        QVariantList values{TxtDescrizioneCarta->text(), QVariant::fromValue(amountOf(TxtImportoScontoCarta)), CkScontoCarta->isChecked()};
        if (isRegionalNumber(TxtPunti->text())) {
            columns << QStringLiteral("TotalexPunti");
            values << FormattaNumero(TxtPunti->text(), false);
        } else {
            // Logged without being thrown, so the other columns are still written. On an update
            // the stored points keep their value.
            SegnalaErrore(name(), proc, QStringLiteral("Type mismatch: TotalexPunti"), QStringLiteral("13"));
        }
        if (isRegionalNumber(TxtImportoSpeso->text())) {
            columns << QStringLiteral("PuntixTotale");
            values << QVariant::fromValue(amountOf(TxtImportoSpeso));
        } else {
            SegnalaErrore(name(), proc, QStringLiteral("Type mismatch: PuntixTotale"), QStringLiteral("13"));
        }
        platform::UnitOfWork uow(DbPuntoCassa);
        if (id == 0) {
            // One question mark is produced per column: with both optional boxes unreadable the
            // statement ends in VALUES (?, ?, ?).
            uow.insert(QStringLiteral("INSERT INTO ScontiCarte (%1) VALUES (%2)")
                           .arg(columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                       values);
        } else {
            // An UPDATE that matches no row is not an error, so the row's existence is checked
            // first to tell a deleted card type from a successful write.
            if (!uow.scalar(QStringLiteral("SELECT IdCarta FROM ScontiCarte WHERE IdCarta = ?"), {id}).isValid()) {
                vanished = true;
                // Leaves only the guarded block, before the commit; the pause and the reload below
                // still run.
                return;
            }
            QStringList sets;
            for (const QString& c : columns) sets << c + QStringLiteral(" = ?");
            // Appended last because the WHERE placeholder comes after those of the SET list.
            values << id;
            uow.exec(QStringLiteral("UPDATE ScontiCarte SET %1 WHERE IdCarta = ?").arg(sets.join(QStringLiteral(", "))), values);
        }
        uow.commit();
        // Set only after the commit, so an error at any earlier step, the commit included, leaves
        // it false.
        written = true;
    });
    // A card type gone meanwhile writes nothing and leaves its details open: no busy panel over
    // the pause. A failed write keeps the details open too, so the typing is not lost unsaid.
    if (!vanished) busy(true);
    if (written) FrDettagliCarta->hide();
    Pausa(4000);
    CaricaScontiCarte();
    busy(false);
}

void FrmSconti::CmdNewNoteCli_Click() {
    for (QLineEdit* box : TxtTipo) box->clear();
    TxtDescrizioneTipo->clear();
    CmdConfermaTipo->setEnabled(true);
    TxtDescrizioneTipo->setFocus();
}

// Adds one information record per confirmation; existing records of the customer are not changed.
// A customer code that is no number ends the handler before the busy panel appears.
void FrmSconti::CmdConfermaTipo_Click() {
    const QString proc = QStringLiteral("CmdConfermaTipo_Click");
    if (!isRegionalNumber(TxtCodiceCliente->text())) return;
    const qint32 code = static_cast<qint32>(readRegionalNumber(TxtCodiceCliente->text()));
    busy(true);
    guard(proc, [&] {
        // The order must follow the column list of the INSERT: code, description, then the five
        // boxes for Tipo1 to Tipo5, seven values in all.
        QVariantList values{code, TxtDescrizioneTipo->text()};
        for (QLineEdit* box : TxtTipo) values << box->text();
        DbPuntoCassa.exec(QStringLiteral("INSERT INTO ScontiInfoCliente (CodiceCliente, Descrizione, Tipo1, Tipo2, Tipo3, Tipo4, Tipo5) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          values);
    });
    for (QLineEdit* box : TxtTipo) box->clear();
    TxtDescrizioneTipo->clear();
    Pausa(4000);
    CmdConfermaTipo->setEnabled(true);
    // Uses the code read at the start, so the list shows the customer the record was written for.
    CaricaTipo(code);
    busy(false);
}
