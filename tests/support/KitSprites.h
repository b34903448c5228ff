#pragma once
#include "platform/render/SpriteAtlas.h"

#include <string_view>

namespace testsupport {

// The kit atlas and one more atlas of the screen under test as one sprite source.
struct KitSprites : platform::render::ISpriteSource {
    platform::render::SpriteAtlas kit, extra;
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        const platform::render::Sprite* found = kit.FindSprite(name);
        return found ? found : extra.FindSprite(name);
    }
};

} // namespace testsupport
