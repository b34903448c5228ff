/*
 * Converts the saved field to JSON and back. It has two writers, to_json for a JSON tree and
 * WriteJsonText for text appended directly, and both have to name the same members, which
 * from_json reads. Entries keep their place in the list, with null where there is no cell. A cell
 * that cannot be read becomes an empty entry plus a line in rejectedEntries, so the other cells
 * still load.
 */
#include "merge_field/model/MergeFieldStateSaveData.h"

#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::MergeField {

void to_json(nlohmann::json& j, const MergeFieldCellSaveData& c) {
    // The offset pairs become an object because each one is a text key with a value. itemState
    // starts as null so that the key is present even without an item.
    j = nlohmann::json{{"offset", {{"x", c.offset.first}, {"y", c.offset.second}}},
                       {"state", c.state},
                       {"itemState", nullptr},
                       {"blockerId", c.blockerId},
                       {"isLvlBlocked", c.isLvlBlocked},
                       {"lvlBlock", c.lvlBlock},
                       {"isAnchor", c.isAnchor}};
    if (c.itemState) j["itemState"] = *c.itemState;
}

void from_json(const nlohmann::json& j, MergeFieldCellSaveData& c) {
    if (!j.is_object()) throw std::invalid_argument("a cell must be an object");
    // offset and state are required, and at throws if either is missing. The other members are
    // optional; apart from itemState, which is reset, an absent one keeps the value c already
    // holds.
    const auto& offset = j.at("offset");
    // Integers only: a float or text offset is damage, not a position.
    if (!offset.at("x").is_number_integer() || !offset.at("y").is_number_integer())
        throw std::invalid_argument("the offset must be two whole numbers");
    offset.at("x").get_to(c.offset.first);
    offset.at("y").get_to(c.offset.second);
    if (!j.at("state").is_number_integer()) throw std::invalid_argument("the state must be a whole number");
    j.at("state").get_to(c.state);
    c.itemState.reset();
    if (auto it = j.find("itemState"); it != j.end() && !it->is_null()) c.itemState = it->get<FieldItemState>();
    if (auto it = j.find("blockerId"); it != j.end()) it->get_to(c.blockerId);
    if (auto it = j.find("isLvlBlocked"); it != j.end()) it->get_to(c.isLvlBlocked);
    if (auto it = j.find("lvlBlock"); it != j.end()) it->get_to(c.lvlBlock);
    if (auto it = j.find("isAnchor"); it != j.end()) it->get_to(c.isAnchor);
}

void to_json(nlohmann::json& j, const MergeFieldStateSaveData& s) {
    j = nlohmann::json::object();
    // This is a reference to the array inside j, so the loop fills j itself.
    auto& cells = j["cells"] = nlohmann::json::array();
    for (const auto& cell : s.cells) cells.push_back(cell ? nlohmann::json(*cell) : nlohmann::json(nullptr));
}

void from_json(const nlohmann::json& j, MergeFieldStateSaveData& s) {
    // A missing list, or one that is not an array, fails the whole read; further down only single
    // entries are given up.
    const auto& cells = j.at("cells");
    if (!cells.is_array()) throw std::invalid_argument("'cells' must be an array");
    s.cells.clear();
    s.rejectedEntries.clear();
    s.cells.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].is_null()) {
            s.cells.emplace_back();
            continue;
        }
        try {
            s.cells.emplace_back(cells[i].get<MergeFieldCellSaveData>());
        } catch (const std::exception& e) {
            // The failed get added nothing, so this one empty entry keeps later indices in place.
            // A good cell, a null and a broken cell give three entries and one rejected line, for
            // cell entry 2.
            s.cells.emplace_back();
            s.rejectedEntries.push_back("cell entry " + std::to_string(i) + ": " + e.what());
        }
    }
}

namespace {

// Members in the order to_json's objects keep them: by name.
void WriteItem(platform::json::CompactJsonWriter& w, const FieldItemState& item) {
    w.BeginObject();
    w.Key("bubbleDurationLeft");
    w.Float(item.bubbleDurationLeft);
    w.Key("charges");
    w.Int(item.charges);
    w.Key("cooldownEnd");
    w.String(item.cooldownEnd.ToIso8601());
    w.Key("cooldownStart");
    w.String(item.cooldownStart.ToIso8601());
    w.Key("idleCooldownEnd");
    w.String(item.idleCooldownEnd.ToIso8601());
    w.Key("idleCooldownStart");
    w.String(item.idleCooldownStart.ToIso8601());
    w.Key("isBubbled");
    w.Bool(item.isBubbled);
    w.Key("itemId");
    w.String(item.itemId);
    w.Key("totalUsedCharges");
    w.Int(item.totalUsedCharges);
    w.EndObject();
}

void WriteCell(platform::json::CompactJsonWriter& w, const MergeFieldCellSaveData& c) {
    // The keys are in name order by hand, because nlohmann::json sorts its object keys. A new
    // member needs its sorted place here as well as a line in to_json and from_json.
    w.BeginObject();
    w.Key("blockerId");
    w.Int(c.blockerId);
    w.Key("isAnchor");
    w.Bool(c.isAnchor);
    w.Key("isLvlBlocked");
    w.Bool(c.isLvlBlocked);
    w.Key("itemState");
    if (c.itemState) WriteItem(w, *c.itemState);
    else w.Null();
    w.Key("lvlBlock");
    w.Int(c.lvlBlock);
    w.Key("offset");
    w.BeginObject();
    w.Key("x");
    w.Int(c.offset.first);
    w.Key("y");
    w.Int(c.offset.second);
    w.EndObject();
    w.Key("state");
    w.Int(c.state);
    w.EndObject();
}

} // namespace

void WriteJsonText(std::string& out, const MergeFieldStateSaveData& s) {
    platform::json::CompactJsonWriter w(out);
    w.BeginObject();
    w.Key("cells");
    w.BeginArray();
    for (const auto& cell : s.cells) {
        if (cell) WriteCell(w, *cell);
        else w.Null();
    }
    w.EndArray();
    w.EndObject();
}

} // namespace Orchardy::Scripts::MergeField
