/*
 * Builds the default input settings, with a ray mask that holds just the merge field layer.
 */
#include "mini_merge/input/MiniMergeFieldInputSettings.h"

#include "mini_merge/input/MiniMergeLayers.h"
#include "platform/input/LayerMask.h"

namespace Orchardy::Scripts::MiniMerge {

MiniMergeFieldInputSettings MiniMergeFieldInputSettings::Default() {
    // GetMask looks layers up by name, so the names are registered first.
    MiniMergeLayers::Register();
    MiniMergeFieldInputSettings settings;
    settings.raycastMask = platform::input::LayerMask::GetMask({MiniMergeLayers::kMergeFieldName});
    return settings;
}

} // namespace Orchardy::Scripts::MiniMerge
