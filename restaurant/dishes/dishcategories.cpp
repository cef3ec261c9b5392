/*
 * Keeps the dish categories of TipoPiatto and gives the window that edits them. The free functions
 * do the reading and writing; the window holds the state of one edit and calls them under guard.
 * It is either browsing, with mode empty, the list usable and the detail panel disabled, or
 * editing, with mode "AGGIUNGI" or "MODIFICA" and the two swapped. Nuovo_Click and Modifica_Click
 * enter the edit, and ImpostazioniIniziali ends it and reloads the list. Dishes refer to a
 * category by its name, and its department stands in an ini file under that name, so a rename
 * touches more than one row.
 */
#include "restaurant/dishes/dishcategories.h"
#include "platform/currency.h"

#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/settings/interfacesettings.h"
#include "core/forms/mainservices.h"
#include "core/lists/listcolumns.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"
#include "restaurant/dishes/dishrecords.h"
#include "restaurant/dishes/dishwidgets.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// The main menu opens the dish categories by name.
const bool registered = [] {
    registerFormFactory(QStringLiteral("frmGeneri"), [] { return &form<frmGeneri>(); });
    return true;
}();

// This text is data: saveCategory writes it into CodArea2 and MostraGenere compares with it, so
// changing or translating it would make stored categories lose their tick.
const QString kFixedMenu = QStringLiteral("Menù Fisso");
const QString kSection = QStringLiteral("CategorieReparti");

// The cap comes before the narrowing to 32 bits, so a long run of digits ends at 99999 and does
// not overflow.
qint32 leadingDigits(const QString& text) { return static_cast<qint32>(std::min<qint64>(leadingCodeValue(text), 99999)); }

// The file of that name picked out in the icon frame's file list (names ignore case, as the
// folders they come from do); none picked when the folder no longer holds it.
void pickFile(QListWidget* files, const QString& name) {
    const QList<QListWidgetItem*> found = files->findItems(name, Qt::MatchFixedString);
    files->setCurrentItem(found.isEmpty() ? nullptr : found.first());
}

// Within a save the unit must be passed, so that the figure is read in the same transaction that
// then uses it. An empty table gives 0.
qint32 largestPosition(platform::UnitOfWork* uow) {
    const QString sql = QStringLiteral("SELECT COALESCE(MAX(Ordinale), 0) FROM TipoPiatto");
    return (uow ? uow->scalar(sql) : dbZorid.scalar(sql)).toInt();
}


}  // namespace

QString categoryDepartmentsIni() { return settings::filePath(settings::File::RootSetUp); }

// The department is not a column of TipoPiatto; a category without an entry in the ini file gives
// an empty text.
QString categoryDepartment(const QString& name) {
    return LeggiIni(categoryDepartmentsIni(), kSection, name, QString());
}

// One past the largest position, gaps not filled: 1, 2 and 7 give 8. A table that is empty or has
// no position above zero gives 1.
qint32 proposedCategoryPosition() {
    const qint32 top = largestPosition(nullptr);
    return top > 0 ? top + 1 : 1;
}

bool categoryExists(const QString& name) {
    return dbZorid.scalar(QStringLiteral("SELECT COUNT(*) FROM TipoPiatto WHERE Genere = ?"), {name}).toInt() > 0;
}

