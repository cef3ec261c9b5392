#include "core/base/stationstate.h"
#include "core/base/inifiles.h"
#include "core/dialogs/flashnotice.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/settings/stationsettings.h"
#include "core/base/translation.h"
#include "core/startup/translationfile.h"
#include "mainwindow/billrequestwindow.h"
#include "mainwindow/messagewindows.h"
#include "mainwindow/terminalerrors.h"
#include "helpkeys.h"
#include "mastersite.h"
#include "modalscript.h"
#include "restaurant/kitchen/productioncentres.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

QStringList tarvoRows(const QString& sql) {
    QStringList out;
    QSqlQuery q = DbTarvo.query(sql);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) cells << (q.value(i).isNull() ? "<null>" : q.value(i).toString());
        out << cells.join('|');
    }
    return out;
}

void addRequest(int order, const char* operation) {
    dbZorid.exec("INSERT INTO Messaggi (Comanda, Tavolo, Sala, Operazione, messaggio, CProduzione, Comunicato) VALUES (?, 3, 'Sala', ?, 'W1', '2', 0)",
                 {order, operation});
}

}  // namespace

TEST(BillRequestWindow, ListsMarksAndClearsOnlyTheListedRequests) {
    MasterSite site;
    addRequest(12, "Preconto");
    addRequest(11, "Ricevuta/Contante");
    frmRichiesteConto& w = form<frmRichiesteConto>();
    const ListModel& list = w.LswRichiesteConto->model();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1).Text, "11");
    EXPECT_EQ(list.item(1).SubItems(3), "Ricevuta/Contante");
    EXPECT_EQ(site.rows("SELECT COUNT(*) FROM Messaggi WHERE Comunicato <> 0"), QStringList({"2"}));
    addRequest(13, "Preconto");  // arrives while the list is shown
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");  // no
    script.expect("FrmNewMsgBox").click("CmdOk");       // yes
    w.CmdAzzeraRichiesteConto_Click();
    EXPECT_EQ(site.rows("SELECT COUNT(*) FROM Messaggi"), QStringList({"3"}));
    w.CmdAzzeraRichiesteConto_Click();
    EXPECT_EQ(site.rows("SELECT Comanda FROM Messaggi"), QStringList({"13"}));
    EXPECT_EQ(list.count(), 0);
    script.expect("frmInfo");  // "Lista vuota"
    w.CmdAzzeraRichiesteConto_Click();
    EXPECT_EQ(script.pending(), 0);
    w.CmdChiudi_Click();
}

TEST(TerminalErrors, ResetTextAndSwitchesWrittenBack) {
    MasterSite site;
    for (const char* t : {"101", "102"}) DbTarvo.exec("INSERT INTO Tarvo240Attive (codicetarvo240) VALUES (?)", {t});
    auto& s = stationSettings().Sincronizzazioni;
    s = {};
    s.SINCRONIZZA_PORTATE = s.SINCRONIZZA_ORDINI = true;
    EXPECT_EQ(resetCommandText(), "=Reset:000011");
    AggiornaTabellePalmare();
    EXPECT_EQ(tarvoRows("SELECT codicetarvo240, NumTavolo, NomeFile FROM CodaComandiTR"),
              QStringList({"101|0|=Reset:000011", "102|0|=Reset:000011"}));
    EXPECT_FALSE(s.SINCRONIZZA_PORTATE || s.SINCRONIZZA_ORDINI);
    EXPECT_EQ(LeggiIni(site.path("StFisc.ini"), "Sincronizzazioni", "SINCRONIZZA_ORDINI", "?"), "Falso");
    EXPECT_EQ(LeggiIni(site.path("StFisc.ini"), "Sincronizzazioni", "SINCRONIZZA_SALE", "?"), "?");
}

// A terminal whose command the queue refuses is logged; the terminals after it still get theirs
// and the order-terminal database is left unlocked.
TEST(TerminalErrors, ARefusedResetRowLeavesTheOtherTerminalsTheirs) {
    MasterSite site;
    for (const char* t : {"101", "102", "103"}) DbTarvo.exec("INSERT INTO Tarvo240Attive (codicetarvo240) VALUES (?)", {t});
    DbTarvo.exec("CREATE TRIGGER refuse102 BEFORE INSERT ON CodaComandiTR WHEN NEW.codicetarvo240 = '102' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    stationSettings().Sincronizzazioni = {};
    AggiornaTabellePalmare();
    EXPECT_EQ(tarvoRows("SELECT codicetarvo240, NomeFile FROM CodaComandiTR ORDER BY rowid"),
              QStringList({"101|=Reset:000000", "103|=Reset:000000"}));
    EXPECT_EQ(site.errorLog().count("AggiornaTabPalmare"), 1) << site.errorLog().toStdString();
    EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);
}

