/*
 * Builds and runs the staff window: a page of boxes for one member above the list of all members,
 * with a row of keys below. Choosing a line, or a name in a drop-down, reads that member's row
 * into the boxes; saving gathers the boxes into one entry, hands it to the staff store and reloads
 * the list. The hidden code box ties these paths together: "0" means the next save adds a member,
 * any other code means it changes that one. Key presses in the boxes pass through an event filter
 * that applies a table of rules before the box sees them.
 */
#include "masterdata/staff/staffwindow.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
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
#include "masterdata/itemcard.h"
#include "masterdata/staff/staffstore.h"
#include "platform/clock.h"
#include "printing/previewloader.h"
#include "warehouse/tableeditor.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The name under which the password is asked, errors are logged and the object is known; the
// factory at the end of the file registers the same text.
const QString kWindow = QStringLiteral("frmCollaboratori");

QComboBox* labelledCombo(QWidget* parent, const char* name, const char* caption, bool editable, int left, int top,
                         int labelWidth, int width) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    // The labels share one object name on purpose: Form_Load finds them by it to colour them all.
    // A label named otherwise would keep its default colour.
    l->setObjectName(QStringLiteral("LblNome"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTwipsGeometry(l, left, top, labelWidth - 60, 420);
    QComboBox* c = namedCombo(parent, QString::fromUtf8(name), editable);
    setTwipsGeometry(c, left + labelWidth, top, width, 420);
    return c;
}

QLineEdit* box(QWidget* parent, const char* name, const char* caption, int left, int top, int labelWidth, int width) {
    return labelledBox(parent, QString::fromUtf8(name), QString::fromUtf8(caption), left, top, labelWidth, width,
                       QStringLiteral("LblNome"));
}

}  // namespace

