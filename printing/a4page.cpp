/*
 * Draws A4 pages on the shared printer from the print array: element 0 holds the titles, 1 the
 * column headings with widths and alignment, 2 the cells of the current row, 3 the footer totals.
 * A first page chooses a layout and stores it in PaginaA4; body rows derive their position from
 * that state and start a continuation page themselves when the frame is full. The footer prints
 * the totals and sets the page number back. Drawing is split into small steps passed to runStep,
 * and the page set-up reports to its callers through NumeroErrore.
 */
#include "printing/a4page.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "platform/paths.h"
#include "printing/clsprint.h"
#include "printing/printarray.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

// Marks the end of the used text slots in an element of the print array; the slots from 1 up to it
// count.
const QString kEnd = QStringLiteral("*");

// The variable exists so that the reset is registered during static initialisation.
const bool registered = registerStateReset([] { PaginaA4() = PaginaA4State{}; });

// Whole millimetres, halves to the even number.
double even(double value) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

struct Layout {
    bool portrait;
    double left, top, right, bottom, yFooter, titleTop;
    qint16 rows;
};

// Frame and row count belong together. In the landscape list the frame runs from 40 to 162 and the
// rows start at 40 + 25 + 1 = 66, 5 mm apart, so row 19 starts at 156 and still fits, while a
// twentieth would start at 161 and cross the frame. Kinds 1 and 2 differ only in the number of
// rows.
Layout layoutOf(qint16 kind, bool listPortrait) {
    switch (kind) {
    case 1: return {true, 7, 70, 198, 230, 282, 25, 26};
    case 2: return {true, 7, 70, 198, 230, 282, 25, 23};
    default:
        if (listPortrait) return {true, 7, 40, 198, 250, 282, 18, 35};
        return {false, 7, 40, 290, 162, 200, 5, 19};
    }
}

// Returns a reference, so callers can change the slots in place. An array that is too short gives
// error 9.
RigaStampa& element(int e) {
    if (e >= static_cast<int>(VetStampa().size())) throw AppError(9, QStringLiteral("Subscript out of range"));
    return VetStampa()[e];
}

void left(float x, float y, QString text) { sharedPrint().PrintLeft(x, y, text, 0, 0); }
void right(float x, float y, QString text) { sharedPrint().PrintRight(x, y, text, 0, 0); }
void centre(float x, float y, QString text) { sharedPrint().PrintCentre(x, y, text, 0); }
void shape(float x, float y, float w, float h, float r) { sharedPrint().PrintShape(x, y, w, h, r); }
// Callers pass a width or a height of 0, which reduces the shape to a straight line.
void rule(float x, float y, float w, float h) {
    float r = 0;
    sharedPrint().PrintShape(x, y, w, h, r);
}

void font(qint16 size, bool bold) {
    sharedPrint().setFontsize(size);
    sharedPrint().setFontBold(bold);
}

QString text(const QSqlRecord& r, const char* field) {
    return r.value(QString::fromUtf8(field)).toString();
}

// The step runner comes from the caller, so these steps run under the caller's names. The company
// record is read once and copied out of the query, because the later steps use it after the query
// is gone.
void letterhead(const std::function<void(const std::function<void()>&)>& step) {
    QSqlRecord r;
    bool found = false;
    step([&] {
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral(
            "SELECT NomeLogoStampa, RagioneSociale, Indirizzo, Città, IndLegale, CittàLegale, IndOperativo, "
            "CittàOperativa, PartitaIVA, CodiceFiscale FROM InformazioniUtente"));
        found = q.next();
        if (found) r = q.record();
    });
    // Checks for the record inside every step, so without a company row each line raises 3021
    // instead of printing blanks.
    auto line = [&](const std::function<void()>& f) {
        step([&] {
            if (!found) throw AppError(3021, QStringLiteral("No current record"));
            f();
        });
    };
    const float x = PaginaA4().MargineSinistro + 50;
    line([&] {
        const QString logo = text(r, "NomeLogoStampa").trimmed();
        if (logo.isEmpty()) return;
        const QString file = platform::localPath(logo);
        if (!QFileInfo::exists(file)) return;
        sharedPrint().PrintPicture(7, 5, QImage(file), 25, 45);
    });
    line([&] {
        font(12, true);
        left(x, 5, text(r, "RagioneSociale"));
    });
    // An empty IndLegale prints the plain address; a Null one counts as not empty.
    const auto plainAddress = [&r] {
        const QVariant legal = r.value(QStringLiteral("IndLegale"));
        return !legal.isNull() && legal.toString().isEmpty();
    };
    line([&] {
        font(8, false);
        if (plainAddress()) left(x, 10, text(r, "Indirizzo"));
        else left(x, 10, Traduci("Sede Legale") + ": " + text(r, "IndLegale") + "  " + text(r, "CittàLegale"));
    });
    line([&] {
        if (plainAddress()) left(x, 13, text(r, "Città"));
        else left(x, 13, Traduci("Sede Operativa") + ": " + text(r, "IndOperativo") + "  " + text(r, "CittàOperativa"));
    });
    // VAT number and tax code share the line at 16. When the first is printed, the second moves 30
    // mm right, from 57 to 87, to stay clear of it.
    bool vat = false;
    line([&] {
        const QString piva = text(r, "PartitaIVA");
        if (piva.trimmed().isEmpty()) return;
        left(x, 16, (station().italian() ? QStringLiteral("Partita IVA: ") : QStringLiteral("V.A.T. ")) + piva);
        vat = true;
    });
    line([&] {
        const QString cf = text(r, "CodiceFiscale");
        if (cf.trimmed().isEmpty()) return;
        left(vat ? x + 30 : x, 16, "   " + Traduci("C.F.") + ": " + cf);
    });
}

