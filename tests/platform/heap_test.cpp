// The heap's large blocks, as the program sets them at its start.
#include "platform/heap.h"

#include <cstdlib>
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>

namespace {

// Whether a block of a megabyte, taken after a far larger one was freed, is mapped on its own and
// given back when freed.
bool aMegabyteIsMappedApart() {
    void* larger = std::malloc(24u << 20);
    if (!larger) return false;
    static_cast<volatile char*>(larger)[0] = 1;
    std::free(larger);
    const size_t mapped = mallinfo2().hblks;
    void* block = std::malloc(1u << 20);
    if (!block) return false;
    static_cast<volatile char*>(block)[0] = 1;
    const bool apart = mallinfo2().hblks == mapped + 1;
    std::free(block);
    return apart && mallinfo2().hblks == mapped;
}

}  // namespace

// Left to itself the C library raises its mapping size to the largest block freed, and takes the
// next blocks of that size from the heap, where they stay held. In a process of its own, as the
// program's start finds its heap.
TEST(Heap, LargeBlocksStayMappedApartAfterALargerOneIsFreed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::mapLargeBlocksApart();
            std::exit(aMegabyteIsMappedApart() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
#endif
