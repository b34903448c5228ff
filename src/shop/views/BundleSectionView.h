#pragma once
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"

#include <memory>
#include <string>
#include <vector>

namespace di {
class Resolver;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class ScrollRect;
class Toggle;
} // namespace platform::ui

namespace Orchardy::Scripts::Shop {

class IShopService;
class ShopBundleOfferView;

// The magic bundles as a horizontal carousel with one page dot per card. It
// snaps to whole cards, and while nobody touches it, it steps back and forth
// between the first and the last card. Sits on the carousel's scroll view
// node, whose drags it reads.
//
// Template settings: "scrollRect" (path; empty: this node), "bundleOfferViews" (paths),
// "pageDots" (paths of Toggles, one per card), "snapDuration" (0.35), "snapEase" ("OutCubic"),
// "autoScrollInterval" (4.5 seconds).
class BundleSectionView final : public Core::InnerView<>,
                                public platform::ui::IBeginDragHandler,
                                public platform::ui::IDragHandler,
                                public platform::ui::IEndDragHandler {
public:
    // Shorter drags only put the current card back in place.
    static constexpr float kSwipeThreshold = 50;

    explicit BundleSectionView(platform::scene::ComponentSettings& settings);
    ~BundleSectionView() override;

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IShopService> shop) { _shop = std::move(shop); }

    using InnerView::Setup;
    void Setup() override;

    void OnBeginDrag(platform::ui::PointerEventData& eventData) override;
    void OnDrag(platform::ui::PointerEventData& eventData) override;
    void OnEndDrag(platform::ui::PointerEventData& eventData) override;

    int currentIndex() const { return _currentIndex; }
    int activeCount() const { return static_cast<int>(_activeBundleOfferViews.size()); }
    bool isSnapping() const { return _snapTween.IsActive(); }
    const std::vector<ShopBundleOfferView*>& cards() const { return _bundleOfferViews; }
    const std::vector<platform::ui::Toggle*>& activePageDots() const { return _activePageDots; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ResetContent();
    void RebuildActiveList();
    void UpdateDots();
    void CenterCard(int index, bool animated);
    void ArmAutoScroll();
    void AutoScrollStep();
    void KillSnap();

    std::string _scrollRectPath;
    std::vector<std::string> _cardPaths, _dotPaths;
    platform::ui::ScrollRect* _scrollRect = nullptr;
    std::vector<ShopBundleOfferView*> _bundleOfferViews;
    std::vector<platform::ui::Toggle*> _pageDots;
    float _snapDuration;
    platform::tween::Ease _snapEase;
    float _autoScrollInterval;
    std::shared_ptr<IShopService> _shop;

    std::vector<ShopBundleOfferView*> _activeBundleOfferViews;
    std::vector<platform::ui::Toggle*> _activePageDots;
    int _currentIndex = 0;
    platform::tween::Tween _snapTween;
    bool _isDragging = false;
    int _autoDir = 1;
    platform::Vector2 _dragStartPos;
    rx::Subject<rx::Unit> _idleReset;
    rx::CompositeDisposable _cardSubscriptions;
    rx::Disposable _autoScroll;
};

} // namespace Orchardy::Scripts::Shop
