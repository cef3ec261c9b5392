/*
 * Builds the pour window, fills its list from TabellaPiatti and hands the list to
 * CreaMagazzinoRistorante once the user confirms. The constructor creates the controls and
 * connections; Form_Load then adds colours, saved column widths, search fields and categories, and
 * loads all dishes. Choosing a category reloads the list through CaricaProdotti. After a
 * successful pour the in-memory stock is reloaded through dishArchiveServices. Leaving writes the
 * column widths back to the section they were read from.
 */
#include "restaurant/dishes/dishpour.h"

#include "core/forms/loadingpanel.h"
#include "core/forms/paintnow.h"

#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/base/wincolor.h"
#include "core/settings/interfacesettings.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "platform/clock.h"
#include "restaurant/dishes/dishrecords.h"
#include "restaurant/dishes/restaurantstock.h"
#include "restaurant/kitchen/kitchentexts.h"

#include <QComboBox>
#include <cmath>
#include <QEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

namespace {

const QString kName = QStringLiteral("FrmProdottiInMagazzino");
const QString kSection = QStringLiteral("ListaProdottiDaRiversare");

// A Null amount shows as an empty cell, so it can be told from a stored zero.
QString storedAmount(const QVariant& v) {
    return v.isNull() ? QString() : amountText(platform::Currency::fromVariant(v), true);
}

}  // namespace

FrmProdottiInMagazzino::FrmProdottiInMagazzino() {
    setObjectName(kName);
    setCaption(QStringLiteral("Portate Magazzino"));
    auto* lGenere = placedControl<QLabel>(this, QStringLiteral("LblGenere"), QStringLiteral("Genere"), 120, 120, 1200, 450);
    lGenere->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CmbGenere = placedControl<QComboBox>(this, QStringLiteral("CmbGenere"), QString(), 1440, 120, 3600, 450);
    LblTotPiatti = placedControl<QLabel>(this, QStringLiteral("LblTotPiatti"), QString(), 5280, 120, 3600, 450);
    ImgHelp = makeHelpIcon(this);
    setTwipsGeometry(ImgHelp, 13680, 120, 450, 450);
    FrRicercaVeloce = namedControl<QGroupBox>(this, QStringLiteral("FrRicercaVeloce"));
    CmbCampiRicerca0 = namedControl<QComboBox>(FrRicercaVeloce, QStringLiteral("CmbCampiRicerca_0"));
    TextCerca0 = namedControl<QLineEdit>(FrRicercaVeloce, QStringLiteral("TextCerca_0"));
    setFieldKeyboardMode(TextCerca0, 3);  // a touch station has no keyboard
    CmdCercaLista = namedControl<QPushButton>(FrRicercaVeloce, QStringLiteral("CmdCercaLista"), QStringLiteral("Cerca"));
    CmdSelTutti = namedControl<QPushButton>(FrRicercaVeloce, QStringLiteral("CmdSelTutti"), QStringLiteral("Tutti"));
    CmdStampaLista = namedControl<QPushButton>(FrRicercaVeloce, QStringLiteral("CmdStampaLista"), QStringLiteral("Stampa"));
    // Placed once here before the window is fitted to the screen, and again on load after
    // CaricaComboListe has worked on the same controls.
    placeSearchBar();
    ListProdotti = new ListView(this);
    ListProdotti->setObjectName(QStringLiteral("ListProdotti"));
    ListModel& m = ListProdotti->model();
    m.Name = QStringLiteral("ListProdotti");
    m.Checkboxes = true;
    // CaricaProdotti fills the cells by position, so a column added or moved here needs the same
    // change there, and in the count of 6 passed when widths are read, written and printed.
    m.addColumn(QStringLiteral("Codice"), 1400);
    m.addColumn(QStringLiteral("Nome"), 5200);
    m.addColumn(QStringLiteral("Prezzo "), 1600, 1);
    m.addColumn(QStringLiteral("Costo"), 1600, 1);
    m.addColumn(QStringLiteral("Genere"), 2400);
    m.addColumn(QStringLiteral("UM"), 800, 2);
    setTwipsGeometry(ListProdotti, 120, 1360, 14000, 7200);
    CmdUscita = namedControl<QPushButton>(this, QStringLiteral("CmdUscita"), QStringLiteral("Esci"));
    cmdConferma = namedControl<QPushButton>(this, QStringLiteral("cmdConferma"), QStringLiteral("Riversa prodotti"));
    setTwipsGeometry(cmdConferma, 120, 8760, 2600, 900);
    setTwipsGeometry(CmdUscita, 12120, 8760, 2000, 900);
    setClientTwips(this, 14240, 9840);
    // Left 4420 and top 3720 centre a notice of 5400 by 2400 twips in the client area of 14240 by
    // 9840.
    CaricamentoInCorso = makeLoadingPanel(this, (14240 - 5400) / 2, (9840 - 2400) / 2);
    fitFormToScreen(*this);

    // The activated signal comes only from a user's choice, so filling the combo and setting its
    // index in Form_Load do not load the list; Form_Load does that itself at its end.
    connect(CmbGenere, qOverload<int>(&QComboBox::activated), this, [this](int) { CaricaProdotti(CmbGenere->currentText()); });
    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(CmdUscita, &QPushButton::clicked, this, [this] { CmdUscita_Click(); });
    connect(CmdSelTutti, &QPushButton::clicked, this, [this] { SelezionaDeselezionaLista(ListProdotti->model()); });
    connect(CmdStampaLista, &QPushButton::clicked, this, [this] {
        guard(QStringLiteral("CmdStampaLista_Click"), [&] {
            dishArchiveServices().printList(ListProdotti->model(),
                                            Traduci(QStringLiteral("Stampa del")) + QLatin1Char(' ') + regionalShortDate(platform::now().date()),
                                            QStringLiteral("Stampa Lista Prodotti"), 6, 0, 0, 0);
        });
    });
    connectListSearch(CmbCampiRicerca0, TextCerca0, CmdCercaLista, ListProdotti->model(), [] {});
    TextCerca0->installEventFilter(this);
    keepOnlyTypedSearch(TextCerca0, ListProdotti->model());
}

