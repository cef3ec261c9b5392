// Keys of the till that add or change receipt lines apart from the articles: the discount key,
// the change of the receipt total, the banknote pictures of the change, the search pick, room
// and customer charges, the occupants of a room, the scale order files and the receipt list's
// own events.
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/base/chargelines.h"
#include "cashdesk/base/receiptlist.h"
#include "cashdesk/base/banknotes.h"
#include "cashdesk/entry/cashdeskitementry.h"
#include "cashdesk/sale/scaleorders.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/typedamounts.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/stringinput.h"
#include "core/forms/focussink.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/pricelists.h"
#include "masterdata/products.h"
#include "platform/apperror.h"
#include "platform/paths.h"
#include "core/settings/siteregion.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

using namespace receipt;

namespace {

const QString kReceiptKeysTyping = QStringLiteral("DigitaQtàImporto");

QString receiptCell(const ListModel& l, int line, Column c) { return l.item(line).cell(c); }

// Appends the blank separator line and a discount line with its amount (none: to be typed).
void appendDiscountLines(ListModel& l, const QString& descrizione, const std::optional<ShownAmount>& importo) {
    ListItem& blank = l.add(QString(), l.count() + 1);
    for (Column c : {Descrizione, PrezzoUn, CodProdotto, Importo, CodReparto}) blank.setCell(c, QString());
    ListItem& sconto = l.add(QString(), l.count() + 1);
    sconto.setCell(Descrizione, descrizione);
    setTillUnitPrice(sconto, std::nullopt, QString());
    sconto.setCell(CodProdotto, QStringLiteral("0"));
    if (importo) setTillAmount(sconto, *importo);
    else setTillAmount(sconto, std::nullopt, QString());
    sconto.setCell(CodReparto, QString::number(cashDeskState().RepartoSelezionato));
    l.changed();
}


}  // namespace

// --- Discount key ---

void PrincipaleCassa::Meno_Click() {
    CashDeskState& st = cashDeskState();
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("Meno_Click"), body); };
    ListModel& l = Scontrino->model();
    s([&] {
        if (UltimoTasto == kReceiptKeysTyping) Invio_Click();
    });
    UltimoTasto = QStringLiteral("ScontoKey");
    bool add = true;
    s([&] {
        if (l.count() >= 1) return;
        add = false;
        EmettiSuonoErrore();
    });
    if (add)
        for (int i = 1; i <= l.count() && add; ++i)
            add = receiptCell(l, i, Descrizione).toUpper() != st.ParolaSconto.toUpper();
    if (add) {
        s([&] { st.ScontoInDigitazione = true; });
        s([&] {
            TxtBarCodeIntercettato->clear();
            setControlTag(FrameTastiera, QString());
        });
        s([&] {
            BloccaControlli(1);
            SBloccaControlli(2);
        });
        s([&] {
            if (receiptCell(l, l.count(), Importo).contains('X', Qt::CaseInsensitive)) Invio_Click();
        });
        s([&] { TotaleTesto = amountText(CalcolaTotaleScontrino(), false); });
        s([&] { appendDiscountLines(l, st.ParolaSconto, std::nullopt); });
        s([&] {
            setControlTag(FrameTastiera, QString::number(l.count()));
            Scontrino->scrollToBottom();
        });
        s([&] { CalcoloIndAVideo(); });
    }
    s([&] {
        if (cashDeskSettings().SCONTO_PERCENTUALE) showFlashNotice(QStringLiteral("Premere -Invio- dopo aver digitato sconto %."));
    });
    focusSink(this);
}

// --- Changing the receipt total ---

