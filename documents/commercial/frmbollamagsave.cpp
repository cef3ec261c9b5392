// FrmBollaMag: the save and print commands of the three tabs, the print layouts through the
// preview, and the party brought into the customer register.
#include "cashdesk/takings/takings.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/mainservices.h"
#include "core/forms/listview.h"
#include "documents/commercial/documentnumbering.h"
#include "documents/commercial/documentprint.h"
#include "documents/commercial/documentsave.h"
#include "documents/commercial/documentwriters.h"
#include "documents/commercial/frmbollamag.h"
#include "documents/commercial/storeddocuments.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerdata.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "printing/previewloader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>

using namespace commercial;

namespace {

// NewMsgBox hands its answer back as text, so Yes and No are compared as strings. Style 4 is the
// one used wherever an answer is read; elsewhere the result is ignored.
const QString kYes = QStringLiteral("6");
const QString kNo = QStringLiteral("7");
const QString kCustomerSaved = QStringLiteral("Dati Cliente Inseriti Correttamente");

// Text made only of spaces counts as missing, so a box that merely looks filled does not pass the
// checks of the save and print commands.
bool blank(const QString& text) { return text.trimmed().isEmpty(); }
// Stops at the first blank text and does not tell which one it was, so callers give one message
// for the whole group.
bool anyBlank(std::initializer_list<QString> texts) {
    for (const QString& t : texts)
        if (blank(t)) return true;
    return false;
}

// A delivery note's discount: "0" unless a number from 0 to 100.
void validDiscount(QLineEdit* box) {
    // The box itself is rewritten, so whatever reads it afterwards meets the corrected value:
    // "abc", "-5" and "150" become "0", while "0" and "100" are inside the range and stay. It has
    // to run before the totals are worked out.
    const QString t = box->text().trimmed();
    if (!isRegionalNumber(t)) {
        box->setText(QStringLiteral("0"));
        return;
    }
    // Read only after the text has passed isRegionalNumber, so the range test below always works
    // on a real number.
    const double d = readRegionalNumber(t);
    if (d < 0 || d > 100) box->setText(QStringLiteral("0"));
}

// The number check of a save: false (after its message) when the save must stop. A number that a
// stored document holds may only be saved over by the document loaded from it.
bool numberConfirmed(bool free, bool loaded, const QString& takenQuestion, const QString& takenTitle, const QString& takenMessage,
                     const QString& freeQuestion) {
    // Three cases: a taken number with no matching loaded document gives the message and stops
    // without a question; a taken number that was loaded asks takenQuestion; a free number asks
    // freeQuestion, which has no title.
    if (!free && !loaded) {
        NewMsgBox(takenMessage, 64, takenTitle);
        return false;
    }
    // Only an explicit No stops the save; any other answer lets it go on.
    return (free ? NewMsgBox(freeQuestion, 4) : NewMsgBox(takenQuestion, 4, takenTitle)) != kNo;
}

}  // namespace

// Common end of the three save commands: it packs the number, the customer and a writer, and hands
// them to saveCommercialDocument together with doc_. The command must have refreshed doc_ through
// document() beforehand. On false the error has already been shown, and the callers return at
// once, so the tab keeps what was typed and the user can try again.
bool FrmBollaMag::saveDocument(commercial::DocumentKind kind, const QString& number, const SaveFacts& facts) {
    DocumentSave save;
    save.kind = kind;
    save.number = number;
    save.customer = facts.customer;
    // Set for receipts alone; delivery notes and invoices leave it false.
    save.rewritesAllRows = kind == commercial::DocumentKind::Receipt;
    // The writer is chosen by the tab of the kind, so kinds that share a tab share a writer. It
    // holds facts by reference and must therefore not be kept or called after this function has
    // returned.
    save.writer = [&facts, kind](platform::UnitOfWork& uow, CommercialDocument& d) {
        switch (tabOf(kind)) {
        case commercial::DocumentTab::DeliveryNote: writeDeliveryNote(uow, d, facts); break;
        case commercial::DocumentTab::Receipt: writeReceipt(uow, d, facts); break;
        case commercial::DocumentTab::Invoice: writeInvoice(uow, d, facts); break;
        }
    };
    // Filled by the save with the reason of a failure, which is appended untranslated to the
    // translated opening of the message.
    QString why;
    if (saveCommercialDocument(doc_, save, &why)) return true;
    NewMsgBox(translatePiece(QStringLiteral("Problemi nello svolgere correttamente la funzione! ")) + why, 64,
              QStringLiteral("MESSAGGIO DI ERRORE"));
    return false;
}

