#pragma once
#include "rewards/presentation/ISpriteSource.h"

#include <map>
#include <string>

namespace platform::render { class ISpriteSource; }

namespace Orchardy::Scripts::Rewards {

// Which picture stands for a container: features name their containers by a
// fixed prefix and a run-time tail (a config id, a slot, a sku), so the art is
// chosen by the longest prefix of the container's id that the table names.
struct ContainerArt {
    // Drawn for a container no prefix names: a plain chest, never an empty square.
    std::string fallbackSprite;
    std::map<std::string, std::string, std::less<>> spriteByIdPrefix;

    // The sprite name for a container id.
    const std::string& SpriteNameFor(std::string_view containerId) const;
};

// Sprite source "containerArt": the chest or bundle art of a container reward,
// looked up by name in `sprites` (null: the current interface's sprites at
// each look-up). A name the sprites do not hold gives no picture and a warning.
class ContainerArtSpriteSource final : public ISpriteSource {
public:
    static constexpr const char* kType = "containerArt";

    explicit ContainerArtSpriteSource(ContainerArt art, const platform::render::ISpriteSource* sprites = nullptr);

    const std::string& type() const override { return _type; }
    ResolvedRewardSprite Resolve(const RewardData& data) override;

private:
    std::string _type = kType;
    ContainerArt _art;
    const platform::render::ISpriteSource* _sprites;
};

} // namespace Orchardy::Scripts::Rewards