// A code above zero updates that category, any other inserts a new one; oldName matters only for
// the update, to find the dishes that carry it. Returns the position really stored, which can
// differ from the one typed.
qint32 saveCategory(const CategoryEntry& e, qint32 code, const QString& oldName) {
    QString name = e.name;
    // From here on the stripped name is the one stored in the table, in the dishes and as the ini
    // key: "Piatti dell'Orto" becomes "Piatti dellOrto".
    name.remove(QLatin1Char('\''));
    qint32 position = leadingDigits(e.position);
    platform::UnitOfWork uow(dbZorid);
    // Position 0 asks for the last place: with 7 as the largest, the category gets 8 and nobody
    // else moves.
    if (position == 0) {
        position = largestPosition(&uow) + 1;
    } else {
        // A taken position is exchanged, not shifted. A category at 2 that asks for 5 sends the
        // holder of 5 to 2. A new one has no place to give, so with positions 1 to 7 a new
        // category at 3 sends the old holder to 8.
        const QVariant own = uow.scalar(QStringLiteral("SELECT COALESCE(Ordinale, 0) FROM TipoPiatto WHERE Genere = ?"), {e.name});
        const qint32 old = own.isValid() ? own.toInt() : largestPosition(&uow) + 1;
        // If several categories share the position, only the first by rowid gives way. The holder
        // may be the category itself, whose position is written again below.
        const QVariant holder =
            uow.scalar(QStringLiteral("SELECT CodTipoPiatto FROM TipoPiatto WHERE Ordinale = ? ORDER BY rowid LIMIT 1"), {position});
        if (holder.isValid())
            uow.exec(QStringLiteral("UPDATE TipoPiatto SET Ordinale = ? WHERE CodTipoPiatto = ?"), {old, holder});
    }
    // No icon and no fixed menu are stored as empty texts, not Null.
    const QString none = QStringLiteral("");
    const QString path = e.icon ? e.iconFolder : none;
    const QString file = e.icon ? e.iconFile : none;
    const QString menu = e.fixedMenu ? kFixedMenu : none;
    if (code > 0) {
        // No row updated means that the category is gone. The throw comes before the commit, so
        // the exchange of positions made above is dropped with it.
        if (uow.exec(QStringLiteral("UPDATE TipoPiatto SET Genere = ?, PathIcon = ?, NomeFileIcona = ?, CodArea2 = ?, "
                                    "Ordinale = ? WHERE CodTipoPiatto = ?"),
                     {name, path, file, menu, position, code}) == 0)
            throw AppError(3021, QStringLiteral("No current record"));
        // Dishes hold the category's name, not its code, so they must follow a rename in the same
        // unit or they would drop out of their category.
        uow.exec(QStringLiteral("UPDATE TabellaPiatti SET TipoPiatto = ? WHERE TipoPiatto = ?"), {name, oldName});
    } else {
        uow.exec(QStringLiteral("INSERT INTO TipoPiatto (Genere, PathIcon, NomeFileIcona, CodArea2, Ordinale) VALUES (?, ?, ?, ?, ?)"),
                 {name, path, file, menu, position});
    }
    // The ini file is outside the transaction and is written only after the commit, so a save that
    // fails leaves the department as it was.
    uow.commit();
    // Only a number in the station's form is kept as department; anything else, blanks included,
    // is written as an empty text.
    const bool numeric = !e.department.trimmed().isEmpty() && isRegionalNumber(e.department);
    ScriviIni(categoryDepartmentsIni(), kSection, name, numeric ? e.department : QString());
    return position;
}

void deleteCategory(qint32 code) {
    platform::UnitOfWork uow(dbZorid);
    // The dishes are released first, because the subquery takes the name from the row that the
    // next statement deletes.
    uow.exec(QStringLiteral("UPDATE TabellaPiatti SET TipoPiatto = '' WHERE TipoPiatto = "
                            "(SELECT Genere FROM TipoPiatto WHERE CodTipoPiatto = ?)"),
             {code});
    uow.exec(QStringLiteral("DELETE FROM TipoPiatto WHERE CodTipoPiatto = ?"), {code});
    uow.commit();
}

// Rows come in button order, ties by rowid. The text is the code, which selectedCode reads back,
// and the sub-items follow the column order set in the constructor.
void loadCategoryList(ListModel& list) {
    std::vector<ListItem> rows;
    QSqlQuery q = dbZorid.query(QStringLiteral(
        "SELECT CodTipoPiatto, Genere, PathIcon, Ordinale, CodArea2 FROM TipoPiatto ORDER BY Ordinale, rowid"));
    while (q.next()) {
        ListItem it;
        it.Text = q.value(0).toString();
        const QString name = q.value(1).toString();
        it.setSubItems(1, name);
        // The column only says whether an icon is set, judged by its stored folder; the file
        // itself is not looked for.
        it.setSubItems(2, Traduci(q.value(2).toString().isEmpty() ? QStringLiteral("No") : QStringLiteral("Si")));
        it.setSubItems(3, q.value(3).isNull() ? QStringLiteral("0") : q.value(3).toString());
        it.setSubItems(4, q.value(4).toString());
        // One ini read for each row, as the query cannot supply the department.
        it.setSubItems(5, categoryDepartment(name));
        rows.push_back(std::move(it));
    }
    list.setItems(std::move(rows));
    // List rows count from 1, so this is the first row; an empty list is left without a selection.
    if (list.count() > 0) list.select(1);
}

