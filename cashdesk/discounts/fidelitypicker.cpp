/*
 * Lets the user pick a fidelity card holder from a modal list and puts the choice on a bill.
 * apriElencoClientiFidelity stores the bill and shows the dialog; Form_Load and the search button
 * both fill the list through GeneraElenco, which adds the card holder filter to every query. A
 * double click passes the code of the row to GestisciCliente and closes the dialog.
 */
#include "cashdesk/discounts/fidelitypicker.h"

#include "cashdesk/discounts/fidelitycustomer.h"
#include "core/base/errorlog.h"
#include "core/data/databaseset.h"
#include "platform/likepattern.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "restaurant/bill/cardbill.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <cmath>

namespace {

// Only fidelity card holders: codes beginning with "A1".
const QString kHolders = QStringLiteral("substr(CodCliFor, 1, 2) = 'A1'");

// The variable exists only so that the lambda runs during static initialization, which makes the
// form available by name before anyone asks for it.
const bool registered = [] {
    registerFormFactory(QStringLiteral("frmElencoClientiFidelity"), [] { return &form<frmElencoClientiFidelity>(); });
    return true;
}();

// The typed code as the number format "00000" writes it: five digits for a whole number.
QString fiveDigits(const QString& text) {
    // "42" becomes "00042", and 2.5 is rounded away from zero to "00003". A number longer than
    // five digits is not cut, and text such as "A1005" comes back as typed.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok) return text;
    return QStringLiteral("%1").arg(static_cast<qint64>(std::llround(v)), 5, 10, QLatin1Char('0'));
}

}  // namespace

// Builds the controls by hand, with positions in twips relative to the parent frame. The list has
// no columns yet; Form_Load adds them.
frmElencoClientiFidelity::frmElencoClientiFidelity() {
    setObjectName(QStringLiteral("frmElencoClientiFidelity"));
    setCaption(QStringLiteral("Elenco Clienti in archivio"));
    setWindowFlags(Qt::Dialog);
    setClientTwips(this, 6300, 6600);
    Frame1 = new QGroupBox(QStringLiteral("Ricerca per"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    setTwipsGeometry(Frame1, 120, 120, 6000, 1300);
    auto* codice = new QLabel(QStringLiteral("Codice"), Frame1);
    setTwipsGeometry(codice, 120, 300, 1200, 255);
    txtCodice = new QLineEdit(Frame1);
    txtCodice->setObjectName(QStringLiteral("txtCodice"));
    setTwipsGeometry(txtCodice, 1400, 260, 1800, 330);
    auto* nome = new QLabel(QStringLiteral("Nominativo"), Frame1);
    setTwipsGeometry(nome, 120, 780, 1200, 255);
    txtNome = new QLineEdit(Frame1);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    setTwipsGeometry(txtNome, 1400, 740, 3000, 330);
    cmdCerca = new QPushButton(QStringLiteral("Cerca"), Frame1);
    cmdCerca->setObjectName(QStringLiteral("cmdCerca"));
    setTwipsGeometry(cmdCerca, 4600, 700, 1200, 420);
    frmClienti = new QGroupBox(QStringLiteral("Doppio Click per selezione"), this);
    frmClienti->setObjectName(QStringLiteral("frmClienti"));
    setTwipsGeometry(frmClienti, 120, 1500, 6000, 4300);
    lsClienti = new ListView(frmClienti);
    lsClienti->setObjectName(QStringLiteral("lsClienti"));
    lsClienti->model().Name = QStringLiteral("lsClienti");
    lsClienti->setEditTriggers(QAbstractItemView::NoEditTriggers);  // labels are not edited in place
    setTwipsGeometry(lsClienti, 120, 280, 5760, 3900);
    cmdEsci = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    setTwipsGeometry(cmdEsci, 4900, 5950, 1200, 480);
    connect(cmdCerca, &QPushButton::clicked, this, [this] { cmdCerca_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { cmdEsci_Click(); });
    // The clicked index is dropped; lsClienti_DblClick asks the model for the selected row
    // instead.
    connect(lsClienti, &QAbstractItemView::doubleClicked, this, [this] { lsClienti_DblClick(); });
    lsClienti->setTapOpensSelectedRow(true);
}

void frmElencoClientiFidelity::Form_Load() {
    ListModel& l = lsClienti->model();
    // The columns are cleared first, so a further load of the same form does not add them twice.
    l.clearColumns();
    l.addColumn(QStringLiteral("Codice"), 1350);
    l.addColumn(QStringLiteral("Nominativo"), 4000, 2);
    GeneraElenco(QString(), {});
}

// The condition is SQL text with placeholders, and valori holds their values in the same order.
// Typed text belongs in valori and not in the condition. An empty condition lists all card
// holders.
void frmElencoClientiFidelity::GeneraElenco(const QString& condizione, const QVariantList& valori) {
    ListModel& l = lsClienti->model();
    try {
        l.clear();
        // AND binds tighter than OR, so a condition with alternatives must bring its own
        // parentheses, as the code search does; otherwise the holder filter would cover only its
        // last part.
        const QString where = condizione.isEmpty() ? kHolders : condizione + QStringLiteral(" AND ") + kHolders;
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodCliFor, Nome FROM CliFor WHERE ") + where + QStringLiteral(" ORDER BY ID"),
                                    valori);
        while (q.next()) l.add(q.value(0).toString()).setSubItems(1, q.value(1).toString());
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("GeneraElenco"));
    }
    // Placed after the catch, so the view is refreshed even when the query failed and the list was
    // already emptied.
    l.changed();
}

void frmElencoClientiFidelity::cmdCerca_Click() {
    try {
        const QString nome = txtNome->text(), codice = txtCodice->text();
        const QString byName = QStringLiteral("Nome LIKE ? ESCAPE '\\'");
        const QString byCode = QStringLiteral("(CodCliFor = ? OR CodCliFor = ?)");
        // likeLiteral together with the ESCAPE clause makes a typed % or _ count as an ordinary
        // character; "ros" becomes "%ros%" and matches anywhere in the name.
        const QString pattern = QLatin1Char('%') + platform::likeLiteral(nome) + QLatin1Char('%');
        // Four cases: name only, code only, both, or neither, which lists everyone. With the code
        // alone, "42" finds 42 as well as 00042; with both filled in, the code must match exactly
        // as typed.
        if (!nome.isEmpty() && codice.isEmpty()) GeneraElenco(byName, {pattern});
        else if (nome.isEmpty() && !codice.isEmpty()) GeneraElenco(byCode, {codice, fiveDigits(codice)});
        else if (!nome.isEmpty()) GeneraElenco(byName + QStringLiteral(" AND CodCliFor = ?"), {pattern, codice});
        else GeneraElenco(QString(), {});
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("cmdCerca_Click()"));
    }
}

void frmElencoClientiFidelity::cmdEsci_Click() { Unload(); }

void frmElencoClientiFidelity::lsClienti_DblClick() {
    const ListModel& l = lsClienti->model();
    if (l.count() > 0 && billWindow != nullptr) {
        // With nothing selected the first row is taken; the count test above ensures that it
        // exists.
        const int at = l.selectedIndex() > 0 ? l.selectedIndex() : 1;
        GestisciCliente(l.item(at).Text, *billWindow);
    }
    Unload();
}

void apriElencoClientiFidelity(CardBillWindow& bill) {
    frmElencoClientiFidelity& picker = form<frmElencoClientiFidelity>();
    // Set before Show, because the modal dialog handles the double click while Show is still
    // running. The pointer is only borrowed, so the bill must outlive the dialog.
    picker.billWindow = &bill;
    picker.Show(vbModal);
}
