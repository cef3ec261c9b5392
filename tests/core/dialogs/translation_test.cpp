#include "core/forms/form.h"
#include "core/forms/mainservices.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/forms/formtranslation.h"
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "listheadings.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

TEST(Traduci, ItalianIsIdentityOtherLanguagesLookUp) {
    UiFixture site;
    addTranslation("conferma", "Confirm");
    EXPECT_EQ(Traduci("  Conferma  "), "Conferma");  // Italian: trimmed only

    site.useEnglish({{"  Salva ", "Save"}, {"SALVA", "Second"}, {"Esci", " Exit "}});
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Conferma", "Confirm"},        // key compared upper-cased
        {" CONFERMA ", "Confirm"},
        {"&Conferma", "Confirm"},       // access-key mark left out of the lookup
        {"salva", "Save"},              // the first of two equal keys wins
        {"Esci", " Exit "},             // translation as stored
        {" Nuovo &Tavolo ", "Nuovo &Tavolo"},  // no row: trimmed, case and "&" kept
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Traduci(c.in), c.out) << c.in;
    station().Lingua = "italiano";  // only the exact "Italiano" is Italian
    EXPECT_EQ(Traduci("Conferma"), "Confirm");
    // The list changed after the look-ups: a row added, a row edited in place, the list loaded anew.
    addTranslation("Nuovo Tavolo", "New Table");
    EXPECT_EQ(Traduci("nuovo tavolo"), "New Table");
    ListaTraduzioni().item(1).setSubItems(2, "Confirmed");
    ListaTraduzioni().changed();
    EXPECT_EQ(Traduci("Conferma"), "Confirmed");
    ListaTraduzioni().clear();
    EXPECT_EQ(Traduci("Conferma"), "Conferma");
}

// Keys are compared trimmed: blanks inside a text count as they are. A caption laid out on two
// lines (a blank turned into a line break) is the text on one line.
TEST(Traduci, BlanksInsideATextCount) {
    UiFixture site;
    site.useEnglish({{"Totale Conto", "Bill Total"}, {"Scelta  Postazione", "Station Choice"}});
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Totale Conto", "Bill Total"},
        {"Totale  Conto", "Totale  Conto"},
        {"Totale\nConto", "Bill Total"},
        {"Scelta  Postazione", "Station Choice"},
        {"Scelta Postazione", "Scelta Postazione"},
    };
    for (const Case& c : cases) EXPECT_EQ(Traduci(c.in), QString(c.out)) << c.in;
}

namespace {
Form* makeWindow(const QString& name, int widthTwips, const QString& caption) {
    auto* f = new Form;
    f->setObjectName(name);
    f->setCaption(caption);
    setClientTwips(f, widthTwips, 3000);
    return f;
}
template <class T>
T* add(Form* f, const QString& name, const QString& caption) {
    auto* w = new T(caption, f);
    w->setObjectName(name);
    return w;
}
}  // namespace

TEST(ElencaNomeOggetti, CaptionLayoutAndControlTexts) {
    UiFixture site;
    station().programTitle = "Ordalis";  // 7 characters
    EXPECT_EQ(captionPadding(9000, "Gestione Comanda", "Ordalis"), 64);
    EXPECT_EQ(captionPadding(3000, QString(80, 'x'), "Ordalis"), 5);

    std::unique_ptr<Form> f(makeWindow("frmComanda", 9000, "Gestione Comanda"));
    auto* ok = add<QPushButton>(f.get(), "cmdOk", "Conferma");
    auto* sep = add<QLabel>(f.get(), "lblSep", "-");
    auto* placeholder = add<QLabel>(f.get(), "Label3", "Label Pulsante");
    auto* check = add<QCheckBox>(f.get(), "ckTutti", "&Tutti");
    auto* edit = new QLineEdit("Conferma", f.get());
    edit->setObjectName("txtNote");

    ElencaNomeOggetti(*f, false);  // Italian: caption laid out, controls left
    EXPECT_EQ(f->caption(), "Gestione Comanda" + QString(64, ' ') + "Ordalis");
    EXPECT_EQ(ok->text(), "Conferma");

    site.useEnglish({{"Conferma", "Confirm"}, {"Tutti", "All"}, {"-", "dash"}, {"Label Pulsante", "x"},
                     {"Gestione Comanda", "Order"}});
    f->setCaption("Gestione Comanda");
    ElencaNomeOggetti(*f, false);
    EXPECT_EQ(f->caption(), "Order" + QString(64, ' ') + "Ordalis");
    EXPECT_EQ(ok->text(), "Confirm");
    EXPECT_EQ(check->text(), "All");
    EXPECT_EQ(sep->text(), "-");
    EXPECT_EQ(placeholder->text(), "Label Pulsante");
    EXPECT_EQ(edit->text(), "Conferma");  // a text box has no caption

    // the same window again without force: controls left as they are
    ok->setText("Conferma");
    ElencaNomeOggetti(*f, false);
    EXPECT_EQ(ok->text(), "Conferma");
    clearTranslatedWindowName();  // the main window's polling tick
    ElencaNomeOggetti(*f, false);
    EXPECT_EQ(ok->text(), "Confirm");
    ok->setText("Conferma");
    ElencaNomeOggetti(*f, true);
    EXPECT_EQ(ok->text(), "Confirm");
}