// The join goes by name, since a dish holds no category code. A code that matches no category
// empties the list.
void loadCategoryDishes(ListModel& list, qint32 code) {
    std::vector<ListItem> rows;
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT p.CodPiatto, p.nomeitaliano, p.CostoReale, p.CostoMenu FROM TabellaPiatti p "
                                               "JOIN TipoPiatto t ON p.TipoPiatto = t.Genere WHERE t.CodTipoPiatto = ?"),
                                {code});
    while (q.next()) {
        ListItem it;
        it.Text = q.value(0).toString();
        it.setSubItems(1, q.value(1).toString());
        // Money as stored, to the cent, in the station's decimal mark.
        for (int column : {2, 3})
            it.setSubItems(column, platform::Currency::fromVariant(q.value(column)).toText(2).replace(QLatin1Char('.'), regionalMarks().decimal));
        rows.push_back(std::move(it));
    }
    list.setItems(std::move(rows));
    if (list.count() > 0) list.select(1);
}

// ------------------------------------------------------------------------------------ window

frmGeneri::frmGeneri() {
    // Builds the controls, places them and connects them; no data is read here, that is left to
    // Form_Load.
    setCaption(QStringLiteral("Generi Portata"));
    Frame1 = new QGroupBox(QStringLiteral("Dettaglio Tasto Genere"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    NomeReparto = new QLineEdit(Frame1);
    NomeReparto->setObjectName(QStringLiteral("NomeReparto"));
    NomeReparto->setMaxLength(30);
    txtOrdinaleGenere = new QLineEdit(Frame1);
    txtOrdinaleGenere->setObjectName(QStringLiteral("txtOrdinaleGenere"));
    // Five characters, in step with the cap of 99999 in leadingDigits.
    txtOrdinaleGenere->setMaxLength(5);
    TxtCategoriaReparto = new QLineEdit(Frame1);
    TxtCategoriaReparto->setObjectName(QStringLiteral("TxtCategoriaReparto"));
    TxtCategoriaReparto->setMaxLength(5);
    Check3 = new QCheckBox(QStringLiteral("Usa Icona per Genere:"), Frame1);
    Check3->setObjectName(QStringLiteral("Check3"));
    CkMenuFisso = new QCheckBox(QStringLiteral("Usa Genere con Piatti per Menù Fisso:"), Frame1);
    CkMenuFisso->setObjectName(QStringLiteral("CkMenuFisso"));
    FrameIcona = new QGroupBox(QStringLiteral("Seleziona Icona"), Frame1);
    FrameIcona->setObjectName(QStringLiteral("FrameIcona"));
    LstDir1 = new QListWidget(FrameIcona);
    LstDir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new QListWidget(FrameIcona);
    File1->setObjectName(QStringLiteral("File1"));
    Image1 = new SkinImage(FrameIcona);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Over the detail panel but not in it: usable while the panel is disabled.
    CmdReparti = namedButton(this, QStringLiteral("CmdReparti"), QStringLiteral("Reparti"));
    CmdTastiera = namedButton(this, QStringLiteral("CmdTastiera"), QStringLiteral("Tastiera"));
    ImgHelp = makeHelpIcon(this);
    // Only these two boxes pass through eventFilter, which opens the on-screen keyboard and
    // filters the keys of the position.
    for (QObject* o : std::initializer_list<QObject*>{NomeReparto, txtOrdinaleGenere}) o->installEventFilter(this);
    ListReparti = new ListView(this);
    ListReparti->setObjectName(QStringLiteral("ListReparti"));
    // The order is that of the sub-items filled by loadCategoryList. The count, six here and four
    // for the dishes, is also given where the column widths are read and written, so a new column
    // has to be added there too.
    for (const char* h : {"CodGenere", "Descrizione", "Icona", "Posiz.", "Menù Fisso", "Reparto"})
        ListReparti->model().addColumn(QString::fromUtf8(h));
    ListProdRep = new ListView(this);
    ListProdRep->setObjectName(QStringLiteral("ListProdRep"));
    for (const char* h : {"Cod", "Descrizione", "Costo", "Prezzo"}) ListProdRep->model().addColumn(QString::fromUtf8(h));
    Conferma = namedButton(this, QStringLiteral("Conferma"), QStringLiteral("Conferma"));
    Annulla = namedButton(this, QStringLiteral("Annulla"), QStringLiteral("Annulla"));
    Uscita = namedButton(this, QStringLiteral("Uscita"), QStringLiteral("Uscita"));
    CmdModifica = namedButton(this, QStringLiteral("Command1_0"), QStringLiteral("Modifica"));
    CmdElimina = namedButton(this, QStringLiteral("Command1_1"), QStringLiteral("Elimina"));
    CmdNuovo = namedButton(this, QStringLiteral("Command1_2"), QStringLiteral("Nuovo"));
    layOut();
    connect(Conferma, &QPushButton::clicked, this, [this] { Conferma_Click(); });
    connect(Annulla, &QPushButton::clicked, this, [this] { Annulla_Click(); });
    connect(Uscita, &QPushButton::clicked, this, [this] { Uscita_Click(); });
    connect(CmdModifica, &QPushButton::clicked, this, [this] { Modifica_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { Elimina_Click(); });
    connect(CmdNuovo, &QPushButton::clicked, this, [this] { Nuovo_Click(); });
    connect(CmdReparti, &QPushButton::clicked, this, [] { dishArchiveServices().showDepartments(); });
    // The signal is clicked and not toggled: it comes from the operator alone, so a setChecked in
    // the code does not run Check3_Click, which can clear chosenIcon.
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    // The row number is not used: the handler reads the list's own selection.
    connect(ListReparti, &ListView::ItemClick, this, [this](int) { ListReparti_Click(); });
    connect(CmdTastiera, &QPushButton::clicked, this, [this] { CmdTastiera_Click(); });
    connect(LstDir1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { LstDir1_Click(i->text()); });
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { File1_Click(i->text()); });
}

// The detail panel on the left, the two lists on the right, the commands along the bottom.
void frmGeneri::layOut() {
    setClientTwips(this, 11175, 8190);
    setTwipsGeometry(Frame1, 240, 240, 3855, 6855);
    const auto title = [](QWidget* parent, const char* caption, int left, int top, int width, int height) {
        auto* l = new QLabel(QString::fromUtf8(caption), parent);
        l->setObjectName(QStringLiteral("LblReparto"));
        setTwipsGeometry(l, left, top, width, height);
        return l;
    };
    title(Frame1, "Nome Genere  (Max 14 caratteri)", 120, 300, 3600, 300);
    setTwipsGeometry(NomeReparto, 120, 600, 3600, 400);
    title(Frame1, "Posizione tasto genere:", 120, 1140, 2400, 400);
    setTwipsGeometry(txtOrdinaleGenere, 2580, 1140, 1140, 400);
    title(Frame1, "Codice Reparto associato::", 120, 1620, 2400, 400);
    setTwipsGeometry(TxtCategoriaReparto, 2580, 1620, 1140, 400);
    for (QLineEdit* e : {txtOrdinaleGenere, TxtCategoriaReparto}) e->setAlignment(Qt::AlignCenter);
    setTwipsGeometry(Check3, 120, 2040, 3600, 400);
    // The icon picker: folders on the left, their files on the right over the preview.
    setTwipsGeometry(FrameIcona, 120, 2460, 3615, 2640);
    title(FrameIcona, "Dir:", 120, 240, 1650, 240);
    setTwipsGeometry(LstDir1, 120, 480, 1650, 2040);
    title(FrameIcona, "Files:", 1860, 240, 1650, 240);
    setTwipsGeometry(File1, 1860, 480, 1650, 1200);
    setTwipsGeometry(Image1, 2318, 1780, 735, 735);
    setTwipsGeometry(CkMenuFisso, 120, 5160, 3600, 600);
    QFont small = CkMenuFisso->font();  // its long caption in the panel's width
    small.setPointSizeF(small.pointSizeF() - 1);
    CkMenuFisso->setFont(small);
    setTwipsGeometry(CmdReparti, 480, 6360, 1380, 600);
    setTwipsGeometry(CmdTastiera, 2520, 6360, 1380, 600);
    // Both keys are children of the window, and their places lie inside the rectangle of Frame1,
    // so they have to stand above it to be seen and pressed.
    CmdReparti->raise();
    CmdTastiera->raise();

    title(this, "Lista Generi", 4200, 0, 6480, 240);
    setTwipsGeometry(ImgHelp, 10815, 0, 360, 240);
    setTwipsGeometry(ListReparti, 4200, 240, 6735, 4095);
    title(this, "Portate assegnate al genere", 4200, 4400, 6735, 300);
    setTwipsGeometry(ListProdRep, 4200, 4740, 6735, 2355);
    const std::pair<QPushButton*, int> keys[] = {{Annulla, 240},     {CmdElimina, 1920}, {CmdModifica, 3600},
                                                 {CmdNuovo, 5280},   {Conferma, 6960},   {Uscita, 9480}};
    for (const auto& [key, left] : keys) setTwipsGeometry(key, left, 7320, 1400, 700);
    centerWindow(this);
}

// 0 stands for no selection. Callers rely on it: Elimina_Click refuses it, and saveCategory would
// take it for a new category.
qint32 frmGeneri::selectedCode() const {
    const int i = ListReparti->model().selectedIndex();
    return i > 0 ? ListReparti->model().item(i).Text.toInt() : 0;
}

// Conferma and Annulla are on during an edit, the other four outside it. Drawing is guarded for
// each key, so a drawing that fails still leaves the key rightly enabled or disabled.
void frmGeneri::skin(bool editing) {
    struct B {
        QPushButton* b;
        int n;
        const char* colour;
        bool onWhenEditing;
    };
    // The second value is the key's number on the skin; ClickPulsante decides by the same numbers,
    // so the two tables must change together.
    for (const B& b : {B{Conferma, 1, "Verde", true}, B{Annulla, 2, "Verde", true}, B{Uscita, 3, "Grigio", false},
                       B{CmdModifica, 4, "Blu", false}, B{CmdElimina, 5, "Blu", false}, B{CmdNuovo, 6, "Blu", false}}) {
        const bool on = b.onWhenEditing == editing;
        guard(QStringLiteral("DisegnaTasto"), [&] { DisegnaTasto(b.b, b.n, QString::fromLatin1(b.colour), on ? 1 : 2, this, 0); });
        b.b->setEnabled(on);
    }
}

// Most steps have a guard of their own, so that one that fails does not keep the next from
// running. The skin elements are made before ImpostazioniIniziali, which draws the keys.
void frmGeneri::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    // The on-screen keyboard is off each time the window loads. The flag is in the shared
    // interface settings, not in this window.
    guard(proc, [&] { interfaceSettings().TastieraVirtualeAttiva = false; });
    guard(proc, [&] { createSkinElements(*this, 1, kSkinBackground); });
    ImpostazioniIniziali();
    guard(proc, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(this, static_cast<WinColor>(ui.Sfondo1));
        for (QWidget* w : std::initializer_list<QWidget*>{Frame1, FrameIcona, Check3, CkMenuFisso}) setBackColor(w, static_cast<WinColor>(ui.Sfondo2));
        setForeColor(Frame1, static_cast<WinColor>(ui.ListTitleColor2));
        for (QLabel* l : findChildren<QLabel*>(QStringLiteral("LblReparto"))) setForeColor(l, static_cast<WinColor>(ui.ListTitleColor2));
        for (ListView* list : {ListReparti, ListProdRep}) {
            setBackColor(list, static_cast<WinColor>(ui.ListBackColor1));
            setForeColor(list, static_cast<WinColor>(ui.ListForeColor1));
            list->model().Font = stationListFont();
        }
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    guard(proc, [&] { ListReparti_Click(); });
    guard(proc, [&] {
        QString s1 = QStringLiteral("ListGeneriZorid"), s2 = QStringLiteral("ListProdGenere");
        // The keys and column counts must match those in Uscita_Click, which writes the widths
        // read here.
        LeggiLarghezzaCampiLista(ListReparti->model(), 6, s1, ListReparti->model());
        LeggiLarghezzaCampiLista(ListProdRep->model(), 4, s2, ListProdRep->model());
    });
}

void frmGeneri::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    // The index counts from 0 and the key numbers from 1: index 3 is key 4, Modifica. The press
    // comes as a number and not through the button, so each case checks that its button is
    // enabled.
    switch (index + 1) {
    case 1: if (Conferma->isEnabled()) Conferma_Click(); break;
    case 2: if (Annulla->isEnabled()) Annulla_Click(); break;
    case 3: if (Uscita->isEnabled()) Uscita_Click(); break;
    case 4: if (CmdModifica->isEnabled()) Modifica_Click(); break;
    case 5: if (CmdElimina->isEnabled()) Elimina_Click(); break;
    case 6: if (CmdNuovo->isEnabled()) Nuovo_Click(); break;
    default: break;
    }
}

// The way back to browsing, after loading and after a save, a cancel or a deletion. The list is
// read anew and its first row selected, so an earlier selection is not kept.
void frmGeneri::ImpostazioniIniziali() {
    guard(QStringLiteral("ImpostazioniIniziali"), [&] {
        Frame1->setEnabled(false);
        ListReparti->setEnabled(true);
        skin(false);
        mode.clear();
        loadCategoryList(ListReparti->model());
        // Comes after the list is loaded, because it shows the row selected there.
        MostraGenere();
    });
}

void frmGeneri::MostraGenere() {
    const qint32 code = selectedCode();
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Genere, Ordinale, CodArea2, PathIcon, NomeFileIcona FROM TipoPiatto "
                                               "WHERE CodTipoPiatto = ?"),
                                {code});
    // With no row selected or the category gone, the panel keeps what it shows.
    if (!q.next()) return;
    const QString name = q.value(0).toString();
    NomeReparto->setText(name);
    // The tag keeps the stored name while the operator types over the text; Conferma_Click passes
    // it as oldName, by which the dishes of a renamed category are found.
    setControlTag(NomeReparto, name);
    txtOrdinaleGenere->setText(q.value(1).isNull() ? QStringLiteral("0") : q.value(1).toString());
    CkMenuFisso->setChecked(q.value(2).toString() == kFixedMenu);
    const QString path = q.value(3).toString(), file = q.value(4).toString();
    TxtCategoriaReparto->setText(categoryDepartment(name));
    if (path.isEmpty()) {
        // A category without an icon starts the picker in the program's own icon folder.
        Dir1_Change(station().programFolder + QStringLiteral("\\Icone"));
        Image1->setPicture(QPixmap());
        Check3->setChecked(false);
        return;
    }
    // A missing or unreadable icon is only not shown: the stored choice stays as it is.
    Check3->setChecked(true);
    // The folder comes first: Dir1_Change clears the picture and refills the file list, so a file
    // picked or a picture loaded earlier would be lost.
    Dir1_Change(path);
    pickFile(File1, file);
    if (!guard(QStringLiteral("MostraGenere"), [&] { Image1->loadPicture(path + QLatin1Char('\\') + file); }))
        Image1->setPicture(QPixmap());
}

