#include "masterdata/departmenteditor.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/programexit.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listlook.h"
#include "core/forms/mainservices.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "core/lists/listsearch.h"
#include "masterdata/departments.h"
#include "masterdata/itemcardrules.h"
#include "masterdata/products.h"
#include "core/forms/skinelements.h"
#include "platform/paths.h"
#include "restaurant/dishes/dishwidgets.h"
#include "platform/unitofwork.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <cmath>

namespace {

const QString kObj = QStringLiteral("RepartiCassa");
const QString kNo = QStringLiteral("7");

VatTableEditor& vatEditor() {
    static VatTableEditor f;
    return f;
}

void resetEditorState() { RiavvioRichiesto = false; }
[[maybe_unused]] const bool resetRegistered = registerStateReset(&resetEditorState);

// Keys of StFisc.ini [RegCassa] that hold the device settings: a department named like one of
// them would overwrite it.
const QStringList& regCassaKeys() {
    static const QStringList keys{"Presente",       "Modello",       "Interfaccia",   "Percorso",
                                  "QualiFunzioni",  "IntestazioneFinestra", "PortaCOM", "VelocitaCOM",
                                  "BitDatiCOM",     "ParitaDatiCOM", "BitStopDatiCOM", "FlussoDatiCOM",
                                  "Seriale_USB",    "PID_USB",       "TipoChiusuraFiscale", "StampaFormePagamento",
                                  "DataUltimaChiusura", "OraUltimaChiusura"};
    return keys;
}

QString stFisc() { return settings::filePath(settings::File::StationStFisc); }
QString setUp() { return settings::filePath(settings::File::StationSetUp); }

// The empty slot's name in the station's word, or in the word of the station that wrote it: a
// site set up in Italian keeps its slots free on an English station.
bool isPlaceholderName(const QString& descrizione, int code) {
    return descrizione.compare(emptyDepartmentName(code), Qt::CaseInsensitive) == 0 ||
           descrizione.compare(QStringLiteral("Reparto") + QString::number(code), Qt::CaseInsensitive) == 0;
}

// Whole number of a box, halves to even; nothing for a text that is no number.
std::optional<int> wholeNumber(const QString& text) {
    if (text.trimmed().isEmpty() || !isRegionalNumber(text)) return std::nullopt;
    return static_cast<int>(std::nearbyint(readRegionalNumber(text)));
}

}  // namespace

void setVatTableEditor(VatTableEditor editor) { vatEditor() = std::move(editor); }

QString emptyDepartmentName(int code) { return Traduci(QStringLiteral("Reparto")) + QString::number(code); }

std::optional<QString> departmentEntryRefusal(const DepartmentEntry& e, const QString& codiceInModifica) {
    const std::optional<int> vat = wholeNumber(e.iva);
    bool vatFound = false;
    if (vat)
        for (size_t i = 0; i + 1 < AliquoteRam().size(); ++i) vatFound = vatFound || AliquoteRam()[i].AliquotaIVA == *vat;
    const std::optional<int> code = wholeNumber(e.posizione);
    if (!code) return QStringLiteral("Valore non valido");
    if (!vatFound) return QStringLiteral("Aliquota IVA non contemplata!");
    if (*code < 0 || *code > 40) return QStringLiteral("Posizione non contemplata! (0-40)");
    // The name becomes a key of StFisc.ini [RegCassa] for a non-fiscal department.
    const QString name = e.nome.trimmed();
    if (name.contains(QLatin1Char('=')) || name.contains(QLatin1Char('[')) || name.contains(QLatin1Char('\r')) ||
        name.contains(QLatin1Char('\n')) || regCassaKeys().contains(name, Qt::CaseInsensitive))
        return QStringLiteral("Nome Reparto non ammesso!");
    // A code held by another real department is refused: codes stay unique.
    const int editing = codiceInModifica.trimmed().toInt();
    if (*code != editing) {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT Descrizione FROM Reparti WHERE Cod = ?"), {*code});
        if (q.next() && !isPlaceholderName(q.value(0).toString(), *code)) return QStringLiteral("Posizione già occupata!");
    }
    return std::nullopt;
}

