// The program as ordalis starts it on the demo site, with no double but the clock and the printer
// list: what still stands in for later features, a walk over the main menu and the table plan,
// and the routines of other areas the running program reaches.
#include "cashdesk/base/tillneighbours.h"
#include "cashdesk/takings/operators.h"
#include "core/base/featuretocome.h"
#include "core/base/inifiles.h"
#include "core/base/listmodel.h"
#include "core/base/messages.h"
#include "core/base/passwords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/modalhost.h"
#include "core/startup/mainroutine.h"
#include "core/startup/sitecreation.h"
#include "core/startup/startup.h"
#include "core/settings/zoridini.h"
#include "fiscal/closuredialog.h"
#include "fiscal/epson.h"
#include "fiscal/fiscalsettings.h"
#include "mainwindow/frmprincipale.h"
#include "mainwindow/menulayout.h"
#include "masterdata/departments.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/bill/documentservices.h"
#include "restaurant/bill/restaurantreceipt.h"
#include "restaurant/kitchen/kitchenbatch.h"
#include "restaurant/prebill/billvectors.h"
#include "restaurant/prebill/prebill.h"
#include "restaurant/startup/restaurantwiring.h"
#include "restaurant/tableplan/tableplanform.h"
#include "tablebill.h"
#include "uifixture.h"

#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QComboBox>
#include <QTemporaryDir>
#include "demostation.h"

#include <gtest/gtest.h>
#include <iostream>