void frmGeneri::CaricaProdRep() {
    guard(QStringLiteral("CaricaProdRep"), [&] { loadCategoryDishes(ListProdRep->model(), selectedCode()); });
}

// Form_Load calls this too, so the dishes of the first category show without a click.
void frmGeneri::ListReparti_Click() {
    CmdModifica->setEnabled(true);
    CmdElimina->setEnabled(true);
    MostraGenere();
    CaricaProdRep();
}

void frmGeneri::Nuovo_Click() {
    // The keys and the mode change outside the guard, so Annulla is usable even if the preparation
    // below fails.
    skin(true);
    mode = QStringLiteral("AGGIUNGI");
    guard(QStringLiteral("AggiungiGenere"), [&] {
        ListReparti->setEnabled(false);
        Frame1->setEnabled(true);
        // Dir1_Change also sets EsistenzaFigura to false, so a new category has no icon until a
        // file is clicked and loads.
        Dir1_Change(station().programFolder + QStringLiteral("\\Icone"));
        Image1->setPicture(QPixmap());
        Check3->setChecked(false);
        txtOrdinaleGenere->setText(QString::number(proposedCategoryPosition()));
        NomeReparto->clear();
        NomeReparto->setFocus();
    });
}

void frmGeneri::Modifica_Click() {
    skin(true);
    mode = QStringLiteral("MODIFICA");
    guard(QStringLiteral("PreparaPerModifica"), [&] {
        // Stays false until a picture has really loaded; ControllaCampi goes by it.
        EsistenzaFigura = false;
        const int i = ListReparti->model().selectedIndex();
        if (i <= 0) throw AppError(3021, QStringLiteral("No current record"));
        // The fields are filled from the database again and not from the list row, so the edit
        // starts from what is stored now.
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Genere, Ordinale, PathIcon, NomeFileIcona FROM TipoPiatto WHERE CodTipoPiatto = ?"),
                                    {selectedCode()});
        if (!q.next()) return;
        NomeReparto->setText(q.value(0).toString());
        txtOrdinaleGenere->setText(q.value(1).isNull() ? QStringLiteral("0") : q.value(1).toString());
        if (q.value(2).toString().isEmpty()) {
            Check3->setChecked(false);
            chosenIcon.clear();
        } else {
            Check3->setChecked(true);
            Dir1_Change(q.value(2).toString());
            chosenIcon = q.value(3).toString();
            pickFile(File1, chosenIcon);
            Image1->loadPicture(Dir1 + QLatin1Char('\\') + chosenIcon);
            // Must come after Dir1_Change, which resets it, and after the load, which throws on a
            // file it cannot read.
            EsistenzaFigura = true;
        }
        Frame1->setEnabled(true);
        Frame1->setTitle(translatePiece(QStringLiteral("Modifica ")) + ListReparti->model().item(i).SubItems(1));
        // The list is locked because Conferma_Click takes the code from the selected row: a
        // selection that moved would save the edit onto another category.
        ListReparti->setEnabled(false);
        NomeReparto->setFocus();
    });
}

