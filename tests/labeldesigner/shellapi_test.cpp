// The shell plug-in contract: late binding by the dispatch ids, whose order is not the vtable's.
#include <gtest/gtest.h>

#include "labeldesigner/shellapi/shellapi.h"

using namespace labeldesigner::shellapi;
using platform::com::DISPID;

TEST(ShellApi, DispatchIdsFollowTheTypeLibraryNotTheVtable) {
    // The counts come first and stop the test on a mismatch, because the lines below index the
    // tables and pass these counts as their length.
    ASSERT_EQ(kShellExtensibleMethods, 69u);
    ASSERT_EQ(kTapeShellExtMethods, 17u);
    EXPECT_STREQ(kShellExtensibleNames[2].name, "SetSize");
    EXPECT_EQ(kShellExtensibleNames[2].id, 201);
    // Entries 15 and 16 are neighbours in the table, but their ids are crossed: 217 and then 216.
    // An id can't be worked out from a position.
    EXPECT_STREQ(kShellExtensibleNames[15].name, "GetFocusHandle");
    EXPECT_STREQ(kShellExtensibleNames[16].name, "BeforePreviewDlg");
    const struct {
        const char* name;
        DISPID id;
    } byName[] = {{"onstart", 202}, {"OnOpenURL", 269}, {"GetFocusHandle", 217}, {"BeforePreviewDlg", 216}};
    for (const auto& c : byName) {
        // Set back for each name, so an id left by the lookup before can't pass for this one.
        DISPID id = 0;
        EXPECT_EQ(platform::com::findDispId(kShellExtensibleNames, kShellExtensibleMethods, c.name, &id), platform::com::S_OK);
        EXPECT_EQ(id, c.id) << c.name;
    }
    DISPID id = 0;
    // The name with the p is the one the contract knows; the b spelling is refused.
    EXPECT_EQ(platform::com::findDispId(kTapeShellExtNames, kTapeShellExtMethods, "AddTapStop", &id), platform::com::S_OK);
    EXPECT_EQ(id, 212);
    EXPECT_EQ(platform::com::findDispId(kTapeShellExtNames, kTapeShellExtMethods, "AddTabStop", &id),
              platform::com::DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ctFSShadow, 1024);
}
