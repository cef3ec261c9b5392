// The engine draws the symbologies it shares with the program's barcode encoders.
#include <gtest/gtest.h>

#include "labeldesigner/main/barcodebars.h"
#include "platform/labelengine/barcodes.h"
#include "trade/barcode/barcodeencoder.h"

using namespace labelengine;

TEST(BarcodeBarsTest, SharedSymbologiesUseTheProgramsEncoders) {
    struct Case { int symbology; const char* data; const char* type; const char* full; };
    const Case cases[] = {
        {Code39, "ABC-1", "39", "ABC-1"},       {Code39LibraryLR, "LIB 1", "39", "LIB 1"},
        {Code128B, "abc 123", "128B", "abc 123"}, {Interleaved2of5, "123456", "2/5INT", "123456"},
        {Ean13, "400638133393", "EAN13", "4006381333931"}, {Ean8, "96385074", "EAN8", "96385074"},
    };
    for (const Case& c : cases) {
        const QString bars = labeldesigner::sharedBarPattern(c.symbology, c.data);
        EXPECT_FALSE(bars.isEmpty()) << c.data;
        EXPECT_EQ(bars, barcode::codifica_barre(c.type, c.full)) << c.data;
    }
    const QString upc = labeldesigner::sharedBarPattern(UpcA, "036000291452");
    EXPECT_FALSE(upc.contains('/'));
    EXPECT_TRUE(barcode::codifica_barre("UPC/A", "03600029145").startsWith(upc));
    EXPECT_TRUE(labeldesigner::sharedBarPattern(Postnet, "12345").isEmpty());
    EXPECT_TRUE(labeldesigner::sharedBarPattern(Ean13, "12").isEmpty());  // an encoder error draws no bars

    labeldesigner::installBarcodeBars();
    EXPECT_EQ(barPattern(Ean8, "9638507"), barcode::codifica_barre("EAN8", "96385074"));
    setBarEncoder(nullptr);
    EXPECT_TRUE(barPattern(Ean8, "9638507").isEmpty());
}
