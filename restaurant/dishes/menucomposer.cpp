/*
 * Lets the user compose a menu or a quote from the dishes of the archive, and saves, reloads,
 * deletes or prints it. Three free functions do the database work, and the window calls them from
 * its buttons. The composed list on screen is the working copy: a dish goes from its category
 * through the quantity and price panel into that list, the total is summed again from it, and
 * saving reads it back. Two hidden boxes carry the state: which kind of document is edited, and
 * the code of the current one. The kind must be set before the form loads, because the saved list
 * is read by kind.
 */
#include "restaurant/dishes/menucomposer.h"

#include "core/dialogs/manuals.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/lists/listcolumns.h"
#include "core/forms/mainservices.h"
#include "core/forms/formbackground.h"
#include "core/forms/placeholder.h"
#include "core/forms/screenfit.h"
#include "core/forms/touchkey.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"
#include "restaurant/dishes/dishrecords.h"
#include "restaurant/dishes/dishwidgets.h"
#include "restaurant/dishes/dishwindow.h"

#include <algorithm>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using platform::Currency;
using platform::UnitOfWork;

namespace {

// Serves both as the name the form registers under and as the object name in the error log.
const QString kObject = QStringLiteral("FrmCreaMenu");

// Runs during static initialisation, so the window can be opened by name without other code
// referring to this class. Only the factory is handed over here; the form is asked for when the
// factory is called.
const bool registered = [] {
    registerFormFactory(kObject, [] { return &form<FrmCreaMenu>(); });
    return true;
}();

// Lowers the whole text, then raises a letter that follows anything other than a letter or digit:
// "PRIMI PIATTI" gives "Primi Piatti" and "l'uovo" gives "L'Uovo". A digit also ends the start of
// a word, so "2nd" stays "2nd".
QString properCase(const QString& text) {
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter()) c = c.toUpper();
        start = !c.isLetterOrNumber();
    }
    return out;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, int l, int t, int w, int h) {
    auto* x = named(new QLabel(text, parent), name);
    setTwipsGeometry(x, l, t, w, h);
    return x;
}

QLineEdit* box(QWidget* parent, const QString& name, int l, int t, int w, int h) {
    auto* x = named(new QLineEdit(parent), name);
    setTwipsGeometry(x, l, t, w, h);
    return x;
}

// Creates the list with its columns but gives it no position, so the caller has to set the
// geometry. The captions are read as UTF-8 because some hold accented letters, such as "Qtà".
ListView* list(QWidget* parent, const QString& name, std::initializer_list<std::pair<const char*, int>> columns) {
    auto* v = named(new ListView(parent), name);
    for (const auto& [text, width] : columns) v->model().addColumn(QString::fromUtf8(text), width);
    return v;
}

}  // namespace

// Quantity times price, or nothing when either text is not a number in the regional format. Both
// raw values already carry the factor Scale, so their product carries it twice and is divided by
// it once: 1.5 times 8 is 1.5S * 8S / S = 12S. The 128-bit product keeps the intermediate value
// from overflowing 64 bits. The result is cut to cents, as loadComposedMenu does too.
std::optional<Currency> menuLineTotal(const QString& qty, const QString& price) {
    if (!isRegionalNumber(qty) || !isRegionalNumber(price)) return std::nullopt;
    const __int128 product = __int128(amountFromText(qty).raw()) * amountFromText(price).raw() / Currency::Scale;
    return cutToCents(Currency::fromRaw(static_cast<std::int64_t>(product)));
}

// Writes the header and all rows in one unit of work and returns the code used. The rows come by
// value because they are normalised before they are stored. An exception leaves before the commit,
// and CmdSalva_Click relies on nothing having been written then.
qint64 saveComposedMenu(const QString& code, const QString& name, const QString& kind, std::vector<ComposedRow> rows) {
    UnitOfWork unit(dbZorid);
    const QDate today = platform::now().date();
    bool ok = false;
    qint64 cod = code.toLongLong(&ok);
    // A code is updated only if it is a number and exists in the table. An empty text, or the "-1"
    // of a newly named menu, falls through to the insert, which supplies the real code.
    if (ok && unit.scalar(QStringLiteral("SELECT COUNT(*) FROM Menu WHERE Cod_Menu = ?"), {cod}).toInt() > 0) {
        unit.exec(QStringLiteral("UPDATE Menu SET Nome = ?, DataCreazione = ?, Presenzatarvo = 'No', MatricolaTarvo = ? WHERE Cod_Menu = ?"),
                  {name, today, kind, cod});
    } else {
        cod = unit.insert(QStringLiteral("INSERT INTO Menu (Nome, DataCreazione, Presenzatarvo, MatricolaTarvo) VALUES (?, ?, 'No', ?)"),
                          {name, today, kind});
    }
    // The old rows are replaced as a whole, so lines taken out of the list disappear from the
    // table too. The new ones are inserted in list order, and loadComposedMenu restores that order
    // by sorting on ID.
    unit.exec(QStringLiteral("DELETE FROM PortateMenu WHERE Cod_Menu = ?"), {cod});
    for (ComposedRow& r : rows) {
        // Blank spacer rows are stored as "-", which loadComposedMenu turns back into an empty
        // text.
        if (r.descrizione.isEmpty()) r.descrizione = QStringLiteral("-");
        // Headings and spacers have no quantity or price. Those texts become "0" here, so the
        // conversions below get a number.
        for (QString* s : {&r.qta, &r.prezzo, &r.codice})
            if (!isRegionalNumber(*s)) *s = QStringLiteral("0");
        // The quantity in the form every station reads alike ("1.5"), whatever this one shows.
        unit.exec(QStringLiteral("INSERT INTO PortateMenu (Cod_Menu, CodPiatto, nomeitaliano, Prezzo, TipoPiatto) VALUES (?, ?, ?, ?, ?)"),
                  {cod, r.codice, r.descrizione, QVariant::fromValue(amountFromText(r.prezzo)), storedFromRegional(r.qta)});
    }
    unit.commit();
    return cod;
}

