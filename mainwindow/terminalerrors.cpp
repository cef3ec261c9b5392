#include "mainwindow/terminalerrors.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/data/stationlocks.h"
#include "core/dialogs/msgbox.h"
#include "core/base/wincolor.h"
#include "core/forms/formregistry.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "restaurant/kitchen/productioncentres.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>

namespace {

const QString kMain = QStringLiteral("frmPrincipale");

const bool registered = [] {
    registerFormFactory(QStringLiteral("FrmErroreSeriale"), [] { return &form<FrmErroreSeriale>(); });
    registerStateReset([] { terminalErrorState() = TerminalErrorState{}; });
    return true;
}();

qint32 morvikError() { return DbTarvo.scalar(QStringLiteral("SELECT Errore FROM DatiMorvik240 ORDER BY rowid")).toInt(); }

}  // namespace

TerminalErrorState& terminalErrorState() {
    static TerminalErrorState s;
    return s;
}

QString resetCommandText() {
    const auto& s = stationSettings().Sincronizzazioni;
    QString text = QStringLiteral("=Reset:");
    for (bool on : {s.SINCRONIZZA_SALE, s.SINCRONIZZA_TAVOLI, s.SINCRONIZZA_VARIANTI, s.SINCRONIZZA_GENERI, s.SINCRONIZZA_PORTATE, s.SINCRONIZZA_ORDINI})
        text += on ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

void AggiornaTabellePalmare() {
    const QString label = QStringLiteral("AggiornaTabPalmare");
    const QString command = resetCommandText();
    QVariantList terminals;
    runStep(kMain, label, [&] {
        QSqlQuery q = DbTarvo.query(QStringLiteral("SELECT codicetarvo240 FROM Tarvo240Attive ORDER BY rowid"));
        while (q.next()) terminals << q.value(0);
    });
    BloccaDb();
    // Each terminal's command is saved before the next: one the queue refuses is logged and the
    // others still get theirs.
    for (const QVariant& t : terminals)
        runStep(kMain, label, [&] {
            platform::UnitOfWork uow(DbTarvo);
            uow.exec(QStringLiteral("INSERT INTO CodaComandiTR (ChiestoConto, ConfermaConto, CaricaMenu, Azzera, EliminaTavolo, NumTavolo, "
                                    "codicetarvo240, NomeFile) VALUES (0, 0, 0, 0, 0, '0', ?, ?)"),
                     {t, command});
            uow.commit();
        });
    SbloccaDb();
    auto& s = stationSettings().Sincronizzazioni;
    const std::pair<bool*, const char*> switches[] = {
        {&s.SINCRONIZZA_SALE, "SINCRONIZZA_SALE"},       {&s.SINCRONIZZA_TAVOLI, "SINCRONIZZA_TAVOLI"},
        {&s.SINCRONIZZA_VARIANTI, "SINCRONIZZA_VARIANTI"}, {&s.SINCRONIZZA_GENERI, "SINCRONIZZA_GENERI"},
        {&s.SINCRONIZZA_PORTATE, "SINCRONIZZA_PORTATE"}, {&s.SINCRONIZZA_ORDINI, "SINCRONIZZA_ORDINI"}};
    for (const auto& [flag, key] : switches)
        if (*flag)
            runStep(kMain, label, [&] {
                *flag = false;
                ScriviIni(station().programFolder + QStringLiteral("\\StFisc.ini"), QStringLiteral("Sincronizzazioni"), QString::fromLatin1(key),
                          QStringLiteral("Falso"));
            });
}

void MsgErrorTarvo(qint16 TypeError) {
    struct Entry {
        const char* text;
        int after;  // urgent when the count passes it; -1 always
    };
    static const Entry table[] = {{"ERRORE GENERICO", 10},
                                  {"PORTA SERIALE NON DISPONIBILE", -1},
                                  {"SPEGNERE E RIACCENDERE IL RACCOGLITORE", 30},
                                  {"ACCESSO AL DB NEGATO", 10},
                                  {"Matricola TARVO non ABILITATA", 30},
                                  {"RICHIESTA CONTO NON RICEVUTA", -1},
                                  {"PERCORSO DATA BASE NON TROVATO", -1},
                                  {"ORDINE NON STAMPATO", -1},
                                  {"ERRORE STAMPANTE", -1},
                                  {"RICEZIONE INTERROTTA", 10},
                                  {"PORTATA RICEVUTA NON è NEL MENù", -1},
                                  {"STAMPANTI DA SETTARE!", -1},
                                  {"CAMBIARE Carta nella stampante", -1},
                                  {"STAMPANTE SPENTA", -1}};
    TerminalErrorState& s = terminalErrorState();
    const QString previous = s.UltimoErroreTarvo;
    ++s.ContatoreErroriTarvo;
    const Entry& e = TypeError >= 1 && TypeError <= 13 ? table[TypeError] : table[0];
    s.UltimoErroreTarvo = QString::fromUtf8(e.text);
    const bool urgent = e.after < 0 || s.ContatoreErroriTarvo > e.after;
    if (TypeError == 7 || TypeError == 11) {
        form<FrmErroreSeriale>().Tag = QStringLiteral(
            "Access Point RADIO BLOCCATO - PROVARE A TOGLIERE E REINSERIRE L'ALIMENTAZIONE - SE IL MSG CONTINUA\n\n"
            "DIROTTARE LA STAMPA IN ALTRO CENTRO E CONTATTARE L'ASSISTENZA");
        s.windowEnabled = true;
        return;
    }
    if (s.windowEnabled && s.UltimoErroreTarvo == previous) return;
    try {
        if (morvikError() > 0 || urgent) {
            s.windowEnabled = false;
            form<FrmErroreSeriale>().Show(vbModal);
            s.windowEnabled = true;
            s.ContatoreErroriTarvo = 0;
            const QDateTime now = platform::now();
            TracciaErrore(AppError(0, s.UltimoErroreTarvo),
                          QStringLiteral("[") + now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(" Msg Error Tarvo"),
                          QString::number(TypeError));
        }
    } catch (...) {
        s.windowEnabled = true;
        TracciaErrore(currentError(), kMain, QStringLiteral("msgErrortarvo") + QString::number(currentError().number));
    }
}

FrmErroreSeriale::FrmErroreSeriale() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption(QStringLiteral("ATTENZIONE!!!"));
    setClientTwips(this, 10200, 6600);
    frAlert = namedControl<QGroupBox>(this, "frAlert", "SOLO PER IMPIANTO RADIO - USO DELLA TARVO/PALMARE");
    setTwipsGeometry(frAlert, 120, 120, 9960, 4800);
    const auto label = [&](const char* name, const char* caption, int top, int height, int size) {
        QLabel* l = namedControl<QLabel>(frAlert, name, caption);
        l->setWordWrap(true);
        l->setFont(QFont(QStringLiteral("Verdana"), size, QFont::Bold));
        setTwipsGeometry(l, 240, top, 9480, height);
        return l;
    };
    Label1 = label("Label1", "Stampante in errore", 360, 600, 14);
    Label7 = label("Label7", "", 1020, 1560, 12);
    Label3 = label("Label3", "Se il problema persiste:", 2700, 480, 10);
    Label4 = label("Label4", "- Controllare che il L'Access Point sia acceso", 3240, 480, 10);
    Label5 = label("Label5", "- Controllare che il cavo seriale sia  inserito correttamente", 3780, 480, 10);
    cmdAnnullaStampe = namedControl<TouchKey>(this, "cmdAnnullaStampe", "Annulla Stampe");
    setTwipsGeometry(cmdAnnullaStampe, 3300, 5160, 3600, 1200);
    connect(cmdAnnullaStampe, &QPushButton::clicked, this, [this] { cmdAnnullaStampe_Click(); });
    centerWindow(this);
}

