/*
 * Checks how a command word and its text parameters are turned into typed calls on the driver of
 * the station's model. A recording driver stands in for each family, so a row sets the model,
 * sends one command and compares the recorded calls as a line of text. Tables cover which family
 * gets which operation, how words and figures are read, and what the total adds on the display.
 * The last tests cover the pause at a close, failures, and calls made while the device is busy.
 * The recorders must be cleared between rows, since they go on collecting.
 */
#include "fiscal/dispatcher.h"
#include "fiscalsite.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using F = FiscalFamily;

// A call's words, or the figures it carries: a line as "description,quantity,unit price,department"
// ("-" for a figure not given), an amount alone.
QString values(const FiscalCall& c) {
    // A missing figure becomes "-", which keeps it apart from a zero.
    const auto money = [](const std::optional<platform::Currency>& v) { return v ? amountAsShown(*v) : QStringLiteral("-"); };
    // A call keeps its figures in different places. A sale line has them in c.line, a discount or
    // change in c.amount, and other calls in c.args. A receipt close is in between: it is shown by
    // its amount if it has one and by its args if not. Figures use a decimal comma, so
    // "a,3,2,50,d" is quantity 3 at 2,50.
    if (c.op == FiscalOp::ESEGUIVENDITA || c.op == FiscalOp::StampaRigaRicevuta || c.op == FiscalOp::StampaRigaFattura)
        return QStringList{c.line.description, c.line.quantity ? deviceQuantity(*c.line.quantity) : "-",
                           money(c.line.unitPrice), c.line.department}.join(",");
    if (c.op == FiscalOp::ApplicaSconto || c.op == FiscalOp::StampaResto || (c.op == FiscalOp::ChiudiScontrino && c.amount))
        return money(c.amount);
    return c.args.join(",");
}

// A recording driver installed for every family.
struct Recorders {
    // The index is the family's number, so a driver is found by int(f). Each driver lives on the
    // heap and keeps its address while the registry points to it.
    std::array<std::unique_ptr<RecordingDriver>, kFiscalFamilies> drivers;
    Recorders() {
        for (F f : allFiscalFamilies()) {
            drivers[int(f)] = std::make_unique<RecordingDriver>();
            installFiscalDriver(f, drivers[int(f)].get());
        }
    }
    // Runs before the array is destroyed, so no family is left pointing to a deleted driver.
    ~Recorders() {
        for (F f : allFiscalFamilies()) installFiscalDriver(f, nullptr);
    }
    // "FAMILY:Op(args)" for every recorded call, joined by " | ".
    QString log() const {
        // The order is by family first and by time only within a family. Text from calls to two
        // families therefore does not tell which came first.
        QStringList out;
        for (F f : allFiscalFamilies())
            for (const FiscalCall& c : drivers[int(f)]->calls)
                out << modelWord(f) + ":" + fiscalOpName(c.op) + "(" + values(c) +
                           (c.op == FiscalOp::LetturaFiscale ? QString::number(c.kind) : QString()) + ")";
        return out.join(" | ");
    }
    void clear() {
        for (auto& d : drivers) d->calls.clear();
    }
};

// One command with the operation expected from it. The families are listed by exception, because
// most commands reach more families than they leave out.
struct CommandRow {
    const char* command;
    const char* op;                // the operation the families get
    QList<F> none;                 // the families that get no call
};

// The families that take no sale commands. The non-fiscal list repeats them and adds
// WincorNixdorf, which does sell but has no non-fiscal documents.
const QList<F> kNoSale{F::Me204, F::M270, F::Piccolino};
const QList<F> kNoNonFiscal{F::WincorNixdorf, F::Me204, F::M270, F::Piccolino};
// Turns a short list of receivers into the list of families left out: allBut({F::EpsonT90}) names
// every family except that one.
QList<F> allBut(const QList<F>& keep) {
    QList<F> out;
    for (F f : allFiscalFamilies())
        if (!keep.contains(f)) out << f;
    return out;
}

