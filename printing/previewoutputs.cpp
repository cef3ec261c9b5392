/*
 * Carries out the preview's output commands: printer, PDF view, spreadsheet page, text file, word
 * document and mail. Most commands take the busy flag, build their output from the PreviewModel
 * and hand it to a service in PreviewOutputServices. The services are one shared, replaceable set
 * whose defaults start lp, open documents and send mail. PDF-based commands depend on CreaFilePdf
 * and find its result at pdfPath(), while the other exports read the list directly. Steps run
 * through runStep, and a command's result tells whether its file was made, not whether it could be
 * opened afterwards.
 */
#include "printing/previewoutputs.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/lists/listcolumns.h"
#include "core/outside/mail.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/wordprocessor.h"
#include "printing/companyrecord.h"
#include "printing/previewpdf.h"
#include "printing/printfile.h"
#include "printing/printrouter.h"
#include "printing/printsurface.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cmath>

namespace {

const QString kWindow = QStringLiteral("FrmAnteprimaStampa");
const QString kEnd = QStringLiteral("*");

PreviewOutputServices defaults() {
    PreviewOutputServices s;
    s.printPdf = [](const QString& pdf, const QString& printer, int copies) {
        // lp only hands the file to the spooler: it answers at once, and what it refuses it says.
        QProcess lp;
        lp.start(QStringLiteral("lp"), spoolerArguments(pdf, printer, copies));
        // Both waits are bounded, 10 seconds to start and 60 to finish, so a hanging spooler
        // cannot block the window for good.
        if (!lp.waitForStarted(10000)) throw AppError(68, QStringLiteral("The print spooler (lp) could not be started"));
        if (!lp.waitForFinished(60000)) {
            lp.kill();
            throw AppError(68, QStringLiteral("The print spooler (lp) did not answer"));
        }
        if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
            // The reason is looked for in the error output, then in the normal output, and last
            // made from the exit code, so the message CmdStampa_Click shows is not blank.
            QString said = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
            if (said.isEmpty()) said = QString::fromLocal8Bit(lp.readAllStandardOutput()).trimmed();
            if (said.isEmpty()) said = QStringLiteral("lp ended with code %1").arg(lp.exitCode());
            throw AppError(68, said);
        }
    };
    s.openFile = [](const QString& file) { openDocument(platform::localPath(file)); };
    s.openText = [](const QString& file) { openDocument(platform::localPath(file)); };
    s.writeWordDocument = [](const QString& path, const WordDocument& doc) {
        writeWordOnBase(path, QStringLiteral("CreaFileWord"), doc.typed());
        openDocument(platform::localPath(path));  // the word processor shows it
    };
    s.sendMail = [](const QString& to, const QString& subject, const QString& text, const QString& attachment) {
        INVIA_MAIL(to, subject, text, QString(), QString(), attachment);
    };
    return s;
}

PreviewOutputServices& services() {
    // Built at the first call, so code that runs during static initialisation can already use it.
    static PreviewOutputServices s = defaults();
    return s;
}

// A state reset puts the default services back, dropping replacements set through
// previewOutputs().
const bool registered = registerStateReset([] { services() = defaults(); });

template <class F>
void need(const F& service) {
    // An empty std::function would otherwise throw std::bad_function_call when called. Call this
    // inside a step, so that the AppError is handled there.
    if (!service) throw AppError(68, QStringLiteral("Device unavailable"));
}

// One output at a time: the window keeps answering events while an export runs.
struct BusyGuard {
    PreviewModel& m;
    bool taken = false;
    // taken is fixed from the flag as found: a guard made while another output runs gets false,
    // and its command must return without doing anything.
    explicit BusyGuard(PreviewModel& model) : m(model), taken(!model.busy) {
        if (taken) m.busy = true;
    }
    ~BusyGuard() {
        // Only the guard that set the flag clears it; a refused one would otherwise release the
        // output still running.
        if (taken) m.busy = false;
    }
};

// Text for the spreadsheet page: markup characters as entities, and characters outside the
// page's code page as character references.
QString html(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        default:
            // A letter such as "à" is in the code page and stays as it is, while "Ω" becomes
            // "&#937;".
            if (platform::fits1252(QString(c))) out += c;
            else out += QStringLiteral("&#%1;").arg(c.unicode());
        }
    }
    return out;
}

