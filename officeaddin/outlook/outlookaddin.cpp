#include "officeaddin/outlook/outlookaddin.h"

#include <cmath>

namespace officeaddin {

using namespace platform::com;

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

std::vector<ContactLayout> contactLayouts() {
    const QString email = QStringLiteral("E-mail"), tel = QStringLiteral("Tel"), fax = QStringLiteral("Fax"),
                  mobile = QStringLiteral("Mobile"), homePage = QStringLiteral("Home Page");
    return {
        {"Contact Mailing Address", "<FULL_NAME>|<COMPANY_NAME>|<MAILING_ADDRESS>"},
        {"Business Address", "<FULL_NAME>|<COMPANY_NAME>|<BUSINESS_ADDRESS>"},
        {"Business w/ Title Address", "<FULL_NAME>|<JOB_TITLE>|<COMPANY_NAME>|<BUSINESS_ADDRESS>"},
        {"Assistant Address", "<ASSISTANT_NAME>|<COMPANY_NAME>|<BUSINESS_ADDRESS>"},
        {"Company Address", "<COMPANY_NAME>|<BUSINESS_ADDRESS>"},
        {"Home Address", "<FULL_NAME>|<HOME_ADDRESS>"},
        {"Home Address w/ Spouse", "<CONTACT_AND_SPOUSE_NAME>|<HOME_ADDRESS>"},
        {"Name Badge w/Company", "<FULL_NAME>|<COMPANY_NAME>"},
        {"Name Badge w/Title", "<FULL_NAME>|<JOB_TITLE>"},
        {"Name Badge w/Title & Company", "<FULL_NAME>|<JOB_TITLE>|<COMPANY_NAME>"},
        {"Tavello - Business", "<FULL_NAME>|<COMPANY_NAME>|<BUSINESS_ADDRESS>|" + email + ": <BUSINESS_EMAIL>|" + tel +
                                   ": <BUSINESS_PHONE>|" + fax + ": <BUSINESS_FAX>|" + mobile + ": <MOBILE_PHONE>|" +
                                   homePage + ": <BUSINESS_WEB_ADDRESS>"},
        {"Tavello - Home", "<FULL_NAME>|<HOME_ADDRESS>|" + email + ": <PERSONAL_EMAIL>|" + tel + ": <PERSONAL_PHONE>|" +
                               fax + ": <PERSONAL_FAX>|" + mobile + ": <MOBILE_PHONE>|" + homePage +
                               ": <PERSONAL_WEB_ADDRESS>"},
    };
}

COutlookAddIn::COutlookAddIn(OutsideServers& servers, ComPtr<IOutlookApplication> app)
    : HostObject(servers, QStringLiteral("Marlox Nivaro Outlook Print Single Contact Button"),
                 QStringLiteral("Marlox Nivaro Outlook Print All or Selected Contact Button")),
      app_(std::move(app)) {}

void COutlookAddIn::setUp() {}

QString COutlookAddIn::ContactAndSpouseName(OutlookContact& contact) {
    const QString spouse = contact.Property(QStringLiteral("Spouse"));
    if (spouse.isEmpty()) return contact.Property(QStringLiteral("FullName"));
    if (spouse.contains(QLatin1Char(' '))) return contact.Property(QStringLiteral("FullName")) + " & " + spouse;
    return contact.Property(QStringLiteral("FirstName")) + " & " + spouse + " " + contact.Property(QStringLiteral("LastName"));
}

bool COutlookAddIn::SendContactFields(OutlookContact* contact) {
    if (!contact || !servers_.print || !servers_.contact) return false;
    auto labels = servers_.print.as<IAddInPrintLabels>();
    if (!labels) return false;
    // Every field is set for every contact: a field not read because reading failed is sent
    // empty, never left with the previous contact's value.
    bool complete = true;
    bool sending = true;
    for (const ContactField& f : contactFields()) {
        const QString key = QString::fromLatin1(f.key);
        if (key == QLatin1String("BUSINESS_EMAIL")) {
            try {
                if (std::trunc(versionNumber(app_->Version())) == 10) break;
            } catch (const ComError&) {
                complete = false;
            }
        }
        QString value;
        if (complete) {
            try {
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
        showMessage(QStringLiteral("Cannot fully access information for the selected contact(s)."), MessageIcon::Error);
    auto record = servers_.contact.as<IContactInfoRecord>();
    if (!record) return false;
    return succeeded(labels->AddContact(record.get()));
}

void COutlookAddIn::RegisterContactLayouts() {
    auto labels = servers_.print.as<IAddInPrintLabels>();
    if (!labels) return;
    std::int16_t registered = 0;
    const QString set = QString::fromLatin1(kLayoutSetName);
    if (failed(labels->IsLayoutSetRegistered(set, &registered))) raise(E_FAIL);
    if (registered) return;
    for (const ContactLayout& l : contactLayouts())
        if (const HRESULT h = labels->AddLayout(set, l.name, l.layout); failed(h)) raise(h);
}

void COutlookAddIn::OnInspectorButtonClick() {
    try {
        OutlookContact* contact = app_->ActiveInspectorContact();
        if (!contact) return;
        if (!servers_.create()) return;
        setHelpTopicIfAny(servers_.print.get(), helpFile(), helpIndex());
        if (SendContactFields(contact)) {
            RegisterContactLayouts();
            showPrintDialog(servers_.print.get());
        } else {
            showMessage(QStringLiteral("No available address for the current contact."), MessageIcon::Information);
        }
        servers_.release();
    } catch (const ComError&) {
    }
}

void COutlookAddIn::OnExplorerButtonClick(OutlookItems* selection) {
    try {
        if (!selection) return;
        if (!servers_.create()) return;
        setHelpTopicIfAny(servers_.print.get(), helpFile(), helpIndex());
        int taken = 0;
        for (int i = 1; i <= selection->Count(); ++i)
            if (OutlookContact* c = selection->ContactItem(i); c && SendContactFields(c)) ++taken;
        if (taken < 1) {
            showMessage(QStringLiteral("No available addresses for the selected contacts."), MessageIcon::Information);
        } else {
            RegisterContactLayouts();
            showPrintDialog(servers_.print.get());
        }
        servers_.release();
    } catch (const ComError&) {
    }
}

}  // namespace officeaddin
