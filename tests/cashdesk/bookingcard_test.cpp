// The booking entry's "Consumi" key opens the till on the booking's card, room and guests.
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "hotel/booking/bookingsession.h"
#include "hotel/hotelroles.h"
#include "hotel/rooms.h"
#include "masterdata/customers.h"
#include "modalscript.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

struct CardSite : UiFixture {
    CardSite() : UiFixture(options()) {
        parolechiavetradotte();
        dbPrenotazioni.exec("INSERT INTO Servizi (NumAppartamento, NomeServizio, Ordinale) VALUES ('12', 'Camera 12', 1)");
        dbPrenotazioni.exec("INSERT INTO Stanze (IdStanza) VALUES (12)");
        CaricaStanzeRAM();
        dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdScheda, DataInizioPeriodo, DataFinePeriodo) "
                            "VALUES (40, 12, 7, '2026-01-15', '2026-01-18')");
        dbPrenotazioni.exec("INSERT INTO Alloggiati (IdAlloggiato, IdPrenotazione, IdCliente, Descrizione) VALUES (1, 40, 5, 'Rossi M.')");
        CaricaClientiRAM();
        RecordClienteRam r;
        r.Codice = r.CodiceCliente = 5;
        r.Ragione_Sociale = "Rossi Mario";
        appendCustomer(r);
        setBookingEntryWindow(&entry);
    }
    ~CardSite() {
        setBookingEntryWindow(nullptr);
        unloadAllForms();
        UiFixture::flushDeletes();
    }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    BookingEntryPlaceholder entry;
};

}  // namespace

TEST(BookingCard, ConsumiOpensTheTillOnTheStay) {
    CardSite site;
    site.entry.cbNumApp.text = "12";
    for (const char* code : {"5", " "}) {
        ListItem& row = site.entry.LstOccupanti.add("1");
        row.setSubItems(9, code);
    }
    ModalScript script;
    script.expect("PrincipaleCassa").then([](Form& f) {
        QCoreApplication::processEvents();
        auto& till = dynamic_cast<PrincipaleCassa&>(f);
        EXPECT_EQ(till.TxtCodiceScheda->text(), "7");
        EXPECT_EQ(till.CbRoomLabel->currentText(), "Camera 12");
        EXPECT_EQ(till.TxtNumStanza->text(), "12");
        EXPECT_EQ(till.TxtCodPrenotazione->text(), "40");
        EXPECT_EQ(till.LstOccupanti->model().count(), 1);
        ASSERT_EQ(till.CmbClienti->count(), 2);
        EXPECT_EQ(till.CmbClienti->itemText(0), "Rossi Mario");
        EXPECT_EQ(till.CmbClienti->itemText(1), "");  // a blank code: an empty entry
        EXPECT_EQ(till.TxtCodCliente->text(), "0");
        EXPECT_TRUE(till.CkConsumiCamera->isChecked());
        EXPECT_EQ(till.SSTabMultimediale->currentIndex(), 1);
        f.Hide();
    });
    bookingentry::bookingEntryServices().SchedaPrenotazione(40);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(site.entry.LstOccupanti.item(2).cell(9), "0");
    // A room field holding text becomes "0"; the till then takes the room from the booking's stay.
    site.entry.cbNumApp.text = "abc";
    script.expect("PrincipaleCassa").then([](Form& f) {
        EXPECT_EQ(dynamic_cast<PrincipaleCassa&>(f).CbRoomLabel->currentText(), "Camera 12");
        f.Hide();
    });
    bookingentry::bookingEntryServices().SchedaPrenotazione(40);
    EXPECT_EQ(site.entry.cbNumApp.text, "0");
}

namespace {

// The topmost control of the window at the centre of a control: the control itself, or one of its
// own children, when a finger can touch it there.
bool touchable(QWidget& window, QWidget* w) {
    if (!w->isVisibleTo(&window)) return false;
    const QPoint centre = w->mapTo(&window, w->rect().center());
    if (!window.rect().contains(centre)) return false;
    const QWidget* top = window.childAt(centre);
    return top == w || w->isAncestorOf(top);
}

QRect inWindow(QWidget& window, QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); }

// A page of 18 product keys, as the station's settings give it, and the stay of room 12 with its guest.
void stayOnRoom12(CardSite& site, bool layout1024) {
    station().layout1024 = layout1024;
    CashDeskSettings& keys = cashDeskSettings();
    keys.NumeroProdotti = 18;
    keys.LarghezzaTastoProdotto = 1450;
    keys.AltezzaTastoProdotto = 1420;
    site.entry.cbNumApp.text = "12";
    site.entry.LstOccupanti.add("1").setSubItems(9, "5");
}

}  // namespace

