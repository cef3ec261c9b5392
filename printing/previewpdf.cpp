#include "printing/previewpdf.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/moneyratio.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/dialogs/msgbox.h"
#include "core/settings/stationsettings.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "printing/a4page.h"
#include "printing/companyrecord.h"
#include "printing/listsums.h"
#include "printing/pdfcreator.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <cstring>
#include <vector>

namespace {

const QString kEnd = QStringLiteral("*");
const QString F1 = QStringLiteral("Fnt1");
const QString F2 = QStringLiteral("Fnt2");
constexpr int kLeft = 0, kRight = 1, kCentre = 2;

struct Writer {
    clsPDFCreator& pdf;
    // length: the text's length at size when it is known (see Fitted).
    void text(double x, double y, const QString& t, const QString& font, double size, int align, float length = -1) {
        float fx = static_cast<float>(x);
        pdf.DrawText(fx, static_cast<float>(y), t, font, static_cast<float>(size), align, 0, length);
    }
    void rect(double x, double y, double w, double h, double radius = 0) {
        pdf.Rectangle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h), 1,
                      static_cast<float>(radius));
    }
    double length(const QString& t, const QString& font, double size) const {
        return pdf.Length(t, font, static_cast<float>(size));
    }
    double length(const clsPDFCreator::TextMeasure& t, double size) const { return pdf.Length(t, static_cast<float>(size)); }
};

QString privacySentence() {
    return QStringLiteral("D.Lgs. 196/2003 - TUTELA DELLA PRIVACY. Ai senzi della Legge sopraindicata, si informia "
                          "che i dati riportati su questo documento, sono utilizzati per gli adempimenti obbligati.");
}

QString euro(platform::Currency value) { return amountText(value, true); }

constexpr double kNarrowest = 0.3;  // cm: a column narrower prints nothing
constexpr double kPrintSize = 12, kSmallestSize = 6;  // points: the columns' size, and the least it shrinks to

// A column's title or cell as it stands in room cm, a margin of 0.2 included: at the print's
// size when it fits, else at the largest smaller size that holds it whole (an amount cut short
// reads as another amount), cut only when even the smallest size does not hold it, and then
// ending in "..." so that the cut is seen ("250 m" of "250 ml" reads as whole).
struct Fitted {
    QString text;
    double size = kPrintSize;
    float length = -1;  // the text's length at size, when it was measured whole
};
Fitted fitted(const Writer& w, QString text, const QString& font, double room) {
    const clsPDFCreator::TextMeasure measured = w.pdf.Measure(text, font);  // its characters read once for every size
    for (double size = kPrintSize; size >= kSmallestSize; size -= 1)
        if (const double length = w.length(measured, size); length + 0.2 <= room) return {text, size, float(length)};
    const QString more = QStringLiteral("...");
    if (w.length(more, font, kSmallestSize) + 0.2 > room) {  // no room even for the mark
        while (text.size() > 1 && w.length(text, font, kSmallestSize) + 0.2 > room) text.chop(1);
        return {text, kSmallestSize};
    }
    while (!text.isEmpty() && w.length(text + more, font, kSmallestSize) + 0.2 > room) text.chop(1);
    while (text.endsWith(u' ')) text.chop(1);
    return {text + more, kSmallestSize};
}

class PdfExport {
public:
    PdfExport(PreviewModel& m, clsPDFCreator& pdf) : m_(m), w_{pdf}, pdf_(pdf) {}

    void prepare() {
        company_ = readCompanyRecord();
        logo_ = !company_.logoFile().isEmpty();
        addressee_ = m_.destinatarioVisible && !m_.destinatario[0].trimmed().isEmpty();
        m_.defineArray(true);  // a list's sums are added up as the pages print its rows
        kind_ = m_.TxtTipoDocumento;
        moreInfo_ = stampaMoreInfo();
        f_ = previewPageFrame(kind_ == QLatin1String("0"), logo_, addressee_, moreInfo_);
        PaginaA4State& page = PaginaA4();
        page.Sinistra = f_.L;
        page.Alto = f_.B;
        page.Destra = f_.R;
        page.Basso = f_.T;
        page.LarghezzaCornice = f_.W;
        page.AltezzaCornice = f_.H;
        page.YPiede = f_.P;
        page.RighePerPagina = static_cast<qint16>(f_.N);
    }

