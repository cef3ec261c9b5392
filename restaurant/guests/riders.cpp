// The riders of the home-delivery window: delivery lists and reports queued for the order-terminal
// printers, and closing a report into the order history.
#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/data/stationlocks.h"
#include "core/forms/listview.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/unitofwork.h"
#include "printing/previewloader.h"
#include "restaurant/bill/orderhistoryrow.h"
#include "restaurant/guests/delivery.h"
#include "restaurant/kitchen/printcounter.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>

namespace {

QString numberOrZero(ListItem& row, int column) {
    if (!isRegionalNumber(row.SubItems(column))) row.setSubItems(column, QStringLiteral("0"));
    return row.SubItems(column);
}

const QString kRule = QStringLiteral("|C") + QString(42, QLatin1Char('-'));

}  // namespace

void ClienteAsporto::CmdStampa_Click() {
    FrCameriere->show();
    FrCameriere->setTitle(Traduci(QStringLiteral("Stampa Lista Consegne")));
    CaricaCamerieri();
    cbCamerieri->setFocus();
}

void ClienteAsporto::CmdVediRapporto_Click() {
    FrCameriere->show();
    FrCameriere->setTitle(Traduci(QStringLiteral("Vedi Lista Consegne")));
    CaricaCamerieriConConsegne();
    cbCamerieri->setFocus();
}

void ClienteAsporto::cmdConferma_Click() {
    const QString caption = FrCameriere->title();
    if (caption == Traduci(QStringLiteral("Stampa Lista Consegne"))) {
        FrCameriere->hide();
        StampaListaConsegne();
    } else if (caption == Traduci(QStringLiteral("Vedi Lista Consegne"))) {
        ListaConsegnato->show();
        reportButtons(true);
        CaricaConsegneCollaboratore(cbCamerieri->currentText());
    }
}

void ClienteAsporto::cmdAnnulla_Click() {
    FrCameriere->hide();
    CmdPulisci_Click();
}

void ClienteAsporto::queuePrint(const QString& kind, const QStringList& lines) {
    const QString file = station().PathStampe + QLatin1Char('\\') + kind + QLatin1Char('_') + QString::number(nextPrintNumber()) +
                         QStringLiteral(".txt");
    platform::writeLines(platform::localPath(file), lines);
    BloccaDb();
    // The lock goes back also when the queue row cannot be written.
    struct Release {
        ~Release() { SbloccaDb(); }
    } release;
    DbTarvo.exec(QStringLiteral("INSERT INTO CodaComandi (codicetarvo240, NomeFile, NumPorta, NumPonte, errore) VALUES ('STAMPA', ?, 1, 0, 0)"),
                 {file});
}

void ClienteAsporto::StampaListaConsegne() {
    const QString proc = QStringLiteral("StampaListaConsegne");
    ListModel& m = ListaConsegne->model();
    if (m.count() == 0) return;
    const bool done = guard(proc, [&] {
        QStringList out{QStringLiteral("|C|DLISTA CONSEGNE"), QStringLiteral("|C|D") + cbCamerieri->currentText(), QStringLiteral("|L")};
        const QString rider = CercaCodCollaboratore(cbCamerieri->currentText());
        std::vector<std::pair<QString, platform::Currency>> assigned;
        for (int i = 1; i <= m.count(); ++i) {
            ListItem& row = m.item(i);
            if (!row.Checked) continue;
            const platform::Currency total = amountFromText(numberOrZero(row, dcol::Totale));
            out << QStringLiteral("|L|H") + QString(row.SubItems(dcol::Indirizzo)).replace(QLatin1Char(','), QLatin1Char('-'))
                << QStringLiteral("|L|DCit.:") + row.SubItems(dcol::Citofono) << QStringLiteral("|L|NNome:") + row.SubItems(dcol::Cliente)
                << QStringLiteral("|L|NTel.:") + row.SubItems(dcol::Telefono) + QStringLiteral("    Ora:") + row.SubItems(dcol::Ora)
                << QStringLiteral("|N|DTotale: ") + amountRegionalText(total) << kRule;
            assigned.emplace_back(row.SubItems(dcol::Id), total);
        }
        out << QStringLiteral("Fine");
        {
            platform::UnitOfWork uow(DbPuntoCassa);
            for (const auto& [id, total] : assigned)
                uow.exec(QStringLiteral("UPDATE ListaConsegne SET Totale = ?, CodCollaboratore = ? WHERE Id = ?"),
                         {QVariant::fromValue(total), rider, id});
            uow.commit();
        }
        queuePrint(QStringLiteral("ListaAsporto"), out);
    });
    if (done) CaricaListaConsegne();
}

