// Item entry of the till: the keypad and its state, Enter, the subtotal, the multiply key and the
// weight frame's opening, product and department keys, barcodes, the product picture area.
#include "cashdesk/entry/cashdeskitementry.h"

#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "cashdesk/discounts/itementryservices.h"
#include "cashdesk/base/receiptlist.h"
#include "core/base/typedamounts.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/mainservices.h"
#include "core/forms/skinelements.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/receiptlimit.h"
#include "fiscal/dispatcher.h"
#include "cashdesk/discounts/fidelitypanel.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/pricelists.h"
#include "masterdata/products.h"
#include "platform/apperror.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "core/forms/focussink.h"
#include "restaurant/orders/scannedcodes.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <cmath>

using namespace receipt;

using platform::fileExists;
using platform::localPath;

namespace {

// The value of UltimoTasto while a prompt row is open on the receipt. The other keys compare
// against it to know that a typed figure is still waiting to be settled.
const QString kDigitando = QStringLiteral("DigitaQtàImporto");
// The value of UltimoTasto while a discount is open; product keys and scans are refused as long as
// it stands.
const QString kScontoKey = QStringLiteral("ScontoKey");

// isHidden() reads the widget's own state, so a frame that was opened counts as shown even while
// its window is not on the screen.
bool shown(const QWidget* w) { return !w->isHidden(); }

QString cell(const ListModel& l, int line, Column c) { return l.item(line).cell(c); }
void setCell(ListModel& l, int line, Column c, const QString& text) { l.item(line).setCell(c, text); }

// The keypad's prompt line; 0 when none.
int promptLine(const ListModel& l) {
    for (int i = 1; i <= l.count(); ++i)
        if (isPromptRow(cell(l, i, Descrizione))) return i;
    return 0;
}

QPixmap pictureOf(const QString& path) {
    SkinImage reader;
    reader.loadPicture(path);
    return reader.picture();
}

// Letter case does not matter. Kilograms and grams are compared with the station's own words for
// them, centimetres and metres with fixed abbreviations. Products in these units can open the
// weight frame.
bool isMeasuredUnit(const QString& unit) {
    const QString u = unit.toUpper();
    return u == parolaChiave(QStringLiteral("KG")).toUpper() || u == parolaChiave(QStringLiteral("GR")).toUpper() ||
           u == QLatin1String("CM") || u == QLatin1String("MT");
}

// Takes the department code as the text of a receipt cell. A text that is no number and a code
// without a department both answer no.
bool isDiscountDepartment(const QString& code) {
    bool ok = false;
    const int c = code.trimmed().toInt(&ok);
    if (!ok) return false;
    for (const RecordRepartoRam& r : RepartiRam())
        if (r.Cod == c) return r.PerVarianti;
    return false;
}

QString programPath(const QString& relative) { return station().programFolder + relative; }

}  // namespace

// --- Shared conversions ---

std::optional<double> keypadNumber(const QString& text) { return typedNumber(text); }

std::optional<platform::Currency> keypadAmount(const QString& text) { return typedAmount(text); }

// Gives the money an entry stands for: "2,50" is 2.50, and "3 X 2,50" is 7.50. The cuts at x - 1
// and x + 2 step over the spaces that the multiply key writes around the mark. If either side is
// not a number there is no figure.
std::optional<platform::Currency> typedEntryFigure(const QString& entry) {
    const qsizetype x = entry.indexOf('X');
    if (x < 0) return keypadAmount(entry);
    const std::optional<double> quantity = keypadNumber(entry.left(x - 1));
    const std::optional<platform::Currency> price = keypadAmount(entry.mid(x + 2));
    if (!quantity || !price) return std::nullopt;
    return *price * *quantity;
}

// An entry that does not read as a number is handed back unchanged.
QString keypadQuantityText(const QString& entry) {
    const std::optional<double> v = keypadNumber(entry);
    return v ? regionalNumberText(*v) : entry;
}

// Only a space starts a new word: "COCA-COLA ZERO" becomes "Coca-cola Zero", and a word that
// begins with a digit gets no capital.
QString properCase(const QString& text) {
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter()) c = c.toUpper();
        start = c == ' ';
    }
    return out;
}

// Drops the warehouse prefix from a key's text: with warehouse 12, "12-Birra" reads "Birra". An id
// of 0 or less leaves the text unchanged.
QString productKeyText(const QString& descrizione, qint32 idMagazzino) {
    QString text = descrizione;
    if (idMagazzino > 0) text.remove(QString::number(idMagazzino) + QLatin1Char('-'));
    return text;
}

