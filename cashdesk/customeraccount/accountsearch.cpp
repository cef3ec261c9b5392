/*
 * Fills the genre keys of the product picker and serves the searching, recalling, deleting and
 * printing of customer cards on the CassaCliente window. The functions read the window's controls,
 * refill its list models and share the genre paging counters with it. A search goes from the
 * window's fields through a CardSearch into one SQL query, and a click on a result row recalls
 * that card. Two functions reach the window through service slots filled when the program loads;
 * the click handlers for the other keys are called by name.
 */
#include "cashdesk/customeraccount/accountsearch.h"
#include "core/forms/paintnow.h"

#include "cashdesk/customeraccount/accountcards.h"
#include "cashdesk/customeraccount/cassacliente.h"
#include "cashdesk/entry/cashdeskitementry.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/forms/skinelements.h"
#include "core/lists/listsearch.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "printing/previewloader.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

namespace {

const QString kName = QStringLiteral("CassaCliente");

QPixmap iconPicture(const QString& path) {
    SkinImage reader;
    reader.loadPicture(path);
    return reader.picture();
}

// The dossier state of a card's channel: "-" not set, "Aperta"/"Chiusa" in use, else empty.
QString dossier(const QVariant& inUse, const QVariant& closed) {
    // A null flag means the channel was not set on the card, which is kept apart from a stored 0.
    // A null closed flag converts to 0, so a channel in use without one reads "Aperta".
    if (inUse.isNull()) return QStringLiteral("-");
    if (inUse.toInt() != 1) return QString();
    return closed.toInt() == 0 ? QStringLiteral("Aperta") : QStringLiteral("Chiusa");
}

}  // namespace

void CaricaGeneri(CassaCliente& w, qint16 page) {
    const QString proc = QStringLiteral("CaricaGeneri");
    // The six keys are hidden and wiped first because a page may fill fewer of them, and
    // cmdGenere_Click takes a key's caption as the genre to list. A caption left over would select
    // a department of another page.
    for (int i = 0; i <= 5; ++i)
        w.guard(proc, [&] {
            QPushButton* key = w.cmdGenere[i];
            key->hide();
            key->setIcon(QIcon());
            key->setText(QString());
            key->setStyleSheet(QStringLiteral("background-color: #FFFFFF;"));
        });
    w.guard(proc, [&] {
        w.ListProdotti->model().clear();
        w.ListProdotti->refresh();
    });
    // The loop below goes by DaVisualizzare, so this check for the window's warehouse has to come
    // before it.
    w.guard(proc, [&] { CheckRepartiToDisplay(w.TxtIdMagazzino); });
    // position counts the departments to show and next counts the keys filled. On page 2 first is
    // 6 and last is 11; if the department at position 7 is named with "Reparto", positions 6 and 8
    // take keys 0 and 1. At most six positions fall on a page, so next stays inside the array.
    int position = 0, next = 0;
    NumeroGeneri() = 0;
    const int first = (page - 1) * 6, last = first + 5;
    for (const RecordRepartoRam& r : RepartiRam()) {
        if (!r.DaVisualizzare) continue;
        if (position >= first && position <= last && !r.Descrizione.contains(QLatin1String("Reparto"))) {
            QPushButton* key = w.cmdGenere[next];
            w.guard(proc, [&] {
                const QString icon = station().programFolder + QStringLiteral("\\Icone\\") + r.Icon;
                if (!r.Icon.trimmed().isEmpty() && platform::fileExists(icon)) key->setIcon(QIcon(iconPicture(icon)));
            });
            key->setText(r.Descrizione);
            key->show();
            ++next;
        }
        ++position;
        // Counting goes on past the end of the page, because CmdAvanti_Click compares the whole
        // number of departments with the page shown.
        ++NumeroGeneri();
    }
}

