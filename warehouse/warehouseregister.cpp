/*
 * Maintains the warehouses of the table UbicazioneMagazzini and shows the in-memory products that
 * belong to the selected one. Three free functions do the numbering, saving and deleting on the
 * database, and the window calls them from its buttons. A click on a list row copies it into the
 * boxes and remembers its name, which the save needs to carry a rename over to the stock
 * movements. After a save or a deletion the boxes are cleared and the list is read again, so the
 * list shows what the database holds. Window steps that may fail run in a guard of their own,
 * which lets the following steps go on.
 */
#include "warehouse/warehouseregister.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/base/stationstate.h"
#include "core/forms/formresize.h"
#include "core/forms/form.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listlook.h"
#include "core/forms/loadingpanel.h"
#include "core/forms/mainservices.h"
#include "core/forms/modalhost.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/companydata.h"
#include "core/settings/interfacesettings.h"
#include "platform/unitofwork.h"
#include "warehouse/functionmenu.h"
#include "warehouse/warehouseneighbours.h"
#include "warehouse/warehouses.h"

#include <QComboBox>
#include <algorithm>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString kTitle = QStringLiteral("DivivUvida");
// The Liste.ini section of the product list's widths.
constexpr char kProductWidths[] = "MagazziniListProdotti";

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return namedControl<QPushButton>(parent, QString::fromLatin1(name), caption);
}

// QLineEdit holds text set by the program to maxLength as well as typed text.
QLineEdit* box(QWidget* parent, const char* name, int maxLength) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setMaxLength(maxLength);
    return b;
}

// Plain number text of an amount, the station's decimal mark.
QString amount(double v) { return regionalNumberText(v); }

}  // namespace

// MAX over an empty table gives a null, which starts the numbering at 1. Otherwise the result is
// one above the highest code: with 0, 1 and 100 stored it is 101, and gaps are not filled.
qint32 nextWarehouseId() {
    const QVariant v = DbPuntoCassa.scalar(QStringLiteral("SELECT MAX(IdMagazzino) FROM UbicazioneMagazzini"));
    return v.isNull() || !v.isValid() ? 1 : v.toInt() + 1;
}

// Whether a row with the code exists decides between update and insert, so the caller needs no
// mode of its own. Code 0 is turned away before the unit of work opens, which also keeps the
// central warehouse's row from being changed here. oldName matters for an existing row only.
WarehouseSaveResult saveWarehouse(const WarehouseRecord& r, const QString& oldName) {
    if (r.IdMagazzino == 0) return WarehouseSaveResult::InvalidCode;
    platform::UnitOfWork uow(DbPuntoCassa);
    const bool exists = uow.scalar(QStringLiteral("SELECT 1 FROM UbicazioneMagazzini WHERE IdMagazzino = ?"), {r.IdMagazzino}).isValid();
    // One value list serves both statements: the code stands last because it fills the WHERE of
    // the update and the last column of the insert. A new column must go in at the same place in
    // all three.
    const QVariantList values{r.NomeMagazzino, r.Indirizzo, r.Cap, r.Citta, r.TipoMagazzino, r.Telefono, r.Mail, r.Note, r.IdMagazzino};
    if (exists) {
        uow.exec(QStringLiteral("UPDATE UbicazioneMagazzini SET NomeMagazzino = ?, Indirizzo = ?, Cap = ?, Città = ?, "
                                "TipoMagazzino = ?, Telefono = ?, Mail = ?, Note = ? WHERE IdMagazzino = ?"),
                 values);
        // Movements refer to a warehouse by its name behind an arrow, not by its code. Renaming
        // "Nord" to "Sud" therefore turns "-->Nord" into "-->Sud" in the same unit of work as the
        // rename, and other movements stay as they are.
        if (r.NomeMagazzino != oldName)
            uow.exec(QStringLiteral("UPDATE MovimentiCarico SET Stato = ? WHERE Stato = ?"),
                     {QStringLiteral("-->") + r.NomeMagazzino, QStringLiteral("-->") + oldName});
    } else {
        uow.exec(QStringLiteral("INSERT INTO UbicazioneMagazzini (NomeMagazzino, Indirizzo, Cap, Città, TipoMagazzino, "
                                "Telefono, Mail, Note, IdMagazzino) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values);
    }
    uow.commit();
    return exists ? WarehouseSaveResult::Updated : WarehouseSaveResult::Added;
}

// Deletes what may go and hands back the rest in refused, so one bad code does not stop the
// others. With "0", "3" and "x" given and warehouse 3 stored without stock, refused holds "0" and
// "x" and deleted is 1.
WarehouseDeletion deleteWarehouses(const QStringList& codes) {
    WarehouseDeletion out;
    // The stock rows live in the other database, attached here as bar so that the check and the
    // deletion share one unit of work.
    platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, QStringLiteral("bar")}});
    for (const QString& raw : codes) {
        const QString code = raw.trimmed();
        bool ok = false;
        const qint32 id = code.toInt(&ok);
        // A quantity below zero counts as stock as much as one above it; a null quantity does not.
        // The query is skipped when the code is no number.
        const bool stocked = ok && uow.scalar(QStringLiteral("SELECT 1 FROM bar.Magazzino WHERE IdMagazzino = ? AND "
                                                             "Quantità IS NOT NULL AND Quantità <> 0"),
                                              {id}).isValid();
        // Codes 0 and 100 are refused whatever their stock.
        if (!ok || id == 0 || id == 100 || stocked) {
            out.refused << code;
            continue;
        }
        // A code without a row removes nothing and is therefore neither counted nor refused.
        if (uow.exec(QStringLiteral("DELETE FROM UbicazioneMagazzini WHERE IdMagazzino = ?"), {id}) > 0) ++out.deleted;
    }
    uow.commit();
    return out;
}

