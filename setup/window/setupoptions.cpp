// The set-up window's option switches, fonts, colours, pictures, print logo and station warehouse.
#include "setup/window/setuppuntocassa.h"

#include "core/base/errorlog.h"

#include "core/dialogs/fontchooser.h"
#include "core/base/stationstate.h"
#include "core/base/wincolor.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/skinelements.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "platform/paths.h"
#include "setup/settings/setupapply.h"
#include "setup/settings/setuplooks.h"
#include "setup/settings/setupswitches.h"
#include "warehouse/warehouses.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {


// One group box of the option grid. The name doubles as the key under which buildOptions files the
// box, and the frame named by a setup switch is looked up there, so renaming an entry means
// renaming it in the switch table too. rows is a row span: FrStampaCentri takes rows 0 and 1 of
// column 0 on tab 2, which leaves column 1 of those rows for the two printer font frames.
struct FrameSpec {
    const char* name;
    const char* caption;
    int tab;
    int row, col, rows = 1;
};
// Frames of the switches: tab, and place in the tab's option grid (sized for 800x600).
const FrameSpec kFrames[] = {
    {"FrModalitaOperative", "Modalità Operative", 0, 0, 0, 2},
    {"FrSuono", "Emissione Suono per", 0, 2, 0},
    {"FrVisualizzazioneProdotti", "Modalità Visualizzazione Prodotti", 0, 0, 1},
    {"FrImmagineProdotto", "Immagine prodotto", 0, 1, 1, 2},
    {"FrStampaCentri", "Stampa Centri Produzione", 2, 0, 0, 2},
    {"FrMenuFunzioni", "Visualizzazione del Menù Funzioni", 6, 0, 0},
    {"FrColli", "Ordini Clienti/Fornitori", 6, 0, 1},
    {"FrPresaOrdine", "Presa Ordine", 8, 0, 0},
    {"FrPostazioniRete", "Postazioni di rete", 8, 0, 1},
    {"FrCorrispettivi", "Stampa Corrispettivi", 8, 1, 0, 2},
    {"FrOpzioniHotel", "Opzioni Hotel", 9, 0, 0},
};

// Caption and tab number of each font frame; the tab is kept as text and converted in
// buildOptions. The position in this table is the font's index, cast to SetupFont elsewhere, so
// this table, kFontControls and the place table in buildOptions must keep the same order.
const char* kFontFrames[][2] = {{"Font Liste", "6"},           {"Font Prodotti", "0"},          {"Font Scontrino Video", "0"},
                                {"Font Prodotti Tavolo", "8"}, {"Stampanti USB-Parallela", "2"}, {"Stampanti driver Win", "2"}};
// Each font frame's button and its value labels: name, size, bold, italic.
const struct {
    // Besides naming the push button, this text with "_Click" added becomes the procedure name
    // that CmdCambiaFont_Click hands to guard.
    const char* button;
    const char* labels[4];
} kFontControls[] = {
    {"CmdCambiaFontLista", {"lblFontLista", "LblDimLista", "lblGrassettoL", "lblCorsivoL"}},
    {"cmdCambiaFontPortatexx", {"lblFontP", "lblDimensioneP", "lblGrassettoP", "lblCorsivoP"}},
    {"CmdCambiaScontrino", {"LblfontSc", "LbldimSc", "LblBoldSc", "LblCorSc"}},
    {"cmdCambiaFontTavoli", {"LblFontProdottoZorid", "LblDimProdZorid", "lblGrasProdZorid", "lblCorProdZorid"}},
    {"CmdCambiaFont", {"LblFtName", "LblFtSize", "LblFtBold", "LblFtCorsivo"}},
    {"CmdFontStampa", {"FntDriver", "DimDriver", "GrassettoDriver", "CorsivoDriver"}},
};
const char* kFontCaptions[] = {"Font", "Dimens.", "Grassetto", "Corsivo"};
// Row captions of the table colour frame, matched by position with the tableColours entries in
// buildOptions. Reordering one list without the other would put a caption beside another state's
// swatch.
const char* kTableStates[] = {"Colore Tavolo Libero", "Colore Tavolo Occupato", "Colore Tavolo Prenotato", "Colore Tavolo Preconto"};
// Captions by palette slot, where the index is also the slot number given to paletteColour and
// storePaletteColour. A slot with an empty caption still gets its controls but they stay hidden,
// so the numbering has no gaps. If kPaletteSlots grows, add strings here: a missing one would be a
// null pointer, and buildOptions reads the first character of each.
const char* kPalette[kPaletteSlots] = {"Sfondo Principale", "Sfondo Secondario", "Sfondo Lista Principale Dati",
                                       "Sfondo Lista Secondaria Dati", "", "", "", "Scritta Lista Principale Dati",
                                       "Scritta Lista Secondaria Dati", "", "Scritte su sfondo Principale",
                                       "Scritte su Sfondo Secondario"};

QPushButton* key(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = namedControl<QPushButton>(parent, name, caption);
    b->setMinimumHeight(26);
    return b;
}

// The label's background is more than decoration: CmdApplicaColore_Click reads the chosen colour
// back from it. Without autoFillBackground Qt would not paint the palette background of a plain
// label.
QLabel* swatch(QWidget* parent, const QString& name) {
    auto* l = namedControl<QLabel>(parent, name);
    l->setMinimumSize(40, 24);
    l->setAutoFillBackground(true);
    return l;
}

