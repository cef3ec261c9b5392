/*
 * Gives new members their codes and turns the member list into a printed three-column report.
 * RicodificaClienti recodes inside one unit of work over two databases and, once that is
 * committed, calls StampaSociClienti. That one lays the members out with membersReportRows, stores
 * the rows in rptStampaSoci, prints rptSoci to a PDF and passes the file to the function held by
 * membersReportViewer. The table has to be committed before printing, since the report reads it.
 */
#include "restaurant/reports/members.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/forms/mainservices.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"
#include "printing/bandedreport.h"
#include "restaurant/reports/datareports.h"

#include <QApplication>
#include <QDesktopServices>
#include <QSqlQuery>
#include <QUrl>

namespace {

const QString kObject = QStringLiteral("ModuloFUNZIONI");

// With the 36 member rows these make the 46 of kMembersPageRows; membersReportRows counts on that
// sum to find where a page starts.
constexpr int kFillerRows = 10;
constexpr int kPageMembers = 3 * kMembersColumnRows;

// Pads with zeros to five digits and keeps longer numbers whole: 12 gives 00012, 123456 stays as
// it is.
QString memberCodeText(qint64 code) { return QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0')); }

}  // namespace

// The cell follows from the index alone: member i = 150 has page 1, k = 42, column 1 and row 46 +
// 6 = 52.
std::vector<MembersReportRow> membersReportRows(const std::vector<MemberRecord>& byName) {
    std::vector<MembersReportRow> rows;
    for (size_t i = 0; i < byName.size(); ++i) {
        const size_t page = i / kPageMembers, k = i % kPageMembers;
        const size_t column = k / kMembersColumnRows;
        const size_t row = page * kMembersPageRows + k % kMembersColumnRows;
        // Rows are added while column 1 fills; columns 2 and 3 of a page land on rows already
        // there.
        if (rows.size() <= row) rows.resize(row + 1);
        rows[row].CodCliente[column] = regionalNumberText(leadingNumber(byName[i].CodCli));
        rows[row].NomeCliente[column] = byName[i].Nome;
        // Reached at the 108th member of a page: a shorter last page gets no filler, while exactly
        // 108 members give 46 rows.
        if (k == kPageMembers - 1) {
            MembersReportRow filler;
            filler.CodCliente.fill(QStringLiteral(" "));
            filler.NomeCliente.fill(QStringLiteral(" "));
            rows.insert(rows.end(), kFillerRows, filler);
        }
    }
    return rows;
}

// Returned by reference, so assigning to the result replaces the viewer for later prints.
std::function<void(const QString&)>& membersReportViewer() {
    static std::function<void(const QString&)> viewer = [](const QString& pdfFile) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(platform::localPath(pdfFile))))
            throw AppError(ErrNo::FileNotFound, QStringLiteral("Cannot open ") + pdfFile);
    };
    return viewer;
}

void RicodificaClienti() {
    const QString procedura = QStringLiteral("RicodificaClienti");
    try {
        // The counter and the codes it hands out move together: a failure part-way gives nothing.
        // The write lock taken at the start also keeps two stations starting together apart.
        platform::UnitOfWork uow(dbZorid, {{&dbContabilita, QStringLiteral("cont")}});
        // ISO text sorts by characters in date order; a member entered today is not below it and
        // waits for a later day.
        const QString today = platform::now().date().toString(QStringLiteral("yyyy-MM-dd"));
        QSqlQuery q = uow.query(QStringLiteral("SELECT rowid FROM TabellaClienti WHERE DataIns < ? AND Nuovo <> 0"),
                                {today});
        std::vector<qint64> members;
        while (q.next()) members.push_back(q.value(0).toLongLong());
        // The ids are gathered and the query closed first, so no read is open on the table while
        // it is updated.
        q.finish();
        // Leaves the whole function: no commit, no pause and no report when nobody is new.
        if (members.empty()) return;
        for (const qint64 id : members) {
            const qint64 code = platform::advanceCounter(uow, QStringLiteral("cont.Progressivi"),
                                                         QStringLiteral("CodiceCliente"));
            uow.exec(QStringLiteral("UPDATE TabellaClienti SET CodCli = ?, Nuovo = 0 WHERE rowid = ?"),
                     {memberCodeText(code), id});
        }
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), kObject, procedura);
        return;
    }
    // The unit of work ended with the try block, so its write lock is not held during the pause
    // and the print.
    platform::sleepBlocking(2500);
    StampaSociClienti();
}

void StampaSociClienti() {
    const QString procedura = QStringLiteral("StampaSociClienti");
    auto step = [&](const std::function<void()>& f) { return runStep(kObject, procedura, f); };

    // The work table is rebuilt whole or left as it was; with no members it is left empty.
    bool any = false;
    step([&] {
        platform::UnitOfWork uow(dbZorid);
        uow.exec(QStringLiteral("DELETE FROM rptStampaSoci"));
        std::vector<MemberRecord> members;
        QSqlQuery q = uow.query(QStringLiteral("SELECT CodCli, Nome FROM TabellaClienti ORDER BY Nome"));
        while (q.next()) members.push_back({q.value(0).toString(), q.value(1).toString()});
        q.finish();
        for (const MembersReportRow& r : membersReportRows(members))
            uow.exec(QStringLiteral("INSERT INTO rptStampaSoci (CodCliente1, NomeCliente1, CodCliente2, NomeCliente2, "
                                    "CodCliente3, NomeCliente3) VALUES (?, ?, ?, ?, ?, ?)"),
                     {r.CodCliente[0], r.NomeCliente[0], r.CodCliente[1], r.NomeCliente[1], r.CodCliente[2], r.NomeCliente[2]});
        uow.commit();
        // Set after the commit, so a rebuild that fails leaves it false and no report is printed
        // from the old rows.
        any = !members.empty();
    });
    if (!any) return;

    // Qt stacks override cursors: this one needs the matching restore after the pause, or the wait
    // cursor stays.
    step([] { QApplication::setOverrideCursor(Qt::WaitCursor); });
    Pausa(3000);
    step([] { QApplication::restoreOverrideCursor(); });

    const QString file = station().programFolder + QStringLiteral("\\Stampe\\rptSoci.pdf");
    bool printed = step([&] {
        platform::makeFolders(station().programFolder + QStringLiteral("\\Stampe"));
        const ReportDefinition report = rptSoci();
        auto surface = openPdfSurface(platform::localPath(file), report.caption);
        printReport(report, *surface);
    });
    if (printed) step([&] { membersReportViewer()(file); });
}
