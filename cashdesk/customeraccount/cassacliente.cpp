/*
 * Builds and runs the customer account window: choosing a customer or room, gathering sale lines
 * by barcode or from the product picker, totalling them with discount and deposits, and going on
 * to the bill or the till. The constructor builds the controls and then connects them; Form_Load
 * fills them, and Form_Activate brings up the consumption of a booking already set. Saving,
 * loading and the till sale go through service slots installed at load. Customer, booking, room
 * and card are held as texts in which "0" means none. CalcolaTotale has to run before
 * CalcolaImportiDovuti, which works on its result.
 */
#include "cashdesk/customeraccount/cassacliente.h"

#include "cashdesk/base/cashdeskroles.h"
#include "cashdesk/customeraccount/accountlines.h"
#include "cashdesk/customeraccount/accountreceipt.h"
#include "cashdesk/customeraccount/accountsearch.h"
#include "core/forms/overpanel.h"
#include "core/base/errorlog.h"
#include "core/base/saleline.h"
#include "core/base/wincolor.h"
#include "core/base/featuretocome.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/inifiles.h"
#include "core/base/programexit.h"
#include "platform/apperror.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/keyboardswitch.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/touchkey.h"
#include "core/forms/formbackground.h"
#include "core/forms/skinelements.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/modalhost.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/forms/touchkey.h"
#include "core/settings/interfacesettings.h"
#include "core/startup/captions.h"
#include "hotel/charges.h"
#include "hotel/occupants.h"
#include "hotel/roombill.h"
#include "hotel/rooms.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerregister.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "warehouse/serialregister.h"
#include "warehouse/warehouses.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QPointer>
#include <QTabWidget>

using platform::Currency;
namespace col = accountline;
namespace cons = accountline::consumption;

namespace {

const QString kName = QStringLiteral("CassaCliente");

// A static inside a function is made on first use, so an installer that runs at load from another
// source file finds it ready whatever the order of initialisation.
ServiceInstallers<CustomerAccountServices>& installers() {
    static ServiceInstallers<CustomerAccountServices> i;
    return i;
}

CustomerAccountServices defaults() {
    CustomerAccountServices s;
    const QString f = QStringLiteral("CassaCliente.");  // kName may not be made yet: installers run at load
    s.CaricaConsumi = toCome<void(CassaCliente&)>(f + QStringLiteral("CaricaConsumi"));
    s.CaricaGeneri = toCome<void(CassaCliente&, qint16)>(f + QStringLiteral("CaricaGeneri"));
    s.CaricaSchede = toCome<void(CassaCliente&, const QString&)>(f + QStringLiteral("CaricaSchede"));
    s.SchedeCliente_Click = toCome<void(CassaCliente&)>(f + QStringLiteral("SchedeCliente_Click"));
    s.CmdRegistraScheda_Click = toCome<void(CassaCliente&)>(f + QStringLiteral("CmdRegistraScheda_Click"));
    s.CmdScontrinoCassa_Click = toCome<void(CassaCliente&)>(f + QStringLiteral("CmdScontrinoCassa_Click"));
    s.CmdCerca_Click = toCome<void(CassaCliente&)>(f + QStringLiteral("CmdCerca_Click"));
    s.quitProgram = [](bool) { endProgram(0); };
    installers().apply(s);
    return s;
}

// Made on first call for the same reason as installers(). The handlers fetch it at each click and
// keep no copy, so functions installed or reset later take effect at once.
CustomerAccountServices& services() {
    static CustomerAccountServices s = defaults();
    return s;
}

// Paging of the genre keys: page counts from 1, and count is the number of departments to show
// over all pages, set by CaricaGeneri.
struct Pages {
    qint16 page = 1, count = 0;
};
Pages& pages() {
    static Pages p;
    return p;
}

// Puts the slots back to their defaults with the installers applied again, and the picker back to
// page 1. It is registered below as a state reset.
void resetAccount() {
    services() = defaults();
    pages() = Pages{};
}

// The till's "Cliente" key: the window on the till's customer (empty: none chosen), modal.
void openForTill(const QString& ragioneSociale) {
    // The customer is chosen before Show because a modal Show returns once the window has been
    // closed. CmbClienti_Click allows for this by setting the focus only when the window is
    // visible.
    CassaCliente& w = form<CassaCliente>();
    if (!ragioneSociale.isEmpty()) {
        w.CmbClienti->setEditText(ragioneSociale);
        w.CmbClienti_Click();
    }
    w.Show(vbModal);
}

// Runs once at load and makes the window known to the rest of the program: its reset, its factory,
// its role as the till's customer window and the till's "Cliente" key. quitProgram is missing from
// the list of slots to come because its default already does the work.
const bool registered = [] {
    registerStateReset(&resetAccount);
    registerFormFactory(kName, [] { return new CassaCliente(); });
    setDefaultCustomerTillWindow([]() -> CustomerTillWindow* { return &form<CassaCliente>(); });
    setDefaultCashDeskServices([](CashDeskServices& s) { s.customerAccount = &openForTill; });
    registerPlaceholderLister([] {
        const CustomerAccountServices& s = services();
        return slotsToCome(s.CaricaConsumi, s.CaricaGeneri, s.CaricaSchede, s.SchedeCliente_Click, s.CmdRegistraScheda_Click,
                           s.CmdScontrinoCassa_Click, s.CmdCerca_Click);
    });
    return true;
}();

// Geometry in pixels of the 1024x768 layout, kept in twips.
void at(QWidget* w, int l, int t, int wd, int h) { setTwipsGeometry(w, l * 15, t * 15, wd * 15, h * 15); }

// The name given becomes the control's object name, and some code finds controls by it:
// keyboardFor, for one, passes a field's name to the on-screen keyboard. Renaming a control here
// can therefore break a lookup elsewhere.
template <class T>
T* make(QWidget* parent, const char* name, int l, int t, int wd, int h, const QString& caption = QString()) {
    T* w = namedControl<T>(parent, QString::fromUtf8(name), caption);
    at(w, l, t, wd, h);
    return w;
}

// A mouse press on a control runs the handler; the press goes on to the control.
class PressFilter : public QObject {
public:
    PressFilter(QObject* parent, std::function<void()> handle) : QObject(parent), handle_(std::move(handle)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // A double click reaches Qt as one press followed by an event of another type, so the
        // handler runs once for it.
        if (e->type() == QEvent::MouseButtonPress) handle_();
        return false;
    }

private:
    std::function<void()> handle_;
};

// Key presses of a text box as the system's KeyPress: the handler may swallow the key.
class KeyFilter : public QObject {
public:
    KeyFilter(QObject* parent, std::function<bool(int)> handle) : QObject(parent), handle_(std::move(handle)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Return and the keypad's Enter both become 13, so handlers test one value. Keys that
        // carry no text, such as the arrows, stay at 0 and go to the control without the handler
        // seeing them.
        int ascii = 0;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ascii = 13;
        else if (k->key() == Qt::Key_Escape) ascii = 27;
        else if (k->key() == Qt::Key_Backspace) ascii = 8;
        else if (!k->text().isEmpty()) ascii = k->text().at(0).unicode();
        // A handler that answers true keeps the key from the control; false lets the control
        // process it as usual.
        return ascii != 0 && handle_(ascii);
    }

private:
    std::function<bool(int)> handle_;
};

// A text box selects its whole text when it gets the focus.
class FocusSelect : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        // The selection is queued because a mouse press that gives the focus is handled after this
        // event and would place the cursor, undoing a selection made right here.
        if (e->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(o)) QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    }
};

}  // namespace

CustomerAccountServices& customerAccountServices() { return services(); }
bool setDefaultCustomerAccountServices(std::function<void(CustomerAccountServices&)> install) {
    // services() is handed over next to the installer, so that the installer can be applied to the
    // slots in use as well as kept for a later defaults().
    return installers().add(services(), std::move(install));
}
// Both return references to the shared paging state, and CaricaGeneri writes the count through
// NumeroGeneri() while the arrow keys change the page through PaginaGeneri().
qint16& PaginaGeneri() { return pages().page; }
qint16& NumeroGeneri() { return pages().count; }

CassaCliente::CassaCliente()
    : FrCliente(this, QStringLiteral("FrCliente")),
      LblDatiCliente(this, QStringLiteral("LblDatiCliente")),
      lblIndicazioni(this, QStringLiteral("lblIndicazioni")),
      LblTotali(this, QStringLiteral("LblTotali")),
      Label1(this, QStringLiteral("Label1")),
      cmdGenere(this, QStringLiteral("cmdGenere")),
      OpRsDir(this, QStringLiteral("OpRsDir")),
      OpRsFin(this, QStringLiteral("OpRsFin")),
      OpRsAsl(this, QStringLiteral("OpRsAsl")),
      FrRicercaVeloce(this, QStringLiteral("FrRicercaVeloce")),
      CmbCampiRicerca(this, QStringLiteral("CmbCampiRicerca")),
      TextCerca(this, QStringLiteral("TextCerca")),
      CmdCercaLista(this, QStringLiteral("CmdCercaLista")),
      CmdStampaLista(this, QStringLiteral("CmdStampaLista")) {
    setObjectName(kName);
    setWindowFlags(Qt::Dialog);
    setCaption(QStringLiteral("Scheda Cliente"));
    setClientTwips(this, 1024 * 15, 768 * 15);
    // wire() connects through the pointers set by buildControls(), so the two cannot change
    // places.
    buildControls();
    wire();
    createSkinArrays();
}

// The occupants' view goes before the role's list it shows.
CassaCliente::~CassaCliente() { delete ViewOccupanti; }

