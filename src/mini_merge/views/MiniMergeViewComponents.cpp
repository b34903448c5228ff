/*
 * Binds the names used in templates to the C++ components that they create. Most need just their
 * settings, while the two that also take a sprite source get a factory lambda.
 */
#include "mini_merge/views/MiniMergeViewComponents.h"

#include "mini_merge/views/MiniMergeCellBlocker.h"
#include "mini_merge/views/MiniMergeCellView.h"
#include "mini_merge/views/MiniMergeFieldItemSelection.h"
#include "mini_merge/views/MiniMergeGeneratorView.h"
#include "mini_merge/views/MiniMergeItemView.h"

#include "merge_screen/effects/MergeItemsVfx.h"
#include "merge_screen/views/RadialFillRenderer.h"
#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::MiniMerge {

bool RegisterMiniMergeViewComponents(platform::scene::ComponentRegistry& registry, const platform::render::ISpriteSource* sprites) {
    using Settings = platform::scene::ComponentSettings;
    using Made = std::unique_ptr<platform::scene::Component>;
    bool ok = registry.Register<MiniMergeCellView>("MiniMergeCellView");
    // The call stands before "&& ok" on purpose: with the order reversed, one failure would
    // short-circuit the remaining registrations. As it is, a taken name makes the result false and
    // the others are still tried. The lambda keeps the raw sprites pointer, so the source must
    // outlive the registry's use of it.
    ok = registry.Register("MiniMergeCellBlocker", [sprites](Settings& s) -> Made { return std::make_unique<MiniMergeCellBlocker>(s, sprites); }) && ok;
    ok = registry.Register<MiniMergeItemView>("MiniMergeItemView") && ok;
    ok = registry.Register<MiniMergeGeneratorView>("MiniMergeGeneratorView") && ok;
    ok = registry.Register<MiniMergeFieldItemSelection>("MiniMergeFieldItemSelection") && ok;
    ok = registry.Register("RadialFillRenderer", [sprites](Settings& s) -> Made { return std::make_unique<MergeScreen::RadialFillRenderer>(s, sprites); }) && ok;
    ok = registry.Register<MergeScreen::MergeItemsVfx>("MergeItemsVfx") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::MiniMerge