// A value of the ";" text file: quoted (inner quotes doubled) when it holds the separator, a
// quote or a line break, as it stands otherwise.
QString field(const QString& text) {
    if (!text.contains(';') && !text.contains('"') && !text.contains('\r') && !text.contains('\n')) return text;
    // For example a;b becomes "a;b" in quotes, and 5" tubo becomes "5"" tubo".
    return '"' + QString(text).replace('"', QStringLiteral("\"\"")) + '"';
}

std::vector<int> printedColumns(const PreviewModel& m) {
    std::vector<int> columns;
    // The indexes are 0-based and ascending, and columns past columnCount() are left out even when
    // ticked.
    for (int j = 0; j < m.columnCount(); ++j)
        if (m.campi[j].prints()) columns.push_back(j);
    return columns;
}

double numberOr0(const QString& text) { return FormattaNumero(text, false); }

}  // namespace

QStringList spoolerArguments(const QString& pdf, const QString& printer, int copies) {
    QStringList args;
    // Without a name "-d" is left out and lp uses its default destination.
    if (!printer.isEmpty()) args << QStringLiteral("-d") << printer;
    // For two copies the arguments read -n 2 -o fit-to-page -- path. The "--" ends the options, so
    // a path that begins with a dash is still taken as a file.
    args << QStringLiteral("-n") << QString::number(copies) << QStringLiteral("-o") << QStringLiteral("fit-to-page")
         << QStringLiteral("--") << platform::localPath(pdf);
    return args;
}

// Returns the shared set itself, so a service assigned through it is used by every later command.
PreviewOutputServices& previewOutputs() { return services(); }
void resetPreviewOutputs() { services() = defaults(); }

QString printerOfEntry(const QString& entry) {
    // An entry such as "Cassa=LPT1" gives "Cassa"; one without "=" is the name as it stands.
    const int eq = entry.indexOf('=');
    return eq < 0 ? entry : entry.left(eq);
}

QString articleLine(double quantity, const QString& description, platform::Currency amount) {
    QString left = regionalNumberText(quantity) + " " + description;
    const QString right = amountText(amount, true);
    // The description gives way, not the amount: with 40 characters on the left and 8 on the
    // right, the left is cut to 37 and the line is exactly 45 long. The max guards against an
    // amount longer than the line.
    if (left.size() + right.size() >= 45) left = left.left(std::max<int>(0, 45 - right.size()));
    // Spaces push the amount to the right edge: 20 characters and 6 leave 19 spaces. The leading
    // marks are not counted in the 45.
    return QStringLiteral("|L|N") + left + QString(std::max<int>(0, 45 - left.size() - right.size()), ' ') + right;
}

