#pragma once
#include "data/content/ContentService.h"

#include "platform/content/ContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/json/AtomicFile.h"
#include "platform/task/Scheduler.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace contentservicetest {

namespace fs = std::filesystem;

// Built-in content in a temp folder behind the real content system, and the
// game's content service over it, on a stepped frame loop.
struct ContentWorld {
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    fs::path builtin = dir / "assets";
    std::shared_ptr<platform::content::ContentSystem> system;
    std::shared_ptr<Orchardy::Scripts::Core::ContentService> service;

    ContentWorld() {
        fs::create_directories(builtin);
        system = std::make_shared<platform::content::ContentSystem>(loop, platform::content::ContentSettings{}, builtin,
                                                                    dir / "data", nullptr);
        service = std::make_shared<Orchardy::Scripts::Core::ContentService>(system);
    }

    void Write(const std::string& relative, const std::string& bytes) {
        fs::create_directories((builtin / relative).parent_path());
        ASSERT_TRUE(platform::json::AtomicFile::Write(builtin / relative, bytes));
    }

    int Refs(const std::string& address) const { return system->ReferenceCount(address); }

    // Steps whole seconds of game time at 60 frames a second.
    void Seconds(double seconds) { loop.Step(static_cast<int>(seconds * 60 + 0.5)); }
};

} // namespace contentservicetest
