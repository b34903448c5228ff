#pragma once
#include "rewards/presentation/ISpriteSource.h"

#include <memory>
#include <string>

namespace platform::render { class ISpriteSource; }
namespace Orchardy::Scripts::Data { class IStaticDataService; }

namespace Orchardy::Scripts::Rewards {

// Sprite source "stickerPackConfig": the reward icon of the sticker pack
// whose id is the reward's id, from the sticker collection's asset settings.
class StickerPackConfigSpriteSource final : public ISpriteSource {
public:
    static constexpr const char* kType = "stickerPackConfig";

    // `sprites` null: the current interface's sprites at each look-up.
    explicit StickerPackConfigSpriteSource(std::shared_ptr<const Data::IStaticDataService> staticData,
                                           const platform::render::ISpriteSource* sprites = nullptr);

    const std::string& type() const override { return _type; }
    ResolvedRewardSprite Resolve(const RewardData& data) override;

private:
    std::string _type = kType;
    std::shared_ptr<const Data::IStaticDataService> _staticData;
    const platform::render::ISpriteSource* _sprites;
};

} // namespace Orchardy::Scripts::Rewards
