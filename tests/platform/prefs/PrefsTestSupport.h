#pragma once
#include "platform/prefs/SqlitePreferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace prefstest {

// Opens a store that must open cleanly; a test that gets anything else has
// nothing meaningful to check.
inline std::unique_ptr<platform::prefs::SqlitePreferences> OpenClean(const std::filesystem::path& file) {
    auto result = platform::prefs::SqlitePreferences::Open(file);
    EXPECT_EQ(result.status, platform::prefs::OpenStatus::Opened) << (result.problems.empty() ? "" : result.problems.front());
    EXPECT_TRUE(result.problems.empty());
    return std::move(result.store);
}

} // namespace prefstest