// Rebuilds the rows as the window shows them. The quantity is stored in the column TipoPiatto, and
// the line total is not stored at all, so it is computed again from quantity and price.
std::vector<ComposedRow> loadComposedMenu(qint64 code) {
    std::vector<ComposedRow> out;
    QSqlQuery q = dbZorid.query(
        QStringLiteral("SELECT nomeitaliano, TipoPiatto, Prezzo, CodPiatto FROM PortateMenu WHERE Cod_Menu = ? ORDER BY ID"), {code});
    while (q.next()) {
        const std::optional<double> stored = readStoredNumber(q.value(1).toString());
        // A stored quantity that cannot be read as a number counts as 1.
        const Currency qty = stored ? Currency::fromDouble(*stored) : Currency(1);
        const Currency price = Currency::fromVariant(q.value(2));
        // Same scaling as in menuLineTotal: the product carries Scale twice, so one factor is
        // divided out.
        const __int128 product = __int128(qty.raw()) * price.raw() / Currency::Scale;
        // A quantity of zero is shown as empty, which gives headings and spacers back the look
        // they had before they were saved.
        ComposedRow r{q.value(0).toString(), qty == Currency() ? QString() : amountRegionalText(qty), amountText(price, true),
                      amountText(cutToCents(Currency::fromRaw(static_cast<std::int64_t>(product))), true), q.value(3).toString()};
        // With its code "0" and the empty text restored, a spacer is again recognised as the
        // border between categories when a dish is added.
        if (r.descrizione == QStringLiteral("-")) r.descrizione.clear();
        out.push_back(r);
    }
    return out;
}

// Deletes the rows and then the header in one unit, so neither stays behind without the other. An
// empty code, a text that is no number, or the "-1" of an unsaved menu returns before the database
// is touched.
void deleteComposedMenu(const QString& code) {
    bool ok = false;
    const qint64 cod = code.toLongLong(&ok);
    if (!ok || cod <= 0) return;
    UnitOfWork unit(dbZorid);
    unit.exec(QStringLiteral("DELETE FROM PortateMenu WHERE Cod_Menu = ?"), {cod});
    unit.exec(QStringLiteral("DELETE FROM Menu WHERE Cod_Menu = ?"), {cod});
    unit.commit();
}