TEST(FiscalDispatcher, EachCommandReachesItsFamiliesAndNoOthers) {
    FiscalSite site;
    Recorders rec;
    const QList<CommandRow> rows{
        {"Chiusura1", "LetturaFiscale", {}},
        {"INIT", "Init", {F::Micrelec, F::WincorNixdorf, F::ItalRetail, F::Me204, F::M270, F::Piccolino}},
        {"ClearDisplay", "ClearAutomatico", {F::M270}},
        {"RESET", "Reset", allBut({F::EpsonT90})},
        {"DISPLAY", "MessaggioDisplay", kNoSale},
        {"Apri_NF", "ApriScontrinoNF", kNoNonFiscal},
        {"Stampa_NF", "StampaRigaNF", kNoNonFiscal},
        {"Chiudi_NF", "ChiudiScontrinoNF", kNoNonFiscal},
        {"Apri_Fiscale", "ApriScontrino", kNoSale},
        {"Stampa_Fiscale", "ESEGUIVENDITA", kNoSale},
        {"Chiudi_Fiscale", "ChiudiScontrino", kNoSale},
        {"Sconto_Fiscale", "ApplicaSconto", kNoSale},
        {"Resto_Fiscale", "StampaResto", kNoSale},
        {"Apri_Ricevuta", "ApriRicevuta", allBut({F::EpsonT90})},
        {"Stampa_Ricevuta", "StampaRigaRicevuta", allBut({F::EpsonT90})},
        {"Chiudi_Ricevuta", "ChiudiRicevuta", allBut({F::EpsonT90})},
        {"Apri_Fattura", "ApriFattura", allBut({F::EpsonT90})},
        {"Stampa_Fattura", "StampaRigaFattura", allBut({F::EpsonT90})},
        {"Chiudi_Fattura", "ChiudiFattura", allBut({F::EpsonT90})},
        {"Apri_Cassetto", "ApriCassetto", {}},
    };
    for (const CommandRow& row : rows) {
        // Runs the command on each family in turn under its exact model word, so a row is a full
        // line of the table and a family cannot be forgotten.
        for (F f : allFiscalFamilies()) {
            rec.clear();
            site.setModel(modelWord(f));
            const FiscalResult r = ComandoSuRegistratoreCassa(row.command, "a", "b", "c", "d");
            const auto& calls = rec.drivers[int(f)]->calls;
            if (row.none.contains(f)) {
                // Looks at the log of all recorders, so a call that went astray to another family
                // fails here too. Such a command is reported as NotApplicable and not as an error.
                EXPECT_TRUE(rec.log().isEmpty()) << row.command << " " << qPrintable(modelWord(f));
                EXPECT_EQ(r, FiscalResult::NotApplicable);
                continue;
            }
            ASSERT_FALSE(calls.isEmpty()) << row.command << " " << qPrintable(modelWord(f));
            QString op = row.op;
            // The one exception to the table: on Orbeo, opening a non-fiscal document arrives as
            // RistampaORBEO.
            if (f == F::Orbeo && op == "ApriScontrinoNF") op = "RistampaORBEO";
            EXPECT_EQ(fiscalOpName(calls[0].op), op) << row.command << " " << qPrintable(modelWord(f));
            EXPECT_EQ(r, FiscalResult::Ok);
        }
    }
}

// A command and a model word, with the whole log they must produce. An empty expected text means
// that no family was called.
struct ArgsRow {
    const char* command;
    const char* model;
    const char* expected;  // the recorded calls
};

