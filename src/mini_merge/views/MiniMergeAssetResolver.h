#pragma once
#include "platform/render/Sprite.h"

#include <map>
#include <memory>
#include <string>

namespace platform::render {
class ISpriteSource;
}

namespace Orchardy::Scripts::MiniMerge {

class IMiniMergeAuxItemConfigSource;
class MiniMergeEventConfig;

// Item id to picture: the skin's own items first, then the auxiliary source's.
class MiniMergeAssetResolver {
public:
    // `sprites` turns the configs' picture names into pictures; the auxiliary source may be null.
    MiniMergeAssetResolver(std::shared_ptr<const IMiniMergeAuxItemConfigSource> auxItemConfigSource,
                           const platform::render::ISpriteSource* sprites);

    // Fills the map from the skin's chains; content faults are logged and skipped.
    void ResolveFrom(const MiniMergeEventConfig& config);
    // Null when no picture is known for the id.
    const platform::render::Sprite* GetSprite(const std::string& itemId) const;

    const std::map<std::string, platform::render::Sprite>& sprites() const { return _sprites; }

private:
    const platform::render::Sprite* Lookup(const std::string& name) const;

    std::shared_ptr<const IMiniMergeAuxItemConfigSource> _auxItemConfigSource;
    const platform::render::ISpriteSource* _spriteSource;
    std::map<std::string, platform::render::Sprite> _sprites;
};

} // namespace Orchardy::Scripts::MiniMerge