// Builds the controls, hides the three panels and connects the signals. No data is read here; that
// waits for Form_Load.
FrmCreaMenu::FrmCreaMenu() {
    setCaption(QStringLiteral("Gestione Menù"));
    setClientTwips(this, 11700, 8400);  // fits the 800x600 screens too
    // Shown modally over the table plan (quotations): the plan's keys stay out of sight.
    coverScreenWhenShownModal(name());
    // These two boxes stay hidden and hold state as text. TxtFormChiamante with "Preventivo"
    // switches the window to quotes, and TxtCodMenù holds the code of the current menu, "-1" for
    // one not saved yet.
    TxtFormChiamante = box(this, "TxtFormChiamante", 0, 0, 100, 100);
    TxtCodMenù = box(this, "TxtCodMenù", 0, 0, 100, 100);
    TxtFormChiamante->hide();
    TxtCodMenù->hide();

    lblStoricoMenù = label(this, "lblStoricoMenù", QStringLiteral("Lista Menù salvati"), 120, 60, 2400, 360);
    ListaMenu = list(this, "ListaMenu", {{"Nome Menù", 1200}, {"Data", 900}, {"Codice", 400}});
    setTwipsGeometry(ListaMenu, 120, 420, 2400, 2400);
    label(this, "Label1", QStringLiteral("Generi"), 120, 2880, 2400, 330);
    // Six buttons, 660 twips apart: the last starts at 3240 + 5 * 660 = 6540 and ends at 7140,
    // above the paging keys at 7320. The number six is repeated in CaricaGeneri and
    // CmdAvanti_Click, so it has to change in all these places together.
    for (int i = 0; i < 6; ++i) {
        auto* b = cmdGenere.place(i, new QPushButton(QStringLiteral("Genere")));
        setTwipsGeometry(b, 120, 3240 + i * 660, 2400, 600);
    }
    CmdIndietro = namedButton(this, "CmdIndietro", "<<");
    CmdAvanti = namedButton(this, "CmdAvanti", ">>");
    placeInRow({CmdIndietro, CmdAvanti}, 120, 7320, 1140, 720, 1260);

    LblListaProdotti = label(this, "LblListaProdotti", QStringLiteral("Lista Prodotti"), 2640, 60, 3600, 360);
    ListaProdotti = list(this, "ListaProdotti", {{"Descrizione", 2000}, {"Prezzo", 900}, {"Codice", 500}});
    setTwipsGeometry(ListaProdotti, 2640, 420, 3600, 4200);
    // The panels open one at a time in the space under the dish list.

    LblNomeMenù = label(this, "LblNomeMenù", QStringLiteral("Menù"), 6360, 60, 4800, 360);
    ImgHelp = makeHelpIcon(this);
    setTwipsGeometry(ImgHelp, 11220, 30, 360, 360);
    ListaPortateMenù = list(this, "ListaPortateMenù", {{"Descrizione", 1900}, {"Qtà", 600}, {"Prezzo", 900}, {"Totale", 1000}, {"Codice", 600}});
    setTwipsGeometry(ListaPortateMenù, 6360, 420, 5220, 5700);
    LblTotale = label(this, "LblTotale", QStringLiteral("Totale"), 6360, 6180, 5220, 420);
    LblTotale->setStyleSheet("font-weight: bold; font-size: 14pt");

    CmdInserimento = namedButton(this, "CmdInserimento", "Nuovo");
    CmdElimina = namedButton(this, "CmdElimina", "Elimina");
    CmdSalva = namedButton(this, "CmdSalva", "Salva");
    StampaMagazzino = namedButton(this, "StampaMagazzino", "Stampa");
    CmdUscita = namedButton(this, "CmdUscita", "Esci");
    CmdTabelle = namedButton(this, "CmdTabelle", "Richiami");
    placeInRow({CmdInserimento, CmdElimina, CmdSalva}, 6360, 6720, 1680, 660, 1770);
    placeInRow({StampaMagazzino, CmdTabelle, CmdUscita}, 6360, 7440, 1680, 660, 1770);

    FrQtaPrezzo = named(new QGroupBox(QStringLiteral("prodotto Qta prezzo"), this), "FrQtaPrezzo");
    setTwipsGeometry(FrQtaPrezzo, 2640, 4740, 3600, 3000);
    label(FrQtaPrezzo, "Label2", QStringLiteral("Quantità"), 120, 360, 1620, 300);
    TxtQta = box(FrQtaPrezzo, "TxtQta", 120, 660, 1620, 540);
    label(FrQtaPrezzo, "Label3", QStringLiteral("Prezzo"), 1860, 360, 1620, 300);
    TxtPrezzo = box(FrQtaPrezzo, "TxtPrezzo", 1860, 660, 1620, 540);
    CmdOkQtaPrezzo = namedButton(FrQtaPrezzo, "CmdOkQtaPrezzo", "Conferma");
    CmdAnnullaQtaPrezzo = namedButton(FrQtaPrezzo, "CmdAnnullaQtaPrezzo", "Annulla");
    placeInRow({CmdOkQtaPrezzo, CmdAnnullaQtaPrezzo}, 120, 1980, 1620, 780, 1740);
    FrQtaPrezzo->hide();

    FrTabelle = named(new QGroupBox(QStringLiteral("Lista delle Funzioni Richiamabili"), this), "FrTabelle");
    setTwipsGeometry(FrTabelle, 2640, 4740, 3600, 3300);
    // The second column has width 0: it carries the untranslated key by which ListaTabelle_Click
    // decides what to open, whatever language the visible title is in.
    ListaTabelle = list(FrTabelle, "ListaTabelle", {{"Funzioni", 3000}, {"NomeRealeTabella", 0}});
    setTwipsGeometry(ListaTabelle, 120, 360, 3360, 1920);
    CmdChiudiTabelle = namedButton(FrTabelle, "CmdChiudiTabelle", "Chiudi");
    setTwipsGeometry(CmdChiudiTabelle, 1560, 2400, 1920, 780);
    FrTabelle->hide();

    FrInputName = named(new QGroupBox(QStringLiteral("Inserisci il nome del nuovo Menù"), this), "FrInputName");
    setTwipsGeometry(FrInputName, 2640, 4740, 3600, 2400);
    LblNomePreventivo.place(4, new QLabel(QStringLiteral("Nome Menù")));
    setTwipsGeometry(LblNomePreventivo[4], 120, 360, 3360, 300);
    LblNomePreventivo[4]->setParent(FrInputName);
    // Qt hides a widget when its parent changes, so the label needs an explicit show. It still
    // stays out of sight until its panel opens.
    LblNomePreventivo[4]->show();
    TxtNomeMenù = box(FrInputName, "TxtNomeMenù", 120, 720, 3360, 540);
    CmdConfermaNome = namedButton(FrInputName, "CmdConfermaNome", "Conferma");
    cmdAnnulla = namedButton(FrInputName, "cmdAnnulla", "Annulla");
    placeInRow({CmdConfermaNome, cmdAnnulla}, 120, 1440, 1620, 780, 1740);
    FrInputName->hide();

    for (QPushButton* b : {CmdIndietro, CmdAvanti, CmdInserimento, CmdElimina, CmdSalva, StampaMagazzino, CmdUscita, CmdTabelle,
                           CmdOkQtaPrezzo, CmdAnnullaQtaPrezzo, CmdChiudiTabelle, CmdConfermaNome, cmdAnnulla})
        makeTouchKey(b);
    for (int i = 0; i < 6; ++i) {
        makeTouchKey(cmdGenere[i]);
        // The index is captured by value, so each button keeps its own number after the loop has
        // ended.
        connect(cmdGenere[i], &QPushButton::clicked, this, [this, i] { cmdGenere_Click(i); });
    }
    for (QLineEdit* b : {TxtQta, TxtPrezzo, TxtNomeMenù}) b->installEventFilter(this);
    centerWindow(this);

    connect(CmdAvanti, &QPushButton::clicked, this, [this] { CmdAvanti_Click(); });
    connect(CmdIndietro, &QPushButton::clicked, this, [this] { CmdIndietro_Click(); });
    connect(ListaProdotti, &ListView::clicked, this, [this] { ListaProdotti_Click(); });
    connect(CmdOkQtaPrezzo, &QPushButton::clicked, this, [this] { CmdOkQtaPrezzo_Click(); });
    // Cancelling just closes the panel. The pick stays set until the next click on a dish replaces
    // it.
    connect(CmdAnnullaQtaPrezzo, &QPushButton::clicked, this, [this] { FrQtaPrezzo->hide(); });
    connect(CmdTabelle, &QPushButton::clicked, this, [this] { CmdTabelle_Click(); });
    connect(ListaTabelle, &ListView::clicked, this, [this] { ListaTabelle_Click(); });
    connect(CmdChiudiTabelle, &QPushButton::clicked, this, [this] { FrTabelle->hide(); });
    connect(CmdInserimento, &QPushButton::clicked, this, [this] { CmdInserimento_Click(); });
    connect(CmdConfermaNome, &QPushButton::clicked, this, [this] { CmdConfermaNome_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { FrInputName->hide(); });
    connect(CmdSalva, &QPushButton::clicked, this, [this] { CmdSalva_Click(); });
    connect(ListaMenu, &ListView::clicked, this, [this] { ListaMenu_Click(); });
    connect(ListaPortateMenù, &ListView::clicked, this, [this] { ListaPortateMenù_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(StampaMagazzino, &QPushButton::clicked, this, [this] { StampaMagazzino_Click(); });
    connect(CmdUscita, &QPushButton::clicked, this, [this] { CmdUscita_Click(); });
}

// Handles focus and Enter for the quantity, price and name boxes; other events go on to the base
// class.
bool FrmCreaMenu::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        // The selection is queued because the mouse click that gives the focus would place the
        // cursor afterwards and clear it. Selected text is replaced by the first key typed.
        if (auto* b = qobject_cast<QLineEdit*>(o)) QMetaObject::invokeMethod(b, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Enter moves from quantity to price and from price to the confirmation, and in the name
        // box it confirms the name. The key is swallowed so that it has no further effect.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == TxtQta) TxtPrezzo->setFocus();
            else if (o == TxtPrezzo) CmdOkQtaPrezzo_Click();
            else if (o == TxtNomeMenù) CmdConfermaNome_Click();
            return true;
        }
    }
    return Form::eventFilter(o, e);
}

// Draws the window and then fills it. The kind in TxtFormChiamante has to be set by now, since
// CaricaMenù reads the saved list by it.
void FrmCreaMenu::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    PaginaGeneri = 1;
    guard(proc, [&] { createSkinElements(*this, 1, kSkinBackground); });
    guard(proc, [&] {
        const QString blu = QStringLiteral("blu");
        DisegnaTasto(CmdInserimento, 1, blu, 1, this, 0);
        DisegnaTasto(CmdElimina, 2, blu, 1, this, 0);
        drawSaveAndPrint(false);
        DisegnaTasto(CmdUscita, 5, QStringLiteral("grigio"), 1, this, 0);
        DisegnaTasto(CmdTabelle, 6, blu, 1, this, 0);
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    guard(proc, [&] {
        for (const StoredWidths& w : storedWidths()) {
            QString section = w.section;
            LeggiLarghezzaCampiLista(w.list->model(), w.columns, section, w.list->model());
        }
    });
    runStep(kObject, proc, [&] {
        // The order matters: CaricaGeneri writes the captions, and cmdGenere_Click takes its
        // category from the caption of the button, here the second one.
        CaricaGeneri(1);
        cmdGenere_Click(1);
        // Dishes cannot be picked until a menu has been named or loaded; CmdConfermaNome_Click and
        // ListaMenu_Click enable the list.
        ListaProdotti->setEnabled(false);
        CaricaMenù();
    });
}

// One table for reading the widths in Form_Load and writing them in CmdUscita_Click, so both use
// the same section name for a list.
std::vector<FrmCreaMenu::StoredWidths> FrmCreaMenu::storedWidths() const {
    return {{ListaMenu, 2, QStringLiteral("ListaMenu")},
            {ListaProdotti, 2, QStringLiteral("ListaProdMenu")},
            {ListaPortateMenù, 3, QStringLiteral("ListaPortateMenu")},
            {ListaTabelle, 2, QStringLiteral("ListaTab")}};
}

// "Salva" and "Stampa" are usable while a menu is named or loaded.
void FrmCreaMenu::drawSaveAndPrint(bool usable) {
    DisegnaTasto(CmdSalva, 3, QStringLiteral("blu"), usable ? 1 : 2, this, 0);
    DisegnaTasto(StampaMagazzino, 4, QStringLiteral("blu"), usable ? 1 : 2, this, 0);
    // The enabled state must follow the drawing: ClickPulsante calls the handlers directly and
    // tests this flag, as a disabled button would not stop it there.
    CmdSalva->setEnabled(usable);
    StampaMagazzino->setEnabled(usable);
}

// The index counts from zero, while the cases use the key numbers given to DisegnaTasto in
// Form_Load: index 2 is case 3, "Salva".
void FrmCreaMenu::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index + 1) {
    case 1: CmdInserimento_Click(); break;
    case 2: CmdElimina_Click(); break;
    case 3: if (CmdSalva->isEnabled()) CmdSalva_Click(); break;
    case 4: if (StampaMagazzino->isEnabled()) StampaMagazzino_Click(); break;
    case 5: CmdUscita_Click(); break;
    case 6: CmdTabelle_Click(); break;
    default: break;
    }
}

