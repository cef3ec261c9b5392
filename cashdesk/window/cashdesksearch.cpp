// The till's product search: the search frame over the in-memory products with its quick search,
// the search by description words, the pick of a row, the barcode change of a picked product and
// the barcode look-up other windows use.
#include "cashdesk/window/cashdeskwindow.h"
#include "core/forms/focussink.h"
#include "core/forms/formbackground.h"
#include "core/forms/skinelements.h"
#include "cashdesk/base/barcodeinput.h"
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/base/receiptlist.h"
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/keyboard.h"
#include "core/forms/formregistry.h"
#include "masterdata/pricelists.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "platform/unitofwork.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace receipt;

namespace {

const QString kDigitando = QStringLiteral("DigitaQtàImporto");
constexpr int kLockSearch = 4;

// Column widths of the search list by the sizes-and-colours switch: department and supplier, or
// size, colour and material.
void setSearchColumns(ListModel& l, bool taglieColori) {
    l.column(2).Width = taglieColori ? 0 : 1000;
    l.column(5).Width = taglieColori ? 0 : 1000;
    for (int c = 6; c <= 8; ++c) l.column(c).Width = taglieColori ? 1000 : 0;
    l.changed();
}

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A LIKE pattern that matches text literally: the escape mark, "%" and "_" escaped with "\".
QString literalLike(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// The search frame with its list, quick search and close key for the screen; top 0: the search
// key's place, else the word search's (the small screen keeps its own place).
void placeSearchFrame(PrincipaleCassa& w, int top) {
    const bool l1024 = station().layout1024;
    if (!l1024) setTwipsGeometry(w.FrameCercaProdotti, 400, 1000, 7695, 6855);
    else if (top == 0) setTwipsGeometry(w.FrameCercaProdotti, 2000, 1000, 10939, 9300);
    else setTwipsGeometry(w.FrameCercaProdotti, 1000, top, 10939, 9300);
    const TwipsRect f = twipsGeometry(w.FrameCercaProdotti);
    // The title over the whole frame on the small screen; under it the quick search laid out for a
    // finger: column, text, search and print keys side by side; then the list.
    if (!l1024) setTwipsWidth(w.LblRicercaProdotti, f.width);
    setTwipsGeometry(w.FrRicercaVeloce[0], 120, 640, f.width - 240, 720);
    setTwipsGeometry(w.CmbCampiRicerca[0], 120, 200, 2400, 400);
    setTwipsGeometry(w.TxtCercaIndex, 2640, 200, 3000, 400);
    setTwipsGeometry(w.CmdCercaLista[0], 5760, 160, 600, 480);
    setTwipsGeometry(w.CmdStampaLista[0], 6480, 160, 600, 480);
    setTwipsGeometry(w.CmdFrmCercaProd, l1024 ? 4320 : 5760, l1024 ? 8520 : 6120, 1800, 600);
    const TwipsRect lista = twipsGeometry(w.LstCercaProd);
    setTwipsGeometry(w.LstCercaProd, lista.left, 1400, l1024 ? 10670 : 7455, l1024 ? 6915 : 4515);
}

bool onScreenKeyboardOn() { return interfaceSettings().TastieraVirtualeAttiva; }

// The on-screen keyboard over a box of the till; it writes the typed text into the box.
void typeOnScreen(Form* window, QLineEdit* box) {
    int mode = 3;
    frmTastiera& kb = form<frmTastiera>();
    kb.AbilitaDisabilita(mode, window, box->objectName(), false);
    kb.Show(vbModal);
}

}  // namespace

// --- The search frame ---

void PrincipaleCassa::CmdCerca_Click() {
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("CmdCerca_Click"), body); };
    s([&] {
        if (UltimoTasto == kDigitando) Invio_Click();
    });
    if (!FrameCercaProdotti->isHidden()) {
        s([&] { FrameCercaProdotti->setVisible(false); });
        s([&] { SBloccaControlli(kLockSearch); });
        return;
    }
    s([&] { CaricaListaProdotti(); });
    s([&] { setSearchColumns(LstCercaProd->model(), cashDeskSettings().TaglieColori); });
    s([&] { placeSearchFrame(*this, 0); });
    s([&] {
        // The stations' background picture: the whole frame on the large screen, inside its border
        // and under its caption on the small one.
        CaricaSfondoPannello(FrameCercaProdotti, ImgSfondoFrRicerca);
        const TwipsRect f = twipsGeometry(FrameCercaProdotti);
        if (!station().layout1024) setTwipsGeometry(ImgSfondoFrRicerca, 20, 200, f.width - 40, f.height - 220);
    });
    // The outline as large as the big screen's frame: the small frame shows its top and left.
    s([&] {
        const TwipsRect f = twipsGeometry(FrameCercaProdotti);
        ShapeRiquadro->OutlineWidth = 10939;
        ShapeRiquadro->OutlineHeight = 9300;
        setTwipsGeometry(ShapeRiquadro, 0, 0, std::min(10939, f.width), std::min(9300, f.height));
        ShapeRiquadro->setVisible(true);
        ShapeRiquadro->lower();  // over the background picture, under every other control
        ImgSfondoFrRicerca->lower();
    });
    s([&] { BloccaControlli(kLockSearch); });
    s([&] {
        FrameCercaProdotti->setVisible(true);
        FrameCercaProdotti->raise();
    });
    s([&] {
        TxtCercaIndex->clear();
        if (isVisible()) TxtCercaIndex->setFocus();
    });
}

