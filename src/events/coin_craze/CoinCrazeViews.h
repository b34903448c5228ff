#pragma once
#include "events/coin_craze/CoinCrazeWindowData.h"

#include "core/time/TimeSpan.h"
#include "ui/badges/BadgeView.h"
#include "ui/views/InnerView.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class IReadOnlyTimer;
namespace Scenes {
class ISceneService;
}
} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::SpecialEvents::CoinCraze {

class ICoinCrazeService;

// Announces a fresh coin craze with its countdown; its button takes the
// player to the merge screen. Closes by itself when the craze ends.
//
// Template settings: "closeButton", "goButton", "timerValue" (node paths).
class CoinCrazeWindow final : public Core::WindowWithCloseButton<CoinCrazeWindowData> {
public:
    explicit CoinCrazeWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<CoinCrazeWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ICoinCrazeService> coinCraze, std::shared_ptr<Core::Scenes::ISceneService> scenes);

    void Setup(const CoinCrazeWindowData& data) override;

    platform::ui::Button* goButton() const { return _goButton.get(); }
    platform::ui::Text* timerValue() const { return _timerValue.get(); }

protected:
    void Awake() override;

private:
    void Go();

    std::string _goButtonPath, _timerValuePath;
    platform::scene::Ref<platform::ui::Button> _goButton;
    platform::scene::Ref<platform::ui::Text> _timerValue;
    std::shared_ptr<ICoinCrazeService> _coinCraze;
    std::shared_ptr<Core::Scenes::ISceneService> _scenes;
    rx::CompositeDisposable _setupSubscriptions;
};

// The tower's badge while a craze runs: the time left, a tap opens the window.
//
// Template settings: "button", "timerText".
class CoinCrazeBadge final : public UI::BadgeView {
public:
    explicit CoinCrazeBadge(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ICoinCrazeService> coinCraze) { _coinCraze = std::move(coinCraze); }

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    void ApplyState(bool active);

    std::string _buttonPath, _timerTextPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _timerText;
    std::shared_ptr<ICoinCrazeService> _coinCraze;
    rx::Disposable _timerSubscription;
};

// A small countdown with a filling ring, for strips beside the field.
//
// Template settings: "button", "timerText", "fillImage".
class CoinCrazeTimerBadge final : public Core::InnerView<> {
public:
    explicit CoinCrazeTimerBadge(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ICoinCrazeService> coinCraze) { _coinCraze = std::move(coinCraze); }

    void Setup() override;
    // Mirrors the badge's visibility.
    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const { return _isActiveRx; }

    // (total − left) ÷ total of the running countdown; 0 for a countdown without length.
    static float FillFor(const Core::IReadOnlyTimer& timer, Core::TimeSpan left);

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    platform::ui::Image* fillImage() const { return _fillImage.get(); }

protected:
    void Awake() override;

private:
    void ApplyState(bool active);

    std::string _buttonPath, _timerTextPath, _fillImagePath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Text> _timerText;
    platform::scene::Ref<platform::ui::Image> _fillImage;
    std::shared_ptr<ICoinCrazeService> _coinCraze;
    rx::ReactiveProperty<bool> _isActiveRx{false};
    rx::CompositeDisposable _setupSubscriptions;
    rx::Disposable _timerSubscription;
};

bool RegisterCoinCrazeComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::SpecialEvents::CoinCraze
