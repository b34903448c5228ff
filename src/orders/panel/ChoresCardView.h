#pragma once
#include "ui/views/InnerView.h"

#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
}
namespace rx {
template <class T>
class IReadOnlyReactiveProperty;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}

namespace Orchardy::Scripts::Orders {

// The card of the orders panel that pops in once the day's current chore is
// fulfilled; a tap opens the day's progress.
//
// Template settings: "button" (path below this node; empty: this node).
class ChoresCardView final : public Core::InnerView<> {
public:
    static constexpr float kPopSeconds = 0.5f;

    explicit ChoresCardView(platform::scene::ComponentSettings& settings);

    void Construct(Progress::IPlayerProgressService* playerProgressService) { _playerProgressService = playerProgressService; }
    using InnerView::Setup;
    void Setup() override;

    // The progress service's flag; a false one that never changes without a service.
    const rx::IReadOnlyReactiveProperty<bool>& isChoreFulfilledRx() const;
    platform::ui::Button* button() const { return _button; }

protected:
    void Awake() override;

private:
    void OnFulfilled(bool fulfilled);

    std::string _buttonPath;
    platform::ui::Button* _button = nullptr;
    Progress::IPlayerProgressService* _playerProgressService = nullptr;
    platform::tween::Tween _scaleTweener;
};

} // namespace Orchardy::Scripts::Orders