void PrincipaleCassa::CaricaListaProdotti() {
    step(QStringLiteral("CaricaListaProdotti"), [&] {
        ListModel& l = LstCercaProd->model();
        l.clear();
        // The copy an earlier search saved holds the rows, prices and barcodes of then.
        endQuickSearch(l, nullptr);
        const ProductTable& t = ProdottiRam();
        const bool p1 = controlTag(CmdPrezzo) == QLatin1String("P1");
        const bool taglieColori = cashDeskSettings().TaglieColori;
        for (int i = 1; i <= t.ubound(); ++i) {
            const RecordProdottoRam& p = t[i];
            if (p.CodReparto <= 0) continue;
            ListItem& row = l.add(p.Descrizione, l.count() + 1);
            row.setSubItems(1, CercaNomeReparto(QString::number(p.CodReparto)));
            row.setSubItems(2, amountText(p1 ? p.Prezzo1 : p.Prezzo2, true));
            row.setSubItems(3, p.BarCode);
            row.setSubItems(4, p.Fornitore);
            if (taglieColori) {
                row.setSubItems(5, p.Taglia);
                row.setSubItems(6, p.Colore);
                row.setSubItems(7, p.TipoMateriale);
            }
        }
        l.changed();
    });
}

void PrincipaleCassa::CmbCampiRicerca_Click(int) {
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("CmbCampiRicerca_Click"), body); };
    s([&] {
        ListModel& l = LstCercaProd->model();
        widenSearchColumn(l, CmbCampiRicerca[0]->currentIndex() + 1);
    });
    s([&] {
        TxtCercaIndex->clear();
        LstCercaProd->model().search.TestoCerca.clear();
    });
    s([&] {
        if (TxtCercaIndex->isVisible() && TxtCercaIndex->isEnabled()) TxtCercaIndex->setFocus();
    });
}

void PrincipaleCassa::CmdCercaLista_Click(int) {
    try {
        CercaLista(CmbCampiRicerca[0], TxtCercaIndex, LstCercaProd->model(), 0);
    } catch (...) {
        TracciaErrore(currentError(), objectName(), QStringLiteral("cmdcercalista"));
    }
}

void PrincipaleCassa::CmdFrmCercaProd_Click() {
    LstCercaProd->model().search.TestoCerca.clear();
    TxtCercaIndex->clear();
    FrameCercaProdotti->setVisible(false);
    SBloccaControlli(kLockSearch);
}