    void pages() {
        const ListModel& list = m_.ListaAnteprimaStampa;
        printed_.clear();
        for (int j = 0, count = m_.columnCount(); j < count; ++j)
            if (m_.campi[j].prints()) printed_.push_back(j);
        beginPage();
        // The cells read: those of the columns inside the frame (a list on demand makes only those).
        std::vector<int> read;
        for (size_t k = 0; k < printed_.size() && k < 30; ++k) {
            const double a = positions_[k], b = positions_[k + 1] == 0 ? f_.R : positions_[k + 1];
            if (b - a >= kNarrowest) read.push_back(printed_[k]);
        }
        if (printed_.size() > 30) read = printed_;  // the row throws, as it did
        // A list print's sums not added up yet: added up from the rows as they print (their cells
        // read with the printed ones), written before the footer.
        std::optional<ListColumnSums> sums;
        if (m_.job.listSums) {
            sums.emplace(m_.job.listSums->cells);
            for (int c : sums->cells())
                if (std::find(read.begin(), read.end(), c) == read.end()) read.push_back(c);
        }
        double counter = 0;
        const auto nextRow = [&] {  // the row's height, a new page begun when the page is full
            counter += 0.5;
            if (counter * 2 >= f_.N) {
                counter = 0.5;
                pdf_.EndPage();
                beginPage();
            }
            return f_.T - 3 - counter;
        };
        // A year's rows read as they print, none kept: where the list gives its cells by the
        // stored values they are made of, without making its rows.
        const bool keyed = list.eachKeyedRow([&](const ListModel::KeyedRow* keyed, const ListItem* item) {
            const double y = nextRow();
            if (keyed) row(*keyed, y);
            else row(*item, y);
            if (sums) sums->add(keyed, item);
        }, read);
        if (!keyed)
            list.eachRow([&](const ListItem& item) {
                row(item, nextRow());
                if (sums) sums->add(item);
            }, read);
        if (sums) {
            m_.setListSums(*sums);
            m_.defineTotals();
        }
        if (kind_ == QLatin1String("0"))
            listFooter();
        else if (kind_ == QLatin1String("1"))
            deliveryFooter();
        else if (kind_ == QLatin1String("2"))
            invoiceFooter();
        pdf_.EndPage();
        pdf_.StartObject(QStringLiteral("Footers"), 7);
        // "di" goes on after the page number: its translation keeps its small letter ("Page 1 of 1").
        w_.text(20.0, f_.P, translatePiece(QStringLiteral("di")) + u' ' + QString::number(pdf_.Pages()), F1, 12, kRight);
        pdf_.EndObject();
    }

private:
    const RigaStampa& element(int e) const {
        if (e >= static_cast<int>(m_.job.array.size())) throw AppError(9, QStringLiteral("Subscript out of range"));
        return m_.job.array[e];
    }

    void beginPage() {
        const qint32 page = pdf_.BeginPage();
        w_.text(19.0, f_.P, Traduci(QStringLiteral("pag.")) + " " + QString::number(page), F1, 12, kRight);
        // The rest of a page's heading is every page's: written as the first page wrote it.
        if (!heading_.isEmpty()) {
            pdf_.WriteAgain(heading_);
            return;
        }
        const qint64 start = pdf_.Place();
        heading();
        heading_ = pdf_.WrittenSince(start);
    }

