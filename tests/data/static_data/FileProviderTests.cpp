/*
 * Runs the folder-backed providers against a temporary directory, where a table name such as
 * levelConfig maps to Data/levelConfig.json under the given root. Both providers must return the
 * text unchanged and raise an error naming the file when it is absent.
 */
#include "data/static_data/PersistantFileProvider.h"
#include "data/static_data/ResourcesFileProvider.h"

#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace Orchardy::Scripts::Data;

TEST(FileProviderTest, ReadsTheJsonFileOfTheDataFolderAndNamesAMissingOne) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Data");
    std::ofstream(dir.path() / "Data" / "levelConfig.json") << "[]";

    const ResourcesFileProvider resources(dir.path());
    const PersistantFileProvider persistent(dir.path());
    // The list type is written out because the two pointers differ in type and would not deduce to
    // a common one.
    for (const IFileProvider* provider : std::initializer_list<const IFileProvider*>{&resources, &persistent}) {
        EXPECT_EQ(provider->GetFile("levelConfig"), "[]");
        try {
            provider->GetFile("weeklyGoals");
            // ADD_FAILURE does not return, so the second provider is still checked.
            ADD_FAILURE() << "a missing table must raise";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("weeklyGoals.json"));
        }
    }
}

TEST(FileProviderTest, NamesThatWouldLeaveTheDataFolderAreRefused) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Data");
    // This file really exists one level above Data, so "../secret" would be readable if the name
    // were simply joined to the path.
    std::ofstream(dir.path() / "secret.json") << "[]";
    const ResourcesFileProvider resources(dir.path());
    for (const char* name : {"../secret", "..", "", "sub/table", "C:table", "a\\b"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(resources.GetFile(name), std::runtime_error);
    }
}

} // namespace
