/*
 * Shows a print preview and runs its print and export commands on a model that the window borrows
 * and does not own. Widgets and model are kept alike by two copies: run pulls the boxes into the
 * model, calls the command, then pushes the model back to the widgets. setModel has to come first,
 * because it pushes at once; a pull before that would overwrite the model with blank boxes. The
 * first activation writes the PDF, whose first page is drawn as a picture and fitted to the side
 * panel.
 */
#include "printing/frmanteprimastampa.h"

#include "core/forms/paintnow.h"

#include "core/forms/overpanel.h"

#include "core/forms/loadingpanel.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/base/wincolor.h"
#include "core/base/translation.h"
#include "core/dialogs/askingstep.h"
#include "core/forms/listlook.h"
#include "core/forms/listview.h"
#include "core/forms/form.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/twips.h"
#include "core/forms/mainservices.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "platform/paths.h"
#include "printing/previewloader.h"
#include "printing/previewoutputs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return named(new QPushButton(caption, parent), QString::fromLatin1(name));
}

// The loader shows the preview in this window unless another presenter is installed.
const bool registered = [] {
    // Runs during static initialisation and only hands over the lambda; the window is asked for
    // later, when a preview is presented.
    setDefaultPreviewPresenter([](PreviewModel& model) {
        FrmAnteprimaStampa& w = form<FrmAnteprimaStampa>();
        w.setModel(&model);
        // The window can be deleted while the modal Show is running; the pointer is then null and
        // the model is not taken from a dead window.
        QPointer<FrmAnteprimaStampa> alive(&w);
        w.Show(vbModal);
        // The model is the loader's: the window, unloaded later, lets go of it now.
        if (alive) alive->setModel(nullptr);
    }, true);  // the first activation writes the PDF
    return true;
}();

}  // namespace

