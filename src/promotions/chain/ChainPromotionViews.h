/*
 * Declares the scene components that show a chain of offers: the cards, the points counter, the
 * window that holds both, and a badge with a timer. Components are built from template settings
 * and keep the paths of their parts as strings, with separate handles for the scene parts
 * themselves. Services come in through Construct, and cards and window get their data in Setup. A
 * card reports clicks through an observable instead of calling the window, and the window's longer
 * steps are static coroutines that carry a handle to it.
 */
#pragma once
#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Sequence.h"
#include "promotions/chain/ChainPromotionService.h"
#include "ui/badges/BadgeView.h"
#include "ui/collect/ICurrencyView.h"
#include "ui/views/InnerView.h"
#include "ui/windows/WindowWithCloseButton.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
// The types declared from here on are used in this header through pointers, references, smart
// pointers or scene handles, so a declaration is enough. A source file that calls into one of them
// must include its real header.
class Random;
}
namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
} // namespace platform::scene
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class ProgressBar;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}
namespace Orchardy::Scripts::Rewards {
class IRewardPresentationService;
class IRewardService;
class RewardPromise;
class RewardViewHolder;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::Shop {
class IPurchaseService;
}
namespace Orchardy::Scripts::UI {
class ICollectablesAnimationConfig;
class AnimatedLockView;
class CurrencyCoinView;
class CurrencyEnergyView;
class CurrencyGemView;
class SkeletonAnimationControllerBase;
// With just this declaration the window can own an animator through a unique_ptr, but code that
// creates or destroys one has to see the full template.
template <typename T>
class CollectCurrencyAnimator;
} // namespace Orchardy::Scripts::UI

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Promotions {

// One card of the chain's row: open in the first slot, locked elsewhere.
//
// Template settings (paths): "item" (the moved rect; empty: the view's own), "checkMark", "glow",
// "buyButton", "priceText", "lock", "button", "pointsIcon", "pointsValue"; "rewardViewHolders" (a list).
class ChainPromotionItemView final : public Core::InnerView<ChainPromotionCardBalanceData> {
public:
    explicit ChainPromotionItemView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    // Wires the card without a resolver. The pointer is taken by value and moved in, so the card
    // shares ownership of the purchase service.
    void Construct(std::shared_ptr<Shop::IPurchaseService> purchases) { _purchases = std::move(purchases); }

    void Setup(const ChainPromotionCardBalanceData& card) override;
    // Takes the lock state alone, apart from the card's data, so a card can switch between open
    // and locked without a new Setup.
    void UpdateState(bool isLocked);
    void UpdateProgressCurrencyState(bool isActive);
    // A task rather than a plain call, so the caller can await the end of the hide before its next
    // step.
    task::Task<void> PlayHideBuyButton();

    // Handing out an observable instead of the subject lets others subscribe while the right to
    // emit stays with the card.
    rx::Observable<rx::Unit> BuyButtonClicked() const { return _buyButtonClicked.AsObservable(); }
    platform::ui::RectTransform* itemRt() const;
    // The raw pointers from these getters own nothing and can be null when a part was not found or
    // is gone. Check them at each use and do not keep them across an await.
    platform::ui::Image* progressCurrencyImage() const { return _pointsIcon.get(); }
    platform::ui::Button* buyButton() const { return _buyButton.get(); }
    platform::ui::Text* priceText() const { return _priceText.get(); }
    bool isLocked() const { return _isLocked; }
    bool isUnavailable() const { return _isUnavailable; }
    // Null while no data is stored. Otherwise it points into the view's own optional, so copy the
    // card before doing anything that may give this view new data.
    const ChainPromotionCardBalanceData* card() const { return _data ? &*_data : nullptr; }

protected:
    void Awake() override;

private:
    void OnClicked();

    std::string _itemPath, _checkMarkPath, _glowPath, _buyButtonPath, _priceTextPath, _lockPath, _buttonPath, _pointsIconPath,
        _pointsValuePath;
    std::vector<std::string> _rewardViewHolderPaths;
    platform::scene::Ref<platform::ui::RectTransform> _itemRt;
    // Unlike the Refs around them, these plain pointers cannot tell that their node was destroyed;
    // they are good for as long as the node tree is.
    platform::scene::Node *_checkMark = nullptr, *_glow = nullptr, *_buttonRt = nullptr;
    platform::scene::Ref<platform::ui::Button> _buyButton;
    platform::scene::Ref<platform::ui::Text> _priceText, _pointsValue;
    platform::scene::Ref<UI::AnimatedLockView> _lock;
    platform::scene::Ref<platform::ui::Image> _pointsIcon;
    std::vector<platform::scene::Ref<Rewards::RewardViewHolder>> _rewardViewHolders;
    std::vector<platform::Vector2> _rewardHolderPositions;
    std::shared_ptr<Shop::IPurchaseService> _purchases;
    rx::Subject<rx::Unit> _buyButtonClicked;
    // A member, so the sequence can still be reached after the method that started it has
    // returned.
    platform::tween::Sequence _hideSequence;
    // Kept apart from _isUnavailable. Neither getter folds in the other flag, so code that needs
    // both answers has to ask both.
    bool _isLocked = false;
    bool _isUnavailable = false;
};

// The chain's points counter; the flying points aim at its anchor.
//
// Template settings (paths): "animationAnchor", "animation" (a skeleton animation controller).
class ChainPromotionCurrencyView final : public Core::InnerView<>, public UI::ICurrencyView {
public:
    explicit ChainPromotionCurrencyView(platform::scene::ComponentSettings& settings);

    void Setup() override;
    // Reached through ICurrencyView, so code that knows just that interface can aim at this
    // counter. The node is not owned, and the pointer starts as null.
    platform::scene::Node* animationAnchor() const override { return _anchor; }
    void PlayOnCollectAnimation() override;
    bool isActiveAnimated() const { return _isActiveAnimated; }

protected:
    void Awake() override;

private:
    // Static and given a Ref instead of `this`: the coroutine may still be suspended when the view
    // is destroyed, and the Ref lets it notice that when it resumes.
    static task::Task<void> PlayActive(platform::scene::Ref<ChainPromotionCurrencyView> self);
    void Play(const char* animation);

    std::string _anchorPath, _animationPath;
    platform::scene::Node* _anchor = nullptr;
    platform::scene::Ref<UI::SkeletonAnimationControllerBase> _animation;
    bool _isActiveAnimated = false;
};

// The running chain: six cards over a mission bar. Taking the open card
// grants it, flies its points into the counter, fills the bar and shifts the row.
//
// Template settings (paths): "closeButton", "offersViewList" (a list of six card views), "timerText", "arrowsCG",
// "offersCG", "progressBar", "progressBarRewardHolder", "progressBarReward", "chainPromotionCurrencyView",
// "currencyCoinView", "currencyEnergyView", "currencyGemView".
class ChainPromotionWindow final : public Core::WindowWithCloseButton<ChainPromotionWindowData> {
public:
    // Must agree with the template's "offersViewList", which names six card views.
    static constexpr int kSlots = 6;

    explicit ChainPromotionWindow(platform::scene::ComponentSettings& settings);
    // Defined in the source file because the window has unique_ptr members of types merely
    // declared here, such as platform::Random. Deleting them needs the complete type, so an inline
    // destructor would fail to compile wherever that type is incomplete.
    ~ChainPromotionWindow() override;

    using Core::WindowWithCloseButton<ChainPromotionWindowData>::Construct;
    // Declaring Construct in this class would hide the base class's overloads; the using line
    // above keeps them callable on this window.
    void Construct(di::Resolver& resolver) override;
    // Brings in three services directly. The reward service, the presenter and the broker are not
    // among the parameters, so code that uses them must allow for a window wired this way.
    void Construct(std::shared_ptr<IChainPromotionService> chain, std::shared_ptr<Shop::IPurchaseService> purchases,
                   std::shared_ptr<MergeField::MergeFieldConfig> mergeFieldConfig);

    void Setup(const ChainPromotionWindowData& data) override;
    // Closing is a coroutine and can take time: a caller that needs the window closed has to await
    // the task, not just start it.
    task::Task<void> CloseWindow() override;

    // A reference to the window's own vector, not a snapshot, so later changes to the row show
    // through it.
    const std::vector<platform::scene::Ref<ChainPromotionItemView>>& offersViewList() const { return _offers; }
    bool isOfferAnimationInProgress() const { return _isOfferAnimationInProgress; }
    Core::ProgressBar* progressBar() const { return _progressBar.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    Rewards::RewardViewHolder* progressBarReward() const { return _progressBarReward.get(); }
    ChainPromotionCurrencyView* pointsCounter() const { return _counter.get(); }
    platform::ui::Button* closeButtonView() const { return closeButton(); }

protected:
    void Awake() override;

private:
    void SetupProgressBar();
    void SetupOffers();
    void SetupTimer();
    void PrepareAnimations();
    void OnBuyButtonClicked();
    void SetCloseInteractable(bool interactable);
    // These static tasks hold the window through a Ref, since it may be destroyed while they are
    // suspended. After a co_await, get the pointer from the Ref again and stop if it is null; one
    // fetched earlier proves nothing.
    static task::Task<void> Intro(platform::scene::Ref<ChainPromotionWindow> self);
    static task::Task<void> TakeCard(platform::scene::Ref<ChainPromotionWindow> self);
    static task::Task<void> UpdateProgressBar(platform::scene::Ref<ChainPromotionWindow> self);
    // Waits until a grant was paid and presented; false when the window went meanwhile.
    static task::Task<bool> AwaitGrant(platform::scene::Ref<ChainPromotionWindow> self,
                                       std::shared_ptr<Rewards::RewardPromise> promise);
    static task::Task<void> AnimateOfferShift(platform::scene::Ref<ChainPromotionWindow> self);
    void CollectProgressCurrency(platform::ui::Image* image, int amount);
    // Until the next call, every reward registered (a card's container and
    // the rewards it opens into) flies from `from` instead of opening a reward window.
    void FlyGrantsFrom(platform::scene::Node* from);
    void UpdateOfferViewWithNextOffer();

    std::vector<std::string> _offerPaths;
    std::string _timerTextPath, _arrowsPath, _offersCgPath, _progressBarPath, _rewardHolderPath, _rewardPath, _counterPath,
        _coinPath, _energyPath, _gemPath;
    std::vector<platform::scene::Ref<ChainPromotionItemView>> _offers;
    platform::scene::Ref<platform::ui::Text> _timerText;
    platform::scene::Ref<platform::ui::CanvasGroup> _arrowsCG, _offersCG;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    platform::scene::Node* _rewardHolder = nullptr;
    platform::scene::Ref<Rewards::RewardViewHolder> _progressBarReward;
    platform::scene::Ref<ChainPromotionCurrencyView> _counter;
    // Plain, non-owning pointers: they do not turn null when the view they point at is destroyed.
    UI::CurrencyCoinView* _coinView = nullptr;
    UI::CurrencyEnergyView* _energyView = nullptr;
    UI::CurrencyGemView* _gemView = nullptr;
    std::shared_ptr<IChainPromotionService> _chain;
    std::shared_ptr<Shop::IPurchaseService> _purchases;
    std::shared_ptr<MergeField::MergeFieldConfig> _mergeFieldConfig;
    std::shared_ptr<Rewards::IRewardService> _rewards;
    std::shared_ptr<Rewards::IRewardPresentationService> _presenter;
    // Null for a window constructed from its services alone.
    std::shared_ptr<rx::MessageBroker> _broker;
    // Members are destroyed in reverse order, so the animator goes before the random source and
    // this config. Keep the three in this order if the animator refers to the other two.
    std::unique_ptr<UI::ICollectablesAnimationConfig> _collectablesConfig;
    std::unique_ptr<platform::Random> _random;
    std::unique_ptr<UI::CollectCurrencyAnimator<platform::ui::Image>> _currencyAnimator;
    std::vector<platform::Vector2> _offersPositions;
    platform::tween::Sequence _moveOffersSeq;
    platform::tween::Sequence _rewardSeq;
    bool _isOfferAnimationInProgress = false;
    std::string _openSource = "unknown";
    rx::CompositeDisposable _setupSubscriptions;
    rx::Disposable _grantSources;
};

// The chain's badge in the tower: time left and a red dot while the open card is free.
//
// Template settings (paths): "button", "timerText", "redDot".
class ChainPromotionBadge final : public UI::BadgeView {
public:
    explicit ChainPromotionBadge(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    // Shares ownership, so the service stays alive at least as long as the badge holds it.
    void Construct(std::shared_ptr<IChainPromotionService> chain) { _chain = std::move(chain); }

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    platform::scene::Node* redDot() const { return _redDot; }

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    void FindParts();
    void UpdateState(bool active);

    std::string _buttonPath, _timerTextPath, _redDotPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _timerText;
    platform::scene::Node* _redDot = nullptr;
    std::shared_ptr<IChainPromotionService> _chain;
    // One handle rather than a collection, so it stands for a single timer subscription at a time.
    rx::Disposable _timerCollector;
};

// Templates name components by string, so call this before loading a template that uses these
// views.
bool RegisterChainPromotionComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Promotions
