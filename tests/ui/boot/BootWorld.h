/*
 * Extends the widget world with the shipped failure popup, loaded from the source tree, so the
 * tests exercise the real template.
 */
#pragma once
#include "../widgets/WidgetWorld.h"

#include "ui/boot/BootFailureView.h"

#include "support/TempDir.h"

namespace boottest {

// The shipped popup template in a headless interface scene.
struct BootWorld : widgettest::WidgetWorld {
    // A failed load records a test failure and returns null, which callers must check.
    platform::scene::Node* SpawnPopup() {
        const auto file = testsupport::SourceDir() / "assets" / "ui" / "boot" / "BootFailureView.json";
        const auto loaded = templates.LoadFile("boot/BootFailureView", file);
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        if (!loaded.ok()) return nullptr;
        return templates.Instantiate(*loaded.value, scene);
    }
};

} // namespace boottest