// Marks the departments that have at least one product on sale in the warehouse and returns how
// many were marked. The old marks are cleared first, because InizializzaReparti lays out its keys
// from them.
int CheckRepartiToDisplay(const QString& magazzino) {
    int count = 0;
    std::vector<RecordRepartoRam>& reparti = RepartiRam();
    for (RecordRepartoRam& r : reparti) r.DaVisualizzare = false;
    try {
        // The warehouse id as a number: " 1" and "01" name warehouse 1.
        const qint16 warehouse = static_cast<qint16>(magazzino.trimmed().toInt());
        const ProductTable& prodotti = ProdottiRam();
        // Entry 0 and the entry at ubound() are not looked at.
        for (int i = 1; i < prodotti.ubound(); ++i) {
            const RecordProdottoRam& p = prodotti[i];
            if (p.IdMagazzino != warehouse || p.CodReparto <= 0 || !p.InVendita) continue;
            for (RecordRepartoRam& r : reparti) {
                if (r.Cod != p.CodReparto) continue;
                // The department is counted when its first product marks it; further products of
                // the same department change nothing.
                if (!r.DaVisualizzare) {
                    r.DaVisualizzare = true;
                    ++count;
                }
                break;
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("FUNZ:"), QStringLiteral("CheckRepartiToDisplay"));
    }
    return count;
}

// --- Helpers of the window ---

ListItem& PrincipaleCassa::insertProductLine(const RecordProdottoRam& prodotto, const TillQuantity& quantita, platform::Currency unitario,
                                             platform::Currency importo, int riga) {
    // riga is the 1-based place of the new row. Unit price and amount are rounded separately, so
    // the amount is not worked out again from the rounded price. The barcode cell is not filled
    // here; the scan writes it afterwards.
    ListItem& row = Scontrino->model().add(QString(), riga);
    setTillQuantity(row, quantita);
    row.setCell(Descrizione, prodotto.Descrizione);
    setTillUnitPrice(row, roundedAmount(unitario));
    row.setCell(CodProdotto, QString::number(prodotto.Cod));
    setTillAmount(row, roundedAmount(importo));
    row.setCell(CodReparto, QString::number(prodotto.CodReparto));
    row.setCell(Elaborato, QString());
    row.setCell(CodElemMag, QString());
    row.setCell(Reparto, CercaNomeReparto(QString::number(prodotto.CodReparto)));
    row.setCell(Giac, regionalNumberText(prodotto.Quantita));
    row.setCell(Tg, prodotto.Taglia);
    row.setCell(Col, prodotto.Colore);
    row.setCell(Mat, prodotto.TipoMateriale);
    return row;
}

// The last row before the first one without a description, or the last row when all have one. With
// two articles, a blank row and a subtotal it gives 2, so a typed figure is inserted as row 3,
// above the blank. An empty receipt gives 0.
int PrincipaleCassa::referenceLine() const {
    const ListModel& l = Scontrino->model();
    for (int i = 1; i <= l.count(); ++i)
        if (cell(l, i, Descrizione).trimmed().isEmpty()) return i - 1;
    return l.count();
}

// A code of 0 or less means no active customer and nothing is applied; 99999 keeps the kind that
// stands for everyone. The discount may rewrite the line, so callers come here once quantity and
// amount are written and before they show the line on the display.
void PrincipaleCassa::applyCustomerDiscount(int line, const QString& barcode) {
    const qint32 cliente = cashDeskState().CodiceClienteAttivo;
    if (cliente <= 0) return;
    QString kind = QStringLiteral("Sconto Tutti");
    if (cliente != 99999) {
        const int at = CercaCodClienteRam(cliente);
        // Position 0 means the customer was not found; the kind is then empty.
        kind = at > 0 ? ClientiRam()[static_cast<size_t>(at)].Ragione_Sociale : QString();
    }
    itemEntryServices().CheckScontoCliente(kind, barcode, line);
}

void PrincipaleCassa::showLineOnDisplay(int line) {
    const ListModel& l = Scontrino->model();
    ComandoSuRegistratoreCassa(QStringLiteral("Display"), cell(l, line, Descrizione), cell(l, line, Importo), QString(),
                               QString());
}

// Called when a line is settled. Enter goes off because nothing is left to confirm; the next
// keypad digit switches it on again.
void PrincipaleCassa::enableFinishingKeys() {
    CmdTot_Cassa->setEnabled(true);
    drawKey(CmdTot_Cassa, 2, QStringLiteral("MarroneSfondo"), 1, 15);
    cmdSubTotale->setEnabled(true);
    CmdPerResto->setEnabled(true);
    // drawn first: the plain look's normal mode would switch the key on again
    drawKey(Invio, 23, ColoreTastierino, 1, 0);
    Invio->setEnabled(false);
    Meno->setEnabled(true);
}

// The number typed before an article's key or scan is its quantity, and its prompt line goes: "3"
// and "3 X" with nothing after the mark both sell three of the article. An entry with a price
// after the mark is an amount of its own: Enter settles it first and the quantity is 1.
TillQuantity PrincipaleCassa::takeTypedQuantity() {
    const TillQuantity one{1.0, QStringLiteral("1")};
    ListModel& l = Scontrino->model();
    // The answer rests on UltimoTasto, so callers must ask before they store their own key there.
    if (UltimoTasto != kDigitando) return one;
    const int p = promptLine(l);
    if (p == 0) return one;
    const QString entry = cell(l, p, Importo);
    const int x = entry.indexOf('X', 0, Qt::CaseInsensitive);
    // "3 X 2,50" is a complete sale of its own. Enter settles it on its row, and the article that
    // follows starts again from one piece.
    if (x >= 0 && !entry.mid(x + 1).trimmed().isEmpty()) {
        Invio_Click();
        return one;
    }
    // Removing the prompt moves the rows below it up, so callers look for their own line only
    // after this call.
    l.remove(p);
    // The keypad's entry, read once here.
    const QString quantity = x >= 0 ? entry.left(x).trimmed() : entry;
    const std::optional<double> v = keypadNumber(quantity);
    // With a mark, an unreadable quantity counts as 1. Without one, the entry is returned with no
    // value and the callers multiply by 0.
    if (x >= 0 && !v) return one;
    return {v, quantity};  // the line's quantity reads as it was typed ("1,50")
}

// --- Keypad ---

void PrincipaleCassa::Numerica_Click(int index) {
    // Sends one keypad key to the first place that is waiting for it: the manual barcode, the
    // change, ticket or weight box, a selected discount row, and last the prompt row of the
    // receipt. Indexes 0 to 8 are the digits 1 to 9, 9 is the zero and 11 the decimal mark.
    CashDeskState& st = cashDeskState();
    const auto s = [&](const std::function<void()>& body) {
        step(QStringLiteral("Numerica_Click ") + QString::number(st.PassoTraccia), body);
    };
    QPushButton* key = Numerica[index];
    if (!key) return;
    key->setDefault(true);
    s([&] {
        const QString file = programPath(QStringLiteral("\\Images\\Servizio\\PremereInvio.jpg"));
        if (fileExists(file)) {
            ImgProdotto->setPixmap(pictureOf(file));
            ImgProdotto->setVisible(true);
            imgProdotto2->setVisible(false);
        } else {
            VediImgDefault();
        }
    });
    s([&] {
        // The first key after a finished sale restores the starting state before its digit is
        // used, so the digit belongs to the new receipt.
        if (!st.VenditaConclusa) return;
        st.VenditaConclusa = false;
        st.ContatoreTick = 0;
        RipristinaPartenza();
    });
    // Digits for the manual barcode leave here, before Enter is switched on or the receipt is
    // touched.
    if (shown(frBarCode)) {
        ComponiCodiceABarre(index);
        key->setDefault(false);
        return;
    }
    s([&] {
        Invio->setEnabled(true);
        drawKey(Invio, 23, ColoreTastierino, 1, 0);
    });
    ListModel& l = Scontrino->model();
    bool ok = false;
    const int selected = controlTag(FrameTastiera).trimmed().toInt(&ok);
    const int selectedLine = ok ? selected : 0;
    int reference = referenceLine();
    const bool comma = index == 11;
    const QString digit = index <= 8 ? QString::number(index + 1) : QStringLiteral("0");

    const auto typeInto = [&](QLineEdit* box) {
        box->setText(box->text() + (comma ? QString(regionalMarks().decimal) : digit));
    };
    // A weight box whose text is selected (as it opens, or as it takes the focus) is typed over,
    // as a keyboard types over a selection.
    const auto typeOver = [&](QLineEdit* box) {
        if (box->hasSelectedText()) box->clear();
        typeInto(box);
    };
    bool done = false;
    s([&] {
        // One box takes the digit, in this order. In the weight frame CampoManuale tells whether
        // the price or the quantity is being typed.
        if (shown(FrResto)) typeInto(TxtImportoCliente);
        else if (shown(FrTicket)) typeInto(TxtTotaleTicket);
        else if (shown(FramePeso)) typeOver(CampoManuale == QLatin1String("Prezzo") ? TextPrezzoMan : TextPesoMan);
        else return;
        done = true;
    });
    if (done) {
        key->setDefault(false);
        return;
    }
    s([&] {
        // A selected discount row takes the digit itself, and no prompt row is opened.
        if (selectedLine > 0 && selectedLine <= l.count() && cell(l, selectedLine, Descrizione) == st.ParolaSconto) {
            const QString typed = discountTyping(cell(l, selectedLine, Importo), index);
            setTillAmount(l.item(selectedLine), keypadAmount(typed), typed);
            l.changed();
            done = true;
        }
    });
    if (!done) {
        s([&] {
            // The first digit inserts the prompt row and moves the reference onto it. On later
            // digits referenceLine() already stops at that row, because the prompt fills its
            // description.
            if (UltimoTasto != kDigitando) {
                l.add(QString(), reference + 1);
                reference = reference + 1;
                UltimoTasto = kDigitando;
            }
        });
        s([&] {
            ListItem& row = l.item(reference);
            row.Text.clear();
            row.setCell(Descrizione, promptRowText());
            QString entry = row.SubItems(Importo);
            if (comma) {
                const int x = entry.indexOf('X');
                if (x < 0) {
                    // A decimal mark needs a figure in front of it: when the part being typed is
                    // not yet a number, a 0 goes in first, so "3 X " continues as "3 X 0" and the
                    // mark. After an X only the price part is tested.
                    if (!keypadNumber(entry)) entry = QStringLiteral("0");
                } else if (!keypadNumber(entry.mid(x + 2))) {
                    entry += '0';
                }
                entry += typedDecimalMark();
            } else {
                entry += digit;
            }
            // The figure being typed counts in the shown total as it is typed.
            setTillAmount(row, typedEntryFigure(entry), entry);
            // The "0" in the product cell also keeps a product key from taking this row for a free
            // one, since it looks for an empty product code.
            for (Column c : {CodProdotto, CodReparto, Elaborato, CodElemMag, Reparto, Col}) row.setCell(c, QStringLiteral("0"));
            l.changed();
        });
    }
    s([&] { CalcoloIndAVideo(); });
    s([&] { TxtBarCodeIntercettato->setFocus(); });
    key->setDefault(false);
}

// Digits alone go into the barcode box; the decimal mark and index 10 do nothing.
void PrincipaleCassa::ComponiCodiceABarre(int index) {
    try {
        if (index <= 8) txtBarCodeManual->setText(txtBarCodeManual->text() + QString::number(index + 1));
        else if (index == 9) txtBarCodeManual->setText(txtBarCodeManual->text() + QLatin1Char('0'));
    } catch (...) {
        const AppError e = currentError();
        SegnalaErrore(name(), QStringLiteral("ComponiCodiceABarre"), e.description, QString::number(e.number));
    }
}

// --- Enter ---

void PrincipaleCassa::Invio_Click() {
    // Settles the line being entered: a free amount gets its department, quantity and price, a
    // percentage discount becomes money, and the finishing keys are switched on. Product,
    // department and change keys call it as well, so it must also cope with a last line that is
    // already complete.
    CashDeskState& st = cashDeskState();
    const CashDeskSettings& cs = cashDeskSettings();
    st.PassoTraccia = 400;
    const auto s = [&](const std::function<void()>& body) {
        return step(QStringLiteral("Invio_Click ") + QString::number(st.PassoTraccia), body);
    };
    ListModel& l = Scontrino->model();
    // The line Enter confirms: the value being typed, which stands before a discount's rows when
    // the receipt has them, else the last line.
    const int prompt = UltimoTasto == kDigitando ? promptLine(l) : 0;
    const int n = prompt > 0 ? prompt : l.count();
    s([&] {
        if (UltimoTasto != kDigitando) return;
        // Clearing the prompt's description turns the row into a free amount: the step that gives
        // it a department works on rows with an empty description. Article rows have a description
        // and pass that step untouched.
        if (n > 0) setCell(l, n, Descrizione, QString());
        UltimoTasto = QStringLiteral("InvioKey");
    });
    s([&] {
        setControlTag(FrameTastiera, QString());
        st.ScontoInDigitazione = false;
    });
    if (n > 0) {
        bool stop = false;
        // The code 9999 closes the sale at once without the fiscal device.
        s([&] {
            if (cell(l, n, Importo) != QLatin1String("9999")) return;
            stop = true;
            // The closing code is taken off the row before the total is struck, so 9999 is not
            // sold as an amount.
            setTillAmount(l.item(n), std::nullopt, QString());
            l.changed();
            st.EsitoScontrino[1] = true;
            CmdTot_Cassa_Click();
            // A total that refused the sale left the flag raised: it would close the next sale
            // without its fiscal receipt.
            st.EsitoScontrino[1] = false;
        });
        if (stop) return;
        s([&] {
            // A line without an amount has nothing to settle, so the finishing keys come on and
            // the rest is skipped.
            if (!cell(l, n, Importo).isEmpty()) return;
            stop = true;
            enableFinishingKeys();
        });
        if (stop) return;
        s([&] {
            if (!cell(l, n, Descrizione).isEmpty()) return;
            // A free amount needs the department it is sold under.
            if (cs.CodRepartoManualeDefault == 0) {
                stop = true;
                NewMsgBox(Traduci(QStringLiteral(
                              "Reparto degli importi liberi non impostato. Andare in impostazioni programma.")),
                          48);
                CE_Click();
                return;
            }
            const QString codice = QString::number(cs.CodRepartoManualeDefault);
            const QString nomeReparto = CercaNomeReparto(codice);
            setCell(l, n, Descrizione, nomeReparto);
            setCell(l, n, CodReparto, codice);
            // The line's department by name, as a product line carries it: the non-fiscal print
            // check finds the department's setting by that name (the keypad left "0" there).
            setCell(l, n, Reparto, nomeReparto);
            const QString entry = cell(l, n, Importo);
            // "3 X 2,50" gives quantity 3, unit price 2.50 and amount 7.50. The price starts two
            // places after the mark, past the space; with nothing there the entry is refused and
            // taken back.
            const int x = entry.indexOf('X');
            if (x >= 0) {
                QString prezzoTesto = entry.mid(x + 2);
                if (prezzoTesto.isEmpty()) {
                    stop = true;
                    showFlashNotice(QStringLiteral("ATTENZIONE! Valore introdotto errato"));
                    CE_Click();
                    return;
                }
                // A price that begins with 0 and has no decimal mark next is read as a fraction:
                // "050" becomes "0,50", while "0,50" stays as typed.
                if (prezzoTesto.startsWith('0') && (prezzoTesto.size() < 2 || (prezzoTesto[1] != '.' && prezzoTesto[1] != ',')))
                    prezzoTesto = QStringLiteral("0,") + prezzoTesto.mid(1);
                // Price and quantity are rounded before they are multiplied, so the amount follows
                // from the figures written on the line. A quantity that cannot be read counts as
                // 1.
                const platform::Currency prezzo = centsHalfEven(keypadAmount(prezzoTesto).value_or(platform::Currency()));
                const std::optional<double> q = keypadNumber(entry.left(x - 1));
                const double qta = q ? halfEvenCents(*q) : 1;
                ListItem& row = l.item(n);
                setTillQuantity(row, shownQuantity(qta));
                const platform::Currency importo = centsHalfEven(prezzo * qta);
                setTillAmount(row, cutAmount(importo, false));
                setTillUnitPrice(row, cutAmount(prezzo, false));
            } else {
                ListItem& row = l.item(n);
                // A plain figure is one piece, with the figure as both price and amount. The unit
                // price matters later too: CancellaFinoAiProdotti strips rows at the end that have
                // none.
                setTillQuantity(row, TillQuantity{1.0, QStringLiteral("1")});
                const platform::Currency importo = keypadAmount(entry).value_or(platform::Currency());
                setTillAmount(row, cutAmount(importo, false));
                setTillUnitPrice(row, cutAmount(importo, false));
            }
            setCell(l, n, CodProdotto, QStringLiteral("0"));
            setCell(l, n, Elaborato, QString());
            l.changed();
            // A free amount has no product, so "00" goes to the discount look-up in place of a
            // barcode.
            applyCustomerDiscount(n, QStringLiteral("00"));
        });
        if (stop) return;
        s([&] {
            if (UltimoTasto != kScontoKey || !cs.SCONTO_PERCENTUALE) return;
            if (cell(l, n, Descrizione).toUpper() != st.ParolaSconto.toUpper()) return;
            // The percentage works on the rows above the discount, up to the first one without a
            // description. Rows of 10.00 and 5.00 with 10 typed give 1.50, which then replaces the
            // percentage in the cell.
            platform::Currency base;
            for (int i = 1; i < n; ++i) {
                if (cell(l, i, Descrizione).isEmpty()) break;
                base += tillLine(l.item(i)).amount.value_or(platform::Currency());
            }
            // The percentage typed on the discount row, read once here.
            const platform::Currency sconto = centsHalfEven(base * keypadNumber(cell(l, n, Importo)).value_or(0) / 100);
            setTillAmount(l.item(n), cutAmount(sconto, false));
            l.changed();
        });
        s([&] { Scontrino->scrollToBottom(); });
        s([&] { enableFinishingKeys(); });
    }
    s([&] { CalcoloIndAVideo(); });
    // With the change frame open, Enter also confirms the tendered amount.
    s([&] { if (shown(FrResto)) CmdConfermaResto_Click(); });
    s([&] { focusSink(this); });
}

// Uses a plain figure typed after the articles as the customer's money instead of selling it. True
// means the figure was used and the change is on show. Nothing is altered until all the tests have
// passed, so after false the entry still stands for Enter to settle.
bool PrincipaleCassa::takeTypedAsTendered() {
    if (UltimoTasto != kDigitando) return false;
    ListModel& l = Scontrino->model();
    const int n = promptLine(l);
    if (n <= 0) return false;
    const QString entry = cell(l, n, Importo).trimmed();
    // "n X price" and the closing code keep what Enter does with them.
    if (entry.isEmpty() || entry.contains('X') || entry == QLatin1String("9999")) return false;
    const std::optional<platform::Currency> amount = keypadAmount(entry);
    if (!amount) return false;
    bool sale = false;
    // With no other sale row on the receipt, the typed figure is itself the sale and cannot be the
    // money paid for it.
    for (int i = 1; i <= l.count() && !sale; ++i)
        sale = i != n && rowKind(l.item(i), cashDeskState().ParolaSconto) == RowKind::Sale;
    if (!sale) return false;
    l.remove(n);
    l.changed();
    UltimoTasto = QStringLiteral("InvioKey");
    step(QStringLiteral("CmdConfermaResto_Click"), [&] {
        setControlTag(FrameTastiera, QString());
        TxtImportoCliente->setText(amountText(*amount, true));
    });
    CmdConfermaResto_Click();
    return true;
}

// --- Subtotal ---

void PrincipaleCassa::cmdSubTotale_Click() {
    // Adds a blank row and a subtotal row below the articles and shows the figure on the customer
    // display. On an empty receipt it only sounds the error and refreshes the display and the
    // keys.
    CashDeskState& st = cashDeskState();
    const QString procedure = QStringLiteral("cmdSubTotale_Click");
    const auto s = [&](const std::function<void()>& body) { step(procedure, body); };
    ListModel& l = Scontrino->model();
    UltimoTasto = QStringLiteral("SubTotaleKey");
    // A subtotal already on the receipt is not added a second time.
    for (const ListItem& row : l.items())
        if (row.SubItems(Descrizione) == kSubTotalRow) return;
    if (l.count() == 0) {
        s([&] { EmettiSuonoErrore(); });
    } else {
        s([&] { BloccaControlli(3); });
        if (!RigaSubTotaleInserita) {
            s([&] { if (cell(l, l.count(), Importo).contains('X')) Invio_Click(); });
            // Both flags go up before the limit is checked, because a refusal relies on them.
            SubTotaleAttivo = true;
            TotaleMostrato = true;
            st.PassoTraccia = 602;
            QString subTotale;
            platform::Currency importo;
            s([&] {
                importo = CalcolaTotaleScontrino();
                subTotale = regionalNumberText(importo.toDouble());
            });
            const QString limite = cashDeskSettings().LimiteScontrino;
            bool refused = false;
            s([&] {
                // The money against the limit, cents and all, as the total key weighs it.
                const auto ceiling = receiptLimit();
                if (!ceiling || !(*ceiling < importo)) return;
                const QString text = Traduci(QStringLiteral("ATTENZIONE!!! - Importo scontrino maggiore di")) +
                                     QLatin1Char(' ') + limite + QStringLiteral(" - ") + QStringLiteral("\r\n") +
                                     Traduci(QStringLiteral("Proseguire comunque?"));
                if (NewMsgBox(text, 292) == QLatin1String("7")) refused = true;
            });
            if (refused) {
                // TotaleMostrato is already set, so CE_Click takes its total branch: the flags
                // fall and no priced line is removed.
                TotaleTesto = QStringLiteral("0");
                s([&] { CE_Click(); });
                return;
            }
            TotaleTesto = FormattaEuro(subTotale, false);
            s([&] {
                // The blank row separates the articles from the subtotal. referenceLine() and the
                // percentage discount both stop at its empty description, so figures typed later
                // go above it and the subtotal is not counted as an article.
                ListItem& blank = l.add(QString());
                for (int k = Descrizione; k <= CodReparto; ++k) blank.setSubItems(k, QString());
                ListItem& sub = l.add(QString());
                sub.setSubItems(Descrizione, kSubTotalRow);
                sub.setSubItems(Importo, TotaleTesto);
                Scontrino->scrollToBottom();
            });
            s([&] {
                RigaSubTotaleInserita = true;
                enableSubTotalKeys();
            });
        }
        s([&] { Scontrino->scrollToBottom(); });
    }
    s([&] {
        // Two display lines of 20 characters; a part too long for its line is left out and logged.
        const auto tooLong = [&] { TracciaErrore(AppError(5, QStringLiteral("Invalid procedure call or argument")), name(), procedure); };
        // The label takes 10 places and the total is padded to 10; for the change, the 5 letters
        // of the word are followed by 15 places. Each part therefore fills one display line
        // exactly.
        QString text;
        if (TotaleTesto.size() <= 10) text = QStringLiteral("SUBTOTALE ") + TotaleTesto.rightJustified(10);
        else tooLong();
        const QString resto = LblResto->text();
        if (resto.size() > 15) tooLong();
        else if (!resto.isEmpty()) text += QStringLiteral("RESTO") + resto.rightJustified(15);
        ComandoSuRegistratoreCassa(QStringLiteral("Display"), text, QString(), QString(), QString());
    });
    s([&] {
        TxtBarCodeIntercettato->setFocus();
        enableSubTotalKeys();
    });
}

// Unlike enableFinishingKeys() this leaves Enter and the minus key as they are.
void PrincipaleCassa::enableSubTotalKeys() {
    CmdTot_Cassa->setEnabled(true);
    drawKey(CmdTot_Cassa, 2, QStringLiteral("MarroneSfondo"), 1, 15);
    cmdSubTotale->setEnabled(true);
    CmdPerResto->setEnabled(true);
}

// --- Multiply key and the weight frame ---

void PrincipaleCassa::cmdSegnoPer_Click() {
    ListModel& l = Scontrino->model();
    // The mark is accepted once, and only on a figure still being typed in the last row: "3"
    // becomes "3 X ". The spaces around the mark are part of the format that typedEntryFigure()
    // and Invio_Click cut the entry by.
    if (UltimoTasto == QLatin1String("InvioKey") || l.count() == 0) return;
    if (cell(l, l.count(), Importo).contains(QStringLiteral(" X ")) || UltimoTasto != kDigitando) return;
    const QString entry = cell(l, l.count(), Importo) + QStringLiteral(" X ");
    setTillAmount(l.item(l.count()), typedEntryFigure(entry), entry);
    l.changed();
    TxtBarCodeIntercettato->setFocus();
}

// Opens the weight frame for a receipt line. With the flag set, as product keys and scans call it,
// the station setting can suppress the frame; without the flag the setting is not read.
void PrincipaleCassa::ChiediQtaPrezzo(int riga, bool flag) {
    const auto s = [&](const std::function<void()>& body) { step(QStringLiteral("ChiediQtaPrezzo "), body); };
    if (flag) {
        const QString registra = LeggiIni(settings::filePath(settings::File::RootStFisc), QStringLiteral("CambiaImporto"),
                                          QStringLiteral("Registra"), QStringLiteral("Vero"));
        if (registra.toUpper() == QLatin1String("FALSO")) return;
    }
    s([&] {
        // The sale cannot be totalled while the line's quantity or price is still open.
        CmdTot_Cassa->setEnabled(false);
        drawKey(CmdTot_Cassa, 2, QStringLiteral("MarroneSfondo"), 2, 15);
        cmdSubTotale->setEnabled(false);
        Meno->setEnabled(false);
    });
    // A line whose product is no longer in the table shows empty fields.
    RecordProdottoRam p;
    s([&] {
        const int at = cercacampoprodotti(cell(Scontrino->model(), riga, CodProdotto), 1);
        if (at > 0) p = ProdottiRam()[at];
    });
    s([&] {
        // The tag keeps the number of the line that the frame was opened for.
        setControlTag(FramePeso, QString::number(riga));
        FramePeso->setTitle(p.Descrizione + QStringLiteral("   ") + amountText(p.Prezzo1) + QLatin1Char(' ') +
                            Traduci(QStringLiteral("al %1")).arg(p.UnitaMisura));
        // The quantity the line already holds (typed on the keypad before the product, or 1),
        // selected so that the first digit typed replaces it.
        const QString typed = Scontrino->model().item(riga).Text.trimmed();
        TextPesoMan->setText(keypadNumber(typed) ? typed : QStringLiteral("1"));
        TextPrezzoMan->clear();
        // The tag of CmdPrezzo chooses between the product's first and second price. A price of 0
        // leaves the box empty, ready for typing.
        const bool p1 = controlTag(CmdPrezzo) == QLatin1String("P1");
        if (p1 && p.Prezzo1 > 0) TextPrezzoMan->setText(amountRegionalText(p.Prezzo1));
        else if (!p1 && p.Prezzo2 > 0) TextPrezzoMan->setText(amountRegionalText(p.Prezzo2));
        txtUm->setText(p.UnitaMisura);
        LabelPesoMan->setText(weightFieldCaption(p.UnitaMisura));
        TxtCosto->setText(amountRegionalText(p.Costo));
        FramePeso->setVisible(true);
        TextPesoMan->setFocus();
        TextPesoMan->selectAll();
        // From here the keypad types into the quantity box, until CampoManuale reads "Prezzo".
        CampoManuale = QStringLiteral("QtaPeso");
    });
}

// Returns the discount text after one more keypad key. The digits 1 to 9 stop at four characters,
// the mark included: "12,5" takes no further one. A second decimal mark is ignored, index 9 adds
// "0" and index 10 adds "00".
QString discountTyping(const QString& amount, int keypadIndex) {
    if (keypadIndex >= 0 && keypadIndex <= 8) return amount.size() + 1 <= 4 ? amount + QString::number(keypadIndex + 1) : amount;
    if (keypadIndex == 11) return amount.contains(typedDecimalMark()) ? amount : amount + typedDecimalMark();
    if (keypadIndex == 9) return amount + QLatin1Char('0');
    if (keypadIndex == 10) return amount + QStringLiteral("00");
    return amount;
}

// Turns a typed character into its keypad index: '1' is 0, '9' is 8, '0' is 9, and both comma and
// point are 11, whatever mark the station uses. Other characters give -1.
int keypadIndexOf(QChar c) {
    if (c >= '1' && c <= '9') return c.unicode() - '1';
    if (c == '0') return 9;
    if (c == ',' || c == '.') return 11;
    return -1;
}

// The unit is compared in capitals but printed as the product has it. Units other than these four
// get the plain quantity caption, without the unit.
QString weightFieldCaption(const QString& unit) {
    const QString u = unit.toUpper();
    if (u == QLatin1String("KG") || u == QLatin1String("GR")) return Traduci(QStringLiteral("Peso in")) + QStringLiteral(" ") + unit + QStringLiteral(":");
    if (u == QLatin1String("MT") || u == QLatin1String("CM")) return Traduci(QStringLiteral("Misura")) + QStringLiteral(" ") + unit + QStringLiteral(":");
    return Traduci(QStringLiteral("Quantità")) + QStringLiteral(": ");
}

// --- Product keys ---

void PrincipaleCassa::CmdProdotto_Click(int index) {
    // Puts the product of a key on the receipt. The typed quantity is taken and a shown subtotal
    // lifted, then the line is chosen and filled, discounted and displayed. The subtotal is taken
    // again and Enter settles the line. Each stage reads what the earlier ones wrote, so their
    // order matters.
    CashDeskState& st = cashDeskState();
    const CashDeskSettings& cs = cashDeskSettings();
    const auto s = [&](const std::function<void()>& body) {
        step(QStringLiteral("cmdProdotto_Click ") + QString::number(st.PassoTraccia), body);
    };
    ListModel& l = Scontrino->model();
    if (UltimoTasto == kScontoKey) return;
    TillQuantity quantita{1.0, QStringLiteral("1")};
    // This comes before UltimoTasto changes, because takeTypedQuantity() needs to see that a
    // figure was being typed.
    s([&] { quantita = takeTypedQuantity(); });
    UltimoTasto = QStringLiteral("ProdottoKey");
    s([&] {
        // By now the prompt row is gone, so a receipt that held only a typed quantity also counts
        // as empty and resets the register.
        if (l.count() == 0) ComandoSuRegistratoreCassa(QStringLiteral("Reset"), QString(), QString(), QString(), QString());
    });
    s([&] {
        if (!st.VenditaConclusa) return;
        st.VenditaConclusa = false;
        st.ContatoreTick = 0;
        RipristinaPartenza();
    });
    PulsanteProdotto tasto;
    // at() throws when the page has no such key; the step then reports failure and the press ends
    // without a line.
    if (!step(QStringLiteral("cmdProdotto_Click ") + QString::number(st.PassoTraccia), [&] { tasto = VetPulsantiProdotto.at(static_cast<size_t>(
                     TrovaIndiceVettore(cs.NumeroProdotti * st.PaginaProdotti, index))); }))
        return;
    if (tasto.Descrizione.trimmed().isEmpty()) return;
    bool chiediPrezzo = tasto.Prezzo <= 0;
    const platform::Currency prezzo = tasto.Prezzo.rounded(2);
    // A key with code 0 names no single product: its description is handed to the search list, and
    // no line is added.
    if (tasto.Cod == 0) {
        s([&] { CaricaListaRicerca(tasto.Descrizione); });
        s([&] {
            // A path that ends in a backslash is a folder without a file name.
            if (tasto.Immagine.endsWith('\\') || !fileExists(tasto.Immagine)) {
                VediImgDefault();
            } else {
                imgProdotto2->setPixmap(pictureOf(tasto.Immagine));
                imgProdotto2->setVisible(true);
                Pausa(200);
            }
        });
        s([&] {
            ComandoSuRegistratoreCassa(QStringLiteral("Display"), tasto.Descrizione, regionalNumberText(prezzo.toDouble()), QString(),
                                       QString());
        });
        return;
    }
    bool subTotaleDiNuovo = false;
    s([&] {
        // The subtotal's rows must go before the line is chosen, or the new article would be
        // placed under them.
        if (!SubTotaleAttivo && !TotaleMostrato) return;
        CE_Click();
        subTotaleDiNuovo = true;
    });
    const QString codice = QString::number(tasto.Cod);
    RecordProdottoRam prodotto;
    s([&] {
        const int at = cercacampoprodotti(codice, 1);
        if (at > 0) {
            prodotto = ProdottiRam()[at];
            // For measured goods the weight frame opens unless the station setting says otherwise;
            // a missing setting counts as "Vero".
            if (isMeasuredUnit(prodotto.UnitaMisura)) {
                const QString attivo = LeggiIni(settings::filePath(settings::File::StationSetUp),
                                                QStringLiteral("FrameInsPesoPrezzo"), QStringLiteral("Attivo"),
                                                QStringLiteral("Vero"));
                if (attivo.toUpper() == QLatin1String("VERO")) chiediPrezzo = true;
            }
            if (prodotto.Icona.isEmpty()) {
                VediImgDefault();
            } else if (fileExists(prodotto.Icona)) {
                imgProdotto2->setPixmap(pictureOf(prodotto.Icona));
                imgProdotto2->setVisible(true);
                Pausa(50);
            }
        } else {
            VediImgDefault();
            NewMsgBox(QStringLiteral("Prodotto non trovato!"), 0);
        }
    });

    // The line of this press: an earlier line of the product not followed by a discount line's
    // department, else the last line when it carries no product, else a new line.
    int candidato = 0;
    // A row of the product that is followed by a row of a PerVarianti department is passed over,
    // and the search goes on to a later row of the same product. If there is none, the press gets
    // a line of its own.
    for (int i = 1; i <= l.count() && candidato == 0; ++i) {
        if (cell(l, i, CodProdotto) != codice) continue;
        if (i == l.count() || !isDiscountDepartment(cell(l, i + 1, CodReparto))) candidato = i;
    }
    // A selected line on the keypad frame also rules out the free last row.
    const bool ultimaLibera = l.count() > 0 && cell(l, l.count(), CodProdotto).isEmpty() &&
                              controlTag(FrameTastiera).isEmpty();
    int riga = 0;
    s([&] {
        if (ultimaLibera) {
            riga = l.count();
            ListItem& row = l.item(riga);
            // The keypad's entry on the line, read once here.
            const QString e = row.SubItems(Importo);
            // "3 X 2" sells three at 2 instead of the key's price. In "3 X " only a space follows
            // the mark, so the key's price stands, as it does for a plain "3".
            const int x = e.indexOf('X');
            platform::Currency unitario = prezzo;
            const QString typed = x < 0 ? e : e.left(x).trimmed();
            const std::optional<double> q = keypadNumber(typed);
            if (x >= 0) {
                const QString dopo = e.mid(x + 1);
                if (dopo != QLatin1String(" ")) unitario = platform::Currency::fromDouble(keypadNumber(dopo.trimmed()).value_or(0));
            }
            setTillQuantity(row, TillQuantity{q, typed});
            const platform::Currency importo = unitario * q.value_or(0);
            setTillAmount(row, roundedAmount(importo));
            setTillUnitPrice(row, roundedAmount(unitario));
            row.setCell(Descrizione, tasto.Descrizione.trimmed());
            row.setCell(CodProdotto, codice);
        } else if (candidato > 0) {
            riga = candidato;
            ListItem& row = l.item(riga);
            const std::optional<Quantity> held = tillLine(row).quantity;
            const double qta = (held ? held->toDouble() : 0.0) + quantita.value.value_or(0);
            // The amount is worked out from the whole quantity, not added to: 2 held and 1 more at
            // 1.50 give 3 and 4.50. The customer discount is then applied to the new amount.
            setTillQuantity(row, shownQuantity(qta));
            setTillAmount(row, roundedAmount(prezzo * qta));
        } else {
            ListItem& row = l.add(QString());
            setTillQuantity(row, quantita);
            riga = l.count();
            row.setCell(Descrizione, tasto.Descrizione.trimmed());
            setTillAmount(row, roundedAmount(prezzo * quantita.value.value_or(0)));
            row.setCell(CodProdotto, codice);
            setTillUnitPrice(row, roundedAmount(prezzo));
            row.setCell(CodElemMag, QString());
        }
    });
    s([&] {
        ListItem& row = l.item(riga);
        // A line that gained pieces keeps its department and stock cells; a new or filled row gets
        // them here. The department written is the one selected on the till.
        if (riga != candidato || ultimaLibera) {
            row.setCell(CodReparto, QString::number(st.RepartoSelezionato));
            row.setCell(Elaborato, QString());
            row.setCell(Reparto, prodotto.NomeReparto);
            row.setCell(Giac, regionalNumberText(prodotto.Quantita));
        }
        row.setCell(Tg, prodotto.Taglia);
        row.setCell(Col, prodotto.Colore);
        row.setCell(Mat, prodotto.TipoMateriale);
        row.setCell(BarCode, prodotto.BarCode);
        l.changed();
    });
    s([&] { applyCustomerDiscount(riga, prodotto.BarCode); });
    s([&] {
        l.select(l.count());
        Scontrino->scrollToBottom();
    });
    s([&] { showLineOnDisplay(riga); });
    if (subTotaleDiNuovo) s([&] { cmdSubTotale_Click(); });
    s([&] {
        const auto& beep = stationSettings().BeepPiatto;
        if (beep.Attivo) itemEntryServices().Beep(beep.Frequenza, beep.Durata);
    });
    // The row has its description, so Enter does not treat it as a free amount; it settles the
    // entry and switches the finishing keys on.
    s([&] { Invio_Click(); });
    s([&] { setControlTag(FrameTastiera, QString()); });
    s([&] { focusSink(this); });
    // The weight frame comes last because Enter has just switched on the total, subtotal and minus
    // keys, which the frame needs off.
    if (chiediPrezzo) s([&] { ChiediQtaPrezzo(riga, true); });
}

void PrincipaleCassa::ImgQuadro_Click(int index) { CmdProdotto_Click(index); }

void PrincipaleCassa::LblDescrizioneProdotto_Click(int index) { CmdProdotto_Click(index); }

// --- Barcodes ---

void PrincipaleCassa::IntercettaProdottoBarCode(const QString& codiceLetto) {
    // Sells the product of a scanned or hand-typed code. The code is filtered, looked up and
    // either added to the product's row or given a new one, then discounted and displayed. An
    // unknown code offers registration or a search instead and adds no line.
    CashDeskState& st = cashDeskState();
    const auto s = [&](const std::function<void()>& body) { step(QStringLiteral("IntercettaProdottoBarCode"), body); };
    ListModel& l = Scontrino->model();
    // Shared ending of refused, unknown and sold codes. It empties the box the code came from and
    // returns the focus there, so the next code can follow at once. The weight frame opens after
    // that, since it takes the focus for itself.
    const auto finish = [&](int riga, bool chiediPrezzo) {
        s([&] { CalcoloIndAVideo(); });
        s([&] {
            QLineEdit* box = shown(frBarCode) ? txtBarCodeManual : TxtBarCodeIntercettato;
            box->clear();
            box->setFocus();
        });
        if (chiediPrezzo) s([&] { ChiediQtaPrezzo(riga, true); });
    };
    // An open discount waits for its amount: nothing is added below it.
    if (UltimoTasto == kScontoKey || st.ScontoInDigitazione) {
        s([&] { EmettiSuonoErrore(); });
        finish(0, false);
        return;
    }
    QString codice = codiceLetto;
    bool etichetta = false;
    platform::Currency importoEtichetta;
    s([&] {
        // The filter returns the code to look up; whether it was a scale label, and the label's
        // amount, are read from the two members right after the call.
        codice = FiltroBarCode(codice);
        etichetta = ProdottoPesato;
        importoEtichetta = ImportoPesato;
    });
    TillQuantity quantita{1.0, QStringLiteral("1")};
    s([&] { quantita = takeTypedQuantity(); });
    int at = 0;
    s([&] {
        // The product's own barcode is tried first, then the codes linked to products. Position 0
        // means not found.
        at = cercacampoprodotti(codice, 0);
        if (at == 0) at = CercaLinkBarCode(codice);
    });
    if (at == 0) {
        s([&] {
            const QString title;
            if (NewMsgBox(QStringLiteral("ATTENZIONE! Prodotto Non Registrato o Lettura Imperfetta!  Vuoi registrare il prodotto?"),
                          52, title) == QLatin1String("6")) {
                // The product list is loaded again after the item card, so a product registered
                // there can be found by the next scan. The present scan ends without a line.
                itemEntryServices().InsModProdotti(codice, QStringLiteral("MagazzinoInserimento"));
                CaricaListaProdotti();
            } else if (NewMsgBox(QStringLiteral("Vuoi Scegliere il prodotto per cambiare il codice a barre?"), 52, title) ==
                       QLatin1String("6")) {
                TxtNewCodBar->setText(codice);
                ProdottoDaLettore = true;
                CmdCerca_Click();
            }
        });
        finish(0, false);
        return;
    }
    UltimoTasto = QStringLiteral("ProdottoKey");
    const RecordProdottoRam prodotto = ProdottiRam()[at];
    // The in-memory prices read to the cent.
    platform::Currency prezzo1 = etichetta ? importoEtichetta : prodotto.Prezzo1;
    // A scale label already carries the price of the goods, so its amount takes the place of both
    // prices.
    const platform::Currency prezzo2 = etichetta ? importoEtichetta : prodotto.Prezzo2;
    // The amount printed on a scale label stands over the price list.
    s([&] {
        if (priceLists().ListinoAttivo && !etichetta) prezzo1 = CheckPrezzoListino(prodotto.BarCode, prodotto.Prezzo1);
    });
    s([&] {
        if (!prodotto.Icona.isEmpty() && fileExists(prodotto.Icona)) {
            imgProdotto2->setPixmap(pictureOf(prodotto.Icona));
            ImgProdotto->setVisible(true);
            imgProdotto2->setVisible(true);
        } else {
            VediImgDefault();
        }
    });
    // Zero-priced and measured products open the weight frame once the line is in place.
    const bool chiediPrezzo = prezzo1 == 0 || isMeasuredUnit(prodotto.UnitaMisura);
    // A pending subtotal is taken off and taken again, so the article counts in it.
    bool subTotaleDiNuovo = false;
    s([&] {
        if (!SubTotaleAttivo && !TotaleMostrato) return;
        CE_Click();
        subTotaleDiNuovo = true;
    });
    const QString codProdotto = QString::number(prodotto.Cod);
    int riga = 0;
    // Goods from scale labels are not merged: each label has an amount of its own and gets its own
    // row. Other scans go to the first row of the product.
    if (!etichetta)
        for (int i = 1; i <= l.count() && riga == 0; ++i)
            if (cell(l, i, CodProdotto) == codProdotto) riga = i;
    s([&] {
        if (riga > 0) {
            ListItem& row = l.item(riga);
            const SaleLine held = tillLine(row);
            // The row keeps the unit price it was first sold at: 2 pieces at 1.50 and one more
            // scanned give 3 and 4.50, even if the price looked up now differs.
            const double qta = (held.quantity ? held.quantity->toDouble() : 0.0) + quantita.value.value_or(0);
            setTillQuantity(row, shownQuantity(qta));
            // Plain number text without fixed decimals, as a merged scanned line writes it.
            const platform::Currency importo = (held.unitPrice.value_or(platform::Currency()) * qta).rounded(2);
            setTillAmount(row, importo, regionalNumberText(importo.toDouble()));
            return;
        }
        // The unit value is worked out for one piece from both prices and the department; the
        // quantity is applied to it afterwards.
        const platform::Currency unitario = CalcolaValoreProdotto(prezzo1, prezzo2, 1, prodotto.CodReparto);
        riga = l.count() + 1;  // after the last line, as the product key appends
        insertProductLine(prodotto, quantita, unitario, unitario * quantita.value.value_or(0), riga);
    });
    s([&] {
        l.item(riga).setCell(BarCode, prodotto.BarCode);
        l.changed();
    });
    s([&] { applyCustomerDiscount(riga, prodotto.BarCode); });
    s([&] { showLineOnDisplay(riga); });
    // The view's model counts rows from 0, the receipt from 1. The cast reaches the tree view's
    // model() instead of the receipt's own list model.
    s([&] { Scontrino->scrollTo(static_cast<QTreeView*>(Scontrino)->model()->index(riga - 1, 0)); });
    // Written again because CE_Click may have stored its own key name above.
    UltimoTasto = QStringLiteral("ProdottoCodBar");
    if (subTotaleDiNuovo) s([&] { cmdSubTotale_Click(); });
    finish(riga, chiediPrezzo);
}

// --- Department keys ---

void PrincipaleCassa::InizializzaReparti() {
    // Lays out one page of department keys. All eight are emptied first, so a page with fewer
    // departments leaves no old captions behind.
    CashDeskState& st = cashDeskState();
    const auto s = [&](const std::function<void()>& body) {
        step(QStringLiteral("InizializzaReparti ") + QString::number(st.PassoTraccia), body);
    };
    const QString viola = QStringLiteral("ViolaSfondo");
    for (int k = 0; k <= 7; ++k)
        s([&] {
            QPushButton* key = CmdSelRep[k];
            key->setText(QString());
            key->setIcon(QIcon());
            setControlTag(key, QString());
            drawKey(key, 50 + k, viola, 1, 10);
        });
    // This also sets the marks that the loop below reads, so it has to come before it.
    s([&] { NumeroRepartiVisibili = CheckRepartiToDisplay(TxtIdMagazzino->text()); });
    int n = 0;
    const int pagina = st.PaginaReparti;
    for (const RecordRepartoRam& r : RepartiRam()) {
        if (!r.DaVisualizzare) continue;
        ++n;
        // Pages count from 1 and hold eight departments: page 2 takes the 9th to the 16th, and the
        // 9th lands on key 0.
        if (n <= (pagina - 1) * 8 || n > pagina * 8) continue;
        const int k = n - (pagina - 1) * 8 - 1;
        s([&] {
            QPushButton* key = CmdSelRep[k];
            key->setText(r.Descrizione);
            const QString icon = programPath(QStringLiteral("\\Icone\\") + r.Icon);
            if (!r.Icon.trimmed().isEmpty() && fileExists(icon)) key->setIcon(QIcon(pictureOf(icon)));
            drawKey(key, 50 + k, viola, 10, 10);
        });
    }
}

void PrincipaleCassa::CmdSelRep_Click(int index) {
    // Selects a department: lights its key, loads its products from the first page and settles
    // whatever was being typed. A key without a caption is an unused place and selects nothing.
    CashDeskState& st = cashDeskState();
    const auto s = [&](const std::function<void()>& body) { step(QStringLiteral("CmdSelRep_Click"), body); };
    st.PaginaProdotti = 0;
    IndiceColore = 0;
    QPushButton* key = CmdSelRep[index];
    if (!key || key->text().trimmed().isEmpty()) return;
    s([&] {
        for (int k = 0; k <= 7; ++k) {
            // One key at most carries "ON", so the search ends at the first one found.
            if (controlTag(CmdSelRep[k]) != QLatin1String("ON")) continue;
            drawKey(CmdSelRep[k], 50 + k, QStringLiteral("ViolaSfondo"), 1, 10);
            setControlTag(CmdSelRep[k], QString());
            break;
        }
    });
    s([&] {
        st.NomeRepartoSelezionato = key->text().replace('\r', ' ');
        drawKey(key, 50 + index, QStringLiteral("Marrone"), 1, 10);
        setControlTag(key, QStringLiteral("ON"));
    });
    // The department shown is the code the page loader found for the lit key.
    s([&] {
        qint32 codice = 0, primo = 0;
        CaricaProdotti(codice, primo, QString());
        st.RepartoSelezionato = codice;
    });
    s([&] {
        st.PaginaProdotti = 0;
        // The stored product page counts from 0, while the box shows it from 1.
        TxtNumPagProd->setText(QStringLiteral("1"));
        setControlTag(TxtNumPagProd, QString());
    });
    // The captions read the page box and the selected department, so they are written after both
    // have been set.
    s([&] { writePageCaptions(); });
    s([&] {
        const auto& beep = stationSettings().BeepPiatto;
        if (beep.Attivo) itemEntryServices().Beep(beep.Frequenza, beep.Durata);
    });
    s([&] { Invio_Click(); });
    s([&] { focusSink(this); });
}

void PrincipaleCassa::writePageCaptions() {
    const CashDeskState& st = cashDeskState();
    // The receipt "Main" belongs to the till itself; any other name is shown without its first two
    // characters.
    const QString operatore = st.ScontrinoCorrente == QLatin1String("Main")
                                  ? Traduci(QStringLiteral("Operatore: Cassa"))
                                  : Traduci(QStringLiteral("Operatore:")) + QLatin1Char(' ') + st.ScontrinoCorrente.mid(2);
    // The department's name as its key shows it may be laid out on several lines.
    LblRepPag->setText(operatore + QLatin1Char(' ') + Traduci(QStringLiteral("Rep.:")) + QLatin1Char(' ') +
                       st.NomeRepartoSelezionato.simplified());
    LblRepPag1->setText(Traduci(QStringLiteral("Tot. Pezzi")) + QStringLiteral(": ") + QString::number(st.TotProdottiReparto) +
                        QStringLiteral("  ") + Traduci(QStringLiteral("Pag.")) + QStringLiteral(": ") + TxtNumPagProd->text() +
                        QLatin1Char('/') + QString::number(st.NumPagineProdotti));
}

void PrincipaleCassa::CmdSelPagRep_Click(int index) {
    // Index 0 goes back a page and 1 goes forward, then the first department of the new page is
    // selected. The page never falls below 1, where the back key is switched off.
    CashDeskState& st = cashDeskState();
    try {
        if (index == 0) {
            if (st.PaginaReparti - 1 <= 1) {
                st.PaginaReparti = 1;
                CmdSelPagRep[0]->setEnabled(false);
            } else {
                --st.PaginaReparti;
            }
        } else if (index == 1) {
            ++st.PaginaReparti;
            CmdSelPagRep[0]->setEnabled(true);
        }
        // With 20 visible departments page 2 has more after it (16 < 20) and page 3 has not (24).
        // The count is the one left by the last layout.
        CmdSelPagRep[1]->setEnabled(NumeroRepartiVisibili > 8 && st.PaginaReparti * 8 < NumeroRepartiVisibili);
        InizializzaReparti();
        CmdSelRep_Click(0);
    } catch (...) {
        const AppError e = currentError();
        SegnalaErrore(name(), QStringLiteral("CmdSelPagRep_Click"), e.description, QString::number(e.number));
    }
}

// --- Product picture ---

void PrincipaleCassa::VediImgDefault() {
    // Swaps the two picture areas: the product's own picture is hidden and the general one shown
    // in its place.
    const auto s = [&](const std::function<void()>& body) {
        step(QStringLiteral("VediImgDefault ") + QString::number(cashDeskState().PassoTraccia), body);
    };
    s([&] { ImgProdotto->setVisible(true); });
    s([&] { imgProdotto2->setVisible(false); });
    s([&] {
        // The setting names its file (the loader gives the service folder's puntocassa.gif when
        // the key is missing); an empty one names none, and the picture shown stays.
        const QString path = cashDeskSettings().ImgDefault;
        if (!path.trimmed().isEmpty() && fileExists(path)) ImgProdotto->setPixmap(pictureOf(path));
    });
}

// --- Groups not built yet ---

// The selected consumption onto the receipt, which keeps its lines: its charge goes on once and is
// marked paid by the closing.
void PrincipaleCassa::LstConsumiDaPagare_Click() {
    const ListModel& consumi = LstConsumiDaPagare->model();
    const int i = consumi.selectedIndex();
    // Rows count from 1, so 0 means that nothing is selected.
    if (i == 0) return;
    step(QStringLiteral("LstConsumiDaPagare_Click"), [&] { addChargeLine(consumi.item(i)); });
    Scontrino->model().changed();
    step(QStringLiteral("LstConsumiDaPagare_Click"), [&] { CalcoloIndAVideo(); });
}

// --- Change ---

void PrincipaleCassa::CmdPerResto_Click() {
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("CmdPerResto_Click "), body); };
    s([&] {
        // A figure still being typed is settled as a line first. This must happen before the frame
        // opens, because Enter would then confirm the change as well, and before UltimoTasto is
        // overwritten.
        if (UltimoTasto == kDigitando) Invio_Click();
    });
    s([&] { UltimoTasto = QStringLiteral("RestoKey"); });
    s([&] {
        setTwipsGeometry(FrResto, 4800, 2040, 6255, 2655);
        FrResto->setVisible(true);
        FrResto->raise();
    });
    // An amount confirmed earlier is offered again, selected so that typing on the keyboard
    // replaces it.
    s([&] { TxtImportoCliente->setText(isRegionalNumber(LblTotCli->text()) ? LblTotCli->text() : QString()); });
    s([&] {
        if (!isVisible()) return;
        TxtImportoCliente->setFocus();
        TxtImportoCliente->selectAll();
    });
}

