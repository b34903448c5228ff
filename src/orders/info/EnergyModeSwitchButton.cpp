/*
 * Steps a merge field's energy spend mode on each press and shows the result as an icon and a
 * glow. Template paths are read on construction and turned into components in Awake; Setup then
 * hooks the click and draws the current mode. The mode itself lives in the field service, so a
 * press reads it there, writes the next value back and only then updates the toast, the picture,
 * the subscribers and the broker.
 */
#include "orders/info/EnergyModeSwitchButton.h"

#include "core/audio/AudioPaths.h"
#include "merge_field/model/EEnergySpendMode.h"
#include "merge_field/service/EnergyModeSwitchedAnalyticMessage.h"
#include "merge_field/service/MergeFieldService.h"
#include "ui/toasts/EnergyModeSwitchToast.h"
#include "ui/toasts/IToastService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/render/Sprite.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Orders {

namespace {

// An empty path means the root node itself. The result is null when the node or the component on
// it is missing, so callers must check it.
template <class T>
T* FindOn(platform::scene::Node& root, const std::string& path) {
    platform::scene::Node* found = path.empty() ? &root : root.Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}

// Entries that are not strings are dropped and later names move up: "a", 5, "b" puts "b" at index
// 1. ShowMode indexes this list by mode value.
std::vector<std::string> ReadNames(platform::scene::ComponentSettings& settings, std::string_view key) {
    std::vector<std::string> names;
    if (const nlohmann::json* raw = settings.GetRaw(key); raw && raw->is_array())
        for (const auto& name : *raw)
            if (name.is_string()) names.push_back(name.get<std::string>());
    return names;
}

} // namespace

EnergyModeSwitchButton::EnergyModeSwitchButton(platform::scene::ComponentSettings& settings,
                                               const platform::render::ISpriteSource* sprites)
    : _sprites(sprites), _buttonPath(settings.GetString("button", "")),
      _imagePath(settings.GetString("energyButtonImage", "")), _glowPath(settings.GetString("energyButtonGlowImage", "")),
      _energyModeSprites(ReadNames(settings, "energyModeSprites")) {}

void EnergyModeSwitchButton::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    _broker = resolver.Resolve<rx::MessageBroker>().get();
}

void EnergyModeSwitchButton::Awake() {
    InnerView::Awake();
    _button = FindOn<platform::ui::Button>(node(), _buttonPath);
    _energyButtonImage = FindOn<platform::ui::Image>(node(), _imagePath);
    // An empty glow path has to mean no glow: FindOn would take this node's own image, and
    // ShowMode would switch it off in mode 0.
    _energyButtonGlowImage = _glowPath.empty() ? nullptr : FindOn<platform::ui::Image>(node(), _glowPath);
    if (!_button) platform::Log::Error("[EnergyModeSwitchButton] {}: no button at \"{}\"", node().path(), _buttonPath);
}

const char* EnergyModeSwitchButton::ModeName(int mode) {
    switch (mode) {
    case 0: return "Default";
    case 1: return "X2";
    case 2: return "X4";
    default: return "Unknown";
    }
}

void EnergyModeSwitchButton::Setup(const EnergyModeSwitchButtonData& data) {
    InnerView::Setup(data);
    // Must run before _listener is overwritten below, as the old id would be lost and its listener
    // could not be removed.
    Dispose();
    if (_button) _listener = _button->onClick().AddListener([this] { HandleEnergyModeSwitch(); });
    if (data.mergeFieldService) ShowMode(static_cast<int>(data.mergeFieldService->energySpendMode().Value()));
}

void EnergyModeSwitchButton::Dispose() {
    if (_button && _listener) _button->onClick().RemoveListener(_listener);
    _listener = 0;
}

bool EnergyModeSwitchButton::isGlowShown() const { return _energyButtonGlowImage && _energyButtonGlowImage->enabled(); }

void EnergyModeSwitchButton::HandleEnergyModeSwitch() {
    MergeField::MergeFieldService* service = _data ? _data->mergeFieldService : nullptr;
    if (!service) return;
    PlaySound(Core::Audio::AudioPaths::UIGroup::ClickClip);
    // Wraps after the last mode: 0 gives 1, 1 gives 2, and 2 gives (2 + 1) % 3 = 0.
    const int mode = (static_cast<int>(service->energySpendMode().Value()) + 1) % kModeCount;
    // Written before the notifications below, because the info box reads the mode from the service
    // again when it hears of the switch.
    service->mutableEnergySpendMode().SetValue(static_cast<MergeField::EEnergySpendMode>(mode));
    if (toastService()) {
        auto toast = std::make_shared<Core::EnergyModeSwitchToast>(mode);
        // One energy toast on screen, showing the latest mode.
        toast->setAllowMultiple(false);
        toastService()->Show(toast);
    }
    ShowMode(mode);
    _onEnergyModeSwitched.OnNext(rx::Unit{});
    if (_broker) _broker->Publish(MergeField::EnergyModeSwitchedAnalyticMessage{ModeName(mode)});
}

void EnergyModeSwitchButton::ShowMode(int mode) {
    // A mode with no name in the template, or no sprite for it, keeps the icon shown before; the
    // glow still follows the mode.
    if (_energyButtonImage && _sprites && mode >= 0 && mode < static_cast<int>(_energyModeSprites.size()))
        if (const auto* sprite = _sprites->FindSprite(_energyModeSprites[mode])) _energyButtonImage->setSprite(sprite);
    if (_energyButtonGlowImage) _energyButtonGlowImage->setEnabled(mode != 0);
}

} // namespace Orchardy::Scripts::Orders