// ---- Delivery note ----

void FrmBollaMag::cmdSalvaBolla_Click() {
    // Returns nothing, so "return stop(...)" shows the message and leaves the command in one
    // statement. The focus moves only when a widget is given, and only after the message has been
    // closed.
    const auto stop = [](const char* text, QWidget* focus = nullptr) {
        NewMsgBox(QString::fromUtf8(text), 64);
        if (focus) focus->setFocus();
    };
    if (doc_.rows.empty()) return stop("Lista vuota...", LstProdBollaFat);
    // One of the two party boxes is enough: the command refuses only when supplier and customer
    // are both blank.
    if (blank(CmbFornitoriBolla->currentText()) && blank(CmbClientiBolla->currentText())) return stop("Inserire tutti i dati per il DDT");
    if (anyBlank({txtProgBolla->text(), txtIndirizzoBolla->text(), txtCapBolla->text(), txtCittaBolla->text()}))
        return stop("Inserire tutti i dati per il DDT");
    // Either the VAT number or the tax code will do; only the lack of both stops the save.
    if (blank(txtPivaBolla->text()) && blank(txtCodFiscBolla->text())) return stop("Mancano codice fiscale o partita iva");
    if (blank(cmbTrasporto->currentText())) return stop("Inserire tipo di trasporto", cmbTrasporto);
    if (blank(CmbCausale->currentText())) return stop("Inserire causale", CmbCausale);
    // Taken once, so that the number check, the counter decision and the save all work on the same
    // text.
    const QString number = txtProgBolla->text();
    // ControllaCodiceProgressivo answers true when the number is free. mayWriteOver covers the
    // other case, a document loaded from storage and saved again under its own number.
    if (!numberConfirmed(ControllaCodiceProgressivo(number, QStringLiteral("DDT")), doc_.mayWriteOver(number, commercial::DocumentTab::DeliveryNote),
                         QStringLiteral("Progressivo del DDT già assegnato!"), QStringLiteral("Salva DDT"),
                         QStringLiteral("Progressivo del DDT già assegnato!"), QStringLiteral("Sei sicuro di voler proseguire?")))
        return;
    validDiscount(TxtScontoBolla);
    // Stays empty unless the lookup finds a row, which keeps "cause not found" apart from a cause
    // whose two flags are both 0.
    std::optional<std::pair<bool, bool>> causal;
    runStep(name(), QStringLiteral("cmdsalvaaBolla_Click"), [&] {
        QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT DetraiMagazzino, RichiestaFattura FROM TabCausaliBolle WHERE Descrizione = ?"),
                                           {CmbCausale->currentText().trimmed()});
        if (q.next()) causal = std::make_pair(q.value(0).toInt() != 0, q.value(1).toInt() != 0);
    });
    // Text typed in the box that matches no row of TabCausaliBolle stops here, with the same
    // message as an empty box.
    if (!causal) return stop("Inserire causale", CmbCausale);
    // The stored flags of the cause replace whatever the two boxes showed. This comes before
    // document(), so the saved note follows the cause and not an earlier tick.
    CkDecurtaBolla->setChecked(causal->first);
    CkFatturaBolla->setChecked(causal->second);

    // Must follow the discount correction and precede the copy of totals_ into the facts;
    // otherwise the save would carry figures from an earlier state of the tab.
    CalcolaTotali();
    SaveFacts facts;
    facts.totals = totals_;
    facts.now = platform::now();
    // The counter moves only when the note uses the number proposed now. If the proposal is 58,
    // saving 58 raises it, while saving an older 40 again leaves it alone.
    facts.raiseCounter = number == CalcolaNumeroBolla();
    // The second option button means customer. Just one register is searched and the other code is
    // set to 0, so a note is never tied to both a customer and a supplier.
    const bool toCustomer = OptCliFor.at(1)->isChecked();
    const QString party = TxtRagioneSocialeBolla->text();
    facts.customer = toCustomer ? CercaNomeCliente(party) : 0;
    facts.supplier = toCustomer ? 0 : CercaNomeFornitore(party);
    // Called for its effect on doc_, as the last step before the save, so that the headers written
    // are those on screen now. The value it returns is not needed here.
    document();
    if (!saveDocument(commercial::DocumentKind::DeliveryNote, number, facts)) return;

    // The print comes before the clearing because StampaBolla builds its job from the current
    // document; after puliscicampibolla there would be nothing left to print. Here only an
    // explicit Yes prints.
    if (NewMsgBox(QStringLiteral("DDT Salvato.  Vuoi stamparne una copia?"), 4) == kYes) StampaBolla();
    puliscicampibolla();
    // The invoice fields are emptied along with the note's own, and the totals are then worked out
    // again on the cleared state before the lists are reloaded.
    puliscicampifatt();
    CalcolaTotali();
    CaricaBolle(0, LblAnnoBolle->text().toInt());
    VisualizzaMagazzino(QString());
}