// Codes 7 and 11 only prime the window with the radio text; a text already shown while the
// window is enabled shows nothing more.
TEST(TerminalErrors, RadioCodesPrimeTheWindowAndARepeatShowsNothing) {
    MasterSite site;
    ModalScript script;  // strict: any window shown fails
    const QString radio = "Access Point RADIO BLOCCATO - PROVARE A TOGLIERE E REINSERIRE L'ALIMENTAZIONE - SE IL MSG CONTINUA\n\n"
                          "DIROTTARE LA STAMPA IN ALTRO CENTRO E CONTATTARE L'ASSISTENZA";
    for (const qint16 code : {7, 11}) {
        form<FrmErroreSeriale>().Tag.clear();
        MsgErrorTarvo(code);
        EXPECT_EQ(form<FrmErroreSeriale>().Tag, radio) << code;
        EXPECT_TRUE(terminalErrorState().windowEnabled) << code;
    }
    EXPECT_EQ(terminalErrorState().UltimoErroreTarvo, "STAMPANTI DA SETTARE!");
    EXPECT_EQ(terminalErrorState().ContatoreErroriTarvo, 2);
    MsgErrorTarvo(11);  // the same text again: nothing
    EXPECT_EQ(script.shown().size(), 0);
    script.expect("FrmErroreSeriale").closeBox();  // another text, always urgent
    MsgErrorTarvo(8);
    EXPECT_EQ(script.pending(), 0);
    MsgErrorTarvo(8);  // shown once and enabled again: the repeat shows nothing
    EXPECT_EQ(script.shown().size(), 1);
}

TEST(TerminalErrors, ThresholdsBeforeTheWindowShows) {
    MasterSite site;
    ModalScript script;
    for (int i = 1; i <= 10; ++i) MsgErrorTarvo(3);  // urgent only after more than ten
    EXPECT_EQ(script.shown().size(), 0);
    script.expect("FrmErroreSeriale").closeBox();
    MsgErrorTarvo(3);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(terminalErrorState().ContatoreErroriTarvo, 0);
    script.expect("FrmErroreSeriale").closeBox();  // always urgent
    MsgErrorTarvo(1);
    EXPECT_EQ(script.pending(), 0);
    DbTarvo.exec("UPDATE DatiMorvik240 SET Errore = 2");
    script.expect("FrmErroreSeriale").closeBox();  // a reported code shows at once
    MsgErrorTarvo(2);
    EXPECT_EQ(script.pending(), 0);
}

TEST(TerminalErrors, AnnullaStampeDeletesOnlyFailedJobs) {
    MasterSite site;
    PorteCentriRam = {RecordPortaCentroRam{"Cucina", 3, 0, "", 3}, RecordPortaCentroRam{}};
    for (int e : {16, 15, 0}) DbTarvo.exec("INSERT INTO CodaComandi (codicetarvo240, NomeFile, NumPorta, errore) VALUES ('PRINTER', 'f', 3, ?)", {e});
    DbTarvo.exec("UPDATE DatiMorvik240 SET Errore = 12");
    FrmErroreSeriale& w = form<FrmErroreSeriale>();
    EXPECT_EQ(w.Label7->text(), "SOSTITUIRE LA CARTA NEL CENTRO Cucina");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.cmdAnnullaStampe_Click();
    EXPECT_EQ(tarvoRows("SELECT errore FROM CodaComandi ORDER BY rowid"), QStringList({"15", "0"}));
    EXPECT_EQ(tarvoRows("SELECT Errore, dbaccessibile FROM DatiMorvik240"), QStringList({"0|1"}));
    EXPECT_FALSE(isFormLoaded("FrmErroreSeriale"));
    PorteCentriRam.clear();
}