void PrincipaleCassa::lblTotalePagare_DblClick() {
    const QString procedure = QStringLiteral("lblTotalePagare_DblClick ");
    const auto s = [&](const std::function<void()>& body) { step(procedure, body); };
    ListModel& l = Scontrino->model();
    if (l.count() == 0) return;
    const QString parola = parolaChiave(QStringLiteral("Sconto")).toUpper();
    for (const ListItem& row : l.items()) {
        if (parola.isEmpty() || !row.cell(Descrizione).toUpper().contains(parola)) continue;
        s([&] { showFlashNotice(QStringLiteral("Impossibile cambiare importo. Sconto già inserito.")); });
        return;
    }
    const QString totale = lblTotalePagare->text();
    // The figure the total shows (cut to the cent, as its label writes it).
    const platform::Currency shownDue = cutToCents(receiptFigures(l, cashDeskState().ParolaSconto).due());
    QString risposta;
    s([&] {
        risposta = InserisciStringa(Traduci(QStringLiteral("Totale scontrino")) + QStringLiteral(": ") + totale,
                                    Traduci(QStringLiteral("Cambia totale dello scontrino")), QString(), QStringLiteral("Falso"), false);
    });
    if (risposta.trimmed().isEmpty()) {
        focusSink(this);
        return;
    }
    platform::Currency differenza;
    s([&] {
        // The keyboard's other mark is read as the decimal one: "10.5" is 10,5 on an Italian station.
        const std::optional<platform::Currency> nuovo = typedAmount(typedInStationForm(risposta));
        if (!nuovo) throw AppError(13, QStringLiteral("Type mismatch"));
        differenza = centsHalfEven(shownDue - *nuovo);
    });
    s([&] { appendDiscountLines(l, cashDeskState().ParolaSconto, cutAmount(differenza, false)); });
    s([&] { CalcoloIndAVideo(); });
    focusSink(this);
}

// --- Banknote pictures of the change ---

void PrincipaleCassa::ImgMoney_Click(int index) {
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("ImgEuro5_Click"), body); };
    s([&] {
        const platform::Currency valore = banknoteValue(index, siteItalian());
        const QString testo = TxtImportoCliente->text();
        const platform::Currency importo = isRegionalNumber(testo) ? amountFromText(testo) + valore : valore;
        TxtImportoCliente->setText(amountText(importo, true));
    });
    s([&] { if (isVisible()) TxtImportoCliente->setFocus(); });
}

// --- The search pick ---

void PrincipaleCassa::LstCercaProd_Click() {
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("LstCercaProd_Click"), body); };
    ListModel& lista = LstCercaProd->model();
    const int riga = lista.selectedIndex();
    if (riga == 0) return;
    const QString barcode = lista.item(riga).SubItems(3);
    struct {
        bool found = false;
        qint32 cod = 0, reparto = 0;
        QString descrizione;
        platform::Currency prezzo, costo;
    } p;
    s([&] {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT Cod, Descrizione, CodReparto, Costo, Prezzo1 FROM Prodotti WHERE BarCodeField = ?"),
                                  {barcode});
        if (!q.next()) return;
        p.found = true;
        p.cod = q.value(0).toInt();
        CodProdottoSelezionato = p.cod;
        p.descrizione = q.value(1).toString();
        p.reparto = q.value(2).toInt();
        p.costo = centsFromStored(q.value(3));
        p.prezzo = centsFromStored(q.value(4));
        if (priceLists().ListinoAttivo) p.prezzo = CheckPrezzoListino(barcode, p.prezzo);
    });
    if (p.found) {
        QString taglia, colore, materiale;
        double giacenza = 0;
        s([&] {
            QSqlQuery m = DbBar.query(QStringLiteral("SELECT Taglia, COLORE, TipoMateriale, Quantità FROM Magazzino WHERE BarCode = ?"), {barcode});
            if (!m.next()) return;
            taglia = m.value(0).toString();
            colore = m.value(1).toString();
            materiale = m.value(2).toString();
            giacenza = m.value(3).toDouble();
        });
        if (ProdottoDaLettore) {
            s([&] {
                ProdottoDaLettore = false;
                apriCambioCodice(p.cod, lista.item(riga).Text, barcode);
            });
        } else {
            ListModel& l = Scontrino->model();
            int nuova = 0;
            s([&] {
                ListItem& row = l.add(QString(), l.count() + 1);
                setTillQuantity(row, TillQuantity{1.0, QStringLiteral("1")});
                nuova = l.count();
                QString descrizione = p.descrizione;  // without its trailing blanks; leading ones are the product's own
                while (descrizione.endsWith(QLatin1Char(' '))) descrizione.chop(1);
                row.setCell(Descrizione, descrizione);
                setTillAmount(row, roundedAmount(p.prezzo));
                row.setCell(CodProdotto, QString::number(p.cod));
                setTillUnitPrice(row, roundedAmount(p.prezzo));
                row.setCell(CodReparto, QString::number(p.reparto));
                row.setCell(Elaborato, QString());
                row.setCell(CodElemMag, QString());
                row.setCell(Reparto, CercaNomeReparto(QString::number(p.reparto)));
                row.setCell(Giac, regionalNumberText(giacenza));
                row.setCell(Tg, taglia);
                row.setCell(Col, colore);
                row.setCell(Mat, materiale);
                row.setCell(BarCode, barcode);
                l.changed();
            });
            if (nuova > 0) {
                s([&] { applyCustomerDiscount(nuova, barcode); });
                s([&] { CalcoloIndAVideo(); });
            }
        }
    }
    s([&] {
        lista.search.TestoCerca.clear();
        TxtCercaIndex->clear();
        FrameCercaProdotti->setVisible(false);
        SBloccaControlli(4);
    });
}

