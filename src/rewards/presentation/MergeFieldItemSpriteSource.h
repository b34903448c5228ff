#pragma once
#include "rewards/presentation/ISpriteSource.h"

#include <memory>
#include <string>

namespace platform::render { class ISpriteSource; }
namespace Orchardy::Scripts::MergeField { class MergeFieldConfig; }

namespace Orchardy::Scripts::Rewards {

// Sprite source "itemConfig": a merge item's picture from the field
// configuration, scaled so its drawing fills the slot, with the max-level
// star of its chain's last item.
class MergeFieldItemSpriteSource final : public ISpriteSource {
public:
    static constexpr const char* kType = "itemConfig";

    // `sprites` null: the current interface's sprites at each look-up.
    explicit MergeFieldItemSpriteSource(std::shared_ptr<const MergeField::MergeFieldConfig> config,
                                        const platform::render::ISpriteSource* sprites = nullptr);

    const std::string& type() const override { return _type; }
    ResolvedRewardSprite Resolve(const RewardData& data) override;

private:
    std::string _type = kType;
    std::shared_ptr<const MergeField::MergeFieldConfig> _config;
    const platform::render::ISpriteSource* _sprites;
};

} // namespace Orchardy::Scripts::Rewards
