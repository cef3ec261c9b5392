/*
 * Books the return of one article and, where a receipt is open, puts the refund on it. A scanned
 * or typed barcode goes through GestioneLetturaReso, which shows the article and enables the
 * confirm key; cmdConferma_Click gathers the boxes into a GoodsReturn and hands it to
 * bookGoodsReturn, which writes the databases in one unit of work. The refund line is added to the
 * receipt after that booking has succeeded. The flag barcodeKeyboard_ links eventFilter to
 * Form_Activate, so that a code typed on the on-screen keyboard is read when the window comes
 * back. openReturnWindow fills the hidden boxes and the receipt pointer before it shows the
 * window.
 */
#include "cashdesk/returns/returnwindow.h"

#include "cashdesk/base/cashdeskroles.h"
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/sale/tillrecords.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/typedamounts.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/comboentries.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/twips.h"
#include "core/forms/mainservices.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/cashfloatwindow.h"
#include "masterdata/dispenserwindow.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/orders/scannedcodes.h"
#include "warehouse/serialregister.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

using platform::Currency;

namespace {

// The name under which the form factory is registered, so the window can be opened by name without
// going through openReturnWindow; the constructor's presets then apply.
const QString kName = QStringLiteral("FrmReso");
const QString kNotFound = QStringLiteral("Prodotto non trovato!");

// Runs during static initialization, before main; the constant exists for that side effect. The
// till's hook passes its own receipt by address, so a return started there has a list to write on
// and receiptOf need not look for one.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<FrmReso>(); });
    return setDefaultCashDeskServices([](CashDeskServices& s) {
        s.returnGoods = [](const QString& kind, qint32 number, ListModel& receipt) {
            openReturnWindow(kind, QString::number(number), &receipt);
        };
    });
}();

// Fixes the height of the labels at 420 twips; callers give position and width.
QLabel* labelAt(QWidget* parent, const char* name, const QString& text, int left, int top, int width) {
    return placedControl<QLabel>(parent, QString::fromLatin1(name), text, left, top, width, 420);
}

// Blank text is turned down before the regional check, so an empty box counts as unreadable and
// gets the caller's replacement value.
bool isNumber(const QString& text) { return !text.trimmed().isEmpty() && isRegionalNumber(text); }

// The receipt a return line goes to: the opener's, else the loaded till's; none when neither.
ListModel* receiptOf(ListModel* given) {
    if (given) return given;
    CashDesk* till = cashDesk();
    return till ? &till->receiptList() : nullptr;
}

}  // namespace

// Puts the regional short date and the time in front of the number: receipt 57 returned at
// 14:05:09 gives the date followed by "*14.05.09*-57". The clock is read once, so date and time
// cannot fall on different sides of midnight.
QString stampedReturnNumber(const QString& number) {
    const QDateTime now = platform::now();
    return regionalShortDate(now.date()) + QStringLiteral("*") + now.time().toString(QStringLiteral("hh.mm.ss")) +
           QStringLiteral("*-") + number;
}