    // The frame, the company's lines, the addressee, the titles and the columns' headings.
    void heading() {
        pdf_.DrawObject(QStringLiteral("Footers"));
        w_.rect(f_.L, f_.B, f_.W, f_.H);
        w_.rect(f_.L, f_.C, 10.0, 2.8, 1.0);
        if (!company_.logoFile().isEmpty() && logoLoaded_) {
            const auto& g = stationSettings().MarginiLogo;
            pdf_.DrawImg(QStringLiteral("Img2"), g.Left, g.Top, g.Width, g.Higth);
        }
        const double x = f_.L + 0.5;
        w_.text(x, f_.C + 2.2, company_.RagioneSociale, F1, 12, kLeft);
        if (!company_.registeredOffice()) {
            w_.text(x, f_.C + 1.7, company_.Indirizzo, F1, 12, kLeft);
            w_.text(x, f_.C + 1.2, company_.Città, F1, 12, kLeft);
        } else {
            w_.text(x, f_.C + 1.7,
                    Traduci(QStringLiteral("Sede Legale")) + ": " + company_.IndLegale + "  " + company_.CittàLegale, F1,
                    12, kLeft);
            w_.text(x, f_.C + 1.2,
                    Traduci(QStringLiteral("Sede Op.")) + ": " + company_.IndOperativo + "  " + company_.CittàOperativa,
                    F1, 12, kLeft);
        }
        w_.text(x, f_.C + 0.7, Traduci(QStringLiteral("C.F./P.I.")) + ": " + company_.PartitaIVA, F1, 12, kLeft);
        const RigaStampa& header = element(0);
        if (addressee_) {
            double widest = 0;
            for (int k = 1; k <= 4; ++k) widest = std::max(widest, w_.length(header.Testo[k], F1, 12));
            const double xa = widest + 0.2 > 10 ? 19.8 - widest : 10.0;
            w_.rect(xa, f_.C - 2.8, widest + 0.2 > 10 ? widest + 0.4 : 10.2, 2.5, 0.6);
            for (int k = 1; k <= 4; ++k) w_.text(xa + 0.2, f_.C - 0.3 - 0.5 * k, header.Testo[k], F1, 12, kLeft);
        }
        w_.text(x, f_.T - 0.65, header.Testo[5], F1, 12, kLeft);
        w_.text(x, f_.T - 1.65, header.Testo[6], F1, 12, kLeft);
        if (header.Testo[7] != kEnd) w_.text(x, f_.T + 0.3, header.Testo[7], F1, 12, kLeft);
        for (int i = 1; i <= 3; ++i) w_.rect(f_.L, f_.T - i, f_.W, 0);
        headings();
    }

    void headings() {
        const RigaStampa& columns = element(1);
        int n = 0;
        while (n + 1 < RigaStampa::kSlots && columns.Testo[n + 1] != kEnd) ++n;
        if (n > 30) throw AppError(9, QStringLiteral("Subscript out of range"));
        positions_.fill(0);
        positions_[0] = f_.L;
        positions_[n] = f_.R;
        // The frame ends the columns: the one that reaches its edge is cut there, those beyond
        // it print nothing, so no column line or cell falls outside the frame.
        double x = f_.L;
        for (int k = 1; k <= n; ++k) {
            const double width = columns.Larghezza[k] * 40.0 / 410.0;
            const double left = x;
            x += width;
            if (left >= f_.R - kNarrowest) {
                positions_[k] = f_.R;
                continue;
            }
            const double right = std::min(x, f_.R);
            const Fitted title = fitted(w_, columns.Testo[k], F2, right - left);
            w_.text((left + right) / 2, f_.T - 2.65, title.text, F2, title.size, kCentre, title.length);
            if (k < n && x < f_.R - kNarrowest) {
                w_.rect(x, f_.B, 0, f_.H - 2);
                positions_[k] = x;
            } else {
                positions_[k] = f_.R;
            }
        }
    }

    // A row's cells. A list repeats its cells row after row (a day, a time, a product, an
    // amount): each column keeps the text objects of the texts it printed, fitted and placed once,
    // and writes them again at the row's height. A keyed row's are kept by the keys of its cells
    // (the stored values they are made of), its texts made only for a key not met before.
    void row(const ListItem& item, double y) {
        eachCell(y, [&](int j, int k, double a, double b, const clsPDFCreator::TextHeight& height) {
            const QString text = item.cell(j);
            Last& last = last_[size_t(k)];  // the row before's, most often the same
            if (last.set && !last.byKey && text.size() == last.text.size() && (text.constData() == last.text.constData() || text == last.text)) {
                draw(last, height);
                return;
            }
            QHash<QString, KeptText>& kept = kept_[size_t(k)];
            if (const auto it = kept.constFind(text); it != kept.constEnd()) {
                last.text = text;
                last.setKept(*it, false);
                draw(last, height);
                return;
            }
            if (const std::optional<KeptText> at = drawNew(k, a, b, text, height, last, 2 * text.size())) kept.insert(text, *at);
            last.text = text;
            last.byKey = false;
        });
    }
    void row(const ListModel::KeyedRow& item, double y) {
        eachCell(y, [&](int j, int k, double a, double b, const clsPDFCreator::TextHeight& height) {
            const std::string_view key = item.key(j);
            Last& last = last_[size_t(k)];
            if (last.set && last.byKey && std::string_view(last.key) == key) {
                draw(last, height);
                return;
            }
            KeyedTexts& kept = keptByKey_[size_t(k)];
            last.key.assign(key);
            const size_t hash = std::hash<std::string_view>{}(key);
            if (const KeptText* at = kept.find(keptTexts_, key, hash)) {
                last.setKept(*at, true);
                draw(last, height);
                return;
            }
            // A key too long for the table is never kept.
            const qsizetype keyBytes = key.size() <= 0xFFFF ? qsizetype(key.size()) + 2 : kKeptBytes;
            if (const std::optional<KeptText> at = drawNew(k, a, b, item.text(j), height, last, keyBytes)) {
                const quint32 keyAt = quint32(keptTexts_.size());  // the key after the text, in the room kept
                const quint16 size = quint16(key.size());
                keptTexts_.append(reinterpret_cast<const char*>(&size), sizeof size);
                keptTexts_.append(key.data(), qsizetype(key.size()));
                kept.insert(hash, keyAt, *at);
            }
            last.byKey = true;
        });
    }
    // f(cell, column, left, right, height) for each column of the row that prints inside the frame.
    template <class F>
    void eachCell(double y, const F& f) {
        const clsPDFCreator::TextHeight height = pdf_.Height(static_cast<float>(y));
        int k = 0;
        for (const int j : printed_) {
            if (k + 1 > 30) throw AppError(9, QStringLiteral("Subscript out of range"));
            const double a = positions_[k];
            ++k;
            const double b = positions_[k] == 0 ? f_.R : positions_[k];
            if (b - a < kNarrowest) continue;  // a column beyond the frame
            f(j, k, a, b, height);
        }
    }

