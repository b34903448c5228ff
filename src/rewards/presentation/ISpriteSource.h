#pragma once
#include <string>

namespace Orchardy::Scripts::Rewards {

class RewardData;
struct ResolvedRewardSprite;

// Pictures of one family of rewards (merge items, pot skins, sticker packs),
// chosen by the key an entry's `spriteSource` names.
class ISpriteSource {
public:
    virtual ~ISpriteSource() = default;
    virtual const std::string& type() const = 0;
    virtual ResolvedRewardSprite Resolve(const RewardData& data) = 0;
};

} // namespace Orchardy::Scripts::Rewards
