/*
 * Turns a list and its PrintJob into a filled PreviewModel and hands that to a presenter.
 * StampaLista builds the job's heading, titles and sums, then calls CaricaAnteprimaStampa, which
 * runs fillPreview on a local model and calls the presenter. Presenter and customer lookups live
 * in process-wide slots, each backed by a default used when the slot is empty. The steps of
 * fillPreview depend on their order: column sums, for one, need the rows copied before them. Work
 * wrapped in step or trap goes through runStep, so that one failed part does not end the whole
 * print.
 */
#include "printing/previewloader.h"
#include "core/forms/paintnow.h"
#include "core/forms/formregistry.h"
#include "core/forms/loadingpanel.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/msgbox.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "printing/listsums.h"
#include "printing/printrouter.h"
#include "printing/printsurface.h"

#include <QPointer>
#include <QProgressBar>

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>

namespace {

const QString kLoaderObject = QStringLiteral("Modulo_FUNZIONI");
const QString kLoaderProcedure = QStringLiteral("CaricaAnteprimaStampa");
// Marks the end of the used texts in a RigaStampa slot array; fillPreview tests for it and strips
// it from the notes.
const QString kEnd = QStringLiteral("*");

// Kept in a function, so the object is built on first use and does not depend on the order in
// which globals are initialised. The accessors below follow the same pattern.
PreviewPresenter& presenterSlot() {
    static PreviewPresenter p;
    return p;
}
// Whether the presenter writes the preview's PDF before anything reads its totals.
bool& presenterWritesPdfFirst() {
    static bool first = false;
    return first;
}

ListPrintNeighbours& neighbours() {
    static ListPrintNeighbours n;
    return n;
}
// The program's own, installed once at start; a test's neighbours go first.
ListPrintNeighbours& defaultNeighbours() {
    static ListPrintNeighbours n;
    return n;
}
// Merged function by function on a copy: a test that sets only customer still gets the program's
// occupants and roomBillBooking.
ListPrintNeighbours effectiveNeighbours() {
    ListPrintNeighbours n = neighbours();
    const ListPrintNeighbours& d = defaultNeighbours();
    if (!n.customer) n.customer = d.customer;
    if (!n.occupants) n.occupants = d.occupants;
    if (!n.roomBillBooking) n.roomBillBooking = d.roomBillBooking;
    return n;
}

// A global only so that the registration runs at start-up. The reset empties the installed slots
// and leaves the defaults alone, so the program's own presenter and lookups still apply
// afterwards.
const bool registered = registerStateReset([] {
    presenterSlot() = nullptr;
    presenterWritesPdfFirst() = false;
    neighbours() = ListPrintNeighbours{};
});

PreviewPresenter& defaultPresenter() {
    static PreviewPresenter p;
    return p;
}
bool& defaultWritesPdfFirst() {
    static bool first = false;
    return first;
}

bool step(const std::function<void()>& f) { return runStep(kLoaderObject, kLoaderProcedure, f); }

void documentTotals(PreviewModel& m, const PreviewCaller& caller, const PrintJob& job) {
    // Upper-cased so that the caller's name matches whatever its letter case.
    const QString source = caller.name.toUpper();
    const DocumentTotals& t = job.documentTotals;
    const QString discount = parolaChiave(QStringLiteral("Sconto")) + QStringLiteral(": ");
    QString taxable, vat, total, sconto;
    if (source == QLatin1String("STORICOSCONTRINO")) {
        // The receipt's own VAT lines, each at its rate.
        auto euro = [](platform::Currency v) { return amountText(v, true); };
        taxable = Traduci(QStringLiteral("Tot. Imp.:")) + " " + euro(job.taxableTotal());
        vat = Traduci(QStringLiteral("Tot. Iva:")) + " " + euro(job.vatTotal());
        total = Traduci(QStringLiteral("Totale")) + euro(job.grandTotal());
        sconto = discount + (t.discount.isEmpty() ? QStringLiteral("0") : t.discount);
    } else if (source == QLatin1String("FRMFATTURE")) {
        taxable = Traduci(QStringLiteral("Tot. Imp.:")) + " " + t.taxable;
        vat = Traduci(QStringLiteral("Tot. Iva:")) + " " + t.vat;
        total = Traduci(QStringLiteral("Totale")) + t.total;
        sconto = discount + (t.discount.isEmpty() ? QStringLiteral("0") : t.discount);
    } else {
        // Other callers show the discount as given, even when empty; the two above show "0"
        // instead.
        taxable = Traduci(QStringLiteral("Tot. Imp.:")) + " " + t.taxable;
        vat = Traduci(QStringLiteral("Tot. Iva:")) + " " + t.vat;
        total = Traduci(QStringLiteral("Totale")) + ": " + t.total;
        sconto = discount + t.discount;
    }
    // Slot 2 is not among them and stays as Form_Load left it. Column "-1" keeps these slots out
    // of the column sums in step 16, which would otherwise append an amount to the caption. From
    // slot 3 on, the total and the discount are bold.
    const std::pair<int, QString> shown[] = {{0, taxable}, {1, vat}, {3, total}, {4, sconto}};
    for (const auto& [k, caption] : shown) {
        PreviewTotal& s = m.totali[k];
        s.caption = caption;
        s.visible = true;
        s.checked = true;
        s.enabled = false;
        s.fontSize = 12;
        s.bold = k >= 3;
        s.TxtNumColonna = QStringLiteral("-1");
    }
}

// Decides each total slot from the list's stored settings. No entry ("?") shows the job's own text
// if it has one for the slot, "Falso" hides the slot, and any other value shows it: with the job's
// text when the stored column is "-1", else with the stored caption, to which step 16 adds the
// column's sum. totalOfJob marks the slots whose caption is the job's text.
void listTotals(PreviewModel& m, const QString& section, const RigaStampa& totals) {
    const int n = slotsBeforeEnd(totals, 19);
    const QString file = listeIniPath();
    for (int k = 0; k < PreviewModel::kTotals; ++k) {
        // Each slot has its own step, so an error in one leaves the others to be filled.
        step([&] {
            const QString v = LeggiIni(file, section, "Totale" + QString::number(k), QStringLiteral("?"));
            const QString c = LeggiIni(file, section, "Colonna" + QString::number(k), QStringLiteral("-1"));
            PreviewTotal& s = m.totali[k];
            m.totalOfJob[k] = false;
            if (v == QLatin1String("?")) {
                // Leaves only this slot's lambda. The slot keeps its state from Form_Load, with
                // totalOfJob already cleared. The job's texts are counted from 1, so slot 0 shows
                // Testo[1].
                if (k >= n) return;
                s.visible = true;
                s.caption = totals.Testo[k + 1];
                m.totalOfJob[k] = true;
                s.checked = true;
                s.fontSize = 12;
                s.bold = false;
                s.TxtNumColonna = QStringLiteral("-1");
                s.widthTwips = 4455;
            } else if (v == QLatin1String("Falso")) {
                s.visible = false;
                s.TxtNumColonna = QStringLiteral("-1");
            } else {
                s.visible = true;
                s.checked = true;
                s.fontSize = 12;
                s.bold = false;
                s.interfaceBackColour = true;
                if (c == QLatin1String("-1")) {
                    s.caption = totals.Testo[k + 1];
                    m.totalOfJob[k] = true;
                    s.TxtNumColonna = QStringLiteral("-1");
                    s.widthTwips = 4455;
                } else {
                    s.caption = v;
                    s.TxtNumColonna = c;
                    s.widthTwips = 3255;
                }
            }
        });
    }
}

}  // namespace

