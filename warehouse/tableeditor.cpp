#include "warehouse/tableeditor.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/forms/form.h"
#include "core/settings/interfacesettings.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboardswitch.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "platform/schema.h"
#include "platform/unitofwork.h"
#include "warehouse/functionmenu.h"
#include "warehouse/warehouseneighbours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

bool RiavvioRichiesto = false;

namespace {

const bool registered = registerStateReset([] { RiavvioRichiesto = false; });

const QString kWindow = QStringLiteral("InsModTabelle");

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return namedControl<QPushButton>(parent, QString::fromLatin1(name), caption);
}

bool hidden(const QString& type) { return type == QLatin1String("Invisibile"); }

// Fewer than three shown slots stand in one column.
bool oneColumn(const std::array<QString, 4>& types) {
    int shown = 0;
    for (const QString& t : types) shown += hidden(t) ? 0 : 1;
    return shown < 3;
}

// A whole number from a text read by the station's number forms, a half rounded to even.
std::optional<qint64> wholeNumber(const QString& text) {
    if (!isRegionalNumber(text)) return std::nullopt;
    return static_cast<qint64>(std::nearbyint(readRegionalNumber(text)));
}

QVariant inRange(const QString& text, qint64 low, qint64 high) {
    const std::optional<qint64> n = wholeNumber(text);
    if (!n) return QVariant(0);
    if (*n < low || *n > high) throw AppError(6, QStringLiteral("Overflow"));
    return QVariant(*n);
}

}  // namespace

QDate regionalDate(const QString& text) {
    try {
        return readRegionalDate(text);
    } catch (...) {
        return QDate();
    }
}

