/*
 * Lists the hotel's units and lets the user add, change and delete them. The constructor builds
 * the widgets, Form_Load fills them, and the list then serves as the source for editing:
 * zero-width columns carry the database ids, and CmdModifica_Click copies a row's cells into the
 * fields. While editing_ is true the fields belong to one unit, identified by TxtIdStanza and
 * editedServizi_, until saving or cancelling ends the edit. Writes go through the rooms functions,
 * after which the list and the rooms in memory are reloaded and AggiornaPlanning is set.
 */
#include "hotel/rooms/frmservizi.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/base/messages.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listlook.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/screenfit.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "hotel/planner/frmprenotazioni.h"
#include "hotel/rooms.h"
#include "hotel/rooms/roomregister.h"
#include "printing/previewloader.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QStyle>
#include <QTimer>

namespace {

const bool registered = [] {
    registerFormFactory(QStringLiteral("frmServizi"), [] { return new frmServizi(); });
    return true;
}();

// Columns of the list: 0 position, 1 label, 2 type, 3 beds, 4 available, 5 price, 6 state,
// 7..14 amenities, 15 IdStanza, 16 the Servizi row's ID.
constexpr int kIdStanza = 15, kServiziId = 16, kColumns = 15;

template <class T>
T* named(T* w, const char* name, int l, int t, int wd, int h) {
    w->setObjectName(QString::fromLatin1(name));
    setTwipsGeometry(w, l, t, wd, h);
    return w;
}

// An amenity as the list shows it, in every language: "True" or "False".
QString yesNo(const QVariant& v) { return v.toInt() != 0 ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace

frmServizi::frmServizi() {
    setObjectName(QStringLiteral("frmServizi"));
    setWindowFlags(Qt::Dialog);
    setCaption(QStringLiteral("Servizi Disponibili"));
    setClientTwips(this, 11700, 8280);
    // Opened over the hotel shell, and on the 800x600 screen smaller than it: it hides all of it, so
    // that no key of the shell or the main menu behind stays in sight and in reach.
    coverScreenWhenShown(name());

    Frame1 = named(new QGroupBox(this), "Frame1", 120, 60, 11460, 2700);
    const auto label = [&](const QString& text, int l, int t, int w) {
        named(new QLabel(text, Frame1), "Label", l, t, w, 420);
    };
    label(QStringLiteral("N° Stanza"), 120, 300, 1200);
    CmbLabelRoom = named(new QComboBox(Frame1), "CmbLabelRoom", 1380, 300, 2200, 420);
    CmbLabelRoom->setEditable(true);
    label(QStringLiteral("Ordinale"), 3720, 300, 1000);
    TxtOrdinale = named(new QLineEdit(QStringLiteral("0"), Frame1), "TxtOrdinale", 4740, 300, 1000, 420);
    label(QStringLiteral("Tipologia"), 5880, 300, 1100);
    CbTipologia = named(new QComboBox(Frame1), "CbTipologia", 7020, 300, 4300, 420);
    CbTipologia->setEditable(true);
    label(QStringLiteral("Prezzo Unitario"), 120, 840, 1700);
    TxtPrezzoUnitario = named(new QLineEdit(Frame1), "TxtPrezzoUnitario", 1860, 840, 1500, 420);
    label(QStringLiteral("N° Letti"), 3600, 840, 1120);
    TxtNumLetti = named(new QLineEdit(Frame1), "TxtNumLetti", 4740, 840, 1000, 420);
    // Two hidden fields hold state of the edit rather than input: the unit's id and the position
    // it had when the edit began. CmdSalva_Click reads both back, so code that fills the visible
    // fields must set these too.
    TxtIdStanza = named(new QLineEdit(QStringLiteral("0"), Frame1), "TxtIdStanza", 9000, 840, 600, 420);
    TxtOrdinaleOld = named(new QLineEdit(QStringLiteral("0"), Frame1), "TxtOrdinaleOld", 9700, 840, 600, 420);
    TxtIdStanza->hide();
    TxtOrdinaleOld->hide();
    const char* names[] = {"CkTv", "CkCondizionatore", "CkWiFi", "CkSmoking", "CkBagno", "CkMiniBar", "CkCucina", "CkTelefono"};
    const char* captions[] = {"Tv", "Condizionatore", "Wi-Fi", "Smoking", "Bagno", "Mini Bar", "Cucina", "Telefono"};
    QCheckBox** boxes[] = {&CkTv, &CkCondizionatore, &CkWiFi, &CkSmoking, &CkBagno, &CkMiniBar, &CkCucina, &CkTelefono};
    // Four boxes go to a row: for i = 5 both column and row are 1, so CkMiniBar sits at left 2940,
    // top 1980.
    for (int i = 0; i < 8; ++i)
        *boxes[i] = named(new QCheckBox(QString::fromLatin1(captions[i]), Frame1), names[i], 120 + (i % 4) * 2820,
                          1440 + (i / 4) * 540, 2700, 450);

    FrRicercaVeloce = named(new QGroupBox(this), "FrRicercaVeloce", 120, 2820, 5060, 550);
    CmbCampiRicerca = named(new QComboBox(FrRicercaVeloce), "CmbCampiRicerca", 120, 190, 1850, 330);
    TextCerca = named(new QLineEdit(FrRicercaVeloce), "TextCerca", 2040, 190, 1650, 285);
    CmdCercaLista = named(new QPushButton(FrRicercaVeloce), "CmdCercaLista", 0, 0, 100, 100);
    CmdSelTutti = named(new QPushButton(FrRicercaVeloce), "CmdSelTutti", 0, 0, 100, 100);
    CmdStampaLista = named(new QPushButton(FrRicercaVeloce), "CmdStampaLista", 0, 0, 100, 100);
    const std::pair<QPushButton*, QStyle::StandardPixmap> icons[] = {{CmdCercaLista, QStyle::SP_FileDialogContentsView},
                                                                     {CmdSelTutti, QStyle::SP_DialogApplyButton},
                                                                     {CmdStampaLista, QStyle::SP_DialogSaveButton}};
    const char* tips[] = {"Cerca", "Seleziona Tutti", "Stampa"};
    for (int i = 0; i < 3; ++i) {
        icons[i].first->setIcon(style()->standardIcon(icons[i].second));
        icons[i].first->setToolTip(QString::fromLatin1(tips[i]));
    }
    ImgHelp = named(new QPushButton(QStringLiteral("?"), this), "ImgHelp", 10980, 2820, 600, 550);

    ListServizi = named(new ListView(this), "ListServizi", 120, 3480, 11460, 3660);
    // The order of the addColumn calls sets the column indexes used for loading and editing, so a
    // column inserted in between would shift the cells read elsewhere. The seven headings of the
    // loop take 7 to 13 and Telefono takes 14. A zero width keeps a column's values readable by
    // the code without giving it room on screen.
    ListModel& m = ListServizi->model();
    m.Name = QStringLiteral("ListServizi");
    m.addColumn(QStringLiteral("Ordinale"), 800);
    m.addColumn(QStringLiteral("Num. Appartamento"), 1500);
    m.addColumn(QStringLiteral("Tipologia"), 1400);
    m.addColumn(QStringLiteral("N° Letti"), 1440);
    m.addColumn(QStringLiteral("Disponibili"), 1400);
    m.addColumn(QStringLiteral("Prezzo unitario"), 1440, 1);
    m.addColumn(QStringLiteral("Stato"), 1440);
    for (const char* h : {"TV", "Condizionatore", "Wi-Fi", "Smoking", "Bagno", "MiniBar", "Cucina"}) m.addColumn(QString::fromLatin1(h), 1440);
    m.addColumn(QStringLiteral("Telefono"), 0);
    m.addColumn(QStringLiteral("IdStanza"), 0);
    m.addColumn(QStringLiteral("ID"), 0);
    ListServizi->refresh();

    const auto button = [&](const char* name, const QString& caption, int left) {
        return named(new QPushButton(caption, this), name, left, 7200, 1419, 735);
    };
    CmdAggiungi = button("CmdAggiungi", QStringLiteral("Nuovo"), 240);
    CmdModifica = button("CmdModifica", QStringLiteral("Modifica"), 1920);
    CmdElimina = button("CmdElimina", QStringLiteral("Elimina"), 3600);
    cmdAnnulla = button("cmdAnnulla", QStringLiteral("Annulla"), 7080);
    CmdSalva = button("CmdSalva", QStringLiteral("Salva"), 8760);
    // "&Esci" ends the row at the window's right edge: further right it would lie outside the
    // window and the screen, out of reach.
    CmdUscita = button("CmdUscita", QStringLiteral("&Esci"), 10200);

    CaricamentoInCorso = makeLoadingNotice(this, 5640, 2640);

    connect(CmdAggiungi, &QPushButton::clicked, this, &frmServizi::CmdAggiungi_Click);
    connect(CmdModifica, &QPushButton::clicked, this, &frmServizi::CmdModifica_Click);
    connect(CmdElimina, &QPushButton::clicked, this, &frmServizi::CmdElimina_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmServizi::cmdAnnulla_Click);
    connect(CmdSalva, &QPushButton::clicked, this, &frmServizi::CmdSalva_Click);
    connect(CmdUscita, &QPushButton::clicked, this, &frmServizi::CmdUscita_Click);
    connect(CmdSelTutti, &QPushButton::clicked, this, &frmServizi::CmdSelTutti_Click);
    connect(CmdStampaLista, &QPushButton::clicked, this, &frmServizi::CmdStampaLista_Click);
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ApriManualeForm(this, 0); });
    connect(ListServizi, &ListView::ItemClick, this, [this](int) { ListServizi_Click(); });
    connect(ListServizi, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { CmdModifica_Click(); });
    connectListSearch(CmbCampiRicerca, TextCerca, CmdCercaLista, ListServizi->model());
    // N° Letti takes digits, the comma, Backspace and Enter.
    TxtNumLetti->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), TxtNumLetti));
    // These fields select their whole text when they take the focus. A combo box takes the focus
    // itself, not its text part, so the type's events are watched on the combo box.
    for (QWidget* w : std::initializer_list<QWidget*>{CbTipologia, TxtNumLetti, TxtOrdinale, TxtPrezzoUnitario})
        w->installEventFilter(this);
    createSkinArrays();
    centerWindow(this);
}