// Texts 1 to 4 and 8 to 10 are set flush right, 5 mm inside the frame's right edge, counted down
// from AltoTitoli. Titles and headings hang on the frame's own lines instead.
void titleBlock(const std::function<void(const std::function<void()>&)>& step) {
    PaginaA4State& pg = PaginaA4();
    const double t = pg.AltoTitoli;
    const float xr = static_cast<float>(pg.Destra - 5);
    step([&] {
        sharedPrint().setFontName(QStringLiteral("arial"));
        sharedPrint().setFontItalic(false);
    });
    step([&] {
        font(11, true);
        right(xr, t + 2, element(0).Testo[1]);
    });
    step([&] {
        font(8, false);
        right(xr, t + 7, element(0).Testo[2]);
        right(xr, t + 12, element(0).Testo[3]);
        right(xr, t + 17, element(0).Testo[4]);
    });
    step([&] {
        const RigaStampa& h = element(0);
        // An end marker in slot 8 drops all three extra lines, not just the first.
        if (h.Testo[8] == kEnd) return;
        right(xr, t + 27, h.Testo[8]);
        right(xr, t + 32, h.Testo[9]);
        right(xr, t + 37, h.Testo[10]);
    });
    step([&] {
        font(12, true);
        const RigaStampa& h = element(0);
        const float x = pg.MargineSinistro + 1;
        // With Alto 70 the title lines lie at 80 and 89, so these texts start at 73 and 82. The
        // optional slot 7 goes to 63, above the frame.
        left(x, pg.YTitolo1 - 7, h.Testo[5]);
        left(x, pg.YTitolo2 - 7, h.Testo[6]);
        if (h.Testo[7] != kEnd) left(x, pg.YTitolo1 - 17, h.Testo[7]);
    });
    step([&] {
        font(9, false);
        for (double y : {pg.YTitolo1, pg.YTitolo2, static_cast<double>(pg.YIntestazione)})
            rule(pg.Sinistra, y, pg.LarghezzaCornice, 0);
    });
    step([&] {
        const RigaStampa& columns = element(1);
        int n = 0;
        while (n + 1 < RigaStampa::kSlots && columns.Testo[n + 1] != kEnd) ++n;
        if (n + 1 >= RigaStampa::kSlots) n = 0;  // no end marker: no headings
        // x moves half a width to the column's centre, then half a width to its right edge. Widths
        // 30 and 50 from 7 give centres 22 and 62 and a separator at 37. The last column gets no
        // separator, because the frame closes it.
        double x = pg.MargineSinistro;
        for (int k = 1; k <= n; ++k) {
            x += columns.Larghezza[k] / 2.0;
            centre(even(x), pg.YTitolo2 + 1, columns.Testo[k]);
            x += columns.Larghezza[k] / 2.0;
            if (k < n) rule(even(x), pg.YTitolo2, 0, pg.Basso - pg.YTitolo2);
        }
    });
}

}  // namespace

PaginaA4State& PaginaA4() {
    static PaginaA4State state;
    return state;
}