// The tendered amount and the change beside the totals; the running totals keep the change.
void PrincipaleCassa::CmdConfermaResto_Click() {
    // Stores the tendered money and has the totals worked out again. Both the change frame and
    // takeTypedAsTendered() end here; the latter fills the box without opening the frame.
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("CmdConfermaResto_Click"), body); };
    s([&] { FrResto->setVisible(false); });
    // A tendered amount that is no number is none (the change shows minus the total).
    s([&] { if (!isRegionalNumber(TxtImportoCliente->text())) TxtImportoCliente->setText(QStringLiteral("0")); });
    s([&] {
        // The box's amount, read once here; the label shows it cut to the cent.
        const QString typed = TxtImportoCliente->text();
        LblTotCli->setText(FormattaEuro(typed, false));
        // The value is kept as money beside the label's text, so the amount need not be read back
        // from a formatted label.
        tendered_ = isRegionalNumber(typed) ? cutToCents(amountFromText(typed)) : platform::Currency();
        for (QWidget* w : std::initializer_list<QWidget*>{lblIndicazioni[4], lblIndicazioni[5], LblTotCli, LblResto}) w->setVisible(true);
    });
    s([&] { CalcoloIndAVideo(); });
    s([&] { focusSink(this); });
}

void PrincipaleCassa::CmdAnnullaResto_Click() {
    step(QStringLiteral("CmdAnnullaResto_Click"), [&] { FrResto->setVisible(false); });
    focusSink(this);
}

