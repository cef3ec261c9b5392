/*
 * Backs the supplier register: fills its lists, turns records into card values, checks and stores
 * cards, and maintains packaging types. Supplier and product lists are built from the in-memory
 * tables, while packaging types and payment forms are queried from the database. Writes run in a
 * unit of work, and the in-memory supplier table changes through afterCommit, so a unit that fails
 * leaves it as it was. saveSupplierCard does not call checkSupplierCard, so the checks have to be
 * run beforehand.
 */
#include "masterdata/suppliers/supplierdata.h"

#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/data/programcounters.h"
#include "masterdata/products.h"
#include "masterdata/ramtables.h"
#include "platform/unitofwork.h"

#include <cmath>

using platform::Currency;

namespace {

QString trimmed(const QString& s) { return ram::trimSpaces(s); }

// A money value as plain text in the station's number form: no grouping, no fixed decimals.
QString plainMoney(Currency value) {
    QString t = value.toText();
    return t.replace(QLatin1Char('.'), regionalMarks().decimal);
}

QVariant textOrNull(const QString& s) { return s; }

}  // namespace

// ---- the list ---------------------------------------------------------------------------------

void defineSupplierColumns(ListModel& list) {
    list.clearColumns();
    // Column 0 shows the row's Text and column k its sub-item k, so the order here must follow the
    // cells of supplierRow; Note stands over varie and Cap over Cap2.
    const struct {
        const char* header;
        int width, alignment;
    } columns[] = {{"Cod", 1000, 0},           {"Ragione Sociale", 2500, 0}, {"Indirizzo", 3000, 0}, {"città", 1400, 0},
                   {"Telefono", 1115, 1},      {"Note", 1014, 1},            {"Codice Fiscale", 1100, 1},
                   {"Partita IVA", 1100, 2},   {"Rag. Soc. Fiscale ", 1200, 1}, {"Ind.Fiscale", 2500, 0},
                   {"Cap ", 900, 0},           {"Città Fiscale", 1500, 0},   {"Fax", 900, 0},       {"Preferito", 1000, 1}};
    for (const auto& c : columns) list.addColumn(QString::fromUtf8(c.header), c.width, c.alignment);
}

ListItem supplierRow(const RecordFornitoreRam& r) {
    ListItem item;
    // The row's supplier is its key; the several-suppliers entry shows no code of its own.
    item.Key = QString::number(r.Codice);
    item.Text = r.Codice == kMultiSupplierCode ? QString() : item.Key;
    const QString cells[] = {r.Descrizione, r.Indirizzo, r.Citta, r.Telefono, r.varie, r.Cod_Fisc, r.P_IVA,
                             r.Descrizione2, r.Indirizzo2, r.Cap2, r.Città2, r.FAX, QString::number(r.Preferiti)};
    // Sub-items count from 1: cells[0], the name, goes to sub-item 1 and cells[12], the raw
    // Preferiti number, to sub-item 13.
    for (int k = 0; k < 13; ++k) item.setSubItems(k + 1, cells[k]);
    return item;
}

int fillSupplierList(ListModel& list, QStringList& names) {
    // The blank first entry keeps names in step with the table: names[i] is the supplier at table
    // index i.
    names = QStringList{QStringLiteral(" ")};
    std::vector<ListItem> rows;
    const auto& t = VettoreFornitori();
    // The same range as the searches, without slot 0 and the spare. Comparing i + 1 with the size
    // avoids the wrap-round of size - 1 on an empty table.
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        names << t[i].Descrizione;
        rows.push_back(supplierRow(t[i]));
    }
    list.search.ListaSalvata = false;
    list.setItems(std::move(rows));
    return listedSuppliers(list);
}

int listedSuppliers(const ListModel& list) {
    int n = 0;
    for (const ListItem& row : list.items())
        if (row.Key != QString::number(kMultiSupplierCode)) ++n;  // the several-suppliers entry is no supplier
    return n;
}