// With scaled contents the picture is stretched to the label's size, so its proportions on screen
// need not be those of the file.
QLabel* preview(QWidget* parent, const QString& name) {
    auto* l = namedControl<QLabel>(parent, name);
    l->setMinimumSize(120, 90);
    l->setScaledContents(true);
    l->setFrameShape(QFrame::Box);
    return l;
}

// A file that does not load leaves the pixmap null, and setting that clears the label.
// choosePicture differs here: it keeps the old picture when the load fails.
void showPicture(QLabel* l, const QString& file) {
    QPixmap p;
    p.load(platform::localPath(file));
    l->setPixmap(p);
}

}  // namespace

// Returns the stored function by reference, so a caller can either run it, as in
// colourChooser()(preset), or assign another one in place of the dialog. The static keeps that
// replacement for every window of the class.
std::function<std::optional<qint32>(qint32)>& SetUpPuntoCassa::colourChooser() {
    static std::function<std::optional<qint32>(qint32)> chooser = [](qint32 preset) -> std::optional<qint32> {
        const QColor c = QColorDialog::getColor(toQColor(static_cast<WinColor>(preset)));
        // QColorDialog returns an invalid colour on cancel. Turning it into nullopt keeps a cancel
        // apart from every real colour value, so the callers can return without touching the
        // swatch.
        if (!c.isValid()) return std::nullopt;
        return static_cast<qint32>(fromQColor(c));
    };
    return chooser;
}

std::function<std::optional<QFont>(const QFont&)>& SetUpPuntoCassa::fontChooser() {
    static std::function<std::optional<QFont>(const QFont&)> chooser = &chooseFontOnScreen;
    return chooser;
}

// Replaceable in the same way as the colour and font choosers. The dialog gives an empty string on
// cancel, which choosePicture takes as no choice; the folder passes through localPath because
// callers build it with backslashes.
std::function<QString(const QString&)>& SetUpPuntoCassa::fileChooser() {
    static std::function<QString(const QString&)> chooser = [](const QString& folder) {
        return QFileDialog::getOpenFileName(nullptr, QString(), platform::localPath(folder),
                                            QStringLiteral("Image file (*.jpg *.bmp *.gif *.tif *.Jpg)"),
                                            nullptr, QFileDialog::ReadOnly);
    };
    return chooser;
}

