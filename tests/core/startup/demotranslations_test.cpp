// The English of the program's messages and captions: every text a message routine or a control
// is given in the sources has its row in the demo's translation list, and no message is put
// together from pieces that only the whole would be looked up by.
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/forms/formregistry.h"
#include "modalscript.h"
#include "sourcetexts.h"
#include "uifixture.h"

#include <gtest/gtest.h>

// Scans the message texts found in the sources and looks each one up by its translation key.
// Window names and stored words are passed over; the rest must have a row and must not be a piece
// of a longer message. Findings are collected, so one run reports them all.
TEST(DemoTranslations, EveryMessageOfTheProgramHasItsEnglish) {
    QSet<QString> windows;
    // The names are put in upper case to match the form of the translation keys they are compared
    // with.
    for (const QString& w : registeredFormNames(true)) windows.insert(w.toUpper());
    const QSet<QString>& rows = demoTranslationKeys();
    // Guards against a list that was not loaded: with no rows, the check on stored words below
    // would pass without testing anything.
    ASSERT_GT(rows.size(), 1000);
    QStringList missing, pieces;
    for (const ShownLiteral& m : messageLiterals()) {
        const QString key = translationKey(m.text);
        if (windows.contains(key) || storedWords().contains(key)) continue;  // a window's name says which window
        if (!rows.contains(key)) missing << m.where + ": " + m.text.simplified();
        // Not an else: the same text can lack a row and also be a piece, and is then reported in
        // both lists.
        if (m.piece) pieces << m.where + ": " + m.text.simplified();
    }
    EXPECT_EQ(missing.join('\n').toStdString(), "") << "texts with no row in data/demo/ListaTraduzioni.csv";
    // The stored words skipped above are checked the other way round: a row for one of them is the
    // error.
    for (const QString& stored : storedWords()) EXPECT_FALSE(rows.contains(stored)) << stored.toStdString() << " is stored as it stands: no row";
    EXPECT_EQ(pieces.join('\n').toStdString(), "")
        << "pieces of a message made at run time: translate each with translatePiece (Traduci(\"...%1\").arg(x) for a "
           "placeholder), so the box is not asked to translate a text no row can hold; a box's own button texts go "
           "through Traduci";
}

