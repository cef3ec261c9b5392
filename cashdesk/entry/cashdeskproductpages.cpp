// The product keys of a department page, their page keys, and the till's line prices: the price
// level and the time-band discount.
#include "cashdesk/entry/cashdeskitementry.h"
#include "core/forms/paintnow.h"
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "cashdesk/base/receiptlist.h"
#include "core/base/errorlog.h"
#include "core/base/translation.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/skinelements.h"
#include "core/forms/touchkey.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/departments.h"
#include "masterdata/pricelists.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "core/settings/siteregion.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

using platform::fileExists;
using platform::localPath;

namespace {

// The colours of the keys, by position or by price change.
constexpr const char* kColoriTasti[16] = {
    "255-128-128", "255-255-128", "128-255-128", "128-255-255", "255-128-192", "255-128-255", "255-0-0", "255-255-0",
    "128-255-0",   "255-128-128", "180-128-255", "255-0-255",   "255-128-64",  "128-200-200", "200-100-0", "128-100-100",
};

constexpr WinColor rgb(int r, int g, int b) { return static_cast<WinColor>(r | (g << 8) | (b << 16)); }
constexpr WinColor kLightGreen = rgb(192, 255, 192);
constexpr WinColor kLightYellow = rgb(255, 255, 192);

WinColor colourOf(const QString& text) {
    const QStringList parts = text.split('-');
    const int r = parts.value(0).toInt(), g = parts.value(1).toInt(), b = parts.value(2).toInt();
    return r == 0 && g == 0 ? kLightGreen : rgb(r, g, b);
}

bool usablePicture(const QString& path) {
    if (path.trimmed().isEmpty() || path.contains(QLatin1String("ImgNoDisponibile.jpg"))) return false;
    try {
        return fileExists(path);
    } catch (...) {
        return false;
    }
}

// A band time as a time of day: an ISO date-time, a time of day or its short form.
QTime bandTime(const QVariant& value) {
    const QString text = value.toString().trimmed();
    QTime t = QTime::fromString(text.contains(' ') ? text.section(' ', 1) : text.section('T', -1), QStringLiteral("HH:mm:ss"));
    if (!t.isValid()) t = QTime::fromString(text, QStringLiteral("H:mm"));
    if (!t.isValid()) throw AppError(13, QStringLiteral("Type mismatch"));
    return t;
}

double percentOf(const QVariant& value) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok) throw AppError(13, QStringLiteral("Type mismatch"));
    return v;
}

}  // namespace

// --- Loading a page ---

void PrincipaleCassa::CaricaProdotti(qint32& reparto, qint32& inizio, const QString&) {
    CashDeskState& st = cashDeskState();
    const CashDeskSettings& cs = cashDeskSettings();
    try {
        reparto = 0;
        for (int k = 0; k <= 7; ++k)
            if (controlTag(CmdSelRep[k]) == QLatin1String("ON")) {
                reparto = CercaCodiceReparto(CmdSelRep[k]->text());
                break;
            }
        VetPulsantiProdotto.assign(1, PulsanteProdotto{});
        st.TotProdottiReparto = 0;
        bool ok = false;
        const qint32 magazzino = TxtIdMagazzino->text().trimmed().toInt(&ok);
        if (!ok) throw AppError(13, QStringLiteral("Type mismatch"));
        const ProductTable& prodotti = ProdottiRam();
        const auto onPage = [&](const RecordProdottoRam& p) {
            return p.CodReparto == reparto && p.IdMagazzino == magazzino && p.InVendita;
        };
        for (int i = 1; i <= prodotti.ubound(); ++i)
            if (onPage(prodotti[i])) ++st.TotProdottiReparto;
        const int perPagina = std::max<int>(1, cs.NumeroProdotti);
        st.NumPagineProdotti = std::max(1, (st.TotProdottiReparto + perPagina - 1) / perPagina);
        const bool p1 = controlTag(CmdPrezzo) == QLatin1String("P1");
        int raccolti = 0;
        for (int i = 1; i <= prodotti.ubound(); ++i) {
            const RecordProdottoRam& p = prodotti[i];
            if (!onPage(p)) continue;
            platform::Currency prezzo = p1 ? p.Prezzo1 : p.Prezzo2;
            if (priceLists().ListinoAttivo) prezzo = CheckPrezzoListino(p.BarCode, prezzo);
            PulsanteProdotto& last = VetPulsantiProdotto.back();
            last = {productKeyText(p.Descrizione, p.IdMagazzino), prezzo, p.Cod, p.Icona};
            const bool oltre = raccolti > inizio + perPagina;
            VetPulsantiProdotto.emplace_back();
            ++raccolti;
            if (oltre) break;
        }
        st.NumProdottiCaricati = static_cast<qint32>(VetPulsantiProdotto.size()) - 1;
        int riempiti = 0;
        for (int v = inizio; v < st.NumProdottiCaricati && riempiti < perPagina; ++v, ++riempiti)
            layoutProductKey(riempiti, VetPulsantiProdotto[static_cast<size_t>(v)]);
        for (int k = riempiti; k < perPagina; ++k) clearProductKey(k);
        paintNow();
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("CaricaProdotti"));
    }
}

