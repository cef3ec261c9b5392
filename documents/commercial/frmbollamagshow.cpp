// FrmBollaMag: a saved invoice or delivery note shown again, from the invoice list or from another
// window (the document viewer, the room bill), ready to be printed or changed and saved over.
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/listview.h"
#include "documents/commercial/editorcontrols.h"
#include "documents/commercial/frmbollamag.h"
#include "documents/commercial/storeddocuments.h"
#include "documents/commercial/totalrows.h"
#include "masterdata/customers.h"
#include "masterdata/suppliers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace commercial;
namespace ui = commercial::editor;

namespace {
const QString kCancel = QStringLiteral("2");
}

// The tab of a shown document, without the questions about losing the tab left: the document
// replaces whatever was on show.
void FrmBollaMag::showSavedTab(int tab) {
    if (SSTab1->currentIndex() == tab) return;
    selectTabFromCode(tab);
    runStep(name(), QStringLiteral("SSTab1_Click"), [&] {
        setHeadings(tab);
        fillKindCombo(tab == 0);
    });
}

void FrmBollaMag::ListaFatture_Click() {
    const ListModel& list = ListaFatture->model();
    const int selected = list.selectedIndex();
    if (selected <= 0) return;
    if (!doc_.rows.empty() && NewMsgBox(QStringLiteral("E' in corso già una lista. Vuoi sovrascrivere?"), 1) == kCancel) return;
    const ListItem& item = list.item(selected);
    CmbClientiFattura->setEditText(shownCustomerName(item.SubItems(2)));
    TxtCodClienteFattura->setText(item.SubItems(7));
    VisualizzaFattura(item.Text);
}

void FrmBollaMag::VisualizzaFattura(const QString& number) {
    const QString proc = QStringLiteral("VisualizzaFattura");
    StoredInvoice inv;
    if (!runStep(name(), proc, [&] { inv = readStoredInvoice(number); })) return;
    showSavedTab(0);
    TxtBollaDaFatturare->clear();
    doc_.invoice.dueDates.clear();
    LstScadenze->model().clear();
    TxtImportoScadenze->clear();
    if (inv.found) {
        CmbClientiFattura->setEditText(shownCustomerName(inv.customer));
        TxtIdPrenotazione->setText(inv.orderReference);
        // The party the invoice was made out to; a registered customer's card refreshes it below.
        QLineEdit* const boxes[] = {txtIndirizzoFattura, txtCapFattura, txtcittaFattura, txtCodFiscFattura, txtPIVAFattura,
                                    txtDestFatt,         txtIndFatt,    txtCapFatt,      txtCittaFatt};
        for (size_t k = 0; k < inv.party.size(); ++k) boxes[k]->setText(inv.party[k]);
        // The code is the register's for the name, none for a party it does not hold: a code left
        // from the document shown before would have its card rewritten with this party on save.
        TxtCodClienteFattura->setText(QStringLiteral("0"));
    }
    VisualizzaDatiClienteFattura();
    if (inv.found) {
        runStep(name(), proc, [&] {
            // A form the documents' own list lacks (a room invoice carries the booking's) is
            // shown as stored, not as a blank that the print then left empty.
            if (!inv.paymentForm.trimmed().isEmpty() && !cmbModPag->isEditable() && cmbModPag->findText(inv.paymentForm) < 0)
                cmbModPag->addItem(inv.paymentForm);
            ui::setComboText(cmbModPag, inv.paymentForm);
            TxtNote->setText(inv.notes);
            if (const int i = cmbTipo->findText(inv.kindEntry); i >= 0) {
                cmbTipo->setCurrentIndex(i);
                cmbTipo_Click();
            }
            if (!inv.date.isEmpty()) TxtDataFattura->setText(inv.date);
            showStoredTime(TxtOraFattura, inv.time);
            TxtCodScontrino->setText(inv.receiptCode);
            doc_.invoice.receiptDay = inv.receiptDay;
            doc_.invoice.receiptClosure = inv.receiptClosure;
            LblCliente.at(40)->hide();
            if (!inv.fromDeliveryNote.isEmpty()) {
                LblCliente.at(40)->setText(Traduci(QStringLiteral("Da DDT n°")) + QLatin1Char(' ') + inv.fromDeliveryNote);
                LblCliente.at(40)->show();
            }
            TxtTrasporto->setText(inv.carrier);
            if (!inv.transportDate.isEmpty()) TxtDataTrasporto->setText(inv.transportDate);
            if (!inv.transportTime.isEmpty()) TxtOraTrasporto->setText(inv.transportTime);
            TxtAspettoEsteriore->setText(inv.appearance);
            TxtNumColli->setText(inv.packages);
            TxtPorto->setText(inv.port);
            TxtSpeseIncasso->setText(inv.collectionCharges);
            TxtSpeseTrasporto->setText(inv.transportCharges);
            TxtCausaleVendita->setText(inv.saleCausal);
            doc_.invoice.dueDates = inv.dueDates;
            for (const DueDate& d : inv.dueDates) LstScadenze->model().add(d.date).setSubItems(1, d.typed);
        });
    }
    LstScadenze->model().changed();
    TxtProgFattura->setText(number);
    loadRows(inv.rows);
    // The discount on the total is the discount row's amount (the last such row counts).
    TxtScontoSulTotale->clear();
    for (const commercial::DocumentRow& r : doc_.rows)
        if (r.description == discountWord()) TxtScontoSulTotale->setText(documentRowItem(r).SubItems(9).remove(u'-'));
    // Set after the rows: a save now writes over this invoice and no other.
    doc_.loadedNumber = number;
    doc_.loadedTab = DocumentTab::Invoice;
    CalcolaTotali();
    invoiceShownAsSaved_ = inv.found ? invoicePaperText() : QString();
}