namespace {

QString cellText(const QVariant& v, bool yesNo) {
    if (v.isNull()) return QString();
    if (yesNo) return v.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

// The declarations of the database a word names.
QString schemaOfWord(const QString& word) {
    if (word == QLatin1String("dbZorid")) return QStringLiteral("dbristorante");
    if (word == QLatin1String("DbBar")) return QStringLiteral("dbbar");
    if (word == QLatin1String("DbPuntoCassa")) return QStringLiteral("dbpuntocassa");
    if (word == QLatin1String("DbStoricoCassa")) return QStringLiteral("dbstoricocassa");
    if (word == QLatin1String("dbPrenotazioni")) return QStringLiteral("dbprenotazioni");
    return QString();
}

// The Yes/No columns of a table, by its declarations (the file keeps them as whole numbers).
QStringList yesNoColumnsOf(const QString& word, const QString& table) {
    static QHash<QString, QStringList> known;
    const QString key = word + QLatin1Char('|') + table.toLower();
    const auto it = known.constFind(key);
    if (it != known.constEnd()) return *it;
    const QString schema = schemaOfWord(word);
    const QStringList columns = schema.isEmpty() ? QStringList() : platform::yesNoColumns(schemaText(schema), table);
    known.insert(key, columns);
    return columns;
}

}  // namespace

platform::Database* tableEditorDatabase(const QString& word) {
    if (word == QLatin1String("dbZorid")) return &dbZorid;
    if (word == QLatin1String("DbBar")) return &DbBar;
    if (word == QLatin1String("DbPuntoCassa")) return &DbPuntoCassa;
    if (word == QLatin1String("DbStoricoCassa")) return &DbStoricoCassa;
    if (word == QLatin1String("dbPrenotazioni")) return &dbPrenotazioni;
    return nullptr;
}

std::array<SlotPlace, 4> layoutSlots(const std::array<QString, 4>& types) {
    std::array<SlotPlace, 4> places{};
    if (oneColumn(types)) {
        int r = 0;
        for (int k = 0; k < 4; ++k) {
            if (hidden(types[k])) continue;
            places[k] = {true, 1080, 600 + 840 * r++, 9375};
        }
        return places;
    }
    static const int cells[4][2] = {{1080, 600}, {1080, 1440}, {5880, 600}, {5880, 1440}};
    const bool firstHidden = hidden(types[0]);
    for (int k = 0; k < 4; ++k) {
        if (hidden(types[k])) continue;
        const int cell = firstHidden ? k - 1 : k;
        places[k] = {true, cells[cell][0], cells[cell][1], 4575};
    }
    return places;
}

std::optional<QVariant> slotValue(const QString& type, const QString& text, bool checked) {
    if (type == QLatin1String("Stringa")) return QVariant(text);
    if (type == QLatin1String("Intero")) return inRange(text, -32768, 32767);
    if (type == QLatin1String("InteroLungo")) return inRange(text, INT32_MIN, INT32_MAX);
    if (type == QLatin1String("Double"))
        return QVariant(isRegionalNumber(text) ? readRegionalNumber(text) : 0.0);
    if (type == QLatin1String("Data")) {
        const QDate d = regionalDate(text);
        return d.isValid() ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    if (type == QLatin1String("Booleano")) return QVariant(checked ? 1 : 0);
    if (type == QLatin1String("Disabilitato")) {
        if (!wholeNumber(text)) return std::nullopt;
        return inRange(text, -32768, 32767);
    }
    return std::nullopt;
}

FrmInsModTabelle::FrmInsModTabelle() {
    setCaption(QStringLiteral("Gestione Tabelle"));
    FrInput = new QGroupBox(QStringLiteral("Inserimento / Modifica Dati"), this);
    FrInput->setObjectName(QStringLiteral("FrInput"));
    setTwipsGeometry(FrInput, 120, 120, 11000, 2400);
    for (int k = 0; k < 4; ++k) {
        LblCampo1[k] = new QLabel(FrInput);
        LblCampo1[k]->setObjectName(QStringLiteral("LblCampo1_%1").arg(k));
        TxtCampo1[k] = new QLineEdit(FrInput);
        TxtCampo1[k]->setObjectName(QStringLiteral("TxtCampo1_%1").arg(k));
        TxtCampo1[k]->setEnabled(false);
        CkCampo[k] = new QCheckBox(FrInput);
        CkCampo[k]->setObjectName(QStringLiteral("CkCampo_%1").arg(k));
        CkCampo[k]->hide();
        TxtCampo1[k]->installEventFilter(this);
    }
    ListaTabella = new ListView(this);
    ListaTabella->setObjectName(QStringLiteral("ListaTabella"));
    ListModel& m = ListaTabella->model();
    m.Name = QStringLiteral("ListaTabella");
    m.Checkboxes = true;
    for (int k = 0; k < 4; ++k) m.addColumn(QString(), 2500);
    setTwipsGeometry(ListaTabella, 120, 2640, 11000, 4200);
    FrRicercaVeloce = new QGroupBox(this);
    FrRicercaVeloce->setObjectName(QStringLiteral("FrRicercaVeloce"));
    setTwipsGeometry(FrRicercaVeloce, 120, 6960, 11000, 900);
    CmbCampiRicerca = new QComboBox(FrRicercaVeloce);
    CmbCampiRicerca->setObjectName(QStringLiteral("CmbCampiRicerca"));
    TextCerca = new QLineEdit(FrRicercaVeloce);
    TextCerca->setObjectName(QStringLiteral("TextCerca"));
    CmdCercaLista = button(FrRicercaVeloce, "CmdCercaLista", QStringLiteral("Cerca"));
    CmdSelTutti = button(FrRicercaVeloce, "CmdSelTutti", QStringLiteral("Seleziona"));
    CmdStampaLista = button(FrRicercaVeloce, "CmdStampaLista", QStringLiteral("Stampa"));
    cmdNuovo = button(this, "cmdNuovo", QStringLiteral("Nuovo"));
    CmdElimina = button(this, "CmdElimina", QStringLiteral("Elimina"));
    cmdConferma = button(this, "cmdConferma", QStringLiteral("Conferma"));
    cmdAnnulla = button(this, "cmdAnnulla", QStringLiteral("&Chiudi"));
    CmdModifica = button(this, "CmdModifica", QStringLiteral("Modifica"));
    int left = 120;
    for (QPushButton* b : {cmdNuovo, CmdElimina, cmdConferma, cmdAnnulla, CmdModifica}) {
        setTwipsGeometry(b, left, 8000, 1800, 600);
        left += 1900;
    }
    ImgKeyVirtual = new QLabel(this);
    ImgKeyVirtual->setObjectName(QStringLiteral("ImgKeyVirtual"));
    setTwipsGeometry(ImgKeyVirtual, 10000, 8000, 600, 600);
    ImgKeyVirtual->installEventFilter(this);
    setClientTwips(this, 11300, 8800);

    connect(cmdNuovo, &QPushButton::clicked, this, [this] { cmdNuovo_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(CmdModifica, &QPushButton::clicked, this, [this] { CmdModifica_Click(); });
    // A tap on a row's tick box takes that row too, as a tap on its text does: the panel, Modify
    // and the ticks then speak of one row, never of one row ticked and another highlighted.
    connect(ListaTabella, &ListView::ItemClick, this, [this](int row) {
        if (row != ListaTabella->model().selectedIndex())
            ListaTabella->setCurrentIndex(ListaTabella->QTreeView::model()->index(row - 1, 0));
        ListaTabella_Click();
    });
    connect(CmbCampiRicerca, qOverload<int>(&QComboBox::activated), this, [this](int i) { CmbCampiRicerca_Click(i); });
    connect(CmdSelTutti, &QPushButton::clicked, this, [this] { SelezionaDeselezionaLista(ListaTabella->model()); });
    connect(CmdStampaLista, &QPushButton::clicked, this, [this] { CmdStampaLista_Click(); });
    keepOnlyTypedSearch(TextCerca, ListaTabella->model());
    connectListSearch(CmbCampiRicerca, TextCerca, CmdCercaLista, ListaTabella->model());
}

bool FrmInsModTabelle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImgKeyVirtual && event->type() == QEvent::MouseButtonPress) {
        ImgKeyVirtual_Click(*this);
        return true;
    }
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) box->setSelection(0, static_cast<int>(box->text().size()));
    return Form::eventFilter(watched, event);
}

int FrmInsModTabelle::mode(QPushButton* b) const {
    const auto it = modes_.find(b);
    return it == modes_.end() ? 0 : it->second;
}

void FrmInsModTabelle::skin(QPushButton* b, int number, const QString& colour, int m) {
    modes_[b] = m;
    DisegnaTasto(b, number, colour, m, this, 0);
}

void FrmInsModTabelle::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    guard(proc, [&] { LeggiFileSaldi(5, *this); });
    guard(proc, [&] {
        idleButtons();
        skin(cmdAnnulla, 5, QStringLiteral("Grigio"), 1);
    });
    guard(proc, [&] {
        const InterfaceSettings& s = interfaceSettings();
        setBackColor(FrInput, static_cast<WinColor>(s.Sfondo2));
        setForeColor(FrInput, static_cast<WinColor>(s.ListTitleColor2));
        for (int k = 0; k < 4; ++k) {
            setForeColor(LblCampo1[k], static_cast<WinColor>(s.ListTitleColor2));
            TxtCampo1[k]->setEnabled(false);
            setForeColor(CkCampo[k], static_cast<WinColor>(s.ListTitleColor2));
            setBackColor(CkCampo[k], static_cast<WinColor>(s.Sfondo2));
        }
        setBackColor(ListaTabella, static_cast<WinColor>(s.ListBackColor1));
        setForeColor(ListaTabella, static_cast<WinColor>(s.ListForeColor1));
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    guard(proc, [&] { showKeyboardIcon(*this, interfaceSettings().TastieraVirtualeAttiva); });
}

void FrmInsModTabelle::Form_Activate() {
    const QString proc = QStringLiteral("Form_Load");
    guard(proc, [&] { FrInput->setTitle(TxtTitolo); });
    guard(proc, [&] { setCaption(Traduci(QStringLiteral("Inserimento / Modifica Dati:")) + QLatin1Char(' ') + TxtTitolo); });
    CaricaListaTabella();
    PrimoCampoInvisibile = hidden(TxtModCampo[0]);
    guard(proc, [&] { layout(); });
}

void FrmInsModTabelle::layout() {
    const std::array<SlotPlace, 4> places = layoutSlots(TxtModCampo);
    const int labelAbove = oneColumn(TxtModCampo) ? 255 : 240;
    for (int k = 0; k < 4; ++k) {
        const QString& type = TxtModCampo[k];
        const SlotPlace& p = places[k];
        if (p.shown) {
            setTwipsGeometry(TxtCampo1[k], p.left, p.top, p.width, 380);
            setTwipsGeometry(LblCampo1[k], p.left, p.top - labelAbove, p.width, 255);
            setTwipsGeometry(CkCampo[k], p.left, p.top, p.width, 380);
        }
        const bool box = type != QLatin1String("Invisibile") && type != QLatin1String("Booleano");
        TxtCampo1[k]->setVisible(box);
        LblCampo1[k]->setVisible(box);
        CkCampo[k]->setVisible(type == QLatin1String("Booleano"));
        if (type == QLatin1String("Booleano")) CkCampo[k]->setText(LblCampo1[k]->text());
        if (type == QLatin1String("Disabilitato")) TxtCampo1[k]->setEnabled(false);
    }
}

void FrmInsModTabelle::CaricaListaTabella() {
    ListModel& list = ListaTabella->model();
    guard(QStringLiteral("CaricaListaTabella"), [&] {
        list.clear();
        list.search.ListaSalvata = false;
        platform::Database* db = tableEditorDatabase(TxtNomeDB);
        if (!db) return;
        QStringList columns;
        for (int k = 0; k < TxtNumColonne; ++k) {
            platform::checkIdentifier(TxtNomeCampo[k]);
            columns << TxtNomeCampo[k];
        }
        platform::checkIdentifier(TxtNomeTabella);
        platform::checkIdentifier(TxtOrdLista);
        QSqlQuery q = db->query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                    .arg(columns.join(QStringLiteral(", ")), TxtNomeTabella, TxtOrdLista));
        // A Yes/No column reads "True" or "False", whatever its slot's type.
        const QStringList yesNo = yesNoColumnsOf(TxtNomeDB, TxtNomeTabella);
        std::array<bool, 4> asYesNo{};
        for (int k = 0; k < TxtNumColonne && k < 4; ++k)
            asYesNo[size_t(k)] = TxtModCampo[k] == QLatin1String("Booleano") || yesNo.contains(TxtNomeCampo[k], Qt::CaseInsensitive);
        std::vector<ListItem> items;
        while (q.next()) {
            ListItem it;
            it.Text = cellText(q.value(0), asYesNo[0]);
            for (int k = 1; k < TxtNumColonne; ++k) it.setSubItems(k, cellText(q.value(k), asYesNo[size_t(k)]));
            items.push_back(std::move(it));
        }
        list.setItems(std::move(items));
    });
}

void FrmInsModTabelle::AbilitaCampi(bool enabled) {
    for (int k = 0; k < 4; ++k) {
        TxtCampo1[k]->clear();
        CkCampo[k]->setChecked(false);
        TxtCampo1[k]->setEnabled(enabled);
    }
}

void FrmInsModTabelle::ListaTabella_Click() {
    NuovoRecord = false;
    const ListModel& list = ListaTabella->model();
    const int i = list.selectedIndex();
    if (i == 0) return;
    guard(QStringLiteral("ListaTabella_Click"), [&] {
        showRow(list.item(i));
        skin(CmdElimina, 2, QStringLiteral("Viola"), 1);
        skin(CmdModifica, 6, QStringLiteral("Grigio"), 1);
    });
}

void FrmInsModTabelle::CmbCampiRicerca_Click(int position) {
    guard(QStringLiteral("CmbCampiRicerca_Click"), [&] { chooseSearchColumn(ListaTabella->model(), TextCerca, position); });
}

void FrmInsModTabelle::CmdStampaLista_Click() {
    guard(QStringLiteral("CmdStampaLista_Click"),
          [&] { warehouseNeighbours().printList(ListaTabella->model(), QString(), caption(), 4, 0, 0, 0); });
}

void FrmInsModTabelle::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index + 1) {
    case 1: cmdNuovo_Click(); break;
    case 2: CmdElimina_Click(); break;
    case 4: cmdConferma_Click(); break;
    case 5: cmdAnnulla_Click(); break;
    case 6: CmdModifica_Click(); break;
    default: break;
    }
}