// The flag belongs to the presenter and is set with it: when false, CaricaAnteprimaStampa adds up
// the pending sums before calling the presenter.
void setPreviewPresenter(PreviewPresenter presenter, bool writesPdfFirst) {
    presenterSlot() = std::move(presenter);
    presenterWritesPdfFirst() = writesPdfFirst;
}

// Returns the installed presenter only; it is empty while just the default is in use.
PreviewPresenter previewPresenter() { return presenterSlot(); }

namespace {
// The parts of its notice a caller left out, taken from its window as the window has them: the
// notice CaricamentoInCorso, shown through the shared loading-panel routine, and its ProgressBar1.
PreviewCaller withWindowsNotice(PreviewCaller caller) {
    if (caller.name.isEmpty() || !isFormLoaded(caller.name)) return caller;
    QPointer<Form> window = formregistry::find(caller.name);
    if (!window || !window->control("CaricamentoInCorso")) return caller;
    auto* bar = qobject_cast<QProgressBar*>(window->control("ProgressBar1"));
    if (!bar) return caller;
    if (!caller.showLoading)
        caller.showLoading = [window](bool on) {
            if (window) FinestraCaricamento(*window, on);
        };
    QPointer<QProgressBar> b = bar;
    if (!caller.progressRange)
        caller.progressRange = [b](int min, int max) {
            if (!b) return;
            b->setMinimum(min);
            // A maximum below the minimum means that the number of rows is not known or is zero;
            // the bar then keeps its old maximum.
            if (max >= min) b->setMaximum(max);
        };
    if (!caller.progressValue)
        caller.progressValue = [b](int value) {
            // QProgressBar ignores a value outside its range, so a larger count is cut to the
            // maximum and the bar still shows full.
            if (b) b->setValue(std::min(value, b->maximum()));
        };
    return caller;
}
}  // namespace

