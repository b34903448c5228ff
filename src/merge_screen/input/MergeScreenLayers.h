#pragma once
#include <string_view>

namespace Orchardy::Scripts::MergeScreen {

// The node layers and tags the merge screen's pointer interactions read.
// Templates give nodes these layer numbers; Register names them for the
// layer lookups (it is safe to call more than once).
struct MergeScreenLayers {
    static constexpr int kMergeField = 8;
    static constexpr int kPotTable = 9;
    static constexpr int kFlask = 10;
    static constexpr int kMortar = 11;

    static constexpr std::string_view kMergeFieldName = "MergeField";
    static constexpr std::string_view kPotTableName = "PotTable";
    static constexpr std::string_view kFlaskName = "Flask";
    static constexpr std::string_view kMortarName = "Mortar";

    // Collider tags of field cells.
    static constexpr std::string_view kFullCellInteractionTag = "FullCellInteraction";
    static constexpr std::string_view kOnlySelectCellInteractionTag = "OnlySelectCellInteraction";
    // Any tag but the two above takes no touch; a tutorial names its drop targets so.
    static constexpr std::string_view kOnlyDropCellInteractionTag = "OnlyDropCellInteraction";
    // UI objects that pointer input may pass through while allowed.
    static constexpr std::string_view kInteractThroughUiTag = "InteractThroughUi";
    // The storage button, a UI drop target.
    static constexpr std::string_view kItemStorageTag = "ItemStorage";
    // The pot table's two turn buttons.
    static constexpr std::string_view kRotatePotToLeftTag = "RotatePotToLeft";
    static constexpr std::string_view kRotatePotToRightTag = "RotatePotToRight";

    static void Register();
    // Whether the node layer carries the name (looked up by name, so a game
    // that numbers its layers otherwise still matches).
    static bool Is(int layer, std::string_view name);
};

} // namespace Orchardy::Scripts::MergeScreen