namespace {

// tests/mainwindow/features_to_come.txt: "<feature><TAB>issue <n>" per line, '#' comments.
QMap<QString, QString> committedFeaturesToCome() {
    QMap<QString, QString> out;
    QFile f(QStringLiteral(ORDALIS_SOURCE_DIR "/tests/mainwindow/features_to_come.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        const QString l = line.trimmed();
        if (l.isEmpty() || l.startsWith('#')) continue;
        const QStringList parts = l.split('\t', Qt::SkipEmptyParts);
        out.insert(parts[0].trimmed(), parts.value(1).trimmed());
    }
    return out;
}

// The demo site started by the program's own start-up, on the wiring the library installs when it
// loads (no reset before the start).
struct DemoProgram : DemoStation {
    DemoProgram() : DemoStation(DemoOptions{"ZORID", "Italiano", {}, false, false}) {}
    QStringList errors() const { return DemoStation::errors().split("\r\n", Qt::SkipEmptyParts); }
};

// Takes the user's place in every dialog of the walk: records it and closes it unanswered; a
// message box gets its most cautious answer.
class WalkDriver : public ModalDriver {
public:
    WalkDriver() : previous_(modalhost::driver()) { modalhost::setDriver(this); }
    ~WalkDriver() override { modalhost::setDriver(previous_); }
    void drive(Form& dialog) override {
        met << dialog.name();
        if (dialog.isVisible()) dialog.Hide();
    }
    int plainMessage(const QString& text, int buttons, const QString&) override {
        met << "MsgBox " + text;
        switch (buttons & 7) {
        case vb::OKOnly: return vb::OK;
        case vb::AbortRetryIgnore: return vb::Abort;
        case vb::YesNo: return vb::No;
        default: return vb::Cancel;
        }
    }
    void leftOpen(Form&) override {}
    QStringList met;

private:
    ModalDriver* previous_;
};

QStringList visibleForms(const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
        if (Form* f = formregistry::find(n); f && f->isVisible()) out << n;
    return out;
}

}  // namespace

// What still stands in is exactly the committed list of features still to come, each with the
// issue that brings it: a landed feature left on a placeholder, or a placeholder removed without
// shortening the list, fails here.
TEST(ProgramWiring, PlaceholdersAreTheFeaturesStillToCome) {
    DemoProgram program;
    ASSERT_NE(program.first, nullptr) << program.error.toStdString();
    const QStringList inProgram = placeholdersInWiring();
    // The list is read (it may be empty once every feature has landed).
    ASSERT_TRUE(QFile::exists(QStringLiteral(ORDALIS_SOURCE_DIR "/tests/mainwindow/features_to_come.txt")));
    const QMap<QString, QString> listed = committedFeaturesToCome();
    QStringList unlisted, landed;
    for (const QString& f : inProgram)
        if (!listed.contains(f)) unlisted << f;
    for (const QString& f : listed.keys())
        if (!inProgram.contains(f)) landed << f;
    EXPECT_TRUE(unlisted.isEmpty()) << "placeholders not in the list: " << unlisted.join(", ").toStdString();
    EXPECT_TRUE(landed.isEmpty()) << "listed, but no longer a placeholder: " << landed.join(", ").toStdString();
    for (auto it = listed.begin(); it != listed.end(); ++it)
        EXPECT_TRUE(it.value().startsWith("issue ")) << it.key().toStdString();
    // A placeholder says so when touched, once in the log and every time in the record.
    // (Once no window stands in any more, the keys still to come are touched by their windows' tests.)
    clearFeaturesTouched();
    QString window;
    for (const QString& f : inProgram)
        if (isPlaceholderName(f)) {
            window = f;
            break;
        }
    if (window.isEmpty()) return;
    Form* stand = formByName(window);
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(featuresTouched().size(), 1);
}

// The routines of other areas that the running program must reach are the real ones.
TEST(ProgramWiring, RoutinesOfOtherAreasAreInstalled) {
    DemoProgram program;
    ASSERT_NE(program.first, nullptr) << program.error.toStdString();
    // The fiscal drivers' department and payment-form look-ups, the closure's takings by form.
    ASSERT_GT(RepartiRam().size(), 1u);
    const auto department = fiscalDepartment(RepartiRam()[0].Cod);
    ASSERT_TRUE(department.has_value());
    EXPECT_EQ(department->Cod, RepartiRam()[0].Cod);
    // The restaurant's receipts book their lines under the first department and its documents
    // charge that department's rate.
    ASSERT_NE(receiptTill(), nullptr);
    EXPECT_EQ(receiptTill()->firstDepartment().code, RepartiRam()[0].Cod);
    EXPECT_EQ(documentServices().restaurantVatRate(), RepartiRam()[0].Iva);
    EXPECT_FALSE(fiscalPaymentFormName(1).trimmed().isEmpty());
    ListModel totals;
    ASSERT_TRUE(bool(closureServices().paymentTotals));
    closureServices().paymentTotals(totals, program.clock.now().date());
    EXPECT_EQ(totals.count(), 0);  // no takings yet on the demo site
    // The kitchen's variant codes.
    dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES ('12', 'Formaggio', 1.5)");
    EXPECT_EQ(kitchenServices().variantCodeValue("+Formaggio"), "3012-1,5");
    EXPECT_EQ(kitchenServices().variantName(3012), "+Formaggio");
    EXPECT_EQ(kitchenServices().variantCode("Formaggio"), 12);
    // Staff by name for the takings import.
    dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome) VALUES ('C7', 'Zanetti', 'Ugo')");
    EXPECT_EQ(orderNeighbours().CercaCollaboratore("Zanetti U."), "C7");
    EXPECT_EQ(orderNeighbours().CercaCollaboratore("Bianchi"), "Bianchi");
    // The in-memory customers an invoice looks its customer up in.
    OrderNeighbours& n = orderNeighbours();
    const int added = n.addCustomer(InvoiceCustomer{812, "Osteria Zeta", "Via Roma 1", "Verona", "", "", "", "", "", ""});
    ASSERT_GT(added, 0);
    n.OrdinaClientiRAM();
    const int found = n.CercaNomeClienteRam("  osteria zeta ");
    ASSERT_GT(found, 0);
    EXPECT_EQ(n.customerAt(found).codice, 812);
    EXPECT_EQ(n.customerAt(found).citta, "Verona");
    EXPECT_EQ(n.CercaNomeClienteRam("Nessuno"), 0);
    // The shift-change printout of the two families that print one; none for the others.
    EXPECT_NE(tillNeighbours().nonFiscalPrinter("EPSON-T90"), nullptr);
    EXPECT_NE(tillNeighbours().nonFiscalPrinter("DITRON"), nullptr);
    EXPECT_EQ(tillNeighbours().nonFiscalPrinter("RCH"), nullptr);
    // The table plan redrawn after an archive clearing keeps its room.
    const QString room = restaurantState().StanzaCorrente;
    tillNeighbours().caricaSale(QString());
    EXPECT_EQ(restaurantState().StanzaCorrente, room);
    EXPECT_EQ(tablePlanForm().Label1->text(), room);
}

