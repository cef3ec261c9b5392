/*
 * Books articles out of stock into a product dispenser. Keys typed or scanned in the code box pass
 * through eventFilter to handleScanKey, which collects them and on Enter or Escape has
 * GestioneLetturaCodice look the article up and fill the other boxes. Confirming looks the code up
 * again, reads the date and lets recordDispenserLoading change both databases in one unit of work.
 * Then reset clears the article for the next code but keeps the dispenser number.
 */
#include "masterdata/dispenserwindow.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/forms/twips.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <optional>

namespace {

const QString kName = QStringLiteral("Distributori");
const QString kNotFound = QStringLiteral("Prodotto non trovato!");

// The comma expression registers the factory and yields true for the constant. It has to stand
// below kName, since globals of one file are initialised from top to bottom.
[[maybe_unused]] const bool registered = (registerFormFactory(kName, [] { return &form<Distributori>(); }), true);

// The rowid ties the later update to exactly the row found, even when several stock rows share a
// barcode.
struct StockRow {
    qint64 rowid = 0;
    QString description;
    double quantity = 0;
};

// The first stock row of a barcode that also has a product row (both compared trimmed).
template <class Db>
std::optional<StockRow> articleOf(Db& db, const QString& barcode, const QString& bar = QString()) {
    // Db is either the open database or a unit of work; bar is then the prefix of the attached
    // database, such as "bar.", and is empty for a direct read.
    const QString code = barcode.trimmed();
    const QVariant product = db.scalar(QStringLiteral("SELECT 1 FROM %1Prodotti WHERE TRIM(BarCodeField) = ? COLLATE JET LIMIT 1").arg(bar), {code});
    if (!product.isValid() || product.isNull()) return std::nullopt;
    // Ordering by rowid makes the window and the booking settle on the same row when a barcode
    // occurs more than once.
    QSqlQuery q = db.query(QStringLiteral("SELECT rowid, Descrizione, Quantità FROM %1Magazzino WHERE TRIM(BarCode) = ? COLLATE JET "
                                          "ORDER BY rowid LIMIT 1").arg(bar),
                           {code});
    if (!q.next()) return std::nullopt;
    return StockRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble()};
}

// "Descrizione: " in the station's language.
QString descriptionCaption() { return Traduci(QStringLiteral("Descrizione")) + QStringLiteral(": "); }

QLabel* labelAt(QWidget* parent, const char* name, const QString& text, int left, int top, int width) {
    return placedControl<QLabel>(parent, QString::fromLatin1(name), text, left, top, width, 420);
}

}  // namespace

bool handleScanKey(QLineEdit* box, const QKeyEvent* key, const std::function<void()>& read) {
    // Tested before the text, because Enter and Escape carry control characters that the printable
    // test below would hand back as unhandled.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
        read();
        return true;
    }
    const QString text = key->text();
    if (text == QStringLiteral("\n")) return true;
    if (text.isEmpty() || !text.at(0).isPrint()) return false;  // editing keys work as usual
    // Appends wherever the cursor stands and whatever is selected: "800" with the cursor at its
    // start becomes "8001" after a 1.
    box->setText(box->text() + text);
    box->setCursorPosition(static_cast<int>(box->text().size()));
    return true;
}

bool recordDispenserLoading(const DispenserLoading& l) {
    // Opened on the database of Distributori with the stock database attached as bar, so that one
    // commit covers both tables.
    platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, QStringLiteral("bar")}});
    // Looked up again inside the unit, so the rowid updated below does not come from an earlier
    // read by the window.
    const std::optional<StockRow> row = articleOf(uow, l.barcode, QStringLiteral("bar."));
    if (!row) return false;
    // COALESCE makes an empty quantity count as 0: taking 3 leaves -3, where Null minus 3 would
    // stay Null. A stock of 10 less 4 becomes 6.
    uow.exec(QStringLiteral("UPDATE bar.Magazzino SET Quantità = COALESCE(Quantità, 0) - ? WHERE rowid = ?"), {l.quantity, row->rowid});
    uow.insert(QStringLiteral("INSERT INTO Distributori (NumDistributore, BarCode, Qta, DataCarico) VALUES (?, ?, ?, ?)"),
               {l.dispenser, l.barcode, l.quantity, l.date});
    uow.commit();
    return true;
}

