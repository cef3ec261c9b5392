/*
 * Lets the user lay out a sheet of barcode labels and prints it or shows it as a picture.
 * Form_Load fills the fields with defaults, and the symbology chosen in cbo_tipo sets the code
 * rules shared by the key filter, the leave check and the length limit. A run goes through
 * runSheet: it settles a refused field, reads the form into a LabelSheet, checks the code, takes
 * the rows ticked in the card printing window and draws them. With a station language other than
 * Italian the run starts by itself on opening and the form unloads after it.
 */
#include "trade/labels/esf0barc.h"

#include "core/base/translation.h"

#include "cashdesk/discounts/cardprinting.h"
#include "core/base/listmodel.h"
#include "core/base/messages.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/dialogs/fontchooser.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "platform/apperror.h"
#include "printing/printsurface.h"
#include "trade/barcode/barcodeencoder.h"
#include "trade/labels/labelmessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <iterator>

namespace {

const QString kName = QStringLiteral("ESF0BARC");
const QString kDate = QStringLiteral("13-09-2016");

// The symbology list: entry, code, digits only, exact length, even length, upper case.
struct Symbology {
    // Shown in the list, with the code in square brackets at its end. ricava_tipo_codifica cuts
    // the code out by position, so the closing bracket must stay the last character.
    const char* entry;
    bool numeric;
    // 0 leaves the length free; the code field then stops at 99 characters.
    int digits;
    bool even;
    bool upper;
};
// 2/5 Interleaved encodes digits in pairs, hence its even length. EAN 8 and EAN 13 are counted
// with their check digit, UPC/A without its twelfth. Codice 39 has no lower case in its basic set,
// while 128B does and so keeps letters as typed. Form_Load selects an entry by its position, so a
// new one placed before it shifts the default.
constexpr Symbology kSymbologies[] = {
    {"2/5 Barre [2/5BARRE]", true, 0, false, true},    {"2/5 Industrial [2/5IND]", true, 0, false, true},
    {"2/5 Interleaved [2/5INT]", true, 0, true, true}, {"Codice 39 [39]", false, 0, false, true},
    {"Codice 32 Parafarmaceutico [32]", true, 9, false, true},
    {"EAN 8 [EAN8]", true, 8, false, true},            {"EAN 13 [EAN13]", true, 13, false, true},
    {"UPC/A [UPC/A]", true, 11, false, true},          {"Codice 128 (Codifica B) [128B]", false, 0, false, false},
};

// Pixels of a window laid out for the touch screen, as twips.
void place(QWidget* w, int x, int y, int width, int height) { setTwipsGeometry(w, x * 15, y * 15, width * 15, height * 15); }

QLabel* wrappedLabel(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h) {
    auto* l = named(new QLabel(text, parent), name);
    l->setWordWrap(true);
    place(l, x, y, w, h);
    return l;
}

// A number typed in a field, read in the station's notation (its decimal mark; any other mark,
// a thousands point among them, is left out).
double fieldNumber(const QString& text) { return barcode::valore_numero(text, 0, decimalMark()); }

QLineEdit* field(QWidget* parent, const QString& name, int maxLength, int x, int y, int w, int h = 28) {
    auto* e = named(new QLineEdit(parent), name);
    e->setMaxLength(maxLength);
    place(e, x, y, w, h);
    return e;
}

// The window installed in the card printing window as its label sheet.
class LabelSheetOpener : public LabelSheetWindow {
public:
    void setSheet(const QString& v, const QString& o, const QString& tipoLista) override {
        // Form_Load clears every line edit, these three among them, so the values last only when
        // the form is loaded before they are written.
        ESF0BARC& w = form<ESF0BARC>();
        w.et_v->setText(v);
        w.et_o->setText(o);
        w.TxtTipoLista->setText(tipoLista);
    }
    void showModal() override { form<ESF0BARC>().Show(vbModal); }
};

// Runs while the program starts, before any widget may exist, so just a factory is registered and
// the form is built when first asked for. The opener is static because its address is kept after
// the lambda ends. kName must stay defined above, as a file's globals are initialised from top to
// bottom.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<ESF0BARC>(); });
    static LabelSheetOpener opener;
    return setDefaultLabelSheetWindow(&opener);
}();

}  // namespace

