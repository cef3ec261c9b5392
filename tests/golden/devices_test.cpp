// The fiscal devices reached through a control or a serial line rather than a file: the Epson
// printer's control calls and the bytes the EDIT, ME204 and Piccolino units put on their lines;
// the M270 command files; the cash-register control's article file and the requests it leaves in
// the block it shares with its device server. A stream is written out one call or one write per
// line (LF), so that the case pins both the bytes and how they are cut.
#include "../cashregistercontrol/zelmofixture.h"
#include "cashregistercontrol/plufile.h"
#include "core/startup/terminallaunch.h"
#include "fiscal/dispatcher.h"
#include "fiscal/epson.h"
#include "fiscal/fiscalsettings.h"
#include "fiscal/serialfamilies.h"
#include "fiscalsite.h"
#include "goldencase.h"
#include "platform/currency.h"
#include "serialdoubles.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The name of each member of the Epson control that the driver reaches.
QString epsonMember(qint32 id) {
    namespace d = epsondisp;
    static const QHash<qint32, QString> names{
        {d::InitOption1, "InitOption1"},     {d::PortNumber, "PortNumber"},
        {d::PortSettings, "PortSettings"},   {d::InitOption2, "InitOption2"},
        {d::DocumentBlock, "DocumentBlock"}, {d::Connect, "Connect"},
        {d::Reset, "Reset"},                 {d::OpenFiscalReceipt, "OpenFiscalReceipt"},
        {d::SellItem, "SellItem"},           {d::PrintReceiptText, "PrintReceiptText"},
        {d::Payment, "Payment"},             {d::Discount, "Discount"},
        {d::Tender, "Tender"},               {d::OpenDrawer, "OpenDrawer"},
        {d::DailyReport1, "DailyReport1"},   {d::DailyReport2, "DailyReport2"},
        {d::DisplayText, "DisplayText"},     {d::OpenNonFiscal, "OpenNonFiscal"},
        {d::PrintNonFiscalLine, "PrintNonFiscalLine"}, {d::CloseNonFiscal, "CloseNonFiscal"},
        {d::OpenInvoice, "OpenInvoice"},     {d::BeginDocument, "BeginDocument"},
    };
    return names.value(id, QString::number(id));
}

// One argument with its type: I2, I4, R4 (single float), CY (currency, four decimals), BSTR.
QString typedArgument(const QVariant& v) {
    switch (v.userType()) {
    case QMetaType::Short: return "I2 " + QString::number(v.value<qint16>());
    case QMetaType::Int: return "I4 " + QString::number(v.toInt());
    case QMetaType::Float: return "R4 " + QString::number(double(v.toFloat()));
    case QMetaType::QString: return "BSTR \"" + v.toString() + "\"";
    default:
        if (v.userType() == qMetaTypeId<platform::Currency>()) return "CY " + v.value<platform::Currency>().toText(4);
        return "? " + v.toString();
    }
}

// The calls as the control received them: "Member(arg, ...)" for a method, "Member = arg" for a
// property set, "Member?" for a property read.
QByteArray epsonCalls(const EpsonSimulator& printer) {
    QByteArray out;
    for (const auto& c : printer.calls) {
        QStringList args;
        for (const QVariant& v : c.args) args << typedArgument(v);
        QString line = epsonMember(c.dispId);
        if (c.kind == EpsonFiscalControl::Kind::PropertyPut) line += " = " + args.value(0);
        else if (c.kind == EpsonFiscalControl::Kind::PropertyGet) line += "?";
        else line += "(" + args.join(", ") + ")";
        out += line.toUtf8() + '\n';
    }
    return out;
}

QByteArray writesOf(const RecordingLine& line) {
    QByteArray out;
    for (const QByteArray& w : line.chunks()) out += w + '\n';
    return out;
}

struct SerialDeviceSite : FiscalSite {
    explicit SerialDeviceSite(const QString& model) : FiscalSite(model) {
        fiscalSettings().PortaCOM = "1";
        setCashDeskSerialLine(&till);
        setMainWindowSerialLine(&register_);
        setCashDeskFiscalView(&view);
    }
    ~SerialDeviceSite() {
        setCashDeskSerialLine(nullptr);
        setMainWindowSerialLine(nullptr);
        setCashDeskFiscalView(nullptr);
        setEpsonControl(nullptr);
    }
    RecordingLine till, register_;
    FakeTillView view;
};

}  // namespace