// On either screen the till opened by "Consumi" has its customer page in sight, where the guest and
// "Consumo a credito" are chosen, and neither it nor the customer's card panel lies over a product
// key (at 800x600 it had none; at 1024x768 the panel covered the first rows of keys). On the small
// screen the page folds to its tabs when the product tab is chosen.
TEST(BookingCard, TheCustomerPageIsInSightOnEitherScreen) {
    for (const bool layout1024 : {false, true}) {
        SCOPED_TRACE(layout1024 ? "1024x768" : "800x600");
        CardSite site;
        stayOnRoom12(site, layout1024);
        ModalScript script;
        script.expect("PrincipaleCassa").then([&](Form& f) {
            QCoreApplication::processEvents();
            auto& till = dynamic_cast<PrincipaleCassa&>(f);
            ASSERT_EQ(till.SSTabMultimediale->currentIndex(), 1);
            for (QWidget* w : std::initializer_list<QWidget*>{till.CmbClienti, till.CbRoomLabel, till.CkConsumoAcredito, till.CmdPagamento})
                EXPECT_TRUE(touchable(till, w)) << w->objectName().toStdString();
            // A guest chosen: the card panel shows, beside the keys.
            till.CmbClienti->setCurrentIndex(0);
            till.CmbClienti_Click();
            QCoreApplication::processEvents();
            EXPECT_TRUE(till.FrClienteCard->isVisibleTo(&till));
            QStringList covered;
            // The keys of a page, whether or not a product is on them yet.
            for (int k = 0; k < cashDeskSettings().NumeroProdotti; ++k) {
                QWidget* key = till.CmdProdotto[k];
                for (QWidget* over : std::initializer_list<QWidget*>{till.SSTabMultimediale, till.FrClienteCard})
                    if (over->isVisibleTo(&till) && inWindow(till, over).intersects(inWindow(till, key)))
                        covered << over->objectName() + " over key " + QString::number(k);
            }
            EXPECT_EQ(covered.join(", ").toStdString(), "");
            EXPECT_TRUE(touchable(till, till.CkConsumoAcredito)) << "in front of the card panel";
            if (layout1024) {
                f.Hide();
                return;
            }
            // The product tab folds the page to its tabs; the customer tab opens it again.
            till.SSTabMultimediale->setCurrentIndex(0);
            EXPECT_TRUE(till.SSTabMultimediale->isVisibleTo(&till));
            EXPECT_FALSE(touchable(till, till.CkConsumoAcredito));
            EXPECT_LT(till.SSTabMultimediale->height(), till.CmdSelRep[0]->height());
            till.SSTabMultimediale->setCurrentIndex(1);
            EXPECT_TRUE(touchable(till, till.CkConsumoAcredito));
            // The sale's customer cleared and the first tab shown (the start state): the folded bar stays.
            till.PulisciVarCliente();
            till.SSTabMultimediale->setCurrentIndex(0);
            EXPECT_TRUE(till.SSTabMultimediale->isVisibleTo(&till));
            EXPECT_LT(till.SSTabMultimediale->height(), till.CmdSelRep[0]->height());
            f.Hide();
        });
        bookingentry::bookingEntryServices().SchedaPrenotazione(40);
        EXPECT_EQ(script.pending(), 0);
    }
    station().layout1024 = true;
}

namespace {

// The window's keys outside the card panel that the panel's place lies over.
QStringList keysUnderCardPanel(PrincipaleCassa& till) {
    QStringList under;
    if (!till.FrClienteCard->isVisibleTo(&till)) return under;
    const QRect card = inWindow(till, till.FrClienteCard);
    for (QPushButton* key : till.findChildren<QPushButton*>())
        if (key->isVisibleTo(&till) && !till.FrClienteCard->isAncestorOf(key) && card.intersects(inWindow(till, key)))
            under << key->objectName() + " " + key->text().simplified();
    return under;
}

QStringList departmentKeysOutOfReach(PrincipaleCassa& till) {
    QStringList out;
    for (const int i : till.CmdSelRep.indices())
        if (QPushButton* key = till.CmdSelRep[i]; key->isVisibleTo(&till) && !touchable(till, key)) {
            const QWidget* top = till.childAt(key->mapTo(&till, key->rect().center()));
            out << key->objectName() + QString::number(i) + " under " + (top ? top->objectName() : QStringLiteral("nothing"));
        }
    return out;
}

}  // namespace

// On the small screen a guest's card panel lies over no key while the customer page is folded, and the
// customer tab stays in reach whether or not the sale names someone: touching "Prodotto" on an empty
// customer page folded the tabs away with nothing to bring them back.
TEST(BookingCard, AtTheSmallScreenTheKeysAndTheCustomerTabStayInReach) {
    CardSite site;
    stayOnRoom12(site, false);
    ModalScript script;
    script.expect("PrincipaleCassa").then([&](Form& f) {
        QCoreApplication::processEvents();
        auto& till = dynamic_cast<PrincipaleCassa&>(f);
        ASSERT_EQ(till.SSTabMultimediale->currentIndex(), 1);
        till.CmbClienti->setCurrentIndex(0);
        till.CmbClienti_Click();
        QCoreApplication::processEvents();
        // Folded to reach a department: every department key and product key in reach.
        till.SSTabMultimediale->setCurrentIndex(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(keysUnderCardPanel(till).join(", ").toStdString(), "");
        EXPECT_EQ(departmentKeysOutOfReach(till).join(", ").toStdString(), "");
        // The customer tab opens the page again, the card with it.
        till.SSTabMultimediale->setCurrentIndex(1);
        EXPECT_TRUE(touchable(till, till.CkConsumoAcredito));
        EXPECT_TRUE(till.FrClienteCard->isVisibleTo(&till));
        // The sale closed: nobody named, the customer page open; "Prodotto" touched.
        till.PulisciVarCliente();
        till.ResetCodiceClienteAttivo();
        till.SSTabMultimediale->setCurrentIndex(1);
        till.SSTabMultimediale->setCurrentIndex(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(departmentKeysOutOfReach(till).join(", ").toStdString(), "");
        EXPECT_FALSE(till.FrClienteCard->isVisibleTo(&till));
        QTabBar* bar = till.SSTabMultimediale->tabBar();
        ASSERT_TRUE(bar->isVisibleTo(&till));
        const QPoint customerTab = bar->mapTo(&till, bar->tabRect(1).center());
        EXPECT_EQ(till.childAt(customerTab), bar) << "the customer tab in reach";
        till.SSTabMultimediale->setCurrentIndex(1);
        EXPECT_TRUE(touchable(till, till.CmbClienti));
        f.Hide();
    });
    bookingentry::bookingEntryServices().SchedaPrenotazione(40);
    EXPECT_EQ(script.pending(), 0);
    station().layout1024 = true;
}