// Builds the controls with their fixed names, places and connections; texts, colours, column
// widths and rows follow in Form_Load. Some controls are kept in no member and are found again
// there by object name (FrDati, LblCampo), so those names must stay the same in both places.
FrmUbicazioneMagazzini::FrmUbicazioneMagazzini() {
    setCaption(QStringLiteral("Ubicazione Magazzini"));
    SSTabClienti = new QTabWidget(this);
    SSTabClienti->setObjectName(QStringLiteral("SSTabClienti"));
    setTwipsGeometry(SSTabClienti, 120, 120, 14000, 4200);
    auto* general = new QGroupBox(QStringLiteral("Dati Magazzino"));
    general->setObjectName(QStringLiteral("FrDati"));
    auto* products = new QWidget;
    auto* packaging = new QWidget;
    SSTabClienti->addTab(general, QStringLiteral("Generale"));
    SSTabClienti->addTab(products, QStringLiteral("Prodotti Collegati"));
    SSTabClienti->addTab(packaging, QStringLiteral("Tipologie Imballo"));
    // The third tab stays hidden and disabled, and the indexes 0 and 1 of the other two do not
    // depend on it.
    SSTabClienti->setTabEnabled(2, false);
    SSTabClienti->setTabVisible(2, false);
    TxtDescrizione = box(general, "TxtDescrizione", 50);
    TxtTipoMagazzino = box(general, "TxtTipoMagazzino", 50);
    txtIndirizzo = box(general, "txtIndirizzo", 40);
    txtCap = box(general, "txtCap", 5);
    txtCitta = box(general, "txtCitta", 30);
    txtTelefono = box(general, "txtTelefono", 30);
    TxtMail = box(general, "TxtMail", 30);
    TxtNote = box(general, "TxtNote", 40);
    TxtCodiceMag = box(general, "TxtCodiceMag", 5);
    // The code is not typed: a selected row or cmdReset_Click fills it, and 0 means that there is
    // nothing to save yet.
    TxtCodiceMag->setEnabled(false);
    TxtCodiceMag->setText(QStringLiteral("0"));
    TxtOldNomeMagazzino = box(general, "TxtOldNomeMagazzino", 50);
    // Holds the name as it was when the row was selected, for the comparison in saveWarehouse.
    TxtOldNomeMagazzino->hide();
    // The fields in two columns, each under its title at the left.
    const auto field = [general](const char* title, int column, int row, QLineEdit* box, int width) {
        const int left = column == 0 ? 240 : 7200, top = 360 + row * 480;
        auto* l = new QLabel(QString::fromUtf8(title), general);
        l->setObjectName(QStringLiteral("LblCampo"));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setTwipsGeometry(l, left, top, 1860, 360);
        setTwipsGeometry(box, left + 1920, top, width, 360);
    };
    field("Codice Magazzino:", 0, 0, TxtCodiceMag, 1200);
    field("Nome Magazzino:", 0, 1, TxtDescrizione, 4600);
    field("Famiglia:", 0, 2, TxtTipoMagazzino, 4600);
    field("Indirizzo:", 0, 3, txtIndirizzo, 4600);
    field("Cap / città:", 0, 4, txtCap, 1000);
    // The town shares the row of the postcode. That box starts at 240 + 1920 = 2160 and ends at
    // 3160; the town starts 60 further on at 3220 and, 3540 wide, ends at 6760, flush with the
    // 4600 wide boxes above.
    setTwipsGeometry(txtCitta, 240 + 1920 + 1060, 360 + 4 * 480, 3540, 360);
    field("Telefono:", 1, 1, txtTelefono, 4600);
    field("Mail:", 1, 2, TxtMail, 4600);
    field("Note:", 1, 3, TxtNote, 4600);
    // Only these four boxes turn typed letters into capitals; the others keep them as typed.
    for (QLineEdit* b : {TxtDescrizione, txtIndirizzo, txtCitta, txtTelefono}) b->installEventFilter(this);

    ListaMagazzini = new ListView(this);
    ListaMagazzini->setObjectName(QStringLiteral("ListaMagazzini"));
    ListModel& m = ListaMagazzini->model();
    m.Name = QStringLiteral("ListaMagazzini");
    // The ticks choose what cmdDelete_Click deletes; the selected row is what the boxes show. The
    // two are independent.
    m.Checkboxes = true;
    // The order of the columns is the order of the SELECT in VisualizzaLista and of the box array
    // in InserisciRigaSelezionata. Their number, 9, is repeated where widths are read and written,
    // in the search set-up and in the print.
    m.addColumn(QStringLiteral("Cod."), 1000);
    m.addColumn(QStringLiteral("Nome Magazzino"), 3500);
    m.addColumn(QStringLiteral("Indirizzo"), 3000);
    m.addColumn(QStringLiteral("Cap"), 900);
    m.addColumn(QStringLiteral("Città"), 2500, 1);
    m.addColumn(QStringLiteral("Tel."), 1014, 1);
    m.addColumn(QStringLiteral("Mail"), 1100, 1);
    m.addColumn(QStringLiteral("Note"), 2000, 2);
    m.addColumn(QStringLiteral("Tipo"), 1440);
    setTwipsGeometry(ListaMagazzini, 120, 4900, 14000, 2540);
    // The list's title, beside its quick search.
    LblTitoloLista = new QLabel(QStringLiteral("Lista Magazzini"), this);
    LblTitoloLista->setObjectName(QStringLiteral("LblTitoloLista"));
    LblTitoloLista->setAlignment(Qt::AlignCenter);
    LblTitoloLista->setAutoFillBackground(true);
    setTwipsGeometry(LblTitoloLista, 8220, 4400, 5900, 380);
    LblTotale = new QLabel(this);
    LblTotale->setObjectName(QStringLiteral("LblTotale"));
    setTwipsGeometry(LblTotale, 120, 7480, 4000, 300);

    ListProdotti = new ListView(products);
    ListProdotti->setObjectName(QStringLiteral("ListProdotti"));
    ListModel& p = ListProdotti->model();
    p.Name = QStringLiteral("ListProdotti");
    // These seven columns are filled by position in CaricaListaProdotti, and their number is
    // repeated in the same kinds of calls as the 9 of the warehouse list.
    p.addColumn(QStringLiteral("Bar Code"), 1100);
    p.addColumn(QStringLiteral("Descrizione"), 3500);
    p.addColumn(QStringLiteral("Giac."), 850, 1);
    p.addColumn(QStringLiteral("U.M."), 600, 2);
    p.addColumn(QStringLiteral("Prezzo Acquisto"), 1400, 1);
    p.addColumn(QStringLiteral("Prezzo Vendita"), 1400, 1);
    p.addColumn(QStringLiteral("Genere"), 1440);
    setTwipsGeometry(ListProdotti, 60, 660, 13800, 3000);

    // Index 0 is the warehouse list's search on the window itself, index 1 the product list's on
    // its tab. The handlers that take an index use the same numbering.
    for (int i = 0; i < 2; ++i) {
        // Each list's quick search in its frame, laid out on load; the select-all key stays hidden.
        FrRicercaVeloce[i] = new QGroupBox(i == 0 ? static_cast<QWidget*>(this) : products);
        FrRicercaVeloce[i]->setObjectName(QStringLiteral("FrRicercaVeloce"));
        setTwipsGeometry(FrRicercaVeloce[i], i == 0 ? 120 : 60, i == 0 ? 4330 : 60, 4640, 550);
        QGroupBox* parent = FrRicercaVeloce[i];
        CmbCampiRicerca[i] = new QComboBox(parent);
        CmbCampiRicerca[i]->setObjectName(QStringLiteral("CmbCampiRicerca_%1").arg(i));
        setTwipsGeometry(CmbCampiRicerca[i], 120, 190, 1850, 330);  // its height within the frame's
        TextCerca[i] = new QLineEdit(parent);
        TextCerca[i]->setObjectName(QStringLiteral("TextCerca_%1").arg(i));
        CmdCercaLista[i] = new QPushButton(QStringLiteral("Cerca"), parent);
        CmdCercaLista[i]->setObjectName(QStringLiteral("CmdCercaLista_%1").arg(i));
        CmdStampaLista[i] = new QPushButton(QStringLiteral("Stampa"), parent);
        CmdStampaLista[i]->setObjectName(QStringLiteral("CmdStampaLista_%1").arg(i));
        CmdSelTutti[i] = new QPushButton(QStringLiteral("Seleziona Tutti"), parent);
        CmdSelTutti[i]->setObjectName(QStringLiteral("CmdSelTutti_%1").arg(i));
        CmdSelTutti[i]->hide();
        ListModel& list = i == 0 ? ListaMagazzini->model() : ListProdotti->model();
        connectListSearch(CmbCampiRicerca[i], TextCerca[i], CmdCercaLista[i], list);
        keepOnlyTypedSearch(TextCerca[i], list);
        // Qt sends activated for a choice of the user only, so filling the box from code on load
        // does not start this handler.
        connect(CmbCampiRicerca[i], qOverload<int>(&QComboBox::activated), this, [this, i](int pos) { CmbCampiRicerca_Click(i, pos); });
        connect(CmdStampaLista[i], &QPushButton::clicked, this, [this, i] { CmdStampaLista_Click(i); });
    }

    // The second text of each pair is the key that ListaTabelle_Click compares; a key changed here
    // alone would make its entry do nothing but close the menu.
    menu_ = new FunctionMenu(this, {{"Ordini Clienti", "Ordini Clienti"},
                                    {"Matricole", "ListaMatricole"},
                                    {"Clienti", "ListaClienti"},
                                    {"Agenti", "ListaAgenti"},
                                    {"Nuovo Prodotto", "ListaProdotti"}});
    FrTabelle = menu_->FrTabelle;
    ListaTabelle = menu_->ListaTabelle;
    CmdChiudiTabelle = menu_->CmdChiudiTabelle;

    cmdReset = button(this, "cmdReset", QStringLiteral("Nuovo"));
    cmdInsert = button(this, "cmdInsert", QStringLiteral("Salva "));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("Elimina"));
    CmdClose = button(this, "CmdClose", QStringLiteral("&Esci"));
    CmdTabelle = button(this, "CmdTabelle", QStringLiteral("Richiami"));
    placeInRow({cmdReset, cmdInsert, cmdDelete, CmdClose, CmdTabelle}, 120, 7900, 1800, 600, 1900);
    ImgHelp = button(this, "ImgHelp", QStringLiteral("?"));
    setTwipsGeometry(ImgHelp, 13600, 7900, 500, 500);
    connect(ImgHelp, &QPushButton::clicked, this, [] {
        openDocument(platform::localPath(station().programFolder + QStringLiteral("\\Manuale\\GESTIONE_FORNITORI.pdf")));
    });
    // Half of what the window's 14300 by 8700 leaves beside 5400 by 2400 puts the panel at 4450,
    // 3150. The window's size is repeated in the next line, and both must change together.
    CaricamentoInCorso = makeLoadingPanel(this, (14300 - 5400) / 2, (8700 - 2400) / 2);
    setClientTwips(this, 14300, 8700);

    // The handler reads the selection from the list's model, so the row passed by the signal is
    // not needed.
    connect(ListaMagazzini, &ListView::ItemClick, this, [this](int) { InserisciRigaSelezionata(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdInsert, &QPushButton::clicked, this, [this] { cmdInsert_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { CmdClose_Click(); });
    connect(CmdTabelle, &QPushButton::clicked, this, [this] { CmdTabelle_Click(); });
    connect(ListaTabelle, &ListView::ItemClick, this, [this](int) { ListaTabelle_Click(); });
}

// Replaces a key's text by its capitals, so "a" enters "A" at the cursor or over the selection.
// Keys whose text is empty or already equal to its upper case, such as digits, arrows and
// Backspace, take the normal way. The paste shortcut does too, so pasted text keeps its case.
bool FrmUbicazioneMagazzini::eventFilter(QObject* watched, QEvent* event) {
    // Typed letters of the upper-cased boxes go in as capitals.
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        auto* b = qobject_cast<QLineEdit*>(watched);
        if (b && !e->text().isEmpty() && e->text() != e->text().toUpper()) {
            b->insert(e->text().toUpper());
            // The key counts as handled; passed on, it would enter the small letter as well.
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// Each group of steps has its own guard, so a failure in one, such as unreadable widths or a
// missing background, still leaves the window usable. The rows are read last, into lists that
// already have their widths, colours and search boxes.
void FrmUbicazioneMagazzini::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    guard(proc, [&] {
        QString s;
        LeggiLarghezzaCampiLista(ListaMagazzini->model(), 9, s, ListaMagazzini->model());
        // A section of its own: the product list of the supplier order window bears the same
        // name, and its hidden price column hid this list's barcode.
        s = QString::fromLatin1(kProductWidths);
        LeggiLarghezzaCampiLista(ListProdotti->model(), 7, s, ListProdotti->model());
        // s still holds the product list's section, under which the menu's widths must not be
        // read.
        s.clear();
        LeggiLarghezzaCampiLista(ListaTabelle->model(), 2, s, ListaTabelle->model());
    });
    guard(proc, [&] { LeggiFileSaldi(10, *this); });
    guard(proc, [&] {
        SSTabClienti->setTabText(0, Traduci(QStringLiteral("Generale")));
        SSTabClienti->setTabText(1, Traduci(QStringLiteral("Prodotti Collegati")));
    });
    guard(proc, [&] {
        // Each button is drawn with a number one above the index that ClickPulsante receives for
        // it: cmdReset has 2 here and 1 there, CmdTabelle 7 here and 6 there.
        DisegnaTasto(cmdReset, 2, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(cmdInsert, 3, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(cmdDelete, 4, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdClose, 5, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdTabelle, 7, QStringLiteral("Viola"), 1, this, 0);
    });
    guard(proc, [&] {
        const InterfaceSettings& s = interfaceSettings();
        setBackColor(this, static_cast<WinColor>(s.Sfondo1));
        applyStationListLook(ListaMagazzini, s.ListBackColor1, s.ListForeColor1);
        applyStationListLook(ListProdotti, s.ListBackColor2, s.ListForeColor2);
        setBackColor(LblTitoloLista, static_cast<WinColor>(s.ListBackColor1));
        setForeColor(LblTitoloLista, static_cast<WinColor>(s.ListTitleColor1));
        setForeColor(LblTotale, static_cast<WinColor>(s.ListTitleColor1));
        // All the field titles share one object name and are told apart by their text. The texts
        // compared are those given in the constructor, so a title reworded there must be reworded
        // here or it loses its colour.
        for (QLabel* l : findChildren<QLabel*>(QStringLiteral("LblCampo"))) {
            static const QStringList titled{QStringLiteral("Nome Magazzino:"), QStringLiteral("Indirizzo:"), QStringLiteral("Cap / città:"),
                                            QStringLiteral("Telefono:"), QStringLiteral("Mail:")};
            if (titled.contains(l->text())) setForeColor(l, static_cast<WinColor>(s.ListTitleColor2));
            if (l->text() == QLatin1String("Mail:")) setBackColor(l, static_cast<WinColor>(s.Sfondo2));
        }
        auto* data = findChild<QGroupBox*>(QStringLiteral("FrDati"));
        setForeColor(data, static_cast<WinColor>(s.ListTitleColor2));
        setBackColor(data, static_cast<WinColor>(s.Sfondo2));
        setForeColor(FrTabelle, static_cast<WinColor>(s.ListTitleColor2));
        setBackColor(FrTabelle, static_cast<WinColor>(s.Sfondo2));
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    guard(proc, [&] {
        for (int i = 0; i < 2; ++i) {
            ListModel& list = i == 0 ? ListaMagazzini->model() : ListProdotti->model();
            CaricaComboListe(CmbCampiRicerca[i], list, 2, i == 0 ? 9 : 7, 0, FrRicercaVeloce[i], TextCerca[i], CmdCercaLista[i], false,
                             CmdSelTutti[i], true, CmdStampaLista[i]);
            pictureQuickSearchKeys(CmdCercaLista[i], nullptr, CmdStampaLista[i]);
        }
    });
    VisualizzaLista();
    SSTabClienti->setCurrentIndex(0);
}

// Activation comes back whenever the window regains the focus; the flag is set before the work so
// that the fitting is done once only.
void FrmUbicazioneMagazzini::Form_Activate() {
    if (fitted_) return;
    fitted_ = true;
    fitFormToScreen(*this);
    if (!shrunkToScreen(*this)) return;
    // Shrunk, a search box keeps the height of the column choice beside it, for a finger to hit.
    for (int i = 0; i < 2; ++i) {
        QRect box = TextCerca[i]->geometry();
        // The height is only ever raised: a box of 18 beside a choice of 30 becomes 30, one of 40
        // stays.
        box.setHeight(std::max(box.height(), CmbCampiRicerca[i]->height()));
        TextCerca[i]->setGeometry(box);
    }
}

// Reads all warehouses in the order of their codes. An empty table first receives the central
// warehouse under code 0, with address, town and telephone from the company data, so a first
// opening shows one row and nextWarehouseId then gives 1.
void FrmUbicazioneMagazzini::VisualizzaLista() {
    const QString proc = QStringLiteral("VisualizzaLista Err.T");
    ListModel& list = ListaMagazzini->model();
    list.clear();
    list.search.ListaSalvata = false;
    const bool read = guard(proc, [&] {
        const QString sql = QStringLiteral("SELECT IdMagazzino, NomeMagazzino, Indirizzo, Cap, Città, Telefono, Mail, Note, "
                                           "TipoMagazzino FROM UbicazioneMagazzini ORDER BY IdMagazzino");
        // This test and the insert must come before the query below, or the new row would be
        // missing from the list until the next reading.
        if (!DbPuntoCassa.scalar(QStringLiteral("SELECT 1 FROM UbicazioneMagazzini")).isValid()) {
            const CompanyData& c = companyData();
            // The name is stored as the program's keyword, not in the station's language;
            // translation happens when the row is shown.
            DbPuntoCassa.exec(QStringLiteral("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino, Indirizzo, Città, "
                                             "Telefono, Cap, Mail, Note, TipoMagazzino) VALUES (0, ?, ?, ?, ?, '', '', '', '')"),
                              {parolaChiave(QStringLiteral("Magazzino centrale")), c.Indirizzo, c.Città, c.Telefono});
        }
        QSqlQuery q = DbPuntoCassa.query(sql);
        std::vector<ListItem> items;
        while (q.next()) {
            ListItem it;
            it.Text = text(q.value(0));
            // Query columns 1 to 8 go to the sub-items of the same number; column 0, the code, is
            // the row's own text.
            for (int k = 1; k <= 8; ++k) it.setSubItems(k, text(q.value(k)));
            it.setSubItems(1, shownWarehouseName(it.SubItems(1)));  // the program's own two in the station's word
            items.push_back(std::move(it));
        }
        // The rows are handed over together at the end, so a reading that breaks off leaves the
        // list empty instead of half filled, and the total below then says 0.
        list.setItems(std::move(items));
    });
    if (!read) modalhost::plainMessage(QStringLiteral("Manca archivio multimagazzino."), 0, QString());
    LblTotale->setText(Traduci(QStringLiteral("Totale Magazzini")) + QStringLiteral(": ") + QString::number(list.count()));
}

// The list numbers its rows from 1 and gives 0 when none is selected. Scrolling and focus have a
// guard apart from the filling, so that a failure there does not keep the row from the boxes.
void FrmUbicazioneMagazzini::InserisciRigaSelezionata() {
    const ListModel& list = ListaMagazzini->model();
    const int i = list.selectedIndex();
    if (list.count() == 0 || i == 0) return;
    guard(QStringLiteral("InserisciRigaSelezionata Err.T"), [&] {
        // Qt's own model counts from 0, so row 1 of the list is index 0 here. The qualified call
        // is needed because ListView's model() gives the ListModel.
        ListaMagazzini->scrollTo(ListaMagazzini->QTreeView::model()->index(i - 1, 0));
        ListaMagazzini->setFocus();
    });
    guard(QStringLiteral("InserisciRigaSelezionata Err.T"), [&] {
        const ListItem& row = list.item(i);
        TxtCodiceMag->setText(row.Text);
        // The boxes stand in the order of sub-items 1 to 8: entry 0 takes the name from sub-item
        // 1, entry 7 the type from sub-item 8.
        const std::array<QLineEdit*, 8> boxes{TxtDescrizione, txtIndirizzo, txtCap, txtCitta, txtTelefono, TxtMail, TxtNote, TxtTipoMagazzino};
        for (int k = 0; k < 8; ++k) boxes[k]->setText(row.SubItems(k + 1));
        // Taken from the box and not from the row, so that an untouched name compares equal on
        // saving.
        TxtOldNomeMagazzino->setText(TxtDescrizione->text());
        CaricaListaProdotti(row.Text);
    });
}

// Goes through the in-memory products and keeps those whose warehouse equals the number at the
// start of code. No database is read, so the list is as current as that product table. A warehouse
// without products gives an empty list.
void FrmUbicazioneMagazzini::CaricaListaProdotti(const QString& code) {
    ListModel& list = ListProdotti->model();
    list.clear();
    list.search.ListaSalvata = false;
    guard(QStringLiteral("CaricaListaProdotti Err.T"), [&] {
        const qint32 id = static_cast<qint32>(leadingNumber(code));
        std::vector<ListItem> items;
        for (const StockProductView& p : warehouseProducts()) {
            if (p.IdMagazzino != id) continue;
            ListItem it;
            it.Text = p.BarCode;
            it.setSubItems(1, p.Descrizione);
            it.setSubItems(2, amount(p.Quantita));
            it.setSubItems(3, p.UnitaMisura);
            it.setSubItems(4, amountRegionalText(p.Costo));
            it.setSubItems(5, amountRegionalText(p.Prezzo1));
            it.setSubItems(6, p.Genere);
            items.push_back(std::move(it));
        }
        list.setItems(std::move(items));
    });
}

void FrmUbicazioneMagazzini::PulisciCampi() {
    guard(QStringLiteral("PulisciCampi Err.T"), [&] {
        for (QLineEdit* b : {TxtDescrizione, txtIndirizzo, txtTelefono, txtCitta, txtCap, TxtMail, TxtNote}) b->clear();
        // Code 0 is refused by cmdInsert_Click, so after clearing, a save needs a selected row or
        // a new code first.
        TxtCodiceMag->setText(QStringLiteral("0"));
        TxtDescrizione->setFocus();
    });
}

// The new code is set after PulisciCampi, which puts 0 into the box. If reading the highest code
// fails, that 0 stays and the save is refused.
void FrmUbicazioneMagazzini::cmdReset_Click() {
    PulisciCampi();
    SSTabClienti->setCurrentIndex(0);
    showFlashNotice(QStringLiteral("Inserimento nuovo magazzino"));
    guard(QStringLiteral("cmdReset_Click"), [&] { TxtCodiceMag->setText(QString::number(nextWarehouseId())); });
}

// The code is checked first and the boxes are read only when it is a number other than 0. For that
// reason the InvalidCode result of saveWarehouse cannot arise from here, and a false from the
// guard is the one failure to look at.
void FrmUbicazioneMagazzini::cmdInsert_Click() {
    bool ok = false;
    const qint32 id = TxtCodiceMag->text().toInt(&ok);
    if (!ok) TxtCodiceMag->setText(QStringLiteral("0"));
    if (!ok || id == 0) {
        NewMsgBox(QStringLiteral("Codice non valido"), 0);
        return;
    }
    WarehouseRecord r;
    r.IdMagazzino = id;
    // The box shows the name in the station's word; the table keeps the stored form. The old name
    // goes through the same function below, so both are compared in that form.
    r.NomeMagazzino = storedWarehouseName(TxtDescrizione->text());
    r.Indirizzo = txtIndirizzo->text();
    r.Cap = txtCap->text();
    r.Citta = txtCitta->text();
    r.TipoMagazzino = TxtTipoMagazzino->text();
    r.Telefono = txtTelefono->text();
    r.Mail = TxtMail->text();
    r.Note = TxtNote->text();
    guard(QStringLiteral("cmdInsert_Click"), [&] { FinestraCaricamento(*this, true); });
    const bool saved = guard(QStringLiteral("cmdInsert_Click"), [&] { saveWarehouse(r, storedWarehouseName(TxtOldNomeMagazzino->text())); });
    // Closed in a guard of its own, after a failed save as well, so the panel does not stay over
    // the window.
    guard(QStringLiteral("cmdInsert_Click"), [&] { FinestraCaricamento(*this, false); });
    // After a failure the boxes keep what was typed for another attempt.
    if (!saved) return;
    NewMsgBox(QStringLiteral("dati inseriti correttamente"), 64, kTitle);
    PulisciCampi();
    VisualizzaLista();
}

// Works on the ticked rows, not on the selected one. With no row ticked the questions still come,
// nothing is deleted and the last message says so.
void FrmUbicazioneMagazzini::cmdDelete_Click() {
    const ListModel& list = ListaMagazzini->model();
    if (list.count() == 0) return;
    // Any answer but 6, to either question, ends here with nothing changed.
    if (NewMsgBox(QStringLiteral("Attenzione! Eliminando il centro si perdono le statistiche"), 4) != QLatin1String("6")) return;
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler eliminare?"), 4) != QLatin1String("6")) return;
    QStringList codes;
    for (const ListItem& it : list.items())
        if (it.Checked) codes << it.Text;
    WarehouseDeletion done;
    guard(QStringLiteral("cmdDelete_Click"), [&] { FinestraCaricamento(*this, true); });
    // When this fails, done keeps its initial state, so no refused codes are listed afterwards.
    if (!guard(QStringLiteral("cmdDelete_Click"), [&] { done = deleteWarehouses(codes); }))
        NewMsgBox(QStringLiteral("Errore in eliminazione"), 0);
    // The panel is still open during the pause and closes after it.
    Pausa(1500);
    guard(QStringLiteral("cmdDelete_Click"), [&] { FinestraCaricamento(*this, false); });
    // Refusals are told first and apart from the result: ticking 0 and an empty warehouse 3 lists
    // 0 here and then reports one deletion.
    if (!done.refused.isEmpty())
        NewMsgBox(Traduci(QStringLiteral("Non eliminabili (magazzino centrale, menù ristorante o con giacenze):")) +
                      QLatin1Char(' ') + done.refused.join(QStringLiteral(", ")),
                  0, kTitle);
    NewMsgBox(done.deleted == 0 ? Traduci(QStringLiteral("Operazione non effettuata..."))
                                : Traduci(QStringLiteral("Operazione Effettuata. Eliminati")) + QLatin1Char(' ') +
                                      QString::number(done.deleted) + QLatin1Char(' ') + Traduci(QStringLiteral("Magazzino")),
              64, kTitle);
    PulisciCampi();
    VisualizzaLista();
}

// The widths are written before Unload, with the same column counts and the same product section
// as Form_Load reads; a difference would keep them from coming back at the next opening.
void FrmUbicazioneMagazzini::CmdClose_Click() {
    QString s;
    ScriviLarghezzaCampiLista(ListaMagazzini->model(), 9, s);
    s = QString::fromLatin1(kProductWidths);
    ScriviLarghezzaCampiLista(ListProdotti->model(), 7, s);
    Unload();
}

void FrmUbicazioneMagazzini::CmdTabelle_Click() { menu_->toggle(); }

void FrmUbicazioneMagazzini::ListaTabelle_Click() {
    const QString key = menu_->selectedKey();
    // Without a selected entry the menu stays open.
    if (key.isEmpty()) return;
    guard(QStringLiteral("ListaTabelle_Click"), [&] {
        WarehouseNeighbours& n = warehouseNeighbours();
        if (key == QLatin1String("Ordini Clienti")) n.showWindow(QStringLiteral("GestioneOrdini"));
        else if (key == QLatin1String("ListaMatricole")) n.showWindow(QStringLiteral("FrmMatricole"));
        else if (key == QLatin1String("ListaClienti")) n.showWindow(QStringLiteral("frmClienti"));
        else if (key == QLatin1String("ListaAgenti")) n.showWindow(QStringLiteral("GestioneAgenti"));
        else if (key == QLatin1String("ListaProdotti")) n.itemCard(QString(), QStringLiteral("FrmClienti"));
    });
    // Outside the guard, so the menu also closes when the chosen window could not be opened. The
    // windows are modal, so this runs after they are closed.
    FrTabelle->hide();
}

// The panel is shown and removed by separately guarded steps around the print, so a print that
// fails still gives the window back.
void FrmUbicazioneMagazzini::CmdStampaLista_Click(int index) {
    const auto busy = [this](bool on) { guard(QStringLiteral("CmdStampaLista_Click"), [&] { FinestraCaricamento(*this, on); }); };
    busy(true);
    guard(QStringLiteral("CmdStampaLista_Click"), [&] {
        const QString title = Traduci(QStringLiteral("Stampa del")) + QLatin1Char(' ') + regionalShortDate(platform::now().date());
        if (index == 0)
            warehouseNeighbours().printList(ListaMagazzini->model(), title, QStringLiteral("Stampa Lista Magazzini"), 9, 0, 0, 0);
        else
            warehouseNeighbours().printList(ListProdotti->model(), title, QStringLiteral("Stampa Lista Prodotti"), 7, 0, 0, 0);
    });
    busy(false);
}

void FrmUbicazioneMagazzini::CmbCampiRicerca_Click(int index, int position) {
    guard(QStringLiteral("CmbCampiRicerca_Click"), [&] {
        chooseSearchColumn(index == 0 ? ListaMagazzini->model() : ListProdotti->model(), TextCerca[index], position);
    });
}

// Runs a button by its index, after its press effect, through the same methods as the mouse
// clicks. Index 5 belongs to no button of this window and is ignored like any other.
void FrmUbicazioneMagazzini::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index) {
    case 1: cmdReset_Click(); break;
    case 2: cmdInsert_Click(); break;
    case 3: cmdDelete_Click(); break;
    case 4: CmdClose_Click(); break;
    case 6: CmdTabelle_Click(); break;
    default: break;
    }
}

namespace {
// The value itself is not needed: initialising it registers the window when the program loads, so
// that it can be created by name without other code including this class.
const bool registered = [] {
    registerFormFactory(QStringLiteral("FrmUbicazioneMagazzini"), [] { return new FrmUbicazioneMagazzini(); });
    return true;
}();
}  // namespace
