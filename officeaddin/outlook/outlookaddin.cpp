/*
 * Puts a print button into Outlook windows that show contacts and passes the contacts behind a
 * click to the print servers. setUp watches the collections of inspectors and explorers; a window
 * worth watching gets a sink, held in inspectorSinks or explorerSinks, that receives the window's
 * events and its button's clicks. A click creates the servers, sends the fields, adds the
 * contacts, registers the layouts if they are missing, shows the dialog and releases the servers.
 * A ComError on the way ends the command after the same release.
 */
#include "officeaddin/outlook/outlookaddin.h"

#include "officeaddin/base/addinsettings.h"
#include "officeaddin/base/addinstrings.h"

#include <cmath>

namespace officeaddin {

using namespace platform::com;

// Pairs the servers' field keys with Outlook property names, in the order they are sent. An empty
// property marks the field that ContactAndSpouseName composes. The two e-mail rows must stay last:
// SendContactFields leaves its loop at BUSINESS_EMAIL for Outlook 10, so a row placed after them
// would be dropped there too.
const std::vector<ContactField>& contactFields() {
    static const std::vector<ContactField> fields{
        {"FULL_NAME", "FullName"},
        {"JOB_TITLE", "JobTitle"},
        {"COMPANY_NAME", "CompanyName"},
        {"MAILING_ADDRESS", "MailingAddress"},
        {"BUSINESS_ADDRESS", "BusinessAddress"},
        {"HOME_ADDRESS", "HomeAddress"},
        {"CONTACT_AND_SPOUSE_NAME", ""},
        {"ASSISTANT_NAME", "AssistantName"},
        {"MOBILE_PHONE", "MobileTelephoneNumber"},
        {"BUSINESS_PHONE", "BusinessTelephoneNumber"},
        {"BUSINESS_FAX", "BusinessFaxNumber"},
        {"PERSONAL_PHONE", "HomeTelephoneNumber"},
        {"PERSONAL_FAX", "HomeFaxNumber"},
        {"BUSINESS_WEB_ADDRESS", "BusinessHomePage"},
        {"PERSONAL_WEB_ADDRESS", "PersonalHomePage"},
        {"MAILING_ZIP", "MailingAddressPostalCode"},
        {"BUSINESS_ZIP", "BusinessAddressPostalCode"},
        {"HOME_ZIP", "HomeAddressPostalCode"},
        {"MAILING_COUNTRY", "MailingAddressCountry"},
        {"BUSINESS_COUNTRY", "BusinessAddressCountry"},
        {"HOME_COUNTRY", "HomeAddressCountry"},
        {"BUSINESS_EMAIL", "Email1DisplayName"},
        {"PERSONAL_EMAIL", "Email2DisplayName"},
    };
    return fields;
}

// Each name in angle brackets has to be a key of contactFields. With a telephone caption of "Tel",
// one part of the business card reads "Tel: <BUSINESS_PHONE>".
std::vector<ContactLayout> contactLayouts() {
    // names and captions from the string table (a satellite translates them); the fields and the
    // separators are the print server's and stay as they are
    const QString email = addinString(kCaptionEmail), tel = addinString(kCaptionTel), fax = addinString(kCaptionFax),
                  mobile = addinString(kCaptionMobile), homePage = addinString(kCaptionHomePage);
    return {
        {addinString(kLayoutContactMailing), "<FULL_NAME>|<COMPANY_NAME>|<MAILING_ADDRESS>"},
        {addinString(kLayoutBusiness), "<FULL_NAME>|<COMPANY_NAME>|<BUSINESS_ADDRESS>"},
        {addinString(kLayoutBusinessWithTitle), "<FULL_NAME>|<JOB_TITLE>|<COMPANY_NAME>|<BUSINESS_ADDRESS>"},
        {addinString(kLayoutAssistant), "<ASSISTANT_NAME>|<COMPANY_NAME>|<BUSINESS_ADDRESS>"},
        {addinString(kLayoutCompany), "<COMPANY_NAME>|<BUSINESS_ADDRESS>"},
        {addinString(kLayoutHome), "<FULL_NAME>|<HOME_ADDRESS>"},
        {addinString(kLayoutHomeWithSpouse), "<CONTACT_AND_SPOUSE_NAME>|<HOME_ADDRESS>"},
        {addinString(kLayoutBadgeWithCompany), "<FULL_NAME>|<COMPANY_NAME>"},
        {addinString(kLayoutBadgeWithTitle), "<FULL_NAME>|<JOB_TITLE>"},
        {addinString(kLayoutBadgeWithTitleAndCompany), "<FULL_NAME>|<JOB_TITLE>|<COMPANY_NAME>"},
        {addinString(kLayoutCardBusiness), "<FULL_NAME>|<COMPANY_NAME>|<BUSINESS_ADDRESS>|" + email + ": <BUSINESS_EMAIL>|" +
                                               tel + ": <BUSINESS_PHONE>|" + fax + ": <BUSINESS_FAX>|" + mobile +
                                               ": <MOBILE_PHONE>|" + homePage + ": <BUSINESS_WEB_ADDRESS>"},
        {addinString(kLayoutCardHome), "<FULL_NAME>|<HOME_ADDRESS>|" + email + ": <PERSONAL_EMAIL>|" + tel +
                                           ": <PERSONAL_PHONE>|" + fax + ": <PERSONAL_FAX>|" + mobile + ": <MOBILE_PHONE>|" +
                                           homePage + ": <PERSONAL_WEB_ADDRESS>"},
    };
}

COutlookAddIn::COutlookAddIn(OutsideServers& servers, ComPtr<IOutlookApplication> app)
    : HostObject(servers, QStringLiteral("Marlox Nivaro Outlook Print Single Contact Button"),
                 QStringLiteral("Marlox Nivaro Outlook Print All or Selected Contact Button")),
      app_(std::move(app)) {}

// One pair of counters serves the whole process, so tag numbers go on rising even when a second
// add-in object is made.
OutlookButtonCounters& outlookButtonCounters() {
    static OutlookButtonCounters counters;
    return counters;
}

// NewInspector and NewExplorer share one dispatch id, so only the connection tells which
// collection raised the event and which type its argument has.
void COutlookEvent1::onEvent(int connection, DISPID id, std::vector<EventArgument>& args) {
    if (id != kNewWindowEvent) return;
    if (connection == Inspectors) owner_.NewInspector(eventObject<OutlookInspector>(args, 0));
    else if (connection == Explorers) owner_.NewExplorer(eventObject<OutlookExplorer>(args, 0));
}

// Window and button are checked apart, because an inspector without a Standard bar is watched but
// has no button.
void COutlookEvent2::disconnectAll() {
    if (window) disconnect(Window);
    if (button) disconnect(Button);
}

void COutlookEvent2::onEvent(int connection, DISPID id, std::vector<EventArgument>&) {
    if (connection == Window && id == kCloseEvent) owner_.inspectorSinks.closed(this);
    else if (connection == Button && id == kClickEvent) owner_.OnInspectorButtonClick();
}

void COutlookEvent3::disconnectAll() {
    if (window) {
        disconnect(Close);
        disconnect(Activate);
        disconnect(FolderSwitch);
    }
    if (button) disconnect(Button);
}

void COutlookEvent3::onEvent(int connection, DISPID id, std::vector<EventArgument>&) {
    if (connection == Close && id == kCloseEvent) owner_.explorerSinks.closed(this);
    else if (connection == FolderSwitch && id == kFolderSwitchEvent) owner_.FolderSwitched(*this);
    else if (connection == Button && id == kClickEvent) owner_.OnExplorerButtonClick(window ? window->Selection() : nullptr);
}

COutlookAddIn::~COutlookAddIn() = default;

// Watching starts once; a later call finds appSink_ set and only reads the help topic again. The
// explorer already open raised its event before this sink existed, so it is passed to NewExplorer
// directly.
void COutlookAddIn::setUp() {
    if (!appSink_) {
        appSink_ = std::make_unique<COutlookEvent1>(*this);
        appSink_->inspectors = app_->Inspectors();
        appSink_->connect(COutlookEvent1::Inspectors, appSink_->inspectors, DIID_InspectorsEvents);
        appSink_->explorers = app_->Explorers();
        appSink_->connect(COutlookEvent1::Explorers, appSink_->explorers, DIID_ExplorersEvents);
        // a collection that cannot be watched leaves the window already open watched all the same
        if (OutlookExplorer* active = app_->ActiveExplorer()) NewExplorer(active);
    }
    const HelpSettings help = readHelpSettings(QStringLiteral("Outlook"));
    setHelpTopic(help.file, help.index);
}

// The collections are let go first, so no new window can add a sink while the two lists are
// emptied. With appSink_ gone, a later setUp connects afresh.
void COutlookAddIn::disconnect() {
    if (appSink_) {
        appSink_->disconnect(COutlookEvent1::Inspectors);
        appSink_->disconnect(COutlookEvent1::Explorers);
        appSink_.reset();
    }
    inspectorSinks.releaseAll();
    explorerSinks.releaseAll();
}

// A window that shows no contact gets neither sink nor button.
void COutlookAddIn::NewInspector(OutlookInspector* inspector) {
    if (!inspector || !inspector->CurrentContact()) return;
    auto owned = std::make_unique<COutlookEvent2>(*this, inspector);
    // Taken before the pointer moves into the list; the move changes the owner, not the object's
    // address.
    COutlookEvent2& sink = *owned;
    sink.connect(COutlookEvent2::Window, inspector, DIID_InspectorEvents);
    // The sink joins the list before the button is added, so if a command bar call throws, the
    // list still holds the sink and releaseAll can reach it.
    inspectorSinks.add(std::move(owned));
    AddInspectorButton(inspector->GetCommandBars(), sink);
}

// Explorers are watched whatever folder they show, because the user can switch to contacts later;
// FolderSwitched then adds the button.
void COutlookAddIn::NewExplorer(OutlookExplorer* explorer) {
    if (!explorer) return;
    auto sink = std::make_unique<COutlookEvent3>(*this, explorer);
    for (int c : {COutlookEvent3::Close, COutlookEvent3::Activate, COutlookEvent3::FolderSwitch})
        sink->connect(c, explorer, DIID_ExplorerEvents);
    explorerSinks.add(std::move(sink));
}

// Adds the button at the first switch to a folder of contacts. Later switches find sink.button set
// and change nothing, so the button also stays while other folders are shown.
void COutlookAddIn::FolderSwitched(COutlookEvent3& sink) {
    if (!sink.window || sink.button) return;
    if (sink.window->CurrentFolderItemType() == OutlookExplorer::ContactItems)
        AddExplorerButton(sink.window->GetCommandBars(), sink);
}

namespace {

CommandBarControl* addOutlookButton(CommandBar* standard, const QString& tag, int tooltip, bool hiddenFirst) {
    // The last argument makes the control temporary: Outlook drops it on closing and does not keep
    // it for the next session.
    CommandBarControl* b = standard->Controls()->Add(msoControlButton, std::nullopt, true);
    // Keeps the button out of sight until its caption, face and style are set.
    if (hiddenFirst) b->SetVisible(false);
    // The picture, mask and style calls below answer only on a button.
    if (!b->IsButton()) raise(E_NOINTERFACE);
    b->SetCaption(QStringLiteral("Marlox Nivaro"));
    b->SetTooltipText(addinString(tooltip));
    b->SetTag(tag);
    SetButtonFace(b);
    b->SetStyle(msoButtonIcon);
    b->SetVisible(true);
    return b;
}

}  // namespace

// Takes over a button already on the bar before making one, so the bar does not gain a second. The
// counter is the next number to hand out: at 2, tags ending in 0, 1 and 2 are tried, and if none
// is found a button tagged 2 is made and the counter becomes 3.
void COutlookAddIn::AddInspectorButton(CommandBars* bars, COutlookEvent2& sink) {
    CommandBar* standard = FindCommandBar(bars, QStringLiteral("Standard"));
    if (!standard) return;
    int& counter = outlookButtonCounters().inspector;
    for (int k = 0; k <= counter; ++k) {
        CommandBarControl* found = standard->FindControl(std::nullopt, firstTag() + QString::number(k), false);
        if (!found) continue;
        if (!found->IsButton()) raise(E_NOINTERFACE);
        sink.button = found;
        sink.connect(COutlookEvent2::Button, found, DIID_CommandBarButtonEvents);
        return;
    }
    const QString tag = firstTag() + QString::number(counter++);
    sink.button = addOutlookButton(standard, tag, kPrintContactTip, false);
    sink.connect(COutlookEvent2::Button, sink.button, DIID_CommandBarButtonEvents);
}

void COutlookAddIn::AddExplorerButton(CommandBars* bars, COutlookEvent3& sink) {
    // The number is used up even if the bar turns out to be missing: at 3 this tag ends in 3, and
    // the next attempt gets 4.
    const QString tag = secondTag() + QString::number(outlookButtonCounters().explorer++);
    CommandBar* standard = FindCommandBar(bars, QStringLiteral("Standard"));
    if (!standard) return;
    // Numbering starts at 0 again in each process, so the bar may already carry this tag; clearing
    // it first leaves the new button as its only holder.
    RemoveTaggedControls(standard, tag);
    sink.button = addOutlookButton(standard, tag, kPrintSelectedContactsTip, true);
    sink.connect(COutlookEvent3::Button, sink.button, DIID_CommandBarButtonEvents);
}

// A space in the spouse's name is taken to mean that it has its own surname. For Ann Hill, the
// spouse "Tom" gives "Ann & Tom Hill", "Tom Reed" gives "Ann Hill & Tom Reed", and an empty one
// gives "Ann Hill".
QString COutlookAddIn::ContactAndSpouseName(OutlookContact& contact) {
    const QString spouse = contact.Property(QStringLiteral("Spouse"));
    if (spouse.isEmpty()) return contact.Property(QStringLiteral("FullName"));
    if (spouse.contains(QLatin1Char(' '))) return contact.Property(QStringLiteral("FullName")) + " & " + spouse;
    return contact.Property(QStringLiteral("FirstName")) + " & " + spouse + " " + contact.Property(QStringLiteral("LastName"));
}

// Fills the contact server field by field, then hands its record to the print server; the result
// is true only if that server accepts the contact. A field that cannot be read or sent brings up a
// message, but the contact is still offered with what was set.
bool COutlookAddIn::SendContactFields(OutlookContact* contact) {
    if (!contact || !servers_.print || !servers_.contact) return false;
    auto labels = servers_.print.as<IAddInPrintLabels>();
    if (!labels) return false;
    // Every field is set for every contact: a field not read because reading failed is sent
    // empty, never left with the previous contact's value.
    bool complete = true;
    // Two flags, because the failures differ: a failed read stops further reading while empty
    // values still go out, and a failed send stops both.
    bool sending = true;
    for (const ContactField& f : contactFields()) {
        const QString key = QString::fromLatin1(f.key);
        if (key == QLatin1String("BUSINESS_EMAIL")) {
            try {
                // Truncation makes 10.0 and 10.5 alike, and the break leaves out both e-mail
                // fields. A version that cannot be read counts as a failed read instead, so these
                // fields are sent empty.
                if (std::trunc(versionNumber(app_->Version())) == 10) break;
            } catch (const ComError&) {
                complete = false;
            }
        }
        QString value;
        if (complete) {
            try {
                // The first character of the property name is tested; it is the terminating zero
                // for the composed field.
                value = *f.property ? contact->Property(QString::fromLatin1(f.property)) : ContactAndSpouseName(*contact);
            } catch (const ComError&) {
                complete = false;
                value.clear();
            }
        }
        if (!sending) continue;
        try {
            setContactField(servers_.contact.get(), key, value);
        } catch (const ComError&) {
            complete = false;
            sending = false;
        }
    }
    if (!complete)
        showMessage(addinString(kMsgCannotReadContact), MessageIcon::Error);
    auto record = servers_.contact.as<IContactInfoRecord>();
    if (!record) return false;
    return succeeded(labels->AddContact(record.get()));
}

// Needs the print server, which a successful SendContactFields has already proved present. A set
// found registered is taken as complete, so repeated clicks add nothing.
void COutlookAddIn::RegisterContactLayouts() {
    auto labels = servers_.print.as<IAddInPrintLabels>();
    if (!labels) return;
    // A 16-bit COM boolean: 0 means not registered, and other values count as registered.
    std::int16_t registered = 0;
    const QString set = QString::fromLatin1(kLayoutSetName);
    if (failed(labels->IsLayoutSetRegistered(set, &registered))) raise(E_FAIL);
    if (registered) return;
    for (const ContactLayout& l : contactLayouts())
        if (const HRESULT h = labels->AddLayout(set, l.name, l.layout); failed(h)) raise(h);
}

void COutlookAddIn::OnInspectorButtonClick() {
    try {
        // Fetched before the servers are created, so a click without a contact starts nothing.
        OutlookContact* contact = app_->ActiveInspectorContact();
        if (!contact) return;
        if (!servers_.create()) return;
        setHelpTopicIfAny(servers_.print.get(), helpFile(), helpIndex());
        if (SendContactFields(contact)) {
            RegisterContactLayouts();
            showPrintDialog(servers_.print.get());
        } else {
            showMessage(addinString(kMsgNoContactAddress), MessageIcon::Information);
        }
        servers_.release();
    } catch (const ComError&) {
        servers_.release();  // no contact of a failed command reaches the next one's dialog
    }
}

// Gathers the selected contacts in the print server and shows one dialog for them all.
void COutlookAddIn::OnExplorerButtonClick(OutlookItems* selection) {
    try {
        if (!selection) return;
        if (!servers_.create()) return;
        setHelpTopicIfAny(servers_.print.get(), helpFile(), helpIndex());
        int taken = 0;
        // Outlook counts from 1, and items that are no contact come back null. Of four items with
        // one distribution list and one contact refused by the server, taken ends at 2 and the
        // dialog opens; at 0 only the message appears.
        for (int i = 1; i <= selection->Count(); ++i)
            if (OutlookContact* c = selection->ContactItem(i); c && SendContactFields(c)) ++taken;
        if (taken < 1) {
            showMessage(addinString(kMsgNoSelectedAddresses), MessageIcon::Information);
        } else {
            RegisterContactLayouts();
            showPrintDialog(servers_.print.get());
        }
        servers_.release();
    } catch (const ComError&) {
        servers_.release();  // no contact of a failed command reaches the next one's dialog
    }
}

}  // namespace officeaddin
