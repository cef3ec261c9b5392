/*
 * Runs the window where agents are listed, edited, deleted, printed and linked to customers. The
 * constructor builds the pages and connects the keys; Form_Load asks for the password, fills the
 * list and applies colours and captions. A click on a row copies it into the boxes and loads that
 * agent's customers, while saving and deleting end by reloading the list and emptying the boxes.
 * The current agent is held twice: the code box serves save, delete and history, IdAgenteCorrente
 * serves the customers page. The row click and the reset set both, and the database work lies in
 * the agentstore functions.
 */
#include "masterdata/agents/agentwindow.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/mainservices.h"
#include "core/lists/registerframe.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "core/startup/captions.h"
#include "core/startup/modulepasswords.h"
#include "masterdata/agents/agentstore.h"
#include "masterdata/itemcard.h"
#include "platform/clock.h"
#include "printing/previewloader.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString kWindow = QStringLiteral("GestioneAgenti");
const QString kErrorTitle = QStringLiteral("MESSAGGIO DI ERRORE");

}  // namespace

GestioneAgenti::GestioneAgenti() {
    setObjectName(kWindow);
    setCaption(QStringLiteral("Gestione degli Agenti"));
    setClientTwips(this, 15240, 11100);
    createSkinArrays();

    SSTabAgenti = new QTabWidget(this);
    SSTabAgenti->setObjectName(QStringLiteral("SSTabAgenti"));
    setTwipsGeometry(SSTabAgenti, 120, 120, 15000, 5760);
    auto* general = new QWidget;
    auto* moves = new QWidget;
    auto* linked = new QWidget;
    SSTabAgenti->addTab(general, QStringLiteral("Generale"));
    SSTabAgenti->addTab(moves, QStringLiteral("Movimenti"));
    SSTabAgenti->addTab(linked, QStringLiteral("Clienti Associati"));

    frDatiColaboratore = new QGroupBox(QStringLiteral("Dati Agente"), general);
    frDatiColaboratore->setObjectName(QStringLiteral("frDatiColaboratore"));
    setTwipsGeometry(frDatiColaboratore, 60, 60, 14820, 5040);
    QWidget* f = frDatiColaboratore;
    // a and b are the left edges of the two columns of boxes and w is the width kept for captions.
    // at(r) gives the top of a row in twips: at(3) is 330 + 3 * 570 = 2040.
    const int a = 120, b = 7500, w = 1800, row = 570, top = 330;
    const auto at = [&](int r) { return top + r * row; };
    TxtIdAgenti = labelledBox(f, "TxtIdAgenti", "Codice:", a, at(0), w, 1200);
    TxtIdAgenti->setMaxLength(3);
    txtCognome = labelledBox(f, "txtCognome", "Cognome:", a, at(1), w, 5200);
    txtNome = labelledBox(f, "txtNome", "Nome:", a, at(2), w, 5200);
    txtLuogo = labelledBox(f, "txtLuogo", "Nato/a:", a, at(3), w, 2600);
    // Shares row 3 with the place of birth and has no caption: it starts at 120 + 1800 + 2660 =
    // 4580, just past that box, which ends at 4520.
    txtData = labelledBox(f, "txtData", QString(), a + w + 2660, at(3), 0, 1940);
    txtData->setPlaceholderText(Traduci(QStringLiteral("(gg/mm/aaaa)")));
    txtIndirizzo = labelledBox(f, "txtIndirizzo", "Indirizzo:", a, at(4), w, 5200);
    txtCitta = labelledBox(f, "txtCittà", "Città:", a, at(5), w, 3400);
    txtProvincia = labelledBox(f, "txtProvincia", "Pr.:", a + w + 3400, at(5), 900, 900);
    txtCAP = labelledBox(f, "txtCAP", "CAP:", a, at(6), w, 1400);
    txtCAP->setMaxLength(5);
    txtCodiceFiscale = labelledBox(f, "txtCodiceFiscale", "Cod. Fisc.:", a, at(7), w, 5200);
    txtPartitaIVA = labelledBox(f, "txtPartitaIVA", "P. IVA:", b, at(0), w, 5200);
    txtTelefono = labelledBox(f, "txtTelefono", "Telefono:", b, at(1), w, 5200);
    txtCellulare = labelledBox(f, "txtCellulare", "Cell.:", b, at(2), w, 5200);
    txtPagaOraria = labelledBox(f, "txtPagaOraria", "Fisso Mese:", b, at(3), w, 2000);
    txtPagaStraordinari = labelledBox(f, "txtPagaStraordinari", "% Fatt.:", b, at(4), w, 2000);
    txtOreLavorative = labelledBox(f, "txtOreLavorative", "Ore mese:", b, at(5), w, 2000);
    TxtNote = labelledBox(f, "TxtNote", "Note:", b, at(6), w, 5200);

    frEntrateUscite = new QGroupBox(QStringLiteral("Elenco Entrate/Uscite"), moves);
    frEntrateUscite->setObjectName(QStringLiteral("frEntrateUscite"));
    setTwipsGeometry(frEntrateUscite, 60, 60, 14820, 5040);
    auto* period = new QGroupBox(QStringLiteral("Periodo"), frEntrateUscite);
    period->setObjectName(QStringLiteral("Ricerca"));
    setTwipsGeometry(period, 120, 300, 9000, 900);
    MaskDal = labelledBox(period, "MaskDal", "Dal", 120, 330, 700, 1900);
    MaskAl = labelledBox(period, "MaskAl", "Al", 2900, 330, 700, 1900);
    CmdRicercaEntrateAgente = registerKey(period, "CmdRicercaEntrateAgente", "RICERCA", 5800, 270, 2000, 540);
    lsElencoEntrateUscite = registerList(frEntrateUscite, "lsElencoEntrateUscite", 120, 1320, 14580, 3600);
    defineAgentHistoryColumns(lsElencoEntrateUscite->model());

    LstClienti = registerList(linked, "LstClienti", 60, 60, 14820, 4200);
    defineAgentCustomerColumns(LstClienti->model());
    CmdAggiorna = registerKey(linked, "CmdAggiorna", "Aggiorna", 13000, 4380, 1880);

    LblAgenti = new QLabel(QStringLiteral("Lista degli agenti"), this);
    LblAgenti->setObjectName(QStringLiteral("LblAgenti"));
    setTwipsGeometry(LblAgenti, 120, 6180, 4000, 420);
    ListaAgenti = registerList(this, "ListaAgenti", 120, 6900, 15000, 2700);
    ListaAgenti->model().Checkboxes = true;
    defineAgentColumns(ListaAgenti->model());
    // Needs the model of ListaAgenti, so the list has to be built first.
    search = std::make_unique<QuickSearchPanel>(this, 0, ListaAgenti->model(), 7800, 5940);
    LblTotClienti = new QLabel(QStringLiteral("Clienti seguiti dall'agente"), this);
    LblTotClienti->setObjectName(QStringLiteral("LblTotClienti"));
    LblTotClienti->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTwipsGeometry(LblTotClienti, 9120, 9630, 6000, 360);

    const int keys = 10140, step = 1780;
    cmdReset = registerKey(this, "cmdReset", "Nuovo", 120, keys);
    cmdInsert = registerKey(this, "cmdInsert", "Salva ", 120 + step, keys);
    cmdDelete = registerKey(this, "cmdDelete", "Elimina ", 120 + 2 * step, keys);
    CmdStampa = registerKey(this, "CmdStampa", "Stampa", 120 + 3 * step, keys);
    CmdChipCard = registerKey(this, "CmdChipCard", "Chip Card", 120 + 4 * step, keys);
    CmdEsci = registerKey(this, "CmdEsci", "&Esci", 120 + 5 * step, keys);
    CmdTabelle = registerKey(this, "CmdTabelle", "Richiami", 120 + 6 * step, keys);
    ImgHelp = registerKey(this, "ImgHelp", "?", 14340, keys, 780);

    // A row of the frame holds two texts and the action it starts. Three actions open a window by
    // its registered name; the last one opens the item card directly.
    frame = std::make_unique<RegisterFrame>(
        this, QStringLiteral("Lista delle Funzioni Richiamabili"), QStringLiteral("Function"), true,
        std::vector<RegisterRow>{{QStringLiteral("Ordini"), QStringLiteral("Ordini Clienti"), RegisterFrame::showModal(QStringLiteral("GestioneOrdini"))},
                                 {QStringLiteral("Clienti"), QStringLiteral("ListaClienti"), RegisterFrame::showModal(QStringLiteral("frmClienti"))},
                                 {QStringLiteral("Fornitori"), QStringLiteral("ListaFornitori"), RegisterFrame::showModal(QStringLiteral("frmFornitori"))},
                                 {QStringLiteral("Nuovo Prodotto"), QStringLiteral("ListaProdotti"),
                                  [] { InsModProdotti(QString(), QStringLiteral("FrmCollaboratori")); }}});
    frame->place(120, 6660, 6000, 3420);
    // The frame reaches from 6660 down to 10080 and the agent list from 6900 to 9600, so the two
    // share the same place and the list is named as covered.
    frame->covered = {ListaAgenti};

    // Follows the placing of the last control, so the whole layout is fitted together.
    fitFormToScreen(*this);

    // The row passed by the signal is dropped: the handler asks the model for the selection.
    connect(ListaAgenti, &ListView::ItemClick, this, [this](int) { ListaAgenti_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdInsert, &QPushButton::clicked, this, [this] { cmdInsert_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(CmdStampa, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(CmdTabelle, &QPushButton::clicked, this, [this] { frame->toggle(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ApriManualeForm(this, 0); });
    connect(CmdAggiorna, &QPushButton::clicked, this, [this] { CmdAggiorna_Click(); });
    connect(CmdRicercaEntrateAgente, &QPushButton::clicked, this, [this] { CmdRicercaEntrateAgente_Click(); });
    // SelezionaDeselezionaLista works on the model, so the view is refreshed afterwards to show
    // the new ticks.
    connect(search->CmdSelTutti, &QPushButton::clicked, this, [this] {
        SelezionaDeselezionaLista(ListaAgenti->model());
        ListaAgenti->refresh();
    });
    connect(search->CmdStampaLista, &QPushButton::clicked, this, [this] { CmdStampaLista_Click(); });
    // The list's own model() gives the ListModel, so the QTreeView one is named explicitly to
    // reach the Qt model that emits dataChanged.
    connect(LstClienti->QTreeView::model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& top, const QModelIndex&, const QList<int>& roles) {
                // Reacts to changes reported for the tick and ignores other roles. Qt counts rows
                // from 0 and the list from 1, so Qt row 0 is item 1.
                if (roles.contains(Qt::CheckStateRole)) LstClienti_ItemCheck(top.row() + 1);
            });
}

// Defined here, where the types owned by the unique_ptr members search and frame are complete.
GestioneAgenti::~GestioneAgenti() = default;

// The order is a contract: it follows sub-items 1 to 16 of ListaAgenti and the fields listed in
// entry(). TxtIdAgenti is left out because it holds the key, so code that clears or fills the
// boxes sets it separately.
std::vector<QLineEdit*> GestioneAgenti::boxes() const {
    return {txtCognome,       txtNome,       txtData,     txtLuogo,     txtIndirizzo,  txtCitta,
            txtProvincia,     txtCAP,        txtCodiceFiscale, txtPartitaIVA, txtTelefono, txtCellulare,
            txtPagaOraria,    txtPagaStraordinari, txtOreLavorative, TxtNote};
}

AgentEntry GestioneAgenti::entry() const {
    AgentEntry e;
    // Sixteen pointers matched by index with boxes(): p1 takes txtPagaOraria, the thirteenth in
    // both. A box added there without a field here would make the loop read past this array.
    QString* fields[] = {&e.cognome, &e.nome,    &e.dataNascita, &e.luogoNascita, &e.indirizzo, &e.citta,
                         &e.provincia, &e.cap,   &e.codFisc,     &e.pIva,         &e.telefono,  &e.cellulare,
                         &e.p1,      &e.p2,      &e.p3,          &e.note};
    const std::vector<QLineEdit*> b = boxes();
    for (size_t k = 0; k < b.size(); ++k) *fields[k] = b[k]->text();
    return e;
}

void GestioneAgenti::Form_Load() {
    // Agents' personal data: the module's password is asked by whoever opens the window.
    // A refused instance stays refused: the caller's Show loads it once more before it is gone.
    if (refused_ || !CheckPwModuloOnOpen(kWindow)) {
        // Set before Unload, so a repeated load takes this branch without asking for the password
        // again. The return comes before this method reads any agent.
        refused_ = true;
        Unload();
        return;
    }
    const QString proc = QStringLiteral("Form_Load");
    CaricaAgenti();
    // The steps below have a guard of their own, so a failure in one does not keep the rest of the
    // window from being set up.
    guard(proc, [&] { readListWidths({ListaAgenti, LstClienti, lsElencoEntrateUscite}); });
    guard(proc, [&] { search->setUp(2, 17, true, true); });
    guard(proc, [&] { createSkinElements(*this, 1, kSkinBackground); });
    guard(proc, [&] {
        // The constructor set the tab texts in Italian; they are read back and replaced by their
        // translation.
        for (int i = 0; i < 3; ++i) SSTabAgenti->setTabText(i, Traduci(SSTabAgenti->tabText(i)));
    });
    guard(proc, [&] {
        // The keys are numbered from 1 here, while the cases of ClickPulsante count from 0:
        // CmdEsci is number 6 and case 5. A key moved in one place must be moved in the other.
        DisegnaTasto(cmdReset, 1, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(cmdInsert, 2, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(cmdDelete, 3, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdStampa, 4, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdChipCard, 5, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdEsci, 6, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdTabelle, 7, QStringLiteral("Viola"), 1, this, 0);
    });
    guard(proc, [&] {
        const InterfaceSettings& s = interfaceSettings();
        setBackColor(ListaAgenti, static_cast<WinColor>(s.ListBackColor1));
        setForeColor(ListaAgenti, static_cast<WinColor>(s.ListForeColor1));
        // The two lists on the pages take the second pair of list colours; the agent list has the
        // first.
        for (ListView* v : {LstClienti, lsElencoEntrateUscite}) {
            setBackColor(v, static_cast<WinColor>(s.ListBackColor2));
            setForeColor(v, static_cast<WinColor>(s.ListForeColor2));
        }
        setBackColor(this, static_cast<WinColor>(s.Sfondo1));
        for (QGroupBox* g : {frEntrateUscite, frDatiColaboratore}) {
            setBackColor(g, static_cast<WinColor>(s.Sfondo2));
            setForeColor(g, static_cast<WinColor>(s.ListTitleColor2));
        }
        for (QLabel* l : {LblAgenti, LblTotClienti}) setForeColor(l, static_cast<WinColor>(s.ListTitleColor1));
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    // The code box starts for a new agent, so a save straight away adds one.
    TxtIdAgenti->setText(QStringLiteral("0"));
}

void GestioneAgenti::CaricaAgenti() {
    ListModel& list = ListaAgenti->model();
    // Cleared outside the guard, so a failed read leaves an empty list and a total of 0, not the
    // earlier rows.
    list.clear();
    list.search.ListaSalvata = false;
    guard(QStringLiteral("CaricaAgenti"), [&] { loadAgents(list); });
    LblTotClienti->setText(Traduci(QStringLiteral("Totale Agenti")) + QLatin1Char(':') + QString::number(list.count()));
}

void GestioneAgenti::ListaAgenti_Click() {
    const ListModel& list = ListaAgenti->model();
    // List positions start at 1, so 0 means that nothing is selected.
    const int i = list.selectedIndex();
    if (i == 0) return;
    guard(QStringLiteral("ListaAgenti_Click"), [&] {
        const ListItem& it = list.item(i);
        TxtIdAgenti->setText(it.Text);
        // Must be set before CaricaClienti runs below, as that loads the customers by this number.
        IdAgenteCorrente = it.Text.trimmed().toInt();
        const std::vector<QLineEdit*> b = boxes();
        // Box k takes sub-item k + 1: the surname (k = 0) comes from 1 and the note (k = 15) from
        // 16.
        for (size_t k = 0; k < b.size(); ++k) b[k]->setText(it.SubItems(static_cast<int>(k) + 1));
    });
    CaricaClienti();
}

void GestioneAgenti::cmdInsert_Click() {
    // Blanks count as empty. The two names also make up the name of the agent's customer row, by
    // which saveAgent looks for it.
    if (txtNome->text().trimmed().isEmpty() || txtCognome->text().trimmed().isEmpty()) {
        NewMsgBox(QStringLiteral("I campi Cognome e nome sono obbligatori!"), 0);
        return;
    }
    // The boxes are read once before the loop, so a retry saves the same values, apart from a date
    // dropped below.
    AgentEntry e = entry();
    for (;;) {
        try {
            bool ok = false;
            const qint32 key = TxtIdAgenti->text().trimmed().toInt(&ok);
            // A code box that is empty or not a number raises error 13; taken as 0 it would add a
            // new agent.
            if (!ok) throw AppError(13, QStringLiteral("Type mismatch"));
            saveAgent(key, e);
            break;
        } catch (...) {
            const AppError err = currentError();
            TracciaErrore(err, kWindow, QStringLiteral("cmdInsert_Click"));
            // The agent and its customer row go in one unit: "Riprova" runs the save again;
            // "Ignora" of a date of birth that is no day saves the rest, the stored date left as
            // it was; any other answer leaves with nothing stored.
            const QString answer = NewMsgBox(failedStepText(err.description), 2, kErrorTitle);
            // With 31/02/2020 typed, "5" empties the date and the next pass saves the rest. If
            // that pass fails for another reason, the empty date now counts as accepted, so a
            // second "5" falls through to the return instead of looping.
            if (answer == QLatin1String("5") && !agentBirthDateAccepted(e.dataNascita)) {
                e.dataNascita.clear();
                continue;
            }
            if (answer != QLatin1String("4")) return;
        }
    }
    NewMsgBox(QStringLiteral("Operazione Eseguita!"), 0);
    // Reached through the break, so the agent is stored. The reload shows it with its assigned
    // key, and the reset puts the code back to 0 so that the next save adds another agent.
    CaricaAgenti();
    cmdReset_Click();
}

void GestioneAgenti::cmdReset_Click() {
    const QString proc = QStringLiteral("cmdReset_Click");
    guard(proc, [&] {
        // 0 marks a new agent for the save and tells delete and history that there is none to work
        // on.
        TxtIdAgenti->setText(QStringLiteral("0"));
        for (QLineEdit* b : boxes()) b->clear();
        // Emptied together with IdAgenteCorrente, so the customers page does not go on showing the
        // former agent's links.
        LstClienti->model().clear();
        IdAgenteCorrente = 0;
    });
    guard(proc, [&] { showFlashNotice(QStringLiteral("Inserire agente")); });
    guard(proc, [&] {
        // txtNome lies on the first page, which has to be in front before the box can take the
        // focus.
        SSTabAgenti->setCurrentIndex(0);
        txtNome->setFocus();
    });
}

void GestioneAgenti::cmdDelete_Click() {
    const qint32 id = static_cast<qint32>(leadingNumber(TxtIdAgenti->text()));
    // 0 is the code of an agent not yet saved, so there is no row to delete.
    if (id == 0) {
        NewMsgBox(QStringLiteral("Nessun agente selezionato"), 0);
        return;
    }
    // Style 1 offers OK and Cancel, and "2" is Cancel; any other answer goes on to delete.
    if (NewMsgBox(translatePiece(QStringLiteral("Sicuro di voler eliminare l'agente: ")) + txtCognome->text() +
                      QLatin1Char('?'),
                  1) == QLatin1String("2"))
        return;
    try {
        deleteAgent(id);
        NewMsgBox(QStringLiteral("Operazione Eseguita"), 0);
    } catch (...) {
        const AppError err = currentError();
        TracciaErrore(err, kWindow, QStringLiteral("cmdDelete_Click"));
        NewMsgBox(failedStepText(err.description), 0, kErrorTitle);
    }
    // Runs after a failure too, so the list again shows what the database holds.
    CaricaAgenti();
    cmdReset_Click();
}

void GestioneAgenti::CaricaClienti() {
    ListModel& list = LstClienti->model();
    // Emptied before the guarded read: if that fails, the page stays blank instead of showing
    // another agent's customers.
    list.clear();
    guard(QStringLiteral("CaricaClienti"), [&] { loadAgentCustomers(IdAgenteCorrente, list); });
}

void GestioneAgenti::LstClienti_ItemCheck(int row) {
    guard(QStringLiteral("LstClienti_ItemCheck"), [&] {
        // Asks the database and not the list, whose agent column dates from when it was loaded. An
        // unknown customer gives -1, which becomes error 3021 for the guard.
        const qint32 agent = agentOfCustomer(LstClienti->model().item(row).Text.trimmed().toInt());
        if (agent < 0) throw AppError(3021, QStringLiteral("No current record."));
        // With agent 4 open, a customer of agent 7 brings the warning; one with agent 0 or 4 does
        // not. The tick stays as it is, so a later "Aggiorna" takes a ticked customer over.
        if (agent > 0 && agent != IdAgenteCorrente)
            NewMsgBox(QStringLiteral("Cliente già attribuito ad altro agente!   Attenzione!"), 0);
    });
}

void GestioneAgenti::CmdAggiorna_Click() {
    // Style 4 offers Yes and No, and "7" is No.
    if (NewMsgBox(QStringLiteral("Sicuro di voler Aggiornare i clienti associati all'agente selezionato?"), 4,
                  station().programTitle) == QLatin1String("7"))
        return;
    // Unticked rows are sent along with the ticked ones, since they tell updateAgentCustomers
    // which links to remove. After a reset the list is empty, so nothing is written for agent 0.
    std::vector<std::pair<qint32, bool>> rows;
    for (const ListItem& it : LstClienti->model().items()) rows.emplace_back(it.Text.trimmed().toInt(), it.Checked);
    try {
        updateAgentCustomers(IdAgenteCorrente, rows);
    } catch (...) {
        const AppError err = currentError();
        TracciaErrore(err, kWindow, QStringLiteral("CmdAggiorna_Click"));
        NewMsgBox(failedStepText(err.description), 0, kErrorTitle);
        // Leaves before the success message; the ticks stay as set, so the update can be tried
        // again.
        return;
    }
    NewMsgBox(QStringLiteral("Aggiornamento clienti effettuato"), 0);
}

void GestioneAgenti::CmdRicercaEntrateAgente_Click() {
    // A new agent has no history to look for, and the list is left as it is.
    if (TxtIdAgenti->text() == QLatin1String("0")) return;
    ListModel& list = lsElencoEntrateUscite->model();
    // Emptied before the dates are read, so a failed search does not leave the lines of an earlier
    // period on view.
    list.clear();
    guard(QStringLiteral("CmdRicercaEntrateAgente_Click"), [&] {
        bool ok = false;
        const qint32 agent = TxtIdAgenti->text().trimmed().toInt(&ok);
        if (!ok) throw AppError(13, QStringLiteral("Type mismatch"));
        // Both days are converted before the query starts; a text that is no day raises error 13
        // and the list stays empty.
        loadAgentHistory(agent, readRegionalDate(MaskDal->text()), readRegionalDate(MaskAl->text()), list);
    });
}

void GestioneAgenti::CmdStampa_Click() {
    guard(QStringLiteral("CmdStampa_Click"), [&] {
        QString heading = Traduci(QStringLiteral("Stampa del:")) + QLatin1Char(' ') + regionalShortDate(platform::now().date());
        QString subtitle = QStringLiteral("Stampa Lista agenti");
        qint32 code = 0;
        // Prints the rows held by the list's model, without reading the agents again.
        StampaLista(ListaAgenti->model(), heading, subtitle, 17, 0, 0, 0, QString(), code);
    });
}

void GestioneAgenti::CmdStampaLista_Click() {
    guard(QStringLiteral("CmdStampaLista_Click"), [&] {
        // The heading stays empty here, while CmdStampa_Click puts the day of printing in it.
        QString heading;
        QString subtitle = QStringLiteral("Stampa Lista Agenti");
        qint32 code = 0;
        StampaLista(ListaAgenti->model(), heading, subtitle, 17, 0, 0, 0, QString(), code);
    });
}

void GestioneAgenti::CmdEsci_Click() {
    // Written while the lists still exist, before Unload. The lists and their order match the
    // readListWidths call in Form_Load, so the widths return to the list they came from.
    writeListWidths({ListaAgenti, LstClienti, lsElencoEntrateUscite});
    Unload();
}

void GestioneAgenti::ClickPulsante(int index) {
    // Comes before the switch because case 5 unloads the window.
    EffettoTasto(index, this, 1);
    switch (index) {
    case 0: cmdReset_Click(); break;
    case 1: cmdInsert_Click(); break;
    case 2: cmdDelete_Click(); break;
    case 3: CmdStampa_Click(); break;
    case 5: CmdEsci_Click(); break;
    case 6: frame->toggle(); break;
    default: break;
    }
}

namespace {
// Registers the window by name during static initialisation, so it can be opened through the form
// registry. The factory makes a new window at each call.
const bool registered = [] {
    registerFormFactory(QStringLiteral("GestioneAgenti"), [] { return new GestioneAgenti(); });
    return true;
}();
}  // namespace
