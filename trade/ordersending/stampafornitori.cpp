/*
 * Lets the user turn the rows waiting for a supplier into one supplier order, then mail it, print
 * it or mark it as forwarded. Clicking a waiting supplier opens the date frame, and confirming
 * there builds `order`; clicking a sent order loads that one into `order` instead. The lists and
 * totals on screen are drawn from `order`, and NuovoOrdine remembers which of the two ways it
 * came. Mailing and forwarding take a number, register the order and then go through afterSending,
 * which empties the order and rereads both supplier lists. Database work and calculations sit in
 * the ordersending functions.
 */
#include "trade/ordersending/stampafornitori.h"
#include "core/forms/paintnow.h"

#include "core/base/datetext.h"
#include "core/base/regionalforms.h"
#include "core/base/errorlog.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/base/wincolor.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/framedrag.h"
#include "core/forms/listview.h"
#include "core/forms/namedlistview.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/outside/mail.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "printing/previewloader.h"
#include "trade/ordersending/orderpage.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace ordersending;

namespace {

// Object name of the form, and the module name registerOrder logs errors under. The factory
// registration below spells out the same text, so the two are changed together.
const QString kObj = QStringLiteral("StampaFornitori");
const QString kTitle = QStringLiteral("Stampa Ordine Fornitori");


// The fixed height of 320 twips is shared by the form's labels, so callers give only position and
// width.
QLabel* labelAt(QWidget* parent, const QString& name, const QString& text, int left, int top, int width) {
    return placedControl<QLabel>(parent, name, text, left, top, width, 320);
}

// The initialiser runs during static initialisation, so the form can be created by name without
// other code calling into here. The bool exists only to give the lambda a place to run.
const bool registered = [] {
    registerFormFactory(QStringLiteral("StampaFornitori"), [] { return new StampaFornitori; });
    return true;
}();

}  // namespace

StampaFornitori::StampaFornitori() { build(); }

