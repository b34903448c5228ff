#pragma once
// A phone screen drawn off-screen for screenshot tests: the frame loop and
// its services, one scene, the UI with the shipped fonts and the window kit,
// and helpers that read the drawn pixels back. Header-only: the test binaries
// that use it link the platform libraries, the support library does not.
#include "platform/core/FrameLoop.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/text/FontLibrary.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"
#include "support/KitSprites.h"
#include "support/ScreenshotPixels.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

// The kit and the UI components are in place; a test loads its extra atlas
// (scaled by `width / 1080`) and registers its own components.
struct ScreenshotWorld {
    int width, height;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::text::FontLibrary fonts;
    platform::render::TextureCache textures;
    KitSprites sprites;
    std::shared_ptr<platform::scene::ComponentRegistry> components =
        std::make_shared<platform::scene::ComponentRegistry>();
    platform::scene::TemplateRegistry templates{*components};
    platform::scene::Scene& scene = scenes.CreateScene("Screen");
    platform::view::SceneRenderer sceneRenderer{scenes};
    platform::render::SoftwareDevice device;
    platform::view::FramePresenter presenter{loop, sceneRenderer, device};
    const std::filesystem::path assets = SourceDir() / "assets" / "ui";

    ScreenshotWorld(int w, int h) : width(w), height(h), device(w, h) {
        ui.MakeCurrent();
        ui.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        fonts.RegisterDejaVu();
        ui.SetFonts(&fonts);
        EXPECT_TRUE(sprites.kit.Load(assets / "kit" / "KitSpriteAtlas.json", textures, scale()));
        ui.SetSprites(&sprites);
        sceneRenderer.SetUi(&ui);
        platform::ui::RegisterUiComponents(*components);
    }

    // Sprites are drawn for a 1080-wide screen.
    float scale() const { return static_cast<float>(width) / 1080.0f; }

    platform::scene::Node* Spawn(const std::string& key, const std::string& json) {
        const auto loaded = templates.Load(key, nlohmann::json::parse(json));
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        return loaded.ok() ? templates.Instantiate(*loaded.value, scene) : nullptr;
    }
    platform::scene::Node* SpawnFile(const std::filesystem::path& file) {
        const auto loaded = templates.LoadFile(file.stem().string(), file);
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        return loaded.ok() ? templates.Instantiate(*loaded.value, scene) : nullptr;
    }

    // (x, y) from the bottom-left, as the world corners are.
    platform::render::Rgba8 At(float x, float y) const {
        return device.ReadPixel(static_cast<int>(x), height - 1 - static_cast<int>(y));
    }
    struct Box {
        float left, bottom, right, top;
    };
    static Box BoundsOf(const platform::scene::Node& node) {
        platform::Vector3 c[4];
        node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    int Count(const Box& b, uint32_t rgb, int tolerance = 30) const {
        int n = 0;
        for (int y = static_cast<int>(b.bottom); y < static_cast<int>(b.top); ++y)
            for (int x = static_cast<int>(b.left); x < static_cast<int>(b.right); ++x)
                if (x >= 0 && y >= 0 && x < width && y < height && NearColor(At(x, y), rgb, tolerance)) ++n;
        return n;
    }
    platform::render::Rgba8 CentreOf(const platform::scene::Node& node) const {
        const Box b = BoundsOf(node);
        return At((b.left + b.right) / 2, (b.bottom + b.top) / 2);
    }
};

} // namespace testsupport
