/*
 * Declares what the player sees of the energy pact: a window with a scrolling list of mission
 * rows, a window that sells the pact while rewards are locked, a closing notice for the end of the
 * run, and a tower badge with its coin label. The track window, its rows, the locked window and
 * the badge hold shared pointers to the pact service, which is where their common state lives.
 * Rows report claims upward through observables, and the window drives them through their
 * animation tasks. Part paths arrive with the template settings and are kept as strings beside the
 * parts they name.
 */
#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "promotions/energy_pact/EnergyPactService.h"
#include "ui/badges/BadgeView.h"
#include "ui/views/InnerView.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/math/Vector.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::render {
// Names are enough for these types, since the header uses them only through pointers, references
// and Ref handles. Code that calls into them has to include their own headers.
struct Sprite;
}
namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class ScrollRect;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class ProgressBar;
}
namespace Orchardy::Scripts::Rewards {
class IRewardPresentationService;
class IRewardService;
class RewardViewHolder;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::Shop {
class IPurchaseService;
}
namespace Orchardy::Scripts::UI {
class AnimatedLockView;
}

namespace Orchardy::Scripts::Promotions {

// Has no fields of its own; it gives the locked window a distinct data type for its base class and
// its Setup signature.
struct EnergyPactRewardsLockedWindowData : Core::WindowData {};

// One mission of the pact. It keeps showing the coins of the last visit
// until the window animates it to the current total.
//
// Template settings (paths): "description", "progressBar", "progressContainer", "reward", "lock",
// "claimButton", "claimButtonContainer", "claimedIcon", "background", "completedOverlay";
// sprite names "completedSprite", "uncompletedSprite".
class EnergyPactMissionView final : public Core::InnerView<> {
public:
    explicit EnergyPactMissionView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    // Takes the three services directly, so a row can also be wired up without a resolver.
    void Construct(std::shared_ptr<IEnergyPactService> pact, std::shared_ptr<Rewards::IRewardService> rewards,
                   std::shared_ptr<Rewards::IRewardPresentationService> presenter);

    // The coins to show first are passed apart from the mission, because a row may open on an
    // older count than the one the pact has now. That gap is what the animation later closes.
    void Initialize(int missionIndex, const EnergyPactMissionData& mission, int32_t initialDisplayCoins);
    void RefreshState();
    bool HasAnimationPending() const;
    bool WillCompleteOnAnimation() const;
    // Returns a task, so the window can wait for one row to finish before it starts the next.
    task::Task<void> AnimateToCurrentState(float duration);
    // The row does not know its siblings, so moving it within the list is left to the callback.
    // The function is taken by value, which lets the task keep it alive after the caller's own
    // copy is gone.
    task::Task<void> PlayCollapseAndAppear(float delay, float shrinkDuration, float appearDuration,
                                           std::function<void()> onReorder);

    int missionIndex() const { return _missionIndex; }
    platform::ui::RectTransform* rectTransform() const;
    int32_t effectiveCoins() const;
    // Both subjects stay private and leave the row only as observables, so the window can listen
    // but cannot raise a claim itself.
    rx::Observable<rx::Unit> onClaimAttemptBeforePurchase() const { return _onClaimAttemptBeforePurchase.AsObservable(); }
    rx::Observable<rx::Unit> onMissionClaimed() const { return _onMissionClaimed.AsObservable(); }

    platform::ui::Button* claimButton() const { return _claimButton.get(); }
    platform::ui::Text* description() const { return _description.get(); }
    Core::ProgressBar* progressBar() const { return _progressBar.get(); }
    bool isClaimedLook() const;
    bool isCompletedLook() const;

protected:
    void Awake() override;

private:
    // A row has one look at a time: a claimed mission shows Claimed rather than Completed as well.
    enum class ELook { InProgress, Completed, Claimed };
    void ApplyLook(ELook look);
    void OnClaimClicked();
    void FlashOverlay();