qint32 PrincipaleCassa::IntercettaCodReparto(const QString& reparto) {
    qint32 codice = 0;
    step(QStringLiteral("IntercettaCodReparto"), [&] {
        const QVariant v =
            DbBar.scalar(QStringLiteral("SELECT Cod FROM Reparti WHERE TRIM(Descrizione) = ?"), {reparto.trimmed()});
        codice = v.isNull() ? 0 : static_cast<qint16>(v.toInt());
    });
    return codice;
}

// --- The search by words of the description ---

void PrincipaleCassa::CaricaListaRicerca(const QString& testo) {
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("CaricaListaRicerca"), body); };
    ListModel& l = LstCercaProd->model();
    s([&] {
        l.clear();
        endQuickSearch(l, nullptr);
    });
    s([&] { setSearchColumns(l, cashDeskSettings().TaglieColori); });
    s([&] { placeSearchFrame(*this, 480); });
    const QString t = testo.trimmed().toUpper();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    const QString primo = blank < 0 ? t : t.left(blank).trimmed();
    const QString resto = blank < 0 ? QString() : t.mid(blank + 1).trimmed();
    // Typed "%" and "_" are plain characters: the patterns escape them.
    QString sql = QStringLiteral("SELECT Descrizione, BarCodeField, CodReparto, Prezzo1, Cod FROM Prodotti WHERE Prezzo1 > 0 AND ");
    QVariantList params;
    if (primo.size() <= 2) {
        sql += QStringLiteral("UPPER(Descrizione) LIKE ? ESCAPE '\\'");
        params << literalLike(primo) + QLatin1Char('%');
    } else {
        sql += QStringLiteral("UPPER(Descrizione) LIKE ? ESCAPE '\\'");
        params << QLatin1Char('%') + literalLike(primo) + QLatin1Char('%');
        if (!resto.isEmpty()) {
            sql += QStringLiteral(" AND UPPER(Descrizione) LIKE ? ESCAPE '\\'");
            params << QLatin1Char('%') + literalLike(resto) + QLatin1Char('%');
        }
    }
    struct Found {
        QString descrizione, barcode;
        platform::Currency prezzo;
        qint32 reparto = 0, cod = 0;
    };
    std::vector<Found> rows;
    s([&] {
        QSqlQuery q = DbBar.query(sql, params);
        while (q.next())
            rows.push_back({textOf(q.value(0)), textOf(q.value(1)), centsFromStored(q.value(3)), q.value(2).toInt(), q.value(4).toInt()});
    });
    if (rows.empty()) {
        s([&] { NewMsgBox(QStringLiteral("Prodotto non trovato!"), 0); });
        return;
    }
    for (const Found& f : rows) {
        s([&] {
            ListItem& row = l.add(f.descrizione, l.count() + 1);
            row.setSubItems(1, CercaNomeReparto(QString::number(f.reparto)));
            row.setSubItems(2, amountRegionalText(f.prezzo));  // the price as stored, in the station's decimal mark
            row.setSubItems(3, f.barcode);
            QSqlQuery m = DbBar.query(
                QStringLiteral("SELECT Fornitore, Taglia, COLORE, TipoMateriale FROM Magazzino WHERE BarCode = ?"), {f.barcode});
            if (m.next())
                for (int k = 0; k < 4; ++k)
                    if (!m.value(k).isNull()) row.setSubItems(4 + k, m.value(k).toString());
        });
    }
    s([&] { l.changed(); });
    const Found& primoTrovato = rows.front();
    if (rows.size() > 1) {
        s([&] {
            FrameCercaProdotti->setVisible(true);
            FrameCercaProdotti->raise();
        });
    } else if (ProdottoDaLettore) {
        ProdottoDaLettore = false;
        s([&] { apriCambioCodice(primoTrovato.cod, primoTrovato.descrizione, primoTrovato.barcode); });
    } else {
        // One match is sold as a pick from the list would sell it: at the active price list's
        // price, with the active customer's discount.
        platform::Currency prezzoRiga = primoTrovato.prezzo;
        s([&] {
            if (priceLists().ListinoAttivo) prezzoRiga = CheckPrezzoListino(primoTrovato.barcode, prezzoRiga);
        });
        int nuova = 0;
        s([&] {
            ListModel& r = Scontrino->model();
            ListItem& row = r.add(QString(), r.count() + 1);
            setTillQuantity(row, TillQuantity{1.0, QStringLiteral("1")});
            nuova = r.count();
            row.setCell(Descrizione, primoTrovato.descrizione);
            setTillUnitPrice(row, roundedAmount(prezzoRiga));
            row.setCell(CodProdotto, QString::number(primoTrovato.cod));
            setTillAmount(row, roundedAmount(prezzoRiga));
            row.setCell(CodReparto, QString::number(primoTrovato.reparto));
            row.setCell(Elaborato, QString());
            row.setCell(CodElemMag, QString());
            row.setCell(Reparto, CercaNomeReparto(QString::number(primoTrovato.reparto)));
            row.setCell(Giac, QStringLiteral("1"));
            // the product's barcode: the line leaves stock and reaches the customer's card by it
            row.setCell(BarCode, primoTrovato.barcode);
            r.changed();
        });
        if (nuova > 0) s([&] { applyCustomerDiscount(nuova, primoTrovato.barcode); });
        s([&] { CalcoloIndAVideo(); });
    }
    s([&] {
        TxtBarCodeIntercettato->clear();
        if (isVisible()) TxtBarCodeIntercettato->setFocus();
    });
}

