/*
 * Declares a reward slot whose shared flow is fixed here while derived slots vary it through
 * track(), CanShowClaimButton() and UpdateTrackState(). Claim taps and button appearances leave
 * through two subjects that carry a plain pointer to the slot, so listeners must not use it after
 * the slot is gone. The service has to be set through Construct before Setup, because refreshes
 * without one return early.
 */
#pragma once
#include "events/season_pass/SeasonPassWindowData.h"
#include "events/season_pass/views/ISeasonPassClaimSource.h"

#include "ui/views/InnerView.h"

#include "platform/rx/Subject.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class CanvasGroup;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::Events::SeasonPass {

// One reward place of a level row on the free track; the premium slot builds
// on it. A tap on its claim button offers the slot to the main window.
//
// Template settings: "rewardViewHolders" (paths), "rewardCanvasGroup",
// "claimButton", "checkmark", "fadeDuration" (0.35), "checkmarkDuration" (0.4),
// "claimedAlpha" (0.5).
class SeasonPassFreeRewardSlotView : public Core::InnerView<SeasonPassRewardSlotViewData>, public ISeasonPassClaimSource {
public:
    explicit SeasonPassFreeRewardSlotView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    // Sets the service directly; the resolver overload ends here too.
    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> service) { _service = std::move(service); }

    using InnerView::Setup;
    void Setup(const SeasonPassRewardSlotViewData& data) override;
    RewardPromises Claim() override;
    task::Task<void> PlayClaimed() override;
    platform::Vector2 rewardAnimationSource() override;
    // Claiming and the state queries all use this value, so an override moves the slot to another
    // track as a whole.
    virtual ESeasonPassTrack track() const { return ESeasonPassTrack::Free; }
    // An extra condition on top of the service's own answer; it can hide the button but not force
    // it to show.
    virtual bool CanShowClaimButton() { return true; }

    void UpdateState();
    void SetRevealed(bool isRevealed);
    void RefreshClaimButton();
    // Shows reward i in holder i; holders past the rewards are hidden.
    static void SetupHolders(const std::vector<Rewards::RewardViewHolder*>& holders,
                             const std::vector<Rewards::RewardData>& rewards);

    rx::Observable<ISeasonPassClaimSource*> onClaim() const { return _onClaim.AsObservable(); }
    rx::Observable<SeasonPassFreeRewardSlotView*> onClaimButtonAppeared() const { return _onClaimButtonAppeared.AsObservable(); }
    platform::ui::Button* claimButton() const { return _claimButton.get(); }
    platform::scene::Node* checkmark() const { return _checkmark.get(); }
    int level() const { return _data.level; }

protected:
    void Awake() override;
    // Called on each state update, after the checkmark and fade are set and before the claim
    // button is refreshed.
    virtual void UpdateTrackState(bool isClaimed) { (void)isClaimed; }
    ISeasonPassSpecialEvent* service() const { return _service.get(); }
    void FindParts();

private:
    std::vector<std::string> _rewardViewHolderPaths;
    std::string _rewardCanvasGroupPath, _claimButtonPath, _checkmarkPath;
    // Index i shows reward i; entries may be null.
    std::vector<Rewards::RewardViewHolder*> _rewardViewHolders;
    platform::scene::Ref<platform::ui::CanvasGroup> _rewardCanvasGroup;
    platform::scene::Ref<platform::ui::Button> _claimButton;
    platform::scene::Ref<platform::scene::Node> _checkmark;
    float _fadeDuration, _checkmarkDuration, _claimedAlpha;
    rx::Subject<ISeasonPassClaimSource*> _onClaim;
    rx::Subject<SeasonPassFreeRewardSlotView*> _onClaimButtonAppeared;
    std::shared_ptr<ISeasonPassSpecialEvent> _service;
    SeasonPassRewardSlotViewData _data;
    // Starts true, so a slot shows its button normally unless someone hides it through
    // SetRevealed(false).
    bool _isRevealed = true;
    bool _partsFound = false;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