// Creates and connects the controls without loading any data: the lists get their columns here and
// their rows from Form_Load onwards. Positions are in twips, in two columns: the left one runs
// from 60 to 7560, the right one from 7680 to 15180, which leaves a margin of 60 in the width of
// 15240.
void StampaFornitori::build() {
    setObjectName(kObj);
    setCaption(QStringLiteral("Ordini a Fornitori"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 15240, 11460);

    LblProdottiMagazzino = labelAt(this, QStringLiteral("LblProdottiMagazzino"), QStringLiteral("Fornitori: DA INVIARE"), 60, 60, 7500);
    ListFornitori = namedListView(this, QStringLiteral("ListFornitori"));
    defineWaitingSupplierColumns(ListFornitori->model());
    setTwipsGeometry(ListFornitori, 60, 420, 7500, 2760);
    List = labelAt(this, QStringLiteral("List"), QStringLiteral("Fornitori: INVIATI"), 60, 3240, 7500);
    ListOrdiniInviati = namedListView(this, QStringLiteral("ListOrdiniInviati"));
    defineSentOrderColumns(ListOrdiniInviati->model());
    setTwipsGeometry(ListOrdiniInviati, 60, 3600, 7500, 2640);

    TxtFornitore = placedControl<QLineEdit>(this, QStringLiteral("TxtFornitore"), QString(), 7680, 60, 7500, 420);
    TxtFornitore->setReadOnly(true);
    LblOrdiniInvio = labelAt(this, QStringLiteral("LblOrdiniInvio"), QStringLiteral("Prodotti nell'odine selezionato"), 7680, 540, 7500);
    ListOrdine = namedListView(this, QStringLiteral("ListOrdine"));
    defineOrderColumns(ListOrdine->model(), false);
    setTwipsGeometry(ListOrdine, 7680, 900, 7500, 5340);
    // Stays hidden and gets no position. It holds the unmerged rows, filled by showOrder next to
    // the merged ones the user sees.
    ListOrdineOriginale = namedListView(this, QStringLiteral("ListOrdineOriginale"));
    defineOrderColumns(ListOrdineOriginale->model(), true);
    ListOrdineOriginale->hide();

    Label9 = labelAt(this, QStringLiteral("Label9"), QStringLiteral("Totali per Fornitori"), 60, 6300, 7500);
    ListTotaliFor = namedListView(this, QStringLiteral("ListTotaliFor"));
    definePackagingTotalColumns(ListTotaliFor->model());
    setTwipsGeometry(ListTotaliFor, 60, 6660, 7500, 3000);
    Label8 = labelAt(this, QStringLiteral("Label8"), QStringLiteral("Totale Euro"), 7680, 6360, 2400);
    LblTotOrdine = labelAt(this, QStringLiteral("LblTotOrdine"), QStringLiteral("Totale "), 10140, 6360, 5040);
    LblTotaleColli = labelAt(this, QStringLiteral("LblTotaleColli"), QStringLiteral("Totale Colli:"), 7680, 6840, 7500);
    LblTotalePz = labelAt(this, QStringLiteral("LblTotalePz"), QStringLiteral("Totali Pz"), 7680, 7320, 7500);
    LblTotaleKg = labelAt(this, QStringLiteral("LblTotaleKg"), QStringLiteral("Totali Kg"), 7680, 7800, 7500);
    LblTotaleLt = labelAt(this, QStringLiteral("LblTotaleLt"), QStringLiteral("Totali Lt"), 7680, 8280, 7500);

    // Places button i at 60 + i * 2400. With a width of 2300 that leaves a gap of 100; the last
    // one, i = 5, runs from 12060 to 14360 and ends before the help button at 14520. The positions
    // 0 to 5 are also the indexes EseguiPulsante switches on, so a reordering has to be made in
    // both places.
    const auto command = [this](const char* name, const char* text, int i) {
        return placedControl<QPushButton>(this, QString::fromLatin1(name), QString::fromUtf8(text), 60 + i * 2400, 9780, 2300, 900);
    };
    CmdMailOrdine = command("CmdMailOrdine", "Mail Ordine ", 0);
    CmdOrdineSelezionato = command("CmdOrdineSelezionato", "Stampa Ordine", 1);
    CmdPulisciLista = command("CmdPulisciLista", "&Pulisci", 2);
    CmdEliOrdInviato = command("CmdEliOrdInviato", "Elimina", 3);
    CmdEsci = command("CmdEsci", "&Esci", 4);
    CmdInoltro = command("CmdInoltro", "Ordine Inoltrato", 5);
    ImgHelp = placedControl<QPushButton>(this, QStringLiteral("ImgHelp"), QStringLiteral("?"), 14520, 9900, 660, 660);

    // The delivery-date frame, over the lists while it is open.
    FrDataConsegnaFornitore = named(new QGroupBox(QStringLiteral("Ordine fornitore"), this), QStringLiteral("FrDataConsegnaFornitore"));
    setTwipsGeometry(FrDataConsegnaFornitore, 1500, 600, 12240, 7560);
    Label2 = labelAt(FrDataConsegnaFornitore, QStringLiteral("Label2"), QStringLiteral("Lista Ordini Clienti per data consegna"), 120, 300, 12000);
    ListClientiDataConsegna = namedListView(FrDataConsegnaFornitore, QStringLiteral("ListClientiDataConsegna"), true);
    defineCustomerOrderColumns(ListClientiDataConsegna->model());
    setTwipsGeometry(ListClientiDataConsegna, 120, 660, 12000, 4380);
    Label4 = labelAt(FrDataConsegnaFornitore, QStringLiteral("Label4"), QStringLiteral("Data Invio"), 120, 5220, 1800);
    DataInvio = placedControl<QDateEdit>(FrDataConsegnaFornitore, QStringLiteral("DataInvio"), QString(), 2000, 5160, 2400, 440);
    LblGgInvio = labelAt(FrDataConsegnaFornitore, QStringLiteral("LblGgInvio"), QStringLiteral("GG"), 4560, 5220, 7560);
    Label5 = labelAt(FrDataConsegnaFornitore, QStringLiteral("Label5"), QStringLiteral("Data Consegna"), 120, 5760, 1800);
    DataConsegna = placedControl<QDateEdit>(FrDataConsegnaFornitore, QStringLiteral("DataConsegna"), QString(), 2000, 5700, 2400, 440);
    LblGiorniConsegna = labelAt(FrDataConsegnaFornitore, QStringLiteral("LblGiorniConsegna"), QStringLiteral("GG"), 4560, 5760, 7560);
    for (QDateEdit* d : {DataInvio, DataConsegna}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    // Both objects report to eventFilter: the date edit for its Enter key, the frame for being
    // dragged.
    DataInvio->installEventFilter(this);
    FrDataConsegnaFornitore->installEventFilter(this);
    CmdSelTutti = placedControl<QPushButton>(FrDataConsegnaFornitore, QStringLiteral("CmdSelTutti"), QStringLiteral("Seleziona Tutti"), 120, 6420, 3000, 900);
    CmdConfermaQta = placedControl<QPushButton>(FrDataConsegnaFornitore, QStringLiteral("CmdConfermaQta"), QStringLiteral("Conferma"), 5880, 6420, 3000, 900);
    cmdAnnulla = placedControl<QPushButton>(FrDataConsegnaFornitore, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"), 9120, 6420, 3000, 900);
    FrConfermaDataConsegna = named(new QGroupBox(QStringLiteral("Conferma data Consegna"), FrDataConsegnaFornitore), QStringLiteral("FrConfermaDataConsegna"));
    setTwipsGeometry(FrConfermaDataConsegna, 3000, 1500, 6240, 2880);
    LblConfDataConsegna = labelAt(FrConfermaDataConsegna, QStringLiteral("LblConfDataConsegna"), QString(), 120, 360, 6000);
    LblggSet = labelAt(FrConfermaDataConsegna, QStringLiteral("LblggSet"), QString(), 120, 780, 6000);
    CmdConfDataConsegna = placedControl<QPushButton>(FrConfermaDataConsegna, QStringLiteral("CmdConfDataConsegna"), QStringLiteral("Conferma"), 120, 1680, 2880, 900);
    CmdAnnullaConferma = placedControl<QPushButton>(FrConfermaDataConsegna, QStringLiteral("CmdAnnullaConferma"), QStringLiteral("Annulla"), 3240, 1680, 2880, 900);
    // A child that isn't hidden explicitly appears together with its parent, so without this call
    // the inner frame would show up each time the date frame opens.
    FrConfermaDataConsegna->hide();
    FrDataConsegnaFornitore->hide();

    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Caricamento"), this), QStringLiteral("CaricamentoInCorso"));
    setTwipsGeometry(CaricamentoInCorso, 5040, 2760, 5160, 1200);
    labelAt(CaricamentoInCorso, QStringLiteral("Label1"), QStringLiteral("Attendere!"), 120, 300, 4920);
    labelAt(CaricamentoInCorso, QStringLiteral("Label3"), QStringLiteral("Caricamento in corso..."), 120, 720, 4920);
    CaricamentoInCorso->hide();
    txtHtml = named(new QPlainTextEdit(this), QStringLiteral("txtHtml"));
    txtHtml->hide();

    // The index carried by the signal is dropped. The click handlers read the model's selected row
    // themselves, as do the commands that later need the same row.
    connect(ListFornitori, &ListView::ItemClick, this, [this](int) { ListFornitori_Click(); });
    connect(ListOrdiniInviati, &ListView::ItemClick, this, [this](int) { ListOrdiniInviati_Click(); });
    connect(CmdMailOrdine, &QPushButton::clicked, this, [this] { CmdMailOrdine_Click(); });
    connect(CmdOrdineSelezionato, &QPushButton::clicked, this, [this] { CmdOrdineSelezionato_Click(); });
    connect(CmdPulisciLista, &QPushButton::clicked, this, [this] { CmdPulisciLista_Click(); });
    connect(CmdEliOrdInviato, &QPushButton::clicked, this, [this] { CmdEliOrdInviato_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(CmdInoltro, &QPushButton::clicked, this, [this] { CmdInoltro_Click(); });
    connect(CmdSelTutti, &QPushButton::clicked, this, [this] { CmdSelTutti_Click(); });
    connect(CmdConfermaQta, &QPushButton::clicked, this, [this] { CmdConfermaQta_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(CmdConfDataConsegna, &QPushButton::clicked, this, [this] { CmdConfDataConsegna_Click(); });
    // Closes the inner frame alone; the date frame stays open and the commands stay as they were.
    connect(CmdAnnullaConferma, &QPushButton::clicked, this, [this] { FrConfermaDataConsegna->hide(); });
    connect(DataInvio, &QDateEdit::dateChanged, this, [this](const QDate& d) { LblGgInvio->setText(DataInLettere(d)); });
    connect(DataConsegna, &QDateEdit::dateChanged, this, [this](const QDate& d) { LblGiorniConsegna->setText(DataInLettere(d)); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { runStep(name(), QStringLiteral("ImgHelp_Click"), [&] { ApriManualeForm(this, 0); }); });
    fitFormToScreen(*this);
}

// Each stage has a guard of its own, so trouble with colours, background or column widths does not
// keep the following stages from running. The data is loaded before any of the styling.
void StampaFornitori::Form_Load() {
    const QString load = QStringLiteral("Form_Load");
    OrdineSostitutivo = false;
    // Also works out the totals. With an order that is still empty the captions come back empty,
    // which replaces the placeholder texts given to the total labels in build.
    CaricaListaFornitori();
    CaricaOrdiniProduzione();
    guard(load, [&] {
        createSkinElements(*this, 1, 6);
        createSkinElements(*this, kSkinBackground, kSkinBackground);
    });
    guard(load, [&] {
        // The element numbers 1 to 6 are the button positions 0 to 5 plus one, and match the range
        // created just above.
        DisegnaTasto(CmdMailOrdine, 1, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(CmdOrdineSelezionato, 2, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdPulisciLista, 3, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(CmdEliOrdInviato, 4, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(CmdEsci, 5, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdInoltro, 6, QStringLiteral("Grigio"), 1, this, 0);
    });
    guard(load, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(ListOrdine, ui.ListBackColor1);
        setForeColor(ListOrdine, ui.ListForeColor1);
        setBackColor(ListFornitori, ui.ListBackColor2);
        setForeColor(ListFornitori, ui.ListForeColor2);
        setBackColor(ListOrdiniInviati, ui.ListBackColor3);
        setForeColor(ListOrdiniInviati, ui.ListForeColor3);
        setBackColor(this, ui.Sfondo1);
        for (QLabel* l : {LblProdottiMagazzino, List, LblOrdiniInvio}) setForeColor(l, ui.ListTitleColor1);
        // The frames shown over the lists hide what lies under them.
        for (QGroupBox* f : {FrDataConsegnaFornitore, FrConfermaDataConsegna, CaricamentoInCorso}) setBackColor(f, ui.Sfondo2);
    });
    guard(load, [&] { CaricaSfondoForm(*this); });
    guard(load, [&] {
        // CmdEsci_Click writes these widths back with the same section name and the same column
        // counts (5, 17, 4 and 7), so a change to a list's columns has to be made in both methods.
        QString section = QStringLiteral("ListaFornitoriInvio");
        LeggiLarghezzaCampiLista(ListFornitori->model(), 5, section, ListFornitori->model());
        const std::pair<ListView*, qint16> lists[] = {{ListOrdine, 17}, {ListClientiDataConsegna, 4}, {ListOrdiniInviati, 7}};
        for (const auto& [list, columns] : lists) {
            // Declared inside the loop, so whatever one call leaves in it does not reach the next
            // list.
            QString own;
            LeggiLarghezzaCampiLista(list->model(), columns, own, list->model());
        }
        for (ListView* l : {ListFornitori, ListOrdine, ListClientiDataConsegna, ListOrdiniInviati}) l->refresh();
    });
}

bool StampaFornitori::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the order date goes on to the frame's "Conferma" without confirming.
    if (watched == DataInvio && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CmdConfermaQta->setFocus();
            // Consumes the key, so the date edit never handles it. Key_Return is the main
            // keyboard's key and Key_Enter the keypad's, hence the test for both.
            return true;
        }
    }
    // The delivery-date frame follows the finger that holds it.
    if (watched == FrDataConsegnaFornitore && dragFrameEvent(FrDataConsegnaFornitore, event, TrascinaFrame, dragStart)) return true;
    return Form::eventFilter(watched, event);
}

// The totals are worked out again even when loading fails, because the guard covers the loading
// alone.
void StampaFornitori::CaricaListaFornitori() {
    guard(QStringLiteral("CaricaListaFornitori"), [&] { loadWaitingSuppliers(ListFornitori->model()); });
    ListFornitori->refresh();
    CalcolaTotaleOrdine();
}

void StampaFornitori::CaricaOrdiniProduzione() {
    guard(QStringLiteral("CaricaOrdiniProduzione"), [&] { loadSentOrders(ListOrdiniInviati->model()); });
    ListOrdiniInviati->refresh();
}

// Copies `order` into both models. The lists are only a view of it, so code that changes `order`
// must call this or clear the list itself. The unmerged list needs no refresh while it is hidden.
void StampaFornitori::showOrder() {
    showLines(ListOrdine->model(), order.lines);
    showLines(ListOrdineOriginale->model(), order.original);
    ListOrdine->refresh();
}

// Works from order.lines, not from the list on screen, so it can run whether or not the list has
// been redrawn.
void StampaFornitori::CalcolaTotaleOrdine() {
    guard(QStringLiteral("CalcolaTotaleOrdine"), [&] {
        const OrderTotals t = orderTotals(order.lines);
        showPackagingTotals(ListTotaliFor->model(), t);
        ListTotaliFor->refresh();
        const QStringList captions = totalCaptions(t);
        // Must keep the order in which totalCaptions returns its texts: amount, packages, pieces,
        // kilograms, litres. The loop pairs them by position alone.
        QLabel* const labels[] = {LblTotOrdine, LblTotaleColli, LblTotalePz, LblTotaleKg, LblTotaleLt};
        for (int k = 0; k < 5; ++k) labels[k]->setText(captions[k]);
        // One message for each row whose packaging found no free pair: three such rows give three
        // messages.
        for (int k = 0; k < t.overflows; ++k) NewMsgBox(QStringLiteral("Attenzione. calcolo totali non compiuto!"), 0);
    });
}

// Turned off while the date frame is open and on again when it is confirmed or cancelled. CmdEsci
// is among the controls, so a new way out of the frame must also call this with true, or the user
// cannot leave by that button. CmdInoltro, CmdEliOrdInviato and ListOrdiniInviati are not touched.
void StampaFornitori::enableCommands(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{CmdOrdineSelezionato, CmdMailOrdine, CmdPulisciLista, CmdEsci, ListFornitori})
        w->setEnabled(enabled);
}

// Starts a new order: remembers the supplier, opens the date frame and lists the supplier's
// customer orders. Nothing is built until the frame is confirmed.
void StampaFornitori::ListFornitori_Click() {
    const ListModel& m = ListFornitori->model();
    const int row = m.selectedIndex();
    // Rows count from 1, so 0 or less means that no row is selected.
    if (row <= 0) return;
    enableCommands(false);
    guard(QStringLiteral("ListFornitori_click"), [&] {
        const ListItem& item = m.item(row);
        CodFornitoreCorrente = item.Text;
        NomeFornitoreCorrente = item.SubItems(1);
        MailFornitore = item.SubItems(4);
        TxtFornitore->setText(NomeFornitoreCorrente);
        FrDataConsegnaFornitore->setTitle(Traduci(QStringLiteral("Ordine fornitore")) + QStringLiteral(": ") + NomeFornitoreCorrente);
        FrDataConsegnaFornitore->show();
        FrDataConsegnaFornitore->raise();
        const QDate today = platform::now().date();
        DataInvio->setDate(today);
        // Proposes delivery two days after sending, across month ends too: 30 March gives 1 April.
        DataConsegna->setDate(today.addDays(2));
        // dateChanged is not emitted when setDate brings the date already held, so the two texts
        // are set directly here as well.
        LblGgInvio->setText(DataInLettere(DataInvio->date()));
        LblGiorniConsegna->setText(DataInLettere(DataConsegna->date()));
        // Emptying the lines now means that confirming merges into an empty order, not into the
        // previous supplier's. It also makes the mail, print and forward commands answer that
        // there is no order while the frame is open.
        order.lines.clear();
        ListOrdine->model().clear();
        ListOrdine->refresh();
        loadCustomerOrders(ListClientiDataConsegna->model(), CodFornitoreCorrente, today);
        ListClientiDataConsegna->refresh();
    });
}

void StampaFornitori::CmdSelTutti_Click() {
    ListModel& m = ListClientiDataConsegna->model();
    for (int i = 1; i <= m.count(); ++i) m.item(i).Checked = true;
    ListClientiDataConsegna->refresh();
}

// Fills the confirmation texts and goes straight on to the confirmation in the same call, which
// hides both frames again.
void StampaFornitori::CmdConfermaQta_Click() {
    FrConfermaDataConsegna->show();
    LblConfDataConsegna->setText(regionalShortDate(DataConsegna->date()));
    LblggSet->setText(DataInLettere(DataConsegna->date()));
    CmdConfDataConsegna_Click();
}

// Builds the order from the ticked customer orders. The supplier is read from the selected row of
// ListFornitori, which stays disabled until the caller turns the commands back on, so a click
// cannot have moved the selection in the meantime.
void StampaFornitori::CaricaListaOrdiniFornitore() {
    const int row = ListFornitori->model().selectedIndex();
    if (row <= 0) return;
    guard(QStringLiteral("CaricaListaOrdiniFornitore"), [&] {
        QStringList chosen;
        const ListModel& m = ListClientiDataConsegna->model();
        // Collects the texts of the ticked rows. With rows 101, 102 and 103 of which the first and
        // last are ticked, `chosen` becomes 101 and 103; with none ticked it stays empty.
        for (int i = 1; i <= m.count(); ++i)
            if (m.item(i).Checked) chosen << m.item(i).Text;
        // The current lines are passed by value, so replacing `order` with the result is sound. If
        // buildOrder throws, the assignment does not happen and `order` keeps what it had.
        order = buildOrder(ListFornitori->model().item(row).Text, chosen, order.lines);
        // True when one of the rows already carries a supplier order number; the mailed page then
        // gets the replacement notice.
        OrdineSostitutivo = order.alreadySent;
        showOrder();
    });
    CalcolaTotaleOrdine();
    FrDataConsegnaFornitore->hide();
    CmdPulisciLista->setEnabled(true);
}

void StampaFornitori::CmdConfDataConsegna_Click() {
    FrDataConsegnaFornitore->hide();
    FrConfermaDataConsegna->hide();
    CaricaListaOrdiniFornitore();
    enableCommands(true);
    // Marks the order as new. From here on its number comes from the counter, the mail's reference
    // is read from the waiting list, and CmdEliOrdInviato_Click does nothing. Clicking a sent
    // order sets it back to false.
    NuovoOrdine = true;
}

void StampaFornitori::cmdAnnulla_Click() {
    FrDataConsegnaFornitore->hide();
    enableCommands(true);
}

// The mail, print and forward commands test order.lines, so clearing it is what makes them refuse.
// NuovoOrdine is left as it is.
void StampaFornitori::CmdPulisciLista_Click() {
    order.lines.clear();
    ListOrdine->model().clear();
    ListOrdine->refresh();
    CalcolaTotaleOrdine();
    CmdEsci->setEnabled(true);
    ListFornitori->setEnabled(true);
    OrdineSostitutivo = false;
}

// Loads an order already sent, to be printed or forwarded again. Mailing is switched off here and
// comes back when the date frame is next confirmed or cancelled.
void StampaFornitori::ListOrdiniInviati_Click() {
    const ListModel& m = ListOrdiniInviati->model();
    const int row = m.selectedIndex();
    if (row <= 0) return;
    CmdOrdineSelezionato->setEnabled(true);
    CmdMailOrdine->setEnabled(false);
    guard(QStringLiteral("ListOrdiniInviati_Click"), [&] {
        const qint32 number = m.item(row).Text.trimmed().toInt();
        NuovoOrdine = false;
        OrdineSostitutivo = true;
        order = sentOrder(number);
        // An order without rows leaves the supplier shown as it was; back() must not be called on
        // an empty vector.
        if (!order.lines.empty()) {
            CodFornitoreCorrente = QString::number(order.lines.back().supplierCode);
            NomeFornitoreCorrente = order.lines.back().supplierName;
            TxtFornitore->setText(NomeFornitoreCorrente);
        }
        showOrder();
    });
    CalcolaTotaleOrdine();
}

// Turns a thrown error into false and logs it, so the callers can choose their message.
// registerSentOrder writes everything or nothing, so after false there is no half-registered order
// to undo.
bool StampaFornitori::registerOrder(qint32 number, const QString& supplierCode) {
    try {
        Registration r;
        r.number = number;
        r.supplierCode = supplierCode;
        // An invalid date falls back to today.
        r.orderDate = DataInvio->date().isValid() ? DataInvio->date() : platform::now().date();
        r.closingMode = orderClosingMode();
        registerSentOrder(order, r);
        return true;
    } catch (...) {
        TracciaErrore(currentError(), kObj, QStringLiteral("RegistraOrdineInviato"));
        return false;
    }
}

// The order is emptied first, so the totals worked out while reloading are those of an empty
// order. Rereading both lists lets a supplier with nothing left waiting drop out of the first one
// and the new order appear in the second.
void StampaFornitori::afterSending() {
    CmdPulisciLista_Click();
    CaricaOrdiniProduzione();
    CaricaListaFornitori();
}

// Registers the order as sent without producing a page or a mail. The supplier comes from the
// first row of the order itself, not from the last supplier clicked.
void StampaFornitori::CmdInoltro_Click() {
    if (order.lines.empty()) {
        NewMsgBox(QStringLiteral("Nessun Ordine nella Lista!"), 0, kTitle);
        return;
    }
    // An answer of "2" stops here; any other goes on.
    if (NewMsgBox(QStringLiteral("Sicuro di voler considerare l'ordine fornitore inoltrato?"), 1, kTitle) == QLatin1String("2")) return;
    const QString supplier = QString::number(order.lines.front().supplierCode);
    qint32 number = 0;
    const bool numbered = guard(QStringLiteral("CmdInoltro_Click"), [&] {
        // A new order takes the next number from the counter, while a sent one keeps the number on
        // its rows, so forwarding it again adds no second production order. The counter moves in a
        // unit of its own: if registering then fails, that number is not given back and the next
        // attempt takes a higher one.
        number = NuovoOrdine ? takeSupplierOrderNumber() : order.lines.front().supplierOrder;
    });
    // Evaluated left to right, so registration is tried only with a number above 0. A row not yet
    // sent carries 0 and is turned away here.
    if (!numbered || number <= 0 || !registerOrder(number, supplier)) {
        NewMsgBox(QStringLiteral("Ordine Non Archiviato!"), 0, kTitle);
        return;
    }
    NewMsgBox(QStringLiteral("Ordine Archiviato Correttamente!"), 0, kTitle);
    afterSending();
}

// Printing takes no number and registers nothing, so the rows of a new order are still waiting
// when afterSending rereads the lists. The order on screen is emptied all the same.
void StampaFornitori::CmdOrdineSelezionato_Click() {
    if (order.lines.empty()) {
        NewMsgBox(QStringLiteral("Nessun ordine Selezionato"), 0, QStringLiteral("Stampa Ordine Fornitore"));
        return;
    }
    if (NewMsgBox(QStringLiteral("Sicuro di voler fare la stampa del fornitore?"), 1) == QLatin1String("2")) return;
    guard(QStringLiteral("CmdOrdineSelezionato_Click"), [&] {
        QString title = TxtFornitore->text();
        QString subtitle = QStringLiteral("Ordini a Fornitori");
        qint32 customer = 0;
        StampaLista(ListOrdine->model(), title, subtitle, 17, 12, 0, 0, QString(), customer);
    });
    afterSending();
}

// Deletes the production order alone: its rows stay in their sent state and do not return to the
// waiting suppliers. It works after a sent order has been clicked, since with a new order in hand
// NuovoOrdine ends it at once.
void StampaFornitori::CmdEliOrdInviato_Click() {
    const ListModel& m = ListOrdiniInviati->model();
    if (m.count() == 0 || NuovoOrdine) return;
    const int row = m.selectedIndex();
    if (row <= 0) return;
    const qint32 number = m.item(row).Text.trimmed().toInt();
    const QString supplier = m.item(row).SubItems(1);
    if (NewMsgBox(Traduci(QStringLiteral("Sei Sicuro di eliminare")) + QStringLiteral(": ") + supplier + u'?', 1) == QLatin1String("2")) return;
    CaricamentoInCorso->show();
    // The deletion and pause that follow hold up the event loop, so the waiting notice has to be
    // painted now to be seen.
    paintNow();
    const bool deleted = guard(QStringLiteral("CmdEliOrdInviato_Click"), [&] { deleteSentOrder(number); });
    Pausa(4000);
    if (deleted) showFlashNotice(QStringLiteral("Operazione Effettuata"));
    afterSending();
    CaricamentoInCorso->hide();
}

// The steps depend on their order: address, number, page, file, mail, registration. Each is
// reached only if the earlier ones succeeded, so an order whose mail could not be sent is not
// registered and its rows stay as they were.
void StampaFornitori::CmdMailOrdine_Click() {
    if (order.lines.empty()) {
        NewMsgBox(QStringLiteral("Nessun ordine Selezionato"), 0, QStringLiteral("Invio Mail Ordine"));
        return;
    }
    if (NewMsgBox(QStringLiteral("Sicuro di voler Inviare la Mail al fornitore?"), 1) == QLatin1String("2")) return;
    const QString proc = QStringLiteral("CmdMailOrdine_Click");
    // The supplier's own mail address; nothing is numbered or written without one.
    const int at = CercaCodFornitoreRam(CodFornitoreCorrente.trimmed().toInt());
    // Supplier entries count from 1, so 0 or less means the code was not found. The address is
    // then empty and replaces the one remembered from the list click.
    MailFornitore = at > 0 ? VettoreFornitori()[at].Mail : QString();
    const std::optional<QString> recipient = orderRecipient(MailFornitore);
    if (!recipient) {
        NewMsgBox(translatePiece(QStringLiteral("Indirizzo Mail Mancante o errato!  ")) + MailFornitore.simplified(), 0,
                  QStringLiteral("Invio Mail Fornitore"));
        NewMsgBox(QStringLiteral("Ordine Non Archiviato!"), 0, kTitle);
        return;
    }
    // StampaOrdiniFornitori: the number is taken once, before the page, and the page states it.
    qint32 number = 0;
    bool ok = guard(proc, [&] {
        // Taken inside the guard together with the page, so a failure while building or writing
        // the page also leaves `ok` false, even though the number has already been drawn.
        number = NuovoOrdine ? takeSupplierOrderNumber() : order.lines.front().supplierOrder;
        OrderPage page;
        readSupplierAddress(page, CodFornitoreCorrente);
        page.number = number;
        page.orderDate = DataInvio->date();
        page.deliveryDate = DataConsegna->date();
        const ListModel& source = NuovoOrdine ? ListFornitori->model() : ListOrdiniInviati->model();
        const int row = source.selectedIndex();
        // The reference sits in a different column of each list: 3 among the waiting suppliers, 6
        // among the sent orders. With no row selected the page keeps its default reference.
        if (row > 0) page.reference = source.item(row).SubItems(NuovoOrdine ? 3 : 6);
        page.printedAt = platform::now();
        if (OrdineSostitutivo) page.replacementNotice = replacementNotice(ListOrdiniInviati->model(), CodFornitoreCorrente);
        page.lines = order.lines;
        const QString html = supplierOrderPage(page);
        txtHtml->setPlainText(html);
        // Has to come before INVIA_MAIL, which is given the file as its attachment.
        writeSupplierOrderPage(html);
    });
    ok = ok && number > 0 && INVIA_MAIL(*recipient, QStringLiteral("Ordine"), QStringLiteral("Ordine allegato"), QString(), QString(),
                                        supplierOrderFile());
    if (!ok || !registerOrder(number, CodFornitoreCorrente)) {
        NewMsgBox(QStringLiteral("Ordine Non Archiviato!"), 0, kTitle);
        return;
    }
    NewMsgBox(QStringLiteral("Ordine Archiviato Correttamente!"), 0, kTitle);
    afterSending();
}

void StampaFornitori::CmdEsci_Click() {
    guard(QStringLiteral("CmdEsci_Click"), [&] {
        QString section = QStringLiteral("ListaFornitoriInvio");
        ScriviLarghezzaCampiLista(ListFornitori->model(), 5, section);
        const std::pair<ListView*, qint16> lists[] = {{ListOrdine, 17}, {ListClientiDataConsegna, 4}, {ListOrdiniInviati, 7}};
        for (const auto& [list, columns] : lists) {
            QString own;
            ScriviLarghezzaCampiLista(list->model(), columns, own);
        }
    });
    // Outside the guard, so the form closes even when the column widths could not be saved.
    Unload();
}

// Runs a command by its button position, as numbered in build. The handlers are called directly,
// without looking at whether the button is enabled, so their own checks for an empty order or a
// missing selection must stay. Other indexes run no command.
void StampaFornitori::EseguiPulsante(int index) {
    runStep(name(), QStringLiteral("EseguiPulsante"), [&] { EffettoTasto(index, this, 1); });
    switch (index) {
    case 0: CmdMailOrdine_Click(); break;
    case 1: CmdOrdineSelezionato_Click(); break;
    case 2: CmdPulisciLista_Click(); break;
    case 3: CmdEliOrdInviato_Click(); break;
    case 4: CmdEsci_Click(); break;
    case 5: CmdInoltro_Click(); break;
    default: break;
    }
}
