/*
 * Follows a library key through its states: declared with a file, read at the first Find, dropped
 * when that read fails, or replaced by a later Add, LoadFile or Declare. The tests use real files
 * in a temporary folder and change or withhold them between calls, so the result of a Find shows
 * whether the file was read and when.
 */
#include "SkeletonFixture.h"

#include "platform/skeleton/SkeletonLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using platform::skeleton::SkeletonLibrary;

namespace {

class SkeletonLibraryFiles : public ::testing::Test {
protected:
    // The process id and test name keep runs in parallel out of each other's folder. Removing it
    // first clears what an aborted run with the same id may have left.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("fw-skeleton-library-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Replaces a file that already exists. The stream is a temporary, so the text is flushed and
    // the file closed before the path is returned.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = folder_ / name;
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(SkeletonLibraryFiles, ADeclaredSkeletonIsReadAtItsFirstFindAndOnlyThen) {
    SkeletonLibrary library;
    const auto file = folder_ / "arm.json";
    // Nothing is there yet: a declaration must not read it.
    library.Declare("skeletons/arm", file, nullptr);
    EXPECT_TRUE(library.Knows("skeletons/arm"));
    EXPECT_FALSE(library.Knows("skeletons/leg"));
    EXPECT_EQ(library.Find("skeletons/leg"), nullptr);
    Write("arm.json", skeletontest::kArmJson);

    const SkeletonLibrary::Entry* first = library.Find("skeletons/arm");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->data, nullptr);
    ASSERT_NE(first->mixes, nullptr);
    // Read once: a later change to the file is not seen, and the entry stays the same.
    Write("arm.json", "{ broken");
    // Compares addresses: a second read would have met the broken text, and a rebuilt entry could
    // have moved.
    EXPECT_EQ(library.Find("skeletons/arm"), first);

    // The same skeleton a file read at once gives.
    SkeletonLibrary eager;
    Write("eager.json", skeletontest::kArmJson);
    ASSERT_TRUE(eager.LoadFile("skeletons/arm", folder_ / "eager.json", nullptr).ok());
    const auto& lazy = *first->data;
    const auto& read = *eager.Find("skeletons/arm")->data;
    ASSERT_EQ(lazy.bones.size(), read.bones.size());
    for (size_t i = 0; i < read.bones.size(); ++i) EXPECT_EQ(lazy.bones[i].name, read.bones[i].name);
    ASSERT_EQ(lazy.animations.size(), read.animations.size());
    // With the counts equal and the names distinct, finding each name shows that both sets match,
    // whatever their order.
    for (const auto& animation : read.animations) EXPECT_NE(lazy.FindAnimation(animation.name), nullptr) << animation.name;
}

TEST_F(SkeletonLibraryFiles, ABrokenDeclaredFileLeavesTheKeyWithoutASkeleton) {
    SkeletonLibrary library;
    library.Declare("skeletons/bad", Write("bad.json", R"({"bones": [{"name": "root", "parent": "nowhere"}]})"), nullptr);
    library.Declare("skeletons/missing", folder_ / "missing.json", nullptr);
    for (const char* key : {"skeletons/bad", "skeletons/missing"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(library.Find(key), nullptr);
        // Tried once, as a failed LoadFile: the key is gone, and a second look reads nothing.
        EXPECT_FALSE(library.Knows(key));
        // The bad file is now valid, so a second read would succeed for "skeletons/bad"; null
        // shows that none takes place.
        Write("bad.json", skeletontest::kArmJson);
        EXPECT_EQ(library.Find(key), nullptr);
    }
}

TEST_F(SkeletonLibraryFiles, AddingOrLoadingAKeyReplacesItsDeclaration) {
    SkeletonLibrary library;
    const auto arm = Write("arm.json", skeletontest::kArmJson);
    // The declared file does not exist. Had the declaration survived the Add, Find would try to
    // read it and give null.
    library.Declare("a", folder_ / "missing.json", nullptr);
    library.Add("a", skeletontest::LoadArm(), nullptr);
    ASSERT_NE(library.Find("a"), nullptr);

    library.Declare("b", folder_ / "missing.json", nullptr);
    ASSERT_TRUE(library.LoadFile("b", arm, nullptr).ok());
    ASSERT_NE(library.Find("b"), nullptr);

    // A declaration after a skeleton was added is what the key then has.
    library.Declare("a", folder_ / "missing.json", nullptr);
    // The reverse case: the skeleton added earlier must not show through once the newer
    // declaration has failed to load.
    EXPECT_EQ(library.Find("a"), nullptr);
}

} // namespace