// Builds the receipt line by line in memory and saves it at the end. A step that fails is logged
// and the receipt goes on, so the path comes back even when the saving failed.
QString CreaFileStampaPOS(PreviewModel& m) {
    const QString procedure = QStringLiteral("CreaFileStampaPOS");
    auto step = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            TracciaErrore(currentError(), kWindow, procedure);
        }
    };
    const QString path = station().programFolder + QStringLiteral("\\Stampe\\FileStampaPOS.Txt");
    printfile::PrintFileWriter out;
    CompanyRecord c;
    // If the read throws, c stays as constructed and the receipt is still built from it.
    step([&] { c = readCompanyRecord(); });
    out.raw("|B|C" + c.RagioneSociale);
    // Without a registered office one address is enough; with one, the legal and the operating
    // seat each get their own line.
    if (!c.registeredOffice()) {
        out.raw("|N|C" + c.Indirizzo);
        out.raw("|N|C" + c.Città);
    } else {
        out.raw("|N|C" + Traduci(QStringLiteral("Sede Legale")) + ": " + c.IndLegale + "  " + c.CittàLegale);
        out.raw("|N|C" + Traduci(QStringLiteral("Sede Operativa")) + ": " + c.IndOperativo + "  " + c.CittàOperativa);
    }
    if (!c.PartitaIVA.trimmed().isEmpty()) out.raw("|N|C" + Traduci(QStringLiteral("P.I.")) + ": " + c.PartitaIVA);
    if (!c.CodiceFiscale.trimmed().isEmpty()) out.raw("|N|C" + Traduci(QStringLiteral("C.F.")) + ": " + c.CodiceFiscale);
    out.raw(QStringLiteral("|N|L"));
    // Empty addressee lines are skipped, so they leave no gap. The first line has its own mark, |B
    // instead of |N.
    for (int i = 0; i < 4; ++i)
        if (!m.destinatario[i].trimmed().isEmpty()) out.raw((i == 0 ? "|B|R" : "|N|R") + m.destinatario[i]);
    out.line(0, m.TxtTitolo1);
    out.line(0, m.TxtTitolo2);
    const QString rule = QStringLiteral("|C___________________");
    out.raw(rule);
    platform::Currency total;
    const int columns = m.columnCount();
    for (int i = 1; i <= m.ListaAnteprimaStampa.count(); ++i) {
        ListItem& row = m.ListaAnteprimaStampa.item(i);
        // Columns 3, 8 and 10 (sub-items 2, 7, 9) must hold numbers; one the list lacks is logged.
        for (int sub : {2, 7, 9})
            step([&] {
                // Thrown into the surrounding step, which logs it and lets the next column be
                // checked. With 8 columns, sub-items 2 and 7 are checked and 9 is logged, once for
                // each row.
                if (sub >= columns) throw AppError(ctlerr::IndexOutOfBounds, QStringLiteral("Index out of bounds"));
                // The "1" goes into the preview's own list, not a copy, so later outputs of this
                // preview show it too.
                if (!isRegionalNumber(row.SubItems(sub))) row.setSubItems(sub, QStringLiteral("1"));
            });
        const double quantity = numberOr0(row.SubItems(2));
        const platform::Currency amount = amountFromText(row.SubItems(3));
        // Sub-item 3 is added as it stands; the quantity is printed but not multiplied in.
        total += amount;
        out.raw(articleLine(quantity, row.SubItems(1), amount));
        out.line(0, QString());
    }
    // Announced once after the loop, since the rows may have been edited through setSubItems.
    m.ListaAnteprimaStampa.changed();
    out.raw(rule);
    out.raw("|R|B" + Traduci(QStringLiteral("Totale")) + "  " + amountText(total, true));
    step([&] {
        platform::makeFolders(QFileInfo(platform::localPath(path)).absolutePath());
        out.save(path, false);
    });
    return path;
}

// Prints the preview on the chosen printer: as a PDF through the spooler for A4, as a marked-up
// text file otherwise. The outcome is left in ultimaStampa, which the loader's caller learns when
// the preview closes.
void CmdStampa_Click(PreviewModel& m) {
    BusyGuard busy(m);
    if (!busy.taken) return;
    const QString procedure = QStringLiteral("CmdStampa");
    auto step = [&](const std::function<void()>& f) { runStep(kWindow, procedure, f); };
    const QString printer = printerOfEntry(m.CmbStampanti);
    step([&] {
        // A name the registry does not know leaves the current printer in place, but is still
        // passed on to the print call below.
        if (PrinterRegistry::names().contains(printer)) setPrinter(openSystemPrinter(printer));
    });
    m.Salvaimpostazionistampa();
    // Told to the caller when the preview closes: a print not taken (whatever step failed) is no print.
    m.ultimaStampa = false;
    if (m.formatoA4) {
        step([&] {
            need(services().printPdf);
            const QString pdf = m.pdfPath();
            // A PDF already at pdfPath() is printed as it stands. If there is none and it cannot
            // be built, the step ends with ultimaStampa still false.
            if (!platform::fileExists(pdf) && !CreaFilePdf(m)) return;
            const std::optional<double> copies = readNumberWith(m.TxtNumCopie, regionalMarks());
            // An empty or unreadable count means one copy, and the rest is held to 1..99: "0"
            // gives 1 and "150" gives 99.
            const int n = copies && std::isfinite(*copies) ? std::clamp(static_cast<int>(std::nearbyint(*copies)), 1, 99) : 1;
            // Caught here and not left to runStep, so that the user sees the spooler's reason.
            // ultimaStampa is set only after printPdf has returned without throwing.
            try {
                services().printPdf(platform::localPath(pdf), printer, n);
                m.ultimaStampa = true;
            } catch (...) {
                // A print that did not reach the printer says so, with the spooler's own words.
                const AppError err = currentError();
                TracciaErrore(err, kWindow, procedure);
                NewMsgBox(Traduci(QStringLiteral("Stampante non pronta. Verificare.")) + QLatin1Char('\n') + err.description, 0);
            }
        });
    } else {
        // A file named by the caller is printed unchanged; the receipt is built only when there is
        // none.
        QString file = m.TxtNomeFile.trimmed().isEmpty() ? CreaFileStampaPOS(m) : m.TxtNomeFile;
        step([&] {
            m.ultimaStampa = INVIA_FILE_IN_STAMPA(QStringLiteral("Anteprima"), file, QString(), printer);
        });
    }
}

