/*
 * Reads and writes the dish archive in TabellaPiatti, with the kitchen messages and the bar
 * products tied to a dish, and turns the archive into a printable report. Typed amounts pass
 * through dishAmount before saving, and stored values pass through cellText on their way to a list
 * or report. Saves, deletions that touch several tables and message updates run in a unit of work,
 * so their statements are committed together. A replaceable table of services links the dish
 * windows to printing, stock and other forms. The reduced layout changes columns, sorting,
 * trimming and what a deletion covers.
 */
#include "restaurant/dishes/dishrecords.h"

#include "core/base/numberformat.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "platform/likepattern.h"
#include "core/forms/formregistry.h"
#include "core/settings/zoridini.h"
#include "core/startup/mainroutine.h"
#include "platform/apperror.h"
#include "printing/bandedreport.h"
#include "printing/previewloader.h"

#include <cmath>
#include "platform/clock.h"

#include <QSqlQuery>

namespace {

void showDataReport(const DataReport& data) { showReport(dataReportDefinition(data)); }

// Builds the services as the program normally uses them. Callers get the table by reference and
// can replace an entry; resetDishArchiveServices puts these back.
DishArchiveServices defaults() {
    DishArchiveServices s;
    s.showReport = &showDataReport;
    s.printList = [](const ListModel& list, const QString& title, const QString& subtitle, int columns, int total1, int total2,
                     int total3) {
        QString t1 = title, t2 = subtitle;
        qint32 customer = 0;
        StampaLista(list, t1, t2, static_cast<qint16>(columns), static_cast<qint16>(total1), static_cast<qint16>(total2),
                    static_cast<qint16>(total3), QString(), customer);
    };
    s.ProdottiZoridInStock = [] {
        // The start-up hook is tested first, so with none set the service does nothing; the stock
        // reload below works the same way.
        if (startupHooks().ProdottiZoridInStock) startupHooks().ProdottiZoridInStock();
    };
    s.showDepartments = [] {
        Form* f = formByName(QStringLiteral("RepartiCassa"));
        // A form that cannot be found is reported as error 424 before the pointer is used.
        if (!f) throw AppError(424, QStringLiteral("Object required: RepartiCassa"));
        f->Show(vbModeless);
    };
    s.CaricaMagazzinoRAM = [] {
        if (startupHooks().CaricaMagazzinoRAM) startupHooks().CaricaMagazzinoRAM();
    };
    s.variantsInMemory = [] {
        std::vector<std::tuple<qint32, QString, platform::Currency>> v;
        // The table is read on every call, so a changed variant appears the next time; an empty
        // table gives an empty vector.
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodVariante, Descrizione, Valore FROM TabellaVarianti ORDER BY Descrizione"));
        while (q.next()) v.emplace_back(q.value(0).toInt(), q.value(1).toString(), centsFromStored(q.value(2)));
        return v;
    };
    return s;
}

DishArchiveServices& services() {
    // Created on first use, so it does not depend on the order in which static objects are
    // initialised. A reset assigns into this same object, and references already handed out stay
    // valid.
    static DishArchiveServices s = defaults();
    return s;
}

const bool registered = registerStateReset([] { resetDishArchiveServices(); });

// A LIKE pattern that matches text literally at the start.
QString prefixPattern(const QString& text) { return platform::likeLiteral(text) + QLatin1Char('%'); }

// An amount in the archive's own form, the decimal comma its boxes show and dishAmount reads on a
// station of any language (an English station's "0.4" came back from a change as 4).
QString cellText(const QVariant& v) {
    if (v.isNull()) return QString();
    // Fifteen significant digits drop binary rounding noise: 0.30000000000000004 shows as 0,3. No
    // thousands mark is added, so 1234.5 becomes 1234,5.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    return v.toString();
}

// Only the leading digits count, padded to eight: "000012P" has the value 12 and gives
// "10000000012". deleteDish uses this next to the form that simply puts "100" before the code.
QString barcodeEightDigits(const QString& code) {
    return QStringLiteral("100") + QStringLiteral("%1").arg(leadingCodeValue(code), 8, 10, QLatin1Char('0'));
}

}  // namespace

