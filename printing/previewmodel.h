#pragma once
// The print preview's state: every value of its controls that the loader, the print array, the
// print command and the exports read or write, kept apart from the widgets so that the routines
// and the tests work on it directly. The window (FrmAnteprimaStampa) shows it and edits it
// through the handlers below.
//
//   PreviewModel m;                     // design values
//   m.Form_Load();                      // company lines, export path
//   CaricaAnteprimaStampa(...) fills the rest and shows the window over it
#include "core/base/listmodel.h"
#include "printing/printjob.h"

#include <QString>
#include <functional>
#include <optional>
#include <QStringList>
#include <array>

struct PreviewColumn {  // CkCampoStampa(k), TxtLarghezzaCampo(k)
    bool visible = false;
    int value = 0;         // 0 unticked, 1 ticked, 2 greyed
    QString caption;
    QString width;         // the width box, twips as text
    bool widthVisible = false;
    bool prints() const { return visible && value == 1; }
};

struct PreviewTotal {  // CkStampaTotali(i), TxtNumColonna(i), LblTotali(i)
    bool visible = false;
    bool checked = false;
    bool enabled = true;
    QString caption;
    QString TxtNumColonna = QStringLiteral("-1");
    QString LblTotali = QStringLiteral("Totale");
    int fontSize = 8;
    bool bold = false;
    int widthTwips = 0;
    bool interfaceBackColour = false;
};

class PreviewModel {
public:
    static constexpr int kColumns = 40;
    static constexpr int kTotals = 8;

    PreviewModel();

    // Parameter boxes.
    QString TxtNomePerSalvataggio = QStringLiteral("Name");
    QString TxtNumeroCampi = QStringLiteral("0");
    QString TxtTipoDocumento;
    QString TxtNomeFile;
    QString TxtPathSalvataggio;
    QString TxtModuloChiamante, TxtNomeLista, TxtTaskAutomatico;

    // List and columns.
    ListModel ListaAnteprimaStampa;  // 40 column headers
    std::array<PreviewColumn, kColumns> campi;
    std::array<PreviewTotal, kTotals> totali;
    // The totals whose caption is the job's own (slot k + 1 of its totals), not a column summed
    // by the saved settings.
    std::array<bool, kTotals> totalOfJob{};

    // Print choices.
    bool verticale = true;            // OptStampa(0) chosen, else OptStampa(1)
    bool orientationEnabled = true;
    bool formatoA4 = true;            // CkFormato(0) chosen, else CkFormato(1) "80mm"
    QStringList CmbStampantiItems;
    QString CmbStampanti;             // the combo's text: the chosen entry
    QString TxtNumCopie = QStringLiteral("1");

    // Header data.
    std::array<QString, 4> LblCliente;      // the company lines
    std::array<QString, 4> destinatario;    // Label12..Label15
    bool destinatarioVisible = true;        // Label12 visible
    std::array<QString, 3> destinazione;    // Label9..Label11
    bool destinazioneVisible = false;       // FrDestinazione
    QString TxtTitolo1, TxtTitolo2, TxtNoteStampa;
    QString logoFile;                       // ImgLogo: the company's print logo, empty without one

    // Mail frame.
    bool mailVisible = false;
    QString txtDestinatario, txtOggetto, TxtTestoMail;

    // Window state.
    bool PrimoAvvio = false;
    // The last print of this preview: reached the printer or not; none tried yet when empty.
    std::optional<bool> ultimaStampa;
    // Set by the exit command and by an abandoned print: a PDF build of this preview stops.
    bool interrupted = false;
    bool busy = false;  // an output is running; the commands refuse to start another meanwhile

    PrintJob job;  // the print array and outputs of this preview

    // The window's progress frame over a long export: shown with the bar from 0 to total,
    // moved to each row's number, hidden with total -1. Nothing without a window.
    std::function<void(int value, int total)> progress;

    // Form_Load: export path, company lines and logo, column widths 0.
    void Form_Load();
    // TxtPathSalvataggio from SetUp.ini [AnteprimaPath] PathFileOut, by default the program
    // folder's Files\ and the settings name (read again once the loader has set the name).
    void readExportPath();
    // The path of the preview's PDF: the print folder of the program, the settings name, ".pdf".
    QString pdfPath() const;
    // The number of columns copied (TxtNumeroCampi), 0 when it is not a number.
    int columnCount() const;

    // Handlers.
    void TxtLarghezzaCampo_Change(int k, const QString& text);
    void CkCampoStampa_Click(int k, int value);
    void TxtNumCopie_Change(const QString& text);

    // The list's print settings and column widths, into Liste.ini (section TxtNomePerSalvataggio).
    void Salvaimpostazionistampa();
    // The exit command: widths saved, the preview marked interrupted.
    void CmdUscita_Click();

    // What DefinisciVetStampa reads, and its run over the job's array (widths of the columns
    // left out are written back). A list print's sums not added up yet are added up first, in a
    // pass over the rows of their own, unless totalsLater: the PDF adds them up as its pages
    // print the rows, then calls setListSums and defineTotals before its footer.
    PreviewPrintSettings printSettings();
    void defineArray(bool totalsLater = false);
    // The totals' captions into the job's array, as defineArray writes them.
    void defineTotals();
    // The job's list sums not added up yet (PrintJob::listSums), added up now over the rows and
    // written into the job's totals and the captions taken from them; nothing when there are none.
    void addUpTotals();
    // The job's list sums, added up over every row, written as addUpTotals writes them.
    void setListSums(const class ListColumnSums& sums);

};