    void listFooter() {
        const RigaStampa& totals = element(3);
        const int count = slotsBeforeEnd(totals, 9);
        const PreviewBox box = listTotalsBox(count);
        w_.rect(box.x, box.y, box.w, box.h, 1.0);
        if (count >= 1) w_.text(count == 1 ? 17.0 : 19.0, count == 1 ? 1.5 : 2.0, totals.Testo[1], F2, 12, kRight);
        if (count >= 2) w_.text(19.0, 1.5, totals.Testo[2], F2, 12, kRight);
        if (count >= 3) w_.text(19.0, 1.0, totals.Testo[3], F2, 12, kRight);
        for (int s = 4; s <= count; ++s)
            w_.text(s <= 6 ? 6.5 : 1.5, 2.0 - 0.5 * ((s - 4) % 3), totals.Testo[s], F2, 12, kLeft);
        if (station().italian()) w_.text(f_.L, f_.P, privacySentence(), F1, 5, kLeft);
    }

    void deliveryFooter() {
        const RigaStampa& totals = element(3);
        w_.text(11.0, 2.5, Traduci(QStringLiteral("Firma")), F1, 12, kLeft);
        // The three lines under the signature; the "*" that ends fewer lines is no line of its own.
        const auto line = [&](int slot) { return totals.Testo[slot] == QLatin1String("*") ? QString() : totals.Testo[slot]; };
        w_.text(f_.L, 2.0, line(1), F1, 12, kLeft);
        w_.text(f_.L, 1.5, line(2), F1, 12, kLeft);
        w_.text(f_.L, 1.0, line(3), F1, 12, kLeft);
        if (station().italian()) w_.text(f_.L, f_.P, privacySentence(), F1, 6, kLeft);
    }

