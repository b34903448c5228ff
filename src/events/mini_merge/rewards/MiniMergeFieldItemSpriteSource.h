#pragma once
#include "rewards/presentation/ISpriteSource.h"

#include <functional>
#include <string>

namespace platform::render {
class ISpriteSource;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeEventDirectory;

// Sprite source "miniMergeItemConfig": a board item reward drawn from the
// skin of the running mini-merge event (its own chains, not the shared ones).
class MiniMergeFieldItemSpriteSource final : public Rewards::ISpriteSource {
public:
    static constexpr const char* kType = "miniMergeItemConfig";
    // The directory is made when first needed, so it is asked for lazily.
    using DirectoryGetter = std::function<MiniMergeEventDirectory*()>;

    // `sprites` null: the current interface's sprites at each look-up.
    explicit MiniMergeFieldItemSpriteSource(DirectoryGetter directory, const platform::render::ISpriteSource* sprites = nullptr)
        : _directory(std::move(directory)), _sprites(sprites) {}

    const std::string& type() const override { return _type; }
    Rewards::ResolvedRewardSprite Resolve(const Rewards::RewardData& data) override;

private:
    std::string _type = kType;
    DirectoryGetter _directory;
    const platform::render::ISpriteSource* _sprites;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