DishArchiveServices& dishArchiveServices() { return services(); }
void resetDishArchiveServices() { services() = defaults(); }

// Counts matches in other categories only; the same name within the given category is no
// duplicate. Rows with "Varie" in either name are left out, and so are rows where a compared
// column is Null, since the SQL comparison is then not true. The full name is tested first, so
// Name is returned when both names clash.
DishDuplicate findDishDuplicate(const QString& name, const QString& shortName, const QString& category) {
    // The placeholder takes a column name, which cannot be bound as a parameter; the names and
    // category being searched are bound.
    const QString base = QStringLiteral(
        "SELECT COUNT(*) FROM TabellaPiatti WHERE %1 = ? AND nomeitaliano <> 'Varie' AND NomeAbb <> 'Varie' "
        "AND TipoPiatto <> ?");
    if (dbZorid.scalar(base.arg(QStringLiteral("nomeitaliano")), {name, category}).toInt() > 0) return DishDuplicate::Name;
    if (dbZorid.scalar(base.arg(QStringLiteral("NomeAbb")), {shortName, category}).toInt() > 0)
        return DishDuplicate::ShortName;
    return DishDuplicate::None;
}

// Reads the comma as the decimal mark whatever the station's language: "12,50" is 12.50.
// Unreadable text gives no value, as does a number that is not finite or lies beyond 9e14 either
// way, so the conversion to Currency receives only bounded values.
std::optional<platform::Currency> dishAmount(const QString& text) {
    const auto v = readNumberWith(text.trimmed(), NumberMarks{QLatin1Char(','), QLatin1Char('.')});
    if (!v || !std::isfinite(*v) || std::fabs(*v) > 9e14) return std::nullopt;
    return platform::Currency::fromDouble(*v);
}

QString saveDish(const DishForm& e, bool adding, bool reducedLayout) {
    const auto price = dishAmount(e.priceText);
    // A blank cost counts as zero. The price has no such exception and goes to dishAmount as
    // typed.
    const auto cost = e.costText.trimmed().isEmpty() ? std::optional<platform::Currency>(0) : dishAmount(e.costText);
    // Both amounts are checked before the unit of work opens, so a bad one leaves the archive
    // untouched.
    if (!price || !cost) throw AppError(13, QStringLiteral("Type mismatch"));
    // The full layout cuts first and trims afterwards, so a name can end up shorter than the
    // limit; the reduced layout keeps the spaces as typed.
    const QString name = reducedLayout ? e.name.left(100) : e.name.left(100).trimmed();
    const QString shortName = reducedLayout ? e.shortName.left(20) : e.shortName.left(20).trimmed();
    const QDate today = platform::now().date();

    platform::UnitOfWork uow(dbZorid);
    QString code = e.code;
    if (adding) {
        // The form's own code is ignored when adding. The new one is computed in the unit that
        // inserts the row, and the caller learns it from the return value.
        code = nextArchiveDishCode(uow);
        uow.exec(QStringLiteral("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, NomeAbb, NomeEstero, CostoMenu, "
                                "CostoReale, TipoPiatto, Data_Introduzione, alchilo, CentroProduzione) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {code, name, shortName, reducedLayout ? QVariant(QString()) : QVariant(e.picture), QVariant::fromValue(*price), QVariant::fromValue(*cost),
                  e.category, today, e.byWeight, e.centre});
    } else {
        // An UPDATE that matches no row would still succeed, so a dish that has disappeared
        // meanwhile is caught here and raised as error 3021.
        if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM TabellaPiatti WHERE CodPiatto = ?"), {code}).toInt() == 0)
            throw AppError(3021, QStringLiteral("No current record"));
        // The values follow the order of the question marks in the UPDATE. Data_Introduzione is
        // set to today on a modification as well as on an insert.
        QVariantList values{name, shortName, QVariant::fromValue(*price), QVariant::fromValue(*cost), e.category, today, e.byWeight, e.centre};
        QString picture;
        // The picture's question mark comes after CentroProduzione and before the WHERE, so its
        // value must be appended here, ahead of the code. The reduced layout leaves a stored
        // picture as it is, whereas its insert writes an empty one.
        if (!reducedLayout) {
            picture = QStringLiteral(", NomeEstero = ?");
            values << e.picture;
        }
        values << code;
        uow.exec(QStringLiteral("UPDATE TabellaPiatti SET nomeitaliano = ?, NomeAbb = ?, CostoMenu = ?, CostoReale = ?, "
                                "TipoPiatto = ?, Data_Introduzione = ?, alchilo = ?, CentroProduzione = ?%1 "
                                "WHERE CodPiatto = ?")
                     .arg(picture),
                 values);
    }
    uow.commit();
    return code;
}