// --- Room and customer charges ---

bool PrincipaleCassa::addChargeLine(const ListItem& consumo) {
    ListModel& l = Scontrino->model();
    const QString key = chargeLineKey(consumo.SubItems(5), consumo.SubItems(6));
    for (const ListItem& row : l.items()) {
        if (row.Key != key) continue;
        showFlashNotice(QStringLiteral("Addebito già inserito nello scontrino."));
        return false;
    }
    const int at = cercacampoprodotti(consumo.SubItems(3), 3);
    // A charge whose article is no longer a product takes no other product's data.
    RecordProdottoRam p;
    if (at > 0) p = ProdottiRam()[at];
    const SaleLine charged = saleLineOf(consumo);
    const double qta = charged.quantity ? charged.quantity->toDouble() : 0.0;
    const platform::Currency importo = charged.amount.value_or(platform::Currency());
    // Shown as every amount text: its decimals beyond the cent cut.
    const platform::Currency unitario = qta > 0 ? importo / qta : platform::Currency();
    ListItem& row = l.add(QString(), l.count() + 1, key);
    setTillQuantity(row, shownQuantity(qta));
    row.setCell(Descrizione, consumo.SubItems(3));
    setTillAmount(row, cutAmount(importo, true));
    row.setCell(CodProdotto, QString::number(p.Cod));
    setTillUnitPrice(row, cutAmount(unitario, true));
    row.setCell(CodReparto, QString::number(p.CodReparto));
    row.setCell(Elaborato, QString());
    row.setCell(CodElemMag, QString());
    row.setCell(Reparto, at > 0 ? CercaNomeReparto(QString::number(p.CodReparto)) : QString());
    row.setCell(Giac, QStringLiteral("0"));
    row.setCell(Tg, p.Taglia);
    row.setCell(Col, p.Colore);
    row.setCell(Mat, p.TipoMateriale);
    row.setCell(BarCode, p.BarCode);
    l.changed();
    return true;
}

void PrincipaleCassa::LstOccupanti_Click() {
    const QString procedure = QStringLiteral("LstOccupanti_Click");
    const auto s = [&](const std::function<void()>& body) {
        try {
            body();
        } catch (...) {
            const AppError e = currentError();
            SegnalaErrore(name(), procedure, e.description, QString::number(e.number));
        }
    };
    const ListModel& ospiti = LstOccupanti->model();
    if (ospiti.count() == 0) return;
    const int riga = ospiti.selectedIndex();
    if (riga == 0) return;
    const QString codice = ospiti.item(riga).SubItems(9).trimmed();
    s([&] { TxtCodCliente->setText(codice); });
    s([&] {
        bool ok = false;
        const qint32 c = codice.toInt(&ok);
        if (ok) CmbClienti->setCurrentText(shownCustomerName(CercaCodCliente(c)));
    });
    bool numero = false;
    TxtCodCliente->text().trimmed().toInt(&numero);
    if (!numero) TxtCodCliente->setText(QStringLiteral("0"));
    const auto zero = [](const QLineEdit* box) { return box->text().trimmed() == QLatin1String("0"); };
    if (zero(TxtCodCliente) && zero(TxtCodPrenotazione) && zero(TxtNumStanza)) return;
    s([&] {
        qint32 esito = 0;
        CaricaFrameCliente(esito);
    });
}