void FrmBollaMag::cmdStampaBolla_Click() {
    const auto stop = [](const char* text, QWidget* focus = nullptr) {
        NewMsgBox(QString::fromUtf8(text), 64);
        if (focus) focus->setFocus();
    };
    if (doc_.rows.empty()) return stop("Lista Prodotti DDT vuota.", LstProdBollaFat);
    // Unlike the save, this asks for the party name in TxtRagioneSocialeBolla and not for a choice
    // in one of the two party boxes.
    if (anyBlank({txtProgBolla->text(), TxtRagioneSocialeBolla->text(), txtIndirizzoBolla->text(), txtCapBolla->text(), txtCittaBolla->text()}))
        return stop("Inserire tutti i dati per il DDT");
    if (blank(txtPivaBolla->text()) && blank(txtCodFiscBolla->text())) return stop("Inserire codice fiscale o partita iva");
    if (blank(cmbTrasporto->currentText())) return stop("Inserire tipo di trasporto", cmbTrasporto);
    if (blank(CmbCausale->currentText())) return stop("Inserire causale", CmbCausale);
    validDiscount(TxtScontoBolla);
    // The sense is the reverse of the save's: a free number means that no stored note bears it, so
    // there is nothing to print yet.
    if (ControllaCodiceProgressivo(txtProgBolla->text(), QStringLiteral("DDT"))) {
        NewMsgBox(QStringLiteral("DDT non ancora Salvato!"), 64, QStringLiteral("Salva DDT"));
        return;
    }
    if (NewMsgBox(QStringLiteral("Vuoi stampare il DDT?"), 4) != kYes) return;
    StampaBolla();
    puliscicampibolla();
    CalcolaTotali();  // the emptied tab shows the figures of no rows
}

// ---- Invoice or note ----

// The invoice's number, party and address, and a tax number: each missing one is told.
QString FrmBollaMag::invoicePaperText() const {
    // Builds one text that stands for the invoice as shown, to be compared with the copy held in
    // invoiceShownAsSaved_. A field left out of this list can change on screen without
    // CmdStampaFattura_Click noticing.
    QStringList parts{CmbClientiFattura->currentText(), txtIndirizzoFattura->text(), txtCapFattura->text(), txtcittaFattura->text(),
                      txtPIVAFattura->text(),           txtCodFiscFattura->text(),   cmbModPag->currentText(),  TxtNote->text(),
                      TxtDataFattura->text()};
    for (const commercial::DocumentRow& r : doc_.rows)
        parts << r.description << QString::number(r.quantity) << QString::number(r.grossAmount.raw()) << QString::number(r.vatRate.value_or(-1));
    // The separator is a control character that is not normally typed, so neighbouring fields
    // cannot run together: "ab" and "c" give a different text from "a" and "bc".
    return parts.join(QChar(0x1F));
}

// Used by both the save and the print of an invoice. It shows its own message, so callers just
// return on false.
bool FrmBollaMag::invoiceHeaderComplete() {
    if (anyBlank({TxtProgFattura->text(), CmbClientiFattura->currentText(), txtIndirizzoFattura->text(), txtCapFattura->text(), txtcittaFattura->text()})) {
        CmbClientiFattura->setFocus();
        NewMsgBox(QStringLiteral("Inserire tutti i dati per la fattura"), 64);
        return false;
    }
    if (blank(txtPIVAFattura->text()) && blank(txtCodFiscFattura->text())) {
        NewMsgBox(QStringLiteral("Inserire codice fiscale o partita iva"), 64);
        return false;
    }
    return true;
}

