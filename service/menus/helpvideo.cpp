/*
 * Fills a list with help topics and opens the clicked one either as a web page or as a PDF. The
 * topics come from a fixed table chosen by the station's working mode, and each row carries its
 * address and manual name in columns of zero width, so a click needs nothing but the selected row.
 * The two radio buttons decide which of the two is opened, and their state is kept in the
 * station's settings file between openings. Two frames share one place in the window: after a
 * video click the browser frame replaces the list, and its Chiudi key swaps them back.
 */
#include "service/menus/helpvideo.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/dialogs/manuals.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "platform/paths.h"
#include "service/support/supportservices.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kName = QStringLiteral("FrmHelpVideo");

// Runs during static initialisation, so kName has to stay defined above it: within one source
// file, statics are initialised in order. Only the factory is registered here; the window itself
// is first asked for when the factory is called.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<FrmHelpVideo>(); });
    return true;
}();

// Asks for the path at each use instead of keeping it in a static, which would be computed before
// main() has run.
QString setUp() { return settings::filePath(settings::File::StationSetUp); }

}  // namespace

// Builds the table afresh on each call. The fields are filled by position (title, video, manual),
// so their order must match HelpTopic; an empty third field marks a topic with no manual.
std::vector<HelpTopic> helpTopics(const QString& workingMode) {
    const QString mode = workingMode.toUpper();
    // The titles hold accented letters ("Portate menù") as UTF-8 bytes, so they must be decoded as
    // UTF-8; read as Latin-1, each such letter would become two characters.
    const auto q = [](const char* s) { return QString::fromUtf8(s); };
    if (mode == QLatin1String("ZORID")) {
        std::vector<HelpTopic> t;
        for (const char* title : {"- Introduzione", "- Lavora con tavoli", "- Portate menù", "- Varianti", "- Tabella Generi",
                                  "- Sorico Ricevute/Fatture", "- Corrispettivi", "- Creazione Sale e Tavoli", "- Gestione Menù"})
            t.push_back({q(title), q("Link"), QString()});
        return t;
    }
    if (mode == QLatin1String("CASSA")) {
        // The one address taken from the settings: the literal is the default handed to the
        // lookup. It is read at each call, so filling the list again picks up a changed entry.
        const QString intro = LeggiIni(setUp(), QStringLiteral("Help"), QStringLiteral("VideoIntroduzioneCassa"),
                                       QStringLiteral("https://www.ordalis.it/video/introduzione-cassa"));
        // Titles starting with two blanks are sub-topics: the blanks indent them under the topic
        // above and are kept in the list, being trimmed only for the label of the video frame.
        // Rows may share a manual, as the two under "Magazzino Prodotti" do.
        return {{q("- Introduzione"), intro, QString()},
                {q("- Vendita Banco"), q("Link"), QString()},
                {q("- Scheda Cliente"), q("Link"), QString()},
                {q("- Magazzino Prodotti"), q("Link"), QString()},
                {q("  - Magazzino"), q("Link"), q("GESTIONE_MAGAZZINO")},
                {q("  - Scheda Prodotto"), q("Link"), q("GESTIONE_MAGAZZINO")},
                {q("- Distinta Base"), q("Link"), QString()},
                {q("- Listino prezzi"), q("Link"), QString()},
                {q("- Gestione Reparti"), q("Link"), QString()},
                {q("- Analisi Movimenti"), q("Link"), q("ANALISI_MOVIMENTI")},
                {q("- Carico Magazzino"), q("Link"), q("GESTIONE_CARICO_MAGAZZINO")},
                {q("- Fattura scontrino"), q("Link"), QString()}};
    }
    if (mode == QLatin1String("MAGAZZINO")) {
        return {{q("- Introduzione"), q("Link"), QString()},
                {q("- Vendita Banco"), q("Link"), QString()},
                {q("- Scheda Cliente"), q("- Link"), QString()},
                {q("- Magazzino Prodotti"), q("- Link"), QString()},
                {q("  - Scheda inserimento Prodotti"), q("- Link"), QString()},
                {q("- Calcolo scorte e gestione fabbisogno"), q("- Link"), QString()},
                {q("- Analisi Movimenti"), q("- Link"), q("ANALISI_MOVIMENTI")},
                {q("- Gestione Ordini"), q("Link"), q("GESTIONE_ORDINI")},
                {q("- Analisi Ordini"), q("Link"), q("ANALISI_ORDINI")},
                {q("- Carico Magazzino"), q("Link"), q("GESTIONE_CARICO_MAGAZZINO")},
                {q("- Elenco Matricole"), q("Link"), q("ELENCO_MATRICOLE")},
                {q("- Fatture e DDT"), q("Link"), QString()},
                {q("- Storico Scontrino"), q("Link"), QString()},
                {q("- Analisi Vendite"), q("Link"), QString()},
                {q("- Gestione Offerte"), q("Link"), QString()},
                {q("- Chiusura Fiscale"), q("Link"), QString()},
                {q("- Gestione Anagrafiche"), q("Link"), QString()},
                {q("- Prima Nota"), q("Link"), q("PRIMA_NOTA")},
                {q("- Prestazioni comuni nei moduli di programma"), q("Link"), QString()},
                {q("- Impostazioni"), q("Link"), QString()},
                {q("- Servizi"), q("Link"), QString()},
                {q("- Informazioni"), q("Link"), q("INFORMAZIONI_UTENTE")},
                {q("- Aiuto"), q("Link"), QString()}};
    }
    return {};
}

