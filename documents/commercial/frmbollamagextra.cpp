// The invoice's additional data: charges and the discount on the total as special rows, the
// footer lines kept per station, the sale causal, the transport of the goods and the due dates.
#include "documents/commercial/frmbollamag.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "documents/commercial/editorcontrols.h"
#include "documents/commercial/totalrows.h"
#include "masterdata/products.h"
#include "platform/clock.h"

#include <QDateEdit>
#include <QGroupBox>

using namespace commercial;
namespace ui = commercial::editor;
using platform::Currency;

namespace {

// The path is built again at each call, so it follows the program folder held in the station state
// at that moment.
QString setUpIni() { return station().programFolder + QStringLiteral("\\SetUp.ini"); }
// The section name goes through parolaChiave. The footer lines are both read and written with this
// helper, so that the two sides meet in the same section.
QString invoiceSection() { return parolaChiave(QStringLiteral("Fattura")); }

// The footer lines when the station has none.
QString defaultFooter(int line) {
    if (line == 1)
        return Traduci(QStringLiteral("Pregasi controllare se i dati della presente fattura sono esatti. Nel caso contrario e mancando "
                                      "una Vs. conferma scritta non ci riterremo ") +
                       QStringLiteral("obbligati in solido come"));
    return QStringLiteral("previsto dall'Art. 41 - D.P.R. del 26/10/72 n.633 e successive modifiche.");
}

}  // namespace

