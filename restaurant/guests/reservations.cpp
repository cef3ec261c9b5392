/*
 * Takes table bookings: the fields at the top describe one booking and the list below shows those
 * stored in TabellaPrenotazioni. Clicking a row copies it into the fields and switches to editing;
 * confirming checks the fields and then updates that booking or adds a new one. After a save the
 * fields are cleared, the list is read again, the table plan is redrawn through
 * reservationServices(), and the table box is refilled. That last step must follow the list,
 * because it reads the booked tables from it. The same actions can be reached from the buttons
 * and, by number, from ClickPulsante().
 */
#include "restaurant/guests/reservations.h"
#include "restaurant/guests/guestlayout.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/base/stationstate.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/keyboardswitch.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/touchkey.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "printing/previewloader.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/bill/documentservices.h"
#include "restaurant/tableplan/tableplan.h"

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

const QString kWindow = QStringLiteral("Prenotazioni");

ReservationServices defaults() {
    ReservationServices s;
    s.redrawPlan = [] {
        // A local copy is passed, so nothing CaricaTavoli does to its argument can change the
        // current room.
        QString room = restaurantState().StanzaCorrente;
        CaricaTavoli(room, 1);
    };
    return s;
}

// Runs while the program starts. Besides making the window available by name, it has a state reset
// put the default services back, undoing any replacement.
const bool registered = [] {
    registerFormFactory(kWindow, [] { return &form<Prenotazioni>(); });
    registerStateReset([] { reservationServices() = defaults(); });
    return true;
}();

// Orario as the list shows it: the text as stored ("9:5"); a time stored as a date-time by hh:mm.
QString timeShown(const QVariant& v) {
    const QString s = v.toString();
    // A plain time holds no hyphen, while a date part does. If the text has one but can't be read
    // as a date-time, it is shown as stored.
    if (s.contains(QLatin1Char('-'))) {
        const QDateTime dt = platform::dateTimeValue(v);
        if (dt.isValid()) return dt.toString(QStringLiteral("hh:mm"));
    }
    return s;
}

// Accepts a number in the regional format within the 16-bit range and rounds it, so 9.6 gives 10.
// The range is tested before rounding, and value is left untouched when the result is false.
bool isWhole(const QString& text, int& value) {
    if (!isRegionalNumber(text)) return false;
    const double v = readRegionalNumber(text);
    if (v < -32768 || v > 32767) return false;
    value = static_cast<int>(std::lround(v));
    return true;
}

}  // namespace

// Returned by reference, so a caller can replace redrawPlan and the window uses the replacement
// from then on.
ReservationServices& reservationServices() {
    static ReservationServices s = defaults();
    return s;
}