// Creates the controls and gives them their places for the 1024x768 layout. Controls in arrays are
// placed under fixed indexes, and the other methods and the search functions address them by those
// numbers, so an index may change only together with its uses: FrCliente 0 is the line change
// panel, 2 the customer, 3 the picker and 4 the search.
void CassaCliente::buildControls() {
    const auto label = [&](QWidget* parent, int index, const char* text, int l, int t, int wd, int h) {
        QLabel* lb = LblDatiCliente.place(index, new QLabel(QString::fromUtf8(text)));
        lb->setParent(parent);
        at(lb, l, t, wd, h);
        return lb;
    };
    const auto group = [&](int index, const char* title, int l, int t, int wd, int h) {
        QGroupBox* g = FrCliente.place(index, new QGroupBox(QString::fromUtf8(title)));
        at(g, l, t, wd, h);
        return g;
    };
    const auto key = [&](QWidget* parent, const char* name, const char* caption, int l, int t, int wd, int h) {
        return make<QPushButton>(parent, name, l, t, wd, h, QString::fromUtf8(caption));
    };

    // The customer's data and the card search.
    SSTab1 = make<QTabWidget>(this, "SSTab1", 4, 4, 600, 230);
    auto* page0 = new QWidget;
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    SSTab1->addTab(page0, QStringLiteral("Scheda Cliente"));
    SSTab1->addTab(page1, QStringLiteral("Ricerca"));
    SSTab1->addTab(page2, QString());
    QGroupBox* data = group(2, "Scheda Cliente", 0, 0, 594, 198);
    data->setParent(page0);
    at(data, 0, 0, 594, 198);
    label(data, 10, "Cliente:", 6, 20, 62, 30);
    CmbClienti = make<QComboBox>(data, "CmbClienti", 70, 20, 300, 30);
    CmbClienti->setEditable(true);
    CmdClienteEsterno = key(data, "CmdClienteEsterno", "Cliente esterno", 376, 18, 104, 34);
    makeTouchKey(CmdClienteEsterno);  // "Walk-in customer" on two lines
    CmdCli = key(data, "CmdCli", "Clienti", 484, 18, 104, 34);
    label(data, 24, "Cognome:", 6, 56, 62, 30);
    CmbCognome = make<QComboBox>(data, "CmbCognome", 70, 56, 170, 30);
    CmbCognome->setEditable(true);
    label(data, 27, "Nome:", 246, 56, 44, 30);
    CmbNome = make<QComboBox>(data, "CmbNome", 292, 56, 140, 30);
    CmbNome->setEditable(true);
    CmbCF = make<QComboBox>(data, "CmbCF", 438, 56, 150, 30);
    CmbCF->setEditable(true);
    // Labels 22 and 23 start empty. CmbClienti_Click writes the address into the first and the
    // contacts into the second, and PulisciCampi clears both.
    label(data, 22, "", 6, 90, 582, 20);
    label(data, 23, "", 6, 110, 582, 20);
    label(data, 14, "Appartamento:", 6, 132, 92, 30);
    CbRoomLabel = make<QComboBox>(data, "CbRoomLabel", 100, 132, 160, 30);
    CbRoomLabel->setEditable(true);
    CkConsumiCamera = make<QCheckBox>(data, "CkConsumiCamera", 270, 132, 150, 30, QStringLiteral("Consumi camera"));
    CkDecurtazione = make<QCheckBox>(data, "CkDecurtazione", 426, 132, 162, 30, QStringLiteral("Decurtato Magazzino"));
    label(data, 13, "Note:", 6, 166, 40, 26);
    TxtNoteScheda = make<QLineEdit>(data, "TxtNoteScheda", 50, 166, 538, 26);
    txtTelefono = make<QLineEdit>(data, "txtTelefono", 0, 0, 10, 10);
    txtTelefono->hide();
    {
        // The card search: its frame holds the page, the search fields stand in a frame of their
        // own with the two search keys, the letters key and the count beside the result list.
        QGroupBox* search = group(4, "Ricerca dentro le Schede Clienti", 0, 0, 594, 198);
        search->setParent(page1);
        at(search, 0, 0, 594, 198);
        FrameRicerca = make<QGroupBox>(search, "FrameRicerca", 4, 18, 586, 72);
        const auto caption = [&](int index, const char* text, int l, int t, int wd) {
            QLabel* lb = Label1.place(index, new QLabel(QString::fromUtf8(text)));
            lb->setParent(FrameRicerca);
            at(lb, l, t, wd, 30);
        };
        caption(1, "Dal", 4, 4, 30);
        MaskDal = make<QDateEdit>(FrameRicerca, "MaskDal", 36, 4, 120, 30);
        caption(2, "Al", 162, 4, 24);
        MaskAl = make<QDateEdit>(FrameRicerca, "MaskAl", 188, 4, 120, 30);
        for (QDateEdit* d : {MaskDal, MaskAl}) {
            d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            d->setCalendarPopup(true);
        }
        caption(3, "Prodotto", 314, 4, 64);
        Descrizione = make<QComboBox>(FrameRicerca, "Descrizione", 380, 4, 202, 30);
        Descrizione->setEditable(true);
        // Wide enough for "Serial Number" on the small screen.
        caption(4, "Matricola", 4, 38, 92);
        TxtMatricolaRicerca = make<QLineEdit>(FrameRicerca, "TxtMatricolaRicerca", 98, 38, 172, 30);
        CmdCerca = key(FrameRicerca, "CmdCerca", "Cerca", 384, 36, 96, 34);
        CmdClearRicerca = key(FrameRicerca, "CmdClearRicerca", "Pulisci", 486, 36, 96, 34);
        ListaSkRicerca = make<ListView>(search, "ListaSkRicerca", 4, 94, 380, 100);
        // CaricaSchedeRicerca fills these columns by position, from the card code in 0 to the
        // balance in 6, and ListaSkRicerca_Click reads the customer's name back from column 2. The
        // order has to change in all three places or in none.
        for (const char* h : {"Cod.", "Data", "Cliente", "Pag. Diretto", "Finanziaria", "Asl", "Saldo"})
            ListaSkRicerca->model().addColumn(QString::fromUtf8(h));
        // The letters key sits with the search: the cards' own tab is closed on a hotel station.
        CmdCopiaCommissione = key(search, "CmdCopiaCommissione", "Modelli copia commissione", 390, 94, 198, 44);
        lblIndicazioni.place(7, new QLabel(QStringLiteral("Totale Schede: 0")))->setParent(search);
        at(lblIndicazioni[7], 390, 142, 198, 26);
        ProgressBar1 = make<QProgressBar>(search, "ProgressBar1", 390, 172, 198, 18);
    }
    ProgressBar1->setTextVisible(false);
    // A range of 0 to 1 keeps the bar empty and still; with both ends at 0 Qt would show it as
    // busy.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    CkPrivacy = make<QCheckBox>(page2, "CkPrivacy", 6, 6, 200, 30, QStringLiteral("Firma Privacy"));
    {
        // The dossier frame stays hidden: the search reads its options, nothing shows it.
        QGroupBox* dossiers = group(11, "Pratiche ", 6, 40, 582, 150);
        dossiers->setParent(page2);
        at(dossiers, 6, 40, 582, 150);
        struct Pair {
            ControlArray<QRadioButton>* options;
            int open, closed;
            // The open and closed indexes are not the same in each pair: finance has open at 2 and
            // closed at 3, the other two the reverse. CmdCerca_Click relies on exactly these
            // numbers.
            const char *openText, *closedText;
        } pairs[] = {{&OpRsDir, 3, 2, "Diretto Aperte", "Diretto Chiuse"},
                     {&OpRsFin, 2, 3, "Finanziaria Aperte", "Finanziaria Chiuse"},
                     {&OpRsAsl, 3, 2, "Asl Aperte", "Asl Chiuse"}};
        int top = 22;
        for (const Pair& pr : pairs) {
            auto* exclusive = new QButtonGroup(dossiers);  // one choice a pair, the three apart
            int left = 8;
            for (auto [index, text] : {std::pair{pr.open, pr.openText}, std::pair{pr.closed, pr.closedText}}) {
                QRadioButton* o = pr.options->place(index, new QRadioButton(QString::fromUtf8(text)));
                o->setParent(dossiers);
                at(o, left, top, 280, 36);
                exclusive->addButton(o);
                left += 286;
            }
            top += 42;
        }
        dossiers->hide();
    }
    SSTab1->setTabEnabled(2, false);

    // The product picker.
    QGroupBox* picker = group(3, "Scegli Prodotti/Servizi da inserire", 4, 238, 600, 250);
    // The row shares its width so that a warehouse's name and each search column read whole.
    CbMagazzino = make<QComboBox>(picker, "CbMagazzino", 8, 22, 156, 32);
    CmdIndietro = key(picker, "CmdIndietro", "<<", 168, 22, 48, 32);
    CmdAvanti = key(picker, "CmdAvanti", ">>", 220, 22, 48, 32);
    // The keys start hidden, and CaricaGeneri shows those it has a department for. Other methods
    // take a key that is not hidden as one that carries a genre.
    for (int i = 0; i <= 5; ++i) {
        QPushButton* b = cmdGenere.place(i, new QPushButton(QStringLiteral("Genere")));
        makeTouchKey(b);
        b->setParent(picker);
        at(b, 8 + i * 98, 60, 94, 40);
        b->hide();
    }
    // A quick-search panel: its caption over column, text, search and print keys in a row.
    constexpr int kPanelCaption = 18;
    // Builds one search panel and stores its parts under the same index in five control arrays.
    // Index 0 belongs to the cards, 1 to the products, 2 to the consumption to pay and 3 to the
    // consumption paid; the search and print handlers pick their list by that number.
    const auto quickSearch = [&](int index, QWidget* parent, int l, int t, int textWidth, int comboWidth, int keyWidth) {
        QGroupBox* frame = FrRicercaVeloce.place(index, new QGroupBox(QStringLiteral("   Campo Ricerca              Testo Ricerca   ")));
        frame->setParent(parent);
        // The frame is as wide as the column box, the text box, two keys and three gaps of 2
        // pixels. For the product panel that is 128 + 92 + 68 + 6 = 294, and for the others 120 +
        // 172 + 100 + 6 = 398, just inside their 400 pixel lists.
        at(frame, l, t, comboWidth + textWidth + 2 * keyWidth + 6, kPanelCaption + 32);
        QComboBox* c = CmbCampiRicerca.place(index, new QComboBox);
        c->setParent(frame);
        at(c, 0, kPanelCaption, comboWidth, 32);
        QLineEdit* e = TextCerca.place(index, new QLineEdit);
        e->setParent(frame);
        at(e, comboWidth + 2, kPanelCaption, textWidth, 32);
        QPushButton* search = CmdCercaLista.place(index, new QPushButton(QStringLiteral("Cerca")));
        search->setParent(frame);
        at(search, comboWidth + textWidth + 4, kPanelCaption, keyWidth, 32);
        QPushButton* print = CmdStampaLista.place(index, new QPushButton(QStringLiteral("Stampa")));
        print->setParent(frame);
        at(print, comboWidth + textWidth + keyWidth + 6, kPanelCaption, keyWidth, 32);
        pictureQuickSearchKeys(search, nullptr, print);
    };
    // The top is 22 less the caption height, so the frame starts at 4 and its boxes stand at 22,
    // level with the warehouse box and the arrow keys.
    quickSearch(1, picker, 272, 22 - kPanelCaption, 92, 128, 34);
    ListProdotti = make<ListView>(picker, "ListProdotti", 8, 106, 584, 138);
    for (const char* h : {"Prezzo", "Descrizione", "Giacenza", "UM", "Cod.Prod.For.", "Bar Code", "Fornitore", "Costo", "Genere",
                          "Cod.Reparto", "Iva", "Importo Iva"})
        ListProdotti->model().addColumn(QString::fromUtf8(h));

    // The card's lines.
    FrProdVend = make<QGroupBox>(this, "FrProdVend", 4, 492, 600, 272, QStringLiteral("Prodotti/Servizi in ventita"));
    label(FrProdVend, 20, "Codice a Barre", 8, 22, 100, 32);
    TxtCodiceBarre = make<QLineEdit>(FrProdVend, "TxtCodiceBarre", 110, 22, 300, 32);
    CmdClearLstVendita = key(FrProdVend, "CmdClearLstVendita", "Pulisci", 416, 20, 100, 36);
    Lines = make<ListView>(FrProdVend, "CassaCliente", 8, 60, 584, 204);
    setAccountLineColumns(Lines->model());
    // ListEliminati is a model without a view on this window. It collects the lines taken off the
    // card by CmdEliminaVoce_Click, so it needs its columns set like a list on screen.
    setRemovedLineColumns(ListEliminati);
    ListEliminati.Name = QStringLiteral("ListEliminati");

    // Cards and consumption.
    SSTab3 = make<QTabWidget>(this, "SSTab3", 610, 4, 410, 200);
    QWidget* pages3[3];
    for (QWidget*& p : pages3) p = new QWidget;
    SSTab3->addTab(pages3[0], QStringLiteral("Storico"));
    SSTab3->addTab(pages3[1], QStringLiteral("Da Pagare"));
    SSTab3->addTab(pages3[2], QStringLiteral("Pagato"));
    // The list gives up the height of the search caption: it starts at 56 and is 70 high, ending
    // at 126, above the keys at 130.
    SchedeCliente = make<ListView>(pages3[0], "SchedeCliente", 2, 38 + kPanelCaption, 400, 88 - kPanelCaption);
    // The ticks are the selection for deletion: CmdEliminaScheda_Click collects the ticked rows
    // and ignores the highlighted one.
    SchedeCliente->model().Checkboxes = true;
    for (const char* h : {"Cod.", "Data", "Cliente", "Codice Cliente"}) SchedeCliente->model().addColumn(QString::fromUtf8(h));
    CmdEliminaScheda = key(pages3[0], "CmdEliminaScheda", "Elimina", 2, 130, 96, 34);
    CmdStampaScheda = key(pages3[0], "CmdStampaScheda", "Stampa", 102, 130, 96, 34);
    LstConsumiDaPagare = make<ListView>(pages3[1], "LstConsumiDaPagare", 2, 38 + kPanelCaption, 400, 126 - kPanelCaption);
    LstConsumiPagati = make<ListView>(pages3[2], "LstConsumiPagati", 2, 38 + kPanelCaption, 400, 126 - kPanelCaption);
    setConsumptionColumns(LstConsumiDaPagare->model());
    setConsumptionColumns(LstConsumiPagati->model());
    // The column list reads its longest column's name whole ("Descrizione", "Description").
    quickSearch(0, pages3[0], 2, 2, 172, 120, 50);
    quickSearch(2, pages3[1], 2, 2, 172, 120, 50);
    quickSearch(3, pages3[2], 2, 2, 172, 120, 50);
    lblIndicazioni.place(6, new QLabel);
    lblIndicazioni[6]->hide();
    FrTotaliConsumi = make<QGroupBox>(this, "FrTotaliConsumi", 610, 208, 410, 84, QStringLiteral("Totali"));
    for (int i = 0; i <= 1; ++i) {
        QLabel* l = LblTotali.place(i, new QLabel);
        l->setParent(FrTotaliConsumi);
        at(l, 8, 22 + i * 28, 276, 26);
    }
    CmdPagamento = key(FrTotaliConsumi, "CmdPagamento", "Pagamento", 290, 20, 112, 56);
    // The view shows LstOccupanti, a model owned by the window itself, so the room handlers fill
    // the model and then refresh this view.
    ViewOccupanti = new ListView(&LstOccupanti, this);
    ViewOccupanti->setObjectName(QStringLiteral("LstOccupanti"));
    at(ViewOccupanti, 610, 296, 410, 80);
    LstOccupanti.Name = QStringLiteral("LstOccupanti");
    label(this, 28, "", 610, 380, 410, 22);
    label(this, 29, "", 0, 0, 10, 10)->hide();

    // Totals and deposits.
    const char* captions[] = {"Totale Acconto:", "Nuovo Acconto:", "TOTALE DA PAGARE", "Saldo:", "Sconto:", "TOTALE"};
    // rowOf[i] is the row on which caption i stands, since the captions keep their index order but
    // appear in another. Caption 0 goes to row 3, at 406 + 3 * 32 = 502, beside txtAcconto;
    // caption 5 goes to row 0, beside lblTotaleConto.
    const int rowOf[] = {3, 4, 2, 5, 1, 0};
    for (int i = 0; i <= 5; ++i) {
        QLabel* l = lblIndicazioni.place(i, new QLabel(QString::fromUtf8(captions[i])));
        at(l, 610, 406 + rowOf[i] * 32, 130, 30);
    }
    lblTotaleConto = make<QLabel>(this, "lblTotaleConto", 742, 406, 120, 30);
    TxtSconto = make<QLineEdit>(this, "TxtSconto", 742, 438, 120, 30);
    lblTotalePagare = make<QLabel>(this, "lblTotalePagare", 742, 470, 120, 30);
    txtAcconto = make<QLineEdit>(this, "txtAcconto", 742, 502, 120, 30);
    TxtAcconto2 = make<QLineEdit>(this, "TxtAcconto2", 742, 534, 120, 30);
    TxtSaldo = make<QLineEdit>(this, "TxtSaldo", 742, 566, 120, 30);
    // The balance is worked out by CalcolaImportiDovuti from the amount to pay and the two
    // deposits, so it cannot be typed over.
    TxtSaldo->setReadOnly(true);
    for (QLabel* l : {lblTotaleConto, lblTotalePagare}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ListaIva = make<ListView>(this, "ListaIva", 868, 406, 152, 190);
    ListaIva->model().addColumn(QStringLiteral("Descrizione"), 1100);
    ListaIva->model().addColumn(QStringLiteral("Importo"), 1000, 1);

    // Keys.
    CmdRegistraScheda = key(this, "CmdRegistraScheda", "Salva", 610, 602, 98, 70);
    CmdScontrinoCassa = key(this, "CmdScontrinoCassa", "CASSA", 714, 602, 98, 70);
    CmdConto = key(this, "CmdConto", "Conto", 818, 602, 98, 70);
    CmdPulisci = key(this, "CmdPulisci", "Pulisci", 922, 602, 98, 70);
    CmdPuntoCassa = key(this, "CmdPuntoCassa", "Punto cassa", 610, 680, 98, 70);
    CmdTavoliZorid = key(this, "CmdTavoliZorid", "Tavoli", 714, 680, 98, 70);
    CmdEsci = key(this, "CmdEsci", "Esci", 818, 680, 98, 70);
    ImgHelp = key(this, "ImgHelp", "?", 922, 680, 46, 70);
    ImgKeyVirtual = make<QLabel>(this, "ImgKeyVirtual", 974, 680, 46, 70);
    ImgKeyVirtual->setAlignment(Qt::AlignCenter);

    // The line change panel, over the picker.
    QGroupBox* panel = group(0, "Cambio Importo Prodotto/Servizio", 0, 0, 10, 10);
    // This panel's place is given directly in twips, replacing the small pixel size it was made
    // with. Form_Load sets the same four figures again, so both places have to agree.
    setTwipsGeometry(panel, 5280, 2880, 5775, 2895);
    ImgFrame = new SkinImage(panel);
    ImgFrame->setObjectName(QStringLiteral("ImgFrame"));
    ImgFrame->hide();
    ImgFrame->setAttribute(Qt::WA_TransparentForMouseEvents);  // the panel's background, never touched
    label(panel, 0, "", 8, 20, 369, 20);
    label(panel, 1, "Quantità", 8, 44, 70, 30);
    TxtQuantita = make<QLineEdit>(panel, "TxtQuantità", 80, 44, 100, 30);
    label(panel, 2, "Importo", 188, 44, 70, 30);
    TxtImporto = make<QLineEdit>(panel, "TxtImporto", 260, 44, 117, 30);
    label(panel, 3, "Sconto %", 8, 80, 70, 30);
    // The discount holds three figures; its room goes to the serial number's caption.
    TxtScontoProdotto = make<QLineEdit>(panel, "TxtScontoProdotto", 80, 80, 70, 30);
    label(panel, 7, "Matricola", 156, 80, 100, 30);
    TxtMatricola = make<QLineEdit>(panel, "TxtMatricola", 258, 80, 82, 30);
    CmdMatricola = key(panel, "CmdMatricola", "...", 344, 80, 33, 30);
    LblPrezzoPieno = make<QLabel>(panel, "LblPrezzoPieno", 8, 112, 200, 16, QStringLiteral("Prezzo reale"));
    CmdConfermaCambio = key(panel, "CmdConfermaCambio", "Conferma", 8, 130, 118, 56);
    CmdEsciCambio = key(panel, "CmdEsciCambio", "Annulla", 132, 130, 118, 56);
    CmdEliminaVoce = key(panel, "CmdEliminaVoce", "Rimuovi", 256, 130, 121, 56);
    panel->hide();

    CaricamentoInCorso = make<QGroupBox>(this, "CaricamentoInCorso", 0, 0, 10, 10, QStringLiteral("Caricamento"));
    setTwipsGeometry(CaricamentoInCorso, 4920, 3120, 4000, 900);
    make<QLabel>(CaricamentoInCorso, "Label9", 10, 22, 240, 30, QStringLiteral("Caricamento in corso..."));
    CaricamentoInCorso->hide();
}

// Connects each control to its handler. Member handlers go through click, the search functions are
// called by their global names, and actions held in a service slot are looked up at the moment of
// the click.
void CassaCliente::wire() {
    const auto click = [this](QPushButton* b, void (CassaCliente::*f)()) { connect(b, &QPushButton::clicked, this, [this, f] { (this->*f)(); }); };
    click(CmdClearLstVendita, &CassaCliente::CmdClearLstVendita_Click);
    click(CmdEliminaVoce, &CassaCliente::CmdEliminaVoce_Click);
    click(CmdPulisci, &CassaCliente::CmdPulisci_Click);
    click(CmdEsci, &CassaCliente::CmdEsci_Click);
    click(CmdPuntoCassa, &CassaCliente::CmdPuntoCassa_Click);
    click(CmdTavoliZorid, &CassaCliente::CmdTavoliZorid_Click);
    click(CmdClienteEsterno, &CassaCliente::CmdClienteEsterno_Click);
    click(CmdCli, &CassaCliente::CmdCli_Click);
    click(CmdConfermaCambio, &CassaCliente::CmdConfermaCambio_Click);
    click(CmdEsciCambio, &CassaCliente::CmdEsciCambio_Click);
    click(CmdMatricola, &CassaCliente::CmdMatricola_Click);
    click(CmdAvanti, &CassaCliente::CmdAvanti_Click);
    click(CmdIndietro, &CassaCliente::CmdIndietro_Click);
    click(CmdPagamento, &CassaCliente::CmdPagamento_Click);
    click(CmdConto, &CassaCliente::CmdConto_Click);
    connect(CmdRegistraScheda, &QPushButton::clicked, this, [this] { services().CmdRegistraScheda_Click(*this); });
    connect(CmdScontrinoCassa, &QPushButton::clicked, this, [this] { services().CmdScontrinoCassa_Click(*this); });
    connect(CmdCerca, &QPushButton::clicked, this, [this] { services().CmdCerca_Click(*this); });
    connect(CmdClearRicerca, &QPushButton::clicked, this, [this] { ::CmdClearRicerca_Click(*this); });
    connect(CmdEliminaScheda, &QPushButton::clicked, this, [this] { ::CmdEliminaScheda_Click(*this); });
    click(CmdCopiaCommissione, &CassaCliente::CmdCopiaCommissione_Click);
    connect(ListaSkRicerca, &ListView::ItemClick, this, [this](int) { ::ListaSkRicerca_Click(*this); });
    for (int i = 0; i <= 3; ++i) {
        connect(CmdCercaLista[i], &QPushButton::clicked, this, [this, i] { ::CmdCercaLista_Click(*this, i); });
        connect(CmdStampaLista[i], &QPushButton::clicked, this, [this, i] { ::CmdStampaLista_Click(*this, i); });
        // This clears text that does not belong to a running search. The key filter below sees a
        // key before the box takes it in, so the search has already handled the key when
        // textChanged arrives.
        connect(TextCerca[i], &QLineEdit::textChanged, this, [this, i] { TextCerca_Change(i); });
        // Answering false lets the typed character go on into the box after the list has been
        // searched with it.
        TextCerca[i]->installEventFilter(new KeyFilter(this, [this, i](int k) {
            TextCerca_KeyPress(i, k);
            return false;
        }));
    }
    TxtCodiceBarre->installEventFilter(new PressFilter(this, [this] { keyboardFor(TxtCodiceBarre); }));
    TxtSconto->installEventFilter(new PressFilter(this, [this] { keyboardFor(TxtSconto); }));
    // The change panel's figures on the number pad: a touch station has no other keys to type
    // the quantity, the line's discount or the amount with.
    for (QLineEdit* e : {TxtQuantita, TxtScontoProdotto, TxtImporto})
        e->installEventFilter(new PressFilter(this, [this, e] {
            if (interfaceSettings().TastieraVirtualeAttiva) showNumberPad(*this, e);
        }));
    // Entering a field of the change panel selects its whole text.
    for (QLineEdit* e : {TxtQuantita, TxtImporto, TxtScontoProdotto, TxtMatricola})
        e->installEventFilter(new FocusSelect(this));
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ApriManualeForm(this, 0); });
    // The keyboard picture is a QLabel and has no clicked signal, so a press filter stands in for
    // one.
    ImgKeyVirtual->installEventFilter(
        new PressFilter(ImgKeyVirtual, [this] { guard(QStringLiteral("ImgKeyVirtual_Click"), [&] { ::ImgKeyVirtual_Click(*this); }); }));
    for (int i = 0; i <= 5; ++i) connect(cmdGenere[i], &QPushButton::clicked, this, [this, i] { cmdGenere_Click(i); });
    // activated fires when the user picks an entry and not when code changes the text. The
    // handlers rely on this: CmbClienti_Click and others write into these boxes without setting
    // off one another.
    connect(CmbClienti, &QComboBox::activated, this, [this](int) { CmbClienti_Click(); });
    connect(CmbCF, &QComboBox::activated, this, [this](int) { CmbCF_Click(); });
    connect(CmbCognome, &QComboBox::activated, this, [this](int) { CmbCognome_Click(); });
    connect(CbRoomLabel, &QComboBox::activated, this, [this](int) { CbRoomLabel_Click(); });
    connect(CbMagazzino, &QComboBox::activated, this, [this](int) { CbMagazzino_Click(); });
    // clicked is not sent by setChecked, which is why setConsumiCamera calls the handler itself.
    connect(CkConsumiCamera, &QCheckBox::clicked, this, [this] { CkConsumiCamera_Click(); });
    connect(ViewOccupanti, &ListView::ItemClick, this, [this](int) { LstOccupanti_Click(); });
    connect(ListProdotti, &ListView::ItemClick, this, [this](int) { ListProdotti_Click(); });
    connect(SchedeCliente, &ListView::ItemClick, this, [this](int) { SchedeCliente_Click(); });
    connect(Lines, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { CassaCliente_DblClick(); });
    connect(LstConsumiDaPagare, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { LstConsumiDaPagare_DblClick(); });
    for (ListView* l : {Lines, LstConsumiDaPagare}) l->setTapOpensSelectedRow(true);
    // The discount changes the amount to pay, which CalcolaImportiDovuti then uses. In the other
    // order the balance would be worked out from the total before the change.
    connect(TxtSconto, &QLineEdit::textChanged, this, [this] {
        CalcolaTotale();
        CalcolaImportiDovuti();
    });
    connect(txtAcconto, &QLineEdit::textChanged, this, [this] { CalcolaImportiDovuti(); });
    connect(TxtAcconto2, &QLineEdit::textChanged, this, [this] { CalcolaImportiDovuti(); });
    TxtAcconto2->installEventFilter(new PressFilter(this, [this] { TxtAcconto2_MouseDown(); }));
    // The handler adds the character to the box itself, so the key is swallowed here; let through,
    // it would appear twice.
    TxtCodiceBarre->installEventFilter(new KeyFilter(this, [this](int k) {
        TxtCodiceBarre_KeyPress(k);
        return true;
    }));
    CmbClienti->lineEdit()->installEventFilter(new KeyFilter(this, [this](int k) {
        CmbClienti_KeyPress(k);
        return false;
    }));
    // Enter in the amount, quantity or discount confirms the change and is swallowed. Other keys
    // reach the field unchanged.
    for (QLineEdit* e : {TxtImporto, TxtQuantita, TxtScontoProdotto})
        e->installEventFilter(new KeyFilter(this, [this](int k) {
            if (k != 13) return false;
            CmdConfermaCambio_Click();
            return true;
        }));
}