// A pre-bill prints the table's label, not its code.
TEST(ProgramWiring, PreBillCarriesTheTableLabel) {
    DemoProgram program;
    ASSERT_NE(program.first, nullptr) << program.error.toStdString();
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    ASSERT_GT(table, 0);
    dbZorid.exec("UPDATE TabellaTavoli SET Label = ? WHERE NumTavolo = ?", {QString("Terrazza\r\n4 posti"), table});
    billPrintArray().clear();
    billPrintArray().set(1, "Margherita", 1, platform::Currency::fromText("6.5"));
    QString printed = QString::number(table);
    EXPECT_TRUE(StampaPreconto(1000, printed, 2, room, "Luca", 0, 0));
    EXPECT_EQ(printed, "Terrazza");
    bool labelled = false;
    for (QDirIterator it(program.home, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        if (file.contains(".sqlite")) continue;  // the label's own row
        QFile f(file);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains("Tav. Terrazza")) labelled = true;
    }
    EXPECT_TRUE(labelled);
}

// A moved order tells the order terminals that its new table is taken and its old one closed, on
// a station that works with them only; its notices go to the print queue either way.
TEST(ProgramWiring, AMovedOrderTellsTheTerminalsOnlyWhenTheStationUsesThem) {
    DemoProgram program;
    ASSERT_NE(program.first, nullptr) << program.error.toStdString();
    const QString room = restaurantState().StanzaCorrente;
    QSqlQuery q = dbZorid.query("SELECT label, CodTavolo FROM TabellaTavoli WHERE Sala = ? ORDER BY NumTavolo LIMIT 2", {room});
    QStringList labels, codes;
    while (q.next()) labels << q.value(0).toString(), codes << q.value(1).toString();
    q.finish();
    ASSERT_EQ(labels.size(), 2);
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti) VALUES (900, ?, ?, 2)", {codes[0], room});
    DbTarvo.exec("INSERT INTO Tarvo240Attive (codicetarvo240) VALUES ('T1')");
    const bool terminals = restaurantSettings().palmari;
    TablePlanForm& plan = tablePlanForm();
    const auto move = [&](int from, int to) {
        plan.cmdSpostaOrdine_Click();
        plan.CmbSalaA->setEditText(room);
        plan.CmbTavA->setEditText(labels[from]);
        plan.CmbSalaB->setEditText(room);
        plan.CmbTavB->setEditText(labels[to]);
        plan.Command2_Click();
        return dbZorid.scalar("SELECT CodTavolo FROM TabellaTavoloCamerieri WHERE NumOrdine = 900").toString();
    };
    const auto told = [] {
        QStringList out;
        QSqlQuery t = DbTarvo.query("SELECT NumTavolo || ' ' || codicetarvo240 || ' ' || COALESCE(ConfermaConto, 0) || ' ' || "
                                    "NomeFile FROM CodaComandiTR ORDER BY rowid");
        while (t.next()) out << t.value(0).toString();
        return out;
    };
    restaurantSettings().palmari = true;
    ASSERT_EQ(move(0, 1), codes[1]);
    EXPECT_EQ(told(), (QStringList{codes[1] + " T1 0 =TaOcc;PC", codes[0] + " T1 1  "}));
    restaurantSettings().palmari = false;
    ASSERT_EQ(move(1, 0), codes[0]);
    EXPECT_EQ(told().size(), 2);
    restaurantSettings().palmari = terminals;
}

