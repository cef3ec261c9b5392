// The invoice-from-receipts window: layout, start-up, the receipt and row lists, the customer
// header, the invoices issued and their reload, the totals, and issuing with its three outputs.
#include "documents/invoices/frmfatture.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/comboentries.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/settings/companydata.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "documents/invoices/invoicea4.h"
#include "documents/invoices/invoiceoutputs.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "printing/previewloader.h"
#include "printing/previewpdf.h"
#include "restaurant/bill/billfiles.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

using platform::Currency;
using namespace invoices;

namespace {

// The same name serves as object name, factory key and the key showFilled searches by; if they
// differed, an open window would not be found and replaced.
const QString kName = QStringLiteral("frmFatture");
// Form_Load reads the column widths of the two lists under these section names and CmdClose_Click
// writes them back, so renaming one loses the widths already saved.
const QString kReceiptsSection = QStringLiteral("LstScontriniFattura");
const QString kRowsSection = QStringLiteral("LstProdottiperFatt");

// The window as the restaurant's invoice windows reach it.
class Window final : public InvoiceFromReceipts {
public:
    void showFilled(const InvoiceHandOver& invoice) override {
        if (Form* old = formregistry::find(kName)) old->Unload();  // each hand-over starts afresh
        frmFatture& w = form<frmFatture>();
        w.fillFrom(invoice);
        w.Show(vbModal);
    }
};

// The lambda runs during static initialisation, before main; the bool exists only to make that
// happen. The installer is merely stored here and hands out the window when it is called. Window
// is a local static, so the pointer placed in the services stays valid until the program ends.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<frmFatture>(); });
    addDocumentServicesInstaller([](DocumentServices& s) {
        static Window window;
        s.invoiceFromReceipts = &window;
    });
    return true;
}();

// An output option a finger chooses anywhere on its row, not only on its mark and caption.
class OptionButton final : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width) {
    auto* l = named(new QLabel(text, parent), name);
    setTwipsGeometry(l, left, top, width, 330);
    return l;
}
// A limit of 0 leaves Qt's own maximum length in place.
QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width, int limit = 0) {
    auto* t = named(new QLineEdit(parent), name);
    setTwipsGeometry(t, left, top, width, 420);
    if (limit > 0) t->setMaxLength(limit);
    return t;
}
QPushButton* key(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height = 540) {
    auto* b = named(new QPushButton(text, parent), name);
    setTwipsGeometry(b, left, top, width, height);
    return b;
}

// Each column is given as heading, width and alignment. The headings are read as UTF-8, and
// editing is switched off so that a user cannot change a cell apart from the figures kept with its
// item.
ListView* list(QWidget* parent, const char* name, std::initializer_list<std::tuple<const char*, int, int>> columns) {
    auto* v = named(new ListView(parent), name);
    ListModel& m = v->model();
    m.Name = QString::fromLatin1(name);
    for (const auto& [text, width, align] : columns) m.addColumn(QString::fromUtf8(text), width, align);
    m.changed();
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return v;
}

}  // namespace

// The two control arrays are constructed before build() runs, because build() places its captions
// and options in them.
frmFatture::frmFatture() : LblReparto(this, "LblReparto"), OpStampa(this, "OpStampa") { build(); }

