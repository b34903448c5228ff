#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "promotions/quest_offer/CachedQuestOfferRewards.h"
#include "events/mini_merge/traveler/offers/IMiniMergeOfferService.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferWindowData.h"
#include "ui/windows/WindowWithCloseButton.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class CanvasGroup;
class Graphic;
class RectMask2D;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class IRewardPresentationService;
class RewardViewHolder;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::Promotions {
class QuestOfferAnimationController;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The traveler's one-plus-one window: a chest opening over a paid bundle
// with a free bundle beside it. A purchase turns both buttons into claims;
// closing claims whatever is left, the paid side first. Before a purchase
// the free button only says to buy first.
//
// Template settings (paths): "animation", "confetti", "paidRewards", "freeRewards" (lists),
// "paidContainer", "freeContainer", "leftImage", "rightImage", "plusImage", "oneTop1", "plusTop",
// "oneTop2", "plusHolder", "mask", "popup", "timerText", "timerGroup", "promoText", "buyButton",
// "buyButtonText", "buyButtonGroup", "buyButtonGlow", "lockImage", "freeButton", "freeButtonText",
// "freeButtonGroup", "highlightGlow", "closeButton"; numbers "flashInDuration", "flashHold",
// "flashOutDuration", "flashEndAlpha".
class MiniMergeOfferWindow final : public Core::WindowWithCloseButton<MiniMergeOfferWindowData> {
public:
    static constexpr float _MASK_START_OFFSET = 300;
    static constexpr float _MASK_END_OFFSET = 400;
    static constexpr float _PLUS_LOOP_DELAY = 3.5f;
    static constexpr float _PLUS_ANGLE = 8;
    static constexpr float kMaskClosedTop = 1240;

    explicit MiniMergeOfferWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<MiniMergeOfferWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IMiniMergeOfferService> offerService,
                   std::shared_ptr<Rewards::IRewardPresentationService> rewardPresenterService);

    void Setup(const MiniMergeOfferWindowData& data) override;
    void OnShowed() override;
    task::Task<void> CloseWindow() override;

    const Promotions::CachedQuestOfferRewards& cache() const { return _cache; }
    bool isClosing() const { return _isClosing; }
    platform::ui::Button* buyButton() const { return _buyButton.get(); }
    platform::ui::Button* freeButton() const { return _freeButton.get(); }
    platform::ui::Button* closeButtonView() const { return closeButton(); }
    platform::ui::Text* buyButtonText() const { return _buyButtonText.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    platform::ui::CanvasGroup* popupGroup() const { return _popupCg.get(); }
    Promotions::QuestOfferAnimationController* animation() const { return _animation.get(); }
    const std::vector<platform::scene::Ref<Rewards::RewardViewHolder>>& paidHolders() const { return _paidRewards; }
    const std::vector<platform::scene::Ref<Rewards::RewardViewHolder>>& freeHolders() const { return _freeRewards; }

protected:
    void Awake() override;

private:
    void SetupRows();
    void SetPrice();
    void EnableInteraction();
    void SetButtonsInteractable(bool interactable);
    platform::tween::Sequence BuildOpenSequence();
    platform::tween::Sequence BuildHeadlineLoop();
    platform::tween::Sequence Press(platform::tween::Sequence& slot, platform::ui::Button* button, platform::tween::Ease ease);
    void ShowHintPopup();
    void CacheResult(const MiniMergeOfferBuyResult& result);
    void PrepareClaim();
    static task::Task<void> BuyStep(platform::scene::Ref<MiniMergeOfferWindow> self);
    static task::Task<void> FreeStep(platform::scene::Ref<MiniMergeOfferWindow> self);
    static task::Task<void> ClaimRow(platform::scene::Ref<MiniMergeOfferWindow> self, bool paid);
    static task::Task<void> OfferChangeStep(platform::scene::Ref<MiniMergeOfferWindow> self);
    static task::Task<void> CloseStep(platform::scene::Ref<MiniMergeOfferWindow> self);
    task::Task<void> BaseClose();

    std::string _animationPath, _confettiPath, _paidContainerPath, _freeContainerPath, _leftImagePath, _rightImagePath,
        _plusImagePath, _oneTop1Path, _plusTopPath, _oneTop2Path, _plusHolderPath, _maskPath, _popupPath, _timerTextPath,
        _timerGroupPath, _promoTextPath, _buyButtonPath, _buyButtonTextPath, _buyButtonGroupPath, _buyButtonGlowPath,
        _lockImagePath, _freeButtonPath, _freeButtonTextPath, _freeButtonGroupPath, _highlightGlowPath;
    std::vector<std::string> _paidRewardPaths, _freeRewardPaths;

    platform::scene::Ref<Promotions::QuestOfferAnimationController> _animation;
    platform::scene::Ref<platform::particles::ParticleSystem> _confetti;
    std::vector<platform::scene::Ref<Rewards::RewardViewHolder>> _paidRewards, _freeRewards;
    platform::scene::Ref<platform::ui::CanvasGroup> _paidContainerCg, _freeContainerCg, _popupCg, _timerCg, _buyButtonCg,
        _freeButtonCg;
    platform::scene::Ref<platform::ui::Graphic> _leftImage, _rightImage, _plusImage, _oneTop1, _plusTop, _oneTop2,
        _buyButtonGlow, _lockImage, _highlightGlow, _promoText;
    platform::scene::Ref<platform::ui::RectMask2D> _mask;
    platform::scene::Ref<platform::ui::Text> _timerText, _buyButtonText, _freeButtonText;
    platform::scene::Ref<platform::ui::Button> _buyButton, _freeButton;
    platform::scene::Node* _plusHolder = nullptr;

    float _openDuration = 0.3f;
    float _contentFadeInDuration = 1.0f;
    float _animationDelay = 0.2f;
    platform::tween::Ease _animationEase = platform::tween::Ease::OutCubic;
    float _popupFade = 0.5f;
    float _popupFadeOutDelay = 2.0f;
    platform::tween::Ease _popupEase = platform::tween::Ease::Linear;
    float _popDuration = 0.15f;
    platform::tween::Ease _popEase = platform::tween::Ease::OutQuart;
    float _settleDuration = 0.33f;
    platform::tween::Ease _settleEase = platform::tween::Ease::OutBack;
    float _overShoot = 2.0f;
    float _endScale = 1.15f;
    float _flashInDuration = 0.12f;
    platform::tween::Ease _flashInEase = platform::tween::Ease::OutQuad;
    float _flashHold = 0.1f;
    float _flashOutDuration = 0.35f;
    platform::tween::Ease _flashOutEase = platform::tween::Ease::InQuad;
    float _flashEndAlpha = 0.9f;

    std::shared_ptr<IMiniMergeOfferService> _offerService;
    std::shared_ptr<Rewards::IRewardPresentationService> _rewardPresenterService;
    Promotions::CachedQuestOfferRewards _cache;
    std::string _openSource = "unknown";
    std::string _price;
    bool _isClosing = false;
    platform::tween::Sequence _popupSeq, _freePressSeq, _buyPressSeq, _rewardsFadeSeq, _headlineLoop;
    rx::CompositeDisposable _setupSubscriptions;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