    void invoiceFooter() {
        const RigaStampa& totals = element(3);
        const auto slot = [&](int s) { return amountFromText(totals.Testo[s]); };
        const double L = f_.L, B = f_.B;
        if (moreInfo_) transportBlock();
        w_.rect(L, B - 2.55, f_.W, 2.4, 0.1);
        w_.rect(L, B - 0.7, f_.W, 0);
        for (double x : {5.5, 7.5, 8.5}) w_.rect(x, B - 2.55, 0, 2.4);
        w_.text(4.0, B - 0.5, Traduci(QStringLiteral("Imponibile")), F1, 10, kRight);
        w_.text(6.7, B - 0.5, Traduci(QStringLiteral("Iva")), F1, 10, kRight);
        w_.text(8.15, B - 0.5, QStringLiteral("%"), F1, 10, kRight);
        // The exempt amount on the first line; each rate line 0.3 below the line before.
        double y = B - 0.9;
        if (slot(4) > 0) {
            w_.text(4.5, y, FormattaEuro(totals.Testo[4], false), F1, 8, kCentre);
            w_.text(7.0, y, QStringLiteral("0"), F1, 8, kCentre);
            w_.text(8.2, y, QStringLiteral("0"), F1, 8, kCentre);
        }
        for (const VatLine& line : vatLines(totals)) {
            y -= 0.3;
            w_.text(4.5, y, euro(line.taxable), F1, 10, kRight);
            w_.text(7.0, y, euro(line.vat), F1, 10, kRight);
            w_.text(8.2, y, regionalNumberText(line.rate), F1, 10, kRight);
        }
        // The total on the last summary line, and never above the first: the rule under the
        // captions stays clear of it.
        y = std::min(y, B - 1.2);
        w_.text(18.0, y, Traduci(m_.job.totalCaption) + ": " + euro(slot(1)), F1, 12, kRight);
        if (slot(11) > 0)
            w_.text(12.0, y, parolaChiave(QStringLiteral("Sconto")) + ": " + euro(slot(11)), F1, 12, kRight);
        if (moreInfo_) {
            w_.text(10.0, 2.2, Traduci(QStringLiteral("Firma del mittente")), F1, 8, kCentre);
            w_.text(14.0, 2.2, Traduci(QStringLiteral("Firma del destinatario")), F1, 8, kCentre);
        }
        const QString setUp = station().programFolder + QStringLiteral("\\SetUp.ini");
        const QString section = parolaChiave(QStringLiteral("Fattura"));
        QString first = LeggiIni(setUp, section, QStringLiteral("Frase1PiePagina"), QStringLiteral("?"));
        if (first == QLatin1String("?"))
            first = Traduci(QStringLiteral("Pregasi controllare se i dati della presente fattura sono esatti. Nel caso "
                                           "contrario e mancando una Vs. conferma scritta non ci riterremo obbligati in solido come"));
        w_.text(L, 0.5, first, F1, 6, kLeft);
        // The sentence goes on in the second line, in every language: the first alone ends
        // half-way ("... come").
        QString second = LeggiIni(setUp, section, QStringLiteral("Frase2PiePagina"), QStringLiteral("?"));
        if (second == QLatin1String("?")) {
            second = Traduci(QStringLiteral("previsto dall'Art. 41 - D.P.R. del 26/10/72 n.633 e successive modifiche."));
            if (!second.isEmpty()) second[0] = second.at(0).toLower();  // the first line's sentence goes on
        }
        w_.text(L, f_.P, second, F1, 6, kLeft);
    }

    // The rate lines: the job's own, else those of the slots with the job's rates.
    std::vector<VatLine> vatLines(const RigaStampa& totals) const {
        if (!m_.job.vatLines.empty()) return m_.job.vatLines;
        std::vector<VatLine> lines;
        const std::array<double, 3> rates = m_.job.slotRates ? *m_.job.slotRates : footerSlotRates() ? footerSlotRates()() : std::array<double, 3>{};
        const auto slot = [&](int s) { return amountFromText(totals.Testo[s]); };
        if (slot(6) > 0) lines.push_back({rates[0], slot(6), slot(7)});
        if (slot(8) > 0) lines.push_back({rates[1], slot(8), slot(9)});
        if (slot(10) > 0)
            lines.push_back({rates[2], slot(10), centsOfRatio(slot(10), std::llround(rates[2] * 100), 10000, false)});
        return lines;
    }

