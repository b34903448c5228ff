#include "rewards/presentation/OnGrantRewardViewHolder.h"

#include "rewards/presentation/RewardView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Image.h"

namespace Orchardy::Scripts::Rewards {

OnGrantRewardViewHolder::OnGrantRewardViewHolder(platform::scene::ComponentSettings& settings)
    : RewardViewHolder(settings),
      _starRndPath(settings.GetString("starRnd", "")),
      _auraVfxPath(settings.GetString("auraVfx", "")),
      _starBornPath(settings.GetString("starBorn", "")),
      _auraOfStarAlpha(settings.GetFloat("auraOfStarAlpha", 0.3f)) {}

platform::ui::Image* OnGrantRewardViewHolder::Part(const std::string& path) {
    auto* n = path.empty() ? nullptr : node().Find(path);
    return n ? n->GetComponent<platform::ui::Image>() : nullptr;
}

platform::scene::Node* OnGrantRewardViewHolder::StarBorn() {
    return _starBornPath.empty() ? nullptr : node().Find(_starBornPath);
}

void OnGrantRewardViewHolder::Setup(const RewardData& reward) {
    RewardViewHolder::Setup(reward);
    // The cell shows nothing until it is revealed.
    if (auto* view = defaultRewardView()) view->node().SetActive(false);
    if (auto* star = Part(_starRndPath)) star->setEnabled(false);
    if (auto* burst = StarBorn()) burst->SetActive(false);
}

platform::tween::Tween OnGrantRewardViewHolder::RevealItem(float duration, float delay, platform::tween::Ease ease,
                                                           float overshoot) {
    auto* view = defaultRewardView();
    if (!view) return {};
    auto& target = view->node();
    const auto scale = target.localScale();
    target.setLocalScale({0.f, 0.f, 0.f});
    target.SetActive(true);
    auto* star = Part(_starRndPath);
    auto* aura = Part(_auraVfxPath);
    auto* burst = StarBorn();
    return platform::tween::DOScale(&target, scale, duration)
        .SetDelay(delay)
        .SetEase(ease, overshoot)
        .SetLink(&node())
        .OnStart([star, aura, burst] {
            if (star) star->setEnabled(false);
            if (burst) burst->SetActive(true);
            SetImageAlpha(aura, 1.f);
        });
}

platform::tween::Tween OnGrantRewardViewHolder::RevealItemImmediately() {
    return RevealItem(0.f, 0.f, platform::tween::Ease::Linear, 0.f);
}

void OnGrantRewardViewHolder::ShowStar() {
    if (auto* star = Part(_starRndPath)) star->setEnabled(true);
    auto* aura = Part(_auraVfxPath);
    SetImageAlpha(aura, _auraOfStarAlpha);
    if (aura) aura->setEnabled(true);
}

void OnGrantRewardViewHolder::SetAuraActive(bool isOn) {
    if (auto* aura = Part(_auraVfxPath)) aura->setEnabled(isOn);
}

void OnGrantRewardViewHolder::SetImageAlpha(platform::ui::Image* image, float alpha) {
    if (!image) return;
    auto color = image->color();
    color.a = alpha;
    image->setColor(color);
}

} // namespace Orchardy::Scripts::Rewards