frmServizi::~frmServizi() = default;

bool frmServizi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        QLineEdit* edit = qobject_cast<QLineEdit*>(watched);
        // For a combo box the first cast gives null and its inner line edit is used instead; a
        // combo box that is not editable has none, hence the test below.
        if (auto* combo = qobject_cast<QComboBox*>(watched)) edit = combo->lineEdit();
        // The selection is postponed to the next pass of the event loop because the field's own
        // focus and mouse handling comes after this filter and could clear it. The edit is also
        // the timer's context object, so the call is dropped if the field has been destroyed by
        // then.
        if (edit) QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
    return Form::eventFilter(watched, event);
}

// The order is a contract: element i matches list column 7 + i, query column 9 + i in
// CaricaDatiDeiServizi and amenities[i] of the saved unit. Swapping two boxes here alone would
// store one amenity as another.
std::array<QCheckBox*, 8> frmServizi::amenities() const {
    return {CkTv, CkCondizionatore, CkWiFi, CkSmoking, CkBagno, CkMiniBar, CkCucina, CkTelefono};
}

// In each argument 1 draws the key enabled and 2 disabled: idle is 1, 1, 1, 2, 2 and editing is 2,
// 2, 2, 1, 1. The exit key, face 4, is left out because its state does not change.
void frmServizi::drawButtons(int aggiungi, int modifica, int elimina, int annulla, int salva) {
    DisegnaTasto(CmdAggiungi, 1, QStringLiteral("Marrone"), aggiungi, this, 0);
    DisegnaTasto(CmdModifica, 2, QStringLiteral("Marrone"), modifica, this, 0);
    DisegnaTasto(CmdElimina, 3, QStringLiteral("Marrone"), elimina, this, 0);
    DisegnaTasto(cmdAnnulla, 5, QStringLiteral("Marrone"), annulla, this, 0);
    DisegnaTasto(CmdSalva, 6, QStringLiteral("Marrone"), salva, this, 0);
}

