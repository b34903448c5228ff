#pragma once
#include "ui/views/InnerView.h"

#include "platform/di/IDisposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

#include <string>
#include <vector>

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
} // namespace platform::ui
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldService;
}

namespace Orchardy::Scripts::Orders {

struct EnergyModeSwitchButtonData {
    // The field service whose spend mode the button cycles.
    MergeField::MergeFieldService* mergeFieldService = nullptr;
};

// The info box's switch of a generator's energy spend mode: each press moves
// Default → X2 → X4 → Default, shows the mode's toast and icon and says so.
//
// Template settings: "button" (path; empty: this node), "energyModeSprites"
// (sprite names by mode value), "energyButtonImage", "energyButtonGlowImage".
class EnergyModeSwitchButton : public Core::InnerView<EnergyModeSwitchButtonData>, public di::IDisposable {
public:
    static constexpr int kModeCount = 3;

    EnergyModeSwitchButton(platform::scene::ComponentSettings& settings, const platform::render::ISpriteSource* sprites);

    // Where the switch is told to analytics: the injecting container's broker
    // unless set; nowhere when neither.
    void SetBroker(rx::MessageBroker* broker) { _broker = broker; }

    using Core::InnerView<EnergyModeSwitchButtonData>::Construct;
    void Construct(di::Resolver& resolver) override;

    using Core::InnerView<EnergyModeSwitchButtonData>::Setup;
    void Setup(const EnergyModeSwitchButtonData& data) override;
    // Takes the click listener off, so the next Setup never leaves two.
    void Dispose() override;

    rx::Observable<rx::Unit> onEnergyModeSwitched() const { return _onEnergyModeSwitched.AsObservable(); }

    platform::ui::Button* button() const { return _button; }
    bool isGlowShown() const;

    // The analytics name of a mode value: "Default", "X2", "X4".
    static const char* ModeName(int mode);

protected:
    void Awake() override;

private:
    void HandleEnergyModeSwitch();
    void ShowMode(int mode);

    const platform::render::ISpriteSource* _sprites;
    std::string _buttonPath, _imagePath, _glowPath;
    std::vector<std::string> _energyModeSprites;
    platform::ui::Button* _button = nullptr;
    platform::ui::Image* _energyButtonImage = nullptr;
    platform::ui::Image* _energyButtonGlowImage = nullptr;
    int _listener = 0;
    rx::MessageBroker* _broker = nullptr;
    rx::Subject<rx::Unit> _onEnergyModeSwitched;
};

} // namespace Orchardy::Scripts::Orders
