// The open dialog's file types with two shell plug-ins.
#include <gtest/gtest.h>

#include "labeldesigner/commands/openfilter.h"
#include "labeldesigner/shell/shelladdinmgr.h"

using namespace labeldesigner;

namespace {

TEST(OpenDialogTypes, FilterRangesWithTwoPlugIns) {
    TShellAddIn tape, badge;
    tape.openFilter = "Tape Labels (*.KVL)|*.KVL";
    tape.defaultExtension = "KVL";
    badge.openFilter = "Badges (*.BDG)|*.BDG|Old Badges (*.OBD)|*.OBD";
    badge.defaultExtension = "BDG";
    const std::vector<TShellAddIn*> both{&tape, &badge};
    struct Case {
        const char* label;
        TShellAddIn* active;
        bool labelFilesOnly, editor;
        int tapeFirst, tapeEnd, badgeFirst, badgeEnd;
        const char* extension;
        int entries;
    } cases[] = {
        // the label types 1..3, then the plug-ins in list order
        {"label editor", nullptr, false, true, 4, 5, 5, 7, "NVL", 6},
        {"label files only", nullptr, true, true, 0, 0, 0, 0, "NVL", 3},
        // the active plug-in first, the other after it, the label types last
        {"badge view", &badge, false, true, 3, 4, 1, 3, "BDG", 6},
        {"tape view, no label printer", &tape, false, false, 1, 2, 2, 4, "KVL", 3},
    };
    for (const Case& c : cases) {
        const OpenDialogTypes t = BuildOpenDialogTypes(both, c.active, c.labelFilesOnly, c.editor);
        EXPECT_EQ(tape.firstFilterIndex, c.tapeFirst) << c.label;
        EXPECT_EQ(tape.filterIndexEnd, c.tapeEnd) << c.label;
        EXPECT_EQ(badge.firstFilterIndex, c.badgeFirst) << c.label;
        EXPECT_EQ(badge.filterIndexEnd, c.badgeEnd) << c.label;
        EXPECT_EQ(t.defaultExtension, c.extension) << c.label;
        EXPECT_EQ(t.dialogAddIn, c.labelFilesOnly ? nullptr : c.active) << c.label;
        EXPECT_EQ(t.filter.count('|') / 2 + 1, c.entries) << c.label;
    }
    // choosing the second plug-in's type switches to it; a label type to none
    BuildOpenDialogTypes(both, nullptr, false, true);
    EXPECT_EQ(PlugInForFilterIndex(both, 4), &tape);
    EXPECT_EQ(PlugInForFilterIndex(both, 6), &badge);
    EXPECT_EQ(PlugInForFilterIndex(both, 6, &badge), nullptr);
    EXPECT_EQ(PlugInForFilterIndex(both, 2), nullptr);
}

}  // namespace