int saveDepartment(const DepartmentEntry& e, const QString& codiceInModifica) {
    const int code = *wholeNumber(e.posizione);
    const int editing = codiceInModifica.trimmed().toInt();
    const QString name = e.nome.trimmed();
    const QVariantList values{name, *wholeNumber(e.iva), code, e.varianti ? 1 : 0, e.nonFiscale,
                              e.icona ? QVariant(e.nomeIcona) : QVariant()};
    platform::UnitOfWork uow(DbBar);
    auto rowExists = [&](int c) {
        return uow.scalar(QStringLiteral("SELECT COUNT(*) FROM Reparti WHERE Cod = ?"), {c}).toLongLong() > 0;
    };
    int target = editing;
    if (editing != 0 && code != editing && rowExists(editing)) {
        // The department and its products move to the new slot; the old one gets its placeholder.
        uow.exec(QStringLiteral("DELETE FROM Reparti WHERE Cod = ?"), {code});
        uow.exec(QStringLiteral("UPDATE Reparti SET Cod = ? WHERE Cod = ?"), {code, editing});
        uow.exec(QStringLiteral("UPDATE Prodotti SET CodReparto = ? WHERE CodReparto = ?"), {code, editing});
        uow.exec(QStringLiteral("INSERT INTO Reparti (Cod, Descrizione, Iva, PrezzoPrefissato, Sconto, NoFiscale) "
                                "VALUES (?, ?, 0, ?, 0, 0)"),
                 {editing, emptyDepartmentName(editing), editing});
        target = code;
    } else if (editing == 0 || !rowExists(editing)) {
        target = code;
    }
    if (!rowExists(target))
        uow.exec(QStringLiteral("INSERT INTO Reparti (Cod) VALUES (?)"), {target});
    QVariantList params = values;
    params << target;
    uow.exec(QStringLiteral("UPDATE Reparti SET Descrizione = ?, Iva = ?, PrezzoPrefissato = ?, Sconto = ?, NoFiscale = ?, "
                            "Icon = ? WHERE Cod = ?"),
             params);
    uow.commit();
    if (e.nonFiscale)
        ScriviIni(stFisc(), QStringLiteral("RegCassa"), name,
                  e.stampaNonFiscale == 0 ? QStringLiteral("NFP_PRINT") : QStringLiteral("NFP_NO_PRINT"));
    ScriviIni(setUp(), QStringLiteral("RepartoOreLavorate"), QStringLiteral("NomeReparto") + QString::number(code),
              e.oreLavorate ? name : QStringLiteral("Falso"));
    return target;
}

void deleteDepartment(int code) {
    platform::UnitOfWork uow(DbBar);
    uow.exec(QStringLiteral("DELETE FROM Reparti WHERE Cod = ?"), {code});
    uow.exec(QStringLiteral("DELETE FROM Magazzino WHERE BarCode IN (SELECT BarCodeField FROM Prodotti WHERE CodReparto = ?)"),
             {code});
    uow.exec(QStringLiteral("DELETE FROM Prodotti WHERE CodReparto = ?"), {code});
    uow.commit();
}

std::optional<QChar> departmentNumberKey(const QString& text, QChar key) {
    if (key == QLatin1Char('/')) return key;
    return filterNumericKey(text, key);
}

void defineDepartmentColumns(ListModel& list) {
    list.clearColumns();
    for (const char* h : {"n.Rep", "Descrizione", "Iva", "Posizione", "Sconto", "Icona", "Scontrino Fisc."})
        list.addColumn(QString::fromLatin1(h), 1000);
}

void loadDepartmentList(ListModel& list) {
    std::vector<ListItem> rows;
    list.setItems({});  // emptied first: a table that cannot be read lists nothing
    const QString si = parolaChiave("Si"), no = parolaChiave("No"), word = Traduci(QStringLiteral("Reparto"));
    QSqlQuery q = DbBar.query(QStringLiteral("SELECT Cod, Descrizione, Iva, Sconto, Icon, NoFiscale FROM Reparti ORDER BY Cod"));
    while (q.next()) {
        ListItem it;
        const QString cod = q.value(0).toString().remove(QLatin1Char(' '));
        it.Text = cod;
        const QString d = q.value(1).toString();
        const QStringList cells = d.contains(word)
            ? QStringList{Traduci(QStringLiteral("Reparto da Assegnare")), QStringLiteral("0"), cod, QStringLiteral("0"), no, no}
            : QStringList{d, q.value(2).toString(), cod, q.value(3).toString(), q.value(4).isNull() ? no : si,
                          q.value(5).toBool() ? si : no};
        for (int k = 0; k < cells.size(); ++k) it.setSubItems(k + 1, cells[k]);
        rows.push_back(std::move(it));
    }
    list.setItems(std::move(rows));
}