// --- Load, activation, clearing, leaving ---

void CassaCliente::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    const StationState& st = station();
    guard(proc, [&] {
        setTwipsGeometry(CaricamentoInCorso, 4920, 3120, 4000, 900);
        setTwipsGeometry(FrCliente[0], 5280, 2880, 5775, 2895);
    });
    guard(proc, [&] {
        SSTab1->setTabText(0, Traduci(QStringLiteral("Scheda Cliente")));
        SSTab1->setTabText(1, Traduci(QStringLiteral("Ricerca")));
        SSTab1->setTabText(2, QString());
        SSTab1->setTabVisible(2, false);  // the privacy page is switched off: no blank tab to touch
    });
    guard(proc, [&] {
        // A station with the booking part works by rooms, so it gets the room box and occupants
        // and its card tab is closed. Any other station works by cards and has the room controls
        // hidden.
        if (st.bookingPart) {
            SSTab3->setTabEnabled(0, false);
            CaricaOccupantiStanza(0, LstOccupanti, false);
            ComboField rooms;
            // The rooms in house, as the cash desk offers them: a free room, or one booked and not
            // checked in, has no stay to charge; a guest leaving today is still in the room.
            CaricaStanze(rooms, 3, platform::now().date(), platform::now().date(), false);
            CbRoomLabel->clear();
            CbRoomLabel->addItems(rooms.list);
            CbRoomLabel->setEditText(QString());
            CbRoomLabel->show();
            LblDatiCliente[14]->show();
        } else {
            SSTab3->setTabEnabled(0, true);
            CbRoomLabel->hide();
            LblDatiCliente[14]->hide();
            CaricaSchede(QString());
        }
    });
    guard(proc, [&] {
        SSTab3->setTabText(1, Traduci(QStringLiteral("Da Pagare")));
        SSTab3->setTabText(2, Traduci(QStringLiteral("Pagato")));
    });
    guard(proc, [&] {
        ListModel names;
        CaricaMagazzini(names, false);
        CbMagazzino->clear();
        for (const ListItem& i : names.items()) CbMagazzino->addItem(i.Text);
        // List rows count from 1 with 0 for none selected, while a combo box counts from 0 with -1
        // for none. Taking 1 off turns row 1 into entry 0 and no selection into -1.
        CbMagazzino->setCurrentIndex(names.selectedIndex() - 1);
        // CbMagazzino_Click writes this value under the same file, key and section. A station that
        // has none gets "0".
        TxtIdMagazzino = LeggiIni(settings::filePath(settings::File::StationSetUp), QStringLiteral("TipoMagazzino"), kName, QStringLiteral("0"));
        if (!isRegionalNumber(TxtIdMagazzino)) throw AppError(13, QStringLiteral("Type mismatch"));
        CbMagazzino->setEditText(CercaIdMagazzino(static_cast<qint16>(FormattaNumero(TxtIdMagazzino, false))));
        const int k = CbMagazzino->findText(CbMagazzino->currentText());
        if (k >= 0) CbMagazzino->setCurrentIndex(k);
    });
    guard(proc, [&] {
        // The page goes back to 1 before the keys are filled, since the paging state is shared and
        // outlives the window.
        PaginaGeneri() = 1;
        CaricaGeneri(1);
    });
    guard(proc, [&] {
        const QDate today = platform::now().date();
        // The search opens on the current year, from 1 January to today; CmdClearRicerca_Click
        // later widens it to start in 2000.
        MaskDal->setDate(QDate(today.year(), 1, 1));
        MaskAl->setDate(today);
    });
    guard(proc, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        const auto paint = [](QWidget* w, qint32 back, qint32 fore) {
            setBackColor(w, static_cast<WinColor>(back));
            setForeColor(w, static_cast<WinColor>(fore));
        };
        paint(Lines, ui.ListBackColor1, ui.ListForeColor1);
        for (ListView* v : {SchedeCliente, ListProdotti, ListaSkRicerca}) paint(v, ui.ListBackColor2, ui.ListForeColor2);
        for (ListView* v : {Lines, SchedeCliente, ListProdotti, ListaSkRicerca}) {
            v->model().Font = stationListFont();
            v->model().changed();
        }
        for (int i : {0, 1, 2, 3, 4, 5, 7}) setForeColor(lblIndicazioni[i], static_cast<WinColor>(ui.ListTitleColor1));
        // exists() lets the list name more labels than are built. In the loop on Label1 below,
        // indexes 1 to 4 are there and 5 is passed over.
        for (int i : {0, 1, 2, 7, 10, 13, 20})
            if (LblDatiCliente.exists(i)) setForeColor(LblDatiCliente[i], static_cast<WinColor>(ui.ListTitleColor2));
        for (int i = 1; i <= 5; ++i)
            if (Label1.exists(i)) setForeColor(Label1[i], static_cast<WinColor>(ui.ListTitleColor2));
        for (QWidget* w : std::initializer_list<QWidget*>{FrProdVend, CkConsumiCamera, FrCliente[2], FrCliente[3], FrCliente[4], FrameRicerca,
                                                          CkPrivacy})
            paint(w, ui.Sfondo2, ui.ListTitleColor2);
    });
    guard(proc, [&] { CaricaSfondoFrame(FrCliente[0], ImgFrame); });
    guard(proc, [&] {
        // The quick-search panels: list, default column, columns offered (the consumption lists
        // all but their last, the customer).
        const std::tuple<int, ListView*, qint16, qint16> panels[] = {
            {0, SchedeCliente, 3, 4}, {1, ListProdotti, 2, 12}, {2, LstConsumiDaPagare, 4, 7}, {3, LstConsumiPagati, 2, 7}};
        // The window lays its panels out itself (in pixels): their column boxes are filled and
        // each takes the quick search's caption, in the station's language.
        for (const auto& [i, view, column, count] : panels) {
            fillSearchColumns(CmbCampiRicerca[i], view->model(), column, count);
            FrRicercaVeloce[i]->setTitle(quickSearchCaption());
        }
    });
    PulisciCampi(0);
    ElencaClienti();  // the names to choose from, whoever opens the window
    guard(proc, [&] {
        SSTab1->setCurrentIndex(0);
        SSTab1->setTabEnabled(2, false);
    });
    guard(proc, [&] {
        createSkinElements(*this, 1, 13);
        // The numbers 2, 12 and 7 given with the keys are those ClickPulsante acts on: save, bill
        // and leave. A key moved to another number has to be moved there too.
        DisegnaTasto(CmdRegistraScheda, 2, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(CmdConto, 12, QStringLiteral("Blu"), 2, this, 0);
        DisegnaTasto(CmdEsci, 7, QStringLiteral("Grigio"), 1, this, 0);
        createSkinElements(*this, kSkinBackground, kSkinBackground);  // the background's element
        CaricaSfondoForm(*this);
    });
    guard(proc, [&] { showKeyboardIcon(*this, interfaceSettings().TastieraVirtualeAttiva); });
    guard(proc, [&] {
        // Column widths are read back by section name. CmdEsci_Click and storeProductListWidths
        // write under the same names, so a section renamed in one place would lose the widths the
        // user has set.
        const std::pair<ListView*, const char*> lists[] = {{Lines, "CassaClienteVend"}, {ListProdotti, "ListaProdottiClienteVend"},
                                                           {SchedeCliente, "SchedaClienteVend"}, {ListaSkRicerca, "ListaSchedaCliente"},
                                                           {ListaIva, "ListaIvaSchedaCliente"}, {LstConsumiDaPagare, "LstConsumiDaPagare"},
                                                           {LstConsumiPagati, "LstConsumiPagati"}};
        for (const auto& [view, section] : lists) {
            QString s = QString::fromLatin1(section);
            LeggiLarghezzaCampiLista(view->model(), static_cast<qint16>(view->model().columnCount()), s, view->model());
        }
    });
    guard(proc, [&] {
        // While the window is loading nothing on it counts as visible, so the test that matters is
        // isHidden, which says whether CaricaGeneri left the first key without a department. If it
        // has one, its products are listed straight away.
        if (cmdGenere[0]->isVisible() || !cmdGenere[0]->isHidden()) cmdGenere_Click(0);
    });
    refreshLists();
}