TEST(GoldenFiles, EpsonControlCalls) {
    SerialDeviceSite site("EPSON-T90");
    EpsonSimulator printer;
    setEpsonControl(&printer);
    ASSERT_EQ(ComandoSuRegistratoreCassa("INIT"), FiscalResult::Ok);
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    ComandoSuRegistratoreCassa("Stampa_Fiscale", "  ACQUA MINERALE NATURALE IN BOTTIGLIA", "3,509", "2", "0");
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "0,20");
    ComandoSuRegistratoreCassa("Resto_Fiscale", "", "50,00");
    ComandoSuRegistratoreCassa("Chiudi_Fiscale");
    ComandoSuRegistratoreCassa("Display", "TOTALE", "6,80");
    expectGolden("epson_receipt", epsonCalls(printer));

    printer.calls.clear();
    ComandoSuRegistratoreCassa("Chiusura1");
    ComandoSuRegistratoreCassa("Chiusura");
    ComandoSuRegistratoreCassa("Apri_Cassetto");
    ComandoSuRegistratoreCassa("ClearDisplay");
    expectGolden("epson_closure", epsonCalls(printer));
}

TEST(GoldenFiles, EditSerialLine) {
    SerialDeviceSite site("EDIT");
    site.view.tenderedCaption = "50";
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    ComandoSuRegistratoreCassa("Stampa_Fiscale", "ACQUA MINERALE NATURALE", "3,50", "2", "2");
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "0,20");
    ComandoSuRegistratoreCassa("Resto_Fiscale", "", "50,00");
    ASSERT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Ok);
    ComandoSuRegistratoreCassa("Apri_Cassetto");
    ComandoSuRegistratoreCassa("Chiusura1");
    expectGolden("edit_receipt", writesOf(site.till));
}

TEST(GoldenFiles, SmallRegisters) {
    {
        SerialDeviceSite site("M270");
        PercorsoRegCassa = site.path("Device");
        fiscalSettings().QualiFunzioni = "2";
        resetM270DrawerCounter();
        ComandoSuRegistratoreCassa("Apri_Cassetto");
        ComandoSuRegistratoreCassa("Apri_Cassetto");
        expectGolden("m270_drawer", site.deviceBytes("Cassetto2.txt"));
        ComandoSuRegistratoreCassa("Chiusura1");
        expectGolden("m270_closure", site.deviceBytes("Chiusura1.txt"));
        resetM270DrawerCounter();
        PercorsoRegCassa.clear();
    }
    {
        SerialDeviceSite site("ME204");
        ComandoSuRegistratoreCassa("Apri_Cassetto");
        ComandoSuRegistratoreCassa("ClearDisplay");
        ComandoSuRegistratoreCassa("Chiusura");
        expectGolden("me204_commands", writesOf(site.register_));
    }
    {
        SerialDeviceSite site("PICCOLINO");
        ComandoSuRegistratoreCassa("Apri_Cassetto");
        ComandoSuRegistratoreCassa("ClearDisplay");
        ComandoSuRegistratoreCassa("Chiusura1");
        expectGolden("piccolino_commands", writesOf(site.register_));
    }
}

// The cash-register control's article file ZelmoPlu.bin after one article was added through the
// host's add service: the article's record, then the end record.
TEST(GoldenFiles, ControlArticleFile) {
    QTemporaryDir dir;
    zelmo::PluTable table;
    table.setFolder(dir.path());
    QByteArray text = "<PLU><PLUCODE>8001</PLUCODE><DESCRIPTION>CAFFE</DESCRIPTION><PRICE>1.20</PRICE>"
                      "<DEPARTMENT>2</DEPARTMENT><DISCOUNT>5</DISCOUNT><QUANTITY>1,5</QUANTITY></PLU>";
    table.Add(text);
    QFile f(dir.filePath(zelmo::kPluFileName));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    expectGolden("control_article_file", f.readAll());
}