bool CmdVediAnteprima_Click(PreviewModel& m) {
    BusyGuard busy(m);
    if (!busy.taken) return false;
    m.Salvaimpostazionistampa();
    return CreaFilePdf(m);
}

// Builds the PDF and opens it, after asking when the columns are too wide for the page. False
// means that no PDF was made: another output was running, the user declined or the build failed.
bool CmdAnteAdobe_Click(PreviewModel& m) {
    BusyGuard busy(m);
    if (!busy.taken) return false;
    const QString procedure = QStringLiteral("CmdAnteAdobe_Click");
    // Runs first because it can rewrite the width boxes and adds up pending list sums.
    runStep(kWindow, procedure, [&] { m.defineArray(); });
    QString section = m.TxtNomePerSalvataggio;
    const int columns = m.columnCount();
    runStep(kWindow, procedure, [&] {
        ScriviLarghezzaCampiLista(m.ListaAnteprimaStampa, static_cast<qint16>(columns), section);
    });
    int sum = 0;
    // Unticked columns have width 0 and add nothing. Widths of 4000, 3500 and 2400 reach 9900 and
    // bring up the question; one twip less does not.
    for (int k = 1; k <= columns; ++k) sum += m.ListaAnteprimaStampa.column(k).Width;
    if (sum >= 9900) {
        const QString answer = NewMsgBox(
            QStringLiteral("Attenzione! La larghezza delle colonne di stampa eccede rispetto a quella consentita. Si "
                           "consiglia di restringere la larghezza delle colonne. (vedi Set Colonne)"),
            4, QStringLiteral("Anteprima di Stampa"));
        // Any answer but "6" stops here, with the widths already saved but the other print
        // settings not.
        if (answer != QLatin1String("6")) return false;
    }
    m.Salvaimpostazionistampa();
    if (!CreaFilePdf(m)) return false;
    runStep(kWindow, procedure, [&] {
        need(services().openFile);
        services().openFile(m.pdfPath());
    });
    return true;
}

QString excelPath(const PreviewModel& m) {
    // The .xls lies directly in the program folder, and its content is the HTML page built by
    // CmdAnteprimaExcell_Click.
    return station().programFolder + "\\" + m.TxtNomePerSalvataggio + QStringLiteral(".xls");
}