void FrmBollaMag::CmdSalvaFattura_Click() {
    if (doc_.rows.empty()) {
        NewMsgBox(QStringLiteral("Lista Prodotti/servizi Fattura vuota."), 64);
        LstProdBollaFat->setFocus();
        return;
    }
    if (!invoiceHeaderComplete()) return;
    const QString number = TxtProgFattura->text();
    // A type text that invoiceKindOf does not recognise is treated as a plain invoice.
    const commercial::DocumentKind kind = invoiceKindOf(cmbTipo->currentText()).value_or(commercial::DocumentKind::Invoice);
    // document() refreshes doc_ from the screen before the rules are asked. An empty text means
    // there is no objection.
    if (const QString no = saveRefusal(document(), kind, number); !no.isEmpty()) {  // the headers as shown now
        NewMsgBox(no, 64, QStringLiteral("Emissione Fattura"));
        return;
    }
    // Kept in a variable because it serves twice: for the confirmation here and later for the
    // decision on the counter.
    const bool free = ControllaCodiceProgressivo(number, parolaChiave(QStringLiteral("Fattura")));
    if (!numberConfirmed(free, doc_.mayWriteOver(number, commercial::DocumentTab::Invoice), QStringLiteral("Progressivo Fattura già assegnato!  voui effettuare delle modifiche?"),
                         QStringLiteral("Emissione Fattura"), QStringLiteral("Progressivo Fattura già assegnato!"),
                         QStringLiteral("Sei Sicuro di voler salvare la Fattura?")))
        return;
    // The boxes the header stores as numbers are put right first and keep these values.
    if (!isRegionalNumber(TxtNumColli->text().trimmed())) TxtNumColli->setText(QStringLiteral("1"));
    // Done before CalcolaTotali, so the totals and the stored header start from the same corrected
    // charges.
    for (QLineEdit* box : {TxtSpeseIncasso, TxtSpeseTrasporto})
        if (!isRegionalNumber(box->text().trimmed())) box->setText(QStringLiteral("0"));
    // A number typed in the number frame ("n/...") was chosen by hand: its save raises no counter.
    bool typedByHand = false;
    // Only digits before a slash count as a number chosen by hand: "12/A" gives "12" and sets the
    // flag, while "/A" and "12" do not. The box is emptied in every case, so its text does not
    // carry over to another save.
    if (const QString next = TxtProssimoProg->text(); !next.isEmpty()) {
        const qsizetype slash = next.indexOf(u'/');
        bool ok = false;
        if (slash > 0) next.left(slash).toLong(&ok);
        typedByHand = ok;
        TxtProssimoProg->clear();
    }

    bool customerAdded = false;
    // Has to run before the customer code is read below, because for a new customer it writes the
    // new code into TxtCodClienteFattura.
    runStep(name(), QStringLiteral("SalvaFattura"), [&] { customerAdded = AggiornaAnagraficaCliente(parolaChiave(QStringLiteral("Fattura"))); });
    CalcolaTotali();
    SaveFacts facts;
    facts.totals = totals_;
    facts.now = platform::now();
    // All three must hold: the number was free, it was not typed by hand, and it equals the one
    // proposed for this kind. Saving a loaded invoice again fails the first test, so the counter
    // stays put.
    facts.raiseCounter = free && !typedByHand && number == proposedNumber(kind);
    // The code box wins when it holds a number other than 0. With "15" the customer is 15; with
    // "", "0" or "abc" the customer is looked up by name.
    bool coded = false;
    const qint32 code = TxtCodClienteFattura->text().trimmed().toInt(&coded);
    facts.customer = coded && code != 0 ? code : CercaNomeCliente(CmbClientiFattura->currentText());
    // The card is updated only if the code is really found in the register. This can also be true
    // for a customer added a moment ago, which is why the notice below tests customerAdded as
    // well.
    facts.updateCustomer = facts.customer != 0 && CercaCodClienteRam(facts.customer) > 0;
    document();
    if (!saveDocument(kind, number, facts)) return;
    // A registered customer was brought up to date by the unit just written (a new one was
    // confirmed as it was added).
    if (facts.updateCustomer && !customerAdded) showFlashNotice(kCustomerSaved);

    // The questions speak of "Fattura" for a credit or debit note too.
    if (NewMsgBox(QStringLiteral("Fattura Salvata.  Vuoi stamparne una copia?"), 4) == kYes)
        StampaFattura();
    // Clearing waits until the print is done, since StampaFattura reads both the document and
    // totals_.
    puliscicampifatt();
    puliscicampibolla();
    CalcolaTotali();
    CaricaBolle(1, LblAnnoBolle->text().toInt());
    CaricaFatt(LblAnnoFattura->text().toInt());
    CaricaConsumi();
    VisualizzaMagazzino(QString());
}

