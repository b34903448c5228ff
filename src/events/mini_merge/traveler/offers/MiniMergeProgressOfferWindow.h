/*
 * Declares a window that combines views found by configured paths, services passed in through
 * Construct, and state that Setup resets for each opening. Construct and Awake have to run before
 * Setup, which uses both the services and the views. Private handlers turn taps and service
 * changes into claims, purchases and repaints. The longer sequences are static coroutines that get
 * a Ref to the window, so they can outlast it.
 */
#pragma once
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferWindowData.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class Button;
class RectTransform;
class ScrollRect;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class ISaveService;
class TimerView;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Rewards {
class IRewardPresentationService;
}
namespace Orchardy::Scripts::MergeScreen {
class HintMessageView;
}
namespace Orchardy::Scripts::UI {
class AutoShowCurrencyBarView;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class IMiniMergeProgressOfferService;
class MiniMergeProgressOfferRowView;
class MiniMergeTravelerEvent;
class MiniMergeUiBurst;

// The progress offer's ladder: rows unlocked by the run's discoveries, the
// run's time left, and a footer that claims every free reward and sells the
// VIP ticket (then claims every paid one). Newly unlocked rows fill and the
// ladder scrolls to them; the ticket's arrival shines over the paid cells
// and opens their padlocks one by one.
//
// Template settings: those of WindowWithCloseButton; "timerView", "currenciesBar", "scrollRect", "rowsRoot",
// "claimAllFreeButton", "claimAllFreeText", "footerText", "buyButton", "buyButtonText", "buyShine", "hintView", "revealBurst"
// (node paths); "rowTemplate" (template key); "inactiveLabelColor" (of disabled button labels).
class MiniMergeProgressOfferWindow final : public Core::WindowWithCloseButton<MiniMergeProgressOfferWindowData> {
public:
    static constexpr const char* _CLAIM_ALL_TEXT = "Claim All";
    static constexpr const char* _VIP_HINT = "Unlock the VIP pass for extra rewards!";
    static constexpr const char* _FOOTER_UNBOUGHT_TEXT = "Purchase to unlock the VIP pass!";
    static constexpr const char* _FOOTER_BOUGHT_TEXT = "You've unlocked the VIP pass!";
    // Counted from the end of the appear animation, not from the tap.
    static constexpr float _HINT_LIFETIME_SEC = 2;
    static constexpr float _SCROLL_DURATION = 1.3f;
    // Gap between the starts of two padlock openings. It is shorter than the opening itself, so
    // neighbours overlap.
    static constexpr float _PADLOCK_STAGGER = 0.15f;
    // Serves both as the length given to the breath effect and as the wait after the last padlock.
    static constexpr float _PADLOCK_OPEN_DURATION = 0.7f;
    static constexpr double _CLICK_THROTTLE = 0.2;

    explicit MiniMergeProgressOfferWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<MiniMergeProgressOfferWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    // The save service and the template registry may be null: claims then go unsaved, or no rows
    // are built.
    void Construct(std::shared_ptr<IMiniMergeProgressOfferService> offerService,
                   std::shared_ptr<Rewards::IRewardPresentationService> rewardPresenterService, std::shared_ptr<Core::ISaveService> saveService,
                   std::shared_ptr<MiniMergeTravelerEvent> travelerEvent, std::shared_ptr<const platform::scene::TemplateRegistry> templates);

    // Can run again on the same window. Rows, flags and pending ids start afresh, while the label
    // colours and the burst are kept.
    void Setup(const MiniMergeProgressOfferWindowData& data) override;

    // A Ref can be empty once its row is destroyed, so test each one before use.
    const std::vector<platform::scene::Ref<MiniMergeProgressOfferRowView>>& rows() const { return _rows; }
    const std::set<std::string>& pendingReveal() const { return _pendingReveal; }
    bool isClaiming() const { return _isClaiming; }
    bool isAppearAnimated() const { return _isAppearAnimated; }
    bool isPurchasePlaying() const { return _isPurchasePlaying; }
    // This and the view getters below return null when the path isn't configured or nothing was
    // found there.
    platform::ui::Button* claimAllFreeButton() const { return _claimAllFreeButton.get(); }
    platform::ui::Button* buyButton() const { return _buyButton.get(); }
    platform::ui::Text* buyButtonText() const { return _buyButtonText.get(); }
    platform::ui::Text* footerText() const { return _footerText.get(); }
    platform::ui::ScrollRect* scrollRect() const { return _scrollRect.get(); }
    platform::scene::Node* buyShine() const { return _buyShine; }
    MergeScreen::HintMessageView* hintView() const { return _hintView.get(); }
    platform::ui::Button* closeButtonView() const { return closeButton(); }