ESF0BARC::ESF0BARC() {
    setObjectName(kName);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // 790 by 582 pixels at 15 twips each, the same scale as place().
    setClientTwips(this, 790 * 15, 582 * 15);

    // Label geometry.
    frm_etichette = named(new QGroupBox(this), QStringLiteral("frm_etichette"));
    frm_etichette->setFlat(true);
    frm_etichette->setStyleSheet(QStringLiteral("QGroupBox#frm_etichette { border: none; }"));
    place(frm_etichette, 8, 8, 384, 318);
    QWidget* g = frm_etichette;
    const auto row = [&](const QString& name, const QString& text, int y, int maxLength, QLabel** label = nullptr) {
        QLabel* l = wrappedLabel(g, QStringLiteral("lbl_") + name, text, 0, y, 300, 40);
        QLineEdit* e = field(g, name, maxLength, 310, y + 6, 64);
        // The buddy makes the letter after & in the label a shortcut: Alt+N goes to et_v.
        l->setBuddy(e);
        if (label) *label = l;
        return e;
    };
    et_v = row(QStringLiteral("et_v"), QStringLiteral("&Numero delle etichette in verticale (righe) per foglio"), 0, 2);
    et_o = row(QStringLiteral("et_o"), QStringLiteral("N&umero delle etichette in orizzontale (colonne) per foglio"), 42, 2);
    wrappedLabel(g, QStringLiteral("lbl_dimensione"), QStringLiteral("Dimensione di un'etichetta:"), 0, 86, 300, 22);
    QLabel* la = wrappedLabel(g, QStringLiteral("lbl_a_e"), QStringLiteral("&Altezza (mm)"), 0, 110, 104, 28);
    a_e = field(g, QStringLiteral("a_e"), 5, 106, 110, 64);
    la->setBuddy(a_e);
    QLabel* ll = wrappedLabel(g, QStringLiteral("lbl_l_e"), QStringLiteral("&Larghezza (mm)"), 186, 110, 120, 28);
    l_e = field(g, QStringLiteral("l_e"), 5, 310, 110, 64);
    ll->setBuddy(l_e);
    d_alto = row(QStringLiteral("d_alto"),
                 QStringLiteral("Distanza della prima riga di etichette dal bordo sup&eriore del foglio (mm)"), 144, 5);
    d_sinistra = row(QStringLiteral("d_sinistra"),
                     QStringLiteral("Distanza della prima colonna di etichette dal bordo &sinistro del foglio (mm)"), 186, 5);
    d_e_v = row(QStringLiteral("d_e_v"), QStringLiteral("Distanza fra un'etichetta e l'altra in &verticale (riga)"), 228, 5);
    // The one row whose label is kept, since it is hidden together with its field when the sheet
    // has a single column.
    d_e_o = row(QStringLiteral("d_e_o"), QStringLiteral("Distanza fra un'etichetta e l'altra in &orizzontale (colonna)"),
                270, 5, &lbl_d_e_o);

    // Symbology and bars.
    wrappedLabel(this, QStringLiteral("lbl_tipo"), QStringLiteral("Tipo di codifica del Cod.a Barre"), 400, 8, 140, 40);
    cbo_tipo = named(new QComboBox(this), QStringLiteral("cbo_tipo"));
    place(cbo_tipo, 544, 12, 240, 32);
    wrappedLabel(this, QStringLiteral("lbl_larghezza_barre"), QStringLiteral("Larghezza barre strette/Modulo(mm)"), 400, 52, 300, 28);
    larghezza_barre = field(this, QStringLiteral("larghezza_barre"), 5, 720, 52, 64);
    wrappedLabel(this, QStringLiteral("lbl_altezza_barre"), QStringLiteral("Altezza barre(mm)"), 400, 86, 300, 28);
    altezza_barre = field(this, QStringLiteral("altezza_barre"), 5, 720, 86, 64);
    chk_angoli_etichetta = named(new QCheckBox(QStringLiteral("Angoli etich."), this), QStringLiteral("chk_angoli_etichetta"));
    place(chk_angoli_etichetta, 400, 120, 130, 30);
    chk_stampa_codifica =
        named(new QCheckBox(QStringLiteral("Stampa anche codifica (font/2)"), this), QStringLiteral("chk_stampa_codifica"));
    place(chk_stampa_codifica, 540, 120, 244, 30);
    chk_stampa_cc = named(new QCheckBox(QStringLiteral("Stampa anche il codice in chiaro"), this), QStringLiteral("chk_stampa_cc"));
    place(chk_stampa_cc, 400, 154, 384, 30);
    frm_zona_codice = named(new QGroupBox(QStringLiteral("Il codice in chiaro viene esposto:"), this), QStringLiteral("frm_zona_codice"));
    place(frm_zona_codice, 400, 188, 384, 70);
    opt_cc_sotto = named(new QRadioButton(QStringLiteral("Sotto alle barre"), frm_zona_codice), QStringLiteral("opt_cc_sotto"));
    place(opt_cc_sotto, 8, 30, 150, 32);
    opt_cc_entro = named(new QRadioButton(QStringLiteral("Entro le barre, in basso"), frm_zona_codice), QStringLiteral("opt_cc_entro"));
    place(opt_cc_entro, 164, 30, 212, 32);
    wrappedLabel(this, QStringLiteral("lbl_codice"), QStringLiteral("Codice da stampare in Cod.Barre"), 400, 264, 200, 28);
    codice = field(this, QStringLiteral("codice"), 99, 604, 264, 180);
    lbl_info_codice = wrappedLabel(this, QStringLiteral("lbl_info_codice"), QString(), 400, 296, 384, 24);

    // Texts of the labels.
    lbl_xf = wrappedLabel(this, QStringLiteral("lbl_xf"), QStringLiteral("Font x"), 736, 326, 48, 22);
    const auto text = [&](const QString& name, const QString& label, int k, QLineEdit** multiplier) {
        // The rows are 34 pixels apart: k = 2, cl1, stands at 350 + 68 = 418, with its multiplier
        // at the same height.
        const int y = 350 + 34 * k;
        QLabel* l = wrappedLabel(this, QStringLiteral("lbl_") + name, label, 8, y, 300, 28);
        QLineEdit* e = field(this, name, 99, 312, y, 418);
        l->setBuddy(e);
        *multiplier = field(this, QStringLiteral("xf_") + name, 3, 736, y, 48);
        return e;
    };
    des = text(QStringLiteral("des"), QStringLiteral("Descrizione (sotto al cod.barre)"), 0, &xf_des);
    varie = text(QStringLiteral("varie"), QStringLiteral("Varie (in fondo all'etichetta)"), 1, &xf_varie);
    cl1 = text(QStringLiteral("cl1"), QStringLiteral("Libero 1 (a destra delle barre)"), 2, &xf_cl1);
    cl2 = text(QStringLiteral("cl2"), QStringLiteral("Libero 2 (a destra delle barre)"), 3, &xf_cl2);
    cl3 = text(QStringLiteral("cl3"), QStringLiteral("Libero 3 (a destra delle barre)"), 4, &xf_cl3);

    // Copies, output, keys.
    QLabel* lc = wrappedLabel(this, QStringLiteral("lbl_copie"), QStringLiteral("Numero delle &copie/etichette"), 8, 524, 200, 40);
    copie = field(this, QStringLiteral("copie"), 3, 210, 530, 52);
    lc->setBuddy(copie);
    frm_destinazione = named(new QGroupBox(this), QStringLiteral("frm_destinazione"));
    place(frm_destinazione, 270, 516, 304, 60);
    btn_printer = named(new TouchKey(QStringLiteral("Stampante"), frm_destinazione), QStringLiteral("btn_printer"));
    place(btn_printer, 6, 12, 90, 40);
    btn_font = named(new TouchKey(QStringLiteral("Font"), frm_destinazione), QStringLiteral("btn_font"));
    place(btn_font, 100, 12, 60, 40);
    opt_video = named(new QRadioButton(QStringLiteral("Video"), frm_destinazione), QStringLiteral("opt_video"));
    place(opt_video, 166, 16, 64, 32);
    opt_stampa = named(new QRadioButton(QStringLiteral("Stampa"), frm_destinazione), QStringLiteral("opt_stampa"));
    place(opt_stampa, 232, 16, 70, 32);
    ok = named(new TouchKey(QStringLiteral("Conferma"), this), QStringLiteral("ok"));
    place(ok, 582, 518, 100, 56);
    fine = named(new TouchKey(QStringLiteral("Chiudi"), this), QStringLiteral("fine"));
    place(fine, 688, 518, 96, 56);
    // Holds no visible setting: the opener writes the kind of list here. "Clienti" makes the run
    // read the customer list, any other text the stock list.
    TxtTipoLista = named(new QLineEdit(this), QStringLiteral("TxtTipoLista"));
    TxtTipoLista->hide();
    // A touch station has no keyboard: the measures and counts by the keypad, the texts by the keyboard.
    for (QLineEdit* number : {et_v, et_o, a_e, l_e, d_alto, d_sinistra, d_e_v, d_e_o, larghezza_barre, altezza_barre, copie,
                              xf_des, xf_varie, xf_cl1, xf_cl2, xf_cl3})
        setFieldKeyboardMode(number, 8);
    for (QLineEdit* text : {codice, des, varie, cl1, cl2, cl3}) setFieldKeyboardMode(text, 3);

    // setTabOrder puts its second widget after its first, so the chain has to be built from front
    // to back; et_v leads it and the loop below goes on from et_o.
    setTabOrder(et_v, et_o);
    QWidget* order[] = {et_o, a_e, l_e, d_alto, d_sinistra, d_e_v, d_e_o, cbo_tipo, larghezza_barre, altezza_barre,
                        chk_angoli_etichetta, chk_stampa_cc, opt_cc_sotto, opt_cc_entro, chk_stampa_codifica, codice,
                        des, xf_des, varie, xf_varie, cl1, xf_cl1, cl2, xf_cl2, cl3, xf_cl3, copie, btn_printer,
                        btn_font, opt_video, opt_stampa, ok, fine};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // activated and clicked come from the user alone, not from a change made by code. Form_Load
    // therefore calls ricava_tipo_codifica and shows frm_zona_codice itself.
    connect(cbo_tipo, &QComboBox::activated, this, [this](int i) { ricava_tipo_codifica(cbo_tipo->itemText(i)); });
    connect(chk_stampa_cc, &QCheckBox::clicked, this, [this] { frm_zona_codice->setVisible(chk_stampa_cc->isChecked()); });
    // textChanged comes from setText too, so the gap between columns follows the opener's and
    // Form_Load's values as well: "1" hides it, "2" shows it.
    connect(et_o, &QLineEdit::textChanged, this, [this] {
        const bool more = fieldNumber(et_o->text()) > 1;
        d_e_o->setVisible(more);
        lbl_d_e_o->setVisible(more);
    });
    const std::pair<QLineEdit*, QLineEdit*> texts[] = {{des, xf_des}, {varie, xf_varie}, {cl1, xf_cl1}, {cl2, xf_cl2}, {cl3, xf_cl3}};
    // The bindings are captured by name with an initialiser, because a plain capture of a
    // structured binding is not allowed before C++20.
    for (const auto& [t, xf] : texts) connect(t, &QLineEdit::textChanged, this, [this, t = t, xf = xf] { showMultiplier(t, xf); });
    connect(btn_printer, &QPushButton::clicked, this, [this] { btn_printer_Click(); });
    connect(btn_font, &QPushButton::clicked, this, [this] { btn_font_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { ok_Click(); });
    connect(fine, &QPushButton::clicked, this, [this] { Unload(); });
    codice->installEventFilter(this);
    connect(codice, &QLineEdit::textChanged, this, [this] { fitCodeLength(); });
    // The fields checked for a nonzero number on leaving. The sheet margins and gaps are not among
    // them, so 0 is accepted there. A field added here also needs its message in checkField.
    for (QLineEdit* e : {et_v, et_o, a_e, l_e, larghezza_barre, altezza_barre, copie, xf_des, xf_varie, xf_cl1, xf_cl2, xf_cl3})
        e->installEventFilter(this);
    centerWindow(this);
}

// The code field's maximum length works as the form runtime's does: typing stops at it, while a
// longer code already in the field (typed for another symbology, or written by the run) stays
// whole for the leave check to refuse, and each key that shortens it brings the limit down again.
void ESF0BARC::fitCodeLength() {
    // setMaxLength cuts a text that is too long, so the limit never goes below the present length.
    // With EAN 13 and 20 characters in the field it is 20, then 19 after one deletion, and it
    // settles at 13.
    const int limit = std::max(codeLimit_, int(codice->text().size()));
    if (codice->maxLength() == limit) return;
    // Changing the limit can move the cursor, which would throw off someone correcting the middle
    // of the code.
    const int at = codice->cursorPosition();
    codice->setMaxLength(limit);
    codice->setCursorPosition(at);
}

void ESF0BARC::setCode(const QString& text) {
    // The limit is raised first, as setText cuts at the limit in force: a code of 15 characters
    // under EAN 13 would lose two.
    codice->setMaxLength(std::max(codeLimit_, int(text.size())));
    codice->setText(text);
}

void ESF0BARC::showMultiplier(QLineEdit* text, QLineEdit* multiplier) { multiplier->setVisible(!text->text().isEmpty()); }

void ESF0BARC::Form_Load() {
    // Clearing a field that is already empty sends no textChanged, so on a first load
    // showMultiplier would not run and the multipliers would stay visible.
    for (QLineEdit* xf : {xf_des, xf_varie, xf_cl1, xf_cl2, xf_cl3}) xf->hide();
    setLabelTitles();
    setCaption(titolo_versione() + QStringLiteral(" (") + kDate + QStringLiteral(")"));
    // The form can be loaded again: the next showing must run its first activation anew, and a
    // refusal left from the last one must not hold up the run.
    gia_attivato = false;
    refused_ = nullptr;
    // Must come before the defaults below, as it empties all line edits of the form, the hidden
    // TxtTipoLista included.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    lbl_info_codice->clear();
    cbo_tipo->clear();
    for (const Symbology& s : kSymbologies) cbo_tipo->addItem(QString::fromUtf8(s.entry));
    // Going by the captions, these defaults take 1 + 10 × 23 + 9 × 2 = 249 mm in height and 1 + 2
    // × 72 + 2.5 = 147.5 mm in width, which fits an A4 page.
    et_v->setText(QStringLiteral("10"));
    et_o->setText(QStringLiteral("2"));
    a_e->setText(QStringLiteral("23"));
    l_e->setText(QStringLiteral("72"));
    d_alto->setText(QStringLiteral("1"));
    d_sinistra->setText(QStringLiteral("1"));
    d_e_v->setText(QStringLiteral("2"));
    // Written with the station's decimal mark because fieldNumber drops any other: where the mark
    // is a comma, "2.5" would be read as 25.
    d_e_o->setText(regionalNumberText(2.5));
    chk_angoli_etichetta->setChecked(true);
    chk_stampa_cc->setChecked(true);
    frm_zona_codice->setVisible(true);
    opt_cc_entro->setChecked(true);
    chk_stampa_codifica->setChecked(true);
    larghezza_barre->setText(regionalNumberText(0.39));
    altezza_barre->setText(QStringLiteral("12"));
    for (QLineEdit* xf : {xf_des, xf_varie, xf_cl1, xf_cl2, xf_cl3}) xf->setText(QStringLiteral("1"));
    copie->setText(QStringLiteral("3"));
    opt_video->setChecked(true);
    // Codice 39, counting from 0. Selecting it by code sends no activated signal, hence the call
    // that follows.
    cbo_tipo->setCurrentIndex(3);
    ricava_tipo_codifica(cbo_tipo->currentText());
}

void ESF0BARC::Form_Activate() {
    // The window is activated again whenever it gets back from a message or the preview; without
    // this test the code and copies entered would be overwritten each time.
    if (gia_attivato) return;
    gia_attivato = true;
    if (fieldNumber(et_v->text()) != 0) {
        if (codice->isVisible()) codice->setFocus();
        else ok->setFocus();
    }
    setCode(QStringLiteral("12344321"));
    // Replaces the 3 set by Form_Load, so a freshly opened form proposes one copy.
    copie->setText(QStringLiteral("1"));
    // Outside Italy the sheet runs as soon as it opens, with the fields as they stand. The run is
    // started from the event loop once the opening is over: it unloads the form when it ends, and
    // whoever is showing the form (a modal showing waits for exactly that) still holds it here.
    if (station().Lingua != QLatin1String("Italiano"))
        QTimer::singleShot(0, this, [this] {
            // The form may have been closed before the timer fires. If it has been destroyed, the
            // timer's context object keeps the lambda from running at all.
            if (isLoaded()) ok_Click();
        });
}

void ESF0BARC::ricava_tipo_codifica(const QString& voce) {
    const qsizetype open = voce.indexOf('[');
    if (open < 0) {
        errore_fatale(0, QStringLiteral("Tipo codifica inex"));
        return;
    }
    // For "EAN 13 [EAN13]" the bracket is at 7 and the length is 14, so 14 - 7 - 2 = 5 characters
    // from position 8 are taken: "EAN13".
    tipo_codifica = voce.mid(open + 1, voce.size() - open - 2);
    // The rules that hold if no table entry matches the code: any characters, free length, upper
    // case.
    cod_numerico = false;
    num_cifre = 0;
    cod_pari = false;
    cod_maiuscolo = true;
    for (const Symbology& s : kSymbologies) {
        const QString entry = QString::fromUtf8(s.entry);
        // The same cut made on the table's entry: the part after the bracket without its last
        // character.
        if (entry.mid(entry.indexOf('[') + 1).chopped(1) != tipo_codifica) continue;
        cod_numerico = s.numeric;
        num_cifre = s.digits;
        cod_pari = s.even;
        cod_maiuscolo = s.upper;
    }
    codeLimit_ = num_cifre ? num_cifre : 99;
    // After codeLimit_ is set, so a code already in the field is measured against the new
    // symbology; a longer one stays and is refused on leaving.
    fitCodeLength();
    QString info;
    if (!cod_numerico) info += QStringLiteral("Alfa");
    // EAN 13 gives "Numerico, 13 cifre", Codice 39 "AlfaNumerico, Maiuscolo" and 2/5 Interleaved
    // "Numerico, Pari". Upper case is not mentioned for digits.
    info += QStringLiteral("Numerico");
    if (num_cifre) info += QStringLiteral(", %1 %2").arg(num_cifre).arg(cod_numerico ? QStringLiteral("cifre") : QStringLiteral("crt"));
    if (cod_pari) info += QStringLiteral(", Pari");
    if (cod_maiuscolo && !cod_numerico) info += QStringLiteral(", Maiuscolo");
    lbl_info_codice->setText(Traduci(info));
}

// Gives the first rule the code breaks as a message, or an empty text when it is accepted. With
// EAN 13, twelve digits pass the number test and then fail on length with "Codice non di 13
// cifre".
QString ESF0BARC::codeRuleRefusal() const {
    const QString text = codice->text();
    if (barcode::pulisci_testo(text).isEmpty()) return Traduci(QStringLiteral("Codice non indicato"));
    // The number check gets a copy, so the text measured below is still the one typed.
    QString copy = text;
    if (cod_numerico && barcode::controlla_numero(copy, 0, 14, 0, 0, decimalMark()) == 0)
        return Traduci(QStringLiteral("Codice non totalmente numerico"));
    // the texts translated whole, the numbers put in afterwards
    const QString unit = Traduci(cod_numerico ? QStringLiteral("cifre") : QStringLiteral("caratteri"));
    if (num_cifre && text.size() != num_cifre) return Traduci(QStringLiteral("Codice non di %1 %2")).arg(num_cifre).arg(unit);
    if (cod_pari && text.size() % 2)
        return Traduci(QStringLiteral("Codice con un numero di %1 dispari, devono essere pari")).arg(unit);
    return {};
}

// Judges one field, shows the refusal and remembers the field in refused_, which stops runSheet
// until the value is accepted. Used both on leaving a field and at the start of a run.
bool ESF0BARC::checkField(QLineEdit* f) {
    QString refusal;
    if (f == codice) {
        refusal = codeRuleRefusal();
    } else {
        const std::pair<QLineEdit*, const char*> messages[] = {
            {et_v, "Num.etichette in verticale non ammesso"},
            {et_o, "Num.etichette in orizzontale non ammesso"},
            {a_e, "Altezza etichetta non ammessa"},
            {l_e, "Larghezza etichetta non ammessa"},
            {larghezza_barre, "Larghezza barre stette (Modolo) non ammessa"},
            {altezza_barre, "Altezza barre non ammessa"},
            {copie, "Numero copie per codice non ammesso"},
            {xf_des, "Moltiplicatore Font non ammesso"},
            {xf_varie, "Moltiplicatore Font non ammesso"},
            {xf_cl1, "Moltiplicatore Font non ammesso"},
            {xf_cl2, "Moltiplicatore Font non ammesso"},
            {xf_cl3, "Moltiplicatore Font non ammesso"}};
        // A multiplier is hidden while its text is empty, and then its value does not matter.
        // isHidden looks at the field's own state, not at whether the window is on screen.
        const bool multiplier = f == xf_des || f == xf_varie || f == xf_cl1 || f == xf_cl2 || f == xf_cl3;
        for (const auto& [e, message] : messages)
            if (e == f && !(multiplier && f->isHidden()) && fieldNumber(f->text()) == 0)
                refusal = QString::fromUtf8(message);
    }
    if (refusal.isEmpty()) {
        // Accepting one field does not lift the refusal of another.
        if (refused_ == f) refused_ = nullptr;
        return true;
    }
    // Recorded before the message, which holds the user up until it is closed.
    refused_ = f;
    avviso(refusal);
    return false;
}

bool ESF0BARC::eventFilter(QObject* watched, QEvent* event) {
    auto* f = qobject_cast<QLineEdit*>(watched);
    if (f == codice && event->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(event)->text();
        // Characters below 32 are control keys, such as Backspace and Enter, and go on to the
        // field. Pasted text is not filtered here either; checkField judges it on leaving.
        if (t.size() == 1 && t[0].unicode() >= 32) {
            const QChar c = t[0];
            if (cod_numerico && !(c >= '0' && c <= '9')) return true;
            if (cod_maiuscolo && c >= 'a' && c <= 'z') {
                // insert replaces a selection and respects the length limit as typing does. The
                // key is then swallowed, or the lower case letter would be added as well.
                codice->insert(c.toUpper());
                return true;
            }
        }
    }
    // Leaving the field for another control, not the window for another one (a message, the preview).
    const auto movedOn = [event] {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
    };
    if (f && event->type() == QEvent::FocusOut && !checking_ && isVisible() && movedOn()) {
        // Keeps the focus changes caused by the refusal message from starting a second check
        // inside this one.
        checking_ = true;
        // The focus is still on its way to the next control during this event, so it is called
        // back from the event loop, once the move is over. The field is the timer's context, so
        // nothing runs if it is gone.
        if (!checkField(f)) QTimer::singleShot(0, f, [f] { f->setFocus(); });
        checking_ = false;
    }
    return Form::eventFilter(watched, event);
}

void ESF0BARC::btn_printer_Click() {
    const QStringList printers = PrinterRegistry::names();
    if (!printers.isEmpty()) {
        bool chosen = false;
        // A printer in use that is not in the list gives index -1, raised to 0 so that the first
        // name is preselected.
        const QString name = QInputDialog::getItem(this, QStringLiteral("Stampante"), QStringLiteral("Stampante"), printers,
                                                   std::max<qsizetype>(0, printers.indexOf(Printer().deviceName())), false, &chosen);
        if (chosen && name != Printer().deviceName()) {
            // The font belongs to the printer object that setPrinter replaces, so the one chosen
            // is kept and handed to the new printer.
            const SurfaceFont font = Printer().font;
            setPrinter(openSystemPrinter(name));
            Printer().font = font;
        }
    }
    // Told after every press of the key, also when no printer was chosen or none is installed.
    messaggio(QStringLiteral(
                  "ATTENZIONE:\r\n\r\n"
                  "Sui sistemi della famiglia NT (NT, 2000, XP) la finestra standard di scelta della stampante "
                  "potrebbe non tenere conto di alcune impostazioni del modulo di carta selezionato (formato, "
                  "orientamento e simili).\r\n\r\n"
                  "Se le etichette non escono come previsto, chiudi il programma, imposta come predefinita la "
                  "stampante voluta con le caratteristiche del modulo di carta e riavvia il programma senza usare "
                  "più il tasto \"Stampante\"."),
              vb::Exclamation);
}

void ESF0BARC::btn_font_Click() {
    // A reference: the choice is written straight into the printer's font, from which runSheet
    // also takes the font of the preview.
    SurfaceFont& f = Printer().font;
    QFont preset(f.name);
    preset.setPointSizeF(f.size);
    preset.setBold(f.bold);
    preset.setItalic(f.italic);
    preset.setUnderline(f.underline);
    preset.setStrikeOut(f.strikeOut);
    const std::optional<QFont> chosen = fontChooser()(preset);
    if (!chosen) return;
    f.name = chosen->family();
    // Qt gives -1 as the point size of a font measured in pixels; the old size is then kept.
    f.size = chosen->pointSizeF() > 0 ? chosen->pointSizeF() : f.size;
    f.bold = chosen->bold();
    f.italic = chosen->italic();
    f.underline = chosen->underline();
    f.strikeOut = chosen->strikeOut();
}

// Returned by reference, so another chooser can be put in its place; btn_font_Click asks for it at
// each press.
std::function<std::optional<QFont>(const QFont&)>& ESF0BARC::fontChooser() {
    static std::function<std::optional<QFont>(const QFont&)> chooser = &chooseFontOnScreen;
    return chooser;
}

// Takes the form's values as they stand and judges none of them; runSheet checks a refused field
// before and the code after.
LabelSheet ESF0BARC::sheet() const {
    const auto n = [](const QLineEdit* e) { return fieldNumber(e->text()); };
    LabelSheet s;
    // int drops the decimals: 2.9 columns count as 2.
    s.across = int(n(et_o));
    s.down = int(n(et_v));
    s.labelHeight = barcode::arrotonda(n(a_e), -4, 0);
    s.labelWidth = barcode::arrotonda(n(l_e), -4, 0);
    s.top = n(d_alto);
    s.left = n(d_sinistra);
    s.gapV = n(d_e_v);
    s.gapH = n(d_e_o);
    s.tipo = tipo_codifica;
    s.digits = num_cifre;
    s.barHeight = n(altezza_barre);
    s.module = n(larghezza_barre);
    s.corners = chk_angoli_etichetta->isChecked();
    s.readable = chk_stampa_cc->isChecked();
    s.readableBelow = opt_cc_sotto->isChecked();
    s.symbologyName = chk_stampa_codifica->isChecked();
    // A negative number counts as no copies.
    s.copies = std::max(0, int(n(copie)));
    // The one text taken from the form here. The others travel with the rows of checkedRows, while
    // their multipliers are common to the whole sheet.
    s.des = des->text();
    s.xfDes = n(xf_des);
    s.xfVarie = n(xf_varie);
    s.xfCl1 = n(xf_cl1);
    s.xfCl2 = n(xf_cl2);
    s.xfCl3 = n(xf_cl3);
    return s;
}

std::vector<LabelRow> ESF0BARC::checkedRows() const {
    std::vector<LabelRow> rows;
    // Without the card printing window there is nothing to read, and the result is empty just as
    // when no row is ticked; runSheet then draws no label.
    auto* opener = qobject_cast<FrmStampaTessere*>(formregistry::find(QStringLiteral("FrmStampaTessere")));
    if (!opener) return rows;
    const bool customers = TxtTipoLista->text() == QLatin1String("Clienti");
    const ListModel& list = (customers ? opener->LstClienti : opener->ListaMagazzino)->model();
    // Items are counted from 1. For customers the last value of a row is the form's own cl3 text,
    // the same on all labels; for stock it is sub-item 4.
    for (int i = 1; i <= list.count(); ++i) {
        const ListItem& item = list.item(i);
        if (!item.Checked) continue;
        // the columns as the list shows them (a stock item's price in the list's own form)
        rows.push_back({item.Text, QStringLiteral(" ") + item.SubItems(1), item.SubItems(2), item.SubItems(3),
                        customers ? cl3->text() : item.SubItems(4)});
    }
    return rows;
}

void ESF0BARC::ok_Click() {
    // false means a refused field kept the run from starting; the form then stays open in any
    // language so that the value can be corrected.
    if (!runSheet()) return;
    // Outside Italy the form closes after each run, whatever the run ended with.
    if (station().Lingua != QLatin1String("Italiano")) Unload();
}

// Returns true once the run has started, even if it ends without a label: a refused code, a "No"
// to the size question or a failed print.
bool ESF0BARC::runSheet() {
    // A field refused on leaving keeps the run from starting until it holds an accepted value.
    if (refused_ && refused_->isVisible()) {
        checking_ = true;
        const bool accepted = checkField(refused_);
        checking_ = false;
        if (!accepted) {
            refused_->setFocus();
            return false;
        }
    }
    LabelSheet s = sheet();
    // The code in the field is checked first: a code the encoder refuses draws nothing.
    const QString code = codice->text();
    if (codeRefused(s, code)) {
        const QString refusal = codeRefusal(s, code);
        // Not every refused code has a text to show; without one the run ends silently.
        if (!refusal.isEmpty()) messaggio(refusal, vb::Exclamation);
        return true;
    }
    const std::vector<LabelRow> rows = checkedRows();
    const bool printer = opt_stampa->isChecked();
    RasterSurface preview(96, QStringLiteral("ESF1BARC"));
    if (!printer) {
        // the picture: 4300 twips a label across, as high as the printer's page
        preview.font = Printer().font;
        // The preview draws with whole sizes, 8.25 becoming 8; the printer's own font keeps its
        // decimals.
        preview.font.size = std::trunc(Printer().font.size);
        // 1440 twips and 25.4 mm make an inch, so two columns give 2 × 4300 / 1440 × 25.4, about
        // 151.7 mm.
        preview.paperMm = QSizeF(std::round(fieldNumber(et_o->text())) * 4300 / 1440.0 * 25.4,
                                 Printer().printableSize().height());
        // the picture cleared white: a run that draws no label still shows its blank sheet
        preview.fillRect(QRectF(QPointF(0, 0), preview.paperMm), 0xFFFFFF);
    }
    // From here on printer and picture go through the same code; the cast gives both branches one
    // type.
    PrintSurface& target = printer ? Printer() : static_cast<PrintSurface&>(preview);
    // only nought copies skip the size question; fewer than one draw no label after it
    bool draw = fieldNumber(copie->text()) != 0;
    // With nought copies the size is not even tested. The second button is the default, so Enter
    // answers no, and any answer but yes draws nothing.
    if (draw && barsExceedLabel(s, code) &&
        messaggio(Traduci(QStringLiteral("Le dimensioni del codice a barre:")) + u'\n' + code + u'\n' +
                      Traduci(QStringLiteral("superano la/le dimensione/i dell'etichetta.")) + QStringLiteral("\n\n") +
                      Traduci(QStringLiteral("Intendi procedere uguamente?")),
                  vb::YesNo + vb::Question + vb::DefaultButton2) != vb::Yes)
        draw = false;
    if (draw) {
        // Must come before the drawing, as it can change the description in s. The result goes
        // back into the field, so the form shows the text that was used.
        fitDescription(target, s);
        if (s.des != des->text()) des->setText(s.des);
    }
    if (draw && !rows.empty()) {
        try {
            drawLabelSheet(target, s, rows);
        } catch (const AppError& e) {
            // The document begun is dropped before the message opens. The return then skips the
            // preview and leaves the fields as they were. Errors of other types are not caught
            // here.
            target.killDoc();
            // the reason in the sheet's language too: the printer's own words are English
            const QString reason = e.number == ErrNo::NoDefaultPrinter ? Traduci(QStringLiteral("Nessuna stampante installata"))
                                                                      : e.description;
            messaggio(Traduci(QStringLiteral("Stampa delle etichette non riuscita:")) + u'\n' + reason, vb::Exclamation);
            return true;
        }
        const LabelRow& last = rows.back();
        // setCode and not setText, since a row's code may be longer than the symbology allows and
        // would be cut. It is also the code the next run checks first.
        setCode(last.codice);
        varie->setText(last.varie);
        cl1->setText(last.cl1);
        cl2->setText(last.cl2);
        // For customers this field is where the rows took their value from, so it stays as typed.
        if (TxtTipoLista->text() != QLatin1String("Clienti")) cl3->setText(last.cl3);
    }
    // Reached also when nothing was drawn: the preview then shows the blank sheet.
    if (!printer) showLabelPreview(preview.pages());
    return true;
}