void PrincipaleCassa::TxtCercaIndex_KeyPress(int keyAscii) {
    try {
        CercaLista(CmbCampiRicerca[0], TxtCercaIndex, LstCercaProd->model(), static_cast<qint16>(keyAscii));
    } catch (...) {
        TracciaErrore(currentError(), objectName(), QStringLiteral("TxtCercaIndex_KeyPress"));
    }
}

void PrincipaleCassa::TxtCercaIndex_Change() {
    if (onScreenKeyboardOn()) return;
    if (LstCercaProd->model().search.TestoCerca.isEmpty() && !TxtCercaIndex->text().isEmpty()) TxtCercaIndex->clear();
}

void PrincipaleCassa::TxtCercaIndex_MouseDown() {
    if (!onScreenKeyboardOn()) return;
    step(QStringLiteral("TxtCercaIndex_MouseDown"), [&] {
        typeOnScreen(this, TxtCercaIndex);
        LstCercaProd->model().search.TestoCerca = TxtCercaIndex->text();
        CercaLista(CmbCampiRicerca[0], TxtCercaIndex, LstCercaProd->model(), 0);
    });
}

// --- Barcode change ---

void PrincipaleCassa::apriCambioCodice(qint32 cod, const QString& descrizione, const QString& barcode) {
    const auto s = [this](const std::function<void()>& body) { step(QStringLiteral("CambioCodice"), body); };
    CodProdottoSelezionato = cod;
    s([&] {
        // The change takes the old barcode from the selected row of the search list.
        ListModel& l = LstCercaProd->model();
        for (int i = 1; i <= l.count(); ++i)
            if (l.item(i).SubItems(3) == barcode) {
                l.select(i);
                break;
            }
    });
    s([&] {
        FrameCambioCB->setTitle(translatePiece(QStringLiteral("Articolo: ")) + descrizione);
        FrameCambioCB->setVisible(true);
        FrameCambioCB->raise();
    });
    // The confirm key writes the boxes back: nothing of an earlier product may stay in them.
    s([&] {
        for (QLineEdit* box : {TxtPrezzo, TxtPrezzoAcq, TxtQta, TxtTaglia, txtColore, TxtTipoMateriale, TxtCodFornitore}) box->clear();
    });
    s([&] {
        QSqlQuery p = DbBar.query(QStringLiteral("SELECT Prezzo1, Costo FROM Prodotti WHERE Cod = ?"), {cod});
        if (!p.next()) return;
        platform::Currency prezzo = centsFromStored(p.value(0));
        if (priceLists().ListinoAttivo) prezzo = CheckPrezzoListino(barcode, prezzo);
        TxtPrezzo->setText(amountRegionalText(prezzo));
        TxtPrezzoAcq->setText(amountRegionalText(centsFromStored(p.value(1))));
    });
    s([&] {
        QSqlQuery m = DbBar.query(
            QStringLiteral("SELECT Quantità, Taglia, COLORE, TipoMateriale, CodProdottoFornitore FROM Magazzino WHERE BarCode = ?"),
            {barcode});
        if (!m.next()) return;
        QLineEdit* boxes[] = {TxtQta, TxtTaglia, txtColore, TxtTipoMateriale, TxtCodFornitore};
        for (int k = 0; k < 5; ++k)
            if (!m.value(k).isNull())
                boxes[k]->setText(k == 0 ? regionalNumberText(m.value(k).toDouble()) : m.value(k).toString());
    });
    s([&] {
        if (isVisible()) TxtNewCodBar->setFocus();
    });
}