FrmAnteprimaStampa::FrmAnteprimaStampa() {
    setCaption(QStringLiteral("Anteprima di Stampa"));
    // Laid out by its grid: on a station of the small screen it is made as large as that screen
    // (shrunk from the large one it kept its proportions and left a band of the window behind).
    if (station().layout1024) setClientTwips(this, 15360, 10500);
    else setClientTwips(this, pixelsToTwips(800), pixelsToTwips(600));
    auto* grid = grid_ = new QGridLayout(this);

    SSTab2 = named(new QTabWidget(this), "SSTab2");
    for (int page = 0; page < 2; ++page) {
        auto* tab = named(new QWidget, QString("FrListeInserimento(%1)").arg(page));
        auto* g = new QGridLayout(tab);
        for (int r = 0; r < 20; ++r) {
            // The two pages share one numbering of 40 columns, ten rows to a block. Page 1 with r
            // = 12 gives k = 32, placed in row 2 with its check box in grid column 2 and its width
            // box in column 3.
            const int k = page * 20 + r;
            CkCampoStampa[k] = named(new QCheckBox(tab), QString("CkCampoStampa(%1)").arg(k));
            TxtLarghezzaCampo[k] = named(new QLineEdit(tab), QString("TxtLarghezzaCampo(%1)").arg(k));
            g->addWidget(CkCampoStampa[k], r % 10, (r / 10) * 2);
            g->addWidget(TxtLarghezzaCampo[k], r % 10, (r / 10) * 2 + 1);
            // clicked comes from the user's action and not from setChecked, so the push that
            // follows can set these boxes without calling this handler again.
            connect(CkCampoStampa[k], &QCheckBox::clicked, this, [this, k](bool on) {
                if (m_) m_->CkCampoStampa_Click(k, on ? 1 : 0);
                push();
            });
            // The width goes to the model at each keystroke without a push, which would set the
            // box's text again and move the caret while the user is typing. textEdited is likewise
            // silent when push calls setText.
            connect(TxtLarghezzaCampo[k], &QLineEdit::textEdited, this, [this, k](const QString& t) {
                if (m_) m_->TxtLarghezzaCampo_Change(k, t);
            });
        }
        SSTab2->addTab(tab, page == 0 ? "Set Colonne 1-20" : "Set Colonne 21-40");
    }
    auto* header = new QWidget;
    auto* h = new QGridLayout(header);
    auto* company = named(new QGroupBox("Intestazione", header), "FrClienti(0)");
    auto* cl = new QVBoxLayout(company);
    for (int i = 0; i < 4; ++i) cl->addWidget(LblCliente[i] = named(new QLabel(company), QString("LblCliente%1").arg(i + 1)));
    auto* addressee = named(new QGroupBox("Destinatario Documento", header), "FrClienti(1)");
    auto* al = new QVBoxLayout(addressee);
    for (int i = 0; i < 4; ++i)
        al->addWidget(LblDestinatario[i] = named(new QLabel(addressee), QString("Label%1").arg(12 + i)));
    FrDestinazione = named(new QGroupBox("Destinazione", header), "FrDestinazione");
    auto* dl = new QVBoxLayout(FrDestinazione);
    for (int i = 0; i < 3; ++i)
        dl->addWidget(LblDestinazione[i] = named(new QLabel(FrDestinazione), QString("Label%1").arg(9 + i)));
    h->addWidget(company, 0, 0);
    h->addWidget(addressee, 0, 1);
    h->addWidget(FrDestinazione, 0, 2);
    ImgLogo = named(new QLabel(header), "ImgLogo");
    ImgLogo->setAlignment(Qt::AlignRight | Qt::AlignTop);
    ImgLogo->hide();
    h->addWidget(ImgLogo, 0, 3, Qt::AlignRight | Qt::AlignTop);
    // Each title and the notes across the tab's whole width beside their caption: a document's
    // title ("Fattura N°: 1/26   Del: 15/01/2026") reads whole on the small screen too.
    const auto titleRow = [&](int row, const char* caption, QLineEdit*& box, const char* name) {
        auto* line = new QHBoxLayout;
        auto* label = new QLabel(QString::fromUtf8(caption));
        label->setMinimumWidth(70);
        line->addWidget(label);
        line->addWidget(box = named(new QLineEdit(header), name), 1);
        h->addLayout(line, row, 0, 1, 4);
    };
    titleRow(1, "Titolo 1", TxtTitolo1, "TxtTitolo1");
    titleRow(2, "Titolo 2", TxtTitolo2, "TxtTitolo2");
    titleRow(3, "Note:", TxtNoteStampa, "TxtNoteStampa");
    SSTab2->addTab(header, "Dati Intestazione");
    grid->addWidget(SSTab2, 0, 0, 1, 2);

    auto* totals = named(new QGroupBox("Totali di Stampa", this), "FrTotali");
    auto* tl = new QGridLayout(totals);
    // Four a column on the large screen; on the small one a column holds them all, its width the
    // room a total's caption needs with its amount (two columns cut "Atteso Vendita: 2.222,90").
    const bool oneColumn = !station().layout1024;
    for (int i = 0; i < PreviewModel::kTotals; ++i) {
        CkStampaTotali[i] = named(new QCheckBox(totals), QString("CkStampaTotali(%1)").arg(i));
        CkStampaTotali[i]->setMinimumHeight(25);  // a fingertip's height whatever its font
        tl->addWidget(CkStampaTotali[i], oneColumn ? i : i % 4, oneColumn ? 0 : i / 4);
    }
    // Row 1 holds the list as it prints, once the window is given its model.
    grid->addWidget(totals, 2, 0);

    auto* choices = new QWidget(this);
    auto* c = new QGridLayout(choices);
    auto* kind = named(new QGroupBox("Tipo di Stampa", choices), "FrTipostampa");
    auto* kl = new QVBoxLayout(kind);
    // Radio buttons exclude each other among those of the same parent. Orientation and format each
    // have their own group box, so choosing 80mm leaves the orientation as it was.
    kl->addWidget(OptStampa0 = named(new QRadioButton("Stampa Verticale", kind), "OptStampa(0)"));
    kl->addWidget(OptStampa1 = named(new QRadioButton("Stampa Orizzontale", kind), "OptStampa(1)"));
    auto* printer = named(new QGroupBox("Seleziona Stampante", choices), "FrSceltaStampante");
    auto* pl = new QGridLayout(printer);
    pl->addWidget(CkFormato0 = named(new QRadioButton("A4", printer), "CkFormato(0)"), 0, 0);
    pl->addWidget(CkFormato1 = named(new QRadioButton("80mm", printer), "CkFormato(1)"), 0, 1);
    // Choices as tall as a fingertip on either screen.
    for (QRadioButton* r : {OptStampa0, OptStampa1, CkFormato0, CkFormato1}) r->setMinimumHeight(30);
    pl->addWidget(CmbStampanti = named(new QComboBox(printer), "CmbStampanti"), 1, 0, 1, 2);
    // Being editable, the box can show a printer name that is not among its items; setCurrentText
    // on a fixed list would ignore such a name.
    CmbStampanti->setEditable(true);
    pl->addWidget(new QLabel("Copie"), 2, 0);
    pl->addWidget(TxtNumCopie = named(new QLineEdit("1", printer), "TxtNumCopie"), 2, 1);
    connect(TxtNumCopie, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!m_) return;
        m_->TxtNumCopie_Change(t);
        // The model may alter what was typed. Its text is written back only when it differs, since
        // setText sends the caret to the end even when the text is the same.
        if (TxtNumCopie->text() != m_->TxtNumCopie) TxtNumCopie->setText(m_->TxtNumCopie);
    });
    c->addWidget(kind, 0, 0);
    c->addWidget(printer, 0, 1);
    grid->addWidget(choices, 2, 1);

    auto* commands = new QWidget(this);
    auto* bl = new QHBoxLayout(commands);
    // The list assigns each key to its field while the loop is being set up, and the order written
    // here is the order of the keys in the row.
    for (QPushButton* b : {CmdStampa = button(commands, "CmdStampa", "Stampa"), CmdUscita = button(commands, "CmdUscita", "&Esci"),
                           CmdMailAnteprima = button(commands, "CmdMailAnteprima", "Mail"),
                           CmdAnteprimaExcell = button(commands, "CmdAnteprimaExcell", "Excel"),
                           CmdAnteprimaWord = button(commands, "CmdAnteprimaWord", "Word"),
                           CmdFileTesto = button(commands, "CmdFileTesto", "Testo"),
                           CmdAnteAdobe = button(commands, "CmdAnteAdobe", "Adobe"),
                           CmdVediAnteprima = button(commands, "CmdVediAnteprima", "Vedi Anteprima")}) {
        // A key drawn as a skin is hidden under its drawing: it keeps its place in the row.
        QSizePolicy keep = b->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        b->setSizePolicy(keep);
        bl->addWidget(b);
    }
    grid->addWidget(commands, 3, 0, 1, 3);

    WebBrowser1 = named(new QScrollArea(this), "WebBrowser1");
    pagina = named(new QLabel, "pagina");
    WebBrowser1->setWidget(pagina);
    WebBrowser1->setWidgetResizable(true);
    // The page follows the panel, never the panel the page: the window keeps to the screen.
    pagina->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pagina->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The panel can change width without the window being resized, so the page is refitted from
    // the viewport's own resize events, caught in eventFilter.
    WebBrowser1->viewport()->installEventFilter(this);
    grid->addWidget(WebBrowser1, 0, 2, 3, 1);

    FrMail = named(new QGroupBox("Invio Anteprima di Stampa con Mail", this), "FrMail");
    auto* ml = new QGridLayout(FrMail);
    ml->addWidget(new QLabel("Destinatario"), 0, 0);
    ml->addWidget(txtDestinatario = named(new QLineEdit(FrMail), "txtDestinatario"), 0, 1);
    ml->addWidget(new QLabel("Oggetto"), 1, 0);
    ml->addWidget(txtOggetto = named(new QLineEdit(FrMail), "txtOggetto"), 1, 1);
    ml->addWidget(new QLabel("Testo Mail"), 2, 0);
    ml->addWidget(TxtTestoMail = named(new QTextEdit(FrMail), "TxtTestoMail"), 2, 1);
    ml->addWidget(CmdInviaMail = button(FrMail, "CmdInviaMail", "Invia"), 3, 0);
    ml->addWidget(cmdAnnulla = button(FrMail, "cmdAnnulla", "Annulla"), 3, 1);
    FrMail->hide();
    // The mail frame belongs to no grid cell. It floats over the other controls at a fixed place,
    // and push shows or hides it by the model's mailVisible.
    setTwipsGeometry(FrMail, 3840, 2632, 5775, 4112);

    connect(CmdStampa, &QPushButton::clicked, this, [this] {
        // run catches whatever the command throws, so the window is unloaded after the print
        // command whether or not it succeeded.
        run([](PreviewModel& m) { ::CmdStampa_Click(m); });
        Unload();
    });
    connect(CmdUscita, &QPushButton::clicked, this, &FrmAnteprimaStampa::CmdUscita_Click);
    connect(CmdVediAnteprima, &QPushButton::clicked, this, &FrmAnteprimaStampa::CmdVediAnteprima_Click);
    connect(CmdMailAnteprima, &QPushButton::clicked, this, [this] {
        run([](PreviewModel& m) { ::CmdMailAnteprima_Click(m); });
        // The focus is given after run, whose final push has by then applied mailVisible to the
        // frame that holds this box.
        txtDestinatario->setFocus();
    });
    connect(CmdAnteprimaExcell, &QPushButton::clicked, this, [this] { run([](PreviewModel& m) { ::CmdAnteprimaExcell_Click(m); }); });
    connect(CmdAnteprimaWord, &QPushButton::clicked, this, [this] { run([](PreviewModel& m) { ::CmdAnteprimaWord_Click(m); }); });
    connect(CmdFileTesto, &QPushButton::clicked, this, [this] { run([](PreviewModel& m) { ::CmdFileTesto_Click(m); }); });
    connect(CmdAnteAdobe, &QPushButton::clicked, this, [this] {
        // The page shows "not available" while the file is written; it shows the file once written.
        showPdfFile(platform::localPath(station().programFolder + QStringLiteral("\\Images\\Servizio\\AnteprimaNonDisponibile.pdf")));
        Pausa(500);
        // Starts false and is set only by the command's answer: if the command throws, or no model
        // is set, the page on show is left alone. Capturing it by reference holds because run
        // calls the command before it returns.
        bool written = false;
        run([&written](PreviewModel& m) { written = ::CmdAnteAdobe_Click(m); });
        if (written) showPdf();
    });
    connect(CmdInviaMail, &QPushButton::clicked, this, [this] { run([](PreviewModel& m) { ::CmdInviaMail_Click(m); }); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { run([](PreviewModel& m) { ::cmdAnnulla_Click(m); }); });
    // A tap on a title, the notes, the copies or a mail box takes its whole text, so that what is
    // typed replaces it.
    for (QWidget* box : std::initializer_list<QWidget*>{TxtTitolo1, TxtTitolo2, TxtNoteStampa, TxtNumCopie, txtDestinatario, txtOggetto,
                                                        TxtTestoMail})
        box->installEventFilter(this);
    createSkinArrays();
    CaricamentoInCorso = makeLoadingPanel(this, 4680, 3469);
}

