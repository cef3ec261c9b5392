/*
 * Lists the members of a restaurant by where they sit and hands one code back to whoever opened
 * the window. Loading first fits columns, keys and sort order to the mode, then fills two lists:
 * diners at the current table and everybody else. A double-click, a registration or the close key
 * ends in answer(), which leaves the code in Tag and hides the window. The lists show codes
 * without leading zeros, so code read from them goes through fiveDigits() again before it meets
 * the database. Members are added and deleted inside a unit of work on dbZorid, while a room
 * station may read them from its local copy.
 */
#include "restaurant/guests/dinercodes.h"
#include "restaurant/guests/guestlayout.h"

#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/touchkey.h"
#include "core/settings/zoridini.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/likepattern.h"
#include "platform/unitofwork.h"
#include "printing/bandedreport.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/reports/datareports.h"
#include "restaurant/reports/members.h"
#include "restaurant/tableplan/tableplan.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabWidget>

namespace {

const QString kWindow = QStringLiteral("frmInserimentoCodiceCliente");
// In order: a diner with an order at the current table, one with an order at some other table, and
// a member with no open order.
constexpr WinColor kHere = 0xFFFF00, kElsewhere = 0x0000FF, kNowhere = 0;

// The initialiser runs while the program starts, so the window can be found by name before it has
// been created. kWindow has to stay above it, because globals of one file are initialised from top
// to bottom.
const bool registered = [] {
    registerFormFactory(kWindow, [] { return &form<frmInserimentoCodiceCliente>(); });
    return true;
}();

// The program folder's own copy of the restaurant database, read on a room station.
platform::Database& dbLocale() {
    // Created at the first call and shared by later ones. Form_Load opens it and Form_Unload
    // closes it.
    static platform::Database db(QStringLiteral("dbLocale"));
    return db;
}

// A code written with the pattern "00000": a number zero-padded to five digits, any other text as it is.
QString fiveDigits(const QString& code) {
    // "12" and " 12 " both give "00012". Five is a minimum width, so "123456" stays six digits
    // long. "-3", "A1" and an empty text are no number from zero upwards and come back exactly as
    // they were passed, blanks included.
    bool ok = false;
    const qint64 n = code.trimmed().toLongLong(&ok);
    return ok && n >= 0 ? QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')) : code;
}

// Compares the code as text, so "12" does not find "00012"; the caller decides which form to ask
// for. It reads through the caller's unit, which keeps the check and the insert that follows it
// together.
bool codeTaken(platform::UnitOfWork& uow, const QString& code) {
    return uow.query(QStringLiteral("SELECT 1 FROM TabellaClienti WHERE CodCli = ?"), {code}).next();
}

// Adds the row to the caller's unit and leaves the commit to the caller.
void addMember(platform::UnitOfWork& uow, const QString& code, const QString& name, bool isNew) {
    // The clock is read once, so the date and the time stored belong to the same moment even
    // around midnight. The time is cut to the minute: 20:15:48 is stored as 20:15.
    const QDateTime now = platform::now();
    uow.exec(QStringLiteral("INSERT INTO TabellaClienti (CodCli, Nome, DataIns, OraIns, Nuovo) VALUES (?, ?, ?, ?, ?)"),
             {code, name, now.date(), QTime(now.time().hour(), now.time().minute()), isNew});
}

// With a name the colour goes on the name cell; without one there is a single column and the whole
// item takes it. An empty name still counts as a name, so a nameless member keeps its second cell.
void addItem(ListModel& list, const QString& code, std::optional<QString> name, WinColor colour) {
    ListItem& it = list.add(memberCodeNumber(code));
    if (name) {
        it.setSubItems(1, *name);
        it.cellForeColor[1] = colour;
    } else {
        it.ForeColor = colour;
    }
}

// Compares as numbers, so "5", " 5 " and "5.0" all match table 5. An empty text does not parse and
// counts as another table.
bool tableMatches(const QString& tableText, int table) {
    bool ok = false;
    const double n = tableText.trimmed().toDouble(&ok);  // a joined table "5-6" is no number: elsewhere
    return ok && n == table;
}

}  // namespace

QString memberCodeNumber(const QString& code) { return QString::number(static_cast<qint64>(leadingNumber(code))); }

