/*
 * Shows the cash float and books movements into and out of it. Loading styles the window and lists
 * past movements; each activation refreshes the total, the operator, the column widths and the
 * reasons. Confirming turns the two amount fields and the reason into one CashFloatMovement for
 * bookCashFloatMovement, which writes the total, the reason and the movement row in a single unit
 * of work over two databases. CaricaStorico reads those rows back, so the columns filled by the
 * booking and those read by the list must stay in step: CodAffiliato holds the reason's code and
 * Turno the operator.
 */
#include "masterdata/cashfloatwindow.h"

#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "warehouse/tableeditor.h"
#include "warehouse/warehouselookups.h"
#include "core/settings/siteregion.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QHash>
#include <QSqlQuery>
#include <QTabWidget>

using platform::Currency;

namespace {

const QString kName = QStringLiteral("FondoCassa");
const QString kTitle = QStringLiteral("fondo cassa");
// CmdEsci_Click saves the column widths under these two names and Form_Activate reads them back,
// so both sides must use the same ones.
const QString kHistorySection = QStringLiteral("StoricoFondoCassa");
const QString kOperatorsSection = QStringLiteral("StoricoOperatoriCassa");
// Picks a single row even if DatiProgramma holds several: the one with the lowest rowid.
const QString kFirstProgramRow = QStringLiteral("rowid = (SELECT MIN(rowid) FROM DatiProgramma)");

// The comma expression runs the registration during static initialisation and gives the constant
// its value. The form itself is asked for only when the factory is called.
[[maybe_unused]] const bool registered = (registerFormFactory(kName, [] { return &form<FondoCassa>(); }), true);

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width) {
    return placedControl<QLabel>(parent, QString::fromLatin1(name), text, left, top, width, 420);
}

// The service article of a withdrawal or a deposit (kept by the station set-up).
qint32 serviceArticle(bool withdrawal) {
    return GeneraMovimentoStock(withdrawal ? QStringLiteral("PRELIEVO FONDO") : QStringLiteral("AGGIUNTA FONDO"), 0);
}

// The day of a sale line as year, month, day: the lines hold it as dd/mm/yyyy text, which sorts
// by the day of the month; a date already written year first sorts as it stands.
const QString kDateOrder = QStringLiteral(
    "CASE WHEN Data GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]*' "
    "THEN substr(Data, 7, 4) || '-' || substr(Data, 4, 2) || '-' || substr(Data, 1, 2) ELSE Data END");

// The reason as typed: the blank first entry of the list stays a reason of its own, while a
// reason typed after it loses the blank.
QString typedReason(const QString& text) {
    // " Spese " becomes "Spese", while a lone " " comes back unchanged and is looked up as a
    // reason of one blank.
    const QString t = text.trimmed();
    return t.isEmpty() ? text : t;
}

// Blank text counts as no number, which lets cmdConferma_Click go on to the other amount field.
bool isNumber(const QString& text) { return !text.trimmed().isEmpty() && isRegionalNumber(text.trimmed()); }

}  // namespace

// Writes one movement and returns the code of its reason. It does not catch anything: a throw
// before the commit leaves the unit uncommitted, and the caller reports it.
qint32 bookCashFloatMovement(const CashFloatMovement& m) {
    const qint32 article = serviceArticle(m.withdrawal);
    // An article code of 0 means there is no article to book under. The check comes before the
    // unit is opened, so nothing has been written yet.
    if (article == 0) throw AppError(3021, QStringLiteral("Prodotti"));
    // The sign carries the direction: a withdrawal of 50 is -50 both in the float's total and in
    // Valore, a deposit is +50.
    const Currency value = m.withdrawal ? Currency() - m.amount : m.amount;
    // The second database is attached as cc, so the total and the reason in one file and the
    // movement in the other share one commit.
    platform::UnitOfWork uow(DbPuntoCassa, {{&DbContabilitaCassa, QStringLiteral("cc")}});
    // The text must match exactly. A reason that is not found is added in this same unit, so it is
    // not kept if the movement fails.
    const QVariant found = uow.scalar(QStringLiteral("SELECT Codice FROM Tipo_OperazionePN WHERE Descrizione = ?"), {m.reason});
    const qint32 code = found.isValid() && !found.isNull()
                            ? found.toInt()
                            : static_cast<qint32>(uow.insert(
                                  QStringLiteral("INSERT INTO Tipo_OperazionePN (Descrizione, Segno) VALUES (?, '*')"), {m.reason}));
    moveCashFloatTotal(uow, value);
    // Data is stored as regional short-date text, which is why the history needs kDateOrder to
    // sort it. The reason's code goes into CodAffiliato and the operator's number into Turno.
    uow.exec(QStringLiteral("INSERT INTO cc.Movimenti (CodReparto, Valore, CodArticolo, NroScontrino, Data, Qta, TipoMovimento, "
                            "Turno, CodAffiliato) VALUES (0, ?, ?, 0, ?, 1, 1, ?, ?)"),
             {QVariant::fromValue(value), article, regionalShortDate(platform::now().date()), static_cast<qint32>(leadingNumber(m.operatorCode)),
              code});
    uow.commit();
    return code;
}