void FrmBollaMag::buildAdditionalData() {
    // Over the window while shown: the lower header and the row list under it.
    FrDatiAggiuntivi = named(new QGroupBox(QStringLiteral("Dati aggiuntivi"), this), "FrDatiAggiuntivi");
    // The height has to hold the ten rows laid out below: the last one starts at 4350 and a
    // control 420 high ends at 4770, inside the 5055 of the frame.
    setTwipsGeometry(FrDatiAggiuntivi, 1320, 3120, 12495, 5055);
    FrDatiAggiuntivi->setAutoFillBackground(true);  // what lies under it does not show through
    QGroupBox* f = FrDatiAggiuntivi;
    // The index is the label's slot in LblCliente, so a new caption needs a number of its own. The
    // 60 twips added to the top set the text lower than the upper edge of the field beside it.
    // With the frame as parent, the label shows and hides together with it.
    const auto caption = [&](int index, const char* text, int left, int top, int width) {
        LblCliente.place(index, ui::label(f, QString::fromUtf8(text), left, top + 60, width))->setParent(f);
    };
    // Top of the k-th row in twips: row(0) is 300, row(1) is 750, row(6) is 3000.
    const auto row = [](int k) { return 300 + 450 * k; };
    caption(53, "Spese Trasporto (lordo)", 120, row(0), 2220);
    TxtSpeseTrasporto = ui::textBox(f, "TxtSpeseTrasporto", 2400, row(0), 1080);
    caption(54, "Spese Incasso (lordo)", 3600, row(0), 2160);
    TxtSpeseIncasso = ui::textBox(f, "TxtSpeseIncasso", 5820, row(0), 1080);
    caption(55, "Sconto sul totale", 7020, row(0), 1800);
    TxtScontoSulTotale = ui::textBox(f, "TxtScontoSulTotale", 8880, row(0), 1080);
    caption(56, "Causale vendita", 120, row(1), 2220);
    TxtCausaleVendita = ui::textBox(f, "TxtCausaleVendita", 2400, row(1), 2400);
    caption(58, "Trasporto a cura", 4920, row(1), 1800);
    TxtTrasporto = ui::textBox(f, "TxtTrasporto", 6780, row(1), 3180);
    caption(59, "Data", 120, row(2), 600);
    TxtDataTrasporto = ui::textBox(f, "TxtDataTrasporto", 780, row(2), 1500);
    caption(60, "Ora", 2400, row(2), 480);
    TxtOraTrasporto = ui::textBox(f, "TxtOraTrasporto", 2940, row(2), 1200);
    caption(61, "Num. Colli", 4260, row(2), 1200);
    TxtNumColli = ui::textBox(f, "TxtNumColli", 5520, row(2), 700);
    caption(62, "Porto", 6360, row(2), 1260);
    TxtPorto = ui::textBox(f, "TxtPorto", 7680, row(2), 2280);
    caption(63, "Aspetto esteriore dei beni", 120, row(3), 2880);
    TxtAspettoEsteriore = ui::textBox(f, "TxtAspettoEsteriore", 3060, row(3), 2700);
    caption(64, "Frasi piè pagina", 5880, row(3), 2000);
    TxtFrase1 = ui::textBox(f, "TxtFrase1", 120, row(4), 9840);
    TxtFrase2 = ui::textBox(f, "TxtFrase2", 120, row(5), 9840);
    // The due dates under the transport and the footer lines.
    caption(65, "Data scadenza", 120, row(6), 1560);
    DataDalRecRep = named(new QDateEdit(f), "DataDalRecRep");
    DataDalRecRep->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DataDalRecRep->setCalendarPopup(true);
    setTwipsGeometry(DataDalRecRep, 1740, row(6), 1800, 420);
    caption(66, "Importo", 120, row(7), 1560);
    TxtImportoScadenze = ui::textBox(f, "TxtImportoScadenze", 1740, row(7), 1800);
    CmdAggiungiData = ui::key(f, "CmdAggiungiData", QStringLiteral("Aggiungi"), 1740, row(8), 1800, 420);
    LstScadenze = ui::listView(f, "LstScadenze", {{"Data", 1440}, {"Importo", 1440}});
    // The height is worked out from the rows, so the list runs from the top of row 6 to the foot
    // of row 9: 4350 + 420 - 3000 = 1770.
    setTwipsGeometry(LstScadenze, 3720, row(6), 3480, row(9) + 420 - row(6));
    // Starting 60 above row 9 with a height of 480, the key ends at 4770, level with the foot of
    // the due date list.
    CmdCloseInfo = ui::key(f, "CmdCloseInfo", QStringLiteral("Chiudi"), 10800, row(9) - 60, 1440, 480);
    // The figures on the keypad of a touch station: amounts with the comma, packages whole.
    for (QLineEdit* amount : {TxtSpeseTrasporto, TxtSpeseIncasso, TxtScontoSulTotale, TxtImportoScadenze}) setFieldKeyboardMode(amount, 8);
    setFieldKeyboardMode(TxtNumColli, 1);
    f->hide();

    connect(CmdMoreInfo, &QPushButton::clicked, this, [this] { CmdMoreInfo_Click(); });
    connect(CmdCloseInfo, &QPushButton::clicked, this, [this] { CmdCloseInfo_Click(); });
    connect(CmdAggiungiData, &QPushButton::clicked, this, [this] { CmdAggiungiData_Click(); });
}

// Over the window, the row list put away under it; on the 800x600 screen over the document tabs,
// the rows left in sight.
void FrmBollaMag::showAdditionalData(bool shown) {
    FrDatiAggiuntivi->setVisible(shown);
    // Siblings created after the frame would otherwise be drawn over it.
    if (shown) FrDatiAggiuntivi->raise();
    if (layout800_) {
        SSTab1->setVisible(!shown);
        return;
    }
    LstProdBollaFat->setVisible(!shown);
    LblListaComposizione->setVisible(!shown);
    LblProdotti->setVisible(!shown);
}

// Both footer lines are read again at each opening, so the boxes start from what the last closing
// stored and not from what they held before.
void FrmBollaMag::CmdMoreInfo_Click() {
    showAdditionalData(true);
    for (int line : {1, 2}) {
        // The question mark is the answer asked for when the key is missing, which tells a missing
        // line from a stored one. Only then does the default text come in.
        QString text = LeggiIni(setUpIni(), invoiceSection(), QStringLiteral("Frase%1PiePagina").arg(line), QStringLiteral("?"));
        if (text == QLatin1String("?")) text = defaultFooter(line);
        QLineEdit* box = line == 1 ? TxtFrase1 : TxtFrase2;
        box->setText(text);
        // With the cursor at the start, a text longer than the box shows its beginning and not its
        // end.
        box->setCursorPosition(0);
    }
}