void SetStampaDefault(qint16 TipoDocumento, bool Continuazione, bool listaVerticale) {
    const QString oggetto = QStringLiteral("Modulo Funzioni"), procedura = QStringLiteral("SetStampaDefault");
    auto step = [&](const std::function<void()>& f) { runStep(oggetto, procedura, f); };
    PaginaA4State& pg = PaginaA4();
    ClsPrint& p = sharedPrint();
    // Cleared first, because callers judge the page by this value after the call.
    NumeroErrore = 0;
    if (!Continuazione) ErroreStampa = false;  // a new print starts with a clean slate
    try {
        // Comes before any drawing, so a printer that is not ready is noticed here. A first page
        // gets a provisional 1, which its layout replaces below; a continuation page takes the
        // orientation kept from the first.
        p.setOrientation(Continuazione && !pg.Verticale ? 2 : 1);
    } catch (...) {
        const AppError e = currentError();
        // A failing message box must not keep the error number from being set below.
        try {
            NewMsgBox(QStringLiteral("Stampante non pronta. Verificare."), 0);
        } catch (...) {
        }
        // Tell the caller: it must not print its rows on a printer that is not there.
        NumeroErrore = e.number != 0 ? e.number : ErrNo::NoDefaultPrinter;
        return;
    }
    // Continuation pages skip this block and reuse the stored geometry, so TipoDocumento and
    // listaVerticale have no effect on their layout.
    if (!Continuazione) {
        step([&] {
            const Layout l = layoutOf(TipoDocumento, listaVerticale);
            p.setOrientation(l.portrait ? 1 : 2);
            pg.Sinistra = l.left;
            pg.Alto = l.top;
            pg.Destra = l.right;
            pg.Basso = l.bottom;
            pg.LarghezzaCornice = l.right - l.left;
            pg.AltezzaCornice = l.bottom - l.top;
            pg.YPiede = l.yFooter;
            pg.AltoTitoli = l.titleTop;
            pg.RighePerPagina = l.rows;
            pg.Verticale = l.portrait;
            // Kinds other than 1 and 2 are laid out as lists by layoutOf, so they are stored as 0
            // as well.
            pg.TipoDocumento = TipoDocumento == 1 || TipoDocumento == 2 ? TipoDocumento : 0;
            pg.YTitolo1 = pg.Alto + 10;
            pg.YTitolo2 = pg.Alto + 19;
            pg.YIntestazione = static_cast<qint16>(pg.Alto + 25);
        });
    }
    step([&] {
        p.setPrintQuality(-4);
        p.setColorMode(1);
        p.setPaperSize(9);
        pg.MargineSinistro = 7.0f;
        // Rows are placed by this counter, so each page, continuation or not, has to start it at
        // 0.
        pg.RigaCorrente = 0;
    });
    step([&] {
        p.setDrawStyle(0);
        p.setDrawWidth(2);
        shape(pg.Sinistra, pg.Alto, pg.LarghezzaCornice, pg.AltezzaCornice, 1);
    });
    // With an error recorded, the letterhead, the titles and the page count are left out.
    if (NumeroErrore > 0 || ErroreStampa) return;
    step([&] {
        // The addressee's box. With Destra 198 and AltoTitoli 25 it spans 88 to 198 across and 25
        // to 50 down, around title texts 1 to 4, which start at 27 to 42.
        if (pg.TipoDocumento == 1 || pg.TipoDocumento == 2) shape(pg.Destra - 110, pg.AltoTitoli, 110, 25, 5);
    });
    step([&] {
        p.setDrawWidth(1);
        p.setDrawStyle(2);
    });
    letterhead(step);
    titleBlock(step);
    step([&] {
        p.setFontsize(8);
        ++pg.NumeroPagina;
        right(pg.Destra - 2, pg.Basso + 1, "Pg " + QString::number(pg.NumeroPagina));
    });
}

// The headings in element 1 decide how many cells are printed, how wide they are and how they
// align; element 2 supplies only the texts.
void StampaRigaCorpo(qint16 RigaTotale) {
    const QString oggetto = QStringLiteral("StampaRigaCorpo"), procedura = QStringLiteral("stampa riga corpo");
    auto step = [&](const std::function<void()>& f) { runStep(oggetto, procedura, f); };
    PaginaA4State& pg = PaginaA4();
    ClsPrint& p = sharedPrint();
    int c = 0;
    step([&] { c = slotsBeforeEnd(element(1)); });
    step([&] {
        p.setFontsize(10);
        if (RigaTotale == 0) p.setFontBold(false);
        else if (RigaTotale == 1) p.setFontBold(true);
    });
    // Starts at Sinistra, while the headings start at MargineSinistro. Both are 7, which keeps
    // cells under their headings; change them together.
    double x = pg.Sinistra;
    // With Alto 40, YIntestazione is 65, so row 0 is printed at 66 and row 3 at 81.
    const float y = pg.YIntestazione + 1 + 5 * pg.RigaCorrente;
    for (int k = 1; k <= c; ++k) {
        step([&] {
            const RigaStampa& columns = element(1);
            QString& cell = element(2).Testo[k];
            const double w = columns.Larghezza[k];
            // Estimates from the average character width how many characters fit, less one as a
            // margin. 20 characters measuring 40 in a column of 30 are cut to 30 * 20 / 40 - 1 =
            // 14; a short text gets a limit beyond its length and stays whole. An empty cell
            // measures 0, which is raised to 1 to avoid dividing by zero.
            double tw = even(p.TextWidth(cell));
            if (tw <= 0) tw = 1;
            double m = even(w * cell.size() / tw - 1);
            if (m < 1) m = 1;
            const QString t = cell.left(static_cast<int>(m));
            switch (columns.Allineamento[k]) {
            case 0:
                left(x + 1, y, t);
                x += w;
                break;
            case 1:
                x += w / 2;
                centre(even(x), y, t);
                x += w / 2;
                break;
            default:
                x += w;
                right(x - 1, y, t);
                break;
            }
            // Emptied so that a cell the caller does not fill for the next row stays blank instead
            // of repeating this value.
            cell.clear();
        });
    }
    ++pg.RigaCorrente;
    // The page turns as soon as its last row is filled, not when the next row arrives, so a total
    // row after a full page lands on the new one. SetStampaDefault sets RigaCorrente back to 0.
    if (RigaTotale == 0 && pg.RigaCorrente >= pg.RighePerPagina) {
        step([&] { p.NewPage(); });
        SetStampaDefault(pg.TipoDocumento, true);
    }
}

