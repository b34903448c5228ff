/*
 * Turns names written in table cells into enumeration values. Each public method hands its own
 * constant name table to one shared linear search and chooses exact or case-blind comparison. An
 * unknown name gives an empty optional, and the caller decides whether that is an error or falls
 * back to a default.
 */
#include "merge_field/EnumNames.h"

#include "data/static_data/TableRow.h"

#include <utility>

namespace Orchardy::Scripts::MergeField {
namespace {

// N is deduced from the array, so a row added to a table is searched with no count to update. The
// text is compared as it comes, without trimming: in an exact search " Item" does not match
// "Item".
template <class E, size_t N>
std::optional<E> Find(const std::pair<std::string_view, E> (&names)[N], std::string_view text, bool anyCase) {
    for (const auto& [name, value] : names) {
        if (anyCase ? Data::TableRow::EqualsIgnoreCase(name, text) : name == text) return value;
    }
    // An empty result keeps an unknown name apart from the name "None", which is found and gives
    // EItemType::None.
    return std::nullopt;
}

// A new enumerator needs a row here as well, or tables that use its name fail to load.
constexpr std::pair<std::string_view, EItemType> kItemTypes[] = {{"None", EItemType::None},
                                                                {"Item", EItemType::Item},
                                                                {"Generator", EItemType::Generator},
                                                                {"Currency", EItemType::Currency},
                                                                {"Booster", EItemType::Booster}};
constexpr std::pair<std::string_view, ECellState> kCellStates[] = {{"Open", ECellState::Open},
                                                                  {"SemiBlocked", ECellState::SemiBlocked},
                                                                  {"Blocked", ECellState::Blocked},
                                                                  {"Removed", ECellState::Removed},
                                                                  {"Special", ECellState::Special}};
constexpr std::pair<std::string_view, ESelectionMode> kSelectionModes[] = {{"Random", ESelectionMode::Random},
                                                                          {"PlayerPick", ESelectionMode::PlayerPick},
                                                                          {"QuestHelper", ESelectionMode::QuestHelper},
                                                                          {"OrdersHelper", ESelectionMode::OrdersHelper}};
constexpr std::pair<std::string_view, EGeneratorKind> kGeneratorKinds[] = {{"Generator", EGeneratorKind::Generator},
                                                                          {"Chest", EGeneratorKind::Chest},
                                                                          {"Cyr", EGeneratorKind::Cyr},
                                                                          {"DataRecord", EGeneratorKind::DataRecord}};

} // namespace

// "Booster" is found, "booster" is not.
std::optional<EItemType> EnumNames::ItemType(std::string_view exactName) { return Find(kItemTypes, exactName, false); }
std::optional<ECellState> EnumNames::CellState(std::string_view exactName) { return Find(kCellStates, exactName, false); }
// "playerpick" and "PlayerPick" both give ESelectionMode::PlayerPick.
std::optional<ESelectionMode> EnumNames::SelectionMode(std::string_view anyCaseName) {
    return Find(kSelectionModes, anyCaseName, true);
}
std::optional<EGeneratorKind> EnumNames::GeneratorKind(std::string_view anyCaseName) {
    return Find(kGeneratorKinds, anyCaseName, true);
}

} // namespace Orchardy::Scripts::MergeField