// Builds the controls once, at sizes for the larger screen that placed() and placeAt() scale down
// where needed. What depends on the mode is left to AdeguaForm(), which runs at each load.
frmInserimentoCodiceCliente::frmInserimentoCodiceCliente()
    : frNuovoInserimento(this, QStringLiteral("frNuovoInserimento")),
      Label2(this, QStringLiteral("Label2")),
      lblNumTavolo(this, QStringLiteral("lblNumTavolo")) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(QStringLiteral("Elenco Clienti in Archivio "));
    setGuestClientTwips(this, 14400, 10800);
    auto* f0 = frNuovoInserimento.place(0, new QGroupBox(QStringLiteral("Inserimento Nuovo Nominativo")));
    placeAt(f0, 120, 60, 14160, 1200);
    txtNuovoNome = placed<QLineEdit>(f0, "txtNuovoNome", 240, 420, 9600, 600);
    cmdRegistra = placed<TouchKey>(f0, "cmdRegistra", 10080, 300, 3840, 780, QStringLiteral("Registra"));
    // Lies exactly over the first group box; AdeguaForm() shows one of the two and hides the
    // other.
    auto* f1 = frNuovoInserimento.place(1, new QGroupBox(QStringLiteral("Inserimento Codice Cliente")));
    placeAt(f1, 120, 60, 14160, 1200);
    txtCodCli = placed<QLineEdit>(f1, "txtCodCli", 240, 420, 9600, 600);
    ccmdRegistraCodCliente = placed<TouchKey>(f1, "ccmdRegistraCodCliente", 10080, 300, 3840, 780, QStringLiteral("Registra"));

    ssTabSoci = placed<QTabWidget>(this, "ssTabSoci", 120, 1380, 14160, 7800);
    auto* tab0 = new QWidget;
    auto* tab1 = new QWidget;
    ssTabSoci->addTab(tab0, QStringLiteral(" Clienti Presenti"));
    ssTabSoci->addTab(tab1, QStringLiteral("Nuovi Clienti"));
    // The control array index is the tab index, so both tabs carry their own table number at the
    // same spot.
    for (int i = 0; i < 2; ++i) {
        QWidget* tab = i == 0 ? tab0 : tab1;
        auto* l = Label2.place(i, new QLabel(QStringLiteral("Tavolo N.")));
        l->setParent(tab);
        placeAt(l, 120, 120, 1320, 360);
        auto* n = lblNumTavolo.place(i, new QLabel);
        n->setParent(tab);
        placeAt(n, 1500, 120, 1500, 360);
    }
    // A label has no click signal, so its mouse release is caught in eventFilter().
    lblNumTavolo[0]->installEventFilter(this);
    frmClienti = placed<QGroupBox>(tab0, "frmClienti", 120, 540, 13800, 6720, QStringLiteral("Doppio Click per selezione"));
    lsClienti = placed<ListView>(frmClienti, "lsClienti", 120, 300, 4800, 6240);
    lsClientiTavolo = placed<ListView>(frmClienti, "lsClientiTavolo", 5040, 300, 4800, 3660);
    for (ListView* l : {lsClienti, lsClientiTavolo}) {
        // Keeps a double-click for choosing a member instead of opening the cell for editing.
        l->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Each list passes itself, because the handler reads the selection of the list that was
        // clicked.
        connect(l, &QAbstractItemView::doubleClicked, this, [this, l] { lsClienti_DblClick(l); });
    }
    // Picking a diner at this table turns the caption to the single customer; a click on the table
    // number turns it back to the table.
    connect(lsClientiTavolo, &ListView::ItemClick, this, [this] { frIncassoTavolo->setTitle(Traduci(QStringLiteral("Incasso Cliente"))); });
    Frame1 = placed<QGroupBox>(frmClienti, "Frame1", 9960, 300, 3720, 2940, QStringLiteral("Ricerca per..."));
    placed<QLabel>(Frame1, "Label3", 120, 300, 3480, 300, QStringLiteral("Codice"));
    TxtCodice = placed<QLineEdit>(Frame1, "TxtCodice", 120, 600, 3480, 540);
    placed<QLabel>(Frame1, "Label4", 120, 1200, 3480, 300, QStringLiteral("Nominativo"));
    TxtNome = placed<QLineEdit>(Frame1, "TxtNome", 120, 1500, 3480, 540);
    CmdCerca = placed<TouchKey>(Frame1, "CmdCerca", 120, 2100, 3480, 720, QStringLiteral("Cerca"));
    frIncassoTavolo = placed<QGroupBox>(frmClienti, "frIncassoTavolo", 5040, 4080, 4800, 1020, QStringLiteral("Incasso Tavolo"));
    TxtIncasso = placed<QLineEdit>(frIncassoTavolo, "TxtIncasso", 120, 360, 4560, 540);
    TxtIncasso->setReadOnly(true);
    CmdElimina = placed<TouchKey>(frmClienti, "CmdElimina", 9960, 3480, 3720, 1200, QStringLiteral("Elimina"));
    CmdStampa = placed<TouchKey>(frmClienti, "CmdStampa", 9960, 4860, 3720, 1200, QStringLiteral("Stampa"));

    Frame2 = placed<QGroupBox>(tab1, "Frame2", 120, 540, 13800, 6720,
                               QStringLiteral("Selezionare un codice e poi effettuare l'Inserimento del Nuovo Nominativo "));
    lstNewClienti = placed<QListWidget>(Frame2, "lstNewClienti", 120, 360, 8400, 6180);
    lstNewClienti->setFont(QFont(QStringLiteral("Verdana"), 14));
    connect(lstNewClienti, &QListWidget::itemClicked, this, [this] { lstNewClienti_Click(); });
    cmdStampaModulo = placed<TouchKey>(Frame2, "cmdStampaModulo", 8760, 360, 4800, 1200, QStringLiteral("Stampa Modulo"));
    cmdAbbandona = placed<TouchKey>(Frame2, "cmdAbbandona", 8760, 1800, 4800, 1200, QStringLiteral("Annulla Selezione"));

    cmdAnnulla = placed<TouchKey>(this, "cmdAnnulla", 10440, 9360, 3840, 1260, QStringLiteral("Chiudi"));

    connect(cmdRegistra, &QPushButton::clicked, this, [this] { cmdRegistra_Click(); });
    connect(ccmdRegistraCodCliente, &QPushButton::clicked, this, [this] { ccmdRegistraCodCliente_Click(); });
    connect(CmdCerca, &QPushButton::clicked, this, [this] { CmdCerca_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(CmdStampa, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(cmdStampaModulo, &QPushButton::clicked, this, [this] { cmdStampaModulo_Click(); });
    connect(cmdAbbandona, &QPushButton::clicked, this, [this] { cmdAbbandona_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    // These four boxes open the on-screen keyboard when pressed. txtNuovoNome also needs the
    // filter to tidy its capitals when it loses the focus.
    for (QLineEdit* e : {txtCodCli, TxtCodice, TxtNome, txtNuovoNome}) e->installEventFilter(this);
    centerWindow(this);
}

// The comparison is exact and case-sensitive, so an empty or differently written setting means
// code-only mode. It is evaluated at each call and not remembered.
bool frmInserimentoCodiceCliente::namesMode() const { return restaurantSettings().soloCodice == QLatin1String("Falso"); }

// Each risky step has its own guard, so a failure in one still lets the following ones run.
void frmInserimentoCodiceCliente::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    // Removes the answer of an earlier showing, which could otherwise be taken for a new choice.
    Tag.clear();
    const QString table = QString::number(tablePlan().TavoloCodiceCliente);
    guard(proc, [&] {
        lblNumTavolo[0]->setText(table);
        lblNumTavolo[1]->setText(table);
    });
    // Has to come before the statement below, which copies OrdineElenco at once, and before the
    // lists are filled, because it creates their columns.
    AdeguaForm();
    const MemberQuery all{QStringLiteral("SELECT * FROM TabellaClienti ") + OrdineElenco, {}};
    guard(proc, [&] {
        if (station().roomStation()) {
            dbLocale().open(station().programFolder + QStringLiteral("\\Database\\dbRistorante.mdb"));
            // Set after open() has returned, so an open that throws leaves nothing for Form_Unload
            // to close.
            localOpen_ = true;
        }
    });
    guard(proc, [&] { fillLists(all); });
    // Kept for cmdRegistra_Click, which rebuilds the list of new codes after storing a member.
    table_ = table;
    room_ = restaurantState().StanzaCorrente;
    // The new codes belong to the second tab, which is hidden in code-only mode.
    if (namesMode()) GeneraElencoCodiciNuoviClienti(table_, room_);
}

void frmInserimentoCodiceCliente::Form_Activate() {
    // While a new code is selected the first tab is disabled, and activating the window then
    // leaves the user on the second.
    if (ssTabSoci->isTabEnabled(0)) ssTabSoci->setCurrentIndex(0);
}

void frmInserimentoCodiceCliente::Form_Unload(int&) {
    if (!localOpen_) return;
    try {
        // A failing close is swallowed so that unloading goes on, and the flag below is dropped
        // either way.
        dbLocale().close();
    } catch (...) {
    }
    localOpen_ = false;
}

// Fits the window to the mode. The steps are guarded one by one under their own number, so the log
// tells which one failed and the rest still take effect.
void frmInserimentoCodiceCliente::AdeguaForm() {
    const bool names = namesMode();
    const auto step = [&](int n, const std::function<void()>& f) { guard(QStringLiteral("AdeguaForm - %1").arg(n), f); };
    step(1, [&] {
        for (ListView* l : {lsClienti, lsClientiTavolo}) {
            ListModel& m = l->model();
            // The columns are rebuilt at each load; without clearing them first they would pile
            // up.
            m.clear();
            m.clearColumns();
            if (names) {
                ListColumn& c = m.addColumn(QStringLiteral("Codice"), 1350);
                c.Key = QStringLiteral("Cod");
                c.Icon = 3;
                ListColumn& n = m.addColumn(QStringLiteral("Nominativo"), 4000, 2);
                n.Key = QStringLiteral("Nome");
                n.Icon = 1;
            } else {
                ListColumn& c = m.addColumn(QStringLiteral("Codice"), 4600);
                c.Key = QStringLiteral("Cod");
                c.Icon = 3;
            }
            l->refresh();
        }
    });
    step(2, [&] {
        // The second tab registers a name for a code already in use at the table, which makes
        // sense just where names are kept.
        ssTabSoci->setTabVisible(1, names);
        ssTabSoci->setTabEnabled(1, names);
    });
    step(3, [&] {
        TxtNome->setEnabled(names);
        TxtNome->setReadOnly(!names);
    });
    // The text starts without a blank, so each statement it is appended to must end with one:
    // "SELECT * FROM TabellaClienti " followed by "order by nome asc".
    step(4, [&] { OrdineElenco = names ? QStringLiteral("order by nome asc") : QStringLiteral("order by CodCli asc"); });
    step(5, [&] { CmdStampa->setVisible(names); });
    step(6, [&] {
        frNuovoInserimento[0]->setVisible(names);
        frNuovoInserimento[1]->setVisible(!names);
    });
}

// Picks the source by the kind of station: a room station reads its local copy, any other one
// dbZorid.
void frmInserimentoCodiceCliente::fillLists(const MemberQuery& statement) { fillLists(statement, station().roomStation()); }

// Reads dbZorid whatever the station, which CmdElimina_Click relies on to show the members after a
// deletion.
void frmInserimentoCodiceCliente::GeneraElenco(MemberQuery statement) { fillLists(std::move(statement), false); }

void frmInserimentoCodiceCliente::GeneraElencoLocale(MemberQuery statement) { fillLists(std::move(statement), true); }

// Empties both lists and refills them. In names mode the statement picks the members and the open
// orders decide in which list each one goes. In code-only mode the lists are built from the orders
// first, then from the members without one.
void frmInserimentoCodiceCliente::fillLists(MemberQuery statement, bool local) {
    const QString proc = local ? QStringLiteral("GeneraElencoLocale") : QStringLiteral("GeneraElenco");
    platform::Database& members = local ? dbLocale() : dbZorid;
    ListModel& here = lsClientiTavolo->model();
    ListModel& others = lsClienti->model();
    here.clear();
    others.clear();
    const int table = tablePlan().TavoloCodiceCliente;
    if (namesMode()) {
        // An empty result is followed by a run over the whole table. If that is empty too, the
        // third run ends the same way, attempts reaches 3 and the window closes with no code,
        // since there is nobody to choose.
        for (int attempts = 0;; ++attempts) {
            if (attempts > 2) {
                answer(QString());
                break;
            }
            // The rows are gathered before any is shown, so a statement that fails halfway adds
            // nothing to the lists.
            std::vector<std::pair<QString, QString>> rows;
            int unnamed = 0;
            bool ran = guard(proc, [&] {
                QSqlQuery q = members.query(statement.sql, statement.params);
                while (q.next()) {
                    const QVariant name = q.value(QStringLiteral("Nome"));
                    // The null is counted here and logged after the loop, so one nameless member
                    // does not cut the reading short.
                    if (name.isNull()) ++unnamed;
                    rows.emplace_back(q.value(QStringLiteral("CodCli")).toString(), name.toString());
                }
            });
            // A member without a name is listed with an empty name cell; each one is logged.
            for (int i = 0; i < unnamed; ++i) guard(proc, [] { throw AppError(94, QStringLiteral("Invalid use of Null")); });
            if (!ran) break;  // a statement that cannot run is logged, not retried
            if (rows.empty()) {
                // A search without hits falls back to the complete list. The search boxes are
                // emptied with it, so they don't show a filter that no longer applies.
                statement = {QStringLiteral("SELECT * FROM TabellaClienti ") + OrdineElenco, {}};
                TxtNome->clear();
                TxtCodice->clear();
                continue;
            }
            // Where each member sits, from one reading of the open orders rather than a query per member.
            QSet<QString> atThisTable, seated;
            // Orders are read from dbZorid even when the members come from the local copy. If this
            // reading fails at once, both sets stay empty and the members are listed as having no
            // order.
            guard(proc, [&] {
                const QString tableText = QString::number(table);
                QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodCliente, CodTavolo FROM TabellaTavoloCamerieri"));
                while (q.next()) {
                    const QString code = q.value(0).toString();
                    seated.insert(code);
                    // Compared as text, so an order at the joined table "5-6" counts as seated but
                    // not as being at table 5.
                    if (q.value(1).toString() == tableText) atThisTable.insert(code);
                }
            });
            for (const auto& [code, name] : rows) {
                // The code is padded before the lookup, so a member stored as "12" still matches
                // an order for "00012".
                const QString five = fiveDigits(code);
                // This table is tested first: a member with orders both here and elsewhere appears
                // once, in the list of this table.
                if (atThisTable.contains(five)) addItem(here, code, name, kHere);
                else addItem(others, code, name, seated.contains(five) ? kElsewhere : kNowhere);
            }
            break;
        }
    } else {
        // The statement passed in plays no part in this mode; both queries are fixed.
        guard(proc, [&] {
            // Each open order is an item: a diner with two orders shows twice.
            QSqlQuery q = dbZorid.query(QStringLiteral("SELECT CodCliente, CodTavolo FROM TabellaTavoloCamerieri ORDER BY rowid"));
            while (q.next()) {
                const bool atThis = tableMatches(q.value(1).toString(), table);
                addItem(atThis ? here : others, q.value(0).toString(), std::nullopt, atThis ? kHere : kElsewhere);
            }
        });
        guard(proc, [&] {
            // The left join leaves the order side null for a member without an order, and the
            // condition keeps just those. Diners with an order were added by the loop above.
            QSqlQuery q = members.query(QStringLiteral("SELECT DISTINCT TabellaClienti.CodCli FROM TabellaClienti LEFT JOIN TabellaTavoloCamerieri "
                                                       "ON TabellaClienti.CodCli = TabellaTavoloCamerieri.CodCliente "
                                                       "WHERE TabellaTavoloCamerieri.CodCliente IS NULL"));
            while (q.next()) addItem(others, q.value(0).toString(), std::nullopt, kNowhere);
        });
    }
    // The views are told once, after the models are complete, and not for each item.
    here.changed();
    others.changed();
}

// Looks a diner up among the open orders. The statement has to return the columns CodCliente and
// CodTavolo, which are read by name.
void frmInserimentoCodiceCliente::GeneraElencoRicerca(const MemberQuery& statement) {
    const QString proc = QStringLiteral("GeneraElencoRicerca");
    ListModel& here = lsClientiTavolo->model();
    ListModel& others = lsClienti->model();
    here.clear();
    others.clear();
    bool nothing = true;
    const int table = tablePlan().TavoloCodiceCliente;
    guard(proc, [&] {
        QSqlQuery q = dbZorid.query(statement.sql, statement.params);
        while (q.next()) {
            nothing = false;
            const bool atThis = tableMatches(q.value(QStringLiteral("CodTavolo")).toString(), table);
            addItem(atThis ? here : others, q.value(QStringLiteral("CodCliente")).toString(), std::nullopt, atThis ? kHere : kElsewhere);
        }
    });
    here.changed();
    others.changed();
    // With no order found, or a query that failed before its first row, the ordinary lists come
    // back. The empty statement is enough because CmdCerca_Click calls this in code-only mode,
    // where fillLists() does not use it.
    if (nothing) fillLists(MemberQuery{});
}

// Lists the codes active at the table that have no member row yet, ready to be given a name.
void frmInserimentoCodiceCliente::GeneraElencoCodiciNuoviClienti(const QString& table, const QString&) {
    lstNewClienti->clear();
    guard(QStringLiteral("GeneraElencoCodiciNuoviClienti"), [&] {
        QSqlQuery q = DbTarvo.query(QStringLiteral("SELECT CodCliente FROM TavoliAttivi WHERE NumeroTavolo = ?"), {table});
        // Tells a table with no active codes from one whose codes are all registered; the first
        // case alone clears the search boxes.
        bool any = false;
        while (q.next()) {
            any = true;
            // Ends the reading at the first null code. Codes added before it stay in the list.
            if (q.value(0).isNull()) throw AppError(94, QStringLiteral("Invalid use of Null"));
            const QString code = q.value(0).toString();
            // The lookup uses the padded code, but the list keeps the text as it was read.
            // cmdRegistra_Click therefore checks both forms.
            if (!dbZorid.query(QStringLiteral("SELECT 1 FROM TabellaClienti WHERE CodCli = ?"), {fiveDigits(code)}).next())
                lstNewClienti->addItem(code);
        }
        if (!any) {
            TxtNome->clear();
            TxtCodice->clear();
        }
    });
}

void frmInserimentoCodiceCliente::answer(const QString& result) {
    // Set before hiding, so the answer is in place by the time the caller goes on.
    Tag = result;
    Hide();
}

// Registers a bare code in code-only mode. Text that is no number is ignored, a taken code keeps
// the window open, a database error closes it with no code, and success closes it with the new
// one.
void frmInserimentoCodiceCliente::ccmdRegistraCodCliente_Click() {
    const QString typed = txtCodCli->text();
    if (!isRegionalNumber(typed)) return;
    bool refused = false;
    QString code;
    const bool ok = guard(QStringLiteral("cmdRegistra_Click"), [&] {
        // The cast cuts any fraction before the padding: twelve and a half becomes "00012".
        code = fiveDigits(QString::number(static_cast<qint64>(readRegionalNumber(typed))));
        platform::UnitOfWork uow(dbZorid);
        if (codeTaken(uow, code)) {
            // The refusal is carried out of the lambda so that the message appears after the unit
            // has ended; no unit stays open while the user reads it.
            refused = true;
            return;
        }
        // There is no name to store in this mode, so the row gets this fixed text.
        addMember(uow, code, QStringLiteral("NO USO"), false);
        uow.commit();
    });
    if (!ok) return answer(QString());
    if (refused) {
        Tag.clear();
        NewMsgBox(QStringLiteral("Codice Cliente già presente -  Impossibile Proseguire"), 64, QStringLiteral("Controllo Inserimento"));
        return;
    }
    answer(code);
}

// Registers a name, with the tab in front deciding where its code comes from: the counter on the
// first, the selected code on the second. An empty name leaves the window open without an answer.
void frmInserimentoCodiceCliente::cmdRegistra_Click() {
    const QString proc = QStringLiteral("cmdRegistra_Click");
    const QString name = txtNuovoNome->text();
    if (name.isEmpty()) {
        Tag.clear();
        return;
    }
    bool homonym = false;
    if (!guard(proc, [&] {
            // Upper case on both sides, so "Rossi" and "ROSSI" count as the same name.
            homonym = dbZorid.query(QStringLiteral("SELECT 1 FROM TabellaClienti WHERE UPPER(Nome) = UPPER(?)"), {name}).next();
        }))
        return answer(QString());
    // The question comes before any unit is opened. An answer other than "6" stores nothing and
    // leaves the window as it was.
    if (homonym && NewMsgBox(QStringLiteral("Nome già presente - OMONIMIA - Proseguire comunque?"), 36,
                             QStringLiteral("Controllo Inserimento")) != QLatin1String("6")) {
        Tag.clear();
        return;
    }
    QString result;
    bool refused = false;
    const bool ok = guard(proc, [&] {
        if (ssTabSoci->currentIndex() == 0) {
            // The counter and the row move together; a code already given (also by hand in
            // code-only mode) is skipped.
            platform::UnitOfWork uow(dbZorid, {{&dbContabilita, QStringLiteral("cont")}});
            QString code;
            // If the counter gives 12 and "00012" already exists, it is advanced again until a
            // free code turns up.
            do {
                code = fiveDigits(QString::number(platform::advanceCounter(uow, QStringLiteral("cont.Progressivi"), QStringLiteral("CodiceCliente"))));
            } while (codeTaken(uow, code));
            addMember(uow, code, name, false);
            uow.commit();
            result = code;
        } else {
            QListWidgetItem* chosen = lstNewClienti->currentItem();
            // A list item can stay current after its selection is cleared, so being current is not
            // enough. With nothing selected the result stays empty and the window closes without a
            // code.
            if (chosen && chosen->isSelected()) {
                const QString code = chosen->text();
                platform::UnitOfWork uow(dbZorid);
                // The row is stored under the code as listed, so for "12" both "00012" and "12"
                // must be free.
                if (codeTaken(uow, fiveDigits(code)) || codeTaken(uow, code)) {
                    refused = true;
                } else {
                    addMember(uow, code, name, true);
                    uow.commit();
                    result = code;
                }
                // Reloads the list, so a code that has just been given a name drops out of it.
                GeneraElencoCodiciNuoviClienti(table_, room_);
            }
            // Undoes the lock set by lstNewClienti_Click; the tab is enabled before it is brought
            // to the front.
            ssTabSoci->setTabEnabled(0, true);
            ssTabSoci->setCurrentIndex(0);
        }
    });
    if (!ok) return answer(QString());
    if (refused) {
        NewMsgBox(QStringLiteral("Codice Cliente già presente -  Impossibile Proseguire"), 64, QStringLiteral("Controllo Inserimento"));
        Tag.clear();
        return;
    }
    answer(result);
}

void frmInserimentoCodiceCliente::lsClienti_DblClick(ListView* list) {
    const ListModel& m = list->model();
    // An empty list offers nothing to pick, so a double-click on it closes the window with no
    // code.
    if (m.count() == 0) return answer(QString());
    // Positions count from 1, and 0 means no selection.
    const int i = m.selectedIndex();
    if (i == 0) return;  // rows but none chosen: the window stays
    // The list shows "12"; the caller gets "00012".
    answer(fiveDigits(m.item(i).Text));
}

// In names mode the two boxes combine into a query on the members; in code-only mode the code is
// looked up among the open orders.
void frmInserimentoCodiceCliente::CmdCerca_Click() {
    const QString proc = QStringLiteral("cmdCerca_Click()");
    const QString name = TxtNome->text();
    const QString code = TxtCodice->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on each way out, early returns and exceptions included.
    const auto normalCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (namesMode()) {
        MemberQuery q;
        const QString like = QStringLiteral("Nome LIKE ? ESCAPE '\\'");
        // The typed text is escaped, so a percent sign in it is searched for as a character, while
        // the outer ones match the name anywhere.
        const QString pattern = QLatin1Char('%') + platform::likeLiteral(name) + QLatin1Char('%');
        // One case for each mix of filled boxes. A code alone is tried as typed and padded, so
        // "12" also finds "00012". With both boxes empty the whole table is listed.
        if (!name.isEmpty() && code.isEmpty()) q = {QStringLiteral("SELECT * FROM TabellaClienti WHERE ") + like + ' ', {pattern}};
        else if (name.isEmpty() && !code.isEmpty())
            q = {QStringLiteral("SELECT * FROM TabellaClienti WHERE CodCli = ? OR CodCli = ? "), {code, fiveDigits(code)}};
        else if (!name.isEmpty())
            q = {QStringLiteral("SELECT * FROM TabellaClienti WHERE ") + like + QStringLiteral(" AND CodCli = ? "), {pattern, code}};
        else q = {QStringLiteral("SELECT * FROM TabellaClienti "), {}};
        q.sql += OrdineElenco;
        guard(proc, [&] { fillLists(q); });
        return;
    }
    // With no code there is nothing to look up, and the lists stay as they are.
    if (code.isEmpty()) return;
    GeneraElencoRicerca({QStringLiteral("SELECT CodCliente, CodTavolo FROM TabellaTavoloCamerieri WHERE CodCliente = ?"), {fiveDigits(code)}});
}

void frmInserimentoCodiceCliente::CmdElimina_Click() {
    const QString proc = QStringLiteral("cmdElimina_Click");
    if (NewMsgBox(QStringLiteral("Sicuro di cancellare il Cliente?"), 36, QStringLiteral("Controllo Eliminazione")) != QLatin1String("6"))
        return;
    QString code;
    if (!guard(proc, [&] {
            // The selection is taken from lsClienti alone; the other list holds diners with an
            // order at this table, who could not be deleted anyway.
            const int i = lsClienti->model().selectedIndex();
            // Thrown to reach the guard, which records it and makes the method stop before the
            // database is touched.
            if (i == 0) throw AppError(91, QStringLiteral("No member selected"));
            code = fiveDigits(lsClienti->model().item(i).Text);
        }))
        return;
    bool busy = false;
    if (!guard(proc, [&] {
            platform::UnitOfWork uow(dbZorid);
            // The check and the deletion share one unit. When an order is found nothing is deleted
            // and nothing is committed.
            busy = uow.query(QStringLiteral("SELECT 1 FROM TabellaTavoloCamerieri WHERE CodCliente = ?"), {code}).next();
            if (!busy) {
                uow.exec(QStringLiteral("DELETE FROM TabellaClienti WHERE CodCli = ?"), {code});
                uow.commit();
            }
        }))
        return;
    if (busy) NewMsgBox(QStringLiteral("IMPOSSIBILE Eliminare - Ordine in corso"), 64, QStringLiteral("Controllo Codice"));
    platform::sleepBlocking(200);
    // Drops any search and reads dbZorid, where the deletion took place, and not the local copy a
    // room station normally lists.
    GeneraElenco({QStringLiteral("SELECT * FROM TabellaClienti ") + OrdineElenco, {}});
}

void frmInserimentoCodiceCliente::CmdStampa_Click() { guard(QStringLiteral("cmdStampa_Click"), [] { StampaSociClienti(); }); }

void frmInserimentoCodiceCliente::cmdStampaModulo_Click() {
    guard(QStringLiteral("cmdStampaModulo_Click"), [] { showReport(rptSociOccasionali()); });
}

void frmInserimentoCodiceCliente::lstNewClienti_Click() {
    if (AnnullaSelezioneInCorso) return;
    // Once a new code is picked the first tab is closed off, so the name can't be registered under
    // a counter code by mistake. Registering or cmdAbbandona_Click opens it again.
    ssTabSoci->setTabEnabled(0, false);
}

void frmInserimentoCodiceCliente::cmdAbbandona_Click() {
    // While this is set lstNewClienti_Click does nothing, so clearing the list can't lock the
    // first tab again.
    AnnullaSelezioneInCorso = true;
    guard(QStringLiteral("cmdAbbandona_Click"), [&] {
        ssTabSoci->setTabEnabled(0, true);
        lstNewClienti->clearSelection();
        // Clearing the selection leaves the current item in place, so that is reset separately.
        lstNewClienti->setCurrentRow(-1);
    });
    AnnullaSelezioneInCorso = false;
}

void frmInserimentoCodiceCliente::cmdAnnulla_Click() { answer(QString()); }

// Handles the clicks that plain labels and text boxes don't signal. Returning true ends the event
// here; the rest goes on to the base class.
bool frmInserimentoCodiceCliente::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblNumTavolo[0] && event->type() == QEvent::MouseButtonRelease) {
        frIncassoTavolo->setTitle(Traduci(QStringLiteral("Incasso Tavolo")));
        return true;
    }
    // On leaving the box each word gets a capital and the rest small letters: "mario ROSSI"
    // becomes "Mario Rossi". There is no return, so the box still handles the loss of focus
    // itself.
    if (watched == txtNuovoNome && event->type() == QEvent::FocusOut && !txtNuovoNome->text().isEmpty()) {
        // Splitting at each blank keeps empty parts for double blanks, so joining them again
        // preserves the spacing.
        QStringList words = txtNuovoNome->text().split(QLatin1Char(' '));
        for (QString& w : words)
            if (!w.isEmpty()) w = w.left(1).toUpper() + w.mid(1).toLower();
        txtNuovoNome->setText(words.join(QLatin1Char(' ')));
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::MouseButtonPress && (box == txtCodCli || box == TxtCodice || box == TxtNome || box == txtNuovoNome)) {
        const int mode = box == txtCodCli ? 7 : box == TxtCodice ? 1 : 3;
        const QString name = box == TxtCodice ? QStringLiteral("txtCodice") : box == TxtNome ? QStringLiteral("txtNome") : box->objectName();
        // The keyboard is modal, so the box holds its result when Show() returns. For txtCodCli a
        // "0" is not accepted and the keyboard opens again.
        do {
            // A fresh copy for each round, so a change made to it during the call does not carry
            // over.
            int m = mode;
            auto& kb = form<frmTastiera>();
            kb.AbilitaDisabilita(m, this, name, false);
            kb.Show(vbModal);
        } while (box == txtCodCli && txtCodCli->text() == QLatin1String("0"));
        return true;
    }
    return Form::eventFilter(watched, event);
}