void loadVatRates(ListModel& list, QStringList& rates) {
    std::vector<ListItem> rows;
    rates.clear();
    list.setItems({});  // emptied first: a table that cannot be read lists nothing
    QSqlQuery q = DbStoricoCassa.query(
        QStringLiteral("SELECT RepartoMisuratore, AliquotaIVA, Descrizione FROM TabellaCodiciIva ORDER BY RepartoMisuratore"));
    while (q.next()) {
        ListItem it;
        it.Text = q.value(0).toString();
        it.setSubItems(1, q.value(1).toString());
        it.setSubItems(2, q.value(2).toString());
        rows.push_back(std::move(it));
        rates << q.value(1).toString();
    }
    list.setItems(std::move(rows));
}

void loadDepartmentProducts(ListModel& list, const QString& code) {
    std::vector<ListItem> rows;
    // two decimals with the station's grouping and marks ("1.234,50")
    auto money = [](const QVariant& v) { return roundedAmountText(centsFromStored(v)); };
    list.setItems({});  // emptied first: products that cannot be read list nothing
    QSqlQuery q = DbBar.query(
        QStringLiteral("SELECT cod, Descrizione, Costo, Prezzo1, Prezzo2 FROM Prodotti WHERE CodReparto = ? ORDER BY Descrizione"),
        {code.trimmed().toInt()});
    while (q.next()) {
        ListItem it;
        it.Text = q.value(0).toString();
        it.setSubItems(1, q.value(1).toString());
        // A figure that does not read leaves its cell empty: the product is listed all the same.
        for (int k = 2; k <= 4; ++k) runStep(kObj, QStringLiteral("CaricaProdRep"), [&] { it.setSubItems(k, money(q.value(k))); });
        rows.push_back(std::move(it));
    }
    list.setItems(std::move(rows));
}

// ---- the window ---------------------------------------------------------------------------

namespace {
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
}  // namespace

RepartiCassa::RepartiCassa() {
    setCaption(QStringLiteral("Gestione Reparti"));
    ListReparti = named(new ListView(this), "ListReparti");
    defineDepartmentColumns(ListReparti->model());
    LblProdRep = named(new QLabel(QStringLiteral("Prodotti assegnati al reparto"), this), "LblProdRep");
    ListProdRep = named(new ListView(this), "ListProdRep");
    for (const char* h : {"Cod", "Descrizione", "Costo", "Prezzo", "Prezzo2"}) ListProdRep->model().addColumn(QString::fromLatin1(h));
    ListaTabIva = named(new ListView(this), "ListaTabIva");
    for (const char* h : {"Rep.Mis.", "%", "Descrizione"}) ListaTabIva->model().addColumn(QString::fromLatin1(h));
    FrInput = named(new QGroupBox(QStringLiteral("Parametri Reparto"), this), "FrInput");
    NomeReparto = named(new QLineEdit(FrInput), "NomeReparto");
    NomeReparto->setMaxLength(16);
    Iva = named(new QComboBox(FrInput), "Iva");
    Iva->setEditable(true);
    Posizione = named(new QLineEdit(FrInput), "Posizione");
    Sconto = named(new QLineEdit(FrInput), "Sconto");
    Sconto->setMaxLength(5);
    Fiscale = named(new QCheckBox(QStringLiteral("Stampe per il non Fiscale"), FrInput), "Fiscale");
    const char* const opts[] = {"Unico Scontrino", "Non Stampato", "Altro Scontrino"};
    for (int i = 0; i < 3; ++i) OptStampaIVA[i] = named(new QRadioButton(QString::fromLatin1(opts[i]), FrInput), "OptStampaIVA");
    CkVarianti = named(new QCheckBox(QStringLiteral("Usa Reparto per varianti prodotto"), FrInput), "CkVarianti");
    CkOreLavorative = named(new QCheckBox(QStringLiteral("Usa Reparto per ore lavorative"), FrInput), "CkOreLavorative");
    ckIcona = named(new QCheckBox(FrInput), "ckIcona");
    FrameIcona = named(new QGroupBox(QStringLiteral("Icona"), this), "FrameIcona");
    Dir1 = named(new QListWidget(FrameIcona), "Dir1");
    File1 = named(new QListWidget(FrameIcona), "File1");
    Image1 = named(new SkinImage(FrameIcona), "Image1");
    Image1->setStretch(true);
    CkRepartoIva = named(new QCheckBox(QStringLiteral("Aliquote Iva e associazione Rep. Misuratore"), this), "CkRepartoIva");
    TxtCodiceReparto = named(new QLineEdit(this), "TxtCodiceReparto");
    TxtCodiceReparto->hide();
    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Caricamento"), this), "CaricamentoInCorso");
    CaricamentoInCorso->hide();
    cmdConferma = named(new QPushButton(QStringLiteral("Conferma"), this), "cmdConferma");
    cmdAnnulla = named(new QPushButton(QStringLiteral("Annulla"), this), "cmdAnnulla");
    CmdModifica = named(new QPushButton(QStringLiteral("Modifica"), this), "CmdModifica");
    Uscita = named(new QPushButton(QStringLiteral("Esci"), this), "Uscita");
    CmdIva = named(new QPushButton(QStringLiteral("Aliquote Iva"), this), "CmdIva");
    cmdNuovo = named(new QPushButton(QStringLiteral("Nuovo"), this), "cmdNuovo");
    CmdElimina = named(new QPushButton(QStringLiteral("Elimina"), this), "CmdElimina");

    layOut();

    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(CmdModifica, &QPushButton::clicked, this, [this] { CmdModifica_Click(); });
    connect(Uscita, &QPushButton::clicked, this, [this] { Uscita_Click(); });
    connect(CmdIva, &QPushButton::clicked, this, [this] { CmdIva_Click(); });
    connect(cmdNuovo, &QPushButton::clicked, this, [this] { cmdNuovo_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(ListReparti, &ListView::ItemClick, this, [this](int) { ListReparti_Click(); });
    connect(Fiscale, &QCheckBox::clicked, this, [this] { Fiscale_Click(); });
    connect(ckIcona, &QCheckBox::clicked, this, [this] { ckIcona_Click(); });
    connect(Dir1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Dir1_Change(folderOfEntry(CartellaIcone, item->text())); });
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { File1_Click(item->text()); });
    Iva->lineEdit()->installEventFilter(this);
    Sconto->installEventFilter(this);
}