void CassaCliente::Form_Activate() {
    const QString proc = QStringLiteral("Form_activate");
    guard(proc, [&] { CheckDimensioniForm(this); });
    guard(proc, [&] {
        if (!station().bookingPart) CkConsumiCamera->hide();
    });
    // A booking other than "0" was set by whoever opened the window. Its room is shown, and with
    // no customer set the account opens on the whole room; with a customer it opens on that
    // customer alone.
    if (TxtCodPrenotazione != QLatin1String("0")) {
        guard(proc, [&] { CbRoomLabel->setEditText(CercaNumeroStanza(TxtNumStanza.toInt())); });
        // With the customer at "0" this ticks the room box, otherwise it clears it. It has to come
        // before the load below, because the handler behind it may change the customer.
        guard(proc, [&] { setConsumiCamera(TxtCodCliente == QLatin1String("0")); });
        guard(proc, [&] { CaricaConsumi(); });
    }
    guard(proc, [&] { CalcolaTotale(); });
}

// Readies the window before the booking shell shows it: a fresh list of rooms, no customer and no
// booking. With the booking at "0", Form_Activate skips the loading of consumption until a room or
// customer is chosen.
void CassaCliente::prepareForBookingShell() {
    guard(QStringLiteral("tbScheda"), [&] {
        ComboField rooms;
        CaricaStanze(rooms, 3, platform::now().date(), platform::now().date(), false);
        CbRoomLabel->clear();
        CbRoomLabel->addItems(rooms.list);
        CbRoomLabel->setEditText(QString());
    });
    TxtCodPrenotazione = TxtCodCliente = QStringLiteral("0");
    ElencaClienti();
}

