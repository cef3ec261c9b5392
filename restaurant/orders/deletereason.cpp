/*
 * Removes the selected row from an order and, for a row already stored, first asks for a reason
 * and records it in PortateEliminate. cmdEliminaPortata_Click drives the sequence; the row index
 * goes into the reason window through TxtIndice and the answer comes back through Tag. Tag says to
 * delete only after the record is written, so a failed insert keeps the row in the order. The
 * stored order line is not changed here: the row moves to deleted_ with its link to that line.
 */
#include "restaurant/orders/deletereason.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/settings/interfacesettings.h"
#include "core/base/settingrules.h"
#include "core/startup/modulepasswords.h"
#include "restaurant/base/loadedline.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/touchkey.h"
#include "core/base/listmodel.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindow.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The flag exists for its initialiser, which makes the window available under its name when the
// program loads.
const bool registered = [] {
    registerFormFactory(QStringLiteral("frmMotivoEli"), [] { return &form<frmMotivoEli>(); });
    return true;
}();

}  // namespace

// Two input paths reach the same handlers: the buttons' clicked signals, connected here, and the
// drawn keys, through ClickPulsante.
frmMotivoEli::frmMotivoEli() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(QStringLiteral("Elimina Portata"));
    setClientTwips(this, 7200, 3900);
    Label1 = namedControl<QLabel>(this, "Label1", "Seleziona il motivo dell'eliminazione");
    Label1->setWordWrap(true);
    setTwipsGeometry(Label1, 240, 240, 6720, 480);
    cbMotivoEli = namedControl<QComboBox>(this, "cbMotivoEli");
    cbMotivoEli->setEditable(true);
    cbMotivoEli->setFont(QFont(QStringLiteral("Verdana"), 14));
    setTwipsGeometry(cbMotivoEli, 240, 840, 6720, 600);
    TxtIndice = namedControl<QLineEdit>(this, "TxtIndice");
    // Hidden because it is no input for the waiter: it only carries the row index from the order
    // window to CmdOk_Click.
    TxtIndice->hide();
    CmdOk = namedControl<TouchKey>(this, "CmdOk", "Conferma");
    cmdAnnulla = namedControl<TouchKey>(this, "cmdAnnulla", "Annulla");
    setTwipsGeometry(CmdOk, 240, 2040, 3240, 1320);
    setTwipsGeometry(cmdAnnulla, 3720, 2040, 3240, 1320);
    connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    createSkinArrays();
    centerWindow(this);
}

