#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
}

namespace Orchardy::Scripts::Tower {

// Opens the day's chores (the coming-soon offers after the last story day).
// Its red dot says there is something to complete: the current chore can be
// completed, or, after the last day, enough coins are held for an offer.
//
// Template settings: "button" (path; empty: the own node's), "redDot" (node path).
class DayProgressButton : public Core::InnerView<> {
public:
    DayProgressButton() = default;
    explicit DayProgressButton(platform::scene::ComponentSettings& settings);

    using Core::InnerView<>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Progress::IPlayerProgressService> playerProgressService,
                   std::shared_ptr<Rewards::ICurrencyService> currencyService);

    using Core::InnerView<>::Setup;
    void Setup() override;

    platform::ui::Button* button() const { return _button.get(); }
    platform::scene::Node* redDot() const { return _redDot; }

protected:
    void Awake() override;

private:
    void SetRedDot(bool on);

    std::string _buttonPath, _redDotPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Node* _redDot = nullptr;
    std::shared_ptr<Progress::IPlayerProgressService> _playerProgressService;
    std::shared_ptr<Rewards::ICurrencyService> _currencyService;
};

} // namespace Orchardy::Scripts::Tower