SupplierCard cardOf(const RecordFornitoreRam& r) {
    SupplierCard c;
    c.codice = QString::number(r.Codice);
    c.descrizione = r.Descrizione;
    c.indirizzo = r.Indirizzo;
    c.citta = r.Citta;
    c.cap = r.Cap;
    c.telefono = r.Telefono;
    c.codFisc = r.Cod_Fisc;
    c.pIva = r.P_IVA;
    c.desc2 = r.Descrizione2;
    c.ind2 = r.Indirizzo2;
    c.cap2 = r.Cap2;
    c.citta2 = r.Città2;
    c.fax = r.FAX;
    c.cellulare = r.Cellulare;
    // A single space stands for no payment form and equals the blank entry supplierPaymentForms
    // adds, so the value is found among the forms.
    c.modPagamento = r.ModPagamento.isEmpty() ? QStringLiteral(" ") : r.ModPagamento;
    c.mail = r.Mail;
    c.sito = r.SitoInternet;
    c.referente = r.NomeReferente;
    c.note = r.varie;
    // Any positive number counts as preferred, but saving writes 100 or 0: a stored 5 becomes 100
    // once the card is saved.
    c.preferito = r.Preferiti > 0;
    return c;
}

// ---- checks, save, delete ---------------------------------------------------------------------

SupplierCheck checkSupplierCard(const SupplierCard& c, const QString& programTitle) {
    const QString title = QStringLiteral("DivivUvida");
    // The first failed check decides the message and the field name returned; texts of spaces
    // alone count as missing. An empty result means the card passed.
    if (trimmed(c.descrizione).isEmpty()) return {QStringLiteral("Inserisci descrizione"), title, QStringLiteral("TxtDescrizione")};
    if (trimmed(c.indirizzo).isEmpty()) return {QStringLiteral("Inserisci Indirizzo"), title, QStringLiteral("txtIndirizzo")};
    if (trimmed(c.citta).isEmpty()) return {QString::fromUtf8("Inserisci Città"), title, QStringLiteral("txtCitta")};
    if (c.descrizione.contains(QLatin1Char('"'))) return {QStringLiteral("Carattere non ammesso"), programTitle, QStringLiteral("TxtDescrizione")};
    return {};
}

