/*
 * Names the merge screen's four layer numbers in the platform's layer table, which Is reads back,
 * so these names match a number only once Register has set them.
 */
#include "merge_screen/input/MergeScreenLayers.h"

#include "platform/input/LayerMask.h"

#include <string>

namespace Orchardy::Scripts::MergeScreen {

void MergeScreenLayers::Register() {
    using platform::input::LayerMask;
    LayerMask::SetLayerName(kMergeField, std::string(kMergeFieldName));
    LayerMask::SetLayerName(kPotTable, std::string(kPotTableName));
    LayerMask::SetLayerName(kFlask, std::string(kFlaskName));
    LayerMask::SetLayerName(kMortar, std::string(kMortarName));
}

bool MergeScreenLayers::Is(int layer, std::string_view name) {
    return platform::input::LayerMask::LayerToName(layer) == name;
}

} // namespace Orchardy::Scripts::MergeScreen