// Leaving stores the widths of the saved, dish and composed lists; the function list's are only read.
void FrmCreaMenu::CmdUscita_Click() {
    guard(QStringLiteral("CmdUscita_Click"), [&] {
        for (const StoredWidths& w : storedWidths()) {
            if (w.list == ListaTabelle) continue;
            QString section = w.section;
            ScriviLarghezzaCampiLista(w.list->model(), w.columns, section);
        }
    });
    // Stands outside the guarded block, so the widths are written while the lists still exist.
    Unload();
}

// The three panels share one place on the window, so showing one hides the other two. A null
// pointer would hide all three.
void FrmCreaMenu::showPanel(QGroupBox* panel) {
    for (QGroupBox* p : {FrQtaPrezzo, FrTabelle, FrInputName}) p->setVisible(p == panel);
}

// Compared with the fixed Italian word, so the caller must pass it untranslated.
bool FrmCreaMenu::quoteMode() const { return TxtFormChiamante->text() == QStringLiteral("Preventivo"); }

QString FrmCreaMenu::kindWord() const { return Traduci(quoteMode() ? QStringLiteral("Preventivo") : QStringLiteral("Menù")); }

// ---- Composing ---------------------------------------------------------------------------------

void FrmCreaMenu::CaricaGeneri(int page) {
    // Hiding all six first keeps buttons of the previous page from staying visible when the new
    // page has fewer categories.
    for (int i = 0; i < 6; ++i) cmdGenere[i]->hide();
    NumeroGeneri = 0;
    runStep(kObject, QStringLiteral("CaricaGeneri"), [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Genere, PathIcon, NomeFileIcona FROM TipoPiatto ORDER BY Ordinale"));
        int button = 0;
        while (q.next()) {
            // The loop reads the whole table even after the page is full, because NumeroGeneri
            // must count every category for CmdAvanti_Click.
            const int n = NumeroGeneri++;
            // Keeps the six categories of the page: page 2 takes the numbers 6 to 11. At most six
            // rows pass, so the button index stays within the array.
            if (n < (page - 1) * 6 || n > (page - 1) * 6 + 5) continue;
            QPushButton* b = cmdGenere[button++];
            // The caption is more than a label: cmdGenere_Click uses it as the category in its
            // query. Its capitals can differ from the table's, so the match there depends on the
            // JET collation.
            b->setText(properCase(q.value(0).toString()));
            const QString folder = q.value(1).toString();
            // Without a folder the icon is cleared, or the button would keep the one from the page
            // shown before.
            if (folder.isEmpty()) b->setIcon(QIcon());
            else
                runStep(kObject, QStringLiteral("CaricaGeneri"), [&] {
                    // A picture that cannot be read leaves the button as it was.
                    const QString file = platform::localPath(folder + QStringLiteral("\\") + q.value(2).toString());
                    const QImage picture = QImageReader(file).read();
                    // Thrown inside the inner step, so the failure concerns the picture alone and
                    // the button is still shown with its caption.
                    if (picture.isNull()) throw AppError(ErrNo::FileNotFound, QStringLiteral("File not found: ") + file);
                    b->setIcon(QIcon(QPixmap::fromImage(picture)));
                });
            b->show();
        }
    });
}

