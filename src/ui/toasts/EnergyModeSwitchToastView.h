#pragma once
#include "ui/toasts/EnergyModeSwitchToast.h"
#include "ui/toasts/ToastView.h"

#include <string>
#include <vector>

namespace platform::render {
struct Sprite;
}
namespace platform::ui {
class Image;
}

namespace Orchardy::Scripts::Core {

// The icon of the energy spend mode just chosen; asks to leave every 1.2 s
// until it is gone. Template settings: "modeImage" (path of the image),
// "modeSprites" (sprite names by mode index) and those of ToastMotion.
class EnergyModeSwitchToastView : public ToastView<EnergyModeSwitchToast> {
public:
    static constexpr double kStaySeconds = 1.2;

    explicit EnergyModeSwitchToastView(platform::scene::ComponentSettings& settings);

protected:
    void SetupToast(const std::shared_ptr<EnergyModeSwitchToast>& toast) override;
    void Awake() override;

private:
    std::string imagePath_;
    std::vector<std::string> spriteNames_;
    platform::ui::Image* _modeImage = nullptr;
    std::vector<const platform::render::Sprite*> _modeSprites;
};

} // namespace Orchardy::Scripts::Core