// TipoDocumento and NomeLista are changed for the caller too: kinds 5 and 6 come back as 2 and 0,
// and the name comes back with "File_" in front. The job is taken by value and moved into the
// model.
void fillPreview(PreviewModel& m, const ListModel& Lista, qint16 NumeroCampi, qint16& TipoDocumento, QString& NomeLista,
                 const PreviewCaller& caller, const QString& TaskAutomatico, const QString& NomeFile, PrintJob job) {
    // 1. The caller's loading notice; a caller without one gets no progress.
    const PreviewCaller notice = withWindowsNotice(caller);
    // True only if the notice came up without an exception. Later progress calls and the final
    // hiding depend on it, so a failing notice costs the progress display and not the preview.
    const bool progress = [&] {
        if (notice.name.isEmpty() || !notice.showLoading) return false;
        try {
            notice.showLoading(true);
            if (notice.progressRange) notice.progressRange(0, Lista.count() > 0 ? Lista.count() : -1);
            paintNow();
            return true;
        } catch (...) {
            return false;
        }
    }();
    // 2, 3, 4.
    m.Form_Load();
    m.TxtModuloChiamante.clear();
    if (TipoDocumento == 5) {
        TipoDocumento = 2;
        m.TxtModuloChiamante = QStringLiteral("FatturaRistorante");
    } else if (TipoDocumento == 6) {
        TipoDocumento = 0;
        m.TxtModuloChiamante = QStringLiteral("StampaLista");
    }
    NomeLista = QStringLiteral("File_") + NomeLista;
    // The prefixed name is also the section of the settings file under which copies, format,
    // totals and printer are looked up.
    const QString section = NomeLista;
    const QString file = listeIniPath();
    const int kind = TipoDocumento;
    // Limits the loops below to what the model can hold. A negative count gives 0 columns, and one
    // that is too large is reported in its own step while the preview goes on with kColumns.
    const int columns = std::clamp<int>(NumeroCampi, 0, PreviewModel::kColumns);
    if (NumeroCampi > PreviewModel::kColumns)
        step([] { throw AppError(ctlerr::IndexOutOfBounds, QStringLiteral("Index out of bounds")); });

    // 5. Pass-through fields.
    m.job = std::move(job);
    m.TxtNumCopie_Change(LeggiIni(file, section, QStringLiteral("NumCopie"), QStringLiteral("1")));
    m.TxtNomePerSalvataggio = section;
    m.TxtNomeLista = Lista.Name;
    m.TxtNumeroCampi = QString::number(NumeroCampi);
    m.TxtTipoDocumento = QString::number(kind);
    m.TxtTaskAutomatico = TaskAutomatico;
    m.TxtNomeFile = NomeFile;
    m.readExportPath();

    // 6. Column widths: stored ones, else the caller's.
    step([&] {
        QString s = section;
        for (int i = 1; i <= columns && i <= Lista.columnCount(); ++i)
            m.ListaAnteprimaStampa.column(i).Width = Lista.column(i).Width;
        LeggiLarghezzaCampiLista(m.ListaAnteprimaStampa, static_cast<qint16>(columns), s, Lista);
    });
    // 7. Format.
    m.formatoA4 = LeggiIni(file, section, QStringLiteral("Formato"), QStringLiteral("A4")) == QLatin1String("A4");

    // 8, 9. Header and destination.
    const RigaStampa& header = m.job.array[0];
    for (int i = 0; i < 4; ++i) m.destinatario[i] = header.Testo[i + 1];
    m.TxtTitolo1 = header.Testo[5];
    m.TxtTitolo2 = header.Testo[6];
    m.TxtNoteStampa = QString(header.Testo[7]).remove(kEnd);
    // Only kinds 1 and 2 can show a destination, and the end mark in slot 8 says there is none.
    if ((kind == 1 || kind == 2) && header.Testo[8] != kEnd) {
        for (int i = 0; i < 3; ++i) m.destinazione[i] = header.Testo[i + 8];
        m.destinazioneVisible = true;
    } else {
        m.destinazioneVisible = false;
    }

    // 10-12. Totals.
    if (kind == 2)
        step([&] { documentTotals(m, caller, m.job); });
    else
        listTotals(m, section, m.job.array[3]);

    // 13. Orientation.
    if (kind == 0 || kind == 3) {
        m.verticale = LeggiIni(file, section, QStringLiteral("StampaVerticale"), QStringLiteral("Vero")) == QLatin1String("Vero");
        m.orientationEnabled = true;
    } else {
        m.verticale = true;
        m.orientationEnabled = false;
    }

    // 14. Rows, as text: a list on demand (a year's) is not copied, its rows are read again when
    // the preview prints or exports them.
    const auto copy = [columns](const ListItem& source) {  // kept by a list on demand: nothing by reference
        ListItem row;
        // Text is the first column and SubItems(1) the second, so 5 columns are Text plus subitems
        // 1 to 4.
        row.Text = source.Text;
        for (int s = columns - 1; s >= 1; --s) row.setSubItems(s, source.SubItems(s));  // the last first: one allocation
        return row;
    };
    if (Lista.rowsOnDemand()) {
        // The pages ask for the cells of the columns copied: they take the rows as read.
        m.ListaAnteprimaStampa.setRowsFrom(Lista, copy, true);
        // No rows are copied at this point, so the bar goes straight to its end.
        if (progress && notice.progressValue) notice.progressValue(Lista.count());
    } else {
        int copied = 0;
        m.ListaAnteprimaStampa.setRowsFrom(Lista, [&](const ListItem& source) {
            if (progress && notice.progressValue) notice.progressValue(++copied);
            return copy(source);
        });
    }

    // 15. Columns: headings, width boxes, print boxes.
    for (int i = 0; i < columns; ++i) {
        step([&] {
            // Checked inside the step: a column the list lacks is reported, and the loop goes on
            // to the next one.
            if (i + 1 > Lista.columnCount())
                throw AppError(ctlerr::IndexOutOfBounds, QStringLiteral("Index out of bounds"));
            ListColumn& target = m.ListaAnteprimaStampa.column(i + 1);
            // The titles in the station's language, as a list shown on screen has them: a list
            // never shown (a print list) still holds its Italian ones.
            target.Text = Traduci(Lista.column(i + 1).Text);
            target.Alignment = Lista.column(i + 1).Alignment;
            // Taken as text because TxtLarghezzaCampo_Change works on the content of a text box. A
            // width of 0 leaves the column's print box unticked.
            const QString width = regionalNumberText(target.Width);
            PreviewColumn& c = m.campi[i];
            c.widthVisible = true;
            c.visible = true;
            c.caption = target.Text;
            m.TxtLarghezzaCampo_Change(i, width);
            if (isRegionalNumber(width)) m.CkCampoStampa_Click(i, leadingNumber(width) > 0 ? 1 : 0);
        });
    }

    // 16. Column sums.
    for (int k = 0; k < PreviewModel::kTotals; ++k) {
        PreviewTotal& s = m.totali[k];
        if (s.TxtNumColonna == QLatin1String("-1")) continue;
        step([&] {
            const double column = readRegionalNumber(s.TxtNumColonna);
            // The range is checked before the cast, since a number outside qint16 would not
            // survive the conversion.
            if (column < -32768 || column > 32767) throw AppError(6, QStringLiteral("Overflow"));
            const platform::Currency t = CalcolaTotaleLista(m.ListaAnteprimaStampa, static_cast<qint16>(std::nearbyint(column)));
            s.LblTotali = amountText(t, false);
            // The slot's caption grows by the amount: "Incasso" becomes "Incasso: " followed by
            // the sum.
            s.caption = s.caption + QStringLiteral(": ") + s.LblTotali;
        });
    }

    // 17. Printers, each with the production centre that uses it.
    step([&] {
        m.CmbStampantiItems.clear();
        // Ends as the last printer's bare name, without its centre, and serves as the choice when
        // no printer is stored. With no printers it stays empty.
        QString last;
        for (const QString& name : PrinterRegistry::names()) {
            QString item = name;
            if (RouterCentreLookup* centres = printRouterServices().centres)
                if (const std::optional<RouterCentre> c = centres->byPrinter(name)) item += "=" + c->name;
            m.CmbStampantiItems << item;
            last = name;
        }
        m.CmbStampanti = LeggiIni(file, section, QStringLiteral("StampanteUsata"), last);
    });

    // 18.
    if (progress) step([&] { notice.showLoading(false); });
}