void FrmCreaMenu::CmdAvanti_Click() {
    // The division is in floating point so that a partly filled last page counts. With 13
    // categories the limit is 2.17 and page 2 can advance to 3; with 12 it is 2.0 and page 2 is
    // the last. An integer division would make the third page unreachable.
    if (PaginaGeneri < NumeroGeneri / 6.0) ++PaginaGeneri;
    CaricaGeneri(PaginaGeneri);
}

void FrmCreaMenu::CmdIndietro_Click() {
    if (PaginaGeneri > 1) --PaginaGeneri;
    CaricaGeneri(PaginaGeneri);
}

void FrmCreaMenu::cmdGenere_Click(int index) {
    // Remembered so that ListaTabelle_Click can fill the list again after the archive window
    // closes.
    IndiceGenere = index;
    ListModel& m = ListaProdotti->model();
    m.clear();
    const QString category = cmdGenere[index]->text();
    // Kept apart from the caption because paging changes the captions while this dish list stays
    // on screen.
    listedCategory_ = category;
    runStep(kObject, QStringLiteral("cmdGenere_Click"), [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT nomeitaliano, CostoMenu, CodPiatto FROM TabellaPiatti "
                                                   "WHERE TipoPiatto = ? COLLATE JET ORDER BY nomeitaliano"),
                                    {category});
        while (q.next()) {
            ListItem& it = m.add(q.value(0).toString());
            // A dish without a price is logged and still listed, with its price column empty.
            if (q.value(1).isNull())
                TracciaErrore(AppError(94, QStringLiteral("Invalid use of Null: CostoMenu of ") + q.value(2).toString()), kObject,
                              QStringLiteral("cmdGenere_Click"));
            else
                it.setSubItems(1, roundedAmountText(Currency::fromVariant(q.value(1))));
            it.setSubItems(2, q.value(2).toString());
            if (m.count() == 1) LblListaProdotti->setText(Traduci(QStringLiteral("Prodotti del genere")) + QStringLiteral(": ") + category);
        }
    });
}