// --- Scale order files ---

void PrincipaleCassa::SpacchettaStrBilancia() {
    CashDeskState& st = cashDeskState();
    const auto s = [&](const std::function<void()>& body) {
        step(QStringLiteral("SpacchettaOrdiniBilance ") + QString::number(st.PassoTraccia), body);
    };
    std::optional<ScaleOrderFile> file;
    s([&] { file = readScaleOrderFile(platform::localPath(station().programFolder + QStringLiteral("\\Bilance"))); });
    if (!file) return;  // none, or still being written: a later tick takes it
    for (const QString& record : file->rejected)
        TracciaErrore(AppError(13, QStringLiteral("Record non valido: ") + record), name(), QStringLiteral("SpacchettaOrdiniBilance"));
    QString varie;
    bool cercato = false;
    for (ScaleOrderRow& row : file->rows) {
        if (!row.generico) continue;
        if (!cercato) s([&] { varie = genericScaleProduct(); });
        cercato = true;
        if (!varie.isEmpty()) row.prodotto = varie;
        else s([&] { NewMsgBox(QStringLiteral("Prodotto non trovato!"), 0); });
    }
    s([&] {
        if (storeScaleOrders(*file) && !file->rows.empty()) st.OperatoreBilancia = file->rows.back().operatore;
    });
}

void PrincipaleCassa::CaricaDaBilancia(int operatore) {
    if (operatore < 1 || operatore > 5) return;
    std::vector<ScaleOrderLine> lines;
    step(QStringLiteral("CaricaDaBilancia"), [&] { lines = takeScaleOrders(QStringLiteral("%1").arg(operatore, 2, 10, QLatin1Char('0'))); });
    if (lines.empty()) return;
    ListModel& l = Scontrino->model();
    for (const ScaleOrderLine& line : lines)
        step(QStringLiteral("CaricaDaBilancia"), [&] {
            const RecordProdottoRam& prodotto = ProdottiRam()[cercacampoprodotti(line.barcode, 0)];
            platform::Currency prezzo1 = prodotto.Prezzo1;
            if (priceLists().ListinoAttivo) prezzo1 = CheckPrezzoListino(prodotto.BarCode, prodotto.Prezzo1);
            const platform::Currency unitario = CalcolaValoreProdotto(prezzo1, prodotto.Prezzo2, 1, prodotto.CodReparto);
            insertProductLine(prodotto, shownQuantity(line.quantity), unitario, line.amount, referenceLine() + 1)
                .setCell(receipt::BarCode, prodotto.BarCode);
        });
    l.changed();
    Scontrino->scrollToBottom();
}

// --- Receipt list and tab events ---

void PrincipaleCassa::Scontrino_Click() {
    const ListModel& l = Scontrino->model();
    if (l.count() == 0) return;
    const int riga = l.selectedIndex();
    if (riga > 0) setControlTag(FrameTastiera, QString::number(riga));
}

void PrincipaleCassa::Scontrino_DblClick() {
    step(QStringLiteral("Scontrino_DblClick"), [&] {
        const ListModel& l = Scontrino->model();
        if (l.count() == 0 || l.selectedIndex() == 0) return;
        ChiediQtaPrezzo(l.selectedIndex(), false);
    });
}

void PrincipaleCassa::SSTabMultimediale_Click(int previousTab) {
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("SSTabMultimediale_Click()"), body); };
    s([&] { if (previousTab == 2) CmdChiudiVideoCassa(); });
    s([&] { if (SSTabMultimediale->currentIndex() == 2) CmdApriVideoCassa(); });
}

void PrincipaleCassa::ElaboraTotale() {
    step(QStringLiteral("ElaboraTotale"), [&] {
        if (Scontrino->model().count() == 0) EmettiSuonoErrore();
    });
}