void ClienteAsporto::StampaRapporto() {
    ListModel& m = ListaConsegnato->model();
    if (m.count() == 0) return;
    guard(QStringLiteral("StampaRapporto"), [&] {
        QStringList out{QStringLiteral("|C|HRapporto CONSEGNE"), QStringLiteral("|C|D") + cbCamerieri->currentText(), QStringLiteral("|L")};
        for (int i = 1; i <= m.count(); ++i) {
            ListItem& row = m.item(i);
            if (!row.Checked) continue;
            const platform::Currency total = amountFromText(numberOrZero(row, dcol::Totale));
            out << QStringLiteral("|L* ") + row.SubItems(dcol::Cliente)
                << QStringLiteral("|N") + row.SubItems(dcol::Ora) + QStringLiteral("  Tot:") + roundedAmountText(total) << kRule;
        }
        out << QStringLiteral("Fine");
        queuePrint(QStringLiteral("Rapporto"), out);
    });
}

void ClienteAsporto::CmdStampaRapporto_Click() {
    ListaConsegnato->hide();
    FrCameriere->hide();
    reportButtons(false);
    StampaRapporto();
}

void ClienteAsporto::CmdChiudiRapporto_Click() {
    ListaConsegnato->hide();
    FrCameriere->hide();
    reportButtons(false);
    StoricizzaMovimenti();
}

void ClienteAsporto::StoricizzaMovimenti() {
    ListModel& m = ListaConsegnato->model();
    guard(QStringLiteral("StoricizzaMovimenti"), [&] {
        const QDate today = platform::now().date();
        for (int i = 1; i <= m.count(); ++i) {
            ListItem& row = m.item(i);
            const qint32 order = numberOrZero(row, dcol::Prog).toInt();
            // A delivery's history rows and its removal are one act.
            platform::UnitOfWork uow(dbContabilita, {{&dbZorid, QStringLiteral("rist")}, {&DbPuntoCassa, QStringLiteral("pc")}});
            QSqlQuery q = uow.query(QStringLiteral("SELECT o.PriceDinamico, o.numpiattiordinati, p.NomeItaliano FROM rist.TabellaOrdiniCucina o "
                                                   "LEFT JOIN rist.TabellaPiatti p ON p.CodPiatto = o.CodPiatto WHERE o.NumOrdine = ?"),
                                    {order});
            std::vector<OrderHistoryLine> lines;
            while (q.next()) {
                if (q.value(2).toString().trimmed().isEmpty()) continue;
                // What the line charged: its unit price (single precision, read to the cent) times
                // the portions.
                const std::optional<double> portions = q.value(1).isNull() ? std::nullopt : std::optional(q.value(1).toDouble());
                const std::optional<platform::Currency> amount =
                    q.value(0).isNull() ? std::nullopt
                                        : std::optional((centsFromStored(q.value(0)) * portions.value_or(0)).rounded(2));
                lines.push_back({order, q.value(2).toString(), amount, portions, QStringLiteral("-"), false});
            }
            q.finish();
            for (const OrderHistoryLine& l : lines) storeOrderHistoryLine(uow, l, today);
            uow.exec(QStringLiteral("DELETE FROM pc.ListaConsegne WHERE ProgAsporto = ?"), {order});
            uow.commit();
        }
    });
}

void ClienteAsporto::CmdStampaLista_Click() {
    guard(QStringLiteral("CmdStampaLista_Click"), [&] {
        QString t1, t2 = QStringLiteral("Stampa Lista Consegne");
        qint32 code = 0;
        StampaLista(ListaConsegne->model(), t1, t2, 11, 0, 0, 0, QString(), code);
    });
}