// Builds the controls and their connections once; colours, list contents and starting values come
// with Form_Load.
Prenotazioni::Prenotazioni() : LblTitoli(this, QStringLiteral("LblTitoli")) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(kWindow);
    setGuestClientTwips(this, 15000, 10800);
    FrDati = placed<QGroupBox>(this, "FrDati", 120, 60, 14760, 3060, QStringLiteral("Dati Cliente per Prenotazione"));
    const char* titles[] = {"Telefono:", "Tavolo:", "Nominativo:", "Coperti:", "Ora:", "Data:"};
    // Left and top of each title, in the order of the captions above. The position in both arrays
    // is also the index in LblTitoli.
    const int at[][2] = {{240, 1260}, {7680, 1260}, {240, 300}, {11160, 1260}, {7680, 2160}, {240, 2160}};
    for (int i = 0; i < 6; ++i) {
        auto* l = LblTitoli.place(i, new QLabel(QString::fromLatin1(titles[i])));
        l->setParent(FrDati);
        placeAt(l, at[i][0], at[i][1] + 60, 1500, 360);
    }
    CmbClienti = placed<QComboBox>(FrDati, "CmbClienti", 1800, 300, 9000, 540);
    // A booking may be made for somebody who is not among the customers, so the name can be typed
    // freely.
    CmbClienti->setEditable(true);
    CmdCli = placed<TouchKey>(FrDati, "CmdCli", 10920, 240, 1500, 660, QStringLiteral("..."));
    txtTelefonoPrenotazione = placed<QLineEdit>(FrDati, "txtTelefonoPrenotazione", 1800, 1260, 5640, 540);
    txtTelefonoPrenotazione->setMaxLength(50);
    CmdTavolo = placed<QComboBox>(FrDati, "CmdTavolo", 9240, 1260, 1800, 540);
    CmdTavolo->setEditable(true);
    txtCoperti = placed<QLineEdit>(FrDati, "txtCoperti", 12720, 1260, 1800, 540);
    txtCoperti->setMaxLength(3);
    DtpDataPrenotazione = placed<QDateEdit>(FrDati, "DtpDataPrenotazione", 1800, 2160, 3000, 540);
    DtpDataPrenotazione->setCalendarPopup(true);
    DtpDataPrenotazione->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    CmbHh = placed<QComboBox>(FrDati, "CmbHh", 9240, 2160, 1200, 540);
    CmbMm = placed<QComboBox>(FrDati, "CmbMm", 10560, 2160, 1200, 540);
    for (QComboBox* c : {CmbHh, CmbMm}) c->setEditable(true);
    ImgKeyVirtual = placed<QLabel>(FrDati, "ImgKeyVirtual", 13200, 2100, 900, 720);
    ImgKeyVirtual->setScaledContents(true);
    // Labels have no click signal; the two pictures are handled in eventFilter().
    ImgKeyVirtual->installEventFilter(this);
    ImgHelp = placed<QLabel>(FrDati, "ImgHelp", 14220, 2280, 360, 360);
    ImgHelp->setText(QStringLiteral("?"));
    ImgHelp->setAlignment(Qt::AlignCenter);
    ImgHelp->installEventFilter(this);
    // These two boxes are never shown to the user. They hold the date and time as text, and the
    // time stored with a booking is taken from TxtOraPre.
    txtDataPrenotazione = placed<QLineEdit>(this, "txtDataPrenotazione", 0, 0, 100, 100);
    TxtOraPre = placed<QLineEdit>(this, "TxtOraPre", 0, 0, 100, 100);
    txtDataPrenotazione->hide();
    TxtOraPre->hide();

    listprenota = placed<ListView>(this, "listprenota", 120, 3240, 14760, 5700);
    ListModel& m = listprenota->model();
    // The order of these columns is relied on elsewhere: listprenota_Click() and
    // CaricaComboTavoli() read the cells by position, with the table label at 4. The widths are a
    // start and give way to the saved ones at load.
    for (const char* h : {"Nome", "Telefono", "Data", "Ora", "Tav.", "Cop.", "Turno"}) m.addColumn(QString::fromLatin1(h), guestTwips(2000));
    listprenota->refresh();
    connect(listprenota, &ListView::ItemClick, this, [this] { listprenota_Click(); });

    struct Key {
        // The address of the member pointer, so that the loop below can store each new button in
        // its own member.
        QPushButton** key;
        const char* name;
        const char* caption;
    };
    const Key keys[] = {{&cmdConferma, "cmdConferma", "Conferma"}, {&CmdElimina, "CmdElimina", "Elimina"},
                        {&cmdAnnulla, "cmdAnnulla", "Pulisci"},    {&CmdStampa, "CmdStampa", "Stampa"},
                        {&CmdTV, "CmdTV", "Tastiera"},             {&CmdEsci, "CmdEsci", "Esci"}};
    // Each key is 2280 wide and starts 2480 after the previous one, which leaves a gap of 200; the
    // third starts at 120 + 2 * 2480 = 5080.
    for (int i = 0; i < 6; ++i)
        *keys[i].key = placed<TouchKey>(this, keys[i].name, 120 + i * 2480, 9180, 2280, 1320, QString::fromLatin1(keys[i].caption));
    // Shares the place of the first key and stays hidden, but its action can still be started as
    // number 6 in ClickPulsante().
    cmdRicerca = placed<TouchKey>(this, "cmdRicerca", 120, 9180, 2280, 1320, QStringLiteral("Ricerca"));
    cmdRicerca->hide();
    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { PulisciCampi(); });
    connect(CmdStampa, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(cmdRicerca, &QPushButton::clicked, this, [this] { Caricalistaprenota(); });
    connect(CmdTV, &QPushButton::clicked, this, [this] { CmdTV_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(CmdCli, &QPushButton::clicked, this, [this] { CmdCli_Click(); });
    // The name's keys reach the combo, which hands them to its line edit itself.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCoperti, txtTelefonoPrenotazione, CmbClienti, CmbClienti->lineEdit()})
        w->installEventFilter(this);
    createSkinArrays();
    centerWindow(this);
}

// The parts are guarded separately, so missing graphics or colours don't keep the bookings from
// loading.
void Prenotazioni::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    guard(proc, [&] {
        createSkinElements(*this, 1, kSkinBackground);
        // The second argument numbers the keys from 1 to 7, and ClickPulsante() uses the same
        // numbers in its switch. Change them together.
        DisegnaTasto(CmdElimina, 1, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(cmdAnnulla, 2, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdStampa, 3, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(cmdConferma, 4, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(CmdEsci, 5, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(cmdRicerca, 6, QStringLiteral("Marrone"), 3, this, 0);
        DisegnaTasto(CmdTV, 7, QStringLiteral("Marrone"), 1, this, 0);
    });
    guard(proc, [&] {
        const QTime now = platform::now().time();
        CmbHh->clear();
        CmbMm->clear();
        // Hours and minutes are added without a leading zero, so five past nine reads "9:5", the
        // same form in which a booking's time is stored.
        for (int h = 0; h < 24; ++h) CmbHh->addItem(QString::number(h));
        for (int m = 0; m < 60; ++m) CmbMm->addItem(QString::number(m));
        CmbHh->setEditText(QString::number(now.hour()));
        CmbMm->setEditText(QString::number(now.minute()));
        TxtOraPre->setText(CmbHh->currentText() + QLatin1Char(':') + CmbMm->currentText());
    });
    guard(proc, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(this, static_cast<WinColor>(ui.Sfondo1));
        setBackColor(FrDati, static_cast<WinColor>(ui.Sfondo2));
        setForeColor(FrDati, static_cast<WinColor>(ui.ListTitleColor2));
        for (int i : LblTitoli.indices()) setForeColor(LblTitoli[i], static_cast<WinColor>(ui.ListTitleColor2));
        setBackColor(listprenota, static_cast<WinColor>(ui.ListBackColor1));
        setForeColor(listprenota, static_cast<WinColor>(ui.ListForeColor1));
        listprenota->model().Font = stationListFont();
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    // Empties TxtOraPre again but leaves the hour and minute boxes at the present time.
    PulisciCampi();
    Caricalistaprenota();
    // Follows the loading of the list, whose rows tell which tables are already booked.
    guard(QStringLiteral("CaricaComboTavoli"), [&] { CaricaComboTavoli(); });
    ElencaClienti();
    // Restores the column widths that CmdEsci_Click() saves under the same section name.
    guard(proc, [&] {
        QString section = QStringLiteral("Listaprenotazioni");
        LeggiLarghezzaCampiLista(listprenota->model(), 7, section, listprenota->model());
        listprenota->refresh();
    });
    showKeyboardIcon();
}

void Prenotazioni::showKeyboardIcon() {
    // The leading colons reach the free function; without them the call would find this method
    // itself.
    guard(QStringLiteral("Form_Load"), [&] { ::showKeyboardIcon(*this, interfaceSettings().TastieraVirtualeAttiva); });
}

void Prenotazioni::Form_Activate() { CmbClienti->setFocus(); }

// Runs an action by its key number. The index counts from 0, while the cases follow the numbers
// from 1 that Form_Load gave the keys.
void Prenotazioni::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index + 1) {
    case 1:
        // A call by index bypasses the button, so its disabled state has to be checked here.
        // Otherwise a deletion could start with no booking chosen.
        if (CmdElimina->isEnabled()) CmdElimina_Click();
        break;
    case 2: PulisciCampi(); break;
    case 3: CmdStampa_Click(); break;
    case 4: cmdConferma_Click(); break;
    case 5: CmdEsci_Click(); break;
    case 6: Caricalistaprenota(); break;
    case 7: CmdTV_Click(); break;
    default: break;
    }
}

// Keeps the button and its drawn picture in step: state 1 when it can be used, 2 when it can't.
void Prenotazioni::enableDelete(bool on) {
    CmdElimina->setEnabled(on);
    guard(QStringLiteral("PulisciCampi"), [&] { DisegnaTasto(CmdElimina, 1, QStringLiteral("Blu"), on ? 1 : 2, this, 0); });
}

// Reads the bookings ordered by date into the list. Rows are collected first and handed over in
// one go, so if the reading breaks off, those read until then are still shown.
void Prenotazioni::Caricalistaprenota() {
    ListModel& m = listprenota->model();
    m.clear();
    std::vector<ListItem> rows;
    guard(QStringLiteral("Caricalistaprenota"), [&] {
        const QDate today = platform::now().date();
        // The bookings with their table's label (the first table of that code; "-" for none) in one query.
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT p.Nominativo, p.Telefono, p.Data, p.Orario, "
                                                   "(SELECT t.Label FROM TabellaTavoli t WHERE t.CodTavolo = p.CodTavolo ORDER BY t.rowid LIMIT 1), "
                                                   "p.Coperti, p.turnoc, EXISTS (SELECT 1 FROM TabellaTavoli t WHERE t.CodTavolo = p.CodTavolo) "
                                                   "FROM TabellaPrenotazioni p WHERE p.Nominativo <> '' ORDER BY p.Data"));
        while (q.next()) {
            if (q.value(0).isNull()) continue;
            ListItem it;
            it.Text = q.value(0).toString();
            const QDate day = platform::dateTimeValue(q.value(2)).date();
            // Bookings for a later day stand out in their own colour; those for today or earlier
            // keep the normal text colour.
            it.ForeColor = day > today ? WinColor(255) : syscolor::WindowText;
            it.setSubItems(1, q.value(1).toString());
            it.setSubItems(2, day.toString(QStringLiteral("dd/MM/yy")));
            it.setSubItems(3, timeShown(q.value(3)));
            // The last column of the query tells whether the table exists at all, so a table with
            // an empty label is not mistaken for a missing one.
            it.setSubItems(4, q.value(7).toBool() ? q.value(4).toString() : QStringLiteral("-"));
            it.setSubItems(5, q.value(5).toString());
            it.setSubItems(6, mealShiftShown(q.value(6).toString()));
            rows.push_back(std::move(it));
        }
    });
    m.setItems(std::move(rows));
}

// Offers the tables that appear in no listed booking, whatever its day. It depends on an
// up-to-date list and has no guard of its own, so the callers supply one.
void Prenotazioni::CaricaComboTavoli() {
    CmdTavolo->clear();
    const ListModel& m = listprenota->model();
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Label FROM TabellaTavoli ORDER BY Label"));
    while (q.next()) {
        const QString label = q.value(0).toString();
        bool booked = false;
        // List positions count from 1, and the search stops at the first match.
        for (int i = 1; i <= m.count() && !booked; ++i) booked = m.item(i).SubItems(4) == label;
        if (!booked) CmdTavolo->addItem(label);
    }
    // Adding the first item to an empty box makes it the current one and shows its text, so the
    // box is blanked afterwards.
    CmdTavolo->setEditText(QString());
}

// Returns to an empty form for a new booking. The hour and minute boxes keep what they show.
void Prenotazioni::PulisciCampi() {
    txtCoperti->clear();
    CmdTavolo->setEditText(QString());
    txtTelefonoPrenotazione->clear();
    TxtOraPre->clear();
    // A single blank, the same as the first entry ElencaClienti() adds; cmdConferma_Click() trims
    // it before judging the name.
    CmbClienti->setEditText(QStringLiteral(" "));
    const QDate today = platform::now().date();
    DtpDataPrenotazione->setDate(today);
    txtDataPrenotazione->setText(regionalShortDate(today));
    enableDelete(false);
    // From here on a confirmation adds a booking, until a row is clicked again.
    editing = false;
}

void Prenotazioni::ElencaClienti() {
    // Clearing the box also loses what was typed in it, so the text is saved here and put back at
    // the end, even if the customers can't be read.
    const QString text = CmbClienti->currentText();
    CmbClienti->clear();
    CmbClienti->addItem(QStringLiteral(" "));
    guard(QStringLiteral("ElencaClienti"), [&] {
        for (const DocumentCustomer& c : documentServices().customers()) CmbClienti->addItem(c.nome.trimmed());
    });
    CmbClienti->setEditText(text);
}

// Copies the chosen row into the fields. An empty list or no selection, which is position 0,
// changes nothing.
void Prenotazioni::listprenota_Click() {
    const ListModel& m = listprenota->model();
    if (m.count() == 0) return;
    const int i = m.selectedIndex();
    if (i == 0) return;
    const ListItem& it = m.item(i);
    const QString proc = QStringLiteral("listprenota_click");
    guard(proc, [&] {
        txtCoperti->setText(it.SubItems(5));
        // A booking without a table brings its "-" into the box. Unless a table bears that label,
        // confirming finds none and stores the code "0".
        CmdTavolo->setEditText(it.SubItems(4));
        CmbClienti->setEditText(it.Text);
        txtTelefonoPrenotazione->setText(it.SubItems(1));
        txtDataPrenotazione->setText(it.SubItems(2));
        TxtOraPre->setText(it.SubItems(3));
    });
    // Guarded apart from the other fields, so a date that can't be read leaves them filled.
    guard(proc, [&] { DtpDataPrenotazione->setDate(readRegionalDate(it.SubItems(2))); });
    guard(proc, [&] {
        // "9:5" gives hour "9" and minute "5". Text without a colon leaves the minute box empty,
        // and confirming then refuses the time.
        const QStringList parts = it.SubItems(3).split(QLatin1Char(':'));
        CmbHh->setEditText(parts.value(0));
        CmbMm->setEditText(parts.value(1));
    });
    // Allows the next confirmation to overwrite a stored booking and makes deletion available.
    editing = true;
    enableDelete(true);
    txtCoperti->setFocus();
}

// Checks covers, name, time and date in that order. The first failure shows its message and ends
// the method with nothing written and the fields as they were.
void Prenotazioni::cmdConferma_Click() {
    const QString proc = QStringLiteral("CmdConferma");
    const auto refuse = [](const char* text) { NewMsgBox(QString::fromUtf8(text), 0); };
    if (!isRegionalNumber(txtCoperti->text())) {
        refuse("Attenzione! i coperti non possono essere nulli");
        txtCoperti->setFocus();
        return;
    }
    if (CmbClienti->currentText().trimmed().isEmpty()) {
        refuse("Attenzione! il nominativo non può essere nullo");
        CmbClienti->setFocus();
        return;
    }
    // Rounding comes before the range test, so an hour of 23.6 becomes 24 and is refused.
    int hour = 0, minute = 0;
    if (!isWhole(CmbHh->currentText(), hour) || !isWhole(CmbMm->currentText(), minute) || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59) {
        refuse("Attenzione! Ora non valida");
        return;
    }
    // The date goes through its regional text and back, so the hidden box and the stored day
    // agree.
    txtDataPrenotazione->setText(regionalShortDate(DtpDataPrenotazione->date()));
    QDate day;
    try {
        day = readRegionalDate(txtDataPrenotazione->text());
    } catch (...) {
        refuse("Attenzione! Data non valida");
        DtpDataPrenotazione->setFocus();
        return;
    }
    TxtOraPre->setText(CmbHh->currentText() + QLatin1Char(':') + CmbMm->currentText());
    QString tableCode;
    guard(proc, [&] {
        // Both sides are in upper case, so "a1" finds the table labelled "A1". A label that
        // doesn't exist gives the code "0".
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodTavolo FROM TabellaTavoli WHERE UPPER(Label) = ?"),
                                    {CmdTavolo->currentText().trimmed().toUpper()});
        tableCode = q.next() ? q.value(0).toString() : QStringLiteral("0");
    });
    // A missing number is stored as a dash.
    if (txtTelefonoPrenotazione->text().isEmpty()) txtTelefonoPrenotazione->setText(QStringLiteral("-"));
    const QString shift = mealShiftOf(TxtOraPre->text());
    guard(proc, [&] {
        // The name as the customer gave it: the blank a cleared box starts with is none of it. A
        // booking stored with such a blank is still found under the name it shows.
        const QString shown = CmbClienti->currentText();
        const QString name = shown.trimmed();
        const QDateTime now = platform::now();
        // Sixteen values in the order of the columns in both statements below. A column added to
        // one has to be added to the other and here, at the same position.
        const QVariantList values{tableCode, day, QStringLiteral("-"), TxtOraPre->text(), now.toString(QStringLiteral("hh:mm:ss")),
                                  now.date(), name, txtTelefonoPrenotazione->text(), txtCoperti->text().left(3), shift, shift, shift,
                                  false, false, false, 0};
        platform::UnitOfWork uow(dbZorid);
        // Looks for a booking by name and calendar day, ignoring any time stored with the date,
        // and takes the oldest row number if there are several. It shares the unit with the write
        // that depends on it.
        QSqlQuery found = uow.query(QStringLiteral("SELECT rowid FROM TabellaPrenotazioni WHERE Nominativo IN (?, ?) AND date(Data) = ? "
                                                   "ORDER BY rowid LIMIT 1"),
                                    {shown, name, day.toString(Qt::ISODate)});
        const QVariant row = found.next() ? found.value(0) : QVariant();
        // Releases the reading statement before the same connection writes and commits.
        found.finish();
        // Both conditions are needed. A match without editing means a second booking under the
        // same name and day, which gets its own row.
        if (row.isValid() && editing) {
            QVariantList params = values;
            // Becomes the seventeenth value, for the row condition at the end of the update.
            params << row;
            uow.exec(QStringLiteral("UPDATE TabellaPrenotazioni SET CodTavolo = ?, Data = ?, Sala = ?, Orario = ?, oraprenotazione = ?, "
                                    "DataPrenotazione = ?, Nominativo = ?, Telefono = ?, Coperti = ?, turnoc = ?, turnop = ?, TurnoCena = ?, "
                                    "occpren = ?, Ordine = ?, PrecontoStampato = ?, CodCliente = ? WHERE rowid = ?"),
                     params);
        } else {
            uow.exec(QStringLiteral("INSERT INTO TabellaPrenotazioni (CodTavolo, Data, Sala, Orario, oraprenotazione, DataPrenotazione, "
                                    "Nominativo, Telefono, Coperti, turnoc, turnop, TurnoCena, occpren, Ordine, PrecontoStampato, CodCliente) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     values);
        }
        uow.commit();
    });
    guard(proc, [&] { PulisciCampi(); });
    Caricalistaprenota();
    guard(proc, [&] { reservationServices().redrawPlan(); });
    // Runs after the list has been reloaded, so the table just booked is no longer offered.
    guard(proc, [&] { CaricaComboTavoli(); });
}

void Prenotazioni::CmdElimina_Click() {
    // Read before the question is asked, so the name in the message is the one used for the
    // deletion.
    const QString name = CmbClienti->currentText();
    const QString answer = NewMsgBox(Traduci(QStringLiteral("Sicuro di Eliminare la prenotazione")) + QLatin1Char(' ') + name + QLatin1Char('?'), 4);
    if (answer == QLatin1String("6"))
        guard(QStringLiteral("CmdElimina_Click"), [&] {
            // Removes each booking stored under exactly this name on this day, not just the row
            // that was clicked. The date function drops any time part before comparing.
            dbZorid.exec(QStringLiteral("DELETE FROM TabellaPrenotazioni WHERE Nominativo = ? AND date(Data) = ?"),
                         {name, DtpDataPrenotazione->date().toString(Qt::ISODate)});
        });
    Caricalistaprenota();
    // Done for either answer, so after a refusal too the fields are empty and the delete key is
    // disabled.
    PulisciCampi();
}

void Prenotazioni::CmdStampa_Click() {
    guard(QStringLiteral("CmdStampa"), [&] {
        QString t1 = QStringLiteral("Stampa Prenotazioni"), t2 = QStringLiteral("Lista prenotati");
        qint32 code = 0;
        StampaLista(listprenota->model(), t1, t2, 7, 0, 0, 0, QString(), code);
    });
}

void Prenotazioni::CmdCli_Click() {
    guard(QStringLiteral("CmdCli_Click"), [&] {
        Form* customers = formByName(QStringLiteral("frmClienti"));
        // The customer window opens with the name typed so far as its search text, if it has such
        // a box.
        if (auto* search = customers->controlAs<QLineEdit>(QStringLiteral("TextCerca"))) search->setText(CmbClienti->currentText());
        customers->Show(vbModal);
    });
    // The customer window is modal, so this runs once it has closed and picks up customers added
    // there. The text in the name box is kept.
    ElencaClienti();
}

void Prenotazioni::CmdTV_Click() {
    // A reference to the shared setting, so flipping it takes effect at once in eventFilter(),
    // which opens the keyboard just while it is on.
    bool& on = interfaceSettings().TastieraVirtualeAttiva;
    on = !on;
    setBackColor(CmdTV, on ? WinColor(0xC0FFFF) : WinColor(0xC0E0FF));
}

void Prenotazioni::ImgKeyVirtual_Click() { switchVirtualKeyboard(*this, name()); }

void Prenotazioni::CmdEsci_Click() {
    // Saves the widths of the seven columns for the next load. The guard lets the window close
    // even if they can't be written.
    guard(QStringLiteral("CmdEsci_Click"), [&] {
        QString section = QStringLiteral("Listaprenotazioni");
        ScriviLarghezzaCampiLista(listprenota->model(), 7, section);
    });
    Unload();
}

// Deals with clicks on the two pictures, Enter in the name and telephone boxes, and the on-screen
// keyboard. True means the event goes no further.
bool Prenotazioni::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImgKeyVirtual && event->type() == QEvent::MouseButtonRelease) {
        ImgKeyVirtual_Click();
        return true;
    }
    if (watched == ImgHelp && event->type() == QEvent::MouseButtonRelease) {
        ApriManualeForm(this, 0);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // The combo and its inner line edit are both watched, so both are tested. Enter leads from
        // the name to the telephone and from there to the date, and does not reach the box itself.
        if (enter && (watched == CmbClienti || watched == CmbClienti->lineEdit())) {
            txtTelefonoPrenotazione->setFocus();
            return true;
        }
        if (enter && watched == txtTelefonoPrenotazione) {
            DtpDataPrenotazione->setFocus();
            return true;
        }
    }
    // With the setting off the press goes on to the box, which is then used from the real
    // keyboard.
    if (event->type() == QEvent::MouseButtonPress && (watched == txtCoperti || watched == txtTelefonoPrenotazione) &&
        interfaceSettings().TastieraVirtualeAttiva) {
        const bool covers = watched == txtCoperti;
        guard(covers ? QStringLiteral("txtCoperti_MouseDown") : QStringLiteral("txtTelefonoPrenotazione_MouseDown"), [&] {
            int mode = covers ? 1 : 3;
            auto& kb = form<frmTastiera>();
            kb.AbilitaDisabilita(mode, this, watched->objectName(), false);
            kb.Show(vbModal);
        });
        // Once the modal keyboard has closed, the input moves on to the table; after the telephone
        // number the focus is left alone.
        if (covers) CmdTavolo->setFocus();
        return true;
    }
    return Form::eventFilter(watched, event);
}
