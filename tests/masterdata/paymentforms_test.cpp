#include "masterdata/paymentforms.h"

#include "core/base/keywords.h"
#include "core/base/paymentkeywords.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/stationroot.h"
#include "fiscal/fiscalsettings.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include <QPushButton>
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

}  // namespace