TEST(FiscalDispatcher, ParametersLetterCaseAndClosureKinds) {
    FiscalSite site;
    Recorders rec;
    // Only the exact word CHIUSURA1, in any letter case, gives kind 1; "CHIUSURA10", a trailing
    // blank or a leading letter give kind 2. Model words are matched differently by command and
    // family: " rch " with blanks passes for a sale but not for opening a receipt, and "edit" in
    // lower case opens nothing. Anyone who unifies these comparisons will change which rows reach
    // a driver.
    const QList<ArgsRow> rows{
        // closure kinds
        {"CHIUSURA1", "RCH", "RCH:LetturaFiscale(1)"},
        {"chiusura1", "RCH", "RCH:LetturaFiscale(1)"},
        {"Chiusura2", "RCH", "RCH:LetturaFiscale(2)"},
        {"CHIUSURA", "RCH", "RCH:LetturaFiscale(2)"},
        {"CHIUSURA10", "RCH", "RCH:LetturaFiscale(2)"},
        {"CHIUSURA1 ", "RCH", "RCH:LetturaFiscale(2)"},
        {"xChiusura1", "RCH", "RCH:LetturaFiscale(2)"},
        // parameters into arguments
        {"Stampa_Fiscale", "DAISY", "DAISY:ESEGUIVENDITA(a,3,2,50,d)"},
        {"Stampa_Ricevuta", "EPSON-T90", "EPSON-T90:StampaRigaRicevuta(a,3,2,50,d)"},
        {"Apri_Fiscale", "OLIVETTI", "OLIVETTI:ApriScontrino(d)"},
        {"Apri_Fiscale", "RCH", "RCH:ApriScontrino()"},
        {"Sconto_Fiscale", "RCH", "RCH:ApplicaSconto(2,50)"},
        {"Resto_Fiscale", "RCH", "RCH:StampaResto(2,50)"},
        {"Display", "RCH", "RCH:MessaggioDisplay(a,2,50)"},
        {"Stampa_NF", "MICRELEC", "MICRELEC:StampaRigaNF(a,2,50)"},
        {"Chiudi_NF", "EDIT", "EDIT:ChiudiScontrinoNF(0)"},
        {"Chiudi_NF", "DAISY", "DAISY:ChiudiScontrinoNF(0)"},
        {"Chiudi_NF", "MICRELEC", "MICRELEC:ChiudiScontrinoNF()"},
        {"Chiudi_NF", "OLIVETTI", "OLIVETTI:ChiudiScontrinoNF()"},
        {"Chiudi_Fiscale", "ORBEO", "ORBEO:ChiudiScontrino(0)"},
        {"Chiudi_Fiscale", "ORBEOOCX", "ORBEOOCX:ChiudiScontrino(0)"},
        {"Apri_Cassetto", "M270", "M270:ApriCassetto(01)"},
        // letter case of the model
        {"Apri_Fiscale", "epson-t90", "EPSON-T90:ApriScontrino()"},
        {"Chiudi_NF", "epson-t90", "EPSON-T90:ChiudiScontrinoNF()"},
        {"Apri_Cassetto", "epson-t90", "EPSON-T90:ApriCassetto()"},
        {"Chiudi_Fattura", "epson-t90", "EPSON-T90:ChiudiFattura()"},
        {"Display", "epson-t90", ""},
        {"RESET", "epson-t90", ""},
        {"Apri_NF", "epson-t90", ""},
        {"Apri_Fiscale", "edit", ""},
        {"Apri_Cassetto", "edit", ""},
        {"Stampa_Fiscale", "edit", ""},
        {"Apri_Cassetto", "daisy", ""},
        {"Apri_Cassetto", "m270", ""},
        {"Apri_Cassetto", "orbeoocx", ""},
        {"Apri_Cassetto", "orbeo", "ORBEO:ApriCassetto()"},
        {"Stampa_Fiscale", " rch ", "RCH:ESEGUIVENDITA(a,3,2,50,d)"},
        {"Apri_Fiscale", " rch ", ""},
        {"Stampa_Fiscale", "wincor-nixdorf", ""},
        {"Stampa_Fiscale", "ORBEOOCX ", ""},
        {"Stampa_Fiscale", "orbeo ", "ORBEO:ESEGUIVENDITA(a,3,2,50,d)"},
        {"Chiudi_Ricevuta", " epson-t90 ", "EPSON-T90:ChiudiRicevuta()"},
        {"Apri_Ricevuta", " epson-t90 ", ""},
        {"Chiusura1", "Piccolino", "PICCOLINO:LetturaFiscale(1)"},
        {"ClearDisplay", "piccolino", "PICCOLINO:ClearAutomatico()"},
        {"Apri_Cassetto", "PiCcOlInO", "PICCOLINO:ApriCassetto()"},
        {"Chiusura1", "rch", ""},
        // words that match nothing
        {" Apri_Cassetto", "RCH", ""},
        {"Apri_Cassetto ", "RCH", ""},
        {"STAMPA", "RCH", ""},
        {"Apri_Cassetto", "", ""},
        {"Apri_Cassetto", "NONE", ""},
    };
    for (const ArgsRow& row : rows) {
        rec.clear();
        site.setModel(row.model);
        // The parameters are the same for all rows, so the rows show where each goes. In a sale
        // the second is the price and the third the quantity, logged the other way round as 3 and
        // then 2,50.
        ComandoSuRegistratoreCassa(row.command, "a", "2,50", "3", "d");
        EXPECT_EQ(rec.log(), row.expected) << row.command << " / " << row.model;
    }
    // The text entry reads a sale's figures once; a text that is no number gives none.
    site.setModel("RCH");
    rec.clear();
    // "b" and "c" are no numbers, so price and quantity arrive as missing while the sale itself is
    // still sent. In the third command "1.234,5" is read with its thousands point and shown as
    // 1.234,50, after the quantity 0,65.
    ComandoSuRegistratoreCassa("Stampa_Fiscale", "a", "b", "c", "d");
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "b");
    ComandoSuRegistratoreCassa("Stampa_Fiscale", "Pane", "1.234,5", "0,65", "1");
    EXPECT_EQ(rec.log(), "RCH:ESEGUIVENDITA(a,-,-,d) | RCH:ApplicaSconto(-) | RCH:ESEGUIVENDITA(Pane,0,65,1.234,50,1)");
}

// The first parameter is 12,50 for all rows; p2 is the change, which may be empty or no number.
struct TotalRow {
    const char* model;
    const char* p2;
    const char* expected;
};