void CaricaSchedeRicerca(CassaCliente& w, const CardSearch& s) {
    const QString proc = QStringLiteral("CaricaSchedeRicerca");
    w.CaricamentoInCorso->show();
    paintNow();
    ListModel& found = w.ListaSkRicerca->model();
    found.clear();
    int count = 0;
    w.guard(proc, [&] {
        const QString product = w.Descrizione->currentText().trimmed();
        const QString serial = w.TxtMatricolaRicerca->text().trimmed();
        qint32 productCode = -1;  // no product of that description: no card passes
        if (!product.isEmpty()) {
            const int i = CercaNomeProdotto(product, 0);
            if (i > 0) productCode = ProdottiRam()[i].Cod;
        }
        // Whether a card holds the product and the serial number asked is read with the card.
        const auto holds = [](bool asked, const char* field) {
            return asked ? QStringLiteral("EXISTS (SELECT 1 FROM MovimentiCliente m WHERE m.CodScheda = SchedaCliente.codice AND m.%1 = ?)")
                               .arg(QLatin1String(field))
                         : QStringLiteral("1");
        };
        // The product and serial conditions stand in the column list, so they come back as columns
        // 10 and 11 and do not narrow the rows. A condition that was not asked for is the constant
        // 1, which reads as true below.
        QString sql = QStringLiteral("SELECT codice, DataScheda, CodCliente, Saldo, UsaPraticaDir, ChiusaPraticaDir, UsaPraticafin, "
                                     "ChiusaPraticaFin, UsaPraticaAsl, ChiusaPraticaAsl, %1, %2 FROM SchedaCliente "
                                     "WHERE DataScheda >= ? AND DataScheda <= ?")
                          .arg(holds(productCode >= 0, "CodArticolo"), holds(!serial.isEmpty(), "Matricola"));
        // Values are bound in the order of the question marks in the text: product and serial
        // first, since their conditions are in the column list, then the two dates, then whatever
        // is appended to the WHERE part.
        QVariantList p;
        if (productCode >= 0) p << productCode;
        if (!serial.isEmpty()) p << serial;
        p << s.from << s.to;
        // Text and value are added together so that they stay paired. An unset option adds
        // neither; false binds 0 and true binds 1.
        const auto add = [&](const std::optional<bool>& v, const char* field) {
            if (!v) return;
            sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(field));
            p << (*v ? 1 : 0);
        };
        add(s.directClosed, "ChiusaPraticaDir");
        add(s.financeClosed, "ChiusaPraticaFin");
        add(s.healthClosed, "ChiusaPraticaAsl");
        if (s.customer) {
            sql += QStringLiteral(" AND CodCliente = ?");
            p << *s.customer;
        }
        sql += QStringLiteral(" ORDER BY DataScheda, codice");
        // The cards are read first, so that the progress bar knows how many there are.
        std::vector<QVariantList> cards;
        QSqlQuery q = DbStoricoCassa.query(sql, p);
        while (q.next()) {
            QVariantList r;
            for (int i = 0; i < 12; ++i) r << q.value(i);
            cards.push_back(std::move(r));
        }
        w.ProgressBar1->setMinimum(0);
        // With no cards the old maximum stays, because a QProgressBar whose minimum and maximum
        // are both 0 turns into a busy indicator.
        if (!cards.empty()) w.ProgressBar1->setMaximum(static_cast<int>(cards.size()));
        for (const QVariantList& v : cards) {
            ++count;
            if (w.ProgressBar1->maximum() >= count) w.ProgressBar1->setValue(count);
            const qint32 card = v[0].toInt();
            // The count has already gone up here, so with five cards in the date range and two
            // holding the product the list gets two rows and the label says 5. A product name that
            // matched nothing drops each row, as productCode is still -1.
            if (!product.isEmpty() && (productCode < 0 || !v[10].toBool())) continue;
            if (!v[11].toBool()) continue;
            const int c = CercaCodClienteRam(v[2].toInt());
            ListItem& row = found.add(QString::number(card));
            row.setCell(1, v[1].toDate().toString(QStringLiteral("dd/MM/yy")));
            row.setCell(2, c > 0 ? ClientiRam()[c].Ragione_Sociale : QString());
            row.setCell(3, dossier(v[4], v[5]));
            row.setCell(4, dossier(v[6], v[7]));
            row.setCell(5, dossier(v[8], v[9]));
            row.setCell(6, v[3].isNull() ? QString() : amountRegionalText(centsFromStored(v[3])));  // in the station's form
        }
    });
    // This runs after the guarded step, so rows added before a failure still appear and the
    // loading frame is taken down.
    found.changed();
    w.ListaSkRicerca->refresh();
    w.lblIndicazioni[7]->setText(Traduci(QStringLiteral("Totale Schede:")) + QLatin1Char(' ') + QString::number(count));
    w.CaricamentoInCorso->hide();
}

void CmdCerca_Click(CassaCliente& w) {
    CardSearch s;
    s.from = w.MaskDal->date();
    s.to = w.MaskAl->date();
    // A pair with neither option chosen asks nothing of its dossier.
    const auto state = [](const ControlArray<QRadioButton>& pair, int open, int closed) -> std::optional<bool> {
        if (pair[open]->isChecked()) return false;
        if (pair[closed]->isChecked()) return true;
        return std::nullopt;
    };
    // The two index arguments are the open and the closed option, and they differ by pair just as
    // buildControls places them. Finance option 3 ticked gives financeClosed true, and the query
    // then asks for ChiusaPraticaFin = 1.
    s.directClosed = state(w.OpRsDir, 3, 2);
    s.financeClosed = state(w.OpRsFin, 2, 3);
    s.healthClosed = state(w.OpRsAsl, 3, 2);
    const QString name = w.CmbClienti->currentText().trimmed();
    // A blank name leaves the customer unset, and the search then covers all customers. The single
    // space written by CmdClearRicerca_Click counts as blank, since the test is on the trimmed
    // text.
    if (!name.isEmpty()) s.customer = CercaNomeCliente(w.CmbClienti->currentText());
    CaricaSchedeRicerca(w, s);
}

void CmdClearRicerca_Click(CassaCliente& w) {
    w.CmbClienti->setEditText(QStringLiteral(" "));
    w.Descrizione->setEditText(QStringLiteral(" "));
    w.MaskDal->setDate(QDate(2000, 1, 1));
    w.MaskAl->setDate(platform::now().date());
}

