/*
 * Binds the event's view classes to the string names under which scene templates ask for them, so
 * that a component can be created from its name. It keeps no state; everything goes into the
 * registry passed in.
 */
#include "events/mini_merge/views/MiniMergeViewComponents.h"

#include "events/mini_merge/collect/MiniMergeOverlayResBar.h"
#include "events/mini_merge/views/MiniMergeHudView.h"
#include "events/mini_merge/views/MiniMergeOrderWidget.h"
#include "events/mini_merge/views/MiniMergeProgressBarView.h"
#include "events/mini_merge/views/MiniMergeRewardsRowView.h"
#include "events/mini_merge/views/MiniMergeRewardsWindow.h"
#include "events/mini_merge/views/MiniMergeTokensCounterView.h"
#include "events/mini_merge/views/MiniMergeValueTagView.h"
#include "events/mini_merge/views/MiniMergeTowerBadge.h"
#include "events/mini_merge/views/MiniMergeWindow.h"
#include "events/mini_merge/views/NewItemFoundWindow.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

bool RegisterMiniMergeViewComponents(platform::scene::ComponentRegistry& registry) {
    // The && chain stops at the first Register that returns false, so the names after it are not
    // registered and the whole call returns false. If MiniMergeHudView failed, for example, the
    // three names before it would stay registered and the seven after it would be skipped. A new
    // view class needs its own entry here, spelled as in its template.
    return registry.Register<MiniMergeWindow>("MiniMergeWindow") && registry.Register<MiniMergeTowerBadge>("MiniMergeTowerBadge") &&
           registry.Register<MiniMergeOrderWidget>("MiniMergeOrderWidget") && registry.Register<MiniMergeHudView>("MiniMergeHudView") &&
           registry.Register<MiniMergeProgressBarView>("MiniMergeProgressBarView") &&
           registry.Register<MiniMergeTokensCounterView>("MiniMergeTokensCounterView") &&
           registry.Register<MiniMergeRewardsRowView>("MiniMergeRewardsRowView") &&
           registry.Register<MiniMergeRewardsWindow>("MiniMergeRewardsWindow") &&
           registry.Register<MiniMergeValueTagView>("MiniMergeValueTagView") &&
           registry.Register<MiniMergeOverlayResBar>("MiniMergeOverlayResBar") &&
           registry.Register<NewItemFoundWindow>("NewItemFoundWindow");
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
