// The room bill printed as a list (no ticket centre under the document's keyword), each print
// file compared with its case: both print the bill's list as it stands, its twelve columns, with
// the total of the amount; the receipt under the title of its number and the day's subtitle.
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "hotel/bill/frmnewcontohotel.h"
#include "hotel/occupants.h"
#include "hotel/roombill.h"
#include "hotel/rooms.h"
#include "masterdata/customers.h"
#include "modalscript.h"
#include "platform/paths.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "printing/previewoutputs.h"
#include "tests/hotel/hotelsite.h"
#include "goldencase.h"

#include <QFile>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

// Booking 40 of Rossi Ada in room 12, its open charges a Birra (2 at 2,50) and a Caffè (1 at 1,20),
// the receipt counter at 12.
static void twoChargesOfBooking40() {
    HotelSite::room(12, "12", 1);
    CaricaStanzeRAM();
    DbPuntoCassa.insert("INSERT INTO Clienti (Ragione_Sociale, Indirizzo, Citta, P_IVA) VALUES ('Rossi Ada', 'Via Roma, 1', 'Bologna', '01234567890')");
    CaricaClientiRAM();
    HotelSite::booking(40, 12, QDate(2026, 1, 10), QDate(2026, 1, 16), true, 900, 1);
    HotelSite::guest(7, 40, "Rossi A.", 1);
    HotelSite::product(7, "Birra");
    HotelSite::product(9, "Caffè");
    const struct {
        qint32 id, article;
        double quantity, unit, amount;
    } charges[] = {{1, 7, 2, 2.5, 5}, {2, 9, 1, 1.2, 1.2}};
    for (const auto& c : charges)
        dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, Data, Ora, CodPrenotazione, CodCliente, CodArticolo, Qta, "
                            "ImportoUnitario, Valore, Pagato, TipoDoc, NumDoc, IdStoricoMov) VALUES (?, ?, ?, 40, 1, ?, ?, ?, ?, 0, 'Consumi', '', ?)",
                            {c.id, QDate(2026, 1, 14), QDateTime(QDate(2026, 1, 14), QTime(10, 0)), c.article, c.quantity, c.unit, c.amount,
                             c.id + 100});
    dbPrenotazioni.exec("UPDATE Progressivi SET ProgRicevute = 12");
}

// The list the bill window hands to the preview when `press` runs on it, opened on booking 40.
static std::optional<PreviewModel> printedFromTheBill(const std::function<void(frmNewContoHotel&)>& press) {
    std::optional<PreviewModel> shown;
    setPreviewPresenter([&](PreviewModel& m) { shown = std::move(m); });
    previewOutputs().openText = [](const QString&) {};
    ModalScript script;
    script.expect("frmNewContoHotel").then([&](Form& f) { press(static_cast<frmNewContoHotel&>(f)); });
    LanciaConto("40", 0, true, "");
    EXPECT_EQ(script.pending(), 0) << seen(script);
    setPreviewPresenter({});
    return shown;
}

// The preview's "Testo" export of what was shown.
static QByteArray textExport(PreviewModel& shown) {
    const bool written = CmdFileTesto_Click(shown);
    resetPreviewOutputs();
    EXPECT_TRUE(written);
    QFile f(platform::localPath(shown.TxtPathSalvataggio));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << shown.TxtPathSalvataggio.toStdString();
    return f.readAll();
}

TEST(GoldenFiles, RoomReceiptPrintedAsAList) {
    HotelSite site;
    twoChargesOfBooking40();
    std::optional<PreviewModel> shown = printedFromTheBill([](frmNewContoHotel& w) {
        ModalScript inner;
        inner.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi stampare la Ricevuta?
        inner.expect("frmInfo");                      // Stampa terminata
        w.cmdRicevuta_Click();
        EXPECT_EQ(inner.pending(), 0) << seen(inner);
    });
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->TxtTitolo1, parolaChiave("Ricevuta") + " N.: 12-26");
    EXPECT_EQ(shown->TxtTitolo2, Traduci("Del") + ": " + regionalShortDate(HotelSite::today()));
    EXPECT_EQ(shown->job.array[3].Testo[1], "Totale: 6,20");
    EXPECT_EQ(shown->job.array[3].Testo[2], "*");
    expectGolden("room_receipt_list", textExport(*shown));
}

TEST(GoldenFiles, RoomPreBillPrintedAsAList) {
    HotelSite site;
    twoChargesOfBooking40();
    std::optional<PreviewModel> shown = printedFromTheBill([](frmNewContoHotel& w) {
        w.CmdPreconto_Click();
        EXPECT_FALSE(w.isUnloaded());
        w.Unload();
    });
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->TxtTitolo1, Traduci("Stampa del") + " " + regionalShortDate(HotelSite::today()));
    EXPECT_EQ(shown->TxtTitolo2, parolaChiave("Preconto"));
    EXPECT_EQ(shown->job.array[3].Testo[1], "Totale: 6,20");
    EXPECT_EQ(shown->job.array[3].Testo[2], "*");
    expectGolden("room_prebill_list", textExport(*shown));
}