// Builds the controls and connects the three buttons; no data is read here. Positions go through
// the twips helpers, and the list columns are added now because the later width and fill calls
// work on them by position.
FondoCassa::FondoCassa() {
    setCaption(QStringLiteral("Fondo Cassa"));
    // A window of its own with its title bar, over the cash book that opens it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setTwipsGeometry(this, 0, 0, 9600, 7800);
    LblOperatore = label(this, "LblOperatore", QString(), 240, 180, 4440);
    LblTotaleFondoCassa = label(this, "LblTotaleFondoCassa", QString(), 4800, 180, 4560);
    LblSomma = label(this, "LblSomma", QStringLiteral("Prelievo"), 240, 840, 1500);
    TxtPrelievo = placedControl<QLineEdit>(this, QStringLiteral("TxtPrelievo"), QString(), 1800, 780, 2400, 540);
    LblIncasso = label(this, "LblIncasso", QStringLiteral("Incasso"), 4800, 840, 1500);
    TxtIncasso = placedControl<QLineEdit>(this, QStringLiteral("TxtIncasso"), QString(), 6360, 780, 3000, 540);
    LblCausale = label(this, "LblCausale", QStringLiteral("Descrizione"), 240, 1560, 1500);
    CmbCausale = placedControl<QComboBox>(this, QStringLiteral("CmbCausale"), QString(), 1800, 1500, 6600, 540);
    // Editable, so that a reason outside the list can be typed; booking then adds it to
    // Tipo_OperazionePN.
    CmbCausale->setEditable(true);
    // The small key beside the reason, without a caption, opens the table of operation types: its
    // picture and its tip say so.
    CmdTipoOperazione = placedControl<QPushButton>(this, QStringLiteral("CmdTipoOperazione"), QString(), 8520, 1440, 840, 660);
    CmdTipoOperazione->setIcon(CmdTipoOperazione->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    CmdTipoOperazione->setToolTip(QStringLiteral("Tabella Tipo di Operazioni Prima Nota"));
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    setTwipsGeometry(SSTab1, 240, 2280, 9120, 4080);
    auto* history = new QWidget;
    // The page is created without a parent; addTab hands it to SSTab1, which then owns it and the
    // controls placed on it.
    SSTab1->addTab(history, QStringLiteral("Storico"));
    LblStorico = label(history, "LblStorico", QStringLiteral("Storico Movimenti del Fondo Cassa"), 120, 60, 8700);
    LstStorico = named(new ListView(history), "LstStorico");
    setTwipsGeometry(LstStorico, 120, 540, 8760, 2940);
    LstStorico->model().Name = QStringLiteral("LstStorico");
    // This order fixes the positions used in CaricaStorico: 0 is the item's own text, and 1 to 3
    // are set with setSubItems.
    for (const char* c : {"Data", "Importo", "Causale", "Operatore"}) LstStorico->model().addColumn(QString::fromLatin1(c), 2000);
    LstStorico->model().changed();
    auto* operators = new QWidget;
    SSTab1->addTab(operators, QStringLiteral("Operatori"));
    ListFondiCassa = named(new ListView(operators), "ListFondiCassa");
    setTwipsGeometry(ListFondiCassa, 120, 120, 8760, 3360);
    ListFondiCassa->model().Name = QStringLiteral("ListFondiCassa");
    for (const char* c : {"Operatore", "Tot Fondo Cassa"}) ListFondiCassa->model().addColumn(QString::fromLatin1(c), 3000);
    ListFondiCassa->model().changed();
    cmdConferma = placedControl<QPushButton>(this, QStringLiteral("cmdConferma"), QStringLiteral("conferma"), 240, 6600, 2400, 900);
    CmdEsci = placedControl<QPushButton>(this, QStringLiteral("CmdEsci"), QStringLiteral("&Esci"), 6960, 6600, 2400, 900);
    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(CmdTipoOperazione, &QPushButton::clicked, this, [this] { CmdTipoOperazione_Click(); });
}

// Each part has its own guard, so a failure in the balances, the buttons or the colours does not
// keep the history from loading.
void FondoCassa::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    guard(proc, [&] { LeggiFileSaldi(4, *this); });
    guard(proc, [&] {
        DisegnaTasto(cmdConferma, 1, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdEsci, 4, QStringLiteral("Grigio"), 1, this, 0);
    });
    guard(proc, [&] {
        // Title labels: white text on the station's title colour.
        for (QLabel* l : {LblOperatore, LblTotaleFondoCassa, LblSomma, LblCausale}) {
            setBackColor(l, interfaceSettings().ListTitleColor1);
            setForeColor(l, 0xFFFFFFu);
        }
        CaricaSfondoForm(*this);
    });
    CaricaStorico();
}

