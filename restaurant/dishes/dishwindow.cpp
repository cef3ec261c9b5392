/*
 * Runs the dish archive window in two layouts from shared code: reduced_ picks the 800x600
 * arrangement, and controls that a layout does not use are built but hidden. Form_Load fills the
 * combos and the list; after that the window is either browsing or entering a dish, and
 * NuovaPortata tells an insertion from a change. Confirming checks the boxes, hands a DishForm to
 * saveDish and reloads the list through FiltroLista, which carries the last search across reloads.
 * Typing, focus and touches pass through eventFilter. CmdUscita_Click refreshes the dependent data
 * before it unloads the window.
 */
#include "restaurant/dishes/dishwindow.h"
#include "core/base/messages.h"

#include "restaurant/dishes/dishpour.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/keyboardswitch.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/paintnow.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/zoridini.h"
#include "core/startup/modulepasswords.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "restaurant/dishes/dishalignment.h"
#include "restaurant/kitchen/kitchenbatch.h"
#include "restaurant/dishes/dishwidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QStyle>
#include <cmath>

namespace {

// Section for the list's column widths: Form_Load reads them from it and CmdUscita_Click writes
// them back, so both must use the same one.
const QString kSection = QStringLiteral("ListaPortate");

// The main menu opens the dish archive by name in either layout.
const bool registered = [] {
    // The lambdas only record how to reach the form. form<>() runs when the factory is called,
    // because a widget cannot be built before the QApplication exists.
    registerFormFactory(QStringLiteral("FrmArchivioPortate"), [] { return &form<FrmArchivioPortate>(); });
    registerFormFactory(QStringLiteral("FrmArchivioPortate800x600"), [] { return &form<FrmArchivioPortate800x600>(); });
    return true;
}();


// The object name is more than a label: openKeyboard passes it to the keyboard window to say which
// box receives the typing.
QLineEdit* box(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// Editable combos accept a text that is not among their items, so setCurrentText in
// CmdModifica_Click still shows a category or centre that has left its table. A combo read by
// index, such as CmbCampiRicerca, passes false.
QComboBox* combo(QWidget* parent, const QString& name, bool editable = true) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    return c;
}

// Both formatters below read with these marks, then put the comma back in place of the point that
// QString::number writes.
const NumberMarks kComma{QLatin1Char(','), QLatin1Char('.')};

}  // namespace