namespace {

// The parts of a key's caption broken at spaces into lines that each fit the key's width, in the
// largest font (down to the touch keys' floor) whose lines fit its height too.
void fitKeyCaption(QPushButton* key, const QStringList& parts) {
    const int width = key->width() - 6, height = key->height();
    QFont font = key->font();
    QStringList lines;
    for (;;) {
        const QFontMetrics fm(font);
        lines.clear();
        bool fits = true;
        for (const QString& part : parts) {
            QString line;
            for (const QString& word : part.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                if (!line.isEmpty() && fm.horizontalAdvance(longer) > width) {
                    lines << line;
                    line = word;
                } else {
                    line = longer;
                }
                fits = fits && fm.horizontalAdvance(line) <= width;
            }
            lines << line;
        }
        if ((fits && fm.height() * lines.size() <= height) || font.pointSize() <= kTouchKeyMinimumPoints) break;
        font.setPointSize(font.pointSize() - 1);
    }
    key->setFont(font);
    key->setText(lines.join(QLatin1Char('\n')));
}

}  // namespace

void PrincipaleCassa::layoutProductKey(int k, const PulsanteProdotto& p) {
    const CashDeskSettings& cs = cashDeskSettings();
    const InterfaceSettings& ui = interfaceSettings();
    QPushButton* key = CmdProdotto[k];
    if (!key) throw AppError(340, QStringLiteral("Control array element does not exist"));
    QFont font = key->font();
    font.setFamily(ui.FontProdotti.Font);
    if (ui.FontProdotti.Grandezza > 0) font.setPointSize(ui.FontProdotti.Grandezza);
    font.setBold(ui.FontProdotti.Grassetto);
    font.setItalic(ui.FontProdotti.Corsivo);
    key->setFont(font);

    const int lunghezza = cs.LunghezzaNomeProdotto > 0 ? cs.LunghezzaNomeProdotto : 20;
    QStringList parts{p.Descrizione.left(1).toUpper() + properCase(p.Descrizione).mid(1, lunghezza - 1)};
    if (cs.VediPrezzo.toUpper() == QLatin1String("VERO"))
        parts << amountText(p.Prezzo) + QLatin1Char(' ') + siteCurrencySign();
    QString caption = parts.join(QStringLiteral("\r\n"));

    const TwipsRect place = twipsGeometry(key);
    const double w = cs.LarghezzaTastoProdotto, h = productKeyHeight(station().layout1024, cs.AltezzaTastoProdotto);
    const QString mode = stationSettings().ImmagineProdottiBanco;
    SkinImage* picture = ImgQuadro[k];
    QLabel* label = LblDescrizioneProdotto[k];
    key->setText(caption);
    if (usablePicture(p.Immagine)) {
        if (label) label->setFont(font);
        const TwipsRect whole{static_cast<int>(place.left + w / 10), place.top, static_cast<int>(place.width - w / 5),
                              static_cast<int>(h)};
        if (mode == QLatin1String("Intera") || mode == QLatin1String("SoloPicture")) {
            setTwipsGeometry(picture, whole);
            picture->loadPicture(p.Immagine);
            picture->setVisible(true);
            if (mode == QLatin1String("Intera")) {
                setTwipsGeometry(label, whole);
                label->setText(caption);
                label->setVisible(true);
            } else {
                label->setVisible(false);
            }
            key->setVisible(false);
        } else if (mode == QLatin1String("PicturePulsante")) {
            picture->setVisible(false);
            label->setVisible(false);
            key->setIcon(QIcon(p.Immagine.isEmpty() ? QPixmap() : QPixmap(localPath(p.Immagine))));
            setTwipsHeight(key, static_cast<int>(h));
            key->setVisible(true);
        } else if (mode == QLatin1String("Mezza")) {
            setTwipsGeometry(picture, {whole.left, static_cast<int>(place.top + h / 2), whole.width, static_cast<int>(h / 2)});
            picture->loadPicture(p.Immagine);
            picture->setVisible(true);
            setTwipsHeight(key, static_cast<int>(h / 2));
            key->setVisible(true);
        } else if (mode == QLatin1String("Nessuna")) {
            picture->setVisible(false);
            label->setVisible(false);
            key->setIcon(QIcon());
            setTwipsHeight(key, static_cast<int>(h));
            key->setVisible(true);
        }
    } else {
        if (picture) picture->setVisible(false);
        if (label) label->setVisible(false);
        key->setIcon(QIcon());
        setTwipsHeight(key, static_cast<int>(h));
        key->setVisible(true);
    }

    if (!key->isHidden()) fitKeyCaption(key, parts);

    QString colore = QStringLiteral("0-0-0");
    if (cs.COLORE_PRODOTTI == QLatin1String("Casuale")) {
        colore = QString::fromLatin1(kColoriTasti[k % 16]);
    } else if (cs.COLORE_PRODOTTI == QLatin1String("Per Prezzo")) {
        if (amountText(p.Prezzo) != amountText(UltimoPrezzo)) {
            IndiceColore = IndiceColore >= 15 ? 0 : IndiceColore + 1;
            UltimoPrezzo = p.Prezzo;
        }
        colore = QString::fromLatin1(kColoriTasti[IndiceColore]);
    }
    setBackColor(key, colourOf(colore));
}

