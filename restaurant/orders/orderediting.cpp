// The order window's row editing: selecting a row, the keypad, the price panel, the half portion,
// the sum/add and fixed-price switches, the cash drawer, the covers field and the variants of a row.
#include "restaurant/orders/orderwindow.h"

#include "core/base/saleline.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "core/base/settingrules.h"
#include "core/settings/zoridini.h"
#include "platform/apperror.h"
#include "restaurant/dishes/variantarchive.h"
#include "restaurant/dishes/variantwindow.h"
#include "restaurant/orders/orderrows.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {

OrderWindowServices& services() { return orderWindowServices(); }
OrderTakingState& taking() { return orderTaking(); }

// The row number held in a text ("" or not a number: 0).
int rowNumber(const QString& text) { return isRegionalNumber(text) ? static_cast<int>(readRegionalNumber(text)) : 0; }

bool isParolaSegue(const QString& description) { return description == parolaChiave(QStringLiteral("Segue")); }

// The row's total from its unit price times its quantity, to the cent; a row without a quantity
// keeps its amount.
void retotal(ListItem& row) {
    const SaleLine line = saleLineOf(row);
    if (!line.quantity) return;
    const platform::Currency amount = centsHalfEven(line.unitPrice.value_or(platform::Currency()) * line.quantity->toDouble());
    row.setSubItems(col::Totale, amountDisplay(amount));
    setLineFigures(row, line.quantity->toDouble(), line.unitPrice, amount);
}