// Returns false when there is no presenter. Otherwise the result is the model's ultimaStampa, or
// true if that was never set. An exception from the presenter is logged and does not reach the
// caller.
bool CaricaAnteprimaStampa(const ListModel& Lista, qint16 NumeroCampi, qint16& TipoDocumento, QString& NomeLista,
                           const PreviewCaller& FormChiamante, const QString& TaskAutomatico, const QString& NomeFile,
                           PrintJob job) {
    // Lives only for this call, so a presenter must be done with the model before it returns.
    PreviewModel preview;
    fillPreview(preview, Lista, NumeroCampi, TipoDocumento, NomeLista, FormChiamante, TaskAutomatico, NomeFile,
                std::move(job));
    const bool installed = bool(presenterSlot());
    // A copy, so the function stays alive even if the slot is replaced or reset while it runs. The
    // installed presenter goes before the default, and the flag below is read from the same side.
    PreviewPresenter show = installed ? presenterSlot() : defaultPresenter();
    if (!show) {
        step([] { throw AppError(68, QStringLiteral("Device unavailable")); });
        return false;
    }
    // A list print's sums left to its PDF's pages are added up now for a presenter that reads the
    // totals before it writes the PDF (or never writes one).
    if (!(installed ? presenterWritesPdfFirst() : defaultWritesPdfFirst())) preview.addUpTotals();
    try {
        show(preview);
    } catch (...) {
        TracciaErrore(currentError(), kLoaderObject, kLoaderProcedure);
    }
    return preview.ultimaStampa.value_or(true);
}