void FrmInsModTabelle::cmdNuovo_Click() {
    const QString proc = QStringLiteral("cmdNuovo_Click");
    NuovoRecord = true;
    AbilitaCampi(true);
    guard(proc, [&] { showFlashNotice(QStringLiteral("Inserimento Dati")); });
    guard(proc, [&] { TxtCampo1[1]->setFocus(); });
    guard(proc, [&] { editButtons(); });
}

void FrmInsModTabelle::CmdModifica_Click() {
    NuovoRecord = false;
    ListModel& list = ListaTabella->model();
    const int i = list.selectedIndex();
    if (i == 0) return;
    const QString proc = QStringLiteral("CmdModifica_Click");
    AbilitaCampi(true);
    guard(proc, [&] {
        showRow(list.item(i));
    });
    guard(proc, [&] { editButtons(); });
    guard(proc, [&] {
        list.select(i);
        ListaTabella->scrollTo(ListaTabella->QTreeView::model()->index(i - 1, 0));
    });
}

void FrmInsModTabelle::editButtons() {
    skin(cmdConferma, 4, QStringLiteral("Verde"), 1);
    skin(cmdNuovo, 1, QStringLiteral("Marrone"), 2);
    skin(CmdElimina, 2, QStringLiteral("Viola"), 2);
    skin(CmdModifica, 6, QStringLiteral("Grigio"), 2);
}