// Builds the controls and their connections; the values come later from loadOptions. PrinterPages
// must already have its second page and CkOcx must already exist, and tabs must reach index 9, as
// the hotel frame goes there.
void SetUpPuntoCassa::buildOptions(const QList<QWidget*>& tabs) {
    // One grid of frames per tab, under what the tab already holds.
    QMap<int, QGridLayout*> grids;
    // Tab 2 is the exception: its frames go on the second page of the PrinterPages stack and not
    // on the tab widget itself.
    const auto host = [&](int tab) { return tab == 2 ? PrinterPages->widget(1) : tabs[tab]; };
    const auto grid = [&](int tab) {
        // The grid of a tab is made on first use and then shared by switch frames, fonts, colours
        // and pictures, so their row and column numbers must not collide within a tab.
        if (!grids.contains(tab)) {
            auto* g = new QGridLayout;
            g->setSpacing(2);
            // Before the closing stretch of a column of frames; below the frames of a grid.
            if (!host(tab)->layout()) new QVBoxLayout(host(tab));
            if (auto* v = qobject_cast<QBoxLayout*>(host(tab)->layout())) {
                // A closing stretch has to stay last or it would push the grid away from the
                // frames above. With three items of which the last is a spacer, the grid goes in
                // at index 2; without a spacer it goes in at index 3, the end.
                const bool stretchLast = v->count() > 0 && v->itemAt(v->count() - 1)->spacerItem();
                v->insertLayout(stretchLast ? v->count() - 1 : v->count(), g);
            }
            grids[tab] = g;
        }
        return grids[tab];
    };
    QMap<QString, QGroupBox*> frames;
    for (const FrameSpec& f : kFrames) {
        auto* fr = namedControl<QGroupBox>(host(f.tab), QString::fromLatin1(f.name), QString::fromUtf8(f.caption));
        auto* v = new QVBoxLayout(fr);
        v->setContentsMargins(6, 0, 6, 2);
        v->setSpacing(1);
        grid(f.tab)->addWidget(fr, f.row, f.col, f.rows, 1);
        frames[QString::fromLatin1(f.name)] = fr;
    }
    // A check box is as wide as its caption, so a finger anywhere on it ticks it.
    const auto addTo = [&](const QString& frame, QWidget* w) {
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) w->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        static_cast<QVBoxLayout*>(frames[frame]->layout())->addWidget(w);
    };
    // The switch table drives the boxes: each entry needs a frame listed in kFrames, because an
    // unknown name makes QMap's operator[] return a null frame that addTo would then dereference.
    // CkOcx is only registered and connected here, since the box itself is created elsewhere.
    for (const SetupSwitch& s : setupSwitches()) {
        const QString name = QString::fromLatin1(s.control);
        QCheckBox* box = name == QLatin1String("CkOcx") ? CkOcx : nullptr;
        if (!box) {
            box = namedControl<QCheckBox>(frames[QString::fromLatin1(s.frame)], name, QString::fromUtf8(s.caption));
            addTo(QString::fromLatin1(s.frame), box);
        }
        switches[name] = box;
        // The handler carries the control's name and finds the box again through the switches map,
        // so the map entry has to be in place before a toggle can arrive.
        connect(box, &QCheckBox::toggled, this, [this, name] { switch_Click(name); });
    }
    // Beeps
    ckBeepReparto = namedControl<QCheckBox>(frames["FrSuono"], "ckBeepReparto", "Scelta Reparto");
    ckBeepErrore = namedControl<QCheckBox>(frames["FrSuono"], "ckBeepErrore", "Errore Digitazione");
    for (QCheckBox* b : {ckBeepReparto, ckBeepErrore}) {
        addTo("FrSuono", b);
        connect(b, &QCheckBox::toggled, this, [this] { markChanged(); });
    }
    // Products per page and colouring
    auto* perPage = new QWidget(frames["FrVisualizzazioneProdotti"]);
    auto* pl = new QHBoxLayout(perPage);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(new QLabel(QStringLiteral("N.Prodotti per pagina"), perPage));
    CmbPortatePagina = namedControl<QComboBox>(perPage, "CmbPortatePagina");
    CmbPortatePagina->setEditable(true);
    pl->addWidget(CmbPortatePagina);
    addTo("FrVisualizzazioneProdotti", perPage);
    // The box is editable, and currentTextChanged reports typed text as well as a picked entry, so
    // both mark the window as changed.
    connect(CmbPortatePagina, &QComboBox::currentTextChanged, this, [this] { markChanged(); });
    optColori.place(0, namedControl<QRadioButton>(this, "optColori", "Colori per prezzo"));
    optColori[0]->hide();  // in the hidden price frame
    // Qt refuses to uncheck the checked button of an auto-exclusive group. With that turned off,
    // the handler below can clear option 0 by code when a visible option is chosen.
    optColori[0]->setAutoExclusive(false);
    for (int i = 1; i <= 2; ++i) {
        optColori.place(i, namedControl<QRadioButton>(frames["FrVisualizzazioneProdotti"], "optColori",
                                                      i == 1 ? QStringLiteral("Colori casuali") : QStringLiteral("Nessun colore")));
        addTo("FrVisualizzazioneProdotti", optColori[i]);
    }
    for (int i = 0; i <= 2; ++i)
        connect(optColori[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled also fires for the button that is being left; only the one switched on may
            // act, or a single choice would be handled twice.
            if (!on) return;
            guard("optColori_Click", [this, i] {
                if (i > 0) optColori[0]->setChecked(false);  // the hidden option leaves with a visible choice
                // Option 0 is tested first, which is why it has to be cleared before this line.
                // Picking option 2 after a hidden 0 gives 0 off and 1 off, hence colouring 2; with
                // 0 still on the result would be 0.
                productColouring(optColori[0]->isChecked() ? 0 : optColori[1]->isChecked() ? 1 : 2);
                markChanged();
            });
        });
    const char* modes[] = {"Immagine in sfondo", "Immagine su pulsante", "Metà immagine e metà descrizione", "Solo immagine",
                           "Nessuna immagine"};
    // The button's index is the mode number passed to storePictureMode and expected back from
    // loadPictureMode, so new modes belong at the end of the list.
    for (int i = 0; i < 5; ++i) {
        OptImmagine.place(i, namedControl<QRadioButton>(frames["FrImmagineProdotto"], "OptImmagine", QString::fromUtf8(modes[i])));
        addTo("FrImmagineProdotto", OptImmagine[i]);
        connect(OptImmagine[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) guard("OptImmagine_Click", [i] { storePictureMode(i); });
        });
    }
    CkSfondoPulsante = namedControl<QCheckBox>(frames["FrMenuFunzioni"], "CkSfondoPulsante", "Sfondo pulsanti");
    addTo("FrMenuFunzioni", CkSfondoPulsante);
    CkSfondoProdotti = namedControl<QCheckBox>(frames["FrPresaOrdine"], "CkSfondoProdotti", "Sfondo colore prodotti casuale");
    addTo("FrPresaOrdine", CkSfondoProdotti);
    // Each change goes to the stored key and to the live settings together. loadOptions sets these
    // boxes by setChecked, so loading a value that differs from the box's current state runs this
    // handler as well.
    connect(CkSfondoPulsante, &QCheckBox::toggled, this, [](bool on) {
        writeSetupKey("SfondoPulsante", on ? QStringLiteral("Vero") : QStringLiteral("Falso"));
        interfaceSettings().SfondoPulsante = on;
    });
    connect(CkSfondoProdotti, &QCheckBox::toggled, this, [](bool on) {
        writeSetupKey("SfondoAutomatico", on ? QStringLiteral("Vero") : QStringLiteral("Falso"));
        stationSettings().SfondoAutomatico = on;
    });
    // Station warehouse and cash points
    CbMagazzino = namedControl<QComboBox>(frames["FrModalitaOperative"], "CbMagazzino");
    addTo("FrModalitaOperative", CbMagazzino);
    LstMagazzini = new ListView(frames["FrModalitaOperative"]);
    LstMagazzini->setObjectName("LstMagazzini");
    LstMagazzini->model().addColumn(QStringLiteral("Id"), 600);
    LstMagazzini->model().addColumn(QStringLiteral("Name"), 1800);
    LstMagazzini->setMinimumHeight(40);
    addTo("FrModalitaOperative", LstMagazzini);
    // activated is sent for a user's choice only, not for changes made by code. loadOptions can
    // therefore fill the box and set its text without storing a warehouse or asking for a restart.
    connect(CbMagazzino, &QComboBox::activated, this, [this] { CbMagazzino_Click(); });
    connect(LstMagazzini, &QAbstractItemView::clicked, this, [this] { LstMagazzini_Click(); });

    // Fonts
    for (int k = 0; k < 6; ++k) {
        const int tab = QString::fromLatin1(kFontFrames[k][1]).toInt();
        auto* fr = namedControl<QGroupBox>(host(tab), QStringLiteral("FrFont%1").arg(k), QString::fromUtf8(kFontFrames[k][0]));
        if (k == 4) FrStampantiParallela = fr;
        auto* g = new QGridLayout(fr);
        g->setContentsMargins(6, 0, 6, 2);
        for (int i = 0; i < 4; ++i) {
            auto* caption = namedControl<QLabel>(fr, "lblFont", QString::fromUtf8(kFontCaptions[i]));
            g->addWidget(caption, 0, i);
            // The value labels of all fonts lie in one flat array, four to a font in the order
            // name, size, bold, italic. Font 2's italic label is 4 * 2 + 3 = slot 11; loadOptions
            // and CmdCambiaFont_Click use the same sum.
            LblFont.place(4 * k + i, namedControl<QLabel>(fr, QString()))->setObjectName(kFontControls[k].labels[i]);
            g->addWidget(LblFont[4 * k + i], 1, i);
        }
        CmdCambiaFont.place(k, key(fr, QString(), QStringLiteral("Cambia Carattere")))->setObjectName(kFontControls[k].button);
        g->addWidget(CmdCambiaFont[k], 0, 4, 2, 1);
        connect(CmdCambiaFont[k], &QPushButton::clicked, this, [this, k] { CmdCambiaFont_Click(k); });
        // Row and column in the tab's grid: list font on "Set-Up Programma", product and receipt fonts
        // under the cash-desk frames, printer fonts beside the ticket switches, dish keys on the restaurant tab.
        const int place[6][2] = {{1, 0}, {3, 0}, {3, 1}, {2, 1}, {0, 1}, {1, 1}};
        grid(tab)->addWidget(fr, place[k][0], place[k][1]);
    }
    // Table colours
    auto* tables = namedControl<QGroupBox>(tabs[8], "FrColoriTavoli", QStringLiteral("Colori Tavoli"));
    auto* tg = new QGridLayout(tables);
    tg->setContentsMargins(6, 2, 6, 2);
    tg->setVerticalSpacing(2);
    // The first two fields are references to the window's own pointer members, so assigning
    // t.preview and t.change in the loop fills those members. tableColourPreview depends on that
    // having happened.
    const struct {
        QLabel*& preview;
        QPushButton*& change;
        const char *previewName, *changeName;
        void (SetUpPuntoCassa::*click)();
    } tableColours[] = {
        {picColoreLibero, cmdColTavLibero, "picColoreLibero", "cmdColTavLibero", &SetUpPuntoCassa::cmdColTavLibero_Click},
        {picColoreOccupato, cmdColTavOccupato, "picColoreOccupato", "cmdColTavOccupato", &SetUpPuntoCassa::cmdColTavOccupato_Click},
        {picColorePrenotato, cmdColTavPrenotato, "picColorePrenotato", "cmdColTavPrenotato",
         &SetUpPuntoCassa::cmdColTavPrenotato_Click},
        {picColorePreconto, cmdColorePreconto, "picColorePreconto", "cmdColorePreconto", &SetUpPuntoCassa::cmdColorePreconto_Click},
    };
    for (int i = 0; i < 4; ++i) {
        const auto& t = tableColours[i];
        tg->addWidget(new QLabel(QString::fromUtf8(kTableStates[i]), tables), i, 0);
        t.preview = swatch(tables, QString::fromLatin1(t.previewName));
        t.change = key(tables, QString::fromLatin1(t.changeName), QStringLiteral("Cambia"));
        tg->addWidget(t.preview, i, 1);
        tg->addWidget(t.change, i, 2);
        connect(t.change, &QPushButton::clicked, this, t.click);
    }
    grid(8)->addWidget(tables, 1, 1);
    // Palette
    auto* palette = namedControl<QGroupBox>(tabs[3], "FrColori", QStringLiteral("Colori dei moduli del programma"));
    auto* cg = new QGridLayout(palette);
    cg->setContentsMargins(6, 2, 6, 2);
    cg->setVerticalSpacing(2);
    int shown = 0;
    for (int i = 0; i < kPaletteSlots; ++i) {
        auto* label = namedControl<QLabel>(palette, QStringLiteral("LblPic%1").arg(i), QString::fromUtf8(kPalette[i]));
        PicColore.place(i, swatch(palette, "PicColore"));
        CmdColore.place(i, key(palette, "CmdColore", QStringLiteral("Cambia")));
        CmdApplicaColore.place(i, key(palette, "CmdApplicaColore", QStringLiteral("Applica")));
        // Apply stays out of sight until CmdColore_Click brings it up for this slot.
        CmdApplicaColore[i]->hide();
        connect(CmdColore[i], &QPushButton::clicked, this, [this, i] { CmdColore_Click(i); });
        connect(CmdApplicaColore[i], &QPushButton::clicked, this, [this, i] { CmdApplicaColore_Click(i); });
        if (*kPalette[i] == 0) {
            for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(PicColore[i]), static_cast<QWidget*>(CmdColore[i])}) w->hide();
            continue;
        }
        // Position follows the count of shown slots, not the slot number, so hidden slots leave no
        // holes. Two slots share a row and each takes four columns: with shown at 3 the next goes
        // to row 1, column 4, and with shown at 4 to row 2, column 0.
        const int r = shown / 2, c = (shown % 2) * 4;
        cg->addWidget(label, r, c);
        cg->addWidget(PicColore[i], r, c + 1);
        cg->addWidget(CmdColore[i], r, c + 2);
        cg->addWidget(CmdApplicaColore[i], r, c + 3);
        ++shown;
    }
    grid(3)->addWidget(palette, 0, 0);
    // Pictures and logo
    auto* images = namedControl<QGroupBox>(tabs[4], "FrImmagini",
                                           QStringLiteral("Definizione Logo di Stampa e sfondi dei vari moduli del programma"));
    auto* ig = new QGridLayout(images);
    const char* titles[] = {"Immagine Sfondo Principale", "Immagine Sfondo Moduli", "Logo di stampa"};
    QGroupBox* pf[3];
    for (int i = 0; i < 3; ++i) {
        pf[i] = namedControl<QGroupBox>(images, QStringLiteral("FrImmagine%1").arg(i), QString::fromUtf8(titles[i]));
        // Creating the layout with the frame as parent installs it there; the loop over columns
        // further down fetches it again through layout().
        new QVBoxLayout(pf[i]);
        ig->addWidget(pf[i], 0, i);
    }
    ImgImmagine = preview(pf[0], "ImgImmagine");
    CmdImmagine = key(pf[0], "CmdImmagine", QStringLiteral("Cambia Immagine"));
    CmdApplicaImmagine = key(pf[0], "CmdApplicaImmagine", QStringLiteral("Applica"));
    ImgSfondoModuli = preview(pf[1], "ImgSfondoModuli");
    CmdSfondoFunzioni = key(pf[1], "CmdSfondoFunzioni", QStringLiteral("Cambia Immagine"));
    CmdApplicaSfondo = key(pf[1], "CmdApplicaSfondo", QStringLiteral("Applica"));
    PicLogo = preview(pf[2], "PicLogo");
    LblMargine = namedControl<QLabel>(pf[2], "LblMargine", QStringLiteral("(200x200) 24 bit .Bmp"));
    LblMargine->setAlignment(Qt::AlignCenter);
    TxtLogoMargini = namedControl<QLineEdit>(pf[2], "TxtLogoMargini");
    TxtLogoMargini->setMinimumHeight(28);
    CmdCambiaLogo = key(pf[2], "CmdCambiaLogo", QStringLiteral("Cambia Immagine"));
    CmdApplicaLogo = key(pf[2], "CmdApplicaLogo", QStringLiteral("Applica"));
    // Top-to-bottom order of each picture frame. These controls were created without a place in a
    // layout, so one left out of this list would not be arranged.
    const QList<QList<QWidget*>> columns = {{ImgImmagine, CmdImmagine, CmdApplicaImmagine},
                                            {ImgSfondoModuli, CmdSfondoFunzioni, CmdApplicaSfondo},
                                            {PicLogo, LblMargine, TxtLogoMargini, CmdCambiaLogo, CmdApplicaLogo}};
    for (int i = 0; i < 3; ++i)
        for (QWidget* w : columns[i]) static_cast<QVBoxLayout*>(pf[i]->layout())->addWidget(w);
    // The Apply buttons and the margin field appear only while a newly picked picture waits to be
    // applied.
    for (QWidget* w : {static_cast<QWidget*>(CmdApplicaImmagine), static_cast<QWidget*>(CmdApplicaSfondo),
                       static_cast<QWidget*>(CmdApplicaLogo), static_cast<QWidget*>(TxtLogoMargini)})
        w->hide();
    auto* note = namedControl<QLabel>(tabs[4], "LblImmagini",
                                      QString::fromUtf8("Il logo di stampa viene utilizzato in tutti i documenti stampati, salvati o "
                                                        "inviati per mail. Le immagini di sfondo servono a rendere più personale "
                                                        "l'uso del programma."));
    note->setWordWrap(true);
    grid(4)->addWidget(images, 0, 0);
    grid(4)->addWidget(note, 1, 0);
    connect(CmdImmagine, &QPushButton::clicked, this, [this] { CmdImmagine_Click(); });
    connect(CmdApplicaImmagine, &QPushButton::clicked, this, [this] { CmdApplicaImmagine_Click(); });
    connect(CmdSfondoFunzioni, &QPushButton::clicked, this, [this] { CmdSfondoFunzioni_Click(); });
    connect(CmdApplicaSfondo, &QPushButton::clicked, this, [this] { CmdApplicaSfondo_Click(); });
    connect(CmdCambiaLogo, &QPushButton::clicked, this, [this] { CmdCambiaLogo_Click(); });
    connect(CmdApplicaLogo, &QPushButton::clicked, this, [this] { CmdApplicaLogo_Click(); });
}

