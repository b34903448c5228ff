#pragma once
#include "rewards/presentation/ICustomRewardView.h"
#include "rewards/records/RewardData.h"
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <string>
#include <vector>

namespace platform::scene { class ComponentSettings; }
namespace platform::ui { class Image; class Text; }

namespace Orchardy::Scripts::Rewards {

// A sample of a presenter entry's own view: the count as a plain number and
// icons that take turns punching their scale, one after another, for as long
// as they live. Settings: "amountText" (path of the label, optional),
// "icons" (array of paths of images).
class CustomPrefabCustomRewardViewExample : public Core::InnerView<RewardData>, public ICustomRewardView {
public:
    static constexpr float _ICON_PUNCH_INTERVAL = 1.0f;
    static constexpr float _ICON_PUNCH_DELAY = 0.1f;
    static constexpr float _ICON_PUNCH_DURATION = 0.5f;
    static constexpr float kPunchStrength = 0.1f;

    explicit CustomPrefabCustomRewardViewExample(platform::scene::ComponentSettings& settings);

    platform::scene::Node& gameObject() override { return node(); }
    void Setup(const RewardData& data, const std::shared_ptr<IRewardPresenter>& presenter) override;
    using Core::InnerView<RewardData>::Setup;

    platform::ui::Text* amountText();
    // The icons still alive, in their settings' order.
    std::vector<platform::ui::Image*> icons();

private:
    void ResolveParts();
    void StopPunches();
    void StartPunches();

    std::string _amountTextPath;
    std::vector<std::string> _iconPaths;
    bool _resolved = false;
    platform::ui::Text* _amountText = nullptr;
    std::vector<platform::scene::Ref<platform::ui::Image>> _icons;
    // Each icon's scale before its first punch, so a new set-up starts the
    // loops again from rest instead of from the middle of a swing.
    std::vector<platform::Vector3> _restScales;
    std::vector<platform::tween::Tween> _punchLoops;
};

} // namespace Orchardy::Scripts::Rewards
