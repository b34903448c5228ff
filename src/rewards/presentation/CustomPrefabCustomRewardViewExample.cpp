#include "rewards/presentation/CustomPrefabCustomRewardViewExample.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/Ease.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Rewards {

CustomPrefabCustomRewardViewExample::CustomPrefabCustomRewardViewExample(platform::scene::ComponentSettings& settings)
    : _amountTextPath(settings.GetString("amountText", "")) {
    if (const nlohmann::json* paths = settings.GetRaw("icons"); paths && paths->is_array())
        for (const nlohmann::json& path : *paths)
            if (path.is_string()) _iconPaths.push_back(path.get<std::string>());
}

// The holder sets the view up right after instantiating it, which may be
// before its node first woke, so the parts are looked up on first use.
void CustomPrefabCustomRewardViewExample::ResolveParts() {
    if (_resolved) return;
    _resolved = true;
    if (!_amountTextPath.empty())
        if (auto* label = node().Find(_amountTextPath)) _amountText = label->GetComponent<platform::ui::Text>();
    for (const std::string& path : _iconPaths) {
        platform::scene::Node* n = node().Find(path);
        auto* icon = n ? n->GetComponent<platform::ui::Image>() : nullptr;
        if (!icon) {
            platform::Log::Error("[CustomPrefabCustomRewardViewExample] {} has no icon image at '{}'", node().path(), path);
            continue;
        }
        _icons.push_back(icon);
        _restScales.push_back(n->localScale());
    }
}

platform::ui::Text* CustomPrefabCustomRewardViewExample::amountText() {
    ResolveParts();
    return _amountText;
}

std::vector<platform::ui::Image*> CustomPrefabCustomRewardViewExample::icons() {
    ResolveParts();
    std::vector<platform::ui::Image*> alive;
    for (const auto& icon : _icons)
        if (icon) alive.push_back(icon.get());
    return alive;
}

void CustomPrefabCustomRewardViewExample::Setup(const RewardData& data, const std::shared_ptr<IRewardPresenter>&) {
    InnerView::Setup(data);
    ResolveParts();
    if (_amountText) _amountText->setText(std::to_string(data.count()));
    StopPunches();
    StartPunches();
}

void CustomPrefabCustomRewardViewExample::StopPunches() {
    for (platform::tween::Tween& loop : _punchLoops) loop.Kill(false);
    _punchLoops.clear();
    for (size_t i = 0; i < _icons.size(); ++i)
        if (_icons[i]) _icons[i]->node().setLocalScale(_restScales[i]);
}

// Icon i joins after i delay steps, then punches once every interval plus
// punch. Each loop is tied to its icon, so one that goes away (alone or with
// the view, delay included) takes its loop along.
void CustomPrefabCustomRewardViewExample::StartPunches() {
    using namespace platform::tween;
    for (size_t i = 0; i < _icons.size(); ++i) {
        if (!_icons[i]) continue;
        platform::scene::Node* icon = &_icons[i]->node();
        Sequence loop = Sequence::Create();
        loop.Append(DOPunchScale(icon, platform::Vector3::One() * kPunchStrength, _ICON_PUNCH_DURATION, 1, 0.5f)
                        .SetEase(Ease::OutSine))
            .AppendInterval(_ICON_PUNCH_INTERVAL);
        loop.SetLoops(-1, LoopType::Restart).SetDelay(static_cast<float>(i) * _ICON_PUNCH_DELAY).SetLink(icon);
        _punchLoops.push_back(loop);
    }
}

} // namespace Orchardy::Scripts::Rewards