// Returns false when the product or its stock row is missing, and both are looked up before the
// first write, so false means nothing was changed. A database failure is left to the caller's
// guard. The amounts booked here come from the product's stored price, not from the refund typed
// in the window, which goes on the receipt line alone.
bool bookGoodsReturn(const GoodsReturn& r) {
    // The sale-history, stock and accounting databases take part under the aliases bar, cc and sc;
    // a table without an alias belongs to DbPuntoCassa. One commit covers them all, so stock, sale
    // line, serial and cash float move together.
    platform::UnitOfWork uow(DbPuntoCassa, {{&DbBar, QStringLiteral("bar")},
                                            {&DbContabilitaCassa, QStringLiteral("cc")},
                                            {&DbStoricoCassa, QStringLiteral("sc")}});
    qint32 cod = 0;
    qint16 department = 0;
    // The inner block ends the query object before the writes begin; the values needed later are
    // copied into variables declared outside it.
    Currency price;
    {
        QSqlQuery p = uow.query(QStringLiteral("SELECT cod, CodReparto, Prezzo1 FROM bar.Prodotti WHERE BarCodeField = ? ORDER BY rowid LIMIT 1"),
                                {r.barcode});
        if (!p.next()) return false;
        cod = p.value(0).toInt();
        department = static_cast<qint16>(p.value(1).toInt());
        price = centsFromStored(p.value(2));
    }
    qint64 stockRow = 0;
    QString barcode, unit;
    Currency cost;
    {
        QSqlQuery m = uow.query(QStringLiteral("SELECT rowid, BarCode, UnitaMisura, Costo FROM bar.Magazzino WHERE BarCode = ? "
                                               "ORDER BY rowid LIMIT 1"),
                                {r.barcode});
        if (!m.next()) return false;
        // The row id pins the later update to this one row, even if the barcode occurs in several
        // stock rows.
        stockRow = m.value(0).toLongLong();
        barcode = m.value(1).toString();
        unit = m.value(2).toString();
        cost = centsFromStored(m.value(3));
    }
    const QDate today = platform::now().date();
    // The quantity is 0 when the stock tick is off or 0 was typed, and stock is then left alone.
    // COALESCE matters for a row with no quantity yet: NULL + 3 would stay NULL, while 0 + 3 gives
    // 3.
    if (r.quantity != 0)
        uow.exec(QStringLiteral("UPDATE bar.Magazzino SET Quantità = COALESCE(Quantità, 0) + ? WHERE rowid = ?"), {r.quantity, stockRow});
    // Skipped when the refund stands on a receipt, because the line would otherwise be counted
    // twice: once here and once with the receipt.
    if (r.saleLine && !r.onReceipt) {
        TillSaleLine line;
        line.day = today;
        // A blank or non-numeric operator code becomes shift 0.
        line.shift = r.operatorCode.trimmed().toInt();
        line.article = cod;
        line.quantity = 1;
        line.department = department;
        // Negative, so that the day's sales fall by the price: an article at 12.50 is written as
        // -12.50.
        line.value = -price;
        line.paymentForm = 0;
        writeTillSaleLine(uow, QStringLiteral("cc"), line);
    }
    // A blank serial must not reach these statements, or it would match every row with an empty
    // one. The customer movements of the serial are all deleted, while in the register only the
    // first row that carries it is set back to 'Carico'.
    if (!r.serial.trimmed().isEmpty()) {
        uow.exec(QStringLiteral("DELETE FROM sc.MovimentiCliente WHERE Matricola = ?"), {r.serial});
        uow.exec(QStringLiteral("UPDATE TabMatricole SET Stato = 'Carico' WHERE rowid = (SELECT MIN(rowid) FROM TabMatricole "
                                "WHERE Matricola = ?)"),
                 {r.serial});
    }
    // The load movement is written for every booked return, whatever the ticks say. Today's date
    // is bound three times, as load, document and expiry date; a customer code that is not a
    // number becomes 0.
    uow.exec(QStringLiteral("INSERT INTO MovimentiCarico (DataCarico, OraCarico, NumDocumento, DataDocumento, TipoDocumento, CodBarre, "
                            "CodFornitore, CodCliente, NumOrdineFornitore, NumOrdineCliente, IdOrdine, Causale, NumColli, Quantità, "
                            "Giacenza, um, PrezzoAcquisto, PrezzoVendita, TipoImballaggio, DataScadenza, NumLotto, Note, Stato, "
                            "IdMagazzino) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, 0, 0, 'Reso', 1, 1, 0, ?, ?, ?, '', ?, '0', '', 'Reso', 0)"),
             {today, platform::now().time().toString(QStringLiteral("HH:mm:ss")), r.documentNumber, today, storedKind(r.documentKind), barcode,
              r.customer.trimmed().toInt(), unit, QVariant::fromValue(cost), QVariant::fromValue(price), today});
    // Lowers the float by the stored price, unless the receipt will do so when it is booked.
    if (!r.onReceipt) moveCashFloatTotal(uow, -price);
    // The in-memory stock of the article follows once the files hold it.
    if (r.quantity != 0)
        uow.afterCommit([barcode, q = r.quantity] {
            ProductTable& t = ProdottiRam();
            const int i = cercacampoprodotti(barcode, 0);
            // Rows of the product table count from 1, so 0 or less means the barcode is not in
            // memory and there is nothing to adjust.
            if (i <= 0) return;
            // Only the quantity on hand changes; the quantity with orders and the cost are passed
            // back as they were.
            const RecordProdottoRam& p = t[i];
            t.setStock(i, p.Quantita + q, p.QuantitaConOrdini, p.Costo);
        });
    // Nothing is kept before this point; the in-memory update registered above runs only if this
    // succeeds.
    uow.commit();
    return true;
}