// False leaves the window in the edit with the focus on the name, so the operator can correct it
// and confirm again.
bool frmGeneri::ControllaCampi() {
    const QString name = NomeReparto->text();
    if (name.isEmpty()) {
        NewMsgBox(QStringLiteral("Il Nome del Genere non può essere nullo!"), 0);
        NomeReparto->setFocus();
        return false;
    }
    // An edit is let through here, as its unchanged name is in the table already.
    if (mode != QLatin1String("MODIFICA") && categoryExists(name)) {
        NewMsgBox(QStringLiteral("Il Nome del Genere digitato è già esistente "), 0);
        NomeReparto->setFocus();
        return false;
    }
    // A ticked icon without a loaded picture is dropped without a message, and the category is
    // saved with none.
    if (Check3->isChecked() && !EsistenzaFigura) Check3->setChecked(false);
    return true;
}

void frmGeneri::Conferma_Click() {
    if (!ControllaCampi()) return;
    if (mode == QLatin1String("MODIFICA") || mode == QLatin1String("AGGIUNGI")) {
        CategoryEntry e;
        e.name = NomeReparto->text();
        e.position = txtOrdinaleGenere->text();
        e.icon = Check3->isChecked();
        e.iconFolder = Dir1;
        e.iconFile = chosenIcon;
        e.fixedMenu = CkMenuFisso->isChecked();
        e.department = TxtCategoriaReparto->text();
        // Code 0 makes saveCategory insert.
        const qint32 code = mode == QLatin1String("MODIFICA") ? selectedCode() : 0;
        guard(QStringLiteral("SalvaReparto"), [&] { saveCategory(e, code, controlTag(NomeReparto)); });
    }
    // Reached whether or not the save went through, since guard holds its error: the panel then
    // shows what the database has.
    ImpostazioniIniziali();
    CaricaProdRep();
}