// loadDishList fills cells by index, so both layouts keep the same order up to CodPiatto at index
// 7; the full layout adds the picture at 8. Columns of width 0 still carry their value in the row.
void setDishListColumns(ListModel& list, bool reducedLayout) {
    list.clearColumns();
    if (reducedLayout) {
        for (const auto& [h, w] : std::initializer_list<std::pair<const char*, int>>{
                 {"Nome Portata", 4410}, {"Nome Abbrev.", 2646}, {"Categoria", 2293}, {"Costo", 3175},
                 {"Prezzo Menù", 2540}, {"Al Kg", 6703}, {"Centro", 0}, {"CodPiatto", 1440}})
            list.addColumn(QString::fromUtf8(h), w, 0);
        return;
    }
    list.addColumn(QStringLiteral("Nome Portata"), 4410, 0);
    list.addColumn(QStringLiteral("Nome Abbreviato"), 2646, 0);
    list.addColumn(QStringLiteral("Genere"), 2293, 1);
    list.addColumn(QStringLiteral("Costo"), 3175, 1);
    list.addColumn(QStringLiteral("Prezzo Menù"), 2187, 2);
    list.addColumn(QStringLiteral("Peso"), 1411, 0);
    list.addColumn(QStringLiteral("Centro"), 0, 0);
    list.addColumn(QStringLiteral("CodPiatto"), 0, 0);
    list.addColumn(QStringLiteral("Icona"), 1440, 0);
}