// Each step has its own guard, so a failure in the skin or in the saved settings does not keep the
// later steps from running. No row has been chosen yet, so of the editing keys only Nuovo starts
// enabled.
void frmServizi::Form_Load() {
    editing_ = false;
    guard(QStringLiteral("Form_Load"), [&] {
        createSkinElements(*this, 1, 7);
        createSkinElements(*this, kSkinBackground, kSkinBackground);
        drawButtons(1, 2, 2, 2, 2);
        DisegnaTasto(CmdUscita, 4, QStringLiteral("Marrone"), 1, this, 0);
    });
    CaricaDatiDeiServizi();
    CaricaTipologiaCamera();
    guard(QStringLiteral("Form_Load"), [&] { CaricaSfondoForm(*this); });
    guard(QStringLiteral("Form_Load"), [&] {
        QString section = QStringLiteral("ListaNomeStanze");
        LeggiLarghezzaCampiLista(ListServizi->model(), kColumns, section, ListServizi->model());
        ListServizi->refresh();
    });
    guard(QStringLiteral("Form_Load"), [&] {
        CaricaComboListe(CmbCampiRicerca, ListServizi->model(), 2, 7, 0, FrRicercaVeloce, TextCerca, CmdCercaLista, true, CmdSelTutti,
                         true, CmdStampaLista);
    });
    guard(QStringLiteral("Form_Load"), [&] {
        applyStationListLook(ListServizi, interfaceSettings().ListBackColor1, interfaceSettings().ListForeColor1);
    });
}