// Closing is what applies the data. Each part runs in its own runStep, so an error caught in one
// does not keep the next from running.
void FrmBollaMag::CmdCloseInfo_Click() {
    const QString proc = QStringLiteral("CmdCloseInfo_Click");
    const auto step = [&](const std::function<void()>& f) { runStep(name(), proc, f); };
    step([&] {
        showAdditionalData(false);
    });
    step([&] {
        // A text that chargeAmount cannot read becomes "0". This has to come before the discount
        // and charges steps, which take the value out of the optional without testing it.
        for (QLineEdit* box : {TxtSpeseTrasporto, TxtSpeseIncasso, TxtScontoSulTotale})
            if (!chargeAmount(box->text())) box->setText(QStringLiteral("0"));
    });
    // The row of a special product; a missing product refuses the row and says so.
    const auto special = [&](const QString& word, Currency gross) {
        const std::optional<int> row = writeSpecialRow(doc_.rows, word, gross, cmbClienteProdotto->currentText(), TxtNoteMovimento->text());
        if (!row) {
            NewMsgBox(Traduci(QStringLiteral("Prodotto non trovato")) + QStringLiteral(": ") + word, 0, Traduci(QStringLiteral("Dati aggiuntivi")));
            return;
        }
        // The row frame holds the special product last handled.
        const RecordProdottoRam& p = ProdottiRam()[IndiceProdottoCorrente];
        // The flag is set back to its earlier value, not simply to false, so a block already in
        // force when the boxes are filled stays in force.
        const bool blocked = BloccoRicalcoloPrezzi;
        BloccoRicalcoloPrezzi = true;
        TxtNumRecLista->setText(QString::number(*row));
        txtQuantita->setText(QStringLiteral("1"));
        TxtSconto->setText(QStringLiteral("0"));
        TxtCB->setText(p.BarCode);
        TxtProdotto->setText(p.Descrizione);
        BloccoRicalcoloPrezzi = blocked;
    };
    step([&] {
        const Currency discount = *chargeAmount(TxtScontoSulTotale->text());
        // The discount is typed as a positive figure and enters the rows negative: 10 gives a row
        // of -10. Zero writes no row.
        if (discount > Currency(0)) special(discountWord(), -discount);
    });
    step([&] {
        // The two charges share one row: transport 8 and collection 2 give a single row of 10.
        const Currency transport = *chargeAmount(TxtSpeseTrasporto->text()), collection = *chargeAmount(TxtSpeseIncasso->text());
        if (transport > Currency(0) || collection > Currency(0)) special(chargesWord(), transport + collection);
    });
    step([&] {
        ScriviIni(setUpIni(), invoiceSection(), QStringLiteral("Frase1PiePagina"), TxtFrase1->text());
        ScriviIni(setUpIni(), invoiceSection(), QStringLiteral("Frase2PiePagina"), TxtFrase2->text());
    });
    // Drawn and totalled once, after the special rows have been written.
    showRows();
    CalcolaTotali();
}

void FrmBollaMag::CmdAggiungiData_Click() {
    std::vector<DueDate>& due = doc_.invoice.dueDates;
    if (due.size() >= 5) {
        MsgBox(QStringLiteral("Massimo 5 scadenze"));
        return;
    }
    const QString typed = TxtImportoScadenze->text();
    // The typed text is kept beside the amount read from it; the list shows the text as typed.
    due.push_back({regionalShortDate(DataDalRecRep->date()), typed, amountFromText(typed)});
    ListItem& item = LstScadenze->model().add(due.back().date);
    item.setSubItems(1, typed);
    LstScadenze->model().changed();
}
