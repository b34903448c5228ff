/*
 * Binds each view class of the collection book to the name the scene registry will know it by, and
 * folds the seven results into one flag.
 */
#include "progress/collections/ProgressCollectionsComponents.h"

#include "progress/collections/CategorySectionView.h"
#include "progress/collections/ItemSlotView.h"
#include "progress/collections/ProgressCollectionsButton.h"
#include "progress/collections/ProgressCollectionsWindow.h"
#include "progress/collections/TabPageView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Progress {

bool RegisterProgressCollectionsComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<ProgressCollectionsButton>("ProgressCollectionsButton");
    // The call stands left of `&& ok` so that it runs even after an earlier one failed. With `ok`
    // first, short-circuiting would leave the later views unregistered.
    ok = registry.Register<ProgressCollectionsWindow>("ProgressCollectionsWindow") && ok;
    // The book's own names: other tabbed windows have tab views of their own.
    ok = registry.Register<TabButtonView>("ProgressCollectionsTabButtonView") && ok;
    ok = registry.Register<TabPageView>("ProgressCollectionsTabPageView") && ok;
    ok = registry.Register<CategorySectionView>("CategorySectionView") && ok;
    ok = registry.Register<ItemSlotView>("ItemSlotView") && ok;
    ok = registry.Register<SimpleItemSlotView>("SimpleItemSlotView") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::Progress