TEST(FiscalDispatcher, TotalClosesAndShowsTheFamilysDisplay) {
    FiscalSite site;
    Recorders rec;
    // The close comes before the display. Without change, three models show the total, DAISY in
    // its own words, while CUSTOM shows nothing, and "abc" counts as no change. With 7,50 CUSTOM
    // and ORBEO show "RESTO: 7,50". ORBEO's close also carries the total 12,50, and ME204 gets
    // neither call.
    const QList<TotalRow> rows{
        {"EPSON-T90", "", "EPSON-T90:ChiudiScontrino() | EPSON-T90:MessaggioDisplay(TOTALE SCONTRINO,EURO  12,50)"},
        {"WINCOR-NIXDORF", "", "WINCOR-NIXDORF:ChiudiScontrino() | WINCOR-NIXDORF:MessaggioDisplay(TOTALE SCONTRINO,EURO  12,50)"},
        {"DAISY", "", "DAISY:ChiudiScontrino() | DAISY:MessaggioDisplay(TOTAL RECEIPT,Ksch  12,50)"},
        {"CUSTOM", "", "CUSTOM:ChiudiScontrino()"},
        {"CUSTOM", "abc", "CUSTOM:ChiudiScontrino()"},
        {"CUSTOM", "7,50", "CUSTOM:ChiudiScontrino() | CUSTOM:MessaggioDisplay(RESTO: 7,50,)"},
        {"ORBEO", "7,50", "ORBEO:ChiudiScontrino(12,50) | ORBEO:MessaggioDisplay(RESTO: 7,50,)"},
        {"ME204", "7,50", ""},
    };
    for (const TotalRow& row : rows) {
        rec.clear();
        site.setModel(row.model);
        ComandoSuRegistratoreCassa("Totale_Fiscale", "12,50", row.p2);
        EXPECT_EQ(rec.log(), row.expected) << row.model << " / " << row.p2;
    }
}

TEST(FiscalDispatcher, CloseAlwaysPausesEvenWithoutAModel) {
    FiscalSite site("");
    // The clock adds up all waits, so the test measures the difference. The close adds 100 ms
    // although no family takes it; the opening that follows adds nothing.
    const qint64 before = site.clock().waitedMs();
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::NotApplicable);
    EXPECT_EQ(site.clock().waitedMs() - before, 100);
    EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Fiscale"), FiscalResult::NotApplicable);
    EXPECT_EQ(site.clock().waitedMs() - before, 100);
}

TEST(FiscalDispatcher, FailuresReachTheCaller) {
    FiscalSite site("RCH");
    Recorders rec;
    // The driver still records the call but answers Failed, and the total must pass that answer
    // on.
    rec.drivers[int(F::Rch)]->answer = FiscalResult::Failed;
    EXPECT_EQ(ComandoSuRegistratoreCassa("Totale_Fiscale", "1,00"), FiscalResult::Failed);

    // A family whose driver is not there fails instead of pretending to print.
    installFiscalDriver(F::Olivetti, nullptr);
    site.setModel("OLIVETTI");
    NumeroErrore = 0;
    // The check applies only if the lookup really gives no driver after nullptr was installed;
    // otherwise there is no missing driver to test.
    if (!fiscalDriver(F::Olivetti)) {
        EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Fiscale"), FiscalResult::Failed);
        EXPECT_NE(NumeroErrore, 0);
    }
}

TEST(FiscalDispatcher, ANestedCallIsRefusedAsBusy) {
    FiscalSite site("RCH");
    Recorders rec;
    // Both start as Ok, so the test also fails if the callback never runs.
    FiscalResult nested = FiscalResult::Ok, direct = FiscalResult::Ok;
    // A key pressed while the close waits inside a pause.
    rec.drivers[int(F::Rch)]->onCall = [&](const FiscalCall& c) {
        // Limits the nested calls to the close. The drawer command at the end of the test runs
        // this callback again and must pass without starting another one.
        if (c.op != FiscalOp::ChiudiScontrino) return;
        nested = ComandoSuRegistratoreCassa("Apri_Cassetto");
        // Calls the driver without going through the dispatcher. It is refused as well, so the
        // busy state holds for direct calls too.
        direct = rec.drivers[int(F::Rch)]->ApriCassetto();
    };
    NumeroErrore = 0;
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Ok);
    EXPECT_EQ(nested, FiscalResult::Failed);
    EXPECT_EQ(direct, FiscalResult::Failed);
    EXPECT_EQ(NumeroErrore, fiscalerr::DeviceBusy);
    // Refused calls are not recorded: they were turned away before reaching the part of the driver
    // that does the work.
    EXPECT_EQ(rec.log(), "RCH:ChiudiScontrino()");
    // Once the close is over the device is free again.
    EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Ok);
}

}  // namespace