// Gives the window its model, or takes it away with nullptr. The list view is built on the model's
// own list, so it is deleted before the pointer changes and made anew for the next model. Setting
// the same model again keeps the view and just refreshes the widgets.
void FrmAnteprimaStampa::setModel(PreviewModel* model) {
    if (model != m_ && ListaAnteprimaStampa) {
        delete ListaAnteprimaStampa;
        ListaAnteprimaStampa = nullptr;
    }
    m_ = model;
    if (m_ && !ListaAnteprimaStampa) {
        ListaAnteprimaStampa = named(new ListView(&m_->ListaAnteprimaStampa, this), "ListaAnteprimaStampa");
        // Below the tabs in the room they leave: its columns never widen the window's left part.
        ListaAnteprimaStampa->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        ListaAnteprimaStampa->setMinimumHeight(station().layout1024 ? 90 : 48);
        grid_->addWidget(ListaAnteprimaStampa, 1, 0, 1, 2);
        const InterfaceSettings& ui = interfaceSettings();
        runStep(name(), QStringLiteral("Form_Load"),
                [&] { applyStationListLook(ListaAnteprimaStampa, ui.ListBackColor1, ui.ListForeColor1); });
    }
    // The callback is stored in the model, which belongs to the loader and may last longer than
    // the window; the guarded pointer turns a late call into nothing.
    if (m_) m_->progress = [w = QPointer<FrmAnteprimaStampa>(this)](int value, int total) {
        if (w) w->showProgress(value, total);
    };
    push();
}