// Builds the controls at fixed twip positions and wires them. No data is read here: the product
// list is filled in Form_Load.
FrmReso::FrmReso() {
    setCaption(QStringLiteral("Reso Merce"));
    setClientTwips(this, 10800, 7560);
    centerWindow(this);
    Label1 = labelAt(this, "Label1", QStringLiteral("Codice a Barre Prodotto"), 240, 300, 3600);
    TxtResoCodBarre = placedControl<QLineEdit>(this, QStringLiteral("TxtResoCodBarre"), QString(), 3960, 240, 4200, 540);
    LabelDescrizione = labelAt(this, "LabelDescrizione", QStringLiteral("Prodotti"), 240, 960, 3600);
    CmbProdotti = placedControl<QComboBox>(this, QStringLiteral("CmbProdotti"), QString(), 3960, 900, 6600, 540);
    LabelQtaMag = labelAt(this, "LabelQtaMag", QString(), 240, 1620, 5040);
    LabelPrezzo = labelAt(this, "LabelPrezzo", QString(), 5400, 1620, 5160);
    Label2 = labelAt(this, "Label2", QString::fromUtf8("Quantità Reso:"), 240, 2280, 3600);
    TxtQtaReso = placedControl<QLineEdit>(this, QStringLiteral("TxtQtaReso"), QString(), 3960, 2220, 1800, 540);
    Label3 = labelAt(this, "Label3", QStringLiteral("Importo Reso:"), 240, 2940, 3600);
    TxtImportoReso = placedControl<QLineEdit>(this, QStringLiteral("TxtImportoReso"), QString(), 3960, 2880, 1800, 540);
    Label4 = labelAt(this, "Label4", QStringLiteral("Matricola"), 240, 3600, 3600);
    TxtMatricola = placedControl<QLineEdit>(this, QStringLiteral("TxtMatricola"), QString(), 3960, 3540, 4200, 540);
    CmdMatricola = placedControl<QPushButton>(this, QStringLiteral("CmdMatricola"), QStringLiteral("..."), 8400, 3480, 2160, 660);
    FrAzioni = placedControl<QGroupBox>(this, QStringLiteral("FrAzioni"), QStringLiteral("Azioni che seguono il Reso Merce"), 240, 4260,
                                        10320, 2040);
    CkEmissioneScontrino = placedControl<QCheckBox>(FrAzioni, QStringLiteral("CkEmissioneScontrino"),
                                                    QStringLiteral("Emissione Scontrino di Reso"), 240, 360, 9840, 480);
    CheckAggiungiMag = placedControl<QCheckBox>(FrAzioni, QStringLiteral("CheckAggiungiMag"),
                                                QStringLiteral("Aggiungi Prodotto in magazzino"), 240, 900, 9840, 480);
    CheckMovStorico = placedControl<QCheckBox>(FrAzioni, QStringLiteral("CheckMovStorico"),
                                               QStringLiteral("Sottrai prezzo dallo storico movimenti"), 240, 1440, 9840, 480);
    // All three follow-up actions start ticked; the operator unticks what is not wanted.
    for (QCheckBox* c : {CkEmissioneScontrino, CheckAggiungiMag, CheckMovStorico}) c->setChecked(true);
    TxtCodCliente = placedControl<QLineEdit>(this, QStringLiteral("TxtCodCliente"), QString(), 0, 0, 600, 300);
    TxtTipoDocumento = placedControl<QLineEdit>(this, QStringLiteral("TxtTipoDocumento"), QString(), 0, 0, 600, 300);
    TxtNumDocumento = placedControl<QLineEdit>(this, QStringLiteral("TxtNumDocumento"), QString(), 0, 0, 600, 300);
    // These boxes carry the opener's customer, document kind and number. They are never shown, but
    // cmdConferma_Click reads them like the visible ones.
    for (QLineEdit* hidden : {TxtCodCliente, TxtTipoDocumento, TxtNumDocumento}) hidden->setVisible(false);
    // Opened by name: the stock window's presets.
    for (auto [box, text] : {std::pair{TxtQtaReso, "0"}, std::pair{TxtImportoReso, "0"}, std::pair{TxtCodCliente, "0"},
                             std::pair{TxtTipoDocumento, "Magazzino"}, std::pair{TxtNumDocumento, "-"}})
        box->setText(QString::fromLatin1(text));
    cmdConferma = placedControl<QPushButton>(this, QStringLiteral("cmdConferma"), QStringLiteral("Conferma"), 240, 6480, 3000, 900);
    CmeEsci = placedControl<QPushButton>(this, QStringLiteral("CmeEsci"), QStringLiteral("Uscita"), 7560, 6480, 3000, 900);
    TxtResoCodBarre->installEventFilter(this);
    // Watched for the touch alone: it tells eventFilter that the next on-screen keyboard does not
    // belong to the barcode box.
    for (QLineEdit* box : {TxtQtaReso, TxtImportoReso, TxtMatricola}) box->installEventFilter(this);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so selecting
    // the scanned article in GestioneLetturaReso does not run CmbProdotti_Click as well.
    connect(CmbProdotti, qOverload<int>(&QComboBox::activated), this, [this] { CmbProdotti_Click(); });
    connect(CmdMatricola, &QPushButton::clicked, this, [this] { CmdMatricola_Click(); });
    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(CmeEsci, &QPushButton::clicked, this, [this] { CmeEsci_Click(); });
}