    void transportBlock() {
        const RigaStampa& t = element(4);
        const double G = 2.7;
        w_.rect(f_.L, G, f_.W, 2.1, 0.1);
        for (double x : {14.7, 4.9, 9.5}) w_.rect(x, G, 0, 2.1);
        for (double y : {4.1, 3.4}) w_.rect(f_.L, y, 13.7, 0);
        static const char* const labels[9] = {"Trasporto a cura", "Data Trasporto", "Ora Trasporto",
                                              "Spese Trasporto",  "Causale vendita", "Aspetto esteriore dei beni",
                                              "Num. colli",       "Porto",          "Spese incasso"};
        for (int s = 0; s < 9; ++s) {
            const double x = s < 3 ? 2.5 : s < 6 ? 7.0 : 12.5;
            const double base = 4.5 - 0.7 * (s % 3);
            w_.text(x, base, Traduci(QString::fromUtf8(labels[s])), F1, 8, kCentre);
            w_.text(x, base - 0.3, t.Testo[s + 1], F1, 10, kCentre);
        }
        if (t.Testo[10] != kEnd) {
            w_.text(15.0, 4.2, Traduci(QStringLiteral("Scadenza")), F1, 8, kLeft);
            w_.text(16.7, 4.2, t.Testo[10], F1, 10, kLeft);
            w_.text(19.7, 4.2, t.Testo[11], F1, 10, kRight);
        }
        if (t.Testo[12] != kEnd) {
            w_.text(16.7, 3.8, t.Testo[12], F1, 10, kLeft);
            w_.text(19.7, 3.8, t.Testo[13], F1, 10, kRight);
        }
    }

public:
    bool logoLoaded_ = false;
    bool logo_ = false;

private:
    PreviewModel& m_;
    Writer w_;
    clsPDFCreator& pdf_;
    CompanyRecord company_;
    bool addressee_ = false;
    bool moreInfo_ = true;
    QString kind_;
    PreviewPageFrame f_;
    std::array<double, 31> positions_{};
    std::vector<int> printed_;  // the columns that print, in their order
    QByteArray heading_;  // the page's heading after its number, as the first page wrote it
    // The rows' text objects kept by column and text, their bytes in one buffer, held to a bound
    // (a year's list of 20,000 products keeps most of them).
    static constexpr qsizetype kKeptBytes = 3 << 20, kKeptOverhead = 48;
    struct KeptText {
        quint32 at;  // in keptTexts_
        quint16 size, split;
    };
    std::array<QHash<QString, KeptText>, 31> kept_;
    // The text objects of a keyed row's cells by their keys, whose bytes stand in keptTexts_ too:
    // an open table of a few words a key (a year's 20,000 products kept by their keys).
    class KeyedTexts {
    public:
        // bytes: keptTexts_, where each key stands as its size (two bytes) and its bytes.
        const KeptText* find(const QByteArray& bytes, std::string_view key, size_t hash) const {
            if (slots_.empty()) return nullptr;
            const quint32 h = quint32(hash);
            for (size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
                const Slot& s = slots_[i];
                if (s.keyAt == 0) return nullptr;
                if (s.hash != h) continue;
                const char* at = bytes.constData() + (s.keyAt - 1);
                quint16 size;
                std::memcpy(&size, at, sizeof size);
                if (size == key.size() && std::memcmp(at + sizeof size, key.data(), key.size()) == 0) return &s.text;
            }
        }
        void insert(size_t hash, quint32 keyAt, const KeptText& text) {
            if (4 * (count_ + 1) > 3 * slots_.size()) {
                std::vector<Slot> old = std::move(slots_);
                slots_.assign(std::max<size_t>(64, 2 * old.size()), Slot{});
                for (const Slot& s : old)
                    if (s.keyAt != 0) place(s);
            }
            place({quint32(hash), keyAt + 1, text});
            ++count_;
        }

    private:
        struct Slot {
            quint32 hash = 0;
            quint32 keyAt = 0;  // in keptTexts_, plus one; 0 a free slot
            KeptText text{};
        };
        void place(const Slot& s) {
            size_t i = s.hash & (slots_.size() - 1);
            while (slots_[i].keyAt != 0) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = s;
        }
        std::vector<Slot> slots_;
        size_t count_ = 0;
    };
    std::array<KeyedTexts, 31> keptByKey_;  // of keyed rows
    QByteArray keptTexts_;
    struct Last {
        QString text;     // of a list row
        std::string key;  // of a keyed row
        clsPDFCreator::MadeText own;  // a text not kept
        KeptText kept;
        bool set = false;
        bool byKey = false;
        void setKept(const KeptText& at, bool keyed) {
            own = {};
            kept = at;
            set = true;
            byKey = keyed;
        }
    };
    std::array<Last, 31> last_;
    void draw(const Last& last, const clsPDFCreator::TextHeight& height) {
        if (!last.own.bytes.isEmpty())
            pdf_.DrawTextAt(last.own, height);
        else
            pdf_.DrawTextAt(QByteArrayView(keptTexts_.constData() + last.kept.at, last.kept.size), last.kept.split, height);
    }
    qsizetype keptBytes_ = 0;
    // A column's text not kept: fitted, made and written; its object kept while they are few (keyBytes
    // what its key holds), their bytes one after the other: a column of texts that hardly repeat (a
    // year's receipt numbers) is fitted cell by cell rather than held. last is the text's.
    std::optional<KeptText> drawNew(int k, double a, double b, const QString& text, const clsPDFCreator::TextHeight& height, Last& last,
                                    qsizetype keyBytes) {
        const RigaStampa& columns = element(1);
        const Fitted cell = fitted(w_, text, F1, b - a);
        const qint16 align = columns.Allineamento[k];
        clsPDFCreator::MadeText made =
            align == 0   ? pdf_.MakeText(static_cast<float>(a + 0.1), cell.text, F1, static_cast<float>(cell.size), kLeft)
            : align == 1 ? pdf_.MakeText(static_cast<float>((a + b) / 2), cell.text, F1, static_cast<float>(cell.size), kCentre, cell.length)
                         : pdf_.MakeText(static_cast<float>(b - 0.1), cell.text, F1, static_cast<float>(cell.size), kRight, cell.length);
        pdf_.DrawTextAt(made, height);
        const qsizetype bytes = made.bytes.size() + keyBytes + kKeptOverhead;
        last.set = true;
        if (keptBytes_ + bytes <= kKeptBytes && made.bytes.size() <= 0xFFFF) {
            if (keptTexts_.capacity() < kKeptBytes) keptTexts_.reserve(kKeptBytes);  // never moved after
            const KeptText at{quint32(keptTexts_.size()), quint16(made.bytes.size()), quint16(made.split)};
            keptTexts_ += made.bytes;
            keptBytes_ += bytes;
            last.own = {};
            last.kept = at;
            return at;
        }
        last.own = std::move(made);
        return std::nullopt;
    }
};

}  // namespace

