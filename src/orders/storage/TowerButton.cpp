/*
 * Turns a click on the template's button into a load of the tower scene. The constructor reads the
 * button's path, Awake looks it up and Setup subscribes to its clicks, so Awake has to run before
 * Setup or there is nothing to listen to.
 */
#include "orders/storage/TowerButton.h"

#include "core/scenes/ISceneService.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"

namespace Orchardy::Scripts::Orders {

TowerButton::TowerButton(platform::scene::ComponentSettings& settings) : _buttonPath(settings.GetString("button", "")) {}

// When no scene service resolves, one handed over earlier stays in place.
void TowerButton::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: scenes (no scene manager).
    if (auto scenes = resolver.TryResolve<Core::Scenes::ISceneService>()) _sceneService = std::move(scenes);
}

void TowerButton::Construct(std::shared_ptr<Core::Scenes::ISceneService> sceneService) { _sceneService = std::move(sceneService); }

void TowerButton::Awake() {
    InnerView::Awake();
    _button = platform::scene::FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_button) platform::Log::Error("[TowerButton] {}: no button at \"{}\"", node().path(), _buttonPath);
}

void TowerButton::Setup() {
    InnerView::Setup();
    platform::ui::Button* button = _button.get();
    if (!button) return;
    button->OnClickAsObservable().Subscribe([this](const rx::Unit&) { LeaveForTower(); }).AddTo(collector());
}

void TowerButton::LeaveForTower() {
    // Once a trip has begun the button is not interactable, so a further click that still arrives
    // ends here and starts no second load.
    platform::ui::Button* button = _button.get();
    if (button && !button->interactable()) return;
    PlaySound("ClickClip");
    // Checked before the button is switched off, so without a service it stays clickable and each
    // click logs again.
    if (!_sceneService) {
        platform::Log::Error("[TowerButton] no scene service; the tower cannot be reached");
        return;
    }
    // One trip: the screen goes away with the load, and so does the button.
    if (button) button->setInteractable(false);
    Core::DebugExtension::ForgetWithReport(_sceneService->Load(Core::Scenes::SceneName::TowerScene, true, false));
}

} // namespace Orchardy::Scripts::Orders