void FrmInsModTabelle::idleButtons() {
    skin(cmdNuovo, 1, QStringLiteral("Marrone"), 1);
    skin(CmdElimina, 2, QStringLiteral("Viola"), 2);
    skin(cmdConferma, 4, QStringLiteral("Verde"), 2);
    skin(CmdModifica, 6, QStringLiteral("Grigio"), 2);
}

void FrmInsModTabelle::showRow(const ListItem& row) {
    TxtCampo1[0]->setText(row.Text);
    for (int k = 1; k < 4; ++k) {
        if (TxtModCampo[k] == QLatin1String("Booleano")) CkCampo[k]->setChecked(row.SubItems(k) == QLatin1String("True"));
        else TxtCampo1[k]->setText(row.SubItems(k));
    }
}

int FrmInsModTabelle::keySlot() const {
    for (int k = 0; k < 4; ++k)
        if (TxtModCampo[k] == QLatin1String("Invisibile") || TxtModCampo[k] == QLatin1String("Disabilitato")) return k;
    return 0;
}

void FrmInsModTabelle::cmdConferma_Click() {
    const QString proc = QStringLiteral("CmdConferma_Click");
    if (TxtCampo1[0]->text().trimmed().isEmpty() && TxtCampo1[1]->text().trimmed().isEmpty()) {
        NewMsgBox(QStringLiteral("Nessun campo riempito"), 0);
        return;
    }
    const int key = keySlot();
    RiavvioRichiesto = true;
    platform::Database* db = tableEditorDatabase(TxtNomeDB);
    const QString keyText = TxtCampo1[key]->text().trimmed();
    const bool change = !keyText.isEmpty() && !NuovoRecord;
    ListModel& list = ListaTabella->model();
    int listRow = 0;
    bool written = guard(proc, [&] {
        if (!db) throw AppError(3078, QStringLiteral("Database sconosciuto: %1").arg(TxtNomeDB));
        platform::checkIdentifier(TxtNomeTabella);
        for (int k = 0; k < 4; ++k)
            if (!TxtNomeCampo[k].isEmpty()) platform::checkIdentifier(TxtNomeCampo[k]);
    });
    if (!written) return;
    // The columns and values by slot, converted before the unit opens.
    QStringList columns;
    QVariantList values;
    for (int k = 0; k < 4; ++k) {
        if (TxtNomeCampo[k].isEmpty() || k == key) continue;
        guard(proc, [&] {
            const std::optional<QVariant> v = slotValue(TxtModCampo[k], TxtCampo1[k]->text(), CkCampo[k]->isChecked());
            if (!v) return;
            columns << TxtNomeCampo[k];
            values << *v;
        });
    }
    const QVariant keyParam = isRegionalNumber(keyText) ? QVariant(readRegionalNumber(keyText)) : QVariant(keyText);
    bool saved = false;
    const QString typedKey = TxtCampo1[key]->text();
    written = guard(proc, [&] {
        platform::UnitOfWork uow(*db);
        if (change) {
            // The key as a number first; a key column holding text ("01") is searched once more
            // with the key as typed.
            const QString find = QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ? ORDER BY rowid").arg(TxtNomeTabella, TxtNomeCampo[key]);
            QVariant rowid = uow.scalar(find, {keyParam});
            if (!rowid.isValid() && keyParam.typeId() != QMetaType::QString) rowid = uow.scalar(find, {keyText});
            if (!rowid.isValid()) return;
            if (!columns.isEmpty()) {
                QStringList sets;
                for (const QString& c : columns) sets << c + QStringLiteral(" = ?");
                QVariantList params = values;
                params << rowid;
                uow.exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(TxtNomeTabella, sets.join(QStringLiteral(", "))),
                         params);
            }
        } else {
            // The new key: the largest key plus one, taken inside the unit that writes the row.
            const qint64 next = platform::nextKey(uow, TxtNomeTabella, TxtNomeCampo[key]);
            if (!PrimoCampoInvisibile) TxtCampo1[key]->setText(QString::number(next));
            QStringList cols = columns;
            QVariantList params = values;
            cols << TxtNomeCampo[key];
            params << next;
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
            uow.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(TxtNomeTabella, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     params);
        }
        uow.commit();
        saved = true;
    });
    if (!written) {
        // The database refused the row: nothing was stored, so nothing is told as done and what
        // was typed stays in the boxes to be put right or left.
        TxtCampo1[key]->setText(typedKey);
        showFlashNotice(QStringLiteral("Nessuna Modifica effettuata"));
        return;
    }
    if (!saved) {
        NewMsgBox(QStringLiteral("Errore Digitazione"), 0);
        return;
    }
    guard(proc, [&] {
        listRow = change ? list.selectedIndex() : (list.add(), list.count());
        if (listRow == 0) return;
        ListItem& row = list.item(listRow);
        for (int k = 0; k < 4; ++k) {
            QString text = TxtCampo1[k]->text();
            if (TxtModCampo[k] == QLatin1String("Booleano"))
                text = CkCampo[k]->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
            row.setCell(k, text);
        }
        list.changed();
    });
    NewMsgBox(QStringLiteral("Aggiornamento eseguito!"), 0);
    guard(proc, [&] { idleButtons(); });
    AbilitaCampi(false);
}

