/*
 * Adds the common windows to the widget test world: it registers their components, spawns shipped
 * templates by name and counts matching lines in the recent log.
 */
#pragma once
#include "ui/common_windows/CommonWindowComponents.h"
#include "ui/widgets/WidgetWorld.h"

#include "platform/core/Log.h"
#include "support/TempDir.h"
#include "ui/windows/WindowComponents.h"

#include <filesystem>
#include <string>

namespace commonwindowstest {

// The widget world with the common windows' components and their shipped templates.
struct CommonWindowsWorld : widgettest::WidgetWorld {
    CommonWindowsWorld() {
        // The shipped templates use these component types, so they are registered before
        // SpawnShipped can be called.
        Orchardy::Scripts::Core::RegisterCommonWindowComponents(components);
        Orchardy::Scripts::Core::RegisterWindowComponents(components);
    }

    platform::scene::Node* SpawnShipped(const std::string& name) {
        const auto file = testsupport::SourceDir() / "assets" / "ui" / "common" / (name + ".json");
        // A template that does not load is reported as a failure and gives null, which the caller
        // must check.
        const auto loaded = templates.LoadFile(name, file);
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        return loaded.ok() ? templates.Instantiate(*loaded.value, scene) : nullptr;
    }

    static int CountLogged(const std::string& text) {
        // Lines logged by earlier tests in the same process can be counted too, so the text has to
        // be particular to the test.
        int n = 0;
        for (const std::string& line : platform::Log::RecentLines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
};

} // namespace commonwindowstest