// Opens the quantity and price panel for the clicked dish. List rows count from 1, and 0 means
// that none is selected.
void FrmCreaMenu::ListaProdotti_Click() {
    const int row = ListaProdotti->model().selectedIndex();
    if (row == 0) return;
    const ListItem& it = ListaProdotti->model().item(row);
    // Duplicates are found by name, ignoring case, and not by code. One match is enough to ask,
    // and any answer but "6" drops the pick.
    for (const ComposedRow& r : composed()) {
        if (r.descrizione.toUpper() != it.Text.toUpper()) continue;
        if (NewMsgBox(Traduci(QStringLiteral("Prodotto già inserito")) + QStringLiteral(": ") + it.Text + QStringLiteral("   ") +
                          Traduci(QStringLiteral("Vuoi proseguire?")),
                      4) != QStringLiteral("6"))
            return;
        break;
    }
    // The category of the listed dishes and the code travel with the pick: page turns recaption the
    // buttons, and the panel leaves the window free, so neither is read again at "Conferma".
    pick_ = Pick{it.Text, it.SubItems(2), listedCategory_};
    showPanel(FrQtaPrezzo);
    FrQtaPrezzo->setTitle(it.Text);
    // Quantity 1 and the archive price are proposals; both can be overtyped, and the change
    // applies to this menu alone.
    TxtQta->setText(QStringLiteral("1"));
    TxtPrezzo->setText(it.SubItems(1));
    TxtQta->setFocus();
}

// Adds the picked dish to the composed list under the heading of its category. Without a pick it
// does nothing, and the pick is cleared at the end, so a second confirmation adds no second row.
void FrmCreaMenu::CmdOkQtaPrezzo_Click() {
    if (!pick_) return;
    // Checked before anything changes: on a typing error the panel and the pick stay as they are
    // for another try.
    const auto total = menuLineTotal(TxtQta->text(), TxtPrezzo->text());
    if (!total) {
        showFlashNotice(QStringLiteral("Errore Digitazione"));
        return;
    }
    runStep(kObject, QStringLiteral("CmdOkQtaPrezzo_Click"), [&] {
        const QString heading = pick_->category.toUpper();
        const std::vector<ComposedRow> rows = composed();
        // The heading is the category in capitals, so the comparison is made in capitals as well.
        const auto at = std::find_if(rows.begin(), rows.end(), [&](const ComposedRow& r) { return r.descrizione.toUpper() == heading; });
        int position = 0;  // at the end
        // The first dish of a category brings its own frame: a spacer, the heading and another
        // spacer, all with code "0". The dish then follows at the end of the list.
        if (at == rows.end()) {
            addComposed({QString(), {}, {}, {}, QStringLiteral("0")});
            addComposed({heading, {}, {}, {}, QStringLiteral("0")});
            addComposed({QString(), {}, {}, {}, QStringLiteral("0")});
        } else {
            // Under its own heading: after the category's last dish, before the next category's blank row.
            const auto isBlank = [](const ComposedRow& r) { return r.descrizione.isEmpty() && r.codice == QLatin1String("0"); };
            const auto first = std::min(rows.end(), at + 2);
            // Example: with spacer, PRIMI, spacer, dish, spacer, SECONDI at indexes 0 to 5, PRIMI
            // is at 1 and the search starts at 3, past the heading's own spacer. It stops at 4.
            // Adding 1 turns that into the list's count from 1, so the new dish goes in at 5,
            // before the spacer of SECONDI. Without a later spacer the position stays 0 and the
            // dish is appended.
            const auto next = std::find_if(first, rows.end(), isBlank);
            if (next != rows.end()) position = static_cast<int>(next - rows.begin()) + 1;
        }
        addComposed({pick_->name, TxtQta->text(), TxtPrezzo->text(), amountText(*total, true), pick_->code}, position);
        ListModel& m = ListaPortateMenù->model();
        // Selects the new row: its own position when inserted, the last row when appended. Just
        // the second case needs scrolling to the end.
        m.select(position > 0 ? position : m.count());
        if (position == 0) ListaPortateMenù->scrollToBottom();
    });
    CalcoloTotale();
    FrQtaPrezzo->hide();
    pick_.reset();
}

// Sums the line totals as they stand in the list, skipping rows whose total is no number, such as
// new headings and spacers. It has to be called after each change to the composed list, since
// nothing else refreshes the label.
void FrmCreaMenu::CalcoloTotale() {
    Currency sum;
    runStep(kObject, QStringLiteral("calcolo totale"), [&] {
        for (const ComposedRow& r : composed())
            if (isRegionalNumber(r.totale)) sum += amountFromText(r.totale);
    });
    LblTotale->setText(parolaChiave(QStringLiteral("Totale")) + QStringLiteral(": ") + amountText(cutToCents(sum), false));
}

