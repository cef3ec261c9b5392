/*
 * Puts the customer register on screen, a list beside a tabbed card, and lends it to other windows
 * through the role object behind customerRegister(). The constructor builds and connects the
 * controls, Form_Load fills them, and a click on a row makes that customer the current record,
 * ClientiRam()[0], from which the card is shown. Saving goes the other way: card() gathers the
 * fields and saveCustomerCard stores them. The pick state, the hand-back counter and the neighbour
 * slots are shared by the whole process. Filling the card has to come before loading the
 * movements, because the open items are looked up by the code box's text.
 */
#include "masterdata/customers/customerwindow.h"
#include "core/forms/paintnow.h"

#include "core/forms/comboentries.h"
#include "core/lists/registerframe.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/featuretocome.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/paymentkeywords.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/documentroles.h"
#include "core/forms/form.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/listview.h"
#include "core/forms/namedlistview.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/customers/customerregister.h"
#include "masterdata/itemcard.h"
#include "masterdata/paymentforms.h"
#include "masterdata/ramtables.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "printing/previewloader.h"
#include "printing/printjob.h"
#include "platform/unitofwork.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

namespace {

// Used as the window's object name, as the source in the error log and as the caller in previews.
// The form factory below registers the same text as a literal of its own, so the two have to
// change together.
const QString kObj = QStringLiteral("frmClienti");

// The label is 300 twips high and starts 60 below the row's top, which centres it against a 420
// high box (60 + 300 + 60). The shared object name lets Form_Load find and colour these labels
// together.
QLabel* labelAt(QWidget* parent, const QString& text, int left, int top, int width) {
    return placedControl<QLabel>(parent, QStringLiteral("LblDatiCliente"), text, left, top + 60, width, 300);
}

QLineEdit* boxAt(QWidget* parent, const QString& name, int left, int top, int width) { return placedControl<QLineEdit>(parent, name, QString(), left, top, width, 420); }

// An editable combo takes its text through setEditText. QComboBox ignores that call on a list-only
// combo, so the payment and sex combos, made with editable = false, have to be set by index.
QComboBox* comboAt(QWidget* parent, const QString& name, int left, int top, int width, bool editable = true) {
    auto* c = placedControl<QComboBox>(parent, name, QString(), left, top, width, 420);
    c->setEditable(editable);
    return c;
}

QPushButton* keyAt(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height = 600) {
    return placedControl<QPushButton>(parent, name, text, left, top, width, height);
}


// A label and its box on one row of a card tab.
struct Row {
    // Widths and positions are twips inside page. With left 90, labelWidth 1800 and boxWidth 5280
    // the box runs from 90 + 1800 + 60 = 1950 to 7230, inside a tab frame 7380 wide. top moves
    // down by itself after a control, so the order of the calls is the order on screen.
    QWidget* page;
    int left, labelWidth, boxWidth, top = 120;
    // A control is 420 high, so this leaves 40 twips between two rows.
    static constexpr int pitch = 460;
    QLineEdit* box(const char* caption, const char* name) {
        labelAt(page, Traduci(QString::fromUtf8(caption)), left, top, labelWidth);
        auto* b = boxAt(page, QString::fromUtf8(name), left + labelWidth + 60, top, boxWidth);
        top += pitch;
        return b;
    }
    // Boxes one under the other: each caption, object name and the member that keeps the box.
    struct Field {
        QLineEdit** box;
        const char* caption;
        const char* name;
    };
    void boxes(std::initializer_list<Field> fields) {
        for (const Field& f : fields) *f.box = box(f.caption, f.name);
    }
    QComboBox* combo(const char* caption, const char* name, bool editable = true) {
        labelAt(page, Traduci(QString::fromUtf8(caption)), left, top, labelWidth);
        auto* c = comboAt(page, QString::fromUtf8(name), left + labelWidth + 60, top, boxWidth, editable);
        top += pitch;
        return c;
    }
    // A check box carries its own caption and therefore spans the label column, the gap and the
    // box column. A caller that wants a plain width gives boxWidth 0 and a labelWidth 60 smaller
    // than that width.
    QCheckBox* check(const char* caption, const char* name) {
        auto* c = named(new QCheckBox(Traduci(QString::fromUtf8(caption)), page), QString::fromUtf8(name));
        setTwipsGeometry(c, left, top, labelWidth + 60 + boxWidth, 420);
        top += pitch;
        return c;
    }
};

// An invalid date and anything up to and including 1 January 1900 count as no date and give an
// empty text; 2 January 1900 is the first day shown.
QString dateText(const QDateTime& d) {
    if (!d.isValid() || d.date() <= QDate(1900, 1, 1)) return QString();
    return regionalShortDate(d.date());
}

// The customer list's sections in Liste.ini, with their column counts.
struct StoredWidths {
    // The count has to match the columns the list was given: 15 for the customers, 26 and 7 for
    // the movements, 6 for the offers. The pairs are written out twice, in Form_Load for reading
    // and in CmdClose_Click for storing.
    ListView* list;
    qint16 columns;
};

}  // namespace

// ---- role and neighbours --------------------------------------------------------------------

namespace {

// Counts the names handed to a waiting caller. pick() compares the count before and after the
// modal window, because TestoScelto keeps the name of an earlier pick and cannot tell by itself
// whether this one ended with a choice.
int& handBacks() {
    static int n = 0;
    return n;
}

// The one implementation of the role. It keeps no data of its own: it prepares the shared window,
// shows it, and reads the result from the pick state.
class RegisterRole : public CustomerRegister {
public:
    void browse(bool modal, const QString& search) override {
        frmClienti& w = form<frmClienti>();
        // The text stays in the box only until the window is activated: Form_Activate clears it
        // unless the user is coming back from the on-screen keyboard.
        w.TextCerca->setText(search);
        w.Show(modal ? vbModal : vbModeless);
    }
    // Show(vbModal) returns once the window has closed, so the flag has to be up before it. A
    // click or a save then raises the counter: with 4 hand-backs before, 5 afterwards means a
    // choice was made, while 4 means the window was left and nothing is returned.
    std::optional<QString> pick(const QString& search) override {
        const int before = handBacks();
        customerPick().SceltaInCorso = true;
        frmClienti& w = form<frmClienti>();
        w.TextCerca->setText(search);
        w.Show(vbModal);
        // A pick left without a choice leaves nobody waiting.
        customerPick().SceltaInCorso = false;
        // An empty name counts as no choice even when the counter moved.
        if (handBacks() == before || customerPick().TestoScelto.isEmpty()) return std::nullopt;
        return customerPick().TestoScelto;
    }
    // SceltaInCorso is not raised here, so the save hands a name back only if some pick is already
    // waiting; otherwise it lists the customers again and empties the card.
    void create(const QString& name) override {
        frmClienti& w = form<frmClienti>();
        w.txtRagioneSociale->setEditText(name);
        w.Show(vbModal);
    }
};

// A function-local static is built on first use, so other source files may add their installers
// while the program's static objects are still being initialised, whatever their order.
ServiceInstallers<CustomerRegisterNeighbours>& neighbourInstallers() {
    static ServiceInstallers<CustomerRegisterNeighbours> all;
    return all;
}

CustomerRegisterNeighbours neighbourDefaults() {
    CustomerRegisterNeighbours n;
    n.bookedGuestCodes = [] { return std::vector<qint32>(); };
    n.documentTypes = [] { return QStringList(); };
    n.documentTypeId = [](const QString&) { return 0; };
    n.gestioneSconti = toCome<void(const QString&, const QString&, const QString&, const QString&)>(QStringLiteral("FrmSconti"));
    n.stampaTessere = toCome<void(const QString&)>(QStringLiteral("FrmStampaTessere"));
    n.loadOffers = [](ListModel&) {};
    n.assignOffer = [](qint32, qint32) {};
    n.cardLines = [](qint32) { return QStringList(); };
    neighbourInstallers().apply(n);
    return n;
}

// Built on the first call, with the installers known at that moment. Callers get a reference to
// the live set and should not copy it if they want to see later changes.
CustomerRegisterNeighbours& neighbours() {
    static CustomerRegisterNeighbours n = neighbourDefaults();
    return n;
}

void resetPick() { customerPick() = CustomerPickState(); }

// The value itself is of no interest: the initialiser runs as the program or library loads and
// enrols the window's factory, its two state resets and the lister of its placeholder slots.
const bool registered = [] {
    registerFormFactory(QStringLiteral("frmClienti"), [] { return &form<frmClienti>(); });
    registerStateReset(&resetPick);
    registerStateReset(&resetCustomerRegisterNeighbours);
    // The two slots are read when the lister is called, not when it is registered, so slots
    // installed in the meantime are taken into account.
    registerPlaceholderLister([] { return slotsToCome(neighbours().gestioneSconti, neighbours().stampaTessere); });
    return true;
}();

}  // namespace

CustomerPickState& customerPick() {
    static CustomerPickState s;
    return s;
}

CustomerRegister& customerRegister() {
    static RegisterRole role;
    return role;
}

CustomerRegisterNeighbours& customerRegisterNeighbours() { return neighbours(); }

bool setDefaultCustomerRegisterNeighbours(std::function<void(CustomerRegisterNeighbours&)> install) {
    return neighbourInstallers().add(neighbours(), std::move(install));
}

// Assigns into the existing object, so references taken earlier from customerRegisterNeighbours()
// stay valid. The installers run again as part of neighbourDefaults(), so a reset returns to the
// installed set and not to the bare defaults.
void resetCustomerRegisterNeighbours() { neighbours() = neighbourDefaults(); }

// ---- the window -------------------------------------------------------------------------------

frmClienti::frmClienti() { build(); }