// Fills the controls from the stored settings, which requires buildOptions to have run. Each group
// goes through loadStep as a step of its own. Many of the setters fire the same signals as a
// user's click, so handlers run during loading too.
void SetUpPuntoCassa::loadOptions() {
    const auto step = [this](const std::function<void()>& f) { loadStep(f); };
    // Warehouse first, as the window's load has it.
    step([this] {
        ListModel all;
        CaricaMagazzini(all, false);
        CbMagazzino->clear();
        // ListModel counts its items from 1, unlike the Qt containers used elsewhere here, so the
        // loop runs up to and including count().
        for (int i = 1; i <= all.count(); ++i) CbMagazzino->addItem(all.item(i).Text);
        CbMagazzino->addItem(QStringLiteral(" "));
        CbMagazzino->setEditable(true);
        CbMagazzino->setEditText(QStringLiteral(" "));
        CaricaMagazzini(LstMagazzini->model(), true);
        LstMagazzini->model().changed();
        // Comes last because clear(), addItem() and the blank text before it would overwrite the
        // name of the station's warehouse.
        CbMagazzino->setEditText(stationWarehouseName());
    });
    step([this] {
        for (int k = 0; k < 6; ++k) {
            const FontLabels l = fontLabels(static_cast<SetupFont>(k));
            const QString texts[] = {l.name, l.size, l.bold, l.italic};
            for (int i = 0; i < 4; ++i) LblFont[4 * k + i]->setText(texts[i]);
        }
    });
    // Switches; sizes and colours belongs to the station profile.
    for (const SetupSwitch& s : setupSwitches())
        if (qstrcmp(s.control, "CheckTaglieColori") != 0) step([this, &s] { loadSwitch(s.control); });
    step([this] {
        CkSfondoPulsante->setChecked(interfaceSettings().SfondoPulsante);
        CkSfondoProdotti->setChecked(stationSettings().SfondoAutomatico);
        for (TableState t : {TableState::Libero, TableState::Occupato, TableState::Prenotato, TableState::Preconto})
            setBackColor(tableColourPreview(t), static_cast<WinColor>(tableColour(t)));
    });
    step([this] {
        const int mode = loadPictureMode();
        // A negative mode means that no button is to be checked. Any other value is used directly
        // as an index and must lie between 0 and 4.
        if (mode >= 0) OptImmagine[mode]->setChecked(true);
    });
    step([this] {
        for (int i = 0; i < kPaletteSlots; ++i) setBackColor(PicColore[i], static_cast<WinColor>(paletteColour(i)));
    });
    step([this] {
        ImgImmagine->show();
        showPicture(ImgImmagine, shownPicture(storedMainPicture()));
        ImgSfondoModuli->show();
        showPicture(ImgSfondoModuli, shownPicture(loadBackground()));
    });
    step([this] {
        // With a null logo path the label is left alone and nothing is loaded.
        if (!logoPathIsNull()) showPicture(PicLogo, shownPicture(logoPath()));
    });
}

