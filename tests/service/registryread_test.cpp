#include "service/registryread.h"

#include "platform/registrystore.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

using platform::RegistryRoot;
using platform::RegistryValue;

// The value as a 255-byte buffer gives it: whole up to 254 characters, else nothing.
TEST(LeggiChiaveRegistro, ValuesUpTo254CharactersComeWhole) {
    SiteFixture site;
    platform::RegistryStore store = platform::stationRegistry();
    store.createKey(RegistryRoot::ClassesRoot, "Excel.Application\\CLSID");
    struct Case {
        const char* name;
        QString value;
        QString expected;
    } cases[] = {{"", "{00024500-0000-0000-C000-000000000046}", "{00024500-0000-0000-C000-000000000046}"},
                 {"v254", QString(254, 'a'), QString(254, 'a')},
                 {"v255", QString(255, 'a'), ""},
                 {"vuoto", "", ""}};
    for (const Case& c : cases)
        store.setValue(RegistryRoot::ClassesRoot, "Excel.Application\\CLSID", c.name, RegistryValue::text(c.value));
    for (const Case& c : cases)
        EXPECT_EQ(LeggiChiaveRegistro(0x80000000u, "Excel.Application\\CLSID", c.name), c.expected) << c.name;
    // A list of strings comes as the code page's text does: its strings with their zeros, less the last.
    store.setValue(RegistryRoot::ClassesRoot, "Excel.Application\\CLSID", "lista",
                   RegistryValue::text(QString::fromUtf16(u"a\0b\0", 4), platform::RegType::MultiSz));
    EXPECT_EQ(LeggiChiaveRegistro(0x80000000u, "Excel.Application\\CLSID", "lista"), QString::fromUtf16(u"a\0b\0", 4));
    EXPECT_EQ(LeggiChiaveRegistro(0x80000000u, "Excel.Application\\CLSID", "manca"), "");
    EXPECT_EQ(LeggiChiaveRegistro(0x80000000u, "Word.Application\\CLSID", ""), "");
    EXPECT_EQ(LeggiChiaveRegistro(0x12345u, "Excel.Application\\CLSID", ""), "");
}
