/*
 * Builds a dialog in which a supplier is picked and two day counts, delivery and stock cover, are
 * read from and written back to the Fornitori table. Form_Load() fills the supplier box, a pick
 * there loads the two counts, and the confirm key writes them and closes the window. The
 * supplier's description is the key throughout, so reading and writing both settle on the lowest
 * rowid when two suppliers share one. Database steps run inside guard(), under the procedure name
 * given to it.
 */
#include "trade/supplierorders/regoleriordino.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/formregistry.h"
#include "trade/supplierorders/pixelplacing.h"
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "trade/supplierorders/orderlists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

namespace {

// Serves as both object name and factory key. It must stay above the registration below, which
// reads it during static initialisation, and that runs in order of definition within a source
// file.
const QString kName = QStringLiteral("RegoleRiordino");

// Its value is of no use in itself: initialising it runs the registration before the program asks
// for the form by name.
const bool registered = [] {
    registerFormFactory(kName, [] { return new RegoleRiordino(); });
    return true;
}();

using supplierorders::placeAt;
using supplierorders::kPx;

// A day count as the whole-number field takes it; any other text, an empty box too, is refused.
QVariant days(const QString& text) {
    // Spaces around the number are dropped before the conversion: " 7 " gives 7, while "", "3,5"
    // and "abc" throw. The throw comes before any statement is run with the value, which is what
    // cmdConferma_Click() relies on.
    const QString t = text.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) throw AppError(13, QStringLiteral("Type mismatch"));
    return n;
}

}  // namespace

