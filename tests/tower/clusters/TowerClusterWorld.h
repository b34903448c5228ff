/*
 * Gives the cluster tests a small world of scenes, tweens and white sprites that moves only when a
 * test steps its frame loop. Fixtures inherit the world, build styles with MakeStyle and advance
 * time with Seconds or Frames, so timings are repeatable.
 */
#pragma once
#include "tower/clusters/ClusterStyleView.h"

#include "platform/core/FrameLoop.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenManager.h"
#include "platform/view/SpriteRenderer.h"

#include <SDL2/SDL.h>

#include <string>

namespace towertest {

using Orchardy::Scripts::Tower::ClusterStyleView;
using platform::scene::Node;

// A white texture; pixels per unit 10, so a size-n sprite is n / 10 units wide.
inline platform::render::Sprite WhiteSprite(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    return platform::render::Sprite::FromTexture(platform::render::Texture::Adopt(s, "white"), 10);
}

// A stepped frame loop with scenes and tweens, 60 frames a second.
struct TowerClusterWorld {
    // The member order matters: the scene manager and tweens are constructed with the loop, and
    // the scene comes from the manager. The loop must therefore be built first and destroyed last.
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("TowerScene");
    platform::tween::TweenManager tweens{&loop};

    void Frames(int n) { loop.Step(n, 1.0 / 60.0); }
    // Adding 0.5 before the cast rounds to the nearest frame: 1.15 s becomes 69 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    platform::view::SpriteRenderer* AddPiece(Node* style, const std::string& name, platform::Vector3 at, int w, int h,
                                             const std::string& tag = {}) {
        Node* piece = scene.CreateNode(name, style);
        piece->setLocalPosition(at);
        if (!tag.empty()) piece->setTag(tag);
        return piece->AddComponent<platform::view::SpriteRenderer>(WhiteSprite(w, h));
    }

    // A style of one w x h-unit body centred at `centre` and one light decoration.
    ClusterStyleView* MakeStyle(const std::string& name, platform::Vector2 centre, float w = 2, float h = 2,
                                Node* parent = nullptr) {
        // The root keeps its default position and `centre` only offsets the pieces, so a test can
        // move the root separately.
        Node* root = scene.CreateNode(name, parent);
        // Ten pixels per unit turn w = 2 into a 20-pixel sprite two units wide. The cast drops
        // fractions of a pixel, so sizes should be multiples of 0.1.
        AddPiece(root, "Body", {centre.x, centre.y, 0}, static_cast<int>(w * 10), static_cast<int>(h * 10));
        AddPiece(root, "Lamp", {centre.x, centre.y, 0}, 4, 4, ClusterStyleView::kLightDecorTag);
        auto* style = root->AddComponent<ClusterStyleView>();
        // Has to follow both AddPiece calls, so that the body and the lamp are already in place
        // when the style sets itself up.
        style->Setup();
        return style;
    }
};

} // namespace towertest