// Each step has a guard of its own, so a failure in the colours or the saved widths does not keep
// the categories and dishes from loading.
void FrmProdottiInMagazzino::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    guard(proc, [&] {
        DisegnaTasto(CmdUscita, 1, QStringLiteral("grigio"), 1, this, 0);
        DisegnaTasto(cmdConferma, 2, QStringLiteral("blu"), 1, this, 0);
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    guard(proc, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(ListProdotti, static_cast<WinColor>(ui.ListBackColor1));
        setForeColor(ListProdotti, static_cast<WinColor>(ui.ListForeColor1));
    });
    guard(proc, [&] {
        QString section = kSection;
        LeggiLarghezzaCampiLista(ListProdotti->model(), 6, section, ListProdotti->model());
    });
    guard(proc, [&] {
        CaricaComboListe(CmbCampiRicerca0, ListProdotti->model(), 2, 6, 0, FrRicercaVeloce, TextCerca0, CmdCercaLista, true, CmdSelTutti,
                         true, CmdStampaLista);
    });
    guard(proc, [&] { placeSearchBar(); });
    CmbGenere->clear();
    guard(proc, [&] {
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Genere FROM TipoPiatto ORDER BY Ordinale"));
        while (q.next()) CmbGenere->addItem(q.value(0).toString());
    });
    // Added after the categories so that the last index is the entry for all dishes: with five
    // categories it is index 5, and it becomes the starting choice.
    CmbGenere->addItem(Traduci(QStringLiteral("Tutti")));
    CmbGenere->setCurrentIndex(CmbGenere->count() - 1);
    CaricaProdotti(QString());
}

void FrmProdottiInMagazzino::CaricaProdotti(const QString& genre) {
    const QString proc = QStringLiteral("CaricaProdotti");
    // The combo holds the translated word, so the comparison uses the translation too; a match
    // becomes an empty filter, the same as the empty text Form_Load passes.
    const QString g = genre == Traduci(QStringLiteral("Tutti")) ? QString() : genre;
    // Declared outside the guard, so the rows read before a failure still reach the list and the
    // total below agrees with what is shown.
    std::vector<ListItem> rows;
    guard(proc, [&] {
        QString sql = QStringLiteral("SELECT CodPiatto, NomeItaliano, CostoMenu, CostoReale, TipoPiatto, alchilo FROM TabellaPiatti");
        QVariantList params;
        if (!g.isEmpty()) {
            sql += QStringLiteral(" WHERE TipoPiatto = ?");
            params << g;
        }
        sql += QStringLiteral(" ORDER BY TRIM(NomeItaliano)");
        QSqlQuery q = dbZorid.query(sql, params);
        while (q.next()) {
            const QString name = q.value(1).toString();
            // Dishes without a code are left out, as are names that CheckMsgSegue recognises; the
            // total therefore counts listed rows, which can be fewer than the table holds.
            if (q.value(0).isNull() || CheckMsgSegue(name, 1)) continue;
            ListItem row;
            row.Text = q.value(0).toString();
            row.setSubItems(1, name);
            // The menu price goes under "Prezzo " and the real cost under "Costo", following the
            // column order set in the constructor.
            row.setSubItems(2, storedAmount(q.value(2)));
            row.setSubItems(3, storedAmount(q.value(3)));
            row.setSubItems(4, q.value(4).toString());
            // The by-weight flag is written as "1" or "0"; a Null converts to 0 and so becomes
            // "0".
            row.setSubItems(5, q.value(5).toInt() != 0 ? QStringLiteral("1") : QStringLiteral("0"));
            rows.push_back(std::move(row));
        }
    });
    const int n = int(rows.size());
    ListProdotti->model().setItems(std::move(rows));
    LblTotPiatti->setText(Traduci(QStringLiteral("Totale piatti:")) + QLatin1Char(' ') + QString::number(n));
}