    // Claims all of one track and uses that track's footer button as the fallback starting point.
    // A call made during another claim is ignored.
    void ClaimAll(bool isPaidTrack);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BuildRows();
    void Render();
    void OnChanged();
    void OnClaim(const std::string& itemId, bool isPaidTrack, platform::Vector2 from);
    void OnBuy();
    void OnPadlockTap(platform::Vector3 worldTop);
    void OnButtonAppeared(platform::ui::RectTransform* rect);
    void RestartBuyShine();
    void PaintButton(platform::ui::Button* button, platform::ui::Text* label, bool interactable);
    void SaveGrant();
    // Returns -1 when no row is unlocked.
    int LatestUnlockedIndex() const;
    // Tests a single point, for where a reward starts; the next one tests an area, for whether a
    // button can be seen. Both answer true without a viewport.
    bool IsInsideViewport(platform::Vector2 world) const;
    bool IsPartlyInsideViewport(const platform::ui::RectTransform& rect) const;
    platform::Vector2 CentreOf(const platform::ui::Button* button) const;

    // Static, so no coroutine holds a this pointer across a wait. The Ref is passed by value and
    // lives in the coroutine's own frame.
    static task::Task<void> PlayOpeningAsync(platform::scene::Ref<MiniMergeProgressOfferWindow> self);
    static task::Task<void> ScrollToLatestAsync(platform::scene::Ref<MiniMergeProgressOfferWindow> self);
    static task::Task<void> PlayPurchaseAsync(platform::scene::Ref<MiniMergeProgressOfferWindow> self);
    static task::Task<void> BuyAsync(platform::scene::Ref<MiniMergeProgressOfferWindow> self, std::shared_ptr<IMiniMergeProgressOfferService> offer,
                                     std::string source);
    static task::Task<void> ShowHintAsync(platform::scene::Ref<MiniMergeProgressOfferWindow> self, task::CancellationToken token);

    std::string _timerViewPath, _currenciesBarPath, _scrollRectPath, _rowsRootPath, _claimAllFreeButtonPath, _claimAllFreeTextPath,
        _footerTextPath, _buyButtonPath, _buyButtonTextPath, _buyShinePath, _hintViewPath, _revealBurstPath, _rowTemplate;
    platform::Color _inactiveLabelColor;
    // When false, disabled labels are not recoloured.
    bool _hasInactiveLabelColor = false;
    platform::scene::Ref<Core::TimerView> _timerView;
    platform::scene::Ref<UI::AutoShowCurrencyBarView> _currenciesBar;
    platform::scene::Ref<platform::ui::ScrollRect> _scrollRect;
    platform::scene::Node* _rowsRoot = nullptr;
    platform::scene::Ref<platform::ui::Button> _claimAllFreeButton, _buyButton;
    platform::scene::Ref<platform::ui::Text> _claimAllFreeText, _footerText, _buyButtonText;
    platform::scene::Node* _buyShine = nullptr;
    platform::scene::Ref<MergeScreen::HintMessageView> _hintView;
    platform::scene::Node* _revealBurst = nullptr;

    std::shared_ptr<IMiniMergeProgressOfferService> _offerService;
    std::shared_ptr<Rewards::IRewardPresentationService> _rewardPresenterService;
    std::shared_ptr<Core::ISaveService> _saveService;
    std::shared_ptr<MiniMergeTravelerEvent> _travelerEvent;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;

    // In config order; an index here must match the same index in the service's row states.
    std::vector<platform::scene::Ref<MiniMergeProgressOfferRowView>> _rows;
    // Item ids unlocked since the last reveal whose fill hasn't finished. While any remain, both
    // claim-all actions stay disabled.
    std::set<std::string> _pendingReveal;
    bool _isClaiming = false;
    // Turns true only when the opening sequence has run to its end, and Render passes it on to the
    // rows.
    bool _isAppearAnimated = false;
    bool _isPurchasePlaying = false;
    // The ticket state the window has already reacted to; it differs from the service's only until
    // OnChanged handles a purchase.
    bool _wasTicketBought = false;
    bool _labelColorsTaken = false;
    // Label colours for enabled buttons, valid once _labelColorsTaken is set.
    platform::Color _claimAllFreeColor, _buyColor;
    std::shared_ptr<MiniMergeUiBurst> _burst;
    // Null until the first padlock tap, then replaced on each further one.
    std::unique_ptr<task::CancellationTokenSource> _hintCts;
    platform::tween::Tween _scrollTween, _shineTween;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