// Nothing is written during an edit before Conferma, so reloading the stored rows is enough to
// undo it.
void frmGeneri::Annulla_Click() {
    ImpostazioniIniziali();
    CaricaProdRep();
}

void frmGeneri::Elimina_Click() {
    // Only the answer "6" goes on; any other leaves both the category and its dishes untouched.
    if (NewMsgBox(QStringLiteral("Tutte le Associazioni delle Portate al Genere saranno rimosse!Continuare?"), 68) !=
        QLatin1String("6"))
        return;
    guard(QStringLiteral("AzzeraReparto"), [&] {
        const qint32 code = selectedCode();
        // Without a selection the error ends the step before anything is deleted.
        if (code == 0) throw AppError(3021, QStringLiteral("No current record"));
        deleteCategory(code);
    });
    ImpostazioniIniziali();
    if (ListReparti->model().count() > 0) CaricaProdRep();
}

void frmGeneri::Uscita_Click() {
    guard(QStringLiteral("Uscita_Click"), [&] {
        QString s1 = QStringLiteral("ListGeneriZorid"), s2 = QStringLiteral("ListProdGenere");
        ScriviLarghezzaCampiLista(ListReparti->model(), 6, s1);
        ScriviLarghezzaCampiLista(ListProdRep->model(), 4, s2);
    });
    // Outside the guard, so the window closes even when the column widths cannot be saved.
    Unload();
}