Distributori::Distributori() {
    setCaption(QStringLiteral("Gestione Distributori"));
    setClientTwips(this, 9600, 6000);
    centerWindow(this);
    Label1 = labelAt(this, "Label1", QStringLiteral("Codice:"), 240, 300, 2400);
    TxtResoCodBarre = placedControl<QLineEdit>(this, QStringLiteral("TxtResoCodBarre"), QString(), 2760, 240, 4200, 540);
    LabelDescrizione = labelAt(this, "LabelDescrizione", QStringLiteral("Descrizione"), 240, 960, 6720);
    Label2 = labelAt(this, "Label2", QString::fromUtf8("Quantità in magazzino:"), 240, 1560, 3000);
    LabelQtaMag = labelAt(this, "LabelQtaMag", QString(), 3360, 1560, 1800);
    Label3 = labelAt(this, "Label3", QString::fromUtf8("Quantità da caricare:"), 240, 2220, 3000);
    TxtQta = placedControl<QLineEdit>(this, QStringLiteral("TxtQta"), QString(), 3360, 2160, 1800, 540);
    Label4 = labelAt(this, "Label4", QStringLiteral("Data:"), 240, 2880, 3000);
    txtData = placedControl<QLineEdit>(this, QStringLiteral("txtData"), QString(), 3360, 2820, 1800, 540);
    Label5 = labelAt(this, "Label5", QStringLiteral("Numero Distributore:"), 240, 3540, 3000);
    TxtNumDistributore = placedControl<QLineEdit>(this, QStringLiteral("TxtNumDistributore"), QString(), 3360, 3480, 1800, 540);
    Picture1 = placedControl<QLabel>(this, QStringLiteral("Picture1"), QString(), 7200, 240, 2160, 3780);
    Picture1->setFrameShape(QFrame::Box);
    cmdConferma = placedControl<QPushButton>(this, QStringLiteral("cmdConferma"), QStringLiteral("&Conferma"), 240, 4800, 2760, 900);
    cmdAnnulla = placedControl<QPushButton>(this, QStringLiteral("cmdAnnulla"), QStringLiteral("&Annulla"), 3420, 4800, 2760, 900);
    CmdEsci = placedControl<QPushButton>(this, QStringLiteral("CmdEsci"), QStringLiteral("&Esci"), 6600, 4800, 2760, 900);
    // Without the filter the code box would handle its keys itself and Enter would not start a
    // lookup.
    TxtResoCodBarre->installEventFilter(this);
    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
}

void Distributori::Form_Activate() {
    // Set at each activation, not in reset, so a number typed by the user holds from one loading
    // to the next while the window stays active.
    TxtNumDistributore->setText(QStringLiteral("1"));
    TxtResoCodBarre->setFocus();
}

bool Distributori::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtResoCodBarre && event->type() == QEvent::KeyPress) {
        bool handled = false;
        guard(QStringLiteral("cbCarico"), [&] {
            handled = handleScanKey(TxtResoCodBarre, static_cast<QKeyEvent*>(event), [this] {
                GestioneLetturaCodice(TxtResoCodBarre->text());
                // Runs after the lookup has moved the focus itself, so after a scan the quantity
                // box ends up with it.
                TxtQta->setFocus();
            });
        });
        // Stops the key here; passed on, a printable character would be entered a second time by
        // the box.
        if (handled) return true;
    }
    return Form::eventFilter(watched, event);
}

void Distributori::GestioneLetturaCodice(const QString& code) {
    guard(QStringLiteral("GestioneLetturacodbarreReso"), [&] {
        const std::optional<StockRow> article = articleOf(DbBar, code);
        if (!article) {
            NewMsgBox(kNotFound, 0);
            TxtResoCodBarre->clear();
            TxtResoCodBarre->setFocus();
            return;
        }
        LabelDescrizione->setText(descriptionCaption() + article->description);
        LabelQtaMag->setText(regionalNumberText(article->quantity));
        // Proposes one piece and today's date. The date is written in the regional form because
        // cmdConferma_Click reads it back that way.
        TxtQta->setText(QStringLiteral("1"));
        txtData->setText(regionalShortDate(platform::now().date()));
        cmdConferma->setEnabled(true);
        cmdConferma->setFocus();
    });
}

void Distributori::cmdConferma_Click() {
    DispenserLoading l;
    l.barcode = TxtResoCodBarre->text();
    l.quantity = leadingNumber(TxtQta->text());
    // The cast drops decimals: 2.9 becomes dispenser 2.
    l.dispenser = static_cast<qint32>(leadingNumber(TxtNumDistributore->text()));
    // The code is looked up first: an unknown one is told as such, whatever the date box holds.
    bool known = false;
    // Uses the text now in the box, which may have changed since it was read. If the lookup fails,
    // known stays false and the user sees the same message as for an unknown code.
    guard(QStringLiteral("cmdConferma"), [&] { known = articleOf(DbBar, l.barcode).has_value(); });
    if (!known) {
        NewMsgBox(kNotFound, 0);
        reset();
        return;
    }
    // The date is checked before anything is written; the article stays read for a new date.
    try {
        l.date = readRegionalDate(txtData->text().trimmed());
    } catch (...) {
        NewMsgBox(QStringLiteral("Data non valida."), 0);
        txtData->setFocus();
        return;
    }
    // Starts true so that a failed booking is not also reported as a missing article; only a false
    // result, as when the article vanished after the check above, shows that message.
    bool found = true;
    guard(QStringLiteral("cmdConferma"), [&] { found = recordDispenserLoading(l); });
    if (!found) NewMsgBox(kNotFound, 0);
    reset();
}

void Distributori::cmdAnnulla_Click() { reset(); }

void Distributori::CmdEsci_Click() { Unload(); }

void Distributori::reset() {
    cmdConferma->setEnabled(false);
    // Leaves just the caption, without an article. Quantity and date keep their old text until the
    // next successful read overwrites them.
    LabelDescrizione->setText(descriptionCaption());
    LabelQtaMag->clear();
    TxtResoCodBarre->clear();
    TxtResoCodBarre->setFocus();
}