void FrmCreaMenu::CmdTabelle_Click() {
    // The same key opens and closes the panel.
    if (FrTabelle->isVisible()) {
        FrTabelle->hide();
        return;
    }
    ListModel& m = ListaTabelle->model();
    m.clear();
    for (const auto& [title, key] : {std::pair{"Nuovo Prodotto", "ListaProdotti"}, {"Clienti", "Clienti"}, {"Fornitori", "ListaFornitori"}})
        m.add(Traduci(QString::fromLatin1(title))).setSubItems(1, QString::fromLatin1(key));
    showPanel(FrTabelle);
}

void FrmCreaMenu::ListaTabelle_Click() {
    const int row = ListaTabelle->model().selectedIndex();
    if (row == 0) return;
    const QString key = ListaTabelle->model().item(row).SubItems(1);
    runStep(kObject, QStringLiteral("ListaTabelle_Click"), [&] {
        if (key == QStringLiteral("Clienti")) {
            showWindowOrFeatureToCome(QStringLiteral("frmClienti"), Traduci(QStringLiteral("Clienti")), vbModal);
        } else if (key == QStringLiteral("ListaFornitori")) {
            showWindowOrFeatureToCome(QStringLiteral("frmFornitori"), Traduci(QStringLiteral("Fornitori")), vbModal);
        } else if (key == QStringLiteral("ListaProdotti")) {
            ApriArchivioPortate(true);
            // The archive window is modal, so this runs after it has closed, and the list then
            // shows dishes added or changed there.
            cmdGenere_Click(IndiceGenere);
        }
    });
    FrTabelle->hide();
}

// ---- The composed list ---------------------------------------------------------------------------

std::vector<ComposedRow> FrmCreaMenu::composed() const {
    // The list on screen is the only store of the composed rows. The column order here must match
    // the one in addComposed, or fields would change places on the way to the database.
    std::vector<ComposedRow> out;
    for (const ListItem& it : ListaPortateMenù->model().items())
        out.push_back({it.Text, it.SubItems(1), it.SubItems(2), it.SubItems(3), it.SubItems(4)});
    return out;
}

// Position 0 appends; a higher one counts from 1, and the row already there moves down.
void FrmCreaMenu::addComposed(const ComposedRow& r, int position) {
    ListItem& it = ListaPortateMenù->model().add(r.descrizione, position);
    it.setSubItems(1, r.qta);
    it.setSubItems(2, r.prezzo);
    it.setSubItems(3, r.totale);
    it.setSubItems(4, r.codice);
}

// Replaces all rows but leaves the total alone, so the callers run CalcoloTotale afterwards.
void FrmCreaMenu::setComposed(const std::vector<ComposedRow>& rows) {
    ListaPortateMenù->model().clear();
    for (const ComposedRow& r : rows) addComposed(r);
}

void FrmCreaMenu::ListaPortateMenù_Click() {
    const int row = ListaPortateMenù->model().selectedIndex();
    if (row == 0) return;
    // A click removes the row at once, without a question, and headings and spacers go the same
    // way.
    ListaPortateMenù->model().remove(row);
    CalcoloTotale();
}

// ---- Saved menus and quotes ------------------------------------------------------------------------

void FrmCreaMenu::CaricaMenù() {
    // Reads the saved list again and empties the composed one. It runs at load and after a
    // successful save or delete.
    lblStoricoMenù->setText(quoteMode() ? Traduci(QStringLiteral("Preventivi salvati")) : Traduci(QStringLiteral("Lista Menù salvati")));
    // The heading names the menu last named or loaded, which "Elimina" acts on, also once a save
    // or a delete has emptied the lists; until then it shows the kind's word.
    if (TxtCodMenù->text().isEmpty()) LblNomeMenù->setText(kindWord());
    ListaMenu->model().clear();
    setComposed({});
    CalcoloTotale();
    runStep(kObject, QStringLiteral("CaricaMenù"), [&] {
        // MatricolaTarvo holds the kind, "Pre" for quotes and "Menù" for menus, so the two share a
        // table without mixing. These are the same fixed words that CmdSalva_Click writes.
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Nome, DataCreazione, Cod_Menu FROM Menu WHERE MatricolaTarvo = ? "
                                                   "ORDER BY DataCreazione, Cod_Menu"),
                                    {quoteMode() ? QStringLiteral("Pre") : QStringLiteral("Menù")});
        while (q.next()) {
            ListItem& it = ListaMenu->model().add(q.value(0).toString());
            it.setSubItems(1, regionalShortDate(platform::dateTimeValue(q.value(1)).date()));
            it.setSubItems(2, q.value(2).toString());
        }
    });
    // With the composed list empty, saving and printing wait until a menu is named or loaded
    // again.
    drawSaveAndPrint(false);
}

