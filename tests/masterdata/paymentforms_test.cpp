#include "masterdata/paymentforms.h"

#include "core/base/inifiles.h"
#include "core/base/settingrules.h"

#include "core/base/keywords.h"
#include "core/base/paymentkeywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/stationroot.h"
#include "core/settings/workfolders.h"
#include "fiscal/fiscalsettings.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerdata.h"
#include "platform/unitofwork.h"
#include "restaurant/bill/restaurantreceipt.h"
#include "modalscript.h"
#include "restaurantdocument.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct PaySite : UiFixture {
    PaySite() : UiFixture(RestaurantSite::options(true)) {
        PathProgramma();
        parolechiavetradotte();
    }
};

TEST(PaymentForms, FirstRunAddsSixRowsOnce) {
    PaySite site;
    site.writeFile("DataBase/TabellaCausali.ini", "1=Contante\r\n9=Buono pasto\r\n\r\n10=Mai\r\n");
    InizializzaFormePagamento();
    QStringList names;
    CaricaFormePagamento(names);
    EXPECT_EQ(names, QStringList({"Contante", "Bancomat", "Ticket", "Assegno", "Bonifico", "Vaglia", "Buono pasto"}));
    dbPrenotazioni.exec("DELETE FROM ModPagamenti");
    InizializzaFormePagamento();
    CaricaFormePagamento(names);
    EXPECT_TRUE(names.isEmpty());
}

TEST(PaymentForms, NameNumberNameRoundTrip) {
    PaySite site;
    dbPrenotazioni.exec("INSERT INTO ModPagamenti (Modalita) VALUES ('Ticket'), ('L''assegno')");
    struct Case {
        qint16 number;
        QString name;
    } cases[] = {{0, " "}, {-3, " "}, {2, "Bancomat"}, {11, "Ticket"}, {12, "L'assegno"}, {30, "Contante"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CercaNumFormaPagamento(c.number), c.name) << c.number;
        EXPECT_EQ(fiscalPaymentFormName(c.number), c.name) << c.number;  // the fiscal drivers' names too
    }
    EXPECT_EQ(CercaNomeFormaPagamento("cONTANTE"), 1);
    EXPECT_EQ(CercaNomeFormaPagamento("Nessuno"), 1);
    for (const QString& name : {QString("Ticket"), QString("L'assegno")})
        EXPECT_EQ(CercaNumFormaPagamento(CercaNomeFormaPagamento(name)), name);
}

// A key of the picker pays under its own causal: the till stores, and the fiscal device prints,
// the name of that line (code 5 of the set-up's file, the cheque, read as the fourth row,
// "Bonifico"; the money order as no row, cash), with or without the booking database.
TEST(PaymentForms, ACausalCodeIsNamedByItsLine) {
    for (const bool bookings : {true, false}) {
        SCOPED_TRACE(bookings);
        PaySite site;
        site.writeFile("DataBase/TabellaCausali.ini", "1=Contante\r\n2=Bancomat\r\n3=Carta credito\r\n4=Ticket\r\n5=Assegno\r\n"
                                                        "6=Bonifico\r\n7=Vaglia\r\n8=Altro\r\n");
        InizializzaFormePagamento();
        if (!bookings) dbPrenotazioni.close();
        for (auto [code, name] : {std::pair{4, QString("Ticket")}, {5, QString("Assegno")}, {6, QString("Bonifico")}, {7, QString("Vaglia")}, {8, QString("Altro")}}) {
            EXPECT_EQ(CercaNumFormaPagamento(qint16(code)), name) << code;
            EXPECT_EQ(fiscalPaymentFormName(qint16(code)), name) << code;
            EXPECT_EQ(paymentKeyword(qint16(code)), name) << code;
        }
        if (bookings) EXPECT_EQ(CercaNumFormaPagamento(CercaNomeFormaPagamento("Assegno")), "Assegno");
    }
}

// The stations of one site: an English one with its words for the payment keywords, an Italian one.
void onStation(PaySite& site, bool english) {
    ListaTraduzioni().clear();
    station().Lingua = "Italiano";
    if (english)
        site.useEnglish({{"Contante", "Cash"}, {"Bancomat", "Debit Card"}, {"Ticket", "Meal ticket"}, {"Assegno", "Cheque"},
                         {"Bonifico", "Bank Transfer"}, {"Vaglia", "Money order"}});
    parolechiavetradotte(Traduci);
}

