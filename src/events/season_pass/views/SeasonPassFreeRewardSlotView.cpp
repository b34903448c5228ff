/*
 * Shows a level's rewards in a row of holders and keeps the checkmark, the fade and the claim
 * button in line with the service. Setup finds the parts, stores the level's data, fills the
 * holders and refreshes; UpdateState and SetRevealed both end in RefreshClaimButton, which alone
 * decides whether the button may show. A tap only publishes the slot, while Claim and PlayClaimed
 * are separate calls for the reward and its animation. Service queries go through the virtual
 * track(), so a derived slot reuses the same flow.
 */
#include "events/season_pass/views/SeasonPassFreeRewardSlotView.h"

#include "events/season_pass/views/SeasonPassClaimButtonAnimation.h"

#include "rewards/presentation/RewardViewHolder.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Events::SeasonPass {

namespace tw = platform::tween;
using platform::scene::FindComponentAt;

namespace {
// A missing key or a value that is not an array gives an empty list. Entries that are not strings
// are dropped and later paths move up: ["a", 5, "b"] yields "a" and "b".
std::vector<std::string> PathList(platform::scene::ComponentSettings& settings, const char* key) {
    std::vector<std::string> paths;
    if (const nlohmann::json* list = settings.GetRaw(key); list && list->is_array())
        for (const auto& path : *list)
            if (path.is_string()) paths.push_back(path.get<std::string>());
    return paths;
}
} // namespace

SeasonPassFreeRewardSlotView::SeasonPassFreeRewardSlotView(platform::scene::ComponentSettings& settings)
    : _rewardViewHolderPaths(PathList(settings, "rewardViewHolders")),
      _rewardCanvasGroupPath(settings.GetString("rewardCanvasGroup", "")),
      _claimButtonPath(settings.GetString("claimButton", "")),
      _checkmarkPath(settings.GetString("checkmark", "")),
      _fadeDuration(settings.GetFloat("fadeDuration", 0.35f)),
      _checkmarkDuration(settings.GetFloat("checkmarkDuration", 0.4f)),
      _claimedAlpha(settings.GetFloat("claimedAlpha", 0.5f)) {}

void SeasonPassFreeRewardSlotView::Awake() {
    InnerView::Awake();
    FindParts();
}

void SeasonPassFreeRewardSlotView::FindParts() {
    // Awake and Setup both come here, so whichever runs first does the lookup and the other
    // returns at once.
    if (_partsFound) return;
    _partsFound = true;
    _rewardViewHolders.clear();
    for (const auto& path : _rewardViewHolderPaths)
        _rewardViewHolders.push_back(FindComponentAt<Rewards::RewardViewHolder>(node(), path));
    _rewardCanvasGroup = FindComponentAt<platform::ui::CanvasGroup>(node(), _rewardCanvasGroupPath);
    _claimButton = FindComponentAt<platform::ui::Button>(node(), _claimButtonPath);
    _checkmark = _checkmarkPath.empty() ? nullptr : node().Find(_checkmarkPath);
}

void SeasonPassFreeRewardSlotView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    Construct(resolver.Resolve<ISeasonPassSpecialEvent>());
}

void SeasonPassFreeRewardSlotView::SetupHolders(const std::vector<Rewards::RewardViewHolder*>& holders,
                                                const std::vector<Rewards::RewardData>& rewards) {
    // Two holders and one reward show the first and hide the second; two holders and three rewards
    // fill both and log the mismatch. A null holder is skipped and its reward is not moved to
    // another place.
    for (size_t i = 0; i < holders.size(); ++i) {
        if (!holders[i]) continue;
        if (i < rewards.size()) {
            holders[i]->Setup(rewards[i]);
            holders[i]->Show();
        } else {
            holders[i]->Hide();
        }
    }
    if (rewards.size() > holders.size())
        platform::Log::Error("SeasonPass: {} rewards but only {} reward places; the extra rewards are still granted but "
                             "have no slot to be shown in",
                             rewards.size(), holders.size());
}

void SeasonPassFreeRewardSlotView::Setup(const SeasonPassRewardSlotViewData& data) {
    InnerView::Setup(data);
    FindParts();
    // Stored before UpdateState, which asks the service about this level.
    _data = data;
    SetupHolders(_rewardViewHolders, data.rewards);
    if (_claimButton)
        _claimButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                _onClaim.OnNext(this);
            })
            .AddTo(collector());
    UpdateState();
}

// Asks for the reward of the level from the last Setup; without a service it returns empty
// promises.
RewardPromises SeasonPassFreeRewardSlotView::Claim() {
    if (!_service) return {};
    return _service->ClaimReward(_data.level, track());
}

void SeasonPassFreeRewardSlotView::UpdateState() {
    if (!_service) return;
    const bool claimed = _service->IsRewardClaimed(_data.level, track());
    if (_checkmark) _checkmark->SetActive(claimed);
    if (_rewardCanvasGroup) _rewardCanvasGroup->alpha = claimed ? _claimedAlpha : 1.0f;
    // The derived slot's hook runs before the button refresh, so state it changes here can already
    // count in CanShowClaimButton.
    UpdateTrackState(claimed);
    RefreshClaimButton();
}

void SeasonPassFreeRewardSlotView::SetRevealed(bool isRevealed) {
    // An unchanged value returns early and leaves the button untouched.
    if (_isRevealed == isRevealed) return;
    _isRevealed = isRevealed;
    RefreshClaimButton();
}

void SeasonPassFreeRewardSlotView::RefreshClaimButton() {
    if (!_claimButton || !_service) return;
    // The slot must be revealed, the service must allow the claim and the derived class must
    // agree; one refusal hides the button.
    const bool show = _isRevealed && _service->CanClaimReward(_data.level, track()) && CanShowClaimButton();
    platform::scene::Node& button = _claimButton->node();
    // Read before SetActive, since both the pop-in and the appeared event depend on the button
    // having been hidden.
    const bool wasActive = button.activeSelf();
    button.SetActive(show);
    if (!show) return;
    SeasonPassClaimButtonAnimation::Play(*_claimButton, &node(), !wasActive);
    // Published on the change from hidden to shown, not on each refresh of a visible button.
    if (!wasActive) _onClaimButtonAppeared.OnNext(this);
}

task::Task<void> SeasonPassFreeRewardSlotView::PlayClaimed() {
    if (_claimButton) _claimButton->node().SetActive(false);
    if (_checkmark) {
        // Shrunk before it is activated, so it is never seen at full size before its pop.
        _checkmark->setLocalScale({0, 0, 1});
        _checkmark->SetActive(true);
    }
    tw::Sequence sequence = tw::Sequence::Create();
    if (_rewardCanvasGroup)
        sequence.Append(tw::DOFade(_rewardCanvasGroup.get(), _claimedAlpha, _fadeDuration).SetEase(tw::Ease::OutQuad));
    else
        sequence.AppendInterval(_fadeDuration);
    if (_checkmark) sequence.Append(tw::DOScale(_checkmark.get(), 1.0f, _checkmarkDuration).SetEase(tw::Ease::OutBack, 2.5f));
    sequence.SetLink(&node());
    return tw::AsTask(sequence);
}

platform::Vector2 SeasonPassFreeRewardSlotView::rewardAnimationSource() {
    auto* rect = node().GetComponent<platform::ui::RectTransform>();
    // A node without a rect has no corners to average, so its own position serves as the source.
    if (!rect) return {node().position().x, node().position().y};
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

} // namespace Orchardy::Scripts::Events::SeasonPass