void PrincipaleCassa::txtBarCodeManual_MouseDown() {
    if (onScreenKeyboardOn()) typeOnScreen(this, txtBarCodeManual);
}

void PrincipaleCassa::TxtNewCodBar_KeyPress(int keyAscii) {
    TxtNewCodBar->setText(barcodeInputKey(TxtNewCodBar->text(), keyAscii));
}

namespace {

// The product or stock item, other than the one of oldBarcode, that already answers to barcode.
bool barcodeInUse(platform::UnitOfWork& uow, const QString& barcode, const QString& oldBarcode) {
    const auto used = [&](const QString& sql) { return uow.scalar(sql, {barcode, oldBarcode}).toInt() > 0; };
    return used(QStringLiteral("SELECT COUNT(*) FROM Prodotti WHERE BarCodeField = ? AND BarCodeField <> ?")) ||
           used(QStringLiteral("SELECT COUNT(*) FROM Magazzino WHERE BarCode = ? AND BarCode <> ?")) ||
           uow.scalar(QStringLiteral("SELECT COUNT(*) FROM pc.LinkBarCode WHERE CodiceBarre = ?"), {barcode}).toInt() > 0;
}

}  // namespace

void PrincipaleCassa::CmdCBConferma_Click() { cambiaCodice(false); }

void PrincipaleCassa::CmdAggiungi_Click() {
    if (TxtNewCodBar->text().trimmed().isEmpty()) return;
    cambiaCodice(true);
}