    // Own copies of the settings' strings, so looking up a part later does not depend on the
    // settings object still being there.
    std::string _descriptionPath, _progressBarPath, _progressContainerPath, _rewardPath, _lockPath, _claimButtonPath,
        _claimButtonContainerPath, _claimedIconPath, _backgroundPath, _overlayPath, _completedSpriteName,
        _uncompletedSpriteName;
    platform::scene::Ref<platform::ui::Text> _description;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    platform::scene::Node* _progressContainer = nullptr;
    platform::scene::Ref<Rewards::RewardViewHolder> _reward;
    platform::scene::Ref<UI::AnimatedLockView> _lock;
    platform::scene::Ref<platform::ui::Button> _claimButton;
    platform::scene::Node *_claimButtonContainer = nullptr, *_claimedIcon = nullptr;
    platform::scene::Ref<platform::ui::Image> _background, _overlay;
    platform::ui::CanvasGroup* _canvasGroup = nullptr;
    std::shared_ptr<IEnergyPactService> _pact;
    std::shared_ptr<Rewards::IRewardService> _rewards;
    std::shared_ptr<Rewards::IRewardPresentationService> _presenter;
    // An index of -1 marks a row that has not been given a mission yet, as 0 is already a valid
    // first index.
    int _missionIndex = -1;
    EnergyPactMissionData _mission;
    // Optional because 0 is a real count: a row last seen with 0 coins holds an override of 0,
    // which differs from holding none.
    std::optional<int32_t> _displayCoinsOverride;
    // Empty until a look has been chosen, so the first one cannot be mistaken for a repeat of
    // InProgress.
    std::optional<ELook> _look;
    // Relocation and flash have separate handles, so stopping one sequence leaves the other alone.
    platform::tween::Sequence _relocation;
    float _relocationFactor = 1;
    platform::tween::Sequence _flash;
    rx::Disposable _claimSubscription;
    rx::Subject<rx::Unit> _onClaimAttemptBeforePurchase, _onMissionClaimed;
};

// The pact's track: each visit animates the coins gained since the last one,
// completed rows flash in turn and the list follows them.
//
// Template settings (paths): "closeButton", "descriptionFull", "descriptionShort", "priceValue",
// "totalEnergy", "timerValue", "rowContainer", "scroll", "buyButton", "buyButtonContainer";
// "rowTemplate" (a template key); tuning "baseFillDuration" (0.6), "extraTimePerMission" (0.6),
// "claimRelocationDelay" (0.2), "claimShrinkDuration" (0.5), "claimAppearDuration" (0.3).
class EnergyPactWindow final : public Core::WindowWithCloseButton<EnergyPactWindowData> {
public:
    explicit EnergyPactWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<EnergyPactWindowData>::Construct;
    // Declaring Construct here would hide the overloads of the base class; the using-declaration
    // above keeps them callable on this window.
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IEnergyPactService> pact, std::shared_ptr<Shop::IPurchaseService> purchases,
                   std::shared_ptr<const platform::scene::TemplateRegistry> templates);

    void Setup(const EnergyPactWindowData& data) override;
    void OnShowed() override;

    // Hands out the live vector, not a copy. Iterators into it are lost if the window adds or
    // removes rows, so do not hold them across an await.
    const std::vector<platform::scene::Ref<EnergyPactMissionView>>& rows() const { return _rows; }
    platform::ui::Button* closeButtonView() const { return closeButton(); }
    platform::ui::Button* buyButton() const { return _buyButton.get(); }
    platform::ui::Text* priceValue() const { return _priceValue.get(); }
    platform::ui::Text* totalEnergy() const { return _totalEnergy.get(); }
    platform::ui::Text* descriptionFull() const { return _descriptionFull.get(); }
    platform::ui::Text* descriptionShort() const { return _descriptionShort.get(); }
    platform::scene::Node* buyButtonContainer() const { return _buyButtonContainer; }

    // Position of row i of n in the vertical scroll; 1 is the top.
    static float ScrollPositionOf(int index, int count);

protected:
    void Awake() override;

private:
    void SetupDescription();
    void BuildRows();
    void RefreshAll();
    // Gives a row index, the same unit that both scroll methods take, and not a scroll position.
    int InitialScrollTarget() const;
    void ScrollInstant(int index);
    void ScrollAnimated(int index, float duration, float delay);
    void SetButtonsInteractable(bool interactable);
    // These tasks are static and take the window as a Ref by value. The task then owns its handle
    // for as long as it runs, whereas a member function would carry a bare this pointer that could
    // outlive the window between two awaits.
    static task::Task<void> PlayUnseen(platform::scene::Ref<EnergyPactWindow> self);
    static task::Task<void> Buy(platform::scene::Ref<EnergyPactWindow> self);
    static task::Task<void> RewardsLocked(platform::scene::Ref<EnergyPactWindow> self);
    static task::Task<void> Relocate(platform::scene::Ref<EnergyPactWindow> self, platform::scene::Ref<EnergyPactMissionView> row);

    std::string _descriptionFullPath, _descriptionShortPath, _priceValuePath, _totalEnergyPath, _timerValuePath,
        _rowContainerPath, _scrollPath, _buyButtonPath, _buyButtonContainerPath, _rowTemplate;
    // The three claim values describe one relocation. With the defaults listed above, a delay of
    // 0.2, a shrink of 0.5 and an appearance of 0.3 played in turn add up to 1.0, so raising any
    // of them lengthens the whole move.
    float _baseFillDuration, _extraTimePerMission, _claimRelocationDelay, _claimShrinkDuration, _claimAppearDuration;
    platform::scene::Ref<platform::ui::Text> _descriptionFull, _descriptionShort, _priceValue, _totalEnergy, _timerValue;
    platform::scene::Ref<platform::ui::RectTransform> _rowContainer;
    platform::scene::Ref<platform::ui::ScrollRect> _scroll;
    platform::scene::Ref<platform::ui::Button> _buyButton;
    platform::scene::Node* _buyButtonContainer = nullptr;
    std::shared_ptr<IEnergyPactService> _pact;
    std::shared_ptr<Shop::IPurchaseService> _purchases;
    // Pointer to const: the window can read row templates from the registry but cannot change it.
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
    std::vector<platform::scene::Ref<EnergyPactMissionView>> _rows;
    std::string _openSource = "unknown";
    // One handle for the list's scrolling, so a newer scroll has a single earlier tween to deal
    // with.
    platform::tween::Tween _scrollTween;
    // Declared last and therefore destroyed first, while the parts and services above, which
    // callbacks may use, still exist.
    rx::CompositeDisposable _setupSubscriptions;
};

// Shown when a mission of an unbought pact is claimed; sells the pact there.
//
// Template settings (paths): "closeButton", "buyButton", "priceValue".
class EnergyPactRewardsLockedWindow final : public Core::WindowWithCloseButton<EnergyPactRewardsLockedWindowData> {
public:
    explicit EnergyPactRewardsLockedWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<EnergyPactRewardsLockedWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;

