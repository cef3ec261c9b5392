/*
 * Takes home deliveries: it looks up or creates the customer, stores the delivery with an order
 * number, opens the take-away order and writes its total back. Customers and deliveries are in
 * DbPuntoCassa, ordered dishes and staff in dbZorid, so data from both is matched in code, not by
 * a join. CmdRegistraScheda_Click is the main path and stores card and delivery together before
 * the order opens. The handlers share currentOrder and orderTotal; the number in ProgAsporto is
 * the NumOrdine of the dishes. reportButtons switches the keys between open deliveries and a
 * rider's report.
 */
#include "restaurant/guests/delivery.h"
#include "core/dialogs/manuals.h"
#include "restaurant/guests/guestlayout.h"

#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/comboentries.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/skinelements.h"
#include "core/forms/touchkey.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/unitofwork.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/guests/takeaway.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// Used both as the window's registry name and as the source name in logged errors.
const QString kWindow = QStringLiteral("ClienteAsporto");
// What displayText() gives for the empty time box under its mask, so a comparison with it tells
// that no time was entered.
const QString kNoTime = QStringLiteral("__.__");

// Runs when the statics are initialised. It has to stand below kWindow, since statics of one file
// are initialised in the order they are written.
const bool registered = [] {
    registerFormFactory(kWindow, [] { return &form<ClienteAsporto>(); });
    return true;
}();

// A Null column becomes an empty text, so callers can put it straight into a cell.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A delivery time "hh.mm" (blanks already zeros); nothing when it is no time of day.
std::optional<QTime> deliveryTime(const QString& typed) {
    // "20.30" gives 20:30; "25.10" has two parts but is refused by isValid, and a text without a
    // dot is refused at once.
    const QStringList parts = typed.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 2) return std::nullopt;
    bool h = false, m = false;
    const int hour = parts[0].toInt(&h), minute = parts[1].toInt(&m);
    const QTime t(hour, minute);
    // toInt gives 0 for text that isn't a number, so without the two flags ".30" would pass as
    // half past midnight.
    if (!h || !m || !t.isValid()) return std::nullopt;
    return t;
}

// Both lists get the same eleven columns. Their order must match the dcol constants used in
// addRow; the date is the row's own text and the others are subitems.
void setupColumns(ListModel& m) {
    m.clearColumns();
    for (const char* h : {"Data", "Ora", "Cliente", "Indirizzo", "Telefono", "Citofono", "CodCliente", "Prog.", "Totale", "IdListaConsegne", "Note"})
        m.addColumn(QString::fromLatin1(h), 1300);
}

}  // namespace

// Adds price times quantity over the order's dishes: two at 3.50 and one at 6.00 give 13.00. The
// result is zero both for an order without dishes and after a failure, which is logged.
platform::Currency CalcolaTotaleOrdine(qint32 order) {
    platform::Currency total;
    try {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT PriceDinamico, numpiattiordinati FROM TabellaOrdiniCucina WHERE NumOrdine = ?"), {order});
        while (q.next()) {
            // A Null price or quantity ends the whole sum instead of being counted as nothing.
            if (q.value(0).isNull() || q.value(1).isNull()) throw AppError(94, QStringLiteral("Invalid use of Null"));
            total += centsFromStored(q.value(0)) * q.value(1).toDouble();
        }
    } catch (...) {
        TracciaErrore(currentError(), kWindow, QStringLiteral("CalcolaTotaleOrdine"));
        // Returns zero and not the sum so far, so a partial total never reaches a delivery.
        return {};
    }
    return total;
}

// Matches the surname exactly and takes the first by rowid when several share it. No match and a
// failure both give a null text, which CaricaConsegneCollaboratore turns into an empty code.
QString CercaCodCollaboratore(const QString& surname) {
    try {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodColl FROM Collaboratori WHERE Cognome = ? ORDER BY rowid"), {surname});
        return q.next() ? text(q.value(0)) : QString();
    } catch (...) {
        TracciaErrore(currentError(), kWindow, QStringLiteral("CercaCodCollaboratore"));
        return QString();
    }
}