// The settings window lays its caption out again after the language changed: the caption is
// translated and carries the program's name once, at the same place.
TEST(ElencaNomeOggetti, ACaptionLaidOutAgainKeepsOneProgramName) {
    UiFixture site;
    station().programTitle = "Ordalis";
    std::unique_ptr<Form> f(makeWindow("datiges", 9000, "Gestione Comanda"));
    ElencaNomeOggetti(*f, false);
    ElencaNomeOggetti(*f, true);  // in Italian: laid out as before
    EXPECT_EQ(f->caption(), "Gestione Comanda" + QString(64, ' ') + "Ordalis");
    site.useEnglish({{"Gestione Comanda", "Order"}});
    ElencaNomeOggetti(*f, true);
    EXPECT_EQ(f->caption(), "Order" + QString(64, ' ') + "Ordalis");
    ElencaNomeOggetti(*f, true);  // laid out from the words it shows now
    EXPECT_EQ(f->caption(), "Order" + QString(captionPadding(9000, "Order", "Ordalis"), ' ') + "Ordalis");
}

TEST(ElencaNomeOggetti, KeysFilledFromTheDatabasesAreLeft) {
    UiFixture site;
    site.useEnglish({{"Pizza", "PIZZA!"}, {"Tavolo 1", "Table 1"}, {"Sala Interna", "Dining Room"}});
    std::unique_ptr<Form> till(makeWindow("PrincipaleCassa", 9000, "Cassa"));
    auto* product = add<QPushButton>(till.get(), "cmdProdotto", "Pizza");
    auto* other = add<QPushButton>(till.get(), "cmdAltro", "Pizza");
    ElencaNomeOggetti(*till, false);
    EXPECT_EQ(product->text(), "Pizza");
    EXPECT_EQ(other->text(), "PIZZA!");

    // The plan's room name (the key of its tables and orders) and its tables, in both layouts.
    for (const char* name : {"frmnewstanza", "frmNewStanza800x600"}) {
        std::unique_ptr<Form> plan(makeWindow(name, 9000, "Sala"));
        auto* table = add<QPushButton>(plan.get(), "Command1", "Tavolo 1");
        auto* room = add<QLabel>(plan.get(), "Label1", "Sala Interna");
        ElencaNomeOggetti(*plan, false);
        EXPECT_EQ(table->text(), "Tavolo 1") << name;
        EXPECT_EQ(room->text(), "Sala Interna") << name;
    }
}

// "Uscita" on a key is the way out ("Exit"), elsewhere the money or goods going out ("Expense"):
// the pantry's and the categories' exit keys read "Expense" in English.
TEST(ElencaNomeOggetti, UscitaOnAKeyIsTheWayOut) {
    UiFixture site;
    site.useEnglish({{"Esci", "Exit"}, {"Uscita", "Expense"}});
    std::unique_ptr<Form> f(makeWindow("frmGeneri", 9000, "Generi"));
    auto* leave = add<QPushButton>(f.get(), "Uscita", "Uscita");
    auto* column = add<QLabel>(f.get(), "lblUscita", "Uscita");
    ElencaNomeOggetti(*f, true);
    EXPECT_EQ(leave->text(), "Exit");
    EXPECT_EQ(column->text(), "Expense");
}

// A window shown again is translated again: a caption translated once stays as it is, even where
// its English is an Italian word of the list ("Canc" is "Del", "Del" is "Dated"); a caption the
// program sets anew is translated.
TEST(TranslateShownWindow, ATranslatedCaptionIsNotTranslatedAgain) {
    UiFixture site;
    site.useEnglish({{"Canc", "Del"}, {"Del", "Dated"}, {"Info", "Information"}, {"Information", "Informazione"},
                     {"Conti", "Bills"}, {"Bills", "Fatture"}, {"Salva", "Save"}});
    std::unique_ptr<Form> f(makeWindow("frmTastiera", 9000, "Info"));
    auto* key = add<QPushButton>(f.get(), "ssCancella", "Canc");
    auto* fixed = add<QLabel>(f.get(), "", "Canc");
    auto* tabs = new QTabWidget(f.get());
    tabs->setObjectName("Tabs");
    tabs->addTab(new QWidget, "Conti");
    for (int pass = 1; pass <= 3; ++pass) {
        translateShownWindow(*f);
        EXPECT_EQ(key->text(), "Del") << pass;
        EXPECT_EQ(fixed->text(), "Del") << pass;
        EXPECT_EQ(tabs->tabText(0), "Bills") << pass;
        EXPECT_EQ(f->caption(), "Information") << pass;
    }
    key->setText("Salva");
    translateShownWindow(*f);
    EXPECT_EQ(key->text(), "Save");
    // a caption with no row yet is tried again once the list has one
    auto* later = add<QPushButton>(f.get(), "CmdSetCassa", "Impostazioni ");
    translateShownWindow(*f);
    EXPECT_EQ(later->text(), "Impostazioni");
    addTranslation("Impostazioni", "Settings");
    translateShownWindow(*f);
    EXPECT_EQ(later->text(), "Settings");
}

// A list's heading made longer by its translation is shown whole: its column is drawn wide enough to
// hold it, while the width the station stores for it stays as it was; a column already wide enough
// keeps its width.
TEST(TranslateShownWindow, ATranslatedHeadingLongerThanItsColumnWidensIt) {
    UiFixture site;
    site.useEnglish({{"N. Ospiti", "No. of Guests"}, {"Camera", "Room"}});
    std::unique_ptr<Form> f(makeWindow("FrmPrenotazioni", 9000, "Prenotazioni"));
    auto* list = new ListView(f.get());
    list->setObjectName("ListaPrenotazioni");
    list->model().addColumn("N. Ospiti", 700);
    list->model().addColumn("Camera", 2000);
    translateShownWindow(*f);
    const ListColumn& guests = list->model().column(1);
    EXPECT_EQ(guests.Text, "No. of Guests");
    list->resize(600, 200);
    f->show();
    EXPECT_EQ(cutHeadings(list), QStringList());
    EXPECT_EQ(guests.Width, 700) << "what is stored for the list stays the station's";
    EXPECT_EQ(list->model().column(2).Width, 2000);
}
