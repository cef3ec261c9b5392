/*
 * Shows the production centres in a list and lets the user add, change or delete one. The
 * constructor builds and connects the controls, and Form_Load then fills them. A click on a list
 * row puts its number into the hidden TxtIdList, CmdModifica_Click uses that number as an index
 * into CentriStampaRam, and cmdConferma_Click gathers the fields into a CentreEntry for
 * saveProductionCentre. List row n must therefore be element n of CentriStampaRam: after each save
 * or delete the table is reloaded first and the list refilled from it.
 */
#include "restaurant/kitchen/productioncentrewindow.h"

#include "core/base/translationpieces.h"
#include "core/dialogs/fontchooser.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/loadingpanel.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formresize.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "platform/clock.h"
#include "printing/printsurface.h"
#include "restaurant/kitchen/productioncentres.h"
#include "restaurant/kitchen/productioncentresetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <cmath>

namespace {

QString listSection() { return QStringLiteral("ListaPrinterCentre"); }
// Left untranslated on purpose of comparison: the same constant fills the box and is tested
// against its text, so both sides agree in any language.
const QString kDriverWindows = QStringLiteral("Driver windows");

// The empty first entry means no port; with 18 serial and 10 radio ports the list has 29 entries.
QStringList portItems() {
    QStringList items{QString()};
    for (int i = 1; i <= 18; ++i) items << QStringLiteral("COM:%1").arg(i);
    for (int i = 1; i <= 10; ++i) items << QStringLiteral("RAD:%1").arg(i);
    return items;
}

// Used for list cells and labels only. The ini files hold "Vero" and "Falso" instead, so this text
// must not be written there.
QString flag(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// The set-up, settings and item-card windows open it by name.
const bool registered = [] {
    registerFormFactory(QStringLiteral("frmNewCProduzione"), [] { return new frmNewCProduzione(); });
    return true;
}();

template <class T>
T* named(T* w, const char* name) {
    // Returns the widget itself, so that creating, naming and assigning it fit in one expression
    // with its exact type kept.
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width) {
    auto* t = named(new QLineEdit(parent), name);
    // Positions and sizes are in twips, 1440 to the inch, so the height of 360 is a quarter of an
    // inch.
    setTwipsGeometry(t, left, top, width, 360);
    return t;
}

QComboBox* comboBox(QWidget* parent, const char* name, int left, int top, int width) {
    auto* c = named(new QComboBox(parent), name);
    setTwipsGeometry(c, left, top, width, 360);
    return c;
}

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, const char* name = "Label") {
    auto* l = named(new QLabel(text, parent), name);
    setTwipsGeometry(l, left, top, width, 270);
    return l;
}

}  // namespace

// Returns a reference to the one chooser shared by all windows of this type, so a caller can
// assign another function to it. A nullopt answer means that no font was chosen.
std::function<std::optional<QFont>(const QFont&)>& frmNewCProduzione::fontChooser() {
    static std::function<std::optional<QFont>(const QFont&)> chooser = &chooseFontOnScreen;
    return chooser;
}