int loadDishList(ListModel& list, const DishFilter& filter, bool reducedLayout, const QString& formName) {
    std::vector<ListItem> rows;
    runStep(formName, QStringLiteral("CaricaListaPortate"), [&] {
        // Dishes whose category is Null are not listed, whatever the filter.
        QString where = QStringLiteral("TipoPiatto IS NOT NULL");
        QVariantList params;
        if (filter.active()) {
            where += QStringLiteral(" AND UPPER(nomeitaliano) LIKE ? ESCAPE '\\'");
            // Both sides are put in capitals so that case does not matter: "riso" becomes RISO%
            // and finds "Riso al salto". The text is escaped first, so a percent sign typed by the
            // user matches only itself.
            params << prefixPattern(filter.namePrefix.toUpper());
            // A blank category prefix adds no condition, and the name prefix then searches all
            // categories.
            if (!filter.categoryPrefix.trimmed().isEmpty()) {
                where += QStringLiteral(" AND TipoPiatto LIKE ? ESCAPE '\\'");
                params << prefixPattern(filter.categoryPrefix);
            }
        }
        QSqlQuery q = dbZorid.query(
            QStringLiteral("SELECT nomeitaliano, NomeAbb, TipoPiatto, CostoReale, CostoMenu, alchilo, CentroProduzione, "
                           "CodPiatto, NomeEstero FROM TabellaPiatti WHERE %1 ORDER BY %2")
                .arg(where, reducedLayout ? QStringLiteral("NomeAbb") : QStringLiteral("nomeitaliano")),
            params);
        const bool italian = station().italian();
        // A Null cell stays empty; its conversion fails and is logged, the row goes on.
        const auto nullLogged = [&](int k) {
            if (q.value(k).isNull())
                TracciaErrore(AppError(94, QStringLiteral("Invalid use of Null")), formName, QStringLiteral("CaricaListaPortate"));
        };
        while (q.next()) {
            ListItem it;
            // Index 8, the picture, is not in this list, so a dish without one logs nothing.
            for (int k : {0, 1, 2, 3, 4, 5, 6, 7}) nullLogged(k);
            it.Text = cellText(q.value(0));
            for (int k = 1; k <= 4; ++k) it.setSubItems(k, cellText(q.value(k)));
            const bool weight = q.value(5).toBool();
            // Null is tested before the flag is used, because toBool turns it into false and the
            // cell would then read as a definite no.
            if (q.value(5).isNull())
                it.setSubItems(5, QString());
            else if (reducedLayout)
                it.setSubItems(5, weight ? (italian ? QStringLiteral("Vero") : QStringLiteral("True"))
                                         : (italian ? QStringLiteral("Falso") : QStringLiteral("False")));
            else
                it.setSubItems(5, parolaChiave(weight ? QStringLiteral("Si") : QStringLiteral("No")));
            it.setSubItems(6, shownCentre(cellText(q.value(6))));
            it.setSubItems(7, cellText(q.value(7)));
            if (!reducedLayout) it.setSubItems(8, cellText(q.value(8)));
            rows.push_back(std::move(it));
        }
    });
    const int n = static_cast<int>(rows.size());
    list.setItems(std::move(rows));
    return n;
}

// The reduced layout deletes the dish and perhaps its menu entries; the full one deletes the dish
// and its bar stock and product. The result is true only when the deletion from
// ArchivioPortateMenu was run, even if it matched no rows.
bool deleteDish(const QString& code, bool reducedLayout) {
    if (reducedLayout) {
        platform::UnitOfWork uow(dbZorid);
        QVariant tarvo;
        // CodTarvo has to be read before the dish is deleted, since it is found through that row.
        // Without the palmari setting it stays unset and the menus are not touched.
        if (restaurantSettings().palmari)
            tarvo = uow.scalar(QStringLiteral("SELECT CodTarvo FROM TabellaPiatti WHERE CodPiatto = ?"), {code});
        uow.exec(QStringLiteral("DELETE FROM TabellaPiatti WHERE CodPiatto = ?"), {code});
        // An invalid value means nothing was read; a Null one means the dish has no CodTarvo.
        // Neither can select menu entries.
        const bool menus = tarvo.isValid() && !tarvo.isNull();
        if (menus) uow.exec(QStringLiteral("DELETE FROM ArchivioPortateMenu WHERE CodTarvo = ?"), {tarvo});
        uow.commit();
        return menus;
    }
    // The bar database joins the unit under the name "bar", which the statements below use as a
    // prefix, so the dish and its products are deleted in one unit.
    platform::UnitOfWork uow(dbZorid, {{&DbBar, QStringLiteral("bar")}});
    uow.exec(QStringLiteral("DELETE FROM TabellaPiatti WHERE CodPiatto = ?"), {code});
    const QString asStored = QStringLiteral("100") + code;
    // For code "000012" the two barcodes are "100000012" and "10000000012". Both are deleted, so
    // the product goes whichever form it was stored under.
    const QString eight = barcodeEightDigits(code);
    uow.exec(QStringLiteral("DELETE FROM bar.Magazzino WHERE BarCode IN (?, ?)"), {asStored, eight});
    uow.exec(QStringLiteral("DELETE FROM bar.Prodotti WHERE BarCodeField IN (?, ?)"), {asStored, eight});
    uow.commit();
    return false;
}