// Element k of the button faces is button k + 1.
void frmServizi::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index + 1) {
    case 1: CmdAggiungi_Click(); break;
    case 2: CmdModifica_Click(); break;
    case 3: CmdElimina_Click(); break;
    case 4: CmdUscita_Click(); break;
    case 5: cmdAnnulla_Click(); break;
    case 6: CmdSalva_Click(); break;
    default: break;
    }
}

// Rebuilds the list and the label choices from one query, so both show the units in the same
// order. Both are cleared outside the guard: if the query fails they end up empty, not stale.
void frmServizi::CaricaDatiDeiServizi() {
    const QString proc = QStringLiteral("CaricaDatiDeiServizi");
    CmbLabelRoom->clear();
    CmbLabelRoom->addItem(QString());
    ListModel& list = ListServizi->model();
    list.search.ListaSalvata = false;
    list.clear();
    guard(proc, [&] {
        // The left join keeps a unit that has no Stanze row in the list, so that it can still be
        // edited or deleted, whereas CaricaStanzeRAM leaves it out of memory.
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral(
            "SELECT s.ID, s.Ordinale, s.NomeServizio, s.Qta, s.QtaDispo, s.PrezzoUnitario, s.NumAppartamento, st.IdStanza, st.Genere, "
            "st.TV, st.Condizionatore, st.Wifi, st.Smoking, st.Bagno, st.MiniBar, st.Cucina, st.Telefono "
            "FROM Servizi s LEFT JOIN Stanze st ON st.IdStanza = CAST(s.NumAppartamento AS INTEGER) ORDER BY s.Ordinale, s.ID"));
        // An empty position, beds or availability leaves its cell empty; the failed reading is logged.
        const auto number = [&](const QVariant& v, bool decimals) {
            if (!v.isNull()) return decimals ? regionalNumberText(v.toDouble()) : v.toString();
            // The error is built and logged, not thrown, because a throw would leave the loop and
            // lose the remaining rows.
            TracciaErrore(AppError(94, QStringLiteral("Invalid use of Null")), name(), proc);
            return QString();
        };
        while (q.next()) {
            const QString label = q.value(2).toString();
            CmbLabelRoom->addItem(label);
            ListItem& row = list.add(number(q.value(1), false));
            row.setSubItems(1, label);
            // The beds in the station's number form, as "Modifica" hands them back to the save.
            row.setSubItems(3, number(q.value(3), true));
            row.setSubItems(4, number(q.value(4), false));
            row.setSubItems(5, amountDisplay(platform::currencyValue(q.value(5))));
            row.setSubItems(6, LeggiStatusPrenotazione(q.value(6).toInt()));
            row.setSubItems(kServiziId, q.value(0).toString());
            // Without a Stanze row the type, amenity and IdStanza cells stay empty. The Servizi id
            // is set before this point, since it is then what identifies the unit.
            if (q.value(7).isNull()) continue;
            row.setSubItems(2, q.value(8).toString());
            // For i = 0 query column 9 (TV) goes to list column 7; for i = 7 query column 16
            // (Telefono) goes to list column 14.
            for (int i = 0; i < rooms::kAmenities; ++i) row.setSubItems(7 + i, yesNo(q.value(9 + i)));
            row.setSubItems(kIdStanza, q.value(7).toString());
        }
    });
    list.changed();
}