// Called back by the model while a command is working. The first call with a total of 0 or more
// sets the range and shows the frame, the following ones only move the bar, and a negative total
// hides the frame again.
void FrmAnteprimaStampa::showProgress(int value, int total) {
    auto* bar = CaricamentoInCorso->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    if (total < 0) {
        CaricamentoInCorso->hide();
        return;
    }
    if (!CaricamentoInCorso->isVisible()) {
        // At least 1, because a range of 0 to 0 makes a QProgressBar show a busy animation instead
        // of a share done.
        bar->setRange(0, std::max(total, 1));
        showOver(CaricamentoInCorso);
    }
    // QProgressBar ignores a value beyond its range, so the value is capped: 12 out of 10 shows a
    // full bar instead of leaving it where it was.
    bar->setValue(std::min(value, bar->maximum()));
    // Commands run inside the click's handler, so the event loop does not get its usual turn to
    // repaint until they end.
    paintNow();
}

void FrmAnteprimaStampa::Form_Load() {
    askingStep(name(), QStringLiteral("Form_Load"), [&] {
        // Opens on the heading tab, the third one added by the constructor; the texts below rely
        // on that same order.
        SSTab2->setCurrentIndex(2);
        SSTab2->setTabText(0, Traduci(QStringLiteral("Set Colonne 1-20")));
        SSTab2->setTabText(1, Traduci(QStringLiteral("Set Colonne 21-40")));
        SSTab2->setTabText(2, Traduci(QStringLiteral("Dati Intestazione")));
        LeggiFileSaldi(7, *this);
        drawCommandKeys();
        CaricaSfondoForm(*this);
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(this, ui.Sfondo1);
        // The column switches, the frames and the choices on the frame background.
        std::vector<QWidget*> framed(CkCampoStampa.begin(), CkCampoStampa.end());
        framed.insert(framed.end(), CkStampaTotali.begin(), CkStampaTotali.end());
        // These frames have no field in the class and are found by the object names given in the
        // constructor. A name changed there and not here gives a null entry, which the loop skips,
        // leaving that frame uncoloured.
        for (const char* n : {"FrClienti(0)", "FrClienti(1)", "FrListeInserimento(0)", "FrListeInserimento(1)", "FrTipostampa", "FrTotali"})
            framed.push_back(findChild<QWidget*>(QLatin1String(n)));
        framed.push_back(OptStampa0);
        framed.push_back(OptStampa1);
        for (QWidget* w : framed) {
            if (!w) continue;
            setBackColor(w, ui.Sfondo2);
            setForeColor(w, ui.ListTitleColor2);
        }
    });
}