RegoleRiordino::RegoleRiordino() {
    setObjectName(kName);
    setWindowFlags(Qt::Dialog);
    setCaption(QStringLiteral("Regole di Riordino"));
    // setClientTwips() and setTwipsGeometry() take twips, so pixels are multiplied here (620 x 15
    // = 9300); placeAt() multiplies by itself and must be given plain pixels.
    setClientTwips(this, 620 * kPx, 546 * kPx);
    placeAt<QLabel>(this, "LblFornitore", 12, 16, 90, 30, QStringLiteral("Fornitore:"));
    TxtFornitore = namedCombo(this, QStringLiteral("TxtFornitore"), false);
    setTwipsGeometry(TxtFornitore, 104 * kPx, 12 * kPx, 500 * kPx, 36 * kPx);
    Frame1 = placeAt<QGroupBox>(this, "Frame1", 12, 58, 596, 110, QStringLiteral("Regole di Ordine per Fornitore"));
    placeAt<QLabel>(Frame1, "LblGgConsegna", 10, 28, 320, 30, QStringLiteral("Numero Giorni per la consegna:"));
    TxtGgConsegna = placeAt<QLineEdit>(Frame1, "TxtGgConsegna", 340, 24, 100, 34);
    placeAt<QLabel>(Frame1, "LblGgCopertura", 10, 68, 320, 30, QStringLiteral("Numero Giorni di copertura Magazzino:"));
    TxtGgCopertura = placeAt<QLineEdit>(Frame1, "TxtGgCopertura", 340, 64, 100, 34);
    FrameRegoleProdotti = placeAt<QGroupBox>(this, "FrameRegoleProdotti", 12, 176, 596, 290, QStringLiteral("Regole di Ordine per Prodotto"));
    placeAt<QLabel>(FrameRegoleProdotti, "LblQtaMin", 10, 28, 130, 30, QStringLiteral("Qtà min.ordine:"));
    TxtQtaMin = placeAt<QLineEdit>(FrameRegoleProdotti, "TxtQtaMin", 142, 24, 90, 34);
    placeAt<QLabel>(FrameRegoleProdotti, "LblQtaRiordino", 250, 28, 120, 30, QStringLiteral("Qtà Riordino:"));
    TxtQtaRiordino = placeAt<QLineEdit>(FrameRegoleProdotti, "TxtQtaRiordino", 372, 24, 90, 34);
    placeAt<QLabel>(FrameRegoleProdotti, "LblUnitaMisura", 10, 68, 130, 30, QStringLiteral("Unità Misura:"));
    TxtUnitaMisura = placeAt<QLineEdit>(FrameRegoleProdotti, "TxtUnitaMisura", 142, 64, 90, 34);
    TxtUnitaMisura->setText(QStringLiteral("Gr"));
    placeAt<QLabel>(FrameRegoleProdotti, "LblRapporto", 250, 68, 150, 30, QStringLiteral("Rapporto Gr /Pezzo:"));
    TxtRapportoGr_Pezzo = placeAt<QLineEdit>(FrameRegoleProdotti, "TxtRapportoGr_Pezzo", 402, 64, 90, 34);
    CheckSottoScorta = placeAt<QCheckBox>(FrameRegoleProdotti, "CheckSottoScorta", 10, 106, 220, 34, QStringLiteral("Articolo sotto scorta"));
    CheckSottoScorta->setChecked(true);
    placeAt<QLabel>(FrameRegoleProdotti, "LblDataUltimo", 250, 110, 150, 30, QStringLiteral("Data ultimo ordine:"));
    TxtDataultimoRiordino = placeAt<QLineEdit>(FrameRegoleProdotti, "TxtDataultimoRiordino", 402, 106, 120, 34);
    TxtDataultimoRiordino->setEnabled(false);
    // The three pairs made with this share one place, under the top of ListaRegole. Label and box
    // are hidden explicitly, because Qt shows a child with its parent unless it was hidden by
    // hand.
    const auto hiddenBox = [this](const char* label, const char* name, const char* caption) {
        placeAt<QLabel>(FrameRegoleProdotti, label, 10, 146, 200, 30, QString::fromUtf8(caption))->hide();
        auto* box = placeAt<QLineEdit>(FrameRegoleProdotti, name, 212, 146, 90, 34);
        box->hide();
        return box;
    };
    TxtGgRiordino = hiddenBox("LblGgRiordino", "TxtGgRiordino", "Numero Giorni per riordino:");
    TxtQtaStecca = hiddenBox("LblQtaStecca", "TxtQtaStecca", "Qtà / Stecca:");
    TxtBarCodeStecca = hiddenBox("LblBarCodeStecca", "TxtBarCodeStecca", "Bar Code Stecca:");
    ListaRegole = supplierorders::pixelList(FrameRegoleProdotti, "ListaRegole", 10, 146, 576, 96);
    supplierorders::addColumns(ListaRegole, {{"Prezzo", 1200}, {"descrizione", 3000}, {"bar code", 1800}, {"Qtà", 900}, {"Modello", 1500}});
    OptModstampa[0] = placeAt<QRadioButton>(FrameRegoleProdotti, "OptModstampa_0", 10, 250, 220, 32, QStringLiteral("Stampa normale"));
    OptModstampa[1] = placeAt<QRadioButton>(FrameRegoleProdotti, "OptModstampa_1", 240, 250, 220, 32, QStringLiteral("Mod. U88-Fax"));
    // The buttons are made under distinct names and then given a common one, so from here on the
    // Index property is what tells them apart; a search by name alone finds either.
    for (int i = 0; i < 2; ++i) {
        OptModstampa[size_t(i)]->setObjectName(QStringLiteral("OptModstampa"));
        supplierorders::setIndex(OptModstampa[size_t(i)], i);
    }
    OptModstampa[0]->setChecked(true);
    // A touch station has no keyboard: the days and quantities by the keypad, the unit by the keyboard.
    for (QLineEdit* number : {TxtGgConsegna, TxtGgCopertura, TxtQtaMin, TxtQtaRiordino, TxtRapportoGr_Pezzo}) setFieldKeyboardMode(number, 8);
    setFieldKeyboardMode(TxtUnitaMisura, 3);
    cmdConferma = placeAt<QPushButton>(this, "cmdConferma", 300, 478, 150, 56, QStringLiteral("&Conferma regola"));
    CmdEsi = placeAt<QPushButton>(this, "CmdEsi", 458, 478, 150, 56, QStringLiteral("&Esci"));
    // activated comes from a choice made by the user, not from clear() or addItem(), so filling
    // the box in CaricaFornitori() loads no supplier.
    connect(TxtFornitore, &QComboBox::activated, this, [this](int) { TxtFornitore_Click(); });
    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(CmdEsi, &QPushButton::clicked, this, [this] { Unload(); });
    centerWindow(this);
}