// The VAT and discount boxes take digits, "/", Backspace and one decimal comma ("." becomes it).
bool RepartiCassa::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (event->type() != QEvent::KeyPress || !box || (box != Iva->lineEdit() && box != Sconto))
        return Form::eventFilter(watched, event);
    bool eaten = true;
    const auto rule = [&] {
        const int key = keyPressAscii(*static_cast<QKeyEvent*>(event));
        if (key < 0) {
            eaten = false;  // arrows, Tab, Delete: moving and editing as in any box
            return;
        }
        const std::optional<QChar> passed = departmentNumberKey(box->text(), QChar(key));
        if (!passed) return;
        if (*passed == QChar(8)) box->backspace();
        else box->insert(QString(*passed));
    };
    if (box == Sconto) {
        try {
            rule();
        } catch (...) {
        }
    } else {
        guard(QStringLiteral("Iva_Click"), rule);
    }
    return eaten;
}

// The departments and the products of the shown one on the left, the department's fields and
// the VAT rates on the right, the commands along the bottom; one layout for both screens.
void RepartiCassa::layOut() {
    makeHelpKey(this, 11410, 7760, 440);
    setClientTwips(this, 11880, 8400);
    setTwipsGeometry(ListReparti, 120, 120, 7200, 2640);
    setTwipsGeometry(LblProdRep, 120, 2820, 7200, 300);
    setTwipsGeometry(ListProdRep, 120, 3120, 7200, 2040);
    setTwipsGeometry(CkRepartoIva, 120, 5220, 7200, 360);
    setTwipsGeometry(FrameIcona, 120, 5640, 7200, 1920);
    const auto captioned = [this](const char* caption, QWidget* list, int left) {
        auto* l = new QLabel(QString::fromLatin1(caption), FrameIcona);
        l->setObjectName(QStringLiteral("LblIcona"));
        setTwipsGeometry(l, left, 240, 2760, 280);
        setTwipsGeometry(list, left, 540, 2760, 1260);
    };
    captioned("Dir:", Dir1, 120);
    captioned("Files:", File1, 3000);
    setTwipsGeometry(Image1, 5880, 300, 1200, 1200);
    setTwipsGeometry(FrInput, 7440, 120, 4320, 5040);
    const auto titled = [this](const char* caption, QWidget* box, int left, int top, int width) {
        auto* l = new QLabel(QString::fromUtf8(caption), FrInput);
        l->setObjectName(QStringLiteral("LblReparto"));
        setTwipsGeometry(l, left, top, width, 300);
        setTwipsGeometry(box, left, top + 300, width, 400);
    };
    titled("Nome Reparto (Max 16 caratteri)", NomeReparto, 120, 240, 4080);
    titled("Iva Reparto", Iva, 120, 1020, 1980);
    titled("Codice Reparto", Posizione, 2220, 1020, 1980);
    auto* discount = new QLabel(QStringLiteral("Sconto Automatico (%)"), FrInput);
    discount->setObjectName(QStringLiteral("LblReparto"));
    setTwipsGeometry(discount, 120, 1800, 2700, 400);
    setTwipsGeometry(Sconto, 2880, 1800, 1200, 400);
    setTwipsGeometry(Fiscale, 120, 2340, 4080, 360);
    for (int i = 0; i < 3; ++i) setTwipsGeometry(OptStampaIVA[i], 360, 2700 + i * 360, 3840, 360);
    setTwipsGeometry(CkVarianti, 120, 3840, 4080, 360);
    setTwipsGeometry(CkOreLavorative, 120, 4200, 4080, 360);
    setTwipsGeometry(ckIcona, 120, 4560, 4080, 360);
    setTwipsGeometry(ListaTabIva, 7440, 5280, 4320, 2220);
    setTwipsGeometry(CaricamentoInCorso, 3840, 3000, 4200, 1200);
    placeInRow({cmdNuovo, CmdModifica, CmdElimina, cmdConferma, cmdAnnulla, CmdIva, Uscita}, 120, 7680, 1400, 600, 1640);
    centerWindow(this);
}