frmNewCProduzione::frmNewCProduzione() {
    setObjectName(QStringLiteral("frmNewCProduzione"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(QStringLiteral("Configurazione Centri di produzione e Stampanti relative"));
    setClientTwips(this, 15240, 10800);

    frElencoConfigurazione = named(new QGroupBox(QStringLiteral("Configurazione Attiva"), this), "frElencoConfigurazione");
    setTwipsGeometry(frElencoConfigurazione, 120, 120, 15000, 3600);
    ListaStampanti = named(new ListView(frElencoConfigurazione), "ListaStampanti");
    ListaStampanti->model().Name = QStringLiteral("ListaStampanti");
    // CaricaStampanti fills the columns by position, and CmdElimina_Click reads cells 2, 5 and 15.
    // Moving a heading means changing those places and the count of 16 used for the column widths.
    for (const char* h : {"Nome Centro", "Nome Stampante", "Driver", "Tipo Centro", "Tipo Comunicazione", "N.COM", "Client",
                          "IP", "Fiscale", "N. Beep", "80mm", "Font name", "Font size", "Italic", "Bold", "Id centro"})
        ListaStampanti->model().addColumn(QString::fromLatin1(h), 1200);
    ListaStampanti->refresh();
    setTwipsGeometry(ListaStampanti, 120, 300, 14760, 3180);

    frInserimentoDati = named(new QGroupBox(QStringLiteral("Inserimento Dati"), this), "frInserimentoDati");
    setTwipsGeometry(frInserimentoDati, 120, 3840, 9600, 5640);
    QWidget* d = frInserimentoDati;
    label(d, QStringLiteral("Nome centro"), 120, 300, 2400);
    txtNomeCentroP = textBox(d, "txtNomeCentroP", 2640, 300, 3000);
    label(d, QStringLiteral("Tipo Centro"), 120, 720, 2400);
    CmbTipoCentro = comboBox(d, "CmbTipoCentro", 2640, 720, 3000);
    label(d, QStringLiteral("Tipo Comunicazione"), 120, 1140, 2400);
    CmdTipoComunicazione = comboBox(d, "CmdTipoComunicazione", 2640, 1140, 3000);
    LblNomeDrive = label(d, QStringLiteral("Nome Driver Stampante"), 120, 1560, 2400, "LblNomeDrive");
    CmbListaDriver = comboBox(d, "CmbListaDriver", 2640, 1560, 3000);
    label(d, QStringLiteral("COM"), 120, 1980, 2400);
    cbPorta = comboBox(d, "cbPorta", 2640, 1980, 1500);
    label(d, QStringLiteral("Num. Beep"), 4320, 1980, 1200);
    TxtNumBeep = textBox(d, "TxtNumBeep", 5520, 1980, 600);
    CkFiscale = named(new QCheckBox(QStringLiteral("Fiscale"), d), "CkFiscale");
    setTwipsGeometry(CkFiscale, 6000, 300, 1500, 360);
    CkStampa80mm = named(new QCheckBox(QStringLiteral("80mm"), d), "CkStampa80mm");
    setTwipsGeometry(CkStampa80mm, 6000, 720, 1500, 360);
    CkMaster = named(new QCheckBox(QStringLiteral("Server"), d), "CkMaster");
    setTwipsGeometry(CkMaster, 6000, 1140, 1500, 360);
    label(d, QStringLiteral("Nome PC"), 120, 2400, 2400);
    TxtNomePc = textBox(d, "TxtNomePc", 2640, 2400, 3000);
    label(d, QStringLiteral("Percorso"), 120, 2820, 2400);
    TxtPathSlave = textBox(d, "TxtPathSlave", 2640, 2820, 6800);
    label(d, QStringLiteral("Network device"), 120, 3240, 2400);
    LstDevice = named(new ListView(d), "LstDevice");
    LstDevice->model().Name = QStringLiteral("LstDevice");
    // leggiPathPc fills these four columns in this order, and LstDevice_DblClick copies the first
    // three into the entry fields.
    for (const char* h : {"Device", "Pc", "Path", "Status"}) LstDevice->model().addColumn(QString::fromLatin1(h), 2200);
    LstDevice->refresh();
    setTwipsGeometry(LstDevice, 120, 3540, 9360, 1980);
    // Never shown: it holds the number of the chosen list row as text, with "0" for none.
    TxtIdList = textBox(d, "TxtIdList", 8400, 300, 600);
    TxtIdList->hide();

    FrFont = named(new QGroupBox(QStringLiteral("Font"), this), "FrFont");
    setTwipsGeometry(FrFont, 9840, 3840, 5280, 2400);
    CmdFontStampa = named(new QPushButton(QStringLiteral("Cambia Carattere"), FrFont), "CmdFontStampa");
    setTwipsGeometry(CmdFontStampa, 120, 300, 2400, 400);
    label(FrFont, QStringLiteral("Font"), 120, 840, 1200);
    FntDriver = label(FrFont, QString(), 1440, 840, 3600, "FntDriver");
    label(FrFont, QStringLiteral("Dimens."), 120, 1140, 1200);
    DimDriver = label(FrFont, QString(), 1440, 1140, 3600, "DimDriver");
    label(FrFont, QStringLiteral("Grassetto"), 120, 1440, 1200);
    GrassettoDriver = label(FrFont, QString(), 1440, 1440, 3600, "GrassettoDriver");
    label(FrFont, QStringLiteral("Corsivo"), 120, 1740, 1200);
    CorsivoDriver = label(FrFont, QString(), 1440, 1740, 3600, "CorsivoDriver");

    frPreconto = named(new QGroupBox(QStringLiteral("Preconto"), this), "frPreconto");
    setTwipsGeometry(frPreconto, 9840, 6360, 5280, 1200);
    label(frPreconto, QStringLiteral("Porta alternativa"), 120, 300, 2400);
    CmdSecondaPortaPreconto = comboBox(frPreconto, "CmdSecondaPortaPreconto", 2640, 300, 2400);

    // The buttons share one row and one size; only the left edge differs, in steps of 2520 twips,
    // which leaves a gap of 220 after a width of 2300.
    auto button = [&](const char* name, const QString& text, int left) {
        auto* b = named(new QPushButton(text, this), name);
        setTwipsGeometry(b, left, 9720, 2300, 900);
        return b;
    };
    CmdUscita = button("CmdUscita", QStringLiteral("&Esci"), 120);
    CmdAggiungi = button("CmdAggiungi", QStringLiteral("Nuovo"), 2640);
    CmdModifica = button("CmdModifica", QStringLiteral("Modifica"), 5160);
    CmdElimina = button("CmdElimina", QStringLiteral("Elimina"), 7680);
    cmdConferma = button("cmdConferma", QStringLiteral("Conferma"), 10200);
    cmdAnnulla = button("cmdAnnulla", QStringLiteral("Annulla"), 12720);
    ImgHelp = makeHelpIcon(this);
    setTwipsGeometry(ImgHelp, 14760, 9000, 360, 360);

    CaricamentoInCorso = makeLoadingPanel(this, 5040, 3000);
    // Typed by hand: on a touch station a touch on a field opens the keyboard, numbers for the beeps.
    for (QLineEdit* field : {txtNomeCentroP, TxtNomePc, TxtPathSlave}) setFieldKeyboardMode(field, 3);
    setFieldKeyboardMode(TxtNumBeep, 1);

    connect(CmdUscita, &QPushButton::clicked, this, &frmNewCProduzione::CmdUscita_Click);
    connect(CmdAggiungi, &QPushButton::clicked, this, &frmNewCProduzione::CmdAggiungi_Click);
    connect(CmdModifica, &QPushButton::clicked, this, &frmNewCProduzione::CmdModifica_Click);
    connect(CmdElimina, &QPushButton::clicked, this, &frmNewCProduzione::CmdElimina_Click);
    connect(cmdConferma, &QPushButton::clicked, this, &frmNewCProduzione::cmdConferma_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmNewCProduzione::cmdAnnulla_Click);
    connect(CmdFontStampa, &QPushButton::clicked, this, &frmNewCProduzione::CmdFontStampa_Click);
    // currentTextChanged also fires when code changes the box, so filling, clearing or loading the
    // fields runs these two handlers as well. Code that sets the type or the communication has to
    // reckon with their effects on the name and the printer box.
    connect(CmbTipoCentro, &QComboBox::currentTextChanged, this, &frmNewCProduzione::CmbTipoCentro_Click);
    connect(CmdTipoComunicazione, &QComboBox::currentTextChanged, this, &frmNewCProduzione::CmdTipoComunicazione_Click);
    connect(CkMaster, &QCheckBox::toggled, this, &frmNewCProduzione::CkMaster_Click);
    connect(ListaStampanti, &ListView::ItemClick, this, &frmNewCProduzione::ListaStampanti_Click);
    // Qt counts rows from 0 while the list model and the handlers count from 1, hence the + 1 here
    // and for LstDevice.
    connect(ListaStampanti, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { ListaStampanti_DblClick(i.row() + 1); });
    connect(LstDevice, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { LstDevice_DblClick(i.row() + 1); });
    createSkinArrays();
    centerWindow(this);
    fitFormToScreen(*this);
}

frmNewCProduzione::~frmNewCProduzione() = default;

void frmNewCProduzione::Form_Load() {
    guard(QStringLiteral("Form_Load"), [&] { leggiPathPc(); });
    guard(QStringLiteral("Form_Load"), [&] {
        QString section = listSection();
        // CmdUscita_Click saves the widths under the same section name and the same count of 16
        // columns; the two calls must agree.
        LeggiLarghezzaCampiLista(ListaStampanti->model(), 16, section, ListaStampanti->model());
        ListaStampanti->refresh();
    });
    guard(QStringLiteral("Form_Load"), [&] {
        CmbListaDriver->clear();
        CmbListaDriver->addItems(PrinterRegistry::names());
        // The box is not editable, so setCurrentText selects only a text it contains. The " "
        // entry has to exist before it can stand for "nothing chosen", here and in the two boxes
        // below.
        CmbListaDriver->addItem(QStringLiteral(" "));
        CmbListaDriver->setCurrentText(QStringLiteral(" "));
        CmbTipoCentro->clear();
        // The types are listed in the station's own words, because DisponiInfo selects by
        // TipoCentro and CmbTipoCentro_Click compares in those words.
        for (const char* k : {"Ricevuta", "Fattura", "Preconto", "FattureRicevute", "Produzione"})
            CmbTipoCentro->addItem(parolaChiave(QString::fromLatin1(k)));
        CmbTipoCentro->addItem(QStringLiteral(" "));
        CmbTipoCentro->setCurrentText(QStringLiteral(" "));
        CmdTipoComunicazione->clear();
        CmdTipoComunicazione->addItems({kDriverWindows, Traduci(QStringLiteral("Seriale")), Traduci(QStringLiteral("Parallela")),
                                        QStringLiteral(" ")});
        CmdTipoComunicazione->setCurrentText(QStringLiteral(" "));
    });
    guard(QStringLiteral("Form_Load"), [&] {
        createSkinElements(*this, 1, kSkinBackground);
        // The second argument is the key number that ClickPulsante maps back to an action. The
        // fourth starts at 1 for the exit and new keys and at 2 for the others, the same values
        // StatoPulsanti(2) sets.
        DisegnaTasto(CmdUscita, 1, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdAggiungi, 2, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdModifica, 3, QStringLiteral("Blu"), 2, this, 0);
        DisegnaTasto(CmdElimina, 4, QStringLiteral("Blu"), 2, this, 0);
        DisegnaTasto(cmdConferma, 5, QStringLiteral("Marrone"), 2, this, 0);
        DisegnaTasto(cmdAnnulla, 6, QStringLiteral("Marrone"), 2, this, 0);
        state_ = 2;
    });
    guard(QStringLiteral("Form_Load"), [&] {
        CaricaSfondoForm(*this);
        const InterfaceSettings& ui = interfaceSettings();
        for (QWidget* w : std::initializer_list<QWidget*>{frPreconto, frInserimentoDati, frElencoConfigurazione, FrFont, CkFiscale}) {
            setBackColor(w, ui.Sfondo2);
            setForeColor(w, ui.ListTitleColor2);
        }
    });
    guard(QStringLiteral("Form_Load"), [&] {
        cbPorta->clear();
        // Added in front of the shared ports because DisponiInfo shows a centre without a port
        // number as "COM:0".
        cbPorta->addItem(QStringLiteral("COM:0"));
        cbPorta->addItems(portItems());
        // No selection at all: currentText is then empty, which saveProductionCentre takes as no
        // port and so writes no printer row.
        cbPorta->setCurrentIndex(-1);
        CmdSecondaPortaPreconto->clear();
        CmdSecondaPortaPreconto->addItems(portItems());
        // The ini default is "0" too, so a station without the key finds its value in the box.
        CmdSecondaPortaPreconto->addItem(QStringLiteral("0"));
        selectOrAdd(CmdSecondaPortaPreconto,
                    LeggiIni(settings::filePath(settings::File::StationStFisc), QStringLiteral("DatiStampa"),
                             QStringLiteral("PortaPreconto2"), QStringLiteral("0")));
    });
    guard(QStringLiteral("Form_Load"), [&] {
        CaricaStampanti();
        CaricacentriStampanti();
    });
    // Has to come after the boxes are filled. The first item added to CmbTipoCentro becomes
    // current and its handler writes that word into the name field; this call empties it again.
    PulisciCampi();
}

// A box that is not editable cannot show a text it lacks, so the text is appended first: a printer
// that is not in the registry, or "COM:25" where the list ends at 18. Matching is exact, including
// case.
void frmNewCProduzione::selectOrAdd(QComboBox* box, const QString& text) {
    int i = box->findText(text);
    if (i < 0) {
        box->addItem(text);
        i = box->count() - 1;
    }
    box->setCurrentIndex(i);
}

void frmNewCProduzione::CaricaStampanti() {
    try {
        ListModel& list = ListaStampanti->model();
        list.clear();
        // Starts at 1 to leave out the blank element. The list counts from 1 as well, so row 1
        // shows CentriStampaRam[1], and DisponiInfo can use the row number as an index.
        for (size_t i = 1; i < CentriStampaRam.size(); ++i) {
            const RecordCentroStampaRam& c = CentriStampaRam[i];
            // The name is shown in the station's form; deleting passes this text on, and
            // deleteProductionCentre brings it back to the stored form.
            ListItem& it = list.add(shownCentre(c.NomeCentro));
            const QStringList cells{c.Collegamento,
                                    c.StatusStampante,
                                    c.TipoCentro,
                                    c.TipoCollegamento,
                                    QString::number(c.NumeroPorta),
                                    c.PercorsoSala,
                                    c.IndirizzoRete,
                                    flag(c.PortaRegistratore),
                                    QString::number(c.NumeroBeep),
                                    flag(c.PonteZero),
                                    c.NomeFont,
                                    QString::number(c.DimensioneFont),
                                    flag(c.CorsivoFont),
                                    flag(c.GrassettoFont),
                                    QString::number(i)};
            // Sub-items count from 1 because the name is the item's own text: cells[4], the port
            // number, becomes sub-item 5.
            for (int k = 0; k < cells.size(); ++k) it.setSubItems(k + 1, cells[k]);
        }
        list.changed();
        ListaStampanti->refresh();
    } catch (...) {
        TracciaErrore(currentError(), objectName(), QStringLiteral("CaricaStampanti"));
    }
}

void frmNewCProduzione::leggiPathPc() {
    try {
        ListModel& list = LstDevice->model();
        list.clear();
        // In DeviceList the computer is kept in Descrizione and the folder in Versione; they
        // appear here under "Pc" and "Path".
        QSqlQuery q = DbTarvo.query(
            QStringLiteral("SELECT Device, Descrizione, Versione, Status FROM DeviceList ORDER BY Descrizione, Device"));
        while (q.next()) {
            ListItem& it = list.add(q.value(0).toString());
            it.setSubItems(1, q.value(1).toString());
            it.setSubItems(2, q.value(2).toString());
            it.setSubItems(3, flag(q.value(3).toBool()));
        }
        list.changed();
        LstDevice->refresh();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Global"), QStringLiteral("leggiPathPc"));
    }
}

// State 2 is idle, 1 a new entry and 3 a change. Outside idle the confirm and cancel keys take
// over from the new key.
void frmNewCProduzione::StatoPulsanti(int state) {
    state_ = state;
    const bool idle = state == 2;
    DisegnaTasto(CmdAggiungi, 2, QStringLiteral("Blu"), idle ? 1 : 2, this, 0);
    // The change and delete keys go back to 2 in every state; only a click on a list row sets them
    // to 1, so they follow a chosen row.
    DisegnaTasto(CmdModifica, 3, QStringLiteral("Blu"), 2, this, 0);
    DisegnaTasto(CmdElimina, 4, QStringLiteral("Blu"), 2, this, 0);
    DisegnaTasto(cmdConferma, 5, QStringLiteral("Marrone"), idle ? 2 : 1, this, 0);
    DisegnaTasto(cmdAnnulla, 6, QStringLiteral("Marrone"), idle ? 2 : 1, this, 0);
}

void frmNewCProduzione::PulisciCampi() {
    // Forgets the chosen row, so the change key asks for a row again instead of reopening the last
    // one.
    TxtIdList->setText(QStringLiteral("0"));
    txtNomeCentroP->clear();
    TxtNomePc->clear();
    TxtPathSlave->clear();
    CmbListaDriver->setCurrentText(QStringLiteral(" "));
    // Leaving a document type fires CmbTipoCentro_Click, which makes the name field editable
    // again.
    CmbTipoCentro->setCurrentText(QStringLiteral(" "));
    // Leaving the driver type hides the printer box and its label through
    // CmdTipoComunicazione_Click.
    CmdTipoComunicazione->setCurrentText(QStringLiteral(" "));
    cbPorta->setCurrentIndex(-1);
    CkFiscale->setChecked(false);
    TxtNumBeep->setText(QStringLiteral("0"));
    for (QLabel* l : {FntDriver, DimDriver, GrassettoDriver, CorsivoDriver}) l->clear();
}

void frmNewCProduzione::CmdAggiungi_Click() {
    StatoPulsanti(1);
    PulisciCampi();
    showFlashNotice(QStringLiteral("Selezionare riga"));
}

void frmNewCProduzione::ListaStampanti_Click(int row) {
    if (row < 1 || row > ListaStampanti->model().count()) return;
    guard(QStringLiteral("ListaStampanti_Click"), [&] {
        // Only the row number is noted here; the fields are filled when the change key is used, so
        // a single click does not overwrite an entry being typed.
        TxtIdList->setText(QString::number(row));
        DisegnaTasto(CmdModifica, 3, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdElimina, 4, QStringLiteral("Blu"), 1, this, 0);
    });
}

void frmNewCProduzione::ListaStampanti_DblClick(int row) {
    if (row < 1 || row > ListaStampanti->model().count()) return;
    // CmdModifica_Click takes its row from TxtIdList, so the click handler has to set it first.
    ListaStampanti_Click(row);
    CmdModifica_Click();
}

void frmNewCProduzione::CmdModifica_Click() {
    const int index = static_cast<int>(leadingNumber(TxtIdList->text()));
    if (index == 0) {
        showFlashNotice(QStringLiteral("Selezionare riga"));
        return;
    }
    guard(QStringLiteral("cmdMod"), [&] {
        StatoPulsanti(3);
        DisponiInfo(index);
    });
}

// Fills the entry fields from CentriStampaRam rather than from the list cells. An index outside
// the table, or 0 for the blank element, raises error 9 inside the guard before any field is
// changed.
void frmNewCProduzione::DisponiInfo(int index) {
    guard(QStringLiteral("DisponiInfo"), [&] {
        if (index < 1 || static_cast<size_t>(index) >= CentriStampaRam.size())
            throw AppError(9, QStringLiteral("Subscript out of range"));
        const RecordCentroStampaRam& c = CentriStampaRam[index];
        // Set before the name: changing the type runs CmbTipoCentro_Click, which writes the word
        // of a document centre into the name field. The centre's own name, set next, then has the
        // last word.
        CmbTipoCentro->setCurrentText(c.TipoCentro.isEmpty() ? QStringLiteral(" ") : c.TipoCentro);
        txtNomeCentroP->setText(shownCentre(c.NomeCentro));
        QString printer = QStringLiteral(" ");
        if (c.TipoCollegamento == QLatin1String("Drv")) {
            CmdTipoComunicazione->setCurrentText(kDriverWindows);
            printer = c.StatusStampante.isEmpty() ? QStringLiteral(" ") : c.StatusStampante;
        } else if (c.TipoCollegamento == QLatin1String("Ser")) {
            CmdTipoComunicazione->setCurrentText(Traduci(QStringLiteral("Seriale")));
        } else {
            // Only "Drv" and "Ser" have an entry to select; an "Eth" centre and one not in use
            // show the blank.
            CmdTipoComunicazione->setCurrentText(QStringLiteral(" "));
        }
        selectOrAdd(CmbListaDriver, printer);
        selectOrAdd(cbPorta, QStringLiteral("COM:") + QString::number(c.NumeroPorta));
        TxtNumBeep->setText(c.NumeroBeep ? QString::number(c.NumeroBeep) : QString());
        CkFiscale->setChecked(c.PortaRegistratore);
        // PonteZero is the 80 mm mark: saving with the box ticked writes Ponte 0, otherwise 1.
        CkStampa80mm->setChecked(c.PonteZero);
        if (c.Remoto) {
            // The folder as Conferma takes it, so that confirming again stores the same location.
            const QString prefix = QStringLiteral("\\\\") + c.PcSala + QLatin1Char('\\');
            // With computer "CASSA2", the path "\\CASSA2\Sala\Stampe" is shown as "Sala\Stampe". A
            // path that does not start with its computer is shown whole.
            TxtPathSlave->setText(c.PercorsoSala.startsWith(prefix, Qt::CaseInsensitive) ? c.PercorsoSala.mid(prefix.size())
                                                                                         : c.PercorsoSala);
            TxtNomePc->setText(c.PcSala);
            CkMaster->setChecked(false);
        } else {
            TxtPathSlave->clear();
            TxtNomePc->clear();
            CkMaster->setChecked(true);
        }
        FntDriver->setText(c.NomeFont);
        DimDriver->setText(QString::number(c.DimensioneFont));
        GrassettoDriver->setText(flag(c.GrassettoFont));
        CorsivoDriver->setText(flag(c.CorsivoFont));
    });
}

// A document type fixes the name to the station's word and locks the field, since such a centre is
// recognised by its name alone. For production or the blank type the field is unlocked and keeps
// its text.
void frmNewCProduzione::CmbTipoCentro_Click() {
    const QString type = CmbTipoCentro->currentText();
    for (const char* k : {"Ricevuta", "Fattura", "Preconto", "FattureRicevute"}) {
        const QString word = parolaChiave(QString::fromLatin1(k));
        if (type.compare(word, Qt::CaseInsensitive) == 0) {
            txtNomeCentroP->setText(word);
            txtNomeCentroP->setReadOnly(true);
            return;
        }
    }
    txtNomeCentroP->setReadOnly(false);
}

void frmNewCProduzione::CmdTipoComunicazione_Click() {
    const bool driver = CmdTipoComunicazione->currentText() == kDriverWindows;
    // A hidden box keeps its text and cmdConferma_Click still reads it, but saveProductionCentre
    // uses the printer only for a driver centre.
    CmbListaDriver->setVisible(driver);
    LblNomeDrive->setVisible(driver);
}

void frmNewCProduzione::CkMaster_Click() {
    // Also appears when DisponiInfo changes the tick, though not when the new centre has the same
    // setting as the last one.
    showFlashNotice(CkMaster->isChecked() ? QStringLiteral("Master Device") : QStringLiteral("Slave Device"));
}

void frmNewCProduzione::LstDevice_DblClick(int row) {
    // Computer and folder matter only for a room station, so nothing is copied while "Server" is
    // ticked.
    if (CkMaster->isChecked() || row < 1 || row > LstDevice->model().count()) return;
    guard(QStringLiteral("LstDevice_DblClick"), [&] {
        const ListItem& it = LstDevice->model().item(row);
        selectOrAdd(CmbListaDriver, it.Text);
        TxtNomePc->setText(it.SubItems(1));
        TxtPathSlave->setText(it.SubItems(2));
    });
}

// Collects the fields, stores the centre, then resets the window and reloads the list. A refused
// or failed save returns early, with the entry and the key states as they were.
void frmNewCProduzione::cmdConferma_Click() {
    CentreEntry e;
    e.name = txtNomeCentroP->text();
    e.driverPrinter = CmdTipoComunicazione->currentText() == kDriverWindows;
    e.printer = CmbListaDriver->currentText();
    e.communication = CmdTipoComunicazione->currentText();
    e.port = cbPorta->currentText();
    e.fiscal = CkFiscale->isChecked();
    e.beeps = TxtNumBeep->text();
    e.ticket80mm = CkStampa80mm->isChecked();
    e.master = CkMaster->isChecked();
    e.pcName = TxtNomePc->text();
    e.folder = TxtPathSlave->text();
    // A blank name is turned away before the loading panel appears; saveProductionCentre makes the
    // same check for its other callers.
    if (e.name.trimmed().isEmpty()) {
        showFlashNotice(QStringLiteral("Operazione non effettuata..."));
        return;
    }
    showBusy(true);
    const CentreSave saved = saveProductionCentre(e);
    if (saved != CentreSave::Saved) {
        // Nothing was stored: the entry stays for the user to mend.
        showBusy(false);
        showFlashNotice(QStringLiteral("Operazione non effettuata..."));
        return;
    }
    guard(QStringLiteral("Cmdconferma"), [&] {
        // The second pre-bill port is a setting of the station, not of the centre, so it is not in
        // CentreEntry. It is written only after a successful save.
        ScriviIni(settings::filePath(settings::File::StationStFisc), QStringLiteral("DatiStampa"),
                  QStringLiteral("PortaPreconto2"), CmdSecondaPortaPreconto->currentText());
    });
    StatoPulsanti(2);
    PulisciCampi();
    Pausa(2500);
    showFlashNotice(QStringLiteral("Operazione eseguita"));
    // The table has to be reloaded before the list is filled from it; the other way round the list
    // would show the old centres.
    CaricacentriStampanti();
    CaricaStampanti();
    showBusy(false);
}

void frmNewCProduzione::showBusy(bool on) {
    guard(QStringLiteral("Caricamento"), [&] { FinestraCaricamento(*this, on); });
}

void frmNewCProduzione::CmdElimina_Click() {
    // Takes the row selected in the list, not the one noted in TxtIdList.
    const int row = ListaStampanti->model().selectedIndex();
    if (row < 1) return;
    // A copy, so the name, port and printer that are deleted are those the question named, even if
    // the list changes while the message is open.
    const ListItem it = ListaStampanti->model().item(row);
    bool numeric = false;
    // The last cell holds the table index that CaricaStampanti wrote; a row without a number there
    // is not a centre and is left alone.
    it.SubItems(15).trimmed().toInt(&numeric);
    if (!numeric) return;
    // Only the answer "7" stops here; any other answer goes on to delete.
    if (NewMsgBox(translatePiece(QStringLiteral("Eliminare la Configurazione relativa a :")) + it.Text, 36,
                  station().programTitle) == QLatin1String("7"))
        return;
    showBusy(true);
    // Sub-item 5 is the port number and sub-item 2 the Status text, the two values that identify
    // the printer row. The reload below runs after a failure too, so the list shows what the
    // database holds.
    if (!deleteProductionCentre(it.Text, static_cast<qint16>(it.SubItems(5).toInt()), it.SubItems(2)))
        showFlashNotice(QStringLiteral("Operazione non effettuata..."));
    platform::sleepBlocking(3000);
    CaricacentriStampanti();
    CaricaStampanti();
    showBusy(false);
}

// Lets the user pick the driver font, starting from the one shown in the labels. The choice goes
// into the ini file at once, under the name now in the field, without waiting for the confirm key.
void frmNewCProduzione::CmdFontStampa_Click() {
    try {
        QFont preset(FntDriver->text());
        const auto size = readNumberWith(DimDriver->text().trimmed(), regionalMarks());
        // Qt accepts only point sizes above 0, so an empty or zero label leaves the default size.
        if (size && *size > 0) preset.setPointSizeF(*size);
        // The labels were filled by flag, so "True" is the text to look for.
        preset.setBold(GrassettoDriver->text().toUpper() == QLatin1String("TRUE"));
        preset.setItalic(CorsivoDriver->text().toUpper() == QLatin1String("TRUE"));
        // When no font is chosen the preset goes on through the steps below and is written back.
        const QFont f = fontChooser()(preset).value_or(preset);
        // The centres read the size as a whole number in the Italian form on every station: a
        // size of 10.5 stored as it is would print at 105. The whole size is what prints.
        QString whole = QString::number(static_cast<int>(std::nearbyint(f.pointSizeF())));
        FntDriver->setText(f.family());
        DimDriver->setText(whole);
        GrassettoDriver->setText(flag(f.bold()));
        CorsivoDriver->setText(flag(f.italic()));
        const QString ini = settings::filePath(settings::File::RootStFisc);
        // The stored form of the name is the key, because readCentre looks the fonts up under the
        // name as the table holds it, before translating it.
        const QString key = storedCentreName(txtNomeCentroP->text());
        ScriviIni(ini, QStringLiteral("DrvFontNamePrinter"), key, f.family());
        ScriviIni(ini, QStringLiteral("DrvFontSizePrinter"), key, whole);
        // readCentre compares with "Falso"; the "False" that flag returns would be read as bold.
        ScriviIni(ini, QStringLiteral("DrvFontBoldPrinter"), key, f.bold() ? QStringLiteral("Vero") : QStringLiteral("Falso"));
        ScriviIni(ini, QStringLiteral("DrvFontCorsivoPrinter"), key,
                  f.italic() ? QStringLiteral("Vero") : QStringLiteral("Falso"));
    } catch (...) {
        TracciaErrore(currentError(), objectName(), QStringLiteral("CmdFontStampa_Click"));
    }
}

void frmNewCProduzione::cmdAnnulla_Click() {
    StatoPulsanti(2);
    PulisciCampi();
}

void frmNewCProduzione::CmdUscita_Click() {
    guard(QStringLiteral("CmdUscita_Click"), [&] {
        QString section = listSection();
        ScriviLarghezzaCampiLista(ListaStampanti->model(), 16, section);
    });
    Unload();
}

// Runs the action of a drawn key. Its index counts from 0, so index 0 is key 1, the exit.
void frmNewCProduzione::ClickPulsante(int index) {
    // The effect comes before the action, because the exit key unloads the window.
    EffettoTasto(index, this, 1);
    // Element k carries the face of key k + 1.
    switch (index + 1) {
    case 1: CmdUscita_Click(); break;
    case 2: CmdAggiungi_Click(); break;
    case 3: CmdModifica_Click(); break;
    case 4: CmdElimina_Click(); break;
    case 5: cmdConferma_Click(); break;
    case 6: cmdAnnulla_Click(); break;
    default: break;
    }
}