// Qt puts layout work off until its events are handled, so both layouts are activated before the
// drawings are placed. The outer one goes first, as it gives the row of keys its rectangle; the
// row can then place the keys inside it.
void FrmAnteprimaStampa::drawCommandKeys() {
    if (layout()) layout()->activate();
    if (QLayout* row = CmdStampa->parentWidget()->layout()) row->activate();
    const std::pair<QPushButton*, const char*> skinned[] = {{CmdStampa, "Verde"},     {CmdUscita, "Grigio"},
                                                            {CmdMailAnteprima, "Marrone"}, {CmdAnteprimaExcell, "Marrone"},
                                                            {CmdFileTesto, "Marrone"}, {CmdAnteAdobe, "Marrone"}};
    // Paired by position with the keys above, in the numbering that ClickPulsante switches on. 5
    // is left out because it is the Word key, which gets no drawing here; a key added above needs
    // its number here and a larger loop count.
    const int numbers[] = {1, 2, 3, 4, 6, 7};
    for (int i = 0; i < 6; ++i) DisegnaTasto(skinned[i].first, numbers[i], skinned[i].second, 1, this, 0);
}

void FrmAnteprimaStampa::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    // A window fitted to a smaller screen lays its keys anew: their drawings follow.
    if (isLoaded()) runStep(name(), QStringLiteral("Form_Resize"), [&] {
        drawCommandKeys();
        fitPage();
    });
}