void PrincipaleCassa::clearProductKey(int k) {
    QPushButton* key = CmdProdotto[k];
    if (!key) throw AppError(340, QStringLiteral("Control array element does not exist"));
    if (ImgQuadro[k]) ImgQuadro[k]->setVisible(false);
    if (LblDescrizioneProdotto[k]) LblDescrizioneProdotto[k]->setVisible(false);
    key->setText(QString());
    setTwipsHeight(key, productKeyHeight(station().layout1024, cashDeskSettings().AltezzaTastoProdotto));
    key->setIcon(QIcon());
    setBackColor(key, kLightYellow);
    key->setVisible(true);
}

// --- Page keys ---

void PrincipaleCassa::Command8_Click(int index) {
    CashDeskState& st = cashDeskState();
    const int perPagina = cashDeskSettings().NumeroProdotti;
    try {
        if (index == 5) {
            if (st.PaginaProdotti < 1) return;
            --st.PaginaProdotti;
        } else if (index == 6) {
            if ((st.PaginaProdotti + 1) * perPagina >= st.NumProdottiCaricati) return;
            ++st.PaginaProdotti;
        } else {
            return;
        }
        qint32 inizio = perPagina * st.PaginaProdotti;
        CaricaProdotti(st.RepartoSelezionato, inizio, QString());
        TxtNumPagProd->setText(QString::number(st.PaginaProdotti + 1));
        writePageCaptions();
        TxtBarCodeIntercettato->setFocus();
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("Command8_Click"));
    }
}

qint32 PrincipaleCassa::TrovaIndiceVettore(qint32 inizio, qint32 tasto) {
    const qint32 u = static_cast<qint32>(VetPulsantiProdotto.size()) - 1;
    return inizio + tasto <= u - 1 && inizio + tasto >= 0 ? inizio + tasto : std::max(u, 0);
}

// --- Line prices ---

platform::Currency PrincipaleCassa::CalcolaValoreProdotto(platform::Currency prezzo1, platform::Currency prezzo2, double, qint32) {
    try {
        return controlTag(CmdPrezzo) == QLatin1String("P1") ? prezzo1 : prezzo2;
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("CalcolaValoreProdotto"));
        return {};
    }
}

platform::Currency PrincipaleCassa::ScontoProdotto(platform::Currency prezzo) {
    try {
        const QDateTime adesso = platform::now();
        const QTime ora = adesso.time();
        const auto inside = [&](const QVariant& from, const QVariant& to) { return ora > bandTime(from) && ora < bandTime(to); };
        const auto discounted = [&](const QVariant& sconto) {
            return (prezzo - prezzo * (percentOf(sconto) / 100)).rounded(2);
        };
        QSqlQuery bande = DbBar.query(QStringLiteral("SELECT * FROM Turni WHERE CodGiorno = ?"), {adesso.date().dayOfWeek()});
        while (bande.next()) {
            QSqlQuery sotto = DbBar.query(QStringLiteral("SELECT * FROM SubTurni WHERE CodTurno = ?"),
                                          {bande.value(QStringLiteral("Codice"))});
            while (sotto.next())
                if (inside(sotto.value(QStringLiteral("Inizio")), sotto.value(QStringLiteral("fine"))))
                    return discounted(sotto.value(QStringLiteral("Sc")));
            if (inside(bande.value(QStringLiteral("OraInizio")), bande.value(QStringLiteral("OraFine"))))
                return discounted(bande.value(QStringLiteral("Sconto")));
        }
        return prezzo;
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("ScontoProdotto"));
        return {};
    }
}
