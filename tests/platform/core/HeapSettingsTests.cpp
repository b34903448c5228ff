#include "platform/core/HeapSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>

namespace {

// Bytes the allocator holds in blocks of their own pages.
size_t SeparateBytes() { return ::mallinfo2().hblkhd; }

TEST(HeapSettings, ABlockOfASheetsSizeGetsPagesOfItsOwnAfterALargerOneWasFreed) {
    ASSERT_TRUE(platform::KeepLargeBlocksSeparate());
    // A tall sheet comes and goes, then a smaller one is drawn.
    void* tall = std::malloc(18 << 20);
    ASSERT_NE(tall, nullptr);
    std::memset(tall, 1, 4096);
    std::free(tall);
    const size_t before = SeparateBytes();
    const size_t size = 2 * static_cast<size_t>(platform::kSeparateBlockBytes);
    void* sheet = std::malloc(size);
    ASSERT_NE(sheet, nullptr);
    std::memset(sheet, 1, 4096);
    EXPECT_GE(SeparateBytes(), before + size) << "held in the shared heap, where its hole would stay once freed";
    std::free(sheet);
    EXPECT_EQ(SeparateBytes(), before) << "its pages went back when it was freed";
}

} // namespace
#endif