bool FrmAnteprimaStampa::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Resize && watched == WebBrowser1->viewport()) fitPage();
    if (e->type() == QEvent::FocusIn) {
        // After the press that gave the focus has placed the caret.
        if (auto* line = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, line, [line] { line->selectAll(); });
        else if (watched == TxtTestoMail) QTimer::singleShot(0, TxtTestoMail, [box = TxtTestoMail] { box->selectAll(); });
    }
    // The event goes on to the base class in each case: the filter only watches, and the boxes
    // still receive their focus.
    return Form::eventFilter(watched, e);
}

void FrmAnteprimaStampa::Form_Activate() {
    if (!m_) return;
    if (m_->PrimoAvvio) {
        // Cleared before the command runs, for two reasons: a later activation must not write the
        // PDF again, and the push at the end of run adds up the totals only once this flag is off.
        m_->PrimoAvvio = false;
        CmdVediAnteprima_Click();
    }
    QString section = m_->TxtNomePerSalvataggio;
    LeggiLarghezzaCampiLista(m_->ListaAnteprimaStampa, static_cast<qint16>(m_->columnCount()), section,
                             m_->ListaAnteprimaStampa);
    push();
}

// Turns a press on a drawn key into a click on the button beneath it, so both ways go through the
// same connected handler, and a disabled button stays without effect. The index counts from 0:
// index 5 is case 6, the text export.
void FrmAnteprimaStampa::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index + 1) {
    case 1: CmdStampa->click(); break;
    case 2: CmdUscita->click(); break;
    case 3: CmdMailAnteprima->click(); break;
    case 4: CmdAnteprimaExcell->click(); break;
    case 5: CmdAnteprimaWord->click(); break;
    case 6: CmdFileTesto->click(); break;
    case 7: CmdAnteAdobe->click(); break;
    default: break;
    }
}

void FrmAnteprimaStampa::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
}

void FrmAnteprimaStampa::CmdUscita_Click() {
    // The model's own exit step comes before Unload, while the window still holds the model and
    // its boxes can be read.
    run([](PreviewModel& m) { m.CmdUscita_Click(); });
    Unload();
}

void FrmAnteprimaStampa::CmdVediAnteprima_Click() {
    run([](PreviewModel& m) { ::CmdVediAnteprima_Click(m); });
    showPdf();
}

// The common path of the commands. With no model it does nothing. The command works on what the
// boxes hold at that moment, and the final push also runs after a failure, so the widgets show
// whatever the command had already changed.
void FrmAnteprimaStampa::run(const std::function<void(PreviewModel&)>& command) {
    if (!m_) return;
    pull();
    try {
        command(*m_);
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("Comando"));
    }
    push();
}