// Mode 0 clears the whole window, with customer, card, booking and lists. Any other mode keeps
// those and clears the lines, figures, notes, deposits and barcode; ListaSkRicerca_Click uses mode
// 1 that way.
void CassaCliente::PulisciCampi(qint16 mode) {
    const QString proc = QStringLiteral("PulisciCampi");
    if (mode == 0) {
        guard(proc, [&] {
            for (QComboBox* c : {CmbClienti, CmbCognome, CmbNome, CmbCF}) c->setEditText(QStringLiteral(" "));
            TxtNoteScheda->clear();
            // "0" is the mark for none in all four codes, and other methods compare against that
            // exact text, so an empty string would not do here.
            TxtCodiceScheda = TxtCodCliente = TxtNumStanza = TxtCodPrenotazione = QStringLiteral("0");
            FrProdVend->setTitle(Traduci(QStringLiteral("Nuova Scheda")));
            for (ListView* v : {SchedeCliente, LstConsumiDaPagare, LstConsumiPagati, Lines}) v->model().clear();
        });
    }
    try {
        TotaleScheda = Currency();
        for (int i : {22, 23}) LblDatiCliente[i]->clear();
        // No amount is different from an amount of zero: the label goes blank and totalToPay holds
        // nothing.
        showTotalToPay(std::nullopt);
        lblTotaleConto->clear();
        // Clearing these three fields would otherwise send textChanged and start a calculation for
        // each while the window is half cleared. The blockers end with the try block, so later
        // typing is heard again.
        const QSignalBlocker b1(TxtSconto), b2(txtAcconto), b3(TxtAcconto2);
        for (QLineEdit* e : {txtTelefono, TxtNoteScheda, txtAcconto, TxtAcconto2, TxtSaldo, TxtSconto, TxtCodiceBarre}) e->clear();
        Lines->model().clear();
        CkDecurtazione->setChecked(false);
        // "0" allows lines to be removed; CmdEliminaVoce_Click refuses when this reads "1".
        TxtEmissioneFattura = QStringLiteral("0");
    } catch (...) {
    }
    refreshLists();
}

// PulisciCampi(0) also empties the list of cards, so the cards are loaded again right after it.
// The total is then worked out on the empty lines to bring the labels and headings up to date.
void CassaCliente::CmdPulisci_Click() {
    PulisciCampi(0);
    CaricaSchede(QString());
    CalcolaTotale();
    guard(QStringLiteral("CmdPulisci_Click"), [&] { DisegnaTasto(CmdRegistraScheda, 2, QStringLiteral("Verde"), 1, this, 0); });
    focusBarcode();
}

void CassaCliente::CmdEsci_Click() {
    // Widths are written before the window goes, while the list models still hold them.
    const std::pair<ListView*, const char*> lists[] = {{ListProdotti, "ListaProdottiClienteVend"}, {Lines, "CassaClienteVend"},
                                                       {SchedeCliente, "SchedaClienteVend"}, {ListaSkRicerca, "ListaSchedaCliente"},
                                                       {ListaIva, "ListaIvaSchedaCliente"}};
    for (const auto& [view, section] : lists) {
        QString s = QString::fromLatin1(section);
        ScriviLarghezzaCampiLista(view->model(), static_cast<qint16>(view->model().columnCount()), s);
    }
    // On the master station leaving closes this window alone. On another station it ends the
    // program through the quitProgram slot.
    if (station().isMaster) {
        Unload();
        return;
    }
    services().quitProgram(true);
}

// Off the master, closing the window ends the program at once.
void CassaCliente::Form_QueryUnload(int&, int unloadMode) {
    // quitting_ covers the case that ending the program closes this window again: the inner call
    // returns here and does not start a second ending. Closings that do not come from the window's
    // own close control pass through untouched.
    if (station().isMaster || unloadMode != vbFormControlMenu || quitting_) return;
    quitting_ = true;
    services().quitProgram(false);
    quitting_ = false;
}

// The letters window for the customer shown.
void CassaCliente::CmdCopiaCommissione_Click() {
    guard(QStringLiteral("CmdCopiaCommissione_Click"), [&] {
        Form* letters = formByName(QStringLiteral("FrmStampaModelli"));
        if (!letters) return;
        // The customer's name is put into the other window's box before it is shown, since a modal
        // Show holds this method until that window closes.
        if (QWidget* box = letters->control(QStringLiteral("CmbCliente"))) setControlText(box, CmbClienti->currentText());
        letters->Show(vbModal);
    });
}

// The plan the till was opened over is put away when the till returns. The till's own modal
// showing returns only once every window opened from it has returned, so a plan opened again
// meanwhile (the account's or the till's "Tavoli") is the one the user works in: it stays.
void CassaCliente::CmdPuntoCassa_Click() {
    Hide();
    const QString planName = station().layout1024 ? QStringLiteral("frmnewstanza") : QStringLiteral("frmNewStanza800x600");
    // A QPointer turns null if the plan is destroyed while the till is open, so the comparison
    // below never uses a dead pointer. The show count catches the other case, the same plan window
    // shown again in the meantime.
    const QPointer<Form> before = formregistry::find(planName);
    const quint64 shows = before ? before->showCount() : 0;
    if (Form* till = formByName(QStringLiteral("PrincipaleCassa"))) till->Show(vbModal);
    Form* plan = formregistry::find(planName);
    if (!plan) return;
    // With the same window and an unchanged count, say 2 before and 2 after, nobody opened the
    // plan again and it is hidden. A count of 3, or a new window, means the user went back to it,
    // and it is brought to the front if visible.
    if (plan == before && plan->showCount() == shows) plan->Hide();
    // The till's return brought its opener to the front (the booking shell): the plan chosen comes
    // back over it.
    else if (plan->isVisible()) modalhost::bringForward(*plan);
}

void CassaCliente::CmdTavoliZorid_Click() {
    if (!station().restaurantPart) return;
    Hide();
    if (isFormLoaded(QStringLiteral("PrincipaleCassa")))
        if (Form* till = formByName(QStringLiteral("PrincipaleCassa"))) till->Hide();
    const QString plan = station().layout1024 ? QStringLiteral("frmnewstanza") : QStringLiteral("frmNewStanza800x600");
    if (Form* f = formByName(plan)) {
        f->Show(vbModal);
        if (!station().layout1024 && !f->isUnloaded()) f->Show(vbModeless);
    }
}

// index counts from 0 while the cases use the key numbers given to DisegnaTasto, hence the 1
// added: index 1 saves the card, index 6 leaves and index 11 opens the bill. Numbers without a
// case show the key effect and do nothing more.
void CassaCliente::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index + 1) {
    case 2: return services().CmdRegistraScheda_Click(*this);
    case 3: return CmdCopiaCommissione_Click();
    case 4: return CmdEliminaVoce_Click();
    case 7: return CmdEsci_Click();
    case 8: return CmdPulisci_Click();
    case 10: return services().CmdScontrinoCassa_Click(*this);
    case 12: return CmdConto_Click();
    default: return;
    }
}

// Opens the change panel on the selected line. What the panel does not show is kept in texts
// beside it: the row, the movement id and the barcode, which CmdConfermaCambio_Click needs to
// write the change back.
void CassaCliente::CassaCliente_DblClick() {
    const QString proc = QStringLiteral("CassaCliente_dblClick");
    const ListModel& m = Lines->model();
    if (m.count() == 0) return;
    const int i = m.selectedIndex();
    if (i == 0) return;
    const ListItem& l = m.item(i);
    guard(proc, [&] { LblDatiCliente[0]->setText(l.cell(col::Descrizione)); });
    // The panel takes the price of one unit, not the line's total; the total is worked out again
    // from quantity and discount on confirming.
    guard(proc, [&] { TxtImporto->setText(l.cell(col::PrezzoUn)); });
    // A row number other than "0" tells CmdConfermaCambio_Click to rewrite this line. "0", set by
    // ListProdotti_Click, makes it add a new one.
    TxtIndiceLista = QString::number(i);
    guard(proc, [&] { TxtQuantita->setText(l.cell(col::Qta)); });
    TxtIdMovimento = l.cell(col::IdMovimento);
    TxtCodBar = l.cell(col::BarCode);
    guard(proc, [&] {
        // ListProdotti_Click hides this key because a product not yet on the card cannot be
        // removed, so it has to be shown again for an existing line.
        CmdEliminaVoce->show();
        showOver(FrCliente[0]);
        if (isVisible()) TxtQuantita->setFocus();
    });
}

void CassaCliente::CaricaSchede(const QString& customer) { services().CaricaSchede(*this, customer); }
void CassaCliente::SchedeCliente_Click() { services().SchedeCliente_Click(*this); }
void CassaCliente::CaricaConsumi() {
    // The service gets the window itself and reads what it needs there, so customer, booking, room
    // and the room tick have to be set before this is called.
    services().CaricaConsumi(*this);
    // What was sold or saved has left stock: the picker shows the stock as it is now.
    if (!genreShown_.isEmpty()) CaricaMagazzino(genreShown_);
    refreshLists();
}
void CassaCliente::CaricaGeneri(qint16 page) { services().CaricaGeneri(*this, page); }