// The shift change prints its ticket on the demo site's simulated Epson printer.
TEST(ProgramWiring, ShiftChangePrintsOnTheSimulatedEpson) {
    DemoProgram program;
    ASSERT_NE(program.first, nullptr) << program.error.toStdString();
    auto* epson = dynamic_cast<EpsonSimulator*>(epsonControl());
    ASSERT_NE(epson, nullptr) << "the demo site prints on the simulator";
    DbBar.exec("INSERT INTO Turni (codice, Nome, Maggiorazione, PasswordHash) VALUES (7, 'Anna', 0, ?)",
               {storePassword("segreta")});
    tillNeighbours().setOperator("7", "Anna");
    epson->calls.clear();
    ModalScript script;
    script.expect("frmInserisciStringa").type("TxtInputString", "segreta").click("cmdConferma");
    script.expect("FrmNewMsgBox").click("CmdOk");  // print the shift total
    script.expect("frmInserisciStringa").type("TxtInputString", "7").click("cmdConferma");
    script.expect("frmInserisciStringa").type("TxtInputString", "segreta").click("cmdConferma");
    EXPECT_TRUE(CambioTurnoPersonale());
    EXPECT_EQ(script.pending(), 0);
    QStringList lines;
    for (const EpsonSimulator::Call& c : epson->calls)
        if (c.dispId == epsondisp::PrintNonFiscalLine) lines << c.args.value(2).toString();
    const QList<qint32> methods = epson->methods();
    ASSERT_FALSE(methods.isEmpty());
    EXPECT_EQ(methods.front(), epsondisp::OpenNonFiscal);
    EXPECT_EQ(methods.back(), epsondisp::CloseNonFiscal);
    ASSERT_EQ(lines.size(), 2) << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines[0].startsWith("Turno di Anna Del ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Totale Turno ")) << lines[1].toStdString();
}

// A table's receipt through the hidden till the program installs, on the simulated printer: an
// empty bill is refused and prints and records nothing; a bill prints once and is recorded, also
// when a dish's name holds the word "totale" (the till knows its own closing rows by their mark).
TEST(ProgramWiring, TableReceiptThroughTheInstalledTill) {
    DemoProgram program;
    ASSERT_NE(program.first, nullptr) << program.error.toStdString();
    auto* epson = dynamic_cast<EpsonSimulator*>(epsonControl());
    ASSERT_NE(epson, nullptr);
    const auto rows = [](const char* table) { return dbContabilita.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); };
    const int receipts = rows("RicevuteStFiscale"), sales = rows("Scontrini");
    epson->calls.clear();
    QString notes = "   ";
    ListModel empty, bill;
    for (ListModel* l : {&empty, &bill}) addBillColumns(*l);
    {
        ModalScript quiet;
        EXPECT_TRUE(StampaScontrinoZorid(empty, platform::Currency(), "4", notes, "12", "", {}).interrupted);
    }
    EXPECT_EQ(notes, "-");
    EXPECT_EQ(epson->methods().count(epsondisp::OpenFiscalReceipt), 0);
    EXPECT_EQ(rows("RicevuteStFiscale"), receipts);
    EXPECT_EQ(rows("Scontrini"), sales);

    tableBillLine(bill, "Carbonara", "2", "18,00", "");
    tableBillLine(bill, "Pizza SubTotale", "1", "7,00", "");
    const ReceiptTill::Outcome o = StampaScontrinoZorid(bill, platform::Currency(), "4", notes, "12", "31", {"Sala1", "Mario", ""});
    EXPECT_TRUE(o.printed);
    EXPECT_FALSE(o.interrupted);
    EXPECT_EQ(epson->methods().count(epsondisp::OpenFiscalReceipt), 1);
    EXPECT_EQ(epson->methods().count(epsondisp::SellItem), 2);
    EXPECT_EQ(rows("RicevuteStFiscale"), receipts + 1);
    EXPECT_EQ(rows("Scontrini"), sales + 1);
    EXPECT_EQ(dbContabilita.scalar("SELECT Turno FROM Scontrini ORDER BY rowid DESC LIMIT 1").toString(), "4");
    EXPECT_DOUBLE_EQ(dbContabilita.scalar("SELECT Totale FROM RicevuteStFiscale ORDER BY rowid DESC LIMIT 1").toDouble(), 25.0);
}