// Needs a model, which run has checked. The column check boxes are not read here, as their click
// handler has already passed each change to the model.
void FrmAnteprimaStampa::pull() {
    PreviewModel& m = *m_;
    for (int k = 0; k < PreviewModel::kColumns; ++k) m.campi[k].width = TxtLarghezzaCampo[k]->text();
    for (int i = 0; i < PreviewModel::kTotals; ++i) m.totali[i].checked = CkStampaTotali[i]->isChecked();
    // One button of each pair is enough: the other is its opposite, so an unchecked OptStampa0
    // means horizontal and an unchecked CkFormato0 means 80mm.
    m.verticale = OptStampa0->isChecked();
    m.formatoA4 = CkFormato0->isChecked();
    m.CmbStampanti = CmbStampanti->currentText();
    m.TxtNumCopie = TxtNumCopie->text();
    m.TxtTitolo1 = TxtTitolo1->text();
    m.TxtTitolo2 = TxtTitolo2->text();
    m.TxtNoteStampa = TxtNoteStampa->text();
    m.txtDestinatario = txtDestinatario->text();
    m.txtOggetto = txtOggetto->text();
    m.TxtTestoMail = TxtTestoMail->toPlainText();
}

// Makes the widgets follow the model. It is called from handlers too, so it uses setters that do
// not raise the clicked and textEdited signals connected in the constructor; otherwise each push
// would start another.
void FrmAnteprimaStampa::push() {
    if (!m_) return;
    // A list's sums are added up by the first activation's PDF: a PDF that stopped short of its
    // footer leaves them to a pass of their own.
    if (!m_->PrimoAvvio) m_->addUpTotals();
    const PreviewModel& m = *m_;
    for (int k = 0; k < PreviewModel::kColumns; ++k) {
        CkCampoStampa[k]->setVisible(m.campi[k].visible);
        CkCampoStampa[k]->setChecked(m.campi[k].value == 1);
        CkCampoStampa[k]->setText(m.campi[k].caption);
        TxtLarghezzaCampo[k]->setVisible(m.campi[k].widthVisible);
        TxtLarghezzaCampo[k]->setText(m.campi[k].width);
    }
    for (int i = 0; i < PreviewModel::kTotals; ++i) {
        const PreviewTotal& t = m.totali[i];
        QCheckBox* b = CkStampaTotali[i];
        b->setVisible(t.visible);
        b->setChecked(t.checked);
        b->setEnabled(t.enabled);
        b->setText(t.caption);
        QFont f = b->font();
        f.setPointSize(t.fontSize);
        f.setBold(t.bold);
        b->setFont(f);
    }
    // Both buttons are set because Qt refuses to uncheck the checked button of an exclusive pair.
    // Going from vertical to horizontal, the first line has no effect, and checking OptStampa1 in
    // the second is what clears OptStampa0. The format pair below works the same way.
    OptStampa0->setChecked(m.verticale);
    OptStampa1->setChecked(!m.verticale);
    OptStampa0->setEnabled(m.orientationEnabled);
    OptStampa1->setEnabled(m.orientationEnabled);
    CkFormato0->setChecked(m.formatoA4);
    CkFormato1->setChecked(!m.formatoA4);
    if (CmbStampanti->count() != m.CmbStampantiItems.size()) {
        CmbStampanti->clear();
        CmbStampanti->addItems(m.CmbStampantiItems);
    }
    // Set after the refill, because clear also drops the text that the box was showing.
    CmbStampanti->setCurrentText(m.CmbStampanti);
    TxtNumCopie->setText(m.TxtNumCopie);
    TxtTitolo1->setText(m.TxtTitolo1);
    TxtTitolo2->setText(m.TxtTitolo2);
    // Each title read from its start ("Fattura N°: 1/26 ..."), not scrolled to its end.
    for (QLineEdit* t : {TxtTitolo1, TxtTitolo2}) t->setCursorPosition(0);
    TxtNoteStampa->setText(m.TxtNoteStampa);
    for (int i = 0; i < 4; ++i) {
        LblCliente[i]->setText(m.LblCliente[i]);
        LblDestinatario[i]->setText(m.destinatario[i]);
    }
    for (int i = 0; i < 3; ++i) LblDestinazione[i]->setText(m.destinazione[i]);
    showLogo(m.logoFile);
    FrDestinazione->setVisible(m.destinazioneVisible);
    FrMail->setVisible(m.mailVisible);
    if (ListaAnteprimaStampa) ListaAnteprimaStampa->refresh();
}