void FrmReso::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    ElencaProdotti();
    guard(proc, [&] {
        LeggiFileSaldi(2, *this);
        DisegnaTasto(cmdConferma, 1, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(CmeEsci, 2, QStringLiteral("Verde"), 1, this, 0);
    });
    // Guarded apart from the keys above, so a failure while drawing them still leaves the colours
    // and background to be set.
    guard(proc, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(this, ui.Sfondo1);
        for (QLabel* l : {LabelDescrizione, LabelQtaMag, LabelPrezzo, Label1}) setForeColor(l, ui.ListTitleColor1);
        for (QWidget* w : std::initializer_list<QWidget*>{CkEmissioneScontrino, CheckAggiungiMag, CheckMovStorico, FrAzioni}) {
            setBackColor(w, ui.Sfondo1);
            setForeColor(w, ui.ListTitleColor1);
        }
        CaricaSfondoForm(*this);
    });
}

// Runs at each activation, not just the first: the labels go back to their bare captions and the
// confirm key is disabled, so an article read earlier must be read again.
void FrmReso::Form_Activate() {
    guard(QStringLiteral("Form_Activate"), [&] {
        LabelDescrizione->setText(Traduci(QStringLiteral("Prodotti")));
        LabelQtaMag->setText(Traduci(QString::fromUtf8("Quantità in magazzino")) + QStringLiteral(":"));
        LabelPrezzo->setText(Traduci(QStringLiteral("Prezzo")) + QStringLiteral(":"));
        cmdConferma->setEnabled(false);
        TxtResoCodBarre->setFocus();
    });
    // A barcode typed on the on-screen keyboard of the barcode box comes back with the window's
    // activation, with no Enter of a scanner behind it: the keyboard's confirmation is that box's
    // Enter, and reads the code. Back from any other window the code has to be read again.
    const bool fromItsKeyboard = barcodeKeyboard_;
    // Cleared before the code is read, because an unknown article opens a message box; when that
    // closes, the window may be activated again and would read the same code a second time.
    barcodeKeyboard_ = false;
    if (fromItsKeyboard && !TxtResoCodBarre->text().trimmed().isEmpty()) {
        QString code = TxtResoCodBarre->text();
        GestioneLetturaReso(code);
    }
}