// Controls are created first and connected last, so nothing set during construction can reach a
// handler. Positions and sizes are in twips.
void frmFatture::build() {
    setObjectName(kName);
    setCaption(QStringLiteral("Emissione Fattura da Scontrino"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 15240, 11160);

    // Receipts of the day and the rows of the chosen one.
    label(this, "Label1", QStringLiteral("Data"), 120, 150, 600);
    MaskDal = named(new QDateEdit(this), "MaskDal");
    MaskDal->setCalendarPopup(true);
    MaskDal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setTwipsGeometry(MaskDal, 780, 90, 1800, 450);
    CmdCerca = key(this, "CmdCerca", QStringLiteral("Cerca"), 2700, 60, 1500, 510);
    LblProdotti = label(this, "LblProdotti", QStringLiteral("Elenco Ricevute"), 120, 660, 3000);
    // The first heading belongs to the item's own text and the others to SubItems 1 to 8, in the
    // order VisualizzaRicevute fills them. Form_Load and CmdClose_Click pass the count 9, so a new
    // column must be added in all of these places.
    LstRicevute = list(this, "LstRicevute",
                       {{"Num", 700, 0}, {"Data", 1500, 2}, {"Ora", 1500, 2}, {"Tavolo", 1200, 2}, {"Coperti", 1000, 2},
                        {"Importo ", 1650, 1}, {"Cameriere", 2000, 2}, {"Comanda", 1000, 2}, {"Sconto", 1440, 0}});
    setTwipsGeometry(LstRicevute, 60, 1020, 8700, 3900);
    LdbDettaglioProd = label(this, "LdbDettaglioProd", QStringLiteral("Descrizione Prodotti"), 120, 5040, 3000);
    // Here too the order is shared: setRows fills the cells in this order, rows() reads them back
    // by number for an item without its Row, and CalcolaTotali checks SubItems 3, the price. The
    // count 7 is repeated where widths are read and saved and where the preview is made.
    LstProdotti = list(this, "LstProdotti",
                       {{"Cod_Articolo", 0, 0}, {"Descrizione", 2400, 0}, {"Q.ta", 600, 1}, {"Prezzo", 1000, 1},
                        {"Reparto", 1440, 0}, {"IVA", 600, 1}, {"P_netto", 0, 1}});
    setTwipsGeometry(LstProdotti, 60, 5400, 8700, 3900);
    Label3 = label(this, "Label3", QStringLiteral(" Per stampare una fattura, seleziona uno scontrino dall'elenco e compila i dati del cliente"),
                   60, 9420, 8700);
    Label3->setWordWrap(true);
    setTwipsHeight(Label3, 600);

    // Customer header.
    FrDatiCliente = named(new QGroupBox(QStringLiteral("Dati Cliente per Fattura"), this), "FrDatiCliente");
    setTwipsGeometry(FrDatiCliente, 8880, 60, 6300, 4860);
    QWidget* f = FrDatiCliente;
    // The index is the caption's place in LblReparto, not its place on screen: "Data" is 3 but
    // "Ragione Sociale", below it, is 0. Form_Load colours places 0 to 7, so each of them must be
    // filled here.
    const auto caption = [&](int i, const QString& text, int left, int top, int width) {
        QLabel* l = LblReparto.place(i, new QLabel(text));
        l->setParent(f);
        setTwipsGeometry(l, left, top, width, 330);
    };
    caption(1, QStringLiteral("Progressivo"), 120, 390, 1500);
    txtProg = textBox(f, "txtProg", 1680, 330, 1800, 30);
    caption(3, QStringLiteral("Data"), 3600, 390, 700);
    txtDataFat = textBox(f, "txtDataFat", 4320, 330, 1800);
    // The mask keeps the date as day, month and four-digit year; issue() relies on this when it
    // takes the last four characters as the year.
    txtDataFat->setInputMask(QStringLiteral("99/99/9999"));
    txtDataFat->setToolTip(QStringLiteral("...giorno mese anno"));
    caption(0, QStringLiteral("Ragione Sociale"), 120, 960, 1500);
    txtIntesta = named(new QComboBox(f), "txtIntesta");
    txtIntesta->setEditable(true);
    setTwipsGeometry(txtIntesta, 1680, 900, 3720, 450);
    CmdModPagF = key(f, "CmdModPagF", QStringLiteral("..."), 5520, 870, 660, 510);
    caption(2, QStringLiteral("Indirizzo"), 120, 1590, 1500);
    txtIndirizzo = textBox(f, "txtIndirizzo", 1680, 1530, 4500, 30);
    caption(4, QString::fromUtf8("Cap e Città:"), 120, 2190, 1500);
    txtCap = textBox(f, "txtCap", 1680, 2130, 900, 5);
    txtCitta = textBox(f, "txtCitta", 2700, 2130, 3480, 30);
    caption(5, QStringLiteral("Codice Fiscale"), 120, 2790, 1500);
    txtCodFisc = textBox(f, "txtCodFisc", 1680, 2730, 4500, 16);
    caption(7, QStringLiteral("Partita Iva"), 120, 3390, 1500);
    txtPIVA = textBox(f, "txtPIVA", 1680, 3330, 4500, 11);
    caption(6, QStringLiteral("Note"), 120, 3990, 1500);
    TxtNote = textBox(f, "TxtNote", 1680, 3930, 4500, 50);

    // Output options, the invoices issued, the totals.
    Frame1 = named(new QGroupBox(QStringLiteral("Opzioni stampa"), this), "Frame1");
    setTwipsGeometry(Frame1, 8880, 5040, 6300, 1380);
    // The order is fixed: the index is cast to Output in OpStampa_Click, and output() tests places
    // 0, 1 and 2 for the A4 printer, the pre-bill printer and the preview.
    const char* outputs[] = {"Stampante A4", "Stampante preconto", "Anteprima"};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* o = OpStampa.place(i, new OptionButton(QString::fromLatin1(outputs[i])));
        o->setParent(Frame1);
        // Two options to a line: 0 and 1 sit side by side at top 330, while 2 starts the next line
        // at 330 + 480 = 810.
        setTwipsGeometry(o, 120 + (i % 2) * 3000, 330 + (i / 2) * 480, 2880, 420);
        connect(o, &QRadioButton::clicked, this, [this, i] { OpStampa_Click(i); });
    }
    label(this, "Label2", QStringLiteral("Elenco Fatture"), 8940, 6600, 1800);
    cmbFatture = named(new QComboBox(this), "cmbFatture");
    cmbFatture->setEditable(true);
    setTwipsGeometry(cmbFatture, 10800, 6540, 4380, 450);
    LblTotImponibile = label(this, "LblTotImponibile", QStringLiteral("Imponibile"), 8940, 7260, 6240);
    LblTotIva = label(this, "LblTotIva", QStringLiteral("Iva"), 8940, 7680, 6240);
    LblTotaleFattura = label(this, "LblTotaleFattura", QStringLiteral("Totale Fattura"), 8940, 8100, 6240);
    // These boxes are never shown and only hold values: CalcolaTotali writes the three totals that
    // previewOutput reads, and TxtNomeFile keeps the file name that output() routes to the
    // pre-bill printer.
    TxtTotaleImponibile = textBox(this, "TxtTotaleImponibile", 0, 0, 600);
    TxtTotaleIva = textBox(this, "TxtTotaleIva", 0, 0, 600);
    TotTotaleFattura = textBox(this, "TotTotaleFattura", 0, 0, 600);
    TxtNomeFile = textBox(this, "TxtNomeFile", 0, 0, 600);
    for (QLineEdit* hidden : {TxtTotaleImponibile, TxtTotaleIva, TotTotaleFattura, TxtNomeFile}) hidden->hide();

    // Commands.
    CmdElimina = key(this, "CmdElimina", QStringLiteral("Elimina"), 8880, 10260, 1800, 780);
    CmdStampaFattura = key(this, "CmdStampaFattura", QStringLiteral("Stampa"), 10860, 10260, 1800, 780);
    CmdClose = key(this, "CmdClose", QStringLiteral("Esci"), 13380, 10260, 1800, 780);
    ImgHelp = key(this, "ImgHelp", QStringLiteral("?"), 60, 10260, 780, 780);
    CmdRicarica = key(this, "CmdRicarica", QStringLiteral("Ricarica Fattura"), 0, 0, 1800);
    CmdRicarica->hide();
    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Caricamento"), this), "CaricamentoInCorso");
    setTwipsGeometry(CaricamentoInCorso, 4620, 4200, 6000, 1800);
    label(CaricamentoInCorso, "Label4", QStringLiteral("Attendere!"), 240, 360, 5520);
    label(CaricamentoInCorso, "Label5", QStringLiteral("Caricamento in corso..."), 240, 780, 5520);
    ProgressBar1 = named(new QProgressBar(CaricamentoInCorso), "ProgressBar1");
    // A range from 0 to 0 makes Qt show a moving busy bar with no percentage.
    ProgressBar1->setRange(0, 0);
    setTwipsGeometry(ProgressBar1, 240, 1200, 5520, 360);
    CaricamentoInCorso->hide();
    createSkinArrays();

    connect(CmdCerca, &QPushButton::clicked, this, [this] { CmdCerca_Click(); });
    connect(LstRicevute, &ListView::ItemClick, this, [this](int) { LstRicevute_Click(); });
    // activated fires only when the user picks an entry. Filling the combo or setting its text
    // from code therefore does not look up a customer or overwrite the address boxes.
    connect(txtIntesta, QOverload<int>::of(&QComboBox::activated), this, [this](int) { txtIntesta_Click(); });
    connect(CmdModPagF, &QPushButton::clicked, this, [this] { CmdModPagF_Click(); });
    // Picking an invoice reloads it at once, through the same handler as the hidden CmdRicarica
    // key.
    connect(cmbFatture, QOverload<int>::of(&QComboBox::activated), this, [this](int) { CmdRicarica_Click(); });
    connect(CmdRicarica, &QPushButton::clicked, this, [this] { CmdRicarica_Click(); });
    connect(CmdStampaFattura, &QPushButton::clicked, this, [this] { CmdStampaFattura_Click(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { CmdClose_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { runStep(name(), QStringLiteral("ImgHelp_Click"), [&] { ApriManualeForm(this, 0); }); });
    centerWindow(this);
}

void frmFatture::Form_Load() {
    const auto step = [&](const std::function<void()>& f) { runStep(name(), QStringLiteral("Form_Load"), f); };
    // The day is read once, so the receipt date, the invoice date and the number text agree even
    // when the window opens around midnight. MaskDal must be set before the receipts are listed
    // further down, because VisualizzaRicevute reads its day from there.
    const QDate today = platform::clock().now().date();
    step([&] { MaskDal->setDate(today); });
    step([&] { txtDataFat->setText(today.toString(QStringLiteral("dd/MM/yyyy"))); });
    step([&] {
        next_ = VisualizzaProgressivoFattura();
        txtProg->setText(progressText(next_, today));
    });
    step([&] {
        const Output o = stationOutput();
        // setChecked does not emit clicked, so OpStampa_Click is not run by this; that is why
        // chooseOutput is called separately below. With None, no place matches and no option is
        // ticked.
        for (int i = 0; i < 3; ++i) OpStampa.at(i)->setChecked(i == o);
        // The window opens on "Anteprima": taking it again changes no option and writes nothing.
        if (o != None && o != Preview) chooseOutput(o);
    });
    step([&] {
        QString section = kReceiptsSection;
        LeggiLarghezzaCampiLista(LstRicevute->model(), 9, section, LstRicevute->model());
        section = kRowsSection;
        LeggiLarghezzaCampiLista(LstProdotti->model(), 7, section, LstProdotti->model());
    });
    step([&] { VisualizzaRicevute(); });
    step([&] { ElencaClientiFattura(); });
    step([&] { ElencaFatture(); });
    step([&] { createSkinElements(*this, 1, 41); });
    step([&] {
        DisegnaTasto(CmdElimina, 1, QStringLiteral("Blu"), 3, this, 0);
        DisegnaTasto(CmdStampaFattura, 2, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(CmdClose, 3, QStringLiteral("Grigio"), 1, this, 0);
    });
    step([&] {
        const InterfaceSettings& s = interfaceSettings();
        setBackColor(LstRicevute, s.ListBackColor1);
        setForeColor(LstRicevute, s.ListForeColor1);
        setBackColor(LstProdotti, s.ListBackColor2);
        setForeColor(LstProdotti, s.ListForeColor2);
        setBackColor(this, s.Sfondo1);
        setForeColor(LblProdotti, s.ListTitleColor1);
        setForeColor(LdbDettaglioProd, s.ListTitleColor1);
        setForeColor(FrDatiCliente, s.ListTitleColor2);
        setBackColor(FrDatiCliente, s.Sfondo2);
        for (int i = 0; i <= 7; ++i) {
            setBackColor(LblReparto.at(i), s.Sfondo2);
            setForeColor(LblReparto.at(i), s.ListTitleColor2);
        }
    });
    step([&] { CaricaSfondoForm(*this); });
}

// ---- Receipts and rows ----

void frmFatture::VisualizzaRicevute() {
    ListModel& m = LstRicevute->model();
    m.clear();
    // receipts_ keeps the order it was read in, while the list shows it reversed.
    // VisualizzaProdotti depends on both having the same length and opposite order, so they must
    // be filled together.
    receipts_ = receiptsOfDay(MaskDal->date(), fiscalDevice().NameHD);
    for (const Receipt& r : receipts_) {
        ListItem& item = m.add(r.codice, 1);  // each at the top: the latest first
        int k = 1;
        for (const QString& cell : {r.data, r.ora, r.tavolo, r.coperti, r.importo, r.cameriere, r.comanda, r.sconto})
            item.setSubItems(k++, cell);
    }
    m.changed();
}

void frmFatture::LstRicevute_Click() {
    runStep(name(), QStringLiteral("VisualizzaLista"), [&] { VisualizzaProdotti(LstRicevute->model().selectedIndex()); });
}

void frmFatture::VisualizzaProdotti(int index) {
    // The list counts from 1. An index below 1, as when nothing is selected, or beyond the
    // receipts leaves the rows and totals as they are.
    if (index < 1 || index > static_cast<int>(receipts_.size())) return;
    // With five receipts, list row 1 is receipts_[4] and row 5 is receipts_[0]. The receipt is
    // copied, so it stays valid when a later search replaces receipts_.
    chosen_ = receipts_[receipts_.size() - index];  // the list runs latest first
    // Another receipt means another invoice: with recorded_ empty, issue() no longer treats the
    // number in the box as one already recorded and checks it again.
    recorded_.clear();
    setRows(receiptRows(*chosen_));
    CalcolaTotali();  // the totals shown are those of the rows shown
}

// Each list row keeps the row it shows; the list's texts are drawn from it and never read back.
void frmFatture::setRows(const std::vector<Row>& rows) {
    ListModel& m = LstProdotti->model();
    m.clear();
    for (const Row& r : rows) {
        ListItem& item = m.add(r.codice);
        int k = 1;
        for (const QString& cell : {r.descrizione, r.quantita, r.prezzo, r.reparto, r.iva, r.netto}) item.setSubItems(k++, cell);
        // The whole Row travels with its item; rows() takes it from here for the totals and the A4
        // print, so no figure has to be parsed back from its text.
        item.Value = QVariant::fromValue(r);
    }
    m.changed();
}

std::vector<Row> frmFatture::rows() const {
    std::vector<Row> out;
    for (const ListItem& i : LstProdotti->model().items()) {
        if (!i.Value.canConvert<Row>()) {
            // A row put in without its figures is a fault of what filled the list: it counts nothing.
            TracciaErrore(AppError(5, QStringLiteral("Invoice row without its figures: ") + i.SubItems(1)), name(),
                          QStringLiteral("LstProdotti"));
            // The cells are copied so that the row still appears in print, with its amounts left
            // empty and the restaurant's VAT rate.
            out.push_back({i.Text, i.SubItems(1), i.SubItems(2), i.SubItems(3), i.SubItems(4), i.SubItems(5), i.SubItems(6), {}, {},
                           restaurantVatRate()});
            continue;
        }
        out.push_back(i.Value.value<Row>());
    }
    return out;
}

void frmFatture::VisualizzaLista() {}

// "Cerca" lists the receipts of the day chosen in MaskDal.
void frmFatture::CmdCerca_Click() {
    runStep(name(), QStringLiteral("CmdCerca_Click"), [&] { VisualizzaRicevute(); });
    VisualizzaLista();
}

// ---- Number and invoices issued ----

qint32 frmFatture::VisualizzaProgressivoFattura() { return nextInvoiceNumber(); }

void frmFatture::ElencaFatture() {
    setComboEntries(cmbFatture, issuedInvoices() << QStringLiteral(" "));  // in one go: a year's thousands of invoices
}

// Shows an issued invoice again. Its rows come from savedInvoice, and the customer is sought in
// three ways, each tried only if the one before found nothing: by code, by name, then by the name
// in the invoice's file. If all fail, the customer boxes are emptied.
void frmFatture::CmdRicarica_Click() {
    const QString number = cmbFatture->currentText();
    txtProg->setText(number);
    TxtNomeFile->clear();
    // Neither a chosen receipt nor a recorded number may survive from the invoice shown before.
    // Printing the reloaded invoice then goes through the number check in issue(), which offers a
    // reprint instead of recording it twice.
    chosen_.reset();
    recorded_.clear();
    const SavedInvoice s = savedInvoice(number);
    setRows(s.rows);
    // This comes before the customer search because the file look-up below uses the number and
    // date from the boxes. Without a saved date, the date already shown stays.
    if (!s.data.isEmpty()) txtDataFat->setText(s.data);
    // Declared outside the step so that the result can be used after it. An invoice that is not
    // recorded leaves it at 0, which leads to empty customer boxes.
    int index = 0;
    runStep(name(), QStringLiteral("CmdRicarica_Click"), [&] {
        if (!s.recorded) return;
        TxtNomeFile->setText(s.nomeFile);
        bool isCode = false;
        const qint32 code = s.servizio.trimmed().toInt(&isCode);
        if (isCode)
            index = CercaCodClienteRam(code);
        else  // an empty code, or one that is no number: its look-up fails, and the one by name follows
            TracciaErrore(AppError(13, QStringLiteral("Type mismatch: customer code '%1'").arg(s.servizio)), name(),
                          QStringLiteral("CmdRicarica_Click"));
        if (index < 1) {
            QString byName = s.note;
            index = CercaNomeClienteRam(byName);
        }
        if (index < 1) {
            const QString file = CercaNomeFileRicFat(txtProg->text(), txtDataFat->text());
            // The file found replaces the saved name even when it is empty, and it is this name
            // that the pre-bill printer is given later.
            TxtNomeFile->setText(file);
            QString fromFile = file.isEmpty() ? QString() : CercaClienteFileRicFat(file);
            if (!fromFile.trimmed().isEmpty()) index = CercaNomeClienteRam(fromFile);
        }
    });
    // Customers are counted from 1, so 0 means none; the upper limit keeps an index from reaching
    // past the end of the table.
    if (index >= 1 && index < static_cast<int>(ClientiRam().size())) {
        const RecordClienteRam& c = ClientiRam()[index];
        txtIntesta->setEditText(c.Ragione_Sociale);
        txtIndirizzo->setText(c.Indirizzo);
        txtCap->setText(c.Cap);
        txtCitta->setText(c.Citta);
        txtCodFisc->setText(c.Cod_Fisc);
        txtPIVA->setText(c.P_IVA);
        TxtNote->clear();
    } else {
        AzzeraDatiCliente();
    }
    CalcolaTotali();
}

// Fills the window from an invoice already recorded elsewhere. Setting recorded_ to the number
// shown makes issue() return before recordInvoice, so printing adds no second record; if the user
// changes the number, that shortcut no longer applies. No receipt is chosen, since the rows arrive
// ready.
void frmFatture::fillFrom(const InvoiceHandOver& h) {
    txtIntesta->setEditText(h.intestazione);
    txtIndirizzo->setText(h.indirizzo);
    txtCap->hide();  // the restaurant invoice has no post code of its own
    txtCitta->setText(h.citta);
    txtPIVA->setText(h.partitaIva);
    TxtNote->setText(h.note);
    txtCodFisc->setText(h.codiceFiscale);
    txtProg->setText(h.numero);
    setRows(h.righe);
    chosen_.reset();
    recorded_ = h.numero;  // recorded by the restaurant invoice window
    VisualizzaProgressivoFattura();
    VisualizzaLista();
    CalcolaTotali();  // the totals shown are those of the rows handed over
}

// ---- Customer header ----

void frmFatture::ElencaClientiFattura() {
    txtIntesta->clear();
    txtIntesta->setEditText(QString());
    // The names are collected before the combo is touched, so one call can fill it whatever the
    // query returned.
    QStringList names;
    runStep(name(), QStringLiteral("ElencaClientiFattura"), [&] {
        platform::Rows q(DbPuntoCassa, QStringLiteral("SELECT Ragione_Sociale FROM Clienti ORDER BY ragione_sociale"));
        while (q.next()) names << q.text(0);  // cell by cell: 50,000 names
    });
    setComboEntries(txtIntesta, names << QStringLiteral(" "));  // in one go: a site's 50,000 customers
    // Filling a combo box can select its first entry, which would look like a chosen customer; the
    // selection and the text are therefore both cleared afterwards.
    txtIntesta->setCurrentIndex(-1);
    txtIntesta->setEditText(QString());
}

void frmFatture::txtIntesta_Click() { VisualizzaDatiCliente(); }

void frmFatture::VisualizzaDatiCliente() {
    runStep(name(), QStringLiteral("VisualizzaDatiCliente"), [&] {
        const qint32 code = CercaNomeCliente(txtIntesta->currentText());
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Indirizzo, Cap, Citta, Cod_Fisc, P_IVA FROM Clienti "
                                                        "WHERE codice = ?"),
                                         {code});
        // A name without a matching customer empties all five boxes, so the address of the
        // previous customer cannot end up on the invoice. The notes are left alone.
        const bool found = q.next();
        // The boxes stand in the same order as the columns of the SELECT and are filled by
        // position; change both together.
        QLineEdit* fields[] = {txtIndirizzo, txtCap, txtCitta, txtCodFisc, txtPIVA};
        for (int i = 0; i < 5; ++i) fields[i]->setText(found ? q.value(i).toString() : QString());
    });
}

void frmFatture::AzzeraDatiCliente() {
    // The name becomes a single space. issue() trims before it checks, so this still counts as
    // missing.
    txtIntesta->setEditText(QStringLiteral(" "));
    for (QLineEdit* e : {txtIndirizzo, txtCap, txtCitta, txtCodFisc, txtPIVA, TxtNote}) e->clear();
}

void frmFatture::CmdModPagF_Click() {
    runStep(name(), QStringLiteral("CmdModPagF_Click"), [&] {
        Form* f = formByName(QStringLiteral("frmClienti"));
        // If the form cannot be had, only this step ends; the customer list below is still read
        // again.
        if (!f) return;
        // Several boxes share the name TextCerca, and only the one with index 0 receives the typed
        // name. This is done before the modal Show so that the customer window opens with it.
        for (QLineEdit* box : f->findChildren<QLineEdit*>(QStringLiteral("TextCerca")))
            if (controlIndex(box) == 0) box->setText(txtIntesta->currentText());
        f->Show(vbModal);
    });
    // Picks up customers added or changed in the other window. It also empties the name box, so
    // the customer must be chosen again before issue() accepts the invoice.
    ElencaClientiFattura();
}

// ---- Totals and issuing ----

void frmFatture::CalcolaTotali() {
    runStep(name(), QStringLiteral("CalcolaTotali"), [&] {
        ListModel& m = LstProdotti->model();
        // A price cell that is no number is shown as "0". This runs before rows(), which reads the
        // cells of an item that carries no Row; for the others the totals come from the Row
        // itself.
        for (int i = 1; i <= m.count(); ++i)
            if (!isRegionalNumber(m.item(i).SubItems(3))) m.item(i).setSubItems(3, QStringLiteral("0"));
        m.changed();
        // totals_ keeps what totalsOf returned, for recording, the A4 print and the VAT lines of
        // the preview. Only the copies shown and put in the hidden boxes are rounded to the cent.
        totals_ = totalsOf(rows());
        const QString taxable = amountRegionalText(centsHalfEven(totals_.taxable()));
        const QString vat = amountRegionalText(centsHalfEven(totals_.vat));
        const QString total = amountRegionalText(centsHalfEven(totals_.total));
        // Shown as money; the hidden boxes keep the plain figures the print takes.
        LblTotImponibile->setText(Traduci(QStringLiteral("Imponibile")) + QStringLiteral(": ") + amountDisplay(centsHalfEven(totals_.taxable())));
        LblTotIva->setText(Traduci(QStringLiteral("Iva")) + QStringLiteral(": ") + amountDisplay(centsHalfEven(totals_.vat)));
        LblTotaleFattura->setText(Traduci(QStringLiteral("Totale Fattura")) + QStringLiteral(": ") + amountDisplay(centsHalfEven(totals_.total)));
        TxtTotaleImponibile->setText(taxable);
        TxtTotaleIva->setText(vat);
        TotTotaleFattura->setText(total);
    });
}

// Shows or hides the waiting panel and redraws the print key to match. Both are what
// CmdStampaFattura_Click looks at to refuse a second run, so each call with true needs one with
// false.
void frmFatture::showBusy(bool on) {
    CaricamentoInCorso->setVisible(on);
    runStep(name(), QStringLiteral("CmdStampaFattura_Click"),
            [&] { DisegnaTasto(CmdStampaFattura, 2, QStringLiteral("Verde"), on ? 2 : 1, this, 0); });
}

void frmFatture::CmdStampaFattura_Click() {
    // EseguiPulsante calls this method directly, so a disabled key alone would not keep a second
    // run out.
    if (!CmdStampaFattura->isEnabled() && CaricamentoInCorso->isVisible()) return;  // one run at a time
    // Recording comes before printing. If the print then fails, the invoice stays recorded and the
    // number stays in recorded_, so pressing the key again prints it without recording it twice.
    if (!issue()) return;
    showBusy(true);
    try {
        // An exception is logged and shown but goes no further, so the waiting panel is taken down
        // after a failed print as well.
        output();
    } catch (...) {
        const AppError e = currentError();
        TracciaErrore(e, name(), QStringLiteral("StampaFattura"));
        NewMsgBox(translatePiece(QStringLiteral("Stampa interrotta: ")) + e.description, 48);
    }
    showBusy(false);
}

// Decides whether printing may go on, and records the invoice when it is new. Each missing item
// stops it with its own message before anything is written. True means print: the invoice was just
// recorded, was recorded earlier, or is printed again at the user's wish.
bool frmFatture::issue() {
    if (LstProdotti->model().count() == 0) {
        NewMsgBox(QStringLiteral("Selezionare lo scontrino!"), 64);
        LstRicevute->setFocus();
        return false;
    }
    for (const QString& t : {txtProg->text(), txtIntesta->currentText(), txtIndirizzo->text(), txtCitta->text()})
        if (t.trimmed().isEmpty()) {
            txtIntesta->setFocus();
            NewMsgBox(QStringLiteral("Inserire tutti i dati per la fattura"), 64);
            return false;
        }
    // One of the two is enough; only when both are blank is the invoice refused.
    if (txtPIVA->text().trimmed().isEmpty() && txtCodFisc->text().trimmed().isEmpty()) {
        NewMsgBox(QStringLiteral("Inserire codice fiscale o partita iva"), 64);
        return false;
    }
    const CompanyData& c = companyData();
    // The company's own data must be complete before a number is used up, because recordInvoice
    // runs further down.
    for (const QString& t : {c.NomeTitolare, c.Città, c.RagioneSociale, c.Indirizzo, c.PartitaIVA})
        if (t.isEmpty()) {
            NewMsgBox(QStringLiteral("mancano i dati societari!"), 64);
            return false;
        }
    const QString number = txtProg->text().trimmed();
    // True when this window recorded the number or received it as recorded. The question about a
    // reprint is then skipped; a changed number makes it false and is checked like any other.
    const bool ours = !recorded_.isEmpty() && number == recorded_.trimmed();
    // The number is checked within the year of the invoice: "05/03/2024" gives "2024".
    if (!ours && invoiceNumberInUse(number, txtDataFat->text().trimmed().right(4))) {
        // Type 4 asks Yes or No, and "7" is the answer No. Any other answer goes on to the print
        // without a new record.
        if (NewMsgBox(QString::fromUtf8("Progressivo di fattura già assegnato! Vuoi ristampare?"), 4) == QLatin1String("7")) return false;
        return true;  // printed again, recorded once
    }
    // Brings totals_ up to date with the rows on show, since they are copied into the record
    // below.
    CalcolaTotali();
    if (ours) return true;
    // A new invoice: its number and Fatture row in one unit, before anything is printed.
    Issue i;
    i.cliente = txtIntesta->currentText();
    // Empty when the rows did not come from a receipt chosen in this window. The number typed in
    // the box is not part of the Issue; the one to use comes back from recordInvoice.
    i.receipt = chosen_;
    i.totals = totals_;
    const std::optional<QString> recorded = recordInvoice(i);
    if (!recorded) {
        NewMsgBox(QStringLiteral("Fattura non registrata: stampa annullata"), 48);
        return false;
    }
    // The number returned goes into the box, so the print carries what was recorded, and into
    // recorded_, so a second press counts as a reprint.
    recorded_ = *recorded;
    txtProg->setText(*recorded);
    return true;
}

// Sends the invoice to the one output ticked, and does nothing if none is. The totals are worked
// out again first, because issue() returns early for a reprint without doing so.
void frmFatture::output() {
    CalcolaTotali();
    if (OpStampa.at(0)->isChecked()) {
        A4Invoice a4;
        a4.rows = rows();
        a4.totals = totals_;
        a4.intesta = txtIntesta->currentText();
        a4.indirizzo = txtIndirizzo->text();
        a4.cap = txtCap->text();
        a4.citta = txtCitta->text();
        a4.partitaIva = txtPIVA->text();
        a4.codiceFiscale = txtCodFisc->text();
        a4.numero = txtProg->text();
        a4.data = txtDataFat->text();
        a4.note = TxtNote->text();
        // Two copies, each followed by a message, so the second starts only once the first message
        // is closed.
        for (int copy = 0; copy < 2; ++copy) {
            StampaFatturaA4(a4);
            NewMsgBox(QStringLiteral("Stampa terminata"), 0);
        }
    } else if (OpStampa.at(1)->isChecked()) {
        const QString kind = parolaChiave(QStringLiteral("Fattura")).toUpper();
        for (int copy = 0; copy < 2; ++copy) {
            // This output takes no rows or totals from the window: it is given the file name in
            // TxtNomeFile, twice, with a pause after each copy.
            invoiceOutputs().route(kind, TxtNomeFile->text(), kind, QString());
            Pausa(500);
        }
    } else if (OpStampa.at(2)->isChecked()) {
        previewOutput();
    }
}

void frmFatture::previewOutput() {
    // Slot 0 of the array holds the heading, slot 1 the columns and slot 3 the totals. The fields
    // inside a slot are filled from 1, hence the i + 1 in the loops below.
    PrintJob job;
    RigaStampa& head = job.array[0];
    QString tax;
    // The VAT number and the tax code share one heading line, and each appears only if filled in.
    // issue() has made sure that at least one of them is there.
    if (!txtPIVA->text().trimmed().isEmpty()) tax = Traduci(QStringLiteral("P.I.")) + u' ' + txtPIVA->text() + QStringLiteral("  ");
    if (!txtCodFisc->text().trimmed().isEmpty()) tax += Traduci(QStringLiteral("C.F.")) + u' ' + txtCodFisc->text();
    const QStringList heading = {txtIntesta->currentText(), txtIndirizzo->text(), txtCap->text().trimmed() + u' ' + txtCitta->text(), tax,
                                 parolaChiave(QStringLiteral("Fattura")) + u' ' + txtProg->text(),
                                 Traduci(QStringLiteral("Del")) + u' ' + txtDataFat->text(), QStringLiteral("*")};
    for (int i = 0; i < heading.size(); ++i) head.Testo[i + 1] = heading[i];
    RigaStampa& columns = job.array[1];
    const char* titles[] = {"", "Desc", "Prezzo", "*", "Prezzo", "Prezzo"};
    const qint16 widths[] = {20, 400, 20, 20, 20, 20};
    const qint16 aligns[] = {1, 0, 2, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        columns.Testo[i + 1] = QString::fromLatin1(titles[i]);
        columns.Larghezza[i + 1] = widths[i];
        columns.Allineamento[i + 1] = aligns[i];
    }
    RigaStampa& foot = job.array[3];
    const QString t = TotTotaleFattura->text(), imp = TxtTotaleImponibile->text(), iva = TxtTotaleIva->text();
    const QString texts[] = {t, imp, iva, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), iva, imp, QStringLiteral("0"),
                             QStringLiteral("0"), QStringLiteral("*")};
    const qint16 row2[] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, row3[] = {12, 14, 14, 14, 10, 10, 10, 12, 10, 12},
                 row4[] = {0, -1, -1, -1, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 11; ++i) {
        foot.Testo[i + 1] = texts[i];
        // There are eleven texts but only ten entries in each of the format arrays. The last text
        // is stored before the loop ends, and going on would read past the end of those arrays.
        if (i == 10) break;
        foot.Allineamento[i + 1] = row2[i];
        foot.Dimensione[i + 1] = row3[i];
        foot.Grassetto[i + 1] = row4[i] != 0;
    }
    job.documentTotals = {imp, iva, t, QString()};
    // The summary prints each rate's part as the totals worked it out; the slots above carry
    // only the invoice's whole taxable amount and VAT. A rate whose rows add up to nothing prints no line.
    for (const invoices::RatePart& r : totals_.rates)
        if (r.taxable != Currency() || r.vat != Currency()) job.vatLines.push_back({double(r.rate), r.taxable, r.vat});
    // The preview call takes job by move, so the copy for the PDF has to be made before it.
    const PrintJob kept = job;
    qint16 kind = 2;
    QString listName = QStringLiteral("ListaFatturaAuto");
    CaricaAnteprimaStampa(LstProdotti->model(), 7, kind, listName, PreviewCaller{name()}, QStringLiteral("LanciaPdf"), QString(),
                          std::move(job));
    // Uses the untouched copy, so the PDF is written from the same heading, totals and VAT lines
    // as the preview.
    writePdfCopy(LstProdotti->model(), kept, txtProg->text(), txtDataFat->text(), name());
}

void frmFatture::OpStampa_Click(int index) { chooseOutput(static_cast<Output>(index)); }

void frmFatture::CmdClose_Click() {
    // The widths are saved under the sections and counts that Form_Load reads, and before Unload,
    // while the lists still exist.
    runStep(name(), QStringLiteral("CmdClose_Click"), [&] {
        QString section = kReceiptsSection;
        ScriviLarghezzaCampiLista(LstRicevute->model(), 9, section);
        section = kRowsSection;
        ScriviLarghezzaCampiLista(LstProdotti->model(), 7, section);
    });
    Unload();
}

void frmFatture::EseguiPulsante(int index) {
    runStep(name(), QStringLiteral("EseguiPulsante"), [&] { EffettoTasto(index, this, 1); });
    switch (index) {
    case 1: CmdStampaFattura_Click(); break;
    case 2: CmdClose_Click(); break;
    default: break;
    }
}
