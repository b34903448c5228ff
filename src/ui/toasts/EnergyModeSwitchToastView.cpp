/*
 * Turns a mode index into an icon on a toast. The constructor reads sprite names from the template
 * settings, Awake resolves them into sprites, and SetupToast picks one by the toast's mode. The
 * name list, the sprite list and the mode share one index, so both loops keep a slot even for
 * entries they can't use.
 */
#include "ui/toasts/EnergyModeSwitchToastView.h"

#include "ui/toasts/IToastService.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/rx/Timers.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Core {

EnergyModeSwitchToastView::EnergyModeSwitchToastView(platform::scene::ComponentSettings& settings)
    : ToastView(settings), imagePath_(settings.GetString("modeImage", "")) {
    const nlohmann::json* names = settings.GetRaw("modeSprites");
    if (!names) return;
    if (!names->is_array()) {
        settings.AddProblem("modeSprites", "expected an array of sprite names");
        return;
    }
    // An entry that is not a string becomes an empty name instead of being skipped: with ["a", 5,
    // "b"], mode 2 still reaches "b".
    for (const nlohmann::json& name : *names)
        spriteNames_.push_back(name.is_string() ? name.get<std::string>() : std::string());
}

void EnergyModeSwitchToastView::Awake() {
    ToastView::Awake();
    platform::scene::Node* image = node().Find(imagePath_);
    _modeImage = image ? image->GetComponent<platform::ui::Image>() : nullptr;
    if (!_modeImage) platform::Log::Warning("[Toast] {}: no image at '{}'", node().path(), imagePath_);
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node());
    for (const std::string& name : spriteNames_) {
        const platform::render::Sprite* sprite = ui && ui->sprites() ? ui->sprites()->FindSprite(name) : nullptr;
        if (!sprite) platform::Log::Warning("[Toast] {}: no sprite \"{}\"", node().path(), name);
        // A sprite that was not found is stored as null, which keeps the later modes at their
        // indexes.
        _modeSprites.push_back(sprite);
    }
}

void EnergyModeSwitchToastView::SetupToast(const std::shared_ptr<EnergyModeSwitchToast>& toast) {
    ToastView::SetupToast(toast);
    const int32_t mode = toast->mode();
    if (mode < 0 || mode >= static_cast<int32_t>(_modeSprites.size())) {
        platform::Log::Error("Invalid mode index: {}", mode);
        return;
    }
    if (_modeImage) _modeImage->setSprite(_modeSprites[static_cast<size_t>(mode)]);
    // The callback asks for model() when it fires, so a view reused for a newer toast names that
    // one.
    rx::Interval(kStaySeconds)
        .Subscribe([this](int64_t) {
            if (toastService()) toastService()->Remove(model());
        })
        .AddTo(collector());
}

} // namespace Orchardy::Scripts::Core