// The print logo beside the header frames, within a corner of the tab: read again only when the
// file changes.
void FrmAnteprimaStampa::showLogo(const QString& file) {
    // The remembered name starts empty, like the hidden picture, so a model without a logo returns
    // here at once.
    if (file == logoShown_) return;
    // Remembered before loading, so a file that cannot be read as a picture is tried once and not
    // again at each push.
    logoShown_ = file;
    QPixmap picture;
    if (!file.isEmpty()) picture.load(file);
    if (picture.isNull()) {
        ImgLogo->clear();
        ImgLogo->hide();
        return;
    }
    const QSize room = station().layout1024 ? QSize(120, 90) : QSize(80, 60);
    // A picture is shrunk to fit but never enlarged. In a room of 120 by 90, one of 240 by 90
    // becomes 120 by 45, while one of 60 by 40 stays as it is.
    ImgLogo->setPixmap(picture.width() > room.width() || picture.height() > room.height()
                           ? picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           : picture);
    ImgLogo->show();
}

// The first page of the preview's PDF as a picture (poppler's pdftoppm); its path otherwise.
void FrmAnteprimaStampa::showPdf() {
    if (m_) showPdfFile(platform::localPath(m_->pdfPath()));
}

void FrmAnteprimaStampa::showPdfFile(const QString& pdf) {
    // The folder and the picture file in it are removed when this method returns, so the page has
    // to be loaded into memory before then.
    QTemporaryDir dir;
    QProcess p;
    // At 60 dots per inch an A4 page comes out about 496 pixels wide. With -singlefile the output
    // is named page.png without a page number, the name loaded below, and "--" keeps a path that
    // starts with a dash from being read as an option.
    p.start(QStringLiteral("pdftoppm"), {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", "--", pdf,
                                         dir.filePath(QStringLiteral("page"))});
    QPixmap page;
    // The window waits here for up to 15 seconds. A tool that cannot be started, a timeout or an
    // exit code other than 0 leaves the page null, and the path is shown as text instead.
    if (p.waitForFinished(15000) && p.exitCode() == 0) page.load(dir.filePath(QStringLiteral("page.png")));
    // Stored even when null, so that a later resize does not bring an earlier page back over the
    // path text.
    page_ = page;
    if (!page.isNull())
        fitPage();
    else
        pagina->setText(pdf);
}

void FrmAnteprimaStampa::fitPage() {
    if (page_.isNull()) return;
    // The width inside the frame less the upright scroll bar a page taller than the panel brings.
    const int across = WebBrowser1->width() - 2 * WebBrowser1->frameWidth() - WebBrowser1->verticalScrollBar()->sizeHint().width() - 2;
    // The panel can still be too narrow to hold anything, for instance before it has been laid
    // out.
    if (across <= 0) return;
    if (pagina->pixmap().width() == std::min(across, page_.width())) return;  // fitted already
    // Scaled from the stored page and not from the picture on show, so repeated resizing does not
    // blur it. A page 496 wide becomes 400 in a room of 400 and stays 496 in a room of 700.
    pagina->setPixmap(across < page_.width() ? page_.scaledToWidth(across, Qt::SmoothTransformation) : page_);
}