bool StampaPiedeDocumento(bool FineDocumento, qint16 TipoDocumento) {
    const QString oggetto = QStringLiteral("StampaRigaCorpo"), procedura = QStringLiteral("stampa riga corpo");
    auto step = [&](const std::function<void()>& f) { runStep(oggetto, procedura, f); };
    PaginaA4State& pg = PaginaA4();
    ClsPrint& p = sharedPrint();
    int n = 0;
    // Slots are counted before the markers are emptied, because the count depends on them. Totals
    // are printed in pairs, so with three of them slot 4 is printed too and must not show the
    // marker.
    step([&] {
        RigaStampa& totals = element(3);
        n = slotsBeforeEnd(totals);
        for (int k = 1; k <= 19; ++k)
            if (totals.Testo[k] == kEnd) totals.Testo[k].clear();
    });
    // Each pair of list totals uses the size and weight of its first slot.
    auto fontOf = [&](int k) {
        const RigaStampa& totals = element(3);
        font(totals.Dimensione[k], totals.Grassetto[k]);
    };
    auto total = [&](int k) { return element(3).Testo[k]; };
    if (TipoDocumento == 0) {
        const float x = pg.Verticale ? 120 : 190;
        const float y = pg.Basso + 5;
        // Lines are 6 mm apart: a box of 14 holds two totals, one of 28 holds four. Totals 5 to 8
        // go into a second box on the left, sized the same way.
        step([&] { shape(x - 1, y - 1, 70, n > 2 ? 28 : 14, 5); });
        step([&] {
            fontOf(1);
            left(x, y, total(1));
            left(x, y + 6, total(2));
        });
        if (n > 2) {
            step([&] {
                fontOf(3);
                left(x, y + 12, total(3));
                left(x, y + 18, total(4));
            });
        }
        if (n > 4) {
            step([&] {
                fontOf(5);
                left(5, y, total(5));
                left(5, y + 6, total(6));
            });
            if (n > 6) {
                step([&] { shape(4, y - 1, 70, 28, 5); });
                step([&] {
                    fontOf(7);
                    left(5, y + 12, total(7));
                    left(5, y + 18, total(8));
                });
            } else {
                step([&] { shape(4, y - 1, 70, 14, 5); });
            }
        }
    } else if (TipoDocumento == 1) {
        const float y = pg.Basso + 5;
        step([&] { p.setFontBold(false); });
        // Also leaves the font at 12 points, which the totals below are printed in.
        StampaCampo(Traduci("Firma"), 110, 242, 0, 0);
        step([&] { p.setFontBold(true); });
        step([&] {
            if (n > 2) left(10, y + 8, total(3));
            if (n > 3) left(10, y + 13, total(4));
            if (n > 4) left(10, y + 18, total(5));
            if (n > 5) left(10, y + 23, total(6));
            left(10, y + 31, total(2));
            left(160, y + 31, total(1));
        });
    }
    if (FineDocumento) step([&] { p.EndDoc(); });
    // Reset even when the print job stays open, so the next SetStampaDefault prints "Pg 1".
    pg.NumeroPagina = 0;
    return true;
}

bool StampaCampo(const QString& TestoCampo, qint16 PosX, qint16 PosY, qint16 DimCarattere, qint16 Normale) {
    runStep(QStringLiteral("StampaRigaCorpo"), QStringLiteral("stampa riga corpo"), [&] {
        // The font stays set after the call, so later text keeps it until something changes it.
        font(DimCarattere == 0 ? 12 : DimCarattere, Normale == 0);
        left(PosX + 1, PosY, TestoCampo);
    });
    return false;
}
