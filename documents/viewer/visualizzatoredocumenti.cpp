// The document viewer window: layout, load, the row load and totals on every activation, and its
// three commands.
#include "documents/viewer/visualizzatoredocumenti.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/forms/documentroles.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/receipthistory.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "documents/commercial/frmbollamag.h"
#include "documents/viewer/documentrows.h"
#include "masterdata/departments.h"
#include "platform/clock.h"
#include "printing/previewloader.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// This one string is both the key in the form registry and the window's object name set in
// build(), so changing it changes both.
const QString kName = QStringLiteral("VisualizzatoreDocumenti");

// Runs while the program's statics are initialized. The lambda only tells the registry how to
// obtain the window, because a widget cannot be built before the QApplication exists.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<VisualizzatoreDocumenti>(); });
    return true;
}();

QLabel* captionLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width) {
    return placedControl<QLabel>(parent, QString::fromLatin1(name), text, left, top, width, 360);
}

}  // namespace

VisualizzatoreDocumenti::VisualizzatoreDocumenti() : FrTotali(this, "FrTotali") { build(); }

// Called from the constructor, so every control pointer is valid before Form_Load or
// WindowViewer::open uses it. Positions and sizes are in twips.
void VisualizzatoreDocumenti::build() {
    setObjectName(kName);
    setCaption(QStringLiteral("Visualizzatore Documenti"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 15240, 11160);
    // Walks the addresses of the four members so that each pointer is filled in. They stay
    // children of the window, which deletes them, and hold the request between open() and the next
    // activation.
    for (QLineEdit** hidden : {&TxtTipoDocumento, &TxtNumDocumento, &TxtDataDoc, &TxtCodFornitore}) {
        *hidden = new QLineEdit(this);
        (*hidden)->hide();
    }
    TxtTipoDocumento->setObjectName(QStringLiteral("TxtTipoDocumento"));
    TxtNumDocumento->setObjectName(QStringLiteral("TxtNumDocumento"));
    TxtDataDoc->setObjectName(QStringLiteral("TxtDataDoc"));
    TxtCodFornitore->setObjectName(QStringLiteral("TxtCodFornitore"));

    FrDatiFatScontrino = named(new QGroupBox(QStringLiteral("Dati Scontrini e Fattura"), this), "FrDatiFatScontrino");
    setTwipsGeometry(FrDatiFatScontrino, 60, 60, 15120, 7020);
    // Hidden until CaricaCorpo first completes a load, so an empty frame does not appear before
    // any document was read.
    FrDatiFatScontrino->hide();
    LstProdBollaFat = named(new ListView(FrDatiFatScontrino), "LstProdBollaFat");
    {
        ListModel& m = LstProdBollaFat->model();
        m.Name = QStringLiteral("LstProdBollaFat");
        struct Col {
            const char* text;
            int width, align;
        };
        // The order is a contract with the cells of a row: cell i goes to column i. documentTotals
        // reads indexes 1, 3 and 9, here "Prodotto", "Iva" and "Totale", so a column moved or
        // inserted shifts the totals as well. The two identifier columns have width 0: they carry
        // data without taking room.
        for (const Col& c : {Col{"Cod", 1100, 0}, Col{"Prodotto", 3000, 0}, Col{"Q.tà", 800, 1}, Col{"Iva", 600, 1}, Col{"UM", 600, 0},
                             Col{"giacenza", 900, 1}, Col{"costo", 900, 1}, Col{"Prez.Un.", 1000, 1}, Col{"Matricola", 1100, 0},
                             Col{"Totale", 1100, 1}, Col{"Sc.", 500, 1}, Col{"Cliente", 1500, 0}, Col{"Note", 1500, 0},
                             Col{"IdMovimento", 0, 0}, Col{"IdMovScarico", 0, 0}})
            m.addColumn(QString::fromUtf8(c.text), c.width, c.align);
        m.changed();
    }
    LstProdBollaFat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTwipsGeometry(LstProdBollaFat, 60, 300, 15000, 6600);

    // Index 1 matters: Form_Load fetches this box again with FrTotali.at(1) to translate its
    // title.
    auto* vat = FrTotali.place(1, new QGroupBox(QStringLiteral("Iva          Imponibile")));
    vat->setParent(this);
    setTwipsGeometry(vat, 60, 7200, 7800, 2820);
    // These percentages stand only until the first totals: CalcolaTotaliCorp then writes the rate
    // of each slot over them. The figures in the control names therefore do not fix the rate a row
    // shows.
    Label1 = captionLabel(vat, "Label1", QStringLiteral("21%"), 120, 360, 1200);
    Label10 = captionLabel(vat, "Label10", QStringLiteral("10%"), 120, 960, 1200);
    Label3 = captionLabel(vat, "Label3", QStringLiteral("4%"), 120, 1560, 1200);
    Label9 = captionLabel(vat, "Label9", QStringLiteral("0%"), 120, 2160, 1200);
    LblImp20 = figureLabel(vat, QStringLiteral("LblImp20"), 1440, 300, 2400, 480);
    LblImp10 = figureLabel(vat, QStringLiteral("LblImp10"), 1440, 900, 2400, 480);
    LblImp4 = figureLabel(vat, QStringLiteral("LblImp4"), 1440, 1500, 2400, 480);
    LblImp0 = figureLabel(vat, QStringLiteral("LblImp0"), 1440, 2100, 2400, 480);
    LblIva20 = figureLabel(vat, QStringLiteral("LblIva20"), 4080, 300, 2400, 480);
    LblIva10 = figureLabel(vat, QStringLiteral("LblIva10"), 4080, 900, 2400, 480);
    // The fourth row gets no VAT figure; CalcolaTotaliCorp holds a null pointer in its place.
    LblIva4 = figureLabel(vat, QStringLiteral("LblIva4"), 4080, 1500, 2400, 480);

    auto* totals = FrTotali.place(2, new QGroupBox(QStringLiteral("  Totali     ")));
    totals->setParent(this);
    setTwipsGeometry(totals, 7980, 7200, 7200, 2820);
    captionLabel(totals, "Label11", QStringLiteral("Imp."), 240, 420, 1200);
    captionLabel(totals, "Label12", QStringLiteral("Iva"), 240, 1140, 1200);
    captionLabel(totals, "Label13", QStringLiteral("Totale"), 240, 1860, 1200);
    LblTotaleImponibile = figureLabel(totals, QStringLiteral("LblTotaleImponibile"), 1560, 360, 3000, 480);
    LblTotaleIva = figureLabel(totals, QStringLiteral("LblTotaleIva"), 1560, 1080, 3000, 480);
    LblTotaleFattura = figureLabel(totals, QStringLiteral("LblTotaleFattura"), 1560, 1800, 3000, 480);

    CmdStampa = placedControl<QPushButton>(this, QStringLiteral("CmdStampa"), QStringLiteral("Stampa"), 60, 10200, 2400, 840);
    CmdApri = placedControl<QPushButton>(this, QStringLiteral("CmdApri"), QStringLiteral("Apri"), 2580, 10200, 2400, 840);
    Uscita = placedControl<QPushButton>(this, QStringLiteral("Uscita"), QStringLiteral("Esci"), 12780, 10200, 2400, 840);
    createSkinArrays();
    // The numbers passed here are zero-based and ClickPulsante adds one before choosing the
    // command: 0 prints, 1 leaves, 2 opens. Both places must change together.
    connect(CmdStampa, &QPushButton::clicked, this, [this] { ClickPulsante(0); });
    connect(Uscita, &QPushButton::clicked, this, [this] { ClickPulsante(1); });
    connect(CmdApri, &QPushButton::clicked, this, [this] { ClickPulsante(2); });
    centerWindow(this);
}

void VisualizzatoreDocumenti::Form_Load() {
    const auto step = [this](const std::function<void()>& f) { runStep(name(), QStringLiteral("Form_Load"), f); };
    step([&] { createSkinElements(*this, 1, 41); });
    step([&] {
        DisegnaTasto(CmdStampa, 1, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(Uscita, 2, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdApri, 3, QStringLiteral("Marrone"), 1, this, 0);
    });
    step([&] {
        const InterfaceSettings& s = interfaceSettings();
        setBackColor(LstProdBollaFat, s.ListBackColor2);
        setForeColor(LstProdBollaFat, s.ListForeColor2);
    });
    step([&] { CaricaSfondoForm(*this); });
    // Uscita_Click writes the widths under these same two sections with the same count of 15, so a
    // change to the names or the number of columns must be made in both.
    for (const char* section : {"IncassoArticoli", "IncassoListaFatBol"})
        step([&] {
            QString s = QString::fromLatin1(section);
            LeggiLarghezzaCampiLista(LstProdBollaFat->model(), 15, s, LstProdBollaFat->model());
        });
    step([&] { FrTotali.at(1)->setTitle(Traduci(QStringLiteral("Iva")) + QString(10, QLatin1Char(' ')) + Traduci(QStringLiteral("Imponibile"))); });
}

void VisualizzatoreDocumenti::Form_Activate() { CaricaCorpo(TxtTipoDocumento->text()); }

// Reads first and touches the window afterwards, so the controls are updated in one place whether
// the reading succeeded or threw. The caption, the list and the totals each depend on their own
// field of the result.
void VisualizzatoreDocumenti::CaricaCorpo(const QString& kind) {
    ViewerRows rows;
    // A load that fails is logged and ends there: its caption and the rows read until then are
    // shown (never the document shown before), without totals, the header frame as it was.
    try {
        // The form with an output argument is used because a returned value would be lost on a
        // throw; rows lives outside the try and keeps what was read so far.
        readDocumentRows({kind, TxtNumDocumento->text(), TxtDataDoc->text(), TxtCodFornitore->text()}, rows);
    } catch (...) {
        SegnalaErrore(name(), QStringLiteral("CaricaCorpo"), currentError().description, QString::number(currentError().number));
        rows.complete = false;
    }
    if (rows.captionSet) FrDatiFatScontrino->setTitle(rows.caption);
    ListModel& m = LstProdBollaFat->model();
    // Tested before the source, so a kind without rows hides the list whatever the source says.
    // The hiding lasts, which is why the other branch calls show() again for the next document.
    if (rows.hideList) LstProdBollaFat->hide();
    else if (rows.source != RowSource::None) {
        LstProdBollaFat->show();
        m.clear();
        for (const QStringList& cells : rows.rows) {
            // Cell 0 becomes the item itself and cells 1 to 14 its sub-items under the same index,
            // so cells[9] lands under "Totale". changed() comes once, after the last row.
            ListItem& item = m.add(cells[0]);
            for (int c = 1; c < cells.size(); ++c) item.setSubItems(c, cells[c]);
        }
        m.changed();
    }
    if (!rows.complete) return;
    // Must follow the filling of the list: the totals are computed from the list's model, not from
    // rows.rows.
    if (rows.source != RowSource::None) CalcolaTotaliCorp();
    FrDatiFatScontrino->show();
}

// Passes the rates in the order of the in-memory table, so slot i of the result, element i of the
// table and row i of the labels belong together. Besides filling the labels, documentTotals
// rewrites the rate and amount cells of the list.
void VisualizzatoreDocumenti::CalcolaTotaliCorp() {
    runStep(name(), QStringLiteral("CalcolaTotaliCorp"), [&] {
        std::vector<int> rates;
        for (const RecordAliquotaRam& a : AliquoteRam()) rates.push_back(a.AliquotaIVA);
        const ViewerTotals t = documentTotals(LstProdBollaFat->model(), rates);
        // Guards against a table with fewer than four slots: with two, indexes 2 and 3 give a
        // default amount instead of reading past the vector.
        const auto slot = [&](const std::vector<platform::Currency>& v, size_t i) { return i < v.size() ? v[i] : platform::Currency(); };
        LblTotaleFattura->setText(amountText(t.total, false));
        LblTotaleImponibile->setText(amountText(t.taxable, false));
        LblTotaleIva->setText(amountText(t.vat, false));
        // The three arrays run in parallel, indexed by slot, and their order is that of the rows
        // on screen from top to bottom.
        QLabel* taxable[] = {LblImp20, LblImp10, LblImp4, LblImp0};
        QLabel* vat[] = {LblIva20, LblIva10, LblIva4, nullptr};
        QLabel* captions[] = {Label1, Label10, Label3, Label9};
        // Each row is captioned by the rate of its slot (a slot the table lacks shows none).
        const size_t realRates = AliquoteRam().empty() ? 0 : AliquoteRam().size() - 1;
        // The last element of the table gets no caption: with four elements realRates is 3, so
        // rows 0 to 2 show a rate and row 3 a blank caption beside its taxable amount. The test
        // for an empty table keeps the unsigned size() - 1 from wrapping.
        for (size_t i = 0; i < 4; ++i) {
            taxable[i]->setText(amountText(slot(t.slotTaxable, i), false));
            if (vat[i]) vat[i]->setText(amountText(slot(t.slotVat, i), false));
            captions[i]->setText(i < realRates ? QString::number(AliquoteRam()[i].AliquotaIVA) + QLatin1Char('%') : QString());
        }
    });
}

// Plays the button effect as a step of its own, then runs the command. An index outside 0 to 2
// runs no command.
void VisualizzatoreDocumenti::ClickPulsante(int index) {
    runStep(name(), QStringLiteral("EseguiTasto"), [&] { EffettoTasto(index, this, 1); });
    switch (index + 1) {
    case 1: CmdStampa_Click(); break;
    case 2: Uscita_Click(); break;
    case 3: CmdApri_Click(); break;
    default: break;
    }
}

// Chooses the window by looking for words inside the kind, so the order of the tests decides.
// "Carico=DDT" also contains "DDT" and would open the delivery note editor if the goods load
// marker were not tested first.
void VisualizzatoreDocumenti::CmdApri_Click() {
    const QString k = TxtTipoDocumento->text();
    const QString n = TxtNumDocumento->text();
    runStep(name(), QStringLiteral("CmdApri_Click"), [&] {
        if (k.contains(QStringLiteral("Carico="))) return;
        // The document is loaded into the editor before the modal Show, so the window appears
        // already filled.
        const auto openSaved = [&](commercial::DocumentKind kind) {
            FrmBollaMag& editor = form<FrmBollaMag>();
            editor.openSavedDocument(kind, n);
            editor.Show(vbModal);
        };
        if (k.contains(parolaChiave(QStringLiteral("Fattura")))) return openSaved(commercial::DocumentKind::Invoice);
        if (k.contains(QStringLiteral("DDT"))) return openSaved(commercial::DocumentKind::DeliveryNote);
        // A customer card has no editor to open here, so the command ends quietly.
        if (k.contains(QStringLiteral("Scheda="))) return;
        // A receipt listed by its stored kind (the stock exits) is the station's receipt too.
        if (k == Traduci(QStringLiteral("Scontrino")) || shownKind(k) == Traduci(QStringLiteral("Scontrino")) || k == QLatin1String("-")) {
            // A date that cannot be read is no error: day stays empty and the history is still
            // opened with the number.
            std::optional<QDate> day;
            try {
                day = readRegionalDate(TxtDataDoc->text());
            } catch (...) {
            }
            receiptHistory().open({HistoryKind::CashDesk, n, day});
        }
    });
}

// Compares the whole kind, without regard to case, where CmdApri_Click looks for a part of it. The
// heading found also serves as the permission to print: a kind that matches none of the four words
// leaves it empty and nothing is printed.
void VisualizzatoreDocumenti::CmdStampa_Click() {
    runStep(name(), QStringLiteral("CmdStampa_Click"), [&] {
        // The kind as given or, given as its stored keyword, as the station shows it.
        const QString given = TxtTipoDocumento->text();
        const QString k = given.toUpper(), shown = shownKind(given).toUpper();
        const auto is = [&](const QString& word) { return k == word.toUpper() || shown == word.toUpper(); };
        QString heading;
        if (is(parolaChiave(QStringLiteral("Fattura")))) heading = QStringLiteral("Stampa Fattura");
        else if (is(parolaChiave(QStringLiteral("DDT")))) heading = QStringLiteral("Stampa DDT");
        else if (is(Traduci(QStringLiteral("SCONTRINO")))) heading = QStringLiteral("Stampa Scontrino");
        else if (is(Traduci(QStringLiteral("SCHEDA")))) heading = QStringLiteral("Stampa Lista Fatture");
        if (heading.isEmpty()) return;
        QString title = Traduci(QStringLiteral("Stampa del")) + QLatin1Char(' ') + regionalShortDate(platform::clock().now().date());
        qint32 customer = 0;
        // The foot sums the quantities ("Q.tà") and the amounts ("Totale") of the rows.
        StampaLista(LstProdBollaFat->model(), title, heading, 10, 3, 10, 0, QString(), customer);
    });
}

// Saves the column widths before Unload, while the list is still at hand, under both sections that
// Form_Load reads.
void VisualizzatoreDocumenti::Uscita_Click() {
    for (const char* section : {"IncassoArticoli", "IncassoListaFatBol"})
        runStep(name(), QStringLiteral("Uscita_Click"), [&] {
            QString s = QString::fromLatin1(section);
            ScriviLarghezzaCampiLista(LstProdBollaFat->model(), 15, s);
        });
    Unload();
}

// ---- The viewer as other windows use it ----

namespace {

class WindowViewer : public DocumentViewer {
public:
    // The boxes are filled before Show because activation reads them at once; text set after the
    // modal call would come too late for the load.
    void open(const DocumentViewRequest& r) override {
        VisualizzatoreDocumenti& w = form<VisualizzatoreDocumenti>();
        w.TxtNumDocumento->setText(r.number);
        w.TxtTipoDocumento->setText(r.kind);
        if (r.date) w.TxtDataDoc->setText(*r.date);
        w.TxtCodFornitore->setText(r.supplierCode);
        w.Show(vbModal);
    }
};

// The viewer is a function-local static, so it outlives this initializer and a reference kept by
// the installer stays valid.
const bool installed = [] {
    static WindowViewer viewer;
    installDocumentViewer(viewer);
    return true;
}();

}  // namespace