// With several messages for one dish the lowest ID is returned; with none the result is empty,
// which differs from a message whose text is blank.
std::optional<KitchenMessage> readKitchenMessage(const QString& dishCode) {
    QSqlQuery q = dbZorid.query(
        QStringLiteral("SELECT Messaggio, CentroXMsg FROM TabellaMessaggiPiatto WHERE CodicePiatto = ? ORDER BY ID"),
        {dishCode});
    if (!q.next()) return std::nullopt;
    return KitchenMessage{q.value(0).toString(), q.value(1).toString()};
}

// Looks for an existing message and updates or inserts in the same unit. If the dish has several
// rows, the update gives them all the same text and centre.
void writeKitchenMessage(const QString& dishCode, const KitchenMessage& m) {
    platform::UnitOfWork uow(dbZorid);
    if (uow.scalar(QStringLiteral("SELECT COUNT(*) FROM TabellaMessaggiPiatto WHERE CodicePiatto = ?"), {dishCode}).toInt() > 0)
        uow.exec(QStringLiteral("UPDATE TabellaMessaggiPiatto SET Messaggio = ?, CentroXMsg = ? WHERE CodicePiatto = ?"),
                 {m.text, m.centre, dishCode});
    else
        uow.exec(QStringLiteral("INSERT INTO TabellaMessaggiPiatto (CodicePiatto, Messaggio, CentroXMsg) VALUES (?, ?, ?)"),
                 {dishCode, m.text, m.centre});
    uow.commit();
}

void deleteKitchenMessage(const QString& dishCode) {
    dbZorid.exec(QStringLiteral("DELETE FROM TabellaMessaggiPiatto WHERE CodicePiatto = ?"), {dishCode});
}

// A data report on the banded report engine: the title, the headings over one column each, the
// lines and the closing line.
ReportDefinition dataReportDefinition(const DataReport& data) {
    ReportDefinition r;
    r.name = data.name;
    r.caption = data.caption;
    r.font = SurfaceFont{QStringLiteral("Arial"), 8};
    const ReportControl title =
        ReportControl::label({10, 2, 190, 10}, data.title, SurfaceFont{QStringLiteral("Arial"), 14, true}, 2);
    // With the title on every page the headings move down 13 to make room for it, and the page
    // header grows from 8 to 21.
    const double headingTop = data.titleOnEveryPage ? 13 : 0;
    r.reportHeader.height = data.titleOnEveryPage ? 4 : 14;
    if (data.titleOnEveryPage) r.reportHeader.controls = {ReportControl::line({10, 2}, {200, 2})};
    else r.reportHeader.controls = {title};
    // At least one column is kept even for an empty report, so the division of the width below
    // never has a zero divisor.
    const int columns = std::max({1, static_cast<int>(data.headings.size()), static_cast<int>(data.columns.size())});
    // A column without a name gets one from its index, such as "C2". The detail fields and the row
    // source both use this function, so their names agree. The list is copied into the lambda,
    // which outlives this call inside the source.
    const auto columnName = [names = data.columns](int k) { return names.value(k, QStringLiteral("C%1").arg(k)); };
    // Holds one more edge than there are columns. Given widths are used only when their number
    // matches; otherwise 190 is shared equally, so four columns have edges at 10, 57.5, 105, 152.5
    // and 200.
    std::vector<double> left{10};
    for (int k = 0; k < columns; ++k)
        left.push_back(left.back() + (data.widths.size() == static_cast<size_t>(columns) ? data.widths[k] : 190.0 / columns));
    r.pageHeader.height = 8 + headingTop;
    r.detail.height = 5;
    if (data.titleOnEveryPage) r.pageHeader.controls.push_back(title);
    for (int k = 0; k < columns; ++k) {
        // In a ruled report the text starts 0.8 to the right of its rule, and the width shrinks by
        // as much so that the right edge stays where it was.
        const double x = left[k] + (data.ruled ? 0.8 : 0), width = left[k + 1] - x;
        r.pageHeader.controls.push_back(ReportControl::label({x, headingTop + 1, width - 1, 5}, data.headings.value(k),
                                                             SurfaceFont{QStringLiteral("Arial"), 9, true}));
        r.detail.controls.push_back(ReportControl::field({x, 0.5, width - 1, 4.5}, columnName(k)));
    }
    r.pageHeader.controls.push_back(ReportControl::line({10, headingTop + 7}, {200, headingTop + 7}));
    if (data.ruled) {
        // Every line framed, a rule before each column and after the last.
        for (ReportBand* band : {&r.pageHeader, &r.detail}) {
            const double bottom = band == &r.pageHeader ? 7 : band->height;
            if (band == &r.pageHeader) band->controls.push_back(ReportControl::line({10, 0.5}, {200, 0.5}));
            for (int k = 0; k <= columns; ++k) {
                const double x = left[k];
                band->controls.push_back(ReportControl::line({x, band == &r.pageHeader ? 0.5 : 0}, {x, bottom}));
            }
        }
        // Each line draws only its lower edge; its upper one is the edge of the line before, or
        // the rule under the headings.
        r.detail.controls.push_back(ReportControl::line({10, r.detail.height}, {200, r.detail.height}));
    }
    if (!data.pageFooter.isEmpty()) {
        r.pageFooter.height = 8;
        r.pageFooter.controls = {ReportControl::label({10, 2, 190, 5}, data.pageFooter, SurfaceFont{QStringLiteral("Arial"), 8}, 1)};
    }
    r.reportFooter.height = 8;
    r.reportFooter.controls = {ReportControl::label({10, 2, 190, 5}, data.footer, SurfaceFont{QStringLiteral("Arial"), 9, true})};
    // The source captures the report by value, so it can be called after the caller's DataReport
    // is gone.
    r.source = [data, columns, columnName] {
        ReportRows rows;
        for (int k = 0; k < columns; ++k) rows.columns << columnName(k);
        for (const QStringList& line : data.lines) {
            QVariantList row;
            // A line with fewer cells than columns is filled up with empty text, so every row has
            // the full width.
            for (int k = 0; k < columns; ++k) row << line.value(k);
            rows.rows.push_back(row);
        }
        return rows;
    };
    return r;
}