// The scan on the forms the check relies on.
TEST(DemoTranslations, MessageScanReadsTheCallsAsTheProgramShowsThem) {
    // This sample is only scanned as text, not compiled. It mixes calls that must be reported with
    // near misses: a declaration, a commented-out call, the arguments of LeggiIni, and variables
    // whose text is not known. It also has helpers that pass their text on to a message routine,
    // some of them defined after their first use.
    const QString code = QString::fromUtf8(R"cpp(
QString Traduci(const QString& testo);   // a declaration
void f() {
    // NewMsgBox("Commentato", 0);
    if (NewMsgBox(QStringLiteral("Vuoi uscire "
                                 "dal programma?"), 4, QStringLiteral("Chiusura")) == "6") return;
    NewMsgBox(QStringLiteral("Eliminare :") + name, 36, station().programTitle, "Conferma", LeggiIni(f, "Sez", "Chiave"));
    NewMsgBox(Traduci(QStringLiteral("Scontrino N°")) + QLatin1Char(' ') + n, 0);
    MsgBox(Traduci(ok ? "Vero" : "Falso"));
    showFlashNotice(QStringLiteral("Vendite cancellate: %1").arg(n));
    InserisciStringa("Inserisci Password", "Password", "Takeaway");
    tellFeatureToCome(QStringLiteral("FrmCreaMenu"), Traduci(QStringLiteral("Preventivi")));
    NewMsgBox(kCovers, 64);
    NewMsgBox(title, 64);
    frPreconto = namedControl<QGroupBox>(this, "frPreconto", "Opzioni Preconto");
    setCaption(QStringLiteral("Informazioni su ") + title);
    const auto stop = [](const char* text, QWidget* focus = nullptr) {
        NewMsgBox(QString::fromUtf8(text), 64);
        if (focus) focus->setFocus();
    };
    stop("Inserire causale", combo);
    refuse(QStringLiteral("Camera occupata"), 64);
    stop(reason);
}
void refuse(const QString& text, int style, const QString& title = kTitle) { NewMsgBox(text, style, title); }
const QString kCovers = QStringLiteral("Inserire i Coperti");
bool Bill::request(const QString& operation, const QString& notice) {
    if (operation.isEmpty()) return false;
    showFlashNotice(notice);
    return true;
}
bool Bill::requestAndClose(const QString& operation, const QString& notice) { return request(operation, notice); }
void Bill::press() {
    request(QStringLiteral("Preconto"), QStringLiteral("Richiesta inoltrata"));
    requestAndClose(QStringLiteral("Ricevuta"), QStringLiteral("Ricevuta richiesta"));
}
)cpp");
    QStringList seen;
    for (const ShownLiteral& m : messageLiteralsOf(code))
        seen << m.text + (m.piece ? " [piece]" : "") + (m.translated ? " [Traduci]" : "");
    // Texts come in the order of the calls, so the constant kCovers appears where it is used.
    // Neighbouring literals are joined, and a choice between two texts gives both. "Conferma" is a
    // button's text given without Traduci and so counts as a piece, while the title "Chiusura"
    // does not. For request and requestAndClose only the notice is listed, not the operation.
    EXPECT_EQ(seen, (QStringList{"Vuoi uscire dal programma?", "Chiusura", "Eliminare : [piece]", "Conferma [piece]",
                                 "Scontrino N° [Traduci]", "Vero [Traduci]", "Falso [Traduci]",
                                 "Vendite cancellate: %1 [piece]", "Inserisci Password", "Password",
                                 "Preventivi [Traduci]", "Inserire i Coperti", "Opzioni Preconto", "Informazioni su  [piece]", "Inserire causale",
                                 "Camera occupata", "Richiesta inoltrata", "Ricevuta richiesta"}));
    EXPECT_TRUE(systemTexts().contains("FUNZIONE NON ANCORA DISPONIBILE"));
}

TEST(DemoTranslations, PiecesAndPlainBoxesSpeakTheStationsLanguage) {
    UiFixture site;
    // The translation list is shared, so it is emptied here and again at the end to keep these
    // rows out of other tests.
    ListaTraduzioni().clear();
    addTranslation("Totale:", "Total:");
    addTranslation("&Salva", "Save");
    addTranslation("Registratore di cassa non acceso!", "The cash register is off!");
    ModalScript script;
    // One answer for each of the two message boxes below, queued before either opens.
    script.expectPlain(vb::OK);
    script.expectPlain(vb::OK);
    station().Lingua = "Italiano";
    // A row for this text exists, but in Italian it must come back untouched.
    EXPECT_EQ(translatePiece("  Totale: "), "  Totale: ");
    MsgBox("Registratore di cassa non acceso!\r\n");
    station().Lingua = "English";
    // The lookup uses "Totale:" without its blanks, and the translation is put back between the
    // same ones, ready for the amount to follow.
    EXPECT_EQ(translatePiece("  Totale: ") + "12,50", "  Total: 12,50");  // the blanks around kept
    EXPECT_EQ(translatePiece(" \r\n"), " \r\n");
    addTranslation("alle ore", "At");  // the reader capitalises each cell
    // The first letter follows the text being replaced: "alle ore" starts small, so the stored
    // "At" comes out as "at".
    EXPECT_EQ(translatePiece(" alle ore "), " at ");
    EXPECT_EQ(Traduci("Salva"), "Salva");  // a row's key keeps its '&': that row is never found
    // The title goes through the same lookup as the text, finds no row, and is shown as given.
    MsgBox("Registratore di cassa non acceso!", vb::OKOnly, "Salva");
    // An ASSERT, because the lines below index both entries and must not run with fewer.
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].texts["text"], "Registratore di cassa non acceso!\r\n");  // Italian: as given
    EXPECT_EQ(script.shown()[1].texts["text"], "The cash register is off!");
    EXPECT_EQ(script.shown()[1].caption, "Salva");
    ListaTraduzioni().clear();
}