void FrmBollaMag::VisualizzaDDT(const QString& number) {
    const QString proc = QStringLiteral("VisualizzaDDT");
    StoredDeliveryNote note;
    if (!runStep(name(), proc, [&] { note = readStoredDeliveryNote(number); })) return;
    showSavedTab(1);
    TxtBollaDaFatturare->clear();
    txtProgBolla->setText(number);
    if (note.found) {
        const bool toCustomer = note.customer > 0;
        OptCliFor.at(toCustomer ? 1 : 0)->setChecked(true);
        if (toCustomer) {
            const int i = CercaCodClienteRam(note.customer);
            CmbClientiBolla->setEditText(i > 0 ? shownCustomerName(ClientiRam()[size_t(i)].Ragione_Sociale) : QString());
            VisualizzaDatiClienteBolla();
        } else {
            const int i = CercaCodFornitoreRam(note.supplier);
            CmbFornitoriBolla->setEditText(i > 0 ? VettoreFornitori()[size_t(i)].Descrizione : QString());
            VisualizzaDatiFornitoreBolla();
        }
        // What the note was saved with, over the party's defaults.
        runStep(name(), proc, [&] {
            if (!note.date.isEmpty()) txtDataBolla->setText(note.date);
            showStoredTime(TxtOraDDT, note.time);
            // A causal or transport stored blank shows blank, not the party's default.
            for (auto [box, stored] : {std::pair{CmbCausale, note.causal}, std::pair{cmbTrasporto, note.transport}}) {
                if (stored.trimmed().isEmpty()) ui::setBlank(box);
                else ui::setComboText(box, stored);
            }
            txtNoteBolla->setText(note.notes);
            CkFatturaBolla->setChecked(note.invoice == QLatin1String("-1"));
        });
    }
    loadRows(rowsFromDeliveryNote(note.lines, productsByExactBarcode()));
    doc_.loadedNumber = number;
    doc_.loadedTab = DocumentTab::DeliveryNote;
}

void FrmBollaMag::openSavedDocument(commercial::DocumentKind kind, const QString& number) {
    Load();
    if (tabOf(kind) == DocumentTab::DeliveryNote) VisualizzaDDT(number);
    else if (tabOf(kind) == DocumentTab::Invoice) VisualizzaFattura(number);
}
