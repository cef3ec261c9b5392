/*
 * Edits the exchange rates stored in TabValute and converts a typed amount between two chosen
 * currencies. Form_Load restores the two choices from Liste.ini and fills the rate boxes from the
 * table. From then on each change of the amount, and each click on a currency option, runs
 * CalcolaImportiCambio. The conversion uses the saved rates, not the texts in the rate boxes, so
 * an edited rate has no effect until CmdOk_Click has stored it through saveExchangeRates.
 */
#include "hotel/currencywindow.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/twips.h"
#include "core/forms/mainservices.h"
#include "hotel/charges.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kName = QStringLiteral("FrmValuta");
const QString kSection = QStringLiteral("Valuta");

// The comma expression registers the factory while the statics are initialised and then yields
// true. kName has to stay above this line, because statics of one file are initialised in the
// order they are written.
[[maybe_unused]] const bool registered = (registerFormFactory(kName, [] { return &form<FrmValuta>(); }), true);

// A pair holds the words as they stand in the columns VALUTA and Valuta1; the row's Valore says
// how many units of the second make one unit of the first.
struct RatePair {
    const char* from;
    const char* to;
};
// The rows the window edits, in the order of its three boxes.
constexpr RatePair kPairs[] = {{"Euro", "Ksch"}, {"Dollar", "Ksch"}, {"Euro", "Dollar"}};

// Both tables are indexed by the option number: 0 Dollar, 1 Euro, 2 Ksch. The same number is
// written to Liste.ini, so another order here would change the meaning of choices already saved.
const char* const kFrameCaptions[] = {"Dollar", "Euro", "Kenya Schellin"};
const char* const kWords[] = {"Dollar", "Euro", "Ksch"};

// An option a finger can touch anywhere on its face, not only on its circle and caption.
class TouchRadio : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

QString listeIni() { return station().programFolder + QStringLiteral("\\Liste.ini"); }

// Blank text is refused before the regional check, so an empty box never counts as a number.
bool isNumber(const QString& text) { return !text.trimmed().isEmpty() && isRegionalNumber(text); }

// The currency word of a side: its option, "Ksch" when none is selected.
QString chosenWord(const ControlArray<QRadioButton>& options) {
    // Option 2 needs no test of its own, because its word is also the fallback.
    for (int i = 0; i < 2; ++i)
        if (options.at(i)->isChecked()) return QString::fromLatin1(kWords[i]);
    return QString::fromLatin1(kWords[2]);
}

QLabel* labelAt(QWidget* parent, const char* name, const QString& text, int left, int top, int width) {
    return placedControl<QLabel>(parent, QString::fromLatin1(name), text, left, top, width, 420);
}

}  // namespace

bool saveExchangeRates(const QString& euroKsch, const QString& dollarKsch, const QString& euroDollar) {
    // This order must match kPairs, since text i is written to the row of pair i. All three texts
    // are tested before the first write, so a bad third rate cannot leave the first two changed.
    const QString typed[] = {euroKsch, dollarKsch, euroDollar};
    for (const QString& t : typed)
        if (!isNumber(t)) return false;
    // Row by row: a row the database refuses ends the save there, the rates written before it stay.
    for (int i = 0; i < 3; ++i) {
        // Should a pair occur twice, the lowest rowid is taken. Form_Load reads by the same rule,
        // so the row shown is the row updated, and the duplicate keeps its value.
        const QVariant row = dbPrenotazioni.scalar(QStringLiteral("SELECT rowid FROM TabValute WHERE VALUTA = ? AND Valuta1 = ? ORDER BY rowid LIMIT 1"),
                                                   {QString::fromLatin1(kPairs[i].from), QString::fromLatin1(kPairs[i].to)});
        if (!row.isValid() || row.isNull()) continue;
        dbPrenotazioni.exec(QStringLiteral("UPDATE TabValute SET Valore = ? WHERE rowid = ?"), {readRegionalNumber(typed[i]), row});
    }
    return true;
}