FrmHelpVideo::FrmHelpVideo() : OptVideo(this, "OptVideo") {
    setObjectName(kName);
    setCaption(QStringLiteral("Visualizzazione Manuale in linea"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // 10260 x 10830 twips; an 800x600 screen is lower than that, so there the window is wider
    // and lower. The frames fill it above the two keys.
    const bool big = station().layout1024;
    // The other measures follow from these two. With 10260 x 10830 the frames are 10020 x 9270 and
    // the inner width is 9720; the frames end at 120 + 9270 = 9390, and the two keys start at
    // 10830 - 1200 = 9630. Changing the 1560 or the 1200 alone can make frames and keys overlap.
    const int width = big ? 10260 : 11400, height = big ? 10830 : 8400;
    const int frameW = width - 240, frameH = height - 1560, innerW = frameW - 300;
    setClientTwips(this, width, height);
    FrHelpVideoList = placedControl<QGroupBox>(this, QStringLiteral("FrHelpVideoList"), QStringLiteral("Lista moduli Help Video"), 120, 120,
                                               frameW, frameH);
    Frame1 = placedControl<QGroupBox>(FrHelpVideoList, QStringLiteral("Frame1"),
                                      QString::fromUtf8("Seleziona modalità di visione dell'aiuto in linea"), 150, 300, innerW, 1020);
    const char* const options[] = {"Video (Connessione Internet)", "Documento"};
    for (int i = 0; i < 2; ++i) {
        auto* o = OptVideo.place(i, new QRadioButton(QString::fromLatin1(options[i])));
        // Both buttons need the same parent: Qt makes radio buttons exclude each other among
        // siblings, and OptVideo_Click relies on that by looking at the first one only.
        o->setParent(Frame1);
        // Each button gets half of the inner width: with 9720 they start at 150 and 5010 and are
        // 4560 wide, so the second ends at 9570, inside the frame.
        setTwipsGeometry(o, 150 + i * (innerW / 2), 330, innerW / 2 - 300, 540);
        connect(o, &QRadioButton::clicked, this, [this, i] { OptVideo_Click(i); });
    }
    ListHelpVideo = placed(new ListView(FrHelpVideoList), "ListHelpVideo", 150, 1440, innerW, frameH - 1620);
    ListHelpVideo->setStyleSheet(QStringLiteral("QTreeView::item { min-height: 32px; }"));
    ListModel& rows = ListHelpVideo->model();
    rows.Name = QStringLiteral("ListHelpVideo");
    rows.addColumn(QStringLiteral("Funzione"), 4701);
    // The two link columns are data carriers of zero width. Their positions matter: the list is
    // filled and read back through sub-items 1 and 2, so a column put before them would shift
    // both.
    rows.addColumn(QStringLiteral("Link Video"), 0);
    rows.addColumn(QStringLiteral("Link Doc"), 0);
    rows.addColumn(QStringLiteral("Descrizione"), 6000);
    FrVideoHelpBrowser = placedControl<QGroupBox>(this, QStringLiteral("FrVideoHelpBrowser"), QStringLiteral("Visualizzazione Help Video"),
                                                  120, 120, frameW, frameH);
    LblVideo = placedControl<QLabel>(FrVideoHelpBrowser, QStringLiteral("LblVideo"), QString(), 240, 480, frameW - 480, 3600);
    LblVideo->setWordWrap(true);
    CmdChiudiFrVideo = placedControl<QPushButton>(FrVideoHelpBrowser, QStringLiteral("CmdChiudiFrVideo"), QStringLiteral("Chiudi"),
                                                  frameW - 3000, frameH - 1260, 2760, 1020);
    // Both frames start hidden because they cover the same rectangle; Form_Load shows the list one
    // as its last step.
    FrVideoHelpBrowser->hide();
    FrHelpVideoList->hide();
    StampaHelp = placedControl<QPushButton>(this, QStringLiteral("StampaHelp"), QStringLiteral("Stampa"), width - 6120, height - 1200, 2760, 1020);
    CmdUscita = placedControl<QPushButton>(this, QStringLiteral("CmdUscita"), QStringLiteral("Esci"), width - 2880, height - 1200, 2760, 1020);
    createSkinArrays();
    connect(ListHelpVideo, &ListView::ItemClick, this, [this] { ListHelpVideo_Click(); });
    connect(CmdChiudiFrVideo, &QPushButton::clicked, this, [this] { CmdChiudiFrVideo_Click(); });
    connect(StampaHelp, &QPushButton::clicked, this, [this] { ClickPulsante(1); });
    connect(CmdUscita, &QPushButton::clicked, this, [this] { ClickPulsante(2); });
    centerWindow(this);
}

// Each step has its own guard, so a failure in one, such as drawing a key, does not keep the list
// from being filled and shown.
void FrmHelpVideo::Form_Load() {
    const auto step = [this](const std::function<void()>& f) { guard(QStringLiteral("Form_Load"), f); };
    step([&] { createSkinElements(*this, 1, 41); });
    step([&] {
        // Must come before the option step, which draws StampaHelp again to suit the chosen mode;
        // in the reverse order this plain drawing would replace that one.
        DisegnaTasto(CmdUscita, 3, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(StampaHelp, 2, QStringLiteral("Marrone"), 1, this, 0);
    });
    step([&] {
        // A missing entry counts as video, and upper or lower case makes no difference. Other
        // values choose the document: "vero" gives video, "1" gives document.
        const bool video = LeggiIni(setUp(), QStringLiteral("Help"), QStringLiteral("Video"), QStringLiteral("Vero")).toUpper() == QLatin1String("VERO");
        OptVideo.at(video ? 0 : 1)->setChecked(true);
        // setChecked() does not emit clicked(), so the handler is called by hand. It also writes
        // the setting back in its standard spelling: "VERO" becomes "Vero", "1" becomes "Falso".
        OptVideo_Click(video ? 0 : 1);
    });
    step([&] { CaricaSfondoForm(*this); });
    // Needs no step around it, as it guards its own body.
    CaricaListaHelpVideo();
    step([&] { FrHelpVideoList->show(); });
}

void FrmHelpVideo::CaricaListaHelpVideo() {
    guard(QStringLiteral("CaricaListaHelpVideo"), [this] {
        ListModel& rows = ListHelpVideo->model();
        // Emptied first, so that a second call does not list the topics twice.
        rows.clear();
        for (const HelpTopic& t : helpTopics(station().workingMode)) {
            ListItem& r = rows.add(t.title);
            r.setSubItems(1, t.video);
            if (!t.manual.isEmpty()) r.setSubItems(2, t.manual);
        }
        rows.changed();
    });
}

// The argument is ignored: the state is read from the first button, which is already updated when
// clicked() arrives and which Form_Load sets before its call.
void FrmHelpVideo::OptVideo_Click(int) {
    guard(QStringLiteral("OptVideo_Click"), [this] {
        const bool video = OptVideo.at(0)->isChecked();
        DisegnaTasto(StampaHelp, 2, QStringLiteral("Marrone"), video ? 2 : 1, this, 0);
        ScriviIni(setUp(), QStringLiteral("Help"), QStringLiteral("Video"), video ? QStringLiteral("Vero") : QStringLiteral("Falso"));
    });
}

void FrmHelpVideo::ListHelpVideo_Click() {
    // Each step on its own: a step that fails (no row selected, no web address) is logged and the
    // next one still runs.
    const QString procedure = QStringLiteral("ListHelpVideo_Click ");
    const ListModel& rows = ListHelpVideo->model();
    const int index = rows.selectedIndex();
    if (OptVideo.at(0)->isChecked()) {
        guard(procedure, [&] {
            const ListItem& row = rows.item(index);
            const QString address = row.SubItems(1).trimmed();
            // Set before the page is opened, so title and address can be read in the frame even if
            // opening fails.
            LblVideo->setText(row.Text.trimmed() + QStringLiteral("\n\n") + address);
            openWebPage(address, procedure);
        });
        guard(procedure, [&] {
            FrVideoHelpBrowser->show();
            FrHelpVideoList->hide();
        });
        return;
    }
    guard(procedure, [&] {
        const QString manual = rows.item(index).SubItems(2).trimmed();
        // For the topic "- Prima Nota" the manual is PRIMA_NOTA, giving \Manuale\PRIMA_NOTA.Pdf
        // under the program folder; localPath then turns the backslash form into a path for the
        // platform.
        openDocument(platform::localPath(station().programFolder + QStringLiteral("\\Manuale\\") + manual + QStringLiteral(".Pdf")));
    });
}

void FrmHelpVideo::CmdChiudiFrVideo_Click() {
    FrVideoHelpBrowser->hide();
    FrHelpVideoList->show();
}

void FrmHelpVideo::ClickPulsante(int index) {
    // Guarded apart from the action, so a failing key effect cannot stop the window from closing.
    guard(QStringLiteral("EseguiPulsante"), [&] { EffettoTasto(index, this, 1); });
    // Indexes count from 0 here, while DisegnaTasto numbers the same keys from 1: Esci sends 2 and
    // is drawn as 3.
    if (index + 1 == 3) CmdUscita_Click();
}

void FrmHelpVideo::CmdUscita_Click() {
    guard(QStringLiteral("CmdUscita_Click"), [this] { Unload(); });
}
