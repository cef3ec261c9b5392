// The editor's lists of saved documents: the year of each list, the delivery notes still to
// invoice, the order of the rows, the year steps and a missing database.
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "documents/commercial/frmbollamag.h"
#include "platform/clock.h"
#include "uifixture.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct ListSite : UiFixture {
    FrmBollaMag* w = nullptr;
    ListSite() : UiFixture(options()) { clock().set(QDateTime(QDate(2024, 5, 10), QTime(9, 30))); }
    ~ListSite() {
        if (Form* f = formregistry::find("FrmBollaMag")) f->Unload();
    }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    FrmBollaMag& open() {
        w = &form<FrmBollaMag>();
        w->Load();
        return *w;
    }
    static void note(const char* number, QDate date, const QVariant& invoice) {
        DbPuntoCassa.exec("INSERT INTO ListaBolle (Num_Bolla, Data_Reg, Ragione_Sociale, Causale, Note_Bolla, NumFattura) VALUES (?, ?, 'Rossi', 'Vendita', '', ?)",
                          {number, date, invoice});
    }
    static void invoice(const char* number, QDate date) {
        DbPuntoCassa.exec("INSERT INTO ListaFatture (Num_Fattura, Data_Reg, Ragione_Sociale, TipoFat, Note_Fattura, NumBolla, CodCliente) "
                          "VALUES (?, ?, 'Bianchi', 'Fattura', 'n', '-12-15-', 7)",
                          {number, date});
    }
};

QStringList texts(const ListView* v) {
    QStringList out;
    for (const ListItem& it : v->model().items()) out << it.Text;
    return out;
}

TEST(CommercialLists, DeliveryNotesAndInvoicesOfTheChosenYear) {
    ListSite s;
    ListSite::note("1/24", QDate(2024, 3, 1), "-1");
    ListSite::note("2/24", QDate(2024, 4, 1), "5/24");
    ListSite::note("3/24", QDate(2024, 5, 1), QVariant());
    ListSite::note("4/24", QDate(2024, 2, 1), "-1");
    ListSite::note("9/23", QDate(2023, 12, 1), "-1");
    ListSite::invoice("8/11", QDate(2024, 1, 4));
    ListSite::invoice("10/11", QDate(2024, 1, 5));
    ListSite::invoice("9/11", QDate(2024, 1, 5));
    ListSite::invoice("1/23", QDate(2023, 6, 1));
    FrmBollaMag& w = s.open();

    EXPECT_EQ(texts(w.ListaBolle.at(0)), QStringList({"3/24", "2/24", "1/24", "4/24"}));
    EXPECT_EQ(texts(w.ListaBolle.at(1)), QStringList({"1/24", "4/24"})) << "only \"-1\" notes, same order";
    const ListItem& first = w.ListaBolle.at(0)->model().item(3);
    EXPECT_EQ(first.SubItems(1), "01/03/24");
    EXPECT_EQ(first.SubItems(5), "-1");
    EXPECT_EQ(w.ListaBolle.at(0)->model().item(1).SubItems(5), "") << "a Null shows as an empty cell";

    EXPECT_EQ(texts(w.ListaFatture), QStringList({"9/11", "10/11", "8/11"})) << "same day: number descending as text";
    const ListItem& inv = w.ListaFatture->model().item(1);
    EXPECT_EQ(inv.SubItems(5), "") << "Importo stays empty";
    EXPECT_EQ(inv.SubItems(6), "-12-15-");
    EXPECT_EQ(inv.SubItems(7), "7");

    // The year step of the notes to invoice reloads both lists; the other label keeps its year.
    w.CmdAnnoMenoBollaFatt->click();
    EXPECT_EQ(w.LblAnnoBolleDaFatt->text(), "2023");
    EXPECT_EQ(w.LblAnnoBolle->text(), "2024");
    EXPECT_EQ(texts(w.ListaBolle.at(0)), QStringList({"9/23"}));
    EXPECT_EQ(texts(w.ListaBolle.at(1)), QStringList({"9/23"}));
    w.CmdannoPiuBolle->click();
    EXPECT_EQ(w.LblAnnoBolle->text(), "2025");
    EXPECT_TRUE(texts(w.ListaBolle.at(0)).isEmpty());
    EXPECT_TRUE(texts(w.ListaBolle.at(1)).isEmpty());
    w.CmdAnnoMenoFatt->click();
    EXPECT_EQ(texts(w.ListaFatture), QStringList({"1/23"}));
}

TEST(CommercialLists, ReceiptsOfTheCurrentYear) {
    ListSite s;
    DbContabilitaCassa.exec("INSERT INTO Scontrini (Totale, Data, Ora, NroScontrino) VALUES (12.5, '05/02/2024', '10:00', 3), "
                            "(7, '10/03/2024', '11:00', 4), (9, '10/03/2023', '11:00', 5), (NULL, '01/01/2024', '08:00', 1)");
    dbPrenotazioni.exec("INSERT INTO ListaRicevute (Num_Ricevuta, Data_Reg, OraRicevuta, Ragione_Sociale, CodCliente) VALUES (?, ?, '09:00', 'Verdi', 4)",
                        {"2-2024", QDate(2024, 4, 2)});
    dbPrenotazioni.exec("INSERT INTO ListaRicevute (Num_Ricevuta, Data_Reg, OraRicevuta, Ragione_Sociale, CodCliente) VALUES (?, ?, '09:00', 'Neri', 5)",
                        {"9-2023", QDate(2023, 4, 2)});
    FrmBollaMag& w = s.open();

    EXPECT_EQ(texts(w.LstScontrini), QStringList({"7", "12,5", ""})) << "latest first, other years left out";
    const ListItem& cash = w.LstScontrini->model().item(1);
    EXPECT_EQ(cash.SubItems(1), "10/03/2024");
    EXPECT_EQ(cash.SubItems(3), "4");
    EXPECT_EQ(cash.SubItems(4) + cash.SubItems(5), "");

    ASSERT_EQ(texts(w.ListaRicevute), QStringList({"2-2024"}));
    const ListItem& r = w.ListaRicevute->model().item(1);
    EXPECT_EQ(QStringList({r.SubItems(1), r.SubItems(2), r.SubItems(3), r.SubItems(4), r.SubItems(5)}),
              QStringList({"02/04/2024", "09:00", "Verdi", "2-2024", "4"}));
    EXPECT_EQ(w.ListaRicevute->model().column(1).Text, Traduci("N°Ric"));
    EXPECT_EQ(w.ListaRicevute->model().column(4).Text, Traduci("Ragione sociale"));

    // A station without the hotel database: the list stays empty and the failure is logged.
    dbPrenotazioni.close();
    const int before = s.logLines().size();
    w.CaricaRicevute();
    EXPECT_EQ(w.ListaRicevute->model().count(), 0);
    ASSERT_GT(s.logLines().size(), before);
    EXPECT_TRUE(s.logLines().last().contains("CaricaRicevute")) << s.logLines().last().toStdString();
}

}  // namespace