// The error shown by code: the failing centre named by the first job above 15 only, the opener's
// text on top of the description, the last error text as the heading; the text goes with the window.
TEST(TerminalErrors, TheWindowNamesTheErrorByItsCode) {
    MasterSite site;
    PorteCentriRam = {RecordPortaCentroRam{"Cucina", 3, 0, "", 3}, RecordPortaCentroRam{}};
    terminalErrorState().UltimoErroreTarvo = "STAMPANTI DA SETTARE!";
    const struct {
        int code;
        int jobError, jobPort;  // a queued job, none when jobError is 0
        const char* tag;
        const char* shown;
    } cases[] = {
        {0, 0, 0, "", "ERRORE PROCEDURA COMUNICA"},
        {1, 0, 0, "", "ERRORE DI PORTA SERIALE"},
        {5, 0, 0, "", "RICHIESTA CONTO NON RICEVUTA"},
        {9, 0, 0, "", "ERRORE PROCEDURA COMUNICA"},
        {10, 0, 0, "", "ERRORE PROCEDURA COMUNICA"},
        {11, 0, 0, "", "ERRORE PROCEDURA COMUNICA"},
        {12, 0, 0, "", "SOSTITUIRE LA CARTA NEL CENTRO "},
        {12, 15, 3, "", "SOSTITUIRE LA CARTA NEL CENTRO "},   // exactly 15 is no failed job
        {13, 16, 7, "", "STAMPANTE SPENTA NEL CENTRO "},      // a port of no centre
        {13, 16, 3, "", "STAMPANTE SPENTA NEL CENTRO Cucina"},
        {2, 0, 0, "Access Point RADIO BLOCCATO", "Access Point RADIO BLOCCATO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.shown);
        DbTarvo.exec("DELETE FROM CodaComandi");
        if (c.jobError) DbTarvo.exec("INSERT INTO CodaComandi (codicetarvo240, NomeFile, NumPorta, errore) VALUES ('PRINTER', 'f', ?, ?)",
                                     {c.jobPort, c.jobError});
        DbTarvo.exec("UPDATE DatiMorvik240 SET Errore = ?", {c.code});
        FrmErroreSeriale& w = form<FrmErroreSeriale>();  // loaded: the code read now
        w.Tag = c.tag;  // as the opener sets it before showing the window
        w.Activate();
        EXPECT_EQ(w.Label1->text(), "STAMPANTI DA SETTARE!");
        EXPECT_EQ(w.Label7->text(), c.shown);
        w.Unload();
        EXPECT_FALSE(isFormLoaded("FrmErroreSeriale"));
    }
    EXPECT_TRUE(form<FrmErroreSeriale>().Tag.isEmpty());  // the opener's text went with the window
    form<FrmErroreSeriale>().Unload();
    PorteCentriRam.clear();
}

// On an English station the window reads in English: the heading the opener set, every error's
// description (the failing centre's name kept as it is stored) and the fixed advice.
TEST(TerminalErrors, TheWindowSpeaksTheStationsLanguage) {
    QList<QPair<QString, QString>> demo;
    for (const QStringList& row : translationRows(readSpreadsheetRows(ORDALIS_SOURCE_DIR "/data/demo/ListaTraduzioni.csv")))
        if (row.size() >= 2) demo.append({row.at(0), row.at(1)});
    MasterSite site;
    site.useEnglish(demo);
    PorteCentriRam = {RecordPortaCentroRam{"Cucina", 3, 0, "", 3}, RecordPortaCentroRam{}};
    DbTarvo.exec("INSERT INTO CodaComandi (codicetarvo240, NomeFile, NumPorta, errore) VALUES ('PRINTER', 'f', 3, 16)");
    for (int code = 0; code <= 13; ++code) {
        SCOPED_TRACE(code);
        DbTarvo.exec("UPDATE DatiMorvik240 SET Errore = ?", {code});
        ModalScript script;
        script.expect("FrmErroreSeriale").closeBox();
        terminalErrorState().UltimoErroreTarvo.clear();
        MsgErrorTarvo(static_cast<qint16>(code == 0 || code == 7 || code == 11 ? 8 : code));
        ASSERT_EQ(script.pending(), 0);
        const auto& texts = script.shown()[0].texts;
        for (const char* label : {"Label1", "Label7", "Label3", "Label4", "Label5"}) {
            const QString shown = texts[label];
            ASSERT_FALSE(shown.isEmpty()) << label;
            bool english = false;
            for (const auto& [it, en] : demo) english = english || (shown == en && it != en);
            if (code == 12 || code == 13) english = english || (QString(label) == "Label7" && shown.endsWith(" Cucina") &&
                                                                !shown.startsWith("SOSTITUIRE") && !shown.startsWith("STAMPANTE"));
            EXPECT_TRUE(english) << label << ": " << shown.toStdString();
        }
    }
    // The radio text that codes 7 and 11 leave for the window reads in English too, on its own lines.
    ModalScript script;
    script.expect("FrmErroreSeriale").closeBox();
    terminalErrorState().UltimoErroreTarvo.clear();
    MsgErrorTarvo(7);
    MsgErrorTarvo(8);
    ASSERT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown()[0].texts["Label7"].toStdString(),
              "Access Point RADIO BLOCKED - TRY TAKING THE POWER OFF AND PUTTING IT BACK - IF THE MESSAGE GOES ON\n\n"
              "SEND THE PRINTING TO ANOTHER CENTRE AND CALL SUPPORT");
    PorteCentriRam.clear();
}