// Gives an amount two decimals and drops a lone leading zero: "12,5" becomes "12,50" and "0,5"
// becomes ",50". The sign is set aside through abs and put back last, otherwise "-0,50" would not
// start with "0," and would keep its zero. Empty text, and text that is no finite number, comes
// back as typed, so cmdConferma_Click can still refuse it.
QString formatDishAmount(const QString& text) {
    if (text.isEmpty()) return text;
    const auto v = readNumberWith(text, kComma);
    if (!v || !std::isfinite(*v)) return text;
    QString s = QString::number(std::abs(*v), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    if (s.startsWith(QLatin1String("0,"))) s.remove(0, 1);
    return (*v < 0 ? QStringLiteral("-") : QString()) + s;
}

// The plain form for editing, with up to 15 significant digits and no trailing zeros: "12,50"
// becomes "12,5". Text that is no number is returned untouched, as in formatDishAmount.
QString formatDishGeneral(const QString& text) {
    if (text.isEmpty()) return text;
    const auto v = readNumberWith(text, kComma);
    if (!v || !std::isfinite(*v)) return text;
    return QString::number(*v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Builds the controls of both layouts whatever reduced says and hides the surplus ones, so the
// shared handlers can use any pointer without a null test. No dish is read here; that is left to
// Form_Load.
FrmArchivioPortate::FrmArchivioPortate(bool reduced) : reduced_(reduced) {
    setCaption(reduced ? Traduci(QStringLiteral("Gestione Magazzino-Prodotti"))
                       : Traduci(QStringLiteral("Archivio Portate")) + QString(52, QLatin1Char(' ')) +
                             Traduci(QStringLiteral("Inserisci / Modifica le Portate del Menù")));
    LstPortate = new ListView(this);
    LstPortate->setObjectName(QStringLiteral("LstPortate"));
    setDishListColumns(LstPortate->model(), reduced);
    LblTotale = new QLabel(QStringLiteral("Totale piatti:"), this);
    LblTotale->setObjectName(QStringLiteral("LblTotale"));

    Frame1 = new QGroupBox(QStringLiteral("PORTATA"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtPortata = box(Frame1, QStringLiteral("txtPortata"));
    Txtabbre0 = box(Frame1, QStringLiteral("Txtabbre0"));
    Txtabbre1 = box(Frame1, QStringLiteral("Txtabbre1"));
    Txtabbre1->hide();
    Label41 = new QLabel(QStringLiteral("Altro Nome:"), Frame1);
    Label41->setObjectName(QStringLiteral("Label41"));
    DbComboGen = combo(Frame1, QStringLiteral("DbComboGen"));
    txtreale = box(Frame1, QStringLiteral("txtreale"));
    Txtmenu = box(Frame1, QStringLiteral("Txtmenu"));
    Label11 = new QLabel(QStringLiteral("€"), Frame1);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label12 = new QLabel(QStringLiteral("€"), Frame1);
    Label12->setObjectName(QStringLiteral("Label12"));
    // The small layout's label lies under the cost box, as large as it, without caption.
    Label13 = new QLabel(Frame1);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setAttribute(Qt::WA_TranslucentBackground);
    Label13->stackUnder(txtreale);
    Label13->installEventFilter(this);
    if (!reduced) Label13->hide();
    cbCentroP = combo(Frame1, QStringLiteral("cbCentroP"));
    Check1 = new QCheckBox(reduced ? QStringLiteral("Vendita   al Chilo") : QStringLiteral("Vendita al Peso"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    // This hidden box and TxtNomeFile hold state rather than input: the code of the dish being
    // changed and the path of its picture. cmdConferma_Click reads both into the DishForm.
    TxtCodPiatto = box(Frame1, QStringLiteral("TxtCodPiatto"));
    TxtCodPiatto->hide();
    TxtNomeFile = box(Frame1, QStringLiteral("TxtNomeFile"));
    TxtNomeFile->hide();
    Image1 = new SkinImage(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    File1 = new QListWidget(Frame1);
    File1->setObjectName(QStringLiteral("File1"));
    // LstDir1 is the widget, although its object name is "Dir1"; the member Dir1 is the text of
    // the folder it currently shows.
    LstDir1 = new QListWidget(Frame1);
    LstDir1->setObjectName(QStringLiteral("Dir1"));
    CmdCancelImg = namedButton(Frame1, QStringLiteral("CmdCancelImg"), QString());
    if (reduced) {
        Image1->hide();
        File1->hide();
        LstDir1->hide();
        CmdCancelImg->hide();
    }

    Frame2 = new QGroupBox(reduced ? QStringLiteral("RICERCA") : QStringLiteral("Ricerca"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Text1 = box(Frame2, QStringLiteral("Text1"));
    DbCombo1 = combo(Frame2, QStringLiteral("DbCombo1"));
    SSCommand1 = namedButton(Frame2, QStringLiteral("SSCommand1"), reduced ? QStringLiteral("RICERCA") : QStringLiteral("Cerca"));
    // The large layout's search key carries the search picture beside its caption.
    if (!reduced) SSCommand1->setIcon(SSCommand1->style()->standardIcon(QStyle::SP_FileDialogContentsView));

    FrRicercaVeloce = new QGroupBox(this);
    FrRicercaVeloce->setObjectName(QStringLiteral("FrRicercaVeloce"));
    // Not editable, because CmbCampiRicerca_Click works out the column from the current index and
    // free text would have none.
    CmbCampiRicerca = combo(FrRicercaVeloce, QStringLiteral("CmbCampiRicerca"), false);
    TextCerca = box(FrRicercaVeloce, QStringLiteral("TextCerca"));
    CmdCercaLista = namedButton(FrRicercaVeloce, QStringLiteral("CmdCercaLista"), QString());
    CmdSelTutti = namedButton(FrRicercaVeloce, QStringLiteral("CmdSelTutti"), QStringLiteral("Seleziona Tutti"));
    CmdStampaLista = namedButton(FrRicercaVeloce, QStringLiteral("CmdStampaLista"), QStringLiteral("Stampa"));
    if (reduced) FrRicercaVeloce->hide();

    frMessaggio = new QGroupBox(QStringLiteral("Msg per la portata selezionata"), this);
    frMessaggio->setObjectName(QStringLiteral("frMessaggio"));
    // Creation order matters: layOut finds these two captions by their shared name and gives the
    // first the message row and the second the centre row.
    for (const char* caption : {"Messaggio", "Centro Produzione"}) {
        auto* l = new QLabel(QString::fromUtf8(caption), frMessaggio);
        l->setObjectName(QStringLiteral("LblTitoli"));
    }
    txtMessaggio = box(frMessaggio, QStringLiteral("txtMessaggio"));
    cbCentroMsg = combo(frMessaggio, QStringLiteral("cbCentroMsg"));
    cmdConfermaMsg = namedButton(frMessaggio, QStringLiteral("cmdConfermaMsg"), QStringLiteral("Conferma"));
    cmdEliminaMSg = namedButton(frMessaggio, QStringLiteral("cmdEliminaMSg"), QStringLiteral("Elimina"));
    cmdChiudiFrame = namedButton(frMessaggio, QStringLiteral("cmdChiudiFrame"), QStringLiteral("Uscita"));
    frMessaggio->hide();

    ImgKeyVirtual = new QLabel(this);
    ImgKeyVirtual->setObjectName(QStringLiteral("ImgKeyVirtual"));
    ImgKeyVirtual->setScaledContents(true);
    ImgHelp = new QLabel(QStringLiteral("?"), this);
    ImgHelp->setObjectName(QStringLiteral("ImgHelp"));
    ImgHelp->setAlignment(Qt::AlignCenter);
    // QLabel has no clicked signal, so the touches on these two icons are picked up in
    // eventFilter.
    for (QLabel* icon : {ImgKeyVirtual, ImgHelp}) {
        icon->installEventFilter(this);
        if (reduced) icon->hide();
    }

    CaricamentoInCorso = new QGroupBox(QStringLiteral("Caricamento"), this);
    CaricamentoInCorso->setObjectName(QStringLiteral("CaricamentoInCorso"));
    CaricamentoInCorso->hide();

    CmdAggiungi = namedButton(this, QStringLiteral("CmdAggiungi"), reduced ? QStringLiteral("Aggiungi") : QStringLiteral("Nuovo"));
    CmdModifica = namedButton(this, QStringLiteral("CmdModifica"), QStringLiteral("Modifica"));
    CmdElimina = namedButton(this, QStringLiteral("CmdElimina"), QStringLiteral("Elimina"));
    CmdStampa = namedButton(this, QStringLiteral("CmdStampa"), QStringLiteral("Stampa"));
    cmdConferma = namedButton(this, QStringLiteral("cmdConferma"), QStringLiteral("Conferma"));
    cmdAnnulla = namedButton(this, QStringLiteral("cmdAnnulla"), QStringLiteral("Annulla"));
    CmdRicetta = namedButton(this, reduced ? QStringLiteral("SSCommand2") : QStringLiteral("CmdRicetta"),
                        reduced ? QStringLiteral("Ricetta") : QStringLiteral("Ricette"));
    cmdMessaggi = namedButton(this, QStringLiteral("cmdMessaggi"), QStringLiteral("Messag. Piatto"));
    cmdTorna = namedButton(this, QStringLiteral("cmdTorna"), reduced ? QStringLiteral("Lista completa") : QStringLiteral("Lista Completa"));
    CmdUscita = namedButton(this, QStringLiteral("CmdUscita"), QStringLiteral("Esci"));
    CmdInsProdMag = namedButton(this, QStringLiteral("CmdInsProdMag"), QStringLiteral("Portate Magazzino"));

    // Every control must exist by now: layOut places them through their pointers and searches
    // frMessaggio for its captions.
    layOut();

    connect(CmdAggiungi, &QPushButton::clicked, this, [this] { CmdAggiungi_Click(); });
    connect(CmdModifica, &QPushButton::clicked, this, [this] { CmdModifica_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(CmdStampa, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(CmdStampaLista, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(cmdMessaggi, &QPushButton::clicked, this, [this] { cmdMessaggi_Click(); });
    connect(cmdTorna, &QPushButton::clicked, this, [this] { cmdTorna_Click(); });
    connect(CmdInsProdMag, &QPushButton::clicked, this, [this] { CmdInsProdMag_Click(); });
    connect(CmdUscita, &QPushButton::clicked, this, [this] { CmdUscita_Click(); });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    connect(cmdConfermaMsg, &QPushButton::clicked, this, [this] { cmdConfermaMsg_Click(); });
    connect(cmdEliminaMSg, &QPushButton::clicked, this, [this] { cmdEliminaMSg_Click(); });
    // Closing this way writes nothing and leaves the mode tag of cmdConfermaMsg as it is;
    // cmdMessaggi_Click sets the tag again at the next opening.
    connect(cmdChiudiFrame, &QPushButton::clicked, frMessaggio, &QWidget::hide);
    connect(CmdCancelImg, &QPushButton::clicked, this, [this] { CmdCancelImg_Click(); });
    connect(CmdSelTutti, &QPushButton::clicked, this, [this] { SelezionaDeselezionaLista(LstPortate->model()); });
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { File1_Click(i->text()); });
    // folderOfEntry builds the new path before Dir1_Change runs. That order is needed because
    // refilling the list deletes the clicked item, and its text could not be read afterwards.
    connect(LstDir1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { Dir1_Change(folderOfEntry(Dir1, i->text())); });
    connect(CmbCampiRicerca, qOverload<int>(&QComboBox::activated), this, [this](int) { CmbCampiRicerca_Click(); });
    connect(LstPortate, &QTreeView::doubleClicked, this, [this] {
        if (reduced_) CmdModifica_Click();
        else LstPortate_DblClick();
    });
    // Through the filter these boxes get the typing rules of keyPress, the formatting of amounts
    // on focus changes and the on-screen keyboard on a mouse press.
    for (QLineEdit* e : {txtPortata, Txtabbre0, Txtabbre1, txtreale, Txtmenu, Text1, txtMessaggio}) e->installEventFilter(this);
    Check1->installEventFilter(this);
    DbComboGen->installEventFilter(this);
    // The small layout's search, add, modify, confirm, delete, cancel and exit keys turn their
    // caption red while they have the focus; the print key only takes the button text colour back
    // when it loses it.
    if (reduced)
        for (QPushButton* key : {SSCommand1, CmdElimina, cmdAnnulla, CmdUscita, CmdStampa, CmdAggiungi, CmdModifica, cmdConferma})
            key->installEventFilter(this);
    // The quick search is wired in the full layout only, since its panel is hidden in the other.
    if (!reduced) connectListSearch(CmbCampiRicerca, TextCerca, CmdCercaLista, LstPortate->model());
}

// 1024x768: the list on the left with the quick search over it, the dish and the search by
// name on the right, the commands in two rows along the bottom. 800x600: the list across the
// top, the dish and the search under it, then the commands.
void FrmArchivioPortate::layOut() {
    auto* heading = new QLabel(QStringLiteral("ARCHIVIO PORTATE:"), this);
    heading->setObjectName(QStringLiteral("Label2"));
    // Titles share the name LblTitoli so that Form_Load can colour them all with one search, with
    // no pointer kept for each.
    const auto title = [](QWidget* parent, const QString& caption, int left, int top, int width, int height) {
        auto* l = new QLabel(caption, parent);
        l->setObjectName(QStringLiteral("LblTitoli"));
        setTwipsGeometry(l, left, top, width, height);
    };
    // The message and the centre, each after its caption, the keys under them.
    setTwipsGeometry(frMessaggio, 1200, 1800, 7200, 2520);
    // Row i lies at 360 + i * 540, that is 360 and 900, the tops given just below to the message
    // box and the centre combo. Moving one of them means changing this step too.
    const QList<QLabel*> msgCaptions = frMessaggio->findChildren<QLabel*>(QStringLiteral("LblTitoli"), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < msgCaptions.size(); ++i) setTwipsGeometry(msgCaptions[i], 120, 360 + i * 540, 2040, 400);
    setTwipsGeometry(txtMessaggio, 2220, 360, 4860, 400);
    setTwipsGeometry(cbCentroMsg, 2220, 900, 3000, 400);
    placeInRow({cmdConfermaMsg, cmdEliminaMSg, cmdChiudiFrame}, 120, 1560, 1800, 720, 1920);
    setTwipsGeometry(CaricamentoInCorso, 4800, 3000, 4200, 1200);

    if (!reduced_) {
        // Sizes are in twips, 1440 to the inch or 15 to the pixel at 96 dpi: 15000 by 9360 is 1000
        // by 624 pixels, which fits a 1024x768 screen. The small layout's 11880 by 8220 is 792 by
        // 548.
        setClientTwips(this, 15000, 9360);
        setTwipsGeometry(heading, 120, 180, 4000, 360);
        setTwipsGeometry(FrRicercaVeloce, 9840, 60, 5060, 550);  // the panel itself is laid out at load
        setTwipsHeight(CmbCampiRicerca, 315);
        pictureQuickSearchKeys(CmdCercaLista, CmdSelTutti, CmdStampaLista);
        setTwipsGeometry(LstPortate, 120, 720, 9600, 6420);
        setTwipsGeometry(LblTotale, 120, 7200, 4000, 300);
        setTwipsGeometry(Frame1, 9840, 720, 5040, 5400);
        const std::pair<const char*, QWidget*> fields[] = {{"Nome Portata", txtPortata}, {"Nome Abbreviato", Txtabbre0},
                                                           {"Genere", DbComboGen},       {"Costo", txtreale},
                                                           {"Prezzo Menù", Txtmenu},     {"Centro Produzione", cbCentroP}};
        int top = 300;
        for (const auto& [caption, field] : fields) {
            title(Frame1, QString::fromUtf8(caption), 120, top, 1800, 400);
            // Amount boxes are 300 twips narrower to leave room for the euro sign. The sign ends
            // at 4680 + 240 = 4920, where the wider boxes end too (1980 + 2940), so the right edge
            // stays straight.
            const bool money = field == txtreale || field == Txtmenu;
            setTwipsGeometry(field, 1980, top, money ? 2640 : 2940, 400);
            if (money) setTwipsGeometry(field == txtreale ? Label11 : Label12, 4680, top, 240, 400);
            top += 480;
        }
        // Six rows of 480 from 300 leave top at 3180, which is the row of the by-weight box.
        // Label41 shares that row at its left; a field added to the table above moves both down
        // towards the picture at 3720.
        setTwipsGeometry(Label41, 120, top, 1800, 400);
        setTwipsGeometry(Txtabbre1, 1980, top + 480, 2940, 400);
        setTwipsGeometry(Check1, 1980, top, 2940, 400);
        setTwipsGeometry(Image1, 120, 3720, 1200, 1200);
        setTwipsGeometry(CmdCancelImg, 120, 4980, 1200, 300);
        CmdCancelImg->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
        setTwipsGeometry(LstDir1, 1440, 3720, 1680, 1560);
        setTwipsGeometry(File1, 3240, 3720, 1680, 1560);
        setTwipsGeometry(Frame2, 9840, 6240, 5040, 1500);
        title(Frame2, QStringLiteral("Nome Portata"), 120, 300, 1800, 400);
        setTwipsGeometry(Text1, 1980, 300, 2940, 400);
        title(Frame2, QStringLiteral("Genere"), 120, 840, 1800, 400);
        setTwipsGeometry(DbCombo1, 1980, 840, 1800, 400);
        setTwipsGeometry(SSCommand1, 3900, 780, 1020, 560);
        placeInRow({CmdAggiungi, CmdModifica, CmdElimina, CmdStampa, cmdConferma, cmdAnnulla}, 120, 7920, 1400, 600, 1560);
        placeInRow({CmdRicetta, cmdMessaggi, cmdTorna, CmdInsProdMag}, 120, 8640, 1400, 600, 1560);
        setTwipsGeometry(CmdUscita, 13480, 7920, 1400, 600);
        setTwipsGeometry(ImgKeyVirtual, 13480, 8640, 480, 480);
        setTwipsGeometry(ImgHelp, 14160, 8700, 360, 360);
    } else {
        setClientTwips(this, 11880, 8220);
        setTwipsGeometry(heading, 120, 60, 4000, 360);
        setTwipsGeometry(LstPortate, 120, 480, 11640, 3000);
        LblTotale->hide();
        // Each field under its title, in two columns.
        setTwipsGeometry(Frame1, 120, 3600, 7800, 2880);
        const std::tuple<const char*, QWidget*, int, int> fields[] = {
            {"Nome Portata:", txtPortata, 0, 0},         {"Nome Abbreviato(TARVO):", Txtabbre0, 1, 0},
            {"Categoria", DbComboGen, 0, 1},             {"Centro Produzione", cbCentroP, 1, 1},
            {"Costo Reale", txtreale, 0, 2},             {"Costo Menù", Txtmenu, 1, 2}};
        for (const auto& [caption, field, column, row] : fields) {
            // The price, in column 1 and row 2, gets l = 120 + 3840 = 3960 and t = 240 + 1680 =
            // 1920: its title lies at 1920, its box 300 lower at 2220, and its euro sign at 3960 +
            // 1500 = 5460.
            const int l = 120 + column * 3840, t = 240 + row * 840;
            title(Frame1, QString::fromUtf8(caption), l, t, 3720, 300);
            const int width = field == Txtmenu ? 1500 : field == txtreale ? 3480 : 3720;
            setTwipsGeometry(field, l, t + 300, width, 400);
            if (field == txtreale || field == Txtmenu) setTwipsGeometry(field == txtreale ? Label11 : Label12, l + width, t + 300, 240, 400);
        }
        // This starts at 5760, just right of the price's euro sign, which ends at 5460 + 240 =
        // 5700; the short price box makes the room for it.
        setTwipsGeometry(Check1, 120 + 3840 + 1800, 240 + 2 * 840 + 300, 1920, 400);
        // Must follow the loop above, because the cost box has its final geometry only after it.
        Label13->setGeometry(txtreale->geometry());
        setTwipsGeometry(Label41, 120, 240 + 3 * 840, 1800, 300);
        setTwipsGeometry(Txtabbre1, 1980, 240 + 3 * 840, 1740, 400);
        setTwipsGeometry(Frame2, 8040, 3600, 3720, 2880);
        title(Frame2, QStringLiteral("Nome Portata da ricercare:"), 120, 240, 3480, 300);
        setTwipsGeometry(Text1, 120, 540, 3480, 400);
        title(Frame2, QStringLiteral("Categoria:"), 120, 1080, 3480, 300);
        setTwipsGeometry(DbCombo1, 120, 1380, 3480, 400);
        setTwipsGeometry(SSCommand1, 120, 2040, 3480, 600);
        placeInRow({CmdAggiungi, CmdModifica, CmdElimina, CmdStampa, cmdConferma, cmdAnnulla}, 120, 6600, 1400, 600, 1500);
        placeInRow({CmdRicetta, cmdMessaggi, cmdTorna}, 120, 7320, 1400, 600, 1500);
        setTwipsGeometry(CmdUscita, 10360, 7320, 1400, 600);
    }
    // Comes last because the window's size must be settled before it can be centred.
    centerWindow(this);
}

// An Italian station gets the Italian placeholder; any other language gets the English one.
QString FrmArchivioPortate::noPicture() const {
    return station().databaseRoot + (station().italian() ? QStringLiteral("\\Images\\Servizio\\ImgNoDisponibile.jpg")
                                                         : QStringLiteral("\\Images\\Servizio\\ImgNoDisponibile_eng.jpg"));
}

// Prepares the window in separate guarded steps, so one that fails, say a missing skin picture, is
// logged and the rest still run. The combos are filled before their current index is set at the
// end, and the filter is emptied before the first CaricaListaPortate.
void FrmArchivioPortate::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    guard(proc, [&] { createSkinElements(*this, 1, kSkinBackground); });
    if (!reduced_) {
        guard(proc, [&] { CaricaSfondoForm(*this); });
        guard(proc, [&] { showKeyboardIcon(*this, interfaceSettings().TastieraVirtualeAttiva); });
    }
    for (const Drawn& d : drawnKeys()) guard(proc, [&] { drawKey(d, reduced_ ? d.small : d.full); });
    guard(proc, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(this, static_cast<WinColor>(ui.Sfondo1));
        for (QWidget* w : std::initializer_list<QWidget*>{frMessaggio, Frame1, Frame2, Check1}) {
            setBackColor(w, static_cast<WinColor>(ui.Sfondo2));
            setForeColor(w, static_cast<WinColor>(ui.ListTitleColor2));
        }
        // layOut keeps no pointer to this heading, so it is found by name; renaming it there would
        // leave it uncoloured here.
        if (auto* heading = findChild<QLabel*>(QStringLiteral("Label2"))) {
            // The title band in the title colour, its text in whatever reads on it.
            const auto band = static_cast<WinColor>(ui.ListTitleColor1);
            setBackColor(heading, band);
            setForeColor(heading, fromQColor(readableTextOn(toQColor(band))));
            heading->setAutoFillBackground(true);
        }
        // findChildren goes down through the frames as well, so this one loop reaches the titles
        // of the dish, search and message panels.
        for (QLabel* title : findChildren<QLabel*>(QStringLiteral("LblTitoli"))) setForeColor(title, static_cast<WinColor>(ui.ListTitleColor2));
        for (QLabel* euro : {Label11, Label12}) setForeColor(euro, static_cast<WinColor>(ui.ListTitleColor2));
        setBackColor(LstPortate, static_cast<WinColor>(ui.ListBackColor1));
        setForeColor(LstPortate, static_cast<WinColor>(ui.ListForeColor1));
        if (!reduced_) LstPortate->model().Font = stationListFont();
    });
    // The entry boxes stay closed until CmdAggiungi_Click or CmdModifica_Click opens them.
    // cmdTorna starts disabled because the first list is already the complete one.
    Frame1->setEnabled(false);
    NuovaPortata = false;
    cmdTorna->setEnabled(false);
    guard(proc, [&] {
        cbCentroP->clear();
        cbCentroMsg->clear();
        // Both centre combos offer the names in the form given by shownCentre. The way back is
        // storedCentre, used before a dish or a message is written; a value taken from these
        // combos must not be stored without it.
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NameRpt FROM AreeProduzione WHERE NameRpt IS NOT NULL ORDER BY rowid"));
        while (q.next()) {
            const QString n = q.value(0).toString();
            if (n.trimmed().isEmpty()) continue;
            cbCentroP->addItem(shownCentre(n));
            cbCentroMsg->addItem(shownCentre(n));
        }
    });
    guard(proc, [&] {
        DbComboGen->clear();
        DbCombo1->clear();
        // The blank first entry stands for no category: DishFilter::active trims it, so with an
        // empty name it leaves the filter inactive.
        DbCombo1->addItem(QStringLiteral(" "));
        QSqlQuery q = dbZorid.query(reduced_ ? QStringLiteral("SELECT Genere FROM TipoPiatto ORDER BY rowid")
                                             : QStringLiteral("SELECT Genere FROM TipoPiatto ORDER BY Genere"));
        while (q.next()) {
            DbComboGen->addItem(q.value(0).toString());
            DbCombo1->addItem(q.value(0).toString());
        }
    });
    if (!reduced_) {
        guard(proc, [&] {
            QString section = kSection;
            // The count of 9 and the section must match the ScriviLarghezzaCampiLista call in
            // CmdUscita_Click, which stores the widths read here.
            LeggiLarghezzaCampiLista(LstPortate->model(), 9, section, LstPortate->model());
            CaricaComboListe(CmbCampiRicerca, LstPortate->model(), 1, 8, 0, FrRicercaVeloce, TextCerca, CmdCercaLista,
                             true, CmdSelTutti, true, CmdStampaLista);
        });
    }
    FiltroLista = {};
    CaricaListaPortate();
    if (!reduced_) {
        guard(proc, [&] { Image1->loadPicture(noPicture()); });
        Dir1_Change(station().programFolder + QStringLiteral("\\ImmaginiProdotti"));
    }
    // Adding items made the first category current; -1 empties the box again, and
    // cmdConferma_Click then insists on a category being chosen.
    DbComboGen->setCurrentIndex(-1);
    DbCombo1->setCurrentIndex(0);
}

// Hides the other-name pair at activation. While Txtabbre1 is not visible, Enter in the short name
// goes straight on to the category.
void FrmArchivioPortate::Form_Activate() {
    guard(QStringLiteral("Form_Activate"), [&] {
        CmdRicetta->setEnabled(false);
        Label41->hide();
        Txtabbre1->hide();
    });
}

void FrmArchivioPortate::Label13_Click() { NewMsgBox(QStringLiteral("Funzionalità non modificabile in presenza di menù!"), 0); }

// Closing from the window frame does the same work as the exit key. exiting_ is set first, so the
// Unload at the end of CmdUscita_Click cannot start that work a second time.
void FrmArchivioPortate::Form_QueryUnload(int&, int unloadMode) {
    if (unloadMode == vbFormControlMenu && !exiting_) {
        exiting_ = true;
        CmdUscita_Click();
    }
}

void FrmArchivioPortate::CmdInsProdMag_Click() {
    guard(QStringLiteral("CmdInsProdMag_Click"), [&] { form<FrmProdottiInMagazzino>().Show(vbModal); });
}

// Receives the touch on a drawn key. index counts from 0 while the numbers in drawnKeys count from
// 1, so index 4 is key 5, cmdConferma. The switch and that table have to agree on the numbers.
void FrmArchivioPortate::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    // A key disabled takes no touch on its picture either.
    for (const Drawn& d : drawnKeys())
        if (d.n == index + 1 && !d.b->isEnabled()) return;
    switch (index + 1) {
    case 1: CmdAggiungi_Click(); break;
    case 2: CmdModifica_Click(); break;
    case 3: CmdElimina_Click(); break;
    case 4: CmdStampa_Click(); break;
    case 5: if (cmdConferma->isEnabled()) cmdConferma_Click(); break;
    case 6: if (cmdAnnulla->isEnabled()) cmdAnnulla_Click(); break;
    case 8: cmdMessaggi_Click(); break;
    case 9: cmdTorna_Click(); break;
    case 10: CmdUscita_Click(); break;
    case 12: CmdInsProdMag_Click(); break;
    default: break;  // "Ricette" has no action
    }
}

// Switches the archive's commands together with their pictures, drawing mode 1 for usable and 2
// for not. The confirm and cancel keys belong to drawOutcomes, and cmdTorna is set by the callers
// because it depends on whether a complete list is shown.
void FrmArchivioPortate::Abilitazioni(bool on) {
    const QString proc = on ? QStringLiteral("Abilitazioni") : QStringLiteral("Disabilitazioni");
    guard(proc, [&] {
        for (QPushButton* b : {CmdRicetta, CmdAggiungi, CmdModifica, CmdElimina, CmdUscita, CmdStampa}) b->setEnabled(on);
    });
    // The archive's keys drawn as they are: unusable while a dish is entered or changed.
    for (const Drawn& d : drawnKeys())
        if (d.b == CmdAggiungi || d.b == CmdModifica || d.b == CmdElimina || d.b == CmdStampa || d.b == CmdUscita)
            guard(proc, [&] { drawKey(d, on ? 1 : 2); });
}

// The one table of the drawn keys: the button, its number for ClickPulsante, its colour and its
// first drawing mode in each layout. Confirm and cancel start in mode 2, the disabled look that
// drawOutcomes(2) also gives them. The pointers are read at each call, so the constructor must
// have built the buttons first.
std::vector<FrmArchivioPortate::Drawn> FrmArchivioPortate::drawnKeys() const {
    return {{CmdAggiungi, 1, "Blu", 1, 1},    {CmdModifica, 2, "Blu", 1, 1},     {CmdElimina, 3, "Blu", 1, 1},
            {CmdStampa, 4, "Blu", 1, 1},      {cmdConferma, 5, "Blu", 2, 2},     {cmdAnnulla, 6, "Blu", 2, 2},
            {CmdRicetta, 7, "Marrone", 2, 1}, {cmdMessaggi, 8, "Marrone", 3, 1}, {cmdTorna, 9, "Marrone", 3, 1},
            {CmdUscita, 10, "Grigio", 1, 1},  {CmdInsProdMag, 12, "Marrone", 3, 3}};
}

// The small layout replaces three of the table's colours here; the other keys look the same in
// both.
void FrmArchivioPortate::drawKey(const Drawn& d, int mode) {
    QString colour = QString::fromLatin1(d.colour);
    if (reduced_ && d.b == CmdStampa) colour = QStringLiteral("Viola");
    if (reduced_ && d.b == cmdConferma) colour = QStringLiteral("Verde");
    if (reduced_ && d.b == cmdAnnulla) colour = QStringLiteral("Grigio");
    DisegnaTasto(d.b, d.n, colour, mode, this, 0);
}

void FrmArchivioPortate::AbilitaEsiti(bool on) {
    guard(on ? QStringLiteral("AbilitaEsiti") : QStringLiteral("Disabilitaesiti"), [&] {
        cmdConferma->setEnabled(on);
        cmdAnnulla->setEnabled(on);
    });
}

// State 1 draws the two keys as usable and enables them, any other state disables them, so picture
// and behaviour change in one call. Use this rather than AbilitaEsiti alone when the look has to
// follow.
void FrmArchivioPortate::drawOutcomes(int state) {
    DisegnaTasto(cmdConferma, 5, QStringLiteral("Verde"), state, this, 0);
    DisegnaTasto(cmdAnnulla, 6, QStringLiteral("Grigio"), state, this, 0);
    AbilitaEsiti(state == 1);
}

// Clears the texts that belong to a single dish. Category and centre keep their values, so several
// dishes of one category can be entered in a row.
void FrmArchivioPortate::PulisciCampi() {
    guard(QStringLiteral("PulisciCampi"), [&] {
        for (QLineEdit* e : {txtPortata, txtreale, Txtmenu, Txtabbre0}) e->clear();
        if (reduced_) Txtabbre1->clear();
    });
}

// Common reload for load, search, save and deletion. It reads FiltroLista instead of the search
// boxes, so after a change the user still sees the result of the last search. ListaSalvata goes
// back to false because the rows have been loaded anew.
void FrmArchivioPortate::CaricaListaPortate() {
    const int n = loadDishList(LstPortate->model(), FiltroLista, reduced_, name());
    LstPortate->model().search.ListaSalvata = false;
    if (!reduced_) LblTotale->setText(parolaChiave(QStringLiteral("Totale")) + QStringLiteral(": ") + QString::number(n));
}

// Opens an empty entry. Frame1 has to be enabled before setFocus, since Qt gives no focus to a
// disabled widget. NuovaPortata makes cmdConferma_Click look for duplicates and insert instead of
// updating.
void FrmArchivioPortate::CmdAggiungi_Click() {
    const QString proc = QStringLiteral("CmdAggiungi_Click");
    guard(proc, [&] {
        Abilitazioni(false);
        AbilitaEsiti(true);
        PulisciCampi();
        Frame1->setEnabled(true);
        Frame2->setEnabled(false);
        cmdTorna->setEnabled(false);
        txtPortata->setFocus();
        NuovaPortata = true;
        drawOutcomes(1);
        if (!reduced_) showFlashNotice(QStringLiteral("ATTENZIONE Nuovo inserimento in corso..."));
    });
}

// Shows a dish's picture or, for a blank path, the placeholder. Failures are logged under
// CmdModifica_Click, the caller. The path is converted with localPath for the existence test only;
// loadPicture receives it as stored.
void FrmArchivioPortate::showPicture(const QString& path) {
    if (path.trimmed().isEmpty()) {
        guard(QStringLiteral("CmdModifica_Click"), [&] {
            Image1->loadPicture(station().programFolder +
                                (station().italian() ? QStringLiteral("\\Images\\Servizio\\ImgNoDisponibile.jpg")
                                                     : QStringLiteral("\\Images\\Servizio\\ImgNoDisponibile_eng.jpg")));
        });
        return;
    }
    if (platform::fileExists(platform::localPath(path))) guard(QStringLiteral("CmdModifica_Click"), [&] { Image1->loadPicture(path); });
}

void FrmArchivioPortate::CmdModifica_Click() {
    // List rows count from 1, so 0 or less means that nothing is selected.
    const int row = LstPortate->model().selectedIndex();
    if (row <= 0) {
        NewMsgBox(QStringLiteral("Nessuna portata selezionata"), 0);
        return;
    }
    guard(QStringLiteral("CmdModifica_Click"), [&] {
        AbilitaEsiti(true);
        Abilitazioni(false);
        drawOutcomes(1);
        DbComboGen->setEnabled(true);
        cbCentroP->show();
        cmdTorna->setEnabled(false);
        Frame1->setEnabled(true);
        // With the search panel and cmdTorna disabled, neither a search nor the return to the full
        // list can reload the rows while a dish is being changed.
        Frame2->setEnabled(false);
        NuovaPortata = false;
        // The positions follow the list's columns: 1 short name, 2 category, 3 cost, 4 price, 5 by
        // weight, 6 centre, 7 code and, in the full layout, 8 picture. A change of the columns has
        // to be repeated here and wherever SubItems(7) is taken as the code.
        const ListItem& it = LstPortate->model().item(row);
        txtPortata->setText(it.Text);
        Txtabbre0->setText(it.SubItems(1));
        DbComboGen->setCurrentText(it.SubItems(2));
        txtreale->setText(it.SubItems(3));
        Txtmenu->setText(it.SubItems(4));
        // The two layouts write this column differently: the small one holds "Vero" or "True", the
        // full one the station language's word for yes. The comparison therefore goes through
        // parolaChiave and not a fixed "Si".
        const QString weight = it.SubItems(5);
        Check1->setChecked(reduced_ ? (weight == QLatin1String("Vero") || weight == QLatin1String("True"))
                                    : weight == parolaChiave(QStringLiteral("Si")));
        cbCentroP->setCurrentText(it.SubItems(6));
        // saveDish finds the dish to update by this code, so the name may be changed freely.
        TxtCodPiatto->setText(it.SubItems(7));
        if (!reduced_) {
            TxtNomeFile->setText(it.SubItems(8));
            showPicture(TxtNomeFile->text());
        }
        txtPortata->setFocus();
    });
}

// Undoes what CmdAggiungi_Click and CmdModifica_Click set up, once a dish has been saved. cmdTorna
// is enabled whether or not a filter is active; pressing it without one just reloads the complete
// list.
void FrmArchivioPortate::browseMode() {
    Frame1->setEnabled(false);
    Frame2->setEnabled(true);
    Abilitazioni(true);
    drawOutcomes(2);
    cmdTorna->setEnabled(true);
    cbCentroP->show();
    txtreale->setEnabled(true);
    txtreale->setStyleSheet(QString());
}

// Checks in order: boxes filled, centre given, amounts readable and, for a new dish, no duplicate;
// only then does it save. Each refusal returns before browseMode, so the entry stays open with its
// texts and can be corrected and confirmed again.
void FrmArchivioPortate::cmdConferma_Click() {
    const QString proc = QStringLiteral("CmdConferma_Click");
    const QString title = QStringLiteral("Conferma");
    // A blank cost counts as zero, so of the two amounts only the price has to be typed.
    if (txtreale->text().isEmpty()) txtreale->setText(QStringLiteral("0"));
    // The 800x600 layout asks for the same boxes as the full one: its other-name box is hidden.
    if (txtPortata->text().isEmpty() || Txtabbre0->text().isEmpty() || DbComboGen->currentText().isEmpty() ||
        txtreale->text().isEmpty() || Txtmenu->text().isEmpty()) {
        NewMsgBox(QStringLiteral("Riempire tutti i campi"), 64, title);
        return;
    }
    if (cbCentroP->currentText().isEmpty()) {
        NewMsgBox(QStringLiteral("Definire il centro di Produzione"), 16, title);
        return;
    }
    // Tested before saving so that an unreadable amount gets its own message; from saveDish it
    // would come back as error 13 and show only the general one.
    if (!dishAmount(Txtmenu->text()) || !dishAmount(txtreale->text())) {
        NewMsgBox(QStringLiteral("Importo non valido"), 64, title);
        return;
    }
    if (NuovaPortata) {
        DishDuplicate dup = DishDuplicate::None;
        // When the check itself fails, dup is still None, which would read as no duplicate. The
        // false from guard stops the insertion in that case.
        if (!guard(proc, [&] { dup = findDishDuplicate(txtPortata->text(), Txtabbre0->text(), DbComboGen->currentText()); }))
            return;
        if (dup == DishDuplicate::Name) {
            NewMsgBox(QStringLiteral("Portata già presente - Modificare il Nome Portata e riprovare"), 64, title);
            return;
        }
        if (dup == DishDuplicate::ShortName) {
            NewMsgBox(QStringLiteral("Portata già presente - Modificare il Nome Abbreviato (Tarvo) e riprovare"), 64, title);
            return;
        }
    }
    DishForm e;
    e.code = TxtCodPiatto->text();
    e.name = txtPortata->text();
    e.shortName = Txtabbre0->text();
    e.category = DbComboGen->currentText();
    // The combo holds the shown form of the centre; the record takes the stored one.
    e.centre = storedCentre(cbCentroP->currentText());
    e.picture = TxtNomeFile->text();
    e.costText = txtreale->text();
    e.priceText = Txtmenu->text();
    e.byWeight = Check1->isChecked();
    // Set before the save is tried, so the refresh on leaving also runs after a failed one. The
    // small layout does not set it because CmdUscita_Click reads it only for the full layout.
    if (!reduced_) ArchivioModificato = true;
    try {
        // saveDish returns the code it wrote, which for an insertion is known only now.
        TxtCodPiatto->setText(saveDish(e, NuovaPortata, reduced_));
    } catch (...) {
        const AppError err = currentError();
        // 3021 means that the dish to modify is no longer there, an expected case that is shown
        // but not logged; other errors go to the log as well.
        if (err.number == 3021) {
            NewMsgBox(QStringLiteral("Errore"), 0);
        } else {
            TracciaErrore(err, name(), proc);
            NewMsgBox(QStringLiteral("Errore"), 0);
        }
        return;
    }
    browseMode();
    Pausa(300);
    CaricaListaPortate();
}

// Leaves the entry without writing anything. The full layout empties the boxes, the small one
// leaves the texts in its closed frame. FiltroLista and the list are untouched, since nothing has
// changed.
void FrmArchivioPortate::cmdAnnulla_Click() {
    const QString proc = QStringLiteral("CmdAnnulla_Click");
    if (!reduced_) guard(proc, [&] { PulisciCampi(); });
    guard(proc, [&] {
        Abilitazioni(true);
        AbilitaEsiti(false);
        Frame1->setEnabled(false);
        Frame2->setEnabled(true);
        txtreale->setStyleSheet(QStringLiteral("background-color: #FFFFFF"));
        txtreale->setEnabled(true);
        cmdTorna->setEnabled(true);
        drawOutcomes(2);
    });
}

// An empty filter lists every dish. The key then disables itself, as there is nothing left to
// return to; the next search enables it again.
void FrmArchivioPortate::cmdTorna_Click() {
    guard(QStringLiteral("CmdTorna_Click"), [&] {
        FiltroLista = {};
        CaricaListaPortate();
        cmdTorna->setEnabled(false);
    });
}

void FrmArchivioPortate::CmdElimina_Click() {
    const QString proc = QStringLiteral("CmdElimina_Click");
    ListModel& list = LstPortate->model();
    const int row = list.selectedIndex();
    if (row <= 0) {
        if (reduced_) NewMsgBox(QStringLiteral("Nessuna portata selezionata"), 0);
        return;
    }
    const QString dishName = list.item(row).Text;
    const QString code = list.item(row).SubItems(7);
    // Dishes that the kitchen uses as course calls are recognised by name and refused before the
    // question is asked, so none of them reaches deleteDish.
    if (kitchenServices().isCourseCall(dishName, 0)) {
        showFlashNotice(QStringLiteral("PORTATA DI SISTEMA - NON ELIMINABILE"));
        return;
    }
    const QString question =
        reduced_ ? translatePiece(QStringLiteral("Sei Sicuro di eliminare ")) + dishName : QStringLiteral("Sei Sicuro di eliminare");
    if (NewMsgBox(question, vb::YesNo).toInt() != vb::Yes) return;
    bool menus = false;
    if (!reduced_) {
        // deleteDish keeps the window's thread busy, so the notice must be painted at once;
        // otherwise it would appear only after the work it announces.
        CaricamentoInCorso->show();
        paintNow();
    }
    // The dish and its rows go in one unit: a failure (logged) has deleted nothing, and says so by
    // not saying "Operazione eseguita".
    const bool deleted = guard(proc, [&] { menus = deleteDish(code, reduced_); });
    if (!reduced_) {
        Pausa(5000);
        CaricamentoInCorso->hide();
    }
    if (menus)
        NewMsgBox(QStringLiteral("RISTAMPARE I MENU DELLA TARVO - LA ELIMINAZIONE DELLA PORTATA LI HA MODIFICATI"), 64,
                  station().programTitle);
    if (deleted) NewMsgBox(QStringLiteral("Operazione eseguita"), 0);
    CaricaListaPortate();
    // Selects whatever now stands in the same place: after row 5 of 10 is deleted, that is the
    // former row 6. After the last row there are only 9, fewer than 10, and nothing is selected.
    if (list.count() >= row) list.select(row);
}

// Each step before Unload has its own guard, so a failing service is logged and the window still
// closes. Terminals first, then the stock data, then the column widths.
void FrmArchivioPortate::CmdUscita_Click() {
    const QString proc = QStringLiteral("CmdUscita_Click");
    exiting_ = true;
    // The small layout shows the hourglass while the order terminals get the archive.
    if (reduced_) QApplication::setOverrideCursor(Qt::WaitCursor);
    // Qt keeps override cursors on a stack, so the one set above needs exactly one restore; the
    // scope guard supplies it however the function ends.
    const auto normalCursor = qScopeGuard([this] {
        if (reduced_) QApplication::restoreOverrideCursor();
    });
    if (restaurantSettings().palmari) guard(proc, [&] { AllineaPortateMorvik(); });
    if (!reduced_ && ArchivioModificato) {
        CaricamentoInCorso->show();
        paintNow();
        // The order matters: the products and stock items are brought up to date first, then the
        // in-memory tables are reloaded, so that memory holds the new data and not the old.
        guard(proc, [&] { dishArchiveServices().ProdottiZoridInStock(); });
        guard(proc, [&] { dishArchiveServices().CaricaMagazzinoRAM(); });
        CaricamentoInCorso->hide();
    }
    if (!reduced_)
        guard(proc, [&] {
            QString section = kSection;
            ScriviLarghezzaCampiLista(LstPortate->model(), 9, section);
        });
    Unload();
}

// Prints in one of two ways. The archive report takes no filter, so it covers the dishes with a
// category whatever the list shows. The other branch prints the rows now in the list, 8 columns
// with no totals, under a translated title carrying today's date.
void FrmArchivioPortate::CmdStampa_Click() {
    guard(QStringLiteral("CmdStampa_Click"), [&] {
        if (reduced_ || station().italian()) {
            dishArchiveServices().showReport(dishArchiveReport());
            return;
        }
        dishArchiveServices().printList(LstPortate->model(),
                                        Traduci(QStringLiteral("Stampa del")) + QLatin1Char(' ') +
                                            regionalShortDate(platform::now().date()),
                                        QStringLiteral("Archivio Portate"), 8, 0, 0, 0);
    });
}

// Copies the search texts into FiltroLista before Text1 is cleared, so the filter lasts after the
// box is empty. The category stays chosen and narrows the next search too, until the blank entry
// is picked.
void FrmArchivioPortate::SSCommand1_Click() {
    guard(QStringLiteral("SSCommand1_Click (cerca)"), [&] {
        FiltroLista = DishFilter{Text1->text(), DbCombo1->currentText()};
        cmdTorna->setEnabled(true);
        Text1->clear();
        CaricaListaPortate();
    });
}

void FrmArchivioPortate::CmbCampiRicerca_Click() {
    ListModel& list = LstPortate->model();
    // Combo entries count from 0 and the searchable columns from 1, so the first entry widens
    // column 1.
    widenSearchColumn(list, CmbCampiRicerca->currentIndex() + 1);
    TextCerca->clear();
    // The model keeps its own copy of the searched text; clearing only the box would leave the old
    // text in force for the new column.
    list.search.TestoCerca.clear();
    if (TextCerca->isVisible() && TextCerca->isEnabled()) TextCerca->setFocus();
}

void FrmArchivioPortate::LstPortate_DblClick() {
    showFlashNotice(QStringLiteral("Modifica Portata"));
    CmdModifica_Click();
}

// Opens the message frame for the selected dish. The tag on cmdConfermaMsg records how far this
// got: empty until the message has been read, then "Modifica" or "Nuovo".
void FrmArchivioPortate::cmdMessaggi_Click() {
    const int row = LstPortate->model().selectedIndex();
    if (row <= 0) {
        NewMsgBox(QStringLiteral("Nessuna portata selezionata"), 0);
        return;
    }
    guard(QStringLiteral("cmdMessaggi_Click"), [&] {
        txtMessaggio->clear();
        cbCentroMsg->setCurrentIndex(-1);
        setControlTag(cmdConfermaMsg, QString());  // a failed reading leaves the frame writing nothing
        // The code is kept apart from the selection, so confirming or deleting acts on the dish
        // the frame was opened for even if another row is selected meanwhile.
        messageDish_ = LstPortate->model().item(row).SubItems(7);
        const auto m = readKitchenMessage(messageDish_);
        if (m) {
            txtMessaggio->setText(m->text);
            cbCentroMsg->setCurrentText(shownCentre(m->centre));
        }
        setControlTag(cmdConfermaMsg, m ? QStringLiteral("Modifica") : QStringLiteral("Nuovo"));
        frMessaggio->show();
    });
}

void FrmArchivioPortate::cmdConfermaMsg_Click() {
    const QString text = txtMessaggio->text();
    const QString centre = storedCentre(cbCentroMsg->currentText());
    if (text.isEmpty() || centre.isEmpty()) {
        NewMsgBox(QStringLiteral("Prima di proseguire inserire i dati richiesti"), 48, QStringLiteral("Controllo"));
        return;
    }
    const QString mode = controlTag(cmdConfermaMsg);
    // With an empty tag the left side is true, the write is skipped and the frame just closes.
    // Either of the two modes makes the same call, because writeKitchenMessage itself decides
    // between update and insertion.
    const bool written = !(mode == QLatin1String("Nuovo") || mode == QLatin1String("Modifica")) ||
                         guard(QStringLiteral("cmdConfermaMsg_Click"), [&] { writeKitchenMessage(messageDish_, {text, centre}); });
    if (!written) return;  // logged; the frame stays open with what was typed
    setControlTag(cmdConfermaMsg, QString());
    frMessaggio->hide();
}

void FrmArchivioPortate::cmdEliminaMSg_Click() {
    if (NewMsgBox(QStringLiteral("Sicuro di eliminare il Messaggio?"), vb::YesNo + vb::Question, QStringLiteral("Controllo")).toInt() == vb::Yes)
        guard(QStringLiteral("cmdEliminaMsg_Click()"), [&] {
            deleteKitchenMessage(messageDish_);
            txtMessaggio->clear();
        });
    // The frame closes whatever the answer; after a "no" the stored message is still there at the
    // next opening.
    frMessaggio->hide();
}

// Dir1 is updated along with the two lists because File1_Click and the next folder click build
// their paths from it.
void FrmArchivioPortate::Dir1_Change(const QString& folder) {
    Dir1 = folder;
    listSubfolders(LstDir1, folder);
    listFolderFiles(File1, folder);
}

// Choosing a file only fills the hidden path box and shows the picture; the dish gets it when
// cmdConferma_Click saves. With Dir1 "C:\Foto", a click on "pizza.jpg" stores "C:\Foto\pizza.jpg".
void FrmArchivioPortate::File1_Click(const QString& file) {
    TxtNomeFile->setText(Dir1 + QLatin1Char('\\') + file);
    guard(QStringLiteral("File1_Click"), [&] { Image1->loadPicture(TxtNomeFile->text()); });
}

// Emptying the path is what removes the picture from the dish at the next confirmation; the blank
// pixmap only shows it now. The picture file itself is not deleted.
void FrmArchivioPortate::CmdCancelImg_Click() {
    TxtNomeFile->clear();
    Image1->setPicture(QPixmap());
}

// The small layout opens the keyboard in any case, the full one only when the setting is on. It is
// modal, so the box has received its text by the time this returns.
void FrmArchivioPortate::openKeyboard(QLineEdit* target, int mode) {
    if (!reduced_ && !interfaceSettings().TastieraVirtualeAttiva) return;
    auto& kb = form<frmTastiera>();
    kb.AbilitaDisabilita(mode, this, target->objectName(), false);
    kb.Show(vbModal);
}

// Applies the typing rules of each box. True means the key is used up and the box does not see it;
// false lets QLineEdit handle it as usual. Keys without text, such as the arrows, must give false,
// or the cursor could not be moved.
bool FrmArchivioPortate::keyPress(QLineEdit* b, QKeyEvent* e) {
    const int key = e->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool back = key == Qt::Key_Backspace;
    const QString t = e->text();
    auto focus = [](QWidget* w) {
        w->setFocus();
        return true;
    };
    if (b == txtPortata) {
        if (enter) return focus(Txtabbre0);
        if (back || t.isEmpty()) return false;
        // At 50 characters any further text is swallowed, while Backspace has already been let
        // through above.
        if (b->text().size() == 50) return true;
        // Only what is typed at the very start is turned to capitals: "pizza" becomes "Pizza". The
        // letter is inserted here, so the original key must be eaten or it would appear twice.
        if (b->cursorPosition() == 0) {
            b->insert(t.toUpper());
            return true;
        }
        return false;
    }
    if (b == Txtabbre0) {
        if (enter) return focus(reduced_ && Txtabbre1->isVisible() ? static_cast<QWidget*>(Txtabbre1) : DbComboGen);
        if (back) return false;
        if (t.isEmpty()) return false;
        if (b->text().size() >= 16) {
            NewMsgBox(QStringLiteral("Il nome abbreviato deve avere 16 caratteri"), 0);
            return true;
        }
        // Accepts unaccented letters, digits, the apostrophe and the blank; an "è" or a hyphen is
        // swallowed without a message.
        const QChar c = t.at(0);
        const bool ok = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('\'') || c == QLatin1Char(' ');
        return !ok;
    }
    if (b == Txtabbre1) return enter ? focus(DbComboGen) : false;
    // The price is filtered while typing only in the small layout. In the full one any character
    // goes in, and a wrong amount is caught by the dishAmount test in cmdConferma_Click.
    const bool filtered = b == txtreale || (b == Txtmenu && reduced_);
    if (b == Txtmenu && enter) return reduced_ ? focus(Check1) : true;
    if (b == txtreale && enter) return focus(Txtmenu);
    if (filtered) {
        if (back) {
            // Backspace empties the whole amount instead of one digit, so the comma has gone too
            // and the flag can be reset without looking at the text.
            b->clear();
            Flagvirgola = false;
            return true;
        }
        if (t == QLatin1String(",")) {
            // Once "12," has been typed a second comma is swallowed. Both amount boxes share the
            // flag, which is why it is reset when either of them loses the focus.
            if (Flagvirgola) return true;
            Flagvirgola = true;
            return false;
        }
        if (t.size() == 1 && t.at(0).isDigit()) return false;
        return !t.isEmpty() || key == Qt::Key_Space;
    }
    // Enter is swallowed in both layouts but starts the search only in the full one; the small
    // layout searches from its key.
    if (b == Text1 && enter) {
        if (!reduced_) SSCommand1_Click();
        return true;
    }
    return false;
}

bool FrmArchivioPortate::focusColoured(const QObject* watched) const {
    return reduced_ && (watched == SSCommand1 || watched == CmdElimina || watched == cmdAnnulla || watched == CmdUscita ||
                        watched == CmdStampa || watched == CmdAggiungi || watched == CmdModifica || watched == cmdConferma);
}

// Gathers the events of the watched controls. Returning true ends an event here; a branch that
// only adds something, such as a colour or a format, breaks out instead so that the control still
// does its own part.
bool FrmArchivioPortate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label13 && event->type() == QEvent::MouseButtonRelease) {
        Label13_Click();
        return true;
    }
    if ((watched == ImgHelp || watched == ImgKeyVirtual) && event->type() == QEvent::MouseButtonRelease) {
        if (watched == ImgHelp) ApriManualeForm(this, 0);
        else ImgKeyVirtual_Click(*this);
        return true;
    }
    auto* b = qobject_cast<QLineEdit*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        // These two have no text box of their own in keyPress, so their Enter is handled here. In
        // the small layout it leads from name to short name, category, cost, price, the by-weight
        // box and at last cmdConferma.
        if (watched == Check1 || watched == DbComboGen) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                (watched == Check1 ? static_cast<QWidget*>(cmdConferma) : txtreale)->setFocus();
                return true;
            }
            return false;
        }
        if (b) {
            // eaten starts false, so if keyPress fails the error is logged and the key still
            // reaches the box.
            bool eaten = false;
            const QString label = b == txtPortata ? QStringLiteral("TxtPortata_Keypressed")
                                                  : b == Txtabbre0 ? QStringLiteral("TxTAbbre_Keypressed")
                                                  : b == txtreale  ? QStringLiteral("TxtReale_Keypressed")
                                                  : b == Txtmenu   ? QStringLiteral("TxTMenu_Keypressed")
                                                                   : QStringLiteral("Text1_Keypressed");
            guard(label, [&] { eaten = keyPress(b, static_cast<QKeyEvent*>(event)); });
            return eaten;
        }
        break;
    case QEvent::FocusIn:
        // Windows colour values keep red in the lowest byte, so 0x0000FF is red and not blue.
        if (focusColoured(watched) && watched != CmdStampa) setForeColor(static_cast<QWidget*>(watched), 0x0000FF);
        // While edited, the price loses its padding, "12,50" turning into "12,5"; leaving the box
        // gives it two decimals again.
        if (b == Txtmenu) guard(QStringLiteral("TxTMenu_GotFocus"), [&] { Txtmenu->setText(formatDishGeneral(Txtmenu->text())); });
        break;
    case QEvent::FocusOut:
        if (focusColoured(watched)) setForeColor(static_cast<QWidget*>(watched), syscolor::ButtonText);
        // Leaving the name proposes its first 16 characters as short name, the same limit that
        // keyPress applies there.
        if (b == txtPortata) Txtabbre0->setText(txtPortata->text().left(16));
        if (b == txtreale || b == Txtmenu) {
            Flagvirgola = false;
            b->setText(formatDishAmount(b->text()));
        }
        break;
    case QEvent::MouseButtonPress:
        // Mode 1 opens the keyboard for amounts, 9 for ordinary text. The quick-search box is left
        // out of both.
        if (b == txtreale || b == Txtmenu) openKeyboard(b, 1);
        else if (b && b != TextCerca) openKeyboard(b, 9);
        break;
    default: break;
    }
    return Form::eventFilter(watched, event);
}

// Opens the archive modally, so the caller goes on only after it is closed. From the menu window
// it is the full layout with no password question; otherwise CheckPwModulo decides first, under
// one module name for both layouts, and the station's screen setting picks the form.
void ApriArchivioPortate(bool fromMenuWindow) {
    if (fromMenuWindow) {
        form<FrmArchivioPortate>().Show(vbModal);
        return;
    }
    if (!CheckPwModulo(QStringLiteral("FrmArchivioPortate"))) return;
    if (station().layout1024) form<FrmArchivioPortate>().Show(vbModal);
    else form<FrmArchivioPortate800x600>().Show(vbModal);
}