// Writes the list as an HTML table under an .xls name and opens it. Headings, alignments and the
// first column's length come from the print array, the cell texts from the list, so defineArray
// must run before the page is built.
bool CmdAnteprimaExcell_Click(PreviewModel& m) {
    BusyGuard busy(m);
    if (!busy.taken) return false;
    if (m.ListaAnteprimaStampa.count() == 0) return false;
    const QString procedure = QStringLiteral("CmdAnteprimaExcell_Click");
    auto step = [&](const std::function<void()>& f) { return runStep(kWindow, procedure, f); };
    step([&] { m.defineArray(); });
    // A reference into the job's array, so the array must not be rebuilt while the page is being
    // written.
    const RigaStampa& columns = m.job.array[1];
    const int n = slotsBeforeEnd(columns, RigaStampa::kSlots - 1);
    QString page = QStringLiteral("<HTML><HEAD></HEAD><BODY><font size=2 color=#990000>") + html(m.TxtNomePerSalvataggio) +
                   QStringLiteral("</font>");
    page += QStringLiteral("<br><font size=2 color=#990000><b><font size=1 color=#990000>Data: ") +
            regionalShortDate(platform::now().date()) + QStringLiteral("</font></b>");
    page += QStringLiteral("<table width=\"400\" border=\"1\"  cellpadding=\"1\" cellspacing=\"1\" >\r\n");
    page += QStringLiteral("<tr valign=\"middle\" align=\"center\" height=\"30\"><td align=left><font size=1><b>");
    // Each heading closes its own cell and opens the next; the last one closes the row. With no
    // heading at all, the line after the loop closes the cell opened above.
    for (int j = 1; j <= n; ++j)
        page += html(columns.Testo[j]) +
                (j < n ? QStringLiteral("</b></td><td><font size=1><b>") : QStringLiteral("</b></td></tr>\r\n"));
    if (n == 0) page += QStringLiteral("</b></td></tr>\r\n");
    const std::vector<int> printed = printedColumns(m);
    const auto progress = [&m](int value, int total) {
        if (m.progress) m.progress(value, total);
    };
    progress(0, m.ListaAnteprimaStampa.count());  // the rows, each one moving the bar
    int done = 0;
    m.ListaAnteprimaStampa.eachRow([&](const ListItem& row) {
        progress(++done, m.ListaAnteprimaStampa.count());
        page += QStringLiteral("<tr align=right><td align=right><font size=1> ");
        const int cells = static_cast<int>(printed.size());
        for (int i = 1; i <= cells; ++i) {
            // Array slots count printed columns from 1, while j is the list's 0-based column. With
            // columns 0, 2 and 5 ticked, i = 3 reads cell 5 but slot 3 of the array.
            const int j = printed[i - 1];
            QString text = row.cell(j);
            // Only the list's first column is cut, to the number of characters in its slot; the
            // others go out whole.
            if (j == 0) text = text.left(std::max<int>(0, columns.Larghezza[i]));
            page += html(text);
            if (i < cells) {
                // The tag written here opens the next cell, hence the alignment of slot i + 1. The
                // bound keeps the read inside the array and falls back to right; the row's first
                // cell is right-aligned by the text that opens the row.
                const qint16 a = i + 1 < RigaStampa::kSlots ? columns.Allineamento[i + 1] : 2;
                page += a == 0   ? QStringLiteral("</td><td align=left><font size=1>")
                        : a == 1 ? QStringLiteral("</td><td align=center><font size=1>")
                                 : QStringLiteral("</td><td align=right><font size=1>");
            } else {
                page += QStringLiteral("</td></tr>\r\n");
            }
        }
        if (cells == 0) page += QStringLiteral("</td></tr>\r\n");
    });
    page += QStringLiteral("</table>\r\n</BODY></HTML>");
    const QString file = excelPath(m);
    const bool written = step([&] { platform::writeText(file, page); });
    // Comes before the failure check, so the progress bar is hidden after a failed write too.
    progress(0, -1);
    if (!written) return false;
    m.Salvaimpostazionistampa();
    step([&] {
        need(services().openFile);
        services().openFile(file);
    });
    return true;
}

// Writes one line per row with the printed columns, without a heading line, and opens the file.
// Each value is followed by a semicolon, the last one too: a and b give a;b; on the line.
bool CmdFileTesto_Click(PreviewModel& m) {
    BusyGuard busy(m);
    if (!busy.taken) return false;
    const QString procedure = QStringLiteral("Cmdfiletesto_Click");
    const std::vector<int> printed = printedColumns(m);
    QStringList lines;
    m.ListaAnteprimaStampa.eachRow([&](const ListItem& row) {
        QString line;
        for (int j : printed) line += field(row.cell(j)) + ';';
        lines << line;
    });
    const QString file = m.TxtPathSalvataggio;
    const bool written = runStep(kWindow, procedure, [&] {
        platform::makeFolders(QFileInfo(platform::localPath(file)).absolutePath());
        platform::writeLines(file, lines);
    });
    if (!written) return false;
    // Reached only when the file has been written, so a failed export does not change the stored
    // settings.
    m.Salvaimpostazionistampa();
    runStep(kWindow, procedure, [&] {
        need(services().openText);
        services().openText(file);
    });
    return true;
}