// The pointer is the hourglass while the failed jobs are dropped (the flag waited for too) and
// normal again after, when the drop fails and the window stays open as well.
TEST(TerminalErrors, AnnullaStampeShowsTheHourglassMeanwhile) {
    MasterSite site;
    PorteCentriRam = {RecordPortaCentroRam{"Cucina", 3, 0, "", 3}, RecordPortaCentroRam{}};
    DbTarvo.exec("INSERT INTO CodaComandi (codicetarvo240, NomeFile, NumPorta, errore) VALUES ('PRINTER', 'f', 3, 16)");
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "failed" : "done");
        if (fails) DbTarvo.exec("CREATE TRIGGER fail BEFORE DELETE ON CodaComandi BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        else DbTarvo.exec("DROP TRIGGER fail");
        DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = 0");  // held by another station a moment
        QList<int> pointers;
        site.clock().onWait = [&](int) {
            pointers << (QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1);
            DbTarvo.exec("UPDATE DatiMorvik240 SET dbaccessibile = 1");
        };
        FrmErroreSeriale& w = form<FrmErroreSeriale>();
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdAnnullaStampe_Click();
        site.clock().onWait = {};
        ASSERT_FALSE(pointers.isEmpty());
        EXPECT_EQ(pointers.first(), int(Qt::WaitCursor));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(isFormLoaded("FrmErroreSeriale"), fails);
        EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM CodaComandi").toInt(), fails ? 1 : 0);
    }
    PorteCentriRam.clear();
}

TEST(MessageWindows, SendsToTerminalStationAndCentre) {
    MasterSite site;
    PorteCentriRam = {RecordPortaCentroRam{"PAL9", 0, 0, "", 0}, RecordPortaCentroRam{"CASSA2", 0, 0, "", 0},
                      RecordPortaCentroRam{"Non In Uso", 4, 0, "", 4}, RecordPortaCentroRam{"Bar", 5, 0, "", 5}};
    for (int i = 0; i < 14; ++i) PorteCentriRam.push_back(RecordPortaCentroRam{QString("C%1").arg(i), 6, 0, "", 6});
    PorteCentriRam.push_back(RecordPortaCentroRam{});
    frmInviaMessaggii& w = form<frmInviaMessaggii>();
    EXPECT_EQ(w.CheckCentro[0]->text(), "PAL9");
    EXPECT_EQ(w.CheckCentro[2]->text(), "Bar");  // the centre out of use is not offered
    EXPECT_EQ(w.CheckCentro[14]->text(), "C11");  // fifteen boxes, no more
    for (int i : {0, 2}) w.CheckCentro[i]->setChecked(true);
    w.TxtMessaggio->setText("Pronto, tavolo 4");
    ModalScript script;
    script.expect("frmInfo");  // Operazione eseguita
    w.CmdInviaMessaggio_Click();
    EXPECT_EQ(tarvoRows("SELECT codicetarvo240, NomeFile FROM CodaComandiTR"), QStringList({"PAL9|MSG=Pronto, tavolo 4"}));
    EXPECT_EQ(tarvoRows("SELECT codicetarvo240, NumPorta, NomeFile LIKE '%Messaggio2.Txt' FROM CodaComandi"), QStringList({"PRINTER|5|1"}));
    EXPECT_EQ(site.readFile("Stampe/Messaggio2.Txt"), "|H|CMESSAGGIO\r\n\r\n|HPronto, tavolo 4\r\n\r\n------------------------------\r\n");
    EXPECT_EQ(script.pending(), 0) << site.logLines().join("\n").toStdString();

    // Two printer centres: two files and two queue rows with consecutive numbers; no box ticked
    // sends nothing and still says so.
    frmInviaMessaggii& again = form<frmInviaMessaggii>();
    again.CheckCentro[3]->setChecked(true);
    again.CheckCentro[4]->setChecked(true);
    again.TxtMessaggio->setText("");
    ModalScript twice;
    twice.expect("frmInfo");
    again.CmdInviaMessaggio_Click();
    EXPECT_EQ(twice.pending(), 0);
    EXPECT_EQ(tarvoRows("SELECT NomeFile LIKE '%Messaggio3.Txt', NomeFile LIKE '%Messaggio4.Txt' FROM CodaComandi ORDER BY rowid"),
              QStringList({"0|0", "1|0", "0|1"}));
    EXPECT_EQ(site.readFile("Stampe/Messaggio4.Txt"), "|H|CMESSAGGIO\r\n\r\n|H\r\n\r\n------------------------------\r\n");
    ModalScript none;
    none.expect("frmInfo");
    form<frmInviaMessaggii>().CmdInviaMessaggio_Click();
    EXPECT_EQ(none.pending(), 0);
    EXPECT_FALSE(isFormLoaded("frmInviaMessaggii"));
    EXPECT_EQ(DbTarvo.scalar("SELECT COUNT(*) FROM CodaComandi").toInt(), 3);
    PorteCentriRam.clear();
    station().programFolder = "C:\\Ordalis";
    EXPECT_EQ(stationMessagePath(" CASSA2 ", 7), "\\\\CASSA2\\C\\Ordalis\\InterScambio\\Messaggio7.Txt");
}

