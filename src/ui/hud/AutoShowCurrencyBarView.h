#pragma once
#include "ui/views/InnerView.h"

#include "rewards/presentation/IRewardCollectorHost.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class CanvasGroup;
class RectTransform;
} // namespace platform::ui

namespace Orchardy::Scripts::UI {

class CurrencyCoinView;
class CurrencyEnergyView;
class CurrencyGemView;

// A currency bar for windows that cover the top panel: out of sight one bar
// height above its place, it slides in while rewards are collected into its
// counters and slides out a moment after the last collection ended. Its
// collectors find it as their host, so overlapping flights keep it shown.
//
// Template settings (paths below the bar): "canvasGroup" (empty: the bar
// itself), "coinView", "gemView", "energyView"; "slideDuration" (0.35 s),
// "hideDelay" (0.4 s). The bar's node needs a RectTransform; its anchored
// position at the first set-up is where it shows.
class AutoShowCurrencyBarView final : public Core::InnerView<>, public Rewards::IRewardCollectorHost {
public:
    // Open collections: the bar shows with the first and hides after the last.
    class CollectCounter {
    public:
        // True when this is the first open collection.
        bool Begin() { return _active++ == 0; }
        // True when no collection is left open; never counts below 0.
        bool End() {
            const int left = _active - 1;
            _active = left < 0 ? 0 : left;
            return left < 1;
        }
        void Reset() { _active = 0; }
        int active() const { return _active; }

    private:
        int _active = 0;
    };

    explicit AutoShowCurrencyBarView(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    // Sets up the counters and puts the bar out of sight at once, forgetting
    // any collection still open.
    void Setup() override;

    // Each awaitable ends when the slide it started ends (killed by a later
    // slide or not); a call that starts no slide is complete at once.
    task::Task<void> ShowForCollect();
    task::Task<void> HideAfterCollect();

    task::Task<void> OnCollectorAppear(Rewards::IRewardCollector& collector) override;
    task::Task<void> OnCollectorDisappear(Rewards::IRewardCollector& collector) override;

    CurrencyCoinView* coinView() const { return _coinView.get(); }
    CurrencyGemView* gemView() const { return _gemView.get(); }
    CurrencyEnergyView* energyView() const { return _energyView.get(); }
    platform::ui::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }
    platform::Vector2 shownPosition() const { return _shownPosition; }
    platform::Vector2 hiddenPosition() const;
    int openCollections() const { return _collects.active(); }
    bool isSliding() const { return _slide.IsActive(); }

protected:
    void Awake() override;

private:
    task::Task<void> Slide(platform::Vector2 target, float alpha, platform::tween::Ease ease, float delay);
    // Seen and touchable exactly while any of it shows.
    void SetAlpha(float alpha);
    platform::ui::RectTransform* rect() const;

    std::string _canvasGroupPath, _coinPath, _gemPath, _energyPath;
    float _slideDuration = 0.35f;
    float _hideDelay = 0.4f;
    platform::scene::Ref<platform::ui::CanvasGroup> _canvasGroup;
    platform::scene::Ref<CurrencyCoinView> _coinView;
    platform::scene::Ref<CurrencyGemView> _gemView;
    platform::scene::Ref<CurrencyEnergyView> _energyView;
    platform::Vector2 _shownPosition;
    bool _isShownPositionCaptured = false;
    CollectCounter _collects;
    platform::tween::Tween _slide;
};

} // namespace Orchardy::Scripts::UI
