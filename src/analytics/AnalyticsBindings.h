#pragma once
#include "core/boot/InstallContext.h"

// The analytics reporters that read nothing of the install (the special
// events', the sticker collection's, the purchases', the merge screen's and the
// story's), and the registrations of their records. The installer's table lists
// them at their places in the boot's order; the analytics service and the
// global reporter read the build's version and launch address, and stay with
// the composition root.
namespace Orchardy::Scripts::Analytics {

void BindSpecialEventAnalyticReporter(di::Container& c, const Core::InstallContext& context);
void BindStickerCollectionAnalyticReporter(di::Container& c, const Core::InstallContext& context);
void BindPurchaseAnalyticReporter(di::Container& c, const Core::InstallContext& context);
void BindMergeScreenAnalyticReporter(di::Container& c, const Core::InstallContext& context);
void BindStoryAnalyticReporter(di::Container& c, const Core::InstallContext& context);

void PersistPurchaseAnalyticReporter(Core::PersistentRegistry& registry);
void PersistMergeScreenAnalyticReporter(Core::PersistentRegistry& registry);
void PersistStoryAnalyticReporter(Core::PersistentRegistry& registry);

} // namespace Orchardy::Scripts::Analytics