void CassaCliente::refreshLists() {
    for (ListView* v : {Lines, ListProdotti, SchedeCliente, ListaSkRicerca, ListaIva, LstConsumiDaPagare, LstConsumiPagati, ViewOccupanti})
        v->refresh();
}

void CassaCliente::focusBarcode() {
    TxtCodiceBarre->clear();
    // The focus is asked for only on a visible window, as this also runs from clearing steps that
    // may come before the window is shown.
    if (isVisible()) TxtCodiceBarre->setFocus();
}

// The common ending after lines are added, changed or removed. The balance comes last because it
// starts from the amount to pay that CalcolaTotale stores.
void CassaCliente::afterLinesChanged() {
    Lines->model().changed();
    Lines->refresh();
    CalcolaTotale();
    CalcolaImportiDovuti();
}

// --- Customer choice ---

void CassaCliente::CmbClienti_Click() {
    const QString proc = QStringLiteral("ClickCliente");
    guard(proc, [&] {
        CaricamentoInCorso->show();
        CaricamentoInCorso->raise();
        Pausa(0);
    });
    qint32 code = 0;
    guard(proc, [&] {
        const QString name = CmbClienti->currentText();
        // The walk-in customer is recognised by name and has a code of its own, so the name is not
        // looked up among the customers.
        code = isWalkInCustomerName(name) ? walkInCustomerCode() : CercaNomeCliente(name);
        TxtCodCliente = QString::number(code);
    });
    int i = 0;
    guard(proc, [&] { i = CercaCodClienteRam(code); });
    // 0 is the position for a code not in the table. The name then goes to the customer register
    // to be created, the boxes are filled anew, and the method ends before address, booking or
    // consumption are touched.
    if (i == 0) {
        guard(proc, [&] { showFlashNotice(QStringLiteral("Cliente Non trovato.")); });
        guard(proc, [&] { customerRegister().create(CmbClienti->currentText()); });
        guard(proc, [&] { Pausa(2000); });
        guard(proc, [&] { ElencaClienti(); });
        CaricamentoInCorso->hide();
        return;
    }
    // A copy and not a reference, so the record stays good if one of the steps below causes the
    // customer table to be loaded again.
    const RecordClienteRam r = ClientiRam()[static_cast<size_t>(i)];
    guard(proc, [&] {
        TxtCodCliente = QString::number(r.CodiceCliente);
        CmbCF->setEditText(r.Cod_Fisc);
        CmbCognome->setEditText(r.Cognome);
        CmbNome->setEditText(r.Nome);
    });
    guard(proc, [&] { LblDatiCliente[22]->setText(r.Indirizzo + QStringLiteral("  ") + r.Citta); });
    guard(proc, [&] {
        // Each contact is added only if the customer has one, so a missing fax leaves no bare
        // caption in the line.
        QString contacts;
        if (!r.Telefono.isEmpty()) contacts = Traduci(QStringLiteral("Tel.:")) + QLatin1Char(' ') + r.Telefono;
        if (!r.FAX.isEmpty()) contacts += QStringLiteral("     ") + Traduci(QStringLiteral("Fax:")) + QLatin1Char(' ') + r.FAX;
        if (!r.IndirizzoMail.isEmpty())
            contacts += QStringLiteral("     ") + Traduci(QStringLiteral("Mail:")) + QLatin1Char(' ') + r.IndirizzoMail;
        LblDatiCliente[23]->setText(contacts);
    });
    guard(proc, [&] { TxtNoteScheda->setText(r.NoteCliente); });
    guard(proc, [&] {
        // The booking and the room label are found from the customer before CaricaConsumi runs,
        // because the consumption is loaded for the window as it then stands.
        TxtCodPrenotazione = QString::number(CercaPrenotazioneDaCliente(r.CodiceCliente));
        CbRoomLabel->setEditText(LabelStanzaCliente(r.CodiceCliente));
    });
    guard(proc, [&] { CaricaConsumi(); });
    guard(proc, [&] {
        SSTab1->setCurrentIndex(0);
        if (isVisible()) TxtCodiceBarre->setFocus();
    });
    CaricamentoInCorso->hide();
}

namespace {
// The first customer of the table whose field, trimmed, equals the text; 0 when none.
int firstCustomer(const QString& text, QString RecordClienteRam::*field) {
    const std::vector<RecordClienteRam>& t = ClientiRam();
    // The first and last elements of the table are left out: with four elements, 1 and 2 are
    // looked at. Writing the test as i + 1 < size() keeps an empty table from wrapping the
    // unsigned size below zero. A text of one space, the blank entry of the boxes, matches nothing
    // because the fields are trimmed.
    for (size_t i = 1; i + 1 < t.size(); ++i)
        if ((t[i].*field).trimmed() == text) return static_cast<int>(i);
    return 0;
}
}  // namespace

void CassaCliente::CmbCF_Click() {
    guard(QStringLiteral("CmbCF_Click"), [&] {
        if (const int i = firstCustomer(CmbCF->currentText(), &RecordClienteRam::Cod_Fisc)) {
            CmbClienti->setEditText(ClientiRam()[static_cast<size_t>(i)].Ragione_Sociale);
            CmbClienti_Click();
        }
    });
}

void CassaCliente::CmbCognome_Click() {
    guard(QStringLiteral("CmbCognome_Click"), [&] {
        // Several customers may share a surname; the first one in table order is taken.
        if (const int i = firstCustomer(CmbCognome->currentText(), &RecordClienteRam::Cognome)) {
            CmbClienti->setEditText(ClientiRam()[static_cast<size_t>(i)].Ragione_Sociale);
            CmbClienti_Click();
        }
    });
    guard(QStringLiteral("CmbCognome_Click"), [&] { CaricaConsumi(); });
}

// Enter on a card code: "987" and the customer code.
void CassaCliente::CmbClienti_KeyPress(int keyAscii) {
    if (keyAscii != 13) return;
    const QString text = CmbClienti->currentText();
    if (!isRegionalNumber(text) || !text.startsWith(QLatin1String("987"))) return;
    bool ok = false;
    // The code is turned into a number and back into text, which drops leading zeros: "987000123"
    // gives "000123", then 123, and finds the customer with code 123. A text that is just "987"
    // has no number left and is ignored.
    const qint64 code = text.mid(3).trimmed().toLongLong(&ok);
    if (!ok) return;
    const QString wanted = QString::number(code);
    const std::vector<RecordClienteRam>& t = ClientiRam();
    for (size_t i = 1; i + 1 < t.size(); ++i)
        if (QString::number(t[i].CodiceCliente) == wanted) {
            CmbClienti->setEditText(t[i].Ragione_Sociale);
            CmbClienti_Click();
            return;
        }
}

void CassaCliente::CmdClienteEsterno_Click() {
    const QString proc = QStringLiteral("CmdClienteEsterno_Click");
    guard(proc, [&] {
        // The name is written before the room tick is cleared below. CkConsumiCamera_Click puts
        // the first occupant into an empty name box, and a name already there prevents that.
        CmbClienti->setEditText(walkInCustomerName());
        TxtCodCliente = QString::number(walkInCustomerCode());
        TxtNumStanza = TxtCodPrenotazione = TxtCodiceScheda = QStringLiteral("0");
    });
    guard(proc, [&] { setConsumiCamera(false); });
}

void CassaCliente::CmdCli_Click() {
    CaricamentoInCorso->show();
    if (Form* reg = formByName(QStringLiteral("frmClienti"))) {
        // The other window is opened with the current name in its search box. On its return the
        // lists are filled again, since customers may have been added or changed there.
        if (auto* box = reg->findChild<QLineEdit*>(QStringLiteral("TextCerca"))) box->setText(CmbClienti->currentText());
        reg->Show(vbModal);
    }
    ElencaClienti();
    CaricamentoInCorso->hide();
}

// Fills the three choice boxes from the customer table. The lists differ in length, as a customer
// without tax code or surname is missing from that list, so an entry's position does not lead to a
// customer; the handlers search by text for that reason.
void CassaCliente::ElencaClienti() {
    const QString proc = QStringLiteral("ElencaClienti");
    QStringList names{QStringLiteral(" ")}, codes{QStringLiteral(" ")}, surnames{QStringLiteral(" ")};
    const std::vector<RecordClienteRam>& t = ClientiRam();
    for (size_t i = 1; i + 1 < t.size(); ++i)
        guard(proc, [&] {
            const RecordClienteRam& r = t[i];
            // A customer without a name is left out of all three lists, since a choice by tax code
            // or surname goes on by writing that name into CmbClienti.
            if (r.Ragione_Sociale.trimmed().isEmpty()) return;
            names << r.Ragione_Sociale.trimmed();
            if (!r.Cod_Fisc.trimmed().isEmpty()) codes << r.Cod_Fisc.trimmed();
            if (!r.Cognome.trimmed().isEmpty()) surnames << r.Cognome.trimmed();
        });
    const std::pair<QComboBox*, QStringList*> combos[] = {{CmbClienti, &names}, {CmbCF, &codes}, {CmbCognome, &surnames}};
    for (const auto& [c, items] : combos) {
        // clear() also empties the text being edited, so it is saved first and put back after the
        // new entries are in.
        const QString text = c->currentText();
        c->clear();
        c->addItems(*items);
        c->setEditText(text);
    }
}

// --- Lines ---

void CassaCliente::TxtCodiceBarre_KeyPress(int keyAscii) {
    guard(QStringLiteral("TxtCodiceBarre"), [&] {
        if (keyAscii == 10) return;
        if (keyAscii == 13 || keyAscii == 27) return GestioneLetturaCodBarre();
        TxtCodiceBarre->setText(TxtCodiceBarre->text() + QChar(keyAscii));
    });
}

// Looks up the product for the code in the box and adds it to the lines. Found or not, the box is
// emptied and gets the focus back, ready for the next code.
void CassaCliente::GestioneLetturaCodBarre() {
    const QString proc = QStringLiteral("GestioneLetturacodbarre");
    QString code = readBarcode(TxtCodiceBarre->text());
    TxtCodiceBarre->setText(code);
    std::optional<BarcodeProduct> p;
    guard(proc, [&] { p = findBarcodeProduct(code); });
    if (!p) {
        guard(proc, [&] { NewMsgBox(QStringLiteral("Prodotto non trovato!"), 0, QString()); });
    } else {
        int i = 0;
        guard(proc, [&] { i = addBarcodeLine(Lines->model(), code, *p, platform::now().date()); });
        afterLinesChanged();
        guard(proc, [&] {
            // addBarcodeLine gives the row counting from 1, Qt counts from 0. The cast is needed
            // because ListView has a model() of its own that returns the ListModel, while scrollTo
            // wants an index of the Qt model.
            if (i > 0) Lines->scrollTo(static_cast<QTreeView*>(Lines)->model()->index(i - 1, 0));
        });
    }
    focusBarcode();
}