// Setting a box ticked runs its click.
void SetUpPuntoCassa::loadSwitch(const char* control) {
    const SetupSwitch& s = setupSwitch(control);
    QCheckBox* b = switches.value(QString::fromLatin1(s.control));
    // Only a switch that is to be shown as on is acted upon; for the others the box keeps its
    // state and no click runs.
    if (switchShown(s)) {
        // setChecked(true) on a box that is already ticked sends no toggled signal, so the click
        // is called directly in that case. Either way switch_Click runs once.
        if (b->isChecked()) switch_Click(b->objectName());
        else b->setChecked(true);
    }
}

void SetUpPuntoCassa::loadProductColouring() {
    // "Per Prezzo" belongs to the hidden option 0: shown there, the live value stays as it is.
    const QString live = cashDeskSettings().COLORE_PRODOTTI;
    optColori[0]->setChecked(live == QLatin1String("Per Prezzo"));
    if (live == QLatin1String("Casuale")) optColori[1]->setChecked(true);
    else if (live != QLatin1String("Per Prezzo")) optColori[2]->setChecked(true);
}

// Runs for user toggles and for loadSwitch alike, and takes the new state from the box itself. The
// lambda holds control by reference, so it must not be kept beyond this call.
void SetUpPuntoCassa::switch_Click(const QString& control) {
    guard(control + QStringLiteral("_Click"), [this, &control] {
        const SetupSwitch& s = setupSwitch(control.toLatin1().constData());
        QCheckBox* b = switches.value(control);
        switchClicked(s, b->isChecked());
        // Only switches of the Apply kind count as a pending change of the window; for the rest
        // nothing follows switchClicked here.
        if (s.kind == SwitchKind::Apply) markChanged();
        // Sizes and colours governs nothing else of this window.
    });
}