void FrmBollaMag::CmdStampaFattura_Click() {
    if (doc_.rows.empty()) {
        NewMsgBox(QStringLiteral("Lista Prodotti/Servizi Fattura vuota."), 64);
        LstProdBollaFat->setFocus();
        return;
    }
    if (!invoiceHeaderComplete()) return;
    // A saved invoice changed on screen is not the one the books hold until it is saved again: its
    // paper would carry a party, a payment form or rows that a reprint from the books has not.
    const bool changedSinceShown = !invoiceShownAsSaved_.isEmpty() && doc_.loadedNumber == TxtProgFattura->text() &&
                                   invoicePaperText() != invoiceShownAsSaved_;
    // A free number means the invoice was never stored, and changedSinceShown means the stored one
    // differs; both get the same message and nothing is printed.
    if (changedSinceShown || ControllaCodiceProgressivo(TxtProgFattura->text(), parolaChiave(QStringLiteral("Fattura")))) {
        NewMsgBox(QStringLiteral("Fattura non ancora Salvata!"), 64);
        return;
    }
    StampaFattura();
    puliscicampifatt();
    CalcolaTotali();
}

// ---- Receipt ----

void FrmBollaMag::CmdSalvaRicevuta_Click() {
    // A receipt needs only rows, the booking file and a number. Party and address may be missing,
    // so there is no counterpart here to invoiceHeaderComplete.
    if (doc_.rows.empty()) {
        NewMsgBox(QStringLiteral("Lista Prodotti/Servizi Ricevuta vuota."), 64);
        LstProdBollaFat->setFocus();
        return;
    }
    // Receipts, their counter and their rows live in the booking file.
    if (!PrenotazioniPresenti) {
        NewMsgBox(QStringLiteral("Archivio prenotazioni non presente: impossibile salvare la ricevuta."), 64);
        return;
    }
    const QString number = TxtProgRicevuta->text();
    if (blank(number)) {
        NewMsgBox(QStringLiteral("Numero documento mancante."), 64);
        return;
    }
    // No question is asked: a free number, or that of the receipt loaded from storage, is saved
    // straight away, and any other taken number is refused.
    if (!ControllaCodiceProgressivo(number, parolaChiave(QStringLiteral("Ricevuta"))) && !doc_.mayWriteOver(number, commercial::DocumentTab::Receipt)) {
        NewMsgBox(numberTakenMessage(commercial::DocumentKind::Receipt), 64, QStringLiteral("Salva Ricevuta"));
        return;
    }
    bool customerAdded = false;
    // A receipt without a name adds nobody to the register. With a name this step must come before
    // TxtCodClienteRicevuta is read, since it puts a new customer's code there.
    if (!blank(CmbClientiRicevuta->currentText()))
        runStep(name(), QStringLiteral("SalvaRicevuta"), [&] { customerAdded = AggiornaAnagraficaCliente(parolaChiave(QStringLiteral("Ricevuta"))); });
    CalcolaTotali();
    SaveFacts facts;
    facts.totals = totals_;
    facts.now = platform::now();
    // Only the code box counts here, with no search by name as for an invoice. Blank or
    // non-numeric text gives 0, meaning no customer.
    facts.customer = TxtCodClienteRicevuta->text().trimmed().toInt();
    // A blank name blocks the update even if a code is still in its box, so a registered card is
    // not overwritten with empty data.
    facts.updateCustomer = !blank(CmbClientiRicevuta->currentText()) && facts.customer != 0 && CercaCodClienteRam(facts.customer) > 0;
    // The payment form is chosen as text but travels in the facts as a code, so it is translated
    // before the save begins.
    runStep(name(), QStringLiteral("SalvaRicevuta"), [&] { facts.paymentCode = CodificaModalitaPagamento(cmbModPagRicevuta->currentText()); });
    document();
    if (!saveDocument(commercial::DocumentKind::Receipt, number, facts)) return;
    // A registered customer was brought up to date by the unit just written (a new one was
    // confirmed as it was added).
    if (facts.updateCustomer && !customerAdded) showFlashNotice(kCustomerSaved);

    // As with the other documents, the print needs the fields and totals that the next lines
    // clear.
    if (NewMsgBox(QStringLiteral("Ricevuta Salvata.  Vuoi stamparne una copia?"), 4) == kYes) StampaRicevuta();
    PulisciCampiRicevuta();
    puliscicampibolla();
    CalcolaTotali();
    CaricaScontrini();
    CaricaRicevute();
    VisualizzaMagazzino(QString());
}