void setDefaultPreviewPresenter(PreviewPresenter presenter, bool writesPdfFirst) {
    defaultPresenter() = std::move(presenter);
    defaultWritesPdfFirst() = writesPdfFirst;
}

// Adds up one column. Colonna is a subitem index, so 1 means the list's second column; the first
// column, held in Text, cannot be summed here.
platform::Currency CalcolaTotaleLista(const ListModel& list, qint16 Colonna) {
    if (Colonna < 1 || Colonna >= PreviewModel::kColumns)
        throw AppError(ctlerr::IndexOutOfBounds, QStringLiteral("Index out of bounds"));
    platform::Currency total;
    // Read once for the whole list rather than for each row.
    const NumberMarks marks = regionalMarks();
    list.eachRow([&](const ListItem& row) {  // any number of rows
        QString s = row.SubItems(Colonna);
        // Currency words are cut out first, so "Euro 12,50" is read as "12,50". The match is
        // case-sensitive.
        for (const char* unit : {"Euro", "Dollar", "Ksch"}) s = s.remove(QLatin1String(unit)).trimmed();
        // Cells that are not a finite number are skipped. The double serves only as that test; the
        // amount added is read again from the text as currency.
        if (const std::optional<double> v = readNumberWith(s, marks); v && std::isfinite(*v)) total += readRegionalAmount(s);
    });
    return total;
}

