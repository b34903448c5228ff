#pragma once
#include "platform/json/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace appscreens {

// Copies the content in `assetsDir` to `content` (which must outlive the
// run), adds the chapters to its chapter file and points `assetsDir` there.
inline void UseFixtureChapters(std::filesystem::path& assetsDir, const std::filesystem::path& content,
                               const std::vector<const char*>& chapters) {
    std::filesystem::copy(assetsDir, content / "assets", std::filesystem::copy_options::recursive);
    const std::filesystem::path file = content / "assets/config/StoryConfig.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json config = nlohmann::json::parse(text.str());
    for (const char* chapter : chapters) config["storyChaptersJsons"].push_back(nlohmann::json::parse(chapter));
    ASSERT_TRUE(platform::json::AtomicFile::Write(file, config.dump()));
    assetsDir = content / "assets";
}

} // namespace appscreens