QString FrmErroreSeriale::CentroInErrore() {
    try {
        QSqlQuery q = DbTarvo.query(QStringLiteral("SELECT NumPorta FROM CodaComandi WHERE errore > ? ORDER BY rowid"), {15});
        if (!q.next()) return QString();
        const qint32 port = q.value(0).toInt();
        for (const RecordPortaCentroRam& c : PorteCentriRam)
            if (!c.NomeCentro.isEmpty() && c.PortaVirtuale == port) return c.NomeCentro;
    } catch (...) {
    }
    return QString();
}

void FrmErroreSeriale::Form_Load() {
    const auto background = static_cast<WinColor>(interfaceSettings().Sfondo1);
    setBackColor(this, background);
    setBackColor(frAlert, background);
    Label1->setText(terminalErrorState().UltimoErroreTarvo);
    QString text = QStringLiteral("ERRORE PROCEDURA COMUNICA");
    guard(QStringLiteral("Form_Load"), [&] {
        switch (morvikError()) {
        case 1: text = QStringLiteral("ERRORE DI PORTA SERIALE"); break;
        case 2: text = QStringLiteral("SPEGNERE E RIACCENDERE IL RACCOGLITORE"); break;
        case 3: text = QStringLiteral("ERRORE DI ACCESSO AL DB"); break;
        case 4: text = QStringLiteral("Matricola TARVO non ABILITATA"); break;
        case 5: text = QStringLiteral("RICHIESTA CONTO NON RICEVUTA"); break;
        case 6: text = QStringLiteral("ERRORE APERTURA DATA BASE"); break;
        case 7: text = QStringLiteral("ERRORE STAMPA FILE"); break;
        case 8: text = QStringLiteral("ERRORE STAMPANTE"); break;
        // The centre's name is the archive's: only the words before it are the system's.
        case 12: text = Traduci(QStringLiteral("SOSTITUIRE LA CARTA NEL CENTRO")) + QLatin1Char(' ') + CentroInErrore(); break;
        case 13: text = Traduci(QStringLiteral("STAMPANTE SPENTA NEL CENTRO")) + QLatin1Char(' ') + CentroInErrore(); break;
        default: break;
        }
    });
    Label7->setText(Tag.isEmpty() ? text : Traduci(Tag));
}

// The opener's text is the system's own, in the station's language like the rest of the window.
void FrmErroreSeriale::Form_Activate() {
    if (!Tag.isEmpty()) Label7->setText(Traduci(Tag));
}

void FrmErroreSeriale::Form_Unload(int&) { Tag.clear(); }

void FrmErroreSeriale::cmdAnnullaStampe_Click() {
    if (NewMsgBox(QStringLiteral("ATTENZIONE - Tutte le stampe andranno perse - Continuare ?"), 20, station().programTitle) == QLatin1String("7"))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BloccaDb();
    bool done = false;
    try {
        platform::UnitOfWork uow(DbTarvo);
        uow.exec(QStringLiteral("DELETE FROM CodaComandi WHERE errore > ?"), {15});
        uow.exec(QStringLiteral("UPDATE DatiMorvik240 SET Errore = 0"));
        uow.commit();
        done = true;
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("cmdAnnullaStampe_Click"));
    }
    SbloccaDb();
    QApplication::restoreOverrideCursor();
    if (done) Unload();
}
