/*
 * Fills the tutorial steps' records from their JSON fields. A ReadFields first lets its base class
 * read the shared fields and then reads its own, so the dynamic interaction can still change what
 * the plain interaction has read. Enum fields go through tables of names whose order has to match
 * the enum's values. An enum, cell list or item list that is absent or null leaves the member as
 * it was, while a list that is not an array throws an error naming the field.
 */
#include "story/steps/tutorial/TutorialStepsData.h"

#include "story/engine/StepFields.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::Story::StepControllers::Data {

namespace {

// A name's index is the value it is read as, so a new name goes at its enumerator's position:
// "TapPot" at index 5 reads as TapPot = 5.
constexpr const char* kInteractionTypes[] = {"TapButton",      "TapAnywhere",     "MergeCells",    "TapGenerator",
                                             "MoveItem",       "TapPot",          "SkipPotTime",   "HighlightMortar",
                                             "HighlightPot",   "HighlightFlask",  "OpenFlask",     "MoveItemToInventory",
                                             "SlideLeft",      "HighlightOrder"};
constexpr const char* kAlignments[] = {"Center",     "Top",         "Left",       "Right",        "Bottom",
                                       "TopLeft",    "TopCenter",   "TopRight",   "LeftCenter",   "RightCenter",
                                       "BottomLeft", "BottomCenter", "BottomRight", "Custom"};
// Index 0 has no name: only a number can ask for "no valid state".
constexpr const char* kCellStates[] = {"", "Open", "SemiBlocked", "Blocked", "Removed", "Special"};

// N is deduced from the table, so the bound handed to the lookup follows the table when names are
// added.
template <class TEnum, int N>
void ReadEnum(const StepFields& fields, std::string_view key, const char* const (&names)[N], TEnum& value) {
    const nlohmann::json* found = fields.Find(key);
    // An absent or null field keeps the value already held, such as Open for a cell override
    // without a state.
    if (found == nullptr || found->is_null()) return;
    value = static_cast<TEnum>(StepFields::EnumValue(*found, names, N, key));
}

// Starts from (0, 0) and reads x and y over it, so {"x": 2, "y": 3} gives column 2, row 3. The key
// serves only the error text.
CellOffset ReadOffset(const nlohmann::json& element, std::string_view key) {
    if (!element.is_object()) throw std::runtime_error(fmt::format("field '{}': a cell must be an object", key));
    CellOffset offset{0, 0};
    const StepFields cell(element);
    cell.Read("x", offset.first);
    cell.Read("y", offset.second);
    return offset;
}

void ReadOffsets(const StepFields& fields, std::string_view key, std::optional<std::vector<CellOffset>>& value) {
    const nlohmann::json* found = fields.Find(key);
    if (found == nullptr || found->is_null()) return;
    if (!found->is_array()) throw std::runtime_error(fmt::format("field '{}': expected an array of cells", key));
    // Collected aside and moved in at the end, so a bad element throws with the record's own list
    // untouched. An empty array still sets the optional, to a list without cells, which is not the
    // same as leaving the field out.
    std::vector<CellOffset> read;
    for (const nlohmann::json& element : *found) read.push_back(ReadOffset(element, key));
    value = std::move(read);
}

} // namespace

void TutorialInteractionStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    ReadEnum(fields, "interactionType", kInteractionTypes, interactionType);
    fields.Read("targetToHighlight", targetToHighlight);
    fields.Read("additionalTargetsToHighlight", additionalTargetsToHighlight);
    fields.Read("targetToInteract", targetToInteract);
    fields.Read("targetToAlign", targetToAlign);
    ReadOffsets(fields, "cellsToInteract", cellsToInteract);
    fields.Read("expectedItemsToPlayStep", expectedItemsToPlayStep);
    ReadOffsets(fields, "cellsToHighlight", cellsToHighlight);
    fields.Read("message", message);
    fields.Read("secondaryMessage", secondaryMessage);
    fields.Read("messageContentId", messageContentId);
    ReadEnum(fields, "alignment", kAlignments, alignment);
    fields.Read("resetTutorialChanges", resetTutorialChanges);
}

void TutorialDynamicInteractionStepData::ReadFields(const StepFields& fields) {
    TutorialInteractionStepData::ReadFields(fields);
    // Dropped only after the base has read them, so a malformed cell list in the file still throws
    // although its cells are not kept.
    cellsToInteract.reset();
    cellsToHighlight.reset();
    const nlohmann::json* found = fields.Find("itemsToInteract");
    if (found == nullptr || found->is_null()) return;
    if (!found->is_array()) throw std::runtime_error("field 'itemsToInteract': expected an array");
    // Replaces the earlier list instead of adding to it. A bad element further on throws with the
    // entries before it already stored.
    itemsToInteract.clear();
    for (const nlohmann::json& element : *found) {
        // A null keeps its place in the list: ["A", null] gives two entries, the second without a
        // value.
        if (element.is_null()) itemsToInteract.emplace_back(std::nullopt);
        else if (element.is_string()) itemsToInteract.emplace_back(element.get<std::string>());
        else throw std::runtime_error("field 'itemsToInteract': expected strings or null");
    }
}

void TutorialActivationStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("tutorialId", tutorialId);
}

void TutorialSetCellsStateStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    ReadEnum(fields, "cellState", kCellStates, cellState);
}

void TutorialCellOverrideStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("undoChanges", undoChanges);
    const nlohmann::json* found = fields.Find("cells");
    if (found == nullptr || found->is_null()) return;
    if (!found->is_array()) throw std::runtime_error("field 'cells': expected an array");
    cells.clear();
    for (const nlohmann::json& element : *found) {
        if (!element.is_object()) throw std::runtime_error("field 'cells': a cell must be an object");
        const StepFields cell(element);
        // A new CellData for each element, so nothing carries over from the cell before.
        CellData data;
        // Without an offset the cell stays at (0, 0); an offset that is present but not an object
        // makes ReadOffset throw.
        if (const nlohmann::json* offset = cell.Find("offset"); offset != nullptr && !offset->is_null())
            data.offset = ReadOffset(*offset, "cells.offset");
        ReadEnum(cell, "state", kCellStates, data.state);
        cell.Read("isLvlBlocked", data.isLvlBlocked);
        cell.Read("itemId", data.itemId);
        cells.push_back(std::move(data));
    }
}

} // namespace Orchardy::Scripts::Story::StepControllers::Data