// Turns the list into rows of padded text for the word processor, in the menu font set in
// SetUp.ini. Which columns appear depends on their widths, not on the ticks, so a column hidden
// with width 0 drops out.
WordDocument wordDocumentOf(const ListModel& list, int columns) {
    WordDocument doc;
    const QString setUp = station().programFolder + QStringLiteral("\\SetUp.ini");
    doc.fontName = LeggiIni(setUp, QStringLiteral("FontMenù"), QStringLiteral("FontNome"), QStringLiteral("Verdana"));
    doc.fontSize = static_cast<int>(leadingNumber(LeggiIni(setUp, QStringLiteral("FontMenù"), QStringLiteral("FontSize"), QStringLiteral("10"))));
    doc.bold = LeggiIni(setUp, QStringLiteral("FontMenù"), QStringLiteral("Bold"), QStringLiteral("Falso")) == QLatin1String("Vero");
    doc.italic = LeggiIni(setUp, QStringLiteral("FontMenù"), QStringLiteral("Corsivo"), QStringLiteral("Falso")) == QLatin1String("Vero");
    // The smallest of the three limits, so column(c) stays within the list even when more columns
    // are asked for.
    const int n = std::min({columns, 40, list.columnCount()});
    list.eachRow([&](const ListItem& item) {
        QStringList cells;
        for (int c = 1; c <= n; ++c) {
            // Scales twips to characters, with 9900 twips as 75 characters: a width of 1440 gives
            // 10.9, rounded to 11. Below two characters the column is left out.
            const int chars = static_cast<int>(std::nearbyint(list.column(c).Width * 75.0 / 9900.0));
            if (chars < 2) continue;
            const QString text = item.cell(c - 1);
            // Short texts are filled up to the column's width; longer ones are kept whole and run
            // past it.
            cells << text + QString(std::max<int>(0, chars - text.size()), ' ');
        }
        doc.rows.push_back(cells);
    });
    return doc;
}

QString WordDocument::typedText() const {
    QString text;
    for (const QStringList& row : rows) {
        // The tab follows each cell, the last one included, and an empty row still gives its line
        // break.
        for (const QString& cell : row) text += cell + QChar('\t');
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString wordBaseDocument() { return station().programFolder + QStringLiteral("\\Dati\\ModelloDoc.Doc"); }

void writeWordOnBase(const QString& path, const QString& procedure, const platform::TypedDocument& doc) {
    QString base = platform::localPath(wordBaseDocument());
    if (!QFileInfo(base).isFile()) {
        // A missing base document is logged but does not stop the export: the word processor gets
        // an empty base path instead.
        TracciaErrore(AppError(ErrNo::FileNotFound, "Base document not found: " + wordBaseDocument()),
                      QStringLiteral("Mod.Funzioni"), procedure);
        base.clear();
    }
    platform::wordProcessor().write(base, doc, platform::localPath(path));
}

// Lies under the database root, unlike the PDF and the spreadsheet page, which go under the
// program folder.
QString wordPath() { return station().databaseRoot + QStringLiteral("\\Files\\AnteprimaStampaWord.Doc"); }

// Makes the folder, then the document, all in one step whose result is returned. Unlike the other
// exports it neither saves the print settings nor reads the print array.
bool CmdAnteprimaWord_Click(PreviewModel& m) {
    BusyGuard busy(m);
    if (!busy.taken) return false;
    return runStep(QStringLiteral("Mod.Funzioni"), QStringLiteral("CreaFileWord"), [&] {
        // Checked before the rows are gone through, so a missing service costs no work.
        need(services().writeWordDocument);
        const QString path = wordPath();
        platform::makeFolders(QFileInfo(platform::localPath(path)).absolutePath());
        services().writeWordDocument(path, wordDocumentOf(m.ListaAnteprimaStampa, m.columnCount()));
    });
}

// Only opens the mail frame; the PDF is built and sent by CmdInviaMail_Click.
void CmdMailAnteprima_Click(PreviewModel& m) { m.mailVisible = true; }

void CmdInviaMail_Click(PreviewModel& m) {
    BusyGuard busy(m);
    if (!busy.taken) return;
    // The frame closes before the build, so it stays closed when the PDF fails and nothing is
    // sent.
    m.mailVisible = false;
    // The attachment is the list as it stands now, not a PDF left from an earlier view.
    if (!CreaFilePdf(m)) return;
    runStep(kWindow, QStringLiteral("CmdInviaMail_Click"), [&] {
        need(services().sendMail);
        services().sendMail(m.txtDestinatario, m.txtOggetto, m.TxtTestoMail, m.pdfPath());
    });
}

// The address, subject and text already typed stay in the model and are there when the frame opens
// again.
void cmdAnnulla_Click(PreviewModel& m) { m.mailVisible = false; }