void RepartiCassa::Form_Load() {
    const QString proc = QStringLiteral("load");
    RiavvioRichiesto = false;
    TxtCodiceReparto->setText(QStringLiteral("1"));
    guard(proc, [&] {
        CkRepartoIva->setChecked(cashDeskSettings().RepartiUniciIVA == QLatin1String("Vero"));
    });
    guard(proc, [&] {
        LeggiFileSaldi(7, *this);
        DisegnaTasto(cmdConferma, 1, QStringLiteral("Blu"), 2, this, 0);
        DisegnaTasto(cmdAnnulla, 2, QStringLiteral("Blu"), 2, this, 0);
        DisegnaTasto(CmdModifica, 3, QStringLiteral("Blu"), 2, this, 0);
        DisegnaTasto(Uscita, 4, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdIva, 5, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(cmdNuovo, 6, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdElimina, 7, QStringLiteral("Blu"), 2, this, 0);
    });
    guard(proc, [&] {
        QString a = QStringLiteral("ListaRepartiCassa"), b = QStringLiteral("ListaTabIva"), c = QStringLiteral("ListaProdRep");
        LeggiLarghezzaCampiLista(ListReparti->model(), 7, a, ListReparti->model());
        LeggiLarghezzaCampiLista(ListaTabIva->model(), 3, b, ListaTabIva->model());
        LeggiLarghezzaCampiLista(ListProdRep->model(), 5, c, ListProdRep->model());
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(this, ui.Sfondo1);
        setBackColor(FrInput, ui.Sfondo2);
        setBackColor(FrameIcona, ui.Sfondo2);
        setForeColor(FrInput, ui.ListTitleColor2);
        setForeColor(LblProdRep, ui.ListTitleColor1);
        applyStationListLook(ListReparti, ui.ListBackColor1, ui.ListForeColor1);
        applyStationListLook(ListaTabIva, ui.ListBackColor2, ui.ListForeColor2);
        applyStationListLook(ListProdRep, ui.ListBackColor2, ui.ListForeColor2);
        for (QWidget* c : std::initializer_list<QWidget*>{Fiscale, CkOreLavorative, CkRepartoIva, OptStampaIVA[0], OptStampaIVA[1],
                                                          OptStampaIVA[2]})
            setBackColor(c, ui.Sfondo2);
        for (QWidget* c : std::initializer_list<QWidget*>{CkRepartoIva, OptStampaIVA[0], OptStampaIVA[1], OptStampaIVA[2]})
            setForeColor(c, ui.ListTitleColor2);
        setForeColor(CkOreLavorative, ui.ListForeColor2);
    });
    guard(proc, [&] { Dir1_Change(station().programFolder + QStringLiteral("\\Icone")); });
    ImpostazioniIniziali();
    CaricaReparti();
    VisualizzaDati(QStringLiteral("1"));
    CaricaProdRep(QStringLiteral("1"));
    CaricaTabIva();
    guard(proc, [&] { CaricaSfondoForm(*this); });
}

void RepartiCassa::ImpostazioniIniziali() {
    guard(QStringLiteral("Impostazioni Iniziali"), [&] {
        FrInput->setEnabled(false);
        ListReparti->setEnabled(true);
        ckIcona->setChecked(false);
        ckIcona_Click();
    });
}

void RepartiCassa::CaricaReparti() {
    guard(QStringLiteral("CaricaReparti"), [&] { loadDepartmentList(ListReparti->model()); });
}

void RepartiCassa::CaricaTabIva() {
    guard(QStringLiteral("CaricaTabIva"), [&] {
        QStringList rates;
        Iva->clear();
        loadVatRates(ListaTabIva->model(), rates);
        Iva->addItems(rates);
        if (!rates.isEmpty()) Iva->setEditText(rates.last());
    });
}

void RepartiCassa::CaricaProdRep(const QString& code) {
    guard(QStringLiteral("CaricaProdRep"), [&] { loadDepartmentProducts(ListProdRep->model(), code); });
}

void RepartiCassa::VisualizzaDati(const QString& code) {
    guard(QStringLiteral("Visualizza dati"), [&] {
        NomeReparto->clear();
        Iva->setEditText(QString());
        Posizione->clear();
        Sconto->clear();
        Fiscale->setChecked(false);
        Fiscale_Click();
        Image1->setPicture(QPixmap());
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT Descrizione, Iva, Sconto, NoFiscale, Icon FROM Reparti WHERE Cod = ?"),
                                  {code.trimmed().toInt()});
        if (!q.next()) return;
        const QString d = q.value(0).toString();
        if (d.contains(QStringLiteral("Reparto"))) {
            Iva->setEditText(QStringLiteral("0"));
        } else {
            NomeReparto->setText(d);
            Iva->setEditText(q.value(1).toString());
        }
        Posizione->setText(code);
        PosizioneMostrata = code;
        Sconto->setText(QString::number(std::lround(q.value(2).toDouble())));
        CkVarianti->setChecked(Sconto->text() == QLatin1String("1"));
        if (q.value(3).toBool()) {
            Fiscale->setChecked(true);
            Fiscale_Click();
            for (QRadioButton* o : OptStampaIVA) o->setEnabled(true);
            const QString v = LeggiIni(stFisc(), QStringLiteral("RegCassa"), d, QStringLiteral("?"));
            if (v == QLatin1String("?")) ScriviIni(stFisc(), QStringLiteral("RegCassa"), d, QStringLiteral("NFP_NO_PRINT"));
            OptStampaIVA[v == QLatin1String("NFP_PRINT") ? 0 : 1]->setChecked(true);
        } else {
            for (QRadioButton* o : OptStampaIVA) o->setEnabled(false);
        }
        const QString icon = q.value(4).toString();
        ckIcona->setChecked(!icon.isEmpty());
        ckIcona_Click();
        if (!icon.isEmpty()) {
            NomeIcona = icon;
            const QString file = station().programFolder + QStringLiteral("\\Icone\\") + icon;
            if (platform::fileExists(file)) Image1->loadPicture(file);
        }
        for (size_t i = 0; i < RepartiRam().size(); ++i)
            if (RepartiRam()[i].Descrizione.compare(d, Qt::CaseInsensitive) == 0) CkOreLavorative->setChecked(RepartiRam()[i].OreLavorate);
    });
}

