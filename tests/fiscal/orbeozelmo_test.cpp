// The control model against ZelmoControl itself and the simulated device server.
#include "fiscal/devicehost.h"
#include "fiscal/dispatcher.h"
#include "fiscalsite.h"
#include "modalscript.h"

#include "../cashregistercontrol/zelmofixture.h"

#include <gtest/gtest.h>

using namespace zelmo;

namespace {

// The server is started before the factory is set, so any control the factory makes finds it
// running. Timeouts, factory and environment are shared by the whole process, which is why the
// destructor puts them back.
struct ZelmoOrbeoSite : FiscalSite {
    ZelmoOrbeoSite() : FiscalSite("ORBEOOCX") {
        test::useFreshObjectNames();
        test::registerControlFolder(path(""));
        test::writeEmptyPluFile(path(""));
        defaultTimeouts() = test::shortTimeouts();
        server = std::make_unique<SimulatedServer>(std::vector<SimulatedServer::Register>{{1, 1, 1, "SIM"}});
        server->start();
        setDeviceControlFactory(DeviceControlName::Zelmo1, [] {
            return platform::com::ComPtr<platform::com::IDispatch>::adopt(new ZelmoControl);
        });
    }
    // After the unload, flushDeletes carries out the deletes still pending, and only then are the
    // factory and the server taken away. Default timeouts left short would carry over into the
    // next test.
    ~ZelmoOrbeoSite() {
        deviceHost().Unload();  // the control closes while its server still runs
        UiFixture::flushDeletes();
        setDeviceControlFactory(DeviceControlName::Zelmo1, {});
        server.reset();
        defaultTimeouts() = Timeouts{};
        qunsetenv("ORDALIS_IPC_PREFIX");
    }
    // Leaves out the configuration, attach and status requests, so a comparison sees just the
    // requests that carry out a command.
    std::vector<SimulatedServer::Received> sent() const {
        std::vector<SimulatedServer::Received> out;
        for (auto& r : server->received())
            if (r.code != Request::GetEcrConfig && r.code != Request::Attach && r.code != Request::GetStatus)
                out.push_back(r);
        return out;
    }
    std::unique_ptr<SimulatedServer> server;
};

}  // namespace

TEST(OrbeoZelmo, TheServerReceivesTheDecodedRequests) {
    ZelmoOrbeoSite site;
    ASSERT_EQ(ComandoSuRegistratoreCassa("INIT"), FiscalResult::Ok);
    site.server->clearReceived();
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    ComandoSuRegistratoreCassa("Stampa_Fiscale", "CAFFÈ <VOID>", "1,5", "3", "2");
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "0,5");
    ComandoSuRegistratoreCassa("Totale_Fiscale", "4,00", "");
    const auto got = site.sent();
    std::vector<int> codes;
    for (const auto& r : got) codes.push_back(r.code);
    // Stops the test on a mismatch, because got[1] to got[3] are indexed below.
    ASSERT_EQ(codes, (std::vector<int>{Request::OpenTicket, Request::SellArticle, Request::ApplyDiscount,
                                       Request::CloseTicket}));
    const SharedBlock& sale = got[1].block;
    // The È of the UTF-8 source arrives as the single byte C8. In the next checks the price "1,5"
    // has become 1.5, so the decimal comma was understood.
    EXPECT_STREQ(sale.ItemRecord.PluDescription, "CAFF\xC8 <VOID>");  // the text, not a void command
    EXPECT_DOUBLE_EQ(sale.ItemRecord.PluPrice, 1.5);
    EXPECT_DOUBLE_EQ(sale.ItemRecord.PluQuantity, 3);
    EXPECT_EQ(sale.ItemRecord.PluDepartment, 2);
    EXPECT_DOUBLE_EQ(got[2].block.DiscountAmount, 0.5);
    // The empty last argument of Totale_Fiscale gives payment type 1.
    EXPECT_EQ(got[3].block.CloseTicket.PaymentType, 1);

    // Both daily kinds reach the server; a refused request is a failure.
    site.server->clearReceived();
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Ok);
    const size_t closureOnly = site.sent().size();
    site.server->clearReceived();
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura"), FiscalResult::Ok);
    // Compares counts alone: Chiusura has to cause more requests than Chiusura1, whichever they
    // are.
    EXPECT_GT(site.sent().size(), closureOnly);

    site.server->setResult(Request::OpenCashDrawer, 5);
    // Zeroed first, so a value other than 0 below can only come from the refused drawer request.
    NumeroErrore = 0;
    EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Failed);
    EXPECT_NE(NumeroErrore, 0);
}