// Holds what must be fresh each time the window comes forward. The operator's label belongs here
// because it shows Tag, which the opener sets from outside.
void FondoCassa::Form_Activate() {
    const QString proc = QStringLiteral("Form_Activate");
    VisualizzaFondoCassa();
    guard(proc, [&] { LblOperatore->setText(Traduci(QStringLiteral("Operatore")) + QStringLiteral(": ") + Tag); });
    guard(proc, [&] {
        QString s = kHistorySection;
        // 4 is the number of columns in this list, and 2 that of the operators' list;
        // CmdEsci_Click passes the same numbers when it saves.
        LeggiLarghezzaCampiLista(LstStorico->model(), 4, s, LstStorico->model());
        QString o = kOperatorsSection;
        LeggiLarghezzaCampiLista(ListFondiCassa->model(), 2, o, ListFondiCassa->model());
    });
    guard(proc, [&] {
        for (int i = 0; i < SSTab1->count(); ++i) SSTab1->setTabText(i, Traduci(SSTab1->tabText(i)));
        // Each activation goes back to the first tab, the history.
        SSTab1->setCurrentIndex(0);
    });
    CaricaTipoOperazioni();
}

// Reads the total from the database instead of computing it, so after a booking it shows what was
// really stored. Called at each activation and after a confirmed movement.
void FondoCassa::VisualizzaFondoCassa() {
    guard(QStringLiteral("cmdVisua"), [&] {
        const QVariant v = DbPuntoCassa.scalar(QStringLiteral("SELECT TotaleFondoCassa FROM DatiProgramma WHERE ") + kFirstProgramRow);
        if (v.isNull()) return;  // no row or no total: the label stays as it was
        LblTotaleFondoCassa->setText(Traduci(QStringLiteral("Totale Fondo Cassa")) + QStringLiteral(": ") +
                                     amountText(centsFromStored(v), false) + QStringLiteral(" ") + siteCurrencySign());
    });
}

void FondoCassa::CaricaTipoOperazioni() {
    // The list is read again each time the window comes back in front: the reason chosen or typed stays.
    const bool filled = CmbCausale->count() > 0;
    const QString chosen = CmbCausale->currentText();
    CmbCausale->clear();
    CmbCausale->addItem(QStringLiteral(" "));
    // A failed read is logged and the method goes on, so the reason chosen before is still put
    // back.
    try {
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Descrizione FROM Tipo_OperazionePN ORDER BY Descrizione"));
        while (q.next()) CmbCausale->addItem(q.value(0).toString());
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("CaricaTipoOperazioni"));
    }
    if (!filled) return;
    // A reason still in the list is selected again. One that was typed freely, renamed or deleted
    // is not found and goes back as plain text.
    const int i = CmbCausale->findText(chosen);
    if (i >= 0) CmbCausale->setCurrentIndex(i);
    else CmbCausale->setEditText(chosen);
}

// Lists the rows of both service articles, newest day first and, within a day, the latest row
// first. Movements and reasons are in different databases, so the reasons are matched in memory
// through a table keyed by the code's text.
void FondoCassa::CaricaStorico() {
    loadList(QStringLiteral("carica storico"), LstStorico->model(), [&] {
        // Sorting by kDateOrder turns 28/02/2024 into 2024-02-28 and 05/03/2024 into 2024-03-05,
        // so March comes above February. As plain text 28 would come above 05.
        QSqlQuery q = DbContabilitaCassa.query(
            QStringLiteral("SELECT Data, Valore, CodAffiliato, Turno FROM Movimenti WHERE CodArticolo = ? OR CodArticolo = ? "
                           "ORDER BY ") + kDateOrder + QStringLiteral(" DESC, rowid DESC"),
            {serviceArticle(true), serviceArticle(false)});
        // The operation types read once, the first of each code.
        QHash<QString, QString> types;
        {
            // Sorted by rowid, so that the contains test keeps the oldest row of a repeated code.
            QSqlQuery t = DbPuntoCassa.query(QStringLiteral("SELECT Codice, Descrizione FROM Tipo_OperazionePN ORDER BY rowid"));
            while (t.next())
                if (!t.value(0).isNull() && !types.contains(t.value(0).toString())) types.insert(t.value(0).toString(), t.value(1).toString());
        }
        while (q.next()) {
            // A movement without a code, or with one whose type no longer exists, ends at cend()
            // and shows "*" as its reason.
            const auto type = q.value(2).isNull() ? types.cend() : types.constFind(q.value(2).toString());
            ListItem& item = LstStorico->model().add(q.value(0).toString());
            // The amount as stored, in the station's decimal mark and with no decimals added.
            item.setSubItems(1, q.value(1).isNull() ? QString() : amountRegionalText(Currency::fromVariant(q.value(1))));
            item.setSubItems(2, type != types.cend() ? *type : QStringLiteral("*"));
            // Turno holds the operator's number, so this column shows the number and not a name.
            item.setSubItems(3, q.value(3).toString());
        }
        LstStorico->model().changed();
    });
}