// ---- Colours

void SetUpPuntoCassa::CmdColore_Click(int index) {
    guard("CmdColore_Click", [this, index] {
        CmdApplicaColore[index]->show();
        // lastColour_ is shared with the table colours, so the dialog opens on the colour picked
        // last anywhere in this window and not on the one in this slot's swatch.
        const std::optional<qint32> c = colourChooser()(lastColour_);
        if (!c) return;
        lastColour_ = *c;
        setBackColor(PicColore[index], static_cast<WinColor>(*c));
    });
}

void SetUpPuntoCassa::CmdApplicaColore_Click(int index) {
    guard("CmdApplicaColore_Click", [this, index] {
        CmdApplicaColore[index]->hide();
        // The swatch is the only place where a picked palette colour waits. Several slots can
        // therefore be pending at once, each stored by its own Apply button.
        if (index < kPaletteSlots) storePaletteColour(index, static_cast<qint32>(backColor(PicColore[index])));
        setEsempioProgramma();
    });
}

QLabel* SetUpPuntoCassa::tableColourPreview(TableState state) const {
    switch (state) {
    case TableState::Libero: return picColoreLibero;
    case TableState::Occupato: return picColoreOccupato;
    case TableState::Prenotato: return picColorePrenotato;
    // Leaves the switch for the final return, so the function returns a label on every path.
    case TableState::Preconto: break;
    }
    return picColorePreconto;
}

