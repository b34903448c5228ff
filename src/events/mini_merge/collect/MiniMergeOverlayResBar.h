#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
}
namespace Orchardy::Scripts::UI {
class AutoShowCurrencyBarView;
class CurrencyCoinView;
class CurrencyEnergyView;
class CurrencyGemView;
} // namespace Orchardy::Scripts::UI

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The board's own currency counters, which collect flights land on: the
// board covers the top panel, so its consumables need somewhere to fly.
// With a sliding bar around them it shows only while a collect is running.
//
// Template setting: "autoShow" (path of an AutoShowCurrencyBarView; empty: the
// one on the bar's own node, if any).
// The counters are the first coin, gem and energy views below the bar,
// inactive ones included.
class MiniMergeOverlayResBar final : public platform::scene::Component {
public:
    explicit MiniMergeOverlayResBar(platform::scene::ComponentSettings& settings);

    // Gives the counters the wallet they show; called before the first frame.
    void Construct(const std::shared_ptr<Rewards::ICurrencyService>& currencies);

    UI::CurrencyCoinView* coinView();
    UI::CurrencyGemView* gemView();
    UI::CurrencyEnergyView* energyView();
    UI::AutoShowCurrencyBarView* autoShow() const { return _autoShow.get(); }

    // Complete at once without a sliding bar.
    task::Task<void> ShowForCollect();
    task::Task<void> HideAfterCollect();

protected:
    void Awake() override;
    void Start() override;

private:
    std::string _autoShowPath;
    platform::scene::Ref<UI::AutoShowCurrencyBarView> _autoShow;
    platform::scene::Ref<UI::CurrencyCoinView> _coinView;
    platform::scene::Ref<UI::CurrencyGemView> _gemView;
    platform::scene::Ref<UI::CurrencyEnergyView> _energyView;
    bool _looked = false;
    void LookUpViews();
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
