/*
 * Builds the definitions of two printed lists, contacts with their documents and bookings by
 * service, on one shared page layout. A definition is plain data: bands, controls and a source
 * callback, and no query runs while it is put together. The callback runs its query when it is
 * called and turns the result into report rows. The field names in the column tables are the link
 * between the two halves, so they have to match the column names the query returns.
 */
#include "hotel/bookingreports.h"

#include "core/data/databaseset.h"

#include <QSqlQuery>

namespace {

SurfaceFont arial(double size, bool bold = false, bool italic = false) {
    SurfaceFont f;
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

// Each column becomes two controls, a heading in the page header and a bound field in the detail
// band. The heading is read as UTF-8 and the field name as Latin-1, so accented letters are fine
// in the source text of a heading but not in that of a field name.
struct Column {
    const char* heading;
    const char* field;
    double x, width;
};

// The common bands: title, print date, column headings over the detail, "Pag. n/m".
ReportDefinition bookingReport(const QString& name, const QString& caption, const QString& title,
                               const std::vector<Column>& columns) {
    ReportDefinition r;
    r.name = name;
    r.caption = reportText(caption);
    r.font = arial(8.25);
    r.reportHeader.height = 20;
    r.reportHeader.controls = {
        ReportControl::caption({5, 1, 150, 10}, title, arial(21.75, true, true)),
        ReportControl::caption({130, 12, 30, 5}, QStringLiteral("Data di Stampa:"), arial(9.75, true)),
        ReportControl::label({160, 12, 45, 5}, QStringLiteral("%D"), arial(9.75, true))};
    r.pageHeader.height = 8;
    r.detail.height = 5;
    // Heading and field share x and so line up. The field is one unit narrower than its column to
    // keep neighbours apart: a column at 5 of width 32 prints its values from 5 to 36, and the
    // next column starts at 37.
    for (const Column& c : columns) {
        r.pageHeader.controls.push_back(
            ReportControl::caption({c.x, 1, c.width, 5.5}, QString::fromUtf8(c.heading), arial(11.25, true)));
        r.detail.controls.push_back(
            ReportControl::field({c.x, 0.5, c.width - 1, 4}, QString::fromLatin1(c.field), arial(8.25, true)));
    }
    // The rule sits at 7.5, below the headings, which end at 6.5, and inside the band's height of
    // 8.
    r.pageHeader.controls.push_back(ReportControl::line({5, 7.5}, {205, 7.5}));
    r.pageFooter.height = 8;
    r.pageFooter.controls = {ReportControl::caption({150, 2, 55, 5}, QStringLiteral("Pag. %p/%P"), arial(8.25, true), 1)};
    return r;
}

}  // namespace

// The LEFT JOIN keeps a contact that has no document type; its TipoDoc is then Null. The aliases
// DNascita, TipoDoc, Rilascio and Ente are the names the report's columns bind to, so renaming one
// here empties that column there.
QString contactDocumentsQuery() {
    return QStringLiteral(
        "SELECT c.Cognome, c.Nome, c.DataNascita AS DNascita, t.Documento AS TipoDoc, c.DocNum, "
        "c.DataRilascio AS Rilascio, c.RilasciatoDa AS Ente FROM ElencoContatti c "
        "LEFT JOIN TipoDoc t ON t.IDDoc = c.IdTipoDoc ORDER BY c.Cognome, c.Nome");
}

ReportDefinition rptDocContatti(platform::Database& db, const QString& query) {
    ReportDefinition r = bookingReport(QStringLiteral("rptDocContatti"), QStringLiteral("Elenco Contatti - Documenti"),
                                       QStringLiteral("Elenco Contatti"),
                                       {{"Cognome", "Cognome", 5, 32},
                                        {"Nome", "Nome", 37, 28},
                                        {"Data Nascita", "DNascita", 65, 25},
                                        {"Tipo Doc", "TipoDoc", 90, 28},
                                        {"Doc Num", "DocNum", 118, 25},
                                        {"Data Rilascio", "Rilascio", 143, 27},
                                        {"Ente", "Ente", 170, 35}});
    // The callback keeps the address of the database, not a copy, so the database object must
    // outlive the definition. The query text is copied into it.
    platform::Database* handle = &db;
    r.source = [handle, query] {
        QSqlQuery q = handle->query(query);
        return reportRowsOf(q);
    };
    return r;
}

ReportDefinition rptServizi(int mode) {
    ReportDefinition r = bookingReport(QStringLiteral("rptServizi"), QStringLiteral("Situazione Servizi"),
                                       QStringLiteral("Stato Servizi"),
                                       {{"Servizio", "NomeServizio", 5, 30},
                                        {"App.to N.", "IDStato", 35, 20},
                                        {"Cognome", "Cognome", 55, 30},
                                        {"Nome", "Nome", 85, 25},
                                        {"Inizio Periodo", "DataInizioPeriodo", 110, 28},
                                        {"Fine Periodo", "DataFinePeriodo", 138, 28},
                                        {"Rif. Agenzia", "RifAgenzia", 166, 39}});
    // The shared header is 20 high; this one grows to 30 to hold the subtitle at 19 and the rule
    // at 27.
    r.reportHeader.height = 30;
    r.reportHeader.controls.push_back(
        ReportControl::caption({5, 19, 80, 5}, QStringLiteral("ELENCO GENERALE"), arial(9.75, true)));
    r.reportHeader.controls.push_back(ReportControl::line({5, 27}, {205, 27}));
    r.detail.height = 6;
    r.detail.controls.push_back(ReportControl::line({5, 5.5}, {205, 5.5}));
    QString sql;
    if (mode == 1)
        sql = QStringLiteral(
            "SELECT ElencoContatti.Cognome, ElencoContatti.Nome, SituazioneServizi.RifAgenzia, "
            "SituazioneServizi.CodPrenotazione, SituazioneServizi.NumPersone, SituazioneServizi.IDStato, "
            "SituazioneServizi.DataAvvenutaPrenotazione, SituazioneServizi.DataInizioPeriodo, "
            "SituazioneServizi.DataFinePeriodo, TabServizi.NomeServizio FROM (SituazioneServizi "
            "INNER JOIN TabServizi ON SituazioneServizi.IdServizio = TabServizi.CodServizio) "
            "INNER JOIN ElencoContatti ON SituazioneServizi.IdCliente = ElencoContatti.IDContatto "
            "ORDER BY SituazioneServizi.DataInizioPeriodo");
    else if (mode == 2)
        sql = QStringLiteral("SELECT * FROM rptServizi");
    // The mode is turned into its text once and captured by value. The check stands inside the
    // callback, so building the definition with an unknown mode succeeds and the error is raised
    // in whoever runs the source.
    r.source = [sql] {
        if (sql.isEmpty()) throw AppError(3709, QStringLiteral("The report has no query"));
        QSqlQuery q = dbPrenotazioni.query(sql);
        return reportRowsOf(q);
    };
    return r;
}