void FrmInsModTabelle::CmdElimina_Click() {
    const QString proc = QStringLiteral("CmdElimina_Click");
    const ListModel& list = ListaTabella->model();
    QStringList keys;
    for (const ListItem& it : list.items())
        if (it.Checked) keys << it.Text;
    if (keys.isEmpty()) {
        NewMsgBox(QStringLiteral("nessuna voce selezionata"), 6, QStringLiteral("Eliminazione"));
        return;
    }
    if (NewMsgBox(QStringLiteral("Sicuro di voler eliminare le righe selezionate?"), 4, QStringLiteral("Eliminazione")) !=
        QLatin1String("6"))
        return;
    const bool asText = TxtNomeTabella == QLatin1String("GeneriMagazzino") || TxtNomeTabella == QLatin1String("Tipo_Operazione");
    guard(proc, [&] {
        platform::Database* db = tableEditorDatabase(TxtNomeDB);
        if (!db) throw AppError(3078, QStringLiteral("Database sconosciuto: %1").arg(TxtNomeDB));
        platform::checkIdentifier(TxtNomeTabella);
        platform::checkIdentifier(TxtNomeCampo[0]);
        platform::UnitOfWork uow(*db);
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(TxtNomeTabella, TxtNomeCampo[0]);
        for (const QString& k : keys)
            guard(proc, [&] {
                if (asText) {
                    uow.exec(sql, {k});
                    return;
                }
                if (!isRegionalNumber(k)) throw AppError(3464, QStringLiteral("Tipo di dati non corrispondente: %1").arg(k));
                uow.exec(sql, {readRegionalNumber(k)});
            });
        uow.commit();
    });
    Pausa(1000);
    NewMsgBox(QStringLiteral("Eliminazione eseguita!"), 0, QStringLiteral("Eliminazione"));
    Pausa(100);
    CaricaListaTabella();
}