// Creates the controls first, connects them next and fits the window to the screen last. Texts,
// list contents and colours that depend on settings or data are left to Form_Load. Controls are
// owned by their Qt parents, so the member pointers need no delete.
void frmClienti::build() {
    setObjectName(kObj);
    setCaption(QStringLiteral("Gestione Clienti"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 15240, 11460);

    // The list side: quick search, options, serial search, the list and its count.
    FrRicercaVeloce = named(new QGroupBox(QStringLiteral("Ricerca Veloce"), this), QStringLiteral("FrRicercaVeloce"));
    setTwipsGeometry(FrRicercaVeloce, 60, 60, 7500, 1080);
    CmbCampiRicerca = comboAt(FrRicercaVeloce, QStringLiteral("CmbCampiRicerca"), 120, 420, 1900, false);
    TextCerca = boxAt(FrRicercaVeloce, QStringLiteral("TextCerca"), 2080, 420, 2000);
    CmdCercaLista = keyAt(FrRicercaVeloce, QStringLiteral("CmdCercaLista"), QStringLiteral("Cerca"), 4140, 330, 1020);
    CmdSelTutti = keyAt(FrRicercaVeloce, QStringLiteral("CmdSelTutti"), QStringLiteral("Tutti"), 5220, 330, 1020);
    CmdStampaLista = keyAt(FrRicercaVeloce, QStringLiteral("CmdStampaLista"), QStringLiteral("Stampa"), 6300, 330, 1080);

    FrVediTutti = named(new QGroupBox(QStringLiteral("Opzione"), this), QStringLiteral("FrVediTutti"));
    setTwipsGeometry(FrVediTutti, 60, 1200, 2100, 780);
    CkVediTutti = named(new QCheckBox(QStringLiteral("Vedi Tutti"), FrVediTutti), QStringLiteral("CkVediTutti"));
    setTwipsGeometry(CkVediTutti, 120, 300, 1860, 420);
    LblRicerca = named(new QLabel(QStringLiteral("Cerca Per Matricola:"), this), QStringLiteral("LblRicerca"));
    setTwipsGeometry(LblRicerca, 2220, 1440, 2040, 300);
    TxtCercaCodCli = boxAt(this, QStringLiteral("TxtCercaCodCli"), 4260, 1380, 1980);
    ImgRicerca = keyAt(this, QStringLiteral("ImgRicerca"), QStringLiteral("Cerca"), 6300, 1290, 1260);

    // Ticks and selection mean different things in this list. The ticked rows are the customers to
    // delete, to give an offer or to give a card type; the selected row is the one whose card is
    // shown.
    LstClienti = namedListView(this, QStringLiteral("LstClienti"), true);
    defineCustomerColumns(LstClienti->model());
    LstClienti->refresh();
    setTwipsGeometry(LstClienti, 60, 2100, 7500, 7140);
    Label3 = named(new QLabel(this), QStringLiteral("Label3"));
    setTwipsGeometry(Label3, 60, 9300, 7500, 300);

    // The card.
    SSTabClienti = named(new QTabWidget(this), QStringLiteral("SSTabClienti"));
    setTwipsGeometry(SSTabClienti, 7680, 60, 7500, 9540);
    QWidget* tabs[6];
    // The pages are made without a parent; addTab below hands them to the tab widget, which owns
    // them from then on.
    for (QWidget*& t : tabs) t = new QWidget;
    const char* tabCaptions[] = {"Generale", "Dettaglio", "Scheda Clinica", "Fiscale", "Movimenti", "Fidelity Card"};
    for (int i = 0; i < 6; ++i) SSTabClienti->addTab(tabs[i], QString::fromUtf8(tabCaptions[i]));

    // Each tab's data stands in a frame that the card captions with the customer's name.
    const auto tabFrame = [&](int tab, const char* name, const char* caption) {
        // Tabs 0, 1, 3, 4 and 5 get a frame. Tab 2 gets none and is hidden further down.
        auto* frame = named(new QGroupBox(QString::fromUtf8(caption), tabs[tab]), QString::fromUtf8(name));
        setTwipsGeometry(frame, 30, 30, 7380, 9060);
        return frame;
    };
    FrDatiCliente = tabFrame(0, "FrDatiCliente", "Dati generali del Cliente");
    FrClienteDettaglio = tabFrame(1, "FrClienteDettaglio", "Dati dettaglio del Cliente ");
    FrClienteFiscale = tabFrame(3, "FrClienteFiscale", "Dati fiscali Cliente ");
    FrMovimentiCliente = tabFrame(4, "FrMovimentiCliente", "Movimenti fatti dal Cliente ");
    FrFidelityCard = tabFrame(5, "FrFidelityCard", "Lettura / Registrazione dati per Fidelity Card Cliente ");

    // Two boxes share a row: each half its caption and its box.
    const auto halves = [](Row& whole, int labelWidth) {
        // For the general tab half is (1800 + 5280) / 2 = 3540; with a 1440 label the box is 3540
        // - 1440 - 120 = 1980 wide. The left box ends at 90 + 1500 + 1980 = 3570 and the right
        // half starts at 90 + 3540 + 60 = 3690. The halves are copies, so the caller has to bring
        // their top back to the whole row.
        const int half = (whole.labelWidth + whole.boxWidth) / 2;
        return std::pair<Row, Row>{Row{whole.page, whole.left, labelWidth, half - labelWidth - 120, whole.top},
                                   Row{whole.page, whole.left + half + 60, labelWidth, half - labelWidth - 120, whole.top}};
    };
    const auto nextRow = [](Row& whole) { whole.top += Row::pitch; };

    // The general tab: who the customer is, how to reach them, the tax numbers and the card's flags.
    Row g{FrDatiCliente, 90, 1800, 5280, 300};
    // The next row is taken from the left half alone, so fill must put at least as many controls
    // on the left as on the right, or the following row would be laid over the last one.
    const auto pairInRow = [&](auto fill) {
        auto [l, r] = halves(g, 1440);
        fill(l, r);
        g.top = l.top;
    };
    pairInRow([&](Row& l, Row& r) {
        TxtCodiceCliente = l.box("Codice", "TxtCodiceCliente");
        TxtTitolo = r.box("Titolo", "TxtTitolo");
    });
    // Read-only because this text is a key: the save, the open items, the removal of an offer and
    // the card panel read the customer code from it. Another number here would point them at
    // another customer.
    TxtCodiceCliente->setReadOnly(true);
    TxtCodiceCliente->setText(QStringLiteral("0"));  // no customer on screen
    txtRagioneSociale = g.combo("Ragione Sociale", "txtRagioneSociale");
    txtCognome = g.combo("Cognome", "txtCognome");
    TxtNome = g.box("Nome", "TxtNome");
    txtIndirizzo = g.box("Indirizzo", "txtIndirizzo");
    txtCitta = g.box("Città", "txtCitta");
    pairInRow([&](Row& l, Row& r) {
        txtCap = l.box("CAP", "txtCap");
        txtProvincia = r.box("Provincia", "txtProvincia");
    });
    pairInRow([&](Row& l, Row& r) {
        txtTelefono = l.box("Telefono", "txtTelefono");
        txtCellulare = r.box("Cellulare", "txtCellulare");
    });
    pairInRow([&](Row& l, Row& r) {
        TxtSecondoCellulare = l.box("Altro Cellulare", "TxtSecondoCellulare");
        txtFax = r.box("FAX", "txtFax");
    });
    TxtIndirizzoMail = g.box("Mail", "TxtIndirizzoMail");
    TxtSitoWeb = g.box("Sito web", "TxtSitoWeb");
    txtPIVA = g.box("Partita IVA", "txtPIVA");
    txtCodFisc = g.box("Codice Fiscale", "txtCodFisc");
    TxtSesso = g.combo("Sesso", "TxtSesso", false);
    TxtNoteCliente = g.box("Note", "TxtNoteCliente");
    {
        // The two flags share a row.
        const int half = (g.labelWidth + g.boxWidth) / 2;
        // Half the row is 3540, so a flag gets a label width of 3480 and a box width of 0, which
        // check() turns into 3480 + 60 + 0 = 3540 twips. The second flag starts 60 twips after the
        // first ends.
        Row flagLeft{FrDatiCliente, g.left, half - 60, 0, g.top};
        Row flagRight{FrDatiCliente, g.left + half + 60, half - 60, 0, g.top};
        CkPrivacy = flagLeft.check("Firma Stampa Privacy", "CkPrivacy");
        CkEmissioneFattura = flagRight.check("Fattura Emessa", "CkEmissioneFattura");
        g.top = flagLeft.top;
    }
    CkPrenotazioneInCorso = g.check("Prenotazione in corso", "CkPrenotazioneInCorso");

    Row d{FrClienteDettaglio, 90, 1800, 5280, 300};
    {
        // Both halves go down together over four rows, and the tab's own row resumes from the left
        // one: 300 + 4 * 460 = 2140.
        auto [l, r] = halves(d, 1500);
        txtCognomeRegForm = l.combo("Cognome", "txtCognomeRegForm");
        TxtNomeRegForm = r.box("Nome", "TxtNomeRegForm");
        txtDataNascita = l.box("Data di nascita", "txtDataNascita");
        txtCittaNatale = r.box("Città natale", "txtCittàNatale");
        TxtStatoCivile = l.box("Stato civile", "TxtStatoCivile");
        TxtStato = r.box("Stato", "TxtStato");
        CmbTipoPagamento = l.combo("Tipo Pagamento", "CmbTipoPagamento", false);
        TxtCartaFedelta = r.box("Carta Fedeltà", "TxtCartaFedeltà");
        d.top = l.top;
    }
    {
        // Three to the row: the category, the identity progressive and the card's date.
        Row category{FrClienteDettaglio, d.left, 1000, 1300, d.top};
        // The three groups are placed by hand so that they do not touch: the category box ends at
        // 90 + 1060 + 1300 = 2450, this one runs from 2570 to 4480, and the date runs from 4720 to
        // 6780.
        Row progressive{FrClienteDettaglio, d.left + 2480, 1150, 700, d.top};
        Row day{FrClienteDettaglio, d.left + 4630, 620, 1380, d.top};
        txtCategoria = category.box("Categoria", "txtCategoria");
        ProgIdCliente = progressive.box("Progressivo", "ProgIdCliente");
        // Shown for information: card() does not read this box, so its text plays no part in the
        // save.
        ProgIdCliente->setReadOnly(true);
        txtData = day.box("Data", "txtData");
        d.top = category.top;
    }
    // The guest registration: identity document and stay.
    FrDatiDoc = named(new QGroupBox(QStringLiteral("Registrazione Cliente"), FrClienteDettaglio), QStringLiteral("FrDatiDoc"));
    const int docTop = d.top;
    Row r{FrDatiDoc, 60, 1770, 5250, 270};
    cbDocumenti = r.combo("Documento", "cbDocumenti");
    {
        auto [left, right] = halves(r, 1440);
        TxtNumDoc = left.box("Numero", "TxtNumDoc");
        txtRilascio = right.box("Rilasciato da", "txtRilascio");
        TxtDataRilascio = left.box("Data rilascio", "TxtDataRilascio");
        TxtAgenzia = right.box("Agenzia", "TxtAgenzia");
        r.top = left.top;
    }
    // A date and its time share a row.
    const int dayHalf = (r.labelWidth + r.boxWidth) / 2;
    // The box pointers come in by reference because the members are assigned here. Half of 1770 +
    // 5250 is 3510, so the date box is 3510 - 1770 - 60 = 1680 wide and ends at 3570, before the
    // time's caption starts at 3630.
    const auto dateAndTime = [&](QLineEdit*& date, const char* dateCaption, const char* dateName, QLineEdit*& time,
                                 const char* timeCaption, const char* timeName) {
        Row left{FrDatiDoc, r.left, r.labelWidth, dayHalf - r.labelWidth - 60, r.top};
        Row right{FrDatiDoc, r.left + dayHalf + 60, 1440, dayHalf - 1560, r.top};  // room for "Departure time"
        date = left.box(dateCaption, dateName);
        time = right.box(timeCaption, timeName);
        r.top = left.top;
    };
    dateAndTime(TxtDataArrivo, "Data arrivo", "TxtDataArrivo", TxtOraArrivo, "Ora arrivo", "TxtOraArrivo");
    TxtArrivatoDa = r.box("Arrivato da", "TxtArrivatoDa");
    dateAndTime(TxtDataPartenza, "Data partenza", "TxtDataPartenza", TxtOraPartenza, "Ora partenza", "TxtOraPartenza");
    TxtInPartenzaPer = r.box("In partenza per", "TxtInPartenzaPer");
    {
        // The payment note beside the key that prints the registration card.
        Row note{FrDatiDoc, r.left, r.labelWidth, 4680 - 120 - (r.left + r.labelWidth + 60), r.top};
        // The box starts at 60 + 1770 + 60 = 1890 and is 4680 - 120 - 1890 = 2670 wide. It
        // therefore ends at 4560 and leaves 120 twips before the print key at 4680.
        TxtNotePagamento = note.box("Note pagamento", "TxtNotePagamento");
        CmdStampaRegistration = keyAt(FrDatiDoc, QStringLiteral("CmdStampaRegistration"), QStringLiteral("Stampa"), 4680, r.top - 20, 2520, 500);
        r.top = note.top;
    }
    // r.top already points below the last row, so one pitch is taken back and 600 added for the
    // last box and the frame's edge. Eight rows from 270 leave r.top at 3950, which gives 3950 -
    // 460 + 600 = 4090. A row added above makes the frame taller and the two frames below it
    // shorter.
    const int docHeight = r.top - Row::pitch + 600;
    setTwipsGeometry(FrDatiDoc, 30, docTop, 7320, docHeight);

    // Under the registration, side by side: the health-service invoice (8) and the financing (9).
    const int subTop = docTop + docHeight + 30, subWidth = 3630, subHeight = 9060 - 60 - subTop;
    FrCliente[8] = named(new QGroupBox(Traduci(QStringLiteral("Fattura ASL")), FrClienteDettaglio), QStringLiteral("FrCliente"));
    FrCliente[9] = named(new QGroupBox(Traduci(QStringLiteral("Finanziamento")), FrClienteDettaglio), QStringLiteral("FrCliente"));
    // The two frames share one object name; the Index property tells them apart and equals their
    // place in the FrCliente array.
    FrCliente[8]->setProperty("Index", 8);
    FrCliente[9]->setProperty("Index", 9);
    setTwipsGeometry(FrCliente[8], 30, subTop, subWidth, subHeight);
    setTwipsGeometry(FrCliente[9], 30 + subWidth + 60, subTop, subWidth, subHeight);
    const auto checkAt = [](QWidget* page, const char* caption, const char* name, int left, int top, int width) {
        auto* c = named(new QCheckBox(Traduci(QString::fromUtf8(caption)), page), QString::fromUtf8(name));
        setTwipsGeometry(c, left, top, width, 380);
        return c;
    };
    // The frames are short: their rows stand closer than the tab's.
    constexpr int subPitch = 400, subLabel = 1560;
    // With subWidth 3630 a check box is (3630 - 180) / 2 = 1725 wide, so two fit side by side, and
    // a text box is 3630 - 1560 - 240 = 1830 wide.
    const int checkWidth = (subWidth - 180) / 2, subBox = subWidth - subLabel - 240;
    // row counts from 0, and row 0 belongs to the check boxes. Row 4, the last one used, starts at
    // 230 + 4 * 400 = 1830 and ends at 2190, inside the 2280 left for these frames under the
    // registration. A fifth text row would not fit.
    const auto subBoxAt = [&](QWidget* page, const char* caption, const char* name, int row) {
        const int top = 230 + row * subPitch;
        labelAt(page, Traduci(QString::fromUtf8(caption)), 60, top, subLabel);
        return placedControl<QLineEdit>(page, QString::fromUtf8(name), QString(), 60 + subLabel + 60, top, subBox, 360);
    };
    CkVistoASL = checkAt(FrCliente[8], "Visto ASL", "CkVistoASL", 60, 220, checkWidth);
    CkFatturaAslFatta = checkAt(FrCliente[8], "Fattura fatta", "CkFatturaAslFatta", 120 + checkWidth, 220, checkWidth);
    TxtCodiceSanitario = subBoxAt(FrCliente[8], "Codice Sanitario", "TxtCodiceSanitario", 1);
    TxtFatturaASL = subBoxAt(FrCliente[8], "Numero Fattura", "TxtFatturaASL", 2);
    TxtDataFattura = subBoxAt(FrCliente[8], "Data Fattura", "TxtDataFattura", 3);
    TxtASLNote = subBoxAt(FrCliente[8], "Note", "TxtASLNote", 4);
    CkPreventivoASL = checkAt(FrCliente[9], "Preventivo", "CkPreventivoASL", 60, 220, checkWidth);
    CkSkTecnicaASL = checkAt(FrCliente[9], "Sk Tecnica", "CkSkTecnicaASL", 120 + checkWidth, 220, checkWidth);
    CkCommissione = checkAt(FrCliente[9], "Commissione", "CkCommissione", 60, 220 + subPitch, checkWidth);
    TxtASLData = subBoxAt(FrCliente[9], "Data", "TxtASLData", 2);
    TxtASLRiferimento = subBoxAt(FrCliente[9], "Riferimento", "TxtASLRiferimento", 3);
    // Called by hand because the signal is connected later and a box that starts unticked sends
    // none. It puts the fields that depend on the ASL approval out of use from the start.
    CkVistoASL_Click();
    // The tab is hidden rather than removed, so the tabs after it keep the indexes 3, 4 and 5 that
    // Form_Load uses.
    SSTabClienti->setTabEnabled(2, false);
    SSTabClienti->setTabVisible(2, false);

    Row f{FrClienteFiscale, 90, 1800, 5280, 300};
    // Where the goods go when it is not the address of the card.
    LblDestinazione = named(new QLabel(Traduci(QStringLiteral("DESTINAZIONE MERCE")), FrClienteFiscale), QStringLiteral("LblDestinazione"));
    setTwipsGeometry(LblDestinazione, f.left, f.top + 60, f.labelWidth + 60 + f.boxWidth, 300);
    nextRow(f);
    txtDesc2 = f.box("Descrizione", "txtDesc2");
    txtInd2 = f.box("Indirizzo", "txtInd2");
    {
        auto [l, rr] = halves(f, 1260);
        txtCap2 = l.box("CAP", "txtCap2");
        txtCitta2 = rr.box("Città", "txtCitta2");
        f.top = l.top + 120;
    }
    CmbAgente = f.combo("Agente", "CmbAgente");
    CmbPromoter = f.combo("Promoter", "CmbPromoter");
    CmbTipoConsegna = f.combo("Tipo Consegna", "CmbTipoConsegna");
    TxtSospeso = f.box("Sospeso", "TxtSospeso");
    TxtScontoPercentuale = f.box("Sconto %", "TxtScontoPercentuale");
    // An amount and a percentage: the keypad with its comma on a touch station.
    for (QLineEdit* figure : {TxtSospeso, TxtScontoPercentuale}) setFieldKeyboardMode(figure, 8);
    // The contact's marketing data, two to the row.
    {
        auto [l, rr] = halves(f, 1440);
        TxtTipoContatto = l.box("Tipo Contatto", "TxtTipoContatto");
        TxtEsitoVisita = rr.box("Esito Visita", "TxtEsitoVisita");
        CmbTipoLocazione = l.combo("Tipo Locazione", "CmbTipoLocazione");
        TxtFiliale = rr.box("Filiale", "TxtFiliale");
        TxtCampagna = l.box("Campagna", "TxtCampagna");
        TxtAnnuncio = rr.box("Annuncio", "TxtAnnuncio");
        f.top = l.top;
    }


    // Movements: sold goods and open items.
    SSTab1 = named(new QTabWidget(FrMovimentiCliente), QStringLiteral("SSTab1"));
    setTwipsGeometry(SSTab1, 60, 300, 7260, 8700);
    auto* soldPage = new QWidget;
    auto* openPage = new QWidget;
    SSTab1->addTab(soldPage, QStringLiteral("Saldato"));
    SSTab1->addTab(openPage, QStringLiteral("Sospeso"));
    ListaScarico = namedListView(soldPage, QStringLiteral("ListaScarico"), false);
    LstSospeso = namedListView(openPage, QStringLiteral("LstSospeso"), false);
    defineMovementColumns(ListaScarico->model(), LstSospeso->model());
    ListaScarico->refresh();
    LstSospeso->refresh();
    setTwipsGeometry(ListaScarico, 60, 1200, 7080, 6660);
    setTwipsGeometry(LstSospeso, 60, 1200, 7080, 6660);
    QWidget* const movementPages[] = {soldPage, openPage};
    for (int p = 0; p < 2; ++p) {
        // 0 is the customer list, 1 the sold goods and 3 the open items. CmdStampaLista_Click
        // chooses its list by the same numbers and ignores others, so the print connections below
        // pass 1 or 3, not p.
        const int index = p == 0 ? 1 : 3;
        SearchPanel& panel = movementSearch[p];
        panel.frame = named(new QGroupBox(QStringLiteral("Ricerca Veloce"), movementPages[p]), QStringLiteral("FrRicercaVeloce"));
        setTwipsGeometry(panel.frame, 60, 60, 7080, 1080);
        panel.combo = comboAt(panel.frame, QStringLiteral("CmbCampiRicerca"), 120, 420, 2400, false);
        panel.box = boxAt(panel.frame, QStringLiteral("TextCerca"), 2580, 420, 2200);
        panel.search = keyAt(panel.frame, QStringLiteral("CmdCercaLista"), QStringLiteral("Cerca"), 4840, 330, 1020);
        panel.print = keyAt(panel.frame, QStringLiteral("CmdStampaLista"), QStringLiteral("Stampa"), 5920, 330, 1080);
        for (QWidget* w : std::initializer_list<QWidget*>{panel.frame, panel.combo, panel.box, panel.search, panel.print})
            w->setProperty("Index", index);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{FrRicercaVeloce, CmbCampiRicerca, TextCerca, CmdCercaLista, CmdSelTutti, CmdStampaLista})
        w->setProperty("Index", 0);
    LblMovSaldati = named(new QLabel(QStringLiteral("LISTA DEI MOVIMENTI DEL CLIENTE SELEZIONATO"), soldPage), QStringLiteral("LblMovSaldati"));
    setTwipsGeometry(LblMovSaldati, 60, 7920, 7080, 300);
    LblMovSospesi = named(new QLabel(QStringLiteral("LISTA DEI MOVIMENTI DEL CLIENTE SELEZIONATO"), openPage), QStringLiteral("LblMovSospesi"));
    setTwipsGeometry(LblMovSospesi, 60, 7920, 7080, 300);

    // Offers and the fidelity card.
    QWidget* fid = FrFidelityCard;
    auto* frList = named(new QGroupBox(QStringLiteral("Lista Offerte"), fid), QStringLiteral("FrListaOfferte"));
    setTwipsGeometry(frList, 60, 300, 7260, 2160);
    LstOfferte = namedListView(frList, QStringLiteral("LstOfferte"), true);
    setTwipsGeometry(LstOfferte, 120, 300, 7020, 1740);
    auto* frActive = named(new QGroupBox(QStringLiteral("Offerte Attive Cliente"), fid), QStringLiteral("FrOfferteAttive"));
    setTwipsGeometry(frActive, 60, 2520, 7260, 2040);
    ListOfferteAttive = namedListView(frActive, QStringLiteral("ListOfferteAttive"), false);
    setTwipsGeometry(ListOfferteAttive, 120, 300, 7020, 1620);
    for (ListView* v : {LstOfferte, ListOfferteAttive}) {
        // Both offer lists get the same six columns, with the offer's number in the first, where
        // the row's Text is read as the id. The stored widths count on six columns too.
        for (const char* h : {"Id", "Descrizione", "Sconto", "%", "N°Acquisti", "N°Gratis"}) v->model().addColumn(QString::fromUtf8(h), 1100);
        v->refresh();
    }
    CmdAssegna = keyAt(fid, QStringLiteral("CmdAssegna"), QStringLiteral("Assegna Offerta"), 60, 4620, 3570, 660);
    CmdSconti = keyAt(fid, QStringLiteral("CmdSconti"), QStringLiteral("Gestione Offerta sconti"), 3750, 4620, 3570, 660);
    CmdAssegnaCarta = keyAt(fid, QStringLiteral("CmdAssegnaCarta"), QStringLiteral("Assegna carta"), 60, 5340, 3570, 660);
    CmdStampaTessere = keyAt(fid, QStringLiteral("CmdStampaTessere"), QStringLiteral("Stampa Tessere"), 3750, 5340, 3570, 660);
    Row authorisation{fid, 60, 2400, 1800, 6060};
    TxtDataAutorizzazione = authorisation.box("Data Autorizzazione", "TxtDataAutorizzazione");
    FrClienteCard = named(new QGroupBox(QStringLiteral("Dati Cliente"), fid), QStringLiteral("FrClienteCard"));
    setTwipsGeometry(FrClienteCard, 60, 6540, 7260, 2460);
    for (int i = 0; i < 8; ++i) {
        LblFrameCliente[i] = named(new QLabel(FrClienteCard), QStringLiteral("LblFrameCliente"));
        LblFrameCliente[i]->setProperty("Index", i);
        // Eight labels in two columns of four, filled downwards: label 5 stands at x = 120 + 1 *
        // 3570 = 3690 and y = 300 + 1 * 510 = 810.
        setTwipsGeometry(LblFrameCliente[i], 120 + (i / 4) * 3570, 300 + (i % 4) * 510, 3450, 300);
    }
    FrAssegnaCarta = named(new QGroupBox(QStringLiteral("Assegnazione carta"), fid), QStringLiteral("FrAssegnaCarta"));
    setTwipsGeometry(FrAssegnaCarta, 60, 6540, 7260, 2460);
    labelAt(FrAssegnaCarta, QStringLiteral("Descrizione Carta"), 120, 360, 1800);
    CmbCarta = comboAt(FrAssegnaCarta, QStringLiteral("CmbCarta"), 1980, 360, 5100);
    CmdOkAssegna = keyAt(FrAssegnaCarta, QStringLiteral("CmdOkAssegna"), QStringLiteral("Conferma"), 120, 1080, 2400, 660);
    CmdChiudi = keyAt(FrAssegnaCarta, QStringLiteral("CmdChiudi"), QStringLiteral("Annulla"), 2640, 1080, 2400, 660);
    // This panel lies exactly over FrClienteCard, so one of the two has to be hidden. The keys
    // that open, cancel and confirm the assignment swap them.
    FrAssegnaCarta->hide();

    // The command row.
    const auto command = [this](const char* name, const char* text, int i) {
        // Six keys fit the window: the last, i = 5, starts at 60 + 5 * 2530 = 12710 and ends at
        // 15130 of 15240 twips.
        return keyAt(this, QString::fromLatin1(name), QString::fromUtf8(text), 60 + i * 2530, 9780, 2420, 900);
    };
    CmdStampa = command("CmdStampa", "Stampa", 0);
    cmdDelete = command("cmdDelete", "Elimina", 1);
    cmdSalvaCliente = command("cmdSalvaCliente", "Salva", 2);
    cmdReset = command("cmdReset", "Nuovo", 3);
    CmdTabelle = command("CmdTabelle", "Richiami", 4);
    CmdClose = command("CmdClose", "Esci", 5);
    ImgHelp = keyAt(this, QStringLiteral("ImgHelp"), QStringLiteral("?"), 14520, 10740, 660, 660);

    // Shown in place of the customer list.
    tables_ = std::make_shared<RegisterFrame>(
        this, QStringLiteral("Lista delle Funzioni Richiamabili"), QStringLiteral("Funzioni"), true,
        std::vector<RegisterRow>{{QStringLiteral("Ordini a Fornitori"), QStringLiteral("Ordini Clienti"), RegisterFrame::showModal(QStringLiteral("GestioneOrdini"))},
                                 {QStringLiteral("Gestione Matricole"), QStringLiteral("ListaMatricole"), RegisterFrame::showModal(QStringLiteral("FrmMatricole"))},
                                 {QStringLiteral("Fornitori"), QStringLiteral("ListaFornitori"), RegisterFrame::showModal(QStringLiteral("frmFornitori"))},
                                 {QStringLiteral("Agenti"), QStringLiteral("ListaAgenti"), RegisterFrame::showModal(QStringLiteral("GestioneAgenti"))},
                                 {QStringLiteral("Nuovo Prodotto"), QStringLiteral("ListaProdotti"),
                                  [] { InsModProdotti(QString(), QStringLiteral("FrmClienti")); }}});
    // The counterpart of CmdTabelle_Click, which hides the customer list while the function list
    // stands in its place. Without this the space would stay empty once the frame closes.
    tables_->afterHide = [this] { LstClienti->show(); };
    FrTabelle = tables_->FrTabelle;
    ListaTabelle = tables_->ListaTabelle;
    CmdChiudiTabelle = tables_->CmdChiudiTabelle;
    setTwipsGeometry(FrTabelle, 60, 2100, 7500, 7140);
    // The starting width; Form_Load then applies a width kept in Liste.ini, if there is one.
    ListaTabelle->model().column(1).Width = 4000;
    ListaTabelle->refresh();
    setTwipsGeometry(ListaTabelle, 120, 360, 7260, 5640);
    Command3 = keyAt(FrTabelle, QStringLiteral("Command3"), QStringLiteral("Recupero"), 120, 6180, 2400, 780);
    setTwipsGeometry(CmdChiudiTabelle, 4980, 6180, 2400, 780);

    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Caricamento"), this), QStringLiteral("CaricamentoInCorso"));
    setTwipsGeometry(CaricamentoInCorso, 5760, 3840, 3600, 900);
    CaricamentoInCorso->hide();

    // The row number sent with the signal is dropped: the handler reads the list's selected row
    // itself.
    connect(LstClienti, &ListView::ItemClick, this, [this](int) { lstClienti_Click(); });
    // activated is sent for a user's choice alone, so refilling the combo or writing its text
    // while a card is shown does not start a look-up or hand a name back.
    connect(txtRagioneSociale, QOverload<int>::of(&QComboBox::activated), this, [this](int) { txtRagioneSociale_Click(); });
    // clicked, unlike toggled, is not sent by setChecked, so Form_Load can untick the box without
    // listing the customers an extra time.
    connect(CkVediTutti, &QCheckBox::clicked, this, [this] { VisualizzaLista(1); });
    connect(CmdSelTutti, &QPushButton::clicked, this, [this] { SelezionaDeselezionaLista(LstClienti->model()); });
    connect(ImgRicerca, &QPushButton::clicked, this, [this] { CercaMatricolaCliente(TxtCercaCodCli->text()); });
    connect(TxtCercaCodCli, &QLineEdit::returnPressed, this, [this] { CercaMatricolaCliente(TxtCercaCodCli->text()); });
    connect(cmdSalvaCliente, &QPushButton::clicked, this, [this] { cmdSalvaCliente_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { CmdClose_Click(); });
    connect(CmdStampa, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(CmdStampaLista, &QPushButton::clicked, this, [this] { CmdStampaLista_Click(0); });
    connect(CmdTabelle, &QPushButton::clicked, this, [this] { CmdTabelle_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(CmdStampaRegistration, &QPushButton::clicked, this, [this] { CmdStampaRegistration_Click(); });
    connect(ListaScarico, &ListView::ItemClick, this, [this](int) { ListaScarico_Click(); });
    connect(CmdAssegna, &QPushButton::clicked, this, [this] { CmdAssegna_Click(); });
    connect(ListOfferteAttive, &QAbstractItemView::doubleClicked, this, [this] { ListOfferteAttive_DblClick(); });
    openSelectedRowOnTap(ListOfferteAttive);
    connect(CmdSconti, &QPushButton::clicked, this, [this] { CmdSconti_Click(); });
    connect(CmdStampaTessere, &QPushButton::clicked, this, [this] { CmdStampaTessere_Click(); });
    connect(CmdAssegnaCarta, &QPushButton::clicked, this, [this] {
        FrClienteCard->hide();
        FrAssegnaCarta->show();
    });
    connect(CmdChiudi, &QPushButton::clicked, this, [this] {
        FrAssegnaCarta->hide();
        FrClienteCard->show();
    });
    connect(CmdOkAssegna, &QPushButton::clicked, this, [this] { CmdOkAssegna_Click(); });
    // These are the boxes whose typed characters eventFilter checks or rewrites. Another box added
    // here would get the filter of the telephone and tax code unless eventFilter is told
    // otherwise.
    for (QLineEdit* box : {txtPIVA, txtTelefono, txtCodFisc}) box->installEventFilter(this);
    connectListSearch(CmbCampiRicerca, TextCerca, CmdCercaLista, LstClienti->model());
    keepOnlyTypedSearch(TextCerca, LstClienti->model());
    ListView* const movementLists[] = {ListaScarico, LstSospeso};
    for (int p = 0; p < 2; ++p) {
        const SearchPanel& panel = movementSearch[p];
        ListView* list = movementLists[p];
        connectListSearch(panel.combo, panel.box, panel.search, list->model(), [list] { list->refresh(); });
        keepOnlyTypedSearch(panel.box, list->model());
        connect(panel.print, &QPushButton::clicked, this, [this, p] { CmdStampaLista_Click(p == 0 ? 1 : 3); });
        // Runs on any change of the column, by the program as well as by the user, and drops the
        // text typed for the former column. Form_Load blocks the combo's signals while it fills
        // it. The pointers are captured by value because list and panel end with this loop.
        connect(panel.combo, &QComboBox::currentIndexChanged, this, [list, box = panel.box] {
            list->model().search.TestoCerca.clear();
            box->clear();
        });
        connect(panel.combo, QOverload<int>::of(&QComboBox::activated), this,
                [this, list, box = panel.box](int entry) { searchColumnChosen(list, box, entry); });
    }
    connect(CmbCampiRicerca, QOverload<int>::of(&QComboBox::activated), this,
            [this](int entry) { searchColumnChosen(LstClienti, TextCerca, entry); });
    // toggled is also sent when ValorizzaFrameClienti sets the box, so the dependent fields follow
    // the customer shown and not just the user's clicks.
    connect(CkVistoASL, &QCheckBox::toggled, this, [this] { CkVistoASL_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { runStep(name(), QStringLiteral("ImgHelp_Click"), [&] { ApriManualeForm(this, 0); }); });
    fitFormToScreen(*this);
}

// A column chosen for the quick search is shown even when hidden; the search starts afresh.
void frmClienti::searchColumnChosen(ListView* list, QLineEdit* box, int entry) {
    guard(QStringLiteral("CmbCampiRicerca_Click"), [&] {
        // Combo entries count from 0 and list columns from 1: entry 3 is column 4. The column is
        // widened before the refresh so that the view shows it straight away.
        widenSearchColumn(list->model(), entry + 1);
        list->refresh();
        restartQuickSearch(list->model(), box);
    });
}

// Handles typed characters for the boxes enrolled in build(). The filter's answer decides: 0
// swallows the key, the same code lets Qt insert it, another code is inserted here and the
// original key is swallowed. If the filter answers 65 for 97, the box gets "A".
bool frmClienti::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return Form::eventFilter(watched, event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The cast relies on the event type tested above. A negative code, like an object that is not
    // a line edit, goes on to the base class untouched.
    const int key = keyPressAscii(*static_cast<QKeyEvent*>(event));
    if (!box || key < 0) return Form::eventFilter(watched, event);
    const int passed = box == txtPIVA ? filterVatKey(key) : filterUpperKey(key);
    if (passed == 0) return true;
    if (passed != key) {
        // insert works at the cursor and replaces selected text, just as the typed key would have
        // done.
        box->insert(QString(QChar(passed)));
        return true;
    }
    return Form::eventFilter(watched, event);
}

// Fills the window in separate guarded steps, so a failing step is logged and the others still
// run: an unreadable payment table does not cost the user the agents, the colours or the list. The
// order matters where a step builds on another: the search combos take their entries from the
// lists' columns, and the customers are listed last.
void frmClienti::Form_Load() {
    const QString load = QStringLiteral("Load");
    ClienteCaricato = false;
    guard(load, [&] {
        // Index 2 is left out because that tab is hidden. The captions set in build() are replaced
        // by their translations.
        for (int i : {0, 1, 3, 4, 5}) SSTabClienti->setTabText(i, Traduci(SSTabClienti->tabText(i)));
        for (int i : {0, 1}) SSTab1->setTabText(i, Traduci(SSTab1->tabText(i)));
        SSTabClienti->setCurrentIndex(1);
        FrVediTutti->setVisible(true);
        // Unticked means the window opens on the booked guests, which is what VisualizzaLista
        // reads from this box at the end.
        CkVediTutti->setChecked(false);
    });
    guard(load, [&] {
        TxtSesso->clear();
        // The blank entry has to stay first: ValorizzaFrameClienti falls back to index 0 when the
        // customer's value is not in the list.
        TxtSesso->addItems({QStringLiteral(" "), QStringLiteral("M"), QStringLiteral("F")});
        TxtSesso->setCurrentIndex(0);
    });
    guard(load, [&] {
        cbDocumenti->clear();
        cbDocumenti->addItems(customerRegisterNeighbours().documentTypes());
    });
    guard(load, [&] {
        QStringList forms;
        // Read into a local list before the combo is cleared, so a failed read leaves the combo as
        // it was.
        CaricaFormePagamento(forms);
        CmbTipoPagamento->clear();
        CmbTipoPagamento->addItems(forms);
    });
    // The agents; an unreadable table leaves both combos with " " only.
    CmbAgente->clear();
    CmbPromoter->clear();
    guard(load, [&] {
        // Read once for both combos, and before anything is added, so a failure here cannot leave
        // one filled and the other not.
        const QStringList agents = agentItems();
        CmbAgente->addItems(agents);
        CmbPromoter->addItems(agents);
    });
    // Added outside the guard so that the blank choice exists whether or not the agents could be
    // read. It is the last entry, after the agents.
    CmbAgente->addItem(QStringLiteral(" "));
    CmbPromoter->addItem(QStringLiteral(" "));
    guard(load, [&] {
        customerRegisterNeighbours().loadOffers(LstOfferte->model());
        LstOfferte->refresh();
    });
    guard(load, [&] {
        // The registers' list takes a width kept in Liste.ini too, though "Esci" stores none for it.
        const StoredWidths widths[] = {{LstClienti, 15}, {ListaScarico, 26}, {LstSospeso, 7}, {ListaTabelle, 1}, {LstOfferte, 6}, {ListOfferteAttive, 6}};
        for (const StoredWidths& w : widths) {
            QString section;
            LeggiLarghezzaCampiLista(w.list->model(), w.columns, section, w.list->model());
            w.list->refresh();
        }
        CmbCampiRicerca->clear();
        for (int k = 1; k <= LstClienti->model().columnCount(); ++k) CmbCampiRicerca->addItem(LstClienti->model().column(k).Text);
        // Entry 1 is the second column, since the entries were added from column 1 onwards.
        CmbCampiRicerca->setCurrentIndex(1);
        fitComboText(CmbCampiRicerca);
        // Panels 1 and 3 start on "Prodotto" and "Descrizione" (column 4).
        ListView* const movementLists[] = {ListaScarico, LstSospeso};
        for (int p = 0; p < 2; ++p) {
            QComboBox* combo = movementSearch[p].combo;
            // clear, addItem and setCurrentIndex would each be able to send currentIndexChanged,
            // whose handler empties the search text and box. The blocker ends with the loop's
            // body, so the user's later choices are heard.
            const QSignalBlocker quiet(combo);
            combo->clear();
            for (int k = 1; k <= movementLists[p]->model().columnCount(); ++k) combo->addItem(movementLists[p]->model().column(k).Text);
            combo->setCurrentIndex(3);
        }
    });
    guard(load, [&] {
        createSkinElements(*this, 1, 8);
        // the background's own element, which the background picture is laid into at the end
        createSkinElements(*this, kSkinBackground, kSkinBackground);
    });
    guard(load, [&] {
        const bool zorid = station().workingMode.toUpper() == QLatin1String("ZORID");
        // The second argument is the drawn key's number, from the elements 1 to 8 created above.
        // ClickPulsante finds the button at that number minus one in its own table (4, the delete
        // key, is entry 3), so a renumbered key has to change in both places.
        DisegnaTasto(CmdStampa, 1, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(cmdDelete, 4, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(cmdSalvaCliente, 5, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(cmdReset, 6, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdTabelle, 7, QStringLiteral("Viola"), zorid ? 3 : 1, this, 0);
        DisegnaTasto(CmdClose, 8, QStringLiteral("Grigio"), 1, this, 0);
    });
    guard(load, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(this, ui.Sfondo1);
        setBackColor(LstClienti, ui.ListBackColor1);
        setForeColor(LstClienti, ui.ListForeColor1);
        setBackColor(ListaScarico, ui.ListBackColor2);
        setForeColor(ListaScarico, ui.ListForeColor2);
        // The quick-search frames on the movement tabs carry the same object name as the one over
        // the customer list, so the test by name exempts them too. They and FrVediTutti keep their
        // colours.
        for (QWidget* w : findChildren<QGroupBox*>(QString(), Qt::FindChildrenRecursively)) {
            if (w == FrRicercaVeloce || w == FrVediTutti || w->objectName() == QLatin1String("FrRicercaVeloce")) continue;
            setBackColor(w, ui.Sfondo2);
            setForeColor(w, ui.ListTitleColor2);
        }
        for (QCheckBox* c : {CkPrivacy, CkEmissioneFattura, CkPrenotazioneInCorso, CkVistoASL, CkFatturaAslFatta, CkPreventivoASL, CkSkTecnicaASL, CkCommissione}) {
            setBackColor(c, ui.Sfondo2);
            setForeColor(c, ui.ListTitleColor2);
        }
        // Finds the captions made by labelAt through the object name they share.
        for (QLabel* l : findChildren<QLabel*>(QStringLiteral("LblDatiCliente"))) setForeColor(l, ui.ListTitleColor2);
        setForeColor(LblMovSaldati, ui.ListTitleColor2);
        setForeColor(LblMovSospesi, ui.ListTitleColor2);
        setForeColor(LblRicerca, ui.ListTitleColor1);
    });
    guard(load, [&] { CaricaSfondoForm(*this); });
    // Comes after the widths and colours, so the rows appear in a finished list. The box is
    // unticked by now, so this lists the booked guests.
    VisualizzaLista(1);
    // Listing the booked guests made each of them the current customer in turn: the window opens
    // with none.
    guard(load, [&] { AzzeraClientiRAM(); });
}

void frmClienti::Form_Activate() {
    // A search typed on the station's keyboard stays in its box, over the list it narrowed.
    if (!returningFromKeyboard()) {
        // The typed text is the quick search's own, one for every list; the customer search box
        // is emptied with it, the sold-goods and open-items boxes keep what they show.
        TextCerca->clear();
        // The typed text is cleared in the three models together with the box; a text left in one
        // of them would be taken up by the next search although its box looks empty.
        LstClienti->model().search.TestoCerca.clear();
        ListaScarico->model().search.TestoCerca.clear();
        LstSospeso->model().search.TestoCerca.clear();
    }
    txtRagioneSociale->setFocus();
}

void frmClienti::Form_Unload(int&) {
    // A waiting caller that got nothing stops waiting with the window.
    customerPick().SceltaInCorso = false;
}

void frmClienti::fillCombos(const CustomerListFill& fill) {
    // Every refill shows " ": a save of the card left so refuses for want of a name rather than
    // write one over the customer it showed.
    for (QComboBox* c : {txtRagioneSociale, txtCognome, txtCognomeRegForm}) {
        setComboEntries(c, c == txtRagioneSociale ? fill.names : fill.surnames);  // one model, not 50,000 rows one by one
        // Written after the entries, since a combo that receives entries may select the first one
        // and put a real customer's name in the field.
        c->setEditText(QStringLiteral(" "));
    }
    Label3->setText(Traduci(QStringLiteral("Totale Clienti")) + QStringLiteral(": ") + QString::number(fill.count));
}

// position counts from 1 and matters only while "Vedi Tutti" is ticked. Otherwise the booked
// guests are listed and no row is asked for. The list, the three name combos and the total are
// refilled together, so they describe the same customers.
void frmClienti::VisualizzaLista(int position) {
    endQuickSearch(LstClienti->model(), TextCerca);  // else Escape would bring a deleted customer back
    if (!CkVediTutti->isChecked()) {
        VisualizzaSoloClienti();
        return;
    }
    guard(QStringLiteral("Visualizza lista "), [&] {
        fillCombos(fillAllCustomers(LstClienti->model(), position));
        LstClienti->refresh();
        // An empty list has no selected row, and then there is nothing to scroll to.
        if (LstClienti->model().selectedIndex() > 0) LstClienti->scrollTo(LstClienti->currentIndex());
    });
}

void frmClienti::VisualizzaSoloClienti() {
    guard(QStringLiteral("VisualizzaSoloClienti"), [&] {
        std::vector<qint32> codes;
        // A site without the booking database lists nobody.
        if (PrenotazioniPresenti && dbPrenotazioni.isOpen()) codes = customerRegisterNeighbours().bookedGuestCodes();
        // Runs with an empty code list too, so the rows, the combos and the total are emptied
        // rather than left over from the former listing.
        fillCombos(fillBookedGuests(LstClienti->model(), codes));
        LstClienti->refresh();
    });
}

// Gives the name to a waiting caller and closes the window. True tells the calling handler to
// return at once, as the register is closing; false means it goes on as in plain browsing.
bool frmClienti::handBack(const QString& name) {
    CustomerPickState& p = customerPick();
    // The mark of an earlier hand-back is used up first: this click clears it and hands nothing
    // back, even if a caller is waiting, and the next one is treated normally.
    if (p.SceltaEseguita) {
        p.SceltaEseguita = false;
        return false;
    }
    if (!p.SceltaInCorso) return false;
    // The whole state is written before Unload, because pick() reads the name and the counter as
    // soon as the modal window returns.
    p.SceltaInCorso = false;
    p.SceltaEseguita = true;
    p.TestoScelto = name;
    ++handBacks();
    Unload();
    return true;
}

// Returns the selected row, counted from 1, or 0 when the list is empty, nothing is selected or
// the row's text is no number. A row reading " 42 " gives code 42, while the empty row of an
// unknown guest gives 0. code is to be used only when the result is not 0.
int frmClienti::selectedCustomerRow(qint32& code) const {
    const ListModel& list = LstClienti->model();
    const int row = list.selectedIndex();
    if (list.count() == 0 || row <= 0) return 0;
    bool isNumber = false;
    code = list.item(row).Text.trimmed().toInt(&isNumber);
    return isNumber ? row : 0;
}

// The look-up comes first because it makes the customer the current record, ClientiRam()[0], which
// the later steps read. A waiting caller is served before the card is filled, since the window
// closes then and the remaining queries would be wasted.
void frmClienti::lstClienti_Click() {
    qint32 code = 0;
    const int row = selectedCustomerRow(code);
    if (!row) return;
    guard(QStringLiteral("InserisciRigaSelezionata "), [&] { CercaCodClienteRam(code); });
    if (handBack(LstClienti->model().item(row).SubItems(1))) return;
    // Must stay ahead of the movements: it writes the code box from which CaricaMovimentiCliente
    // takes the customer of the open items.
    ValorizzaFrameClienti();
    CaricaMovimentiCliente(code);
    refreshCardPanel(ClientiRam()[0].Codice);
    CaricaOfferteAttive(ClientiRam()[0].Codice);
    ClienteCaricato = true;
}

// Makes the customer with the chosen name current, then offers the name to a waiting caller.
// ClienteCaricato is set only when the register stays open.
void frmClienti::txtRagioneSociale_Click() {
    QString name = txtRagioneSociale->currentText();
    guard(QStringLiteral("txtRagioneSociale_Click "), [&] { CercaNomeClienteRam(name); });
    if (handBack(txtRagioneSociale->currentText())) return;
    ClienteCaricato = true;
}

// Shows whatever record is in ClientiRam()[0], so it also empties the card when that record has
// just been cleared. The fields from memory and those from the booking database are guarded apart:
// if the second query fails, the first part stays on screen.
void frmClienti::ValorizzaFrameClienti() {
    guard(QStringLiteral("ValorizzaFrameClienti"), [&] {
        const RecordClienteRam& r = ClientiRam()[0];
        for (QGroupBox* frame : {FrDatiCliente, FrClienteDettaglio, FrClienteFiscale, FrMovimentiCliente})
            frame->setTitle(QStringLiteral(": ") + shownCustomerName(r.Ragione_Sociale));
        TxtCodiceCliente->setText(QString::number(r.Codice));
        txtRagioneSociale->setEditText(shownCustomerName(r.Ragione_Sociale));
        txtCognome->setEditText(r.Cognome);
        TxtNome->setText(r.Nome);
        txtIndirizzo->setText(r.Indirizzo);
        txtCitta->setText(r.Citta);
        txtCap->setText(r.Cap);
        txtProvincia->setText(r.Prov);
        txtTelefono->setText(r.Telefono);
        txtCellulare->setText(r.Cellulare);
        TxtSecondoCellulare->setText(r.AltroCellulare);
        txtFax->setText(r.FAX);
        TxtIndirizzoMail->setText(r.IndirizzoMail);
        // findText answers -1 for a form that is not in the list, and the combo then shows no
        // choice instead of the former customer's.
        CmbTipoPagamento->setCurrentIndex(CmbTipoPagamento->findText(paymentFormText(r.TipoPagamento)));
        // This is a first value: when the booking database holds a contact row for the customer,
        // showGuestContact replaces it with that row's TipoContatto.
        CmbAgente->setEditText(CercaCodAgente(r.IdAgente));
        TxtNoteCliente->setText(r.NoteCliente);
        txtCognomeRegForm->setEditText(r.Cognome);
        TxtNomeRegForm->setText(r.Nome);
        // A value that is not found gives -1, which becomes 0, the blank entry.
        TxtSesso->setCurrentIndex(std::max(0, TxtSesso->findText(r.Sesso)));
        txtDataNascita->setText(r.DataNascita);
        txtCittaNatale->setText(r.CittàNatale);
        TxtStatoCivile->setText(r.StatoCivile);
        txtCategoria->setText(r.Categoria);
        ProgIdCliente->setText(QString::number(r.ProgIdCliente));
        txtData->setText(dateText(r.Data));
        cbDocumenti->setEditText(r.IdTipoDoc.trimmed().isEmpty() ? QStringLiteral(" ") : r.IdTipoDoc);
        TxtNumDoc->setText(r.DocNum);
        txtRilascio->setText(r.RilasciatoDa);
        TxtAgenzia->setText(r.NomeAgenzia);
        CkPrenotazioneInCorso->setChecked(r.PRENOTAZIONE);
        txtPIVA->setText(r.P_IVA);
        txtCodFisc->setText(r.Cod_Fisc);
        txtDesc2->setText(r.Descrizione2);
        txtInd2->setText(r.Indirizzo2);
        txtCap2->setText(r.Cap2);
        txtCitta2->setText(r.Città2);
        TxtTitolo->setText(r.Titolo);
        TxtStato->setText(r.Stato);
        TxtSitoWeb->setText(r.Sitoweb);
        TxtCartaFedelta->setText(r.CartaFedeltà);
        TxtFatturaASL->setText(r.FatturaASL);
        TxtDataFattura->setText(dateText(r.DataFattura));
        TxtCodiceSanitario->setText(r.CodiceSanitario);
        CkFatturaAslFatta->setChecked(r.FatturaAslFatta);
        CkVistoASL->setChecked(r.VistoASL);
        CkPreventivoASL->setChecked(r.PreventivoASL);
        CkSkTecnicaASL->setChecked(r.SkTecnicaASL);
        CkCommissione->setChecked(r.Commissione);
        TxtASLData->setText(r.ASLData);
        TxtASLRiferimento->setText(r.ASLRiferimento);
        TxtASLNote->setText(r.ASLNote);
        TxtDataAutorizzazione->setText(dateText(r.DataAutorizzazione));
        CmbTipoConsegna->setEditText(r.TipoConsegna);
        TxtSospeso->setText(amountDisplay(r.Sospeso));
        TxtScontoPercentuale->setText(QString::number(r.ScontoPercentuale));
        CkPrivacy->setChecked(r.StampaPrivacy != 0);
        CkEmissioneFattura->setChecked(r.FatturaEmessa != 0);
        TxtTipoContatto->setText(r.TipoContatto);
        TxtEsitoVisita->setText(r.EsitoVisita);
        CmbTipoLocazione->setEditText(r.TipoLocazione);
        TxtFiliale->setText(r.Filiale);
        TxtCampagna->setText(r.Campagna);
        TxtAnnuncio->setText(r.Annuncio);
        CmbPromoter->setEditText(r.Promoter);
        // These two have no value taken from the record in memory. Clearing them keeps the former
        // guest's journey off the card when no booking database is there to fill them.
        TxtInPartenzaPer->clear();
        TxtArrivatoDa->clear();
    });
    // The guest registration comes from the customer's contact row, as the booking window left it.
    if (!PrenotazioniPresenti || !dbPrenotazioni.isOpen()) return;
    guard(QStringLiteral("ValorizzaFrameClienti"), [&] {
        // showGuestContact reads the columns by position, 0 for RifPagamento up to 8 for
        // InPartenzaPer. A column added or moved here shifts the numbers there.
        showGuestContact(dbPrenotazioni.query(
            QStringLiteral("SELECT RifPagamento, DataRilascio, TipoContatto, DataArrivo, DataPartenza, OraArrivo, OraPartenza, "
                           "ArrivatoDa, InPartenzaPer FROM ElencoContatti WHERE IDContatto = ? LIMIT 1"),
            {ClientiRam()[0].Codice}));
    });
}

// Takes a query that has run but has not been moved to its row. Without a contact row the eight
// boxes are emptied, so nothing of the former guest stays, and CmbAgente keeps the agent already
// shown.
void frmClienti::showGuestContact(QSqlQuery row) {
    if (!row.next()) {
        for (QLineEdit* b : {TxtArrivatoDa, TxtInPartenzaPer, TxtOraArrivo, TxtOraPartenza, TxtDataRilascio, TxtDataArrivo,
                             TxtDataPartenza, TxtNotePagamento})
            b->clear();
        return;
    }
    const QString placeholder = regionalShortDate(QDate(2001, 1, 1));
    const auto date = [&](int column) {
        const QDateTime d = platform::dateTimeValue(row.value(column));
        return d.isValid() ? regionalShortDate(d.date()) : QString();
    };
    // The save stores 01/01/2001 for a missing date and 00:00 for a missing time.
    const auto laterThanPlaceholder = [&](const QString& text) { return !text.isEmpty() && CheckData(text, placeholder) > 0; };
    // An arrival stored as 14:30 shows "14:30"; midnight shows nothing, as it cannot be told from
    // a missing time.
    const auto time = [&](int column) {
        const QDateTime t = platform::dateTimeValue(row.value(column));
        return t.isValid() && t.time() != QTime(0, 0) ? t.time().toString(QStringLiteral("HH:mm")) : QString();
    };
    TxtNotePagamento->setText(row.value(0).toString());
    const QString issued = date(1), arrival = date(3), departure = date(4);
    // An issue date of 01/01/2001 or earlier shows as empty, and the arrival follows the same
    // rule.
    TxtDataRilascio->setText(laterThanPlaceholder(issued) ? issued : QString());
    // The agent's combo doubles as the contact type: card() writes it back to tipoContatto from
    // the same box.
    CmbAgente->setEditText(row.value(2).toString());
    TxtDataArrivo->setText(laterThanPlaceholder(arrival) ? arrival : QString());
    // The departure is held back only when it equals the placeholder, so unlike the other two
    // dates an earlier day is shown.
    TxtDataPartenza->setText(!departure.isEmpty() && departure != placeholder ? departure : QString());
    TxtOraArrivo->setText(time(5));
    TxtArrivatoDa->setText(row.value(7).toString());
    TxtInPartenzaPer->setText(row.value(8).toString());
    TxtOraPartenza->setText(time(6));
}

// Clears the current record and shows it, so the card is emptied by the same code that fills it.
// Setting ClienteCaricato to false makes the delete key ask for a customer from the list again.
void frmClienti::AzzeraSchedaCliente() {
    guard(QStringLiteral("AzzeraSchedaCliente"), [&] {
        AzzeraClientiRAM();
        ValorizzaFrameClienti();
        TxtCodiceCliente->setText(QStringLiteral("0"));
        ListaScarico->model().clear();
        ListaScarico->refresh();
        ClienteCaricato = false;
    });
}

void frmClienti::cmdReset_Click() {
    AzzeraSchedaCliente();
    // The name box stands on tab 0, so that tab is brought forward before the box gets the focus.
    SSTabClienti->setCurrentIndex(0);
    showFlashNotice(QStringLiteral("Inserire dati cliente..."));
    txtRagioneSociale->setFocus();
}

// Loads both movement lists and their totals. Call it after ValorizzaFrameClienti: code chooses
// the sold goods, but the open items follow the text of the code box, and with the former card
// still on screen the two lists would belong to different customers.
void frmClienti::CaricaMovimentiCliente(qint32 code) {
    guard(QStringLiteral("CaricaMovimentiCliente"), [&] {
        const CustomerMovements m = loadCustomerMovements(code, TxtCodiceCliente->text(), ListaScarico->model(), LstSospeso->model());
        // Another customer's rows: a search starts over from them.
        for (int p = 0; p < 2; ++p) {
            ListModel& list = p == 0 ? ListaScarico->model() : LstSospeso->model();
            list.search.ListaSalvata = false;
            list.search.TestoCerca.clear();
            movementSearch[p].box->clear();
        }
        ListaScarico->refresh();
        LstSospeso->refresh();
        // Dates and amounts whole: a date cut short reads as another one.
        widenColumnsToCells(ListaScarico, {2, 3, 7, 13});
        widenColumnsToCells(LstSospeso, {1, 2, 5});
        const QString total = parolaChiave(QStringLiteral("Totale")) + u' ';
        LblMovSaldati->setText(total + Traduci(QStringLiteral("Saldato")) + QStringLiteral(": ") + amountDisplay(m.soldTotal));
        LblMovSospesi->setText(total + Traduci(QStringLiteral("Sospesi")) + QStringLiteral(": ") + amountDisplay(m.openTotal));
    });
}

void frmClienti::CaricaOfferteAttive(qint32 code) {
    guard(QStringLiteral("CaricaOfferteAttive"), [&] {
        loadActiveOffers(code, ListOfferteAttive->model());
        ListOfferteAttive->refresh();
    });
}

void frmClienti::refreshCardPanel(qint32 code) {
    guard(QStringLiteral("FrameCardCliente"), [&] {
        const QStringList lines = customerRegisterNeighbours().cardLines(code);
        // value(i) gives an empty text beyond the end of the list, so a neighbour that returns
        // fewer than eight lines, or none, clears the remaining labels.
        for (int i = 0; i < 8; ++i) LblFrameCliente[i]->setText(lines.value(i));
    });
}

// Finds the customer behind a serial or lot number and shows the card and movements. The sold
// goods are cleared first, so a search without a match does not leave another customer's goods on
// screen.
void frmClienti::CercaMatricolaCliente(const QString& serial) {
    ListaScarico->model().clear();
    ListaScarico->refresh();
    std::optional<qint32> code;
    guard(QStringLiteral("CercaMatricolaCliente"), [&] {
        // A source that cannot be read is logged through this callback and the search goes on with
        // the next one. If the call itself fails, code stays empty and the user gets the same
        // message as for no match.
        code = customerOfSerial(serial, [this](const AppError& e) { TracciaErrore(e, name(), QStringLiteral("CercaMatricolaCliente")); });
    });
    if (!code) {
        NewMsgBox(QStringLiteral("Non trovata nessuna corrispondenza!"), 0);
        return;
    }
    // The row is found by its code, also when the list shows the guests only.
    ListModel& list = LstClienti->model();
    // A customer who is not among the rows, for example one without a booking while the guests are
    // listed, leaves the selection as it was; the card is still shown from memory.
    for (int i = 1; i <= list.count(); ++i)
        if (list.item(i).Text.trimmed() == QString::number(*code)) {
            list.select(i);
            LstClienti->refresh();
            break;
        }
    // handBack is not called on this path: the serial search shows the customer but does not
    // answer a caller waiting for a pick.
    CercaCodClienteRam(*code);
    ValorizzaFrameClienti();
    CaricaMovimentiCliente(*code);
}

// Copies the screen as typed, without checks or conversions: dates and amounts stay text, and the
// rules are applied by the code that receives the card. The save and the registration card both
// start from here, so the latter prints changes that have not been saved.
CustomerCard frmClienti::card() const {
    CustomerCard c;
    c.codice = TxtCodiceCliente->text();
    c.ragioneSociale = txtRagioneSociale->currentText();
    c.cognome = txtCognome->currentText();
    c.nome = TxtNome->text();
    c.cognomeRegForm = txtCognomeRegForm->currentText();
    c.nomeRegForm = TxtNomeRegForm->text();
    c.indirizzo = txtIndirizzo->text();
    c.citta = txtCitta->text();
    c.cap = txtCap->text();
    c.telefono = txtTelefono->text();
    c.codFisc = txtCodFisc->text();
    c.pIva = txtPIVA->text();
    c.desc2 = txtDesc2->text();
    c.ind2 = txtInd2->text();
    c.cap2 = txtCap2->text();
    c.citta2 = txtCitta2->text();
    c.fax = txtFax->text();
    c.tipoPagamento = CmbTipoPagamento->currentText();
    c.tipoConsegna = CmbTipoConsegna->currentText();
    c.sospeso = TxtSospeso->text();
    c.scontoPercentuale = TxtScontoPercentuale->text();
    c.agente = CmbAgente->currentText();
    c.titolo = TxtTitolo->text();
    c.statoCivile = TxtStatoCivile->text();
    c.note = TxtNoteCliente->text();
    c.stato = TxtStato->text();
    c.sesso = TxtSesso->currentText();
    c.categoria = txtCategoria->text();
    c.dataNascita = txtDataNascita->text();
    c.dataFattura = TxtDataFattura->text();
    c.fatturaAsl = TxtFatturaASL->text();
    c.cittaNatale = txtCittaNatale->text();
    c.cellulare = txtCellulare->text();
    c.mail = TxtIndirizzoMail->text();
    c.sitoWeb = TxtSitoWeb->text();
    c.cartaFedelta = TxtCartaFedelta->text();
    c.dataAutorizzazione = TxtDataAutorizzazione->text();
    c.privacy = CkPrivacy->isChecked();
    c.fatturaEmessa = CkEmissioneFattura->isChecked();
    c.agenzia = TxtAgenzia->text();
    c.secondoCellulare = TxtSecondoCellulare->text();
    c.provincia = txtProvincia->text();
    c.documento = cbDocumenti->currentText();
    c.numDoc = TxtNumDoc->text();
    c.dataRilascio = TxtDataRilascio->text();
    c.rilascio = txtRilascio->text();
    // Taken from the agent's combo on purpose of the round trip: showGuestContact puts the stored
    // contact type into that same box.
    c.tipoContatto = CmbAgente->currentText();
    c.dataArrivo = TxtDataArrivo->text();
    c.dataPartenza = TxtDataPartenza->text();
    c.oraArrivo = TxtOraArrivo->text();
    c.arrivatoDa = TxtArrivatoDa->text();
    c.inPartenzaPer = TxtInPartenzaPer->text();
    c.notePagamento = TxtNotePagamento->text();
    c.oraPartenza = TxtOraPartenza->text();
    c.prenotazioneInCorso = CkPrenotazioneInCorso->isChecked();
    c.noteAggiuntive = TxtASLNote->text();
    c.codiceSanitario = TxtCodiceSanitario->text();
    c.fatturaAslFatta = CkFatturaAslFatta->isChecked();
    c.vistoAsl = CkVistoASL->isChecked();
    c.preventivoAsl = CkPreventivoASL->isChecked();
    c.skTecnicaAsl = CkSkTecnicaASL->isChecked();
    c.commissione = CkCommissione->isChecked();
    c.aslData = TxtASLData->text();
    c.aslRiferimento = TxtASLRiferimento->text();
    return c;
}

// Ends in one of four ways: a failed write is logged and the card left as typed; a refusal is
// shown and the name box gets the focus; a stored card answers a waiting caller and closes the
// window; or it refreshes the list and empties the card for the next customer.
void frmClienti::cmdSalvaCliente_Click() {
    CustomerCard c = card();
    CustomerSaveResult r;
    bool failed = false;
    try {
        r = saveCustomerCard(c);
    } catch (...) {
        // currentError() reads the exception being handled, so it has to be called inside the
        // catch block.
        TracciaErrore(currentError(), kObj, QStringLiteral("CmdAggiungi_Click"));
        failed = true;
    }
    if (failed) return;  // nothing written; the card stays for another try
    if (!r.refusal.isEmpty()) {
        NewMsgBox(r.refusal, 48, station().programTitle);
        txtRagioneSociale->setFocus();
        return;
    }
    // The save key turns blue once the card is stored, out of use while the notice shows.
    DisegnaTasto(cmdSalvaCliente, 5, QStringLiteral("Blu"), 2, this, 0);
    // saveCustomerCard has applied the name rules to c, so the names go back to the screen as they
    // were stored. The code box is updated as well: a new customer started from "0" and now has a
    // code.
    txtRagioneSociale->setEditText(c.ragioneSociale);
    txtCognome->setEditText(c.cognome);
    TxtNome->setText(c.nome);
    TxtCodiceCliente->setText(QString::number(r.code));
    showFlashNotice(QStringLiteral("Dati Cliente Inseriti Correttamente"));
    // Does the hand-back itself instead of calling handBack, so a mark left by an earlier click
    // does not hold it up, and SceltaEseguita is not raised. The counter must go up here too, or
    // pick() would report that nothing was chosen.
    CustomerPickState& p = customerPick();
    if (p.SceltaInCorso) {
        p.SceltaInCorso = false;
        p.TestoScelto = r.name;
        ++handBacks();
        Unload();
        return;
    }
    // The list comes before the reset: listing the booked guests makes them the current customer
    // in turn, and the reset then leaves ClientiRam()[0] and the card empty.
    VisualizzaLista(1);
    AzzeraSchedaCliente();
    LstClienti->setEnabled(true);
    DisegnaTasto(cmdSalvaCliente, 5, QStringLiteral("Blu"), 1, this, 0);
}

// Deletes the ticked customers, not the one on the card. It still asks that a customer has been
// loaded from the list, so ticks alone are not enough, and any answer other than "6" leaves
// everything in place.
void frmClienti::cmdDelete_Click() {
    ListModel& list = LstClienti->model();
    if (list.count() == 0) return;
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler eliminare?"), 4) != QLatin1String("6")) return;
    if (!ClienteCaricato) {
        NewMsgBox(QStringLiteral("Selezionare un Cliente dalla lista"), 48, QStringLiteral("DivivUvida"));
        return;
    }
    std::vector<qint32> codes;
    for (int i = 1; i <= list.count(); ++i)
        if (list.item(i).Checked) codes.push_back(list.item(i).Text.trimmed().toInt());
    int deleted = 0;
    try {
        // The deletion is one unit, so after an exception no customer is gone and the list on
        // screen is still right.
        deleted = deleteCustomers(codes);
    } catch (...) {
        TracciaErrore(currentError(), kObj, QStringLiteral("cmdDelete_Click"));
        return;  // none deleted: the list keeps its rows and ticks
    }
    // The deleted rows leave the list at once; the table in memory is read again after the wait.
    for (bool again = true; again;) {
        // Removing a row moves the following ones up, so the scan starts again from the top. With
        // rows 2 and 3 ticked, removing 2 turns the other into row 2, which a scan going on to 3
        // would miss. The loop ends after a pass that finds no tick.
        again = false;
        for (int i = 1; i <= list.count(); ++i)
            if (list.item(i).Checked) {
                list.remove(i);
                again = true;
                break;
            }
    }
    // Called once, after the removals, so that the view is told of the new contents before the
    // wait begins.
    list.changed();
    Pausa(3000);
    // The memory is read again before VisualizzaLista at the end, which lists customers from it;
    // otherwise the deleted ones would return to the list.
    guard(QStringLiteral("cmdDelete_Click"), [&] { CaricaClientiRAM(); });
    // The number is that of the rows removed from Clienti, as the deletion reports it, and can
    // differ from the number of ticks.
    NewMsgBox(Traduci(QStringLiteral("Operazione Effettuata. Eliminati")) + u' ' + QString::number(deleted) + u' ' +
                  Traduci(QStringLiteral("Clienti")),
              0);
    VisualizzaLista(1);
}

// The column widths are stored here and not in Form_Unload, so a window closed by a hand-back
// keeps the widths of the last "Esci". A failure to store them does not keep the window open.
void frmClienti::CmdClose_Click() {
    guard(QStringLiteral("CmdClose_Click"), [&] {
        const StoredWidths widths[] = {{LstClienti, 15}, {ListaScarico, 26}, {LstOfferte, 6}, {ListOfferteAttive, 6}, {LstSospeso, 7}};
        for (const StoredWidths& w : widths) {
            QString section;
            ScriviLarghezzaCampiLista(w.list->model(), w.columns, section);
        }
    });
    Unload();
}

// Gives each ticked offer to each ticked customer after checking, in this order, that an offer is
// ticked, that the first ticked one has a number, and that there is a customer on the card or a
// tick in the list.
void frmClienti::CmdAssegna_Click() {
    const QString proc = QStringLiteral("CmdAssegna_Click");
    ListModel& offers = LstOfferte->model();
    int first = 0;
    for (int i = 1; i <= offers.count() && !first; ++i)
        if (offers.item(i).Checked) first = i;
    if (!first || offers.item(first).Text.trimmed().toInt() == 0) {
        NewMsgBox(QStringLiteral("Attenzione, selezionare una offerta"), 0);
        return;
    }
    ListModel& customers = LstClienti->model();
    std::vector<qint32> ticked;
    for (int i = 1; i <= customers.count(); ++i)
        if (customers.item(i).Checked) ticked.push_back(customers.item(i).Text.trimmed().toInt());
    if (TxtCodiceCliente->text() == QLatin1String("0") && ticked.empty()) {
        NewMsgBox(QStringLiteral("Cliente Non trovato"), 0);
        return;
    }
    if (NewMsgBox(QStringLiteral("Assegna Offerta"), 4, QStringLiteral("Assegna Offerta")) != QLatin1String("6")) return;
    CaricamentoInCorso->show();
    // The work below keeps the event loop busy, so the notice is painted now; otherwise it might
    // not appear until the work is over.
    paintNow();
    for (int i = 1; i <= offers.count(); ++i) {
        if (!offers.item(i).Checked) continue;
        const qint32 offer = offers.item(i).Text.trimmed().toInt();
        // The guard is around a single assignment: with 2 offers and 3 customers there are 6
        // units, and one that fails is logged while the others are kept.
        for (qint32 code : ticked) guard(proc, [&] { customerRegisterNeighbours().assignOffer(offer, code); });
    }
    Pausa(3000);
    // Shows the active offers of the current customer, who need not be one of the ticked ones.
    CaricaOfferteAttive(ClientiRam()[0].Codice);
    CaricamentoInCorso->hide();
}

// Takes the selected offer away from the customer on the card. The answer "7" cancels; the list is
// read again afterwards, so it shows the stored state even if the removal failed.
void frmClienti::ListOfferteAttive_DblClick() {
    ListModel& active = ListOfferteAttive->model();
    const int row = active.selectedIndex();
    if (row <= 0) return;
    if (NewMsgBox(QStringLiteral("Vuoi eliminare la voce?"), 4) == QLatin1String("7")) return;
    CaricamentoInCorso->show();
    paintNow();
    // Taken before the wait and used for both the removal and the reload, so the two concern the
    // same customer.
    const qint32 code = TxtCodiceCliente->text().trimmed().toInt();
    guard(QStringLiteral("ListOfferteAttive_DblClick"), [&] { removeCustomerOffer(code, active.item(row).Text.trimmed().toInt()); });
    Pausa(4000);
    CaricaOfferteAttive(code);
    CaricamentoInCorso->hide();
}

void frmClienti::CmdSconti_Click() {
    guard(QStringLiteral("CmdSconti_Click"), [&] {
        customerRegisterNeighbours().gestioneSconti(TxtNome->text(), txtCognome->currentText(), txtRagioneSociale->currentText(),
                                                    TxtCodiceCliente->text());
    });
    // A guard of its own: the offers are read again even when the discount editor ended with an
    // error, since it may have changed some before that. loadOffers also clears the ticks.
    guard(QStringLiteral("CmdSconti_Click"), [&] {
        customerRegisterNeighbours().loadOffers(LstOfferte->model());
        LstOfferte->refresh();
    });
}

void frmClienti::CmdStampaTessere_Click() {
    guard(QStringLiteral("CmdStampaTessere_Click"), [&] { customerRegisterNeighbours().stampaTessere(kObj); });
}

// Gives the chosen card type to the ticked customers as one unit. The panel closes only on
// success; the card panel is then refreshed for the customer on the card, whether ticked or not.
void frmClienti::CmdOkAssegna_Click() {
    const bool assigned = guard(QStringLiteral("CmdOkAssegna_Click"), [&] {
        std::vector<qint32> codes;
        ListModel& list = LstClienti->model();
        for (int i = 1; i <= list.count(); ++i)
            if (list.item(i).Checked) codes.push_back(list.item(i).Text.trimmed().toInt());
        assignCardType(codes, CmbCarta->currentText());
    });
    if (!assigned) {
        // The unit was rolled back: no customer got the card. The panel stays for another try.
        NewMsgBox(QStringLiteral("Assegnazione non riuscita: nessuna carta assegnata"), 48, station().programTitle);
        return;
    }
    FrAssegnaCarta->hide();
    FrClienteCard->show();
    showFlashNotice(QStringLiteral("Assegnazione effettuata..."));
    bool number = false;
    TxtCodiceCliente->text().trimmed().toInt(&number);
    // A code box without a number is set to "0", the mark for no customer, so the panel below is
    // asked for code 0.
    if (!number) TxtCodiceCliente->setText(QStringLiteral("0"));
    refreshCardPanel(TxtCodiceCliente->text().trimmed().toInt());
}

// Prints the fields as they stand, saved or not. There are three outcomes: a path means the file
// was written and is opened; an empty path without an error means the user gave up and is told so;
// an error is logged by the guard and nothing is opened.
void frmClienti::CmdStampaRegistration_Click() {
    const QString proc = QStringLiteral("CmdStampaRegistration_Click");
    const CustomerCard c = card();
    QString file;
    const bool written = guard(proc, [&] { file = writeRegistrationCard(c); });
    if (written && file.isEmpty()) {
        NewMsgBox(QStringLiteral("Processo di Anteprima Interrotto!"), 0);
        return;
    }
    if (!file.isEmpty()) guard(proc, [&] { openDocument(platform::localPath(file)); });
}

namespace {
// The twelve name and address columns of Clienti with their boxes.
std::vector<std::pair<const char*, QString>> recordFields(const frmClienti& w) {
    // The one place that pairs these columns with their boxes, used both for comparing and for
    // writing a row, so the two cannot drift apart. The names are UTF-8 ("Città2" has an accent),
    // which is why the callers convert them with fromUtf8.
    return {{"Ragione_Sociale", w.txtRagioneSociale->currentText()}, {"Indirizzo", w.txtIndirizzo->text()},
            {"Citta", w.txtCitta->text()}, {"Cap", w.txtCap->text()}, {"Telefono", w.txtTelefono->text()},
            {"FAX", w.txtFax->text()}, {"Cod_Fisc", w.txtCodFisc->text()}, {"P_IVA", w.txtPIVA->text()},
            {"Descrizione2", w.txtDesc2->text()}, {"Indirizzo2", w.txtInd2->text()}, {"Cap2", w.txtCap2->text()},
            {"Città2", w.txtCitta2->text()}};
}
}  // namespace

// Sets EsitoVerifica to true when the company name is not blank, and leaves it alone otherwise. A
// caller therefore has to set it to false beforehand, or an earlier true would pass for a good
// check.
void frmClienti::ControllaDati() {
    if (ram::trimSpaces(txtRagioneSociale->currentText()).isEmpty()) {
        NewMsgBox(QStringLiteral("Inserisci ragione sociale"), 48, station().programTitle);
        txtRagioneSociale->setFocus();
        return;
    }
    EsitoVerifica = true;
}

// Compares the twelve boxes with a stored row and leaves the answer in EsitoVerifica: true when at
// least one differs, false when they match.
void frmClienti::ModificaDatiRecord(const QVariantMap& row) {
    EsitoVerifica = false;
    // A comparison that cannot be made counts as a change: the caller then writes the row.
    const bool compared = guard(QStringLiteral("ModificaDatiRecord"), [&] {
        for (const auto& [column, text] : recordFields(*this)) {
            const QString name = QString::fromUtf8(column);
            // A missing column would otherwise read as an empty value and look like a real
            // difference or a match. The exception ends the comparison, is logged, and leads to
            // the answer "changed".
            if (!row.contains(name)) throw AppError(3265, QStringLiteral("Column not found: ") + name);
            // Both sides are trimmed, so "Roma " on screen and "Roma" in the row count as equal.
            // The loop does not stop at a difference, and no later match sets the result back.
            if (ram::trimSpaces(text) != ram::trimSpaces(row.value(name).toString())) EsitoVerifica = true;
        }
    });
    if (!compared) EsitoVerifica = true;
}

// Replaces the twelve columns in row and leaves its other entries untouched. The texts are trimmed
// as in ModificaDatiRecord, so a row written from here compares as unchanged afterwards.
void frmClienti::InserisciDatiRecord(QVariantMap& row) const {
    for (const auto& [column, text] : recordFields(*this)) row.insert(QString::fromUtf8(column), ram::trimSpaces(text));
}

// Shows the selected customer's card like a click on the list, but hands nothing back and loads
// neither movements nor offers. An empty list is passed over in silence, while a list with rows
// and no selection is logged as error 91.
void frmClienti::InserisciRigaSelezionata() {
    const QString proc = QStringLiteral("InserisciRigaSelezionata ") + QString::number(PassoErrore);
    const ListModel& list = LstClienti->model();
    if (list.count() > 0 && list.selectedIndex() <= 0) {
        // Rows but none chosen: there is no selected row to read.
        guard(proc, [] { throw AppError(91, QStringLiteral("No row selected")); });
        return;
    }
    qint32 code = 0;
    if (!selectedCustomerRow(code)) return;
    guard(proc, [&] { CercaCodClienteRam(code); });
    ValorizzaFrameClienti();
    ClienteCaricato = true;
}

namespace {
QString printedOn() { return Traduci(QStringLiteral("Stampa del")) + u' ' + regionalShortDate(platform::now().date()); }
}  // namespace

// Prints the rows now in the list, so with "Vedi Tutti" off the total at the foot counts the
// guests and not the whole table.
void frmClienti::CmdStampa_Click() {
    const QString proc = QStringLiteral("CmdStampa_Click");
    const int rows = LstClienti->model().count();
    if (rows == 0) {
        NewMsgBox(QStringLiteral("Lista vuota"), 0);
        return;
    }
    PrintJob job;
    RigaStampa& head = job.array[0];
    head.Testo[5] = printedOn() + QStringLiteral("     ") + Traduci(QStringLiteral("STAMPA ELENCO CLIENTI"));
    head.Testo[6] = Traduci(QStringLiteral("Selezioni: Elenco Completo"));
    head.Testo[7] = QStringLiteral("*");
    RigaStampa& foot = job.array[3];
    foot.Testo[1] = Traduci(QStringLiteral("Totale Clienti")) + QStringLiteral(": ") + QString::number(rows);
    foot.Allineamento[1] = 1;
    foot.Testo[2] = QStringLiteral("*");
    guard(proc, [&] {
        qint16 kind = 0;
        QString list = QStringLiteral("ListaClientiProgramma");
        // The job is moved into the preview, so head and foot, which refer to its rows, must not
        // be used after this call.
        CaricaAnteprimaStampa(LstClienti->model(), 15, kind, list, PreviewCaller{kObj}, QString(), QString(), std::move(job));
    });
}

// A drawn key (element k, button k + 1) runs the key it stands for.
void frmClienti::ClickPulsante(int index) {
    runStep(name(), QStringLiteral("ClickPulsante"), [&] { EffettoTasto(index, this, 1); });
    // The place in the table is the drawn key's number minus one. The two null entries are numbers
    // without a button here, and the test below passes over them as it does over an index outside
    // 0 to 7.
    QPushButton* const keys[] = {CmdStampa, nullptr, nullptr, cmdDelete, cmdSalvaCliente, cmdReset, CmdTabelle, CmdClose};
    // Going through click() runs the same connected handler as the real button, and Qt ignores the
    // call while that button is disabled.
    if (index >= 0 && index < 8 && keys[index]) keys[index]->click();
}

// Without the approval these fields are out of use but keep their contents, and card() still reads
// them: unticking the box does not erase what was typed.
void frmClienti::CkVistoASL_Click() {
    const bool seen = CkVistoASL->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{CkPreventivoASL, CkSkTecnicaASL, CkCommissione, TxtASLData, TxtASLRiferimento, TxtDataFattura})
        w->setEnabled(seen);
}

// Maps the panel's index to a list, its column count and its second title. For the two movement
// lists the title ends with the name now in the name box, so it has to be the customer whose rows
// are listed.
void frmClienti::CmdStampaLista_Click(int index) {
    ListView* list = nullptr;
    QString second;
    qint16 columns = 0;
    switch (index) {
    case 0:
        list = LstClienti, columns = 15;
        second = Traduci(QStringLiteral("Stampa")) + u' ' + Traduci(QStringLiteral("Clienti"));
        break;
    case 1:
        list = ListaScarico, columns = 26;
        second = Traduci(QStringLiteral("Saldato")) + QStringLiteral(": ") + txtRagioneSociale->currentText();
        break;
    case 3:
        list = LstSospeso, columns = 7;
        second = Traduci(QStringLiteral("Sospeso")) + QStringLiteral(": ") + txtRagioneSociale->currentText();
        break;
    default:
        return;
    }
    guard(QStringLiteral("CmdStampaLista_Click"), [&] {
        QString first = printedOn();
        qint32 code = 0;
        StampaLista(list->model(), first, second, columns, 0, 0, 0, QString(), code);
    });
}

void frmClienti::CmdTabelle_Click() {
    tables_->toggle();
    // isHidden tells whether the frame itself was hidden and does not depend on the window being
    // visible. Showing the customer list again is left to afterHide, set in build().
    if (!FrTabelle->isHidden()) LstClienti->hide();
}

void frmClienti::ListaTabelle_Click() { tables_->pick(); }

// The movements list holds the customer's sale movements alone, so every row reaches the viewer as
// a customer card: "Scheda=" and the row's document kind.
void frmClienti::ListaScarico_Click() {
    const ListModel& m = ListaScarico->model();
    const int row = m.selectedIndex();
    if (row <= 0) return;
    DocumentViewRequest r;
    guard(QStringLiteral("ListaScarico_Click"), [&] {
        const ListItem& item = m.item(row);
        r.kind = QStringLiteral("Scheda=") + item.SubItems(9);
        // SubItems leaves out the first column, which is the row's Text, so SubItems(6), the date,
        // is column 7, one of those widened in CaricaMovimentiCliente.
        r.number = item.SubItems(5);
        r.date = item.SubItems(6);
    });
    guard(QStringLiteral("ListaScarico_Click"), [&] { documentViewer().open(r); });
}

// Rebuilds the company names of the customers listed, ticked or not. The extent therefore follows
// the view: with "Vedi Tutti" off only the listed guests are renamed, and with it on the whole
// register is.
void frmClienti::Command3_Click() {
    std::vector<qint32> codes;
    const ListModel& m = LstClienti->model();
    for (int i = 1; i <= m.count(); ++i) codes.push_back(m.item(i).Text.trimmed().toInt());
    // One unit: the result is either that the names were rebuilt or that none changed. It is kept
    // for the message, which waits until the memory has been read again.
    const bool rebuilt = guard(QStringLiteral("Command3_Click"), [&] { rebuildCompanyNames(codes); });
    // The station's customers, and the list, take the names just written: else the card would show
    // the old name and its save would write it back.
    guard(QStringLiteral("Command3_Click"), [&] { CaricaClientiRAM(); });
    NewMsgBox(rebuilt ? QStringLiteral("Operazione Effettuata") : QStringLiteral("Operazione Non Eseguita correttamente!"), 0);
    // Lists again from the memory just reloaded, so the rows and the name combos show the stored
    // names.
    VisualizzaLista(1);
}