// "Cambia" (and, with keepOld, "Cambia e Aggiungi"): the stock item, the article and the old
// barcode's link are written in one unit, or nothing when the new barcode already belongs to
// another product.
void PrincipaleCassa::cambiaCodice(bool keepOld) {
    const QString procedure = QStringLiteral("CmdCBConferma_Click");
    const auto s = [&](const std::function<void()>& body) { step(procedure, body); };
    QString nuovo = TxtNewCodBar->text();
    nuovo.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    TxtNewCodBar->setText(nuovo);
    QString vecchio;
    s([&] {
        const int riga = LstCercaProd->model().selectedIndex();
        if (riga > 0) vecchio = LstCercaProd->model().item(riga).SubItems(3);
    });
    bool chiudi = true;
    if (!nuovo.isEmpty()) {
        s([&] {
            platform::UnitOfWork uow(DbBar, {{&DbPuntoCassa, QStringLiteral("pc")}});
            if (barcodeInUse(uow, nuovo, vecchio)) {
                uow.rollback();
                NewMsgBox(QStringLiteral("Codice a barre già assegnato ad un altro prodotto"), 0);
                chiudi = false;
                return;
            }
            if (keepOld) {
                const QVariant old = uow.scalar(QStringLiteral("SELECT BarCodeField FROM Prodotti WHERE Cod = ?"), {CodProdottoSelezionato});
                uow.exec(QStringLiteral("INSERT INTO pc.LinkBarCode (CodiceBarre, CodiceProdotto) VALUES (?, ?)"),
                         {textOf(old), QString::number(CodProdottoSelezionato)});
            }
            bool missing = false;
            const QString qta = TxtQta->text();
            const int stock = uow.exec(
                QStringLiteral("UPDATE Magazzino SET BarCode = ?, CodProdottoFornitore = ?, Taglia = ?, COLORE = ?, TipoMateriale = ?"
                               "%1 WHERE rowid = (SELECT rowid FROM Magazzino WHERE BarCode = ? LIMIT 1)")
                    .arg(isRegionalNumber(qta) ? QStringLiteral(", Quantità = ?") : QString()),
                [&] {
                    QVariantList p{nuovo, TxtCodFornitore->text(), TxtTaglia->text(), txtColore->text(), TxtTipoMateriale->text()};
                    if (isRegionalNumber(qta)) p << readRegionalNumber(qta);
                    p << vecchio;
                    return p;
                }());
            if (stock == 0) missing = true;
            const int article = uow.exec(
                QStringLiteral("UPDATE Prodotti SET BarCodeField = ?, Prezzo1 = ?, Costo = ? "
                               "WHERE rowid = (SELECT rowid FROM Prodotti WHERE BarCodeField = ? LIMIT 1)"),
                {nuovo, QVariant::fromValue(amountFromText(TxtPrezzo->text())), QVariant::fromValue(amountFromText(TxtPrezzoAcq->text())), vecchio});
            uow.commit();
            if (stock == 0) NewMsgBox(QStringLiteral("Codice non trovato"), 0);
            if (article == 0) NewMsgBox(QStringLiteral("Codice non trovato"), 0);
            Q_UNUSED(missing);
        });
        if (!chiudi) return;
        s([&] {
            const int at = cercacampoprodotti(vecchio, 0);
            if (at == 0) return;
            RecordProdottoRam p = ProdottiRam()[at];
            p.BarCode = nuovo;
            p.CodProdottoFornitore = TxtCodFornitore->text();
            p.Prezzo1 = amountFromText(TxtPrezzo->text());
            if (isRegionalNumber(TxtQta->text())) p.Quantita = readRegionalNumber(TxtQta->text());
            ProdottiRam().update(at, p);
        });
    }
    s([&] { FrameCambioCB->setVisible(false); });
    s([&] {
        TxtNewCodBar->clear();
        TxtBarCodeIntercettato->clear();
    });
    s([&] { CaricaListaProdotti(); });
    s([&] { focusSink(this); });
}

void PrincipaleCassa::CmdCBAnnulla_Click() {
    TxtNewCodBar->clear();
    FrameCambioCB->setVisible(false);
    // keys caught while the frame was up would run into the next code read
    TxtBarCodeIntercettato->clear();
    focusSink(this);
}

// --- Barcode look-up for the other windows ---

QString CercaListaBarCode(const QString& barcode, const QString& tipo) {
    QString risultato;
    int passo = 1;
    try {
        const QString sql = QStringLiteral(
            "SELECT p.Cod, m.CodMateriale FROM Prodotti p INNER JOIN Magazzino m ON m.BarCode = p.BarCodeField WHERE %1 = ? LIMIT 1");
        QSqlQuery q = DbBar.query(sql.arg(QStringLiteral("p.BarCodeField")), {barcode});
        bool found = q.next();
        if (!found) {
            passo = 2;
            const QString linked = linkedProductCode(barcode);
            if (!linked.isEmpty()) {
                passo = 3;
                q = DbBar.query(sql.arg(QStringLiteral("p.Cod")), {linked.toLongLong()});
                found = q.next();
            }
        }
        if (!found) return {};
        // Each code as its column keeps it: a material code may be as long as a barcode, or
        // begin with zeros.
        const int column = tipo == QLatin1String("Prodotti") ? 0 : tipo == QLatin1String("Magazzino") ? 1 : -1;
        if (column >= 0 && !q.value(column).isNull()) risultato = q.value(column).toString();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("PrincipaleCassa"), QStringLiteral("CercaListaBarCode ") + QString::number(passo));
    }
    return risultato;
}
