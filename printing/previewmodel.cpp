/*
 * Keeps the preview's values in step with its list and prepares them for the print array.
 * Form_Load sets the starting state, the handlers carry a changed width or tick from campi to the
 * list column, and Salvaimpostazionistampa stores the outcome in Liste.ini. defineArray then packs
 * titles, columns and totals into job.array, after pending list sums have reached the captions.
 * Columns are 0-based in campi and 1-based in the list, so index k belongs to column k + 1.
 */
#include "printing/previewmodel.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/askingstep.h"
#include "core/lists/listcolumns.h"
#include "platform/database.h"
#include "printing/companyrecord.h"
#include "printing/listsums.h"

#include <cmath>

namespace {

const QString kObject = QStringLiteral("FrmAnteprimaStampa");

QString vf(bool on) { return on ? QStringLiteral("Vero") : QStringLiteral("Falso"); }

}  // namespace

PreviewModel::PreviewModel() {
    ListaAnteprimaStampa.Name = QStringLiteral("ListaAnteprimaStampa");
    for (int k = 1; k <= kColumns; ++k) ListaAnteprimaStampa.addColumn(QString(), 1440);
}

void PreviewModel::Form_Load() {
    PrimoAvvio = true;
    // A step that fails asks: Retry reads again, Ignore goes on, Abort ends the load here (the
    // loader goes on with what is set). No company record (its data never entered) is such a
    // failure: the user learns why the print has no letterhead.
    const bool goOn = askingStep(kObject, QStringLiteral("Form_Load"), [&] {
        // Nothing in the model is assigned before the record is known to exist, so a failed
        // attempt leaves the letterhead as it was and a retry starts from the top.
        const CompanyRecord c = readCompanyRecord();
        if (!c.found) throw AppError(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
        logoFile = c.logoFile();
        LblCliente = {c.RagioneSociale, c.Indirizzo, c.Città, Traduci(QStringLiteral("Partita IVA:")) + " " + c.PartitaIVA};
    });
    // After an abort PrimoAvvio is already true, but the column count, the list widths and the
    // export path keep their earlier values.
    if (!goOn) return;
    TxtNumeroCampi = QStringLiteral("0");
    for (int k = 1; k <= kColumns; ++k) ListaAnteprimaStampa.column(k).Width = 0;
    readExportPath();
}

void PreviewModel::readExportPath() {
    // The default path takes in TxtNomePerSalvataggio as it stands at the call, so a later change
    // of the name does not reach it without another read.
    TxtPathSalvataggio = LeggiIni(station().programFolder + QStringLiteral("\\SetUp.ini"), QStringLiteral("AnteprimaPath"),
                                  QStringLiteral("PathFileOut"),
                                  station().programFolder + QStringLiteral("\\Files\\") + TxtNomePerSalvataggio);
}

QString PreviewModel::pdfPath() const {
    return station().programFolder + QStringLiteral("\\Stampe\\") + TxtNomePerSalvataggio + QStringLiteral(".pdf");
}

int PreviewModel::columnCount() const {
    const std::optional<double> n = readNumberWith(TxtNumeroCampi, regionalMarks());
    // Rounded, then held to the array size: "12" gives 12, "55" gives 40, "-3" gives 0. The loops
    // over campi rely on this bound.
    if (!n || !std::isfinite(*n)) return 0;
    return std::clamp(static_cast<int>(std::nearbyint(*n)), 0, kColumns);
}

void PreviewModel::TxtLarghezzaCampo_Change(int k, const QString& text) {
    if (k < 0 || k >= kColumns) return;
    // The text is kept even for an unticked column, so that ticking it again can bring the width
    // back.
    campi[k].width = text;
    ListColumn& column = ListaAnteprimaStampa.column(k + 1);
    // Only 0 hides the column; a greyed box (2) keeps its width here although prints() leaves it
    // out.
    if (campi[k].value == 0) {
        column.Width = 0;
        return;
    }
    const std::optional<double> w = readNumberWith(text, regionalMarks());
    // A width the list cannot take (negative or out of range) leaves the column as it is.
    if (!w || !std::isfinite(*w) || *w < 0 || *w > 1.0e6) return;
    column.Width = static_cast<int>(std::nearbyint(*w));
}

void PreviewModel::CkCampoStampa_Click(int k, int value) {
    if (k < 0 || k >= kColumns) return;
    campi[k].value = value;
    ListColumn& column = ListaAnteprimaStampa.column(k + 1);
    if (value == 0) {
        column.Width = 0;
        return;
    }
    const std::optional<double> w = readNumberWith(campi[k].width, regionalMarks());
    // Unlike the width box, a tick does not accept 0, which would leave the column invisible:
    // "1200" gives 1200, while "0" or an empty text gives 800, written back to the box as well.
    if (w && std::isfinite(*w) && *w > 0 && *w <= 1.0e6) {
        column.Width = static_cast<int>(std::nearbyint(*w));
    } else {
        column.Width = 800;
        campi[k].width = QStringLiteral("800");
    }
}

void PreviewModel::TxtNumCopie_Change(const QString& text) {
    // Text that is no number empties the box, which CmdStampa_Click then reads as one copy.
    TxtNumCopie = isRegionalNumber(text) ? text : QString();
}

void PreviewModel::Salvaimpostazionistampa() {
    const QString procedure = QStringLiteral("Salvaimpostazionistampa");
    const QString file = listeIniPath();
    QString section = TxtNomePerSalvataggio;
    runStep(kObject, procedure, [&] {
        ScriviLarghezzaCampiLista(ListaAnteprimaStampa, static_cast<qint16>(columnCount()), section);
    });
    runStep(kObject, procedure, [&] {
        for (int i = 0; i < kTotals; ++i) {
            const QString digit = QString::number(i);
            // A slot this print does not fill is left as stored: the lists whose totals move with
            // their content (the stock's kilogram and litre lines) fill it again next time. Only the
            // user's untick switches a slot off.
            if (!totali[i].visible) continue;
            if (totali[i].checked) {
                ScriviIni(file, section, "Colonna" + digit, totali[i].TxtNumColonna);
            } else {
                ScriviIni(file, section, "Totale" + digit, QStringLiteral("Falso"));
                ScriviIni(file, section, "Colonna" + digit, QStringLiteral("-1"));
            }
        }
        ScriviIni(file, section, QStringLiteral("NumCopie"), TxtNumCopie);
        ScriviIni(file, section, QStringLiteral("StampaVerticale"), vf(verticale));
        ScriviIni(file, section, QStringLiteral("StampanteUsata"), CmbStampanti);
        ScriviIni(file, section, QStringLiteral("Formato"), formatoA4 ? QStringLiteral("A4") : QStringLiteral("80mm"));
    });
}

void PreviewModel::CmdUscita_Click() {
    QString section = TxtNomePerSalvataggio;
    runStep(kObject, QStringLiteral("CmdUscita_Click"), [&] {
        ScriviLarghezzaCampiLista(ListaAnteprimaStampa, static_cast<qint16>(columnCount()), section);
    });
    // Set whatever the saving step returned, so a failed write of the widths does not keep a
    // running PDF build going.
    interrupted = true;
}

PreviewPrintSettings PreviewModel::printSettings() {
    PreviewPrintSettings s;
    s.TxtTitolo1 = TxtTitolo1;
    s.TxtTitolo2 = TxtTitolo2;
    s.TxtNoteStampa = TxtNoteStampa;
    s.TxtNumeroCampi = TxtNumeroCampi;
    s.TxtTipoDocumento = TxtTipoDocumento;
    // One entry per column in campi order; defineArray copies the widths back by the same index.
    for (const PreviewColumn& c : campi) s.campi.push_back({c.value == 1, c.visible, c.width});
    // A pointer to the model's own list, not a copy: the settings must not outlive the model.
    s.lista = &ListaAnteprimaStampa;
    s.verticale = verticale;
    for (int i = 0; i < kTotals; ++i) s.totali[i] = totali[i].caption;
    return s;
}

void PreviewModel::defineArray(bool totalsLater) {
    // Must come before printSettings(), which copies the captions; in the other order the array
    // would get them without the sums.
    if (!totalsLater) addUpTotals();
    PreviewPrintSettings s = printSettings();
    DefinisciVetStampa(s, job.array);
    // Written straight to campi, past TxtLarghezzaCampo_Change, so the list's own column widths do
    // not move.
    for (int k = 0; k < kColumns; ++k) campi[k].width = s.campi[k].larghezza;
}

void PreviewModel::defineTotals() {
    if (TxtTipoDocumento == QLatin1String("1") || TxtTipoDocumento == QLatin1String("2")) return;
    std::array<QString, kTotals> captions;
    for (int i = 0; i < kTotals; ++i) captions[i] = totali[i].caption;
    DefinisciTotaliVetStampa(captions, job.array);
}

void PreviewModel::addUpTotals() {
    if (!job.listSums) return;
    ListColumnSums sums(job.listSums->cells);
    sums.addAll(ListaAnteprimaStampa);
    setListSums(sums);
}

void PreviewModel::setListSums(const ListColumnSums& sums) {
    if (!job.listSums) return;
    RigaStampa& totals = job.array[3];
    sums.write(job.listSums->titles, totals);
    // Dropping the sums marks them as done: a second call returns at the top and cannot write them
    // twice. The titles are read before this point.
    job.listSums.reset();
    for (int k = 0; k < kTotals; ++k)
        if (totalOfJob[k]) totali[k].caption = totals.Testo[k + 1];
}
