/*
 * Registers the tower's interface components by name, so that scene data can refer to them, and
 * reports whether all of them were accepted.
 */
#include "tower/ui/TowerUiComponents.h"

#include "tower/characters/TowerCharactersView.h"
#include "tower/ui/ChooseTowerStyleView.h"
#include "tower/ui/DayProgressButton.h"
#include "tower/ui/MergeScreenButton.h"
#include "tower/ui/NavigateBackMarker.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Tower {

bool RegisterTowerUiComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<ChooseTowerStyleView>("ChooseTowerStyleView");
    // The call stands left of the && so it runs even after an earlier registration failed.
    ok = registry.Register<NavigateBackMarker>("NavigateBackMarker") && ok;
    ok = registry.Register<MergeScreenButton>("MergeScreenButton") && ok;
    ok = registry.Register<DayProgressButton>("DayProgressButton") && ok;
    return registry.Register<TowerCharactersView>("TowerCharactersView") && ok;
}

} // namespace Orchardy::Scripts::Tower
