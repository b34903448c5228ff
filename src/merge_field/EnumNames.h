/*
 * Declares the lookups from table text to the field's enumerations; an empty result means the name
 * is unknown.
 */
#pragma once
#include "merge_field/ECellState.h"
#include "merge_field/EGeneratorKind.h"
#include "merge_field/EItemType.h"
#include "merge_field/ESelectionMode.h"

#include <optional>
#include <string_view>

namespace Orchardy::Scripts::MergeField {

// The names the balance tables write for the field's enumerations.
class EnumNames {
public:
    // Case must match here and for CellState, while SelectionMode and GeneratorKind ignore it.
    static std::optional<EItemType> ItemType(std::string_view exactName);
    static std::optional<ECellState> CellState(std::string_view exactName);
    static std::optional<ESelectionMode> SelectionMode(std::string_view anyCaseName);
    static std::optional<EGeneratorKind> GeneratorKind(std::string_view anyCaseName);
};

} // namespace Orchardy::Scripts::MergeField