// The two guarded blocks are separate so that trouble filling the list does not stop the keys and
// background from being drawn. "Rinuncia" is preselected, so confirming at once stores that
// reason; the box is editable, so free text can be stored too.
void frmMotivoEli::Form_Load() {
    guard(QStringLiteral("Form_Load"), [&] {
        cbMotivoEli->clear();
        cbMotivoEli->addItem(Traduci(QStringLiteral("Sostituzione")));
        cbMotivoEli->addItem(Traduci(QStringLiteral("Rinuncia")));
        cbMotivoEli->setCurrentText(Traduci(QStringLiteral("Rinuncia")));
    });
    guard(QStringLiteral("Form_Load"), [&] {
        LeggiFileSaldi(2, *this);
        // The numbers 1 and 2 given to the drawn keys are the ones ClickPulsante compares with
        // index + 1; change them together.
        DisegnaTasto(CmdOk, 1, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(cmdAnnulla, 2, QStringLiteral("grigio"), 1, this, 0);
        CaricaSfondoForm(*this);
    });
}

// Drawn element `index` is key index + 1: key 1 "Conferma", key 2 "Annulla".
void frmMotivoEli::ClickPulsante(int index) {
    EffettoTasto(index, this, 0);
    if (index + 1 == 1) CmdOk_Click();
    else if (index + 1 == 2) cmdAnnulla_Click();
}

// Each early return leaves the window open with Tag unchanged, so the waiter can correct the
// entry, try again or cancel.
void frmMotivoEli::CmdOk_Click() {
    if (!isRegionalNumber(TxtIndice->text())) {
        NewMsgBox(QStringLiteral("Selezionare portata da eliminare"), 0);
        return;
    }
    if (cbMotivoEli->currentText().isEmpty()) {
        NewMsgBox(QStringLiteral("Selezionare una Causale di eliminazione"), 0);
        return;
    }
    try {
        OrderWindowRole* w = orderNeighbours().orderWindow();
        if (!w) throw AppError(91, QStringLiteral("No order window"));
        recordDeletedCourse(*w, static_cast<int>(readRegionalNumber(TxtIndice->text())), cbMotivoEli->currentText());
    } catch (...) {
        // Not recorded: the row stays in the order.
        TracciaErrore(currentError(), name(), QStringLiteral("cmdOk_Click"));
        return;
    }
    // Reached only after the record is stored; the order window takes this text as leave to remove
    // the row.
    Tag = QStringLiteral("ELIMINARE");
    Hide();
}

void frmMotivoEli::cmdAnnulla_Click() {
    Tag = QStringLiteral("NON ELIMINARE");
    Hide();
}

// Falls back field by field rather than failing on an unreadable window text: a bad order date
// becomes today, a bad start time is stored as typed, and covers that are no number become Null.
void recordDeletedCourse(OrderWindowRole& window, int index, const QString& reason) {
    const ListItem& row = window.LstPortate().item(index);
    const QDateTime now = platform::now();
    // Midnight of the current day: the date column gets no time part, since the time goes into
    // OraAnnul.
    const QDateTime today(now.date(), QTime(0, 0));
    // Both stay invalid when their text cannot be read; the insert tests isValid() to choose the
    // fallback.
    QDate taken;
    QTime start;
    try {
        taken = readRegionalDate(window.text(QStringLiteral("txtData")));
    } catch (const AppError&) {
    }
    try {
        start = readTimeOfDay(window.text(QStringLiteral("txtOraInizio")));
    } catch (const AppError&) {
    }
    const QString covers = window.text(QStringLiteral("txtCoperti"));
    LightDatabases dbs;
    // Checked before the insert, because the throw is what makes CmdOk_Click keep the row.
    if (!dbs.ok) throw AppError(3044, QStringLiteral("The restaurant database could not be opened"));
    dbZorid.exec(QStringLiteral("INSERT INTO PortateEliminate (DataAnnul, OraAnnul, Sala, Tavolo, Comanda, Coperti, Turno, Data, "
                                "OraInizio, portata, Qta, Motivo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {today, now.time().toString(QStringLiteral("HH:mm:ss")), window.text(QStringLiteral("txtsala")),
                  window.text(QStringLiteral("lblTavolo")), window.text(QStringLiteral("txtComanda")),
                  isRegionalNumber(covers) ? QVariant(static_cast<int>(readRegionalNumber(covers))) : QVariant(),
                  mealShiftKeyword(window.text(QStringLiteral("txtTurno"))), taken.isValid() ? QDateTime(taken, QTime(0, 0)) : today,
                  start.isValid() ? start.toString(QStringLiteral("HH:mm")) : window.text(QStringLiteral("txtOraInizio")),
                  row.SubItems(col::Descrizione), heldQuantityOf(row).value_or(1.0), reason});
}

// ---------------------------------------------------------------------------------------------
// "Elimina Portata" of the order window.

void OrderForm::cmdEliminaPortata_Click() {
    if (rows_.count() == 0) return;
    const int index = rows_.selectedIndex();
    // Rows are numbered from 1, so a lower index means that none is selected.
    if (index < 1) return;
    try {
        // A row still marked "New" was never stored, so it goes without password, reason or
        // record.
        if (rows_.item(index).SubItems(col::Stato).toUpper() == QLatin1String("NEW")) {
            rows_.remove(index);
        } else {
            if (orderWindowServices().UsoCodiceCameriere()) {
                const QString waiter = orderTaking().OperatoreComanda;
                // With waiter codes in use, only "Admin" or an empty waiter may go on; a waiter
                // "12" gets the message and the row stays.
                if (waiter != QLatin1String("Admin") && !waiter.isEmpty()) {
                    NewMsgBox(QStringLiteral("Codice cameriere non riconosciuto!"), 0);
                    return;
                }
            } else {
                const QString file = settings::filePath(settings::File::RootStFisc);
                // Writes the default only when the key is missing; a value already set is kept.
                if (LeggiIni(file, "EliminaPiatto", "UsoPSW", "?") == QLatin1String("?")) ScriviIni(file, "EliminaPiatto", "UsoPSW", "Falso");
            }
            if (!CheckPwModulo(QStringLiteral("EliminaPortata"))) return;
            if (interfaceSettings().barDeleteCourse) {
                NewMsgBox(QStringLiteral("Portata non eliminabile"), 0);
            } else {
                frmMotivoEli& reason = form<frmMotivoEli>();
                // Cleared before showing: an "ELIMINARE" left from an earlier removal would delete
                // this row even if the window were closed without a key.
                reason.Tag.clear();
                reason.TxtIndice->setText(QString::number(index));
                reason.Show(vbModal);
                // Tag and the row index must be used in this order: the answer is read before the
                // window is unloaded.
                const bool remove = reason.Tag == QLatin1String("ELIMINARE");
                reason.Unload();
                if (remove) {
                    // The row is copied before it is removed, since this reference points into
                    // rows_.
                    const ListItem& row = rows_.item(index);
                    ListItem& gone = deleted_.add();
                    for (int c = 1; c < kOrderColumns; ++c) gone.setSubItems(c, row.SubItems(c));
                    gone.Value = row.Value;
                    // The loaded line holds the stored row's id and quantity. With it applyChanges
                    // can reduce exactly that line; without it the deletion goes by order, dish
                    // identifier and print flag.
                    if (const auto line = loadedLine(row)) setLoadedLine(gone, *line);
                    rows_.remove(index);
                    deleted_.changed();
                }
            }
        }
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("cmdEliminaPortata_Click"));
        return;
    }
    // Also reached when the setting bars the removal or the waiter cancels: the selection is
    // cleared and the totals are computed again although no row left.
    RigaSelezionata.clear();
    rows_.changed();
    CalcolaTotali();
}
