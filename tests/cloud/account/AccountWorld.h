/*
 * Draws real interface templates with a software device, so tests can measure the pixels that come
 * out. SpawnFile loads a template from the source tree into the inherited scene, and Capture has
 * the presenter put a frame into a PNG. BoundsOf then turns a node into a pixel rectangle, and At
 * and Count read the device inside it. Tests call Capture before they read pixels, so that the
 * device holds a frame of the scene as it stands.
 */
#pragma once
#include "ui/widgets/WidgetWorld.h"

#include "cloud/account/CloudAccountComponents.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"
#include "support/TempDir.h"
#include "ui/windows/WindowComponents.h"

#include <cstdlib>
#include <filesystem>

namespace accounttest {

using platform::render::Rgba8;

// The tolerance is inclusive and holds for each channel by itself. The cast to int keeps the
// difference signed; with uint32_t a darker pixel would wrap round to a huge value.
inline bool Near(Rgba8 pixel, uint32_t rgb, int tolerance) {
    return std::abs(pixel.r - static_cast<int>((rgb >> 16) & 0xFF)) <= tolerance &&
           std::abs(pixel.g - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(pixel.b - static_cast<int>(rgb & 0xFF)) <= tolerance;
}

// Screenshots are kept in the system's temporary folder, to be looked at.
inline std::filesystem::path ShotPath(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "fennwick-screens";
    std::filesystem::create_directories(dir);
    return dir / name;
}

struct PixelRect {
    int left, bottom, right, top;
};

// Corner 0 gives left and bottom, corner 2 right and top, with fractions cut off. The node must
// have a RectTransform, since the result is not checked.
inline PixelRect BoundsOf(const platform::scene::Node& node) {
    platform::Vector3 corners[4];
    node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
    return {static_cast<int>(corners[0].x), static_cast<int>(corners[0].y), static_cast<int>(corners[2].x),
            static_cast<int>(corners[2].y)};
}

// The shipped cloud templates in a headless interface scene, drawn by the
// software renderer at a phone's size.
struct AccountWorld : widgettest::WidgetWorld {
    AccountWorld(int width, int height) : width(width), height(height), device(width, height), presenter(loop, renderer, device) {
        ui.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        renderer.SetUi(&ui);
        Orchardy::Scripts::Cloud::RegisterCloudAccountComponents(components);
        // The windows grow in and shrink away as they do in the game.
        Orchardy::Scripts::Core::RegisterWindowComponents(components);
    }

    platform::scene::Node* SpawnFile(const std::string& name) {
        const auto file = testsupport::SourceDir() / "assets" / "ui" / "cloud" / (name + ".json");
        const auto loaded = templates.LoadFile("cloud/" + name, file);
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        if (!loaded.ok()) return nullptr;
        return templates.Instantiate(*loaded.value, scene);
    }

    // Scene y counts up from the bottom while device rows count down from the top: at height 1920,
    // y 0 reads row 1919.
    Rgba8 At(int x, int y) const { return device.ReadPixel(x, height - 1 - y); }
    // Right and top are exclusive, and the rectangle is clipped to the screen, so a node partly
    // outside it is counted only where it shows.
    int Count(const PixelRect& r, uint32_t rgb, int tolerance) const {
        int n = 0;
        for (int y = std::max(r.bottom, 0); y < std::min(r.top, height); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, width); ++x)
                if (Near(At(x, y), rgb, tolerance)) ++n;
        return n;
    }
    bool Capture(const std::string& name) {
        return presenter.Capture(ShotPath(name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png"));
    }

    // The presenter is built from the renderer and the device, so it has to stay declared after
    // both.
    int width, height;
    platform::view::SceneRenderer renderer{scenes};
    platform::render::SoftwareDevice device;
    platform::view::FramePresenter presenter;
};

} // namespace accounttest