TEST(MessageWindows, ViewerShowsAndDeletesTheFirstMessage) {
    MasterSite site;
    QDir().mkpath(site.path("InterScambio"));
    site.writeFile("InterScambio/Messaggio2.Txt", "MESSAGGIO\r\n\r\nPronto, \"tavolo 4\"\r\n");
    FrmVediMessaggio& v = form<FrmVediMessaggio>();
    EXPECT_EQ(v.LblMessaggio->text(), "MESSAGGIO\n\nPronto\ntavolo 4\n");
    EXPECT_FALSE(QFile::exists(site.path("InterScambio/Messaggio2.Txt")));
}

// Both windows draw their keys (bill requests: "Chiudi" 1 and "Azzera Richieste" 2; messages:
// "&Invia Messaggio" 2 and "Esci" 3), and a touch on a drawn face runs that key's command.
TEST(BillRequestWindow, ItAndTheMessageWindowRunTheirDrawnKeys) {
    MasterSite site;
    frmRichiesteConto& r = form<frmRichiesteConto>();
    ASSERT_TRUE(r.hasSkinArrays());
    EXPECT_EQ(r.LblPulsante().at(0)->text(), "Chiudi");
    EXPECT_EQ(r.LblPulsante().at(1)->text().simplified(), "Azzera Richieste");
    ModalScript script;
    script.expect("frmInfo");  // "Azzera Richieste" on an empty list: "Lista vuota"
    r.ImgPulsante_Click(1);
    EXPECT_EQ(script.pending(), 0);
    r.LblPulsante_Click(0);
    EXPECT_FALSE(r.isLoaded());

    PorteCentriRam = {RecordPortaCentroRam{"Bar", 5, 0, "", 5}, RecordPortaCentroRam{}};
    frmInviaMessaggii& m = form<frmInviaMessaggii>();
    ASSERT_TRUE(m.hasSkinArrays());
    EXPECT_EQ(m.LblPulsante().at(1)->text().remove(QChar('&')).simplified(), "Invia Messaggio");
    EXPECT_EQ(m.LblPulsante().at(2)->text(), "Esci");
    m.CheckCentro[0]->setChecked(true);
    m.TxtMessaggio->setText("Pronto");
    script.expect("frmInfo");  // "Operazione eseguita"
    m.ImgPulsante_Click(1);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(tarvoRows("SELECT NumPorta FROM CodaComandi"), QStringList({"5"}));
    frmInviaMessaggii& again = form<frmInviaMessaggii>();
    again.ImgSfondo_Click(2);
    EXPECT_FALSE(again.isLoaded());
    PorteCentriRam.clear();
}

// The help pictures of the bill-request and message windows open each window's manual.
TEST(BillRequestWindow, ItAndTheMessageWindowOpenTheirManualsFromTheHelpPicture) {
    MasterSite site;
    EXPECT_EQ(manualsOpenedByHelpPictures(site, {{&form<frmRichiesteConto>(), "RICHIESTE_CONTO.pdf"},
                                                 {&form<frmInviaMessaggii>(), "INVIA_MESSAGGIO.pdf"}}),
              QStringList({"RICHIESTE_CONTO.pdf", "INVIA_MESSAGGIO.pdf"}));
}
