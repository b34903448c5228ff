/*
 * Connects the component names used in templates to the view classes that get built for them.
 * Views that draw sprites looked up by name go through a lambda that hands them the sprite source;
 * the others are registered by type alone.
 */
#include "merge_screen/views/ItemViewComponents.h"

#include "merge_screen/views/BrewSkipperBoosterView.h"
#include "merge_screen/views/ClonerBoosterView.h"
#include "merge_screen/views/ItemGeneratorView.h"
#include "merge_screen/views/RadialFillRenderer.h"
#include "merge_screen/views/SplitterBoosterView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::MergeScreen {

bool RegisterItemViewComponents(platform::scene::ComponentRegistry& registry,
                                const platform::render::ISpriteSource* sprites) {
    using Settings = platform::scene::ComponentSettings;
    bool ok = registry.Register<ItemView>("ItemView");
    // The call stands before "&& ok" so that it runs even after an earlier failure. If "ItemView"
    // was taken, the remaining names are still registered and the result is still false.
    ok = registry.Register("ItemGeneratorView",
                           [sprites](Settings& s) -> std::unique_ptr<platform::scene::Component> {
                               return std::make_unique<ItemGeneratorView>(s, sprites);
                           }) && ok;
    ok = registry.Register<SplitterBoosterView>("SplitterBoosterView") && ok;
    ok = registry.Register<ClonerBoosterView>("ClonerBoosterView") && ok;
    ok = registry.Register<BrewSkipperBoosterView>("BrewSkipperBoosterView") && ok;
    ok = registry.Register("RadialFillRenderer", [sprites](Settings& s) -> std::unique_ptr<platform::scene::Component> {
             return std::make_unique<RadialFillRenderer>(s, sprites);
         }) && ok;
    return ok;
}

} // namespace Orchardy::Scripts::MergeScreen