void RepartiCassa::Fiscale_Click() {
    if (Fiscale->isChecked()) Iva->setEditText(QStringLiteral("0"));
    Iva->setEnabled(!Fiscale->isChecked() && FrInput->isEnabled());
}

void RepartiCassa::ckIcona_Click() {
    FrameIcona->setEnabled(ckIcona->isChecked());
    File1->setEnabled(ckIcona->isChecked());
    if (!ckIcona->isChecked()) NomeIcona.clear();
}

void RepartiCassa::Dir1_Change(const QString& folder) {
    Image1->setPicture(QPixmap());
    CartellaIcone = folder;
    listSubfolders(Dir1, folder);
    listFolderFiles(File1, folder);
}

void RepartiCassa::File1_Click(const QString& fileName) {
    try {
        Image1->loadPicture(CartellaIcone + QLatin1Char('\\') + fileName);
        NomeIcona = fileName;
    } catch (...) {
        if (currentError().number != 481) return;
        NewMsgBox(QStringLiteral("Immagine non valida o file non di immagine!Selezionarne uno nuovo!"), 64);
        Image1->setPicture(QPixmap());
    }
}

void RepartiCassa::ListReparti_Click() {
    const int i = ListReparti->model().selectedIndex();
    if (i <= 0 || i > ListReparti->model().count()) return;
    const QString code = ListReparti->model().item(i).Text;
    TxtCodiceReparto->setText(code);
    VisualizzaDati(code);
    CaricaProdRep(code);
    guard(QStringLiteral("ListReparti_Click"), [&] {
        DisegnaTasto(CmdModifica, 3, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdElimina, 7, QStringLiteral("Blu"), 1, this, 0);
    });
}