// Builds the window once; data, skins and colours come in Form_Load.
ClienteAsporto::ClienteAsporto() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(QStringLiteral("Consegna Domicilio"));
    setGuestClientTwips(this, 15000, 11250);
    FrScheda = placed<QGroupBox>(this, "FrScheda", 120, 60, 14760, 4380, QStringLiteral("Scheda Cliente"));
    // Makes an entry box with its caption above: for txtTelefono the label starts at 300 and the
    // box at 600. The label's object name is the box's name with "Lbl" in front.
    const auto labelled = [&](const char* name, const char* caption, int left, int top, int width) {
        placed<QLabel>(FrScheda, (QByteArray("Lbl") + name).constData(), left, top, width, 300, QString::fromLatin1(caption));
        return placed<QLineEdit>(FrScheda, name, left, top + 300, width, 540);
    };
    placed<QLabel>(FrScheda, "LblCliente", 240, 300, 5400, 300, QStringLiteral("Cliente"));
    CmbCliente = placed<QComboBox>(FrScheda, "CmbCliente", 240, 600, 5400, 540);
    CmbCliente->setEditable(true);
    txtTelefono = labelled("txtTelefono", "Telefono", 5880, 300, 3000);
    TxtCitofono = labelled("TxtCitofono", "Citofono", 9120, 300, 2640);
    TxtProgressivo = labelled("TxtProgressivo", "Prog.Comanda", 12000, 300, 2520);
    txtIndirizzo = labelled("txtIndirizzo", "Indirizzo", 240, 1260, 8640);
    TxtOraConsegna = labelled("TxtOraConsegna", "Ore Consegna", 9120, 1260, 2640);
    // Four optional digits around a fixed dot, with "_" for each blank. A half-filled time such as
    // "2_.30" can therefore be left in the box, and CmdRegistraScheda_Click has to deal with it.
    TxtOraConsegna->setInputMask(QStringLiteral("00.00;_"));
    placed<QLabel>(FrScheda, "LblData", 12000, 1260, 2520, 300, QStringLiteral("Data"));
    DataConsegna = placed<QDateEdit>(FrScheda, "DataConsegna", 12000, 1560, 2520, 540);
    DataConsegna->setCalendarPopup(true);
    DataConsegna->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    TxtNoteCliente = labelled("TxtNoteCliente", "Note Cliente", 240, 2220, 5400);
    TxtNoteConsegna = labelled("TxtNoteConsegna", "Note Consegna", 5880, 2220, 5880);
    TxtTotale = labelled("TxtTotale", "Totale", 12000, 2220, 2520);
    // The total is worked out from the order's dishes and never typed.
    TxtTotale->setReadOnly(true);
    CmdRegistraScheda = placed<TouchKey>(FrScheda, "CmdRegistraScheda", 240, 3180, 3480, 1020, QStringLiteral("Prendi Ordine"));
    // Lies exactly over CmdRegistraScheda with the same caption, so only one of the two may be
    // visible.
    CmdPrendiOrdine = placed<TouchKey>(FrScheda, "CmdPrendiOrdine", 240, 3180, 3480, 1020, QStringLiteral("Prendi Ordine"));
    CmdPrendiOrdine->hide();
    CmdPulisci = placed<TouchKey>(FrScheda, "CmdPulisci", 3900, 3180, 3480, 1020, QStringLiteral("Nuova consegna"));
    CmdEliminaVoce = placed<TouchKey>(FrScheda, "CmdEliminaVoce", 7560, 3180, 3480, 1020, QStringLiteral("Elimina"));
    CmdEsci = placed<TouchKey>(FrScheda, "CmdEsci", 11280, 3180, 3240, 1020, QStringLiteral("Esci"));

    FrRicercaVeloce = placed<QGroupBox>(this, "FrRicercaVeloce", 120, 4500, 14760, 900,
                                        QStringLiteral("   Campo Ricerca              Testo Ricerca   "));
    CmbCampiRicerca = placed<QComboBox>(FrRicercaVeloce, "CmbCampiRicerca", 120, 300, 3000, 480);
    TextCerca = placed<QLineEdit>(FrRicercaVeloce, "TextCerca", 3240, 300, 4800, 480);
    CmdCercaLista = placed<TouchKey>(FrRicercaVeloce, "CmdCercaLista", 8160, 240, 1980, 600, QStringLiteral("Cerca"));
    CmdSelTutti = placed<TouchKey>(FrRicercaVeloce, "CmdSelTutti", 10260, 240, 1980, 600, QStringLiteral("Seleziona"));
    CmdStampaLista = placed<TouchKey>(FrRicercaVeloce, "CmdStampaLista", 12360, 240, 1980, 600, QStringLiteral("Stampa"));

    FrListe = placed<QGroupBox>(this, "FrListeInserimento", 120, 5460, 14760, 4440, QStringLiteral("Lista consegne"));
    ListaConsegne = placed<ListView>(FrListe, "ListaConsegne", 120, 300, 14520, 4020);
    // Shares its corner with ListaConsegne but ends at 120 + 9600 = 9720, where FrCameriere
    // begins.
    ListaConsegnato = placed<ListView>(FrListe, "ListaConsegnato", 120, 300, 9600, 4020);
    ListaConsegnato->hide();
    setupColumns(ListaConsegne->model());
    setupColumns(ListaConsegnato->model());
    ListaConsegne->model().Checkboxes = true;
    ListaConsegnato->model().Checkboxes = true;
    for (ListView* l : {ListaConsegne, ListaConsegnato}) {
        l->refresh();
        // A double click opens the order, so it must not start editing a cell.
        l->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The handler gets the list that was clicked, since both lists share it.
        connect(l, &QAbstractItemView::doubleClicked, this, [this, l] { ListaConsegne_DblClick(l); });
    }

    FrCameriere = placed<QGroupBox>(FrListe, "FrCameriere", 9720, 300, 4800, 4020, QStringLiteral("Stampa liste consegna"));
    Label9 = placed<QLabel>(FrCameriere, "Label9", 120, 300, 4560, 600, QStringLiteral("Inserisci il collaboratore per la consegna"));
    Label9->setWordWrap(true);
    cbCamerieri = placed<QComboBox>(FrCameriere, "cbCamerieri", 120, 960, 4560, 540);
    cbCamerieri->setEditable(true);
    cmdConferma = placed<TouchKey>(FrCameriere, "cmdConferma", 120, 1620, 2220, 900, QStringLiteral("Conferma"));
    cmdAnnulla = placed<TouchKey>(FrCameriere, "cmdAnnulla", 2460, 1620, 2220, 900, QStringLiteral("Annulla"));
    LblTotaleRapporto = placed<QLabel>(FrCameriere, "LblTotaleRapporto", 120, 2700, 4560, 540, QStringLiteral("Totale Consegna"));
    FrCameriere->setAutoFillBackground(true);  // it lies over the delivery list
    Image1 = new SkinImage(FrCameriere);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setVisible(false);
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);  // the frame's background, never touched
    FrCameriere->hide();
    LblTotaleRapporto->hide();

    CmdStampa = placed<TouchKey>(this, "CmdStampa", 120, 9960, 3540, 1200, QStringLiteral("Stampa Consegne"));
    CmdVediRapporto = placed<TouchKey>(this, "CmdVediRapporto", 3780, 9960, 3540, 1200, QStringLiteral("Vedi Rapporto"));
    CmdStampaRapporto = placed<TouchKey>(this, "CmdStampaRapporto", 7440, 9960, 3540, 1200, QStringLiteral("Stampa Rapporto"));
    CmdChiudiRapporto = placed<TouchKey>(this, "CmdChiudiRapporto", 11100, 9960, 3540, 1200, QStringLiteral("Chiudi Rapporto"));
    ImgHelp = makeHelpIcon(this);
    placeAt(ImgHelp, 14640, 10380, 360, 360);

    connect(CmdRegistraScheda, &QPushButton::clicked, this, [this] { CmdRegistraScheda_Click(); });
    connect(CmdPrendiOrdine, &QPushButton::clicked, this, [this] { CmdPrendiOrdine_Click(); });
    connect(CmdPulisci, &QPushButton::clicked, this, [this] { CmdPulisci_Click(); });
    connect(CmdEliminaVoce, &QPushButton::clicked, this, [this] { CmdEliminaVoce_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(CmdStampa, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(CmdVediRapporto, &QPushButton::clicked, this, [this] { CmdVediRapporto_Click(); });
    connect(CmdStampaRapporto, &QPushButton::clicked, this, [this] { CmdStampaRapporto_Click(); });
    connect(CmdChiudiRapporto, &QPushButton::clicked, this, [this] { CmdChiudiRapporto_Click(); });
    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(CmdSelTutti, &QPushButton::clicked, this, [this] {
        SelezionaDeselezionaLista(ListaConsegne->model());
        ListaConsegne->refresh();
    });
    connect(CmdStampaLista, &QPushButton::clicked, this, [this] { CmdStampaLista_Click(); });
    connect(CmbCampiRicerca, &QComboBox::activated, this, [this] { CmbCampiRicerca_Click(); });
    // activated comes from the user's choice only, so filling the combo in ElencaClienti doesn't
    // start a lookup.
    connect(CmbCliente, &QComboBox::activated, this, [this] { CercaCliente(CmbCliente->currentText().trimmed()); });
    // In an editable combo the keys go to its inner line edit, so the filter is set there and not
    // on the combo.
    for (QWidget* w : std::initializer_list<QWidget*>{CmbCliente->lineEdit(), txtTelefono, txtIndirizzo, TxtCitofono, TxtNoteCliente,
                                                      TxtNoteConsegna, TxtOraConsegna, DataConsegna, cbCamerieri->lineEdit()})
        w->installEventFilter(this);
    createSkinArrays();
    centerWindow(this);
}

// displayText() keeps the blanks as "_", which the comparison with kNoTime and the later filling
// with zeros need.
QString ClienteAsporto::timeText() const { return TxtOraConsegna->displayText(); }

// The mask supplies the dot, so "20.30" goes in as "2030"; kNoTime empties the box.
void ClienteAsporto::setTimeText(const QString& t) { TxtOraConsegna->setText(t == kNoTime ? QString() : QString(t).remove(QLatin1Char('.'))); }

// Each step has its own guard: a failing skin, colour or width setting is left behind and the
// customers and deliveries still load.
void ClienteAsporto::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    currentOrder = 0;
    guard(proc, [&] { DataConsegna->setDate(platform::now().date()); });
    guard(proc, [&] {
        // Comes before the DisegnaTasto calls, which draw the keys' skins. The numbers 1 to 9
        // given there are the cases of ClickPulsante.
        createSkinElements(*this, 1, kSkinBackground);
        DisegnaTasto(CmdStampa, 1, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdVediRapporto, 2, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdStampaRapporto, 3, QStringLiteral("Blu"), 2, this, 0);
        DisegnaTasto(CmdChiudiRapporto, 4, QStringLiteral("Blu"), 2, this, 0);
        DisegnaTasto(CmdPulisci, 5, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdEsci, 6, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdRegistraScheda, 7, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(CmdPrendiOrdine, 8, QStringLiteral("Verde"), 3, this, 0);
        DisegnaTasto(CmdEliminaVoce, 9, QStringLiteral("Verde"), 1, this, 0);
    });
    guard(proc, [&] {
        // The station's colours: the window background, both lists in the list colours.
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(this, static_cast<WinColor>(ui.Sfondo1));
        for (ListView* l : {ListaConsegne, ListaConsegnato}) {
            setBackColor(l, static_cast<WinColor>(ui.ListBackColor1));
            setForeColor(l, static_cast<WinColor>(ui.ListForeColor1));
        }
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    guard(proc, [&] { CaricaSfondoFrame(FrCameriere, Image1); });
    ElencaClienti();
    CaricaListaConsegne();
    guard(proc, [&] {
        QString a = QStringLiteral("ListaAsporto"), c = QStringLiteral("ListaConsegne");
        LeggiLarghezzaCampiLista(ListaConsegnato->model(), 11, a, ListaConsegnato->model());
        LeggiLarghezzaCampiLista(ListaConsegne->model(), 11, c, ListaConsegnato->model());
        ListaConsegnato->refresh();
        ListaConsegne->refresh();
    });
    guard(proc, [&] {
        CaricaComboListe(CmbCampiRicerca, ListaConsegne->model(), 3, 11, 0, nullptr, TextCerca, CmdCercaLista, true, CmdSelTutti, true,
                         CmdStampaLista);
        // The callback redraws the view after a search, which works on the list model.
        connectListSearch(CmbCampiRicerca, TextCerca, CmdCercaLista, ListaConsegne->model(), [this] { ListaConsegne->refresh(); });
        keepOnlyTypedSearch(TextCerca, ListaConsegne->model());
        // The frame keeps its touch layout; its caption is the quick search's own.
        FrRicercaVeloce->setTitle(quickSearchCaption());
    });
    setTimeText(kNoTime);
    // Comes last, because it sets titles, keys and skins together for the normal state, the
    // deliveries still to make.
    reportButtons(false);
}

// The index is 0-based, the cases count from 1: index 6 is case 7, CmdRegistraScheda.
void ClienteAsporto::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index + 1) {
    case 1: CmdStampa_Click(); break;
    case 2: CmdVediRapporto_Click(); break;
    case 3: CmdStampaRapporto_Click(); break;
    case 4: CmdChiudiRapporto_Click(); break;
    case 5: CmdPulisci_Click(); break;
    case 6: CmdEsci_Click(); break;
    case 7: CmdRegistraScheda_Click(); break;
    case 8: CmdPrendiOrdine_Click(); break;
    case 9: CmdEliminaVoce_Click(); break;
    default: break;
    }
}

// Fills the customer combo with one blank entry and then the names in order. If reading breaks
// off, the names read so far are still shown.
void ClienteAsporto::ElencaClienti() {
    QStringList names{QStringLiteral(" ")};
    guard(QStringLiteral("ElencaClienti"), [&] {
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Ragione_Sociale FROM Clienti ORDER BY Ragione_Sociale"));
        while (q.next()) names << text(q.value(0));
    });
    setComboEntries(CmbCliente, names);  // in one go: a site's 50,000 customers
    // With no entry selected and the text emptied, the card starts without a customer.
    CmbCliente->setCurrentIndex(-1);
    CmbCliente->setEditText(QString());
}

// Builds one list row from a delivery and its customer; both queries must already stand on a
// record.
void ClienteAsporto::addRow(ListModel& list, const QSqlQuery& d, const QSqlQuery& c) {
    ListItem& it = list.add(platform::dateTimeValue(d.value(QStringLiteral("Data"))).date().toString(QStringLiteral("dd/MM/yyyy")));
    const QString ora = text(d.value(QStringLiteral("Ora")));
    // The database keeps the time as "20:30"; the list shows "20.30", the form of the entry box.
    it.setSubItems(dcol::Ora, QString(ora).replace(QLatin1Char(':'), QLatin1Char('.')));
    it.setSubItems(dcol::Cliente, text(c.value(QStringLiteral("Ragione_Sociale"))));
    it.setSubItems(dcol::Indirizzo, text(c.value(QStringLiteral("Indirizzo"))));
    it.setSubItems(dcol::Telefono, text(c.value(QStringLiteral("Telefono"))));
    // The entry phone is kept in the customer's Descrizione2, which CmdRegistraScheda_Click writes
    // from TxtCitofono.
    it.setSubItems(dcol::Citofono, text(c.value(QStringLiteral("Descrizione2"))));
    it.setSubItems(dcol::CodCliente, text(d.value(QStringLiteral("CodCliente"))));
    it.setSubItems(dcol::Prog, text(d.value(QStringLiteral("ProgAsporto"))));
    it.setSubItems(dcol::Totale, amountRegionalText(platform::currencyValue(d.value(QStringLiteral("Totale")))));
    // CmdEliminaVoce_Click deletes by this Id, so it must stay the row's own key.
    it.setSubItems(dcol::Id, text(d.value(QStringLiteral("Id"))));
    it.setSubItems(dcol::Note, text(d.value(QStringLiteral("Note"))));
}

// Lists the deliveries not yet given to a rider, those with an empty CodCollaboratore, by date and
// time.
void ClienteAsporto::CaricaListaConsegne() {
    ListModel& m = ListaConsegne->model();
    m.clear();
    m.search.ListaSalvata = false;
    guard(QStringLiteral("CaricaListaConsegne"), [&] {
        QSqlQuery d = DbPuntoCassa.query(QStringLiteral("SELECT * FROM ListaConsegne WHERE CodCollaboratore = '' ORDER BY Data, Ora"));
        while (d.next()) {
            QSqlQuery c = DbPuntoCassa.query(QStringLiteral("SELECT * FROM Clienti WHERE Codice = ?"), {d.value(QStringLiteral("CodCliente"))});
            // A delivery whose customer no longer exists is left out of the list.
            if (c.next()) addRow(m, d, c);
        }
    });
    // Outside the guard, so after a failure the view still matches the emptied or partly filled
    // model.
    m.changed();
}

// Fills the second list with one rider's deliveries and shows their sum.
void ClienteAsporto::CaricaConsegneCollaboratore(const QString& surname) {
    const QString proc = QStringLiteral("CaricaConsegneCollaboratore");
    ListModel& m = ListaConsegnato->model();
    m.clear();
    platform::Currency total;
    // A surname no one has gives the empty code: the deliveries no rider has yet (an empty text,
    // never a Null, which would match no row).
    QString code = CercaCodCollaboratore(surname);
    if (code.isNull()) code = QStringLiteral("");
    guard(proc, [&] {
        QSqlQuery d = DbPuntoCassa.query(QStringLiteral("SELECT * FROM ListaConsegne WHERE CodCollaboratore = ? ORDER BY Data, Ora"), {code});
        // Each row has its own guard: a bad one is logged and the rest still load.
        while (d.next())
            guard(proc, [&] {
                QSqlQuery c = DbPuntoCassa.query(QStringLiteral("SELECT * FROM Clienti WHERE Codice = ?"), {d.value(QStringLiteral("CodCliente"))});
                if (!c.next()) return;
                addRow(m, d, c);
                // Added only for a delivery whose customer was found, so one without a customer is
                // missing from both list and sum: rows of 12.50 and 8.00 show 20.50.
                total += platform::currencyValue(d.value(QStringLiteral("Totale")));
            });
    });
    m.changed();
    LblTotaleRapporto->setText(Traduci(QStringLiteral("Totale consegna")) + QStringLiteral(": ") + amountRegionalText(total));
}

// Offers every collaborator with a surname, except one spelled exactly "Admin".
void ClienteAsporto::CaricaCamerieri() {
    cbCamerieri->clear();
    guard(QStringLiteral("CaricaCamerieri"), [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Cognome, Nome FROM Collaboratori ORDER BY Cognome"));
        while (q.next())
            if (!q.value(0).isNull() && q.value(0).toString() != QLatin1String("Admin")) cbCamerieri->addItem(q.value(0).toString());
    });
}

// Offers only riders who have deliveries. Their codes and surnames are in different databases, so
// each code is looked up on its own.
void ClienteAsporto::CaricaCamerieriConConsegne() {
    cbCamerieri->clear();
    guard(QStringLiteral("CaricaCamerieri"), [&] {
        QSqlQuery q = DbPuntoCassa.query(
            QStringLiteral("SELECT CodCollaboratore FROM ListaConsegne WHERE CodCollaboratore <> '' GROUP BY CodCollaboratore"));
        while (q.next()) {
            QSqlQuery s = dbZorid.query(QStringLiteral("SELECT Cognome FROM Collaboratori WHERE CodColl = ?"), {q.value(0)});
            while (s.next())
                if (!s.value(0).isNull() && s.value(0).toString() != QLatin1String("Admin")) cbCamerieri->addItem(s.value(0).toString());
        }
    });
}

// Fills the card in two passes: first from the customers held in memory, then from the database,
// whose values win where they aren't Null. Both passes empty their boxes first, so nothing of the
// previous customer remains there.
void ClienteAsporto::CercaCliente(const QString& name) {
    guard(QStringLiteral("CercaCliente"), [&] {
        txtIndirizzo->clear();
        txtTelefono->clear();
        TxtNoteCliente->clear();
        const int found = orderNeighbours().CercaNomeClienteRam(name);
        // Positions count from 1, so 0 or less means that the name wasn't found.
        if (found > 0) {
            const InvoiceCustomer c = orderNeighbours().customerAt(found);
            txtIndirizzo->setText(c.indirizzo);
            txtTelefono->setText(c.telefono);
            TxtNoteCliente->setText(c.note);
        }
    });
    guard(QStringLiteral("CercaCliente"), [&] {
        TxtNoteConsegna->clear();
        TxtCitofono->clear();
        setTimeText(kNoTime);
        DataConsegna->setDate(platform::now().date());
        QSqlQuery c = DbPuntoCassa.query(QStringLiteral("SELECT Codice, Indirizzo, Telefono, Descrizione2, Indirizzo2 FROM Clienti "
                                                        "WHERE UPPER(Ragione_Sociale) = UPPER(?) ORDER BY Codice"),
                                         {name});
        // An unknown name ends here with the address and delivery boxes empty, ready for a new
        // customer.
        if (!c.next()) return;
        // The boxes follow the order of columns 1 to 4 of the query; column 0 is the customer's
        // code.
        QLineEdit* boxes[] = {txtIndirizzo, txtTelefono, TxtCitofono, TxtNoteCliente};
        for (int i = 0; i < 4; ++i)
            if (!c.value(i + 1).isNull()) boxes[i]->setText(c.value(i + 1).toString());
        // Takes the delivery with the lowest Id, the same row that CmdRegistraScheda_Click will
        // update.
        QSqlQuery d = DbPuntoCassa.query(QStringLiteral("SELECT Ora, Data, Note FROM ListaConsegne WHERE CodCliente = ? ORDER BY Id"), {c.value(0)});
        if (!d.next()) return;
        if (!d.value(0).isNull()) setTimeText(d.value(0).toString().replace(QLatin1Char(':'), QLatin1Char('.')));
        if (!d.value(1).isNull()) DataConsegna->setDate(platform::dateTimeValue(d.value(1)).date());
        if (!d.value(2).isNull()) TxtNoteConsegna->setText(d.value(2).toString());
    });
}

// Checks name and time, stores customer and delivery, then opens the order unless the card already
// has a number, and writes the order's total back. A failed check puts the focus on its box and
// stores nothing.
void ClienteAsporto::CmdRegistraScheda_Click() {
    const QString proc = QStringLiteral("CmdRegistraScheda_Click");
    const QString name = CmbCliente->currentText().trimmed();
    if (name.isEmpty()) {
        NewMsgBox(QStringLiteral("Errore. Nessun nome inserito!"), 0);
        CmbCliente->setFocus();
        return;
    }
    if (timeText().trimmed() == kNoTime) {
        NewMsgBox(QStringLiteral("Errore. Nessuna ora inserita!"), 0);
        TxtOraConsegna->setFocus();
        return;
    }
    // Blanks count as zeros: "2_.3_" becomes "20.30" and "_8.30" becomes "08.30". The filled time
    // goes back into the box, so the user sees what will be stored.
    const QString typed = QString(timeText()).replace(QLatin1Char('_'), QLatin1Char('0'));
    setTimeText(typed);
    // The time is checked before anything is stored.
    const std::optional<QTime> at = deliveryTime(typed);
    if (!at) {
        NewMsgBox(QStringLiteral("Attenzione! Ora non valida"), 0);
        TxtOraConsegna->setFocus();
        return;
    }
    // Copies the card as typed, for openTakeAwayOrder further down; CmdPulisci_Click empties the
    // boxes only at the end.
    TakeAwayCustomer customer{CmbCliente->currentText(), regionalShortDate(DataConsegna->date()), typed, txtIndirizzo->text(),
                              txtTelefono->text(), QString()};
    // A number on the card means that its order exists already: its total can be read now, and the
    // order isn't opened again below.
    const bool numbered = isRegionalNumber(TxtProgressivo->text());
    currentOrder = numbered ? static_cast<qint32>(std::lround(readRegionalNumber(TxtProgressivo->text()))) : 0;
    orderTotal = numbered ? CalcolaTotaleOrdine(currentOrder) : platform::Currency();
    qint64 code = 0;
    const bool stored = guard(proc, [&] {
        // A customer without a delivery row and a card without a number gets a number of its own.
        // The customer is the first of the name, the one the card is saved on (a namesake's
        // delivery is not this one's).
        const QVariant known = DbPuntoCassa.scalar(QStringLiteral("SELECT ProgAsporto FROM ListaConsegne WHERE CodCliente = "
                                                                  "(SELECT Codice FROM Clienti WHERE UPPER(Ragione_Sociale) = UPPER(?) "
                                                                  "ORDER BY Codice LIMIT 1) ORDER BY Id LIMIT 1"),
                                                   {name});
        qint32 reserved = 0;
        // A number is reserved only when neither the customer's delivery nor the card has one, so
        // saving a card again uses up no number.
        if (!known.isValid() && currentOrder == 0) {
            reserved = reserveTakeAwayNumber();
            // The throw ends the guarded block before anything is written, and stored becomes
            // false.
            if (reserved == 0) throw AppError(3146, QStringLiteral("No take-away number could be taken"));
        }
        // Customer and delivery are committed together, so a new customer isn't kept without the
        // delivery.
        platform::UnitOfWork uow(DbPuntoCassa);
        QSqlQuery c = uow.query(QStringLiteral("SELECT Codice FROM Clienti WHERE UPPER(Ragione_Sociale) = UPPER(?) ORDER BY Codice LIMIT 1"), {name});
        const QVariantList fields{CmbCliente->currentText(), txtIndirizzo->text(), txtTelefono->text(), TxtCitofono->text(), TxtNoteCliente->text()};
        if (c.next()) {
            code = c.value(0).toLongLong();
            // The code is read before finish(), which ends the result; the query is closed before
            // the same table is written.
            c.finish();
            QVariantList p = fields;
            p << code;
            uow.exec(QStringLiteral("UPDATE Clienti SET Ragione_Sociale = ?, Indirizzo = ?, Telefono = ?, Descrizione2 = ?, Indirizzo2 = ? WHERE Codice = ?"), p);
        } else {
            c.finish();
            // The key of the new row becomes the code that the delivery refers to.
            code = uow.insert(QStringLiteral("INSERT INTO Clienti (Ragione_Sociale, Indirizzo, Telefono, Descrizione2, Indirizzo2, IdAgente) "
                                             "VALUES (?, ?, ?, ?, ?, 0)"),
                              fields);
        }
        QSqlQuery d = uow.query(QStringLiteral("SELECT Id, ProgAsporto FROM ListaConsegne WHERE CodCliente = ? ORDER BY Id LIMIT 1"), {code});
        // The date is stored with midnight and the time apart as "hh:mm" text; addRow and
        // CercaCliente turn the colon back into a dot.
        const QVariantList values{code, QDateTime(DataConsegna->date(), QTime(0, 0)), at->toString(QStringLiteral("hh:mm")),
                                  QVariant::fromValue(orderTotal), TxtNoteConsegna->text()};
        if (d.next()) {
            // A delivery that exists keeps its own number, and that number is the order opened
            // below.
            currentOrder = d.value(1).toInt();
            const QVariant id = d.value(0);
            d.finish();
            QVariantList p = values;
            p << currentOrder << id;
            // Emptying CodCollaboratore puts the delivery back among those without a rider, which
            // CaricaListaConsegne shows.
            uow.exec(QStringLiteral("UPDATE ListaConsegne SET CodCliente = ?, Data = ?, Ora = ?, Totale = ?, Note = ?, CodCollaboratore = '', "
                                    "ProgAsporto = ? WHERE Id = ?"),
                     p);
        } else {
            d.finish();
            // The number on the card comes first; the reserved one is used only when the card has
            // none.
            if (currentOrder == 0) currentOrder = reserved;
            QVariantList p = values;
            p << currentOrder;
            uow.exec(QStringLiteral("INSERT INTO ListaConsegne (CodCliente, Data, Ora, Totale, Note, CodCollaboratore, ProgAsporto) "
                                    "VALUES (?, ?, ?, ?, ?, '', ?)"),
                     p);
        }
        uow.commit();
    });
    // After a failure the card stays filled in, so the user can try again.
    if (!stored) return;
    CaricaListaConsegne();
    // A stored delivery can have no number, which reads as 0; then there is no order to open.
    if (currentOrder == 0) return;
    if (!numbered) openTakeAwayOrder(currentOrder, customer);
    guard(proc, [&] {
        // Worked out again because dishes may have been added in the order just opened.
        orderTotal = CalcolaTotaleOrdine(currentOrder);
        updateTotal(ListaConsegne, currentOrder, orderTotal);
        // MIN(Id) picks the same row as the save above, so other deliveries of the customer keep
        // their totals.
        DbPuntoCassa.exec(QStringLiteral("UPDATE ListaConsegne SET Totale = ? WHERE Id = (SELECT MIN(Id) FROM ListaConsegne WHERE CodCliente = ?)"),
                          {QVariant::fromValue(orderTotal), code});
    });
    CmdPulisci_Click();
}

// Changes the total in the list only; callers write the database themselves. The first row with
// the number is taken, and whole texts are compared, so 12 doesn't match 112.
void ClienteAsporto::updateTotal(ListView* list, qint32 order, platform::Currency total) {
    ListModel& m = list->model();
    for (int i = 1; i <= m.count(); ++i)
        if (m.item(i).SubItems(dcol::Prog) == QString::number(order)) {
            m.item(i).setSubItems(dcol::Totale, amountRegionalText(total));
            break;
        }
    m.changed();
}

// Opens the order first and saves the card afterwards, the reverse of CmdRegistraScheda_Click. It
// takes the number on the card or reserves one, and 0 ends it.
void ClienteAsporto::CmdPrendiOrdine_Click() {
    const QString proc = QStringLiteral("CmdPrendiOrdine_Click");
    if (isRegionalNumber(TxtProgressivo->text())) currentOrder = static_cast<qint32>(std::lround(readRegionalNumber(TxtProgressivo->text())));
    else currentOrder = reserveTakeAwayNumber();
    if (currentOrder == 0) return;
    openTakeAwayOrder(currentOrder, restaurantState().Asporto);
    guard(proc, [&] {
        orderTotal = CalcolaTotaleOrdine(currentOrder);
        // Must be set before CmdRegistraScheda_Click is called below: that method then finds a
        // numbered card and doesn't open the order a second time.
        TxtProgressivo->setText(QString::number(currentOrder));
        TxtTotale->setText(amountRegionalText(orderTotal));
        updateTotal(ListaConsegne, currentOrder, orderTotal);
        DbPuntoCassa.exec(QStringLiteral("UPDATE ListaConsegne SET Totale = ? WHERE Id = (SELECT MIN(Id) FROM ListaConsegne WHERE ProgAsporto = ?)"),
                          {QVariant::fromValue(orderTotal), currentOrder});
    });
    // Without a name there is no customer to save the card on, so the user is only reminded.
    if (CmbCliente->currentText().trimmed().isEmpty()) showFlashNotice(QStringLiteral("Salvare nome Cliente"));
    else CmdRegistraScheda_Click();
}

// Returns the window to an empty card for the next delivery and closes a rider's report if one is
// open.
void ClienteAsporto::CmdPulisci_Click() {
    guard(QStringLiteral("CmdPulisci_Click"), [&] {
        ListaConsegnato->hide();
        FrCameriere->hide();
        CmbCliente->setEditText(QString());
        txtIndirizzo->clear();
        txtTelefono->clear();
        TxtNoteCliente->clear();
        setTimeText(kNoTime);
        DataConsegna->setDate(platform::now().date());
        TxtCitofono->clear();
        reportButtons(false);
        // Together with the emptied TxtProgressivo this keeps the next card from being saved under
        // the previous order.
        currentOrder = 0;
        TxtProgressivo->clear();
        TxtTotale->clear();
    });
    showFlashNotice(QStringLiteral("Inserire dati cliente..."));
    CmbCliente->setFocus();
}

// With shown true the window is in the rider's report: closing and printing the report are
// possible, deleting and printing deliveries are not. With false it is the other way round.
void ClienteAsporto::reportButtons(bool shown) {
    // The list shown names itself: the deliveries to make, or the rider's outstanding ones.
    FrListe->setTitle(Traduci(shown ? QStringLiteral("Lista dei sospesi") : QStringLiteral("Lista consegne")));
    LblTotaleRapporto->setVisible(shown);
    CmdChiudiRapporto->setEnabled(shown);
    CmdStampaRapporto->setEnabled(shown);
    CmdEliminaVoce->setEnabled(!shown);
    CmdStampa->setEnabled(!shown);
    // The skins over the keys take the touches: they are drawn usable or not with the keys.
    guard(QStringLiteral("DisegnaTasto"), [&] {
        DisegnaTasto(CmdStampa, 1, QStringLiteral("Blu"), shown ? 2 : 1, this, 0);
        DisegnaTasto(CmdStampaRapporto, 3, QStringLiteral("Blu"), shown ? 1 : 2, this, 0);
        DisegnaTasto(CmdChiudiRapporto, 4, QStringLiteral("Blu"), shown ? 1 : 2, this, 0);
        DisegnaTasto(CmdEliminaVoce, 9, QStringLiteral("Verde"), shown ? 2 : 1, this, 0);
    });
}

// Deletes the ticked deliveries; the customers themselves stay.
void ClienteAsporto::CmdEliminaVoce_Click() {
    ListModel& m = ListaConsegne->model();
    bool any = false;
    // Rows count from 1, and the loop stops at the first ticked one.
    for (int i = 1; i <= m.count() && !any; ++i) any = m.item(i).Checked;
    if (!any) {
        NewMsgBox(QStringLiteral("Nessun movimento selezionato!"), 0);
        return;
    }
    // The box answers with the button's number as text; "2" is Cancel.
    if (NewMsgBox(QStringLiteral("Vuoi eliminare i record selezionati?"), 1) == QLatin1String("2")) return;
    guard(QStringLiteral("CmdEliminaVoce_Click"), [&] {
        // One unit of work for all ticked rows, committed after the last deletion, so they go
        // together.
        platform::UnitOfWork uow(DbPuntoCassa);
        for (int i = 1; i <= m.count(); ++i)
            if (m.item(i).Checked) uow.exec(QStringLiteral("DELETE FROM ListaConsegne WHERE Id = ?"), {m.item(i).SubItems(dcol::Id)});
        uow.commit();
    });
    // Read again whatever the outcome, so the list shows what is stored.
    CaricaListaConsegne();
}

// Opens the order of the selected row in either list, then brings its total up to date in that
// list and in the database.
void ClienteAsporto::ListaConsegne_DblClick(ListView* list) {
    const QString proc = list == ListaConsegne ? QStringLiteral("ListaConsegne_DblClick") : QStringLiteral("ListaConsegnato_DblClick");
    const int i = list->model().selectedIndex();
    if (i == 0) return;
    bool ok = false;
    const int number = list->model().item(i).SubItems(dcol::Prog).toInt(&ok);
    // A row without a positive number has no order to open.
    if (!ok || number < 1) return;
    currentOrder = number;
    openTakeAwayOrder(currentOrder, restaurantState().Asporto);
    guard(proc, [&] {
        orderTotal = CalcolaTotaleOrdine(currentOrder);
        updateTotal(list, currentOrder, orderTotal);
        // Only the row with the lowest Id is written when several deliveries have the same number.
        DbPuntoCassa.exec(QStringLiteral("UPDATE ListaConsegne SET Totale = ? WHERE Id = (SELECT MIN(Id) FROM ListaConsegne WHERE ProgAsporto = ?)"),
                          {QVariant::fromValue(orderTotal), currentOrder});
    });
}

void ClienteAsporto::CmbCampiRicerca_Click() {
    const QString proc = QStringLiteral("CmbCampiRicerca_Click");
    guard(proc, [&] {
        // The combo counts from 0 and the search fields from 1, so entry 0 is passed as 1. A
        // refusal is thrown so that guard handles it like other failures.
        if (!widenSearchColumn(ListaConsegne->model(), CmbCampiRicerca->currentIndex() + 1))
            throw AppError(ctlerr::IndexOutOfBounds, QStringLiteral("Index out of bounds"));
    });
    TextCerca->clear();
    // The old search text belonged to the previous field, so it is dropped in the model as well as
    // in the box.
    ListaConsegne->model().search.TestoCerca.clear();
    if (TextCerca->isVisible() && TextCerca->isEnabled()) TextCerca->setFocus();
}

// Saves the column widths under the names Form_Load uses for them. The guard lets the window close
// even if that fails.
void ClienteAsporto::CmdEsci_Click() {
    guard(QStringLiteral("CmdEsci_Click"), [&] {
        QString a = QStringLiteral("ListaAsporto"), c = QStringLiteral("ListaConsegne");
        ScriviLarghezzaCampiLista(ListaConsegnato->model(), 11, a);
        ScriviLarghezzaCampiLista(ListaConsegne->model(), 11, c);
    });
    Unload();
}

// Looks up the customer when the focus leaves the name box, and lets Enter move through the card.
bool ClienteAsporto::eventFilter(QObject* watched, QEvent* event) {
    // Not consumed: the event goes on to the base class, so the box still handles its loss of
    // focus.
    if (watched == CmbCliente->lineEdit() && event->type() == QEvent::FocusOut) CercaCliente(CmbCliente->currentText().trimmed());
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            QWidget* next = nullptr;
            // Follows the order in which the card is filled in. From the date, Enter only moves
            // the focus to CmdRegistraScheda; saving takes a further press.
            if (watched == CmbCliente->lineEdit()) next = txtTelefono;
            else if (watched == txtTelefono) next = txtIndirizzo;
            else if (watched == txtIndirizzo) next = TxtCitofono;
            else if (watched == TxtCitofono) next = TxtNoteCliente;
            else if (watched == TxtNoteCliente) next = TxtNoteConsegna;
            else if (watched == TxtNoteConsegna) next = TxtOraConsegna;
            else if (watched == TxtOraConsegna) next = DataConsegna;
            else if (watched == DataConsegna) next = CmdRegistraScheda;
            else if (watched == cbCamerieri->lineEdit()) {
                // In the rider box Enter confirms at once.
                guard(QStringLiteral("CbCamerieri_KeyPress"), [&] { cmdConferma_Click(); });
                return true;
            }
            if (next) {
                next->setFocus();
                // True stops the key here, so it reaches neither the box nor the window.
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}