// A file belongs to its folder, so a change of folder drops the picture and the proof that one was
// loaded: unless a file is then clicked, ControllaCampi takes the icon off. Dir1 is also the
// folder that Conferma_Click stores.
void frmGeneri::Dir1_Change(const QString& folder) {
    Image1->setPicture(QPixmap());
    EsistenzaFigura = false;
    Dir1 = folder;
    listSubfolders(LstDir1, folder);
    listFolderFiles(File1, folder);
}

// The entry is resolved against the folder now shown, so Dir1 must still be the old one when
// folderOfEntry is called.
void frmGeneri::LstDir1_Click(const QString& entry) { Dir1_Change(folderOfEntry(Dir1, entry)); }

void frmGeneri::CmdTastiera_Click() {
    guard(QStringLiteral("CmdTastiera_Click"), [&] {
        // A reference, so the switch changes the shared setting that eventFilter looks at on the
        // next press.
        bool& on = interfaceSettings().TastieraVirtualeAttiva;
        on = !on;
        showFlashNotice(on ? QStringLiteral("La tastiera è stata abilitata") : QStringLiteral("La tastiera è stata disabilitata"));
    });
}

bool frmGeneri::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::MouseButtonPress && interfaceSettings().TastieraVirtualeAttiva) {
        guard(QStringLiteral("Richiamo della Tastiera"), [&] {
            auto& kb = form<frmTastiera>();
            int mode = box == NomeReparto ? 9 : 1;
            kb.AbilitaDisabilita(mode, this, box->objectName(), false);
            kb.Show(vbModal);
        });
        // The press is used up even if the keyboard failed to open; the box does not receive it.
        return true;
    }
    // The position takes digits, the comma, Backspace and Enter (FiltroTasto, mode 1).
    if (watched == txtOrdinaleGenere && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString t = key->text();
        // Backspace and Enter have codes below 32, and arrows give no text, so they pass without
        // being asked about. Of the rest, a character for which FiltroTasto returns 0 is
        // swallowed.
        if (t.size() == 1 && t[0].unicode() >= 32 && FiltroTasto(static_cast<qint16>(t[0].unicode()), 1) == 0) return true;
    }
    return Form::eventFilter(watched, event);
}

void frmGeneri::File1_Click(const QString& file) {
    try {
        // The load comes first because it can throw: chosenIcon then still names the earlier file.
        Image1->loadPicture(Dir1 + QLatin1Char('\\') + file);
        chosenIcon = file;
        EsistenzaFigura = true;
    } catch (...) {
        // Only error 481 is told to the operator. On any other the handler ends quietly, with the
        // choice as it was before the click.
        if (currentError().number != 481) return;
        NewMsgBox(QStringLiteral("Immagine non valida o file non di immagine!Selezionarne uno nuovo!"), 64);
        Image1->setPicture(QPixmap());
        // With this false, a confirmation now saves the category without an icon.
        EsistenzaFigura = false;
    }
}

void frmGeneri::Check3_Click() {
    // The picker can be used only while the icon is ticked.
    FrameIcona->setEnabled(Check3->isChecked());
    File1->setEnabled(Check3->isChecked());
    if (!Check3->isChecked()) chosenIcon.clear();
}