// A row's quantity typed on the keypad into its cell: read once, as the cell then holds it, and
// the row totalled again. An empty cell holds none.
void setTypedQuantity(ListItem& row, const QString& typed) {
    row.setSubItems(col::Qta, typed);
    const SaleLine line = saleLineOf(row);
    setLineFigures(row, isRegionalNumber(typed) ? std::optional(readRegionalNumber(typed)) : std::nullopt, line.unitPrice, line.amount);
    retotal(row);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Selecting a row.

void OrderForm::LstPortate_Click(int index) {
    const QString procedure = QStringLiteral("LstPortate_Click");
    if (rows_.count() == 0) {
        paint(CmdVarianti, 10, ColoreTastiBloccabili, 2, 0);
        return;
    }
    RigaCorrente = static_cast<qint16>(index);
    if (index < 1 || index > rows_.count()) return;
    if (rows_.selectedIndex() != index) rows_.select(index);
    if (isParolaSegue(rows_.item(index).SubItems(col::Descrizione))) return;
    guard(procedure, [&] {
        bool enabled = true;
        if (station().roomStation())
            enabled = LeggiIni(settings::filePath(settings::File::RootStFisc), "VariantiPCSala", "Attive", "Falso").toUpper() != QLatin1String("FALSO");
        paint(CmdVarianti, 10, ColoreTastiBloccabili, enabled ? 1 : 2, 0);
    });
    RigaSelezionata = QString::number(index);
}

// ---------------------------------------------------------------------------------------------
// The keypad.

QLineEdit* OrderForm::panelField() const {
    switch (taking().CampoPannelloAttivo) {
    case 1: return txtDato;
    case 2: return TxtQtaVariaPrezzo;
    default: return nullptr;
    }
}

void OrderForm::ssNumeri_Click(int k) {
    try {
        if (k == 10 && interfaceSettings().barDeleteCourse) {
            NewMsgBox(QStringLiteral("Portata non modificabile da postazione. Madificare in cassa."), 0);
            return;
        }
        const int r = rowNumber(RigaSelezionata);
        if (r >= 1 && r <= rows_.count()) {
            ListItem& row = rows_.item(r);
            const QString state = row.SubItems(col::Stato);
            // The small screen reads the state trimmed; the large one takes "Nor" as it stands.
            if (state.trimmed().isEmpty()) row.setSubItems(col::Stato, kRowNew);
            else if ((layout1024_ ? state : state.trimmed()) == kRowNor) row.setSubItems(col::Stato, kRowMod);
        }
        if (rows_.count() == 0) {
            RigaSelezionata.clear();
            txtCoperti->setFocus();
        }
        if (!RigaSelezionata.isEmpty()) {
            QLineEdit* field = PannelloPrezzoAperto ? panelField() : nullptr;
            // The comma goes to the box the price frame last typed into, open or not.
            if (k == 12) {
                if (QLineEdit* box = panelField()) box->setText(box->text() + ',');
                rows_.changed();
                return;
            }
            if (k == 10) {
                if (PannelloPrezzoAperto) {
                    if (field) {
                        field->clear();
                        field->setFocus();
                    }
                } else if (r >= 1 && r <= rows_.count()) {
                    setTypedQuantity(rows_.item(r), QString());
                }
            } else if (k >= 0 && k <= 9) {
                const QString digit = QString::number(k);
                if (PannelloPrezzoAperto) {
                    if (field) {
                        const QString t = field->text();
                        const int comma = t.indexOf(',');
                        // The decimals: what follows the first comma, on the small screen up to a second one.
                        const int second = layout1024_ || comma < 0 ? -1 : t.indexOf(',', comma + 1);
                        const int decimals = comma < 0 ? 0 : (second < 0 ? t.size() : second) - comma - 1;
                        if (field->hasSelectedText() || t.isEmpty()) field->setText(digit);
                        else if (t.size() <= 8 && (comma < 0 || decimals < 2)) field->setText(t + digit);
                    }
                } else if (r >= 1 && r <= rows_.count()) {
                    ListItem& row = rows_.item(r);
                    const QString qty = row.SubItems(col::Qta);
                    if (qty.isEmpty()) setTypedQuantity(row, digit);
                    else if (qty.size() < 3) setTypedQuantity(row, qty + digit);
                    else retotal(row);
                    CalcolaTotali();
                }
            }
        } else if (k == 10 || (k >= 0 && k <= 9)) {
            if (k == 10) txtCoperti->clear();
            else txtCoperti->setText(txtCoperti->text() + QString::number(k));
            // On the small screen the cover line carries the covers as they are typed.
            const QString coverDish = stationSettings().NomePortataAutomatica;
            if (!layout1024_ && !coverDish.isEmpty())
                for (int i = 1; i <= rows_.count(); ++i)
                    if (rows_.item(i).SubItems(col::Descrizione).compare(coverDish, Qt::CaseInsensitive) == 0) {
                        // The amount stays as it was; the quantity is the covers typed.
                        ListItem& cover = rows_.item(i);
                        const QString covers = txtCoperti->text();
                        const SaleLine line = saleLineOf(cover);
                        cover.setSubItems(col::Qta, covers);
                        setLineFigures(cover, isRegionalNumber(covers) ? std::optional(readRegionalNumber(covers)) : std::nullopt,
                                       line.unitPrice, line.amount);
                        break;
                    }
        }
        rows_.changed();
    } catch (...) {
        RigaSelezionata.clear();
        TracciaErrore(currentError(), name(), QStringLiteral("ssNumeri_Click"));
    }
}

// ---------------------------------------------------------------------------------------------
// The price panel.

void OrderForm::cmdCambiaPrezzo_Click() {
    const QString procedure = QStringLiteral("cmdCambiaPrezzo_Click. errtrace: ");
    // The small screen tells a missing selection in the message box, the large one a missing
    // current row there and a missing selection on the notice.
    if (RigaCorrente == 0 || (!layout1024_ && rowNumber(RigaSelezionata) <= 0)) {
        NewMsgBox(QStringLiteral("Selezionare la portata!"), 0);
        return;
    }
    if (rowNumber(RigaSelezionata) <= 0) {
        showFlashNotice(QStringLiteral("Selezionare la portata!"));
        return;
    }
    if (waiterBarredFromPrices()) return;
    if (RigaCorrente > rows_.count()) return;
    guard(procedure + '3', [&] { bloccasbloccaelementiform(0); });
    PannelloPrezzoAperto = true;
    guard(procedure + '4', [&] {
        const ListItem& row = rows_.item(RigaCorrente);
        const bool byWeight = row.SubItems(col::Peso) == QLatin1String("1");
        const QString qty = row.SubItems(col::Qta);
        lblNomePiatto->setText(row.SubItems(col::Descrizione));
        txtDato->setText(row.SubItems(col::PrezzoUnitario));
        TxtQtaVariaPrezzo->setText(byWeight ? row.SubItems(col::Grammi) : isRegionalNumber(qty) ? qty : QStringLiteral("1"));
        QtaApertura = heldQuantityOf(row).value_or(1);
        Label7->setText(Traduci(byWeight ? QStringLiteral("Peso in grammi:") : QString::fromUtf8("Quantità:")));
    });
    frVariaPrezzo->show();
    frVariaPrezzo->raise();
    txtDato->setFocus();
    txtDato_GotFocus();
    CalcolaTotali();
}

void OrderForm::txtDato_GotFocus() {
    txtDato->selectAll();
    taking().CampoPannelloAttivo = 1;
}

void OrderForm::TxtQtaVariaPrezzo_GotFocus() {
    TxtQtaVariaPrezzo->selectAll();
    taking().CampoPannelloAttivo = 2;
}

void OrderForm::cmdAcquisisci_Click() {
    const QString procedure = QStringLiteral("cmdAcquisisci_Click");
    if (txtDato->text().isEmpty() || !isRegionalNumber(txtDato->text())) {
        txtDato->setFocus();
        return;
    }
    guard(procedure, [&] {
        if (QLineEdit* field = panelField()) {
            const QString t = field->text();
            // The large screen completes a figure ending in the comma, the small one a figure
            // typed from the comma.
            const int comma = t.indexOf(',');
            if (!layout1024_) {
                if (t.startsWith(',')) field->setText('0' + t);
            } else if (comma >= 0 && comma == t.size() - 1) {
                field->setText(t + '0');
            }
        }
    });
    if (RigaCorrente < 1 || RigaCorrente > rows_.count()) {
        cmdNoVariaPrezzo_Click();
        return;
    }
    ListItem& row = rows_.item(RigaCorrente);
    const bool byWeight = row.SubItems(col::Peso) == QLatin1String("1");
    guard(procedure, [&] {
        if (byWeight) {
            const double kg = FormattaNumero(TxtQtaVariaPrezzo->text(), false) / 1000;
            TxtQtaVariaPrezzo->setText(QString::number(kg, 'f', 3).replace('.', regionalMarks().decimal));
        }
    });
    QString priceText = txtDato->text();
    if (station().italian()) priceText.replace('.', ',');
    else priceText.replace(',', '.');
    const double q = isRegionalNumber(TxtQtaVariaPrezzo->text()) ? FormattaNumero(TxtQtaVariaPrezzo->text(), false) : 1;
    // The unit price as the row shows it (cut to the cent) and the row total from it, cut too.
    const platform::Currency price = cutToCents(amountFromText(priceText));
    const platform::Currency total = byWeight ? weighedAmount(price, q) : cutToCents(price * q);
    frVariaPrezzo->hide();
    // The price changed when the row's text and the typed text differ.
    const bool priceChanged = row.SubItems(col::PrezzoUnitario) != priceText;
    const bool qtyChanged = std::abs(QtaApertura - q) > 1e-9;
    guard(procedure, [&] {
        if (!priceChanged && !qtyChanged) return;
        row.Tag = QStringLiteral("Manual");
        row.setSubItems(col::Totale, amountDisplay(total));
        row.setSubItems(col::PrezzoUnitario, amountDisplay(price));
        // The quantity the row held, or the one typed now.
        const std::optional<Quantity> held = saleLineOf(row).quantity;
        setLineFigures(row, qtyChanged ? std::optional(q) : held ? std::optional(held->toDouble()) : std::nullopt, price.rounded(2),
                       total.rounded(2));
        const bool stored = row.SubItems(col::Stato).toUpper() == QLatin1String("NOR");
        if (qtyChanged) {
            row.setSubItems(col::Qta, regionalNumberText(q));
            if (byWeight) {
                const double grams = std::round(q * 1000 * 1000) / 1000;
                row.setSubItems(col::Grammi, regionalNumberText(grams));
                setLineGrams(row, grams);
            }
        } else if (layout1024_ || stored) {
            // A price alone sends no ticket; the small screen marks only a stored line so, a new
            // line keeps its marker.
            row.setSubItems(col::Stampato, kNoPrint);
        }
        if (stored) row.setSubItems(col::Stato, kRowMod);
    });
    rows_.changed();
    PannelloPrezzoAperto = false;
    bloccasbloccaelementiform(1);
    CalcolaTotali();
}

void OrderForm::cmdNoVariaPrezzo_Click() {
    frVariaPrezzo->hide();
    bloccasbloccaelementiform(1);
    PannelloPrezzoAperto = false;
    taking().CampoPannelloAttivo = 0;
}

// ---------------------------------------------------------------------------------------------
// Half portion, sum or add, fixed price, the drawer.

bool OrderForm::waiterBarredFromPrices() const {
    return services().UsoCodiceCameriere() && taking().OperatoreComanda != QLatin1String("Admin");
}

void OrderForm::CmdMezzaPorzione_Click() {
    if (!layout1024_ && waiterBarredFromPrices()) return;
    // The small screen asks in any case; without a selected row the answer changes nothing.
    if (layout1024_ && rowNumber(RigaSelezionata) <= 0) {
        showFlashNotice(QStringLiteral("Selezionare la portata!"));
        return;
    }
    if (NewMsgBox(QStringLiteral("Impostare il prezzo della MezzaPorzione per la portata selezionata?"), 36,
                  QStringLiteral("Conferma Operazione")) != QLatin1String("6"))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ApplicaMezzaPorzione();
    QApplication::restoreOverrideCursor();
}

void OrderForm::ApplicaMezzaPorzione() {
    try {
        const int r = rowNumber(RigaSelezionata);
        if (r < 1 || r > rows_.count()) return;
        ListItem& row = rows_.item(r);
        std::optional<DishData> dish;
        {
            LightDatabases dbs;
            dish = services().dishByName(row.SubItems(col::Descrizione));
        }
        if (!dish) return;
        // The half price cut to the cent, as the row shows it; the total is that price times the
        // portions, cut, so the row and the saved line carry the same figures.
        const platform::Currency half = cutToCents(dish->price * (restaurantSettings().percentualeMezzaPorzione / 100));
        const std::optional<Quantity> quantity = saleLineOf(row).quantity;
        const platform::Currency amount = cutToCents(half * (quantity ? quantity->toDouble() : 0.0));
        row.setSubItems(col::Totale, amountDisplay(amount));
        row.setSubItems(col::PrezzoUnitario, amountDisplay(half));
        setLineFigures(row, quantity ? std::optional(quantity->toDouble()) : std::nullopt, half.rounded(2), amount.rounded(2));
        row.Tag = QStringLiteral("Manual");
        // A stored line changes price: confirmation saves it (its print markers stay, so the
        // kitchen gets no ticket for a price).
        if (row.SubItems(col::Stato) == kRowNor) row.setSubItems(col::Stato, kRowMod);
        rows_.changed();
        CalcolaTotali();
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("ApplicaMezzaPorzione"));
    }
}