// A table-state colour takes effect and is stored at the pick.
void SetUpPuntoCassa::pickTableColour(TableState state, const QString& procedure) {
    guard(procedure, [this, state] {
        const std::optional<qint32> c = colourChooser()(lastColour_);
        // On cancel neither the swatch, the stored colour nor lastColour_ changes.
        if (!c) return;
        lastColour_ = *c;
        setBackColor(tableColourPreview(state), static_cast<WinColor>(*c));
        storeTableColour(state, *c);
    });
}

void SetUpPuntoCassa::cmdColTavLibero_Click() { pickTableColour(TableState::Libero, QStringLiteral("cmdColTavLibero_Click")); }
void SetUpPuntoCassa::cmdColTavOccupato_Click() { pickTableColour(TableState::Occupato, QStringLiteral("cmdColTavOccupato_Click")); }
void SetUpPuntoCassa::cmdColTavPrenotato_Click() {
    pickTableColour(TableState::Prenotato, QStringLiteral("cmdColTavPrenotato_Click"));
}
void SetUpPuntoCassa::cmdColorePreconto_Click() { pickTableColour(TableState::Preconto, QStringLiteral("cmdColorePreconto_Click")); }

// ---- Fonts

void SetUpPuntoCassa::CmdCambiaFont_Click(int index) {
    // The index selects a row of kFontControls and four slots of LblFont, both of which hold six
    // fonts, so it is checked before either is read.
    if (index < 0 || index >= 6) return;
    const QString handler = QString::fromLatin1(kFontControls[index].button) + QStringLiteral("_Click");
    guard(handler, [this, index, &handler] {
        const auto font = static_cast<SetupFont>(index);
        FontLabels shown{LblFont[4 * index]->text(), LblFont[4 * index + 1]->text(), LblFont[4 * index + 2]->text(),
                         LblFont[4 * index + 3]->text()};
        QFont preset = lastFont_;
        // The receipt font opens the dialog on the last font picked in this window. The other
        // fonts build their preset from what their labels show at this moment.
        if (font != SetupFont::Scontrino) {
            const FontChoice p = fontPreset(font, shown);
            preset = QFont(p.name);
            // A printer font's size label that is no number (a font never chosen on this station)
            // is logged, and the dialog keeps the size it held.
            bool sized = true;
            if (font == SetupFont::Parallela || font == SetupFont::Driver) {
                shown.size.trimmed().toDouble(&sized);
                // Thrown inside a guard of its own so that the error ends there and the dialog
                // still opens. Thrown directly in the outer body, it would skip everything below.
                if (!sized) guard(handler, [] { throw AppError(13, QStringLiteral("Type mismatch")); });
            }
            // Qt accepts only point sizes above zero, and pointSizeF() is -1 for a font sized in
            // pixels, hence both tests. A printer label "10" parses and p.size is used if
            // positive; a label "abc" does not, and the size of lastFont_ is taken if it has one.
            if (sized && p.size > 0) preset.setPointSizeF(p.size);
            else if (lastFont_.pointSizeF() > 0) preset.setPointSizeF(lastFont_.pointSizeF());
            preset.setBold(p.bold);
            preset.setItalic(p.italic);
        }
        const std::optional<QFont> picked = fontChooser()(preset);
        if (!picked) return;  // a cancelled dialog stores nothing
        lastFont_ = *picked;
        // The labels show the texts that storeFont returns, not the raw values of the picked font,
        // so the screen follows what the storing function reports.
        const FontLabels l = storeFont(font, {picked->family(), picked->pointSizeF(), picked->bold(), picked->italic()});
        const QString texts[] = {l.name, l.size, l.bold, l.italic};
        for (int i = 0; i < 4; ++i) LblFont[4 * index + i]->setText(texts[i]);
        if (font == SetupFont::Lista) setEsempioProgramma();
    });
}

// ---- Pictures and logo

