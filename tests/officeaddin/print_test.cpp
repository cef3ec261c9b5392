// The Word and Outlook print commands against recording hosts and print servers.
#include "hostfakes.h"

#include <gtest/gtest.h>

using namespace fakes;

namespace {

// Runs the Word add-in on a fake host with one document. Members are destroyed in reverse order,
// so word goes before held, doc and app, which it works with.
struct WordFixture : testing::Test {
    Servers servers;
    ComPtr<Application> app = makeApplication();
    // Built from the application, so it has to be declared after app.
    FakeDocument doc{*app.get()};
    OutsideServers held;
    std::unique_ptr<CWordAddIn> word;
    void SetUp() override {
        app->word = true;
        app->document = &doc;
        word = std::make_unique<CWordAddIn>(held, app.as<IWordApplication>());
    }
    QStringList labels() const {
        QStringList out;
        // "AddLabelText(" is 13 characters long and the closing bracket is one more:
        // "AddLabelText(Anna)" gives "Anna". Other recorded calls are skipped, and the order of
        // the labels is kept.
        for (const QString& c : servers.rec.calls)
            if (c.startsWith("AddLabelText(")) out << c.mid(13).chopped(1);
        return out;
    }
};

using WordPrint = WordFixture;

TEST_F(WordPrint, HandsOverWhatTheSelectionHolds) {
    FakeTable first, second;
    // Cell texts end in \r\a, as Word gives them. The end mark is dropped, a \r\a inside a cell
    // becomes \r\n, and a cell holding just blanks gives no label, so these four cells make three
    // labels.
    first.rows = {{"Anna Rossi\r\a", "Via Roma 1\r\a"}, {"   \r\a"}};
    second.rows = {{"Ufficio\r\aPiano 2\r\a"}};
    struct Case {
        const char* name;
        // A plain int, because the last two cases use the bare value 5 beside the named
        // WordSelection values.
        int type;
        bool inTable;
        // With a table in a normal selection the envelope address is printed, not the selected
        // text: the case with the text "Anna" expects Mario Bianchi.
        int selectedTables;
        QString text;
        QStringList cells;
        QStringList expected;
    } cases[] = {
        // every cell of every table of the document, not only the one under the cursor
        {"cursor in a table", WordSelection::InsertionPoint, true, 0, {}, {},
         {"Anna Rossi", "Via Roma 1", "Ufficio\r\nPiano 2"}},
        {"cursor outside tables", WordSelection::InsertionPoint, false, 0, {}, {}, {"Mario Bianchi\rVia Po 3"}},
        {"selection with part of a table", WordSelection::Normal, true, 1, "Anna", {}, {"Mario Bianchi\rVia Po 3"}},
        {"plain selection", WordSelection::Normal, false, 0, "  Sig. Verdi\rCorso Italia 5 \r", {},
         {"Sig. Verdi\rCorso Italia 5"}},
        {"blank selection", WordSelection::Normal, false, 0, "   ", {}, {}},
        // every character reaches the label, also those no single-byte code page holds
        {"text of several scripts", WordSelection::Normal, false, 0, "Łódź — 10 € ≥ Ωμέγα", {}, {"Łódź — 10 € ≥ Ωμέγα"}},
        {"selected row", 5, true, 0, {}, {"A\r\a", " \r\a", "B\r\a"}, {"A", "B"}},
        {"other selection outside a table", 5, false, 0, {}, {"A\r\a"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        servers.rec.calls.clear();
        // The cases share one document and one add-in, so everything a case depends on is set
        // again here. The envelope address is there in each case, which shows where it must not be
        // used.
        doc.tables.items = {&first, &second};
        doc.envelope.address = "Mario Bianchi\rVia Po 3";
        doc.selection.type = c.type;
        doc.selection.inTable = c.inTable;
        doc.selection.text = c.text;
        doc.selection.cells.texts = c.cells;
        // The selection stores pointers to this table and belongs to the fixture, which outlives
        // the loop body, so the table must outlive it too. A count above one would repeat the same
        // pointer.
        static FakeTable part;
        doc.selection.tables.items.assign(c.selectedTables, &part);
        word->OnWordButtonClick();
        EXPECT_EQ(labels(), c.expected);
        // Stops the test here if nothing was recorded, since last() must not be called on an empty
        // list.
        ASSERT_FALSE(servers.rec.calls.isEmpty());
        // Holds for the cases without labels too: a blank selection still opens the dialog.
        EXPECT_EQ(servers.rec.calls.last(), "ShowPrintDialog(0,true)");
        EXPECT_FALSE(held.print) << "servers released at the end";
    }
}

TEST_F(WordPrint, EnvelopeAddressLeavesTheDocumentAsItWas) {
    doc.selection.type = WordSelection::InsertionPoint;
    doc.envelope.address = "Mario Bianchi";
    // Inserting an envelope and undoing it are both edits, so the command has to put back the flag
    // it found, whether that was true or false.
    for (bool saved : {true, false}) {
        SCOPED_TRACE(saved);
        doc.saved = saved;
        app->log.clear();
        word->OnWordButtonClick();
        EXPECT_EQ(doc.saved, saved);
        // The screen is frozen before the insertion and released after Undo, so the envelope does
        // not show. Saved is written last, when no further edit can change it.
        EXPECT_EQ(app->log, (QStringList{"ScreenUpdating=0", "Insert(1,0)", "Undo", "ScreenUpdating=1",
                                         QString("Saved=%1").arg(saved)}));
    }
    // a failed insertion is not undone and gives no label
    doc.envelope.insertFails = true;
    doc.saved = true;
    app->log.clear();
    servers.rec.calls.clear();
    word->OnWordButtonClick();
    // Undo after an insertion that did not happen would take back the user's own last edit.
    EXPECT_FALSE(app->log.contains("Undo"));
    EXPECT_EQ(app->log.last(), "Saved=1");
    // The command goes on without an address and the dialog opens empty, unlike the failed read
    // below, which ends the command.
    EXPECT_EQ(servers.rec.calls, QStringList{"ShowPrintDialog(0,true)"});
    // an inserted envelope whose address cannot be read is taken out again before the command ends
    doc.envelope.insertFails = false;
    // This failure comes after the envelope is in the document, so Undo, the screen and the saved
    // flag must be dealt with on the error path as well.
    doc.envelope.addressFails = true;
    app->log.clear();
    servers.rec.calls.clear();
    word->OnWordButtonClick();
    EXPECT_EQ(app->log, (QStringList{"ScreenUpdating=0", "Insert(1,0)", "Undo", "ScreenUpdating=1", "Saved=1"}));
    EXPECT_TRUE(servers.rec.calls.isEmpty());  // the failed command shows no dialog
    EXPECT_EQ(doc.saved, true);
}

// A topic is passed on when the file name is not empty and the index is not negative: index 0
// counts, -1 does not, and index 3 without a file does not.
TEST_F(WordPrint, CallsTheServerInOrderAndSetsHelpOnlyWithAFileAndIndex) {
    doc.selection.type = WordSelection::Normal;
    doc.selection.text = "Label";
    struct Case {
        QString file;
        int index;
        bool help;
    } cases[] = {{"word.chm", 0, true}, {"word.chm", 7, true}, {"word.chm", -1, false}, {"", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file.toStdString() << c.index);
        servers.rec.calls.clear();
        // The topic stays with the add-in from one command to the next, so each case sets its own.
        word->setHelpTopic(c.file, c.index);
        word->OnWordButtonClick();
        QStringList expected{"AddLabelText(Label)", "ShowPrintDialog(0,true)"};
        // Help comes before the first label, and the dialog comes last.
        if (c.help) expected.prepend(QString("SetHelpTopic(%1,%2)").arg(c.file).arg(c.index));
        EXPECT_EQ(servers.rec.calls, expected);
    }
    // no document open: the dialog opens empty
    servers.rec.calls.clear();
    word->setHelpTopic({}, -1);
    // The fake still holds the document with "Label" selected, so it is the count of open
    // documents that must keep the command from reading it.
    app->documents = 0;
    word->OnWordButtonClick();
    EXPECT_EQ(servers.rec.calls, QStringList{"ShowPrintDialog(0,true)"});
}

TEST_F(WordPrint, AFailedCommandLeavesNoLabelsForTheNextOne) {
    doc.selection.type = WordSelection::Normal;
    doc.selection.text = "First";
    // The failure strikes at the last step, when the label "First" has already been handed over.
    servers.dialogFails = true;
    word->OnWordButtonClick();
    EXPECT_FALSE(held.print) << "released although the dialog call failed";
    servers.dialogFails = false;
    servers.rec.calls.clear();
    doc.selection.text = "Second";
    word->OnWordButtonClick();
    // Two commands with two servers each make 4. The recorded calls alone could not show this,
    // since a reused server would record the same calls for the second command.
    EXPECT_EQ(servers.created, 4) << "each command its own servers";
    EXPECT_EQ(servers.rec.calls, (QStringList{"AddLabelText(Second)", "ShowPrintDialog(0,true)"}));
}

TEST_F(WordPrint, WithoutTheContactServerNothingHappens) {
    // There is text to print and the print server can be had, yet the missing contact server stops
    // the command before any label or dialog.
    servers.haveContact = false;
    doc.selection.type = WordSelection::Normal;
    doc.selection.text = "Label";
    word->OnWordButtonClick();
    EXPECT_TRUE(servers.rec.calls.isEmpty());
}

// Runs the Outlook add-in on a fake host. Each test supplies its contacts through the inspector or
// through an explorer selection.
struct OutlookFixture : testing::Test {
    Servers servers;
    ComPtr<Application> app = makeApplication();
    OutsideServers held;
    std::unique_ptr<COutlookAddIn> outlook;
    QStringList messages;
    void SetUp() override {
        app->outlook = true;
        // Any version but 10.0 gets the mail fields; a test that needs another one changes this
        // before the command.
        app->version = "11.0";
        outlook = std::make_unique<COutlookAddIn>(held, app.as<IOutlookApplication>());
        // The icon becomes part of the text, so a message expected without " (error)" must have
        // been shown with another icon.
        messageBoxHandler() = [this](const QString& text, const QString& title, MessageIcon icon) {
            messages << title + ": " + text + (icon == MessageIcon::Error ? " (error)" : "");
        };
    }
    // The handler captures this fixture and must be gone before the fixture is.
    void TearDown() override { resetMessageBoxHandler(); }
    static Contact contact(const QString& name) {
        Contact c;
        // Each value names its contact and its property, such as "Anna CompanyName", so a swapped
        // field or one left from another contact shows up. Fields with an empty property name have
        // nothing to fill and are passed over.
        for (const ContactField& f : contactFields())
            if (*f.property) c.properties[f.property] = name + " " + f.property;
        // Comes after the loop, so the plain name replaces any "Anna FullName" set there.
        c.properties["FullName"] = name;
        return c;
    }
};

using OutlookPrint = OutlookFixture;

TEST_F(OutlookPrint, SendsEveryFieldInOrderAndComputesTheSpouseName) {
    struct Case {
        QString first, last, full, spouse, expected;
    } cases[] = {
        {"Anna", "Rossi", "Anna Rossi", "", "Anna Rossi"},
        {"Anna", "Rossi", "Anna Rossi", "Marco", "Anna & Marco Rossi"},
        {"Anna", "Rossi", "Anna Rossi", "Marco Bianchi", "Anna Rossi & Marco Bianchi"},
    };
    // Without a spouse the full name stands alone. A spouse given by one name shares the last
    // name, "Anna & Marco Rossi"; one with a last name of their own follows the full name, "Anna
    // Rossi & Marco Bianchi".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spouse.toStdString());
        Contact k;
        k.properties = {{"FirstName", c.first}, {"LastName", c.last}, {"FullName", c.full}, {"Spouse", c.spouse}};
        EXPECT_EQ(COutlookAddIn::ContactAndSpouseName(k), c.expected);
    }

    Contact anna = contact("Anna");
    app->inspectorContact = &anna;
    outlook->OnInspectorButtonClick();
    QStringList keys;
    // "SetContactField(" is 16 characters long and the key runs to the first "=", so a call
    // beginning "SetContactField(HOME_ZIP=" gives HOME_ZIP.
    for (const QString& call : servers.rec.calls)
        if (call.startsWith("SetContactField(")) keys << call.mid(16).section('=', 0, 0);
    QStringList expected;
    for (const ContactField& f : contactFields()) expected << f.key;
    EXPECT_EQ(keys, expected);
    // Skipping as many calls as there are fields also checks that the fields come first: a call
    // before or between them would shift this list. AddContact follows the fields it gathers, and
    // the twelve layouts are added because the set is not registered yet.
    EXPECT_EQ(servers.rec.calls.mid(keys.size()),
              (QStringList{"AddContact", "IsLayoutSetRegistered(Outlook AddIn)", "AddLayout(Outlook AddIn,Contact Mailing Address)",
                           "AddLayout(Outlook AddIn,Business Address)", "AddLayout(Outlook AddIn,Business w/ Title Address)",
                           "AddLayout(Outlook AddIn,Assistant Address)", "AddLayout(Outlook AddIn,Company Address)",
                           "AddLayout(Outlook AddIn,Home Address)", "AddLayout(Outlook AddIn,Home Address w/ Spouse)",
                           "AddLayout(Outlook AddIn,Name Badge w/Company)", "AddLayout(Outlook AddIn,Name Badge w/Title)",
                           "AddLayout(Outlook AddIn,Name Badge w/Title & Company)", "AddLayout(Outlook AddIn,Tavello - Business)",
                           "AddLayout(Outlook AddIn,Tavello - Home)", "ShowPrintDialog(0,true)"}));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(OutlookPrint, OutlookTenLeavesOutTheMailFieldsAndKnownLayoutsAreNotAddedAgain) {
    for (const char* version : {"10.0", "9.0", "11.0"}) {
        SCOPED_TRACE(version);
        app->version = version;
        servers.rec.calls.clear();
        // The server now reports the layout set as present, so no AddLayout call may follow.
        servers.layoutsRegistered = true;
        Contact anna = contact("Anna");
        app->inspectorContact = &anna;
        outlook->OnInspectorButtonClick();
        // The mail fields are dropped for exactly 10.0, not for everything older than 11.0: the
        // run with 9.0 expects them.
        const bool ten = QString(version) == "10.0";
        EXPECT_EQ(servers.rec.calls.filter("BUSINESS_EMAIL").size(), ten ? 0 : 1);
        EXPECT_EQ(servers.rec.calls.filter("PERSONAL_EMAIL").size(), ten ? 0 : 1);
        EXPECT_TRUE(servers.rec.calls.filter("AddLayout").isEmpty());
    }
    // contactLayouts takes no version, and this eleventh layout names BUSINESS_EMAIL, a field that
    // is not sent under 10.0.
    EXPECT_EQ(contactLayouts().at(10).layout,
              "<FULL_NAME>|<COMPANY_NAME>|<BUSINESS_ADDRESS>|E-mail: <BUSINESS_EMAIL>|Tel: <BUSINESS_PHONE>|"
              "Fax: <BUSINESS_FAX>|Mobile: <MOBILE_PHONE>|Home Page: <BUSINESS_WEB_ADDRESS>");
}

TEST_F(OutlookPrint, AReadFailureClearsTheFieldsItDidNotReach) {
    servers.layoutsRegistered = true;
    Contact anna = contact("Anna");
    Contact bruno = contact("Bruno");
    // Reading stops at this property. The full name and the company come before it in the field
    // order and keep Bruno's values; the fields from here on must be sent empty.
    bruno.failAt = "BusinessAddress";
    Items selection;
    // The null entry stands for a selected item that is no contact. It is passed over without
    // ending the command, so three items give two contacts.
    selection.items = {&anna, nullptr, &bruno};
    outlook->OnExplorerButtonClick(&selection);
    // Reads the print server of the last command, which the fake keeps within reach after the
    // command.
    const auto& contacts = servers.lastPrint->contacts;
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].value("HOME_ZIP"), "Anna HomeAddressPostalCode");
    EXPECT_EQ(contacts[1].value("FULL_NAME"), "Bruno");
    EXPECT_EQ(contacts[1].value("COMPANY_NAME"), "Bruno CompanyName");
    for (const char* key : {"BUSINESS_ADDRESS", "HOME_ADDRESS", "HOME_ZIP", "PERSONAL_EMAIL"})
        EXPECT_EQ(contacts[1].value(key), "") << key;  // not Anna's
    // One message for the partly read contact, and the dialog still opens with both.
    EXPECT_EQ(messages, QStringList{"Marlox Label: Cannot fully access information for the selected contact(s). (error)"});
    EXPECT_EQ(servers.rec.calls.last(), "ShowPrintDialog(0,true)");
}

TEST_F(OutlookPrint, AFailedCommandLeavesNoContactsForTheNextOne) {
    Contact anna = contact("Anna");
    app->inspectorContact = &anna;
    servers.dialogFails = true;
    outlook->OnInspectorButtonClick();
    EXPECT_FALSE(held.print) << "released although the dialog call failed";
    servers.dialogFails = false;
    outlook->OnInspectorButtonClick();
    EXPECT_EQ(servers.created, 4) << "each command its own servers";
    ASSERT_TRUE(servers.lastPrint);
    // A print server kept from the failed command would hold Anna twice, giving 2 here.
    EXPECT_EQ(servers.lastPrint->contacts.size(), 1u);
}

TEST_F(OutlookPrint, NoContactTakenShowsTheCommandsMessage) {
    // The server turns down a contact that was read, whereas the mail selection below has no
    // contact to offer. Both end with nothing to print, so neither opens the dialog.
    servers.refuseContacts = true;
    Contact anna = contact("Anna");
    app->inspectorContact = &anna;
    outlook->OnInspectorButtonClick();
    Items mail;
    mail.items = {nullptr, nullptr};
    outlook->OnExplorerButtonClick(&mail);
    // The inspector command speaks of one contact and the explorer command of several. Neither
    // text carries the error mark.
    EXPECT_EQ(messages, (QStringList{"Marlox Label: No available address for the current contact.",
                                     "Marlox Label: No available addresses for the selected contacts."}));
    EXPECT_TRUE(servers.rec.calls.filter("ShowPrintDialog").isEmpty());
    EXPECT_FALSE(held.print);
    // no contact in the inspector: nothing at all, not even the servers
    messages.clear();
    // The two commands above have already counted their servers, so the counter starts again from
    // zero.
    servers.created = 0;
    app->inspectorContact = nullptr;
    outlook->OnInspectorButtonClick();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(servers.created, 0);
}

}  // namespace
