#include "restaurant/members.h"

#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/forms/mainservices.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"
#include "printing/pdfcreator.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace {

const QString kObject = QStringLiteral("ModuloFUNZIONI");

constexpr int kFillerRows = 10;
constexpr int kPageMembers = 3 * kMembersColumnRows;

QString memberCodeText(qint64 code) { return QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0')); }

// Report page geometry, millimetres from the top left of an A4 page.
constexpr float kPageHeight = 297.0f;
constexpr float kTop = 18.0f;
constexpr float kLeft = 15.0f;
constexpr float kLineHeight = 5.8f;
constexpr float kColumnWidth = 60.0f;
constexpr float kNameOffset = 14.0f;
constexpr float kFontSize = 9.0f;

QString fitted(const clsPDFCreator& pdf, QString text, float width) {
    while (!text.isEmpty() && pdf.Length(text, "F1", kFontSize) > width) text.chop(1);
    return text;
}

}  // namespace

std::vector<MembersReportRow> membersReportRows(const std::vector<MemberRecord>& byName) {
    std::vector<MembersReportRow> rows;
    for (size_t i = 0; i < byName.size(); ++i) {
        const size_t page = i / kPageMembers, k = i % kPageMembers;
        const size_t column = k / kMembersColumnRows;
        const size_t row = page * kMembersPageRows + k % kMembersColumnRows;
        if (rows.size() <= row) rows.resize(row + 1);
        rows[row].CodCliente[column] = regionalNumberText(leadingNumber(byName[i].CodCli));
        rows[row].NomeCliente[column] = byName[i].Nome;
        if (k == kPageMembers - 1) {
            MembersReportRow filler;
            filler.CodCliente.fill(QStringLiteral(" "));
            filler.NomeCliente.fill(QStringLiteral(" "));
            rows.insert(rows.end(), kFillerRows, filler);
        }
    }
    return rows;
}

void printMembersReport(const std::vector<MembersReportRow>& rows, const QString& pdfFile) {
    clsPDFCreator pdf;
    pdf.setTitle(QStringLiteral("rptSoci"));
    pdf.setScaleMode(2);
    pdf.setPaperSize(0);
    QString file = pdfFile;
    NumeroErrore = 0;
    pdf.InitPDFFile(file);
    if (NumeroErrore == 1) throw AppError(ErrNo::PermissionDenied, QStringLiteral("Cannot create ") + file);
    pdf.LoadFont(QStringLiteral("F1"), QStringLiteral("Arial"), 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int line = static_cast<int>(i % kMembersPageRows);
        if (line == 0) {
            if (i > 0) pdf.EndPage();
            pdf.BeginPage();
        }
        const float y = kPageHeight - (kTop + kLineHeight * float(line + 1));
        for (int c = 0; c < 3; ++c) {
            float x = kLeft + kColumnWidth * float(c);
            pdf.DrawText(x, y, rows[i].CodCliente[c], QStringLiteral("F1"), kFontSize, 0, 0);
            float xn = x + kNameOffset;
            pdf.DrawText(xn, y, fitted(pdf, rows[i].NomeCliente[c], kColumnWidth - kNameOffset - 2.0f),
                         QStringLiteral("F1"), kFontSize, 0, 0);
        }
    }
    if (!rows.empty()) pdf.EndPage();
    pdf.ClosePDFFile();
}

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
        const QString today = platform::now().date().toString(QStringLiteral("yyyy-MM-dd"));
        QSqlQuery q = uow.query(QStringLiteral("SELECT rowid FROM TabellaClienti WHERE DataIns < ? AND Nuovo <> 0"),
                                {today});
        std::vector<qint64> members;
        while (q.next()) members.push_back(q.value(0).toLongLong());
        q.finish();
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
    platform::sleepBlocking(2500);
    StampaSociClienti();
}

void StampaSociClienti() {
    const QString procedura = QStringLiteral("StampaSociClienti");
    auto step = [&](const std::function<void()>& f) { return runStep(kObject, procedura, f); };

    std::vector<MemberRecord> members;
    step([&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodCli, Nome FROM TabellaClienti ORDER BY Nome"));
        while (q.next()) members.push_back({q.value(0).toString(), q.value(1).toString()});
    });
    if (members.empty()) return;
    const std::vector<MembersReportRow> rows = membersReportRows(members);

    step([] { QApplication::setOverrideCursor(Qt::WaitCursor); });
    Pausa(3000);
    step([] { QApplication::restoreOverrideCursor(); });

    const QString file = station().programFolder + QStringLiteral("\\Stampe\\rptSoci.pdf");
    bool printed = step([&] {
        platform::makeFolders(station().programFolder + QStringLiteral("\\Stampe"));
        printMembersReport(rows, file);
    });
    if (printed) step([&] { membersReportViewer()(file); });
}