// Stores the supplier row and its contact row as one unit, then hands the record to memory. Errors
// are not caught here: they reach the caller with the unit uncommitted.
SupplierSaveResult saveSupplierCard(const SupplierCard& c, bool editing) {
    SupplierSaveResult result;
    bool isNumber = false;
    // A new card's codice is ignored, its code being taken from the counter below. When editing, "
    // 12 " gives 12, while "12a" or an empty text stops with error 13 before anything is written.
    qint32 code = editing ? trimmed(c.codice).toInt(&isNumber) : 0;
    if (editing && !isNumber) throw AppError(13, QStringLiteral("Type mismatch"));
    if (editing && code == kMultiSupplierCode) throw AppError(5, QStringLiteral("The several-suppliers entry is not a stored supplier"));
    result.isNew = !editing;
    const int preferred = c.preferito ? 100 : 0;
    RecordFornitoreRam record;
    {
        // The contact table is in the second database; attaching it as sto lets both rows be
        // written and committed in one unit.
        platform::UnitOfWork uow(DbPuntoCassa, {{&DbStoricoCassa, QStringLiteral("sto")}});
        // Thirteen values in the placeholder order of both statements; the code goes after them
        // for the UPDATE's WHERE and before them for the INSERT.
        const QVariantList values{c.descrizione, c.indirizzo, c.citta, c.telefono, c.note, c.codFisc, c.pIva,
                                  c.desc2, c.ind2, c.cap2, c.citta2, c.fax, preferred};
        const QString columns = QStringLiteral("Descrizione, Indirizzo, Citta, Telefono, varie, Cod_Fisc, P_IVA, Descrizione2, "
                                               "Indirizzo2, Cap2, Città2, FAX, Preferiti");
        if (editing) {
            QVariantList params = values;
            params << code;
            const int n = uow.exec(QStringLiteral("UPDATE Fornitori SET Descrizione = ?, Indirizzo = ?, Citta = ?, Telefono = ?, varie = ?, "
                                                  "Cod_Fisc = ?, P_IVA = ?, Descrizione2 = ?, Indirizzo2 = ?, Cap2 = ?, Città2 = ?, "
                                                  "FAX = ?, Preferiti = ? WHERE Codice = ?"),
                                   params);
            // No Fornitori row has this code. Throwing here also keeps a contact row from being
            // written for it.
            if (n == 0) throw AppError(3021, QStringLiteral("No current record"));
        } else {
            // MAX over an empty table is NULL, which reads as 0, and a negative maximum is raised
            // to 0 too; codes 3 and 7 pass 7 to the counter. The counter is taken in the same unit
            // as the INSERT.
            const qint64 highest = uow.scalar(QStringLiteral("SELECT MAX(Codice) FROM Fornitori")).toLongLong();
            code = static_cast<qint32>(takeProgramCounter(uow, QStringLiteral("ProgFornitori"), std::max<qint64>(highest, 0)));
            QVariantList params{code};
            params << values;
            uow.exec(QStringLiteral("INSERT INTO Fornitori (Codice, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(columns), params);
        }
        // The row as stored: the day counts keep their stored (or default) values.
        QSqlQuery stored = uow.query(QStringLiteral("SELECT Codice, Descrizione, Indirizzo, Citta, Telefono, varie, Cod_Fisc, P_IVA, "
                                                    "Descrizione2, Indirizzo2, Cap2, Città2, FAX, GgConsegna, GgCopertura, Preferiti "
                                                    "FROM Fornitori WHERE Codice = ? LIMIT 1"),
                                     {code});
        if (!stored.next()) throw AppError(3021, QStringLiteral("No current record"));
        record.Codice = code;
        QString* texts[] = {&record.Descrizione, &record.Indirizzo, &record.Citta, &record.Telefono, &record.varie, &record.Cod_Fisc,
                            &record.P_IVA, &record.Descrizione2, &record.Indirizzo2, &record.Cap2, &record.Città2, &record.FAX};
        for (int k = 0; k < 12; ++k) *texts[k] = ram::text(stored.value(k + 1));
        record.GgConsegna = ram::int32(stored.value(13));
        record.GgCopertura = ram::int32(stored.value(14));
        record.Preferiti = ram::int32(stored.value(15));
        // One row was fetched and the SELECT may still be open; replacing the query object ends it
        // before the unit writes again and commits.
        stored = QSqlQuery();

        const QVariantList contact{c.referente, c.cellulare, c.mail, c.sito, c.cap, textOrNull(c.modPagamento)};
        // The aggregate returns a row even without a match, so NULL means there is no contact row
        // yet. Of several rows for one supplier, the lowest rowid alone is updated.
        const QVariant first =
            uow.scalar(QStringLiteral("SELECT MIN(rowid) FROM sto.IdentificativoFornitore WHERE CodFornitore = ?"), {code});
        if (first.isNull()) {
            QVariantList params{code};
            params << contact;
            uow.exec(QStringLiteral("INSERT INTO sto.IdentificativoFornitore (CodFornitore, NomeReferente, Cellulare, Mail, SitoInternet, "
                                    "Cap, ModPagamento) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     params);
        } else {
            QVariantList params = contact;
            params << first;
            uow.exec(QStringLiteral("UPDATE sto.IdentificativoFornitore SET NomeReferente = ?, Cellulare = ?, Mail = ?, SitoInternet = ?, "
                                    "Cap = ?, ModPagamento = ? WHERE rowid = ?"),
                     params);
        }
        // The contact half of the record comes from the card, not read back from the database like
        // the supplier half.
        record.NomeReferente = c.referente;
        record.Cellulare = c.cellulare;
        record.Mail = c.mail;
        record.SitoInternet = c.sito;
        record.Cap = c.cap;
        record.ModPagamento = c.modPagamento;
        // The lambda holds its own copy of the record. keepSupplierRecord sorts the table again,
        // so table indexes held by a caller may shift.
        uow.afterCommit([record] { keepSupplierRecord(record); });
        uow.commit();
    }
    result.code = code;
    return result;
}

// One unit serves all the codes: if a DELETE fails, none of them is committed and memory keeps the
// suppliers.
int deleteSuppliers(const std::vector<qint32>& codes) {
    int deleted = 0;
    std::vector<qint32> gone;
    // The register's row only: the contact row, packaging types, products and orders that name the
    // supplier stay as they are.
    platform::UnitOfWork uow(DbPuntoCassa);
    for (qint32 code : codes) {
        if (code == kMultiSupplierCode) continue;
        const int n = uow.exec(QStringLiteral("DELETE FROM Fornitori WHERE Codice = ?"), {code});
        if (n > 0) ++deleted;
        // Added even when no row was deleted, so a record left in memory without a row goes too.
        // For the codes 4, 4 the count is 1, and the second removal from memory finds nothing.
        gone.push_back(code);
    }
    uow.afterCommit([gone] {
        for (qint32 code : gone) forgetSupplierRecord(code);
    });
    uow.commit();
    return deleted;
}

// Gives back the characters 0 to 9 and turns everything else, control characters such as backspace
// included, into 0.
int filterDigitKey(int key) { return key >= '0' && key <= '9' ? key : 0; }

QStringList supplierPaymentForms() {
    QStringList forms;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Descrizione FROM Modi_Pagamento ORDER BY Descrizione"));
    while (q.next()) forms << ram::text(q.value(0));
    forms << QStringLiteral(" ");
    return forms;
}

// ---- packaging types ------------------------------------------------------------------------

void definePackagingColumns(ListModel& list) {
    list.clearColumns();
    list.addColumn(QStringLiteral("Descrizione"), 2000, 0);
    list.addColumn(QStringLiteral("UM"), 900, 2);
    list.addColumn(QString::fromUtf8("Qtà Base"), 900, 1);
    list.addColumn(QStringLiteral("Num.Colli"), 800, 1);
    list.addColumn(QStringLiteral("Genere"), 900, 0);
    list.addColumn(QStringLiteral("Ins.Man.Colli"), 1440, 0);
}

void fillPackagingList(ListModel& list, const QString& supplierCode) {
    // Emptied before the query, so a failure does not leave another supplier's packaging in the
    // list.
    list.clear();
    QSqlQuery q = DbPuntoCassa.query(
        QStringLiteral("SELECT TipoImballo, um, QtaBase, NumColli, Genere, FlagColli FROM TipologieImballo WHERE CodFornitore = ?"),
        {trimmed(supplierCode).toInt()});
    std::vector<ListItem> rows;
    while (q.next()) {
        ListItem item;
        item.Text = ram::text(q.value(0));
        item.setSubItems(1, ram::text(q.value(1)));
        // NULL gives an empty cell, which keeps an unset quantity apart from a stored 0.
        item.setSubItems(2, q.value(2).isNull() ? QString() : regionalNumberText(ram::number(q.value(2))));
        item.setSubItems(3, q.value(3).isNull() ? QString() : QString::number(ram::int32(q.value(3))));
        item.setSubItems(4, ram::text(q.value(4)));
        item.setSubItems(5, Traduci(ram::int32(q.value(5)) != 0 ? QStringLiteral("Si") : QStringLiteral("No")));
        rows.push_back(std::move(item));
    }
    list.setItems(std::move(rows));
}

// Searches by supplier name and type, the type without regard to case. Of several matches the
// lowest rowid is taken, the same row savePackaging overwrites.
std::optional<PackagingType> storedPackaging(const QString& supplierName, const QString& type) {
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT TipoImballo, um, QtaBase, NumColli, Genere, FlagColli, CodFornitore FROM "
                                                    "TipologieImballo WHERE Fornitore = ? AND UPPER(TipoImballo) = UPPER(?) "
                                                    "ORDER BY rowid LIMIT 1"),
                                     {supplierName, type});
    if (!q.next()) return std::nullopt;
    PackagingType p;
    p.supplierName = supplierName;
    p.type = ram::text(q.value(0));
    p.unit = ram::text(q.value(1));
    p.baseQuantity = q.value(2).isNull() ? QString() : regionalNumberText(ram::number(q.value(2)));
    p.parcels = q.value(3).isNull() ? QString() : QString::number(ram::int32(q.value(3)));
    p.category = ram::text(q.value(4));
    p.manualParcels = ram::int32(q.value(5)) != 0;
    p.supplierCode = QString::number(ram::int32(q.value(6)));
    return p;
}

// Refusals come back in the result. close is set for a missing supplier and after a completed
// save, but not for a wrong quantity or unit, which can then be corrected.
PackagingSave savePackaging(const PackagingType& p) {
    PackagingSave out;
    if (p.supplierName.isEmpty()) {
        out.refusal = QStringLiteral("Nessun fornitore selezionato");
        out.close = true;
        return out;
    }
    if (!isRegionalNumber(p.baseQuantity)) {
        out.refusal = QString::fromUtf8("Nessun Quantità base selezionata");
        return out;
    }
    // The three units are accepted in any case and stored in one spelling: "KG" and "kg" both
    // become "Kg".
    const QString unit = p.unit.toUpper();
    if (unit == QLatin1String("PZ")) out.unit = QStringLiteral("Pz");
    else if (unit == QLatin1String("LT")) out.unit = QStringLiteral("Lt");
    else if (unit == QLatin1String("KG")) out.unit = QStringLiteral("Kg");
    else {
        out.refusal = QStringLiteral("Nessuna unità di misura selezionato");
        return out;
    }
    // Parcels: a number rounded to a whole one (halves to the even number), else 1.
    const qint32 parcels = isRegionalNumber(p.parcels) ? static_cast<qint32>(std::nearbyint(readRegionalNumber(p.parcels))) : 1;
    const QVariantList values{p.type, out.unit, readRegionalNumber(p.baseQuantity), parcels, p.category, p.supplierName,
                              trimmed(p.supplierCode).toInt(), p.manualParcels ? 1 : 0};
    platform::UnitOfWork uow(DbPuntoCassa);
    // Supplier name and type decide between insert and update. Saving under a changed type finds
    // no row, so a new one is added and the old one stays.
    const QVariant row = uow.scalar(
        QStringLiteral("SELECT MIN(rowid) FROM TipologieImballo WHERE Fornitore = ? AND UPPER(TipoImballo) = UPPER(?)"),
        {p.supplierName, p.type});
    if (row.isNull()) {
        uow.exec(QStringLiteral("INSERT INTO TipologieImballo (TipoImballo, um, QtaBase, NumColli, Genere, Fornitore, CodFornitore, "
                                "FlagColli) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 values);
    } else {
        QVariantList params = values;
        params << row;
        uow.exec(QStringLiteral("UPDATE TipologieImballo SET TipoImballo = ?, um = ?, QtaBase = ?, NumColli = ?, Genere = ?, "
                                "Fornitore = ?, CodFornitore = ?, FlagColli = ? WHERE rowid = ?"),
                 params);
    }
    uow.commit();
    out.close = true;
    return out;
}

// Removes every matching row, while a save touches one; the result is the number removed, 0 when
// nothing matched.
int deletePackaging(const QString& supplierName, const QString& type) {
    platform::UnitOfWork uow(DbPuntoCassa);
    const int n = uow.exec(QStringLiteral("DELETE FROM TipologieImballo WHERE Fornitore = ? AND UPPER(TipoImballo) = UPPER(?)"),
                           {supplierName, type});
    uow.commit();
    return n;
}

// ---- products ---------------------------------------------------------------------------------

void defineSupplierProductColumns(ListModel& list) {
    list.clearColumns();
    for (const char* h : {"Bar Code", "Descrizione", "Giac.", "UM", "Acquisto", "Vendita", "Genere"})
        list.addColumn(QString::fromUtf8(h), QByteArray(h) == "Descrizione" ? 2500 : 1100);
}

void fillSupplierProducts(ListModel& list, qint32 supplierCode) {
    // Products are matched by the supplier's name, not the code. The lookup also makes this
    // supplier the current record in slot 0.
    const QString name = CercaCodFornitore(supplierCode);
    std::vector<ListItem> rows;
    const ProductTable& products = ProdottiRam();
    for (int i = 1; i < products.ubound(); ++i) {
        const RecordProdottoRam& p = products[i];
        // An unknown code gives an empty name; without the first test it would list the products
        // that have no supplier. The comparison is exact, case included.
        if (name.isEmpty() || p.Fornitore != name) continue;
        ListItem item;
        item.Text = p.BarCode;
        item.setSubItems(1, p.Descrizione);
        item.setSubItems(2, regionalNumberText(p.Quantita));
        item.setSubItems(3, p.UnitaMisura);
        item.setSubItems(4, plainMoney(p.Costo));
        item.setSubItems(5, plainMoney(p.Prezzo1));
        item.setSubItems(6, QString());
        rows.push_back(std::move(item));
    }
    list.search.ListaSalvata = false;
    list.setItems(std::move(rows));
}