void ListaSkRicerca_Click(CassaCliente& w) {
    ListModel& found = w.ListaSkRicerca->model();
    const int i = found.selectedIndex();
    if (i <= 0) return;
    const ListItem& row = found.item(i);
    QString name = row.cell(2);
    const int c = CercaNomeClienteRam(name);
    w.TxtCodiceScheda = row.Text;
    w.FrProdVend->setTitle(Traduci(QStringLiteral("Scheda")) + QStringLiteral(": ") + w.TxtCodiceScheda);
    // The row holds the customer's name, not the code, so the name has to lead back to an entry of
    // the customer table. When it does not, the card is not recalled and PulisciCampi(1) empties
    // the lines, totals and deposits.
    if (c <= 0) {
        NewMsgBox(QStringLiteral("Nessun cliente selezionato / Trovato"), 0, QString());
        w.PulisciCampi(1);
        return;
    }
    w.CmbClienti->setEditText(ClientiRam()[c].Ragione_Sociale);
    RichiamaScheda(w, row.Text.toInt());
    w.TxtCodiceBarre->clear();
    w.TxtCodiceBarre->setFocus();
}

void CmdEliminaScheda_Click(CassaCliente& w) {
    const QString proc = QStringLiteral("CmdEliminaScheda_Click");
    ListModel& cards = w.SchedeCliente->model();
    // The codes are copied out before anything is deleted, because CaricaSchede and
    // CmdPulisci_Click rebuild the list that holds the ticks.
    std::vector<qint32> ticked;
    for (const ListItem& row : cards.items())
        if (row.Checked) ticked.push_back(row.Text.toInt());
    if (ticked.empty()) {
        showAccountNotice(QStringLiteral("Lista vuota..."));
        return;
    }
    // Any answer other than "6" leaves the cards alone.
    if (NewMsgBox(QStringLiteral("Attenzione! Vuoi eliminare le schede clienti selezionate?"), 4, QStringLiteral("Scheda Clienti")) !=
        QLatin1String("6"))
        return;
    w.CaricamentoInCorso->show();
    int n = 0;
    // Each card has its own guarded step, so one failed deletion does not stop the rest, and n
    // counts the deletions that went through.
    for (qint32 card : ticked)
        if (w.guard(proc, [&] { deleteCard(card); })) ++n;
    w.CaricaSchede(QString());
    // Clearing the window also takes away the card on screen, which may be one of those just
    // deleted.
    w.CmdPulisci_Click();
    w.CaricamentoInCorso->hide();
    NewMsgBox(Traduci(QStringLiteral("Operazione eseguita. Eliminate:")) + QLatin1Char(' ') + QString::number(n), 0, QString());
}

void CmdCercaLista_Click(CassaCliente& w, int index) {
    if (index != 0 && index != 1) return;
    ListView* list = index == 0 ? w.SchedeCliente : w.ListProdotti;
    CercaLista(w.CmbCampiRicerca[index], w.TextCerca[index], list->model(), 0);
    list->refresh();
}

void CmdStampaLista_Click(CassaCliente& w, int index) {
    if (index < 0 || index > 3) return;
    QString title = Traduci(QStringLiteral("Stampa del")) + QLatin1Char(' ') + platform::now().date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString stanza = parolaChiave(QStringLiteral("Stanza")) + QLatin1Char(':');
    struct Panel {
        ListView* list;
        QString subtitle;
        qint16 layout, total;
        bool room;
    };
    // The order of the rows is the panel index used by wire and quickSearch. The last two are the
    // consumption lists; their room flag makes the printout carry the room and the customer's
    // code, while the first two pass an empty room and 0.
    const Panel panels[] = {
        {w.SchedeCliente, QStringLiteral("Scheda Cliente"), 4, 0, false},
        {w.ListProdotti, QStringLiteral("Stampa Lista Prodotti"), 12, 0, false},
        {w.LstConsumiDaPagare,
         Traduci(QStringLiteral("Dettaglio da pagare")) + QLatin1Char(' ') + stanza + w.CbRoomLabel->currentText(), 8, 5, true},
        {w.LstConsumiPagati, Traduci(QStringLiteral("Dettaglio Pagato")) + QLatin1Char(' ') + stanza + w.CbRoomLabel->currentText(), 8, 5,
         true},
    };
    const Panel& p = panels[index];
    QString subtitle = p.subtitle;
    qint32 customer = p.room ? static_cast<qint32>(w.TxtCodCliente.trimmed().toInt()) : 0;
    const QString room = p.room ? stanza + w.TxtNumStanza : QString();
    w.guard(QStringLiteral("CmdStampaLista_Click"), [&] { StampaLista(p.list->model(), title, subtitle, p.layout, p.total, 0, 0, room, customer); });
}

namespace {
// Runs during static initialisation and replaces two of the placeholders that defaults() sets up,
// so the window can call these functions through its slots.
const bool installed = setDefaultCustomerAccountServices([](CustomerAccountServices& s) {
    s.CaricaGeneri = [](CassaCliente& w, qint16 page) { CaricaGeneri(w, page); };
    s.CmdCerca_Click = [](CassaCliente& w) { ::CmdCerca_Click(w); };
});
}  // namespace