void OrderForm::showSumMode() {
    const bool add = taking().ModoAggiungi != 0;
    CmdAggiungi->setText(Traduci(add ? QStringLiteral("Aggiungi") : QStringLiteral("Somma")));
    CmdAggiungi->setStyleSheet(add ? QStringLiteral("background-color: rgb(0,255,0)") : QString());
}

void OrderForm::CmdAggiungi_Click() {
    taking().ModoAggiungi = taking().ModoAggiungi != 0 ? 0 : 1;
    showSumMode();
}

void OrderForm::CmdManuale_Click() {
    guard(QStringLiteral("CmdManuale_Click"), [&] {
        const bool fixed = CmdManuale->text() == Traduci(QStringLiteral("Prezzo stabilito"));
        ScriviIni(settings::filePath(settings::File::StationStFisc), "Ordine", "CambiaPrezzoAutomatico", fixed ? "Falso" : "Vero");
        ChiediPrezzoQta = VariaPrezzoQta = !fixed;
        const QString notice = fixed ? QStringLiteral("Portata presa in automatico con prezzo prefissato.")
                                     : QString::fromUtf8("Cambia prezzo e Quantità ad ogni richiesta di portata...");
        CmdManuale->setText(Traduci(fixed ? QStringLiteral("Cambia Prezzo/Qta") : QStringLiteral("Prezzo stabilito")));
        showFlashNotice(notice);
    });
}