void FrmProdottiInMagazzino::cmdConferma_Click() {
    const QString proc = QStringLiteral("CmdConferma_Click");
    // The message box gives its answer as text. "2" leaves before the notice is shown or anything
    // is poured.
    if (NewMsgBox(QStringLiteral("Sicuro di voler riversare i prodotti selezionati in magazzino?"), 1) == QLatin1String("2")) return;
    // The busy notice stands over the whole pour, its wait included.
    guard(proc, [&] { FinestraCaricamento(*this, true); });
    // The pour runs in this same handler and holds up the event loop, so the notice has to be
    // drawn now or it might appear only when the work is over.
    paintNow();
    const bool poured = guard(proc, [&] { CreaMagazzinoRistorante(ListProdotti->model()); });
    // The wait and the reload of the in-memory stock follow only a pour that succeeded. The reload
    // has its own guard, so its failure still lets the notice be removed.
    if (poured) {
        Pausa(5000);
        guard(proc, [&] { dishArchiveServices().CaricaMagazzinoRAM(); });
    }
    // Taken down before the test below, so the notice does not stay up after a failed pour; only
    // the closing message depends on success.
    guard(proc, [&] { FinestraCaricamento(*this, false); });
    if (!poured) return;
    NewMsgBox(QStringLiteral("Salvataggio Effettuato!"), 0);
}

bool FrmProdottiInMagazzino::eventFilter(QObject* watched, QEvent* event) {
    // Entering the search box selects its whole text, after the press that gave the focus has
    // placed the caret: a new search is typed over the old one.
    if (watched == TextCerca0 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, TextCerca0, [box = TextCerca0] { box->selectAll(); });
    return Form::eventFilter(watched, event);
}

void FrmProdottiInMagazzino::placeSearchBar() {
    // In the window's twips, shrunk as the window was to fit a smaller screen.
    const QVariant shrunk = property("shrinkFactor");
    // Without the property the sizes are used as they are. With a factor of 0.5 the search box at
    // left 2940, width 4000, goes to 1470 with width 2000.
    const double f = shrunk.isValid() ? shrunk.toDouble() : 1.0;
    const auto place = [f](QWidget* w, int left, int top, int width, int height) {
        setTwipsGeometry(w, int(std::lround(left * f)), int(std::lround(top * f)), int(std::lround(width * f)), int(std::lround(height * f)));
    };
    place(FrRicercaVeloce, 60, 480, 11340, 860);
    place(CmbCampiRicerca0, 60, 260, 2800, 520);
    place(TextCerca0, 2940, 260, 4000, 520);
    // The search box ends at 2940 + 4000 = 6940, so the keys start 100 twips after it. They stand
    // at 7040, 8440 and 9840; the last ends at 11140, inside the frame's 11340.
    int left = 7040;
    for (QWidget* key : {CmdCercaLista, CmdSelTutti, CmdStampaLista}) {
        place(key, left, 260, 1300, 520);
        left += 1400;
    }
}

// Index 0 leaves and 1 pours, the reverse of the keys' left-to-right order; another index gets
// only the key effect.
void FrmProdottiInMagazzino::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    if (index == 0) CmdUscita_Click();
    else if (index == 1) cmdConferma_Click();
}

// Unload stands outside the guard, so the window closes even when the widths cannot be written.
void FrmProdottiInMagazzino::CmdUscita_Click() {
    guard(QStringLiteral("CmdUscita_Click"), [&] {
        QString section = kSection;
        ScriviLarghezzaCampiLista(ListProdotti->model(), 6, section);
    });
    Unload();
}

namespace {
// Runs during static initialisation and only records the factory; the window itself is obtained
// when the factory is called.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<FrmProdottiInMagazzino>(); });
    return true;
}();
}  // namespace
