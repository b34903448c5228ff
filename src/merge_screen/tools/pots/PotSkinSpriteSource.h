#pragma once
#include "rewards/presentation/ISpriteSource.h"

#include <memory>
#include <string>

namespace platform::render { class ISpriteSource; }

namespace Orchardy::Scripts::MergeScreen::Tools {

class PotTableRenderingConfig;

// Sprite source "potConfig": a pot reward shows the icon of the skin named by
// its id, unscaled and never as a chain's last level.
class PotSkinSpriteSource final : public Rewards::ISpriteSource {
public:
    static constexpr const char* kType = "potConfig";

    // `sprites` null: the current interface's sprites at each look-up.
    explicit PotSkinSpriteSource(std::shared_ptr<const PotTableRenderingConfig> config,
                                 const platform::render::ISpriteSource* sprites = nullptr);

    const std::string& type() const override { return _type; }
    Rewards::ResolvedRewardSprite Resolve(const Rewards::RewardData& data) override;

private:
    std::string _type = kType;
    std::shared_ptr<const PotTableRenderingConfig> _config;
    const platform::render::ISpriteSource* _sprites;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
