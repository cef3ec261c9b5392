/*
 * Finds the PDF manual that belongs to a window and opens it. A touch on the help label reaches
 * HelpIconFilter, which calls ApriManualeForm; that looks the window's object name up in a fixed
 * table through manualFor, adds the folder of the interface language and passes the file to
 * openDocument. The opener is one shared, replaceable function, with the desktop's own as the
 * fallback.
 */
#include "core/dialogs/manuals.h"

#include "core/dialogs/msgbox.h"
#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/forms/twips.h"
#include "platform/paths.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

namespace {

// One row ties a window's object name to its file names, which are relative to the language
// folder. A null name means the window is known but has no manual in that language.
struct Manual {
    const char* window;
    const char* italian;  // nullptr: none
    const char* english;  // nullptr: none
};

// Searched from the top, the first match winning. A row with two nulls still matters: it keeps the
// window silent, where a window without a row gets the "Non trovato file help" message.
const Manual kManuals[] = {
    {"frmPortateComanda", "GESTIONE_COMANDA.pdf", "ORDER_MANAGEMENT.pdf"},
    {"frmRipartisciContoHotel", "RIPARTIZIONE_CONTO.pdf", nullptr},
    {"frmemissionefattura", "GESTIONE_Fattura.pdf", nullptr},
    {"frmemissionericevuta", "GESTIONE_RICEVUTA.pdf", nullptr},
    {"OrdiniInvioCliente", "ANALISI_ORDINI.pdf", nullptr},
    {"GestioneOrdini", "GESTIONE_ORDINI.pdf", nullptr},
    {"GestioneAgenti", "GESTIONE_AGENTI.pdf", nullptr},
    {"AnalisiDiCarico", "ANALISI_MOVIMENTI.pdf", nullptr},
    {"RiepilogoIncassi", "RIEPILOGO_VENDITE.pdf", nullptr},
    {"RepartiCassa", "GESTIONE_REPARTI.pdf", nullptr},
    {"Prodotti", "GESTIONE_LISTINO_PREZZI.pdf", nullptr},
    {"StoricoScontrino", "STORICO_SCONTRINI.pdf", nullptr},
    {"CassaCliente", "SCHEDA_CLIENTE.pdf", nullptr},
    {"Varianti", "GESTIONE_VARIANTI.pdf", "VARIABLES_MANAGEMENT.pdf"},
    {"PrincipaleCassa", "GESTIONE_CASSA.pdf", nullptr},
    {"FrmNewConto", "GESTIONE_CONTI.pdf", "BILL_MANAGEMENT.pdf"},
    {"Magazzino", "GESTIONE_MAGAZZINO.pdf", "STOCK_MANAGEMENT.pdf"},
    {"FrmOfferte", "GESTIONE_OFFERTE.pdf", nullptr},
    {"DistintaBase", "GESTIONE_DISTINTA_BASE.pdf", "BILL_OF_MATERIALS.pdf"},
    {"OrdiniCarico", "GESTIONE_CARICO_MAGAZZINO.pdf", nullptr},
    {"FrmArchivioPortate", "GESTIONE_PORTATE.pdf", "PRODUCTS_RECORD.pdf"},
    {"frmClienti", "GESTIONE_CLIENTI.pdf", nullptr},
    {"frmFornitori", "GESTIONE_FORNITORI.pdf", nullptr},
    {"frmPrimaNota", "PRIMA_NOTA.pdf", nullptr},
    {"RiepilogoSpese", "GESTIONE_CORRISPETTIVI.pdf", "COLLECTIONS.pdf"},
    {"AnalisiVendite", "STORICO_RICEVUTE_FATTURE.pdf", "RECEIPTS_AND_INVOCES_HISTORY.pdf"},
    {"frmnewstanza", "GESTIONE_SALE_TAVOLI.pdf", nullptr},
    {"datiges", "INFORMAZIONI_UTENTE.pdf", nullptr},
    {"frmGeneri", "GESTIONE_GENERI.pdf", "ITEM_CATEGORY.pdf"},
    {"frmCollaboratori", "GESTIONE_PERSONALE.pdf", nullptr},
    {"MessChiusuraCassa", "CHIUSURA_FISCALE.pdf", nullptr},
    {"GestioneDocumenti", "GESTIONE_DOCUMENTI.pdf", nullptr},
    {"frmInviaMessaggii", "INVIA_MESSAGGIO.pdf", nullptr},
    {"frmRichiesteConto", "RICHIESTE_CONTO.pdf", nullptr},
    {"FrmProdottiInMagazzino", "PRODOTTI_MAGAZZINO.pdf", nullptr},
    {"FrmCreaMenu", "GESTIONE_MENU.pdf", nullptr},
    {"AnalisiIncassiZorid", "ANALISI_INCASSI.pdf", nullptr},
    {"frmGraficoVendite", "ANALISI_GRAFICA.pdf", nullptr},
    {"Prenotazioni", "PRENOTAZIONE_RISTORANTE.pdf", nullptr},
    {"frmSelezionaRipristino", "RISTAMPE_STORNI.pdf", nullptr},
    {"frmTakeAway", "ASPORTO.pdf", nullptr},
    {"ClienteAsporto", "CONSEGNA_DOMICILIO.pdf", nullptr},
    // Rows without a manual.
    {"frmFatture", nullptr, nullptr},
    {"SetUpPuntoCassa", nullptr, nullptr},
    {"FrmSetUp", nullptr, nullptr},
    {"FrmAddebitoGiornaliero", nullptr, nullptr},
    {"frmGestioneDati", nullptr, nullptr},
    {"FrmMatricole", nullptr, nullptr},
    {"FrmBollaMag", nullptr, nullptr},
    {"AggiornaArchivio", nullptr, nullptr},
    {"AllineaArchivi", nullptr, nullptr},
    {"OnlineService", nullptr, nullptr},
    {"FrmStampaTessere", nullptr, nullptr},
};

// Created empty on first use. An empty function stands for the desktop's opener, so
// setDocumentOpener with an empty one brings the default back.
DocumentOpener& opener() {
    static DocumentOpener o;
    return o;
}

}  // namespace

