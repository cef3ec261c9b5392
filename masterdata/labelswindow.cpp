/*
 * Copies the stock window's rows into a list of labels, where the user ticks those wanted and
 * either prints them or exports them to a text file and a database table. The stock list and the
 * printer are reached through one shared LabelServices record, read at the moment of use.
 * Form_Load dresses the window and fills the list; from then on both commands work on that copy
 * and skip rows without a tick. The column order set in the constructor binds fillLabelList,
 * exportLabels and the print call together, so a column moved in one must be moved in all.
 */
#include "masterdata/labelswindow.h"

#include "warehouse/stock/magazzino.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/stringinput.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listlook.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "platform/textfile.h"
#include "platform/unitofwork.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace {

const QString kObj = QStringLiteral("frmStampaProdotti");
const QString kSection = QStringLiteral("ProdottiEtichette");

// The program's stock window, loaded on first use.
class ProgramStockWindow : public StockWindow {
public:
    const ListModel& ListMagazzino() override { return Magazzino::instance().ListMagazzino->model(); }
    QStringList listedBarcodes() override { return Magazzino::instance().listedBarcodes(); }
};

// Kept apart from the LabelServices record so that a reset, which builds the record anew, finds
// the same printer again. As a function-local static it can be used while other files' globals are
// still being initialised.
LabelPrinter*& installedPrinter() {
    static LabelPrinter* printer = nullptr;
    return printer;
}

// The stock object is static because each record built here keeps a plain pointer to it.
LabelServices installedServices() {
    static ProgramStockWindow stock;
    LabelServices s;
    s.stock = &stock;
    s.printer = installedPrinter();
    return s;
}

// Built at the first call and afterwards only assigned to, so a reference taken from
// labelServices() stays valid across a reset and shows the new values.
LabelServices& services() {
    static LabelServices s = installedServices();
    return s;
}
[[maybe_unused]] const bool resetRegistered = registerStateReset(&resetLabelServices);
// The comma expression only supplies a value for the constant; the point is the registration,
// which runs at program start. The form is asked for when the factory is called, not here.
[[maybe_unused]] const bool formRegistered =
    (registerFormFactory(kObj, [] { return &form<frmStampaProdotti>(); }), true);

// A whole number with the station's grouping mark.
QString wholeQuantity(const QString& text) {
    // Text that is no number counts as 0. With "." as grouping mark, -1234.6 rounds to 1235 and
    // becomes "-1.235".
    const double v = isRegionalNumber(text) ? readRegionalNumber(text) : 0;
    QString digits = QString::number(std::llround(std::fabs(v)));
    // Works from the right, so an insertion never shifts the places still to come: "1234567" is
    // split at 4, then at 1.
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, regionalMarks().grouping);
    // The sign is tested on the rounded value, so -0.4 gives "0" and not "-0".
    return (v < 0 && std::llround(std::fabs(v)) != 0 ? QStringLiteral("-") : QString()) + digits;
}

}  // namespace

QStringList StockWindow::listedBarcodes() {
    QStringList out;
    for (const ListItem& row : ListMagazzino().items()) out << row.SubItems(1);
    return out;
}

LabelServices& labelServices() { return services(); }
void resetLabelServices() { services() = installedServices(); }

// Written in both places: the holder serves later resets, the record serves callers at once, as it
// may already have been built.
void installLabelPrinter(LabelPrinter* printer) {
    installedPrinter() = printer;
    services().printer = printer;
}

// Price becomes the row's text; description and barcode change places against the stock list.
// Ticks are not carried over from the stock rows. Quantities lose their decimals here, so 2.5 in
// stock is shown, and proposed for printing, as 3.
void fillLabelList(ListModel& labels, const ListModel& stock) {
    labels.clear();
    std::vector<ListItem> rows;
    for (const ListItem& s : stock.items()) {
        ListItem it;
        it.Text = s.SubItems(10);
        it.setSubItems(1, s.SubItems(2));
        it.setSubItems(2, s.SubItems(1));
        it.setSubItems(3, s.SubItems(14));
        it.setSubItems(4, s.SubItems(15));
        it.setSubItems(5, wholeQuantity(s.SubItems(4)));
        it.setSubItems(6, s.SubItems(18));
        rows.push_back(std::move(it));
    }
    labels.setItems(std::move(rows));
}

