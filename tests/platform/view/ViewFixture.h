/*
 * Provides the common ground for view tests: a small scene rendered by a software device, with
 * helpers to paint textures, place sprites and compare pixels. A test adds nodes, steps the loop
 * through the fixture, then reads the device in world coordinates. Scale ties the helpers
 * together: ten texture pixels, one world unit and ten output pixels are the same length.
 */
#pragma once
#include "platform/core/FrameLoop.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/Camera.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"
#include "platform/view/SpriteRenderer.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace viewtest {

using platform::Color;
using platform::render::Rgba8;
using platform::scene::Node;

// A texture painted by `paint(x, row)`, rows from the image's top.
inline std::shared_ptr<platform::render::Texture> Paint(int w, int h, const std::function<Rgba8(int, int)>& paint) {
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any platform, which the
    // byte writes below rely on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba8 c = paint(x, y);
            // Rows are stepped by pitch, not by w * 4, because SDL may pad them.
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return platform::render::Texture::Adopt(s, "painted");
}

// One world unit is 10 texture pixels and, through the fixture's camera, 10 output pixels.
inline platform::render::Sprite SolidSprite(Rgba8 c, int size = 10) {
    return platform::render::Sprite::FromTexture(Paint(size, size, [c](int, int) { return c; }), 10);
}

// Compares red, green and blue separately and ignores alpha. With the default tolerance 100
// matches 103 but not 104, which absorbs rounding in blending.
inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Str(Rgba8 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ")";
}

// Sprites by name, as an atlas hands them to templates.
struct NamedSprites final : platform::render::ISpriteSource {
    // The transparent comparator lets find take a string_view without building a string. Map
    // entries don't move, so a returned pointer stays valid while other sprites are added.
    std::map<std::string, platform::render::Sprite, std::less<>> sprites;
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        auto it = sprites.find(name);
        return it == sprites.end() ? nullptr : &it->second;
    }
};

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kGrey{40, 40, 40, 255};

// A 100 x 100 off-screen frame looking at one scene through one camera that
// shows 10 x 10 world units (world origin at the centre pixel), cleared grey.
struct ViewFixture {
    // Declaration order matters: each member below is built from ones above it, and destruction
    // runs in reverse.
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Main");
    platform::view::SceneRenderer sceneRenderer{scenes};
    platform::render::SoftwareDevice device{100, 100};
    platform::view::FramePresenter presenter{loop, sceneRenderer, device};
    platform::view::Camera* camera = nullptr;

    ViewFixture() {
        sceneRenderer.background = Color::FromRgba8(kGrey.r, kGrey.g, kGrey.b);
        Node* node = scene.CreateNode("Camera");
        camera = node->AddComponent<platform::view::Camera>();
        // Orthographic size is half the view's height, so 5 shows 10 units across 100 pixels, or
        // 10 pixels a unit.
        camera->camera().orthographicSize = 5;
    }

    platform::view::SpriteRenderer* AddSprite(const std::string& name, Rgba8 colour, platform::Vector3 position = {}) {
        Node* node = scene.CreateNode(name);
        node->setLocalPosition(position);
        return node->AddComponent<platform::view::SpriteRenderer>(SolidSprite(colour));
    }

    // Pixel at world point (x, y).
    Rgba8 At(float x, float y) const {
        // World y points up and rows count down. The extra -1 picks the row just above the centre
        // line, so (0, 0) reads pixel (50, 49) and (1, 2) reads (60, 29).
        return device.ReadPixel(static_cast<int>(50 + x * 10), static_cast<int>(50 - y * 10 - 1));
    }

    // One loop step also draws, so pixels can be read straight afterwards.
    void Frame() { loop.Step(1); }
};

} // namespace viewtest

// A macro, so a failure is reported at the caller's line and more text can be streamed after it.
// Both arguments are evaluated again when the check fails, so they should have no side effects.
#define EXPECT_COLOUR(actual, expected)                                                                  \
    EXPECT_TRUE(viewtest::Near((actual), (expected))) << "is " << viewtest::Str(actual) << ", expected " \
                                                      << viewtest::Str(expected)