// Gives access to the replaceable set itself, which effectiveNeighbours puts before the defaults.
// The reset below empties that set only.
ListPrintNeighbours& listPrintNeighbours() { return neighbours(); }
void resetListPrintNeighbours() { neighbours() = ListPrintNeighbours{}; }
void setDefaultListPrintNeighbours(ListPrintNeighbours n) { defaultNeighbours() = std::move(n); }

// Titolo1, Titolo2 and CodCliente are written back to the caller: a blank title may be filled in,
// and for receipts and rooms CodCliente ends as the code of the last occupant. An empty list shows
// a message and returns false before any of that happens.
bool StampaLista(const ListModel& Lista, QString& Titolo1, QString& Titolo2, qint16 NumeroCampi, qint16 ColonnaTotale1,
                 qint16 ColonnaTotale2, qint16 ColonnaTotale3, const QString& Intestazione, qint32& CodCliente) {
    const QString object = QStringLiteral("Funz.Stampa"), procedure = QStringLiteral("StampaLista");
    auto trap = [&](const std::function<void()>& f) { runStep(object, procedure, f); };
    if (Lista.count() == 0) {
        NewMsgBox(QStringLiteral("Lista vuota..."), 0);
        return false;
    }
    // At most one title is filled in: when Titolo1 is blank it gets the dated title, and Titolo2
    // stays as passed even if it is blank too.
    if (Titolo1.trimmed().isEmpty())
        Titolo1 = Traduci(QStringLiteral("Stampa del")) + " " + regionalShortDate(platform::now().date());
    else if (Titolo2.trimmed().isEmpty())
        Titolo2 = station().programTitle;

    PrintJob job;
    RigaStampa& header = job.array[0];
    const ListPrintNeighbours n = effectiveNeighbours();
    auto occupantNames = [&](qint32 id, bool room) {
        // The occupants of this print only: no names are left over from an earlier one.
        std::vector<qint32> codes;
        trap([&] {
            if (!n.occupants) throw AppError(68, QStringLiteral("Device unavailable"));
            // If this fails, codes stays empty, the heading shows no names and CodCliente keeps
            // its value.
            codes = n.occupants(id, room);
        });
        int slot = 0;
        for (qint32 code : codes) {
            CodCliente = code;
            // The loop goes on without writing a slot, so with six occupants the first four are
            // named and CodCliente holds the sixth code.
            if (++slot > 4) continue;  // at most four names head the page
            std::optional<CustomerLines> c;
            trap([&] { if (n.customer) c = n.customer(code); });
            header.Testo[slot] = c ? c->Ragione_Sociale : QString();
        }
    };
    const QString receipt = parolaChiave(QStringLiteral("Ricevuta"));
    const QString room = parolaChiave(QStringLiteral("Stanza"));
    // The test for an empty keyword matters, more so for the room below, because every text
    // contains the empty string. The heading must equal the receipt keyword but need only contain
    // the room keyword.
    if (!receipt.isEmpty() && Intestazione.compare(receipt, Qt::CaseInsensitive) == 0) {
        qint32 booking = 0;
        bool ok = false;
        trap([&] {
            if (!n.roomBillBooking) throw AppError(68, QStringLiteral("Device unavailable"));
            booking = static_cast<qint32>(std::nearbyint(readRegionalNumber(n.roomBillBooking())));
            ok = true;
        });
        // ok tells a failed lookup from a booking number that is really 0.
        if (ok) occupantNames(booking, false);
    } else if (!room.isEmpty() && Intestazione.contains(room, Qt::CaseInsensitive)) {
        qint32 id = 0;
        bool ok = false;
        trap([&] {
            // Takes everything after the first colon: a heading ending in ": 12" gives room 12.
            id = static_cast<qint32>(std::nearbyint(readRegionalNumber(Intestazione.section(':', 1))));
            ok = true;
        });
        if (ok) occupantNames(id, true);
    } else {
        std::optional<CustomerLines> c;
        trap([&] { if (n.customer) c = n.customer(CodCliente); });
        // A customer that is not found gives empty lines, so the print goes on with a blank
        // addressee.
        const CustomerLines lines = c.value_or(CustomerLines{});
        header.Testo[1] = lines.Ragione_Sociale;
        header.Testo[2] = lines.Indirizzo;
        header.Testo[3] = lines.Cap + " " + lines.Citta;
        header.Testo[4] = lines.P_IVA + " " + lines.Cod_Fisc;
    }
    header.Testo[5] = Traduci(Titolo1);
    header.Testo[6] = Traduci(Titolo2);
    // The end mark in the notes slot means no notes: fillPreview removes it and shows an empty
    // text.
    header.Testo[7] = kEnd;
    job.array[1].Testo[10] = kEnd;

    // The sums (listsums.h): added up now, or, for a list of rows on demand whose summed cells the
    // preview copies, as the PDF's pages print the rows (a year's rows read once, not twice).
    const qint16 columns[3] = {ColonnaTotale1, ColonnaTotale2, ColonnaTotale3};
    PendingListSums sums;
    bool any = false, copied = true;  // copied: every summed cell is among the columns the preview copies
    // Columns count from 1 here and cells from 0, so column 3 is cell 2; 0 or less means no sum is
    // wanted. copied turns false as soon as one summed column lies beyond those the preview takes:
    // with 5 fields, a sum on column 7 cannot wait for the pages.
    for (int k = 0; k < 3; ++k) {
        if (columns[k] <= 0) continue;
        sums.cells[size_t(k)] = columns[k] - 1;
        any = true;
        copied = copied && columns[k] <= std::min<int>({NumeroCampi, Lista.columnCount(), PreviewModel::kColumns});
        trap([&] { sums.titles[size_t(k)] = columns[k] <= Lista.columnCount() ? Traduci(Lista.column(columns[k]).Text) : QString(); });
    }
    if (any && copied && Lista.rowsOnDemand()) {
        ListColumnSums::writeSlots(sums.cells, sums.titles, {}, job.array[3]);  // each title and ": " meanwhile
        // Must follow writeSlots, which still needs the titles that are moved away here.
        job.listSums = std::move(sums);
    } else {
        // Reached for ordinary lists, for sums outside the copied columns and when no column is
        // summed. The whole list is read now.
        ListColumnSums added(sums.cells);
        added.addAll(Lista);
        added.write(sums.titles, job.array[3]);
    }

    // fillPreview turns 6 into kind 0 and notes "StampaLista" as the calling module. Kind and name
    // are local variables because they are changed there.
    qint16 kind = 6;
    // Field count and list name together select the stored settings, so the same list printed with
    // 5 or with 6 fields keeps separate ones.
    QString name = QStringLiteral("StLista-") + QString::number(NumeroCampi) + Lista.Name;
    // Only the name is given; withWindowsNotice takes the loading notice from that window if it is
    // open.
    PreviewCaller main{QStringLiteral("frmPrincipale")};
    return CaricaAnteprimaStampa(Lista, NumeroCampi, kind, name, main, QString(), QString(), std::move(job));
}