// Removes the selected line after asking. An invoiced card is refused before the question, and a
// copy of the line is kept in ListEliminati before it leaves the list.
void CassaCliente::CmdEliminaVoce_Click() {
    const QString proc = QStringLiteral("CmdEliminaVoce_Click");
    ListModel& m = Lines->model();
    const int i = m.selectedIndex();
    if (i == 0) return;
    guard(proc, [&] { FrCliente[0]->hide(); });
    if (TxtEmissioneFattura == QLatin1String("1")) {
        guard(proc, [&] {
            NewMsgBox(QStringLiteral("La scheda è già stata fatturata e quindi non più modificabile!"), 0,
                      QStringLiteral("Scheda Clienti"));
        });
        return;
    }
    // The answer starts as the one that cancels, so if the question itself fails the line stays.
    QString answer = QStringLiteral("2");
    guard(proc, [&] {
        answer = NewMsgBox(Traduci(QStringLiteral("Eliminazione di")) + m.item(i).cell(col::Descrizione), 1,
                           QStringLiteral("Eliminazione Voce"));
    });
    if (answer == QLatin1String("2")) return;
    guard(proc, [&] { storeProductListWidths(); });
    // This has to come before the removal: afterwards row i is the next line or no line at all.
    guard(proc, [&] { keepRemovedLine(ListEliminati, m.item(i)); });
    guard(proc, [&] { m.remove(i); });
    afterLinesChanged();
    focusBarcode();
}

void CassaCliente::CmdClearLstVendita_Click() {
    Lines->model().clear();
    Lines->refresh();
}

// --- Totals ---

void CassaCliente::CalcolaTotale() {
    const QString proc = QStringLiteral("calcolaTotale");
    AccountTotals t;
    guard(proc, [&] { t = accountTotals(Lines->model(), TxtSconto->text()); });
    TotaleScheda = t.total;
    guard(proc, [&] { lblTotaleConto->setText(amountText(t.total, true)); });
    guard(proc, [&] { showTotalToPay(t.toPay); });
    guard(proc, [&] {
        ListModel& iva = ListaIva->model();
        iva.clear();
        for (const auto& [description, vat] : t.vat) iva.add(description).setCell(1, amountRegionalText(vat));
        ListaIva->refresh();
    });
    guard(proc, [&] { FrTotaliConsumi->setTitle(parolaChiave(QStringLiteral("Totali"))); });
    guard(proc, [&] {
        // The two consumption totals are summed from the lists on screen, not from the card's
        // lines, so both lists have to be up to date before this runs.
        LblTotali[0]->setText(Traduci(QStringLiteral("Totale da Pagare")) + QStringLiteral(": ") +
                              amountText(columnSum(LstConsumiDaPagare->model()), true));
    });
    guard(proc, [&] {
        LblTotali[1]->setText(Traduci(QStringLiteral("Totale Pagato")) + QStringLiteral(": ") +
                              amountText(columnSum(LstConsumiPagati->model()), true));
    });
    guard(proc, [&] {
        QString heading;
        // With the room box ticked the account is the room's and the heading names just the room.
        // Otherwise it names the customer, and the room is added when one is shown.
        if (CkConsumiCamera->isChecked()) {
            heading = Traduci(QStringLiteral("Conto stanza")) + QStringLiteral(": ") + CbRoomLabel->currentText();
        } else {
            heading = Traduci(QStringLiteral("Conto cliente")) + QStringLiteral(": ") + CmbClienti->currentText();
            if (!CbRoomLabel->currentText().trimmed().isEmpty())
                heading += QStringLiteral("  ") + parolaChiave(QStringLiteral("Stanza")) + QStringLiteral(": ") + CbRoomLabel->currentText();
        }
        LblDatiCliente[28]->setText(heading);
        LblDatiCliente[29]->setText(heading);
    });
}

// Keeps the amount as a value beside the label, so that later calculations start from totalToPay
// and not from formatted text. Without an amount the label is blank.
void CassaCliente::showTotalToPay(std::optional<Currency> amount) {
    totalToPay = amount;
    lblTotalePagare->setText(amount ? amountText(*amount, true) : QString());
}

void CassaCliente::CalcolaImportiDovuti() {
    const QString proc = QStringLiteral("CalcolaImportiDovuti");
    Balance b;
    guard(proc, [&] { b = balanceDue(totalToPay, txtAcconto->text(), TxtAcconto2->text()); });
    // A deposit that is not a number is reported and its field emptied. Emptying sends
    // textChanged, which runs this method again with the empty field, so the outer call has
    // nothing left to do and returns.
    if (b.fault != DepositFault::None) {
        guard(proc, [&] { NewMsgBox(QStringLiteral("Formato non numerico"), 0, QString()); });
        (b.fault == DepositFault::Recorded ? txtAcconto : TxtAcconto2)->clear();  // its change computes again
        return;
    }
    if (!b.value) return;
    guard(proc, [&] { TxtSaldo->setText(amountText(*b.value, false)); });
}

// The new deposit typed on the on-screen keyboard, when it is switched on.
void CassaCliente::TxtAcconto2_MouseDown() { keyboardFor(TxtAcconto2); }

void CassaCliente::keyboardFor(QLineEdit* field) {
    if (!interfaceSettings().TastieraVirtualeAttiva) return;
    frmTastiera& kb = form<frmTastiera>();
    int mode = 9;
    // The keyboard gets the window and the field's object name, not a pointer to the field, so the
    // name set in buildControls has to stay in step with what the keyboard looks for.
    kb.AbilitaDisabilita(mode, this, field->objectName(), false);
    kb.Show(vbModal);
}

// Passes each key to the quick search of the panel's list. CmdCercaLista_Click calls the same
// search with key 0 for the search key, so both ways share one routine.
void CassaCliente::TextCerca_KeyPress(int index, int keyAscii) {
    static const auto listOf = [](CassaCliente& w, int i) -> ListView* {
        switch (i) {
        case 0: return w.SchedeCliente;
        case 1: return w.ListProdotti;
        case 2: return w.LstConsumiDaPagare;
        case 3: return w.LstConsumiPagati;
        default: return nullptr;
        }
    };
    ListView* list = listOf(*this, index);
    if (!list) return;
    guard(QStringLiteral("TextCerca_KeyPress"), [&] {
        CercaLista(CmbCampiRicerca[index], TextCerca[index], list->model(), static_cast<qint16>(keyAscii));
        list->refresh();
    });
}

// clear() sends textChanged and so calls this method a second time, but the box is empty by then
// and the condition fails, which ends the chain.
void CassaCliente::TextCerca_Change(int index) {
    static const auto modelOf = [](CassaCliente& w, int i) -> ListModel* {
        ListView* v[] = {w.SchedeCliente, w.ListProdotti, w.LstConsumiDaPagare, w.LstConsumiPagati};
        return i >= 0 && i <= 3 ? &v[i]->model() : nullptr;
    };
    // The box holds text only while a quick search is typed, also while it has the keyboard.
    if (ListModel* m = modelOf(*this, index); m && m->search.TestoCerca.isEmpty() && !TextCerca[index]->text().isEmpty())
        TextCerca[index]->clear();
}

// --- Product picker and line change panel ---

void CassaCliente::CbMagazzino_Click() {
    // The warehouse number is set first, because both the genre keys and the product list below
    // are chosen by it. Saving it to the station's file makes it the one used at the next load.
    TxtIdMagazzino = QString::number(CercaNomeMagazzino(CbMagazzino->currentText()));
    ScriviIni(settings::filePath(settings::File::StationSetUp), QStringLiteral("TipoMagazzino"), kName, TxtIdMagazzino);
    PaginaGeneri() = 1;
    CaricaGeneri(1);
    // CaricaGeneri has emptied the product list, so the first genre is opened again, provided the
    // new warehouse has one.
    if (!cmdGenere[0]->isHidden()) cmdGenere_Click(0);
}

void CassaCliente::cmdGenere_Click(int index) {
    guard(QStringLiteral("cmdGenere_Click"), [&] {
        for (int i = 0; i <= 5; ++i) cmdGenere[i]->setStyleSheet(QStringLiteral("background-color: #FFFFFF;"));
        cmdGenere[index]->setStyleSheet(QStringLiteral("background-color: #FF0000;"));
        // The caption is both what the user reads and the department name the products are matched
        // against, so it has to remain exactly the department's description.
        CaricaMagazzino(cmdGenere[index]->text());
    });
}

// Lists the products of one department in the window's warehouse. The department is compared
// without regard to case. The name is kept in genreShown_ so that CaricaConsumi can list the same
// department again after stock has changed.
void CassaCliente::CaricaMagazzino(const QString& genere) {
    ListModel& m = ListProdotti->model();
    m.clear();
    genreShown_ = genere;
    try {
        const qint32 warehouse = static_cast<qint32>(leadingNumber(TxtIdMagazzino));
        const ProductTable& t = ProdottiRam();
        // The table is used from 1 to one below its upper bound: with a bound of 50, products 1 to
        // 49 are looked at.
        for (int i = 1; i <= t.ubound() - 1; ++i) {
            const RecordProdottoRam& p = t[i];
            if (p.NomeReparto.toUpper() != genere.toUpper() || p.IdMagazzino != warehouse) continue;
            ListItem& l = m.add(amountRegionalText(p.Prezzo1));
            l.setCell(1, p.Descrizione);
            l.setCell(2, regionalNumberText(p.Quantita));
            l.setCell(3, p.UnitaMisura);
            l.setCell(4, p.CodProdottoFornitore);
            l.setCell(5, p.BarCode);
            l.setCell(6, p.Fornitore);
            l.setCell(7, QString::number(p.CodFornitore));
            l.setCell(8, amountRegionalText(p.Costo));
            l.setCell(9, p.Genere);
            l.setCell(10, regionalNumberText(p.AliquotaIva));
            l.setCell(11, amountRegionalText(vatHeldIn(p.Prezzo1, p.AliquotaIva)));
        }
    } catch (...) {
        // An error is logged and ends the loop, but the rows added up to then are still shown by
        // the refresh that follows.
        TracciaErrore(currentError(), kName, QStringLiteral("CaricaMagazzino"));
    }
    m.changed();
    ListProdotti->refresh();
}

// Opens the change panel for a product not yet on the card, with quantity 1 and the list price.
// Nothing is added until CmdConfermaCambio_Click confirms, so cancelling leaves the lines as they
// were.
void CassaCliente::ListProdotti_Click() {
    const ListModel& m = ListProdotti->model();
    const int i = m.selectedIndex();
    if (i == 0) return;
    const ListItem& l = m.item(i);
    guard(QStringLiteral("ListProdotti_Click"), [&] {
        TxtQuantita->setText(QStringLiteral("1"));
        TxtImporto->setText(l.cell(0));
        // Row "0" means a new line and movement "0" means one not yet stored; values left from a
        // line opened earlier would make the confirmation overwrite that line.
        TxtIndiceLista = TxtIdMovimento = QStringLiteral("0");
        TxtCodiceBarre->setText(l.cell(5));
        TxtCodBar = l.cell(5);
        LblDatiCliente[0]->setText(l.cell(1));
        LblPrezzoPieno->hide();
        showOver(FrCliente[0]);
        CmdEliminaVoce->hide();
        if (isVisible()) TxtQuantita->setFocus();
    });
}