void setDocumentOpener(DocumentOpener o) { opener() = std::move(o); }

void openDocument(const QString& localFile) {
    if (opener()) opener()(localFile);
    else QDesktopServices::openUrl(QUrl::fromLocalFile(localFile));
}

// The empty result has two meanings, told apart by known: "Prodotti" in English has a row but no
// file, so known is true; a name outside the table gives false. Callers that do not need the
// difference may pass null.
QString manualFor(const QString& windowName, bool english, bool* known) {
    for (const Manual& m : kManuals) {
        if (windowName.compare(QLatin1String(m.window), Qt::CaseInsensitive) != 0) continue;
        if (known) *known = true;
        const char* file = english ? m.english : m.italian;
        return file ? QString::fromLatin1(file) : QString();
    }
    if (known) *known = false;
    return {};
}

namespace {

// Opens the manual of its window when a touch on the watched picture is lifted.
class HelpIconFilter : public QObject {
public:
    HelpIconFilter(QWidget* window, QObject* parent) : QObject(parent), window_(window) {}
    // Reacts to the release of whichever mouse button and returns true, so the label itself does
    // not receive that release.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        ApriManualeForm(window_, 0);
        return true;
    }

private:
    // Not owned and not tracked: the window must live as long as the icon can be touched, which
    // matters when the icon is placed on a parent other than that window.
    QWidget* window_;
};

}  // namespace

QLabel* makeHelpIcon(QWidget* window, QWidget* parent) {
    auto* icon = new QLabel(QStringLiteral("?"), parent ? parent : window);
    icon->setObjectName(QStringLiteral("ImgHelp"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setCursor(Qt::PointingHandCursor);
    // The icon is the filter's QObject parent, so the filter is deleted along with it.
    icon->installEventFilter(new HelpIconFilter(window, icon));
    return icon;
}

QLabel* makeHelpKey(QWidget* window, int left, int top, int size) {
    QLabel* icon = makeHelpIcon(window);
    setTwipsGeometry(icon, left, top, size, size);
    return icon;
}

void ApriManualeForm(QWidget* window, qint16 /*helpIndex*/) {
    QString name;
    // name is captured by reference, so the log label is put together at each call and includes
    // the window name set just below.
    const auto step = [&](const std::function<void()>& f) { return runStep("Global", name + "Help:", f); };
    if (window) name = window->objectName();
    QString folder;
    // A language other than these two leaves folder empty, and the check further down then ends
    // the call without opening anything, even though manualFor has returned the Italian file name.
    step([&] {
        const QString lingua = station().Lingua;
        if (lingua == "Italiano") folder = station().programFolder + "\\Manuale\\ITA\\";
        else if (lingua == "English") folder = station().programFolder + "\\Manuale\\ENG\\";
    });
    // Starts as false, so a null window, whose name stays empty and matches no row, ends in the
    // message as well.
    bool known = false;
    QString file;
    step([&] { file = manualFor(name, station().Lingua == "English", &known); });
    if (!known) {
        step([&] { NewMsgBox("Non trovato file help", 0); });
        return;
    }
    // A window with no manual in this language, or whose manual is not on this station, opens
    // nothing and says nothing.
    if (file.isEmpty() || folder.isEmpty()) return;
    // For "Varianti" in English this is Manuale\ENG\VARIABLES_MANAGEMENT.pdf under the program
    // folder, turned into a path of the running platform before the file is looked for.
    const QString local = platform::localPath(folder + file);
    if (!QFileInfo(local).isFile()) return;
    step([&] { openDocument(local); });
}