void FrmInsModTabelle::cmdAnnulla_Click() {
    QString section = QStringLiteral("InsModTab") + TxtNomeTabella;
    ScriviLarghezzaCampiLista(ListaTabella->model(), 4, section);
    Unload();
}

void InsModTabelle(const TabellaSpec& spec) {
    if (spec.sNomeCampo[0].isEmpty()) return;
    if (Form* old = formregistry::find(kWindow)) old->Unload();
    auto* w = new FrmInsModTabelle();
    w->setObjectName(kWindow);
    formregistry::adopt(kWindow, w);
    const QString proc = QStringLiteral("InsModTab");
    auto step = [&](const std::function<void()>& f) { runStep(QStringLiteral("frmPrincipale"), proc, f); };
    step([&] { w->Load(); });
    step([&] {
        for (int k = 0; k < 4; ++k) w->TxtModCampo[k] = spec.sTipoCampo[k];
    });
    step([&] {
        w->TxtTitolo = Traduci(spec.TitoloTabella);
        w->TxtNomeTabella = spec.NomeTabella;
        w->TxtNomeDB = spec.NomeDb;
    });
    step([&] {
        w->TxtNomeCampo[0] = spec.sNomeCampo[0];
        for (int k = 0; k < 4; ++k) w->LblCampo1[k]->setText(Traduci(spec.sDescrizio[k]));
    });
    step([&] {
        int n = 1;
        for (int k = 1; k < 4; ++k)
            if (!spec.sNomeCampo[k].isEmpty()) {
                ++n;
                w->TxtNomeCampo[k] = spec.sNomeCampo[k];
            }
        w->TxtNumColonne = n;
        w->TxtOrdLista = spec.sNomeCampoOrdLista;
    });
    ListModel& list = w->ListaTabella->model();
    step([&] {
        for (int k = 0; k < 4; ++k) list.column(k + 1).Text = spec.sDescrizio[k];
        list.changed();
    });
    step([&] {
        QString section = QStringLiteral("InsModTab") + spec.NomeTabella;
        LeggiLarghezzaCampiLista(list, static_cast<qint16>(w->TxtNumColonne), section, list);
    });
    step([&] {
        CaricaComboListe(w->CmbCampiRicerca, list, 1, 4, 0, w->FrRicercaVeloce, w->TextCerca, w->CmdCercaLista, true,
                         w->CmdSelTutti, true, w->CmdStampaLista);
        // The panel's keys are too small for their captions: they show their pictures, and the
        // column box keeps inside the panel.
        setTwipsHeight(w->CmbCampiRicerca, 315);
        pictureQuickSearchKeys(w->CmdCercaLista, w->CmdSelTutti, w->CmdStampaLista);
    });
    step([&] { w->Show(vbModal); });
}