bool SetUpPuntoCassa::choosePicture(QLabel* target, const QString& folder, QString& chosen) {
    // Returns true only for a file that was chosen and could be loaded. On false both the label
    // and chosen keep their former contents, which is why the picture is loaded into a local
    // pixmap before anything is assigned.
    const QString file = fileChooser()(folder);
    if (file.isEmpty()) return false;
    QPixmap p;
    if (!p.load(platform::localPath(file))) return false;
    target->setPixmap(p);
    // Keeps the path as the dialog gave it; localPath is applied only for loading.
    chosen = file;
    return true;
}

void SetUpPuntoCassa::CmdImmagine_Click() {
    guard("CmdImmagine_Click", [this] {
        CmdApplicaImmagine->show();
        if (!choosePicture(ImgImmagine, station().programFolder + QStringLiteral("\\ImmaginiProdotti"), mainPicture_))
            CmdApplicaImmagine->hide();
    });
}

// Works on mainPicture_, which CmdImmagine_Click filled through choosePicture. The button is
// hidden after the store, so if storing throws, it stays up.
void SetUpPuntoCassa::CmdApplicaImmagine_Click() {
    guard("CmdApplicaImmagine", [this] {
        storeMainPicture(mainPicture_);
        CmdApplicaImmagine->hide();
    });
}

void SetUpPuntoCassa::CmdSfondoFunzioni_Click() {
    guard("CmdSfondoFunzioni_Click", [this] {
        CmdApplicaSfondo->show();
        if (!choosePicture(ImgSfondoModuli, station().programFolder + QStringLiteral("\\Images\\Servizio"), background_)) {
            CmdApplicaSfondo->hide();
            return;
        }
        // The module background enters the live settings at the pick, before Apply;
        // CmdApplicaSfondo_Click is the step that stores it.
        interfaceSettings().PercorsoSfondoModuli = pictureSetting(background_);
    });
}

void SetUpPuntoCassa::CmdApplicaSfondo_Click() {
    guard("CmdApplicaSfondo_Click", [this] {
        storeBackground(background_);
        CmdApplicaSfondo->hide();
    });
}

void SetUpPuntoCassa::CmdCambiaLogo_Click() {
    guard("CmdCambiaLogo_Click", [this] {
        CmdApplicaLogo->show();
        if (!choosePicture(PicLogo, station().programFolder + QStringLiteral("\\ImmaginiProdotti"), logo_)) {
            CmdApplicaLogo->hide();
            return;
        }
        // The size hint under the logo now serves as the caption of the margin field: left, top,
        // width, height. CmdApplicaLogo_Click puts the hint and its centring back.
        LblMargine->setText(Traduci(QStringLiteral("Sinistra, Alto, Larghezza, Altezza")));
        LblMargine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        TxtLogoMargini->setText(logoMarginsText());
        TxtLogoMargini->show();
    });
}

void SetUpPuntoCassa::CmdApplicaLogo_Click() {
    const QString proc = QStringLiteral("CmdApplicaLogo_Click");
    // Storing the path and refreshing the main window have separate guards, so a failure in the
    // first does not keep the second from being tried.
    guard(proc, [this] { storeLogoPath(logo_); });
    guard(proc, [this] {
        if (logo_.isEmpty()) return;
        // The main form is asked for by name only once it is known to be loaded, and its logo is
        // replaced only if it has a SkinImage called Logo. In any other case the running window is
        // left as it is.
        if (Form* main = isFormLoaded(QStringLiteral("frmPrincipale")) ? formByName(QStringLiteral("frmPrincipale")) : nullptr)
            if (auto* pic = main->findChild<SkinImage*>(QStringLiteral("Logo"))) pic->loadPicture(logo_);
    });
    CmdApplicaLogo->hide();
    TxtLogoMargini->hide();
    LblMargine->setText(QStringLiteral("(200x200) 24 bit .Bmp"));
    LblMargine->setAlignment(Qt::AlignCenter);
    // Hiding a line edit does not clear it, so the margins typed by the user can still be read
    // here.
    storeLogoMargins(TxtLogoMargini->text());
}

// ---- Station warehouse

void SetUpPuntoCassa::CbMagazzino_Click() {
    guard("CbMagazzino_Click", [this] { storeStationWarehouse(CbMagazzino->currentText()); });
    // Stands outside the guard, so the restart is requested even if storing the warehouse ended in
    // an error.
    setRestartNeeded();
}

// Clicking a row takes that cash point out of the list: it is cleared in storage first, then
// removed from the view, and after a pause the list is loaded again. Each step has its own guard,
// so one that fails does not stop the next.
void SetUpPuntoCassa::LstMagazzini_Click() {
    const QString proc = QStringLiteral("LstMagazzini_Click");
    ListModel& list = LstMagazzini->model();
    if (list.count() == 0) return;
    const int row = LstMagazzini->currentIndex().row();
    // Without a current row Qt gives -1, and the row + 1 below would then be 0, which is no valid
    // position in a model that counts from 1. View row 0 is model item 1.
    if (row < 0) return;
    // Copied before the removal, since the item is gone from the model afterwards.
    const QString id = list.item(row + 1).Text;
    guard(proc, [&] { clearCashPoint(id); });
    guard(proc, [&] {
        list.remove(row + 1);
        list.changed();
    });
    guard(proc, [] { Pausa(1000); });
    // The leading :: selects the function outside the class; inside this method the plain name
    // means the member widget.
    guard(proc, [] { CaricaMagazzini(::LstMagazzini(), true); });
}