void frmServizi::CaricaTipologiaCamera() {
    guard(QStringLiteral("CaricaTipologiaCamera"), [&] {
        CbTipologia->clear();
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT NomeServizio FROM TabServizi ORDER BY NomeServizio"));
        while (q.next()) CbTipologia->addItem(q.value(0).toString());
        CbTipologia->addItem(QString());
        // Adding the first item to an empty combo box makes it current, so the text is cleared;
        // otherwise the first type would stand there as if chosen.
        CbTipologia->setEditText(QString());
    });
}

// A row chosen while a unit is being edited is ignored: the edit keeps the unit it began on.
void frmServizi::ListServizi_Click() {
    if (editing_) return;
    const int index = ListServizi->model().selectedIndex();
    // No row chosen (an empty list): logged, the identifier left as it was; the keys are drawn
    // enabled all the same and then act on nothing.
    if (index == 0) {
        TracciaErrore(AppError(ErrNo::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument")), name(),
                      QStringLiteral("ListServizi_Click"));
    } else {
        // Only the identifiers are taken; the visible fields wait for CmdModifica_Click, while
        // CmdElimina_Click works from this click alone. For a unit without a Stanze row the text
        // becomes empty rather than "0", a difference CmdElimina_Click relies on.
        TxtIdStanza->setText(ListServizi->model().item(index).SubItems(kIdStanza));
        editedServizi_ = ListServizi->model().item(index).SubItems(kServiziId);
    }
    DisegnaTasto(CmdModifica, 2, QStringLiteral("Marrone"), 1, this, 0);
    DisegnaTasto(CmdElimina, 3, QStringLiteral("Marrone"), 1, this, 0);
}

void frmServizi::PulisciText() {
    // With "0" here and editedServizi_ empty both identifiers read as 0, which is how a new unit
    // reaches CmdSalva_Click and how CmdElimina_Click knows that nothing is chosen.
    TxtIdStanza->setText(QStringLiteral("0"));
    TxtOrdinale->setText(QStringLiteral("0"));
    TxtOrdinaleOld->setText(TxtOrdinale->text());
    editedServizi_.clear();
    CmbLabelRoom->setEditText(QString());
    CbTipologia->setEditText(QString());
    TxtPrezzoUnitario->clear();
    TxtNumLetti->clear();
    for (QCheckBox* c : amenities()) c->setChecked(false);
    CmbLabelRoom->setFocus();
}

void frmServizi::CmdAggiungi_Click() {
    PulisciText();
    drawButtons(2, 2, 2, 1, 1);
    // From here row clicks are ignored; otherwise one would put an existing unit's ids behind the
    // fields of the new one, and the save would be handed those ids.
    editing_ = true;
    showFlashNotice(QStringLiteral("ATTENZIONE Nuovo inserimento in corso..."));
    std::vector<QString> positions;
    for (const ListItem& row : ListServizi->model().items()) positions.push_back(row.Text);
    const QString proposed = QString::number(rooms::proposedOrdinal(positions));
    TxtOrdinale->setText(proposed);
    // Both position fields start equal, as in CmdModifica_Click, so a difference at saving means
    // that another position was typed.
    TxtOrdinaleOld->setText(proposed);
    CmbLabelRoom->setFocus();
}

void frmServizi::CmdModifica_Click() {
    // While editing its key is drawn disabled; a double-click on a row still runs it, loading that
    // row whole over the edit.
    const int index = ListServizi->model().selectedIndex();
    if (index == 0) return;
    const ListItem& row = ListServizi->model().item(index);
    // The ids are taken from the row again although a click stored them: after a cancel they have
    // been reset while the row may still be selected.
    TxtIdStanza->setText(row.SubItems(kIdStanza));
    editedServizi_ = row.SubItems(kServiziId);
    CmbLabelRoom->setEditText(row.SubItems(1));
    // A unit without a position loads an empty field here, and CmdSalva_Click refuses it until a
    // whole number is typed.
    TxtOrdinale->setText(row.Text);
    TxtOrdinaleOld->setText(TxtOrdinale->text());
    CbTipologia->setEditText(row.SubItems(2));
    TxtNumLetti->setText(row.SubItems(3));
    TxtPrezzoUnitario->setText(row.SubItems(5));
    const auto boxes = amenities();
    // Only a cell reading "False" leaves its box clear (the empty cells of a unit without its Stanze
    // row tick theirs).
    for (int i = 0; i < rooms::kAmenities; ++i) boxes[static_cast<size_t>(i)]->setChecked(row.SubItems(7 + i) != yesNo(0));
    drawButtons(2, 2, 2, 1, 1);
    editing_ = true;
}

// Nothing is written or reloaded: only the fields, the ids and the key states are reset. The list
// keeps its selection, so Modifica can work on it at once, while Elimina needs a new click because
// the id is back to "0".
void frmServizi::cmdAnnulla_Click() {
    PulisciText();
    drawButtons(1, 1, 1, 2, 2);
    editing_ = false;
    showFlashNotice(QStringLiteral("Operazione terminata"));
}

void frmServizi::CmdSalva_Click() {
    bool ordinalOk = false;
    // Parsed as 64 bits so that a number too large for the column is recognised before the
    // narrowing cast: 2147483648 parses but is refused, while "" and "2,5" do not parse at all.
    const qint64 ordinal = TxtOrdinale->text().trimmed().toLongLong(&ordinalOk);
    // The label is asked for; a position must be a whole number the position column holds (0 and
    // below included).
    if (CmbLabelRoom->currentText().trimmed().isEmpty() || !ordinalOk || ordinal < -2147483648LL || ordinal > 2147483647) {
        showFlashNotice(QStringLiteral("Errore Digitazione"));
        return;
    }
    rooms::Unit u;
    // The unit being edited: its identifier and its Servizi row (a unit may lack its Stanze row).
    u.id = TxtIdStanza->text().trimmed().toInt();
    // Both identifiers are passed because either may be missing: both are 0 for a new unit, and
    // only id is 0 for a unit without a Stanze row. Text that does not parse gives 0.
    u.serviziRow = editedServizi_.toLongLong();
    u.ordinal = static_cast<qint32>(ordinal);
    u.oldOrdinal = TxtOrdinaleOld->text().trimmed().toInt();
    u.label = CmbLabelRoom->currentText();
    u.type = CbTipologia->currentText();
    u.beds = FormattaNumero(TxtNumLetti->text(), false);
    u.price = amountFromText(TxtPrezzoUnitario->text());
    const auto boxes = amenities();
    for (int i = 0; i < rooms::kAmenities; ++i) u.amenities[static_cast<size_t>(i)] = boxes[static_cast<size_t>(i)]->checkState() != Qt::Unchecked;
    bool taken = false;
    guard(QStringLiteral("CmdSalva_Click"), [&] { taken = rooms::labelTaken(u); });
    if (taken) {
        showFlashNotice(QStringLiteral("Stanza già esistente"));
        return;
    }
    // The save runs on this thread and holds up the event loop, so the notice is painted at once;
    // otherwise it could appear only after the work was done.
    CaricamentoInCorso->raise();
    CaricamentoInCorso->show();
    paintNow();
    bool saved = false;
    guard(QStringLiteral("CmdSalva_Click"), [&] {
        // The flag below is set only if saveUnit returns normally, since the code after the guard
        // runs after a failure too. In that case the fields, the ids and editing_ stay as they
        // are, and the user can try again.
        rooms::saveUnit(u);
        saved = true;
    });
    if (!saved) {
        CaricamentoInCorso->hide();
        showFlashNotice(QStringLiteral("Operazione non eseguita"));
        return;
    }
    PulisciText();
    drawButtons(1, 1, 1, 2, 2);
    editing_ = false;
    Pausa(5000);
    CaricamentoInCorso->hide();
    showFlashNotice(QStringLiteral("Operazione eseguita"));
    CaricaStanzeRAM();
    CaricaDatiDeiServizi();
    AggiornaPlanning() = true;
}

void frmServizi::CmdElimina_Click() {
    const QString idText = TxtIdStanza->text().trimmed();
    // Only the exact text "0" means that nothing is chosen. A unit without a Stanze row gives an
    // empty text, passes this test and is recognised below: id 0 with a Servizi row number goes
    // on, id 0 with row 0 stops.
    if (idText == QLatin1String("0") || editing_) return;
    const qint32 id = idText.toInt();
    const qint64 serviziRow = editedServizi_.toLongLong();
    if (id == 0 && serviziRow == 0) return;
    // Tested before the question, so that the user is not asked to confirm a delete that would be
    // refused. deleteUnit can still answer Booked, for instance for a booking that arrived while
    // the question was open.
    if (rooms::unitBooked(id, serviziRow)) {
        MsgBox(QStringLiteral("Prenotazione in corso."));
        return;
    }
    if (MsgBox(QStringLiteral("Vuoi eliminare?"), vb::YesNo | vb::Question) != vb::Yes) return;
    // Missing is the starting value so that a failure inside the guard takes the same way out as a
    // unit that was not found, without a reload or a success notice.
    rooms::DeleteResult result = rooms::DeleteResult::Missing;
    guard(QStringLiteral("CmdElimina_Click"), [&] { result = rooms::deleteUnit(id, serviziRow); });
    if (result == rooms::DeleteResult::Booked) {
        MsgBox(QStringLiteral("Prenotazione in corso."));
        return;
    }
    if (result != rooms::DeleteResult::Deleted) return;
    showFlashNotice(QStringLiteral("Eliminazione eseguita!"));
    // The fields stay as they were; the rooms in memory and the planner follow the delete (a
    // deleted unit stayed offered to bookings and drawn).
    CaricaDatiDeiServizi();
    CaricaStanzeRAM();
    AggiornaPlanning() = true;
}

void frmServizi::CmdSelTutti_Click() { SelezionaDeselezionaLista(ListServizi->model()); }

void frmServizi::CmdStampaLista_Click() {
    QString title, subtitle = QStringLiteral("Stampa Lista Servizi");
    qint32 customer = 0;
    StampaLista(ListServizi->model(), title, subtitle, 7, 0, 0, 0, QString(), customer);
}

void frmServizi::CmdUscita_Click() {
    QString section = QStringLiteral("ListaNomeStanze");
    // The widths are written before Unload, while the list is still there to be read, and under
    // the section and column count that Form_Load uses; the two calls must stay in step.
    ScriviLarghezzaCampiLista(ListServizi->model(), kColumns, section);
    Unload();
}