void RegoleRiordino::Form_Load() { CaricaFornitori(); }

// Empties the box first, so a second call does not double the entries. Suppliers without a
// description are left out, as the description is what later finds their row.
void RegoleRiordino::CaricaFornitori() {
    guard(QStringLiteral("CaricaFornitori"), [&] {
        TxtFornitore->clear();
        // The first entry added becomes the current one, so the box opens on a blank line and no
        // supplier is chosen by accident; cmdConferma_Click() refuses that blank.
        TxtFornitore->addItem(QString());
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Descrizione FROM Fornitori ORDER BY Descrizione"));
        while (q.next())
            if (!q.value(0).isNull()) TxtFornitore->addItem(q.value(0).toString());
    });
}

// Both boxes are emptied before the query: a supplier not found, or one with a null count, then
// leaves them blank instead of showing the counts of the supplier picked before.
void RegoleRiordino::TxtFornitore_Click() {
    TxtGgCopertura->clear();
    TxtGgConsegna->clear();
    guard(QStringLiteral("CaricaFornitori"), [&] {
        // The lowest rowid comes first, the same row that MIN(rowid) picks in cmdConferma_Click().
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT GgConsegna, GgCopertura FROM Fornitori WHERE Descrizione = ? ORDER BY rowid"),
                                         {TxtFornitore->currentText()});
        if (!q.next()) return;
        if (!q.value(0).isNull()) TxtGgConsegna->setText(q.value(0).toString());
        if (!q.value(1).isNull()) TxtGgCopertura->setText(q.value(1).toString());
    });
}

// Empty boxes get their defaults before the supplier is checked, so they stay filled in when the
// window remains open for a missing supplier.
void RegoleRiordino::cmdConferma_Click() {
    const QString proc = QStringLiteral("cmdConferma");
    if (TxtQtaMin->text().isEmpty()) TxtQtaMin->setText(QStringLiteral("0"));
    if (TxtQtaRiordino->text().isEmpty()) TxtQtaRiordino->setText(QStringLiteral("0"));
    if (TxtDataultimoRiordino->text().isEmpty()) TxtDataultimoRiordino->setText(regionalShortDate(QDate(2001, 1, 1)));
    if (TxtFornitore->currentText().trimmed().isEmpty()) {
        NewMsgBox(QStringLiteral("Fornitore non selezionato"), 0);
        return;
    }
    guard(proc, [&] {
        // MIN() yields one row even when nothing matches, with null in it, so a missing supplier
        // is recognised by the null and not by an empty result.
        const QVariant row = DbPuntoCassa.scalar(QStringLiteral("SELECT MIN(rowid) FROM Fornitori WHERE Descrizione = ?"),
                                                 {TxtFornitore->currentText()});
        if (row.isNull()) return;
        // Each day count on its own: one the field refuses keeps its stored value.
        guard(proc, [&] {
            // days() runs before the statement is sent. With "5" typed here and "abc" in the other
            // box, GgConsegna becomes 5 and GgCopertura keeps what it had.
            DbPuntoCassa.exec(QStringLiteral("UPDATE Fornitori SET GgConsegna = ? WHERE rowid = ?"), {days(TxtGgConsegna->text()), row});
        });
        guard(proc, [&] {
            DbPuntoCassa.exec(QStringLiteral("UPDATE Fornitori SET GgCopertura = ? WHERE rowid = ?"), {days(TxtGgCopertura->text()), row});
        });
    });
    NewMsgBox(QStringLiteral("Regole Confermate!"), 0);
    Unload();
}