    void Setup(const EnergyPactRewardsLockedWindowData& data) override;
    platform::ui::Button* buyButton() const { return _buyButton.get(); }
    platform::ui::Text* priceValue() const { return _priceValue.get(); }

protected:
    void Awake() override;

private:
    // The setting lasts until the next call, so a purchase that ends with the window still open
    // needs a second call with true before the player can tap again.
    void SetButtonsInteractable(bool interactable);
    // Static with a Ref by value for the same reason as the tasks of the track window: a purchase
    // can take longer than the window stays open.
    static task::Task<void> Buy(platform::scene::Ref<EnergyPactRewardsLockedWindow> self);

    std::string _buyButtonPath, _priceValuePath;
    platform::scene::Ref<platform::ui::Button> _buyButton;
    platform::scene::Ref<platform::ui::Text> _priceValue;
    std::shared_ptr<IEnergyPactService> _pact;
    std::shared_ptr<Shop::IPurchaseService> _purchases;
    std::string _openSource = "unknown";
    rx::CompositeDisposable _setupSubscriptions;
};

// Tells that the run is over; the pact's end flow pays the leftovers after it closes.
//
// Template settings (paths): "closeButton", "okButton".
class EnergyPactChallengeOverWindow final : public Core::WindowWithCloseButton<EnergyPactChallengeOverWindowData> {
public:
    explicit EnergyPactChallengeOverWindow(platform::scene::ComponentSettings& settings);
    void Setup(const EnergyPactChallengeOverWindowData& data) override;
    platform::ui::Button* okButton() const { return _okButton.get(); }
    platform::ui::Button* closeButtonView() const { return closeButton(); }

protected:
    void Awake() override;

private:
    std::string _okButtonPath;
    platform::scene::Ref<platform::ui::Button> _okButton;
    // The ok and close buttons can both ask for the same closing; the flag remembers that it has
    // already begun.
    bool _closing = false;
    rx::CompositeDisposable _setupSubscriptions;
};

// The "+N" label that flies onto the badge when coins count toward the pact.
//
// Template settings: "text" (path).
class EnergyPactCoinAnimationView final : public Core::InnerView<> {
public:
    explicit EnergyPactCoinAnimationView(platform::scene::ComponentSettings& settings);
    // The bool result lets the caller tell a label that played from a request that was turned
    // down.
    task::Task<bool> TryPlay(int32_t coins);
    bool IsPlaying() const { return _isPlaying; }
    platform::ui::Text* text() const { return _text.get(); }

protected:
    void Awake() override;

private:
    std::string _textPath;
    platform::scene::Ref<platform::ui::Text> _text;
    platform::tween::Sequence _sequence;
    platform::Vector2 _target{};
    // Needed beside the position because a zero vector is also a valid target and cannot stand for
    // "not captured yet".
    bool _targetCaptured = false;
    bool _isPlaying = false;
};

// The pact's badge in the tower: time left, red dot and the coin labels.
//
// Template settings (paths): "button", "timerText", "redDot", "coinAnimation", "punchRect".
class EnergyPactBadge final : public UI::BadgeView {
public:
    explicit EnergyPactBadge(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    // Only stores the service, taking over the caller's pointer; nothing is subscribed at this
    // point.
    void Construct(std::shared_ptr<IEnergyPactService> pact) { _pact = std::move(pact); }

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    platform::scene::Node* redDot() const { return _redDot; }
    EnergyPactCoinAnimationView* coinAnimation() const { return _coinAnimation.get(); }

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    void FindParts();
    void SetupTimer();
    void PlayCoinAnimation();
    // Static with its own Ref, so the running task does not lean on a bare pointer to a badge that
    // may be removed from the tower.
    static task::Task<void> PlayCoins(platform::scene::Ref<EnergyPactBadge> self);

    std::string _buttonPath, _timerTextPath, _redDotPath, _coinAnimationPath, _punchRectPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _timerText;
    platform::scene::Node *_redDot = nullptr, *_punchRect = nullptr;
    platform::scene::Ref<EnergyPactCoinAnimationView> _coinAnimation;
    std::shared_ptr<IEnergyPactService> _pact;
    // Kept as a handle of its own, so the countdown can be restarted without touching the badge's
    // other subscriptions.
    rx::Disposable _timerCollector;
    platform::tween::Tween _punch;
};

// Including this header registers nothing; the caller has to pass in the registry that is to know
// these components.
bool RegisterEnergyPactComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Promotions