// Checks the input, asks for confirmation, books and then refreshes the total. Each refusal
// returns before anything is written.
void FondoCassa::cmdConferma_Click() {
    const QString out = TxtPrelievo->text(), in = TxtIncasso->text(), reason = CmbCausale->currentText();
    // One movement has one direction, so only one of the two fields may be filled. Even a blank
    // typed into the other counts as filled.
    if (!out.isEmpty() && !in.isEmpty()) {
        NewMsgBox(QStringLiteral("Errore."), 1, kTitle);
        return;
    }
    // Only a fully emptied reason is refused; the list's blank first entry is one space long and
    // passes.
    if (reason.isEmpty()) {
        NewMsgBox(QStringLiteral("Descrizione vuota"), 1, kTitle);
        return;
    }
    CashFloatMovement m;
    // withdrawal is true by default, so this branch sets only the amount and the deposit branch
    // switches it off. Text that is not a number, in either field, ends in the error below.
    if (isNumber(out)) {
        // The answer "2" cancels; other answers go on to the booking.
        if (NewMsgBox(QStringLiteral("Sicuro di voler prelevare l'importo dal fondo cassa?"), 1, kTitle) == QLatin1String("2")) return;
        m.amount = amountFromText(out.trimmed());
    } else if (isNumber(in)) {
        if (NewMsgBox(QStringLiteral("Sicuro di voler mettere in incasso l'importo sul fondo cassa?"), 1, kTitle) ==
            QLatin1String("2"))
            return;
        m.withdrawal = false;
        m.amount = amountFromText(in.trimmed());
    } else {
        NewMsgBox(QStringLiteral("Errore."), 1, kTitle);
        return;
    }
    m.reason = typedReason(reason);
    m.operatorCode = station().CodiceOperatore;
    // guard returns false when the booking throws, so the success message and the new total appear
    // only after a commit.
    if (!guard(QStringLiteral("CmdConferma"), [&] { bookCashFloatMovement(m); })) return;
    NewMsgBox(QStringLiteral("Operazione eseguita"), 0);
    VisualizzaFondoCassa();
}

// Opens the general table editor on the reasons. The spec has four column slots: the code is
// hidden, the description is editable text and the other two are unused. The list is read again
// outside the guard, so it is refreshed even when the editor fails.
void FondoCassa::CmdTipoOperazione_Click() {
    guard(QStringLiteral("CmdTipoOperazione_Click"), [&] {
        TabellaSpec s;
        s.TitoloTabella = QStringLiteral("Tabella Tipo di Operazioni Prima Nota");
        s.NomeDb = QStringLiteral("DbPuntoCassa");
        s.NomeTabella = QStringLiteral("Tipo_OperazionePN");
        s.sNomeCampo = {QStringLiteral("Codice"), QStringLiteral("Descrizione"), QString(), QString()};
        s.sNomeCampoOrdLista = QStringLiteral("Descrizione");
        s.sTipoCampo = {QStringLiteral("Invisibile"), QStringLiteral("Stringa"), QStringLiteral("Invisibile"), QStringLiteral("Invisibile")};
        s.sDescrizio = {QStringLiteral("Codice"), QStringLiteral("Descrizione"), QString(), QString()};
        InsModTabelle(s);
    });
    CaricaTipoOperazioni();
}

// Saves the column widths first, while the lists are still there. Unload is outside the guard, so
// the window closes even if saving fails.
void FondoCassa::CmdEsci_Click() {
    guard(QStringLiteral("CmdEsci_Click"), [&] {
        QString s = kHistorySection;
        ScriviLarghezzaCampiLista(LstStorico->model(), 4, s);
        QString o = kOperatorsSection;
        ScriviLarghezzaCampiLista(ListFondiCassa->model(), 2, o);
    });
    Unload();
}

// Index 0 confirms and 3 exits, one less than the numbers 1 and 4 given to DisegnaTasto in
// Form_Load. Other indexes below 41 get only the key effect; from 41 on nothing happens.
void FondoCassa::ClickPulsante(int index) {
    if (index >= 41) return;
    EffettoTasto(index, this, 1);
    if (index == 0) cmdConferma_Click();
    else if (index == 3) CmdEsci_Click();
}