bool FrmReso::eventFilter(QObject* watched, QEvent* event) {
    // The touched box decides which box the on-screen keyboard it brings is typing into.
    if (event->type() == QEvent::MouseButtonRelease) {
        // The flag is set only if the barcode box has an on-screen keyboard in use; otherwise a
        // later activation would be taken for the keyboard's confirmation.
        if (watched == TxtResoCodBarre)
            barcodeKeyboard_ = fieldKeyboardMode(TxtResoCodBarre) != 0;
        else if (watched == TxtQtaReso || watched == TxtImportoReso || watched == TxtMatricola)
            barcodeKeyboard_ = false;
    }
    if (watched == TxtResoCodBarre && event->type() == QEvent::KeyPress) {
        bool handled = false;
        guard(QStringLiteral("cbCarico"), [&] {
            handled = handleScanKey(TxtResoCodBarre, static_cast<QKeyEvent*>(event), [this] {
                QString code = TxtResoCodBarre->text();
                GestioneLetturaReso(code);
            });
        });
        // A key the scan handler has dealt with stops here; the others go on to the box as
        // ordinary typing.
        if (handled) return true;
    }
    return Form::eventFilter(watched, event);
}

void FrmReso::notFound() {
    NewMsgBox(kNotFound, 0);
    TxtResoCodBarre->clear();
    TxtResoCodBarre->setFocus();
}

// Looks the article up in two steps, product then stock row, and enables confirmation last, so a
// miss in either step ends in notFound without enabling the key. The argument is overwritten with
// the filtered code; callers pass a copy of the box's text.
void FrmReso::GestioneLetturaReso(QString& code) {
    guard(QStringLiteral("GestioneLetturacodbarreReso"), [&] {
        code = FiltroBarCode(code);
        const qint32 cod = CercaListaBarCode(code, QStringLiteral("Prodotti")).toInt();
        QSqlQuery p = DbBar.query(QStringLiteral("SELECT Prezzo1 FROM Prodotti WHERE cod = ? ORDER BY rowid LIMIT 1"), {cod});
        if (!p.next()) return notFound();
        const Currency price = centsFromStored(p.value(0));
        // The stock item by the material code of the product's own stock row, kept as text: a
        // material code as long as a barcode does not fit a number.
        QSqlQuery m = DbBar.query(QStringLiteral("SELECT Descrizione, Quantità FROM Magazzino WHERE CodMateriale = (SELECT m.CodMateriale "
                                                 "FROM Prodotti p INNER JOIN Magazzino m ON m.BarCode = p.BarCodeField WHERE p.Cod = ? "
                                                 "LIMIT 1) ORDER BY rowid LIMIT 1"),
                                  {cod});
        if (!m.next()) return notFound();
        LabelDescrizione->setText(Traduci(QStringLiteral("Prodotti")));
        // The description is set as text first, so it shows even when the list has no such entry;
        // findText then gives -1 and the selection is left alone.
        CmbProdotti->setEditText(m.value(0).toString());
        const int at = CmbProdotti->findText(m.value(0).toString());
        if (at >= 0) CmbProdotti->setCurrentIndex(at);
        LabelQtaMag->setText(Traduci(QString::fromUtf8("Quantità in magazzino")) + QStringLiteral(": ") + regionalNumberText(m.value(1).toDouble()));
        LabelPrezzo->setText(Traduci(QStringLiteral("Prezzo:")) + QLatin1Char(' ') + amountRegionalText(price));
        cmdConferma->setEnabled(true);
    });
}

