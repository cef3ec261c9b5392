/*
 * Fills the array that list prints and documents are built from, using the preview's settings. The
 * writer goes through titles, notes, columns and totals in separate guarded steps, so one failure
 * leaves the others standing. It writes into existing elements without clearing them, so
 * newPrintArray() has to run first on the shared array. Texts end at a "*" slot, which
 * slotsBeforeEnd looks for.
 */
#include "printing/printarray.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"

#include <cmath>

namespace {

const QString kEnd = QStringLiteral("*");

const bool registered = registerStateReset([] { VetStampa().clear(); });

// ListColumn alignment (0 left, 1 right, 2 centre) as the print array's code.
qint16 alignmentCode(int listAlignment) {
    // The two codes swap 1 and 2: a right-aligned list column (1) becomes 2, a centred one (2)
    // becomes 1.
    return listAlignment == 1 ? 2 : listAlignment == 2 ? 1 : 0;
}

bool isNumber(const QString& text) {
    return readNumberWith(text, regionalMarks()).has_value();
}

}  // namespace

std::vector<RigaStampa>& VetStampa() {
    static std::vector<RigaStampa> array;
    return array;
}

void newPrintArray() {
    VetStampa().assign(5, RigaStampa{});
}

int slotsBeforeEnd(const RigaStampa& element, int last) {
    // The bound on kSlots keeps a large last inside the array. The result is also 0 when slot 1
    // itself holds the mark.
    for (int k = 1; k <= last && k < RigaStampa::kSlots; ++k)
        if (element.Testo[k] == kEnd) return k - 1;
    return 0;
}

void DefinisciVetStampa(PreviewPrintSettings& preview) { DefinisciVetStampa(preview, VetStampa()); }

void DefinisciVetStampa(PreviewPrintSettings& preview, std::vector<RigaStampa>& array) {
    const QString oggetto = QStringLiteral("Funz.Stampa"), procedura = QStringLiteral("DefinisciVetStampa");
    auto step = [&](const std::function<void()>& f) { runStep(oggetto, procedura, f); };
    auto element = [&array](int e) -> RigaStampa& {
        // An array not yet built is empty; throwing here turns the access into a failed step
        // instead of a read past the end.
        if (e >= static_cast<int>(array.size())) throw AppError(9, QStringLiteral("Subscript out of range"));
        return array[e];
    };
    step([&] { element(0).Testo[5] = preview.TxtTitolo1; });
    step([&] { element(0).Testo[6] = preview.TxtTitolo2; });
    step([&] {
        if (preview.TxtNoteStampa.trimmed().isEmpty()) {
            element(0).Testo[7] = kEnd;
        } else {
            element(0).Testo[7] = preview.TxtNoteStampa;
            element(0).Testo[8] = kEnd;
        }
    });
    int n = 0;
    int count = 0;
    step([&] {
        const std::optional<double> value = readNumberWith(preview.TxtNumeroCampi, regionalMarks());
        if (!value) throw AppError(13, QStringLiteral("Type mismatch"));
        // If the text is not a number, count stays 0: the loop is skipped and the end mark lands
        // in slot 1.
        count = static_cast<int>(std::nearbyint(*value));
    });
    for (int j = 0; j < count; ++j) {
        step([&] {
            if (j >= static_cast<int>(preview.campi.size()) || !preview.lista || j + 1 > preview.lista->columnCount())
                throw AppError(ctlerr::IndexOutOfBounds, QStringLiteral("Index out of bounds"));
            PreviewPrintSettings::Campo& campo = preview.campi[j];
            ListColumn& header = preview.lista->column(j + 1);
            if (campo.ticked && campo.visible) {
                // n counts printed columns only, so they close up: with columns 0 and 2 ticked,
                // slots 1 and 2 are filled and "*" goes into slot 3.
                ++n;
                if (n >= RigaStampa::kSlots) throw AppError(9, QStringLiteral("Subscript out of range"));
                RigaStampa& columns = element(1);
                columns.Testo[n] = header.Text;
                columns.Allineamento[n] = alignmentCode(header.Alignment);
                const double across = preview.verticale ? 183.0 : 280.0;
                // Scales the list width so that 9000 units span the printable millimetres. A width
                // of 1500 gives 30.5 in portrait, rounded to the even 30, and 46.67 in landscape,
                // rounded to 47.
                columns.Larghezza[n] =
                    isNumber(campo.larghezza) ? static_cast<qint16>(std::nearbyint(header.Width * across / 9000.0)) : 0;
            } else {
                campo.larghezza = QStringLiteral("0");
                header.Width = 0;
            }
        });
    }
    step([&] {
        if (n + 1 >= RigaStampa::kSlots) throw AppError(9, QStringLiteral("Subscript out of range"));
        element(1).Testo[n + 1] = kEnd;
    });
    // Documents keep whatever element 3 already holds.
    if (preview.TxtTipoDocumento == QLatin1String("1") || preview.TxtTipoDocumento == QLatin1String("2")) return;
    DefinisciTotaliVetStampa(preview.totali, array);
}

void DefinisciTotaliVetStampa(const std::array<QString, 8>& totali, std::vector<RigaStampa>& array) {
    int m = 0;
    // Searching from the end keeps blank captions in between: with captions 0 and 2 filled, m is
    // 3, slot 2 stays blank and "*" goes into slot 4.
    for (int k = 7; k >= 0; --k) {
        if (!totali[k].trimmed().isEmpty()) {
            m = k + 1;
            break;
        }
    }
    if (m == 0) return;
    runStep(QStringLiteral("Funz.Stampa"), QStringLiteral("DefinisciVetStampa"), [&] {
        if (array.size() <= 3) throw AppError(9, QStringLiteral("Subscript out of range"));
        RigaStampa& totals = array[3];
        totals.Testo[m + 1] = kEnd;
        for (int k = 1; k <= m; ++k) totals.Testo[k] = totali[k - 1];
    });
}