// The file and the table, each its own step: a table that cannot be written still leaves the file
// written, and the other way round. True when both were written.
bool exportLabels(const ListModel& labels) {
    bool whole = true;
    // Catches inside the step, so a failure is logged and remembered in whole while the next step
    // still runs.
    const auto step = [&whole](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            TracciaErrore(currentError(), kObj, QStringLiteral("cmdstampa_click"));
            whole = false;
        }
    };
    step([&] {
        QStringList lines;
        for (const ListItem& r : labels.items())
            if (r.Checked) lines << r.Text + u';' + r.SubItems(1) + u';' + r.SubItems(2);
        platform::writeLines(station().programFolder + QStringLiteral("\\Dati\\Etichette.txt"), lines);
    });
    // The commit follows the last insert, so emptying and refilling the table take effect
    // together. With no row ticked the table is left empty. uow is declared after own and is
    // therefore destroyed before the database it works on.
    step([&] {
        // The station's own cash-desk file, the one beside the text file (on the master the site's).
        platform::Database own(QStringLiteral("frmStampaProdotti"));
        own.open(station().programFolder + QStringLiteral("\\Dati\\DbPuntoCassa.mdb"));
        platform::UnitOfWork uow(own);
        uow.exec(QStringLiteral("DELETE FROM Etichette"));
        for (const ListItem& r : labels.items()) {
            if (!r.Checked) continue;
            uow.exec(QStringLiteral("INSERT INTO Etichette (Prezzo, Descrizione, CodiceBarre, Taglia, COLORE) VALUES (?, ?, ?, ?, ?)"),
                     {r.Text, r.SubItems(1), r.SubItems(2), r.SubItems(3), r.SubItems(4)});
        }
        uow.commit();
    });
    return whole;
}