PreviewPageFrame previewPageFrame(bool list, bool logo, bool addressee, bool moreInfo) {
    PreviewPageFrame f;
    const double slogo = logo ? 0 : 1.5, saddr = addressee ? 0 : 2.0;
    if (list) {
        f.B = 2.8;
        f.T = 24 + slogo + saddr;
        f.C = 27 + slogo;
        f.N = 37 + (addressee ? 0 : 4) + (logo ? 0 : 3);
    } else {
        f.B = moreInfo ? 7.5 : 4.3;
        f.T = 24;
        f.C = 27;
        f.N = 27 + (moreInfo ? 0 : 7);
    }
    f.H = f.T - f.B;
    return f;
}

PreviewBox listTotalsBox(int count) {
    if (count <= 3) return {12.0, 0.75, 7.5, 1.8};
    if (count <= 6) return {6.0, 0.75, 14.5, 1.8};
    return {1.0, 0.75, 19.5, 1.8};  // the third column of totals stands at x 1.5
}

bool stampaMoreInfo() {
    return LeggiIni(station().programFolder + QStringLiteral("\\SetUp.ini"), QStringLiteral("FatturaHotel"),
                    QStringLiteral("StampaMoreInfo"), QStringLiteral("Vero")) == QLatin1String("Vero");
}

bool CreaFilePdf(PreviewModel& m) {
    QString file = m.pdfPath();
    try {
        platform::makeFolders(QFileInfo(platform::localPath(file)).absolutePath());
        clsPDFCreator pdf;
        PdfExport out(m, pdf);
        out.prepare();
        pdf.setTitle(Traduci(QStringLiteral("Stampa file .Pdf")));
        pdf.setScaleMode(3);
        pdf.setPaperSize(0);
        pdf.setPaperHeight(32.0f);
        pdf.setMargin(0);
        pdf.setOrientation(0);
        NumeroErrore = 0;
        pdf.InitPDFFile(file);
        // Stopped by the preview's exit, or abandoned ("Termina") in the writer's own box.
        if (m.interrupted || NumeroErrore == 1) {
            NewMsgBox(QStringLiteral("Processo di Anteprima Interrotto!"), 0);
            return false;
        }
        pdf.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Times New Roman"), 0);
        pdf.LoadFont(QStringLiteral("Fnt2"), QStringLiteral("Arial"), 2);
        pdf.LoadFont(QStringLiteral("Fnt3"), QStringLiteral("Courier New"), 0);
        pdf.LoadFontStandard(QStringLiteral("Fnt4"), QStringLiteral("Courier New"), 3);
        if (out.logo_) {
            const QString logo = readCompanyRecord().logoFile();
            out.logoLoaded_ = pdf.LoadImgFromBMPFile(QStringLiteral("Img2"), logo, 0);
        }
        out.pages();
        pdf.ClosePDFFile();
        m.job.outputFile = file;
        paintNow();
        return true;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("FrmAnteprimaStampa"), QStringLiteral("CreaFilePdf"));
        return false;
    }
}