namespace {
void skinEditing(RepartiCassa& w) {
    DisegnaTasto(w.cmdConferma, 1, QStringLiteral("Blu"), 1, &w, 0);
    DisegnaTasto(w.cmdAnnulla, 2, QStringLiteral("Blu"), 1, &w, 0);
    DisegnaTasto(w.CmdModifica, 3, QStringLiteral("Blu"), 2, &w, 0);
    DisegnaTasto(w.CmdIva, 5, QStringLiteral("Blu"), 2, &w, 0);
    DisegnaTasto(w.cmdNuovo, 6, QStringLiteral("Blu"), 2, &w, 0);
    DisegnaTasto(w.CmdElimina, 7, QStringLiteral("Blu"), 2, &w, 0);
}
}  // namespace

void RepartiCassa::skinBrowse() {
    DisegnaTasto(cmdConferma, 1, QStringLiteral("Blu"), 2, this, 0);
    DisegnaTasto(cmdAnnulla, 2, QStringLiteral("Blu"), 2, this, 0);
    DisegnaTasto(CmdModifica, 3, QStringLiteral("Verde"), 2, this, 0);
    DisegnaTasto(CmdIva, 5, QStringLiteral("Blu"), 1, this, 0);
    DisegnaTasto(cmdNuovo, 6, QStringLiteral("Blu"), 1, this, 0);
    DisegnaTasto(CmdElimina, 7, QStringLiteral("Blu"), 2, this, 0);
}

void RepartiCassa::cmdNuovo_Click() {
    try {
        TxtCodiceReparto->setText(QStringLiteral("0"));
        skinEditing(*this);
        FrInput->setEnabled(true);
        FrInput->setTitle(Traduci(QStringLiteral("Nuovo")));
        ListReparti->setEnabled(false);
        NomeReparto->clear();
        Iva->setEditText(QStringLiteral("0"));
        Posizione->setText(QString::number(ListReparti->model().count() + 1));
        CkVarianti->setChecked(false);
        Fiscale->setChecked(false);
        Fiscale_Click();
        ckIcona->setChecked(false);
        ckIcona_Click();
        NomeReparto->setFocus();
    } catch (...) {
    }
}

void RepartiCassa::CmdModifica_Click() {
    guard(QStringLiteral("CmdModReparto"), [&] {
        skinEditing(*this);
        FrInput->setEnabled(true);
        const int i = ListReparti->model().selectedIndex();
        FrInput->setTitle(Traduci(QStringLiteral("Modifica")) + u' ' + (i > 0 ? ListReparti->model().item(i).SubItems(1) : QString()));
        ListReparti->setEnabled(false);
        Iva->setEnabled(true);
        NomeReparto->setFocus();
    });
}

void RepartiCassa::cmdAnnulla_Click() {
    ImpostazioniIniziali();
    guard(QStringLiteral("load"), [&] { skinBrowse(); });
}

DepartmentEntry RepartiCassa::entry() const {
    DepartmentEntry e;
    e.nome = NomeReparto->text();
    e.iva = Iva->currentText();
    e.posizione = Posizione->text();
    e.nonFiscale = Fiscale->isChecked();
    e.stampaNonFiscale = OptStampaIVA[0]->isChecked() ? 0 : OptStampaIVA[2]->isChecked() ? 2 : 1;
    e.varianti = CkVarianti->isChecked();
    e.oreLavorate = CkOreLavorative->isChecked();
    e.icona = ckIcona->isChecked();
    e.nomeIcona = NomeIcona;
    return e;
}