frmStampaProdotti::frmStampaProdotti() {
    setCaption(QStringLiteral("Stampa Etichette"));
    ListProdotti = new ListView(this);
    ListProdotti->setObjectName(QStringLiteral("ListProdotti"));
    ListModel& m = ListProdotti->model();
    // Seven columns, the count also passed when the widths are read and written.
    for (const char* h : {"Prezzo", "descrizione", "bar code", "Taglia", "colore", "Qta", "Fornitore"}) m.addColumn(QString::fromLatin1(h));
    m.Checkboxes = true;
    ChkSelAll = new QCheckBox(QStringLiteral("Seleziona / Deseleziona tuttii:"), this);
    ChkSelAll->setObjectName(QStringLiteral("ChkSelAll"));
    auto* FrOpt = new QGroupBox(QStringLiteral("Scegliere il Numero di Etichette per Prodotto da Stampare"), this);
    FrOpt->setObjectName(QStringLiteral("FrOpt"));
    const char* const opts[] = {"Qtà di Magazzino", "Qtà manualmente", "Qtà sempre ad uno"};
    // The shared parent FrOpt makes the three buttons exclusive. They stand at 240, 3840 and 7440
    // twips, each 3360 wide, which leaves gaps of 240. All carry the same object name, so tell
    // them apart by their place in OptQta, not by name.
    for (int i = 0; i < 3; ++i) {
        OptQta[i] = new QRadioButton(QString::fromUtf8(opts[i]), FrOpt);
        OptQta[i]->setObjectName(QStringLiteral("OptQtà"));
        setTwipsGeometry(OptQta[i], 240 + i * 3600, 420, 3360, 540);
    }
    OptQta[0]->setChecked(true);
    CmdStampa = new QPushButton(QStringLiteral("Db Access"), this);
    CmdStampa->setObjectName(QStringLiteral("CmdStampa"));
    CmdStampaEtichetta = new QPushButton(QStringLiteral("Stampa Etichette"), this);
    CmdStampaEtichetta->setObjectName(QStringLiteral("CmdStampaEtichetta"));
    CmdEsci = new QPushButton(QStringLiteral("&Esci"), this);
    CmdEsci->setObjectName(QStringLiteral("CmdEsci"));
    // laid out for a touch screen of 800x600 or more: the list, the choices, three keys
    setTwipsGeometry(this, 0, 0, 11400, 8400);
    setTwipsGeometry(ListProdotti, 120, 120, 11160, 4800);
    setTwipsGeometry(ChkSelAll, 120, 5040, 6000, 480);
    setTwipsGeometry(FrOpt, 120, 5640, 11160, 1140);
    setTwipsGeometry(CmdStampa, 120, 7080, 3600, 900);
    setTwipsGeometry(CmdStampaEtichetta, 3900, 7080, 3600, 900);
    setTwipsGeometry(CmdEsci, 7680, 7080, 3600, 900);
    // clicked answers the user only; ticking the box from code does not touch the rows.
    connect(ChkSelAll, &QCheckBox::clicked, this, [this] { ChkSelAll_Click(); });
    connect(CmdStampa, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(CmdStampaEtichetta, &QPushButton::clicked, this, [this] { CmdStampaEtichetta_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
}

void frmStampaProdotti::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    guard(proc, [&] {
        createSkinElements(*this, 1, kSkinBackground);
        // The keys are numbered 1 to 3 here, while ClickPulsante handles the same keys, in the
        // same order, as 0 to 2.
        DisegnaTasto(CmdStampa, 1, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdStampaEtichetta, 2, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(CmdEsci, 3, QStringLiteral("Grigio"), 1, this, 0);
    });
    guard(proc, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(this, ui.Sfondo1);
        // The select-all caption takes the title colour and stays on the window's background.
        setForeColor(ChkSelAll, ui.ListTitleColor2);
        for (QRadioButton* o : OptQta) {
            setBackColor(o, ui.Sfondo2);
            setForeColor(o, ui.ListTitleColor2);
        }
        if (auto* frame = findChild<QGroupBox*>(QStringLiteral("FrOpt"))) {
            setBackColor(frame, ui.Sfondo2);
            setForeColor(frame, ui.ListTitleColor2);
        }
        applyStationListLook(ListProdotti, ui.ListBackColor1, ui.ListForeColor1);
        QString section = kSection;
        LeggiLarghezzaCampiLista(ListProdotti->model(), 7, section, ListProdotti->model());
        CaricaSfondoForm(*this);
    });
    VisualizzaLista();
}

void frmStampaProdotti::VisualizzaLista() {
    try {
        // A named constant list lets the choice below yield a reference in both cases; a temporary
        // in its place would make it copy the stock list.
        static const ListModel none;
        fillLabelList(ListProdotti->model(), services().stock ? services().stock->ListMagazzino() : none);
    } catch (...) {
        TracciaErrore(currentError(), kObj, QStringLiteral("VisualizzaLista"));
    }
}

// Every row takes the state of the box, so ticks set one by one are overwritten, not inverted. The
// rows are changed in a copy and handed back whole.
void frmStampaProdotti::ChkSelAll_Click() {
    ListModel& m = ListProdotti->model();
    std::vector<ListItem> rows = m.items();
    for (ListItem& r : rows) r.Checked = ChkSelAll->isChecked();
    m.setItems(std::move(rows));
}

// Prints row by row, with the number taken from the list, asked for each row, or fixed at 1. Any
// stop ends the whole run, and labels already printed stay printed: with three rows ticked and "0"
// answered for the second, the first is out and the third is never asked.
void frmStampaProdotti::CmdStampaEtichetta_Click() {
    guard(QStringLiteral("CmdStampaEtichetta_Click"), [&] {
        for (const ListItem& r : ListProdotti->model().items()) {
            if (!r.Checked) continue;
            QString number = QStringLiteral("1");
            if (OptQta[0]->isChecked()) {
                number = r.SubItems(5);
            } else if (OptQta[1]->isChecked()) {
                number = InserisciStringa(QStringLiteral("Inserisci Num.Etichette da stampare:"), QStringLiteral("Stampa Etichette"),
                                          r.SubItems(5), QStringLiteral("Falso"), false);
                if (number.trimmed().isEmpty() || number.trimmed() == QLatin1String("0") || !isRegionalNumber(number)) return;
            }
            // All arguments are strings, so the compiler won't notice a wrong order: barcode is
            // sub-item 2, description 1, and the price is the row's text.
            if (!services().printer ||
                !services().printer->StampaEtichette(r.SubItems(2), r.SubItems(1), r.Text, r.SubItems(3), r.SubItems(4), number))
                return;
        }
    });
}

// The failure message may follow a half success, with either the file or the table written. Trying
// again does both steps anew, and since the table is emptied first no label is doubled.
void frmStampaProdotti::CmdStampa_Click() {
    if (!exportLabels(ListProdotti->model())) {
        // A failed write is reported, not announced as done; the window stays for another try.
        NewMsgBox(QStringLiteral("Esportazione non riuscita!"), 0);
        return;
    }
    NewMsgBox(QStringLiteral("Operazione Eseguita. Stampare da access"), 0);
    Unload();
}

void frmStampaProdotti::CmdEsci_Click() {
    QString section = kSection;
    // Uses the section and column count that Form_Load reads with, so the widths come back at the
    // next opening.
    runStep(kObj, QStringLiteral("CmdEsci_Click"), [&] { ScriviLarghezzaCampiLista(ListProdotti->model(), 7, section); });
    Unload();
}

void frmStampaProdotti::ClickPulsante(int index) {
    // Indexes from kSkinBackground up are no keys and must not get the pressed effect.
    if (index >= kSkinBackground) return;
    EffettoTasto(index, this, 1);
    switch (index) {
    case 0: CmdStampa_Click(); break;
    case 1: CmdStampaEtichetta_Click(); break;
    case 2: CmdEsci_Click(); break;
    default: break;
    }
}