void FrmCreaMenu::CmdInserimento_Click() {
    // Asks just when there are rows to lose. They are not cleared yet: that happens in
    // CmdConfermaNome_Click, so cancelling the name panel keeps them.
    if (ListaPortateMenù->model().count() > 0 &&
        NewMsgBox(Traduci(quoteMode() ? QStringLiteral("Attenzione la lista non è vuota! Vuoi proseguire?")
                                      : QStringLiteral("Attenzione la lista del Menù non vuota! Vuoi proseguire?")),
                  4) != QStringLiteral("6"))
        return;
    showPanel(FrInputName);
    TxtNomeMenù->clear();
    TxtNomeMenù->setFocus();
}

void FrmCreaMenu::CmdConfermaNome_Click() {
    FrInputName->hide();
    runStep(kObject, QStringLiteral("CmdConfermaNome_Click"), [&] {
        ListaProdotti->setEnabled(true);
        // "-1" marks a menu not saved yet: saveComposedMenu finds no such code and inserts a new
        // one.
        TxtCodMenù->setText(QStringLiteral("-1"));
        // A provisional line with code "-1"; the next CaricaMenù empties the list and reads it
        // from the table, so the line lasts until then.
        ListItem& it = ListaMenu->model().add(TxtNomeMenù->text());
        it.setSubItems(1, regionalShortDate(platform::now().date()));
        it.setSubItems(2, QStringLiteral("-1"));
        drawSaveAndPrint(true);
        LblNomeMenù->setText(kindWord() + QStringLiteral(": ") + TxtNomeMenù->text());
        setComposed({});
        CalcoloTotale();
    });
    showFlashNotice(QStringLiteral("Clickare sui prodotti per inserirli"));
}

void FrmCreaMenu::CmdSalva_Click() {
    // An empty list is refused here, so a menu without rows does not reach the database.
    if (ListaPortateMenù->model().count() == 0) {
        NewMsgBox(QStringLiteral("Lista vuota"), 0);
        return;
    }
    try {
        saveComposedMenu(TxtCodMenù->text(), TxtNomeMenù->text(), quoteMode() ? QStringLiteral("Pre") : QStringLiteral("Menù"), composed());
    } catch (...) {
        // Nothing was written: the composed list stays for another try.
        TracciaErrore(currentError(), kObject, QStringLiteral("CmdSalva_Click"));
        NewMsgBox(Traduci(QStringLiteral("Operazione non eseguita")), 0);
        return;
    }
    showFlashNotice(QStringLiteral("Operazione eseguita"));
    // Also empties the composed list and disables "Salva", so another save needs a menu to be
    // named or loaded first.
    CaricaMenù();
}

// Loads the clicked menu into the composed list, asking first if that would discard rows.
void FrmCreaMenu::ListaMenu_Click() {
    const int row = ListaMenu->model().selectedIndex();
    if (row == 0) return;
    const QString code = ListaMenu->model().item(row).SubItems(2);
    if (ListaPortateMenù->model().count() > 0) {
        if (NewMsgBox(QStringLiteral("Attenzione la lista non è vuota! Vuoi proseguire?"), 4) != QStringLiteral("6")) return;
        setComposed({});
    }
    runStep(kObject, QStringLiteral("ListaMenu_Click"), [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Cod_Menu, Nome FROM Menu WHERE Cod_Menu = ?"), {code.toLongLong()});
        // If the code is no longer in the table, the current code, name and heading stay
        // unchanged.
        if (!q.next()) return;
        const qint64 cod = q.value(0).toLongLong();
        // From here on, saving updates this menu instead of inserting a new one.
        TxtCodMenù->setText(QString::number(cod));
        TxtNomeMenù->setText(q.value(1).toString());
        setComposed(loadComposedMenu(cod));
        drawSaveAndPrint(true);
        LblNomeMenù->setText(kindWord() + QStringLiteral(": ") + TxtNomeMenù->text());
        ListaProdotti->setEnabled(true);
    });
    // Outside the step, so the total also matches the list when the menu was not found and the
    // rows had already been cleared.
    CalcoloTotale();
}

void FrmCreaMenu::CmdElimina_Click() {
    const QString question = quoteMode() ? QStringLiteral("Attenzione! Vuoi eliminare il Preventivo")
                                         : QStringLiteral("Attenzione! Vuoi eliminare il Menù");
    // The name in the question is that of the menu last named or loaded, the same one whose code
    // is passed to the deletion.
    if (NewMsgBox(Traduci(question) + QStringLiteral(": ") + TxtNomeMenù->text() + QStringLiteral("?"), 4) != QStringLiteral("6")) return;
    try {
        deleteComposedMenu(TxtCodMenù->text());
    } catch (...) {
        TracciaErrore(currentError(), kObject, QStringLiteral("CmdElimina_Click"));
        NewMsgBox(Traduci(QStringLiteral("Operazione non eseguita")), 0);
        return;
    }
    showFlashNotice(QStringLiteral("Operazione eseguita"));
    CaricaMenù();
}

void FrmCreaMenu::StampaMagazzino_Click() {
    // The print takes the rows from the screen, so it includes changes that have not been saved.
    if (ListaPortateMenù->model().count() == 0) {
        NewMsgBox(QStringLiteral("Lista vuota"), 0);
        return;
    }
    // Four columns printed ("Codice" is not), with the totals of "Qtà" and "Totale".
    if (dishArchiveServices().printList)
        dishArchiveServices().printList(ListaPortateMenù->model(), QStringLiteral("Preventivo"), QStringLiteral("Stampa"), 4, 2, 4, 0);
}