// A walk over the main menu's functions and the table plan's keys: no window of a landed feature
// opens as a placeholder, and no function misses its window.
TEST(ProgramWiring, MenuWalkMeetsOnlyFeaturesStillToCome) {
    DemoProgram program;
    ASSERT_NE(program.first, nullptr) << program.error.toStdString();
    const QMap<QString, QString> toCome = committedFeaturesToCome();
    // Left out: the backup, the updates, the manual (the desktop's viewer) and the end of the program.
    const QStringList leftOut{"CmdBackUp", "CmdAggiornamenti", "CmdHelp", "CmdEsciProgramma"};
    frmPrincipale& menu = form<frmPrincipale>();
    QStringList walk, wrong;
    QMap<QString, QStringList> met;
    auto step = [&](const QString& label, const std::function<void()>& act) {
        WalkDriver driver;
        clearFeaturesTouched();
        const int logged = program.errors().size();
        act();
        QStringList opened = driver.met;
        const QStringList touched = featuresTouched();
        for (const QString& f : touched) {
            opened << f + " (to come)";
            if (!toCome.contains(f)) wrong << label + ": placeholder of " + f;
        }
        for (const QString& line : program.errors().mid(logged))
            if (line.contains("Object required")) wrong << label + ": " + line;
        met[label] = opened;
        walk << label + " -> " + opened.join(", ");
    };
    const QStringList candidates{"frmPrincipale", "frmnewstanza", "PrincipaleCassa", "FrmArchivioPortate", "Varianti",
                                 "RepartiCassa", "Prodotti", "DistintaBase", "FormePagamento", "StoricoScontrino"};
    for (int n = 1; n <= 43; ++n) {
        const QString button = functionButton(n);
        if (button.isEmpty() || leftOut.contains(button)) continue;
        step(button, [&] {
            const QStringList before = visibleForms(candidates);
            qint16 f = static_cast<qint16>(n);
            menu.chiamafunzione(f);
            for (const QString& w : visibleForms(candidates))
                if (!before.contains(w)) walk << "  " + button + " shows " + w;
        });
    }
    TablePlanForm& plan = tablePlanForm();
    for (QPushButton* key : {plan.CmdPreventivi, plan.CmdRipristino, plan.SSModeli, plan.cmdSpostaOrdine, plan.CmdCorrispettivi,
                             plan.CmdPrenota, plan.cmdTakeAway, plan.CmdInvioMessaggio, plan.CmdRichiesteConto,
                             plan.cmdCassetto, plan.CmdPuntoCassa, plan.cmdServizio, plan.CmdBooking, plan.CmdSetRefresh})
        step("frmnewstanza." + key->objectName(), [key] { key->click(); });
    // The till's receipts key opens the receipt history over the till.
    if (Form* history = formregistry::find("StoricoScontrino")) history->Unload();
    if (Form* till = formByName("PrincipaleCassa"))
        if (auto* key = till->controlAs<QPushButton>("cmdMinimizza")) step("PrincipaleCassa.cmdMinimizza", [key] { key->click(); });
    std::cout << "menu walk:\n" << walk.join('\n').toStdString() << std::endl;
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
    // The dish and variant archives open their own windows.
    EXPECT_TRUE(met["CmdPortate"].contains("FrmArchivioPortate")) << met["CmdPortate"].join(", ").toStdString();
    EXPECT_TRUE(met["CmdVarianti"].contains("Varianti")) << met["CmdVarianti"].join(", ").toStdString();
    // The receipt history opens from the menu and from the till's key.
    EXPECT_TRUE(walk.contains("  CmdStoricoScontrini shows StoricoScontrino")) << walk.join('\n').toStdString();
    EXPECT_TRUE(met["PrincipaleCassa.cmdMinimizza"].contains("StoricoScontrino"))
        << met["PrincipaleCassa.cmdMinimizza"].join(", ").toStdString();
}