QStringList storedForms() {
    QStringList out;
    QSqlQuery q = dbPrenotazioni.query("SELECT Modalita FROM ModPagamenti ORDER BY IDP");
    while (q.next()) out << q.value(0).toString();
    return out;
}

// What each station finds of the site's forms, by the shown words of its picker: what a choice
// stores, the number the takings count it under, the name that number reads back as, and the
// form a document's mode and a receipt the other station paid are taken under.
struct Found {
    QStringList shown, stored;
    QList<qint16> numbers;
    qint16 receiptNumber = 0, transferNumber = 0;
    bool operator==(const Found& o) const { return stored == o.stored && numbers == o.numbers && receiptNumber == o.receiptNumber && transferNumber == o.transferNumber; }
};

Found foundOn(const QString& receipt) {
    Found f;
    CaricaFormePagamento(f.shown);
    for (const QString& shown : f.shown) {
        f.stored << paymentKeywordOfChosen(shown);
        f.numbers << CercaNomeFormaPagamento(shown);
        EXPECT_EQ(CercaNomeFormaPagamento(f.stored.last()), f.numbers.last()) << qPrintable(shown);
        if (f.numbers.last() > 10) EXPECT_EQ(CercaNumFormaPagamento(f.numbers.last()), shown);
    }
    const QString paid = dbContabilita.scalar("SELECT Modalita FROM Ricevute WHERE CodRicevuta = ?", {receipt}).toString();
    f.receiptNumber = CercaNomeFormaPagamento(paid);
    EXPECT_EQ(paymentFormText(paid), f.shown.value(f.numbers.indexOf(f.receiptNumber))) << qPrintable(paid);
    const QString transfer = documentPaymentKeyword("Bonifico bancario");
    f.transferNumber = paymentFormOfStored(transfer);
    if (f.transferNumber != 0) EXPECT_EQ(documentPaymentText(transfer), f.shown.value(f.numbers.indexOf(f.transferNumber)));
    return f;
}

// A site first started on an English station keeps the keywords, as one first started on an
// Italian station does: the forms chosen, the receipt paid by cheque on the English station and a
// document paid by bank transfer are the same forms, under the same numbers, on both stations,
// each showing them in its words.
TEST(PaymentForms, AFirstRunOnAnEnglishStationStoresTheKeywords) {
    PaySite site;
    onStation(site, true);
    InizializzaFormePagamento();
    const QStringList keywords = {"Contante", "Bancomat", "Ticket", "Assegno", "Bonifico", "Vaglia"};
    ASSERT_EQ(storedForms(), keywords);
    RestaurantDocument cheque = restaurantDocument(DocumentKind::Receipt, "2026-12-18", "13:00", "30");
    cheque.payment = "Cheque";  // as the English station's bill offers it
    const QString receipt = writeRestaurantDocument(cheque);

    const Found english = foundOn(receipt);
    EXPECT_EQ(english.shown, QStringList({"Cash", "Debit Card", "Meal ticket", "Cheque", "Bank Transfer", "Money order"}));
    EXPECT_EQ(english.stored, keywords);
    EXPECT_EQ(english.numbers, QList<qint16>({1, 2, 13, 14, 15, 16}));
    EXPECT_EQ(english.receiptNumber, 14);
    EXPECT_EQ(english.transferNumber, 15);
    onStation(site, false);
    const Found italian = foundOn(receipt);
    EXPECT_EQ(italian.shown, keywords);
    EXPECT_EQ(italian, english);
}

// A site whose first run an older version made on an English station holds its words
// ("Cheque"), and so do the sales paid under them: both stations find them under one number, and
// a form chosen again is stored as its row holds it.
TEST(PaymentForms, RowsOfAnOlderEnglishFirstRunAreFoundOnEveryStation) {
    PaySite site;
    dbPrenotazioni.exec("INSERT INTO ModPagamenti (Modalita) VALUES ('Contante'), ('Bancomat'), ('Meal ticket'), ('Cheque'), "
                        "('Bank Transfer'), ('Money order')");
    RestaurantDocument cheque = restaurantDocument(DocumentKind::Receipt, "2026-12-18", "13:00", "30");
    cheque.payment = "Cheque";
    const QString receipt = writeRestaurantDocument(cheque);
    onStation(site, true);
    const Found english = foundOn(receipt);
    EXPECT_EQ(english.stored, QStringList({"Contante", "Bancomat", "Meal ticket", "Cheque", "Bank Transfer", "Money order"}));
    EXPECT_EQ(english.receiptNumber, 14);
    onStation(site, false);
    const Found italian = foundOn(receipt);
    EXPECT_EQ(italian.shown, QStringList({"Contante", "Bancomat", "Meal ticket", "Cheque", "Bank Transfer", "Money order"}));
    EXPECT_EQ(italian, english);
}