// The shared block as the cash-register control leaves it for its device server, one request of
// tagged text after the other (a receipt as the control model sends it, then one of each other
// layout): for each request "request <code>", then every row of 16 bytes, at its offset in
// decimal, that holds a byte other than zero. Only the fields a client writes are shown (the
// server's own are blanked); the client's pid shows as "PID" and zero.
TEST(GoldenFiles, ControlLinkRequests) {
    using namespace zelmo;
    QTemporaryDir dir;
    test::useFreshObjectNames();
    platform::setStationHome(dir.path());
    test::registerControlFolder(dir.path());
    test::writeEmptyPluFile(dir.path());
    defaultTimeouts() = test::shortTimeouts();
    SimulatedServer server(std::vector<SimulatedServer::Register>{{1, 1, 1, "SIM"}});
    server.start();
    auto restore = qScopeGuard([] {
        defaultTimeouts() = Timeouts{};
        platform::setStationHome({});
        qunsetenv("ORDALIS_IPC_PREFIX");
    });

    struct Field {
        std::size_t offset, size;
    };
    const Field payload[] = {
        {offsetof(SharedBlock, ItemRecord), sizeof(PluRecord)},
        {offsetof(SharedBlock, CloseTicket), sizeof(CloseTicketRecord)},
        {offsetof(SharedBlock, OpenTicket), sizeof(OpenTicketRecord)},
        {offsetof(SharedBlock, CommandText), 2048 + 4},                               // and CommandMode
        {offsetof(SharedBlock, DiscountType), offsetof(SharedBlock, ReplyText) - offsetof(SharedBlock, DiscountType)},
        {offsetof(SharedBlock, ServiceCode), 8},                                      // and EcrId
        {offsetof(SharedBlock, PluRequestValue), 8},                                  // and ClientId
        {offsetof(SharedBlock, WaiterNumber), 16},                                    // to TableTo
    };
    const Field jobCounter{offsetof(SharedBlock, JobCounter), 4};

    test::Control ctl;
    ASSERT_EQ(ctl->Open(""), 0);
    const auto blank = [&payload](char* block) {
        for (const Field& f : payload) std::memset(block + f.offset, 0, f.size);
    };
    const QString texts[] = {
        "<OPEN_TICKET><INVOICE>0</INVOICE><ISSUE_TYPE>0</ISSUE_TYPE></OPEN_TICKET>",
        "<SELLITEM><DESCRIPTION>ACQUA</DESCRIPTION><DEPARTMENT>2</DEPARTMENT><QUANTITY>2</QUANTITY><PRICE>3,50</PRICE></SELLITEM>",
        "<DISCOUNT><TYPE>0</TYPE><AMOUNT>0,20</AMOUNT><DESCRIPTION>Sconto</DESCRIPTION><SBT>1</SBT></DISCOUNT>",
        "<CLOSE_TICKET><PAYMENTTYPE>1</PAYMENTTYPE><ISSUE_TYPE>0</ISSUE_TYPE></CLOSE_TICKET>",
        "<OPEN_DRAWER></OPEN_DRAWER>",
        "<CLOSE_TICKET><AMOUNT>6,80</AMOUNT><PAYMENTDESCRIPTION>Contanti</PAYMENTDESCRIPTION><PAYMENTTYPE>2</PAYMENTTYPE>"
        "<ISSUE_TYPE>1</ISSUE_TYPE></CLOSE_TICKET>",
        "<REFUND><PLUCODE>8001</PLUCODE><DESCRIPTION>CAFFE</DESCRIPTION><DEPARTMENT>3</DEPARTMENT><QUANTITY>1,5</QUANTITY>"
        "<PRICE>1.20</PRICE><TABLE>12</TABLE></REFUND>",
        "<PRINTLINE><MESSAGE>Grazie</MESSAGE><MODE>2</MODE></PRINTLINE>",
        "<OPEN_TICKET><INVOICE>300</INVOICE><ISSUE_TYPE>1</ISSUE_TYPE><CREDIT_NOTE>NC-7</CREDIT_NOTE></OPEN_TICKET>",
        "<OPEN_TABLE><WAITER>4</WAITER><TABLE>12</TABLE></OPEN_TABLE>",
        "<CHANGE_TABLE><FROM>12</FROM><TO>15</TO></CHANGE_TABLE>",
    };
    server.clearReceived();
    char* shared = reinterpret_cast<char*>(server.block());
    for (const QString& text : texts) {
        blank(shared);  // the control is idle between two calls
        std::int32_t job = 0;
        ASSERT_EQ(ctl->Write(1, 2, text, &job), 0) << text.toStdString();
    }
    blank(shared);
    ASSERT_EQ(ctl->IODirect(1, "*U", -2), 0);

    QByteArray dump;
    for (const SimulatedServer::Received& r : server.received()) {
        if (r.code == Request::GetEcrConfig) continue;
        ASSERT_EQ(r.block.ClientId, getpid());
        QByteArray seen(kBlockSize, '\0');
        const char* bytes = reinterpret_cast<const char*>(&r.block);
        for (const Field& f : payload) std::memcpy(seen.data() + f.offset, bytes + f.offset, f.size);
        std::memcpy(seen.data() + jobCounter.offset, bytes + jobCounter.offset, jobCounter.size);
        std::memcpy(seen.data() + offsetof(SharedBlock, ClientId), "PID", 4);
        dump += "request " + QByteArray::number(r.code) + '\n';
        for (qsizetype row = 0; row < seen.size(); row += 16) {
            const QByteArray chunk = seen.mid(row, 16);
            if (chunk.count('\0') == chunk.size()) continue;
            dump += QByteArray::number(row).rightJustified(5, '0') + ' ' + chunk.toHex(' ') + '\n';
        }
    }
    EXPECT_EQ(ctl->Close(), 0);
    expectGolden("control_block_requests", dump);
}
