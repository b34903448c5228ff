#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The "step" of every "boot_step" event the telemetry stand-in wrote, in order.
std::vector<std::string> BootSteps(const std::filesystem::path& jsonLines) {
    std::vector<std::string> steps;
    std::ifstream file(jsonLines);
    for (std::string line; std::getline(file, line);) {
        const auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_discarded() || record.value("name", "") != "boot_step") continue;
        for (const auto& param : record["params"])
            if (param.value("key", "") == "step") steps.push_back(param.value("value", ""));
    }
    return steps;
}

// The binary as a player starts it, headless, for the frames of 30 seconds.
TEST(BootToGameplay, TheRealBinaryBootsIntoGameplayAndReportsEachBootStep) {
    testsupport::TempDir dir;
    const auto data = dir / "data";
    // The device id file goes to the user's configuration folder; keep it in the test's own.
    const std::string command = "XDG_CONFIG_HOME=" + (dir / "config").string() + " " +
        std::string(FENNWICK_BINARY) + " --headless --frames 1800 --data-dir " + data.string() + " > " + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(dir / "out.txt");

    const std::string log = ReadAll(data / "fennwick.log");
    const auto exit = log.find("BootstrapGameState OnExit");
    const auto enter = log.find("GameplayGameState OnEnter");
    ASSERT_NE(enter, std::string::npos) << log;
    EXPECT_LT(exit, enter);
    EXPECT_NE(log.find("version 1.126"), std::string::npos);
    for (const char* step : {"loading scene built", "gate woken", "bindings installed", "container started"})
        EXPECT_NE(log.find(std::string("boot step: ") + step), std::string::npos) << step;
    // The project container is set up only once the gate let the boot through.
    EXPECT_LT(log.find("gate passed"), log.find("boot step: bindings installed"));
    // The story's chapters ran at gameplay entry.
    EXPECT_EQ(log.find("failed: "), std::string::npos) << log;
    EXPECT_EQ(log.find("[E]"), std::string::npos) << log;

    EXPECT_EQ(BootSteps(data / "analytics_events.jsonl"),
              (std::vector<std::string>{"gate_start", "online", "identity_start", "identity_done", "cloud_done", "content_start",
                                        "content_done", "consent_start", "consent_done", "scene_load", "loop_start",
                                        "loop_done"}));
}

} // namespace
