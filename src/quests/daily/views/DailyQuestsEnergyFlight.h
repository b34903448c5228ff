#pragma once
#include "platform/core/Random.h"

#include <memory>

namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class Node;
}
namespace platform::ui {
class Image;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}
namespace Orchardy::Scripts::Rewards {
class FieldCollectablesAnimationConfig;
class ICurrencyService;
class IGrantRewardService;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::UI {
template <typename T>
class CollectCurrencyAnimator;
}

namespace Orchardy::Scripts::Quests {

// Pays the energy of a daily claim: the true balance at once, so a save while
// the icons fly keeps it, and the counter's shown amount portion by portion as
// they land on the energy counter. Without a counter (or without the field's
// animation settings) the shown amount follows at once.
class DailyQuestsEnergyFlight {
public:
    struct Style {
        float spread = 1.f;
        float scale = 1.f;
        float speed = 1.f;
    };

    // Icons fly over `over`, which must outlive this object.
    DailyQuestsEnergyFlight(platform::scene::Node& over, std::shared_ptr<Rewards::ICurrencyService> currency,
                            std::shared_ptr<Rewards::IGrantRewardService> grants,
                            std::shared_ptr<MergeField::MergeFieldConfig> field);
    DailyQuestsEnergyFlight(const DailyQuestsEnergyFlight&) = delete;
    DailyQuestsEnergyFlight& operator=(const DailyQuestsEnergyFlight&) = delete;
    // A window closed mid-flight still leaves the counter right.
    ~DailyQuestsEnergyFlight();

    void Fly(int amount, const platform::render::Sprite* icon, const platform::scene::Node& from, Style style);

    // Energy promised but not yet shown.
    int inFlight() const { return *_inFlight; }

private:
    std::shared_ptr<Rewards::ICurrencyService> _currency;
    std::shared_ptr<Rewards::IGrantRewardService> _grants;
    std::shared_ptr<MergeField::MergeFieldConfig> _field;
    std::unique_ptr<Rewards::FieldCollectablesAnimationConfig> _config;
    platform::Random _random;
    std::unique_ptr<UI::CollectCurrencyAnimator<platform::ui::Image>> _animator;
    std::shared_ptr<int> _inFlight = std::make_shared<int>(0);
};

} // namespace Orchardy::Scripts::Quests