void PrincipaleCassa::TxtImportoCliente_KeyPress(int keyAscii) {
    if (keyAscii == 13) CmdConfermaResto_Click();
}

// --- Keyboard and barcode reader ---

void PrincipaleCassa::TxtBarCodeIntercettato_KeyPress(int keyAscii, bool decisions) {
    // Handles each key that reaches the scanner box. '+' replays the typed text on the keypad,
    // while Enter and Esc close a code, which may confirm a discount, name a customer's card or
    // sell a product. Other keys go on to an open discount, if there is one. Without decisions the
    // handling is the same and less is logged.
    CashDeskState& st = cashDeskState();
    // The reader test's keys are logged under its own name.
    const QString procedure = decisions ? QStringLiteral("TxtBarCodeIntercettato_KeyPress") : QStringLiteral("TxtBarCodeIntercettato_Prova");
    const auto s = [this, &procedure](const std::function<void()>& body) { step(procedure, body); };
    QLineEdit* box = TxtBarCodeIntercettato;
    const QChar key(keyAscii);
    const bool trace = barcodeTraceOn();
    const auto keyLog = [&](const QString& line) { s([&] { if (trace) barcodeTrace(line); }); };
    const auto log = [&](const QString& line) {
        if (decisions) keyLog(line);
    };
    keyLog(QStringLiteral("Ascii=") + QString::number(keyAscii) + QStringLiteral(" Chr: ") + key);
    // The plus sign is a command and not part of a code, so it is kept out of the box.
    s([&] { box->setText(box->text().remove('+')); });
    s([&] { LblTotaleGrande->setText(box->text() + (key.isPrint() ? QString(key) : QString())); });
    // Typing 3*2,5 and then + enters "3 X 2,5" on the receipt and settles it.
    if (keyAscii == '+') {
        log(QStringLiteral("premuto +") + key);
        s([&] { GestisciTastiera(); });
        UltimoTasto = QStringLiteral("ProdottoCodBar");
        box->clear();
        return;
    }
    if (keyAscii == 13 || keyAscii == 27) {
        if (st.ScontoInDigitazione) {
            log(QStringLiteral("premuto tasto sconto") + key);
            s([&] { Invio_Click(); });
            box->clear();
            return;
        }
        // The first code after a finished sale clears the old state before anything is added.
        if (st.VenditaConclusa) {
            log(QStringLiteral("premuto deleay totali") + key);
            st.VenditaConclusa = false;
            st.ContatoreTick = 0;
            s([&] { RipristinaPartenza(); });
        }
        const QString code = box->text();
        bool customer = false;
        s([&] {
            // The digits after 987 are read as a number, so leading zeros do not count: "98700042"
            // looks for customer 42. When no customer has that code, the whole text goes on to the
            // product look-up.
            if (!code.startsWith(QLatin1String("987"))) return;
            const QString card = QString::number(static_cast<qint64>(leadingNumber(code.mid(3))));
            const std::vector<RecordClienteRam>& all = ClientiRam();
            // Entry 0 is the look-ups' working copy and the last the empty slot the next customer
            // fills: neither is anybody's card.
            for (size_t i = 1; i + 1 < all.size(); ++i) {
                if (QString::number(all[i].CodiceCliente).trimmed() != card) continue;
                st.CodiceClienteAttivo = all[i].CodiceCliente;
                FrameCardCliente(*this, all[i].CodiceCliente);
                customer = true;
                return;
            }
        });
        if (customer) {
            box->clear();
            // The big total showed the card's digits as they came: it reads the receipt again.
            s([&] {
                if (Scontrino->model().count() > 0) CalcoloIndAVideo();
                else LblTotaleGrande->setText(Traduci(QStringLiteral("Diviv Uvida")));
            });
            return;
        }
        for (const QChar c : code) log(QStringLiteral("Ascii=") + QString::number(c.unicode()) + QStringLiteral(" Chr: ") + c);
        s([&] { IntercettaProdottoBarCode(code); });
        // The look-up empties the manual box when that panel is open, so this box is cleared here
        // in any case.
        box->clear();
        focusSink(this);
        return;
    }
    s([&] {
        // A discount typed on the keyboard takes every figure as it comes (the keypad's four-figure
        // limit is the keypad's); its decimal mark once, in the station's form, and no other character.
        const int index = keypadIndexOf(key);
        if (!st.ScontoInDigitazione || index < 0) return;
        ListModel& l = Scontrino->model();
        // While a discount is being typed its row is the last one, and the figures go there.
        const int last = l.count();
        if (last == 0) throw AppError(9, "Subscript out of range");
        const QString typed = cell(l, last, Importo);
        setCell(l, last, Importo, index == 11 ? discountTyping(typed, index) : typed + key);
        l.changed();
    });
    focusSink(this);
}

// What was typed on the keyboard, replayed on the on-screen keypad, then Enter.
void PrincipaleCassa::GestisciTastiera() {
    // The text is copied first, because settling the entry can lead to CE_Click, which empties
    // this box.
    const QString typed = TxtBarCodeIntercettato->text();
    for (const QChar c : typed)
        step(QStringLiteral("gestisci tastiera"), [&] {
            if (c == '*') cmdSegnoPer_Click();
            else if (keypadIndexOf(c) >= 0) Numerica_Click(keypadIndexOf(c));
        });
    // Enter follows once, after the whole text; characters that are neither a figure, a decimal
    // mark nor '*' were skipped.
    step(QStringLiteral("gestisci tastiera"), [&] { Invio_Click(); });
}