void OrderForm::cmdCassetto_Click() {
    guard(QStringLiteral("cmdCassetto_Click"), [] { services().ApriCassetto(); });
}

// ---------------------------------------------------------------------------------------------
// The covers field.

void OrderForm::txtCoperti_Change() {
    if (!CopertiInCaricamento) CopertiModificati = true;
    else CopertiInCaricamento = false;
    // The small screen takes the take-away room by its exact name here.
    const bool takeAway = layout1024_ ? isTakeAwayRoom(txtsala->text()) : txtsala->text() == takeAwayRoom();
    if (!takeAway) guard(QStringLiteral("txtCoperti_Change"), [&] { VerificaPortataAutomatica(2); });
}

void OrderForm::txtCoperti_Click() { RigaSelezionata.clear(); }

// ---------------------------------------------------------------------------------------------
// Variants of a row.

void OrderForm::CmdVarianti_Click() {
    const QString procedure = QStringLiteral("CmdVarianti_Click");
    FormChiamanteVarianti = name();
    if (rows_.count() > 0) {
        guard(procedure, [&] {
            if (isFormLoaded(QStringLiteral("Varianti"))) formByName(QStringLiteral("Varianti"))->Unload();
        });
        guard(procedure, [&] { VariantiScelte.fill(QString()); });
        // The key's tag tells the variant window it works on this window's selected row.
        guard(procedure, [&] {
            setControlTag(CmdVarianti, QStringLiteral("INSERT"));
            form<Varianti>().Show(vbModal);
        });
        guard(procedure, [&] {
            if (!VariantiConfermate) return;
            InserisciVarianti();
            const int r = rows_.selectedIndex();
            if (r > 0 && rows_.item(r).SubItems(col::Stato) == kRowNor) rows_.item(r).setSubItems(col::Stato, kRowMod);
            VariantiConfermate = false;
        });
        guard(procedure, [&] { setControlTag(CmdVarianti, QString()); });
    }
    paint(CmdVarianti, 10, ColoreTastiBloccabili, 2, 0);
    for (int c = col::Variante; c <= col::Variante + 3; ++c)
        if (c + 1 <= rows_.columnCount()) rows_.column(c + 1).Width = 1100;
    rows_.changed();
}

void OrderForm::InserisciVarianti() {
    try {
        const int r = rows_.selectedIndex() > 0 ? rows_.selectedIndex() : RigaCorrente;
        if (r < 1 || r > rows_.count()) return;
        ListItem& row = rows_.item(r);
        for (int j = 1; j <= 5; ++j) row.setSubItems(col::Variante + j - 1, VariantiScelte[static_cast<size_t>(j - 1)]);
        rows_.changed();
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("InserisciVarianti"));
    }
}
