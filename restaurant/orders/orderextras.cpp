// Routines of the order window that no key starts: a new dish made and ordered on the spot, the
// dishes of a fixed menu, the order written as an order terminal delivers it, and the recipe of a
// dish taken out of the kitchen pantry.
#include "restaurant/orders/orderwindow.h"

#include "core/base/saleline.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/dataentrypad.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/settings/companydata.h"
#include "core/settings/zoridini.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "restaurant/base/pantryservices.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/base/keyworddishes.h"
#include "restaurant/dishes/dishcodes.h"
#include "restaurant/dishes/variantcodes.h"
#include "restaurant/orders/ordercounter.h"
#include "restaurant/orders/orderrows.h"

#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <cmath>
#include <functional>

namespace {

// Compared letter for letter, case included, with CodArea2 in InsMenuFisso: a category whose
// CodArea2 differs at all is not taken as a fixed menu.
const QString kFixedMenu = QString::fromUtf8("Menù Fisso");
// SimulaComandaPalmare writes this code on the dish lines and kHoldingTerminal on the order header
// and the active table, so the two are not interchangeable.
const QString kSendingTerminal = QStringLiteral("PAL10062");
const QString kHoldingTerminal = QStringLiteral("PAL60001");

// One question of the data-entry pad; the pad stays loaded for the caller to read and unload.
frmInserimentoDati& ask(const QString& prompt, const QString& mode) {
    frmInserimentoDati& pad = form<frmInserimentoDati>();
    pad.lblDatoPerCosa->setText(prompt);
    // Text left from an earlier question would otherwise be read as the answer to this one.
    pad.txtDato->clear();
    // The tag has to be in place before Show: the modal call comes back only when the pad closes.
    pad.Tag = mode;
    pad.Show(vbModal);
    return pad;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// A new dish.

void OrderForm::reselectCategory(const QString& category, const QString& caption) {
    // Presses the first key whose category matches, case ignored, then writes the caption again,
    // so the frame ends with the title passed in whatever the press put there. Without a match
    // neither keys nor title change.
    for (int i : cmdGenere.indices()) {
        if (categoryOfKey(i).toUpper() != category.toUpper()) continue;
        cmdGenere_Click(i);
        frPortate->setTitle(caption);
        return;
    }
}

// Asks description, price, sale by weight and production centre in turn, stores the dish in one
// unit, then presses its category key and its dish key, so the order takes it as it would any
// pressed dish. An empty description or price, or a cancelled centre, ends the method before
// anything is written.
void OrderForm::AggiungiPortataNuova() {
    const QString procedure = QStringLiteral("AggiungiPortataNuova");
    // The frame shows the category in the station's language; the dish is stored under the
    // category itself.
    const QString caption = frPortate->title();
    // The title is compared as it stands with the translated name in capitals: with GenereCorrente
    // "Primi" shown as "STARTERS", a title "STARTERS" gives the category "PRIMI". In the other
    // cases the title itself serves as the category.
    const QString category =
        !GenereCorrente.isEmpty() && Traduci(GenereCorrente).toUpper() == caption ? GenereCorrente.toUpper() : caption;
    // Only the answer "6" makes the dish temporary; any other answer, or a failure of the box,
    // leaves it false and the questions go on.
    bool temporary = false;
    guard(procedure, [&] {
        temporary = NewMsgBox(QStringLiteral("Vuoi Che la portata venga successivamente cancellata?"), 3,
                              QStringLiteral("Richiesta memorizzazione della nuova portate")) == QLatin1String("6");
    });
    // Declared outside the blocks because each answer must be copied out of the pad before Unload
    // and is used long after it.
    QString description, price, byWeight, centre;
    {
        frmInserimentoDati& pad = ask(QStringLiteral("Descrizione Portata"), QStringLiteral("LET"));
        description = pad.txtDato->text();
        reselectCategory(category, caption);
        pad.Unload();
    }
    if (description.isEmpty()) return;
    {
        frmInserimentoDati& pad = ask(QStringLiteral("Costo Portata"), QStringLiteral("NUM"));
        price = pad.txtDato->text();
        reselectCategory(category, caption);
        pad.Unload();
    }
    if (price.isEmpty()) return;
    {
        frmInserimentoDati& pad = ask(QStringLiteral("Portata al Chilo"), QStringLiteral("CHI"));
        // An empty answer counts as "Falso" and does not stop the dish. The insert below takes
        // only the exact text "Vero" as sold by weight.
        byWeight = pad.txtDato->text().isEmpty() ? QStringLiteral("Falso") : pad.txtDato->text();
        pad.Unload();
    }
    {
        // This question needs a list instead of the text box, so it sets up the pad itself rather
        // than through ask().
        frmInserimentoDati& pad = form<frmInserimentoDati>();
        pad.txtDato->hide();
        pad.cbCentro->show();
        pad.cbCentro->clear();
        // If the centres cannot be read the failure is logged and the question is still put, with
        // whatever the list holds by then.
        guard(procedure, [&] {
            LightDatabases dbs;
            QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NameRpt FROM AreeProduzione WHERE NameRpt IS NOT NULL AND NameRpt <> ''"));
            while (q.next()) pad.cbCentro->addItem(shownCentre(q.value(0).toString()));
        });
        pad.lblDatoPerCosa->setText(QStringLiteral("In quale centro deve essere prodotta"));
        pad.Tag = QStringLiteral("CNT");
        pad.Show(vbModal);
        // The combo's tag, not its text, tells a cancelled question, and it must be read before
        // Unload. Cancelling here gives up the whole dish.
        if (controlTag(pad.cbCentro) == QLatin1String("Annulla")) {
            pad.Unload();
            return;
        }
        // The list holds the names as shownCentre gives them, so the choice goes back through
        // storedCentre before it reaches CentroProduzione; an empty result becomes
        // notInUseCentre().
        centre = storedCentre(pad.cbCentro->currentText());
        if (centre.isEmpty()) centre = notInUseCentre();
        pad.Unload();
    }
    // By now only the category can still be empty: description and price were tested above and
    // byWeight has its default.
    if (category.isEmpty() || description.isEmpty() || price.isEmpty() || byWeight.isEmpty()) return;
    if (!isRegionalNumber(price)) {
        NewMsgBox(QStringLiteral("Costo Portata non valido - Riprovare"), 48, QStringLiteral("Controllo Inserimento"));
        return;
    }
    // Cut to 15 characters, so "Risotto ai funghi" is kept as "Risotto ai fung". The twin check,
    // the insert and the search for the dish key must all use this same cut.
    const QString shortName = description.left(15);
    // A return inside the guarded block leaves only the block, so this flag tells the method
    // whether the dish was really committed.
    bool stored = false;
    guard(procedure, [&] {
        LightDatabases dbs;
        if (!dbs.ok) throw AppError(3044, QStringLiteral("The restaurant database could not be opened"));
        platform::UnitOfWork unit(dbZorid);
        // The dish keys and the order find a dish by its short name: a second dish under the same
        // short name would be ordered at the first one's price.
        const QVariant twin = unit.scalar(
            QStringLiteral("SELECT COUNT(*) FROM TabellaPiatti WHERE NomeItaliano = ? OR NomeAbb = ? OR NomeAbb = ?"),
            {description, description, shortName});
        // "Risotto ai funghi porcini" is refused when "Risotto ai funghi" exists, since both
        // shorten to "Risotto ai fung". The unit is closed before the message box, which waits for
        // the operator.
        if (twin.toInt() > 0) {
            unit.rollback();
            NewMsgBox(QString::fromUtf8("Piatto già presente - Cambiare Descrizione e Riprovare"), 48, QStringLiteral("Controllo Inserimento"));
            return;
        }
        const platform::Currency menuPrice = amountFromText(price);
        // A temporary dish gets 9999 as CostoReale instead of the calculated cost. CostoMenu is
        // the typed price either way, so the order is not affected.
        const platform::Currency realCost = temporary ? platform::Currency(9999) : CalcolaCostoReale(menuPrice);
        unit.exec(QStringLiteral("INSERT INTO TabellaPiatti (CodPiatto, alchilo, TipoPiatto, NomeItaliano, NomeAbb, CostoMenu, CostoReale, "
                                 "CentroProduzione) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {nextDishCode(unit, followingDishCode(QStringLiteral("000001"))), byWeight == QLatin1String("Vero"), category.toUpper(), description, shortName,
                   QVariant::fromValue(menuPrice), QVariant::fromValue(realCost), centre});
        unit.commit();
        stored = true;
    });
    // Reached with false after a twin, a database that did not open or any failed write, each
    // already told or logged.
    if (!stored) return;
    // The category key is pressed before the dish keys are searched, because the captions compared
    // below must be those of that category.
    guard(procedure, [&] {
        int button = -1;
        for (int i : cmdGenere.indices())
            if (button < 0 && categoryOfKey(i).toUpper() == category.toUpper()) button = i;
        // With no key for the category, key 1 is pressed instead: the dish stays stored but is not
        // ordered here.
        if (button < 0) {
            cmdGenere_Click(1);
            return;
        }
        cmdGenere_Click(button);
        const bool sestrino = companyData().RagioneSociale.toUpper().contains(QLatin1String("SESTRINO"));
        for (int i : txtPiattoNew.indices()) {
            QString caption = txtPiattoNew[i]->text();
            // The price part is cut off before the comparison: "Risotto € 8,00" becomes "Risotto".
            // With it left on, no caption would equal the short name.
            if (sestrino && caption.contains(QString::fromUtf8(" €"))) caption = caption.left(caption.indexOf(QString::fromUtf8(" €")));
            // The key shows the dish's short name.
            if (caption.isEmpty() || caption.toUpper() != shortName.toUpper()) continue;
            txtPiattoNew_Click(i);
            return;
        }
    });
}

// ---------------------------------------------------------------------------------------------
// A fixed menu.

bool OrderForm::InsMenuFisso(int index) {
    // Each step logs its failure and the next one runs.
    const auto step = [this](const std::function<void()>& f) { guard(QStringLiteral("InsMenuFisso"), f); };
    // One cover is assumed when the field is empty or not a number. A fraction is rounded, so 2.5
    // gives 3, and a typed 0 stays 0.
    qint64 covers = 1;
    step([&] {
        const QString text = txtCoperti->text();
        if (isRegionalNumber(text)) covers = std::llround(readRegionalNumber(text));
    });
    LightDatabases dbs;
    QVariant category;
    step([&] { category = dbZorid.scalar(QStringLiteral("SELECT TipoPiatto FROM TabellaPiatti WHERE NomeAbb = ?"), {txtPiattoNew[index]->text()}); });
    // False means no row was added: the key's dish was not found, its lookup failed or, below, its
    // category is not a fixed menu.
    if (!category.isValid()) return false;
    QString kind;
    step([&] { kind = dbZorid.scalar(QStringLiteral("SELECT CodArea2 FROM TipoPiatto WHERE Genere = ?"), {category}).toString(); });
    if (kind != kFixedMenu) return false;
    // The whole category is read before any row is added. The query does not leave out the pressed
    // dish, so that one gets a row too.
    std::vector<std::pair<QString, QVariant>> dishes;
    step([&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NomeAbb, CostoMenu FROM TabellaPiatti WHERE TipoPiatto = ? ORDER BY rowid"), {category});
        while (q.next()) dishes.emplace_back(q.value(0).toString(), q.value(1));
    });
    for (const auto& [name, stored] : dishes) {
        ListItem& row = rows_.add(QString::number(rows_.count() + 1));
        row.setSubItems(col::Qta, QString::number(covers));
        row.setSubItems(col::Descrizione, name);
        // A price that cannot be read is logged and costs only the figures: the row stays with its
        // quantity and name, and the next dish follows.
        step([&] {
            const platform::Currency price = centsFromStored(stored);
            // The product is taken on the currency value, not on a double: 3 covers at 12.50 give
            // 37.50. setLineFigures gets the same amount the cell shows, so text and held figures
            // agree.
            const platform::Currency amount = (price * static_cast<std::int64_t>(covers)).rounded(2);
            row.setSubItems(col::Totale, amountDisplay(amount));
            row.setSubItems(col::PrezzoUnitario, amountDisplay(price));
            setLineFigures(row, static_cast<double>(covers), price.rounded(2), amount);
        });
        row.setSubItems(col::Variante, QString());
    }
    rows_.changed();
    return true;
}

// ---------------------------------------------------------------------------------------------
// The order as an order terminal delivers it.

namespace {

// Case is ignored, so the row's "Nor" goes out as "NOR"; an empty state or any unlisted one
// becomes "NEW".
QString terminalFlag(const QString& state) {
    const QString s = state.toUpper();
    if (s == QLatin1String("NOR")) return QStringLiteral("NOR");
    if (s == QLatin1String("MOD")) return QStringLiteral("MOD");
    if (s == QLatin1String("ELI")) return QStringLiteral("ELI");  // a deleted line is never delivered as new
    return QStringLiteral("NEW");
}

// Keeps what stands before the first hyphen: a result of "12-3" gives 12. Text that is not a
// number gives 0.
QVariant variantCode(const QString& text) { return TrovaCodiceVariante(text, false).section('-', 0, 0).toLongLong(); }

}  // namespace

// Writes the dish lines, the numbered header and the active table, and raises PortateNuove last,
// when the rest has been attempted. The steps are guarded one by one, so a failed one is logged
// and the later ones still run, the flag included.
void OrderForm::SimulaComandaPalmare() {
    const QString procedure = QStringLiteral("SimulaComandaPalmare");
    LightDatabases dbs;
    const QString table = txtTavolo->text(), room = txtsala->text(), covers = txtCoperti->text();
    // A covers text that is not a number is stored as NULL rather than 0; decimals are dropped.
    const QVariant coversValue = isRegionalNumber(covers) ? QVariant(qint64(readRegionalNumber(covers))) : QVariant();
    // The terminals' dish codes by short name, whatever its case: the first dish of a name counts.
    QHash<QString, qint64> terminalCodes;
    // If this read fails, the lines still go out, and names not in the table carry code 0.
    guard(procedure, [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NomeAbb, CodTarvo FROM TabellaPiatti ORDER BY rowid"));
        while (q.next()) {
            const QString name = q.value(0).toString().toUpper();
            if (!q.value(0).isNull() && !terminalCodes.contains(name)) terminalCodes.insert(name, q.value(1).toLongLong());
        }
    });
    for (int i = 1; i <= rows_.count(); ++i) {
        // Guarded row by row, so a line that cannot be written does not hold back the others.
        guard(procedure, [&] {
            const ListItem& row = rows_.item(i);
            const QString description = row.SubItems(col::Descrizione);
            // The lookup must end in capitals as the table's keys do; a name without a dish gives
            // code 0.
            const qint64 code = terminalCodes.value(storedDishName(description.trimmed()).toUpper(), 0);
            const std::optional<double> qty = heldQuantityOf(row);
            // A course call has no quantity: the line goes without one, and that is logged.
            if (!qty) TracciaErrore(AppError(13, QStringLiteral("Type mismatch: ") + row.SubItems(col::Qta)), name(), procedure);
            const QString weightFlag = row.SubItems(col::Peso);
            DbTarvo.exec(QStringLiteral("INSERT INTO RicezionePortate (codicetarvo240, NumeroTavolo, CodicePortata, Descrizione, Quantita, "
                                        "FlagPortata, CodVariante1, CodVariante2, CodVariante3, CodVariante4, Variante1, Variante2, "
                                        "Variante3, Variante4, Peso, CodCliente) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                         {kSendingTerminal, table, QString::number(code), description.left(16),
                          qty ? QVariant(*qty) : QVariant(), terminalFlag(row.SubItems(col::Stato)),
                          variantCode(row.SubItems(col::Variante)), variantCode(row.SubItems(col::Variante + 1)),
                          variantCode(row.SubItems(col::Variante + 2)), variantCode(row.SubItems(col::Variante + 3)),
                          row.SubItems(col::Variante), row.SubItems(col::Variante + 1), row.SubItems(col::Variante + 2),
                          row.SubItems(col::Variante + 3), weightFlag.isEmpty() ? 0.0 : QString(weightFlag).toDouble()});
        });
    }
    // The order number taken and its header written in one unit: a number held by another
    // table's order is skipped, and a header that cannot be written gives no number away.
    guard(procedure, [&] {
        // Taken once, so OraInizio and OraFine are identical and Data is midnight of the same day.
        const QDateTime now = platform::now();
        // The counter is in dbContabilita and the headers in dbZorid, attached here as "rist",
        // which is why the header statements carry that prefix.
        platform::UnitOfWork unit(dbContabilita, {{&dbZorid, QStringLiteral("rist")}});
        const qint32 order = takeOrderNumber(unit, QStringLiteral("Progressivi"), QStringLiteral("rist.TabellaOrdiniCucina"));
        // The order number stands last on purpose: the same list fills the WHERE of the UPDATE and
        // the last column of the INSERT. A column added to one statement must go into the other at
        // the same place.
        const QVariantList values = {table, room, cbCamerieri->currentText(), now, now, QDateTime(now.date(), QTime(0, 0)), coversValue,
                                     kHoldingTerminal, order};
        // The header is updated if one with this number exists; zero rows touched means it must be
        // inserted.
        if (unit.exec(QStringLiteral("UPDATE rist.TabellaTavoloCamerieri SET CodTavolo = ?, Sala = ?, codcollaboratore = ?, OraInizio = ?, "
                                     "OraFine = ?, Data = ?, NumCoperti = ?, CodiceCartella = ?, CodCliente = '0' WHERE NumOrdine = ?"),
                      values) == 0)
            unit.exec(QStringLiteral("INSERT INTO rist.TabellaTavoloCamerieri (CodTavolo, Sala, codcollaboratore, OraInizio, OraFine, "
                                     "Data, NumCoperti, CodiceCartella, CodCliente, NumOrdine) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '0', ?)"),
                      values);
        // The shared state learns the number only once the commit has succeeded. The number is
        // captured by value, so the callback does not depend on this block's variables.
        unit.afterCommit([order] { restaurantState().ProgressivoComanda = order; });
        unit.commit();
    });
    guard(procedure, [&] {
        platform::UnitOfWork unit(DbTarvo);
        // Room and table together identify the row. The values stand in a different order in the
        // two statements, so each has its own list.
        if (unit.exec(QStringLiteral("UPDATE TavoliAttivi SET NumeroCoperti = ?, codicetarvo240 = ?, Conto = 0, Fatt_Ric = 0, Inviato = 0, "
                                     "Errore = 0, NumeroOrdine = 1, CodCliente = '0' WHERE Sala = ? AND NumeroTavolo = ?"),
                      {coversValue, kHoldingTerminal, room, table}) == 0)
            unit.exec(QStringLiteral("INSERT INTO TavoliAttivi (NumeroTavolo, Sala, NumeroCoperti, codicetarvo240, Conto, Fatt_Ric, Inviato, "
                                     "Errore, NumeroOrdine, CodCliente) VALUES (?, ?, ?, ?, 0, 0, 0, 0, 1, '0')"),
                      {table, room, coversValue, kHoldingTerminal});
        unit.commit();
    });
    guard(procedure, [&] {
        DbTarvo.exec(QStringLiteral("UPDATE DatiMorvik240 SET PortateNuove = 1 WHERE ") + platform::firstRowCondition(QStringLiteral("DatiMorvik240")));
    });
}

// ---------------------------------------------------------------------------------------------
// The bill confirmed to every terminal order of the table: one command each, the customer code in
// five digits. The commands go to the terminals' own queue, the only one their program reads
// commands from: the print queue has no place for them.

void OrderForm::EliminaTavoloConTarvo() {
    // Despite the name nothing is deleted: each order found for this table and room gets one row
    // in CodaComandiTR with ConfermaConto set to 1.
    try {
        LightDatabases dbs;
        if (!dbs.ok) throw AppError(3044, QStringLiteral("The order-terminal database could not be opened"));
        const QString table = txtTavolo->text();
        QSqlQuery q = DbTarvo.query(QStringLiteral("SELECT Tarvo, Cliente FROM OrdineDallaTarvo WHERE Tavolo = ? AND sala = ? ORDER BY rowid"),
                                    {table, txtsala->text()});
        while (q.next()) {
            const QString customer = q.value(1).toString().trimmed();
            bool numeric = false;
            // Customer "42" is sent as "00042"; a number longer than five digits keeps them all,
            // and a code such as "A7" goes out as it is, trimmed.
            const qint64 number = customer.toLongLong(&numeric);
            DbTarvo.exec(QStringLiteral("INSERT INTO CodaComandiTR (codicetarvo240, ConfermaConto, NumTavolo, CodCliente, NomeFile) "
                                        "VALUES (?, 1, ?, ?, ' ')"),
                         {q.value(0), table, numeric ? QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0')) : customer});
        }
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("EliminaTavoloConTarvo"));
    }
}

// ---------------------------------------------------------------------------------------------
// The recipe out of the pantry.

void OrderForm::ScalaDaRicetta(const QString& CodicePortata, const QString& CopertiPortata) {
    // Each recipe quantity is multiplied by the covers and issued from the pantry. A dish without
    // a recipe issues nothing.
    try {
        LightDatabases dbs;
        if (!dbs.ok) throw AppError(3044, QStringLiteral("The restaurant database could not be opened"));
        const double covers = FormattaNumero(CopertiPortata, false);
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodProdotto, Quantitativo FROM Ricette WHERE CodPiatto = ?"), {CodicePortata});
        while (q.next()) {
            const QVariant product = dbZorid.scalar(QStringLiteral("SELECT Descrizione FROM Magazzino WHERE CodProdotto = ?"), {q.value(0)});
            // A product missing from Magazzino ends the whole recipe: the ingredients after it are
            // not issued.
            if (!product.isValid()) throw AppError(3021, QStringLiteral("No current record: pantry product ") + q.value(0).toString());
            // Rounding to six decimals removes binary residue before the figure becomes text: 3
            // times 0.1 is issued as 0.3, not 0.30000000000000004.
            const double quantity = std::round(covers * q.value(1).toDouble() * 1e6) / 1e6;
            // The pantry is addressed by the product's description, not its code, which is why the
            // lookup above is needed.
            pantryServices().MemorizzaUscita(product.toString(), regionalNumberText(quantity), QStringLiteral("Vendita"));
        }
    } catch (...) {
        // The error stops here and the caller is told nothing; in the log the routine appears as
        // "ScaladaRicetta", spelled differently from the method.
        TracciaErrore(currentError(), name(), QStringLiteral("ScaladaRicetta"));
    }
}
