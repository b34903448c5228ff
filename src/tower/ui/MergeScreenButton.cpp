/*
 * Holds the merge-screen button back for a delay, then turns its first tap into a scene load.
 * Awake finds the button, Setup disables it and starts the timer, and OnClick spends the single
 * use. The timer and the tap handler share one flag, so a late timer cannot enable a button that
 * has already been used.
 */
#include "tower/ui/MergeScreenButton.h"

#include "core/scenes/ISceneService.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/Timers.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

namespace Orchardy::Scripts::Tower {

MergeScreenButton::MergeScreenButton(platform::scene::ComponentSettings& settings)
    : interactionDelay(settings.GetFloat("interactionDelay", 1.0f)), _buttonPath(settings.GetString("button", "")) {}

void MergeScreenButton::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: scenes (no scene manager).
    Construct(resolver.TryResolve<Core::Scenes::ISceneService>());
}

void MergeScreenButton::Construct(std::shared_ptr<Core::Scenes::ISceneService> sceneService) {
    _sceneService = std::move(sceneService);
}

void MergeScreenButton::Awake() {
    InnerView::Awake();
    // An empty path means this node itself. A path that finds no node leaves the button null,
    // which Setup reports before it subscribes to anything.
    platform::scene::Node* at = _buttonPath.empty() ? &node() : node().Find(_buttonPath);
    _button = at ? at->GetComponent<platform::ui::Button>() : nullptr;
}

void MergeScreenButton::Setup() {
    InnerView::Setup();
    platform::ui::Button* button = _button.get();
    if (!button) {
        platform::Log::Error("[Tower] the merge-screen button has no button");
        return;
    }
    button->setInteractable(false);
    rx::Timer(interactionDelay)
        .Subscribe([this](const int64_t&) {
            if (platform::ui::Button* b = _button.get(); b && !_isClicked) b->setInteractable(true);
        })
        .AddTo(collector());
    button->OnClickAsObservable().Subscribe([this](const rx::Unit&) { OnClick(); }).AddTo(collector());
}

void MergeScreenButton::OnClick() {
    if (_isClicked) return;
    // Set before the load starts and not reset here, so a second tap that arrives while the scene
    // is loading returns at the first check.
    _isClicked = true;
    PlaySound("ClickClip");
    if (platform::ui::Button* button = _button.get()) button->setInteractable(false);
    if (!_sceneService) {
        platform::Log::Error("[Tower] no scene service; the merge screen cannot load");
        return;
    }
    Core::DebugExtension::ForgetWithReport(_sceneService->Load(Core::Scenes::SceneName::MergeScreenScene, true, false));
}

} // namespace Orchardy::Scripts::Tower
