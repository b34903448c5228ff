#pragma once
#include "core/boot/InstallContext.h"

// The analytics service (it reads the build's version and the assets' SDK
// settings), the global reporter (it reads the launch address), the reporters
// of the special events, the sticker collection, the purchases, the merge
// screen and the story, and the registrations of their records. The
// installer's table lists them at their places in the boot's order.
namespace Orchardy::Scripts::Analytics {

void BindAnalyticService(di::Container& c, const Core::InstallContext& context);
void BindGlobalAnalyticReporter(di::Container& c, const Core::InstallContext& context);
void BindSpecialEventAnalyticReporter(di::Container& c, const Core::InstallContext& context);
void BindStickerCollectionAnalyticReporter(di::Container& c, const Core::InstallContext& context);
void BindPurchaseAnalyticReporter(di::Container& c, const Core::InstallContext& context);
void BindMergeScreenAnalyticReporter(di::Container& c, const Core::InstallContext& context);
void BindStoryAnalyticReporter(di::Container& c, const Core::InstallContext& context);

void PersistAnalyticService(Core::PersistentRegistry& registry);
void PersistGlobalAnalyticReporter(Core::PersistentRegistry& registry);
void PersistPurchaseAnalyticReporter(Core::PersistentRegistry& registry);
void PersistMergeScreenAnalyticReporter(Core::PersistentRegistry& registry);
void PersistStoryAnalyticReporter(Core::PersistentRegistry& registry);

} // namespace Orchardy::Scripts::Analytics