FrmValuta::FrmValuta() {
    setCaption(QStringLiteral("Cambio valuta"));
    setClientTwips(this, 9600, 6600);
    centerWindow(this);
    FrCambio = placedControl<QGroupBox>(this, QStringLiteral("FrCambio"), QStringLiteral("Cambio"), 240, 120, 9120, 3000);
    FrameA = placedControl<QGroupBox>(FrCambio, QStringLiteral("FrameA"), QStringLiteral("Frame2"), 120, 300, 3840, 2580);
    Label11 = labelAt(FrCambio, "Label11", QStringLiteral("--->"), 4080, 1380, 840);
    FrameB = placedControl<QGroupBox>(FrCambio, QStringLiteral("FrameB"), QStringLiteral("Frame2"), 5040, 300, 3840, 2580);
    for (int i = 0; i < 3; ++i) {
        // Each option is moved into its side's group box because radio buttons exclude each other
        // among siblings: with separate parents, side A and side B keep independent choices.
        // setParent hides a widget, hence show(), and the geometry is set last because it is
        // relative to the new parent. The tops come out at 360, 900 and 1440, above the amount box
        // at 1980.
        for (auto [array, frame] : {std::pair{&CkValutaA, FrameA}, std::pair{&CkValutaB, FrameB}}) {
            QRadioButton* o = array->place(i, new TouchRadio(QString::fromLatin1(kWords[i])));
            o->setParent(frame);
            o->show();
            setTwipsGeometry(o, 180, 360 + i * 540, 3480, 480);
        }
        // clicked comes from the user and not from setChecked, so restoring the choices in
        // Form_Load does not write them back to the ini file.
        connect(CkValutaA.at(i), &QRadioButton::clicked, this, [this, i] { CkValutaA_Click(i); });
        connect(CkValutaB.at(i), &QRadioButton::clicked, this, [this, i] { CkValutaB_Click(i); });
    }
    TxtEuro = placedControl<QLineEdit>(FrameA, QStringLiteral("TxtEuro"), QString(), 180, 1980, 3480, 480);
    TxtKEuro = placedControl<QLineEdit>(FrameB, QStringLiteral("TxtKEuro"), QString(), 180, 1980, 3480, 480);
    Frame1 = placedControl<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Cambio"), 240, 3240, 9120, 2040);
    Label1 = labelAt(Frame1, "Label1", QStringLiteral("1 Euro ="), 180, 420, 1500);
    TxtEuroKsch = placedControl<QLineEdit>(Frame1, QStringLiteral("TxtEuroKsch"), QString(), 1800, 360, 2400, 480);
    Label2 = labelAt(Frame1, "Label2", QStringLiteral("Kenya Scellin"), 4380, 420, 2400);
    Label3 = labelAt(Frame1, "Label3", QStringLiteral("1 Dollar ="), 180, 960, 1500);
    TxtDollarKsch = placedControl<QLineEdit>(Frame1, QStringLiteral("TxtDollarKsch"), QString(), 1800, 900, 2400, 480);
    Label4 = labelAt(Frame1, "Label4", QStringLiteral("Kenya Scellin"), 4380, 960, 2400);
    Label5 = labelAt(Frame1, "Label5", QStringLiteral("1 Euro ="), 180, 1500, 1500);
    TxtEuroDollar = placedControl<QLineEdit>(Frame1, QStringLiteral("TxtEuroDollar"), QString(), 1800, 1440, 2400, 480);
    Label6 = labelAt(Frame1, "Label6", QStringLiteral("Dollar"), 4380, 1500, 2400);
    // A box keeps this 0 when its pair has no row or the row cannot be read.
    for (QLineEdit* rate : {TxtEuroKsch, TxtDollarKsch, TxtEuroDollar}) rate->setText(QStringLiteral("0"));
    CmdOk = placedControl<QPushButton>(this, QStringLiteral("CmdOk"), QStringLiteral("Salva"), 240, 5520, 2760, 840);
    CmdEsci = placedControl<QPushButton>(this, QStringLiteral("CmdEsci"), QStringLiteral("Esci"), 6600, 5520, 2760, 840);
    TxtEuro->installEventFilter(this);
    connect(TxtEuro, &QLineEdit::textChanged, this, [this] { CalcolaImportiCambio(); });
    connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
}