void FrmReso::ElencaProdotti() {
    guard(QStringLiteral("ElencaProdotti"), [&] {
        // The blank first entry keeps list and table in step: entry i of the list is row i of the
        // table, whose rows count from 1.
        QStringList names{QStringLiteral(" ")};
        const ProductTable& t = ProdottiRam();
        for (int i = 1; i <= t.ubound(); ++i) names << t[i].Descrizione;
        setComboEntries(CmbProdotti, names);  // in one go: 20,000 products
    });
}

// Shows stock and price from the in-memory table. It neither fills the barcode box nor enables
// confirmation: the booking goes by the barcode.
void FrmReso::CmbProdotti_Click() {
    guard(QStringLiteral("CmbProdotti_Click"), [&] {
        const RecordProdottoRam& r = ProdottiRam()[CercaNomeProdotto(CmbProdotti->currentText(), 0)];
        LabelQtaMag->setText(Traduci(QString::fromUtf8("Quantità in magazzino")) + QStringLiteral(": ") + regionalNumberText(r.Quantita));
        LabelPrezzo->setText(Traduci(QStringLiteral("Prezzo")) + QStringLiteral(": ") + amountDisplay(r.Prezzo1));
    });
}

void FrmReso::CmdMatricola_Click() {
    // Back from the register the article is read again before it can be confirmed.
    barcodeKeyboard_ = false;
    guard(QStringLiteral("CmdMatricola_Click"), [&] {
        const std::optional<QString> picked = pickSerial(TxtMatricola->text(), CmbProdotti->currentText());
        // A cancelled or empty choice keeps the serial already typed.
        if (picked && !picked->isEmpty()) TxtMatricola->setText(*picked);
    });
}