// The payment form of a customer card, saved through the customer register on one station, loads
// back as the same form on both: the site's rows are stored by their number IDP + 10, and the
// table load and the read of one customer name that number, not the row IDP = number.
TEST(PaymentForms, ACustomersFormReadsBackAsSavedOnEveryStation) {
    for (const bool savedInEnglish : {false, true}) {
        SCOPED_TRACE(savedInEnglish);
        PaySite site;
        onStation(site, savedInEnglish);
        InizializzaFormePagamento();
        struct Case {
            QString english, italian;
        } cases[] = {{"Cheque", "Assegno"}, {"Bank Transfer", "Bonifico"}, {"Debit Card", "Bancomat"}, {"Money order", "Vaglia"}};
        QList<qint32> codes;
        for (const Case& c : cases) {
            CustomerCard card;
            card.ragioneSociale = "Cliente " + c.italian;
            card.tipoPagamento = savedInEnglish ? c.english : c.italian;
            codes << saveCustomerCard(card).code;
        }
        EXPECT_EQ(dbPrenotazioni.scalar("SELECT IdPagamento FROM ElencoContatti WHERE IDContatto = ?", {codes[0]}).toInt(), 14);
        for (const bool english : {false, true}) {
            onStation(site, english);
            CaricaClientiRAM();
            for (int k = 0; k < codes.size(); ++k) {
                const QString shown = english ? cases[k].english : cases[k].italian;
                const auto& t = ClientiRam();
                const auto r = std::find_if(t.begin() + 1, t.end(), [&](const RecordClienteRam& x) { return x.Codice == codes[k]; });
                ASSERT_NE(r, t.end());
                EXPECT_EQ(r->IdPagamento, shown) << english;
                platform::UnitOfWork uow(DbPuntoCassa, {{&DbStoricoCassa, "sto"}, {&dbPrenotazioni, "pren"}});
                EXPECT_EQ(customerRecordInUnit(uow, codes[k], true).IdPagamento, shown) << english;
            }
        }
    }
}

// The default causal table of a site first started on an English station holds the English
// captions; a receipt paid there by its cheque key stores the keyword, and the takings (by the
// form's number) and the receipt history (its shown word) of both stations take it, and a receipt
// stored before as "Cheque", under the same cheque form. An Italian site's file and rows stay.
TEST(PaymentForms, ASaleByACausalKeyStoresTheKeywordOfAnEnglishWrittenTable) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english);
        PaySite site;
        onStation(site, english);
        site.writeFile("SetUp.ini", "");
        cartelle_file(Traduci);
        InizializzaFormePagamento();
        EXPECT_EQ(site.readFile("DataBase/TabellaCausali.ini"),
                  english ? "1=Cash\r\n2=Debit Card\r\n3=Carta credito\r\n4=Meal ticket\r\n5=Cheque\r\n6=Bank Transfer\r\n"
                            "7=Money order\r\n8=Altro\r\n"
                          : "1=Contante\r\n2=Bancomat\r\n3=Carta credito\r\n4=Ticket\r\n5=Assegno\r\n6=Bonifico\r\n7=Vaglia\r\n8=Altro\r\n");
        QStringList stored;
        {
            platform::UnitOfWork uow(dbContabilita);
            for (qint16 code : {4, 5, 6, 7}) {
                stored << paymentKeyword(code);  // as the receipt window stores the form of the key pressed
                RestaurantReceiptRecord r{QDateTime(QDate(2026, 12, 17), QTime(20, 30)), code, platform::Currency(10), {}, "31",
                                          "Sala1", "5", "3", "Mario", stored.last(), "-", "", platform::Currency(10)};
                writeReceiptRecord(uow, r);
            }
            uow.commit();
        }
        EXPECT_EQ(stored, QStringList({"Ticket", "Assegno", "Bonifico", "Vaglia"}));
        for (const bool shownInEnglish : {true, false}) {
            onStation(site, shownInEnglish);
            const QStringList words = shownInEnglish ? QStringList{"Meal ticket", "Cheque", "Bank Transfer", "Money order"}
                                                     : QStringList{"Ticket", "Assegno", "Bonifico", "Vaglia"};
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(CercaNomeFormaPagamento(stored[k]), 13 + k) << shownInEnglish;
                EXPECT_EQ(paymentFormText(stored[k]), words[k]) << shownInEnglish;
            }
            EXPECT_EQ(paymentKeyword(5), "Assegno") << shownInEnglish;  // the cheque key on either station
            // A row an English station stored from the table's own words before.
            EXPECT_EQ(CercaNomeFormaPagamento("Cheque"), english || shownInEnglish ? 14 : 1) << shownInEnglish;
            if (english) EXPECT_EQ(paymentFormText("Cheque"), words[1]) << shownInEnglish;
        }
    }
}