void RepartiCassa::cmdConferma_Click() {
    const QString proc = QStringLiteral("conferma_cl");
    const DepartmentEntry e = entry();
    std::optional<QString> refusal;
    if (!guard(proc, [&] { refusal = departmentEntryRefusal(e, TxtCodiceReparto->text()); })) return;
    if (refusal) {
        NewMsgBox(*refusal, 0);
        return;
    }
    if (TxtCodiceReparto->text().trimmed() != QLatin1String("0") && Posizione->text() != PosizioneMostrata &&
        NewMsgBox(QStringLiteral("Attenzione! i prodotti vengono spostati di posizione. Proseguire?"), 4,
                  QStringLiteral("Gestione Reparti")) == kNo)
        return;
    CaricamentoInCorso->show();
    guard(proc, [&] { skinBrowse(); });
    guard(QStringLiteral("SalvaReparto"), [&] { TxtCodiceReparto->setText(QString::number(saveDepartment(e, TxtCodiceReparto->text()))); });
    RiavvioRichiesto = true;
    Pausa(3000);
    CaricaReparti();
    guard(proc, [] { CaricaRepartRAM(); });
    VisualizzaDati(QStringLiteral("1"));
    CaricaProdRep(QStringLiteral("1"));
    guard(proc, [&] {
        cashDeskSettings().RepartiUniciIVA = CkRepartoIva->isChecked() ? QStringLiteral("Vero") : QStringLiteral("Falso");
        ScriviIni(setUp(), QStringLiteral("UsoProgramma"), QStringLiteral("RepartiUniciIVA"), cashDeskSettings().RepartiUniciIVA);
    });
    CaricaTabIva();
    guard(proc, [] { CaricaMagazzinoRAM(); });
    ImpostazioniIniziali();
    CaricamentoInCorso->hide();
}

void RepartiCassa::CmdElimina_Click() {
    const int i = ListReparti->model().selectedIndex();
    if (i <= 0) return;
    const ListItem& row = ListReparti->model().item(i);
    bool ok = false;
    const int code = row.Text.trimmed().toInt(&ok);
    if (!ok || code < 1 || code > 40) return;
    const QString name = row.SubItems(1);
    TxtCodiceReparto->setText(row.Text);
    if (ListProdRep->model().count() > 0 &&
        NewMsgBox(QStringLiteral("Sono presenti prodotti e verranno eliminati. Vuoi proseguire?"), 4) == kNo)
        return;
    if (NewMsgBox(Traduci(QStringLiteral("Vuoi eliminare il reparto?")) + u' ' + name, 4) == kNo) return;
    CaricamentoInCorso->show();
    guard(QStringLiteral("CmdElimina_Click"), [&] { deleteDepartment(code); });
    Pausa(5000);
    guard(QStringLiteral("CmdElimina_Click"), [] {
        CaricaRepartRAM();
        CaricaMagazzinoRAM();
    });
    ImpostazioniIniziali();
    CaricaReparti();
    VisualizzaDati(QStringLiteral("1"));
    CaricaProdRep(QStringLiteral("1"));
    CaricamentoInCorso->hide();
    showFlashNotice(QStringLiteral("Operazione Eseguita..."));
    guard(QStringLiteral("CmdElimina_Click"), [&] { skinBrowse(); });
}

void RepartiCassa::CmdIva_Click() {
    if (vatEditor()) vatEditor()();
    guard(QStringLiteral("CmdIva"), [] { CaricaRepartRAM(); });
    CaricaTabIva();
}

void RepartiCassa::Uscita_Click() {
    runStep(kObj, QStringLiteral("Uscita"), [&] {
        QString a = QStringLiteral("ListaRepartiCassa"), b = QStringLiteral("ListaTabIva"), c = QStringLiteral("ListaProdRep");
        ScriviLarghezzaCampiLista(ListReparti->model(), 7, a);
        ScriviLarghezzaCampiLista(ListaTabIva->model(), 3, b);
        ScriviLarghezzaCampiLista(ListProdRep->model(), 5, c);
    });
    Unload();
    if (RiavvioRichiesto &&
        NewMsgBox(QStringLiteral("Per rendere effettive alcune modifiche, è necessario uscire dal programma e rilanciarlo. Vuoi Uscire?"),
                  4, QStringLiteral("Modulo di set programma Diviv Uvida")) != kNo)
        requestExit();  // through the main window's end: databases closed, the station's markers removed
}

void RepartiCassa::ClickPulsante(int index) {
    if (index >= kSkinBackground) return;
    EffettoTasto(index, this, 1);
    switch (index + 1) {
    case 1: cmdConferma_Click(); break;
    case 2: cmdAnnulla_Click(); break;
    case 3: CmdModifica_Click(); break;
    case 4: Uscita_Click(); break;
    case 5: CmdIva_Click(); break;
    case 6: cmdNuovo_Click(); break;
    case 7: CmdElimina_Click(); break;
    default: break;
    }
}

namespace {
[[maybe_unused]] const bool windowRegistered =
    (registerFormFactory(QStringLiteral("RepartiCassa"), [] { return &form<RepartiCassa>(); }), true);
}  // namespace