DataReport dishArchiveReport() {
    // Printed in the station's language; the data as stored.
    DataReport r;
    r.name = QStringLiteral("ReportArchivioPortate");
    r.caption = Traduci(QStringLiteral("Report Archivio dei Piatti"));
    r.title = Traduci(QStringLiteral("Archivio Portate - Elenco Piatti"));
    // The six headings, the six selected fields and the six widths below go together in this
    // order. The widths add up to 190, the span between the outer rules; a different number of
    // them would make dataReportDefinition share the width equally.
    for (const char* h : {"Cod.", "Nome Portata", "Tipo Piatto", "Costo Reale", "Costo Menù", "Luogo di Produzione"})
        r.headings << Traduci(QString::fromUtf8(h));
    runStep(r.name, QStringLiteral("DataReport_Initialize"), [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral(
            "SELECT CodPiatto, nomeitaliano, TipoPiatto, CostoReale, CostoMenu, CentroProduzione FROM TabellaPiatti "
            "WHERE TipoPiatto IS NOT NULL ORDER BY TipoPiatto, nomeitaliano"));
        while (q.next()) {
            QStringList line;
            for (int k = 0; k < 6; ++k) line << cellText(q.value(k));
            r.lines.push_back(line);
        }
    });
    // Counted after the query has run, so the total is the number of lines printed and leaves out
    // dishes without a category.
    r.footer = Traduci(QStringLiteral("Totale Portate:")) + QStringLiteral(" %1").arg(r.lines.size());
    r.pageFooter = Traduci(QStringLiteral("Pag.")) + QStringLiteral(" %p/%P");
    r.ruled = true;
    // The names the widest: a dish's whole name reads on its line.
    r.widths = {14, 64, 28, 22, 22, 40};
    return r;
}