TEST(PaymentForms, PickerReturnsTheKeyIndexOrZero) {
    PaySite site;
    site.writeFile("DataBase/TabellaCausali.ini", "1=Contante\r\n2=Bancomat\r\n3=Carta\r\n4=Ticket\r\n");
    FormePagamento& w = form<FormePagamento>();
    EXPECT_FALSE(w.CmdConfermaPagamento[5]->isVisibleTo(&w));
    EXPECT_EQ(w.CmdConfermaPagamento[4]->text(), "Ticket");
    w.ImgSfondo_Click(3);
    EXPECT_EQ(NumFormaPagamento, 4);
    FormePagamento& again = form<FormePagamento>();
    again.ImgSfondo_Click(41);  // the background: nothing
    EXPECT_EQ(NumFormaPagamento, 0);
    again.CmdEsci_Click();
    EXPECT_EQ(NumFormaPagamento, 0);
}

// A line whose code has no key (one of the site's own forms, 9 and above) or without "=" ends the
// loading there: the keys above it stay, none below shows, and "Annulla" keeps its plain look,
// while a file read to its end draws "Annulla" as the other keys.
TEST(PaymentForms, PickerLoadingEndsAtALineWithoutAKey) {
    const struct {
        const char* file;
        bool lastKeyShown;  // key 5, on the line after the one that may end the loading
        bool cancelDrawn;
    } cases[] = {
        {"1=Contante\r\n4=Ticket\r\n5=Assegno\r\n", true, true},
        {"1=Contante\r\n4=Ticket\r\n9=Buoni pasto\r\n5=Assegno\r\n", false, false},
        {"1=Contante\r\n4=Ticket\r\n\r\n5=Assegno\r\n", false, false},
    };
    for (const auto& c : cases) {
        PaySite site;
        site.writeFile("DataBase/TabellaCausali.ini", c.file);
        FormePagamento& w = form<FormePagamento>();
        EXPECT_EQ(w.CmdConfermaPagamento[4]->text(), "Ticket") << c.file;
        EXPECT_EQ(w.CmdConfermaPagamento[5]->text() == "Assegno", c.lastKeyShown) << c.file;
        QWidget* cancel = nullptr;
        for (QWidget* l : w.findChildren<QWidget*>("LblPulsante"))
            if (controlIndex(l) == 39) cancel = l;
        EXPECT_EQ(cancel && cancel->isVisibleTo(&w), c.cancelDrawn) << c.file;
        EXPECT_EQ(w.CmdEsci->isVisibleTo(&w), !c.cancelDrawn) << c.file;
        w.CmdEsci_Click();
        EXPECT_EQ(NumFormaPagamento, 0);
    }
}

}  // namespace

namespace {

// A site without the booking database: the first run is not marked done, so the forms are added
// once the booking part brings its database; meanwhile the fixed forms resolve, a number of the
// site's own forms reads " ", an unknown name 0, and a list to fill stays empty.
TEST(PaymentForms, WithoutTheBookingDatabaseOnlyTheFixedFormsResolve) {
    RestaurantSite site;
    ASSERT_FALSE(dbPrenotazioni.isOpen());
    InizializzaFormePagamento();
    EXPECT_EQ(LeggiIni(settings::filePath(settings::File::RootSetUp), "FormePagamento", "FirstSetUp", "Falso"), "Falso");
    QStringList names{"x"};
    CaricaFormePagamento(names);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(CercaNumFormaPagamento(1), "Contante");
    EXPECT_EQ(CercaNumFormaPagamento(3), "Carta credito");
    EXPECT_EQ(CercaNumFormaPagamento(12), " ");
    EXPECT_EQ(CercaNomeFormaPagamento("bancomat"), 2);
    EXPECT_EQ(CercaNomeFormaPagamento("Nessuno"), 0);
}

}  // namespace