// Works in a fixed order: read and correct the boxes, book the return, then add the refund line. A
// failed booking therefore leaves the receipt untouched and the window open for another try.
void FrmReso::cmdConferma_Click() {
    const QString proc = QStringLiteral("cmdConferma");
    const bool line = CkEmissioneScontrino->isChecked(), stock = CheckAggiungiMag->isChecked();
    // The article's department: the return line goes back on it (its VAT rate).
    qint16 department = 0;
    bool known = false;  // an article not found is told so by the booking below
    guard(proc, [&] {
        QSqlQuery p = DbBar.query(QStringLiteral("SELECT CodReparto FROM Prodotti WHERE BarCodeField = ? ORDER BY rowid LIMIT 1"),
                                  {TxtResoCodBarre->text()});
        if (!p.next()) return;
        known = true;
        department = static_cast<qint16>(p.value(0).toInt());
    });
    // What cannot be read as a figure is replaced before use, and the box shows the replacement.
    if (line && known && !isNumber(TxtImportoReso->text())) TxtImportoReso->setText(QStringLiteral("0"));
    GoodsReturn r;
    r.barcode = TxtResoCodBarre->text();
    barcodeKeyboard_ = false;
    r.customer = TxtCodCliente->text();
    r.documentKind = TxtTipoDocumento->text();
    r.operatorCode = station().CodiceOperatore;
    r.serial = TxtMatricola->text();
    r.saleLine = CheckMovStorico->isChecked();
    if (stock) {
        // A return puts goods back: a quantity below 0, which would take them out, counts as one
        // that cannot be read.
        if (!isNumber(TxtQtaReso->text()) || readRegionalNumber(TxtQtaReso->text()) < 0) TxtQtaReso->setText(QStringLiteral("1"));
        // Read after the correction, so the box and the booking agree: "-3" or "abc" becomes 1,
        // while 0 is accepted and moves no stock.
        r.quantity = readRegionalNumber(TxtQtaReso->text());
    }
    // Must be decided before the kind is replaced by its keyword below; the number's stamp and the
    // final message depend on it.
    const bool fromTill = r.documentKind == Traduci(QStringLiteral("Scontrino"));
    // The till names its receipt in the station's words; the load keeps the kind's keyword.
    if (fromTill) r.documentKind = QStringLiteral("Scontrino");
    // A return line on the till's receipt is booked with the receipt, which takes it off the
    // sale lines and the cash float: the return itself then books neither.
    ListModel* list = line ? receiptOf(receipt) : nullptr;
    // True only with the receipt tick on and a list at hand. With the tick on but no till loaded,
    // the return books its own sale line and cash float movement, as without the tick.
    r.onReceipt = list != nullptr;
    // The time stamp tells apart several returns made against the same till receipt; other
    // documents keep their number as it is.
    r.documentNumber = fromTill ? stampedReturnNumber(TxtNumDocumento->text()) : TxtNumDocumento->text();
    bool found = false;
    if (!guard(proc, [&] { found = bookGoodsReturn(r); })) {
        NewMsgBox(QStringLiteral("Reso non registrato: nessuna modifica eseguita."), 0);
        return;
    }
    if (!found) {
        NewMsgBox(kNotFound, 0);
        Unload();
        return;
    }
    TxtNumDocumento->setText(r.documentNumber);
    if (list)
        guard(proc, [&] {
            // The money goes back to the customer: the line takes the amount off the receipt,
            // whichever sign it was typed with.
            const Currency refund = typedAmount(TxtImportoReso->text()).value_or(Currency());
            // Typing 5 or -5 gives -5 either way; text that is no amount counts as 0.
            const ShownAmount amount = cutAmount(refund < Currency() ? refund : -refund, false);
            RigaScontrino row;
            // The quantity is always 1 and the typed amount stands for the whole return, so unit
            // price and line amount are equal: 15.00 typed for three pieces gives 1 at -15.00.
            // Each figure is set twice, as shown text and as the value behind it, and the two must
            // agree.
            row[receipt::Qta] = QStringLiteral("1");
            row.line.quantity = Quantity::fromDouble(1);
            // The word the till closes the return receipt by, in every language.
            row[receipt::Descrizione] = QStringLiteral("Reso ") + CmbProdotti->currentText();
            row[receipt::PrezzoUn] = amount.text;
            row.line.unitPrice = amount.value;
            row.line.unitPriceBlank = amount.text.trimmed().isEmpty();
            row[receipt::CodProdotto] = QString::number(restaurantState().CodArticoloReso);
            row[receipt::Importo] = amount.text;
            row.line.amount = amount.value;
            // An article without a department goes to department 1.
            row[receipt::CodReparto] = QString::number(department > 0 ? department : 1);
            row.appendTo(*list);
        });
    if (stock) showFlashNotice(QString::fromUtf8("Carico Quantità avvenuto correttamente."));
    // At the till the new receipt line already shows the outcome, so the message is kept for other
    // openers.
    if (!fromTill) NewMsgBox(QStringLiteral("Operazione Eseguita"), 0);
    Unload();
}

void FrmReso::CmeEsci_Click() { Unload(); }

// Index 0 confirms and 1 leaves; indexes from 41 up are ignored, and the others only get the key's
// press effect.
void FrmReso::ClickPulsante(int index) {
    if (index >= 41) return;
    EffettoTasto(index, this, 1);
    // The drawn key follows its button: no confirmation before an article has been read.
    if (index == 0 && cmdConferma->isEnabled()) cmdConferma_Click();
    else if (index == 1) CmeEsci_Click();
}

// The boxes are set before the modal Show because confirmation reads them while the window is
// open. The receipt is kept as a plain pointer, so the list must outlive the window's use; null
// makes receiptOf fall back on the loaded till.
void openReturnWindow(const QString& documentKind, const QString& documentNumber, ListModel* receipt) {
    FrmReso& w = form<FrmReso>();
    w.TxtCodCliente->setText(QStringLiteral("0"));
    w.TxtTipoDocumento->setText(documentKind);
    w.TxtNumDocumento->setText(documentNumber);
    w.receipt = receipt;
    w.Show(vbModal);
}