void FrmBollaMag::CmdStampaRicevuta_Click() {
    if (doc_.rows.empty()) {
        NewMsgBox(QStringLiteral("Lista Prodotti/Servizi Ricevuta vuota."), 64);
        LstProdBollaFat->setFocus();
        return;
    }
    // Only the number is checked: if it is still free, the receipt has not been stored and the
    // print is refused.
    if (ControllaCodiceProgressivo(TxtProgRicevuta->text(), parolaChiave(QStringLiteral("Ricevuta")))) {
        NewMsgBox(QStringLiteral("Ricevuta non ancora Salvata!"), 64, QStringLiteral("Stampa Ricevuta"));
        return;
    }
    StampaRicevuta();
    PulisciCampiRicevuta();
    CalcolaTotali();
}

// ---- Deleting ----

void FrmBollaMag::CmdElimina_Click() {
    const int tab = SSTab2->currentIndex();
    // Besides the three known tabs the index can be -1 when the tab widget has no current page;
    // without this test such a value would fall through to a delivery note list.
    if (tab < 0 || tab > 2) return;
    // Tab 0 shows invoices, tab 1 the second delivery note list and tab 2 the first, so tab number
    // and list index do not match for the notes.
    const ListModel& list = (tab == 0 ? ListaFatture : ListaBolle.at(tab == 1 ? 1 : 0))->model();
    const int selected = list.selectedIndex();
    // Rows are counted from 1, so a selected index of 0 means that nothing is chosen.
    if (list.count() == 0 || selected == 0) return;
    // Number and date are copied out of the list now; the questions and the deletion work on these
    // copies, and the lists are reloaded only at the end.
    const QString number = list.item(selected).Text;
    const QString date = list.item(selected).SubItems(1);
    if (tab != 0) {
        // A note that an invoice already covers is refused, with the covering invoice passed to
        // the message. Invoices skip this test.
        QString covering;
        runStep(name(), QStringLiteral("CmdElimina_Click"), [&] { covering = invoiceCoveringNote(number); });
        if (!covering.isEmpty()) {
            NewMsgBox(invoicedNoteRefusal(covering), 0);
            return;
        }
    }
    const QString what = tab == 0 ? Traduci(QStringLiteral("Sei Sicuro di Cancellare la fattura N°")) : Traduci(QStringLiteral("Sei Sicuro di Cancellare il DDT N°"));
    // Only the fixed words are translated; number and date are joined in between, so they never
    // become part of the text looked up. For invoice 12 it starts "Sei Sicuro di Cancellare la
    // fattura N° 12 del".
    const QString question = what + u' ' + number + u' ' + Traduci(QStringLiteral("del")) + u' ' + date + QStringLiteral("   ") +
                             Traduci(QStringLiteral("Verranno cancellati tutti i movimenti collegati. I Progressivi restano inalterati!"));
    // The two questions differ in strictness: the first stops only on No, while the second goes on
    // only with an explicit Yes.
    if (NewMsgBox(question, 4) == kNo) return;
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler proseguire?"), 4) != kYes) return;
    QString why;
    // The flag tells a delivery note (true) from an invoice (false), since the number alone does
    // not say which it is. On failure nothing is reloaded or cleared.
    if (!deleteCommercialDocument(number, tab != 0, &why)) {
        NewMsgBox(translatePiece(QStringLiteral("Problemi nello svolgere correttamente la funzione! ")) + why, 64,
                  QStringLiteral("MESSAGGIO DI ERRORE"));
        return;
    }
    Pausa(1000);
    NewMsgBox(QStringLiteral("Eliminazione eseguita!"), 6);
    // An invoice made from a delivery note puts the note back among those to invoice.
    if (tab == 0) CaricaFatt(LblAnnoFattura->text().toInt());
    // The delivery notes are reloaded after either kind of deletion, the invoices only after one
    // of their own.
    CaricaBolle(0, LblAnnoBolle->text().toInt());
    VisualizzaMagazzino(QString());
    CmdPulisci_Click();
}