void FrmValuta::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    const std::pair<ControlArray<QRadioButton>*, QGroupBox*> sides[] = {{&CkValutaA, FrameA}, {&CkValutaB, FrameB}};
    const char* const keys[] = {"ValutaA", "ValutaB"};
    // Each side has its own guard, so a failure on one does not stop the other. A missing key
    // counts as 0, Dollar; a value outside 0 to 2 selects nothing, and chosenWord then answers
    // Ksch.
    for (int s = 0; s < 2; ++s)
        guard(proc, [&] {
            const QString v = LeggiIni(listeIni(), kSection, QString::fromLatin1(keys[s]), QStringLiteral("0"));
            for (int i = 0; i < 3; ++i)
                if (v == QString::number(i)) {
                    sides[s].first->at(i)->setChecked(true);
                    sides[s].second->setTitle(QString::fromLatin1(kFrameCaptions[i]));
                }
        });
    guard(proc, [&] {
        LeggiFileSaldi(2, *this);
        DisegnaTasto(CmdEsci, 1, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdOk, 2, QStringLiteral("blu"), 1, this, 0);
        CaricaSfondoForm(*this);
    });
    QLineEdit* const boxes[] = {TxtEuroKsch, TxtDollarKsch, TxtEuroDollar};
    for (int i = 0; i < 3; ++i)
        guard(proc, [&] {
            const QVariant v = dbPrenotazioni.scalar(
                QStringLiteral("SELECT Valore FROM TabValute WHERE VALUTA = ? AND Valuta1 = ? ORDER BY rowid LIMIT 1"),
                {QString::fromLatin1(kPairs[i].from), QString::fromLatin1(kPairs[i].to)});
            // The rate is shown in regional form because saving reads the box back with
            // readRegionalNumber.
            if (v.isValid() && !v.isNull()) boxes[i]->setText(regionalNumberText(v.toDouble()));
        });
}

void FrmValuta::Form_Activate() { TxtEuro->setFocus(); }

bool FrmValuta::eventFilter(QObject* watched, QEvent* event) {
    // Selecting the old amount lets the next key replace it. The event still goes on to the base
    // class, so the box takes the focus as usual.
    if (watched == TxtEuro && event->type() == QEvent::FocusIn) TxtEuro->selectAll();
    return Form::eventFilter(watched, event);
}

void FrmValuta::CalcolaImportiCambio() {
    guard(QStringLiteral("CalcolaImportiCambio"), [&] {
        // Text that is no number, including an emptied box, clears both amounts. The blocker is
        // needed because clear() emits textChanged, which would call this method again from within
        // itself.
        if (!isNumber(TxtEuro->text())) {
            const QSignalBlocker quiet(TxtEuro);
            TxtEuro->clear();
            TxtKEuro->clear();
            return;
        }
        // The typed amount as money, converted by the saved rates.
        const platform::Currency amount = amountFromText(TxtEuro->text());
        TxtKEuro->setText(amountText(CalcolaValuta(amount, chosenWord(CkValutaA), chosenWord(CkValutaB)), false));
    });
}

// The recalculation stands outside the guard, so the amount follows the new choice even when the
// ini file could not be written. In that case the frame keeps its former title.
void FrmValuta::CkValutaA_Click(int index) {
    guard(QStringLiteral("CkValutaA_Click"), [&] {
        ScriviIni(listeIni(), kSection, QStringLiteral("ValutaA"), QString::number(index));
        FrameA->setTitle(QString::fromLatin1(kFrameCaptions[index]));
    });
    CalcolaImportiCambio();
}

void FrmValuta::CkValutaB_Click(int index) {
    guard(QStringLiteral("CkValutaB_Click"), [&] {
        ScriviIni(listeIni(), kSection, QStringLiteral("ValutaB"), QString::number(index));
        FrameB->setTitle(QString::fromLatin1(kFrameCaptions[index]));
    });
    CalcolaImportiCambio();
}

void FrmValuta::CmdOk_Click() {
    // There are three outcomes: a save that throws makes guard return false and ends here without
    // the notice, a text that is no number gives the input error, and otherwise the update is
    // announced.
    bool typed = true;
    if (!guard(QStringLiteral("cmdOK_Click"),
               [&] { typed = saveExchangeRates(TxtEuroKsch->text(), TxtDollarKsch->text(), TxtEuroDollar->text()); }))
        return;
    if (!typed) {
        NewMsgBox(QStringLiteral("Errore di immissione"), 0);
        return;
    }
    showFlashNotice(QStringLiteral("Aggiornamento effettuato..."));
}

void FrmValuta::CmdEsci_Click() { Unload(); }

// Element 0 leaves and element 1 saves. Indexes from 41 up are dropped before the key effect is
// drawn.
void FrmValuta::ClickPulsante(int index) {
    if (index >= 41) return;
    EffettoTasto(index, this, 1);
    if (index == 0) CmdEsci_Click();
    else if (index == 1) CmdOk_Click();
}