// Writes the change panel into the lines, as a new line or over the one it was opened on. All
// checks come first and leave the panel open with the focus on the field at fault; the panel
// closes once they have passed, and only then is the list touched.
void CassaCliente::CmdConfermaCambio_Click() {
    const QString proc = QStringLiteral("CmdConfermaCambio_Click");
    ListModel& m = Lines->model();
    const int index = TxtIndiceLista == QLatin1String("0") ? 0 : TxtIndiceLista.toInt();
    const auto refuse = [&](const QString& text, QLineEdit* field, bool info) {
        guard(proc, [&] {
            if (info) showFlashNotice(text);
            else NewMsgBox(text, 0, QStringLiteral("Scheda Cliente"));
        });
        if (isVisible()) field->setFocus();
    };
    // The row number was noted when the panel opened, so it is checked against the present list
    // before use. This has to come first, as the later steps read and write that row.
    if (index != 0 && (index > m.count() || !heldQuantityOf(m.item(index))))
        return refuse(QStringLiteral("Quantità non valida!"), TxtQuantita, false);
    if (!isRegionalNumber(TxtImporto->text())) return refuse(QStringLiteral("Importo non valido!"), TxtImporto, true);
    if (!isRegionalNumber(TxtQuantita->text())) return refuse(QStringLiteral("Errore Digitazione."), TxtQuantita, true);
    // A discount that is empty or no number counts as 0 and is not refused, unlike quantity and
    // amount.
    if (!isRegionalNumber(TxtScontoProdotto->text())) TxtScontoProdotto->setText(QStringLiteral("0"));
    // The discount is rounded to a whole percentage before the range is checked, so 100.4 becomes
    // 100 and passes while 100.6 becomes 101 and is refused. With the usual rounding mode halves
    // go to the even number: 12.5 becomes 12 and 13.5 becomes 14.
    const double discount = std::nearbyint(FormattaNumero(TxtScontoProdotto->text(), false));
    if (discount < 0 || discount > 100) return refuse(QStringLiteral("Errore Digitazione."), TxtScontoProdotto, true);
    FrCliente[0]->hide();
    guard(proc, [&] {
        const int at = cercacampoprodotti(TxtCodBar, 0);
        const RecordProdottoRam& p = ProdottiRam()[at];
        QString date = regionalShortDate(platform::now().date());
        // A new line is added at the end and so is row m.count(), which is how it is found below.
        // It gets today's date, while a changed line keeps the date it already had.
        if (index == 0) {
            m.add();
        } else {
            date = m.item(index).cell(col::Data);
        }
        ListItem& l = m.item(index == 0 ? m.count() : index);
        // Amount and quantity are read as numbers once and used for all the figures of the line,
        // so that the texts shown and the stored figures agree.
        const Currency unit = amountFromText(TxtImporto->text());
        const double quantity = FormattaNumero(TxtQuantita->text(), false);
        l.setCell(col::Reparto, CercaNomeReparto(QString::number(p.CodReparto)));
        l.setCell(col::Qta, TxtQuantita->text());
        l.setCell(col::Descrizione, p.Descrizione);
        l.setCell(col::PrezzoUn, amountText(unit, true));
        // The line's discount comes off its total: what the customer owes for it.
        const Currency amount = centsHalfEven(unit * quantity * (100 - discount) / 100);
        // For a quantity of 3 at 10.00 with a discount of 15 the total is 10.00 * 3 * 85 / 100 =
        // 25.50. A discount of 100 gives 0, and the unit price column keeps the full 10.00 in each
        // case.
        l.setCell(col::Totale, amountText(amount, true));
        setLineFigures(l, quantity, unit, amount);
        l.setCell(col::BarCode, p.BarCode);
        l.setCell(col::CodProdotto, QString::number(p.Cod));
        l.setCell(col::Fornitore, p.Fornitore);
        l.setCell(col::Matricola, TxtMatricola->text());
        l.setCell(col::IdSK, TxtCodiceScheda);
        // The movement id goes back unchanged, so an edited line still points to the movement it
        // came from and a new one carries "0".
        l.setCell(col::IdMovimento, TxtIdMovimento);
        l.setCell(col::Sconto, QString::number(static_cast<int>(discount)));
        l.setCell(col::Data, date);
    });
    afterLinesChanged();
}

void CassaCliente::CmdEsciCambio_Click() { FrCliente[0]->hide(); }

void CassaCliente::CmdMatricola_Click() {
    guard(QStringLiteral("CmdMatricola_Click"), [&] {
        // Leaving the choice without a serial, or with an empty one, keeps what is already in the
        // field.
        if (const std::optional<QString> serial = pickSerial(TxtMatricola->text(), LblDatiCliente[0]->text()); serial && !serial->isEmpty())
            TxtMatricola->setText(*serial);
    });
}

void CassaCliente::CmdAvanti_Click() {
    for (int i = 0; i <= 5; ++i)
        if (cmdGenere[i]->isHidden()) return;
    // Dividing by 6.0 keeps the fraction, so a page that is only partly filled counts. With 13
    // departments 13 / 6.0 is about 2.17 and page 3 can be reached; with 12 it is exactly 2 and
    // page 2 is the last.
    if (NumeroGeneri() / 6.0 > PaginaGeneri()) ++PaginaGeneri();
    CaricaGeneri(PaginaGeneri());
}

void CassaCliente::CmdIndietro_Click() {
    // The page stops at 1. The keys are filled again even then, which also empties the product
    // list.
    if (PaginaGeneri() > 1) --PaginaGeneri();
    CaricaGeneri(PaginaGeneri());
}

// --- Payments ---

void CassaCliente::CmdPagamento_Click() {
    const QString proc = QStringLiteral("LstConsumiDaPagare_Click");
    if (Lines->model().count() > 0 &&
        NewMsgBox(QStringLiteral("Attenzione la lista non è vuota! Vuoi proseguire?"), 4) == QLatin1String("7"))
        return;
    guard(proc, [&] { carryConsumption(LstConsumiDaPagare->model(), Lines->model()); });
    Lines->refresh();
    guard(proc, [&] {
        // These two keys are drawn with the figures 2 and 1, the reverse of what Form_Load and
        // CmdConto_Click give them, so the pair changes sides when consumption is carried over and
        // again at the bill.
        DisegnaTasto(CmdRegistraScheda, 2, QStringLiteral("Verde"), 2, this, 0);
        DisegnaTasto(CmdConto, 12, QStringLiteral("Blu"), 1, this, 0);
    });
    CalcolaTotale();
    CalcolaImportiDovuti();
    guard(proc, [&] { DisegnaTasto(CmdConto, 12, QStringLiteral("Blu"), 1, this, 0); });
    focusBarcode();
}

const ListModel& CassaCliente::saleLines() const { return Lines->model(); }

void CassaCliente::storeProductListWidths() {
    // The section its widths are read from: under the list's bare name they went into the
    // supplier order window's product list, never to be read here.
    QString section = QStringLiteral("ListaProdottiClienteVend");
    ScriviLarghezzaCampiLista(ListProdotti->model(), 12, section);
}

void CassaCliente::CmdConto_Click() {
    const QString proc = QStringLiteral("CmdConto_Click");
    // The bill gets the booking and customer as they stand in the window, so it has to be started
    // before the lines are cleared and the consumption is loaded again.
    guard(proc, [&] { LanciaConto(TxtCodPrenotazione, static_cast<qint32>(leadingNumber(TxtCodCliente)), true, CbMagazzino->currentText()); });
    guard(proc, [&] {
        DisegnaTasto(CmdRegistraScheda, 2, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(CmdConto, 12, QStringLiteral("Blu"), 2, this, 0);
    });
    guard(proc, [&] { showFlashNotice(QStringLiteral("Operazione eseguita")); });
    guard(proc, [&] { Pausa(2000); });
    guard(proc, [&] {
        Lines->model().clear();
        Lines->refresh();
    });
    // Loads both consumption lists as they are after the bill and, through the method of this
    // window, lists the open genre with its present stock.
    guard(proc, [&] { CaricaConsumi(); });
}

// --- Room ---

void CassaCliente::CbRoomLabel_Click() {
    TxtNumStanza = QString::number(CercaIdStanza(CbRoomLabel->currentText()));
    TxtCodPrenotazione = QString::number(CaricaOccupantiStanza(TxtNumStanza.toInt(), LstOccupanti, true));
    ViewOccupanti->refresh();
    setConsumiCamera(true);
    // setConsumiCamera does nothing if the box is already ticked, as when going from one room to
    // another, so the load is asked for here as well.
    CaricaConsumi();
}

// Sets the tick from code and runs the click handler as a user's click would. Returning early when
// nothing changes avoids clearing the customer or loading the consumption without need.
void CassaCliente::setConsumiCamera(bool ticked) {
    if (CkConsumiCamera->isChecked() == ticked) return;
    CkConsumiCamera->setChecked(ticked);
    CkConsumiCamera_Click();
}

void CassaCliente::CkConsumiCamera_Click() {
    const QString proc = QStringLiteral("CkConsumiCamera_Click");
    if (CkConsumiCamera->isChecked()) {
        // The room's account belongs to no single customer, so the name is emptied and the code
        // set to "0". Form_Activate reads the same "0" as the sign to open on the room.
        guard(proc, [&] {
            CmbClienti->setEditText(QString());
            TxtCodCliente = QStringLiteral("0");
        });
    } else {
        guard(proc, [&] {
            // Without the tick the account needs a customer. One already named is kept; if there
            // is none, the first occupant in the list is taken, and with no occupants the box
            // stays empty.
            if (!CmbClienti->currentText().trimmed().isEmpty() || LstOccupanti.count() == 0) return;
            const qint32 code = LstOccupanti.item(1).cell(occupant::Customer).toInt();
            CmbClienti->setEditText(CercaCodCliente(code));
            TxtCodCliente = QString::number(code);
        });
    }
    guard(proc, [&] { CaricaConsumi(); });
}

void CassaCliente::LstOccupanti_Click() {
    const QString proc = QStringLiteral("LstOccupanti_Click");
    if (LstOccupanti.count() == 0) return;
    const int i = LstOccupanti.selectedIndex();
    if (i == 0) return;
    bool ok = false;
    const qint32 code = LstOccupanti.item(i).cell(occupant::Customer).trimmed().toInt(&ok);
    // A row whose customer column is not a number changes nothing.
    if (!ok) return;
    // The guest's name goes in before the tick is cleared. CkConsumiCamera_Click fills an empty
    // name with the first occupant, so in the other order a click on the second guest would pass
    // through the account of the first.
    guard(proc, [&] {
        CmbClienti->setEditText(CercaCodCliente(code));
        TxtCodCliente = QString::number(code);
    });
    guard(proc, [&] { setConsumiCamera(false); });
    guard(proc, [&] { CaricaConsumi(); });
}

// Deletes one charge after asking, both from the stored movements and from the list on screen. The
// id is taken from the row while the row is still there, and the totals are worked out last, from
// the shortened list.
void CassaCliente::LstConsumiDaPagare_DblClick() {
    const QString proc = QStringLiteral("LstConsumiDaPagare_Click");
    ListModel& m = LstConsumiDaPagare->model();
    const int i = m.selectedIndex();
    if (i == 0) return;
    // The answer starts as the refusing one, so a question that fails deletes nothing.
    QString answer = QStringLiteral("7");
    guard(proc, [&] {
        answer = NewMsgBox(Traduci(QStringLiteral("Vuoi eliminare:")) + QLatin1Char(' ') + m.item(i).cell(cons::Descrizione), 4);
    });
    if (answer == QLatin1String("7")) return;
    guard(proc, [&] {
        bool ok = false;
        const qint32 id = m.item(i).cell(cons::IdMov).trimmed().toInt(&ok);
        if (ok) EliminaMovimentoHotel(id);
    });
    guard(proc, [&] {
        m.remove(i);
        LstConsumiDaPagare->refresh();
    });
    CalcolaTotale();
    CalcolaImportiDovuti();
    focusBarcode();
}