// ---- Layouts ----

void FrmBollaMag::preview(const DocumentPrintJob& job) {
    // The preview gets a list model of its own, so the rows shown in the window are not touched.
    // The columns must exist before showRows fills them, and like the rows they are counted from
    // 1.
    ListModel rows;
    addDocumentRowColumns(rows);
    // The print's column headings in the station's language, as the window's own list shows them.
    for (int k = 1; k <= rows.columnCount(); ++k) rows.column(k).Text = Traduci(rows.column(k).Text);
    job.showRows(rows);
    qint16 kind = job.kind;
    QString list = job.listName;
    PreviewCaller caller;
    caller.name = name();
    CaricaAnteprimaStampa(rows, job.columns, kind, list, caller, job.task, QString(), job.printJob());
}

void FrmBollaMag::StampaBolla() {
    // The note's job takes the present time and no totals; the invoice and receipt jobs take
    // totals_ instead.
    runStep(name(), QStringLiteral("StampaBolla"), [&] { preview(deliveryNotePrintJob(document(), platform::now())); });
}

void FrmBollaMag::StampaFattura() {
    // Prints totals_ as it stands without working it out again, so it must still match the rows
    // when this is called.
    runStep(name(), QStringLiteral("StampaFattura"), [&] { preview(invoicePrintJob(document(), totals_)); });
}

void FrmBollaMag::StampaRicevuta() {
    runStep(name(), QStringLiteral("StampaRicevuta"), [&] { preview(receiptPrintJob(document(), totals_)); });
}

// ---- Customer register ----

bool FrmBollaMag::AggiornaAnagraficaCliente(const QString& kind) {
    // The kind is compared with the translated keyword, so callers must pass the result of
    // parolaChiave and not the plain word. An unknown kind adds nothing.
    const bool invoice = kind == parolaChiave(QStringLiteral("Fattura"));
    if (!invoice && kind != parolaChiave(QStringLiteral("Ricevuta"))) return false;
    const QString name = invoice ? CmbClientiFattura->currentText() : CmbClientiRicevuta->currentText();
    const QString code = invoice ? TxtCodClienteFattura->text() : TxtCodClienteRicevuta->text();
    // A registered customer's card is brought up to date by the save's unit (SaveFacts); a party
    // typed by hand becomes a new customer here, before the unit.
    const qint32 known = code.trimmed().toInt();
    // Two ways of being known: the code exists in the register, or the name does. With an empty
    // code box and a registered name, the second test prevents a duplicate card. False means that
    // no card was added, which is not necessarily an error.
    if ((known != 0 && CercaCodClienteRam(known) > 0) || CercaNomeCliente(name) != 0) return false;
    CustomerCard card;
    // Code "0" marks a card that has no number yet; the number it receives comes back in
    // saved.code.
    card.codice = QStringLiteral("0");
    card.ragioneSociale = name;
    card.indirizzo = invoice ? txtIndirizzoFattura->text() : txtIndirizzoRicevuta->text();
    card.citta = invoice ? txtcittaFattura->text() : txtcittaRicevuta->text();
    card.cap = invoice ? txtCapFattura->text() : txtCapRicevuta->text();
    card.pIva = invoice ? txtPIVAFattura->text() : txtPIVARicevuta->text();
    card.codFisc = invoice ? txtCodFiscFattura->text() : txtCodFiscRicevuta->text();
    card.tipoPagamento = invoice ? cmbModPag->currentText() : cmbModPagRicevuta->currentText();
    card.note = invoice ? TxtNote->text() : txtNoteRicevuta->text();
    // The second address is taken from the invoice's destination boxes; for a receipt these card
    // fields are left as they were created.
    if (invoice) {
        card.desc2 = txtDestFatt->text();
        card.ind2 = txtIndFatt->text();
        card.cap2 = txtCapFatt->text();
        card.citta2 = txtCittaFatt->text();
    }
    const CustomerSaveResult saved = saveCustomerCard(card);
    // A refusal is not shown here and does not stop the document: the caller just gets false and
    // carries on with the save.
    if (!saved.refusal.isEmpty() || saved.code == 0) return false;
    (invoice ? TxtCodClienteFattura : TxtCodClienteRicevuta)->setText(QString::number(saved.code));
    showFlashNotice(kCustomerSaved);  // as the customer window's own save confirms it
    return true;
}