// Only builds the controls, the key rules and the connections. Nothing is read from the database
// until Form_Load, which also asks for the password, so a refused window never loads staff data.
frmCollaboratori::frmCollaboratori() {
    setObjectName(kWindow);
    setCaption(QStringLiteral("Gestione Personale"));
    setClientTwips(this, 15240, 11100);
    createSkinArrays();

    SSTabCollaboratori = new QTabWidget(this);
    SSTabCollaboratori->setObjectName(QStringLiteral("SSTabCollaboratori"));
    setTwipsGeometry(SSTabCollaboratori, 120, 120, 15000, 5760);
    auto* general = new QWidget;
    auto* moves = new QWidget;
    SSTabCollaboratori->addTab(general, QStringLiteral("Generale"));
    SSTabCollaboratori->addTab(moves, QStringLiteral("Movimenti"));

    frDatiColaboratore = new QGroupBox(QStringLiteral("Dati Collaboratore"), general);
    frDatiColaboratore->setObjectName(QStringLiteral("frDatiColaboratore"));
    setTwipsGeometry(frDatiColaboratore, 60, 60, 14820, 5040);
    QWidget* f = frDatiColaboratore;
    const int a = 120, b = 7300, wa = 1700, wb = 2500, row = 570, top = 330;
    const auto at = [&](int r) { return top + r * row; };
    // Never shown, yet it decides what a save does: "0" adds a member, any other text names the
    // row to change.
    txtCodColl = new QLineEdit(QStringLiteral("0"), f);
    txtCodColl->setObjectName(QStringLiteral("txtCodColl"));
    txtCodColl->hide();
    txtCognome = labelledCombo(f, "txtCognome", "Cognome:", true, a, at(0), wa, 5200);
    TxtNome = labelledCombo(f, "TxtNome", "Nome:", true, a, at(1), wa, 5200);
    cmbQualifica = labelledCombo(f, "cmbQualifica", "Qualifica:", false, a, at(2), wa, 4300);
    CmdTabQualifiche = registerKey(f, "CmdTabQualifiche", "...", a + wa + 4400, at(2) - 60, 800, 540);
    txtIndirizzo = box(f, "txtIndirizzo", "Indirizzo:", a, at(3), wa, 5200);
    txtCitta = box(f, "txtCittà", "Città:", a, at(4), wa, 2900);
    txtProvincia = box(f, "txtProvincia", "Provincia:", a + wa + 2900, at(4), 1500, 800);
    txtProvincia->setMaxLength(2);
    txtCAP = box(f, "txtCAP", "CAP:", a, at(5), wa, 1400);
    txtCAP->setMaxLength(5);
    txtTelefono = box(f, "txtTelefono", "Telefono:", a, at(6), wa, 2550);
    txtCellulare = box(f, "txtCellulare", "", a + wa + 2650, at(6), 0, 2550);
    txtLuogo = box(f, "txtLuogo", "Nato/a:", a, at(7), wa, 2900);
    txtData = box(f, "txtData", "Il: ", a + wa + 2900, at(7), 800, 1500);
    // The caption differs from the name: this box is filled from and saved to pIva, the PIva
    // column.
    txtPartitaIVA = box(f, "txtPartitaIVA", "Posizione Inps:", b, at(0), wb, 4700);
    txtCodiceFiscale = box(f, "txtCodiceFiscale", "Cod. fiscale:", b, at(1), wb, 4700);
    txtPagaOraria = box(f, "txtPagaOraria", "Paga:", b, at(2), wb, 2000);
    TxtPagaStraordinaria = box(f, "TxtPagaStraordinaria", "Paga straordinaria:", b, at(3), wb, 2000);
    txtOreLavorative = box(f, "txtOreLavorative", "Ore Lavorative:", b, at(4), wb, 2000);
    txtAltraQualifica = box(f, "txtAltraQualifica", "Cod.sanitario:", b, at(5), wb, 4700);

    FrProdottiFornitore = new QGroupBox(QStringLiteral("Lista Movimenti"), moves);
    FrProdottiFornitore->setObjectName(QStringLiteral("FrProdottiFornitore"));
    setTwipsGeometry(FrProdottiFornitore, 60, 60, 14820, 5040);
    {
        QWidget* m = FrProdottiFornitore;
        auto* dal = new QLabel(QStringLiteral("Dal"), m);
        setTwipsGeometry(dal, 120, 360, 500, 420);
        MaskDal = namedDatePicker(m, QStringLiteral("MaskDal"));
        setTwipsGeometry(MaskDal, 660, 360, 1900, 420);
        auto* al = new QLabel(QStringLiteral("Al"), m);
        setTwipsGeometry(al, 2700, 360, 400, 420);
        MaskAl = namedDatePicker(m, QStringLiteral("MaskAl"));
        setTwipsGeometry(MaskAl, 3140, 360, 1900, 420);
        cmdTrovaEU = registerKey(m, "cmdTrovaEU", "RICERCA", 5200, 300, 1800, 540);
        lsElencoEntrateUscite = registerList(m, "lsElencoEntrateUscite", 120, 1320, 9600, 3600);
        for (const char* h : {"Data", "Ora Entrata", "Ora Uscita", "Tot. Ore Lavoro"})
            lsElencoEntrateUscite->model().addColumn(QString::fromUtf8(h), 2200);
        search[1] = std::make_unique<QuickSearchPanel>(m, 1, lsElencoEntrateUscite->model(), 7300, 240);
        auto* hours = new QLabel(QStringLiteral("Totale Ore Periodo"), m);
        setTwipsGeometry(hours, 9900, 1400, 2600, 420);
        lblTotOrePeriodo = figureLabel(m, QStringLiteral("lblTotOrePeriodo"), 12560, 1400, 2100, 420);
        auto* pay = new QLabel(QStringLiteral("Compenso:"), m);
        setTwipsGeometry(pay, 9900, 2000, 2600, 420);
        lblStipendio = figureLabel(m, QStringLiteral("lblStipendio"), 12560, 2000, 2100, 420);
    }

    auto* title = new QLabel(QStringLiteral("Elenco Personale"), this);
    title->setObjectName(QStringLiteral("LblElenco"));
    setTwipsGeometry(title, 120, 6180, 4000, 420);
    ListCollaboratori = registerList(this, "ListCollaboratori", 120, 6900, 15000, 2700);
    // The columns must exist before Form_Load reads their widths and before rows are put in the
    // list.
    defineStaffColumns(ListCollaboratori->model());
    search[0] = std::make_unique<QuickSearchPanel>(this, 0, ListCollaboratori->model(), 7800, 5940);
    lblTotCollaboratori = new QLabel(QStringLiteral("Totale Personale"), this);
    lblTotCollaboratori->setObjectName(QStringLiteral("lblTotCollaboratori"));
    lblTotCollaboratori->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTwipsGeometry(lblTotCollaboratori, 9120, 9630, 6000, 360);

    const int keys = 10140, step = 1780;
    // The keys stand 1780 apart from 120 on, so the third starts at 120 + 2 * 1780 = 3680. Their
    // order from left to right is also the order of the cases in ClickPulsante.
    CmdTabelle = registerKey(this, "CmdTabelle", "Richiami", 120, keys);
    cmdReset = registerKey(this, "cmdReset", "Nuovo", 120 + step, keys);
    cmdDelete = registerKey(this, "cmdDelete", "Elimina", 120 + 2 * step, keys);
    CmdStampa = registerKey(this, "CmdStampa", "Stampa", 120 + 3 * step, keys);
    CmdChipCard = registerKey(this, "CmdChipCard", "Chip Card", 120 + 4 * step, keys);
    CmdSalva = registerKey(this, "CmdSalva", "Salva", 120 + 5 * step, keys);
    CmdUscita = registerKey(this, "CmdUscita", "&Esci", 120 + 6 * step, keys);
    ImgHelp = registerKey(this, "ImgHelp", "?", 14340, keys, 780);

    frame = std::make_unique<RegisterFrame>(
        this, QStringLiteral("Funzioni"), QStringLiteral("Funzioni"), true,
        std::vector<RegisterRow>{{QStringLiteral("Ordini"), QStringLiteral("Ordini Clienti"), RegisterFrame::showModal(QStringLiteral("GestioneOrdini"))},
                                 {QStringLiteral("Clienti"), QStringLiteral("ListaClienti"), RegisterFrame::showModal(QStringLiteral("frmClienti"))},
                                 {QStringLiteral("Fornitori"), QStringLiteral("ListaFornitori"), RegisterFrame::showModal(QStringLiteral("frmFornitori"))},
                                 {QStringLiteral("Agenti"), QStringLiteral("ListaAgenti"), RegisterFrame::showModal(QStringLiteral("GestioneAgenti"))},
                                 {QStringLiteral("Nuovo Prodotto"), QStringLiteral("ListaProdotti"),
                                  [] { InsModProdotti(QString(), QStringLiteral("FrmCollaboratori")); }}});
    frame->place(120, 6660, 6000, 3420);
    // The panel takes the heights 6660 to 10080 and the list 6900 to 9600, so the open panel lies
    // over the left part of the list.
    frame->covered = {ListCollaboratori};

    // The key rules of the boxes: accepted characters, typed-length limits and where Enter goes.
    using R = KeyRule;
    // Each entry gives the accepted characters, the typed-length limit (0 for none), the field
    // Enter goes to, whether Enter checks the date, and the name a failed move is logged under. A
    // box without an entry, such as txtTelefono or txtPagaOraria, gets its keys unfiltered, so the
    // chain of Enter ends there.
    keyRules_ = {
        {TxtNome, {R::Any, 0, txtCognome, false, "TxtNome_Keypressed"}},
        {txtCognome, {R::Any, 0, txtData, false, "TxtCognome_Keypressed"}},
        {txtData, {R::DigitsSlash, 0, txtLuogo, true, "TxtData_Keypressed"}},
        {txtLuogo, {R::Any, 0, txtIndirizzo, false, "TxtLuogo_Keypressed"}},
        {txtIndirizzo, {R::Any, 0, txtCitta, false, "TxtIndirizzo_Keypressed"}},
        {txtCitta, {R::Any, 0, txtProvincia, false, "txtCittà_KeyPressed"}},
        {txtCAP, {R::Digits, 0, txtCodiceFiscale, false, "TxtCap_Keypressed"}},
        {txtCodiceFiscale, {R::Alnum, 16, txtPartitaIVA, false, "Txtcodicefiscale_Keypressed"}},
        {txtPartitaIVA, {R::Digits, 16, txtTelefono, false, "TxtPartitaIva_Keypressed"}},
        {txtCellulare, {R::DigitsSlash, 0, cmbQualifica, false, "TxtCellulare_Keypressed"}},
        {cmbQualifica, {R::Any, 0, txtPagaOraria, false, "CmbQualifica_Keypressed"}},
        {txtAltraQualifica, {R::Any, 0, txtPagaOraria, false, "TxtAltraQualifica_Keypressed"}},
    };
    // Without the filter on the field, its entry in the table would have no effect, so the loop
    // runs after the table is complete.
    for (auto& [w, rule] : keyRules_) w->installEventFilter(this);
    QWidget* order[] = {txtCognome,   TxtNome,     cmbQualifica,      txtIndirizzo, txtCitta,     txtProvincia,
                        txtCAP,       txtTelefono, txtCellulare,      txtAltraQualifica, txtCodiceFiscale, txtLuogo,
                        txtData,      txtOreLavorative, txtPagaOraria, txtPartitaIVA, TxtPagaStraordinaria};
    // Each call places one field after another, so the pairs must be linked from first to last.
    // Tab follows this order, which is not the one Enter follows: from the surname Tab goes to the
    // first name, Enter to the birth date.
    for (size_t k = 1; k < std::size(order); ++k) setTabOrder(order[k - 1], order[k]);

    fitFormToScreen(*this);

    connect(ListCollaboratori, &ListView::ItemClick, this, [this](int) { ListCollaboratori_Click(); });
    connect(CmdSalva, &QPushButton::clicked, this, [this] { CmdSalva_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(CmdStampa, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(CmdChipCard, &QPushButton::clicked, this, [this] { CmdChipCard_Click(); });
    connect(CmdUscita, &QPushButton::clicked, this, [this] { CmdUscita_Click(); });
    connect(CmdTabelle, &QPushButton::clicked, this, [this] { frame->toggle(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ApriManualeForm(this, 0); });
    connect(CmdTabQualifiche, &QPushButton::clicked, this, [this] { CmdTabQualifiche_Click(); });
    connect(cmdTrovaEU, &QPushButton::clicked, this, [this] { cmdTrovaEU_Click(); });
    // activated is sent only when the user picks an entry. Texts set by the code do not raise it,
    // so filling the boxes from a row does not start another search.
    connect(TxtNome, qOverload<int>(&QComboBox::activated), this, [this](int) { nameJump(TxtNome); });
    connect(txtCognome, qOverload<int>(&QComboBox::activated), this, [this](int) { nameJump(txtCognome); });
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value because the loop variable is gone by the time the key is
        // pressed.
        connect(search[i]->CmdStampaLista, &QPushButton::clicked, this, [this, i] { CmdStampaLista_Click(i); });
        connect(search[i]->CmdSelTutti, &QPushButton::clicked, this, [this] {
            SelezionaDeselezionaLista(ListCollaboratori->model());
            ListCollaboratori->refresh();
        });
    }
}

frmCollaboratori::~frmCollaboratori() = default;

void frmCollaboratori::Form_Load() {
    // Staff personal data: the module's password is asked by whoever opens the window.
    // A refused instance stays refused: the caller's Show loads it once more before it is gone.
    if (refused_ || !CheckPwModuloOnOpen(kWindow)) {
        // Set before Unload, so that on the second load the test above stops at this flag and the
        // password is not asked again.
        refused_ = true;
        Unload();
        return;
    }
    const QString proc = QStringLiteral("Form_Load");
    guard(proc, [&] {
        for (int i = 0; i < 2; ++i) SSTabCollaboratori->setTabText(i, Traduci(SSTabCollaboratori->tabText(i)));
    });
    // The lists are the same ones CmdUscita_Click writes, so a list added to one call belongs in
    // the other too.
    guard(proc, [&] { readListWidths({ListCollaboratori, lsElencoEntrateUscite, frame->ListaTabelle}); });
    guard(proc, [&] {
        search[0]->setUp(2, 18, true, true);
        search[1]->setUp(1, 4, false, true);
    });
    guard(proc, [&] { createSkinElements(*this, 1, kSkinBackground); });
    guard(proc, [&] {
        // The keys are numbered from 1 here and from 0 in ClickPulsante: Salva is drawn as 6 and
        // handled as case 5.
        DisegnaTasto(CmdTabelle, 1, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(cmdReset, 2, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(cmdDelete, 3, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdStampa, 4, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdChipCard, 5, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdSalva, 6, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(CmdUscita, 7, QStringLiteral("Grigio"), 1, this, 0);
    });
    guard(proc, [&] {
        const InterfaceSettings& s = interfaceSettings();
        for (ListView* v : {ListCollaboratori, lsElencoEntrateUscite}) {
            setBackColor(v, static_cast<WinColor>(s.ListBackColor1));
            setForeColor(v, static_cast<WinColor>(s.ListForeColor1));
        }
        setBackColor(this, static_cast<WinColor>(s.Sfondo1));
        setBackColor(frDatiColaboratore, static_cast<WinColor>(s.Sfondo2));
        setForeColor(frDatiColaboratore, static_cast<WinColor>(s.ListTitleColor2));
        // The search goes through all levels below the group box and finds the labels made by
        // labelledCombo and box.
        for (QLabel* l : frDatiColaboratore->findChildren<QLabel*>(QStringLiteral("LblNome")))
            setForeColor(l, static_cast<WinColor>(s.ListTitleColor2));
    });
    guard(proc, [&] {
        // The clock is read once, so both ends of the period hold the same day even when midnight
        // falls between the two calls.
        const QDate today = platform::now().date();
        MaskDal->setDate(today);
        MaskAl->setDate(today);
    });
    // The qualifications come first: a member's qualification can only be shown when it is already
    // among the entries of the drop-down.
    CaricaQualifiche();
    CaricaCollaboratori();
    guard(proc, [&] { CaricaSfondoForm(*this); });
    guard(proc, [&] {
        SSTabCollaboratori->setCurrentIndex(0);
        // Pages are counted in the order they were added: 0 is Generale, 1 is Movimenti. A page
        // inserted before them would shift this index.
        SSTabCollaboratori->setTabEnabled(1, false);
    });
}

void frmCollaboratori::Form_Activate() { CheckDimensioniForm(this); }

// Rebuilds the list and both name drop-downs from one read, so the three agree. The checks and the
// selected line go with the old items; the other boxes and the hidden code are left alone.
void frmCollaboratori::CaricaCollaboratori() {
    ListModel& list = ListCollaboratori->model();
    list.clear();
    list.search.ListaSalvata = false;
    // Empty to begin with, so the drop-downs are left without entries, not with those of an
    // earlier load, if the read does not complete.
    StaffListFill fill;
    guard(QStringLiteral("CaricaCollaboratori"), [&] { fill = loadStaff(list); });
    for (QComboBox* c : {TxtNome, txtCognome}) {
        c->clear();
        c->addItems(c == TxtNome ? fill.nomi : fill.cognomi);
        // Adding entries to an empty drop-down selects the first, here " ". That text is not empty
        // and would pass the name checks of ControlloValiditaCampi, so the edit line is cleared
        // afterwards.
        c->setEditText(QString());
    }
    lblTotCollaboratori->setText(Traduci(QStringLiteral("Totale Personale")) + QStringLiteral(": ") + QString::number(list.count()));
}

// Stops at the first field that fails, in the order first name, surname, date. Pay and hours are
// not checked here: a pay text that is no number is stored as 0, and hours beyond the 16-bit range
// make saveStaff throw, which CmdSalva_Click reports.
bool frmCollaboratori::ControlloValiditaCampi() {
    if (TxtNome->currentText().isEmpty()) {
        NewMsgBox(QStringLiteral("Inserire il nome."), 0);
        return false;
    }
    if (txtCognome->currentText().isEmpty()) {
        NewMsgBox(QStringLiteral("Inserire il cognome."), 0);
        txtCognome->setFocus();
        return false;
    }
    if (staffDateAccepted(txtData->text())) return true;
    NewMsgBox(QStringLiteral("Inserire la Data Corretta."), 0);
    txtData->setFocus();
    return false;
}

void frmCollaboratori::PulisciCampi() {
    guard(QStringLiteral("PulisciCampi"), [&] {
        TxtNome->setEditText(QString());
        txtCognome->setEditText(QString());
        for (QLineEdit* b : {txtData, txtLuogo, txtIndirizzo, txtCitta, txtProvincia, txtCAP, txtCodiceFiscale, txtPartitaIVA,
                             txtTelefono, txtCellulare, txtPagaOraria, TxtPagaStraordinaria, txtOreLavorative})
            b->clear();
        // findText gives -1 when there is no blank entry, which leaves nothing chosen; entry()
        // turns that into " " as well.
        cmbQualifica->setCurrentIndex(cmbQualifica->findText(QStringLiteral(" ")));
        // With the boxes emptied the window no longer stands for a stored member, so the next save
        // must add one and not overwrite the last one shown.
        txtCodColl->setText(QStringLiteral("0"));
    });
}

// Takes the texts as typed; saveStaff does all the conversions. Only the qualification is
// adjusted: with nothing chosen it is given as " ", the text of the blank entry, instead of an
// empty one.
StaffEntry frmCollaboratori::entry() const {
    StaffEntry e;
    e.codColl = txtCodColl->text();
    e.cognome = txtCognome->currentText();
    e.nome = TxtNome->currentText();
    e.qualifica = cmbQualifica->currentIndex() < 0 ? QStringLiteral(" ") : cmbQualifica->currentText();
    e.indirizzo = txtIndirizzo->text();
    e.citta = txtCitta->text();
    e.provincia = txtProvincia->text();
    e.cap = txtCAP->text();
    e.telefono = txtTelefono->text();
    e.cellulare = txtCellulare->text();
    e.pIva = txtPartitaIVA->text();
    e.codFisc = txtCodiceFiscale->text();
    e.pagaOraria = txtPagaOraria->text();
    e.pagaStraordinaria = TxtPagaStraordinaria->text();
    e.oreLavorative = txtOreLavorative->text();
    e.luogoNascita = txtLuogo->text();
    e.dataNascita = txtData->text();
    return e;
}

void frmCollaboratori::ListCollaboratori_Click() {
    const ListModel& list = ListCollaboratori->model();
    const int i = list.selectedIndex();
    // Lines are counted from 1 and 0 means that none is selected, so item(i) must not be reached
    // with it.
    if (i == 0) return;
    const QString proc = QStringLiteral("ListCollab_Click");
    guard(proc, [&] {
        const QString code = list.item(i).Text;
        // The row is read again by its code instead of copied from the list's cells, so the boxes
        // show what the table holds now, even if it changed after the list was loaded.
        const std::optional<StaffEntry> e = readStaff(code);
        if (!e) {
            NewMsgBox(QStringLiteral("Attenzione. Codice non Trovato - "), 64, station().programTitle);
            // A save must not add a row under a code the table does not hold.
            txtCodColl->setText(QStringLiteral("0"));
            return;
        }
        txtCodColl->setText(e->codColl);
        txtCognome->setEditText(e->cognome);
        TxtNome->setEditText(e->nome);
        txtData->setText(e->dataNascita);
        txtLuogo->setText(e->luogoNascita);
        txtIndirizzo->setText(e->indirizzo);
        txtCitta->setText(e->citta);
        txtProvincia->setText(e->provincia);
        txtCAP->setText(e->cap);
        txtCodiceFiscale->setText(e->codFisc);
        txtPartitaIVA->setText(e->pIva);
        txtTelefono->setText(e->telefono);
        txtCellulare->setText(e->cellulare);
        // The drop-down is not editable and can show only its own entries. A stored qualification
        // that TabQualifiche does not hold is therefore logged, and the remaining boxes are still
        // filled.
        const int q = cmbQualifica->findText(e->qualifica, Qt::MatchExactly);
        if (q >= 0) cmbQualifica->setCurrentIndex(q);
        else TracciaErrore(AppError(383, QStringLiteral("Text property is read-only")), kWindow, proc);
        txtPagaOraria->setText(e->pagaOraria);
        if (!e->pagaStraordinaria.isEmpty()) TxtPagaStraordinaria->setText(e->pagaStraordinaria);
        if (!e->oreLavorative.isEmpty()) txtOreLavorative->setText(e->oreLavorative);
    });
}

void frmCollaboratori::CmdSalva_Click() {
    if (!ControlloValiditaCampi()) return;
    QString code;
    // Handled here and not through guard because the user must be told, and because the success
    // message and the reload must not follow a failure. The boxes keep what was typed, ready for
    // another try.
    try {
        code = saveStaff(entry());
    } catch (...) {
        const AppError err = currentError();
        TracciaErrore(err, kWindow, QStringLiteral("cmdsalva"));
        NewMsgBox(failedStepText(err.description), 0, QStringLiteral("MESSAGGIO DI ERRORE"));
        return;
    }
    // For a new member this replaces "0" by the code just given, so a further save changes that
    // row instead of adding a second one.
    txtCodColl->setText(code);
    NewMsgBox(QStringLiteral("Inserimento / Modifica  Collaboratore Eseguito con Successo!"), 0);
    // The reload also clears both name boxes, so a second save is refused until the names are
    // filled in again.
    CaricaCollaboratori();
}

// The first page is brought to the front before the focus is set, since a box on a hidden page
// cannot take it. The list keeps its checks and its selection.
void frmCollaboratori::cmdReset_Click() {
    SSTabCollaboratori->setCurrentIndex(0);
    txtCodColl->setText(QStringLiteral("0"));
    PulisciCampi();
    guard(QStringLiteral("cmdReset_Click"), [&] { showFlashNotice(QStringLiteral("Inserire dati personale...")); });
    txtCognome->setFocus();
}

void frmCollaboratori::cmdDelete_Click() {
    ListModel& list = ListCollaboratori->model();
    if (list.columnCount() > 0) {
        list.column(1).Width = 600;
        list.changed();
    }
    // Only the answer "1" goes on; any other result leaves the rows and the boxes untouched.
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler eliminare i nomi Selezionati?   - Proseguire ?"), 1,
                  QStringLiteral("Eliminazione Prodotti")) != QLatin1String("1"))
        return;
    // The checked lines are deleted, not the selected one. A member shown in the boxes but not
    // checked stays in the table.
    QStringList codes;
    for (const ListItem& it : list.items())
        if (it.Checked) codes << it.Text;
    // Lets a failed delete skip the success message and still run the reload below, so the list
    // shows what the table really holds.
    bool deleted = true;
    try {
        deleteStaff(codes);
    } catch (...) {
        const AppError err = currentError();
        TracciaErrore(err, kWindow, QStringLiteral("CmdCancella_Click"));
        NewMsgBox(failedStepText(err.description), 0, QStringLiteral("MESSAGGIO DI ERRORE"));
        deleted = false;
    }
    if (deleted) {
        Pausa(4000);
        NewMsgBox(QStringLiteral("Eliminazione eseguita!"), 0);
    }
    CaricaCollaboratori();
    // The member in the boxes may be among those deleted. If its code stayed there, a save would
    // find no row and add the member again under that code.
    cmdReset_Click();
}

void frmCollaboratori::CaricaQualifiche() {
    cmbQualifica->clear();
    // Replaced only when the read completes; otherwise the drop-down still offers its blank entry.
    QStringList items{QStringLiteral(" ")};
    guard(QStringLiteral("CaricaQualifiche"), [&] { items = loadQualifications(); });
    cmbQualifica->addItems(items);
    // Adding the entries selects the first one, so the choice is taken back: after a load nothing
    // is chosen until the user or a member's row sets it.
    cmbQualifica->setCurrentIndex(-1);
}

void frmCollaboratori::CmdTabQualifiche_Click() {
    TabellaSpec s;
    s.TitoloTabella = QStringLiteral("Tabella Qualifiche");
    s.NomeDb = QStringLiteral("dbZorid");
    s.NomeTabella = QStringLiteral("TabQualifiche");
    // The three lists describe the same four fields place by place and must be changed together.
    // Only two are in use: the code, kept invisible, and the description as text; the other two
    // are marked "Non Esiste".
    s.sNomeCampo = {QStringLiteral("CodQualifica"), QStringLiteral("Descrizione"), QString(), QString()};
    s.sNomeCampoOrdLista = QStringLiteral("Descrizione");
    s.sTipoCampo = {QStringLiteral("Invisibile"), QStringLiteral("Stringa"), QStringLiteral("Non Esiste"), QStringLiteral("Non Esiste")};
    s.sDescrizio = {QStringLiteral("Cod Qualifica"), QStringLiteral("Descrizione"), QString(), QString()};
    InsModTabelle(s);
    // Read again after the editor returns, so that qualifications added or renamed there can be
    // chosen at once.
    CaricaQualifiche();
}

void frmCollaboratori::nameJump(QComboBox* field) {
    const QString proc = field == TxtNome ? QStringLiteral("txtNome_Click") : QStringLiteral("txtCognome_Click");
    // Copied before the search because showing the member found rewrites the text of both name
    // fields.
    const QString wanted = field->currentText();
    // The sub-item numbers set by loadStaff: 1 is the surname, 2 the first name.
    const int column = field == TxtNome ? 2 : 1;
    ListModel& list = ListCollaboratori->model();
    guard(proc, [&] {
        const int n = list.count();
        for (int i = 1; i <= n; ++i)
            if (list.item(i).SubItems(column) == wanted) {
                // The line is selected first because ListCollaboratori_Click takes its member from
                // the selection, not from an argument.
                list.select(i);
                ListCollaboratori->refresh();
                ListCollaboratori_Click();
                return;
            }
    });
}

void frmCollaboratori::CmdChipCard_Click() { NewMsgBox(QStringLiteral("Nessun lettore di chip card installato!"), 0); }

void frmCollaboratori::cmdTrovaEU_Click() {
    lsElencoEntrateUscite->model().clear();
    NewMsgBox(QStringLiteral("Selezionare un dipendente"), 64, QStringLiteral("Personale"));
}

void frmCollaboratori::CmdStampa_Click() {
    guard(QStringLiteral("CmdStampa_Click"), [&] {
        QString heading = Traduci(QStringLiteral("Stampa del:")) + QLatin1Char(' ') + regionalShortDate(platform::now().date());
        QString subtitle = QStringLiteral("Stampa Lista Collaboratori");
        qint32 code = 0;
        // 18 is the number of columns defineStaffColumns sets up; a column added there has to be
        // counted here too.
        StampaLista(ListCollaboratori->model(), heading, subtitle, 18, 0, 0, 0, QString(), code);
    });
}

// The panels print their whole list without totals: the staff list has no column to total.
void frmCollaboratori::CmdStampaLista_Click(int index) {
    guard(QStringLiteral("CmdStampaLista_Click"), [&] {
        QString heading = QStringLiteral("Collaboratori");
        QString subtitle = index == 0 ? QStringLiteral("Stampa Lista Collaboratori") : QStringLiteral("Stampa Lista Movimenti collaboratori");
        const ListModel& list = index == 0 ? ListCollaboratori->model() : lsElencoEntrateUscite->model();
        qint32 code = 0;
        // The column count comes from the list itself because the two differ: 18 for the staff, 4
        // for the movements.
        StampaLista(list, heading, subtitle, static_cast<qint16>(list.columnCount()), 0, 0, 0, QString(), code);
    });
}

void frmCollaboratori::CmdUscita_Click() {
    // The widths are taken from the live lists, so they are written before Unload. The refused
    // path of Form_Load unloads without writing them.
    writeListWidths({ListCollaboratori, lsElencoEntrateUscite, frame->ListaTabelle});
    Unload();
}

// The same actions as the keys' clicked signals, reached by a number counted from 0. A key added
// or moved needs its case here, its number in Form_Load and its connection kept in step.
void frmCollaboratori::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index) {
    case 0: frame->toggle(); break;
    case 1: cmdReset_Click(); break;
    case 2: cmdDelete_Click(); break;
    case 3: CmdStampa_Click(); break;
    case 4: CmdChipCard_Click(); break;
    case 5: CmdSalva_Click(); break;
    case 6: CmdUscita_Click(); break;
    default: break;
    }
}

// Decides what a key does in a field that has a rule. True means the key is used up and the field
// never sees it; false lets the field handle it as usual.
bool frmCollaboratori::keyPress(QWidget* field, const KeyRule& rule, QKeyEvent* e) {
    const int key = e->key();
    // A box that cannot take the focus: logged under the field's name, the key left as typed.
    const auto moveTo = [&](QWidget* target) {
        if (target && target->isEnabled() && target->isVisible()) {
            target->setFocus();
            return true;
        }
        TracciaErrore(AppError(5, QStringLiteral("Invalid procedure call or argument")), kWindow, QString::fromUtf8(rule.failure));
        return false;
    };
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The date is checked on leaving by Enter: an empty box or a valid day moves on to the
        // birthplace, anything else is reported and erased, and the focus stays. The key is used
        // up in either case.
        if (rule.dateCheck) {
            if (staffDateAccepted(txtData->text())) {
                moveTo(txtLuogo);
            } else {
                NewMsgBox(QStringLiteral("Data non valida"), 0);
                txtData->clear();
                txtData->setFocus();
            }
            return true;
        }
        QWidget* target = rule.enter;
        // The one target that depends on a value: the entry "Altro" leads to txtAltraQualifica,
        // any other to the pay box.
        if (field == cmbQualifica && cmbQualifica->currentText() == QLatin1String("Altro")) target = txtAltraQualifica;
        // An editable drop-down would take a passed-on Enter as a new entry: there it ends here.
        return !target || moveTo(target) || qobject_cast<QComboBox*>(field) != nullptr;
    }
    // Tab and Shift+Tab are the window's, to go through the fields; Delete edits: no box sifts them.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete) return false;
    // Backspace must be named because it carries a control character as its text, which the tests
    // below would refuse. Arrows and similar keys carry no text and pass here.
    if (key == Qt::Key_Backspace || e->text().isEmpty() || rule.accept == KeyRule::Any) return false;
    QString t = e->text();
    // Raised before the test, so a typed "a" counts as "A" and is accepted, while "é" becomes "É"
    // and is refused as outside A to Z.
    if (rule.accept == KeyRule::Alnum) t = t.toUpper();
    const QChar c = t.at(0);
    const bool digit = c >= u'0' && c <= u'9';
    const bool ok = rule.accept == KeyRule::Digits        ? digit
                    : rule.accept == KeyRule::DigitsSlash ? digit || c == u'/'
                                                          : digit || (c >= u'A' && c <= u'Z');
    auto* edit = qobject_cast<QLineEdit*>(field);
    // The length is the one before this key: with a limit of 16 the sixteenth character still goes
    // in and the seventeenth is dropped. The limit covers typing only; a longer text set from a
    // stored row is shown whole.
    if (!ok || (rule.typedLimit > 0 && edit && edit->text().size() >= rule.typedLimit)) return true;
    // The event still carries the lower-case letter, so the upper-case one is inserted here and
    // the key used up; passing it on would enter the letter a second time. A digit is unchanged by
    // toUpper and goes on to the box.
    if (t != e->text() && edit) {
        edit->insert(t);
        return true;
    }
    return false;
}

bool frmCollaboratori::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Fields are looked up by their address, so a widget without a rule falls through to the
        // base class. The casts below hold because the event type is already checked and the
        // table's keys are all widgets.
        const auto it = keyRules_.find(watched);
        if (it != keyRules_.end()) {
            // Stays false unless keyPress completes, so a key whose handling failed is passed on
            // and not lost.
            bool eaten = false;
            guard(QStringLiteral("KeyPress"), [&] { eaten = keyPress(static_cast<QWidget*>(watched), it->second, static_cast<QKeyEvent*>(event)); });
            if (eaten) return true;
        }
    }
    return Form::eventFilter(watched, event);
}

namespace {
// The variable exists for its initializer, which runs during static initialization and makes the
// window available by name without other code having to mention its class.
const bool registered = [] {
    registerFormFactory(QStringLiteral("frmCollaboratori"), [] { return new frmCollaboratori(); });
    return true;
}();
}  // namespace
